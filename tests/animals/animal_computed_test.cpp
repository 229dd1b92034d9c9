// What an animal computes: titled names, variety, gestation, gender as an ancestor,
// counts, genetics texts, the inbreeding coefficient of hand-worked pedigrees with the
// variants the inbreeding analyses list, the reports about an animal, and the
// generation-gap check.
#include "animals/animal_checks.h"
#include "animals/animal_record.h"
#include "animals/animal_report_fields.h"
#include "animals/animal_services.h"
#include "pedigree/linkage_table.h"
#include "animals/genetics_availability.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr DWORD N = CRecord::kNoRecord;
constexpr LONG kUnset = -1;

class AnimalComputed : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool done = [] {
            InstallDefaultVocabulary();
            RegisterAnimalKind();
            return true;
        }();
        (void)done;
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "animals_computed";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        m_contacts.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_contacts));
        m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        m_saved = {InbreedingPrecision, InbreedingGens, InbreedingOptimization, DefaultDaysGestation,
                   MinGenGap,           MaxGenGap,      DisplayAssumedGenotypes};
        InbreedingPrecision = 2;
        InbreedingGens = 10;
        InbreedingOptimization = 4;
        DefaultDaysGestation = 16;
        MinGenGap = 0;
        MaxGenGap = 0;
    }
    void TearDown() override
    {
        InbreedingPrecision = m_saved[0];
        InbreedingGens = m_saved[1];
        InbreedingOptimization = m_saved[2];
        DefaultDaysGestation = m_saved[3];
        MinGenGap = m_saved[4];
        MaxGenGap = m_saved[5];
        DisplayAssumedGenotypes = m_saved[6];
        m_doc.ClosePagingFile();
        m_reg.Reset();
        m_contacts.Reset();
        unsetenv("TEMP");
    }

    using Texts = std::vector<std::pair<int, const char*>>;
    DWORD Add(const char* name, LONG sex, DWORD father = N, DWORD mother = N, DateValue born = {},
              const Texts& texts = {})
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        if (name)
            r->SetTextField(kAnimalFieldName, name);
        if (sex != kUnset)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        if (born.year)
            r->SetDate(kAnimalFieldDateOfBirth, born);
        for (const auto& [id, text] : texts)
            r->SetTextField(id, text);
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    void SetFather(DWORD n, DWORD father)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* clone = m_reg.BeginRecordChange(LONG(n));
        clone->SetLink(kAnimalFieldFather, father);
        m_reg.StoreRecord(clone);
        m_doc.CommitChanges(TRUE, nullptr);
    }
    std::string Field(DWORD n, const char* reference)
    {
        CString out;
        m_reg.ExpandRecordTemplate(out, LONG(n), reference, nullptr, nullptr, 0);
        return out.GetString();
    }
    CAnimalRecord& Animal(DWORD n) { return *static_cast<CAnimalRecord*>(m_reg.GetRecord(LONG(n))); }

    testtype::ScopedTestServices m_services;
    CRegisterSet m_doc;
    CRecordRegister m_contacts;
    CRecordRegister m_reg;
    DWORD m_stamp = 0;
    std::vector<int> m_saved;
};

TEST_F(AnimalComputed, TitledNames)
{
    struct Case {
        const char* name;
        Texts texts;
        const char* shortTitled;
        const char* fullTitled;
    };
    const Case cases[] = {
        {"Apricot Fancy", {{83, "Ch"}, {82, "Ch."}, {87, "II"}}, "Ch Apricot Fancy II", "Ch. Apricot Fancy II"},
        {"Plain Jane", {}, "Plain Jane", "Plain Jane"},
        {"Only Suffix", {{87, "III"}}, "Only Suffix III", "Only Suffix III"},
        // Without a name there is no titled name, whatever the titles.
        {nullptr, {{83, "Ch"}, {82, "Champion"}, {87, "II"}}, "", ""},
    };
    for (const Case& c : cases) {
        const DWORD n = Add(c.name, kUnset, N, N, {}, c.texts);
        EXPECT_EQ(Field(n, "<ShortTitledName>"), c.shortTitled);
        EXPECT_EQ(Field(n, "<FullTitledName>"), c.fullTitled);
        // Computed names are found without regard to case.
        EXPECT_EQ(Field(n, "<fulltitledname>"), c.fullTitled);
    }
}

TEST_F(AnimalComputed, VarietyTakesTheBreedGroupOffTheFullBreed)
{
    struct Case {
        Texts texts;
        const char* variety;
    };
    const Case cases[] = {
        {{{64, "Long Hair Korvane"}, {66, "Korvane"}}, "Long Hair"},
        {{{64, "Korvane"}, {66, "Korvane"}}, "Korvane"},                     // the group is not shorter
        {{{64, "Long Hair Korvane"}, {66, "korvane"}}, "Long Hair Korvane"}, // case counts
        {{{64, "Satin Marl"}}, "Satin Marl"},
        {{{66, "Korvane"}}, ""},
    };
    int i = 0;
    for (const Case& c : cases) {
        const DWORD n = Add(("V" + std::to_string(i++)).c_str(), kUnset, N, N, {}, c.texts);
        EXPECT_EQ(Field(n, "<Variety>"), c.variety);
    }
}

TEST_F(AnimalComputed, GestationPeriodInWeeksAndDays)
{
    struct Case {
        LONG sex;
        const char* gestation;
        int defaultDays;
        const char* text;
    };
    const Case cases[] = {
        {kSexFemale, "letters", 16, "2 weeks, 2 days"},
        {kSexFemale, "letters", 0, ""},
        {kSexFemale, "7", 16, "1 week"},
        {kSexFemale, "1", 16, "1 day"},
        {kSexFemale, "8", 16, "1 week, 1 day"},
        {kSexFemale, "14", 16, "2 weeks"},
        {kUnset, "31", 16, "4 weeks, 3 days"},
        {kSexMale, "31", 16, ""},
        {kSexFemale, "0", 16, "2 weeks, 2 days"},
    };
    int i = 0;
    for (const Case& c : cases) {
        DefaultDaysGestation = c.defaultDays;
        const DWORD n = Add(("G" + std::to_string(i++)).c_str(), c.sex, N, N, {}, {{68, c.gestation}});
        EXPECT_EQ(Field(n, "<GestationPeriodDescription>"), c.text) << c.gestation << " " << c.defaultDays;
    }
}

TEST_F(AnimalComputed, GenderAsAncestorCountsAndUnknownNames)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD pup = Add("Pup", kUnset, sire, dam);
    const DWORD pup2 = Add("Pup Two", kSexFemale, sire);
    EXPECT_EQ(Field(sire, "<GenderAsAncestor>"), "Sire");
    EXPECT_EQ(Field(dam, "<GenderAsAncestor>"), "Dam");
    EXPECT_EQ(Field(pup, "<GenderAsAncestor>"), "");
    (void)pup2;
    // Counts are never stored: they follow the records that link here.
    EXPECT_EQ(Field(sire, "<OffspringCount>"), "2");
    EXPECT_EQ(Field(dam, "<OffspringCount>"), "1");
    EXPECT_EQ(Field(pup, "<OffspringCount>"), "");
    // The switches of the ancestor listings answer nothing, in their exact case only.
    EXPECT_EQ(Field(sire, "<AncestorBkHTMLOn>"), "");
    EXPECT_EQ(Field(sire, "<ancestorbkhtmlon>"), "!ancestorbkhtmlon");
    EXPECT_EQ(Field(sire, "<NoSuchThing>"), "!NoSuchThing");
}

TEST_F(AnimalComputed, GenotypeTextsAndGeneticsWithoutAConfiguration)
{
    const DWORD n = Add("Geno", kSexFemale, N, N, {}, {{73, "a/a"}, {67, "B/b"}});
    // The genotype fields in the breed database's order, whatever the order of entry.
    EXPECT_EQ(Field(n, "<AllGenotypes>"), "B/b a/a");
    const std::string unavailable = Field(n, "<Phenotype>");
    EXPECT_EQ(unavailable.find("The Genetics configuration file has not been selected"), 0u);
    EXPECT_EQ(Field(n, "<CarriedTraits>"), unavailable);
    EXPECT_EQ(Field(n, "<PhenotypeWithCarriedTraits>"), unavailable);
    EXPECT_EQ(Animal(n).GetPhenotype(TRUE), "");
    DisplayAssumedGenotypes = 1;
    EXPECT_EQ(Field(n, "<AssumedGenotype>"), "");
    EXPECT_EQ(Animal(n).GetAnimalSexSystem(), 2);

    CString genotype, error;
    const DWORD unknownSex = Add("Unknown Sex", kUnset, N, N, {}, {{67, "B/b"}});
    EXPECT_FALSE(Animal(unknownSex).GetAnimalGeneRules(2, genotype, error, 0));
    EXPECT_EQ(error, "cannot determine genotype when the sex is not known");
    const DWORD empty = Add("No Genotype", kSexMale);
    EXPECT_FALSE(Animal(empty).GetAnimalGeneRules(1, genotype, error, kGeneRulesNameParent));
    EXPECT_EQ(error, "cannot determine genotype of sire");
    EXPECT_FALSE(Animal(empty).GetAnimalGeneRules(1, genotype, error, kGeneRulesNameParent | kGeneRulesAllowEmpty));
    EXPECT_EQ(error,
              "unable to determine gene rules for sire. You may need to set up other fields e.g. Breed fields "
              "in order for the correct genetic rules to be located.");

    // The checks say what they could not do; they never claim to have checked a genotype.
    CStringArray problems, consistent;
    consistent.Add("stale");
    CheckAnimalGeneRules(Animal(n), problems, &consistent);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(problems[0], "Eunable to determine gene rules");
    EXPECT_EQ(consistent.GetSize(), 0);
}

TEST_F(AnimalComputed, GenotypeCheckNeedsTheGenotypesOfTheAnimalAndBothParents)
{
    const DWORD sire = Add("Sire", kSexMale, N, N, {}, {{67, "B/b"}});
    const DWORD dam = Add("Dam", kSexFemale, N, N, {}, {{67, "b/b"}});
    const DWORD bareDam = Add("Bare Dam", kSexFemale);
    struct Case {
        const char* name;
        LONG sex;
        DWORD father, mother;
        const char* genotype;
        const char* line;
    };
    const Case cases[] = {
        {"No genotype", kSexMale, sire, dam, nullptr, nullptr},
        {"No mother", kSexMale, sire, N, "b/b", nullptr},
        {"Bare mother", kSexMale, sire, bareDam, "b/b", nullptr},
        {"No father", kSexMale, N, dam, "b/b", nullptr},
        {"No sex", kUnset, sire, dam, "b/b", nullptr},
        {"Checked", kSexMale, sire, dam, "b/b",
         "Eunable to determine gene rules. You may need to set up other fields e.g. Breed fields in order for the "
         "correct genetic rules to be located."},
    };
    for (const Case& c : cases) {
        Texts texts;
        if (c.genotype)
            texts.push_back({67, c.genotype});
        const DWORD n = Add(c.name, c.sex, c.father, c.mother, {}, texts);
        CStringArray problems;
        CheckAnimalGenotype(Animal(n), 0, problems);
        if (!c.line) {
            EXPECT_EQ(problems.GetSize(), 0) << c.name;
            continue;
        }
        ASSERT_EQ(problems.GetSize(), 1) << c.name;
        EXPECT_EQ(problems[0], c.line);
    }
    // Forced, an animal of unknown sex is told so.
    const DWORD noSex = Add("Forced", kUnset);
    CStringArray problems;
    CheckAnimalGenotype(Animal(noSex), 1, problems);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(problems[0], "Ecannot verify genotype because the sex has not been set");
}

// The generation gap counts calendar months from the parent's birth to the animal's,
// the birth month included.
TEST_F(AnimalComputed, GenerationGapByCalendarMonths)
{
    const char* tooSoon = "Generation gap is less than the minimum when compared to the date of birth of the dam of "
                          "this vivezud (min. 6 month(s))";
    const char* tooLate = "Generation gap is greater than the maximum when compared to the date of birth of the sire "
                          "of this vivezud (max. 24 month(s))";
    struct Case {
        int minGap, maxGap;
        DateValue damBorn, sireBorn, born;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {6, 0, {2020, 1, 31}, {}, {2020, 6, 1}, {}},         // gap 6
        {6, 0, {2020, 2, 1}, {}, {2020, 6, 30}, {tooSoon}},  // gap 5
        {0, 24, {}, {2018, 6, 15}, {2020, 6, 1}, {tooLate}}, // gap 25
        {0, 24, {}, {2018, 7, 1}, {2020, 6, 1}, {}},         // gap 24
        {-3, 0, {2020, 6, 1}, {}, {2020, 6, 1}, {}},         // a negative minimum never fires
        {6, 0, {2020, 0, 0}, {}, {2020, 6, 1}, {}},          // a parent's year alone
        {6, 0, {2020, 5, 1}, {}, {2020, 0, 0}, {}},          // the animal's year alone
        {0, 0, {2020, 5, 1}, {}, {2020, 6, 1}, {}},          // both limits off
        {6, 24, {2020, 5, 1}, {2010, 1, 1}, {2020, 6, 1}, {tooSoon, tooLate}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        MinGenGap = c.minGap;
        MaxGenGap = c.maxGap;
        const std::string tag = std::to_string(i++);
        const DWORD dam = c.damBorn.year ? Add(("Dam " + tag).c_str(), kSexFemale, N, N, c.damBorn) : N;
        const DWORD sire = c.sireBorn.year ? Add(("Sire " + tag).c_str(), kSexMale, N, N, c.sireBorn) : N;
        const DWORD n = Add(("Pup " + tag).c_str(), kSexFemale, sire, dam, c.born);
        CStringArray problems;
        problems.Add("stale");
        CheckGenerationGap(Animal(n), problems);
        std::vector<std::string> lines;
        for (int k = 0; k < problems.GetSize(); ++k)
            lines.push_back(problems[k].GetString());
        EXPECT_EQ(lines, c.lines);
    }
}

// F by hand: the sum over the paths through a common ancestor of (1/2)^(n1 + n2 + 1).
TEST_F(AnimalComputed, InbreedingCoefficientOfHandWorkedPedigrees)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD otherDam = Add("Other Dam", kSexFemale);
    const DWORD brother = Add("Brother", kSexMale, sire, dam);
    const DWORD sister = Add("Sister", kSexFemale, sire, dam);
    const DWORD halfSister = Add("Half Sister", kSexFemale, sire, otherDam);
    const DWORD fullSib = Add("Full Sib Pup", kUnset, brother, sister);     // 2 x (1/2)^3 = 25%
    const DWORD halfSib = Add("Half Sib Pup", kUnset, brother, halfSister); // (1/2)^3 = 12.5%
    // A full-sib pup mated back to its own sire: paths Brother-Sire, and through
    // Brother's parents to Sister's: F = (1/2)^2 (1 + F_Brother) ... with F_Brother 0:
    // paths via Sire (Brother -> Sire; Full Sib Pup -> Sister -> Sire) 0.5^(1+2+1) and via Dam
    // (Brother -> Dam; Full Sib Pup -> Sister -> Dam) 0.5^(1+2+1), and Brother itself is an
    // ancestor of Full Sib Pup: 0.5^(0+1+1) (1 + F_Brother). Sum 1/16 + 1/16 + 1/4 = 37.5%.
    const DWORD backcross = Add("Backcross", kUnset, brother, fullSib);
    (void)halfSib;
    EXPECT_EQ(Field(fullSib, "<InbreedingCoefficient>"), "25.00%");
    EXPECT_EQ(Field(halfSib, "<InbreedingCoefficient,0>"), "12.50%");
    EXPECT_EQ(Field(backcross, "<InbreedingCoefficient>"), "37.50%");
    EXPECT_EQ(Field(sire, "<InbreedingCoefficient>"), "0.00%");
    // Over two generations the backcross's grandparents are still found, its
    // great-grandparents are not: only the path through Brother (25%) and those through
    // Sire and Dam, which sit two generations above Full Sib Pup's parents, are cut off.
    EXPECT_EQ(Field(backcross, "<InbreedingCoefficient,0,1>"), "25.00%");
}

// The variants the inbreeding analysis forms list, for a half-sib mating at 4 generations:
// Pup's parents Brother (Sire x Dam) and Half Sister (Sire x Other Dam), whose parents are
// founders. Worked by hand: F = (1/2)^3 through Sire; the rate of inbreeding is
// (1 - F)^(1/generations) and the loss of heterozygosity 1 minus that.
TEST_F(AnimalComputed, InbreedingAnalysisVariantsOfAHalfSibMating)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD otherDam = Add("Other Dam", kSexFemale);
    const DWORD brother = Add("Brother", kSexMale, sire, dam);
    const DWORD halfSister = Add("Half Sister", kSexFemale, sire, otherDam);
    const DWORD pup = Add("Pup", kUnset, brother, halfSister);
    const struct {
        const char* reference;
        const char* text;
    } cases[] = {
        {"<InbreedingCoefficient,0,4>", "12.50%"},
        {"<InbreedingCoefficient,1,4>", "2"},      // parents and grandparents were found
        {"<InbreedingCoefficient,2,4>", "2"},      // the grandparents have no parents
        {"<InbreedingCoefficient,3,4>", "30"},     // 2 + 4 + 8 + 16 places
        {"<InbreedingCoefficient,4,4>", "6"},      // 2 parents and 4 grandparent places
        {"<InbreedingCoefficient,5,4>", "5"},      // Brother, Half Sister, Sire, Dam, Other Dam
        {"<InbreedingCoefficient,6,4>", "1"},      // Sire, on both sides
        {"<InbreedingCoefficient,7,4>", "1"},      // Sire's second place
        {"<InbreedingCoefficient,9,4>", ""},       // nothing to note
        {"<InbreedingCoefficient,10,4>", "3.28%"}, // the rate: 1 - 0.875^(1/4) = 1 - 0.967168
        {"<InbreedingCoefficient,11,4>", "3.28%"},
        {"<InbreedingCoefficient,12,4>", "4"},
        {"<InbreedingCoefficient,10,2>", "6.46%"}, // 1 - 0.875^(1/2) = 1 - 0.935414
        {"<InbreedingCoefficient,11,3>", "4.35%"}, // 1 - 0.875^(1/3) = 0.043534
        // The largest loss over depths 2, 3 and 4 is the one at depth 2.
        {"<InbreedingCoefficient,13,4>", "6.46% (2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(pup, c.reference), c.text) << c.reference;
    // The time taken: whole seconds and hundredths.
    const std::string cpu = Field(pup, "<InbreedingCoefficient,8,4>");
    EXPECT_TRUE(std::regex_match(cpu, std::regex("[0-9]+\\.[0-9][0-9]s"))) << cpu;
}

// Until the report writers are installed, each report name is still the animal's: the
// listings give nothing, the genetics reports say why genetics results are unavailable,
// and no name comes back as a misspelt one.
TEST_F(AnimalComputed, ReportNamesWithoutTheirWritersAreNeverMisspelt)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD pup = Add("Pup", kSexFemale, sire);
    const std::string unavailable = GetGeneticsUnavailableText().GetString();
    ASSERT_FALSE(unavailable.empty());
    const struct {
        const char* reference;
        std::string text;
    } cases[] = {
        {"<CommonAncestors,Name,4>", ""},
        {"<allancestors>", ""},
        {"<AncestorAnalysis,Blood,6>", ""},
        {"<LinechaserInfo>", ""},
        {"<Descendants,Name>", ""},
        {"<DescendantsAnalysis>", ""},
        {"<ReversePedigree>", ""},
        {"<ReversePedigreeCompact>", ""},
        {"<ReversePedigreeDeduplicated>", ""},
        {"<reversepedigreecompactdeduplicated>", ""},
        {"<Breedings,2>", ""},
        {"<GeneInheritanceProbabilities>", unavailable},
        {"<PolygenicFamilialAnalysis>", unavailable},
        {"<CommonAncestor>", "!CommonAncestor"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Field(pup, c.reference), c.text) << c.reference;
        EXPECT_EQ(Field(sire, c.reference), c.text) << c.reference;
    }
}

struct ReportCall {
    int writer;
    std::string name;
    std::vector<std::string> args;
    AnimalReportSubject subject;
};

std::vector<ReportCall>& ReportCalls()
{
    static std::vector<ReportCall> calls;
    return calls;
}

// Writer w takes the w-th of these names, as its report would, and says whose report it is
// over two lines.
template <int W>
BOOL RecordingWriter(const char* name, const CStringArray& args, int, const AnimalReportSubject& subject, CString& out)
{
    static const char* const kTakes[] = {"CommonAncestors", "Descendants", "Breedings", "GeneInheritanceProbabilities",
                                         "PolygenicFamilialAnalysis"};
    ReportCall call{W, name, {}, subject};
    for (int i = 0; i < args.GetSize(); ++i)
        call.args.emplace_back(args[i].GetString());
    ReportCalls().push_back(call);
    if (CString(name).CompareNoCase(kTakes[W]) != 0)
        return FALSE;
    out = CString(kTakes[W]) + " of\nthe animal";
    return TRUE;
}

class AnimalReports : public AnimalComputed {
protected:
    void SetUp() override
    {
        AnimalComputed::SetUp();
        ReportCalls().clear();
        m_old = SetAnimalReportHooks(
            {RecordingWriter<0>, RecordingWriter<1>, RecordingWriter<2>, RecordingWriter<3>, RecordingWriter<4>});
    }
    void TearDown() override
    {
        SetAnimalReportHooks(m_old);
        AnimalComputed::TearDown();
    }
    std::vector<int> Writers() const
    {
        std::vector<int> writers;
        for (const ReportCall& call : ReportCalls())
            writers.push_back(call.writer);
        return writers;
    }
    AnimalReportHooks m_old{};
};

TEST_F(AnimalReports, EachReportIsAskedInTurnAndWritesWithCrLf)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD pup = Add("Pup", kSexFemale, sire, N, {}, {{kAnimalFieldType, "Korvane"}});
    const struct {
        const char* reference;
        const char* text;
        std::vector<int> asked;
    } cases[] = {
        {"<CommonAncestors,Name,4>", "CommonAncestors of\r\nthe animal", {0}},
        {"<descendants>", "Descendants of\r\nthe animal", {0, 1}},
        {"<Breedings>", "Breedings of\r\nthe animal", {0, 1, 2}},
        {"<GeneInheritanceProbabilities>", "GeneInheritanceProbabilities of\r\nthe animal", {0, 1, 2, 3}},
        {"<PolygenicFamilialAnalysis>", "PolygenicFamilialAnalysis of\r\nthe animal", {0, 1, 2, 3, 4}},
        // A name no report takes goes on to the animal's own names.
        {"<Variety>", "Korvane", {0, 1, 2, 3, 4}},
        // The switches of the ancestor listings come first and ask no report.
        {"<AncestorBkHTMLOn>", "", {}},
    };
    for (const auto& c : cases) {
        ReportCalls().clear();
        EXPECT_EQ(Field(pup, c.reference), c.text) << c.reference;
        EXPECT_EQ(Writers(), c.asked) << c.reference;
    }
}

TEST_F(AnimalReports, TheWritersGetTheAnimalItsSexAndItsParents)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD pup = Add("Pup", kSexFemale, sire, dam);
    const DWORD stray = Add("Stray", kUnset, N, dam);
    const struct {
        DWORD animal;
        int sexCode;
        DWORD father;
        DWORD mother;
    } cases[] = {
        {sire, 1, N, N},
        {pup, 0, sire, dam},
        {stray, 2, N, dam},
    };
    for (const auto& c : cases) {
        ReportCalls().clear();
        Field(c.animal, "<CommonAncestors,Distance,6>");
        ASSERT_EQ(ReportCalls().size(), 1u);
        const ReportCall& call = ReportCalls()[0];
        EXPECT_EQ(call.name, "CommonAncestors");
        EXPECT_EQ(call.args, (std::vector<std::string>{"Distance", "6"}));
        EXPECT_EQ(call.subject.reg, &m_reg);
        EXPECT_EQ(call.subject.record, c.animal);
        EXPECT_EQ(call.subject.sexCode, c.sexCode);
        // No genetics rules apply while no genetics configuration is loaded.
        EXPECT_EQ(call.subject.sexSystem, 2);
        EXPECT_EQ(call.subject.father, c.father);
        EXPECT_EQ(call.subject.mother, c.mother);
    }
}

TEST_F(AnimalComputed, ACircularPedigreeShowsItsCodeNeverANumber)
{
    const DWORD x = Add("X", kSexMale);
    const DWORD p = Add("P", kSexMale, x);
    // The register refuses to store such a loop; a database written before it did may
    // hold one, and the pedigree table then holds it as it was loaded.
    GetAnimalLinkageTable(&m_reg)->SetParents(x, p, 0x100000);
    const std::string text = Field(x, "<InbreedingCoefficient>");
    EXPECT_EQ(text.rfind("!G", 0), 0u) << text;
    EXPECT_EQ(text.find('%'), std::string::npos);
}

} // namespace

namespace {

// The registering body named inside a typed registration number.
TEST(FindListEntryInText, TheFirstEntryOfTheListThatTheTextHolds)
{
    CStringArray bodies;
    for (const char* body : {"Cream", "banded", "Golden"})
        bodies.Add(body);
    CStringArray withEmpty;
    for (const char* body : {"", "NKC"})
        withEmpty.Add(body);
    struct Case {
        const char* text;
        const CStringArray* list;
        const char* found;
    };
    const Case cases[] = {
        // The first entry of the list, not the first place in the text; the entry as stored.
        {"Golden Banded", &bodies, "banded"},
        {"GOLDEN", &bodies, "Golden"},
        {"Silver", &bodies, ""},
        {"", &bodies, ""},
        // An empty entry names nothing: it is passed over.
        {"NKC 12345", &withEmpty, "NKC"},
        {"XY 1", &withEmpty, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(FindListEntryInText(c.text, *c.list).GetString()), c.found) << c.text;
}

} // namespace
