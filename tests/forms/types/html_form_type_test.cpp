// The HTML form type: its built-in "Fixed" form with an empty template, its Configure Form
// dialog that asks only for the style, and what loading the chosen form puts into a form.
#include "forms/types/html/html_form.h"
#include "forms/types/html/html_form_type.h"
#include "forms/ui/configure/configure_form_sheet.h"
#include "forms/ui/configure/html_form_dlgs.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "tests/forms/forms_fixture.h"

#include <memory>
#include <string>

using namespace vl::testing;

namespace {

// Shares one field table and one register between the tests. Each test builds its own type through
// MakeType, because the category passed in is what a loaded form is later checked against.
class HtmlFormTypeTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        reg.m_pFieldTable = &table;
    }
    void TearDown() override
    {
        // The register only borrows the table, so the link is cut here, before the base class
        // tears down and before either member is destroyed.
        reg.m_pFieldTable = nullptr;
        FormsTest::TearDown();
    }
    // A type the table owns, with two styles: "Plain" (0) and "Compact" (3).
    CHtmlFormType* MakeType(int category)
    {
        auto* type = new CHtmlFormType(category);
        table.AddFormSetToCategory(type);
        // The style values 0 and 3 leave a gap on purpose: "Compact" is second in order but has
        // the value 3, so a test that gets 3 back knows it holds the value and not a position.
        table.AddFormSet(type, 0, "Plain", nullptr);
        table.AddFormSet(type, 3, "Compact", nullptr);
        return type;
    }
    // Category 7 and a non-empty template match nothing the tests load, so a field that was
    // overwritten can be told from one left alone.
    static CHtmlForm Sample()
    {
        CHtmlForm form;
        form.SetCategory(7);
        form.m_strText = "\\<p><Name>\\</p>";
        return form;
    }

    // Members are destroyed in reverse order, so the table, which owns the types from MakeType,
    // outlives the register.
    CFieldTable table;
    CRecordRegister reg;
};

// A wizard's chooser page for HTML forms, as the pedigree wizards hold one.
class HtmlChooserPage : public CFormChooserHost<CConfigureFormPage> {
public:
    HtmlChooserPage(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue)
        : CFormChooserHost(IDD_CONFIGURE_HTML_FORM, FALSE), m_chooser(owner, type, formName, styleValue, FALSE)
    {
    }
    // Hands out the page's own member, so the pointer is good only as long as the page lives.
    CFormChooser* GetChooser() override { return &m_chooser; }
    CHtmlFormChooser m_chooser;
};

} // namespace

TEST_F(HtmlFormTypeTest, TheFixedFormHoldsAnEmptyTemplate)
{
    CHtmlFormType type(130);
    CString text;
    ASSERT_TRUE(type.GetBuiltInText("Fixed", text));
    CHtmlForm fixed;
    // Old text goes in first, so the empty result shows that reading replaced it.
    fixed.m_strText = "old";
    ASSERT_TRUE(fixed.SetFromSettingsString(text));
    EXPECT_EQ(std::string(fixed.m_strText), "");
    EXPECT_EQ(type.GetBuiltInFormCount(), 1);
    EXPECT_EQ(std::string(type.GetDefaultFormName()), "Fixed");
    EXPECT_EQ(type.GetFormKind(), 2);
    std::unique_ptr<CFormBase> made(type.CreateForm());
    ASSERT_NE(dynamic_cast<CHtmlForm*>(made.get()), nullptr);
    EXPECT_EQ(type.m_nConfigureDialogId, 526u);
    EXPECT_EQ(std::string(type.GetWizardTitle(TRUE)), "HTML Wizard");
    EXPECT_EQ(std::string(type.GetWizardTitle(FALSE)), "HTML Template Wizard");
}

TEST_F(HtmlFormTypeTest, TheConfigureDialogAsksForTheStyleAndTheChosenFormIsLoaded)
{
    CHtmlFormType* type = MakeType(130);
    std::unique_ptr<CFormConfigureDialog> dialog(type->CreateConfigureDialog(&reg, "Fixed", 3, nullptr, TRUE));
    ASSERT_NE(dynamic_cast<CConfigureHtmlFormDlg*>(dialog.get()), nullptr);
    std::string caption, style;
    UINT templateId = 0;
    VlDialogScript script;
    // The callback runs inside DoModal. It reads the caption and style before changing anything,
    // so "Compact" is the style the dialog opened with (value 3), while the choice checked
    // afterwards reflects the switch to "Plain" (value 0).
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        style = GetText(d, IDC_CONFIGURE_STYLE).GetString();
        templateId = static_cast<CConfigureHtmlFormDlg*>(d)->m_nIDHelp;
        static_cast<CConfigureHtmlFormDlg*>(d)->m_chooser.m_styleCombo.SelectText("Plain", -1);
        Click(d, IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "HTML Wizard");
    EXPECT_EQ(style, "Compact");
    EXPECT_EQ(templateId, 526u);
    EXPECT_EQ(dialog->GetChoice().m_nIndex, 0);
    EXPECT_EQ(std::string(dialog->GetChoice().m_strName), "Fixed");

    // The whole form: the type's category and the Fixed form's empty template.
    CHtmlForm form = Sample();
    // The first argument selects how much is loaded: 0 takes category and template, so Sample's 7
    // becomes 130 and its text is emptied; 1 takes the category alone.
    type->LoadFormFromConfigureDlg(0, &reg, &form, dialog.get(), nullptr);
    EXPECT_EQ(form.GetCategory(), 130);
    EXPECT_EQ(std::string(form.m_strText), "");

    // Only the category asked for: the template stays.
    CHtmlForm kept = Sample();
    type->LoadFormFromConfigureDlg(1, &reg, &kept, dialog.get(), nullptr);
    EXPECT_EQ(kept.GetCategory(), 130);
    EXPECT_EQ(std::string(kept.m_strText), "\\<p><Name>\\</p>");
}

TEST_F(HtmlFormTypeTest, ATemplatesDialogSaysSoAndOtherDialogsLoadNothing)
{
    CHtmlFormType* type = MakeType(131);
    std::unique_ptr<CFormConfigureDialog> dialog(type->CreateConfigureDialog(&reg, "", -1, nullptr, FALSE));
    std::string caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_EQ(caption, "HTML Template Wizard");

    // No dialog, or a dialog of another kind of form: the form stays as it was.
    const CHtmlForm sample = Sample();
    CHtmlForm untouched = Sample();
    type->LoadFormFromConfigureDlg(0, &reg, &untouched, nullptr, nullptr);
    EXPECT_TRUE(untouched.IsEqual(&sample));
    // This dialog has the same type, form name and a valid style, and differs in its class and
    // template, so the unchanged form shows that the kind of dialog decides.
    CConfigureDocumentFormDlg other(&reg, type, "Fixed", 0, IDD_CONFIGURE_FORM, nullptr, TRUE);
    type->LoadFormFromConfigureDlg(0, &reg, &untouched, &other, nullptr);
    EXPECT_TRUE(untouched.IsEqual(&sample));
}

TEST_F(HtmlFormTypeTest, AWizardSheetsChooserPageGivesTheSameChoice)
{
    CHtmlFormType* type = MakeType(132);
    CConfigureFormSheet sheet(&reg, type, nullptr, TRUE);
    HtmlChooserPage page(&reg, type, "Fixed", 3);
    // The sheet is given the address of a page on the stack, so the page has to stay alive while
    // the sheet is asked for its choice.
    sheet.AddChooserPage(&page);
    // The choice is there without the sheet being shown.
    EXPECT_EQ(sheet.GetChoice().m_nIndex, 3);
    CHtmlForm form = Sample();
    // The sheet stands in for the dialog here, and its choice comes from the page's chooser;
    // category 7 becomes 132 just as with a dialog that was run.
    type->LoadFormFromConfigureDlg(0, &reg, &form, &sheet, nullptr);
    EXPECT_EQ(form.GetCategory(), 132);
    EXPECT_EQ(std::string(form.m_strText), "");
}
