// What the record entry pages read of a lookup database: the values its records hold in
// a field, merged with the values the user keeps for it. The lookup databases sit above
// the entry pages, so the pages see them only through this interface, which the lookup
// data document implements.
#pragma once

#include "platform/collections/containers.h"

class CLookupValueSource {
public:
    virtual ~CLookupValueSource() = default;
    // Empties out and fills it with the distinct values the records hold in the field;
    // with merge, the kept values are added. Sorted ignoring case; with merge, values
    // that differ at most in case appear once. Nothing for a field without a value list.
    virtual void GetUsedValues(int fieldId, CStringArray& out, BOOL merge) = 0;
};
