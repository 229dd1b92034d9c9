// Opening the Show Records Wizard over 100,000 show records of 2,000 shows (fifty entries
// each, in five classes): the wizard reads the show fields of every record once, keeps one
// line per show, sorts the shows and lists the classes of the first. The baseline in the
// same repetition is one plain pass reading the nine show fields of every record through
// the register. Goal: opening within 3 times the baseline. Run in a private temporary
// folder (TMPDIR), since the register pages changed records out to a temporary file.
#include "bench/bench_support.h"
#include "health/show_wizard/show_records_wizard_dlg.h"
#include "health/shows/show_record.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kRecords = 100000;
constexpr uint32_t kShows = 2000;

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts, animals, unused[6], shows;
    std::string error;
    Database()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        for (CRecordRegister& reg : unused)
            reg.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&reg));
        shows.Attach(&doc, &GetShowFieldTable(), doc.AddRegister(&shows));
    }
    ~Database()
    {
        shows.Reset();
        for (CRecordRegister& reg : unused)
            reg.Reset();
        animals.Reset();
        contacts.Reset();
    }
};

Database& Get()
{
    static std::unique_ptr<Database> made;
    if (made)
        return *made;
    InstallDefaultVocabulary();
    InstallRegisterPartsPersistence();
    RegisterAnimalKind();
    RegisterContactKind();
    RegisterShowRecordKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
    VlEnsureGuiEngine();
    made = std::make_unique<Database>();
    Database& d = *made;
    static const char* const kClasses[] = {"Open", "Novice", "Junior", "Veteran", "Pet"};
    constexpr uint32_t kBatch = 4096;
    DWORD stamp = 0;
    for (uint32_t first = 0; first < kRecords; first += kBatch) {
        d.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kRecords, first + kBatch); ++i) {
            // The records of one show are spread over the register, as years of entries are.
            const uint32_t show = (i * 7919u) % kShows;
            CRecord* r = d.shows.AddRecord(nullptr, nullptr, 0, nullptr);
            r->SetText(kShowFieldShowName, ("Show " + std::to_string(show % 400)).c_str());
            r->SetDate(kShowFieldShowDate, DateValue(int(2000 + show / 400), int(1 + show % 12), int(1 + show % 28)));
            r->SetText(kShowFieldLocation, "Town Hall");
            r->SetText(kShowFieldStatus, "Championship");
            r->SetText(kShowFieldClassName, kClasses[i % 5]);
            r->SetText(kShowFieldPlacing, "1st");
            d.shows.ApplyRecordChange(r);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.shows.TrimLoadedRecords(FALSE);
    }
    // The standard lists, made once every record is in (kept up to date batch by batch,
    // each of them would take every record's insert in its sorted place).
    CShowRecord prototype;
    prototype.CreateStandardIndexes(&d.shows);
    if (d.shows.GetIndex("byshowname") == nullptr || d.shows.GetIndex("byshowname")->GetCount() != LONG(kRecords))
        d.error = "the standard lists do not hold every show record";
    return d;
}

// The baseline: the nine show fields of every record, read through the register.
LONG ReadShowFields(CRecordRegister& reg)
{
    static const int kFields[] = {kShowFieldShowName,    kShowFieldShowDate,        kShowFieldStatus,
                                  kShowFieldKind,        kShowFieldLocation,        kShowFieldClosingDate,
                                  kShowFieldShowManager, kShowFieldOrganisingBody, kShowFieldBISJudge};
    LONG sum = 0;
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        for (int field : kFields) {
            CFieldRef ref;
            reg.GetRecordField(ref, n, field, VariantCurrent);
            sum += ref.GetTextOr("").GetLength();
        }
    }
    reg.TrimLoadedRecords(FALSE);
    return sum;
}

void OpenWizard(benchmark::State& state)
{
    Database& d = Get();
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        return;
    }
    std::vector<double> openCpu, baseCpu, openWall, baseWall;
    LONG guard = 0;
    int lines = 0;
    for (auto _ : state) {
        VlDialogScript script;
        script.OnDialog([&lines](CDialog* dialog) {
            lines = static_cast<CShowRecordsWizardDlg*>(dialog)->m_showList.GetCount();
            dialog->EndDialog(IDCANCEL);
        });
        const double c0 = ThreadSeconds(), w0 = WallSeconds();
        {
            CShowRecordsWizardDlg wizard(nullptr, &d.shows, &d.contacts);
            wizard.DoModal();
        }
        const double c1 = ThreadSeconds(), w1 = WallSeconds();
        guard += ReadShowFields(d.shows);
        const double c2 = ThreadSeconds(), w2 = WallSeconds();
        if (lines != int(kShows)) {
            state.SkipWithError("the wizard does not list the 2,000 shows");
            return;
        }
        openCpu.push_back(c1 - c0);
        baseCpu.push_back(c2 - c1);
        openWall.push_back(w1 - w0);
        baseWall.push_back(w2 - w1);
    }
    benchmark::DoNotOptimize(guard);
    const double open = Median(openCpu), base = Median(baseCpu);
    state.counters["open_cpu_ms"] = open * 1e3;
    state.counters["baseline_cpu_ms"] = base * 1e3;
    state.counters["open_wall_ms"] = Median(openWall) * 1e3;
    state.counters["baseline_wall_ms"] = Median(baseWall) * 1e3;
    state.counters["ratio"] = base > 0 ? open / base : 0;
}

} // namespace

BENCHMARK(OpenWizard)->Unit(benchmark::kMillisecond)->Iterations(7);
