/*
 * Runs list-picking dialogs for several entries or for one, and a dialog for a pair of
 * measurements. In the list dialogs the base initialisation binds the list through the data
 * exchange, and only then is the list filled and preselected. Results travel back in
 * DoDataExchange on the saving pass, so a cancelled dialog leaves the caller's members as they
 * were. Controls that a template may lack, such as the prompt, are skipped when absent.
 */
#include "controls/item_select_dlg.h"

#include "controls/control_ddx.h"
#include "core/text/string_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/list_helpers.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNAMIC(CItemSelectDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CConfigDataSelectDlg, CItemSelectDlg)
IMPLEMENT_DYNAMIC(CSingleItemSelectDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CMeasurementPairDlg, CMyDialog)

namespace {

void SetItemText(CWnd* dialog, int id, const char* text)
{
    if (CWnd* item = dialog->GetDlgItem(id))
        item->SetWindowText(text);
}

// Records (unless plain) carry the caller's values in their image slot.
void FillList(CItemListBox& list, const CStringArray& items, const CArray<int, int>& values, BOOL plain)
{
    list.FillListControl(items, plain ? nullptr : &values, list.GetFont());
}

} // namespace

// ---- CItemSelectDlg -------------------------------------------------------------------

CItemSelectDlg::CItemSelectDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    MapCommand(IDC_SELECT_ALL, [this] { OnSelectAll(); });
}

BOOL CItemSelectDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange binds the list, so that the box already knows
    // it keeps records when it gets its window.
    if (!m_bPlain)
        m_list.m_bKeepRecords = TRUE;
    CMyDialog::OnInitDialog();
    FillList(m_list, m_saItems, m_aItemValues, m_bPlain);
    CListOrCombo control(&m_list, nullptr);
    // The search is by prefix and starts at the top, so "Gen" selects the first entry that begins
    // with it. Texts without a match are passed over.
    for (INT_PTR i = 0; i < m_saSelectedTexts.GetSize(); ++i) {
        const int found = m_list.FindString(-1, m_saSelectedTexts[i]);
        if (found >= 0)
            control.SelectListItem(found);
    }
    UpdateListHorizontalExtent(control);
    m_list.SetFocus();
    SetItemText(this, IDC_MULTI_SELECT_PROMPT, m_strPrompt);
    // FALSE keeps the focus just given to the list; TRUE would let the dialog manager move it to
    // the first tab stop.
    return FALSE;
}

void CItemSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_ControlFont(pDX, IDC_MULTI_SELECT_LIST, m_list);
    // The loading pass must stop here. It runs inside the base initialisation, and OnInitDialog
    // still needs the preselection in m_saSelectedTexts afterwards.
    if (!pDX->m_bSaveAndValidate)
        return;
    m_saSelectedTexts.RemoveAll();
    m_aSelectedIndexes.RemoveAll();
    CArray<int, int> indexes;
    const int n = CListOrCombo(&m_list, nullptr).GetSelectedIndices(indexes);
    for (int i = 0; i < n; ++i) {
        const CString text = m_list.GetText(indexes[i]);
        // An empty text is left out of both arrays, so position i in one always belongs to
        // position i in the other.
        if (text.IsEmpty())
            continue;
        m_saSelectedTexts.Add(text);
        // Looked up by text in the caller's array instead of taken from the list position. Entries
        // with equal texts therefore report the same index.
        m_aSelectedIndexes.Add(FindString(m_saItems, text, TRUE));
    }
}

void CItemSelectDlg::OnSelectAll() { CListOrCombo(&m_list, nullptr).SelectListItem(-1); }

CConfigDataSelectDlg::CConfigDataSelectDlg(CWnd* parent) : CItemSelectDlg(IDD_SELECT_IMPORT_CONFIG, parent)
{
    // EndDialog runs no saving exchange: DoModal returns 91 and m_saSelectedTexts still holds the
    // caller's preselection.
    MapCommand(IDC_CANCEL_ALL, [this] { EndDialog(IDC_CANCEL_ALL); });
}

// ---- CSingleItemSelectDlg -------------------------------------------------------------

CSingleItemSelectDlg::CSingleItemSelectDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    m_nHelpId = 0;
    m_bHelpHandled = TRUE;
}

BOOL CSingleItemSelectDlg::OnInitDialog()
{
    if (!m_bPlain)
        m_list.m_bKeepRecords = TRUE;
    CMyDialog::OnInitDialog();
    FillList(m_list, m_saItems, m_aItemValues, m_bPlain);
    UpdateListHorizontalExtent(CListOrCombo(&m_list, nullptr));
    // Preselecting the first entry lets OK return a choice at once. An empty list has no
    // selection, and m_strChoice then comes back empty.
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    m_list.SetFocus();
    SetItemText(this, IDC_SINGLE_SELECT_PROMPT, m_strPrompt);
    return FALSE;
}

void CSingleItemSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_ControlFont(pDX, IDC_SINGLE_SELECT_LIST, m_list);
    if (pDX->m_bSaveAndValidate)
        m_strChoice = m_list.GetSelectedText();
}

BOOL CSingleItemSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the control's id and the high word its notification code. OnOK runs the
    // saving exchange, so a double-click fills m_strChoice just as the OK button does.
    if (LOWORD(wParam) == IDC_SINGLE_SELECT_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// ---- CMeasurementPairDlg --------------------------------------------------------------

CMeasurementPairDlg::CMeasurementPairDlg(UINT templateId, CWnd* parent, const DecimalValue& minimum,
                                         const DecimalValue& maximum)
    : CMyDialog(templateId, parent), m_xMinimum(minimum), m_xMaximum(maximum), m_yMinimum(minimum),
      m_yMaximum(maximum)
{
}

BOOL CMeasurementPairDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    SetItemText(this, IDC_MEASUREMENT_MESSAGE, m_strMessage);
    SetItemText(this, IDC_MEASUREMENT_X_LABEL, m_strXLabel + ":");
    SetItemText(this, IDC_MEASUREMENT_Y_LABEL, m_strYLabel + ":");
    return result;
}

void CMeasurementPairDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Only the reading check: zero and negative measurements are the range's business.
    DDX_Measurement(pDX, IDC_MEASUREMENT_X, m_x, 1);
    // Each range check directly follows its own field's exchange, because a failing check sends
    // the user back to the control exchanged last. The constructor gives both axes the same
    // limits; a caller who needs different ones sets the members before DoModal.
    DDV_MeasurementRange(pDX, m_x, m_xMinimum, m_xMaximum);
    DDX_Measurement(pDX, IDC_MEASUREMENT_Y, m_y, 1);
    DDV_MeasurementRange(pDX, m_y, m_yMinimum, m_yMaximum);
}
