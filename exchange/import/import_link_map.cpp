#include "exchange/import/import_link_map.h"

#include "core/text/folding.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <string>

namespace {

constexpr LONG kNone = 0x100000;
// Unique fields beyond this many give no keys.
constexpr int kMostKeyFields = 32;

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

const CFieldIdList* UniqueFieldsOf(const CRecordRegister& reg)
{
    if (!reg.m_pFieldTable)
        return nullptr;
    const CFieldIdList& unique = reg.m_pFieldTable->m_uniqueFields;
    return unique.GetCount() > 0 && unique.GetCount() <= kMostKeyFields ? &unique : nullptr;
}

} // namespace

CImportLinkMap::Key CImportLinkMap::KeyOf(const CRecordRegister& reg, const std::vector<const CFieldValue*>& values)
{
    const CFieldIdList* unique = UniqueFieldsOf(reg);
    if (!unique || values.empty())
        return {};
    // Each value must be set and of a unique field of its own.
    DWORD fields = 0;
    std::vector<const CFieldValue*> byPlace(std::size_t(unique->GetCount()), nullptr);
    for (const CFieldValue* v : values) {
        const int place = v ? unique->IndexOf(v->m_nFieldId) : -1;
        if (place < 0 || !v->IsSet() || (fields & (1u << place)))
            return {};
        fields |= 1u << place;
        byPlace[std::size_t(place)] = v;
    }
    Key key;
    key.fields = fields;
    for (const CFieldValue* v : byPlace)
        if (v)
            AppendPart(key.text, *v);
    return key;
}

CImportLinkMap::Key CImportLinkMap::KeyOfRecord(const CRecordRegister& reg, const CRecord& record, DWORD fields)
{
    const CFieldIdList* unique = UniqueFieldsOf(reg);
    if (!unique || fields == 0)
        return {};
    std::vector<const CFieldValue*> values;
    for (int place = 0; place < unique->GetCount(); ++place) {
        if (!(fields & (1u << place)))
            continue;
        const CFieldValue* v = record.PeekField(unique->GetAt(place));
        if (!v || !v->IsSet())
            return {};
        values.push_back(v);
    }
    Key key = KeyOf(reg, values);
    return key.fields == fields ? key : Key();
}

std::string CImportLinkMap::MapText(const Key& key)
{
    std::string text = std::to_string(key.fields);
    text += '|';
    text += key.text;
    return text;
}

CImportLinkMap::Known& CImportLinkMap::Synced(CRecordRegister& reg)
{
    Known& known = m_registers[&reg];
    const LONG count = reg.m_allocated.GetCount();
    if (known.count != count) {
        known.records.clear();
        known.fieldSets.clear();
        known.count = count;
    }
    return known;
}

void CImportLinkMap::Collide(const CRecordRegister& reg, Known& known, const CRecord& record)
{
    for (const DWORD fields : known.fieldSets) {
        const Key held = KeyOfRecord(reg, record, fields);
        if (held.IsEmpty())
            continue;
        const auto it = known.records.find(MapText(held));
        if (it != known.records.end() && it->second != record.m_nRecordNumber)
            known.records.erase(it);
    }
}

LONG CImportLinkMap::Find(CRecordRegister& reg, const Key& key)
{
    if (key.IsEmpty())
        return kNone;
    Known& known = Synced(reg);
    const auto it = known.records.find(MapText(key));
    if (it == known.records.end())
        return kNone;
    const LONG n = it->second;
    const CRecord* record = reg.IsAllocated(n) ? reg.GetRecord(n) : nullptr;
    if (!record || KeyOfRecord(reg, *record, key.fields).text != key.text) {
        known.records.erase(it);
        return kNone;
    }
    return n;
}

void CImportLinkMap::Remember(CRecordRegister& reg, const Key& key, LONG n)
{
    if (key.IsEmpty() || n < 0 || n >= kNone)
        return;
    Known& known = Synced(reg);
    known.records[MapText(key)] = n;
    if (std::find(known.fieldSets.begin(), known.fieldSets.end(), key.fields) == known.fieldSets.end())
        known.fieldSets.push_back(key.fields);
}

void CImportLinkMap::NoteAdded(CRecordRegister& reg, const CRecord& record, const Key& madeFrom)
{
    Known& known = m_registers[&reg];
    // The register's count already holds the new record.
    if (known.count < 0)
        known.count = reg.m_allocated.GetCount();
    else
        ++known.count;
    Collide(reg, known, record);
    // No record held the values it was made from: if it holds them, they are its own.
    if (madeFrom.IsEmpty() || KeyOfRecord(reg, record, madeFrom.fields).text != madeFrom.text)
        return;
    if (known.records.emplace(MapText(madeFrom), record.m_nRecordNumber).second &&
        std::find(known.fieldSets.begin(), known.fieldSets.end(), madeFrom.fields) == known.fieldSets.end())
        known.fieldSets.push_back(madeFrom.fields);
}

void CImportLinkMap::NoteStored(CRecordRegister& reg, const CRecord& record)
{
    const auto it = m_registers.find(&reg);
    if (it != m_registers.end())
        Collide(reg, it->second, record);
}

std::size_t CImportLinkMap::CountKnown(const CRecordRegister& reg) const
{
    const auto it = m_registers.find(&reg);
    return it == m_registers.end() ? 0 : it->second.records.size();
}
