/*
 * Drives form views, with and without a status bar, inside a real frame and document but with
 * resources built in memory. The fixture registers a dialog template and a string block, starts an
 * app whose frame has no view, and leaves each test to make its own views with MakeView. A view
 * reads its setup from the global g_setup while it is constructed, so a test fills that first. The
 * tests then send the view the messages a frame would send and read the counters that the test
 * classes keep in their overrides and command handlers. A posted relayout runs only once the
 * message queue is pumped, and several checks depend on that moment.
 */
#include "platform/windows/app.h"
#include "platform/controls/control_messages.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/docview/docview.h"
#include "platform/drawing/gdi.h"
#include "platform/menus/menu.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/windows/form_views.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The id under which the template is registered and which the view's constructor asks for; the two
// must agree or no view can be created.
constexpr UINT kTemplateId = 61501;
constexpr int kEditName = 3001, kEditNotes = 3002, kButtonGo = 3003, kCheckAuto = 3004, kLabel = 3005;
constexpr int kButtonNobody = 3006;
// Texts of the panes, in a string block of their own.
constexpr UINT kPaneRecords = 61504, kPaneTagged = 61505, kPaneUnused = 61506;
// The Go command shares its number with the button, so a click on the button and the idle update
// of the button both look for a handler of 3003.
constexpr UINT kCmdAccel = 41501, kCmdGo = kButtonGo;

// Builds the dialog resource in memory. The order of the items is also the tab order: name, notes,
// Go, Tagged, Nobody. The label has no WS_TABSTOP and is passed over.
std::vector<BYTE> FormTemplate()
{
    VlDialogTemplate t;
    t.style = WS_CHILD;
    t.cx = 200;
    t.cy = 100;
    auto add = [&t](const char* cls, const char* text, DWORD style, short x, short y, short cx, short cy, int id) {
        VlDialogItem item;
        item.className = cls;
        item.text = text;
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.x = x, item.y = y, item.cx = cx, item.cy = cy;
        item.id = static_cast<DWORD>(id);
        t.items.push_back(item);
    };
    add("Static", "&Name:", 0, 5, 5, 30, 10, kLabel);
    add("Edit", "", WS_TABSTOP | ES_AUTOHSCROLL, 40, 5, 80, 12, kEditName);
    add("Edit", "", WS_TABSTOP | ES_AUTOHSCROLL, 40, 20, 80, 12, kEditNotes);
    add("Button", "&Go", WS_TABSTOP | BS_PUSHBUTTON, 130, 5, 40, 14, kButtonGo);
    add("Button", "&Tagged", WS_TABSTOP | BS_AUTOCHECKBOX, 130, 22, 50, 10, kCheckAuto);
    add("Button", "&Nobody", WS_TABSTOP | BS_PUSHBUTTON, 130, 36, 40, 14, kButtonNobody);
    return VlBuildDialogTemplate(t);
}

// A string-table block as the resource compiler writes it: sixteen counted UTF-16 texts.
std::vector<BYTE> StringBlock(UINT firstId, const std::vector<std::pair<UINT, std::string>>& texts)
{
    // An entry is a 16-bit length followed by that many 16-bit characters. "Records: 0000" has 13
    // characters, so it becomes 13, 0 and then 13 pairs of letter and zero. The high bytes are
    // fixed at zero, which limits the block to texts under 256 characters and to plain ASCII.
    std::vector<BYTE> out;
    // All sixteen slots are written, because a reader finds a text by skipping over the ones
    // before it. An id without a text still takes its two length bytes.
    for (UINT id = firstId; id < firstId + 16; ++id) {
        std::string text;
        for (const auto& [tid, ttext] : texts)
            if (tid == id)
                text = ttext;
        out.push_back(static_cast<BYTE>(text.size()));
        out.push_back(0);
        for (char c : text) {
            out.push_back(static_cast<BYTE>(c));
            out.push_back(0);
        }
    }
    return out;
}

// The resource table holds bare pointers into these two vectors, so they are globals that outlive
// the registration and must not be resized while it lasts.
std::vector<BYTE> g_template;
std::vector<BYTE> g_strings;
VlResourceEntry g_table[2];

// How a form view of the test is set up; the views are made by their runtime class.
struct FormSetup {
    // The view's constructor takes no arguments and picks up these values instead. Changing them
    // later affects the views made afterwards, not those that exist.
    int wantBar = 1;
    std::vector<UINT> panes;
} g_setup;

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    // Having a handler here is what makes the Go button count as taken when the idle update asks
    // the command route.
    CTestDoc() { MapCommand(kCmdGo, [this] { ++m_nGo; }); }
    int m_nGo = 0;
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

class CTestFormView : public CStatusBarFormView {
    DECLARE_DYNCREATE(CTestFormView)
public:
    CTestFormView() : CStatusBarFormView(kTemplateId)
    {
        // The base reads these members when it comes to make the bar, so they are set in the
        // constructor, before any window exists.
        m_bWantStatusBar = g_setup.wantBar;
        m_nPanes = static_cast<int>(g_setup.panes.size());
        for (int i = 0; i < m_nPanes && i < kMaxPanes; ++i)
            m_nPaneIds[i] = g_setup.panes[static_cast<size_t>(i)];
        // The handler turns m_bNotesEditable into an enable request; how a refused edit then looks
        // is the base's decision, checked in the idle test.
        MapUpdateCommandUI(kEditNotes, [this](CCmdUI* ui) { ui->Enable(m_bNotesEditable); });
        // Counts the Cancel that the dialog keys produce for Escape, so a test can tell whether
        // the view or the frame took the key.
        MapCommand(IDCANCEL, [this] { ++m_nCancel; });
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The count goes up with each call in either direction, so a test that expects 1 also
        // proves that nothing was read back from the controls.
        CStatusBarFormView::DoDataExchange(pDX);
        ++m_nTransfers;
        DDX_Text(pDX, kEditName, m_strName);
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        // Counted before the base runs, as the base may start the first data transfer from here.
        ++m_nUpdates;
        CStatusBarFormView::OnUpdate(pSender, lHint, pHint);
    }
    // The answer steers the base: FALSE means the controls could not be placed and the size stays
    // pending, TRUE means it is dealt with. Refused calls are not counted in m_nLayouts.
    BOOL LayoutControls(int left, int top, int right, int bottom) override
    {
        if (!m_bControlsReady)
            return FALSE;
        // Keeps the area left for the controls, so tests can check that the height of the bar was
        // taken off.
        m_controlsArea = CRect(left, top, right, bottom);
        ++m_nLayouts;
        return TRUE;
    }
    CString m_strName = "Bramble";
    int m_nTransfers = 0;
    int m_nUpdates = 0;
    int m_nLayouts = 0;
    int m_nCancel = 0;
    // A test clears this to make the next layout fail and sets it again to let the retry succeed.
    BOOL m_bControlsReady = TRUE;
    BOOL m_bNotesEditable = TRUE;
    CRect m_controlsArea;
};
IMPLEMENT_DYNCREATE(CTestFormView, CStatusBarFormView)

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CTestFrame() { MapCommand(kCmdAccel, [this] { ++m_nAccel; }); }
    int m_nAccel = 0;
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("VelloryFormViewTest") { SetRegistryKey("VelloryTests"); }
};

std::string TempDir()
{
    // The variable lets a run choose its own root for written pictures; without it they go under
    // /tmp. A directory that is already there is no error.
    const char* root = std::getenv("VELLORY_TEST_TMP");
    std::string dir = std::string(root ? root : "/tmp") + "/form_views";
    std::filesystem::create_directories(dir);
    return dir;
}

class FormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The vectors are filled before the table entries take their addresses and sizes; the
        // other way round the entries would point at old storage.
        g_template = FormTemplate();
        // Clearing the low four bits gives the first id of the block. 61504 is a multiple of 16,
        // so the three panes are slots 0, 1 and 2.
        g_strings = StringBlock(kPaneRecords & ~15u, {{kPaneRecords, "Records: 0000"}, {kPaneTagged, "Tagged: 00"},
                                                      {kPaneUnused, "Unused pane"}});
        g_table[0] = {nullptr, 5, nullptr, static_cast<WORD>(kTemplateId), 0x0409, g_template.data(), g_template.size()};
        // String blocks are numbered from one, sixteen texts to a block: 61504 / 16 is 3844, so
        // this is block 3845.
        g_table[1] = {nullptr, 6, nullptr, static_cast<WORD>((kPaneRecords >> 4) + 1), 0x0409, g_strings.data(),
                      g_strings.size()};
        VlRegisterResourceTable(g_table, 2);
        // Undoes what the previous test asked for, so each test starts with a wanted bar and no
        // panes.
        g_setup = FormSetup{};
        m_app = std::make_unique<CTestApp>();
        // A frame that holds no view of its own: each test builds the views it needs.
        m_app->AddDocTemplate(
            new CSingleDocTemplate(0, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), nullptr));
        // Creates the document and the frame together; the lines below depend on both.
        m_app->OnFileNew();
        ASSERT_NE(Frame(), nullptr);
        m_doc = dynamic_cast<CTestDoc*>(static_cast<CSingleDocTemplate*>(m_app->GetDocTemplate(0))->m_pOnlyDoc);
        ASSERT_NE(m_doc, nullptr);
        Frame()->MoveWindow(0, 0, 640, 400);
    }
    void TearDown() override
    {
        // A test may already have lost its main window, hence the check.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // The main window's end posts the quit; it is this test's, not the next one's.
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // The table is taken away last, once the windows and the app that load from it are gone.
        m_app.reset();
        VlUnregisterResourceTable(g_table);
    }
    // Gives null when there is no main window or it is of another class, which SetUp turns into a
    // failure.
    CTestFrame* Frame() { return dynamic_cast<CTestFrame*>(m_app->m_pMainWnd); }

    // A view made as the frame makes its views: hidden size first, filled later.
    CTestFormView* MakeView(UINT id = AFX_IDW_PANE_FIRST + 1, DWORD style = WS_CHILD | WS_VISIBLE,
                            CRect rect = CRect(0, 0, 320, 240))
    {
        // The raw pointer is handed to the test, and no test deletes it.
        auto* view = new CTestFormView;
        CCreateContext ctx;
        // The context is how the new view finds its document. It lives on this stack frame and is
        // gone when the function returns.
        ctx.m_pCurrentDoc = m_doc;
        if (!view->Create(nullptr, nullptr, style, rect, Frame(), id, &ctx))
            return nullptr;
        return view;
    }
    static CWnd* Item(CWnd* view, int id) { return view->GetDlgItem(id); }

    std::unique_ptr<CTestApp> m_app;
    CTestDoc* m_doc = nullptr;
};

TEST_F(FormViewTest, CreatedFromItsTemplateWithTheRequestedFrame)
{
    // The rectangle is 320 by 240, from 10 to 330 and from 20 to 260; the size checks below use
    // these numbers.
    CTestFormView* view = MakeView(AFX_IDW_PANE_FIRST + 3, 0, CRect(10, 20, 330, 260));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), m_doc);
    EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST + 3));
    // A style of 0 is a visible child with a border, shown as a sunken edge.
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_NE(view->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(view->GetStyle() & WS_BORDER, 0u);
    CRect r;
    view->GetWindowRect(&r);
    // Moving to the frame's coordinates shifts the rectangle without changing its size, and the
    // size is what is compared.
    Frame()->ScreenToClient(&r);
    EXPECT_EQ(r.Width(), 320);
    EXPECT_EQ(r.Height(), 240);
    EXPECT_EQ(view->m_hints.m_pOwner, view);
    // The context was a local of MakeView, so a pointer kept past creation would dangle.
    EXPECT_EQ(view->m_pCreateContext, nullptr);
    for (int id : {kLabel, kEditName, kEditNotes, kButtonGo, kCheckAuto})
        EXPECT_NE(Item(view, id), nullptr) << id;

    // Any style other than 0 is taken as given: without WS_VISIBLE the view stays hidden, and no
    // edge is added.
    CTestFormView* plain = MakeView(AFX_IDW_PANE_FIRST + 4, WS_CHILD | WS_CLIPSIBLINGS);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsWindowVisible());
    EXPECT_EQ(plain->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_NE(plain->GetStyle() & WS_CLIPSIBLINGS, 0u);

    // No template: no window, nothing joins the document.
    const int views = m_doc->GetViewCount();
    CMyFormView missing(61599);
    EXPECT_FALSE(missing.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), Frame(), 0xE960, nullptr));
    EXPECT_EQ(missing.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_doc->GetViewCount(), views);
}

TEST_F(FormViewTest, TwoPanesAreMeasuredFromTheirTextsAndTheMessagePartFillsTheRest)
{
    g_setup.panes = {kPaneRecords, kPaneTagged};
    CTestFormView* view = MakeView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_wndStatusBar.GetSafeHwnd(), nullptr); // made with the first transfer
    view->SendMessage(WM_INITIALUPDATE);
    ASSERT_NE(view->m_wndStatusBar.GetSafeHwnd(), nullptr);
    EXPECT_EQ(view->m_wndStatusBar.GetDlgCtrlID(), 1);

    CDC dc;
    // The expected widths are measured here with the dialog font, so the test holds whatever font
    // the machine has.
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(VlGetDialogFont());
    const CSize w1 = dc.GetTextExtent("Records: 0000");
    const CSize w2 = dc.GetTextExtent("Tagged: 00");
    // The old font goes back before the DC is destroyed, so the shared dialog font is not left
    // selected in it.
    dc.SelectObject(old);
    ASSERT_GT(w1.cx, 0);
    ASSERT_GT(w2.cx, 0);
    int parts[4] = {};
    ASSERT_EQ(view->m_wndStatusBar.GetParts(4, parts), 3);
    // Parts are given by their right edges, and each pane is its text plus 4. Texts 80 and 60 wide
    // would give 84 and 148; the -1 after them runs to the end of the bar.
    EXPECT_EQ(parts[0], w1.cx + 4);
    EXPECT_EQ(parts[1], w1.cx + w2.cx + 8);
    EXPECT_EQ(parts[2], -1);
    EXPECT_FALSE(view->m_wndStatusBar.IsSimple());
    EXPECT_GE(view->m_wndStatusBar.GetWantedHeight(), vl_max(w1.cy, w2.cy) + 6);

    view->SetPaneText(kPaneTagged, "Tagged: 5");
    // This id has a text in the string block but is not among the view's panes, so the call must
    // leave the bar unchanged.
    view->SetPaneText(kPaneUnused, "nowhere");
    view->SetMessageText("Ready");
    // The text from the string block serves to measure the pane and is not shown: the part stays
    // empty until SetPaneText fills it.
    EXPECT_STREQ(view->m_wndStatusBar.GetText(0), "");
    EXPECT_STREQ(view->m_wndStatusBar.GetText(1), "Tagged: 5");
    int type = 0;
    EXPECT_STREQ(view->m_wndStatusBar.GetText(2, &type), "Ready");
    EXPECT_EQ(static_cast<UINT>(type) & SBT_NOBORDERS, SBT_NOBORDERS);

    // After the relayout the bar sits at the bottom across the full width.
    VlPumpPendingMessages();
    CRect client, bar;
    view->GetClientRect(&client);
    view->m_wndStatusBar.GetWindowRect(&bar);
    view->ScreenToClient(&bar);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(bar.bottom, client.bottom);
    // The height comes from the bar itself, so the layout must ask for it and not assume one.
    EXPECT_EQ(bar.Height(), view->m_wndStatusBar.GetWantedHeight());

    view->SetMessageText("Ready - 12 records");
    view->SetPaneText(kPaneRecords, "Records: 12");
    const std::string png = TempDir() + "/status_bar_form_view.png";
    ASSERT_TRUE(VlGrabWindowToPng(view, png.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    // The check looks at column w - 3 of row h - 2, near the bottom right corner. In a picture of
    // 320 by 240 that is index 238 * 320 + 317 = 76477.
    ASSERT_TRUE(VlReadPng(png.c_str(), w, h, pixels));
    EXPECT_EQ(w, client.Width());
    // The bar is painted in the face colour below the controls.
    EXPECT_EQ(pixels[static_cast<size_t>((h - 2) * w + w - 3)], GetSysColor(COLOR_BTNFACE));
    // The variable names a file to copy the picture to, for looking at it after the run; an older
    // copy is replaced.
    if (const char* keep = std::getenv("VELLORY_KEEP_PNG"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(FormViewTest, WithoutPanesTheMessageShowsInSimpleMode)
{
    CTestFormView* view = MakeView();
    ASSERT_NE(view, nullptr);
    view->SetMessageText("too early"); // no bar yet: nothing happens
    view->SendMessage(WM_INITIALUPDATE);
    ASSERT_NE(view->m_wndStatusBar.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(view->m_wndStatusBar.IsSimple());
    view->SetMessageText("Searching the herd");
    // In simple mode the bar shows one text of its own, stored apart from the numbered parts,
    // which is why part 0 is still empty below.
    EXPECT_STREQ(view->m_wndStatusBar.GetText(SB_SIMPLEID), "Searching the herd");
    view->SetPaneText(kPaneRecords, "no pane");
    EXPECT_STREQ(view->m_wndStatusBar.GetText(0), "");

    // A view that wants no bar never gets one and lays out its controls at once.
    g_setup.wantBar = 0;
    CTestFormView* bare = MakeView(AFX_IDW_PANE_FIRST + 2);
    ASSERT_NE(bare, nullptr);
    bare->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(bare->m_wndStatusBar.GetSafeHwnd(), nullptr);
    bare->SetMessageText("ignored");
    // No bar has to be waited for, so this resize reaches LayoutControls directly and the controls
    // get the whole client area.
    bare->MoveWindow(0, 0, 200, 150);
    CRect client;
    bare->GetClientRect(&client);
    EXPECT_EQ(bare->m_controlsArea, client);
    EXPECT_EQ(bare->m_nPendingWidth, 0);
}

TEST_F(FormViewTest, ASizeBeforeTheBarExistsIsLaidOutByThePostedRelayout)
{
    g_setup.panes = {kPaneRecords};
    CTestFormView* view = MakeView();
    ASSERT_NE(view, nullptr);
    // Moved before the first transfer, so the size arrives while the view still lacks its bar.
    view->MoveWindow(0, 0, 300, 220);
    CRect client;
    view->GetClientRect(&client);
    // The bar does not exist yet: the size waits.
    EXPECT_EQ(view->m_nPendingWidth, client.Width());
    EXPECT_EQ(view->m_nPendingHeight, client.Height());
    EXPECT_EQ(view->m_nLayouts, 0);

    view->SendMessage(WM_INITIALUPDATE);
    // The initial update itself calls OnUpdate, so later checks count from here and not from zero.
    const int updatesAfterInitial = view->m_nUpdates;
    EXPECT_EQ(view->m_nLayouts, 0); // only the posted relayout lays it out
    VlPumpPendingMessages();
    EXPECT_EQ(view->m_nLayouts, 1);
    EXPECT_EQ(view->m_nPendingWidth, 0);
    EXPECT_EQ(view->m_nPendingHeight, 0);
    const int barHeight = view->m_wndStatusBar.GetWantedHeight();
    // The bar's height comes off the bottom alone: a client of 300 by 220 with a bar 20 high would
    // leave 0, 0, 300, 200.
    EXPECT_EQ(view->m_controlsArea, CRect(0, 0, client.Width(), client.Height() - barHeight));
    // The document's views hear of it.
    EXPECT_EQ(view->m_nUpdates, updatesAfterInitial + 1);

    // Nothing pending: the relayout message lays out nothing and updates no view.
    EXPECT_EQ(view->SendMessage(WM_FORMVIEW_RELAYOUT), 1);
    // An unchanged count shows that a spare relayout message is harmless, so it may arrive more
    // often than there are sizes waiting.
    EXPECT_EQ(view->m_nLayouts, 1);
    EXPECT_EQ(view->m_nUpdates, updatesAfterInitial + 1);

    // Controls that cannot be placed yet keep the size pending for the next try.
    view->m_bControlsReady = FALSE;
    view->MoveWindow(0, 0, 260, 200);
    view->GetClientRect(&client);
    EXPECT_EQ(view->m_nPendingWidth, client.Width());
    view->m_bControlsReady = TRUE;
    // Sent directly, so the retry happens here without pumping. It uses the pending size from the
    // refused attempt and again updates the document's views.
    view->SendMessage(WM_FORMVIEW_RELAYOUT);
    EXPECT_EQ(view->m_nLayouts, 2);
    EXPECT_EQ(view->m_controlsArea, CRect(0, 0, client.Width(), client.Height() - barHeight));
    EXPECT_EQ(view->m_nUpdates, updatesAfterInitial + 2);
}

TEST_F(FormViewTest, DataGoesIntoTheControlsOnlyOnce)
{
    CTestFormView* view = MakeView();
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_INITIALUPDATE);
    // The first transfer belongs to the initial update; creating the window does not make one.
    EXPECT_EQ(view->m_nTransfers, 1);
    CString text;
    view->GetDlgItemText(kEditName, text);
    EXPECT_STREQ(text, "Bramble");
    // The flag goes to 0 with the first transfer and is what holds back the later ones.
    EXPECT_EQ(view->m_bDataNotShown, 0);

    // The user's typing is not overwritten by later notifications.
    view->SetDlgItemText(kEditName, "Typed");
    // The member and the control now differ, so a second transfer in either direction would show
    // in one of the checks below.
    view->m_strName = "Changed";
    view->SendMessage(WM_INITIALUPDATE);
    m_doc->UpdateAllViews(nullptr);
    EXPECT_EQ(view->m_nTransfers, 1);
    view->GetDlgItemText(kEditName, text);
    EXPECT_STREQ(text, "Typed");

    // A document update that comes first does the one transfer.
    CTestFormView* other = MakeView(AFX_IDW_PANE_FIRST + 2);
    ASSERT_NE(other, nullptr);
    // The sender is left out of the round, so the first view is skipped and the new one gets the
    // update before its own initial update.
    m_doc->UpdateAllViews(view);
    EXPECT_EQ(other->m_nTransfers, 1);
    other->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(other->m_nTransfers, 1);
}

TEST_F(FormViewTest, TabMovesBetweenTheControlsAsInADialog)
{
    CTestFormView* view = MakeView();
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_INITIALUPDATE);
    Frame()->SetActiveView(view);
    Frame()->ShowWindow(SW_SHOW);
    VlPumpPendingMessages();
    CWnd* name = Item(view, kEditName);
    CWnd* notes = Item(view, kEditNotes);
    name->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), name);
    VlSendKey(name, VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), notes);
    VlSendKey(notes, VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), Item(view, kButtonGo));
    // The last argument holds Shift, so the focus goes backwards from Go to the notes.
    VlSendKey(CWnd::GetFocus(), VK_TAB, "", true);
    EXPECT_EQ(CWnd::GetFocus(), notes);

    // Escape reaches the view as the dialog's Cancel command.
    VlSendKey(notes, VK_ESCAPE);
    EXPECT_EQ(view->m_nCancel, 1);

    // While the frame is in its Shift+F1 help mode the view leaves the keys alone.
    MSG tab = {};
    // Built by hand and passed straight to PreTranslateMessage, because the return value matters
    // here: FALSE leaves the key to others, TRUE means it was used up.
    tab.hwnd = notes->GetSafeHwnd();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    Frame()->m_bHelpMode = TRUE;
    EXPECT_FALSE(view->PreTranslateMessage(&tab));
    EXPECT_EQ(CWnd::GetFocus(), notes);
    Frame()->m_bHelpMode = FALSE;
    EXPECT_TRUE(view->PreTranslateMessage(&tab));
    EXPECT_EQ(CWnd::GetFocus(), Item(view, kButtonGo));
}

TEST_F(FormViewTest, TheFramesAcceleratorsComeBeforeTheDialogKeys)
{
    CTestFormView* view = MakeView();
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_INITIALUPDATE);
    Frame()->SetActiveView(view);
    // Escape is chosen because the dialog would turn it into Cancel; the two counters then show
    // which side got the key first.
    const ACCEL accel[] = {{FVIRTKEY, VK_ESCAPE, static_cast<WORD>(kCmdAccel)}};
    Frame()->m_hAccelTable = CreateAcceleratorTable(accel, 1);
    MSG escape = {};
    escape.hwnd = Item(view, kEditName)->GetSafeHwnd();
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(view->PreTranslateMessage(&escape));
    EXPECT_EQ(Frame()->m_nAccel, 1);
    EXPECT_EQ(view->m_nCancel, 0);
    // The frame lives on until TearDown, so its handle is cleared as well and no later key is
    // looked up in a destroyed table.
    DestroyAcceleratorTable(Frame()->m_hAccelTable);
    Frame()->m_hAccelTable = nullptr;

    // Messages other than keys and clicks are not the dialog's business.
    MSG paint = escape;
    // The copy keeps the target window and changes the message alone, so the kind of message
    // decides the result.
    paint.message = WM_PAINT;
    EXPECT_FALSE(view->PreTranslateMessage(&paint));
}

TEST_F(FormViewTest, ReactivationReturnsTheFocusToTheControlThatHadIt)
{
    // The two views are stacked with a gap, 0 to 180 and 190 to 370, so both are visible at once.
    CTestFormView* first = MakeView(AFX_IDW_PANE_FIRST + 1, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 180));
    CTestFormView* second = MakeView(AFX_IDW_PANE_FIRST + 2, WS_CHILD | WS_VISIBLE, CRect(0, 190, 300, 370));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Frame()->ShowWindow(SW_SHOW);
    Frame()->SetActiveView(first);
    VlPumpPendingMessages();
    CWnd* notes = Item(first, kEditNotes);
    notes->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), notes);

    // Switching views remembers the control and the other view takes its first one.
    Frame()->SetActiveView(second);
    EXPECT_EQ(first->GetRememberedFocus(), notes->GetSafeHwnd());
    // The second view has nothing remembered yet, so it falls back to its first control with a tab
    // stop.
    EXPECT_EQ(CWnd::GetFocus(), Item(second, kEditName));
    Frame()->SetActiveView(first);
    EXPECT_EQ(CWnd::GetFocus(), notes);

    // The frame losing activation remembers too; the focus comes back through the frame.
    Item(first, kEditName)->SetFocus();
    Frame()->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(first->GetRememberedFocus(), Item(first, kEditName)->GetSafeHwnd());
    // The focus is moved away first; otherwise the check would pass even if SetFocus did nothing.
    Item(second, kEditNotes)->SetFocus();
    first->SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), Item(first, kEditName));

    // A remembered control that is gone is forgotten: the first control takes the focus.
    Item(second, kEditNotes)->SetFocus();
    Item(first, kEditName)->DestroyWindow();
    first->SetFocus();
    // With the name edit destroyed, the notes edit is the first control that can take the focus.
    EXPECT_EQ(CWnd::GetFocus(), notes);
}

TEST_F(FormViewTest, IdleUpdateMakesADisabledEditReadOnly)
{
    CTestFormView* view = MakeView();
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_INITIALUPDATE);
    CWnd* notes = Item(view, kEditNotes);
    CWnd* name = Item(view, kEditName);
    view->m_bNotesEditable = FALSE;
    // TRUE asks that controls without a handler be disabled too, which brings out the exceptions
    // checked below.
    view->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // A refused edit stays enabled and becomes read-only, so its text can still be selected and
    // copied.
    EXPECT_TRUE(notes->IsWindowEnabled());
    EXPECT_NE(notes->GetStyle() & ES_READONLY, 0u);
    // Controls without a handler: only command buttons that nobody takes go grey.
    EXPECT_TRUE(name->IsWindowEnabled());
    EXPECT_EQ(name->GetStyle() & ES_READONLY, 0u);
    EXPECT_TRUE(Item(view, kButtonGo)->IsWindowEnabled()); // the document takes it
    // A plain push button whose command finds no handler goes grey. The check box is a button as
    // well, but it holds a value and is left alone.
    EXPECT_FALSE(Item(view, kButtonNobody)->IsWindowEnabled());
    EXPECT_TRUE(Item(view, kCheckAuto)->IsWindowEnabled());
    EXPECT_TRUE(Item(view, kLabel)->IsWindowEnabled());

    view->m_bNotesEditable = TRUE;
    // The read-only style must come off again, so the update works both ways.
    view->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(notes->IsWindowEnabled());
    EXPECT_EQ(notes->GetStyle() & ES_READONLY, 0u);
}

} // namespace
