// What the record list stands on besides its window: the quick search against a scan of the
// same index, the status text of counts, the search results index that keeps a search it
// already holds, the cells of the list's columns and the map of dynamic command ids.
#include "core/text/folding.h"
#include "records/common/record_command_map.h"
#include "records/listview/quick_search.h"
#include "records/listview/record_counts.h"
#include "records/listview/search_results.h"
#include "store/indexes/column_def.h"
#include "store/registers/context_command_table.h"
#include "tests/records/register_fixture.h"
#include "ui/commands/menu_ex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace testtype;

namespace {

// The first position whose key begins with the typed text, case and accents ignored; a scan.
LONG LinearFirstMatch(CRecordIndex& index, const std::string& typed)
{
    for (LONG p = 0; p < index.GetCount(); ++p) {
        const CString key = GetQuickSearchKeyText(index, LONG(index.GetAt(p)));
        if (key.IsEmpty() || key.GetLength() < int(typed.size()))
            continue;
        bool same = true;
        for (std::size_t i = 0; i < typed.size() && same; ++i)
            same = FoldCharNoCase(typed[i]) == FoldCharNoCase(key[int(i)]);
        if (same)
            return p;
    }
    return -1;
}

class ListSupportTest : public recordtest::RegisterTest {};

TEST_F(ListSupportTest, QuickSearchFindsWhatAScanFindsInBothDirections)
{
    // Names from syllables, in mixed case and with accented letters, some not set, many
    // sharing their beginnings.
    std::mt19937 rng(20261213);
    const char* syllables[] = {"br", "Br", "BR", "a", "\xE9", "\xC9", "e", "o", "\xF6", "l", "n", "ann", "s", "t"};
    for (int i = 0; i < 700; ++i) {
        if (rng() % 11 == 0) {
            AddNamed(nullptr);
            continue;
        }
        std::string name;
        const int parts = 1 + int(rng() % 4);
        for (int k = 0; k < parts; ++k)
            name += syllables[rng() % (sizeof syllables / sizeof syllables[0])];
        AddNamed(name.c_str());
    }
    CRecordIndex* up = AddNameIndex("up", TRUE);
    CRecordIndex* down = AddNameIndex("down", FALSE);
    const char* typedTexts[] = {"b",   "B",   "br",  "BR",  "bR",  "bra", "Br\xE9", "bre", "BRE",  "\xE9",
                                "E",   "e",   "\xC9n", "ann", "ANNs", "o",   "\xD6",   "\xF6l", "zz",  "brbrbrbrbr",
                                "a",   "s",   "T",   "tt",  "lo",  "n\xE9"};
    int found = 0;
    // The list view's search over folded keys kept between searches answers the same.
    CQuickSearchKeys keys;
    for (CRecordIndex* index : {up, down}) {
        for (const char* typed : typedTexts) {
            const LONG expected = LinearFirstMatch(*index, typed);
            EXPECT_EQ(QuickSearchPosition(*index, typed), expected) << index->m_strName.GetString() << " " << typed;
            EXPECT_EQ(keys.Find(*index, typed), expected) << index->m_strName.GetString() << " " << typed;
            found += expected >= 0;
        }
        // Every record's own full name and each of its beginnings finds the first record
        // with that beginning.
        for (LONG p = 0; p < index->GetCount(); p += 37) {
            const std::string key = GetQuickSearchKeyText(*index, LONG(index->GetAt(p))).GetString();
            for (std::size_t len = 1; len <= key.size(); ++len) {
                const std::string typed = key.substr(0, len);
                const LONG expected = LinearFirstMatch(*index, typed);
                EXPECT_EQ(QuickSearchPosition(*index, typed.c_str()), expected) << typed;
                EXPECT_EQ(keys.Find(*index, typed.c_str()), expected) << typed;
            }
        }
    }
    EXPECT_GT(found, 20) << "the texts tried must mostly match something";
}

TEST_F(ListSupportTest, QuickSearchNeedsTwoRecordsAndNeverMatchesAnEmptyKey)
{
    AddNamed("Bramble");
    CRecordIndex* one = AddNameIndex("one");
    EXPECT_EQ(QuickSearchPosition(*one, "br"), -1) << "a list of one record does not search";
    AddNamed(nullptr);
    AddNamed("");
    CRecordIndex* three = AddNameIndex("three");
    EXPECT_EQ(QuickSearchPosition(*three, "BR"), 0);
    EXPECT_EQ(QuickSearchPosition(*three, ""), -1);
    EXPECT_EQ(QuickSearchPosition(*three, "x"), -1);
}

TEST_F(ListSupportTest, TheKeptKeysFollowEveryChangeOfTheIndex)
{
    for (const char* name : {"Oak", "Ash", "Fir", "Birch", "Elm"})
        AddNamed(name);
    CRecordIndex* index = AddNameIndex("names");
    CQuickSearchKeys keys;
    // Ash, Birch, Elm, Fir, Oak: the search reads the middle one, Elm, then Fir, no other.
    EXPECT_EQ(keys.Find(*index, "f"), 3);
    EXPECT_TRUE(keys.Holds(*index));
    EXPECT_EQ(keys.GetReadCount(), 2);
    EXPECT_EQ(keys.Find(*index, "fi"), 3);
    EXPECT_EQ(keys.GetReadCount(), 2) << "the same positions again: nothing more read";
    EXPECT_EQ(keys.Find(*index, "c"), -1);

    // A record that joins the index moves the ones after it down.
    const LONG cedar = AddNamed("Cedar");
    index->InsertRecord(cedar, VariantCurrent);
    EXPECT_FALSE(keys.Holds(*index));
    EXPECT_EQ(keys.Find(*index, "c"), 2);
    EXPECT_EQ(keys.Find(*index, "f"), 4);

    // One that leaves it.
    index->RemoveRecord(cedar, VariantCurrent);
    EXPECT_EQ(keys.Find(*index, "c"), -1);
    EXPECT_EQ(keys.Find(*index, "f"), 3);

    // The same index object built again over other records.
    m_reg.GetRecord(cedar)->SetTextField(kTextName, "Alder");
    index->Rebuild(nullptr, nullptr);
    EXPECT_EQ(keys.Find(*index, "al"), 0);
    EXPECT_EQ(keys.Find(*index, "f"), 4);

    // Another index is read for itself, and Forget reads the keys again.
    CRecordIndex* down = AddNameIndex("down", FALSE);
    EXPECT_EQ(keys.Find(*down, "f"), 1) << "Oak, Fir, Elm, ...";
    EXPECT_FALSE(keys.Holds(*index));
    EXPECT_TRUE(keys.Holds(*down));
    keys.Forget();
    EXPECT_FALSE(keys.Holds(*down));
    EXPECT_EQ(keys.Find(*down, "b"), 3);
}

TEST_F(ListSupportTest, TheStatusTextCountsListedTaggedAndTheSearch)
{
    // 40 records; the index lists the 12 whose name begins with "a"; 5 tagged, 3 of them listed.
    std::vector<LONG> listed, other;
    for (int i = 0; i < 40; ++i) {
        const std::string name = (i < 12 ? "a" : "b") + std::to_string(i);
        (i < 12 ? listed : other).push_back(AddNamed(name.c_str()));
    }
    CSelectionCriteria startsA;
    startsA.AddCondition(testcriteria::TextCondition(kTextName, "a", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    m_reg.AddIndex(std::make_unique<CRecordIndex>("a", "A", &m_reg,
                                                  testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), startsA,
                                                  FALSE, FALSE, -1),
                   0);
    CRecordIndex* a = m_reg.GetIndex("a");
    CRecordIndex* all = AddNameIndex("all");
    EXPECT_EQ(std::string(FormatRecordCounts(all).GetString()), " 40 test records");
    EXPECT_EQ(std::string(FormatRecordCounts(a).GetString()), " 12/40 test records");

    for (int i = 0; i < 3; ++i)
        m_reg.SetTagged(listed[std::size_t(i)], TRUE);
    m_reg.SetTagged(other[0], TRUE);
    m_reg.SetTagged(other[1], TRUE);
    a->m_strSearchTitle = "User search";
    EXPECT_EQ(std::string(FormatRecordCounts(a).GetString()), " 12/40 test records (3/5 tagged): User search");
    EXPECT_EQ(std::string(FormatRecordCounts(all).GetString()), " 40 test records (5 tagged)");
    EXPECT_EQ(std::string(FormatRecordCounts(nullptr).GetString()), "");
}

TEST_F(ListSupportTest, OneRecordIsCountedInTheSingular)
{
    AddNamed("b1");
    CSelectionCriteria startsA;
    startsA.AddCondition(testcriteria::TextCondition(kTextName, "a", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    m_reg.AddIndex(std::make_unique<CRecordIndex>("a", "A", &m_reg,
                                                  testcriteria::OrderOf({testcriteria::TextKey(kTextName)}), startsA,
                                                  FALSE, FALSE, -1),
                   0);
    EXPECT_EQ(std::string(FormatRecordCounts(AddNameIndex("all")).GetString()), " 1 tester");
    EXPECT_EQ(std::string(FormatRecordCounts(m_reg.GetIndex("a")).GetString()), " 0/1 tester");
}

TEST_F(ListSupportTest, TheSameSearchAgainNeitherRebuildsNorModifies)
{
    for (const char* name : {"Ash", "Birch", "Bramble", "Cedar"})
        AddNamed(name);
    m_reg.AddIndex(std::make_unique<CRecordIndex>("subset", "Search Results", &m_reg,
                                                  testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                  testcriteria::Every(), FALSE, FALSE, -1),
                   CRecordRegister::kIndexNoModify);
    CSelectionCriteria criteria;
    criteria.AddCondition(testcriteria::TextCondition(kTextName, "b", TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    const CSortOrder order = testcriteria::OrderOf({testcriteria::TextKey(kTextName, FALSE)});
    CColumnDefList columns;
    MakeColumnDefList(columns, {kTextName, kDate});

    m_doc.SetModifiedFlag(FALSE);
    CRecordIndex* subset = PutSearchIntoSubset(m_reg, criteria, order, columns);
    ASSERT_NE(subset, nullptr);
    ASSERT_EQ(subset->GetCount(), 2);
    EXPECT_EQ(std::string(m_reg.GetRecord(LONG(subset->GetAt(0)))->GetFieldText(kTextName).GetString()), "Bramble");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(subset->m_columns.IsEqual(columns));

    // The same search (copies of it, as a dialog gives them): untouched, not modified. A
    // record added behind the index's back shows whether it was rebuilt.
    m_doc.SetModifiedFlag(FALSE);
    subset->m_numbers.RemoveAt(1);
    const CSelectionCriteria sameCriteria = criteria;
    const CSortOrder sameOrder = order;
    CColumnDefList sameColumns = columns;
    PutSearchIntoSubset(m_reg, sameCriteria, sameOrder, sameColumns);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(subset->GetCount(), 1) << "not rebuilt";

    // Relaxed matching with the same single condition is another search; so is another order.
    CSelectionCriteria relaxed = criteria;
    relaxed.m_nMode = CSelectionCriteria::kRelaxed;
    PutSearchIntoSubset(m_reg, relaxed, order, columns);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(subset->GetCount(), 2) << "rebuilt";

    // Other columns alone: taken, modified, not rebuilt.
    m_doc.SetModifiedFlag(FALSE);
    subset->m_numbers.RemoveAt(1);
    sameColumns.Add(CColumnDef(kIntA));
    PutSearchIntoSubset(m_reg, relaxed, order, sameColumns);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(subset->m_columns.IsEqual(sameColumns));
    EXPECT_EQ(subset->GetCount(), 1);
}

TEST_F(ListSupportTest, CellsShowEachKindAsItsFieldShowsIt)
{
    CRecord* r = m_reg.AddNewRecord();
    r->SetTextField(kTextName, "Bramble");
    r->SetTime(kTime, 14 * 60 + 30);
    r->SetInt(kIntA, 42);
    const LONG n = r->m_nRecordNumber;
    CRecord* empty = m_reg.AddNewRecord();

    const CString time = CColumnDef(kTime).GetCellText(m_reg, n);
    EXPECT_TRUE(time == "14:30" || time == "2:30pm") << "a time of day: " << time.GetString();
    EXPECT_EQ(std::string(CColumnDef(kTextName).GetCellText(m_reg, n).GetString()), "Bramble");
    EXPECT_EQ(std::string(CColumnDef(kIntA).GetCellText(m_reg, n).GetString()), "42");
    for (int field : {kTime, kDate, kIntA, kTextName, kMoney})
        EXPECT_EQ(std::string(CColumnDef(field).GetCellText(m_reg, empty->m_nRecordNumber).GetString()), "")
            << "field " << field << " not set";

    CColumnDef custom;
    custom.m_strLabel = "Both";
    custom.m_strText = "<Name> (<Weight>)";
    const CString expanded = custom.GetCellText(m_reg, n);
    EXPECT_EQ(std::string(expanded.GetString()), "Bramble (42)");
    EXPECT_EQ(std::string(CColumnDef(kTextName).GetCellText(m_reg, 0x100000).GetString()), "");

    // A value shows as typed: its brackets are no text function of the column's, whose own
    // functions still work around it.
    r->SetTextField(kTextName, "Bramble [uX], {b+}");
    custom.m_strText = "[e(none),Called %,[m<Name>]]";
    EXPECT_EQ(std::string(custom.GetCellText(m_reg, n).GetString()), "Called Bramble [uX], {b+}");
}

TEST_F(ListSupportTest, DynamicIdsStartAt55000AndRouteOnlyToLiveRecords)
{
    const LONG a = AddNamed("Ash");
    const LONG b = AddNamed("Birch");
    CRecordCommandMap map;
    map.Reset(&m_doc);
    EXPECT_EQ(map.GetLastId(), 54999u);
    const UINT first = map.AddRelatedRecordsEntry(kCmdTagRecord, int(m_reg.m_nIndex), a);
    const UINT second = map.AddRelatedRecordsEntry(kCmdTagRecord, int(m_reg.m_nIndex), b);
    const UINT none = map.AddRelatedRecordsEntry(kCmdTagRecord, int(m_reg.m_nIndex), LONG(0x100000));
    EXPECT_EQ(first, 55000u);
    EXPECT_EQ(second, 55001u);
    EXPECT_EQ(none, 55002u);

    EXPECT_TRUE(map.Dispatch(second, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(m_reg.m_tagged.IsSet(b));
    EXPECT_FALSE(m_reg.m_tagged.IsSet(a));
    EXPECT_FALSE(map.Dispatch(none, CN_COMMAND, nullptr, nullptr)) << "no record";
    EXPECT_FALSE(map.Dispatch(54999, CN_COMMAND, nullptr, nullptr)) << "below the first";
    EXPECT_FALSE(map.Dispatch(55003, CN_COMMAND, nullptr, nullptr)) << "above the last";
    // Ids a fixed command uses are never the map's: 1 is OK, 33211 is Add Record.
    EXPECT_FALSE(map.Dispatch(1, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(map.GetEntry(1), nullptr);

    // A deleted record and an open transaction take nothing.
    ASSERT_EQ(m_reg.DeleteRecordByNumber(a, CRecord::kNoRecord), 1);
    EXPECT_FALSE(map.Dispatch(first, CN_COMMAND, nullptr, nullptr));
    m_reg.m_bInChanges = 1;
    EXPECT_FALSE(map.Dispatch(second, CN_COMMAND, nullptr, nullptr));
    m_reg.m_bInChanges = 0;

    // After a reset the ids start again at 55000, and the old ones route nowhere.
    map.Reset(&m_doc);
    EXPECT_FALSE(map.Dispatch(second, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(map.AddRelatedRecordsEntry(kCmdTagRecord, int(m_reg.m_nIndex), b), 55000u);
}

} // namespace
