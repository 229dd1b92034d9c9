#include "ui/layout_utils.h"

#include "platform/messages.h"
#include "platform/wnd.h"

CRect AlignRect(int width, int height, int left, int top, int right, int bottom, int marginX, int marginY,
                int alignment)
{
    // Only one margin comes off the available space, so a centred rectangle sits in the
    // span from left + margin to right.
    int availW = right - left - marginX;
    if (width > availW)
        width = availW;
    int spareW = vl_max(availW - width, 0);
    int availH = bottom - top - marginY;
    if (height > availH)
        height = availH;
    int spareH = vl_max(availH - height, 0);
    int x, y;
    switch (alignment) {
    case 4:
    case 6:
    case 8: x = left + marginX; break;
    case 3:
    case 5:
    case 7: x = right - marginX - width; break;
    default: x = left + marginX + spareW / 2; break;
    }
    switch (alignment) {
    case 1:
    case 5:
    case 6: y = top + marginY; break;
    case 2:
    case 7:
    case 8: y = bottom - marginY - height; break;
    default: y = top + marginY + spareH / 2; break;
    }
    return CRect(x, y, x + width, y + height);
}

CRect SquareInRect(const RECT& rect)
{
    int side = vl_min(rect.right - rect.left, rect.bottom - rect.top);
    return AlignRect(side, side, rect.left, rect.top, rect.right, rect.bottom, 0, 0, 0);
}

void CFlowLayout::Reset()
{
    m_direction = 1;
    m_left = m_top = m_rightMargin = m_bottomMargin = m_gapX = m_gapY = 0;
    m_start = TRUE;
    m_current = POINT{0, 0};
    m_maxUsed = POINT{0, 0};
    m_lineX = m_lineY = 0;
    m_separatorGap = 2;
    m_separatorsX.clear();
    m_separatorsY.clear();
}

void CFlowLayout::SetMargins(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_rightMargin = right;
    m_bottomMargin = bottom;
}

void HideControl(CWnd* wnd)
{
    if (wnd)
        wnd->ShowWindow(SW_HIDE);
}

void HideControlById(CWnd* parent, int id)
{
    if (parent)
        HideControl(parent->GetDlgItem(id));
}

BOOL HideControlAndLabel(CWnd* wnd)
{
    if (!wnd)
        return 0;
    wnd->ShowWindow(SW_HIDE);
    CWnd* label = wnd->GetWindow(GW_HWNDPREV);
    if (!label)
        return 0;
    BOOL wasVisible = label->IsWindowVisible();
    label->ShowWindow(SW_HIDE);
    return wasVisible;
}

BOOL HideControlAndLabelById(CWnd* parent, int id)
{
    return parent ? HideControlAndLabel(parent->GetDlgItem(id)) : 0;
}

void CollapseSpaces(CString* text)
{
    if (text)
        CollapseSpaces(*text);
}

void CollapseSpaces(CString& text)
{
    if (text.IsEmpty() || text.Find("  ") < 0)
        return;
    std::string out;
    out.reserve(static_cast<std::size_t>(text.GetLength()));
    for (char c : text.View())
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    text = CString(std::string_view(out));
}

namespace {
const char* const kCaseLetters[] = {"n", "u", "l", "s", "t", "o"};
}

CString GetCaseModeLetter(int mode) { return (mode >= 1 && mode <= 5) ? kCaseLetters[mode] : "n"; }

BOOL ParseCaseModeLetter(const char* text, int& mode)
{
    if (!text || !*text)
        return FALSE;
    for (int i = 0; i < 6; ++i)
        if (CString(text).CompareNoCase(kCaseLetters[i]) == 0) {
            mode = i;
            return TRUE;
        }
    return FALSE;
}
