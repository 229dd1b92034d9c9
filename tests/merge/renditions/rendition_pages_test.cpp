// The rendition pages driven through a property sheet as a user would: the flag marks
// chosen from their lists, the cell lengths enabled only in the modes that use them, a line
// height of 0 refused while the page checks strictly, and an emptied box that keeps its
// length when the page is saved in passing.
#include "merge/renditions/flag_graphic.h"
#include "merge/renditions/rendition_pages.h"
#include "merge/renditions/renditions.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "ui/windows/my_property_sheet.h"
#include "values/locale/value_preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace vl::testing;

// Answers only the measurement unit key, with 0 for inches, and hands each other key its own
// default back. The lengths the tests expect are in inches, so a machine set to centimetres must
// not reach them.
int ReadInches(const char* key, int defaultValue)
{
    return CString(key) == "MeasurementUnits" ? 0 : defaultValue;
}
CString ReadNoString(const char*, const char* defaultValue)
{
    return defaultValue;
}

class RenditionPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // Installed before a test builds its rendition or page, so every length is shown and read
        // in inches; TearDown passes an empty set, so these readers do not outlive the test.
        SetValuePreferenceReaders({ReadInches, ReadNoString});
    }
    void TearDown() override { SetValuePreferenceReaders({}); }

    // Shows the page in a sheet and runs the step inside it; the step ends the sheet.
    INT_PTR Run(CPropertyPage& page, VlDialogScript& script, const std::function<void(CDialog*)>& step)
    {
        CMyPropertySheet sheet("Merge Field");
        sheet.AddPage(&page);
        // Registered before DoModal, which does not return until the sheet is closed; a step
        // handed over later would never get to run.
        script.OnDialog(step);
        return sheet.DoModal();
    }
};

// A control the page does not have counts as disabled. A true result therefore proves that the
// control exists as well, while a false one does not tell the two cases apart.
bool Enabled(CWnd* page, int id)
{
    return page->GetDlgItem(id) && page->GetDlgItem(id)->IsWindowEnabled();
}

TEST_F(RenditionPageTest, FlagMarksAreChosenByNameAndKeptOnOk)
{
    CBoolRendition flag;
    CBoolRenditionPage page(&flag);
    VlDialogScript script;
    std::string shown;
    EXPECT_EQ(IDOK, Run(page, script, [&](CDialog* d) {
                  shown = page.m_combos[0].GetSelectedText().GetString();
                  // The -1 starts the search at the top of the list, so the mark already selected
                  // does not affect which entry is found.
                  page.m_combos[0].SelectString(-1, "Cross");
                  page.m_combos[1].SelectString(-1, "Strikeout");
                  page.m_combos[2].SelectString(-1, "Blackout");
                  Click(d, IDOK);
              }));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ("Tick", shown);
    // The three combos stand for true, false and not given in that order. Each was given a
    // different mark, so two boxes saved into each other's member would show here.
    EXPECT_EQ(kFlagGraphicCross, flag.m_nTrueGraphic);
    EXPECT_EQ(kFlagGraphicStrikeout, flag.m_nFalseGraphic);
    EXPECT_EQ(kFlagGraphicBlackout, flag.m_nNotGivenGraphic);
}

TEST_F(RenditionPageTest, CellLengthsAreOnlyOfferedForCharacterCells)
{
    CTextRendition text;
    CTextRenditionPage page(&text);
    VlDialogScript script;
    // Both start as the opposite of what is expected below, so a step that never ran cannot pass.
    bool atStart = true, withCells = false;
    EXPECT_EQ(IDOK, Run(page, script, [&](CDialog* d) {
                  // Joined with ||, so a single enabled control is enough to fail the EXPECT_FALSE
                  // below; after the click the && asks for all three.
                  atStart = Enabled(&page, IDC_TEXT_CELL_SIZE) || Enabled(&page, IDC_TEXT_CELL_GAP_LABEL);
                  Click(&page, IDC_TEXT_CELLS);
                  withCells = Enabled(&page, IDC_TEXT_CELL_SIZE) && Enabled(&page, IDC_TEXT_CELL_GAP) &&
                      Enabled(&page, IDC_TEXT_CELL_SIZE_LABEL);
                  TypeInto(&page, IDC_TEXT_CELL_SIZE, "6.35 mm");
                  TypeInto(&page, IDC_TEXT_NOT_GIVEN, "  n/a  ");
                  Click(d, IDOK);
              }));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_FALSE(atStart);
    EXPECT_TRUE(withCells);
    EXPECT_EQ(kTextRenditionCells, text.m_nFlags);
    // 6.35 mm / 25.4 = 0.25 inch: the unit typed into the box wins over the current one.
    EXPECT_DOUBLE_EQ(0.25, text.m_CellSize.ToDouble());
    // The blanks typed around the not-given text are trimmed on saving.
    EXPECT_EQ(CString("n/a"), text.m_strNotGiven);
}

TEST_F(RenditionPageTest, ALineHeightOfZeroIsRefusedWhileThePageChecks)
{
    CMultiTextRendition multi;
    // Set before the page is built, so the sheet opens in lined mode, where the height and word
    // wrap are offered but the width and the join text are not.
    multi.m_nFlags = kMultiTextLined;
    CMultiTextRenditionPage page(&multi);
    VlDialogScript script;
    bool widthOffered = true, heightOffered = false, joinOffered = true;
    CMyPropertySheet sheet("Merge Field");
    sheet.AddPage(&page);
    script.OnDialog([&](CDialog* d) {
        widthOffered = Enabled(&page, IDC_MULTI_WIDTH);
        heightOffered = Enabled(&page, IDC_MULTI_HEIGHT) && Enabled(&page, IDC_MULTI_WORD_WRAP);
        joinOffered = Enabled(&page, IDC_MULTI_JOIN_TEXT);
        TypeInto(&page, IDC_MULTI_HEIGHT, "0");
        Click(d, IDOK); // refused: the sheet stays open
        Click(d, IDCANCEL);
    });
    // Queued before DoModal, because the box comes up inside the sheet's own run, during the click
    // on OK.
    script.AnswerMessageBox(IDOK, "positive measurement");
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(widthOffered);
    EXPECT_TRUE(heightOffered);
    EXPECT_FALSE(joinOffered);
    // 0.25 is the height the rendition started with: neither the refused OK nor the Cancel wrote
    // the 0 into it.
    EXPECT_DOUBLE_EQ(0.25, multi.m_CellHeight.ToDouble());
}

TEST_F(RenditionPageTest, AnEmptiedBoxKeepsItsLengthWhenThePageIsSavedInPassing)
{
    CMultiTextRendition multi;
    multi.m_nFlags = kMultiTextLined;
    CMultiTextRenditionPage page(&multi);
    // Must be set before the sheet runs: with checking off, OK saves what it can read instead of
    // stopping at a message box.
    page.m_bStrict = FALSE;
    VlDialogScript script;
    EXPECT_EQ(IDOK, Run(page, script, [&](CDialog* d) {
                  Click(&page, IDC_MULTI_CELLS);
                  TypeInto(&page, IDC_MULTI_HEIGHT, "");
                  PressKey(&page, VK_DELETE);
                  TypeInto(&page, IDC_MULTI_GAP_Y, "not a length");
                  TypeInto(&page, IDC_MULTI_WIDTH, "2.54 cm");
                  Click(&page, IDC_MULTI_JOIN);
                  TypeInto(&page, IDC_MULTI_JOIN_TEXT, " / ");
                  Click(d, IDOK);
              }));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_DOUBLE_EQ(0.25, multi.m_CellHeight.ToDouble());
    // Text that is no length is treated like an empty box, so the gap stays 0.2, while the
    // readable 2.54 cm in the same save becomes 1 inch.
    EXPECT_DOUBLE_EQ(0.2, multi.m_CellGapY.ToDouble());
    EXPECT_DOUBLE_EQ(1.0, multi.m_CellWidth.ToDouble());
    // Choosing cells replaces the lined mode set at the start; joining is a separate mark that
    // combines with it.
    EXPECT_EQ(kMultiTextCells | kMultiTextJoinLines, multi.m_nFlags);
    // Unlike the not-given text, the join text keeps its blanks, since they are part of the
    // separator.
    EXPECT_EQ(CString(" / "), multi.m_strJoinText);
}

} // namespace
