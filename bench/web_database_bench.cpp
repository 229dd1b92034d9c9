// The web database export of 100,000 animals of the reference pedigree (pedgen.py 100000
// 20 1; names made from the ids, dates of birth spread by id) against a plain pass that
// writes one line per animal (the same thirteen fields, expanded from one template) in the
// same run; the target is within 4x. The export writes all five files with the standard templates,
// except that the date field leaves out the inbreeding coefficient (a computed field of
// its own cost, measured by the inbreeding benchmarks). And the keyed lists' merge of
// 10,001 pending keywords against one quicksort of the same lists; the target is within
// 2x. Counters: processor seconds of each and their ratio.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "bench/unattended.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "exchange/export/webdb/web_database_writer.h"
#include "pedigree_reports/keywords/keyed_value_list.h"
#include "platform/windows/app.h"
#include "records/common/record_scope.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/text/text_functions.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace benchsupport;

constexpr uint32_t kAnimals = 100000;

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts;
    CRecordRegister animals;
    CRecordNumberArray all;
    std::string error;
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

Database& Shared()
{
    static std::unique_ptr<Database> made = [] {
        VlEnsureGuiEngine();
        // The export ends by telling what it wrote where, in a box nobody is there to close.
        InstallUnattendedAnswers();
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        auto d = std::make_unique<Database>();
        fs::path csv;
        const std::vector<PedigreeRow>& rows = CReference::Get().Pedigree(kAnimals, 20, 1, csv);
        DWORD stamp = 0;
        constexpr uint32_t kBatch = 4096;
        for (uint32_t first = 0; first < rows.size(); first += kBatch) {
            d->doc.BeginChanges(++stamp);
            for (uint32_t i = first; i < std::min<uint32_t>(uint32_t(rows.size()), first + kBatch); ++i) {
                const PedigreeRow& row = rows[i];
                CRecord* a = d->animals.AddRecord(nullptr, nullptr, 0, nullptr);
                // Record number = id - 1.
                if (!a || a->m_nRecordNumber != LONG(row.id - 1)) {
                    d->error = "animal " + std::to_string(row.id) + " was not added in order";
                    d->doc.CommitChanges(FALSE, nullptr);
                    return d;
                }
                char name[24];
                std::snprintf(name, sizeof name, "Vivezud %06u", row.id);
                a->SetTextField(kAnimalFieldName, name);
                a->SetFlagField(kAnimalFieldSex, row.sex == 'M' ? kSexMale : kSexFemale);
                if (row.sire)
                    a->SetLink(kAnimalFieldFather, row.sire - 1);
                if (row.dam)
                    a->SetLink(kAnimalFieldMother, row.dam - 1);
                a->SetDate(kAnimalFieldDateOfBirth, DateValue(1980 + int(row.id * 40 / kAnimals), 1 + int(row.id % 12), 1));
                d->animals.ApplyRecordChange(a);
                d->all.Add(DWORD(row.id - 1));
            }
            d->doc.CommitChanges(TRUE, nullptr);
            d->animals.TrimLoadedRecords(FALSE);
        }
        return d;
    }();
    return *made;
}

// The plain pass writes each animal's line of the same fields the export's records file
// holds, from one template, in record order: no ordering, numbering, filtering, index,
// breedings or keywords.
constexpr const char* kPlainLine =
    "<RecordID>|<Name>|<DateOfBirth>|[e-1,,<FatherRecordID>]|[e-1,,<MotherRecordID>]|<PictureFileName1,filename>|"
    "<ShortTitle>|<RegBody> <RegNo>|<Type>|<Sex,F,M>|[j<AdditionalTitles>]|<$LicencedUser1Email>|"
    "<$LicencedUser1Website>";

void WebExport(benchmark::State& state)
{
    Database& d = Shared();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    CPrivateFolder folder("webdb");
    CWebDatabaseExportSettings settings;
    settings.fileName = (folder.Path() / "herd.dbw").string().c_str();
    settings.dobTemplate = "<DateOfBirth>";
    const fs::path plainFile = folder.Path() / "plain.txt";
    double work = 0, baseline = 0;
    int rounds = 0;
    for (auto _ : state) {
        double t = ThreadSeconds();
        FILE* plain = std::fopen(plainFile.string().c_str(), "wb");
        CString name, line;
        for (DWORD i = 0; i < DWORD(d.all.GetCount()); ++i) {
            const LONG n = LONG(d.all.GetAt(i));
            d.animals.ExpandRecordTemplate(name, n, kPlainLine, "", nullptr, 0);
            line = EvaluateTextFunctions(name);
            line += '\n';
            std::fwrite(line.GetString(), 1, std::size_t(line.GetLength()), plain);
            if (i % 100 == 0)
                d.animals.TrimLoadedRecords(FALSE);
        }
        std::fclose(plain);
        baseline += ThreadSeconds() - t;
        t = ThreadSeconds();
        CRecordScope scope(&d.animals, &d.all);
        CWebDatabaseWriter writer(d.animals, settings);
        const BOOL ok = writer.Run(scope, nullptr);
        work += ThreadSeconds() - t;
        ++rounds;
        if (!ok || writer.m_nExported != LONG(kAnimals)) {
            state.SkipWithError("the export did not write every animal");
            return;
        }
    }
    state.counters["work_cpu_s"] = work / rounds;
    state.counters["baseline_cpu_s"] = baseline / rounds;
    state.counters["ratio"] = baseline > 0 ? work / baseline : 0;
}
BENCHMARK(WebExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,001 keys of names made from ids, filed in a scrambled order: the merge that the
// 10,001st filing starts, against one quicksort of 10,001 such lists.
void KeyedListMerge(benchmark::State& state)
{
    std::vector<std::string> keys;
    for (uint32_t i = 0; i < 10001; ++i)
        keys.push_back("vivezud" + std::to_string((i * 7919u) % 10001u));
    double work = 0, baseline = 0;
    int rounds = 0;
    for (auto _ : state) {
        CKeyedValueListOwners lists;
        for (uint32_t i = 0; i < 10001; ++i) {
            lists.push_back(std::make_unique<CKeyedValueList>());
            lists.back()->m_strKey = keys[i].c_str();
            lists.back()->m_values.push_back(i);
        }
        double t = ThreadSeconds();
        SortKeyedValueLists(lists);
        baseline += ThreadSeconds() - t;
        CKeyedValueIndex index;
        for (uint32_t i = 0; i < 10000; ++i)
            index.Add(keys[i].c_str(), i);
        t = ThreadSeconds();
        index.Add(keys[10000].c_str(), 10000);
        work += ThreadSeconds() - t;
        ++rounds;
        if (index.sorted.size() != 10001 || !index.pending.empty()) {
            state.SkipWithError("the batch was not merged");
            return;
        }
    }
    state.counters["work_cpu_s"] = work / rounds;
    state.counters["baseline_cpu_s"] = baseline / rounds;
    state.counters["ratio"] = baseline > 0 ? work / baseline : 0;
}
BENCHMARK(KeyedListMerge)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
