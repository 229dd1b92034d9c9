// What a trial mating computes: the inbreeding and relationship coefficients of the pair's
// prospective offspring (worked by hand for half and full siblings), the mother first to the
// engines, the pair's reports (a descendants listing as a mating's without a date of
// birth, with CR LF at every line end), and the names it does not answer behind an
// exclamation mark: the mating's litter, date and charge names and the five genotype names
// it offers for forms but no report takes.
#include "animals/animal_report_fields.h"
#include "breeding/mating_computed_fields.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "tests/breeding/trial_matings/trial_mating_fixture.h"
#include "ui/preferences/preferences.h"

#include <string>
#include <vector>

using namespace trials;

namespace {

class TrialMatingComputedTest : public TrialMatingTest {
protected:
    void SetUp() override
    {
        TrialMatingTest::SetUp();
        m_reports = SetAnimalReportHooks(AnimalReportHooks{});
        SetAnimalReportHooks(m_reports);
        InstallAncestryReports();
    }
    void TearDown() override
    {
        SetAnimalReportHooks(m_reports);
        TrialMatingTest::TearDown();
    }
    AnimalReportHooks m_reports;
};

// Half siblings by one common mother, nothing else shared: the one path runs father -
// granddam - mother, three animals, F = (1/2)^3 = 1/8. Full siblings share both
// grandparents: two such paths, F = 2 x 1/8 = 1/4. A daughter to her own father: the path
// father - daughter, two animals, F = (1/2)^2 = 1/4.
TEST_F(TrialMatingComputedTest, InbreedingOfTheProspectiveOffspringWorkedByHand)
{
    const DWORD granddam = AddAnimal("Hester", kSexFemale);
    const DWORD sire1 = AddAnimal("Orrin", kSexMale);
    const DWORD sire2 = AddAnimal("Tavish", kSexMale);
    const DWORD sire = AddAnimal("Brannoch", kSexMale, sire1, granddam);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale, sire2, granddam);
    const DWORD fullSister = AddAnimal("Elspeth", kSexFemale, sire1, granddam);
    const DWORD daughter = AddAnimal("Moira", kSexFemale, sire, AddAnimal("Tamsin", kSexFemale));
    const DWORD stranger = AddAnimal("Isolde", kSexFemale);

    const struct {
        const char* what;
        DWORD mother;
        double f;
    } cases[] = {
        {"half siblings", dam, 0.125},
        {"full siblings", fullSister, 0.25},
        {"father and daughter", daughter, 0.25},
        {"unrelated", stranger, 0.0},
    };
    for (const auto& c : cases) {
        const DWORD t = AddTrial(sire, c.mother);
        EXPECT_EQ(Field(t, "InbreedingCoefficient,0"), FormatPercent(c.f).GetString()) << c.what;
        // The name is found whatever its case.
        EXPECT_EQ(Field(t, "inbreedingcoefficient,0"), Field(t, "InbreedingCoefficient,0")) << c.what;
    }
    // Half siblings are related by a quarter: twice the offspring's coefficient, neither
    // parent being inbred.
    const DWORD halves = AddTrial(sire, dam);
    EXPECT_EQ(Field(halves, "RelationshipCoefficient,0"), FormatPercent(0.25).GetString());
    // Without a mother there is no relationship to give.
    EXPECT_EQ(Field(AddTrial(sire, N), "RelationshipCoefficient,0"), "");
}

struct Call {
    std::string engine;
    DWORD first, second;
    std::string args;
};

std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

std::string Joined(const CStringArray& args)
{
    std::string out;
    for (int i = 0; i < args.GetSize(); ++i)
        out += (i ? "," : "") + std::string(args[i].GetString());
    return out;
}

CString FakeInbreeding(CRecordRegister*, DWORD mother, DWORD father, const CStringArray& args)
{
    Calls().push_back({"F", mother, father, Joined(args)});
    return "f";
}
CString FakeRelationship(CRecordRegister*, DWORD mother, DWORD father, const CStringArray& args)
{
    Calls().push_back({"R", mother, father, Joined(args)});
    return "r";
}
CString FakeOffspring(CRecordRegister*, DWORD mother, DWORD father, int listing, int option)
{
    Calls().push_back({"E", mother, father, std::to_string(listing) + "," + std::to_string(option)});
    return "line 1\nline 2";
}

TEST_F(TrialMatingComputedTest, TheMotherFirstWithTheArgumentsAsTheyStand)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const DWORD t = AddTrial(sire, dam);
    const DWORD noFather = AddTrial(N, dam);
    Calls().clear();
    const MatingEngines before = SetMatingEngines({FakeInbreeding, FakeRelationship, FakeOffspring});
    EXPECT_EQ(Field(t, "InbreedingCoefficient,2,10"), "f");
    EXPECT_EQ(Field(t, "RelationshipCoefficient,0"), "r");
    EXPECT_EQ(Field(t, "ExpectedOffspring,1,3"), "line 1\r\nline 2");
    EXPECT_EQ(Field(noFather, "InbreedingCoefficient,0"), "f");
    EXPECT_EQ(Field(noFather, "RelationshipCoefficient,0"), "");
    SetMatingEngines(before);
    const std::vector<std::tuple<std::string, DWORD, DWORD, std::string>> expected = {
        {"F", dam, sire, "2,10"}, {"R", dam, sire, "0"}, {"E", dam, sire, "1,3"}, {"F", dam, N, "0"}};
    ASSERT_EQ(Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Calls()[i].engine, std::get<0>(expected[i])) << i;
        EXPECT_EQ(Calls()[i].first, std::get<1>(expected[i])) << i << ": the mother first";
        EXPECT_EQ(Calls()[i].second, std::get<2>(expected[i])) << i;
        EXPECT_EQ(Calls()[i].args, std::get<3>(expected[i])) << i;
    }
}

TEST_F(TrialMatingComputedTest, NamesNothingAnswersShowBehindAnExclamationMark)
{
    const DWORD t = AddTrial(AddAnimal("Brannoch", kSexMale), AddAnimal("Wrenna", kSexFemale));
    for (const char* name :
         {"MatingDates", "ExpectedDateOfBirth", "ReadyWhenDate", "ReadyWhenPeriod", "TotalCharge", "LitterMateCount",
          "RegLitterMateMales", "LitterMateFemales",
          // Offered for forms, answered by no report.
          "AllGenotypes", "Phenotype", "PhenotypeWithCarriedTraits", "CarriedTraits", "AssumedGenotype"})
        EXPECT_EQ(Field(t, name), std::string("!") + name);
}

TEST_F(TrialMatingComputedTest, ReportsAreThoseOfTheUnbornPair)
{
    const DWORD grandsire = AddAnimal("Oakwood Duke", kSexMale);
    const DWORD sire = AddAnimal("Elderflower Jack", kSexMale, grandsire);
    const DWORD dam = AddAnimal("Thistle Down", kSexFemale);
    m_doc->BeginChanges(0);
    for (const char* name : {"Acorn", "Rowan"}) {
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        r->SetLink(kAnimalFieldFather, sire);
        r->SetLink(kAnimalFieldMother, dam);
        r->SetDate(kAnimalFieldDateOfBirth, name[0] == 'A' ? DateValue(2025, 4, 10) : DateValue(2024, 1, 5));
        Animals().ApplyRecordChange(r);
    }
    m_doc->CommitChanges(TRUE, nullptr);
    const DWORD t = AddTrial(sire, dam);
    const DWORD m = AddMating(sire, dam);
    // Every litter of the pair, as for a mating whose litter has no date of birth.
    const std::string descendants = Field(t, "Descendants");
    EXPECT_NE(descendants.find("Acorn"), std::string::npos) << descendants;
    EXPECT_NE(descendants.find("Rowan"), std::string::npos) << descendants;
    EXPECT_EQ(
        descendants,
        GetMatingFieldTable().GetFieldTextByName(&Matings(), LONG(m), "Descendants", CStringArray(), 0).GetString());
    const std::string ancestors = Field(t, "AllAncestors");
    EXPECT_NE(ancestors.find("Oakwood Duke"), std::string::npos) << ancestors;
    // Every line ends in CR LF.
    for (const std::string& text : {descendants, ancestors})
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << text;
}

} // namespace
