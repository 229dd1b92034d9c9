#include "exchange/import/import_link_map.h"

#include "core/text/folding.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <string>

namespace {

constexpr LONG kNone = 0x100000;

// One value's part of a key: its kind, its length and its text, a text folded as texts
// compare (each byte through the accent-and-case map).
void AppendPart(std::string& key, const CFieldValue& value)
{
    CString text;
    if (value.GetKind() == FieldKindText)
        text = static_cast<const CTextFieldValue&>(value).m_strText;
    else
        text = value.GetKeyText();
    const int length = text.GetLength();
    key += std::to_string(int(value.GetKind()));
    key += ',';
    key += std::to_string(length);
    key += ':';
    const std::size_t at = key.size();
    key.append(text.GetString(), std::size_t(length));
    if (value.GetKind() == FieldKindText) {
        const BYTE* fold = GetNoCaseFoldingTable();
        for (std::size_t i = at; i < key.size(); ++i)
            key[i] = char(fold[BYTE(key[i])]);
    }
}

} // namespace

std::string CImportLinkMap::KeyOf(const CRecordRegister& reg, const std::vector<const CFieldValue*>& values)
{
    if (!reg.m_pFieldTable)
        return {};
    const CFieldIdList& unique = reg.m_pFieldTable->m_uniqueFields;
    if (unique.GetCount() == 0 || int(values.size()) != unique.GetCount())
        return {};
    std::string key;
    for (int i = 0; i < unique.GetCount(); ++i) {
        const CFieldValue* found = nullptr;
        for (const CFieldValue* v : values) {
            if (!v || v->m_nFieldId != unique.GetAt(i))
                continue;
            if (found || !v->IsSet())
                return {};
            found = v;
        }
        if (!found)
            return {};
        AppendPart(key, *found);
    }
    return key;
}

std::string CImportLinkMap::KeyOfRecord(const CRecordRegister& reg, const CRecord& record)
{
    if (!reg.m_pFieldTable)
        return {};
    const CFieldIdList& unique = reg.m_pFieldTable->m_uniqueFields;
    std::vector<const CFieldValue*> values;
    values.reserve(std::size_t(unique.GetCount()));
    for (int i = 0; i < unique.GetCount(); ++i) {
        const CFieldValue* v = record.PeekField(unique.GetAt(i));
        if (!v || !v->IsSet())
            return {};
        values.push_back(v);
    }
    return KeyOf(reg, values);
}

CImportLinkMap::Known& CImportLinkMap::Synced(CRecordRegister& reg)
{
    Known& known = m_registers[&reg];
    const LONG count = reg.m_allocated.GetCount();
    if (known.count != count) {
        known.records.clear();
        known.count = count;
    }
    return known;
}

void CImportLinkMap::Collide(Known& known, const std::string& key, LONG n)
{
    const auto it = known.records.find(key);
    if (it != known.records.end() && it->second != n)
        known.records.erase(it);
}

LONG CImportLinkMap::Find(CRecordRegister& reg, const std::string& key)
{
    if (key.empty())
        return kNone;
    Known& known = Synced(reg);
    const auto it = known.records.find(key);
    if (it == known.records.end())
        return kNone;
    const LONG n = it->second;
    const CRecord* record = reg.IsAllocated(n) ? reg.GetRecord(n) : nullptr;
    if (!record || KeyOfRecord(reg, *record) != key) {
        known.records.erase(it);
        return kNone;
    }
    return n;
}

void CImportLinkMap::Remember(CRecordRegister& reg, const std::string& key, LONG n)
{
    if (key.empty() || n < 0 || n >= kNone)
        return;
    Synced(reg).records[key] = n;
}

void CImportLinkMap::NoteAdded(CRecordRegister& reg, const CRecord& record, BOOL unmatched)
{
    Known& known = m_registers[&reg];
    // The register's count already holds the new record.
    if (known.count < 0)
        known.count = reg.m_allocated.GetCount();
    else
        ++known.count;
    const std::string key = KeyOfRecord(reg, record);
    if (key.empty())
        return;
    const LONG n = record.m_nRecordNumber;
    const auto it = known.records.find(key);
    if (it != known.records.end()) {
        if (it->second != n)
            known.records.erase(it);
        return;
    }
    // No record held the values the new one was made from, so none holds all of its
    // unique values either: the key is its own.
    if (unmatched)
        known.records.emplace(key, n);
}

void CImportLinkMap::NoteStored(CRecordRegister& reg, const CRecord& record)
{
    const auto it = m_registers.find(&reg);
    if (it == m_registers.end())
        return;
    const std::string key = KeyOfRecord(reg, record);
    if (!key.empty())
        Collide(it->second, key, record.m_nRecordNumber);
}

std::size_t CImportLinkMap::CountKnown(const CRecordRegister& reg) const
{
    const auto it = m_registers.find(&reg);
    return it == m_registers.end() ? 0 : it->second.records.size();
}
