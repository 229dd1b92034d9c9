/*
 * Exercises the window base class and its helpers on real windows, with the GUI engine started
 * before each test. Most tests create a window, send it a message or resize it, and compare the
 * return value or the resulting rectangles. Painting is checked through a PNG grab instead: the
 * erase step hands the DC to the background painter, OnPaint then draws a shape over it, and
 * single pixels are read back. Help callbacks are process-wide, so the test that sets one also
 * clears it.
 */
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/windows/my_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string TempPng(const char* name)
{
    const char* dir = std::getenv("VELLORY_TEST_TMP");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

class MyWndTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

TEST_F(MyWndTest, AutoDeleteAndPopupsClosedOnConstruction)
{
    // Static because a local class cannot use an automatic variable of the function around it.
    static int deleted = 0;
    class CProgress : public CMyWnd {
    public:
        ~CProgress() override { ++deleted; }
    };
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, "Hint", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
    CDestroyOnModalLink link(&popup);
    link.Register();
    auto* w = new CProgress;
    EXPECT_EQ(popup.GetSafeHwnd(), nullptr); // building a window closed the registered popup
    w->m_bAutoDelete = TRUE;
    ASSERT_TRUE(w->CreateEx(0, "P", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // With m_bAutoDelete set this call also deletes the object, so w must not be used afterwards.
    w->DestroyWindow();
    EXPECT_EQ(deleted, 1);

    // This one lives on the stack, so the flag has to stay off; its destructor runs only after the
    // last check.
    CProgress kept;
    ASSERT_TRUE(kept.CreateEx(0, "P", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    kept.DestroyWindow();
    EXPECT_EQ(deleted, 1); // without the flag the owner deletes it
}

TEST_F(MyWndTest, EraseAndHelpHitTest)
{
    CMyWnd w;
    ASSERT_TRUE(w.CreateEx(0, "W", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    w.m_bNoErase = TRUE;
    // No DC is passed: with m_bNoErase the window answers TRUE without painting.
    EXPECT_EQ(w.SendMessage(WM_ERASEBKGND, 0), TRUE);
    EXPECT_EQ(w.SendMessage(WM_HELPHITTEST), 0);
    std::vector<DWORD> topics;
    SetMyWndHelpFunction([&](DWORD topic, UINT) { topics.push_back(topic); });
    w.m_nHelpId = 77;
    EXPECT_EQ(w.SendMessage(WM_HELPHITTEST), TRUE);
    w.m_bHelpHandled = TRUE;
    EXPECT_EQ(w.SendMessage(WM_HELPHITTEST), TRUE);
    EXPECT_EQ(topics, (std::vector<DWORD>{77}));
    // The callback refers to the local vector, so it is removed before that vector goes away.
    SetMyWndHelpFunction(nullptr);
}

TEST_F(MyWndTest, AnchorsFollowTheWindowSize)
{
    CWnd dlg;
    ASSERT_TRUE(dlg.CreateEx(0, "D", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CWnd edit, button, scaled;
    ASSERT_TRUE(edit.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &dlg, 1));
    ASSERT_TRUE(button.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(120, 60, 190, 90), &dlg, 2));
    ASSERT_TRUE(scaled.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(50, 40, 100, 50), &dlg, 3));
    CControlAnchors anchors(&dlg);
    anchors.RecordInitialSize();
    dlg.MoveWindow(0, 0, 220, 110);
    anchors.Relayout(); // no anchors yet: nothing moves
    auto rectOf = [&](CWnd& c) {
        CRect r;
        c.GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(rectOf(edit), CRect(10, 10, 110, 30));
    // Back to the recorded size, from which the anchors work out every later change.
    dlg.MoveWindow(0, 0, 200, 100);
    EXPECT_FALSE(anchors.AddAnchor(99, 10));
    // The window will grow by 200 across and 50 down. The edit's right and bottom edges move along
    // (110 to 310, 30 to 80), the button shifts on all four sides, and the scaled control doubles
    // its left and right (50 to 100, 100 to 200) while its top and bottom stay.
    ASSERT_TRUE(anchors.AddAnchor(1, ANCHOR_RIGHT_MOVE | ANCHOR_BOTTOM_MOVE));
    ASSERT_TRUE(anchors.AddAnchor(2, 15));
    ASSERT_TRUE(anchors.AddAnchor(3, ANCHOR_LEFT_SCALE | ANCHOR_RIGHT_SCALE));
    dlg.MoveWindow(0, 0, 400, 150);
    anchors.Relayout();
    EXPECT_EQ(rectOf(edit), CRect(10, 10, 310, 80));
    EXPECT_EQ(rectOf(button), CRect(320, 110, 390, 140));
    EXPECT_EQ(rectOf(scaled), CRect(100, 40, 200, 50));
}

TEST_F(MyWndTest, ColourTableColoursOnlyListedEdits)
{
    CWnd dlg, edit;
    ASSERT_TRUE(dlg.CreateEx(0, "D", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &dlg, 5));
    CCtlColourTable table(&dlg);
    table.m_ids.push_back(5);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(table.OnCtlColor(&dc, &edit, CTLCOLOR_EDIT), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(dc.GetBkColor(), GetSysColor(COLOR_BTNFACE));
    // Null means the table has no answer. A listed id is not enough: the request must also be of
    // the edit kind.
    EXPECT_EQ(table.OnCtlColor(&dc, &edit, CTLCOLOR_STATIC), nullptr);
    table.m_ids.clear();
    EXPECT_EQ(table.OnCtlColor(&dc, &edit, CTLCOLOR_EDIT), nullptr);
}

// A picture that paints its box in one colour.
class CSolidPicture : public CBackgroundPicture {
public:
    CSize GetSize(int, int) override { return CSize(10, 10); }
    void DrawTiled(CDC* pDC, const CRect& box, const CRect&, CSize, int, int, BOOL) override
    {
        // Fills exactly the box it is given, so the grab shows which area the painter worked out.
        pDC->FillSolidRect(&box, RGB(200, 0, 0));
    }
};

class CPaintedWnd : public CMyWnd {
public:
    CBackgroundPainter painter{this};
    bool shape = false;
    BOOL OnEraseBkgnd(CDC* pDC) override { return painter.Paint(pDC); }
    void OnPaint() override
    {
        CPaintDC dc(this);
        if (shape) {
            // A right-angled triangle whose long side runs along x + y = 70: the point 20,20 lies
            // inside, and 45,35 with a sum of 80 lies outside.
            const POINT pts[] = {{10, 10}, {60, 10}, {10, 60}};
            const BYTE types[] = {6, 2, 2};
            DrawPathShape(&dc, pts, types, 3, FALSE, RGB(0, 0, 200));
        }
    }
};

TEST_F(MyWndTest, BackgroundPainterAndPathShapesOnAGrab)
{
    CPaintedWnd w;
    ASSERT_TRUE(w.CreateEx(0, "W", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr));
    const std::string path = TempPng("background.png");
    ASSERT_TRUE(VlGrabWindowToPng(&w, path.c_str()));
    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    // Pixels are stored row by row. The captures are references, so the same lambda reads the
    // second grab too.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * width + x)]; };
    EXPECT_EQ(at(50, 40), GetSysColor(COLOR_BTNFACE));

    CSolidPicture picture;
    // At 0.5 the picture covers the right and bottom halves of the 100 x 80 window, from 50,40
    // onwards.
    ASSERT_TRUE(w.painter.AddPicture(&picture, 7, 0, TRUE, 0, 0, 0.5));
    w.shape = true;
    ASSERT_TRUE(VlGrabWindowToPng(&w, path.c_str()));
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    EXPECT_EQ(at(90, 70), RGB(200, 0, 0));          // bottom-right quarter
    EXPECT_EQ(at(40, 70), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(at(20, 20), RGB(0, 0, 200));          // inside the triangle
    EXPECT_EQ(at(45, 35), GetSysColor(COLOR_BTNFACE)); // outside it and the picture
    // One picture is in place already, so these three make four, and the fifth must be refused.
    for (int i = 0; i < 3; ++i)
        w.painter.AddPicture(&picture, 0, 0, FALSE, 0, 0, 0.1);
    EXPECT_FALSE(w.painter.AddPicture(&picture, 0, 0, FALSE, 0, 0, 0.1));
}

} // namespace
