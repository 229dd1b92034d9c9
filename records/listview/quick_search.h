// The quick search of a record list: the first record, in the order of the list's index,
// whose value of the index's first sort field begins with the typed text, case and accents
// ignored. The index is sorted by that field, so the search bisects: it reads the key field
// of about log2(N) records, never the whole list.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordIndex;

// The position of the first record of the index whose key text begins with typed; -1 when
// none does, when typed is empty, when the index holds fewer than two records or when its
// order has no key. A record whose key is empty never matches.
LONG QuickSearchPosition(CRecordIndex& index, const char* typed);

// The text of the index's first sort field in record n, as that key shows it.
CString GetQuickSearchKeyText(CRecordIndex& index, LONG n);
