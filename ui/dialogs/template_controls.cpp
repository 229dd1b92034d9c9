/*
 * Reads a dialog template into one record per control and later makes windows from those records
 * inside another window. Create finds the resource and hands its bytes to CreateFromBytes, which
 * fills the header fields and converts each control's rectangle to the host's pixels. The move and
 * centre methods shift those rectangles only, so they must run before CreateControls, which places
 * the new windows by them. The handles can go into a CCreatedWindowList, whose group operations
 * skip those that are no longer windows.
 */
#include "ui/dialogs/template_controls.h"

#include "platform/windows/messages.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/list_helpers.h"

#include <algorithm>
#include <string_view>

namespace {
// This reader's texts keep the low byte of each character.
CString LowBytes(std::u16string_view units)
{
    // The high byte is dropped without a code page lookup: U+0141 becomes 0x41, the letter A.
    CString text;
    for (char16_t unit : units)
        text += static_cast<char>(unit & 0xFF);
    return text;
}
} // namespace

CTemplateControlItem::CTemplateControlItem(const CTemplateControlItem& other) : CConfigItemBase() { *this = other; }

// Copies member by member, so a new field must be added here as well; the copy constructor, Clone
// and Reset go through this operator and would miss it otherwise.
CTemplateControlItem& CTemplateControlItem::operator=(const CTemplateControlItem& other)
{
    if (this == &other)
        return *this;
    m_style = other.m_style;
    m_exStyle = other.m_exStyle;
    m_x = other.m_x;
    m_y = other.m_y;
    m_cx = other.m_cx;
    m_cy = other.m_cy;
    m_id = other.m_id;
    m_extended = other.m_extended;
    m_strClass = other.m_strClass;
    m_nClassOrdinal = other.m_nClassOrdinal;
    m_strTitle = other.m_strTitle;
    m_nTitleOrdinal = other.m_nTitleOrdinal;
    m_creationData = other.m_creationData;
    m_rect = other.m_rect;
    return *this;
}

void CTemplateControlItem::Reset() { *this = CTemplateControlItem(); }

void CTemplateControls::Reset()
{
    m_header = {};
    m_extendedHeader = {};
    m_strMenu.Empty();
    m_nMenuOrdinal = -1;
    m_strClass.Empty();
    m_nClassOrdinal = -1;
    m_strTitle.Empty();
    m_nPointSize = -1;
    m_nWeight = 0;
    m_nItalicCharset = 0;
    m_strTypeface.Empty();
    m_items.DeleteAll();
    m_bExtended = FALSE;
    m_pHost = nullptr;
    m_baseUnits = 0;
}

BOOL CTemplateControls::Create(CWnd* host, LPCSTR templateName, HINSTANCE instance, LPCSTR resourceType)
{
    // Clearing first means that a failed lookup leaves no controls from an earlier template.
    Reset();
    m_pHost = host;
    HRSRC resource = FindResource(instance, templateName, resourceType ? resourceType : RT_DIALOG);
    if (!resource)
        return FALSE;
    HGLOBAL loaded = LoadResource(instance, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return FALSE;
    return CreateFromBytes(host, data, SizeofResource(instance, resource));
}

CRect CTemplateControls::ToPixels(const CRect& units)
{
    if (auto* dialog = dynamic_cast<CDialog*>(m_pHost)) {
        CRect r = units;
        dialog->MapDialogRect(&r);
        return r;
    }
    // Zero means not measured yet. The pair is kept until the next Reset, width in the low word
    // and height in the high word, so a later font change does not alter it.
    if (m_baseUnits == 0) {
        CFont* font = m_pHost ? m_pHost->GetFont() : nullptr;
        CSize base = VlMeasureDialogBaseUnits(font);
        m_baseUnits = MAKELONG(base.cx, base.cy);
    }
    const int bx = LOWORD(m_baseUnits), by = HIWORD(m_baseUnits);
    // Horizontal units are quarters of the base width, vertical ones eighths of the base height.
    // With a 6 by 13 base, x 10 gives 10 * 6 / 4 = 15 and y 20 gives 20 * 13 / 8 = 32; multiplying
    // first keeps the fraction until the end.
    return CRect(units.left * bx / 4, units.top * by / 8, units.right * bx / 4, units.bottom * by / 8);
}

BOOL CTemplateControls::CreateFromBytes(CWnd* host, const void* data, std::size_t size)
{
    Reset();
    m_pHost = host;
    if (!data)
        return FALSE;
    VlDialogTemplate t;
    const bool whole = VlParseDialogTemplate(data, size, t, nullptr, LowBytes);
    m_bExtended = t.extended;
    const WORD count = static_cast<WORD>(t.items.size());
    m_header = {t.style, t.exStyle, count, t.x, t.y, t.cx, t.cy};
    m_extendedHeader = {static_cast<WORD>(t.extended ? 1 : 0), static_cast<WORD>(t.extended ? 0xFFFF : 0),
                        t.helpId, t.exStyle, t.style, count, t.x, t.y, t.cx, t.cy};
    m_strMenu = t.menu;
    m_nMenuOrdinal = t.menuOrdinal;
    m_strClass = t.className;
    m_nClassOrdinal = t.classOrdinal;
    m_strTitle = t.caption;
    m_nPointSize = t.pointSize;
    m_nWeight = t.weight;
    // Italic sits in the low bits and the character set starts at bit 8: italic 1 with character
    // set 2 gives 513.
    m_nItalicCharset = t.italic | (t.charset << 8);
    m_strTypeface = t.typeface;
    for (const VlDialogItem& from : t.items) {
        CTemplateControlItem item;
        item.m_style = from.style;
        item.m_exStyle = from.exStyle;
        item.m_x = from.x;
        item.m_y = from.y;
        item.m_cx = from.cx;
        item.m_cy = from.cy;
        item.m_id = static_cast<WORD>(from.id & 0xFFFF);
        // Keeps the template's own extended style, without the edge added below, and the full id
        // when the template is extended; m_id holds just the low 16 bits.
        item.m_extended = {from.helpId, from.exStyle, from.style, from.x, from.y, from.cx, from.cy,
                           m_bExtended ? from.id : item.m_id};
        item.m_strClass = from.className;
        item.m_nClassOrdinal = from.classOrdinal;
        // An edit control named by its class ordinal gets the sunken edge.
        if (from.classOrdinal == 0x81)
            item.m_exStyle |= WS_EX_CLIENTEDGE;
        item.m_strTitle = from.text;
        item.m_nTitleOrdinal = from.textOrdinal;
        item.m_creationData = from.creationData;
        if (m_pHost)
            item.m_rect = ToPixels(CRect(item.m_x, item.m_y, item.m_x + item.m_cx, item.m_y + item.m_cy));
        m_items.Add(item.Clone());
    }
    return whole ? TRUE : FALSE;
}

int CTemplateControls::FindItem(int controlId) const
{
    // Both sides are compared as 16 bits, so -1 finds a control stored as 0xFFFF. With duplicate
    // ids the first one wins, so RemoveItem drops one control per call.
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItem(i)->m_id == static_cast<WORD>(controlId & 0xFFFF))
            return i;
    return -1;
}

BOOL CTemplateControls::RemoveItem(int controlId)
{
    int index = FindItem(controlId);
    if (index < 0)
        return FALSE;
    // Pointers from GetItem to this record die here, and later indices move down by one.
    delete GetItem(index);
    m_items.RemoveAt(index);
    return TRUE;
}

CRect CTemplateControls::GetBoundingRect() const
{
    CRect bounds;
    for (int i = 0; i < GetItemCount(); ++i) {
        const CRect& r = GetItem(i)->m_rect;
        // The first rectangle is taken whole; merging it with the starting value would let that
        // value count as a control.
        if (i == 0)
            bounds = r;
        else
            bounds = CRect(std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                           std::max(bounds.bottom, r.bottom));
    }
    return bounds;
}

void CTemplateControls::MoveTo(int x, int y)
{
    // Measured once before the loop, as each shift would change the bounds; one common offset
    // keeps the layout.
    CRect bounds = GetBoundingRect();
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->m_rect.OffsetRect(x - bounds.left, y - bounds.top);
}

void CTemplateControls::CentreIn(const CRect& rect)
{
    CentreHorizontally(rect.left, rect.right);
    CentreVertically(rect.top, rect.bottom);
}

void CTemplateControls::CentreHorizontally(int left, int right)
{
    CRect bounds = GetBoundingRect();
    // Between 0 and 300, controls 100 wide start at (300 - 100) / 2 = 100; controls 340 wide start
    // at -20 and stick out equally on both sides.
    int newLeft = left + ((right - left) - bounds.Width()) / 2;
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->m_rect.OffsetRect(newLeft - bounds.left, 0);
}

void CTemplateControls::CentreVertically(int top, int bottom)
{
    CRect bounds = GetBoundingRect();
    int newTop = top + ((bottom - top) - bounds.Height()) / 2;
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->m_rect.OffsetRect(0, newTop - bounds.top);
}

BOOL CTemplateControls::CreateControls(HWND host, CCreatedWindowList* windows, HWND insertAfter, HINSTANCE instance)
{
    CWnd* hostWnd = CWnd::FromHandle(host);
    CFont* font = hostWnd ? hostWnd->GetFont() : nullptr;
    // Forgets earlier handles without destroying their windows.
    if (windows)
        windows->RemoveAll();
    BOOL all = TRUE;
    for (int i = 0; i < GetItemCount(); ++i) {
        HWND made = CreateControl(i, host, font, insertAfter, instance, 0, 0, 0);
        if (!made) {
            all = FALSE;
            continue;
        }
        if (windows)
            windows->Add(made);
        // The next window goes behind this one, so the tab order follows the template; after a
        // failure the chain continues from the last window made.
        insertAfter = made;
    }
    return all;
}

// A zero controlId keeps the template's id, the extra styles are added to the template's, and null
// means that no window was made.
HWND CTemplateControls::CreateControl(int index, HWND host, CFont* font, HWND insertAfter, HINSTANCE, int controlId,
                                      DWORD extraStyle, DWORD extraExStyle)
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    CWnd* parent = CWnd::FromHandle(host);
    const CTemplateControlItem* item = GetItem(index);
    // A class the template names by an unknown ordinal cannot be made.
    if (!parent || item->m_strClass.IsEmpty())
        return nullptr;
    HWND made = VlCreateControlWindow(extraExStyle | item->m_exStyle, item->m_strClass, item->m_strTitle,
                                      extraStyle | item->m_style, item->m_rect, parent,
                                      controlId ? static_cast<UINT>(controlId) : item->m_id);
    if (!made)
        return nullptr;
    CWnd* wnd = CWnd::FromHandle(made);
    if (font)
        wnd->SetFont(font, TRUE);
    if (insertAfter)
        wnd->SetWindowPos(CWnd::FromHandle(insertAfter), 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    return made;
}

CCreatedWindowList::~CCreatedWindowList()
{
    if (m_bDestroyWithList)
        DestroyAll();
}

void CCreatedWindowList::DestroyAll()
{
    for (HWND h : m_handles)
        if (::IsWindow(h))
            CWnd::FromHandle(h)->DestroyWindow();
    m_handles.clear();
    m_handles.shrink_to_fit();
}

void CCreatedWindowList::EnableAll(BOOL enable)
{
    for (HWND h : m_handles)
        if (::IsWindow(h))
            CWnd::FromHandle(h)->EnableWindow(enable);
}

CRect CCreatedWindowList::GetBoundingRect() const
{
    CRect bounds;
    // Testing for index 0 would not do here: the first handle may be skipped, and the first live
    // window has to start the bounds.
    bool any = false;
    for (HWND h : m_handles) {
        if (!::IsWindow(h))
            continue;
        CWnd* wnd = CWnd::FromHandle(h);
        CRect r;
        wnd->GetWindowRect(&r);
        if (CWnd* parent = wnd->GetParent())
            parent->ScreenToClient(&r);
        bounds = any ? CRect(std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                             std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom))
                     : r;
        any = true;
    }
    return bounds;
}

void CCreatedWindowList::OffsetAll(int dx, int dy)
{
    for (HWND h : m_handles) {
        if (!::IsWindow(h))
            continue;
        CWnd* wnd = CWnd::FromHandle(h);
        CRect r;
        wnd->GetWindowRect(&r);
        if (CWnd* parent = wnd->GetParent())
            parent->ScreenToClient(&r);
        // The rectangle is in the parent's client coordinates by now, as MoveWindow expects for a
        // child; screen coordinates would shift the window by the parent's position.
        r.OffsetRect(dx, dy);
        wnd->MoveWindow(r, TRUE);
    }
}

int CCreatedWindowList::Find(HWND hWnd) const
{
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        if (m_handles[i] == hWnd)
            return static_cast<int>(i);
    return -1;
}
