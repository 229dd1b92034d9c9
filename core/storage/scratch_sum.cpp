#include "core/storage/scratch_sum.h"

#include <cstring>

namespace {

constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;

std::uint64_t Word(const unsigned char* at)
{
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

// One lane takes one word. Each part of the step (the word mixed in, the product by an odd
// number, the turn of the bits) can be undone, so from one lane two different words lead
// to two different lanes: a copy that differs in one word leaves its lane other than it was.
std::uint64_t Step(std::uint64_t lane, std::uint64_t word)
{
    lane = (lane ^ word) * kOdd;
    return (lane << 29) | (lane >> 35);
}

} // namespace

void CScratchSum::AddBlock(const unsigned char* block)
{
    for (int i = 0; i < 4; ++i)
        m_lanes[i] = Step(m_lanes[i], Word(block + 8 * i));
}

void CScratchSum::Add(const void* bytes, std::size_t count)
{
    const auto* at = static_cast<const unsigned char*>(bytes);
    m_nTotal += count;
    if (m_nPending) {
        const std::size_t take = count < kBlock - m_nPending ? count : kBlock - m_nPending;
        std::memcpy(m_pending + m_nPending, at, take);
        m_nPending += take;
        at += take;
        count -= take;
        if (m_nPending < kBlock)
            return;
        AddBlock(m_pending);
        m_nPending = 0;
    }
    for (; count >= kBlock; at += kBlock, count -= kBlock)
        AddBlock(at);
    if (count) {
        std::memcpy(m_pending, at, count);
        m_nPending = count;
    }
}

std::uint32_t CScratchSum::Value() const
{
    // The bytes of the last part block, padded with zeros; the length tells a run of
    // zeros at the end from none.
    unsigned char tail[kBlock] = {};
    std::memcpy(tail, m_pending, m_nPending);
    std::uint64_t h = m_nTotal * kOdd;
    for (int i = 0; i < 4; ++i)
        h = Mix(h ^ Step(m_lanes[i], Word(tail + 8 * i)));
    return std::uint32_t(h ^ (h >> 32));
}

std::uint32_t ScratchSumOf(const void* bytes, std::size_t count)
{
    CScratchSum sum;
    sum.Add(bytes, count);
    return sum.Value();
}
