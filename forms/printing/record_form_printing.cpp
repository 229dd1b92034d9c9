#include "forms/printing/record_form_printing.h"

#include "controls/recent_list.h"
#include "database/database_doc.h"
#include "database/doc_settings.h"
#include "forms/printing/form_bitmap_export_dlg.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/types/form_base.h"
#include "forms/types/form_lists.h"
#include "records/common/record_output.h"
#include "records/common/record_scope.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

namespace {

// The form the user printed last for the register's record type; empty when none.
CString LastPrintedFormName(CRecordRegister* reg)
{
    auto* doc = dynamic_cast<CDatabaseDoc*>(reg->m_pDocument);
    if (CDocSettings* settings = doc ? doc->GetSettings() : nullptr)
        if (CRecentList* recent = settings->GetDocFormPrintList(int(reg->m_nIndex)))
            if (recent->GetCount() > 0)
                return recent->GetAt(0);
    return CString();
}

} // namespace

CString ChooseFormToSave(CRecordRegister* reg)
{
    CString name;
    if (!reg)
        return name;
    CFormList* list = GetRegisterFormList(*reg, 0, TRUE);
    if (!list)
        return name;
    // The list fills itself from the record type's built-in forms the first time.
    list->Refresh();
    CString text;
    name = LastPrintedFormName(reg);
    if (!name.IsEmpty() && list->m_settings.Lookup(name, text))
        return name;
    // Else the first form as the print dialog's sorted list shows them.
    name.Empty();
    for (POSITION pos = list->m_settings.GetStartPosition(); pos;) {
        CString key;
        list->m_settings.GetNextAssoc(pos, key, text);
        if (name.IsEmpty() || key.CompareNoCase(name) < 0)
            name = key;
    }
    return name;
}

void PrintDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    // The form printed last comes first; without one the dialog starts on the first form
    // of its list.
    CPrintFormDlg dialog(IDD_PRINT_CHOSEN_FORM, reg, parent, LastPrintedFormName(reg), "", index, current,
                         CRecordScope::kCurrent);
    dialog.DoModal();
}

BOOL PrintNamedDocumentForm(CWnd* parent, CRecordIndex* index, LONG current, CString& formName)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return FALSE;
    CPrintFormDlg dialog(IDD_PRINT_CHOSEN_FORM, reg, parent, formName, "", index, current, CRecordScope::kCurrent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    formName = dialog.m_strFormName;
    return TRUE;
}

void SaveDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    const CString name = ChooseFormToSave(reg);
    const CString text = LookUpDocumentFormText(reg, name);
    if (text.IsEmpty()) {
        ErrorBox(nullptr, 0, "Invalid form name '%s'", name.GetString());
        return;
    }
    CFormBitmapExportDlg dialog(reg, parent, name, text, index, current, CRecordScope::kCurrent);
    dialog.DoModal();
}

void InstallDocumentFormPrinting()
{
    InstallRecordFormPrinter(&PrintDocumentFormFromList);
    InstallRecordFormSaver(&SaveDocumentFormFromList);
    InstallNamedRecordFormPrinter(&PrintNamedDocumentForm);
}
