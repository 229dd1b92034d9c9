// The history field written when a transaction is committed.
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/locale/value_preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

enum : int { kName = 20, kFlag = 10, kBorn = 30, kTime = 40, kPrice = 50, kSire = 60, kLitters = 70, kSecret = 31 };

// Declared ahead of CHistoryRecord because the two need each other: the constructor takes the
// table's address, and the table names the record's runtime class.
const CFieldTable& HistoryTable();

class CHistoryRecord : public CRecord {
    DECLARE_DYNCREATE(CHistoryRecord)
public:
    CHistoryRecord() { m_pFieldTable = &HistoryTable(); }
};

IMPLEMENT_DYNCREATE(CHistoryRecord, CRecord)

const CFieldTable& HistoryTable()
{
    // Built on the first call and never deleted, so the pointer each CHistoryRecord keeps stays
    // valid until the process ends.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CHistoryRecord);
        t->m_strTypeKey = "History";
        t->m_byRecordType = 0xB4;
        t->m_byCurrentLayout = 3;
        t->m_byFlagByteLimit = 1;
        struct Field {
            int id;
            FieldKind kind;
            DWORD flags;
            const char* identifier;
            const char* label;
        };
        // A label packs five parts separated by line ends. History lines do not use the first one:
        // kBorn is expected as "Born", not "Date of birth". Parts two and four are alike in every
        // row, so these tests cannot tell which of them is used.
        const Field fields[] = {
            {kName, FieldKindText, 0, "h_str_Name", "Name\nName\nNm\nName\n20"},
            {kFlag, FieldKindFlag, 0, "h_flag_Neutered", "Neutered\nNeutered\nNt\nNeutered\n3"},
            {kBorn, FieldKindDate, 0, "h_date_Born", "Date of birth\nBorn\nBn\nBorn\n10"},
            {kTime, FieldKindTime, 0, "h_tod_Time", "Time of birth\nTime\nTm\nTime\n5"},
            {kPrice, FieldKindCurrency, 0, "h_cur_Price", "Price\nPrice\nPr\nPrice\n8"},
            {kSire, FieldKindLink, 0, "h_link_Sire", "Sire\nSire\nSr\nSire\n20"},
            {kLitters, FieldKindInt, 0, "h_int_Litters", "Litters\nLitters\nLt\nLitters\n3"},
            {kSecret, FieldKindText, kFieldFlagNoHistory, "h_str_Secret", "Secret\nSecret\nSc\nSecret\n5"},
            {kFieldHistory, FieldKindText, 0, "g_strmulti_history", "History\nHistory\nHs\nHistory\n40"},
            {kFieldDateUpdated, FieldKindDate, 0, "g_date_updated", "Updated\nUpdated\nUp\nUpdated\n10"},
        };
        for (const Field& f : fields) {
            t->AddField(f.id, f.kind, f.flags);
            t->AddFieldLabel(f.id, f.identifier, f.label);
        }
        t->Complete();
        return t;
    }();
    return *table;
}

// Does nothing for a register's indexes, searches and item lists. The fixture owns the installed
// object, so TearDown has to put the earlier one back before the fixture is destroyed, and does so
// after resetting the register.
class CNoParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive&, CRecordRegister&) override {}
    void SerializeLastSearch(CArchive&, CRecordRegister&) override {}
    void SerializeSavedSearches(CArchive&, CRecordRegister&) override {}
    void SerializeItemLists(CArchive&, CRecordRegister&, WORD) override {}
    void ResetParts(CRecordRegister&) override {}
};

// The answer ReadInt gives for the history preference. SetUp puts it back to 1 because a test may
// have left it at 0.
int g_keepHistory = 1;

int ReadInt(const char* key, int defaultValue)
{
    return std::strcmp(key, "MaintainHistoryField") == 0 ? g_keepHistory : defaultValue;
}

CString ReadString(const char*, const char* defaultValue)
{
    return defaultValue;
}

// Splits at each CR LF pair. Empty text gives no lines at all, while text ending in CR LF gives a
// last empty line: "a\r\n" becomes "a" and "".
std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> lines;
    std::string all = text.GetString();
    std::size_t start = 0;
    while (!all.empty()) {
        const std::size_t end = all.find("\r\n", start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

// Starts each test with record 0 holding a name, birth date, price and litter count. The flag,
// time, sire and secret are unset, so setting the flag or the time counts as adding it.
class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ValuePreferenceReaders readers;
        readers.readInt = ReadInt;
        readers.readString = ReadString;
        SetValuePreferenceReaders(readers);
        g_keepHistory = 1;
        m_previous = SetRegisterPartsPersistence(&m_parts);
        m_reg.Attach(&m_doc, &HistoryTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        CRecord* r = m_reg.AddNewRecord();
        r->SetTextField(kName, "Tom");
        r->SetDate(kBorn, DateValue(2020, 5, 1));
        // A default CurrencyValue means no amount given, so the price starts from GivenZero and
        // then gets its packed amount.
        CurrencyValue price = CurrencyValue::GivenZero();
        price.packed = 1500;
        r->SetCurrency(kPrice, price);
        r->SetInt(kLitters, 2);
        DateValue today;
        today.SetToday();
        m_today = today.Format("d mmm yyyy").GetString();
    }
    void TearDown() override
    {
        m_reg.Reset();
        SetRegisterPartsPersistence(m_previous);
        SetValuePreferenceReaders(ValuePreferenceReaders());
    }
    // Runs one change as its own transaction on a clone of record 0 and returns the history text
    // the commit left. The history is then cleared, so the next call sees only its own lines, but
    // the other fields keep their new values: calls build on each other.
    CString Commit(const std::function<void(CRecord&)>& change)
    {
        m_doc.BeginChanges(1);
        CRecord* clone = m_reg.BeginRecordChange(0);
        change(*clone);
        m_reg.StoreRecord(clone);
        m_doc.CommitChanges(TRUE, nullptr);
        CString history = m_reg.GetRecord(0)->GetTextOr(kFieldHistory, "");
        m_reg.GetRecord(0)->ClearField(kFieldHistory);
        return history;
    }

    CNoParts m_parts;
    CRegisterPartsPersistence* m_previous = nullptr;
    CRegisterSet m_doc;
    CRecordRegister m_reg;
    std::string m_today;
};

TEST_F(HistoryTest, EachChangedFieldGetsOneLine)
{
    struct Case {
        const char* what;
        std::function<void(CRecord&)> change;
        std::vector<std::string> endings;
    };
    CurrencyValue notGiven;
    CurrencyValue other = CurrencyValue::GivenZero();
    other.packed = 1501;
    const Case cases[] = {
        {"letter case only", [](CRecord& r) { r.SetTextField(kName, "TOM"); }, {": Name updated"}},
        {"not set to set", [](CRecord& r) { r.SetFlagField(kFlag, 1); }, {": Neutered added"}},
        {"set to not set", [](CRecord& r) { r.ClearField(kBorn); }, {": Born deleted"}},
        {"an amount no longer given", [&](CRecord& r) { r.SetCurrency(kPrice, notGiven); }, {": Price deleted"}},
        {"two fields, in the type's order",
         [&](CRecord& r) {
             // The price is set first here, yet the Time line is expected first: the order follows
             // the type's fields, not the calls.
             r.SetCurrency(kPrice, other);
             r.SetTime(kTime, 600);
         },
         {": Time added", ": Price added"}}, // the case before took the amount away
        {"the same value again", [](CRecord& r) { r.SetInt(kLitters, 2); }, {}},
        {"fields never compared",
         [](CRecord& r) {
             // The secret field carries kFieldFlagNoHistory. Changing the history or the updated
             // date adds no line either, so "by hand" is all that remains.
             r.SetTextField(kSecret, "x");
             r.SetTextField(kFieldHistory, "by hand");
             r.SetDate(kFieldDateUpdated, DateValue(2021, 1, 1));
         },
         {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Lines(Commit(c.change));
        // Text set by hand is the one way a case without endings may leave a line. With no lines
        // at all, the checks below compare zero with zero and the loop does not run.
        if (c.endings.empty() && !lines.empty()) {
            EXPECT_EQ(lines.size(), 1u) << c.what;
            EXPECT_EQ(lines[0], "by hand") << c.what << ": only the text set by hand";
            continue;
        }
        ASSERT_EQ(lines.size(), c.endings.size()) << c.what;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind(m_today + " ", 0), 0u) << c.what << ": " << lines[i];
            const std::string& end = c.endings[i];
            // Needed before the subtraction below, which would wrap round for a line shorter than
            // its ending.
            ASSERT_GE(lines[i].size(), end.size());
            EXPECT_EQ(lines[i].substr(lines[i].size() - end.size()), end) << c.what;
        }
    }
}

// One transaction holds both a change to record 0 and the new record 1. The change adds its line
// after the text already in the history, while the text set in a new record gives way to the
// created line.
TEST_F(HistoryTest, LinesAreAppendedAndNewRecordsSayCreated)
{
    m_doc.BeginChanges(1);
    CRecord* clone = m_reg.BeginRecordChange(0);
    clone->SetTextField(kFieldHistory, "older line");
    clone->SetTextField(kName, "Thomas");
    m_reg.StoreRecord(clone);
    CRecord* added = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    added->SetTextField(kFieldHistory, "replaced");
    m_reg.ApplyRecordChange(added);
    m_doc.CommitChanges(TRUE, nullptr);
    const std::vector<std::string> lines = Lines(m_reg.GetRecord(0)->GetTextOr(kFieldHistory, ""));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "older line");
    EXPECT_NE(lines[1].find(": Name updated"), std::string::npos);
    const std::string created = m_reg.GetRecord(1)->GetTextOr(kFieldHistory, "").GetString();
    EXPECT_EQ(created.rfind(m_today + " ", 0), 0u);
    EXPECT_EQ(created.substr(created.size() - 16), ": record created");
}

TEST_F(HistoryTest, NothingIsWrittenWhenThePreferenceIsOff)
{
    // ReadInt looks at the variable on each call, so the readers installed by SetUp need no
    // renewal.
    g_keepHistory = 0;
    EXPECT_STREQ(Commit([](CRecord& r) { r.SetTextField(kName, "Tim"); }), "");
    m_doc.BeginChanges(1);
    CRecord* added = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    m_reg.ApplyRecordChange(added);
    m_doc.CommitChanges(TRUE, nullptr);
    // Stricter than comparing with "": the field must not be set, not even to empty text.
    EXPECT_TRUE(m_reg.GetRecord(1)->IsFieldNotSet(kFieldHistory));
}

} // namespace
