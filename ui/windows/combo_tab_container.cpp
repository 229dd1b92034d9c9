/*
 * Shows a set of tab pages through a caption and an owner-drawn drop-down list above them instead
 * of tabs. List entries are appended together with pages, so a list position serves directly as a
 * page index. A choice in the list arrives in OnCommand and selects the page, while a page change
 * from elsewhere comes back through OnPageChanged and moves the list. The flag m_bSettingSelection
 * marks changes made by the code itself, so that they are not taken for a choice by the user.
 */
#include "ui/windows/combo_tab_container.h"

#include "core/process/shared_objects.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/layout_utils.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CComboTabContainerWnd, CTabContainerWnd)
IMPLEMENT_DYNAMIC(CPageListComboBox, CComboBox)

namespace {

constexpr int kListGap = 4;
// The drop-down shows this many entries.
constexpr int kDroppedEntries = 20;

CFont* GuiFont()
{
    return CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// The pictures of the shared button images: 16 by 15, with 4 between picture and title.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr int kImageMargin = 4;

} // namespace

int PageValueImage(int value)
{
    // The picture index sits in bits 8 to 15 of the page value: 0x0305 gives 3, and the low byte
    // is ignored. A negative value has no picture.
    return value < 0 ? -1 : (value >> 8) & 0xFF;
}

// ---------------------------------------------------------------- the list of pages

int CPageListComboBox::AddEntry(const char* text, int image)
{
    const int index = AddString(text ? text : "");
    // A failed AddString returns before m_images is touched, so pictures and entries stay in step.
    if (index < 0)
        return index;
    // Entries are only ever appended, so the position is the vector's end.
    if (std::size_t(index) > m_images.size())
        m_images.resize(std::size_t(index), -1);
    // Keeps m_images[i] as the picture of entry i. If entries were added without a picture, the
    // resize has filled their places with -1: for index 3 and two stored pictures, entry 2 gets -1
    // and the new one lands at 3.
    m_images.insert(m_images.begin() + index, image);
    return index;
}

int CPageListComboBox::GetEntryImage(int index) const
{
    return index >= 0 && std::size_t(index) < m_images.size() ? m_images[std::size_t(index)] : -1;
}

void CPageListComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = dis ? CDC::FromHandle(dis->hDC) : nullptr;
    if (!dc)
        return;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool disabled = !IsWindowEnabled();
    const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    UINT flags = FACE_NOPREFIX;
    if (disabled) {
        // Set after the selection colours, so a disabled list shows grey text even on its selected
        // entry.
        text = GetSysColor(COLOR_GRAYTEXT);
        flags |= FACE_DISABLED;
    }
    const CRect r(dis->rcItem);
    dc->FillSolidRect(&r, back);
    const int index = static_cast<int>(dis->itemID);
    // Windows sends an item number of -1 when there is no entry to draw. The background and the
    // focus frame are still drawn then, but no text is fetched.
    if (index >= 0 && index < GetCount()) {
        CString title;
        GetLBText(index, title);
        CFont* font = GetFont();
        CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
        CFaceLayout face{};
        face.Init();
        const int image = GetEntryImage(index);
        // Puts the index back where PageValueImage found it: picture 3 becomes 768, or 0x0300.
        const int code = image < 0 ? -1 : image * 256;
        face.SetImage(IDB_BUTTON_IMAGES, RGB(255, 0, 255), kImageWidth, kImageHeight, code, code);
        face.m_imageMarginX = kImageMargin;
        face.m_imageAlign = 4;
        face.m_labelAlign = 4;
        face.m_arrangement = 4;
        face.Draw(FaceDrawParams{dc, r.left, r.top, r.right, r.bottom, 0, 0, flags, title.GetString(), text, back, 0,
                                 FACE_NO_COLOUR});
        // The device context belongs to the caller, so its former font goes back in.
        if (font)
            dc->SelectObject(oldFont);
    }
    if (dis->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&r);
}

void CPageListComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (!mis)
        return;
    // As high as the title's text, and never lower than the pictures.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The size can be asked for while the control is still being created and has no handle yet;
    // the GUI font stands in for its own font then.
    CFont* font = GetSafeHwnd() ? GetFont() : nullptr;
    CFont* old = dc.SelectObject(font ? font : GuiFont());
    const int text = dc.GetTextExtent(CString("Ag")).cy;
    dc.SelectObject(old);
    // A text height of 13 gives 15 + 1 = 16, and one of 20 gives 21.
    mis->itemHeight = static_cast<UINT>(std::max(text, kImageHeight) + 1);
}

// ---------------------------------------------------------------- the container

CComboTabContainerWnd::CComboTabContainerWnd() = default;
CComboTabContainerWnd::~CComboTabContainerWnd() = default;

BOOL CComboTabContainerWnd::CreateControls()
{
    if (!m_caption.Create(m_strCaption, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 10, 10), this))
        return FALSE;
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                            CBS_HASSTRINGS,
                        CRect(0, 0, 100, 200), this, IDC_PAGE_COMBO))
        return FALSE;
    m_combo.SetFont(GuiFont());
    m_caption.SetFont(m_combo.GetFont());
    CRect label, list;
    m_caption.GetWindowRect(&label);
    m_combo.GetWindowRect(&list);
    ScreenToClient(&label);
    ScreenToClient(&list);
    // Both rectangles are in client coordinates by now, so the lower of the two bottom edges is
    // the height to keep free above the pages.
    m_nHeaderHeight = std::max(label.bottom, list.bottom);
    return TRUE;
}

void CComboTabContainerWnd::GetPageRect(LPRECT lpRect)
{
    CRect client;
    GetClientRect(&client);
    // In a window lower than the header the top stops at the bottom edge: with a height of 15 and
    // a header of 24 the page area is empty, not upside down.
    client.top = std::min<LONG>(client.bottom, m_nHeaderHeight);
    *lpRect = client;
}

void CComboTabContainerWnd::RepositionPages()
{
    // Before CreateControls has made both controls there is nothing to arrange, and only the base
    // class does its part.
    if (m_caption.GetSafeHwnd() && m_combo.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        // Measured on a memory context: a window's own context exists only while it paints.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* font = m_caption.GetFont();
        CFont* old = dc.SelectObject(font ? font : GuiFont());
        const CSize caption = dc.GetTextExtent(m_strCaption);
        // Sets a least width for the caption, so containers with shorter captions start their
        // lists at the same place.
        const CSize view = dc.GetTextExtent(CString(" View:"));
        dc.SelectObject(old);
        const int width = std::max(caption.cx, view.cx);
        const int height = std::max(caption.cy, view.cy);
        m_caption.MoveWindow(0, (m_nHeaderHeight - height) / 2, width, height);
        const int left = width + kListGap;
        CRect list;
        m_combo.GetWindowRect(&list);
        // The height given to a drop-down combo box covers its opened list, not just the closed
        // box. A closed height of 24 and entries of 16 make 24 + 20 * 16 = 344.
        const int dropped = list.Height() + m_combo.GetItemHeight(0) * kDroppedEntries;
        m_combo.MoveWindow(left, 0, std::max<int>(client.right - left, 0), dropped);
        m_caption.Invalidate();
        m_combo.Invalidate();
    }
    CTabContainerWnd::RepositionPages();
}

CTabPage* CComboTabContainerWnd::AddComboPage(int nData, LPCSTR lpszTitle, const CRuntimeClass* pWndClass,
                                              void* pContext)
{
    // The page comes first: if it cannot be added, no entry is made, and entry and page positions
    // remain equal.
    CTabPage* page = AddPage(nData, lpszTitle, pWndClass, pContext);
    if (!page)
        return nullptr;
    // The former value is restored instead of FALSE, so a call made while the flag is already set
    // does not clear it too early.
    const BOOL saved = m_bSettingSelection;
    m_bSettingSelection = TRUE;
    m_combo.AddEntry(lpszTitle, PageValueImage(nData));
    // A drop-down list selects nothing by itself, so the first entry is chosen here and the box
    // does not stay blank.
    if (m_combo.GetCount() == 1)
        m_combo.SetCurSel(0);
    m_bSettingSelection = saved;
    return page;
}

void CComboTabContainerWnd::ShowComboEntry(int nIndex)
{
    const BOOL saved = m_bSettingSelection;
    m_bSettingSelection = TRUE;
    m_combo.SetCurSel(nIndex);
    m_bSettingSelection = saved;
}

void CComboTabContainerWnd::OnPageChanged(int nOldIndex, int nNewIndex)
{
    ShowComboEntry(nNewIndex);
    CTabContainerWnd::OnPageChanged(nOldIndex, nNewIndex);
}

CRect CComboTabContainerWnd::GetListRect() const
{
    CRect r;
    // Before the control exists the result is an empty rectangle; afterwards it is in the
    // coordinates of the list's parent.
    if (!m_combo.GetSafeHwnd())
        return r;
    m_combo.GetWindowRect(&r);
    if (CWnd* parent = m_combo.GetParent())
        parent->ScreenToClient(&r);
    return r;
}

BOOL CComboTabContainerWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PAGE_COMBO && HIWORD(wParam) == CBN_SELCHANGE) {
        if (!m_bSettingSelection) {
            const int chosen = m_combo.GetCurSel();
            // The list already shows the new choice when this arrives. If SelectPage refuses it,
            // the entry of the page still open is shown again; choosing the current page does
            // nothing.
            if (chosen != GetCurrentPage() && !SelectPage(chosen))
                ShowComboEntry(GetCurrentPage());
        }
        return TRUE;
    }
    return CTabContainerWnd::OnCommand(wParam, lParam);
}
