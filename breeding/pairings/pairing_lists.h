// What the list views and related lists of matings and trial matings share: sort orders of
// fields and parent links, custom columns, the inbreeding table's coefficient columns, and
// the condition "this parent link names that animal" with the animal's name for captions.
#pragma once

#include "database/indexes/sort_order.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/indexes/column_def.h"

#include <initializer_list>

class CRecordRegister;
class CSelectionCriteria;

// A sort key of the standard orders: a field ascending or descending, or a parent link by
// the parent's name.
struct PairingSortKey {
    enum Kind { Asc, Desc, Parent } kind;
    int field;
};

CSortOrder MakePairingOrder(CRecordRegister& reg, std::initializer_list<PairingSortKey> keys);
// A column of a custom text under its own heading.
CColumnDef PairingCustomColumn(const char* heading, const char* text);
// Appends the inbreeding table's columns that follow the parents: the coefficients of the
// prospective offspring and what the engine counted to find them.
void AppendCoefficientColumns(CColumnDefList& columns);
// Adds the condition "the link names this animal"; FALSE when the animal cannot say.
BOOL AddParentLinkCondition(CRecordRegister* animals, DWORD animal, int linkField, CSelectionCriteria& criteria);
// The animal's name for a caption; empty when it has none.
CString ParentNameOf(CRecordRegister* animals, DWORD animal);
