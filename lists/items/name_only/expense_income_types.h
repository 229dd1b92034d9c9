// Expense types and income types: the categories of accounting records, two name-only
// lists every database keeps. Each item carries the kind's fixed picture number; the
// standard names come back whenever they are missing, and the fixed ones (which the
// program itself writes into accounting records) can be neither renamed nor deleted.
#pragma once

#include "lists/items/name_only/name_only_list.h"

constexpr LONG kExpenseTypePicture = 57;
constexpr LONG kIncomeTypePicture = 58;

// The fixed names as the program writes them, before their terms are expanded.
inline constexpr const char* kExpenseTypeMisc = "Misc Expense";
inline constexpr const char* kExpenseTypePurchase = "~Child~/~Animal~ Purchase";
inline constexpr const char* kExpenseTypeStudFee = "Stud Fee Expense";
inline constexpr const char* kExpenseTypeVetFee = "Vet Fee";
inline constexpr const char* kExpenseTypeShowFee = "Show Fee";
inline constexpr const char* kIncomeTypeMisc = "Misc Income";
inline constexpr const char* kIncomeTypeSale = "~Child~/~Animal~ Sale";
inline constexpr const char* kIncomeTypeStudFee = "Stud Fee Income";
inline constexpr const char* kIncomeTypePrizeMoney = "Prize Money";

class CExpenseType : public CNameOnlyItem {
    DECLARE_DYNCREATE(CExpenseType)
public:
    CExpenseType() : CNameOnlyItem(kExpenseTypePicture) {}
};

class CIncomeType : public CNameOnlyItem {
    DECLARE_DYNCREATE(CIncomeType)
public:
    CIncomeType() : CNameOnlyItem(kIncomeTypePicture) {}
};

const NameOnlyKind& ExpenseTypeKind();
const NameOnlyKind& IncomeTypeKind();

class CExpenseTypeList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CExpenseTypeList)
public:
    CExpenseTypeList() : CNameOnlyItemList(ExpenseTypeKind()) {}
};

class CIncomeTypeList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CIncomeTypeList)
public:
    CIncomeTypeList() : CNameOnlyItemList(IncomeTypeKind()) {}
};
