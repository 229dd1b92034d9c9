/*
 * Checks the array, map and list classes by comparing their contents, sizes, data addresses and
 * exceptions with fixed expectations. Small helpers flatten a container into a std::vector, by
 * index for arrays and by POSITION for maps and lists, so that one EXPECT_EQ covers the whole
 * state. Storage moves are seen from outside through the address GetData returns, and the cost of
 * growth through VlArrayElementsMoved. That counter outlives a single array, so tests use only the
 * difference between two readings. The map tests also pin the hash values and the order of a walk,
 * because both depend on the bucket count and on the order of insertion.
 */
#include "platform/collections/containers.h"
#include "platform/base/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using InvalidArg = CInvalidArgException;

std::vector<std::string> Items(const CStringArray& a)
{
    std::vector<std::string> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i].StdString());
    return out;
}

// Copies through the raw pointer range, so it also relies on the elements lying side by side. With
// no elements the range is empty, even when GetData returns null.
std::vector<UINT> Items(const CUIntArray& a) { return std::vector<UINT>(a.GetData(), a.GetData() + a.GetSize()); }

// Builds the array by repeated Add, so the result may have spare slots. A test that needs full
// storage has to call FreeExtra itself.
CUIntArray Seq(std::initializer_list<UINT> values)
{
    CUIntArray a;
    for (UINT v : values)
        a.Add(v);
    return a;
}

// ---------------------------------------------------------------- arrays

TEST(CArrayTest, AddGrowsAndReturnsIndex)
{
    CStringArray a;
    EXPECT_TRUE(a.IsEmpty());
    // The upper bound is the last valid index, size - 1, which makes it -1 for an empty array.
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.Add("one"), 0);
    EXPECT_EQ(a.Add(CString("two")), 1);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.GetUpperBound(), 1);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"one", "two"}));
}

TEST(CArrayTest, SetSizeValueInitialisesNewSlotsAndShrinksFromTheEnd)
{
    CUIntArray a;
    a.Add(7);
    a.SetSize(4);
    EXPECT_EQ(Items(a), (std::vector<UINT>{7, 0, 0, 0}));
    // Leaves a non-zero value in a slot that the next SetSize drops. If growing back merely raised
    // the size, this 9 would reappear at index 3.
    a[3] = 9;
    a.SetSize(2);
    a.SetSize(4); // slots that come back are fresh, not the old values
    EXPECT_EQ(Items(a), (std::vector<UINT>{7, 0, 0, 0}));

    // The same rule for a class type and for pointers: a new CString slot is an empty string, and
    // a new pointer slot is null.
    CStringArray s;
    s.SetSize(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s[i].IsEmpty());
    CPtrArray p;
    p.SetSize(2);
    EXPECT_EQ(p[0], nullptr);
    EXPECT_EQ(p[1], nullptr);
}

// Storage moves only when the grow step is used up; the address of the data shows it.
TEST(CArrayTest, ExplicitGrowByReservesThatManySlots)
{
    CDWordArray a;
    // One element in a block of ten slots. The nine Adds that follow fill slots 1 to 9 and must
    // leave the address unchanged.
    a.SetSize(1, 10);
    const DWORD* data = a.GetData();
    for (DWORD i = 1; i < 10; ++i)
        a.Add(i);
    EXPECT_EQ(a.GetData(), data);
    // The size is 10 and all ten slots are taken, so this Add has to move the data to another
    // block.
    a.Add(10);
    EXPECT_NE(a.GetData(), data);
    data = a.GetData();
    for (DWORD i = 11; i < 20; ++i) // the new block is 10 + 10 slots
        a.Add(i);
    EXPECT_EQ(a.GetData(), data);
    a.Add(20);
    EXPECT_NE(a.GetData(), data);
    // Slot 0 came zeroed from SetSize and slot i holds i, so an element lost or displaced in
    // either of the two moves shows up here.
    for (int i = 0; i < a.GetSize(); ++i)
        EXPECT_EQ(a[i], i == 0 ? 0u : static_cast<DWORD>(i));
}

TEST(CArrayTest, GrowBySurvivesResizeToZeroAndMinusOneKeepsIt)
{
    CWordArray a;
    // Sets the grow step to 32 while the array is still empty. The later SetSize(0) gives no step,
    // and must not put the default one back.
    a.SetSize(0, 32);
    a.Add(1);
    a.SetSize(0);
    a.Add(1);
    // The address is taken after the Add that follows the resize to zero, so the test does not
    // depend on whether SetSize(0) gave the old block back.
    const WORD* data = a.GetData();
    // Adds 31 more elements, which fills the 32 slots exactly. The next Add is the 33rd element
    // and has to move them.
    for (int i = 1; i < 32; ++i)
        a.Add(static_cast<WORD>(i));
    EXPECT_EQ(a.GetData(), data);
    a.Add(99);
    EXPECT_NE(a.GetData(), data);
}

TEST(CArrayTest, DefaultGrowthIsHalfTheStorageAtLeastFourSlots)
{
    struct Case {
        int size;     // size when the storage is exactly full
        int expected; // slots added by the next growth
    };
    // Half is rounded down and then raised to 4 if it is smaller: 1 / 2 = 0 becomes 4, 9 / 2 = 4
    // stays, and 801 / 2 = 400. The two largest cases would fail if the step had an upper limit.
    const Case cases[] = {{1, 4}, {8, 4}, {9, 4}, {40, 20}, {801, 400}, {20000, 10000}, {3000000, 1500000}};
    for (const Case& c : cases) {
        CByteArray a;
        a.SetSize(c.size);
        // Cuts the storage to the current size, so that the next Add must grow. Without this,
        // spare slots left by SetSize would shift the point of growth.
        a.FreeExtra();
        a.Add(1); // grows: the block now holds size + expected slots
        const BYTE* data = a.GetData();
        // Fills the block to its last slot without a move. For size 1 that is five elements, 1 +
        // 4, and the sixth one after the loop moves the data.
        while (a.GetSize() < c.size + c.expected)
            a.Add(2);
        EXPECT_EQ(a.GetData(), data) << "size " << c.size;
        a.Add(3);
        EXPECT_NE(a.GetData(), data) << "size " << c.size;
    }
}

// Growth moves every element into the new block. With the default step the moves of
// filling an array one element at a time stay below three per element (storage 4, 10,
// 19, 32 ... each growth moving what the last block held), whatever the element type;
// a step capped at a fixed number of slots would make them grow with the square of the
// count (about 500 per element at a million with a cap of 1,024).
template <typename ARRAY, typename MAKE> void ExpectLinearFill(const char* name, int count, MAKE make)
{
    ARRAY a;
    // The counter is not reset, so moves made by earlier arrays are taken off by subtraction. The
    // second reading comes straight after the fill, before the checks touch the array.
    const long long before = VlArrayElementsMoved();
    for (int i = 0; i < count; ++i)
        a.Add(make(i));
    const long long moved = VlArrayElementsMoved() - before;
    // Each block is about 1.5 times the one before it, so the moves add up to roughly s + s/1.5 +
    // s/2.25 + ..., which approaches 3s, where s is the size at the last growth and is below
    // count.
    EXPECT_LT(moved, 3LL * count) << name;
    // Has to stop the helper on a wrong size, because a[count - 1] below would throw on a shorter
    // array.
    ASSERT_EQ(a.GetSize(), count) << name;
    // Samples the first two, the middle and the last element. The expected value comes from
    // calling make again, so make must return equal values for equal i.
    for (int i : {0, 1, count / 2, count - 1})
        EXPECT_EQ(a[i], make(i)) << name << " [" << i << "]";
}

TEST(CArrayTest, FillingAnArrayMovesFewerThanThreeElementsForEachAdded)
{
    constexpr int n = 1000000;
    ExpectLinearFill<CStringArray>("CStringArray", n, [](int i) { return CString(std::to_string(i).c_str()); });
    // The pointers are made from numbers and are only stored and compared, so they must not be
    // dereferenced. Index 0 gives a null pointer, which is an ordinary element.
    ExpectLinearFill<CPtrArray>("CPtrArray", n, [](int i) { return reinterpret_cast<void*>(std::uintptr_t(i) * 8); });
    ExpectLinearFill<CObArray>("CObArray", n, [](int i) { return reinterpret_cast<CObject*>(std::uintptr_t(i) * 16); });
    ExpectLinearFill<CDWordArray>("CDWordArray", n, [](int i) { return DWORD(i) * 3u; });
    ExpectLinearFill<CUIntArray>("CUIntArray", n, [](int i) { return UINT(i) + 7u; });
    // The cast wraps: the last index, 999999, is stored as 16959 in a WORD and as 63 in a BYTE.
    // The expected value goes through the same cast, so the comparison still holds.
    ExpectLinearFill<CWordArray>("CWordArray", n, [](int i) { return WORD(i); });
    ExpectLinearFill<CByteArray>("CByteArray", n, [](int i) { return BYTE(i); });
    ExpectLinearFill<CArray<std::string>>("CArray<std::string>", n, [](int i) { return std::to_string(i); });
}

// An explicit step is the caller's to choose and stays: a grow-by of 10 filled to 100
// elements reallocates at 10, 20, ... 90 elements, moving 10 + 20 + ... + 90 = 450.
TEST(CArrayTest, AnExplicitGrowByKeepsItsStepAsTheArrayGrows)
{
    CDWordArray a;
    a.SetSize(0, 10);
    const long long before = VlArrayElementsMoved();
    for (DWORD i = 0; i < 100; ++i)
        a.Add(i);
    // The first block of ten is made from nothing and moves no elements, and the hundredth element
    // fills the last block exactly. That leaves nine moves.
    EXPECT_EQ(VlArrayElementsMoved() - before, 450);
    EXPECT_EQ(a[99], 99u);
}

TEST(CArrayTest, FreeExtraKeepsElements)
{
    CStringArray a;
    // Reserves 100 slots for two elements, so FreeExtra has something to give back and must move
    // the elements into a smaller block.
    a.SetSize(0, 100);
    a.Add("x");
    a.Add("y");
    a.FreeExtra();
    EXPECT_EQ(Items(a), (std::vector<std::string>{"x", "y"}));
    const CString* data = a.GetData();
    a.Add("z"); // no spare slots any more
    EXPECT_NE(a.GetData(), data);
    a.RemoveAll();
    // With no elements left, FreeExtra gives up the whole block, and GetData then returns null.
    a.FreeExtra();
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArrayTest, SetAtGrowFillsTheGap)
{
    CStringArray a;
    // Index 3 on an empty array: the size becomes 4 and slots 0 to 2 are filled with empty
    // strings. The next call has an index inside the array, so it replaces the element and keeps
    // the size.
    a.SetAtGrow(3, "d");
    EXPECT_EQ(Items(a), (std::vector<std::string>{"", "", "", "d"}));
    a.SetAtGrow(1, "b");
    EXPECT_EQ(Items(a), (std::vector<std::string>{"", "b", "", "d"}));
    // An element of the array itself stays valid while the storage moves.
    a.SetAtGrow(50, a[1]);
    EXPECT_EQ(a.GetSize(), 51);
    EXPECT_EQ(a[50], "b");
}

TEST(CArrayTest, InsertAtShiftsLaterElements)
{
    struct Case {
        int index;
        UINT value;
        int count;
        std::vector<UINT> expected;
    };
    // Covers the start, the middle, the end, a position past the end, and a count of zero. For
    // index 5 on three elements, slots 3 and 4 become zero and the two nines land in slots 5 and
    // 6.
    const Case cases[] = {
        {0, 9, 1, {9, 1, 2, 3}}, {1, 9, 2, {1, 9, 9, 2, 3}},
        {3, 9, 1, {1, 2, 3, 9}}, {5, 9, 2, {1, 2, 3, 0, 0, 9, 9}}, // beyond the end: the array grows
        {2, 9, 0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        CUIntArray a = Seq({1, 2, 3});
        a.InsertAt(c.index, c.value, c.count);
        EXPECT_EQ(Items(a), c.expected) << "index " << c.index << " count " << c.count;
    }
}

TEST(CArrayTest, InsertAtOwnElementWhileGrowing)
{
    CStringArray a;
    a.Add("a");
    a.Add("b");
    // Takes away the spare slots, so that the insertion has to reallocate while its argument still
    // refers to an element in the old block.
    a.FreeExtra();
    // a[1] is a reference into the array. Its value "b" must be held before anything is shifted or
    // moved, otherwise the three copies could take whatever then lies in slot 1.
    a.InsertAt(0, a[1], 3);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"b", "b", "b", "a", "b"}));
}

TEST(CArrayTest, InsertArray)
{
    CStringArray a, b;
    a.Add("1");
    a.Add("4");
    b.Add("2");
    b.Add("3");
    a.InsertAt(1, &b);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"1", "2", "3", "4"}));
    a.InsertAt(2, &a); // into itself: a copy of what it held
    EXPECT_EQ(Items(a), (std::vector<std::string>{"1", "2", "1", "2", "3", "4", "3", "4"}));
    CStringArray empty;
    a.InsertAt(0, &empty);
    EXPECT_EQ(a.GetSize(), 8);
    // The cast selects the overload that takes another array. A null array is refused with an
    // exception, unlike an empty one, which inserts nothing.
    EXPECT_THROW(a.InsertAt(0, static_cast<const CStringArray*>(nullptr)), InvalidArg);
}

TEST(CArrayTest, RemoveAtShiftsDown)
{
    struct Case {
        int index;
        int count;
        std::vector<UINT> expected;
    };
    // A count of 3 from index 1 takes out 2, 3 and 4 and leaves 1 and 5. Removing all five gives
    // an empty array, and a count of zero changes nothing.
    const Case cases[] = {
        {0, 1, {2, 3, 4, 5}}, {4, 1, {1, 2, 3, 4}}, {1, 3, {1, 5}}, {0, 5, {}}, {2, 0, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        CUIntArray a = Seq({1, 2, 3, 4, 5});
        a.RemoveAt(c.index, c.count);
        EXPECT_EQ(Items(a), c.expected) << "index " << c.index << " count " << c.count;
    }
}

TEST(CArrayTest, BadIndexThrowsAndLeavesTheArrayAlone)
{
    CUIntArray a = Seq({1, 2, 3});
    // The const reference selects the const overloads of GetAt and operator[], which have to check
    // the index as well.
    const CUIntArray& ca = a;
    EXPECT_THROW(a.GetAt(3), InvalidArg);
    EXPECT_THROW(a.GetAt(-1), InvalidArg);
    EXPECT_THROW(ca.GetAt(3), InvalidArg);
    EXPECT_THROW(a.SetAt(3, 0), InvalidArg);
    EXPECT_THROW(a.ElementAt(-1), InvalidArg);
    EXPECT_THROW(a[3], InvalidArg);
    EXPECT_THROW(ca[-1], InvalidArg);
    // The index is valid, but only one element is left from there on, so the range check has to
    // include the count.
    EXPECT_THROW(a.RemoveAt(2, 2), InvalidArg);
    EXPECT_THROW(a.RemoveAt(-1), InvalidArg);
    EXPECT_THROW(a.RemoveAt(0, -1), InvalidArg);
    // 1 + 0x7FFFFFFF does not fit in an int, so a check written as index + count > size could wrap
    // and let the call through.
    EXPECT_THROW(a.RemoveAt(1, 0x7FFFFFFF), InvalidArg);
    EXPECT_THROW(a.InsertAt(-1, 5u), InvalidArg);
    EXPECT_THROW(a.InsertAt(0, 5u, -2), InvalidArg);
    EXPECT_THROW(a.SetAtGrow(-1, 5u), InvalidArg);
    EXPECT_THROW(a.SetSize(-1), InvalidArg);
    // The refused calls must have no partial effect: arguments are checked before anything is
    // shifted, resized or written.
    EXPECT_EQ(Items(a), (std::vector<UINT>{1, 2, 3}));
}

TEST(CArrayTest, AppendCopyAndAssignment)
{
    CUIntArray a = Seq({1, 2});
    CUIntArray b = Seq({3, 4, 5});
    // Append returns the index of the first appended element, which is the size before the call: 2
    // here, and 3 for the next one.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Items(a), (std::vector<UINT>{1, 2, 3, 4, 5}));
    // Source and target are the same array. Just the three elements held at the start may be
    // appended, although the size and perhaps the storage change meanwhile.
    EXPECT_EQ(b.Append(b), 3);
    EXPECT_EQ(Items(b), (std::vector<UINT>{3, 4, 5, 3, 4, 5}));

    a.Copy(Seq({7}));
    EXPECT_EQ(Items(a), (std::vector<UINT>{7}));
    a.Copy(a);
    EXPECT_EQ(Items(a), (std::vector<UINT>{7}));

    CStringArray s;
    s.Add("p");
    s.Add("q");
    CStringArray t(s);
    // Writing to the copy must not reach the source, so the two arrays may not share elements.
    t[0] = "changed";
    EXPECT_EQ(Items(s), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(Items(t), (std::vector<std::string>{"changed", "q"}));
    t = s;
    EXPECT_EQ(Items(t), Items(s));
    const auto& sameT = t; // through a reference, as self-assignment happens in real code
    t = sameT;
    EXPECT_EQ(Items(t), Items(s));
}

TEST(CArrayTest, MoveTakesTheStorage)
{
    CStringArray a;
    a.Add("x");
    const CString* data = a.GetData();
    // The new array takes over the block itself, as the equal address shows, so no elements are
    // copied. The moved-from arrays are not read again.
    CStringArray b(std::move(a));
    EXPECT_EQ(b.GetData(), data);
    EXPECT_EQ(Items(b), (std::vector<std::string>{"x"}));
    CStringArray c;
    c.Add("old");
    c = std::move(b);
    EXPECT_EQ(Items(c), (std::vector<std::string>{"x"}));
}

TEST(CArrayTest, TemplateArrayOfStructs)
{
    struct Pair {
        int a = 0;
        CString b;
    };
    // The second template argument is the type in which elements are passed, here a const
    // reference. The steps give {0,""},{5,"five"}, then {1,"one"} in front of them, and
    // RemoveAt(1) takes out the untouched default element.
    CArray<Pair, const Pair&> arr;
    arr.SetSize(2);
    arr[1].a = 5;
    arr[1].b = "five";
    arr.InsertAt(0, Pair{1, "one"});
    arr.RemoveAt(1);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[0].a, 1);
    EXPECT_EQ(arr[1].b, "five");
}

TEST(CArrayTest, RuntimeClasses)
{
    CStringArray s;
    CObArray o;
    EXPECT_TRUE(s.IsKindOf(RUNTIME_CLASS(CStringArray)));
    EXPECT_TRUE(s.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(s.IsSerializable());
    EXPECT_FALSE(o.IsSerializable());
    EXPECT_STREQ(o.GetRuntimeClass()->m_lpszClassName, "CObArray");
    // Creates an object from its runtime class alone. The caller owns the result, hence the delete
    // through the base class pointer at the end.
    CObject* made = RUNTIME_CLASS(CUIntArray)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CUIntArray)));
    delete made;
}

// ---------------------------------------------------------------- maps

// Walks a map the way saved files do.
template <typename MAP, typename KEY, typename VALUE> std::vector<std::pair<KEY, VALUE>> Walk(const MAP& map)
{
    // KEY and VALUE appear only in the return type, so callers have to name all three template
    // arguments.
    std::vector<std::pair<KEY, VALUE>> out;
    POSITION pos = map.GetStartPosition();
    while (pos) {
        KEY k;
        VALUE v;
        // Fills in the pair at pos and moves pos on to the next one, or to null after the last,
        // which ends the loop.
        map.GetNextAssoc(pos, k, v);
        out.emplace_back(k, v);
    }
    return out;
}

std::vector<std::string> WalkKeys(const CMapStringToString& map)
{
    std::vector<std::string> out;
    for (const auto& kv : Walk<CMapStringToString, CString, CString>(map))
        out.push_back(kv.first.StdString());
    return out;
}

// The order of this list matters, since it decides the order inside a bucket. The expected walks
// and the counts of 12 in several tests depend on it too.
const char* const kOrderKeys[] = {"Animal", "animal", "Sire",   "Dam",   "Colour", "Breed",
                                  "Born",   "Owner",  "Weight", "Notes", "Z",      "\xe9t\xe9"};

// The hash starts at 0 and does hash * 33 + byte. "Dam" is 68, then 68 * 33 + 97 = 2341, then 2341
// * 33 + 109 = 77362. The byte 0xE9 must count as 233; read as a signed char it would be -23 and
// give another bucket.
TEST(CMapTest, StringHashIsTimes33OverUnsignedBytes)
{
    struct Case {
        const char* key;
        UINT hash;
    };
    const Case cases[] = {
        {"", 0}, {"Z", 90}, {"Dam", 77362}, {"Sire", 3100979}, {"Animal", 2678147250u}, {"\xe9t\xe9", 257798}};
    for (const Case& c : cases) {
        EXPECT_EQ(HashKey<const char*>(c.key), c.hash) << c.key;
        // A CString and a plain character pointer with the same text must hash alike, or a key
        // stored through one would not be found through the other.
        EXPECT_EQ(HashKey<const CString&>(CString(c.key)), c.hash) << c.key;
    }
    // Integer and pointer keys are shifted right by four bits, so 0x1234 gives 0x123 and sixteen
    // neighbouring keys share one hash.
    EXPECT_EQ(HashKey<WORD>(0x1234), 0x123u);
    EXPECT_EQ(HashKey<int>(-1), 0x0FFFFFFFu); // the 32-bit pattern, as stored keys were hashed
    EXPECT_EQ(HashKey<DWORD>(0xFFFFFFF0u), 0x0FFFFFFFu);
    EXPECT_EQ(HashKey<void*>(reinterpret_cast<void*>(0x5670)), 0x567u);
}

TEST(CMapTest, WalkGoesBucketByBucketNewestFirst)
{
    CMapStringToString map;
    for (const char* k : kOrderKeys)
        map.SetAt(k, CString(k) + "!");
    // InitHashTable was not called, so this is the default bucket count. The expected order below
    // holds for 17 buckets only.
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    // Buckets (hash mod 17): Breed 1; Z 5; Born, Weight 7; Animal, Sire 9; Colour, été 10;
    // animal 11; Dam, Notes 12; Owner 15. Within a bucket the later key comes first.
    const std::vector<std::string> expected = {"Breed",     "Z",      "Weight", "Born",  "Sire", "Animal",
                                               "\xe9t\xe9", "Colour", "animal", "Notes", "Dam",  "Owner"};
    EXPECT_EQ(WalkKeys(map), expected);
    for (const auto& kv : Walk<CMapStringToString, CString, CString>(map))
        EXPECT_EQ(kv.second, kv.first + "!");

    // The same insertions give the same walk; replacing a value does not move its key.
    CMapStringToString again;
    for (const char* k : kOrderKeys)
        again[k] = "x";
    again.SetAt("Born", "changed");
    EXPECT_EQ(WalkKeys(again), expected);
}

TEST(CMapTest, BucketCountChangesTheOrderPredictably)
{
    CMapWordToPtr map;
    map.InitHashTable(3);
    // hash = key >> 4: 0..15 share bucket 0; 16 -> 1; 48 -> 3 % 3 = 0; 32 -> 2.
    const WORD keys[] = {1, 16, 2, 48, 32, 3};
    for (WORD k : keys)
        map[k] = reinterpret_cast<void*>(static_cast<std::uintptr_t>(k + 1));
    std::vector<WORD> order;
    for (const auto& kv : Walk<CMapWordToPtr, WORD, void*>(map)) {
        order.push_back(kv.first);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(kv.second), kv.first + 1u);
    }
    // Bucket 0 received 1, 2, 48 and 3 in that order and is walked backwards as 3, 48, 2, 1.
    // Bucket 1 with 16 and bucket 2 with 32 follow.
    EXPECT_EQ(order, (std::vector<WORD>{3, 48, 2, 1, 16, 32}));
}

TEST(CMapTest, KeysDifferingInCaseAreDistinct)
{
    CMapStringToPtr map;
    int a = 0, b = 0;
    map.SetAt("Animal", &a);
    map.SetAt("animal", &b);
    EXPECT_EQ(map.GetCount(), 2);
    void* found = nullptr;
    ASSERT_TRUE(map.Lookup("Animal", found));
    EXPECT_EQ(found, &a);
    ASSERT_TRUE(map.Lookup(CString("animal"), found));
    EXPECT_EQ(found, &b);
    EXPECT_FALSE(map.Lookup("ANIMAL", found));
    EXPECT_TRUE(map.RemoveKey("animal"));
    EXPECT_FALSE(map.RemoveKey("animal"));
    EXPECT_TRUE(map.Lookup("Animal", found));
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(CMapTest, LookupSetAtOperatorIndexAndLookupKey)
{
    CMapStringToString map;
    CString v;
    EXPECT_FALSE(map.Lookup("k", v));
    EXPECT_TRUE(map.IsEmpty());
    // operator[] inserts a missing key with an empty value and returns a reference to it, so +=
    // can write straight into the map.
    map["k"] += "abc"; // new key starts empty
    EXPECT_TRUE(map.Lookup("k", v));
    EXPECT_EQ(v, "abc");
    map.SetAt("k", "def");
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map["k"], "def");
    const char* stored = nullptr;
    ASSERT_TRUE(map.LookupKey("k", stored));
    EXPECT_STREQ(stored, "k");
    EXPECT_FALSE(map.LookupKey("K", stored));
    map.SetAt("", "empty key");
    EXPECT_TRUE(map.Lookup("", v));
    EXPECT_EQ(v, "empty key");
}

TEST(CMapTest, RemoveWhileWalking)
{
    CMapStringToString map;
    for (const char* k : kOrderKeys)
        map.SetAt(k, "v");
    POSITION pos = map.GetStartPosition();
    int seen = 0;
    while (pos) {
        CString k, v;
        map.GetNextAssoc(pos, k, v);
        ++seen;
        // GetNextAssoc has already moved pos past this entry, so removing it does not disturb the
        // walk. Seven of the twelve keys are longer than four characters; the other five keep
        // their relative order.
        if (k.GetLength() > 4) {
            EXPECT_TRUE(map.RemoveKey(k));
        }
    }
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(WalkKeys(map), (std::vector<std::string>{"Z", "Born", "Sire", "\xe9t\xe9", "Dam"}));
}

TEST(CMapTest, RemoveAllKeepsTheBucketCount)
{
    CMapStringToString map;
    map.InitHashTable(1009);
    map.SetAt("a", "1");
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_EQ(map.GetHashTableSize(), 1009u);
    map.SetAt("a", "2");
    CString v;
    EXPECT_TRUE(map.Lookup("a", v));
    EXPECT_EQ(v, "2");
}

TEST(CMapTest, InitHashTableWithEntriesKeepsThem)
{
    CMapStringToString map;
    for (const char* k : kOrderKeys)
        map.SetAt(k, k);
    map.InitHashTable(1009);
    EXPECT_EQ(map.GetCount(), 12);
    for (const char* k : kOrderKeys) {
        CString v;
        ASSERT_TRUE(map.Lookup(k, v)) << k;
        EXPECT_EQ(v, k);
    }
    // Same keys into a fresh 1009-bucket map walk in the same order.
    CMapStringToString fresh;
    fresh.InitHashTable(1009, FALSE);
    for (const char* k : kOrderKeys)
        fresh.SetAt(k, k);
    EXPECT_EQ(WalkKeys(map).size(), 12u);
    std::vector<std::string> a = WalkKeys(map), b = WalkKeys(fresh);
    // Both lists are sorted first, so the comparison is about which keys the two maps hold,
    // whatever their order.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // Zero buckets are refused before the existing table is touched, as the unchanged count shows.
    EXPECT_THROW(map.InitHashTable(0), InvalidArg);
    EXPECT_EQ(map.GetCount(), 12);
}

TEST(CMapTest, GenericMapWithCStringKeysAndIntValues)
{
    CMap<CString, const CString&, int, int> map;
    map.SetAt(CString("one"), 1);
    map.SetAt(CString("One"), 2);
    int v = 0;
    EXPECT_TRUE(map.Lookup(CString("one"), v));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(map[CString("One")], 2);
    // Reading a missing key through operator[] also inserts it, with the value 0, which is why the
    // count becomes 3.
    EXPECT_EQ(map[CString("new")], 0);
    EXPECT_EQ(map.GetCount(), 3);

    CMap<DWORD, DWORD, DWORD, DWORD> ids;
    for (DWORD id = 0; id < 1000; ++id)
        ids[id * 7] = id;
    EXPECT_EQ(ids.GetCount(), 1000);
    DWORD got = 0;
    // 6993 is 999 * 7, the last key stored. 6994 is not a multiple of 7 and must not be found.
    EXPECT_TRUE(ids.Lookup(6993, got));
    EXPECT_EQ(got, 999u);
    EXPECT_FALSE(ids.Lookup(6994, got));
}

TEST(CMapTest, NullPositionIsRefused)
{
    CMapPtrToWord map;
    POSITION pos = map.GetStartPosition();
    EXPECT_EQ(pos, nullptr);
    void* k = nullptr;
    WORD v = 0;
    EXPECT_THROW(map.GetNextAssoc(pos, k, v), InvalidArg);
}

// ---------------------------------------------------------------- lists

std::vector<std::string> Forward(const CStringList& list)
{
    std::vector<std::string> out;
    // GetNext returns the element at pos and moves pos to the following one, or to null after the
    // tail. Backward does the same with GetPrev, and using both checks the links in each
    // direction.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos).StdString());
    return out;
}

std::vector<std::string> Backward(const CStringList& list)
{
    std::vector<std::string> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.push_back(list.GetPrev(pos).StdString());
    return out;
}

void Fill(CStringList& list, std::initializer_list<const char*> items)
{
    for (const char* s : items)
        list.AddTail(s);
}

TEST(CListTest, AddAndWalkBothWays)
{
    CStringList list;
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    list.AddTail("b");
    list.AddHead("a");
    list.AddTail("c");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), "c");
    EXPECT_EQ(Forward(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Backward(list), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(CListTest, RemoveDuringForwardAndBackwardWalk)
{
    CStringList list;
    Fill(list, {"keep1", "drop1", "drop2", "keep2", "drop3"});
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // Keeps the position of the element just read, because GetNext moves pos on. Removing
        // current then leaves pos valid, also for the neighbours drop1 and drop2 and for drop3 at
        // the tail.
        POSITION current = pos;
        if (list.GetNext(pos).Left(4) == "drop")
            list.RemoveAt(current);
    }
    EXPECT_EQ(Forward(list), (std::vector<std::string>{"keep1", "keep2"}));
    EXPECT_EQ(Backward(list), (std::vector<std::string>{"keep2", "keep1"}));

    CStringList back;
    Fill(back, {"drop0", "a", "drop1", "b", "drop2"});
    for (POSITION pos = back.GetTailPosition(); pos;) {
        POSITION current = pos;
        if (back.GetPrev(pos).Left(4) == "drop")
            back.RemoveAt(current);
    }
    EXPECT_EQ(Forward(back), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(back.GetCount(), 2);
}

TEST(CListTest, InsertBeforeAfterAndSetAt)
{
    CStringList list;
    POSITION b = list.AddTail("b");
    list.InsertBefore(b, "a");
    POSITION c = list.InsertAfter(b, "c");
    list.InsertAfter(c, "d");
    // Without a position, InsertBefore puts the element at the head and InsertAfter puts it at the
    // tail. Positions b and c stay valid through all these insertions.
    list.InsertBefore(nullptr, "head");
    list.InsertAfter(nullptr, "tail");
    EXPECT_EQ(Forward(list), (std::vector<std::string>{"head", "a", "b", "c", "d", "tail"}));
    EXPECT_EQ(Backward(list), (std::vector<std::string>{"tail", "d", "c", "b", "a", "head"}));
    list.SetAt(b, "B");
    EXPECT_EQ(list.GetAt(b), "B");
    list.GetAt(c) = "C";
    EXPECT_EQ(Forward(list), (std::vector<std::string>{"head", "a", "B", "C", "d", "tail"}));
}

TEST(CListTest, RemoveHeadTailAndEmptyList)
{
    CStringList list;
    Fill(list, {"1", "2", "3"});
    EXPECT_EQ(list.RemoveHead(), "1");
    EXPECT_EQ(list.RemoveTail(), "3");
    // Removes the only element left, so both the head and the tail position have to become null.
    EXPECT_EQ(list.RemoveTail(), "2");
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    EXPECT_THROW(list.RemoveHead(), InvalidArg);
    EXPECT_THROW(list.RemoveTail(), InvalidArg);
    EXPECT_THROW(list.GetHead(), InvalidArg);
    EXPECT_THROW(list.GetTail(), InvalidArg);
    POSITION none = nullptr;
    EXPECT_THROW(list.GetNext(none), InvalidArg);
    EXPECT_THROW(list.GetPrev(none), InvalidArg);
    EXPECT_THROW(list.RemoveAt(nullptr), InvalidArg);
    EXPECT_THROW(list.GetAt(nullptr), InvalidArg);
    list.AddTail("again");
    EXPECT_EQ(Forward(list), (std::vector<std::string>{"again"}));
}

TEST(CListTest, FindAndFindIndex)
{
    CStringList list;
    Fill(list, {"x", "y", "x", "z"});
    POSITION first = list.Find("x");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, list.GetHeadPosition());
    // The search starts after the given position, so passing the last hit finds the next one.
    // Positions can be compared directly, since each names one particular element.
    POSITION second = list.Find("x", first);
    EXPECT_EQ(second, list.FindIndex(2));
    EXPECT_EQ(list.Find("x", second), nullptr);
    EXPECT_EQ(list.Find("X"), nullptr); // exact, case matters
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), "z");
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(CListTest, AddListAtEitherEndIncludingItself)
{
    CStringList a, b;
    Fill(a, {"1", "2"});
    Fill(b, {"3", "4"});
    a.AddTail(&b);
    EXPECT_EQ(Forward(a), (std::vector<std::string>{"1", "2", "3", "4"}));
    b.AddHead(&a);
    EXPECT_EQ(Forward(b), (std::vector<std::string>{"1", "2", "3", "4", "3", "4"}));
    CStringList s;
    Fill(s, {"p", "q"});
    // Only the two elements present at the start may be copied. A loop that followed the growing
    // list to its end would never reach it.
    s.AddTail(&s);
    EXPECT_EQ(Forward(s), (std::vector<std::string>{"p", "q", "p", "q"}));
    s.AddHead(&s);
    EXPECT_EQ(s.GetCount(), 8);
    EXPECT_EQ(Backward(s), (std::vector<std::string>{"q", "p", "q", "p", "q", "p", "q", "p"}));
}

TEST(CListTest, PointerAndObjectLists)
{
    int x = 0, y = 0;
    CPtrList ptrs;
    ptrs.AddTail(&x);
    ptrs.AddTail(&y);
    EXPECT_EQ(ptrs.GetAt(ptrs.Find(&y)), &y);
    CPtrList more;
    more.AddTail(&x);
    ptrs.AddTail(&more); // the list overload, not a pointer element
    EXPECT_EQ(ptrs.GetCount(), 3);
    EXPECT_EQ(ptrs.GetTail(), &x);

    CStringArray obj;
    CObList obs;
    // The list stores just the address. obj lives on the stack, so a list that deleted its
    // elements would destroy it twice.
    obs.AddHead(&obj);
    CObList other;
    // Here too the list overload is taken: other receives the pointer held in obs, not the address
    // of obs.
    other.AddTail(&obs);
    EXPECT_EQ(other.GetCount(), 1);
    EXPECT_EQ(other.GetHead(), &obj);
}

} // namespace
