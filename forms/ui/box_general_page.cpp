/*
 * Edits a box's general properties, above all its size and placement, on the page's own copy of
 * them. Two size groups and two placement groups each drive a set of controls, and a placement
 * group contains a size group for its spacing. Loading copies the properties into the groups
 * before they exchange; saving copies them back afterwards and then tests the whole form's rules
 * on the sheet's scratch form. The groups learn their page in their exchange, so it must run
 * before their controls can be updated. The box names are shared by pointer, and a rename changes
 * them in place.
 */
#include "forms/ui/box_general_page.h"

#include "controls/combo_functions.h"
#include "core/process/services.h"
#include "forms/model/box_rules.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd.h"
#include "ui/commands/command_object.h"
#include "values/ddx_values.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBoxGeneralPage, CBoxPropertyPage)
IMPLEMENT_DYNAMIC(CBoxRenameDlg, CInputTextDlg)

namespace {

// Shows or hides a control with the label just before it in the page, enabled only while
// shown.
void ShowWithLabel(CWnd* page, int id, bool on)
{
    CWnd* control = page ? page->GetDlgItem(id) : nullptr;
    if (!control)
        return;
    control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    control->EnableWindow(on);
    if (CWnd* label = control->GetWindow(GW_HWNDPREV)) {
        // Static texts commonly carry the id -1, which may be read back as 0xFFFF; any other id
        // means that the previous window is a control of its own and is left alone.
        if (label->GetDlgCtrlID() == 0xFFFF || label->GetDlgCtrlID() == -1) {
            label->ShowWindow(on ? SW_SHOW : SW_HIDE);
            label->EnableWindow(on);
        }
    }
}

void EnableWithLabel(CWnd* page, int id, bool on)
{
    CWnd* control = page ? page->GetDlgItem(id) : nullptr;
    if (!control)
        return;
    control->EnableWindow(on);
    if (CWnd* label = control->GetWindow(GW_HWNDPREV))
        if (label->GetDlgCtrlID() == 0xFFFF || label->GetDlgCtrlID() == -1)
            label->EnableWindow(on);
}

// Gives -1 both for a missing control and for a list without a selection, so callers need only one
// test.
int SelectedIndex(CWnd* page, int id)
{
    if (!page || !page->GetDlgItem(id))
        return -1;
    return static_cast<int>(page->SendDlgItemMessage(id, CB_GETCURSEL));
}

// Fills the list with the boxes (item data: the id) when it is empty and selects the box
// with the id, or the first entry when no box has it.
void LoadBoxList(CWnd* page, int listId, const CStringArray* names, const CArray<int, int>* ids, int selectId)
{
    CWnd* list = page ? page->GetDlgItem(listId) : nullptr;
    if (!list || !names || !ids)
        return;
    // A list that is already filled is kept as it is, so RefillList must empty it first for new
    // names to show.
    if (list->SendMessage(CB_GETCOUNT) == 0) {
        const INT_PTR n = std::min(names->GetSize(), ids->GetSize());
        for (INT_PTR i = 0; i < n; ++i) {
            // The id goes to the position the list reports, not to i, since a sorted list may
            // insert elsewhere; a negative result means that nothing was added.
            const LRESULT at = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((*names)[i].GetString()));
            if (at >= 0)
                list->SendMessage(CB_SETITEMDATA, WPARAM(at), LPARAM((*ids)[i]));
        }
    }
    const LRESULT count = list->SendMessage(CB_GETCOUNT);
    // Id 0 never matches and so leads to the first entry; an empty list gets -1, which clears the
    // selection. With ids 3 and 7 in that order, selectId 7 makes chosen 1, while selectId 9
    // leaves it 0.
    LRESULT chosen = count > 0 ? 0 : -1;
    for (LRESULT i = 0; i < count; ++i)
        if (static_cast<int>(list->SendMessage(CB_GETITEMDATA, WPARAM(i))) == selectId && selectId != 0) {
            chosen = i;
            break;
        }
    list->SendMessage(CB_SETCURSEL, WPARAM(chosen));
}

// The id of the selected box, or `current` when nothing is selected.
int SavedBoxId(CWnd* page, int listId, int current)
{
    const int at = SelectedIndex(page, listId);
    if (at < 0)
        return current;
    return static_cast<int>(page->SendDlgItemMessage(listId, CB_GETITEMDATA, WPARAM(at)));
}

void RefillList(CWnd* page, int listId, const CStringArray* names, const CArray<int, int>* ids)
{
    if (!page || !page->GetDlgItem(listId))
        return;
    // The selection is remembered by id, because the reset drops it and the text of the entry may
    // have changed. Nothing selected gives 0, after which LoadBoxList takes the first entry.
    const int selected = SavedBoxId(page, listId, 0);
    page->SendDlgItemMessage(listId, CB_RESETCONTENT);
    LoadBoxList(page, listId, names, ids, selected);
}

class CRenameBoxCommand : public CCommandObject {
public:
    explicit CRenameBoxCommand(CBoxGeneralPage* page) : CCommandObject(page, IDC_BOX_RENAME), m_pPage(page) { }
    void Execute() override { m_pPage->OnRename(); }

private:
    CBoxGeneralPage* m_pPage;
};

} // namespace

// ---- The lists that tell their groups --------------------------------------------------

BOOL CBoxRuleModeCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class handles the message first and its answer is returned unchanged, so the
    // group's update does not alter how the notification is routed.
    const BOOL handled = CItemComboBox::OnChildNotify(message, wParam, lParam, pResult);
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && m_pGroup)
        m_pGroup->UpdateControls();
    return handled;
}

BOOL CBoxEdgeCodeCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const BOOL handled = CItemComboBox::OnChildNotify(message, wParam, lParam, pResult);
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && m_pGroup)
        m_pGroup->UpdateControls();
    return handled;
}

// ---- One amount -------------------------------------------------------------------------

CBoxSizeControls::CBoxSizeControls(bool across, int modeId, int amountId, int percentId, int boxId)
    : m_bAcross(across), m_nModeId(modeId), m_nAmountId(amountId), m_nPercentId(percentId), m_nBoxId(boxId)
{
    // The list keeps this address for its notifications, so the group must stay where it was
    // constructed and not be copied or moved.
    m_modeList.m_pGroup = this;
}

// Only the pointers are kept, so both arrays must outlive the group, and a changed name is seen at
// the next refill.
void CBoxSizeControls::SetBoxes(const CStringArray* names, const CArray<int, int>* ids)
{
    m_pNames = names;
    m_pIds = ids;
}

int CBoxSizeControls::GetSelectedMode() const
{
    const int at = SelectedIndex(m_pPage, m_nModeId);
    return at < 0 ? 0 : at;
}

void CBoxSizeControls::Exchange(CDataExchange* pDX)
{
    m_pPage = pDX->m_pDlgWnd;
    DDX_Control(pDX, m_nModeId, m_modeList);
    DDX_ComboChoice(0, 2, pDX, m_nModeId, m_position.m_nMode, m_bAcross ? kBoxWidthModeList : kBoxHeightModeList);
    // Taken after the mode list's exchange, so that when saving it is the mode just chosen and the
    // flags below follow the new choice.
    const int mode = m_position.m_nMode;
    // A text that does not read only matters in the edit that the mode uses.
    DDX_Measurement(pDX, m_nAmountId, m_position.m_length, mode == FixedAmount ? 1 : 0);
    DDX_Percentage(pDX, m_nPercentId, m_position.m_percentage, mode != FixedAmount ? 1 : 0);
    if (pDX->m_bSaveAndValidate && mode != FixedAmount) {
        // Naming the edit first makes a range failure point the user to the percentage. The check
        // is skipped for a fixed amount, where a hidden percentage must not block saving.
        pDX->PrepareEditCtrl(m_nPercentId);
        DecimalValue hundred(5);
        hundred.whole = 100;
        DDV_PercentageRange(pDX, m_position.m_percentage, DecimalValue(5), hundred);
    }
    if (pDX->m_bSaveAndValidate) {
        // Only a percentage of another box names a box: the list's first entry is not
        // taken for the other modes, so that looking at the page changes nothing.
        if (mode == PercentOfBox)
            m_position.m_nBoxId = SavedBoxId(m_pPage, m_nBoxId, m_position.m_nBoxId);
    } else {
        LoadBoxList(m_pPage, m_nBoxId, m_pNames, m_pIds, m_position.m_nBoxId);
    }
    m_bReady = true;
}

void CBoxSizeControls::UpdateControls()
{
    // Before the first exchange there is no page yet, and without a window there is nothing to
    // update.
    if (!m_pPage || !m_pPage->GetSafeHwnd())
        return;
    const int mode = GetSelectedMode();
    // For example PercentOfBox hides the amount and shows both the percentage and the box list,
    // while PercentOfPage shows the percentage alone.
    ShowWithLabel(m_pPage, m_nAmountId, mode == FixedAmount);
    ShowWithLabel(m_pPage, m_nPercentId, mode == PercentOfPage || mode == PercentOfBox);
    ShowWithLabel(m_pPage, m_nBoxId, mode == PercentOfBox);
}

void CBoxSizeControls::RefillBoxList()
{
    RefillList(m_pPage, m_nBoxId, m_pNames, m_pIds);
}

// ---- One placement rule -----------------------------------------------------------------

CBoxPlacementControls::CBoxPlacementControls(bool across, int codeId, int referenceId, int modeId, int amountId,
                                             int percentId, int boxId)
    : m_spacing(across, modeId, amountId, percentId, boxId), m_bAcross(across), m_nCodeId(codeId),
      m_nReferenceId(referenceId)
{
    m_codeList.m_pGroup = this;
}

void CBoxPlacementControls::SetBoxes(const CStringArray* names, const CArray<int, int>* ids)
{
    m_pNames = names;
    m_pIds = ids;
    m_spacing.SetBoxes(names, ids);
}

int CBoxPlacementControls::GetSelectedCode() const
{
    const int at = SelectedIndex(m_pPage, m_nCodeId);
    return at < 0 ? 0 : at;
}

void CBoxPlacementControls::Exchange(CDataExchange* pDX)
{
    m_pPage = pDX->m_pDlgWnd;
    DDX_Control(pDX, m_nCodeId, m_codeList);
    DDX_ComboChoice(0, 5, pDX, m_nCodeId, m_rule.m_nCode, m_bAcross ? kBoxHorizontalCodeList : kBoxVerticalCodeList);
    if (pDX->m_bSaveAndValidate) {
        // As with the amounts: the margins need no box, so the list is not read for them.
        if (m_rule.RefersToBox())
            m_rule.m_nReferenceBox = SavedBoxId(m_pPage, m_nReferenceId, m_rule.m_nReferenceBox);
    } else {
        LoadBoxList(m_pPage, m_nReferenceId, m_pNames, m_pIds, m_rule.m_nReferenceBox);
        m_spacing.m_position = m_rule.m_spacing;
    }
    // The spacing group exchanges its own copy, so the rule's spacing goes in before this call and
    // comes back after it; copied back earlier, saving would return the old amounts.
    m_spacing.Exchange(pDX);
    if (pDX->m_bSaveAndValidate)
        m_rule.m_spacing = m_spacing.m_position;
    m_bReady = true;
}

void CBoxPlacementControls::UpdateControls()
{
    if (!m_pPage || !m_pPage->GetSafeHwnd())
        return;
    const int code = GetSelectedCode();
    // The range test relies on the codes that refer to a box lying together from BeforeBox to
    // AfterBox. For the others the list is greyed, not hidden.
    EnableWithLabel(m_pPage, m_nReferenceId, code >= BeforeBox && code <= AfterBox);
    m_spacing.UpdateControls();
}

void CBoxPlacementControls::RefillBoxList()
{
    RefillList(m_pPage, m_nReferenceId, m_pNames, m_pIds);
    m_spacing.RefillBoxList();
}

// ---- The page ---------------------------------------------------------------------------

CBoxGeneralPage::CBoxGeneralPage(CObject* context, CStringArray* names, CArray<int, int>* ids)
    : CBoxPropertyPage(context, IDD_BOX_GENERAL),
      m_width(true, IDC_BOX_WIDTH_MODE, IDC_BOX_WIDTH_AMOUNT, IDC_BOX_WIDTH_PERCENT, IDC_BOX_WIDTH_BOX),
      m_height(false, IDC_BOX_HEIGHT_MODE, IDC_BOX_HEIGHT_AMOUNT, IDC_BOX_HEIGHT_PERCENT, IDC_BOX_HEIGHT_BOX),
      m_horizontal(true, IDC_BOX_HORZ_CODE, IDC_BOX_HORZ_REFERENCE, IDC_BOX_HORZ_MODE, IDC_BOX_HORZ_AMOUNT,
                   IDC_BOX_HORZ_PERCENT, IDC_BOX_HORZ_BOX),
      m_vertical(false, IDC_BOX_VERT_CODE, IDC_BOX_VERT_REFERENCE, IDC_BOX_VERT_MODE, IDC_BOX_VERT_AMOUNT,
                 IDC_BOX_VERT_PERCENT, IDC_BOX_VERT_BOX),
      m_pNames(names), m_pIds(ids)
{
    m_width.SetBoxes(names, ids);
    m_height.SetBoxes(names, ids);
    m_horizontal.SetBoxes(names, ids);
    m_vertical.SetBoxes(names, ids);
}

BOOL CBoxGeneralPage::OnInitDialog()
{
    m_bInitialising = true;
    m_strNameAtOpening = m_props.m_strName;
    // The base call runs the first exchange, which gives the groups their page and fills the
    // lists; without it the updates below would return at once.
    const BOOL result = CBoxPropertyPage::OnInitDialog();
    m_width.UpdateControls();
    m_height.UpdateControls();
    m_horizontal.UpdateControls();
    m_vertical.UpdateControls();
    m_bInitialising = false;
    return result;
}

void CBoxGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPropertyPage::DoDataExchange(pDX);
    DDX_ColourButton(pDX, IDC_BOX_BACKGROUND, m_background,
                     "This is the background ~colour~. If you are using a watermark picture this should be set to "
                     "'transparent'.",
                     "Transparent");
    DDX_Colour(pDX, IDC_BOX_BACKGROUND, m_props.m_background);

    int spanning = m_props.m_nAllowPageSpanning ? 1 : 0;
    int stretch = m_props.m_nStretchHeight ? 1 : 0;
    DDX_Check(pDX, IDC_BOX_PAGE_SPANNING, spanning);
    DDX_Check(pDX, IDC_BOX_STRETCH, stretch);
    if (pDX->m_bSaveAndValidate) {
        // A stored third state stays as it was while the box stays ticked.
        if (!spanning != !m_props.m_nAllowPageSpanning)
            m_props.m_nAllowPageSpanning = spanning;
        if (!stretch != !m_props.m_nStretchHeight)
            m_props.m_nStretchHeight = stretch;
    } else {
        m_width.m_position = m_props.m_width;
        m_height.m_position = m_props.m_height;
        m_horizontal.m_rule = m_props.m_horizontal;
        m_vertical.m_rule = m_props.m_vertical;
    }
    m_width.Exchange(pDX);
    m_height.Exchange(pDX);
    m_horizontal.Exchange(pDX);
    m_vertical.Exchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_props.m_width = m_width.m_position;
    m_props.m_height = m_height.m_position;
    m_props.m_horizontal = m_horizontal.m_rule;
    m_props.m_vertical = m_vertical.m_rule;

    // The rules of the whole form must still resolve. The box is found by its id: a
    // rename saved earlier has already given the scratch box its new name.
    CFormBoxPropertiesSheet* sheet = GetBoxSheet();
    if (!sheet)
        return;
    // The scratch box takes the new values before the check, since a circle can run through
    // several boxes: a width of A as a percentage of B looks valid alone, but not when B's width
    // is a percentage of A.
    if (CFormBox* scratch = sheet->m_scratchForm.FindBoxWithId(m_props.m_nId))
        scratch->m_props.Copy(m_props);
    const CString message = sheet->m_scratchForm.DescribeCircularDependency();
    if (!message.IsEmpty()) {
        // The message is shown before Fail, which breaks off the exchange.
        vl::services::ErrorBox(nullptr, 0, "%s", message.GetString());
        pDX->Fail();
    }
}

BOOL CBoxGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_BOX_RENAME && HIWORD(wParam) == BN_CLICKED) {
        CRenameBoxCommand command(this);
        RunCommand(command);
        return TRUE;
    }
    return CBoxPropertyPage::OnCommand(wParam, lParam);
}

// A confirmed rename takes effect at once in the page's properties, the shared name list and the
// sheet caption, without waiting for the sheet to be applied; cancelling the dialog changes
// nothing.
void CBoxGeneralPage::OnRename()
{
    static const CStringArray kNoNames;
    CBoxRenameDlg dlg(this, m_props.m_strName, m_pNames ? *m_pNames : kNoNames);
    if (dlg.DoModal() != IDOK)
        return;
    const CString oldName = m_props.m_strName;
    const CString newName = dlg.m_strText;
    // The shared name array changes first, because the refills below read the new name from it.
    // The entry keeps its index and so its id: with names "A", "B" and ids 3, 7, renaming "B" to
    // "C" leaves "C" with id 7.
    if (m_pNames)
        for (INT_PTR i = 0; i < m_pNames->GetSize(); ++i)
            if ((*m_pNames)[i].CompareNoCase(oldName) == 0) {
                m_pNames->SetAt(i, newName);
                break;
            }
    m_props.m_strName = newName;
    m_width.RefillBoxList();
    m_height.RefillBoxList();
    m_horizontal.RefillBoxList();
    m_vertical.RefillBoxList();
    if (CFormBoxPropertiesSheet* sheet = GetBoxSheet()) {
        sheet->m_strBoxName = newName;
        sheet->UpdateCaption();
    }
}

// ---- Renaming ---------------------------------------------------------------------------

CBoxRenameDlg::CBoxRenameDlg(CWnd* parent, const CString& current, const CStringArray& names)
    : CInputTextDlg(IDD_BOX_RENAME, parent), m_strCurrent(current)
{
    m_names.Copy(names);
    m_strCaption = "Rename";
    m_strPrompt = "Please enter the new name:";
    m_strInitial = current;
    m_strText = current;
    m_bAllowEmpty = FALSE;
}

CString CBoxRenameDlg::ValidateText(const CString& text)
{
    CString refusal = CInputTextDlg::ValidateText(text);
    if (!refusal.IsEmpty())
        return refusal;
    // The box's own name may be in the list too, so it is accepted before the search by returning
    // the empty refusal; this also lets the user change only its case, such as "title" to "Title".
    if (text.CompareNoCase(m_strCurrent) == 0)
        return refusal;
    for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i].CompareNoCase(text) == 0) {
            refusal.Format("'%s' is already used - please use a different name", text.GetString());
            break;
        }
    return refusal;
}
