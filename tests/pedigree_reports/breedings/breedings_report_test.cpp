// The breedings report: the litters of a sire, a dam or a pair, grouped by parents and date
// of birth, in the six orders, worked out by hand for a small family; its form types and
// form sets.
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "pedigree/breedings.h"
#include "pedigree_reports/breedings/breedings_form_types.h"
#include "pedigree_reports/breedings/breedings_report.h"
#include "store/fields/field_table.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <string>

using namespace pedigree_printing;

// The date format of printed output (the preferences' header clashes with the fixture's
// own preference values).
extern CString OutputDateFormat;

namespace {

// Takes a braced list, so a table row can write its arguments in place and an empty pair of braces
// stands for a field without arguments.
CStringArray Args(std::initializer_list<const char*> items)
{
    CStringArray out;
    for (const char* item : items)
        out.Add(item);
    return out;
}

// Arguments come in the order sort, parent template, child template. The sort is written from 1
// but kept from 0, so "6" is stored as 5; text that is not a number falls back to 0, just as a
// number out of range does.
TEST(BreedingsReportSpec, TheComputedFieldAndItsOptions)
{
    const struct {
        const char* name;
        std::initializer_list<const char*> args;
        // What the parser returns: FALSE says the field name belongs to another field. The name is
        // matched without regard to case, as the "breedings" row shows.
        BOOL taken;
        int sort;
        const char* parent;
        const char* child;
    } cases[] = {
        {"Breedings", {}, TRUE, 0, "", ""},
        {"breedings", {"5"}, TRUE, 4, "", ""},
        {"Breedings", {"6", "<Name>", "<RegNo>"}, TRUE, 5, "<Name>", "<RegNo>"},
        {"Breedings", {"9"}, TRUE, 0, "", ""}, // outside 1..6 sorts as 1
        {"Breedings", {"0"}, TRUE, 0, "", ""},
        {"Breedings", {"two"}, TRUE, 0, "", ""},
        {"Descendants", {"2"}, FALSE, 0, "", ""},
    };
    for (const auto& c : cases) {
        // A new report for each row, so the 0 and the empty templates expected are its own
        // defaults and not left over from the row before. The Descendants row relies on this too:
        // its "2" must leave the sort at 0.
        CBreedingsReport report;
        EXPECT_EQ(report.ParseComputedField(c.name, Args(c.args)), c.taken) << c.name;
        EXPECT_EQ(report.m_nSort, c.sort) << c.name;
        EXPECT_EQ(std::string(report.m_strParentTemplate), c.parent);
        EXPECT_EQ(std::string(report.m_strChildTemplate), c.child);
    }
}

// The set's index counts from 0 and is written into the field from 1. An index past the last set
// wraps round, 7 giving 7 - 6 = 1 and so "2", while a negative one gives the first order. The
// parser differs here: it sorts any number outside its range as 1.
TEST(BreedingsReportSpec, TheFormTextOfEachFormSet)
{
    RegisterTerm("x", "x");
    EXPECT_EQ(std::string(FormatBreedingsFormText("<FullTitledName>", 0)),
              "<FullTitledName> - Breedings\r\n\r\n{fDocument Table}<Breedings,1>");
    EXPECT_EQ(std::string(FormatBreedingsFormText("<FatherShortTitledName> x <MotherShortTitledName>", 5)),
              "<FatherShortTitledName> x <MotherShortTitledName> - Breedings\r\n\r\n{fDocument Table}<Breedings,6>");
    EXPECT_EQ(std::string(FormatBreedingsFormText("H", 7)), "H - Breedings\r\n\r\n{fDocument Table}<Breedings,2>");
    EXPECT_EQ(std::string(FormatBreedingsFormText("H", -3)), "H - Breedings\r\n\r\n{fDocument Table}<Breedings,1>");
    // Terms are registered through free functions, not on an object of this test, so they would
    // stay for the tests that follow.
    ClearTerms();
}

class BreedingsReports : public PedigreePrintTest {
protected:
    // An animal with a date of birth (a part 0 is not given); sex -1 leaves the sex unset.
    DWORD Born(const char* name, LONG sex, DWORD father, DWORD mother, int year, int month, int day)
    {
        // Each animal is a change of its own with a new stamp: begin, add and fill the record,
        // apply it to the register, commit. The fields must be set before the apply.
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        if (sex >= 0)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        // Year 0 leaves the date field untouched, whatever month and day say. A year with month 0
        // and day 0 still stores a date, one that gives only the year.
        if (year) {
            DateValue date;
            date.year = year;
            date.month = month;
            date.day = day;
            r->SetDate(kAnimalFieldDateOfBirth, date);
        }
        // The number is taken while the record is still being edited; the pointer is not used
        // again once the change is applied.
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    // Formats with the same global format as the printed output, so the expected texts hold
    // whatever that format is.
    static std::string Date(int year, int month, int day)
    {
        DateValue date;
        date.year = year;
        date.month = month;
        date.day = day;
        return date.Format(OutputDateFormat).GetString();
    }
    // Sets the order directly, from 0, without going through the field parser. The templates stay
    // empty, so animals appear under their plain names.
    std::string Report(DWORD animal, int sort)
    {
        CBreedingsReport report;
        report.m_nSort = sort;
        return report.ForAnimal(&m_reg, animal).GetString();
    }
    static std::string Word(const char* term) { return ExpandedTerms(term).GetString(); }

    // Rex sired Cub and Dot with Amy (one litter: Dot's date gives only the year), Elf with
    // Bea, and Fox with no dam recorded; Bea also had Gus by no recorded sire.
    void MakeFamily()
    {
        // The parents are added first because a child's links need their record numbers.
        rex = Add("Rex", kSexMale);
        amy = Add("Amy", kSexFemale);
        bea = Add("Bea", kSexFemale);
        cub = Born("Cub", kSexMale, rex, amy, 2021, 3, 5);
        dot = Born("Dot", kSexFemale, rex, amy, 2021, 0, 0);
        Born("Elf", kSexMale, rex, bea, 2020, 6, 1);
        Born("Fox", kSexMale, rex, N, 2022, 1, 1);
        Born("Gus", kSexMale, N, bea, 2019, 2, 2);
    }
    DWORD rex = N, amy = N, bea = N, cub = N, dot = N;
};

TEST_F(BreedingsReports, ASiresLittersInTwoOrders)
{
    MakeFamily();
    const std::string mother = Word("~Mother~"), children = Word("~Children~"), child = Word("~Child~");
    // A litter's children come in the order the sire's offspring are collected.
    CRecordNumberArray offspring;
    CollectOffspring(offspring, &m_reg, rex);
    ASSERT_EQ(offspring.GetCount(), 4u);
    std::string cubAndDot;
    int number = 0;
    // The counter moves only for Cub and Dot, as children are numbered within their litter; Elf
    // and Fox, also among Rex's four offspring, must not use up a number.
    for (DWORD i = 0; i < offspring.GetCount(); ++i) {
        const DWORD n = offspring.GetAt(i);
        if (n == cub || n == dot)
            cubAndDot += "    " + std::to_string(++number) + (n == cub ? ": Cub\n" : ": Dot\n");
    }
    // Each litter text starts after its "1/3" position, so the same text serves in both orders.
    // The litter shows Cub's full date, not Dot's bare year.
    const std::string amyLitter =
        ": " + Date(2021, 3, 5) + "\n  " + mother + " Amy \n  2 " + children + ":\n" + cubAndDot + "\n";
    const std::string beaLitter = ": " + Date(2020, 6, 1) + "\n  " + mother + " Bea \n  1 " + child + ":\n    1: Elf\n\n";
    // A recorded parent's name is followed by a space before the line break, the word for an
    // unknown one is not.
    const std::string noDam =
        ": " + Date(2022, 1, 1) + "\n  " + mother + " " + Word("~Unknown~") + "\n  1 " + child + ":\n    1: Fox\n\n";
    // By father, mother, date: the dams by name, the litter without a dam last.
    EXPECT_EQ(Report(rex, 0), "\n3 breedings located\n\n1/3" + amyLitter + "2/3" + beaLitter + "3/3" + noDam);
    // By date: 2020, 2021, 2022.
    EXPECT_EQ(Report(rex, 4), "\n3 breedings located\n\n1/3" + beaLitter + "2/3" + amyLitter + "3/3" + noDam);
}

TEST_F(BreedingsReports, ADamsLittersAndAPairsLitters)
{
    MakeFamily();
    const std::string father = Word("~Father~"), mother = Word("~Mother~"), child = Word("~Child~");
    // Bea's litter without a sire has no sire line; her litters by mother, date, father.
    EXPECT_EQ(Report(bea, 2), "\n2 breedings located\n\n1/2: " + Date(2019, 2, 2) + "\n  1 " + child +
                                  ":\n    1: Gus\n\n2/2: " + Date(2020, 6, 1) + "\n  " + father + " Rex \n  1 " +
                                  child + ":\n    1: Elf\n\n");
    // For a pair the two parent lines stand once at the top, so the litter itself names neither.
    // One litter also turns the heading to the singular.
    CBreedingsReport report;
    EXPECT_EQ(std::string(report.ForPair(&m_reg, rex, bea)),
              father + "\n" + mother + "\n1 breeding located\n\n1/1: " + Date(2020, 6, 1) + "\n  1 " + child +
                  ":\n    1: Elf\n\n");
    // A pair lacking one parent gives an empty text, whereas two recorded animals without a common
    // child give the message.
    EXPECT_EQ(std::string(report.ForPair(&m_reg, rex, N)), "");
    EXPECT_EQ(std::string(report.ForPair(&m_reg, amy, bea)), "No breedings found");
}

TEST_F(BreedingsReports, NoSexNoChildrenAndTheSixOrders)
{
    MakeFamily();
    const DWORD unsure = Born("Ned", -1, N, N, 0, 0, 0);
    EXPECT_EQ(Report(unsure, 0), "Sex not set");
    const DWORD lone = Add("Ola", kSexFemale);
    EXPECT_EQ(Report(lone, 0), "No breedings found");
    // Rex's three litters by each order: Amy 2021, Bea 2020, no dam 2022.
    const char* const orders[] = {"Amy Bea -", "Bea Amy -", "Amy Bea -", "Amy Bea -", "Bea Amy -", "Bea Amy -"};
    // Rex is the father throughout, so only mother and date can separate his litters: by mother
    // Amy precedes Bea, by date Bea's 2020 precedes Amy's 2021. The litter without a dam is last
    // either way, having no name to sort by and the latest date.
    for (int sort = 0; sort < 6; ++sort) {
        const std::string text = Report(rex, sort);
        std::string seen;
        const size_t a = text.find(" Amy \n"), b = text.find(" Bea \n"), u = text.find(Word("~Unknown~") + "\n");
        // A failed search returns the largest size_t, which the comparisons below would read as
        // "comes last", so a missing litter has to stop the test here.
        ASSERT_NE(a, std::string::npos);
        ASSERT_NE(b, std::string::npos);
        ASSERT_NE(u, std::string::npos);
        seen = a < b ? "Amy Bea" : "Bea Amy";
        seen += u > a && u > b ? " -" : " ?";
        EXPECT_EQ(seen, orders[sort]) << "sort " << sort;
    }
}

TEST_F(BreedingsReports, LittersTiedOnEveryKeyFollowTheFathersRecordNumbers)
{
    const DWORD dam = Add("Amy", kSexFemale);
    const DWORD first = Add("Max", kSexMale);
    const DWORD second = Add("Max", kSexMale);
    // The later Max's child is entered first, so the order of entry would put Kit before Lou. Both
    // sires share name, dam and date, which leaves only their record numbers to decide.
    Born("Kit", kSexMale, second, dam, 2021, 4, 4);
    Born("Lou", kSexMale, first, dam, 2021, 4, 4);
    // The expectation below rests on record numbers rising in the order of adding.
    ASSERT_LT(first, second);
    for (int sort = 0; sort < 6; ++sort) {
        const std::string text = Report(dam, sort);
        EXPECT_LT(text.find("1: Lou"), text.find("1: Kit")) << "sort " << sort;
    }
}

TEST(BreedingsFormSets, SixSetsOnTwoTypesWithTheAnimalsCaptions)
{
    CFieldTable table;
    table.m_nRegisterIndex = kAnimalRegisterPosition;
    RegisterAnimalBreedingsForms(table);
    RegisterAnimalBreedingsForms(table); // once only
    // The two types share one name and are told apart by the first argument, 0 for the document
    // form and 1 for the text form. The cast gives null for a type of another class as well as for
    // none found.
    auto* document = dynamic_cast<CBreedingsDocumentFormType*>(table.FindFormType(0, "Breedings"));
    auto* text = dynamic_cast<CBreedingsTextFormType*>(table.FindFormType(1, "Breedings"));
    ASSERT_NE(document, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(table.GetFormTypeCount(0), 1);
    EXPECT_EQ(document->m_nCategory, 122);
    EXPECT_EQ(std::string(document->m_strMenuCaption), "Breedings - Document Forms");
    EXPECT_EQ(std::string(document->m_strWizardTitle), "Breedings %sWizard");
    EXPECT_EQ(std::string(text->m_strMenuCaption), "Breedings");
    CDWordArray ids;
    CStringArray names;
    table.GetFormSetsOfType(document, ids, names);
    ASSERT_EQ(names.GetSize(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ids[i], DWORD(i));
    CString formName, paper;
    // Starts at a value no set has, so the 5 can only come from the lookup. Set 5 is the sixth
    // order, the one the form text writes as "<Breedings,6>".
    int formSet = -1;
    const CString caption = ExpandedTerms("Breedings - By ~DOB~ then ~Mother~ then ~Father~");
    ASSERT_TRUE(table.FindStandardForm(0, caption, nullptr, &formName, &formSet, &paper, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::string(formName), "Fixed");
    EXPECT_EQ(formSet, 5);
    EXPECT_EQ(std::string(paper), "Default-Portrait");
    EXPECT_EQ(table.GetStandardFormCount(1), 6);
}

} // namespace
