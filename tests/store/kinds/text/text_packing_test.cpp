// Every byte of the code page survives the packed forms of a text: the plain form (6-bit,
// byte for byte and long) and the word-store form (word ids or the raw item).
#include "core/containers/token_store.h"
#include "core/text/byte_buffer.h"
#include "store/fields/field_values.h"
#include "store/records/packed_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Packed {
    std::vector<BYTE> bytes;
};

Packed PackOne(const std::string& text, CTokenStore* store)
{
    CTextFieldValue value(1);
    value.SetTextValue(CString(text.data(), int(text.size())));
    CGrowBuffer out;
    PackText(value, store, out);
    return Packed{std::vector<BYTE>(out.m_pData, out.m_pData + out.m_nLength)};
}

// Unpacks and checks that the whole packed text was consumed, that skipping measures the
// same, and that a packed text cut short is refused.
std::string UnpackOne(const Packed& packed, const CTokenStore* store, bool* isSet)
{
    CTextFieldValue value(1);
    const DWORD used = UnpackText(value, store, packed.bytes.data(), DWORD(packed.bytes.size()));
    EXPECT_EQ(used, packed.bytes.size());
    EXPECT_EQ(SkipPackedText(store, packed.bytes.data(), DWORD(packed.bytes.size())), packed.bytes.size());
    if (packed.bytes.size() > 1) {
        CTextFieldValue cut(1);
        EXPECT_EQ(UnpackText(cut, store, packed.bytes.data(), DWORD(packed.bytes.size() - 1)), 0u);
    }
    *isSet = !value.m_bNotSet;
    return std::string(value.m_strText.GetString(), std::size_t(value.m_strText.GetLength()));
}

} // namespace

TEST(TextPacking, EveryByteRoundTripsInThePlainForm)
{
    for (int c = 1; c < 256; ++c) {
        const std::string shapes[] = {
            std::string(1, char(c)),                         // byte for byte, 1 character
            "Abcd" + std::string(1, char(c)) + "efg",        // 6-bit when the byte is in the alphabet
            std::string(130, 'a') + std::string(1, char(c)), // the long form
        };
        for (const auto& text : shapes) {
            const Packed packed = PackOne(text, nullptr);
            bool isSet = false;
            EXPECT_EQ(UnpackOne(packed, nullptr, &isSet), text) << "byte " << c;
            EXPECT_TRUE(isSet);
        }
    }
}

TEST(TextPacking, PlainFormChoosesSixBitsOnlyForAlphabetTexts)
{
    const struct {
        const char* text;
        BYTE first;
        std::size_t size;
    } cases[] = {
        {"hello", 0x06, 5},    // five characters in four bytes
        {"Cottage", 0x08, 7},  // seven characters in six bytes
        {"Zebra", 0x85, 6},    // Z is not in the alphabet
        {"abcd", 0x84, 5},     // four characters are stored as they are
        {"a\r\nbcd", 0x86, 7}, // CR and LF are never packed
        {"", 0x80, 1},
    };
    for (const auto& c : cases) {
        const Packed packed = PackOne(c.text, nullptr);
        ASSERT_FALSE(packed.bytes.empty());
        EXPECT_EQ(packed.bytes[0], c.first) << c.text;
        EXPECT_EQ(packed.bytes.size(), c.size) << c.text;
    }
    const Packed longest = PackOne(std::string(126, 'e'), nullptr);
    EXPECT_EQ(longest.bytes[0], 0x7F);
    EXPECT_EQ(longest.bytes.size(), 1u + 95);
    const Packed tooLong = PackOne(std::string(127, 'e'), nullptr);
    EXPECT_EQ(tooLong.bytes[0], 0xFF);
    EXPECT_EQ(std::vector<BYTE>(tooLong.bytes.begin() + 1, tooLong.bytes.begin() + 5),
              (std::vector<BYTE>{127, 0, 0, 0}));
}

TEST(TextPacking, EveryByteRoundTripsInTheWordStoreForm)
{
    CTokenStore store;
    for (int c = 1; c < 256; ++c) {
        // Inside a text, so that the store's trimming of the ends does not apply.
        const std::string text = "Black " + std::string(1, char(c)) + "x Tan";
        const Packed packed = PackOne(text, &store);
        bool isSet = false;
        EXPECT_EQ(UnpackOne(packed, &store, &isSet), text) << "byte " << c;
        EXPECT_TRUE(isSet);
    }
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += char(c);
    every = "<" + every + ">";
    const Packed packed = PackOne(every, &store);
    EXPECT_EQ(packed.bytes[0] & 0xE0, 0xA0) << "a text with control bytes is kept as it is";
    bool isSet = false;
    EXPECT_EQ(UnpackOne(packed, &store, &isSet), every);
}

TEST(TextPacking, DamagedPlainTextsAreRefused)
{
    const std::vector<std::vector<BYTE>> damaged = {
        {},
        {0x06, 0x41, 0x42, 0x43},            // a 6-bit text whose last byte is missing
        {0x85, 'a', 'b'},                    // fewer bytes than the length byte says
        {0xFF, 0x10, 0x00, 0x00},            // a long length cut short
        {0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, // a long length beyond the bytes
    };
    for (const auto& bytes : damaged) {
        CTextFieldValue value(1);
        EXPECT_EQ(UnpackText(value, nullptr, bytes.data(), DWORD(bytes.size())), 0u);
        EXPECT_EQ(SkipPackedText(nullptr, bytes.data(), DWORD(bytes.size())), 0u);
    }
    const BYTE empty[] = {0x80};
    CTextFieldValue value(1);
    ASSERT_EQ(UnpackText(value, nullptr, empty, 1), 1u);
    EXPECT_FALSE(value.m_bNotSet) << "0x80 is a set value with an empty text";
    const BYTE notSet[] = {0x00};
    ASSERT_EQ(UnpackText(value, nullptr, notSet, 1), 1u);
    EXPECT_TRUE(value.m_bNotSet);
}
