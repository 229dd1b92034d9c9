// The records of one show, or of one class of a show, as the wizard and the Class Entries
// dialog find them: the case-ignoring search conditions of ShowInfo and ClassInfo narrow
// the search through the show register's index, and each record they let through must be
// the same show (and class) exactly, so "Summer Show" and "summer show" on one date stay
// two shows. Also the values a new entry of a class starts with, and the order of the
// wizard's lists, in which two different shows or classes never take the same place.
#pragma once

#include "database/indexes/selection_criteria.h"
#include "health/shows/show_info.h"

#include <memory>
#include <vector>

class COwningPtrArray;
class CRecord;
class CRecordRegister;

// The show register's hidden index ordered by show name, show date and class.
constexpr const char* kShowsByNameIndex = "s-s-all-byshowname";

// The values a new record of the show starts with: name and show date always, status,
// kind, location, closing date and the three contacts only when given.
void AddShowFieldValues(const ShowInfo& show, COwningPtrArray& values);
// The class's: the name always, number, numbers entered and shown, sponsor, judge and
// type when given, the sex unless the class is open to either sex.
void AddClassFieldValues(const ClassInfo& cls, COwningPtrArray& values);

// The order of the wizard's lists: the lists' own order (CompareForList), and where that
// ties (names that differ only in accents) the bytes of the names (and types).
int CompareShowsForList(const ShowInfo& a, const ShowInfo& b);
int CompareClassesForList(const ClassInfo& a, const ClassInfo& b);

class CShowClassCriteria : public CSelectionCriteria {
public:
    explicit CShowClassCriteria(const ShowInfo& show);
    CShowClassCriteria(const ShowInfo& show, const ClassInfo& cls);
    std::unique_ptr<CIndexCriteria> CloneCriteria() const override
    {
        return std::make_unique<CShowClassCriteria>(*this);
    }
    BOOL Matches(CRecord& record, int variant) const override;

    ShowInfo m_show;
    ClassInfo m_class;
    BOOL m_bWithClass = FALSE;
};

// The numbers of the records of the show (and class), in the order of the index by show
// name, or in record-number order when the register lacks that index. Collected whole
// before anything changes, so that records moving in the index as they change are
// neither missed nor met twice.
void CollectShowRecords(CRecordRegister& reg, const CShowClassCriteria& criteria, std::vector<LONG>& numbers);
// Whether the register holds at least one record of the show (and class).
BOOL HasShowRecords(CRecordRegister& reg, const CShowClassCriteria& criteria);
