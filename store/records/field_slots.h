// The value slots of a record: one slot per field of its type, in the field table's
// order, each empty or holding the field's value object. Most records hold a handful of
// values among a hundred or more fields, so only the values held are stored: a bit per
// slot says whether it holds one, and the values lie side by side in slot order, the
// value of a slot found by counting the bits before it. A new record then costs no array
// of a hundred empty pointers, and a register adding many records touches a small part of
// the memory it used to.
//
// The values are owned: they are deleted with the slots. Pointers handed out by
// ElementAt stay valid until the next value is added.
#pragma once

#include "platform/base/types.h"
#include "store/fields/field_value.h"

#include <cstddef>
#include <cstdint>

class CFieldSlots {
public:
    // Field ids run to 480, so no type has more fields than this.
    static constexpr int kMaxSlots = 512;

    CFieldSlots() = default;
    ~CFieldSlots() { DeleteAll(); }
    CFieldSlots(const CFieldSlots&) = delete;
    CFieldSlots& operator=(const CFieldSlots&) = delete;

    // The number of slots; 0 when there are none (a record without a type, or a set of
    // values that is not in use).
    int GetSize() const { return m_nSlots; }
    BOOL IsEmpty() const { return m_nSlots == 0; }
    // Deletes every value; no slots remain.
    void DeleteAll();
    // Deletes every value and makes count empty slots (at most kMaxSlots; more raise
    // the invalid-argument exception).
    void Reset(int count);

    // The value of a slot; null when the slot is empty or out of range.
    CFieldValue* GetAt(int slot) const
    {
        if (!m_pBlock || unsigned(slot) >= unsigned(m_nSlots))
            return nullptr;
        const std::uint64_t word = Bits()[slot >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (slot & 63);
        if (!(word & bit))
            return nullptr;
        return static_cast<CFieldValue*>(Values()[Ranks()[slot >> 6] + PopCount(word & (bit - 1))]);
    }
    // The place of a slot's value, made empty when the slot holds none; the slot must be
    // below GetSize (else the invalid-argument exception). A null written there leaves the
    // slot reading as empty.
    CObject*& ElementAt(int slot);
    // Stores a value made for an empty slot and answers it; the slot must be below GetSize.
    // Room is made first, so on failure the value is deleted and nothing changes.
    CFieldValue* Adopt(int slot, CFieldValue* value);
    // Makes room for one more value, so that the next Adopt cannot fail.
    void ReserveOne();

    // Replaces the slots with copies of the other's: the same size, each value cloned.
    // When a clone fails, these slots keep what they held.
    void CopyFrom(const CFieldSlots& other);
    // Gives every empty slot a clone of the other's value of that slot, where that value
    // is set: the clones are made first and then placed among the values held here in one
    // pass, the block grown at most once. The other has as many slots (else the
    // invalid-argument exception). Slots that hold a value, set or not, are left as they
    // are; others is set when a slot the other holds (a value or a null) took no clone and
    // holds nothing set here (the caller's to see to). When a clone
    // fails, these slots keep what they held. Answers how many clones were placed.
    int TakeClonesIntoEmptySlots(const CFieldSlots& other, bool& others);

    // The values held, in slot order (a place may hold null, see ElementAt).
    int GetHeldCount() const { return m_pBlock ? m_pBlock->held : 0; }
    CFieldValue* GetHeldValue(int i) const { return static_cast<CFieldValue*>(Values()[i]); }
    // The slot of each held value, in the order of GetHeldValue, into slots (room for
    // GetHeldCount); answers how many. A pass over the bits, for a walk over every value
    // held that needs their slots.
    int GetHeldSlots(WORD* slots) const
    {
        if (!m_pBlock)
            return 0;
        int at = 0;
        for (int w = 0; w < m_pBlock->words; ++w)
            for (std::uint64_t bits = Bits()[w]; bits; bits &= bits - 1)
                slots[at++] = WORD(w * 64 + __builtin_ctzll(bits));
        return at;
    }
    // Leaves the place of held value i null, as writing a null through ElementAt does; the
    // value is not deleted (whoever read it with GetHeldValue has taken it).
    void ForgetHeldValue(int i) { Values()[i] = nullptr; }

    // Hints for a pass over many records made long before: the memory is asked for the
    // block of the values' places, or (the block at hand) for the values themselves,
    // some records ahead of reading them. Nothing is read or changed.
    void PrefetchPlaces() const
    {
        if (m_pBlock) {
            __builtin_prefetch(m_pBlock);
            __builtin_prefetch(reinterpret_cast<const BYTE*>(m_pBlock) + 64);
        }
    }
    void PrefetchValues() const
    {
        for (int i = 0, held = GetHeldCount(); i < held; ++i)
            __builtin_prefetch(Values()[i]);
    }

private:
    // One block holds everything: the header, a bit per slot in 64-bit words, the number
    // of held slots before each word, then the places of the values in slot order. It is
    // made with the first value.
    struct Block {
        WORD held;
        WORD capacity;
        WORD words;
        WORD spare;
    };
    static std::size_t RankBytes(int words) { return (std::size_t(words) * sizeof(WORD) + 7) & ~std::size_t(7); }
    static std::size_t BlockBytes(int words, int capacity)
    {
        return sizeof(Block) + std::size_t(words) * 8 + RankBytes(words) + std::size_t(capacity) * sizeof(CObject*);
    }
    std::uint64_t* Bits() const { return reinterpret_cast<std::uint64_t*>(m_pBlock + 1); }
    WORD* Ranks() const { return reinterpret_cast<WORD*>(Bits() + m_pBlock->words); }
    CObject** Values() const
    {
        return reinterpret_cast<CObject**>(reinterpret_cast<BYTE*>(Ranks()) + RankBytes(m_pBlock->words));
    }
    static int PopCount(std::uint64_t x)
    {
        // Counted in place: without the processor's own instruction in the baseline
        // instruction set, the compiler's builtin is a library call.
        x = x - ((x >> 1) & 0x5555555555555555ull);
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return int((x * 0x0101010101010101ull) >> 56);
    }
    // The place of a held slot's value.
    CObject*& PlaceOf(int slot) const
    {
        const std::uint64_t below = Bits()[slot >> 6] & ((std::uint64_t(1) << (slot & 63)) - 1);
        return Values()[Ranks()[slot >> 6] + PopCount(below)];
    }
    bool IsHeld(int slot) const { return m_pBlock && ((Bits()[slot >> 6] >> (slot & 63)) & 1); }
    CObject*& Insert(int slot, CObject* value);
    // Makes room for at least count values, growing as ReserveOne grows.
    void ReserveFor(int count);
    void FreeValues();

    Block* m_pBlock = nullptr;
    WORD m_nSlots = 0;
};
