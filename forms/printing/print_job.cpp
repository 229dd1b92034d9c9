/*
 * Runs a print from StartDoc to EndDoc or AbortDoc, with the modeless window that reports and
 * cancels it and the dialog that picks the first label. Run prepares the job, then calls
 * PrintPages once per copy; the page body asks for position and space, and NewPage opens device
 * pages or moves to the next label as those requests need. The printing window is reached through
 * a file-wide pointer, because the abort procedure receives no object. Once m_bAborted is set, the
 * page functions do no more work and return 0 or FALSE, so a page body can run out harmlessly.
 */
#include "forms/printing/print_job.h"

#include "controls/combo_functions.h"
#include "core/desktop/printer_helpers.h"
#include "platform/controls/progress.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/msgloop.h"
#include "ui/messages/message_functions.h"
#include "values/drawing/drawing.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPrintingDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CStartingLabelDlg, CMyDialog)

namespace {

// The one printing window the abort procedure knows.
CPrintingDlg* g_pPrintingWindow = nullptr;

} // namespace

// ---- the printing window --------------------------------------------------------------

CPrintingDlg::CPrintingDlg() = default;

// Closing here also clears the file-wide pointer, so the abort procedure can't reach a destroyed
// window.
CPrintingDlg::~CPrintingDlg()
{
    Close();
}

BOOL CPrintingDlg::Open(CWnd* parent, BOOL progress, const char* documentName, const char* printerName, BOOL labels)
{
    m_bLabels = labels;
    m_nPages = m_nLabels = 0;
    // Matches the 0 to 1 range given to the bar below, since ShowProgress sets a new range only
    // when the maximum differs from this one.
    m_nMaximum = 1;
    m_bCancelled = FALSE;
    // Known to the abort procedure even should the window fail to appear: the print then
    // goes on without it rather than stopping at its first page.
    g_pPrintingWindow = this;
    if (!Create(progress ? IDD_PRINTING_PROGRESS : IDD_PRINTING, parent))
        return FALSE;
    SetDlgItemText(IDC_PRINTING_DOCUMENT, documentName ? documentName : "");
    SetDlgItemText(IDC_PRINTING_PRINTER, printerName ? printerName : "");
    // GetDlgItem returns null when the template has no such control, so a window without a
    // progress bar passes through here.
    if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PRINTING_PROGRESS))) {
        bar->SetRange32(0, 1);
        bar->SetPos(0);
    }
    ShowCounts(0, 0);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

// The counts are stored even when no window exists; only the text needs one. With labels on, 3
// pages and 1 label give "3 page(s), 1 label output".
void CPrintingDlg::ShowCounts(int pages, int labels)
{
    m_nPages = pages;
    m_nLabels = labels;
    if (!GetSafeHwnd())
        return;
    CString text, part;
    if (pages == 1)
        text = "1 page";
    else
        text.Format("%d page(s)", pages);
    if (m_bLabels) {
        if (labels == 1)
            part = ", 1 label";
        else
            part.Format(", %d label(s)", labels);
        text += part;
    }
    text += " output";
    SetDlgItemText(IDC_PRINTING_COUNTS, text);
}

void CPrintingDlg::ShowStatus(const char* text)
{
    if (GetSafeHwnd())
        SetDlgItemText(IDC_PRINTING_STATUS, text ? text : "");
}

// Does nothing without a window. The range is set before the position, because the bar would
// otherwise cut a position beyond its old maximum down to that maximum.
void CPrintingDlg::ShowProgress(const char* text, int position, int maximum)
{
    if (!GetSafeHwnd())
        return;
    if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PRINTING_PROGRESS))) {
        if (maximum != m_nMaximum)
            bar->SetRange32(0, maximum);
        bar->SetPos(position);
    }
    m_nMaximum = maximum;
    ShowStatus(text);
}

// Can be called repeatedly: Run closes the window and the destructor does so again. The pointer is
// cleared only if it still names this window, so closing one window can't detach another.
void CPrintingDlg::Close()
{
    if (g_pPrintingWindow == this)
        g_pPrintingWindow = nullptr;
    if (GetSafeHwnd())
        DestroyWindow();
}

CPrintingDlg* GetCurrentPrintingWindow()
{
    return g_pPrintingWindow;
}

// Windows calls this while a document prints, and FALSE tells it to stop. Pumping messages here is
// what lets a click on Cancel arrive during a long print. After a cancel nothing more is pumped
// and the answer stays FALSE.
BOOL PrintAbortProc(HDC, int)
{
    CPrintingDlg* window = g_pPrintingWindow;
    if (!window)
        return FALSE;
    if (!window->m_bCancelled)
        window->PumpUntilClosed();
    return !window->m_bCancelled;
}

// ---- the starting label ---------------------------------------------------------------

CStartingLabelDlg::CStartingLabelDlg(CWnd* parent, int rows, int columns)
    : CMyDialog(IDD_STARTING_LABEL, parent), m_nRows(std::max(rows, 1)), m_nColumns(std::max(columns, 1))
{
}

BOOL CStartingLabelDlg::OnInitDialog()
{
    // Puts the largest row and column into the label texts. With 7 rows, a template text ending in
    // "%d" then ends in "7"; a text without the marker is left as it is.
    for (const auto& [id, maximum] :
         {std::pair{IDC_STARTING_ROW_LABEL, m_nRows}, std::pair{IDC_STARTING_COLUMN_LABEL, m_nColumns}}) {
        CString pattern, text;
        GetDlgItemText(id, pattern);
        // The template's label holds the one number the text shows.
        const int at = pattern.Find("%d");
        text = at >= 0 ? pattern.Left(at) + IntToText(maximum) + pattern.Mid(at + 2) : pattern;
        SetDlgItemText(id, text);
    }
    CMyDialog::OnInitDialog();
    if (CWnd* row = GetDlgItem(IDC_STARTING_ROW))
        row->SetFocus();
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the default
    // control.
    return FALSE;
}

// The members count from 0 and the fields from 1: m_nRow 0 shows as 1, and an entered 3 is stored
// as 2. An entry out of range makes DDV_MinMaxInt throw, which leaves both members as they were.
void CStartingLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    int row = std::clamp(m_nRow + 1, 1, m_nRows), column = std::clamp(m_nColumn + 1, 1, m_nColumns);
    DDX_Text(pDX, IDC_STARTING_ROW, row);
    DDV_MinMaxInt(pDX, row, 1, m_nRows);
    DDX_Text(pDX, IDC_STARTING_COLUMN, column);
    DDV_MinMaxInt(pDX, column, 1, m_nColumns);
    SetSpinRange(pDX, IDC_STARTING_ROW, 1, m_nRows);
    SetSpinRange(pDX, IDC_STARTING_COLUMN, 1, m_nColumns);
    if (pDX->m_bSaveAndValidate) {
        m_nRow = row - 1;
        m_nColumn = column - 1;
    }
}

// ---- the job --------------------------------------------------------------------------

CPrintJob::CPrintJob() = default;

CPrintJob::~CPrintJob() = default;

// The device must outlive the call and is not owned. Header, footer and flags have to be stored
// before LayOutLabel, which reserves the bands from them. The printing window is a local, so
// m_pPrintingWindow is valid only while the copies are printed.
BOOL CPrintJob::Run(const CMapStringToString* textStyles, CWnd* parent, CPrinterDevice* device, int copies,
                    const char* documentName, const char* headerLeft, const char* headerCentre, const char* headerRight,
                    const char* footer, DWORD flags, int items)
{
    if (!device)
        return FALSE;
    m_pTextStyles = textStyles;
    m_pDevice = device;
    // A file printer gets one copy whatever was asked. This must come before the progress total,
    // which multiplies by it: 10 items in 2 copies make 20 steps.
    m_nCopies = device->IsFilePrinter() ? 1 : std::max(copies, 1);
    CString printerName;
    GetPrinterDisplayName(&printerName, device->m_strDeviceName, device->m_strPort);
    m_dwFlags = flags;
    m_nProgressTotal = items > 0 ? items * m_nCopies : 0;
    m_nProgressCount = 0;
    m_strHeaderLeft = headerLeft ? headerLeft : "";
    m_strHeaderCentre = headerCentre ? headerCentre : "";
    m_strHeaderRight = headerRight ? headerRight : "";
    m_strFooter = footer ? footer : "";
    FormatCurrentTime(&m_strDate, 0x02 | 0x04 | 0x08 | 0x10);
    m_nStartRow = m_nStartColumn = 0;
    // More than one label on the sheet makes it a label print, which the caller must have allowed
    // by flag. The user then chooses the first label, and cancelling that dialog ends the job
    // before a document is started.
    const BOOL labels = device->GetLabelCount() > 1;
    if (labels) {
        if (!(flags & kPrintAllowLabels)) {
            ErrorBox(nullptr, 0,
                     "Printer '%s' is configured for use with label printing.\n\nPlease use a printer that is "
                     "configured for use with plain paper",
                     printerName.GetString());
            m_pDevice = nullptr;
            return FALSE;
        }
        CStartingLabelDlg start(parent, device->m_nRows, device->m_nColumns);
        if (start.DoModal() != IDOK) {
            m_pDevice = nullptr;
            m_pTextStyles = nullptr;
            return FALSE;
        }
        m_nStartRow = start.m_nRow;
        m_nStartColumn = start.m_nColumn;
    }
    device->SetAbortProc(&PrintAbortProc);
    // A device is cached and serves print after print: this print starts with the colours a
    // new device has, whatever the last one drew with (a pedigree's lines left black as the
    // background, under which a later report's footer texts printed as black bars).
    device->m_dc.SetBkColor(RGB(255, 255, 255));
    device->m_dc.SetTextColor(RGB(0, 0, 0));
    // The database's built-in "Print Header" and "Print Footer" give the bands their fonts;
    // these are the same styles written out, for a job without a style list (or one a
    // damaged file left without them).
    if (!ResolveTextStyle(m_headerStyle, textStyles, "Print Header"))
        m_headerStyle.SetFromSettingsString("Times New Roman,12,Bold");
    CreateTextStyleFont(m_headerStyle, &device->m_dc, &m_headerLogFont, m_headerFont, m_headerMetrics, 1.0);
    if (!ResolveTextStyle(m_footerStyle, textStyles, "Print Footer"))
        m_footerStyle.SetFromSettingsString("Times New Roman,8");
    CreateTextStyleFont(m_footerStyle, &device->m_dc, &m_footerLogFont, m_footerFont, m_footerMetrics, 1.0);
    m_bAborted = FALSE;
    // Gives the body rectangle real values before the first page is opened. It needs the font
    // metrics made just above.
    LayOutLabel(0);
    // An empty name keeps whatever m_strDocumentName already holds.
    if (documentName && *documentName)
        m_strDocumentName = documentName;
    DOCINFO info{};
    info.cbSize = 20;
    info.lpszDocName = m_strDocumentName;

    CPrintingDlg window;
    window.Open(parent, m_nProgressTotal > 0, m_strDocumentName, printerName, labels);
    // The window behind is disabled so that the messages pumped during the print can't start other
    // work in it. With no usable parent, the main window takes its place.
    CWnd* disabled = parent && ::IsWindow(parent->GetSafeHwnd()) ? parent : AfxGetMainWnd();
    // Disabling the printing window itself would put its Cancel out of reach.
    if (disabled && disabled->GetSafeHwnd() == window.GetSafeHwnd())
        disabled = nullptr;
    if (disabled)
        disabled->EnableWindow(FALSE);
    // The window is enabled before the printing window is destroyed, since Windows passes
    // activation on at that moment and skips a disabled window.
    auto restore = [&] {
        if (disabled)
            disabled->EnableWindow(TRUE);
        if (parent && ::IsWindow(parent->GetSafeHwnd()))
            parent->BringWindowToTop();
        window.Close();
    };
    if (!device->StartDoc(&info)) {
        restore();
        if (device->m_strLastError.IsEmpty())
            ErrorBox(nullptr, 0, "unable to start printing");
        else
            ErrorBox(nullptr, 0, "unable to start printing: %s", device->m_strLastError.GetString());
        m_pDevice = nullptr;
        return FALSE;
    }
    m_pPrintingWindow = &window;
    m_bPageOpen = FALSE;
    m_nPagesOutput = m_nLabelsOutput = 0;
    // Page numbers start again with each copy, while the counts of pages and labels run on through
    // all of them. A FALSE from PrintPages ends the whole job, not just its copy.
    for (m_nCopy = 0; m_nCopy < m_nCopies && !m_bAborted; ++m_nCopy) {
        m_nPageNumber = 0;
        if (!PrintPages())
            m_bAborted = TRUE;
        // The next copy starts on a page or label of its own.
        if (!m_bAborted && m_bPageOpen)
            m_nPosition = m_rectBody.bottom;
    }
    // The last page has no following NewPage to end it. A cancel made as late as this page still
    // aborts the document.
    if (!m_bAborted && m_bPageOpen) {
        m_bPageOpen = FALSE;
        if (!device->EndPage() || window.IsCancelled())
            m_bAborted = TRUE;
    }
    if (m_bAborted)
        device->AbortDoc();
    else
        device->EndDoc();
    restore();
    // A page the device could not write is never passed over in silence.
    const BOOL failed = !device->m_strLastError.IsEmpty();
    if (failed)
        ErrorBox(nullptr, 0, "%s", device->m_strLastError.GetString());
    // The PDF printer chose the file itself: the user has to be told where to find it.
    else if (!m_bAborted && !device->IsFilePrinter() && device->m_strOutputPath.IsEmpty()) {
        const CString written = VlGetPrintOutputFile(device->m_dc.GetSafeHdc());
        if (!written.IsEmpty())
            InfoBox(nullptr, 0, "The PDF file was written to '%s'.", written.GetString());
    }
    m_pDevice = nullptr;
    m_pTextStyles = nullptr;
    m_pPrintingWindow = nullptr;
    return !m_bAborted && !failed;
}

// Sets the rectangles for one label and puts the position at the top of its body. Room for the
// bands is judged by the stored strings and flags, not by the virtual text getters, so an override
// needs a non-empty stored string to have space reserved.
void CPrintJob::LayOutLabel(int index)
{
    const CPrinterDevice& d = *m_pDevice;
    if (index < 0 || index >= d.GetLabelCount())
        return;
    m_rectLabel = d.m_labelRects[index];
    m_rectLabelPrintArea = d.m_labelPrintAreas[index];
    m_rectBody = m_rectLabelPrintArea;
    // With a resolution of 600, a text height of 100 and a leading of 4, the body starts 100 + 4 +
    // 75 = 179 units below the top of the print area.
    if (!m_strHeaderLeft.IsEmpty() || !m_strHeaderCentre.IsEmpty() || !m_strHeaderRight.IsEmpty())
        m_rectBody.top += m_headerMetrics.tmHeight + m_headerMetrics.tmExternalLeading + d.m_nResolutionY / 8;
    if (!m_strFooter.IsEmpty() || (m_dwFlags & (kPrintPageNumbers | kPrintDate)))
        m_rectBody.bottom -= m_footerMetrics.tmHeight + m_footerMetrics.tmExternalLeading + d.m_nResolutionY / 12;
    m_nPosition = m_rectBody.top;
}

void CPrintJob::DrawBandText(CFont& font, const CRect& band, const CString& text, int alignment)
{
    if (text.IsEmpty() || m_bAborted)
        return;
    CDC& dc = m_pDevice->m_dc;
    CFont* old = dc.SelectObject(&font);
    // The band's text is ink on the paper: whatever the page's body left as the background
    // colour (a filled cell or grid line sets it) must not paint a bar behind it.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    DrawTextAligned(&dc, band, text, alignment, DT_WORDBREAK | DT_NOPREFIX);
    dc.SetBkMode(oldMode);
    if (old)
        dc.SelectObject(old);
}

// The bands are the strips between the print area and the body, so LayOutLabel must have run for
// this label. The getters are asked again for each page, after NewPage has raised the page number,
// so their texts can change from page to page.
void CPrintJob::DrawHeaderAndFooter()
{
    const CRect header(m_rectLabelPrintArea.left, m_rectLabelPrintArea.top, m_rectLabelPrintArea.right, m_rectBody.top);
    const CRect footer(m_rectLabelPrintArea.left, m_rectBody.bottom, m_rectLabelPrintArea.right,
                       m_rectLabelPrintArea.bottom);
    DrawBandText(m_headerFont, header, GetHeaderLeftText(), 6);
    DrawBandText(m_headerFont, header, GetHeaderCentreText(), 1);
    DrawBandText(m_headerFont, header, GetHeaderRightText(), 5);
    if (m_dwFlags & kPrintDate)
        DrawBandText(m_footerFont, footer, m_strDate, 8);
    DrawBandText(m_footerFont, footer, GetFooterText(), 2);
    if (m_dwFlags & kPrintPageNumbers)
        DrawBandText(m_footerFont, footer, IntToText(m_nPageNumber), 7);
}

void CPrintJob::NewPage()
{
    if (m_bAborted || !m_pDevice)
        return;
    // A full sheet takes two passes: the first ends it, the second opens a new one and takes its
    // first label. Plain paper has one label, so each call there ends the open page.
    for (;;) {
        if (!m_bPageOpen) {
            if (!m_pDevice->StartPage()) {
                m_bAborted = TRUE;
                return;
            }
            m_bPageOpen = TRUE;
            ++m_nPagesOutput;
            if (m_pPrintingWindow)
                m_pPrintingWindow->ShowCounts(m_nPagesOutput, m_nLabelsOutput);
            // Labels are numbered row by row. With 3 columns, starting row 1 and column 2 give 1 *
            // 3 + 2 = 5, the sixth label. The start is then zeroed, so later sheets begin at label
            // 0.
            m_nNextLabel = m_nStartRow * m_pDevice->m_nColumns + m_nStartColumn;
            m_nStartRow = m_nStartColumn = 0;
        }
        if (m_nNextLabel < m_pDevice->GetLabelCount()) {
            ++m_nPageNumber;
            ++m_nLabelsOutput;
            if (m_pPrintingWindow)
                m_pPrintingWindow->ShowCounts(m_nPagesOutput, m_nLabelsOutput);
            LayOutLabel(m_nNextLabel);
            ++m_nNextLabel;
            DrawHeaderAndFooter();
            return;
        }
        // The sheet is full.
        m_bPageOpen = FALSE;
        if (!m_pDevice->EndPage()) {
            m_bAborted = TRUE;
            return;
        }
    }
}

// TRUE when no page is open, as there is nothing to end. On a label sheet this ends the whole
// sheet, and the next request for space starts at the first label of a new one.
BOOL CPrintJob::FinishPage()
{
    if (m_bAborted || !m_pDevice)
        return FALSE;
    if (!m_bPageOpen)
        return TRUE;
    m_bPageOpen = FALSE;
    if (!m_pDevice->EndPage()) {
        m_bAborted = TRUE;
        return FALSE;
    }
    return TRUE;
}

// The flag is set to TRUE when a page was begun but never to FALSE, so the caller must clear it
// first. The page body itself moves m_nPosition down past what it draws; reaching the bottom makes
// the next call start a page.
int CPrintJob::GetPrintTop(BOOL* started)
{
    if (m_bAborted)
        return 0;
    if (!m_bPageOpen || m_nPosition >= m_rectBody.bottom) {
        NewPage();
        if (started)
            *started = TRUE;
    }
    return m_bAborted ? 0 : m_nPosition;
}

int CPrintJob::GetSpaceLeft()
{
    if (m_bAborted)
        return 0;
    if (!m_bPageOpen || m_nPosition >= m_rectBody.bottom)
        NewPage();
    return m_bAborted ? 0 : m_rectBody.bottom - m_nPosition;
}

// With 200 units left, a height of 300 starts a new page. If GetSpaceLeft has just opened one, the
// position is at the top and no second page follows.
void CPrintJob::EnsureSpace(int height)
{
    // An item taller than the whole body goes at the top of the page it is on: a break there
    // would only leave an empty page before it.
    if (GetSpaceLeft() < height && !m_bAborted && m_nPosition > m_rectBody.top)
        NewPage();
}

// With a progress total, each call counts as one item, so the page body should report once per
// item it announced to Run. For the second of three copies the text gains ", Copy 2/3".
void CPrintJob::SetStatusText(const char* text)
{
    CString status = text ? text : "";
    if (m_nCopies > 1) {
        CString part;
        part.Format(", Copy %d/%d", m_nCopy + 1, m_nCopies);
        status += part;
    }
    if (!m_pPrintingWindow)
        return;
    if (m_nProgressTotal <= 0) {
        m_pPrintingWindow->ShowStatus(status);
        return;
    }
    ++m_nProgressCount;
    // Reports beyond the announced total stretch the bar: the 21st of 20 is shown as 21 of 21.
    m_pPrintingWindow->ShowProgress(status, m_nProgressCount, std::max(m_nProgressTotal, m_nProgressCount));
}
