// The print job: one print from the start of the document to its end, on a printer device
// or a file printer. It refuses or adapts to label sheets, makes the header and footer
// fonts, shows the "Printing" window with its counts, progress bar and Cancel, calls the page
// body once per copy, hands out page space (on a label sheet each label is a page), draws the
// header and footer of every page and ends or aborts the document. Page bodies derive from
// it and draw; they ask for the position, for space and for new pages.
#pragma once

#include "forms/printing/printer_device.h"
#include "ui/windows/my_dialog.h"
#include "values/markup/text_style.h"

class CMapStringToString;

// Flags of a print job.
constexpr DWORD kPrintPageNumbers = 1, kPrintAllowLabels = 2, kPrintDate = 4;

// Dialog templates and controls of the print's windows.
constexpr UINT IDD_PRINTING = 586, IDD_PRINTING_PROGRESS = 587, IDD_STARTING_LABEL = 554;
constexpr int IDC_PRINTING_DOCUMENT = 40010, IDC_PRINTING_COUNTS = 40011, IDC_PRINTING_PRINTER = 40012,
              IDC_PRINTING_STATUS = 40013, IDC_PRINTING_PROGRESS = 40014;
constexpr int IDC_STARTING_COLUMN = 39813, IDC_STARTING_ROW = 39814, IDC_STARTING_COLUMN_LABEL = 39811,
              IDC_STARTING_ROW_LABEL = 39812;

// The "Printing" window: modeless; its Cancel marks it cancelled and leaves it open.
class CPrintingDlg : public CMyDialog {
    DECLARE_DYNAMIC(CPrintingDlg)
public:
    CPrintingDlg();
    ~CPrintingDlg() override;

    BOOL Open(CWnd* parent, BOOL progress, const char* documentName, const char* printerName, BOOL labels);
    // "1 page" / "<n> page(s)", then ", 1 label" / ", <n> label(s)" with labels, then " output".
    void ShowCounts(int pages, int labels);
    void ShowStatus(const char* text);
    void ShowProgress(const char* text, int position, int maximum);
    void Close();
    BOOL IsCancelled() const { return m_bCancelled; }

    BOOL m_bLabels = FALSE;
    int m_nPages = 0;
    int m_nLabels = 0;
    int m_nMaximum = 1;
};

// The printing window that the abort procedure pumps, or none.
CPrintingDlg* GetCurrentPrintingWindow();
// Pumps the printing window's messages; FALSE once it has been cancelled (or there is none).
BOOL PrintAbortProc(HDC dc, int code);

// "Starting Row and Column": the first label of the first sheet, each from 0.
class CStartingLabelDlg : public CMyDialog {
    DECLARE_DYNAMIC(CStartingLabelDlg)
public:
    CStartingLabelDlg(CWnd* parent, int rows, int columns);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nRow = 0;
    int m_nColumn = 0;
    int m_nRows;
    int m_nColumns;
};

class CPrintJob {
public:
    CPrintJob();
    virtual ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Draws the whole output once; called once per copy. FALSE stops the print.
    virtual BOOL PrintPages() = 0;
    virtual CString GetHeaderLeftText() { return m_strHeaderLeft; }
    virtual CString GetHeaderCentreText() { return m_strHeaderCentre; }
    virtual CString GetHeaderRightText() { return m_strHeaderRight; }
    virtual CString GetFooterText() { return m_strFooter; }

    // TRUE when the print ended normally; FALSE when it was refused, failed or stopped.
    // items: the status reports the page body makes per copy (0 or less: no progress bar).
    BOOL Run(const CMapStringToString* textStyles, CWnd* parent, CPrinterDevice* device, int copies,
             const char* documentName, const char* headerLeft, const char* headerCentre, const char* headerRight,
             const char* footer, DWORD flags, int items);
    // The current position, after starting a page when none is open or the body is full;
    // 0 once aborted.
    int GetPrintTop(BOOL* started = nullptr);
    // Room left in the body, after starting a page when needed; 0 once aborted.
    int GetSpaceLeft();
    // A new page when less than the height is left, unless the position is at the body's
    // top already.
    void EnsureSpace(int height);
    // Ends the current page or label and begins the next, with its header and footer.
    void NewPage();
    // Ends the open page now rather than when the next one starts (a file printer then
    // writes it under the names in force for it); FALSE when the device failed the page.
    BOOL FinishPage();
    // Shows what is being printed, and advances the progress bar.
    void SetStatusText(const char* text);

    CPrinterDevice* m_pDevice = nullptr;
    const CMapStringToString* m_pTextStyles = nullptr;
    DWORD m_dwFlags = 0;
    CString m_strDocumentName;
    BOOL m_bAborted = FALSE;
    CRect m_rectLabel;
    CRect m_rectLabelPrintArea;
    CRect m_rectBody;
    int m_nPosition = 0;
    CPrintingDlg* m_pPrintingWindow = nullptr;
    BOOL m_bPageOpen = FALSE;
    CTextStyleValue m_headerStyle;
    CFont m_headerFont;
    TEXTMETRIC m_headerMetrics{};
    LOGFONT m_headerLogFont{};
    CTextStyleValue m_footerStyle;
    CFont m_footerFont;
    TEXTMETRIC m_footerMetrics{};
    LOGFONT m_footerLogFont{};
    CString m_strHeaderLeft;
    CString m_strHeaderCentre;
    CString m_strHeaderRight;
    CString m_strFooter;
    int m_nCopies = 1;
    int m_nCopy = 0;
    int m_nPageNumber = 0;
    int m_nPagesOutput = 0;
    int m_nLabelsOutput = 0;
    int m_nProgressTotal = 0;
    int m_nProgressCount = 0;
    int m_nStartRow = 0;
    int m_nStartColumn = 0;
    int m_nNextLabel = 0;
    CString m_strDate;

private:
    void LayOutLabel(int index);
    void DrawHeaderAndFooter();
    void DrawBandText(CFont& font, const CRect& band, const CString& text, int alignment);
};
