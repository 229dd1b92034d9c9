// Print Info of the program's message box: a small "Printing..." window that prints the
// message, under the box's caption, on the printer of the database open in the main window
// as soon as it shows, and then closes. Without an open database it prints nothing.
#pragma once

#include "forms/printing/printable_dlg.h"

constexpr UINT IDD_PRINT_INFO = 643;
// Posted by the window to itself once it is up: print, then close.
constexpr UINT ID_PRINT_INFO_PRINT = 40199;

class CPrintInfoDlg : public CPrintableDlg {
    DECLARE_DYNAMIC(CPrintInfoDlg)
public:
    CPrintInfoDlg(CDatabaseDoc* document, CWnd* parent);

    BOOL OnInitDialog() override;

    // The title member when its flag is set, else the window's caption.
    CString GetPrintTitle();
    CString GetDocumentNameSuffix() override { return GetPrintTitle(); }
    CString GetHeaderLeft() override { return GetPrintTitle(); }
    CString GetTextToPrint() override { return m_strText; }

    CString m_strTitle;
    BOOL m_bUseTitle = FALSE;
    CString m_strText;
};

// The message box's Print Info button prints through CPrintInfoDlg from now on, on the
// printer of the database that printDocument answers (null: the database open in the main
// window).
void InstallMessageBoxPrintInfo(CDatabaseDoc* (*printDocument)() = nullptr);
