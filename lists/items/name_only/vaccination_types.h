// Vaccination types ("Ringworm", "Scurvy" ...): the name-only list every database keeps, from
// which each vaccination of a vaccination record takes its type. Every type carries the
// same picture in the organiser's drawn list; the three standard types fill only an empty
// list, and every type may be renamed and deleted.
#pragma once

#include "lists/items/name_only/name_only_list.h"

constexpr LONG kVaccinationTypePicture = 59;

class CVaccinationType : public CNameOnlyItem {
    DECLARE_DYNCREATE(CVaccinationType)
public:
    CVaccinationType() : CNameOnlyItem(kVaccinationTypePicture) {}
};

const NameOnlyKind& VaccinationTypeKind();

class CVaccinationTypeList : public CNameOnlyItemList {
    DECLARE_DYNAMIC(CVaccinationTypeList)
public:
    CVaccinationTypeList() : CNameOnlyItemList(VaccinationTypeKind()) {}
};
