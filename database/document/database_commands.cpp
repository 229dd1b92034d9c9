/*
 * Runs commands on a database through modal dialogs and through the list view of its active
 * register. The term editor works on a copy, so the document is touched only after OK with a real
 * difference.
 */
#include "database/document/database_commands.h"

#include "controls/value_list_dlg.h"
#include "controls/word_list_edit.h"
#include "database/document/database_doc.h"
#include "database/document/database_properties_dlg.h"
#include "database/document/record_list_host.h"

BOOL EditAutocompletionTerms(CDatabaseDoc& doc, CWnd* parent)
{
    CValueListDlg dialog(IDD_AUTOCOMPLETION_TERMS, parent);
    dialog.m_values.Copy(doc.m_autoCompletionTerms);
    dialog.m_strValueWord = "Autocompletion term";
    dialog.m_strAllowedChars = WordCharacters();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The sizes are compared first, so the loop indexes both arrays only when they are equally
    // long. Terms are compared position by position: the same terms in another order count as a
    // change.
    BOOL changed = dialog.m_values.GetSize() != doc.m_autoCompletionTerms.GetSize();
    for (int i = 0; !changed && i < dialog.m_values.GetSize(); ++i)
        changed = dialog.m_values[i] != doc.m_autoCompletionTerms[i];
    if (!changed)
        return FALSE;
    doc.m_autoCompletionTerms.Copy(dialog.m_values);
    doc.SetModifiedFlag(TRUE);
    return TRUE;
}

void ShowDatabaseProperties(CDatabaseDoc& doc, CWnd* parent)
{
    CDatabasePropertiesDlg dialog(&doc, parent);
    dialog.DoModal();
}

BOOL FocusShownQuickSearch(CDatabaseDoc& doc)
{
    const int shown = doc.GetActiveRegisterIndex();
    if (shown < 0)
        return FALSE;
    CRecordListHost* list = doc.FindListView(doc.CRegisterSet::GetRegister(shown));
    if (!list)
        return FALSE;
    list->FocusQuickSearch();
    return TRUE;
}
