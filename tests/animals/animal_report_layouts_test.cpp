// The animal's standard report layouts: thirty of them, named by one rule, each a settings
// string of the report layout format built from its column set.
#include "animals/animal_record.h"
#include "core/text/compact_list.h"
#include "store/fields/record_type_forms.h"
#include "store/fields/report_layout_settings.h"
#include "tests/values/value_fixture.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class AnimalReportLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestPreferences::Install(); // inches
        RegisterTerm("AnimalTitle", "Title");
        RegisterTerm("Breed", "Breed");
    }
    void TearDown() override
    {
        ClearTerms();
        TestPreferences::Remove();
    }
};

CString List(std::vector<CString> items)
{
    CStringArray list;
    for (const CString& item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// An output column as the report layouts write it: "a", the field ("b", name, no options,
// no label, no output text), its width and the balance flag off.
CString Column(const char* field, const char* width)
{
    return List({"a", List({"b", field, List({}), "", ""}), width, "f"});
}

TEST_F(AnimalReportLayoutsTest, ThirtyLayoutsNamedByOneRule)
{
    CRecordTypeForms forms;
    GetAnimalRecordPages(forms);
    GetAnimalRecordPages(forms); // registered again, replaced
    const auto& layouts = forms.GetReportLayouts();
    EXPECT_EQ(layouts.settings.GetCount(), 30);
    // The rule: the layout's name, then ", grouped by " and the group's label in lower case.
    std::set<std::string> names;
    CString name, text;
    for (POSITION pos = layouts.settings.GetStartPosition(); pos;) {
        layouts.settings.GetNextAssoc(pos, name, text);
        names.insert(name.GetString());
    }
    for (const char* expected :
         {"Main Details", "Main Details, grouped by cause of death", "Counts, grouped by title",
          "Notes, grouped by breed", "User Fields, grouped by country imported from",
          "Breeder & Owner, grouped by country exported to", "Breeder & Owner"})
        EXPECT_EQ(names.count(expected), 1u) << expected;
    // None may be deleted, renamed or edited: each start registers them afresh.
    EXPECT_EQ(layouts.fixedNames.GetSize(), 30);
    EXPECT_EQ(layouts.readOnlyNames.GetSize(), 30);
}

TEST_F(AnimalReportLayoutsTest, TheLayoutsSettingsStrings)
{
    CRecordTypeForms forms;
    GetAnimalRecordPages(forms);
    const auto& layouts = forms.GetReportLayouts();
    auto layout = [](const char* paper, std::vector<CString> columns, std::vector<CString> groups) {
        return List({"b", paper, List(columns), List(groups), "t", "f", "t", "0.1 in", "0.1 in", "t", "1 in"});
    };
    CString text;
    ASSERT_TRUE(layouts.settings.Lookup("Main Details", text));
    EXPECT_EQ(std::string(text),
              std::string(layout("Default-Landscape",
                                 {Column("ShortTitledName", "2 in"), Column("Sex", "0.5 in"),
                                  Column("DateOfBirth", "0.75 in"), Column("FatherShortTitledName", "1.5 in"),
                                  Column("MotherShortTitledName", "1.5 in"), Column("Type", "1.5 in"),
                                  Column("RegNo", "0.75 in")},
                                 {})));
    // Grouped by breed, the breed is the group and no longer a column.
    ASSERT_TRUE(layouts.settings.Lookup("Main Details, grouped by breed", text));
    EXPECT_EQ(std::string(text),
              std::string(layout("Default-Landscape",
                                 {Column("ShortTitledName", "2 in"), Column("Sex", "0.5 in"),
                                  Column("DateOfBirth", "0.75 in"), Column("FatherShortTitledName", "1.5 in"),
                                  Column("MotherShortTitledName", "1.5 in"), Column("RegNo", "0.75 in")},
                                 {Column("Type", "1 in")})));
    ASSERT_TRUE(layouts.settings.Lookup("User Fields, grouped by cause of death", text));
    EXPECT_EQ(std::string(text),
              std::string(layout("Default-Portrait",
                                 {Column("ShortTitledName", "1.5 in"), Column("User1", "1.5 in"),
                                  Column("User2", "1.5 in"), Column("User3", "1.5 in")},
                                 {Column("CauseOfDeath", "1 in")})));
    ASSERT_TRUE(layouts.settings.Lookup("Counts", text));
    CStringArray elements, columns;
    ASSERT_TRUE(DecodeStringList(text, elements, 20));
    ASSERT_TRUE(DecodeStringList(elements[2], columns, 20));
    EXPECT_EQ(columns.GetSize(), 10);
}

TEST_F(AnimalReportLayoutsTest, WidthsAreWrittenInTheCurrentUnits)
{
    TestPreferences::ints["MeasurementUnits"] = 2; // centimetres
    const StandardReportColumn columns[] = {{"Name", 1.5}};
    CStringArray elements;
    ASSERT_TRUE(DecodeStringList(MakeStandardReportLayout(columns, 1, nullptr, "Default-Portrait"), elements, 20));
    ASSERT_EQ(elements.GetSize(), 11);
    EXPECT_EQ(std::string(elements[2]), std::string(List({Column("Name", "3.81 cm")})));
    EXPECT_EQ(std::string(elements[7]), "0.254 cm");
    EXPECT_EQ(std::string(elements[10]), "2.54 cm");
}

} // namespace
