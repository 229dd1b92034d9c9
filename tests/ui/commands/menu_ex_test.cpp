/*
 * Exercises the owner-drawn menus: building and editing them, loading them from templates, finding
 * mnemonics, sharing texts and icons by command, and drawing. A CMenuEx keeps records of its own
 * items beside the items of the underlying menu. Several tests insert plain items past those
 * records to check that an item's own index and its shown position are told apart. Templates are
 * built as bytes in memory, and those holding texts to register are served through a short-lived
 * resource table. Registered texts and icons aren't taken back, so each test registers ids of its
 * own.
 */
#include "platform/windows/app.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/commands/menu_ex.h"
#include "tests/ui/term_hook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Builds a menu template from a flat list of flags, id and text. Nesting comes from the flags
// alone: MF_POPUP opens a level and MF_END marks the last entry of one, so the items of a popup
// must follow it directly.
std::vector<BYTE> MenuTemplate(const std::vector<std::tuple<unsigned, unsigned, std::string>>& items)
{
    std::vector<BYTE> t = {0, 0, 0, 0};
    auto word = [&](unsigned w) { t.push_back(static_cast<BYTE>(w)), t.push_back(static_cast<BYTE>(w >> 8)); };
    for (const auto& [flags, id, text] : items) {
        word(flags);
        // A popup entry has no id word. If one were written, it would be read as the start of the
        // text.
        if (!(flags & MF_POPUP))
            word(id);
        for (char c : text)
            word(static_cast<unsigned char>(c));
        // The terminator is written even for an empty text; the next entry starts right behind it.
        word(0);
    }
    return t;
}

class MenuExTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

TEST_F(MenuExTest, IdZeroIsASeparatorAndEmptySubmenusAreGrey)
{
    CPopupMenuEx menu;
    // Id 0 wins over the flags and the text passed in: the checked and greyed flags are dropped.
    ASSERT_TRUE(menu.AppendItem(MF_CHECKED | MF_GRAYED, 0, "ignored"));
    EXPECT_EQ(menu.m_items[0]->m_nFlags, static_cast<UINT>(MF_SEPARATOR | MF_OWNERDRAW));
    auto* sub = new CPopupMenuEx;
    // The submenu has no items when it is appended, and that alone makes it grey; the flags passed
    // are 0.
    ASSERT_TRUE(menu.AppendSubMenu(0, sub, "&Empty"));
    EXPECT_EQ(menu.m_items[1]->m_nFlags & (MF_POPUP | MF_GRAYED | MF_DISABLED), MF_POPUP | MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(menu.GetSubMenu(1), sub);
    EXPECT_EQ(sub->m_pParent, &menu);
    EXPECT_TRUE(IsMenuExHandle(sub->m_hMenu));
    EXPECT_FALSE(IsMenuExHandle(nullptr));
}

TEST_F(MenuExTest, TextsPositionsRemoveAndDelete)
{
    // Puts the test vocabulary in place, in which ~Animal~ reads "Vivezud". It must live as long
    // as texts are read here.
    VlTestTerms terms;
    CPopupMenuEx menu;
    menu.AppendItem(0, 10, "&New ~Animal~\tCtrl+N");
    menu.AppendItem(0, 11, "&Open");
    // Without MF_BYPOSITION the first argument is a command id. The new item goes before command
    // 11, which moves from index 1 to 2; the unknown id 99 is refused.
    menu.InsertItem(11, 0, 12, "&Before"); // by command
    EXPECT_FALSE(menu.InsertItem(99, 0, 13, "x"));
    CString text;
    // The length is that of the text after the term is put in: "&New Vivezud" is 12, the tab 1 and
    // "Ctrl+N" 6, together 19.
    EXPECT_EQ(menu.GetItemText(0, text, MF_BYPOSITION), 19);
    EXPECT_STREQ(text, "&New Vivezud\tCtrl+N");
    EXPECT_EQ(menu.FindItem(11), 2);
    // A position past the end also empties the string, so the earlier text can't be mistaken for
    // the answer.
    EXPECT_EQ(menu.GetItemText(5, text, MF_BYPOSITION), 0);
    EXPECT_STREQ(text, "");

    auto* sub = new CPopupMenuEx;
    sub->AppendItem(0, 20, "Inner");
    menu.AppendSubMenu(0, sub, "&More");
    ASSERT_TRUE(menu.RemoveItem(3, MF_BYPOSITION));
    EXPECT_EQ(sub->m_pParent, nullptr); // detached, not deleted
    EXPECT_EQ(sub->GetMenuItemCount(), 1);
    // RemoveItem gave the submenu back to the caller. Appending it again hands it to the menu, and
    // DeleteItem then disposes of it, so sub must not be used afterwards.
    ASSERT_TRUE(menu.AppendSubMenu(0, sub, "&More"));
    ASSERT_TRUE(menu.DeleteItem(3, MF_BYPOSITION));
    EXPECT_EQ(menu.m_subMenus.size(), 0u);
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    // Three items are left at 0 to 2, so position 3 no longer exists.
    EXPECT_FALSE(menu.RemoveItem(3, MF_BYPOSITION));
}

TEST_F(MenuExTest, MenuCharMatchesTheFirstItemWithTheMnemonic)
{
    CPopupMenuEx menu;
    menu.AppendItem(0, 1, "Sa&ve");
    menu.AppendItem(0, 2, "Print && &Export");
    menu.AppendItem(0, 3, "&Vanish");
    // Case doesn't matter, and "Sa&ve" at 0 wins over "&Vanish" at 2.
    EXPECT_EQ(HandleMenuChar('v', 0, &menu), MAKELRESULT(0, MNC_EXECUTE));
    // The search goes on past the doubled "&&" in the same text to reach the real mnemonic.
    EXPECT_EQ(HandleMenuChar('E', 0, &menu), MAKELRESULT(1, MNC_EXECUTE));
    EXPECT_EQ(HandleMenuChar('&', 0, &menu), MAKELRESULT(1, MNC_EXECUTE)); // the doubled "&&"
    EXPECT_EQ(HandleMenuChar('q', 0, &menu), 0);
    CMenu plain;
    plain.CreatePopupMenu();
    // A plain menu has no item records to search, so the answer is 0, the same as for no match.
    EXPECT_EQ(HandleMenuChar('v', 0, &plain), 0);
}

TEST_F(MenuExTest, MenuCharAnswersThePositionAsShownAmongItemsPutInByOthers)
{
    // A File menu as it shows once the recent files are in: the class library inserts them
    // as plain items between the menu's own, so "E&xit" shows at position 5, not 3.
    CPopupMenuEx menu;
    menu.AppendItem(0, 1, "&Open");
    menu.AppendSeparator();
    menu.AppendItem(0, 2, "Recent File");
    menu.AppendItem(0, 3, "E&xit");
    // Calling the CMenu version by name puts the item in without a record, as the class library
    // does.
    ASSERT_TRUE(menu.CMenu::InsertMenu(2, MF_BYPOSITION | MF_STRING, 10, "&1 Kennel.hdf"));
    ASSERT_TRUE(menu.CMenu::InsertMenu(3, MF_BYPOSITION | MF_STRING, 11, "&2 Other.hdf"));
    // Own index 2 is the placeholder, which shows at position 4 behind the two files. Taking
    // position 2 as shown would remove "&1 Kennel.hdf" instead.
    ASSERT_TRUE(menu.DeleteItem(2, MF_BYPOSITION)); // the grey placeholder, by our own index
    ASSERT_EQ(menu.GetMenuItemCount(), 5);
    EXPECT_EQ(menu.GetMenuItemID(4), 3u) << "our own item taken out at its shown position";
    EXPECT_EQ(HandleMenuChar('x', 0, &menu), MAKELRESULT(4, MNC_EXECUTE));
    EXPECT_EQ(HandleMenuChar('2', 0, &menu), MAKELRESULT(3, MNC_EXECUTE)) << "the plain items count too";
    EXPECT_EQ(HandleMenuChar('o', 0, &menu), MAKELRESULT(0, MNC_EXECUTE));
    // Our items are put in, changed and found by what they show.
    ASSERT_TRUE(menu.InsertItem(2, MF_BYPOSITION, 4, "&Close"));
    // Own index 2 is "E&xit", shown at 4. The new item takes that place and Exit moves to 5.
    EXPECT_EQ(menu.GetMenuItemID(4), 4u) << "before Exit, after the plain items";
    EXPECT_EQ(menu.ShownPositionOf(3), 5);
    // Position 2 shows a recent file, which has no record, hence -1.
    EXPECT_EQ(menu.IndexOfShownPosition(2), -1);
    EXPECT_EQ(HandleMenuChar('c', 0, &menu), MAKELRESULT(4, MNC_EXECUTE));
}

TEST_F(MenuExTest, ItemsCopiedFromAPlainMenuBecomeTheMenusOwnWithTheirSubmenus)
{
    CMenu plain;
    plain.CreatePopupMenu();
    plain.AppendMenu(MF_STRING, 55000, "Report On ~Animal~ &Cedar");
    plain.AppendMenu(MF_SEPARATOR);
    CMenu inner;
    inner.CreatePopupMenu();
    inner.AppendMenu(MF_STRING | MF_GRAYED, 55001, "Inner");
    // Detach gives the handle to the outer menu; otherwise inner's destructor would destroy a menu
    // still in use.
    plain.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner.Detach()), "More");

    CPopupMenuEx menu;
    menu.AppendItem(0, 1, "First");
    menu.AppendItem(0, 2, "Last");
    // Counts the top-level items copied: the submenu is one of the three, and its inner item isn't
    // counted.
    EXPECT_EQ(InsertMenuItemsFrom(menu, 1, plain), 3);
    ASSERT_EQ(menu.GetMenuItemCount(), 5);
    ASSERT_EQ(menu.m_items.size(), 5u);
    // With no plain items among them, index and shown position are the same throughout.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(menu.IndexOfShownPosition(i), i);
    EXPECT_EQ(menu.GetMenuItemID(1), 55000u);
    EXPECT_EQ(menu.GetMenuItemID(2), 0u);
    EXPECT_EQ(menu.GetMenuItemID(4), 2u);
    CString text;
    menu.GetItemText(1, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Report On ~Animal~ &Cedar") << "a record's text shows as it stands";
    CMenuEx* sub = menu.GetSubMenu(3);
    ASSERT_NE(sub, nullptr) << "the copied submenu is a menu of the program's own kind";
    ASSERT_EQ(sub->m_items.size(), 1u);
    EXPECT_EQ(sub->GetMenuItemID(0), 55001u);
    EXPECT_NE(sub->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_EQ(HandleMenuChar('c', 0, &menu), MAKELRESULT(1, MNC_EXECUTE));

    // Deleting by shown position keeps the records in step, a plain item included.
    ASSERT_TRUE(menu.CMenu::InsertMenu(0, MF_BYPOSITION | MF_STRING, 9, "plain"));
    // With the plain item in front, position 4 shows the submenu, whose own index is 3. Position 0
    // is the plain item, which has no record to remove. Six items less two leaves four.
    EXPECT_TRUE(DeleteMenuItemAt(menu, 4));
    EXPECT_TRUE(DeleteMenuItemAt(menu, 0));
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.m_items.size(), 4u);
    EXPECT_EQ(menu.m_subMenus.size(), 0u) << "the submenu went with its item";

    // Into a plain menu the copy stays plain.
    CMenu target;
    target.CreatePopupMenu();
    // The same source is copied a second time, so the first copy must have left it and its submenu
    // whole.
    EXPECT_EQ(InsertMenuItemsFrom(target, 0, plain), 3);
    EXPECT_EQ(target.GetMenuItemCount(), 3);
    ASSERT_NE(target.GetSubMenu(2), nullptr);
    EXPECT_EQ(target.GetSubMenu(2)->GetMenuItemCount(), 1);
}

TEST_F(MenuExTest, LoadedMenusTakeSubmenuIconsOnlyBelowTheTopLevel)
{
    // The first id is a command and the second the icon for a submenu holding it. Command 502 is
    // second in its popup, so looking at the first item alone wouldn't find it. 601 is registered
    // to show that a top-level popup stays without an icon even then.
    RegisterSubMenuIcon(502, 900);
    RegisterSubMenuIcon(601, 901);
    // File { Export { 501, 502 } }, Tools(601 directly in a top-level popup).
    const auto t = MenuTemplate({{MF_POPUP, 0, "&File"},
                                 {MF_POPUP | MF_END, 0, "&Export"},
                                 {0, 501, "&Text"},
                                 {MF_END, 502, "&Picture"},
                                 {MF_POPUP | MF_END, 0, "&Tools"},
                                 {MF_END, 601, "&Options"}});
    CMenuEx menu;
    ASSERT_TRUE(menu.LoadMenuTemplate(t.data(), t.size()));
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    CMenuEx* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->m_items[0]->m_nIconCommand, 900); // "Export" shows its command's icon
    EXPECT_EQ(menu.m_items[0]->m_nIconCommand, -1);
    EXPECT_EQ(menu.m_items[1]->m_nIconCommand, -1); // top-level submenus never do
    EXPECT_EQ(file->GetSubMenu(0)->FindItem(502), 1);

    // Cuts the template short at 4, 7, 10 bytes and so on. The odd step lands both between words
    // and in the middle of one, and a template with its end missing has to be refused each time.
    for (size_t n = 4; n < t.size(); n += 3) {
        CMenuEx broken;
        EXPECT_FALSE(broken.LoadMenuTemplate(t.data(), n)) << n;
    }
}

// Ids are stored low byte first: 0x41, 0x1F is 0x1F41, or 8001. The first 0x80 closes popup "F"
// and the second the menu itself, so 8003 stands beside the popup and not in it.
alignas(4) const BYTE kTextsMenu[] = {0, 0, 0, 0,
                                      0x10, 0, 'F', 0, 0, 0,                       // popup "F"
                                      0, 0, 0x41, 0x1F, 'O', 0, 'p', 0, 'e', 0, 'n', 0, 0, 0, // 8001 "Open"
                                      0, 0, 0, 0, 0, 0,                            // separator
                                      0x80, 0, 0x42, 0x1F, 'Q', 0, 0, 0,           // 8002 "Q" (end)
                                      0x80, 0, 0x43, 0x1F, 'Z', 0, 0, 0};          // 8003 "Z" (end)

// A registered text names its terms as written; they are put in when the text is asked
// for, so a text registered before the vocabulary was in place reads in that vocabulary.
TEST_F(MenuExTest, RegisteredTextsUseTheVocabularyOfTheMomentTheyAreRead)
{
    // One popup, last on its level (0x90), with the single item 0x1F51, or 8017, reading "~Animal~
    // Bred".
    alignas(4) static const BYTE kTermMenu[] = {0, 0, 0, 0, 0x90, 0, 'F', 0, 0, 0,
                                              0x80, 0, 0x51, 0x1F, '~', 0, 'A', 0, 'n', 0, 'i', 0, 'm', 0, 'a', 0,
                                              'l', 0, '~', 0, ' ', 0, 'B', 0, 'r', 0, 'e', 0, 'd', 0, 0, 0};
    const VlResourceEntry table[] = {{nullptr, 4, nullptr, 779, 0x0409, kTermMenu, sizeof(kTermMenu)}};
    VlRegisterResourceTable(table, 1);
    {
        // Registration runs with no vocabulary at all. The former hook is put back straight after,
        // since the setting is shared with the other tests.
        auto old = vl::services::SetExpandTermsHook(nullptr);
        RegisterMenuItemTexts(779);
        vl::services::SetExpandTermsHook(old);
    }
    VlUnregisterResourceTable(table);
    CString text;
    {
        VlTestTerms terms;
        // Had the terms been put in at registration, the vocabulary set just above would come too
        // late to give "Vivezud".
        ASSERT_TRUE(GetRegisteredMenuItemText(8017, text));
        EXPECT_STREQ(text, "Vivezud Bred");
    }
}

TEST_F(MenuExTest, RegisteredTextsFeedAppendCommand)
{
    const VlResourceEntry table[] = {{nullptr, 4, nullptr, 777, 0x0409, kTextsMenu, sizeof(kTextsMenu)}};
    VlRegisterResourceTable(table, 1);
    RegisterMenuItemTexts(777);
    RegisterMenuItemTexts(778); // missing: nothing happens
    VlUnregisterResourceTable(table);
    CString text;
    ASSERT_TRUE(GetRegisteredMenuItemText(8001, text));
    EXPECT_STREQ(text, "Open");
    // 8003 lies outside the popup, so top-level items are registered too; 8004 isn't in the
    // template.
    EXPECT_TRUE(GetRegisteredMenuItemText(8003, text));
    EXPECT_FALSE(GetRegisteredMenuItemText(8004, text));

    CPopupMenuEx popup;
    popup.AppendCommand(0, 1234, 8001); // text and icon of 8001
    // With 0 as the source id, the icon is looked up under the command itself, and the text passed
    // in wins over the registered "Q".
    popup.AppendCommand(0, 8002, 0, "Own text");
    popup.GetItemText(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Open");
    EXPECT_EQ(popup.m_items[0]->m_nIconCommand, 8001);
    popup.GetItemText(1, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Own text");
    EXPECT_EQ(popup.m_items[1]->m_nIconCommand, 8002);

    CPopupMenuEx empty;
    // A menu without items returns 0 at once instead of waiting for a choice.
    EXPECT_EQ(empty.Track(0), 0u);
}

TEST_F(MenuExTest, ItemsWithoutASourceHaveNoIconAndRegistrationIsOnce)
{
    RegisterMenuIconBitmap(4242);
    RegisterMenuIconBitmap(4242);
    EXPECT_EQ(std::count(GetRegisteredMenuIconBitmaps().begin(), GetRegisteredMenuIconBitmaps().end(), 4242u), 1);
    CPopupMenuEx menu;
    menu.AppendItem(0, 55, "x");
    menu.ResolveItemIcon(menu.m_items[0]);
    // The item counts as resolved even though no icon was found; the index of -1 records that
    // there is none.
    EXPECT_TRUE(menu.m_items[0]->m_bResolved);
    EXPECT_EQ(menu.m_items[0]->m_nIconIndex, -1);
    EXPECT_EQ(menu.m_items[0]->m_nSourceIndex, 0);
}

// The menu as the user sees it: measured and drawn through the owner window.
TEST_F(MenuExTest, OwnerDrawnMenuGrabbedToPng)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Owner", "", WS_POPUP, 0, 0, 60, 60, nullptr, nullptr));
    CPopupMenuEx menu;
    menu.AppendItem(0, 1, "&Open\tCtrl+O");
    menu.AppendSeparator();
    menu.AppendItem(MF_CHECKED, 2, "&Checked");
    menu.AppendItem(MF_GRAYED, 3, "&Grey");
    const char* dir = std::getenv("VELLORY_TEST_TMP");
    const std::string path = std::string(dir ? dir : "/tmp") + "/menu_ex.png";
    ASSERT_TRUE(VlGrabMenuToPng(&menu, &owner, path.c_str()));

    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    // A row is as high as the system's menu row, or the icon plus 4 pixels if that is more. These
    // sums repeat the menu's own layout and must change along with it.
    const int rowH = vl_max(GetSystemMetrics(SM_CYMENU), kMenuIconHeight + 4);
    const int sepH = GetSystemMetrics(SM_CYMENU) / 2;
    // Three text rows and one separator, with a 2-pixel border at the top and at the bottom.
    EXPECT_EQ(height, 2 + 3 * rowH + sepH + 2);
    EXPECT_GT(width, 2 * kMenuIconWidth + 1 + 4);
    // The pixels lie row by row from the top left.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * width + x)]; };
    const COLORREF menuBg = GetSysColor(COLOR_MENU);
    // Background of the first row's icon column; the label has ink somewhere.
    EXPECT_EQ(at(2 + 8, 2 + rowH / 2), menuBg);
    // Letter shapes depend on the font, so some pixel that differs from the background is enough.
    int ink = 0;
    for (int x = 2 + 25; x < 2 + 60; ++x)
        for (int y = 2; y < 2 + rowH; ++y)
            ink += at(x, y) != menuBg;
    EXPECT_GT(ink, 0);
    // The tick of the checked row: column 0 starts 2 rows down in a box at (left+1, top+b+2).
    const int top = 2 + rowH + sepH;
    // Centres the icon box in the row. The lower bound of 0 keeps it from moving up; a row just 4
    // pixels higher than the icon gives 0.
    const int b = vl_max((rowH - 4 - kMenuIconHeight) / 2, 0);
    const int bx = 2 + 1, by = top + b + 2;
    // Two points on the tick and an empty one above its left end tell a tick from a filled box.
    EXPECT_EQ(at(bx + 4, by + 4 + 2), GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(at(bx + 4 + 6, by + 4 + 0), GetSysColor(COLOR_MENUTEXT));
    EXPECT_NE(at(bx + 4, by + 4 + 0), GetSysColor(COLOR_MENUTEXT)); // above the tick
    // The grey row's label uses the grey-text colour somewhere.
    const int greyTop = top + rowH;
    bool grey = false;
    // Starts right of the icon column, so that only the label can supply the colour, and stops at
    // the first match.
    for (int x = 2 + 25; x < width - 2 && !grey; ++x)
        for (int y = greyTop; y < greyTop + rowH && !grey; ++y)
            grey = at(x, y) == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(grey);
}

} // namespace
