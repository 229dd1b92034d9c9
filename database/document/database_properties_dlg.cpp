#include "database/document/database_properties_dlg.h"

#include "core/files/paths.h"
#include "database/document/database_doc.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CDatabasePropertiesDlg, CMyDialog)

CDatabasePropertiesDlg::CDatabasePropertiesDlg(CDatabaseDoc* doc, CWnd* parent)
    : CMyDialog(kTemplateId, parent), m_pDoc(doc)
{
}

CString CDatabasePropertiesDlg::BuildName(const CDatabaseDoc& doc)
{
    const CString& path = doc.GetPathName();
    return path.IsEmpty() ? doc.GetTitle() : path;
}

CString CDatabasePropertiesDlg::BuildDetails(CDatabaseDoc& doc)
{
    CString details;
    if (doc.m_nFileSize > 0) {
        CString perRecord;
        if (doc.m_nTotalRecords >= 1000) {
            const ULONGLONG total = ULONGLONG(doc.m_nTotalRecords);
            const ULONGLONG bytes = (ULONGLONG(doc.m_nFileSize) + total - 1) / total;
            perRecord.Format(" (%llu bytes per record)", static_cast<unsigned long long>(bytes));
        }
        details.Format(" File size was %s when last written%s\r\n\r\n", FormatByteSize(doc.m_nFileSize, 1).GetString(),
                       perRecord.GetString());
    }
    for (int i = 0; i < doc.GetRegisterCount(); ++i) {
        CRecordRegister* reg = doc.GetRegister(i);
        const LONG count = reg->m_allocated.GetCount();
        CString noun;
        if (reg->m_pFieldTable)
            noun = ExpandedTerms(count == 1 ? reg->m_pFieldTable->m_strSingular : reg->m_pFieldTable->m_strPlural);
        CString line;
        line.Format(" %ld %s\r\n", long(count), noun.GetString());
        details += line;
    }
    return details;
}

BOOL CDatabasePropertiesDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    if (m_pDoc) {
        m_name.SetWindowText(BuildName(*m_pDoc));
        m_details.SetWindowText(BuildDetails(*m_pDoc));
    }
    return result;
}

void CDatabasePropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameId, m_name);
    DDX_Control(pDX, kDetailsId, m_details);
}
