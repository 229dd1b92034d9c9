/*
 * Draws a document form on screen page by page, scaled to a zoom, and turns mouse and key input
 * into notifications to the parent window. LayOutForDisplay reads the form definition and lays out
 * the boxes in printer units, ComputeZoom derives the screen measures from that layout, and
 * PaintPages draws from both; they must run in this order, which OnPaint and CheckLayout follow
 * when no layout is present. InvalidateLayout drops both results. Hit tests, selection and
 * painting share GetPageRects and LayoutToScreen, so a click lands on the box as drawn.
 */
#include "forms/ui/form_canvas.h"

#include "core/desktop/printer_helpers.h"
#include "core/desktop/shared_drawing.h"
#include "core/process/shared_objects.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/printer_device.h"
#include "forms/types/form_lists.h"
#include "pictures/pdf_pages.h"
#include "pictures/picture_cache.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/cursor.h"
#include "platform/windows/rect_tracker.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_extras.h"
#include "shell/main_frame.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CZoomComboBox, CItemComboBox)
IMPLEMENT_DYNAMIC(CFormCanvas, CFormPreviewWnd)

const char kZoomLabels[] = "1000%,500%,400%,300%,250%,200%,150%,125%,100%,90%,75%,65%,50%,35%,25%,10%,Page Width,"
                           "Page Height,Whole Page,All Pages";

namespace {

// The entries stand in the order of the first sixteen labels in kZoomLabels, so one zoom index
// reads both tables: index 8 is 100% and gives 1. A new zoom step has to go into both at the same
// place and raise kZoomFixedCount.
const double kZoomFactors[kZoomFixedCount] = {10, 5, 4, 3, 2.5, 2, 1.5, 1.25, 1, 0.9, 0.75, 0.65, 0.5, 0.35, 0.25, 0.1};

const char kPlaceholderMessage[] =
    "The pink question marks (?) you see displayed in this form are used as placeholders for fields (boxes) that do "
    "not correspond to fields within your ~AppName~ database.\n\n~AppName~ will ask you to enter the information "
    "that should go in these fields when you print the form.\n\nWhilst this information does not display on the "
    "screen, it WILL appear in the printed output.\n\nTo enter this information and print the form:\n1. Select "
    "Print from the Form menu (or click the Print button on the toolbar).\n2. Click the Print button.\n3. At this "
    "point, ~AppName~ will ask you for the information to go in the 'placeholder' boxes.\n\nNOTE: Pre-configured "
    "merge forms in ~AppName~ are normally set to 'remember' the information you enter at print time. This reduces "
    "the need to repeatedly re-enter the same information each time you print the same form. This does not apply to "
    "fields that contain sensitive information e.g. credit card details.";

// Rounding of this window: add a half, then drop the fraction.
// Half up; a value from a stored length (a watermark's shift may be thousands of millions of
// inches either way) is held within 2^28 units on both sides before it becomes an integer.
int Round(double value)
{
    constexpr double kMaxUnits = double(1 << 28);
    const double v = value + 0.5;
    // Written as a negated comparison so that a NaN, for which such comparisons are false, also
    // ends here and does not reach the cast to int, which would be undefined for it.
    if (!(v > -kMaxUnits))
        return -int(kMaxUnits);
    return v > kMaxUnits ? int(kMaxUnits) : static_cast<int>(v);
}

bool IsRecordInUse(CRecordRegister* reg, DWORD record)
{
    return reg && record < kFormCanvasNoRecord && reg->IsAllocated(static_cast<LONG>(record));
}

} // namespace

double ZoomFactor(int index)
{
    // Zero stands for the fitting zooms, whose factor depends on the window, and for a bad index.
    return index >= 0 && index < kZoomFixedCount ? kZoomFactors[index] : 0.0;
}

// ---------------------------------------------------------------- the zoom box

int CZoomComboBox::GetZoomIndex() const
{
    // No window, no selection and item data outside the table all read as page width. GetItemData
    // reports failure as CB_ERR, which is a huge value once unsigned and so fails the range test
    // below.
    const int selected = GetSafeHwnd() ? GetCurSel() : CB_ERR;
    if (selected < 0)
        return kZoomPageWidth;
    const DWORD_PTR data = GetItemData(selected);
    return data < kZoomCount ? static_cast<int>(data) : kZoomPageWidth;
}

// The item is found by its data and not by its position, so the list order is free. m_nSuppress is
// a counter and not a flag because FillZoomCombo calls this while it already holds it.
void CZoomComboBox::SelectZoomIndex(int index)
{
    if (index < 0 || index >= kZoomCount || !GetSafeHwnd())
        return;
    for (int i = 0; i < GetCount(); ++i)
        if (GetItemData(i) == static_cast<DWORD_PTR>(index)) {
            ++m_nSuppress;
            SetCurSel(i);
            --m_nSuppress;
            return;
        }
}

BOOL CZoomComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && !m_nSuppress && m_pCanvas)
        m_pCanvas->OnZoomChanged();
    return CItemComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- the scale

CanvasScreenMetrics ComputeCanvasMetrics(const CanvasDeviceMetrics& device, int pageCount, int zoom, CSize screenDpi,
                                         CSize client, CSize bars, BOOL sample)
{
    CanvasScreenMetrics m;
    pageCount = std::max(pageCount, 1);
    const int pageW = device.margins.left + device.layoutWidth + device.margins.right;
    const int pageH = device.margins.top + device.layoutHeight + device.margins.bottom;
    // A form with no page, or a printer without a resolution, has nothing to scale.
    if (device.resolutionX <= 0 || device.resolutionY <= 0 || pageW <= 0 || pageH <= 0 || screenDpi.cx <= 0 ||
        screenDpi.cy <= 0)
        return m;
    // The gap on each side of a page is a quarter of an inch on screen, 24 pixels at 96 dpi; a
    // sample uses its whole area and has none.
    m.gapX = sample ? 0 : screenDpi.cx / 4;
    m.gapY = sample ? 0 : screenDpi.cy / 4;
    // A client area that the gaps and scroll bars alone would fill leaves no room for a page, so
    // the metrics go back without a scale.
    if (client.cx <= 2 * m.gapX + bars.cx || client.cy <= 2 * m.gapY + bars.cy)
        return m;

    // Margins and layout are rounded one by one and the page is their sum, so the parts meet
    // without a stray pixel. At 96 dpi on screen, 600 on the printer and 100%, the scale is 0.16:
    // a layout of 4800 units becomes 768, margins of 150 become 24 each, the page is 816 and, with
    // gaps of 24, the cell is 864.
    auto apply = [&](double sx, double sy) {
        m.scaleX = sx;
        m.scaleY = sy;
        m.margins = CRect(Round(device.margins.left * sx), Round(device.margins.top * sy),
                          Round(device.margins.right * sx), Round(device.margins.bottom * sy));
        m.layoutWidth = Round(device.layoutWidth * sx);
        m.layoutHeight = Round(device.layoutHeight * sy);
        m.pageWidth = m.margins.left + m.layoutWidth + m.margins.right;
        m.pageHeight = m.margins.top + m.layoutHeight + m.margins.bottom;
        m.cellWidth = m.pageWidth + 2 * m.gapX;
        m.cellHeight = m.pageHeight + 2 * m.gapY;
    };

    if (zoom >= 0 && zoom < kZoomFixedCount) {
        const double factor = kZoomFactors[zoom];
        // A fixed zoom works out the two scales separately, so a printer with different
        // resolutions across and down still shows true proportions.
        apply(double(screenDpi.cx) / device.resolutionX * factor, double(screenDpi.cy) / device.resolutionY * factor);
        m.horizontalBar = m.cellWidth > client.cx;
        m.verticalBar = static_cast<long long>(m.cellHeight) * pageCount > client.cy;
        m.valid = m.pageWidth > 0 && m.pageHeight > 0;
        return m;
    }

    const bool fitWidth = zoom == kZoomPageWidth || zoom == kZoomWholePage || zoom == kZoomAllPages;
    const bool fitHeight = zoom == kZoomPageHeight || zoom == kZoomWholePage || zoom == kZoomAllPages;
    const double W = pageW;
    const double H = zoom == kZoomAllPages ? double(pageH) * pageCount : double(pageH);
    const long long verticalGaps = 2LL * m.gapY * (zoom == kZoomAllPages ? pageCount : 1);
    BOOL hBar = FALSE, vBar = FALSE;
    // Each bar can only come in, so this settles within three rounds.
    for (int round = 0; round < 4; ++round) {
        // Showing one bar takes room from the other direction, so the fit is repeated with the
        // bars found so far. With a client of 1000 by 800, gaps of 24, bars of 17 and a page of
        // 5100 by 6600 units, Page Width first takes 952 pixels; the cell is then about 1280 high,
        // the vertical bar comes in, and the second round fits the page into 935.
        const long long availW = client.cx - 2LL * m.gapX - (vBar ? bars.cx : 0);
        const long long availH = client.cy - verticalGaps - (hBar ? bars.cy : 0);
        if (availW < 1 || availH < 1) {
            m.valid = FALSE;
            return m;
        }
        double s = 0;
        if (fitWidth && fitHeight)
            s = std::min(availW / W, availH / H);
        else if (fitWidth)
            s = availW / W;
        else
            s = availH / H;
        apply(s, s);
        // A bar once wanted stays wanted. Otherwise the smaller scale it forces could make it
        // needless again, and the rounds would swing between two answers.
        const BOOL wantH = hBar || m.cellWidth > client.cx;
        const BOOL wantV = vBar || static_cast<long long>(m.cellHeight) * pageCount > client.cy;
        if (wantH == hBar && wantV == vBar)
            break;
        hBar = wantH;
        vBar = wantV;
    }
    m.horizontalBar = hBar;
    m.verticalBar = vBar;
    m.valid = m.pageWidth > 0 && m.pageHeight > 0;
    return m;
}

// ---------------------------------------------------------------- the canvas

CFormCanvas::CFormCanvas(BOOL collection) : CFormPreviewWnd(collection ? 1 : 0), m_bCollection(collection)
{
    m_zoomCombo.m_pCanvas = this;
}

CFormCanvas::~CFormCanvas()
{
    // The window goes while the object is still a CFormCanvas; in a base destructor the messages
    // sent during destruction would no longer reach this class's overrides.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CFormCanvas::SetMode(int mode, BOOL redraw)
{
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    if (redraw)
        Refresh();
}

void CFormCanvas::Bind(CDatabaseDoc* doc, DWORD record, CRecordRegister* reg)
{
    // Only the pointers are kept, so both objects must stay alive while the canvas is bound to
    // them. The new record is laid out by the next paint or CheckLayout, not here.
    m_pDoc = doc;
    m_pRegister = reg;
    m_nRecord = record;
    InvalidateLayout();
}

BOOL CFormCanvas::Create(const char* windowText, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, GetWindowClassName(), windowText ? windowText : "", style, rect, parent, id);
}

BOOL CFormCanvas::FillZoomCombo(CWnd* parent, int id, int index)
{
    CWnd* control = parent ? parent->GetDlgItem(id) : nullptr;
    if (!control)
        return FALSE;
    if (!m_zoomCombo.GetSafeHwnd() && !VlAttachDlgItem(parent, id, m_zoomCombo))
        return FALSE;
    m_zoomCombo.m_pCanvas = this;
    // Filling and selecting must not look like a choice by the user, or OnZoomChanged could run on
    // a half-filled list.
    ++m_zoomCombo.m_nSuppress;
    m_zoomCombo.ResetContent();
    int zoom = 0;
    for (const char* p = kZoomLabels; *p && zoom < kZoomCount; ++zoom) {
        const char* comma = std::strchr(p, ',');
        const CString label(p, comma ? static_cast<int>(comma - p) : static_cast<int>(std::strlen(p)));
        p = comma ? comma + 1 : p + std::strlen(p);
        const int i = zoom;
        const int item = m_zoomCombo.AddItem(label, -1);
        // The zoom index travels as item data, which is what GetZoomIndex and SelectZoomIndex go
        // by.
        if (item >= 0)
            m_zoomCombo.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    m_nZoom = index >= 0 && index < kZoomCount ? index : kZoomPageWidth;
    m_zoomCombo.SelectZoomIndex(m_nZoom);
    --m_zoomCombo.m_nSuppress;
    return TRUE;
}

void CFormCanvas::SetZoomIndex(int index)
{
    if (index < 0 || index >= kZoomCount)
        return;
    m_nZoom = index;
    // The combo box has to follow before OnZoomChanged runs, because ComputeZoom takes the zoom
    // from the box when it exists and would otherwise bring the old one back.
    if (m_zoomCombo.GetSafeHwnd())
        m_zoomCombo.SelectZoomIndex(index);
    OnZoomChanged();
}

void CFormCanvas::OnZoomChanged()
{
    ComputeZoom();
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

BOOL CFormCanvas::AttachDescription(CWnd* parent, int id, int configPrefix, int printerPrefix)
{
    // The prefixes take effect when the next layout composes the description; the text shown on
    // attaching is the one already composed.
    m_nConfigPrefix = configPrefix;
    m_nPrinterPrefix = printerPrefix;
    CWnd* control = parent ? parent->GetDlgItem(id) : nullptr;
    if (!control)
        return FALSE;
    m_pDescription = control;
    m_pDescription->SetWindowText(m_strDescription);
    return TRUE;
}

void CFormCanvas::SetDescription(const CString& text)
{
    m_strDescription = text;
    if (m_pDescription && m_pDescription->GetSafeHwnd())
        m_pDescription->SetWindowText(text);
}

void CFormCanvas::InvalidateLayout()
{
    // The boxes' layout, the screen measures and the description all derive from one layout and
    // are dropped together, so nothing stale is drawn or hit. No repaint is asked for here; that
    // is up to the caller.
    m_form.ResetLayout();
    m_bLaidOut = FALSE;
    m_screen = CanvasScreenMetrics();
    SetDescription(CString());
    m_nChangeStamp = -1;
}

BOOL CFormCanvas::LayOutForDisplay()
{
    m_bLaidOut = FALSE;
    m_screen = CanvasScreenMetrics();
    CDatabaseDoc* doc = m_pDoc;
    // Without a document of its own the canvas takes the register's; the cast gives null if that
    // is another kind of document.
    if (!doc && m_pRegister)
        doc = dynamic_cast<CDatabaseDoc*>(m_pRegister->m_pDocument);
    // A sample needs only the database of its configurations; a record needs its register.
    if (!doc || (m_nMode != kFormCanvasSample && !m_pRegister))
        return FALSE;
    m_nChangeStamp = FormPreviewChangeCount(m_pRegister);
    SetDescription(CString());
    if (m_nMode != kFormCanvasSample && !IsRecordInUse(m_pRegister, m_nRecord))
        return FALSE;
    if (m_pRegister && m_pRegister->m_pDocument && m_pRegister->m_pDocument->IsRedrawDeferred()) {
        // Bulk changes are under way: the next SetRecord draws.
        m_bForceRefresh = TRUE;
        return FALSE;
    }
    m_bForceRefresh = FALSE;

    CString definition;
    if (!m_bByName) {
        definition = m_strFormDefinition;
    } else {
        if (m_strFormName.IsEmpty() || !m_pRegister)
            return FALSE;
        // A collection's form is looked up by name in one place only. Otherwise the register's
        // form list comes first and its own item text is the fallback, so a listed form hides an
        // item of the same name.
        if (m_bCollection) {
            definition = LookUpFormText(m_pRegister, 0, m_strFormName);
            if (definition.IsEmpty())
                return FALSE;
        } else {
            if (CFormList* templates = GetRegisterFormList(*m_pRegister, 0, FALSE))
                templates->Lookup(m_strFormName, definition);
            if (definition.IsEmpty())
                definition = m_pRegister->LookupItemText(0, m_strFormName);
        }
    }
    if (!m_form.SetFromSettingsString(definition)) {
        // A definition that does not read shows an empty page, never the part of it read.
        m_form.ResetForm();
        return FALSE;
    }
    CWaitCursor wait;
    if (m_nMode != kFormCanvasSample)
        m_form.BindRecord(m_pRegister, m_nRecord);

    m_config.Reset();
    const CString configName = m_form.m_pageSettings.m_strPrinterConfig;
    if (!m_config.LoadNamedPrinterPaperConfig(doc->GetPrinterPaperConfigs().m_settings, configName))
        return FALSE;
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(doc, m_config, m_form.m_pageSettings.m_nMarginMode, error);
    // A device can come back together with an error text. It is not used then but still has to be
    // released, like the one released after a layout.
    if (!device || !error.IsEmpty()) {
        CString text;
        text.Format("* %s", error.GetString());
        SetDescription(text);
        if (device)
            ReleasePrinterDevice(device);
        return FALSE;
    }
    if (m_nMode != kFormCanvasSample)
        m_form.GatherPromptedValues(&device->m_dc, m_pRegister, m_nRecord, nullptr, m_strFormName, FALSE);

    // The page is the paper (or the first label of a label sheet); the boxes are laid out
    // inside its print area, which the configuration's margins leave.
    const CRect page = device->m_labelRects.empty() ? device->m_rectPaper : device->m_labelRects.front();
    const CRect area = device->m_labelPrintAreas.empty() ? device->m_rectPrintArea : device->m_labelPrintAreas.front();
    m_device.resolutionX = device->m_nResolutionX;
    m_device.resolutionY = device->m_nResolutionY;
    m_device.layoutWidth = area.Width();
    m_device.layoutHeight = area.Height();
    // The rectangle holds four distances and no position: how far the print area lies inside the
    // page on each side. A page from 0 to 5100 with an area from 150 to 4950 gives 150 left and
    // 150 right.
    m_device.margins =
        CRect(area.left - page.left, area.top - page.top, page.right - area.right, page.bottom - area.bottom);
    m_nDevicePageWidth = page.Width();
    m_nDevicePageHeight = page.Height();
    m_nColourDepth = std::min(device->m_nColourDepth, 24);
    m_dwDeviceFlags = device->m_dwOutputFlags;
    // A page with no room inside its margins lays nothing out.
    BOOL laidOut = m_device.layoutWidth > 0 && m_device.layoutHeight > 0 &&
        m_form.LayOutPages(m_pRegister, &device->m_dc, m_device.layoutWidth, m_device.layoutHeight,
                           m_nMode == kFormCanvasSample ? kLayoutNoMeasure : 0);
    if (laidOut) {
        // The text is built from the inside out: printer, paper size and paper description first,
        // then the configuration's name and the word Printer in front, these two only if
        // AttachDescription asked for them.
        CString text = GetPrinterDisplayName(nullptr, device->m_strDeviceName, device->m_strPort);
        text += ", " + device->m_strPaperSize + ", " + device->m_strPaperDescription;
        if (m_dwDeviceFlags & 1)
            text += ExpandedTerms(", ~colour~ output disabled");
        if (m_nConfigPrefix)
            text = configName + ": " + text;
        if (m_nPrinterPrefix)
            text = "Printer: " + text;
        SetDescription(text);
    }
    ReleasePrinterDevice(device);
    m_bLaidOut = laidOut;

    // Messages go out only after a change of form name, not for each record shown in the same
    // form. The loop stops at the first box that qualifies, so the placeholder message is queued
    // once.
    if (m_bNameChanged && m_nMode == kFormCanvasDisplay && laidOut) {
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        const CFormPageSettings& settings = m_form.m_pageSettings;
        if (frame && !settings.m_strNote.IsEmpty())
            frame->QueueMessage(settings.m_strNoteKey, ExpandedTerms(settings.m_strNote));
        for (int i = 0; frame && i < m_form.GetBoxCount(); ++i) {
            const CFormBox* box = m_form.GetBox(i);
            if (box->GetTypeLetter() == 'z' && (box->HasPrompts() || box->UsesOtherRecords())) {
                frame->QueueMessage("MergeFormPlaceholderMessage", ExpandedTerms(kPlaceholderMessage));
                break;
            }
        }
    }
    // Cleared also when the pages could not be laid out, but the early returns above leave it set,
    // so a layout that was put off still brings the messages.
    m_bNameChanged = FALSE;
    return laidOut;
}

void CFormCanvas::ComputeZoom()
{
    if (!m_bLaidOut || !GetSafeHwnd())
        return;
    // The old value is put back at the end instead of FALSE, so a suspension begun by a caller
    // outlives this call. It covers SetScrollSizes, which can change the client size by showing or
    // hiding bars.
    const BOOL suspended = m_bSuspendSizeRefresh;
    m_bSuspendSizeRefresh = TRUE;
    {
        CClientDC dc(this);
        m_screenDpi = CSize(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    }
    if (m_zoomCombo.GetSafeHwnd()) {
        const int chosen = m_zoomCombo.GetZoomIndex();
        if (chosen >= 0 && chosen < kZoomCount)
            m_nZoom = chosen;
    }
    const CSize client = GetTrueClientSize(this);
    const CSize bars = GetScrollBarSizes(this);
    m_screen = ComputeCanvasMetrics(m_device, GetPageCount(), m_nZoom, m_screenDpi, client, bars,
                                    m_nMode == kFormCanvasSample);
    if (m_screen.valid) {
        const long long height = static_cast<long long>(m_screen.cellHeight) * GetPageCount();
        // The height is worked out in 64 bits and capped, so a very long form gives a large scroll
        // range and not a negative one.
        SetScrollSizes(m_screen.cellWidth, static_cast<int>(std::min<long long>(height, 0x3FFFFFFF)), SIZE{0, 0},
                       SIZE{0, 0});
    } else {
        SetScrollSizes(1, 1, SIZE{0, 0}, SIZE{0, 0});
    }
    m_bSuspendSizeRefresh = suspended;
}

int CFormCanvas::GetPageCount() const
{
    return std::max(m_form.m_nPageCount, 1);
}

// Cells are stacked downwards, one per page, while the scaled layout is one strip cut into slices
// of layoutHeight without gaps. Subtracting offset from strip coordinates gives canvas
// coordinates. With a layout height of 1008, a cell height of 1104 and 48 pixels of gap and margin
// above, page 1 has its slice at 1008 and its layout area at 1152, so offset.y is -144 and row
// 1100 is drawn at 1244.
CanvasPageRects CFormCanvas::GetPageRects(int page) const
{
    CanvasPageRects r;
    const CanvasScreenMetrics& m = m_screen;
    r.cell = CRect(0, page * m.cellHeight, m.cellWidth, (page + 1) * m.cellHeight);
    r.page = r.cell;
    r.page.DeflateRect(m.gapX, m.gapY);
    r.layout = CRect(r.page.left + m.margins.left, r.page.top + m.margins.top, r.page.right - m.margins.right,
                     r.page.bottom - m.margins.bottom);
    r.source = CRect(0, page * m.layoutHeight, m.layoutWidth, (page + 1) * m.layoutHeight);
    r.offset = CPoint(r.source.left - r.layout.left, r.source.top - r.layout.top);
    return r;
}

CRect CFormCanvas::LayoutToScreen(const CRect& rect) const
{
    const int dw = m_device.layoutWidth, dh = m_device.layoutHeight;
    if (dw <= 0 || dh <= 0)
        return CRect();
    const int sw = m_screen.layoutWidth, sh = m_screen.layoutHeight;
    // Each edge is scaled by itself with the ratio of the rounded layout sizes, not with scaleX
    // and scaleY. Boxes that share an edge still share it on screen, and a page boundary falls
    // exactly on a multiple of the screen layout height, which the slices in GetPageRects rely on.
    // MulDiv multiplies in 64 bits, so the product does not overflow.
    return CRect(MulDiv(rect.left, sw, dw), MulDiv(rect.top, sh, dh), MulDiv(rect.right, sw, dw),
                 MulDiv(rect.bottom, sh, dh));
}

double CFormCanvas::ScreenPixelsPerInchX() const
{
    if (m_device.resolutionX <= 0 || m_nDevicePageWidth <= 0)
        return 0;
    // The divisor is the page width in inches. A page of 5100 units at 600 per inch is 8.5 inches
    // wide, and shown 425 pixels wide it has 50 pixels per inch.
    return m_screen.pageWidth / (double(m_nDevicePageWidth) / m_device.resolutionX);
}

double CFormCanvas::ScreenPixelsPerInchY() const
{
    if (m_device.resolutionY <= 0 || m_nDevicePageHeight <= 0)
        return 0;
    return m_screen.pageHeight / (double(m_nDevicePageHeight) / m_device.resolutionY);
}

int CFormCanvas::RealizePalettes(BOOL force)
{
    if (!m_bLaidOut)
        return -1;
    int changes = 0;
    BOOL first = TRUE;
    for (int i = 0; i < m_form.GetBoxCount(); ++i) {
        // Only the first box passes the caller's force on; if each one did, they would compete for
        // the same system palette.
        const int n = m_form.GetBox(i)->RealizePalettes(this, first ? force : FALSE);
        first = FALSE;
        if (n > 0)
            changes += n;
    }
    return changes > 0 ? changes : -1;
}

CRect CFormCanvas::GetPageRect() const
{
    if (!m_screen.valid)
        return CRect();
    CRect page = GetPageRects(0).page;
    const CPoint scroll = GetSafeHwnd() ? GetScrollPosition() : CPoint(0, 0);
    page.OffsetRect(-scroll.x, -scroll.y);
    return page;
}

CRect CFormCanvas::GetBoxScreenRect(int index) const
{
    if (!m_bLaidOut || !m_screen.valid || index < 0 || index >= m_form.GetBoxCount())
        return CRect();
    // Ends up as the box's full rectangle, placed as on the first page it meets, even where it
    // runs past that page. A box that meets no page leaves it empty.
    CRect first;
    ForEachBoxPart(m_form.GetBox(index), [&](int, const CRect& part, const CRect& whole) {
        if (first.IsRectEmpty())
            first = whole;
        (void)part;
    });
    return first;
}

// Calls fn for each page the box meets, with the page index, the part of the box on that page and
// the whole box shifted as if it continued there. Both rectangles are in client coordinates. A box
// crossing one page boundary gives two calls; one of no size gives none, since IntersectRect fails
// on an empty rectangle.
template <typename Fn> void CFormCanvas::ForEachBoxPart(const CFormBox* box, Fn fn) const
{
    if (!box || !m_bLaidOut || !m_screen.valid)
        return;
    const CRect screen = LayoutToScreen(box->m_layout.rect);
    const CPoint scroll = GetSafeHwnd() ? GetScrollPosition() : CPoint(0, 0);
    const int pages = GetPageCount();
    for (int p = 0; p < pages; ++p) {
        const CanvasPageRects rects = GetPageRects(p);
        CRect part;
        if (!part.IntersectRect(&screen, &rects.source))
            continue;
        part.OffsetRect(-rects.offset.x - scroll.x, -rects.offset.y - scroll.y);
        CRect whole = screen;
        whole.OffsetRect(-rects.offset.x - scroll.x, -rects.offset.y - scroll.y);
        fn(p, part, whole);
    }
}

// ---------------------------------------------------------------- painting

// The page must be laid out again while the document holds its repaints: nothing is drawn.
BOOL CFormCanvas::KeepsWhatItShows() const
{
    return !m_bLaidOut && m_pRegister && m_pRegister->m_pDocument && m_pRegister->m_pDocument->IsRedrawDeferred();
}

BOOL CFormCanvas::OnEraseBkgnd(CDC* pDC)
{
    // Every pixel is painted by OnPaint; while it keeps what it shows, nothing is.
    if (KeepsWhatItShows())
        return TRUE;
    return CFormPreviewWnd::OnEraseBkgnd(pDC);
}

void CFormCanvas::OnPaint()
{
    if (KeepsWhatItShows()) {
        // Constructing the paint DC validates the update region. Without it Windows would send
        // WM_PAINT again and again while the redraw is held.
        CPaintDC dc(this);
        m_bForceRefresh = TRUE;
        return;
    }
    // Every pixel is the canvas's own: what it drew stays while a held paint draws none.
    VlSetOpaquePainting(GetSafeHwnd(), TRUE);
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    CRect update = dc.m_ps.rcPaint;
    CRect client;
    GetClientRect(&client);
    if (update.IsRectEmpty())
        update = client;
    if (!m_bLaidOut) {
        if (!LayOutForDisplay()) {
            // m_bLaidOut is still FALSE here, so the next paint tries the layout again.
            dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
            return;
        }
        ComputeZoom();
        RealizePalettes(TRUE);
        // The scale may have brought scroll bars: the whole client area is drawn now.
        GetClientRect(&client);
        update = client;
    }
    PaintPages(&dc, update);
}

void CFormCanvas::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    PaintPages(pDC, client);
}

void CFormCanvas::PaintPages(CDC* dc, const CRect& clientUpdate)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A layout can exist without valid screen measures, for instance in a window too small for the
    // gaps; then only the background is drawn.
    if (!m_bLaidOut || !m_screen.valid) {
        dc->FillSolidRect(&clientUpdate, face);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    CRect update = clientUpdate;
    update.OffsetRect(scroll.x, scroll.y);
    dc->SetBrushOrg(scroll.x % 8, scroll.y % 8);
    const int flags = m_nMode == kFormCanvasSample ? 6 : 5;
    const int pages = GetPageCount();
    const CanvasScreenMetrics& m = m_screen;
    if (m.cellHeight <= 0)
        return;
    const int first = std::max(0, update.top / m.cellHeight);
    // The bottom edge is exclusive, hence the minus one. With cells of 1104, an update from 1000
    // to 1104 needs page 0 only, and one from 1000 to 1105 reaches page 1.
    const int last = std::min(pages - 1, std::max(0, (update.bottom - 1) / m.cellHeight));
    auto toClient = [&](CRect r) {
        r.OffsetRect(-scroll.x, -scroll.y);
        return r;
    };
    // What lies below the last cell or right of the cells is background too.
    if (update.bottom > pages * m.cellHeight) {
        CRect below(update.left, std::max<int>(update.top, pages * m.cellHeight), update.right, update.bottom);
        dc->FillSolidRect(toClient(below), face);
    }
    for (int p = first; p <= last && first * m.cellHeight < update.bottom; ++p) {
        const CanvasPageRects rects = GetPageRects(p);
        const CRect& cell = rects.cell;
        const CRect& page = rects.page;
        // a. The gaps around the page, the right one out to the update's right edge.
        const int right = std::max<int>(cell.right, update.right);
        dc->FillSolidRect(toClient(CRect(cell.left, cell.top, page.left, cell.bottom)), face);
        dc->FillSolidRect(toClient(CRect(cell.left, cell.top, right, page.top)), face);
        dc->FillSolidRect(toClient(CRect(page.right, cell.top, right, cell.bottom)), face);
        dc->FillSolidRect(toClient(CRect(cell.left, page.bottom, right, cell.bottom)), face);
        // b. The shadow and the white paper.
        if (m.gapX > 0 || m.gapY > 0) {
            // The shadow is painted as two larger rectangles, the darker one first, which the
            // white page then covers. One pixel of each stays visible at the left and top and two
            // of each at the right and bottom. The order of the three fills is what makes the
            // edge.
            CRect frame = page;
            frame.InflateRect(2, 2, 4, 4);
            dc->FillSolidRect(toClient(frame), GetSysColor(COLOR_3DDKSHADOW));
            CRect inner = page;
            inner.InflateRect(1, 1, 2, 2);
            dc->FillSolidRect(toClient(inner), GetSysColor(COLOR_3DSHADOW));
        }
        dc->FillSolidRect(toClient(page), RGB(255, 255, 255));
        // c. Rulers in the gaps while a form is designed.
        if (m_nMode == kFormCanvasDesign && (m.gapX > 0 || m.gapY > 0))
            DrawRulers(dc, rects, scroll);
        CRect pageUpdate;
        if (pageUpdate.IntersectRect(&page, &update)) {
            DrawCropMarks(dc, toClient(page), toClient(rects.layout));
            DrawWatermark(dc, p, rects, scroll, clientUpdate);
            // d. The boxes that meet this page and the area to repaint.
            CRect clip = toClient(rects.layout);
            CRect updateClient = clientUpdate;
            clip.IntersectRect(&clip, &updateClient);
            for (int i = 0; i < m_form.GetBoxCount(); ++i) {
                CFormBox* box = m_form.GetBox(i);
                const CRect screen = LayoutToScreen(box->m_layout.rect);
                CRect onPage;
                if (!onPage.IntersectRect(&screen, &rects.source))
                    continue;
                // target is the whole box even if only part of it lies on this page, and visible
                // is the part to paint. A box across two pages is drawn twice with its target
                // shifted, so its content runs on from page to page.
                CRect target = screen;
                target.OffsetRect(-rects.offset.x - scroll.x, -rects.offset.y - scroll.y);
                CRect visible;
                onPage.OffsetRect(-rects.offset.x - scroll.x, -rects.offset.y - scroll.y);
                if (!visible.IntersectRect(&onPage, &clip))
                    continue;
                BoxDrawExtras extras;
                extras.outputFlags = m_dwDeviceFlags;
                box->Draw(dc, 0, 0, target, visible, flags, extras);
                if (!m_strSelected.IsEmpty() && box->m_props.m_strName == m_strSelected)
                    DrawSelection(dc, onPage);
            }
        }
        // e. The page border around the layout area.
        CRect border = toClient(rects.layout);
        m_form.DrawPageBorder(dc, CPoint(0, 0), border, clientUpdate);
    }
}

void CFormCanvas::DrawCropMarks(CDC* dc, const CRect& page, const CRect& layout)
{
    const COLORREF grey = GetSysColor(COLOR_BTNFACE);
    // Half of each margin, so a margin of 24 pixels gets marks of 12 that start at the paper's
    // edge and stop short of the layout area. A half of zero draws nothing, as with a margin of 0
    // or 1.
    const int topHalf = (layout.top - page.top) / 2;
    const int bottomHalf = (page.bottom - layout.bottom) / 2;
    const int leftHalf = (layout.left - page.left) / 2;
    const int rightHalf = (page.right - layout.right) / 2;
    // Right and bottom edges are exclusive, so the last line inside the layout is one less.
    for (const int x : {layout.left, layout.right - 1}) {
        if (topHalf > 0)
            dc->FillSolidRect(CRect(x, page.top, x + 1, page.top + topHalf), grey);
        if (bottomHalf > 0)
            dc->FillSolidRect(CRect(x, page.bottom - bottomHalf, x + 1, page.bottom), grey);
    }
    for (const int y : {layout.top, layout.bottom - 1}) {
        if (leftHalf > 0)
            dc->FillSolidRect(CRect(page.left, y, page.left + leftHalf, y + 1), grey);
        if (rightHalf > 0)
            dc->FillSolidRect(CRect(page.right - rightHalf, y, page.right, y + 1), grey);
    }
}

void CFormCanvas::DrawWatermark(CDC* dc, int page, const CanvasPageRects& rects, const CPoint& scroll,
                                const CRect& update)
{
    const CFormPageSettings& settings = m_form.m_pageSettings;
    if (m_form.m_strCurrentWatermark.IsEmpty())
        return;
    const BOOL printSettings = settings.m_nScreenUsesPrintSettings != 0;
    int bits = 0;
    BOOL smoothing = FALSE;
    int screenBits = 24;
    {
        CClientDC screen(this);
        screenBits = std::min(screen.GetDeviceCaps(BITSPIXEL) * std::max(screen.GetDeviceCaps(PLANES), 1), 24);
    }
    // With m_nScreenUsesPrintSettings on, colours, smoothing and device depth all come from the
    // print side, so the screen previews the printed watermark; otherwise all three come from the
    // screen side.
    ResolveOutputColourDepth(printSettings, settings.m_nDpi,
                             printSettings ? settings.m_nPrintColours : settings.m_nScreenColours,
                             printSettings ? settings.m_nPrintSmoothing : settings.m_nScreenSmoothing,
                             printSettings ? m_nColourDepth : screenBits, &bits, &smoothing);
    CRect target = rects.page;
    if (!settings.m_nBleed) {
        // The form's margins are four distances in layout units. Passing them as a rectangle
        // scales left and right by the width ratio and top and bottom by the height ratio, which
        // is just what insets need.
        const CRect insets = LayoutToScreen(
            CRect(m_form.m_nMarginLeft, m_form.m_nMarginTop, m_form.m_nMarginRight, m_form.m_nMarginBottom));
        target = rects.layout;
        target.DeflateRect(insets.left, insets.top, insets.right, insets.bottom);
    }
    target.OffsetRect(-scroll.x, -scroll.y);
    CRect clip;
    // Tested before the picture is fetched, so a paint that misses the watermark costs no picture
    // work.
    if (target.IsRectEmpty() || !clip.IntersectRect(&target, &update))
        return;
    // The file name comes from the form or the record: the picture object looks a bare
    // name up in the picture folders and reads regular files of a bounded size only.
    PictureCache picture;
    // Magnification and fade are percentages and go in as fractions, 150 becoming 1.5. A failed
    // Acquire returns without a release.
    if (!picture.Acquire(m_form.m_strCurrentWatermark, settings.m_nDpi, settings.m_nDpi,
                         settings.m_magnification.ToDouble() / 100, bits, smoothing,
                         PageSpecToPageIndex(page, settings.m_strPageNumbers), settings.m_colour,
                         settings.m_fade.ToDouble() / 100, settings.m_nTransparent))
        return;
    if (CPictureObject* object = picture.Get()) {
        // Size and shift are worked out at the page's pixels per inch, so the watermark grows and
        // shrinks with the zoom like the boxes. A shift of 0.5 inches at 50 pixels per inch is 25
        // pixels.
        const CSize tile = object->GetSize(ScreenPixelsPerInchX(), ScreenPixelsPerInchY());
        const POINT shift{Round(settings.m_shiftX.ToDouble() * ScreenPixelsPerInchX()),
                          Round(settings.m_shiftY.ToDouble() * ScreenPixelsPerInchY())};
        if (tile.cx > 0 && tile.cy > 0)
            object->DrawTiled(dc, &target, &clip, POINT{0, 0}, tile, settings.m_nAlignment, settings.m_nTiling,
                              settings.m_nStretch, shift);
    }
    ReleaseCachedPicture(picture);
}

void CFormCanvas::DrawRulers(CDC* dc, const CanvasPageRects& rects, const CPoint& scroll)
{
    // Units: inches, millimetres, centimetres or points, each with its major step in
    // inches and the subdivisions of one major step, coarsest first.
    struct Unit {
        double step;
        std::vector<int> subdivisions;
    };
    static const Unit kUnits[] = {
        {1.0, {2, 2, 2, 2}}, {1.0 / 25.4, {10}}, {1.0 / 2.54, {5, 10}}, {1.0 / 72.0, {10}}};
    // An unknown setting falls back to inches, which keeps the index inside the table.
    const int unitIndex = MeasurementUnits >= 0 && MeasurementUnits <= 3 ? MeasurementUnits : 0;
    const Unit& unit = kUnits[unitIndex];
    CFont* oldFont = dc->SelectObject(&g_fontGuiSmall);
    const CSize labelSize = dc->GetTextExtent("12", 2);
    const COLORREF ink = RGB(0, 0, 139);
    dc->SetTextColor(ink);
    dc->SetBkMode(TRANSPARENT);
    const CRect page = [&] {
        CRect r = rects.page;
        r.OffsetRect(-scroll.x, -scroll.y);
        return r;
    }();

    // side 0 top, 1 bottom (along x), 2 left, 3 right (along y).
    for (int side = 0; side < 4; ++side) {
        const bool horizontal = side < 2;
        const double perInch = horizontal ? ScreenPixelsPerInchX() : ScreenPixelsPerInchY();
        const int depth = (horizontal ? m_screen.gapY : m_screen.gapX) - 1;
        const int length = horizontal ? page.Width() : page.Height();
        if (perInch <= 0 || depth <= 0 || length <= 0)
            continue;
        const double majorPixels = unit.step * perInch;
        // Finer levels go while their ticks would come closer than about 3 pixels.
        std::vector<int> levels = unit.subdivisions;
        auto product = [&] {
            int n = 1;
            for (int d : levels)
                n *= d;
            return n;
        };
        // Levels are dropped from the finest up. With inches at 40 pixels each, 16 ticks would
        // need 48 pixels, so the last level goes and 8 ticks, needing 24, remain. With all levels
        // gone the product is 1 and each tick is a major one.
        while (!levels.empty() && 3 * product() > static_cast<int>(majorPixels))
            levels.pop_back();
        const bool labelled = std::max(labelSize.cx, labelSize.cy) < majorPixels;
        const int ticksPerMajor = product();
        const double tickStep = unit.step / ticksPerMajor;
        for (long long t = 0;; ++t) {
            // Computed from t each time and not added up, so rounding errors do not build up along
            // the ruler. The bound on t ends the loop even if the step is tiny.
            const int pos = static_cast<int>(t * tickStep * perInch + 0.5);
            if (pos >= length || t > 100000)
                break;
            // The level of this tick: -1/0 for a major tick, else the first subdivision
            // level whose step it falls on.
            int level = 0;
            const bool major = t % ticksPerMajor == 0;
            if (major) {
                level = labelled ? -1 : 0;
            } else {
                int stride = ticksPerMajor;
                level = 0;
                for (size_t l = 0; l < levels.size(); ++l) {
                    // stride is the number of finest ticks between two marks of the level. With 16
                    // ticks per inch it runs 8, 4, 2, 1, so tick 12 fails at 8, matches at 4 and
                    // is of level 1. The last stride is 1, so each tick finds a level.
                    stride /= levels[l];
                    if (t % stride == 0) {
                        level = static_cast<int>(l);
                        break;
                    }
                }
            }
            // Coarser levels give longer ticks. With a depth of 23, a labelled major tick (level
            // -1) is 11 pixels long, level 0 is 7, level 1 is 5, level 2 is 4 and level 3 is 3.
            int tick = depth / (level + 3 > 0 ? level + 3 : 1);
            // The shadow reaches two pixels further on the right and bottom than on the left and
            // top, which these ticks make up for.
            if (side == 1 || side == 3)
                tick += 2;
            CRect mark;
            switch (side) {
            case 0: mark = CRect(page.left + pos, page.top - tick, page.left + pos + 1, page.top); break;
            case 1: mark = CRect(page.left + pos, page.bottom, page.left + pos + 1, page.bottom + tick); break;
            case 2: mark = CRect(page.left - tick, page.top + pos, page.left, page.top + pos + 1); break;
            default: mark = CRect(page.right, page.top + pos, page.right + tick, page.top + pos + 1); break;
            }
            dc->FillSolidRect(&mark, ink);
            if (major && labelled) {
                const CString label = IntToText(static_cast<int>(t / ticksPerMajor));
                const CSize size = dc->GetTextExtent(label, label.GetLength());
                int x = 0, y = 0;
                // The label is centred on its tick along the ruler, and across it in the room
                // between the tick's end and the far edge of the gap.
                switch (side) {
                case 0: x = mark.left - size.cx / 2, y = page.top - depth + (depth - tick - size.cy) / 2; break;
                case 1: x = mark.left - size.cx / 2, y = page.bottom + tick + (depth - tick - size.cy) / 2; break;
                case 2: x = page.left - depth + (depth - tick - size.cx) / 2, y = mark.top - size.cy / 2; break;
                default: x = page.right + tick + (depth - tick - size.cx) / 2, y = mark.top - size.cy / 2; break;
                }
                dc->TextOut(x, y, label, label.GetLength());
            }
        }
    }
    dc->SelectObject(oldFont);
}

void CFormCanvas::DrawSelection(CDC* dc, const CRect& boxRect)
{
    CRectTracker tracker(&boxRect, CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    // Border and handles lie inside the box's own rectangle.
    CRect whole;
    // The true rectangle includes the border and handles, which lie outside the tracker's own.
    // Shrinking by that overhang puts them inside: if they reach 4 pixels beyond a box from 100 to
    // 200, the tracker runs from 104 to 196.
    tracker.GetTrueRect(&whole);
    CRect inner = boxRect;
    inner.DeflateRect(boxRect.left - whole.left, boxRect.top - whole.top, whole.right - boxRect.right,
                      whole.bottom - boxRect.bottom);
    // A box smaller than its own handles has no room left inside; the tracker then shrinks to a
    // point at the centre.
    if (inner.IsRectEmpty())
        inner = CRect(boxRect.CenterPoint(), boxRect.CenterPoint());
    tracker.m_rect = inner;
    const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 0));
    const COLORREF oldBack = dc->SetBkColor(RGB(0, 0, 255));
    tracker.Draw(dc);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

// ---------------------------------------------------------------- hit tests and selection

CFormBox* CFormCanvas::HitTest(int x, int y, UINT keyFlags, CString& linkText, CString& itemText, UINT* cursorId)
{
    // Outputs are cleared before anything is tested, so a miss leaves no link, item or cursor from
    // an earlier call. x and y count from the top of page 0, so callers add the scroll position
    // first.
    if (!linkText.IsEmpty())
        linkText.Empty();
    if (!itemText.IsEmpty())
        itemText.Empty();
    if (cursorId)
        *cursorId = 0;
    // A negative y has to go here: division rounds towards zero, so -5 would count as page 0.
    if (!m_bLaidOut || !m_screen.valid || m_screen.cellHeight <= 0 || y < 0)
        return nullptr;
    const int p = y / m_screen.cellHeight;
    if (p >= GetPageCount())
        return nullptr;
    const CanvasPageRects rects = GetPageRects(p);
    for (int i = 0; i < m_form.GetBoxCount(); ++i) {
        CFormBox* box = m_form.GetBox(i);
        const CRect screen = LayoutToScreen(box->m_layout.rect);
        CRect part;
        if (!part.IntersectRect(&screen, &rects.source))
            continue;
        part.OffsetRect(-rects.offset.x, -rects.offset.y);
        if (!part.PtInRect(CPoint(x, y)))
            continue;
        UINT cursor = 0;
        box->HitTestItem(x - part.left, y - part.top, keyFlags, linkText, itemText, cursor);
        if (cursorId)
            *cursorId = cursor;
        return box;
    }
    return nullptr;
}

LRESULT CFormCanvas::Notify(CFormBox* box, int code, int x, int y, UINT keyFlags, const char* linkText,
                            const char* itemText)
{
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!parent)
        return 0;
    CFormCanvasNotification n;
    n.code = code;
    n.box = box;
    if (box)
        n.boxName = box->m_props.m_strName;
    n.keyFlags = keyFlags;
    n.x = x;
    n.y = y;
    n.linkText = linkText ? linkText : "";
    n.itemText = itemText ? itemText : "";
    n.canvas = this;
    n.scroll = GetScrollPosition();
    // n lives on this stack frame. SendMessage returns only after the parent has handled the
    // message, so the parent may use n during the call but must copy what it keeps.
    return parent->SendMessage(WM_FORMCANVAS_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

BOOL CFormCanvas::SelectBox(const char* name)
{
    const CString newName = name ? name : "";
    if (newName == m_strSelected)
        return FALSE;
    // The old box is invalidated before the name changes and the new one after, so the frame goes
    // from one and comes on the other. InvalidateBox takes null, which covers names without a box.
    // TRUE means the selection changed.
    InvalidateBox(m_form.FindBoxByName(m_strSelected));
    m_strSelected = newName;
    InvalidateBox(m_form.FindBoxByName(m_strSelected));
    return TRUE;
}

void CFormCanvas::InvalidateBox(CFormBox* box)
{
    if (!box || !GetSafeHwnd())
        return;
    ForEachBoxPart(box, [&](int, const CRect& part, const CRect&) { InvalidateRect(&part, TRUE); });
}

BOOL CFormCanvas::IsBoxVisible(CFormBox* box) const
{
    if (!GetSafeHwnd())
        return FALSE;
    CRect client;
    GetClientRect(&client);
    BOOL visible = FALSE;
    ForEachBoxPart(box, [&](int, const CRect& part, const CRect&) {
        CRect meet;
        if (meet.IntersectRect(&part, &client))
            visible = TRUE;
    });
    return visible;
}

CPoint CFormCanvas::GetBoxCentre(CFormBox* box) const
{
    if (!GetSafeHwnd())
        return CPoint(0, 0);
    CRect client;
    GetClientRect(&client);
    CPoint centre(0, 0);
    // found makes the first visible part count and the rest pass. The centre is that of the part
    // inside the window, so it stays on screen for a half-scrolled box; (0, 0) comes back when
    // nothing of the box shows.
    bool found = false;
    ForEachBoxPart(box, [&](int, const CRect& part, const CRect&) {
        CRect meet;
        if (found || !meet.IntersectRect(&part, &client))
            return;
        found = true;
        centre = CPoint(meet.left + (meet.right - meet.left) / 2, meet.top + (meet.bottom - meet.top) / 2);
    });
    return centre;
}

// ---------------------------------------------------------------- the layout check

CString CFormCanvas::CheckLayout()
{
    if (!m_bLaidOut) {
        // An empty text therefore stands for a layout without problems and also for one that could
        // not be made.
        if (!LayOutForDisplay())
            return CString();
        // The layout the check made is the one the next paint draws: it needs the zoom's
        // screen measures too, or the pages would not be drawn at all.
        ComputeZoom();
    }
    return DescribeLayoutProblems(m_form, m_device.layoutWidth, m_device.layoutHeight);
}

CString DescribeLayoutProblems(const CDocumentForm& form, int W, int H)
{
    const int n = form.GetBoxCount();
    if (W <= 0 || H <= 0)
        return CString();
    // Integer division that rounds down, also for rows above the first page.
    auto pageOf = [H](int row) { return row >= 0 ? row / H : -((-row + H - 1) / H); };
    std::vector<int> left, right, bottom;
    std::vector<char> overlapping(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const CFormBox* box = form.GetBox(i);
        const CRect& r = box->m_layout.rect;
        // A box of no size prints nothing: nothing of it can be in the way.
        if (r.IsRectEmpty())
            continue;
        if (r.left < 0)
            left.push_back(i);
        if (r.right > W)
            right.push_back(i);
        // bottom is exclusive, so bottom - 1 is the last row the box covers. With pages 1000 high,
        // a box from 900 to 1000 stays on page 0, while one from 900 to 1001 also covers row 1000
        // on page 1 and is reported unless it may span pages. Row -1 counts as page -1, so a box
        // that starts above the first page and runs into it is caught too.
        if (pageOf(r.top) != pageOf(r.bottom - 1) && !box->m_props.m_nAllowPageSpanning)
            bottom.push_back(i);
        for (int j = i + 1; j < n; ++j) {
            CRect meet;
            // Each pair is met once, and the flags, one per box, keep a box that overlaps several
            // others from being listed more than once.
            if (meet.IntersectRect(&r, &form.GetBox(j)->m_layout.rect)) {
                overlapping[static_cast<size_t>(i)] = 1;
                overlapping[static_cast<size_t>(j)] = 1;
            }
        }
    }
    std::vector<int> overlaps;
    for (int i = 0; i < n; ++i)
        if (overlapping[static_cast<size_t>(i)])
            overlaps.push_back(i);

    CString text;
    auto line = [&](const std::vector<int>& boxes, const char* phrase) {
        // A group without boxes adds no line, so a form without problems gives an empty text. A
        // single box A past the left margin reads "- 1 box overlaps the left page margin (A)".
        if (boxes.empty())
            return;
        if (!text.IsEmpty())
            text += "\n";
        text += "- " + IntToText(static_cast<int>(boxes.size()));
        text += boxes.size() == 1 ? " box overlaps " : " boxes overlap ";
        text += phrase;
        text += " (";
        for (size_t k = 0; k < boxes.size(); ++k) {
            if (k)
                text += ", ";
            text += form.GetBox(boxes[k])->m_props.m_strName;
        }
        text += ")";
    };
    line(left, "the left page margin");
    line(right, "the right page margin");
    line(bottom, "the bottom page margin");
    line(overlaps, "with each other");
    return text;
}

// ---------------------------------------------------------------- mouse and keyboard

void CFormCanvas::OnLButtonDown(UINT nFlags, CPoint point)
{
    const CPoint scroll = GetScrollPosition();
    CString link, item;
    CFormBox* box = HitTest(point.x + scroll.x, point.y + scroll.y, nFlags, link, item, nullptr);
    // A click moves a selection but does not start one: with nothing selected the name stays
    // empty. UpdateWindow paints the move before the parent is told, since the parent's handling
    // may take a while.
    if (box && !m_strSelected.IsEmpty() && SelectBox(box->m_props.m_strName))
        UpdateWindow();
    // The base class gets the press only if the parent returned 0, unlike in the other button
    // handlers, which call it first.
    if (Notify(box, kCanvasLButtonDown, point.x, point.y, nFlags, link, item) == 0)
        CFormPreviewWnd::OnLButtonDown(nFlags, point);
}

void CFormCanvas::OnLButtonUp(UINT nFlags, CPoint point)
{
    CFormPreviewWnd::OnLButtonUp(nFlags, point);
    const CPoint scroll = GetScrollPosition();
    CString link, item;
    CFormBox* box = HitTest(point.x + scroll.x, point.y + scroll.y, nFlags, link, item, nullptr);
    Notify(box, kCanvasLButtonUp, point.x, point.y, nFlags, link, item);
}

void CFormCanvas::OnRButtonDown(UINT nFlags, CPoint point)
{
    CFormPreviewWnd::OnRButtonDown(nFlags, point);
    const CPoint scroll = GetScrollPosition();
    CString link, item;
    CFormBox* box = HitTest(point.x + scroll.x, point.y + scroll.y, nFlags, link, item, nullptr);
    if (box && !m_strSelected.IsEmpty() && SelectBox(box->m_props.m_strName))
        UpdateWindow();
    Notify(box, kCanvasRButtonDown, point.x, point.y, nFlags, link, item);
}

void CFormCanvas::OnRButtonUp(UINT nFlags, CPoint point)
{
    CFormPreviewWnd::OnRButtonUp(nFlags, point);
    const CPoint scroll = GetScrollPosition();
    CString link, item;
    CFormBox* box = HitTest(point.x + scroll.x, point.y + scroll.y, nFlags, link, item, nullptr);
    Notify(box, kCanvasRButtonUp, point.x, point.y, nFlags, link, item);
}

void CFormCanvas::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CFormPreviewWnd::OnLButtonDblClk(nFlags, point);
    const CPoint scroll = GetScrollPosition();
    CString link, item;
    CFormBox* box = HitTest(point.x + scroll.x, point.y + scroll.y, nFlags, link, item, nullptr);
    Notify(box, kCanvasDoubleClick, point.x, point.y, nFlags, link, item);
}

void CFormCanvas::OnContextMenu(CWnd*, CPoint point)
{
    // WM_CONTEXTMENU carries screen coordinates, so this notification differs from the others,
    // which give client coordinates, and it names no box. From the keyboard the point is (-1, -1).
    Notify(nullptr, kCanvasContextMenu, point.x, point.y, static_cast<UINT>(GetMouseKeyFlags()), nullptr, nullptr);
}

UINT CFormCanvas::OnGetDlgCode()
{
    // With a box selected the canvas asks for all keys, so that Tab reaches OnKeyDown instead of
    // moving the dialog's focus. Without one, Tab is left to the dialog.
    return m_strSelected.IsEmpty() ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTALLKEYS;
}

BOOL CFormCanvas::KeyAction(int code)
{
    // FALSE lets the key go on to its normal handling. From here on it is used up, even when the
    // selected box is missing or scrolled out of view, so Enter does not press a dialog's default
    // button.
    if (m_strSelected.IsEmpty())
        return FALSE;
    if (!m_bLaidOut)
        return TRUE;
    CFormBox* box = m_form.FindBoxByName(m_strSelected);
    if (!box || !IsBoxVisible(box))
        return TRUE;
    const UINT keyFlags = static_cast<UINT>(GetMouseKeyFlags());
    CString link, item;
    box->GetCurrentItem(keyFlags, link, item);
    const CPoint centre = GetBoxCentre(box);
    Notify(box, code, centre.x, centre.y, keyFlags, link, item);
    return TRUE;
}

BOOL CFormCanvas::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Delete are caught here because a dialog or accelerator could take them before
    // OnKeyDown is called. Only keys meant for this window count.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == GetSafeHwnd()) {
        if (pMsg->wParam == VK_RETURN && KeyAction(kCanvasDoubleClick))
            return TRUE;
        if (pMsg->wParam == VK_DELETE && KeyAction(kCanvasDelete))
            return TRUE;
    }
    return CFormPreviewWnd::PreTranslateMessage(pMsg);
}

void CFormCanvas::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The cursor depends on the modifier keys, which go into the hit test, so it can change
    // without a mouse move.
    UpdateCursor();
    if (nChar == VK_TAB) {
        if (m_strSelected.IsEmpty() || !m_bLaidOut)
            return;
        int index = -1;
        if (!m_form.FindBoxByName(m_strSelected, &index) || index < 0)
            return;
        const int n = m_form.GetBoxCount();
        const bool back = GetKeyState(VK_SHIFT) < 0;
        // Both directions wrap. Adding n before the modulo keeps the backward step from going
        // negative: with 5 boxes, index 0 goes to 4. n is at least 1, since a box was just found.
        const int next = back ? (index + n - 1) % n : (index + 1) % n;
        SelectBox(m_form.GetBox(next)->m_props.m_strName);
        return;
    }
    CFormPreviewWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFormCanvas::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    UpdateCursor();
    CFormPreviewWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

UINT CFormCanvas::GetCursorId(int x, int y, UINT flags)
{
    const CPoint scroll = GetScrollPosition();
    CString link, item;
    UINT request = 0;
    CFormBox* box = HitTest(x + scroll.x, y + scroll.y, flags, link, item, &request);
    // The box only says that there is a link; whether the link cursor is shown is asked of the
    // parent, and 0 from it leaves the cursor to the base class.
    if (request == kCanvasLinkCursorRequest)
        request = Notify(box, kCanvasLinkQuery, x, y, flags, link, item) ? kCanvasLinkCursor : 0;
    if (request)
        return request;
    return CFormPreviewWnd::GetCursorId(x, y, flags);
}

LRESULT CFormCanvas::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Alt, and keys pressed with it, arrive as system key messages that OnKeyDown and OnKeyUp do
    // not get, yet they can change the cursor as well.
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
        UpdateCursor();
        return CFormPreviewWnd::WindowProc(message, wParam, lParam);
    }
    if (message == WM_CREATE) {
        const LRESULT result = CFormPreviewWnd::WindowProc(message, wParam, lParam);
        return result;
    }
    return CFormPreviewWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- samples

std::unique_ptr<CFormCanvas> CreateSampleCanvas(CWnd* window, int frameId, int canvasId, BOOL collection,
                                                CDatabaseDoc* doc)
{
    CWnd* frame = window ? window->GetDlgItem(frameId) : nullptr;
    if (!frame)
        return nullptr;
    const CRect rect = DeflateByDialogMargins(GetChildWindowRect(frame));
    auto canvas = std::make_unique<CFormCanvas>(collection);
    // Zoom, mode and binding are set before the window exists, so its first paint already finds
    // them; ComputeZoom does nothing until then.
    canvas->SetZoomIndex(kZoomAllPages);
    canvas->SetMode(kFormCanvasSample, TRUE);
    canvas->Bind(doc, kFormCanvasNoRecord);
    // On failure the canvas is deleted with the unique_ptr. On success the caller owns it, and
    // dropping it destroys the window.
    if (!canvas->Create("Sample", WS_CHILD | WS_VISIBLE, rect, window, canvasId))
        return nullptr;
    return canvas;
}

CString SampleDefinitionOnConfig(const char* definition, const char* configName)
{
    // The definition is read into a scratch form, given the other configuration and written out
    // again, so the rest of it passes through the form's own reading and writing. A null name
    // gives an empty one.
    CDocumentForm scratch;
    scratch.ResetForm();
    scratch.SetFromSettingsString(definition);
    scratch.m_pageSettings.m_strPrinterConfig = configName ? configName : "";
    return scratch.GetSettingsString();
}
