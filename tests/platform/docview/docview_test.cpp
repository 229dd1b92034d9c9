/*
 * Exercises the document/view classes with a small program: a document holding one string, a view
 * that draws it, a frame with two views in a splitter, and an application that joins them in one
 * document template. The fixture builds a new application for each of its tests and answers
 * message boxes through a hook. Command handlers leave marks in a shared trail, so a test can see
 * who took a command. The framework makes documents, frames and views from their runtime classes,
 * and tests find them again through the main window, so a document has to be made or opened before
 * they are used.
 */
#include "platform/controls/controls.h"
#include "platform/dialogs/commondlg.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/msgbox.h"
#include "platform/docview/docview.h"
#include "platform/files/file.h"
#include "platform/files/registry.h"
#include "platform/menus/menubar.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The handlers overlap on purpose: A is mapped by the view, the document and the application, B by
// the document and the application, C by the application alone, and kCmdNobody by none of them.
// The mark left in the trail therefore shows who was asked first.
constexpr UINT kCmdA = 40001, kCmdB = 40002, kCmdC = 40003, kCmdNobody = 40004, kCmdRangeFirst = 40010;

// Points at the running fixture's m_trail and does not own it. It is null outside the fixture's
// tests, and Trail then drops the mark.
std::vector<std::string>* g_trail = nullptr;
void Trail(const std::string& s)
{
    if (g_trail)
        g_trail->push_back(s);
}

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc()
    {
        // The application maps A and B too, so a "doc:" mark shows that the document comes before
        // the application on the route.
        MapCommand(kCmdA, [] { Trail("doc:A"); });
        MapCommand(kCmdB, [] { Trail("doc:B"); });
        // Reads m_bChecked on each call, so a test can flip the flag and open the popup again to
        // see the new state. Setting the text as well shows that an update handler can rename its
        // item.
        MapUpdateCommandUI(kCmdB, [this](CCmdUI* ui) {
            ui->SetCheck(m_bChecked);
            ui->SetText("Checked ~thing~");
        });
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // Something is written before the exception is thrown, so the failure comes in the
            // middle of a save. That lets a test check that half-written output does not replace
            // the old file.
            if (m_bFailWhileStoring) {
                ar << CString("half");
                AfxThrowArchiveException(CArchiveException::genericException);
            }
            ar << m_text;
        } else {
            ar >> m_text;
        }
    }
    // The same document object serves one New after another, so the old text has to be emptied
    // here; no fresh object does it.
    void DeleteContents() override { m_text.Empty(); }
    CString m_text;
    BOOL m_bChecked = TRUE;
    bool m_bFailWhileStoring = false;
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    CTestView()
    {
        // The return value decides the route: FALSE lets the command travel on to the document,
        // TRUE ends it here.
        MapCommandEx(kCmdA, [this](UINT) {
            if (!m_bTakeA)
                return FALSE;
            Trail("view:A");
            return TRUE;
        });
        // This state counts for more than the menu's look: while m_bEnableA is FALSE, a WM_COMMAND
        // for A is not carried out even though m_bTakeA is TRUE.
        MapUpdateCommandUI(kCmdA, [this](CCmdUI* ui) { ui->Enable(m_bEnableA); });
    }
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(&r);
        pDC->FillSolidRect(&r, RGB(255, 255, 255));
        // A view may be drawn without a document, hence the "(none)" text. The cast relies on the
        // view being used with CTestDoc only.
        CString text = GetDocument() ? static_cast<CTestDoc*>(GetDocument())->m_text : CString("(none)");
        pDC->TextOut(10, 10, text);
    }
    void OnInitialUpdate() override
    {
        // Counted so that a test can tell one initial update for each view from none or a repeated
        // one.
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }
    BOOL m_bTakeA = TRUE;
    BOOL m_bEnableA = TRUE;
    int m_nInitialUpdates = 0;
};
IMPLEMENT_DYNCREATE(CTestView, CView)

// A frame with a splitter of two views side by side and a status bar.
class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    CTestFrame()
    {
        // The range includes both ends, 40010 to 40019, and the one handler receives the id: 40013
        // leaves the mark "frame:40013".
        MapCommandRange(kCmdRangeFirst, kCmdRangeFirst + 9, [](UINT id) { Trail("frame:" + std::to_string(id)); });
        // Of the ten ids only 40011 gets the radio mark; the others have theirs cleared by the
        // same call.
        MapUpdateCommandUIRange(kCmdRangeFirst, kCmdRangeFirst + 9,
                                [](CCmdUI* ui) { ui->SetRadio(ui->m_nID == kCmdRangeFirst + 1); });
    }
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The splitter must exist with its one row and two columns before views can be made in its
        // panes. Both views get the same pContext, so they attach to the same document, which then
        // counts two views. Failure of either one is returned as FALSE.
        if (!m_splitter.CreateStatic(this, 1, 2))
            return FALSE;
        return m_splitter.CreateView(0, 0, RUNTIME_CLASS(CTestView), CSize(180, 100), pContext) &&
            m_splitter.CreateView(0, 1, RUNTIME_CLASS(CTestView), CSize(100, 100), pContext);
    }
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        // The base class goes first, because the client area with the splitter is built by its
        // part of the creation. Returning -1 refuses the window.
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
        if (!m_status.Create(this))
            return -1;
        m_status.SetIndicators(indicators, 2);
        m_status.SetPaneInfo(1, ID_INDICATOR_CAPS, SBPS_NORMAL, 40);
        // The pane starts with visible text so that the idle update has something to blank; an
        // empty pane would prove nothing.
        m_status.SetPaneText(1, "CAP");
        // The status bar was made after the base class had done its work, so the layout has to run
        // again to leave room for it below the splitter.
        RecalcLayout();
        return 0;
    }
    CSplitterWnd m_splitter;
    CStatusBar m_status;
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

class CTestApp : public CWinApp {
public:
    // Each object of this class has the same name and registry key, so a second one reads the
    // settings that the first one stored. The restart tests depend on that.
    CTestApp() : CWinApp("VelloryDocTest")
    {
        SetRegistryKey("VelloryTests");
        MapCommand(kCmdA, [] { Trail("app:A"); });
        MapCommand(kCmdB, [] { Trail("app:B"); });
        MapCommand(kCmdC, [] { Trail("app:C"); });
    }
};

// The folder is the same on every run and is not emptied here. Tests that count files or need a
// clean start therefore remove and remake a subfolder of their own.
std::string TempDir()
{
    const char* root = std::getenv("VELLORY_TEST_TMP");
    std::string dir = std::string(root ? root : "/tmp") + "/docview";
    std::filesystem::create_directories(dir);
    return dir;
}

class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The trail is connected before the application exists, so no handler can run without it.
        g_trail = &m_trail;
        m_app = std::make_unique<CTestApp>();
        m_app->AddDocTemplate(
            new CSingleDocTemplate(0, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)));
        // The hook reads m_answer when a box is raised, not when the hook is installed, so a test
        // can change its answer from one question to the next. It captures the fixture and must be
        // taken out before the fixture goes.
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT) {
            m_boxes.push_back(text);
            return m_answer;
        });
        m_oldPrompt = VlSetFileNamePromptHook(nullptr);
    }
    void TearDown() override
    {
        // A test may have left the answer at Yes or Cancel; No keeps a question raised during the
        // clean-up from saving anything or holding the window open.
        m_answer = IDNO;
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // Closing the main window ends the program's loop: the quit it posts is not for the
        // tests that follow in this process.
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
        // The application goes while the hooks and the trail are still in place, so anything it
        // raises on its way out still lands in this fixture. Only then are the earlier hooks put
        // back.
        m_app.reset();
        VlSetMessageBoxHook(m_oldBox);
        VlSetFileNamePromptHook(m_oldPrompt);
        g_trail = nullptr;
    }
    // Looked up afresh on each call, because closing the window leaves m_pMainWnd null and a later
    // open makes another frame. Both helpers then give null instead of an old pointer.
    CTestFrame* Frame() { return dynamic_cast<CTestFrame*>(m_app->m_pMainWnd); }
    CTestDoc* Doc() { return Frame() ? dynamic_cast<CTestDoc*>(Frame()->GetActiveDocument()) : nullptr; }
    static std::string ReadFile(const std::string& path)
    {
        // Binary mode keeps the bytes exactly as stored, so two readings can be compared to prove
        // that a file was not touched. A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Counts the entries directly in the folder, so a leftover temporary file shows up as a count
    // of two instead of one.
    static int FilesIn(const std::string& dir)
    {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dir))
            (void)e, ++n;
        return n;
    }

    std::unique_ptr<CTestApp> m_app;
    std::vector<std::string> m_trail;
    std::vector<std::string> m_boxes;
    int m_answer = IDNO;
    VlMessageBoxHook m_oldBox;
    VlFileNamePromptHook m_oldPrompt;
};

TEST_F(DocViewTest, NewDocumentBuildsFrameSplitterAndViews)
{
    m_app->OnFileNew();
    CTestFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    CTestDoc* doc = Doc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetViewCount(), 2);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_STREQ(doc->GetTitle(), "Untitled");
    auto* left = dynamic_cast<CTestView*>(frame->m_splitter.GetPane(0, 0));
    auto* right = dynamic_cast<CTestView*>(frame->m_splitter.GetPane(0, 1));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The view in the first pane becomes the active one, and commands sent to the frame start
    // their route there.
    EXPECT_EQ(frame->GetActiveView(), left);
    EXPECT_EQ(left->m_nInitialUpdates, 1);
    EXPECT_EQ(right->m_nInitialUpdates, 1);
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ(title, "Untitled");
    // A second New reuses the one document and frame.
    m_app->OnFileNew();
    EXPECT_EQ(Frame(), frame);
    EXPECT_EQ(Doc(), doc);
}

TEST_F(DocViewTest, CommandsTravelViewDocumentFrameApplication)
{
    m_app->OnFileNew();
    CTestFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CTestView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Commands are sent to the frame, not to the view: the frame passes them to its active view
    // first, and that order is what the trail records.
    frame->SendMessage(WM_COMMAND, kCmdA);
    view->m_bTakeA = FALSE; // the view lets it pass on
    frame->SendMessage(WM_COMMAND, kCmdA);
    frame->SendMessage(WM_COMMAND, kCmdB);
    frame->SendMessage(WM_COMMAND, kCmdC);
    frame->SendMessage(WM_COMMAND, kCmdRangeFirst + 3);
    view->m_bEnableA = FALSE; // a disabled command is not carried out
    view->m_bTakeA = TRUE;
    frame->SendMessage(WM_COMMAND, kCmdA);
    // Six commands were sent and five left marks. The first A stops at the view, the second passes
    // on to the document, B stops at the document, C reaches the application and 40013 the frame;
    // the last A is disabled and leaves nothing.
    EXPECT_EQ(m_trail, (std::vector<std::string>{"view:A", "doc:A", "doc:B", "app:C", "frame:40013"}));

    // The update handlers set the items' states when the popup opens.
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, kCmdA, "&Alpha");
    popup.AppendMenu(MF_STRING, kCmdB, "&Beta");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, kCmdC, "&Gamma");
    popup.AppendMenu(MF_STRING, kCmdNobody, "&Nobody");
    popup.AppendMenu(MF_STRING, kCmdRangeFirst, "One");
    popup.AppendMenu(MF_STRING, kCmdRangeFirst + 1, "Two");
    // WPARAM carries the address of the CMenu object here, not a menu handle, so the popup must
    // stay alive while the message is handled.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup), 0);
    // The view's m_bEnableA is still FALSE from the commands above, which is why A is grey here.
    EXPECT_TRUE(popup.GetMenuState(kCmdA, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup.GetMenuState(kCmdB, MF_BYCOMMAND) & MF_CHECKED);
    CString text;
    popup.GetMenuString(kCmdB, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Checked ~thing~");
    EXPECT_FALSE(popup.GetMenuState(kCmdC, MF_BYCOMMAND) & MF_GRAYED);     // the application takes it
    EXPECT_TRUE(popup.GetMenuState(kCmdNobody, MF_BYCOMMAND) & MF_GRAYED); // nobody takes it
    EXPECT_FALSE(popup.GetMenuState(kCmdRangeFirst, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(popup.GetMenuState(kCmdRangeFirst + 1, MF_BYCOMMAND) & MF_CHECKED);
    // Both flags are flipped and the popup opened once more, to show that the states are worked
    // out on every opening and can also be cleared again.
    view->m_bEnableA = TRUE;
    Doc()->m_bChecked = FALSE;
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup), 0);
    EXPECT_FALSE(popup.GetMenuState(kCmdA, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(popup.GetMenuState(kCmdB, MF_BYCOMMAND) & MF_CHECKED);

    // Idle time brings the status bar's indicators up to date: nobody handles CAPS here,
    // so its pane goes blank.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(frame->m_status.GetPaneStyle(1) & SBPS_DISABLED);
    EXPECT_STREQ(frame->m_status.GetText(1), "");
}

// Open and Save As offer the document's own type first, then every file.
TEST_F(DocViewTest, FileDialogsOfferTheDocumentTypeFirst)
{
    // The fields are parted by line breaks. The fourth gives the filter its name and the fifth its
    // extension, so ".vtd" becomes the pattern "*.vtd" and also the ending added to a typed name.
    m_app->GetDocTemplate(0)->m_strDocStrings = "Herds\n\nuntitled\nHerd Book (*.vtd)\n.vtd\nHerds.Document\nHerd Book";
    const std::string dir = TempDir() + "/filters";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<VlCommonDialogRequest> asked;
    VlCommonDialogHook old = VlSetCommonDialogHook([&](VlCommonDialogRequest& r) {
        // The request is copied before it is answered, so the checks below see what the program
        // asked for and not what the hook filled in.
        asked.push_back(r);
        if (r.kind != VlCommonDialogKind::Save)
            return IDCANCEL;
        r.fileName = (dir + "/Spring herd").c_str(); // typed without an extension
        return IDOK;
    });
    m_app->OnFileNew();
    m_app->OnFileOpen();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    VlSetCommonDialogHook(old);

    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, VlCommonDialogKind::Open);
    EXPECT_EQ(asked[1].kind, VlCommonDialogKind::Save);
    for (const VlCommonDialogRequest& r : asked) {
        ASSERT_EQ(r.filters.size(), 2u);
        EXPECT_EQ(r.filters[0].first, "Herd Book (*.vtd)");
        EXPECT_EQ(r.filters[0].second, "*.vtd");
        EXPECT_EQ(r.filters[1].first, "All Files (*)");
        EXPECT_EQ(r.filters[1].second, "*");
        // The index counts from one, so 1 selects the document's own type and not the entry for
        // all files.
        EXPECT_EQ(r.filterIndex, 1);
    }
    // The name typed without an extension is saved with the type's.
    EXPECT_STREQ(Doc()->GetPathName(), (dir + "/Spring herd.vtd").c_str());
    EXPECT_TRUE(std::filesystem::exists(dir + "/Spring herd.vtd"));
}

TEST_F(DocViewTest, OpenModifyAskOnCloseAndSaveThroughATemporaryFile)
{
    const std::string dir = TempDir() + "/save";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/herd.vtd";

    m_app->OnFileNew();
    ASSERT_NE(Doc(), nullptr);
    Doc()->m_text = "first";
    // Assigning m_text does not mark the document as changed, so the flag has to be set by hand;
    // the checks on IsModified and the question on closing depend on it.
    Doc()->SetModifiedFlag();
    // Save with no name asks for one.
    int prompts = 0;
    // The name is passed both ways: the hook overwrites it with its choice, and TRUE accepts that
    // choice as the dialog's OK would.
    VlSetFileNamePromptHook([&](CString& name, BOOL bOpen, LPCSTR) {
        ++prompts;
        EXPECT_FALSE(bOpen);
        name = path.c_str();
        return TRUE;
    });
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_STREQ(Doc()->GetPathName(), path.c_str());
    EXPECT_STREQ(Doc()->GetTitle(), "herd.vtd");
    const std::string saved = ReadFile(path);
    // The archive may put bytes of its own around the string, so the test searches for the text
    // and does not compare the whole file.
    EXPECT_NE(saved.find("first"), std::string::npos);
    EXPECT_EQ(FilesIn(dir), 1); // no temporary file left behind

    // A save that fails part way leaves the old file as it was.
    Doc()->m_text = "second";
    Doc()->SetModifiedFlag();
    Doc()->m_bFailWhileStoring = true;
    // Called directly, since a WM_COMMAND would not hand back the FALSE that the test wants to
    // see.
    EXPECT_FALSE(Doc()->DoFileSave());
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_EQ(FilesIn(dir), 1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("could not be saved"), std::string::npos);
    Doc()->m_bFailWhileStoring = false;
    m_boxes.clear();

    // Closing asks; Cancel keeps the window and the changes.
    CFrameWnd* frame = Frame();
    m_answer = IDCANCEL;
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "Save changes to " + path + "?");
    EXPECT_NE(frame->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(Doc()->IsModified());
    // Yes saves and closes.
    m_answer = IDYES;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_NE(ReadFile(path).find("second"), std::string::npos);
    EXPECT_EQ(FilesIn(dir), 1);

    // Opening reads it back, unmodified.
    CDocument* doc = m_app->OpenDocumentFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(static_cast<CTestDoc*>(doc)->m_text, "second");
    EXPECT_FALSE(doc->IsModified());
    // A damaged file is refused with a message and the open document stays.
    const std::string bad = dir + "/bad.vtd";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // document is opened.
    std::ofstream(bad, std::ios::binary) << "\xff\xff\xff\xff\x7f";
    m_boxes.clear();
    EXPECT_EQ(m_app->OpenDocumentFile(bad.c_str()), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("could not be opened"), std::string::npos);
}

// Save on a file the user may not write asks for a new name and leaves that file alone;
// a writable file is saved in place without a question.
TEST_F(DocViewTest, SaveOfAReadOnlyFileAsksForANewName)
{
    const std::string dir = TempDir() + "/read-only";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/herd.vtd", copy = dir + "/herd copy.vtd";
    m_app->OnFileNew();
    ASSERT_NE(Doc(), nullptr);
    Doc()->m_text = "first";
    int prompts = 0;
    std::string offered;
    VlSetFileNamePromptHook([&](CString& name, BOOL, LPCSTR) {
        ++prompts;
        // The name that arrives with the prompt is the document's current path, offered as a
        // starting point; the hook notes it before putting the copy's path in its place.
        offered = name.GetString();
        name = copy.c_str();
        return TRUE;
    });
    // A path given to DoSave is used as it is, without a prompt. This makes the file that is then
    // turned read-only.
    ASSERT_TRUE(Doc()->DoSave(path.c_str()));
    const std::string saved = ReadFile(path);
    EXPECT_EQ(prompts, 0);
    ASSERT_TRUE(SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Doc()->m_text = "second";
    Doc()->SetModifiedFlag();
    EXPECT_TRUE(Doc()->DoFileSave());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(offered, path);
    EXPECT_EQ(ReadFile(path), saved);
    EXPECT_NE(ReadFile(copy).find("second"), std::string::npos);
    EXPECT_STREQ(Doc()->GetPathName(), copy.c_str());
    // The new file is writable: the next Save goes there without a question.
    EXPECT_TRUE(Doc()->DoFileSave());
    EXPECT_EQ(prompts, 1);
    // The folder outlives the test, so the file is made writable again.
    SetFileAttributes(path.c_str(), 0);
}

TEST_F(DocViewTest, AFirstOpenThatFailsLeavesRoomForANewDocument)
{
    // The very first document cannot be read: its window and the document both go ...
    const std::string bad = TempDir() + "/first-bad.vtd";
    std::ofstream(bad, std::ios::binary) << "\xff\xff\xff\xff\x7f";
    EXPECT_EQ(m_app->OpenDocumentFile(bad.c_str()), nullptr);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    // ... so File New makes a new one with a window of its own.
    m_app->OnFileNew();
    ASSERT_NE(m_app->m_pMainWnd, nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetActiveDocument(), nullptr);
}

TEST_F(DocViewTest, RecentFileListSurvivesARestart)
{
    m_app->LoadStdProfileSettings(3);
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    EXPECT_EQ(m_app->m_pRecentFileList->GetSize(), 0);
    // Names are compared without regard to case. After a, b and c the list is c, b, a;
    // "/data/A.vtd" replaces a and moves to the front, giving A, c, b; d then pushes b out and
    // leaves d, A, c.
    for (const char* name : {"/data/a.vtd", "/data/b.vtd", "/data/c.vtd", "/data/A.vtd", "/data/d.vtd"})
        m_app->AddToRecentFileList(name);
    // Newest first, at most three, a name already there moves to the front.
    CRecentFileList& list = *m_app->m_pRecentFileList;
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_STREQ(list[0], "/data/d.vtd");
    EXPECT_STREQ(list[1], "/data/A.vtd");
    EXPECT_STREQ(list[2], "/data/c.vtd");
    // Leaving the application is what writes the list to the profile, with the newest name under
    // File1. The second application below reads it from there.
    m_app->ExitInstance();
    EXPECT_STREQ(m_app->GetProfileString("Recent File List", "File1"), "/data/d.vtd");

    VlRegistryReload();
    CTestApp again;
    again.LoadStdProfileSettings(3);
    ASSERT_NE(again.m_pRecentFileList, nullptr);
    ASSERT_EQ(again.m_pRecentFileList->GetSize(), 3);
    EXPECT_STREQ((*again.m_pRecentFileList)[0], "/data/d.vtd");
    EXPECT_STREQ((*again.m_pRecentFileList)[2], "/data/c.vtd");

    // The File menu shows them; a recent file that cannot be opened leaves the list.
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_FILE_NEW, "&New");
    file.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    file.AppendMenu(MF_STRING, ID_APP_EXIT, "E&xit");
    // The command object is filled in by hand to point at the placeholder item at position 1.
    // UpdateMenu puts the three names in its place, so the menu goes from three items to five:
    // New, the names at positions 1 to 3, and Exit at position 4.
    CCmdUI ui;
    ui.m_pMenu = &file;
    ui.m_nIndex = 1;
    ui.m_nID = ID_FILE_MRU_FILE1;
    again.m_pRecentFileList->UpdateMenu(&ui);
    ASSERT_EQ(file.GetMenuItemCount(), 5);
    CString text;
    file.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&2 /data/A.vtd");
    EXPECT_EQ(file.GetMenuItemID(4), ID_APP_EXIT);
    // The ids follow the list from ID_FILE_MRU_FILE1 on, so adding one picks the second name,
    // "/data/A.vtd". It cannot be opened and the list shrinks from three to two.
    again.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(again.m_pRecentFileList->GetSize(), 2);
}

// Long paths show by their file name; two files of the same name in different folders show
// as many of their folders as tell them apart.
TEST(RecentFileNames, NamesThatCollideShowTheirFolders)
{
    // Room for six names, and paths of up to 40 characters show whole. "/data/Short.hdf" has 15;
    // each of the other four is longer and gets shortened.
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 6, 40);
    // Each Add puts its path in front, so the last one here has index 0. Three files are called
    // Kennel.hdf: the folder 2019 is enough to tell one apart, but two lie in a folder 2023 and
    // need the folder above it as well.
    for (const char* path : {"/home/breeder/databases/kennel/archive/old/Other.hdf",
                             "/home/breeder/databases/shows/2023/Kennel.hdf",
                             "/home/breeder/databases/archive/2023/Kennel.hdf",
                             "/home/breeder/databases/archive/2019/Kennel.hdf", "/data/Short.hdf"})
        list.Add(path);
    const auto shown = [&](int i) {
        CString name;
        EXPECT_TRUE(list.GetDisplayName(name, i, nullptr, 0));
        return std::string(name.GetString());
    };
    EXPECT_EQ(shown(0), "/data/Short.hdf") << "a short path shows whole";
    EXPECT_EQ(shown(1), ".../2019/Kennel.hdf");
    EXPECT_EQ(shown(2), ".../archive/2023/Kennel.hdf") << "its folder alone is another's too";
    EXPECT_EQ(shown(3), ".../shows/2023/Kennel.hdf");
    EXPECT_EQ(shown(4), "Other.hdf") << "a name no other file has shows alone";
}

// A document saved in a folder named in Cyrillic under a Japanese name: saved, titled with
// its real name on screen, remembered in the recent list across a restart and opened again.
TEST_F(DocViewTest, DocumentsWithForeignNamesSaveShowAndReopenFromTheRecentList)
{
    // Питомник
    const std::string dir = TempDir() + "/\xD0\x9F\xD0\xB8\xD1\x82\xD0\xBE\xD0\xBC\xD0\xBD\xD0\xB8\xD0\xBA";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string name = "\xE7\x8A\xAC\xE8\x88\x8E.vtd"; // 犬舎.vtd
    // Two forms of the name are in use: file functions take these native bytes, while titles, path
    // names and the recent list hold the program's text, so those are compared after
    // VlFromNativePath.
    const std::string path = dir + "/" + name;
    m_app->LoadStdProfileSettings(4);

    m_app->OnFileNew();
    ASSERT_NE(Doc(), nullptr);
    Doc()->m_text = "kennel";
    Doc()->SetModifiedFlag();
    // The file dialog gives its choice back as the program's text.
    VlSetFileNamePromptHook([&](CString& chosen, BOOL, LPCSTR) {
        chosen = VlFromNativePath(path);
        return TRUE;
    });
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    VlSetFileNamePromptHook(nullptr);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(ReadFile(path).find("kennel"), std::string::npos);
    EXPECT_STREQ(Doc()->GetTitle(), VlFromNativePath(name));
    Frame()->OnUpdateFrameTitle(TRUE);
    EXPECT_NE(VlShownText(Frame()).find(name), std::string::npos) << VlShownText(Frame());
    m_app->ExitInstance();

    VlRegistryReload();
    CTestApp again;
    again.LoadStdProfileSettings(4);
    ASSERT_NE(again.m_pRecentFileList, nullptr);
    ASSERT_GE(again.m_pRecentFileList->GetSize(), 1);
    EXPECT_STREQ((*again.m_pRecentFileList)[0], VlFromNativePath(path));
    // Only m_app was given a document template, so it opens the path that the second application
    // read from the stored list.
    CDocument* doc = m_app->OpenDocumentFile((*again.m_pRecentFileList)[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(static_cast<CTestDoc*>(doc)->m_text, "kennel");
    EXPECT_STREQ(doc->GetPathName(), VlFromNativePath(path));
}

TEST_F(DocViewTest, CommandLineNamesTheFileToOpen)
{
    CCommandLineInfo info;
    // The first argument is the program's own name and is not taken for a file. The switch is
    // recorded in m_bRunEmbedded and does not hide the file name after it.
    const char* argv[] = {"vellory", "/Embedding", "herd.vtd"};
    m_app->ParseCommandLine(info, 3, argv);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_STREQ(info.m_strFileName, "herd.vtd");
    EXPECT_TRUE(info.m_bRunEmbedded);
    CCommandLineInfo none;
    const char* argv0[] = {"vellory"};
    m_app->ParseCommandLine(none, 1, argv0);
    EXPECT_EQ(none.m_nShellCommand, CCommandLineInfo::FileNew);
    CCommandLineInfo absolute;
    // An absolute path starts with a slash just as a switch does, and must still be taken as the
    // file to open.
    const char* argvPath[] = {"vellory", "/home/anne/herd.vtd"};
    m_app->ParseCommandLine(absolute, 2, argvPath);
    EXPECT_EQ(absolute.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_STREQ(absolute.m_strFileName, "/home/anne/herd.vtd");
}

TEST_F(DocViewTest, MainFrameWithMenuStatusBarAndSplitterGrabsToPng)
{
    m_app->OnFileNew();
    CTestFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    Doc()->m_text = "Herd of twelve";
    Doc()->UpdateAllViews(nullptr);
    CMenu bar;
    bar.CreateMenu();
    CMenu file, view;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, ID_FILE_NEW, "&New");
    view.CreatePopupMenu();
    view.AppendMenu(MF_STRING, kCmdB, "&Beta");
    // Detach gives the popup up to the bar. Without it the local CMenu would still own the popup
    // and destroy it a second time at the end of the test.
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "&File");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(view.Detach()), "&View");
    frame->SetMenu(&bar);
    frame->RefreshMenuBar();
    frame->MoveWindow(0, 0, 640, 400);
    frame->m_status.SetPaneText(0, "Ready");
    // The first column is to be 250 wide and never under 50; the new width reaches the panes with
    // the RecalcLayout that follows.
    frame->m_splitter.SetColumnInfo(0, 250, 50);
    frame->m_splitter.RecalcLayout();
    VlPumpPendingMessages();

    int cur = 0, min = 0;
    frame->m_splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 250);
    EXPECT_EQ(min, 50);
    // The layout: menu bar at the top, the status bar at the bottom, the views between.
    CRect client, statusRect, viewArea = frame->GetViewArea();
    frame->GetClientRect(&client);
    frame->m_status.GetWindowRect(&statusRect);
    EXPECT_GT(VlMenuBarHeight(frame->GetSafeHwnd()), 0);
    EXPECT_EQ(viewArea.top, 0);
    EXPECT_EQ(viewArea.bottom, client.bottom - statusRect.Height());

    // Dragging the bar moves it and the first column keeps the new width.
    CPoint barPoint(252, 50);
    frame->m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barPoint.x, barPoint.y));
    frame->m_splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(202, 50));
    frame->m_splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(202, 50));
    frame->m_splitter.GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 200);

    const std::string png = TempDir() + "/main_frame.png";
    ASSERT_TRUE(VlGrabWindowToPng(frame, png.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlReadPng(png.c_str(), w, h, pixels));
    EXPECT_GE(h, client.Height() + VlMenuBarHeight(frame->GetSafeHwnd()));
    // The left view is white where nothing is written.
    const int y = h - statusRect.Height() - viewArea.Height() / 2;
    EXPECT_EQ(pixels[static_cast<size_t>(y * w + 100)], RGB(255, 255, 255));
    // Setting the variable to a path keeps a copy of the picture for looking at, replacing an
    // earlier one.
    if (const char* keep = std::getenv("VELLORY_KEEP_PNG"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    // The bar is a local object while the frame lives on until TearDown, so the frame must let go
    // of the menu before this test returns.
    frame->SetMenu(nullptr);
}

} // namespace

namespace {

constexpr int kFormEdit = 2001;

class CTestForm : public CFormView {
public:
    // The id must match the entry registered in the test's resource table, since the form is built
    // from the template found under it.
    CTestForm() : CFormView(61001) { }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kFormEdit, m_value); }
    int m_value = 17;
};

TEST_F(DocViewTest, FormViewIsBuiltFromItsTemplateAndFilledOnce)
{
    VlDialogTemplate t;
    t.style = WS_CHILD;
    t.cx = 120;
    t.cy = 40;
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    edit.x = 5, edit.y = 5, edit.cx = 60, edit.cy = 12;
    edit.id = kFormEdit;
    edit.className = "Edit";
    t.items.push_back(edit);
    static std::vector<BYTE> bytes;
    bytes = VlBuildDialogTemplate(t);
    static const VlResourceEntry table[] = {{nullptr, 5, nullptr, 61001, 0x0409, bytes.data(), bytes.size()}};
    VlRegisterResourceTable(table, 1);

    m_app->OnFileNew();
    ASSERT_NE(Frame(), nullptr);
    // Made with new because the view deletes itself when its window is destroyed; the pointer must
    // not be used after DestroyWindow.
    auto* form = new CTestForm;
    CCreateContext ctx;
    ctx.m_pCurrentDoc = Doc();
    ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 80), Frame(), 0xE950, &ctx));
    EXPECT_EQ(form->GetDocument(), Doc());
    // The form was created directly and not by the frame, so the test sends the initial update
    // itself. That runs the data exchange and puts the 17 from m_value into the edit.
    form->SendMessage(WM_INITIALUPDATE);
    CString text;
    form->GetDlgItemText(kFormEdit, text);
    EXPECT_STREQ(text, "17");
    form->SetDlgItemText(kFormEdit, "23");
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(form->m_value, 23);
    form->DestroyWindow(); // the view deletes itself with its window
    // The context had attached the form to the document as a third view; destroying it brings the
    // count back to the splitter's two.
    EXPECT_EQ(Doc()->GetViewCount(), 2);
    VlUnregisterResourceTable(table);

    CFormView missing(61002);
    EXPECT_FALSE(missing.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), Frame(), 0xE951, nullptr));
}

// A view whose window is made and then refused: the window goes, and the view with it.
class CRefusedView : public CView {
    DECLARE_DYNCREATE(CRefusedView)
public:
    BOOL Create(LPCSTR cls, LPCSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT id, void* context) override
    {
        // Once DestroyWindow returns, the object is gone, so nothing after it may touch a member;
        // returning a constant is still fine.
        if (CView::Create(cls, name, style, rect, parent, id, context))
            DestroyWindow();
        return FALSE;
    }
};
IMPLEMENT_DYNCREATE(CRefusedView, CView)

TEST_F(DocViewTest, AViewRefusedAfterItsWindowWasMadeIsNotTouchedAgain)
{
    m_app->OnFileNew();
    ASSERT_NE(Frame(), nullptr);
    const int views = Doc()->GetViewCount();
    CCreateContext ctx;
    ctx.m_pCurrentDoc = Doc();
    ctx.m_pNewViewClass = RUNTIME_CLASS(CRefusedView);
    // The caller learns of the refusal from FALSE alone and must return null without using or
    // deleting the view. The unchanged view count shows that the view also left the document.
    EXPECT_EQ(Frame()->CreateView(&ctx, 0xE960), nullptr);
    EXPECT_EQ(Doc()->GetViewCount(), views);
}

} // namespace

namespace {

// A document whose whole file goes through SerializeFile, which frames the contents.
class CFramedDoc : public CDocument {
public:
    void SerializeFile(CArchive& ar) override
    {
        ++m_nCalls;
        if (ar.IsStoring()) {
            ar << WORD(0xBEEF);
            Serialize(ar);
            return;
        }
        WORD frame = 0;
        ar >> frame;
        // The mark is checked before the contents are read, so a file with another start is
        // refused and m_text stays as it was.
        if (frame != 0xBEEF)
            AfxThrowArchiveException(CArchiveException::badSchema);
        Serialize(ar);
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    // Errors are counted and no message box is raised; the test using this class runs outside the
    // fixture and has no hook to answer one.
    void ReportSaveLoadException(LPCSTR, CException*, BOOL, UINT) override { ++m_nReports; }
    CString m_text;
    int m_nCalls = 0;
    int m_nReports = 0;
};

} // namespace

TEST(DocumentFile, OpenAndSaveGoThroughSerializeFile)
{
    const std::string path = TempDir() + "/framed.bin";
    CFramedDoc doc;
    // The document lives on the stack, so the framework must not delete it; the same holds for the
    // reader below.
    doc.m_bAutoDelete = FALSE;
    doc.m_text = "herd";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(doc.m_nCalls, 1);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The WORD 0xBEEF is stored low byte first as EF BE, then comes the string's length 04 and its
    // four letters: 2 + 1 + 4 = 7 bytes. The mark comes once and in front, so the save went
    // through SerializeFile and not straight to Serialize.
    EXPECT_EQ(bytes, std::string("\xEF\xBE\x04herd", 7));
    CFramedDoc reader;
    reader.m_bAutoDelete = FALSE;
    ASSERT_TRUE(reader.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reader.m_nCalls, 1);
    EXPECT_STREQ(reader.m_text, "herd");
    EXPECT_EQ(reader.m_nReports, 0);
}
