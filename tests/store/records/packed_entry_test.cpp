/*
 * Checks the packed byte form of a record against byte strings worked out by hand, and checks that
 * those bytes read back to the same values. Most tests fill a fresh record through its setters,
 * pack it, compare the bytes with an expected entry built group by group, then unpack them into a
 * second fresh record. Others feed hand-made bytes straight to the readers: whole entry, single
 * field, or links alone. Word-coded texts also need a register whose token store maps words to
 * numbers, and the same store contents must be there for packing and reading. The groups follow a
 * fixed order, so a change to one group's size moves all the bytes after it.
 */
#include "store/kinds/integer/int_field_value.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testtype;

namespace {

using Bytes = std::vector<BYTE>;

// Slots are set up here because the tests set, pack or unpack straight away. Each call gives an
// independent record, so values read back cannot be left over from the one that was packed.
std::unique_ptr<CTestRecord> NewRecord()
{
    auto record = std::make_unique<CTestRecord>();
    record->InitFieldSlots();
    return record;
}

// Copies the bytes out before the buffer goes out of scope. With no register given, a null one is
// passed on, which is enough for tests that use no word-coded text.
Bytes Pack(const CRecord& record, const CRecordRegister* reg = nullptr)
{
    CGrowBuffer out;
    record.PackEntry(reg, out);
    return Bytes(out.m_pData, out.m_pData + out.m_nLength);
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Header and the empty groups of the test type: type byte, layout 2, flag byte 1; the flag
// group (3 fields), the text, date, time and currency presence areas, the link area (2
// fields) and the integer presence area.
const Bytes kHeader = {kRecordTypeByte, kCurrentLayout, 0x01};

// Each group argument carries its own presence byte as well as its values, while flags is a bare
// byte because the flag group has no separate presence area. Arguments stand in stored order, so
// swapping two of them describes a different entry.
Bytes Entry(BYTE flags, Bytes text, Bytes date, Bytes time, Bytes money, Bytes links, Bytes ints)
{
    return Concat({kHeader, {flags}, text, date, time, money, links, ints});
}

// A group with nothing set still takes one zero byte; it is not dropped. An entry with no values
// is therefore 3 header bytes, 1 flag byte and 6 of these, 10 bytes in all.
const Bytes kNone = {0x00};

TEST(PackedEntry, EmptyRecordHasEveryGroupAbsent)
{
    auto record = NewRecord();
    EXPECT_EQ(Pack(*record), Entry(0x00, kNone, kNone, kNone, kNone, kNone, kNone));
}

TEST(PackedEntry, IntegersTakeTheirThreeForms)
{
    // Bit 0x80 of the first byte is the sign and the rest holds the magnitude. Small values fit in
    // the low five bits. With 0x40 set, those five bits are the low part and the next byte holds
    // the upper eight: 100 is 3 * 32 + 4, giving 0x44 0x03, and 8191 is the largest that fits.
    // From 8192 on, 0x60 is followed by four bytes, lowest first.
    const struct {
        LONG value;
        Bytes bytes;
    } cases[] = {
        {5, {0x05}},
        {-5, {0x85}},
        {100, {0x44, 0x03}},
        {-100, {0xC4, 0x03}},
        {8191, {0x5F, 0xFF}},
        {8192, {0x60, 0x00, 0x20, 0x00, 0x00}},
        {-999999999, {0xE0, 0xFF, 0xC9, 0x9A, 0x3B}},
        {0, {0x00}},
    };
    for (const auto& c : cases) {
        auto record = NewRecord();
        record->SetInt(kIntA, c.value);
        const Bytes entry = Pack(*record);
        EXPECT_EQ(entry, Entry(0x00, kNone, kNone, kNone, kNone, kNone, Concat({{0x80}, c.bytes}))) << c.value;
        auto back = NewRecord();
        ASSERT_TRUE(back->UnpackEntry(nullptr, entry.data(), DWORD(entry.size()))) << c.value;
        // None of the cases is -1, so a result of -1 would mean the value was lost. The case 0
        // shows that a set zero stays set.
        EXPECT_EQ(back->GetIntOr(kIntA, -1), c.value);
        EXPECT_TRUE(back->IsFieldNotSet(kIntB));
    }
}

TEST(PackedEntry, IntegerNotSetFormReadsAsNotSet)
{
    // The presence bit 0x80 says that the first integer has a stored value, but the value byte
    // 0x20 stands for not set. Reading must succeed and still leave the field without a value.
    const Bytes entry = Entry(0x00, kNone, kNone, kNone, kNone, kNone, {0x80, 0x20});
    auto record = NewRecord();
    ASSERT_TRUE(record->UnpackEntry(nullptr, entry.data(), DWORD(entry.size())));
    EXPECT_TRUE(record->IsFieldNotSet(kIntA));
}

TEST(PackedEntry, PlainTextsTakeSixBitByteAndLongForms)
{
    // One character past the longest six-bit text, which is 126. All its characters are in the
    // six-bit table, so only the length forces the long form.
    const std::string long127(127, 'q');
    // A first byte below 0x80 is the length plus one of a six-bit text; 0x80 plus the length
    // starts a byte text; 0xFF is followed by a four-byte length. "Breed" has table positions 26,
    // 18, 5, 5, 4, and packed from the high bit down these give 0x69 0x21 0x45 0x10. "Acct" is too
    // short for six bits, and the x in "Extended" and the line break are not in the table.
    const struct {
        std::string text;
        Bytes bytes;
    } cases[] = {
        {"Breed", {0x06, 0x69, 0x21, 0x45, 0x10}},
        {"Acct", {0x84, 'A', 'c', 'c', 't'}},
        {"Extended", {0x88, 'E', 'x', 't', 'e', 'n', 'd', 'e', 'd'}},
        {"", {0x80}},
        {long127, Concat({{0xFF, 0x7F, 0x00, 0x00, 0x00}, Bytes(long127.begin(), long127.end())})},
        {"two\nlines", Concat({{0x89}, Bytes({'t', 'w', 'o', '\n', 'l', 'i', 'n', 'e', 's'})})},
    };
    for (const auto& c : cases) {
        auto record = NewRecord();
        record->SetTextField(kTextName, c.text.c_str());
        const Bytes entry = Pack(*record);
        EXPECT_EQ(entry, Entry(0x00, Concat({{0x80}, c.bytes}), kNone, kNone, kNone, kNone, kNone)) << c.text;
        auto back = NewRecord();
        ASSERT_TRUE(back->UnpackEntry(nullptr, entry.data(), DWORD(entry.size()))) << c.text;
        EXPECT_FALSE(back->IsFieldNotSet(kTextName)) << "every decoded text is set, the empty one included";
        EXPECT_STREQ(back->GetTextOr(kTextName, "?").GetString(), c.text.c_str());
    }
}

TEST(PackedEntry, SixBitTableCoversItsSixtyFourCharacters)
{
    // A character's position in this string is its six-bit code, starting with the blank as 0.
    // Changing the order would change the bytes of stored texts.
    const std::string table = " abcdefghijklmnopqrstuvwyABCDEFGHIJKLMNOPRSTUVWY0123456789,.+;";
    auto record = NewRecord();
    record->SetTextField(kTextName, table.c_str());
    const Bytes entry = Pack(*record);
    // Past the header come the flag byte and the text presence byte, so the text's own first byte
    // is at header size plus 2.
    EXPECT_EQ(entry[kHeader.size() + 2], BYTE(table.size() + 1)) << "six-bit form";
    auto back = NewRecord();
    ASSERT_TRUE(back->UnpackEntry(nullptr, entry.data(), DWORD(entry.size())));
    EXPECT_STREQ(back->GetTextOr(kTextName, "").GetString(), table.c_str());
}

// Six-bit texts are read four characters to three bytes, then the last one to three
// characters alone: every length from the shortest to the longest reads back.
TEST(PackedEntry, SixBitTextsOfEveryLengthReadBack)
{
    const std::string table = " abcdefghijklmnopqrstuvwyABCDEFGHIJKLMNOPRSTUVWY0123456789,.+;";
    for (std::size_t length = 5; length <= 126; ++length) {
        std::string text;
        // The start depends on the length and each step moves seven places on, so neighbouring
        // characters differ and a swapped or shifted group of bits shows up.
        for (std::size_t i = 0; i < length; ++i)
            text += table[(i * 7 + length) % table.size()];
        auto record = NewRecord();
        record->SetTextField(kTextName, text.c_str());
        const Bytes entry = Pack(*record);
        ASSERT_EQ(entry[kHeader.size() + 2], BYTE(length + 1)) << length;
        // Three bytes follow the header (flags, text presence, length), then the six-bit data
        // rounded up to whole bytes, then five empty groups. For length 5 that is 30 bits in 4
        // bytes, so 3 + 3 + 4 + 5 = 15.
        ASSERT_EQ(entry.size(), kHeader.size() + 3 + (6 * length + 7) / 8 + 5) << length;
        auto back = NewRecord();
        ASSERT_TRUE(back->UnpackEntry(nullptr, entry.data(), DWORD(entry.size()))) << length;
        EXPECT_EQ(back->GetTextOr(kTextName, "").StdString(), text) << length;
    }
}

TEST(PackedEntry, DateTimeFlagAndLinkExamples)
{
    auto record = NewRecord();
    record->SetDate(kDate, DateValue(2005, 5, 5));
    record->SetTime(kTime, 13 * 60 + 30);
    record->SetFlagField(kFlagA, 1);
    record->SetFlagField(kFlagC, 0);
    record->SetLink(kLinkSire, 5);
    CurrencyValue money = CurrencyValue::GivenZero();
    money.packed = 0x12345678;
    record->SetCurrency(kMoney, money);
    const Bytes entry = Pack(*record);
    // Flags take two bits each from the top, 10 for yes, 01 for no and 00 for not set: A yes, B
    // not set, C no gives 0x84. The year is stored low byte first, and the time as minutes plus
    // one: 810 becomes 811, or 0x032B. Currency is the given byte, then the packed number low byte
    // first.
    EXPECT_EQ(entry, Entry(0x84, kNone, {0x80, 0xD5, 0x07, 0x05, 0x05}, {0x80, 0x2B, 0x03},
                           {0x80, 0x01, 0x78, 0x56, 0x34, 0x12}, {0x80, 0x00, 0x28}, kNone));
    auto back = NewRecord();
    ASSERT_TRUE(back->UnpackEntry(nullptr, entry.data(), DWORD(entry.size())));
    const DateValue date = back->GetDateOr(kDate, DateValue());
    // Folds the three parts into one number, so that a single comparison covers them: 2005, 5 and
    // 5 give 20050505.
    EXPECT_EQ((date.year * 100 + date.month) * 100 + date.day, 20050505);
    EXPECT_EQ(back->GetTimeOr(kTime, -1), 810);
    EXPECT_EQ(back->GetIntOr(kFlagA, -1), 1);
    EXPECT_TRUE(back->IsFieldNotSet(kFlagB));
    EXPECT_EQ(back->GetIntOr(kFlagC, -1), 0);
    EXPECT_EQ(back->GetIntOr(kLinkSire, -1), 5);
    EXPECT_TRUE(back->IsFieldNotSet(kLinkDam));
    const CurrencyValue amount = back->GetCurrencyOr(kMoney, CurrencyValue());
    EXPECT_EQ(amount.packed, 0x12345678u);
    EXPECT_EQ(amount.given, 1u);
}

// Both links set put the second presence bit after the first number's 20 bits; a flag in
// the middle of its group takes the middle pair of bits. Worked by hand: sire 5 is
// 1 00000000000000000101, dam 0x12345 is 1 00010010001101000101, six bits fill the byte.
TEST(PackedEntry, LinksAndFlagsKeepTheirPlacesWhicheverAreSet)
{
    // In the inputs -1 means leave the field unset. An unset link costs only its one zero bit: dam
    // 7 alone is 0, 1, then 20 bits, which makes 0x40 0x00 0x1C. With neither link set the group
    // is still one zero byte.
    const struct {
        LONG flagA, flagB, sire, dam;
        BYTE flags;
        Bytes links;
    } cases[] = {
        {0, 1, 5, 0x12345, 0x60, {0x80, 0x00, 0x2C, 0x48, 0xD1, 0x40}},
        {-1, -1, -1, 7, 0x00, {0x40, 0x00, 0x1C}},
        {1, 0, 0xFFFFF, -1, 0x90, {0xFF, 0xFF, 0xF8}},
        {-1, 1, -1, -1, 0x20, kNone},
    };
    for (const auto& c : cases) {
        auto record = NewRecord();
        if (c.flagA >= 0)
            record->SetFlagField(kFlagA, c.flagA);
        if (c.flagB >= 0)
            record->SetFlagField(kFlagB, c.flagB);
        if (c.sire >= 0)
            record->SetLink(kLinkSire, DWORD(c.sire));
        if (c.dam >= 0)
            record->SetLink(kLinkDam, DWORD(c.dam));
        const Bytes entry = Pack(*record);
        EXPECT_EQ(entry, Entry(c.flags, kNone, kNone, kNone, kNone, c.links, kNone)) << c.sire << " " << c.dam;
        auto back = NewRecord();
        ASSERT_TRUE(back->UnpackEntry(nullptr, entry.data(), DWORD(entry.size())));
        // The fallback is also -1, so set and unset fields can be compared with the inputs in the
        // same way.
        EXPECT_EQ(back->GetIntOr(kFlagA, -1), c.flagA);
        EXPECT_EQ(back->GetIntOr(kFlagB, -1), c.flagB);
        EXPECT_EQ(back->GetIntOr(kLinkSire, -1), c.sire);
        EXPECT_EQ(back->GetIntOr(kLinkDam, -1), c.dam);
    }
}

// The links alone read from an entry, without unpacking it: the bytes of the cases above
// (worked by hand), with a text and a date before the link group to step over. An older
// layout or bytes cut short give nothing.
TEST(PackedEntry, LinksReadAloneFromTheEntry)
{
    using Links = std::vector<std::pair<int, DWORD>>;
    const Bytes text = {0x80, 0x84, 'A', 'c', 'c', 't'}, date = {0x80, 0xD5, 0x07, 0x05, 0x05};
    const struct {
        Bytes links;
        Links want;
    } cases[] = {
        {{0x80, 0x00, 0x2C, 0x48, 0xD1, 0x40}, {{kLinkSire, 5}, {kLinkDam, 0x12345}}},
        {{0x40, 0x00, 0x1C}, {{kLinkDam, 7}}},
        {{0xFF, 0xFF, 0xF8}, {{kLinkSire, 0xFFFFF}}},
        {kNone, {}},
    };
    // Only the record type's layout is needed here, so one record that is never filled serves all
    // the reads.
    CTestRecord prototype;
    for (const auto& c : cases) {
        const Bytes entry = Entry(0x60, text, date, kNone, kNone, c.links, {0x80, 0x05});
        // Starts with a pair that belongs to no case, to show that reading replaces the list and
        // does not add to it. The last case must come back empty.
        Links links{{1, 2}};
        EXPECT_TRUE(ReadPackedLinks(prototype, nullptr, entry.data(), DWORD(entry.size()), links));
        EXPECT_EQ(links, c.want);
    }
    // Layout 1 (flags A and B, the name, no date, the sire absent) and a short entry.
    const Bytes old = {kRecordTypeByte, 0x01, 0x90, 0x80, 0x84, 'A', 'c', 'c', 't', 0x00, 0x00};
    const Bytes full = Entry(0x00, kNone, kNone, kNone, kNone, cases[0].links, kNone);
    // The cut removes the integer byte and three of the six link bytes. The first link is still
    // whole in what is left and the second one's presence bit is set, but its number is
    // incomplete, so the read as a whole must fail.
    const Bytes cut(full.begin(), full.end() - 4);
    for (const Bytes& bytes : {old, cut}) {
        Links links;
        EXPECT_FALSE(ReadPackedLinks(prototype, nullptr, bytes.data(), DWORD(bytes.size()), links));
    }
}

// A value is packed where its slot lies, whatever field it names itself: one put into the
// first integer's slot under the second integer's id packs as the first integer.
TEST(PackedEntry, AValueIsPackedWhereItsSlotLies)
{
    auto record = NewRecord();
    record->SetTextField(kTextName, "Acct");
    auto* stray = new CIntFieldValue(kIntB);
    stray->SetValue(5);
    // Written straight into the slot array because SetInt would choose the slot from the field id,
    // and here the two must disagree.
    record->m_values.ElementAt(record->GetFieldSlot(kIntA)) = stray;
    const Bytes entry = Pack(*record);
    EXPECT_EQ(entry, Entry(0x00, {0x80, 0x84, 'A', 'c', 'c', 't'}, kNone, kNone, kNone, kNone, {0x80, 0x05}));
    auto back = NewRecord();
    ASSERT_TRUE(back->UnpackEntry(nullptr, entry.data(), DWORD(entry.size())));
    EXPECT_EQ(back->GetIntOr(kIntA, -1), 5);
    EXPECT_TRUE(back->IsFieldNotSet(kIntB));
}

TEST(PackedEntry, DamagedEntriesDoNotUnpack)
{
    // The time group holds 0x032B, or 811, which is minute 810. It is the base from which several
    // of the damaged entries are made.
    const Bytes good = Entry(0x00, kNone, kNone, {0x80, 0x2B, 0x03}, kNone, kNone, kNone);
    // Stored times are one higher than the minute, so 1441 means minute 1440, one past the last
    // minute of a day. The overlong text claims 0x7FFFFFFF bytes, a length that could overflow a
    // careless bounds sum. The six-bit text claims 126 characters, 95 bytes, with only 5 bytes
    // left in the entry.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"stored time 1441", Entry(0x00, kNone, kNone, {0x80, 0xA1, 0x05}, kNone, kNone, kNone)},
        {"layout above the current one", Concat({{kRecordTypeByte, 3, 0x01}, Bytes(good.begin() + 3, good.end())})},
        {"another record type", Concat({{0x81}, Bytes(good.begin() + 1, good.end())})},
        {"one byte too many", Concat({good, {0x00}})},
        {"one byte short", Bytes(good.begin(), good.end() - 1)},
        {"flag byte 2", Concat({{kRecordTypeByte, kCurrentLayout, 0x02}, Bytes(good.begin() + 3, good.end())})},
        {"integer group without the flag byte", Concat({{kRecordTypeByte, kCurrentLayout, 0x00}, Bytes(good.begin() + 3, good.end())})},
        {"text longer than the entry", Entry(0x00, {0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, kNone, kNone, kNone, kNone, kNone)},
        {"six-bit text cut short", Entry(0x00, {0x80, 0x7F}, kNone, kNone, kNone, kNone, kNone)},
        {"empty", {}},
        {"type byte only", {kRecordTypeByte}},
    };
    for (const auto& c : cases) {
        auto record = NewRecord();
        EXPECT_FALSE(record->UnpackEntry(nullptr, c.bytes.data(), DWORD(c.bytes.size()))) << c.what;
        // The field asked for lies in the last group, so the decoder has to step over all the
        // earlier groups and meets the damage on its way.
        std::unique_ptr<CFieldValue> one(record->UnpackField(nullptr, c.bytes.data(), DWORD(c.bytes.size()), kIntA));
        // The extra byte lies behind the last group, where a single-field decode need not look, so
        // that case is left open here. Unpacking the whole entry must still refuse it.
        if (std::string(c.what) != "one byte too many") {
            EXPECT_FALSE(one) << c.what;
        }
    }
    // The undamaged bytes must unpack, otherwise the failures above would prove nothing.
    auto record = NewRecord();
    EXPECT_TRUE(record->UnpackEntry(nullptr, good.data(), DWORD(good.size())));
}

TEST(PackedEntry, OlderLayoutUnpacksAndLacksLaterFields)
{
    // Layout 1: flags A and B (yes, no), the name "Acct", no date, the sire absent.
    const Bytes old = {kRecordTypeByte, 0x01, 0x90, 0x80, 0x84, 'A', 'c', 'c', 't', 0x00, 0x00};
    auto record = NewRecord();
    ASSERT_TRUE(record->UnpackEntry(nullptr, old.data(), DWORD(old.size())));
    EXPECT_EQ(record->GetIntOr(kFlagA, -1), 1);
    EXPECT_EQ(record->GetIntOr(kFlagB, -1), 0);
    EXPECT_STREQ(record->GetTextOr(kTextName, "").GetString(), "Acct");
    EXPECT_EQ(record->PeekField(kTime), nullptr) << "absent from the layout: no value object";
    EXPECT_EQ(record->PeekField(kIntA), nullptr);

    std::unique_ptr<CFieldValue> name(record->UnpackField(nullptr, old.data(), DWORD(old.size()), kTextName));
    ASSERT_TRUE(name);
    EXPECT_STREQ(static_cast<CTextFieldValue*>(name.get())->m_strText.GetString(), "Acct");
    // None of these fields exists in layout 1. Unlike the unpacked record, which has no value
    // object for them, a single-field decode returns an object of the right kind marked not set. A
    // null result is thus kept apart from a field that merely has no value.
    for (int id : {kTime, kIntA, kFlagC, kLinkDam, kMoney}) {
        std::unique_ptr<CFieldValue> value(record->UnpackField(nullptr, old.data(), DWORD(old.size()), id));
        ASSERT_TRUE(value) << id;
        EXPECT_EQ(value->m_nFieldId, id);
        EXPECT_TRUE(value->m_bNotSet) << id;
        EXPECT_EQ(value->GetKind(), Table().GetFieldKind(id));
    }

    // Packing again writes the current layout.
    const Bytes now = Pack(*record);
    EXPECT_EQ(now[1], kCurrentLayout);
}

TEST(PackedEntry, SingleFieldDecodeSkipsEarlierGroups)
{
    auto record = NewRecord();
    record->SetTextField(kTextName, "Extended");
    record->SetTextField(kTextNotes, "Breed line");
    record->SetDate(kDate, DateValue(1999, 12, 31));
    record->SetInt(kIntB, -300);
    record->SetLink(kLinkDam, 0xFFFFF);
    const Bytes entry = Pack(*record);
    // The last two ids were never set. The others put one or more groups, or an earlier field of
    // the same group, before the one wanted.
    for (int id : {kTextName, kTextNotes, kDate, kIntB, kLinkDam, kIntA, kFlagA}) {
        std::unique_ptr<CFieldValue> value(record->UnpackField(nullptr, entry.data(), DWORD(entry.size()), id));
        ASSERT_TRUE(value) << id;
        const CFieldValue* original = record->PeekField(id);
        if (original)
            EXPECT_TRUE(value->IsEqual(*original)) << id;
        else
            EXPECT_TRUE(value->m_bNotSet) << id;
    }
    EXPECT_EQ(record->UnpackField(nullptr, entry.data(), DWORD(entry.size()), kCounted), nullptr)
        << "a counted field has no stored value";
}

// Tests for the text field whose words are stored as numbers from a token store. Words go in as
// w0, w1 and so on into a new store, so a word's number equals the digits in its name, and w256 to
// w300 need more than one byte.
class TokenisedText : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_reg.Attach(nullptr, &Table());
        m_store = m_reg.GetTokenStore(kTextColour);
        ASSERT_TRUE(m_store);
        for (int i = 0; i < 301; ++i) {
            const std::string word = "w" + std::to_string(i);
            m_store->FindOrAddWord(word.c_str(), int(word.size()));
        }
    }

    // Packs the text alone in a record, keeps what it reads back as in m_decoded, and returns only
    // the bytes of the packed text. Callers must look at m_decoded before the next call overwrites
    // it.
    Bytes PackColour(const char* text)
    {
        auto record = NewRecord();
        record->SetTextField(kTextColour, text);
        const Bytes entry = Pack(*record, &m_reg);
        // The text group: presence 0x20 (third field), then the packed text.
        EXPECT_EQ(entry[kHeader.size() + 1], 0x20);
        auto back = NewRecord();
        EXPECT_TRUE(back->UnpackEntry(&m_reg, entry.data(), DWORD(entry.size())));
        // The fallback is a text that no test packs, so a field read as not set can be told from
        // an empty text.
        m_decoded = back->GetTextOr(kTextColour, "<unset>");
        // Drops the header, the flag byte and the text presence byte in front, and the five
        // one-byte empty groups behind. This holds only because no other field is set.
        return Bytes(entry.begin() + long(kHeader.size()) + 2, entry.end() - 5);
    }

    // Declared before the register so that it is built first and destroyed last.
    ScopedTestServices m_services;
    CRecordRegister m_reg;
    CTokenStore* m_store = nullptr;
    CString m_decoded;
};

TEST_F(TokenisedText, WordFormsFollowTheLargestIndexAndTheSpaces)
{
    // The low five bits of the first byte count the words. With single spaces and all numbers
    // below 256, one byte per word follows.
    EXPECT_EQ(PackColour("w1 w7"), Bytes({0x02, 0x01, 0x07}));
    EXPECT_STREQ(m_decoded.GetString(), "w1 w7");
    // Bit 0x80 marks 12-bit numbers, two words in three bytes: a 16-bit value, low byte first,
    // holds the first number and the top four bits of the second, then comes the second's low
    // byte. For 1 and 300 (0x12C) that is 0x0011 and 0x2C.
    EXPECT_EQ(PackColour("w1 w300"), Bytes({0x82, 0x11, 0x00, 0x2C}));
    EXPECT_STREQ(m_decoded.GetString(), "w1 w300");
    // Any gap wider than one space puts a space count between the words. With a number above 255,
    // 0x60 marks two bytes per word, low byte first: 1, two spaces, 300. Below that, 0x20 keeps
    // one byte per word.
    EXPECT_EQ(PackColour("w1  w300"), Bytes({0x62, 0x01, 0x00, 0x02, 0x2C, 0x01}));
    EXPECT_STREQ(m_decoded.GetString(), "w1  w300");
    EXPECT_EQ(PackColour("w1   w7"), Bytes({0x22, 0x01, 0x03, 0x07}));
    // An odd last word takes two bytes of its own, shifted up by four bits: 299 is 0x12B and is
    // stored as 0x12B0.
    EXPECT_EQ(PackColour("w300 w1 w299"), Bytes({0x83, 0xC0, 0x12, 0x01, 0xB0, 0x12}));
    EXPECT_STREQ(m_decoded.GetString(), "w300 w1 w299");
    EXPECT_EQ(PackColour("  w2  "), Bytes({0x01, 0x02})) << "trimmed at both ends";
}

TEST_F(TokenisedText, UnsuitableTextsTakeTheRawForm)
{
    // All 32 words are in the store and singly spaced; it is their number that rules out the word
    // form, since the five-bit count ends at 31.
    std::string many;
    for (int i = 0; i < 32; ++i)
        many += (i ? " " : "") + std::string("w") + std::to_string(i);
    for (const std::string& text : {many, std::string("w1\tw2"), std::string("caf\xE9")}) {
        const Bytes bytes = PackColour(text.c_str());
        ASSERT_GE(bytes.size(), 3u);
        // 0xA0 is followed by a 16-bit length, low byte first, and the text's bytes as they are,
        // so tabs and bytes above 0x7F come back unchanged.
        EXPECT_EQ(bytes[0], 0xA0) << text;
        EXPECT_EQ(bytes[1] | (bytes[2] << 8), int(text.size()));
        EXPECT_STREQ(m_decoded.GetString(), text.c_str());
    }
}

TEST_F(TokenisedText, BlankTextReadsBackNotSetAndUnknownWordFails)
{
    // Only blanks leave no words after trimming, so the count is 0 although the presence bit is
    // set. This reads as not set, whereas an empty text in a plain field reads as set.
    EXPECT_EQ(PackColour("   "), Bytes({0x00}));
    EXPECT_STREQ(m_decoded.GetString(), "<unset>");

    auto record = NewRecord();
    record->SetTextField(kTextColour, "w1 w7");
    Bytes entry = Pack(*record, &m_reg);
    // Overwrites the second word's number, which follows the flag, presence, count and first word
    // bytes. The entry keeps its form and size, so only the store decides whether it can be read.
    entry[kHeader.size() + 4] = 0xFF; // word 255: known
    EXPECT_TRUE(NewRecord()->UnpackEntry(&m_reg, entry.data(), DWORD(entry.size())));
    m_store->Reset();
    EXPECT_FALSE(NewRecord()->UnpackEntry(&m_reg, entry.data(), DWORD(entry.size()))) << "word the store lacks";
}

// Records of a type hold the same few word-coded texts; whatever a reader keeps of the
// texts it read, the bytes of an entry are read with the words the store holds now, and
// each record's text is its own.
TEST_F(TokenisedText, TheSameBytesReadTheWordsTheStoreHoldsNow)
{
    auto record = NewRecord();
    record->SetTextField(kTextColour, "w1 w7");
    const Bytes entry = Pack(*record, &m_reg);
    auto before = NewRecord();
    ASSERT_TRUE(before->UnpackEntry(&m_reg, entry.data(), DWORD(entry.size())));
    EXPECT_STREQ(before->GetTextOr(kTextColour, "").GetString(), "w1 w7");

    // The same word numbers now stand for other words of the same lengths.
    m_store->Reset();
    // Added in this order to the emptied store, c1 and c7 take the numbers 1 and 7 that the packed
    // entry holds.
    for (const char* word : {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"})
        m_store->FindOrAddWord(word, int(std::strlen(word)));
    auto first = NewRecord();
    auto second = NewRecord();
    ASSERT_TRUE(first->UnpackEntry(&m_reg, entry.data(), DWORD(entry.size())));
    ASSERT_TRUE(second->UnpackEntry(&m_reg, entry.data(), DWORD(entry.size())));
    EXPECT_STREQ(first->GetTextOr(kTextColour, "").GetString(), "c1 c7");
    EXPECT_STREQ(second->GetTextOr(kTextColour, "").GetString(), "c1 c7");
    EXPECT_STREQ(before->GetTextOr(kTextColour, "").GetString(), "w1 w7") << "a record read earlier keeps its text";

    // Changing one record's text, or reading other bytes into it, leaves the other's alone.
    first->SetTextField(kTextColour, "c2");
    EXPECT_STREQ(second->GetTextOr(kTextColour, "").GetString(), "c1 c7");
    record->SetTextField(kTextColour, "c0 c6");
    const Bytes other = Pack(*record, &m_reg);
    ASSERT_TRUE(second->UnpackEntry(&m_reg, other.data(), DWORD(other.size())));
    EXPECT_STREQ(second->GetTextOr(kTextColour, "").GetString(), "c0 c6");
    // A fresh read of the first bytes must give their own words again, even though one record
    // holding that text was edited and another was overwritten.
    auto third = NewRecord();
    ASSERT_TRUE(third->UnpackEntry(&m_reg, entry.data(), DWORD(entry.size())));
    EXPECT_STREQ(third->GetTextOr(kTextColour, "").GetString(), "c1 c7");
    EXPECT_STREQ(first->GetTextOr(kTextColour, "").GetString(), "c2");
}

// A type may register more fields after its records were first read: the steps that
// unpacking follows take them in, in their slots and with their value objects.
TEST(PackedEntry, FieldsRegisteredAfterAReadAreReadToo)
{
    // A table of the test's own, so that fields can be added without changing the shared test
    // type. The records keep a pointer to it, so it is declared before them and outlives them.
    CFieldTable table;
    table.m_byRecordType = 0xB7;
    table.m_byCurrentLayout = 2;
    table.m_byFlagByteLimit = 1;
    table.AddField(5, FieldKindText);
    table.AddField(6, FieldKindInt);
    table.Complete();
    // Captures the table by reference, so the same function works with the fields registered at
    // the time of each call. InitFieldSlots takes no arguments, so the table must be set on the
    // record first.
    auto readBack = [&table](const std::function<void(CRecord&)>& fill) {
        CRecord written;
        written.m_pFieldTable = &table;
        written.InitFieldSlots();
        fill(written);
        const Bytes entry = Pack(written);
        auto read = std::make_unique<CRecord>();
        read->m_pFieldTable = &table;
        read->InitFieldSlots();
        EXPECT_TRUE(read->UnpackEntry(nullptr, entry.data(), DWORD(entry.size())));
        return read;
    };
    auto first = readBack([](CRecord& r) {
        r.SetTextField(5, "Bramble");
        r.SetInt(6, 3);
    });
    EXPECT_STREQ(first->GetTextOr(5, "").GetString(), "Bramble");
    EXPECT_EQ(first->GetIntOr(6, -1), 3);

    // Registered only after a read has used the table, with Complete called again before the next
    // use. Slots go on from 2: field 7 gets 2, the counted field 3, field 9 gets 4 and field 10
    // gets 5.
    table.AddField(7, FieldKindText);
    table.AddCountedField(8);
    table.AddField(9, FieldKindInt, kFieldFlagComputedName);
    table.AddField(10, FieldKindInt);
    table.Complete();
    // Slots in the order of registration; the counted field has a slot and no group.
    const std::vector<CFieldTable::FieldDecodeStep>* steps = table.GetDecodeSteps();
    ASSERT_EQ(steps[GroupText].size(), 2u);
    EXPECT_EQ(steps[GroupText][1].slot, 2);
    EXPECT_EQ(steps[GroupText][1].kind, FieldKindText);
    ASSERT_EQ(steps[GroupInt].size(), 3u);
    EXPECT_EQ(steps[GroupInt][0].slot, 1);
    EXPECT_EQ(steps[GroupInt][1].slot, 4);
    EXPECT_TRUE(steps[GroupInt][1].composite) << "a computed name takes the composite text value";
    EXPECT_EQ(steps[GroupInt][2].slot, 5);
    EXPECT_EQ(steps[GroupInt][2].kind, FieldKindInt);

    auto second = readBack([](CRecord& r) {
        r.SetTextField(5, "Bramble");
        r.SetInt(6, 3);
        r.SetTextField(7, "Lad");
        r.SetInt(10, -40);
    });
    EXPECT_STREQ(second->GetTextOr(5, "").GetString(), "Bramble");
    EXPECT_STREQ(second->GetTextOr(7, "").GetString(), "Lad");
    EXPECT_EQ(second->GetIntOr(10, 0), -40);
    EXPECT_EQ(second->GetIntOr(6, -1), 3);
    // Field 9 lies between two integers that were set, so its missing value must not shift the one
    // after it.
    EXPECT_TRUE(second->IsFieldNotSet(9));
}

TEST(PackedEntry, EditOpenSavesFlagAndLinkValuesBeforeUnpackingChangesThem)
{
    auto record = NewRecord();
    record->SetFlagField(kFlagA, 0);
    record->SetLink(kLinkSire, 9);
    auto source = NewRecord();
    source->SetFlagField(kFlagA, 1);
    const Bytes entry = Pack(*source);
    // Switched on only after the starting values are in, so those values, 0 and 9, are the ones to
    // be kept as the state before the edit.
    record->m_bEditing = 1;
    ASSERT_TRUE(record->UnpackEntry(nullptr, entry.data(), DWORD(entry.size())));
    EXPECT_EQ(record->GetIntOr(kFlagA, -1), 1);
    EXPECT_EQ(record->GetIntOr(kFlagA, -1, VariantPreEdit), 0);
    // The source has no sire, so unpacking clears the link instead of leaving the old one, and the
    // 9 can then be found only in the pre-edit variant.
    EXPECT_TRUE(record->IsFieldNotSet(kLinkSire));
    EXPECT_EQ(record->GetIntOr(kLinkSire, -1, VariantPreEdit), 9);
}

} // namespace
