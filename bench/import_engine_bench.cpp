// The import engine in automatic mode: 20,000 animals, each after the first hundred naming
// a father and a mother among the animals before it and one of 100 breeders, read from
// memory and imported into an empty database in one run (matching every record and every
// link through the unique-fields indexes, making the breeders as their links name them,
// committing once at the end).
// - AutomaticImport: the import run through "&Import...", engine and window included.
// - DirectAdd, the baseline in the same run: the same records added straight through the
//   store in one transaction, each father, mother and breeder looked up in a map of names.
// The check: both end with 20,000 animals and 100 breeders and the same links on a sample.
#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "bench/memory_import.h"
#include "exchange/import/import_dlg.h"
#include "exchange/import/import_ids.h"
#include "exchange/import/import_options.h"
#include "exchange/import/importing_dlg.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both benchmarks take their records from one generated list and fill a new document in each pass,
// so they do the same work on the same data. Prepare must run before the first document is built,
// and the list is generated before the loop, which keeps both out of the timing. Building a
// document, checking it and tearing it down fall into paused stretches. A failed check marks the
// benchmark as failed and ends it.
constexpr int kAnimals = 20000;
constexpr int kBreeders = 100;

struct Source {
    std::string name, father, mother, breeder;
};

const std::vector<Source>& Records()
{
    static const std::vector<Source> records = [] {
        std::vector<Source> r;
        unsigned seed = 12345;
        // The fixed seed gives the same records in every run. Unsigned arithmetic wraps without
        // harm, and the shift drops the low eight bits, which vary least in such a generator,
        // leaving 0 to 16777215.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; };
        for (int i = 0; i < kAnimals; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "A%06d", i);
            Source s{name, "", "", ""};
            // The remainder by i is always below i, so a parent stands earlier in the list than
            // its child: animal 150 draws from 0 to 149. DirectAdd relies on this order. Father
            // and mother are drawn independently and may be the same animal.
            if (i >= 100) {
                s.father = r[next() % unsigned(i)].name;
                s.mother = r[next() % unsigned(i)].name;
            }
            char breeder[24];
            std::snprintf(breeder, sizeof breeder, "Breeder%03u", next() % kBreeders);
            s.breeder = breeder;
            r.push_back(s);
        }
        return r;
    }();
    return records;
}

class CBenchDoc : public CDatabaseDoc {
public:
    CBenchDoc()
    {
        // The contacts go first because the reader fetches the animals as register 1. The indexes
        // are created once both registers are attached.
        AttachRegister(contacts, GetContactFieldTable());
        AttachRegister(animals, GetAnimalFieldTable());
        CreateStandardIndexes();
    }
    // This body runs before the two registers, being members, are destroyed, so the paging file is
    // closed while they still exist.
    ~CBenchDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Benchmark File"; }
    CRecordRegister contacts;
    CRecordRegister animals;
};

void Prepare()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKindWithForms();
        RegisterAnimalKind();
        VlEnsureGuiEngine();
        // Nobody answers the boxes of a benchmark.
        VlSetMessageBoxHook([](const char*, const char*, UINT) { return IDOK; });
        // Ending each modal dialog at once with IDOK keeps the run from waiting for input.
        VlSetModalDialogHook([](CDialog* d) { d->EndDialog(IDOK); });
        return true;
    }();
    (void)done;
}

class CMemoryReader : public benchsupport::CMemoryImportWindow {
public:
    explicit CMemoryReader(CDatabaseDoc* doc) : CMemoryImportWindow(doc, 1) {}
    CString OpenSource(const char*) override
    {
        // Opening starts again from the first record.
        m_next = 0;
        return CString();
    }
    BOOL ReadNextRecord(int* failed) override
    {
        *failed = 0;
        if (m_next >= Records().size())
            return FALSE;
        const Source& s = Records()[m_next++];
        CRecordRegister* reg = m_pDoc->GetRegister(1);
        // The last argument tells whose value it is: 0 for the animal's own field, a link field
        // for the record that link leads to. A father's name is therefore also given as
        // kAnimalFieldName, but under kAnimalFieldFather.
        AddImportValue(reg, Text(kAnimalFieldName, s.name), 0);
        if (!s.father.empty())
            AddImportValue(reg, Text(kAnimalFieldName, s.father), kAnimalFieldFather);
        if (!s.mother.empty())
            AddImportValue(reg, Text(kAnimalFieldName, s.mother), kAnimalFieldMother);
        // The breeder is a contact, so the field is one of the contacts' while the link belongs to
        // the animal.
        AddImportValue(reg, Text(kContactFieldSurname, s.breeder), kAnimalFieldBreeder);
        return TRUE;
    }
    std::size_t m_next = 0;
};

LONG Count(CRecordRegister& reg)
{
    LONG count = 0;
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1))
        ++count;
    return count;
}

// The father's name of the animal of that name, as the database holds it.
std::string FatherOf(CRecordRegister& animals, const std::string& name)
{
    // A plain scan by name needs no assumption about which record numbers the import gave out. It
    // is slow, but runs for three animals only and outside the timing.
    for (LONG n = animals.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = animals.m_allocated.FindNext(n + 1)) {
        CRecord* r = animals.GetRecord(n);
        if (r && r->GetTextOr(kAnimalFieldName, "") == name.c_str()) {
            // 0x100000 stands for no link, and only smaller values are looked up as record
            // numbers. An animal without a father gives an empty name, as in the source list.
            const LONG f = r->GetIntOr(kAnimalFieldFather, 0x100000);
            CRecord* father = f < 0x100000 ? animals.GetRecord(f) : nullptr;
            return father ? father->GetTextOr(kAnimalFieldName, "").GetString() : "";
        }
    }
    // No generated name equals this, so a missing animal fails the comparison.
    return "?";
}

bool Check(benchmark::State& state, CBenchDoc& doc)
{
    // Exact counts catch doubled records as well as lost ones: a parent's name that made a second
    // animal would push the count past 20,000.
    if (Count(doc.animals) != kAnimals || Count(doc.contacts) != kBreeders) {
        state.SkipWithError("the database does not hold every animal and breeder once");
        return false;
    }
    for (int i : {150, 9999, kAnimals - 1})
        if (FatherOf(doc.animals, Records()[std::size_t(i)].name) != Records()[std::size_t(i)].father) {
            state.SkipWithError("a father link is wrong");
            return false;
        }
    return true;
}

void AutomaticImport(benchmark::State& state)
{
    Prepare();
    Records();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CBenchDoc>();
        CMemoryReader reader(doc.get());
        reader.Open();
        state.ResumeTiming();
        reader.RunImport();
        state.PauseTiming();
        if (reader.m_nLastRunResult != 1) {
            state.SkipWithError("the import did not complete");
            return;
        }
        // Check has already called SkipWithError when it returns false, which the library requires
        // before leaving the loop early.
        if (!Check(state, *doc))
            return;
        // The reader holds a pointer to the document, so its window goes first.
        reader.DestroyWindow();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kAnimals;
}

void DirectAdd(benchmark::State& state)
{
    Prepare();
    Records();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CBenchDoc>();
        state.ResumeTiming();
        doc->BeginChanges(1);
        std::map<std::string, LONG> animals, breeders;
        std::vector<std::pair<LONG, const Source*>> parents;
        for (const Source& s : Records()) {
            LONG breeder;
            // Only a breeder's first animal makes the contact; with 100 breeders the other 19,900
            // animals find the number in the map.
            if (auto it = breeders.find(s.breeder); it != breeders.end()) {
                breeder = it->second;
            } else {
                CRecord* c = doc->contacts.AddRecord(nullptr, nullptr, 1, nullptr);
                c->SetTextField(kContactFieldSurname, s.breeder.c_str());
                breeder = breeders[s.breeder] = c->m_nRecordNumber;
                doc->contacts.ApplyRecordChange(c);
            }
            CRecord* a = doc->animals.AddRecord(nullptr, nullptr, 0, nullptr);
            a->SetTextField(kAnimalFieldName, s.name.c_str());
            a->SetLink(kAnimalFieldBreeder, DWORD(breeder));
            // at() would throw for an unknown name, but every parent was added in an earlier
            // round.
            if (!s.father.empty())
                a->SetLink(kAnimalFieldFather, DWORD(animals.at(s.father)));
            if (!s.mother.empty())
                a->SetLink(kAnimalFieldMother, DWORD(animals.at(s.mother)));
            animals[s.name] = a->m_nRecordNumber;
            doc->animals.ApplyRecordChange(a);
        }
        // The single commit belongs to the timed work, as it does in the import.
        doc->CommitChanges(TRUE, nullptr);
        state.PauseTiming();
        if (!Check(state, *doc))
            return;
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kAnimals;
}

} // namespace

BENCHMARK(DirectAdd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AutomaticImport)->Unit(benchmark::kMillisecond)->Iterations(1);
