#include "forms/printing/record_form_printing.h"

#include "controls/recent_list.h"
#include "database/database_doc.h"
#include "database/doc_settings.h"
#include "forms/printing/print_form_dlg.h"
#include "records/common/record_output.h"
#include "records/common/record_scope.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

void PrintDocumentFormFromList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = index ? index->m_pRegister : nullptr;
    if (!reg)
        return;
    // The form printed last comes first; without one the dialog starts on the first form
    // of its list.
    CString formName;
    auto* doc = dynamic_cast<CDatabaseDoc*>(reg->m_pDocument);
    if (CDocSettings* settings = doc ? doc->GetSettings() : nullptr)
        if (CRecentList* recent = settings->GetDocFormPrintList(int(reg->m_nIndex)))
            if (recent->GetCount() > 0)
                formName = recent->GetAt(0);
    CPrintFormDlg dialog(IDD_PRINT_CHOSEN_FORM, reg, parent, formName, "", index, current, CRecordScope::kCurrent);
    dialog.DoModal();
}

void InstallDocumentFormPrinting()
{
    InstallRecordFormPrinter(&PrintDocumentFormFromList);
}
