/*
 * Prepares the import dialog for one register and checks a list of import fields for fields
 * written twice. The check turns each written field into a number and collects the numbers in one
 * set: a field of the record type goes in by its own id, a field reached through a link by link
 * and id together. The file's helpers decide which of the two applies and find the register that
 * names the linked field in the error text.
 */
#include "exchange/import/field_list_import_dlg.h"

#include "database/document/database_doc.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"

#include <set>

IMPLEMENT_DYNAMIC(CFieldListImportDlg, CImportDlg)

namespace {

constexpr DWORD kTextFileType = 16;

// The register a link field of reg's record type leads to; null when it is no link field.
CRecordRegister* LinkedRegister(CRecordRegister* reg, int fieldId)
{
    if (!reg || !reg->m_pFieldTable)
        return nullptr;
    const CFieldTable& table = *reg->m_pFieldTable;
    // The slot is asked first; the link definitions answer when the field has no link slot or its
    // slot names no register.
    const int slot = table.GetLinkSlot(fieldId);
    int type = slot >= 0 ? table.GetSlotLinkedRegister(slot) : -1;
    if (type < 0)
        if (const CFieldTable::LinkDef* link = table.FindLinkByField(fieldId))
            type = link->targetRegister;
    if (type < 0)
        return nullptr;
    if (type == reg->m_nIndex)
        return reg;
    return GetRegisterOfType(reg->m_pDocument, type);
}

BOOL IsLinkField(CRecordRegister* reg, int fieldId)
{
    if (!reg || !reg->m_pFieldTable)
        return FALSE;
    return reg->m_pFieldTable->GetLinkSlot(fieldId) >= 0 || reg->m_pFieldTable->FindLinkByField(fieldId);
}

} // namespace

CFieldListImportDlg::CFieldListImportDlg(CDatabaseDoc* doc, UINT templateId, int reg, CWnd* parent)
    : CImportDlg(doc, templateId, parent)
{
    if (m_pDoc)
        m_pDoc->ShowRegisterView(reg);
    m_fileTypes.Add(kTextFileType);
    m_nRegister = reg;
}

CString CFieldListImportDlg::CheckImportFieldList(const std::vector<CImportFieldTarget>& fields, CRecordRegister* reg)
{
    std::set<long long> seen;
    for (const CImportFieldTarget& field : fields) {
        // An ignored field writes nothing, so a list may hold several of them.
        if (field.target == 1)
            continue;
        CFieldIdList written;
        if (field.converter)
            field.converter->GetFieldIds(written);
        else
            written.Add(field.linkSubField ? field.linkSubField : field.target);
        if (!IsLinkField(reg, field.target)) {
            for (int i = 0; i < written.GetCount(); ++i) {
                const int id = written.GetAt(i);
                if (!seen.insert(id).second) {
                    CString text;
                    text.Format("Duplicate field detected - %s.", reg ? reg->GetFieldName(id).GetString() : "");
                    return text;
                }
            }
            continue;
        }
        CRecordRegister* linked = LinkedRegister(reg, field.target);
        for (int i = 0; i < written.GetCount(); ++i) {
            const int id = written.GetAt(i);
            // Keeps the same linked field apart under different links: field 3 through link 12
            // gives 12 + 3 * 65536 = 196620, through link 13 it gives 196621.
            const long long key = field.target + (long long)id * 65536;
            if (!seen.insert(key).second) {
                CString text;
                // reg needs no null test here, since IsLinkField answers FALSE for a null
                // register.
                text.Format("Duplicate field detected - %s:%s.", reg->GetFieldName(field.target).GetString(),
                            linked ? linked->GetFieldName(id).GetString() : "");
                return text;
            }
        }
    }
    return fields.empty() ? CString("No import fields were specified.") : CString();
}
