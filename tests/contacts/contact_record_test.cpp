// The contact record: entries of every layout read from bytes built by hand, a new
// contact's roles and country, the format fields, the e-mail and web-site marks, the
// summary, the name criteria and sort keys, the counted link types, the sample contacts,
// and a damaged entry in a database.
#include "contacts/contact_record.h"
#include "core/storage/database_exception.h"
#include "database/document/register_parts.h"
#include "database/formats/field_format_list.h"
#include "database/indexes/selection_criteria.h"
#include "lists/items/name_only/contact_titles.h"
#include "platform/files/profile.h"
#include "platform/files/registry.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/registers/record_register.h"
#include "store/roles/field_role_arrays.h"
#include "tests/shell/app_fixture.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/formats/field_formats.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

void Kind()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterContactKind();
        return true;
    }();
    (void)done;
}

std::unique_ptr<CContactRecord> NewContact()
{
    Kind();
    auto record = std::make_unique<CContactRecord>();
    record->InitFieldSlots();
    return record;
}

std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

// The old layouts' lists: each layout extends the one before.
TEST(ContactLayouts, ListsOfTheOlderLayouts)
{
    auto c = NewContact();
    const std::vector<int> flags0 = {105, 106, 108, 109, 110, 111, 112, 113, 115, 114, 116};
    EXPECT_EQ(Ids(c->GetLayoutFlagFields(0)), flags0);
    EXPECT_EQ(Ids(c->GetLayoutFlagFields(1)), flags0);
    EXPECT_EQ(Ids(c->GetLayoutFlagFields(3)),
              (std::vector<int>{105, 106, 108, 109, 110, 111, 112, 113, 115, 114, 116, 121, 122, 123, 124}));
    EXPECT_EQ(Ids(c->GetLayoutFlagFields(8)),
              (std::vector<int>{105, 106, 108, 109, 110, 111, 112, 113, 115, 114, 116, 121, 122,
                                123, 124, 125, 363, 364, 365, 366, 367, 383, 384, 385, 386, 387}));
    EXPECT_EQ(Ids(c->GetLayoutTextFields(0)),
              (std::vector<int>{96, 95, 94, 97, 98, 2, 3, 4, 101, 102, 104, 5, 99, 100, 103}));
    EXPECT_EQ(Ids(c->GetLayoutTextFields(4)),
              (std::vector<int>{96, 95, 94, 97, 98, 2, 3, 4, 101, 102, 104, 5, 99, 100, 103, 117, 118, 119, 120}));
    EXPECT_EQ(Ids(c->GetLayoutTextFields(7)),
              (std::vector<int>{96,  95,  94,  97,  98,  2,   3,   4,   101, 102, 104, 5,   99,
                                100, 103, 117, 118, 119, 120, 370, 371, 372, 373, 374, 376, 377}));
    EXPECT_EQ(Ids(c->GetLayoutDateFields(4)), std::vector<int>{});
    EXPECT_EQ(Ids(c->GetLayoutDateFields(5)), (std::vector<int>{368, 369}));
    EXPECT_EQ(Ids(c->GetLayoutDateFields(6)), (std::vector<int>{368, 369, 378, 379, 380, 381, 382}));
    EXPECT_EQ(Ids(c->GetLayoutCurrencyFields(5)), std::vector<int>{});
    EXPECT_EQ(Ids(c->GetLayoutCurrencyFields(8)), (std::vector<int>{388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(c->GetLayoutIntFields(5)), std::vector<int>{});
    EXPECT_EQ(Ids(c->GetLayoutIntFields(6)), (std::vector<int>{393, 394, 395, 396, 397}));
    // Layout 9 is the field table's own; later ones, and the kinds a contact never had,
    // have no lists.
    for (int layout : {9, 10, 255}) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(c->GetLayoutFlagFields(BYTE(layout)).GetCount(), 0);
        EXPECT_EQ(c->GetLayoutTextFields(BYTE(layout)).GetCount(), 0);
        EXPECT_EQ(c->GetLayoutDateFields(BYTE(layout)).GetCount(), 0);
        EXPECT_EQ(c->GetLayoutIntFields(BYTE(layout)).GetCount(), 0);
    }
    for (int layout = 0; layout <= 8; ++layout) {
        EXPECT_EQ(c->GetLayoutTimeFields(BYTE(layout)).GetCount(), 0);
        EXPECT_EQ(c->GetLayoutLinkFields(BYTE(layout)).GetCount(), 0);
    }
}

// Entries made byte by byte as the earlier versions wrote them: the type byte 0x82, the
// layout, a flag byte above layout 5, the flag group of two bits a field (10 yes, 01 no,
// 00 not set), then per group a presence bit a field and the present values; dates are the
// year (two bytes, low first), the day and the month; a short text is 0x80 + its length.
TEST(ContactLayouts, HandBuiltEntriesOfEachLayout)
{
    // Layout 0: flags 11 (breeder and vet yes), texts 15 (the surname "Smith").
    const Bytes v0 = {0x82, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x85, 'S', 'm', 'i', 't', 'h'};
    auto c0 = NewContact();
    ASSERT_TRUE(c0->UnpackEntry(nullptr, v0.data(), DWORD(v0.size())));
    EXPECT_STREQ(c0->GetTextOr(kContactFieldSurname, "").GetString(), "Smith");
    EXPECT_EQ(c0->GetIntOr(kContactFieldIsBreeder, -1), 1);
    EXPECT_EQ(c0->GetIntOr(kContactFieldIsVet, -1), 1);
    for (int id : {106, 121, 122, 123, 124, 125, 363, 367, 117, 370, 371, 422, 376, 368, 378, 388, 393})
        EXPECT_TRUE(c0->IsFieldNotSet(id)) << id;

    // Layout 3: flags 15, the three internal marks yes; texts 19, none present.
    const Bytes v3 = {0x82, 0x03, 0x00, 0x00, 0x00, 0xA8, 0x00, 0x00, 0x00};
    auto c3 = NewContact();
    ASSERT_TRUE(c3->UnpackEntry(nullptr, v3.data(), DWORD(v3.size())));
    for (int id : {kContactFieldIsUserContact, kContactFieldHasEmail, kContactFieldHasWebsite})
        EXPECT_EQ(c3->GetIntOr(id, -1), 1) << id;
    EXPECT_TRUE(c3->IsFieldNotSet(kContactFieldIsShowOrganisingBody));
    EXPECT_TRUE(c3->IsFieldNotSet(kContactFieldStudEnquiry));

    // Layout 5: flags 21 (the sale enquiry yes), texts 20, dates 2 (the stud enquiry on
    // 1 March 2025); no user dates yet.
    const Bytes v5 = {0x82, 0x05, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x80, 0xE9, 0x07, 0x01, 0x03};
    auto c5 = NewContact();
    ASSERT_TRUE(c5->UnpackEntry(nullptr, v5.data(), DWORD(v5.size())));
    EXPECT_EQ(c5->GetIntOr(kContactFieldSaleEnquiry, -1), 1);
    EXPECT_EQ(c5->GetDateOr(kContactFieldStudEnquiryDate, DateValue()).Compare(DateValue(2025, 3, 1)), 0);
    EXPECT_TRUE(c5->IsFieldNotSet(kContactFieldSaleEnquiryDate));
    EXPECT_TRUE(c5->IsFieldNotSet(378));

    // Layout 8: the flag byte (an integer group follows); flags 26, texts 29 (PhoneAlt
    // "123" and PrefixNo "K9"), dates 7, amounts 5, counts 5 (the first user count 7); no
    // history fields yet.
    const Bytes v8 = {0x82, 0x08, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x28, 0x83, '1',  '2',  '3',  0x82, 'K',  '9',  0x00, 0x00, 0x80, 0x07};
    auto c8 = NewContact();
    ASSERT_TRUE(c8->UnpackEntry(nullptr, v8.data(), DWORD(v8.size())));
    EXPECT_STREQ(c8->GetTextOr(kContactFieldPhoneAlt, "").GetString(), "123");
    EXPECT_STREQ(c8->GetTextOr(kContactFieldPrefixNumber, "").GetString(), "K9");
    EXPECT_TRUE(c8->IsFieldNotSet(kContactFieldEmailAlt));
    EXPECT_EQ(c8->GetIntOr(393, -1), 7);
    EXPECT_TRUE(c8->IsFieldNotSet(440));
    EXPECT_TRUE(c8->IsFieldNotSet(436));
}

// The current layout writes what it reads, the history fields with the rest.
TEST(ContactLayouts, CurrentLayoutRoundTrips)
{
    auto c = NewContact();
    c->SetTextField(kContactFieldSurname, "Smith");
    c->SetTextField(kContactFieldPrefixNumber, "K9");
    c->SetTextField(440, "Imported");
    c->SetFlagField(kContactFieldIsJudge, 0);
    c->SetDate(kContactFieldSaleEnquiryDate, DateValue(2024, 12, 31));
    c->SetInt(397, 12);
    CGrowBuffer bytes;
    c->PackEntry(nullptr, bytes);
    ASSERT_GE(bytes.m_nLength, 2u);
    EXPECT_EQ(bytes.m_pData[0], 0x82);
    EXPECT_EQ(bytes.m_pData[1], 9);
    auto back = NewContact();
    ASSERT_TRUE(back->UnpackEntry(nullptr, bytes.m_pData, bytes.m_nLength));
    EXPECT_STREQ(back->GetTextOr(kContactFieldSurname, "").GetString(), "Smith");
    EXPECT_STREQ(back->GetTextOr(kContactFieldPrefixNumber, "").GetString(), "K9");
    EXPECT_STREQ(back->GetTextOr(440, "").GetString(), "Imported");
    EXPECT_EQ(back->GetIntOr(kContactFieldIsJudge, -1), 0);
    EXPECT_EQ(back->GetDateOr(kContactFieldSaleEnquiryDate, DateValue()).Compare(DateValue(2024, 12, 31)), 0);
    EXPECT_EQ(back->GetIntOr(397, -1), 12);
    EXPECT_TRUE(back->IsFieldNotSet(kContactFieldIsVet));
}

TEST(ContactLayouts, DamagedEntriesDoNotRead)
{
    const Bytes good = {0x82, 0x00, 0x80, 0x80, 0x00, 0x80, 0x00, 0x85, 'S', 'm', 'i', 't', 'h'};
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"a byte too many",
         [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         }()},
        {"a mating's type byte",
         [&] {
             Bytes b = good;
             b[0] = 0x95;
             return b;
         }()},
        {"layout 6 whose flag byte says no integer group, with one",
         Bytes{0x82, 0x06, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x07}},
    };
    for (const auto& c : cases) {
        auto record = NewContact();
        EXPECT_FALSE(record->UnpackEntry(nullptr, c.bytes.data(), DWORD(c.bytes.size()))) << c.what;
    }
}

class ContactPreferences : public ::testing::Test {
protected:
    void SetUp() override { m_country = DefaultCountry; }
    void TearDown() override { DefaultCountry = m_country; }
    CString m_country;
};

// Each bit of the role mask sets its role to yes; bit 0x4 and the bits above 0x40000 set
// nothing.
TEST_F(ContactPreferences, RoleMaskOfANewContact)
{
    DefaultCountry = "";
    const struct {
        DWORD bit;
        int field;
    } table[] = {
        {0x1, 105},    {0x2, 106},    {0x8, 108},    {0x10, 121},    {0x20, 110},    {0x40, 111},
        {0x80, 112},   {0x100, 113},  {0x200, 116},  {0x400, 114},   {0x800, 115},   {0x1000, 109},
        {0x2000, 125}, {0x4000, 363}, {0x8000, 364}, {0x10000, 365}, {0x20000, 366}, {0x40000, 367},
    };
    const int roles[] = {105, 106, 108, 109, 110, 111, 112, 113, 114, 115, 116, 121, 125, 363, 364, 365, 366, 367};
    for (const auto& row : table) {
        SCOPED_TRACE(row.bit);
        auto c = NewContact();
        c->InitNewRecord(COwningPtrArray(), row.bit);
        for (int id : roles)
            EXPECT_EQ(c->GetIntOr(id, -1), id == row.field ? 1 : -1) << id;
        CFieldIdList ids;
        c->GetInitialisedFieldIds(row.bit, ids);
        EXPECT_TRUE(ids.Contains(row.field));
        EXPECT_FALSE(ids.Contains(kContactFieldCountry));
    }
    for (DWORD bit : {0x4u, 0x80000u, 0x80000000u}) {
        auto c = NewContact();
        c->InitNewRecord(COwningPtrArray(), bit);
        for (int id : roles)
            EXPECT_TRUE(c->IsFieldNotSet(id)) << bit << " " << id;
    }
}

TEST_F(ContactPreferences, BreederAndVetWithThePreferredCountry)
{
    DefaultCountry = "United Kingdom";
    auto c = NewContact();
    c->InitNewRecord(COwningPtrArray(), 0x1 | 0x20);
    EXPECT_EQ(c->GetIntOr(kContactFieldIsBreeder, -1), 1);
    EXPECT_EQ(c->GetIntOr(kContactFieldIsVet, -1), 1);
    EXPECT_TRUE(c->IsFieldNotSet(kContactFieldIsJudge));
    EXPECT_STREQ(c->GetTextOr(kContactFieldCountry, "").GetString(), "United Kingdom");
    CFieldIdList ids;
    c->GetInitialisedFieldIds(0x20 | 0x1, ids);
    // The mask's fields in the table's order (breeder before vet), the country last.
    const int breeder = ids.IndexOf(kContactFieldIsBreeder), vet = ids.IndexOf(kContactFieldIsVet);
    ASSERT_GE(breeder, 0);
    EXPECT_LT(breeder, vet);
    EXPECT_EQ(ids.GetAt(ids.GetCount() - 1), kContactFieldCountry);
}

TEST(ContactRecord, FormatFields)
{
    auto c = NewContact();
    const struct {
        int field, format;
    } cases[] = {{98, 372}, {422, 372}, {99, 373}, {100, 374}, {102, 371}, {101, 0}, {96, 0}, {104, 0}};
    for (const auto& row : cases)
        EXPECT_EQ(c->GetMaskFieldId(row.field), row.format) << row.field;
}

// The e-mail and web-site marks follow their fields on every change; an emptied field
// turns its mark to no.
TEST(ContactRecord, EmailAndWebsiteMarks)
{
    auto c = NewContact();
    c->SetTextField(kContactFieldSurname, "Smith");
    c->SetTextField(kContactFieldEmail, "mary@example.org");
    c->OnAdded(1);
    EXPECT_EQ(c->GetIntOr(kContactFieldHasEmail, -1), 1);
    EXPECT_EQ(c->GetIntOr(kContactFieldHasWebsite, -1), 0);
    c->SetTextField(kContactFieldEmail, "");
    c->SetTextField(kContactFieldWebsite, "example.org");
    c->OnStored(2);
    EXPECT_EQ(c->GetIntOr(kContactFieldHasEmail, -1), 0);
    EXPECT_EQ(c->GetIntOr(kContactFieldHasWebsite, -1), 1);
    // The check and repair puts marks right that an older version left wrong.
    c->SetFlagField(kContactFieldHasWebsite, 0);
    c->RecomputeDerivedFields();
    EXPECT_EQ(c->GetIntOr(kContactFieldHasWebsite, -1), 1);
}

// The cattery's word is the vocabulary's ("Vivezudy").
TEST(ContactRecord, SummaryAndCountedLinks)
{
    auto c = NewContact();
    EXPECT_STREQ(c->GetSummaryTemplate().GetString(),
                 "    Title: <Title>\n    Forenames/Initials: <Forenames>\n    Surname/Organisation: <Surname>\n"
                 "    Vivezudy: <Prefixes>\n    Phone: <Phone>\n");
    const struct {
        int field, linkType;
    } counts[] = {{406, 4}, {407, 5}, {408, 6}, {409, 7}, {410, 14}, {411, 16}, {412, 23}, {413, 21}};
    for (const auto& row : counts) {
        std::vector<int> types = {99};
        c->GetBackReferenceLinkTypes(row.field, types);
        EXPECT_EQ(types, std::vector<int>{row.linkType}) << row.field;
    }
    std::vector<int> types = {99};
    c->GetBackReferenceLinkTypes(96, types);
    EXPECT_TRUE(types.empty());
}

TEST(ContactRecord, NameCriteriaAndSortKeys)
{
    Kind();
    CSelectionCriteria criteria;
    criteria.AddCondition(new CTextMatch(97));
    criteria.m_nMode = CSelectionCriteria::kRelaxed;
    MakeContactNameCriteria(criteria, "Mrs", nullptr, "Smith");
    EXPECT_EQ(criteria.m_nMode, 0);
    ASSERT_EQ(criteria.GetConditionCount(), 3);
    const struct {
        int field, mode;
        const char* pattern;
    } expected[] = {{94, kModeSpecific, "Mrs"}, {95, kModeNoValue, ""}, {96, kModeSpecific, "Smith"}};
    for (int i = 0; i < 3; ++i) {
        const auto* match = dynamic_cast<const CTextMatch*>(criteria.GetCondition(i));
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->m_nFieldId, expected[i].field);
        EXPECT_EQ(match->m_nMode, expected[i].mode);
        if (expected[i].mode == kModeSpecific) {
            EXPECT_STREQ(match->m_strPattern.GetString(), expected[i].pattern);
            EXPECT_EQ(match->m_nFlags, DWORD(4)) << "exact, ignoring case";
        }
    }
    MakeContactNameCriteria(criteria, "", "", "");
    ASSERT_EQ(criteria.GetConditionCount(), 3);
    EXPECT_EQ(criteria.GetCondition(2)->m_nMode, kModeNoValue);

    CSortKeyArray keys;
    AddContactLinkSortKeys(keys, 50);
    AddContactSortKeys(keys);
    ASSERT_EQ(keys.GetSize(), 6);
    const int order[] = {96, 95, 94};
    for (int i = 0; i < 3; ++i) {
        const auto* link = dynamic_cast<const CLinkSortKey*>(keys.GetKey(i));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->m_nFieldId, 50);
        EXPECT_TRUE(link->IsAscending());
        const auto* inner = dynamic_cast<const CTextSortKey*>(link->m_pSecondary);
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->m_nFieldId, order[i]);
        const auto* plain = dynamic_cast<const CTextSortKey*>(keys.GetKey(3 + i));
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->m_nFieldId, order[i]);
        EXPECT_TRUE(plain->IsAscending());
    }
}

class ContactDatabase : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        // The registers' indexes are made through it; a test run on its own has no other.
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact,
                                  {RegisterContactKind, [] { return &GetContactFieldTable(); }, AddSampleContacts});
    }
    CRecordRegister& Contacts() { return GetMainDatabaseDoc()->GetMainRegister(kRegContact); }
    LONG Find(const char* fullName)
    {
        CRecordRegister& reg = Contacts();
        for (LONG n = 0; n < 100; ++n)
            if (reg.IsAllocated(n)) {
                CString name;
                reg.GetRecordName(name, n);
                if (name == fullName)
                    return n;
            }
        return -1;
    }
};

// The seventeen sample contacts, their roles and what the show managers manage, as a
// British machine has them (regional settings of the United Kingdom): British addresses in
// the address formats their lines fit, phone numbers in the British format, the breeders
// abroad in Australia and the United States.
TEST_F(ContactDatabase, SampleContacts)
{
    WriteProfileString("intl", "iCountry", "44");
    ResetLocaleSettings();
    ASSERT_TRUE(Start());
    GetMainDatabaseDoc()->AddSampleData();
    WriteProfileString("intl", "iCountry", nullptr);
    ResetLocaleSettings();
    CRecordRegister& reg = Contacts();
    EXPECT_EQ(reg.m_allocated.GetCount(), 17);
    const struct {
        const char* name;
        std::vector<int> yes;
        const char* country;
    } cases[] = {
        {"Mrs Ann Hartley", {105, 109}, "United Kingdom"},
        {"Mr Peter Lomax", {}, "United Kingdom"},
        {"Mr Robert Fenwick", {105, 109, 106}, "United Kingdom"},
        {"Mme Sylvie Marchand", {105}, "Australia"},
        {"Herr Jonas Vogel", {105}, "United States"},
        {"Brookside Veterinary Practice", {110}, "United Kingdom"},
        {"Meadow Feeds Ltd", {112, 121}, "United Kingdom"},
        {"Mr Alan Brierley", {109, 108}, "United Kingdom"},
    };
    const int flags[] = {112, 105, 110, 109, 106, 121, 108};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG n = Find(c.name);
        ASSERT_GE(n, 0);
        CRecord* r = reg.GetRecord(n);
        for (int id : flags) {
            const bool yes = std::find(c.yes.begin(), c.yes.end(), id) != c.yes.end();
            EXPECT_EQ(r->GetIntOr(id, -1), yes ? 1 : 0) << id;
        }
        EXPECT_STREQ(r->GetTextOr(kContactFieldCountry, "").GetString(), c.country);
    }
    CRecord* hartley = reg.GetRecord(Find("Mrs Ann Hartley"));
    EXPECT_STREQ(hartley->GetTextOr(kContactFieldPrefixes, "").GetString(), "Hartfield");
    EXPECT_STREQ(hartley->GetTextOr(kContactFieldEmail, "").GetString(), "ann@hartfield.example");
    EXPECT_EQ(hartley->GetIntOr(kContactFieldHasEmail, -1), 1);
    EXPECT_EQ(std::string(hartley->GetTextOr(kContactFieldAddress, "").GetString()).find("Mill Lane"), 17u);
    // Four lines, the county and the postcode on the last with their comma.
    EXPECT_STREQ(hartley->GetTextOr(kContactFieldAddress, "").GetString(),
                 "Hartfield House\r\nMill Lane\r\nLowbridge\r\nAnyshire, LB4 2QT");
    EXPECT_STREQ(hartley->GetTextOr(kContactFieldAddressFormat, "").GetString(), "UK-4line");
    EXPECT_STREQ(hartley->GetTextOr(kContactFieldPhone, "").GetString(), "01632 960112");
    EXPECT_STREQ(hartley->GetTextOr(kContactFieldPhoneFormat, "").GetString(), "Area Num");
    // A comma inside a line stays in that line.
    CRecord* feeds = reg.GetRecord(Find("Meadow Feeds Ltd"));
    EXPECT_STREQ(feeds->GetTextOr(kContactFieldAddress, "").GetString(),
                 "Unit 4, Riverside Estate\r\nLowbridge\r\nAnyshire, LB4 9RE");
    EXPECT_STREQ(feeds->GetTextOr(kContactFieldAddressFormat, "").GetString(), "UK-3line");
    CRecord* abroad = reg.GetRecord(Find("Herr Jonas Vogel"));
    EXPECT_STREQ(abroad->GetTextOr(kContactFieldAddressFormat, "").GetString(), "International-4line");
    EXPECT_STREQ(abroad->GetTextOr(kContactFieldPhoneFormat, "").GetString(), "Country Area-Exchg-Num");
    CRecord* brierley = reg.GetRecord(Find("Mr Alan Brierley"));
    // The show's name is made of the words of the current vocabulary.
    EXPECT_STREQ(brierley->GetTextOr(kContactFieldShowSecretaryOf, "").GetString(),
                 ExpandedTerms("~Child~town ~Animal~ Show").GetString());
}

// Each of the three sets of sample contacts, chosen by the country of the regional settings:
// every address fits the address format it names, every phone number its phone format, and
// the countries are those of the set (the United Kingdom first, so 44 is the British set
// though it is a country with value-added tax as well).
TEST_F(ContactDatabase, EachSetOfSampleContactsFitsTheFormatsItNames)
{
    ASSERT_TRUE(Start());
    CMainDatabaseDoc* doc = GetMainDatabaseDoc();
    const struct {
        const char* country;
        const char* home;
        const char* abroad1;
        const char* abroad2;
        const char* addressFamily;
        const char* phoneFormat;
        const char* hartleyLastLine;
    } sets[] = {
        {"44", "United Kingdom", "Australia", "United States", "UK-", "Area Num", "Anyshire, LB4 2QT"},
        {"49", "United Kingdom", "Australia", "United States", "International-", "Country Area-Num", "United Kingdom"},
        {"1", "United States", "Australia", "United Kingdom", "USA-", "Area-Exchg-Num", "43001"},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.country);
        WriteProfileString("intl", "iCountry", set.country);
        ResetLocaleSettings();
        app->OnFileNew(); // its question answered OK: "Create sample data"
        doc = GetMainDatabaseDoc();
        CRecordRegister& reg = Contacts();
        EXPECT_EQ(reg.m_allocated.GetCount(), 17);
        for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = reg.m_allocated.FindNext(n + 1)) {
            CRecord* r = reg.GetRecord(n);
            CString name;
            reg.GetRecordName(name, n);
            SCOPED_TRACE(name.GetString());
            const CString address = r->GetTextOr(kContactFieldAddress, "");
            const CString addressFormat = r->GetTextOr(kContactFieldAddressFormat, "");
            CFieldFormat format;
            ASSERT_TRUE(format.LoadNamed(doc->m_pAddressFormats->m_settings, addressFormat)) << addressFormat;
            EXPECT_EQ(format.CheckData(address), "") << address;
            // One line of the address for each line of the format.
            CString lines = address, formatLines = format.m_strDefinition;
            EXPECT_EQ(lines.Remove('\n'), formatLines.Remove('\n')) << address << " / " << addressFormat;
            const CString phone = r->GetTextOr(kContactFieldPhone, "");
            if (!phone.IsEmpty()) {
                const CString phoneFormat = r->GetTextOr(kContactFieldPhoneFormat, "");
                ASSERT_TRUE(format.LoadNamed(doc->m_pPhoneFormats->m_settings, phoneFormat)) << phoneFormat;
                EXPECT_EQ(format.CheckData(phone), "") << phone;
            }
            const CString country = r->GetTextOr(kContactFieldCountry, "");
            if (name == "Mme Sylvie Marchand") {
                EXPECT_EQ(country, set.abroad1);
            } else if (name == "Herr Jonas Vogel") {
                EXPECT_EQ(country, set.abroad2);
            } else {
                EXPECT_EQ(country, set.home);
                EXPECT_EQ(addressFormat.Find(set.addressFamily), 0) << addressFormat;
                if (!phone.IsEmpty()) {
                    EXPECT_EQ(r->GetTextOr(kContactFieldPhoneFormat, ""), set.phoneFormat);
                }
            }
        }
        const CString hartley = reg.GetRecord(Find("Mrs Ann Hartley"))->GetTextOr(kContactFieldAddress, "");
        EXPECT_EQ(hartley.Mid(hartley.ReverseFind('\n') + 1), set.hartleyLastLine);
    }
    WriteProfileString("intl", "iCountry", nullptr);
    ResetLocaleSettings();
}

// The words of the contact titles' list, in the program's terms. The spelling is the
// user's preference, given here: without it the program takes it from the regional
// settings, which other tests of the same run set as they need.
TEST_F(ContactDatabase, TheTitleListsWords)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Quenmar\\Vellory\\Preferences", &key), ERROR_SUCCESS);
    const DWORD american = 1;
    RegSetValueEx(key, "AmericanEnglish", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&american), sizeof american);
    RegCloseKey(key);
    ASSERT_TRUE(Start());
    EXPECT_EQ(std::string(ContactTitleKindName().GetString()), "Contact Title");
    EXPECT_EQ(std::string(ContactTitlePluralName().GetString()), "Contact Titles");
    EXPECT_EQ(std::string(ContactTitleDescription().GetString()),
              "This list of standard titles may be customized by selecting Contact Titles... from the Configure "
              "menu.");
}

// Damage in a stored contact's bytes ends the work with the database exception.
TEST_F(ContactDatabase, DamagedEntryRaisesTheDatabaseException)
{
    ASSERT_TRUE(Start());
    CRecordRegister& reg = Contacts();
    for (const char* surname : {"Smith", "Smithson", "Jones"}) {
        CRecord* r = reg.AddNewRecord();
        r->SetTextField(kContactFieldSurname, surname);
    }
    reg.PackChangedClusters();
    CRecordCluster* cluster = reg.GetCluster(0);
    ASSERT_NE(cluster, nullptr);
    // The layout byte of the second contact's fields names a layout no version wrote.
    cluster->m_buffer.m_pData[cluster->m_offsets[3] + 1] = 0x40;
    try {
        reg.GetRecord(1);
        ADD_FAILURE() << "no exception";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, kClusterDamaged);
    }
}

} // namespace
