// The appointments' background check over 100,000 appointments: three in ten with a
// reminder, a tenth already taken place with a deletion date, dates spread over five years
// around the clock the benchmark sets. The check runs about once a second while the
// program is idle, so its usual call finds nothing due: it reads the heads of its three
// hidden indexes (pending reminders, appointments to come, deletions) and stops. The
// baseline in the same repetition reads those same heads directly through the register:
// each index's first record's date and time. Goal: a call within 3 times the baseline,
// which a call that walked the register or an index could never meet. A second figure
// times calls that each find one reminder (answered Cancel), one passed appointment that
// repeats, and one deletion due, for information.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/appointments/appointment_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "store/indexes/record_index.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kRecords = 100000;
constexpr int kCallsPerSample = 2000;

void InstallKindsOnce()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        RegisterAppointmentKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        return true;
    }();
    (void)done;
}

// The clock of the check: a fixed moment the benchmark moves.
DateValue g_today(2024, 6, 1);
int g_minutes = 12 * 60;

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts, animals, unused[4], appointments;
    Database()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        for (CRecordRegister& reg : unused)
            reg.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&reg));
        appointments.Attach(&doc, &GetAppointmentFieldTable(), doc.AddRegister(&appointments));
    }
    ~Database()
    {
        appointments.Reset();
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
    InstallKindsOnce();
    AppointmentCheckServices services;
    services.now = [](DateValue& date, TimeOfDay& time) {
        date = g_today;
        time.minutes = g_minutes;
    };
    services.showReminder = [](CRecordRegister&, LONG, ApptReminderAnswer&) { return FALSE; };
    SetAppointmentCheckServices(services);
    made = std::make_unique<Database>();
    Database& d = *made;
    CAppointmentRecord prototype;
    prototype.CreateStandardIndexes(&d.appointments);
    uint64_t seed = 1717;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(seed >> 33);
    };
    constexpr uint32_t kBatch = 4096;
    DWORD stamp = 0;
    for (uint32_t first = 0; first < kRecords; first += kBatch) {
        d.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kRecords, first + kBatch); ++i) {
            CRecord* r = d.appointments.AddRecord(nullptr, nullptr, 0, nullptr);
            const bool past = i % 10 == 0;
            DateValue date = g_today;
            date.AddDays(past ? -int(1 + next() % 900) : int(2 + next() % 900));
            r->SetDate(kApptFieldDate, date);
            r->SetTime(kApptFieldTime, LONG(next() % 1440));
            r->SetTextField(kApptFieldDescription, "Vet visit");
            if (past) {
                // Due only once the clock has moved on.
                DateValue gone = g_today;
                gone.AddDays(int(1 + next() % 5000));
                r->SetDate(kApptFieldAutoDeleteDate, gone);
                r->SetTime(kApptFieldAutoDeleteTime, 0);
            } else if (next() % 10 < 3) {
                DateValue remind = date;
                remind.AddDays(-1);
                r->SetDate(kApptFieldReminderDate, remind);
                r->SetTime(kApptFieldReminderTime, 540);
                r->SetInt(kApptFieldRepeatCount, 3);
                r->SetInt(kApptFieldRepeatPeriod, 10080);
            }
            d.appointments.ApplyRecordChange(r);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.appointments.TrimLoadedRecords(FALSE);
    }
    return d;
}

// The baseline: the first record of each of the three indexes, its date and time read
// through the register.
LONG ReadHeads(CRecordRegister& reg)
{
    LONG sum = 0;
    const struct {
        const char* key;
        int date, time;
    } heads[] = {{kApptReminderIndex, kApptFieldReminderDate, kApptFieldReminderTime},
                 {kApptPendingIndex, kApptFieldDate, kApptFieldTime},
                 {kApptAutoDeleteIndex, kApptFieldAutoDeleteDate, kApptFieldAutoDeleteTime}};
    for (const auto& head : heads) {
        CRecordIndex* index = reg.FindIndex(head.key);
        if (!index || index->GetCount() == 0)
            continue;
        const LONG n = LONG(index->GetAt(0));
        CFieldRef date, time;
        reg.GetRecordField(date, n, head.date, VariantCurrent);
        reg.GetRecordField(time, n, head.time, VariantCurrent);
        sum += date.GetDateOr(0, 0, 0).day + time.GetTimeOr(0);
    }
    return sum;
}

void IdleCheck(benchmark::State& state)
{
    Database& d = Get();
    CRecordIndex* pending = d.appointments.GetIndex(kApptPendingIndex);
    if (!pending || pending->GetCount() != LONG(kRecords - kRecords / 10)) {
        state.SkipWithError("the list of appointments to come does not hold the nine in ten ahead");
        return;
    }
    std::vector<double> checkCpu, baseCpu;
    LONG guard = 0;
    for (auto _ : state) {
        const double c0 = ThreadSeconds();
        for (int i = 0; i < kCallsPerSample; ++i) {
            const ApptCheckResult result = RunAppointmentBackgroundCheck(d.appointments);
            if (result.reminded >= 0 || result.passed >= 0 || result.deleted >= 0) {
                state.SkipWithError("nothing is due at the benchmark's moment");
                return;
            }
        }
        const double c1 = ThreadSeconds();
        for (int i = 0; i < kCallsPerSample; ++i)
            guard += ReadHeads(d.appointments);
        const double c2 = ThreadSeconds();
        checkCpu.push_back(c1 - c0);
        baseCpu.push_back(c2 - c1);
    }
    benchmark::DoNotOptimize(guard);
    const double check = Median(checkCpu) / kCallsPerSample, base = Median(baseCpu) / kCallsPerSample;
    state.counters["check_cpu_us"] = check * 1e6;
    state.counters["baseline_cpu_us"] = base * 1e6;
    state.counters["ratio"] = base > 0 ? check / base : 0;
}

// Calls that each handle one reminder, one passed appointment with its repeat and one
// deletion; the clock stands far enough ahead that every head is due.
void BusyCheck(benchmark::State& state)
{
    Database& d = Get();
    const DateValue savedDay = g_today;
    g_today.AddDays(2000);
    std::vector<double> checkCpu;
    for (auto _ : state) {
        const double c0 = ThreadSeconds();
        const ApptCheckResult result = RunAppointmentBackgroundCheck(d.appointments);
        const double c1 = ThreadSeconds();
        if (result.reminded < 0 || result.passed < 0 || result.deleted < 0) {
            state.SkipWithError("a call found nothing of some kind to do");
            break;
        }
        checkCpu.push_back(c1 - c0);
        d.appointments.TrimLoadedRecords(FALSE);
    }
    g_today = savedDay;
    state.counters["busy_call_cpu_us"] = Median(checkCpu) * 1e6;
}

BENCHMARK(IdleCheck)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BusyCheck)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
