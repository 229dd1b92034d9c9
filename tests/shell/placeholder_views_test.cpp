#include "shell/placeholder_views.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/wnd.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A view of the given class shown in a window of its own, painted as the framework paints
// it, and the pixels it showed.
struct DrawnView {
    CWnd host;
    CPlaceholderView* view = nullptr;
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;

    DrawnView(const CRuntimeClass* type, int w, int h)
    {
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, w + 40, h + 40, nullptr, nullptr);
        view = static_cast<CPlaceholderView*>(type->CreateObject());
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), &host, 1, nullptr);
        VlGrabWindowPixels(view, width, height, pixels);
    }
    ~DrawnView() { host.DestroyWindow(); }
    // The ground the picture is drawn on: the bottom right corner is outside the ellipse.
    COLORREF Background() const { return pixels.empty() ? 0 : pixels.back(); }
    bool AnyInk(int left, int top, int right, int bottom) const
    {
        for (int y = top; y < bottom && y < height; ++y)
            for (int x = left; x < right && x < width; ++x)
                if (pixels[size_t(y) * size_t(width) + size_t(x)] != Background())
                    return true;
        return false;
    }
};

} // namespace

// Each class says which it is; the plain view says its text was never set.
TEST(PlaceholderViews, EachViewShowsItsOwnText)
{
    struct Case {
        const CRuntimeClass* type;
        const char* text;
    };
    for (const Case& c : {Case{RUNTIME_CLASS(CPlaceholderView), "dummy view text not set"},
                          Case{RUNTIME_CLASS(CDummyView1), "CDummyView1"}, Case{RUNTIME_CLASS(CDummyView2), "CDummyView2"},
                          Case{RUNTIME_CLASS(CDummyView3), "CDummyView3"}, Case{RUNTIME_CLASS(CDummyView4), "CDummyView4"}}) {
        std::unique_ptr<CObject> view(c.type->CreateObject());
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(static_cast<CPlaceholderView*>(view.get())->m_strText.GetString(), c.text);
    }
}

// The size line: at least four digits, a minus sign when the client area is lower than the
// first line of the picture.
TEST(PlaceholderViews, TheSizeLineKeepsFourDigitsAndItsSign)
{
    EXPECT_STREQ(CPlaceholderView::FormatRectLine(5080, 2040).GetString(), "Rect: 5080,2040");
    EXPECT_STREQ(CPlaceholderView::FormatRectLine(635, 135).GetString(), "Rect: 0635,0135");
    EXPECT_STREQ(CPlaceholderView::FormatRectLine(12, -200).GetString(), "Rect: 0012,-0200");
    EXPECT_STREQ(CPlaceholderView::FormatRectLine(12345, -4321).GetString(), "Rect: 12345,-4321");
}

// An ellipse fills the client area, with the two lines of text at its top left.
TEST(PlaceholderViews, ThePictureFillsTheClientAreaInHundredthsOfAMillimetre)
{
    DrawnView drawn(RUNTIME_CLASS(CDummyView2), 192, 96);
    ASSERT_EQ(drawn.width, 192);
    ASSERT_EQ(drawn.height, 96);
    // The ellipse touches the middle of each side; the corners away from the text stay clear.
    EXPECT_TRUE(drawn.AnyInk(0, 44, 3, 52));
    EXPECT_TRUE(drawn.AnyInk(189, 44, 192, 52));
    EXPECT_TRUE(drawn.AnyInk(92, 93, 100, 96));
    EXPECT_FALSE(drawn.AnyInk(186, 90, 192, 96));
    EXPECT_FALSE(drawn.AnyInk(0, 90, 6, 96));

    // Two lines of text 5 mm (about 19 pixels) high at the top left.
    EXPECT_TRUE(drawn.AnyInk(0, 0, 60, 19));
    EXPECT_TRUE(drawn.AnyInk(0, 19, 60, 38));
}

// Each view takes its own command and no other's; the plain view takes none.
TEST(PlaceholderViews, EachViewTakesOnlyItsOwnCommand)
{
    CDummyView1 one;
    CDummyView2 two;
    CPlaceholderView plain;
    EXPECT_TRUE(one.OnCmdMsg(kDummyView1Command, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(one.OnCmdMsg(kDummyView2Command, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(two.OnCmdMsg(kDummyView2Command, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(two.OnCmdMsg(kDummyView1Command, CN_COMMAND, nullptr, nullptr));
    for (UINT id = kDummyView1Command; id <= kDummyView4Command; ++id)
        EXPECT_FALSE(plain.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << id;
}
