// A breeder's animals among 100,000, the breeder having bred 1 % of them (100 breeders,
// each the breeder of every hundredth animal; every animal after the first has a father).
// - BredByCommand: "~Animals~ Bred By" of one breeder, as the Search menu offers it and as
//   choosing it lists it: the command asked whether it is enabled, then run, which puts the
//   1,000 animals into the animal register's search results.
// - BredByListing: the same breeder's "<BredBy,DateOfBirth>" listing as a form prints it:
//   each animal's name, sex, date of birth, type and parents read, sorted and laid out.
// - BreederScan, the baseline in the same run: one plain pass over every animal's breeder
//   link, which is what finding the breeder's animals without the back-references costs.
// The check: the listing and the command hold exactly the 1,000 animals the breeder bred.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_animals_listing.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "platform/windows/app.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/commands/command_object.h"
#include "values/dates/date_value.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kBreeders = 100;
constexpr DWORD kAskedBreeder = 42;

// A database document: running the command fills the search results of its animals.
class CBenchDoc : public CDatabaseDoc {
public:
    CBenchDoc()
    {
        AttachRegister(contacts, GetContactFieldTable());
        AttachRegister(animals, GetAnimalFieldTable());
    }
    ~CBenchDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Benchmark File"; }

    CRecordRegister contacts;
    CRecordRegister animals;
};

struct Database {
    std::string error;
    std::unique_ptr<CBenchDoc> owner;
};

Database& Get()
{
    static std::unique_ptr<Database> made;
    if (made)
        return *made;
    made = std::make_unique<Database>();
    Database& d = *made;
    InstallDefaultVocabulary();
    InstallRegisterPartsPersistence();
    RegisterContactKindWithForms();
    RegisterAnimalKind();
    VlEnsureGuiEngine();
    d.owner = std::make_unique<CBenchDoc>();
    CBenchDoc& doc = *d.owner;
    DWORD stamp = 0;
    doc.BeginChanges(++stamp);
    for (uint32_t i = 0; i < kBreeders; ++i) {
        CRecord* c = doc.contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        char name[16];
        std::snprintf(name, sizeof name, "Breeder%03u", i);
        c->SetTextField(kContactFieldSurname, name);
        doc.contacts.ApplyRecordChange(c);
    }
    doc.CommitChanges(TRUE, nullptr);
    constexpr uint32_t kBatch = 4096;
    for (uint32_t first = 0; first < kAnimals; first += kBatch) {
        doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
            CRecord* a = doc.animals.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!a || a->m_nRecordNumber != LONG(i)) {
                d.error = "animal " + std::to_string(i) + " was not added in order";
                doc.CommitChanges(FALSE, nullptr);
                return d;
            }
            char name[24];
            std::snprintf(name, sizeof name, "A%07lu", static_cast<unsigned long>(i));
            a->SetTextField(kAnimalFieldName, name);
            a->SetFlagField(kAnimalFieldSex, i % 2 ? kSexMale : kSexFemale);
            a->SetDate(kAnimalFieldDateOfBirth, DateValue(int(1990 + i % 30), int(1 + i % 12), int(1 + i % 28)));
            a->SetLink(kAnimalFieldBreeder, i % kBreeders);
            if (i > 0)
                a->SetLink(kAnimalFieldFather, i / 2);
            doc.animals.ApplyRecordChange(a);
        }
        doc.CommitChanges(TRUE, nullptr);
        doc.animals.TrimLoadedRecords(FALSE);
    }
    doc.CreateStandardIndexes();
    return d;
}

void BredByCommand(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    CBenchDoc& doc = *d.owner;
    auto* breeder = dynamic_cast<CContactRecord*>(doc.contacts.GetRecord(LONG(kAskedBreeder)));
    long listed = 0;
    for (auto _ : state) {
        std::unique_ptr<CCommandObject> show(MakeContactCommand(breeder, 35206));
        if (!show || !show->IsEnabled()) {
            state.SkipWithError("the breeder's Bred By command is not offered");
            return;
        }
        show->Execute();
        CRecordIndex* subset = doc.animals.GetIndex("subset");
        listed = subset ? subset->GetCount() : 0;
        benchmark::DoNotOptimize(listed);
    }
    if (listed != LONG(kAnimals / kBreeders))
        state.SkipWithError("the search results do not hold the breeder's 1,000 animals");
    state.counters["listed"] = double(listed);
}

void BredByListing(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    CBenchDoc& doc = *d.owner;
    CStringArray options;
    options.Add("DateOfBirth");
    ContactAnimalsListSpec spec;
    spec.Parse("BredBy", options);
    CString text;
    for (auto _ : state) {
        text = BuildContactAnimalsListing(spec, &doc.contacts, kAskedBreeder);
        benchmark::DoNotOptimize(text.GetLength());
    }
    if (text.Left(text.Find('\n')).Find("1000 ") != 0)
        state.SkipWithError("the listing does not count the breeder's 1,000 animals");
}

void BreederScan(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    CBenchDoc& doc = *d.owner;
    long found = 0;
    for (auto _ : state) {
        found = 0;
        for (LONG n = 0; n < LONG(kAnimals); ++n) {
            CFieldRef breeder;
            doc.animals.GetRecordField(breeder, n, kAnimalFieldBreeder, VariantCurrent);
            found += breeder.GetIntOr(-1) == LONG(kAskedBreeder);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

BENCHMARK(BredByCommand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BredByListing)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK(BreederScan)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

} // namespace
