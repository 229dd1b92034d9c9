#include "forms/printing/form_bitmap_export_dlg.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "platform/dialogs/ddx.h"

const char* const kSaveFormSizeChoices = "Fit within 640x480,Fit within 800x600,Fit within 1024x768,Fit within "
                                         "1280x1024,Fit within 1600x1200,75 dpi,150 dpi,300 dpi,600 dpi,1200 dpi";

namespace {

const char kFileHint[] = "This is the name of the bitmap file(s) to be generated. If the displayed form has more than "
                         "one page, multiple files will be created with suffix _1, _2 etc.";
const char kBackgroundHint[] = "This is the background 'paper' ~colour~.";

} // namespace

CFormBitmapExportDlg::CFormBitmapExportDlg(CRecordRegister* reg, CWnd* parent, const char* formName,
                                           const char* formText, CRecordIndex* index, LONG current, int kind)
    : CPrintFormDlg(IDD_SAVE_FORM_AS, reg, parent, formName, formText, index, current, kind)
{
    m_bToFile = TRUE;
}

void CFormBitmapExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CPrintFormDlg::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SAVE_FORM_MARGIN, m_nMarginPixels);
    SetSpinRange(pDX, IDC_SAVE_FORM_MARGIN, 0, 600);
    DDV_MinMaxInt(pDX, m_nMarginPixels, 0, 600);
    int edge = m_bDrawPaperEdge ? 1 : 0;
    DDX_Check(pDX, IDC_SAVE_FORM_PAPER_EDGE, edge);
    m_bDrawPaperEdge = edge != 0;
    // The file dialog is titled like this dialog and offers the picture kinds the file
    // printer writes.
    CString caption;
    if (GetSafeHwnd())
        GetWindowText(caption);
    DDX_FileBrowseButton(pDX, IDC_SAVE_FORM_FILE, m_fileButton, kFileHint, FALSE, caption, nullptr, nullptr,
                         FILETYPE_BITMAP_GROUP, nullptr, 0, OFN_HIDEREADONLY);
    // The overwrite question is asked here, when the name is confirmed, whoever typed it.
    DDX_PathName(pDX, IDC_SAVE_FORM_FILE, m_strOutputFileName, FILETYPE_BITMAP_GROUP, nullptr,
                 PATH_REQUIRED | PATH_DEFAULT_EXTENSION | PATH_PLAIN_FILE | PATH_CONFIRM_OVERWRITE, nullptr);
    DDX_ComboChoice(0, 9, pDX, IDC_SAVE_FORM_SIZE, m_nSizeChoice, kSaveFormSizeChoices);
    DDX_ColourButton(pDX, IDC_SAVE_FORM_BACKGROUND, m_colourButton, kBackgroundHint, nullptr);
    DDX_Colour(pDX, IDC_SAVE_FORM_BACKGROUND, m_paperColour);
}
