// A list window inside a parent that records what the list tells it, with rows of 20 pixels
// that draw their index, chosen rows unselectable and an optional refusal of every move.
#pragma once

#include "core/desktop/shared_drawing.h"
#include "lists/listwnd/column_list_wnd.h"
#include "lists/listwnd/list_wnd.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace listtest {

// One notification as the parent saw it.
struct Notice {
    UINT code;
    int index;
    // Holds the column instead of key flags when the code is LWN_EDITCELL.
    int flags;
    // For LWN_EDITCELL x and y carry the left and right edges of the cell, not a point.
    int x;
    int y;
    bool operator==(const Notice& o) const
    {
        return code == o.code && index == o.index && flags == o.flags && x == o.x && y == o.y;
    }
};

// Lets a failed comparison print readable notices; it stands in the namespace of Notice so that
// the test library finds it.
inline std::ostream& operator<<(std::ostream& os, const Notice& n)
{
    return os << "{" << n.code << "," << n.index << "," << n.flags << "," << n.x << "," << n.y << "}";
}

class CRecordingParent : public CWnd {
public:
    // Turns each notification into a Notice by reading the structure that belongs to its code. A
    // code without a case of its own, such as LWN_SELCHANGED, keeps index, flags and point at 0,
    // so a selection notice does not tell the row and tests ask GetCurrent for it.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        Notice n{hdr->code, 0, 0, 0, 0};
        switch (hdr->code) {
        case LWN_ITEMACTIVATE: {
            auto* nm = reinterpret_cast<NMLISTWNDITEM*>(lParam);
            n.index = nm->nIndex;
            n.flags = nm->nFlags;
            break;
        }
        case LWN_ITEMRIGHTCLICK: {
            auto* nm = reinterpret_cast<NMLISTWNDRCLICK*>(lParam);
            n = Notice{hdr->code, nm->nIndex, nm->nFlags, nm->x, nm->y};
            break;
        }
        case LWN_DRAWCELL: {
            auto* nm = reinterpret_cast<NMLISTWNDDRAWCELL*>(lParam);
            // Painting is counted and answered here without reaching notices; otherwise a repaint
            // at any moment would upset the exact lists that tests compare.
            ++cellsPainted;
            if (CDC* dc = CDC::FromHandle(nm->hDC)) {
                CString text;
                text.Format("r%d c%d", nm->nRow, nm->nColumn);
                DrawCellText(dc, nm->rect, nm->bSelected, nm->textColour, nm->backColour, text);
            }
            *pResult = 0;
            return TRUE;
        }
        case LWN_EDITCELL: {
            auto* nm = reinterpret_cast<NMLISTWNDEDITCELL*>(lParam);
            n = Notice{hdr->code, nm->nRow, nm->nColumn, nm->rect.left, nm->rect.right};
            // Keeps the whole rectangle of the latest edit request, since the notice has room for
            // two edges only.
            editRect = nm->rect;
            break;
        }
        default: break;
        }
        notices.push_back(n);
        *pResult = 0;
        return TRUE;
    }
    std::vector<Notice> notices;
    int cellsPainted = 0;
    RECT editRect{};
};

// A list whose answers the tests set through plain members: which rows can be selected, whether a
// move is refused and with what reason. It counts the questions and edit requests it gets and
// notes the rows in the order they are drawn.
class CTestListWnd : public CListWnd {
public:
    void DrawItem(CDC* pDC, const CRect& rect, int index, BOOL isCurrent) override
    {
        COLORREF text = 0, back = 0;
        GetItemColours(text, back, isCurrent, index);
        pDC->FillSolidRect(&rect, back);
        CString s;
        s.Format("Row %d", index);
        pDC->SetTextColor(text);
        pDC->SetBkColor(back);
        pDC->TextOut(rect.left + 2, rect.top, s);
        drawn.push_back(index);
    }
    BOOL IsItemSelectable(int index) override { return unselectable.count(index) == 0; }
    // The message is filled only on a refusal, and an empty refusal leaves it empty: the move is
    // still denied, but there is no reason to show.
    BOOL CanChangeSelection(CString& message) override
    {
        ++asked;
        if (!refuse)
            return TRUE;
        message = refusal;
        return FALSE;
    }
    // Counts first, then lets the base class do its own work, so the list behaves as it would
    // without the counter.
    void OnEditCurrent() override
    {
        ++edits;
        CListWnd::OnEditCurrent();
    }
    void SetStandardColours(BOOL on) { m_bStandardColours = on; }
    void SetBottomUp(BOOL on) { m_bPaintBottomUp = on; }
    // Only stores the two heights, so call it before MakeList, whose layout then starts with the
    // bands in place.
    void SetHeaderFooter(int header, int footer)
    {
        m_nHeaderHeight = header;
        m_nFooterHeight = footer;
    }

    std::set<int> unselectable;
    bool refuse = false;
    CString refusal;
    int asked = 0;
    int edits = 0;
    std::vector<int> drawn;
};

// A parent 400 x 300 on the screen and a list window of the given client size in it.
class ListWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RefreshSystemColors();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Lists", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // A test may never have made the list, hence the check. The list goes before its parent,
        // because destroying a parent window also destroys its children.
        if (list.m_hWnd)
            list.DestroyWindow();
        parent.DestroyWindow();
    }
    // count rows of 20 pixels, content 200 wide, in a list whose rows area holds 10 rows.
    void MakeList(int count, int height = 200, int width = 300)
    {
        ASSERT_TRUE(list.CreateListWnd(WS_VISIBLE, CRect(0, 0, width, height), &parent, 101));
        // With 200 of content in a width of 300 there is room for the vertical bar, so no
        // horizontal bar takes height from the 10 rows.
        list.SetExtent(200, 20);
        list.SetItemCount(count);
    }
    // The codes alone, in order of arrival, for tests to which rows and points do not matter.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Notice& n : parent.notices)
            codes.push_back(n.code);
        return codes;
    }
    CRecordingParent parent;
    CTestListWnd list;
};

} // namespace listtest
