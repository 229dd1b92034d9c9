// The preview window: fitting and centring, the height limit, and its visibility.
#include "pictures/picture_preview_wnd.h"
#include "platform/testing/testing.h"
#include "tests/pictures/picture_fixtures.h"

#include <gtest/gtest.h>

namespace {
// What the window shows, grabbed as the screen would show it.
struct Shown {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    // Pixels lie row by row from the top: in a grab 200 wide, (100, 10) is index 2100. There is no
    // range check, so a test must make sure the grab worked before it asks for a pixel.
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
Shown Grab(CWnd& wnd, const fixtures::TempFolder& folder)
{
    // If the window cannot be grabbed, the result stays 0 x 0 with no pixels, which the width
    // check in the test catches.
    Shown s;
    const CString path = folder.Path("grab.png");
    if (VlGrabWindowToPng(&wnd, path))
        VlReadPng(path, s.width, s.height, s.pixels);
    return s;
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryPreviewParent", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
        // 4 x 3 inches at 100 dots per inch.
        CImageFile image;
        // RGBQUAD lists blue, green, red, so this is the RGB(200, 0, 0) the tests look for.
        fixtures::FillTrueColour(image, 400, 300, [](int, int) { return RGBQUAD{0, 0, 200, 0}; });
        ASSERT_TRUE(image.Save(m_folder.Path("p.png"), CImageFile::PNG));
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    CWnd m_parent;
    fixtures::TempFolder m_folder;
};
} // namespace

TEST_F(PreviewTest, PictureIsFittedAndCentred)
{
    CPicturePreviewWnd preview;
    ASSERT_TRUE(preview.CreateAt(&m_parent, CRect(0, 0, 200, 200), "preview"));
    EXPECT_FALSE(preview.IsWindowVisible());
    ASSERT_TRUE(preview.DrawPictureFile(m_folder.Path("p.png"), 100, 100, 1.0, 0, 1, -1, kNoRecolour, 0.0, TRUE, 0));
    // The parent is still hidden here, so the command the preview chose is checked instead of its
    // visibility.
    EXPECT_EQ(preview.m_showCommand, SW_SHOW);
    // The width is the tighter side: 4 x 3 inches fill 200 across and take 200 * 3 / 4 = 150 down.
    EXPECT_EQ(preview.m_fittedSize, CSize(200, 150));
    m_parent.ShowWindow(SW_SHOW);
    Shown shown = Grab(preview, m_folder);
    ASSERT_EQ(shown.width, 200);
    // Read after the grab, which makes the window draw. The 50 rows left over are split into 25
    // above and 25 below, so y = 10 and y = 190 fall outside the picture.
    EXPECT_EQ(preview.m_lastDrawn, CRect(0, 25, 200, 175));
    EXPECT_EQ(shown.At(100, 100), RGB(200, 0, 0));
    EXPECT_NE(shown.At(100, 10), RGB(200, 0, 0));
    EXPECT_NE(shown.At(100, 190), RGB(200, 0, 0));

    // The height limit does not narrow the picture: it is stretched into 200 x 100.
    preview.m_maxHeight = 100;
    // The new limit takes effect at the next drawing, without loading the file again.
    shown = Grab(preview, m_folder);
    // (200 - 100) / 2 leaves 50 rows above and below, so y = 40, inside the picture before, is now
    // outside it.
    EXPECT_EQ(preview.m_lastDrawn, CRect(0, 50, 200, 150));
    EXPECT_EQ(shown.At(100, 60), RGB(200, 0, 0));
    EXPECT_NE(shown.At(100, 40), RGB(200, 0, 0));

    // A failed load leaves the window visible and empty.
    EXPECT_FALSE(preview.DrawPictureFile(m_folder.Path("none.png"), 100, 100, 1.0, 0, 1, -1, kNoRecolour, 0.0, TRUE,
                                         0));
    EXPECT_TRUE(preview.IsWindowVisible());
    Grab(preview, m_folder);
    // The rectangle of the earlier picture must not survive the failed load.
    EXPECT_TRUE(preview.m_lastDrawn.IsRectEmpty());
    preview.DestroyWindow();
}

TEST_F(PreviewTest, HiddenUntilTheOwnerWantsItShown)
{
    CPicturePreviewWnd preview;
    ASSERT_TRUE(preview.CreateAt(&m_parent, CRect(0, 0, 200, 200), "preview"));
    // With the parent shown, a hidden preview can only come from the preview's own state.
    m_parent.ShowWindow(SW_SHOW);
    preview.ShowPicture(FALSE);
    // A successful load does not override ShowPicture(FALSE); the picture waits until the owner
    // turns showing on.
    ASSERT_TRUE(preview.DrawPictureFile(m_folder.Path("p.png"), 100, 100, 1.0, 0, 1, -1, kNoRecolour, 0.0, FALSE, 0));
    EXPECT_FALSE(preview.IsWindowVisible());
    preview.ShowPicture(TRUE);
    EXPECT_TRUE(preview.IsWindowVisible());
    preview.ClearPicture();
    EXPECT_FALSE(preview.IsWindowVisible());
    preview.DestroyWindow();
}
