// The rules of the link kind that need no register: the Find + Replace rule of a link and
// the ordering of stored link keys, where links without a linked value come last.
#pragma once

#include "platform/base/types.h"
#include "store/records/record_number_array.h"

// A Find + Replace rule of the link kind.
struct LinkReplaceRule {
    int mode = 2;                  // 0 the link points to the condition record, 1 any link, 2 no link
    BOOL clear = FALSE;            // the link is removed
    DWORD condition = kNoRecord;   // the record a link must hold for mode 0
    DWORD replacement = kNoRecord; // the record to store; kNoRecord removes the link
};

// Applies the rule to a link given its not-set flag and record number, changing both as
// the rule says. TRUE only when the link changed: removing a link that was not there, or
// storing the record it already holds, is no change.
BOOL ApplyLinkReplaceRule(const LinkReplaceRule& rule, int& notSet, DWORD& record);

// How two stored link keys order: a key without a value comes after one with a value in
// both directions; otherwise the secondary comparison decides (its direction applied by the
// caller).
inline int CompareLinkKeyEntries(BOOL noValueA, BOOL noValueB, int secondaryResult)
{
    if (noValueA)
        return noValueB ? 0 : 1;
    if (noValueB)
        return -1;
    return secondaryResult;
}
