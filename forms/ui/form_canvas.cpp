#include "forms/ui/form_canvas.h"

#include "core/desktop/printer_helpers.h"
#include "core/desktop/shared_drawing.h"
#include "database/database_doc.h"
#include "database/document_lists.h"
#include "forms/printing/printer_device.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/cursor.h"

#include <algorithm>

FormCanvas::FormCanvas(BOOL collection) : m_bCollection(collection) {}

FormCanvas::~FormCanvas()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void FormCanvas::SetDisplayMode(int mode, BOOL redraw)
{
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    if (redraw) {
        InvalidateLayout();
        if (GetSafeHwnd())
            Invalidate(TRUE);
    }
}

void FormCanvas::Bind(CDatabaseDoc* doc, DWORD record, CRecordRegister* reg)
{
    m_pDoc = doc;
    m_nRecord = record;
    m_pRegister = reg;
    InvalidateLayout();
}

BOOL FormCanvas::Create(const char* windowText, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, "VelloryFormCanvas", windowText ? windowText : "", style, rect, parent, id);
}

void FormCanvas::ShowDefinitionText(const char* text, BOOL redraw)
{
    m_strDefinition = text ? text : "";
    InvalidateLayout();
    if (redraw && GetSafeHwnd())
        Invalidate(TRUE);
}

BOOL FormCanvas::TakeOverControl(CWnd* dialog, int controlId, int configPrefix, int printerPrefix)
{
    CWnd* control = dialog ? dialog->GetDlgItem(controlId) : nullptr;
    if (!control)
        return FALSE;
    m_pDescription = control;
    m_nConfigPrefix = configPrefix;
    m_nPrinterPrefix = printerPrefix;
    m_pDescription->SetWindowText(m_strDescription);
    return TRUE;
}

void FormCanvas::SetDescription(const CString& text)
{
    m_strDescription = text;
    if (m_pDescription && m_pDescription->GetSafeHwnd())
        m_pDescription->SetWindowText(text);
}

void FormCanvas::InvalidateLayout()
{
    m_form.ResetLayout();
    m_bLaidOut = FALSE;
    SetDescription(CString());
}

BOOL FormCanvas::LayOutForDisplay()
{
    m_bLaidOut = FALSE;
    SetDescription(CString());
    if (!m_pDoc)
        return FALSE;
    const bool haveRecord = m_nRecord < kFormCanvasNoRecord;
    // Showing a record needs the record; a sample lays the form out without one.
    if (m_nMode != kFormCanvasSample && (!haveRecord || !m_pRegister))
        return FALSE;
    if (!m_form.SetFromSettingsString(m_strDefinition))
        return FALSE;
    CWaitCursor wait;
    if (m_nMode != kFormCanvasSample)
        m_form.BindRecord(m_pRegister, m_nRecord);

    m_config.Reset();
    const CString configName = m_form.m_pageSettings.m_strPrinterConfig;
    if (!m_config.LoadNamedPrinterPaperConfig(m_pDoc->GetPrinterPaperConfigs().m_settings, configName))
        return FALSE;
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(m_pDoc, m_config, m_form.m_pageSettings.m_nMarginMode, error);
    if (!device || !error.IsEmpty()) {
        CString text;
        text.Format("* %s", error.GetString());
        SetDescription(text);
        if (device)
            ReleasePrinterDevice(device);
        return FALSE;
    }
    // The page is the paper (or the first label of a label sheet); the boxes are laid out
    // inside its print area.
    const CRect page = device->m_labelRects.empty() ? device->m_rectPaper : device->m_labelRects.front();
    const CRect area = device->m_labelPrintAreas.empty() ? device->m_rectPrintArea : device->m_labelPrintAreas.front();
    m_nLayoutWidth = area.Width();
    m_nLayoutHeight = area.Height();
    m_nPageWidth = page.Width();
    m_nPageHeight = page.Height();
    m_margins = CRect(area.left - page.left, area.top - page.top, page.right - area.right, page.bottom - area.bottom);
    m_dwDeviceFlags = device->m_dwOutputFlags;
    BOOL laidOut = m_nLayoutWidth > 0 && m_nLayoutHeight > 0 &&
        m_form.LayOutPages(m_pRegister, &device->m_dc, m_nLayoutWidth, m_nLayoutHeight,
                           m_nMode == kFormCanvasSample ? kLayoutNoMeasure : 0);
    if (laidOut) {
        CString text = GetPrinterDisplayName(nullptr, device->m_strDeviceName, device->m_strPort);
        text += ", " + device->m_strPaperSize + ", " + device->m_strPaperDescription;
        if (m_dwDeviceFlags & 1)
            text += ", colour output disabled";
        if (m_nConfigPrefix)
            text = configName + ": " + text;
        if (m_nPrinterPrefix)
            text = "Printer: " + text;
        SetDescription(text);
    }
    ReleasePrinterDevice(device);
    m_bLaidOut = laidOut;
    return laidOut;
}

BOOL FormCanvas::ComputeFit(const CRect& client)
{
    m_rectPage.SetRectEmpty();
    m_rectLayout.SetRectEmpty();
    // A little room all round, and more for the shadow right and below.
    const int width = client.Width() - 10, height = client.Height() - 10;
    if (!m_bLaidOut || width < 1 || height < 1 || m_nPageWidth <= 0 || m_nPageHeight <= 0)
        return FALSE;
    const double scale = std::min(double(width) / m_nPageWidth, double(height) / m_nPageHeight);
    const int pageWidth = std::max(1, int(m_nPageWidth * scale + 0.5));
    const int pageHeight = std::max(1, int(m_nPageHeight * scale + 0.5));
    const int left = client.left + 4 + (width - pageWidth) / 2;
    const int top = client.top + 4 + (height - pageHeight) / 2;
    m_rectPage = CRect(left, top, left + pageWidth, top + pageHeight);
    m_rectLayout = CRect(left + MulDiv(m_margins.left, pageWidth, m_nPageWidth),
                         top + MulDiv(m_margins.top, pageHeight, m_nPageHeight),
                         left + MulDiv(m_margins.left + m_nLayoutWidth, pageWidth, m_nPageWidth),
                         top + MulDiv(m_margins.top + m_nLayoutHeight, pageHeight, m_nPageHeight));
    return !m_rectLayout.IsRectEmpty();
}

CRect FormCanvas::LayoutToScreen(const CRect& rect) const
{
    const int w = m_rectLayout.Width(), h = m_rectLayout.Height();
    return CRect(m_rectLayout.left + MulDiv(rect.left, w, m_nLayoutWidth),
                 m_rectLayout.top + MulDiv(rect.top, h, m_nLayoutHeight),
                 m_rectLayout.left + MulDiv(rect.right, w, m_nLayoutWidth),
                 m_rectLayout.top + MulDiv(rect.bottom, h, m_nLayoutHeight));
}

CRect FormCanvas::GetBoxScreenRect(int index) const
{
    if (!m_bLaidOut || index < 0 || index >= m_form.GetBoxCount() || m_rectLayout.IsRectEmpty())
        return CRect();
    return LayoutToScreen(m_form.GetBox(index)->m_layout.rect);
}

void FormCanvas::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (!m_bLaidOut && !LayOutForDisplay())
        return;
    if (!ComputeFit(client))
        return;

    // The shadow, then the white paper.
    CRect shadow = m_rectPage;
    shadow.OffsetRect(3, 3);
    dc.FillSolidRect(&shadow, GetSysColor(COLOR_3DDKSHADOW));
    CRect frame = m_rectPage;
    frame.InflateRect(1, 1, 1, 1);
    dc.FillSolidRect(&frame, GetSysColor(COLOR_3DSHADOW));
    dc.FillSolidRect(&m_rectPage, RGB(255, 255, 255));

    // The boxes of the first page, clipped to the page's layout area.
    const int flags = m_nMode == kFormCanvasSample || m_nMode == kFormCanvasDesign ? 6 : 5;
    const CRect firstPage(0, 0, m_nLayoutWidth, m_nLayoutHeight);
    CDocumentForm& form = m_form;
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        CFormBox* box = form.GetBox(i);
        CRect onPage;
        if (!onPage.IntersectRect(&box->m_layout.rect, &firstPage))
            continue;
        const CRect target = LayoutToScreen(box->m_layout.rect);
        CRect clip;
        if (!clip.IntersectRect(&target, &m_rectLayout))
            continue;
        BoxDrawExtras extras;
        extras.outputFlags = m_dwDeviceFlags;
        box->Draw(&dc, 0, 0, target, clip, flags, extras);
    }
    form.DrawPageBorder(&dc, CPoint(0, 0), m_rectLayout, m_rectLayout);
}

std::unique_ptr<FormCanvas> CreateSampleCanvas(CWnd* window, int frameId, int canvasId, BOOL collection,
                                               CDatabaseDoc* doc)
{
    CWnd* frame = window ? window->GetDlgItem(frameId) : nullptr;
    if (!frame)
        return nullptr;
    const CRect rect = DeflateByDialogMargins(GetChildWindowRect(frame));
    auto canvas = std::make_unique<FormCanvas>(collection);
    canvas->m_nViewFlags = 19;
    canvas->SetDisplayMode(kFormCanvasSample, TRUE);
    canvas->Bind(doc, kFormCanvasNoRecord);
    if (!canvas->Create("Sample", WS_CHILD | WS_VISIBLE, rect, window, canvasId))
        return nullptr;
    return canvas;
}

CString SampleDefinitionOnConfig(const char* definition, const char* configName)
{
    CDocumentForm scratch;
    scratch.ResetForm();
    scratch.SetFromSettingsString(definition);
    scratch.m_pageSettings.m_strPrinterConfig = configName ? configName : "";
    return scratch.GetSettingsString();
}
