// The two health record types as the store keeps them: the vaccination's summary of the
// types given (sorted, each once, ignoring accents and case), its place in the record's
// name, the entries older versions wrote (vaccination layouts 0 to 3, vet record layouts 0
// to 2), the standard report layouts and list views of each type, and a copy that starts
// without its follow-up flags.
#include "core/text/byte_buffer.h"
#include "records/listview/record_list_wnd.h"
#include "store/indexes/record_index.h"
#include "tests/health/health_fixture.h"

#include <set>
#include <string>
#include <vector>

using namespace health;

namespace {

TEST(VaccinationSummary, SortsTheTypesAndKeepsEachOnce)
{
    const struct {
        std::vector<const char*> types;
        const char* summary;
    } cases[] = {
        // A record of the types Scurvy, Ringworm, an empty type and Ringworm again.
        {{"Scurvy", "Ringworm", "", "Ringworm"}, "Ringworm, Scurvy"},
        {{}, ""},
        {{"", ""}, ""},
        {{"Scurvy"}, "Scurvy"},
        // Texts that differ only in case or accents are one type: the first after the sort stays.
        {{"ringworm", "Ringworm"}, "ringworm"},
        {{"Ringworm", "ringworm"}, "Ringworm"},
        {{"R\xe9sum\xe9 fever", "Resume Fever", "Ague"}, "Ague, R\xe9sum\xe9 fever"},
        // A type with a percent sign is a value, shown as written.
        {{"50% dose", "Ague"}, "50% dose, Ague"},
    };
    for (const auto& c : cases) {
        std::vector<CString> types;
        for (const char* t : c.types)
            types.emplace_back(t);
        EXPECT_STREQ(MakeVaccinationSummary(types).GetString(), c.summary) << c.summary;
    }
}

TEST_F(HealthTest, TheSummaryOfARecordNamesItsTypesAndEndsItsName)
{
    const DWORD vet = AddContact("Pelham");
    const DWORD fred = AddAnimal("Fred");
    const DWORD n = Add(Jabs(),
                        [&](CRecord& r) {
                            r.SetLink(kJabFieldAnimal, fred);
                            r.SetLink(kJabFieldVet, vet);
                            r.SetDate(kJabFieldDate, DateValue(2025, 3, 1));
                            r.SetTextField(JabTypeField(0), "Scurvy");
                            r.SetTextField(JabTypeField(1), "Ringworm");
                            r.SetTextField(JabTypeField(2), "");
                            r.SetTextField(JabTypeField(3), "Ringworm");
                        },
                        1);
    CRecord* record = Jabs().GetRecord(LONG(n));
    ASSERT_NE(record, nullptr);
    CString summary;
    ASSERT_TRUE(record->GetComputedField("summary", CStringArray(), 0, summary));
    EXPECT_STREQ(summary.GetString(), "Ringworm, Scurvy");
    CString name;
    Jabs().GetRecordName(name, LONG(n));
    EXPECT_STREQ(name.GetString(), "Fred, 01/03/2025, Ringworm, Scurvy");
}

// Old entries: a record with a value in every field group, packed as layout J wrote it,
// and read back.
template <class Record>
std::unique_ptr<Record> WrittenAndReadAs(const std::function<void(Record&)>& fill, BYTE layout)
{
    auto source = std::make_unique<Record>();
    source->InitFieldSlots();
    fill(*source);
    CGrowBuffer bytes;
    source->PackEntryInLayout(nullptr, layout, bytes);
    auto back = std::make_unique<Record>();
    back->InitFieldSlots();
    EXPECT_TRUE(back->UnpackEntry(nullptr, bytes.m_pData, bytes.m_nLength)) << int(layout);
    return back;
}

void FillVaccination(CVaccinationRecord& r)
{
    r.SetLink(kJabFieldAnimal, 4);
    r.SetLink(kJabFieldVet, 2);
    r.SetDate(kJabFieldDate, DateValue(2024, 5, 6));
    r.SetTextField(JabTypeField(0), "Scurvy");
    r.SetTextField(JabBrandField(0), "Vexa");
    r.SetTextField(JabBatchField(0), "876876");
    r.SetTextField(5, "a note");
    r.SetTextField(JabTypeField(1), "Ringworm");
    r.SetTextField(JabBatchField(3), "LKJ876543");
    r.SetFlagField(kJabFieldHasAddedVetRecord, 1);
    r.SetTextField(376, "fourth user text");
    r.SetDate(378, DateValue(2020, 1, 2));
    r.SetFlagField(383, 1);
    r.SetInt(393, 42);
    r.SetTextField(JabTypeField(4), "Ague");
}

TEST_F(HealthTest, OlderVaccinationEntriesHoldTheFieldsOfTheirTime)
{
    // Which fields each layout holds, by the history of the type: 0 the first row, notes
    // and user texts 1 to 3; 1 rows 2 to 4; 2 the vet record flag; 3 the user fields.
    const struct {
        BYTE layout;
        bool row2, flag, userFields;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (const auto& c : cases) {
        auto r = WrittenAndReadAs<CVaccinationRecord>(FillVaccination, c.layout);
        SCOPED_TRACE(int(c.layout));
        EXPECT_EQ(r->GetIntOr(kJabFieldAnimal, -1), 4);
        EXPECT_EQ(r->GetIntOr(kJabFieldVet, -1), 2);
        EXPECT_EQ(r->GetDateOr(kJabFieldDate, {}).Compare(DateValue(2024, 5, 6)), 0);
        EXPECT_STREQ(r->GetTextOr(JabTypeField(0), "").GetString(), "Scurvy");
        EXPECT_STREQ(r->GetTextOr(JabBrandField(0), "").GetString(), "Vexa");
        EXPECT_STREQ(r->GetTextOr(5, "").GetString(), "a note");
        EXPECT_EQ(!r->IsFieldNotSet(JabTypeField(1)), c.row2);
        EXPECT_EQ(!r->IsFieldNotSet(JabBatchField(3)), c.row2);
        EXPECT_EQ(!r->IsFieldNotSet(kJabFieldHasAddedVetRecord), c.flag);
        for (int id : {376, 378, 383, 393})
            EXPECT_EQ(!r->IsFieldNotSet(id), c.userFields) << id;
        // Rows 5 to 8 came with the present layout.
        EXPECT_TRUE(r->IsFieldNotSet(JabTypeField(4)));
    }
    // The present layout keeps them all.
    auto now = WrittenAndReadAs<CVaccinationRecord>(FillVaccination, kJabCurrentLayout);
    EXPECT_STREQ(now->GetTextOr(JabTypeField(4), "").GetString(), "Ague");
    EXPECT_EQ(now->GetIntOr(kJabFieldHasAddedVetRecord, -1), 1);
}

void FillVetVisit(CVetVisitRecord& r)
{
    r.SetLink(kVetFieldAnimal, 4);
    r.SetLink(kVetFieldVet, 2);
    r.SetDate(kVetFieldVisitDate, DateValue(2024, 5, 6));
    r.SetTextField(kVetFieldSummary, "Lump on ear");
    r.SetCurrency(kVetFieldFee, Money("11.50"));
    r.SetFlagField(kVetFieldHasAddedAccountingRecord, 1);
    r.SetFlagField(kVetFieldHasAddedAppointmentRecord, 1);
    r.SetTextField(377, "fifth user text");
    r.SetCurrency(388, Money("1"));
    r.SetInt(397, 7);
}

TEST_F(HealthTest, OlderVetRecordEntriesHoldTheFieldsOfTheirTime)
{
    const struct {
        BYTE layout;
        bool flags, userFields;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {kVetCurrentLayout, true, true}};
    for (const auto& c : cases) {
        auto r = WrittenAndReadAs<CVetVisitRecord>(FillVetVisit, c.layout);
        SCOPED_TRACE(int(c.layout));
        EXPECT_EQ(r->GetIntOr(kVetFieldAnimal, -1), 4);
        EXPECT_EQ(r->GetIntOr(kVetFieldVet, -1), 2);
        EXPECT_STREQ(r->GetTextOr(kVetFieldSummary, "").GetString(), "Lump on ear");
        EXPECT_EQ(r->GetCurrencyOr(kVetFieldFee, {}).Compare(Money("11.50")), 0);
        // Layout 0 reads both follow-up flags as not set.
        EXPECT_EQ(!r->IsFieldNotSet(kVetFieldHasAddedAccountingRecord), c.flags);
        EXPECT_EQ(!r->IsFieldNotSet(kVetFieldHasAddedAppointmentRecord), c.flags);
        for (int id : {377, 388, 397})
            EXPECT_EQ(!r->IsFieldNotSet(id), c.userFields) << id;
    }
}

std::set<std::string> ReportLayoutNames(CFieldTable& table)
{
    std::set<std::string> names;
    const auto& settings = table.GetReportLayouts().settings;
    for (POSITION pos = settings.GetStartPosition(); pos;) {
        CString name, value;
        settings.GetNextAssoc(pos, name, value);
        names.insert(name.GetString());
    }
    return names;
}

TEST_F(HealthTest, EachTypeHasItsStandardReportLayouts)
{
    const std::set<std::string> jabs = ReportLayoutNames(GetVaccinationFieldTable());
    const std::set<std::string> vets = ReportLayoutNames(GetVetVisitFieldTable());
    // Three column sets under five groupings, and under four.
    EXPECT_EQ(jabs.size(), 15u);
    EXPECT_EQ(vets.size(), 12u);
    for (const char* name : {"Main Details", "Notes", "User Fields", "Main Details, grouped by date",
                             "Notes, grouped by vet", "User Fields, grouped by summary"})
        EXPECT_EQ(jabs.count(name), 1u) << name;
    for (const char* name : {"Main Details", "Notes, grouped by date", "User Fields, grouped by vet"})
        EXPECT_EQ(vets.count(name), 1u) << name;
    EXPECT_EQ(vets.count("Main Details, grouped by summary"), 0u);
}

std::vector<std::string> ViewKeys(CRecordRegister& reg)
{
    std::vector<std::string> keys;
    for (const auto& index : reg.m_indexes)
        keys.emplace_back(index->m_strName.GetString());
    return keys;
}

TEST_F(HealthTest, EachTypeHasSevenListViews)
{
    const struct {
        CRecordRegister* reg;
        std::set<std::string> keys;
        const char* dateView;
    } cases[] = {
        {&Jabs(), {"", "subset", "bydate", "s-j-all-byanimal", "s-j-all-byvet", "bycreationdate", "byupdatedate"},
         "bydate"},
        {&Vets(), {"", "date", "subset", "s-v-all-byanimal", "s-v-all-byvet", "bycreationdate", "byupdatedate"},
         "date"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> keys = ViewKeys(*c.reg);
        std::set<std::string> own;
        for (const std::string& key : keys)
            if (c.keys.count(key))
                own.insert(key);
        EXPECT_EQ(own, c.keys);
        CRecordIndex* subset = c.reg->FindIndex("subset");
        ASSERT_NE(subset, nullptr);
        EXPECT_STREQ(subset->m_strDescription.GetString(), "Search Results");
        CRecordIndex* byDate = c.reg->FindIndex(c.dateView);
        ASSERT_NE(byDate, nullptr);
        EXPECT_STREQ(byDate->m_strDescription.GetString(), "By date");
        EXPECT_TRUE(byDate->m_bStandard);
        EXPECT_FALSE(subset->m_bStandard);
    }
    // The vaccination lists show the eight types after the animal and the date.
    CRecordIndex* byAnimal = Jabs().FindIndex("");
    ASSERT_NE(byAnimal, nullptr);
    EXPECT_EQ(byAnimal->m_columns.GetSize(), 10);
}

// Every vaccine row's type is a column 20 characters wide, as the first row's is, so that
// the later rows' types read whole in the list; brands and batch numbers have no default
// width.
TEST_F(HealthTest, EveryRowsTypeColumnIsAsWideAsTheFirsts)
{
    CRecordIndex* byAnimal = Jabs().FindIndex("");
    ASSERT_NE(byAnimal, nullptr);
    CRecordListWnd list;
    list.SetIndex(byAnimal, nullptr);
    ASSERT_EQ(list.GetColumnCount(), 10);
    for (int row = 0; row < kJabRowCount; ++row) {
        SCOPED_TRACE(row + 1);
        const CListColumn* column = list.GetColumn(2 + row);
        ASSERT_NE(column, nullptr);
        CString heading;
        heading.Format("(%d)", row + 1);
        EXPECT_NE(column->m_strHeading.Find(heading), -1) << column->m_strHeading.GetString();
        EXPECT_EQ(column->m_nWidthSpec, 20);
        EXPECT_EQ(Jabs().GetFieldWidth(JabBrandField(row)), 0);
        EXPECT_EQ(Jabs().GetFieldWidth(JabBatchField(row)), 0);
    }
}

TEST_F(HealthTest, TheSearchResultsGetTheirDescriptionBackWhenTheViewsAreBuilt)
{
    CRecordIndex* subset = Jabs().FindIndex("subset");
    ASSERT_NE(subset, nullptr);
    subset->m_strDescription = "Something else";
    CVaccinationRecord prototype;
    prototype.CreateStandardIndexes(&Jabs());
    EXPECT_STREQ(subset->m_strDescription.GetString(), "Search Results");
}

TEST_F(HealthTest, ACopyStartsWithoutItsFollowUpFlags)
{
    const DWORD jab = Add(Jabs(), [](CRecord& r) { r.SetFlagField(kJabFieldHasAddedVetRecord, 1); }, 1);
    const DWORD visit = Add(Vets(),
                            [](CRecord& r) {
                                r.SetFlagField(kVetFieldHasAddedAccountingRecord, 1);
                                r.SetFlagField(kVetFieldHasAddedAppointmentRecord, 1);
                                r.SetTextField(kVetFieldSummary, "Check-up");
                            },
                            1);
    m_doc->BeginChanges(1);
    CRecord* jabCopy = Jabs().AddRecord(Jabs().GetRecord(LONG(jab)), nullptr, 0, nullptr);
    CRecord* visitCopy = Vets().AddRecord(Vets().GetRecord(LONG(visit)), nullptr, 0, nullptr);
    ASSERT_NE(jabCopy, nullptr);
    ASSERT_NE(visitCopy, nullptr);
    EXPECT_EQ(jabCopy->GetIntOr(kJabFieldHasAddedVetRecord, -1), 0);
    EXPECT_EQ(visitCopy->GetIntOr(kVetFieldHasAddedAccountingRecord, -1), 0);
    EXPECT_EQ(visitCopy->GetIntOr(kVetFieldHasAddedAppointmentRecord, -1), 0);
    EXPECT_STREQ(visitCopy->GetTextOr(kVetFieldSummary, "").GetString(), "Check-up");
    Jabs().ApplyRecordChange(jabCopy);
    Vets().ApplyRecordChange(visitCopy);
    m_doc->CommitChanges(TRUE, nullptr);
}

} // namespace
