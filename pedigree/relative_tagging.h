// Tagging the ancestors or descendants of several subjects: the relatives of each subject
// are combined into one set (all found, those shared by two or more subjects, or those
// shared by every subject), whose animals are then tagged, with a summary of how many.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/records/record_bitset.h"

class CRecordRegister;

// Which of the relatives found are tagged.
enum TagRelativesWhich {
    TagAllLocated = 0,
    TagSharedByTwoOrMore = 1,
    TagSharedByAll = 2,
};

class CRelativesCombiner {
public:
    explicit CRelativesCombiner(int which) : m_nWhich(which) {}
    // The relatives of the next subject.
    void Add(const CRecordBitset& relatives);
    CRecordBitset& GetResult() { return m_result; }
    int GetSubjectCount() const { return m_nSubjects; }

private:
    int m_nWhich;
    int m_nSubjects = 0;
    CRecordBitset m_result;
    CRecordBitset m_union;
};

struct TagCounts {
    LONG added = 0;
    LONG already = 0;
};

// Tags every record of the set in the register (the indexes' tag bits follow), counting
// those that were tagged before.
TagCounts TagRecordSet(CRecordRegister& reg, CRecordBitset& set);
// "5 vivezuds tagged." and, when some were tagged before, " (2 were already tagged; 3
// new)."; the singular word goes with a total of 1.
CString FormatTaggedSummary(const TagCounts& counts, const char* singular, const char* plural);
