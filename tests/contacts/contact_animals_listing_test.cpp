// The animals of a contact as a listing and as the form texts of its twenty styles: which
// animals are listed (by link, never by a name that starts the same), their order, the
// columns and widths of the table, the count line, and the reference words.
#include "contacts/contact_animals_forms.h"
#include "contacts/contact_animals_listing.h"
#include "forms/types/text/text_form.h"
#include "tests/contacts/contact_fixture.h"
#include "values/text/text_functions.h"

#include <string>
#include <vector>

namespace contacts {
namespace {

class ContactAnimalsListing : public ContactTest {
protected:
    // Smith bred Amber, Brisk (by Oak, out of Fern) and Cleo (by Ash); Smithson bred Dax.
    void SetUp() override
    {
        ContactTest::SetUp();
        m_smith = AddContact("Smith");
        m_smithson = AddContact("Smithson");
        const DWORD oak = AddAnimal("Oak", 1);
        const DWORD ash = AddAnimal("Ash", 1);
        const DWORD fern = AddAnimal("Fern", 0);
        const DWORD smith = m_smith, smithson = m_smithson;
        AddAnimal("Amber", 0, [&](CRecord& r) { r.SetLink(kAnimalFieldBreeder, smith); });
        AddAnimal("Brisk", 1, [&](CRecord& r) {
            r.SetLink(kAnimalFieldBreeder, smith);
            r.SetLink(kAnimalFieldFather, oak);
            r.SetLink(kAnimalFieldMother, fern);
            r.SetDate(kAnimalFieldDateOfBirth, DateValue(2021, 5, 3));
            r.SetTextField(kAnimalFieldType, "Longhair");
        });
        AddAnimal("Cleo", 0, [&](CRecord& r) {
            r.SetLink(kAnimalFieldBreeder, smith);
            r.SetLink(kAnimalFieldFather, ash);
            r.SetDate(kAnimalFieldDateOfBirth, DateValue(2022, 1, 9));
        });
        AddAnimal("Dax", 1, [&](CRecord& r) {
            r.SetLink(kAnimalFieldBreeder, smithson);
            r.SetLink(kAnimalFieldOwner, smith);
        });
    }
    std::string Listing(DWORD contact, const char* relation, const char* order = nullptr)
    {
        CStringArray options;
        if (order)
            options.Add(order);
        ContactAnimalsListSpec spec;
        EXPECT_TRUE(spec.Parse(relation, options));
        return BuildContactAnimalsListing(spec, &Contacts(), contact).GetString();
    }

    DWORD m_smith = N, m_smithson = N;
};

TEST_F(ContactAnimalsListing, BredByListsTheLinkedAnimalsOnlyAsAnAlignedTable)
{
    // Each column as wide as its widest cell, header included, plus two blanks.
    EXPECT_EQ(Listing(m_smith, "BredBy", "Name"), "3 vivezuds found\n"
                                                   "\n"
                                                   "Name   Sex  D.o.B       Breed     Sire  Dam   \n"
                                                   "Amber  F                                      \n"
                                                   "Brisk  M    03/05/2021  Longhair  Oak   Fern  \n"
                                                   "Cleo   F    09/01/2022            Ash         \n");
    // Smithson's name starts like Smith's, but Smith's animals are not his.
    EXPECT_EQ(Listing(m_smithson, "bredby"), "1 vivezud found\n"
                                             "\n"
                                             "Name  Sex  D.o.B  Breed  Sire  Dam  \n"
                                             "Dax   M                             \n");
    // Another relation of the same contact: Dax is owned by Smith.
    EXPECT_EQ(Listing(m_smith, "OwnedBy"), "1 vivezud found\n"
                                           "\n"
                                           "Name  Sex  D.o.B  Breed  Sire  Dam  \n"
                                           "Dax   M                             \n");
}

TEST_F(ContactAnimalsListing, NoAnimalsGivesTheCountForNoneAndTheHeaderOnly)
{
    EXPECT_EQ(Listing(m_smithson, "SoldTo"), "0 vivezuds found\n"
                                             "\n"
                                             "Name  Sex  D.o.B  Breed  Sire  Dam  \n");
    // An unsaved contact has no record number: nothing at all.
    ContactAnimalsListSpec spec;
    EXPECT_STREQ(BuildContactAnimalsListing(spec, &Contacts(), N), "");
    EXPECT_STREQ(BuildContactAnimalsListing(spec, nullptr, m_smith), "");
}

TEST_F(ContactAnimalsListing, TheSortKeysColumnComesFirstAndIsNotRepeated)
{
    // By father: Ash before Oak, the animal without a father last.
    EXPECT_EQ(Listing(m_smith, "BredBy", "Father"), "3 vivezuds found\n"
                                                     "\n"
                                                     "Sire  Name   Sex  D.o.B       Breed     Dam   \n"
                                                     "Ash   Cleo   F    09/01/2022            \x20     \n"
                                                     "Oak   Brisk  M    03/05/2021  Longhair  Fern  \n"
                                                     "      Amber  F                                \n");
    // By date of birth: the youngest first, the one without a date last.
    const std::string byBirth = Listing(m_smith, "BredBy", "DATEOFBIRTH");
    EXPECT_EQ(byBirth.substr(byBirth.find("D.o.B")),
              "D.o.B       Name   Sex  Breed     Sire  Dam   \n"
              "09/01/2022  Cleo   F              Ash         \n"
              "03/05/2021  Brisk  M    Longhair  Oak   Fern  \n"
              "            Amber  F                          \n");
    // By type: the typed one first, the empty ones keep their order.
    const std::string byType = Listing(m_smith, "BredBy", "Type");
    EXPECT_EQ(byType.substr(byType.find("Breed")),
              "Breed     Name   Sex  D.o.B       Sire  Dam   \n"
              "Longhair  Brisk  M    03/05/2021  Oak   Fern  \n"
              "          Amber  F                            \n"
              "          Cleo   F    09/01/2022  Ash         \n");
}

ContactAnimalRow Row(const char* name, int year, int month, int day)
{
    ContactAnimalRow row;
    row.name = name;
    row.dateOfBirth = DateValue(year, month, day);
    return row;
}

// The column headers are terms: the words of the program's vocabulary.
class ContactAnimalRows : public ContactTest {};

TEST_F(ContactAnimalRows, DateOfBirthOrderIsTotal)
{
    // A missing month or day comes after the known ones of the same year or month; equal
    // dates go by name, empty names last.
    std::vector<ContactAnimalRow> rows = {
        Row("Aspen", 2021, 0, 0), Row("", 0, 0, 0),      Row("Birch", 2021, 5, 0), Row("Ash", 2021, 5, 2),
        Row("Elm", 0, 0, 0),      Row("Cedar", 2021, 3, 0), Row("Fir", 2022, 1, 1),  Row("Alder", 2021, 5, 2),
    };
    SortContactAnimalRows(rows, kContactAnimalsByDateOfBirth);
    std::vector<std::string> names;
    for (const ContactAnimalRow& row : rows)
        names.push_back(row.name.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Fir", "Alder", "Ash", "Birch", "Cedar", "Aspen", "Elm", ""}));
}

TEST_F(ContactAnimalRows, CellsAreMadeSafeForMarkup)
{
    ContactAnimalRow row = Row("Rex", 0, 0, 0);
    row.shortTitledName = "{b+}Rex[1]";
    row.sexLetter = "M";
    const std::string table = FormatContactAnimalsTable({row}, kContactAnimalsByName).GetString();
    const std::string cell = std::string() + kProtectedOpenBrace + "b+" + kProtectedCloseBrace + "Rex" +
                             kProtectedOpenBracket + "1" + kProtectedCloseBracket;
    EXPECT_EQ(table.substr(table.rfind('\n', table.size() - 2) + 1), cell + "  M    " + std::string(7 + 7 + 6 + 5, ' ') + "\n");
}

TEST(ContactAnimalsSpec, ReferenceWordsInAnyCase)
{
    struct Case {
        const char* name;
        const char* option; // null: none
        BOOL listing;
        int relation, sortKey, linkType;
    };
    const Case cases[] = {
        {"OwnedBy", "Name", TRUE, 2, 0, 4},
        {"bredby", "dateofbirth", TRUE, 3, 1, 5},
        {"SoldTo", nullptr, TRUE, 0, 0, 7},
        {"BOUGHTFROM", "Type", TRUE, 1, 4, 6},
        {"BredBy", "Colour", TRUE, 3, 0, 5},
        {"OwnedBy", "Mother", TRUE, 2, 3, 4},
        {"SoldTo", "father", TRUE, 0, 2, 7},
        {"BredByName", "Name", FALSE, 3, 0, 5},
        {"FullName", nullptr, FALSE, 3, 0, 5},
        {"", nullptr, FALSE, 3, 0, 5},
    };
    for (const Case& c : cases) {
        CStringArray options;
        if (c.option)
            options.Add(c.option);
        ContactAnimalsListSpec spec;
        EXPECT_EQ(spec.Parse(c.name, options), c.listing) << c.name;
        EXPECT_EQ(spec.relation, c.relation) << c.name;
        EXPECT_EQ(spec.sortKey, c.sortKey) << c.name;
        EXPECT_EQ(spec.linkType, c.linkType) << c.name;
    }
}

TEST(ContactAnimalsSpec, StylesAndTheirCaptions)
{
    struct Case {
        int style;
        int relation, sortKey;
        const char* caption;
    };
    const Case cases[] = {
        {0, 0, 0, "Sold To - By Name"},
        {1, 1, 0, "Bought From - By Name"},
        {2, 2, 0, "Owned By - By Name"},
        {3, 3, 0, "Bred By - By Name"},
        {4, 0, 1, "Sold To - By ~DateOfBirth~"},
        {10, 2, 2, "Owned By - By ~Father~"},
        {13, 1, 3, "Bought From - By ~Mother~"},
        {19, 3, 4, "Bred By - By ~FullBreed~"},
        // Outside 0..19: Bred By by name.
        {20, 3, 0, "Bred By - By Name"},
        {-1, 3, 0, "Bred By - By Name"},
        {-4, 3, 0, "Bred By - By Name"},
        {1000, 3, 0, "Bred By - By Name"},
    };
    for (const Case& c : cases) {
        ContactAnimalsListSpec spec;
        spec.SetStyle(c.style);
        EXPECT_EQ(spec.relation, c.relation) << c.style;
        EXPECT_EQ(spec.sortKey, c.sortKey) << c.style;
        EXPECT_STREQ(ContactAnimalsStyleCaption(c.style), c.caption) << c.style;
    }
}

TEST_F(ContactTest, FormTextsNameTheRelationTheContactAndTheOrder)
{
    EXPECT_STREQ(BuildContactAnimalsFormText(2, "<FullName>"),
                 "Vivezuds Owned By <FullName>, sorted by name\r\n\r\n{fDocument Table}<OwnedBy,Name>");
    EXPECT_STREQ(BuildContactAnimalsFormText(7, "<FullName>"),
                 "Vivezuds Bred By <FullName>, sorted by date of birth\r\n\r\n{fDocument Table}<BredBy,DateOfBirth>");
    EXPECT_STREQ(BuildContactAnimalsFormText(16, "<FullName>"),
                 "Vivezuds Sold To <FullName>, sorted by full breed desc.\r\n\r\n{fDocument Table}<SoldTo,Type>");
    EXPECT_STREQ(BuildContactAnimalsFormText(-3, "<FullName>"), BuildContactAnimalsFormText(3, "<FullName>"));
}

TEST_F(ContactTest, TheFormTypesOfferTwentyStylesEach)
{
    CFieldTable& table = GetContactFieldTable();
    CString typeName, formName, label;
    int category = -1;
    // The Owned By and Bred By listings by name have short captions.
    ASSERT_TRUE(table.FindStandardForm(0, "Vivezuds - Owned By - By Name", &typeName, &formName, &category, nullptr,
                                       nullptr, nullptr, &label));
    EXPECT_STREQ(typeName, "Vivezuds");
    EXPECT_STREQ(formName, "Fixed");
    EXPECT_EQ(category, 2);
    EXPECT_STREQ(label, "Vivezuds - Document Forms - Vivezuds Owned By");
    ASSERT_TRUE(table.FindStandardForm(1, "Vivezuds - Bred By - By Sire", &typeName, &formName, &category, nullptr,
                                       nullptr, nullptr, &label));
    EXPECT_EQ(category, 11);
    ASSERT_TRUE(table.FindStandardForm(1, "Vivezuds - Bred By - By Name", nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, &label));
    EXPECT_STREQ(label, "Vivezuds - Vivezuds Bred By");

    // A text form loaded in a style starts with its text and never wraps its lines.
    auto* type = dynamic_cast<CContactAnimalsTextFormType*>(table.FindFormType(1, "Vivezuds"));
    ASSERT_NE(type, nullptr);
    CTextForm form;
    type->LoadBuiltInForm(0, &Contacts(), &form, CFormChoice("Fixed", 5), nullptr);
    EXPECT_STREQ(form.m_strText,
                 "Vivezuds Bought From <FullName>, sorted by date of birth\r\n\r\n{fDocument Table}<BoughtFrom,DateOfBirth>");
    EXPECT_EQ(form.m_settings.m_nMaxLineLength, 0);
    EXPECT_STREQ(form.m_settings.m_strTitle, "<FullName>");
}

} // namespace
} // namespace contacts
