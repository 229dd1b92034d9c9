// Folder and file fields: the filter list built from file type codes, the file and folder
// dialogs answered through the common-dialog hook, and the two buttons that write the
// choice into the edit before them (and leave it alone when the user cancels).
#include "controls/file_choosers.h"

#include "core/files/file_types.h"
#include "platform/windows/app.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "platform/docview/docview.h"
#include "platform/windows/msgloop.h"
#include "values/terms/term_tables.h"

#include "tests/controls/template_items.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Filters = std::vector<std::pair<std::string, std::string>>;

// Turns the flat list into pairs so that a failed comparison shows readable names and patterns.
// The text must be name, NUL, pattern, NUL, repeated to its end. With "A\0*.a\0" the name ends at
// 1 and the pattern at 5, which gives {"A", "*.a"}; p becomes 6, the size, and the loop stops. An
// empty list gives no pairs.
Filters FiltersOf(const std::string& list)
{
    Filters out;
    size_t p = 0;
    while (p < list.size()) {
        const size_t nameEnd = list.find('\0', p);
        const size_t patternEnd = list.find('\0', nameEnd + 1);
        out.emplace_back(list.substr(p, nameEnd - p), list.substr(nameEnd + 1, patternEnd - nameEnd - 1));
        p = patternEnd + 1;
    }
    return out;
}

// Gives the filters of a recorded request the same shape as the list overload, so what a dialog
// holds and what it hands to the hook can be compared with one EXPECT_EQ.
Filters FiltersOf(const VlCommonDialogRequest& request)
{
    Filters out;
    for (const auto& f : request.filters)
        out.emplace_back(f.first.GetString(), f.second.GetString());
    return out;
}

// Lets a test write type codes in braces where the dialogs and buttons take a CUIntArray. The
// order is kept, and it matters: entries are expected in the order of the codes, and the default
// extension comes from the first entry that has one.
CUIntArray Types(std::initializer_list<UINT> codes)
{
    CUIntArray out;
    for (UINT c : codes)
        out.Add(c);
    return out;
}

// Installs a common-dialog hook for one test and records what it was asked.
class HookScope {
public:
    // The installed function captures this, so the scope object has to stay where it was built for
    // as long as the hook is in place. The answer is copied into it and may itself refer to locals
    // of the test, which must therefore outlive the scope.
    explicit HookScope(std::function<int(VlCommonDialogRequest&)> answer)
    {
        m_old = VlSetCommonDialogHook([this, answer](VlCommonDialogRequest& r) {
            // The copy is taken before the answer runs. Requests therefore hold what the dialog
            // asked for, and a file or folder the answer writes into r does not show up in them.
            requests.push_back(r);
            return answer(r);
        });
    }
    // Puts back the hook that was there before, so one test's answers cannot leak into the next,
    // and nested scopes unwind correctly in reverse order.
    ~HookScope() { VlSetCommonDialogHook(m_old); }
    std::vector<VlCommonDialogRequest> requests;

private:
    VlCommonDialogHook m_old;
};

// ---- Filter list ------------------------------------------------------------------------------

const Filters kPictureMembers = {
    {"Windows bitmap files (*.bmp)", "*.bmp"},
    {"JPEG image files (*.jpg;*.jpe;*.jpeg)", "*.jpg;*.jpe;*.jpeg"},
    {"PNG image files (*.png)", "*.png"},
    {"Enhanced metafile files (*.emf)", "*.emf"},
    {"Metafile files (*.wmf)", "*.wmf"},
    // A kind whose name ends in "file" is not followed by a second "files".
    {"Quenmar graphics files (*.qgf)", "*.qgf"},
    {"PDF files (*.pdf)", "*.pdf"},
};

// One row of the table test: the codes to add, the pairs they must produce and the resulting
// default extension. The text in what is put into the failure trace to tell which row broke.
struct FilterCase {
    const char* what;
    std::vector<UINT> types;
    Filters expected;
    const char* defaultExtension;
};

TEST(FileDialogFilter, EntriesComeFromTheTypeCodes)
{
    // The group entry lists its patterns in the opposite order to the member entries that follow:
    // *.bmp comes last here but is the first member. Inside a kind the order is not turned round,
    // so JPEG stays *.jpg;*.jpe;*.jpeg.
    Filters pictures = {{"Picture files (*.pdf;*.qgf;*.wmf;*.emf;*.png;*.jpg;*.jpe;*.jpeg;*.bmp)",
                         "*.pdf;*.qgf;*.wmf;*.emf;*.png;*.jpg;*.jpe;*.jpeg;*.bmp"}};
    pictures.insert(pictures.end(), kPictureMembers.begin(), kPictureMembers.end());
    Filters picturesAndGedcom = pictures;
    picturesAndGedcom.push_back({"GEDCOM files (*.ged)", "*.ged"});

    // The default extension is the first entry's pattern text without its leading "*.", with the
    // rest left on: "*.txt;*.csv" gives "txt;*.csv". An "*.*" entry is passed over, so codes 0 and
    // 3 give "ged". In the last row 99 and 23 add no entry, and 9 alone supplies "bmp".
    const FilterCase cases[] = {
        {"a plain type", {16}, {{"Text files (*.txt;*.csv)", "*.txt;*.csv"}}, "txt;*.csv"},
        {"all files give no default extension", {0, 3}, {{"All files (*.*)", "*.*"}, {"GEDCOM files (*.ged)", "*.ged"}},
         "ged"},
        {"a group lists its members last first, then one entry each",
         {22},
         {{"Bitmap files (*.png;*.jpg;*.jpe;*.jpeg;*.bmp)", "*.png;*.jpg;*.jpe;*.jpeg;*.bmp"},
          {"Windows bitmap files (*.bmp)", "*.bmp"},
          {"JPEG image files (*.jpg;*.jpe;*.jpeg)", "*.jpg;*.jpe;*.jpeg"},
          {"PNG image files (*.png)", "*.png"}},
         "png;*.jpg;*.jpe;*.jpeg;*.bmp"},
        {"pictures and another type", {21, 3}, picturesAndGedcom,
         "pdf;*.qgf;*.wmf;*.emf;*.png;*.jpg;*.jpe;*.jpeg;*.bmp"},
        {"codes outside the table add nothing", {99, 23, 9}, {{"Windows bitmap files (*.bmp)", "*.bmp"}}, "bmp"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dialog for each row is needed because entries add up and the first default
        // extension stays.
        CFileDialogEx dlg(TRUE);
        CUIntArray types;
        for (UINT t : c.types)
            types.Add(t);
        dlg.AddFileTypes(types);
        EXPECT_EQ(FiltersOf(dlg.GetFilterList()), c.expected);
        EXPECT_STREQ(dlg.GetDefaultExtension().GetString(), c.defaultExtension);
        // The Win32 structure must follow the list as it grows, since the pointers in it are what
        // a dialog procedure reads. A null filter ends the whole test here, not just this row.
        ASSERT_NE(dlg.m_ofn.lpstrFilter, nullptr);
        EXPECT_STREQ(dlg.m_ofn.lpstrDefExt, c.defaultExtension);
    }
}

TEST(FileDialogFilter, EntryPatternsAreTheLastParenthesesAndTheFirstExtensionStays)
{
    // The extension given to the constructor counts as the first one, so neither "bak" nor "txt"
    // from the entries below may replace "dat".
    CFileDialogEx dlg(FALSE, "dat");
    // This text has two pairs of parentheses. Taking the first would give "old" as the pattern;
    // the last gives "*.bak". The name keeps both.
    dlg.AddFilterEntry("Backup (old) files (*.bak)");
    // Without parentheses there is no pattern to take, so the text is dropped and the expected
    // list has two entries for three calls.
    dlg.AddFilterEntry("no patterns here");
    dlg.AddFilterEntry("Text files (*.txt)");
    EXPECT_EQ(FiltersOf(dlg.GetFilterList()),
              (Filters{{"Backup (old) files (*.bak)", "*.bak"}, {"Text files (*.txt)", "*.txt"}}));
    EXPECT_STREQ(dlg.GetDefaultExtension().GetString(), "dat");
    // The NUL-separated form ends in an empty text.
    const std::string& list = dlg.GetFilterList();
    // Reads one character more than the list holds, because the closing empty text is a NUL beyond
    // its size. The comparison goes by length: a plain C string compare would stop at the NUL
    // after the first name.
    EXPECT_EQ(std::string(dlg.m_ofn.lpstrFilter, list.size() + 1), list + std::string(1, '\0'));
}

TEST(FileDialogFilter, TheBarFormOfTheConstructorIsKept)
{
    // The constructor's form separates names and patterns with bars and ends in two of them. It
    // has to come out as the same NUL-separated list, and the type set afterwards is appended
    // behind its entries instead of replacing them.
    CFileDialogEx dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Layouts (*.lay)|*.lay|All files (*.*)|*.*||");
    dlg.SetFileTypes(16);
    EXPECT_EQ(FiltersOf(dlg.GetFilterList()), (Filters{{"Layouts (*.lay)", "*.lay"},
                                                       {"All files (*.*)", "*.*"},
                                                       {"Text files (*.txt;*.csv)", "*.txt;*.csv"}}));
}

// ---- The dialogs through the hook -------------------------------------------------------------

TEST(FileDialogEx, RunsWithItsTitleFolderAndFiltersAndKeepsTheChoice)
{
    VlEnsureGuiEngine();
    HookScope hook([](VlCommonDialogRequest& r) {
        // The upper-case extension is deliberate: the file type is later expected to be JPEG
        // although the table's patterns are in lower case.
        r.fileName = "/data/pics/Rex.JPG";
        return IDOK;
    });
    CFileDialogEx dlg(TRUE);
    dlg.SetTitle("Choose a picture");
    dlg.SetInitialFolder("/data/pics");
    dlg.SetFileTypes(22);
    dlg.SetOkText("Use");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Stops the test before the index below if the dialog did not go through the hook exactly
    // once.
    ASSERT_EQ(hook.requests.size(), 1u);
    const VlCommonDialogRequest& r = hook.requests[0];
    EXPECT_EQ(r.kind, VlCommonDialogKind::Open);
    EXPECT_STREQ(r.title.GetString(), "Choose a picture");
    EXPECT_STREQ(r.okText.GetString(), "Use"); // the accept button's text reaches the dialog
    EXPECT_STREQ(r.folder.GetString(), "/data/pics");
    // Empty although the hook filled in a name, because the request was recorded before the answer
    // changed it. The dialog was given no file to start with.
    EXPECT_TRUE(r.fileName.IsEmpty());
    EXPECT_EQ(FiltersOf(r), FiltersOf(dlg.GetFilterList()));
    EXPECT_STREQ(dlg.GetChosenPath().GetString(), "/data/pics/Rex.JPG");
    EXPECT_STREQ(dlg.GetPathName().GetString(), "/data/pics/Rex.JPG");
    EXPECT_EQ(dlg.GetFileType(), FILETYPE_JPEG);
}

TEST(FileDialogEx, SaveAddsTheDefaultExtensionAndCancelKeepsTheName)
{
    VlEnsureGuiEngine();
    // Captured by reference, so the one installed hook can accept the first dialog and cancel the
    // second.
    int answer = IDOK;
    HookScope hook([&answer](VlCommonDialogRequest& r) {
        r.fileName = "/tmp/report";
        return answer;
    });
    CFileDialogEx save(FALSE, nullptr, "start.txt");
    save.SetFileTypes(16);
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(hook.requests[0].kind, VlCommonDialogKind::Save);
    EXPECT_STREQ(hook.requests[0].fileName.GetString(), "start.txt");
    // The name came back without an extension. The default is "txt;*.csv", of which just the part
    // before the semicolon is appended: "/tmp/report" becomes "/tmp/report.txt".
    EXPECT_STREQ(save.GetChosenPath().GetString(), "/tmp/report.txt");
    EXPECT_EQ(save.GetFileType(), FILETYPE_TEXT);

    answer = IDCANCEL;
    CFileDialogEx open(TRUE, nullptr, "keep.ged");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    // The hook writes "/tmp/report" into the request even when it answers IDCANCEL, so this proves
    // that a cancelled dialog ignores the reply and keeps its starting name.
    EXPECT_STREQ(open.GetChosenPath().GetString(), "keep.ged");
}

TEST(BrowseFileDialog, DefaultsAndTheInitialFileWinningOverTheFolder)
{
    VlEnsureGuiEngine();
    HookScope hook([](VlCommonDialogRequest&) { return IDCANCEL; });
    // Null for the title and for the accept text selects the defaults, "Select File" and "Select".
    // With a folder and no file, the folder is what reaches the request.
    CBrowseFileDialog plain(TRUE, nullptr, nullptr, "/data", Types({3}), nullptr, 0, OFN_FILEMUSTEXIST, nullptr);
    EXPECT_STREQ(plain.GetTitle().GetString(), "Select File");
    EXPECT_STREQ(plain.GetOkText().GetString(), "Select");
    plain.DoModal();
    // Here both a file and a folder are given. The file's path goes into the request and the
    // folder is left empty, so the two cannot contradict each other about where the dialog opens.
    CBrowseFileDialog named(FALSE, "Export", "/data/out.ged", "/data", Types({3}), "Export", 77, 0, nullptr);
    EXPECT_STREQ(named.GetOkText().GetString(), "Export");
    EXPECT_EQ(named.GetHelpId(), 77);
    named.DoModal();
    ASSERT_EQ(hook.requests.size(), 2u);
    EXPECT_STREQ(hook.requests[0].folder.GetString(), "/data");
    EXPECT_TRUE(hook.requests[0].fileName.IsEmpty());
    EXPECT_TRUE((hook.requests[0].flags & OFN_FILEMUSTEXIST) != 0);
    EXPECT_STREQ(hook.requests[1].title.GetString(), "Export");
    EXPECT_STREQ(hook.requests[1].fileName.GetString(), "/data/out.ged");
    EXPECT_TRUE(hook.requests[1].folder.IsEmpty());
    EXPECT_EQ(hook.requests[1].kind, VlCommonDialogKind::Save);
}

TEST(FolderBrowser, OpensAtTheFolderWithItsStatusAndReturnsTheChoice)
{
    VlEnsureGuiEngine();
    // Long enough to be cut in the status line: its first 35 characters end in the middle of the
    // word "data", after "dat".
    const char* initial = "/home/breeder/Documents/Vellory data/Backups";
    int answer = IDOK;
    HookScope hook([&answer](VlCommonDialogRequest& r) {
        r.folder = "/srv/kennel";
        return answer;
    });
    CFolderBrowser browser(initial, nullptr, BIF_RETURNONLYFSDIRS);
    ASSERT_EQ(browser.Browse(), IDOK);
    EXPECT_STREQ(browser.GetChosenFolder().GetString(), "/srv/kennel");
    ASSERT_EQ(hook.requests.size(), 1u);
    const VlCommonDialogRequest& r = hook.requests[0];
    EXPECT_EQ(r.kind, VlCommonDialogKind::Folder);
    EXPECT_STREQ(r.title.GetString(), "Please select a folder");
    // The starting folder is passed on whole; the shortening applies to the status text alone.
    EXPECT_STREQ(r.folder.GetString(), initial);
    EXPECT_STREQ(r.statusText.GetString(), "/home/breeder/Documents/Vellory dat...");
    // The browser adds BIF_STATUSTEXT to the caller's flags itself, so callers need not ask for
    // the status line.
    EXPECT_EQ(r.flags, BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT);

    answer = IDCANCEL;
    CFolderBrowser cancelled("/srv", nullptr, 0);
    EXPECT_EQ(cancelled.Browse(), IDCANCEL);
    // The hook still replies with "/srv/kennel", so finding "/srv" here shows that a cancelled
    // browse does not take the reply.
    EXPECT_STREQ(cancelled.GetChosenFolder().GetString(), "/srv");
}

// The limit counts the characters kept, not the length of the result. A text of 35 is returned
// unchanged, while one of 36 becomes 35 characters and three dots, 38 in all. Null is treated like
// an empty text.
TEST(FolderBrowser, StatusTextKeeps35Characters)
{
    const std::string exact(35, 'a');
    EXPECT_STREQ(CFolderBrowser::StatusText("").GetString(), "");
    EXPECT_STREQ(CFolderBrowser::StatusText(exact.c_str()).GetString(), exact.c_str());
    EXPECT_STREQ(CFolderBrowser::StatusText((exact + "b").c_str()).GetString(), (exact + "...").c_str());
    EXPECT_STREQ(CFolderBrowser::StatusText(nullptr).GetString(), "");
}

// ---- The buttons in a dialog ------------------------------------------------------------------

constexpr int IDC_FOLDER_LABEL = 1000, IDC_FOLDER = 1001, IDC_FOLDER_BTN = 1002, IDC_FILE = 1003, IDC_FILE_BTN = 1004,
              IDC_PICTURE = 1005, IDC_PICTURE_BTN = 1006, IDC_MIXED = 1007, IDC_MIXED_BTN = 1008;

using vl::testing::Item;

// The order of the items is part of the test. The exchange is given the edit's id alone and binds
// the button to the window that follows it, so every edit must be directly followed by its own
// button. An item put between them would be bound instead.
std::vector<BYTE> FieldsTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 220, t.cy = 120;
    t.caption = "Files";
    t.items = {
        Item("Folder:", IDC_FOLDER_LABEL, 0x82, 0, 5, 5, 40, 10),
        Item("", IDC_FOLDER, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 5, 140, 12),
        Item("", IDC_FOLDER_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 195, 5, 14, 12),
        Item("", IDC_FILE, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 20, 140, 12),
        Item("", IDC_FILE_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 195, 20, 14, 12),
        Item("", IDC_PICTURE, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 35, 140, 12),
        Item("", IDC_PICTURE_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 195, 35, 14, 12),
        Item("", IDC_MIXED, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 50, 140, 12),
        Item("", IDC_MIXED_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 195, 50, 14, 12),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 100, 50, 14),
    };
    return VlBuildDialogTemplate(t);
}

class CFieldsDlg : public CMyDialog {
public:
    // Runs for loading and for saving alike, so the browse button calls must tolerate being
    // repeated on buttons that are already bound.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        DDX_FolderBrowseButton(pDX, IDC_FOLDER, folderButton, nullptr);
        // Sets both a default file and an initial folder, which lets the tests below check which
        // of them is used and when.
        DDX_FileBrowseButton(pDX, IDC_FILE, fileButton, "The GEDCOM file to read.", TRUE, "GEDCOM File",
                             "default.ged", "/data/imports", FILETYPE_GEDCOM, "Import", 0, OFN_FILEMUSTEXIST);
        // Has the picture group as its sole type, which is the condition for going to the picture
        // chooser when a hook for it is set. The null title lets the tests see the default
        // captions of both ways.
        DDX_FileBrowseButton(pDX, IDC_PICTURE, pictureButton, nullptr, TRUE, nullptr, nullptr, nullptr,
                             FILETYPE_PICTURE_GROUP, nullptr, 0, OFN_FILEMUSTEXIST);
        // A second type beside the picture group must keep this button on the file dialog. FALSE
        // makes it a save dialog, and the empty title has to give the same default as a null one.
        DDX_FileBrowseButtonTypes(pDX, IDC_MIXED, mixedButton, nullptr, FALSE, "", nullptr, nullptr,
                                  Types({FILETYPE_PICTURE_GROUP, FILETYPE_GEDCOM}), nullptr, 0, OFN_OVERWRITEPROMPT);
        // Counts the runs so that a test can prove a second exchange really took place.
        ++exchanges;
    }
    CFolderBrowseButton folderButton;
    CFileBrowseButton fileButton, pictureButton, mixedButton;
    int exchanges = 0;
};

class FileChooserDialogTest : public ::testing::Test {
protected:
    // Creating the dialog runs the first exchange, which binds the buttons, so the tests can click
    // straight away. If creation fails, the test body is skipped, but TearDown still runs.
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(dlg.CreateIndirect(FieldsTemplate()));
        dlg.ShowWindow(SW_SHOW);
        VlPumpPendingMessages();
    }
    void TearDown() override
    {
        // The chooser hook is global and the tests install functions that refer to their own
        // locals. Left in place, it would be called with dead references by a later test.
        SetPictureChooserHook(nullptr);
        dlg.DestroyWindow();
    }
    CString Text(int id)
    {
        CString text;
        dlg.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    // Pumps the messages after the click so that anything the button posted has been handled
    // before the caller checks the edit.
    void Click(CBrowseButton& button)
    {
        button.SendMessage(BM_CLICK);
        VlPumpPendingMessages();
    }
    CFieldsDlg dlg;
};

TEST_F(FileChooserDialogTest, ButtonsAreBoundOnceToTheWindowAfterTheirEditWithHints)
{
    EXPECT_EQ(dlg.folderButton.GetSafeHwnd(), dlg.GetDlgItem(IDC_FOLDER_BTN)->GetSafeHwnd());
    // The buddy is the edit that the button reads its starting value from and writes the choice
    // to.
    EXPECT_EQ(dlg.folderButton.GetBuddy(), dlg.GetDlgItem(IDC_FOLDER)->GetSafeHwnd());
    EXPECT_EQ(dlg.fileButton.GetBuddy(), dlg.GetDlgItem(IDC_FILE)->GetSafeHwnd());
    dlg.UpdateData(TRUE); // a second exchange leaves the bound buttons alone
    EXPECT_GE(dlg.exchanges, 2);
    // Attaching adds to the button's types, so a second binding would show up here as a count of
    // 2.
    EXPECT_EQ(dlg.fileButton.GetFileTypes().GetSize(), 1);

    CHintManager* hints = GetWindowHintSource(&dlg);
    ASSERT_NE(hints, nullptr);
    EXPECT_STREQ(hints->GetHint(dlg.GetDlgItem(IDC_FOLDER)).GetString(),
                 "This is the name of a folder (directory) on your hard disk.\r\n\r\nTo change it, either type in "
                 "the required folder name or click the button on the right to browse for the folder.");
    EXPECT_STREQ(hints->GetHint(&dlg.folderButton).GetString(), "Click this button to browse for a folder.");
    // The caller's sentence comes first and the general advice on changing the field is joined to
    // it with a space. The folder field above was given no text and so gets a stock opening.
    EXPECT_STREQ(hints->GetHint(dlg.GetDlgItem(IDC_FILE)).GetString(),
                 "The GEDCOM file to read. To change it, either type in the required file name or click the "
                 "button on the right to browse for a file.");
    EXPECT_STREQ(hints->GetHint(&dlg.fileButton).GetString(), "Click this button to browse for a file.");
    EXPECT_EQ(dlg.fileButton.m_dwFlags, DWORD(OFN_FILEMUSTEXIST));
    EXPECT_STREQ(dlg.fileButton.m_strOkText.GetString(), "Import");
}

TEST_F(FileChooserDialogTest, FolderButtonWritesTheChosenFolderAndCancelChangesNothing)
{
    dlg.GetDlgItem(IDC_FOLDER)->SetWindowText("/data/backups");
    bool enabledMeanwhile = false;
    int answer = IDOK;
    HookScope hook([&](VlCommonDialogRequest& r) {
        // Sampled inside the hook, while the dialog counts as open: neither the button nor its
        // edit may be disabled to keep the user out in the meantime.
        enabledMeanwhile = dlg.folderButton.IsWindowEnabled() && dlg.GetDlgItem(IDC_FOLDER)->IsWindowEnabled();
        r.folder = "/media/usb/backups";
        return answer;
    });
    Click(dlg.folderButton);
    ASSERT_EQ(hook.requests.size(), 1u);
    EXPECT_EQ(hook.requests[0].kind, VlCommonDialogKind::Folder);
    EXPECT_STREQ(hook.requests[0].folder.GetString(), "/data/backups");
    EXPECT_TRUE(enabledMeanwhile);
    EXPECT_STREQ(Text(IDC_FOLDER).GetString(), "/media/usb/backups");

    answer = IDCANCEL;
    Click(dlg.folderButton);
    ASSERT_EQ(hook.requests.size(), 2u);
    // The edit is read again at each click, so the second dialog starts at the folder that the
    // first one wrote.
    EXPECT_STREQ(hook.requests[1].folder.GetString(), "/media/usb/backups");
    EXPECT_STREQ(Text(IDC_FOLDER).GetString(), "/media/usb/backups");
}

TEST_F(FileChooserDialogTest, FileButtonOpensAtTheFileOrTheDefaultAndWritesTheChoice)
{
    int answer = IDOK;
    HookScope hook([&](VlCommonDialogRequest& r) {
        r.fileName = "/data/imports/litter.ged";
        return answer;
    });
    // An empty edit: the default file (the folder is not used when there is a name).
    Click(dlg.fileButton);
    ASSERT_EQ(hook.requests.size(), 1u);
    const VlCommonDialogRequest& first = hook.requests[0];
    EXPECT_EQ(first.kind, VlCommonDialogKind::Open);
    EXPECT_STREQ(first.title.GetString(), "GEDCOM File");
    EXPECT_STREQ(first.fileName.GetString(), "default.ged");
    EXPECT_TRUE(first.folder.IsEmpty());
    EXPECT_EQ(FiltersOf(first), (Filters{{"GEDCOM files (*.ged)", "*.ged"}}));
    EXPECT_STREQ(Text(IDC_FILE).GetString(), "/data/imports/litter.ged");

    answer = IDCANCEL;
    Click(dlg.fileButton);
    ASSERT_EQ(hook.requests.size(), 2u);
    EXPECT_STREQ(hook.requests[1].fileName.GetString(), "/data/imports/litter.ged");
    EXPECT_STREQ(Text(IDC_FILE).GetString(), "/data/imports/litter.ged");
}

TEST_F(FileChooserDialogTest, AnEmptyFieldWithoutDefaultOpensInTheInitialFolder)
{
    // The starting point is looked for in the edit, then the default file, then the initial
    // folder. Emptying the default leaves the last one, "/data/imports".
    dlg.fileButton.m_strDefaultFile.Empty();
    HookScope hook([](VlCommonDialogRequest&) { return IDCANCEL; });
    Click(dlg.fileButton);
    ASSERT_EQ(hook.requests.size(), 1u);
    EXPECT_STREQ(hook.requests[0].folder.GetString(), "/data/imports");
    EXPECT_TRUE(hook.requests[0].fileName.IsEmpty());
    EXPECT_TRUE(Text(IDC_FILE).IsEmpty());
}

TEST_F(FileChooserDialogTest, PicturesAloneGoToThePictureChooserWhenThereIsOne)
{
    HookScope hook([](VlCommonDialogRequest& r) {
        r.fileName = "/pics/from-dialog.bmp";
        return IDOK;
    });
    // Without a picture chooser: the file dialog with the picture types.
    Click(dlg.pictureButton);
    ASSERT_EQ(hook.requests.size(), 1u);
    // The group, its seven kinds (PNG among them) and every file.
    ASSERT_EQ(hook.requests[0].filters.size(), 9u);
    // The group is entry 0 and the kinds follow in table order: BMP 1, JPEG 2, PNG 3, up to PDF at
    // 7. The entry for all files is at 8; the type code does not produce it, as the filter test
    // for the picture group shows.
    EXPECT_STREQ(hook.requests[0].filters[3].first.GetString(), "PNG image files (*.png)");
    EXPECT_STREQ(hook.requests[0].filters[8].first.GetString(), "All files (*.*)");
    EXPECT_STREQ(hook.requests[0].title.GetString(), "Select File");
    EXPECT_STREQ(Text(IDC_PICTURE).GetString(), "/pics/from-dialog.bmp");

    std::vector<std::pair<std::string, std::string>> asked;
    int answer = IDOK;
    SetPictureChooserHook([&](CWnd* owner, const CString& caption, CString& file) {
        EXPECT_EQ(owner, &dlg.pictureButton);
        // Recorded before file is overwritten below, so asked holds the text that the button
        // passed in from its edit.
        asked.emplace_back(caption.GetString(), file.GetString());
        file = "/pics/chosen.jpg";
        return answer;
    });
    Click(dlg.pictureButton);
    // Still the one request from the first click: once the chooser hook is set, the file dialog is
    // not opened for pictures.
    EXPECT_EQ(hook.requests.size(), 1u);
    ASSERT_EQ(asked.size(), 1u);
    // With no title set, the caption is "Select" and the word "Picture"; a title takes that word's
    // place, so "Logo" gives "Select Logo" below.
    EXPECT_EQ(asked[0], std::make_pair(std::string("Select Picture"), std::string("/pics/from-dialog.bmp")));
    EXPECT_STREQ(Text(IDC_PICTURE).GetString(), "/pics/chosen.jpg");

    answer = IDCANCEL;
    dlg.pictureButton.m_strTitle = "Logo";
    Click(dlg.pictureButton);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first, "Select Logo");
    EXPECT_STREQ(Text(IDC_PICTURE).GetString(), "/pics/chosen.jpg");
}

TEST_F(FileChooserDialogTest, PicturesWithAnotherTypeUseTheFileDialog)
{
    int pictureCalls = 0;
    // Installed just to prove that it is not called: the chooser is there, but GEDCOM among the
    // types rules it out.
    SetPictureChooserHook([&](CWnd*, const CString&, CString&) {
        ++pictureCalls;
        return IDCANCEL;
    });
    HookScope hook([](VlCommonDialogRequest& r) {
        r.fileName = "/out/family";
        return IDOK;
    });
    Click(dlg.mixedButton);
    EXPECT_EQ(pictureCalls, 0);
    ASSERT_EQ(hook.requests.size(), 1u);
    EXPECT_EQ(hook.requests[0].kind, VlCommonDialogKind::Save);
    EXPECT_STREQ(hook.requests[0].title.GetString(), "Select File");
    Filters expected = {{"Picture files (*.pdf;*.qgf;*.wmf;*.emf;*.png;*.jpg;*.jpe;*.jpeg;*.bmp)",
                         "*.pdf;*.qgf;*.wmf;*.emf;*.png;*.jpg;*.jpe;*.jpeg;*.bmp"}};
    expected.insert(expected.end(), kPictureMembers.begin(), kPictureMembers.end());
    expected.push_back({"GEDCOM files (*.ged)", "*.ged"});
    EXPECT_EQ(FiltersOf(hook.requests[0]), expected);
    // A saved name without extension gets the first entry's.
    EXPECT_STREQ(Text(IDC_MIXED).GetString(), "/out/family.pdf");
}

TEST(FileBrowseButtonAttach, NullTextsKeepTheStoredOnesAndTypesAccumulate)
{
    VlEnsureGuiEngine();
    // A plain CDialog runs no exchange for these buttons, so they are still free to be bound by
    // hand.
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(FieldsTemplate()));
    CFileBrowseButton button;
    button.m_strTitle = "Kept";
    button.m_strInitialFolder = "/kept";
    // No edit is named here; the button finds its buddy as the window before it, which is
    // IDC_FILE. Null for the title and the folder means "leave as it is", while "new.txt" is
    // stored.
    ASSERT_TRUE(button.Attach(nullptr, nullptr, host.GetDlgItem(IDC_FILE_BTN)->GetSafeHwnd(), FALSE, nullptr,
                              "new.txt", nullptr, FILETYPE_TEXT, nullptr, 12, 0));
    EXPECT_STREQ(button.m_strTitle.GetString(), "Kept");
    EXPECT_STREQ(button.m_strInitialFolder.GetString(), "/kept");
    EXPECT_STREQ(button.m_strDefaultFile.GetString(), "new.txt");
    EXPECT_EQ(button.m_nHelpId, 12);
    EXPECT_FALSE(button.m_bOpen);
    EXPECT_EQ(button.GetBuddy(), host.GetDlgItem(IDC_FILE)->GetSafeHwnd());
    // A window that is already bound cannot be bound again.
    CFolderBrowseButton second;
    EXPECT_FALSE(second.Attach(nullptr, nullptr, host.GetDlgItem(IDC_FILE_BTN)->GetSafeHwnd()));
    host.DestroyWindow();
}

} // namespace

// The main window's database, as the file dialogs see it.
class CDatabaseFrame : public CFrameWnd {
public:
    CDocument* GetActiveDocument() override { return document; }
    CDocument* document = nullptr;
};

TEST(FileDialogStart, ADialogWithoutAFolderOfItsOwnStartsBesideTheDatabaseNeverInTheProgramFolder)
{
    VlEnsureGuiEngine();
    CDatabaseFrame frame;
    // Makes the frame the main window for this test. It is declared after the frame, so it ends
    // first and the main window does not outlive its object.
    VlScopedMainWindow scope(&frame);
    // No database, or one not saved yet: nothing to start in.
    EXPECT_TRUE(ChooseStartFolder("").IsEmpty());
    CDocument document;
    frame.document = &document;
    // The document exists but has no path yet, and a null folder counts like an empty one.
    EXPECT_TRUE(ChooseStartFolder(nullptr).IsEmpty());

    // FALSE keeps the path out of the recent file list, which this test has no business changing.
    document.SetPathName("/home/ann/Breeding/vivezuds.hdf", FALSE);
    EXPECT_STREQ(GetOpenDatabaseFolder().GetString(), "/home/ann/Breeding");
    EXPECT_STREQ(ChooseStartFolder("").GetString(), "/home/ann/Breeding");
    // The program's own folder is where the picture folder setting points until the user
    // chooses one: the database's folder is taken instead.
    EXPECT_STREQ(ChooseStartFolder(GetProgramFolder()).GetString(), "/home/ann/Breeding");
    // A folder that the user chose wins over the database's, and its trailing slash is removed.
    EXPECT_STREQ(ChooseStartFolder("/home/ann/Pictures/").GetString(), "/home/ann/Pictures");
}
