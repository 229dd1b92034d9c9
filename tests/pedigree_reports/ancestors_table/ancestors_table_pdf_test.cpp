// A three-generation pedigree printed through an Ancestors table box to the PDF printer:
// pdftotext finds every ancestor's name, the animal's own missing-ancestor text where the
// pedigree stops, and the generation titles. A form printed for several animals shows on
// each animal's page that animal's own ancestors and missing-ancestor text.
#include "forms/printing/print_form_dlg.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "store/records/record_number_array.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"
#include "ui/messages/message_functions.h"

#include <string>
#include <vector>

namespace {
using namespace pedigree_printing;
class AncestorsTablePdfTest : public PedigreePrintTest { };

// A message the print would stop on: kept for the test to show, answered at once.
std::vector<std::string> g_messages;
int KeepMessage(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_messages.push_back(text ? text : "");
    return IDCANCEL;
}

// The form reads its Ancestors table box back by the box's letter while the test lasts.
struct ScopedAncestorsTableKind {
    ScopedAncestorsTableKind() { RegisterAncestorsTableBoxKind(); }
    ~ScopedAncestorsTableKind() { RegisterTestBoxKinds(); }
};
} // namespace
TEST_F(AncestorsTablePdfTest, ThreeGenerationsPrintWithTitlesAndTheMissingText)
{
    const DWORD g1 = Add("Brannoch", kSexMale), g2 = Add("Ysolde", kSexFemale);
    const DWORD g3 = Add("Fennick", kSexMale), g4 = Add("Marra", kSexFemale);
    const DWORD g5 = Add("Quillon", kSexMale), g6 = Add("Hesper", kSexFemale);
    const DWORD g7 = Add("Dunmore", kSexMale);
    const DWORD ff = Add("Corvath", kSexMale, g1, g2), fm = Add("Wrenna", kSexFemale, g3, g4);
    const DWORD mf = Add("Tarrow", kSexMale, g5, g6), mm = Add("Liss", kSexFemale, g7);
    const DWORD father = Add("Aldermoor", kSexMale, ff, fm), mother = Add("Saffie", kSexFemale, mf, mm);
    const DWORD subject = Add("Kestrel", kSexMale, father, mother, "Not recorded");

    for (int grid : {kGridTable, kGridBracketed}) {
        CDocumentForm form;
        auto* box = new CAncestorsTableBox;
        box->m_props.SetFullPage();
        box->m_style.m_gridKind = grid;
        form.AddBox(box);

        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
        ASSERT_NE(device, nullptr) << error.GetString();
        const std::string pdf = TempPath(("ancestors-" + std::to_string(grid) + ".pdf").c_str());
        device->m_strOutputPath = pdf.c_str();
        CFormPageJob job(form, m_reg, LONG(subject));
        EXPECT_TRUE(job.Run(&m_doc.GetTextStyles().m_settings, nullptr, device, 1, "Pedigree", "", "", "", "", 0, 0));
        ReleasePrinterDevice(device);
        EXPECT_EQ(box->GetSlotCount(), 14);
        EXPECT_TRUE(box->GetDrawingLayout().IsComputed()) << grid;
        if (VlFindProgram("pdftotext").IsEmpty())
            GTEST_SKIP() << "pdftotext is not installed";

        const std::string printed = PdfText(pdf);
        for (const char* name :
             {"Parents", "Grandparents", "Great Grandparents", "Aldermoor", "Saffie", "Corvath", "Wrenna", "Tarrow",
              "Liss", "Brannoch", "Ysolde", "Fennick", "Marra", "Quillon", "Hesper", "Dunmore", "Not recorded"})
            EXPECT_NE(printed.find(name), std::string::npos) << name << " (grid " << grid << ") in\n" << printed;
        // The known great grandparents come down the page in cell order.
        std::size_t from = 0;
        for (const char* name : {"Brannoch", "Ysolde", "Fennick", "Marra", "Quillon", "Hesper", "Dunmore"}) {
            const std::size_t at = printed.find(name, from);
            ASSERT_NE(at, std::string::npos) << name << " (grid " << grid << ") in\n" << printed;
            from = at;
        }
        for (const char* code : {"{k", "ShortTitledName", "[s", "<", "^"})
            EXPECT_EQ(printed.find(code), std::string::npos) << code << " in\n" << printed;
    }
}

// The print of a form for many animals reads each cell's texts once for the whole print:
// every page still shows its own animal's parents and grandparents and the animal's own
// text where its pedigree stops, whichever animal came before it.
TEST_F(AncestorsTablePdfTest, EachAnimalsPageOfAPrintShowsItsOwnAncestors)
{
    const DWORD a1 = Add("Brannoch", kSexMale), a2 = Add("Ysolde", kSexFemale);
    const DWORD a3 = Add("Fennick", kSexMale), a4 = Add("Marra", kSexFemale);
    const DWORD b1 = Add("Quillon", kSexMale), b2 = Add("Hesper", kSexFemale), b3 = Add("Dunmore", kSexMale);
    const DWORD first =
        Add("Kestrel", kSexMale, Add("Aldermoor", kSexMale, a1, a2), Add("Saffie", kSexFemale, a3, a4), "Not recorded");
    // The second animal's dam is not known, nor its sire's dam.
    const DWORD second = Add("Larkspur", kSexFemale, Add("Tarrow", kSexMale, b1), N, "Unregistered");
    const DWORD third = Add("Wrenna", kSexFemale, Add("Corvath", kSexMale, b3, b2), N, "Lost papers");
    m_doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
    const ScopedAncestorsTableKind kind;
    g_messages.clear();
    const PromptMessageBoxProc previous = SetPromptMessageBoxProc(&KeepMessage);

    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    auto* box = new CAncestorsTableBox;
    box->m_props.m_strName = "Ancestors";
    box->m_props.SetFullPage();
    form.AddBox(box);
    CRecordNumberArray animals;
    for (const DWORD n : {first, second, third, first})
        animals.Add(n);
    const std::string pdf = TempPath("ancestors-print.pdf");
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &m_reg, nullptr, "Pedigree", form.GetSettingsString(), nullptr, LONG(first),
                      CRecordScope::kCurrent);
    dlg.m_scope = CRecordScope(&m_reg, &animals);
    const bool checked = dlg.CheckPrinter() && dlg.m_pPrinter;
    if (checked)
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
    const bool printed = checked && dlg.PrintForm();
    SetPromptMessageBoxProc(previous);
    ASSERT_TRUE(printed) << (g_messages.empty() ? std::string() : g_messages.front());
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();
    EXPECT_EQ(dlg.m_nPagesOutput, 4);
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 4U);
    struct Page {
        std::vector<const char*> shown, notShown;
    };
    const Page firstPage{{"Aldermoor", "Saffie", "Brannoch", "Ysolde", "Fennick", "Marra", "Not recorded"},
                         {"Tarrow", "Quillon", "Corvath", "Dunmore", "Hesper", "Unregistered", "Lost papers"}};
    const Page expected[] = {
        firstPage,
        {{"Tarrow", "Quillon", "Unregistered"},
         {"Aldermoor", "Saffie", "Brannoch", "Corvath", "Dunmore", "Not recorded", "Lost papers"}},
        {{"Corvath", "Dunmore", "Hesper", "Lost papers"},
         {"Tarrow", "Quillon", "Aldermoor", "Marra", "Not recorded", "Unregistered"}},
        firstPage,
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const char* name : expected[p].shown)
            EXPECT_NE(pages[p].find(name), std::string::npos) << name << " on page " << p + 1 << ":\n" << pages[p];
        for (const char* name : expected[p].notShown)
            EXPECT_EQ(pages[p].find(name), std::string::npos) << name << " on page " << p + 1 << ":\n" << pages[p];
    }
}
