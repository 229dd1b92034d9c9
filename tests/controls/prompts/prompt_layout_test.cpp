// Where the run-time layout puts the windows of a question dialog. The measures are given
// to the list, so every rectangle below is worked out by hand: one dialog unit is one pixel
// (the palette's label is 18 x 8, its edit 20 x 12, its buttons 50 x 14, its radio button
// and check box 10 x 8, its number spin 8 x 12), a character is 6 x 8, a text is 6 pixels
// per character and 8 high, the layout unit u is 8 (h = 4) and a group box keeps 6 left,
// 12 above, 6 right and 6 below.
#include "controls/prompts/prompt_dialogs.h"

#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

CPromptMetrics HandMetrics()
{
    CPromptMetrics m;
    m.unit = 8;
    m.groupMargins = CRect(6, 12, 6, 6);
    m.labelOffset = 2;
    m.baseUnitX = 4;
    m.baseUnitY = 8;
    m.measureText = [](const CString& text) { return CSize(6 * text.GetLength(), 8); };
    m.averageChar = CSize(6, 8);
    return m;
}

struct ExpectedRect {
    int id;
    CRect rect;
};

CRect ControlRect(CDialog* d, int id)
{
    CWnd* w = d->GetDlgItem(id);
    return w ? PromptWindowRect(w->GetSafeHwnd()) : CRect(-1, -1, -1, -1);
}

void ExpectRects(CDialog* d, const std::vector<ExpectedRect>& expected)
{
    for (const ExpectedRect& e : expected) {
        const CRect r = ControlRect(d, e.id);
        EXPECT_EQ(r, e.rect) << "control " << e.id << " is at (" << r.left << ", " << r.top << ", " << r.right << ", "
                             << r.bottom << ")";
    }
}

// Runs the dialog, checks the rectangles and the client size, then cancels it.
void RunAndCheck(CPromptDlg& dlg, const std::vector<ExpectedRect>& expected, CSize client,
                 const std::function<void(CDialog*)>& more = nullptr)
{
    VlEnsureGuiEngine();
    dlg.m_prompts.SetMetrics(HandMetrics());
    VlDialogScript script;
    CRect clientRect;
    script.OnDialog([&](CDialog* d) {
        ExpectRects(d, expected);
        d->GetClientRect(&clientRect);
        if (more)
            more(d);
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(clientRect.Width(), client.cx);
    EXPECT_EQ(clientRect.Height(), client.cy);
}

// Three questions one under the other: the labels share one column as wide as the widest
// ("Colour of coat:", 90 + 4), and every edit is widened to the widest (20 + 16 x 6 = 116).
TEST(PromptLayout, OneColumnSharesTheLabelColumnAndTheFieldWidth)
{
    CPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("Name:", "", 0, "", "", 10, 0, 0);
    dlg.m_prompts.AddTextPrompt("Breed:", "", 0, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("Colour of coat:", "", 0, "", "", 20, 0, 0);
    RunAndCheck(dlg,
                {
                    {39352, CRect(8, 4, 38, 12)},
                    {39353, CRect(102, 4, 218, 16)},
                    {39354, CRect(8, 20, 44, 28)},
                    {39355, CRect(102, 20, 218, 32)},
                    {39356, CRect(8, 36, 98, 44)},
                    {39357, CRect(102, 36, 218, 48)},
                    {IDOK, CRect(118, 56, 168, 70)},
                    {IDCANCEL, CRect(176, 56, 226, 70)},
                },
                CSize(234, 74));
}

// A new column starts right of the first one; its labels line up only with the prompts
// after it.
TEST(PromptLayout, ANewColumnAlignsOnlyItsOwnLabels)
{
    CPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("Sire:", "", 0, "", "", 10, 0, 0);
    dlg.m_prompts.AddTextPrompt("Dam:", "", 0, "", "", 10, 0, 0);
    dlg.m_prompts.AddTextPrompt("Born:", "", PROMPT_NEW_COLUMN, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("Litter size:", "", 0, "", "", 4, 0, 0);
    RunAndCheck(dlg,
                {
                    {39352, CRect(8, 4, 38, 12)},
                    {39353, CRect(42, 4, 98, 16)},
                    {39354, CRect(8, 20, 32, 28)},
                    {39355, CRect(42, 20, 98, 32)},
                    {39356, CRect(106, 4, 136, 12)},
                    {39357, CRect(182, 4, 202, 16)},
                    {39358, CRect(106, 20, 178, 28)},
                    {39359, CRect(182, 20, 202, 32)},
                    {IDOK, CRect(102, 40, 152, 54)},
                    {IDCANCEL, CRect(160, 40, 210, 54)},
                },
                CSize(218, 58));
}

// Prompts that flow in a row: each follows the one before at a gap of u, and no label
// alignment takes place.
TEST(PromptLayout, RowModeRunsAcrossWithoutAligning)
{
    CPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("Ring:", "", PROMPT_ROWS, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("Pen number:", "", 0, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("Cage:", "", PROMPT_NEW_LINE, "", "", 4, 0, 0);
    // Ring: label 30, edit at 34 (20 wide): 54 wide. Pen number: label 66, edit at 70: 90.
    RunAndCheck(dlg,
                {
                    {39352, CRect(8, 4, 38, 12)},
                    {39353, CRect(42, 4, 62, 16)},
                    {39354, CRect(70, 4, 136, 12)},
                    {39355, CRect(140, 4, 160, 16)},
                    {39356, CRect(8, 20, 38, 28)},
                    {39357, CRect(42, 20, 62, 32)},
                    {IDOK, CRect(60, 40, 110, 54)},
                    {IDCANCEL, CRect(118, 40, 168, 54)},
                },
                CSize(176, 58));
}

// A framed group with a separator between two bands, and a prompt after the group that is
// not in it. Inside the group the first band holds A and B, the line lies h below B, and
// C's band starts 2 + h below the line.
TEST(PromptLayout, AGroupWithASeparatorBetweenItsBands)
{
    CPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("A:", "", PROMPT_GROUP_START, "Parents", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("B:", "", 0, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("C:", "", PROMPT_NEW_LINE | PROMPT_SEPARATOR | PROMPT_GROUP_END, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("D:", "", 0, "", "", 4, 0, 0);
    // Each prompt: label 12 wide, edit at 16, 20 wide: 36 x 12. The group flow starts at
    // (6, 12): A at (6, 12), B at (6, 28); the line at 28 + 12 + 4 = 44; C at (6, 50).
    // The group is 6 + 36 + 6 = 48 wide and 62 + 6 = 68 high, placed at (8, 4).
    RunAndCheck(dlg,
                {
                    {39352, CRect(14, 16, 26, 24)},
                    {39353, CRect(30, 16, 50, 28)},
                    {39354, CRect(14, 32, 26, 40)},
                    {39355, CRect(30, 32, 50, 44)},
                    {39356, CRect(14, 54, 26, 62)},
                    {39357, CRect(30, 54, 50, 66)},
                    {39360, CRect(8, 4, 56, 72)}, // the group box, made after the members
                    {39358, CRect(8, 76, 20, 84)},
                    {39359, CRect(24, 76, 44, 88)},
                    {IDOK, CRect(8, 96, 58, 110)},
                    {IDCANCEL, CRect(66, 96, 116, 110)},
                },
                CSize(124, 114), [&dlg](CDialog* d) {
                    CWnd* box = d->GetDlgItem(39360);
                    ASSERT_NE(box, nullptr);
                    CString caption;
                    box->GetWindowText(caption);
                    EXPECT_STREQ(caption, "Parents");
                    ASSERT_EQ(dlg.m_prompts.m_horizontalLines.size(), 1u);
                    EXPECT_EQ(dlg.m_prompts.m_horizontalLines[0].at, CPoint(14, 48)); // group x + 6, group y + 44
                    EXPECT_EQ(dlg.m_prompts.m_horizontalLines[0].length, 36);         // 48 - 6 - 6
                    EXPECT_TRUE(dlg.m_prompts.m_verticalLines.empty());
                });
}

// A label above its edit: the edit starts one pixel below the label and the label column is
// empty; a label that lines up with an edit's text drops by the label offset.
TEST(PromptLayout, LabelAboveAndLabelLinedUpWithTheEdit)
{
    CPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("Remarks about the litter:", "", PROMPT_LABEL_ABOVE, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("Tag:", "", PROMPT_LINE_UP_LABEL | PROMPT_NEW_LINE, "", "", 4, 0, 0);
    // Prompt 0: label 150 x 8 at (0, 0), edit at (0, 9); label column 0, field 150.
    // Prompt 1: label 24 x 8 at (0, 2), edit at (28, 0); aligned on its own (new line).
    EXPECT_EQ(dlg.m_prompts.GetCount(), 2);
    RunAndCheck(dlg,
                {
                    {39352, CRect(8, 4, 158, 12)},
                    {39353, CRect(8, 13, 158, 25)},
                    {39354, CRect(8, 31, 32, 39)},
                    {39355, CRect(36, 29, 56, 41)},
                    {IDOK, CRect(58, 49, 108, 63)},
                    {IDCANCEL, CRect(116, 49, 166, 63)},
                },
                CSize(174, 67));
}

// Every window of the prompts and the two buttons: each inside the client area, no two on
// each other, and each either inside a group box or clear of it.
void ExpectNoOverlaps(CDialog* d, CPromptList& prompts)
{
    CRect client;
    d->GetClientRect(&client);
    std::vector<CRect> rects, boxes;
    for (int id = 39352; id < prompts.GetNextControlId(); ++id)
        if (CWnd* w = d->GetDlgItem(id))
            ((w->GetStyle() & 0xF) == BS_GROUPBOX ? boxes : rects).push_back(PromptWindowRect(w->GetSafeHwnd()));
    rects.push_back(ControlRect(d, IDOK));
    rects.push_back(ControlRect(d, IDCANCEL));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(rects[i].left >= 0 && rects[i].top >= 0 && rects[i].right <= client.right &&
                    rects[i].bottom <= client.bottom)
            << "window " << i;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&rects[i], &rects[j])) << "windows " << i << " and " << j;
        }
        for (const CRect& box : boxes) {
            CRect both;
            EXPECT_TRUE(!both.IntersectRect(&rects[i], &box) || both == rects[i]) << "window " << i << " and a box";
        }
    }
}

// Long labels never push a window over another or out of the dialog: every window of the
// prompts stays inside the client area and no two of them overlap.
TEST(PromptLayout, LongLabelsNeverOverlapOrLeaveTheDialog)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    dlg.m_prompts.SetMetrics(HandMetrics());
    const CString longLabel('W', 120);
    dlg.m_prompts.AddTextPrompt(longLabel, "", 0, "", "", 4, 0, 0);
    dlg.m_prompts.AddNumberPrompt("N:", "", 0, "", 3, 0, 9);
    dlg.m_prompts.AddDatePrompt("Whelped on a long day name:", "", PROMPT_NEW_COLUMN, "", DateValue());
    dlg.m_prompts.AddCurrencyPrompt("Fee:", "", PROMPT_ALLOW_POSITIVE, "", CurrencyValue());
    dlg.m_prompts.AddYesNoPrompt(longLabel, "", PROMPT_NEW_LINE | PROMPT_SEPARATOR, "", 0, "", "", "");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ExpectNoOverlaps(d, dlg.m_prompts);
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
}

// Stretched prompts of every kind reach the right edge of the widest prompt with their
// value windows: a label keeps its place, a spin or a button moves along with the end of
// its edit, and nothing comes to lie on anything else.
TEST(PromptLayout, StretchedPromptsGrowTheirFieldsWithoutOverlapping)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    dlg.m_prompts.SetMetrics(HandMetrics());
    // Label 18 + 4, edit 20 + 36 x 6 = 236: the widest prompt ends at 8 + 22 + 236 = 266.
    dlg.m_prompts.AddTextPrompt("Wide:", "", 0, "", "", 40, 0, 0);
    dlg.m_prompts.AddTextPrompt("Name:", "", PROMPT_STRETCH, "", "", 4, 0, 0);
    dlg.m_prompts.AddNumberPrompt("Litter:", "", PROMPT_STRETCH, "", 3, 0, 9);
    dlg.m_prompts.AddDatePrompt("Born:", "", PROMPT_STRETCH, "", DateValue());
    dlg.m_prompts.AddCurrencyPrompt("Fee:", "", PROMPT_STRETCH | PROMPT_ALLOW_POSITIVE, "", CurrencyValue());
    dlg.m_prompts.AddYesNoPrompt("Sold", "", PROMPT_STRETCH, "", 0, "", "", "");
    dlg.m_prompts.AddYesNoPrompt("Kept", "", PROMPT_STRETCH | PROMPT_YESNO_RADIO, "", 0, "No", "Yes", "Unknown");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ExpectNoOverlaps(d, dlg.m_prompts);
        // The name's label keeps its 30 (five characters) at the left, in the label column
        // as wide as "Litter:" (42 + 4); its edit starts after that column and reaches the
        // end of the widest one's.
        const CRect label = ControlRect(d, 39354), name = ControlRect(d, 39355);
        EXPECT_EQ(label.left, 8);
        EXPECT_EQ(label.Width(), 30);
        EXPECT_EQ(name.left, 8 + 46);
        EXPECT_EQ(name.right, ControlRect(d, 39353).right);
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
}

// A stretched prompt with a second column beside it stops short of that column, and one
// inside a group box stays inside the box.
TEST(PromptLayout, StretchedPromptsStopShortOfTheirNeighbours)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    dlg.m_prompts.SetMetrics(HandMetrics());
    dlg.m_prompts.AddTextPrompt("A:", "", PROMPT_STRETCH, "", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("B:", "", PROMPT_STRETCH | PROMPT_GROUP_START | PROMPT_GROUP_END, "Group", "", 4, 0, 0);
    dlg.m_prompts.AddTextPrompt("Far wider than the rest:", "", PROMPT_NEW_COLUMN, "", "", 30, 0, 0);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ExpectNoOverlaps(d, dlg.m_prompts);
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
}

// Prompts narrower than the two buttons: the client is 2 bw + 3u wide, a margin u left of
// OK, the gap u between the buttons and the unit added at the end.
TEST(PromptLayout, NarrowPromptsGetTheButtonsWidth)
{
    CPromptDlg dlg;
    dlg.m_prompts.AddYesNoPrompt("Sold", "", 0, "", 1, "", "", "");
    // The check box is 10 + 24 = 34 x 8 at (8, 4).
    RunAndCheck(dlg,
                {
                    {39352, CRect(8, 4, 42, 12)},
                    {IDOK, CRect(8, 20, 58, 34)},
                    {IDCANCEL, CRect(66, 20, 116, 34)},
                },
                CSize(124, 38));
}

} // namespace
