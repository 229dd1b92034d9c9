// Option choice dialogs: which option starts selected, texts completed at run time, the
// prompt, and the check box list that grows with its options.
#include "controls/option_select_dlg.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/controls/template_items.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;

// Placeholders are used up in order: the first %s takes the first text, the second the second, and
// a third stays as written, so "%s %s %s" with "a" and "b" gives "a b %s". "%%" becomes one
// percent sign without using up a text, a null text counts as empty, and inserted text is not
// scanned again, which is why the "%s %n" of the fifth row comes out unchanged.
TEST(FillOptionText, OnlyTheFirstTwoPlaceholdersAreFilled)
{
    struct Case {
        const char* text;
        const char* first;
        const char* second;
        const char* want;
    };
    const Case cases[] = {
        {"Import %s into %s", "Breeds", "Rexdale", "Import Breeds into Rexdale"},
        {"No placeholders", "x", "y", "No placeholders"},
        {"100%% sure %s", "now", nullptr, "100% sure now"},
        {"%s %s %s", "a", "b", "a b %s"},
        {"%d %n %x %s", "%s %n", nullptr, "%d %n %x %s %n"}, // nothing else is a conversion
        {"%s", nullptr, nullptr, ""},
        {"ends with %", "a", "b", "ends with %"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FillOptionText(c.text, c.first, c.second), c.want) << c.text;
}

// The "Update Breed Database" choice: three radio options after the buttons.
struct Outcome {
    // Position of the checked option, 0 to 2; it stays -1 when no radio button is checked.
    int selectedAtStart = -1;
    std::vector<bool> enabled;
    int focus = 0;
};

// Runs the dialog once and reports how it looked on opening. Bit i of disabled switches option i
// off, click is the ID of a control to press before OK (0 for none), and result, if given,
// receives the selection left after OK.
Outcome RunBreedChoice(int selected, DWORD disabled, int click, int* result = nullptr)
{
    COptionSelectDlg dlg(886);
    // Selection and mask have to be set before DoModal, because the script's callback already sees
    // the finished dialog.
    dlg.m_nSelected = selected;
    dlg.m_nDisabled = disabled;
    Outcome out;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (int id : {40029, 40032, 40033}) {
            // The control IDs are not consecutive, so the position is mapped by hand: 40029 is 0,
            // 40032 is 1 and 40033 is 2.
            if (d->IsDlgButtonChecked(id) == BST_CHECKED)
                out.selectedAtStart = id == 40029 ? 0 : (id == 40032 ? 1 : 2);
            out.enabled.push_back(d->GetDlgItem(id)->IsWindowEnabled() != FALSE);
        }
        // Read before the optional click, which could move the focus.
        out.focus = FocusId(d);
        if (click)
            Click(d, click);
        Click(d, IDOK);
    });
    const INT_PTR answer = dlg.DoModal();
    EXPECT_EQ(answer, IDOK);
    if (result)
        *result = dlg.m_nSelected;
    return out;
}

TEST(OptionSelectDlg, ADisabledChoicePassesToTheNextOption)
{
    VlEnsureGuiEngine();
    Outcome o = RunBreedChoice(0, 0, 0);
    EXPECT_EQ(o.selectedAtStart, 0);
    EXPECT_EQ(o.focus, 40029);

    // Option 1 is wanted but its bit is set, so the selection moves on to option 2, and the focus
    // goes with it.
    o = RunBreedChoice(1, 1u << 1, 0);
    EXPECT_EQ(o.selectedAtStart, 2);
    EXPECT_EQ(o.enabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(o.focus, 40033);

    // Options 1 and 2 off, 2 the last: the first enabled option.
    o = RunBreedChoice(1, (1u << 1) | (1u << 2), 0);
    EXPECT_EQ(o.selectedAtStart, 0);

    int result = -1;
    // Clicking the third radio button stores its position, 2, and not its control ID.
    RunBreedChoice(0, 0, 40033, &result);
    EXPECT_EQ(result, 2);
}

// Builds its own template so that the texts hold placeholders. The entries of m_first and m_second
// go by the order of the radio buttons: entry 1 belongs to 40031, although the prompt 40030 lies
// between the two IDs.
TEST(OptionSelectDlg, TextsAndPromptAreCompletedAtRunTime)
{
    VlEnsureGuiEngine();
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 200, t.cy = 80;
    t.items = {Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 60, 50, 14),
               Item("The question", 40030, 0x82, 0, 5, 5, 190, 10),
               Item("Import all %s from %s", 40029, 0x80, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 20, 190, 10),
               Item("Select %s (100%%)", 40031, 0x80, BS_AUTORADIOBUTTON, 5, 34, 190, 10)};
    struct Dlg : COptionSelectDlg {
        Dlg() : COptionSelectDlg(0) {}
    } dlg;
    // The base got 0 instead of a template number, so the template has to be supplied here before
    // DoModal.
    ASSERT_TRUE(dlg.InitModalIndirect(VlBuildDialogTemplate(t)));
    dlg.m_first[0] = "colours";
    // The %s inside this file name must come out literally, which shows that inserted text is not
    // expanded a second time.
    dlg.m_second[0] = "Rexdale %s.vel";
    dlg.m_first[1] = "items";
    CString texts[3];
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The texts are copied while the dialog is open, since its controls are gone once DoModal
        // returns.
        texts[0] = GetText(d, 40029);
        texts[1] = GetText(d, 40031);
        texts[2] = GetText(d, 40030);
        Click(d, IDOK);
    });
    dlg.DoModal();
    EXPECT_STREQ(texts[0], "Import all colours from Rexdale %s.vel");
    EXPECT_STREQ(texts[1], "Select items (100%)");
    EXPECT_STREQ(texts[2], "The question"); // an empty prompt leaves the template's text
}

TEST(MultiOptionSelectDlg, BoxesFollowTheFlagsAndTheDialogGrows)
{
    VlEnsureGuiEngine();
    CMultiOptionSelectDlg dlg(424);
    dlg.m_strPrompt = "Which checks do you want to carry out?";
    // Each option brings its text and its flag; the boxes get the IDs 39111, 39112 and 39113 in
    // the order of the calls.
    dlg.AddOption("Parents of the wrong sex", 1);
    dlg.AddOption("Circular pedigrees", 2);
    dlg.AddOption("Missing litters", 4);
    // 5 is 1 | 4, so the first and third boxes start checked; the 2 below switches the second one
    // off.
    dlg.m_nChosen = 5;
    dlg.m_nDisabled = 2;
    std::vector<int> checked;
    std::vector<bool> enabled;
    CString prompt, third;
    int focus = 0;
    CRect first, last, ok;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (int i = 0; i < 3; ++i) {
            checked.push_back(static_cast<int>(d->IsDlgButtonChecked(39111 + i)));
            enabled.push_back(d->GetDlgItem(39111 + i)->IsWindowEnabled() != FALSE);
        }
        prompt = GetText(d, 39110);
        third = GetText(d, 39113);
        focus = FocusId(d);
        // Window rectangles are in screen coordinates, so the edges of different controls can be
        // compared directly.
        d->GetDlgItem(39111)->GetWindowRect(&first);
        d->GetDlgItem(39113)->GetWindowRect(&last);
        d->GetDlgItem(IDOK)->GetWindowRect(&ok);
        Click(d, 39113); // clears the third box
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(checked, (std::vector<int>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_STREQ(prompt, "Which checks do you want to carry out?");
    EXPECT_STREQ(third, "Missing litters");
    EXPECT_EQ(focus, 39113); // the last enabled option
    EXPECT_GT(last.top, first.top);
    EXPECT_GT(ok.top, last.bottom); // the buttons moved below the last box
    // Unchecking the third box takes its flag 4 out of 5 and leaves 1.
    EXPECT_EQ(dlg.m_nChosen, 1u);
}

TEST(MultiOptionSelectDlg, OneOptionKeepsTheTemplatesSize)
{
    VlEnsureGuiEngine();
    CMultiOptionSelectDlg dlg(424);
    dlg.AddOption("Only check", 8);
    CRect window;
    // Starts as true so that the check below fails if the callback did not run.
    bool secondExists = true;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowRect(&window);
        secondExists = d->GetDlgItem(39112) != nullptr;
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(secondExists);
    EXPECT_EQ(dlg.m_nChosen, 0u);
    // Each option after the first adds one pitch (the row distance of 39111 and 39112).
    CMultiOptionSelectDlg two(424);
    two.AddOption("a", 1);
    two.AddOption("b", 2);
    CRect twoWindow;
    VlDialogScript script2;
    script2.OnDialog([&](CDialog* d) {
        d->GetWindowRect(&twoWindow);
        Click(d, IDOK);
    });
    two.DoModal();
    EXPECT_GT(twoWindow.Height(), window.Height());
    CMultiOptionSelectDlg three(424);
    for (int i = 0; i < 3; ++i)
        three.AddOption("x", 1u << i);
    CRect threeWindow;
    VlDialogScript script3;
    script3.OnDialog([&](CDialog* d) {
        d->GetWindowRect(&threeWindow);
        Click(d, IDOK);
    });
    three.DoModal();
    // Going from one to two options must add as much height as going from two to three, so the
    // growth per option is constant.
    EXPECT_EQ(threeWindow.Height() - twoWindow.Height(), twoWindow.Height() - window.Height());
}

} // namespace
