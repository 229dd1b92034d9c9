#include "health/show_wizard/class_entries_dlg.h"

#include "database/indexes/sort_order.h"
#include "health/shows/show_record.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

CClassEntriesDlg::CClassEntriesDlg(CWnd* parent, CRecordRegister* shows, const ShowInfo& show, const ClassInfo& cls)
    : CRecordListSubDlg(kClassEntriesTemplate, parent), m_show(show), m_class(cls)
{
    m_strTitle = "classentsdlg";
    m_pRegister = shows;
    m_dwNewRecordMode = kClassEntryLockedFields;
    m_dwUpdateMode = kClassEntryLockedFields;
    AddShowFieldValues(m_show, m_initialValues);
    AddClassFieldValues(m_class, m_initialValues);
}

CString CClassEntriesDlg::GetTitleLine() const
{
    return m_show.GetCaption() + ", " + m_class.GetDescription(m_pRegister);
}

std::unique_ptr<CRecordIndex> CClassEntriesDlg::CreateIndex(CSelectionCriteria& criteria)
{
    if (!m_pRegister)
        return nullptr;
    CSortOrder order;
    order.AddFieldKey(*m_pRegister, kShowFieldPlacing, TRUE);
    CColumnDefList columns;
    for (int id : {kShowFieldAnimal, kShowFieldCatalogueNumber, kShowFieldPlacing, kShowFieldPoints})
        columns.Add(CColumnDef(id));
    const CShowClassCriteria exact(m_show, m_class);
    // The list takes the case-ignoring conditions first; OnInitDialog narrows it to the
    // exact show and class.
    criteria = exact;
    return std::make_unique<CRecordIndex>("s-a-classents", "", m_pRegister, order, exact, FALSE, FALSE, -1, &columns);
}

BOOL CClassEntriesDlg::OnInitDialog()
{
    const BOOL result = CRecordListSubDlg::OnInitDialog();
    if (!m_pIndex)
        return result;
    // Records of a show or class whose name differs only in letter case are another
    // show's or class's entries: the list keeps to the exact show and class, and so does
    // every record added while it is open.
    m_pIndex->ChangeCriteria(CShowClassCriteria(m_show, m_class), nullptr);
    Refresh();
    SetDlgItemText(IDC_CLASS_ENTRIES_TITLE, GetTitleLine());
    // The template's OK button is never used here: Close ends the dialog.
    if (CWnd* ok = GetDlgItem(IDOK)) {
        ok->EnableWindow(FALSE);
        ok->ShowWindow(SW_HIDE);
    }
    return result;
}
