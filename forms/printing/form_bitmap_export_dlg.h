// Saving a document form's pages as picture files: the print dialog set up to print into a
// file printer. Everything of the print applies (the form, its printer check, the record
// loop and the page drawing); this dialog adds the file name, the picture size, the margin
// around the page, the paper's edge and the paper colour the file printer takes. The
// extension of the file name chooses PNG, JPEG or BMP.
#pragma once

#include "controls/colour_chooser.h"
#include "controls/file_choosers.h"
#include "forms/printing/print_form_dlg.h"

// Dialog template "Save Form As" and its controls.
constexpr UINT IDD_SAVE_FORM_AS = 461;
constexpr int IDC_SAVE_FORM_BACKGROUND = 39240, IDC_SAVE_FORM_MARGIN = 39241, IDC_SAVE_FORM_FILE = 39242,
              IDC_SAVE_FORM_SIZE = 39243, IDC_SAVE_FORM_PAPER_EDGE = 39244;

// The size choices, in the order of their indexes (0..9).
extern const char* const kSaveFormSizeChoices;

class CFormBitmapExportDlg : public CPrintFormDlg {
public:
    // The arguments of the print dialog; the template is "Save Form As".
    CFormBitmapExportDlg(CRecordRegister* reg, CWnd* parent, const char* formName, const char* formText,
                         CRecordIndex* index, LONG current, int kind);

    void DoDataExchange(CDataExchange* pDX) override;

    CFileBrowseButton m_fileButton;
    CColourButton m_colourButton;
};
