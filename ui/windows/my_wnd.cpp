#include "ui/windows/my_wnd.h"

#include "platform/drawing/gdi.h"
#include "platform/drawing/imagelist.h"
#include "platform/resources/icon_resources.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/layout_utils.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMyWnd, CWnd)

namespace {
std::function<void(DWORD, UINT)> g_help;
constexpr UINT kHelpContext = 1;
} // namespace

void SetMyWndHelpFunction(std::function<void(DWORD, UINT)> help) { g_help = std::move(help); }

// ---------------------------------------------------------------- CMyWnd

CMyWnd::CMyWnd() : m_modalLink(this), m_bNoErase(FALSE), m_nHelpId(0), m_bHelpHandled(FALSE), m_bAutoDelete(FALSE)
{
    InitMembers();
}

CMyWnd::~CMyWnd()
{
    m_modalLink.Unregister();
    // The window goes while this object is still a CMyWnd, so PostNcDestroy does not
    // delete an object that is already being destroyed.
    m_bAutoDelete = FALSE;
    if (GetSafeHwnd())
        DestroyWindow();
}

void CMyWnd::InitMembers()
{
    m_bNoErase = FALSE;
    m_nHelpId = 0;
    m_bHelpHandled = FALSE;
    m_bAutoDelete = FALSE;
    m_modalLink.m_pWnd = this;
    DestroyWndsToDestroyOnMyWnd();
}

void CMyWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CMyWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_bNoErase)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

LRESULT CMyWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HELPHITTEST) {
        if (m_bHelpHandled)
            return TRUE;
        if (m_nHelpId) {
            if (g_help)
                g_help(static_cast<DWORD>(m_nHelpId), kHelpContext);
            return TRUE;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- CStaticIcon

CStaticIcon::~CStaticIcon()
{
    // System icons are shared; only icons from a module are ours to destroy.
    if (m_hIcon && m_bFromModule)
        DestroyIcon(m_hIcon);
}

void CStaticIcon::Set(int nControlId, UINT nIconId)
{
    m_nControlId = nControlId;
    m_hInstance = AfxGetResourceHandle();
    m_nIconId = nIconId & 0xFFFF;
}

void CStaticIcon::SetSystem(int nControlId, HINSTANCE hInstance, UINT nIconId)
{
    m_nControlId = nControlId;
    m_hInstance = hInstance;
    m_nIconId = nIconId;
}

void CStaticIcon::Load()
{
    if (!m_nControlId || !m_pOwner)
        return;
    CWnd* control = m_pOwner->GetDlgItem(m_nControlId);
    if (!control)
        return;
    // A null instance loads the desktop's own icon of that id (the message icons).
    HICON icon = LoadIcon(m_hInstance, MAKEINTRESOURCE(m_nIconId));
    if (!icon)
        return;
    if (m_hIcon && m_bFromModule)
        DestroyIcon(m_hIcon);
    m_hIcon = icon;
    m_bFromModule = m_hInstance != nullptr;
    control->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

// ---------------------------------------------------------------- CCtlColourTable

void CCtlColourTable::GetCtlColours(int, COLORREF&, COLORREF&, HBRUSH&) {}

HBRUSH CCtlColourTable::OnCtlColor(CDC* pDC, CWnd* pControl, UINT nCtlColor)
{
    if ((nCtlColor != CTLCOLOR_EDIT && nCtlColor != CTLCOLOR_MSGBOX) || !pControl || !pDC)
        return nullptr;
    const int id = pControl->GetDlgCtrlID();
    if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end())
        return nullptr;
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF background = GetSysColor(COLOR_BTNFACE);
    HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
    GetCtlColours(id, text, background, brush);
    pDC->SetTextColor(text);
    pDC->SetBkColor(background);
    return brush;
}

// ---------------------------------------------------------------- CControlAnchors

void CControlAnchors::RecordInitialSize()
{
    if (!m_pOwner || !m_pOwner->GetSafeHwnd())
        return;
    CRect r;
    m_pOwner->GetWindowRect(&r);
    m_referenceSize = r.Size();
}

namespace {
CRect ChildRect(CWnd* owner, CWnd* child)
{
    CRect r;
    child->GetWindowRect(&r);
    owner->ScreenToClient(&r);
    return r;
}
LONG& Edge(CRect& r, int i) { return i == 0 ? r.left : i == 1 ? r.top : i == 2 ? r.right : r.bottom; }
} // namespace

BOOL CControlAnchors::AddAnchor(int nControlId, UINT nFlags, int nLeftRef, int nTopRef, int nRightRef, int nBottomRef)
{
    if (!m_pOwner)
        return FALSE;
    CWnd* control = m_pOwner->GetDlgItem(nControlId);
    if (!control)
        return FALSE;
    auto anchor = std::make_unique<CControlAnchor>();
    anchor->nControlId = nControlId;
    anchor->rect = ChildRect(m_pOwner, control);
    anchor->nFlags = nFlags;
    const int refs[4] = {nLeftRef, nTopRef, nRightRef, nBottomRef};
    for (int i = 0; i < 4; ++i) {
        if (!refs[i])
            continue;
        if (CWnd* ref = m_pOwner->GetDlgItem(refs[i])) {
            CRect rr = ChildRect(m_pOwner, ref);
            anchor->refIds[i] = refs[i];
            anchor->offsets[i] = Edge(anchor->rect, i) - Edge(rr, i);
        }
    }
    m_anchors.push_back(std::move(anchor));
    m_bHasAnchors = TRUE;
    return TRUE;
}

void CControlAnchors::Relayout()
{
    if (!m_pOwner || !m_pOwner->GetSafeHwnd() || !m_bHasAnchors || m_nRelayoutDepth > 0)
        return;
    ++m_nRelayoutDepth;
    CRect now;
    m_pOwner->GetWindowRect(&now);
    const int dx = now.Width() - m_referenceSize.cx;
    const int dy = now.Height() - m_referenceSize.cy;
    m_pOwner->Invalidate(TRUE);
    m_pOwner->UpdateWindow();
    // Flag bits per edge: move, scale, follow the reference.
    static const UINT kMove[4] = {ANCHOR_LEFT_MOVE, ANCHOR_TOP_MOVE, ANCHOR_RIGHT_MOVE, ANCHOR_BOTTOM_MOVE};
    static const UINT kScale[4] = {ANCHOR_LEFT_SCALE, ANCHOR_TOP_SCALE, ANCHOR_RIGHT_SCALE, ANCHOR_BOTTOM_SCALE};
    static const UINT kRef[4] = {ANCHOR_LEFT_REF, ANCHOR_TOP_REF, ANCHOR_RIGHT_REF, ANCHOR_BOTTOM_REF};
    for (const auto& anchor : m_anchors) {
        CWnd* control = m_pOwner->GetDlgItem(anchor->nControlId);
        if (!control)
            continue; // a control gone with its window stays where it was
        CRect r = anchor->rect;
        for (int i = 0; i < 4; ++i) {
            const bool horizontal = i == 0 || i == 2;
            const int change = horizontal ? dx : dy;
            const int refSize = horizontal ? m_referenceSize.cx : m_referenceSize.cy;
            const int newSize = horizontal ? now.Width() : now.Height();
            LONG& e = Edge(r, i);
            if (anchor->nFlags & kMove[i]) {
                e = Edge(anchor->rect, i) + change;
            } else if (anchor->nFlags & kScale[i]) {
                if (refSize != 0)
                    e = static_cast<LONG>(static_cast<long long>(Edge(anchor->rect, i)) * newSize / refSize);
            } else if ((anchor->nFlags & kRef[i]) && anchor->refIds[i]) {
                if (CWnd* ref = m_pOwner->GetDlgItem(anchor->refIds[i])) {
                    CRect rr = ChildRect(m_pOwner, ref);
                    e = Edge(rr, i) + anchor->offsets[i];
                }
            }
        }
        control->MoveWindow(&r, TRUE);
        control->Invalidate(TRUE);
    }
    --m_nRelayoutDepth;
}

// ---------------------------------------------------------------- background

BOOL CBackgroundPainter::AddPicture(CBackgroundPicture* pPicture, int nAlign, int nTileMode, BOOL bFit, int nMarginX,
                                    int nMarginY, double dScale)
{
    if (m_nCount >= 4)
        return FALSE;
    m_slots[m_nCount++] = Slot{pPicture, nAlign, nTileMode, bFit, nMarginX, nMarginY, dScale};
    if (m_pOwner && m_pOwner->GetSafeHwnd()) {
        m_pOwner->Invalidate(TRUE);
        m_pOwner->UpdateWindow();
    }
    return TRUE;
}

BOOL CBackgroundPainter::Paint(CDC* pDC)
{
    if (!pDC)
        return TRUE;
    CRect clip;
    pDC->GetClipBox(&clip);
    pDC->FillSolidRect(&clip, GetSysColor(COLOR_BTNFACE));
    if (m_nCount == 0 || !m_pOwner)
        return TRUE;
    CRect client;
    m_pOwner->GetClientRect(&client);
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    for (int i = 0; i < m_nCount; ++i) {
        const Slot& s = m_slots[i];
        if (!s.picture)
            continue;
        const CSize box(static_cast<int>(client.Width() * s.scale + 0.5), static_cast<int>(client.Height() * s.scale + 0.5));
        const CRect placed = AlignRect(box.cx, box.cy, client.left, client.top, client.right, client.bottom,
                                       s.marginX, s.marginY, s.align);
        s.picture->DrawTiled(pDC, placed, clip, s.picture->GetSize(dpiX, dpiY), s.align, s.tileMode, s.fit);
    }
    return TRUE;
}

// ---------------------------------------------------------------- paths

BOOL ReplayPath(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    if (!pDC || !pPoints || !pTypes)
        return TRUE;
    for (int i = 0; i < nCount; ++i) {
        switch (pTypes[i]) {
        case 6: pDC->MoveTo(pPoints[i]); break;
        case 2:
        case 3: pDC->LineTo(pPoints[i]); break;
        case 4:
        case 5:
            if (i + 2 < nCount) {
                pDC->PolyBezierTo(&pPoints[i], 3);
                i += 2;
            } else {
                i = nCount; // a curve without its two control points ends the path
            }
            break;
        default: break;
        }
    }
    return TRUE;
}

BOOL DrawPathShape(CDC* pDC, const POINT* pPoints, const BYTE* pTypes, int nCount, BOOL bOutlineOnly, COLORREF colour)
{
    if (!pDC)
        return TRUE;
    pDC->BeginPath();
    ReplayPath(pDC, pPoints, pTypes, nCount);
    pDC->CloseFigure();
    pDC->EndPath();
    if (bOutlineOnly) {
        pDC->StrokePath();
        return TRUE;
    }
    CBrush brush(colour);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
    const int oldMode = pDC->SetPolyFillMode(WINDING);
    pDC->FillPath();
    pDC->SetPolyFillMode(oldMode);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    return TRUE;
}
