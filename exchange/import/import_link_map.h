// The records that the links of one import pass led to, by the values they were looked for
// by: a father or a breeder named by a thousand import records is searched for once, and
// a record the pass itself made is known by its values from then on.
//
// A key is made from set values of unique fields of the record type, one value a field;
// it is kept as a hash of the values (texts folded as they compare: without regard to case
// or accents), and a record found through it is checked to hold the values themselves, as
// the search checks each record it meets. A key stands for one record only while that
// record is the only one that holds its values:
// - a key is learnt from a search of the unique-fields index (which lists every record)
//   that found one record alone, or from a record the pass made after a search for the
//   values it was made from found none;
// - every record the pass adds or changes is noted here; one that comes to hold the values
//   of a known key makes that key unknown again (the search then finds both);
// - a record added or removed other than through the pass is seen by the register's count
//   of records differing from the count kept here, and everything known of the register is
//   forgotten.
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CFieldValue;
class CRecord;
class CRecordRegister;

class CImportLinkMap {
public:
    struct Key {
        // One bit for each unique field (by its place in the type's list) the key holds a
        // value of; 0: no key.
        DWORD fields = 0;
        std::uint64_t hash = 0;
        // The values, in the order of the type's unique fields; they belong to the caller
        // (or to the record the key was made of) and must outlive the key's use.
        std::vector<const CFieldValue*> values;
        bool IsEmpty() const { return fields == 0; }
    };
    // The key of values looked for in reg: none unless they are set values of distinct
    // unique fields of reg.
    static Key KeyOf(const CRecordRegister& reg, const std::vector<const CFieldValue*>& values);
    // The key of the record's values of the fields; none when it lacks one of them.
    static Key KeyOfRecord(const CRecordRegister& reg, const CRecord& record, DWORD fields);
    // Whether the record holds the key's values (compared as the search compares them).
    static bool Holds(const CRecord& record, const Key& key);

    // The one record known to hold the key's values; 0x100000 when none is known.
    LONG Find(CRecordRegister& reg, const Key& key);
    // A search of reg's unique-fields index found record n alone for the key.
    void Remember(CRecordRegister& reg, const Key& key, LONG n);
    // The pass added the record to reg. madeFrom: the values it was made from, for which a
    // search of the unique-fields index found no record (none when there was no such search).
    void NoteAdded(CRecordRegister& reg, const CRecord& record, const Key& madeFrom);
    // The pass changed a record of reg that existed before.
    void NoteStored(CRecordRegister& reg, const CRecord& record);
    // How many keys are known for reg.
    std::size_t CountKnown(const CRecordRegister& reg) const;

private:
    // Record numbers by key hash, in one block probed in order from the hash's place: a
    // look-up reads one place or a few neighbours. A place given up keeps its hash so that
    // the places after it are still reached.
    class CTable {
    public:
        // The record of the hash; null when none.
        LONG* Find(std::uint64_t hash);
        // Sets the record of the hash; with replace false an existing one stays. TRUE when
        // the hash has the record now.
        bool Put(std::uint64_t hash, LONG n, bool replace);
        void Erase(std::uint64_t hash);
        void Clear();
        std::size_t Size() const { return m_nLive; }

    private:
        struct Place {
            std::uint64_t hash = 0;  // 0: never used
            LONG n = -1;             // -1: given up
        };
        std::size_t Locate(std::uint64_t hash) const;
        void Grow();
        std::vector<Place> m_places;
        std::size_t m_nUsed = 0;
        std::size_t m_nLive = 0;
    };
    struct Known {
        CTable records;
        // The sets of fields the known keys are made of.
        std::vector<DWORD> fieldSets;
        LONG count = -1;
    };
    // What is known of reg, forgotten first when reg's records were counted differently.
    Known& Synced(CRecordRegister& reg);
    static void NoteFieldSet(Known& known, DWORD fields);
    // Keys the record holds that were known for another record are no longer answered.
    static void Collide(const CRecordRegister& reg, Known& known, const CRecord& record);

    std::unordered_map<const CRecordRegister*, Known> m_registers;
};
