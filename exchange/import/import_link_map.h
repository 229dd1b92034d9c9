// The records that the links of one import pass led to, by the values they were looked for
// by: a father or a breeder named by a thousand import records is searched for once, and
// a record the pass itself made is known by its values from then on.
//
// A key is made from set values of unique fields of the record type, one value a field.
// It is compared by its image: the values one after another as they compare (texts folded
// without regard to case or accents), so that two keys with equal images hold equal values
// and a key never stands in for another that happens to share its hash (a key kept without
// its image is compared with the values its record holds; see CTable). A key stands for
// one record only while that record is the only one that holds its values:
// - a key is learnt from a search of the unique-fields index (which lists every record)
//   that found one record alone, or from a record the pass made after a search for the
//   values it was made from found none;
// - every record the pass adds or changes is noted here; one that comes to hold the values
//   of a known key makes that key unknown again (the search then finds both);
// - a record added or removed other than through the pass is seen by the register's count
//   of records differing from the count kept here, and everything known of the register is
//   forgotten.
//
// The map follows the stores of the database it watches (Watch): every record the pass
// adds or changes is noted here, so the database's count of stores moves exactly as the
// notes say. While it does, the records the map knows hold the values it knows them by,
// and a record found through a key is used without reading it again. A store the map was
// not told of (anything done to a record other than through the pass) makes it forget all
// it knows. Without Watch every record found is read again and checked.
//
// A register the pass began with no records in is known whole: each set of unique fields
// looked for while it was still empty has every record the pass then adds noted under it,
// so a key of such a set that the map does not know is held by no record at all, and the
// search of the index is spared. A search is still made where the map cannot know every
// record (a register that held records, values other than texts, a store it was not told of).
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CFieldValue;
class CRecord;
class CRecordRegister;
class CRegisterSet;

class CImportLinkMap {
public:
    CImportLinkMap() = default;
    CImportLinkMap(const CImportLinkMap&) = delete;
    CImportLinkMap& operator=(const CImportLinkMap&) = delete;

    // A key's image: one of a few short texts (a name, a name and a number) is held in the
    // key's own room, so that making a key for every record of a pass asks nothing of the
    // heap; a longer one has a block of its own.
    class Image {
    public:
        Image() = default;
        Image(const Image& other) { Assign(other.data(), other.size()); }
        Image(Image&& other) noexcept { TakeFrom(other); }
        Image& operator=(const Image& other)
        {
            if (this != &other)
                Assign(other.data(), other.size());
            return *this;
        }
        Image& operator=(Image&& other) noexcept
        {
            if (this != &other)
                TakeFrom(other);
            return *this;
        }
        void Assign(const char* bytes, std::size_t count);
        const char* data() const { return m_pLong ? m_pLong.get() : m_local; }
        std::size_t size() const { return m_nSize; }
        operator std::string_view() const { return {data(), m_nSize}; }
        friend bool operator==(const Image& a, const Image& b) { return std::string_view(a) == std::string_view(b); }
        friend bool operator==(const Image& a, std::string_view b) { return std::string_view(a) == b; }

    private:
        void TakeFrom(Image& other) noexcept;
        static constexpr std::size_t kLocalBytes = 48;
        std::unique_ptr<char[]> m_pLong;
        std::size_t m_nSize = 0;
        char m_local[kLocalBytes];
    };

    struct Key {
        // One bit for each unique field (by its place in the type's list) the key holds a
        // value of; 0: no key.
        DWORD fields = 0;
        std::uint64_t hash = 0;
        // The fields, then each value's folded text, in the order of the type's unique
        // fields; where a value is no text, a 0 first and each value's kind before it.
        Image image;
        // Every value is a text: equal images are equal values, and unequal images values
        // that differ, exactly as the search compares them.
        bool exact = false;
        // Only for a key that is not exact: its values, which belong to the caller (or to
        // the record the key was made of) and must outlive the key's use.
        std::vector<const CFieldValue*> values;
        bool IsEmpty() const { return fields == 0; }
    };
    // The key of values looked for in reg: none unless they are set values of distinct
    // unique fields of reg.
    static Key KeyOf(const CRecordRegister& reg, const std::vector<const CFieldValue*>& values);
    // The key of the record's values of the fields; none when it lacks one of them.
    static Key KeyOfRecord(const CRecordRegister& reg, const CRecord& record, DWORD fields);
    // Whether the record holds the key's values (compared as the search compares them).
    static bool Holds(const CRecordRegister& reg, const CRecord& record, const Key& key);
    // Whether record n of reg holds the key's values, read without unpacking the record when
    // it is packed.
    static bool HoldsAsStored(const CRecordRegister& reg, LONG n, const Key& key);

    // Follows the stores of records in the database from now on (see above).
    void Watch(const CRegisterSet* database);
    // The one record known to hold the key's values; 0x100000 when none is known. absent,
    // when given, is set when no record of reg holds them (a search would find none).
    LONG Find(CRecordRegister& reg, const Key& key, bool* absent = nullptr);
    // Starts bringing the key's place into the processor's cache, for a Find soon after.
    void Prefetch(const CRecordRegister& reg, const Key& key) const;
    // A search of reg's unique-fields index found record n alone for the key.
    void Remember(CRecordRegister& reg, const Key& key, LONG n);
    // The pass added the record to reg. madeFrom: the values it was made from, for which a
    // search of the unique-fields index (or this map) found no record (none when there was
    // no such search). holdsMadeFrom: the caller knows that the record holds those values
    // (compared as the search compares them), so they need not be read from it again.
    void NoteAdded(CRecordRegister& reg, const CRecord& record, const Key& madeFrom, bool holdsMadeFrom = false);
    // The pass changed a record of reg that existed before (it was stored).
    void NoteStored(CRecordRegister& reg, const CRecord& record);
    // How many keys are known for reg.
    std::size_t CountKnown(const CRecordRegister& reg) const;
    // The bytes the keys known for reg take in their pages.
    std::size_t KeyBytes(const CRecordRegister& reg) const;
    // Whether every record of reg holding values of the fields is known (see above).
    bool KnowsEveryRecord(CRecordRegister& reg, DWORD fields) const;

private:
    // Record numbers by key. Each key is written once, with the record it stands for and a
    // check value (42 bits of its hash: a million keys of 31 bits had a couple of hundred pairs
    // that shared one, each costing a search), into pages of places that never move; a block of
    // slots, probed in order from the check value's place, holds where each place lies. A key
    // the pass made a record from keeps its letters when they are short (a name) and look-ups
    // have found many of the records made so far again (most are parents of later records); a
    // longer one, one made while look-ups found few of them, and the key of a record whose
    // store is noted, is kept without its letters: its record holds them, and the first look-up
    // that meets the place reads the record to see whether it holds the key looked for. If it
    // does, the key is written again with its letters (a key that is found once is found again,
    // as a parent of many), and from then on compared by them alone (the notes of a record the
    // pass stores meet its place the same way, but leave it without letters). If it does not
    // (another key of the same check value, or a record changed since), the place is given up
    // and stands for every key of its check value: each of them is then searched for, as after
    // any place given up. A key a search found keeps its letters from the start (the search has
    // read them). A place given up stays, so that the slots after it are still reached and a
    // register known whole still knows that its key needs a search. A million keys of names the
    // pass made take about forty megabytes when they keep their letters: five bytes a slot, at
    // most half of them in use, and eight a place with the name's letters after it; eighteen
    // without. The pass's map is gone before the commit, whose lists and indexes take more.
    class CTable {
    public:
        CTable() = default;
        ~CTable();
        CTable(const CTable&) = delete;
        CTable& operator=(const CTable&) = delete;
        // A key as it is held: its record's number and one added in the low kRecordBits
        // bits of word (0: given up), above them the top bits of its check value; then the
        // low 31 bits of its check value in check, with kLettered set when its image follows
        // (the length of its image, then the image).
        struct Place {
            std::uint32_t word = 0;
            std::uint32_t check = 0;
            // The record; -1 when given up.
            LONG Record() const { return LONG(word & kRecordMask) - 1; }
        };
        static constexpr std::uint32_t kLettered = 0x80000000u;
        // Record numbers are below 0x100000: one added, they take 21 bits.
        static constexpr int kRecordBits = 21;
        static constexpr std::uint32_t kRecordMask = (std::uint32_t(1) << kRecordBits) - 1;
        // The key's place in reg's table (a place given up that may be the key's when there
        // is none other); null when it has none. lettered: a place met without letters that
        // proves to be the key's is written again with them (a look-up for a link); the
        // notes of a record stored leave it as it is, since its own key is seldom looked up
        // again and a million of them would take tens of megabytes.
        Place* Find(CRecordRegister& reg, const Key& key, bool lettered);
        void Prefetch(std::uint64_t hash) const;
        // The key's place, made (given up) when it had none, with the key's letters when
        // lettered (a place met without them is written again with them only then). The
        // caller gives it a record at once.
        Place* Insert(CRecordRegister& reg, const Key& key, bool lettered);
        // Gives the place to record n (-1: gives it up).
        void Set(Place& place, LONG n);
        void Clear();
        std::size_t Size() const { return m_nLive; }
        // The bytes written into the pages.
        std::size_t BytesWritten() const { return m_nWritten; }
        // The pages of places: a new place goes into the last page when it fits, else into a
        // new page of this size (or of its own size, when it is larger).
        static constexpr std::size_t kPageBytes = std::size_t(1) << 20;

    private:
        // A slot: where its place lies (0: none), the page (from 1) in the top bits and the
        // place's offset in the page, in units of four bytes, in the bottom ones.
        static constexpr int kOffsetBits = 18;
        static constexpr std::size_t kMostPages = (std::size_t(1) << (32 - kOffsetBits)) - 1;
        Place* PlaceAt(std::uint32_t where) const;
        // The image held with a lettered place.
        static std::string_view ImageOf(const Place* place);
        // The slot of the key's place, or the first free slot after it. A place without
        // letters of the key's check value met on the way is given up unless its record holds
        // the key (then it is the key's place, written again with its letters when lettered);
        // givenUp is set to the slot of the first such place given up (kNoSlot: none).
        static constexpr std::size_t kNoSlot = ~std::size_t(0);
        std::size_t Locate(CRecordRegister& reg, const Key& key, bool lettered, std::size_t& givenUp);
        // Writes the key with no record in a page (with its letters when lettered); returns
        // where.
        std::uint32_t Write(const Key& key, bool lettered);
        void Grow();
        void ReleaseSlots();
        // A power of two in number, in one block taken in large pages where the system
        // offers them: each look-up reads a slot far from the last, and small pages would
        // add a page-table walk to most of them. Each slot's mark (MarkOf in the source; 0:
        // free) follows the slots in the same block: a look-up reads the places of the
        // slots it passes only where their marks match its own. At a million keys the
        // places no longer stay in the processor's cache, and reading the place of every
        // slot passed was most of the time a look-up took.
        static constexpr std::size_t kSlotBytes = sizeof(std::uint32_t) + sizeof(std::uint8_t);
        std::uint32_t* m_slots = nullptr;
        std::uint8_t* m_marks = nullptr;
        std::size_t m_nSlots = 0;
        std::vector<std::unique_ptr<char[]>> m_pages;
        // Bytes used of the last page, and its size.
        std::size_t m_nPageUsed = 0;
        std::size_t m_nPageSize = 0;
        std::size_t m_nUsed = 0;
        std::size_t m_nLive = 0;
        std::size_t m_nWritten = 0;
    };
    struct FieldSet {
        DWORD fields = 0;
        // Every record of the register holding values of these fields has its place.
        bool complete = false;
    };
    struct Known {
        CTable records;
        // The sets of fields the known keys are made of.
        std::vector<FieldSet> fieldSets;
        LONG count = -1;
        // The records known hold their keys' values (the stores were followed).
        bool trusted = false;
        // The records a place was ever given to, by number.
        std::vector<bool> placed;
        // The records a look-up found, by number, and how many; the keys of records the pass
        // made.
        std::vector<bool> foundRecords;
        std::size_t found = 0;
        std::size_t made = 0;
        void Reset(bool trust);
        void NotePlaced(LONG n);
        void NoteFound(LONG n);
        // Whether a key the pass makes a record from now keeps its letters (see the source).
        bool KeepsLettersOfMade(const Key& key) const;
        // Gives the key the pass made record n from its place.
        void NoteMade(CRecordRegister& reg, const Key& key, LONG n);
        bool WasPlaced(LONG n) const { return n >= 0 && std::size_t(n) < placed.size() && placed[std::size_t(n)]; }
    };
    // What is known of reg, forgotten first when reg's records were counted differently or
    // a store went by unnoted.
    Known& Synced(CRecordRegister& reg);
    // What is known of reg as it is (made when nothing is).
    Known& KnownOf(const CRecordRegister& reg);
    // What is known of reg; null when nothing is.
    const Known* PeekKnown(const CRecordRegister& reg) const;
    bool Follows(const CRecordRegister& reg) const;
    static FieldSet& NoteFieldSet(Known& known, DWORD fields);
    // The record is no longer known to hold only what the map knows it by: every record
    // found is read again and checked, and no register is known whole.
    static void Distrust(Known& known);

    std::unordered_map<const CRecordRegister*, Known> m_registers;
    // The register asked about last and what is known of it (an element of m_registers,
    // which keeps its place while others are added): a pass asks about one or two
    // registers thousands of times in a row.
    mutable const CRecordRegister* m_pLastRegister = nullptr;
    mutable Known* m_pLastKnown = nullptr;
    const CRegisterSet* m_pWatched = nullptr;
    // The database's count of stores as the pass's notes have it.
    DWORD m_nStores = 0;
};
