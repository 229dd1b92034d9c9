// The base of the dialogs that print or output forms: a record scope dialog that is also
// the print job, with the form's name and definition text, the number of copies, the
// printer/paper configuration and device in use, and the date of printing. While any
// output dialog exists the "$PrintDate" field shows its date of printing.
#pragma once

#include "controls/date_button.h"
#include "forms/printing/print_job.h"
#include "forms/printing/printer_paper_config.h"
#include "records/common/record_scope.h"
#include "values/dates/date_value.h"

class CDatabaseDoc;

// Controls of the output dialogs.
constexpr int IDC_OUTPUT_TITLE = 39471, IDC_OUTPUT_COPIES = 40015, IDC_OUTPUT_PRINT_DATE = 40448;

// The program-wide flag the form designer sets while it is in design mode (g_designMode); a
// print started then says so in its title.
void SetFormDesignMode(BOOL on);
BOOL IsFormDesignMode();

class CFormOutputDlg : public CRecordScopeDlg, public CPrintJob {
public:
    // title: shown in 39471, its terms expanded. The scope is that of the list showing
    // index with the current record (no index: the register's current record alone).
    CFormOutputDlg(UINT templateId, CRecordRegister* reg, CWnd* parent, const char* title, const char* formName,
                   const char* formText, CRecordIndex* index, LONG current, int kind);
    ~CFormOutputDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The document of the register, when it is a database.
    CDatabaseDoc* GetDatabase() const;
    // Gives back the printer device in use, if any.
    void ReleaseDevice();
    // Before each record of a print: a Cancel in the Printing window ends the loop; a file
    // printer ends the last record's page and, with several records, names this record's
    // files with its number (from 0 as printed: "_1", "_2"...); the window says whose
    // turn it is.
    enum class RecordStart { Go, Cancelled, Failed };
    RecordStart StartRecordOutput(LONG record, int printed, LONG count);
    // The name of the print, which also names its PDF file: with one record to print, the
    // form's kind (its name before " - ") and the record's name ("Pedigree - Ember of
    // Hollybrook"); with several, the program's and the form's names.
    CString MakeDocumentName();
    // Puts a form of the user's own (of kind 0 document or 1 text) in front of the record
    // type's recently printed forms of that kind; built-in forms are not remembered.
    void RememberPrintedFormName(int kind);

    CString m_strTitle;
    CString m_strFormName;
    CString m_strFormText;
    CRecordRegister* m_pOwner = nullptr;
    CPrinterPaperConfig m_config;
    CPrinterDevice* m_pPrinter = nullptr;
    int m_nCopies = 1;
    DateValue m_printDate;
    CDateBrowseButton m_dateButton;
};
