// Contact titles ("Mr", "Mrs", "Dr" ...): the name-only list every database keeps, from
// which a contact's title is chosen. The standard contents hold 21 titles; every title may
// be renamed and deleted, and a list the user emptied is filled again when opened.
#pragma once

#include "lists/items/name_only/name_only_list.h"

class CContactTitle : public CNameOnlyItem {
    DECLARE_DYNCREATE(CContactTitle)
};

const NameOnlyKind& ContactTitleKind();
const CString& ContactTitleKindName();
const CString& ContactTitlePluralName();
const CString& ContactTitleDescription();

class CContactTitleList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CContactTitleList)
public:
    CContactTitleList() : CNameOnlyItemList(ContactTitleKind()) { }
};
