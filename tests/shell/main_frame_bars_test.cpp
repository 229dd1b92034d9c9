// The running program's frame beyond its start-up: the toolbars customised and kept for the
// next run, the drop-down arrows and their popups, the clock, the Work With bar, the help
// and tutorial entries, autosave in the idle step of the open database and the about window.
#include "app_fixture.h"

#include "core/files/resource_stream.h"
#include "platform/controls/toolbar.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/imagelist.h"
#include "platform/files/help_viewer.h"
#include "platform/resources/resources.h"
#include "platform/windows/command_ids.h"
#include "platform/windows/key_locks.h"
#include "platform/windows/sysmetrics.h"
#include "shell/app_commands.h"
#include "shell/fatal_error.h"
#include "shell/frame_bars.h"
#include "shell/help.h"
#include "shell/idle_processing.h"
#include "shell/main_doc_settings.h"
#include "shell/work_with_bar.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/progress_wnd.h"
#include "ui/preferences/preferences.h"

#include <fstream>
#include <regex>
#include <set>

namespace {

using apptest::StartedApp;

class FrameBars : public StartedApp {
protected:
    void TearDown() override
    {
        VlSetToolbarCustomizeHook(nullptr);
        StartedApp::TearDown();
    }
    void Grab(const char* name)
    {
        if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
            VlGrabWindowToPng(Frame(), (std::string(out) + "/" + name).c_str());
    }
};

std::vector<UINT> Buttons(CToolBar& bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetButtonCount(); ++i)
        ids.push_back(bar.GetItemID(i));
    return ids;
}

bool Has(const std::vector<UINT>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

TEST_F(FrameBars, ACustomisedToolbarComesBackAsTheUserLeftIt)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    // First run: the save button is left off until the user adds it.
    EXPECT_FALSE(Has(Buttons(frame->m_wndToolBar), 57603));
    EXPECT_TRUE(Has(Buttons(frame->m_wndToolBar), 33211));
    VlSetToolbarCustomizeHook([](VlToolbarCustomizer& c) {
        for (int i = 0; i < static_cast<int>(c.Available().size()); ++i)
            if (c.Available()[static_cast<size_t>(i)].button.idCommand == 57603) {
                c.Add(i, 0);
                break;
            }
        const std::vector<VlToolbarCustomizer::Entry> now = c.Current();
        for (int i = 0; i < static_cast<int>(now.size()); ++i)
            if (now[static_cast<size_t>(i)].button.idCommand == 33211) {
                c.Remove(i);
                break;
            }
    });
    frame->SendMessage(WM_COMMAND, ID_CUSTOMISE_LARGE_TOOLBAR, 0);
    const std::vector<UINT> customised = Buttons(frame->m_wndToolBar);
    EXPECT_EQ(customised.front(), 57603u);
    EXPECT_FALSE(Has(customised, 33211));
    // Closing keeps the buttons; the next run shows them as they were left.
    frame->SendMessage(WM_CLOSE);
    TearDown();
    SetUp();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Buttons(Frame()->m_wndToolBar), customised);
}

TEST_F(FrameBars, CustomisingNeedsAShownDockedToolbar)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    CCustomiseToolbarCommand large(frame, ID_CUSTOMISE_LARGE_TOOLBAR, &frame->m_wndToolBar);
    CCustomiseToolbarCommand small(frame, ID_CUSTOMISE_SMALL_TOOLBAR, &frame->m_wndToolBar2);
    EXPECT_TRUE(large.IsEnabled());
    EXPECT_FALSE(small.IsEnabled()); // hidden at first
    frame->SendMessage(WM_COMMAND, ID_SMALL_TOOLBAR_BAR, 0);
    EXPECT_TRUE(small.IsEnabled());
    frame->m_wndToolBar.SetFloating(TRUE);
    EXPECT_FALSE(large.IsEnabled());
    frame->m_wndToolBar.SetFloating(FALSE);
    Grab("main_frame_both_toolbars.png");
}

TEST_F(FrameBars, ADropDownArrowOpensItsPopupBelowTheButton)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(40, 30, 900, 600);
    VlPumpPendingMessages();
    // The go-back arrow's command shows a popup of its own in this test, in place of the
    // database's list of places visited; the history has a place to go back to, so the
    // button is enabled.
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    doc->UnmapCommand(33213);
    doc->m_navigation.PushPoint(CRecordHistoryElement(1, "", 0));
    int chosen = -2;
    int popupX = 0, popupY = 0;
    frame->MapCommand(33213, [&] {
        CPopupMenuEx menu;
        menu.AppendItem(MF_STRING, 39600, "Earlier record");
        menu.AppendItem(MF_STRING, 39601, "Older record");
        frame->ShowPopupMenu(menu);
        popupX = menu.m_x;
        popupY = menu.m_y;
        frame->SetTimer(77, 20, [](HWND, UINT, UINT_PTR, DWORD) {
            VlSendKeyToMenu(VK_DOWN);
            VlSendKeyToMenu(VK_RETURN);
        });
        chosen = frame->ChooseFromPopupMenu(menu);
        frame->KillTimer(77);
    });
    CToolBar& bar = frame->m_wndToolBar;
    const int index = bar.CommandToIndex(33212);
    ASSERT_GE(index, 0);
    CRect button;
    bar.GetItemRect(index, &button);
    VlSendMouseClick(&bar, CPoint(button.right - 3, button.top + button.Height() / 2));
    CRect screen = button;
    bar.ClientToScreen(&screen);
    EXPECT_EQ(frame->m_rectDropDown, screen);
    EXPECT_EQ(popupX, screen.left);
    EXPECT_EQ(popupY, screen.bottom);
    EXPECT_EQ(chosen, 0);
    EXPECT_GT(frame->m_nPopupFirst, frame->m_nPopupLast); // the range is empty again
}

// The database's own commands say what they do: the tip of a toolbar button and the status
// bar line while the menu item is highlighted.
TEST_F(FrameBars, TheDatabaseCommandsTellWhatTheyDo)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(40, 30, 1200, 600);
    VlPumpPendingMessages();
    const struct {
        UINT id;
        const char* tip;
    } buttons[] = {{33212, "Go Back"}, {33218, "Go Forward"}};
    for (const auto& b : buttons) {
        CToolBar& bar = frame->m_wndToolBar;
        const int index = bar.CommandToIndex(b.id);
        ASSERT_GE(index, 0) << b.id;
        CRect button;
        bar.GetItemRect(index, &button);
        VlSendMouseMove(&bar, button.CenterPoint());
        CToolTipCtrl* tips = bar.GetToolTips();
        ASSERT_NE(tips, nullptr);
        CString text;
        tips->GetText(text, &bar);
        EXPECT_STREQ(text, b.tip) << b.id;
    }
    const struct {
        UINT id;
        const char* status;
    } items[] = {
        {57603, "Save the currently open Vellory database"},
        {57604, "Save the currently open Vellory database with a new name"},
        {33212, "Go back to the previous record"},
        {33218, "Go forward to the next record"},
    };
    for (const auto& item : items) {
        frame->SendMessage(WM_ENTERMENULOOP, 0, 0);
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(item.id, MF_STRING), 0);
        const CString shown = frame->m_wndStatusBar.GetText(SB_SIMPLEID);
        frame->SendMessage(WM_EXITMENULOOP, 0, 0);
        EXPECT_STREQ(shown, item.status) << item.id;
    }
    // The highlight styles' line names the species' words.
    CString highlight;
    frame->GetMessageString(35200, highlight);
    EXPECT_EQ(highlight.Find("Configure the different styles with which "), 0) << highlight.GetString();
    EXPECT_GT(highlight.Find(" may be highlighted"), 0) << highlight.GetString();
}

TEST_F(FrameBars, TheApplicationsCommandsTellWhatTheyDo)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(40, 30, 1200, 600);
    frame->ShowControlBar(&frame->m_wndToolBar2, TRUE); // it holds New, Open, Exit and About
    VlPumpPendingMessages();
    const struct {
        UINT id;
        const char* status;
    } items[] = {
        {57600, "Create a new Vellory database"},
        {57601, "Open an existing Vellory database"},
        {57616, "Open this Vellory database"},
        {57625, "Open this Vellory database"},
        {57665,
         "Quit Vellory for Vivezuds; prompts to save the currently open Vellory database if changes have "
         "been made"},
    };
    for (const auto& item : items) {
        frame->SendMessage(WM_ENTERMENULOOP, 0, 0);
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(item.id, MF_STRING), 0);
        const CString shown = frame->m_wndStatusBar.GetText(SB_SIMPLEID);
        frame->SendMessage(WM_EXITMENULOOP, 0, 0);
        EXPECT_STREQ(shown, item.status) << item.id;
    }
    const struct {
        UINT id;
        const char* tip;
    } buttons[] = {{57600, "New Database"}, {57601, "Open Database..."}, {57664, "About Vellory for Vivezuds..."}};
    CToolBar& bar = frame->m_wndToolBar2;
    for (const auto& b : buttons) {
        const int index = bar.CommandToIndex(b.id);
        ASSERT_GE(index, 0) << b.id;
        CRect button;
        bar.GetItemRect(index, &button);
        VlSendMouseMove(&bar, button.CenterPoint());
        CToolTipCtrl* tips = bar.GetToolTips();
        ASSERT_NE(tips, nullptr);
        CString text;
        tips->GetText(text, &bar);
        EXPECT_STREQ(text, b.tip) << b.id;
    }
    // With no database remembered the Database menu's recent part is one greyed placeholder.
    CMenuEx* file = nullptr;
    for (size_t i = 0; i < frame->m_menuMain.m_items.size() && !file; ++i)
        if (frame->m_menuMain.m_items[i]->m_strText == "&File")
            file = frame->m_menuMain.GetSubMenu(int(i));
    ASSERT_NE(file, nullptr);
    const int recent = file->FindItem(57616);
    ASSERT_GE(recent, 0);
    EXPECT_STREQ(file->m_items[size_t(recent)]->m_strText, "Recent Database");
}

TEST_F(FrameBars, TheDatabasesOwnCommandsTellWhatTheyDo)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(40, 30, 1200, 600);
    frame->ShowControlBar(&frame->m_wndToolBar2, TRUE);
    VlPumpPendingMessages();
    const struct {
        UINT id;
        const char* status;
    } items[] = {
        {33136, "Backup the database"},
        {33140, "Restore a database backup"},
        {33141, "Test a previously backed up database"},
        {33182, "Switch to contacts"},
        {35229, "Switch to vet records"},
        {35190, "Configure the expense types"},
        {35199, "Configure text pedigree decoding formats"},
        {33124, "Configure phone field input formats"},
        {33122, "Configure the language terminology"},
        {35299, "Import vet records from a text file"},
        {35331, "Import records from GEDCOM..."},
        {33205, "Send mail to recently used email addresses"},
        {35302, "Opens the Show Records Wizard, for adding multiple records for the same show+class"},
    };
    for (const auto& item : items) {
        frame->SendMessage(WM_ENTERMENULOOP, 0, 0);
        frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(item.id, MF_STRING), 0);
        const CString shown = frame->m_wndStatusBar.GetText(SB_SIMPLEID);
        frame->SendMessage(WM_EXITMENULOOP, 0, 0);
        EXPECT_STREQ(shown, item.status) << item.id;
    }
    const struct {
        UINT id;
        const char* tip;
    } buttons[] = {
        {33182, "Go To Contacts"},
        {35226, "Go To Matings"},
        {35225, "Go To Vaccination Records"},
        {33207, "Recently Visited Web Sites..."},
    };
    CToolBar& bar = frame->m_wndToolBar2;
    for (const auto& b : buttons) {
        const int index = bar.CommandToIndex(b.id);
        ASSERT_GE(index, 0) << b.id;
        CRect button;
        bar.GetItemRect(index, &button);
        VlSendMouseMove(&bar, button.CenterPoint());
        CToolTipCtrl* tips = bar.GetToolTips();
        ASSERT_NE(tips, nullptr);
        CString text;
        tips->GetText(text, &bar);
        EXPECT_STREQ(text, b.tip) << b.id;
    }
}

TEST_F(FrameBars, TheStatusBarShowsTheClock)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    app->OnIdle(0);
    const int pane = frame->m_wndStatusBar.CommandToIndex(kClockPaneId);
    ASSERT_GE(pane, 0);
    CString text;
    frame->m_wndStatusBar.GetPaneText(pane, text);
    EXPECT_EQ(text, CurrentClockText());
    EXPECT_TRUE(std::regex_match(std::string(text), std::regex("[0-9]{1,2}:[0-9]{2}(am|pm)?")));
    Grab("main_frame_started.png");
}

// The key indicators show "CAP" and "NUM" only while the lock is on: nothing at start,
// before the desktop has said how the locks stand, and nothing for a lock that is off.
TEST_F(FrameBars, TheKeyIndicatorsShowOnlyTheLocksThatAreOn)
{
    ASSERT_TRUE(Start());
    CStatusBar& bar = Frame()->m_wndStatusBar;
    const int caps = bar.CommandToIndex(ID_INDICATOR_CAPS);
    const int num = bar.CommandToIndex(ID_INDICATOR_NUM);
    ASSERT_GE(caps, 0);
    ASSERT_GE(num, 0);
    auto text = [&](int pane) { return std::string(bar.CStatusBarCtrl::GetText(pane).GetString()); };
    auto shown = [&](int pane) {
        app->OnIdle(0);
        return text(pane);
    };
    // Before the first idle moment (the start-up's questions are up then) and after it.
    EXPECT_EQ(text(caps), "");
    EXPECT_EQ(text(num), "");
    if (!VlAreKeyLocksKnown()) {
        EXPECT_EQ(shown(caps), "");
        EXPECT_EQ(shown(num), "");
    }
    const struct {
        bool caps, num;
        const char* capsText;
        const char* numText;
    } cases[] = {
        {true, false, "CAP", ""}, {false, true, "", "NUM"}, {true, true, "CAP", "NUM"}, {false, false, "", ""}};
    for (const auto& c : cases) {
        VlNoteKeyLocks(c.caps, c.num);
        EXPECT_EQ(shown(caps), c.capsText) << c.caps << c.num;
        EXPECT_EQ(shown(num), c.numText) << c.caps << c.num;
    }
}

TEST_F(FrameBars, TheClockShowsTheTimeBeforeTheFirstIdleMoment)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    const int pane = frame->m_wndStatusBar.CommandToIndex(kClockPaneId);
    ASSERT_GE(pane, 0);
    CString text;
    frame->m_wndStatusBar.GetPaneText(pane, text);
    EXPECT_NE(std::string(text), "00:00pm"); // the pane's sizing text
    EXPECT_TRUE(std::regex_match(std::string(text), std::regex("[0-9]{1,2}:[0-9]{2}(am|pm)?")));
}

TEST_F(FrameBars, TheWorkWithBarSwitchesRecordTypesAndEachKeepsItsWidth)
{
    ASSERT_TRUE(Start());
    const std::string path = Path("Kennel.hdf");
    fileAnswers.push_back(path);
    GetMainDatabaseDoc()->OnFileSaveAs();
    CMainFrame* frame = Frame();
    auto* bar = dynamic_cast<CWorkWithBar*>(frame->GetLeftPane());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_pDocument, GetMainDatabaseDoc()); // from the frame's creation, as the program makes it
    EXPECT_EQ(bar->GetPageCount(), 9);
    EXPECT_EQ(bar->m_combo.GetCount(), 9);
    EXPECT_GT(WorkWithComboLeft, 0);
    CMainDocSettings* settings = GetMainDatabaseDoc()->GetMainSettings();

    // The user picks contacts in the list.
    bar->m_combo.SetCurSel(0);
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_COMBO, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(bar->m_combo.GetSafeHwnd()));
    EXPECT_EQ(bar->GetCurrentPage(), 0);
    EXPECT_EQ(settings->m_nLastRecordTypePage, 0);
    int width = 0, minimum = 0;
    frame->m_wndSplitter.SetColumnInfo(0, 333, 20);
    frame->m_wndSplitter.RecalcLayout();
    // To the animals and back: contacts get their width again.
    EXPECT_TRUE(bar->SelectPage(1));
    EXPECT_EQ(settings->m_nLastRecordTypePage, 1);
    EXPECT_EQ(bar->m_combo.GetCurSel(), 1);
    EXPECT_TRUE(bar->SelectPage(0));
    frame->m_wndSplitter.GetColumnInfo(0, width, minimum);
    EXPECT_EQ(width, 333);
    Grab("work_with_contacts.png");
}

// The record type chosen in the Work With box is kept with the database: leaving it for
// another database and opening it again shows the same record type.
TEST_F(FrameBars, TheWorkWithChoiceComesBackWithItsDatabase)
{
    ASSERT_TRUE(Start());
    const std::string kennel = Path("Kennel.hdf");
    fileAnswers.push_back(kennel);
    GetMainDatabaseDoc()->OnFileSaveAs();
    CMainFrame* frame = Frame();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(40, 30, 900, 600);
    VlPumpPendingMessages();
    auto* bar = dynamic_cast<CWorkWithBar*>(frame->GetLeftPane());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetCurrentPage(), 1); // a database shows the animals first

    // The user opens the list and clicks the first entry.
    CRect field;
    bar->m_combo.GetClientRect(&field);
    VlSendMouseClick(&bar->m_combo, CPoint(field.Width() / 2, field.Height() / 2));
    ASSERT_TRUE(bar->m_combo.GetDroppedState());
    CRect box;
    bar->m_combo.GetWindowRect(&box);
    CWnd* list = CWnd::WindowFromPoint(CPoint(box.left + 5, box.bottom + 5));
    ASSERT_NE(list, nullptr);
    const int itemHeight = static_cast<int>(list->SendMessage(LB_GETITEMHEIGHT, 0));
    VlSendMouseClick(list, CPoint(5, itemHeight / 2));
    EXPECT_EQ(bar->GetCurrentPage(), 0);

    // Another database, then this one again.
    app->OnFileNew();
    VlPumpPendingMessages();
    EXPECT_EQ(bar->GetCurrentPage(), 1); // the new database's own choice
    ASSERT_NE(app->OpenDocumentFile(kennel.c_str()), nullptr);
    VlPumpPendingMessages();
    EXPECT_EQ(bar->GetCurrentPage(), 0);
    EXPECT_EQ(bar->m_combo.GetCurSel(), 0);
    EXPECT_EQ(GetMainDatabaseDoc()->GetMainSettings()->m_nLastRecordTypePage, 0);
}

namespace {

// What one toolbar picture shows on a button: its pixels over the button face.
std::vector<COLORREF> ToolbarPicture(CImageList& images, int index, CSize size, COLORREF face)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, face);
    images.Draw(&dc, index, CPoint(0, 0), ILD_TRANSPARENT);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(old);
    return pixels;
}

} // namespace

// Every button of both toolbars shows a picture of its own: something is drawn, it is a
// picture rather than a square of one colour, and no two buttons look the same.
TEST_F(FrameBars, EveryToolbarButtonShowsAPictureOfItsOwn)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Bar {
        CToolBar* bar;
        UINT resource;
        CSize size;
    };
    for (const Bar& b : {Bar{&frame->m_wndToolBar, IDR_LARGE_TOOLBAR, CSize(48, 51)},
                         Bar{&frame->m_wndToolBar2, IDR_SMALL_TOOLBAR, CSize(16, 15)}}) {
        SCOPED_TRACE(b.resource);
        CPtrArray ids;
        ASSERT_TRUE(LoadCustomResource(ids, MAKEINTRESOURCE(b.resource), TRUE));
        CImageList* images = b.bar->GetToolBarCtrl().GetImageList();
        ASSERT_NE(images, nullptr);
        // One picture for each button the toolbar can show, in the order of its buttons.
        ASSERT_EQ(images->GetImageCount(), static_cast<int>(ids.GetSize()));
        std::vector<std::vector<COLORREF>> pictures;
        for (int i = 0; i < static_cast<int>(ids.GetSize()); ++i) {
            const UINT command = static_cast<UINT>(reinterpret_cast<UINT_PTR>(ids[i]));
            std::vector<COLORREF> picture = ToolbarPicture(*images, i, b.size, face);
            std::set<COLORREF> colours;
            int ink = 0;
            for (COLORREF c : picture)
                if (c != face) {
                    ++ink;
                    colours.insert(c);
                }
            // Some of the button at least (the thinnest picture, a minus sign, covers a twentieth
            // of it), in many shades: a picture, not a flat square of one or two colours.
            EXPECT_GE(ink, b.size.cx * b.size.cy / 25) << "button " << command << " shows little or nothing";
            EXPECT_GE(colours.size(), 12u) << "button " << command << " shows a flat square";
            for (size_t j = 0; j < pictures.size(); ++j)
                EXPECT_NE(picture, pictures[j]) << "button " << command << " looks like button "
                                                << reinterpret_cast<UINT_PTR>(ids[static_cast<INT_PTR>(j)]);
            pictures.push_back(std::move(picture));
        }
    }
}

TEST_F(FrameBars, TheHelpMenuListsTheTutorialsAndHelpOpensTheProgramsHelp)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    TutorialFiles.RemoveAll();
    TutorialFiles.Add("/p/Tutorial/BritishEnglish/1-Getting-Started.html");
    TutorialFiles.Add("/p/Tutorial/BritishEnglish/2-Toolbars-And-Menus.html");
    frame->BuildHelpMenu();
    CMenuEx* help = nullptr;
    std::string texts;
    for (int i = 0; i < static_cast<int>(frame->m_menuMain.m_items.size()); ++i) {
        texts += std::string(frame->m_menuMain.m_items[static_cast<size_t>(i)]->m_strText) + "|";
        if (frame->m_menuMain.m_items[static_cast<size_t>(i)]->m_strText == "&Help")
            help = frame->m_menuMain.GetSubMenu(i);
    }
    ASSERT_NE(help, nullptr) << texts;
    const int tutorial = help->FindItem(ID_APP_FAQ) - 1;
    ASSERT_GE(tutorial, 0);
    EXPECT_EQ(help->m_items[static_cast<size_t>(tutorial)]->m_strText, "Tutorial");
    CMenuEx* sub = help->GetSubMenu(tutorial);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->m_items.size(), 2u);
    EXPECT_EQ(sub->m_items[1]->m_strText, "Toolbars And Menus");
    TutorialFiles.RemoveAll();

    // F1 with no dialog open: the help's contents, from the program's own help file.
    const std::string helpFile = Path("vellory-Help-BritishEnglish.html");
    std::ofstream(helpFile) << "<html><head><title>Vellory Help</title></head><body>Contents</body></html>";
    HelpFilePath = helpFile.c_str();
    static std::vector<std::string> shown;
    shown.clear();
    VlHelpViewerProc old = VlSetHelpViewerProc([](const char* path, const char* anchor) {
        shown.push_back(std::string(path) + "#" + anchor);
        return true;
    });
    frame->SendMessage(WM_COMMAND, ID_HELP, 0);
    frame->SendMessage(WM_COMMAND, ID_APP_FAQ, 0);
    VlSetHelpViewerProc(old);
    EXPECT_EQ(shown, (std::vector<std::string>{helpFile + "#", helpFile + "#h2AFC9"}));
}

TEST_F(FrameBars, AutosaveFiresAfterItsDelayOnAChangedDatabase)
{
    ASSERT_TRUE(Start());
    const std::string path = Path("Auto.hdf");
    fileAnswers.push_back(path);
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    doc->OnFileSaveAs();
    const auto firstWrite = std::filesystem::last_write_time(path);
    std::time_t now = 1700000000;
    doc->m_clock = [&now] { return now; };
    AutoSaveMinutes = 1;
    doc->SetModifiedFlag(TRUE);
    app->OnIdle(0); // arms: due a minute on
    now += 60;
    app->OnIdle(0);
    EXPECT_EQ(std::filesystem::last_write_time(path), firstWrite);
    now += 1;
    std::filesystem::last_write_time(path, firstWrite - std::chrono::hours(1));
    app->OnIdle(0);
    EXPECT_NE(std::filesystem::last_write_time(path), firstWrite - std::chrono::hours(1)); // saved
    EXPECT_TRUE(doc->IsModified());                                                        // and still marked
    AutoSaveMinutes = 0;
    doc->SetModifiedFlag(FALSE);
}

TEST_F(FrameBars, AnAutosaveOfANewDatabaseAsksUnderItsOwnTitle)
{
    ASSERT_TRUE(Start());
    std::vector<std::string> titles;
    VlFileNamePromptHook old = VlSetFileNamePromptHook([&titles](CString&, BOOL, LPCSTR title) {
        titles.emplace_back(title ? title : "");
        return FALSE;
    });
    Frame()->SendMessage(WM_COMMAND, ID_AUTOSAVE_DATABASE, 0);
    GetMainDatabaseDoc()->OnFileSaveAs();
    VlSetFileNamePromptHook(old);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Autosave Vellory Database As");
    EXPECT_EQ(titles[1], "Save As");
    EXPECT_FALSE(AutosaveTitleFlag);
}

namespace {
std::string g_aboutText;
void CloseTheAboutWindow(HWND, UINT, UINT_PTR id, DWORD)
{
    CWnd* about = CWnd::GetFocus();
    if (!about)
        return;
    if (auto* window = dynamic_cast<CProgressWnd*>(about))
        g_aboutText = std::string(window->m_strText);
    if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
        VlGrabWindowToPng(about, (std::string(out) + "/about.png").c_str());
    if (CWnd* main = AfxGetMainWnd())
        main->KillTimer(id);
    about->PostMessage(WM_CHAR, 27, 0);
}
} // namespace

TEST_F(FrameBars, AboutShowsTitleVersionAndBuildUntilTheUserClosesIt)
{
    ASSERT_TRUE(Start());
    g_aboutText.clear();
    Frame()->SetTimer(78, 100, CloseTheAboutWindow);
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT_PROGRAM, 0);
    EXPECT_NE(g_aboutText.find("v4.65a"), std::string::npos) << g_aboutText;
    EXPECT_NE(g_aboutText.find(std::string("Built On: ") + GetProgramBuildDateText()), std::string::npos)
        << g_aboutText;
}

namespace {
struct QueuedBox {
    std::string text, caption, key;
};
std::vector<QueuedBox> g_queuedBoxes;
int CaptureQueuedBox(const char* text, const char* caption, UINT, UINT, UINT, UINT, const char* key)
{
    g_queuedBoxes.push_back({text ? text : "", caption ? caption : "", key ? key : ""});
    return IDOK;
}
} // namespace

// A form's notice (labels, envelopes, a sample's note) is queued under its prompt key: the box
// shows the notice under the program's caption, keyed so the user can switch it off, and
// queued notices come one at a time.
TEST_F(FrameBars, AQueuedNoticeIsShownUnderItsPromptKeyNotAsItsCaption)
{
    ASSERT_TRUE(Start());
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    g_queuedBoxes.clear();
    PromptMessageBoxProc previous = SetPromptMessageBoxProc(CaptureQueuedBox);
    frame->QueueMessage("DisplayFormDesignedForLabels", "This form is designed for printing onto labels.");
    frame->QueueMessage("", "A note without a key.");
    frame->SendMessage(WM_COMMAND, kShowQueuedMessageCommand, 0);
    ASSERT_EQ(g_queuedBoxes.size(), 1u);
    EXPECT_EQ(g_queuedBoxes[0].key, "DisplayFormDesignedForLabels");
    EXPECT_EQ(g_queuedBoxes[0].caption.find("DisplayFormDesigned"), std::string::npos);
    EXPECT_EQ(g_queuedBoxes[0].text, "This form is designed for printing onto labels.");
    frame->SendMessage(WM_COMMAND, kShowQueuedMessageCommand, 0);
    ASSERT_EQ(g_queuedBoxes.size(), 2u);
    EXPECT_EQ(g_queuedBoxes[1].key, "");
    EXPECT_EQ(g_queuedBoxes[1].text, "A note without a key.");
    SetPromptMessageBoxProc(previous);
}

namespace {
// Every source of menu pictures the frame registers is a toolbar the program holds, with its
// picture strip: a missing one would be looked for again for every menu item without a picture.
TEST_F(FrameBars, EveryMenuPictureSourceTheFrameRegistersExists)
{
    ASSERT_TRUE(Start());
    const std::vector<UINT>& sources = GetRegisteredMenuIconBitmaps();
    EXPECT_NE(std::find(sources.begin(), sources.end(), 104u), sources.end()) << "the small toolbar";
    EXPECT_NE(std::find(sources.begin(), sources.end(), 105u), sources.end()) << "the menus' own pictures";
    for (UINT id : sources) {
        EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR), nullptr) << "toolbar " << id;
        EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(id), RT_BITMAP), nullptr) << "bitmap " << id;
    }
}
} // namespace
