// The cage card: a label-sized document form that shows chosen details of an animal, with
// or without its picture, printed on the built-in labels configuration "Default-Labels".
// Its two built-in forms are "Details" (the details box fills the label) and
// "Details+Picture" (the details on the left half, the picture on the right 48 %, a 2 %
// gap between). A new cage card is made in the two-page wizard it shares with the cover
// sheet: the layout, overall style and paper, then the details the card shows.
#pragma once

#include "pedigree_reports/details/cover_sheet_form_type.h"

// The wizard's Details page template and its Reset command.
constexpr UINT IDD_CAGE_CARD_DETAILS_PAGE = 421;
constexpr UINT IDC_CAGE_CARD_DETAILS_RESET = 39101;
// The cage cards' category.
constexpr LONG kCageCardCategory = 98;

class CCageCardFormType : public CDetailsWizardFormType {
    DECLARE_DYNAMIC(CCageCardFormType)
public:
    // The details of the form subject code the registering record type names (the animal
    // gives 3); builds the two built-in forms.
    CCageCardFormType(const char* name, int formSubjectCode);

    // One form set per detail variant, each listing the built-in forms it offers (every
    // variant whose standard forms are included takes both), then the extra captions.
    void RegisterFormSets(CRecordTypeForms& forms, const CUIntArray& variantCodes, const CStringArray& variantNames,
                          const CUIntArray& standardIncluded, const std::vector<PedigreeExtraLayout>& extras);
};

// The animal record type's cage card ("Cage Card", subject code 3) with its form sets and
// the captions of its two forms under the default variant; null when the forms hold one.
CCageCardFormType* RegisterAnimalCageCardFormType(CRecordTypeForms& animalForms);
// Puts that registration in its row of the animal kind's form types, once at start-up.
void InstallAnimalCageCardFormType();
