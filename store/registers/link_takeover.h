// What a record about to be deleted asks of the record chosen to take over its links
// (Replace Link): each link that names it keeps the conditions the link's own selector
// sets. A record of the same type cannot be linked to itself nor to a record that
// descends from it through the type's own links, and the chosen record must be able to
// take the role the link gives it (a father's place wants a male). The conditions are
// worked out once, when the deletion asks; the chooser greys what they refuse and the
// deletion refuses, with its reason, whatever choice they would not allow.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/records/record_bitset.h"

#include <vector>

class CRecordRegister;

class CLinkTakeover {
public:
    // The links that name record n of reg now.
    CLinkTakeover(CRecordRegister& reg, LONG n);

    // TRUE when candidate can take the place of the record in every link; otherwise FALSE
    // and, when why is given, the sentence that tells the user why not.
    BOOL Accepts(LONG candidate, CString* why = nullptr) const;

private:
    // One kind of link that names the record: the register it comes from, the link's name
    // and the role its linked record takes, with one of the records that hold it.
    struct Role {
        CRecordRegister* reg = nullptr;
        int linkType = 0;
        DWORD flags = 0;
        LONG referrer = -1;
    };

    CRecordRegister& m_reg;
    LONG m_nRecord;
    std::vector<Role> m_roles;
    // The records of the register that link to the record themselves, and every record
    // that descends from one of them.
    std::vector<LONG> m_ownReferrers;
    CRecordBitset m_descendants;
};
