// Back-references and the upkeep of links between records. Every link that
// points to a record leaves one word in that record, so that the records
// linking to it are found, counted, re-pointed or deleted by walking one buffer
// instead of every register.
#include "core/storage/database_exception.h"
#include "core/storage/scratch_sum.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/field_ref.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/records/record_cluster.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_edit_handler.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

CRecordRegister* RegisterAt(const CRecordRegister* own, int position)
{
    if (!own)
        return nullptr;
    if (position == own->m_nIndex || !own->m_pDocument)
        return position == own->m_nIndex ? const_cast<CRecordRegister*>(own) : nullptr;
    return own->m_pDocument->GetRegister(position);
}

void MarkSlotChanged(const CRecord* record)
{
    if (record && record->m_pCluster && record->m_nRecordNumber >= 0)
        record->m_pCluster->m_dwChanged |= 1u << (DWORD(record->m_nRecordNumber) - record->m_pCluster->m_nFirstRecord);
}

int LinkTypeOf(DWORD word)
{
    return int((word >> 24) & 0x3F);
}

} // namespace

DWORD CRecord::GetBackRefWord(DWORD i) const
{
    DWORD word = 0;
    if (i < GetBackRefWordCount())
        std::memcpy(&word, m_backRefs.m_pData + 4 * i, 4);
    return word;
}

DWORD CRecord::GetBackReferences(int linkType, CRecordNumberArray& out) const
{
    return GetBackReferencesOfTwo(linkType, linkType, out);
}

DWORD CRecord::GetBackReferencesOfTwo(int linkTypeA, int linkTypeB, CRecordNumberArray& out) const
{
    out.RemoveAll();
    const DWORD words = GetBackRefWordCount();
    for (DWORD i = 0; i < words; ++i) {
        const DWORD word = GetBackRefWord(i);
        if (word && (LinkTypeOf(word) == linkTypeA || LinkTypeOf(word) == linkTypeB))
            out.Add(word & 0xFFFFF);
    }
    return out.GetCount();
}

void CRecord::CountBackReferencesByKind(std::map<int, DWORD>& counts) const
{
    counts.clear();
    const DWORD words = GetBackRefWordCount();
    for (DWORD i = 0; i < words; ++i)
        if (const DWORD word = GetBackRefWord(i))
            ++counts[int(((word >> 20) & 15) * 64 + LinkTypeOf(word))];
}

namespace {

// Adds or removes the word (a referrer's record, its register's position and the link
// type) in record t of the target register.
void ChangeBackReferenceWord(DWORD word, CRecordRegister* target, DWORD t, int operation)
{
    CRecord* record = target->GetRecord(LONG(t));
    if (!record)
        return;
    CGrowBuffer& buffer = record->m_backRefs;
    if (operation == CRecord::kBackRefAdd) {
        if (record->m_nBackRefs < record->GetBackRefWordCount() && buffer.ReplaceWord(0, word)) {
            // a free place was reused
        } else {
            if (buffer.m_nLength + 4 > buffer.m_nCapacity)
                buffer.Reserve(4);
            std::memcpy(buffer.m_pData + buffer.m_nLength, &word, 4);
            buffer.m_nLength += 4;
        }
        ++record->m_nBackRefs;
    } else {
        // Only a word that was there lowers the count: a count above the words in
        // the buffer would stop free places from being reused and miscount the
        // links.
        if (!buffer.ReplaceWord(word, 0))
            return;
        if (record->m_nBackRefs > 0)
            --record->m_nBackRefs;
    }
    MarkSlotChanged(record);
}

} // namespace

void CRecordRegister::AddBackReferencesInCluster(LONG clusterIndex, std::vector<std::pair<int, DWORD>>& words)
{
    const DWORD first = DWORD(clusterIndex) << 5;
    CRecordCluster* cluster =
        clusterIndex >= 0 && clusterIndex <= m_nLastCluster && m_ppClusters ? GetCluster(clusterIndex) : nullptr;
    // Only a cluster of records added in the open transaction takes words in its entries:
    // they are the packed forms this transaction wrote. Records kept from before take
    // theirs through their objects, as any change to them goes.
    const bool added = cluster && m_bInChanges && m_allocatedSnapshot.GetWord(clusterIndex) == 0;
    std::size_t packed = 0;
    for (const auto& [slot, word] : words) {
        if (!added || cluster->IsLoaded(slot))
            ChangeBackReferenceWord(word, this, first + DWORD(slot), CRecord::kBackRefAdd);
        else
            words[packed++] = {slot, word};
    }
    words.resize(packed);
    // Where the entries cannot take them (damaged bounds among them), the records do, and
    // a damaged entry is reported as its record is unpacked.
    const bool spliced = !words.empty() && cluster->AddPackedBackReferences(words);
    if (!spliced)
        for (const auto& [slot, word] : words)
            ChangeBackReferenceWord(word, this, first + DWORD(slot), CRecord::kBackRefAdd);
    words.clear();
    if (!cluster)
        return;
    if (cluster->m_pSlots)
        PackAddedCluster(clusterIndex);
    else if (spliced && OpenAddedClustersFile())
        cluster->PageOut(m_pAddedClusters);
}

void CRecord::ChangeBackReference(CRecordRegister* target, DWORD t, int linkType, int operation)
{
    if (!target || !m_pRegister || (operation != kBackRefAdd && operation != kBackRefRemove))
        return;
    const DWORD word =
        (DWORD(m_pRegister->m_nIndex & 15) << 20) | (DWORD(m_nRecordNumber) & 0xFFFFF) | (DWORD(linkType & 0x3F) << 24);
    ChangeBackReferenceWord(word, target, t, operation);
}

void CRecordRegister::NoteAddedLinks(const CRecord& record)
{
    const LONG n = record.m_nRecordNumber;
    // A record that was there when the transaction began is never among the added ones
    // (even under a number freed and taken again since): it is read back, as is any record
    // of a type with more links than a note can place.
    if (!m_bNotingAddedLinks || !m_pFieldTable || n < 0 || DWORD(n) > kMaxRecordNumber || m_allocatedSnapshot.IsSet(n))
        return;
    const std::vector<CFieldTable::LinkDef>& defs = m_pFieldTable->GetLinks();
    if (defs.size() >= kNoteNoLink) {
        ForgetAddedLinkNotes();
        return;
    }
    const std::uint64_t number = std::uint64_t(n) << kNoteRecordShift;
    std::uint64_t first = kNoteFirst;
    for (std::size_t k = 0; k < defs.size(); ++k) {
        const CFieldValue* value = record.PeekField(defs[k].fieldId);
        if (!value || !value->IsSet() || value->GetKind() != FieldKindLink)
            continue;
        const DWORD t = static_cast<const CLinkFieldValue*>(value)->m_nRecord;
        // A link to no record leaves no word, as the commit would find.
        if (t > kMaxRecordNumber)
            continue;
        m_addedLinkNotes.push_back(first | number | std::uint64_t(k) << kNoteLinkShift | t);
        first = 0;
    }
    // No link set: the note still says so, replacing an earlier group of the record.
    if (first)
        m_addedLinkNotes.push_back(first | number | kNoteNoLink << kNoteLinkShift);
    if (m_addedLinkNotes.size() < m_nLinkNotesKept)
        return;
    // The notes made so far go on to the file of added clusters. Without it, or when the
    // write fails, nothing more is noted: the commit reads the records back, as it can
    // cheaply from clusters that stay in memory for want of the file.
    const DWORD bytes = DWORD(m_addedLinkNotes.size() * sizeof(std::uint64_t));
    const BYTE* data = reinterpret_cast<const BYTE*>(m_addedLinkNotes.data());
    CLinkNoteRun run;
    try {
        if (!OpenAddedClustersFile()) {
            ForgetAddedLinkNotes();
            return;
        }
        run.at = m_pAddedClusters->Append(data, bytes);
    } catch (CException&) {
        ForgetAddedLinkNotes();
        return;
    }
    run.count = DWORD(m_addedLinkNotes.size());
    run.sum = ScratchSumOf(data, bytes);
    m_addedLinkNoteRuns.push_back(run);
    m_addedLinkNotes.clear();
}

CRecordRegister::CAddedLinkNotes CRecordRegister::TakeAddedLinkNotes()
{
    CAddedLinkNotes notes;
    notes.runs.swap(m_addedLinkNoteRuns);
    notes.latest.swap(m_addedLinkNotes);
    ForgetAddedLinkNotes();
    return notes;
}

void CRecordRegister::ForgetAddedLinkNotes()
{
    m_bNotingAddedLinks = 0;
    std::vector<std::uint64_t>().swap(m_addedLinkNotes);
    std::vector<CLinkNoteRun>().swap(m_addedLinkNoteRuns);
}

namespace {

// Every note handed over, from the last made to the first, each run of the file read back
// into `block` (and checked against its sum) as it is reached. False when a run cannot be
// read back or reads back other than it was written: the notes given until then are of no
// use either.
template <class Each>
bool EachNoteBackward(const CRecordRegister& reg, const CRecordRegister::CAddedLinkNotes& notes,
                      std::vector<std::uint64_t>& block, Each each)
{
    for (std::size_t j = notes.latest.size(); j-- > 0;)
        each(notes.latest[j]);
    // A run holds the notes kept in memory and, at most, one record's group more.
    const std::size_t longest = reg.m_nLinkNotesKept + CRecordRegister::kNoteNoLink;
    for (std::size_t r = notes.runs.size(); r-- > 0;) {
        const CRecordRegister::CLinkNoteRun& run = notes.runs[r];
        if (!reg.m_pAddedClusters || run.count > longest)
            return false;
        block.resize(run.count);
        BYTE* into = reinterpret_cast<BYTE*>(block.data());
        const DWORD bytes = DWORD(run.count * sizeof(std::uint64_t));
        if (!reg.m_pAddedClusters->ReadAt(run.at, into, bytes) || ScratchSumOf(into, bytes) != run.sum)
            return false;
        for (std::size_t j = run.count; j-- > 0;)
            each(block[j]);
    }
    return true;
}

// One bit for each record number, kept apart from the register's sets: a pass asks them
// for every note.
class CNumberBits {
public:
    bool IsSet(DWORD n) const { return (m_words[(n & 0xFFFFF) >> 6] >> (n & 63)) & 1; }
    void Set(DWORD n) { m_words[(n & 0xFFFFF) >> 6] |= std::uint64_t(1) << (n & 63); }
    void Clear() { std::fill(m_words.begin(), m_words.end(), 0); }

private:
    std::vector<std::uint64_t> m_words = std::vector<std::uint64_t>((0xFFFFF >> 6) + 1);
};

// Sorts the keys ascending. Many keys are first dealt in place into buckets by their
// highest bits that differ (a target record's number, mostly), each bucket then sorted
// alone: a commit of a million animals' parents sorted two million keys at once, most of
// the comparisons spent on keys that one look at those bits would have told apart. A
// bucket that is still large (a thousand keys, at a million animals) is dealt again by
// its own highest bits that differ, 8 of them, before its keys are compared.
void SortKeys(std::uint64_t* keys, std::size_t count, std::size_t dealtFrom, int digitBits)
{
    if (count < dealtFrom) {
        std::sort(keys, keys + count);
        return;
    }
    const auto [low, high] = std::minmax_element(keys, keys + count);
    const std::uint64_t differ = *low ^ *high;
    if (differ == 0)
        return;
    // The keys share every bit above the highest that differs: their bits from `shift` on
    // order them as the keys themselves.
    int top = 63;
    while (!((differ >> top) & 1))
        --top;
    const int shift = std::max(0, top + 1 - digitBits);
    const std::size_t buckets = std::size_t(1) << (top + 1 - shift);
    const std::uint64_t mask = buckets - 1;
    auto digit = [&](std::uint64_t key) { return std::size_t((key >> shift) & mask); };
    std::vector<std::size_t> start(buckets + 1), next(buckets);
    for (std::size_t i = 0; i < count; ++i)
        ++start[digit(keys[i]) + 1];
    for (std::size_t b = 0; b < buckets; ++b) {
        start[b + 1] += start[b];
        next[b] = start[b];
    }
    // Each key goes to the next free place of its bucket, the key there moving on in turn.
    // One chain of moves waits on each key's read before it knows where the next goes (two
    // million keys are far larger than the caches), so several hands deal at once, each
    // its own chain. A hand takes the key out of the next place of a bucket that has keys
    // left to deal, which keeps that place (its hole) for a key of that bucket; it carries
    // the key to its bucket's next place and the key it finds there on in turn, until it
    // carries a key of its hole's bucket, which fills the hole.
    struct Hand {
        std::uint64_t key = 0;
        std::size_t hole = 0;
        std::size_t bucket = 0;
        bool busy = false;
    };
    constexpr std::size_t kHands = 8;
    Hand hands[kHands];
    std::size_t open = 0; // the buckets before it have no keys left to take
    auto take = [&](Hand& hand) {
        while (open < buckets && next[open] == start[open + 1])
            ++open;
        hand.busy = open < buckets;
        if (hand.busy) {
            hand.bucket = open;
            hand.hole = next[open]++;
            hand.key = keys[hand.hole];
        }
        return hand.busy;
    };
    std::size_t busy = 0;
    for (Hand& hand : hands)
        busy += take(hand) ? 1 : 0;
    while (busy)
        for (Hand& hand : hands) {
            if (!hand.busy)
                continue;
            const std::size_t d = digit(hand.key);
            if (d == hand.bucket) {
                keys[hand.hole] = hand.key;
            } else if (next[d] < start[d + 1]) {
                std::swap(hand.key, keys[next[d]++]);
                continue;
            } else {
                // Every place of bucket d is taken, so one is another hand's hole (the key
                // carried is of d): the key fills it, and that hand keeps this hand's hole.
                Hand* owner = hands;
                while (!owner->busy || owner->bucket != d)
                    ++owner;
                keys[owner->hole] = hand.key;
                owner->hole = hand.hole;
                owner->bucket = hand.bucket;
            }
            if (!take(hand))
                --busy;
        }
    for (std::size_t b = 0; b < buckets; ++b)
        SortKeys(keys + start[b], start[b + 1] - start[b], 256, 8);
}

void SortKeys(std::vector<std::uint64_t>& keys)
{
    SortKeys(keys.data(), keys.size(), 4096, 11);
}

} // namespace

void CRecord::AddLinkBackReferences(CRecordRegister& reg, const CIdList& records)
{
    // The notes of the records' links go from the register whatever happens here.
    const CRecordRegister::CAddedLinkNotes notes = reg.TakeAddedLinkNotes();
    if (!reg.m_pFieldTable)
        return;
    const std::vector<CFieldTable::LinkDef>& defs = reg.m_pFieldTable->GetLinks();
    // The words each record's links leave, added in the order UpdateLinkBackReferences
    // would add them (the records in the list's order, each one's links in the type's
    // order) but target by target. Each word is one 64-bit key that sorts in that order:
    // the target register's rank, the target record, the record's place in the list and
    // its link's place in the type; the word itself is made again from them.
    // Record numbers and places in the list fit 20 bits (numbers end at 0xFFFFF); a type
    // has fewer than 4,096 links (field ids end at 480), and no more registers are named.
    constexpr int kLinkBits = 12, kPlaceBits = 20, kTargetBits = 20;
    constexpr std::uint64_t kLinkMask = (std::uint64_t(1) << kLinkBits) - 1;
    constexpr std::uint64_t kPlaceMask = (std::uint64_t(1) << kPlaceBits) - 1;
    constexpr std::uint64_t kTargetMask = (std::uint64_t(1) << kTargetBits) - 1;
    constexpr int kRankShift = kLinkBits + kPlaceBits + kTargetBits;
    if (defs.size() > kLinkMask || std::uint64_t(records.GetCount()) > kPlaceMask + 1)
        AfxThrowInvalidArgException();
    // A sorted list's order is its numbers' order, so a record's number stands for its
    // place; a short list (never sorted) is searched for a noted record's place.
    const bool sorted = records.IsSorted();
    auto numberAt = [&](std::uint64_t place) { return sorted ? DWORD(place) : records.GetAt(LONG(place)); };
    // The registers the type's links name, by their positions in the document, and each
    // link's rank among them.
    std::vector<CRecordRegister*> targets;
    for (const CFieldTable::LinkDef& link : defs)
        if (CRecordRegister* target = RegisterAt(&reg, link.targetRegister))
            if (std::find(targets.begin(), targets.end(), target) == targets.end())
                targets.push_back(target);
    std::sort(targets.begin(), targets.end(),
              [](const CRecordRegister* a, const CRecordRegister* b) { return a->m_nIndex < b->m_nIndex; });
    constexpr std::uint64_t kNoRank = ~std::uint64_t(0);
    std::vector<std::uint64_t> rankOf(defs.size(), kNoRank);
    for (std::size_t k = 0; k < defs.size(); ++k)
        if (CRecordRegister* target = RegisterAt(&reg, defs[k].targetRegister))
            rankOf[k] = std::uint64_t(std::find(targets.begin(), targets.end(), target) - targets.begin());
    auto keyOf = [&](std::size_t k, DWORD t, std::uint64_t place, std::uint64_t& key) -> bool {
        // A link to no record (or out of range) leaves no word anywhere.
        if (t > kMaxRecordNumber || rankOf[k] == kNoRank)
            return false;
        key = rankOf[k] << kRankShift | std::uint64_t(t) << (kLinkBits + kPlaceBits) | place << kLinkBits |
            std::uint64_t(k);
        return true;
    };

    // Whose notes are used: a record's last group tells what its entry holds, as long as
    // the record is still packed (an unpacked one may have changed since). Decided by the
    // first pass, before any word is added (adding words unpacks records), and kept for
    // every pass after it.
    CNumberBits listed, noted, seen;
    for (LONG i = 0; i < records.GetCount(); ++i)
        listed.Set(records.GetAt(i));
    std::vector<std::uint64_t> block;
    bool inGroup = false, usable = false, trusted = true, planned = false;
    // Whether the group of record n met first (its last) is used.
    auto decide = [&](DWORD n) {
        if (planned)
            return noted.IsSet(n);
        if (!listed.IsSet(n) || reg.PeekRecord(LONG(n)))
            return false;
        noted.Set(n);
        return true;
    };
    // Walking back, a note that does not end a group opens the one before it.
    auto group = [&](std::uint64_t note) -> DWORD {
        const DWORD n = DWORD(note >> CRecordRegister::kNoteRecordShift) & 0xFFFFF;
        if (!inGroup) {
            usable = !seen.IsSet(n) && decide(n);
            seen.Set(n);
        }
        inGroup = !(note & CRecordRegister::kNoteFirst);
        return n;
    };

    // The words are added in passes over ranges of keys, each holding the keys of its range
    // alone (about m_nLinkWordsPerPass, whatever the transaction's size), so that the keys held
    // never grow with the transaction: when every record was unpacked to take its words, the
    // keys of a million records held at once took 22 MB of the commit's peak; packed records
    // now take them where they lie, and a bound of about a million keys keeps this phase below
    // the peak of a large import's pass. Each pass reads the notes back from the file again and
    // reads back the same records. A pass holds every key from `from` on until it has room for
    // no more; then it keeps the lowest of them, and the range ends at the highest kept.
    const std::size_t perPass = std::max<std::size_t>(reg.m_nLinkWordsPerPass, 1);
    const std::size_t room = perPass + perPass / 4 + 1;
    // Room at once for as many keys as the pass may come to hold: a block that grew to it
    // would hold its old copy and the new one together for a moment.
    std::size_t expected = notes.latest.size() + 2 * std::size_t(records.GetCount());
    for (const CRecordRegister::CLinkNoteRun& run : notes.runs)
        expected += run.count;
    std::vector<std::uint64_t> held;
    held.reserve(std::min(room, expected));
    std::uint64_t from = 0, ceiling = ~std::uint64_t(0);
    auto hold = [&](std::uint64_t key) {
        if (key < from || key > ceiling)
            return;
        if (held.size() == room) {
            std::nth_element(held.begin(), held.begin() + std::ptrdiff_t(perPass - 1), held.end());
            ceiling = held[perPass - 1];
            held.resize(perPass);
            if (key > ceiling)
                return;
        }
        if (held.size() == held.capacity())
            held.reserve(std::min(room, std::max<std::size_t>(256, held.size() * 2)));
        held.push_back(key);
    };
    std::vector<std::pair<int, DWORD>> packed, clusterWords;
    std::size_t appliedPacked = 0;
    for (std::size_t applied = 0;;) {
        held.clear();
        ceiling = ~std::uint64_t(0);
        inGroup = false;
        seen.Clear();
        if (trusted && !EachNoteBackward(reg, notes, block, [&](std::uint64_t note) {
                const DWORD n = group(note);
                const std::uint64_t k = note >> CRecordRegister::kNoteLinkShift & CRecordRegister::kNoteNoLink;
                if (!usable || k == CRecordRegister::kNoteNoLink || k >= defs.size())
                    return;
                std::uint64_t key = 0;
                if (keyOf(std::size_t(k), DWORD(note) & 0xFFFFF, sorted ? n : DWORD(records.Find(n)), key))
                    hold(key);
            })) {
            // Damaged or unreadable: nothing noted is trusted. The words of the passes
            // done stay (their notes read back whole), and from this pass on every record
            // is read back, so that no word is added twice or left out.
            trusted = false;
            continue;
        }
        planned = true;
        // The records whose notes are not used give their links as they are stored.
        for (LONG i = 0; i < records.GetCount(); ++i) {
            const LONG n = LONG(records.GetAt(i));
            if (trusted && noted.IsSet(DWORD(n)))
                continue;
            // A packed record gives its links without being unpacked.
            const CRecord* record = reg.PeekRecord(n);
            const CRecordCluster* cluster = record ? nullptr : reg.GetCluster(n >> 5);
            const BYTE* data = nullptr;
            DWORD length = 0;
            if (!record &&
                !(cluster && reg.m_pPrototype && cluster->GetFieldBytes(int(n & 31), &data, &length) &&
                  ReadPackedLinks(*reg.m_pPrototype, &reg, data, length, packed)))
                record = reg.GetRecord(n);
            if (!record && !cluster)
                continue;
            // The buffers read back from the file of added clusters go again as the pass
            // leaves them; nothing points into them between records.
            if ((i & 1023) == 1023)
                reg.LetGoOfPagedBuffers(CRecordRegister::kPagedBuffersKept);
            for (std::size_t k = 0; k < defs.size(); ++k) {
                const CFieldTable::LinkDef& link = defs[k];
                DWORD t = kNoRecord;
                if (record) {
                    const CFieldValue* value = record->PeekField(link.fieldId);
                    if (!value || !value->IsSet() || value->GetKind() != FieldKindLink)
                        continue;
                    t = static_cast<const CLinkFieldValue*>(value)->m_nRecord;
                } else {
                    for (const auto& [id, number] : packed)
                        if (id == link.fieldId) {
                            t = number;
                            break;
                        }
                }
                std::uint64_t key = 0;
                if (keyOf(k, t, sorted ? DWORD(n) : DWORD(i), key))
                    hold(key);
            }
        }
        // Target by target, each target's words in their order, a cluster's words given to it
        // together: a record added in the open transaction and kept packed (most of a large
        // import's parents) takes them in its packed entry, never unpacked; any other takes
        // them in its object, unpacked once rather than once for every record that names it.
        // A cluster whose records were unpacked for it goes back to its packed form as soon
        // as the words move past it: held until the register's high-water mark, the records
        // of a large import that receive many words each (a sire with a hundred offspring
        // takes a hundred) held most of the words added between two packings, about 12 MB at
        // a million records.
        SortKeys(held);
        CRecordRegister* openTarget = nullptr;
        LONG openCluster = -1;
        for (const std::uint64_t key : held) {
            CRecordRegister* target = targets[std::size_t(key >> kRankShift)];
            const DWORD t = DWORD(key >> (kLinkBits + kPlaceBits) & kTargetMask);
            if (target != openTarget || LONG(t >> 5) != openCluster) {
                if (openTarget)
                    openTarget->AddBackReferencesInCluster(openCluster, clusterWords);
                openTarget = target;
                openCluster = LONG(t >> 5);
                if (applied - appliedPacked >= 4096 && reg.m_pDocument) {
                    reg.m_pDocument->PackAddedRecords();
                    appliedPacked = applied;
                }
            }
            const DWORD n = numberAt(key >> kLinkBits & kPlaceMask);
            const int linkNumber = defs[std::size_t(key & kLinkMask)].linkNumber;
            const DWORD word = (DWORD(reg.m_nIndex & 15) << 20) | (n & 0xFFFFF) | (DWORD(linkNumber & 0x3F) << 24);
            clusterWords.emplace_back(int(t & 31), word);
            ++applied;
        }
        if (openTarget)
            openTarget->AddBackReferencesInCluster(openCluster, clusterWords);
        if (reg.m_pDocument)
            reg.m_pDocument->PackAddedRecords();
        if (ceiling == ~std::uint64_t(0))
            break;
        from = ceiling + 1;
    }
}

void CRecord::UpdateLinkBackReferences(int operation)
{
    if (!m_pFieldTable || !m_pRegister)
        return;
    for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks()) {
        const CFieldValue* value = PeekField(link.fieldId);
        if (!value || !value->IsSet() || value->GetKind() != FieldKindLink)
            continue;
        const DWORD t = static_cast<const CLinkFieldValue*>(value)->m_nRecord;
        ChangeBackReference(RegisterAt(m_pRegister, link.targetRegister), t, link.linkNumber, operation);
    }
}

BOOL CRecord::RelinkField(CRecordRegister* oldRegister, DWORD oldTarget, int linkType, DWORD newTarget)
{
    if (!m_pFieldTable || !m_pRegister)
        return FALSE;
    const CFieldTable::LinkDef* link = m_pFieldTable->FindLink(linkType);
    if (!link)
        return FALSE;
    const CFieldValue* value = PeekField(link->fieldId);
    if (!value || !value->IsSet() || value->GetKind() != FieldKindLink ||
        static_cast<const CLinkFieldValue*>(value)->m_nRecord != oldTarget)
        return FALSE;
    const bool ownType = link->targetRegister == GetTypeNumberOfRegister(m_pRegister);
    // A record cannot be its own father, nor the father of an ancestor: a link to its own
    // type that would lead back to the record itself is cleared instead.
    if (newTarget >= kNoRecord || (ownType && m_pRegister->LeadsThroughOwnLinks(newTarget, DWORD(m_nRecordNumber))))
        ClearField(link->fieldId);
    else {
        SetLink(link->fieldId, newTarget);
        ChangeBackReference(oldRegister, newTarget, linkType, kBackRefAdd);
    }
    // The link is rewritten outside any change set, so no commit tells the register's
    // observer: it hears of it as of a record stored, as the entry windows' changes reach
    // it, and what it keeps from the links (the sire/dam table that the coefficients walk,
    // which is saved with the file) follows.
    if (m_pRegister->m_pEditHandler)
        m_pRegister->m_pEditHandler->OnRecordStored(m_nRecordNumber);
    return TRUE;
}

void CRecord::RelinkReferrers(DWORD newTarget)
{
    // From the last word to the first; a cascade deletion may zero words of this
    // buffer (the deleted record's own links), so each word is read again when it
    // is reached.
    for (DWORD i = GetBackRefWordCount(); i-- > 0;) {
        if (i >= GetBackRefWordCount())
            continue;
        const DWORD word = GetBackRefWord(i);
        if (!word)
            continue;
        CRecordRegister* reg = RegisterAt(m_pRegister, int((word >> 20) & 15));
        CRecord* referrer = reg ? reg->GetRecord(LONG(word & 0xFFFFF)) : nullptr;
        if (!referrer)
            continue;
        MarkSlotChanged(referrer);
        const int linkType = LinkTypeOf(word);
        if (newTarget >= kNoRecord && referrer != this && referrer->m_pFieldTable &&
            referrer->m_pFieldTable->IsCascadeLink(linkType))
            reg->DeleteRecord(referrer, kNoRecord);
        else if (referrer == this)
            referrer->RelinkField(m_pRegister, DWORD(m_nRecordNumber), linkType, newTarget);
        else {
            // The choice lists are kept current outside the deferred re-indexing: the
            // referrer leaves them under its old link and comes back under the new one.
            const LONG n = referrer->m_nRecordNumber;
            reg->NotifyIndexes(n, CRecordRegister::SelectorIndexes, CRecordRegister::IndexRemove, VariantCurrent);
            referrer->RelinkField(m_pRegister, DWORD(m_nRecordNumber), linkType, newTarget);
            reg->NotifyIndexes(n, CRecordRegister::SelectorIndexes, CRecordRegister::IndexInsert, VariantCurrent);
        }
    }
    m_nBackRefs = 0;
    CGrowBuffer empty;
    m_backRefs.TakeFrom(empty);
    MarkSlotChanged(this);
}

void CRecord::MarkReferrersForReindex()
{
    const DWORD words = GetBackRefWordCount();
    for (DWORD i = 0; i < words; ++i) {
        const DWORD word = GetBackRefWord(i);
        if (!word)
            continue;
        CRecordRegister* reg = RegisterAt(m_pRegister, int((word >> 20) & 15));
        const LONG n = LONG(word & 0xFFFFF);
        if (!reg || !reg->GetRecord(n))
            continue;
        if (!reg->m_reindexPending.IsSet(n))
            reg->m_reindexPending.Set(n);
    }
}

// --- Own links: no chain of them may come back to where it began.

IMPLEMENT_DYNAMIC(CRecordRefusedException, CException)

BOOL CRecordRefusedException::GetErrorMessage(char* buf, UINT max, UINT* helpId) const
{
    if (helpId)
        *helpId = 0;
    if (buf && max) {
        const UINT n = std::min<UINT>(max - 1, UINT(m_strMessage.GetLength()));
        std::memcpy(buf, m_strMessage.GetString(), n);
        buf[n] = 0;
    }
    return TRUE;
}

std::vector<int> CRecordRegister::GetOwnLinkFieldIds() const
{
    std::vector<int> ids;
    if (m_pFieldTable)
        for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks())
            if (link.targetRegister == GetTypeNumberOfRegister(this))
                ids.push_back(link.fieldId);
    return ids;
}

BOOL CRecordRegister::LeadsThroughOwnLinks(DWORD from, DWORD target)
{
    if (from > kMaxRecordNumber || target > kMaxRecordNumber)
        return FALSE;
    if (from == target)
        return TRUE;
    if (!m_pFieldTable)
        return FALSE;
    // The own links straight from the type's links, as GetOwnLinkFieldIds lists them: a
    // record stored with a parent whom others link to comes here, and no list is made.
    const int type = GetTypeNumberOfRegister(this);
    const std::vector<CFieldTable::LinkDef>& links = m_pFieldTable->GetLinks();
    // The records met so far. Most walks meet a few (a parent whose own parents are not yet
    // linked, as when an import links a herd's parents after its young): those are kept in a
    // short list, since a bitset reaching the walk's highest record number was zeroed for
    // each walk, a hundred kilobytes for every record stored in a large register. A walk
    // that meets more moves them to the bitset. The list, and the records still to visit
    // while they are few, take no room from the heap.
    constexpr std::size_t kListedAtMost = 64;
    DWORD listed[kListedAtMost + 1];
    std::size_t listedCount = 0;
    listed[listedCount++] = from;
    CRecordBitset seen;
    bool inBitset = false;
    const auto meetsAgain = [&](DWORD n) {
        if (inBitset) {
            if (seen.IsSet(LONG(n)))
                return true;
            seen.Set(LONG(n));
            return false;
        }
        if (std::find(listed, listed + listedCount, n) != listed + listedCount)
            return true;
        listed[listedCount++] = n;
        if (listedCount > kListedAtMost) {
            for (std::size_t i = 0; i < listedCount; ++i)
                seen.Set(LONG(listed[i]));
            inBitset = true;
        }
        return false;
    };
    constexpr std::size_t kPendingInPlace = 32;
    DWORD pendingInPlace[kPendingInPlace];
    std::size_t pendingInPlaceCount = 0;
    std::vector<DWORD> pendingMore;
    const auto push = [&](DWORD n) {
        if (pendingMore.empty() && pendingInPlaceCount < kPendingInPlace)
            pendingInPlace[pendingInPlaceCount++] = n;
        else
            pendingMore.push_back(n);
    };
    push(from);
    while (pendingInPlaceCount || !pendingMore.empty()) {
        LONG n;
        if (!pendingMore.empty()) {
            n = LONG(pendingMore.back());
            pendingMore.pop_back();
        } else {
            n = LONG(pendingInPlace[--pendingInPlaceCount]);
        }
        if (!IsAllocated(n))
            continue;
        for (const CFieldTable::LinkDef& link : links) {
            if (link.targetRegister != type)
                continue;
            DWORD next = kNoRecord;
            try {
                CFieldRef ref;
                const CFieldValue* value = GetRecordField(ref, n, link.fieldId, VariantCurrent);
                if (value && value->IsSet() && value->GetKind() == FieldKindLink)
                    next = value->GetValueWord();
            } catch (CDatabaseException&) {
                // A record that cannot be read leads nowhere; the register check reports it.
            }
            if (next == target)
                return TRUE;
            if (next > kMaxRecordNumber || meetsAgain(next))
                continue;
            push(next);
        }
    }
    return FALSE;
}

CString CRecordRegister::FindOwnLinkCycle(const CRecord& record, const CRecord* before, BOOL unreferenced,
                                          const OwnLinksBefore* beforeLinks)
{
    const LONG n = record.m_nRecordNumber;
    if (n < 0 || DWORD(n) > kMaxRecordNumber || !m_pFieldTable)
        return CString();
    // The own links straight from the type's links, as GetOwnLinkFieldIds lists them: every
    // stored record comes here, and no list is made for it.
    const int type = GetTypeNumberOfRegister(this);
    for (const CFieldTable::LinkDef& link : m_pFieldTable->GetLinks()) {
        if (link.targetRegister != type)
            continue;
        const int id = link.fieldId;
        const CFieldValue* value = record.PeekField(id);
        if (!value || !value->IsSet())
            continue;
        const DWORD target = value->GetValueWord();
        if (before) {
            // A link kept as it was closes no new loop: every loop the register could come to
            // hold runs through the link whose change made it.
            const CFieldValue* was = before->PeekField(id);
            if (was && was->IsSet() && was->GetValueWord() == target)
                continue;
        } else if (beforeLinks) {
            const int* const end = beforeLinks->ids + beforeLinks->count;
            const int* const at = std::find(beforeLinks->ids, end, id);
            if (at != end && beforeLinks->set[at - beforeLinks->ids] &&
                beforeLinks->words[at - beforeLinks->ids] == target)
                continue;
        }
        if (unreferenced ? target != DWORD(n) : !LeadsThroughOwnLinks(target, DWORD(n)))
            continue;
        const CString singular = m_pFieldTable ? m_pFieldTable->m_strSingular : CString("record");
        CString name, linked;
        GetRecordName(name, n);
        if (target != DWORD(n))
            GetRecordName(linked, LONG(target));
        CString message;
        if (target == DWORD(n))
            message.Format("The %s '%s' cannot be saved: it cannot be its own %s.", singular.GetString(),
                           name.GetString(), GetFieldName(id).GetString());
        else
            message.Format("The %s '%s' cannot be saved: its %s '%s' descends from it, and no %s can be its "
                           "own ancestor.",
                           singular.GetString(), name.GetString(), GetFieldName(id).GetString(), linked.GetString(),
                           singular.GetString());
        return message;
    }
    return CString();
}
