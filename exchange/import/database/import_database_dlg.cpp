#include "exchange/import/database/import_database_dlg.h"

#include "platform/files/output_path.h"

#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/storage/database_exception.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/routines/import_routines.h"
#include "platform/dialogs/ddx.h"
#include "platform/files/file.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/records/record_number_array.h"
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

// The other database as the import reads it: a failed open is not shown by the document
// but kept, so that the import tells it in its one message.
class CImportSourceDoc final : public CMainDatabaseDoc {
public:
    explicit CImportSourceDoc(CString& failure) : m_failure(failure) { }

    void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL, UINT) override
    {
        if (auto* db = dynamic_cast<CDatabaseException*>(e))
            m_failure = db->GetMessageText(lpszPathName);
        else if (e)
            m_failure = e->GetMessageText();
        m_failure.Trim();
    }

private:
    CString& m_failure;
};

} // namespace

CImportDatabaseDlg::CImportDatabaseDlg(CDatabaseDoc* doc, CWnd* parent)
    : CImportDlg(doc, IDD_IMPORT_DATABASE, parent), m_pSourceDoc(std::make_unique<CImportSourceDoc>(m_strSourceFailure))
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
    // The mode the user chose last time.
    m_bAutomatic = m_options.m_bAutomatic ? 1 : 0;
}

CImportDatabaseDlg::~CImportDatabaseDlg()
{
    m_pReadRecord.reset();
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
    m_options.m_bAutomatic = m_bAutomatic ? 1 : 0;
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
    m_pReadRecord.reset();
    m_passLinks.clear();
    ForgetLinkedValues();
    // Only an ordinary file is opened: a pipe would hold the open, a device never end.
    if (!fileName || !*fileName || !VlIsRegularFileToRead(fileName))
        return FileReadErrorText(fileName, FILETYPE_DATABASE);
    m_strSourceFailure.Empty();
    if (!m_pSourceDoc->OnOpenDocument(fileName)) {
        CString text = FileErrorText(1, fileName, FILETYPE_DATABASE);
        if (!m_strSourceFailure.IsEmpty()) {
            text.TrimRight();
            text += "\n\n" + m_strSourceFailure;
        }
        return text;
    }
    // The passes go through the records in file order: the clusters still in the file are
    // read in windows of many, not each with reads of its own.
    for (int i = 0; i < m_pSourceDoc->GetRegisterCount(); ++i)
        if (const CRecordRegister* reg = m_pSourceDoc->GetRegister(i); reg && reg->m_pSavedClusters)
            reg->m_pSavedClusters->file->SetReadAhead(kSourceReadAheadBytes);
    return CString();
}

void CImportDatabaseDlg::CloseSource(const char*)
{
    ForgetLinkedValues();
    m_passLinks.clear();
    m_pReadRecord.reset();
    m_pSourceDoc->DeleteContents();
}

void CImportDatabaseDlg::ForgetLinkedValues()
{
    m_linkedValues.clear();
}

CImportDatabaseDlg::LinkedValues& CImportDatabaseDlg::LinkedValues::operator=(LinkedValues&& other) noexcept
{
    if (this == &other)
        return *this;
    Clear();
    m_nRecord = other.m_nRecord;
    m_nType = other.m_nType;
    m_nCount = other.m_nCount;
    for (int i = 0; i < kInPlace; ++i) {
        m_inPlace[i] = other.m_inPlace[i];
        other.m_inPlace[i] = nullptr;
    }
    m_more = std::move(other.m_more);
    other.m_nRecord = -1;
    other.m_nType = -1;
    other.m_nCount = 0;
    return *this;
}

void CImportDatabaseDlg::LinkedValues::Add(CFieldValue* value)
{
    if (!value)
        return;
    std::unique_ptr<CFieldValue> owned(value);
    if (m_nCount < kInPlace) {
        m_inPlace[m_nCount] = owned.release();
    } else {
        if (!m_more)
            m_more = std::make_unique<std::vector<std::unique_ptr<CFieldValue>>>();
        m_more->push_back(std::move(owned));
    }
    ++m_nCount;
}

void CImportDatabaseDlg::LinkedValues::Clear()
{
    m_nRecord = -1;
    m_nType = -1;
    for (CFieldValue*& value : m_inPlace) {
        delete value;
        value = nullptr;
    }
    m_more.reset();
    m_nCount = 0;
}

void CImportDatabaseDlg::LinkedValues::Prefetch() const
{
    __builtin_prefetch(this);
}

const CImportDatabaseDlg::LinkedValues& CImportDatabaseDlg::LinkedValuesOf(CRecordRegister* reg, int type, LONG m)
{
    if (m_linkedValues.empty())
        m_linkedValues.resize(kLinkedValuePlaces);
    LinkedValues& place = m_linkedValues[LinkedValuePlace(type, m)];
    if (place.Holds(type, m))
        return place;
    // Emptied first: a damaged entry that stops the reading leaves no half-read values.
    place.Clear();
    const CRecordReadScope scope(reg, m);
    const CFieldIdList& identifying = m_linkedFieldIds[std::size_t(type)];
    for (int j = 0; j < identifying.GetCount(); ++j)
        place.Add(TakeSourceValue(reg, m, identifying[j]));
    place.SetOwner(type, m);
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
    m_passSlotOfField.clear();
    m_bPassInSlotOrder = false;
    m_passLinks.clear();
    m_pReadRecord.reset();
    const CRecordRegister* source = GetRegisterOfType(m_pSourceDoc.get(), int(m_typesToImport[pass]));
    if (source && source->m_pFieldTable) {
        const CFieldTable& table = *source->m_pFieldTable;
        // A field registered for more than one link goes by the first, as the table finds it.
        for (const CFieldTable::LinkDef& link : table.GetLinks()) {
            if (link.fieldId < 0 || link.fieldId > 0xFFFF)
                continue;
            if (std::size_t(link.fieldId) >= m_passLinks.size())
                m_passLinks.resize(std::size_t(link.fieldId) + 1);
            PassLink& plan = m_passLinks[std::size_t(link.fieldId)];
            if (plan.type != -1)
                continue;
            if (link.targetRegister < 0 || std::size_t(link.targetRegister) >= m_linkedFieldIds.size()) {
                // Marked taken, so that a later link of the field is not used in its place.
                plan.linked = nullptr;
                plan.type = -2;
                continue;
            }
            plan.type = link.targetRegister;
            plan.linked = GetRegisterOfType(m_pSourceDoc.get(), link.targetRegister);
        }
        GetImportableFieldIds(m_passFieldIds, table);
        m_passFieldIds.RemoveIds(FieldsWithFlag(table, kFieldFlagComputedName));
        m_passFieldIds.RemoveIds(table.m_computedNameFields);
        m_bPassInSlotOrder = true;
        int last = -1;
        for (int i = 0; i < m_passFieldIds.GetCount(); ++i) {
            const int id = m_passFieldIds[i];
            const int slot = table.m_fieldIds.IndexOf(id);
            m_passFieldSlots.push_back(slot);
            // A field outside the table is never held, wherever it stands in the list.
            if (slot < 0 || id < 0)
                continue;
            if (std::size_t(id) >= m_passSlotOfField.size())
                m_passSlotOfField.resize(std::size_t(id) + 1, -1);
            m_passSlotOfField[std::size_t(id)] = slot;
            m_bPassInSlotOrder = m_bPassInSlotOrder && slot > last;
            last = slot;
        }
    }
    return TRUE;
}

CRecord* CImportDatabaseDlg::DecodeSourceRecord(CRecordRegister* source, LONG n)
{
    if (n < 0 || n > LONG(kMaxRecordNumber))
        return nullptr;
    const CRecordCluster* cluster = source->GetCluster(n >> 5);
    const int slot = int(n & 31);
    if (!cluster || cluster->IsLoaded(slot))
        return nullptr;
    if (!m_pReadRecord || m_pReadRecord->m_pRegister != source)
        m_pReadRecord.reset(source->CreateRecordObject(n));
    CRecord& record = *m_pReadRecord;
    if (record.m_pFieldTable != source->m_pFieldTable || record.m_values.GetSize() != record.m_pFieldTable->GetFieldCount())
        return nullptr;
    // The checks are those of unpacking the record: the entry's place in its group, then
    // its field bytes.
    const BYTE* data = nullptr;
    DWORD length = 0;
    if (!cluster->GetFieldBytes(slot, &data, &length))
        ThrowDatabaseException(kClusterDamaged, kClusterSubcodeEntryBounds);
    record.m_nRecordNumber = n;
    if (!record.UnpackEntry(source, data, length)) {
        // Half decoded: not kept for the next record.
        m_pReadRecord.reset();
        ThrowDatabaseException(kClusterDamaged, kClusterSubcodeEntryFields);
    }
    return &record;
}

void CImportDatabaseDlg::AddLinkedValues(CRecordRegister*, CRecordRegister* target, int f, LONG m)
{
    // The link's record number means nothing here: the linked record goes by the values
    // that identify it.
    const PassLink* link = PassLinkOf(f);
    if (!link || !link->linked || !link->linked->IsAllocated(m))
        return;
    const LinkedValues& values = LinkedValuesOf(link->linked, link->type, m);
    for (int i = 0; i < values.GetCount(); ++i)
        AddImportValue(target, values.GetAt(i)->Clone(), f);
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
        // The record is decoded whole, into the pass's read record; the records it links to
        // give only the values that identify them, decoded from their packed entries: no
        // record objects are made for them.
        CRecord* decoded = DecodeSourceRecord(source, n);
        if (decoded && m_bPassInSlotOrder) {
            // The values the record holds, in slot order, which is the pass's order; those
            // of the pass's fields that are set leave the read record for the engine.
            CFieldSlots& slots = decoded->m_values;
            const int held = slots.GetHeldCount();
            // The places of the records this one links to are brought in first: they are
            // wanted after its own values have gone to the engine.
            if (!m_linkedValues.empty())
                for (int i = 0; i < held; ++i)
                    if (const CFieldValue* value = slots.GetHeldValue(i))
                        if (const PassLink* link = PassLinkOf(value->m_nFieldId))
                            m_linkedValues[LinkedValuePlace(link->type, LONG(value->GetValueWord()))].Prefetch();
            for (int i = 0; i < held; ++i) {
                CFieldValue* value = slots.GetHeldValue(i);
                if (!value || value->m_nFieldId < 0 || std::size_t(value->m_nFieldId) >= m_passSlotOfField.size())
                    continue;
                const int slot = m_passSlotOfField[std::size_t(value->m_nFieldId)];
                if (slot < 0 || !value->IsSet())
                    continue;
                if (value->GetKind() == FieldKindLink) {
                    // Read where it is; marked not set, as a record without the link holds it.
                    const LONG m = LONG(value->GetValueWord());
                    value->m_bNotSet = 1;
                    AddLinkedValues(source, target, value->m_nFieldId, m);
                    continue;
                }
                slots.ForgetHeldValue(i);
                AddImportValue(target, value, 0);
            }
        } else {
            // A record held unpacked already is read as it stands, its values copied.
            const CRecord* record = decoded ? decoded : source->GetRecord(n);
            if (!record)
                return TRUE;
            const bool bySlot = record->m_pFieldTable == source->m_pFieldTable &&
                m_passFieldSlots.size() == std::size_t(m_passFieldIds.GetCount());
            for (int i = 0; i < m_passFieldIds.GetCount(); ++i) {
                const int f = m_passFieldIds[i];
                std::unique_ptr<CFieldValue> value;
                if (bySlot) {
                    const int slot = m_passFieldSlots[std::size_t(i)];
                    CFieldValue* held = record->m_values.GetAt(slot);
                    if (held && held->IsSet()) {
                        if (decoded && held->GetKind() != FieldKindLink) {
                            decoded->m_values.ElementAt(slot) = nullptr;
                            value.reset(held);
                        } else {
                            value.reset(held->Clone());
                            if (decoded)
                                held->m_bNotSet = 1;
                        }
                    }
                } else {
                    value.reset(TakeSourceValue(source, n, f));
                }
                if (!value)
                    continue;
                if (value->GetKind() == FieldKindLink)
                    AddLinkedValues(source, target, f, LONG(value->GetValueWord()));
                else
                    AddImportValue(target, value.release(), 0);
            }
        }
    } catch (CDatabaseException& e) {
        // A damaged record of the source: the run stops and takes back what it wrote.
        m_pReadRecord.reset();
        ErrorBox(nullptr, 0, "%s", e.GetMessageText(m_options.m_strFileName).GetString());
        *failed = 1;
        return FALSE;
    }
    // Each register of the source keeps at most a hundred records unpacked (a record the
    // read record could not take was unpacked).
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
