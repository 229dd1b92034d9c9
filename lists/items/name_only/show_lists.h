// The four name-only lists of the show records: the placings a class can award, the types
// of class, the kinds of show and the statuses of a show. Each database keeps its own; the
// standard names fill only an empty list (those of the last three in the species' words of
// the moment they are added), and every name may be renamed and deleted. Their organisers
// show plain lists and accept the wider set of name characters ("1st (equal)").
#pragma once

#include "lists/items/name_only/name_only_list.h"

class CPlacing : public CNameOnlyItem {
    DECLARE_DYNCREATE(CPlacing)
};

class CClassType : public CNameOnlyItem {
    DECLARE_DYNCREATE(CClassType)
};

class CKindOfShow : public CNameOnlyItem {
    DECLARE_DYNCREATE(CKindOfShow)
};

class CShowStatus : public CNameOnlyItem {
    DECLARE_DYNCREATE(CShowStatus)
};

const NameOnlyKind& PlacingKind();
const NameOnlyKind& ClassTypeKind();
const NameOnlyKind& KindOfShowKind();
const NameOnlyKind& ShowStatusKind();

class CPlacingList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CPlacingList)
public:
    CPlacingList() : CNameOnlyItemList(PlacingKind()) {}
};

class CClassTypeList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CClassTypeList)
public:
    CClassTypeList() : CNameOnlyItemList(ClassTypeKind()) {}
};

class CKindOfShowList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CKindOfShowList)
public:
    CKindOfShowList() : CNameOnlyItemList(KindOfShowKind()) {}
};

class CShowStatusList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CShowStatusList)
public:
    CShowStatusList() : CNameOnlyItemList(ShowStatusKind()) {}
};
