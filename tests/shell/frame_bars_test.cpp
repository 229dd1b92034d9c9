/*
 * Pins the toolbar tables, the tutorial entries of the Help menu, the popup a toolbar drop-down
 * opens and the status bar's clock. The tables are plain data, so they are compared by counts, by
 * their end entries and by cross-checks between the buttons and the list of hidden ones. The menu
 * tests build a small Help popup, let AddTutorialEntries change it and read the item texts and ids
 * back. The popup test has to answer a menu that holds the thread while it is open, so a timer set
 * beforehand sends the keys from inside that wait.
 */
#include "shell/frame_bars.h"

#include "platform/controls/toolbar.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "shell/help.h"
#include "shell/main_frame.h"
#include "ui/commands/menu_ex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// An entry whose command is 0 counts as a separator. The duplicate check further down skips the
// same entries, as 0 occurs many times in a table.
int Separators(const TOOLBUTTONDEF* defs, int count)
{
    return static_cast<int>(std::count_if(defs, defs + count, [](const TOOLBUTTONDEF& d) { return d.nCommand == 0; }));
}

// Gives (command, drop-down command) pairs in table order, so the expected lists fix the order of
// these buttons as well as which they are.
std::vector<std::pair<UINT, UINT>> DropDowns(const TOOLBUTTONDEF* defs, int count)
{
    std::vector<std::pair<UINT, UINT>> result;
    for (int i = 0; i < count; ++i)
        if (defs[i].dwStyle & kToolButtonDropDown)
            result.push_back({defs[i].nCommand, defs[i].nDropDown});
    return result;
}

CStringArray Files(std::initializer_list<const char*> paths)
{
    CStringArray files;
    for (const char* p : paths)
        files.Add(p);
    return files;
}

// Reads one level only: a submenu shows up as its own title, and its items need a second call with
// the submenu.
std::vector<std::string> Texts(const CMenuEx& menu)
{
    std::vector<std::string> texts;
    for (const CMenuExItem* item : menu.m_items)
        texts.push_back(std::string(item->m_strText));
    return texts;
}

// The Help popup as the main menu has it, with the item the tutorials go before.
void HelpPopup(CMenuEx& help)
{
    help.CreatePopupMenu();
    help.AppendItem(MF_STRING, 57667, "&Help Topics");
    help.AppendItem(MF_STRING, 33187, "Tip Of The Day...");
    help.AppendItem(MF_STRING, 33183, "Frequently Asked Questions...");
    help.AppendItem(MF_STRING, 57664, "&About");
}

} // namespace

TEST(ToolbarTables, TheLargeAndTheSmallToolbarHoldTheirButtons)
{
    int largeButtonCount = 0, largeHiddenCount = 0;
    int smallButtonCount = 0, smallHiddenCount = 0;
    const TOOLBUTTONDEF* largeButtons = LargeToolbarButtons(&largeButtonCount);
    const UINT* largeHidden = LargeToolbarHiddenButtons(&largeHiddenCount);
    const TOOLBUTTONDEF* smallButtons = SmallToolbarButtons(&smallButtonCount);
    const UINT* smallHidden = SmallToolbarHiddenButtons(&smallHiddenCount);
    // The count includes separators: 38 entries less 7 separators leave 31 commands here, and 82
    // less 11 leave 71 in the small table.
    EXPECT_EQ(largeButtonCount, 38);
    EXPECT_EQ(Separators(largeButtons, largeButtonCount), 7);
    EXPECT_EQ(largeHiddenCount, 21);
    EXPECT_EQ(DropDowns(largeButtons, largeButtonCount),
              (std::vector<std::pair<UINT, UINT>>{
                  {33212, 33213}, {33218, 33219}, {33205, 33206}, {33207, 33208}, {33163, 33165}}));
    EXPECT_EQ(largeButtons[0].nCommand, 33212u);
    // Index 37 is the last of the 38 entries. Pinning both ends catches a table that was shifted
    // while its length stayed the same.
    EXPECT_EQ(largeButtons[37].nCommand, 33188u);

    EXPECT_EQ(smallButtonCount, 82);
    EXPECT_EQ(Separators(smallButtons, smallButtonCount), 11);
    EXPECT_EQ(smallHiddenCount, 29);
    EXPECT_EQ(DropDowns(smallButtons, smallButtonCount),
              (std::vector<std::pair<UINT, UINT>>{
                  {33212, 33213}, {33218, 33219}, {33205, 33206}, {33207, 33208}, {33163, 33165}}));
    EXPECT_EQ(smallButtons[5].nCommand, 57600u);
    EXPECT_EQ(smallButtons[81].nCommand, 33185u);

    // Every button left off on first run is one of the table's, and no command is twice.
    struct Bar {
        const TOOLBUTTONDEF* defs;
        int count;
        const UINT* hidden;
        int hiddenCount;
    } const bars[] = {{largeButtons, largeButtonCount, largeHidden, largeHiddenCount},
                      {smallButtons, smallButtonCount, smallHidden, smallHiddenCount}};
    for (const Bar& bar : bars) {
        // A fresh set for each bar: the two tables share commands, such as 33212, and only a
        // repeat within one table is an error.
        std::set<UINT> commands;
        for (int i = 0; i < bar.count; ++i) {
            if (bar.defs[i].nCommand) {
                EXPECT_TRUE(commands.insert(bar.defs[i].nCommand).second) << bar.defs[i].nCommand;
            }
        }
        for (int i = 0; i < bar.hiddenCount; ++i)
            EXPECT_EQ(commands.count(bar.hidden[i]), 1u) << bar.hidden[i];
    }
    // Some of the small toolbar's hidden ones: the drop-down go back, exit and customising.
    const std::set<UINT> smallLeftOff(smallHidden, smallHidden + smallHiddenCount);
    for (UINT id : {33212u, 57665u, 33126u, 33127u, 33163u, 57667u})
        EXPECT_EQ(smallLeftOff.count(id), 1u) << id;
    for (UINT id : {33205u, 33207u, 57600u, 33187u, 34300u})
        EXPECT_EQ(smallLeftOff.count(id), 0u) << id;
}

TEST(HelpMenuTutorials, NoneOneOrASubmenuBeforeTheQuestions)
{
    VlEnsureGuiEngine();
    {
        CMenuEx help;
        HelpPopup(help);
        AddTutorialEntries(help, CStringArray());
        // An empty list leaves the four items alone, with no empty submenu.
        EXPECT_EQ(help.m_items.size(), 4u);
    }
    {
        CMenuEx help;
        HelpPopup(help);
        const CStringArray one = Files({"/p/Tutorial/BritishEnglish/1-Getting-Started.html"});
        AddTutorialEntries(help, one);
        AddTutorialEntries(help, one); // once only
        EXPECT_EQ(Texts(help),
                  (std::vector<std::string>{"&Help Topics", "Tip Of The Day...", "Tutorial - Getting Started",
                                            "Frequently Asked Questions...", "&About"}));
        // Index 2 is where the questions item stood before the insertion. A single tutorial sits
        // directly in the Help menu and takes the first id, 34300.
        EXPECT_EQ(help.m_items[2]->m_nID, 34300u);
    }
    {
        CMenuEx help;
        HelpPopup(help);
        // With more than one file the entries move into a submenu, so the Help menu grows by one
        // item, from 4 to 5, however many tutorials there are.
        AddTutorialEntries(help, Files({"/t/1-Start.html", "/t/2-Entering-Animals.html", "/t/5-Printing-Forms.pdf"}));
        ASSERT_EQ(help.m_items.size(), 5u);
        EXPECT_EQ(std::string(help.m_items[2]->m_strText), "Tutorial");
        CMenuEx* sub = help.GetSubMenu(2);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(Texts(*sub), (std::vector<std::string>{"Start", "Entering Animals", "Printing Forms"}));
        EXPECT_EQ(sub->m_items[0]->m_nID, 34300u);
        // Ids follow the position in the list: the third file, at index 2, gets 34300 + 2.
        // RunTutorial takes a zero-based index of the same kind.
        EXPECT_EQ(sub->m_items[2]->m_nID, 34302u);
    }
    {
        CMenuEx help;
        HelpPopup(help);
        AddTutorialEntries(help, Files({"/t/1-Notes"})); // no extension: no entry
        EXPECT_EQ(help.m_items.size(), 4u);
    }
}

namespace {

// Plays the user while a popup menu is open. The first tick notes the id range in force and sends
// the scripted keys; each later tick sends Escape, so a menu the keys failed to close ends the
// test with a wrong result instead of hanging it. Both pointers must be set before the timer
// starts, because the first tick reads through them.
class CMenuOwner : public CWnd {
public:
    void OnTimer(UINT_PTR) override
    {
        if (++ticks == 1) {
            rangeSeen = {*first, *last};
            for (UINT key : keys)
                VlSendKeyToMenu(key);
        } else {
            VlSendKeyToMenu(VK_ESCAPE);
        }
    }
    int ticks = 0;
    std::vector<UINT> keys;
    // These point at the caller's own variables, so the tick sees the range as it is during the
    // menu, not a copy taken before.
    UINT* first = nullptr;
    UINT* last = nullptr;
    std::pair<UINT, UINT> rangeSeen;
};

// Opens a three-item popup, feeds it the keys and returns the index chosen. The range goes out
// twice: as seen while the menu was open, and as left afterwards.
int Choose(std::vector<UINT> keys, std::pair<UINT, UINT>* seen, UINT* firstAfter, UINT* lastAfter)
{
    CMenuOwner owner;
    owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr);
    CPopupMenuEx menu;
    menu.AppendItem(MF_STRING, 39500, "First address");
    menu.AppendItem(MF_STRING, 39501, "Second address");
    menu.AppendItem(MF_STRING, 39502, "Third address");
    // The popup belongs at the button's left and bottom edges: left 100 and bottom 91 give the
    // position (100, 91).
    const RECT button{100, 40, 148, 91};
    PlacePopupUnderButton(menu, &owner, button);
    EXPECT_EQ(menu.m_x, 100);
    EXPECT_EQ(menu.m_y, 91);
    // A first id above the last stands for an empty range, so no id falls within it before the
    // menu opens.
    UINT first = 1, last = 0;
    owner.first = &first;
    owner.last = &last;
    owner.keys = std::move(keys);
    // Must come before ChooseFromPopupMenu, which returns only when the menu is closed: nothing
    // after that call could send a key to it.
    owner.SetTimer(1, 10, nullptr);
    const int index = ChooseFromPopupMenu(menu, button, first, last);
    // Stops the ticks before the window goes, so that no late Escape reaches a later menu.
    owner.KillTimer(1);
    *seen = owner.rangeSeen;
    *firstAfter = first;
    *lastAfter = last;
    owner.DestroyWindow();
    return index;
}

} // namespace

TEST(DropDownPopup, TheChosenItemsIndexOrNoneAndTheRangeOnlyWhileOpen)
{
    VlEnsureGuiEngine();
    std::pair<UINT, UINT> seen;
    UINT first = 0, last = 0;
    // The first Down selects index 0, the second index 1, and Return takes it. The result is this
    // index, not the command id 39501.
    EXPECT_EQ(Choose({VK_DOWN, VK_DOWN, VK_RETURN}, &seen, &first, &last), 1);
    EXPECT_EQ(seen, (std::pair<UINT, UINT>{39500, 39502}));
    EXPECT_EQ(first, 39500u);
    EXPECT_EQ(last, 39499u); // empty again
    EXPECT_EQ(Choose({VK_ESCAPE}, &seen, &first, &last), -1);

    // No owner and no timer here: a menu without items has to return -1 at once, as nothing would
    // send a key to close it.
    CPopupMenuEx empty;
    UINT a = 1, b = 0;
    EXPECT_EQ(ChooseFromPopupMenu(empty, RECT{0, 0, 1, 1}, a, b), -1);
}

TEST(StatusBarClock, ShowsTheTimeOfDay)
{
    const std::string text = std::string(CurrentClockText());
    // Takes either clock style, since both are valid: "09:05" with two-digit hours, or "9:05am"
    // without a leading zero. A bare "9:05" fails, as does "09:05am".
    EXPECT_TRUE(std::regex_match(text, std::regex("([01][0-9]|2[0-3]):[0-5][0-9]|([1-9]|1[0-2]):[0-5][0-9](am|pm)")))
        << text;
}
