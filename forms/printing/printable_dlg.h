// Dialogs that print a plain text: the print job that lays the text out line by line in
// the "Text Form" style, and the dialog base that owns it with its optional controls for
// copies, page numbers, date and time and the printer/paper configuration. Without a
// database there is nothing to print with: the print button and those controls go.
#pragma once

#include "forms/printing/print_job.h"
#include "forms/printing/printer_paper_config.h"
#include "lists/items/item_chooser.h"

class CDatabaseDoc;
class CPrintableDlg;

// Optional controls of the printable dialogs' templates.
constexpr int IDC_PRINTABLE_COPIES = 40015, IDC_PRINTABLE_PAGE_NUMBERS = 40016, IDC_PRINTABLE_DATE = 40017,
              IDC_PRINTABLE_CONFIG = 40198, IDC_PRINTABLE_CONFIG_BUTTON = 40197, IDC_PRINTABLE_PRINTER = 40196,
              IDC_PRINTABLE_PAPER_BIN = 40193, IDC_PRINTABLE_PAPER_SIZE = 40194, IDC_PRINTABLE_PAPER_TYPE = 40195;
// Posted to itself by the dialog so that the printer is looked at once the dialog shows.
constexpr UINT WM_PRINTABLE_UPDATE_PRINTER = WM_USER + 28;

// How many characters from the start of the line fit in the width on the device (at
// least 0); the printed lines cut a line too wide for the page there.
int CountCharsThatFit(CDC& dc, const CString& line, int width);

// Prints a text: one printed line per line of the text, wrapped at the number of average
// characters that fit the printable width; a word longer than that is cut at the edge.
class CTextPrintJob : public CPrintJob {
public:
    BOOL PrintPages() override;
    // The text printed; the dialog's own when it has one.
    virtual CString GetTextToPrint() { return m_strText; }
    CString m_strText;
    // The number of characters per line of the last page body (for the ones who ask).
    int m_nCharsPerLine = 0;
};

// The print job of a printable dialog: its text is the dialog's.
class CDialogPrintJob : public CTextPrintJob {
public:
    explicit CDialogPrintJob(CPrintableDlg* dialog) : m_pDialog(dialog) { }
    CString GetTextToPrint() override;
    CPrintableDlg* m_pDialog;
};

class CPrintableDlg : public CMyDialog {
    DECLARE_DYNAMIC(CPrintableDlg)
public:
    CPrintableDlg(CDatabaseDoc* document, UINT templateId, CWnd* parent);
    ~CPrintableDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual CString GetDocumentNameSuffix() { return CString(); }
    virtual CString GetHeaderLeft() { return CString(); }
    virtual CString GetHeaderCentre() { return CString(); }
    virtual CString GetHeaderRight() { return CString(); }
    virtual CString GetFooterCentre() { return CString(); }
    virtual CString GetTextToPrint() = 0;

    void EnableControls();
    void UpdatePrinterInfo(BOOL fromSelection);
    // FALSE without a database, a printer or when the print did not end normally.
    BOOL Print();
    void ReleaseDevice();

    CDialogPrintJob m_printJob;
    int m_nCopies = 1;
    int m_bPageNumbers = 1;
    int m_bDateTime = 1;
    CString m_strPrinterConfig;
    CDatabaseDoc* m_pDocument;
    CPrinterPaperConfig m_config;
    CPrinterDevice* m_pDevice = nullptr;
    CDocItemChooser m_configChooser;
    BOOL m_bInitialising = TRUE;
    BOOL m_bPrinterReady = FALSE;
    // Copies, page numbers, date, configuration, printer, paper bin, size and type.
    BOOL m_bPresent[8] = {};
    BOOL m_bControlsEnabled = TRUE;
    int m_nPrintButton = IDOK;
    DWORD m_dwJobFlags = kPrintAllowLabels;
};

// Prints a text for a dialog through the database's printer/paper configuration of that
// name (the default one when the name is not known): header left = title, page numbers
// and date. FALSE when nothing was printed.
BOOL PrintPlainText(CDatabaseDoc* document, CWnd* owner, const char* title, const char* text);

// The problem lists of the lower layers print through PrintPlainText.
void InstallProblemListPrinting();
