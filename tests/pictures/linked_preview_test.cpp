// The preview of the default logo in the preferences: it shows the picture the name gives,
// follows the name as the user types it, and goes with "Use picture:".
#include "tests/ui/preferences/pref_sheet_fixture.h" // first: it settles the dialog base's ID_HELP
#include "pictures/linked_picture_previews.h"
#include "tests/pictures/picture_fixtures.h"
#include "ui/dialogs/picture_preview_hook.h"

namespace {

// Puts the real preview hooks in place for one test and supplies two pictures that a single pixel
// can tell apart. RGBQUAD lists blue first, so {0, 0, 200, 0} is the red that the tests expect as
// RGB(200, 0, 0).
class LogoPreviewTest : public PrefSheetTest {
protected:
    void SetUp() override
    {
        PrefSheetTest::SetUp();
        // The call returns the hooks in force while clearing them. They are kept so that TearDown
        // can put them back and later tests in the same process are not affected.
        m_oldHooks = SetPicturePreviewHooks({});
        InstallLinkedPicturePreviews();
        CImageFile red, blue;
        fixtures::FillTrueColour(red, 400, 300, [](int, int) { return RGBQUAD{0, 0, 200, 0}; });
        fixtures::FillTrueColour(blue, 100, 200, [](int, int) { return RGBQUAD{200, 0, 0, 0}; });
        ASSERT_TRUE(red.Save(m_folder.Path("red.png"), CImageFile::PNG));
        ASSERT_TRUE(blue.Save(m_folder.Path("blue.png"), CImageFile::PNG));
    }
    void TearDown() override
    {
        SetPicturePreviewHooks(m_oldHooks);
        PrefSheetTest::TearDown();
    }

    // The preview window laid over the page's placeholder, found by its name.
    static CWnd* Preview(CWnd* page)
    {
        // Gives null when no child has the name, for instance when no preview was made; Middle
        // takes that as hidden.
        for (CWnd* child = page->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            CString name;
            child->GetWindowText(name);
            if (name == "logoimage")
                return child;
        }
        return nullptr;
    }
    // The colour in the middle of the preview as the screen shows it; 0xFFFFFFFF when hidden.
    COLORREF Middle(CWnd* preview)
    {
        // IsWindowVisible is also false when a parent is hidden, so the logo page must be the
        // active one before this is called. The value returned for hidden cannot be mistaken for a
        // colour, since RGB() leaves the top byte zero.
        if (!preview || !preview->IsWindowVisible())
            return 0xFFFFFFFF;
        const CString path = m_folder.Path("grab.png");
        int width = 0, height = 0;
        std::vector<COLORREF> pixels;
        if (!VlGrabWindowToPng(preview, path) || !VlReadPng(path, width, height, pixels) || width <= 0)
            return 0xFFFFFFFF;
        // The pixels lie row by row. In a grab of 200 x 150 the middle is 75 * 200 + 100 = 15,100.
        return pixels[static_cast<std::size_t>((height / 2) * width + width / 2)];
    }

    PicturePreviewHooks m_oldHooks;
    fixtures::TempFolder m_folder;
};

} // namespace

TEST_F(LogoPreviewTest, ShowsTheNamedPictureFollowsTypingAndTheCheckBox)
{
    // Set before the sheet is built and shown, so that the page starts out with them.
    DefaultLogoIsPath = 1;
    DefaultLogoPath = m_folder.Path("red.png");
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    // The zeros match none of the colours expected below, so a script that never ran would fail
    // the test.
    COLORREF atStart = 0, typed = 0, missing = 0, unticked = 0, ticked = 0;
    bool previewInsideFrame = false;
    // Runs while DoModal is waiting below. It only collects what it sees, and it must end by
    // cancelling the sheet, or DoModal would not return.
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_logoPage;
        sheet.SetActivePage(&page);
        CWnd* preview = Preview(&page);
        if (preview) {
            CRect frame, shown;
            page.GetDlgItem(IDC_PREF_LOGO_PREVIEW)->GetWindowRect(&frame);
            preview->GetWindowRect(&shown);
            CRect both;
            // The intersection equals the preview only if no edge sticks out of the frame.
            previewInsideFrame = both.IntersectRect(&frame, &shown) && both == shown && shown.Width() > 0;
        }
        atStart = Middle(preview);
        vl::testing::TypeInto(&page, IDC_PREF_LOGO_PATH, m_folder.Path("blue.png"));
        typed = Middle(preview);
        vl::testing::TypeInto(&page, IDC_PREF_LOGO_PATH, m_folder.Path("none.png"));
        missing = Middle(preview);
        // The good name has to come back before the box is unticked. With none.png still there the
        // preview would be hidden already, and the click would prove nothing.
        vl::testing::TypeInto(&page, IDC_PREF_LOGO_PATH, m_folder.Path("red.png"));
        vl::testing::Click(&page, IDC_PREF_LOGO_IS_PATH);
        unticked = Middle(preview);
        // The second click ticks the box again, and the picture must return without the name being
        // retyped.
        vl::testing::Click(&page, IDC_PREF_LOGO_IS_PATH);
        ticked = Middle(preview);
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(previewInsideFrame);
    EXPECT_EQ(atStart, RGB(200, 0, 0));
    EXPECT_EQ(typed, RGB(0, 0, 200));
    EXPECT_EQ(missing, 0xFFFFFFFFu) << "a name that gives no picture clears the preview";
    EXPECT_EQ(unticked, 0xFFFFFFFFu) << "the preview goes with \"Use picture:\"";
    EXPECT_EQ(ticked, RGB(200, 0, 0));
}

TEST_F(LogoPreviewTest, NothingIsShownWhileThePictureIsNotUsed)
{
    // The path names a picture that exists, so only the flag can be what keeps the preview hidden.
    DefaultLogoIsPath = 0;
    DefaultLogoPath = m_folder.Path("red.png");
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    COLORREF atStart = 0;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_logoPage);
        atStart = Middle(Preview(&sheet.m_logoPage));
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(atStart, 0xFFFFFFFFu);
}
