// Printing a document form for one record or many: the dialog that shows the printer and
// paper the form uses and takes the records, the copies and the date of printing, and the
// print job that binds, asks, lays out and draws the form for each record in turn. Set up
// to print into a file printer, the same dialog saves the form's pages as picture files.
#pragma once

#include "forms/model/document_form.h"
#include "forms/printing/form_output_dlg.h"
#include "lists/items/item_chooser.h"

// Dialog templates: the named form's print (459) and the print with a choice of form (460).
constexpr UINT IDD_PRINT_NAMED_FORM = 459, IDD_PRINT_CHOSEN_FORM = 460;
constexpr int IDC_PRINT_FORM_CHOICE = 39235, IDC_PRINT_PAPER_BIN = 39236, IDC_PRINT_PAPER_SIZE = 39237,
              IDC_PRINT_PAPER_TYPE = 39238, IDC_PRINT_PRINTER = 39239;
// The end of a dialog whose form cannot be printed on its printer.
constexpr int kPrintFormPrinterFailed = 3;

// The definition text of the register's form of a kind (0 document, 1 text, 2 HTML) of
// that name: the user's own form in its form list, else the record type's built-in form of
// that name; empty when neither.
CString LookUpFormText(CRecordRegister* reg, int kind, const char* name);
// The record type's built-in form of that kind and name alone; empty when there is none.
CString LookUpBuiltInForm(CRecordRegister* reg, int kind, const char* name);
// TRUE when the name is a form of that kind the user keeps in the register's form list.
BOOL IsSavedForm(CRecordRegister* reg, int kind, const char* name);
// The definition text of the register's document form of that name: the user's own form
// in its form list, else the record type's built-in form of that name; empty when neither.
CString LookUpDocumentFormText(CRecordRegister* reg, const char* name);
// The record type's built-in document form of that name alone; empty when there is none.
CString LookUpBuiltInDocumentForm(CRecordRegister* reg, const char* name);
// TRUE when the name is a form the user keeps in the register's form list (not a built-in
// one standing in it).
BOOL IsSavedDocumentForm(CRecordRegister* reg, const char* name);

class CPrintFormDlg : public CFormOutputDlg {
public:
    // An empty formText is looked up by the form's name (LookUpDocumentFormText).
    CPrintFormDlg(UINT templateId, CRecordRegister* reg, CWnd* parent, const char* formName, const char* formText,
                  CRecordIndex* index, LONG current, int kind);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Reads the definition text into m_formCopy: FALSE without a word for an empty text,
    // FALSE with the error box for one that does not read.
    BOOL CheckFormData();
    // Opens the printer of the form's configuration; FALSE, having said why, when the
    // configuration is missing or its printer cannot be set up. A form that does not read
    // passes (its own error has been shown).
    BOOL CheckPrinter();
    void ShowPrinterDetails();
    void OnFormChanged();
    // Runs the print on the printer, or into the file printer with m_bToFile; TRUE when the
    // print ended normally.
    BOOL PrintForm();
    // Puts a form of the user's own in front of the register's recently printed forms.
    void RememberPrintedForm();
    // The job's page body: every record of the scope, once per copy.
    BOOL PrintPages() override { return PrintDocumentForms(); }
    BOOL PrintDocumentForms();

    // Draws what belongs on form page u of the current device page: the watermark, the
    // boxes clipped to the page and the page border.
    void DrawFormPage(int u, int pageWidth, int pageHeight);
    void DrawWatermark(int u);
    void DrawBoxes(int u, int pageWidth, int pageHeight);

    CDocumentForm m_formCopy;
    CRecordTypeItemChooser m_formChooser;
    CWnd* m_pParentWindow = nullptr;
    BOOL m_bToFile = FALSE;
    CString m_strOutputFileName;
    int m_nSizeChoice = 1;
    int m_nMarginPixels = 4;
    BOOL m_bDrawPaperEdge = TRUE;
    COLORREF m_paperColour = RGB(255, 255, 255);
    // Records printed by the last PrintDocumentForms.
    int m_nRecordsPrinted = 0;
};
