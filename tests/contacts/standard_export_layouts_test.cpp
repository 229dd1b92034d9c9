// The standard export layouts each record type registers with its kind: their names, the
// lists that keep them from being edited or deleted, and what each layout writes.
#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "core/text/compact_list.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings Items(const char* text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100)) << text;
    Strings items;
    for (int i = 0; i < list.GetSize(); ++i)
        items.emplace_back(list[i].GetString());
    return items;
}

Strings Names(const CStringArray& list)
{
    Strings names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.emplace_back(list[i].GetString());
    return names;
}

void RegisterKinds()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        return true;
    }();
    (void)done;
}

struct Layout {
    const char* name;
    // Columns by field name, for a layout of fields; empty for an export string layout.
    Strings fields;
    // The export string, for an export string layout.
    const char* exportString;
};

// Every standard layout keeps the settings of a new layout: comma delimited, no quotation,
// headings included, accents kept; only its columns or its export string differ.
void ExpectLayout(const CFieldTable& kind, const Layout& expected)
{
    CString settings;
    ASSERT_TRUE(kind.GetExportLayouts().settings.Lookup(expected.name, settings)) << expected.name;
    const Strings items = Items(settings);
    ASSERT_EQ(items.size(), 10u) << expected.name;
    const bool byString = expected.exportString != nullptr;
    const Strings frame = {
        "d", ";", "", items[3], "c", "n", "t", byString ? "t" : "f", byString ? expected.exportString : "", "f"};
    EXPECT_EQ(items, frame) << expected.name;
    Strings fields;
    for (const std::string& column : Items(items[3].c_str())) {
        const Strings parts = Items(column.c_str());
        // "b", the name, no options, no label, no output text.
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_EQ(parts[0], "b");
        EXPECT_EQ(parts[2], "a0,");
        EXPECT_EQ(parts[3], "");
        EXPECT_EQ(parts[4], "");
        fields.push_back(parts[1]);
    }
    EXPECT_EQ(fields, expected.fields) << expected.name;
}

TEST(StandardExportLayouts, TheAnimalKindsThree)
{
    RegisterKinds();
    const CFieldTable& kind = GetAnimalFieldTable();
    const Layout layouts[] = {
        {"Main details",
         {"FullTitledName", "Sex", "RegNo", "DateOfBirth", "BreederFullName", "OwnerFullName", "FatherShortTitledName",
          "MotherShortTitledName", "PictureFileName1"},
         nullptr},
        {"Main details, no headings",
         {},
         "<Name>,<ShortTitle>,<Sex>,<DateOfBirth>,<Var>,<RegNo>,<FatherName>,<MotherName>,<BreederFullName>,"
         "<OwnerFullName>"},
        {"Names and parents", {}, "<Name>,<FatherName>,<MotherName>,<Name>,[s<InbreedingLock>,Yes,i,]"},
    };
    for (const Layout& layout : layouts)
        ExpectLayout(kind, layout);
    EXPECT_EQ(kind.GetExportLayouts().settings.GetCount(), 3);
    // None is fixed; "Main details" and "Names and parents" may not be edited.
    EXPECT_EQ(Names(kind.GetExportLayouts().fixedNames), Strings{});
    EXPECT_EQ(Names(kind.GetExportLayouts().readOnlyNames), (Strings{"Main details", "Names and parents"}));
    // The names the three had before still lead to them.
    for (const auto& [former, present] :
         {std::pair{"Sample", "Main details"}, std::pair{"CustomSample", "Main details, no headings"},
          std::pair{"FSpeed", "Names and parents"}}) {
        CString now;
        EXPECT_TRUE(kind.GetExportLayoutFormerNames().Lookup(former, now)) << former;
        EXPECT_EQ(now, present);
    }
}

TEST(StandardExportLayouts, TheContactKindsTwo)
{
    RegisterKinds();
    const CFieldTable& kind = GetContactFieldTable();
    const Layout layouts[] = {
        {"Main details", {"FullName", "Phone", "Prefixes", "Email", "Website"}, nullptr},
        {"Main details, no headings", {}, "<Title>,<Forenames>,<Surname>,<Prefixes>,<Phone>,<Email>,<Website>"},
    };
    for (const Layout& layout : layouts)
        ExpectLayout(kind, layout);
    EXPECT_EQ(kind.GetExportLayouts().settings.GetCount(), 2);
    EXPECT_EQ(Names(kind.GetExportLayouts().fixedNames), Strings{});
    EXPECT_EQ(Names(kind.GetExportLayouts().readOnlyNames), Strings{"Main details"});
}

} // namespace
