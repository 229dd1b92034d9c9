#include "exchange/import/database/import_database_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/storage/database_exception.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/routines/import_routines.h"
#include "platform/dialogs/ddx.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_read_scope.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CImportDatabaseDlg, CImportDlg)

const ImportDatabaseTypeBox kImportDatabaseTypeBoxes[9] = {
    {39733, kRegAnimal}, {39735, kRegContact}, {41458, kRegAcct},        {39734, kRegAppt},    {41459, kRegJabRec},
    {41463, kRegVetRec}, {41460, kRegMating},  {41462, kRegTrialMating}, {41461, kRegShowing},
};

const int kImportDatabasePassOrder[9] = {kRegContact, kRegAnimal, kRegMating, kRegTrialMating, kRegAcct,
                                         kRegAppt,    kRegJabRec, kRegVetRec, kRegShowing};

namespace {

// The fields of a record type that registered with all of `flags`, in table order.
CFieldIdList FieldsWithFlag(const CFieldTable& table, DWORD flag)
{
    CFieldIdList ids;
    for (int i = 0; i < table.m_fieldIds.GetCount(); ++i)
        if (table.GetFieldFlags(table.m_fieldIds[i]) & flag)
            ids.Add(table.m_fieldIds[i]);
    return ids;
}

CMainDocSettings* SettingsOf(CDatabaseDoc* doc)
{
    auto* main = dynamic_cast<CMainDatabaseDoc*>(doc);
    return main ? main->GetMainSettings() : nullptr;
}

// Field id of record n of a register of the source as a value of its own, or null when the
// record does not set it. A record that is unpacked gives a copy of its value; any other
// is not unpacked for it: the value is decoded from its packed entry (one walk of the entry
// serves all the fields read inside a CRecordReadScope of the record).
CFieldValue* TakeSourceValue(CRecordRegister* reg, LONG n, int id)
{
    if (const CRecord* record = reg->PeekRecord(n)) {
        const CFieldValue* value = record->PeekField(id);
        return value && value->IsSet() ? value->Clone() : nullptr;
    }
    if (!reg->m_pFieldTable || !reg->m_pFieldTable->HasField(id))
        return nullptr;
    std::unique_ptr<CFieldValue> value(reg->GetPackedField(n, id));
    if (!value)
        ThrowDatabaseException(kClusterDamaged, kClusterSubcodeFieldDecode);
    return value->IsSet() ? value.release() : nullptr;
}

} // namespace

CImportDatabaseDlg::CImportDatabaseDlg(CDatabaseDoc* doc, CWnd* parent)
    : CImportDlg(doc, IDD_IMPORT_DATABASE, parent), m_pSourceDoc(std::make_unique<CMainDatabaseDoc>())
{
    // A linked record is known by its unique fields, then by its required ones.
    for (int type = 0; type < int(m_linkedFieldIds.size()); ++type) {
        const CRecordRegister* reg = doc ? GetRegisterOfType(doc, type) : nullptr;
        if (!reg || !reg->m_pFieldTable)
            continue;
        const CFieldTable& table = *reg->m_pFieldTable;
        CFieldIdList& ids = m_linkedFieldIds[std::size_t(type)];
        ids = table.m_uniqueFields;
        ids.AppendMissing(FieldsWithFlag(table, kFieldFlagUnique));
        ids.AppendMissing(table.m_requiredFields);
        ids.AppendMissing(FieldsWithFlag(table, kFieldFlagRequired));
    }
    if (CMainDocSettings* settings = SettingsOf(doc))
        m_options.FromString(settings->m_strDatabaseImportOptions);
    m_pOptions = &m_options;
    m_fileTypes.Add(FILETYPE_DATABASE);
    m_bOfferClipboard = 0;
    m_bWarnAddAll = 0;
    m_nRegister = kRegAnimal;
    m_bAutomatic = 0;
}

CImportDatabaseDlg::~CImportDatabaseDlg()
{
    if (m_pSourceDoc)
        m_pSourceDoc->DeleteContents();
}

void CImportDatabaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportDlg::DoDataExchange(pDX);
    for (const ImportDatabaseTypeBox& box : kImportDatabaseTypeBoxes)
        DDX_FlagCheck(pDX, box.controlId, m_options.m_nRecordTypes, 1u << box.reg);
}

void CImportDatabaseDlg::StoreOptions()
{
    if (CMainDocSettings* settings = SettingsOf(m_pDoc))
        settings->m_strDatabaseImportOptions = m_options.ToString();
    m_typesToImport.RemoveAll();
    for (int type : kImportDatabasePassOrder)
        if (m_options.m_nRecordTypes & (1u << type))
            m_typesToImport.Add(DWORD(type));
}

CImportOptionsDlg* CImportDatabaseDlg::CreateOptionsDlg()
{
    return new CImportDatabaseOptionsDlg(this);
}

void CImportDatabaseDlg::CopyOptions(CImportOptions& destination, const CImportOptions& source)
{
    destination.Copy(source);
}

CString CImportDatabaseDlg::OpenSource(const char* fileName)
{
    // Read only to take from: no conversion of an older file, no repair, and a hundred
    // unpacked records per register at most.
    m_pSourceDoc->SetSourceMode(TRUE);
    m_nRecordsRead = 0;
    ForgetLinkedValues();
    if (!fileName || !*fileName || !m_pSourceDoc->OnOpenDocument(fileName))
        return FileErrorText(1, fileName, FILETYPE_DATABASE);
    return CString();
}

void CImportDatabaseDlg::CloseSource(const char*)
{
    ForgetLinkedValues();
    m_pSourceDoc->DeleteContents();
}

void CImportDatabaseDlg::ForgetLinkedValues()
{
    m_linkedValues.clear();
}

const CImportDatabaseDlg::LinkedValues& CImportDatabaseDlg::LinkedValuesOf(CRecordRegister* reg, int type, LONG m)
{
    if (m_linkedValues.empty())
        m_linkedValues.resize(kLinkedValuePlaces);
    LinkedValues& place = m_linkedValues[(std::size_t(m) + std::size_t(type) * 977) % kLinkedValuePlaces];
    if (place.type == type && place.record == m)
        return place;
    // Marked empty first: a damaged entry that stops the reading leaves no half-read values.
    place.type = -1;
    place.record = -1;
    place.values.clear();
    const CRecordReadScope scope(reg, m);
    const CFieldIdList& identifying = m_linkedFieldIds[std::size_t(type)];
    for (int j = 0; j < identifying.GetCount(); ++j)
        if (CFieldValue* part = TakeSourceValue(reg, m, identifying[j]))
            place.values.emplace_back(part);
    place.type = type;
    place.record = m;
    return place;
}

BOOL CImportDatabaseDlg::BeginPass(int pass)
{
    if (pass < 0 || pass >= m_typesToImport.GetSize())
        return FALSE;
    m_nPass = pass;
    m_nNextRecord = 0;
    m_passFieldIds.RemoveAll();
    m_passFieldSlots.clear();
    const CRecordRegister* source = GetRegisterOfType(m_pSourceDoc.get(), int(m_typesToImport[pass]));
    if (source && source->m_pFieldTable) {
        GetImportableFieldIds(m_passFieldIds, *source->m_pFieldTable);
        m_passFieldIds.RemoveIds(FieldsWithFlag(*source->m_pFieldTable, kFieldFlagComputedName));
        m_passFieldIds.RemoveIds(source->m_pFieldTable->m_computedNameFields);
        for (int i = 0; i < m_passFieldIds.GetCount(); ++i)
            m_passFieldSlots.push_back(source->m_pFieldTable->m_fieldIds.IndexOf(m_passFieldIds[i]));
    }
    return TRUE;
}

BOOL CImportDatabaseDlg::ReadNextRecord(int* failed)
{
    *failed = 0;
    if (m_nPass < 0 || m_nPass >= m_typesToImport.GetSize())
        return FALSE;
    const int type = int(m_typesToImport[m_nPass]);
    // Both databases are asked for the register of the type: a database made without some
    // types keeps its registers at other positions.
    CRecordRegister* source = GetRegisterOfType(m_pSourceDoc.get(), type);
    CRecordRegister* target = m_pDoc ? GetRegisterOfType(m_pDoc, type) : nullptr;
    if (!source || !source->m_pFieldTable || !target)
        return FALSE;
    const CRecordBitset& candidates = m_options.m_bTaggedOnly ? source->m_tagged : source->m_allocated;
    const LONG n = m_nNextRecord < 0x100000 ? candidates.FindNext(m_nNextRecord) : 0x100000;
    if (n >= 0x100000)
        return FALSE;
    m_nNextRecord = n + 1;
    ++m_nRecordsRead;
    try {
        // The record itself is unpacked (it is read whole); the records it links to give only
        // the values that identify them, decoded from their packed entries in one walk each:
        // no record objects are made for them.
        const CRecord* record = source->GetRecord(n);
        if (!record)
            return TRUE;
        // The record's values are read where it holds them, by the places of the pass's
        // fields in its type's table.
        const bool bySlot = record->m_pFieldTable == source->m_pFieldTable &&
            m_passFieldSlots.size() == std::size_t(m_passFieldIds.GetCount());
        for (int i = 0; i < m_passFieldIds.GetCount(); ++i) {
            const int f = m_passFieldIds[i];
            std::unique_ptr<CFieldValue> value;
            if (bySlot) {
                const CFieldValue* held = record->m_values.GetAt(m_passFieldSlots[std::size_t(i)]);
                if (held && held->IsSet())
                    value.reset(held->Clone());
            } else {
                value.reset(TakeSourceValue(source, n, f));
            }
            if (!value)
                continue;
            if (value->GetKind() != FieldKindLink) {
                AddImportValue(target, value.release(), 0);
                continue;
            }
            // The link's record number means nothing here: the linked record goes by the
            // values that identify it.
            const CFieldTable::LinkDef* link = source->m_pFieldTable->FindLinkByField(f);
            CRecordRegister* linked = link ? GetRegisterOfType(m_pSourceDoc.get(), link->targetRegister) : nullptr;
            const LONG m = LONG(value->GetValueWord());
            if (!linked || !linked->IsAllocated(m) || link->targetRegister < 0 ||
                std::size_t(link->targetRegister) >= m_linkedFieldIds.size())
                continue;
            for (const auto& part : LinkedValuesOf(linked, link->targetRegister, m).values)
                AddImportValue(target, part->Clone(), f);
        }
    } catch (CDatabaseException& e) {
        // A damaged record of the source: the run stops and takes back what it wrote.
        ErrorBox(nullptr, 0, "%s", e.GetMessageText(m_options.m_strFileName).GetString());
        *failed = 1;
        return FALSE;
    }
    // Each register of the source keeps at most a hundred records unpacked.
    m_pSourceDoc->TrimAllRegisters(FALSE);
    return TRUE;
}

CImportDatabaseOptionsDlg::CImportDatabaseOptionsDlg(CImportDatabaseDlg* owner)
    : CImportOptionsDlg(IDD_IMPORT_DATABASE_OPTIONS, owner)
{
    if (owner)
        m_options.Copy(owner->m_options);
    m_pOptions = &m_options;
}

void CImportDatabaseOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportOptionsDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_IMPORT_DATABASE_TAGGED_ONLY, m_options.m_bTaggedOnly);
}

void InstallImportDatabaseCommand()
{
    SetDocumentCommandHandler(ID_IMPORT_DATABASE, [](CDatabaseDoc& doc) {
        CImportDatabaseDlg dialog(&doc, AfxGetMainWnd());
        dialog.DoModal();
    });
}
