/*
 * Describes two kinds of accounting category, expenses and incomes, as constant tables for the
 * shared name-only list code. Each table joins the kind's texts, its comma-separated standard and
 * fixed names, its picture number and the step function of its item class. The list classes pass
 * their table to the base, whose filling and name-protecting code then works from it.
 */
#include "lists/items/name_only/expense_income_types.h"

#include "lists/items/named_item_kind.h"

IMPLEMENT_DYNCREATE(CExpenseType, CNameOnlyItem)
IMPLEMENT_DYNCREATE(CIncomeType, CNameOnlyItem)
IMPLEMENT_DYNAMIC(CExpenseTypeList, CNameOnlyItemList)
IMPLEMENT_DYNAMIC(CIncomeTypeList, CNameOnlyItemList)

namespace {

// The commas separate the names, so no name can hold one. The terms between tildes are expanded
// only after the split.
const char kStandardExpenseTypes[] = "Misc Expense,~Child~/~Animal~ Purchase,Stud Fee Expense,Vet Fee,Show Fee,"
                                     "Interest,Bank Charges,Food,Advertisement,Boarding Fees,Travel,Supplies";
// Each name here is spelt as in the standard list, so that both expand to the same name. The other
// five, such as Food and Travel, are not fixed by this table, but the next fill adds a missing one
// again: after renaming Travel, the new name stands beside a fresh Travel.
const char kFixedExpenseTypes[] =
    "Misc Expense,Vet Fee,Show Fee,~Child~/~Animal~ Purchase,Stud Fee Expense,Interest,Bank Charges";
const char kStandardIncomeTypes[] =
    "Misc Income,Stud Fee Income,~Child~/~Animal~ Sale,Boarding Fees,Interest,Prize Money";
// Of the six standard names only Boarding Fees is left out.
const char kFixedIncomeTypes[] = "Misc Income,~Child~/~Animal~ Sale,Stud Fee Income,Interest,Prize Money";

// The kind texts stand as written: they hold no terms.
const CString& ExpenseKindName()
{
    static const CString text("Expense Type");
    return text;
}

const CString& ExpensePluralName()
{
    static const CString text("Expense Types");
    return text;
}

const CString& ExpenseDescription()
{
    static const CString text(
        "Expense types are simply names that describe different categories of expenditure.\r\n\r\nWhen you add an "
        "accounting record for an expense, you assign it an expense type. This can then be used later e.g. to sort "
        "lists of accounting records according to category.");
    return text;
}

const CString& IncomeKindName()
{
    static const CString text("Income Type");
    return text;
}

const CString& IncomePluralName()
{
    static const CString text("Income Types");
    return text;
}

const CString& IncomeDescription()
{
    static const CString text(
        "Income types are simply names that describe different categories of income. When you add an accounting "
        "record for an income item, you assign it an income type. This can then be used later e.g. to sort lists "
        "of accounting records according to category.");
    return text;
}

NamedItemCallbacks ExpenseSteps()
{
    return NamedItemKindSteps<CExpenseType, &ExpenseKindName, &ExpenseDescription>::Table();
}

NamedItemCallbacks IncomeSteps()
{
    return NamedItemKindSteps<CIncomeType, &IncomeKindName, &IncomeDescription>::Table();
}

} // namespace

const NameOnlyKind& ExpenseTypeKind()
{
    // The first call builds the table and later calls return the same one, so a reference to it
    // stays good.
    static const NameOnlyKind kind = {
        &ExpenseKindName,
        &ExpensePluralName,
        &ExpenseDescription,
        kStandardExpenseTypes,
        true, // "~Child~/~Animal~ Purchase"
        true, // a missing standard name comes back
        kExpenseTypePicture,
        IDD_NAME_ONLY_DRAWN_LIST,
        false,
        kFixedExpenseTypes,
        RUNTIME_CLASS(CExpenseType),
        &ExpenseSteps,
        false, // an unreadable entry is left as it is
        "Type",
    };
    return kind;
}

const NameOnlyKind& IncomeTypeKind()
{
    static const NameOnlyKind kind = {
        &IncomeKindName,
        &IncomePluralName,
        &IncomeDescription,
        kStandardIncomeTypes,
        true,
        true,
        kIncomeTypePicture,
        IDD_NAME_ONLY_DRAWN_LIST,
        false,
        kFixedIncomeTypes,
        RUNTIME_CLASS(CIncomeType),
        &IncomeSteps,
        true, // an unreadable entry of a standard name is written afresh
        "Type",
    };
    return kind;
}
