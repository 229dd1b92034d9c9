/*
 * The list box holds the working copy of the values: a loading exchange fills it from m_values,
 * the commands edit it, and a saving exchange reads it back. New and changed texts pass through
 * the input dialog and IsDuplicate before InsertValue puts them in. Since buttons depend on the
 * selection and the count, each path that alters the list ends in UpdateButtons. The derived
 * dialog adds a second list for display, filled from m_existingValues.
 */
#include "controls/value_list_dlg.h"

#include "controls/control_ddx.h"
#include "core/desktop/shared_drawing.h"
#include "core/text/person_names.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"
#include "values/text/char_case.h"

IMPLEMENT_DYNAMIC(CValueListDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CFieldListValuesDlg, CValueListDlg)

namespace {

CString ListText(const CListBox& list, int index)
{
    CString text;
    list.GetText(index, text);
    return text;
}

} // namespace

CValueListDlg::CValueListDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    MapCommand(IDC_VALUE_ADD, [this] { OnNew(); });
    // The selection is read when the command runs. With none the index is negative, which
    // ModifyValue answers with a beep and DeleteValue ignores.
    MapCommand(IDC_VALUE_UPDATE, [this] { ModifyValue(m_list.GetCurSel()); });
    MapCommand(IDC_VALUE_DELETE, [this] { DeleteValue(m_list.GetCurSel()); });
    MapCommand(IDC_VALUE_DELETE_ALL, [this] { DeleteAll(); });
}

void CValueListDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_ControlFont(pDX, IDC_VALUE_LIST, m_list);
    if (!pDX->m_bSaveAndValidate) {
        // Without this a second load would add each value twice.
        m_list.ResetContent();
        for (int i = 0; i < m_values.GetSize(); ++i)
            m_list.AddString(m_values[i]);
        return;
    }
    // Rebuilt from the list box, so the values come back in the box's order. Until this exchange,
    // m_values keeps what the caller put in.
    m_values.RemoveAll();
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_values.Add(ListText(m_list, i));
}

BOOL CValueListDlg::OnInitDialog()
{
    // m_strValueWord must be set before the dialog starts, since the prompts use the forms derived
    // here.
    m_strWordSmall = m_strValueWord;
    m_strWordSmall.MakeLower();
    m_strWordTitle = TitleCaseText(m_strValueWord);
    CMyDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        SetDialogCaption(m_strCaption);
    // Needs the list bound and filled, which the exchange in the base OnInitDialog does.
    UpdateButtons();
    m_list.SetFocus();
    // FALSE keeps the focus set above; TRUE would let Windows choose the first control.
    return FALSE;
}

BOOL CValueListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_VALUE_LIST) {
        if (HIWORD(wParam) == LBN_DBLCLK) {
            ModifyValue(m_list.GetCurSel());
            return TRUE;
        }
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            UpdateButtons();
            return TRUE;
        }
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

void CValueListDlg::UpdateButtons()
{
    const BOOL selected = m_list.GetCount() > 0 && m_list.GetCurSel() >= 0;
    for (int id : {IDC_VALUE_UPDATE, IDC_VALUE_DELETE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(selected);
    if (CWnd* all = GetDlgItem(IDC_VALUE_DELETE_ALL))
        all->EnableWindow(m_list.GetCount() > 0);
}

BOOL CValueListDlg::IsDuplicate(const CString& text) const
{
    // Every value that matches ignoring case is looked at, not only the first one, so
    // that an identical value further on is found whatever the letters of those before.
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const CString value = ListText(m_list, i);
        if (VlCompareNoCase(value, text) != 0)
            continue;
        // With any-case duplicates off, "red" may join a list that holds "Red", while a second
        // "Red" is refused.
        if (m_bAnyCaseDuplicates || value == text)
            return TRUE;
    }
    return FALSE;
}

BOOL CValueListDlg::InsertValue(const CString& text)
{
    // The result is the index at which the text landed, or a negative value when the box could not
    // take it.
    const int at = m_list.AddString(text);
    if (at < 0) {
        RefusalBeep();
        return FALSE;
    }
    m_list.SetCurSel(at);
    // Selecting from code sends no LBN_SELCHANGE, so the buttons are updated by hand.
    UpdateButtons();
    return TRUE;
}

void CValueListDlg::OnNew()
{
    CInputTextDlg input(IDD_INPUT_TEXT, this);
    input.m_strCaption.Format("New %s", m_strWordTitle.GetString());
    input.m_strPrompt.Format("Enter the new %s below:", m_strWordSmall.GetString());
    input.m_strAllowedChars = m_strAllowedChars;
    input.m_bAllowEmpty = FALSE;
    input.m_strOkText = "Add";
    if (input.DoModal() != IDOK)
        return;
    const CString value = input.m_strText;
    if (IsDuplicate(value)) {
        WarningBox(nullptr, 0, "Sorry, but there is an existing %s that matches '%s'", m_strWordSmall.GetString(),
                   value.GetString());
        return;
    }
    InsertValue(value);
}

void CValueListDlg::ModifyValue(int index)
{
    if (index < 0 || index >= m_list.GetCount()) {
        RefusalBeep();
        return;
    }
    const CString old = ListText(m_list, index);
    CInputTextDlg input(IDD_INPUT_TEXT, this);
    input.m_strCaption.Format("Modify %s", m_strWordTitle.GetString());
    input.m_strPrompt.Format("Modify the %s as required:", m_strWordSmall.GetString());
    input.m_strAllowedChars = m_strAllowedChars;
    input.m_bAllowEmpty = FALSE;
    input.m_strInitial = old;
    input.m_strText = old;
    if (input.DoModal() != IDOK)
        return;
    const CString value = input.m_strText;
    // This must come before the duplicate test, because the old value is still in the list and
    // would match itself.
    if (value == old)
        return;
    if (IsDuplicate(value)) {
        WarningBox(nullptr, 0, "Sorry, but there is an existing %s that matches '%s'", m_strWordSmall.GetString(),
                   value.GetString());
        return;
    }
    // A list box cannot change an item's text in place, and the new text may sort elsewhere. The
    // old entry goes only after every refusal has been passed, so a cancelled or refused change
    // leaves the list as it was.
    m_list.DeleteString(index);
    InsertValue(value);
}

void CValueListDlg::DeleteValue(int index)
{
    if (index < 0 || index >= m_list.GetCount())
        return;
    m_list.DeleteString(index);
    const int count = m_list.GetCount();
    // The selection stays at the same position, or moves to the new last entry. Of three values,
    // deleting index 1 selects the one that moved up to 1; deleting index 2 leaves two values and
    // selects index 1. An emptied list has no selection.
    if (count > 0)
        m_list.SetCurSel(index < count ? index : count - 1);
    UpdateButtons();
}

void CValueListDlg::DeleteAll()
{
    m_list.ResetContent();
    UpdateButtons();
}

CFieldListValuesDlg::CFieldListValuesDlg(CWnd* parent) : CValueListDlg(IDD_FIELD_LIST_VALUES, parent)
{
    m_strValueWord = "Field list value";
    m_bAnyCaseDuplicates = FALSE;
}

BOOL CFieldListValuesDlg::OnInitDialog()
{
    // The base call runs the exchange that binds m_existing, so the label can be found only
    // afterwards.
    const BOOL result = CValueListDlg::OnInitDialog();
    // The label before the second list names the database.
    if (m_existing.GetSafeHwnd()) {
        // The previous sibling follows the template's order, so the label has to stand directly
        // before the list there.
        if (CWnd* label = m_existing.GetWindow(GW_HWNDPREV)) {
            // The label names the database with a "%s"; it is text, never a format.
            CString text;
            label->GetWindowText(text);
            text.Replace("%s", m_strDatabaseWord.GetString());
            label->SetWindowText(text);
        }
    }
    return result;
}

void CFieldListValuesDlg::DoDataExchange(CDataExchange* pDX)
{
    CValueListDlg::DoDataExchange(pDX);
    DDX_ControlFont(pDX, IDC_EXISTING_VALUES, m_existing);
    // This list is loaded but not read back, so m_existingValues stays as the caller set it.
    // IsDuplicate does not look at it either.
    if (!pDX->m_bSaveAndValidate) {
        m_existing.ResetContent();
        for (int i = 0; i < m_existingValues.GetSize(); ++i)
            m_existing.AddString(m_existingValues[i]);
    }
}
