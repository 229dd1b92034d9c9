// Sort orders: the order of two records under their keys, and the key images an index
// rebuild sorts by, which must order exactly as the kinds' own comparison does.
#include "database/indexes/sort_order.h"
#include "store/fields/field_values.h"
#include "store/kinds/currency/currency_field_roles.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/time/time_field_roles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Reduces a comparison result to -1, 0 or 1. Comparisons promise only a sign, so without this two
// results that agree, such as 3 and 1, would look different to ASSERT_EQ.
int Sign(int x)
{
    return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

// Orders two images as the rebuild does: values that sort last after the others (in the
// order of their lateness), then the bytes, then the number.
int CompareImages(const CIndexKeyImage& a, const CIndexKeyImage& b)
{
    // Lateness settles the matter by itself: two values with the same nonzero lateness are equal
    // whatever their bytes and numbers hold. With 0 against 1 the result is -1, so an ordinary
    // value comes before a late one.
    if (a.last || b.last)
        return a.last == b.last ? 0 : (a.last < b.last ? -1 : 1);
    // The string comparison takes bytes as unsigned, so a byte of 0x80 or more sorts after the
    // ASCII ones. An image has to be built with that in mind.
    const int c = a.bytes.compare(b.bytes);
    if (c)
        return Sign(c);
    // Reached only when the bytes are equal. Comparing both ways avoids a subtraction, which could
    // overflow.
    return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
}

// Holds functions and not objects, because an order needs a newly allocated key of its own and
// each round needs two new values. The generator goes in by reference so that successive calls
// draw different values.
struct KindCase {
    const char* kind;
    std::function<CFieldSortKey*()> key;
    std::function<std::unique_ptr<CFieldValue>(std::mt19937&)> value;
};

std::unique_ptr<CFieldValue> RandomText(std::mt19937& rng)
{
    // Letters in both cases, accented letters (Windows-1252) and now and then nothing.
    static const char alphabet[] = {'a', 'B', 'b', 'z', 'Z', 'e', '\xE9', '\xC9', '\xE8', 'o', '\xF6', ' ', '-', '1'};
    std::string s;
    // Gives 0 to 4 characters, so empty texts, equal pairs and texts that begin with one another
    // turn up often. The alphabet is a plain array without a closing null, so its size is exactly
    // the number of letters.
    const int length = int(rng() % 5);
    for (int i = 0; i < length; ++i)
        s += alphabet[rng() % sizeof alphabet];
    auto v = std::make_unique<CTextFieldValue>(1);
    v->SetTextValue(s.c_str());
    return v;
}

TEST(SortOrderImages, OrderAsTheKindsCompareForEveryKind)
{
    const KindCase cases[] = {
        {"text", [] { return new CTextSortKey(1); }, RandomText},
        {"text from the end", [] { return new CTextSortKey(1, TEXT_KEY_FROM_END); }, RandomText},
        {"date", [] { return new CDateSortKey(1); },
         [](std::mt19937& rng) {
             auto v = std::make_unique<CDateFieldValue>(1);
             // The second and third parts run from 0 to 12 and from 0 to 31. Zero parts and pairs
             // such as 2 and 31 therefore occur and must order the same way in both comparisons.
             v->SetDate(DateValue(1990 + int(rng() % 4), int(rng() % 13), int(rng() % 32)));
             return std::unique_ptr<CFieldValue>(std::move(v));
         }},
        {"currency", [] { return new CCurrencySortKey(1); },
         [](std::mt19937& rng) {
             CurrencyValue amount = CurrencyValue::GivenZero();
             // Varies the lowest two bits, bits 24 to 30 and the top bit, and leaves the rest at
             // zero: 4 * 128 * 2 = 1024 different patterns.
             amount.packed = DWORD(rng() % 4) | (DWORD(rng() % 128) << 24) | (rng() % 2 ? 0x80000000u : 0);
             auto v = std::make_unique<CCurrencyFieldValue>(1);
             v->SetAmount(amount);
             return std::unique_ptr<CFieldValue>(std::move(v));
         }},
        {"time", [] { return new CTimeSortKey(1); },
         [](std::mt19937& rng) {
             auto v = std::make_unique<CTimeFieldValue>(1);
             v->SetTime(LONG(rng() % 1440));
             return std::unique_ptr<CFieldValue>(std::move(v));
         }},
        {"integer", [] { return new CIntSortKey(1); },
         [](std::mt19937& rng) {
             auto v = std::make_unique<CIntFieldValue>(1);
             // The cast comes before the subtraction because the generator's result is unsigned.
             // The range is -1000 to 1000, so both signs and zero are covered.
             v->SetValue(LONG(rng() % 2001) - 1000);
             return std::unique_ptr<CFieldValue>(std::move(v));
         }},
        {"flag", [] { return new CFlagSortKey(1); },
         [](std::mt19937& rng) {
             auto v = std::make_unique<CFlagFieldValue>(1);
             v->SetFlag(DWORD(rng() % 2));
             return std::unique_ptr<CFieldValue>(std::move(v));
         }},
    };
    // The fixed seed makes a failure repeat on the next run. The generator is shared by all the
    // cases, so adding or moving one changes the values drawn for those after it.
    std::mt19937 rng(1212);
    for (const KindCase& c : cases) {
        CSortOrder order;
        order.AddKey(c.key());
        for (int round = 0; round < 3000; ++round) {
            const auto a = c.value(rng), b = c.value(rng);
            CIndexKeyImage ia, ib;
            ASSERT_TRUE(order.MakeKeyImage(0, *a, nullptr, 0, ia)) << c.kind;
            ASSERT_TRUE(order.MakeKeyImage(0, *b, nullptr, 0, ib)) << c.kind;
            // The reference result, taken from the values themselves. The images must give the
            // same sign, ties included, or a rebuilt index would be in another order than the one
            // its searches expect.
            const int byKind = order.CompareKeyValues(0, a.get(), b.get(), nullptr, 0);
            ASSERT_EQ(CompareImages(ia, ib), Sign(byKind)) << c.kind << ": '" << a->GetText(nullptr).GetString()
                                                           << "' and '" << b->GetText(nullptr).GetString() << "'";
        }
    }
}

// A rebuild makes every record's image into one image it keeps: a text made into an image
// that held a longer or a shorter one, or an empty text's, is the image a new one gets.
TEST(SortOrderImages, AnImageMadeAgainIsThatOfTheLastTextAlone)
{
    const char* const texts[] = {"Vivezud 1234", "Ab", "", "\xC9mile", "Vivezud 7", "a"};
    for (const int flags : {0, int(TEXT_KEY_FROM_END)}) {
        CSortOrder order;
        order.AddKey(new CTextSortKey(1, flags));
        // Lives across all the texts, while "fresh" is new for each. Going from the 12 characters
        // of "Vivezud 1234" to "Ab", it must shrink to 2 bytes, and for the empty text to none.
        CIndexKeyImage kept;
        for (const char* text : texts) {
            CTextFieldValue value(1);
            value.SetTextValue(text);
            CIndexKeyImage fresh;
            ASSERT_TRUE(order.MakeKeyImage(0, value, nullptr, 0, fresh));
            ASSERT_TRUE(order.MakeKeyImage(0, value, nullptr, 0, kept));
            EXPECT_EQ(kept.bytes, fresh.bytes) << "'" << text << "', flags " << flags;
            EXPECT_EQ(kept.last, fresh.last) << "'" << text << "', flags " << flags;
            // One byte for each character, in both directions of comparison; the accented text
            // gives 5. Comparing with "fresh" alone would miss a surplus that both images share.
            EXPECT_EQ(kept.bytes.size(), std::strlen(text)) << "'" << text << "', flags " << flags;
        }
    }
    // By hand: the folded letters in turn, and from the end reversed with each byte's top
    // bit flipped.
    CSortOrder plain, fromEnd;
    plain.AddKey(new CTextSortKey(1));
    fromEnd.AddKey(new CTextSortKey(1, TEXT_KEY_FROM_END));
    CTextFieldValue value(1);
    value.SetTextValue("ab");
    CIndexKeyImage a, b;
    ASSERT_TRUE(plain.MakeKeyImage(0, value, nullptr, 0, a));
    ASSERT_TRUE(fromEnd.MakeKeyImage(0, value, nullptr, 0, b));
    ASSERT_EQ(a.bytes.size(), 2u);
    // The expected value is built from the plain image and not from letters, so the test does not
    // depend on which case the folding picks. If the plain bytes are p and q, the image from the
    // end is q ^ 0x80, then p ^ 0x80.
    EXPECT_EQ(b.bytes, std::string({char(a.bytes[1] ^ 0x80), char(a.bytes[0] ^ 0x80)}));
}

TEST(SortOrderImages, KeysWithOptionsOfTheirOwnHaveNone)
{
    CSortOrder order;
    order.AddKey(new CTextSortKey(1, TEXT_KEY_PREFIX));
    CTextFieldValue value(1);
    value.SetTextValue("Ash");
    CIndexKeyImage image;
    // FALSE is a regular answer here, not a failure: a caller must then compare the values
    // directly through CompareKeyValues.
    EXPECT_FALSE(order.MakeKeyImage(0, value, nullptr, 0, image)) << "a prefix key compares its values";

    // Keys share images only with the same options, whatever their direction.
    CSortOrder up, down, other;
    up.AddKey(new CTextSortKey(1));
    auto* descending = new CTextSortKey(1);
    descending->SetAscending(FALSE);
    down.AddKey(descending);
    other.AddKey(new CTextSortKey(1, TEXT_KEY_FROM_END));
    // The direction is no part of the image, so the ascending and the descending key can use the
    // same ones and whoever sorts applies the direction. The two checks below differ from this one
    // in their flags only.
    EXPECT_TRUE(up.SharesKeyImages(0, down, 0));
    EXPECT_FALSE(up.SharesKeyImages(0, other, 0));
    EXPECT_FALSE(up.SharesKeyImages(0, order, 0));
}

TEST(SortOrderCompare, MissingValuesComeLastInBothDirections)
{
    // The expected results are the same in both rounds. If the direction were also applied to
    // missing values, the descending round would turn the 1 and the -1 below around.
    for (BOOL ascending : {TRUE, FALSE}) {
        CSortOrder order;
        auto* key = new CIntSortKey(1);
        key->SetAscending(ascending);
        order.AddKey(key);
        CIntFieldValue set(1), notSet(1);
        set.SetValue(5);
        EXPECT_EQ(order.CompareKeyValues(0, nullptr, nullptr, nullptr, 0), 0);
        // A value object that was never set and a null pointer both count as missing, and two
        // missing values are equal.
        EXPECT_EQ(order.CompareKeyValues(0, &notSet, nullptr, nullptr, 0), 0);
        EXPECT_EQ(order.CompareKeyValues(0, nullptr, &set, nullptr, 0), 1);
        EXPECT_EQ(order.CompareKeyValues(0, &set, &notSet, nullptr, 0), -1);
    }
}

} // namespace
