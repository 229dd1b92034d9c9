// The ancestor listings and the ancestors analysis of a small pedigree worked out by
// hand: a pair Ash x Bee, their son Sid and daughter Dot, and Kit, the child of Sid x Dot.
#include "pedigree/ancestor_listings.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/text/text_functions.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

constexpr DWORD N = kNoRecord;
constexpr DWORD kAsh = 1, kBee = 2, kSid = 3, kDot = 4, kKit = 5, kLone = 6, kMax = 7, kFen = 8;

class CFamily : public CAncestorSource, public CAncestorDetails {
public:
    CFamily()
    {
        Add(kAsh, N, N, "Ash", "M");
        Add(kBee, N, N, "Bee", "F");
        Add(kSid, kAsh, kBee, "Sid", "M");
        Add(kDot, kAsh, kBee, "Dot", "F");
        Add(kKit, kSid, kDot, "Kit", "F");
        Add(kLone, N, N, "Lone", "M");
        // A second generation of brother-sister mating: Kit's full brother Max, and Fen
        // of Max x Kit.
        Add(kMax, kSid, kDot, "Max", "M");
        Add(kFen, kMax, kKit, "Fen", "F");
    }
    void Add(DWORD n, DWORD father, DWORD mother, const char* name, const char* sex)
    {
        m_animals[n] = {father, mother, name, sex};
    }
    DWORD ReadFather(DWORD n) override { return m_animals.count(n) ? m_animals[n].father : N; }
    DWORD ReadMother(DWORD n) override { return m_animals.count(n) ? m_animals[n].mother : N; }
    CString ReadName(DWORD n) override { return m_animals.count(n) ? m_animals[n].name.c_str() : ""; }
    BOOL ReadInbreedingLock(DWORD) override { return FALSE; }

    CString GeneticsUnavailableText() override { return m_unavailable.c_str(); }
    CString ShortTitledName(DWORD n) override { return ReadName(n); }
    CString TitleHighlightMarkup(DWORD n) override { return n == kAsh ? "{c255}" : ""; }
    CString SexLetter(DWORD n) override { return m_animals.count(n) ? m_animals[n].sex.c_str() : "?"; }
    CString GenotypeText(DWORD) override { return "Aa"; }
    CString BreedText(DWORD) override { return ""; }
    CString InbreedingText(DWORD n) override { return n == kKit ? "25.00%" : "0.00%"; }
    CString DateText(DWORD n, int field) override
    {
        return n == kKit && field == 30 ? "01/02/2024" : "";
    }
    CString ExpandTemplate(DWORD n, const char* templ) override
    {
        return std::string(templ) == "<RegNo>" && n == kSid ? "R1" : "";
    }

    struct Animal {
        DWORD father, mother;
        std::string name, sex;
    };
    std::map<DWORD, Animal> m_animals;
    std::string m_unavailable = "Genetics is not configured.";
};

class AncestorListingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDefaultVocabulary();
        m_precision = InbreedingPrecision;
        InbreedingPrecision = 2;
    }
    void TearDown() override { InbreedingPrecision = m_precision; }

    // A collection for Kit loaded for the generations.
    std::string Text(int kind, int generations, int sort, const char* templ = nullptr, DWORD subject = kKit)
    {
        CAncestorCollection c(&m_family);
        c.Clear();
        c.m_subject = subject;
        c.LoadGenerations(subject, generations);
        CString out;
        if (kind == 0)
            c.FormatAllAncestors(out, generations, sort, templ, m_family);
        else if (kind == 1)
            c.FormatCommonAncestors(out, generations, sort, templ, m_family);
        else
            c.FormatAncestorsAnalysis(out, generations, 2, 2, sort, templ, m_family);
        // Cells go in protected; read as printed.
        UnprotectText(out);
        return out.GetString();
    }

    CFamily m_family;
    int m_precision = 0;
};

TEST_F(AncestorListingsTest, CommonAncestorsListEachOccurrenceBySide)
{
    EXPECT_EQ(Text(1, 2, 0),
              "{k+}{c255}Ash{k-}, 2 occurrences, closest as Grandparent\n"
              "  Sire Side Grandparent\n"
              "  Dam Side Grandparent\n"
              "\n"
              "{k+}Bee{k-}, 2 occurrences, closest as Grandparent\n"
              "  Sire Side Grandparent\n"
              "  Dam Side Grandparent");
    // Within one generation nobody is common.
    EXPECT_EQ(Text(1, 1, 0), "None");
}

TEST_F(AncestorListingsTest, AllAncestorsWithASingleOccurrenceAndATemplate)
{
    // By closest generation, then name: the parents first.
    const std::string text = Text(0, 2, 1, "<RegNo>");
    EXPECT_EQ(text.substr(0, text.find("{k+}{c255}Ash")),
              "{k+}Dot{k-}, 1 occurrence, closest as Parent\n"
              "  Dam Side Parent\n"
              "\n"
              "{k+}Sid{k-}, 1 occurrence, closest as Parent, R1\n"
              "  Sire Side Parent\n"
              "\n");
    // Sorting by sex-linked blood needs genetics.
    EXPECT_EQ(Text(0, 2, 5), "Genetics is not configured.");
    EXPECT_EQ(Text(2, 2, 5), "Genetics is not configured.");
}

TEST_F(AncestorListingsTest, AnalysisCountsAndTable)
{
    // 2 parents and the grandparents twice over: 6 found, 4 unique, 2 common, all
    // 2 + 4 positions filled. Each grandparent is met through Sid and through Dot, so it
    // gives (1/2)^3 of homozygosity; each occurrence brings 1/4 of the blood.
    EXPECT_EQ(Text(2, 2, 0),
              "Date Of Birth: 01/02/2024\n"
              "\n"
              "6 ancestors found, 4 unique, 2 common, theoretical maximum 6\n"
              "2 generations were full, most distant ancestor found at 2 generations\n"
              "\n"
              "Name  Sex  Count  Hom%    Blood%  Inbreed%  First  Where   Breed  \n"
              "Ash   M    2      12.50%  50.00%  0.00%     2      D2, S2         \n"
              "Bee   F    2      12.50%  50.00%  0.00%     2      D2, S2         \n"
              "Dot   F    1      0.00%   50.00%  0.00%     1      D1             \n"
              "Sid   M    1      0.00%   50.00%  0.00%     1      S1             \n");
}

TEST_F(AncestorListingsTest, AnalysisSortedByBloodPutsBloodFirst)
{
    const std::string text = Text(2, 2, 3, "<RegNo>");
    const std::string table = text.substr(text.find("Blood%"));
    EXPECT_EQ(table.substr(0, table.find('\n')), "Blood%  Name  Sex  Count  Hom%    Inbreed%  First  Where   Breed      ");
}

TEST_F(AncestorListingsTest, AnAnimalWithoutAncestors)
{
    EXPECT_EQ(Text(1, 3, 0, nullptr, kLone), "None");
    EXPECT_EQ(Text(2, 3, 0, nullptr, kLone),
              "\n"
              "0 ancestors found, 0 unique, 0 common, theoretical maximum 14\n"
              "0 generations were full, most distant ancestor found at 0 generations\n"
              "\n"
              "Name  Sex  Count  Hom%  Blood%  Inbreed%  First  Where  Breed  \n");
}

TEST(AncestorPositions, TheoreticalMaximumKeeps64Bits)
{
    const struct {
        int generations;
        long long positions;
    } cases[] = {{0, 0}, {1, 2}, {2, 6}, {8, 510}, {31, 4294967294LL}, {32, 8589934590LL}};
    for (const auto& c : cases)
        EXPECT_EQ(TheoreticalAncestorPositions(c.generations), c.positions) << c.generations;
}

TEST(AncestorPositions, TextColumnsArePaddedAndProtected)
{
    EXPECT_EQ(FormatTextColumns({{"A", "Long head"}, {"{x}", ""}}).GetString(),
              std::string("A    Long head  \n\x03x\x04  ") + "           \n");
}

// Fen, of two generations of brother-sister mating, has 37.5% inbreeding: (1/2)^3 through
// each of Sid and Dot, and through each of Ash and Bee only the two pairs of lines that
// do not both pass through Sid or both through Dot, 2 x (1/2)^5. The pairs already
// counted through a closer common ancestor are not counted again.
TEST_F(AncestorListingsTest, AnalysisHomozygosityLeavesOutPairsCountedCloser)
{
    const std::string text = Text(2, 3, 0, nullptr, kFen);
    EXPECT_NE(text.find("14 ancestors found, 6 unique, 4 common, theoretical maximum 14\n"), std::string::npos) << text;
    std::map<std::string, std::pair<std::string, std::string>> countAndHom;
    std::istringstream lines(text.substr(text.find("Name ")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string name, sex, count, hom;
        if (cells >> name >> sex >> count >> hom)
            countAndHom[name] = {count, hom};
    }
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"Ash", {"4", "6.25%"}},  {"Bee", {"4", "6.25%"}}, {"Dot", {"2", "12.50%"}},
        {"Kit", {"1", "0.00%"}},  {"Max", {"1", "0.00%"}}, {"Sid", {"2", "12.50%"}},
    };
    EXPECT_EQ(countAndHom, expected) << text;
}

} // namespace
