// The trial matings listed by the inbreeding of their offspring, highest first, over the
// benchmark pedigree (pedgen.py 100000 30 7, see bench_support.h): 10,000 trial matings of
// parents from the last generations, added through the change cycle as an import adds them.
// One pass orders the whole list as a breeder who sorts it by the coefficient waits for it:
// the F% of every trial mating read as the inbreeding table's column reads it (the field
// reference "<InbreedingCoefficient,0>", through the father and mother to the animal
// register's linkage table), the rows sorted by that figure (ties in record order), then the
// first page of the table painted: every column of its 40 rows. The baseline in the same
// repetition asks ComputeOffspringInbreeding for the same 10,000 pairs straight from an array
// of the parents and sorts the figures with std::stable_sort. The engine keeps what it worked
// out, so its memory is emptied before each of the two. The page's F% texts are checked
// against the baseline's first 40 figures, in order. Goal: within 2 times the baseline.
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "bench/bench_support.h"
#include "bench/inbreeding_prefs.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kTrials = 10000;
constexpr LONG kPageRows = 40;

void InstallKindsOnce()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        RegisterTrialMatingKindWith(&GetAnimalFieldTable());
        return true;
    }();
    (void)done;
}

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts, animals, trials;
    std::string error;
    Database()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        trials.Attach(&doc, &GetTrialMatingFieldTable(), doc.AddRegister(&trials));
    }
    ~Database()
    {
        trials.Reset();
        animals.Reset();
        contacts.Reset();
    }
};

Database& Get()
{
    static std::unique_ptr<Database> made;
    if (made)
        return *made;
    InstallKindsOnce();
    made = std::make_unique<Database>();
    Database& d = *made;
    const std::vector<PedigreeRow> rows = GeneratePedigree(kAnimals, 30, 7);
    DWORD stamp = 0;
    std::vector<DWORD> males, females;
    constexpr uint32_t kBatch = 4096;
    for (uint32_t first = 0; first < kAnimals; first += kBatch) {
        d.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
            const PedigreeRow& r = rows[i];
            CRecord* a = d.animals.AddRecord(nullptr, nullptr, 0, nullptr);
            char name[16];
            std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(r.id));
            a->SetTextField(kAnimalFieldName, name);
            a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            if (r.sire)
                a->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                a->SetLink(kAnimalFieldMother, r.dam - 1);
            // The parents of the matings: the last fifth of the pedigree, inbred.
            if (i >= kAnimals - kAnimals / 5)
                (r.sex == 'M' ? males : females).push_back(DWORD(a->m_nRecordNumber));
            d.animals.ApplyRecordChange(a);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.animals.TrimLoadedRecords(FALSE);
    }
    if (males.empty() || females.empty()) {
        d.error = "the pedigree has no parents for the matings";
        return d;
    }
    // Pairs chosen by a fixed linear congruential sequence, so that neither the table's
    // order (by the parents' names) nor the order by inbreeding is the order of entry.
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(seed >> 33);
    };
    for (uint32_t first = 0; first < kTrials; first += kBatch) {
        d.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kTrials, first + kBatch); ++i) {
            CRecord* t = d.trials.AddRecord(nullptr, nullptr, 0, nullptr);
            t->SetLink(kTrialMatingFieldFather, males[next() % males.size()]);
            t->SetLink(kTrialMatingFieldMother, females[next() % females.size()]);
            d.trials.ApplyRecordChange(t);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.trials.TrimLoadedRecords(FALSE);
    }
    CTrialMatingRecord prototype;
    prototype.CreateStandardIndexes(&d.trials);
    return d;
}

void SortedByInbreedingFirstPage(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    CRecordIndex* view = d.trials.GetIndex("byfatherandmotherwithinbreeding");
    if (!view || view->GetCount() != LONG(kTrials)) {
        state.SkipWithError("the inbreeding table does not list every trial mating");
        return;
    }
    CLinkageTable* engine = GetAnimalLinkageTable(&d.animals);
    if (!engine) {
        state.SkipWithError("the animal register has no linkage table");
        return;
    }
    // The defaults of the inbreeding preferences: ten generations, one decimal, the fourth
    // method.
    constexpr int generations = 10, method = 4;
    CScopedInbreedingPrefs prefs(generations, 1, 4, method);
    CStringArray args;
    args.Add("0");
    // The parents of every row, read once for the baseline (its input, not timed).
    std::vector<DWORD> rows, fathers, mothers;
    for (LONG p = 0; p < view->GetCount(); ++p) {
        const LONG n = LONG(view->GetAt(p));
        auto* t = dynamic_cast<CTrialMatingRecord*>(d.trials.GetRecord(n));
        rows.push_back(DWORD(n));
        fathers.push_back(t->GetParent(kTrialMatingFieldFather));
        mothers.push_back(t->GetParent(kTrialMatingFieldMother));
    }
    std::vector<double> listCpu, baseCpu, listWall, baseWall;
    for (auto _ : state) {
        // The list: each row's F% as its column reads it, the rows ordered by the figure.
        engine->EmptyMemo();
        const double c0 = ThreadSeconds(), w0 = WallSeconds();
        std::vector<std::pair<double, DWORD>> order;
        order.reserve(rows.size());
        for (DWORD n : rows) {
            const CString text =
                GetTrialMatingFieldTable().GetFieldTextByName(&d.trials, LONG(n), "InbreedingCoefficient", args, 0);
            double value = -1;
            const char* begin = text.GetString();
            std::from_chars(begin, begin + text.GetLength(), value);
            order.emplace_back(value, n);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<CString> page;
        int percentColumn = -1;
        for (LONG r = 0; r < kPageRows; ++r)
            for (int c = 0; c < view->m_columns.GetSize(); ++c) {
                const CColumnDef& column = view->m_columns.GetAt(c);
                if (r == 0 && column.m_strText == "<InbreedingCoefficient,0>")
                    percentColumn = c;
                page.push_back(column.GetCellText(d.trials, LONG(order[std::size_t(r)].second)));
            }
        const double c1 = ThreadSeconds(), w1 = WallSeconds();

        // The baseline: the engine's coefficients of the same pairs, sorted.
        engine->EmptyMemo();
        const double c2 = ThreadSeconds(), w2 = WallSeconds();
        std::vector<double> figures(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            CCoefficientResult result;
            ComputeOffspringInbreeding(&d.animals, mothers[i], fathers[i], generations, method, result);
            figures[i] = result.m_coefficient;
        }
        std::stable_sort(figures.begin(), figures.end(), [](double a, double b) { return a > b; });
        const double c3 = ThreadSeconds(), w3 = WallSeconds();

        const int columns = view->m_columns.GetSize();
        if (percentColumn < 0 || columns < 3) {
            state.SkipWithError("the table has no F% column");
            return;
        }
        for (LONG r = 0; r < kPageRows; ++r) {
            if (page[std::size_t(r * columns + percentColumn)] != FormatPercent(figures[std::size_t(r)])) {
                state.SkipWithError("a row of the first page is not the engine's figure at its place");
                return;
            }
        }
        if (figures[0] <= 0) {
            state.SkipWithError("no pair of the list is related");
            return;
        }
        listCpu.push_back(c1 - c0);
        listWall.push_back(w1 - w0);
        baseCpu.push_back(c3 - c2);
        baseWall.push_back(w3 - w2);
        state.counters["highest_percent"] = figures[0] * 100;
    }
    const double list = Median(listCpu), base = Median(baseCpu);
    state.counters["list_cpu_ms"] = list * 1000;
    state.counters["baseline_cpu_ms"] = base * 1000;
    state.counters["list_wall_ms"] = Median(listWall) * 1000;
    state.counters["baseline_wall_ms"] = Median(baseWall) * 1000;
    state.counters["ratio"] = base > 0 ? list / base : 0;
}

BENCHMARK(SortedByInbreedingFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
