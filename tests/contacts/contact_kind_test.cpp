// The contact kind: its settings, its fields in registration order with their labels and
// flags, the names it answers, and the lists its flags feed.
#include "contacts/contact_link.h"
#include "contacts/contact_record.h"
#include "store/fields/field_table.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const CFieldTable& Kind()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterContactKind();
        return true;
    }();
    (void)done;
    return GetContactFieldTable();
}

std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

TEST(ContactKind, SettingsOfTheType)
{
    const CFieldTable& t = Kind();
    EXPECT_STREQ(t.m_strTypeKey.GetString(), "Contact");
    EXPECT_EQ(t.m_byRecordType, 0x82);
    EXPECT_EQ(t.m_byCurrentLayout, 9);
    EXPECT_EQ(t.m_byFlagByteLimit, 5);
    EXPECT_EQ(t.m_nReferenceField, 96);
    EXPECT_EQ(t.m_nIconId, 1503u);
    EXPECT_EQ(t.m_nGoToCommand, 33182u);
    EXPECT_EQ(t.m_nRegisterIndex, 0);
    EXPECT_EQ(t.m_nTypeSetting, 60);
    EXPECT_STREQ(t.m_strSingular.GetString(), "contact");
    EXPECT_STREQ(t.m_strPlural.GetString(), "contacts");
    EXPECT_STREQ(t.m_strTitleTemplate.GetString(), "<FullName>");
    EXPECT_EQ(Ids(t.m_tokenFields),
              (std::vector<int>{103, 117, 118, 119, 120, 370, 2, 3, 4, 376, 377, 371, 372, 373, 374}));
    // Links to contacts are chosen through the contact link, made by its runtime class.
    ASSERT_EQ(t.m_pRecordSelectorClass, RUNTIME_CLASS(CContactLink));
    std::unique_ptr<CObject> made(t.m_pRecordSelectorClass->CreateObject());
    EXPECT_NE(dynamic_cast<CRecordSelectorField*>(made.get()), nullptr);
}

// The current layout's groups follow the order of registration, and agree with what an
// entry of layout 8 holds with the history fields added last.
TEST(ContactKind, FieldsInRegistrationOrder)
{
    const CFieldTable& t = Kind();
    EXPECT_EQ(Ids(t.GetGroupFields(GroupFlag)),
              (std::vector<int>{105, 106, 108, 109, 110, 111, 112, 113, 115, 114, 116, 121, 122, 123, 124, 125, 363,
                                364, 365, 366, 367, 383, 384, 385, 386, 387}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupText)),
              (std::vector<int>{96, 95, 94, 97, 98, 2, 3, 4, 101, 102, 104, 5, 99, 100, 103, 117, 118, 119, 120, 370,
                                371, 372, 373, 374, 376, 377, 422, 423, 424, 440, 463}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupDate)), (std::vector<int>{368, 369, 378, 379, 380, 381, 382, 436, 438}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupCurrency)), (std::vector<int>{388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupInt)), (std::vector<int>{393, 394, 395, 396, 397}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupTime)), (std::vector<int>{437, 439}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupLink)), (std::vector<int>{}));
    EXPECT_EQ(Ids(t.m_countedFields), (std::vector<int>{406, 407, 408, 409, 410, 411, 412, 413}));
    EXPECT_EQ(Ids(t.m_computedNameFields), (std::vector<int>{332}));
    // The surname is the one required and the one unique field.
    EXPECT_EQ(Ids(t.m_requiredFields), (std::vector<int>{96}));
    EXPECT_EQ(Ids(t.m_uniqueFields), (std::vector<int>{96, 95, 94}));
    // The handler flag and the retired id are not fields of the type.
    for (int id : {107, 375})
        EXPECT_FALSE(t.HasField(id)) << id;
}

struct RowCase {
    int id;
    FieldKind kind;
    DWORD flags;
    const char* definition;
};

// Rows as the table lists them, one of each shape: the labels with their three different
// lines, the multi-line texts, the internal flags, the dates with partial dates, the counts.
TEST(ContactKind, RowsAsRegistered)
{
    const CFieldTable& t = Kind();
    const RowCase cases[] = {
        {96, FieldKindText, 0x53E, "~Surname~/~Organisation~\n~Surname~/~Organisation~\n~Surname~\nSurname\n0"},
        {94, FieldKindText, 0x52E, "~ContactTitle~\n~ContactTitle~\n~ContactTitle~\nTitle\n0"},
        {102, FieldKindText, 0x1040C, "~Address~\n~Address~\n~Address~\nAddress\n0"},
        {104, FieldKindText, 0x70E, "~WebSite~\n~WebSite~\n~WebSite~\nWebsite\n25"},
        {5, FieldKindText, 0x1040C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0"},
        {118, FieldKindText, 0x1060C, "~Breeder~ ~Of~\n~Breeder~ ~Of~\n~Breeder~ ~Of~\nBreederOf\n20"},
        {115, FieldKindFlag, 0x2050E, "~PetShop~?\n~PetShop~?\n~PetShop~?\nIsPetShop\n4"},
        {122, FieldKindFlag, 0x20007, "Is User Contact\nIs User Contact\nIs User Contact\nIsUserContact\n4"},
        {123, FieldKindFlag, 0x20007, "Gosh You Are Nosy\nGosh You Are Nosy\nGosh You Are Nosy\nGoshYouAreNosy\n4"},
        {124, FieldKindFlag, 0x20007,
         "Mind Your Own Business\nMind Your Own Business\nMind Your Own Business\nMindYourOwnBusiness\n4"},
        {369, FieldKindDate, 0x8010E,
         "~Child~/~Animal~ ~SaleEnquiry~ ~Date~\n~Child~/~Animal~ ~SaleEnquiry~ ~Date~\n~SaleEnquiry~ "
         "~Date~\nSaleEnqDate\n10"},
        {371, FieldKindText, 0x90E, "~Address~ ~Format~\n~Address~ ~Format~\n~Address~ ~Format~\nAddressFormat\n0"},
        {409, FieldKindCount, 0x200001, "#~SoldTo~\n#~SoldTo~\n#~SoldTo~\nSoldToCount\n4"},
        {422, FieldKindText, 0x50E,
         "~Phone~ (~Alternate~)\n~Phone~ (~ShortAlternate~)\n~Phone~ (~ShortAlternate~)\nPhoneAlt\n15"},
        {424, FieldKindText, 0x50E, "~Cattery~ ~ShortNumber~\n~Cattery~ ~ShortNumber~\n~Cattery~ ~ShortNumber~\nPrefixNo\n0"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(t.GetFieldKind(c.id), c.kind);
        EXPECT_EQ(t.GetFieldFlags(c.id), c.flags);
        CString definition;
        EXPECT_TRUE(t.m_labels.Lookup(t.GetIdentifier(c.id), definition));
        EXPECT_STREQ(definition.GetString(), c.definition);
    }
    // The flags carry the yes/no words and no pictures.
    const CStringArray* words = t.GetFlagWords(105);
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->GetSize(), 3);
    EXPECT_STREQ((*words)[1].GetString(), "Yes");
    int no = 0, yes = 0, notSet = 0;
    t.GetFlagImages(105, &no, &yes, &notSet);
    EXPECT_EQ(no, -1);
    EXPECT_EQ(yes, -1);
    EXPECT_EQ(notSet, -1);
}

// Internal fields are never offered: they are kept out of the names and of the sort, find
// and column lists; every other field is named under its internal name.
TEST(ContactKind, InternalFieldsStayOutOfTheLists)
{
    const CFieldTable& t = Kind();
    for (int id : {122, 123, 124}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(t.m_hiddenFields.Contains(id));
        EXPECT_FALSE(t.m_sortFields.Contains(id));
        EXPECT_FALSE(t.m_findFields.Contains(id));
    }
    for (const char* name : {"IsUserContact", "GoshYouAreNosy", "MindYourOwnBusiness"}) {
        CString caption;
        EXPECT_FALSE(t.m_fieldCaptions.Lookup(name, caption)) << name;
    }
    CString caption;
    ASSERT_TRUE(t.m_fieldCaptions.Lookup("IsBreeder", caption));
    EXPECT_STREQ(caption.GetString(), "Breeder?");
    // The multi-line lists are found but not sorted on.
    EXPECT_FALSE(t.m_sortFields.Contains(117));
    EXPECT_TRUE(t.m_findFields.Contains(117));
}

// The ten computed names, listed with the fields.
TEST(ContactKind, ComputedNames)
{
    const CFieldTable& t = Kind();
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        {"FullName", "Full Name"},
        {"Attributes", "Attributes"},
        {"OwnedCount", "#Owned"},
        {"BredCount", "#Bred"},
        {"PurchasedFromCount", "#Bought From"},
        {"SoldToCount", "#Sold To"},
        {"VetRecordCount", "#Vet Records"},
        {"VaccinationRecordCount", "#Vaccination Records"},
        {"AccountingRecordCount", "#Accounting Records"},
        {"AppointmentRecordCount", "#Appointments/Tasks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString caption;
        ASSERT_TRUE(t.m_fieldCaptions.Lookup(c.name, caption));
        EXPECT_STREQ(caption.GetString(), c.caption);
        bool listed = false;
        for (int i = 0; i < t.m_exportedFieldNames.GetSize(); ++i)
            listed = listed || t.m_exportedFieldNames[i] == c.name;
        EXPECT_TRUE(listed);
    }
}

} // namespace
