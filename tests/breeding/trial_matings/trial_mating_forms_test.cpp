// What a trial mating offers to print and export: its nine report layouts and two export
// layouts as data, its form types in their order with their names and form sets, the
// pedigree cover sheet of a trial mating's own subject, and the texts it gives its forms
// (the Record Details sections, the sample letter and its letterhead, the titles of its
// report forms).
#include "breeding/trial_matings/trial_mating_forms.h"
#include "core/text/compact_list.h"
#include "forms/types/form_type.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
#include "store/fields/field_table.h"
#include "tests/breeding/trial_matings/trial_mating_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace trials;

namespace {

// Splits one encoded list into its items. Layout settings nest such lists inside one another, so
// an item is often decoded again by the caller. A text that fails to decode is reported by EXPECT,
// which doesn't stop the test; the caller still gets whatever items were read, so it checks the
// size before indexing wherever a short list must not crash it.
std::vector<std::string> Decoded(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 1000)) << text.GetString();
    std::vector<std::string> items;
    for (int i = 0; i < list.GetSize(); ++i)
        items.emplace_back(list[i].GetString());
    return items;
}

// A column or group entry as (field name, width).
std::pair<std::string, std::string> Column(const std::string& settings)
{
    // The entry has four items: the mark "a", an encoded field list, the width and the mark "f".
    // The second item is decoded in its turn, and its item 1 is the field name. Any other shape
    // gives a pair of question marks, which matches no expected column and so shows up as a
    // mismatch in the caller's comparison.
    const std::vector<std::string> column = Decoded(settings.c_str());
    if (column.size() != 4 || column[0] != "a" || column[3] != "f")
        return {"?", "?"};
    const std::vector<std::string> field = Decoded(column[1].c_str());
    if (field.size() != 5 || field[0] != "b")
        return {"?", "?"};
    return {field[1], column[2]};
}

// Keeps the entries in their stored order, so comparing the result checks order, names and widths
// together.
std::vector<std::pair<std::string, std::string>> Columns(const std::string& list)
{
    std::vector<std::pair<std::string, std::string>> columns;
    for (const std::string& item : Decoded(list.c_str()))
        columns.push_back(Column(item));
    return columns;
}

// Adds the form registration to the shared database fixture. The field table is reached through a
// global accessor, so registrations are made on the same table test after test, and the exact
// layout counts below also need repeated registration to leave no duplicates.
class TrialMatingForms : public TrialMatingTest {
protected:
    void SetUp() override
    {
        // The base goes first: it registers the record kinds and builds the document whose
        // prototype record the later tests read.
        TrialMatingTest::SetUp();
        RegisterTrialMatingKindWithForms();
    }
    CFieldTable& Table() { return GetTrialMatingFieldTable(); }
};

TEST_F(TrialMatingForms, NineReportLayoutsByGroupingThenLayout)
{
    const CRecordTypeForms::LayoutGroup& layouts = Table().GetReportLayouts();
    const std::vector<std::string> expected = {
        "Main Details, grouped by sire",
        "Notes, grouped by sire",
        "User Fields, grouped by sire",
        "Main Details, grouped by dam",
        "Notes, grouped by dam",
        "User Fields, grouped by dam",
        "Main Details",
        "Notes",
        "User Fields",
    };
    // The names' order is kept in the name lists, while the settings are looked up by name. Both
    // are therefore checked: nine names in order, then nine settings.
    EXPECT_EQ(layouts.fixedNames.GetSize(), 0);
    ASSERT_EQ(layouts.readOnlyNames.GetSize(), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(layouts.readOnlyNames[int(i)].GetString(), expected[i]);
    EXPECT_EQ(layouts.settings.GetCount(), 9);

    using Cols = std::vector<std::pair<std::string, std::string>>;
    // One case for each way of grouping: by sire, not at all, by dam. The parent grouped by moves
    // from the columns to the groups, so the sire grouping lists only the mother as a column,
    // while the ungrouped layout lists both. The ungrouped Notes columns add up to 2 + 2 + 0.75 +
    // 4.5 = 9.25 in, on landscape paper.
    const struct {
        const char* name;
        const char* paper;
        Cols groups;
        Cols columns;
    } cases[] = {
        {"Main Details, grouped by sire",
         "Default-Portrait",
         {{"FatherShortTitledName", "1 in"}},
         {{"MotherShortTitledName", "3 in"}, {"InbreedingCoefficient", "0.75 in"}}},
        {"Notes",
         "Default-Landscape",
         {},
         {{"FatherShortTitledName", "2 in"},
          {"MotherShortTitledName", "2 in"},
          {"InbreedingCoefficient", "0.75 in"},
          {"Notes", "4.5 in"}}},
        {"User Fields, grouped by dam",
         "Default-Landscape",
         {{"MotherShortTitledName", "1 in"}},
         {{"FatherShortTitledName", "2 in"},
          {"InbreedingCoefficient", "0.75 in"},
          {"User1", "1.5 in"},
          {"User2", "1.5 in"},
          {"User3", "1.5 in"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString settings;
        ASSERT_TRUE(layouts.settings.Lookup(c.name, settings));
        const std::vector<std::string> layout = Decoded(settings);
        // Stops this test before items 1 to 3 are indexed. In the stored layout the columns (item
        // 2) come before the groups (item 3), the reverse of the case table.
        ASSERT_EQ(layout.size(), 11u);
        EXPECT_EQ(layout[1], c.paper);
        EXPECT_EQ(Columns(layout[2]), c.columns);
        EXPECT_EQ(Columns(layout[3]), c.groups);
    }
}

TEST_F(TrialMatingForms, TwoExportLayouts)
{
    const CRecordTypeForms::LayoutGroup& layouts = Table().GetExportLayouts();
    EXPECT_EQ(layouts.settings.GetCount(), 2);
    EXPECT_EQ(layouts.fixedNames.GetSize(), 0);
    // Two layouts have settings but just one is in the name list; "Main details, no headings" is
    // reached by looking up its name.
    ASSERT_EQ(layouts.readOnlyNames.GetSize(), 1);
    EXPECT_STREQ(layouts.readOnlyNames[0], "Main details");
    CString sample, custom;
    ASSERT_TRUE(layouts.settings.Lookup("Main details", sample));
    ASSERT_TRUE(layouts.settings.Lookup("Main details, no headings", custom));
    // Three levels of lists: item 3 of the layout is the list of fields, and item 1 of each field
    // is its name.
    const std::vector<std::string> fields = Decoded(Decoded(sample)[3].c_str());
    const std::vector<std::string> names = {"FatherShortTitledName", "MotherShortTitledName", "InbreedingCoefficient"};
    ASSERT_EQ(fields.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Decoded(fields[i].c_str())[1], names[i]);
    const std::vector<std::string> byString = Decoded(custom);
    ASSERT_EQ(byString.size(), 10u);
    // This layout gives its line as one text of field references in angle brackets instead of a
    // list of fields.
    EXPECT_EQ(byString[8], "<FatherName>,<MotherName>");
}

std::vector<std::string> TypeNames(CFieldTable& table, int kind)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetFormTypeCount(kind); ++i)
        names.emplace_back(table.GetFormType(kind, i)->GetFormTypeName().GetString());
    return names;
}

// The form types each kind of form offers, in the order they were registered; the custom
// document and merge forms are the form management's.
TEST_F(TrialMatingForms, FormTypesInTheirOrder)
{
    // Checks relative order only, so other form types may stand between the named ones. Each
    // search starts from the previous match: with Letter registered before Record Details, looking
    // for Record Details and then Letter would reach the end and fail, naming Letter.
    const auto within = [](const std::vector<std::string>& names, const std::vector<std::string>& order) {
        auto at = names.begin();
        for (const std::string& name : order) {
            at = std::find(at, names.end(), name);
            if (at == names.end())
                return ::testing::AssertionFailure() << name << " missing or out of order";
        }
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(
        within(TypeNames(Table(), 0),
               {"Trial Mating Pedigree", "Pedigree Cover Sheet", "Record Details", "Letter", "Custom Form",
                "Mating Predictions"}));
    EXPECT_TRUE(within(TypeNames(Table(), 1),
                       {"Text Trial Mating Pedigree", "Record Details", "Custom Form", "Ancestors", "Descendants",
                        "Breedings", "Mating Predictions"}));
    EXPECT_TRUE(within(TypeNames(Table(), 2), {"HTML Trial Mating Pedigree"}));

    // The cover sheet of a trial mating has its own subject.
    auto* cover = dynamic_cast<CCoverSheetFormType*>(Table().FindFormType(0, "Pedigree Cover Sheet"));
    // The cast gives null both when the type is absent and when it is of another class, so the
    // test must stop here before reading the subject code.
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->m_nFormSubjectCode, 13);

    // The letter: "Sample" is form set 1, "Blank" 0; the sample's entry is captioned.
    CDWordArray numbers;
    CStringArray names;
    Table().GetFormSetsOfType(Table().FindFormType(0, "Letter"), numbers, names);
    ASSERT_EQ(numbers.GetSize(), 2);
    EXPECT_EQ(numbers[0], 1u);
    EXPECT_STREQ(names[0], "Sample");
    EXPECT_EQ(numbers[1], 0u);
    EXPECT_STREQ(names[1], "Blank");
    CString label;
    // The standard form is looked up by type and form set names joined with a dash; the caption it
    // returns is a different text.
    ASSERT_TRUE(
        Table().FindStandardForm(0, "Letter - Sample", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &label));
    EXPECT_STREQ(label, "Letter - Sample Letter");

    // Record Details: four sections, the same in both kinds of form.
    for (int kind : {0, 1}) {
        // The arrays still hold the previous form sets, so they are emptied to keep the count of
        // four independent of what came before.
        numbers.RemoveAll();
        names.RemoveAll();
        Table().GetFormSetsOfType(Table().FindFormType(kind, "Record Details"), numbers, names);
        ASSERT_EQ(numbers.GetSize(), 4) << kind;
        const char* const expected[] = {"Admin", "All Details", "Notes", "User Defined Fields"};
        for (int i = 0; i < 4; ++i) {
            // Here a set's number equals its position, unlike the letter's, where number 1 is
            // listed first.
            EXPECT_EQ(numbers[i], DWORD(i)) << kind;
            EXPECT_STREQ(names[i], expected[i]) << kind;
        }
    }
    // The trial mating's built-in templates.
    EXPECT_GT(Table().CountBuiltInFormTemplates(0), 0);
}

TEST_F(TrialMatingForms, RecordDetailsSections)
{
    for (int kind : {0, 1}) {
        const std::string admin = GetTrialMatingDetailsText(kind, kTrialMatingDetailsAdmin).GetString();
        const std::string all = GetTrialMatingDetailsText(kind, kTrialMatingDetailsAll).GetString();
        const std::string notes = GetTrialMatingDetailsText(kind, kTrialMatingDetailsNotes).GetString();
        const std::string user = GetTrialMatingDetailsText(kind, kTrialMatingDetailsUserFields).GetString();
        // Every section starts with the pair.
        for (const std::string* text : {&admin, &all, &notes, &user}) {
            EXPECT_NE(text->find("<FatherShortTitledName>"), std::string::npos) << kind;
            EXPECT_NE(text->find("<MotherShortTitledName>"), std::string::npos) << kind;
        }
        // Only All Details names the parents' births, breeds, numbers and owners.
        for (const char* field : {"<FatherDateOfBirth>", "<MotherType>", "<FatherRegNo>", "<MotherOwnerFullName>"}) {
            EXPECT_NE(all.find(field), std::string::npos) << kind << field;
            EXPECT_EQ(admin.find(field), std::string::npos) << kind << field;
        }
        EXPECT_NE(notes.find("<Notes>"), std::string::npos) << kind;
        EXPECT_EQ(user.find("<Notes>"), std::string::npos) << kind;
        EXPECT_NE(all.find("<Notes>"), std::string::npos) << kind;
        // The sections are numbered 0 to 3; a number just outside either end gives an empty text.
        EXPECT_EQ(GetTrialMatingDetailsText(kind, 4), "") << kind;
        EXPECT_EQ(GetTrialMatingDetailsText(kind, -1), "") << kind;
    }
    // The record's own answer is the same.
    EXPECT_EQ(Trials().m_pPrototype->GetDetailsFormText(0, 1, 0), GetTrialMatingDetailsText(0, 1));
}

TEST_F(TrialMatingForms, TheLetterIsTheOwnersOwnWithASampleBody)
{
    // The exact lengths pin the wording: adding or dropping a single character of either text
    // fails here, and the number must be changed along with it.
    EXPECT_EQ(std::strlen(kTrialMatingLetterhead), 222u);
    EXPECT_NE(std::string(kTrialMatingLetterhead).find("<$LicencedUserFullName>"), std::string::npos);
    EXPECT_EQ(std::strlen(kTrialMatingSampleLetter), 2188u);
    CRecord* prototype = Trials().m_pPrototype;
    // The texts are asked of the register's prototype, so no trial mating has to be stored. The
    // blank letter answers with an empty text, not a null one.
    EXPECT_STREQ(prototype->GetDocumentSample(0, kTrialMatingLetterSample, nullptr), kTrialMatingSampleLetter);
    EXPECT_STREQ(prototype->GetDocumentSample(0, kTrialMatingLetterBlank, nullptr), "");
}

TEST_F(TrialMatingForms, ReportFormsAreTitledWithThePair)
{
    CRecord* prototype = Trials().m_pPrototype;
    // The descendants' title names no date of birth, unlike a mating's.
    const std::string pair = "<FatherShortTitledName> x <MotherShortTitledName>";
    // The title holds the field references themselves, not the animals' names, which is why the
    // prototype can supply it without any parents set.
    const std::string breedings = prototype->GetBreedingsFormText(0, 0, 0).GetString();
    EXPECT_NE(breedings.find(pair), std::string::npos) << breedings;
}

} // namespace
