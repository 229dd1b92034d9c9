#include "shell/main_frame.h"

#include "core/desktop/shared_drawing.h"
#include "core/storage/registry_key.h"
#include "platform/drawing/dc.h"
#include "platform/files/registry.h"
#include "platform/transfer/dragdrop.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "shell/frame_bars.h"
#include "shell/help.h"
#include "shell/main_app.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "shell/work_with_bar.h"
#include "ui/commands/command_object.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/settings_dialogs.h"
#include "ui/windows/record_pages_wnd.h"

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CMainSplitterWnd, CSplitterWnd)
IMPLEMENT_DYNCREATE(CMainRightPane, CTabContainerWnd)
IMPLEMENT_DYNCREATE(CBlankView, CWnd)
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

// The saved placement applies to the first activation of a run only.
int g_firstActivation = 1;

constexpr int kLeftPaneMinimum = 20;
constexpr UINT kTimerId = 1;

const int kDefaultLeftPanePercent[9] = {60, 35, 50, 65, 40, 65, 65, 65, 65};

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, kClockPaneId};

CString SplitterEntry(int nRegister)
{
    return CString(kSplitterPositionName) + CString(std::to_string(nRegister).c_str());
}

// The bars' visibility, as the frame's profile keeps it: "<name>-Summary" with the number
// of bars, and "<name>-Bar<n>" with each bar's id and whether it shows.
CString BarSection(int n)
{
    return CString(kFrameStateName) + "-Bar" + CString(std::to_string(n).c_str());
}
CString SummarySection()
{
    return CString(kFrameStateName) + "-Summary";
}

SystemSettingsChangedHandler g_settingsChanged = nullptr;

} // namespace

SystemSettingsChangedHandler SetSystemSettingsChangedHandler(SystemSettingsChangedHandler handler)
{
    const SystemSettingsChangedHandler previous = g_settingsChanged;
    g_settingsChanged = handler;
    return previous;
}

void OnSystemSettingsChanged(const char* section)
{
    if (g_settingsChanged)
        g_settingsChanged(section);
}

int DefaultLeftPanePercent(int nRegister)
{
    return nRegister >= 0 && nRegister < 9 ? kDefaultLeftPanePercent[nRegister] : kDefaultLeftPanePercent[1];
}

int LeftPaneWidth(int nStored, int nRegister, int nClientWidth)
{
    if (nStored > 0)
        return nStored;
    const int width = nClientWidth * DefaultLeftPanePercent(nRegister) / 100;
    if (width < 1 || width > nClientWidth - 1)
        return nClientWidth / 2;
    return width;
}

BOOL HasSavedFrameState()
{
    CWinApp* app = AfxGetApp();
    return app && static_cast<int>(app->GetProfileInt(SummarySection(), "Bars", 0)) > 0;
}

// ---------------------------------------------------------------- splitter

BOOL CMainSplitterWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}

LRESULT CMainSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEWHEEL)
        return 0;
    return CSplitterWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- frame

CMainFrame::CMainFrame()
{
    MapCommand(kShowQueuedMessageCommand, [this] { ShowNextQueuedMessage(); });
    // Customising the toolbars.
    for (UINT id : {ID_CUSTOMISE_LARGE_TOOLBAR, ID_CUSTOMISE_SMALL_TOOLBAR}) {
        CToolBar* bar = id == ID_CUSTOMISE_LARGE_TOOLBAR ? static_cast<CToolBar*>(&m_wndToolBar) : &m_wndToolBar2;
        MapCommand(id, [this, id, bar] {
            CCustomiseToolbarCommand command(this, id, bar);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id, bar](CCmdUI* ui) {
            CCustomiseToolbarCommand command(this, id, bar);
            UpdateCommandUI(command, ui);
        });
    }
    // The clock: each update of the status bar, about once a second.
    MapUpdateCommandUI(kClockPaneId, [](CCmdUI* ui) {
        ui->SetText(CurrentClockText());
        ui->Enable(TRUE);
    });
    // The class library's help commands reach the application's help: the contents, or the
    // help context of the moment.
    MapCommand(ID_HELP_FINDER, [] {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(0, HELP_FINDER);
    });
    MapCommand(ID_DEFAULT_HELP, [] {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(0, HELP_FINDER);
    });
    MapCommand(ID_HELP, [] {
        if (CWinApp* app = AfxGetApp()) {
            if (app->m_dwPromptContext)
                app->WinHelp(app->m_dwPromptContext, HELP_CONTEXT);
            else
                app->WinHelp(0, HELP_FINDER);
        }
    });
    MapCommand(kTestCommand, [] {});
    for (UINT id : {kLargeToolbarId, kSmallToolbarId, kStatusBarId}) {
        MapCommand(id, [this, id] {
            if (CWnd* bar = id == kStatusBarId ? static_cast<CWnd*>(&m_wndStatusBar) : BarOfId(id))
                ShowControlBar(bar, !(bar->GetStyle() & WS_VISIBLE));
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            CWnd* bar = id == kStatusBarId ? static_cast<CWnd*>(&m_wndStatusBar) : BarOfId(id);
            ui->Enable(bar && bar->GetSafeHwnd());
            ui->SetCheck(bar && bar->GetSafeHwnd() && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        });
    }
}

CMainFrame::~CMainFrame() = default;

CToolBar* CMainFrame::BarOfId(UINT nID)
{
    if (nID == kLargeToolbarId)
        return &m_wndToolBar;
    if (nID == kSmallToolbarId)
        return &m_wndToolBar2;
    return nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A later start finds the running program by this name; the caption reads the program's
    // title, " - ", the database's title.
    cs.lpszClass = kSingleInstanceName;
    cs.style &= ~static_cast<LONG>(FWS_PREFIXTITLE);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // 1. The sources of the owner-drawn menus' pictures and texts: the small toolbar, the
    // menus' own picture strip and the pictures of main menu commands without a button (the
    // record types add their own). No menu 106 exists: the texts of the commands of strip 106
    // come from the main menu.
    RegisterMenuIconBitmap(104);
    RegisterMenuItemTexts(103);
    RegisterMenuIconBitmap(105);
    RegisterMenuItemTexts(105);
    RegisterMenuIconBitmap(106);

    // 2. The frame itself.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;

    const CString stateKey = GetRegistryRootPath() + "\\" + kFrameStateName;
    int count = 0;

    // 3. The large toolbar.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_FLYBY | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), kLargeToolbarId))
        return -1;
    m_wndToolBar.SetExtendedStyle(m_wndToolBar.GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
    if (!m_wndToolBar.LoadToolBar(103))
        return -1;
    const TOOLBUTTONDEF* large = LargeToolbarButtons(&count);
    m_wndToolBar.SetButtonDefinitions(large, count);
    const UINT* largeHidden = LargeToolbarHiddenButtons(&count);
    m_wndToolBar.SetHiddenButtons(largeHidden, count);
    m_wndToolBar.SetStateKey(stateKey, "Toolbar", HKEY_CURRENT_USER);
    m_wndToolBar.RestoreState();

    // 4. The small toolbar, hidden at first.
    if (!m_wndToolBar2.CreateEx(this, TBSTYLE_FLAT,
                                WS_CHILD | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC,
                                CRect(0, 0, 0, 0), kSmallToolbarId))
        return -1;
    m_wndToolBar2.SetExtendedStyle(m_wndToolBar2.GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
    if (!m_wndToolBar2.LoadToolBar(104))
        return -1;
    const TOOLBUTTONDEF* small = SmallToolbarButtons(&count);
    m_wndToolBar2.SetButtonDefinitions(small, count);
    const UINT* smallHidden = SmallToolbarHiddenButtons(&count);
    m_wndToolBar2.SetHiddenButtons(smallHidden, count);
    m_wndToolBar2.SetStateKey(stateKey, "Toolbar2", HKEY_CURRENT_USER);
    m_wndToolBar2.RestoreState();

    // 5. The status bar: messages, Caps Lock, Num Lock and the clock.
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(sizeof(kIndicators) / sizeof(kIndicators[0]))))
        return -1;
    // The clock pane's resource text only sizes the pane: show the time from the start, not a second later.
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(kClockPaneId), CurrentClockText());

    // 6. Docking along the top, the large toolbar first.
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndToolBar2);

    // 7. The bars as they were left; a first run drops the buttons hidden by default.
    if (HasSavedFrameState()) {
        CWinApp* app = AfxGetApp();
        const int bars = static_cast<int>(app->GetProfileInt(SummarySection(), "Bars", 0));
        for (int n = 0; n < bars && n < 8; ++n) {
            const UINT id = app->GetProfileInt(BarSection(n), "BarID", 0);
            const BOOL visible = app->GetProfileInt(BarSection(n), "Visible", 1) != 0;
            CWnd* bar = id == kStatusBarId ? static_cast<CWnd*>(&m_wndStatusBar) : BarOfId(id);
            if (bar)
                ShowControlBar(bar, visible);
        }
    } else {
        m_wndToolBar.RemoveHiddenButtons();
        m_wndToolBar2.RemoveHiddenButtons();
        ShowControlBar(&m_wndToolBar2, FALSE); // the small toolbar waits until it is asked for
    }

    // 9. The timer that wakes idle processing once a second.
    m_nTimer = SetTimer(kTimerId, 1000, nullptr);
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) {
        TRACE("Failed to CreateStaticSplitter\n");
        return FALSE;
    }
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CWorkWithBar), CSize(20, 130), pContext)) {
        TRACE("Failed to create first pane\n");
        return FALSE;
    }
    CRect client;
    GetClientRect(&client);
    const int clientWidth = client.Width() > 0 ? client.Width() : (lpcs ? lpcs->cx : 0);
    m_wndSplitter.SetColumnInfo(
        0, LeftPaneWidth(AfxGetApp()->GetProfileInt(kFrameStateName, SplitterEntry(0), -1), 0, clientWidth),
        kLeftPaneMinimum);
    if (!m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CMainRightPane), CSize(0, 0), pContext)) {
        TRACE("Failed to create second pane\n");
        return FALSE;
    }
    if (auto* right = dynamic_cast<CMainRightPane*>(GetRightPane()))
        right->AttachPages(pContext);
    // The document's own view shows nothing; it ties the frame to the document so that
    // commands reach it.
    if (pContext && pContext->m_pNewViewClass) {
        CWnd* view = CreateView(pContext, AFX_IDW_PANE_FIRST + 0xFE);
        m_pDummyView = dynamic_cast<CView*>(view);
        if (view)
            view->ShowWindow(SW_HIDE);
        if (m_pDummyView)
            SetActiveView(m_pDummyView, FALSE);
    }
    return TRUE;
}

void CMainFrame::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    int showCmd = SW_SHOW;
    if (bMakeVisible && g_firstActivation) {
        g_firstActivation = 0;
        int restored = SW_SHOW;
        if (ExchangePlacement(FALSE, &restored))
            showCmd = restored;
    }
    // The record type the database was last worked with follows with the document's
    // command that applies its saved view choices.
    CFrameWnd::InitialUpdateFrame(pDoc, FALSE);
    if (bMakeVisible)
        ShowWindow(showCmd);
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CString text = m_strTitle;
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        text = m_strTitle.IsEmpty() ? doc->GetTitle() : m_strTitle + " - " + doc->GetTitle();
    SetWindowText(text);
}

int CMainFrame::ExchangePlacement(BOOL bSave, int* pShowCmd)
{
    CWindowPlacement placement;
    placement.m_rect = placement.m_rectDefault;
    placement.m_bIconized = FALSE;
    placement.m_bMaximized = TRUE;
    CRegistryKey key;
    if (!key.Open(CString("\\") + kFrameStateName, FALSE, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE))
        return 0;
    if (bSave) {
        if (!CaptureWindowPlacement(placement, this, 0))
            return 0;
        SerializeWindowPlacement(placement, TRUE, key, 0);
        return 1;
    }
    SerializeWindowPlacement(placement, FALSE, key, 0);
    const int show = ApplyWindowPlacement(placement, this, 0);
    if (pShowCmd)
        *pShowCmd = show;
    return 1;
}

void CMainFrame::OnDestroy()
{
    ExchangePlacement(TRUE, nullptr);
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    CFrameWnd::OnDestroy();
}

BOOL CMainFrame::CanCloseFrame()
{
    // A form being designed would go with the window: the designer is finished first.
    if (g_designMode) {
        ShowFinishDesignNotice();
        return FALSE;
    }
    return OfferSaveSettings(TRUE);
}

void CMainFrame::OnClose()
{
    if (!CanCloseFrame())
        return;
    // The bars' visibility, for the next run.
    CWinApp* app = AfxGetApp();
    CWnd* bars[] = {&m_wndToolBar, &m_wndToolBar2, &m_wndStatusBar};
    const UINT ids[] = {kLargeToolbarId, kSmallToolbarId, kStatusBarId};
    for (int n = 0; n < 3; ++n) {
        app->WriteProfileInt(BarSection(n), "BarID", static_cast<int>(ids[n]));
        app->WriteProfileInt(BarSection(n), "Visible", bars[n]->GetSafeHwnd() && (bars[n]->GetStyle() & WS_VISIBLE));
    }
    app->WriteProfileInt(SummarySection(), "Bars", 3);
    CFrameWnd::OnClose();
}

void CMainFrame::OnTimer(UINT_PTR)
{
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOLORCHANGE:
        OnWindowsLevelChanged();
        break;
    case WM_SETTINGCHANGE: {
        const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
        OnSystemSettingsChanged(reinterpret_cast<const char*>(lParam));
        return result;
    }
    case WM_QUERYENDSESSION: {
        if (!CanCloseFrame())
            return FALSE;
        CWinApp* app = AfxGetApp();
        return app ? app->SaveAllModified() : TRUE;
    }
    case WM_DROPFILES: {
        // Files dropped from the desktop are opened as databases, one after the other, as
        // File > Open would open them.
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        SetActiveWindow();
        std::vector<CString> files;
        const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = DragQueryFile(drop, i, nullptr, 0);
            std::string name(length, '\0');
            DragQueryFile(drop, i, name.data(), length + 1);
            files.emplace_back(name.c_str());
        }
        DragFinish(drop);
        if (CWinApp* app = AfxGetApp())
            for (const CString& file : files)
                app->OpenDocumentFile(file);
        return 0;
    }
    case WM_MENUCHAR:
        // The menus are owner-drawn and keep their texts themselves: their access keys are
        // matched there.
        if (CMenu* menu = reinterpret_cast<CMenu*>(lParam); IsMenuEx(menu))
            return HandleMenuChar(LOWORD(wParam), HIWORD(wParam), menu);
        break;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CCommandUpdatePass pass;
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // 1. Items of a popup menu being tracked are enabled.
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && nID >= m_nPopupFirst && nID <= m_nPopupLast) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    // 2, 3. The active pane, then the other panes that are page containers.
    if (m_wndSplitter.GetSafeHwnd()) {
        CWnd* active = m_wndSplitter.GetActivePane();
        if (auto* pane = dynamic_cast<CTabContainerWnd*>(active))
            if (pane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        for (int r = 0; r < m_wndSplitter.GetRowCount(); ++r)
            for (int c = 0; c < m_wndSplitter.GetColumnCount(); ++c) {
                CWnd* w = m_wndSplitter.GetPane(r, c);
                if (w == active)
                    continue;
                if (auto* pane = dynamic_cast<CTabContainerWnd*>(w))
                    if (pane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                        return TRUE;
            }
    }
    // 4. The usual route.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CMainFrame::LoadSplitterPosition(int nRegister)
{
    CRect client;
    GetClientRect(&client);
    const int stored = static_cast<int>(AfxGetApp()->GetProfileInt(kFrameStateName, SplitterEntry(nRegister), -1));
    return LeftPaneWidth(stored, nRegister, client.Width());
}

void CMainFrame::ApplySplitterPosition(int nRegister)
{
    m_wndSplitter.SetColumnInfo(0, LoadSplitterPosition(nRegister), kLeftPaneMinimum);
    m_wndSplitter.RecalcLayout();
}

void CMainFrame::SaveSplitterPosition(int nRegister)
{
    int cur = 0, min = 0;
    m_wndSplitter.GetColumnInfo(0, cur, min);
    AfxGetApp()->WriteProfileInt(kFrameStateName, SplitterEntry(nRegister), cur);
}

CWnd* CMainFrame::GetLeftPane() const
{
    return m_wndSplitter.GetSafeHwnd() ? m_wndSplitter.GetPane(0, 0) : nullptr;
}

CWnd* CMainFrame::GetRightPane() const
{
    return m_wndSplitter.GetSafeHwnd() ? m_wndSplitter.GetPane(0, 1) : nullptr;
}

void CMainFrame::QueueMessage(const char* caption, const char* text)
{
    m_saQueuedCaptions.Add(caption ? caption : "");
    m_saQueuedTexts.Add(text ? text : "");
    if (m_saQueuedTexts.GetSize() == 1)
        PostMessage(WM_COMMAND, kShowQueuedMessageCommand, 0);
}

void CMainFrame::ShowNextQueuedMessage()
{
    if (m_saQueuedTexts.GetSize() == 0)
        return;
    const CString caption = m_saQueuedCaptions[0];
    const CString text = m_saQueuedTexts[0];
    m_saQueuedCaptions.RemoveAt(0);
    m_saQueuedTexts.RemoveAt(0);
    // What is queued with a message is its prompt key: the box bears the program's own caption,
    // and the user may switch the message off under that key.
    if (!text.IsEmpty())
        InfoBoxPrintableCaption(caption.IsEmpty() ? nullptr : static_cast<const char*>(caption), nullptr, "%s",
                                static_cast<const char*>(text));
    if (m_saQueuedTexts.GetSize() > 0)
        PostMessage(WM_COMMAND, kShowQueuedMessageCommand, 0);
}

void CMainFrame::BuildHelpMenu()
{
    SetMenu(nullptr);
    m_menuMain.DestroyMenu();
    if (!m_menuMain.LoadMenu(103))
        return;
    if (IsDebugMenuEnabled())
        AddDebugMenu(&m_menuMain);
    // The tutorials go into the Help popup.
    for (int i = 0; i < static_cast<int>(m_menuMain.m_items.size()); ++i) {
        CString text = m_menuMain.m_items[static_cast<size_t>(i)]->m_strText;
        text.Remove('&');
        if (text == "Help") {
            if (CMenuEx* help = m_menuMain.GetSubMenu(i))
                AddTutorialEntries(*help, TutorialFiles);
            break;
        }
    }
    SetMenu(&m_menuMain);
    RefreshMenuBar();
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == TBN_DROPDOWN &&
        (header->idFrom == kLargeToolbarId || header->idFrom == kSmallToolbarId)) {
        const auto* nm = reinterpret_cast<const NMTOOLBAR*>(lParam);
        CToolBar* bar = BarOfId(static_cast<UINT>(header->idFrom));
        const UINT dropDown = static_cast<UINT>(nm->tbButton.dwData);
        if (bar && dropDown) {
            CRect rect(nm->rcButton);
            bar->ClientToScreen(&rect);
            m_rectDropDown = rect;
            SendMessage(WM_COMMAND, dropDown, 0);
        }
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CFrameWnd::OnNotify(wParam, lParam, pResult);
}

void CMainFrame::ShowPopupMenu(CPopupMenuEx& menu)
{
    PlacePopupUnderButton(menu, this, m_rectDropDown);
}

int CMainFrame::ChooseFromPopupMenu(CPopupMenuEx& menu)
{
    return ::ChooseFromPopupMenu(menu, m_rectDropDown, m_nPopupFirst, m_nPopupLast);
}

// ---------------------------------------------------------------- the right-hand pane

namespace {
const CRuntimeClass* g_pRightPanePageClass = nullptr;
} // namespace

void SetRightPanePageClass(const CRuntimeClass* pageClass)
{
    g_pRightPanePageClass = pageClass;
}

BOOL CBlankView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CBlankView::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

void CMainRightPane::AttachPages(CCreateContext* pContext)
{
    auto* doc = dynamic_cast<CMainDatabaseDoc*>(pContext ? pContext->m_pCurrentDoc : nullptr);
    if (!g_pRightPanePageClass || !doc)
        return;
    if (GetPageCount() == 0)
        AddPage(-1, "", RUNTIME_CLASS(CBlankView), nullptr);
    CCreateContext pageContext;
    pageContext.m_pCurrentDoc = doc;
    // The page of register r is page r + 1; one that cannot be made leaves a blank page in
    // its place, so that the numbering holds.
    for (int reg = 0; reg < kRegisterCount; ++reg)
        if (!AddPage(-1, "", g_pRightPanePageClass, &pageContext))
            AddPage(-1, "", RUNTIME_CLASS(CBlankView), nullptr);
}
