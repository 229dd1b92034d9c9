#include "core/storage/scratch_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// A cluster's worth of packed bytes: names, numbers and runs of zeros, as a copy holds them.
std::vector<unsigned char> SampleBytes(std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = (i / 64) % 3 == 0 ? 0 : static_cast<unsigned char>(x >> 16);
    }
    return bytes;
}

} // namespace

// The sum is of the bytes alone: any way of handing them over in parts gives the same sum,
// however the parts fall against the blocks it works in.
TEST(ScratchSum, PartsOfAnyLengthsGiveTheSumOfTheWhole)
{
    const std::vector<unsigned char> bytes = SampleBytes(1000);
    const std::uint32_t whole = ScratchSumOf(bytes.data(), bytes.size());
    for (const std::vector<std::size_t>& parts : std::vector<std::vector<std::size_t>>{
             {1000}, {0, 1000, 0}, {1, 999}, {31, 1, 968}, {32, 32, 936}, {33, 31, 900, 36}, {7, 7, 7, 979},
             {500, 499, 1}, {999, 1}}) {
        CScratchSum sum;
        std::size_t at = 0;
        for (const std::size_t part : parts) {
            sum.Add(bytes.data() + at, part);
            at += part;
        }
        ASSERT_EQ(at, bytes.size());
        EXPECT_EQ(sum.Value(), whole) << parts.size() << " parts, the first " << parts[0];
    }
    // A byte at a time.
    CScratchSum sum;
    for (const unsigned char b : bytes)
        sum.Add(&b, 1);
    EXPECT_EQ(sum.Value(), whole);
}

// Every single change a disk or another program could make to a copy changes its sum: one
// bit turned anywhere (in a whole block and in the last part block), a byte added or cut
// at the end, two words swapped, zeros of another length.
TEST(ScratchSum, ACopyChangedInAnyOneWayHasAnotherSum)
{
    const std::vector<unsigned char> bytes = SampleBytes(331);
    const std::uint32_t sum = ScratchSumOf(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<unsigned char> changed = bytes;
            changed[i] = static_cast<unsigned char>(changed[i] ^ (1u << bit));
            ASSERT_NE(ScratchSumOf(changed.data(), changed.size()), sum) << "byte " << i << " bit " << bit;
        }
    std::vector<unsigned char> longer = bytes;
    longer.push_back(0);
    EXPECT_NE(ScratchSumOf(longer.data(), longer.size()), sum);
    EXPECT_NE(ScratchSumOf(bytes.data(), bytes.size() - 1), sum);
    // Two neighbouring words swapped, and two words a block apart (the sample's bytes from
    // 64 to 127 are not zeros).
    for (const std::size_t other : {72, 96}) {
        std::vector<unsigned char> swapped = bytes;
        for (std::size_t i = 0; i < 8; ++i)
            std::swap(swapped[64 + i], swapped[other + i]);
        ASSERT_NE(swapped, bytes);
        EXPECT_NE(ScratchSumOf(swapped.data(), swapped.size()), sum) << other;
    }
    std::set<std::uint32_t> zeros;
    const std::vector<unsigned char> none(200, 0);
    for (std::size_t n = 0; n <= none.size(); ++n)
        zeros.insert(ScratchSumOf(none.data(), n));
    EXPECT_EQ(zeros.size(), none.size() + 1);
}
