// The text pedigree wizard as a user meets it: what it offers for an animal's and a
// litter's pedigree, and the decoding format it offers to make for an importable layout.
#include "database/formats/field_format_list.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"
#include "pedigree_reports/text_pedigree/text_pedigree_wizard.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/forms/dialog_probes.h"
#include "tests/pedigree_reports/display_style_builders.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"
#include "ui/dialogs/input_text_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using pedtest::S;
using namespace pedigree_printing;
using namespace vl::testing;

namespace {

class TextPedigreeWizardTest : public PedigreePrintTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the list is added to the document it provides.
        PedigreePrintTest::SetUp();
        // The list is handed to the document. The pointer is kept only so that the tests can look
        // into it, and the fixture does not delete it.
        m_formats = new CFieldFormatList(FIELD_FORMAT_TEXT_PEDIGREE);
        m_doc.AddDocItemList(m_formats);
    }
    std::unique_ptr<CTextPedigreeWizardDlg> Wizard(CRecordTypeForms& forms, int code)
    {
        // The type is registered in the caller's forms. The tests declare forms before the wizard,
        // so the wizard is destroyed first.
        CTextPedigreeFormType* type = RegisterTextPedigreeFormType(forms, code);
        // An ASSERT cannot be used in a function that returns a value. This only records the
        // failure, and the callers assert on the wizard themselves.
        EXPECT_TRUE(type);
        return std::unique_ptr<CTextPedigreeWizardDlg>(dynamic_cast<CTextPedigreeWizardDlg*>(
            type->CreateConfigureDialog(&m_reg, "", DETAIL_VARIETY, nullptr, TRUE)));
    }
    CFieldFormatList* m_formats = nullptr;
};

bool Enabled(CWnd* d, int id)
{
    CWnd* control = d->GetDlgItem(id);
    // A control that does not exist counts as not enabled, so a true result proves that it is
    // there as well.
    return control && control->IsWindowEnabled();
}

} // namespace

TEST_F(TextPedigreeWizardTest, ImportableOnlyForAnAnimalsPedigree)
{
    for (int code : {FORM_SUBJECT_ANIMAL_PEDIGREE, FORM_SUBJECT_LITTER_PEDIGREE}) {
        CRecordTypeForms forms;
        auto wizard = Wizard(forms, code);
        ASSERT_TRUE(wizard);
        bool importable = false;
        std::string count;
        VlDialogScript script;
        // The step runs while DoModal has the dialog open, the only time its controls can be read.
        // It copies what it needs into local variables and then has to close the dialog, or
        // DoModal would not return.
        script.OnDialog([&](CDialog* d) {
            importable = Enabled(d, IDC_TEXT_PEDIGREE_IMPORTABLE);
            count = GetText(d, IDC_GENERATION_COUNT).GetString();
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(wizard->DoModal(), IDCANCEL);
        EXPECT_EQ(importable, code == FORM_SUBJECT_ANIMAL_PEDIGREE) << code;
        EXPECT_EQ(count, "2");
    }
}

TEST_F(TextPedigreeWizardTest, ResetStylesFollowsTheCountEdit)
{
    CRecordTypeForms forms;
    auto wizard = Wizard(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(wizard);
    // Starts as true, the opposite of what is expected, so the check below fails if the step never
    // runs.
    bool enabledAt20 = true;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // 20 is more generations than a text pedigree takes, so the button must go grey as soon as
        // the edit changes. With 5 it can be clicked again.
        SetText(d, IDC_GENERATION_COUNT, "20");
        enabledAt20 = Enabled(d, IDC_TEXT_PEDIGREE_RESET_STYLES);
        SetText(d, IDC_GENERATION_COUNT, "5");
        Click(d, IDC_TEXT_PEDIGREE_RESET_STYLES);
        Click(d, IDCANCEL);
    });
    wizard->DoModal();
    EXPECT_FALSE(enabledAt20);
    // Five generations of default details even before OK.
    EXPECT_EQ(wizard->m_style.m_nGenerationCount, 5);
    DisplayStyle expected;
    ApplyDetailVariantToGeneration(DETAIL_VARIETY, 4, 5, expected);
    EXPECT_TRUE(wizard->m_style.m_details[4] == expected);
}

TEST_F(TextPedigreeWizardTest, ImportableOffersADecodingFormatUntilTheNameIsNew)
{
    // The name is occupied beforehand, so the first name typed in below is refused.
    m_formats->SetAt("Taken", "", FIELD_FORMAT_NUMBER);
    CRecordTypeForms forms;
    auto wizard = Wizard(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(wizard);
    std::string prompt, initialAgain;
    VlDialogScript script;
    // The steps are used up in this order: the wizard, the question for a name, the message about
    // the taken name, and the question again.
    script
        .OnDialog([&](CDialog* d) {
            Click(d, IDC_TEXT_PEDIGREE_IMPORTABLE);
            SetText(d, IDC_GENERATION_COUNT, "3");
            Click(d, IDOK);
        })
        .OnDialog([&](CDialog* d) {
            prompt = GetText(d, IDC_INPUT_PROMPT).GetString();
            SetText(d, IDC_INPUT_EDIT, "Taken");
            Click(d, IDOK);
        })
        .AnswerMessageBox(IDOK, "There is already a text pedigree decoding format with the name 'Taken'")
        .OnDialog([&](CDialog* d) {
            // The second question starts from the proposed name again, not from the refused
            // "Taken".
            initialAgain = GetText(d, IDC_INPUT_EDIT).GetString();
            SetText(d, IDC_INPUT_EDIT, "Mine 3 G");
            Click(d, IDOK);
        });
    EXPECT_EQ(wizard->DoModal(), IDOK);
    // Done shows that every step was reached. Without it a missing message or second question
    // could go unnoticed.
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_NE(prompt.find("If you would like Vellory to automatically create such a format"), std::string::npos)
        << prompt;
    EXPECT_EQ(initialAgain, "FORMAT NAME");

    CString stored;
    ASSERT_TRUE(m_formats->Lookup("Mine 3 G", stored));
    CFieldFormat format;
    ASSERT_TRUE(format.LoadFromString(stored));
    EXPECT_EQ(format.m_nFlag, 1);
    EXPECT_EQ(format.m_nNumber, FIELD_FORMAT_NUMBER);
    // The stored definition must be the one built from the style the wizard ended with, so a later
    // change in either place shows up here.
    EXPECT_EQ(S(format.m_strDefinition), S(BuildDecodingFormat(wizard->m_style)));
    // "SSD" is the father's father's mother, three steps up. It appears only if the count of 3
    // typed into the dialog reached the format.
    EXPECT_NE(S(format.m_strDefinition).find("SSD_TitledName-*-1-0"), std::string::npos);
}

TEST_F(TextPedigreeWizardTest, CancellingTheNameMakesNoFormat)
{
    CRecordTypeForms forms;
    auto wizard = Wizard(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(wizard);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_TEXT_PEDIGREE_IMPORTABLE);
        Click(d, IDOK);
    }).OnDialog([&](CDialog* d) { Click(d, IDCANCEL); });
    // Cancelling the name gives up the format alone. The wizard itself still ends with OK.
    EXPECT_EQ(wizard->DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(m_formats->GetCount(), 0);
}
