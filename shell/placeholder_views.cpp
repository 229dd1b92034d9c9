/*
 * Paints the test picture in hundredths of a millimetre: OnPrepareDC sets the mapping,
 * GetPictureRect measures the client area in it, and OnDraw paints from that rectangle. The
 * derived views only replace m_strText and map a command to an empty handler.
 */
#include "shell/placeholder_views.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

IMPLEMENT_DYNCREATE(CPlaceholderView, CView)
IMPLEMENT_DYNCREATE(CDummyView1, CPlaceholderView)
IMPLEMENT_DYNCREATE(CDummyView2, CPlaceholderView)
IMPLEMENT_DYNCREATE(CDummyView3, CPlaceholderView)
IMPLEMENT_DYNCREATE(CDummyView4, CPlaceholderView)

namespace {

// The height of the picture's font and of its first line: 5 mm.
constexpr int kLineHeight = 500;

} // namespace

CPlaceholderView::CPlaceholderView() : m_strText("dummy view text not set")
{
}

void CPlaceholderView::OnPrepareDC(CDC* pDC, void* pInfo)
{
    // The sizes in OnDraw and GetPictureRect count on this mode; in a pixel mapping, kLineHeight
    // would be 500 pixels instead of 5 mm.
    pDC->SetMapMode(MM_HIMETRIC);
    CView::OnPrepareDC(pDC, pInfo);
}

CString CPlaceholderView::FormatRectLine(int width, int height)
{
    CString line;
    line.Format("Rect: %4.4d,%4.4d", width, height);
    return line;
}

CRect CPlaceholderView::GetPictureRect(CDC* pDC) const
{
    CRect client;
    GetClientRect(&client);
    CSize size(client.Width(), client.Height());
    pDC->DPtoLP(&size);
    // The conversion keeps the sign of the mapping; the picture wants lengths.
    size.cx = size.cx < 0 ? -size.cx : size.cx;
    size.cy = size.cy < 0 ? -size.cy : size.cy;
    // The bottom is negative because y grows upward: a client area of 100 by 50 mm gives (0, 0,
    // 10000, -5000).
    return CRect(0, 0, size.cx, -size.cy);
}

void CPlaceholderView::OnDraw(CDC* pDC)
{
    CRect rect = GetPictureRect(pDC);

    CFont font;
    // A negative height asks for the height of the characters, without the internal leading of the
    // cell.
    font.CreateFont(-kLineHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    CFont* previous = pDC->SelectObject(&font);
    pDC->Ellipse(&rect);
    pDC->TextOut(rect.left, rect.top, m_strText);
    // Moving the top places the second line and also shortens the height it reports: with a bottom
    // of -5000 the top becomes -500 and the line shows 4500.
    rect.top -= kLineHeight;
    pDC->TextOut(rect.left, rect.top, FormatRectLine(rect.Width(), rect.top - rect.bottom));
    // The font must be out of the context before it is deleted.
    pDC->SelectObject(previous);
    font.DeleteObject();
}

void CPlaceholderView::OnLButtonDown(UINT, CPoint)
{
    Default();
}

CDummyView1::CDummyView1()
{
    m_strText = "CDummyView1";
    MapCommand(kDummyView1Command, [] { });
}

CDummyView2::CDummyView2()
{
    m_strText = "CDummyView2";
    MapCommand(kDummyView2Command, [] { });
}

CDummyView3::CDummyView3()
{
    m_strText = "CDummyView3";
    MapCommand(kDummyView3Command, [] { });
}

CDummyView4::CDummyView4()
{
    m_strText = "CDummyView4";
    MapCommand(kDummyView4Command, [] { });
}
