#include "exchange/import/import_link_map.h"

#include "core/text/folding.h"
#include "store/changes/equal_values_criteria.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>

namespace {

constexpr LONG kNone = 0x100000;
// Unique fields beyond this many give no keys.
constexpr int kMostKeyFields = 32;

// 64-bit FNV-1a, step by step.
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ull;
inline void HashByte(std::uint64_t& hash, BYTE byte)
{
    hash = (hash ^ byte) * 0x100000001b3ull;
}
void HashWord(std::uint64_t& hash, DWORD word)
{
    for (int i = 0; i < 4; ++i)
        HashByte(hash, BYTE(word >> (8 * i)));
}

// One value's part of a key: its kind, its length and its text, a text folded as texts
// compare (each byte through the accent-and-case map).
void HashValue(std::uint64_t& hash, const CFieldValue& value)
{
    HashWord(hash, DWORD(value.GetKind()));
    if (value.GetKind() == FieldKindText) {
        const CString& text = static_cast<const CTextFieldValue&>(value).m_strText;
        const BYTE* fold = GetNoCaseFoldingTable();
        const int length = text.GetLength();
        HashWord(hash, DWORD(length));
        const char* p = text.GetString();
        for (int i = 0; i < length; ++i)
            HashByte(hash, fold[BYTE(p[i])]);
        return;
    }
    const CString text = value.GetKeyText();
    HashWord(hash, DWORD(text.GetLength()));
    for (int i = 0; i < text.GetLength(); ++i)
        HashByte(hash, BYTE(text[i]));
}

const CFieldIdList* UniqueFieldsOf(const CRecordRegister& reg)
{
    if (!reg.m_pFieldTable)
        return nullptr;
    const CFieldIdList& unique = reg.m_pFieldTable->m_uniqueFields;
    return unique.GetCount() > 0 && unique.GetCount() <= kMostKeyFields ? &unique : nullptr;
}

// A hash is never 0, the mark of a place never used.
inline std::uint64_t PlaceHash(std::uint64_t hash)
{
    return hash ? hash : 1;
}

} // namespace

std::size_t CImportLinkMap::CTable::Locate(std::uint64_t hash) const
{
    // The places are a power of two in number; the first free place or the hash's own.
    const std::size_t mask = m_places.size() - 1;
    std::size_t at = std::size_t(hash ^ (hash >> 29)) & mask;
    while (m_places[at].hash != 0 && m_places[at].hash != hash)
        at = (at + 1) & mask;
    return at;
}

LONG* CImportLinkMap::CTable::Find(std::uint64_t hash)
{
    if (m_places.empty())
        return nullptr;
    hash = PlaceHash(hash);
    Place& place = m_places[Locate(hash)];
    return place.hash == hash && place.n >= 0 ? &place.n : nullptr;
}

bool CImportLinkMap::CTable::Put(std::uint64_t hash, LONG n, bool replace)
{
    if ((m_nUsed + 1) * 2 > m_places.size())
        Grow();
    hash = PlaceHash(hash);
    Place& place = m_places[Locate(hash)];
    if (place.hash == hash && place.n >= 0) {
        if (replace)
            place.n = n;
        return place.n == n;
    }
    if (place.hash == 0)
        ++m_nUsed;
    place.hash = hash;
    place.n = n;
    ++m_nLive;
    return true;
}

void CImportLinkMap::CTable::Erase(std::uint64_t hash)
{
    if (LONG* n = Find(hash)) {
        *n = -1;
        --m_nLive;
    }
}

void CImportLinkMap::CTable::Clear()
{
    m_places.clear();
    m_nUsed = m_nLive = 0;
}

void CImportLinkMap::CTable::Grow()
{
    std::vector<Place> old;
    old.swap(m_places);
    std::size_t size = 1024;
    while (size < (m_nLive + 1) * 4)
        size *= 2;
    m_places.assign(size, Place());
    m_nUsed = m_nLive = 0;
    for (const Place& place : old)
        if (place.hash != 0 && place.n >= 0) {
            m_places[Locate(place.hash)] = place;
            ++m_nUsed;
            ++m_nLive;
        }
}

CImportLinkMap::Key CImportLinkMap::KeyOf(const CRecordRegister& reg, const std::vector<const CFieldValue*>& values)
{
    const CFieldIdList* unique = UniqueFieldsOf(reg);
    if (!unique || values.empty())
        return {};
    // Each value must be set and of a unique field of its own.
    Key key;
    key.values.assign(std::size_t(unique->GetCount()), nullptr);
    for (const CFieldValue* v : values) {
        const int place = v ? unique->IndexOf(v->m_nFieldId) : -1;
        if (place < 0 || !v->IsSet() || (key.fields & (1u << place)))
            return {};
        key.fields |= 1u << place;
        key.values[std::size_t(place)] = v;
    }
    key.values.erase(std::remove(key.values.begin(), key.values.end(), nullptr), key.values.end());
    key.hash = kHashStart;
    HashWord(key.hash, key.fields);
    for (const CFieldValue* v : key.values)
        HashValue(key.hash, *v);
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

bool CImportLinkMap::Holds(const CRecord& record, const Key& key)
{
    if (key.IsEmpty())
        return false;
    for (const CFieldValue* v : key.values)
        if (!CEqualValuesCriteria::ValuesEqual(record.PeekField(v->m_nFieldId), v))
            return false;
    return true;
}

CImportLinkMap::Known& CImportLinkMap::Synced(CRecordRegister& reg)
{
    Known& known = m_registers[&reg];
    const LONG count = reg.m_allocated.GetCount();
    if (known.count != count) {
        known.records.Clear();
        known.fieldSets.clear();
        known.count = count;
    }
    return known;
}

void CImportLinkMap::NoteFieldSet(Known& known, DWORD fields)
{
    if (std::find(known.fieldSets.begin(), known.fieldSets.end(), fields) == known.fieldSets.end())
        known.fieldSets.push_back(fields);
}

void CImportLinkMap::Collide(const CRecordRegister& reg, Known& known, const CRecord& record)
{
    for (const DWORD fields : known.fieldSets) {
        const Key held = KeyOfRecord(reg, record, fields);
        if (held.IsEmpty())
            continue;
        const LONG* n = known.records.Find(held.hash);
        if (n && *n != record.m_nRecordNumber)
            known.records.Erase(held.hash);
    }
}

LONG CImportLinkMap::Find(CRecordRegister& reg, const Key& key)
{
    if (key.IsEmpty())
        return kNone;
    Known& known = Synced(reg);
    const LONG* found = known.records.Find(key.hash);
    if (!found)
        return kNone;
    // The record must hold the values themselves: another key may share the hash, and a
    // change may have taken the values away.
    const LONG n = *found;
    const CRecord* record = reg.IsAllocated(n) ? reg.GetRecord(n) : nullptr;
    if (!record || !Holds(*record, key)) {
        known.records.Erase(key.hash);
        return kNone;
    }
    return n;
}

void CImportLinkMap::Remember(CRecordRegister& reg, const Key& key, LONG n)
{
    if (key.IsEmpty() || n < 0 || n >= kNone)
        return;
    Known& known = Synced(reg);
    known.records.Put(key.hash, n, true);
    NoteFieldSet(known, key.fields);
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
    if (madeFrom.IsEmpty() || !Holds(record, madeFrom))
        return;
    if (known.records.Put(madeFrom.hash, record.m_nRecordNumber, false))
        NoteFieldSet(known, madeFrom.fields);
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
    return it == m_registers.end() ? 0 : it->second.records.Size();
}
