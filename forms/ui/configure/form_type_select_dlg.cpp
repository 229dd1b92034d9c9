/*
 * Asks the user which of several form types a new form or template is made from. OnInitDialog puts
 * the right word into the caption and prompt, then the base class runs DoDataExchange, which fills
 * the list and selects an entry; with a single entry the dialog closes itself with IDOK. On OK the
 * same exchange stores the text of the selected entry, so the caller identifies the type by text
 * and not by index.
 */
#include "forms/ui/configure/form_type_select_dlg.h"

#include "controls/control_ddx.h"
#include "core/text/person_names.h"
#include "forms/types/form_type.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/list_helpers.h"

CFormTypeSelectDlg::CFormTypeSelectDlg(const std::vector<CFormType*>& types, CWnd* parent, BOOL forForm)
    : CMyDialog(IDD_SELECT_FORM_TYPE, parent), m_types(types), m_bForForm(forForm)
{
    m_list.m_bKeepRecords = TRUE;
}

BOOL CFormTypeSelectDlg::OnInitDialog()
{
    const char* word = m_bForForm ? "form" : "template";
    // The template's caption and prompt each hold one "%s" for the word; the caption names
    // the Form Type or the Template Type.
    CString caption;
    GetWindowText(caption);
    CString title = caption;
    title.Replace("%s", word);
    SetDialogCaption(TitleCaseText(title));
    if (CWnd* prompt = GetDlgItem(IDC_SELECT_FORM_TYPE_PROMPT)) {
        CString text;
        prompt->GetWindowText(text);
        text.Replace("%s", word);
        prompt->SetWindowText(text);
    }
    const BOOL result = CMyDialog::OnInitDialog();
    // The list is filled during the base call above, so the count is known only now. The name is
    // stored by hand because EndDialog closes without a saving exchange.
    if (m_list.GetCount() == 1) {
        m_strSelectedType = m_list.GetText(0);
        EndDialog(IDOK);
    }
    return result;
}

void CFormTypeSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_ControlFont(pDX, IDC_SELECT_FORM_TYPE_LIST, m_list);
    if (!pDX->m_bSaveAndValidate) {
        CStringArray names;
        CArray<int, int> icons;
        for (size_t i = 0; i < m_types.size(); ++i) {
            CFormType* type = m_types[i];
            if (!type)
                continue;
            // The display name is looked up by the type's position in m_types, so skipped null
            // entries do not shift the names after them.
            names.Add(i < m_displayNames.size() ? m_displayNames[i] : type->GetFormTypeName());
            // A form type's category code is the number of its icon.
            icons.Add(int(type->m_nCategory));
        }
        if (m_strSelectedType.IsEmpty() && names.GetSize() > 0)
            m_strSelectedType = names[0];
        m_list.FillListControl(names, &icons, m_list.GetFont());
        UpdateListHorizontalExtent(CListOrCombo(&m_list, nullptr));
        const int found = m_list.FindStringExact(-1, m_strSelectedType);
        if (found >= 0)
            m_list.SetCurSel(found);
        return;
    }
    m_strSelectedType = m_list.GetSelectedText();
}
