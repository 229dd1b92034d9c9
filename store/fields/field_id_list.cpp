/*
 * Implements a fixed bit set and an ordered list for field ids. The set ignores ids outside its
 * range and counts each id once; the list keeps order and duplicates and accepts any int. The
 * list's reverse index is optional: while it is built, adding updates one entry, removing rebuilds
 * it whole, and assigning or emptying the list drops it. Id arguments end with a 0, which is why 0
 * cannot be passed that way as an id. Saving stores only whether an index existed, and loading
 * builds it afresh once every id has been accepted.
 */
#include "store/fields/field_id_list.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"

namespace {

// 0 counts as in range here, unlike in CFieldIdSet, because the reverse index has a slot for it
// and a saved list may contain it.
bool IsIdInRange(int id)
{
    return id >= 0 && id <= kMaxFieldId;
}

} // namespace

// ---- CFieldIdSet -------------------------------------------------------------------------

BOOL CFieldIdSet::AddOne(int id)
{
    // The test comes before any bit arithmetic, since id 0 would give bit -1 and id 481 would
    // reach past the last of the 15 words.
    if (id < 1 || id > kMaxFieldId)
        return FALSE;
    // Ids start at 1 and bits at 0, so no bit is wasted: id 33 is bit 32, which is word 1, bit 0,
    // and id 480 is bit 479, word 14, bit 31.
    const int bit = id - 1;
    DWORD& word = m_bits[bit / 32];
    const DWORD mask = DWORD(1) << (bit % 32);
    // A repeated id returns before the count is raised, so m_nCount stays equal to the number of
    // bits set.
    if (word & mask)
        return FALSE;
    word |= mask;
    ++m_nCount;
    return TRUE;
}

// An id out of range is simply not in the set; the others use the same word and bit positions as
// AddOne.
BOOL CFieldIdSet::Contains(int id) const
{
    if (id < 1 || id > kMaxFieldId)
        return FALSE;
    const int bit = id - 1;
    return (m_bits[bit / 32] >> (bit % 32)) & 1;
}

// The arguments must be ints and end with 0, as the loop has no other way to stop. An id out of
// range is passed over without ending the list: on an empty set, AddIds(5, 5, 900, 7, 0) answers
// 2.
int CFieldIdSet::AddIds(int first, ...)
{
    // A first id of 0 is itself the terminator, so the further arguments must not be read; the
    // caller may have passed none.
    if (first == 0)
        return 0;
    int added = AddOne(first) ? 1 : 0;
    va_list args;
    va_start(args, first);
    for (int id = va_arg(args, int); id != 0; id = va_arg(args, int))
        added += AddOne(id) ? 1 : 0;
    va_end(args);
    return added;
}

// Gives the result AddIds would, with the further ids in a 0-terminated array. A null array means
// there are none beyond first.
int CFieldIdSet::AddIdArray(int first, const int* further)
{
    if (first == 0)
        return 0;
    int added = AddOne(first) ? 1 : 0;
    for (; further && *further != 0; ++further)
        added += AddOne(*further) ? 1 : 0;
    return added;
}

// ---- CFieldIdList ------------------------------------------------------------------------

CFieldIdList::CFieldIdList(std::initializer_list<int> ids)
{
    // Unlike the argument lists, an initializer list has its own length, so a 0 in it is stored as
    // an ordinary id.
    for (int id : ids)
        Add(id);
}

CFieldIdList& CFieldIdList::operator=(const CFieldIdList& other)
{
    if (this != &other)
        m_ids = other.m_ids;
    // This stands outside the self-assignment test, so assigning a list to itself also leaves it
    // without an index.
    m_reverse.clear();
    return *this;
}

// Does nothing while no index is built, which lets Add call it every time. An id outside 0 to 480
// stays in the list without an index entry, so an indexed lookup does not find it.
void CFieldIdList::SetReverse(int id, std::size_t position)
{
    if (!m_reverse.empty() && IsIdInRange(id))
        m_reverse[std::size_t(id)] = short(position);
}

void CFieldIdList::Add(int id)
{
    m_ids.push_back(id);
    // As BuildIndex would have it: the latest position of a duplicate.
    SetReverse(id, m_ids.size() - 1);
}

// Takes its ids from a va_list the caller has started and must end. It returns without touching
// args when first is 0.
void CFieldIdList::AppendVa(int first, va_list args)
{
    if (first == 0)
        return;
    Add(first);
    for (int id = va_arg(args, int); id != 0; id = va_arg(args, int))
        Add(id);
}

void CFieldIdList::AppendIds(int first, ...)
{
    va_list args;
    va_start(args, first);
    AppendVa(first, args);
    va_end(args);
}

void CFieldIdList::SetIds(int first, ...)
{
    // The state has to be read before the list changes, because SetIds promises an indexed list
    // that it stays indexed.
    const bool indexed = HasIndex();
    m_ids.clear();
    if (indexed)
        m_reverse.assign(kMaxFieldId + 1, short(-1));
    va_list args;
    va_start(args, first);
    AppendVa(first, args);
    va_end(args);
}

// Differs from SetIds in that RemoveAll also drops the index, so the list always comes out
// unindexed, even when no ids are given.
void MakeFieldIdList(CFieldIdList& list, int first, ...)
{
    list.RemoveAll();
    if (first == 0)
        return;
    list.Add(first);
    va_list args;
    va_start(args, first);
    for (int id = va_arg(args, int); id != 0; id = va_arg(args, int))
        list.Add(id);
    va_end(args);
}

// A null pointer adds nothing; otherwise the array must end with 0, which is not stored.
void CFieldIdList::AppendIdArray(const int* ids)
{
    for (; ids && *ids != 0; ++ids)
        Add(*ids);
}

void CFieldIdList::AppendMissing(const CFieldIdList& other)
{
    // The test is made against the list as it grows, so an id between 0 and 480 that other holds
    // twice is added once: {3} with {4, 3, 4} becomes {3, 4}.
    for (int id : other.m_ids)
        if (IndexOf(id) < 0)
            Add(id);
}

// Takes out one occurrence at most. IndexOf picks it, so with duplicates an indexed list loses the
// latest and an unindexed one the first.
BOOL CFieldIdList::RemoveId(int id)
{
    const int position = IndexOf(id);
    if (position < 0)
        return FALSE;
    m_ids.erase(m_ids.begin() + position);
    // Every later position moved down; the index is made again rather than patched.
    if (HasIndex())
        BuildIndex();
    return TRUE;
}

// Calls RemoveId once for each entry of other, so an id that other holds twice can remove two
// occurrences here. On an indexed list, each removal rebuilds the index.
int CFieldIdList::RemoveIds(const CFieldIdList& other)
{
    int removed = 0;
    for (int id : other.m_ids)
        removed += RemoveId(id) ? 1 : 0;
    return removed;
}

// Clearing m_reverse is what makes the list unindexed, since HasIndex tests just for an empty
// vector. Call BuildIndex again if the refilled list needs fast lookups.
void CFieldIdList::RemoveAll()
{
    m_ids.clear();
    m_reverse.clear();
}

int CFieldIdList::FindPosition(int id) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return int(i);
    return -1;
}

void CFieldIdList::BuildIndex()
{
    // -1 marks an id that is not in the list, the same answer IndexOf gives for a missing id.
    // Starting from a full reset also removes entries for ids that have since gone.
    m_reverse.assign(kMaxFieldId + 1, short(-1));
    // Going from front to back lets a later duplicate overwrite an earlier one: for {7, 9, 7} the
    // entry for 7 ends as 2.
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (IsIdInRange(m_ids[i]))
            m_reverse[std::size_t(m_ids[i])] = short(i);
}

// One method handles both directions, so the writing and reading halves must keep the same order
// and widths. Three ids take 11 bytes: 1 for the version, 2 for the count, 6 for the ids and 2 for
// the flag.
void CFieldIdList::Serialize(CArchive& ar, int damageCode)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << WORD(m_ids.size());
        for (int id : m_ids)
            ar << WORD(id);
        // Only the fact that an index existed is stored, not its positions, as these follow from
        // the ids.
        ar << WORD(HasIndex() ? 1 : 0);
        return;
    }
    // Whatever the list held is gone before the first read, so loading replaces the contents
    // rather than adding to them.
    RemoveAll();
    try {
        BYTE version = 0;
        WORD count = 0, flag = 0;
        ar >> version;
        if (version != 1)
            ThrowDatabaseException(damageCode, 11);
        ar >> count;
        // Each id takes two bytes, so a count of 1000 needs a load limit of at least 2000. Testing
        // this before reserve keeps a damaged count from claiming memory for ids that cannot be
        // there. The multiplication is done in 64 bits.
        if (ULONGLONG(count) * 2 > GetArchiveLoadLimit(ar))
            ThrowDatabaseException(damageCode, 12);
        m_ids.reserve(count);
        for (WORD i = 0; i < count; ++i) {
            WORD id = 0;
            ar >> id;
            // A WORD cannot be negative, so the upper bound is enough; 0 is accepted.
            if (id > kMaxFieldId)
                ThrowDatabaseException(damageCode, 13);
            // The ids go straight into m_ids, as no index exists at this point; BuildIndex fills
            // it in one pass after the flag is read.
            m_ids.push_back(id);
        }
        ar >> flag;
        if (flag)
            BuildIndex();
    } catch (...) {
        // Also covers exceptions from the archive reads and from allocation. The caller gets the
        // original exception and an empty list, never one with part of the ids.
        RemoveAll();
        throw;
    }
}

// A null array or a count of zero or less gives -1. Of several equal values, the first position is
// returned.
int IndexOfDWord(const DWORD* values, int count, DWORD value)
{
    for (int i = 0; values && i < count; ++i)
        if (values[i] == value)
            return i;
    return -1;
}

// The object is made at the first call and lives until the program ends, so the reference can be
// kept. It is const because every caller shares the same list.
const CFieldIdList& EmptyFieldIdList()
{
    static const CFieldIdList empty;
    return empty;
}
