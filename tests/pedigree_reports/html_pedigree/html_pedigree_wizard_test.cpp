// The HTML pedigree wizard as a user meets it: its starting state, the picture and URL
// prefix controls following their boxes, the reset buttons and a refused font face.
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"
#include "pedigree_reports/html_pedigree/html_pedigree_wizard.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/testing/testing_dialogs.h"
#include "store/fields/field_identifiers.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pedigree_printing;
using namespace vl::testing;

namespace {

// A control that does not exist counts as disabled. A check for false therefore says little by
// itself; the picture field and the URL prefix are also seen enabled later in their test, which
// proves that the ids are right.
bool Enabled(CWnd* d, int id)
{
    CWnd* control = d->GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

class HtmlPedigreeWizardTest : public PedigreePrintTest {
protected:
    // The form type is registered in m_forms, a member of the fixture, so it lasts as long as the
    // test that runs the wizard. A dialog of another class gives a null pointer, which is why each
    // test asserts the result first.
    std::unique_ptr<CHtmlPedigreeWizardDlg> Wizard()
    {
        CHtmlPedigreeFormType* type = RegisterHtmlPedigreeFormType(m_forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
        EXPECT_TRUE(type);
        return std::unique_ptr<CHtmlPedigreeWizardDlg>(dynamic_cast<CHtmlPedigreeWizardDlg*>(
            type->CreateConfigureDialog(&m_reg, "", DETAIL_VARIETY, nullptr, TRUE)));
    }
    CRecordTypeForms m_forms;
};

} // namespace

TEST_F(HtmlPedigreeWizardTest, StartsWithThreeGenerationsAndNoPicture)
{
    auto wizard = Wizard();
    ASSERT_TRUE(wizard);
    std::string count, share0, share2, caption;
    // Each flag starts at the opposite of the value expected, so a script that never ran cannot
    // pass the checks.
    bool pictureField = true, pictureWidth = true, url = true, pictureFieldAfter = false, urlAfter = false;
    VlDialogScript script;
    // DoModal does not return until the dialog closes, so the script is set up before it and reads
    // the controls while they exist. The results are compared afterwards.
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        count = GetText(d, IDC_GENERATION_COUNT).GetString();
        share0 = GetText(d, PedigreeRowShareId(0)).GetString();
        share2 = GetText(d, PedigreeRowShareId(2)).GetString();
        pictureField = Enabled(d, IDC_HTML_PICTURE_FIELD);
        pictureWidth = Enabled(d, IDC_HTML_PICTURE_WIDTH);
        url = Enabled(d, IDC_HTML_URL_PREFIX);
        // The states above are read before these clicks and the ones below after them, so the
        // difference is the effect of the two boxes alone.
        Click(d, IDC_HTML_PICTURE);
        Click(d, IDC_HTML_USE_URL_PREFIX);
        pictureFieldAfter = Enabled(d, IDC_HTML_PICTURE_FIELD);
        urlAfter = Enabled(d, IDC_HTML_URL_PREFIX);
        Click(d, IDOK);
    });
    ASSERT_EQ(wizard->DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "HTML Pedigree Wizard");
    EXPECT_EQ(count, "3");
    EXPECT_EQ(share0, "20%");
    EXPECT_EQ(share2, "50%");
    EXPECT_FALSE(pictureField);
    EXPECT_FALSE(pictureWidth);
    EXPECT_FALSE(url);
    EXPECT_TRUE(pictureFieldAfter);
    EXPECT_TRUE(urlAfter);
    // OK has to carry the boxes into the wizard's style, which outlives the window and is what a
    // form is made from.
    EXPECT_EQ(wizard->m_style.m_bShowPicture, 1);
    EXPECT_EQ(wizard->m_style.m_bUseUrlPrefix, 1);
}

TEST_F(HtmlPedigreeWizardTest, ResetWidthsForFiveAndTheResetButtonsFollowTheCount)
{
    auto wizard = Wizard();
    ASSERT_TRUE(wizard);
    std::string share4;
    bool enabledAt9 = true;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // Nine is no possible count, so both reset buttons must be off; the flag is true if either
        // is still on. Typing 5 has to turn them on again, or the click that follows would do
        // nothing.
        SetText(d, IDC_GENERATION_COUNT, "9");
        enabledAt9 = Enabled(d, IDC_HTML_RESET_WIDTHS) || Enabled(d, IDC_HTML_RESET_STYLES);
        SetText(d, IDC_GENERATION_COUNT, "5");
        Click(d, IDC_HTML_RESET_WIDTHS);
        // Row 4 is the fifth generation, as rows count from 0. The defaults for five generations
        // start at 15 and end at 25. The last is read from the control, and the first from the
        // style after OK.
        share4 = GetText(d, PedigreeRowShareId(4)).GetString();
        Click(d, IDOK);
    });
    ASSERT_EQ(wizard->DoModal(), IDOK);
    EXPECT_FALSE(enabledAt9);
    EXPECT_EQ(share4, "25%");
    EXPECT_EQ(wizard->m_style.m_nGenerationCount, 5);
    EXPECT_EQ(wizard->m_style.m_shares[0].whole, 15u);
}

TEST_F(HtmlPedigreeWizardTest, BlankFontFaceIsRefused)
{
    auto wizard = Wizard();
    ASSERT_TRUE(wizard);
    VlDialogScript script;
    script
        .OnDialog([&](CDialog* d) {
            // Blanks alone count as no text, although the field is not empty.
            SetText(d, IDC_HTML_TITLE_FACE, "   ");
            Click(d, IDOK);
            // Still open after the refusal.
            Click(d, IDCANCEL);
        })
        .AnswerMessageBox(IDOK, "Please enter between 1 and 32767 characters.");
    EXPECT_EQ(wizard->DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Done());
}

TEST_F(HtmlPedigreeWizardTest, PictureFieldsAreListedByTheNamesTheDatabaseGivesThem)
{
    // The database calls its second picture field "Head Shot"; the others keep the
    // animal's own labels.
    m_reg.m_fieldLabels.SetAt(GetFieldIdentifier(89), "Head Shot\nHead Shot\nHead\nPictureFileName2\n0");
    auto wizard = Wizard();
    ASSERT_TRUE(wizard);
    std::vector<std::string> items;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (int i = 0; i < int(d->SendDlgItemMessage(IDC_HTML_PICTURE_FIELD, CB_GETCOUNT)); ++i) {
            // CB_GETLBTEXT copies the whole item with its end mark and is not told the size of the
            // buffer, so the buffer must be longer than any name in the list.
            char text[200] = {};
            d->SendDlgItemMessage(IDC_HTML_PICTURE_FIELD, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        // The box comes first because the field list is disabled until a picture is wanted.
        Click(d, IDC_HTML_PICTURE);
        // Selecting by message sends the dialog no change notice, so the choice has to be read
        // from the list when OK is clicked. Index 1 is "Head Shot", which gives field 89.
        d->SendDlgItemMessage(IDC_HTML_PICTURE_FIELD, CB_SETCURSEL, 1);
        Click(d, IDOK);
    });
    ASSERT_EQ(wizard->DoModal(), IDOK);
    EXPECT_EQ(
        items,
        (std::vector<std::string>{"Picture Filename 1", "Head Shot", "Picture Filename 3", "Picture Filename 4"}));
    EXPECT_EQ(wizard->m_style.m_nPictureFieldId, 89);
}
