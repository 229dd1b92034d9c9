/*
 * Runs the dialog that edits one export layout, either as an export string or as a set of output
 * fields with their delimiters. DoDataExchange moves the values between the dialog's own layout,
 * the controls and the field chooser, and checks strictly only what the chosen mode uses.
 * ApplyMode enables the controls to match the buttons, once at the end of initialisation and again
 * after each click on a mode, delimiter or quotation button.
 */
#include "exchange/export/layouts/export_layout_dlg.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/ddx.h"

IMPLEMENT_DYNAMIC(CExportLayoutDlg, CRecordTypeItemDlg)

CExportLayoutDlg::CExportLayoutDlg(CObject* reg, CWnd* parent) : CRecordTypeItemDlg(reg, IDD_EXPORT_LAYOUT, parent)
{
    m_fields.m_pRegister = m_pRegister;
    m_fields.m_pFieldClass = RUNTIME_CLASS(CAdornedOutputField);
    m_fields.m_strFirstListName = "right hand";
}

CExportLayoutDlg::~CExportLayoutDlg() = default;

BOOL CExportLayoutDlg::OnInitDialog()
{
    // The chooser is attached before the base class initialises the dialog, because that step
    // fills the controls through DoDataExchange, which already uses the chooser.
    m_fields.Attach(this);
    const BOOL result = CRecordTypeItemDlg::OnInitDialog();
    m_fields.LinkButtons(this);
    // ApplyMode returns at once while this flag is set, so it must be cleared before the call
    // below.
    m_bInitialising = FALSE;
    ApplyMode();
    return result;
}

void CExportLayoutDlg::ApplyMode()
{
    if (m_bInitialising)
        return;
    // The mode is read from the button and not from m_layout, which still holds the old value
    // until the dialog's data is saved.
    const BOOL byString = IsDlgButtonChecked(IDC_EXPORT_BY_STRING) == BST_CHECKED;
    EnableDialogControls(this, byString, IDC_EXPORT_STRING, 0);
    // The box for removing accents is not in this list, so the mode does not change whether it is
    // enabled.
    EnableDialogControls(this, !byString, COutputFieldChooser::IDC_AVAILABLE, COutputFieldChooser::IDC_CHOSEN,
                         COutputFieldChooser::IDC_ADD, COutputFieldChooser::IDC_REMOVE, COutputFieldChooser::IDC_UP,
                         COutputFieldChooser::IDC_DOWN, IDC_EXPORT_HEADINGS, IDC_EXPORT_TAB, IDC_EXPORT_COMMA,
                         IDC_EXPORT_OTHER_DELIMITER, IDC_EXPORT_NO_QUOTE, IDC_EXPORT_SINGLE_QUOTE,
                         IDC_EXPORT_DOUBLE_QUOTE, IDC_EXPORT_OTHER_QUOTE, 0);
    // The character box needs both conditions: with "other" checked it is still disabled while the
    // export string is chosen.
    EnableDialogControls(this, !byString && IsDlgButtonChecked(IDC_EXPORT_OTHER_DELIMITER) == BST_CHECKED,
                         IDC_EXPORT_DELIMITER_TEXT, 0);
    EnableDialogControls(this, !byString && IsDlgButtonChecked(IDC_EXPORT_OTHER_QUOTE) == BST_CHECKED,
                         IDC_EXPORT_QUOTE_TEXT, 0);
    // Buttons that follow the lists' selections are set again from them.
    if (!byString)
        for (CItemListBox* box : {&m_fields.m_chooser.m_lstAvailable, &m_fields.m_chooser.m_lstChosen})
            if (box->GetSafeHwnd())
                box->m_links.UpdateLinkedButtons();
}

BOOL CExportLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CRecordTypeItemDlg::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_EXPORT_BY_STRING:
        case IDC_EXPORT_BY_FIELDS:
        case IDC_EXPORT_TAB:
        case IDC_EXPORT_COMMA:
        case IDC_EXPORT_OTHER_DELIMITER:
        case IDC_EXPORT_NO_QUOTE:
        case IDC_EXPORT_SINGLE_QUOTE:
        case IDC_EXPORT_DOUBLE_QUOTE:
        case IDC_EXPORT_OTHER_QUOTE:
            ApplyMode();
            break;
        default:
            break;
        }
    }
    return handled;
}

void CExportLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordTypeItemDlg::DoDataExchange(pDX);
    ExportLayoutSettings& s = m_layout.m_settings;
    // The first button is the export string.
    int byFields = s.useExportString ? 0 : 1;
    // The mode is exchanged first because the checks below depend on it. A useExportString of 1
    // becomes button index 0, and index 0 is saved as 1 again.
    DDX_Radio(pDX, IDC_EXPORT_BY_STRING, byFields);
    const BOOL saving = pDX->m_bSaveAndValidate;
    if (saving)
        s.useExportString = byFields ? 0 : 1;
    const BOOL byString = s.useExportString != 0;
    // A minimum of one character applies only when saving in string mode, so a layout defined by
    // fields may leave the string blank.
    DDX_TrimmedText(pDX, IDC_EXPORT_STRING, s.exportString, saving && byString ? 1 : 0, 32767);
    if (!saving)
        m_fields.m_firstSettings.Copy(s.outputFields);
    // An empty list is refused only when the layout is defined by its fields.
    m_fields.m_bFirstMayBeEmpty = byString;
    // The chooser works on m_firstSettings, so the fields are copied in before this call and out
    // after it. They are saved in string mode too, which keeps the selection for a later change of
    // mode.
    m_fields.DoDataExchange(pDX, TRUE);
    if (saving)
        s.outputFields.Copy(m_fields.m_firstSettings);
    DDX_RadioIndexRange(0, 2, pDX, IDC_EXPORT_TAB, s.delimiterKind);
    // This test needs the delimiter kind just exchanged above. Exactly one character is demanded
    // only when it will be used; otherwise the limits are 0 to 32767, so an unused entry does not
    // block OK.
    const BOOL oneDelimiter = saving && !byString && s.delimiterKind == ExportLayoutSettings::kDelimiterOther;
    DDX_TrimmedText(pDX, IDC_EXPORT_DELIMITER_TEXT, s.otherDelimiter, oneDelimiter ? 1 : 0, oneDelimiter ? 1 : 32767);
    DDX_RadioIndexRange(0, 3, pDX, IDC_EXPORT_NO_QUOTE, s.quoteKind);
    const BOOL oneQuote = saving && !byString && s.quoteKind == 3;
    DDX_TrimmedText(pDX, IDC_EXPORT_QUOTE_TEXT, s.otherQuote, oneQuote ? 1 : 0, oneQuote ? 1 : 32767);
    for (auto [id, flag] : {std::pair<int, int*>{IDC_EXPORT_HEADINGS, &s.includeHeadings},
                            std::pair<int, int*>{IDC_EXPORT_REMOVE_ACCENTS, &s.removeDiacritics}}) {
        // Only a value of 1 is shown as checked; any other number appears unchecked and is
        // replaced by the box's state on saving.
        int checked = *flag == 1 ? 1 : 0;
        DDX_Check(pDX, id, checked);
        if (saving)
            *flag = checked;
    }
}
