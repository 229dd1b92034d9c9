// Search and tag by search over a register of 100,000 records, for a town that 1 % of the
// records hold, with no index sorted by town (so both examine every record). Beside them, in
// the same run, a plain scan of the same field: every record fetched and its town compared.
// Goal: each under 100 ms and within three times the plain scan.
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/windows/app.h"
#include "records/listview/search_results.h"
#include "records/listview/search_tag_commands.h"
#include "store/fields/field_modes.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr LONG kRecords = 100000;
// Every hundredth record lives in one of the two towns searched for.
constexpr LONG kInEachTown = kRecords / 100;
const char* const kTowns[] = {"Marshfield", "Longmeadow"};
enum : int { kName = 2, kTown = 3 };

const CFieldTable& BenchTable();

class CSearchBenchRecord : public CRecord {
    DECLARE_DYNCREATE(CSearchBenchRecord)
public:
    CSearchBenchRecord() { m_pFieldTable = &BenchTable(); }
};

IMPLEMENT_DYNCREATE(CSearchBenchRecord, CRecord)

const CFieldTable& BenchTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CSearchBenchRecord);
        t->m_strTypeKey = "SearchBench";
        t->m_strSingular = "record";
        t->m_strPlural = "records";
        t->m_byRecordType = 0xB3;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->AddField(kName, FieldKindText);
        t->AddField(kTown, FieldKindText);
        t->AddFieldLabel(kName, "b_str_Name", "Name\nName\nName\nName\n20");
        t->AddFieldLabel(kTown, "b_str_Town", "Town\nTown\nTown\nTown\n12");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

std::string RandomWord(std::mt19937& rng)
{
    static const char* parts[] = {"br", "am", "ble", "ash", "ford", "el", "m", "on", "dar", "ce", "ir", "ok"};
    std::string word;
    const int n = 2 + int(rng() % 4);
    for (int i = 0; i < n; ++i)
        word += parts[rng() % 12];
    word[0] = char(word[0] - 'a' + 'A');
    return word;
}

CSelectionCriteria TownIs(const char* town)
{
    CSelectionCriteria criteria;
    auto* match = new CTextMatch(kTown);
    match->m_nMode = kModeSpecific;
    match->m_strPattern = town;
    match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    criteria.AddCondition(match);
    return criteria;
}

int AnswerYes(const char*, const char*, UINT, UINT, UINT, UINT, const char*)
{
    return IDYES;
}

// One register of 100,000 records, the list of every record by name and the search results
// index, made once.
struct SearchFixture {
    SearchFixture()
    {
        VlEnsureGuiEngine();
        // The lengthy-search question is answered Yes, as the user would to go on.
        SetPromptMessageBoxProc(AnswerYes);
        reg.Attach(&doc, &BenchTable(), doc.AddRegister(&reg));
        reg.m_nHighWater = 2 * kRecords;
        std::mt19937 rng(11);
        for (LONG i = 0; i < kRecords; ++i) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(kName, RandomWord(rng).c_str());
            const std::string town = i % 100 == 0 ? kTowns[0] : i % 100 == 50 ? kTowns[1] : RandomWord(rng);
            r->SetTextField(kTown, town.c_str());
        }
        MakeColumnDefList(columns, {kName, kTown});
        byName = AddIndex("");
        AddIndex("subset");
    }
    CRecordIndex* AddIndex(const char* key)
    {
        CSelectionCriteria every;
        every.m_nMode = CSelectionCriteria::kRelaxed;
        reg.AddIndex(std::make_unique<CRecordIndex>(key, key, &reg, ByName(), every, FALSE, FALSE, -1, &columns), 0);
        return reg.GetIndex(key);
    }
    static CSortOrder ByName()
    {
        CSortOrder order;
        order.AddKey(new CTextSortKey(kName));
        return order;
    }

    CRegisterSet doc;
    CRecordRegister reg;
    CColumnDefList columns;
    CRecordIndex* byName = nullptr;
};

SearchFixture& Fixture()
{
    static SearchFixture* fixture = new SearchFixture;
    return *fixture;
}

// The search results index takes each town in turn, so every run searches afresh.
void BM_SearchIntoSubset(benchmark::State& state)
{
    SearchFixture& f = Fixture();
    const CSortOrder order = SearchFixture::ByName();
    const CSelectionCriteria criteria[] = {TownIs(kTowns[0]), TownIs(kTowns[1])};
    int turn = 0;
    for (auto _ : state) {
        CRecordIndex* subset = PutSearchIntoSubset(f.reg, criteria[turn], order, f.columns);
        turn = 1 - turn;
        if (!subset || subset->GetCount() != kInEachTown) {
            state.SkipWithError("the search did not find the records of the town");
            return;
        }
    }
}
BENCHMARK(BM_SearchIntoSubset)->Unit(benchmark::kMillisecond);

// Each run reverses the tags of the town's records: tagged, then untagged again.
void BM_TagBySearch(benchmark::State& state)
{
    SearchFixture& f = Fixture();
    const CSelectionCriteria criteria = TownIs(kTowns[0]);
    for (auto _ : state) {
        const LONG changed = ReverseTagsOfMatches(f.reg, f.byName, criteria);
        if (changed != kInEachTown) {
            state.SkipWithError("the tag search did not reverse the tags of the town's records");
            return;
        }
    }
}
BENCHMARK(BM_TagBySearch)->Unit(benchmark::kMillisecond);

// The baseline: every record fetched and its town compared, nothing else.
void BM_PlainScanOfTown(benchmark::State& state)
{
    SearchFixture& f = Fixture();
    const CString wanted = kTowns[0];
    for (auto _ : state) {
        LONG found = 0;
        for (LONG n = 0; n < kRecords; ++n) {
            CRecord* r = f.reg.GetRecord(n);
            const auto* town = r ? static_cast<const CTextFieldValue*>(r->PeekField(kTown)) : nullptr;
            if (town && town->m_strText.CompareNoCase(wanted) == 0)
                ++found;
        }
        if (found != kInEachTown) {
            state.SkipWithError("the scan did not find the records of the town");
            return;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainScanOfTown)->Unit(benchmark::kMillisecond);

} // namespace
