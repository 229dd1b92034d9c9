/*
 * Pins the bytes that the collection classes write to a CArchive, and what they hold after loading
 * whole, cut or damaged data. Store serializes an object into memory and returns the bytes, Load
 * feeds bytes back through a loading archive, and LoadFailure turns an archive exception into a
 * number the tests can compare. Data starts with a 16-bit count, or with FFFF and a 32-bit count,
 * low byte first, and the elements follow; a short text is a length byte and its characters.
 * Loading replaces the contents of an array but adds to a list or a map.
 */
#include "platform/files/archive.h"
#include "platform/collections/containers.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Returns a copy, because the buffer belongs to the CMemFile and goes away with it.
Bytes Store(CObject& object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    // The archive buffers its output, so it has to be closed before the file's bytes and length
    // are read.
    ar.Close();
    const BYTE* data = file.GetBuffer();
    return Bytes(data, data + file.GetLength());
}

// Takes the bytes by value: CMemFile works directly on the memory it is given and wants it
// writable. The parameter outlives both the file and the archive, so the memory stays valid while
// they use it.
void Load(CObject& object, Bytes bytes)
{
    BYTE dummy = 0;
    // data() of an empty vector may be null, so empty input passes a real address with size 0.
    CMemFile file(bytes.empty() ? &dummy : bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

// The archive exception's cause, or -1 when loading succeeded.
int LoadFailure(CObject& object, const Bytes& bytes)
{
    // Only archive exceptions become a number; any other exception escapes and fails the test.
    try {
        Load(object, bytes);
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::string> Items(const CStringArray& a)
{
    std::vector<std::string> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i].StdString());
    return out;
}

std::vector<std::string> Items(const CStringList& list)
{
    std::vector<std::string> out;
    // GetNext returns the element and advances pos, which becomes null after the tail and ends the
    // loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos).StdString());
    return out;
}

TEST(ContainerArchive, StringArrayExactBytes)
{
    CStringArray a;
    a.Add("ab");
    a.Add("");
    a.Add("\xe9");
    // Count 3, then 02 "ab", a bare 00 for the empty text, and 01 E9: the code page byte is stored
    // as it is, not turned into UTF-8.
    EXPECT_EQ(Store(a), (Bytes{0x03, 0x00, 0x02, 'a', 'b', 0x00, 0x01, 0xE9}));

    CStringArray loaded;
    // This element must be gone after loading.
    loaded.Add("old");
    Load(loaded, Store(a));
    EXPECT_EQ(Items(loaded), (std::vector<std::string>{"ab", "", "\xe9"}));
}

TEST(ContainerArchive, IntegerArraysExactBytes)
{
    struct Case {
        const char* name;
        // A callable hides the array type, so arrays without a common element type fit in one
        // table.
        std::function<Bytes()> store;
        Bytes expected;
    };
    const Case cases[] = {
        {"bytes",
         [] {
             CByteArray a;
             a.Add(1);
             a.Add(0xFF);
             return Store(a);
         },
         {0x02, 0x00, 0x01, 0xFF}},
        {"words",
         [] {
             CWordArray a;
             a.Add(0x1234);
             return Store(a);
         },
         {0x01, 0x00, 0x34, 0x12}},
        {"dwords",
         [] {
             CDWordArray a;
             a.Add(0x01020304);
             a.Add(0xFFFFFFFF);
             return Store(a);
         },
         {0x02, 0x00, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"uints",
         [] {
             CUIntArray a;
             a.Add(5);
             return Store(a);
         },
         {0x01, 0x00, 0x05, 0x00, 0x00, 0x00}},
        {"empty",
         [] {
             CUIntArray a;
             return Store(a);
         },
         {0x00, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.store(), c.expected) << c.name;
}

TEST(ContainerArchive, LargeArraysUseTheLongCountAndRoundTrip)
{
    CWordArray words;
    // The product passes 65535 from i = 9363 on; the same cast when comparing gives the same
    // wrapped value.
    for (int i = 0; i < 70000; ++i)
        words.Add(static_cast<WORD>(i * 7));
    const Bytes stored = Store(words);
    // 70000 does not fit in 16 bits, so the header is FFFF and then 0x00011170 low byte first: 6
    // bytes before the 2-byte elements.
    ASSERT_EQ(stored.size(), 6u + 2 * 70000);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 6), (Bytes{0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    CWordArray back;
    Load(back, stored);
    ASSERT_EQ(back.GetSize(), 70000);
    for (int i = 0; i < 70000; ++i)
        ASSERT_EQ(back[i], static_cast<WORD>(i * 7)) << i;

    CByteArray bytes;
    // 65535 itself would read as the FFFF marker in the short form, so this smallest such count
    // must also use the long one.
    bytes.SetSize(0xFFFF);
    for (int i = 0; i < bytes.GetSize(); ++i)
        bytes[i] = static_cast<BYTE>(i * 13);
    const Bytes storedBytes = Store(bytes);
    EXPECT_EQ(Bytes(storedBytes.begin(), storedBytes.begin() + 6), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CByteArray backBytes;
    Load(backBytes, storedBytes);
    ASSERT_EQ(backBytes.GetSize(), 0xFFFF);
    EXPECT_EQ(Bytes(backBytes.GetData(), backBytes.GetData() + 0xFFFF),
              Bytes(bytes.GetData(), bytes.GetData() + 0xFFFF));

    CDWordArray dwords;
    dwords.Add(0);
    dwords.Add(0x80000000u);
    CDWordArray backDwords;
    Load(backDwords, Store(dwords));
    ASSERT_EQ(backDwords.GetSize(), 2);
    EXPECT_EQ(backDwords[1], 0x80000000u);
}

// Loading grows the array as the elements arrive; its moves stay in proportion to the
// count (fewer than three for each element), as they would not with a capped step.
TEST(ContainerArchive, LoadingALargeArrayMovesInProportionToItsCount)
{
    constexpr int n = 600000;
    CStringArray texts;
    texts.SetSize(n);
    for (int i = 0; i < n; ++i)
        texts[i] = CString(std::to_string(i).c_str());
    CByteArray bytes;
    bytes.SetSize(4 * n);
    for (int i = 0; i < bytes.GetSize(); ++i)
        bytes[i] = static_cast<BYTE>(i * 5);
    const Bytes storedTexts = Store(texts);
    const Bytes storedBytes = Store(bytes);

    CStringArray backTexts;
    // The counter is a running total, so it is read just before the load; moves made while
    // building and storing stay out of the difference.
    long long before = VlArrayElementsMoved();
    Load(backTexts, storedTexts);
    // Growth by a factor keeps the total in proportion: doubling moves 1 + 2 + 4 + ..., less than
    // 2n. A fixed step of 1024 would need about 586 growths of 300000 moves on average, some 176
    // million against the 1.8 million allowed here.
    EXPECT_LT(VlArrayElementsMoved() - before, 3LL * n);
    ASSERT_EQ(backTexts.GetSize(), n);
    EXPECT_STREQ(backTexts[n - 1], std::to_string(n - 1).c_str());

    CByteArray backBytes;
    before = VlArrayElementsMoved();
    Load(backBytes, storedBytes);
    EXPECT_LT(VlArrayElementsMoved() - before, 3LL * 4 * n);
    ASSERT_EQ(backBytes.GetSize(), 4 * n);
    EXPECT_EQ(backBytes[4 * n - 1], static_cast<BYTE>((4 * n - 1) * 5));
}

TEST(ContainerArchive, StringListRoundTripAppends)
{
    CStringList list;
    list.AddTail("one");
    list.AddTail("two");
    const Bytes stored = Store(list);
    EXPECT_EQ(stored, (Bytes{0x02, 0x00, 0x03, 'o', 'n', 'e', 0x03, 't', 'w', 'o'}));
    CStringList loaded;
    // Must stay at the head, as loaded texts go in at the tail.
    loaded.AddTail("zero");
    Load(loaded, stored);
    EXPECT_EQ(Items(loaded), (std::vector<std::string>{"zero", "one", "two"}));
}

TEST(ContainerArchive, StringMapWritesInWalkOrderAndLoadingMerges)
{
    CMapStringToString map;
    map.SetAt("Sire", "s");   // bucket 9
    map.SetAt("Breed", "b");  // bucket 1
    map.SetAt("Animal", "a"); // bucket 9, before Sire
    // The order comes from the buckets, not from insertion: Breed in bucket 1, then Animal and
    // Sire in bucket 9. A change to the hash or to the default table size changes these bytes.
    EXPECT_EQ(Store(map), (Bytes{0x03, 0x00, 0x05, 'B', 'r',  'e', 'e',  'd', 0x01, 'b', 0x06, 'A',  'n',
                                 'i',  'm',  'a',  'l', 0x01, 'a', 0x04, 'S', 'i',  'r', 'e',  0x01, 's'}));

    CMapStringToString target;
    target.SetAt("Sire", "old");
    target.SetAt("Dam", "kept");
    Load(target, Store(map));
    // Three loaded and two present keys share Sire, so 3 + 2 - 1 = 4.
    EXPECT_EQ(target.GetCount(), 4);
    CString v;
    EXPECT_TRUE(target.Lookup("Sire", v));
    EXPECT_EQ(v, "s");
    EXPECT_TRUE(target.Lookup("Dam", v));
    EXPECT_EQ(v, "kept");

    // A key stored twice keeps its last value.
    CMapStringToString twice;
    // Written by hand, because a map holds a key once and could not store this input itself.
    Load(twice, Bytes{0x02, 0x00, 0x01, 'k', 0x01, '1', 0x01, 'k', 0x01, '2'});
    EXPECT_EQ(twice.GetCount(), 1);
    EXPECT_TRUE(twice.Lookup("k", v));
    EXPECT_EQ(v, "2");
}

// Every cut of a valid archive ends in the end-of-file exception, never a crash.
TEST(ContainerArchive, TruncatedInputThrowsEndOfFile)
{
    CStringArray strings;
    strings.Add("alpha");
    strings.Add("b");
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(2);
    CByteArray bytes;
    bytes.SetSize(5);
    CStringList list;
    list.AddTail("x");
    list.AddTail("yz");
    CMapStringToString map;
    map.SetAt("key", "value");
    map.SetAt("k2", "v2");

    // Each load callable builds a new object, so what one cut leaves behind cannot affect the
    // next.
    struct Case {
        const char* name;
        CObject* source;
        std::function<int(const Bytes&)> load;
    };
    const Case cases[] = {
        {"strings", &strings,
         [](const Bytes& b) {
             CStringArray a;
             a.Add("before");
             const int cause = LoadFailure(a, b);
             if (cause != -1) {
                 // An array load that fails must not leave half of the new contents behind.
                 EXPECT_EQ(Items(a), (std::vector<std::string>{"before"})); // left as it was
             }
             return cause;
         }},
        {"dwords", &dwords,
         [](const Bytes& b) {
             CDWordArray a;
             return LoadFailure(a, b);
         }},
        {"bytes", &bytes,
         [](const Bytes& b) {
             CByteArray a;
             a.Add(42);
             const int cause = LoadFailure(a, b);
             if (cause != -1) {
                 EXPECT_EQ(a.GetSize(), 1);
             }
             return cause;
         }},
        {"list", &list,
         [](const Bytes& b) {
             CStringList l;
             return LoadFailure(l, b);
         }},
        {"map", &map,
         [](const Bytes& b) {
             CMapStringToString m;
             return LoadFailure(m, b);
         }},
    };
    for (const Case& c : cases) {
        const Bytes full = Store(*c.source);
        // Starts at 0, where even the count is absent, and stops one byte short of the whole.
        for (std::size_t cut = 0; cut < full.size(); ++cut)
            EXPECT_EQ(c.load(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut))),
                      CArchiveException::endOfFile)
                << c.name << " cut at " << cut;
        // The uncut bytes must load, which shows that the failures above come from the cut alone.
        EXPECT_EQ(c.load(full), -1) << c.name;
    }
}

// A damaged count far beyond the bytes present fails at the end of the data; it never
// makes the array reserve room for the count (4 billion elements would not fit).
TEST(ContainerArchive, HugeCountFailsWithoutAllocatingForIt)
{
    // The marker FFFF, then 0xFFFFFFF0 low byte first: 4294967280 elements.
    const Bytes hugeCount = {0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF};
    // Read as texts, this is "a", "b" and then a length of 2 with a single byte left. Read as
    // 4-byte numbers, it is one element and two spare bytes. Each type therefore meets the end of
    // the data after taking in something.
    const Bytes tail = {0x01, 'a', 0x01, 'b', 0x02, 0x03};
    const Bytes input = Cat({hugeCount, tail});
    CStringArray strings;
    EXPECT_EQ(LoadFailure(strings, input), CArchiveException::endOfFile);
    EXPECT_TRUE(strings.IsEmpty());
    CDWordArray dwords;
    EXPECT_EQ(LoadFailure(dwords, input), CArchiveException::endOfFile);
    CWordArray words;
    EXPECT_EQ(LoadFailure(words, input), CArchiveException::endOfFile);
    CUIntArray uints;
    EXPECT_EQ(LoadFailure(uints, input), CArchiveException::endOfFile);
    CByteArray bytes;
    EXPECT_EQ(LoadFailure(bytes, input), CArchiveException::endOfFile);
    EXPECT_TRUE(bytes.IsEmpty());
    CStringList list;
    EXPECT_EQ(LoadFailure(list, input), CArchiveException::endOfFile);
    // The list adds each text as it is read, so, unlike the arrays, it keeps those that came
    // before the failure.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b"})); // what arrived stays
    CMapStringToString map;
    EXPECT_EQ(LoadFailure(map, input), CArchiveException::endOfFile);
    EXPECT_EQ(map.GetCount(), 1); // "a" -> "b" arrived before the data ran out
}

TEST(ContainerArchive, DamagedStringLengthInsideAnArray)
{
    // Second text claims 0x7FFF bytes but only three follow.
    CStringArray a;
    // A first byte of FF announces a 16-bit length, here FF 7F. The text "x" before it was
    // complete, yet the array must end up empty, since a failed load keeps none of the new
    // elements.
    EXPECT_EQ(LoadFailure(a, Bytes{0x02, 0x00, 0x01, 'x', 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'}),
              CArchiveException::endOfFile);
    EXPECT_TRUE(a.IsEmpty());
}

} // namespace
