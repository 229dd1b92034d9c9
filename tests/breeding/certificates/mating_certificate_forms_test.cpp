// The certificate form types of the breeding records: a mating's "Litter Certificate" and
// "Litter Pedigree", a trial mating's "Trial Mating Pedigree", with their names, categories,
// built-in forms, the form sets of their detail variants (the predicted phenotypes
// included) and the Form-menu entries of their extra layouts.
#include "breeding/certificates/litter_certificate_form_type.h"
#include "animals/animal_record.h"
#include "breeding/certificates/mating_certificate_forms.h"
#include "breeding/mating_kind.h"
#include "breeding/mating_record.h"
#include "store/fields/field_table.h"
#include "tests/pedigree_reports/scoped_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MatingCertificateFormsTest : public ::testing::Test {
protected:
    std::vector<std::string> Entry(const char* caption)
    {
        CString formName, first, second, label;
        if (!table.FindStandardForm(0, caption, nullptr, &formName, nullptr, &first, nullptr, &second, &label))
            return {"(none)"};
        return {formName.GetString(), first.GetString(), second.GetString(), label.GetString()};
    }
    std::vector<std::pair<DWORD, std::string>> Sets(const CRecordFormType* type)
    {
        CDWordArray codes;
        CStringArray names;
        table.GetFormSetsOfType(type, codes, names);
        std::vector<std::pair<DWORD, std::string>> all;
        for (int i = 0; i < codes.GetSize(); ++i)
            all.emplace_back(codes[i], names[i].GetString());
        return all;
    }
    int EntriesStartingWith(const std::string& prefix)
    {
        int n = 0;
        for (int i = 0; i < table.GetStandardFormCount(0); ++i) {
            CString caption;
            table.GetStandardForm(0, i, &caption, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (std::string(caption.GetString()).rfind(prefix, 0) == 0)
                ++n;
        }
        return n;
    }

    ScopedDefaultVocabulary vocabulary;
    CFieldTable table;
};

} // namespace

TEST_F(MatingCertificateFormsTest, TheLitterCertificateAndItsLayouts)
{
    RegisterMatingCertificateForms(table);
    ASSERT_EQ(table.GetFormTypeCount(0), 2);
    // The certificate first, then the pedigree.
    auto* certificate = dynamic_cast<CLitterCertificateFormType*>(table.GetFormType(0, 0));
    ASSERT_NE(certificate, nullptr);
    EXPECT_EQ(certificate, table.FindFormType(0, "Litter Certificate"));
    EXPECT_EQ(certificate->m_nCategory, 87);
    EXPECT_EQ(certificate->GetBuiltInFormCount(), 1);

    // Only "Standard" is listed; every variant without the full breed or the predictions
    // has its Table layout of three generations, and the extras add one more.
    EXPECT_EQ(EntriesStartingWith("Litter Certificate - Variety - "), 1);
    EXPECT_EQ(EntriesStartingWith("Litter Certificate - Variety + Reg. No.s & Inbreeding - "), 1);
    EXPECT_EQ(EntriesStartingWith("Litter Certificate - Variety + Reg. No.s - "), 1);
    EXPECT_EQ(EntriesStartingWith("Litter Certificate - Variety + Inbreeding - "), 2);
    EXPECT_EQ(certificate->m_wizardLayouts.size(), 2u);
    EXPECT_EQ(Entry("Litter Certificate - Variety + Inbreeding - Bracketed, Standard - 3 G"),
              (std::vector<std::string>{"Standard", "Default-Portrait", "k3",
                                        "Litter Certificate - 3 G Bracketed, Inbreeding"}));
    EXPECT_EQ(Entry("Litter Certificate - Variety + Reg. No.s - Table, Standard - 3 G"),
              (std::vector<std::string>{"Standard", "Default-Portrait", "t3",
                                        "Litter Certificate - 3 G Grid, Reg. No.s"}));
    EXPECT_EQ(Entry("Litter Certificate - Variety - Table, Standard - 3 G"),
              (std::vector<std::string>{"Standard", "Default-Portrait", "t3", ""}));
    // Four generations are offered, but no entry asks for them.
    EXPECT_EQ(Entry("Litter Certificate - Variety - Table, Standard - 4 G")[0], "(none)");

    // A second registration adds nothing.
    EXPECT_EQ(RegisterLitterCertificateFormType(table), nullptr);
    EXPECT_EQ(table.GetFormTypeCount(0), 2);
}

TEST_F(MatingCertificateFormsTest, TheLitterPedigreeAndItsLayouts)
{
    RegisterMatingCertificateForms(table);
    auto* pedigree = dynamic_cast<CPedigreeFormType*>(table.FindFormType(0, "Litter Pedigree"));
    ASSERT_NE(pedigree, nullptr);
    EXPECT_EQ(pedigree, table.GetFormType(0, 1));
    EXPECT_EQ(pedigree->m_nFormSubjectCode, 10);
    EXPECT_EQ(pedigree->m_nCategory, 41);
    EXPECT_STREQ(pedigree->m_strMenuCaption, "Pedigree");
    EXPECT_STREQ(pedigree->m_strSingular, "Pedigree Layout");
    EXPECT_STREQ(pedigree->m_strPlural, "Pedigree Layouts");
    EXPECT_STREQ(pedigree->m_strWizardTitle, "Litter Pedigree %sWizard");
    EXPECT_EQ(pedigree->GetBuiltInFormCount(), 80);
    EXPECT_STREQ(pedigree->m_defaultChoice.m_strName, "Logo+Details+Signature");

    // The variants with predicted phenotypes are offered too; the one with the extra
    // "Bracketed, Details - 4 G" gets a set for it alone.
    const auto sets = Sets(pedigree);
    ASSERT_EQ(sets.size(), 5u);
    EXPECT_EQ(sets[0], (std::pair<DWORD, std::string>{0x2, "Variety"}));
    bool predicted = false;
    for (const auto& set : sets)
        predicted = predicted || set.first == 0x12;
    EXPECT_TRUE(predicted);
    // Six listed layouts with a value give six Table layouts of 3 generations in each of
    // the four default variants; "Variety + Inbreeding" has three extras besides.
    EXPECT_EQ(EntriesStartingWith("Litter Pedigree - Variety - "), 6);
    EXPECT_EQ(EntriesStartingWith("Litter Pedigree - Variety + Reg. No.s - "), 6);
    EXPECT_EQ(EntriesStartingWith("Litter Pedigree - Variety + Inbreeding - "), 9);
    EXPECT_EQ(pedigree->m_wizardLayouts.size(), 10u);
    EXPECT_EQ(Entry("Litter Pedigree - Variety - Table, Logo+Details - 3 G"),
              (std::vector<std::string>{"Logo+Details", "Default-Landscape", "t3", ""}));
    EXPECT_EQ(Entry("Litter Pedigree - Variety + Inbreeding - Table, Logo+Details - 5 G"),
              (std::vector<std::string>{"Logo+Details", "Default-Landscape", "t5",
                                        "Pedigree - 5 G Grid, Inbreeding"}));
    EXPECT_EQ(Entry("Litter Pedigree - Variety + Inbreeding - Variable Table, Details+Sire Picture+Dam Picture - 3 G"),
              (std::vector<std::string>{"Details+Sire Picture+Dam Picture", "Default-Landscape", "v3",
                                        "Pedigree - 3 G Variable Table, Sire & Dam Pictures, Inbreeding"}));
    // A signed layout is not listed by default, only through the wizard.
    EXPECT_EQ(Entry("Litter Pedigree - Variety - Table, Logo+Details+Signature - 3 G")[0], "(none)");
}

TEST_F(MatingCertificateFormsTest, TheTrialMatingPedigree)
{
    RegisterTrialMatingCertificateForms(table);
    ASSERT_EQ(table.GetFormTypeCount(0), 1);
    auto* pedigree = dynamic_cast<CPedigreeFormType*>(table.FindFormType(0, "Trial Mating Pedigree"));
    ASSERT_NE(pedigree, nullptr);
    EXPECT_EQ(pedigree->m_nFormSubjectCode, 12);
    EXPECT_EQ(pedigree->m_nCategory, 48);
    EXPECT_STREQ(pedigree->m_strMenuCaption, "Pedigree");
    EXPECT_STREQ(pedigree->m_strWizardTitle, "Trial Mating Pedigree %sWizard");
    EXPECT_EQ(pedigree->GetBuiltInFormCount(), 80);
    EXPECT_EQ(Entry("Trial Mating Pedigree - Variety + Inbreeding - Table, Logo+Details - 5 G"),
              (std::vector<std::string>{"Logo+Details", "Default-Landscape", "t5",
                                        "Pedigree - 5 G Grid, Inbreeding"}));
    // No litter types on a trial mating, and no code but the two breeding pedigrees.
    EXPECT_EQ(table.FindFormType(0, "Litter Certificate"), nullptr);
    EXPECT_EQ(RegisterBreedingPedigreeFormType(table, 2), nullptr);
    EXPECT_EQ(RegisterBreedingPedigreeFormType(table, 12), nullptr);
}

TEST(MatingKindForms, TheMatingOffersBothCertificates)
{
    ScopedDefaultVocabulary vocabulary;
    RegisterAnimalKind();
    RegisterMatingKindWith(&GetAnimalFieldTable());
    RegisterMatingKindWithForms();
    CFieldTable& table = GetMatingFieldTable();
    EXPECT_NE(dynamic_cast<CLitterCertificateFormType*>(table.FindFormType(0, "Litter Certificate")), nullptr);
    auto* pedigree = dynamic_cast<CPedigreeFormType*>(table.FindFormType(0, "Litter Pedigree"));
    ASSERT_NE(pedigree, nullptr);
    EXPECT_EQ(pedigree->m_nFormSubjectCode, 10);
}
