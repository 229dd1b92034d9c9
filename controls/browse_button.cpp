/*
 * An owner-drawn button showing either an image with a caption or a small glyph, which can also
 * run an action on a linked list. The setters store a value and ask for a repaint, and DrawItem
 * works from that stored state. A click is reflected to OnClicked, which runs the linked action or
 * reports the click as unhandled. Popup results arrive as messages in WindowProc, which calls a
 * hook and then enables the button again. The buddy helpers take the window just before the button
 * in the z-order as its partner, so the order of controls in a dialog matters.
 */
#include "controls/browse_button.h"

#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_extras.h"
#include "ui/windows/hint_manager.h"
#include "ui/dialogs/list_helpers.h"

IMPLEMENT_DYNCREATE(CBrowseButton, CButton)

namespace {

// The push-button frame: raised at rest, sunk while pushed.
void DrawPushFrame(CDC* dc, CRect rect, bool pushed)
{
    if (pushed)
        dc->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT | BF_FLAT);
    else
        dc->DrawEdge(&rect, EDGE_RAISED, BF_RECT | BF_SOFT);
}

// Case is ignored because Windows names its classes "Edit" and "Static" while the callers pass
// capitals. A null window gives false, so the result of GetWindow can be passed in unchecked.
bool HasClass(CWnd* wnd, const char* name)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return false;
    char buffer[64] = {};
    if (GetClassName(wnd->GetSafeHwnd(), buffer, sizeof buffer) <= 0)
        return false;
    return CString(buffer).CompareNoCase(name) == 0;
}

// The window before the button in the z-order.
CWnd* WindowBefore(const CWnd* button) { return button->GetWindow(GW_HWNDPREV); }

// Null for a null list and for a window that is not a CItemRecords, so callers need only test the
// result.
CSelectionButtonLinks* LinksOf(CWnd* list)
{
    auto* records = dynamic_cast<CItemRecords*>(list);
    return records ? records->GetSelectionButtonLinks() : nullptr;
}

// LineTo leaves out its end point: from x 5 to x 8 it paints 5, 6 and 7. The glyph coordinates in
// DrawItem count on this.
void Line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

CBrowseButton::CBrowseButton()
    : m_pListAction(nullptr), m_pLinkedList(nullptr), m_nGlyphStyle(0), m_bDefaultFrame(FALSE),
      m_nLastDrawAction(0), m_nLastDrawState(0)
{
    m_face.Init();
    m_face.m_imageId = 0;
    m_face.m_normalCode = 0;
    m_face.m_disabledCode = 0;
    m_face.m_imageWidth = 0;
    m_face.m_imageHeight = 0;
    // An unhandled click returns FALSE and leaves the result untouched.
    MapReflect(WM_COMMAND, BN_CLICKED, [this](WPARAM, LPARAM, LRESULT* result) {
        const BOOL handled = OnClicked();
        if (handled && result)
            *result = 0;
        return handled;
    });
}

CBrowseButton::~CBrowseButton()
{
    m_face.m_imageId = 0;
    // Done here, while the object is still a CBrowseButton, so messages sent during destruction
    // reach this class's WindowProc. Overrides in a derived class are already gone by then.
    DestroyWindow();
}

// WindowProc enables and focuses the button after either hook, so a replacement has only the
// popup's result to deal with.
void CBrowseButton::PopupAccepted(WPARAM, LPARAM) {}
void CBrowseButton::PopupCancelled(WPARAM, LPARAM) {}

// Without a window there is nothing to invalidate, so the setters also work before creation and
// their values show in the first paint.
void CBrowseButton::Repaint()
{
    if (GetSafeHwnd())
        InvalidateRect(nullptr, TRUE);
}

BOOL CBrowseButton::SetBitmap(UINT resourceId, COLORREF transparent, int width, int height, int normalCode,
                              int disabledCode)
{
    m_face.SetImage(resourceId, transparent, width, height, normalCode, disabledCode);
    Repaint();
    return TRUE;
}

void CBrowseButton::SetImageAlignment(int alignment)
{
    m_face.m_imageAlign = alignment;
    Repaint();
}

void CBrowseButton::SetTextAlignment(int alignment)
{
    m_face.m_labelAlign = alignment;
    Repaint();
}

void CBrowseButton::SetImagePlacement(int placement)
{
    m_face.m_arrangement = placement;
    Repaint();
}

void CBrowseButton::SetImageMargins(int x, int y)
{
    m_face.m_imageMarginX = x;
    m_face.m_imageMarginY = y;
    Repaint();
}

// Returns the previous setting so that a caller can put it back.
BOOL CBrowseButton::SetDefaultFrame(BOOL isDefault)
{
    const BOOL previous = m_bDefaultFrame;
    m_bDefaultFrame = isDefault;
    Repaint();
    return previous;
}

BOOL CBrowseButton::SetGlyphStyle(int style)
{
    // Relies on NONE being the lowest style and BARS the highest. A refused value leaves the
    // current glyph in place.
    if (style < BROWSE_GLYPH_NONE || style > BROWSE_GLYPH_BARS)
        return FALSE;
    m_nGlyphStyle = style;
    Repaint();
    return TRUE;
}

void CBrowseButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!dis)
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    const bool pushed = (dis->itemState & ODS_SELECTED) != 0;
    const int offset = pushed ? 1 : 0;
    // Either source is enough to draw the button greyed: the window's own state or the state in
    // the draw request.
    const bool disabled = (GetSafeHwnd() && !IsWindowEnabled()) || (dis->itemState & ODS_DISABLED) != 0;
    const CRect item(dis->rcItem);

    CRect r = item;
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    // The black outline takes one pixel all round, and the rectangle then shrinks by one so that
    // the push frame lies inside it. The null brush keeps Rectangle from filling the face.
    if (m_bDefaultFrame) {
        CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(&r);
        if (oldPen)
            dc->SelectObject(static_cast<CPen*>(oldPen));
        if (oldBrush)
            dc->SelectObject(static_cast<CBrush*>(oldBrush));
        r.DeflateRect(1, 1);
    }
    DrawPushFrame(dc, r, pushed);

    CRect content = r;
    content.DeflateRect(2, 2);
    const COLORREF ink = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);

    if (m_nGlyphStyle != BROWSE_GLYPH_NONE) {
        CRect square = SquareInRect(content);
        // The triangles centre on half the content's size counted from the item's origin.
        int cx = item.left + content.Width() / 2;
        int cy = item.top + content.Height() / 2;
        content.OffsetRect(offset, offset);
        square.OffsetRect(offset, offset);
        cx += offset;
        cy += offset;
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, ink);
        CPen* oldPen = dc->SelectObject(&pen);
        CRect g = square;
        g.DeflateRect(2, 2);
        switch (m_nGlyphStyle) {
        case BROWSE_GLYPH_DOWN_TRIANGLE: {
            // An odd width makes the triangle end in a single pixel: 8 becomes 7, h is 4, and the
            // rows are 7, 5, 3 and 1 pixels long. A width of 0 becomes -1 and draws nothing.
            int w = g.Width();
            if (w % 2 == 0)
                --w;
            const int h = w / 2 + 1;
            int start = cx - w / 2, end = cx - w / 2 + w, y = cy - h / 2;
            for (; start < end; ++start, --end, ++y)
                Line(dc, start, y, end, y);
            break;
        }
        case BROWSE_GLYPH_RIGHT_TRIANGLE: {
            // The same steps turned on their side, with columns that shorten towards the right.
            int h = g.Height();
            if (h % 2 == 0)
                --h;
            const int w = h / 2 + 1;
            int start = cy - h / 2, end = cy - h / 2 + h, x = cx - w / 2;
            for (; start < end; ++start, --end, ++x)
                Line(dc, x, start, x, end);
            break;
        }
        case BROWSE_GLYPH_DOTS:
            // Three squares of 2 pixels, 4 apart, cover 10 pixels from the left edge whatever the
            // glyph's size.
            for (int i = 0; i < 3; ++i)
                dc->FillSolidRect(g.left + 4 * i, g.bottom - 2, 2, 2, ink);
            break;
        case BROWSE_GLYPH_ASTERISK: {
            const int midX = (g.left + g.right) / 2, midY = (g.top + g.bottom) / 2;
            // With g running from 0 to 12, the diagonals paint from 2,2 to 10,10 and from 2,10 to
            // 10,2; their end points are given one pixel further on because LineTo omits them.
            Line(dc, g.left + 2, g.top + 2, g.right - 1, g.bottom - 1);
            Line(dc, g.left + 2, g.bottom - 2, g.right - 1, g.top + 1);
            Line(dc, g.left, midY, g.right, midY);
            Line(dc, midX, g.top, midX, g.bottom);
            break;
        }
        case BROWSE_GLYPH_BARS:
            // Each pair of neighbouring lines makes one bar two pixels thick, at the top and at
            // the bottom.
            for (int y : {g.top + 1, g.top, g.bottom - 1, g.bottom})
                Line(dc, g.left, y, g.right, y);
            break;
        default: break;
        }
        // The pen has to leave the device context before it goes out of scope, as GDI objects must
        // not be deleted while selected.
        dc->SelectObject(oldPen);
    } else {
        CString text;
        if (GetSafeHwnd())
            GetWindowText(text);
        CFont* font = GetSafeHwnd() ? GetFont() : nullptr;
        CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        m_face.Draw(FaceDrawParams{dc, content.left, content.top, content.right, content.bottom, offset, offset,
                                   disabled ? FACE_DISABLED : 0u, text.GetString(), ink, GetSysColor(COLOR_BTNFACE),
                                   FACE_NO_COLOUR, FACE_NO_COLOUR});
        dc->SetBkMode(oldMode);
        if (font)
            dc->SelectObject(oldFont);
    }

    // DrawFocusRect inverts pixels, so a second call on the same spot would erase it; the
    // background fill at the start of each DrawItem gives it a fresh surface. Items under 4 pixels
    // wide or high get no inset.
    if (!disabled && (dis->itemState & ODS_FOCUS)) {
        CRect focus = item;
        const int inset = (item.Width() < 4 || item.Height() < 4) ? 0 : 1;
        focus.DeflateRect(inset, inset);
        dc->DrawFocusRect(&focus);
    }
    m_nLastDrawAction = dis->itemAction;
    m_nLastDrawState = dis->itemState;
}

CPoint CBrowseButton::GetPopupAnchor() const
{
    CRect r;
    GetWindowRect(&r);
    return m_nGlyphStyle == BROWSE_GLYPH_RIGHT_TRIANGLE ? CPoint(r.right, r.top) : CPoint(r.left, r.bottom);
}

// For a button from 100,50 to 120,70 the usual anchor is 100,70 and this one 100,50, the top edge
// in place of the bottom. With the right triangle both are 120,50.
CPoint CBrowseButton::GetPopupFlipAnchor() const
{
    CRect r;
    GetWindowRect(&r);
    return m_nGlyphStyle == BROWSE_GLYPH_RIGHT_TRIANGLE ? CPoint(r.right, r.top) : CPoint(r.left, r.top);
}

void CBrowseButton::EnableWithBuddy(BOOL enable)
{
    if (!GetSafeHwnd())
        return;
    EnableWindow(enable);
    CWnd* buddy = WindowBefore(this);
    // The label is reached only through an edit box, so a button that follows some other control
    // changes nothing but itself.
    if (!HasClass(buddy, "EDIT"))
        return;
    buddy->EnableWindow(enable);
    CWnd* label = buddy->GetWindow(GW_HWNDPREV);
    if (HasClass(label, "STATIC"))
        label->EnableWindow(enable);
}

void CBrowseButton::AttachHints(CHintManager* hints, BOOL add, LPCSTR buddyHint, LPCSTR buttonHint)
{
    if (!hints || !GetSafeHwnd())
        return;
    CWnd* buddy = WindowBefore(this);
    // The buddy may be of any class here, unlike in EnableWithBuddy. Without one, the button gets
    // no hint either.
    if (!buddy)
        return;
    if (add) {
        hints->AppendHint(buddy, buddyHint);
        hints->AppendHint(this, buttonHint);
    } else {
        hints->RemoveHint(buddy, 0);
        hints->RemoveHint(this, 0);
    }
}

void CBrowseButton::LinkButtonToList(CWnd* list, CListItemAction* action, int flags, int minCount)
{
    // Both pointers are kept without ownership and must stay valid while clicks can arrive. They
    // are stored even before the button has a window, but the list learns of the button only when
    // a handle exists.
    m_pListAction = action;
    m_pLinkedList = list;
    if (!GetSafeHwnd())
        return;
    if (CSelectionButtonLinks* links = LinksOf(list))
        links->LinkButton(GetSafeHwnd(), flags, minCount);
}

BOOL CBrowseButton::OnClicked()
{
    if (!m_pListAction || !m_pLinkedList)
        return FALSE;
    CSelectionButtonLinks* links = LinksOf(m_pLinkedList);
    if (!links)
        return FALSE;
    links->RunItemAction(m_pListAction);
    return TRUE;
}

LRESULT CBrowseButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_POPUP_ACCEPTED || message == WM_POPUP_CANCELLED) {
        if (message == WM_POPUP_ACCEPTED)
            PopupAccepted(wParam, lParam);
        else
            PopupCancelled(wParam, lParam);
        // Checked after the hook, which may have destroyed the window. Enabling comes before
        // SetFocus because a disabled window cannot take the focus.
        if (GetSafeHwnd()) {
            EnableWindow(TRUE);
            SetFocus();
        }
        return 0;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void LinkButtonToList(CBrowseButton& button, CWnd* list, CListItemAction* action, int flags, int minCount)
{
    button.LinkButtonToList(list, action, flags, minCount);
}

void DDX_ControlButton(CDataExchange* pDX, int nIDC, CButton& button) { DDX_Control(pDX, nIDC, button); }
