// The search behind the breeder and owner offers of a new cattery name, over the benchmark
// pedigree of 100,000 animals (pedgen.py 100000 30 11, see bench_support.h). Every animal
// is named with one of 400 cattery names: most as "Name 12345" or "Name's 12345", some as
// "12345 of Name" or "12345 von Name", the rest with no cattery name at all; a third of
// them already have a breeder or an owner.
// - OfferSearch: the animals the offers for the cattery name "Zarno" would change, found
//   as the offer finds them (the breeder's two starts through the index by name, the
//   owner's two ends through the index by the name read from its end).
// - PlainNameScan, the baseline in the same run: one pass over every animal's name as the
//   register holds it, testing the same four forms, which is what the offer would cost if
//   it looked at every animal.
// The check: both find the same animals, and as many as the names were made with.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_prefixes.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "store/fields/field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;
constexpr uint32_t kGenerations = 30;
constexpr uint32_t kCatteryNames = 400;
const char kSearched[] = "Zarno";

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

// The cattery names: "Zarno" is one of them, the others made up from syllables.
std::string CatteryName(uint32_t k)
{
    if (k == 0)
        return kSearched;
    static const char* const first[] = {"Bel", "Cor", "Dan", "Ell", "Fen", "Gar", "Hol", "Ivy", "Jun", "Kel",
                                        "Lor", "Mar", "Nor", "Orb", "Pen", "Quin", "Ros", "Sal", "Tam", "Val"};
    static const char* const second[] = {"wood", "ridge", "mere", "dale", "ford", "holt", "brook", "crest",
                                         "field", "gate", "hill", "moor", "vale", "wick", "ton", "by",
                                         "stone", "lea", "croft", "haven"};
    return std::string(first[k % 20]) + second[(k / 20) % 20];
}

struct Database {
    std::string error;
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    // The animals of "Zarno" that have no breeder (start) and no owner (end), as made.
    std::vector<LONG> breederExpected, ownerExpected;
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
    d.doc.BeginChanges(kChangeBulk);
    CRecord* other = d.contacts.AddRecord(nullptr, nullptr, 0, nullptr);
    other->SetTextField(kContactFieldSurname, "Other");
    const DWORD otherContact = DWORD(other->m_nRecordNumber);
    d.contacts.ApplyRecordChange(other);
    d.doc.CommitChanges(TRUE, nullptr);

    const std::vector<PedigreeRow> rows = GeneratePedigree(kAnimals, kGenerations, 11);
    CPythonRandom random(23);
    constexpr uint32_t kBatch = 4096;
    for (uint32_t first = 0; first < kAnimals; first += kBatch) {
        d.doc.BeginChanges(kChangeBulk);
        for (uint32_t i = first; i < std::min(kAnimals, first + kBatch); ++i) {
            const PedigreeRow& r = rows[i];
            CRecord* a = d.animals.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!a) {
                d.error = "animal " + std::to_string(r.id) + " was not added";
                d.doc.CommitChanges(FALSE, nullptr);
                return d;
            }
            const std::string cattery = CatteryName(uint32_t(random.Below(kCatteryNames)));
            const uint32_t form = uint32_t(random.Below(10));
            const std::string id = std::to_string(r.id);
            std::string name;
            bool start = false, end = false;
            if (form < 5) {
                name = cattery + " " + id;
                start = true;
            } else if (form < 7) {
                name = cattery + "'s " + id;
                start = true;
            } else if (form == 7) {
                name = id + " of " + cattery;
                end = true;
            } else if (form == 8) {
                name = id + " von " + cattery;
                end = true;
            } else {
                name = "Plain " + id;
            }
            a->SetTextField(kAnimalFieldName, name.c_str());
            a->SetFlagField(kAnimalFieldSex, r.sex == 'M' ? kSexMale : kSexFemale);
            const bool hasBreeder = random.Below(3) == 0;
            const bool hasOwner = random.Below(3) == 0;
            if (hasBreeder)
                a->SetLink(kAnimalFieldBreeder, otherContact);
            if (hasOwner)
                a->SetLink(kAnimalFieldOwner, otherContact);
            if (r.sire)
                a->SetLink(kAnimalFieldFather, r.sire - 1);
            if (r.dam)
                a->SetLink(kAnimalFieldMother, r.dam - 1);
            if (cattery == kSearched && start && !hasBreeder)
                d.breederExpected.push_back(a->m_nRecordNumber);
            if (cattery == kSearched && end && !hasOwner)
                d.ownerExpected.push_back(a->m_nRecordNumber);
            d.animals.ApplyRecordChange(a);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.animals.TrimLoadedRecords(FALSE);
    }
    CAnimalRecord prototype;
    prototype.CreateStandardIndexes(&d.animals);
    return d;
}

bool StartsWithNoCase(const CString& text, const std::string& start)
{
    return std::size_t(text.GetLength()) >= start.size() && strncasecmp(text.GetString(), start.c_str(), start.size()) == 0;
}

bool EndsWithNoCase(const CString& text, const std::string& end)
{
    const std::size_t length = std::size_t(text.GetLength());
    return length >= end.size() && strcasecmp(text.GetString() + (length - end.size()), end.c_str()) == 0;
}

// The animals the plain pass finds: every name read, the four forms tested.
void PlainScan(CRecordRegister& animals, std::vector<LONG>& breeder, std::vector<LONG>& owner)
{
    const std::string name = kSearched;
    for (LONG n = 0; n < LONG(kAnimals); ++n) {
        const CRecord* animal = animals.GetRecord(n);
        const auto* text = animal ? dynamic_cast<const CTextFieldValue*>(animal->PeekField(kAnimalFieldName)) : nullptr;
        if (!text || text->m_bNotSet)
            continue;
        const CFieldValue* b = animal->PeekField(kAnimalFieldBreeder);
        const CFieldValue* o = animal->PeekField(kAnimalFieldOwner);
        if ((StartsWithNoCase(text->m_strText, name + " ") || StartsWithNoCase(text->m_strText, name + "'s ")) &&
            !(b && b->IsSet()))
            breeder.push_back(n);
        if ((EndsWithNoCase(text->m_strText, " of " + name) || EndsWithNoCase(text->m_strText, " von " + name)) &&
            !(o && o->IsSet()))
            owner.push_back(n);
    }
    animals.TrimLoadedRecords(FALSE);
}

std::vector<LONG> Sorted(std::vector<LONG> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

void OfferSearch(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    std::vector<LONG> plainBreeder, plainOwner;
    PlainScan(d.animals, plainBreeder, plainOwner);
    const std::vector<LONG> breeder = CContactEditHandler::FindAnimalsWithoutContact(d.animals, kSearched, true);
    const std::vector<LONG> owner = CContactEditHandler::FindAnimalsWithoutContact(d.animals, kSearched, false);
    if (Sorted(breeder) != Sorted(d.breederExpected) || Sorted(owner) != Sorted(d.ownerExpected) ||
        Sorted(plainBreeder) != Sorted(d.breederExpected) || Sorted(plainOwner) != Sorted(d.ownerExpected) ||
        d.breederExpected.empty() || d.ownerExpected.empty()) {
        state.SkipWithError("the offer's search and the plain pass disagree with the names as made");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        found = CContactEditHandler::FindAnimalsWithoutContact(d.animals, kSearched, true).size() +
            CContactEditHandler::FindAnimalsWithoutContact(d.animals, kSearched, false).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

void PlainNameScan(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<LONG> breeder, owner;
        PlainScan(d.animals, breeder, owner);
        found = breeder.size() + owner.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}

BENCHMARK(OfferSearch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(20);
BENCHMARK(PlainNameScan)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(5);

} // namespace
