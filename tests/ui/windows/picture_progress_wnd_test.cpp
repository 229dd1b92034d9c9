/*
 * Checks the width rule for a progress window with a background picture, and how such a window
 * gets its picture from a replaceable source function. The source is program-wide state that a
 * window consults while it is constructed, so the window test installs a source before it builds
 * each window and puts null back afterwards. Draw calls go into a global counter, which shows
 * whether erasing the background painted the picture.
 */
#include "platform/windows/app.h"
#include "ui/windows/picture_progress_wnd.h"

#include <gtest/gtest.h>

TEST(PictureProgressWidth, HalfTheWorkAreaWithinFiveToSixHundred)
{
    struct Case {
        int work, width;
    };
    // Half of 800 is 400 and is raised to 500, half of 1280 is 640 and is cut to 600, and half of
    // 1101 loses its fraction and gives 550. A work area of 0 still gives 500.
    for (const Case c : {Case{800, 500}, Case{1100, 550}, Case{1101, 550}, Case{1280, 600}, Case{1600, 600},
                         Case{0, 500}}) {
        EXPECT_EQ(GetPictureProgressWidthFor(c.work), c.width) << c.work;
    }
}

namespace {
// A picture that only counts how often it is drawn.
int g_draws = 0;
class CountingPicture : public CBackgroundPicture {
public:
    CSize GetSize(int, int) override { return CSize(300, 300); }
    void DrawTiled(CDC*, const CRect&, const CRect&, CSize, int, int, BOOL) override { ++g_draws; }
};
std::unique_ptr<CBackgroundPicture> MakeCounting() { return std::make_unique<CountingPicture>(); }
std::unique_ptr<CBackgroundPicture> MakeNothing() { return nullptr; }
} // namespace

TEST(PictureProgressWnd, TakesTheInstalledPictureAndTheSharedWidth)
{
    VlEnsureGuiEngine();
    SetProgressPictureSource(&MakeCounting);
    {
        CPictureProgressWnd wnd;
        EXPECT_TRUE(wnd.HasPicture());
        EXPECT_EQ(wnd.m_background.m_nCount, 1);
        EXPECT_EQ(wnd.m_background.m_slots[0].align, 7);
        EXPECT_DOUBLE_EQ(wnd.m_background.m_slots[0].scale, 1.0);
        EXPECT_EQ(wnd.m_nWidth, GetPictureProgressWidth());
        ASSERT_TRUE(wnd.Create(nullptr, 0, "", "Opening Database...", 0));
        // Creating the window may already have drawn the picture, so the count restarts here and
        // covers just the one erase.
        g_draws = 0;
        CClientDC dc(&wnd);
        EXPECT_TRUE(wnd.OnEraseBkgnd(&dc));
        EXPECT_EQ(g_draws, 1);
        wnd.DestroyWindow();
    }
    // Without a picture the window is an ordinary progress window.
    SetProgressPictureSource(&MakeNothing);
    {
        CPictureProgressWnd wnd;
        EXPECT_FALSE(wnd.HasPicture());
        EXPECT_EQ(wnd.m_background.m_nCount, 0);
    }
    SetProgressPictureSource(nullptr);
    CPictureProgressWnd none;
    EXPECT_FALSE(none.HasPicture());
}
