// Printing a text form for a set of records: the Print Form dialog that takes the records,
// the printer/paper configuration, the copies and whether page numbers and the date go on
// the pages, and the print that gives every record pages of its own, its title in the
// header and its expanded lines in the fixed-width "Text Form" style. Lines too wide for
// the paper are counted per record and the user is asked before they are printed cut.
//
// The choices are kept per record type in the database's settings as a compact list of
// four texts: "a", the configuration's name, and the page-number and date flags each as a
// tri-state letter.
#pragma once

#include "forms/printing/form_output_dlg.h"
#include "forms/types/text/text_form.h"
#include "lists/items/item_chooser.h"

constexpr UINT IDD_PRINT_TEXT_FORM = 637;
constexpr int IDC_TEXT_PRINT_CONFIG = 40182, IDC_TEXT_PRINT_CONFIG_BUTTON = 40181, IDC_TEXT_PRINT_PRINTER = 40180,
              IDC_TEXT_PRINT_PAPER_BIN = 40177, IDC_TEXT_PRINT_PAPER_SIZE = 40178,
              IDC_TEXT_PRINT_PAPER_TYPE = 40179, IDC_TEXT_PRINT_PAGE_NUMBERS = 40016,
              IDC_TEXT_PRINT_DATE = 40017;
// The end of a dialog whose form does not read.
constexpr int kPrintTextFormUnreadable = 3;

// What the user chose the last time a text form of the record type was printed.
class CTextFormPrintData {
public:
    void Reset();
    CString GetSettingsString() const;
    // Anything but "a" and exactly four texts with two readable flags gives the defaults.
    void SetFromSettingsString(const char* text);

    // Empty: the default configuration.
    CString m_strPrinterConfig;
    int m_nPageNumbers = 1;
    int m_nDateTime = 1;
};

class CPrintTextFormDlg : public CFormOutputDlg {
public:
    // The choices start as the record type's stored ones.
    CPrintTextFormDlg(CRecordRegister* reg, CWnd* parent, const char* formName, const char* formText,
                      CRecordIndex* index, LONG current, int kind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // Reads the form's definition; FALSE with "Invalid form data for '<name>'" when it
    // does not read.
    BOOL LoadForm();
    // Empties the printer texts, opens the chosen configuration's printer and shows it;
    // the Print button is enabled only while a printer is ready.
    void UpdatePrinterInfo(BOOL fromSelection);
    // Gives back the device in use, then opens the configuration's printer; FALSE, having
    // said why, for a configuration the database lacks or a printer that cannot be set up.
    BOOL InitPrinter(BOOL fromSelection);
    // TRUE when the whole scope was printed.
    BOOL RunPrintJob();
    // A form of the user's own goes in front of the record type's recently printed ones.
    void AddToRecentList();
    // The stored choices of the record type, and storing them back.
    CString LoadStoredPrintData() const;
    void StorePrintData();

    // The job's page body: each record of the scope on pages of its own.
    BOOL PrintPages() override;
    // The header of a record's pages is its own title.
    CString GetHeaderLeftText() override { return m_strRecordTitle; }

    CTextFormPrintData m_printData;
    CTextForm m_form;
    CDocItemChooser m_configChooser;
    BOOL m_bInitialising = TRUE;
    BOOL m_bPrinterReady = FALSE;
    CString m_strRecordTitle;
    // Records whose lines were printed by the last PrintPages, and the lines too wide for
    // the page found in the last record measured.
    int m_nRecordsPrinted = 0;
    int m_nTooWideLines = 0;

private:
    BOOL PrintRecordLines(const CStringArray& lines);
};

// Opens the Print Form dialog for the named text form of the index's record type over the
// list's records, starting on the current record; the definition is looked up in the
// record type's text forms, then among its built-in ones (LookUpFormText). TRUE when the form was printed.
BOOL PrintTextFormFromList(CWnd* parent, CRecordIndex* index, LONG current, const char* formName);

