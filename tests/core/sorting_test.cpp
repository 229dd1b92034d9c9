/*
 * The tests drive the callback-based sort and binary search through a recorder that logs the work
 * done, then check the string and integer array functions built for the same purposes. Sorting is
 * judged by the resulting order and, for the generic sort, also by which swaps and how many
 * compares it made. Searches return the index of the first match, or minus the insertion place
 * minus one when nothing matches. The small helpers turn literal lists into arrays and arrays back
 * into vectors, so that whole results can be compared at once.
 */
#include "core/text/sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {
// Passed to the sort as its opaque collection; the callbacks cast it back, so the pointer handed
// over must point to a Recorder.
struct Recorder {
    std::vector<int> values;
    int compares = 0;
    std::vector<std::pair<int, int>> swaps;
};

// Compares instead of subtracting, since a difference of two ints can overflow and give the wrong
// sign.
int CompareInts(void* collection, int i, int j, DWORD)
{
    auto* r = static_cast<Recorder*>(collection);
    ++r->compares;
    return r->values[i] < r->values[j] ? -1 : (r->values[i] > r->values[j] ? 1 : 0);
}

void SwapInts(void* collection, int i, int j)
{
    auto* r = static_cast<Recorder*>(collection);
    // Logs the positions in the order the sort passed them, so tests that expect a pair such as
    // (4, 7) depend on the argument order too.
    r->swaps.emplace_back(i, j);
    std::swap(r->values[i], r->values[j]);
}

// The key is the left operand: a negative result means that it belongs before the element at
// index.
int CompareKey(void* collection, const void* key, int index, DWORD)
{
    auto* r = static_cast<Recorder*>(collection);
    int k = *static_cast<const int*>(key);
    return k < r->values[index] ? -1 : (k > r->values[index] ? 1 : 0);
}

void Sort(Recorder& r) { QuickSortArray(&r, static_cast<int>(r.values.size()), CompareInts, SwapInts, 0); }
} // namespace

TEST(QuickSortTest, NothingToSortCallsNoCallback)
{
    for (int n : {0, 1}) {
        Recorder r;
        r.values.assign(static_cast<std::size_t>(n), 3);
        Sort(r);
        EXPECT_EQ(r.compares, 0);
        EXPECT_TRUE(r.swaps.empty());
    }
}

TEST(QuickSortTest, EightElementsUseOnlyTheSelectionSort)
{
    Recorder r;
    // The 9 at index 4 is the greatest, so the first swap is (4, 7). Seven swaps for eight
    // elements means one for each shrinking of the range, even when the greatest is already in
    // place: the last one here is (1, 1).
    r.values = {5, 3, 8, 1, 9, 2, 7, 4};
    Sort(r);
    EXPECT_TRUE(std::is_sorted(r.values.begin(), r.values.end()));
    // The selection sort swaps the greatest into the last place of the shrinking range.
    ASSERT_EQ(r.swaps.size(), 7u);
    EXPECT_EQ(r.swaps.front(), std::make_pair(4, 7));
    // The last range is places 0 and 1, so its swap ends at 1.
    EXPECT_EQ(r.swaps.back().second, 1);
}

TEST(QuickSortTest, NineElementsStartWithThePivotMovedToTheFront)
{
    Recorder r;
    // One element more than the previous test, enough to make the sort partition. The middle of 0
    // to 8 is 4, hence the first swap (4, 0).
    r.values = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    Sort(r);
    EXPECT_TRUE(std::is_sorted(r.values.begin(), r.values.end()));
    ASSERT_FALSE(r.swaps.empty());
    EXPECT_EQ(r.swaps.front(), std::make_pair(4, 0));
}

TEST(QuickSortTest, SortsOrderedReversedEqualAndRandomArrays)
{
    // A fixed seed lets a failing input come up again on the next run.
    std::mt19937 random(12345);
    std::vector<std::vector<int>> inputs;
    std::vector<int> ascending(5000);
    for (int i = 0; i < 5000; ++i)
        ascending[static_cast<std::size_t>(i)] = i;
    inputs.push_back(ascending);
    inputs.emplace_back(ascending.rbegin(), ascending.rend());
    inputs.emplace_back(4000, 42);
    std::vector<int> shuffled(ascending);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    inputs.push_back(shuffled);
    std::vector<int> fewValues(3000);
    for (auto& v : fewValues)
        v = static_cast<int>(random() % 5);
    inputs.push_back(fewValues);
    // Sizes 2 to 39 lie on both sides of the eight-element limit, and values below 10 make
    // duplicates common.
    for (std::size_t n = 2; n < 40; ++n) {
        std::vector<int> v(n);
        for (auto& x : v)
            x = static_cast<int>(random() % 10);
        inputs.push_back(v);
    }
    for (const auto& input : inputs) {
        Recorder r;
        r.values = input;
        Sort(r);
        std::vector<int> expected(input);
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(r.values, expected) << "size " << input.size();
    }
}

TEST(QuickSortTest, AllEqualFinishesAfterOnePartition)
{
    Recorder r;
    r.values.assign(4000, 1);
    // The bound is 12000 compares; comparing every pair would take about 8 million.
    Sort(r);
    // One pass over the range, each side stopping at once: linear, not quadratic.
    EXPECT_LT(r.compares, 3 * 4000);
}

TEST(BinarySearchTest, FindsTheFirstOfEqualsAndTheInsertionPlace)
{
    Recorder r;
    r.values = {1, 3, 5, 5, 5, 8};
    int n = static_cast<int>(r.values.size());
    int key = 5;
    // The three 5s are at 2, 3 and 4, and the lowest index must win.
    EXPECT_EQ(BinarySearchArray(&key, &r, n, CompareKey, 0), 2);
    key = 0;
    EXPECT_EQ(BinarySearchArray(&key, &r, n, CompareKey, 0), -1);
    key = 9;
    EXPECT_EQ(BinarySearchArray(&key, &r, n, CompareKey, 0), -n - 1);
    key = 4;
    // 4 would go in at 2, giving -3. The extra minus one keeps an insertion at place 0, reported
    // as -1, apart from a match at index 0.
    EXPECT_EQ(BinarySearchArray(&key, &r, n, CompareKey, 0), -2 - 1);
    EXPECT_EQ(BinarySearchArray(&key, &r, 0, CompareKey, 0), -1);
}

namespace {
CStringArray Strings(std::initializer_list<const char*> items)
{
    CStringArray array;
    for (const char* item : items)
        array.Add(item);
    return array;
}

std::vector<std::string> Items(const CStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i].StdString());
    return out;
}

CUIntArray UInts(std::initializer_list<UINT> items)
{
    CUIntArray array;
    for (UINT item : items)
        array.Add(item);
    return array;
}

std::vector<UINT> Values(const CUIntArray& array)
{
    std::vector<UINT> out;
    for (int i = 0; i < array.GetSize(); ++i)
        out.push_back(array[i]);
    return out;
}
} // namespace

TEST(StringArraySortTest, ExactAndCaseIgnoringOrders)
{
    // Exact order goes by unsigned byte value: capitals, then the underscore (0x5F), small
    // letters, and 0xE9 last. Signed chars would put 0xE9 first.
    CStringArray exact = Strings({"b", "_", "a", "B", "\xE9", "A"});
    SortStringArray(&exact, TRUE);
    EXPECT_EQ(Items(exact), (std::vector<std::string>{"A", "B", "_", "a", "b", "\xE9"}));

    // The underscore comes before the letters, as it does when they are compared in lower case; in
    // upper case it would follow them.
    CStringArray nocase = Strings({"b", "\xE9", "_", "C", "a"});
    SortStringArray(&nocase, FALSE);
    EXPECT_EQ(Items(nocase), (std::vector<std::string>{"_", "a", "b", "C", "\xE9"}));

    SortStringArray(nullptr, TRUE);
    SortUIntArray(nullptr);
}

TEST(StringArraySortTest, LengthAndFoldedOrders)
{
    CStringArray byLength = Strings({"ccc", "a", "bb", "dddd"});
    SortStringArrayByLength(&byLength);
    EXPECT_EQ(Items(byLength), (std::vector<std::string>{"a", "bb", "ccc", "dddd"}));
    SortStringArrayByLengthDescending(&byLength);
    EXPECT_EQ(Items(byLength), (std::vector<std::string>{"dddd", "ccc", "bb", "a"}));

    // With accents and case ignored, two of these names are equal. Their order between themselves
    // is left open, so only places 0 and 3 are checked.
    CStringArray folded = Strings({"Mz", "M\xFCller", "Ma", "muller"});
    SortStringArrayFolded(&folded, FALSE);
    EXPECT_EQ(folded[0], "Ma");
    EXPECT_EQ(folded[3], "Mz");
    EXPECT_EQ(BinarySearchStringArrayFolded(folded, "MULLER", FALSE), 1);
    // Respecting case, no entry matches. Only the sign is checked, since the array was sorted by
    // the other rule.
    EXPECT_LT(BinarySearchStringArrayFolded(folded, "MULLER", TRUE), 0);
}

TEST(StringArraySortTest, SearchesAndCleanUps)
{
    CStringArray sorted = Strings({"apple", "banana", "banana", "cherry"});
    EXPECT_EQ(BinarySearchStringArray(sorted, "banana", TRUE), 1);
    EXPECT_EQ(BinarySearchStringArray(sorted, "BANANA", FALSE), 1);
    // Capital B sorts before every small letter, so the insertion place is 0.
    EXPECT_EQ(BinarySearchStringArray(sorted, "BANANA", TRUE), -1);
    EXPECT_EQ(BinarySearchStringArray(sorted, "zebra", TRUE), -5);
    EXPECT_EQ(BinarySearchStringArray(sorted, nullptr, TRUE), -1);

    CStringArray loose = Strings({"A", "a", "a", "B"});
    RemoveAdjacentDuplicateStrings(loose, FALSE);
    EXPECT_EQ(Items(loose), (std::vector<std::string>{"A", "B"}));
    CStringArray strict = Strings({"A", "a", "a", "B"});
    RemoveAdjacentDuplicateStrings(strict, TRUE);
    EXPECT_EQ(Items(strict), (std::vector<std::string>{"A", "a", "B"}));
    // TRUE keeps case significant while accents are still ignored: the second name repeats the
    // first, the third doesn't. The survivor of a run is its first string, accent included.
    CStringArray accents = Strings({"M\xFCller", "Muller", "MULLER"});
    RemoveAdjacentDuplicateStringsFolded(accents, TRUE);
    EXPECT_EQ(Items(accents), (std::vector<std::string>{"M\xFCller", "MULLER"}));

    EXPECT_EQ(MaxStringLength(Strings({"ab", "abcd", ""})), 4);
    EXPECT_EQ(MaxStringLength(CStringArray()), 0);
}

TEST(UIntArrayTest, SortSearchAndContainment)
{
    // The values above 0x7FFFFFFF must end up last; a signed comparison would put them first.
    CUIntArray values = UInts({0xFFFFFFFFu, 5, 0, 0x80000000u, 5});
    SortUIntArray(&values);
    EXPECT_EQ(Values(values), (std::vector<UINT>{0, 5, 5, 0x80000000u, 0xFFFFFFFFu}));
    EXPECT_EQ(BinarySearchUIntArray(values, 5), 1);
    EXPECT_EQ(BinarySearchUIntArray(values, 6), -4);

    // The first argument holds the wanted values, the second the values searched. Wanting nothing
    // succeeds.
    EXPECT_EQ(ContainsAllUInts(CUIntArray(), values), 1);
    EXPECT_EQ(ContainsAllUInts(UInts({5, 0xFFFFFFFFu}), values), 1);
    EXPECT_EQ(ContainsAllUInts(UInts({5, 7}), values), 0);
    EXPECT_EQ(ContainsAllUInts(UInts({1, 2, 3}), UInts({1, 2})), 0);
}

TEST(UIntArrayTest, SequencesAndDuplicates)
{
    CUIntArray sequence;
    // FillSequence takes its count from the array's size, so the size is set first. Counting down
    // 10, 6, 2 and then -2 wraps to 0xFFFFFFFE.
    sequence.SetSize(4);
    FillSequence(sequence, 10, -4);
    EXPECT_EQ(Values(sequence), (std::vector<UINT>{10, 6, 2, 0xFFFFFFFEu}));

    // The final 1 stays because the 1s before it aren't its neighbours.
    CUIntArray adjacent = UInts({1, 1, 1, 2, 3, 3, 1});
    RemoveAdjacentDuplicateInts(&adjacent);
    EXPECT_EQ(Values(adjacent), (std::vector<UINT>{1, 2, 3, 1}));

    // Needs no sorted input: the first occurrence of each value stays, in the original order.
    CUIntArray unsorted = UInts({3, 1, 3, 2, 1, 3});
    RemoveDuplicateInts(&unsorted);
    EXPECT_EQ(Values(unsorted), (std::vector<UINT>{3, 1, 2}));

    EXPECT_EQ(FindInt(CUIntArray(), 1), -1);
    EXPECT_EQ(FindInt(UInts({4, 9, 9}), 9), 1);
}
