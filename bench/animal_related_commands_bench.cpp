// Offering an animal's related-record commands as its menus open, over the benchmark
// pedigree of 100,000 animals (pedgen.py 100000 30 7, see bench_support.h): every
// generation born on a day of its own, so full siblings of one generation are litter mates.
// - EnableRelatedCommands: the 24 Search and Tag commands (descendants, both kinds of
//   siblings, litter mates and the records about the animal) asked whether they are offered,
//   for 1,000 animals spread over the register, as the Record and Tag menus ask each time
//   they open. Each search walks only its range of a sorted index.
// - ParentsPass, the baseline in the same run: one plain pass over every animal's father and
//   mother as the register holds them, which is what one search would cost that looked at
//   every animal instead of an index range.
// The check: the commands offered agree with the pedigree counted directly (an animal with
// children offers Direct Descendants; one with a full sibling offers Full Siblings).
#include "animals/animal_record.h"
#include "animals/commands/animal_commands.h"
#include "bench/bench_support.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/commands/command_object.h"
#include "values/dates/date_value.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kGenerations = 30;
constexpr uint32_t kAsked = 1000;
// Direct Descendants ... Accounting Records, Search then Tag.
const std::vector<UINT> kRelatedCommands = {35012, 35014, 35018, 35013, 35016, 35019, 35015, 35021,
                                            35017, 35020, 33001, 35011, 35024, 35026, 35030, 35025,
                                            35028, 35031, 35027, 35033, 35029, 35032, 33002, 35023};

void InstallKindsOnce()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        return true;
    }();
    (void)done;
}

struct Database {
    std::string error;
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    std::vector<PedigreeRow> rows;
    // Per asked animal: whether it has a child, and a full sibling, counted from the rows.
    std::vector<uint32_t> asked;
    std::vector<bool> hasChild, hasFullSibling;
    ~Database()
    {
        animals.Reset();
        contacts.Reset();
    }
};

Database& Get()
{
    static std::unique_ptr<Database> made;
    if (made)
        return *made;
    made = std::make_unique<Database>();
    Database& d = *made;
    InstallKindsOnce();
    d.contacts.Attach(&d.doc, &GetContactFieldTable(), d.doc.AddRegister(&d.contacts));
    d.animals.Attach(&d.doc, &GetAnimalFieldTable(), d.doc.AddRegister(&d.animals));
    d.rows = GeneratePedigree(kAnimals, kGenerations, 7);
    const uint32_t perGeneration = std::max<uint32_t>(2, kAnimals / kGenerations);
    DWORD stamp = 0;
    constexpr uint32_t kBatch = 4096;
    for (uint32_t first = 0; first < kAnimals; first += kBatch) {
        d.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
            const PedigreeRow& r = d.rows[i];
            CRecord* a = d.animals.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!a || a->m_nRecordNumber != LONG(r.id - 1)) {
                d.error = "animal " + std::to_string(r.id) + " was not added in order";
                d.doc.CommitChanges(FALSE, nullptr);
                return d;
            }
            char name[16];
            std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(r.id));
            a->SetTextField(kAnimalFieldName, name);
            a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            const uint32_t generation = std::min(kGenerations - 1, i / perGeneration);
            a->SetDate(kAnimalFieldDateOfBirth, DateValue(int(1990 + generation), 4, 12));
            if (r.sire)
                a->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                a->SetLink(kAnimalFieldMother, r.dam - 1);
            d.animals.ApplyRecordChange(a);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.animals.TrimLoadedRecords(FALSE);
    }
    CAnimalRecord prototype;
    prototype.CreateStandardIndexes(&d.animals);

    // The answers counted straight from the rows.
    std::vector<uint32_t> children(kAnimals + 1, 0);
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> litters;
    for (const PedigreeRow& r : d.rows) {
        ++children[r.sire];
        ++children[r.dam];
        if (r.sire && r.dam)
            ++litters[{r.sire, r.dam}];
    }
    for (uint32_t k = 0; k < kAsked; ++k) {
        const uint32_t id = 1 + uint32_t(uint64_t(k) * kAnimals / kAsked) + 37;
        const PedigreeRow& r = d.rows[id - 1];
        d.asked.push_back(id);
        d.hasChild.push_back(children[id] > 0);
        d.hasFullSibling.push_back(r.sire && r.dam && litters[{r.sire, r.dam}] > 1);
    }
    return d;
}

bool Enabled(CRecordRegister& animals, uint32_t id, UINT command)
{
    auto* animal = dynamic_cast<CAnimalRecord*>(animals.GetRecord(LONG(id - 1)));
    std::unique_ptr<CCommandObject> object = MakeAnimalCommand(animal, command);
    return object && object->IsEnabled();
}

void EnableRelatedCommands(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    // The offers against the pedigree, once, before the clock runs.
    for (std::size_t k = 0; k < d.asked.size(); ++k) {
        if (Enabled(d.animals, d.asked[k], 35012) != d.hasChild[k] ||
            Enabled(d.animals, d.asked[k], 35013) != d.hasFullSibling[k]) {
            const std::string why =
                "the commands offered for animal " + std::to_string(d.asked[k]) + " disagree with its pedigree";
            state.SkipWithError(why.c_str());
            return;
        }
    }
    long offered = 0;
    for (auto _ : state) {
        offered = 0;
        for (uint32_t id : d.asked)
            for (UINT command : kRelatedCommands)
                offered += Enabled(d.animals, id, command);
        benchmark::DoNotOptimize(offered);
    }
    state.counters["offered"] = double(offered);
    state.counters["asked"] = double(d.asked.size() * kRelatedCommands.size());
}

void ParentsPass(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    for (auto _ : state) {
        uint64_t sum = 0;
        for (LONG n = 0; n < LONG(kAnimals); ++n) {
            const CRecord* animal = d.animals.GetRecord(n);
            const CFieldValue* father = animal ? animal->PeekField(kAnimalFieldFather) : nullptr;
            const CFieldValue* mother = animal ? animal->PeekField(kAnimalFieldMother) : nullptr;
            sum += (father && father->IsSet() ? father->GetValueWord() : 0) +
                (mother && mother->IsSet() ? mother->GetValueWord() : 0);
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(EnableRelatedCommands)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
BENCHMARK(ParentsPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

} // namespace
