// Windows found by class name and title; error texts.
#include "platform/base/error_text.h"
#include "platform/base/errors.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/wnd.h"
#include "platform/windows/wnd_extras.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WndExtras, ClassNameAsCreatedAndFoundByClassAndTitle)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, "VlTestFrameClass", "Finder title", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr,
                             nullptr));
    char name[64];
    EXPECT_EQ(GetClassName(top.m_hWnd, name, 64), 16);
    EXPECT_STREQ(name, "VlTestFrameClass");
    EXPECT_EQ(GetClassName(top.m_hWnd, name, 6), 5); // cut to the buffer, terminated
    EXPECT_STREQ(name, "VlTes");
    EXPECT_EQ(GetClassName(nullptr, name, 64), 0);

    EXPECT_EQ(FindWindow("vltestframeclass", "Finder title"), top.m_hWnd); // class: case ignored
    EXPECT_EQ(FindWindow("VlTestFrameClass", nullptr), top.m_hWnd);
    EXPECT_EQ(FindWindow("VlTestFrameClass", "finder title"), nullptr); // title: exact
    EXPECT_EQ(FindWindow("MouseZ", "Magellan MSWHEEL"), nullptr);
    top.DestroyWindow();
    EXPECT_EQ(FindWindow("VlTestFrameClass", nullptr), nullptr);
}

TEST(ErrorText, KnownAndUnknownCodes)
{
    EXPECT_STREQ(VlSystemErrorText(ERROR_ACCESS_DENIED), "Access is denied.");
    EXPECT_STREQ(VlSystemErrorText(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.");
    EXPECT_TRUE(VlSystemErrorText(987654).IsEmpty());
}

} // namespace

namespace {

// A client context opened while the window is not painting (as code does that sizes a
// control before it is shown) measures texts exactly as a memory context with the same
// font does; before, it measured every text as nothing.
TEST(WindowContexts, AClientContextOutsidePaintingMeasuresTexts)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "VlMeasureClass", "Measured", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CSize client, memory;
    TEXTMETRIC clientMetrics{}, memoryMetrics{};
    {
        CClientDC dc(&wnd);
        ASSERT_NE(dc.GetSafeHdc(), nullptr);
        CFont* old = dc.SelectObject(&font);
        client = dc.GetTextExtent("Select Female Genotype");
        dc.GetTextMetrics(&clientMetrics);
        dc.SelectObject(old);
    }
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CFont* old = dc.SelectObject(&font);
        memory = dc.GetTextExtent("Select Female Genotype");
        dc.GetTextMetrics(&memoryMetrics);
        dc.SelectObject(old);
    }
    EXPECT_GT(client.cx, 100);
    EXPECT_EQ(client, memory);
    EXPECT_EQ(clientMetrics.tmHeight, memoryMetrics.tmHeight);
    // Opening and closing many such contexts leaves nothing behind and keeps working.
    for (int i = 0; i < 50; ++i) {
        CClientDC dc(&wnd);
        EXPECT_GT(dc.GetTextExtent("x").cx, 0);
    }
    wnd.DestroyWindow();
}

} // namespace
