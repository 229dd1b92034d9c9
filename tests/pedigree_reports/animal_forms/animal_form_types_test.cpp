// The animal kind's form types in their fixed order, with the "Pedigree" row installed as
// start-up installs it, and the rows keeping the registration their owner installed.
#include "forms/types/animal_form_types.h"
#include "forms/types/letter_form_types.h"
#include "pedigree_reports/animal_forms/animal_pedigree_form_type.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
#include "store/fields/field_table.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> TypeNames(const CFieldTable& table, int kind)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetFormTypeCount(kind); ++i)
        names.emplace_back(table.GetFormType(kind, i)->GetFormTypeName().GetString());
    return names;
}

void OtherRegistration(CRecordTypeForms&)
{
}

} // namespace

TEST(AnimalFormTypes, RegisteredInTheirRowsOrder)
{
    ScopedDefaultVocabulary vocabulary;
    InstallAnimalPedigreeFormType();
    InstallAnimalCoverSheetFormType();
    CFieldTable table;
    RegisterAnimalFormTypes(table);
    // Pedigree (row 1), the cover sheet (row 3) and Record Details (row 5) before the
    // agreement and the letter (6 and 7), then the custom document forms (8); Record
    // Details as text (row 11) before the free text form (row 12) among the text forms.
    EXPECT_EQ(TypeNames(table, 0), (std::vector<std::string>{"Pedigree", "Pedigree Cover Sheet", "Record Details",
                                                             "Agreement", "Letter", "Custom Form"}));
    EXPECT_EQ(TypeNames(table, 1), (std::vector<std::string>{"Record Details", "Custom Form"}));
    EXPECT_TRUE(TypeNames(table, 2).empty());

    // A second run on the same forms adds nothing.
    RegisterAnimalFormTypes(table);
    EXPECT_EQ(TypeNames(table, 0).size(), 6u);
}

TEST(AnimalFormTypes, ARowKeepsItsOwnersRegistration)
{
    InstallAnimalPedigreeFormType();
    EXPECT_EQ(GetAnimalFormTypeRegistration(kAnimalPedigreeRow), &RegisterAnimalPedigreeFormType);
    InstallAnimalCoverSheetFormType();
    EXPECT_EQ(GetAnimalFormTypeRegistration(kAnimalCoverSheetRow), &RegisterAnimalCoverSheetFormType);
    // Installing the same again is harmless; another registration in a taken row is refused.
    EXPECT_TRUE(SetAnimalFormTypeRegistration(kAnimalPedigreeRow, RegisterAnimalPedigreeFormType));
    EXPECT_FALSE(SetAnimalFormTypeRegistration(kAnimalPedigreeRow, OtherRegistration));
    EXPECT_FALSE(SetAnimalFormTypeRegistration(kAnimalAgreementRow, OtherRegistration));
    EXPECT_EQ(GetAnimalFormTypeRegistration(kAnimalAgreementRow), &RegisterAnimalLetterFormTypes);
    EXPECT_FALSE(SetAnimalFormTypeRegistration(0, OtherRegistration));
    EXPECT_FALSE(SetAnimalFormTypeRegistration(14, OtherRegistration));
    EXPECT_EQ(GetAnimalFormTypeRegistration(14), nullptr);
}
