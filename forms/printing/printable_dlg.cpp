/*
 * Wraps a plain text to the width of the page body and prints it line by line, for a printable
 * dialog or as a one-off job. A dialog holds at most one acquired printer device:
 * UpdatePrinterInfo gives back the old one and acquires another for the selected configuration,
 * Print uses whichever is held, and the end of the window or of the object releases it. PrintPages
 * asks GetTextToPrint for the text, so a dialog's job forwards to the dialog while a one-off job
 * returns its stored string.
 */
#include "forms/printing/printable_dlg.h"

#include "core/desktop/printer_helpers.h"
#include "core/text/lines.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "platform/windows/winapp.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/problem_list_dlg.h"
#include "values/terms_service.h"

#include <algorithm>

// ---- printing a text --------------------------------------------------------------------

int CountCharsThatFit(CDC& dc, const CString& line, int width)
{
    // Binary search over prefix lengths: low is a length taken to fit (0 is never measured), high
    // the longest that still may. Rounding mid up keeps it above low; with low 3 and high 4,
    // rounding down would give 3 again and the loop would not end.
    int low = 0, high = line.GetLength();
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (dc.GetTextExtent(line.GetString(), mid).cx <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// Returns FALSE without a device or once the job is aborted; pages already begun are not taken
// back.
BOOL CTextPrintJob::PrintPages()
{
    if (!m_pDevice)
        return FALSE;
    CDC& dc = m_pDevice->m_dc;
    CTextStyleValue style;
    if (!ResolveTextStyle(style, m_pTextStyles, "Text Form"))
        style.SetFromSettingsString("Courier New,10,FixedWidth");
    LOGFONT logFont{};
    CFont font;
    TEXTMETRIC metrics{};
    CreateTextStyleFont(style, &dc, &logFont, font, metrics, 1.0);
    // The old font and colour are kept for the end: the font is a local object and must not stay
    // selected when it is destroyed, and a dialog's device serves later prints too.
    CFont* oldFont = dc.SelectObject(&font);
    const COLORREF oldColour = dc.SetTextColor(style.m_colour == COLOUR_DEFAULT ? RGB(0, 0, 0) : style.m_colour);

    // The result is not needed here, but the call has to stay ahead of the first use of
    // m_rectBody.
    GetPrintTop();
    // Both lower bounds of 1 guard the arithmetic: the first against dividing by zero, the second
    // so that wrapping gets at least one character. A body 4800 wide with an average of 60 gives
    // 80 characters.
    const int average = std::max<int>(metrics.tmAveCharWidth, 1);
    m_nCharsPerLine = std::max(m_rectBody.Width() / average, 1);
    CStringArray lines;
    WrapTextLines(lines, GetTextToPrint(), m_nCharsPerLine);
    for (INT_PTR i = 0; i < lines.GetSize() && !m_bAborted; ++i) {
        // An empty line still takes a line's height.
        CString line = lines[i].IsEmpty() ? CString(" ") : lines[i];
        // Wrapping counts average characters, so in a proportional font a line of wide letters can
        // pass the count and still be too wide; hence the real measurement.
        CSize size = dc.GetTextExtent(line);
        if (size.cx > m_rectBody.Width()) {
            // A word longer than the line is cut at the edge: only the characters that fit
            // are put on the page, so that a PDF carries no text nobody can see.
            line = line.Left(std::max(CountCharsThatFit(dc, line, m_rectBody.Width()), 1));
            // At least one character is kept even when none fits, so the width has to be capped
            // again.
            size.cx = std::min<int>(dc.GetTextExtent(line).cx, m_rectBody.Width());
        }
        const int height = std::max<int>(size.cy, metrics.tmHeight);
        // The first line needs no request for space, because nothing has been printed in the body
        // yet.
        if (i > 0)
            EnsureSpace(height);
        // Read only after the space has been ensured, since the position may have changed; the
        // abort flag is tested again before anything is drawn.
        const int y = GetPrintTop();
        if (m_bAborted)
            break;
        const int width = std::min<int>(size.cx, m_rectBody.Width());
        const CRect clip(m_rectBody.left, y, m_rectBody.left + width, y + height);
        dc.ExtTextOut(m_rectBody.left, y, ETO_CLIPPED, &clip, line, nullptr);
        // Moves the position below this line; without it the next line would be drawn over this
        // one.
        m_nPosition = y + height;
    }
    dc.SetTextColor(oldColour);
    if (oldFont)
        dc.SelectObject(oldFont);
    return !m_bAborted;
}

CString CDialogPrintJob::GetTextToPrint()
{
    return m_pDialog ? m_pDialog->GetTextToPrint() : CString();
}

// ---- the dialog base --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPrintableDlg, CMyDialog)

namespace {
// A position in this table is also the position in m_bPresent, and the code tests some of them by
// number, so entries cannot be reordered on their own.
constexpr int kOptionalControls[8] = {IDC_PRINTABLE_COPIES,    IDC_PRINTABLE_PAGE_NUMBERS, IDC_PRINTABLE_DATE,
                                      IDC_PRINTABLE_CONFIG,    IDC_PRINTABLE_PRINTER,      IDC_PRINTABLE_PAPER_BIN,
                                      IDC_PRINTABLE_PAPER_SIZE, IDC_PRINTABLE_PAPER_TYPE};
// The statics that describe the printer in use: printer, bin, size, type.
constexpr int kFirstPrinterStatic = 4;

CString ExpandedMessage(const char* text)
{
    CString out;
    ExpandTerms(text, out, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    return out;
}
} // namespace

CPrintableDlg::CPrintableDlg(CDatabaseDoc* document, UINT templateId, CWnd* parent)
    : CMyDialog(templateId, parent), m_printJob(this), m_pDocument(document)
{
    m_config.Reset();
}

// Needed for a dialog that never had a window: Print can acquire a device without one, and then no
// WM_DESTROY arrives.
CPrintableDlg::~CPrintableDlg()
{
    ReleaseDevice();
}

// May be called repeatedly, since the pointer is cleared after the release.
void CPrintableDlg::ReleaseDevice()
{
    if (m_pDevice)
        ReleasePrinterDevice(m_pDevice);
    m_pDevice = nullptr;
}

BOOL CPrintableDlg::OnInitDialog()
{
    // Must come before the base OnInitDialog, whose data exchange consults m_bPresent.
    for (int i = 0; i < 8; ++i)
        m_bPresent[i] = GetDlgItem(kOptionalControls[i]) != nullptr;
    if (!m_pDocument) {
        // Nothing to print with: the printing controls would only mislead.
        for (int i = 0; i < 8; ++i) {
            if (CWnd* control = m_bPresent[i] ? GetDlgItem(kOptionalControls[i]) : nullptr)
                control->DestroyWindow();
            m_bPresent[i] = FALSE;
        }
        if (CWnd* button = GetDlgItem(IDC_PRINTABLE_CONFIG_BUTTON))
            button->DestroyWindow();
        if (CWnd* button = m_nPrintButton ? GetDlgItem(m_nPrintButton) : nullptr)
            button->DestroyWindow();
        // Zero makes each later lookup of the print button skip it.
        m_nPrintButton = 0;
    }
    m_bInitialising = TRUE;
    const BOOL result = CMyDialog::OnInitDialog();
    // The printer is not ready yet, so this leaves the print button disabled until the posted
    // message has been handled.
    EnableControls();
    PostMessage(WM_PRINTABLE_UPDATE_PRINTER, 0, 0);
    m_bInitialising = FALSE;
    return result;
}

void CPrintableDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (m_bPresent[0]) {
        DDX_Text(pDX, IDC_PRINTABLE_COPIES, m_nCopies);
        // Has to follow the exchange of the same edit directly, because a failed check puts the
        // focus back on the control exchanged last.
        DDV_MinMaxInt(pDX, m_nCopies, 1, 99);
    }
    if (m_bPresent[1])
        DDX_Check(pDX, IDC_PRINTABLE_PAGE_NUMBERS, m_bPageNumbers);
    if (m_bPresent[2])
        DDX_Check(pDX, IDC_PRINTABLE_DATE, m_bDateTime);
    if (m_bPresent[3] && m_pDocument)
        m_pDocument->GetPrinterPaperConfigs().AttachChooser(pDX, IDC_PRINTABLE_CONFIG, IDC_PRINTABLE_CONFIG_BUTTON,
                                                            m_configChooser, m_strPrinterConfig, m_pDocument, 0, 0);
}

BOOL CPrintableDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PRINTABLE_CONFIG && HIWORD(wParam) == CBN_SELCHANGE) {
        // Selection changes during initialisation are swallowed; the posted message sets up the
        // printer afterwards.
        if (m_pDocument && !m_bInitialising)
            UpdatePrinterInfo(TRUE);
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

LRESULT CPrintableDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PRINTABLE_UPDATE_PRINTER) {
        UpdatePrinterInfo(FALSE);
        return 0;
    }
    if (message == WM_DESTROY)
        ReleaseDevice();
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CPrintableDlg::EnableControls()
{
    if (!m_pDocument || !GetSafeHwnd())
        return;
    for (int i = 0; i < 8; ++i)
        if (CWnd* control = m_bPresent[i] ? GetDlgItem(kOptionalControls[i]) : nullptr)
            control->EnableWindow(m_bControlsEnabled);
    if (CWnd* button = m_nPrintButton ? GetDlgItem(m_nPrintButton) : nullptr)
        button->EnableWindow(m_bPrinterReady && m_bControlsEnabled);
}

// Switches to the printer of the current configuration. It also works without a window, as when
// Print calls it first: the device and flags are set and only the control updates are left out.
void CPrintableDlg::UpdatePrinterInfo(BOOL)
{
    if (!m_pDocument)
        return;
    ReleaseDevice();
    m_bPrinterReady = FALSE;
    if (GetSafeHwnd())
        for (int i = kFirstPrinterStatic; i < 8; ++i)
            if (m_bPresent[i])
                SetDlgItemText(kOptionalControls[i], "");
    // Without the configuration control the name already in m_strPrinterConfig is used.
    if (m_bPresent[3])
        m_strPrinterConfig = m_configChooser.GetSelectedName();
    if (!m_config.LoadNamedPrinterPaperConfig(m_pDocument->GetPrinterPaperConfigs().m_settings, m_strPrinterConfig))
        m_config.Reset();
    CString error;
    m_pDevice = AcquirePrinterDevice(m_pDocument, m_config, 0, error);
    if (!m_pDevice) {
        // The configuration's name and the error are data: arguments, never the format.
        ErrorBox(nullptr, 0, "%s '%s' - %s", ExpandedMessage("Error ~initialising~ printer").GetString(),
                 m_strPrinterConfig.GetString(), error.GetString());
    } else {
        if (GetSafeHwnd()) {
            CString printer;
            GetPrinterDisplayName(&printer, m_pDevice->m_strDeviceName, m_pDevice->m_strPort);
            // Must follow the order of the last four table entries: i = 5, the paper bin, takes
            // texts[1], the paper source.
            const CString* texts[4] = {&printer, &m_pDevice->m_strPaperSource, &m_pDevice->m_strPaperSize,
                                       &m_pDevice->m_strPaperDescription};
            for (int i = kFirstPrinterStatic; i < 8; ++i)
                if (m_bPresent[i])
                    SetDlgItemText(kOptionalControls[i], *texts[i - kFirstPrinterStatic]);
        }
        m_bPrinterReady = TRUE;
    }
    if (GetSafeHwnd())
        if (CWnd* button = m_nPrintButton ? GetDlgItem(m_nPrintButton) : nullptr)
            button->EnableWindow(m_bPrinterReady && m_bControlsEnabled);
}

// Takes the copies and check marks from the members as last exchanged and does not read the
// controls itself. The device stays held afterwards, ready for another print.
BOOL CPrintableDlg::Print()
{
    if (!m_pDocument)
        return FALSE;
    // Tries once more when an earlier attempt failed or none was made; UpdatePrinterInfo has
    // already reported a failure.
    if (!m_pDevice)
        UpdatePrinterInfo(FALSE);
    if (!m_pDevice)
        return FALSE;
    DWORD flags = m_dwJobFlags;
    if (m_bPageNumbers)
        flags |= kPrintPageNumbers;
    if (m_bDateTime)
        flags |= kPrintDate;
    CString name = AfxGetAppName();
    const CString suffix = GetDocumentNameSuffix();
    if (!suffix.IsEmpty())
        name += " - " + suffix;
    return m_printJob.Run(&m_pDocument->GetTextStyles().m_settings, this, m_pDevice, m_nCopies, name, GetHeaderLeft(),
                          GetHeaderCentre(), GetHeaderRight(), GetFooterCentre(), flags, 0);
}

// ---- a text printed for a dialog ----------------------------------------------------------

BOOL PrintPlainText(CDatabaseDoc* document, CWnd* owner, const char* title, const char* text)
{
    // Acquires its own device and releases it after the run, whether or not the printing
    // succeeded.
    if (!document)
        return FALSE;
    CPrinterPaperConfig config;
    config.Reset();
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(document, config, 0, error);
    if (!device) {
        ErrorBox(nullptr, 0, "%s '' - %s", ExpandedMessage("Error ~initialising~ printer").GetString(),
                 error.GetString());
        return FALSE;
    }
    CTextPrintJob job;
    job.m_strText = text ? text : "";
    CString name = AfxGetAppName();
    if (title && *title)
        name += CString(" - ") + title;
    const BOOL printed = job.Run(&document->GetTextStyles().m_settings, owner, device, 1, name, title, "", "", "",
                                 kPrintAllowLabels | kPrintPageNumbers | kPrintDate, 0);
    ReleasePrinterDevice(device);
    return printed;
}

void InstallProblemListPrinting()
{
    SetProblemListPrintHandler([](CObject* document, CWnd* dialog, const char* title, const char* text) {
        // An object that is not a CDatabaseDoc becomes null in the cast, and PrintPlainText then
        // returns without printing.
        PrintPlainText(dynamic_cast<CDatabaseDoc*>(document), dialog, title, text);
    });
}
