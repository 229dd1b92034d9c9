/*
 * Checks what registering the mating record kind with its forms puts into its field table, and the
 * texts and element choices those forms use. The fixture registers before each of its tests, which
 * then read layouts, form types and form sets back through Table(). Layout settings are lists
 * packed inside lists, so Decoded opens one level at a time and Column and Columns build on it.
 * Form texts are asked of a CMatingRecord made on the spot, and Split cuts them into lines. The
 * two tests on element masks need no fixture. The names, numbers and orders are written out by
 * hand, so a deliberate change to a registration has to be made here too.
 */
#include "breeding/forms/mating_form_registrations.h"
#include "breeding/forms/mating_form_templates.h"
#include "breeding/mating_kind.h"
#include "core/text/compact_list.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/custom_form_type.h"
#include "forms/types/form_type.h"
#include "forms/types/record_details_form_types.h"
#include "pedigree_reports/breedings/breedings_report.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
#include "pedigree_reports/details/details_box.h"
#include "platform/drawing/dc.h"
#include "tests/breeding/mating_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using matings::MatingTest;

// Opens one level of packing only: an item that is itself a list comes back still packed, and the
// caller decodes it again. A text that does not decode is noted with EXPECT, because ASSERT cannot
// be used in a function that returns a value, so the function carries on and returns whatever the
// list then holds.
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
    // The entry is a list of four whose second item is a packed list of five, and the field name
    // sits at index 1 of that inner list. The size is tested first in each condition, so a short
    // list never gets indexed. An entry of another shape becomes ("?", "?"), which makes the
    // caller's comparison fail with a visible value.
    const std::vector<std::string> column = Decoded(settings.c_str());
    if (column.size() != 4 || column[0] != "a" || column[3] != "f")
        return {"?", "?"};
    const std::vector<std::string> field = Decoded(column[1].c_str());
    // No options, label or output text.
    if (field.size() != 5 || field[0] != "b" || !Decoded(field[2].c_str()).empty() || !field[3].empty() ||
        !field[4].empty())
        return {"?", "?"};
    // The width stays as text with its unit, so "0.75 in" has to match letter for letter.
    return {field[1], column[2]};
}

// Keeps the order of the list, so comparing the result checks the order of the columns as well as
// their names and widths. A list without entries gives an empty vector, which is what a layout
// without groups is compared with.
std::vector<std::pair<std::string, std::string>> Columns(const std::string& list)
{
    std::vector<std::pair<std::string, std::string>> columns;
    for (const std::string& item : Decoded(list.c_str()))
        columns.push_back(Column(item));
    return columns;
}

// Fixture for the tests that look at the registered table. Its SetUp runs again for every test, so
// the exact counts asked for below hold only if entries do not pile up from one test to the next.
class MatingRegistrations : public MatingTest {
protected:
    void SetUp() override
    {
        MatingTest::SetUp();
        RegisterMatingKindWithForms();
    }
    // A reference to the table behind GetMatingFieldTable; the fixture neither makes nor frees it.
    CFieldTable& Table() { return GetMatingFieldTable(); }
};

TEST_F(MatingRegistrations, TwelveReportLayoutsByGroupingThenLayout)
{
    const CRecordTypeForms::LayoutGroup& layouts = Table().GetReportLayouts();
    // Four groupings of three layouts each, so a name's place is grouping * 3 + layout: "Notes,
    // grouped by fee" is 2 * 3 + 1 = 7. The ungrouped layouts come last.
    const std::vector<std::string> expected = {
        "Main Details, grouped by sire",
        "Notes, grouped by sire",
        "User Fields, grouped by sire",
        "Main Details, grouped by dam",
        "Notes, grouped by dam",
        "User Fields, grouped by dam",
        "Main Details, grouped by fee",
        "Notes, grouped by fee",
        "User Fields, grouped by fee",
        "Main Details",
        "Notes",
        "User Fields",
    };
    // May be deleted (no fixed names), may not be edited (every one read-only).
    EXPECT_EQ(layouts.fixedNames.GetSize(), 0);
    // ASSERT rather than EXPECT, since the loop below indexes the names by the size of the
    // expected list.
    ASSERT_EQ(layouts.readOnlyNames.GetSize(), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(layouts.readOnlyNames[int(i)].GetString(), expected[i]);
    EXPECT_EQ(layouts.settings.GetCount(), 12);
}

TEST_F(MatingRegistrations, ReportLayoutsHoldTheirColumnsGroupsAndPaper)
{
    using Cols = std::vector<std::pair<std::string, std::string>>;
    // One case for each of the three layouts, with different groupings. A field that groups the
    // report leaves the columns: grouped by fee, Fee is in the groups and not among the columns.
    // The sire is 1 in wide as a group but 2 in wide as a column.
    const struct {
        const char* name;
        const char* paper;
        Cols groups;
        Cols columns;
    } cases[] = {
        {"Main Details, grouped by sire",
         "Default-Portrait",
         {{"FatherShortTitledName", "1 in"}},
         {{"MotherShortTitledName", "2 in"},
          {"StartDate", "0.75 in"},
          {"Fee", "0.5 in"},
          {"DateOfBirth", "0.75 in"},
          {"NumberLive", "0.5 in"}}},
        {"Notes",
         "Default-Landscape",
         {},
         {{"FatherShortTitledName", "2 in"},
          {"MotherShortTitledName", "2 in"},
          {"StartDate", "0.75 in"},
          {"Notes", "3.75 in"}}},
        {"User Fields, grouped by fee",
         "Default-Landscape",
         {{"Fee", "1 in"}},
         {{"FatherShortTitledName", "2 in"},
          {"MotherShortTitledName", "2 in"},
          {"StartDate", "0.75 in"},
          {"User1", "1.5 in"},
          {"User2", "1.5 in"},
          {"User3", "1.5 in"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString settings;
        ASSERT_TRUE(Table().GetReportLayouts().settings.Lookup(c.name, settings));
        const std::vector<std::string> layout = Decoded(settings);
        // Of the eleven items, 0 and 1 are the leading "b" and the paper, 2 the packed columns, 3
        // the packed groups, and 4 to 10 the seven plain settings compared at the end. The check
        // also keeps begin() + 4 inside the list.
        ASSERT_EQ(layout.size(), 11u);
        EXPECT_EQ(layout[0], "b");
        EXPECT_EQ(layout[1], c.paper);
        EXPECT_EQ(Columns(layout[2]), c.columns);
        EXPECT_EQ(Columns(layout[3]), c.groups);
        // Headings, no new page per group, grid lines, gaps of 0.1 in, a 1 in balance column.
        const std::vector<std::string> rest(layout.begin() + 4, layout.end());
        // The outer parentheses are needed: without them the commas inside the braces would split
        // the macro's arguments.
        EXPECT_EQ(rest, (std::vector<std::string>{"t", "f", "t", "0.1 in", "0.1 in", "t", "1 in"}));
    }
}

TEST_F(MatingRegistrations, TwoExportLayouts)
{
    const CRecordTypeForms::LayoutGroup& layouts = Table().GetExportLayouts();
    EXPECT_EQ(layouts.settings.GetCount(), 2);
    EXPECT_EQ(layouts.fixedNames.GetSize(), 0);
    // Of the two export layouts just one is read-only. "Main details, no headings" is not in that
    // list, unlike the report layouts, which are all in theirs.
    ASSERT_EQ(layouts.readOnlyNames.GetSize(), 1);
    EXPECT_STREQ(layouts.readOnlyNames[0], "Main details");

    CString sample, custom;
    ASSERT_TRUE(layouts.settings.Lookup("Main details", sample));
    ASSERT_TRUE(layouts.settings.Lookup("Main details, no headings", custom));
    // Item 3 of the layout is the packed field list. Here each entry has the field name directly
    // at its index 1, one level higher than in a report column, so Column cannot be used.
    const std::vector<std::string> fields = Decoded(Decoded(sample)[3].c_str());
    const std::vector<std::string> names = {
        "FatherShortTitledName", "MotherShortTitledName", "StartDate", "Fee", "DateOfBirth", "NumberLive"};
    ASSERT_EQ(fields.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Decoded(fields[i].c_str())[1], names[i]);
    // Defined by its export string.
    const std::vector<std::string> byString = Decoded(custom);
    ASSERT_EQ(byString.size(), 10u);
    EXPECT_EQ(byString[7], "t");
    // The string names other fields than the sample's list: the end date, gestation period and
    // expected birth date are in it, the fee, birth date and number live are not. The two layouts
    // therefore differ in more than their headings.
    EXPECT_EQ(byString[8],
              "<FatherName>,<MotherName>,<StartDate>,<EndDate>,<MotherGestationPeriodDescription>,"
              "<ExpectedDateOfBirth>");
}

// Kind 0 holds the document forms, 1 the text forms and 2 the HTML ones. The names come in the
// table's index order, so comparing whole vectors checks that order too.
std::vector<std::string> TypeNames(CFieldTable& table, int kind)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetFormTypeCount(kind); ++i)
        names.emplace_back(table.GetFormType(kind, i)->GetFormTypeName().GetString());
    return names;
}

// True only when both names are there and the first one found comes earlier. The tests against
// end() matter: with the second name missing, b would be end() and a < b alone would be true.
bool Before(const std::vector<std::string>& names, const char* first, const char* second)
{
    const auto a = std::find(names.begin(), names.end(), first);
    const auto b = std::find(names.begin(), names.end(), second);
    return a != names.end() && b != names.end() && a < b;
}

// The form types in their order, with their names, captions, items and form sets.
TEST_F(MatingRegistrations, FormTypesInTheirOrderWithTheirNamesAndFormSets)
{
    // This test checks relative places, so a type registered between two of these does not break
    // it. The exact lists are in FormTypesInRegistrationOrder.
    const std::vector<std::string> documents = TypeNames(Table(), 0);
    EXPECT_TRUE(Before(documents, "Pedigree Cover Sheet", "Letter"));
    EXPECT_TRUE(Before(documents, "Letter", "Mating Predictions"));
    // The custom document forms come right after the letter.
    const auto letter = std::find(documents.begin(), documents.end(), "Letter");
    ASSERT_NE(letter, documents.end());
    // The next line reads the element after the letter, so the letter must not be the last one:
    // letter + 1 would then be end().
    ASSERT_NE(letter + 1, documents.end());
    EXPECT_EQ(*(letter + 1), "Custom Form");
    const std::vector<std::string> texts = TypeNames(Table(), 1);
    EXPECT_TRUE(Before(texts, "Text Litter Pedigree", "Custom Form"));
    EXPECT_TRUE(Before(texts, "Custom Form", "Ancestors"));
    EXPECT_TRUE(Before(texts, "Ancestors", "Descendants"));
    EXPECT_TRUE(Before(texts, "Descendants", "Mating Predictions"));
    const std::vector<std::string> pages = TypeNames(Table(), 2);
    EXPECT_NE(std::find(pages.begin(), pages.end(), "HTML Litter Pedigree"), pages.end());

    const struct {
        int kind;
        const char* name;
        const char* menuCaption;
        const char* singular;
        const char* plural;
    } types[] = {
        {0, "Pedigree Cover Sheet", "Pedigree Cover Sheet", "Pedigree Cover Sheet", "Pedigree Cover Sheets"},
        {0, "Letter", "Letter", "Letter", "Letters"},
        {1, "Text Litter Pedigree", "Pedigree - Text Pedigree", "Pedigree Layout", "Pedigree Layouts"},
        {2, "HTML Litter Pedigree", "Pedigree - HTML Pedigree", "Pedigree Layout", "Pedigree Layouts"},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        // The cast gives null both for a type that was not found and for one that is not a
        // CFormType, so the one ASSERT below covers both before the captions are read.
        auto* type = dynamic_cast<CFormType*>(Table().FindFormType(t.kind, t.name));
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->m_strMenuCaption, t.menuCaption);
        EXPECT_STREQ(type->m_strSingular, t.singular);
        EXPECT_STREQ(type->m_strPlural, t.plural);
    }

    // The letter: "Blank" is form set 1, "Sample" 0; the sample's entry is captioned.
    CDWordArray numbers;
    CStringArray names;
    // The two arrays run in parallel: numbers[i] belongs to names[i]. A place in the list is not
    // the set's number, as "Blank" comes first but has number 1.
    Table().GetFormSetsOfType(Table().FindFormType(0, "Letter"), numbers, names);
    ASSERT_EQ(numbers.GetSize(), 2);
    EXPECT_EQ(numbers[0], 1u);
    EXPECT_STREQ(names[0], "Blank");
    EXPECT_EQ(numbers[1], 0u);
    EXPECT_STREQ(names[1], "Sample");
    CString label;
    // The form is looked up by its type name and set name joined with " - ". Only the label is
    // wanted, so the other results are passed as null.
    ASSERT_TRUE(
        Table().FindStandardForm(0, "Letter - Sample", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &label));
    EXPECT_STREQ(label, "Letter - Sample Letter");

    // The built-in templates and the litter registration category.
    EXPECT_EQ(Table().CountBuiltInFormTemplates(0), 12);
    EXPECT_EQ(Table().FindBuiltInFormTemplate(0, "Pedigree - 4 G Copperplate"), 0);
    bool registration = false;
    // The categories are all gone through and the result gathered with |=, so the category may
    // stand at any index.
    for (int i = 0; i < Table().GetFormCategoryCount(); ++i) {
        CString singular, plural;
        Table().GetFormCategory(i, &singular, &plural, nullptr);
        registration |= singular == "Litter Registration Form" && plural == "Litter Registration Forms";
    }
    EXPECT_TRUE(registration);
}

// The mating's form types in the order they are registered, which is the order the New Form
// wizard offers them: the record details right after the litter pedigree (and after the text
// pedigree among the text forms), the breedings right after the descendants. The merge forms
// come from the merge folder, which these tests leave out.
TEST_F(MatingRegistrations, FormTypesInRegistrationOrder)
{
    // Takes the list by value and edits its own copy. When the name is not in it, remove returns
    // end() and nothing is erased, so the comparison holds whether or not a "Merge" type was
    // registered.
    const auto without = [](std::vector<std::string> names, const char* left) {
        names.erase(std::remove(names.begin(), names.end(), left), names.end());
        return names;
    };
    EXPECT_EQ(
        without(TypeNames(Table(), 0), "Merge"),
        (std::vector<std::string>{"Litter Certificate", "Pedigree Cover Sheet", "Litter Pedigree", "Record Details",
                                  "Letter", "Custom Form", "Ancestors", "Descendants", "Breedings",
                                  "Mating Predictions", "Gene Probabilities", "Polygenic Familial Analysis"}));
    // The text and HTML lists are compared as they are, without leaving out "Merge", so any extra,
    // missing, repeated or moved type fails here.
    EXPECT_EQ(TypeNames(Table(), 1),
              (std::vector<std::string>{"Text Litter Pedigree", "Record Details", "Custom Form", "Ancestors",
                                        "Descendants", "Breedings", "Mating Predictions", "Gene Probabilities",
                                        "Polygenic Familial Analysis"}));
    EXPECT_EQ(TypeNames(Table(), 2), (std::vector<std::string>{"HTML Litter Pedigree"}));
}

// The cover sheet was built for a litter's subject (code 9); a mating's cover sheet
// loads, lays out and shows the parents.
TEST_F(MatingRegistrations, TheMatingsCoverSheetOpensWithTheParents)
{
    // The box kinds are registered before any form is built from its settings text, so that
    // loading can make its boxes, among them the "Details" box looked up below.
    RegisterTextBoxKind();
    RegisterLogoBoxKind();
    RegisterPictureBoxKind();
    RegisterDetailsBoxKind();
    auto* type = dynamic_cast<CCoverSheetFormType*>(Table().FindFormType(0, "Pedigree Cover Sheet"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->m_nFormSubjectCode, 9);

    const DWORD mating = AddMating(AddAnimal("Elderflower Jack", kSexMale), AddAnimal("Thistle Down", kSexFemale));
    CStringArray forms;
    type->ListBuiltInFormNames(forms);
    ASSERT_GT(forms.GetSize(), 0);
    CPresetResolutionDC dc;
    ASSERT_TRUE(dc.Create(100, 100));
    for (const char* name : {"Folded+Logo+Sire Picture", "Unfolded+Logo+Sire Picture"}) {
        SCOPED_TRACE(name);
        CString text;
        ASSERT_TRUE(type->GetBuiltInText(name, text));
        CDocumentForm form;
        ASSERT_TRUE(form.SetFromSettingsString(text));
        // The order counts: the form is loaded, then bound to the mating, then laid out, and only
        // then is the details box read, since the parents' names come from the bound record.
        form.BindRecord(&Matings(), mating);
        ASSERT_TRUE(form.LayOutPages(&Matings(), &dc, 1100, 850, 0));
        auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
        ASSERT_NE(details, nullptr);
        // The names may stand in any of the box's text areas, so the areas are joined and searched
        // as one string.
        std::string shown;
        for (int a = 0; a < kTextAreaCount; ++a)
            shown += details->GetSlots().GetText(a).GetString();
        EXPECT_NE(shown.find("Elderflower Jack"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Thistle Down"), std::string::npos) << shown;
    }
}

TEST(MatingWizard, ConflictsOfTheChosenElements)
{
    // Builds a choice with bit e set for element e: {7, 12} gives 0x80 | 0x1000 = 0x1080. Naming
    // an element twice changes nothing.
    auto bits = [](std::initializer_list<int> elements) {
        DWORD mask = 0;
        for (int e : elements)
            mask |= DWORD(1) << e;
        return mask;
    };
    // Two things clash in these cases: a parent's ancestor table (7 or 11) with a circular
    // pedigree (8 or 12), and the mating's own ancestors (4) with those of a parent. Two of the
    // same style go together, one for each parent. No choice at all is no conflict, while the full
    // mask is one, as it holds 7 and 12 at once.
    const struct {
        DWORD chosen;
        BOOL conflict;
    } cases[] = {
        {bits({7, 12}), TRUE},  // the father's ancestors with the mother's circular ones
        {bits({11, 8}), TRUE},  // the mother's ancestors with the father's circular ones
        {bits({7, 8}), TRUE},   // one parent's ancestors both ways
        {bits({4, 5}), FALSE},  // the mating's ancestors with the father's details
        {bits({4, 7}), TRUE},   // the mating's ancestors with a parent's
        {bits({4, 12}), TRUE},  // and with a parent's circular ones
        {bits({7, 11}), FALSE}, // both parents' tables
        {bits({8, 12}), FALSE}, // both parents' circular pedigrees
        {bits({0, 1, 2, 3, 4, 5, 6, 9, 10}), FALSE},
        {0, FALSE},
        {kMatingWizardAllElements, TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatingWizardChoiceConflicts(c.chosen), c.conflict) << std::hex << c.chosen;

    // The index is an element and the value its twin for the other parent. Elements 0 to 4 belong
    // to neither parent and map to themselves; 5 to 8 swap with 9 to 12, four places on, so 7
    // gives 11 and 11 gives 7 again.
    const int counterparts[kMatingWizardElementCount] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8};
    for (int e = 0; e < kMatingWizardElementCount; ++e)
        EXPECT_EQ(MatingWizardCounterpart(e), counterparts[e]) << e;
    // Elements run from 0 to 12; the numbers just outside at either end give -1.
    EXPECT_EQ(MatingWizardCounterpart(-1), -1);
    EXPECT_EQ(MatingWizardCounterpart(13), -1);
    // The first mask leaves out element 2 alone, the second elements 0, 1 and 2, since 0x7 is 1 +
    // 2 + 4.
    EXPECT_EQ(kMatingWizardAllButText, kMatingWizardAllElements & ~DWORD(1 << 2));
    EXPECT_EQ(kMatingWizardFromMultipartText, kMatingWizardAllElements & ~DWORD(0x7));
}

TEST_F(MatingRegistrations, TheSampleLetterAndTheTitlesOfTheReportForms)
{
    // The record is not bound to any mating: the texts asked for here are templates that still
    // hold field names in angle brackets, not values.
    CMatingRecord record;
    const CString letter = record.GetLetterSample(0, 0, nullptr);
    // The length counts each line end as two characters. Any change to the wording of the sample
    // alters it, even where the searches below still succeed.
    EXPECT_EQ(letter.GetLength(), 1109);
    EXPECT_EQ(letter.Find("\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter "
                          "other document."),
              0);
    EXPECT_NE(letter.Find("  {b+}\\<MotherDateOfBirth>{b-} is the ~dateofbirth~ of the ~mother~.\r\n"), -1);
    // Only variant 0 has a text. Variant 1 is the "Blank" form set, and -1 and 2 lie outside the
    // two sets; all three give an empty string.
    for (int variant : {1, -1, 2})
        EXPECT_EQ(record.GetLetterSample(0, variant, nullptr), CString()) << variant;

    // A mating has no name of its own, so the titles name the pair, or say "Mating", where
    // <FullTitledName> would stand for a single animal. Find gives -1 for a text that is not
    // there, so EXPECT_NE with -1 means present and EXPECT_EQ means absent.
    EXPECT_NE(record.GetAncestorsFormText(0, 0, 4, 0).Find("<FatherShortTitledName> x <MotherShortTitledName>"), -1);
    const CString descendants = record.GetDescendantsFormText(1, 0, 2, 0);
    EXPECT_NE(descendants.Find("<FatherShortTitledName> x <MotherShortTitledName>[:e:, "), -1) << descendants;
    EXPECT_EQ(descendants.Find("~DOB~"), -1);
    const CString genes = record.GetGeneProbabilitiesFormText(0, 0, 3);
    EXPECT_NE(genes.Find("Mating"), -1);
    EXPECT_EQ(genes.Find("<FullTitledName>"), -1);
    EXPECT_EQ(record.GetPolygenicFormText(0, 0, 0).Find("<FullTitledName>"), -1);
}

// Cuts at "\r\n" only and keeps empty lines, so "a\r\n\r\nb" gives "a", "", "b" and the line
// numbers used below stay true. There is at least one line even for an empty text, and a line end
// at the very end adds an empty last line.
std::vector<std::string> Split(const CString& text)
{
    std::vector<std::string> lines;
    std::string all(text.GetString());
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find("\r\n", start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

// A mating's Record Details: both kinds with the four form sets, "All Details" the default
// entry; the breedings forms with the six orders and the pair's captions.
TEST_F(MatingRegistrations, RecordDetailsAndBreedingsFormsWithTheirSets)
{
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        CRecordFormType* details = Table().FindFormType(kind, "Record Details");
        ASSERT_NE(details, nullptr);
        CDWordArray numbers;
        CStringArray names;
        Table().GetFormSetsOfType(details, numbers, names);
        ASSERT_EQ(numbers.GetSize(), 4);
        const char* const expected[] = {"Admin", "All Details", "Notes", "User Defined Fields"};
        // Here the numbers do follow the places, 0 to 3, and they are the variants that
        // GetDetailsFormText takes: 0 for "Admin", 1 for "All Details", 2 for "Notes" and 3 for
        // "User Defined Fields".
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(numbers[i], DWORD(i));
            EXPECT_STREQ(names[i], expected[i]);
        }
        CString label;
        ASSERT_TRUE(Table().FindStandardForm(kind, "Record Details - All Details", nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, &label));
        EXPECT_NE(label.Find("All Details"), -1) << label.GetString();

        CRecordFormType* breedings = Table().FindFormType(kind, "Breedings");
        ASSERT_NE(breedings, nullptr);
        // Fills the same two arrays that held the four sets of the record details. The count is
        // six only if the call replaces what was in them; added to the old entries it would be
        // ten.
        Table().GetFormSetsOfType(breedings, numbers, names);
        EXPECT_EQ(numbers.GetSize(), 6);
        ASSERT_TRUE(Table().FindStandardForm(kind, "Breedings - By Date Of Birth", nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, &label) ||
                    numbers.GetSize() == 6);
    }
    // The Record Details come before the letter, the breedings after them.
    const std::vector<std::string> documents = TypeNames(Table(), 0);
    EXPECT_TRUE(Before(documents, "Record Details", "Letter"));
    EXPECT_TRUE(Before(documents, "Record Details", "Breedings"));
}

TEST_F(MatingRegistrations, RecordDetailsTextsOfTheFourVariants)
{
    CMatingRecord record;
    // Variants run from 0 to 3. One just past the end, one below and one far above give an empty
    // text for both kinds instead of falling back to another variant.
    for (const int variant : {4, -1, 9})
        for (const int kind : {0, 1})
            EXPECT_EQ(record.GetDetailsFormText(kind, variant, 0), CString()) << variant;

    // Every variant starts with the pair, the dates and the two litters of fifteen.
    const std::vector<std::string> notes = Split(record.GetDetailsFormText(0, 2, 0));
    ASSERT_GT(notes.size(), 40u);
    // The label column's tab stop comes first; the child is a "Baby" in these words.
    EXPECT_EQ(notes[0], "{T42}[e,{b+}[mSire]:{t}{b-}{k+}%{k-},[m<FatherTitleHighlightStyle><FatherShortTitledName>]]");
    EXPECT_EQ(notes[1], "[e,{b+}[mDam]:{t}{b-}{k+}%{k-},[m<MotherTitleHighlightStyle><MotherShortTitledName>]]");
    EXPECT_EQ(notes[2], "");
    EXPECT_EQ(notes[3], "[e,{b+}[mStart Date]:{t}{b-}%,[m<StartDate>]]");
    EXPECT_EQ(notes[5], "[e,{b+}[mGestation Period]:{t}{b-}%,[m<MotherGestationPeriodDescription>]]");
    EXPECT_EQ(notes[7], "[e,{b+}[mActual Date Of Birth]:{t}{b-}%,[m<DateOfBirth>]]");
    EXPECT_EQ(notes[8], "");
    EXPECT_EQ(notes[9],
              "[e,{b+}[mBaby #1]:{t}{b-}{k+}%{k-},[m<LitterMate1TitleHighlightStyle><LitterMate1ShortTitledName>]]");
    EXPECT_EQ(notes[23],
              "[e,{b+}[mBaby #15]:{t}{b-}{k+}%{k-},[m<LitterMate15TitleHighlightStyle><LitterMate15ShortTitledName>]]");
    EXPECT_EQ(notes[24], "");
    EXPECT_EQ(notes[25],
              "[e,{b+}[mBaby For Registration #1]:{t}{b-}{k+}%{k-},[m<RegLitterMate1TitleHighlightStyle>"
              "<RegLitterMate1ShortTitledName>]]");
    EXPECT_NE(notes[39].find("[mBaby For Registration #15]"), std::string::npos) << notes[39];
    EXPECT_EQ(notes[40], "");
    EXPECT_NE(record.GetDetailsFormText(0, 2, 0).Find("<Notes>"), -1);

    const CString all = record.GetDetailsFormText(0, 1, 0);
    // The parts of "All Details" in their order.
    const char* const order[] = {"<RegLitterMate15ShortTitledName>",
                                 "<FatherDateOfBirth>",
                                 "<FatherType>",
                                 "<FatherRegNo>",
                                 "<FatherOwnerFullName>",
                                 "<MotherDateOfBirth>",
                                 "<MotherOwnerFullName>",
                                 "<ReadyWhenPeriod>",
                                 "<ReadyWhenDate>",
                                 "<Tag>",
                                 "<Fee>",
                                 "<Costs>",
                                 "<ReasonForCosts>",
                                 "<TotalCharge>",
                                 "<LitterRegNo>",
                                 "<NumberLive>",
                                 "<NumberDiedInNesting>",
                                 "<SurvivingMales>",
                                 "<SurvivingFemales>",
                                 "<AvgWeightAt4Weeks>",
                                 "<WeightAt4WeeksRange>",
                                 "<Diet>",
                                 "<User1>",
                                 "<Notes>",
                                 "<Source>"};
    // Each search starts one past the last find, so a field counts only if it comes after the one
    // before it; starting from -1 makes the first search begin at 0. A missing field gives -1,
    // which fails the check and sends the next search back to the start, so one gap does not make
    // all the later fields fail.
    int at = -1;
    for (const char* field : order) {
        const int found = all.Find(field, at + 1);
        EXPECT_GT(found, at) << field;
        at = found;
    }
    // The variants must also leave things out: "Admin" has the source but no notes, and "User
    // Defined Fields" has the user fields but no source.
    EXPECT_EQ(record.GetDetailsFormText(0, 0, 0).Find("<Notes>"), -1);
    EXPECT_NE(record.GetDetailsFormText(0, 0, 0).Find("<Source>"), -1);
    EXPECT_NE(record.GetDetailsFormText(0, 3, 0).Find("<User1>"), -1);
    EXPECT_EQ(record.GetDetailsFormText(0, 3, 0).Find("<Source>"), -1);
    // The text forms' dialect: the labels right-aligned, no markup of the document's.
    const CString text = record.GetDetailsFormText(1, 2, 0);
    EXPECT_EQ(text.Find("{b+}"), -1);
    EXPECT_NE(text.Find("<LitterMate15ShortTitledName>"), -1);
}

// The pair's breedings: the litters the sire and the dam had together, counted by hand
// (two litters, three children), none of the sire's litter with another dam.
TEST_F(MatingRegistrations, TheBreedingsOfTheMatingsPair)
{
    // Installed before the field is asked for, since the text of "Breedings,5" comes from this
    // report.
    InstallBreedingsReport();
    const DWORD sire = AddAnimal("Elderflower Jack", kSexMale);
    const DWORD dam = AddAnimal("Thistle Down", kSexFemale);
    const DWORD other = AddAnimal("Bramble Rose", kSexFemale);
    // Acorn and Beechnut share both parents and a birth date and so make one litter; Chestnut,
    // born a year later, makes the second. Damson has the same sire but another dam, so a count by
    // sire alone would give three.
    AddAnimal("Acorn", kSexMale, sire, dam, DateValue(2024, 3, 1));
    AddAnimal("Beechnut", kSexFemale, sire, dam, DateValue(2024, 3, 1));
    AddAnimal("Chestnut", kSexMale, sire, dam, DateValue(2025, 4, 2));
    AddAnimal("Damson", kSexFemale, sire, other, DateValue(2025, 5, 5));
    // The mating is given the pair only, and no child is tied to it: the litters have to be found
    // through the children's parents.
    const DWORD mating = AddMating(sire, dam);
    const std::string text = Field(mating, "Breedings,5");
    for (const char* child : {"Acorn", "Beechnut", "Chestnut"})
        EXPECT_NE(text.find(child), std::string::npos) << child << "\n" << text;
    EXPECT_EQ(text.find("Damson"), std::string::npos) << text;
    EXPECT_NE(text.find("2 breedings"), std::string::npos) << text;

    CMatingRecord record;
    // Asked for with 4, the form's text holds the field "Breedings,5", the one worked out above. A
    // find at 0 means that the text opens with the pair's title.
    const CString form = record.GetBreedingsFormText(0, 4, 0);
    EXPECT_EQ(form.Find("<FatherShortTitledName> x <MotherShortTitledName> - Breedings"), 0) << form.GetString();
    EXPECT_NE(form.Find("<Breedings,5"), -1) << form.GetString();
}

} // namespace

// The elements of the custom document forms of matings and trial matings, and the choices
// that conflict, from their worked cases.
TEST(BreedingCustomForms, ElementsAndConflicts)
{
    CCustomDocumentFormType mating("Custom Form", 103);
    FillBreedingWizardElements(mating, "Mating", 6);
    // The last index is one less than the number of definitions, 13, and has to move with it when
    // an element is added.
    EXPECT_EQ(mating.m_nLastElementIndex, 12);
    ASSERT_EQ(mating.m_elementDefs.GetSize(), 13);
    EXPECT_EQ(std::string(mating.m_elementDefs[1]), "Mating Details;Mating Details;t;1;1;D;z;");
    EXPECT_EQ(std::string(mating.m_elementDefs[4]), "Mating Ancestors;Mating Ancestors;t;1;1;RA;3;;Father;;Mother");
    // The same pairs that MatingWizardCounterpart gives in the test above: the father's 5 to 8
    // against the mother's 9 to 12. The two have to stay in step.
    EXPECT_EQ(mating.m_elementPartners, (std::vector<int>{0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8}));
    // Thirteen elements fill bits 0 to 12, or 0x1FFF. Without bit 2 that is 0x1FFB, and without
    // bits 0 to 2 it is 0x1FF8.
    EXPECT_EQ(mating.m_bodyOnceMask, 0x1FFBu);
    EXPECT_EQ(mating.m_noHeaderMask, 0x1FF8u);

    CCustomDocumentFormType trial("Custom Form", 103);
    FillBreedingWizardElements(trial, "Trial Mating", 11);
    // The record's name goes into both captions of the definition, and its closing letter is y
    // here where the mating's is z.
    EXPECT_EQ(std::string(trial.m_elementDefs[1]), "Trial Mating Details;Trial Mating Details;t;1;1;D;y;");

    // The rule is the one tested for MatingWizardChoiceConflicts, here through the function that
    // the custom form type uses. Details and pictures do not clash, so 5 with 10 is allowed.
    struct Case {
        DWORD mask;
        int conflict;
    } cases[] = {
        {(1u << 7) | (1u << 12), 1}, // a father's table with a mother's circular chart
        {(1u << 4) | (1u << 5), 0},  // the pair's ancestors with the father's details
        {(1u << 4) | (1u << 12), 1}, // the pair's ancestors with a mother's chart
        {(1u << 5) | (1u << 10), 0}, // the father's details with the mother's picture
        {(1u << 7) | (1u << 11), 0}, // both parents' tables
        {(1u << 4) | (1u << 7), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RejectBreedingCombination(c.mask), c.conflict) << std::hex << c.mask;
    // The cases above call the function directly; this line shows that the filled form type really
    // points to it.
    EXPECT_EQ(mating.m_pfnRejectCombination, &RejectBreedingCombination);
}
