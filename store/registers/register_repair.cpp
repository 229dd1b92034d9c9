// Check and repair of a register, and the clearing of its History fields. The document
// runs the five steps over all its registers; each register mends its own records and
// reports what it found in the shared log, one line per problem.
#include "core/text/folding.h"
#include "platform/base/exceptions.h"
#include "platform/collections/coll_arrays.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

#include <map>
#include <set>
#include <string>
#include <vector>
#include "store/registers/register_types.h"

namespace {

void Advance(CProgressWnd* progress)
{
    if (progress)
        progress->SetPos(progress->m_nPos + 1);
}

void DropBackReferences(CRecord& record)
{
    record.m_nBackRefs = 0;
    std::free(record.m_backRefs.m_pData);
    record.m_backRefs.m_pData = nullptr;
    record.m_backRefs.m_nLength = record.m_backRefs.m_nCapacity = 0;
}

// A text as the text kind compares it: each character by its accent-and-case folding.
std::string FoldedKey(const CString& text)
{
    const BYTE* fold = GetNoCaseFoldingTable();
    std::string key(text.GetString(), std::size_t(text.GetLength()));
    for (char& c : key)
        c = char(fold[BYTE(c)]);
    return key;
}

// Gives a required field that is missing or empty a value that shows it was filled in by
// the repair (a text gets the one given); answers the value as text, or false for a link,
// which cannot be invented.
BOOL FillRequiredPlaceholder(CRecord& record, int id, FieldKind kind, const CString& text, CString& shown)
{
    switch (kind) {
    case FieldKindText:
        record.SetTextField(id, text);
        break;
    case FieldKindFlag:
        record.SetFlagField(id, 0);
        break;
    case FieldKindInt:
        record.SetInt(id, 0);
        break;
    case FieldKindCurrency:
        record.SetCurrency(id, CurrencyValue::GivenZero());
        break;
    case FieldKindTime:
        record.SetTime(id, 0);
        break;
    case FieldKindDate: {
        DateValue today;
        today.SetToday();
        record.SetDate(id, today);
        break;
    }
    default:
        return FALSE;
    }
    const CFieldValue* value = record.PeekField(id);
    if (!value || !value->IsSet())
        return FALSE;
    shown = value->Render(record.m_pRegister, record.m_nRecordNumber, CStringArray(), 0);
    return TRUE;
}

// The record of a slot, unpacked when needed. An entry that no longer decodes is not a
// reason to stop a walk over all records: the walk goes on with what could be decoded.
CRecord* LoadForRepair(CRecordCluster& cluster, int slot)
{
    if (!cluster.IsLoaded(slot))
        cluster.UnpackSlot(slot, FALSE);
    return cluster.GetSlot(slot);
}

// The text the repair gives a required text field left empty: "(missing)"; for a unique
// field the first of "(missing)", "(missing 2)", "(missing 3)"... that no record holds in
// the field, compared as the text kind compares (the texts in use are gathered into taken
// once per field).
CString MakeRepairPlaceholder(CRecordRegister& reg, int fieldId, std::map<int, std::set<std::string>>& taken)
{
    const CString plain = CRecordRegister::kRequiredPlaceholderText;
    if (!reg.m_pFieldTable || !reg.m_pFieldTable->m_uniqueFields.Contains(fieldId) ||
        reg.m_pFieldTable->GetFieldKind(fieldId) != FieldKindText)
        return plain;
    // A unique field's placeholder must clash with no other record: the first of
    // "(missing)", "(missing 2)", "(missing 3)"... that no record holds in the field.
    auto found = taken.find(fieldId);
    if (found == taken.end()) {
        std::set<std::string>& texts = taken[fieldId];
        for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
            try {
                CFieldRef ref;
                const CFieldValue* value = reg.GetRecordField(ref, n, fieldId, VariantCurrent);
                if (value && value->IsSet() && value->GetKind() == FieldKindText)
                    texts.insert(FoldedKey(static_cast<const CTextFieldValue*>(value)->m_strText));
            } catch (CException&) {
                // A record whose field does not decode holds no text that could clash.
            }
        }
        found = taken.find(fieldId);
    }
    std::set<std::string>& texts = found->second;
    CString text = plain;
    for (int k = 2; texts.count(FoldedKey(text)); ++k)
        text.Format("(missing %d)", k);
    texts.insert(FoldedKey(text));
    return text;
}

} // namespace

const char* CRecordRegister::GetRepairStepText(int step)
{
    static const char* const texts[kRepairStepCount] = {"Checking for damaged records...", "Checking references...",
                                                        "Relinking...", "Rebuilding indexes...",
                                                        "Final adjustments..."};
    return step >= 0 && step < kRepairStepCount ? texts[step] : "";
}

void CRecordRegister::ShowRepairStep(int step, CProgressWnd* progress)
{
    if (progress && step >= 0 && step < kRepairStepCount)
        progress->SetTextFmt("%s", GetRepairStepText(step));
}

void CRecordRegister::CountRepairWork(int step, LONG* before, LONG* total)
{
    const LONG records = m_allocated.GetCount();
    const LONG amounts[kRepairStepCount] = {records, records, records, LONG(m_indexes.size()) * (records + 1), 1};
    LONG below = 0, all = 0;
    for (int i = 0; i < kRepairStepCount; ++i) {
        if (i < step)
            below += amounts[i];
        all += amounts[i];
    }
    if (before)
        *before = below;
    if (total)
        *total = all;
}

void CRecordRegister::RunRepairStep(int step, CProgressWnd* progress, BOOL* proceed, BOOL* repeat, CStringArray& log)
{
    *proceed = 1;
    *repeat = 0;
    switch (step) {
    case 0:
        RepairDamagedRecords(progress, log);
        break;
    case 1:
        RepairReferences(progress, repeat, log);
        break;
    case 2:
        RepairRelink(progress);
        break;
    case 3:
        RepairIndexesAndTags(progress, log);
        break;
    case 4:
        RepairEditHandler(progress);
        break;
    default:
        break;
    }
}

void CRecordRegister::RepairDamagedRecords(CProgressWnd* progress, CStringArray& log)
{
    // Every changed record is written back first, so that each slot is judged by its
    // packed entry alone.
    for (LONG c = 0; c <= m_nLastCluster && m_ppClusters; ++c)
        if (CRecordCluster* cluster = m_ppClusters[c])
            cluster->Pack(m_allocated.GetWord(c));

    CString line;
    for (LONG c = 0; c <= kMaxClusterIndex; ++c) {
        CRecordCluster* cluster = GetCluster(c);
        // Beyond the cluster table only allocated numbers can be wrong.
        if (!cluster && m_allocated.GetWord(c) == 0)
            continue;
        for (int s = 0; s < kClusterSlots; ++s) {
            const LONG n = c * kClusterSlots + s;
            if (!m_allocated.IsSet(n)) {
                if (cluster && cluster->UnpackSlot(s, FALSE)) {
                    line.Format("E%s register: unallocated record %d removed", m_strTypeTitle.GetString(), int(n));
                    log.Add(line);
                    delete cluster->TakeRecord(s);
                }
                continue;
            }
            Advance(progress);
            if (!cluster) {
                FreeRecordNumber(n);
                line.Format("E%s register: missing cluster for record %d - removed", m_strTypeTitle.GetString(),
                            int(n));
                log.Add(line);
                continue;
            }
            if (cluster->UnpackSlot(s, FALSE)) {
                CRecord* record = cluster->GetSlot(s);
                // Step 2 rebuilds every back-reference from the links.
                DropBackReferences(*record);
                cluster->m_dwChanged |= 1u << s;
                record->ApplyFieldDefaults();
                record->RecomputeDerivedFields();
                continue;
            }
            const CString title = cluster->GetSlot(s) ? cluster->GetSlot(s)->GetTitle() : CString();
            CRecord* record = cluster->TakeRecord(s);
            FreeRecordNumber(n);
            line.Format("E%s register: record %d(%s) damaged - removed", m_strTypeTitle.GetString(), int(n),
                        title.GetString());
            log.Add(line);
            delete record;
        }
        if (cluster)
            cluster->Pack(m_allocated.GetWord(c));
    }
}

void CRecordRegister::RepairReferences(CProgressWnd* progress, BOOL* repeat, CStringArray& log)
{
    if (!m_pFieldTable)
        return;
    CString line;
    // The placeholder texts of unique fields given so far, and those the records hold.
    std::map<int, std::set<std::string>> placeholders;
    for (LONG c = 0; c <= m_nLastCluster; ++c) {
        CRecordCluster* cluster = GetCluster(c);
        if (!cluster)
            continue;
        for (int s = 0; s < kClusterSlots; ++s) {
            const LONG n = c * kClusterSlots + s;
            if (!m_allocated.IsSet(n))
                continue;
            Advance(progress);
            CRecord* record = LoadForRepair(*cluster, s);
            if (!record)
                continue;
            BOOL changed = 0;
            for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks()) {
                const CFieldValue* value = record->PeekField(link.fieldId);
                if (!value || !value->IsSet() || value->GetKind() != FieldKindLink)
                    continue;
                const DWORD t = static_cast<const CLinkFieldValue*>(value)->m_nRecord;
                CRecordRegister* target = link.targetRegister == GetTypeNumberOfRegister(this)
                    ? this
                    : (m_pDocument ? GetRegisterOfType(m_pDocument, link.targetRegister) : nullptr);
                if (target && t <= kMaxRecordNumber && target->IsAllocated(LONG(t)))
                    continue;
                record->ClearField(link.fieldId);
                changed = 1;
                CString name;
                ExpandTerms(link.name.GetString(), name, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
                line.Format("E%s: record %d(%s) had invalid %s link - cleared", m_strTypeTitle.GetString(), int(n),
                            record->GetTitle().GetString(), name.GetString());
                log.Add(line);
            }
            // A required field left empty is filled in with a placeholder rather than
            // losing the whole record for it; the log line tells the user where.
            const CFieldIdList& required = m_pFieldTable->m_requiredFields;
            for (int i = 0; i < required.GetCount(); ++i) {
                const int id = required.GetAt(i);
                if (!record->IsFieldNotSet(id))
                    continue;
                const CString title = record->GetTitle();
                const CString label = GetFieldName(id);
                CString shown;
                const FieldKind kind = m_pFieldTable->GetFieldKind(id);
                const CString text = kind == FieldKindText ? MakeRepairPlaceholder(*this, id, placeholders) : CString();
                if (FillRequiredPlaceholder(*record, id, kind, text, shown)) {
                    changed = 1;
                    line.Format("E%s: record %d(%s) had missing/empty '%s' field which may not be missing/empty - "
                                "set to '%s'",
                                m_strTypeTitle.GetString(), int(n), title.GetString(), label.GetString(),
                                shown.GetString());
                } else {
                    line.Format("E%s: record %d(%s) had missing/empty '%s' field which may not be missing/empty - "
                                "record kept, please fill it in",
                                m_strTypeTitle.GetString(), int(n), title.GetString(), label.GetString());
                }
                log.Add(line);
            }
            if (changed)
                cluster->m_dwChanged |= 1u << s;
        }
        cluster->Pack(m_allocated.GetWord(c));
    }
    // No record is deleted any more, so no other register needs a second pass for links
    // to a deleted record.
    *repeat = 0;
}

void CRecordRegister::RepairRelink(CProgressWnd* progress)
{
    for (LONG c = 0; c <= m_nLastCluster; ++c) {
        if (!GetCluster(c))
            continue;
        for (int s = 0; s < kClusterSlots; ++s) {
            const LONG n = c * kClusterSlots + s;
            if (!m_allocated.IsSet(n))
                continue;
            Advance(progress);
            if (CRecord* record = LoadForRepair(*GetCluster(c), s))
                record->UpdateLinkBackReferences(CRecord::kBackRefAdd);
        }
    }
    if (m_pDocument)
        m_pDocument->TrimAllRegisters(FALSE);
    else
        TrimLoadedRecords(FALSE);
}

void CRecordRegister::RepairIndexesAndTags(CProgressWnd* progress, CStringArray& log)
{
    std::vector<CRecordIndex*> indexes;
    for (const auto& index : m_indexes)
        indexes.push_back(index.get());
    if (!indexes.empty()) {
        CDeferRedraw guard(m_pDocument);
        CRecordIndex::RebuildAllThroughFiles(indexes, progress, VariantCurrent);
    }
    LONG untagged = 0;
    for (LONG n = m_tagged.FindNext(0); n <= LONG(kMaxRecordNumber); n = m_tagged.FindNext(n + 1)) {
        if (m_allocated.IsSet(n))
            continue;
        m_tagged.Reset(n);
        ++untagged;
    }
    if (untagged) {
        CString line;
        line.Format("E%s: %d invalid tag(s) seen; fixed", m_strTypeTitle.GetString(), int(untagged));
        log.Add(line);
    }
}

void CRecordRegister::RepairEditHandler(CProgressWnd* progress)
{
    if (m_pEditHandler)
        m_pEditHandler->Rebuild();
    Advance(progress);
}

BOOL CRecordRegister::ClearHistoryField(CProgressWnd* progress)
{
    BOOL changed = 0;
    for (LONG c = 0; c <= m_nLastCluster; ++c) {
        CRecordCluster* cluster = GetCluster(c);
        if (!cluster)
            continue;
        for (int s = 0; s < kClusterSlots; ++s) {
            const LONG n = c * kClusterSlots + s;
            if (!m_allocated.IsSet(n))
                continue;
            Advance(progress);
            CRecord* record = LoadForRepair(*cluster, s);
            if (!record)
                continue;
            const CFieldValue* value = record->PeekField(kFieldHistory);
            if (!value || !value->IsSet() || value->GetKind() != FieldKindText ||
                static_cast<const CTextFieldValue*>(value)->m_strText.IsEmpty())
                continue;
            if (CFieldValue* writable = record->GetFieldForChange(kFieldHistory))
                writable->m_bNotSet = 1;
            cluster->m_dwChanged |= 1u << s;
            changed = 1;
        }
    }
    if (m_pDocument)
        m_pDocument->TrimAllRegisters(FALSE);
    else
        TrimLoadedRecords(FALSE);
    if (changed) {
        m_bModified = 1;
        if (m_pDocument)
            m_pDocument->SetModifiedFlag(TRUE);
    }
    return !(progress && progress->m_bCancelled);
}

LONG CRegisterSet::CountAllRecords() const
{
    LONG total = 0;
    for (CRecordRegister* reg : m_registers)
        total += reg->m_allocated.GetCount();
    return total;
}

BOOL CRegisterSet::RepairAllRegisters(CProgressWnd* progress, CStringArray& log)
{
    for (int step = 0; step < CRecordRegister::kRepairStepCount; ++step) {
        for (;;) {
            LONG before = 0, total = 0;
            for (CRecordRegister* reg : m_registers) {
                LONG b = 0, t = 0;
                reg->CountRepairWork(step, &b, &t);
                before += b;
                total += t;
            }
            if (progress)
                progress->SetRange(int(before), int(total));
            if (!m_registers.empty())
                m_registers.front()->ShowRepairStep(step, progress);
            BOOL again = 0;
            for (CRecordRegister* reg : m_registers) {
                BOOL proceed = 1, repeat = 0;
                reg->RunRepairStep(step, progress, &proceed, &repeat, log);
                if (!proceed)
                    return FALSE;
                again |= repeat;
            }
            if (!again)
                break;
        }
    }
    return TRUE;
}

BOOL CRegisterSet::ClearAllHistoryFields(CProgressWnd* progress)
{
    for (CRecordRegister* reg : m_registers)
        if (!reg->ClearHistoryField(progress))
            return FALSE;
    return TRUE;
}
