/*
 * Checks command objects, which join a command id, a mode and an action, and the handler sets that
 * can refuse ids. A set takes a slot in a shared table when it is built and gives it back when
 * destroyed, and updating or running a command looks for a set holding its id. The tests therefore
 * let their sets go before they end, as one left over would take a slot from the next test. What
 * an update does is seen through a recording element, a real menu and real windows.
 */
#include "platform/windows/app.h"
#include "platform/menus/menu.h"
#include "ui/commands/command_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CCountingCommand : public CCommandObject {
public:
    // The counter belongs to the test and may be shared by several commands, so it must outlive
    // them.
    CCountingCommand(UINT id, int mode, int* runs) : CCommandObject(nullptr, id, mode), m_runs(runs) {}
    void Execute() override { ++*m_runs; }
    int* m_runs;
};

// Records what an update asked of its element.
class CRecordingCmdUI : public CCmdUI {
public:
    // Calls are kept in order, so comparing the whole list also shows that no other setter was
    // used.
    std::vector<std::string> calls;
    void Enable(BOOL on) override { calls.push_back(on ? "enable" : "disable"); }
    void SetCheck(int c) override { calls.push_back(c ? "check" : "uncheck"); }
    void SetRadio(BOOL on) override { calls.push_back(on ? "radio" : "noradio"); }
    void SetText(LPCSTR t) override { calls.push_back(std::string("text:") + t); }
};

// Refuses whatever id it is asked about, but it is asked only about ids that were added to it.
class CDenySet : public CCommandHandlerSet {
public:
    BOOL IsEnabled(UINT) override { return FALSE; }
    int GetCheck(UINT) override { return 0; }
};

TEST(CommandObject, WithoutASetItIsEnabledCheckedAndSelected)
{
    int runs = 0;
    for (int mode : {0, 1, 2}) {
        CCountingCommand cmd(40001, mode, &runs);
        CRecordingCmdUI ui;
        cmd.UpdateCommandUI(&ui);
        // The mode is the index here: 0 only enables, 1 adds a radio mark and 2 adds a check.
        const std::vector<std::string> expected[] = {{"enable"}, {"enable", "radio"}, {"enable", "check"}};
        EXPECT_EQ(ui.calls, expected[mode]) << "mode " << mode;
        RunCommand(cmd);
    }
    EXPECT_EQ(runs, 3);
}

TEST(CommandObject, ASetThatDeniesStopsExecutionAndGreysTheItem)
{
    CDenySet set;
    // The list of ids ends at the first 0, so the call must finish with one.
    AddCommandIds(&set, 40010u, 40011u, 40010u, 0u);
    EXPECT_EQ(set.GetIdCount(), 2); // listed twice, stored once
    int runs = 0;
    CCountingCommand cmd(40010, 2, &runs);
    RunCommand(cmd);
    EXPECT_EQ(runs, 0);
    CRecordingCmdUI ui;
    cmd.UpdateCommandUI(&ui);
    // The refused command still has its check written: mode 2 takes it from the set, whose
    // GetCheck gives 0.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"disable", "uncheck"}));
    // Id 40012 is in no set, so it runs even while the refusing set exists.
    CCountingCommand other(40012, 0, &runs);
    RunCommand(other);
    EXPECT_EQ(runs, 1);
}

TEST(CommandObject, LowerSlotWinsAndAFifthSetIsNeverAsked)
{
    auto a = std::make_unique<CCommandHandlerSet>();
    auto b = std::make_unique<CDenySet>();
    AddCommandIds(a.get(), 7u, 0u);
    AddCommandIds(b.get(), 7u, 8u, 0u);
    // The first set has slot 0 and the second slot 1. Both hold 7, so the lower slot answers; only
    // the second holds 8.
    EXPECT_EQ(FindCommandHandlerSet(7), a.get());
    EXPECT_EQ(FindCommandHandlerSet(8), b.get());
    // These two fill slots 2 and 3, which leaves none for the fifth set, and its id 9 can't be
    // found.
    auto c = std::make_unique<CCommandHandlerSet>();
    auto d = std::make_unique<CCommandHandlerSet>();
    auto fifth = std::make_unique<CDenySet>();
    AddCommandIds(fifth.get(), 9u, 0u);
    EXPECT_EQ(FindCommandHandlerSet(9), nullptr);
    // Freeing slot 0 lets the next set take it, ahead of b.
    a.reset();
    auto again = std::make_unique<CCommandHandlerSet>();
    AddCommandIds(again.get(), 8u, 0u);
    EXPECT_EQ(FindCommandHandlerSet(8), again.get());
    AddCommandIds(again.get(), 0u, 10u, 0u); // a leading 0 adds nothing
    EXPECT_EQ(FindCommandHandlerSet(10), nullptr);
}

TEST(CommandObject, TextIsWrittenOnlyWhenAnOverrideFillsIt)
{
    class CTextCommand : public CCommandObject {
    public:
        bool giveText = true;
        CTextCommand() : CCommandObject(nullptr, 500, 0) {}
        // The text is filled in while the update asks whether the command is enabled, so the
        // update has to ask this before it looks at the text.
        BOOL IsEnabled() override
        {
            if (giveText)
                m_strMenuText = "&Show Hidden";
            return TRUE;
        }
        void Execute() override {}
    } cmd;
    CRecordingCmdUI ui;
    cmd.UpdateCommandUI(&ui);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"enable", "text:&Show Hidden"}));
    // The first update left "&Show Hidden" in the member. The second must not write it again, so
    // the text has to be emptied before the command is asked.
    cmd.giveText = false;
    CRecordingCmdUI ui2;
    cmd.UpdateCommandUI(&ui2);
    EXPECT_EQ(ui2.calls, (std::vector<std::string>{"enable"}));
}

TEST(CommandObject, UpdatesReachARealMenuItem)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 600, "&One");
    menu.AppendMenu(MF_STRING, 601, "&Two");
    CDenySet set;
    AddCommandIds(&set, 601u, 0u);
    int runs = 0;
    // The counter is the position and also the offset from id 600, so position 1 is command 601,
    // the one the set refuses.
    for (UINT i = 0; i < 2; ++i) {
        CCountingCommand cmd(600 + i, 2, &runs);
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nIndex = i;
        ui.m_nID = 600 + i;
        cmd.UpdateCommandUI(&ui);
    }
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED), MF_GRAYED);
}

TEST(CommandObject, ReadOnlyUpdateMakesEditsReadOnlyInsteadOfGrey)
{
    VlEnsureGuiEngine();
    // A window that answers like an edit control.
    class CEditLike : public CWnd {
    public:
        int readOnlyMessages = 0;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_GETDLGCODE)
                return DLGC_HASSETSEL | DLGC_WANTCHARS;
            if (m == EM_SETREADONLY) {
                ++readOnlyMessages;
                // ModifyStyle takes the bits to remove and then those to add. The style has to
                // follow the message, as the test reads it back and a repeated Enable(TRUE) must
                // find the edit already writable.
                ModifyStyle(w ? 0 : ES_READONLY, w ? ES_READONLY : 0);
                return TRUE;
            }
            return CWnd::WindowProc(m, w, l);
        }
    };
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "P", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CEditLike edit;
    ASSERT_TRUE(edit.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 10));
    CWnd button;
    ASSERT_TRUE(button.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &parent, 11));

    CEditReadOnlyCmdUI ui;
    ui.m_bReadOnlyEdits = TRUE;
    ui.m_pOther = &edit;
    ui.Enable(FALSE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    EXPECT_TRUE(edit.IsWindowEnabled());
    EXPECT_TRUE(ui.m_bEnableChanged);
    ui.Enable(TRUE);
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
    ui.Enable(TRUE); // already writable: nothing is sent
    // One message made the edit read-only and one made it writable; the repeated call adds none.
    EXPECT_EQ(edit.readOnlyMessages, 2);

    // The read-only option is still on, but this window doesn't answer like an edit, so it is
    // disabled in the ordinary way.
    ui.m_pOther = &button;
    ui.Enable(FALSE);
    EXPECT_FALSE(button.IsWindowEnabled());
}

} // namespace
