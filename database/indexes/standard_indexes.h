// What the record types' lists of standard indexes share: adding an index only when the
// register has none of that key (a list the user redefined keeps the user's definition),
// setting the titles that are set again on every open, the columns among a list of field
// ids that the type really has, and the "flag is set" condition of the chooser lists.
#pragma once

#include "database/indexes/selection_criteria.h"
#include "store/indexes/column_def.h"

#include <vector>

class CRecordIndex;
class CRecordRegister;
class CSortOrder;

// The kind values of the standard indexes.
constexpr int kStandardListViewKind = 35;
constexpr int kStandardSearchResultsKind = 37;
constexpr int kStandardSelectorKind = -1;

struct StandardIndexSpec {
    const char* key;
    const char* title; // with term placeholders
    BOOL relaxed;      // criteria combined inclusively
    BOOL selector;     // a chooser list of the record selectors
    BOOL standard;
    int kind;
};

// Adds the index unless the register already holds one of that key; returns the
// register's index of that key either way.
CRecordIndex* AddStandardIndex(CRecordRegister& reg, const StandardIndexSpec& spec, const CSortOrder& order,
                               const CColumnDefList& columns, CSelectionCriteria criteria = CSelectionCriteria());
// Sets the title (terms expanded) of the register's index of that key, when there is one.
void SetStandardIndexTitle(CRecordRegister& reg, const char* key, const char* title);
// The columns among ids that the register's record type has, in the order given.
CColumnDefList ExistingFieldColumns(const CRecordRegister& reg, const std::vector<int>& ids);
// The restrictive condition that a flag field holds the given value (1 yes, 0 no).
CSelectionCriteria FlagFieldIs(int field, int value);
