// The show record type as it registers itself: its settings and fields, the field lists of
// the entries older versions wrote (layouts 0 to 9) and what an older entry reads back as,
// the awards text, a copy's follow-up flags, its 28 report layouts, its export layouts and
// its Record Details texts.
#include "tests/health/show_fixture.h"

#include "breeding/mating_record.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "core/text/byte_buffer.h"
#include "health/vaccinations/vaccination_record.h"
#include "health/vet_visits/vet_visit_record.h"
#include "store/fields/field_table.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace showtest;

namespace {

// Copies the ids in list order, so a comparison with a vector also fails on a changed order or a
// repeated id, and the test output shows both lists.
std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i));
    return ids;
}

// Makes a record that belongs to no document. The kinds are registered before the record is made
// and its field slots are set up, so a test can call this first.
std::unique_ptr<CShowRecord> NewRecord()
{
    RegisterKinds();
    auto record = std::make_unique<CShowRecord>();
    record->InitFieldSlots();
    return record;
}

TEST(ShowKind, SettingsOfTheType)
{
    // Each test without a fixture registers the kinds itself, so it can run alone or in any order.
    // In one process this happens several times on the same table, and the results must stay the
    // same.
    RegisterKinds();
    const CFieldTable& t = GetShowFieldTable();
    EXPECT_EQ(t.m_strTypeKey, "Showing");
    EXPECT_EQ(t.m_byRecordType, 150);
    EXPECT_EQ(t.m_byCurrentLayout, 10);
    EXPECT_EQ(t.m_byFlagByteLimit, 7);
    EXPECT_EQ(t.m_nGoToCommand, 35227u);
    EXPECT_EQ(t.m_nIconId, 1556u);
    EXPECT_EQ(t.m_nReferenceField, 155);
    EXPECT_EQ(t.m_nRegisterIndex, 8);
    EXPECT_EQ(t.m_strSingular, "show record");
    EXPECT_EQ(t.m_strPlural, "show records");
    // The order of the ids is part of the expectation, not just which ids are there.
    EXPECT_EQ(Ids(t.m_tokenFields), (std::vector<int>{155, 165, 157, 160, 200, 193, 2, 3, 4, 376, 377}));
    EXPECT_EQ(t.m_strTitleTemplate, "<VivezudShortTitledName>, <ShowName>, <ShowDate>, <ClassName>");
}

TEST(ShowKind, FieldTable)
{
    RegisterKinds();
    CFieldTable& t = GetShowFieldTable();
    // A label is five parts separated by line breaks: three captions, of which the third is often
    // the shortest, then the identifier, then a number. For field 155 the identifier is ShowName,
    // the same name that the title template uses as <ShowName>.
    const struct {
        int id;
        FieldKind kind;
        DWORD flags;
        const char* label;
    } fields[] = {
        {154, FieldKindLink, 0x1E, "~Animal~\n~Animal~\n~Animal~\nVivezud\n28"},
        {156, FieldKindDate, 0x8051E, "~Show~ ~Date~\n~Show~ ~Date~\n~Date~\nShowDate\n10"},
        {155, FieldKindText, 0x51E, "~Show~ ~Name~\n~Show~ ~Name~\n~Show~\nShowName\n20"},
        {157, FieldKindText, 0x51E, "~Class~ ~Name~\n~Class~ ~Name~\n~Class~\nClassName\n20"},
        {162, FieldKindLink, 0xE, "~Judge~\n~Judge~\n~Judge~\nJudge\n20"},
        {201, FieldKindLink, 0xE, "~ShowManager~\n~ShowManager~\n~ShowManager~\nShowSecretary\n20"},
        {202, FieldKindLink, 0xE, "~Organising~ ~Body~\n~Organising~ ~Body~\n~Organising~ ~Body~\nOrganisingBody\n20"},
        {208, FieldKindLink, 0xE, "~BIS~ ~Judge~\n~BIS~ ~Judge~\n~BIS~ ~Judge~\nBISJudge\n20"},
        {165, FieldKindText, 0x1040C, "~JudgesComments~\n~JudgesComments~\n~JudgesComments~\nComments\n0"},
        {159, FieldKindText, 0x50E,
         "~Catalogue~ ~ShortNumber~\n~Catalogue~ ~ShortNumber~\n~Catalogue~.\nCtlogNumber\n0"},
        {193, FieldKindText, 0x70E, "~Sponsor~\n~Sponsor~\n~Sponsor~\nSponsor\n0"},
        {200, FieldKindText, 0x1020C, "~Show~ ~Location~\n~Show~ ~Location~\n~Location~\nShowLocation\n0"},
        {212, FieldKindText, 0x50E, "~Class~ ~Type~\n~Class~ ~Type~\n~Type~\nType\n8"},
        {195, FieldKindDate, 0x8050E, "~Date~ ~Entered~\n~Date~ ~Entered~\n~Date~ ~Entered~\nEnteredDate\n10"},
        {194, FieldKindCurrency, 0x50E, "~EntryFee~\n~EntryFee~\n~EntryFee~\nEntryFee\n8"},
        {196, FieldKindCurrency, 0x50E, "~PrizeMoney~\n~PrizeMoney~\n~PrizeMoney~\nPrizeMoney\n8"},
        {166, FieldKindFlag, 0x2050E, "~CC~\n~CC~\n~CC~\nCC\n4"},
        {176, FieldKindFlag, 0x2050E, "~BestInShow~\n~BestInShow~\n~BIS~\nBIS\n4"},
        {204, FieldKindFlag, 0x20001,
         "Has Added Entry Fee Accounting Record\nHas Added Entry Fee Accounting Record\nHas Added Entry Fee "
         "Accounting Record\nHasAddedEntryFeeAccountingRecord\n4"},
        {211, FieldKindFlag, 0x50E, "~Sex~\n~Sex~\n~Sex~\nSex\n8"},
        {228, FieldKindFlag, 0x2050E, "~BestInShow~ ~Child~\n~BestInShow~ ~Child~\n~BIS~ ~Child~\nBISBaby\n4"},
        {359, FieldKindText, 0x1, "Shadow Points\nShadow Points\nShadow Points\nShadowPoints\n0"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.id);
        EXPECT_TRUE(t.HasField(f.id));
        EXPECT_EQ(t.GetFieldKind(f.id), f.kind);
        // The mask keeps the low 20 bits, so flags above them are not compared. A value such as
        // 0x8051E lies wholly inside the mask.
        EXPECT_EQ(t.GetFieldFlags(f.id) & 0xFFFFF, f.flags);
        CString label;
        // The definition is looked up by the field's identifier, not its id. A failed lookup ends
        // the test, because label would have nothing to compare; the trace above names the field.
        ASSERT_TRUE(t.FieldDefinitions().Lookup(t.GetIdentifier(f.id), label));
        EXPECT_EQ(label, f.label);
    }
    // The sex of a class: females (No), males (Yes) or both (not set).
    const CStringArray* sexes = t.GetFlagWords(kShowFieldSex);
    ASSERT_NE(sexes, nullptr);
    // The index of a word matches the sex in ClassInfo: 0 for No, 1 for Yes and 2 for not set. The
    // size is asserted first because index 2 is read next.
    ASSERT_EQ(sexes->GetSize(), 3);
    EXPECT_EQ(sexes->GetAt(2), "Both");
}

// The older layouts as the program's earlier versions wrote them, group by group.
TEST(ShowLayouts, FieldListsOfLayoutsZeroToNine)
{
    auto r = NewRecord();
    using V = std::vector<int>;
    // The digit in each name is the first layout that has the list, and it holds until a list with
    // a higher digit takes over. So flags0 serves layouts 0 to 2, flags3 only layout 3, and flags5
    // layouts 5 to 7.
    const V flags0 = {166, 167, 168, 169, 170, 171, 172, 173, 176};
    const V flags3 = {166, 167, 168, 169, 170, 171, 172, 173, 176, 203, 204, 205};
    const V flags4 = {166, 167, 168, 169, 170, 171, 172, 173, 176, 203, 204, 205, 211, 222, 226, 224};
    const V flags5 = {166, 167, 168, 169, 170, 171, 172, 173, 176, 203, 204, 205, 211, 222, 226, 224, 190, 228};
    V flags8 = flags5;
    for (int id : {383, 384, 385, 386, 387})
        flags8.push_back(id);
    // The lists are not sorted. Later layouts mostly add at the end: 200 follows 5 in layout 1,
    // and 212 follows 200 in layout 4. A new id must therefore not be slipped in by value.
    const V texts0 = {155, 157, 160, 161, 2, 3, 4, 158, 165, 159, 163, 164, 193, 5};
    V texts1 = texts0;
    texts1.push_back(200);
    V texts4 = texts1;
    texts4.push_back(212);
    V texts6 = texts4;
    texts6.insert(texts6.end(), {352, 353});
    V texts8 = texts6;
    texts8.insert(texts8.end(), {376, 377});
    // Written out in full because appending can't produce it: 199 stands in the middle, between
    // 193 and 5, while 359 goes to the end. The other ids are those of texts8 in the same order.
    const V texts9 = {155, 157, 160, 161, 2,   3,   4,   158, 165, 159, 163,
                      164, 193, 199, 5,   200, 212, 352, 353, 376, 377, 359};
    const V dates0 = {156, 195, 198};
    const V dates8 = {156, 195, 198, 378, 379, 380, 381, 382};
    const V money0 = {194, 196};
    const V money8 = {194, 196, 388, 389, 390, 391, 392};
    const V counts8 = {393, 394, 395, 396, 397};
    // Some steps change a single group: layouts 1 and 2 differ only in the link 202. Layouts 6 and
    // 7 have the same lists throughout. The current layout, 10, has no row, as the table is for
    // older entries only.
    const struct {
        int layout;
        V flags, texts, dates, currencies, links, counts;
    } layouts[] = {
        {0, flags0, texts0, dates0, money0, {154, 162}, {}},
        {1, flags0, texts1, dates0, money0, {154, 162, 201}, {}},
        {2, flags0, texts1, dates0, money0, {154, 162, 201, 202}, {}},
        {3, flags3, texts1, dates0, money0, {154, 162, 201, 202}, {}},
        {4, flags4, texts4, dates0, money0, {154, 162, 201, 202, 208}, {}},
        {5, flags5, texts4, dates0, money0, {154, 162, 201, 202, 208}, {}},
        {6, flags5, texts6, dates0, money0, {154, 162, 201, 202, 208}, {}},
        {7, flags5, texts6, dates0, money0, {154, 162, 201, 202, 208}, {}},
        {8, flags8, texts8, dates8, money8, {154, 162, 201, 202, 208}, counts8},
        {9, flags8, texts9, dates8, money8, {154, 162, 201, 202, 208}, counts8},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.layout);
        const BYTE layout = BYTE(l.layout);
        EXPECT_EQ(Ids(r->GetLayoutFlagFields(layout)), l.flags);
        EXPECT_EQ(Ids(r->GetLayoutTextFields(layout)), l.texts);
        EXPECT_EQ(Ids(r->GetLayoutDateFields(layout)), l.dates);
        // None of these ten layouts has a time field, so there is no column for them.
        EXPECT_EQ(Ids(r->GetLayoutTimeFields(layout)), V{});
        EXPECT_EQ(Ids(r->GetLayoutCurrencyFields(layout)), l.currencies);
        EXPECT_EQ(Ids(r->GetLayoutLinkFields(layout)), l.links);
        EXPECT_EQ(Ids(r->GetLayoutIntFields(layout)), l.counts);
    }
    // Beyond the table every list is empty.
    for (int layout : {10, 11, 200})
        EXPECT_EQ(r->GetLayoutTextFields(BYTE(layout)).GetCount(), 0) << layout;
}

// A record with every field given, packed as each older version wrote it and read back:
// what the layout held comes back, what it lacked reads as not set.
TEST(ShowLayouts, OlderEntriesReadBackWithoutTheFieldsTheyLacked)
{
    RegisterKinds();
    auto full = NewRecord();
    full->SetLink(kShowFieldAnimal, 3);
    full->SetTextField(kShowFieldShowName, "Spring Show");
    full->SetDate(kShowFieldShowDate, DateValue(2024, 5, 4));
    full->SetTextField(kShowFieldClassName, "Open");
    full->SetFlagField(kShowFieldCC, 1);
    full->SetFlagField(kShowFieldSex, 1);
    full->SetTextField(kShowFieldType, "Open");
    full->SetLink(kShowFieldBISJudge, 7);
    full->SetTextField(kShowFieldStatus, "Championship");
    full->SetTextField(kShowFieldKind, "National");
    full->SetTextField(kShowFieldPoints, "12");
    full->SetTextField(kShowFieldShadowPoints, "12");
    full->SetTextField(376, "user four");
    full->SetCurrency(kShowFieldEntryFee, Money("5.00"));
    full->SetDate(kFieldDateEntered, DateValue(2024, 4, 1));
    // Each row names fields that its layout has and fields that came later. Row 3 keeps a link,
    // two texts, a date, a flag and a currency, but lacks 211, 212 and 208, which arrive with
    // layout 4, as row 4 shows. Field 436 is in none of the lists of layouts 0 to 9, so every row
    // lacks it.
    const struct {
        int layout;
        std::vector<int> kept;
        std::vector<int> lacked;
    } cases[] = {
        {3, {154, 155, 156, 157, 166, 194}, {211, 212, 208, 352, 353, 376, 199, 359, 436}},
        {4, {211, 212, 208}, {352, 353, 376, 199, 359, 436}},
        {6, {352, 353}, {376, 199, 359, 436}},
        {8, {376}, {199, 359, 436}},
        {9, {199, 359, 376}, {436}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        CGrowBuffer bytes;
        full->PackEntryInLayout(nullptr, BYTE(c.layout), bytes);
        // A new record for each case, so that no field read back from an earlier layout can pass
        // for one of this layout.
        auto back = NewRecord();
        // The layout is not passed here, so the record has to learn it from the packed bytes.
        ASSERT_TRUE(back->UnpackEntry(nullptr, bytes.m_pData, bytes.m_nLength));
        for (int id : c.kept)
            EXPECT_FALSE(back->IsFieldNotSet(id)) << id;
        for (int id : c.lacked)
            EXPECT_TRUE(back->IsFieldNotSet(id)) << id;
    }
}

class ShowRecordTest : public ShowDocTest { };

// The award flags set to Yes by their medium names, in the awards' own order whatever
// the order of the fields, then the other awards.
TEST_F(ShowRecordTest, AwardsInTheirOrder)
{
    const DWORD animal = AddAnimal("Bramble", 1);
    Entry e;
    e.animal = animal;
    const DWORD n = AddShowRecord(e);
    const struct {
        // Flags in yes are set to 1 and those in no to 0; a flag in neither list stays not set.
        // Only a flag set to 1 may show up in the text.
        std::vector<int> yes;
        std::vector<int> no;
        const char* other;
        // The first case sets CC (166) before BIS (176), yet Best In Show must come first, so
        // neither the order of setting nor the ids decide. The other awards are added as they were
        // typed.
        const char* awards;
    } cases[] = {
        {{kShowFieldCC, kShowFieldBIS}, {kShowFieldGCC}, "Best Head", "Best In Show, CC, Best Head"},
        {{}, {kShowFieldGCC, kShowFieldBIS}, nullptr, ""},
        {{}, {}, "Best Head", "Best Head"},
        {{kShowFieldBISBaby, kShowFieldRBIS, kShowFieldBOS},
         {},
         nullptr,
         "Reserve Best In Show, Best Opposite Sex, Best In Show Baby"},
    };
    for (const auto& c : cases) {
        m_doc->BeginChanges(kChangeBulk);
        CRecord* r = m_doc->m_shows.BeginRecordChange(LONG(n));
        // All cases share one record, so the fourteen award flags are cleared each time. Otherwise
        // the CC of the first case would still be Yes in the second, which expects an empty text.
        for (int id : {166, 167, 168, 169, 170, 171, 172, 173, 176, 190, 222, 224, 226, 228})
            r->ClearField(id);
        // Needed for the same reason: the second case gives no other awards and would still show
        // "Best Head" from the first.
        r->ClearField(kShowFieldOtherAwards);
        for (int id : c.yes)
            r->SetFlagField(id, 1);
        for (int id : c.no)
            r->SetFlagField(id, 0);
        if (c.other)
            r->SetTextField(kShowFieldOtherAwards, c.other);
        m_doc->m_shows.StoreRecord(r);
        m_doc->CommitChanges(TRUE, nullptr);
        CString out;
        // The record is fetched again after the commit, so the text is worked out from what was
        // stored and not from the copy being edited.
        ASSERT_TRUE(m_doc->m_shows.GetRecord(LONG(n))->GetComputedField("awards", CStringArray(), 0, out));
        EXPECT_EQ(out, c.awards);
    }
}

// An animal's count of show records follows the show records that name it.
TEST_F(ShowRecordTest, AnAnimalCountsItsShowRecords)
{
    const DWORD bramble = AddAnimal("Bramble", 1);
    const DWORD fern = AddAnimal("Fern", 0);
    Entry e;
    e.animal = bramble;
    AddShowRecord(e);
    // The entry is reused, so each call differs from the one before only in what is set between
    // them. Bramble gets two records and Fern one, the last still in class Limit.
    e.className = "Limit";
    AddShowRecord(e);
    e.animal = fern;
    AddShowRecord(e);
    // Reads the count as text, by expanding a template on the animal's own record, which is why
    // the numbers below are strings.
    const auto count = [this](DWORD animal) {
        CString out;
        m_doc->m_animals.ExpandRecordTemplate(out, LONG(animal), "<ShowRecordCount>", nullptr, nullptr, 0);
        return std::string(out.GetString());
    };
    EXPECT_EQ(count(bramble), "2");
    EXPECT_EQ(count(fern), "1");
}

// A contact who judged at shows has no vet records for it: the judge's link is not the
// vet visits' link to their vet.
TEST_F(ShowRecordTest, AJudgeHasNoVetRecordsForTheClassesJudged)
{
    const DWORD judge = AddContact("Marsh", "Ann");
    Entry e;
    e.animal = AddAnimal("Bramble", 1);
    e.judge = judge;
    AddShowRecord(e);
    e.className = "Limit";
    AddShowRecord(e);
    CString vetRecords;
    // A count of no records reads as empty text, not as "0". If judge and vet shared a link
    // number, the two show records above could be counted here.
    m_doc->m_contacts.ExpandRecordTemplate(vetRecords, LONG(judge), "<VetRecordCount>", nullptr, nullptr, 0);
    EXPECT_STREQ(vetRecords.GetString(), "");
}

// Every link field of the nine record types has a link number of its own, so that the
// records linking to one record are told apart by the link they use (a judge at a show is
// not a vet of a vet visit).
TEST(ShowKind, EveryLinkOfTheProgramHasItsOwnNumber)
{
    RegisterKinds();
    // These four calls take the animal table, and two of them the contact table as well, so they
    // come after RegisterKinds.
    RegisterMatingKindWith(&GetAnimalFieldTable());
    RegisterVaccinationKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
    RegisterTrialMatingKindWith(&GetAnimalFieldTable());
    RegisterVetVisitKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
    // Maps a link number to the first table and field found using it.
    std::map<int, std::string> owners;
    for (const CFieldTable* table : {&GetContactFieldTable(), &GetAnimalFieldTable(), &GetMatingFieldTable(),
                                     &GetVaccinationFieldTable(), &GetTrialMatingFieldTable(), &GetVetVisitFieldTable(),
                                     &GetAppointmentFieldTable(), &GetAccountingFieldTable(), &GetShowFieldTable()}) {
        for (const CFieldTable::LinkDef& link : table->GetLinks()) {
            std::string owner = std::string(table->m_strTypeKey.GetString()) + " " + std::to_string(link.fieldId);
            // emplace leaves an existing entry alone and returns it, so on a clash the message can
            // name both users of the number: the earlier one from the map and the present one.
            const auto [at, added] = owners.emplace(link.linkNumber, owner);
            EXPECT_TRUE(added) << "link " << link.linkNumber << ": " << at->second << " and " << owner;
        }
    }
    // The show record's links as the animals and contacts count them.
    const CFieldTable& shows = GetShowFieldTable();
    std::map<int, int> numbers;
    for (const CFieldTable::LinkDef& link : shows.GetLinks())
        numbers[link.fieldId] = link.linkNumber;
    // Comparing the whole map means that a link which is missing, added or renumbered fails, while
    // the order in which the table lists them does not matter.
    EXPECT_EQ(numbers,
              (std::map<int, int>{{kShowFieldAnimal, 11},
                                  {kShowFieldJudge, 13},
                                  {kShowFieldShowManager, 24},
                                  {kShowFieldOrganisingBody, 25},
                                  {kShowFieldBISJudge, 28}}));
}

TEST_F(ShowRecordTest, ACopyHasNotMadeItsFollowUpRecords)
{
    Entry e;
    e.animal = AddAnimal("Bramble", 1);
    const DWORD n = AddShowRecord(e);
    m_doc->BeginChanges(kChangeBulk);
    CRecord* r = m_doc->m_shows.BeginRecordChange(LONG(n));
    // The original must have all three flags at Yes, stored and committed, before it is copied;
    // otherwise a No in the copy would prove nothing.
    for (int id : {203, 204, 205})
        r->SetFlagField(id, 1);
    m_doc->m_shows.StoreRecord(r);
    m_doc->CommitChanges(TRUE, nullptr);

    m_doc->BeginChanges(kChangeBulk);
    // The existing record is passed in as the one to copy from.
    CRecord* copy = m_doc->m_shows.AddRecord(m_doc->m_shows.GetRecord(LONG(n)), nullptr, 0, nullptr);
    ASSERT_NE(copy, nullptr);
    for (int id : {203, 204, 205}) {
        EXPECT_FALSE(copy->IsFieldNotSet(id)) << id;
        // The flags of the copy are set to No, not cleared. The fallback of -1 keeps the two
        // apart, since a field that is not set would give -1 instead of 0.
        EXPECT_EQ(copy->GetIntOr(id, -1), 0) << id;
    }
    EXPECT_EQ(copy->GetTextOr(kShowFieldShowName, ""), "Spring Show");
    // The copy was never stored, so it is given up before the change is closed, this time with
    // FALSE instead of the TRUE used to commit above.
    m_doc->m_shows.CancelNewRecord(copy);
    m_doc->CommitChanges(FALSE, nullptr);
}

TEST(ShowForms, TwentyEightReportLayoutsInTheirOrder)
{
    RegisterKinds();
    CFieldTable& t = GetShowFieldTable();
    const auto& reports = t.GetReportLayouts();
    std::vector<std::string> names;
    for (int i = 0; i < reports.readOnlyNames.GetSize(); ++i)
        names.push_back(reports.readOnlyNames[i].GetString());
    std::vector<std::string> expected;
    // Seven groups of four layouts make 28 names, with the group in the outer loop. So "Main
    // Details, grouped by judge" is at index 4, and the four without grouping come last, from
    // index 24. A layout added twice by repeated registering would fail here too.
    for (const char* group : {", grouped by vivezud", ", grouped by judge", ", grouped by entry fee",
                              ", grouped by show", ", grouped by class", ", grouped by placing", ""})
        for (const char* layout : {"Main Details", "Results", "Notes", "User Fields"})
            expected.push_back(std::string(layout) + group);
    EXPECT_EQ(names.size(), 28u);
    EXPECT_EQ(names, expected);
    CString settings;
    ASSERT_TRUE(reports.settings.Lookup("Results, grouped by placing", settings));
    for (const char* field : {"VivezudShortTitledName", "PrizeMoney", "Awards", "Points"})
        EXPECT_NE(std::string(settings.GetString()).find(field), std::string::npos) << field;
    ASSERT_TRUE(t.GetExportLayouts().settings.Lookup("Main details", settings));
    // This lookup overwrites the text of the one before, so the field codes checked next are those
    // of the export without headings. Export names have a small d in "details", unlike the report
    // layouts.
    ASSERT_TRUE(t.GetExportLayouts().settings.Lookup("Main details, no headings", settings));
    EXPECT_NE(std::string(settings.GetString()).find("<VivezudName>,<VivezudType>,<ShowDate>"), std::string::npos);
    EXPECT_NE(t.FindFormType(0, "Record Details"), nullptr);
    EXPECT_NE(t.FindFormType(0, "Letter"), nullptr);
    EXPECT_NE(t.FindFormType(1, "Record Details"), nullptr);
}

TEST(ShowForms, RecordDetailsSectionsAndTheSampleLetter)
{
    RegisterKinds();
    // A section number that does not exist gives an empty text.
    for (int set : {-1, 5})
        EXPECT_TRUE(GetShowDetailsText(1, set).IsEmpty()) << set;
    const std::string all = GetShowDetailsText(1, kShowDetailsAll).GetString();
    const std::string results = GetShowDetailsText(1, kShowDetailsResults).GetString();
    const std::string notes = GetShowDetailsText(1, kShowDetailsNotes).GetString();
    // Every section opens with the show and the class; only All Details has the entry.
    for (const std::string* text : {&all, &results, &notes}) {
        EXPECT_NE(text->find("ShowName"), std::string::npos);
        EXPECT_NE(text->find("Awards"), std::string::npos);
    }
    EXPECT_NE(all.find("EntryFee"), std::string::npos);
    EXPECT_NE(all.find("OrganisingBody"), std::string::npos);
    // The entry fee is the mark of All Details here: the notes must be without it.
    EXPECT_EQ(notes.find("EntryFee"), std::string::npos);
    EXPECT_NE(results.find("PrizeMoney"), std::string::npos);
    EXPECT_TRUE(GetShowSampleLetter(kShowLetterBlank).IsEmpty());
    const std::string letter = GetShowSampleLetter(kShowLetterSample).GetString();
    // rfind with start 0 can match only at the very beginning, so a result of 0 means that the
    // letter starts with this text. Unlike find, it does not search the rest of the letter.
    EXPECT_EQ(letter.rfind("\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or "
                           "other document that is associated with show records.",
                           0),
              0u);
    // The double backslash stands for one in the text, so these codes are expected with a
    // backslash before them, while <$Date> at the top has none.
    for (const char* code : {"\\<JudgeFullName>", "\\<Comments>", "\\<VivezudShortTitledName>"})
        EXPECT_NE(letter.find(code), std::string::npos) << code;
}

} // namespace
