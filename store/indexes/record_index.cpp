#include "store/indexes/record_index.h"
#include "store/indexes/match_tree.h"
#include "store/indexes/running_balance.h"

#include "core/files/text_files.h"
#include "core/storage/database_exception.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/windows/cursor.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/field_sort_key.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "ui/messages/progress_wnd.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CRecordIndex, CObject)

int CompareRecordsBySortOrder(const CIndexSortOrder& order, CRecordRegister* reg, CRecord& a, int variantA, CRecord& b,
                              int variantB)
{
    const int keys = order.GetKeyCount();
    for (int k = 0; k < keys; ++k) {
        const int field = order.GetKeyField(k);
        const int result =
            order.CompareKeyValues(k, a.PeekField(field, variantA), b.PeekField(field, variantB), reg, variantA);
        if (result)
            return result;
    }
    return 0;
}

void CIndexSortOrder::SerializeOrder(CArchive&)
{
    AfxThrowNotSupportedException();
}

void CIndexCriteria::SerializeCriteria(CArchive&)
{
    AfxThrowNotSupportedException();
}

CRecordIndex::CRecordIndex(CRecordRegister* reg, const CIndexSortOrder& emptyOrder, const CIndexCriteria& emptyCriteria)
    : m_pSortOrder(emptyOrder.CloneOrder()), m_pCriteria(emptyCriteria.CloneCriteria())
{
    SetRegister(reg);
    // A database opens without reading the numbers of the lists no window shows yet.
    m_numbers.m_bLoadWhenNeeded = TRUE;
}

CRecordIndex::CRecordIndex(const char* name, const char* description, CRecordRegister* reg,
                           const CIndexSortOrder& order, const CIndexCriteria& criteria, BOOL selector, BOOL standard,
                           int imageIndex, const CColumnDefList* columns)
    : m_pSortOrder(order.CloneOrder()), m_pCriteria(criteria.CloneCriteria())
{
    SetRegister(reg);
    m_numbers.m_bLoadWhenNeeded = TRUE;
    m_bStandard = standard;
    m_nImageIndex = imageIndex;
    m_strName = name ? name : "";
    m_bDeletable = description && *description && !m_strName.IsEmpty() && m_strName.CompareNoCase("subset") != 0;
    m_bSelector = selector;
    if (description && *description)
        ExpandTerms(description, m_strDescription, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    m_bTrackTags = !m_bSelector;
    if (columns)
        m_columns = *columns;
    if (m_columns.GetSize() == 0)
        for (int k = 0; k < m_pSortOrder->GetKeyCount(); ++k)
            m_columns.Add(CColumnDef(m_pSortOrder->GetKeyField(k)));
    m_defaultColumns = m_columns;
}

CRecordIndex::~CRecordIndex()
{
    ForgetRunningBalances(this);
}

void CRecordIndex::SetRegister(CRecordRegister* reg)
{
    TakeBackLentImages();
    ForgetLender();
    m_pRegister = reg;
    m_nUserValue1 = m_nUserValue2 = -1;
    m_bTrackTags = 0;
    m_tagBits.clear();
    m_bFirstTaggedKnown = m_bLastTaggedKnown = 0;
    m_nTagged = 0;
    m_nFirstStaleRow = 0;
    m_bDeletable = 1;
    m_bStandard = 0;
    m_nImageIndex = -1;
    m_nCheckPos = -1;
    m_keyCache.Invalidate();
    m_noted.Clear();
}

void CRecordIndex::Clear()
{
    DropKeyImages();
    m_noted.Clear();
    ForgetLender();
    m_numbers.RemoveAll();
    m_tagBits.clear();
    m_bFirstTaggedKnown = m_bLastTaggedKnown = 0;
    m_nTagged = 0;
    m_nFirstStaleRow = 0;
}

// --- Upkeep ----------------------------------------------------------------------------

int CRecordIndex::CompareWithPosition(CRecord& record, int variant, LONG p)
{
    CRecord* other = m_pRegister->GetRecord(LONG(m_numbers.GetAt(DWORD(p))));
    if (!other)
        ThrowDatabaseException(8058, 3);
    return CompareRecordsBySortOrder(*m_pSortOrder, m_pRegister, record, variant, *other, variant);
}

namespace {

// A record noted to be listed: the lead of its image and the 8 bytes after it, in the
// list's direction (0 for an image of another rank than 0), and the rank. Images of one
// kind mostly share their first 8 bytes (names of one kennel, "VIVEZUD "): their second
// leads order them where the leads tie, without the whole images.
struct NotedEntry {
    ULONGLONG lead;
    ULONGLONG lead2;
    DWORD n;
    BYTE rank;
};

// Sorts the entries, keeping the order they came in where they tie: by rank (0 first), the
// ordinary images by lead and then second lead, a byte at a time from the last (a byte
// every entry shares is passed over), then each run of equal leads by the whole images.
template <typename TailBefore> void SortNotedEntries(std::vector<NotedEntry>& entries, TailBefore tailBefore)
{
    std::vector<NotedEntry> buffer(entries.size());
    // By rank, in one counting pass.
    std::size_t starts[5] = {};
    for (const NotedEntry& e : entries)
        ++starts[std::min<BYTE>(e.rank, 3) + 1];
    for (int r = 1; r < 5; ++r)
        starts[r] += starts[r - 1];
    const std::size_t ordinary = starts[1];
    for (const NotedEntry& e : entries)
        buffer[starts[std::min<BYTE>(e.rank, 3)]++] = e;
    entries.swap(buffer);
    // The second lead's bytes first: it orders only where the leads tie.
    for (int pass = 0; pass < 16; ++pass) {
        const ULONGLONG NotedEntry::*word = pass < 8 ? &NotedEntry::lead2 : &NotedEntry::lead;
        const int shift = 8 * (pass % 8);
        std::size_t counts[257] = {};
        for (std::size_t i = 0; i < ordinary; ++i)
            ++counts[((entries[i].*word >> shift) & 0xFF) + 1];
        if (std::find(std::begin(counts) + 1, std::end(counts), ordinary) != std::end(counts))
            continue;
        for (int b = 1; b < 257; ++b)
            counts[b] += counts[b - 1];
        for (std::size_t i = 0; i < ordinary; ++i)
            buffer[counts[(entries[i].*word >> shift) & 0xFF]++] = entries[i];
        std::copy(buffer.begin(), buffer.begin() + std::ptrdiff_t(ordinary), entries.begin());
    }
    for (std::size_t i = 0; i < ordinary;) {
        std::size_t j = i + 1;
        while (j < ordinary && entries[j].lead == entries[i].lead && entries[j].lead2 == entries[i].lead2)
            ++j;
        if (j - i > 1)
            std::stable_sort(entries.begin() + std::ptrdiff_t(i), entries.begin() + std::ptrdiff_t(j), tailBefore);
        i = j;
    }
}

// The noted records are sorted this many at a time: a piece's entries (64 KB) stay in the
// processor's cache while they are sorted.
constexpr std::size_t kNotedSortPiece = 4096;
// From this many noted records on, taking them in sizes the key cache once for the whole
// register.
constexpr LONG kManyNoted = 4096;

// About the records one binary search over count positions reads.
LONG SearchReads(LONG count)
{
    LONG reads = 1;
    for (; count > 0; count /= 2)
        ++reads;
    return reads;
}

// The noted records in the order of their images (all kept by images), those of equal
// images in the order they came (each would have gone in after the other), sorted where
// they lie: a piece at a time through entries that read each rank and lead once, then the
// sorted pieces merged. A million noted records take their own numbers and a piece's
// entries, not entries of their own beside them.
// Whether noted record a goes before noted record b by their kept images.
bool NotedBefore(const CIndexKeyCache& images, BOOL ascending, DWORD a, DWORD b)
{
    const BYTE rankA = images.RankOf(LONG(a)), rankB = images.RankOf(LONG(b));
    if (rankA != rankB || rankA != 0)
        return rankA < rankB;
    const ULONGLONG leadA = images.LeadOfKept(LONG(a)), leadB = images.LeadOfKept(LONG(b));
    if (leadA != leadB)
        return ascending ? leadA < leadB : leadA > leadB;
    return images.CompareKeptPair(LONG(a), LONG(b), ascending) < 0;
}

void SortNotedByImages(std::vector<DWORD>& noted, const CIndexKeyCache& images, BOOL ascending)
{
    auto before = [&](DWORD a, DWORD b) { return NotedBefore(images, ascending, a, b); };
    if (std::is_sorted(noted.begin(), noted.end(), before))
        return;
    auto entryOf = [&](DWORD n) {
        const BYTE rank = images.RankOf(LONG(n));
        const ULONGLONG lead = rank ? 0 : images.LeadOfKept(LONG(n));
        const ULONGLONG lead2 = rank ? 0 : images.SecondLeadOfKept(LONG(n));
        return NotedEntry{ascending ? lead : ~lead, ascending ? lead2 : ~lead2, n, rank};
    };
    std::vector<NotedEntry> entries;
    entries.reserve(std::min(noted.size(), kNotedSortPiece));
    for (std::size_t from = 0; from < noted.size(); from += kNotedSortPiece) {
        const std::size_t to = std::min(noted.size(), from + kNotedSortPiece);
        entries.clear();
        for (std::size_t i = from; i < to; ++i)
            entries.push_back(entryOf(noted[i]));
        SortNotedEntries(entries, [&](const NotedEntry& a, const NotedEntry& b) {
            return images.CompareKeptPair(LONG(a.n), LONG(b.n), ascending) < 0;
        });
        for (std::size_t i = from; i < to; ++i)
            noted[i] = entries[i - from].n;
    }
    std::vector<NotedEntry>().swap(entries);
    const std::size_t pieces = (noted.size() + kNotedSortPiece - 1) / kNotedSortPiece;
    if (pieces < 2)
        return;
    // Merges the sorted runs [from, to) into out, all at once through a tree of matches
    // between their first entries not yet taken (match_tree.h), which hold their ranks and
    // leads: each record's image is read once where it is taken, the whole images only
    // where two leads tie. Of equal images the one of the earlier run goes first. out may
    // be where a later run starts when every run before it is elsewhere: no entry is
    // written where one not yet taken lies. Merged two at a time, the pieces read two
    // records' images for every comparison at every one of a million records' eight levels.
    struct Run {
        const DWORD* from;
        const DWORD* to;
    };
    auto mergeRuns = [&](std::vector<Run> runs, DWORD* out) {
        const std::size_t count = runs.size();
        std::vector<NotedEntry> heads(count);
        std::vector<char> done(count, 0);
        for (std::size_t k = 0; k < count; ++k) {
            done[k] = runs[k].from == runs[k].to;
            if (!done[k])
                heads[k] = entryOf(*runs[k].from++);
        }
        // Whether run a's first entry goes before run b's; a run taken whole goes last.
        auto wins = [&](std::size_t a, std::size_t b) {
            if (done[a] || done[b])
                return !done[a] && done[b];
            const NotedEntry& x = heads[a];
            const NotedEntry& y = heads[b];
            if (x.rank != y.rank)
                return x.rank < y.rank;
            if (x.rank == 0) {
                if (x.lead != y.lead)
                    return x.lead < y.lead;
                if (x.lead2 != y.lead2)
                    return x.lead2 < y.lead2;
                const int c = images.CompareKeptPair(LONG(x.n), LONG(y.n), ascending);
                if (c)
                    return c < 0;
            }
            return a < b;
        };
        CMatchTree<decltype(wins)> tree(count, wins);
        while (!done[tree.Winner()]) {
            const std::size_t winner = tree.Winner();
            *out++ = heads[winner].n;
            Run& run = runs[winner];
            if (run.from != run.to)
                heads[winner] = entryOf(*run.from++);
            else
                done[winner] = 1;
            tree.Replay(winner);
        }
    };
    // The pieces of each half merged into a room of half the records and put back, then
    // the first half, moved into the room, merged with the second into place: a room for
    // every record beside them was the peak of a commit taking in a million records. The
    // first half is whole pieces, so the larger when the last piece is short.
    const std::size_t half = pieces / 2 * kNotedSortPiece;
    std::vector<DWORD> room(std::max(half, noted.size() - half));
    auto piecesOf = [&](std::size_t from, std::size_t to) {
        std::vector<Run> runs;
        for (std::size_t k = from; k < to; k += kNotedSortPiece)
            runs.push_back({noted.data() + k, noted.data() + std::min(to, k + kNotedSortPiece)});
        return runs;
    };
    mergeRuns(piecesOf(0, half), room.data());
    std::copy(room.begin(), room.begin() + std::ptrdiff_t(half), noted.begin());
    mergeRuns(piecesOf(half, noted.size()), room.data());
    std::copy(room.begin(), room.begin() + std::ptrdiff_t(noted.size() - half), noted.begin() + std::ptrdiff_t(half));
    std::copy(noted.begin(), noted.begin() + std::ptrdiff_t(half), room.begin());
    mergeRuns({{room.data(), room.data() + half}, {noted.data() + half, noted.data() + noted.size()}}, noted.data());
}

// The noted records (in the order they came, each kept by images) in the order
// SortNotedByImages gives them, picked out of a list that holds them by the same images:
// a list of males noted by the names the list of every record lends is that list's males.
// The order picked is taken only once it is seen to be the one: every noted record there
// once, in the order of the images, those of equal images in the order they came. False,
// noted as it was, when it is not.
bool TakeNotedOrderFrom(std::vector<DWORD>& noted, const CNotedRecords& set, const CRecordNumberArray& listed,
                        const CIndexKeyCache& images, BOOL ascending)
{
    std::vector<DWORD> picked;
    picked.reserve(noted.size());
    CRecordBitset seen;
    const bool once = EachRecordNumberWhile(listed, [&](DWORD n) {
        if (!set.Contains(LONG(n)))
            return true;
        if (seen.IsSet(LONG(n)) || picked.size() == noted.size())
            return false;
        seen.Set(LONG(n));
        picked.push_back(n);
        return true;
    });
    if (!once || picked.size() != noted.size())
        return false;
    // Each against the one before it, as NotedBefore orders them, the rank and lead of
    // each read once; where two neighbours tie, the place each came in decides.
    std::vector<std::size_t> ties;
    BYTE lastRank = 0;
    ULONGLONG lastLead = 0;
    for (std::size_t p = 0; p < picked.size(); ++p) {
        const LONG n = LONG(picked[p]);
        const BYTE rank = images.RankOf(n);
        const ULONGLONG lead = rank ? 0 : images.LeadOfKept(n);
        if (p > 0) {
            int c = 0;
            if (rank != lastRank)
                c = rank < lastRank ? -1 : 1;
            else if (rank == 0 && lead != lastLead)
                c = (ascending ? lead < lastLead : lead > lastLead) ? -1 : 1;
            else if (rank == 0)
                c = images.CompareKeptPair(n, LONG(picked[p - 1]), ascending);
            if (c < 0)
                return false;
            if (c == 0)
                ties.push_back(p);
        }
        lastRank = rank;
        lastLead = lead;
    }
    if (!ties.empty()) {
        std::unordered_map<DWORD, std::size_t> came;
        for (std::size_t p : ties)
            came[picked[p - 1]] = came[picked[p]] = 0;
        for (std::size_t i = 0; i < noted.size(); ++i)
            if (auto at = came.find(noted[i]); at != came.end())
                at->second = i;
        for (std::size_t p : ties)
            if (came[picked[p - 1]] > came[picked[p]])
                return false;
    }
    noted.swap(picked);
    return true;
}

} // namespace

int CRecordIndex::CompareImageWithPosition(const CIndexKeyCache::Image& image, CRecord& record, int variant, LONG p)
{
    const LONG n = LONG(m_numbers.GetAt(DWORD(p)));
    if (!m_keyCache.Has(n))
        return CompareWithPosition(record, variant, p);
    const int c = -m_keyCache.CompareKept(n, image, m_pSortOrder->IsKeyAscending(0));
    const int keys = m_pSortOrder->GetKeyCount();
    if (c || keys < 2)
        return c;
    CRecord* other = m_pRegister->GetRecord(n);
    if (!other)
        ThrowDatabaseException(8058, 3);
    for (int k = 1; k < keys; ++k) {
        const int field = m_pSortOrder->GetKeyField(k);
        const int result = m_pSortOrder->CompareKeyValues(k, record.PeekField(field, variant),
                                                          other->PeekField(field, variant), m_pRegister, variant);
        if (result)
            return result;
    }
    return 0;
}

BOOL CRecordIndex::MakeRecordImage(CRecord& record, int variant, CIndexKeyCache::Image& image)
{
    if (m_pSortOrder->GetKeyCount() < 1)
        return FALSE;
    return CIndexKeyCache::MakeImage(*m_pSortOrder, record.PeekField(m_pSortOrder->GetKeyField(0), variant),
                                     m_pRegister, variant, image);
}

BOOL CRecordIndex::KeyCacheReady(LONG reads)
{
    if (KeyCacheHolds())
        return TRUE;
    // The numbers changed in a way the images did not follow: they are made again.
    if (m_keyCache.IsValid())
        DropKeyImages();
    if (!m_pRegister || m_pSortOrder->GetKeyCount() < 1)
        return FALSE;
    // A count of the records that link to a record changes with those records, not with
    // the one listed: it is read afresh at every comparison.
    if (m_pRegister->m_pFieldTable &&
        m_pRegister->m_pFieldTable->m_countedFields.Contains(m_pSortOrder->GetKeyField(0)))
        return FALSE;
    m_keyCache.m_nUncachedReads += reads;
    if (m_keyCache.m_nUncachedReads < GetCount())
        return FALSE;
    return FillKeyCache();
}

BOOL CRecordIndex::FillKeyCache()
{
    const LONG count = GetCount();
    const int field = m_pSortOrder->GetKeyField(0);
    TakeBackLentImages();
    m_keyCache.Start(std::max<LONG>(m_pRegister->m_allocated.m_nHighestNumber, 0));
    CIndexKeyCache::Image image;
    // The values are read from the packed entries, as a search reads them: no record is
    // unpacked, so none has to be let go again, and no record object a caller holds is.
    try {
        for (LONG p = 0; p < count; ++p) {
            const LONG n = LONG(m_numbers.GetAt(DWORD(p)));
            // A listed number without its record, or a value without an image: the searches
            // go on reading the records as they did.
            if (n < 0 || DWORD(n) > kMaxRecordNumber || !m_pRegister->IsAllocated(n)) {
                m_keyCache.Invalidate();
                return FALSE;
            }
            CFieldRef ref;
            const CFieldValue* value = m_pRegister->GetRecordField(ref, n, field, VariantCurrent);
            if (!CIndexKeyCache::MakeImage(*m_pSortOrder, value, m_pRegister, VariantCurrent, image)) {
                m_keyCache.Invalidate();
                return FALSE;
            }
            m_keyCache.Keep(n, image);
        }
    } catch (CDatabaseException&) {
        // A damaged entry is met by the search that reads it, as before.
        m_keyCache.Invalidate();
        return FALSE;
    }
    m_keyCache.MarkValid(m_numbers.GetChangeStamp());
    return TRUE;
}

LONG CRecordIndex::FindRecordPosition(LONG n, int variant)
{
    TakeInNotedRecords();
    const LONG count = GetCount();
    if (count == 0 || n < 0 || n > LONG(kMaxRecordNumber) || !m_pRegister->IsAllocated(n))
        return -1;
    CRecord* record = m_pRegister->GetRecord(n);
    if (!record)
        return -1;
    // The kept images are those of the present values: a search by other values (the
    // values before an edit, say) reads the records as it always did.
    CIndexKeyCache::Image image;
    const bool cached =
        variant == VariantCurrent && KeyCacheReady(SearchReads(count)) && MakeRecordImage(*record, variant, image);
    auto compare = [&](LONG p) {
        return cached ? CompareImageWithPosition(image, *record, variant, p) : CompareWithPosition(*record, variant, p);
    };
    LONG lo = 0, hi = count - 1;
    while (lo <= hi) {
        const LONG mid = (lo + hi) / 2;
        const int c = compare(mid);
        if (c < 0) {
            hi = mid - 1;
        } else if (c > 0) {
            lo = mid + 1;
        } else {
            if (LONG(m_numbers.GetAt(DWORD(mid))) == n)
                return mid;
            // Walk the run of equal keys both ways.
            for (LONG p = mid - 1; p >= 0 && compare(p) == 0; --p)
                if (LONG(m_numbers.GetAt(DWORD(p))) == n)
                    return p;
            for (LONG p = mid + 1; p < count && compare(p) == 0; ++p)
                if (LONG(m_numbers.GetAt(DWORD(p))) == n)
                    return p;
            return -1;
        }
    }
    return -1;
}

// Whether a record belongs in an index: an index without conditions lists every record,
// whichever way its criteria would combine conditions; otherwise its criteria decide.
static BOOL IndexAdmits(const CIndexCriteria& criteria, CRecord& record, int variant)
{
    return criteria.GetConditionCount() == 0 || criteria.Matches(record, variant);
}

template <typename Compare> LONG CRecordIndex::PositionAfterEqual(LONG from, LONG count, Compare compare)
{
    if (from >= count)
        return count;
    // A record that goes at the end (records added in the order of the key, as an import
    // of names in order adds them) is placed after one comparison with the last.
    if (compare(count - 1) >= 0)
        return count;
    LONG lo = from, hi = count - 1;
    while (lo <= hi) {
        const LONG mid = (lo + hi) / 2;
        const int c = compare(mid);
        if (c < 0) {
            hi = mid - 1;
        } else if (c > 0) {
            lo = mid + 1;
        } else {
            LONG i = mid + 1;
            while (i < count && compare(i) == 0)
                ++i;
            return i;
        }
    }
    return hi + 1;
}

LONG CRecordIndex::InsertRecord(LONG n, int variant)
{
    TakeInNotedRecords();
    CRecord* record = m_pRegister->GetRecord(n);
    if (!record || !IndexAdmits(*m_pCriteria, *record, variant))
        return -1;
    // The images are kept up to date through every insertion, whichever values the
    // record goes in by; only a search by the present values compares them.
    CIndexKeyCache::Image image;
    const bool keep = KeyCacheReady(SearchReads(GetCount())) && MakeRecordImage(*record, variant, image);
    return InsertWithImage(n, variant, *record, keep ? &image : nullptr);
}

void CRecordIndex::InsertRecordWhenRead(LONG n, int variant, CPassedImage& passed)
{
    // Only what the kept images alone order can wait: one key, by the present values, in
    // a list that keeps no tag bits, while the change set is open.
    const bool mayWait = m_pRegister && m_pRegister->m_bInChanges && variant == VariantCurrent && !m_bTrackTags &&
        m_pSortOrder->GetKeyCount() == 1;
    if (!mayWait) {
        InsertRecord(n, variant);
        return;
    }
    CRecord* record = m_pRegister->GetRecord(n);
    if (!record || !IndexAdmits(*m_pCriteria, *record, variant))
        return;
    // A record noted twice: the first goes in now, and the second is placed as one the
    // list holds.
    if (m_noted.Contains(n)) {
        TakeInNotedRecords();
        if ((record = m_pRegister->GetRecord(n)) == nullptr)
            return;
    }
    // A list that borrows its images from the list that made this record's image just
    // before it takes that very image: its lender makes the images it would make.
    const bool lentNow = m_nLent && m_pLender && passed.madeBy == m_pLender;
    CIndexKeyCache::Image& image = passed.image;
    const LONG count = LONG(m_numbers.GetCount()) + m_noted.GetCount();
    bool keep = (m_noted.GetCount() == 0 || KeyCacheHolds()) && KeyCacheReady(SearchReads(count));
    if (keep && !lentNow) {
        keep = MakeRecordImage(*record, variant, image);
        passed.madeBy = keep ? this : nullptr;
    }
    // A record the list holds already by another image (a second entry of one record)
    // is placed at once: the noted records are ordered by the one image kept for each.
    if (!keep || (m_keyCache.Has(n) && m_keyCache.CompareKept(n, image, TRUE) != 0)) {
        TakeInNotedRecords();
        if ((record = m_pRegister->GetRecord(n)) != nullptr)
            InsertWithImage(n, variant, *record, keep ? &image : nullptr);
        return;
    }
    // The image waits with the number, or with the list that lends it: the key cache
    // takes it when the record goes in.
    if (m_keyCache.Has(n)) {
        m_noted.Note(DWORD(n), nullptr);
    } else if (CRecordIndex* lender = LenderOf(n, image)) {
        if (m_nLent == 0) {
            m_pLender = lender;
            ++lender->m_nBorrowers;
        }
        m_noted.NoteLent(DWORD(n));
        ++m_nLent;
    } else {
        m_noted.Note(DWORD(n), &image);
    }
    m_numbers.NoteChange();
    m_keyCache.SetStamp(m_numbers.GetChangeStamp());
}

void CRecordIndex::LetGoOfKeyImages()
{
    if (!ListLentRecordsAlone())
        TakeInNotedRecords();
    DropKeyImages();
}

bool CRecordIndex::ListLentRecordsAlone()
{
    // As the records would go in: by the images they were noted with, into a list ordered
    // by those kept (here none), the key cache then filled with images let go of at once.
    if (m_nLent == 0 || m_nLent != m_noted.GetCount() || m_numbers.GetCount() != 0 || !KeyCacheHolds() ||
        (m_pLender && m_pLender->m_noted.GetCount()))
        return false;
    const CIndexKeyCache& lent = *LentImages();
    std::vector<DWORD> noted;
    noted.reserve(std::size_t(m_noted.GetCount()));
    {
        CNotedRecords::CReader reader(m_noted);
        DWORD n = 0;
        CIndexKeyCache::Image image;
        CNotedRecords::Where where = CNotedRecords::Where::Here;
        while (reader.Next(n, image, where)) {
            if (!lent.Has(LONG(n)))
                return false;
            noted.push_back(n);
        }
    }
    // Their order is mostly that of a list of every record by the same images (the one
    // that lent them), which has taken in its own records by now: the selector lists are
    // tried first, as the others are built again after a large commit lets go of these
    // images, and hold only the records from before it until then.
    const BOOL ascending = m_pSortOrder->IsKeyAscending(0);
    bool ordered = false;
    int tries = 2;
    for (const BOOL selectors : {TRUE, FALSE})
        for (const auto& other : m_pRegister->m_indexes) {
            if (ordered || tries == 0 || other.get() == this || (other->m_bSelector != 0) != (selectors != 0) ||
                other->m_noted.GetCount() || other->m_numbers.GetCount() < noted.size() ||
                other->m_numbers.IsWaitingInFile() || other->m_pCriteria->GetConditionCount() != 0 ||
                other->m_pSortOrder->GetKeyCount() < 1 || !other->m_pSortOrder->SharesKeyImages(0, *m_pSortOrder, 0) ||
                other->m_pSortOrder->IsKeyAscending(0) != ascending)
                continue;
            --tries;
            ordered = TakeNotedOrderFrom(noted, m_noted, other->m_numbers, lent, ascending);
        }
    if (!ordered)
        SortNotedByImages(noted, lent, ascending);
    m_numbers.SetCountToFill(DWORD(noted.size()));
    const DWORD perBlock = m_numbers.GetItemsPerBlock();
    for (std::size_t k = 0; k < noted.size();) {
        const DWORD block = DWORD(k) / perBlock;
        const std::size_t run = std::min<std::size_t>(perBlock, noted.size() - k);
        std::memcpy(m_numbers.GetBlock(block), &noted[k], 4 * run);
        k += run;
    }
    m_nFirstStaleRow = 0;
    m_noted.Clear();
    ForgetLender();
    m_keyCache.SetStamp(m_numbers.GetChangeStamp());
    return true;
}

CRecordIndex* CRecordIndex::LenderOf(LONG n, const CIndexKeyCache::Image& image)
{
    // Only a list that picks records lends to none: no list both lends and borrows.
    if (m_pCriteria->GetConditionCount() == 0)
        return nullptr;
    // The list already lending (m_nLent) was chosen for making this list's images: neither
    // order changes while it lends, as a list whose order changes takes in its noted
    // records or takes back the images it lent first.
    auto lends = [&](CRecordIndex& other, bool chosen) {
        if (&other == this || other.m_pCriteria->GetConditionCount() != 0 || other.m_pSortOrder->GetKeyCount() < 1 ||
            (!chosen && !other.m_pSortOrder->SharesKeyImages(0, *m_pSortOrder, 0)))
            return false;
        // The record noted last there (the list heard of the record just before this one),
        // or one its key cache keeps; either way by this very image.
        if (other.m_noted.LastIs(DWORD(n), image))
            return true;
        if (other.m_noted.Contains(n) && !other.m_noted.LastIsKept(DWORD(n)))
            return false;
        return other.m_keyCache.Has(n) && other.m_keyCache.CompareKept(n, image, TRUE) == 0;
    };
    if (m_nLent)
        return m_pLender && lends(*m_pLender, true) ? m_pLender : nullptr;
    for (const auto& other : m_pRegister->m_indexes)
        if (lends(*other, false))
            return other.get();
    return nullptr;
}

void CRecordIndex::TakeBackLentImages(LONG n)
{
    if (m_nBorrowers == 0 || !m_pRegister)
        return;
    // Every image going while none waits among this list's noted records: the key cache
    // itself is handed over to the borrowers, which let go of it as they take in their
    // records, and this list starts an empty one.
    std::shared_ptr<CIndexKeyCache> leftover;
    for (const auto& other : m_pRegister->m_indexes) {
        if (other->m_pLender != this || !other->m_nLent || (n >= 0 && !other->m_noted.Contains(n)))
            continue;
        if (n >= 0 || m_noted.GetCount()) {
            other->CopyLentImages();
            continue;
        }
        if (!leftover) {
            leftover = std::make_shared<CIndexKeyCache>(std::move(m_keyCache));
            m_keyCache = CIndexKeyCache();
        }
        other->m_pLentLeftover = leftover;
        other->m_pLender = nullptr;
        --m_nBorrowers;
    }
}

void CRecordIndex::CopyLentImages()
{
    if (m_nLent == 0)
        return;
    const CIndexKeyCache& lent = *LentImages();
    // The images the lender itself has noted and not taken in yet.
    std::unordered_map<DWORD, CIndexKeyCache::Image> waiting;
    DWORD n = 0;
    CIndexKeyCache::Image image;
    CNotedRecords::Where where = CNotedRecords::Where::Here;
    if (m_pLender && m_pLender->m_noted.GetCount()) {
        CNotedRecords::CReader reader(m_pLender->m_noted);
        while (reader.Next(n, image, where))
            if (where == CNotedRecords::Where::Here && m_noted.Contains(LONG(n)))
                waiting[n] = image;
    }
    CNotedRecords copied;
    bool lost = false;
    {
        CNotedRecords::CReader reader(m_noted, true);
        while (reader.Next(n, image, where)) {
            if (where == CNotedRecords::Where::Lender) {
                if (auto it = waiting.find(n); it != waiting.end()) {
                    image = it->second;
                } else if (lent.Has(LONG(n))) {
                    lent.GetKept(LONG(n), image);
                } else {
                    // The lender has let go of it without telling (no path does): the image
                    // is made again from the record, as it would go in by.
                    CRecord* record = m_pRegister->GetRecord(LONG(n));
                    lost = lost || !record || !MakeRecordImage(*record, VariantCurrent, image);
                }
            }
            copied.Note(n, where == CNotedRecords::Where::KeyCache ? nullptr : &image);
        }
    }
    m_noted.Clear();
    m_noted = std::move(copied);
    ForgetLender();
    // A record without an image: the noted records go in by their present values.
    if (lost)
        m_keyCache.Invalidate();
}

void CRecordIndex::ForgetLender()
{
    if (m_nLent && m_pLender && m_pLender->m_nBorrowers > 0)
        --m_pLender->m_nBorrowers;
    m_nLent = 0;
    m_pLender = nullptr;
    m_pLentLeftover.reset();
}

void CRecordIndex::DropKeyImages()
{
    TakeBackLentImages();
    m_keyCache.Invalidate();
}

void CRecordIndex::MergeNotedRecords()
{
    // The images this list lends go with its own noted records only when the key cache
    // can take them; the images lent to it are read from the lender's key cache once the
    // lender has taken in its own noted records, or copied before that.
    const bool holds = KeyCacheHolds();
    if (!holds)
        TakeBackLentImages();
    if (m_nLent && m_pLender && m_pLender->m_noted.GetCount())
        CopyLentImages();
    const CIndexKeyCache* lent = LentImages();
    // Many noted records: the cache's arrays are made long enough for every number the
    // register has before their images go in.
    if (holds && m_pRegister && m_noted.GetCount() > kManyNoted)
        m_keyCache.MakeRoomFor(m_pRegister->m_nLastCluster * 32 + 31);
    // The noted numbers in the order they came, their images kept by the key cache, the
    // noted records' own bytes let go of page by page.
    std::vector<DWORD> noted;
    noted.reserve(std::size_t(m_noted.GetCount()));
    bool kept = true;
    {
        CNotedRecords::CReader reader(m_noted, true);
        DWORD n = 0;
        CIndexKeyCache::Image image;
        CNotedRecords::Where where = CNotedRecords::Where::Here;
        while (reader.Next(n, image, where)) {
            noted.push_back(n);
            if (!holds || !kept || where == CNotedRecords::Where::KeyCache)
                continue;
            if (where == CNotedRecords::Where::Lender) {
                if (lent->Has(LONG(n))) {
                    lent->GetKept(LONG(n), image);
                } else {
                    // Lent images are taken back before the lender lets go of them: this
                    // one cannot be missing. Should it be, the records go in by their values.
                    kept = false;
                    continue;
                }
            }
            m_keyCache.Keep(LONG(n), image);
            kept = m_keyCache.Has(LONG(n));
        }
    }
    m_noted.Clear();
    ForgetLender();
    if (noted.empty())
        return;
    // The images the list was ordered by are gone (its numbers were changed by other
    // means), or the cache could not keep one: each noted record goes in by its present
    // values.
    if (!holds || !kept) {
        DropKeyImages();
        for (DWORD n : noted)
            InsertRecord(LONG(n), VariantCurrent);
        return;
    }
    const BOOL ascending = m_pSortOrder->IsKeyAscending(0);
    SortNotedByImages(noted, m_keyCache, ascending);

    // Orders a noted record against the listed one at p, as InsertRecord compares them.
    auto compareAt = [&](DWORD n, LONG p) {
        const LONG listed = LONG(m_numbers.GetAt(DWORD(p)));
        if (m_keyCache.Has(listed))
            return -m_keyCache.CompareKeptPair(listed, LONG(n), ascending);
        CRecord* record = m_pRegister->GetRecord(LONG(n));
        if (!record)
            ThrowDatabaseException(8058, 3);
        return CompareWithPosition(*record, VariantCurrent, p);
    };
    const LONG count = LONG(m_numbers.GetCount());
    const LONG total = count + LONG(noted.size());
    std::size_t done = 0;
    try {
        const LONG first = PositionAfterEqual(0, count, [&](LONG p) { return compareAt(noted.front(), p); });
        // Whether every listed record from first on has its image kept: the merge then
        // compares images alone and cannot stop part way.
        auto imagesOnly = [&] {
            for (LONG p = first; p < count; ++p)
                if (!m_keyCache.Has(LONG(m_numbers.GetAt(DWORD(p)))))
                    return false;
            return true;
        };
        if (first < count && LONG(noted.size()) * 32 < count - first) {
            // A few records among many: each is placed by a search from the last one's place on.
            for (LONG from = first; done < noted.size(); ++done) {
                const DWORD n = noted[done];
                const LONG at = done == 0
                    ? first
                    : PositionAfterEqual(from, LONG(m_numbers.GetCount()), [&](LONG p) { return compareAt(n, p); });
                m_numbers.InsertAt(DWORD(at), n);
                from = at + 1;
            }
        } else if (imagesOnly()) {
            // The listed records from first on and the noted ones merged where they lie,
            // from the end: the list is made its whole length, and each place from the end
            // takes the later of the last listed and the last noted record not yet placed
            // (a listed record before a noted one of an equal image). A listed record only
            // ever moves up, past places already read.
            m_numbers.SetCountToFill(DWORD(total));
            const DWORD perBlock = m_numbers.GetItemsPerBlock();
            auto slot = [&](LONG p) {
                return m_numbers.GetBlock(DWORD(p) / perBlock) + 4 * std::size_t(DWORD(p) % perBlock);
            };
            LONG listed = count, place = total;
            for (std::size_t j = noted.size(); j > 0;) {
                DWORD n = noted[j - 1];
                if (listed > first) {
                    DWORD last;
                    std::memcpy(&last, slot(listed - 1), 4);
                    if (m_keyCache.CompareKeptPair(LONG(last), LONG(n), ascending) > 0) {
                        n = last;
                        --listed;
                    } else {
                        --j;
                    }
                } else {
                    --j;
                }
                std::memcpy(slot(--place), &n, 4);
            }
            done = noted.size();
        } else {
            // The same through a copy, which the list takes once every comparison is made.
            std::vector<DWORD> merged;
            merged.reserve(std::size_t(total - first));
            LONG p = first;
            std::size_t j = 0;
            while (p < count && j < noted.size()) {
                if (compareAt(noted[j], p) >= 0)
                    merged.push_back(m_numbers.GetAt(DWORD(p++)));
                else
                    merged.push_back(noted[j++]);
            }
            for (; p < count; ++p)
                merged.push_back(m_numbers.GetAt(DWORD(p)));
            for (; j < noted.size(); ++j)
                merged.push_back(noted[j]);
            m_numbers.SetCountToFill(DWORD(total));
            const DWORD perBlock = m_numbers.GetItemsPerBlock();
            for (std::size_t k = 0; k < merged.size();) {
                const DWORD position = DWORD(first) + DWORD(k);
                const DWORD block = position / perBlock, slot = position % perBlock;
                const std::size_t run = std::min<std::size_t>(perBlock - slot, merged.size() - k);
                std::memcpy(m_numbers.GetBlock(block) + 4 * std::size_t(slot), &merged[k], 4 * run);
                k += run;
            }
            done = noted.size();
        }
        m_nFirstStaleRow = std::min(m_nFirstStaleRow, first);
    } catch (...) {
        // What was not placed stays noted.
        for (; done < noted.size(); ++done)
            m_noted.Note(noted[done], nullptr);
        m_keyCache.SetStamp(m_numbers.GetChangeStamp());
        throw;
    }
    m_keyCache.SetStamp(m_numbers.GetChangeStamp());
}

LONG CRecordIndex::InsertWithImage(LONG n, int variant, CRecord& record, const CIndexKeyCache::Image* image)
{
    const LONG count = GetCount();
    const bool keep = image != nullptr;
    if (!keep && KeyCacheHolds())
        DropKeyImages();
    const bool cached = keep && variant == VariantCurrent;
    auto compare = [&](LONG p) {
        return cached ? CompareImageWithPosition(*image, record, variant, p) : CompareWithPosition(record, variant, p);
    };
    const LONG i = PositionAfterEqual(0, count, compare);
    m_numbers.InsertAt(DWORD(i), DWORD(n));
    if (keep) {
        if (m_keyCache.Has(n))
            TakeBackLentImages(n);
        m_keyCache.Keep(n, *image);
        m_keyCache.SetStamp(m_numbers.GetChangeStamp());
    }
    if (m_bTrackTags) {
        const bool t = m_pRegister->m_tagged.IsSet(n);
        if (m_bFirstTaggedKnown) {
            if (t && (m_nFirstTagged == -1 || i <= m_nFirstTagged))
                m_nFirstTagged = i;
            else if (m_nFirstTagged >= i)
                ++m_nFirstTagged;
        }
        if (m_bLastTaggedKnown) {
            if (t && (m_nLastTagged == -1 || m_nLastTagged < i))
                m_nLastTagged = i;
            else if (m_nLastTagged >= i)
                ++m_nLastTagged;
        }
        if (t)
            ++m_nTagged;
        m_tagBits.resize(std::size_t(count));
        m_tagBits.insert(m_tagBits.begin() + i, t);
    }
    m_nFirstStaleRow = std::min(m_nFirstStaleRow, i);
    return i;
}

int CRecordIndex::RemoveRecord(LONG n, int variant)
{
    TakeInNotedRecords();
    const LONG p = FindRecordPosition(n, variant);
    if (p < 0)
        return 0;
    const BOOL kept = KeyCacheHolds();
    m_numbers.RemoveAt(DWORD(p));
    if (kept) {
        TakeBackLentImages(n);
        m_keyCache.Forget(n);
        m_keyCache.SetStamp(m_numbers.GetChangeStamp());
    }
    m_nFirstStaleRow = std::min(m_nFirstStaleRow, p);
    if (m_bTrackTags) {
        if (m_bFirstTaggedKnown && m_nFirstTagged >= p)
            m_bFirstTaggedKnown = 0;
        if (m_bLastTaggedKnown && m_nLastTagged >= p)
            m_bLastTaggedKnown = 0;
        if (m_pRegister->m_tagged.IsSet(n))
            --m_nTagged;
        if (p < LONG(m_tagBits.size()))
            m_tagBits.erase(m_tagBits.begin() + p);
        m_tagBits.resize(std::size_t(GetCount()));
    }
    return 1;
}

BOOL CRecordIndex::KeepsPlace(CRecord& record, int before, BOOL* listed)
{
    *listed = FALSE;
    // The rows below a moved record change their running balances: such a list always
    // takes the record out and back, which marks them.
    if (GetIndexBalanceKind(*this) >= 0 || m_nFirstStaleRow != 0)
        return FALSE;
    const CFieldTable* table = m_pRegister->m_pFieldTable;
    const int keys = m_pSortOrder->GetKeyCount();
    for (int k = 0; k < keys; ++k) {
        const int field = m_pSortOrder->GetKeyField(k);
        // A count of the records that link to this one is no value of its own: it may have
        // changed with those records whatever this edit did.
        if (table && table->m_countedFields.Contains(field))
            return FALSE;
        const CFieldValue* old = record.PeekField(field, before);
        const CFieldValue* now = record.PeekField(field, VariantCurrent);
        // A field the edit never touched reads the same value either way.
        if (old != now && m_pSortOrder->CompareKeyValues(k, old, now, m_pRegister, VariantCurrent) != 0)
            return FALSE;
    }
    const BOOL was = IndexAdmits(*m_pCriteria, record, before);
    const BOOL is = IndexAdmits(*m_pCriteria, record, VariantCurrent);
    *listed = is;
    return was == is;
}

BOOL CRecordIndex::MoveRecord(LONG n, int before)
{
    // An edit that leaves the record its place reads nothing of the list: the records
    // noted meanwhile wait on (a pass that sets the parents of a million records noted a
    // moment ago does not take them all in for that).
    CRecord* record = m_pRegister->GetRecord(n);
    BOOL listed = FALSE;
    if (record && KeepsPlace(*record, before, &listed)) {
        if (!listed)
            return FALSE;
        // The kept image is made again from the present value: it orders as the old one
        // did, but is the present value's own.
        if (KeyCacheHolds() && m_keyCache.Has(n)) {
            CIndexKeyCache::Image image;
            if (!MakeRecordImage(*record, VariantCurrent, image)) {
                DropKeyImages();
            } else {
                if (m_keyCache.CompareKept(n, image, TRUE) != 0)
                    TakeBackLentImages(n);
                m_keyCache.Keep(n, image);
            }
        }
        return FALSE;
    }
    TakeInNotedRecords();
    const int removed = RemoveRecord(n, before);
    return InsertRecord(n, VariantCurrent) >= 0 || removed;
}

// --- Tags ------------------------------------------------------------------------------

void CRecordIndex::SetTagAt(LONG p, BOOL tagged)
{
    TakeInNotedRecords();
    if (p < 0 || p >= LONG(m_tagBits.size()))
        return;
    if (m_bFirstTaggedKnown && (m_nFirstTagged == -1 || m_nFirstTagged >= p))
        m_bFirstTaggedKnown = 0;
    if (m_bLastTaggedKnown && (m_nLastTagged == -1 || m_nLastTagged <= p))
        m_bLastTaggedKnown = 0;
    const bool was = m_tagBits[std::size_t(p)];
    if (!was && tagged)
        ++m_nTagged;
    else if (was && !tagged)
        --m_nTagged;
    m_tagBits[std::size_t(p)] = tagged != 0;
}

void CRecordIndex::SetAllTagBits(BOOL tagged)
{
    TakeInNotedRecords();
    m_tagBits.assign(std::size_t(GetCount()), tagged != 0);
    m_nTagged = tagged ? GetCount() : 0;
    m_bFirstTaggedKnown = m_bLastTaggedKnown = 0;
}

void CRecordIndex::FindFirstTagged()
{
    TakeInNotedRecords();
    m_nFirstTagged = -1;
    m_bFirstTaggedKnown = 1;
    for (LONG p = 0; p < LONG(m_tagBits.size()); ++p)
        if (m_tagBits[std::size_t(p)]) {
            m_nFirstTagged = p;
            return;
        }
}

void CRecordIndex::FindLastTagged()
{
    TakeInNotedRecords();
    m_nLastTagged = -1;
    m_bLastTaggedKnown = 1;
    for (LONG p = LONG(m_tagBits.size()) - 1; p >= 0; --p)
        if (m_tagBits[std::size_t(p)]) {
            m_nLastTagged = p;
            return;
        }
}

LONG CRecordIndex::NextTaggedPosition(LONG p)
{
    TakeInNotedRecords();
    if (p < 0)
        p = 0;
    if (p >= GetCount())
        return -1;
    if (!m_bLastTaggedKnown)
        FindLastTagged();
    if (m_nLastTagged == -1 || m_nLastTagged < p)
        return -1;
    for (LONG q = p; q < LONG(m_tagBits.size()); ++q)
        if (m_tagBits[std::size_t(q)])
            return q;
    return -1;
}

LONG CRecordIndex::PrevTaggedPosition(LONG p)
{
    TakeInNotedRecords();
    if (p < 0)
        return -1;
    if (!m_bFirstTaggedKnown)
        FindFirstTagged();
    if (m_nFirstTagged == -1 || m_nFirstTagged > p)
        return -1;
    for (LONG q = std::min(p, LONG(m_tagBits.size()) - 1); q >= 0; --q)
        if (m_tagBits[std::size_t(q)])
            return q;
    return -1;
}

void CRecordIndex::RecomputeTagBits()
{
    TakeInNotedRecords();
    if (!m_bTrackTags)
        return;
    const LONG count = GetCount();
    m_tagBits.assign(std::size_t(count), false);
    m_nTagged = 0;
    m_bFirstTaggedKnown = m_bLastTaggedKnown = 0;
    // With nothing tagged (mostly so) the entries need not be read.
    if (m_pRegister->m_tagged.FindNext(0) >= CRecordBitset::kNumberCount)
        return;
    for (LONG p = 0; p < count; ++p)
        if (m_pRegister->m_tagged.IsSet(LONG(m_numbers.GetAt(DWORD(p))))) {
            m_tagBits[std::size_t(p)] = true;
            ++m_nTagged;
        }
}

// --- Saved position and background check -------------------------------------------------

void CRecordIndex::SavePosition(LONG n)
{
    if (m_pRegister && m_pRegister->m_pDocument)
        m_pRegister->m_pDocument->StoreIndexPosition(int(m_pRegister->m_nIndex), m_strName, n);
}

LONG CRecordIndex::LoadPosition() const
{
    if (m_pRegister && m_pRegister->m_pDocument)
        return m_pRegister->m_pDocument->LoadIndexPosition(int(m_pRegister->m_nIndex), m_strName);
    return LONG(kNoRecord);
}

BOOL CRecordIndex::RestartCheck()
{
    m_nCheckPos = -1;
    return 1;
}

BOOL CRecordIndex::CheckDuplicates(BOOL* rebuild)
{
    TakeInNotedRecords();
    if (m_nCheckPos < 0)
        m_nCheckPos = 0;
    const LONG count = GetCount();
    for (LONG examined = 0; examined < kCheckStep && m_nCheckPos < count; ++examined) {
        const LONG n = LONG(m_numbers.GetAt(DWORD(m_nCheckPos)));
        if (!m_pRegister->IsAllocated(n)) {
            // The index is derived from the records: one that lists a free number is
            // rebuilt, and nothing the user has entered is at risk.
            if (rebuild)
                *rebuild = TRUE;
            m_nCheckPos = count;
            return 0;
        }
        ++m_nCheckPos;
    }
    if (m_nCheckPos < count)
        return 1;
    // Every entry was seen in this or an earlier step: look for a number listed twice,
    // also when the count is a multiple of the step.
    std::vector<DWORD> sorted(static_cast<std::size_t>(count));
    for (LONG p = 0; p < count; ++p)
        sorted[std::size_t(p)] = m_numbers.GetAt(DWORD(p));
    std::sort(sorted.begin(), sorted.end());
    const auto duplicate = std::adjacent_find(sorted.begin(), sorted.end());
    if (duplicate == sorted.end())
        return 0;
    const DWORD n = *duplicate;
    LONG position = -1;
    for (LONG p = 0, seen = 0; p < count; ++p)
        if (m_numbers.GetAt(DWORD(p)) == n && ++seen == 2) {
            position = p;
            break;
        }
    CString title;
    m_pRegister->GetRecordName(title, LONG(n));
    if (WarnYesNo("IndexDuplicates", 0,
                  "'%s' index '%s' contains duplicates. It is necessary to rebuild the database indexes. Click Yes "
                  "to rebuild, or No to rebuild this index only.\n\nThis error should not normally occur. "
                  "Information for the report: first duplicate='%s', ent=%d, pos=%d",
                  m_pRegister->m_strTypeTitle.GetString(), m_strDescription.GetString(), title.GetString(), int(n),
                  int(position))) {
        if (rebuild)
            *rebuild = TRUE;
    } else {
        Rebuild(nullptr, nullptr);
    }
    return 0;
}

// --- Search ----------------------------------------------------------------------------

BOOL CRecordIndex::NarrowRange(const CIndexCriteria& criteria, LONG& lo, LONG& hi, int variant)
{
    TakeInNotedRecords();
    if (hi < lo)
        return 0;
    if (criteria.IsInclusive() && criteria.GetConditionCount() != 1)
        return 1;
    for (int k = 0; k < m_pSortOrder->GetKeyCount(); ++k) {
        const int field = m_pSortOrder->GetKeyField(k);
        std::unique_ptr<CFieldValue> lower, upper;
        std::unique_ptr<CFieldSortKey> rangeKey;
        if (!criteria.GetFieldRange(*m_pSortOrder, k, rangeKey, lower, upper))
            break;
        // A value not set lies after every bound.
        auto compare = [&](const CFieldValue* value, const CFieldValue* bound) {
            if (!rangeKey)
                return m_pSortOrder->CompareWithBound(k, value, bound, m_pRegister, variant);
            if (!value || !value->IsSet())
                return 1;
            return value->CompareForIndex(*bound, m_pRegister, *rangeKey, variant);
        };
        auto valueAt = [&](LONG p, CFieldRef& ref) {
            return m_pRegister->GetRecordField(ref, LONG(m_numbers.GetAt(DWORD(p))), field, variant);
        };
        // The first key of the present values is compared through the kept images, when
        // both bounds have one; a search for one value (both bounds equal) makes its image
        // once.
        const bool single = lower && upper && lower->IsEqual(*upper);
        CIndexKeyCache::Image lowerImage, upperImage;
        const bool imaged = k == 0 && variant == VariantCurrent && !rangeKey &&
            KeyCacheReady(SearchReads(hi - lo + 1) * ((lower ? 1 : 0) + (upper ? 1 : 0))) &&
            (!lower || CIndexKeyCache::MakeImage(*m_pSortOrder, lower.get(), m_pRegister, variant, lowerImage)) &&
            (!upper || single ||
             CIndexKeyCache::MakeImage(*m_pSortOrder, upper.get(), m_pRegister, variant, upperImage));
        const CIndexKeyCache::Image& upperBound = single ? lowerImage : upperImage;
        const BOOL ascending = m_pSortOrder->IsKeyAscending(k);
        auto compareAt = [&](LONG p, const CFieldValue* bound, const CIndexKeyCache::Image& boundImage) {
            if (imaged) {
                const LONG n = LONG(m_numbers.GetAt(DWORD(p)));
                if (m_keyCache.Has(n))
                    return m_keyCache.CompareKept(n, boundImage, ascending);
            }
            CFieldRef ref;
            return compare(valueAt(p, ref), bound);
        };
        if (lower) {
            LONG a = lo, b = hi;
            while (a <= b) {
                const LONG mid = (a + b) / 2;
                if (compareAt(mid, lower.get(), lowerImage) < 0)
                    a = mid + 1;
                else
                    b = mid - 1;
            }
            lo = a;
            if (hi < lo)
                return 0;
        }
        if (upper) {
            // The end is looked for from the start just found, in steps that double: the
            // range of one value is mostly a record or two (a unique name), found in a probe
            // or two where halving the rest of the index would read a record per halving.
            LONG a = lo, b = hi;
            for (LONG step = 1; a <= b; step *= 2) {
                const LONG probe = step - 1 <= b - a ? a + step - 1 : b;
                if (compareAt(probe, upper.get(), upperBound) > 0) {
                    b = probe - 1;
                    break;
                }
                a = probe + 1;
            }
            // Every record before a is within the bound, every one after b beyond it.
            while (a <= b) {
                const LONG mid = (a + b) / 2;
                if (compareAt(mid, upper.get(), upperBound) > 0)
                    b = mid - 1;
                else
                    a = mid + 1;
            }
            hi = b;
            if (hi < lo)
                return 0;
        }
        // Later keys only order records whose earlier keys are equal: a range that is not
        // a single value leaves them unordered within it.
        // Nor are they within equal bounds compared through a key of their own (a prefix).
        if (rangeKey || !single)
            break;
    }
    return 1;
}

LONG CRecordIndex::Search(const CIndexCriteria& criteria, LONG start, LONG excluded, DWORD flags, int variant)
{
    TakeInNotedRecords();
    if (start < 0)
        start = 0;
    if (start >= GetCount())
        return kNotFound;
    if (criteria.GetConditionCount() == 0)
        return criteria.IsInclusive() ? start : kNotFound;
    LONG lo = start, hi = GetCount() - 1;
    if (!NarrowRange(criteria, lo, hi, variant) || hi < lo)
        return kNotFound;
    // A question the user switched off lets the search run, whatever answer it kept: only a
    // No given in the shown box ends it.
    if ((flags & kAskBeforeLongSearch) && hi - lo >= kLongSearch &&
        LookupMessagePrompt("WarnOnLengthySearch", nullptr)) {
        if (!WarnYesNoDefaultNo("WarnOnLengthySearch", 0,
                                "This operation will involve searching through anything up to %d records, and may "
                                "therefore take a long time. Exactly how long depends on the speed of your "
                                "computer.\n\nMost likely this is because the index you are searching is not sorted "
                                "using the same fields(s) as you are searching by.\n\nClick Yes if you wish to "
                                "proceed.",
                                int(hi - lo + 1)))
            return kSearchRefused;
    }
    // More than a hundred records to look at: the hourglass until the search ends.
    std::optional<CWaitCursor> wait;
    if (hi - lo > kWaitSearch)
        wait.emplace();
    LONG misses = 0;
    for (LONG p = lo; p <= hi; ++p) {
        const LONG n = LONG(m_numbers.GetAt(DWORD(p)));
        if (n == excluded)
            continue;
        CRecord* record = m_pRegister->GetRecord(n);
        if (record && criteria.Matches(*record, VariantCurrent)) {
            m_pRegister->TrimLoadedRecords(FALSE);
            return p;
        }
        if (++misses % 100 == 0)
            m_pRegister->TrimLoadedRecords(FALSE);
    }
    m_pRegister->TrimLoadedRecords(FALSE);
    return kNotFound;
}

// --- Build -----------------------------------------------------------------------------

void CRecordIndex::SortNumbers(int variant)
{
    TakeInNotedRecords();
    const LONG count = GetCount();
    if (count < 2)
        return;
    std::vector<DWORD> numbers(static_cast<std::size_t>(count));
    std::vector<CRecord*> records(static_cast<std::size_t>(count));
    for (LONG p = 0; p < count; ++p)
        numbers[std::size_t(p)] = m_numbers.GetAt(DWORD(p));
    std::sort(numbers.begin(), numbers.end());
    for (LONG p = 0; p < count; ++p)
        records[std::size_t(p)] = m_pRegister->GetRecord(LONG(numbers[std::size_t(p)]));
    std::vector<LONG> order(static_cast<std::size_t>(count));
    for (LONG p = 0; p < count; ++p)
        order[std::size_t(p)] = p;
    std::stable_sort(order.begin(), order.end(), [&](LONG a, LONG b) {
        return CompareRecordsBySortOrder(*m_pSortOrder, m_pRegister, *records[std::size_t(a)], variant,
                                         *records[std::size_t(b)], variant) < 0;
    });
    for (LONG p = 0; p < count; ++p)
        m_numbers.SetAt(DWORD(p), numbers[std::size_t(order[std::size_t(p)])]);
}

void CRecordIndex::BuildFrom(CRecordIndex* source, CProgressWnd* progress, int variant)
{
    if (!source) {
        RebuildAllThroughFiles({this}, progress, variant);
        return;
    }
    source->TakeInNotedRecords();
    Clear();
    LONG lo = 0, hi = source->GetCount() - 1;
    // From two hundred records on, the hourglass while they are read and sorted.
    std::optional<CWaitCursor> wait;
    if (source->NarrowRange(*m_pCriteria, lo, hi, variant) && hi >= lo) {
        if (hi - lo + 1 >= kWaitBuild)
            wait.emplace();
        for (LONG p = lo; p <= hi; ++p) {
            const LONG n = LONG(source->m_numbers.GetAt(DWORD(p)));
            CRecord* record = m_pRegister->GetRecord(n);
            if (record && IndexAdmits(*m_pCriteria, *record, variant))
                m_numbers.Add(DWORD(n));
            if ((p - lo + 1) % 100 == 0)
                m_pRegister->TrimLoadedRecords(FALSE);
        }
    }
    SortNumbers(variant);
    RecomputeTagBits();
    m_pRegister->TrimLoadedRecords(FALSE);
}

void CRecordIndex::Rebuild(CRecordIndex* source, CProgressWnd* progress)
{
    // A list that shows the index paints neither the half-built index nor each step of
    // it, and paints once when the build is done.
    CDeferRedraw redraw(m_pRegister ? m_pRegister->m_pDocument : nullptr);
    BuildFrom(source, progress, VariantCurrent);
}

void CRecordIndex::SetSortOrder(const CIndexSortOrder& order)
{
    if (&order != m_pSortOrder.get()) {
        TakeInNotedRecords();
        m_pSortOrder = order.CloneOrder();
        DropKeyImages();
    }
}

void CRecordIndex::SetCriteria(const CIndexCriteria& criteria)
{
    TakeInNotedRecords();
    if (&criteria != m_pCriteria.get())
        m_pCriteria = criteria.CloneCriteria();
}

void CRecordIndex::ChangeSortOrder(const CIndexSortOrder& order, CRecordIndex* source)
{
    SetSortOrder(order);
    Redefine(*m_pSortOrder, *m_pCriteria, source);
}

void CRecordIndex::ChangeCriteria(const CIndexCriteria& criteria, CRecordIndex* source)
{
    SetCriteria(criteria);
    Redefine(*m_pSortOrder, *m_pCriteria, source);
}

void CRecordIndex::Redefine(const CIndexSortOrder& order, const CIndexCriteria& criteria, CRecordIndex* source)
{
    SetSortOrder(order);
    SetCriteria(criteria);
    if (!source) {
        LONG range = 0;
        source = m_pRegister->FindNarrowestIndex(m_bSelector, *m_pCriteria, &range, VariantCurrent);
        // An index that narrows nothing lists every record in another order: the register
        // itself gives the same records in the order they are kept, which is quicker to walk.
        if (source && range >= source->GetCount())
            source = nullptr;
    }
    if (source == this)
        source = nullptr;
    Rebuild(source, nullptr);
}
