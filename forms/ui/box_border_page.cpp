/*
 * Embeds a frame style editor in a property page: the exchange moves the frame style between the
 * editor and the page's own properties, and commands and painting are passed on to the editor.
 */
#include "forms/ui/box_border_page.h"

#include "platform/drawing/dc.h"
#include "platform/windows/wnd.h"

IMPLEMENT_DYNAMIC(CBoxBorderPage, CBoxPropertyPage)

CBoxBorderPage::CBoxBorderPage(CObject* context) : CBoxPropertyPage(context, IDD_BOX_BORDER)
{
}

BOOL CBoxBorderPage::OnInitDialog()
{
    const BOOL result = CBoxPropertyPage::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_editor.SetPreviewArea(client);
    m_editor.Init();
    return result;
}

void CBoxBorderPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    m_editor.Exchange(pDX, m_props.m_frame);
}

BOOL CBoxBorderPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The editor sees each command first; only those it declines reach the base page.
    if (m_editor.OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

void CBoxBorderPage::OnPaint()
{
    CPaintDC dc(this);
    m_editor.PaintPreview(&dc);
}
