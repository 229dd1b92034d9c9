// A list built alone is sorted by its records' key strings, reading the records of a
// register opened from a file of the disk straight from their packed entries: it orders
// as a list built in one pass with others does (texts folded, case and accents; the empty
// text, then no text, last; partial dates before full ones of the same month or year;
// undated last; negative numbers before positive; equal keys in record order; each key in
// its own direction), for records packed, unpacked or mixed; and its pass leaves the
// clusters it made from the file in the file again.
#include "core/files/text_files.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/files/file.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace testtype;

namespace {

// One record's values; an empty optional field is never given.
struct Values {
    const char* name; // null: never given
    DateValue born;   // not given: undated
    bool hasCount;
    LONG count;
};

template <typename Key> Key* Keyed(Key* key, BOOL ascending)
{
    key->SetAscending(ascending);
    return key;
}

CSortOrder Order(std::initializer_list<CFieldSortKey*> keys)
{
    CSortOrder order;
    for (CFieldSortKey* key : keys)
        order.AddKey(key);
    return order;
}

class KeyStringRebuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TempFilesFolder().IsEmpty())
            GetTempFilesFolder();
    }
    void TearDown() override { m_opened.Reset(); }

    // The records saved to a file and opened from it: every record packed, its cluster
    // still in the file.
    void OpenFromFile(const std::vector<Values>& rows)
    {
        CRecordRegister made;
        made.Attach(nullptr, &Table());
        for (const Values& v : rows) {
            CRecord* r = made.AddNewRecord();
            if (v.name)
                r->SetTextField(kTextName, v.name);
            if (v.born.IsGiven())
                r->SetDate(kDate, v.born);
            if (v.hasCount)
                r->SetInt(kIntA, v.count);
        }
        made.PackChangedClusters();
        const std::string path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/key-string-register.bin";
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
            CArchive ar(&file, CArchive::store);
            ArchiveChecksum checksum(ar);
            made.Serialize(ar, FALSE, 0, 0);
            ar.Flush();
            checksum.Detach();
            ar.Close();
        }
        made.Reset();
        m_opened.Attach(nullptr, &Table());
        CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
        CArchive ar(&file, CArchive::load);
        ArchiveChecksum checksum(ar);
        m_opened.Serialize(ar, FALSE, 0, 0);
        ASSERT_EQ(m_opened.CountClustersInFile(), m_opened.m_nLastCluster + 1);
    }

    // The list's record numbers, built alone (by key strings) or with a list by record
    // number beside it (in one pass with it, the other way).
    std::string Build(const CSortOrder& order, bool alone, const CSelectionCriteria& criteria = testcriteria::Every())
    {
        CRecordIndex index("#k", "keys", &m_opened, order, criteria, FALSE, FALSE, 35);
        CRecordIndex other("#o", "other", &m_opened, CSortOrder(), testcriteria::Every(), FALSE, FALSE, 35);
        std::vector<CRecordIndex*> indexes{&index};
        if (!alone)
            indexes.push_back(&other);
        CRecordIndex::RebuildAllThroughFiles(indexes, nullptr, VariantCurrent);
        std::string shown;
        for (LONG p = 0; p < index.GetCount(); ++p)
            shown += (p ? " " : "") + std::to_string(index.GetAt(p));
        return shown;
    }

    ScopedTestServices m_services;
    CRecordRegister m_opened;
};

const std::vector<Values>& HandPicked()
{
    static const std::vector<Values> rows = {
        {"beta", DateValue(1990, 5, 0), true, 5},            // 0
        {"Alpha", DateValue(1990, 5, 12), true, -3},         // 1
        {"", DateValue(1990, 0, 0), true, 0},                // 2
        {nullptr, DateValue(), false, 0},                    // 3
        {"\xC9mile", DateValue(1990, 5, 12), true, -300},    // 4
        {"alpha", DateValue(1989, 12, 31), true, 999999999}, // 5
        {"Zed", DateValue(), true, -1},                      // 6
        {"alp", DateValue(1990, 5, 12), true, 70000},        // 7
        {nullptr, DateValue(1990, 5, 12), false, 0},         // 8
        {"", DateValue(), true, 1},                          // 9
    };
    return rows;
}

TEST_F(KeyStringRebuildTest, ListsOfPackedRecordsOrderAsWorkedOutByHand)
{
    OpenFromFile(HandPicked());
    struct Case {
        const char* what;
        CSortOrder order;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // ALP, ALPHA twice (record order), BETA, EMILE, ZED; the empty texts; no name.
        {"by name", Order({new CTextSortKey(kTextName)}), "7 1 5 0 4 6 2 9 3 8"},
        {"by name down", Order({Keyed(new CTextSortKey(kTextName), FALSE)}), "6 4 0 1 5 7 2 9 3 8"},
        // 1989-12-31, 1990 alone, May 1990, 12 May 1990 four times; the undated last.
        {"by birth", Order({new CDateSortKey(kDate)}), "5 2 0 1 4 7 8 3 6 9"},
        {"by birth down", Order({Keyed(new CDateSortKey(kDate), FALSE)}), "1 4 7 8 0 2 5 3 6 9"},
        {"by count", Order({new CIntSortKey(kIntA)}), "4 1 6 2 9 0 7 5 3 8"},
        {"by count down", Order({Keyed(new CIntSortKey(kIntA), FALSE)}), "5 7 0 9 2 6 1 4 3 8"},
        // Equal birth dates by name, descending, the nameless last: on 12 May EMILE, ALPHA,
        // ALP, none; undated ZED, the empty text, none.
        {"by birth, then name down", Order({new CDateSortKey(kDate), Keyed(new CTextSortKey(kTextName), FALSE)}),
         "5 2 0 4 1 7 8 6 9 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Build(c.order, true), c.expected) << c.what << ", alone";
        // The pass of the list alone let go of the cluster it made from the file again.
        EXPECT_EQ(m_opened.CountClustersInFile(), 1) << c.what;
        EXPECT_EQ(m_opened.m_nUnpacked, 0) << c.what;
    }
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.order, false), c.expected) << c.what << ", with another list";

    // Only the records with a count, by name.
    const CSelectionCriteria counted = testcriteria::CriteriaOf(
        CSelectionCriteria::kRelaxed, {testcriteria::ModeCondition(kIntA, kModeAnyValue, true)});
    EXPECT_EQ(Build(Order({new CTextSortKey(kTextName)}), true, counted), "7 1 5 0 4 6 2 9");
    EXPECT_EQ(Build(Order({new CTextSortKey(kTextName)}), false, counted), "7 1 5 0 4 6 2 9");
}

// Some records unpacked (one changed since), the others read from their packed entries:
// the unpacked records' values decide where they are.
TEST_F(KeyStringRebuildTest, UnpackedAndPackedRecordsTogetherOrderByTheirPresentValues)
{
    OpenFromFile(HandPicked());
    ASSERT_TRUE(m_opened.GetRecord(4));
    m_opened.GetRecord(6)->SetTextField(kTextName, "aardvark");
    const CSortOrder byName = Order({new CTextSortKey(kTextName)});
    EXPECT_EQ(Build(byName, true), "6 7 1 5 0 4 2 9 3 8");
    EXPECT_EQ(Build(byName, false), "6 7 1 5 0 4 2 9 3 8");
}

// Generated records with names sharing long leads, accents, empty and missing names, dates
// full, partial and missing, counts of every sign: every list built alone holds what the
// same list built with another in one pass holds.
TEST_F(KeyStringRebuildTest, GeneratedRecordsOrderAloneAsInOnePassWithOthers)
{
    std::mt19937 rng(909);
    static const char* const stems[] = {"Vivezud of the long hill ", "vivezud of the lo", "\xC9mile ", "ab", "AB"};
    std::vector<std::string> names;
    std::vector<Values> rows;
    for (int i = 0; i < 2500; ++i)
        names.push_back(std::string(stems[rng() % 5]) + std::to_string(rng() % 300));
    for (int i = 0; i < 2500; ++i) {
        const DWORD pick = rng() % 20;
        const char* name = pick == 0 ? nullptr : (pick == 1 ? "" : names[std::size_t(i)].c_str());
        const DWORD shape = rng() % 5;
        const DateValue born = shape == 0 ? DateValue()
                                          : DateValue(1980 + int(rng() % 5), shape == 1 ? 0 : 1 + int(rng() % 12),
                                                      shape <= 2 ? 0 : 1 + int(rng() % 28));
        rows.push_back({name, born, rng() % 7 != 0, LONG(rng() % 2001) - 1000});
    }
    OpenFromFile(rows);
    const std::vector<std::pair<const char*, CSortOrder>> orders = {
        {"by name", Order({new CTextSortKey(kTextName)})},
        {"by name down", Order({Keyed(new CTextSortKey(kTextName), FALSE)})},
        {"by name from its end", Order({new CTextSortKey(kTextName, TEXT_KEY_FROM_END)})},
        {"by birth, then name down", Order({new CDateSortKey(kDate), Keyed(new CTextSortKey(kTextName), FALSE)})},
        {"by count down, then birth", Order({Keyed(new CIntSortKey(kIntA), FALSE), new CDateSortKey(kDate)})},
    };
    for (const auto& [what, order] : orders) {
        const std::string alone = Build(order, true);
        EXPECT_EQ(std::count(alone.begin(), alone.end(), ' '), 2499) << what;
        EXPECT_EQ(alone, Build(order, false)) << what;
    }
}

// A list built with another, whose names wait apart while the records are read: the
// first names repeat before any differs, records without a name or with an empty one lie
// between; in the large register the names fill more than a block and wait in a file.
TEST_F(KeyStringRebuildTest, NamesThatWaitWhileTheRecordsAreReadOrderAsByHand)
{
    OpenFromFile({{"Bo", DateValue(), false, 0},
                  {nullptr, DateValue(), false, 0},
                  {"Bo", DateValue(), false, 0},
                  {"", DateValue(), false, 0},
                  {"Bo", DateValue(), false, 0},
                  {"Al", DateValue(), false, 0},
                  {nullptr, DateValue(), false, 0},
                  {"Cy", DateValue(), false, 0},
                  {"Bo", DateValue(), false, 0},
                  {"", DateValue(), false, 0}});
    // AL, BO four times in record order, CY; the empty names; the names never given.
    EXPECT_EQ(Build(Order({new CTextSortKey(kTextName)}), false), "5 0 2 4 8 7 3 9 1 6");
    EXPECT_EQ(Build(Order({Keyed(new CTextSortKey(kTextName), FALSE)}), false), "7 0 2 4 8 5 3 9 1 6");

    // 30,000 names of 80 letters: the first five alike and last of all, then names that
    // fall as the record numbers rise; every seventh record from the sixth on has none.
    const std::string filler(75, 'v');
    std::vector<std::string> names;
    std::vector<Values> rows;
    constexpr int kRecords = 30000;
    for (int i = 0; i < kRecords; ++i) {
        const std::string digits = std::to_string(i < 5 ? 99999 : 90000 - i);
        names.push_back(filler + std::string(5 - digits.size(), '0') + digits);
    }
    for (int i = 0; i < kRecords; ++i)
        rows.push_back({i >= 5 && i % 7 == 3 ? nullptr : names[std::size_t(i)].c_str(), DateValue(), false, 0});
    OpenFromFile(rows);
    std::string expected;
    auto list = [&expected](int n) { expected += (expected.empty() ? "" : " ") + std::to_string(n); };
    for (int i = kRecords - 1; i >= 5; --i)
        if (i % 7 != 3)
            list(i);
    for (int i = 0; i < 5; ++i)
        list(i);
    for (int i = 5; i < kRecords; ++i)
        if (i % 7 == 3)
            list(i);
    auto temporaryFiles = [] {
        std::error_code error;
        std::size_t files = 0;
        for (std::filesystem::directory_iterator it(TempFilesFolder().GetString(), error), last; !error && it != last;
             it.increment(error))
            ++files;
        return files;
    };
    const std::size_t filesBefore = temporaryFiles();
    EXPECT_EQ(Build(Order({new CTextSortKey(kTextName)}), false), expected);
    EXPECT_EQ(temporaryFiles(), filesBefore) << "every temporary file removed";
}

// More records than the sort deals out at once, names repeating all through them: equal
// names are met in every chunk, and a list by birth then name, built with the list by
// name, ties whole years that come in the order of the names. Both hold what a plain
// sort gives.
TEST_F(KeyStringRebuildTest, ListsOfMoreRecordsThanOneDealingMatchAPlainSort)
{
    constexpr int kRecords = 140000;
    std::vector<std::string> names;
    std::vector<Values> rows;
    struct Row {
        int name, year, n;
    };
    std::vector<Row> plain;
    for (int i = 0; i < kRecords; ++i) {
        const int key = int((long long)(i) * 7919 % 1000);
        names.push_back("N" + std::to_string(1000 + key));
        plain.push_back({key, 1990 + i % 3, i});
    }
    for (int i = 0; i < kRecords; ++i)
        rows.push_back({names[std::size_t(i)].c_str(), DateValue(plain[std::size_t(i)].year, 1, 1), false, 0});
    OpenFromFile(rows);
    CRecordIndex byName("#n", "name", &m_opened, Order({new CTextSortKey(kTextName)}), testcriteria::Every(), FALSE,
                        FALSE, 35);
    CRecordIndex byBirth("#b", "birth", &m_opened, Order({new CDateSortKey(kDate), new CTextSortKey(kTextName)}),
                         testcriteria::Every(), FALSE, FALSE, 35);
    CRecordIndex::RebuildAllThroughFiles({&byBirth, &byName}, nullptr, VariantCurrent);

    auto listed = [](const CRecordIndex& index) {
        std::vector<int> numbers;
        for (LONG p = 0; p < index.GetCount(); ++p)
            numbers.push_back(int(index.GetAt(p)));
        return numbers;
    };
    std::vector<int> expected;
    std::sort(plain.begin(), plain.end(),
              [](const Row& a, const Row& b) { return a.name != b.name ? a.name < b.name : a.n < b.n; });
    for (const Row& r : plain)
        expected.push_back(r.n);
    EXPECT_TRUE(listed(byName) == expected) << "by name";
    std::sort(plain.begin(), plain.end(), [](const Row& a, const Row& b) {
        if (a.year != b.year)
            return a.year < b.year;
        return a.name != b.name ? a.name < b.name : a.n < b.n;
    });
    expected.clear();
    for (const Row& r : plain)
        expected.push_back(r.n);
    EXPECT_TRUE(listed(byBirth) == expected) << "by birth, then name";
}

} // namespace
