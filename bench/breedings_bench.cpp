// The breedings report of a sire with 2,000 children among 100,000 animals held in an
// animal register as the program holds it, against a plain walk to his children (his
// offspring collected and each child's name, father, mother and date of birth read) in the
// same run; the target is within 3x. The sire's children come of 500 dams over 20 years,
// some 1,000 litters. Counters: processor seconds of the report and of the walk, and their
// ratio. A report that does not find every litter fails the benchmark.
#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "bench/bench_support.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "pedigree_reports/breedings/breedings_report.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kChildren = 2000;
constexpr uint32_t kDams = 500;
constexpr uint32_t kYears = 20;
constexpr DWORD kSire = 0;

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    std::string error;
    size_t litters = 0;
    Database()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
    }
    ~Database()
    {
        animals.Reset();
        contacts.Reset();
    }
};

// Animal 0 is the sire, 1 to 500 the dams, the next 2,000 his children; the rest are
// other sires' children and animals with no parents recorded.
Database& Shared()
{
    static std::unique_ptr<Database> made = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        auto d = std::make_unique<Database>();
        std::set<std::tuple<DWORD, int>> litters;
        DWORD stamp = 0;
        constexpr uint32_t kBatch = 4096;
        for (uint32_t first = 0; first < kAnimals; first += kBatch) {
            d->doc.BeginChanges(++stamp);
            for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
                CRecord* a = d->animals.AddRecord(nullptr, nullptr, 0, nullptr);
                if (!a || a->m_nRecordNumber != LONG(i)) {
                    d->error = "animal " + std::to_string(i) + " was not added in order";
                    d->doc.CommitChanges(FALSE, nullptr);
                    return d;
                }
                char name[16];
                std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(i));
                a->SetTextField(kAnimalFieldName, name);
                const bool dam = i >= 1 && i <= kDams;
                a->SetFlagField(kAnimalFieldSex, dam || i % 2 ? kSexFemale : kSexMale);
                const uint32_t child = i - (kDams + 1);
                if (i > kDams && child < kChildren) {
                    const DWORD mother = 1 + child % kDams;
                    const int year = 2000 + int(child / kDams * 7 + child) % int(kYears);
                    a->SetLink(kAnimalFieldFather, kSire);
                    a->SetLink(kAnimalFieldMother, mother);
                    a->SetDate(kAnimalFieldDateOfBirth, DateValue(year, 1 + int(child % 12), 1));
                    litters.insert({mother, year * 100 + 1 + int(child % 12)});
                } else if (i > kDams + kChildren + 1000) {
                    // Other sires' children, so the register's links are not all his.
                    a->SetLink(kAnimalFieldFather, DWORD(kDams + kChildren + 2 * (i % 500)));
                }
                d->animals.ApplyRecordChange(a);
            }
            d->doc.CommitChanges(TRUE, nullptr);
            d->animals.TrimLoadedRecords(FALSE);
        }
        d->litters = litters.size();
        return d;
    }();
    return *made;
}

void Breedings(benchmark::State& state)
{
    Database& d = Shared();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    double work = 0, baseline = 0;
    int rounds = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        CRecordNumberArray children;
        CollectOffspring(children, &d.animals, kSire);
        size_t read = 0;
        for (DWORD i = 0; i < children.GetCount(); ++i) {
            const DWORD child = children.GetAt(i);
            for (int field : {kAnimalFieldName, kAnimalFieldFather, kAnimalFieldMother, kAnimalFieldDateOfBirth}) {
                CFieldRef ref;
                d.animals.GetRecordField(ref, LONG(child), field, VariantCurrent);
                read += ref.m_pValue ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(read);
        baseline += ThreadSeconds() - t;
        t = ThreadSeconds();
        CBreedingsReport report;
        const CString text = report.ForAnimal(&d.animals, kSire);
        work += ThreadSeconds() - t;
        ++rounds;
        char expected[48];
        std::snprintf(expected, sizeof expected, "%zu breedings located", d.litters);
        if (children.GetCount() != kChildren || text.Find(expected) < 0) {
            state.SkipWithError("the report did not find every litter of the sire");
            return;
        }
    }
    state.counters["work_cpu_s"] = work / rounds;
    state.counters["baseline_cpu_s"] = baseline / rounds;
    state.counters["ratio"] = baseline > 0 ? work / baseline : 0;
}
BENCHMARK(Breedings)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
