// Building every index of a register in one pass over its records. Each distinct sort
// field is read once per record for all indexes; the membership sets and the finished
// large indexes wait in temporary files while the rest is sorted, so that memory stays
// bounded. A temporary file that fails never costs an index: its data stays in memory,
// or is worked out again from the records.
#include "core/containers/work_array.h"
#include "core/files/text_files.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/scratch_sum.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/windows/cursor.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/indexes/index_key_strings.h"
#include "store/indexes/match_tree.h"
#include "store/indexes/record_index.h"
#include "store/indexes/run_merge_sort.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/records/record_cluster.h"
#include "store/records/record_prefetch.h"
#include "store/registers/record_read_scope.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/progress_wnd.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Whether a record belongs in an index: an index without conditions lists every record,
// whichever way its criteria would combine conditions; otherwise its criteria decide.
static BOOL IndexAdmits(const CIndexCriteria& criteria, CRecord& record, int variant)
{
    return criteria.GetConditionCount() == 0 || criteria.Matches(record, variant);
}

namespace {

constexpr int kArchiveBuffer = 16384;

// Record n's object when its cluster is in memory and n is unpacked; no cluster is made.
const CRecord* ResidentRecord(const CRecordRegister* reg, LONG n)
{
    const LONG c = n >> 5;
    if (!reg->m_ppClusters || c > reg->m_nLastCluster)
        return nullptr;
    const CRecordCluster* cluster = reg->m_ppClusters[c];
    return cluster ? cluster->GetSlot(int(n & 31)) : nullptr;
}

// Whether the field is a link to records of the register itself.
bool LinksToOwnRecords(CRecordRegister* reg, int fieldId)
{
    if (!reg->m_pFieldTable || !reg->m_pDocument)
        return false;
    const CFieldTable::LinkDef* link = reg->m_pFieldTable->FindLinkByField(fieldId);
    return link && GetRegisterOfType(reg->m_pDocument, link->targetRegister) == reg;
}

// The values of one sort field for every record number up to the highest allocated one;
// null where the record has no value or is no member of any index.
struct CIndexKeySlot {
    int fieldId = 0;
    // Whether the field counts the records that link to a record (read through the
    // register, never held by the record).
    bool counted = false;
    // The sort order and key that make the slot's images.
    const CIndexSortOrder* order = nullptr;
    int key = 0;
    // Whether the values are kept as images; when the key has no images, as values.
    int imaged = -1; // not yet known
    // Record numbers up to the highest allocated one; `has` (and a link slot's
    // linkedRecords) is made with the first value kept: a slot of a field no record has
    // (an owner, a date of sale, in a register just imported) costs no byte a record.
    std::size_t records = 0;
    CWorkArray<BYTE> has;
    // The images' bytes one after another in one block; record n's run starts at
    // offsets[n] with its length: one byte, or for a run of 255 bytes and more the byte
    // 255 and four bytes of length. One block instead of a text per record keeps the
    // build's memory small and its allocations few; a length beside its bytes rather than
    // in an array of its own is a byte a record rather than four, and is read with them.
    // The block starts with an empty run, the one of records kept before it was made.
    CWorkArray<char> arena;
    CWorkArray<DWORD> offsets;
    bool anyBytes = false;
    // The leading bytes every image (of a record with one, has 1) shares: registration
    // numbers that all start "VZA ", names of one kennel. A sort's leading bytes start after
    // them, where the images differ. sharedBy is the first record with an image, and
    // firstBytes and firstNumber are its image.
    bool sharedKnown = false;
    std::size_t sharedBy = 0;
    std::size_t shared = 0;
    std::string firstBytes;
    LONGLONG firstNumber = 0;
    // Whether each record's image is kept (offsets, arena and numbers). Until two kept
    // values differ, every record with an image has the first one, and nothing is kept a
    // record: the creation date and time of a register just imported, the same in every
    // record, took 16 MB at a million records while the records were read, for a key that
    // orders nothing.
    bool stored = false;
    // A slot that waits (see the pass) sends its byte runs to a temporary file as they are
    // made, a block at a time, and takes them back before the first list that sorts by it:
    // at a million records the images of the registration numbers and of the names read
    // from their ends were 31 MB held while the records were read and the first lists were
    // sorted by names. The file is made with the first whole block, so that a small
    // register makes none; without one the runs stay in memory. The runs' offsets count
    // from the first byte written. A waiting slot keeps no offsets: the runs come in the
    // order of the records, and where each starts is found again when they are taken back
    // (see PlaceWaitedRuns), which spares four bytes a record while the records are read
    // and the lists before its first are sorted.
    struct Waiting {
        CRecordRegister* reg = nullptr;
        std::unique_ptr<CTempFile> name;
        std::unique_ptr<CFile> file;
        // The runs not yet written: a block of its own, not the program's heap, which
        // would keep the room.
        CWorkArray<char> block;
        std::size_t used = 0;
        std::size_t written = 0;
        // The sum of the bytes written, to find them come back other than they went out.
        CScratchSum sum;
        // A write failed: the slot's values are read again from the records instead.
        bool lost = false;
        // No file could be made: the blocks go on into the slot's arena instead.
        bool inMemory = false;
        // The file was made and is closed: its runs were read where they wait.
        bool closed = false;
        // The first record whose image has a run of its own, and where that run starts;
        // the records before it with an image have the run at leadRun (the first image's,
        // or the empty one).
        bool ownRuns = false;
        std::size_t ownRunsFrom = 0;
        std::size_t ownRunsStart = 0;
        DWORD leadRun = 0;
    };
    std::unique_ptr<Waiting> waiting;
    // The images' numbers; a texts' images have none (all 0), so the array is made with
    // the first number that is not 0.
    CWorkArray<LONGLONG> numbers;
    bool anyNumbers = false;
    std::vector<std::unique_ptr<CFieldValue>> values;
    CIndexKeyImage scratch;
    // The value each record's value is read into.
    std::unique_ptr<CFieldValue> reading;
    // A link whose images are those another slot (linkedSource, an index into the build's
    // slots) makes of the linked records, which are the register's own: the pass notes
    // each record's linked record in linkedRecords, and the images are copied once every
    // record has been read, rather than read out of every linked record again.
    int linkedSource = -1;
    CWorkArray<DWORD> linkedRecords;
    // Once the images are taken: the source slot whose images of the linked records are
    // this slot's (a record with an image, has 1, links to a record the source has one of).
    const CIndexKeySlot* through = nullptr;
    // Once the source's images are gone and only its groups order the links: each record
    // with an image holds, in linkedRecords, the place of its linked record's group among
    // the groups some record links to (linkGroups of them), in the images' ascending order.
    bool grouped = false;
    DWORD linkGroups = 0;
    // The linked records could not be read from their file as the images were taken.
    bool linksLost = false;
    // How many records kept a value, and whether any of them differed from the first
    // (firstKept) one: a slot whose records all have the same value, or none, ties every
    // two records, and a key of it orders nothing.
    std::size_t kept = 0;
    std::size_t firstKept = 0;
    bool varied = false;
    // The images were let go (LetImagesGo).
    bool imagesGone = false;
    // The leading bytes every image shares that its runs, taken back from a file, were
    // kept without (the runs' images then start after them; see TakeBackRuns).
    std::size_t stripped = 0;

    void Keep(LONG n, const CFieldValue& value, BOOL owned, CFieldValue* ownedValue, CRecordRegister* reg,
              int variant)
    {
        const std::size_t i = std::size_t(n);
        if (has.empty())
            has.AssignZeroed(records);
        if (imaged < 0) {
            CIndexKeyImage probe;
            imaged = order->MakeKeyImage(key, value, reg, variant, probe) ? 1 : 0;
            if (!imaged)
                values.resize(has.size());
        }
        if (imaged) {
            // One image reused for every record: its bytes keep their room.
            order->MakeKeyImage(key, value, reg, variant, scratch);
            if (owned)
                delete ownedValue;
            KeepImage(i, scratch);
        } else {
            has[i] = 1;
            values[i].reset(owned ? ownedValue : value.Clone());
            // Values are not compared here: they count as differing.
            varied = true;
            ++kept;
        }
    }

    void KeepImage(std::size_t i, const CIndexKeyImage& image)
    {
        if (kept == 0)
            firstKept = i;
        else if (!varied)
            varied = !SameAsFirst(image);
        ++kept;
        if (image.last) {
            has[i] = BYTE(1 + std::min<BYTE>(image.last, 2));
            return;
        }
        has[i] = 1;
        if (!sharedKnown) {
            sharedKnown = true;
            sharedBy = i;
            shared = image.bytes.size();
            firstBytes = image.bytes;
            firstNumber = image.number;
        } else if (shared) {
            // Mostly an image still has every shared byte: one comparison tells.
            const std::size_t most = std::min(shared, image.bytes.size());
            if (most < shared || std::memcmp(firstBytes.data(), image.bytes.data(), most) != 0) {
                std::size_t same = 0;
                while (same < most && firstBytes[same] == image.bytes[same])
                    ++same;
                shared = same;
            }
        }
        if (!varied) {
            // The first image again (or the first one).
            anyBytes = anyBytes || !image.bytes.empty();
            anyNumbers = anyNumbers || image.number != 0;
            return;
        }
        if (!stored)
            StoreFirstImages(i);
        // Where the images are mere numbers (a date, an integer) no bytes come: the byte
        // runs are made with the first image that has bytes, the numbers with the first
        // number that is not 0. Every entry before them is 0.
        if (!anyBytes && !image.bytes.empty()) {
            anyBytes = true;
            MakeRuns(image.bytes.size());
        }
        if (anyBytes) {
            const DWORD at = AppendRun(image.bytes);
            if (!waiting)
                offsets[i] = at;
            else if (!waiting->ownRuns) {
                waiting->ownRuns = true;
                waiting->ownRunsFrom = i;
                waiting->ownRunsStart = at;
            }
        }
        if (image.number && !anyNumbers) {
            anyNumbers = true;
            numbers.AssignZeroed(has.size());
        }
        if (anyNumbers)
            numbers[i] = image.number;
    }

    // The byte runs, for images of about `length` bytes, starting with the empty run.
    void MakeRuns(std::size_t length)
    {
        // Room a little beyond the first run's length for every record: untouched room
        // costs nothing, a block grown to twice its size a copy.
        if (!waiting) {
            offsets.AssignZeroed(has.size());
            arena.Reserve(has.size() * (length + 8));
        }
        PutBytes("", 1);
    }

    std::size_t RunBytes() const { return waiting ? waiting->written + waiting->used : arena.size(); }

    // Appends a run of the bytes; where it starts.
    DWORD AppendRun(std::string_view bytes)
    {
        if (RunBytes() + bytes.size() + 5 > 0xFFFFFFFFu)
            AfxThrowMemoryException();
        const DWORD at = DWORD(RunBytes());
        const std::size_t length = bytes.size();
        char head[5] = {char(255)};
        std::size_t headBytes = 1;
        if (length < 255) {
            head[0] = char(length);
        } else {
            const DWORD length32 = DWORD(length);
            std::memcpy(head + 1, &length32, 4);
            headBytes = 5;
        }
        // A run that fits in the waiting block, leaving it short of full, goes there at once.
        if (waiting && !waiting->block.empty() && waiting->used + headBytes + length < kWaitingBlock) {
            char* to = waiting->block.data() + waiting->used;
            std::memcpy(to, head, headBytes);
            std::memcpy(to + headBytes, bytes.data(), length);
            waiting->used += headBytes + length;
            return at;
        }
        PutBytes(head, headBytes);
        PutBytes(bytes.data(), length);
        return at;
    }

    static constexpr std::size_t kWaitingBlock = 2 << 20;

    void PutBytes(const char* bytes, std::size_t n)
    {
        if (!waiting) {
            arena.Append(bytes, n);
            return;
        }
        while (n) {
            Waiting& w = *waiting;
            if (w.block.empty())
                w.block.AssignZeroed(kWaitingBlock);
            const std::size_t take = std::min(n, kWaitingBlock - w.used);
            std::memcpy(w.block.data() + w.used, bytes, take);
            w.used += take;
            bytes += take;
            n -= take;
            if (w.used == kWaitingBlock)
                WriteWaitingBlock();
        }
    }

    // Writes the block of runs to the slot's file, made with the first block; without a
    // file the runs go on in the arena.
    void WriteWaitingBlock();

    // The slot's runs go to a temporary file from now on, once there are enough of them.
    void StartWaiting(CRecordRegister* reg)
    {
        waiting = std::make_unique<Waiting>();
        waiting->reg = reg;
    }

    // Once every record is read, the runs still in the block join those in the file, and
    // the block goes: a slot taken back only for the last lists held its 2 MB block through
    // all the lists before them.
    void EndWaitingBlock()
    {
        if (!waiting || !waiting->file)
            return;
        if (waiting->used)
            WriteWaitingBlock();
        waiting->block.Clear();
    }

    // Whether the images can be read where they wait (ReadWaitingImages): texts alone, in a
    // file that holds all they were written.
    bool ImagesReadableInFile() const
    {
        return waiting && (waiting->file || waiting->closed) && !waiting->lost && !waiting->inMemory &&
            waiting->used == 0 && imaged == 1 && stored && anyBytes && !anyNumbers && sharedKnown && !through;
    }

    // Calls each(n, bytes) with the image of every record with one (has 1), in the order of
    // the numbers, reading the runs where they wait; they stay there. The bytes are lent for
    // the call alone: each copies what it keeps. False when the file does not hold what was
    // written: what each was given is then to be forgotten.
    template <typename F> bool ReadWaitingImages(F each);

    // Takes the waiting runs back from their file; the file is gone after. False when they
    // are lost (written or read back in part, or changed in the file): the slot is then to
    // be read again from the records. failedFile names a file that could not be read back.
    bool TakeBackRuns(CRecordRegister* reg, CString& failedFile);

    // Forgets everything kept, counts too, for the values to be read again.
    void Restart()
    {
        Release();
        kept = firstKept = 0;
        varied = sharedKnown = false;
        sharedBy = shared = 0;
        firstBytes.clear();
        firstNumber = 0;
    }

    // The first two values that differ have come with record `upTo`: from here each
    // record's image is kept, and the records before it with an image get the first one's.
    void StoreFirstImages(std::size_t upTo)
    {
        stored = true;
        if (anyBytes) {
            MakeRuns(firstBytes.size());
            const DWORD first = AppendRun(firstBytes);
            if (waiting)
                waiting->leadRun = first;
            else
                for (std::size_t j = 0; j < upTo; ++j)
                    if (has[j] == 1)
                        offsets[j] = first;
        }
        if (anyNumbers) {
            numbers.AssignZeroed(has.size());
            for (std::size_t j = 0; j < upTo; ++j)
                if (has[j] == 1)
                    numbers[j] = firstNumber;
        }
    }

    // How many leading bytes the images of every record with an image share that Bytes
    // still gives (its records' images are those of the linked records, for a link that
    // reads another slot's): runs taken back from a file come without the shared bytes.
    std::size_t SharedLead() const
    {
        const CIndexKeySlot& source = through ? *through : *this;
        return source.shared - source.stripped;
    }

    // Notes record n's linked record (a link slot with a source).
    void KeepLink(LONG n, DWORD linked)
    {
        if (has.empty()) {
            has.AssignZeroed(records);
            linkedRecords.AssignZeroed(records);
        }
        has[std::size_t(n)] = 1;
        linkedRecords[std::size_t(n)] = linked;
    }

    // Every noted link takes the source's image of its linked record: a linked record
    // without a value (none kept, or none there) gives the image of last = 2, as a link's
    // own image does. The images are read through the source (see Bytes and Number), not
    // copied: at a million records a copy of every father's name took more than 20 MB
    // while the lists were sorted. False when the source kept values without images; the
    // links are then read as every other slot's values are.
    // linkOf(i, f) gives record i's linked record f, false when it cannot (the links'
    // file failed): linksLost is then set, and what was taken is to be forgotten.
    template <typename LinkOf> bool TakeLinkedImages(const CIndexKeySlot& source, LinkOf linkOf)
    {
        if (source.imaged == 0)
            return false;
        imaged = 1;
        through = &source;
        anyBytes = source.anyBytes;
        anyNumbers = source.anyNumbers;
        const std::size_t size = has.size();
        DWORD firstLinked = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (!has[i])
                continue;
            DWORD f = 0;
            if (!linkOf(i, f)) {
                linksLost = true;
                return true;
            }
            has[i] = f >= size || f >= source.has.size() || !source.has[f] ? BYTE(3) : source.has[f];
            if (kept == 0) {
                firstKept = i;
                firstLinked = f;
            } else if (!varied) {
                varied = has[i] != has[firstKept] ||
                    (has[i] == 1 && (source.Bytes(f) != source.Bytes(firstLinked) ||
                                     source.Number(f) != source.Number(firstLinked)));
            }
            ++kept;
        }
        return true;
    }

    // The links become the places of their linked records' groups (of, by record number,
    // as the source's groups give them; count of them), numbered again among the groups
    // some link reaches: a list by father counts the fathers' names' groups, not every
    // name's. The source's groups can then go, and the images read as empty.
    void TakeLinkedGroups(const CWorkArray<DWORD>& of, DWORD count)
    {
        const std::size_t words = (std::size_t(count) + 63) / 64;
        std::vector<unsigned long long> reached(words);
        const std::size_t size = has.size();
        for (std::size_t i = 0; i < size; ++i)
            if (has[i] == 1) {
                const DWORD g = of[linkedRecords[i]];
                reached[g / 64] |= 1ull << (g % 64);
            }
        // How many reached groups come before each word's first.
        std::vector<DWORD> before(words);
        DWORD total = 0;
        for (std::size_t w = 0; w < words; ++w) {
            before[w] = total;
            total += DWORD(__builtin_popcountll(reached[w]));
        }
        for (std::size_t i = 0; i < size; ++i)
            if (has[i] == 1) {
                const DWORD g = of[linkedRecords[i]];
                const unsigned long long below = reached[g / 64] & ((1ull << (g % 64)) - 1);
                linkedRecords[i] = before[g / 64] + DWORD(__builtin_popcountll(below));
            }
        grouped = true;
        linkGroups = total;
    }

    // Whether every record with an image links to a record the source has an image of, as
    // when the links were noted: links read back from a file are checked so before use.
    bool LinksReachTheirSource() const
    {
        const std::size_t size = has.size();
        if (!through || linkedRecords.size() != size)
            return false;
        for (std::size_t i = 0; i < size; ++i)
            if (has[i] == 1) {
                const DWORD f = linkedRecords[i];
                if (f >= through->has.size() || through->has[f] != 1)
                    return false;
            }
        return true;
    }

    LONGLONG Number(DWORD n) const
    {
        if (grouped)
            return 0;
        if (through)
            return has[n] == 1 ? through->Number(linkedRecords[n]) : 0;
        if (!anyNumbers || imagesGone)
            return 0;
        if (!stored)
            return has[n] == 1 ? firstNumber : 0;
        return numbers[n];
    }

    // Whether the image is the one the first record that kept a value kept.
    bool SameAsFirst(const CIndexKeyImage& image) const
    {
        const DWORD f = DWORD(firstKept);
        if (image.last)
            return has[f] == BYTE(1 + std::min<BYTE>(image.last, 2));
        return has[f] == 1 && firstNumber == image.number && firstBytes == image.bytes;
    }

    // Whether every one of the records read (readRecords of them) has the same value
    // of the slot's field, or none has a value: any two of them tie.
    bool TiesAll(std::size_t readRecords) const { return kept == 0 || (kept == readRecords && !varied); }

    std::string_view Bytes(DWORD n) const
    {
        if (grouped)
            return std::string_view();
        if (through)
            return has[n] == 1 ? through->Bytes(linkedRecords[n]) : std::string_view();
        if (!anyBytes || imagesGone)
            return std::string_view();
        if (!stored)
            return has[n] == 1 ? std::string_view(firstBytes) : std::string_view();
        const char* run = arena.data() + offsets[n];
        const BYTE length = BYTE(run[0]);
        if (length < 255)
            return std::string_view(run + 1, length);
        DWORD length32 = 0;
        std::memcpy(&length32, run + 1, 4);
        return std::string_view(run + 5, length32);
    }

    // 0 for a value with an image (or a kept value), 1 and 2 for values that sort last (an
    // empty text; a link to a record without a value), 3 for none: their order whatever the
    // direction.
    BYTE Rank(DWORD n) const { return n < has.size() && has[n] ? BYTE(has[n] - 1) : 3; }

    // Whether every record's run, length and bytes, lies within the block. Runs taken
    // back from a file are checked once, here, rather than at each comparison of the sort:
    // a file changed while it waited must not make a length reach past the block.
    bool RunsLieInArena() const
    {
        if (!stored || offsets.size() < has.size())
            return true;
        std::size_t end = 0;
        for (std::size_t n = 0; n < has.size(); ++n)
            if (!RunLiesInArena(offsets[n], end))
                return false;
        return true;
    }

    // Whether the run starting at `at`, length and bytes, lies within the block; end is
    // where it ends.
    bool RunLiesInArena(std::size_t at, std::size_t& end) const
    {
        const std::size_t size = arena.size();
        const char* data = arena.data();
        if (at >= size)
            return false;
        std::size_t head = 1;
        std::size_t length = BYTE(data[at]);
        if (length == 255) {
            if (size - at < 5)
                return false;
            DWORD length32 = 0;
            std::memcpy(&length32, data + at + 1, 4);
            head = 5;
            length = length32;
        }
        if (size - at - head < length)
            return false;
        end = at + head + length;
        return true;
    }

    // The offsets of runs that waited, all back in the arena: from the first record with a
    // run of its own, each record with an image has the next run; those before it have the
    // lead run, and records without an image the empty one. False when the runs do not
    // lie within the arena as the records say (a file changed while it waited).
    bool PlaceWaitedRuns(const Waiting& w)
    {
        if (!stored || !anyBytes)
            return true;
        offsets.AssignZeroed(has.size());
        std::size_t at = w.ownRunsStart;
        for (std::size_t n = 0; n < has.size(); ++n) {
            if (has[n] != 1)
                continue;
            if (!w.ownRuns || n < w.ownRunsFrom) {
                offsets[n] = w.leadRun;
                continue;
            }
            offsets[n] = DWORD(at);
            if (!RunLiesInArena(at, at))
                return false;
        }
        return RunsLieInArena();
    }

    // Gives back the images (their bytes and numbers), once the lists still to be sorted
    // read no more than each record's rank (and the slot's groups); the images then read
    // as empty.
    void LetImagesGo()
    {
        arena.Clear();
        offsets.Clear();
        numbers.Clear();
        imagesGone = true;
    }

    // Gives back what the slot kept, once no list still to be sorted reads it (its counts
    // stay, saying whether its key orders anything).
    void Release()
    {
        has.Clear();
        arena.Clear();
        offsets.Clear();
        numbers.Clear();
        anyBytes = anyNumbers = stored = imagesGone = false;
        stripped = 0;
        std::vector<std::unique_ptr<CFieldValue>>().swap(values);
        linkedRecords.Clear();
        through = nullptr;
        grouped = false;
        linkGroups = 0;
        linksLost = false;
        waiting.reset();
    }

    // Orders records x and y by this slot in the key's direction; records without a value
    // come last either way.
    int Compare(const CIndexSortOrder& keyOrder, int k, DWORD x, DWORD y, CRecordRegister* reg, int variant) const
    {
        const BYTE rx = Rank(x), ry = Rank(y);
        if (rx || ry)
            return rx == ry ? 0 : (rx < ry ? -1 : 1);
        if (imaged != 1)
            return keyOrder.CompareKeyValues(k, values[x].get(), values[y].get(), reg, variant);
        int c = Bytes(x).compare(Bytes(y));
        if (c == 0)
            c = Number(x) < Number(y) ? -1 : (Number(y) < Number(x) ? 1 : 0);
        else
            c = c < 0 ? -1 : 1;
        return keyOrder.IsKeyAscending(k) ? c : -c;
    }
};

std::unique_ptr<CFile> OpenWork(CRecordRegister* reg, const char* name, BOOL create)
{
    if (reg->m_pDocument)
        return reg->m_pDocument->OpenWorkFile(name, create);
    auto file = std::make_unique<CFile>();
    const UINT mode = create ? CFile::modeReadWrite | CFile::modeCreateNew : CFile::modeRead | CFile::shareDenyWrite;
    if (!file->Open(name, mode | CFile::typeBinary))
        return nullptr;
    return file;
}

// A new temporary file name in the private folder, or null when there is no folder.
std::unique_ptr<CTempFile> NewTempName(const char* extension)
{
    if (TempFilesFolder().IsEmpty())
        return nullptr;
    auto name = std::make_unique<CTempFile>();
    name->SetName(extension);
    return name;
}

void CIndexKeySlot::WriteWaitingBlock()
{
    Waiting& w = *waiting;
    if (!w.file && !w.lost) {
        w.name = NewTempName("key");
        try {
            w.file = w.name ? OpenWork(w.reg, w.name->GetName(), TRUE) : nullptr;
        } catch (CException&) {
            w.file.reset();
        }
        if (!w.file) {
            // Never made by us: the name must not remove what someone else has there.
            if (w.name)
                w.name->m_strName.Empty();
            w.inMemory = true;
            arena.Reserve(has.size() * (firstBytes.size() + 8));
        }
    }
    if (w.inMemory) {
        arena.Append(w.block.data(), w.used);
    } else if (!w.lost) {
        try {
            w.file->Write(w.block.data(), UINT(w.used));
            w.sum.Add(w.block.data(), w.used);
        } catch (CException&) {
            w.lost = true;
        }
    }
    w.written += w.used;
    w.used = 0;
}

// Copies byte runs (a length byte, or 255 and four bytes of length, then the bytes) as they
// come, a block at a time, each but the first (the empty run a slot's runs start with)
// without its first `cut` bytes; and notes where two runs of the input start in the copy.
// The copy is never longer than the input.
class CRunStripper {
public:
    CRunStripper(char* out, std::size_t cut, std::size_t leadAt, std::size_t ownAt)
        : m_out(out), m_cut(cut), m_leadIn(leadAt), m_ownIn(ownAt)
    {
    }

    void Feed(const BYTE* p, std::size_t n)
    {
        while (n && !m_bad) {
            if (m_bodyLeft) {
                const std::size_t take = std::min(m_bodyLeft, n);
                const std::size_t skip = std::min(m_skipLeft, take);
                std::memcpy(m_out + m_outAt, p + skip, take - skip);
                m_outAt += take - skip;
                m_skipLeft -= skip;
                m_bodyLeft -= take;
                m_in += take;
                p += take;
                n -= take;
                continue;
            }
            if (m_headHave == 0 && p[0] < 255 && std::size_t(p[0]) < n && m_runs != 0) {
                // A short run whole in what came, as most are: copied in one step.
                const std::size_t length = p[0];
                if (length < m_cut) {
                    m_bad = true;
                    return;
                }
                ++m_runs;
                if (m_in == m_leadIn)
                    m_leadOut = m_outAt, m_leadFound = true;
                if (m_in == m_ownIn)
                    m_ownOut = m_outAt, m_ownFound = true;
                const std::size_t kept = length - m_cut;
                m_out[m_outAt++] = char(kept);
                std::memcpy(m_out + m_outAt, p + 1 + m_cut, kept);
                m_outAt += kept;
                m_in += 1 + length;
                p += 1 + length;
                n -= 1 + length;
                continue;
            }
            if (m_headHave == 0)
                m_runStart = m_in;
            m_head[m_headHave++] = *p++;
            --n;
            ++m_in;
            const int need = m_head[0] == 255 ? 5 : 1;
            if (m_headHave < need)
                continue;
            m_headHave = 0;
            std::size_t length = m_head[0];
            if (need == 5) {
                DWORD length32 = 0;
                std::memcpy(&length32, m_head + 1, 4);
                length = length32;
            }
            const std::size_t cut = m_runs++ == 0 ? 0 : m_cut;
            if (length < cut) {
                m_bad = true;
                return;
            }
            if (m_runStart == m_leadIn)
                m_leadOut = m_outAt, m_leadFound = true;
            if (m_runStart == m_ownIn)
                m_ownOut = m_outAt, m_ownFound = true;
            const std::size_t kept = length - cut;
            if (kept < 255) {
                m_out[m_outAt++] = char(kept);
            } else {
                m_out[m_outAt] = char(255);
                const DWORD kept32 = DWORD(kept);
                std::memcpy(m_out + m_outAt + 1, &kept32, 4);
                m_outAt += 5;
            }
            m_bodyLeft = length;
            m_skipLeft = cut;
        }
    }

    // Whether the input held whole runs, each as long as the bytes cut.
    bool Whole() const { return !m_bad && m_bodyLeft == 0 && m_headHave == 0; }
    std::size_t Size() const { return m_outAt; }
    // Where the runs that started at leadAt and ownAt of the input start in the copy;
    // false when no run started there.
    bool LeadAt(std::size_t& at) const { return m_leadFound && (at = m_leadOut, true); }
    bool OwnAt(std::size_t& at) const { return m_ownFound && (at = m_ownOut, true); }

private:
    char* m_out;
    std::size_t m_cut, m_leadIn, m_ownIn;
    std::size_t m_outAt = 0, m_in = 0, m_runStart = 0, m_runs = 0;
    std::size_t m_bodyLeft = 0, m_skipLeft = 0;
    BYTE m_head[5] = {};
    int m_headHave = 0;
    bool m_bad = false;
    std::size_t m_leadOut = 0, m_ownOut = 0;
    bool m_leadFound = false, m_ownFound = false;
};

bool CIndexKeySlot::TakeBackRuns(CRecordRegister* reg, CString& failedFile)
{
    const std::unique_ptr<Waiting> w = std::move(waiting);
    if (!w)
        return true;
    if (w->lost)
        return false;
    if (!w->file && !w->closed) {
        arena.Append(w->block.data(), w->used);
        w->block.Clear();
        if (PlaceWaitedRuns(*w))
            return true;
        arena.Clear();
        offsets.Clear();
        return false;
    }
    try {
        if (w->file)
            w->file->Close();
        w->file.reset();
        std::unique_ptr<CFile> file = OpenWork(reg, w->name->GetName(), FALSE);
        // The bytes every image shares come back only with the first run that has them,
        // never a record's own (names of one kennel, registration numbers that all start
        // "VZA "): at a million records they were 4 to 8 MB of the images held while the
        // lists were sorted. Only the copy's own bytes of the block it goes in are touched.
        const std::size_t cut = stored && anyBytes && sharedKnown ? shared : 0;
        if (file && cut && file->GetLength() == w->written) {
            arena.AssignZeroed(w->written + w->used);
            CRunStripper copy(arena.data(), cut, w->leadRun, w->ownRuns ? w->ownRunsStart : std::size_t(-1));
            constexpr std::size_t kReadPart = 256 << 10;
            std::unique_ptr<BYTE[]> part(new BYTE[kReadPart]);
            CScratchSum sum;
            bool whole = true;
            for (std::size_t at = 0; whole && at < w->written;) {
                const UINT want = UINT(std::min<std::size_t>(w->written - at, kReadPart));
                whole = file->Read(part.get(), want) == want;
                if (whole) {
                    sum.Add(part.get(), want);
                    copy.Feed(part.get(), want);
                }
                at += want;
            }
            copy.Feed(reinterpret_cast<const BYTE*>(w->block.data()), w->used);
            part.reset();
            w->block.Clear();
            std::size_t leadAt = 0, ownAt = 0;
            if (whole && sum.Value() == w->sum.Value() && copy.Whole() && copy.LeadAt(leadAt) && (!w->ownRuns || copy.OwnAt(ownAt))) {
                w->leadRun = DWORD(leadAt);
                w->ownRunsStart = ownAt;
                stripped = cut;
                if (PlaceWaitedRuns(*w))
                    return true;
            }
        } else if (file && file->GetLength() == w->written) {
            arena.AssignZeroed(w->written + w->used);
            BYTE* to = reinterpret_cast<BYTE*>(arena.data());
            CScratchSum sum;
            bool whole = true;
            for (std::size_t at = 0; whole && at < w->written;) {
                const UINT want = UINT(std::min<std::size_t>(w->written - at, kWaitingBlock));
                whole = file->Read(to + at, want) == want;
                if (whole)
                    sum.Add(to + at, want);
                at += want;
            }
            if (whole && sum.Value() == w->sum.Value()) {
                if (w->used)
                    std::memcpy(to + w->written, w->block.data(), w->used);
                // The block goes before the offsets are made.
                w->block.Clear();
                if (PlaceWaitedRuns(*w))
                    return true;
            }
        }
    } catch (CException&) {
    }
    arena.Clear();
    offsets.Clear();
    failedFile = w->name->GetName();
    return false;
}

template <typename F> bool CIndexKeySlot::ReadWaitingImages(F each)
{
    if (!ImagesReadableInFile())
        return false;
    Waiting& w = *waiting;
    const std::size_t size = has.size();
    // The records before the first with a run of its own have the first image.
    std::size_t n = 0;
    const std::size_t ownFrom = w.ownRuns ? std::min(w.ownRunsFrom, size) : size;
    for (; n < ownFrom; ++n)
        if (has[n] == 1)
            each(DWORD(n), std::string_view(firstBytes));
    try {
        if (w.file)
            w.file->Close();
        w.file.reset();
        w.closed = true;
        std::unique_ptr<CFile> file = OpenWork(w.reg, w.name->GetName(), FALSE);
        if (!file || file->GetLength() != w.written)
            return false;
        constexpr std::size_t kReadPart = 256 << 10;
        std::unique_ptr<BYTE[]> part(new BYTE[kReadPart]);
        std::string run;
        std::size_t in = 0, runStart = 0, bodyLeft = 0;
        BYTE head[5] = {};
        int headHave = 0;
        bool inBody = false;
        CScratchSum sum;
        // A whole run read: a record's own from ownRunsStart on, in the records' order.
        auto ended = [&](std::string_view bytes) {
            if (!w.ownRuns || runStart < w.ownRunsStart)
                return true;
            while (n < size && has[n] != 1)
                ++n;
            if (n == size)
                return false;
            each(DWORD(n++), bytes);
            return true;
        };
        for (std::size_t at = 0; at < w.written;) {
            const UINT want = UINT(std::min<std::size_t>(w.written - at, kReadPart));
            if (file->Read(part.get(), want) != want)
                return false;
            sum.Add(part.get(), want);
            at += want;
            const char* bytes = reinterpret_cast<const char*>(part.get());
            for (std::size_t p = 0; p < want;) {
                if (!inBody && headHave == 0 && part[p] < 255 && p + part[p] < want) {
                    // A short run whole in this part, as most are: read where it lies.
                    const std::size_t length = part[p];
                    runStart = in;
                    if (!ended(std::string_view(bytes + p + 1, length)))
                        return false;
                    p += 1 + length;
                    in += 1 + length;
                    continue;
                }
                if (inBody) {
                    const std::size_t take = std::min(bodyLeft, want - p);
                    run.append(reinterpret_cast<const char*>(part.get() + p), take);
                    p += take;
                    in += take;
                    bodyLeft -= take;
                } else {
                    if (headHave == 0)
                        runStart = in;
                    head[headHave++] = part[p++];
                    ++in;
                    const int need = head[0] == 255 ? 5 : 1;
                    if (headHave < need)
                        continue;
                    headHave = 0;
                    bodyLeft = head[0];
                    if (need == 5) {
                        DWORD length32 = 0;
                        std::memcpy(&length32, head + 1, 4);
                        bodyLeft = length32;
                    }
                    // A length past the file's end is no run of it.
                    if (bodyLeft > w.written - in)
                        return false;
                    run.clear();
                    inBody = true;
                }
                if (inBody && bodyLeft == 0) {
                    inBody = false;
                    if (!ended(run))
                        return false;
                }
            }
        }
        if (inBody || headHave || sum.Value() != w.sum.Value())
            return false;
        // Every record with an image had its run.
        while (n < size && has[n] != 1)
            ++n;
        return n == size;
    } catch (CException&) {
        return false;
    }
}

// Sorted runs of a list's leads waiting in a temporary file, one after another, while the
// next run is made; they are read back a block of each run at a time as they are merged.
// The links of a link slot wait in one too (extension "lnk"). A failure is told as false,
// never thrown: the caller then works in memory.
class CLeadRunFile {
public:
    explicit CLeadRunFile(CRecordRegister* reg, const char* extension = "run") : m_reg(reg), m_extension(extension) {}

    // Makes the file; false when none can be made.
    bool Make()
    {
        m_name = NewTempName(m_extension);
        try {
            m_file = m_name ? OpenWork(m_reg, m_name->GetName(), TRUE) : nullptr;
        } catch (CException&) {
            m_file.reset();
        }
        if (!m_file && m_name)
            m_name->m_strName.Empty(); // never made by us: the name must not remove it
        return m_file != nullptr;
    }

    // Appends bytes to the file; false once a write has failed.
    bool Write(const void* bytes, std::size_t count)
    {
        if (m_lost)
            return false;
        try {
            const BYTE* from = static_cast<const BYTE*>(bytes);
            for (std::size_t at = 0; at < count;) {
                const UINT part = UINT(std::min<std::size_t>(count - at, std::size_t(1) << 30));
                m_file->Write(from + at, part);
                m_sum.Add(from + at, part);
                at += part;
            }
            m_written += count;
        } catch (CException&) {
            m_lost = true;
        }
        return !m_lost;
    }

    // Opens the file again to be read, once it holds every run, and checks that it holds
    // what was written (its length and checksum), reading it through `room` of roomBytes.
    bool OpenToRead(BYTE* room, std::size_t roomBytes)
    {
        if (m_lost)
            return false;
        try {
            m_file->Close();
            m_file = OpenWork(m_reg, m_name->GetName(), FALSE);
            if (!m_file || m_file->GetLength() != m_written)
                return Lose();
            CScratchSum sum;
            for (std::size_t at = 0; at < m_written;) {
                const UINT want = UINT(std::min(m_written - at, roomBytes));
                if (m_file->Read(room, want) != want)
                    return Lose();
                sum.Add(room, want);
                at += want;
            }
            if (sum.Value() != m_sum.Value())
                return Lose();
        } catch (CException&) {
            return Lose();
        }
        return true;
    }

    // Reads count bytes from `at` in the file; false when they cannot be read.
    bool ReadAt(std::size_t at, void* to, std::size_t count)
    {
        if (m_lost || at > m_written || count > m_written - at)
            return false;
        try {
            m_file->Seek(LONGLONG(at), CFile::begin);
            if (m_file->Read(to, UINT(count)) == count)
                return true;
        } catch (CException&) {
        }
        return Lose();
    }

    CString Name() const { return m_name ? m_name->GetName() : CString(); }

private:
    bool Lose()
    {
        m_lost = true;
        return false;
    }

    CRecordRegister* m_reg;
    const char* m_extension;
    // The file is removed with its name.
    std::unique_ptr<CTempFile> m_name;
    std::unique_ptr<CFile> m_file;
    std::size_t m_written = 0;
    CScratchSum m_sum;
    bool m_lost = false;
};

// Calls f with each of the numbers in turn.
template <typename F> void ForEachNumber(const CRecordNumberArray& numbers, F f)
{
    EachRecordNumberWhile(numbers, [&](DWORD n) {
        f(n);
        return true;
    });
}

// Writes record numbers into an index's numbers in order, block by block, each once.
class CNumberFiller {
public:
    explicit CNumberFiller(CRecordNumberArray& numbers) : m_numbers(numbers) {}

    // The numbers are to hold `total` entries, all to be pushed; any pushed before are gone.
    void Start(std::size_t total)
    {
        m_numbers.SetCountToFill(DWORD(total));
        m_block = 0;
        m_at = nullptr;
        m_used = m_room = 0;
    }

    void PushBack(DWORD n)
    {
        if (m_used == m_room) {
            m_at = m_numbers.GetBlock(m_block);
            m_room = m_numbers.ItemsInBlock(m_block);
            ++m_block;
            m_used = 0;
        }
        std::memcpy(m_at + 4 * std::size_t(m_used++), &n, 4);
    }

private:
    CRecordNumberArray& m_numbers;
    DWORD m_block = 0;
    BYTE* m_at = nullptr;
    DWORD m_used = 0;
    DWORD m_room = 0;
};

// Writes the set to a new temporary file; null (the set untouched) when that fails.
std::unique_ptr<CTempFile> MoveSetOut(CRecordRegister* reg, CRecordBitset& set)
{
    std::unique_ptr<CTempFile> name = NewTempName("set");
    if (!name)
        return nullptr;
    try {
        std::unique_ptr<CFile> file = OpenWork(reg, name->GetName(), TRUE);
        if (!file) {
            // Never made by us: the name must not remove what someone else has there.
            name->m_strName.Empty();
            return nullptr;
        }
        CArchive ar(file.get(), CArchive::store, kArchiveBuffer);
        ArchiveChecksum checksum(ar);
        set.Serialize(ar);
        ar.Flush();
        checksum.Detach();
        ar.Close();
        file->Close();
    } catch (CException&) {
        return nullptr; // the name's destructor removes the partial file
    }
    set.Clear(TRUE);
    return name;
}

BOOL ReadSetBack(CRecordRegister* reg, const CTempFile& name, CRecordBitset& set)
{
    try {
        std::unique_ptr<CFile> file = OpenWork(reg, name.GetName(), FALSE);
        if (!file)
            return FALSE;
        CArchive ar(file.get(), CArchive::load, kArchiveBuffer);
        ArchiveChecksum checksum(ar);
        set.Serialize(ar);
        ar.Close();
        return TRUE;
    } catch (CException&) {
        set.Clear(TRUE);
        return FALSE;
    }
}

// Sorts the n items stably by their digits (digit(item, d) for d from 0, the least
// significant, to digits - 1, each a byte), a pass a digit, each pass dealing the items out
// from one block into the other; a digit every item shares costs no pass, and the second
// block (room for n items) is asked of room() only when a pass is needed. Returns where the
// sorted items are (the items' own block or the room); dealt says whether any pass was made.
template <typename T, typename Digit, typename Room>
T* DealOutByDigits(T* items, std::size_t n, int digits, Digit digit, Room room, bool& dealt)
{
    dealt = false;
    if (n < 2)
        return items;
    std::vector<DWORD> counts(std::size_t(digits) * 256);
    for (std::size_t p = 0; p < n; ++p)
        for (int d = 0; d < digits; ++d)
            ++counts[std::size_t(d) * 256 + digit(items[p], d)];
    T* source = items;
    T* target = nullptr;
    for (int d = 0; d < digits; ++d) {
        DWORD* place = &counts[std::size_t(d) * 256];
        if (place[digit(items[0], d)] == n)
            continue;
        if (!target)
            target = room();
        dealt = true;
        DWORD start = 0;
        for (int b = 0; b < 256; ++b)
            start += std::exchange(place[b], start);
        for (std::size_t p = 0; p < n; ++p)
            target[place[digit(source[p], d)]++] = source[p];
        std::swap(source, target);
    }
    return source;
}

// The eight bytes of an image from its byte `from` on (0 past its end), the first the
// highest: integers that order as the images do.
unsigned long long LeadingBytes(std::string_view bytes, std::size_t from)
{
    return from < bytes.size() ? CIndexKeyCache::LeadOf(bytes.substr(from)) : 0;
}

// The leads of a list's members are dealt out in chunks of this many members.
constexpr std::size_t kDealtChunk = std::size_t(1) << 17;

// Gives the members that forEach(take) gives, in their order, to use(members, places,
// count) a batch at a time, with each member's place (place(n)); the counter of each
// place (counters[place]) is asked for as the batch's places are worked out. A list by
// father counted and dealt out a member at a time waited for the member's rank, its
// group and the group's counter one after another, each a read at random in memory
// (a million records' groups and counters are far larger than the caches): a batch's
// reads overlap, and the sort took about half as long.
constexpr std::size_t kBatch = 64;
template <typename ForEach, typename Place, typename Use>
void InBatches(ForEach forEach, Place place, const DWORD* counters, Use use)
{
    DWORD members[kBatch];
    DWORD places[kBatch];
    std::size_t held = 0;
    auto pass = [&] {
        for (std::size_t j = 0; j < held; ++j) {
            places[j] = place(members[j]);
            __builtin_prefetch(counters + places[j], 1);
        }
        use(static_cast<const DWORD*>(members), places, held);
        held = 0;
    };
    forEach([&](DWORD n) {
        members[held++] = n;
        if (held == kBatch)
            pass();
    });
    pass();
}

// The same, the sorted items back in their own block; whether any pass was made.
template <typename T, typename Digit, typename Room>
bool DealOutInPlace(T* items, std::size_t n, int digits, Digit digit, Room room)
{
    bool dealt = false;
    const T* sorted = DealOutByDigits(items, n, digits, digit, room, dealt);
    if (sorted != items)
        std::memcpy(static_cast<void*>(items), sorted, n * sizeof(T));
    return dealt;
}

// The keys of a sort of one index wait in chunks of this many bytes.
constexpr std::size_t kKeyChunkBytes = 4 << 20;

// Builds one index by sorting its records' key strings (index_key_strings.h), in one pass
// over the records in the order of their numbers. The clusters the pass makes from the
// opened file are let go as it leaves them, and the sorted chunks of keys wait in
// temporary files: a new list of a large register opened from a file takes little more
// memory than the list itself. False, with the index cleared, when a key has no images or
// orders by a link to the register's own records (whose linked records a pass in number
// order would read out of order); the caller builds the index the other way then.
bool BuildByKeyStrings(CRecordIndex& index, CProgressWnd* progress, int variant)
{
    CRecordRegister* reg = index.m_pRegister;
    const CIndexSortOrder& order = index.GetSortOrder();
    const int keys = order.GetKeyCount();
    std::vector<int> fields(std::size_t(std::max(keys, 0)));
    std::vector<char> counted(fields.size()), ascending(fields.size());
    for (int k = 0; k < keys; ++k) {
        fields[std::size_t(k)] = order.GetKeyField(k);
        if (LinksToOwnRecords(reg, fields[std::size_t(k)]))
            return false;
        counted[std::size_t(k)] =
            reg->m_pFieldTable && reg->m_pFieldTable->m_countedFields.Contains(fields[std::size_t(k)]);
        ascending[std::size_t(k)] = order.IsKeyAscending(k) != 0;
    }
    // A value of each key's field that every record's value is read into.
    std::vector<std::unique_ptr<CFieldValue>> read(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (reg->m_pFieldTable)
            read[k].reset(reg->m_pFieldTable->CreateFieldValue(fields[k]));
    const CIndexCriteria& criteria = index.GetCriteria();
    const bool some = criteria.GetConditionCount() != 0;
    const bool none = !some && !criteria.IsInclusive();
    CRecordBitset members;
    CKeyStringSorter::RunFiles files;
    files.newName = [] { return NewTempName("run"); };
    files.open = [reg](const char* name, BOOL create) { return OpenWork(reg, name, create); };
    CKeyStringSorter sorter(kKeyChunkBytes, std::move(files));
    CIndexKeyImage image;
    // The cluster the pass is in, and whether the pass made it from the file.
    LONG cluster = -1;
    bool made = false;
    LONG handled = 0;
    for (LONG n = reg->m_allocated.FindNext(0); !none && n < CRecordBitset::kNumberCount;
         n = reg->m_allocated.FindNext(n + 1)) {
        if (progress)
            progress->SetPos(progress->m_nPos + 1);
        if ((n >> 5) != cluster) {
            if (made)
                reg->LetGoOfCluster(cluster);
            cluster = n >> 5;
            made = reg->m_ppClusters && cluster <= reg->m_nLastCluster && !reg->m_ppClusters[cluster];
        }
        if (++handled % 100 == 0)
            reg->TrimLoadedRecords(FALSE);
        if (some) {
            CRecord* record = reg->GetRecord(n);
            if (!record || !criteria.Matches(*record, variant))
                continue;
            members.Set(n);
        }
        // The fields of one record share one walk of its packed entry; an unpacked record's
        // values are looked at where they are.
        const CRecordReadScope scope(reg, n);
        CRecord* loaded = variant == VariantCurrent ? reg->PeekRecord(n) : nullptr;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            CFieldRef ref;
            const CFieldValue* value = loaded && !counted[k]
                ? loaded->PeekField(fields[k], variant)
                : reg->GetRecordField(ref, n, fields[k], variant, read[k].get());
            BYTE rank = 3;
            if (value && value->IsSet()) {
                if (!order.MakeKeyImage(int(k), *value, reg, variant, image)) {
                    index.Clear();
                    return false;
                }
                rank = image.last ? std::min<BYTE>(image.last, 2) : 0;
            }
            sorter.AddPart(rank, rank == 0 ? &image : nullptr, ascending[k] != 0);
        }
        sorter.EndKey(DWORD(n));
    }
    if (made)
        reg->LetGoOfCluster(cluster);
    if (!sorter.Finish(index.m_numbers, some ? members : reg->m_allocated)) {
        index.Clear();
        return false;
    }
    index.FinishBuild(nullptr);
    reg->TrimLoadedRecords(FALSE);
    if (progress)
        progress->SetPos(progress->m_nPos + int(reg->m_allocated.GetCount()));
    return true;
}

} // namespace

BOOL CRecordIndex::FinishBuild(const char* fileName)
{
    RecomputeTagBits();
    if (!fileName || !*fileName || GetCount() < kMoveOutThreshold)
        return 0;
    try {
        std::unique_ptr<CFile> file = OpenWork(m_pRegister, fileName, TRUE);
        if (!file)
            return 0;
        CArchive ar(file.get(), CArchive::store, kArchiveBuffer);
        ArchiveChecksum checksum(ar);
        m_numbers.SerializeChecked(ar);
        const DWORD bits = DWORD(m_tagBits.size());
        ar << bits;
        // Eight bits a byte, the first in the low bit, written at once; with nothing tagged
        // (mostly so) every byte is 0 and no bit is looked at.
        std::vector<BYTE> packed((std::size_t(bits) + 7) / 8);
        if (m_nTagged != 0)
            for (DWORD i = 0; i < bits; ++i)
                if (m_tagBits[i])
                    packed[i >> 3] = BYTE(packed[i >> 3] | 1 << (i & 7));
        if (!packed.empty())
            ar.Write(packed.data(), UINT(packed.size()));
        ar << DWORD(m_nTagged);
        ar.Flush();
        checksum.Detach();
        ar.Close();
        file->Close();
    } catch (CException&) {
        return 0;
    }
    m_numbers.RemoveAll();
    m_tagBits.clear();
    m_tagBits.shrink_to_fit();
    // What is kept per row (the running balances) is made again for the reloaded rows.
    m_nFirstStaleRow = 0;
    return 1;
}

BOOL CRecordIndex::ReloadFromTempFile(const char* fileName)
{
    if (!fileName || !*fileName)
        return 1;
    try {
        std::unique_ptr<CFile> file = OpenWork(m_pRegister, fileName, FALSE);
        if (!file)
            return 0;
        const ULONGLONG length = file->GetLength();
        CArchive ar(file.get(), CArchive::load, kArchiveBuffer);
        ArchiveChecksum checksum(ar);
        m_numbers.SerializeChecked(ar);
        DWORD bits = 0;
        ar >> bits;
        // The bits can be no more than the entries, nor more than the file holds.
        if (bits != 0 && (bits != DWORD(GetCount()) || bits / 8 > length))
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_tagBits.assign(bits, false);
        // The bytes read at once; only those with a bit set are looked at bit by bit.
        std::vector<BYTE> packed((std::size_t(bits) + 7) / 8);
        if (!packed.empty() && ar.Read(packed.data(), UINT(packed.size())) != packed.size())
            AfxThrowArchiveException(CArchiveException::endOfFile);
        for (DWORD i = 0; i < bits; i += 8) {
            const BYTE b = packed[i >> 3];
            if (b)
                for (DWORD j = 0; j < 8 && i + j < bits; ++j)
                    m_tagBits[i + j] = (b >> j) & 1;
        }
        DWORD tagged = 0;
        ar >> tagged;
        m_nTagged = LONG(tagged);
        m_bFirstTaggedKnown = m_bLastTaggedKnown = 0;
        ar.Close();
        return 1;
    } catch (CException&) {
        Clear();
        return 0;
    }
}

void CRecordIndex::RebuildAllThroughFiles(const std::vector<CRecordIndex*>& indexes, CProgressWnd* progress,
                                          int variant)
{
    if (indexes.empty())
        return;
    CRecordRegister* reg = indexes.front()->m_pRegister;
    // From two hundred records on, the hourglass until every list is whole.
    std::optional<CWaitCursor> wait;
    if (reg->m_allocated.GetCount() >= kWaitBuild)
        wait.emplace();
    for (CRecordIndex* index : indexes)
        index->Clear();
    // One list alone is sorted by its key strings, with the least memory.
    if (indexes.size() == 1 && BuildByKeyStrings(*indexes.front(), progress, variant))
        return;

    // One slot per distinct sort field over all the indexes.
    std::vector<CIndexKeySlot> slots;
    const LONG highest = reg->m_allocated.m_nHighestNumber;
    const std::size_t size = highest >= 0 ? std::size_t(highest) + 1 : 0;
    for (CRecordIndex* index : indexes) {
        const CIndexSortOrder& order = *index->m_pSortOrder;
        for (int k = 0; k < order.GetKeyCount(); ++k) {
            const int field = order.GetKeyField(k);
            if (std::none_of(slots.begin(), slots.end(), [&](const CIndexKeySlot& s) {
                    return s.order->SharesKeyImages(s.key, order, k);
                })) {
                slots.emplace_back();
                slots.back().fieldId = field;
                slots.back().order = &order;
                slots.back().key = k;
                slots.back().records = size;
                slots.back().counted = reg->m_pFieldTable && reg->m_pFieldTable->m_countedFields.Contains(field);
            }
        }
    }

    // The pass: membership of every index and the sort fields' values, once per record.
    // An index without conditions lists every record or none: its members are the
    // register's records themselves, and no set of its own is kept.
    enum : signed char { kSomeRecords = -1, kNoRecord = 0, kEveryRecord = 1 };
    std::vector<signed char> fixed(indexes.size());
    bool anyEvery = false;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const CIndexCriteria& criteria = *indexes[i]->m_pCriteria;
        fixed[i] = criteria.GetConditionCount() != 0 ? kSomeRecords : (criteria.IsInclusive() ? kEveryRecord : kNoRecord);
        anyEvery = anyEvery || fixed[i] == kEveryRecord;
    }
    // A link to the register's own records (a father, a mother) ordered by a value of the
    // linked record that another slot reads anyway (the name) takes its images from that
    // slot, when every record is read: each linked record is then read once, not once
    // more for every record that links to it.
    if (anyEvery)
        for (std::size_t s = 0; s < slots.size(); ++s) {
            CIndexKeySlot& slot = slots[s];
            if (slot.counted || !LinksToOwnRecords(reg, slot.fieldId))
                continue;
            for (std::size_t t = 0; t < slots.size(); ++t)
                if (t != s && !slots[t].counted &&
                    slot.order->TakesLinkedImages(slot.key, *slots[t].order, slots[t].key)) {
                    slot.linkedSource = int(t);
                    break;
                }
        }
    // Reads record n's value of the slot's field through the register and keeps it; a
    // packed record's value is decoded into the slot's own value, made once.
    auto readValue = [&](CIndexKeySlot& slot, LONG n) {
        if (!slot.reading && reg->m_pFieldTable)
            slot.reading.reset(reg->m_pFieldTable->CreateFieldValue(slot.fieldId));
        CFieldRef ref;
        CFieldValue* value = reg->GetRecordField(ref, n, slot.fieldId, variant, slot.reading.get());
        if (!value || !value->IsSet())
            return;
        const BOOL owned = ref.m_bOwned;
        if (owned)
            ref.m_pValue = nullptr, ref.m_bOwned = FALSE;
        slot.Keep(n, *value, owned, value, reg, variant);
    };

    // The slots' fields of a packed record are decoded in one walk of its entry, each field
    // once however many slots order by it.
    std::vector<int> readIds;
    std::vector<std::size_t> readOf(slots.size(), std::size_t(-1));
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (slots[s].counted)
            continue;
        const auto at = std::find(readIds.begin(), readIds.end(), slots[s].fieldId);
        readOf[s] = std::size_t(at - readIds.begin());
        if (at == readIds.end())
            readIds.push_back(slots[s].fieldId);
    }
    std::unique_ptr<CPackedFieldReader> reader;
    if (variant == VariantCurrent && reg->m_pPrototype && !readIds.empty())
        reader = std::make_unique<CPackedFieldReader>(*reg->m_pPrototype, reg, readIds);

    // The byte runs of a large register's slots wait in temporary files while the records
    // are read, each taken back before the first list sorted by it: only the slots of the
    // list being sorted, and those kept for later lists, are then held. A slot whose images
    // links read waits too, and is taken back once every record is read, before the links
    // take its images: at a million records the names held 20 MB while the records were
    // read. A slot's values are read again from the records when its file fails, which
    // needs every record read.
    if (anyEvery && !TempFilesFolder().IsEmpty())
        for (CIndexKeySlot& slot : slots)
            if (!slot.counted && slot.linkedSource < 0)
                slot.StartWaiting(reg);

    std::vector<CRecordBitset> members(indexes.size());
    LONG handled = 0;
    // The records whose sort fields were read: every member of an index is one of them.
    std::size_t readRecords = 0;
    for (LONG n = reg->m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg->m_allocated.FindNext(n + 1)) {
        if (progress)
            progress->SetPos(progress->m_nPos + 1);
        CRecord* record = nullptr;
        bool member = anyEvery;
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            if (fixed[i] != kSomeRecords)
                continue;
            if (!record)
                record = reg->GetRecord(n);
            if (record && indexes[i]->m_pCriteria->Matches(*record, variant)) {
                members[i].Set(n);
                member = true;
            }
        }
        if (!member || slots.empty())
            continue;
        ++readRecords;
        // Each sort field is read from the packed entry when the record is not unpacked,
        // the entry walked once for all of them; an unpacked record's present values are
        // looked at where they are, and a field it holds no value of is passed over.
        const CRecordReadScope scope(reg, n);
        CRecord* loaded = variant == VariantCurrent ? reg->PeekRecord(n) : nullptr;
        if (loaded)
            PrefetchRecordStages(ResidentRecord(reg, n + 12), ResidentRecord(reg, n + 8), ResidentRecord(reg, n + 4));
        bool decoded = false;
        if (!loaded && reader) {
            const CRecordCluster* cluster = reg->GetCluster(n >> 5);
            const BYTE* data = nullptr;
            DWORD length = 0;
            decoded = cluster && cluster->GetFieldBytes(int(n & 31), &data, &length) && reader->Read(data, length);
        }
        for (std::size_t s = 0; s < slots.size(); ++s) {
            CIndexKeySlot& slot = slots[s];
            if (decoded && reader->Reads(readOf[s])) {
                const CFieldValue* value = reader->Value(readOf[s]);
                if (!value->IsSet())
                    continue;
                if (slot.linkedSource >= 0)
                    slot.KeepLink(n, value->GetValueWord());
                else
                    slot.Keep(n, *value, FALSE, nullptr, reg, variant);
                continue;
            }
            if (slot.linkedSource >= 0) {
                CFieldRef ref;
                const CFieldValue* value = loaded ? loaded->PeekField(slot.fieldId, variant)
                                                  : reg->GetRecordField(ref, n, slot.fieldId, variant);
                if (value && value->IsSet())
                    slot.KeepLink(n, value->GetValueWord());
                continue;
            }
            if (loaded && !slot.counted) {
                const CFieldValue* value = loaded->PeekField(slot.fieldId, variant);
                if (value && value->IsSet())
                    slot.Keep(n, *value, FALSE, nullptr, reg, variant);
                continue;
            }
            readValue(slot, n);
        }
        if (++handled % 100 == 0)
            reg->TrimLoadedRecords(FALSE);
    }
    for (CIndexKeySlot& slot : slots)
        slot.EndWaitingBlock();
    // The linked records of a large register's links (a father, a mother: 4 MB each at a
    // million records) wait in temporary files from the end of the pass, read there as the
    // links take their images, until a list sorts by them or their groups are made: at a
    // million records they were held under the names' images as those were taken back and
    // the list by name was sorted, the peak of the rebuild. A file that cannot be made or
    // written costs nothing but the memory; links that cannot be read back are read again
    // from the records.
    std::vector<std::unique_ptr<CLeadRunFile>> linkFiles(slots.size());
    if (!TempFilesFolder().IsEmpty() && size >= std::size_t(kMoveOutThreshold))
        for (std::size_t t = 0; t < slots.size(); ++t) {
            CIndexKeySlot& slot = slots[t];
            if (slot.linkedSource < 0 || slot.linkedRecords.empty())
                continue;
            auto file = std::make_unique<CLeadRunFile>(reg, "lnk");
            if (file->Make() && file->Write(slot.linkedRecords.data(), slot.linkedRecords.size() * sizeof(DWORD))) {
                slot.linkedRecords.Clear();
                linkFiles[t] = std::move(file);
            }
        }
    // Every record read again, after a file that could not be read back; the packed entries
    // read back go again, as in the pass.
    auto readAgain = [&](auto&& each) {
        LONG reread = 0;
        for (LONG n = reg->m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = reg->m_allocated.FindNext(n + 1)) {
            each(n);
            if (++reread % 100 == 0)
                reg->TrimLoadedRecords(FALSE);
        }
    };
    // Takes a waiting slot's runs back from its file, or reads its values again from the
    // records; failures and failedFile note a file that could not be read back.
    int failures = 0;
    CString failedFile;
    auto takeBack = [&](CIndexKeySlot& slot) {
        if (!slot.waiting)
            return;
        CString unread;
        if (slot.TakeBackRuns(reg, unread))
            return;
        if (!unread.IsEmpty()) {
            ++failures;
            failedFile = unread;
        }
        slot.Restart();
        readAgain([&](LONG n) { readValue(slot, n); });
    };
    for (const CIndexKeySlot& slot : slots)
        if (slot.linkedSource >= 0)
            takeBack(slots[std::size_t(slot.linkedSource)]);
    for (std::size_t t = 0; t < slots.size(); ++t) {
        CIndexKeySlot& slot = slots[t];
        if (slot.linkedSource < 0)
            continue;
        const CIndexKeySlot& source = slots[std::size_t(slot.linkedSource)];
        bool took = false;
        if (linkFiles[t]) {
            // The links read where they wait, a block at a time, once the file is checked.
            CLeadRunFile& file = *linkFiles[t];
            constexpr std::size_t kBlock = 16384;
            std::vector<DWORD> block(kBlock);
            std::size_t blockAt = std::size_t(-1);
            const bool readable = file.OpenToRead(reinterpret_cast<BYTE*>(block.data()), kBlock * sizeof(DWORD));
            took = slot.TakeLinkedImages(source, [&](std::size_t i, DWORD& f) {
                if (!readable)
                    return false;
                if (blockAt == std::size_t(-1) || i < blockAt || i >= blockAt + kBlock) {
                    blockAt = i - i % kBlock;
                    const std::size_t want = std::min(kBlock, slot.has.size() - blockAt);
                    if (!file.ReadAt(blockAt * sizeof(DWORD), block.data(), want * sizeof(DWORD))) {
                        blockAt = std::size_t(-1);
                        return false;
                    }
                }
                f = block[i - blockAt];
                return true;
            });
            if (took && slot.linksLost) {
                // The links are read again from the records, and taken in memory.
                ++failures;
                failedFile = file.Name();
                linkFiles[t].reset();
                slot.Restart();
                readAgain([&](LONG n) {
                    CFieldRef ref;
                    const CFieldValue* value = reg->GetRecordField(ref, n, slot.fieldId, variant);
                    if (value && value->IsSet())
                        slot.KeepLink(n, value->GetValueWord());
                });
                took = false;
            }
        }
        if (!took && !linkFiles[t])
            took = slot.TakeLinkedImages(source, [&](std::size_t i, DWORD& f) {
                f = slot.linkedRecords[i];
                return true;
            });
        if (took)
            continue;
        // The source keeps values, not images: the links are read one by one after all.
        linkFiles[t].reset();
        for (std::size_t i = 0; i < slot.has.size(); ++i)
            if (slot.has[i]) {
                slot.has[i] = 0;
                readValue(slot, LONG(i));
            }
        slot.linkedRecords.Clear();
        slot.linkedSource = -1;
    }

    // Each key of an index reads its slot's values; the key's direction comes from the
    // index (numbers holds each slot's key). A key on which every member ties (a field no
    // record has, or the same creation date in every record) is passed over: the keys
    // after it order the records as they would have with it.
    struct IndexKeys {
        std::vector<const CIndexKeySlot*> slots;
        std::vector<int> numbers;
        bool everyKeyRead = true;
    };
    std::vector<IndexKeys> keysOf(indexes.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const CIndexSortOrder& order = *indexes[i]->m_pSortOrder;
        for (int k = 0; k < order.GetKeyCount(); ++k) {
            const CIndexKeySlot* keySlot = nullptr;
            for (const CIndexKeySlot& slot : slots)
                if (slot.order->SharesKeyImages(slot.key, order, k)) {
                    keySlot = &slot;
                    break;
                }
            if (!keySlot)
                keysOf[i].everyKeyRead = false;
            else if (!keySlot->TiesAll(readRecords)) {
                keysOf[i].slots.push_back(keySlot);
                keysOf[i].numbers.push_back(k);
            }
        }
    }
    // The indexes of one key that list every record, and whose key another index sorts by
    // too, are sorted first: their orders serve the later indexes whose last key is the
    // same, and their groups those sorted by the key or by links to it (see below). The
    // others follow in their own order, so that a list by a key no other sorts by (names
    // read from their ends) is not sorted, and its images not held, before the lists that
    // let go of theirs earlier (a registration number's).
    auto serves = [&](std::size_t i) {
        if (indexes[i]->m_pSortOrder->GetKeyCount() != 1 || fixed[i] != kEveryRecord || keysOf[i].slots.size() != 1)
            return false;
        const CIndexKeySlot* slot = keysOf[i].slots[0];
        for (std::size_t j = 0; j < indexes.size(); ++j)
            for (const CIndexKeySlot* other : keysOf[j].slots)
                if (j != i &&
                    (other == slot || (other->linkedSource >= 0 && &slots[std::size_t(other->linkedSource)] == slot)))
                    return true;
        return false;
    };
    std::vector<std::size_t> sequence;
    std::vector<char> early(indexes.size());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if ((early[i] = serves(i)) != 0)
            sequence.push_back(i);
    // The lists that read no more than the slots of those sorted first (or links that read
    // them) come next: they take their order or groups from those lists, whose numbers and
    // groups then go before the lists that take other images back from their files. At a
    // million records the order and groups of the names (8 MB) were held under the
    // registration numbers' images, the peak of the rebuild.
    auto readsOnlyEarly = [&](std::size_t i) {
        for (const CIndexKeySlot* key : keysOf[i].slots) {
            const CIndexKeySlot* read = key->linkedSource >= 0 ? &slots[std::size_t(key->linkedSource)] : key;
            bool served = false;
            for (std::size_t j = 0; j < indexes.size() && !served; ++j)
                served = early[j] && keysOf[j].slots[0] == read;
            if (!served)
                return false;
        }
        return true;
    };
    for (const bool first : {true, false})
        for (std::size_t i = 0; i < indexes.size(); ++i)
            if (!early[i] && readsOnlyEarly(i) == first)
                sequence.push_back(i);

    // A slot's images are given back as soon as the last index that sorts by them (or by
    // links that read them) is sorted, and those of a slot no index sorts by at once: at a
    // million records each list by a text of its own (a registration number, names read
    // from the end) kept more than 20 MB while every other list was sorted.
    constexpr std::size_t kUnused = std::size_t(-1);
    std::vector<std::size_t> lastUse(slots.size(), kUnused);
    for (std::size_t s = 0; s < sequence.size(); ++s)
        for (const CIndexKeySlot* slot : keysOf[sequence[s]].slots) {
            lastUse[std::size_t(slot - slots.data())] = s;
            if (slot->linkedSource >= 0)
                lastUse[std::size_t(slot->linkedSource)] = s;
        }
    for (std::size_t t = 0; t < slots.size(); ++t)
        if (lastUse[t] == kUnused)
            slots[t].Release();

    // The membership sets wait in temporary files while the indexes are sorted one by one;
    // the first index's is sorted at once, so it stays.
    std::vector<std::unique_ptr<CTempFile>> setFiles(indexes.size());
    for (std::size_t s = 1; s < sequence.size(); ++s)
        if (fixed[sequence[s]] == kSomeRecords)
            setFiles[sequence[s]] = MoveSetOut(reg, members[sequence[s]]);

    // A link slot's linked records back from their file, checked; else read again.
    auto takeLinksBack = [&](const CIndexKeySlot* key) {
        const std::size_t t = std::size_t(key - slots.data());
        std::unique_ptr<CLeadRunFile> file = std::move(linkFiles[t]);
        if (!file)
            return;
        CIndexKeySlot& slot = slots[t];
        slot.linkedRecords.AssignZeroed(slot.has.size());
        if (file->OpenToRead(reinterpret_cast<BYTE*>(slot.linkedRecords.data()),
                             slot.linkedRecords.size() * sizeof(DWORD)) &&
            slot.LinksReachTheirSource())
            return;
        ++failures;
        failedFile = file->Name();
        LONG reread = 0;
        for (std::size_t n = 0; n < slot.has.size(); ++n) {
            if (slot.has[n] != 1)
                continue;
            CFieldRef ref;
            const CFieldValue* value = reg->GetRecordField(ref, LONG(n), slot.fieldId, variant);
            slot.linkedRecords[n] = value && value->IsSet() ? value->GetValueWord() : 0;
            // Whatever no longer reaches the source's image lists as a link to no value.
            const DWORD f = slot.linkedRecords[n];
            if (f >= slot.through->has.size() || slot.through->has[f] != 1)
                slot.has[n] = 3;
            if (++reread % 100 == 0)
                reg->TrimLoadedRecords(FALSE);
        }
    };

    // Every record in the order of one key (a slot in one direction), record numbers
    // breaking ties: the order of an index of that key alone that lists every record. The
    // order is read in the index's own numbers, which stay in memory while it serves (a
    // copy of them took 4 MB at a million records through most of the rebuild); the index
    // waits in a file once no later list reads the key.
    struct KeyOrder {
        const CIndexKeySlot* slot;
        bool ascending;
        std::size_t index;
        const CRecordNumberArray* numbers;
    };
    std::vector<KeyOrder> keyOrders;

    // The groups of equal images of a slot that some key order lists whole: each record
    // with an image gets its group's place in the images' ascending order. A list whose
    // sort keys all have groups (a list by father, whose images are the fathers' names, once
    // the list by name is sorted) is sorted by counting, one pass a key, instead of by
    // comparing. The places are a block of their own, given back whole when the groups go:
    // from the program's heap the 4 MB of a million records stayed taken after them.
    struct Groups {
        CWorkArray<DWORD> of;
        DWORD count = 0;
    };
    std::vector<std::unique_ptr<Groups>> groups(slots.size());
    std::vector<char> groupsTried(slots.size());
    auto groupsOf = [&](const CIndexKeySlot* slot) -> const Groups* {
        const std::size_t at = std::size_t(slot - slots.data());
        if (groupsTried[at])
            return groups[at].get();
        const KeyOrder* listed = nullptr;
        for (const KeyOrder& o : keyOrders)
            if (o.slot == slot)
                listed = &o;
        // A slot no list has yet been sorted by may have one later.
        if (!listed)
            return nullptr;
        groupsTried[at] = 1;
        if (slot->imaged != 1)
            return nullptr;
        auto made = std::make_unique<Groups>();
        made->of.AssignZeroed(size);
        DWORD previous = 0;
        bool any = false;
        ForEachNumber(*listed->numbers, [&](DWORD n) {
            if (slot->Rank(n))
                return;
            if (!any || slot->Bytes(n) != slot->Bytes(previous) || slot->Number(n) != slot->Number(previous))
                ++made->count;
            made->of[n] = made->count - 1;
            previous = n;
            any = true;
        });
        // A descending order met the groups last first.
        if (!listed->ascending)
            ForEachNumber(*listed->numbers, [&](DWORD n) {
                if (!slot->Rank(n))
                    made->of[n] = made->count - 1 - made->of[n];
            });
        groups[at] = std::move(made);
        return groups[at].get();
    };

    // Whether no list after the s-th in the sequence reads slot t's images, once t's groups
    // are made: each list that sorts by t, or by a link that reads t's images, has them as
    // its last key and takes its order from a key order already made, or has groups for
    // every key it sorts by (see the sort below, which chooses the same way).
    // How many of list i's keys it sorts by, with the key orders made so far: all but a
    // last key whose order an earlier list gives. Key orders only come before the lists
    // that read them go, so a later list sorts by no more keys than this.
    auto SortedKeysOf = [&](std::size_t i) {
        const std::vector<const CIndexKeySlot*>& keys = keysOf[i].slots;
        bool arrival = false;
        if (!keys.empty() && keysOf[i].everyKeyRead && keys.back()->imaged == 1) {
            const bool up = indexes[i]->m_pSortOrder->IsKeyAscending(keysOf[i].numbers.back()) != 0;
            for (const KeyOrder& o : keyOrders)
                arrival = arrival || (o.slot == keys.back() && o.ascending == up);
        }
        return arrival ? keys.size() - 1 : keys.size();
    };
    // Whether a key reads slot t's images: t's own, or a link's that reads them.
    auto KeyReads = [&](const CIndexKeySlot* key, std::size_t t) {
        return key == &slots[t] ||
            (key->linkedSource >= 0 && std::size_t(key->linkedSource) == t && !key->grouped);
    };
    // Whether a list after the s-th in the sequence sorts by slot t's images or groups.
    auto LaterListsSortBy = [&](std::size_t t, std::size_t s) {
        for (std::size_t later = s + 1; later < sequence.size(); ++later) {
            const std::size_t i = sequence[later];
            const std::size_t sortKeys = SortedKeysOf(i);
            for (std::size_t k = 0; k < sortKeys; ++k)
                if (KeyReads(keysOf[i].slots[k], t))
                    return true;
        }
        return false;
    };
    auto LaterListsNeedNoImagesOf = [&](std::size_t t, std::size_t s) {
        auto reads = [&](const CIndexKeySlot* k) { return KeyReads(k, t); };
        for (std::size_t later = s + 1; later < sequence.size(); ++later) {
            const std::size_t i = sequence[later];
            const std::vector<const CIndexKeySlot*>& keys = keysOf[i].slots;
            if (std::none_of(keys.begin(), keys.end(), reads))
                continue;
            const std::size_t sortKeys = SortedKeysOf(i);
            bool readsSorting = false;
            for (std::size_t k = 0; k < sortKeys; ++k)
                readsSorting = readsSorting || reads(keys[k]);
            if (!readsSorting)
                continue;
            for (std::size_t k = 0; k < sortKeys; ++k) {
                const CIndexKeySlot* key = keys[k];
                if (key->imaged != 1)
                    return false;
                if (key->grouped)
                    continue;
                const std::size_t g = key->linkedSource >= 0 ? std::size_t(key->linkedSource)
                                                             : std::size_t(key - slots.data());
                if (g != t && !(groupsTried[g] && groups[g]))
                    return false;
            }
        }
        return true;
    };

    std::vector<std::unique_ptr<CTempFile>> indexFiles(indexes.size());
    // The lists whose numbers are those of an earlier list (its place in indexes).
    std::vector<std::size_t> copyOf(indexes.size(), kUnused);
    // Room for the entries of one index while they are dealt out by their leading bytes.
    CWorkArray<BYTE> sortRoom;
    for (std::size_t s = 0; s < sequence.size(); ++s) {
        const std::size_t i = sequence[s];
        CRecordIndex* index = indexes[i];
        // A list sorted by one key whose images wait in a file, and which no later list
        // reads, makes its leads as the images are read where they wait; they are taken
        // back only when members tie on their leads. At a million records the names read
        // from their ends, taken back with their places (20 MB), were the peak of the
        // rebuild at its very end.
        CIndexKeySlot* streamed = nullptr;
        if (keysOf[i].slots.size() == 1 && keysOf[i].everyKeyRead) {
            const std::size_t t = std::size_t(keysOf[i].slots[0] - slots.data());
            if (lastUse[t] == s && slots[t].linkedSource < 0 && slots[t].ImagesReadableInFile())
                streamed = &slots[t];
        }
        // Whether the images of the list's key could not be read where they wait.
        bool streamFailed = false;
        auto takeImagesBack = [&] {
            if (streamed)
                takeBack(*std::exchange(streamed, nullptr));
        };
        // The runs of the index's slots back from their files, or read again.
        for (const CIndexKeySlot* keySlot : keysOf[i].slots) {
            if (keySlot != streamed)
                takeBack(slots[std::size_t(keySlot - slots.data())]);
            takeLinksBack(keySlot);
        }
        CRecordBitset& set = fixed[i] == kEveryRecord ? reg->m_allocated : members[i];
        if (setFiles[i]) {
            if (!ReadSetBack(reg, *setFiles[i], set)) {
                // The set is worked out again from the records rather than lost.
                ++failures;
                failedFile = setFiles[i]->GetName();
                set.Clear(TRUE);
                for (LONG n = reg->m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
                     n = reg->m_allocated.FindNext(n + 1)) {
                    CRecord* record = reg->GetRecord(n);
                    if (record && IndexAdmits(*index->m_pCriteria, *record, variant))
                        set.Set(n);
                }
            }
            setFiles[i].reset();
        }
        const LONG count = set.GetCount();

        const CIndexSortOrder& order = *index->m_pSortOrder;
        const std::vector<const CIndexKeySlot*>& keySlots = keysOf[i].slots;
        const std::vector<int>& keyNumbers = keysOf[i].numbers;
        const bool everyKeyRead = keysOf[i].everyKeyRead;
        // Each entry carries the leading bytes (or the number) of its first key's image, so
        // that most comparisons are one integer comparison; records with equal keys go in
        // record-number order, as a build from a source index leaves them. The second key's
        // leading bytes come too: in a list by breed or by owner most records tie on the
        // first key (none given), and their names decide. An entry carries no more leads
        // than the keys it is sorted by: the sort moves the entries about, and a list by
        // father alone moves 24 bytes an entry where two leads would make 44. The entries
        // are packed to four bytes: at a million records the sort holds its entries twice
        // (they are dealt out into a second block), and the eight bytes of padding an entry
        // that eight-byte alignment added came to 16 MB more at the peak of the rebuild.
#pragma pack(push, 4)
        struct Lead {
            unsigned long long prefix;
            unsigned long long prefix2;
            BYTE rank;
            // Whether the leading bytes hold the key's whole image, and its length.
            BYTE whole;
            BYTE length;
        };
        struct EntryOfOne {
            Lead first;
            DWORD n;
        };
        struct EntryOfTwo {
            Lead first;
            Lead second;
            DWORD n;
        };
        // The first key's leading bytes, and its rank above the record number (which is
        // below 2^20): what the entries are dealt out by, in half an entry of one key.
        struct CompactLead {
            unsigned long long prefix;
            DWORD word;
        };
#pragma pack(pop)
        static_assert(kMaxRecordNumber < (1u << 20));
        static_assert(sizeof(EntryOfOne) == 24 && sizeof(EntryOfTwo) == 44);
        // Entries that arrive in the order of the index's last key (ties by record number)
        // need sorting by the keys before it only: a stable sort keeps that order among
        // records whose earlier keys are equal, which is the order the last key and the
        // record numbers would give them.
        const KeyOrder* arrival = nullptr;
        if (!keySlots.empty() && everyKeyRead && keySlots.back()->imaged == 1)
            for (const KeyOrder& o : keyOrders)
                if (o.slot == keySlots.back() && o.ascending == (order.IsKeyAscending(keyNumbers.back()) != 0)) {
                    arrival = &o;
                    break;
                }
        const std::size_t sortKeys = arrival ? keySlots.size() - 1 : keySlots.size();
        const CIndexKeySlot* first = sortKeys < 1 ? nullptr : keySlots[0];
        const CIndexKeySlot* second = sortKeys < 2 ? nullptr : keySlots[1];
        const bool prefixed = first && first->imaged == 1;
        const bool secondPrefixed = second && second->imaged == 1;
        auto makeLead = [](const CIndexKeySlot* slot, bool imaged, bool ascending, DWORD n, Lead& lead) {
            lead.rank = slot ? slot->Rank(n) : 0;
            lead.prefix = lead.prefix2 = 0;
            lead.whole = 0;
            lead.length = 0;
            if (!imaged || lead.rank)
                return;
            lead.whole = 1;
            if (slot->anyBytes) {
                // Past the bytes that every image shares, which order nothing.
                std::string_view b = slot->Bytes(n);
                b.remove_prefix(std::min(slot->SharedLead(), b.size()));
                lead.whole = b.size() <= 16;
                lead.length = BYTE(lead.whole ? b.size() : 0);
                lead.prefix = LeadingBytes(b, 0);
                lead.prefix2 = LeadingBytes(b, 8);
            } else {
                lead.prefix = (unsigned long long)(slot->Number(n)) ^ 0x8000000000000000ull;
            }
            if (!ascending) {
                lead.prefix = ~lead.prefix;
                lead.prefix2 = ~lead.prefix2;
            }
        };
        const bool ascending = first && order.IsKeyAscending(keyNumbers[0]);
        const bool secondAscending = second && order.IsKeyAscending(keyNumbers[1]);
        // Orders two entries by one key's leading bytes: -1 or 1 when they decide, 0 when
        // the key ties, 2 when only the slot's whole images can tell.
        auto compareLeads = [](const CIndexKeySlot* slot, bool imaged, const Lead& x, const Lead& y, DWORD nx,
                               DWORD ny) {
            if (x.rank != y.rank)
                return x.rank < y.rank ? -1 : 1;
            // Values without an image of the same rank tie, whatever the direction.
            if (x.rank)
                return 0;
            if (!imaged)
                return 2;
            if (x.prefix != y.prefix)
                return x.prefix < y.prefix ? -1 : 1;
            if (x.prefix2 != y.prefix2)
                return x.prefix2 < y.prefix2 ? -1 : 1;
            return x.whole && y.whole && x.length == y.length && slot->Number(nx) == slot->Number(ny) ? 0 : 2;
        };
        // Room for n items to deal sorted items out into: one block serves every index's
        // sort, as a new one for each would be faulted in page by page each time.
        auto roomFor = [&](std::size_t n, std::size_t itemBytes) {
            if (sortRoom.size() < n * itemBytes)
                sortRoom.AssignZeroed(n * sizeof(EntryOfTwo));
            return sortRoom.data();
        };
        // The members of a list by a key with leading bytes, in the list's order, straight
        // into the index's numbers: a list of them beside the numbers took 4 MB more at a
        // million records, at the peak of the rebuild. Members that arrive in order are listed as they come, one comparison each.
        // Others are dealt out by the first key's rank and leading bytes held in 12 bytes
        // each, a byte a pass from the last one, each pass keeping the order they had (a
        // byte every member shares costs no pass); only the members that tie on all of those
        // are made whole entries and compared, a run of them at a time. Whole entries (24
        // or 44 bytes) dealt out into a second block took 48 MB and more at a million
        // records: the peak of the rebuild. False, nothing done, when the members all share
        // their leads (their whole entries are then sorted as they come).
        auto sortByCompactLeads = [&](auto& entryOf, auto& forEachMember, auto& before) -> bool {
            using Entry = decltype(entryOf(DWORD(0)));
            const std::size_t n = std::size_t(count);
            bool inOrder = true, any = false;
            // The members in the order of their numbers with their ranks and images read
            // where they wait (a member without an image has none); false when the file
            // fails them.
            auto forEachStreamed = [&](auto&& take) {
                LONG member = set.FindNext(0);
                bool ok = true;
                auto upTo = [&](LONG end) {
                    for (; ok && member < end; member = set.FindNext(member + 1)) {
                        const BYTE rank = streamed->Rank(DWORD(member));
                        ok = rank != 0;
                        if (ok)
                            take(DWORD(member), rank, std::string_view());
                    }
                };
                const bool read = streamed->ReadWaitingImages([&](DWORD m, std::string_view bytes) {
                    upTo(LONG(m));
                    if (ok && member == LONG(m)) {
                        take(m, BYTE(0), bytes);
                        member = set.FindNext(member + 1);
                    }
                });
                if (read)
                    upTo(CRecordBitset::kNumberCount);
                return read && ok;
            };
            if (streamed) {
                // One key alone, ties by record number: the images in its direction.
                std::string previousBytes;
                BYTE previousRank = 0;
                const bool read = forEachStreamed([&](DWORD, BYTE rank, std::string_view bytes) {
                    if (!inOrder)
                        return;
                    if (any && rank != previousRank)
                        inOrder = rank > previousRank;
                    else if (any && rank == 0) {
                        const int c = bytes.compare(previousBytes);
                        inOrder = ascending ? c >= 0 : c <= 0;
                    }
                    previousRank = rank;
                    previousBytes.assign(bytes);
                    any = true;
                });
                if (!read) {
                    streamFailed = true;
                    return false;
                }
            } else {
                Entry previous{};
                forEachMember([&](DWORD m) {
                    if (!inOrder)
                        return;
                    const Entry e = entryOf(m);
                    if (any && before(e, previous))
                        inOrder = false;
                    previous = e;
                    any = true;
                });
            }
            CNumberFiller ordered(index->m_numbers);
            if (inOrder) {
                ordered.Start(n);
                forEachMember([&](DWORD m) { ordered.PushBack(m); });
                return true;
            }
            auto leadOf = [&](DWORD m) {
                Lead lead;
                makeLead(first, prefixed, ascending, m, lead);
                return CompactLead{lead.prefix, m | (DWORD(lead.rank) << 20)};
            };
            // Calls take with each member's lead in the order of the numbers; false when the
            // images' file fails them.
            auto forEachLead = [&](auto&& take) {
                if (!streamed) {
                    forEachMember([&](DWORD m) { take(leadOf(m)); });
                    return true;
                }
                return forEachStreamed([&](DWORD m, BYTE rank, std::string_view bytes) {
                    unsigned long long prefix = 0;
                    if (rank == 0) {
                        prefix = LeadingBytes(bytes, streamed->SharedLead());
                        if (!ascending)
                            prefix = ~prefix;
                    }
                    take(CompactLead{prefix, m | (DWORD(rank) << 20)});
                });
            };
            constexpr int kDigits = 9; // eight bytes of the lead, then the rank
            auto digit = [](const CompactLead& c, int d) {
                return d < 8 ? unsigned((c.prefix >> (8 * d)) & 0xFF) : unsigned(c.word >> 20);
            };
            // The leads are dealt out a chunk at a time, each chunk in a room of its own
            // size, and the sorted chunks merged: a room for every lead at once (12 bytes a
            // member) was the peak of a rebuild at a million records.
            const std::size_t chunks = (n + kDealtChunk - 1) / kDealtChunk;
            bool dealt = false;
            // Each chunk's first lead once dealt: when no chunk needed dealing, whether all
            // the members share their leads.
            std::vector<CompactLead> chunkFirst;
            auto dealChunk = [&](CompactLead* from, std::size_t m) {
                const bool chunkDealt = DealOutInPlace(from, m, kDigits, digit, [&] {
                    return reinterpret_cast<CompactLead*>(roomFor(m, sizeof(CompactLead)));
                });
                dealt = dealt || chunkDealt;
                chunkFirst.push_back(from[0]);
            };
            // Every chunk's leads in memory, one after another; or, while they wait in a
            // file, the chunk being made.
            CWorkArray<CompactLead> leads;
            auto dealInMemory = [&] {
                dealt = false;
                chunkFirst.clear();
                leads.Clear();
                leads.Reserve(n);
                if (!forEachLead([&](const CompactLead& c) { leads.PushBack(c); }) || leads.size() != n) {
                    streamFailed = true;
                    return false;
                }
                for (std::size_t c = 0; c < chunks; ++c)
                    dealChunk(leads.data() + c * kDealtChunk, std::min(kDealtChunk, n - c * kDealtChunk));
                return true;
            };
            // With more than one chunk each sorted chunk waits in a temporary file while the
            // next is made, and comes back a block at a time as the chunks are merged: every
            // lead at once (12 MB at a million records) on top of the images was the peak of
            // the rebuild. A file that cannot be made or written costs nothing but the memory;
            // one that cannot be read back is told of, and the leads are made again.
            std::unique_ptr<CLeadRunFile> runFile;
            if (chunks > 1 && !TempFilesFolder().IsEmpty()) {
                runFile = std::make_unique<CLeadRunFile>(reg);
                if (!runFile->Make())
                    runFile.reset();
            }
            // The file could not be read back: told of once the lists are done.
            auto unreadable = [&] {
                ++failures;
                failedFile = runFile->Name();
                runFile.reset();
            };
            if (runFile) {
                leads.AssignZeroed(kDealtChunk);
                std::size_t filled = 0;
                bool written = true;
                auto writeChunk = [&] {
                    dealChunk(leads.data(), filled);
                    written = written && runFile->Write(leads.data(), filled * sizeof(CompactLead));
                    filled = 0;
                };
                std::size_t made = 0;
                const bool read = forEachLead([&](const CompactLead& c) {
                    if (++made > n)
                        return;
                    leads[filled++] = c;
                    if (filled == kDealtChunk)
                        writeChunk();
                });
                if (!read || made != n) {
                    streamFailed = true;
                    return false;
                }
                if (filled)
                    writeChunk();
                sortRoom.Clear();
                // The chunk's room serves to check the file.
                if (!written || !runFile->OpenToRead(reinterpret_cast<BYTE*>(leads.data()),
                                                     kDealtChunk * sizeof(CompactLead))) {
                    // A write that failed is no loss to tell of: nothing was read.
                    if (written)
                        unreadable();
                    runFile.reset();
                    if (!dealInMemory())
                        return false;
                } else {
                    leads.Clear();
                }
            } else if (!dealInMemory()) {
                return false;
            }
            sortRoom.Clear();
            auto sameLead = [](const CompactLead& x, const CompactLead& y) {
                return x.prefix == y.prefix && x.word >> 20 == y.word >> 20;
            };
            if (!dealt && std::all_of(chunkFirst.begin(), chunkFirst.end(),
                                      [&](const CompactLead& c) { return sameLead(c, chunkFirst[0]); }))
                return false; // every member shares its lead
            // The chunks merged, on equal leads the earlier chunk's first (the order the
            // members came in). A group of members that tie on their leads is compared only
            // when it does not already stand in the list's order (ties of a key whose leads
            // hold its whole images, as they came): at a million records a list by
            // creation minute made every record one group, and copying and sorting it whole
            // took 36 MB more than the leads.
            std::vector<DWORD> group;
            std::vector<Entry> run;
            auto listGroup = [&] {
                bool tiesInOrder = true;
                if (group.size() > 1) {
                    // Only the whole images tell members that tie on their leads apart.
                    takeImagesBack();
                    Entry previousInGroup = entryOf(group[0]);
                    for (std::size_t k = 1; k < group.size() && tiesInOrder; ++k) {
                        const Entry e = entryOf(group[k]);
                        tiesInOrder = !before(e, previousInGroup);
                        previousInGroup = e;
                    }
                }
                if (tiesInOrder) {
                    for (const DWORD m : group)
                        ordered.PushBack(m);
                } else {
                    run.clear();
                    run.reserve(group.size());
                    for (const DWORD m : group)
                        run.push_back(entryOf(m));
                    runsort::SortByRuns(run.data(), run.data() + run.size(), before);
                    for (const Entry& e : run)
                        ordered.PushBack(e.n);
                    if (run.capacity() > 4096)
                        std::vector<Entry>().swap(run);
                }
                group.clear();
                if (group.capacity() > 4096)
                    std::vector<DWORD>().swap(group);
            };
            // Each chunk's leads not yet merged: [at, end) in memory, and for a chunk in the
            // file the leads from `next` to `stop` still there.
            struct Chunk {
                const CompactLead* at;
                const CompactLead* end;
                std::size_t next;
                std::size_t stop;
            };
            constexpr std::size_t kReadBlock = 4096;
            CWorkArray<CompactLead> blocks;
            std::vector<char> seen;
            // A block of a chunk's leads from the file, each one a member met once; false
            // when the file fails or holds what no sort of these members could have made.
            auto refill = [&](std::size_t c, Chunk& k) {
                if (k.at != k.end || k.next == k.stop)
                    return true;
                CompactLead* block = blocks.data() + c * kReadBlock;
                const std::size_t want = std::min(kReadBlock, k.stop - k.next);
                if (!runFile->ReadAt(k.next * sizeof(CompactLead), block, want * sizeof(CompactLead)))
                    return false;
                for (std::size_t j = 0; j < want; ++j) {
                    const DWORD m = block[j].word & 0xFFFFF;
                    if (m >= seen.size() || seen[m] || !set.IsSet(LONG(m)))
                        return false;
                    seen[m] = 1;
                }
                k.at = block;
                k.end = block + want;
                k.next += want;
                return true;
            };
            auto merge = [&]() -> bool {
                ordered.Start(n);
                group.clear();
                std::vector<Chunk> from(chunks);
                for (std::size_t c = 0; c < chunks; ++c) {
                    const std::size_t start = c * kDealtChunk, stop = std::min(n, start + kDealtChunk);
                    if (runFile)
                        from[c] = {nullptr, nullptr, start, stop};
                    else
                        from[c] = {leads.data() + start, leads.data() + stop, 0, 0};
                }
                if (runFile) {
                    blocks.AssignZeroed(chunks * kReadBlock);
                    seen.assign(size, 0);
                    for (std::size_t c = 0; c < chunks; ++c)
                        if (!refill(c, from[c]))
                            return false;
                }
                // The chunks' first leads play through a tree of matches (match_tree.h): a
                // look through all eight chunks of a million records for every lead was most
                // of the merge. Each plays as one number: its rank, its leading bytes, then
                // its chunk, so that on equal leads the earlier chunk goes first; a chunk
                // taken whole plays as a number above every lead's, so that it goes last. A
                // match is one comparison of two numbers at hand, where reaching both chunks'
                // first leads for each match, and up to two comparisons, took an eighth of
                // the merge at a million records.
                static_assert((kMaxRecordNumber + 1) / kDealtChunk < 256, "a chunk's number fits in a byte");
                using HeadKey = unsigned __int128;
                auto headOf = [](const Chunk& k, std::size_t c) {
                    if (k.at == k.end)
                        return (~HeadKey(0) << 8) | HeadKey(c);
                    return (HeadKey(k.at->word >> 20) << 72) | (HeadKey(k.at->prefix) << 8) | HeadKey(c);
                };
                std::vector<HeadKey> heads(chunks);
                for (std::size_t c = 0; c < chunks; ++c)
                    heads[c] = headOf(from[c], c);
                auto wins = [&heads](std::size_t a, std::size_t b) { return heads[a] < heads[b]; };
                CMatchTree<decltype(wins)> tree(chunks, wins);
                CompactLead groupLead{};
                for (std::size_t taken = 0; taken < n; ++taken) {
                    const std::size_t best = tree.Winner();
                    if (from[best].at == from[best].end)
                        return false;
                    const CompactLead next = *from[best].at++;
                    if (runFile && !refill(best, from[best]))
                        return false;
                    heads[best] = headOf(from[best], best);
                    tree.Replay(best);
                    if (!group.empty() && !sameLead(next, groupLead)) {
                        if (group.size() == 1) {
                            // A lead no other member shares: listed at once.
                            ordered.PushBack(group[0]);
                            group.clear();
                        } else {
                            listGroup();
                        }
                    }
                    if (group.empty())
                        groupLead = next;
                    group.push_back(next.word & 0xFFFFF);
                }
                listGroup();
                return true;
            };
            if (!merge()) {
                // The file failed as it was read: the leads are made again in memory.
                blocks.Clear();
                std::vector<char>().swap(seen);
                unreadable();
                if (!dealInMemory())
                    return false;
                sortRoom.Clear();
                merge();
            }
            blocks.Clear();
            return true;
        };
        // Fills, sorts and lists the entries of one shape; the record numbers in order.
        CRecordNumberArray& numbers = index->m_numbers;
        auto sortAndList = [&](auto* shape) {
            using Entry = std::remove_pointer_t<decltype(shape)>;
            constexpr bool kSecond = std::is_same_v<Entry, EntryOfTwo>;
            auto entryOf = [&](DWORD n) {
                Entry e{};
                e.n = n;
                makeLead(first, prefixed, ascending, n, e.first);
                if constexpr (kSecond)
                    makeLead(second, secondPrefixed, secondAscending, n, e.second);
                return e;
            };
            auto forEachMember = [&](auto&& take) {
                if (arrival) {
                    // A list of every record has every record the earlier list has.
                    const bool every = fixed[i] == kEveryRecord;
                    ForEachNumber(*arrival->numbers, [&](DWORD n) {
                        if (every || set.IsSet(LONG(n)))
                            take(n);
                    });
                } else {
                    for (LONG member = set.FindNext(0); member < CRecordBitset::kNumberCount;
                         member = set.FindNext(member + 1))
                        take(DWORD(member));
                }
            };
            // Equal keys are told apart by record number, so any sort gives the one order a
            // stable sort of the record-number order would. A merge sort it is: on keys that
            // repeat in cycles (fathers by name, every hundredth record the same) the quick
            // sort's partitions came out so uneven that it fell back to heap sorting, and the
            // build of such indexes took about three times as long.
            auto before = [&](const Entry& x, const Entry& y) {
                std::size_t from = 0;
                const int c = compareLeads(first, prefixed, x.first, y.first, x.n, y.n);
                if (c == -1 || c == 1)
                    return c < 0;
                if (c == 0) {
                    from = 1;
                    if constexpr (kSecond) {
                        const int c2 = compareLeads(second, secondPrefixed, x.second, y.second, x.n, y.n);
                        if (c2 == -1 || c2 == 1)
                            return c2 < 0;
                        if (c2 == 0)
                            from = 2;
                    }
                }
                for (std::size_t k = from; k < sortKeys; ++k) {
                    const int c = keySlots[k]->Compare(order, keyNumbers[k], x.n, y.n, reg, variant);
                    if (c)
                        return c < 0;
                }
                return arrival ? false : x.n < y.n;
            };
            // The members in the list's order in the index's numbers when sorted by their
            // compact leads (below).
            bool listed = false;
            if (prefixed) {
                listed = sortByCompactLeads(entryOf, forEachMember, before);
                if (streamFailed) {
                    // The images could not be read where they wait: taken back (or read again
                    // from the records), the leads are made from them.
                    streamFailed = false;
                    takeImagesBack();
                    listed = sortByCompactLeads(entryOf, forEachMember, before);
                }
            }
            CWorkArray<Entry> entries;
            if (!listed) {
                takeImagesBack();
                entries.Reserve(std::size_t(count));
                forEachMember([&](DWORD n) { entries.PushBack(entryOf(n)); });
            }
            // Entries that arrive in order (a list whose keys all tie, records entered in the
            // order of their names) cost one comparison each; entries that arrive as long
            // runs (by creation time, newest first) about one comparison each and a merge per
            // pair of runs.
            //
            // Entries in no order by a key with leading bytes are dealt out by the first key's
            // rank and leading bytes, a byte a pass from the last one, each pass keeping the
            // order the entries had; a byte that every entry shares costs no pass. Only the
            // entries that tie on all of those are then compared, a run of them at a time.
            // On distinct names that is about a tenth of the comparisons a merge sort makes.
            if (listed) {
                // Listed in order already, by their compact leads.
            } else if (prefixed) {
                auto sortByLeads = [&](Entry* from, Entry* to) {
                    const std::size_t n = std::size_t(to - from);
                    constexpr int kDigits = 9; // eight bytes of the lead, then the rank
                    auto digit = [](const Entry& e, int d) {
                        return d < 8 ? unsigned((e.first.prefix >> (8 * d)) & 0xFF) : unsigned(e.first.rank);
                    };
                    DealOutInPlace(from, n, kDigits, digit,
                                   [&] { return reinterpret_cast<Entry*>(roomFor(n, sizeof(Entry))); });
                    for (std::size_t p = 0; p < n;) {
                        std::size_t q = p + 1;
                        while (q < n && from[q].first.rank == from[p].first.rank &&
                               from[q].first.prefix == from[p].first.prefix)
                            ++q;
                        if (q - p > 1)
                            runsort::SortByRuns(from + p, from + q, before);
                        p = q;
                    }
                };
                runsort::SortByRuns(entries.begin(), entries.end(), before, sortByLeads);
            } else {
                runsort::SortByRuns(entries.begin(), entries.end(), before);
            }
            if (!listed) {
                // The numbers go in block by block, each written once.
                CNumberFiller filler(numbers);
                filler.Start(entries.size());
                for (const Entry& e : entries)
                    filler.PushBack(e.n);
                entries.Clear();
            }
            // The order serves later lists (see KeyOrder) unless no list after this one
            // reads the key.
            if (!arrival && keySlots.size() == 1 && order.GetKeyCount() == 1 && keySlots[0]->imaged == 1 &&
                fixed[i] == kEveryRecord && lastUse[std::size_t(keySlots[0] - slots.data())] != s)
                keyOrders.push_back({keySlots[0], order.IsKeyAscending(0) != 0, i, &numbers});
        };
        // Each sort key's groups: its own, or for a link that takes its images from another
        // slot, that slot's groups of the linked records (viaLink), or the places of those
        // groups the link holds itself (grouped), read by its own record numbers.
        struct KeyGroups {
            const DWORD* of;
            DWORD count;
            const CIndexKeySlot* slot;
            bool viaLink;
            bool ascending;
        };
        std::vector<KeyGroups> keyGroups;
        for (std::size_t k = 0; k < sortKeys; ++k) {
            const CIndexKeySlot* slot = keySlots[k];
            const bool ascendingKey = order.IsKeyAscending(keyNumbers[k]) != 0;
            if (slot->grouped) {
                keyGroups.push_back({slot->linkedRecords.data(), slot->linkGroups, slot, false, ascendingKey});
                continue;
            }
            const bool viaLink = slot->linkedSource >= 0;
            const Groups* g = slot->imaged != 1 ? nullptr
                                                : groupsOf(viaLink ? &slots[std::size_t(slot->linkedSource)] : slot);
            if (!g)
                break;
            keyGroups.push_back({g->of.data(), g->count, slot, viaLink, ascendingKey});
        }
        // The members in the order they arrive: that of the list's last key when an earlier
        // list gives it, else that of their numbers.
        auto forEachArrived = [&](auto&& take) {
            if (arrival) {
                // A list of every record has every record the earlier list has.
                const bool every = fixed[i] == kEveryRecord;
                ForEachNumber(*arrival->numbers, [&](DWORD n) {
                    if (every || set.IsSet(LONG(n)))
                        take(n);
                });
            } else {
                for (LONG member = set.FindNext(0); member < CRecordBitset::kNumberCount;
                     member = set.FindNext(member + 1))
                    take(DWORD(member));
            }
        };
        if (sortKeys > 0 && keyGroups.size() == sortKeys) {
            // The records in the order they arrive, then sorted stably by each key from the
            // last: the groups in the key's direction, then the values without an image in
            // the order of their ranks, whatever the direction. The first pass reads the
            // members where they are and the last one deals them straight into the index's
            // numbers: a list of the members, a second one to deal them into and the numbers
            // made last (12 MB at a million records) were the peak of the rebuild.
            std::size_t total = 0;
            // The members as the previous pass left them; empty before the first pass.
            CWorkArray<DWORD> from, to;
            CWorkArray<DWORD> starts;
            std::vector<BYTE*> blocks;
            for (std::size_t k = keyGroups.size(); k-- > 0;) {
                const KeyGroups& key = keyGroups[k];
                const DWORD places = key.count;
                auto place = [&](DWORD n) {
                    const BYTE rank = key.slot->Rank(n);
                    if (rank)
                        return places + rank - 1;
                    const DWORD g = key.of[key.viaLink ? key.slot->linkedRecords[n] : n];
                    return key.ascending ? g : places - 1 - g;
                };
                auto forEachFrom = [&](auto&& take) {
                    if (k + 1 == keyGroups.size())
                        forEachArrived(take);
                    else
                        for (const DWORD n : from)
                            take(n);
                };
                starts.AssignZeroed(std::size_t(places) + 4);
                total = 0;
                // Place p is counted at p + 1, so that the sums below give each place's first.
                InBatches(forEachFrom, place, starts.data() + 1, [&](const DWORD*, const DWORD* at, std::size_t count) {
                    for (std::size_t j = 0; j < count; ++j)
                        ++starts[at[j] + 1];
                    total += count;
                });
                for (std::size_t b = 1; b < starts.size(); ++b)
                    starts[b] += starts[b - 1];
                // Each member goes where its place's counter says, the counter moving on; the
                // batch's destinations are asked for before the members are written there.
                auto dealTo = [&](auto slot) {
                    InBatches(forEachFrom, place, starts.data(),
                              [&](const DWORD* members, const DWORD* at, std::size_t count) {
                                  DWORD dealt[kBatch];
                                  for (std::size_t j = 0; j < count; ++j) {
                                      dealt[j] = starts[at[j]]++;
                                      __builtin_prefetch(slot(dealt[j]), 1);
                                  }
                                  for (std::size_t j = 0; j < count; ++j)
                                      std::memcpy(slot(dealt[j]), &members[j], 4);
                              });
                };
                if (k > 0) {
                    to.AssignZeroed(total);
                    dealTo([&](DWORD p) { return &to[p]; });
                    from.Clear();
                    std::swap(from, to);
                    continue;
                }
                numbers.SetCountToFill(DWORD(total));
                const DWORD perBlock = numbers.GetItemsPerBlock();
                blocks.resize(numbers.GetBlockCount());
                for (DWORD b = 0; b < blocks.size(); ++b)
                    blocks[b] = numbers.GetBlock(b);
                // Blocks of a power of two items (all the program makes) are found by a
                // shift rather than a division.
                if (perBlock && (perBlock & (perBlock - 1)) == 0) {
                    const int shift = __builtin_ctz(perBlock);
                    dealTo([&](DWORD p) { return blocks[p >> shift] + 4 * std::size_t(p & (perBlock - 1)); });
                } else {
                    dealTo([&](DWORD p) { return blocks[p / perBlock] + 4 * std::size_t(p % perBlock); });
                }
            }
        } else if (sortKeys == 0 && arrival && fixed[i] == kEveryRecord &&
                   index->m_bTrackTags == indexes[arrival->index]->m_bTrackTags) {
            // Every record in the order of an earlier list of every record: the list's
            // numbers and tag bits are that list's, read from its temporary file (or copied)
            // once every list is whole. Copied now, they went out to a file of their own: at
            // a million records a pedigree's lists by breed, owner and the like, whose first
            // keys no record has, wrote 4 MB each.
            copyOf[i] = arrival->index;
        } else if (sortKeys == 0) {
            // The members need no sorting: they go straight into the numbers, counted first.
            // A list of them before the numbers took 4 MB more at a million records.
            std::size_t members = 0;
            forEachArrived([&](DWORD) { ++members; });
            CNumberFiller filler(numbers);
            filler.Start(members);
            forEachArrived([&](DWORD n) { filler.PushBack(n); });
        } else if (sortKeys == 1) {
            sortAndList(static_cast<EntryOfOne*>(nullptr));
        } else {
            sortAndList(static_cast<EntryOfTwo*>(nullptr));
        }
        if (&set != &reg->m_allocated)
            set.Clear(TRUE);
        // The room goes back between the sorts: a list that takes a slot's runs back from
        // their file comes after it, and most lists take their order from an earlier one
        // without sorting.
        sortRoom.Clear();

        // A large index waits in a temporary file while the others are sorted; the last
        // has none after it, and one whose order serves later lists waits once it no
        // longer does.
        const bool last = s + 1 == sequence.size();
        auto finish = [&](std::size_t j, bool finished) {
            CRecordIndex* built = indexes[j];
            std::unique_ptr<CTempFile> name =
                !last && built->GetCount() >= kMoveOutThreshold ? NewTempName("idx") : nullptr;
            if (name && built->FinishBuild(name->GetName()))
                indexFiles[j] = std::move(name);
            else if (!finished)
                built->FinishBuild(nullptr);
        };
        // A list that copies an earlier one's numbers is filled at the end.
        if (copyOf[i] == kUnused) {
            if (std::none_of(keyOrders.begin(), keyOrders.end(), [i](const KeyOrder& o) { return o.index == i; }))
                finish(i, false);
            else
                index->FinishBuild(nullptr);
        }
        for (std::size_t t = 0; t < slots.size(); ++t) {
            if (lastUse[t] != s)
                continue;
            const CIndexKeySlot* done = &slots[t];
            for (const KeyOrder& o : keyOrders)
                if (o.slot == done)
                    finish(o.index, true);
            keyOrders.erase(std::remove_if(keyOrders.begin(), keyOrders.end(),
                                           [done](const KeyOrder& o) { return o.slot == done; }),
                            keyOrders.end());
            groups[t].reset();
            slots[t].Release();
            linkFiles[t].reset();
        }
        // A slot some list is now in the order of needs its images no more when every list
        // still to be sorted that reads it takes its order from an earlier list (the slot
        // its last key) or is sorted by counting its keys' groups: its groups are made
        // now, and its images go. At a million records the names' images (20 MB) were
        // held through every list after the one by name.
        for (std::size_t t = 0; t < slots.size(); ++t) {
            CIndexKeySlot& slot = slots[t];
            if (lastUse[t] == kUnused || lastUse[t] <= s || slot.imaged != 1 || slot.through || slot.imagesGone ||
                !slot.stored || !std::any_of(keyOrders.begin(), keyOrders.end(),
                                              [&slot](const KeyOrder& o) { return o.slot == &slot; }))
                continue;
            if (!LaterListsNeedNoImagesOf(t, s) || !groupsOf(&slot))
                continue;
            slot.LetImagesGo();
            // The links that read the images take their groups' places instead, so that
            // the groups can go once no list still to be sorted reads them itself: at a
            // million records the names' groups (4 MB) were held through every list by
            // father or mother, and each list by a parent counted places for every name.
            for (CIndexKeySlot& link : slots)
                if (link.through == &slot && !link.grouped && !link.has.empty()) {
                    takeLinksBack(&link);
                    link.TakeLinkedGroups(groups[t]->of, groups[t]->count);
                }
        }
        // A slot's groups go once no list still to be sorted sorts by them: at a million
        // records the names' groups (4 MB) were held through every list that only takes
        // its order from the list by name, and the images it took back.
        for (std::size_t t = 0; t < slots.size(); ++t)
            if (groups[t] && !LaterListsSortBy(t, s))
                groups[t].reset();
        if (progress)
            progress->SetPos(progress->m_nPos + int(reg->m_allocated.GetCount()));
    }
    sortRoom.Clear();
    groups.clear();
    keyOrders.clear();
    linkFiles.clear();
    slots.clear();
    members.clear();

    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (!indexFiles[i])
            continue;
        if (!indexes[i]->ReloadFromTempFile(indexFiles[i]->GetName())) {
            ++failures;
            failedFile = indexFiles[i]->GetName();
            indexFiles[i].reset();
            // Built again without temporary files.
            indexes[i]->Clear();
            for (LONG n = reg->m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
                 n = reg->m_allocated.FindNext(n + 1)) {
                CRecord* record = reg->GetRecord(n);
                if (record && IndexAdmits(*indexes[i]->m_pCriteria, *record, variant))
                    indexes[i]->m_numbers.Add(DWORD(n));
            }
            indexes[i]->SortNumbers(variant);
            indexes[i]->RecomputeTagBits();
        }
        // The lists with the same numbers are read from the same file: their numbers wait
        // there too until first needed.
        for (std::size_t j = 0; j < indexes.size(); ++j) {
            if (copyOf[j] != i || !indexFiles[i])
                continue;
            if (!indexes[j]->ReloadFromTempFile(indexFiles[i]->GetName())) {
                ++failures;
                failedFile = indexFiles[i]->GetName();
                continue;
            }
            copyOf[j] = kUnused;
        }
        indexFiles[i].reset();
    }
    // The others copy the numbers that stayed in memory (or were read back, or built again).
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (copyOf[i] != kUnused) {
            indexes[i]->m_numbers = indexes[copyOf[i]]->m_numbers;
            indexes[i]->FinishBuild(nullptr);
        }
    if (failures)
        ErrorBox(nullptr, 0,
                 "A temporary file of the index rebuild could not be read back (%s). The indexes were rebuilt "
                 "from the records instead.",
                 failedFile.GetString());
}
