// The date, currency, time and integer kinds through their classes: sorting by Compare,
// index ranges against Matches, Find + Replace, descriptions, imports and the saved
// records of their sort keys and conditions.
#include "core/storage/database_exception.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/integer/int_conditions.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/integer/int_field_value.h"
#include "store/kinds/time/time_conditions.h"
#include "store/kinds/time/time_field_roles.h"
#include "store/kinds/time/time_field_value.h"
#include "store/roles/field_role_arrays.h"
#include "store/roles/field_role_arrays.h"
#include "tests/core/archive_bytes.h"
#include "tests/store/support/kind_preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

// 378 is 0x017A, which appears low byte first as 0x7A, 0x01 in the records written out by hand
// further down.
constexpr int kField = 378;

// Descriptions and imports read the preferences, so they are installed before each test and
// removed after it. A test that changes one, as the clock setting is changed below, does so
// between the two calls.
class FieldKinds : public ::testing::Test {
protected:
    void SetUp() override { KindPreferences::Install(); }
    void TearDown() override { KindPreferences::Remove(); }
};

std::unique_ptr<CFieldValue> RandomDate(std::mt19937& random)
{
    auto value = std::make_unique<CDateFieldValue>(kField);
    // About one value in six stays without a date, so that sorting and matching also meet values
    // that are not set.
    if (random() % 6 == 0)
        return value;
    int year = 1995 + int(random() % 6);
    // Kind 0 keeps only the year, kind 1 the year and month, and kinds 2 and 3 make a whole date,
    // its day limited to the length of the month.
    int kind = int(random() % 4);
    int month = kind == 0 ? 0 : 1 + int(random() % 12);
    int day = kind <= 1 ? 0 : 1 + int(random() % unsigned(DaysInMonth(year, month)));
    value->SetDate(DateValue(year, month, day));
    return value;
}

std::unique_ptr<CFieldValue> RandomAmount(std::mt19937& random)
{
    auto value = std::make_unique<CCurrencyFieldValue>(kField);
    if (random() % 6 == 0)
        return value;
    // Starting from GivenZero supplies the given mark, and only the packed part is then replaced.
    // Units, hundredths and sign are packed separately: -1234 becomes 12 units, 34 hundredths and
    // the top bit, or 0xA200000C.
    CurrencyValue amount = CurrencyValue::GivenZero();
    int cents = int(random() % 4001) - 2000;
    amount.packed = DWORD(std::abs(cents) / 100) | (DWORD(std::abs(cents) % 100) << 24) | (cents < 0 ? 0x80000000u : 0);
    value->SetAmount(amount);
    return value;
}

std::unique_ptr<CFieldValue> RandomTime(std::mt19937& random)
{
    auto value = std::make_unique<CTimeFieldValue>(kField);
    // Minutes of the day, 0 to 1439.
    if (random() % 6 != 0)
        value->SetTime(LONG(random() % 1440));
    return value;
}

std::unique_ptr<CFieldValue> RandomInt(std::mt19937& random)
{
    auto value = std::make_unique<CIntFieldValue>(kField);
    // Values run from -200 to 200, few enough that 200 of them hold repeats, which brings the
    // stability of the sort into play.
    if (random() % 6 != 0)
        value->SetValue(LONG(random() % 401) - 200);
    return value;
}

// The test's own ordering key of a value: not set last, then the kind's natural order.
std::vector<long long> OwnKey(const CFieldValue& value)
{
    // Vectors compare element by element, so the leading 1 puts a value that is not set after
    // every set one, which starts with 0. The number after the 0 decides among set values.
    if (!value.IsSet())
        return {1};
    // The casts are unchecked and rely on the kind number. The default branch takes any other kind
    // for an integer, so a further kind needs a case of its own here.
    switch (value.GetKind()) {
    case FieldKindDate: {
        // A missing month or day is 0, so {0, 2000, 5, 0} sorts before {0, 2000, 5, 1}, as in the
        // exact order of dates.
        const DateValue& d = static_cast<const CDateFieldValue&>(value).m_date;
        return {0, d.year, d.month, d.day};
    }
    case FieldKindCurrency: {
        const CurrencyValue& a = static_cast<const CCurrencyFieldValue&>(value).m_amount;
        // Undoes the packing by hand, so that the expected order does not come from the currency
        // code being tested.
        long long cents = (long long)(a.packed & 0xFFFFFF) * 100 + ((a.packed >> 24) & 0x7F);
        return {0, (a.packed & 0x80000000u) ? -cents : cents};
    }
    case FieldKindTime:
        return {0, static_cast<const CTimeFieldValue&>(value).m_time.minutes};
    default:
        return {0, static_cast<const CIntFieldValue&>(value).m_nValue};
    }
}

using Maker = std::function<std::unique_ptr<CFieldValue>(std::mt19937&)>;

// Sorting a kind's values two ways gives one order: the value's Compare under the kind's
// key, and the test's own sort.
TEST_F(FieldKinds, ValuesSortAsTheirOwnOrder)
{
    std::mt19937 random(2026);
    for (const Maker& make : std::vector<Maker>{RandomDate, RandomAmount, RandomTime, RandomInt}) {
        std::vector<std::unique_ptr<CFieldValue>> values;
        for (int i = 0; i < 200; ++i)
            values.push_back(make(random));
        // The first value serves only as a prototype of its kind, so it doesn't matter whether it
        // is set. The caller owns the key it returns.
        std::unique_ptr<CFieldSortKey> key(values[0]->CreateSortKey(kField, nullptr, FALSE));
        ASSERT_TRUE(key);
        const int count = int(values.size());
        for (BOOL ascending : {TRUE, FALSE}) {
            // One key serves both directions; only its flag changes between the sorts.
            key->SetAscending(ascending);
            // Positions are sorted and not the values, so equal values can still be told apart.
            // Both sorts are stable, and the two lists agree only if Compare ties exactly where
            // the test's own key does.
            std::vector<int> byCompare(static_cast<std::size_t>(count));
            std::iota(byCompare.begin(), byCompare.end(), 0);
            std::vector<int> byOwn = byCompare;
            std::stable_sort(byCompare.begin(), byCompare.end(), [&](int a, int b) {
                return values[std::size_t(a)]->Compare(*values[std::size_t(b)], nullptr, *key, 0) < 0;
            });
            std::stable_sort(byOwn.begin(), byOwn.end(), [&](int a, int b) {
                auto ka = OwnKey(*values[std::size_t(a)]), kb = OwnKey(*values[std::size_t(b)]);
                // The set or not set part is compared before the direction is looked at, so values
                // without content come last both ways. Descending, the integers 3, not set and 5
                // come out as 5, 3, not set.
                if (ka[0] != kb[0])
                    return ka[0] < kb[0];
                return ascending ? ka < kb : kb < ka;
            });
            EXPECT_EQ(byCompare, byOwn) << values[0]->GetKind() << (ascending ? " ascending" : " descending");
        }
    }
}

std::unique_ptr<CFieldMatch> RandomMatch(const CFieldValue& prototype, std::mt19937& random, const Maker& make)
{
    std::unique_ptr<CFieldMatch> match(prototype.CreateMatch(kField, nullptr, FALSE));
    std::unique_ptr<CFieldValue> operand = make(random);
    // A condition needs something to compare with, so values that are not set are drawn again
    // until one has content.
    while (!operand->IsSet())
        operand = make(random);
    match->SetFromValue(*operand);
    // One condition in eight accepts any value, one in eight wants no value, and the other six
    // compare with the operand.
    int mode = int(random() % 8);
    match->m_nMode = mode == 0 ? kModeAnyValue : mode == 1 ? kModeNoValue : kModeSpecific;
    int op = int(random() % 6);
    // The operator is set through the concrete class, so the casts find which of the four this
    // match is. A further kind needs a branch here, or its operator would keep its starting value.
    if (auto* m = dynamic_cast<CDateMatch*>(match.get()))
        m->m_nOperator = op;
    else if (auto* c = dynamic_cast<CCurrencyMatch*>(match.get()))
        c->m_nOperator = op;
    else if (auto* t = dynamic_cast<CTimeMatch*>(match.get()))
        t->m_nOperator = op;
    else if (auto* i = dynamic_cast<CIntMatch*>(match.get()))
        i->m_nOperator = op;
    return match;
}

// Every value a condition accepts lies inside the range the condition gives an index
// search, over random values and conditions (partial dates among them).
TEST_F(FieldKinds, RangesNeverShutOutAMatchingValue)
{
    std::mt19937 random(17);
    for (const Maker& make : std::vector<Maker>{RandomDate, RandomAmount, RandomTime, RandomInt}) {
        std::vector<std::unique_ptr<CFieldValue>> values;
        for (int i = 0; i < 150; ++i)
            values.push_back(make(random));
        int checked = 0;
        for (int trial = 0; trial < 300; ++trial) {
            std::unique_ptr<CFieldMatch> match = RandomMatch(*values[0], random, make);
            // GetRange hands back new objects through these pointers. They start as null because a
            // range may have only one bound, and the one left out must read as missing.
            CFieldSortKey* rawKey = nullptr;
            CFieldValue* rawLow = nullptr;
            CFieldValue* rawHigh = nullptr;
            if (!match->GetRange(&rawKey, &rawLow, &rawHigh)) {
                EXPECT_NE(match->m_nMode, kModeSpecific + 9);
                continue;
            }
            // The test owns the key and bounds from here on, and the smart pointers free them at
            // the end of each trial.
            std::unique_ptr<CFieldSortKey> key(rawKey);
            std::unique_ptr<CFieldValue> low(rawLow), high(rawHigh);
            // Only a comparison with an operand can give a range; "any value" and "no value" must
            // not.
            EXPECT_EQ(match->m_nMode, kModeSpecific);
            for (const auto& value : values) {
                // Values the condition rejects are skipped, since a range may be wider than its
                // condition. What must never happen is a matching value outside it, because an
                // index search would then miss it.
                if (!value->Matches(nullptr, *match, 0))
                    continue;
                ++checked;
                if (low) {
                    // The bounds are checked with CompareForIndex under the key that came with the
                    // range, so that key, value and bound are all used together as a search would
                    // use them.
                    EXPECT_GE(value->CompareForIndex(*low, nullptr, *key, 0), 0)
                        << value->GetKeyText() << " below " << low->GetKeyText() << " for " << match->GetText(nullptr);
                }
                if (high) {
                    EXPECT_LE(value->CompareForIndex(*high, nullptr, *key, 0), 0)
                        << value->GetKeyText() << " above " << high->GetKeyText() << " for " << match->GetText(nullptr);
                }
            }
        }
        // Counted for each kind, so that none of them passes merely because too few values
        // matched.
        EXPECT_GT(checked, 500);
    }
}

TEST_F(FieldKinds, DescriptionsOfConditions)
{
    CDateMatch date(kField);
    date.m_nMode = kModeSpecific;
    // A comparison that has no date yet describes itself as empty text, not as half a sentence.
    EXPECT_EQ(date.GetText(nullptr), "");
    date.m_nOperator = OperatorLess;
    date.m_date = DateValue(2004, 6, 1);
    EXPECT_EQ(date.GetText(nullptr), "earlier than 01/06/2004");
    // The operator and date stay in the match, but the text now follows the mode alone.
    date.m_nMode = kModeAnyValue;
    EXPECT_EQ(date.GetText(nullptr), "Any Value");

    CCurrencyMatch amount(kField);
    amount.m_nMode = kModeSpecific;
    amount.m_nOperator = OperatorLess;
    amount.m_amount = CurrencyValue::GivenZero();
    EXPECT_EQ(amount.GetText(nullptr), "less than 0.00");

    CTimeMatch time(kField);
    time.m_nMode = kModeSpecific;
    time.m_nOperator = OperatorGreaterOrEqual;
    // Times are minutes from midnight: 19 * 60 + 30 is 1170, shown as 7:30pm.
    time.m_nTime = 19 * 60 + 30;
    EXPECT_EQ(time.GetText(nullptr), "later than or equal to 7:30pm");
    // The same match gives the new form at once, so the clock preference is read each time the
    // text is made and not kept in the match.
    KindPreferences::SetInt("Use24HourClock", 1);
    EXPECT_EQ(time.GetText(nullptr), "later than or equal to 19:30");
    // -1 means no time, and the text is empty again.
    time.m_nTime = -1;
    EXPECT_EQ(time.GetText(nullptr), "");

    CIntMatch number(kField);
    number.m_nMode = kModeSpecific;
    number.m_nOperator = OperatorEqual;
    number.m_nOperand = 7;
    EXPECT_EQ(number.GetText(nullptr), "equal to 7");
    number.m_nOperator = OperatorGreaterOrEqual;
    number.m_nOperand = -5;
    EXPECT_EQ(number.GetText(nullptr), "greater than or equal to -5");
    // The value that marks a missing operand gives empty text, where 7 and -5 are written out.
    number.m_nOperand = kNoIntValue;
    EXPECT_EQ(number.GetText(nullptr), "");
    number.m_nMode = kModeNoValue;
    EXPECT_EQ(number.GetText(nullptr), "No Value");
}

// Find + Replace through the values: what changes, and that a replace leaving a value as it
// was answers FALSE.
TEST_F(FieldKinds, ReplacementsThroughTheValues)
{
    // Integer: "is not set" with "this value" 5; the same again changes nothing.
    CIntFieldValue number(kField);
    // The starting mode follows the value: a number that is not set begins with "no value", while
    // the date below, which is set, begins with a comparison against its own date. The caller owns
    // the object, and the cast pointer after it only borrows it.
    std::unique_ptr<CFieldReplace> replace(number.CreateReplace(kField, nullptr, 0));
    auto* intReplace = static_cast<CIntReplace*>(replace.get());
    EXPECT_EQ(intReplace->m_nMode, kModeNoValue);
    intReplace->m_nReplacement = 5;
    EXPECT_TRUE(number.ApplyReplace(*replace));
    EXPECT_TRUE(number.IsSet());
    EXPECT_EQ(number.m_nValue, 5);
    intReplace->m_nMode = kModeAnyValue;
    // The number already holds 5, so a replace that fits it but changes nothing answers FALSE.
    EXPECT_FALSE(number.ApplyReplace(*replace));
    // Clearing wins over the replacement, which is still 5: the number ends up not set.
    intReplace->m_bClear = TRUE;
    EXPECT_TRUE(number.ApplyReplace(*replace));
    EXPECT_FALSE(number.IsSet());
    intReplace->m_nMode = kModeNoValue;
    EXPECT_FALSE(number.ApplyReplace(*replace)); // "no value" on a value without a number
    intReplace->m_bClear = FALSE;
    intReplace->m_nReplacement = kNoIntValue;
    EXPECT_FALSE(number.ApplyReplace(*replace)); // no number given to a value without one

    // Date: "matches" May 2004 with "this date"; holding the replacement changes nothing.
    CDateFieldValue date(kField);
    date.SetDate(DateValue(2004, 5, 12));
    std::unique_ptr<CFieldReplace> dateReplace(date.CreateReplace(kField, nullptr, 0));
    auto* dr = static_cast<CDateReplace*>(dateReplace.get());
    EXPECT_EQ(dr->m_nMode, kModeSpecific);
    EXPECT_EQ(dr->m_condition, DateValue(2004, 5, 12));
    // Widening the condition to the whole month still catches 12 May, because a missing day
    // matches any day.
    dr->m_condition = DateValue(2004, 5, 0);
    dr->m_replacement = DateValue(2004, 6, 1);
    EXPECT_TRUE(date.ApplyReplace(*dateReplace));
    EXPECT_EQ(date.m_date, DateValue(2004, 6, 1));
    // The date is now 1 June and no longer meets May 2004, so the mode changes to "any value".
    // That leaves equality with the replacement as the only reason for FALSE.
    dr->m_nMode = kModeAnyValue;
    EXPECT_FALSE(date.ApplyReplace(*dateReplace));
    dr->m_bClear = TRUE;
    EXPECT_TRUE(date.ApplyReplace(*dateReplace));
    EXPECT_FALSE(date.IsSet());

    // Time: a new time outside the day leaves the value without a time.
    CTimeFieldValue time(kField);
    time.SetTime(600);
    std::unique_ptr<CFieldReplace> timeReplace(time.CreateReplace(kField, nullptr, 0));
    auto* tr = static_cast<CTimeReplace*>(timeReplace.get());
    // The new time equals the one held, so nothing changes.
    tr->m_nNewTime = 600;
    EXPECT_FALSE(time.ApplyReplace(*timeReplace));
    // The last minute of a day is 1439, so 1440 is the first number past it. The replace still
    // counts as a change, because the value loses its time.
    tr->m_nNewTime = 1440;
    EXPECT_TRUE(time.ApplyReplace(*timeReplace));
    EXPECT_FALSE(time.IsSet());

    // Currency: "no amount" on a set value.
    CCurrencyFieldValue amount(kField);
    CurrencyValue five = CurrencyValue::GivenZero();
    // Units sit in the low bits, so a packed 5 is 5.00 and not five hundredths.
    five.packed = 5;
    amount.SetAmount(five);
    std::unique_ptr<CFieldReplace> amountReplace(amount.CreateReplace(kField, nullptr, 0));
    auto* cr = static_cast<CCurrencyReplace*>(amountReplace.get());
    cr->m_replacement = five;
    EXPECT_FALSE(amount.ApplyReplace(*amountReplace));
    // CurrencyTestAndReplace answers FALSE for this case and only reports that the amount is to
    // go. ApplyReplace acts on that report, clears the value and answers TRUE because something
    // changed.
    cr->m_bClear = TRUE;
    EXPECT_TRUE(amount.ApplyReplace(*amountReplace));
    EXPECT_FALSE(amount.IsSet());
}

TEST_F(FieldKinds, ImportTexts)
{
    // One array serves all the imports. Each call starts it afresh, so entry 0 is always the
    // result of the latest one, and a refused text leaves the array empty.
    CFieldObjectArray values;
    CDateFieldValue date(kField);
    EXPECT_EQ(date.Import(nullptr, "12/05/2004", "A:dd/mm/yyyy", values), 1);
    EXPECT_EQ(static_cast<CDateFieldValue*>(values.GetValue(0))->m_date, DateValue(2004, 5, 12));
    // The same day as before with its parts swapped: read with the month first, 05/12 is 12 May.
    EXPECT_EQ(date.Import(nullptr, "05/12/2004", "A:", values), 1); // the preference: months first
    EXPECT_EQ(static_cast<CDateFieldValue*>(values.GetValue(0))->m_date, DateValue(2004, 5, 12));
    EXPECT_EQ(date.Import(nullptr, "31/02/2004", "A:dd/mm/yyyy", values), 0);
    EXPECT_EQ(values.GetSize(), 0);
    // Empty text is not an error. It gives one value that is not set, while a text that can't be
    // read gives 0 and no value.
    EXPECT_EQ(date.Import(nullptr, "", "A:dd/mm/yyyy", values), 1);
    EXPECT_FALSE(values.GetValue(0)->IsSet());
    EXPECT_EQ(date.GetDefaultImportSettings(nullptr), "A:mm/dd/yyyy");

    CCurrencyFieldValue amount(kField);
    EXPECT_EQ(amount.Import(nullptr,
                            "(\xA3"
                            "12.50)",
                            nullptr, values),
              1);
    // Brackets in the text come out as a minus sign in the key text.
    EXPECT_EQ(values.GetValue(0)->GetKeyText(), "-12.50");
    EXPECT_EQ(amount.Import(nullptr, "twelve", nullptr, values), 0);

    CTimeFieldValue time(kField);
    // An hour past the end of the day is refused and not wrapped round to 1:00.
    EXPECT_EQ(time.Import(nullptr, "25:00", nullptr, values), 0);
    EXPECT_EQ(time.Import(nullptr, "", nullptr, values), 1);
    EXPECT_FALSE(values.GetValue(0)->IsSet());
    EXPECT_EQ(time.Import(nullptr, "7:30pm", nullptr, values), 1);
    EXPECT_EQ(static_cast<CTimeFieldValue*>(values.GetValue(0))->m_time.minutes, 19 * 60 + 30);

    CIntFieldValue number(kField);
    // This number is accepted as text but leaves the value not set, unlike "+5" below, which is
    // refused outright. Spaces around a number are dropped.
    EXPECT_EQ(number.Import(nullptr, "1000000000", nullptr, values), 1);
    EXPECT_FALSE(values.GetValue(0)->IsSet());
    EXPECT_EQ(number.Import(nullptr, " 12 ", nullptr, values), 1);
    EXPECT_EQ(static_cast<CIntFieldValue*>(values.GetValue(0))->m_nValue, 12);
    EXPECT_EQ(number.Import(nullptr, "+5", nullptr, values), 0);

    CString attribute;
    // The type name is the result, and the attribute comes back through the argument. Only the
    // currency attribute is checked; for the date and integer just the name matters.
    EXPECT_EQ(amount.GetXmlTypeName(attribute), "currency");
    EXPECT_EQ(attribute, "format='%a.%b'");
    EXPECT_EQ(date.GetXmlTypeName(attribute), "date");
    EXPECT_EQ(number.GetXmlTypeName(attribute), "int");
}

TEST_F(FieldKinds, SavedConditionsRoundTripAndOldVersionsLoad)
{
    CDateMatch date(kField);
    date.m_nMode = kModeSpecific;
    date.m_nOperator = OperatorGreater;
    // A date without a day is the harder case to save, because the missing part must come back as
    // missing.
    date.m_date = DateValue(2004, 5, 0);
    std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { date.Serialize(ar); });
    // Built with no arguments, so the mode, operator and date set above can reach it only through
    // the bytes.
    CDateMatch back;
    LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsEqual(&date));

    // Version 0 of the date record: the year in 16 bits, month and day, no given byte.
    CDateMatch old;
    // The record proper starts at 0x92, followed by the version 0 and the operator 2. The year is
    // stored low byte first: 0xD4, 0x07 is 0x07D4, or 2004. Then come month 5 and day 12.
    LoadFromBytes({0x88, 1, 0x7A, 0x01, 0, 0x92, 0, 2, 0xD4, 0x07, 5, 12}, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.m_nOperator, 2);
    EXPECT_EQ(old.m_date, DateValue(2004, 5, 12));
    std::vector<BYTE> rewritten = SaveToBytes([&](CArchive& ar) { old.Serialize(ar); });
    // The size is asserted first because the next checks index into the bytes.
    ASSERT_GE(rewritten.size(), 7u);
    EXPECT_EQ(rewritten[5], 0x92);
    // The version byte is now 1: an old record is read as it was but always saved in the newer
    // form.
    EXPECT_EQ(rewritten[6], 1);

    // Version 0 of the currency record: a packed amount, read as given.
    CCurrencyMatch amount;
    // The four amount bytes are low byte first, so 0x0C, 0, 0, 0x32 is 0x3200000C: 12 units and 50
    // hundredths, or 12.50. The record holds no given mark, so the loader has to supply it.
    LoadFromBytes({0x88, 1, 0x7A, 0x01, 0, 0x94, 0, 4, 0x0C, 0, 0, 0x32}, [&](CArchive& ar) { amount.Serialize(ar); });
    EXPECT_TRUE(amount.m_amount.IsGiven());
    EXPECT_EQ(amount.m_nOperator, 4);
    EXPECT_EQ(amount.m_amount.packed, 0x3200000Cu);

    // A time word above 1440 fails and leaves "equal to" without a time.
    CTimeMatch time;
    // Operator and time start with values other than the expected ones, so the checks after the
    // failure show a real reset and not untouched members.
    time.m_nOperator = 3;
    time.m_nTime = 600;
    EXPECT_ANY_THROW(
        LoadFromBytes({0x88, 1, 0x7A, 0x01, 0, 0x9E, 0, 2, 0xA1, 0x05}, [&](CArchive& ar) { time.Serialize(ar); }));
    EXPECT_EQ(time.m_nOperator, 0);
    EXPECT_EQ(time.m_nTime, -1);

    // An integer record of version 1 is refused and leaves operator and operand 0.
    CIntMatch number;
    number.m_nOperator = 4;
    number.m_nOperand = 9;
    try {
        // The byte after 0xA3 is the version, here 1. The load must throw before it reaches the
        // next statement, which would otherwise record a failure.
        LoadFromBytes({0x88, 1, 0x7A, 0x01, 0, 0xA3, 1, 2, 0, 0, 0, 0}, [&](CArchive& ar) { number.Serialize(ar); });
        ADD_FAILURE() << "no error";
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8093);
        EXPECT_EQ(e.m_nSubCode, 2);
    }
    // The 4 and 9 set beforehand are gone, so a refused record can't leave the match with a
    // mixture of old and new content.
    EXPECT_EQ(number.m_nOperator, 0);
    EXPECT_EQ(number.m_nOperand, 0);

    // The arrays recreate every kind from its kind number.
    CMatchArray matches;
    // The four kinds go into one array, each with its own field number, so that a mix-up in order
    // or kind shows in the comparison below.
    for (CFieldMatch* m : std::initializer_list<CFieldMatch*>{new CDateMatch(1), new CCurrencyMatch(2),
                                                              new CTimeMatch(3), new CIntMatch(4)})
        matches.Add(m);
    CSortKeyArray keys;
    for (CFieldSortKey* k : std::initializer_list<CFieldSortKey*>{new CDateSortKey(1), new CCurrencySortKey(2),
                                                                  new CTimeSortKey(3), new CIntSortKey(4)})
        keys.Add(k);
    std::vector<BYTE> matchBytes = SaveToBytes([&](CArchive& ar) { matches.Serialize(ar); });
    std::vector<BYTE> keyBytes = SaveToBytes([&](CArchive& ar) { keys.Serialize(ar); });
    // The receiving arrays start empty: nothing tells them which classes to expect except the
    // bytes.
    CMatchArray matchesBack;
    CSortKeyArray keysBack;
    LoadFromBytes(matchBytes, [&](CArchive& ar) { matchesBack.Serialize(ar); });
    LoadFromBytes(keyBytes, [&](CArchive& ar) { keysBack.Serialize(ar); });
    // The counts are asserted before the loop, which would otherwise ask for entries that aren't
    // there.
    ASSERT_EQ(matchesBack.GetSize(), 4);
    ASSERT_EQ(keysBack.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(matchesBack.GetMatch(i)->IsEqual(matches.GetMatch(i))) << i;
        EXPECT_TRUE(keysBack.GetKey(i)->IsEqual(keys.GetKey(i))) << i;
    }
    // These numbers are how a saved array names its kinds, so changing one would stop records
    // already saved from loading as the right class.
    EXPECT_EQ(GetMatchKindNumber(*matches.GetMatch(0)), 5);
    EXPECT_EQ(GetSortKeyKindNumber(*keys.GetKey(3)), 8);
}

} // namespace
