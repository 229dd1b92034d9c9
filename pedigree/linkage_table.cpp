/*
 * Holds the mother, father, inbreeding lock and sex of each animal in arrays indexed by record
 * number, and answers questions about parents, children and descendants from them. Parents are
 * stored as number plus one, so 0 means unknown. While a change set is open, links that are read
 * again go to m_pending, which the getters consult first; a commit moves them into the arrays and
 * a rollback drops them. The child lists are derived from the parent getters on demand and feed
 * WalkDescendants. The arrays are filled from the register, from an archive or through SetParents.
 */
#include "pedigree/linkage_table.h"

#include "core/containers/bit_array.h"
#include "core/containers/saved_items.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "core/text/value_text.h"
#include "store/fields/field_value.h"
#include "store/records/archive_frame.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "ui/messages/progress_wnd.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

IMPLEMENT_DYNAMIC(CLinkageTable, CRecordEditHandler)

namespace {

constexpr BYTE kTableMarker = 0xA5;
constexpr BYTE kTableVersion = 0;
constexpr WORD kNumberArrayMarker = 0xFD09;
constexpr WORD kNumberArrayVersion = 0;

// Entries are parent + 1, so the highest record number 0xFFFFF is stored as
// 0x100000. The table's own arrays therefore accept one more than a plain
// record-number array.
constexpr DWORD kHighestEntry = kMaxRecordNumber + 1;

// The entries are written as a framed paged array, the layout LoadEntries expects. The base class
// Serialize is named explicitly, and the frame word is written here just before it.
template <typename Entries> void StoreEntries(CArchive& ar, const Entries& entries)
{
    CRecordNumberArray a;
    a.SetCount(DWORD(entries.size()));
    for (DWORD i = 0; i < entries.size(); ++i)
        a.SetAt(i, entries[i]);
    WriteFrameWord(ar, kNumberArrayMarker, kNumberArrayVersion);
    a.CPagedArray::Serialize(ar);
}

// The saved entries are read straight into the table: no paged array to copy from.
template <typename Entries> void LoadEntries(CArchive& ar, Entries& entries)
{
    ReadFrameWord(ar, kNumberArrayMarker, kNumberArrayVersion, 8041, 8084);
    entries.clear();
    // The callback is given the saved count, sizes the vector to it and hands back its storage for
    // the bytes to be read into.
    LoadSavedPagedItems(ar, sizeof(DWORD), [&entries](DWORD count) {
        entries.resize(count);
        return reinterpret_cast<BYTE*>(entries.data());
    });
    // An entry above 0x100000 could not have come from a record number plus one, so the load is
    // given up.
    for (DWORD e : entries)
        if (e > kHighestEntry)
            ThrowDatabaseException(8000, 3);
}

} // namespace

namespace {

// Whether none of the fields is an associated count, which a register counts rather than
// reads from the record.
bool AreStoredFields(const CRecordRegister& reg, std::initializer_list<int> ids)
{
    if (!reg.m_pFieldTable || !reg.m_pFieldTable->m_countedFields.GetCount())
        return true;
    for (int id : ids)
        if (reg.m_pFieldTable->m_countedFields.Contains(id))
            return false;
    return true;
}

// A field of a record in memory as the register reads it: the value the record holds,
// which a value that is not set reads the same as none.
LONG IntOr(const CRecord& record, int id, LONG defaultValue)
{
    const CFieldValue* value = record.PeekField(id);
    return !value || value->m_bNotSet ? defaultValue : LONG(value->GetValueWord());
}

} // namespace

ParentLinks CFieldParentLinks::ReadParents(CRecordRegister& reg, LONG n) const
{
    ParentLinks links;
    // A record in memory, as every record just added or stored is, is read as it stands:
    // no value object is made for a field it does not hold.
    const CRecord* record = n >= 0 && DWORD(n) <= kMaxRecordNumber ? reg.PeekRecord(n) : nullptr;
    // The direct reading is used only if none of the four fields is a counted one; otherwise the
    // values come through the register below. Both ways must give the same links.
    if (record && AreStoredFields(reg, {m_nFather, m_nMother, m_nLock, m_nSex})) {
        links.father = DWORD(IntOr(*record, m_nFather, LONG(kNoRecord)));
        links.mother = DWORD(IntOr(*record, m_nMother, LONG(kNoRecord)));
        links.locked = IntOr(*record, m_nLock, 0) != 0;
        links.sex = AnimalSex::NotSet;
        // A negative field number means there is no sex field. Of the values that are set, 1 is
        // male and any other is female, as in ReadSex.
        if (m_nSex >= 0) {
            const CFieldValue* sex = record->PeekField(m_nSex);
            if (sex && sex->IsSet())
                links.sex = IntOr(*record, m_nSex, 0) == 1 ? AnimalSex::Male : AnimalSex::Female;
        }
        return links;
    }
    CFieldRef father, mother, lock;
    reg.GetRecordField(father, n, m_nFather, VariantCurrent);
    links.father = DWORD(father.GetIntOr(LONG(kNoRecord)));
    reg.GetRecordField(mother, n, m_nMother, VariantCurrent);
    links.mother = DWORD(mother.GetIntOr(LONG(kNoRecord)));
    reg.GetRecordField(lock, n, m_nLock, VariantCurrent);
    links.locked = lock.GetIntOr(0) != 0;
    links.sex = ReadSex(reg, n);
    return links;
}

AnimalSex CFieldParentLinks::ReadSex(CRecordRegister& reg, LONG n) const
{
    if (m_nSex < 0)
        return AnimalSex::NotSet;
    CFieldRef sex;
    reg.GetRecordField(sex, n, m_nSex, VariantCurrent);
    if (!sex.m_pValue || !sex.m_pValue->IsSet())
        return AnimalSex::NotSet;
    return sex.GetIntOr(0) == 1 ? AnimalSex::Male : AnimalSex::Female;
}

CLinkageTable::CLinkageTable(CRecordRegister* reg, const CParentLinkReader* reader)
    : CRecordEditHandler(reg), m_pReader(reader), m_list(kListSize), m_listMother(kListSize), m_listFather(kListSize),
      m_shallowest(kListSize), m_childCount(kListSize), m_lastChild(kListSize),
      m_dPresetCoefficient(std::numeric_limits<double>::quiet_NaN())
{
}

CLinkageTable::~CLinkageTable() = default;

DWORD CLinkageTable::GetRecordLimit() const
{
    if (m_pRegister)
        return DWORD(m_pRegister->m_allocated.m_nHighestNumber + 1);
    return m_nFedLimit;
}

// Turns a stored entry into a record number: 0 gives kNoRecord and 8 gives record 7, but only
// while the limit is at least 8.
DWORD CLinkageTable::EntryParent(DWORD e) const
{
    // A link to a record the register does not hold reads as unknown, so that no
    // reader indexes beyond the arrays or the walk's sets.
    if (e == 0 || e - 1 >= GetRecordLimit())
        return kNoRecord;
    return e - 1;
}

DWORD CLinkageTable::ParentOf(const ParentEntries& entries, DWORD n) const
{
    // The arrays may be shorter than the record limit, and an animal beyond their end has an
    // unknown parent.
    return n < entries.size() ? EntryParent(entries[n]) : kNoRecord;
}

DWORD CLinkageTable::GetMother(DWORD n) const
{
    // A pending entry wins even when it is 0, so a parent removed in the open change set already
    // reads as unknown.
    if (PendingLinks pending; FindPending(n, pending))
        return EntryParent(pending.mother);
    return ParentOf(m_mothers, n);
}

DWORD CLinkageTable::GetFather(DWORD n) const
{
    if (PendingLinks pending; FindPending(n, pending))
        return EntryParent(pending.father);
    return ParentOf(m_fathers, n);
}

BOOL CLinkageTable::IsInbreedingLocked(DWORD n) const
{
    if (PendingLinks pending; FindPending(n, pending))
        return pending.locked;
    return n < m_locks.size() && m_locks[n];
}

AnimalSex CLinkageTable::GetSex(DWORD n)
{
    if (n >= GetRecordLimit())
        return AnimalSex::NotSet;
    if (m_bInChanges) {
        // What the change set re-read, else what the table knew before it, else the
        // register's, kept apart until the change set ends.
        if (PendingLinks pending; FindPending(n, pending) && pending.sex != kSexUnread)
            return AnimalSex(pending.sex);
        if (n < m_sexes.size() && m_sexes[n] != kSexUnread)
            return AnimalSex(m_sexes[n]);
        if (const uint8_t* read = m_pendingSexReads.Find(n))
            return AnimalSex(*read);
        // Nothing is remembered for a number that is not allocated, so a record added there later
        // is still read.
        if (!m_pRegister || !m_pReader || !m_pRegister->IsAllocated(LONG(n)))
            return AnimalSex::NotSet;
        const uint8_t sex = uint8_t(m_pReader->ReadSex(*m_pRegister, LONG(n)));
        // Kept out of m_sexes because the record may hold changes that are rolled back later.
        m_pendingSexReads.Emplace(n, sex);
        return AnimalSex(sex);
    }
    if (n >= m_sexes.size())
        m_sexes.resize(size_t(n) + 1, kSexUnread);
    if (m_sexes[n] == kSexUnread) {
        if (!m_pRegister || !m_pReader || !m_pRegister->IsAllocated(LONG(n)))
            return AnimalSex::NotSet;
        m_sexes[n] = uint8_t(m_pReader->ReadSex(*m_pRegister, LONG(n)));
    }
    return AnimalSex(m_sexes[n]);
}

// Writes to the committed array even during a change set, where a sex held in m_pending still
// takes precedence in GetSex.
void CLinkageTable::SetSex(DWORD n, AnimalSex sex)
{
    if (n > kMaxRecordNumber)
        return;
    if (n >= m_sexes.size())
        m_sexes.resize(size_t(n) + 1, kSexUnread);
    m_sexes[n] = uint8_t(sex);
}

// Groups the animals by parent with a counting sort, once for mothers (side 0) and once for
// fathers (side 1). If animals 2 and 3 of four have mother 0, the counts {0, 2, 0, 0, 0} add up to
// the starts {0, 2, 2, 2, 2}, and the children of 0 are list positions 0 and 1.
void CLinkageTable::MakeChildren()
{
    const DWORD limit = GetRecordLimit();
    for (int side = 0; side < 2; ++side) {
        std::vector<DWORD>& start = m_childStart[side];
        std::vector<DWORD>& list = m_childList[side];
        auto parentOf = [&](DWORD n) { return side ? GetFather(n) : GetMother(n); };
        start.assign(size_t(limit) + 1, 0);
        for (DWORD n = 0; n < limit; ++n) {
            const DWORD p = parentOf(n);
            // Counting one place further on makes the running sum below yield the start of each
            // parent's group; unknown parents are left out.
            if (p < limit)
                ++start[p + 1];
        }
        for (DWORD n = 0; n < limit; ++n)
            start[n + 1] += start[n];
        list.assign(start[limit], 0);
        // The write positions advance in a copy, so the starts stay intact for GetChildren.
        // Children end up in ascending record number.
        std::vector<DWORD> fill(start.begin(), start.end() - 1);
        for (DWORD n = 0; n < limit; ++n) {
            const DWORD p = parentOf(n);
            if (p < limit)
                list[fill[p]++] = n;
        }
    }
    m_nChildrenLimit = limit;
    m_bChildrenKept = true;
}

ChildSpan CLinkageTable::GetChildren(DWORD n, bool byFather)
{
    // The lists are built again after ForgetChildren or when the record limit has moved. A span
    // points into these lists and must not be used after the next rebuild.
    if (!m_bChildrenKept || m_nChildrenLimit != GetRecordLimit())
        MakeChildren();
    if (n >= m_nChildrenLimit)
        return ChildSpan{};
    const std::vector<DWORD>& start = m_childStart[byFather ? 1 : 0];
    const DWORD* list = m_childList[byFather ? 1 : 0].data();
    // The extra last element of the starts gives the highest animal an end as well.
    return ChildSpan{list + start[n], list + start[n + 1]};
}

// Walks down one generation at a time and visits an animal once per generation, with the number of
// lines that reach it there. A grandchild reached through two children is visited once with 2
// lines, not twice. Circular links cannot keep it running, because the generations bound the loop.
void CLinkageTable::WalkDescendants(const std::vector<DWORD>& animals, int generations,
                                    CDescendantVisitor& visitor)
{
    constexpr DWORD kNoSlot = 0xFFFFFFFF;
    // Line counts stop at a quarter of the largest value, so adding two of them cannot overflow.
    constexpr int64_t kLineLimit = std::numeric_limits<int64_t>::max() / 4;
    const DWORD limit = GetRecordLimit();
    if (generations < 1 || limit == 0)
        return;
    // m_walkSlot keeps its size between walks, and outside a walk its elements are kNoSlot. The
    // walk state belongs to the table, so a visitor must not start another walk on the same table.
    if (m_walkSlot.size() < limit)
        m_walkSlot.resize(limit, kNoSlot);
    m_walkAnimal.clear();
    for (int side = 0; side < 2; ++side) {
        m_walkOrder[side].clear();
        m_walkLines[side].clear();
    }
    auto add = [&](DWORD n, int64_t lines, int side) {
        DWORD& slot = m_walkSlot[n];
        if (slot == kNoSlot) {
            slot = DWORD(m_walkAnimal.size());
            m_walkAnimal.push_back(n);
            m_walkLines[0].push_back(0);
            m_walkLines[1].push_back(0);
        }
        int64_t& reaching = m_walkLines[side][slot];
        // A count of zero means the animal is not yet in this generation's order, which keeps it
        // from being listed twice.
        if (reaching == 0)
            m_walkOrder[side].push_back(slot);
        reaching = std::min(kLineLimit, reaching + lines);
    };
    // An animal given twice starts with 2 lines, and those carry on to its descendants.
    for (DWORD n : animals)
        if (n < limit)
            add(n, 1, 0);
    int side = 0;
    for (int k = 0; k < generations && !m_walkOrder[side].empty(); ++k) {
        for (DWORD slot : m_walkOrder[side]) {
            // The count is copied and cleared before children are added: add may enlarge the line
            // arrays, and this side serves again two generations on. The order being looped over
            // is not touched, since children go to the other side.
            const int64_t lines = m_walkLines[side][slot];
            m_walkLines[side][slot] = 0;
            const DWORD n = m_walkAnimal[slot];
            visitor.Visit(n, slot, k, lines);
            if (k + 1 == generations)
                continue;
            const ChildSpan byMother = GetChildren(n, false);
            const ChildSpan byFather = GetChildren(n, true);
            if (byMother.empty() && byFather.empty())
                continue;
            const AnimalSex sex = GetSex(n);
            if (sex == AnimalSex::NotSet)
                continue;
            // The animal's sex decides which links are followed. A male's children are those
            // naming it as father, and an animal without a sex was already passed over above.
            for (DWORD child : sex == AnimalSex::Male ? byFather : byMother)
                add(child, lines, side ^ 1);
        }
        m_walkOrder[side].clear();
        side ^= 1;
    }
    // Only the slots used are reset, so a small walk in a large register does not clear the whole
    // array.
    for (DWORD n : m_walkAnimal)
        m_walkSlot[n] = kNoSlot;
}

void CLinkageTable::UpdateParents(LONG n)
{
    if (n < 0 || DWORD(n) > kMaxRecordNumber || !m_pRegister || !m_pReader)
        return;
    const ParentLinks links = m_pReader->ReadParents(*m_pRegister, n);
    // A number above the highest record number, such as kNoRecord, is stored as 0.
    const DWORD mother = links.mother <= kMaxRecordNumber ? links.mother + 1 : 0;
    const DWORD father = links.father <= kMaxRecordNumber ? links.father + 1 : 0;
    // The child lists are dropped in both cases, because the getters they are built from show
    // pending links at once.
    ForgetChildren();
    if (m_bInChanges) {
        // The arrays stay untouched until the commit, so undoing this takes no more than clearing
        // m_pending.
        m_pending.Set(DWORD(n), PendingLinks{mother, father, links.locked != 0, uint8_t(links.sex)});
        return;
    }
    // Notifications outside a change set (imports, repairs) act on the committed
    // table.
    GrowCommitted(DWORD(n) + 1);
    // m_sexes grows on its own, with kSexUnread for the gaps, so that GetSex still asks the
    // register for those animals.
    if (DWORD(n) >= m_sexes.size())
        m_sexes.resize(size_t(n) + 1, kSexUnread);
    m_mothers[n] = mother;
    m_fathers[n] = father;
    m_locks[n] = links.locked != 0;
    m_sexes[n] = uint8_t(links.sex);
    ForgetMemo();
    Changed();
}

void CLinkageTable::OnBeginChanges(DWORD stamp)
{
    CRecordEditHandler::OnBeginChanges(stamp);
    m_pending.Clear();
    m_pendingSexReads.Clear();
    ForgetChildren();
}

void CLinkageTable::OnRollbackChanges(const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnRollbackChanges(added, changed);
    // The links read again during the change set exist only here, so clearing them brings back the
    // committed answers.
    m_pending.Clear();
    m_pendingSexReads.Clear();
    ForgetChildren();
}

void CLinkageTable::OnCommitChanges(DWORD stamp, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnCommitChanges(stamp, added, changed);
    CommitPending();
}

void CLinkageTable::OnEndChanges(DWORD stamp)
{
    CRecordEditHandler::OnEndChanges(stamp);
    // If the commit has already moved the pending links, m_pending is empty and no link is written
    // a second time.
    CommitPending();
}

void CLinkageTable::CommitPending()
{
    // Most change sets change no parent (a contact edit ends the animals' too):
    // those keep the whole table.
    bool changed = false;
    m_pending.ForEach([&](DWORD n, const PendingLinks& links) {
        if (n >= m_mothers.size() || n >= m_fathers.size() || n >= m_locks.size()) {
            GrowCommitted(n + 1);
            changed = true;
        }
        if (n >= m_sexes.size())
            m_sexes.resize(size_t(n) + 1, kSexUnread);
        // The sex is left out of this comparison; Serialize does not store it either.
        changed = changed || m_mothers[n] != links.mother || m_fathers[n] != links.father || m_locks[n] != links.locked;
        m_mothers[n] = links.mother;
        m_fathers[n] = links.father;
        m_locks[n] = links.locked;
        m_sexes[n] = links.sex;
    });
    // Sexes read on demand fill only the slots still unread. This has to follow the loop above, so
    // that a sex from the change set itself is not replaced by an earlier reading.
    m_pendingSexReads.ForEach([&](DWORD n, uint8_t sex) {
        if (n >= m_sexes.size())
            m_sexes.resize(size_t(n) + 1, kSexUnread);
        if (m_sexes[n] == kSexUnread)
            m_sexes[n] = sex;
    });
    if (changed)
        Changed();
    m_pending.Clear();
    m_pendingSexReads.Clear();
    ForgetChildren();
    m_memo.Clear();
}

// Each array is only ever lengthened, and the new places mean unknown parents and no lock.
void CLinkageTable::GrowCommitted(DWORD count)
{
    if (m_mothers.size() < count)
        m_mothers.resize(count, 0);
    if (m_fathers.size() < count)
        m_fathers.resize(count, 0);
    if (m_locks.size() < count)
        m_locks.resize(count, false);
}

void CLinkageTable::OnBeforeRecordRemoved(LONG n)
{
    if (n < 0 || DWORD(n) > kMaxRecordNumber)
        return;
    // Links are stored as number plus one, so removing record 7 clears the entries equal to 8.
    const DWORD entry = DWORD(n) + 1;
    // Every animal naming the record as father or mother is in the table, which
    // the back-references of the record would list the same way.
    for (DWORD c = 0; c < m_mothers.size(); ++c) {
        if (m_mothers[c] == entry)
            m_mothers[c] = 0;
        if (m_fathers[c] == entry)
            m_fathers[c] = 0;
    }
    // The pending links are cleaned as well, otherwise the commit would write the removed parent
    // back into the arrays.
    m_pending.Update([entry](PendingLinks& links) {
        if (links.mother == entry)
            links.mother = 0;
        if (links.father == entry)
            links.father = 0;
    });
    Changed();
}

void CLinkageTable::OnRecordRemoved(LONG n)
{
    if (n < 0 || DWORD(n) > kMaxRecordNumber)
        return;
    GrowCommitted(DWORD(n) + 1);
    m_mothers[n] = 0;
    m_fathers[n] = 0;
    m_locks[n] = false;
    // The place is marked NotSet and not kSexUnread, so GetSex answers without going to the
    // register.
    if (DWORD(n) < m_sexes.size())
        m_sexes[n] = uint8_t(AnimalSex::NotSet);
    // What the open change set had re-read of the record goes with it.
    m_pending.Erase(DWORD(n));
    m_pendingSexReads.Erase(DWORD(n));
    m_memo.Clear();
    Changed();
}

// Empties the arrays but leaves m_nFedLimit, which Clear resets as well.
void CLinkageTable::OnAllRecordsRemoved()
{
    m_pending.Clear();
    m_pendingSexReads.Clear();
    m_mothers.clear();
    m_fathers.clear();
    m_locks.clear();
    m_sexes.clear();
    m_memo.Clear();
    Changed();
}

void CLinkageTable::Rebuild()
{
    m_memo.Clear();
    Changed();
    if (!m_pRegister || !m_pReader)
        return;
    const DWORD m = GetRecordLimit();
    m_mothers.assign(m, 0);
    m_fathers.assign(m, 0);
    m_locks.assign(m, false);
    m_sexes.assign(m, uint8_t(AnimalSex::NotSet));
    // Visits allocated numbers only; the gaps between them keep the unknown parents and unset sex
    // assigned above.
    for (LONG r = m_pRegister->m_allocated.FindNext(0); r < LONG(kNoRecord) && DWORD(r) < m;
         r = m_pRegister->m_allocated.FindNext(r + 1)) {
        const ParentLinks links = m_pReader->ReadParents(*m_pRegister, r);
        m_mothers[r] = links.mother <= kMaxRecordNumber ? links.mother + 1 : 0;
        m_fathers[r] = links.father <= kMaxRecordNumber ? links.father + 1 : 0;
        m_locks[r] = links.locked != 0;
        m_sexes[r] = uint8_t(links.sex);
    }
}

void CLinkageTable::BuildIfNeeded(CArchive&)
{
    // A mother array that is not empty means the table was loaded or built already, so this does
    // nothing.
    if (!m_pRegister || !m_mothers.empty())
        return;
    // A negative count is not a usable number, and the allocated bits are then counted instead.
    const LONG count = m_pRegister->m_allocated.m_nCount >= 0 ? m_pRegister->m_allocated.m_nCount
                                                              : m_pRegister->m_allocated.CountBits();
    if (count <= 0)
        return;
    if (count > 1000) {
        CProgressWnd progress;
        progress.Create(nullptr, IDI_PROGRESS, nullptr,
                        "Building sire/dam linkage table. This is a one-time only "
                        "operation that is "
                        "required after opening an old database.\n... please wait",
                        PWO_ICON);
        Rebuild();
        progress.DestroyWindow();
        return;
    }
    Rebuild();
}

void CLinkageTable::SetParents(DWORD n, DWORD father, DWORD mother, BOOL locked)
{
    if (n > kMaxRecordNumber)
        return;
    GrowCommitted(n + 1);
    m_mothers[n] = mother <= kMaxRecordNumber ? mother + 1 : 0;
    m_fathers[n] = father <= kMaxRecordNumber ? father + 1 : 0;
    m_locks[n] = locked != 0;
    // The limit follows the animals fed, not their parents. After feeding animal 3 with father 10
    // the limit is 4 and the father reads as unknown until animal 10 is fed too.
    m_nFedLimit = std::max(m_nFedLimit, n + 1);
    ForgetMemo();
    Changed();
}

void CLinkageTable::Clear()
{
    OnAllRecordsRemoved();
    m_nFedLimit = 0;
}

void CLinkageTable::EnsureCapacity()
{
    const DWORD m = GetRecordLimit();
    // The extra room spares a new allocation for each record added later.
    if (m_marks.size() < m)
        m_marks.GrowTo(size_t(m) + 10240);
    if (m_positionOf.size() < m)
        m_positionOf.GrowTo(size_t(m) + 1024);
    GrowCommitted(m);
}

void CLinkageTable::Serialize(CArchive& ar)
{
    CRecordEditHandler::Serialize(ar);
    if (ar.IsStoring()) {
        // The marker is written ahead of the checksum block and the sum after it. Loading must
        // take mothers, fathers and locks in this same order.
        WriteFrameByte(ar, kTableMarker, kTableVersion);
        BeginChecksumBlock(ar);
        StoreEntries(ar, m_mothers);
        StoreEntries(ar, m_fathers);
        CBitArray locks;
        locks.SetSize(DWORD(m_locks.size()));
        for (DWORD i = 0; i < m_locks.size(); ++i)
            if (m_locks[i])
                locks.SetBit(i, TRUE);
        locks.Serialize(ar);
        ar << EndChecksumBlock(ar);
        return;
    }
    ReadFrameByte(ar, kTableMarker, kTableVersion, 8028, 8069);
    try {
        BeginChecksumBlock(ar);
        LoadEntries(ar, m_mothers);
        LoadEntries(ar, m_fathers);
        CBitArray locks;
        locks.Serialize(ar);
        m_locks.assign(locks.m_nSize, false);
        for (DWORD i = 0; i < locks.m_nSize; ++i)
            m_locks[i] = locks.GetBit(i) != 0;
        const WORD sum = EndChecksumBlock(ar);
        WORD stored = 0;
        ar >> stored;
        // Thrown inside the try block, so a wrong sum empties the table just as a failed read
        // does.
        if (stored != sum)
            AfxThrowArchiveException(CArchiveException::genericException);
    } catch (...) {
        // Half-read arrays must not stay behind. With m_mothers empty, BuildIfNeeded can also fill
        // the table from the register.
        m_mothers.clear();
        m_fathers.clear();
        m_locks.clear();
        m_sexes.clear();
        Changed();
        throw;
    }
    // The file holds no sexes: each is read from its record when first asked.
    m_sexes.clear();
    m_memo.Clear();
    Changed();
}

void CLinkageTable::GetAnimalName(CString& out, DWORD n)
{
    // Without a register, or for a number beyond the record range, the number itself serves as the
    // name.
    if (m_pRegister && n <= kMaxRecordNumber) {
        m_pRegister->GetRecordName(out, LONG(n));
        return;
    }
    out = IntToTextPadded(int(n), 0);
}
