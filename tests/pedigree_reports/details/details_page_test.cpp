// The Details page of a details box's property sheet, driven as a user would: switching to
// custom text starts from the texts the box prints, Reset goes back to the code's default
// details, and Cancel leaves the box alone.
#include "forms/model/document_form.h"
#include "pedigree_reports/details/details_page.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/test_box_kinds.h"
#include "tests/pedigree_reports/box_sheet_fixture.h"
#include "ui/windows/my_property_sheet.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

constexpr int kPedigreeOfOption = 206;

class DetailsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RegisterDetailsBoxKind(); // the sheet reads the form back by its box letters
        // The test keeps only a plain pointer and does not delete the box after handing it to the
        // form.
        m_box = new CDetailsBox(5);
        m_box->m_props.SetFullPage();
        // With this option the generated text holds "Pedigree Of", which lets a test recognise it
        // in the custom text.
        m_box->m_textSettings.m_details.SetOption(kPedigreeOfOption);
        m_form.AddBox(m_box);
    }
    // The other tests of this program find the test box kinds behind the letters again.
    void TearDown() override { RegisterTestBoxKinds(); }
    // TRUE when the sheet was closed with OK, FALSE after Cancel. The tests read m_box afterwards,
    // so accepted changes must arrive in this same object.
    BOOL Show(VlDialogScript& script) { return box_sheets::ShowBoxProperties(m_form, m_box, script); }
    static CCoverSheetDetailsPage* DetailsPage(CDialog* d)
    {
        // The page has to be the active one before its controls are clicked; the tests check the
        // result for null first.
        return box_sheets::ActivatePage<CCoverSheetDetailsPage>(d);
    }

    CDocumentForm m_form;
    CDetailsBox* m_box = nullptr;
};

} // namespace

TEST_F(DetailsPageTest, CustomStyleStartsFromTheGeneratedTexts)
{
    VlDialogScript script;
    CString description;
    // The script runs while the sheet is open, inside Show, so what it reads from the controls is
    // kept in a captured variable and checked after the sheet has closed.
    script.OnDialog([&](CDialog* d) {
        CCoverSheetDetailsPage* page = DetailsPage(d);
        ASSERT_NE(page, nullptr);
        Click(page, IDC_DETAILS_USE_CUSTOM);
        description = GetText(page, IDC_DETAILS_DESCRIPTION);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_STREQ(description, "Custom");
    CBoxTextAreas generated;
    // The expected texts are built from the details the box holds after OK, so the copy must match
    // what those details generate.
    BuildCoverSheetLayout(generated, 5, m_box->m_textSettings.m_details);
    EXPECT_EQ(m_box->m_textSettings.m_bUseCustomText, 1);
    EXPECT_TRUE(m_box->m_textSettings.m_customText.IsEqual(generated));
    // Equality alone would also hold for texts without the option's line, so the line is looked
    // for as well.
    EXPECT_NE(m_box->m_textSettings.m_customText.m_strTexts[0].Find("Pedigree Of"), -1);
}

TEST_F(DetailsPageTest, ResetClearsCustomTextAndTakesTheDefaultDetails)
{
    m_box->m_textSettings.m_bUseCustomText = 1;
    // A text in an area of its own shows later whether Reset erases the custom texts or only stops
    // using them.
    m_box->m_textSettings.m_customText.m_strTexts[4] = "kept";
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CCoverSheetDetailsPage* page = DetailsPage(d);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Checked(page, IDC_DETAILS_USE_CUSTOM));
        Click(page, IDC_DETAILS_RESET);
        EXPECT_FALSE(Checked(page, IDC_DETAILS_USE_CUSTOM));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    DisplayStyle expected;
    SetDefaultSubjectStyle(5, 2, expected);
    EXPECT_EQ(m_box->m_textSettings.m_bUseCustomText, 0);
    EXPECT_EQ(m_box->m_textSettings.m_details, expected);
    // Reset turns the flag off but leaves the typed text in the settings; it is not printed while
    // the flag is 0.
    EXPECT_STREQ(m_box->m_textSettings.m_customText.m_strTexts[4], "kept");
}

TEST_F(DetailsPageTest, CancelLeavesTheBoxAlone)
{
    // The settings string takes in the flag, the texts and the details together, so one comparison
    // covers them.
    const CString before = m_box->GetSettingsString();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CCoverSheetDetailsPage* page = DetailsPage(d);
        ASSERT_NE(page, nullptr);
        // A change is made first, so that Cancel has something to discard.
        Click(page, IDC_DETAILS_USE_CUSTOM);
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    EXPECT_FALSE(Show(script));
    EXPECT_EQ(m_box->GetSettingsString(), before);
}
