// Saving a database of 100,000 animals (the benchmark pedigree, pedgen.py 100000 30 7, see
// bench_support.h) through SaveObjectFile behind its progress bar: the bytes are counted
// first and the bar follows the bytes written.
// - Baseline, in the same run: the same save with the progress window suppressed, which
//   counts nothing ahead. Goal: with progress within 1.1 times the baseline ("x_quiet").
// The check: both files hold the same bytes, and the saved database opens with 100,000
// animals.
#include "animals/animal_record.h"
#include "bench/animal_names.h"
#include "bench/bench_support.h"
#include "bench/unattended.h"
#include "database/document/register_parts.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/object_transfer.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/dates/date_value.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kGenerations = 30;

void InstallOnce()
{
    static const bool done = [] {
        VlEnsureGuiEngine();
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterAnimalKind();
        SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
        InstallUnattendedAnswers();
        return true;
    }();
    (void)done;
}

// What the database file holds, as the database's own save writes it.
class CFileContent : public CObject {
public:
    explicit CFileContent(CDatabaseDoc& doc) : m_doc(doc) {}
    void Serialize(CArchive& ar) override { m_doc.SerializeFile(ar); }

private:
    CDatabaseDoc& m_doc;
};

bool Fill(CMainDatabaseDoc& doc, const std::vector<PedigreeRow>& rows)
{
    CRecordRegister& animals = doc.GetMainRegister(kRegAnimal);
    const uint32_t perGeneration = std::max<uint32_t>(2, kAnimals / kGenerations);
    constexpr uint32_t kBatch = 4096;
    for (uint32_t first = 0; first < kAnimals; first += kBatch) {
        doc.BeginChanges(0);
        for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
            const PedigreeRow& r = rows[i];
            CRecord* a = animals.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!a)
                return false;
            FillPedigreeAnimal(*a, r, r.id, i, perGeneration, kGenerations);
            animals.ApplyRecordChange(a);
        }
        doc.CommitChanges(TRUE, nullptr);
        animals.TrimLoadedRecords(FALSE);
    }
    return true;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SaveWithProgress(benchmark::State& state)
{
    InstallOnce();
    CPrivateFolder folder("save-progress");
    if (!folder.IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    CMainDatabaseDoc doc;
    doc.CreateStandardIndexes();
    if (!Fill(doc, GeneratePedigree(kAnimals, kGenerations, 7))) {
        state.SkipWithError("the animals were not added");
        return;
    }
    CFileContent content(doc);
    const std::string quietPath = (folder.Path() / "quiet.vdb").string();
    const std::string shownPath = (folder.Path() / "shown.vdb").string();
    std::vector<double> quietCpu, shownCpu, quietWall, shownWall;
    for (auto _ : state) {
        // Alternating, several times, so that both see the same state of a busy machine.
        for (int round = 0; round < 5; ++round) {
            {
                CStopwatch watch;
                if (!SaveObjectFile(quietPath.c_str(), "quiet", &content, nullptr, nullptr, TRUE)) {
                    state.SkipWithError("the quiet save failed");
                    return;
                }
                quietCpu.push_back(watch.Cpu());
                quietWall.push_back(watch.Wall());
            }
            {
                CStopwatch watch;
                if (!SaveObjectFile(shownPath.c_str(), "shown", &content, nullptr, nullptr, FALSE)) {
                    state.SkipWithError("the save with progress failed");
                    return;
                }
                shownCpu.push_back(watch.Cpu());
                shownWall.push_back(watch.Wall());
            }
        }
    }
    if (Bytes(quietPath) != Bytes(shownPath)) {
        state.SkipWithError("the two saves wrote different files");
        return;
    }
    CMainDatabaseDoc opened;
    if (!opened.OnOpenDocument(shownPath.c_str()) ||
        opened.GetMainRegister(kRegAnimal).m_allocated.CountBits() != LONG(kAnimals)) {
        state.SkipWithError("the saved database does not hold every animal");
        return;
    }
    const double quiet = Median(quietCpu), shown = Median(shownCpu);
    state.counters["quiet_s"] = quiet;
    state.counters["progress_s"] = shown;
    state.counters["quiet_wall_s"] = Median(quietWall);
    state.counters["progress_wall_s"] = Median(shownWall);
    state.counters["x_quiet"] = quiet > 0 ? shown / quiet : 0;
}

} // namespace

BENCHMARK(SaveWithProgress)->Unit(benchmark::kMillisecond)->Iterations(1);
