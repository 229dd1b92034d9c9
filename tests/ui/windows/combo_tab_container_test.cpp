// The page container chosen from a drop-down list: one entry per page, the first selected,
// a refused switch putting the list back without trying again, the caption at least as wide
// as " View:" so that lists line up, the list's place, and each entry's picture, the one
// bits 8 to 15 of its page's value select.
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/imagelist.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/combo_tab_container.h"
#include "ui/windows/layout_utils.h"

#include <gtest/gtest.h>

namespace {

class CPlainPage : public CWnd {
    DECLARE_DYNCREATE(CPlainPage)
public:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CPlainPage, CWnd)

class CGuardedContainer : public CComboTabContainerWnd {
public:
    CGuardedContainer() { m_bAutoDelete = FALSE; }
    BOOL CanChangePage(int nOld, int nNew) override
    {
        ++m_nAsked;
        return m_bAllow || nOld < 0 || nNew == nOld;
    }
    BOOL m_bAllow = TRUE;
    int m_nAsked = 0;
};

class ComboTabContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(m_parent.CreateEx(0, "Host", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void Make(CGuardedContainer& box, const char* caption, int y)
    {
        box.m_strCaption = caption;
        ASSERT_TRUE(box.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, y, 400, y + 140), &m_parent, 600 + y));
    }
    // The user picks an entry of the list.
    static void Choose(CGuardedContainer& box, int entry)
    {
        box.m_combo.SetCurSel(entry);
        box.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_COMBO, CBN_SELCHANGE), LPARAM(box.m_combo.GetSafeHwnd()));
    }

    CWnd m_parent;
};

} // namespace

TEST_F(ComboTabContainerTest, FirstEntrySelectedAndKept)
{
    CGuardedContainer box;
    Make(box, " Work With:", 0);
    ASSERT_NE(box.AddComboPage(0, "Contacts", RUNTIME_CLASS(CPlainPage), nullptr), nullptr);
    EXPECT_EQ(box.m_combo.GetCount(), 1);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
    ASSERT_NE(box.AddComboPage(1, "Vivezuds", RUNTIME_CLASS(CPlainPage), nullptr), nullptr);
    EXPECT_EQ(box.m_combo.GetCount(), 2);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
    CString text;
    box.m_combo.GetLBText(1, text);
    EXPECT_EQ(text, "Vivezuds");
    // Choosing the second entry shows its page.
    Choose(box, 1);
    EXPECT_EQ(box.GetCurrentPage(), 1);
    // A page chosen by the program shows its entry.
    box.SelectPage(0);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
}

TEST_F(ComboTabContainerTest, RefusedSwitchPutsTheListBack)
{
    CGuardedContainer box;
    Make(box, " Work With:", 0);
    box.AddComboPage(0, "Contacts", RUNTIME_CLASS(CPlainPage), nullptr);
    box.AddComboPage(1, "Vivezuds", RUNTIME_CLASS(CPlainPage), nullptr);
    box.SelectPage(0);
    box.m_bAllow = FALSE;
    const int askedBefore = box.m_nAsked;
    Choose(box, 1);
    EXPECT_EQ(box.GetCurrentPage(), 0);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
    // Asked once: putting the list back is not a second switch.
    EXPECT_EQ(box.m_nAsked, askedBefore + 1);
}

TEST_F(ComboTabContainerTest, ShortCaptionsTakeTheWidthOfView)
{
    CGuardedContainer a, b, wide;
    Make(a, "X", 0);
    Make(b, "Ab:", 140);
    a.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 140));
    b.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 140));
    const CRect listA = a.GetListRect();
    const CRect listB = b.GetListRect();
    EXPECT_GT(listA.left, 0);
    EXPECT_EQ(listA.left, listB.left);
    // The label is " View:" wide: measured in the label's font, the list starts 4 beyond.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(a.m_caption.GetFont());
    const int viewWidth = dc.GetTextExtent(CString(" View:")).cx;
    dc.SelectObject(old);
    EXPECT_EQ(listA.left, viewWidth + 4);
    // The list runs to the right edge, at the top of the header; the pages begin below it.
    EXPECT_EQ(listA.right, 400);
    EXPECT_EQ(listA.top, 0);
    CRect pages;
    a.GetPageRect(&pages);
    EXPECT_EQ(pages.top, a.GetHeaderHeight());
    EXPECT_GE(a.GetHeaderHeight(), listA.Height());
}

TEST(ComboTabContainer, ListRectBeforeCreation)
{
    CComboTabContainerWnd box;
    EXPECT_TRUE(box.GetListRect().IsRectEmpty());
}

TEST_F(ComboTabContainerTest, EachEntryShowsThePictureItsPagesValueSelects)
{
    // A strip of ten pictures: picture 9 solid red, the others the transparent colour.
    CImageList normal, disabled;
    for (CImageList* l : {&normal, &disabled}) {
        ASSERT_TRUE(l->Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, 4));
        CDC strip;
        CBitmap bits;
        strip.CreateCompatibleDC(nullptr);
        bits.CreateBitmap(10 * 16, 15, 1, 32, nullptr);
        CBitmap* old = strip.SelectObject(&bits);
        strip.FillSolidRect(0, 0, 10 * 16, 15, RGB(255, 0, 255));
        strip.FillSolidRect(9 * 16, 0, 16, 15, RGB(255, 0, 0));
        strip.SelectObject(old);
        ASSERT_EQ(l->Add(&bits, RGB(255, 0, 255)), 0);
    }
    SetFaceImageLists(&normal, &disabled);

    CGuardedContainer box;
    Make(box, " Work With:", 0);
    // 0x900 selects picture 9; the low byte and the bits above 15 take no part; a negative
    // value shows none.
    box.AddComboPage(0x900, "Vivezuds", RUNTIME_CLASS(CPlainPage), nullptr);
    box.AddComboPage(-1, "Vivezuds", RUNTIME_CLASS(CPlainPage), nullptr);
    box.AddComboPage(0x11FF, "Contacts", RUNTIME_CLASS(CPlainPage), nullptr);
    box.AddComboPage(0x30900, "Matings", RUNTIME_CLASS(CPlainPage), nullptr);
    EXPECT_EQ(box.m_combo.GetEntryImage(0), 9);
    EXPECT_EQ(box.m_combo.GetEntryImage(1), -1);
    EXPECT_EQ(box.m_combo.GetEntryImage(2), 17);
    EXPECT_EQ(box.m_combo.GetEntryImage(3), 9);
    EXPECT_EQ(box.m_combo.GetEntryImage(4), -1);

    // Drawn: the red picture at the left of the entry, before its title; the entry
    // without a picture (the same title) draws none, and its title starts where the other's
    // does.
    constexpr int kW = 120, kH = 18;
    CDC dc;
    CBitmap target;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(target.CreateBitmap(kW, kH, 1, 32, nullptr));
    CBitmap* oldTarget = dc.SelectObject(&target);
    auto draw = [&](int index) {
        dc.FillSolidRect(0, 0, kW, kH, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = UINT(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = box.m_combo.GetSafeHwnd();
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = RECT{0, 0, kW, kH};
        box.m_combo.DrawItem(&dis);
    };
    auto redColumns = [&] {
        int count = 0;
        for (int x = 0; x < kW; ++x)
            if (dc.GetPixel(x, kH / 2) == RGB(255, 0, 0))
                ++count;
        return count;
    };
    auto titleStart = [&] {
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        for (int x = 20; x < kW; ++x)
            for (int y = 0; y < kH; ++y)
                if (dc.GetPixel(x, y) != window)
                    return x;
        return -1;
    };
    draw(0);
    EXPECT_EQ(redColumns(), 16);
    EXPECT_NE(dc.GetPixel(0, kH / 2), RGB(255, 0, 0));
    const int withPicture = titleStart();
    EXPECT_GT(withPicture, 16);
    draw(1);
    EXPECT_EQ(redColumns(), 0);
    EXPECT_EQ(titleStart(), withPicture);
    dc.SelectObject(oldTarget);
    SetFaceImageLists(nullptr, nullptr);
}
