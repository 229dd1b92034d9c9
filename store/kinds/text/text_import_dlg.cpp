/*
 * Connects the two dialogs to their data through MFC's data exchange. The import dialog takes its
 * settings string apart before the controls are filled, lets the exchange move the parts between
 * members and controls, and joins them again on a saving pass, so m_strSettings is both its input
 * and its result. The single-value dialog exchanges one text, and its multi-line flag picks the
 * template.
 */
#include "store/kinds/text/text_import_dlg.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "platform/dialogs/ddx.h"
#include "store/kinds/text/text_import.h"

IMPLEMENT_DYNAMIC(CImportTextFieldDlg, CImportFieldDlg)

CImportTextFieldDlg::CImportTextFieldDlg(CWnd* parent, BOOL multiLine)
    : CImportFieldDlg(IDD_IMPORT_TEXT_FIELD, parent), m_bMultiLine(multiLine)
{
}

BOOL CImportTextFieldDlg::OnInitDialog()
{
    // Comes before the base class call, because the dialog's first exchange copies these members
    // into the controls there. Settings of "2,;," give mode 2, the split character ";" and no
    // table.
    const TextImportSettings parsed = ParseTextImportSettings(m_strSettings);
    m_nMode = parsed.mode;
    m_strSplitCharacter = parsed.splitCharacter;
    m_strLookupTable = parsed.lookupTable;
    const BOOL result = CImportFieldDlg::OnInitDialog();
    // A multi-line field uses only the split character, a single-line one only the table.
    EnableDialogControls(this, m_bMultiLine, IDC_IMPORT_TEXT_SPLIT_LABEL, IDC_IMPORT_TEXT_SPLIT, 0);
    EnableDialogControls(this, !m_bMultiLine, IDC_IMPORT_TEXT_LOOKUP_LABEL, IDC_IMPORT_TEXT_LOOKUP,
                         IDC_IMPORT_TEXT_LOOKUP_BROWSE, 0);
    return result;
}

void CImportTextFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportFieldDlg::DoDataExchange(pDX);
    DDX_RadioIndexRange(0, 5, pDX, IDC_IMPORT_TEXT_CASE_FIRST, m_nMode);
    // For a single-line field the split character is not exchanged, so one already in the settings
    // is written back as it was.
    if (m_bMultiLine)
        DDX_TrimmedText(pDX, IDC_IMPORT_TEXT_SPLIT, m_strSplitCharacter, 0, 1);
    DDX_FileBrowseButton(pDX, IDC_IMPORT_TEXT_LOOKUP, m_lookupBrowse,
                         "This is the name of a text file that holds a lookup table, and is useful if you need to "
                         "transform field values prior to adding them to your database. Click the Help button for "
                         "more information.",
                         TRUE, "Lookup Table", m_strLookupTable, nullptr, FILETYPE_TEXT, nullptr, 0, 0);
    DDX_PathName(pDX, IDC_IMPORT_TEXT_LOOKUP, m_strLookupTable, FILETYPE_TEXT, nullptr, PATH_PLAIN_FILE, nullptr);
    // Comes last, when the exchanges above have put the user's input into the members.
    if (pDX->m_bSaveAndValidate)
        m_strSettings = MakeTextImportSettings(m_nMode, m_strSplitCharacter, m_strLookupTable);
}

CEditTextDlg::CEditTextDlg(CWnd* parent, BOOL multiLine)
    : CMyDialog(multiLine ? IDD_EDIT_TEXT_MULTI : IDD_EDIT_TEXT_SINGLE, parent), m_bMultiLine(multiLine)
{
}

void CEditTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_TrimmedText(pDX, IDC_EDIT_TEXT, m_strText, 0, 32767);
}
