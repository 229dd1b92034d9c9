// The selector list of a lookup database: the register's default index (the one with the
// empty key), which drops down from the lookup select buttons. The user decides which
// records it shows, in which order and with which columns.
#pragma once

#include "database/selection_criteria.h"
#include "database/sort_order.h"
#include "store/indexes/column_def.h"

class CLookupDataDoc;

// What the selector list is made of.
struct SelectorListDefinition {
    CSelectionCriteria criteria;
    CSortOrder sortOrder;
    CColumnDefList columns;
};

// The selector list's current definition; FALSE when the register has no selector list.
BOOL GetSelectorListDefinition(CLookupDataDoc& doc, SelectorListDefinition& out);
// Whether two definitions differ: the conditions element by element, the matching (only
// whether it is restrictive or relaxed), the sort keys and the columns.
BOOL SelectorListChanged(const SelectorListDefinition& before, const SelectorListDefinition& after);
// Applies an edited definition. Nothing happens when nothing changed; otherwise the
// document is marked modified and the index is redefined, rebuilt and given the columns.
// Loaded records beyond the register's limit are dropped afterwards either way. TRUE when
// the selector list changed.
BOOL ApplySelectorListDefinition(CLookupDataDoc& doc, const SelectorListDefinition& edited);
