/*
 * Turns a stored operator index into a test result or into words; nothing here keeps state, and an
 * index outside 0 to 5 yields FALSE or an empty string.
 */
#include "store/roles/compare_operators.h"

BOOL OperatorHolds(int op, int order)
{
    switch (op) {
    case OperatorEqual:
        return order == 0;
    case OperatorNotEqual:
        return order != 0;
    case OperatorLess:
        return order < 0;
    case OperatorLessOrEqual:
        return order <= 0;
    case OperatorGreater:
        return order > 0;
    case OperatorGreaterOrEqual:
        return order >= 0;
    default:
        return FALSE;
    }
}

const char* NumberOperatorText(int op)
{
    // The position in the list is the operator's number, so the order must follow CompareOperator:
    // 2 gives "less than".
    static const char* const texts[6] = {
        "equal to", "not equal to", "less than", "less than or equal to", "greater than", "greater than or equal to"};
    return op >= 0 && op < 6 ? texts[op] : "";
}

const char* TimeOperatorText(int op)
{
    static const char* const texts[6] = {
        "equal to", "not equal to", "earlier than", "earlier than or equal to", "later than", "later than or equal to"};
    return op >= 0 && op < 6 ? texts[op] : "";
}
