// The Select Picture dialog as the picture fields open it: the tree column's width, the
// start in the picture folder with the count in the status bar, Select only with a picture,
// the short name of a picture in a picture folder and the full path of one elsewhere, and
// the next opening starting where the last choice was.
#include "pictures/browse/select_picture_dlg.h"

#include "controls/file_choosers.h"
#include "core/desktop/shared_drawing.h"
#include "core/files/paths.h"
#include "pictures/browse/thumbnail_grid.h"
#include "pictures/picture_cache.h"
#include "platform/files/registry.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/command_ids.h"
#include "platform/windows/winapp.h"
#include "tests/pictures/picture_fixtures.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

RGBQUAD Grey(int, int) { return RGBQUAD{128, 128, 128, 0}; }

// A folder under the test's own home folder, so the tree reaches it through the "Home"
// place without reading the whole of /tmp on the way.
class HomeFolder {
public:
    HomeFolder(const std::string& home, const char* name) : m_path(home + "/" + name)
    {
        std::filesystem::create_directories(m_path);
    }
    CString Path(const char* name) const { return CString((m_path + "/" + name).c_str()); }

private:
    std::string m_path;
};

void WriteBitmap(const CString& path)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 4, 3, Grey);
    ASSERT_TRUE(fixtures::WriteBytes(path, fixtures::SaveToBytes(image, CImageFile::BMP)));
}

class SelectPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        static int counter = 0;
        const std::string config =
            std::string(std::getenv("VELLORY_TEST_TMP")) + "/select-settings-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlRegistryReload();
        m_app.SetRegistryKey("Quenmar", "Vellory");
        m_savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", m_home.c_str(), 1);
        m_savedDefault = DefaultPictureFolder;
        CSelectPictureDlg::LastFolder().Empty();
        // The picture folder holds Tom, Ann and a note; another folder holds another Tom.
        m_pictures = PathFolderPart(m_folder.Path("x"));
        DefaultPictureFolder = m_pictures;
        WriteBitmap(m_folder.Path("Tom.bmp"));
        WriteBitmap(m_folder.Path("Ann.bmp"));
        fixtures::WriteBytes(m_folder.Path("notes.txt"), {'h', 'i'});
        WriteBitmap(m_other.Path("Tom.bmp"));
    }
    void TearDown() override
    {
        DefaultPictureFolder = m_savedDefault;
        setenv("HOME", m_savedHome.c_str(), 1);
        CSelectPictureDlg::LastFolder().Empty();
        ClearPictureCache();
        VlRegistryReload();
    }

    // Runs the dialog with the field's text; the step sees it once the tree has filled.
    int Run(const char* text, const std::function<void(CSelectPictureDlg&)>& step, CString* result = nullptr)
    {
        CSelectPictureDlg dlg(nullptr);
        dlg.SetInitialFile(text);
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            VlPumpPendingMessages();
            step(dlg);
            // A step that did not end the dialog leaves it with Cancel.
            if (dlg.ContinueModal())
                dlg.EndDialog(IDCANCEL);
        });
        const int answer = static_cast<int>(dlg.DoModal());
        if (result)
            *result = dlg.GetResultPath();
        return answer;
    }
    static void ClickCell(CThumbnailGrid* grid, int index, UINT message = WM_LBUTTONDOWN)
    {
        const CPoint centre = grid->GetCellRect(index).CenterPoint();
        grid->SendMessage(message, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    }
    static bool SelectEnabled(CSelectPictureDlg& dlg)
    {
        dlg.SendMessage(WM_KICKIDLE);
        return dlg.GetDlgItem(IDOK)->IsWindowEnabled();
    }

    static std::string NewHome()
    {
        static int counter = 0;
        return std::string(std::getenv("VELLORY_TEST_TMP")) + "/select-home-" + std::to_string(++counter);
    }

    CWinApp m_app{"Vellory"};
    std::string m_home = NewHome();
    HomeFolder m_folder{m_home, "pics"};
    HomeFolder m_other{m_home, "other"};
    CString m_pictures;
    CString m_savedDefault;
    std::string m_savedHome;
};

} // namespace

TEST(SelectPictureLayout, TheTreeTakesAThirdOfTheWorkAreaAndAtLeastTwoHundred)
{
    const std::pair<int, int> cases[] = {{1200, 400}, {540, 200}, {600, 200}, {603, 201}, {0, 200}};
    for (const auto& [work, width] : cases)
        EXPECT_EQ(CThumbnailViewerDlg::DefaultTreeWidth(work), width) << work;
}

TEST(SelectPictureLayout, APictureInAPictureFolderIsKeptByItsNameAlone)
{
    struct Case {
        const char* path;
        const char* folders;
        const char* result;
    };
    const Case cases[] = {
        {"/pics/Tom.jpg", "/pics;/data", "Tom.jpg"},
        {"/data/Tom.jpg", "/pics;/data", "Tom.jpg"},
        {"/data/litters/Tom.jpg", "/pics;/data", "litters/Tom.jpg"},
        {"/other/Tom.jpg", "/pics;/data", "/other/Tom.jpg"},
        {"/picsandmore/Tom.jpg", "/pics", "/picsandmore/Tom.jpg"},
        {"/Pics/Tom.jpg", "/pics", "/Pics/Tom.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CSelectPictureDlg::ShortenToPictureFolders(c.path, c.folders).GetString(), c.result) << c.path;
}

TEST_F(SelectPictureTest, ItOpensInThePictureFolderWithItsCountAndSelectGivesTheShortName)
{
    CString result;
    const int answer = Run("", [&](CSelectPictureDlg& dlg) {
        ASSERT_NE(dlg.GetTree(), nullptr);
        ASSERT_NE(dlg.GetGrid(), nullptr);
        EXPECT_STREQ(dlg.GetTree()->GetSelectedPath().GetString(), m_pictures.GetString());
        EXPECT_STREQ(dlg.GetStatusText().GetString(), (m_pictures + ", 2 picture(s)").GetString());
        // The tree column: the default width, nothing being stored.
        int width = 0, least = 0;
        dlg.GetSplitter().GetColumnInfo(0, width, least);
        EXPECT_EQ(width, CThumbnailViewerDlg::DefaultTreeWidth(GetWorkArea().Width()));
        // Nothing selected: Select is off, and a command that still comes does nothing.
        EXPECT_FALSE(SelectEnabled(dlg));
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(IsWindow(dlg.m_hWnd));
        ClickCell(dlg.GetGrid(), 1); // Tom.bmp, after Ann.bmp
        EXPECT_TRUE(SelectEnabled(dlg));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDOK)->GetSafeHwnd()));
    }, &result);
    EXPECT_EQ(answer, IDOK);
    EXPECT_STREQ(result.GetString(), "Tom.bmp");
    EXPECT_TRUE(CSelectPictureDlg::LastFolder().IsEmpty());

    // Opened again with that name: the picture folder with Tom selected.
    Run(result, [&](CSelectPictureDlg& dlg) {
        EXPECT_STREQ(dlg.GetTree()->GetSelectedPath().GetString(), m_pictures.GetString());
        EXPECT_STREQ(dlg.GetGrid()->GetSelectedPath().GetString(), m_folder.Path("Tom.bmp").GetString());
        EXPECT_TRUE(dlg.GetPendingFileName().IsEmpty());
    });
}

TEST_F(SelectPictureTest, APictureElsewhereKeepsItsPathAndTheNextOpeningStartsThere)
{
    const CString other = PathFolderPart(m_other.Path("x"));
    CString result;
    const int answer = Run(m_other.Path("Tom.bmp"), [&](CSelectPictureDlg& dlg) {
        EXPECT_STREQ(dlg.GetTree()->GetSelectedPath().GetString(), other.GetString());
        EXPECT_STREQ(dlg.GetStatusText().GetString(), (other + ", 1 picture(s)").GetString());
        ASSERT_EQ(dlg.GetGrid()->GetSelected(), 0);
        // A double click chooses as Select does.
        ClickCell(dlg.GetGrid(), 0, WM_LBUTTONDBLCLK);
        VlPumpPendingMessages();
    }, &result);
    EXPECT_EQ(answer, IDOK);
    EXPECT_STREQ(result.GetString(), m_other.Path("Tom.bmp").GetString());
    EXPECT_STREQ(CSelectPictureDlg::LastFolder().GetString(), other.GetString());

    // An empty field now starts where the last choice was.
    Run("", [&](CSelectPictureDlg& dlg) {
        EXPECT_STREQ(dlg.GetInitialFolder().GetString(), other.GetString());
        EXPECT_STREQ(dlg.GetTree()->GetSelectedPath().GetString(), other.GetString());
        EXPECT_EQ(dlg.GetGrid()->GetSelected(), -1);
    });
}

TEST_F(SelectPictureTest, OldDriveLetterPathsAreLookedForInThePictureFolders)
{
    // Written on another system: not there as it stands, but its picture is in the folder.
    Run("C:\\My Pictures\\Ann.bmp", [&](CSelectPictureDlg& dlg) {
        EXPECT_STREQ(dlg.GetTree()->GetSelectedPath().GetString(), m_pictures.GetString());
        EXPECT_STREQ(dlg.GetGrid()->GetSelectedPath().GetString(), m_folder.Path("Ann.bmp").GetString());
    });
    // A name found nowhere keeps the picture folder and selects nothing.
    Run("Nobody.bmp", [&](CSelectPictureDlg& dlg) {
        EXPECT_STREQ(dlg.GetTree()->GetSelectedPath().GetString(), m_pictures.GetString());
        EXPECT_EQ(dlg.GetGrid()->GetSelected(), -1);
    });
}

TEST_F(SelectPictureTest, AStoredTreeWidthIsUsedAndZeroGivesTheDefault)
{
    m_app.WriteProfileInt("Preferences", "ThumbnailViewerSplitterPosition", 0);
    Run("", [&](CSelectPictureDlg& dlg) {
        int width = 0, least = 0;
        dlg.GetSplitter().GetColumnInfo(0, width, least);
        EXPECT_EQ(width, CThumbnailViewerDlg::DefaultTreeWidth(GetWorkArea().Width()));
    });
    m_app.WriteProfileInt("Preferences", "ThumbnailViewerSplitterPosition", 260);
    Run("", [&](CSelectPictureDlg& dlg) {
        int width = 0, least = 0;
        dlg.GetSplitter().GetColumnInfo(0, width, least);
        EXPECT_EQ(width, 260);
        // At least two thirds of the work area.
        CRect window;
        dlg.GetWindowRect(&window);
        EXPECT_GE(window.Width(), 2 * GetWorkArea().Width() / 3);
        EXPECT_GE(window.Height(), 2 * GetWorkArea().Height() / 3);
    });
}

TEST_F(SelectPictureTest, PictureFieldsOpenItThroughTheChooser)
{
    CString file = "Ann.bmp";
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        VlPumpPendingMessages();
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        auto* dlg = dynamic_cast<CSelectPictureDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        ClickCell(dlg->GetGrid(), 1);
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ChoosePictureFile(nullptr, "Select Picture File Name", file), IDOK);
    EXPECT_EQ(caption, "Select Picture File Name");
    EXPECT_STREQ(file.GetString(), "Tom.bmp");
}

TEST_F(SelectPictureTest, TheArrowsMoveInTheGridAndTabReachesTreeGridAndButtons)
{
    Run("Ann.bmp", [&](CSelectPictureDlg& dlg) {
        CThumbnailGrid* grid = dlg.GetGrid();
        ClickCell(grid, 0);
        ASSERT_EQ(CWnd::GetFocus(), grid);
        // The grid sits in the splitter, not straight in the dialog: the dialog still lets
        // it have the arrow keys rather than moving the focus.
        MSG right{grid->GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0, 0, {}};
        EXPECT_FALSE(dlg.PreTranslateMessage(&right));
        EXPECT_EQ(CWnd::GetFocus(), grid);
        // Tab goes on to the buttons.
        MSG tab{grid->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(dlg.PreTranslateMessage(&tab));
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDOK));
    });
}

TEST_F(SelectPictureTest, HelpAsksTheApplicationForHelp)
{
    class CMainWindow : public CWnd {
    public:
        BOOL OnCommand(WPARAM wParam, LPARAM) override
        {
            helps += LOWORD(wParam) == ID_HELP;
            return TRUE;
        }
        int helps = 0;
    } main;
    ASSERT_TRUE(main.CreateEx(0, "VelloryTest", "", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    {
        VlScopedMainWindow scope(&main);
        Run("", [&](CSelectPictureDlg& dlg) {
            dlg.GetDlgItem(ID_HELP)->SendMessage(BM_CLICK);
            VlPumpPendingMessages();
            EXPECT_EQ(main.helps, 1);
        });
    }
    main.DestroyWindow();
}
