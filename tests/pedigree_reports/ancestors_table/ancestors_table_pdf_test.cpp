// A three-generation pedigree printed through an Ancestors table box to the PDF printer:
// pdftotext finds every ancestor's name, the animal's own missing-ancestor text where the
// pedigree stops, and the generation titles.
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"

#include <string>

namespace {
using namespace pedigree_printing;
class AncestorsTablePdfTest : public PedigreePrintTest { };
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
