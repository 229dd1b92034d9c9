// The "&Ancestors" page of an Ancestors table box, driven as a user would: Advanced starts
// a generation's custom text from its default text, Reset Styles clears it, the table's
// own settings reach the box on OK and a negative spacing is refused.
#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_pages.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/test_box_kinds.h"
#include "tests/pedigree_reports/box_sheet_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

// Holds a form with one full-page Ancestors box. Tests set up the box, run its properties sheet
// through a script, then read the same box to see what OK or Cancel left in it.
class AncestorsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RegisterAncestorsTableBoxKind(); // the sheet reads the form back by its box letters
        m_box = new CAncestorsTableBox;
        m_box->m_props.SetFullPage();
        m_form.AddBox(m_box);
    }
    // The box kinds registered in SetUp outlive the fixture, so the usual test kinds are put back
    // for the tests that follow.
    void TearDown() override { RegisterTestBoxKinds(); }
    // The script must be filled in before this call, since the dialog runs inside it. The result
    // is true after OK and false after Cancel.
    BOOL Show(VlDialogScript& script) { return box_sheets::ShowBoxProperties(m_form, m_box, script); }
    static CAncestorsPage* Page(CDialog* d) { return box_sheets::ActivatePage<CAncestorsPage>(d); }

    CDocumentForm m_form;
    CAncestorsTableBox* m_box = nullptr;
};

} // namespace

TEST_F(AncestorsPageTest, AdvancedStartsFromTheDefaultTextOfTheChosenGrid)
{
    m_box->m_style.m_gridKind = kGridBoxes;
    VlDialogScript script;
    CString description;
    script.OnDialog([&](CDialog* d) {
        CAncestorsPage* page = Page(d);
        // A failed ASSERT leaves only this lambda, not the test, so the checks after Show still
        // run.
        ASSERT_NE(page, nullptr);
        // The Advanced check boxes have consecutive ids, one per generation from 0, so this one is
        // the third generation's.
        Click(page, IDC_ANCESTORS_ADVANCED_FIRST + 2);
        description = GetText(page, PedigreeRowDetailsId(2));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_STREQ(description, "Custom");
    // Generation 2 is bit 2 of the mask, 1 << 2 = 4.
    EXPECT_EQ(m_box->m_customTextMask, 4u);
    const CBoxTextAreas expected =
        CAncestorsTableBox::BuildDefaultGenerationText(2, 3, m_box->m_style.m_details[2], kGridBoxes);
    EXPECT_TRUE(m_box->m_customText[2].IsEqual(expected));
    // The sex label shows that the grid chosen above was used, as the Bracketed grid has none.
    EXPECT_STREQ(m_box->m_customText[2].m_strTexts[6], "<GenderAsAncestor>");
}

TEST_F(AncestorsPageTest, ResetStylesClearsEveryAdvancedBox)
{
    // Bits 0 and 1 mark the first two generations as having their own text.
    m_box->m_customTextMask = 3;
    m_box->m_customText[0].m_strTexts[0] = "<Name>";
    m_box->m_customText[1].m_strTexts[0] = "<Name>";
    // An empty detail style differs from the default, so the comparison at the end can tell that
    // the reset restored it.
    m_box->m_style.m_details[0] = DisplayStyle();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CAncestorsPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Checked(page, IDC_ANCESTORS_ADVANCED_FIRST));
        Click(page, IDC_ANCESTORS_RESET_STYLES);
        // The boxes are cleared at once on the page; the mask in the box is checked after OK.
        EXPECT_FALSE(Checked(page, IDC_ANCESTORS_ADVANCED_FIRST));
        EXPECT_FALSE(Checked(page, IDC_ANCESTORS_ADVANCED_FIRST + 1));
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_EQ(m_box->m_customTextMask, 0u);
    CAncestorsTableStyle defaults;
    defaults.m_nGenerationCount = 3;
    defaults.ApplyDefaultDetails(2);
    EXPECT_EQ(m_box->m_style.m_details[0], defaults.m_details[0]);
}

TEST_F(AncestorsPageTest, ResetCommandsAreEnabledOnlyWhileTheCountReads)
{
    std::vector<std::string> states;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CAncestorsPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        // Types a count if one is given, then records which of the two reset buttons is enabled, S
        // for styles and W for widths. Null records the page as it opened.
        auto note = [&](const char* typed) {
            if (typed)
                SetText(page, IDC_GENERATION_COUNT, typed);
            states.push_back(std::string(Enabled(page, IDC_ANCESTORS_RESET_STYLES) ? "S" : "-") +
                             (Enabled(page, IDC_ANCESTORS_RESET_WIDTHS) ? "W" : "-"));
        };
        note(nullptr);
        note("x");
        note("9"); // beyond the eight generations a table has
        // A good count after two bad ones must enable both buttons again, so their state follows
        // every edit.
        note("5");
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    Show(script);
    EXPECT_EQ(states, (std::vector<std::string>{"SW", "--", "--", "SW"}));
}

TEST_F(AncestorsPageTest, TheGridListShowsEachKindWithItsPicture)
{
    m_box->m_style.m_gridKind = kGridVariableTable;
    std::vector<std::string> items;
    std::vector<int> pictures;
    CString shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CAncestorsPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        CItemComboBox& grid = page->m_controls.m_gridList;
        for (int i = 0; i < grid.GetCount(); ++i) {
            items.push_back(grid.GetLBText(i).GetString());
            pictures.push_back(grid.GetItemImage(i));
        }
        // The selected text has to be read before the selection is changed below.
        shown = grid.GetSelectedText();
        // Choosing the bracketed grid by its entry reaches the box.
        grid.SetCurSel(3);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    // The order of the entries matters: a position in the list is also the grid kind's value, so
    // entry 3 is kGridBracketed.
    EXPECT_EQ(items, (std::vector<std::string>{"Boxes", "Table", "Variable Table", "Bracketed"}));
    EXPECT_EQ(pictures, (std::vector<int>{77, 78, 79, 80}));
    EXPECT_STREQ(shown, "Variable Table");
    EXPECT_EQ(m_box->m_style.m_gridKind, kGridBracketed);
}

TEST_F(AncestorsPageTest, TableSettingsReachTheBoxOnOk)
{
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CAncestorsPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        SetText(page, IDC_GENERATION_COUNT, "4");
        // The count must be typed first, because the widths are reset for the count on the page.
        // Row 3, the fourth generation, then shows 32%.
        Click(page, IDC_ANCESTORS_RESET_WIDTHS);
        EXPECT_EQ(GetText(page, PedigreeRowShareId(3)), "32%");
        page->SendDlgItemMessage(IDC_ANCESTORS_GRID, CB_SETCURSEL, kGridVariableTable, 0);
        SetText(page, IDC_ANCESTORS_SIDEWAYS, "1");
        SetText(page, IDC_ANCESTORS_THICKNESS, "0.5 mm");
        SetText(page, IDC_ANCESTORS_SPACING, "0");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_TRUE(Show(script));
    EXPECT_EQ(m_box->m_style.m_nGenerationCount, 4);
    EXPECT_STREQ(m_box->m_style.m_shares[3].FormatPercent(), "32%");
    EXPECT_EQ(m_box->m_style.m_gridKind, kGridVariableTable);
    EXPECT_EQ(m_box->m_style.m_nSidewaysColumns, 1);
    // The thickness is typed in millimetres and kept in inches, 0.5 / 25.4 or about 0.0197, hence
    // the tolerance.
    EXPECT_NEAR(m_box->m_style.m_lineThickness.ToDouble(), 0.5 / 25.4, 1e-7);
    // Zero spacing is accepted; the next test covers a value below it.
    EXPECT_DOUBLE_EQ(m_box->m_style.m_spacing.ToDouble(), 0);
}

TEST_F(AncestorsPageTest, NegativeSpacingIsRefused)
{
    // Comparing the whole settings string shows that the refused OK changed none of the stored
    // settings, not just the spacing.
    const CString before = m_box->GetSettingsString();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CAncestorsPage* page = Page(d);
        ASSERT_NE(page, nullptr);
        SetText(page, IDC_ANCESTORS_SPACING, "-0.1");
        Click(d, IDOK);
        // The refused OK leaves the sheet open, so Cancel is needed to end it and Show returns
        // false.
        EXPECT_TRUE(StillOpen(d));
        Click(d, IDCANCEL);
        EndIfStillOpen(d);
    });
    // The answer to the refusal's message box is queued before Show, as the box appears while the
    // script is running.
    script.AnswerMessageBox(IDOK);
    EXPECT_FALSE(Show(script));
    EXPECT_EQ(m_box->GetSettingsString(), before);
}
