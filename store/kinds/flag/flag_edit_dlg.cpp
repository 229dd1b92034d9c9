/*
 * Offers a flag's three values as radio buttons labelled with the field's words, which the
 * constructor collects and OnInitDialog writes on the buttons once they exist.
 */
#include "store/kinds/flag/flag_edit_dlg.h"

#include "platform/collections/containers.h"
#include "platform/dialogs/ddx.h"
#include "store/kinds/flag/flag_field_rules.h"

CFlagEditDlg::CFlagEditDlg(CWnd* parent, const CStringArray* displayWords, const char* noValueWord)
    : CMyDialog(IDD_FLAG_EDIT_FIELD, parent)
{
    // The radio buttons keep the words' '&', which marks the letter they underline.
    for (int i = 0; i < 3; ++i)
        if (displayWords && i < displayWords->GetSize())
            m_words[i] = displayWords->GetAt(i);
    if (m_words[2].IsEmpty())
        m_words[2] = noValueWord ? noValueWord : "";
}

BOOL CFlagEditDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    CWnd* button = GetDlgItem(IDC_FLAG_EDIT_FIRST);
    // Follows the window order, so the three buttons must stand one after another in the template,
    // in the order 0, 1, no value.
    for (int i = 0; i < 3 && button; ++i, button = button->GetWindow(GW_HWNDNEXT))
        button->SetWindowText(m_words[i]);
    return result;
}

void CFlagEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FLAG_EDIT_FIRST, m_nValue);
}
