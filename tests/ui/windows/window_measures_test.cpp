// Class names, font heights, error texts in quotes, and dialog units of a window's font.
#include "ui/windows/window_measures.h"

#include "platform/drawing/dc.h"
#include "platform/dialogs/dialog.h"
#include "platform/base/errors.h"
#include "platform/drawing/gdi.h"
#include "platform/base/system.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CFont* MakeFont(CFont& font, int height)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    return &font;
}

TEST(WindowMeasures, ClassNameOfHandleAndObject)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "VlMeasuredClass", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_STREQ(GetWindowClassName(wnd.m_hWnd), "VlMeasuredClass");
    EXPECT_STREQ(GetWindowClassName(&wnd), "VlMeasuredClass");
    EXPECT_TRUE(GetWindowClassName(static_cast<CWnd*>(nullptr)).IsEmpty());
    wnd.DestroyWindow();
}

TEST(WindowMeasures, FontHeightIsTheCellHeight)
{
    CFont small, large;
    const int h12 = GetFontHeight(MakeFont(small, -12));
    const int h24 = GetFontHeight(MakeFont(large, -24));
    EXPECT_GE(h12, 12);
    EXPECT_GE(h24, 24);
    EXPECT_GT(h24, h12);
    EXPECT_EQ(GetFontHeight(&small), h12); // stable
}

TEST(WindowMeasures, LastErrorTextIsTrimmedAndQuoted)
{
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_STREQ(GetLastErrorText(), "'Access is denied.'");
    SetLastError(987654);
    EXPECT_STREQ(GetLastErrorText(), "''");
    EXPECT_TRUE(GetSystemErrorText(987654).IsEmpty());
}

TEST(WindowMeasures, BaseUnitsFollowTheWindowFont)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Without a font: the platform's dialog base units.
    EXPECT_EQ(GetControlBaseUnits(&wnd), static_cast<DWORD>(GetDialogBaseUnits()));
    EXPECT_EQ(GetControlBaseUnits(nullptr), static_cast<DWORD>(GetDialogBaseUnits()));

    CFont font;
    wnd.SetFont(MakeFont(font, -16));
    const DWORD units = GetControlBaseUnits(&wnd);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const CSize extent = dc.GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52);
    EXPECT_EQ(LOWORD(units), MulDiv(extent.cx, 1, 52));
    EXPECT_EQ(HIWORD(units), tm.tmHeight);

    CPoint px;
    DialogUnitsToPixels(px, 8, 16, &wnd);
    EXPECT_EQ(px.x, MulDiv(8, LOWORD(units), 4));
    EXPECT_EQ(px.y, MulDiv(16, HIWORD(units), 8));
    wnd.DestroyWindow();
}

} // namespace
