// Truncated and bit-flipped saved forms of every container: the loader either succeeds or
// raises the error its format names (the database exception, or the archive exception for
// the forms that use it); never anything else, never a crash or an out-of-bounds read.
#include "core/containers/bit_array.h"
#include "core/containers/paged_array.h"
#include "core/containers/token_store.h"
#include "core/crypto/owned_block.h"
#include "core/storage/database_exception.h"
#include "core/text/byte_buffer.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <functional>
#include <memory>
#include <random>

namespace {

struct Form {
    const char* name;
    std::vector<BYTE> bytes;
    std::function<void(CArchive&)> load;
};

std::vector<Form> MakeForms()
{
    std::vector<Form> forms;

    CChunkedDWordArray paged;
    paged.SetSize(4, 37, 64, TRUE);
    for (DWORD i = 0; i < 37; ++i)
        paged[i] = i * 977;
    forms.push_back({"item vector", SaveToBytes([&](CArchive& ar) { paged.Serialize(ar); }),
                     [](CArchive& ar) { CChunkedDWordArray a; a.Serialize(ar); }});

    CBitVector bits;
    bits.Create(77, TRUE);
    bits.SetBit(5, TRUE);
    bits.SetBit(76, TRUE);
    forms.push_back({"bit vector", SaveToBytes([&](CArchive& ar) { bits.Serialize(ar); }),
                     [](CArchive& ar) { CBitVector v; v.Serialize(ar); }});

    CGrowBuffer grow;
    grow.Reserve(20);
    std::memcpy(grow.m_pData, "flex memory buffer!!", 20);
    grow.m_nLength = 20;
    forms.push_back({"flex buffer", SaveToBytes([&](CArchive& ar) { grow.Serialize(ar); }),
                     [](CArchive& ar) { CGrowBuffer b; b.Serialize(ar); }});

    COwnedBlock block;
    block.SetSize(9);
    std::memcpy(block.m_pData, "owned blk", 9);
    forms.push_back({"owned block", SaveToBytes([&](CArchive& ar) { block.Serialize(ar); }),
                     [](CArchive& ar) { COwnedBlock b; b.Serialize(ar); }});

    CBitArray bitArray;
    bitArray.SetSize(29);
    bitArray.SetRange(3, 17, TRUE);
    forms.push_back({"bit array", SaveToBytes([&](CArchive& ar) { bitArray.Serialize(ar); }),
                     [](CArchive& ar) { CBitArray a; a.Serialize(ar); }});

    CNamedStringMap map;
    map.SetAt("Sire", "Blue Moon");
    map.SetAt("Dam", CString('x', 300));
    map.SetAt("", "empty key");
    forms.push_back({"string map", SaveToBytes([&](CArchive& ar) { map.Serialize(ar); }),
                     [](CArchive& ar) { CNamedStringMap m; m.Serialize(ar); }});

    // The store holds words in two blocks of its word storage, so that damaged offsets can
    // point across a block's end.
    CTokenStore tokens;
    tokens.m_words.SetSize(4, 0, 32, TRUE);
    for (const char* w : {"champion", "of", "the", "year", "best", "in", "show"})
        tokens.FindOrAddWord(w);
    forms.push_back({"token store", SaveToBytes([&](CArchive& ar) { tokens.Serialize(ar, FALSE, 0, 0); }),
                     [](CArchive& ar) {
                         CTokenStore t;
                         t.Serialize(ar, FALSE, 0, 0);
                         // Whatever loaded must be safe to use.
                         int length = 0;
                         for (DWORD id = 0; id < t.GetCount(); ++id)
                             t.GetWord(int(id), &length);
                         t.FindOrAddWord("probe");
                     }});
    forms.push_back({"scrambled token store",
                     SaveToBytes([&](CArchive& ar) { tokens.Serialize(ar, TRUE, 0xC0FFEEu, 0xBADCAFEu); }),
                     [](CArchive& ar) {
                         CTokenStore t;
                         t.Serialize(ar, TRUE, 0xC0FFEEu, 0xBADCAFEu);
                         CTokenisedString value;
                         value.SetText("champion of the show", t);
                     }});
    return forms;
}

void LoadExpectingOnlyFormatErrors(const Form& form, const std::vector<BYTE>& bytes, const char* what)
{
    try {
        LoadFromBytes(bytes, form.load);
    } catch (CDatabaseException&) {
    } catch (CArchiveException&) {
    } catch (CException& e) {
        ADD_FAILURE() << form.name << ", " << what << ": " << (const char*)e.GetMessageText();
    }
}

} // namespace

// One test per saved form, so that each stays well under a second even with sanitizers.
class SavedFormFuzz : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SavedFormFuzz, TruncatedAndFlippedFormsRaiseOnlyFormatErrors)
{
    std::mt19937 random(12345);
    const std::vector<Form> forms = MakeForms();
    ASSERT_LT(GetParam(), forms.size());
    {
        const Form& form = forms[GetParam()];
        LoadFromBytes(form.bytes, form.load);
        for (std::size_t cut = 0; cut < form.bytes.size(); ++cut) {
            std::vector<BYTE> shortForm(form.bytes.begin(), form.bytes.begin() + cut);
            LoadExpectingOnlyFormatErrors(form, shortForm, "truncated");
        }
        for (std::size_t i = 0; i < form.bytes.size(); ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                std::vector<BYTE> flipped = form.bytes;
                flipped[i] ^= BYTE(1u << bit);
                LoadExpectingOnlyFormatErrors(form, flipped, "flipped");
            }
        }
        for (int round = 0; round < 200; ++round) {
            std::vector<BYTE> noisy = form.bytes;
            for (int k = 0; k < 3; ++k)
                noisy[random() % noisy.size()] = BYTE(random());
            noisy.resize(random() % (noisy.size() + 1));
            LoadExpectingOnlyFormatErrors(form, noisy, "noisy");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachForm, SavedFormFuzz, ::testing::Range<std::size_t>(0, MakeForms().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name = MakeForms()[info.param].name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Packed texts come from record buffers: any bytes at all must load within the buffer or
// load empty, and decode to a text or to false.
TEST(PackedTextFuzz, PackedTextsReadNothingOutsideTheirBuffer)
{
    CTokenStore store;
    for (const char* w : {"a", "bb", "ccc"})
        store.FindOrAddWord(w);
    std::mt19937 random(777);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t size = random() % 12;
        std::vector<BYTE> bytes(size);
        for (BYTE& b : bytes)
            b = BYTE(random());
        if (size && round % 3 == 0)
            bytes[0] = BYTE((bytes[0] & 0x1F) | 0x00); // 8-bit ids, often known ones
        if (size > 1 && round % 5 == 0)
            bytes[1] %= 4;
        // Each value in a block of its own, so that a read past its end is caught.
        std::unique_ptr<BYTE[]> exact(new BYTE[size ? size : 1]);
        if (size)
            std::memcpy(exact.get(), bytes.data(), size);
        CTokenisedString value;
        const DWORD used = value.LoadFromBuffer(exact.get(), DWORD(size), 0, DWORD(size) + 5);
        ASSERT_LE(used, size);
        EXPECT_EQ(CTokenisedString().MeasureInBuffer(exact.get(), DWORD(size), 0, DWORD(size)), used);
        CString text;
        if (used && !value.GetText(text, store)) {
            EXPECT_TRUE(text.IsEmpty());
        }
    }
}
