// Search results go into the register's index named "subset". A search that asks for what
// the index already holds (the same match conditions, the same kind of matching and the
// same sort order) leaves it as it is: no rebuild, and the database is not marked modified.
#pragma once

#include "platform/base/types.h"

class CColumnDefList;
class CRecordIndex;
class CRecordRegister;
class CSelectionCriteria;
class CSortOrder;

constexpr const char* kSubsetIndexName = "subset";

// Whether the subset index already holds the results of these criteria in this order.
BOOL SubsetHoldsSearch(CRecordIndex& subset, const CSelectionCriteria& criteria, const CSortOrder& order);

// Redefines and rebuilds the subset index for the search when it holds another one (the
// document then forgets its navigation points into it and is marked modified), and gives it
// the columns when they differ (also marking the document modified). The subset index, or
// null when the register has none.
CRecordIndex* PutSearchIntoSubset(CRecordRegister& reg, const CSelectionCriteria& criteria, const CSortOrder& order,
                                  const CColumnDefList& columns);
