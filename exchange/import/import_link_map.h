// The records that the links of one import pass led to, by the values they were looked for
// by: a father or a breeder named by a thousand import records is searched for once, and
// a record the pass itself added is known by its values from then on.
//
// A key is made only from one set value for each unique field of the record type (texts as
// they compare: without regard to case or accents). A search of the unique-fields index by
// all of them finds every record that has them, so a key that one record holds is answered
// by that record alone, as long as no other record comes to hold it too:
// - every record the pass adds or changes is noted here; one that takes a key another
//   record holds makes the key unknown again (the search then finds both);
// - a record added or removed other than through the pass is seen by the register's count
//   of records differing from the count kept here, and everything known of the register is
//   forgotten;
// - a record found through its key is checked to still hold the values (a change may have
//   taken them away); when it does not, the key is forgotten and the search asked.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <unordered_map>
#include <vector>

class CFieldValue;
class CRecord;
class CRecordRegister;

class CImportLinkMap {
public:
    // The key of values looked for in reg: empty unless they are one set value for each of
    // reg's unique fields.
    static std::string KeyOf(const CRecordRegister& reg, const std::vector<const CFieldValue*>& values);
    // The key a record holds; empty when it lacks a unique value.
    static std::string KeyOfRecord(const CRecordRegister& reg, const CRecord& record);

    // The one record known to hold the key; 0x100000 when none is known.
    LONG Find(CRecordRegister& reg, const std::string& key);
    // A search of reg's unique-fields index found record n alone for the key.
    void Remember(CRecordRegister& reg, const std::string& key, LONG n);
    // The pass added the record to reg. unmatched: a search showed that no record held the
    // values the record was made from (which are all of its unique values, or some of them).
    void NoteAdded(CRecordRegister& reg, const CRecord& record, BOOL unmatched);
    // The pass changed a record of reg that existed before.
    void NoteStored(CRecordRegister& reg, const CRecord& record);
    // How many keys are known for reg.
    std::size_t CountKnown(const CRecordRegister& reg) const;

private:
    struct Known {
        std::unordered_map<std::string, LONG> records;
        LONG count = -1;
    };
    // What is known of reg, forgotten first when reg's records were counted differently.
    Known& Synced(CRecordRegister& reg);
    // A key some other record than n holds as well is no longer answered.
    static void Collide(Known& known, const std::string& key, LONG n);

    std::unordered_map<const CRecordRegister*, Known> m_registers;
};
