// The form types whose forms receive a generated text: the reports with a generation count
// (their built-in form, their Configure Form dialogs with the number of generations, and
// the text they put into the form), the analysis form types, and the Configure Form sheet
// of a document form type's wizard with its "Layout" page.
#include "database/document/database_doc.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/printer_paper_config.h"
#include "forms/types/analysis_form_types.h"
#include "forms/types/generation_report_types.h"
#include "forms/ui/configure/configure_form_sheet.h"
#include "forms/ui/configure/generation_report_dlgs.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms_service.h"

#include <memory>
#include <string>

using namespace vl::testing;

namespace {

// An ancestors report in the words of the tests: it names the number of generations and
// the form set it was asked for.
CString ReportFor(int generations, int formSet)
{
    CString text;
    // The term between tildes is left for the form type to replace when it loads the text. With
    // the fixture's term, ReportFor(8, 3) reaches the box as "Vivezud ancestors over 8
    // generations, set 3".
    text.Format("~Animal~ ancestors over %d generations, set %d", generations, formSet);
    return text;
}

// A report kind for document forms whose text shows which inputs it was built from. It also counts
// its reports, so a test can tell "no report was written" from "the report was empty".
class AncestorsDocumentKind : public CGenerationReportFormType {
public:
    AncestorsDocumentKind() : CGenerationReportFormType("Ancestors", 82) { }
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override
    {
        // The dialog starts from the kind's own option and accepts counts from 2 to 32. A count
        // chosen in it stays in the dialog's option and does not change m_option here.
        return new CGenerationReportConfigureDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE, parent,
                                                 forForm, m_option, 2, 32);
    }
    void BuildReportText(CString& text, CRecordRegister*, CFormBase*, int formSet, const CGenerationCountOption& option,
                         const char*) override
    {
        // Counted before the text is chosen, so a call that yields an empty report counts too.
        ++m_nBuilt;
        // The count is taken from the option passed in, not from m_option. After the dialog is set
        // to 8 the two differ, since m_option still says 4.
        text = m_bEmpty ? CString() : ReportFor(option.m_nGenerations, formSet);
    }
    int m_nBuilt = 0;
    BOOL m_bEmpty = FALSE;
};

// The counterpart for text forms. The third constructor argument becomes the title of its built-in
// form, with the <Name> field still unfilled.
class AncestorsTextKind : public CGenerationReportTextFormType {
public:
    AncestorsTextKind() : CGenerationReportTextFormType("Ancestors", 82, "Ancestors of <Name>") { }
    CFormConfigureDialog* CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet, CWnd* parent,
                                                BOOL forForm) override
    {
        return new CGenerationReportConfigureTextDlg(reg, this, formName, formSet, IDD_GENERATION_REPORT_CONFIGURE_TEXT,
                                                     parent, forForm, m_option, 2, 32);
    }
    void BuildReportText(CString& text, CRecordRegister*, CFormBase*, int formSet, const CGenerationCountOption& option,
                         const char*) override
    {
        text = m_bEmpty ? CString() : ReportFor(option.m_nGenerations, formSet);
    }
    BOOL m_bEmpty = FALSE;
};

// Gives each test a register joined to a field table and to a document with its built-in contents.
// The register is pointed at both by address, so they have to be in place before a dialog or a
// form type is given the register.
class ReportFormTypes : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        InstallPrinterPaperConfigs();
        RegisterTextBoxKind();
        // Gives the term a value unlike its name, so a test can see that the term was really
        // replaced in the report.
        RegisterTerm("Animal", "Vivezud");
        doc = std::make_unique<CDatabaseDoc>();
        doc->AddBuiltInContents();
        reg.m_pFieldTable = &table;
        reg.m_pDocument = doc.get();
    }
    void TearDown() override
    {
        // The register is detached before the document is destroyed, so that it is not left
        // pointing at a deleted object.
        reg.m_pFieldTable = nullptr;
        reg.m_pDocument = nullptr;
        doc.reset();
        // Terms are registered through a free function and not in the fixture, so they have to be
        // cleared here or they would reach later tests.
        ClearTerms();
        FormsTest::TearDown();
    }
    static CString Caption(CDialog* d)
    {
        CString caption;
        d->GetWindowText(caption);
        return caption;
    }
    static CString BoxText(const CDocumentForm& form)
    {
        auto* box = dynamic_cast<CTextBox*>(form.FindBoxByName("Text"));
        // The fallback text keeps a missing box apart from an empty one: a form whose box holds no
        // text gives "", a form without the box gives "(no box)".
        return box ? box->m_text.m_strText : CString("(no box)");
    }

    std::unique_ptr<CDatabaseDoc> doc;
    CFieldTable table;
    CRecordRegister reg;
};

TEST_F(ReportFormTypes, AReportKindHasOneFixedFormWithAnEmptyTextBox)
{
    AncestorsDocumentKind kind;
    EXPECT_EQ(std::string(kind.GetFormTypeName()), "Ancestors");
    EXPECT_EQ(std::string(kind.m_strMenuCaption), "Ancestors");
    EXPECT_EQ(kind.m_nCategory, 82);
    EXPECT_EQ(kind.m_option.m_nGenerations, 4);
    EXPECT_EQ(std::string(kind.GetWizardTitle(TRUE)), "Ancestors Wizard");
    EXPECT_EQ(std::string(kind.GetWizardTitle(FALSE)), "Ancestors Template Wizard");
    EXPECT_EQ(kind.GetBuiltInFormCount(), 1);
    CString text;
    // The single built-in form is fetched by the name "Fixed". What comes back is a settings
    // string, so it is read into a form before its parts can be checked.
    ASSERT_TRUE(kind.GetBuiltInText("Fixed", text));
    CDocumentForm fixed;
    ASSERT_TRUE(fixed.SetFromSettingsString(text));
    EXPECT_EQ(std::string(fixed.m_pageSettings.m_strPrinterConfig), "Default-Portrait");
    // ASSERT stops the test here if the box is missing, before the pointer to it is used.
    ASSERT_EQ(fixed.GetBoxCount(), 1);
    auto* box = dynamic_cast<CTextBox*>(fixed.FindBoxByName("Text"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::string(box->m_text.m_strText), "");
    EXPECT_EQ(std::string(box->m_text.m_strStyleName), "Default");

    AncestorsTextKind textKind;
    EXPECT_EQ(std::string(textKind.GetWizardTitle(TRUE)), "Ancestors Wizard");
    ASSERT_TRUE(textKind.GetBuiltInText("Fixed", text));
    CTextForm fixedText;
    ASSERT_TRUE(fixedText.SetFromSettingsString(text));
    EXPECT_EQ(std::string(fixedText.m_settings.m_strTitle), "Ancestors of <Name>");
}

TEST_F(ReportFormTypes, TheDialogOffersTheKindsRangeAndTheReportFollowsTheChosenCount)
{
    auto* kind = new AncestorsDocumentKind;
    // The kind is made with new and handed to the table, and the test does not delete it. Kinds
    // that are not handed to a table stand on the stack in the other tests.
    table.AddFormSetToCategory(kind);
    table.AddFormSet(kind, 0, "Names", nullptr);
    // The set's number is 3 although it is the second one added. The dialog is opened with 3, and
    // the same number must turn up in the report as "set 3".
    table.AddFormSet(kind, 3, "Names and Reg. No.s", nullptr);
    std::unique_ptr<CFormConfigureDialog> dialog(kind->CreateConfigureDialog(&reg, "Fixed", 3, nullptr, TRUE));
    auto* configure = dynamic_cast<CGenerationReportConfigureDlg*>(dialog.get());
    ASSERT_NE(configure, nullptr);
    std::string shown, caption;
    VlDialogScript script;
    // This runs while DoModal has the dialog open. What it reads is copied into strings outside
    // the lambda, because the controls are gone by the time the checks run.
    script.OnDialog([&](CDialog* d) {
        shown = GetText(d, IDC_GENERATION_COUNT).GetString();
        caption = Caption(d).GetString();
        // 33 is one above the upper bound of 32 and 1 is one below the lower bound of 2, so the
        // two refusals test both edges of the range. The 8 then ends the dialog.
        SetText(d, IDC_GENERATION_COUNT, "33");
        Click(d, IDOK); // refused: the dialog stays
        SetText(d, IDC_GENERATION_COUNT, "1");
        Click(d, IDOK); // refused
        SetText(d, IDC_GENERATION_COUNT, "8");
        Click(d, IDOK);
    });
    script.AnswerMessageBox(IDOK, "32");
    // The answers are queued before DoModal in the order the boxes appear: 33 is refused with a
    // message naming 32, then 1 with a message naming 2.
    script.AnswerMessageBox(IDOK, "2");
    ASSERT_EQ(dialog->DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(shown, "4");
    EXPECT_EQ(caption, "Ancestors Wizard");
    EXPECT_EQ(configure->m_option.m_nGenerations, 8);
    // The kind's own count is not the dialog's.
    EXPECT_EQ(kind->m_option.m_nGenerations, 4);

    CDocumentForm form;
    form.ResetForm();
    // With 0 as first argument the whole form is loaded: the layout, then the report in its "Text"
    // box. The count 8 and the set 3 come from the dialog, the category 82 from the kind.
    kind->LoadFormFromConfigureDlg(0, &reg, &form, dialog.get(), nullptr);
    EXPECT_EQ(std::string(BoxText(form)), "Vivezud ancestors over 8 generations, set 3");
    EXPECT_EQ(form.GetCategory(), 82);

    // Only the category asked for: no report is written.
    CDocumentForm category;
    category.ResetForm();
    const int built = kind->m_nBuilt;
    // With 1 as first argument just the category is taken over. The form stays without boxes and
    // the report counter does not move.
    kind->LoadFormFromConfigureDlg(1, &reg, &category, dialog.get(), nullptr);
    EXPECT_EQ(kind->m_nBuilt, built);
    EXPECT_EQ(category.GetBoxCount(), 0);
    EXPECT_EQ(category.GetCategory(), 82);

    // An empty report clears the box.
    kind->m_bEmpty = TRUE;
    kind->LoadFormFromConfigureDlg(0, &reg, &form, dialog.get(), nullptr);
    // The result is "" and not "(no box)": the box remains and its old text is replaced by
    // nothing.
    EXPECT_EQ(std::string(BoxText(form)), "");

    // Any other dialog loads and writes nothing.
    CConfigureDocumentFormDlg plain(&reg, kind, "Fixed", 0, IDD_CONFIGURE_FORM, nullptr, TRUE);
    CDocumentForm untouched;
    untouched.ResetForm();
    kind->LoadFormFromConfigureDlg(0, &reg, &untouched, &plain, nullptr);
    EXPECT_EQ(untouched.GetBoxCount(), 0);
    // The one report added since the counter was noted is the empty one above. Neither the
    // category-only call nor the call with the plain dialog built any.
    EXPECT_EQ(kind->m_nBuilt, built + 1);
}

TEST_F(ReportFormTypes, TypingACountEnablesTheRowsItCoversOnlyWithinTheRange)
{
    auto* kind = new AncestorsDocumentKind;
    table.AddFormSetToCategory(kind);
    std::unique_ptr<CFormConfigureDialog> dialog(kind->CreateConfigureDialog(&reg, "Fixed", -1, nullptr, TRUE));
    auto* configure = dynamic_cast<CGenerationReportConfigureDlg*>(dialog.get());
    ASSERT_NE(configure, nullptr);
    // Rows 3 and 6 each stand for one control of the dialog.
    configure->m_generations.m_rowControls[2].push_back(IDC_CONFIGURE_PRINTER_PAPER_CONFIGS);
    // The row arrays count from 0, so index 2 is row 3 and index 5 is row 6. A row is enabled when
    // its number is at most the count.
    configure->m_generations.m_rowControls[5].push_back(IDC_CONFIGURE_STYLE);
    std::vector<std::pair<BOOL, BOOL>> seen;
    // Notes the state of row 3 first and row 6 second; the expected pairs below have the same
    // order.
    auto look = [&](CDialog* d) {
        seen.emplace_back(d->GetDlgItem(IDC_CONFIGURE_PRINTER_PAPER_CONFIGS)->IsWindowEnabled(),
                          d->GetDlgItem(IDC_CONFIGURE_STYLE)->IsWindowEnabled());
    };
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        look(d); // 4 generations: row 3 on, row 6 off
        // The rows are read right after the typing, with no OK in between, so they must follow the
        // edit itself.
        TypeInto(d, IDC_GENERATION_COUNT, "7");
        look(d);
        TypeInto(d, IDC_GENERATION_COUNT, "1"); // outside the range: unchanged
        look(d);
        TypeInto(d, IDC_GENERATION_COUNT, "2");
        look(d);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    // Checked with ASSERT because the lines below index into the vector.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(TRUE, FALSE));
    EXPECT_EQ(seen[1], std::make_pair(TRUE, TRUE));
    EXPECT_EQ(seen[2], std::make_pair(TRUE, TRUE));
    // With 4, row 3 is on and row 6 off; 7 turns both on; 1 lies below the range and leaves them
    // so; 2 is the lowest valid count and turns both off.
    EXPECT_EQ(seen[3], std::make_pair(FALSE, FALSE));
}

TEST_F(ReportFormTypes, ATextReportIsNeverWrappedWhateverTheUserTyped)
{
    auto* kind = new AncestorsTextKind;
    table.AddFormSetToCategory(kind);
    std::unique_ptr<CFormConfigureDialog> dialog(kind->CreateConfigureDialog(&reg, "Fixed", 1, nullptr, TRUE));
    ASSERT_NE(dynamic_cast<CGenerationReportConfigureTextDlg*>(dialog.get()), nullptr);
    std::string title;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // Read before it is overwritten, to show that the dialog starts with the title of the
        // built-in form.
        title = GetText(d, IDC_TEXT_FORM_TITLE).GetString();
        SetText(d, IDC_TEXT_FORM_TITLE, "Pedigree of <Name>");
        SetText(d, IDC_GENERATION_COUNT, "6");
        Click(d, IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    EXPECT_EQ(title, "Ancestors of <Name>");
    CTextForm form;
    // A line length is set beforehand so that the 0 found after loading must have been written by
    // the load. With 0 the lines of the report are not wrapped.
    form.m_settings.m_nMaxLineLength = 50;
    kind->LoadFormFromConfigureDlg(0, &reg, &form, dialog.get(), nullptr);
    EXPECT_EQ(form.m_settings.m_nMaxLineLength, 0);
    EXPECT_EQ(std::string(form.m_settings.m_strTitle), "Pedigree of <Name>");
    EXPECT_EQ(std::string(form.m_strText), "Vivezud ancestors over 6 generations, set 1");
    EXPECT_EQ(form.GetCategory(), 82);

    CTextForm onlyCategory;
    onlyCategory.m_strText = "kept";
    onlyCategory.m_settings.m_nMaxLineLength = 50;
    // A category-only load leaves the text and the line length alone, so the 50 survives here
    // where the full load above reset it.
    kind->LoadFormFromConfigureDlg(1, &reg, &onlyCategory, dialog.get(), nullptr);
    EXPECT_EQ(std::string(onlyCategory.m_strText), "kept");
    EXPECT_EQ(onlyCategory.m_settings.m_nMaxLineLength, 50);

    kind->m_bEmpty = TRUE;
    // The form still holds the six-generation report, so this shows that an empty report replaces
    // old text and is not skipped.
    kind->LoadFormFromConfigureDlg(0, &reg, &form, dialog.get(), nullptr);
    EXPECT_EQ(std::string(form.m_strText), "");
}

TEST_F(ReportFormTypes, AnalysisTypesCarryTheirNameIconAndFixedForm)
{
    CAnalysisDocumentFormType document("Gene Probabilities", 101);
    EXPECT_EQ(std::string(document.GetFormTypeName()), "Gene Probabilities");
    EXPECT_EQ(std::string(document.m_strMenuCaption), "Gene Probabilities");
    EXPECT_EQ(document.m_nCategory, 101);
    EXPECT_EQ(document.m_nConfigureDialogId, 566u);
    EXPECT_EQ(std::string(document.GetWizardTitle(FALSE)), "Gene Probabilities Template Wizard");
    CString text;
    ASSERT_TRUE(document.GetBuiltInText("Fixed", text));
    CDocumentForm fixed;
    ASSERT_TRUE(fixed.SetFromSettingsString(text));
    // Checks two things at once: the built-in form has a "Text" box, since the answer is not "(no
    // box)", and that box is empty.
    EXPECT_EQ(std::string(BoxText(fixed)), "");
    EXPECT_EQ(std::string(fixed.m_pageSettings.m_strPrinterConfig), "Default-Portrait");

    CAnalysisTextFormType textType("Polygenic Familial Analysis", 102, "Polygenic familial analysis of <Name>");
    EXPECT_EQ(std::string(textType.m_strMenuCaption), "Polygenic Familial Analysis");
    EXPECT_EQ(textType.m_nCategory, 102);
    EXPECT_EQ(std::string(textType.GetWizardTitle(TRUE)), "Polygenic Familial Analysis Wizard");
    ASSERT_TRUE(textType.GetBuiltInText("Fixed", text));
    CTextForm fixedText;
    ASSERT_TRUE(fixedText.SetFromSettingsString(text));
    EXPECT_EQ(std::string(fixedText.m_settings.m_strTitle), "Polygenic familial analysis of <Name>");

    // The analysis dialog: layout, style and printer/paper, without a Sample.
    auto* type = new CAnalysisDocumentFormType("Mating Predictions", 100);
    table.AddFormSetToCategory(type);
    std::unique_ptr<CFormConfigureDialog> dialog(type->CreateConfigureDialog(&reg, "Fixed", -1, nullptr, TRUE));
    // Each flag starts as the opposite of what is expected. If the script did not run, the checks
    // would fail instead of passing on the starting values.
    bool hasLayout = false, hasSample = true, layoutEnabled = true;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        hasLayout = d->GetDlgItem(IDC_CONFIGURE_LAYOUT) != nullptr;
        layoutEnabled = d->GetDlgItem(IDC_CONFIGURE_LAYOUT)->IsWindowEnabled();
        hasSample = d->GetDlgItem(IDC_CONFIGURE_SAMPLE_FRAME) != nullptr;
        Click(d, IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    EXPECT_TRUE(hasLayout);
    EXPECT_FALSE(layoutEnabled); // a single built-in form
    EXPECT_FALSE(hasSample);
    CDocumentForm made;
    made.ResetForm();
    type->LoadFormFromConfigureDlg(0, &reg, &made, dialog.get(), nullptr);
    // The type adds no text of its own when it loads the form: the box from the built-in form is
    // there and still empty.
    EXPECT_EQ(std::string(BoxText(made)), "");
    EXPECT_EQ(made.GetCategory(), 100);
}

// ---- The wizard sheet of a document form type ------------------------------------------------

class CardKind : public CDocumentFormType {
public:
    CardKind()
    {
        m_strTypeName = "Cage Card";
        m_nCategory = 3;
        m_strWizardTitle = NamedWizardTitle("Cage Card");
        // The two layouts differ in text and in paper, so a loaded form shows which one was
        // chosen: "details" goes with portrait, "picture" with landscape.
        AddSingleTextForm("Details", "details", "Default", -1, "Default-Portrait");
        AddSingleTextForm("Details+Picture", "picture", "Default", -1, "Default-Landscape");
    }
};

TEST_F(ReportFormTypes, TheLayoutPageOfAWizardHoldsTheChoiceAfterTheSheetCloses)
{
    auto* kind = new CardKind;
    table.AddFormSetToCategory(kind);
    table.AddFormSet(kind, 0, "Plain", nullptr);
    table.AddFormSet(kind, 4, "With Reg. No.s", nullptr);
    // One page class serves three dialog templates. The same steps must work in each, so sheet,
    // page and script are made anew on every turn.
    for (const UINT pageId :
         {IDD_CONFIGURE_PAGE_CAGE_CARD, IDD_CONFIGURE_PAGE_COVER_SHEET, IDD_CONFIGURE_PAGE_PEDIGREE}) {
        SCOPED_TRACE(pageId);
        CConfigureDocumentFormSheet sheet(&reg, kind, nullptr, TRUE);
        // The sheet has no chooser until a page is added as one. It then answers GetChoice and
        // GetPageSettings from that page.
        EXPECT_EQ(sheet.GetChooserPage(), nullptr);
        CConfigureDocumentFormPage page(&reg, kind, "Details", 0, pageId, TRUE);
        sheet.AddChooserPage(&page);
        std::string caption, pageCaption;
        std::vector<std::string> styles;
        bool sampleShown = false;
        VlDialogScript script;
        // The page's controls exist just while the sheet is open, so the caption, the sample and
        // the styles are gathered here.
        script.OnDialog([&](CDialog* d) {
            caption = Caption(d).GetString();
            sampleShown = page.m_chooser.m_pSample != nullptr;
            for (int i = 0; i < page.m_chooser.m_styleCombo.GetCount(); ++i)
                styles.emplace_back(page.m_chooser.m_styleCombo.GetLBText(i).GetString());
            page.m_chooser.m_layoutCombo.SelectText("Details+Picture", -1);
            // Selecting a combo entry from code sends no CBN_SELCHANGE, unlike a choice by the
            // user. The message is sent by hand so that the page reacts to the new layout.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIGURE_LAYOUT, CBN_SELCHANGE),
                             LPARAM(page.m_chooser.m_layoutCombo.GetSafeHwnd()));
            // No message follows this selection; the style is picked up when OK exchanges the
            // data.
            page.m_chooser.m_styleCombo.SelectText("With Reg. No.s", -1);
            Click(d, IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(caption, "Cage Card Wizard");
        EXPECT_TRUE(sampleShown);
        EXPECT_EQ(styles, (std::vector<std::string>{"Plain", "With Reg. No.s"}));
        // The windows are gone: the values exchanged on OK answer.
        EXPECT_EQ(page.m_chooser.m_styleCombo.GetSafeHwnd(), nullptr);
        // The answer is the number the form set was added with, 4, and not its position in the
        // combo, which is 1.
        EXPECT_EQ(GetFormStyleChoice(page.m_chooser), 4);
        EXPECT_EQ(std::string(sheet.GetChoice().m_strName), "Details+Picture");
        ASSERT_NE(sheet.GetPageSettings(), nullptr);
        EXPECT_EQ(std::string(sheet.GetPageSettings()->m_strPrinterConfig), "Default-Landscape");
        CDocumentForm form;
        form.ResetForm();
        // The sheet is passed where the other tests pass a dialog. The form must receive the text
        // and paper of the second layout, although the page was opened on "Details".
        kind->LoadFormFromConfigureDlg(0, &reg, &form, &sheet, nullptr);
        EXPECT_EQ(std::string(BoxText(form)), "picture");
        EXPECT_EQ(std::string(form.m_pageSettings.m_strPrinterConfig), "Default-Landscape");
    }
}

} // namespace

namespace {

// The Configure Form templates the form types name: which choices each offers, and the
// layout chosen in each coming back as the choice.
TEST_F(ReportFormTypes, EachConfigureTemplateOffersItsChoices)
{
    struct Case {
        UINT id;
        bool layoutCombo, layoutTree, sample;
    };
    // Layouts are offered in a combo, in a tree or not at all, and the sample is separate from
    // that: the envelope and analysis templates have a layout combo but no sample.
    const Case cases[] = {
        {IDD_CONFIGURE_FORM, true, false, true},          {IDD_CONFIGURE_FORM_NO_LAYOUT, false, false, false},
        {IDD_CONFIGURE_ENVELOPE_FORM, true, false, false}, {IDD_CONFIGURE_ANALYSIS_FORM, true, false, false},
        {IDD_CONFIGURE_CUSTOM_FORM, false, true, true},
    };
    auto* kind = new CardKind;
    table.AddFormSetToCategory(kind);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Opened on "Details" so that a template without a layout control has a definite answer to
        // fall back on.
        CConfigureDocumentFormDlg dialog(&reg, kind, "Details", -1, c.id, nullptr, TRUE);
        bool combo = false, tree = false, sample = false, printer = false;
        std::vector<std::string> layouts;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            combo = d->GetDlgItem(IDC_CONFIGURE_LAYOUT) != nullptr;
            tree = d->GetDlgItem(IDC_CONFIGURE_LAYOUT_TREE) != nullptr;
            sample = dialog.m_chooser.m_pSample != nullptr;
            printer = d->GetDlgItem(IDC_CONFIGURE_PRINTER_PAPER) != nullptr;
            if (tree) {
                CTreeCtrl& control = dialog.m_chooser.m_layoutTree;
                // GetNextSiblingItem walks the top level of the tree, where the two layouts stand
                // in the order they were added.
                for (HTREEITEM item = control.GetRootItem(); item; item = control.GetNextSiblingItem(item))
                    layouts.emplace_back(control.GetItemText(item).GetString());
                for (HTREEITEM item = control.GetRootItem(); item; item = control.GetNextSiblingItem(item))
                    if (control.GetItemText(item) == "Details+Picture")
                        control.SelectItem(item);
            } else if (combo) {
                // No notification is sent in this test, so the new layout has to be read from the
                // combo when OK exchanges the data.
                dialog.m_chooser.m_layoutCombo.SelectText("Details+Picture", -1);
            }
            Click(d, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(combo, c.layoutCombo);
        EXPECT_EQ(tree, c.layoutTree);
        EXPECT_EQ(sample, c.sample);
        // The printer and paper button is the one control expected in all five templates, so it
        // needs no column in the table.
        EXPECT_TRUE(printer);
        if (c.layoutTree) {
            EXPECT_EQ(layouts, (std::vector<std::string>{"Details", "Details+Picture"}));
        }
        // Where a layout could be chosen the second one comes back; in the template without a
        // layout control the name given to the constructor stands.
        EXPECT_EQ(std::string(dialog.GetChoice().m_strName),
                  c.layoutCombo || c.layoutTree ? "Details+Picture" : "Details");
    }
}

} // namespace
