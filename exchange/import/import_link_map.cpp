#include "exchange/import/import_link_map.h"

#include "core/text/folding.h"
#include "platform/base/heap_release.h"
#include "store/changes/equal_values_criteria.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace {

constexpr LONG kNone = 0x100000;
// Unique fields beyond this many give no keys.
constexpr int kMostKeyFields = 32;

// A key the pass made a record from keeps its letters from the start when its image is at
// most this long (a name, a name and a number) and its record is likely to be looked up
// again (see KeepsLettersOfMade): a look-up that met it without letters read the record's
// entry back from the paging file, most of the time a million-record pass took over its
// work when most records were parents of later ones. A longer image stays without letters
// until a look-up finds it.
constexpr std::size_t kMostLettersMadeFrom = 64;
// The records made first keep their letters whatever the look-ups found so far; after
// them, made records keep theirs while look-ups have found at least one in kFoundShare of
// them. A file whose records are mostly parents of later ones keeps every name (two in
// three of a breeder's herd are found again); one where few are (a pedigree of a million
// descendants of a few thousand parents) or whose children come before their parents
// (nothing is found until the links left until the end are made) keeps the names of few,
// and a parent met without letters costs one read of its entry.
constexpr std::size_t kMadeLetteredFirst = 4096;
constexpr std::size_t kFoundShare = 8;

// Where an image is written: a buffer on the stack that a key of a few short texts fits,
// the image then being copied once into the key (whose own room holds a short one without
// asking the heap); a longer image goes on in a string.
class CImageWriter {
public:
    void Put(char c)
    {
        if (m_nUsed < sizeof m_local)
            m_local[m_nUsed++] = c;
        else
            Spill().push_back(c);
    }
    // Room for count more bytes, returned to be written; they count as written.
    char* Extend(std::size_t count)
    {
        if (m_nUsed + count <= sizeof m_local) {
            char* at = m_local + m_nUsed;
            m_nUsed += count;
            return at;
        }
        std::string& spill = Spill();
        const std::size_t at = spill.size();
        spill.resize(at + count);
        return spill.data() + at;
    }
    // Takes back the last count bytes written.
    void Unextend(std::size_t count)
    {
        if (m_bSpilled)
            m_spill.resize(m_spill.size() - count);
        else
            m_nUsed -= count;
    }
    // The image written, copied into image.
    void TakeInto(CImportLinkMap::Image& image) const
    {
        if (m_bSpilled)
            image.Assign(m_spill.data(), m_spill.size());
        else
            image.Assign(m_local, m_nUsed);
    }

private:
    std::string& Spill()
    {
        if (!m_bSpilled) {
            m_spill.assign(m_local, m_nUsed);
            m_bSpilled = true;
        }
        return m_spill;
    }
    char m_local[128];
    std::size_t m_nUsed = 0;
    bool m_bSpilled = false;
    std::string m_spill;
};

// A number in as few bytes as it needs, seven bits a byte, the last byte's top bit clear.
void PutNumber(CImageWriter& image, DWORD number)
{
    while (number >= 0x80) {
        image.Put(char(BYTE(number) | 0x80));
        number >>= 7;
    }
    image.Put(char(number));
}

// One value's part of an image: its kind (when withKind), then its text. A text goes as the
// search compares it (CompareKeyTexts): each byte through the accent-and-case map, up to the
// first byte that maps as the end of the text does; an empty text, which compares equal to
// no other, has a mark of its own. Any other kind goes by its key text, which is no exact
// image of how its values compare.
void PutValue(CImageWriter& image, const CFieldValue& value, bool withKind)
{
    if (withKind)
        PutNumber(image, DWORD(value.GetKind()));
    if (value.GetKind() == FieldKindText) {
        const CString& text = static_cast<const CTextFieldValue&>(value).m_strText;
        const int length = text.GetLength();
        if (length == 0) {
            PutNumber(image, 0);
            return;
        }
        const BYTE* fold = GetNoCaseFoldingTable();
        const BYTE* p = reinterpret_cast<const BYTE*>(text.GetString());
        const BYTE end = fold[0];
        if (length < 0x7F) {
            // The count then takes one byte: the text is folded and measured in one pass
            // behind it, and the room left over taken back.
            char* out = image.Extend(std::size_t(length) + 1);
            int used = 0;
            for (; used < length; ++used) {
                const BYTE folded = fold[p[used]];
                if (folded == end)
                    break;
                out[used + 1] = char(folded);
            }
            out[0] = char(used + 1);
            image.Unextend(std::size_t(length - used));
            return;
        }
        int used = 0;
        while (used < length && fold[p[used]] != end)
            ++used;
        PutNumber(image, DWORD(used) + 1);
        char* out = image.Extend(std::size_t(used));
        for (int i = 0; i < used; ++i)
            out[i] = char(fold[p[i]]);
        return;
    }
    const CString text = value.GetKeyText();
    PutNumber(image, DWORD(text.GetLength()));
    std::memcpy(image.Extend(std::size_t(text.GetLength())), text.GetString(), std::size_t(text.GetLength()));
}

// 64-bit FNV-1a of the image; never 0 (a key of no fields has no image).
std::uint64_t HashImage(std::string_view image)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : image)
        hash = (hash ^ BYTE(c)) * 0x100000001b3ull;
    return hash ? hash : 1;
}

const CFieldIdList* UniqueFieldsOf(const CRecordRegister& reg)
{
    if (!reg.m_pFieldTable)
        return nullptr;
    const CFieldIdList& unique = reg.m_pFieldTable->m_uniqueFields;
    return unique.GetCount() > 0 && unique.GetCount() <= kMostKeyFields ? &unique : nullptr;
}

// The key of the values of the fields, byPlace[p] holding the value of unique field p.
CImportLinkMap::Key MakeKey(DWORD fields, const CFieldValue* const* byPlace)
{
    CImportLinkMap::Key key;
    key.fields = fields;
    key.exact = true;
    for (DWORD rest = fields; rest != 0; rest &= rest - 1)
        if (byPlace[std::countr_zero(rest)]->GetKind() != FieldKindText)
            key.exact = false;
    // The image of texts only leaves their kinds out, a name's image then being little
    // longer than the name; any other image begins with a 0 (which the fields, never none,
    // never begin with), so that the two never meet.
    CImageWriter image;
    if (!key.exact)
        image.Put(0);
    PutNumber(image, fields);
    for (DWORD rest = fields; rest != 0; rest &= rest - 1)
        PutValue(image, *byPlace[std::countr_zero(rest)], !key.exact);
    image.TakeInto(key.image);
    if (!key.exact)
        for (DWORD rest = fields; rest != 0; rest &= rest - 1)
            key.values.push_back(byPlace[std::countr_zero(rest)]);
    key.hash = HashImage(key.image);
    return key;
}

} // namespace

void CImportLinkMap::Image::Assign(const char* bytes, std::size_t count)
{
    if (count <= kLocalBytes) {
        // The bytes may be this image's own long block: copied before it goes.
        if (count)
            std::memmove(m_local, bytes, count);
        m_pLong.reset();
    } else {
        auto block = std::make_unique_for_overwrite<char[]>(count);
        std::memcpy(block.get(), bytes, count);
        m_pLong = std::move(block);
    }
    m_nSize = count;
}

void CImportLinkMap::Image::TakeFrom(Image& other) noexcept
{
    m_pLong = std::move(other.m_pLong);
    m_nSize = other.m_nSize;
    if (!m_pLong && m_nSize)
        std::memcpy(m_local, other.m_local, m_nSize);
    other.m_nSize = 0;
}

// ---------------------------------------------------------------- the table

namespace {

// The bytes a place holds before a lettered place's image: its record and check value.
constexpr std::size_t kPlaceHeadBytes = 8;
// The bits of a check value.
constexpr std::uint32_t kCheckBits = 0x7FFFFFFFu;

// The bytes a lettered place takes in a page: its record and check value, the image's length
// as PutNumber writes it, the image, and room to the next multiple of four (places start
// there).
std::size_t PlaceBytes(std::size_t imageLength)
{
    std::size_t lengthBytes = 1;
    for (std::size_t rest = imageLength; rest >= 0x80; rest >>= 7)
        ++lengthBytes;
    return (kPlaceHeadBytes + lengthBytes + imageLength + 3) & ~std::size_t(3);
}

// The check value of a key of this hash: 31 bits, whose lowest give the slot it is looked for
// in first, held in a place's check; and the top bits of the hash, the rest of it, held
// above the record in its word.
std::uint32_t CheckOf(std::uint64_t hash)
{
    return std::uint32_t(hash ^ (hash >> 29)) & kCheckBits;
}

// The bits of a place's word above its record.
constexpr int kTopCheckBits = 11;

std::uint32_t TopCheckOf(std::uint64_t hash)
{
    return std::uint32_t(hash >> (64 - kTopCheckBits)) << (32 - kTopCheckBits);
}

std::size_t FirstSlot(std::uint32_t check, std::size_t mask)
{
    return std::size_t(check) & mask;
}

// A taken slot's mark: eight bits of its place's check value above those that choose the
// slot (0 marks a free slot, so a mark of 0 is taken as 1).
std::uint8_t MarkOf(std::uint32_t check)
{
    const std::uint32_t mark = (check >> 23) & 0xFF;
    return std::uint8_t(mark ? mark : 1);
}

} // namespace

CImportLinkMap::CTable::Place* CImportLinkMap::CTable::PlaceAt(std::uint32_t where) const
{
    const std::size_t page = (where >> kOffsetBits) - 1;
    const std::size_t offset = std::size_t(where & ((1u << kOffsetBits) - 1)) << 2;
    return reinterpret_cast<Place*>(m_pages[page].get() + offset);
}

std::string_view CImportLinkMap::CTable::ImageOf(const Place* place)
{
    const auto* at = reinterpret_cast<const BYTE*>(place) + sizeof(Place);
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const BYTE b = *at++;
        length |= std::size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
    }
    return {reinterpret_cast<const char*>(at), length};
}

std::uint32_t CImportLinkMap::CTable::Write(const Key& key, bool lettered)
{
    static_assert(sizeof(Place) == kPlaceHeadBytes && (kCheckBits & kLettered) == 0 &&
                  kTopCheckBits + kRecordBits == 32 && kRecordMask >= std::uint32_t(kNone));
    const std::size_t bytes = lettered ? PlaceBytes(key.image.size()) : sizeof(Place);
    if (m_pages.empty() || m_nPageUsed + bytes > m_nPageSize) {
        // A key of more than a page has a page of its own, which it fills.
        if (m_pages.size() >= kMostPages)
            throw std::bad_alloc();
        const std::size_t size = std::max(kPageBytes, bytes);
        m_pages.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_nPageSize = size;
        m_nPageUsed = 0;
    }
    const std::size_t offset = m_nPageUsed;
    char* at = m_pages.back().get() + offset;
    const Place place{TopCheckOf(key.hash), CheckOf(key.hash) | (lettered ? kLettered : 0)};
    std::memcpy(at, &place, sizeof place);
    at += sizeof place;
    if (lettered) {
        for (std::size_t rest = key.image.size();; rest >>= 7) {
            *at++ = char(rest >= 0x80 ? BYTE(rest) | 0x80 : BYTE(rest));
            if (rest < 0x80)
                break;
        }
        std::memcpy(at, key.image.data(), key.image.size());
    }
    m_nPageUsed += bytes;
    m_nWritten += bytes;
    return std::uint32_t((m_pages.size()) << kOffsetBits) | std::uint32_t(offset >> 2);
}

std::size_t CImportLinkMap::CTable::Locate(CRecordRegister& reg, const Key& key, bool lettered, std::size_t& givenUp)
{
    givenUp = kNoSlot;
    const std::uint32_t check = CheckOf(key.hash);
    const std::uint32_t top = TopCheckOf(key.hash);
    const std::size_t mask = m_nSlots - 1;
    const std::uint8_t mark = MarkOf(check);
    for (std::size_t at = FirstSlot(check, mask);; at = (at + 1) & mask) {
        const std::uint8_t slotMark = m_marks[at];
        if (slotMark == 0)
            return at;
        // A place of another mark is of another check value: passed without reading it.
        if (slotMark != mark)
            continue;
        Place* place = PlaceAt(m_slots[at]);
        if ((place->check & ~kLettered) != check || (place->word & ~kRecordMask) != top)
            continue;
        if (place->check & kLettered) {
            if (ImageOf(place) == key.image)
                return at;
            continue;
        }
        if (place->Record() >= 0) {
            const LONG n = place->Record();
            if (HoldsAsStored(reg, n, key)) {
                // Its record holds the key: the key's place, kept with its letters from now on
                // when a look-up met it.
                if (lettered) {
                    const std::uint32_t where = Write(key, true);
                    PlaceAt(where)->word = place->word;
                    m_slots[at] = where;
                }
                return at;
            }
            Set(*place, -1);
        }
        if (givenUp == kNoSlot)
            givenUp = at;
    }
}

CImportLinkMap::CTable::~CTable()
{
    ReleaseSlots();
}

void CImportLinkMap::CTable::ReleaseSlots()
{
    if (m_slots)
        VlFreeWorkBlock(m_slots, m_nSlots * kSlotBytes);
    m_slots = nullptr;
    m_marks = nullptr;
    m_nSlots = 0;
}

CImportLinkMap::CTable::Place* CImportLinkMap::CTable::Find(CRecordRegister& reg, const Key& key, bool lettered)
{
    if (m_nSlots == 0 || key.IsEmpty())
        return nullptr;
    std::size_t givenUp = kNoSlot;
    const std::uint32_t slot = m_slots[Locate(reg, key, lettered, givenUp)];
    if (slot != 0)
        return PlaceAt(slot);
    return givenUp != kNoSlot ? PlaceAt(m_slots[givenUp]) : nullptr;
}

void CImportLinkMap::CTable::Prefetch(std::uint64_t hash) const
{
    if (m_nSlots == 0)
        return;
    const std::size_t at = FirstSlot(CheckOf(hash), m_nSlots - 1);
    __builtin_prefetch(&m_marks[at]);
    __builtin_prefetch(&m_slots[at]);
}

CImportLinkMap::CTable::Place* CImportLinkMap::CTable::Insert(CRecordRegister& reg, const Key& key, bool lettered)
{
    if ((m_nUsed + 1) * 2 > m_nSlots)
        Grow();
    std::size_t givenUp = kNoSlot;
    const std::size_t at = Locate(reg, key, lettered, givenUp);
    if (m_marks[at] == 0) {
        m_slots[at] = Write(key, lettered);
        m_marks[at] = MarkOf(CheckOf(key.hash));
        ++m_nUsed;
    }
    return PlaceAt(m_slots[at]);
}

void CImportLinkMap::CTable::Set(Place& place, LONG n)
{
    if (place.Record() >= 0)
        --m_nLive;
    place.word = (place.word & ~kRecordMask) | (n >= 0 && n < kNone ? std::uint32_t(n) + 1 : 0);
    if (place.Record() >= 0)
        ++m_nLive;
}

void CImportLinkMap::CTable::Clear()
{
    ReleaseSlots();
    m_pages.clear();
    m_pages.shrink_to_fit();
    m_nPageUsed = m_nPageSize = 0;
    m_nUsed = m_nLive = 0;
    m_nWritten = 0;
}

void CImportLinkMap::CTable::Grow()
{
    // Twice the keys or more, so that at most half of the slots are taken. Keys given up
    // stay: a register known whole needs them.
    std::size_t size = 1024;
    while (size < (m_nUsed + 1) * 2)
        size *= 2;
    auto* slots = static_cast<std::uint32_t*>(VlAllocateWorkBlock(size * kSlotBytes));
    if (!slots)
        throw std::bad_alloc();
    auto* marks = reinterpret_cast<std::uint8_t*>(slots + size);
    // The block reads as zero: every slot free. A place's check value gives its slot and
    // its mark.
    const std::size_t mask = size - 1;
    // The places lie in the order they were written, the slots in the order of their
    // hashes: past the processor's cache (a pass of a million records) each place read here
    // would stall. They are asked for some slots ahead of reading them.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < m_nSlots && i < kAhead; ++i)
        if (m_marks[i] != 0)
            __builtin_prefetch(PlaceAt(m_slots[i]));
    for (std::size_t i = 0; i < m_nSlots; ++i) {
        if (i + kAhead < m_nSlots && m_marks[i + kAhead] != 0)
            __builtin_prefetch(PlaceAt(m_slots[i + kAhead]));
        if (m_marks[i] == 0)
            continue;
        const std::uint32_t slot = m_slots[i];
        const std::uint32_t check = PlaceAt(slot)->check & ~kLettered;
        std::size_t at = FirstSlot(check, mask);
        while (marks[at] != 0)
            at = (at + 1) & mask;
        slots[at] = slot;
        marks[at] = MarkOf(check);
    }
    ReleaseSlots();
    m_slots = slots;
    m_marks = marks;
    m_nSlots = size;
}

// ---------------------------------------------------------------- keys

bool CImportLinkMap::HoldsAsStored(const CRecordRegister& reg, LONG n, const Key& key)
{
    if (key.IsEmpty() || !reg.IsAllocated(n))
        return false;
    if (const CRecord* record = reg.PeekRecord(n))
        return Holds(reg, *record, key);
    // Packed: the key's fields are read from the record's entry, which leaves the record
    // as it was (packed, as the commit expects an added record to be).
    const CFieldIdList* unique = UniqueFieldsOf(reg);
    if (!unique)
        return false;
    std::vector<std::unique_ptr<CFieldValue>> read;
    const CFieldValue* byPlace[kMostKeyFields] = {};
    for (DWORD rest = key.fields; rest != 0; rest &= rest - 1) {
        const int place = std::countr_zero(rest);
        if (place >= unique->GetCount())
            return false;
        read.emplace_back(reg.GetPackedField(n, unique->GetAt(place)));
        if (!read.back() || !read.back()->IsSet())
            return false;
        byPlace[place] = read.back().get();
    }
    if (key.exact) {
        const Key held = MakeKey(key.fields, byPlace);
        return held.exact && held.image == key.image;
    }
    for (const CFieldValue* v : key.values) {
        const int place = unique->IndexOf(v->m_nFieldId);
        if (place < 0 || !CEqualValuesCriteria::ValuesEqual(byPlace[place], v))
            return false;
    }
    return true;
}

CImportLinkMap::Key CImportLinkMap::KeyOf(const CRecordRegister& reg, const std::vector<const CFieldValue*>& values)
{
    const CFieldIdList* unique = UniqueFieldsOf(reg);
    if (!unique || values.empty())
        return {};
    // Each value must be set and of a unique field of its own.
    // Only the places of the key's fields are written and read: the rest is left as it is
    // (clearing it cost more than the key's letters).
    const CFieldValue* byPlace[kMostKeyFields];
    DWORD fields = 0;
    for (const CFieldValue* v : values) {
        const int place = v ? unique->IndexOf(v->m_nFieldId) : -1;
        if (place < 0 || !v->IsSet() || (fields & (1u << place)))
            return {};
        fields |= 1u << place;
        byPlace[place] = v;
    }
    return MakeKey(fields, byPlace);
}

CImportLinkMap::Key CImportLinkMap::KeyOfRecord(const CRecordRegister& reg, const CRecord& record, DWORD fields)
{
    const CFieldIdList* unique = UniqueFieldsOf(reg);
    if (!unique || fields == 0)
        return {};
    // Only the places of the key's fields are written and read: the rest is left as it is
    // (clearing it cost more than the key's letters).
    const CFieldValue* byPlace[kMostKeyFields];
    for (DWORD rest = fields; rest != 0; rest &= rest - 1) {
        const int place = std::countr_zero(rest);
        if (place >= unique->GetCount())
            return {};
        const CFieldValue* v = record.PeekField(unique->GetAt(place));
        if (!v || !v->IsSet())
            return {};
        byPlace[place] = v;
    }
    return MakeKey(fields, byPlace);
}

bool CImportLinkMap::Holds(const CRecordRegister& reg, const CRecord& record, const Key& key)
{
    if (key.IsEmpty())
        return false;
    if (key.exact) {
        const Key held = KeyOfRecord(reg, record, key.fields);
        return held.exact && held.image == key.image;
    }
    for (const CFieldValue* v : key.values)
        if (!CEqualValuesCriteria::ValuesEqual(record.PeekField(v->m_nFieldId), v))
            return false;
    return true;
}

// ---------------------------------------------------------------- what is known

namespace {

// Marks record n in bits by number, grown as needed; whether it was not marked before.
bool MarkRecord(std::vector<bool>& bits, LONG n)
{
    if (n < 0 || n >= kNone)
        return false;
    if (bits.size() <= std::size_t(n))
        bits.resize(std::max<std::size_t>(std::size_t(n) + 1, bits.size() * 2));
    if (bits[std::size_t(n)])
        return false;
    bits[std::size_t(n)] = true;
    return true;
}

} // namespace

void CImportLinkMap::Known::Reset(bool trust)
{
    records.Clear();
    fieldSets.clear();
    count = -1;
    trusted = trust;
    placed.clear();
    foundRecords.clear();
    made = found = 0;
}

bool CImportLinkMap::Known::KeepsLettersOfMade(const Key& key) const
{
    if (!key.exact || key.image.size() > kMostLettersMadeFrom)
        return false;
    return made < kMadeLetteredFirst || found * kFoundShare >= made;
}

void CImportLinkMap::Known::NoteFound(LONG n)
{
    if (MarkRecord(foundRecords, n))
        ++found;
}

void CImportLinkMap::Known::NoteMade(CRecordRegister& reg, const Key& key, LONG n)
{
    records.Set(*records.Insert(reg, key, KeepsLettersOfMade(key)), n);
    NotePlaced(n);
    ++made;
}

void CImportLinkMap::Known::NotePlaced(LONG n)
{
    MarkRecord(placed, n);
}

void CImportLinkMap::Watch(const CRegisterSet* database)
{
    m_registers.clear();
    m_pLastRegister = nullptr;
    m_pLastKnown = nullptr;
    m_pWatched = database;
    m_nStores = database ? database->m_nStoredRecords : 0;
}

bool CImportLinkMap::Follows(const CRecordRegister& reg) const
{
    return m_pWatched && reg.m_pDocument == m_pWatched;
}

CImportLinkMap::Known& CImportLinkMap::KnownOf(const CRecordRegister& reg)
{
    if (&reg == m_pLastRegister)
        return *m_pLastKnown;
    const auto [it, made] = m_registers.try_emplace(&reg);
    if (made)
        it->second.trusted = Follows(reg);
    m_pLastRegister = &reg;
    m_pLastKnown = &it->second;
    return it->second;
}

const CImportLinkMap::Known* CImportLinkMap::PeekKnown(const CRecordRegister& reg) const
{
    if (&reg == m_pLastRegister)
        return m_pLastKnown;
    const auto it = m_registers.find(&reg);
    if (it == m_registers.end())
        return nullptr;
    m_pLastRegister = &reg;
    m_pLastKnown = const_cast<Known*>(&it->second);
    return m_pLastKnown;
}

CImportLinkMap::Known& CImportLinkMap::Synced(CRecordRegister& reg)
{
    if (m_pWatched && m_pWatched->m_nStoredRecords != m_nStores) {
        // A record was stored other than through the pass: nothing known may be relied on.
        for (auto& [known, what] : m_registers)
            what.Reset(Follows(*known));
        m_nStores = m_pWatched->m_nStoredRecords;
    }
    Known& known = KnownOf(reg);
    const LONG count = reg.m_allocated.GetCount();
    if (known.count != count) {
        known.Reset(Follows(reg));
        known.count = count;
    }
    return known;
}

CImportLinkMap::FieldSet& CImportLinkMap::NoteFieldSet(Known& known, DWORD fields)
{
    for (FieldSet& set : known.fieldSets)
        if (set.fields == fields)
            return set;
    known.fieldSets.push_back(FieldSet{fields, false});
    return known.fieldSets.back();
}

void CImportLinkMap::Distrust(Known& known)
{
    known.trusted = false;
    for (FieldSet& set : known.fieldSets)
        set.complete = false;
}

LONG CImportLinkMap::Find(CRecordRegister& reg, const Key& key, bool* absent)
{
    if (absent)
        *absent = false;
    if (key.IsEmpty())
        return kNone;
    Known& known = Synced(reg);
    CTable::Place* place = known.records.Find(reg, key, true);
    if (!place) {
        if (key.exact && known.trusted) {
            // A register with no records holds no values: from now on every record the
            // pass adds is noted under these fields.
            if (known.count == 0)
                NoteFieldSet(known, key.fields).complete = true;
            if (absent)
                for (const FieldSet& set : known.fieldSets)
                    if (set.fields == key.fields)
                        *absent = set.complete;
        }
        return kNone;
    }
    if (place->Record() < 0)
        return kNone;
    const LONG n = place->Record();
    // Equal images are equal values, and the record was changed only by the pass.
    if (known.trusted && key.exact) {
        known.NoteFound(n);
        return n;
    }
    // Otherwise the record must hold the values themselves: a change may have taken the
    // values away.
    const CRecord* record = reg.IsAllocated(n) ? reg.GetRecord(n) : nullptr;
    if (!record || !Holds(reg, *record, key)) {
        known.records.Set(*place, -1);
        return kNone;
    }
    known.NoteFound(n);
    return n;
}

void CImportLinkMap::Prefetch(const CRecordRegister& reg, const Key& key) const
{
    if (key.IsEmpty())
        return;
    if (const Known* known = PeekKnown(reg))
        known->records.Prefetch(key.hash);
}

void CImportLinkMap::Remember(CRecordRegister& reg, const Key& key, LONG n)
{
    if (key.IsEmpty() || n < 0 || n >= kNone)
        return;
    Known& known = Synced(reg);
    known.records.Set(*known.records.Insert(reg, key, true), n);
    known.NotePlaced(n);
    NoteFieldSet(known, key.fields);
}

void CImportLinkMap::NoteAdded(CRecordRegister& reg, const CRecord& record, const Key& madeFrom, bool holdsMadeFrom)
{
    if (Follows(reg))
        ++m_nStores;
    Known& known = KnownOf(reg);
    // The register's count already holds the new record.
    if (known.count < 0)
        known.count = reg.m_allocated.GetCount();
    else
        ++known.count;
    const LONG n = record.m_nRecordNumber;
    bool madeFromSeen = false;
    for (FieldSet& set : known.fieldSets) {
        if (holdsMadeFrom && madeFrom.exact && set.fields == madeFrom.fields) {
            // The record's key of these fields is the one it was made from.
            madeFromSeen = true;
            known.NoteMade(reg, madeFrom, n);
            continue;
        }
        const Key held = KeyOfRecord(reg, record, set.fields);
        if (held.IsEmpty())
            continue;
        if (!held.exact)
            set.complete = false;
        if (!madeFrom.IsEmpty() && set.fields == madeFrom.fields) {
            madeFromSeen = true;
            // No record held the values it was made from: if it holds them, they are its own.
            const bool own = madeFrom.exact ? held.exact && held.image == madeFrom.image : Holds(reg, record, madeFrom);
            if (own) {
                known.NoteMade(reg, madeFrom, n);
                if (held.image == madeFrom.image)
                    continue;
            }
        }
        if (CTable::Place* place = known.records.Find(reg, held, false)) {
            // A second record holds the key: it stands for neither.
            if (place->Record() >= 0 && place->Record() != n)
                known.records.Set(*place, -1);
        } else if (set.complete) {
            known.records.Set(*known.records.Insert(reg, held, false), n);
            known.NotePlaced(n);
        }
    }
    if (!madeFromSeen && !madeFrom.IsEmpty() && ((holdsMadeFrom && madeFrom.exact) || Holds(reg, record, madeFrom))) {
        known.NoteMade(reg, madeFrom, n);
        NoteFieldSet(known, madeFrom.fields);
    }
}

void CImportLinkMap::NoteStored(CRecordRegister& reg, const CRecord& record)
{
    if (Follows(reg))
        ++m_nStores;
    if (!PeekKnown(reg))
        return;
    Known& known = KnownOf(reg);
    const LONG n = record.m_nRecordNumber;
    // A record known by some key that no longer holds it as it did leaves a place that
    // names it wrongly: from then on every record found is checked.
    const bool placed = known.WasPlaced(n);
    bool unchanged = true;
    for (FieldSet& set : known.fieldSets) {
        const Key held = KeyOfRecord(reg, record, set.fields);
        if (held.IsEmpty()) {
            unchanged = unchanged && !placed;
            continue;
        }
        if (CTable::Place* place = known.records.Find(reg, held, false)) {
            if (place->Record() == n)
                continue;
            if (place->Record() >= 0)
                known.records.Set(*place, -1);
        } else if (set.complete && held.exact) {
            known.records.Set(*known.records.Insert(reg, held, false), n);
            known.NotePlaced(n);
        }
        unchanged = unchanged && !placed;
    }
    if (!unchanged)
        Distrust(known);
}

std::size_t CImportLinkMap::CountKnown(const CRecordRegister& reg) const
{
    const Known* known = PeekKnown(reg);
    return known ? known->records.Size() : 0;
}

std::size_t CImportLinkMap::KeyBytes(const CRecordRegister& reg) const
{
    const Known* known = PeekKnown(reg);
    return known ? known->records.BytesWritten() : 0;
}

bool CImportLinkMap::KnowsEveryRecord(CRecordRegister& reg, DWORD fields) const
{
    const Known* known = PeekKnown(reg);
    if (!known || !known->trusted || known->count != reg.m_allocated.GetCount())
        return false;
    if (m_pWatched && m_pWatched->m_nStoredRecords != m_nStores)
        return false;
    for (const FieldSet& set : known->fieldSets)
        if (set.fields == fields)
            return set.complete;
    return false;
}
