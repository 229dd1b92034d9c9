// Truncated and bit-flipped saved forms of every container: the loader either succeeds or
// raises the error its format names (the database exception, or the archive exception for
// the forms that use it); never anything else, never a crash or an out-of-bounds read.
#include "core/containers/paged_array.h"
#include "core/crypto/owned_block.h"
#include "core/storage/database_exception.h"
#include "core/text/byte_buffer.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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

TEST(SavedFormFuzz, TruncatedAndFlippedFormsRaiseOnlyFormatErrors)
{
    std::mt19937 random(12345);
    for (const Form& form : MakeForms()) {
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
