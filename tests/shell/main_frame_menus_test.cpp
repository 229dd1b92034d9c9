// The main window's menus as a user meets them: opened by a click or Alt and a letter,
// items chosen by access key, the drop-downs drawn wide enough for their texts with the
// shortcut column apart, submenu arrows and check marks; F1 opens the help.
#include "app_fixture.h"

#include "core/storage/registry_key.h"
#include "platform/drawing/dc.h"
#include "platform/files/help_viewer.h"
#include "platform/menus/menubar.h"
#include "platform/windows/sysmetrics.h"
#include "shell/help.h"
#include "ui/commands/menu_ex.h"

#include <cctype>
#include <fstream>
#include <set>

namespace {

using apptest::StartedApp;

class MainMenus : public StartedApp {
protected:
    void TearDown() override
    {
        while (!VlShownMenus().empty() && VlSendKeyToMenu(VK_ESCAPE))
            VlPumpPendingMessages();
        StartedApp::TearDown();
    }
    // The position of the bar title whose text is `text`.
    int TitleIndex(const char* text)
    {
        CMainFrame* frame = Frame();
        for (size_t i = 0; i < frame->m_menuMain.m_items.size(); ++i)
            if (frame->m_menuMain.m_items[i]->m_strText == text)
                return static_cast<int>(i);
        ADD_FAILURE() << "no title " << text;
        return 0;
    }
    void ClickTitle(const char* text)
    {
        CRect r;
        ASSERT_TRUE(GetMenuItemRect(Frame()->GetSafeHwnd(), Frame()->m_menuMain.GetSafeHmenu(),
                                    static_cast<UINT>(TitleIndex(text)), &r));
        VlSendSystemMouse(VlMouseAction::Press, r.CenterPoint(), true);
        VlSendSystemMouse(VlMouseAction::Release, r.CenterPoint(), false);
        VlPumpPendingMessages();
    }
    // The item of a shown menu whose text is `text` (terms expanded): its position.
    static int ItemIndex(CMenuEx* menu, const char* text)
    {
        for (size_t i = 0; menu && i < menu->m_items.size(); ++i)
            if (menu->m_items[i]->m_strText == text)
                return static_cast<int>(i);
        ADD_FAILURE() << "no item " << text;
        return 0;
    }
    static POINT Centre(const VlShownMenu& m, int index)
    {
        const RECT& r = m.items[static_cast<size_t>(index)];
        return POINT{m.screen.left + (r.left + r.right) / 2, m.screen.top + (r.top + r.bottom) / 2};
    }
    // The columns of a shown item that hold ink (far from its background), between x0 and x1.
    struct Grab {
        int w = 0, h = 0;
        std::vector<COLORREF> px;
        std::vector<int> InkColumns(const RECT& row, int x0, int x1) const
        {
            // The row's own background (a highlighted row has the highlight colour).
            const COLORREF bg = px[static_cast<size_t>((row.top + 1) * w + row.right - 2)];
            std::vector<int> cols;
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
                for (int y = row.top + 1; y < row.bottom - 1 && y < h; ++y) {
                    const COLORREF c = px[static_cast<size_t>(y * w + x)];
                    if (std::abs(GetRValue(c) - GetRValue(bg)) + std::abs(GetGValue(c) - GetGValue(bg)) +
                            std::abs(GetBValue(c) - GetBValue(bg)) >
                        120) {
                        cols.push_back(x);
                        break;
                    }
                }
            return cols;
        }
    };
    static int TextWidth(const char* text)
    {
        NONCLIENTMETRICS ncm{};
        ncm.cbSize = sizeof(ncm);
        SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        CFont font;
        font.CreateFontIndirect(&ncm.lfMenuFont);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(&font);
        const int w = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return w;
    }
};

TEST_F(MainMenus, TheFileMenuOpensByClickAndItsShortcutsStandApartFromTheTexts)
{
    ASSERT_TRUE(Start());
    ClickTitle("&File");
    const std::vector<VlShownMenu> shown = VlShownMenus();
    ASSERT_EQ(shown.size(), 1u) << "a click on File must leave its menu open";
    CMenuEx* file = Frame()->m_menuMain.GetSubMenu(TitleIndex("&File"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(shown[0].menu, file->GetSafeHmenu());
    Grab g;
    ASSERT_TRUE(VlGrabShownMenu(0, g.w, g.h, g.px));
    // "Open ... Database...", a clear gap, then "Ctrl+O" inside the menu.
    const CString openText = file->m_items[1]->m_strText;
    ASSERT_GE(openText.Find('\t'), 0) << openText.GetString();
    const RECT row = shown[0].items[1];
    const std::vector<int> ink = g.InkColumns(row, row.left + 24, row.right);
    ASSERT_FALSE(ink.empty());
    int gap = 0, gapAt = 0;
    for (size_t i = 1; i < ink.size(); ++i)
        if (ink[i] - ink[i - 1] > gap)
            gap = ink[i] - ink[i - 1], gapAt = ink[i - 1];
    CString label = openText.Left(openText.Find('\t'));
    label.Remove('&');
    EXPECT_GE(gap, 12) << "the shortcut runs into the text";
    // The label is whole (from the icon column on) and so is the shortcut.
    EXPECT_GE(gapAt - 25 + 3, TextWidth(label));
    EXPECT_GE(ink.back() - (gapAt + gap) + 3, TextWidth("Ctrl+O"));
    EXPECT_LT(ink.back(), g.w - 2);

    VlSendSystemKey(Frame(), VK_ESCAPE);
    VlPumpPendingMessages();
    EXPECT_TRUE(VlShownMenus().empty());
}

TEST_F(MainMenus, ConfigureShowsItsSubmenuWithArrowAndTheBarsChecked)
{
    ASSERT_TRUE(Start());
    // Alt+C opens Configure (owner-drawn items: the frame answers for their access keys).
    VlSendSystemKey(Frame(), 'C', "c", false, false, true);
    std::vector<VlShownMenu> shown = VlShownMenus();
    ASSERT_EQ(shown.size(), 1u) << "Alt+C must open Configure";
    CMenuEx* configure = Frame()->m_menuMain.GetSubMenu(TitleIndex("&Configure"));
    ASSERT_NE(configure, nullptr);
    const int bars = ItemIndex(configure, "Toolbars && Status Bar");
    Grab g;
    ASSERT_TRUE(VlGrabShownMenu(0, g.w, g.h, g.px));
    // The longest text shows whole, then its submenu arrow, inside the menu (from the
    // label on: its icon sits before it).
    const RECT row = shown[0].items[static_cast<size_t>(bars)];
    const std::vector<int> ink = g.InkColumns(row, row.left + 24, row.right);
    ASSERT_FALSE(ink.empty());
    int gap = 0, gapAt = 0;
    for (size_t i = 1; i < ink.size(); ++i)
        if (ink[i] - ink[i - 1] > gap)
            gap = ink[i] - ink[i - 1], gapAt = ink[i - 1];
    EXPECT_GE(gapAt - 25 + 3, TextWidth("Toolbars & Status Bar")) << "the text is cut off";
    EXPECT_GE(gap, 6) << "the arrow must stand apart from the text";
    EXPECT_GT(ink.back(), row.right - 16) << "no submenu arrow";
    EXPECT_LT(ink.back(), g.w - 2);

    // Hovering it opens the submenu: the large toolbar and the status bar show, the small
    // toolbar does not; their marks say so.
    VlSendSystemMouse(VlMouseAction::Move, Centre(shown[0], bars), false);
    shown = VlShownMenus();
    ASSERT_EQ(shown.size(), 2u) << "hovering the item must open its submenu";
    CMenuEx* sub = configure->GetSubMenu(bars);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(VlGrabShownMenu(1, g.w, g.h, g.px));
    const int large = sub->FindItem(kLargeToolbarId), small = sub->FindItem(kSmallToolbarId),
              status = sub->FindItem(kStatusBarId);
    ASSERT_GE(large, 0);
    auto marked = [&](int index) {
        const RECT r = shown[1].items[static_cast<size_t>(index)];
        return !g.InkColumns(r, r.left + 2, r.left + 18).empty();
    };
    EXPECT_TRUE(marked(large)) << "Display Large Toolbar shows no check mark";
    EXPECT_TRUE(marked(status)) << "Display Status Bar shows no check mark";
    EXPECT_FALSE(marked(small));
    // Choosing Display Status Bar hides the status bar.
    VlSendSystemMouse(VlMouseAction::Move, Centre(shown[1], status), false);
    VlSendSystemMouse(VlMouseAction::Press, Centre(shown[1], status), true);
    VlSendSystemMouse(VlMouseAction::Release, Centre(shown[1], status), false);
    // The chosen command arrives through the queue: on a loaded machine that may take a while.
    VlPumpMessagesUntil([&] { return !(Frame()->m_wndStatusBar.GetStyle() & WS_VISIBLE); });
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_FALSE(Frame()->m_wndStatusBar.GetStyle() & WS_VISIBLE);
}

TEST_F(MainMenus, F1InTheMainWindowOpensTheHelp)
{
    ASSERT_TRUE(Start());
    const std::string helpFile = Path("vellory-Help-BritishEnglish.html");
    std::ofstream(helpFile) << "<html><head><title>Vellory Help</title></head><body>Contents</body></html>";
    HelpFilePath = helpFile.c_str();
    static std::vector<std::string> shown;
    shown.clear();
    VlHelpViewerProc old = VlSetHelpViewerProc([](const char* path, const char* anchor) {
        shown.push_back(std::string(path) + "#" + anchor);
        return true;
    });
    // The help opens through commands queued behind the key: waited for, as long as a busy
    // machine may take to deliver them.
    const auto waitForShown = [&](std::size_t count) {
        return VlPumpMessagesUntil([&] { return shown.size() >= count; });
    };
    VlSendSystemKey(Frame(), VK_F1);
    waitForShown(1);
    EXPECT_EQ(shown, std::vector<std::string>{helpFile + "#"}) << "F1 must open the help";
    // So does Help Topics, chosen by Alt+H and its access key; the Alt let go while the
    // menu was open is not taken as held afterwards, so F1 still answers.
    VlSendSystemKey(Frame(), 'H', "h", false, false, true);
    ASSERT_EQ(VlShownMenus().size(), 1u) << "Alt+H must open the Help menu";
    VlSendSystemKey(Frame(), 'H', "h");
    waitForShown(2);
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_EQ(shown, (std::vector<std::string>{helpFile + "#", helpFile + "#"}));
    VlSendSystemKey(Frame(), VK_F1);
    waitForShown(3);
    VlSetHelpViewerProc(old);
    EXPECT_EQ(shown, (std::vector<std::string>{helpFile + "#", helpFile + "#", helpFile + "#"}));
}

// The access keys of every menu, as the menu shows once it has opened (the File menu then
// holds the recent databases, which the class library puts in as plain items): each key
// chooses the item that carries it, found at the position where that item shows.
TEST_F(MainMenus, EveryMenusAccessKeysChooseTheItemThatCarriesThem)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    app->m_pRecentFileList->Add(Path("Kennel.hdf").c_str());
    app->m_pRecentFileList->Add(Path("Show.hdf").c_str());
    CMainFrame* frame = Frame();
    // The first letter after a single "&" of a text; 0 for none.
    const auto accessKey = [](const CString& text) -> char {
        for (int k = 0; k + 1 < text.GetLength(); ++k) {
            if (text[k] != '&')
                continue;
            if (text[k + 1] == '&') {
                ++k;
                continue;
            }
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[k + 1])));
        }
        return 0;
    };
    for (size_t title = 0; title < frame->m_menuMain.m_items.size(); ++title) {
        const CString titleText = frame->m_menuMain.m_items[title]->m_strText;
        const char key = accessKey(titleText);
        ASSERT_NE(key, 0) << titleText.GetString() << " has no access key";
        // Alt and the title's letter open it.
        VlSendSystemKey(frame, UINT(key), std::string(1, char(std::tolower(key))).c_str(), false, false, true);
        const std::vector<VlShownMenu> shown = VlShownMenus();
        ASSERT_EQ(shown.size(), 1u) << "Alt+" << key << " must open " << titleText.GetString();
        CMenuEx* menu = frame->m_menuMain.GetSubMenu(int(title));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(shown[0].menu, menu->GetSafeHmenu());
        // Each item's key, the first item in showing order that carries it, answers that item.
        std::set<char> seen;
        for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
            const int own = menu->IndexOfShownPosition(pos);
            CString text;
            if (own >= 0)
                text = menu->m_items[size_t(own)]->m_strText;
            else
                menu->GetMenuString(UINT(pos), text, MF_BYPOSITION);
            const char c = accessKey(text);
            if (!c || !seen.insert(c).second)
                continue;
            EXPECT_EQ(HandleMenuChar(UINT(std::tolower(c)), MF_POPUP, menu), MAKELRESULT(pos, MNC_EXECUTE))
                << titleText.GetString() << ": " << c << " of " << text.GetString();
        }
        VlSendSystemKey(frame, VK_ESCAPE);
        VlPumpPendingMessages();
        while (!VlShownMenus().empty() && VlSendKeyToMenu(VK_ESCAPE))
            VlPumpPendingMessages();
    }
}

// The switch "EnableDebugMenu" under the program's "Config" key, set (or removed) before a start.
void SetDebugMenuSwitch(bool on)
{
    CRegistryKey key;
    ASSERT_TRUE(
        key.Open("\\Config", FALSE, KEY_READ | KEY_SET_VALUE, 0, "Software\\Quenmar\\Vellory", HKEY_CURRENT_USER));
    if (on)
        ASSERT_TRUE(key.SetDword("EnableDebugMenu", 1));
    else
        key.DeleteValue("EnableDebugMenu");
}

TEST_F(MainMenus, WithTheDebugSwitchTheFileMenuEndsInTheDebugMenu)
{
    SetDebugMenuSwitch(true);
    const BOOL started = Start();
    SetDebugMenuSwitch(false);
    ASSERT_TRUE(started);
    CMainFrame* frame = Frame();
    CMenuEx* file = frame->m_menuMain.GetSubMenu(TitleIndex("&File"));
    ASSERT_NE(file, nullptr);
    const int last = int(file->m_items.size()) - 1;
    ASSERT_GE(last, 0);
    EXPECT_EQ(file->m_items[size_t(last)]->m_strText, "&Debug");
    CMenuEx* debug = file->GetSubMenu(last);
    ASSERT_NE(debug, nullptr);
    ASSERT_EQ(debug->GetMenuItemCount(), 2);
    EXPECT_EQ(debug->GetMenuItemID(0), 33276u);
    EXPECT_EQ(debug->GetMenuItemID(1), 33110u);

    // Alt+F opens File, and D the Debug submenu beside it.
    VlSendSystemKey(frame, 'F', "f", false, false, true);
    ASSERT_EQ(VlShownMenus().size(), 1u);
    VlSendKeyToMenu('D', "d");
    VlPumpPendingMessages();
    const std::vector<VlShownMenu> shown = VlShownMenus();
    ASSERT_EQ(shown.size(), 2u) << "D must open the Debug menu";
    EXPECT_EQ(shown[1].menu, debug->GetSafeHmenu());
}

TEST_F(MainMenus, WithoutTheDebugSwitchThereIsNoDebugMenu)
{
    SetDebugMenuSwitch(false);
    ASSERT_TRUE(Start());
    for (const auto& title : Frame()->m_menuMain.m_items)
        EXPECT_NE(title->m_strText, "&Debug");
    CMenuEx* file = Frame()->m_menuMain.GetSubMenu(TitleIndex("&File"));
    ASSERT_NE(file, nullptr);
    for (const auto& item : file->m_items)
        EXPECT_NE(item->m_strText, "&Debug");
}

// With no database remembered, the recent part of the File menu is one greyed placeholder
// in the menu's own words; once databases are remembered they take its place.
TEST_F(MainMenus, TheRecentDatabasesStandInTheFileMenu)
{
    ASSERT_TRUE(Start());
    CMenuEx* file = Frame()->m_menuMain.GetSubMenu(TitleIndex("&File"));
    ASSERT_NE(file, nullptr);
    // The items the recent list puts in stand in the menu beside the menu's own.
    auto shownRecent = [&] {
        CString text;
        file->CMenu::GetMenuString(57616, text, MF_BYCOMMAND);
        return text;
    };
    ClickTitle("&File");
    ASSERT_EQ(VlShownMenus().size(), 1u);
    EXPECT_STREQ(shownRecent(), "Recent Database");
    EXPECT_TRUE(file->CMenu::GetMenuState(57616, MF_BYCOMMAND) & MF_GRAYED);
    VlSendSystemKey(Frame(), VK_ESCAPE);
    VlPumpPendingMessages();

    app->m_pRecentFileList->Add(Path("Kennel.hdf").c_str());
    ClickTitle("&File");
    ASSERT_EQ(VlShownMenus().size(), 1u);
    EXPECT_GE(shownRecent().Find("Kennel.hdf"), 0) << shownRecent().GetString();
    EXPECT_FALSE(file->CMenu::GetMenuState(57616, MF_BYCOMMAND) & MF_GRAYED);
    VlSendSystemKey(Frame(), VK_ESCAPE);
    VlPumpPendingMessages();
}

TEST_F(MainMenus, AltFThenXEndsTheProgramWithRecentDatabasesListed)
{
    ASSERT_TRUE(Start());
    app->m_pRecentFileList->Add(Path("Kennel.hdf").c_str());
    app->m_pRecentFileList->Add(Path("Show.hdf").c_str());
    const HWND frame = Frame()->GetSafeHwnd();
    VlSendSystemKey(Frame(), 'F', "f", false, false, true);
    ASSERT_EQ(VlShownMenus().size(), 1u) << "Alt+F must open the File menu";
    VlSendSystemKey(Frame(), 'X', "x");
    VlPumpMessagesUntil([&] { return !IsWindow(frame); });
    EXPECT_TRUE(VlShownMenus().empty());
    EXPECT_FALSE(IsWindow(frame)) << "Exit was not chosen";
}

} // namespace
