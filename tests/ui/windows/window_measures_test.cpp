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

// Fills the caller's font object and returns its address, so the call can stand as an argument.
// The caller keeps ownership.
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
    // The cast selects the overload for window objects; a bare null would fit the handle overload
    // as well.
    EXPECT_TRUE(GetWindowClassName(static_cast<CWnd*>(nullptr)).IsEmpty());
    wnd.DestroyWindow();
}

TEST(WindowMeasures, FontHeightIsTheCellHeight)
{
    CFont small, large;
    const int h12 = GetFontHeight(MakeFont(small, -12));
    const int h24 = GetFontHeight(MakeFont(large, -24));
    // A negative height asks for a character height without the internal leading. The measured
    // cell includes it and may be larger than 12, so the check is for at least that much.
    EXPECT_GE(h12, 12);
    EXPECT_GE(h24, 24);
    EXPECT_GT(h24, h12);
    EXPECT_EQ(GetFontHeight(&small), h12); // stable
}

TEST(WindowMeasures, LastErrorTextIsTrimmedAndQuoted)
{
    // The system's texts end in a line break, which must be gone before the quotes are put around
    // them.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_STREQ(GetLastErrorText(), "'Access is denied.'");
    // No text exists for this number, so the quoted form is just the two quotes, while
    // GetSystemErrorText gives an empty string.
    SetLastError(987654);
    EXPECT_STREQ(GetLastErrorText(), "''");
    EXPECT_TRUE(GetSystemErrorText(987654).IsEmpty());
}

TEST(WindowMeasures, WithoutAFontTheDialogBaseUnitsApply)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // This window was never given a font. A null window takes the same fallback.
    EXPECT_EQ(GetControlBaseUnits(&wnd), static_cast<DWORD>(GetDialogBaseUnits()));
    EXPECT_EQ(GetControlBaseUnits(nullptr), static_cast<DWORD>(GetDialogBaseUnits()));
    wnd.DestroyWindow();
}

// In a fixed-pitch font every letter has the same width, so the average width of the
// alphabet is the width of any one letter: four dialog units across are one letter, eight
// down one line.
TEST(WindowMeasures, BaseUnitsOfAFixedPitchFontAreItsLetterCell)
{
    CFont font;
    LOGFONT lf{};
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strcpy(lf.lfFaceName, "Courier New");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(&font);
    const int cell = dc.GetTextExtent("M", 1).cx;
    const int narrow = dc.GetTextExtent("i", 1).cx;
    // Puts the old font back, so the new one is no longer tied to this device context when it is
    // measured and given to the window.
    dc.SelectObject(old);
    // If the system replaced the requested face by a proportional one, M and i differ in width and
    // the expectations below have no basis.
    if (cell != narrow)
        GTEST_SKIP() << "no fixed-pitch font on this machine";
    const int height = GetFontHeight(&font);
    ASSERT_GT(cell, 0);
    ASSERT_GE(height, 16);

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    wnd.SetFont(&font);
    const DWORD units = GetControlBaseUnits(&wnd);
    // The width is packed in the low word and the height in the high word.
    EXPECT_EQ(LOWORD(units), cell);
    EXPECT_EQ(HIWORD(units), height);

    CPoint px;
    // 12 units across at 4 to a letter are 3 letters, and 24 down at 8 to a line are 3 lines.
    DialogUnitsToPixels(px, 12, 24, &wnd);
    EXPECT_EQ(px.x, 3 * cell);
    EXPECT_EQ(px.y, 3 * height);
    DialogUnitsToPixels(px, 0, 8, &wnd);
    EXPECT_EQ(px, CPoint(0, height));
    // The window uses the font without owning it, so it is destroyed while the font still exists.
    wnd.DestroyWindow();
}

} // namespace
