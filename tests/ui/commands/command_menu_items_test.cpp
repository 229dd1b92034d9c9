/*
 * Checks how popup menu items take their state from a command target's update handlers. A fake
 * target registers a handler per command id and passes what it can't answer to the next target,
 * while counting the handlers that run. A query object collects one handler's answer; the append
 * helpers turn such an answer into a new item, and the refresh helper applies it to items already
 * in a menu. The tests then read the menus back by position and compare text, greying and marks.
 */
#include "platform/windows/app.h"
#include "platform/menus/menu.h"
#include "ui/commands/command_menu_items.h"
#include "ui/commands/menu_ex.h"
#include "tests/ui/term_hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The last id is wider than a word: 0x2FFFF has 2 in its high word and 0xFFFF in its low word, so
// it reaches the low-word rule without being 0xFFFF itself.
constexpr UINT kCmdPlain = 41001, kCmdOther = 41002, kCmdInner = 41003, kCmdSub = 41004, kCmdLowFFFF = 0x2FFFF;

// A command target whose update handlers the test sets per case; a second target behind
// it stands for the objects further along a view's route (its document).
class CUpdateTarget : public CCmdTarget {
public:
    // The next target is only pointed to, so it must outlive this one.
    explicit CUpdateTarget(CCmdTarget* next = nullptr) : m_pNext(next) {}
    void Handle(UINT id, std::function<void(CCmdUI*)> handler)
    {
        // The handler is copied into the wrapper, so a temporary lambda may be passed. The wrapper
        // also holds this object's address, so the target must stay where it is while its map can
        // be asked. The count is shared by the ids registered here.
        MapUpdateCommandUI(id, [this, handler](CCmdUI* ui) {
            ++m_nAsked;
            handler(ui);
        });
    }
    // The target's own handlers come first and the next target is asked only when they don't
    // answer. With no next target the result is FALSE, which is how a query learns that the route
    // has no handler.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pInfo))
            return TRUE;
        return m_pNext && m_pNext->OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
    CCmdTarget* m_pNext;
    int m_nAsked = 0;
};

CString TextAt(CMenuEx& menu, int pos)
{
    CString text;
    menu.GetItemText(static_cast<UINT>(pos), text, MF_BYPOSITION);
    return text;
}

// Position reaches separators and submenu items too, which the refresh test compares and which
// have no command id to look up.
UINT StateAt(CMenuEx& menu, int pos) { return menu.GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION); }

class CommandMenuItemsTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

// The answers are read straight after construction, so building the query is what asks the route.
// SetRadio(TRUE) shows up twice, as a check of 1 and as the radio flag.
TEST_F(CommandMenuItemsTest, QueryRecordsWhatTheHandlerSaysAndNothingElse)
{
    CUpdateTarget target;
    target.Handle(kCmdPlain, [](CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetRadio(TRUE);
        ui->SetText("Handler text");
    });
    CQueryCmdUI state(kCmdPlain, &target);
    EXPECT_TRUE(state.m_bEnabled);
    EXPECT_EQ(state.m_nCheck, 1);
    EXPECT_TRUE(state.m_bRadio);
    EXPECT_STREQ(state.m_strText, "Handler text");
    // Tied to nothing: the query never touches a menu or a window.
    EXPECT_EQ(state.m_pMenu, nullptr);
    EXPECT_EQ(state.m_pOther, nullptr);
    EXPECT_EQ(state.m_nIndex, 0u);

    // No handler anywhere on the route: disabled, unchecked, no text.
    CQueryCmdUI none(kCmdOther, &target);
    EXPECT_FALSE(none.m_bEnabled);
    EXPECT_EQ(none.m_nCheck, 0);
    EXPECT_FALSE(none.m_bRadio);
    EXPECT_TRUE(none.m_strText.IsEmpty());

    // Ids whose low word is 0xFFFF are never asked, even with a handler.
    target.Handle(kCmdLowFFFF, [](CCmdUI* ui) { ui->Enable(TRUE); });
    // A skipped id and an id without a handler both end up disabled, so the state alone doesn't
    // show that nobody was asked. The count does: it is 1 here, from the first query, and must
    // still be 1 afterwards.
    const int asked = target.m_nAsked;
    CQueryCmdUI skipped(kCmdLowFFFF, &target);
    EXPECT_EQ(target.m_nAsked, asked);
    EXPECT_FALSE(skipped.m_bEnabled);
}

TEST_F(CommandMenuItemsTest, QueryFollowsTheTargetsRoute)
{
    CUpdateTarget inner;
    inner.Handle(kCmdInner, [](CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetCheck(1);
    });
    // The outer target has no handlers of its own, so an enabled, checked answer can only have
    // come through its next pointer. SetCheck(1) leaves the radio flag off, unlike SetRadio.
    CUpdateTarget outer(&inner);
    CQueryCmdUI state(kCmdInner, &outer);
    EXPECT_TRUE(state.m_bEnabled);
    EXPECT_EQ(state.m_nCheck, 1);
    EXPECT_FALSE(state.m_bRadio);
}

// One row of the append table: what the handler says, the text the caller gives, and the item
// expected. The fields after appended are compared only when an item is expected.
struct AppendCase {
    const char* name;
    std::function<void(CCmdUI*)> handler; // null: the command has no update handler
    const char* text;
    bool appended;
    const char* itemText;
    bool grey;
    bool checked;
    bool radio;
};

TEST_F(CommandMenuItemsTest, AppendTakesStateTextAndMarksFromTheHandler)
{
    const AppendCase cases[] = {
        {"no handler, a text: greyed", nullptr, "Alpha", true, "Alpha", true, false, false},
        {"no handler, no text: nothing", nullptr, nullptr, false, "", false, false, false},
        {"no handler, empty text: nothing", nullptr, "", false, "", false, false, false},
        {"handler text wins", [](CCmdUI* ui) { ui->Enable(TRUE); ui->SetText("From handler"); }, "Given", true,
         "From handler", false, false, false},
        {"handler text alone", [](CCmdUI* ui) { ui->Enable(TRUE); ui->SetText("From handler"); }, nullptr, true,
         "From handler", false, false, false},
        {"empty handler text keeps the given one", [](CCmdUI* ui) { ui->Enable(TRUE); ui->SetText(""); }, "Given",
         true, "Given", false, false, false},
        {"disabled by its handler", [](CCmdUI* ui) { ui->Enable(FALSE); }, "Off", true, "Off", true, false, false},
        {"radio off: unchecked", [](CCmdUI* ui) { ui->Enable(TRUE); ui->SetRadio(FALSE); }, "R", true, "R", false,
         false, false},
        {"radio on: radio mark", [](CCmdUI* ui) { ui->Enable(TRUE); ui->SetRadio(TRUE); }, "R", true, "R", false,
         true, true},
        {"check 2: plain check mark", [](CCmdUI* ui) { ui->Enable(TRUE); ui->SetCheck(2); }, "C", true, "C", false,
         true, false},
        {"text expands its terms", [](CCmdUI* ui) { ui->Enable(TRUE); }, "New ~Animal~", true, "New Vivezud", false,
         false, false},
    };
    // Kept in scope for the whole loop, because the last row expects "New ~Animal~" to come out as
    // "New Vivezud".
    VlTestTerms terms;
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.name);
        CUpdateTarget target;
        // An empty std::function tests false, and then nothing is registered. Registering it
        // anyway would make the command look handled and throw std::bad_function_call when asked.
        if (c.handler)
            target.Handle(kCmdPlain, c.handler);
        CPopupMenuEx menu;
        // This item takes position 0, so an appended one must land at 1. It also gives the checks
        // something that appending must leave alone.
        menu.AppendItem(0, kCmdOther, "Before");
        EXPECT_EQ(AppendCommandMenuItem(&menu, kCmdPlain, -1, -1, &target, c.text), c.appended ? TRUE : FALSE);
        if (!c.appended) {
            EXPECT_EQ(menu.GetMenuItemCount(), 1);
            continue;
        }
        // Stops the test here if the item is missing, since the checks below read position 1.
        ASSERT_EQ(menu.GetMenuItemCount(), 2);
        EXPECT_EQ(menu.GetMenuItemID(1), kCmdPlain);
        EXPECT_STREQ(TextAt(menu, 1), c.itemText);
        const UINT st = StateAt(menu, 1);
        EXPECT_EQ((st & MF_GRAYED) != 0, c.grey);
        EXPECT_EQ((st & MF_CHECKED) != 0, c.checked);
        // The radio flag is separate from the check flag: the radio row expects both, while the
        // "check 2" row expects MF_CHECKED alone.
        EXPECT_EQ((st & MFT_RADIOCHECK) != 0, c.radio);
        // The item before is left as it was.
        EXPECT_EQ(StateAt(menu, 0) & (MF_GRAYED | MF_CHECKED), 0u);
    }
}

TEST_F(CommandMenuItemsTest, AppendFormatsItsText)
{
    CUpdateTarget target;
    target.Handle(kCmdPlain, [](CCmdUI* ui) { ui->Enable(TRUE); });
    CPopupMenuEx menu;
    EXPECT_TRUE(AppendCommandMenuItemFmt(&menu, kCmdPlain, -1, -1, &target, "Delete %d %s", 3, "records"));
    EXPECT_STREQ(TextAt(menu, 0), "Delete 3 records");
    // Without a format there is no text, and without a handler's text nothing is added.
    EXPECT_FALSE(AppendCommandMenuItemFmt(&menu, kCmdOther, -1, -1, &target, nullptr));
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_FALSE(AppendCommandMenuItem(nullptr, kCmdPlain, -1, -1, &target, "x"));
}

TEST_F(CommandMenuItemsTest, UpdateRefreshesTextsAndGreyingButNotMarks)
{
    // Captured by reference, so the test can change the handler's answer between the two updates
    // without registering it again.
    bool enableA = false;
    CUpdateTarget target;
    target.Handle(kCmdPlain, [&](CCmdUI* ui) { ui->Enable(enableA); });
    target.Handle(kCmdOther, [](CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetText("Renamed");
        ui->SetCheck(1); // marks are not applied to items that exist
    });
    target.Handle(kCmdSub, [](CCmdUI* ui) { ui->Enable(FALSE); });

    CPopupMenuEx menu;
    menu.AppendItem(0, kCmdPlain, "Kept text");
    // The handler for this command never mentions a check, so the mark set here would be lost if
    // the update wrote its own check state to the item.
    menu.CheckMenuItem(kCmdPlain, MF_BYCOMMAND | MF_CHECKED);
    menu.AppendSeparator();
    menu.AppendItem(0, kCmdOther, "Old name");
    // Greyed beforehand, so the update has something to undo when the handler enables the command.
    menu.EnableMenuItem(kCmdOther, MF_BYCOMMAND | MF_GRAYED);
    auto* sub = new CPopupMenuEx;
    sub->AppendItem(0, kCmdSub, "Inside");
    menu.AppendSubMenu(0, sub, "&More");
    // The positions used below are 0 for the plain command, 1 for the separator, 2 for the renamed
    // command and 3 for the submenu.
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    const UINT separatorBefore = StateAt(menu, 1);
    const UINT popupBefore = StateAt(menu, 3) & (MF_GRAYED | MF_DISABLED);

    UpdateMenuFromCommandUI(&menu, &target);
    // Greyed by its handler, its check mark and text kept.
    EXPECT_NE(StateAt(menu, 0) & MF_GRAYED, 0u);
    EXPECT_NE(StateAt(menu, 0) & MF_CHECKED, 0u);
    EXPECT_STREQ(TextAt(menu, 0), "Kept text");
    // Enabled again, renamed, still unchecked.
    EXPECT_EQ(StateAt(menu, 2) & MF_GRAYED, 0u);
    EXPECT_EQ(StateAt(menu, 2) & MF_CHECKED, 0u);
    EXPECT_STREQ(TextAt(menu, 2), "Renamed");
    EXPECT_EQ(menu.GetMenuItemID(2), kCmdOther);
    // Separator and the submenu's own item stay as they were; the item inside is greyed.
    EXPECT_EQ(StateAt(menu, 1), separatorBefore);
    EXPECT_EQ(StateAt(menu, 3) & (MF_GRAYED | MF_DISABLED), popupBefore);
    // The inner item is changed although only the outer menu was passed in, so the update must
    // descend into submenus.
    EXPECT_NE(sub->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);

    enableA = true;
    UpdateMenuFromCommandUI(&menu, &target);
    EXPECT_EQ(StateAt(menu, 0) & MF_GRAYED, 0u);
    EXPECT_NE(StateAt(menu, 0) & MF_CHECKED, 0u);

    UpdateMenuFromCommandUI(nullptr, &target); // nothing to do, nothing breaks
}

} // namespace
