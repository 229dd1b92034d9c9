#include "store/kinds/link/link_field_rules.h"

BOOL ApplyLinkReplaceRule(const LinkReplaceRule& rule, int& notSet, DWORD& record)
{
    const BOOL isSet = !notSet;
    BOOL applies;
    switch (rule.mode) {
    case 2:
        applies = !isSet;
        break;
    case 1:
        applies = isSet;
        break;
    default:
        applies = isSet && record == rule.condition;
        break;
    }
    if (!applies)
        return FALSE;
    if (rule.clear) {
        notSet = 1;
        return isSet;
    }
    const BOOL linksTo = rule.replacement < kNoRecord;
    if (isSet && record == rule.replacement)
        return FALSE;
    // A link without a record stays without one: nothing changed, and the change count
    // of Find + Replace must not count it.
    if (!isSet && !linksTo)
        return FALSE;
    record = rule.replacement;
    notSet = linksTo ? 0 : 1;
    return TRUE;
}
