// Windows found by class name and title; error texts.
#include "platform/base/error_text.h"
#include "platform/base/errors.h"
#include "platform/windows/wnd.h"
#include "platform/windows/wnd_extras.h"

#include <gtest/gtest.h>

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
