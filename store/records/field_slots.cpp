// The value slots of a record, stored as a bit per slot and the held values in slot
// order in one block (see field_slots.h).
#include "store/records/field_slots.h"

#include "core/containers/slab_pool.h"
#include "platform/base/exceptions.h"

#include <cstring>

void CFieldSlots::FreeValues()
{
    if (!m_pBlock)
        return;
    CObject** values = Values();
    for (int i = 0; i < m_pBlock->held; ++i)
        delete values[i];
    SmallObjectFree(m_pBlock, BlockBytes(m_pBlock->words, m_pBlock->capacity));
    m_pBlock = nullptr;
}

void CFieldSlots::DeleteAll()
{
    FreeValues();
    m_nSlots = 0;
}

void CFieldSlots::Reset(int count)
{
    if (count < 0 || count > kMaxSlots)
        AfxThrowInvalidArgException();
    FreeValues();
    m_nSlots = WORD(count);
}

void CFieldSlots::ReserveOne()
{
    if (m_pBlock && m_pBlock->held < m_pBlock->capacity)
        return;
    ReserveFor(m_pBlock ? m_pBlock->held + 1 : 1);
}

void CFieldSlots::ReserveFor(int count)
{
    if (m_pBlock && count <= m_pBlock->capacity)
        return;
    // Sixteen places first, or one per slot of a smaller type: room for a new record's
    // values, its stamps and defaults among them, without growing; then doubling. Blocks
    // of up to 512 bytes come from the small-object pools.
    const int words = (m_nSlots + 63) / 64;
    int capacity = m_pBlock ? 2 * m_pBlock->capacity : (m_nSlots < 16 ? (m_nSlots > 4 ? m_nSlots : 4) : 16);
    while (capacity < count)
        capacity *= 2;
    auto* block = static_cast<Block*>(SmallObjectAllocate(BlockBytes(words, capacity)));
    block->capacity = WORD(capacity);
    block->words = WORD(words);
    block->spare = 0;
    Block* old = m_pBlock;
    if (old) {
        // The bits and ranks are the same size in both blocks, and the places follow them.
        block->held = old->held;
        const std::size_t lead = std::size_t(words) * 8 + RankBytes(words);
        std::memcpy(block + 1, old + 1, lead + std::size_t(old->held) * sizeof(CObject*));
        SmallObjectFree(old, BlockBytes(old->words, old->capacity));
    } else {
        block->held = 0;
        std::memset(block + 1, 0, std::size_t(words) * 8 + RankBytes(words));
    }
    m_pBlock = block;
}

CObject*& CFieldSlots::Insert(int slot, CObject* value)
{
    ReserveOne();
    const int word = slot >> 6;
    const std::uint64_t bit = std::uint64_t(1) << (slot & 63);
    std::uint64_t* bits = Bits();
    WORD* ranks = Ranks();
    CObject** values = Values();
    const int at = ranks[word] + PopCount(bits[word] & (bit - 1));
    const int held = m_pBlock->held;
    if (at < held)
        std::memmove(values + at + 1, values + at, std::size_t(held - at) * sizeof(CObject*));
    values[at] = value;
    m_pBlock->held = WORD(held + 1);
    bits[word] |= bit;
    for (int w = word + 1; w < m_pBlock->words; ++w)
        ++ranks[w];
    return values[at];
}

CObject*& CFieldSlots::ElementAt(int slot)
{
    if (unsigned(slot) >= unsigned(m_nSlots))
        AfxThrowInvalidArgException();
    if (IsHeld(slot))
        return PlaceOf(slot);
    return Insert(slot, nullptr);
}

CFieldValue* CFieldSlots::Adopt(int slot, CFieldValue* value)
{
    if (unsigned(slot) >= unsigned(m_nSlots)) {
        delete value;
        AfxThrowInvalidArgException();
    }
    if (IsHeld(slot)) {
        // A place left null by ElementAt takes the value.
        CObject*& place = PlaceOf(slot);
        delete place;
        place = value;
        return value;
    }
    try {
        ReserveOne();
    } catch (...) {
        delete value;
        throw;
    }
    Insert(slot, value);
    return value;
}

void CFieldSlots::CopyFrom(const CFieldSlots& other)
{
    if (this == &other)
        return;
    // The copies are made before anything here changes.
    Block* block = nullptr;
    if (other.m_pBlock) {
        const Block& from = *other.m_pBlock;
        const std::size_t bytes = BlockBytes(from.words, from.capacity);
        block = static_cast<Block*>(SmallObjectAllocate(bytes));
        std::memcpy(block, &from, bytes - std::size_t(from.capacity) * sizeof(CObject*));
        CObject** values =
            reinterpret_cast<CObject**>(reinterpret_cast<BYTE*>(block) + bytes - std::size_t(from.capacity) * sizeof(CObject*));
        const CObject* const* sources = other.Values();
        int made = 0;
        try {
            for (; made < from.held; ++made)
                values[made] = sources[made] ? static_cast<const CFieldValue*>(sources[made])->Clone() : nullptr;
        } catch (...) {
            for (int i = 0; i < made; ++i)
                delete values[i];
            SmallObjectFree(block, bytes);
            throw;
        }
    }
    FreeValues();
    m_pBlock = block;
    m_nSlots = other.m_nSlots;
}

int CFieldSlots::TakeClonesIntoEmptySlots(const CFieldSlots& other, bool& others)
{
    others = false;
    if (other.m_nSlots != m_nSlots)
        AfxThrowInvalidArgException();
    if (!other.m_pBlock || this == &other)
        return 0;
    const int words = other.m_pBlock->words;
    // The slots that take a clone, word by word, and the clones in slot order: all made
    // before anything here changes.
    std::uint64_t taken[kMaxSlots / 64] = {};
    CObject* clones[kMaxSlots];
    int made = 0;
    const CObject* const* sources = other.Values();
    try {
        for (int w = 0, at = 0; w < words; ++w) {
            const std::uint64_t held = m_pBlock ? Bits()[w] : 0;
            for (std::uint64_t bits = other.Bits()[w]; bits; bits &= bits - 1, ++at) {
                const std::uint64_t bit = bits & (~bits + 1);
                const auto* value = static_cast<const CFieldValue*>(sources[at]);
                if (held & bit) {
                    const auto* here = static_cast<const CFieldValue*>(PlaceOf(w * 64 + __builtin_ctzll(bit)));
                    others = others || !here || here->m_bNotSet;
                    continue;
                }
                if (!value || !value->IsSet()) {
                    others = true;
                    continue;
                }
                clones[made] = value->Clone();
                ++made;
                taken[w] |= bit;
            }
        }
        if (made == 0)
            return 0;
        ReserveFor(GetHeldCount() + made);
    } catch (...) {
        for (int i = 0; i < made; ++i)
            delete clones[i];
        throw;
    }
    // From the last slot down, each value moves up by the clones placed before it.
    std::uint64_t* bits = Bits();
    CObject** values = Values();
    int out = m_pBlock->held + made;
    int kept = m_pBlock->held;
    int clone = made;
    for (int w = words - 1; w >= 0; --w) {
        for (std::uint64_t all = bits[w] | taken[w]; all;) {
            const int top = 63 - __builtin_clzll(all);
            const std::uint64_t bit = std::uint64_t(1) << top;
            values[--out] = (taken[w] & bit) ? clones[--clone] : values[--kept];
            all &= ~bit;
        }
        bits[w] |= taken[w];
    }
    WORD* ranks = Ranks();
    for (int w = 0, before = 0; w < words; ++w) {
        ranks[w] = WORD(before);
        before += PopCount(bits[w]);
    }
    m_pBlock->held = WORD(m_pBlock->held + made);
    return made;
}
