// A register of 100,000 records: saving it, loading it back, and reading one field of
// every record straight from the packed entries.
#include "bench/bench_support.h"
#include "bench/register_bytes.h"
#include "core/containers/slab_pool.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/base/heap_release.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/compare_operators.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr LONG kRecords = 100000;

enum : int {
    kFlag = 1,
    kName = 2,
    kNotes = 3,
    kBorn = 4,
    kTime = 5,
    kPrice = 6,
    kSire = 7,
    kDam = 8,
    kCount = 9,
    kColour = 10, // tokenised
};

const CFieldTable& BenchTable();

class CBenchRecord : public CRecord {
    DECLARE_DYNCREATE(CBenchRecord)
public:
    CBenchRecord() { m_pFieldTable = &BenchTable(); }
};

IMPLEMENT_DYNCREATE(CBenchRecord, CRecord)

const CFieldTable& BenchTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CBenchRecord);
        t->m_strTypeKey = "Bench";
        t->m_byRecordType = 0xB1;
        t->m_byCurrentLayout = 3;
        t->m_byFlagByteLimit = 1;
        t->AddField(kFlag, FieldKindFlag);
        t->AddField(kName, FieldKindText);
        t->AddField(kNotes, FieldKindText);
        t->AddField(kBorn, FieldKindDate);
        t->AddField(kTime, FieldKindTime);
        t->AddField(kPrice, FieldKindCurrency);
        t->AddField(kSire, FieldKindLink);
        t->AddField(kDam, FieldKindLink);
        t->AddField(kCount, FieldKindInt);
        t->AddField(kColour, FieldKindText);
        t->AddTokenisedField(kColour);
        t->Complete();
        return t;
    }();
    return *table;
}

// The document's parts of a register, empty.
class CEmptyParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive& ar, CRecordRegister&) override { Word(ar); }
    void SerializeLastSearch(CArchive& ar, CRecordRegister&) override { Word(ar); }
    void SerializeSavedSearches(CArchive& ar, CRecordRegister&) override { Word(ar); }
    void SerializeItemLists(CArchive& ar, CRecordRegister&, WORD) override { Word(ar); }
    void ResetParts(CRecordRegister&) override { }

private:
    static void Word(CArchive& ar)
    {
        WORD w = 0;
        if (ar.IsStoring())
            ar << w;
        else
            ar >> w;
    }
};

CEmptyParts g_parts;

void Fill(CRecord& r, LONG n)
{
    r.SetFlagField(kFlag, n & 1);
    r.SetTextField(kName, ("Animal number " + std::to_string(n)).c_str());
    if (n % 3 == 0)
        r.SetTextField(kNotes, "Bred from a long line of champions; good temperament.");
    r.SetDate(kBorn, DateValue(1980 + int(n % 40), 1 + int(n % 12), 1 + int(n % 28)));
    r.SetTime(kTime, n % 1440);
    CurrencyValue price = CurrencyValue::GivenZero();
    price.packed = DWORD(n) * 7;
    r.SetCurrency(kPrice, price);
    if (n > 1) {
        r.SetLink(kSire, DWORD(n / 2));
        r.SetLink(kDam, DWORD(n / 2 - 1));
    }
    r.SetInt(kCount, LONG(n % 9000));
    static const char* const colours[] = {"Black", "Blue Cream", "Chocolate Tortie Point", "Red Silver Tabby", "Lilac"};
    r.SetTextField(kColour, colours[n % 5]);
}

std::unique_ptr<CRecordRegister> NewRegister()
{
    SetRegisterPartsPersistence(&g_parts);
    auto reg = std::make_unique<CRecordRegister>();
    reg->Attach(nullptr, &BenchTable());
    return reg;
}

std::unique_ptr<CRecordRegister> FilledRegister(LONG records = kRecords)
{
    auto reg = NewRegister();
    for (LONG n = 0; n < records; ++n) {
        Fill(*reg->AddNewRecord(), n);
        // Keep the unpacked records bounded, as the register's trimming does.
        if (n % 4096 == 4095)
            reg->PackChangedClusters();
    }
    reg->PackChangedClusters();
    return reg;
}

std::vector<BYTE> Save(CRecordRegister& reg)
{
    return benchsupport::SaveRegisterBytes(reg);
}
void Load(CRecordRegister& reg, const std::vector<BYTE>& bytes)
{
    benchsupport::LoadRegisterBytes(reg, bytes);
}

// The saved form of the filled register of kRecords records, made once for every
// benchmark that starts from it (the benchmark library calls each one more than once).
std::vector<BYTE>& SavedBytesHeld()
{
    static std::vector<BYTE> bytes;
    return bytes;
}
const std::vector<BYTE>& SavedBytes()
{
    std::vector<BYTE>& bytes = SavedBytesHeld();
    if (bytes.empty())
        bytes = Save(*FilledRegister());
    return bytes;
}

void BM_SaveRegister(benchmark::State& state)
{
    auto reg = FilledRegister();
    ULONGLONG size = 0;
    // Into a memory file through an archive, as the baseline writes; the bytes are not
    // copied out afterwards, since the baseline does not copy them either.
    for (auto _ : state) {
        CMemFile file(1 << 20);
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum(ar);
        reg->Serialize(ar, FALSE, 0, 0);
        ar.Flush();
        checksum.Detach();
        ar.Close();
        size = file.GetLength();
        benchmark::DoNotOptimize(size);
    }
    auto back = NewRegister();
    Load(*back, Save(*reg));
    if (back->m_allocated.GetCount() != kRecords)
        state.SkipWithError("the saved register does not load back whole");
    state.counters["bytes"] = double(size);
    state.counters["records"] = double(kRecords);
}
BENCHMARK(BM_SaveRegister)->Unit(benchmark::kMillisecond);

void BM_LoadRegister(benchmark::State& state)
{
    const std::vector<BYTE>& bytes = SavedBytes();
    auto reg = NewRegister();
    for (auto _ : state) {
        Load(*reg, bytes);
        benchmark::DoNotOptimize(reg->m_allocated.GetCount());
    }
    if (reg->m_allocated.GetCount() != kRecords)
        state.SkipWithError("records lost");
    state.counters["records"] = double(kRecords);
}
BENCHMARK(BM_LoadRegister)->Unit(benchmark::kMillisecond);

// The baselines of saving and loading: the same bytes written to (read from) a memory
// file through an archive, with one checksum pass over them. The checksum folds only
// inside an open block, as the register's own blocks are, so the pass opens one.
void BM_WriteSameBytesWithChecksum(benchmark::State& state)
{
    const std::vector<BYTE>& bytes = SavedBytes();
    for (auto _ : state) {
        CMemFile file(1 << 20);
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum;
        checksum.BeginBlock();
        checksum.FoldBytes(bytes.data(), UINT(bytes.size()));
        benchmark::DoNotOptimize(checksum.EndBlock());
        ar.Write(bytes.data(), UINT(bytes.size()));
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
}
BENCHMARK(BM_WriteSameBytesWithChecksum)->Unit(benchmark::kMillisecond);

void BM_ReadSameBytesWithChecksum(benchmark::State& state)
{
    const std::vector<BYTE>& bytes = SavedBytes();
    std::vector<BYTE> back(bytes.size());
    for (auto _ : state) {
        CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()), 0);
        CArchive ar(&file, CArchive::load);
        ar.Read(back.data(), UINT(back.size()));
        ArchiveChecksum checksum;
        checksum.BeginBlock();
        checksum.FoldBytes(back.data(), UINT(back.size()));
        benchmark::DoNotOptimize(checksum.EndBlock());
        benchmark::DoNotOptimize(back.data());
    }
}
BENCHMARK(BM_ReadSameBytesWithChecksum)->Unit(benchmark::kMillisecond);

// The sum BM_ReadOneFieldEach forms for one field, read here from records
// unpacked whole (a separate register), so that the packed reading is checked
// against the records themselves.
LONG SumFromUnpackedRecords(const std::vector<BYTE>& bytes, int field)
{
    auto reg = NewRegister();
    Load(*reg, bytes);
    LONG sum = 0;
    for (LONG n = 0; n < kRecords; ++n) {
        CRecord* r = reg->GetRecord(n);
        sum += r->GetIntOr(field, 0) + r->GetTextOr(field, nullptr).GetLength();
        if (n % 4096 == 4095)
            reg->TrimLoadedRecords(FALSE);
    }
    return sum;
}

// One field of every record read from the packed entries, no record unpacked.
// The name field (a plain text) is the baseline of unpacking whole records.
void BM_ReadOneFieldEach(benchmark::State& state)
{
    const std::vector<BYTE>& bytes = SavedBytes();
    auto reg = NewRegister();
    Load(*reg, bytes);
    if (reg->m_allocated.GetCount() != kRecords) {
        state.SkipWithError("records lost");
        return;
    }
    const int field = int(state.range(0));
    const LONG expected = SumFromUnpackedRecords(bytes, field);
    LONG sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (LONG n = 0; n < kRecords; ++n) {
            CFieldRef ref(reg.get(), n, field);
            sum += ref.GetIntOr(0) + ref.GetTextOr(nullptr).GetLength();
        }
        benchmark::DoNotOptimize(sum);
    }
    if (reg->m_nUnpacked != 0)
        state.SkipWithError("records were unpacked");
    else if (sum != expected)
        state.SkipWithError(("read " + std::to_string(sum) + ", the records hold " + std::to_string(expected)).c_str());
    state.counters["records"] = double(kRecords);
}
BENCHMARK(BM_ReadOneFieldEach)
    ->Arg(kName)
    ->Arg(kFlag)
    ->Arg(kSire)
    ->Arg(kCount)
    ->Arg(kColour)
    ->Unit(benchmark::kMillisecond);

// Every record unpacked whole; the count field's sum is checked against the
// values the records were filled with.
void BM_UnpackEachRecord(benchmark::State& state)
{
    const std::vector<BYTE>& bytes = SavedBytes();
    auto reg = NewRegister();
    long long expected = 0;
    for (LONG n = 0; n < kRecords; ++n)
        expected += n % 9000;
    long long sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Load(*reg, bytes);
        state.ResumeTiming();
        sum = 0;
        for (LONG n = 0; n < kRecords; ++n)
            sum += reg->GetRecord(n)->GetIntOr(kCount, 0);
        benchmark::DoNotOptimize(sum);
    }
    if (sum != expected)
        state.SkipWithError(("the count fields sum to " + std::to_string(sum)).c_str());
}
BENCHMARK(BM_UnpackEachRecord)->Unit(benchmark::kMillisecond);

// A register of that many records saved and opened again from its saved form, every
// record packed; null when records were lost on the way. The saved form of each size
// is made once and kept in a file of a private folder, so that nothing of it stays in
// memory between openings (the memory benchmarks measure what the opened register
// holds); the shared bytes of the smaller register are let go first for the same reason.
std::unique_ptr<CRecordRegister> OpenedRegister(LONG records)
{
    SavedBytesHeld().clear();
    SavedBytesHeld().shrink_to_fit();
    static benchsupport::CPrivateFolder folder("register");
    const benchsupport::fs::path file = folder.Path() / ("register_" + std::to_string(records) + ".bin");
    std::vector<BYTE> bytes;
    std::error_code ec;
    if (const std::uintmax_t size = benchsupport::fs::file_size(file, ec); !ec) {
        // Straight into one buffer of the file's size.
        std::ifstream in(file, std::ios::binary);
        bytes.resize(std::size_t(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
            return nullptr;
    } else {
        bytes = Save(*FilledRegister(records));
        std::ofstream out(file, std::ios::binary);
        if (!folder.IsMade() || !out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
            return nullptr;
    }
    auto reg = NewRegister();
    Load(*reg, bytes);
    if (reg->m_allocated.GetCount() != records)
        return nullptr;
    return reg;
}

// Memory given back: a register of 1,000,000 records opened from its saved form, then
// three passes that unpack every record, each followed by the trimming of loaded records
// that the register's idle step does, then the program's idle release of unused memory.
// Resident memory after opening, its peak during the passes, right after the passes and
// after the idle release, each with its ratio to the opened size: the passes here hold
// every record unpacked at once (the program's own passes trim every hundred records; see
// large_database_bench for those), so the memory right after them is that of a million
// unpacked records; after the idle release it must come back within 1.5 times the opened
// size.
void BM_MemoryAfterFullPasses(benchmark::State& state)
{
    constexpr LONG kMany = 1000000;
    for (auto _ : state) {
        auto reg = OpenedRegister(kMany);
        if (!reg) {
            state.SkipWithError("records lost");
            return;
        }
        ReleaseUnusedSmallObjectSlabs();
        ReleaseUnusedSmallObjectSlabs();
        const double opened = double(VlResidentMemoryBytes()) / 1048576;
        benchsupport::ResetPeakResident();
        long long sum = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (LONG n = 0; n < kMany; ++n)
                sum += reg->GetRecord(n)->GetIntOr(kCount, 0);
            reg->TrimLoadedRecords(FALSE);
        }
        const double passes = double(VlResidentMemoryBytes()) / 1048576;
        const double peak = benchsupport::PeakResidentMegabytes();
        long long expected = 0;
        for (LONG n = 0; n < kMany; ++n)
            expected += n % 9000;
        if (sum != 3 * expected) {
            state.SkipWithError("the passes read other values than the records were filled with");
            return;
        }
        // Two idle moments a second apart, as the program's idle time releases.
        for (int idle = 0; idle < 2; ++idle) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            ReleaseUnusedSmallObjectSlabsAtIdle();
        }
        const double released = double(VlResidentMemoryBytes()) / 1048576;
        state.counters["opened_MB"] = opened;
        state.counters["peak_MB"] = peak;
        state.counters["after_passes_MB"] = passes;
        state.counters["after_idle_MB"] = released;
        state.counters["x_peak"] = peak / opened;
        state.counters["x_after_passes"] = passes / opened;
        state.counters["x_after_idle"] = released / opened;
        // The goal holds the memory after the idle release; the peak and the memory right
        // after the passes are those of every record held unpacked at once, printed for
        // what they are and not held.
        char label[240];
        std::snprintf(label, sizeof label,
                      "goal: after the idle release %.2fx the opened size (%.0f MB of %.0f MB; goal 1.5x); not held: "
                      "the passes' peak %.2fx (%.0f MB), every record unpacked at once",
                      released / opened, released, opened, peak / opened, peak);
        state.SetLabel(label);
        std::fprintf(stderr, "memory after full passes: %s\n", label);
        if (released > 1.5 * opened) {
            state.SkipWithError(("the memory of the passes stayed with the process: " + std::string(label)).c_str());
            return;
        }
        state.SetIterationTime(1);
    }
}
BENCHMARK(BM_MemoryAfterFullPasses)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peak of a pass as the program makes one: a register of 1,000,000 records opened
// from its saved form and three searches through an index of every record for a value no
// record holds, so that every record is unpacked and tested, each search trimming the
// loaded records as it goes. Resident memory after opening and its peak over the
// searches; the peak must stay within twice the opened size.
void BM_PeakOverSearchPasses(benchmark::State& state)
{
    constexpr LONG kMany = 1000000;
    for (auto _ : state) {
        auto reg = OpenedRegister(kMany);
        if (!reg) {
            state.SkipWithError("records lost");
            return;
        }
        CSortOrder byNumber;
        CSelectionCriteria every;
        every.m_nMode = CSelectionCriteria::kRelaxed;
        CRecordIndex index("#0", "Every record", reg.get(), byNumber, every, FALSE, FALSE, 35);
        CRecordIndex::RebuildAllThroughFiles({&index}, nullptr, VariantCurrent);
        CSelectionCriteria none;
        none.m_nMode = CSelectionCriteria::kRestrictive;
        auto* match = new CIntMatch(kCount);
        match->m_nMode = kModeSpecific;
        match->m_nOperator = OperatorEqual;
        match->m_nOperand = -1;
        none.AddCondition(match);
        ReleaseUnusedSmallObjectSlabs();
        ReleaseUnusedSmallObjectSlabs();
        const double opened = benchsupport::ResidentMegabytes();
        benchsupport::ResetPeakResident();
        benchsupport::CStopwatch watch;
        bool found = false;
        for (int pass = 0; pass < 3; ++pass)
            found = found || index.Search(none, 0, -1, 0, VariantCurrent) != CRecordIndex::kNotFound;
        const double cpu = watch.Cpu();
        const double peak = benchsupport::PeakResidentMegabytes();
        state.counters["opened_MB"] = opened;
        state.counters["peak_MB"] = peak;
        state.counters["ratio"] = peak / opened;
        state.counters["cpu_s_per_pass"] = cpu / 3;
        if (found || index.GetCount() != kMany) {
            state.SkipWithError("the search found a record that holds no such value");
            return;
        }
        if (peak > 2 * opened) {
            state.SkipWithError("a search over every record held more than twice the opened size");
            return;
        }
        state.SetIterationTime(watch.Wall());
    }
}
BENCHMARK(BM_PeakOverSearchPasses)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
