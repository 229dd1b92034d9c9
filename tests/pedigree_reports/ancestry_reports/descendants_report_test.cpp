// The descendants reports: field references, layout codes, form texts, the listing, the
// analysis and the reverse pedigrees, worked out by hand for small families.
#include "animals/animal_report_fields.h"
#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "pedigree_reports/ancestry_reports/animal_report_details.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "store/fields/field_table.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"
#include "values/text/text_functions.h"

#include <gtest/gtest.h>

#include <string>

using namespace pedigree_printing;

namespace {

// Checks the descendants reports from the parsing of a field reference to the finished text, on
// families small enough to draw by hand. The first tests call the parser, the layout codes, the
// form sets and the form text builder directly, with no animals. The tree, listing and analysis
// tests add animals to m_reg and compare what Report() returns: it parses a reference, writes the
// report with the inbreeding texts blanked and removes the text protection. Tests that go through
// WriteAnimalReportField, the form types or the prototype call InstallAncestryReports first,
// because the animal kind gets its report texts from there.
CStringArray Args(std::initializer_list<const char*> items)
{
    CStringArray out;
    for (const char* item : items)
        out.Add(item);
    return out;
}

TEST(DescendantsReportSpec, FieldReferencesAndLayoutCodes)
{
    // Names and sort words match whatever their case. Generations run from 1 to 30: 30 is kept,
    // while 0 and 31 both fall back to the default 1, not to the nearest limit. Blood is no sort
    // word here, so the key stays 0, by name, and the reference is still taken. An unknown report
    // name returns FALSE and leaves the defaults.
    const struct {
        const char* name;
        std::initializer_list<const char*> args;
        BOOL taken;
        int kind, sort, generations;
    } cases[] = {
        {"Descendants", {}, TRUE, 0, 0, 1},
        {"reversepedigree", {"DateOfBirth", "30"}, TRUE, 2, 1, 30},
        {"ReversePedigreeCompact", {"distance", "0"}, TRUE, 3, 2, 1},
        {"ReversePedigreeCompactDeduplicated", {"Occurrences", "31"}, TRUE, 5, 3, 1},
        {"DescendantsAnalysis", {"Blood", "4"}, TRUE, 1, 0, 4},
        {"AllAncestors", {}, FALSE, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // A new report for each case, so that a value parsed for one cannot pass for the default
        // of the next.
        CDescendantsReport report;
        EXPECT_EQ(report.ParseFieldSpec(c.name, Args(c.args)), c.taken) << c.name;
        EXPECT_EQ(report.m_nKind, c.kind) << c.name;
        EXPECT_EQ(report.m_nSortKey, c.sort) << c.name;
        EXPECT_EQ(report.m_nGenerations, c.generations) << c.name;
    }
    int kind = -1, sort = -1;
    // The code is the kind plus six times the sort key: 5 + 6 x 3 = 23, the highest of the 24
    // valid codes. 24 is the first beyond them; splitting it returns FALSE and still sets both
    // outputs, to 0, which is the listing by name.
    EXPECT_EQ(MakeDescendantsLayoutCode(5, 3), 23);
    EXPECT_TRUE(SplitDescendantsLayoutCode(23, kind, sort));
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(sort, 3);
    EXPECT_FALSE(SplitDescendantsLayoutCode(24, kind, sort));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(sort, 0);
}

TEST(DescendantsFormSets, SixKindsByFourSortsOfThirtyForms)
{
    CFieldTable table;
    RegisterDescendantsForms(table, "<FullTitledName>");
    CDWordArray codes;
    CStringArray names;
    table.GetFormSetsOfType(table.GetFormType(0, 0), codes, names);
    ASSERT_EQ(codes.GetSize(), 24);
    // Each set has one form for every generation count from 1 to 30, so 24 x 30 = 720 forms.
    EXPECT_EQ(table.GetStandardFormCount(1), 24 * 30);
    CString type, form, first, second, label;
    int category = -1, availability = -1;
    // Reverse pedigrees of 7 generations or more are landscape, 6 or fewer portrait.
    for (const auto& c : {std::pair<const char*, const char*>{"Descendants - Reverse Pedigree - By Name - 6 G",
                                                               "Default-Portrait"},
                          {"Descendants - Reverse Pedigree - By Name - 7 G", "Default-Landscape"},
                          {"Descendants - Descendants Analysis - By Name - 1 G", "Default-Landscape"},
                          {"Descendants - Descendants Listing - By Name - 30 G", "Default-Portrait"}}) {
        ASSERT_TRUE(table.FindStandardForm(0, c.first, &type, &form, &category, &first, &availability, &second,
                                           &label))
            << c.first;
        // The analysis is landscape even at 1 generation and the listing portrait even at 30, so
        // the change at 7 generations belongs to the reverse pedigrees.
        EXPECT_EQ(first, c.second) << c.first;
    }
}

TEST(DescendantsFormText, EveryFormSaysHowItIsSorted)
{
    // The last argument is the form's own generation text and overrides the count before it: "3"
    // wins over 4. "0" and null are no counts, so the two forms below keep 2. Code 24 is out of
    // range and falls back to the listing by name; code 1 is the analysis by name, which is set in
    // the table font where the listing is not.
    const CString text = BuildDescendantsFormText("<FullTitledName>", 0, MakeDescendantsLayoutCode(0, 2), 4, "3");
    EXPECT_EQ(text.Find("<FullTitledName> - "), 0) << text;
    EXPECT_NE(text.Find(" 3 "), -1) << text;
    EXPECT_NE(text.Find("<InbreedingCoefficient>\r\n\r\n<Descendants,Distance,3>"), -1) << text;
    const CString reverse = BuildDescendantsFormText("<FullTitledName>", 1, 24, 2, "0");
    EXPECT_NE(reverse.Find("<Descendants,Name,2>"), -1) << reverse;
    const CString analysis = BuildDescendantsFormText("<FullTitledName>", 0, 1, 2, nullptr);
    EXPECT_NE(analysis.Find("{fDocument Table}<DescendantsAnalysis,Name,2>"), -1) << analysis;
}

// Node details left out, so that the trees show their shape.
class CPlainDetails : public CAnimalReportDetails {
public:
    using CAnimalReportDetails::CAnimalReportDetails;
    // An empty text lets a node line end at the sex letter, as in "Amy F", so the expected trees
    // need no coefficients.
    CString InbreedingText(DWORD) override { return CString(); }
};

class DescendantsReports : public PedigreePrintTest {
protected:
    // Takes a report from its field reference to plain text the way a form would, but with
    // CPlainDetails in place of the full details. Protection is removed last, because the expected
    // strings are written as a reader sees them.
    std::string Report(const char* name, std::initializer_list<const char*> args, DWORD subject, const char* title)
    {
        CDescendantsReport report;
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(report.ParseFieldSpec(name, Args(args)));
        CPlainDetails details(&m_reg);
        CString text = WriteAnimalDescendantsReport(report, &m_reg, subject, title, details);
        UnprotectText(text);
        return text.GetString();
    }
};

TEST_F(DescendantsReports, ReversePedigreesOfASmallFamily)
{
    // Rex has Amy and Bob; Bob has Cid.
    const DWORD rex = Add("Rex", kSexMale);
    Add("Amy", kSexFemale, rex);
    const DWORD bob = Add("Bob", kSexMale, rex);
    // Bob has one child, and half of one rounds down to none above him, so Cid is drawn below.
    Add("Cid", kSexMale, bob);
    // The first half of the children above the subject, the rest below; compact drawings
    // have no connecting lines.
    EXPECT_EQ(Report("ReversePedigreeCompact", {"Name", "2"}, rex, "Rex"),
              "3 descendants found\n\n"
              "\n   +-- Amy F"
              "\n +-- Rex"
              "\n   +-- Bob M"
              "\n          +-- Cid M");
    // The same tree with a connecting line between neighbouring nodes. The comparison is exact to
    // the blank: the line under Amy has six blanks after its bar, those under Rex and Bob end at
    // the bar.
    EXPECT_EQ(Report("ReversePedigree", {"Name", "2"}, rex, "Rex"),
              "3 descendants found\n\n"
              "\n   +-- Amy F"
              "\n   |      "
              "\n +-- Rex"
              "\n   |"
              "\n   +-- Bob M"
              "\n          |"
              "\n          +-- Cid M");
    // No children: the expansion of None.
    const DWORD cid = Add("Solo", kSexMale);
    // The whole report is the one word; neither a count line nor the title is written.
    EXPECT_EQ(Report("ReversePedigree", {"Name", "2"}, cid, "Solo"), "None");
}

TEST_F(DescendantsReports, ADeduplicatedTreeExpandsADescendantOnce)
{
    // Rex's son Sid and daughter Dot have Tam: Tam descends from Rex along two lines.
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD sid = Add("Sid", kSexMale, rex);
    const DWORD dot = Add("Dot", kSexFemale, rex);
    Add("Tam", kSexMale, sid, dot);
    // Dot, Sid and Tam are three animals, but Tam is reached twice, which makes four occurrences;
    // the family above, with nobody repeated, shows no bracketed part. Dot sorts before Sid and
    // stands above Rex, so Tam is drawn in full under her, and the star marks the repeat under
    // Sid.
    EXPECT_EQ(Report("ReversePedigreeCompactDeduplicated", {"Name", "2"}, rex, "Rex"),
              "3 descendants found (4 occurrences)\n\n"
              "\n   +-- Dot F"
              "\n   |      +-- Tam M"
              "\n +-- Rex"
              "\n   +-- Sid M"
              "\n          +-- Tam M*");
}

TEST_F(DescendantsReports, ListingAndAnalysis)
{
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD sid = Add("Sid", kSexMale, rex);
    const DWORD dot = Add("Dot", kSexFemale, rex);
    Add("Tam", kSexMale, sid, dot);
    // By name: no headers; each line with its occurrences and distance.
    const std::string byName = Report("Descendants", {"Name", "2"}, rex, "Rex");
    EXPECT_EQ(byName.substr(0, byName.find('\n')), "3 descendants found (4 occurrences)");
    // The blank line directly before Dot proves that no header comes between the count line and
    // the first entry.
    EXPECT_NE(byName.find("\n\nDot, 1 occurrence, 1 "), std::string::npos) << byName;
    EXPECT_NE(byName.find("\nTam, 2 occurrences, 2 "), std::string::npos) << byName;
    // By occurrences: a header per count, the most first, and no count in the lines.
    const std::string byCount = Report("Descendants", {"Occurrences", "2"}, rex, "Rex");
    // A header starts its line with the count. The line break in the search keeps a digit within
    // an entry, such as its distance, from being taken for a header.
    const size_t two = byCount.find("\n2 ");
    const size_t one = byCount.find("\n1 ");
    ASSERT_NE(two, std::string::npos) << byCount;
    ASSERT_NE(one, std::string::npos) << byCount;
    EXPECT_LT(two, one) << byCount;
    EXPECT_EQ(byCount.find("occurrence,"), std::string::npos) << byCount;
    // The analysis sorted by count puts Count first and Name second.
    const std::string analysis = Report("DescendantsAnalysis", {"Occurrences", "2"}, rex, "Rex");
    // The table begins after the first blank line; the 2 skips both line breaks.
    const std::string table = analysis.substr(analysis.find("\n\n") + 2);
    EXPECT_EQ(table.substr(0, table.find('\n')).substr(0, 18), "Count  Name  Sex  ") << analysis;
    // Each column is as wide as its widest cell plus two blanks. Count, Name and Sex take 7 + 6 +
    // 5 = 18 characters, the length compared. Tam leads with 2 occurrences.
    EXPECT_EQ(table.substr(table.find('\n') + 1, 18), "2      Tam   M    ") << analysis;
}

TEST_F(DescendantsReports, TheAnimalsReportFieldIsWritten)
{
    const DWORD rex = Add("Rex", kSexMale);
    Add("Amy", kSexFemale, rex);
    InstallAncestryReports();
    AnimalReportSubject subject;
    subject.reg = &m_reg;
    subject.record = rex;
    CString out;
    ASSERT_TRUE(WriteAnimalReportField("Descendants", Args({"Name", "1"}), 0, subject, out));
    // One descendant takes the singular. The field's text has carriage returns in its line breaks,
    // unlike the strings Report() returns.
    EXPECT_EQ(out.Find("1 descendant found\r\n\r\nAmy"), 0) << out;
}

TEST_F(DescendantsReports, TheFormsTakeTheirTextFromTheAnimalKind)
{
    InstallAncestryReports();
    CGenerationCountOption option;
    option.m_nGenerations = 2;
    CString text;
    // Layout code 23 is kind 5 (compact and deduplicated reverse pedigree) sorted by
    // occurrences; the form's generation text, 3, wins over the dialog's 2.
    CDescendantsFormType document;
    document.BuildReportText(text, &m_reg, nullptr, 23, option, "3");
    EXPECT_EQ(text.Find("<FullTitledName> - "), 0) << text;
    EXPECT_NE(text.Find(", to 3 generations, sorted by "), -1) << text;
    EXPECT_NE(text.Find("\r\n\r\n{fDocument Table}<ReversePedigreeCompactDeduplicated,Occurrences,3>"), -1) << text;
    // The listing (kind 0) as a text form, by name, with the dialog's generations.
    CDescendantsTextFormType textType("<FullTitledName>");
    textType.BuildReportText(text, &m_reg, nullptr, 0, option, "");
    EXPECT_EQ(text.Find("<FullTitledName> - "), 0) << text;
    EXPECT_NE(text.Find("<InbreedingCoefficient>\r\n\r\n<Descendants,Name,2>"), -1) << text;
    ASSERT_NE(m_reg.m_pPrototype, nullptr);
    // The third argument is the dialog's count and the last the form's own; 0 there leaves the 2,
    // as the empty generation text did above.
    EXPECT_EQ(m_reg.m_pPrototype->GetDescendantsFormText(1, 0, 2, 0), text);
}

} // namespace
