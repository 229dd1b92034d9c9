// The context an index rebuild keeps for one sort key (or, for a link key, for the key of
// the linked records' field that orders the links) and hands to the key-store operations.
#pragma once

#include "platform/base/types.h"

#include <vector>

class CFieldSortKey;
class CRecordRegister;

struct CSortContext {
    int fieldId = 0;          // the key's field; 0 in a link key's sub-context
    int secondaryFieldId = 0; // a link key's linked field, else 0
    CFieldSortKey* key = nullptr;
    void* store = nullptr;
    // Entries whose value for this context is missing or not set.
    std::vector<bool> noValue;
    CRecordRegister* linkedRegister = nullptr;
    BOOL sameRegister = FALSE;
    // An earlier context whose store and no-value entries this one uses instead of its own.
    CSortContext* shared = nullptr;

    BOOL HasNoValue(int n) const { return n >= 0 && size_t(n) < noValue.size() && noValue[size_t(n)]; }
    void SetNoValue(int n, BOOL value)
    {
        if (n < 0)
            return;
        if (size_t(n) >= noValue.size())
            noValue.resize(size_t(n) + 1, false);
        noValue[size_t(n)] = value != FALSE;
    }
};
