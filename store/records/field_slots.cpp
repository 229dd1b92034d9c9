// The value slots of a record, stored as a bit per slot and the held values in slot
// order (see field_slots.h).
#include "store/records/field_slots.h"

#include "core/containers/slab_pool.h"
#include "platform/base/exceptions.h"

#include <cstring>

void CFieldSlots::FreeValues()
{
    for (int i = 0; i < m_nHeld; ++i)
        delete m_pValues[i];
    SmallObjectFree(m_pValues, std::size_t(m_nCapacity) * sizeof(CObject*));
    m_pValues = nullptr;
    m_nHeld = m_nCapacity = 0;
    std::memset(m_bits, 0, sizeof m_bits);
    std::memset(m_rank, 0, sizeof m_rank);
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

void CFieldSlots::Grow()
{
    // Four places first (a new record's few values), then doubling; arrays of up to 64
    // places come from the small-object pools.
    const int capacity = m_nCapacity ? 2 * m_nCapacity : 4;
    auto* values = static_cast<CObject**>(SmallObjectAllocate(std::size_t(capacity) * sizeof(CObject*)));
    if (m_nHeld)
        std::memcpy(values, m_pValues, std::size_t(m_nHeld) * sizeof(CObject*));
    SmallObjectFree(m_pValues, std::size_t(m_nCapacity) * sizeof(CObject*));
    m_pValues = values;
    m_nCapacity = WORD(capacity);
}

void CFieldSlots::ReserveOne()
{
    if (m_nHeld == m_nCapacity)
        Grow();
}

CObject*& CFieldSlots::Insert(int slot, CObject* value)
{
    ReserveOne();
    const int at = Rank(slot);
    if (at < m_nHeld)
        std::memmove(m_pValues + at + 1, m_pValues + at, std::size_t(m_nHeld - at) * sizeof(CObject*));
    m_pValues[at] = value;
    ++m_nHeld;
    m_bits[slot >> 6] |= std::uint64_t(1) << (slot & 63);
    for (int w = (slot >> 6) + 1; w < kWords; ++w)
        ++m_rank[w];
    return m_pValues[at];
}

CObject*& CFieldSlots::ElementAt(int slot)
{
    if (unsigned(slot) >= unsigned(m_nSlots))
        AfxThrowInvalidArgException();
    if (IsHeld(slot))
        return m_pValues[Rank(slot)];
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
        CObject*& place = m_pValues[Rank(slot)];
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
    CObject** values = nullptr;
    int made = 0;
    if (other.m_nCapacity) {
        values = static_cast<CObject**>(SmallObjectAllocate(std::size_t(other.m_nCapacity) * sizeof(CObject*)));
        try {
            for (; made < other.m_nHeld; ++made) {
                const CObject* source = other.m_pValues[made];
                values[made] = source ? static_cast<const CFieldValue*>(source)->Clone() : nullptr;
            }
        } catch (...) {
            for (int i = 0; i < made; ++i)
                delete values[i];
            SmallObjectFree(values, std::size_t(other.m_nCapacity) * sizeof(CObject*));
            throw;
        }
    }
    FreeValues();
    m_pValues = values;
    m_nHeld = other.m_nHeld;
    m_nCapacity = other.m_nCapacity;
    m_nSlots = other.m_nSlots;
    std::memcpy(m_bits, other.m_bits, sizeof m_bits);
    std::memcpy(m_rank, other.m_rank, sizeof m_rank);
}
