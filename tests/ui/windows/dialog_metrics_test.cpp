#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/dialog.h"
#include "ui/windows/dialog_metrics.h"

#include <gtest/gtest.h>

namespace {

// The template's own layout, in dialog units, mapped through a dialog made from the same
// template: what the measured metrics must come to.
class DialogMetricsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_reference.Create(IDD_DIALOG_METRICS, nullptr)); }
    void TearDown() override
    {
        if (m_reference.GetSafeHwnd())
            m_reference.DestroyWindow();
    }

    CRect Map(int x, int y, int w, int h) const
    {
        CRect r(x, y, x + w, y + h);
        m_reference.MapDialogRect(&r);
        return r;
    }

    CDialog m_reference;
};

TEST_F(DialogMetricsTest, SizesFollowTheTemplateDialogUnits)
{
    const CRect check1 = Map(7, 7, 100, 10);
    const CRect check2 = Map(7, 20, 100, 10);
    const CRect group = Map(7, 34, 166, 33);
    const CRect label = Map(14, 48, 40, 8);
    const CRect edit = Map(56, 46, 110, 12);

    EXPECT_EQ(GetCheckBoxSize(), CSize(check1.Height(), check1.Height()));
    EXPECT_EQ(GetCheckBoxGap(), check2.top - check1.bottom);
    EXPECT_EQ(GetGroupBoxMarginLeft(), label.left - group.left);
    EXPECT_EQ(GetGroupBoxMarginTop(), edit.top - group.top);
    EXPECT_EQ(GetGroupBoxMarginRight(), group.right - edit.right);
    EXPECT_EQ(GetGroupBoxMarginBottom(), group.bottom - edit.bottom);
    EXPECT_EQ(GetEditHeight(), edit.Height());
    EXPECT_EQ(GetLabelOffset(), label.top - edit.top);
    EXPECT_GT(GetCheckBoxSize().cx, 0);
    EXPECT_GT(GetGroupBoxMarginTop(), GetGroupBoxMarginLeft());
    EXPECT_GT(GetLabelOffset(), 0);
}

TEST_F(DialogMetricsTest, ButtonTextExtentIsTheOkTextInTheButtonFont)
{
    CWnd* ok = m_reference.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* old = dc.SelectObject(ok->GetFont());
    const CSize expected = dc.GetTextExtent(CString("OK"));
    if (old)
        dc.SelectObject(old);
    EXPECT_EQ(GetButtonTextExtent(), expected);
    EXPECT_GT(expected.cx, 0);
    EXPECT_GT(expected.cy, 0);
}

TEST_F(DialogMetricsTest, TabControlBordersIncludeTheTabRow)
{
    const int left = GetTabControlBorderLeft();
    const int top = GetTabControlBorderTop();
    const CSize extra = GetTabControlExtra();
    EXPECT_GE(left, 0);
    EXPECT_GT(top, left);
    EXPECT_GE(extra.cx, left);
    EXPECT_GE(extra.cy, top);
}

TEST_F(DialogMetricsTest, CoreDeflatesByTheGroupBoxMargins)
{
    InstallDialogMetrics();
    EXPECT_EQ(GetDialogMarginLeft(), GetGroupBoxMarginLeft());
    EXPECT_EQ(GetDialogMarginTop(), GetGroupBoxMarginTop());
    EXPECT_EQ(GetDialogMarginRight(), GetGroupBoxMarginRight());
    EXPECT_EQ(GetDialogMarginBottom(), GetGroupBoxMarginBottom());
    const CRect r = DeflateByDialogMargins(CRect(10, 20, 300, 200));
    EXPECT_EQ(r, CRect(10 + GetGroupBoxMarginLeft(), 20 + GetGroupBoxMarginTop(), 300 - GetGroupBoxMarginRight(),
                       200 - GetGroupBoxMarginBottom()));
    SetDialogMarginHooks({});
}

} // namespace
