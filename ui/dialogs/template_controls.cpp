#include "ui/dialogs/template_controls.h"

#include "platform/windows/messages.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/list_helpers.h"

#include <algorithm>
#include <cstring>

namespace {
// A bounded reader over the template bytes: every read checks the end first.
class Reader {
public:
    Reader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Word(WORD& w)
    {
        if (m_pos + 2 > m_size)
            return false;
        w = static_cast<WORD>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }
    bool Bytes(void* out, std::size_t n)
    {
        if (m_pos + n > m_size)
            return false;
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    bool Skip(std::size_t n)
    {
        if (m_pos + n > m_size)
            return false;
        m_pos += n;
        return true;
    }
    void AlignDword() { m_pos = (m_pos + 3) & ~static_cast<std::size_t>(3); }
    // A name or an ordinal; characters keep their low byte.
    bool SzOrOrd(CString* text, int* ordinal)
    {
        if (ordinal)
            *ordinal = -1;
        if (text)
            text->Empty();
        WORD w = 0;
        if (!Word(w))
            return false;
        if (w == 0xFFFF) {
            WORD ord = 0;
            if (!Word(ord))
                return false;
            if (ordinal)
                *ordinal = ord;
            return true;
        }
        while (w != 0) {
            if (text)
                *text += static_cast<char>(w & 0xFF);
            if (!Word(w))
                return false;
        }
        return true;
    }

private:
    const BYTE* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

const char* ClassForOrdinal(int ordinal)
{
    switch (ordinal) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    default: return nullptr;
    }
}
} // namespace

CTemplateControlItem::CTemplateControlItem(const CTemplateControlItem& other) : CConfigItemBase() { *this = other; }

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
    if (m_baseUnits == 0) {
        CFont* font = m_pHost ? m_pHost->GetFont() : nullptr;
        CSize base = VlMeasureDialogBaseUnits(font);
        m_baseUnits = MAKELONG(base.cx, base.cy);
    }
    const int bx = LOWORD(m_baseUnits), by = HIWORD(m_baseUnits);
    return CRect(units.left * bx / 4, units.top * by / 8, units.right * bx / 4, units.bottom * by / 8);
}

BOOL CTemplateControls::CreateFromBytes(CWnd* host, const void* data, std::size_t size)
{
    Reset();
    m_pHost = host;
    if (!data)
        return FALSE;
    Reader in(static_cast<const BYTE*>(data), size);
    WORD first = 0, second = 0;
    {
        Reader peek(static_cast<const BYTE*>(data), size);
        if (!peek.Word(first) || !peek.Word(second))
            return FALSE;
    }
    m_bExtended = first == 1 && second == 0xFFFF;
    if (m_bExtended) {
        if (!in.Bytes(&m_extendedHeader, sizeof(m_extendedHeader)))
            return FALSE;
        m_header.style = m_extendedHeader.style;
        m_header.dwExtendedStyle = m_extendedHeader.exStyle;
        m_header.cdit = m_extendedHeader.cDlgItems;
        m_header.x = m_extendedHeader.x;
        m_header.y = m_extendedHeader.y;
        m_header.cx = m_extendedHeader.cx;
        m_header.cy = m_extendedHeader.cy;
    } else {
        if (!in.Bytes(&m_header, sizeof(m_header)))
            return FALSE;
        m_extendedHeader.style = m_header.style;
        m_extendedHeader.exStyle = m_header.dwExtendedStyle;
        m_extendedHeader.cDlgItems = m_header.cdit;
        m_extendedHeader.x = m_header.x;
        m_extendedHeader.y = m_header.y;
        m_extendedHeader.cx = m_header.cx;
        m_extendedHeader.cy = m_header.cy;
    }
    if (!in.SzOrOrd(&m_strMenu, &m_nMenuOrdinal) || !in.SzOrOrd(&m_strClass, &m_nClassOrdinal) ||
        !in.SzOrOrd(&m_strTitle, nullptr))
        return FALSE;
    if (m_header.style & DS_SETFONT) {
        WORD points = 0;
        if (!in.Word(points))
            return FALSE;
        m_nPointSize = points;
        if (m_bExtended) {
            WORD weight = 0, italic = 0;
            if (!in.Word(weight) || !in.Word(italic))
                return FALSE;
            m_nWeight = weight;
            m_nItalicCharset = italic;
        }
        if (!in.SzOrOrd(&m_strTypeface, nullptr))
            return FALSE;
    }
    for (int i = 0; i < m_header.cdit; ++i) {
        in.AlignDword();
        CTemplateControlItem item;
        if (m_bExtended) {
            if (!in.Bytes(&item.m_extended, sizeof(item.m_extended)))
                return FALSE;
            item.m_style = item.m_extended.style;
            item.m_exStyle = item.m_extended.exStyle;
            item.m_x = item.m_extended.x;
            item.m_y = item.m_extended.y;
            item.m_cx = item.m_extended.cx;
            item.m_cy = item.m_extended.cy;
            item.m_id = static_cast<WORD>(item.m_extended.id & 0xFFFF);
        } else {
            DLGITEMTEMPLATE plain = {};
            if (!in.Bytes(&plain, sizeof(plain)))
                return FALSE;
            item.m_style = plain.style;
            item.m_exStyle = plain.dwExtendedStyle;
            item.m_x = plain.x;
            item.m_y = plain.y;
            item.m_cx = plain.cx;
            item.m_cy = plain.cy;
            item.m_id = plain.id;
            item.m_extended = {0, plain.dwExtendedStyle, plain.style, plain.x, plain.y, plain.cx, plain.cy, plain.id};
        }
        if (!in.SzOrOrd(&item.m_strClass, &item.m_nClassOrdinal))
            return FALSE;
        if (item.m_strClass.IsEmpty()) {
            if (const char* name = ClassForOrdinal(item.m_nClassOrdinal))
                item.m_strClass = name;
            if (item.m_nClassOrdinal == 0x81)
                item.m_exStyle |= WS_EX_CLIENTEDGE;
        }
        if (!in.SzOrOrd(&item.m_strTitle, &item.m_nTitleOrdinal))
            return FALSE;
        WORD extra = 0;
        if (!in.Word(extra) || extra == 1)
            return FALSE;
        if (extra > 2) {
            item.m_creationData.resize(extra - 2u);
            if (!in.Bytes(item.m_creationData.data(), item.m_creationData.size()))
                return FALSE;
        }
        if (m_pHost)
            item.m_rect = ToPixels(CRect(item.m_x, item.m_y, item.m_x + item.m_cx, item.m_y + item.m_cy));
        m_items.Add(item.Clone());
    }
    return TRUE;
}

int CTemplateControls::FindItem(int controlId) const
{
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
    delete GetItem(index);
    m_items.RemoveAt(index);
    return TRUE;
}

CRect CTemplateControls::GetBoundingRect() const
{
    CRect bounds;
    for (int i = 0; i < GetItemCount(); ++i) {
        const CRect& r = GetItem(i)->m_rect;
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
        insertAfter = made;
    }
    return all;
}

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
