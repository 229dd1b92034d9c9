// The first page of the matings' inbreeding table ("bydateplusinbreeding") over the
// benchmark pedigree (pedgen.py 100000 30 7, see bench_support.h): 10,000 matings of
// parents from the last generations, added through the change cycle as an import adds
// them. One pass reads the F% column of 40 rows as the list draws it (the field
// reference "<InbreedingCoefficient,0>" of each mating, through the father and mother to
// the animal register's linkage table); the baseline in the same repetition asks
// ComputeOffspringInbreeding for 40 other pairs of the table directly (the engine keeps
// what it worked out, so a pair is never timed twice); the first repetition's page is
// the table's first page. Each row's text is checked against the engine's value. Goal: the page under a second and within 1.5
// times the baseline.
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "bench/bench_support.h"
#include "bench/inbreeding_prefs.h"
#include "breeding/mating_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "pedigree/coefficient_fields.h"
#include "pedigree/coefficient_result.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kMatings = 10000;
constexpr LONG kPageRows = 40;

void InstallKindsOnce()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        RegisterMatingKindWith(&GetAnimalFieldTable());
        return true;
    }();
    (void)done;
}

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts, animals, matings;
    std::string error;
    Database()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        matings.Attach(&doc, &GetMatingFieldTable(), doc.AddRegister(&matings));
    }
    ~Database()
    {
        matings.Reset();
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
    // Pairs chosen by a fixed linear congruential sequence; start dates spread over
    // three years so that the table's order differs from the order of entry.
    uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(seed >> 33);
    };
    for (uint32_t first = 0; first < kMatings; first += kBatch) {
        d.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kMatings, first + kBatch); ++i) {
            CRecord* m = d.matings.AddRecord(nullptr, nullptr, 0, nullptr);
            m->SetLink(kMatingFieldFather, males[next() % males.size()]);
            m->SetLink(kMatingFieldMother, females[next() % females.size()]);
            const int day = int(next() % 1000);
            DateValue start(2023, 1, 1);
            start.AddDays(day);
            m->SetDate(kMatingFieldStartDate, start);
            d.matings.ApplyRecordChange(m);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.matings.TrimLoadedRecords(FALSE);
    }
    CMatingRecord prototype;
    prototype.CreateStandardIndexes(&d.matings);
    return d;
}

void FirstPage(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    CRecordIndex* view = d.matings.GetIndex("bydateplusinbreeding");
    if (!view || view->GetCount() != LONG(kMatings)) {
        state.SkipWithError("the inbreeding table does not list every mating");
        return;
    }
    // The defaults of the inbreeding preferences: ten generations, one decimal, the fourth
    // method.
    constexpr int generations = 10, method = 4;
    CScopedInbreedingPrefs prefs(generations, 1, 4, method);
    CStringArray args;
    args.Add("0");
    std::vector<double> pageCpu, baseCpu, pageWall, baseWall;
    // The engine keeps what it worked out: a pair asked twice is answered from its memo.
    // Each repetition therefore takes two fresh pages of the table, one for the list's
    // column and one for the engine alone, and swaps them at every other repetition.
    int repetition = 0;
    for (auto _ : state) {
        const LONG first = LONG(repetition) * 2 * kPageRows;
        if (first + 2 * kPageRows > view->GetCount()) {
            state.SkipWithError("the table has too few rows for another repetition");
            return;
        }
        const LONG pageAt = repetition % 2 ? first + kPageRows : first;
        const LONG baseAt = repetition % 2 ? first : first + kPageRows;
        ++repetition;
        std::vector<CString> shown;
        const double c0 = ThreadSeconds(), w0 = WallSeconds();
        for (LONG p = pageAt; p < pageAt + kPageRows; ++p) {
            const LONG n = LONG(view->GetAt(p));
            shown.push_back(GetMatingFieldTable().GetFieldTextByName(&d.matings, n, "InbreedingCoefficient", args, 0));
        }
        const double c1 = ThreadSeconds(), w1 = WallSeconds();
        auto parentsAt = [&](LONG from, std::vector<DWORD>& fathers, std::vector<DWORD>& mothers) {
            for (LONG p = from; p < from + kPageRows; ++p) {
                auto* m = dynamic_cast<CMatingRecord*>(d.matings.GetRecord(LONG(view->GetAt(p))));
                fathers.push_back(m->GetParent(kMatingFieldFather));
                mothers.push_back(m->GetParent(kMatingFieldMother));
            }
        };
        std::vector<DWORD> fathers, mothers;
        parentsAt(baseAt, fathers, mothers);
        const double c2 = ThreadSeconds(), w2 = WallSeconds();
        for (LONG p = 0; p < kPageRows; ++p) {
            CCoefficientResult result;
            ComputeOffspringInbreeding(&d.animals, mothers[p], fathers[p], generations, method, result);
        }
        const double c3 = ThreadSeconds(), w3 = WallSeconds();
        // The page's texts against the engine's values of the same pairs.
        std::vector<DWORD> pageFathers, pageMothers;
        parentsAt(pageAt, pageFathers, pageMothers);
        int inbred = 0;
        for (LONG p = 0; p < kPageRows; ++p) {
            CCoefficientResult result;
            ComputeOffspringInbreeding(&d.animals, pageMothers[p], pageFathers[p], generations, method, result);
            if (shown[p] != FormatPercent(result.m_coefficient)) {
                state.SkipWithError("a row's F% is not the engine's value");
                return;
            }
            inbred += result.m_coefficient > 0;
        }
        if (inbred == 0) {
            state.SkipWithError("no pair of the page is related");
            return;
        }
        pageCpu.push_back(c1 - c0);
        pageWall.push_back(w1 - w0);
        baseCpu.push_back(c3 - c2);
        baseWall.push_back(w3 - w2);
        state.counters["inbred_rows"] = inbred;
    }
    const double page = Median(pageCpu), base = Median(baseCpu);
    state.counters["page_cpu_ms"] = page * 1000;
    state.counters["baseline_cpu_ms"] = base * 1000;
    state.counters["page_wall_ms"] = Median(pageWall) * 1000;
    state.counters["baseline_wall_ms"] = Median(baseWall) * 1000;
    state.counters["ratio"] = base > 0 ? page / base : 0;
}

BENCHMARK(FirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
