#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/dialogs/dialog.h"
#include "platform/resources/resources.h"
#include "ui/windows/dialog_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The layout the measuring dialog is drawn to, in dialog units, written out here rather
// than read from the template, so a template that drifts from it is caught.
struct Layout {
    int x, y, cx, cy;
};
constexpr Layout kGroup{55, 5, 145, 28};
constexpr Layout kLabel{60, 17, 43, 8};
constexpr Layout kEdit{105, 15, 90, 12};

// Base units of the dialog font measured on a screen context: the average width of the
// alphabet (rounded) and the font's line height. Dialog units are a quarter of the one
// and an eighth of the other.
CSize DialogFontBaseUnits()
{
    CFont font;
    EXPECT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(&font);
    const CSize alphabet = dc.GetTextExtent(CString("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (old)
        dc.SelectObject(old);
    return CSize(static_cast<LONG>(std::lround(alphabet.cx / 52.0)), tm.tmHeight);
}

// One coordinate in pixels: dialog units are converted edge by edge, so a margin is the
// difference of two rounded edges.
int PixelsX(int units, CSize base) { return static_cast<int>(std::lround(units * base.cx / 4.0)); }
int PixelsY(int units, CSize base) { return static_cast<int>(std::lround(units * base.cy / 8.0)); }

TEST(DialogMetricsTemplate, HasTheMeasuringLayoutWithoutACaption)
{
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(IDD_DIALOG_METRICS), RT_DIALOG);
    ASSERT_NE(res, nullptr);
    VlDialogTemplate t;
    ASSERT_TRUE(VlParseDialogTemplate(LockResource(LoadResource(nullptr, res)), SizeofResource(nullptr, res), t));
    EXPECT_TRUE(t.caption.IsEmpty());
    EXPECT_EQ(t.style & WS_CAPTION, 0u);
    EXPECT_EQ(t.cx, 264);
    EXPECT_EQ(t.cy, 155);

    struct Expected {
        UINT id;
        const char* className;
        const char* text;
    };
    const Expected controls[] = {
        {IDC_METRICS_CHECK1, "BUTTON", "Check1"},    {IDC_METRICS_CHECK2, "BUTTON", "Check2"},
        {IDC_METRICS_GROUP, "BUTTON", "Static"},     {IDC_METRICS_LABEL, "STATIC", "Editlabel"},
        {IDC_METRICS_EDIT, "EDIT", ""},              {IDOK, "BUTTON", "OK"},
        {IDC_METRICS_TAB, "SysTabControl32", "Tab1"}, {IDC_METRICS_COMBO_DROPDOWN, "COMBOBOX", ""},
        {IDC_METRICS_COMBO_LIST, "COMBOBOX", ""},
    };
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.id);
        auto it = std::find_if(t.items.begin(), t.items.end(), [&](const VlDialogItem& i) { return i.id == e.id; });
        ASSERT_NE(it, t.items.end());
        EXPECT_EQ(it->className.CompareNoCase(e.className), 0) << it->className.GetString();
        EXPECT_STREQ(it->text.GetString(), e.text);
        if (e.id == IDC_METRICS_COMBO_DROPDOWN) {
            EXPECT_EQ(it->style & 3u, 2u); // CBS_DROPDOWN
        } else if (e.id == IDC_METRICS_COMBO_LIST) {
            EXPECT_EQ(it->style & 3u, 3u); // CBS_DROPDOWNLIST
        } else if (e.id == IDC_METRICS_GROUP) {
            EXPECT_EQ(it->style & 0xFu, 7u); // BS_GROUPBOX
        }
    }
    auto at = [&](UINT id) {
        return *std::find_if(t.items.begin(), t.items.end(), [&](const VlDialogItem& i) { return i.id == id; });
    };
    for (auto [id, l] : {std::pair{IDC_METRICS_GROUP, kGroup}, {IDC_METRICS_LABEL, kLabel}, {IDC_METRICS_EDIT, kEdit}}) {
        const VlDialogItem item = at(id);
        EXPECT_EQ(item.x, l.x) << id;
        EXPECT_EQ(item.y, l.y) << id;
        EXPECT_EQ(item.cx, l.cx) << id;
        EXPECT_EQ(item.cy, l.cy) << id;
    }
}

TEST(DialogMetrics, GroupBoxMarginsAreFiveTenFiveAndSixDialogUnits)
{
    const CSize base = DialogFontBaseUnits();
    ASSERT_GT(base.cx, 0);
    ASSERT_GT(base.cy, 0);
    // Label and edit together span 60..195 across and 15..27 down; the box 55..200 and 5..33.
    const int left = PixelsX(60, base) - PixelsX(55, base);
    const int top = PixelsY(15, base) - PixelsY(5, base);
    const int right = PixelsX(200, base) - PixelsX(195, base);
    const int bottom = PixelsY(33, base) - PixelsY(27, base);

    const CRect margins = GetGroupBoxMargins();
    EXPECT_EQ(margins.left, left);
    EXPECT_EQ(margins.top, top);
    EXPECT_EQ(margins.right, right);
    EXPECT_EQ(margins.bottom, bottom);
    EXPECT_EQ(GetGroupBoxMarginSums(), CSize(left + right, top + bottom));
    EXPECT_EQ(GetEditHeight(), PixelsY(27, base) - PixelsY(15, base));
    EXPECT_EQ(GetLabelOffset(), PixelsY(17, base) - PixelsY(15, base));
    EXPECT_TRUE(AreDialogMetricsMeasured());
}

TEST(DialogMetrics, CheckBoxesAreTenUnitsHighAndThreeApart)
{
    const CSize base = DialogFontBaseUnits();
    EXPECT_EQ(GetCheckBoxSize(), CSize(PixelsY(17, base) - PixelsY(7, base), PixelsY(17, base) - PixelsY(7, base)));
    EXPECT_EQ(GetCheckBoxGap(), PixelsY(20, base) - PixelsY(17, base));
}

TEST(DialogMetrics, OkTextSizeIsTheTextInTheDialogFont)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(&font);
    const CSize ok = dc.GetTextExtent(CString("OK"));
    const CSize okay = dc.GetTextExtent(CString("OKAY"));
    if (old)
        dc.SelectObject(old);
    EXPECT_EQ(GetOkTextSize(), ok);
    EXPECT_LT(GetOkTextSize().cx, okay.cx); // the text is "OK" and nothing longer
}

TEST(DialogMetrics, ComboHeightsAreThoseOfClosedBoxes)
{
    // A closed combo box is one edit line high, whatever list height the template gives
    // (60 units here).
    const CSize base = DialogFontBaseUnits();
    const int listUnits = PixelsY(172, base) - PixelsY(112, base);
    for (int h : {GetDropDownComboHeight(), GetDropDownListHeight()}) {
        EXPECT_GE(h, base.cy);
        EXPECT_LT(h, listUnits / 2);
    }
}

TEST(DialogMetrics, TabControlMarginsHoldTheTabRowAtTheTop)
{
    const CRect m = GetTabControlMargins();
    const CSize extra = GetTabControlExtraSize();
    EXPECT_EQ(extra, CSize(m.left + m.right, m.top + m.bottom));
    // A border on every side, and a row of tabs with text in it above the pages.
    CFont* gui = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(gui);
    const CSize hi = dc.GetTextExtent(CString("Hi"));
    if (old)
        dc.SelectObject(old);
    EXPECT_GT(m.left, 0);
    EXPECT_GT(m.right, 0);
    EXPECT_GT(m.bottom, 0);
    EXPECT_GT(m.top, m.bottom + hi.cy);
}

TEST(DialogMetrics, CoreDeflatesByTheGroupBoxMargins)
{
    InstallDialogMetrics();
    const CRect m = GetGroupBoxMargins();
    const CRect r = DeflateByDialogMargins(CRect(10, 20, 300, 200));
    EXPECT_EQ(r, CRect(10 + m.left, 20 + m.top, 300 - m.right, 200 - m.bottom));
    SetDialogMarginHooks({});
}

} // namespace
