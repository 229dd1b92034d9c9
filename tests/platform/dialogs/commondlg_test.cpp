/*
 * Runs the common dialogs (file, colour, folder and print) with no user present: a hook receives
 * the request a dialog has built, checks it, fills in an answer and returns IDOK or IDCANCEL. The
 * tests then check what the dialog class or the plain call passes back to its caller. The hook is
 * one shared setting, so HookScope restores the previous one when its block ends, and it has to be
 * in place while the dialog runs. The spelling tests change a second shared setting, which they
 * save and restore themselves.
 */
#include "platform/windows/app.h"
#include "platform/dialogs/commondlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Installs a hook for one test and takes it away again.
class HookScope {
public:
    // Setting a hook returns the one it replaces. Scopes may therefore nest, as long as they end
    // in the reverse order of their creation.
    explicit HookScope(VlCommonDialogHook hook) : m_old(VlSetCommonDialogHook(std::move(hook))) {}
    ~HookScope() { VlSetCommonDialogHook(m_old); }

private:
    VlCommonDialogHook m_old;
};

class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

TEST_F(CommonDialogTest, OpenFileShowsTheFiltersAndReturnsTheChosenPath)
{
    // The hook copies the request before changing it, so seen keeps what the dialog asked for
    // while r carries the answer.
    VlCommonDialogRequest seen;
    HookScope hook([&](VlCommonDialogRequest& r) {
        seen = r;
        r.fileName = "/tmp/caf\xE9/notes.txt"; // Windows-1252 e-acute
        // Filter indexes count from 1, so 2 means "All files".
        r.filterIndex = 2;
        return IDOK;
    });
    // The filter text is pairs of description and pattern split by bars, with a double bar at the
    // end: four pieces make two filters.
    CFileDialog dlg(TRUE, "txt", "start.txt", OFN_FILEMUSTEXIST, "Text (*.txt)|*.txt|All files (*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = "/tmp";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen.kind, VlCommonDialogKind::Open);
    ASSERT_EQ(seen.filters.size(), 2u);
    EXPECT_STREQ(seen.filters[0].first, "Text (*.txt)");
    EXPECT_STREQ(seen.filters[0].second, "*.txt");
    EXPECT_STREQ(seen.filters[1].second, "*.*");
    EXPECT_STREQ(seen.folder, "/tmp");
    EXPECT_STREQ(seen.fileName, "start.txt");
    EXPECT_TRUE(seen.flags & OFN_FILEMUSTEXIST);
    EXPECT_STREQ(dlg.GetPathName(), "/tmp/caf\xE9/notes.txt");
    EXPECT_STREQ(dlg.GetFileName(), "notes.txt");
    // The extension comes without its dot, and the folder below without a closing slash.
    EXPECT_STREQ(dlg.GetFileExt(), "txt");
    EXPECT_STREQ(dlg.GetFileTitle(), "notes");
    EXPECT_STREQ(dlg.GetFolderPath(), "/tmp/caf\xE9");
    EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
}

TEST_F(CommonDialogTest, SaveAddsTheDefaultExtensionOnlyWhenTheNameHasNone)
{
    // Captured by reference, so a single hook can give a different answer for each case.
    std::string answer;
    HookScope hook([&](VlCommonDialogRequest& r) {
        EXPECT_EQ(r.kind, VlCommonDialogKind::Save);
        r.fileName = answer.c_str();
        return IDOK;
    });
    // The third case has a dot in its folder only. The extension must be looked for in the last
    // part of the path, or "/tmp/v1.2/report" would wrongly count as having one.
    struct Case {
        const char* chosen;
        const char* expected;
    } cases[] = {{"/tmp/report", "/tmp/report.txt"},
                 {"/tmp/report.csv", "/tmp/report.csv"},
                 {"/tmp/v1.2/report", "/tmp/v1.2/report.txt"}};
    for (const Case& c : cases) {
        answer = c.chosen;
        // The default extension is a list here, and just its first entry is added: "/tmp/report"
        // becomes "/tmp/report.txt".
        CFileDialog dlg(FALSE, "txt;*.text", nullptr, OFN_OVERWRITEPROMPT, "Text (*.txt)|*.txt||");
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_STREQ(dlg.GetPathName(), c.expected);
    }
}

TEST_F(CommonDialogTest, CancelAndTooSmallBuffersReturnNothing)
{
    {
        // The inner block removes the cancelling hook before the next one is installed.
        HookScope hook([](VlCommonDialogRequest&) { return IDCANCEL; });
        CFileDialog dlg(TRUE);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    HookScope hook([](VlCommonDialogRequest& r) {
        r.fileName = "/a/rather/long/path/name.txt";
        return IDOK;
    });
    // The chosen path needs 29 bytes with its terminator and the buffer has 10. The call has to
    // fail although the hook says IDOK, and must leave the old text whole instead of a cut path.
    char small[10] = "keep";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_STREQ(small, "keep");
}

TEST_F(CommonDialogTest, HeadlessWithoutAHookCancels)
{
    // An empty hook stands for no hook at all. The braces matter: with parentheses this line would
    // declare a function and install nothing.
    HookScope none{VlCommonDialogHook()};
    CFileDialog dlg(TRUE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    CColorDialog colour(RGB(1, 2, 3));
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
}

TEST_F(CommonDialogTest, ColourDialogReturnsTheColourAndTheCustomColours)
{
    // Slot 3 shows that the caller's custom colours reach the dialog, slot 5 that the dialog's
    // changes come back.
    COLORREF custom[16] = {};
    custom[3] = RGB(10, 20, 30);
    HookScope hook([](VlCommonDialogRequest& r) {
        EXPECT_EQ(r.kind, VlCommonDialogKind::Colour);
        EXPECT_EQ(r.colour, RGB(1, 2, 3));
        EXPECT_EQ(r.customColours[3], RGB(10, 20, 30));
        EXPECT_TRUE(r.flags & CC_FULLOPEN);
        r.customColours[5] = RGB(50, 60, 70);
        r.colour = RGB(200, 100, 0);
        return IDOK;
    });
    CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN | CC_ANYCOLOR);
    dlg.m_cc.lpCustColors = custom;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), RGB(200, 100, 0));
    EXPECT_EQ(custom[5], RGB(50, 60, 70));
}

// Filled by BrowseCallback, which gets its address through BROWSEINFO::lParam.
struct BrowseLog {
    bool initialized = false;
    std::string changedTo;
};

// Called while SHBrowseForFolder runs. At the start it sends the first folder and the status text
// to the dialog's window; on a change of selection it records the new path.
int BrowseCallback(HWND hwnd, UINT msg, LPARAM lParam, LPARAM data)
{
    auto* log = reinterpret_cast<BrowseLog*>(data);
    if (msg == BFFM_INITIALIZED) {
        log->initialized = true;
        // TRUE says that lParam is a path string and not an item list.
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>("/srv/pictures"));
        SendMessage(hwnd, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>("/srv/pictures"));
    } else if (msg == BFFM_SELCHANGED) {
        char path[MAX_PATH];
        if (SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path))
            log->changedTo = path;
    }
    return 0;
}

TEST_F(CommonDialogTest, FolderBrowserStartsWhereItsCallbackSaysAndReturnsTheFolder)
{
    HookScope hook([](VlCommonDialogRequest& r) {
        EXPECT_EQ(r.kind, VlCommonDialogKind::Folder);
        // These values were set by the callback, so BFFM_INITIALIZED must be handled before the
        // hook sees the request.
        EXPECT_STREQ(r.folder, "/srv/pictures");
        EXPECT_STREQ(r.statusText, "/srv/pictures");
        EXPECT_STREQ(r.title, "Please select a folder");
        // Choosing a folder here must also reach the callback as BFFM_SELCHANGED, which is what
        // fills log.changedTo.
        r.folder = "/srv/pictures/dogs";
        return IDOK;
    });
    BrowseLog log;
    char display[MAX_PATH] = {};
    BROWSEINFO bi{};
    bi.pszDisplayName = display;
    bi.lpszTitle = "Please select a folder";
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    bi.lpfn = BrowseCallback;
    bi.lParam = reinterpret_cast<LPARAM>(&log);
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    EXPECT_TRUE(log.initialized);
    EXPECT_EQ(log.changedTo, "/srv/pictures/dogs");
    EXPECT_STREQ(display, "dogs");
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_STREQ(path, "/srv/pictures/dogs");
    IMalloc* malloc = nullptr;
    ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
    // The caller owns the returned list and frees it with the shell's allocator.
    malloc->Free(pidl);
    malloc->Release();
}

TEST_F(CommonDialogTest, FolderBrowserCancelledAndOverlongPaths)
{
    {
        HookScope hook([](VlCommonDialogRequest&) { return IDCANCEL; });
        BROWSEINFO bi{};
        EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
    }
    HookScope hook([](VlCommonDialogRequest& r) {
        // Five characters more than MAX_PATH: browsing still returns a list, but turning it into a
        // path must report failure because callers pass buffers of MAX_PATH.
        r.folder = CString('x', MAX_PATH + 5);
        return IDOK;
    });
    BROWSEINFO bi{};
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    char path[MAX_PATH];
    EXPECT_FALSE(SHGetPathFromIDList(pidl, path));
    CoTaskMemFree(pidl);
}

TEST_F(CommonDialogTest, PrintSetupChoosesAPrinterAndItsSettings)
{
    HookScope hook([](VlCommonDialogRequest& r) {
        EXPECT_EQ(r.kind, VlCommonDialogKind::PrintSetup);
        // No printer was named, so the dialog must have picked one to start with.
        EXPECT_FALSE(r.printerName.IsEmpty());
        r.printerName = VL_PDF_PRINTER_NAME;
        r.devMode = VlDefaultDevMode(VL_PDF_PRINTER_NAME);
        r.devMode.dmOrientation = DMORIENT_LANDSCAPE;
        r.devMode.dmCopies = 3;
        return IDOK;
    });
    CPrintDialog dlg(TRUE);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetDeviceName(), VL_PDF_PRINTER_NAME);
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dlg.GetCopies(), 3);
}

TEST_F(CommonDialogTest, PrintSetupRefusesAPrinterThatDoesNotExist)
{
    HookScope hook([](VlCommonDialogRequest& r) {
        r.printerName = "No Such Printer";
        return IDOK;
    });
    CPrintDialog dlg(TRUE);
    dlg.m_printerName = VL_PDF_PRINTER_NAME;
    // The hook confirms, yet an unknown printer turns the result into a cancel and the earlier
    // name stays.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_STREQ(dlg.GetDeviceName(), VL_PDF_PRINTER_NAME);
}

TEST_F(CommonDialogTest, PrinterSettingsEditTheBlockOnlyWhenConfirmedAndValid)
{
    DEVMODE dm = VlDefaultDevMode(VL_PDF_PRINTER_NAME);
    // Compared byte by byte below, so a change to any field of the block would show.
    const DEVMODE before = dm;
    {
        HookScope hook([](VlCommonDialogRequest& r) {
            r.devMode.dmOrientation = DMORIENT_LANDSCAPE;
            return IDCANCEL;
        });
        EXPECT_FALSE(VlEditPrinterSettings(nullptr, VL_PDF_PRINTER_NAME, dm));
        EXPECT_EQ(std::memcmp(&dm, &before, sizeof dm), 0);
    }
    {
        HookScope hook([](VlCommonDialogRequest& r) {
            r.devMode.dmCopies = -7; // out of range
            return IDOK;
        });
        EXPECT_FALSE(VlEditPrinterSettings(nullptr, VL_PDF_PRINTER_NAME, dm));
        EXPECT_EQ(std::memcmp(&dm, &before, sizeof dm), 0);
    }
    HookScope hook([](VlCommonDialogRequest& r) {
        EXPECT_EQ(r.kind, VlCommonDialogKind::PrinterSettings);
        r.devMode.dmOrientation = DMORIENT_LANDSCAPE;
        return IDOK;
    });
    EXPECT_TRUE(VlEditPrinterSettings(nullptr, VL_PDF_PRINTER_NAME, dm));
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    // The hook still answers IDOK, so the failure comes from the printer name alone.
    EXPECT_FALSE(VlEditPrinterSettings(nullptr, "No Such Printer", dm));
}

} // namespace

// The colour dialog and the toolkit's own labels spell as the program's menus do: a British
// program shows no "Color" or "Customize" beside its "Colour" and "Customise".
TEST(DialogSpelling, TheColourDialogsTitleFollowsTheProgramsSpelling)
{
    VlEnsureGuiEngine();
    const BOOL saved = VlAmericanSpelling();
    std::string title;
    HookScope hook([&](VlCommonDialogRequest& r) {
        title = r.title.GetString();
        return IDCANCEL;
    });
    // Built before the spelling is set and run twice, which shows that the title is chosen in
    // DoModal and not in the constructor.
    CColorDialog dlg(RGB(1, 2, 3), 0);
    VlSetAmericanSpelling(FALSE);
    dlg.DoModal();
    EXPECT_EQ(title, "Colour");
    VlSetAmericanSpelling(TRUE);
    dlg.DoModal();
    EXPECT_EQ(title, "Color");
    VlSetAmericanSpelling(saved);
}

TEST(DialogSpelling, ToolkitWordsAreSpeltTheBritishWayUnlessAmericanIsChosen)
{
    const BOOL saved = VlAmericanSpelling();
    struct Case {
        const char* american;
        const char* british;
    };
    // The words keep their capitals and their ampersand mnemonics, and "Cancel", which has no
    // second spelling, passes through both ways.
    const Case cases[] = {
        {"&Basic colors", "&Basic colours"},
        {"&Pick Screen Color", "&Pick Screen Colour"},
        {"Customize Toolbar", "Customise Toolbar"},
        {"&Add to Custom Colors", "&Add to Custom Colours"},
        {"Cancel", "Cancel"},
    };
    VlSetAmericanSpelling(FALSE);
    for (const Case& c : cases)
        EXPECT_EQ(std::string(VlSpellDialogWords(c.american).GetString()), c.british);
    VlSetAmericanSpelling(TRUE);
    for (const Case& c : cases)
        EXPECT_EQ(std::string(VlSpellDialogWords(c.american).GetString()), c.american);
    VlSetAmericanSpelling(saved);
}
