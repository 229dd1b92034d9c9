/*
 * Lets the user edit the program's terms beside their defaults, one list line per term.
 * RunTerminologyEditor copies the shared term table into arrays of the dialog that use one common
 * index, and each list line carries that index as its item data. A change in the edit or a reset
 * goes into m_values at once and the list line is rebuilt from it, while the shared table is
 * written only after OK. m_nBusy is above zero while the code itself fills controls, and the
 * handlers then ignore the notifications this causes.
 */
#include "ui/dialogs/terminology_dlg.h"

#include "core/text/string_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/field_control_hook_table.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_functions.h"
#include "values/terms/stored_terminology.h"
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CTerminologyDlg, CMyDialog)

namespace {

// Terms registered with case variants ("~Animal~" and "~animal~") are written in title
// case: the small-letter form is made from it.
constexpr UINT kTermCaseVariants = 1;

const char kTitleCaseAdvice[] = "Enter the value in Title Case, i.e. with the first letter of each word in capitals.";

// Buckets and block size of the defaults map, as the term service keeps its own.
constexpr int kDefaultsBuckets = 17;

} // namespace

CTerminologyDlg::CTerminologyDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    // The bucket count has to be set while the map is still empty.
    m_defaults.InitHashTable(kDefaultsBuckets);
}

CString CTerminologyDlg::GetDefaultTerm(const CString& key) const
{
    CString value;
    if (m_defaults.Lookup(key, value))
        return value;
    // A key with no entry serves as its own default; an entry with an empty text is returned
    // empty.
    return key;
}

void CTerminologyDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TERM_LIST, m_termList);
    DDX_Control(pDX, IDC_TERM_NAME, m_nameText);
    DDX_Control(pDX, IDC_TERM_DEFAULT, m_defaultText);
    DDX_Control(pDX, IDC_TERM_COMMENT, m_commentText);
    // The value edit completes words when the field controls are installed; it is read and
    // set through its window either way.
    AttachWordListEdit(pDX, IDC_TERM_VALUE);
    DDX_Control(pDX, IDC_TERM_RESET, m_resetTerm);
    DDX_Control(pDX, IDC_TERM_RESET_ALL, m_resetAllTerms);
    DDX_Check(pDX, IDC_TERM_SAVE_WITH_DATABASE, m_bSaveWithDatabase);
}

BOOL CTerminologyDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    FillTermList(0);
    return FALSE; // the list has the focus
}

BOOL CTerminologyDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_TERM_LIST && code == LBN_SELCHANGE) {
        OnTermSelChange();
        return TRUE;
    }
    if (id == IDC_TERM_VALUE && code == EN_CHANGE) {
        OnValueChange();
        return TRUE;
    }
    if (id == IDC_TERM_RESET && code == BN_CLICKED) {
        OnResetTerm();
        return TRUE;
    }
    if (id == IDC_TERM_RESET_ALL && code == BN_CLICKED) {
        OnResetAllTerms();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

CString CTerminologyDlg::TermLine(int term) const
{
    // The tab starts the column that UpdateListHorizontalExtent fits; a term beyond the end of
    // m_values shows an empty value.
    return m_names[term] + ":\t" + (term < m_values.GetSize() ? m_values[term] : CString());
}

int CTerminologyDlg::SelectedTerm() const
{
    // The item data is the term's index, and 0 stands in for no selection or an index out of
    // range; callers check first that there is a term at all.
    const int term = int(CListOrCombo(const_cast<CListBox*>(&m_termList), nullptr).GetSelectedItemData(0));
    return term >= 0 && term < m_names.GetSize() ? term : 0;
}

void CTerminologyDlg::FillTermList(int position)
{
    ++m_nBusy;
    CStringArray lines;
    CArray<DWORD_PTR, DWORD_PTR> data;
    for (int i = 0; i < m_names.GetSize(); ++i) {
        lines.Add(TermLine(i));
        data.Add(DWORD_PTR(i));
    }
    CListOrCombo list(&m_termList, nullptr);
    list.ResetContent();
    FillListOrCombo(list, &lines, nullptr, nullptr, nullptr, nullptr, &data, nullptr);
    UpdateListHorizontalExtent(list);
    if (list.GetCount() > 0) {
        const int at = position >= 0 && position < list.GetCount() ? position : 0;
        list.SetCurSel(at);
        EnsureListItemVisible(list, at);
    }
    m_termList.SetFocus();
    --m_nBusy;
    // Called after the count drops, as it returns at once while busy.
    OnTermSelChange();
}

void CTerminologyDlg::OnTermSelChange()
{
    if (m_nBusy != 0 || m_names.GetSize() == 0)
        return;
    // Setting the value edit can send EN_CHANGE, which would come back through OnValueChange as if
    // typed.
    ++m_nBusy;
    const int i = SelectedTerm();
    m_nameText.SetWindowText(m_names[i]);
    if (CWnd* edit = GetDlgItem(IDC_TERM_VALUE))
        edit->SetWindowText(i < m_values.GetSize() ? m_values[i] : CString());
    CString comment = i < m_comments.GetSize() ? m_comments[i] : CString();
    if (i < m_titleCase.GetSize() && m_titleCase[i] != 0) {
        if (!comment.IsEmpty())
            comment += "\n\nNote: ";
        comment += kTitleCaseAdvice;
    }
    m_commentText.SetWindowText(comment);
    const CString defaultValue = GetDefaultTerm(i < m_keys.GetSize() ? m_keys[i] : CString());
    // The texts are set as they stand: a term may hold any character, "%" included.
    m_defaultText.SetWindowText(defaultValue.IsEmpty() ? CString("no default") : "''" + defaultValue + "''");
    --m_nBusy;
}

void CTerminologyDlg::OnValueChange()
{
    if (m_nBusy != 0)
        return;
    // FALSE because the edit already holds the text; writing it back would move the caret while
    // the user types.
    SetTermValue(GetWindowTextString(GetDlgItem(IDC_TERM_VALUE)), FALSE);
}

void CTerminologyDlg::SetTermValue(const CString& text, BOOL updateEdit)
{
    if (m_names.GetSize() == 0)
        return;
    ++m_nBusy;
    CListOrCombo list(&m_termList, nullptr);
    const int position = list.GetCurSel();
    // Read before the line is deleted, since the deletion loses the selection and term 0 would be
    // taken instead.
    const int i = SelectedTerm();
    m_values.SetAtGrow(i, text);
    if (position >= 0) {
        // A list box cannot change an item's text in place, so the line is deleted, inserted again
        // with its index as data and then reselected.
        list.DeleteItem(position);
        InsertItemWithData(list, position, TermLine(i), -1, DWORD_PTR(i));
        list.SetCurSel(position);
        UpdateListHorizontalExtent(list);
    }
    if (updateEdit)
        if (CWnd* edit = GetDlgItem(IDC_TERM_VALUE))
            edit->SetWindowText(text);
    --m_nBusy;
}

void CTerminologyDlg::OnResetTerm()
{
    if (m_nBusy != 0 || m_names.GetSize() == 0)
        return;
    const int i = SelectedTerm();
    SetTermValue(GetDefaultTerm(i < m_keys.GetSize() ? m_keys[i] : CString()), TRUE);
}

void CTerminologyDlg::OnResetAllTerms()
{
    if (m_nBusy != 0)
        return;
    // All values are set first, so that the list is rebuilt just once.
    for (int i = 0; i < m_names.GetSize(); ++i)
        m_values.SetAtGrow(i, GetDefaultTerm(i < m_keys.GetSize() ? m_keys[i] : CString()));
    FillTermList(m_termList.GetCurSel());
}

BOOL RunTerminologyEditor(BOOL& saveWithDatabase)
{
    CTermTable& table = TermTable();
    CTerminologyDlg dlg(IDD_TERMINOLOGY, nullptr);
    dlg.m_keys.Copy(table.keys);
    dlg.m_names.Copy(table.labels);
    dlg.m_comments.Copy(table.descriptions);
    dlg.m_values.Copy(table.texts);
    // Adds one entry per term, so that m_titleCase shares the index of the other arrays.
    for (int i = 0; i < table.GetCount(); ++i)
        dlg.m_titleCase.Add((table.variants[i] & kTermCaseVariants) != 0 ? 1 : 0);
    const CNamedStringMap& defaults = DefaultTermMap();
    for (int i = 0; i < table.GetCount(); ++i) {
        CString value;
        if (defaults.Lookup(table.keys[i], value))
            dlg.m_defaults.SetAt(table.keys[i], value);
    }
    dlg.m_bSaveWithDatabase = saveWithDatabase ? 1 : 0;
    // Cancelling leaves the shared table and the caller's flag untouched, as the dialog worked on
    // copies.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    for (int i = 0; i < table.GetCount() && i < dlg.m_values.GetSize(); ++i)
        table.texts[i] = dlg.m_values[i];
    // The dictionary takes the new words at once for what is drawn from now on; menus and
    // windows already built keep theirs until the restart the note asks for.
    RegisterAllTerms();
    SaveTerminology();
    // The text goes in as an argument, so a percent sign in a term is not read as a format.
    InfoBox(nullptr, 0, "%s", ExpandedTerms("Please restart ~AppName~ in order for changes in terminology to take "
                                            "effect properly.").GetString());
    saveWithDatabase = dlg.m_bSaveWithDatabase != 0;
    return TRUE;
}
