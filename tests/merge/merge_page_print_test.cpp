// A merge form printed as the user prints it: Form > Print over one animal, the printing
// window asking the date question of the merge page box, the box's fields laid out on the
// page and drawn. pdftotext finds the animal's name one capital to a cell and the date.
#include "forms/printing/print_form_dlg.h"
#include "merge/merge_form_type.h"
#include "merge/merge_page_box.h"
#include "platform/testing/testing_dialogs.h"
#include "records/common/record_scope.h"
#include "store/records/record_number_array.h"
#include "tests/forms/printing/pdf_text.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"

#include <filesystem>
#include <string>

using vl::testing::Click;

namespace {

using namespace pedigree_printing;

// Adds nothing of its own; the tests work on the m_doc and m_reg inherited from the pedigree
// fixture.
class MergePagePrintTest : public PedigreePrintTest { };

// Every text of the dialog's controls, joined.
std::string ControlTexts(CWnd* dialog)
{
    // Walks the window tree depth first: a control's text, then a bar, then the texts of its
    // children. A control "A" holding "B" and followed by "C" gives "A|B|C|". The bar keeps a
    // search from matching across two neighbouring controls.
    std::string texts;
    for (CWnd* child = dialog->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CString text;
        child->GetWindowText(text);
        texts += std::string(text.GetString()) + "|";
        texts += ControlTexts(child);
    }
    return texts;
}

} // namespace

TEST_F(MergePagePrintTest, PrintingAsksTheDateAndPrintsItBesideTheNameInCells)
{
    RegisterMergePageBoxKind();
    // The key "PDF A4" has to equal the form's m_strPrinterConfig below, which names this
    // configuration.
    m_doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
    const DWORD animal = Add("Brannoch", kSexMale);

    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    auto* page = new CMergePageBox;
    page->m_props.SetFullPage();
    auto* name = new CMergeField;
    name->SetDefaults();
    name->m_strId = "Name";
    name->m_nKind = kMergeFieldText;
    name->m_nRendition = kMergeText;
    name->m_nFieldReference = MakeMergeReference(kAnimalFieldName, 0);
    name->m_x = MergeLength(0.5);
    name->m_y = MergeLength(0.5);
    name->m_width = MergeLength(6);
    name->m_height = MergeLength(0.4);
    name->m_strStyleName = "Arial,14,Normal";
    // Cells of 0.3 with gaps of 0.1 make a pitch of 0.4, so the eight letters of "Brannoch" take 8
    // * 0.3 + 7 * 0.1 = 3.1 and fit the field's width of 6 in one row.
    name->m_textRendition.m_nFlags = kTextRenditionCells;
    // Case 1 prints capitals: the animal is stored as "Brannoch" and expected as "BRANNOCH".
    name->m_textRendition.m_nCase = 1;
    name->m_textRendition.m_CellSize = MergeLength(0.3);
    name->m_textRendition.m_CellGap = MergeLength(0.1);
    page->m_fields.Add(name);
    auto* mated = new CMergeField;
    mated->SetDefaults();
    mated->m_strId = "Mated";
    mated->m_nKind = kMergeAskDate;
    mated->m_nRendition = kMergeText;
    mated->m_x = MergeLength(0.5);
    mated->m_y = MergeLength(1.5);
    mated->m_width = MergeLength(3);
    mated->m_height = MergeLength(0.4);
    mated->m_strStyleName = "Arial,14,Normal";
    auto& question = std::get<kSourceTextFromAskDate>(mated->m_sources);
    question.m_strPrompt = "Date of mating";
    // The script only presses OK, so this default is the date that gets printed, as "14/03/2025"
    // in the format below.
    question.m_DefaultDate = DateValue(2025, 3, 14);
    question.m_strDateFormat = "dd/mm/yyyy";
    page->m_fields.Add(mated);
    form.AddBox(page);

    const std::string pdf = TempPath("merge-page.pdf");
    // A PDF left by an earlier run could otherwise satisfy the checks; a file that does not exist
    // is no error here.
    std::filesystem::remove(pdf);
    // Declared before the dialog, which is given its address, so that it is destroyed after it.
    CRecordNumberArray scope;
    scope.Add(animal);
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &m_reg, nullptr, "Mating Certificate", form.GetSettingsString(), nullptr,
                      LONG(animal), CRecordScope::kCurrent);
    dlg.m_scope = CRecordScope(&m_reg, &scope);
    // A failed assertion leaves the test here, before m_pPrinter is dereferenced.
    ASSERT_TRUE(dlg.CheckPrinter());
    dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
    std::string asked;
    VlDialogScript script;
    // Set up before PrintForm, since the question comes up while that call runs. The texts are
    // read before the click on OK, which ends the dialog.
    script.OnDialog([&](CDialog* d) {
        asked = ControlTexts(d);
        Click(d, IDOK);
    });
    EXPECT_TRUE(dlg.PrintForm());
    EXPECT_TRUE(script.Done());
    EXPECT_NE(asked.find("Date of mating"), std::string::npos) << asked;
    // Skipping only at this point lets the checks of the dialog count even where pdftotext is
    // missing.
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    std::string printed = PdfText(pdf);
    const std::size_t date = printed.find("14/03/2025");
    // Has to stop the test: erasing at npos would throw.
    ASSERT_NE(date, std::string::npos) << printed;
    // The cells stand apart, so pdftotext reads them one by one (some after the date).
    printed.erase(date, 10);
    // Only blanks, line ends and the form feed that closes a page are dropped, so any stray text
    // on the page fails the comparison too.
    std::string letters;
    for (char c : printed)
        if (c != ' ' && c != '\n' && c != '\f')
            letters += c;
    EXPECT_EQ(letters, "BRANNOCH") << printed;
}

// A merge form of three pages made through its entry "3 pages" prints three pages, the
// fields of the box "Page n" on page n.
TEST_F(MergePagePrintTest, AMergeFormOfThreePagesPrintsEachPageBoxOnItsOwnPage)
{
    RegisterMergePageBoxKind();
    m_doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
    const DWORD animal = Add("Brannoch", kSexMale);

    CMergeFormType type("Merge");
    CDocumentForm form;
    form.ResetForm();
    // Choice 2 is the entry that yields three page boxes, as the assertion on the box count checks
    // before the loop fetches them.
    type.LoadBuiltInForm(0, &m_reg, &form, CFormChoice("Fixed", 2), nullptr);
    ASSERT_EQ(form.GetBoxCount(), 3);
    form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    const char* const marks[3] = {"First sheet", "Second sheet", "Third sheet"};
    for (int i = 0; i < 3; ++i) {
        auto* page = dynamic_cast<CMergePageBox*>(form.GetBox(i));
        ASSERT_NE(page, nullptr);
        auto* mark = new CMergeField;
        mark->SetDefaults();
        mark->m_strId = "Mark";
        mark->m_nKind = kMergeCustomText;
        mark->m_nRendition = kMergeText;
        std::get<kSourceTextFromCustom>(mark->m_sources).m_strCustomText = marks[i];
        mark->m_x = MergeLength(1);
        // The marks sit at heights 1, 2 and 3, so they would not cover one another even if they
        // landed on the same page.
        mark->m_y = MergeLength(1 + i);
        mark->m_width = MergeLength(4);
        mark->m_height = MergeLength(0.4);
        mark->m_strStyleName = "Arial,14,Normal";
        page->m_fields.Add(mark);
    }

    const std::string pdf = TempPath("merge-three-pages.pdf");
    std::filesystem::remove(pdf);
    CRecordNumberArray scope;
    // With a single animal in scope, the three pages can come only from the three boxes, not from
    // several records.
    scope.Add(animal);
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &m_reg, nullptr, "Merge Form", form.GetSettingsString(), nullptr,
                      LONG(animal), CRecordScope::kCurrent);
    dlg.m_scope = CRecordScope(&m_reg, &scope);
    ASSERT_TRUE(dlg.CheckPrinter());
    dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
    EXPECT_TRUE(dlg.PrintForm());
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<std::string> pages = PdfPages(pdf);
    // Guards the indexing of pages[0] to pages[2] below.
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(pages[std::size_t(i)].find(marks[i]), std::string::npos) << i << ": " << pages[std::size_t(i)];
        // Finding its own mark is not enough, as a page carrying all three would pass; the other
        // two must be absent. No mark is part of another, so a plain search tells them apart.
        for (int j = 0; j < 3; ++j)
            if (j != i) {
                EXPECT_EQ(pages[std::size_t(i)].find(marks[j]), std::string::npos) << i << ": " << pages[std::size_t(i)];
            }
    }
}
