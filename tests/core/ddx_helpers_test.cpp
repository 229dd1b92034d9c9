// The dialog exchange helpers on real dialogs: trimmed texts, flag bits as check boxes and
// radio groups, lines, file and folder names with their checks and questions, and the
// control group operations.
#include "core/files/file_types.h"
#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/file.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;
namespace fs = std::filesystem;

constexpr int IDC_TEXT = 1001;
constexpr int IDC_CHECK = 1002;
constexpr int IDC_RADIO0 = 1010; // four radio buttons, then a second group of two
constexpr int IDC_OTHER0 = 1020;
constexpr int IDC_LINES = 1030;
constexpr int IDC_MISSING = 1999;

VlDialogItem Item(const char* text, int id, int classOrdinal, DWORD style, short y)
{
    VlDialogItem i;
    i.text = text;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = classOrdinal;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = 5, i.y = y, i.cx = 150, i.cy = 12;
    return i;
}

std::vector<BYTE> ExchangeTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 220, t.cy = 200;
    t.caption = "Exchange";
    t.items = {
        Item("", IDC_TEXT, 0x81, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 5),
        Item("Flag", IDC_CHECK, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 20),
        Item("A", IDC_RADIO0, 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 35),
        Item("B", IDC_RADIO0 + 1, 0x80, BS_AUTORADIOBUTTON, 47),
        Item("C", IDC_RADIO0 + 2, 0x80, BS_AUTORADIOBUTTON, 59),
        Item("D", IDC_RADIO0 + 3, 0x80, BS_AUTORADIOBUTTON, 71),
        Item("E", IDC_OTHER0, 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 83),
        Item("F", IDC_OTHER0 + 1, 0x80, BS_AUTORADIOBUTTON, 95),
        Item("", IDC_LINES, 0x81, WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_WANTRETURN, 110),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 170),
        Item("Cancel", IDCANCEL, 0x80, BS_PUSHBUTTON | WS_TABSTOP, 185),
    };
    return VlBuildDialogTemplate(t);
}

// A dialog whose exchange is whatever the test puts in `exchange`.
class CExchangeDlg : public CDialog {
public:
    CExchangeDlg() { InitModalIndirect(ExchangeTemplate()); }
    std::function<void(CDataExchange*)> exchange;
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
};

// A modeless dialog for one test, with message boxes answered and recorded.
class DdxHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.CreateIndirect(ExchangeTemplate()));
        // The focus moves only inside a shown, active window.
        dlg.ShowWindow(SW_SHOW);
        dlg.SetActiveWindow();
        VlPumpPendingMessages();
        m_oldHook = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text);
            types.push_back(type);
            return answers.empty() ? IDOK : TakeAnswer();
        });
    }
    void TearDown() override
    {
        VlSetMessageBoxHook(m_oldHook);
        dlg.DestroyWindow();
    }
    int TakeAnswer()
    {
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    BOOL Save(std::function<void(CDataExchange*)> f)
    {
        dlg.exchange = std::move(f);
        return dlg.UpdateData(TRUE);
    }
    BOOL Load(std::function<void(CDataExchange*)> f)
    {
        dlg.exchange = std::move(f);
        return dlg.UpdateData(FALSE);
    }
    int Checked(int id) { return static_cast<int>(dlg.IsDlgButtonChecked(id)); }

    CExchangeDlg dlg;
    std::vector<std::string> boxes;
    std::vector<UINT> types;
    std::vector<int> answers;
    VlMessageBoxHook m_oldHook;
};

// ---------------------------------------------------------------- trimmed texts

TEST_F(DdxHelpers, TrimmedTextRefusesABlankRequiredText)
{
    SetText(&dlg, IDC_TEXT, "   \t ");
    CString value = "old";
    EXPECT_FALSE(Save([&](CDataExchange* pDX) { DDX_TrimmedText(pDX, IDC_TEXT, value, 1, 0x7fff); }));
    EXPECT_EQ(value, "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Please enter between 1 and 32767 characters."), std::string::npos) << boxes[0];
    EXPECT_EQ(types[0] & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(FocusId(&dlg), IDC_TEXT);
}

TEST_F(DdxHelpers, TrimmingEndsAndLimits)
{
    struct Case {
        const char* typed;
        bool rightOnly;
        int maxLength;
        bool accepted;
        const char* stored;
    } cases[] = {
        {"  abc  ", false, 255, true, "abc"},
        {"  abc  ", true, 255, true, "  abc"},
        {"\r\n x \v\f", false, 255, true, "x"},
        {"abcdef", false, 5, false, "abcdef"},
        {"abcde ", false, 5, true, "abcde"},
    };
    for (const Case& c : cases) {
        SetText(&dlg, IDC_TEXT, c.typed);
        CString value;
        const BOOL ok = Save([&](CDataExchange* pDX) {
            if (c.rightOnly)
                DDX_RightTrimmedText(pDX, IDC_TEXT, value, 0, c.maxLength);
            else
                DDX_TrimmedText(pDX, IDC_TEXT, value, 0, c.maxLength);
        });
        EXPECT_EQ(ok != FALSE, c.accepted) << c.typed;
        EXPECT_EQ(value, c.stored) << c.typed;
    }
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(DdxHelpers, LoadingTrimsTheVariableButShowsTheTextAsItWas)
{
    CString value = "  Bella ";
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_TrimmedText(pDX, IDC_TEXT, value, 1, 10); }));
    EXPECT_EQ(value, "Bella");
    EXPECT_EQ(GetText(&dlg, IDC_TEXT), "  Bella ");
}

// ---------------------------------------------------------------- flags

TEST_F(DdxHelpers, FlagCheckSetsAndClearsOnlyTheMaskBits)
{
    DWORD word = 0x2 | 0x100;
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_FlagCheck(pDX, IDC_CHECK, word, 0x6); }));
    EXPECT_EQ(Checked(IDC_CHECK), 1);
    dlg.CheckDlgButton(IDC_CHECK, 0);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_FlagCheck(pDX, IDC_CHECK, word, 0x6); }));
    EXPECT_EQ(word, 0x100u);
    dlg.CheckDlgButton(IDC_CHECK, 1);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_FlagCheck(pDX, IDC_CHECK, word, 0x6); }));
    EXPECT_EQ(word, 0x106u);

    WORD small = 0x8001;
    dlg.CheckDlgButton(IDC_CHECK, 0);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_FlagCheck16(pDX, IDC_CHECK, small, 0xF0008000u); }));
    EXPECT_EQ(small, 0x0001);
}

TEST_F(DdxHelpers, InvertedChecks)
{
    DWORD word = 0x1;
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_InverseFlagCheck(pDX, IDC_CHECK, word, 0x1); }));
    EXPECT_EQ(Checked(IDC_CHECK), 0);
    dlg.CheckDlgButton(IDC_CHECK, 1);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_InverseFlagCheck(pDX, IDC_CHECK, word, 0x1); }));
    EXPECT_EQ(word, 0u);
    dlg.CheckDlgButton(IDC_CHECK, 0);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_InverseFlagCheck(pDX, IDC_CHECK, word, 0x1); }));
    EXPECT_EQ(word, 1u);

    int hidden = 0;
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_InverseCheck(pDX, IDC_CHECK, hidden); }));
    EXPECT_EQ(Checked(IDC_CHECK), 1);
    dlg.CheckDlgButton(IDC_CHECK, 0);
    hidden = 7;
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_InverseCheck(pDX, IDC_CHECK, hidden); }));
    EXPECT_EQ(hidden, 1);
}

TEST_F(DdxHelpers, BooleanRadioPair)
{
    int value = 5;
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_BoolRadioPair(pDX, IDC_OTHER0, value); }));
    EXPECT_EQ(Checked(IDC_OTHER0), 1);
    EXPECT_EQ(Checked(IDC_OTHER0 + 1), 0);
    dlg.CheckRadioButton(IDC_OTHER0, IDC_OTHER0 + 1, IDC_OTHER0 + 1);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_BoolRadioPair(pDX, IDC_OTHER0, value); }));
    EXPECT_EQ(value, 0);
    dlg.CheckRadioButton(IDC_OTHER0, IDC_OTHER0 + 1, IDC_OTHER0);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_BoolRadioPair(pDX, IDC_OTHER0, value); }));
    EXPECT_EQ(value, 1);
}

TEST_F(DdxHelpers, FlagRadioIsABitFieldOfTheWord)
{
    DWORD word = 0x25;
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_FlagRadio(pDX, IDC_RADIO0, word, 0x30); }));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Checked(IDC_RADIO0 + i), i == 2 ? 1 : 0) << i;
    dlg.CheckRadioButton(IDC_RADIO0, IDC_RADIO0 + 3, IDC_RADIO0 + 1);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_FlagRadio(pDX, IDC_RADIO0, word, 0x30); }));
    EXPECT_EQ(word, 0x15u);
    // No button checked: the word stays as it was.
    for (int i = 0; i < 4; ++i)
        dlg.CheckDlgButton(IDC_RADIO0 + i, 0);
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_FlagRadio(pDX, IDC_RADIO0, word, 0x30); }));
    EXPECT_EQ(word, 0x15u);
}

TEST_F(DdxHelpers, TextLinesRoundTrip)
{
    CStringArray lines;
    lines.Add("first");
    lines.Add("");
    lines.Add("third");
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_TextLines(pDX, IDC_LINES, lines); }));
    EXPECT_EQ(GetText(&dlg, IDC_LINES), "first\r\n\r\nthird");
    SetText(&dlg, IDC_LINES, "a\r\nb");
    ASSERT_TRUE(Save([&](CDataExchange* pDX) { DDX_TextLines(pDX, IDC_LINES, lines); }));
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    lines.RemoveAll();
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_TextLines(pDX, IDC_LINES, lines); }));
    EXPECT_EQ(GetText(&dlg, IDC_LINES), "");
}

// ---------------------------------------------------------------- path names

class DdxPathNames : public DdxHelpers {
protected:
    void SetUp() override
    {
        DdxHelpers::SetUp();
        root = fs::temp_directory_path() / ("vellory-ddx-" + std::to_string(std::random_device{}()));
        ASSERT_TRUE(fs::create_directory(root));
        fs::create_directories(root / "Old.Data");
        fs::create_directories(root / "pics");
        fs::create_directories(root / ".hidden");
        Touch(root / "report.txt");
        Touch(root / ".secret.txt");
        Touch(root / "pics" / "dog.png");
        Touch(root / "locked.txt");
        fs::permissions(root / "locked.txt", fs::perms::owner_read);
    }
    void TearDown() override
    {
        vl::services::SetPictureSearchFoldersHook(nullptr);
        fs::permissions(root / "locked.txt", fs::perms::owner_all);
        fs::remove_all(root);
        DdxHelpers::TearDown();
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    CString Path(const char* name) const { return CString((root / name).string().c_str()); }

    // Saves `typed` through DDX_PathName; the variable afterwards in `value`.
    BOOL SavePath(const char* typed, DWORD flags, int fileType = 0, const char* searchList = nullptr,
                  const char* label = nullptr)
    {
        SetText(&dlg, IDC_TEXT, typed);
        return Save([&](CDataExchange* pDX) {
            if (label)
                DDX_PathName(pDX, IDC_TEXT, value, fileType, searchList, flags, "%s picture", label);
            else
                DDX_PathName(pDX, IDC_TEXT, value, fileType, searchList, flags, nullptr);
        });
    }

    fs::path root;
    CString value;
};

TEST_F(DdxPathNames, NewOutputFileGetsItsExtensionAndConfirmsOverwriting)
{
    // Missing extension added, and the file then exists: No refuses.
    answers = {IDNO};
    EXPECT_FALSE(SavePath(Path("report"), 0x161, FILETYPE_TEXT));
    EXPECT_EQ(value, Path("report.txt"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File '" + std::string(Path("report.txt")) +
                            "' already exists.\n\nAre you sure you want to overwrite it?")
        << boxes[0];
    EXPECT_EQ(types[0] & (MB_TYPEMASK | MB_DEFMASK), UINT(MB_YESNO | MB_DEFBUTTON2));
    EXPECT_EQ(FocusId(&dlg), IDC_TEXT);
    answers = {IDYES};
    EXPECT_TRUE(SavePath(Path("report"), 0x161, FILETYPE_TEXT));
    EXPECT_EQ(value, Path("report.txt"));

    // Its own extension stays; a "." in a folder name is no extension.
    boxes.clear();
    EXPECT_TRUE(SavePath(Path("new.csv"), 0x161, FILETYPE_TEXT));
    EXPECT_EQ(value, Path("new.csv"));
    EXPECT_TRUE(SavePath(Path("Old.Data/report"), 0x161, FILETYPE_TEXT));
    EXPECT_EQ(value, Path("Old.Data/report.txt"));
    EXPECT_TRUE(boxes.empty());
}

// A group of file kinds has no extension of its own: a name without one gets the extension
// its file dialog adds (the bitmap kinds' dialog lists PNG first), never a bare ".".
TEST_F(DdxPathNames, GroupOfKindsAddsTheExtensionItsFileDialogOffersFirst)
{
    EXPECT_TRUE(SavePath(Path("litter"), 0x161, FILETYPE_BITMAP_GROUP));
    EXPECT_EQ(value, Path("litter.png"));
    EXPECT_TRUE(SavePath(Path("litter.jpg"), 0x161, FILETYPE_BITMAP_GROUP));
    EXPECT_EQ(value, Path("litter.jpg"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DdxPathNames, NamesAreNormalisedAndRelativeNamesMadeAbsolute)
{
    const std::string typed = "  " + root.string() + "\\pics\\ ";
    EXPECT_TRUE(SavePath(typed.c_str(), 0x10));
    EXPECT_EQ(value, Path("pics"));

    char cwd[MAX_PATH + 1] = {};
    ASSERT_GT(GetCurrentDirectory(MAX_PATH, cwd), 0u);
    EXPECT_TRUE(SavePath("sub/out.txt", 0));
    const CString absolute = (fs::path(cwd) / "sub/out.txt").string().c_str();
    EXPECT_EQ(value, absolute);
    EXPECT_EQ(GetText(&dlg, IDC_TEXT), absolute);
}

TEST_F(DdxPathNames, EachCheckWithItsMessage)
{
    struct Case {
        const char* name; // under the test folder
        DWORD flags;
        bool accepted;
        const char* message; // after the quoted name, made a sentence
    } cases[] = {
        {"missing.txt", 0x02, false, " does not exist. "},
        {"missing.txt", 0x04, false, " does not exist. "},
        {"report.txt", 0x02, true, nullptr},
        {"report.txt", 0x08, false, " already exists. "},
        {"missing.txt", 0x08, true, nullptr},
        {"pics", 0x10, true, nullptr},
        {".hidden", 0x10, false, " is not a folder. "},
        {"report.txt", 0x10, false, " is not a folder. "},
        {".secret.txt", 0x20, false, " is not a file."},
        {"pics", 0x20, false, " is not a file."},
        {"locked.txt", 0x20, true, nullptr},
        {"missing.txt", 0x20, true, nullptr},
    };
    for (const Case& c : cases) {
        boxes.clear();
        const CString name = Path(c.name);
        EXPECT_EQ(SavePath(name, c.flags) != FALSE, c.accepted) << c.name << " " << c.flags;
        if (!c.message) {
            EXPECT_TRUE(boxes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        const std::string label = (c.flags & 0x10) ? "Folder '" : "File '";
        EXPECT_EQ(boxes[0], label + std::string(name) + "'" + c.message) << c.name;
    }
}

TEST_F(DdxPathNames, AnEmptyNamePassesEveryCheckButRequired)
{
    EXPECT_TRUE(SavePath("  ", 0x1FF & ~0x40, FILETYPE_TEXT));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(SavePath("", 0x50));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Folder must be given. ");
    EXPECT_FALSE(SavePath("", 0x40, 0, nullptr, "Dog"));
    EXPECT_EQ(boxes.back(), "Dog picture must be given. ");
}

TEST_F(DdxPathNames, MissingEntryAsksWhetherToContinue)
{
    answers = {IDNO, IDYES};
    EXPECT_FALSE(SavePath(Path("later.txt"), 0x80));
    EXPECT_TRUE(SavePath(Path("later.txt"), 0x80));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("' does not exist.\n\nDo you wish to continue?"), std::string::npos) << boxes[0];
}

TEST_F(DdxPathNames, PictureNamesAreLookedUpInThePictureFolders)
{
    static std::string folders;
    folders = "/nonexistent;" + (root / "pics").string();
    vl::services::SetPictureSearchFoldersHook([] { return CString(folders.c_str()); });
    SetText(&dlg, IDC_TEXT, "dog.png");
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_PathNameInSearchList(pDX, IDC_TEXT, value, 0x62, nullptr); }));
    EXPECT_EQ(value, "dog.png"); // stays relative to the folders
    SetText(&dlg, IDC_TEXT, "cat.png");
    EXPECT_FALSE(Save([&](CDataExchange* pDX) {
        DDX_PathNameInSearchList(pDX, IDC_TEXT, value, 0x62, "%s's photo", "Rex");
    }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Rex's photo 'cat.png' does not exist. ");
}

TEST_F(DdxPathNames, LoadingShowsTheNameUntouched)
{
    value = " /some/where ";
    ASSERT_TRUE(Load([&](CDataExchange* pDX) { DDX_PathName(pDX, IDC_TEXT, value, 0, nullptr, 0x62, nullptr); }));
    EXPECT_EQ(GetText(&dlg, IDC_TEXT), " /some/where ");
    EXPECT_EQ(value, " /some/where ");
    EXPECT_TRUE(boxes.empty());
}

// ---------------------------------------------------------------- control groups

TEST_F(DdxHelpers, ControlListsSkipMissingIdsAndRadioGroupsStopAtTheNextGroup)
{
    EnableDialogControls(&dlg, FALSE, IDC_TEXT, IDC_MISSING, IDC_CHECK, 0);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_TEXT)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_CHECK)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_LINES)->IsWindowEnabled());
    EnableDialogControls(&dlg, TRUE, IDC_TEXT, 0);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_TEXT)->IsWindowEnabled());

    HideDialogControls(&dlg, IDC_LINES, IDC_MISSING, 0);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_LINES)->IsWindowVisible());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_TEXT)->IsWindowVisible());

    EnableRadioGroup(&dlg, IDC_RADIO0, FALSE);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(dlg.GetDlgItem(IDC_RADIO0 + i)->IsWindowEnabled()) << i;
    EXPECT_TRUE(dlg.GetDlgItem(IDC_OTHER0)->IsWindowEnabled());
    EnableRadioGroup(&dlg, IDC_MISSING, FALSE); // nothing to do
    EnableRadioGroup(&dlg, IDC_RADIO0 + 2, TRUE);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_RADIO0 + 1)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_RADIO0 + 3)->IsWindowEnabled());
}

// ---------------------------------------------------------------- a modal run

TEST(DdxHelpersModal, ARefusedValueKeepsTheDialogOpenOnItsControl)
{
    CExchangeDlg dlg;
    CString name = "Bella";
    DWORD flags = 0;
    dlg.exchange = [&](CDataExchange* pDX) {
        DDX_FlagCheck(pDX, IDC_CHECK, flags, 0x4);
        DDX_TrimmedText(pDX, IDC_TEXT, name, 1, 10);
    };
    VlDialogScript script;
    bool stayedOpen = false;
    int focus = 0;
    script
        .OnDialog([&](CDialog* d) {
            EXPECT_EQ(GetText(d, IDC_TEXT), "Bella");
            Click(d, IDC_CHECK);
            TypeInto(d, IDC_TEXT, "   ");
            Click(d, IDOK);
            stayedOpen = IsWindow(d->GetSafeHwnd()) && d->IsWindowVisible();
            focus = FocusId(d);
            TypeInto(d, IDC_TEXT, " Max ");
            Click(d, IDOK);
        })
        .AnswerMessageBox(IDOK, "Please enter between 1 and 10 characters.");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focus, IDC_TEXT);
    EXPECT_EQ(name, "Max");
    EXPECT_EQ(flags, 0x4u);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
}

} // namespace
