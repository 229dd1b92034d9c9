// A main database as the program makes it, with animals, a user's index with its sort order
// and criteria, the last searches and favourites: the writers of the targets' seeds use it,
// and the readers of a register's parts read into its animal register.
#pragma once

#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "shell/main_database_doc.h"

#include <memory>

// An empty main database read only to take from: nothing converted, no settings touched.
std::unique_ptr<CMainDatabaseDoc> MakeEmptyDatabase();
// The same with four animals (two linked to their parents), the index "Young Stock", the
// last Power Find and Find and one favourite of each kind in the animal register.
std::unique_ptr<CMainDatabaseDoc> MakeSampleDatabase();

// Sort orders and criteria over the animal fields, one of each kind the fields have.
CSortOrder SampleSortOrder(CRecordRegister& reg);
CSelectionCriteria SampleCriteria(CRecordRegister& reg, int mode);
// A link key nested `depth` times over the name's key, and the same for conditions.
CSortOrder NestedLinkOrder(int depth);
CSelectionCriteria NestedLinkCriteria(int depth);
