#include "store/kinds/date/date_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/registers/record_read_scope.h"
#include "store/registers/record_register.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testtype;

namespace {

using Bytes = std::vector<BYTE>;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Written out by hand: flag A yes, B not set, C no; the name "Breed" in six-bit form, the
// notes and colour absent; born 5 May 2005; no time or amount; sire record 5, no dam; no
// integers.
const Bytes kEntry = Concat({{kRecordTypeByte, kCurrentLayout, 0x01},
                             {0x84},
                             {0x80, 0x06, 0x69, 0x21, 0x45, 0x10},
                             {0x80, 0xD5, 0x07, 0x05, 0x05},
                             {0x00},
                             {0x00},
                             {0x80, 0x00, 0x28},
                             {0x00}});

// What each field holds, as text: "-" for a field not set.
std::string Describe(const CFieldValue* value)
{
    if (!value)
        return "damaged";
    if (value->m_bNotSet)
        return "-";
    switch (value->GetKind()) {
    case FieldKindText:
        return static_cast<const CTextFieldValue*>(value)->m_strText.GetString();
    case FieldKindDate: {
        const DateValue d = static_cast<const CDateFieldValue*>(value)->m_date;
        return std::to_string((d.year * 100 + d.month) * 100 + d.day);
    }
    default:
        return std::to_string(value->GetValueWord());
    }
}

const struct {
    int id;
    const char* held;
} kHeld[] = {
    {kFlagA, "1"},   {kFlagB, "-"},         {kFlagC, "0"},     {kTextName, "Breed"}, {kTextNotes, "-"},
    {kTextColour, "-"}, {kDate, "20050505"}, {kTime, "-"},      {kMoney, "-"},        {kLinkSire, "5"},
    {kLinkDam, "-"}, {kIntA, "-"},          {kIntB, "-"},
};

std::string HeldBy(int id)
{
    for (const auto& h : kHeld)
        if (h.id == id)
            return h.held;
    return "?";
}

// Entries that do not read whole, each with what is wrong with it.
struct Damaged {
    const char* what;
    Bytes bytes;
};

std::vector<Damaged> DamagedEntries()
{
    return {
        {"the name longer than the entry",
         Concat({{kRecordTypeByte, kCurrentLayout, 0x01}, {0x84}, {0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}})},
        {"cut in the date group", Bytes(kEntry.begin(), kEntry.begin() + 12)},
        {"cut in the link group", Bytes(kEntry.begin(), kEntry.end() - 3)},
        {"another record type", Concat({{0x81}, Bytes(kEntry.begin() + 1, kEntry.end())})},
    };
}

} // namespace

TEST(PackedEntryCursor, FieldsReadInAnyOrderThroughOneCursorKeepTheirValues)
{
    CTestRecord prototype;
    prototype.InitFieldSlots();
    const std::vector<std::vector<int>> orders = {
        {kFlagA, kFlagB, kFlagC, kTextName, kTextNotes, kTextColour, kDate, kTime, kMoney, kLinkSire, kLinkDam, kIntA,
         kIntB},
        {kIntB, kIntA, kLinkDam, kLinkSire, kMoney, kTime, kDate, kTextColour, kTextNotes, kTextName, kFlagC, kFlagB,
         kFlagA},
        // Links first, as a report reads a child's parents before its name and details.
        {kLinkSire, kLinkDam, kDate, kTextName, kTextNotes, kTextColour, kLinkSire, kTextName},
        // An absent text first: its group is walked once, then the name it holds.
        {kTextNotes, kTextColour, kTextName, kIntA, kTextNotes},
    };
    for (size_t o = 0; o < orders.size(); ++o) {
        CPackedEntryCursor cursor;
        for (int id : orders[o]) {
            std::unique_ptr<CFieldValue> value(
                UnpackFieldAt(prototype, nullptr, kEntry.data(), DWORD(kEntry.size()), id, &cursor));
            EXPECT_EQ(Describe(value.get()), HeldBy(id)) << "order " << o << ", field " << id;
            if (value) {
                EXPECT_EQ(value->m_nFieldId, id);
                EXPECT_EQ(value->GetKind(), Table().GetFieldKind(id)) << id;
            }
        }
    }
}

TEST(PackedEntryCursor, ACursorStartsAfreshForOtherBytes)
{
    CTestRecord prototype;
    prototype.InitFieldSlots();
    // The same record with the name "Acct" in byte form: the groups after it move by one.
    const Bytes other = Concat({{kRecordTypeByte, kCurrentLayout, 0x01},
                                {0x84},
                                {0x80, 0x84, 'A', 'c', 'c', 't'},
                                {0x80, 0xD5, 0x07, 0x05, 0x05},
                                {0x00},
                                {0x00},
                                {0x80, 0x00, 0x28},
                                {0x00}});
    CPackedEntryCursor cursor;
    std::unique_ptr<CFieldValue> sire(UnpackFieldAt(prototype, nullptr, kEntry.data(), DWORD(kEntry.size()), kLinkSire,
                                                    &cursor));
    EXPECT_EQ(Describe(sire.get()), "5");
    for (int id : {kLinkSire, kDate, kTextName}) {
        std::unique_ptr<CFieldValue> value(
            UnpackFieldAt(prototype, nullptr, other.data(), DWORD(other.size()), id, &cursor));
        EXPECT_EQ(Describe(value.get()), id == kTextName ? "Acct" : HeldBy(id)) << id;
    }
}

TEST(PackedEntryCursor, DamagedEntriesAnswerAsWithoutACursor)
{
    CTestRecord prototype;
    prototype.InitFieldSlots();
    const std::vector<Damaged> cases = DamagedEntries();
    const int ids[] = {kTextName, kTextNotes, kTextColour, kDate, kTime, kLinkSire, kLinkDam, kIntA, kFlagA};
    for (const auto& c : cases) {
        CPackedEntryCursor cursor;
        for (int pass = 0; pass < 2; ++pass) {
            for (int id : ids) {
                std::unique_ptr<CFieldValue> plain(
                    prototype.UnpackField(nullptr, c.bytes.data(), DWORD(c.bytes.size()), id));
                std::unique_ptr<CFieldValue> walked(
                    UnpackFieldAt(prototype, nullptr, c.bytes.data(), DWORD(c.bytes.size()), id, &cursor));
                EXPECT_EQ(Describe(walked.get()), Describe(plain.get())) << c.what << ", field " << id;
            }
        }
    }
    // Worked by hand: the name's group cannot be read, so the notes after it are damaged
    // too, while the flags before it still read.
    CPackedEntryCursor cursor;
    std::unique_ptr<CFieldValue> notes(
        UnpackFieldAt(prototype, nullptr, cases[0].bytes.data(), DWORD(cases[0].bytes.size()), kTextNotes, &cursor));
    EXPECT_EQ(Describe(notes.get()), "damaged");
    std::unique_ptr<CFieldValue> flag(
        UnpackFieldAt(prototype, nullptr, cases[0].bytes.data(), DWORD(cases[0].bytes.size()), kFlagA, &cursor));
    EXPECT_EQ(Describe(flag.get()), "1");
}

TEST(PackedFieldReader, ReadsTheWantedFieldsOfEachEntryInOneWalk)
{
    CTestRecord prototype;
    prototype.InitFieldSlots();
    // Written out by hand: the flags as in kEntry, the name "Acct" in byte form, and no
    // date, sire or integers: every value the first entry gave must go.
    const Bytes second = Concat({{kRecordTypeByte, kCurrentLayout, 0x01},
                                 {0x84},
                                 {0x80, 0x84, 'A', 'c', 'c', 't'},
                                 {0x00},
                                 {0x00},
                                 {0x00},
                                 {0x00},
                                 {0x00}});
    // A link before a text, and the last integer wanted: the order asked for does not matter.
    const std::vector<int> ids = {kLinkSire, kTextColour, kDate, kTextName, kFlagA, kFlagB, kIntB, kMoney};
    CPackedFieldReader reader(prototype, nullptr, ids);
    const struct {
        const Bytes* entry;
        std::vector<std::string> want;
    } reads[] = {
        {&kEntry, {"5", "-", "20050505", "Breed", "1", "-", "-", "-"}},
        {&second, {"-", "-", "-", "Acct", "1", "-", "-", "-"}},
        {&kEntry, {"5", "-", "20050505", "Breed", "1", "-", "-", "-"}},
    };
    for (std::size_t r = 0; r < std::size(reads); ++r) {
        ASSERT_TRUE(reader.Read(reads[r].entry->data(), DWORD(reads[r].entry->size()))) << "read " << r;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ASSERT_TRUE(reader.Reads(i)) << ids[i];
            EXPECT_EQ(Describe(reader.Value(i)), reads[r].want[i]) << "read " << r << ", field " << ids[i];
            EXPECT_EQ(reader.Value(i)->m_nFieldId, ids[i]);
        }
    }
}

// A value the entry holds as not set (a date of year 0, a time of 0) replaces the set value
// the reader kept from the entry before, as it does a value of the same field.
TEST(PackedFieldReader, ValuesHeldAsNotSetReplaceThoseReadBefore)
{
    CTestRecord prototype;
    prototype.InitFieldSlots();
    // Written out by hand, as kEntry with a time of 7:30 (450 minutes, held as 451).
    const Bytes timed = Concat({{kRecordTypeByte, kCurrentLayout, 0x01},
                                {0x84},
                                {0x80, 0x06, 0x69, 0x21, 0x45, 0x10},
                                {0x80, 0xD5, 0x07, 0x05, 0x05},
                                {0x80, 0xC3, 0x01},
                                {0x00},
                                {0x80, 0x00, 0x28},
                                {0x00}});
    // The name "Acct" in byte form, a date of year 0, a time of 0 and no sire.
    const Bytes unset = Concat({{kRecordTypeByte, kCurrentLayout, 0x01},
                                {0x84},
                                {0x80, 0x84, 'A', 'c', 'c', 't'},
                                {0x80, 0x00, 0x00},
                                {0x80, 0x00, 0x00},
                                {0x00},
                                {0x00},
                                {0x00}});
    const std::vector<int> ids = {kTextName, kDate, kTime, kLinkSire};
    CPackedFieldReader reader(prototype, nullptr, ids);
    const struct {
        const Bytes* entry;
        std::vector<std::string> want;
    } reads[] = {
        {&timed, {"Breed", "20050505", "450", "5"}},
        {&unset, {"Acct", "-", "-", "-"}},
        {&timed, {"Breed", "20050505", "450", "5"}},
    };
    for (std::size_t r = 0; r < std::size(reads); ++r) {
        const Bytes& entry = *reads[r].entry;
        ASSERT_TRUE(reader.Read(entry.data(), DWORD(entry.size()))) << "read " << r;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(Describe(reader.Value(i)), reads[r].want[i]) << "read " << r << ", field " << ids[i];
            EXPECT_FALSE(reader.Value(i)->IsSet() && reads[r].want[i] == "-") << "read " << r << ", field " << ids[i];
            std::unique_ptr<CFieldValue> alone(
                prototype.UnpackField(nullptr, entry.data(), DWORD(entry.size()), ids[i]));
            EXPECT_EQ(Describe(alone.get()), reads[r].want[i]) << "read " << r << ", field " << ids[i] << " alone";
        }
    }
}

TEST(PackedFieldReader, LeavesToTheOneByOneReadWhatItCannotRead)
{
    CTestRecord prototype;
    prototype.InitFieldSlots();
    // A counted field is kept by no group of the entry.
    CPackedFieldReader reader(prototype, nullptr, {kTextName, kCounted, kLinkDam});
    EXPECT_TRUE(reader.Reads(0));
    EXPECT_FALSE(reader.Reads(1));
    EXPECT_EQ(reader.Value(1), nullptr);
    EXPECT_TRUE(reader.Reads(2));

    // Layout 1 (flags A and B, the name "Acct", no date, the sire absent).
    const Bytes old = {kRecordTypeByte, 0x01, 0x90, 0x80, 0x84, 'A', 'c', 'c', 't', 0x00, 0x00};
    EXPECT_FALSE(reader.Read(old.data(), DWORD(old.size()))) << "an older layout";
    const std::vector<Damaged> damaged = DamagedEntries();
    for (const auto& c : damaged)
        EXPECT_FALSE(reader.Read(c.bytes.data(), DWORD(c.bytes.size()))) << c.what;
    // Only the flags wanted: an entry cut after them still gives them, as reading them
    // one by one does.
    CPackedFieldReader flags(prototype, nullptr, {kFlagC, kFlagA});
    ASSERT_TRUE(flags.Read(damaged[0].bytes.data(), DWORD(damaged[0].bytes.size())));
    EXPECT_EQ(Describe(flags.Value(0)), "0");
    EXPECT_EQ(Describe(flags.Value(1)), "1");
}

// A type of many fields, as real types are: twenty texts (three presence bytes, the last
// one partly used), twenty integers and two links, in the one current layout.
const CFieldTable& WideTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_strTypeKey = "Wide";
        t->m_byRecordType = 0xB1;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 0;
        for (int i = 0; i < 20; ++i)
            t->AddField(100 + i, FieldKindText);
        for (int i = 0; i < 20; ++i)
            t->AddField(200 + i, FieldKindInt);
        t->AddField(300, FieldKindLink);
        t->AddField(301, FieldKindLink);
        t->Complete();
        return t;
    }();
    return *table;
}

struct CWideRecord : CRecord {
    CWideRecord()
    {
        m_pFieldTable = &WideTable();
        InitFieldSlots();
    }
};

Bytes PackWide(const std::vector<std::pair<int, const char*>>& texts, const std::vector<std::pair<int, LONG>>& ints,
               DWORD dam)
{
    CWideRecord record;
    for (const auto& [id, text] : texts)
        record.SetTextField(id, text);
    for (const auto& [id, value] : ints)
        record.SetInt(id, value);
    if (dam != kNoRecord)
        record.SetLink(301, dam);
    CGrowBuffer out;
    record.PackEntry(nullptr, out);
    return Bytes(out.m_pData, out.m_pData + out.m_nLength);
}

// Values on either side of the edges of the presence bytes (fields 7 and 8, 15 and 16) and
// in the last, partly used byte: the links after them, single fields and the fields a
// reader wants all come back, and a wanted field the entry does not hold reads as not set.
TEST(PackedEntry, WideGroupsAreWalkedByTheirPresenceBytes)
{
    const Bytes first = PackWide({{100, "Ada"}, {107, "Bex"}, {108, "Cy"}, {115, "Dot"}, {119, "Eve"}},
                                 {{201, 7}, {209, -300}, {219, 70000}}, 0x12345);
    const Bytes second = PackWide({{103, "Fay"}, {116, "Gus"}}, {{210, 1}}, kNoRecord);
    CWideRecord prototype;

    std::vector<std::pair<int, DWORD>> links;
    ASSERT_TRUE(ReadPackedLinks(prototype, nullptr, first.data(), DWORD(first.size()), links));
    EXPECT_EQ(links, (std::vector<std::pair<int, DWORD>>{{301, 0x12345}}));
    ASSERT_TRUE(ReadPackedLinks(prototype, nullptr, second.data(), DWORD(second.size()), links));
    EXPECT_TRUE(links.empty());

    const struct {
        int id;
        const char* inFirst;
        const char* inSecond;
    } fields[] = {
        {100, "Ada", "-"},   {103, "-", "Fay"}, {107, "Bex", "-"},   {108, "Cy", "-"},         {115, "Dot", "-"},
        {116, "-", "Gus"},   {119, "Eve", "-"}, {201, "7", "-"},     {209, "4294966996", "-"}, {210, "-", "1"},
        {219, "70000", "-"}, {300, "-", "-"},   {301, "74565", "-"},
    };
    for (const auto& f : fields) {
        std::unique_ptr<CFieldValue> a(prototype.UnpackField(nullptr, first.data(), DWORD(first.size()), f.id));
        std::unique_ptr<CFieldValue> b(prototype.UnpackField(nullptr, second.data(), DWORD(second.size()), f.id));
        EXPECT_EQ(Describe(a.get()), f.inFirst) << "field " << f.id << " alone";
        EXPECT_EQ(Describe(b.get()), f.inSecond) << "field " << f.id << " alone";
    }
    // Wanted: fields absent between and after present ones, the last text, and the last
    // group's walk ending at field 210.
    const std::vector<int> ids = {103, 108, 119, 116, 201, 210};
    CPackedFieldReader reader(prototype, nullptr, ids);
    const struct {
        const Bytes* entry;
        std::vector<std::string> want;
    } reads[] = {
        {&first, {"-", "Cy", "Eve", "-", "7", "-"}},
        {&second, {"Fay", "-", "-", "Gus", "-", "1"}},
        {&first, {"-", "Cy", "Eve", "-", "7", "-"}},
    };
    for (std::size_t r = 0; r < std::size(reads); ++r) {
        ASSERT_TRUE(reader.Read(reads[r].entry->data(), DWORD(reads[r].entry->size()))) << "read " << r;
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(Describe(reader.Value(i)), reads[r].want[i]) << "read " << r << ", field " << ids[i];
    }
    // Cut inside the texts, the entry does not read.
    const Bytes cut(first.begin(), first.begin() + 12);
    EXPECT_FALSE(ReadPackedLinks(prototype, nullptr, cut.data(), DWORD(cut.size()), links));
    EXPECT_FALSE(reader.Read(cut.data(), DWORD(cut.size())));
}

TEST(RecordReadScope, ServesItsOwnRecordWhileItLives)
{
    CRecordRegister a, b;
    EXPECT_EQ(CRecordReadScope::CursorFor(&a, 3), nullptr);
    {
        const CRecordReadScope three(&a, 3);
        CPackedEntryCursor* outer = CRecordReadScope::CursorFor(&a, 3);
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(CRecordReadScope::CursorFor(&a, 4), nullptr);
        EXPECT_EQ(CRecordReadScope::CursorFor(&b, 3), nullptr) << "another register's record 3";
        {
            const CRecordReadScope linked(&b, 7);
            const CRecordReadScope again(&a, 3);
            EXPECT_EQ(CRecordReadScope::CursorFor(&a, 3), outer) << "the live scope of the record goes on serving";
            EXPECT_NE(CRecordReadScope::CursorFor(&b, 7), nullptr);
        }
        EXPECT_EQ(CRecordReadScope::CursorFor(&a, 3), outer);
        EXPECT_EQ(CRecordReadScope::CursorFor(&b, 7), nullptr);
    }
    EXPECT_EQ(CRecordReadScope::CursorFor(&a, 3), nullptr);
}
