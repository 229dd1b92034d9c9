// The main database document on the program's road: New, Save, Save As, Open and Close
// through the file prompts, the recent-file list, the question before a modified database
// is left, and reading another database file for another purpose.
#include "app_fixture.h"

#include "database/document/doc_settings.h"
#include "database/document/record_list_host.h"
#include "database/document/register_parts.h"
#include "shell/record_kind.h"
#include "shell/work_with_bar.h"
#include "store/records/record.h"
#include "ui/windows/tab_container.h"

#include "platform/transfer/dragdrop.h"
#include "platform/windows/wnd_extras.h"
#include "shell/idle_processing.h"
#include "shell/lookup_services.h"
#include "shell/main_database_doc.h"
#include "ui/messages/progress_wnd.h"
#include "ui/windows/record_pages_wnd.h"
#include "ui/windows/splash_wnd.h"

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

namespace {

using apptest::StartedApp;

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class MainDocument : public StartedApp { };

// A main database that notes, while its file is written or read, the progress window on
// the screen and whether the main window still takes input.
class WatchedDoc : public CMainDatabaseDoc {
public:
    void Serialize(CArchive& ar) override
    {
        std::string seen = "none";
        if (HWND h = FindWindow("VelloryProgressWnd", nullptr))
            if (auto* progress = dynamic_cast<CProgressWnd*>(CWnd::FromHandle(h)))
                seen = !progress->IsWindowVisible() ? "hidden"
                    : progress->m_strText.IsEmpty() ? progress->m_strTitle.GetString()
                                                    : progress->m_strText.GetString();
        CWnd* main = AfxGetMainWnd();
        m_seen.push_back(seen + (main && !main->IsWindowEnabled() ? " (main window disabled)" : ""));
        CMainDatabaseDoc::Serialize(ar);
    }
    std::vector<std::string> m_seen;
};

// A database file dropped from the desktop on the main window is opened, after the usual
// question about the changed database that is left.
TEST_F(MainDocument, ADatabaseFileDroppedOnTheWindowIsOpened)
{
    ASSERT_TRUE(Start());
    const std::string kennel = Path("Kennel.hdf");
    fileAnswers.push_back(kennel);
    GetMainDatabaseDoc()->OnFileSaveAs();
    app->OnFileNew();
    GetMainDatabaseDoc()->SetModifiedFlag(TRUE);
    ASSERT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty());
    CMainFrame* frame = Frame();
    frame->ShowWindow(SW_SHOWNORMAL);
    VlPumpPendingMessages();

    boxes.clear();
    boxAnswers.push_back(IDNO); // leave the changes of the new database
    EXPECT_TRUE(VlDropFilesFromDesktop(frame, {CString(kennel.c_str())}, CPoint(300, 200)));
    VlPumpMessagesUntil([&] { return GetMainDatabaseDoc()->GetPathName() == kennel.c_str(); });
    EXPECT_STREQ(GetMainDatabaseDoc()->GetPathName(), kennel.c_str());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("untitled"), std::string::npos) << boxes[0];
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_STREQ(caption, "Vellory for Vivezuds - Kennel.hdf");
}

TEST_F(MainDocument, SaveAsThenNewThenOpenBringsTheDatabaseBack)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    doc->m_accounting.vatNumber = "GB 123 4567 89";
    doc->SetModifiedFlag(TRUE);

    // Save on a new database asks for a name.
    const std::string path = Path("Stud Book.hdf");
    fileAnswers.push_back(path);
    doc->OnFileSave();
    ASSERT_EQ(prompts, std::vector<std::string>{"save"});
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path.c_str());
    // The file starts with the versioned header: magic, version 11, the species word.
    const std::string bytes = Bytes(path);
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 12), std::string("\x13\xFD\x0B\x00\x07vivezud", 12));
    // The recent-file list has it first.
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ((*app->m_pRecentFileList)[0], path.c_str());
    // The caption names it.
    CString caption;
    Frame()->GetWindowText(caption);
    EXPECT_EQ(caption, "Vellory for Vivezuds - Stud Book.hdf");

    // File New: an empty database, nothing asked (nothing changed).
    app->OnFileNew();
    doc = GetMainDatabaseDoc();
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_TRUE(doc->m_accounting.vatNumber.IsEmpty());
    EXPECT_TRUE(boxes.empty());

    // File Open through the prompt brings it back.
    fileAnswers.push_back(path);
    app->OnFileOpen();
    doc = GetMainDatabaseDoc();
    EXPECT_EQ(doc->GetPathName(), path.c_str());
    EXPECT_EQ(doc->m_accounting.vatNumber, "GB 123 4567 89");
    EXPECT_FALSE(doc->IsModified());

    if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
        VlGrabWindowToPng(Frame(), (std::string(out) + "/main_frame_opened.png").c_str());
}

// Opening a database removes from its folder what a save stopped dead left there (a file
// named as a save names its temporary file) and nothing else.
TEST_F(MainDocument, OpeningRemovesWhatAStoppedSaveLeftBesideTheDatabase)
{
    ASSERT_TRUE(Start());
    const std::string path = Path("Stud Book.hdf");
    ASSERT_TRUE(GetMainDatabaseDoc()->OnSaveDocument(path.c_str()));
    std::ofstream(Path("_$x9e0c9.0123abcd"), std::ios::binary) << "half a database";
    std::ofstream(Path("_$x9e0c9.789"), std::ios::binary) << "somebody else's";
    fileAnswers.push_back(path);
    app->OnFileOpen();
    EXPECT_EQ(GetMainDatabaseDoc()->GetPathName(), path.c_str());
    EXPECT_FALSE(std::filesystem::exists(Path("_$x9e0c9.0123abcd")));
    EXPECT_EQ(Bytes(Path("_$x9e0c9.789")), "somebody else's");
}

// New and Open ask for the lookup databases (which open only when they are not open yet); a
// file read for another purpose does not.
int g_lookupOpenings = 0;

TEST_F(MainDocument, NewAndOpenOpenTheLookupDatabases)
{
    ASSERT_TRUE(Start());
    struct Restore {
        LookupDatabaseServices saved = GetLookupDatabaseServices();
        ~Restore() { SetLookupDatabaseServices(saved); }
    } restore;
    LookupDatabaseServices counting = restore.saved;
    g_lookupOpenings = 0;
    counting.openDatabases = [] { ++g_lookupOpenings; };
    SetLookupDatabaseServices(counting);
    const std::string path = Path("Kennel.hdf");
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(g_lookupOpenings, 0);

    app->OnFileNew();
    EXPECT_EQ(g_lookupOpenings, 1);
    fileAnswers.push_back(path);
    app->OnFileOpen();
    EXPECT_EQ(g_lookupOpenings, 2);
    {
        CMainDatabaseDoc source;
        source.SetSourceMode(TRUE);
        EXPECT_TRUE(source.OnOpenDocument(path.c_str()));
    }
    EXPECT_EQ(g_lookupOpenings, 2);
}

TEST_F(MainDocument, SaveKeepsTheEarlierVersion)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    const std::string path = Path("Herd.hdf");
    fileAnswers.push_back(path);
    doc->OnFileSaveAs();
    const std::string first = Bytes(path);
    doc->m_accounting.nextNumber = 77;
    doc->SetModifiedFlag(TRUE);
    doc->OnFileSave();
    EXPECT_EQ(Bytes(Path("Herd.hd1")), first);
    EXPECT_NE(Bytes(path), first);
}

// Once an autosave has run, every save until the next Open or New replaces the file: the
// earlier versions keep what was there before the autosaves began.
TEST_F(MainDocument, AfterAnAutosaveSavesNoLongerShiftTheEarlierVersions)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    const std::string path = Path("Herd.hdf");
    auto saveWith = [&](DWORD next, bool autosave) {
        doc->m_accounting.nextNumber = next;
        doc->SetModifiedFlag(TRUE);
        if (autosave)
            Frame()->SendMessage(WM_COMMAND, ID_AUTOSAVE_DATABASE, 0);
        else
            doc->OnFileSave();
    };
    fileAnswers.push_back(path);
    saveWith(1, false);
    const std::string saved1 = Bytes(path);
    saveWith(2, false);
    const std::string saved2 = Bytes(path);
    ASSERT_EQ(Bytes(Path("Herd.hd1")), saved1);

    // The first autosave still keeps the file it replaces, as any save before it did.
    saveWith(3, true);
    const std::string autosaved = Bytes(path);
    EXPECT_NE(autosaved, saved2);
    EXPECT_EQ(Bytes(Path("Herd.hd1")), saved2);
    EXPECT_EQ(Bytes(Path("Herd.hd2")), saved1);

    // From then on the file is replaced: a second autosave and the user's own save leave
    // the earlier versions as they were.
    saveWith(4, true);
    saveWith(5, false);
    EXPECT_NE(Bytes(path), autosaved);
    EXPECT_EQ(Bytes(Path("Herd.hd1")), saved2);
    EXPECT_EQ(Bytes(Path("Herd.hd2")), saved1);
    EXPECT_FALSE(std::filesystem::exists(Path("Herd.hd3")));

    // Opening the database again starts with rotation as usual.
    fileAnswers.push_back(path);
    app->OnFileOpen();
    doc = GetMainDatabaseDoc();
    const std::string opened = Bytes(path);
    saveWith(6, false);
    EXPECT_EQ(Bytes(Path("Herd.hd1")), opened);
    EXPECT_EQ(Bytes(Path("Herd.hd2")), saved2);
}

TEST_F(MainDocument, SavingAndOpeningShowAProgressWindowWhileTheFileIsWrittenOrRead)
{
    ASSERT_TRUE(Start());
    const std::string path = Path("Stud Book.hdf");
    {
        WatchedDoc doc;
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        // The bytes are counted first, with no window; the file is then written under a
        // bar titled with its path.
        EXPECT_EQ(doc.m_seen, (std::vector<std::string>{"none", "Saving " + path + " (main window disabled)"}));
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        ASSERT_EQ(doc.m_seen.size(), 3u);
        EXPECT_EQ(doc.m_seen[2], "Opening Database Stud Book.hdf... (main window disabled)");
    }
    // Both are gone afterwards and the main window takes input again.
    EXPECT_EQ(FindWindow("VelloryProgressWnd", nullptr), nullptr);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    // A file read for another purpose shows nothing.
    WatchedDoc source;
    source.SetSourceMode(TRUE);
    ASSERT_TRUE(source.OnOpenDocument(path.c_str()));
    EXPECT_EQ(source.m_seen, std::vector<std::string>{"none"});
}

TEST_F(MainDocument, LeavingAModifiedDatabaseAsksToSave)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    doc->SetModifiedFlag(TRUE);

    // Cancel keeps the database open and modified.
    boxAnswers.push_back(IDCANCEL);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Save changes to"), std::string::npos) << boxes[0];
    EXPECT_EQ(GetMainDatabaseDoc(), doc);
    EXPECT_TRUE(doc->IsModified());

    // Yes saves it under the name given, then closes it.
    const std::string path = Path("Closing.hdf");
    boxAnswers.push_back(IDYES);
    fileAnswers.push_back(path);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Bytes(path).substr(0, 2), "\x13\xFD");
    ASSERT_NE(GetMainDatabaseDoc(), nullptr);
    EXPECT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty());

    // File New on a modified database asks too.
    GetMainDatabaseDoc()->SetModifiedFlag(TRUE);
    boxAnswers.push_back(IDNO);
    app->OnFileNew();
    EXPECT_EQ(boxes.size(), 3u);
}

TEST_F(MainDocument, ClosingTheProgramWithAModifiedDatabaseAsksToSave)
{
    ASSERT_TRUE(Start());
    GetMainDatabaseDoc()->SetModifiedFlag(TRUE);
    boxes.clear();
    boxAnswers.push_back(IDCANCEL);
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Save changes to"), std::string::npos) << boxes.back();
    ASSERT_NE(Frame(), nullptr) << "Cancel keeps the program open";

    boxAnswers.push_back(IDNO);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

// The window's close box (or Alt+F4) and the end of the desktop session while a form is
// being designed: the user is told to finish first and the program stays, database and all;
// once the designer is left, closing goes on as usual.
TEST_F(MainDocument, ClosingWhileAFormIsDesignedKeepsTheProgramOpen)
{
    ASSERT_TRUE(Start());
    VlPumpPendingMessages(); // what start-up posted, before the designer opens
    GetMainDatabaseDoc()->SetModifiedFlag(TRUE);
    g_designMode = 1;
    boxes.clear();
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "You need to finish designing the form before you can do this");
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(GetMainDatabaseDoc()->IsModified());

    boxes.clear();
    EXPECT_EQ(Frame()->SendMessage(WM_QUERYENDSESSION), 0) << "the session may not end under the designer";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "You need to finish designing the form before you can do this");

    g_designMode = 0;
    boxes.clear();
    boxAnswers.push_back(IDNO); // the changes are given up
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Save changes to"), std::string::npos) << boxes.back();
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(MainDocument, AFileThatIsNoDatabaseIsRefusedAndLeavesAnEmptyOne)
{
    ASSERT_TRUE(Start());
    const std::string path = Path("Letter.hdf");
    std::ofstream(path, std::ios::binary) << "Dear breeder, ...";
    fileAnswers.push_back(path);
    app->OnFileOpen();
    ASSERT_FALSE(boxes.empty());
    ASSERT_NE(GetMainDatabaseDoc(), nullptr);
    EXPECT_TRUE(GetMainDatabaseDoc()->GetPathName().IsEmpty());
}

// A file refused while a saved database is open, once the open has begun to read it, leaves
// an empty database in its place, and the window says so: no longer the old file's name in
// the caption, nothing to save, and a later Save asks for a name rather than writing the
// empty database over the old file. A file that cannot be opened at all is refused before
// anything is let go: the database stays open as it was, changes and all, and nothing asks
// to save them.
TEST_F(MainDocument, ARefusedOpenLeavesAnUntitledEmptyDatabaseNotTheOldName)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    ASSERT_NE(doc, nullptr);
    doc->m_accounting.vatNumber = "GB 123 4567 89";
    doc->SetModifiedFlag(TRUE);
    const std::string kept = Path("Stud Book.hdf");
    fileAnswers.push_back(kept);
    doc->OnFileSave();
    const std::string saved = Bytes(kept);
    ASSERT_FALSE(saved.empty());

    // A file that is no database, a database cut short, and a file that cannot be read.
    const std::string letter = Path("Letter.hdf");
    std::ofstream(letter, std::ios::binary) << "Dear breeder, ...";
    const std::string cut = Path("Cut Short.hdf");
    std::ofstream(cut, std::ios::binary) << saved.substr(0, saved.size() / 2);
    const std::string gone = Path("Gone.hdf");
    struct Case {
        std::string file;
        bool modified; // the user chose not to save changes to the database being left
    };
    const Case cases[] = {{letter, false}, {letter, true}, {cut, false}, {gone, false}, {gone, true}};
    for (const Case& c : cases) {
        const std::string& refused = c.file;
        const bool modified = c.modified;
        SCOPED_TRACE(refused + (modified ? " (modified)" : ""));
        fileAnswers.push_back(kept);
        app->OnFileOpen();
        doc = GetMainDatabaseDoc();
        ASSERT_EQ(doc->GetPathName(), kept.c_str());
        ASSERT_EQ(doc->m_accounting.vatNumber, "GB 123 4567 89");
        if (modified) {
            doc->SetModifiedFlag(TRUE);
            boxAnswers.push_back(IDNO);
        }
        boxes.clear();
        fileAnswers.push_back(refused);
        app->OnFileOpen();
        ASSERT_FALSE(boxes.empty()) << "the refusal is reported";
        doc = GetMainDatabaseDoc();
        ASSERT_NE(doc, nullptr);
        if (refused == gone) {
            EXPECT_EQ(
                boxes,
                std::vector<std::string>{"The file " + gone + " could not be opened.\n" + gone + " was not found."});
            EXPECT_EQ(doc->GetPathName(), kept.c_str());
            EXPECT_EQ(doc->m_accounting.vatNumber, "GB 123 4567 89");
            EXPECT_EQ(doc->IsModified() != FALSE, modified);
            if (modified)
                boxAnswers.clear();
            doc->SetModifiedFlag(FALSE);
            continue;
        }
        EXPECT_TRUE(doc->GetPathName().IsEmpty()) << modified;
        EXPECT_EQ(doc->GetTitle(), "untitled") << modified;
        EXPECT_TRUE(doc->m_accounting.vatNumber.IsEmpty()) << modified;
        EXPECT_FALSE(doc->IsModified()) << modified;
        CString caption;
        Frame()->GetWindowText(caption);
        EXPECT_EQ(caption, "Vellory for Vivezuds - untitled") << modified;
        // Save asks for a name; cancelled, the old file is as it was.
        prompts.clear();
        doc->SetModifiedFlag(TRUE);
        doc->OnFileSave();
        EXPECT_EQ(prompts, std::vector<std::string>{"save"}) << modified;
        EXPECT_EQ(Bytes(kept), saved) << modified;
        doc->SetModifiedFlag(FALSE);
    }
}

// An untitled database the user chose not to save, then a file that does not open as a
// database: what is left is the empty untitled database, and nothing in it is changed, so
// closing asks nothing. An untitled database with no changes stays without changes too. A
// file that cannot be opened at all leaves the untitled database as it was, without asking
// to save it first.
TEST_F(MainDocument, ARefusedOpenOfAnUntitledDatabaseLeavesItUnchanged)
{
    ASSERT_TRUE(Start());
    const std::string letter = Path("Letter.hdf");
    std::ofstream(letter, std::ios::binary) << "Dear breeder, ...";
    const std::string gone = Path("Gone.hdf");
    struct Case {
        std::string file;
        bool modified; // the untitled database had changes the user chose not to save
    };
    const Case cases[] = {{gone, true}, {gone, false}, {letter, true}, {letter, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.modified ? " (modified)" : ""));
        app->OnFileNew();
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->GetPathName().IsEmpty());
        ASSERT_FALSE(doc->IsModified());
        // What a new database holds of its own: the built-in text styles, printer/paper
        // configurations and the other lists the database keeps, and each register's
        // standard indexes.
        std::vector<long> builtIn;
        for (int i = 0; i < doc->GetDocItemListCount(); ++i)
            builtIn.push_back(long(doc->GetDocItemList(i)->GetCount()));
        for (int i = 0; i < doc->GetRegisterCount(); ++i)
            builtIn.push_back(long(doc->GetRegister(i)->m_indexes.size()));
        ASSERT_GT(std::accumulate(builtIn.begin(), builtIn.end(), 0L), 0L);
        if (c.modified) {
            doc->m_accounting.vatNumber = "GB 123 4567 89";
            doc->SetModifiedFlag(TRUE);
            boxAnswers.push_back(IDNO);
        }
        boxes.clear();
        fileAnswers.push_back(c.file);
        app->OnFileOpen();
        doc = GetMainDatabaseDoc();
        ASSERT_NE(doc, nullptr);
        if (c.file == gone) {
            EXPECT_EQ(
                boxes,
                std::vector<std::string>{"The file " + gone + " could not be opened.\n" + gone + " was not found."});
            boxAnswers.clear();
            EXPECT_TRUE(doc->GetPathName().IsEmpty());
            EXPECT_EQ(doc->m_accounting.vatNumber, c.modified ? "GB 123 4567 89" : "");
            EXPECT_EQ(doc->IsModified() != FALSE, c.modified);
            doc->SetModifiedFlag(FALSE);
            continue;
        }
        ASSERT_EQ(boxes.size(), c.modified ? 2u : 1u) << "the save question, then the refusal";
        if (c.modified) {
            EXPECT_EQ(boxes.front(), "Save changes to untitled?");
        }
        EXPECT_TRUE(doc->GetPathName().IsEmpty());
        EXPECT_EQ(doc->GetTitle(), "untitled");
        EXPECT_TRUE(doc->m_accounting.vatNumber.IsEmpty());
        EXPECT_FALSE(doc->IsModified());
        // It is a whole empty database, with all of that.
        std::vector<long> held;
        for (int i = 0; i < doc->GetDocItemListCount(); ++i)
            held.push_back(long(doc->GetDocItemList(i)->GetCount()));
        for (int i = 0; i < doc->GetRegisterCount(); ++i)
            held.push_back(long(doc->GetRegister(i)->m_indexes.size()));
        EXPECT_EQ(held, builtIn);
        // Leaving it asks nothing.
        boxes.clear();
        EXPECT_TRUE(doc->SaveModified());
        EXPECT_TRUE(boxes.empty());
    }
}

// A database of format version 2 (an older program's): its header, then the body of a
// database saved now.
std::string Version2File(const std::string& current)
{
    // The current header of a new database: magic, version, species word, build,
    // accounting settings, the two option bytes, the dropped text and the terms flag.
    constexpr std::size_t kCurrentHeader = 29;
    return std::string("\x13\xFD\x02\x00\x07vivezud"
                       "\xD1\x01\x00\x00"                     // build 465
                       "\x00\x00\x01\x01\x00\x00\x00\x00\x00" // accounting settings
                       "\x00\x00",                            // option bytes
                       27) +
        current.substr(kCurrentHeader);
}

TEST_F(MainDocument, ReadingForAnotherPurposeNeverConvertsOrRepairs)
{
    ASSERT_TRUE(Start());
    const std::string saved = Path("Now.hdf");
    fileAnswers.push_back(saved);
    GetMainDatabaseDoc()->OnFileSaveAs();
    const std::string current = Bytes(saved);
    ASSERT_GT(current.size(), 29u);
    ASSERT_EQ(current.substr(27, 2), std::string("\x00\x00", 2)); // empty text, no stored terms
    const std::string path = Path("Old2.hdf");
    std::ofstream(path, std::ios::binary) << Version2File(current);

    CMainDatabaseDoc source;
    source.SetSourceMode(TRUE);
    ASSERT_TRUE(source.OnOpenDocument(path.c_str()));
    EXPECT_FALSE(source.GetLoadConversion().Any());
    EXPECT_FALSE(source.IsModified());

    // Opened to work on, it is checked and repaired and opens modified, so the next save
    // writes the current format.
    CMainDatabaseDoc worked;
    ASSERT_TRUE(worked.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(worked.GetLoadConversion().checkAndRepair);
    EXPECT_TRUE(worked.IsModified());
    const std::string again = Path("Again.hdf");
    ASSERT_TRUE(worked.OnSaveDocument(again.c_str()));
    EXPECT_EQ(Bytes(again).substr(0, 4), std::string("\x13\xFD\x0B\x00", 4));
    // The file itself is left as it was.
    EXPECT_EQ(Bytes(path), Version2File(current));
}

} // namespace

CString SplashText()
{
    return "Vellory for breeders";
}

// The splash stands for the progress window while the start-up database opens: opening a
// database while it is up leaves it up and shows no progress window of its own (the one
// window of the progress kind on the screen is the splash, the main window not disabled).
TEST_F(MainDocument, OpeningWhileTheSplashIsUpKeepsTheSplash)
{
    SetSplashAboutTextSource(&SplashText);
    ASSERT_TRUE(Start());
    const std::string path = Path("Splash.hdf");
    {
        WatchedDoc doc;
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    EnableSplashWindow(TRUE);
    ShowSplashWindow();
    ASSERT_TRUE(IsSplashWindowVisible());
    {
        WatchedDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.m_seen, std::vector<std::string>{"Vellory for breeders"});
    }
    EXPECT_TRUE(IsSplashWindowVisible());
    HideSplashWindow();
    EXPECT_FALSE(IsSplashWindowVisible());
    SetSplashAboutTextSource(nullptr);
}

namespace {

// A record list as the Work With bar holds it, with nothing of its own to show.
class CQuietRecordList : public CWnd, public CRecordListHost {
    DECLARE_DYNCREATE(CQuietRecordList)
public:
    CRecordRegister* GetListRegister() const override { return m_pRegister; }
    void SetListRegister(CRecordRegister* reg) override { m_pRegister = reg; }
    CView* GetListViewWindow() override { return nullptr; }
    CRecordIndex* GetActiveIndex() override { return nullptr; }
    CString GetChosenIndexName() override { return CString(); }
    LONG GetSelectedRecord() override { return 0x100000; }
    void SelectIndexQuietly(const char*) override { }
    void DropRowSelection() override { }
    void RefreshRows() override { }
    void UpdateCounts() override { }
    void FocusList() override { }
    void FocusQuickSearch() override { }
    void MarkIndexListChanged() override { }
    // Made by the bar from its class, it goes with its window, as the program's list does.
    void PostNcDestroy() override { delete this; }
    CRecordRegister* m_pRegister = nullptr;
};
IMPLEMENT_DYNCREATE(CQuietRecordList, CWnd)

// A record type's pane of forms: one page for each kind of form (document, text, HTML).
class CFormKindsPane : public CTabContainerWnd {
    DECLARE_DYNCREATE(CFormKindsPane)
public:
    void AddInitialPages(void*) override
    {
        for (const char* title : {"Document", "Text", "HTML"})
            AddPage(-1, title, RUNTIME_CLASS(CBlankView), nullptr);
    }
};
IMPLEMENT_DYNCREATE(CFormKindsPane, CTabContainerWnd)

// An animal record with nothing of its own.
class CPlainAnimal : public CRecord {
    DECLARE_DYNCREATE(CPlainAnimal)
};
IMPLEMENT_DYNCREATE(CPlainAnimal, CRecord)

void AddKennelField(CFieldTable& t)
{
    t.AddTextField(2, 0x50E, "Kennel\nKennel\nKennel\nKennel\n20");
}

CRecordKind& AnimalKind()
{
    static CRecordKind kind([] {
        RecordKindDesc d;
        d.typeKey = "Animal";
        d.recordClass = RUNTIME_CLASS(CPlainAnimal);
        d.registerIndex = kRegAnimal;
        d.addFields = AddKennelField;
        d.singular = "vivezud";
        d.plural = "vivezuds";
        return d;
    }());
    return kind;
}

class SavedViewChoices : public StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegAnimal, {[] { AnimalKind().Register(); }, [] { return &AnimalKind().Table(); }});
        SetRecordListPageClass(RUNTIME_CLASS(CQuietRecordList));
        SetRightPanePageClass(RUNTIME_CLASS(CFormKindsPane));
    }
    void TearDown() override
    {
        StartedApp::TearDown();
        SetRecordListPageClass(nullptr);
        SetRightPanePageClass(nullptr);
    }
    // The kind of form the animals' pane shows.
    int AnimalFormsPage() const
    {
        CMainDatabaseDoc* doc = GetMainDatabaseDoc();
        auto* right = dynamic_cast<CTabContainerWnd*>(Frame()->GetRightPane());
        const int page = int(doc->GetMainRegister(kRegAnimal).m_nIndex) + 1;
        if (!right || page < 1 || page >= right->GetPageCount())
            return -2;
        auto* forms = dynamic_cast<CTabContainerWnd*>(right->GetPageWnd(page));
        return forms ? forms->GetCurrentPage() : -2;
    }
};

} // namespace

// The kind of form a record type's pane showed last comes back with its database.
TEST_F(SavedViewChoices, EachRecordTypeShowsTheKindOfFormItShowedLast)
{
    ASSERT_TRUE(Start());
    const std::string kennel = Path("Kennel.hdf");
    fileAnswers.push_back(kennel);
    GetMainDatabaseDoc()->OnFileSaveAs();
    VlPumpPendingMessages();
    ASSERT_EQ(AnimalFormsPage(), 0);

    // The user shows the animals' text forms (the pane keeps the choice in the settings).
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    auto* right = dynamic_cast<CTabContainerWnd*>(Frame()->GetRightPane());
    const int position = int(doc->GetMainRegister(kRegAnimal).m_nIndex);
    auto* forms = dynamic_cast<CTabContainerWnd*>(right->GetPageWnd(position + 1));
    ASSERT_NE(forms, nullptr);
    forms->SelectPage(1);
    doc->GetSettings()->SetDataView(position, 1);

    // Another database shows its own choice, the document forms; this one again its text forms.
    app->OnFileNew();
    VlPumpPendingMessages();
    EXPECT_EQ(AnimalFormsPage(), 0);
    ASSERT_NE(app->OpenDocumentFile(kennel.c_str()), nullptr) << (boxes.empty() ? "" : boxes.back());
    VlPumpPendingMessages();
    EXPECT_EQ(AnimalFormsPage(), 1);
}
