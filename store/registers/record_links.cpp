// Back-references and the upkeep of links between records. Every link that
// points to a record leaves one word in that record, so that the records
// linking to it are found, counted, re-pointed or deleted by walking one buffer
// instead of every register.
#include "core/storage/database_exception.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/field_ref.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

CRecordRegister* RegisterAt(const CRecordRegister* own, int position)
{
    if (!own)
        return nullptr;
    if (position == own->m_nIndex || !own->m_pDocument)
        return position == own->m_nIndex ? const_cast<CRecordRegister*>(own) : nullptr;
    return own->m_pDocument->GetRegister(position);
}

void MarkSlotChanged(const CRecord* record)
{
    if (record && record->m_pCluster && record->m_nRecordNumber >= 0)
        record->m_pCluster->m_dwChanged |= 1u << (DWORD(record->m_nRecordNumber) - record->m_pCluster->m_nFirstRecord);
}

int LinkTypeOf(DWORD word)
{
    return int((word >> 24) & 0x3F);
}

} // namespace

DWORD CRecord::GetBackRefWord(DWORD i) const
{
    DWORD word = 0;
    if (i < GetBackRefWordCount())
        std::memcpy(&word, m_backRefs.m_pData + 4 * i, 4);
    return word;
}

DWORD CRecord::GetBackReferences(int linkType, CRecordNumberArray& out) const
{
    return GetBackReferencesOfTwo(linkType, linkType, out);
}

DWORD CRecord::GetBackReferencesOfTwo(int linkTypeA, int linkTypeB, CRecordNumberArray& out) const
{
    out.RemoveAll();
    const DWORD words = GetBackRefWordCount();
    for (DWORD i = 0; i < words; ++i) {
        const DWORD word = GetBackRefWord(i);
        if (word && (LinkTypeOf(word) == linkTypeA || LinkTypeOf(word) == linkTypeB))
            out.Add(word & 0xFFFFF);
    }
    return out.GetCount();
}

void CRecord::CountBackReferencesByKind(std::map<int, DWORD>& counts) const
{
    counts.clear();
    const DWORD words = GetBackRefWordCount();
    for (DWORD i = 0; i < words; ++i)
        if (const DWORD word = GetBackRefWord(i))
            ++counts[int(((word >> 20) & 15) * 64 + LinkTypeOf(word))];
}

namespace {

// Adds or removes the word (a referrer's record, its register's position and the link
// type) in record t of the target register.
void ChangeBackReferenceWord(DWORD word, CRecordRegister* target, DWORD t, int operation)
{
    CRecord* record = target->GetRecord(LONG(t));
    if (!record)
        return;
    CGrowBuffer& buffer = record->m_backRefs;
    if (operation == CRecord::kBackRefAdd) {
        if (record->m_nBackRefs < record->GetBackRefWordCount() && buffer.ReplaceWord(0, word)) {
            // a free place was reused
        } else {
            if (buffer.m_nLength + 4 > buffer.m_nCapacity)
                buffer.Reserve(4);
            std::memcpy(buffer.m_pData + buffer.m_nLength, &word, 4);
            buffer.m_nLength += 4;
        }
        ++record->m_nBackRefs;
    } else {
        // Only a word that was there lowers the count: a count above the words in
        // the buffer would stop free places from being reused and miscount the
        // links.
        if (!buffer.ReplaceWord(word, 0))
            return;
        if (record->m_nBackRefs > 0)
            --record->m_nBackRefs;
    }
    MarkSlotChanged(record);
}

} // namespace

void CRecord::ChangeBackReference(CRecordRegister* target, DWORD t, int linkType, int operation)
{
    if (!target || !m_pRegister || (operation != kBackRefAdd && operation != kBackRefRemove))
        return;
    const DWORD word =
        (DWORD(m_pRegister->m_nIndex & 15) << 20) | (DWORD(m_nRecordNumber) & 0xFFFFF) | (DWORD(linkType & 0x3F) << 24);
    ChangeBackReferenceWord(word, target, t, operation);
}

void CRecord::AddLinkBackReferences(CRecordRegister& reg, const CIdList& records)
{
    if (!reg.m_pFieldTable)
        return;
    const std::vector<CFieldTable::LinkDef>& defs = reg.m_pFieldTable->GetLinks();
    // The words each record's links leave, in the order UpdateLinkBackReferences would
    // add them: the records in the list's order, each one's links in the type's order.
    // Twelve bytes a word, the target register known by its place: room is made for two
    // words a record, and at a million records a pointer in each took that room from 24
    // to 48 MB.
    struct PendingWord {
        int position;
        DWORD t;
        DWORD word;
    };
    std::vector<std::pair<int, CRecordRegister*>> targets;
    auto targetAt = [&](int position) -> CRecordRegister* {
        for (const auto& [at, target] : targets)
            if (at == position)
                return target;
        return nullptr;
    };
    std::vector<PendingWord> words;
    words.reserve(std::size_t(records.GetCount()) * 2);
    std::vector<std::pair<int, DWORD>> packed;
    for (LONG i = 0; i < records.GetCount(); ++i) {
        const LONG n = LONG(records.GetAt(i));
        // A packed record gives its links without being unpacked.
        const CRecord* record = reg.PeekRecord(n);
        const CRecordCluster* cluster = record ? nullptr : reg.GetCluster(n >> 5);
        const BYTE* data = nullptr;
        DWORD length = 0;
        if (!record &&
            !(cluster && reg.m_pPrototype && cluster->GetFieldBytes(int(n & 31), &data, &length) &&
              ReadPackedLinks(*reg.m_pPrototype, &reg, data, length, packed)))
            record = reg.GetRecord(n);
        if (!record && !cluster)
            continue;
        // The buffers read back from the file of added clusters go again as the pass
        // leaves them; nothing points into them between records.
        if ((i & 1023) == 1023)
            reg.LetGoOfPagedBuffers(CRecordRegister::kPagedBuffersKept);
        for (const CFieldTable::LinkDef& link : defs) {
            DWORD t = kNoRecord;
            if (record) {
                const CFieldValue* value = record->PeekField(link.fieldId);
                if (!value || !value->IsSet() || value->GetKind() != FieldKindLink)
                    continue;
                t = static_cast<const CLinkFieldValue*>(value)->m_nRecord;
            } else {
                for (const auto& [id, number] : packed)
                    if (id == link.fieldId) {
                        t = number;
                        break;
                    }
                if (t == kNoRecord)
                    continue;
            }
            if (CRecordRegister* target = RegisterAt(&reg, link.targetRegister)) {
                const int position = int(target->m_nIndex);
                if (!targetAt(position))
                    targets.emplace_back(position, target);
                words.push_back(
                    {position, t,
                     (DWORD(reg.m_nIndex & 15) << 20) | (DWORD(n) & 0xFFFFF) | (DWORD(link.linkNumber & 0x3F) << 24)});
            }
        }
    }
    // Target by target, each target's words in their order: every record that receives
    // words is unpacked once, and the records added in the open transaction go back to
    // their packed form as the targets are done, rather than each being unpacked and
    // packed again for every record that names it.
    std::stable_sort(words.begin(), words.end(), [](const PendingWord& a, const PendingWord& b) {
        return a.position != b.position ? a.position < b.position : a.t < b.t;
    });
    for (std::size_t i = 0; i < words.size(); ++i) {
        const PendingWord& w = words[i];
        ChangeBackReferenceWord(w.word, targetAt(w.position), w.t, kBackRefAdd);
        if ((i & 4095) == 4095 && reg.m_pDocument)
            reg.m_pDocument->PackAddedRecords();
    }
}

void CRecord::UpdateLinkBackReferences(int operation)
{
    if (!m_pFieldTable || !m_pRegister)
        return;
    for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks()) {
        const CFieldValue* value = PeekField(link.fieldId);
        if (!value || !value->IsSet() || value->GetKind() != FieldKindLink)
            continue;
        const DWORD t = static_cast<const CLinkFieldValue*>(value)->m_nRecord;
        ChangeBackReference(RegisterAt(m_pRegister, link.targetRegister), t, link.linkNumber, operation);
    }
}

BOOL CRecord::RelinkField(CRecordRegister* oldRegister, DWORD oldTarget, int linkType, DWORD newTarget)
{
    if (!m_pFieldTable || !m_pRegister)
        return FALSE;
    const CFieldTable::LinkDef* link = m_pFieldTable->FindLink(linkType);
    if (!link)
        return FALSE;
    const CFieldValue* value = PeekField(link->fieldId);
    if (!value || !value->IsSet() || value->GetKind() != FieldKindLink ||
        static_cast<const CLinkFieldValue*>(value)->m_nRecord != oldTarget)
        return FALSE;
    const bool ownType = link->targetRegister == GetTypeNumberOfRegister(m_pRegister);
    // A record cannot be its own father, nor the father of an ancestor: a link to its own
    // type that would lead back to the record itself is cleared instead.
    if (newTarget >= kNoRecord || (ownType && m_pRegister->LeadsThroughOwnLinks(newTarget, DWORD(m_nRecordNumber)))) {
        ClearField(link->fieldId);
        return TRUE;
    }
    SetLink(link->fieldId, newTarget);
    ChangeBackReference(oldRegister, newTarget, linkType, kBackRefAdd);
    return TRUE;
}

void CRecord::RelinkReferrers(DWORD newTarget)
{
    // From the last word to the first; a cascade deletion may zero words of this
    // buffer (the deleted record's own links), so each word is read again when it
    // is reached.
    for (DWORD i = GetBackRefWordCount(); i-- > 0;) {
        if (i >= GetBackRefWordCount())
            continue;
        const DWORD word = GetBackRefWord(i);
        if (!word)
            continue;
        CRecordRegister* reg = RegisterAt(m_pRegister, int((word >> 20) & 15));
        CRecord* referrer = reg ? reg->GetRecord(LONG(word & 0xFFFFF)) : nullptr;
        if (!referrer)
            continue;
        MarkSlotChanged(referrer);
        const int linkType = LinkTypeOf(word);
        if (newTarget >= kNoRecord && referrer != this && referrer->m_pFieldTable &&
            referrer->m_pFieldTable->IsCascadeLink(linkType))
            reg->DeleteRecord(referrer, kNoRecord);
        else if (referrer == this)
            referrer->RelinkField(m_pRegister, DWORD(m_nRecordNumber), linkType, newTarget);
        else {
            // The choice lists are kept current outside the deferred re-indexing: the
            // referrer leaves them under its old link and comes back under the new one.
            const LONG n = referrer->m_nRecordNumber;
            reg->NotifyIndexes(n, CRecordRegister::SelectorIndexes, CRecordRegister::IndexRemove, VariantCurrent);
            referrer->RelinkField(m_pRegister, DWORD(m_nRecordNumber), linkType, newTarget);
            reg->NotifyIndexes(n, CRecordRegister::SelectorIndexes, CRecordRegister::IndexInsert, VariantCurrent);
        }
    }
    m_nBackRefs = 0;
    CGrowBuffer empty;
    m_backRefs.TakeFrom(empty);
    MarkSlotChanged(this);
}

void CRecord::MarkReferrersForReindex()
{
    const DWORD words = GetBackRefWordCount();
    for (DWORD i = 0; i < words; ++i) {
        const DWORD word = GetBackRefWord(i);
        if (!word)
            continue;
        CRecordRegister* reg = RegisterAt(m_pRegister, int((word >> 20) & 15));
        const LONG n = LONG(word & 0xFFFFF);
        if (!reg || !reg->GetRecord(n))
            continue;
        if (!reg->m_reindexPending.IsSet(n))
            reg->m_reindexPending.Set(n);
    }
}

// --- Own links: no chain of them may come back to where it began.

IMPLEMENT_DYNAMIC(CRecordRefusedException, CException)

BOOL CRecordRefusedException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    if (buf && max) {
        const UINT n = std::min<UINT>(max - 1, UINT(m_strMessage.GetLength()));
        std::memcpy(buf, m_strMessage.GetString(), n);
        buf[n] = 0;
    }
    return TRUE;
}

std::vector<int> CRecordRegister::GetOwnLinkFieldIds() const
{
    std::vector<int> ids;
    if (m_pFieldTable)
        for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks())
            if (link.targetRegister == GetTypeNumberOfRegister(this))
                ids.push_back(link.fieldId);
    return ids;
}

BOOL CRecordRegister::LeadsThroughOwnLinks(DWORD from, DWORD target)
{
    if (from > kMaxRecordNumber || target > kMaxRecordNumber)
        return FALSE;
    if (from == target)
        return TRUE;
    const std::vector<int> ids = GetOwnLinkFieldIds();
    CRecordBitset seen;
    std::vector<DWORD> pending{from};
    seen.Set(LONG(from));
    while (!pending.empty()) {
        const LONG n = LONG(pending.back());
        pending.pop_back();
        if (!IsAllocated(n))
            continue;
        for (int id : ids) {
            DWORD next = kNoRecord;
            try {
                CFieldRef ref;
                const CFieldValue* value = GetRecordField(ref, n, id, VariantCurrent);
                if (value && value->IsSet() && value->GetKind() == FieldKindLink)
                    next = value->GetValueWord();
            } catch (CDatabaseException&) {
                // A record that cannot be read leads nowhere; the register check reports it.
            }
            if (next == target)
                return TRUE;
            if (next > kMaxRecordNumber || seen.IsSet(LONG(next)))
                continue;
            seen.Set(LONG(next));
            pending.push_back(next);
        }
    }
    return FALSE;
}

CString CRecordRegister::FindOwnLinkCycle(const CRecord& record, const CRecord* before, BOOL unreferenced)
{
    const LONG n = record.m_nRecordNumber;
    if (n < 0 || DWORD(n) > kMaxRecordNumber || !m_pFieldTable)
        return CString();
    // The own links straight from the type's links, as GetOwnLinkFieldIds lists them: every
    // stored record comes here, and no list is made for it.
    const int type = GetTypeNumberOfRegister(this);
    for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks()) {
        if (link.targetRegister != type)
            continue;
        const int id = link.fieldId;
        const CFieldValue* value = record.PeekField(id);
        if (!value || !value->IsSet())
            continue;
        const DWORD target = value->GetValueWord();
        if (before) {
            // A link kept as it was closes no new loop: every loop the register could come to
            // hold runs through the link whose change made it.
            const CFieldValue* was = before->PeekField(id);
            if (was && was->IsSet() && was->GetValueWord() == target)
                continue;
        }
        if (unreferenced ? target != DWORD(n) : !LeadsThroughOwnLinks(target, DWORD(n)))
            continue;
        const CString singular = m_pFieldTable ? m_pFieldTable->m_strSingular : CString("record");
        CString name, linked;
        GetRecordName(name, n);
        if (target != DWORD(n))
            GetRecordName(linked, LONG(target));
        CString message;
        if (target == DWORD(n))
            message.Format("The %s '%s' cannot be saved: it cannot be its own %s.", singular.GetString(),
                           name.GetString(), GetFieldName(id).GetString());
        else
            message.Format("The %s '%s' cannot be saved: its %s '%s' descends from it, and no %s can be its "
                           "own ancestor.",
                           singular.GetString(), name.GetString(), GetFieldName(id).GetString(), linked.GetString(),
                           singular.GetString());
        return message;
    }
    return CString();
}
