/*
 * Tests a store that gives each distinct word a 16-bit id, and the strings that are packed as
 * lists of those ids. Words are kept in arrival order, with a second list of ids in the order of
 * the words. SetText adds a text's words to the store, so the bytes a string packs to depend on
 * what the store already held. The helpers pack, unpack, save and load through memory, which lets
 * the tests compare exact bytes. Others fill the store to its limit, or damage a saved form and
 * expect a particular error code and an empty store.
 */
#include "core/containers/token_store.h"
#include "core/storage/database_exception.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// WritePacked is given no bound, so GetPackedSize has to be exactly what it writes.
std::vector<BYTE> Packed(const CTokenisedString& value)
{
    std::vector<BYTE> bytes(value.GetPackedSize());
    value.WritePacked(bytes.data());
    return bytes;
}

// Packing has a side effect: new words enter the store. Calls that share a store therefore depend
// on their order.
std::vector<BYTE> Pack(const char* text, CTokenStore& store)
{
    CTokenisedString value;
    value.SetText(text, store);
    return Packed(value);
}

// The load must consume every byte given. The store is const here, as reading a text back adds no
// words.
CString Unpack(const std::vector<BYTE>& bytes, const CTokenStore& store)
{
    CTokenisedString value;
    EXPECT_EQ(value.LoadFromBuffer(bytes.data(), DWORD(bytes.size()), 0, DWORD(bytes.size())), bytes.size());
    CString text;
    EXPECT_TRUE(value.GetText(text, store));
    return text;
}

// The word is taken by the length the store reports. A null pointer, the answer for an unknown id,
// becomes a visible marker and not a crash.
std::string WordOf(const CTokenStore& store, int id)
{
    int length = 0;
    const char* word = store.GetWord(id, &length);
    return word ? std::string(word, std::size_t(length)) : std::string("<none>");
}

// A store whose ids 0 .. n-1 are the words "w0" .. "w<n-1>".
void FillNumberedWords(CTokenStore& store, int n)
{
    // A failed ASSERT returns only from this helper, which has to be void for that; the calling
    // test goes on.
    for (int i = 0; i < n; ++i) {
        const std::string word = "w" + std::to_string(i);
        ASSERT_EQ(store.FindOrAddWord(word.c_str()), i);
    }
}

// The ids as the store keeps them in the order of their words.
std::vector<WORD> SortedIdsOf(CTokenStore& store)
{
    const CPagedArray& sorted = store.SortedIds();
    EXPECT_EQ(sorted.GetCount(), store.GetCount()) << "one sorted id for each word";
    std::vector<WORD> ids;
    for (DWORD i = 0; i < sorted.GetCount(); ++i) {
        WORD id;
        // Elements are raw bytes of a paged array, so each 2-byte id is copied out instead of
        // being read through a cast pointer.
        std::memcpy(&id, sorted.ElementAt(i), 2);
        ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> SortedWords(CTokenStore& store)
{
    std::vector<std::string> words;
    for (const WORD id : SortedIdsOf(store))
        words.push_back(WordOf(store, id));
    return words;
}

std::vector<BYTE> SaveStore(CTokenStore& store, BOOL scrambled = FALSE, DWORD keyA = 0, DWORD keyB = 0)
{
    // Serialize works in both directions and follows the archive's mode, so saving and loading
    // pass the same arguments.
    return SaveToBytes([&](CArchive& ar) { store.Serialize(ar, scrambled, keyA, keyB); });
}

void LoadStore(CTokenStore& store, const std::vector<BYTE>& bytes, BOOL scrambled = FALSE, DWORD keyA = 0,
               DWORD keyB = 0)
{
    LoadFromBytes(bytes, [&](CArchive& ar) { store.Serialize(ar, scrambled, keyA, keyB); });
}

} // namespace

TEST(TokenStore, WordsGetIdsInOrderOfArrivalAndRepeatsKeepTheirId)
{
    CTokenStore store;
    EXPECT_EQ(store.FindOrAddWord("beta"), 0);
    EXPECT_EQ(store.FindOrAddWord("alpha"), 1);
    EXPECT_EQ(store.FindOrAddWord("beta"), 0);
    EXPECT_EQ(store.FindOrAddWord("Beta"), 2) << "case matters";
    // Only "alpha" is looked at, so the word found is the one stored as id 1.
    EXPECT_EQ(store.FindOrAddWord("alphabet", 5), 1) << "an explicit length";
    EXPECT_EQ(store.GetCount(), 3u);
    EXPECT_EQ(WordOf(store, 0), "beta");
    EXPECT_EQ(WordOf(store, 2), "Beta");
    // Ids run from 0 to GetCount() - 1; 3 is the first one past the end.
    EXPECT_EQ(WordOf(store, 3), "<none>");
    EXPECT_EQ(WordOf(store, -1), "<none>");

    // An empty word and one of 256 characters are refused, since the length has to fit one byte
    // and be at least 1. Refusals use up no id: the 255-character word gets 3.
    EXPECT_EQ(store.FindOrAddWord(""), -1);
    EXPECT_EQ(store.FindOrAddWord(std::string(256, 'x').c_str()), -1);
    EXPECT_EQ(store.FindOrAddWord(std::string(255, 'x').c_str()), 3);
    EXPECT_EQ(WordOf(store, 3), std::string(255, 'x'));
}

TEST(TokenStore, SortedIdsFollowTheWordOrder)
{
    CTokenStore store;
    for (const char* w : {"abc", "b", "ab", "B", "a"})
        store.FindOrAddWord(w);
    const std::vector<std::string> order = SortedWords(store);
    // Comparison is by byte value, so the capital comes first and "ab" stands before "abc".
    EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "ab", "abc", "b"}));
}

// Names numbered in sequence arrive in their order. Each new one goes after the last; the
// last word asked again, one from the middle and one that sorts first are found or placed
// all the same, and the sorted ids stay in the words' order.
TEST(TokenStore, WordsArrivingInTheirOrderKeepTheSortedIdsInOrder)
{
    CTokenStore store;
    // The numbers are padded to seven digits, which makes the order of the names the order of the
    // numbers.
    for (int i = 1; i <= 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "A%07d", i);
        ASSERT_EQ(store.FindOrAddWord(name), i - 1) << name;
    }
    EXPECT_EQ(store.FindOrAddWord("A0000300"), 299) << "the last word";
    EXPECT_EQ(store.FindOrAddWord("A0000150"), 149) << "a word in the middle";
    EXPECT_EQ(store.FindOrAddWord("A0000001"), 0) << "the first word";
    EXPECT_EQ(store.FindOrAddWord("A0000000"), 300) << "a new word that sorts first";
    EXPECT_EQ(store.FindOrAddWord("A0000150x"), 301) << "a new word between two";
    EXPECT_EQ(store.FindOrAddWord("B"), 302) << "a new word that sorts last";
    const std::vector<std::string> order = SortedWords(store);
    ASSERT_EQ(order.size(), 303u);
    EXPECT_EQ(order.front(), "A0000000");
    // A0000000 takes position 0, so A0000150 is at 150. The name with the x follows at 151 and
    // pushes A0000300 from 300 to 301.
    EXPECT_EQ(order[150], "A0000150");
    EXPECT_EQ(order[151], "A0000150x");
    EXPECT_EQ(order[301], "A0000300");
    EXPECT_EQ(order.back(), "B");
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(TokenStore, WordRecordsArePaddedUnitsThatNeverCrossABlock)
{
    CTokenStore store;
    store.m_words.SetSize(4, 0, 16, TRUE); // 4 units a block
    store.FindOrAddWord("abcdef");         // 2 units: 06 a b c d e f 00
    store.FindOrAddWord("ghijk");          // 2 units, fills block 0
    store.FindOrAddWord("lmnopqrst");      // 3 units: block 1
    store.FindOrAddWord("uvwxyz");         // 2 units: not in the 1 left, so block 2
    // A record is the length byte, the characters and a 0, rounded up to units of 4 bytes. Block 0
    // holds units 0 to 3, block 1 has 4 to 6 with 7 left over, and block 2 starts with 8 and 9,
    // which makes 10 units.
    ASSERT_EQ(store.m_words.GetCount(), 10u);
    const BYTE* first = store.m_words.ElementAt(0);
    EXPECT_EQ(0, std::memcmp(first, "\x06" "abcdef" "\x00", 8));
    // Offsets count units, not bytes, and so the unused unit 7 makes the last one 8 and not 7.
    WORD offsets[4];
    for (int i = 0; i < 4; ++i)
        std::memcpy(&offsets[i], store.m_offsets.ElementAt(DWORD(i)), 2);
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 2);
    EXPECT_EQ(offsets[2], 4);
    EXPECT_EQ(offsets[3], 8);
    const BYTE* gap = store.m_words.ElementAt(7);
    EXPECT_EQ(0, std::memcmp(gap, "\0\0\0\0", 4)) << "the rest of block 1 stays zero";
    EXPECT_EQ(WordOf(store, 3), "uvwxyz");

    // A block too small for a record takes no such word.
    CTokenStore tiny;
    // One block is one unit here: "ab" needs 1 + 2 + 1 = 4 bytes and fits, "abc" needs 5 and could
    // only be stored across two blocks.
    tiny.m_words.SetSize(4, 0, 4, TRUE);
    EXPECT_EQ(tiny.FindOrAddWord("ab"), 0);
    EXPECT_EQ(tiny.FindOrAddWord("abc"), -1);
}

TEST(TokenStore, AFullWordStorageRefusesNewWords)
{
    CTokenStore store;
    // Two-byte words take one unit each and arrive in ascending order.
    int added = 0;
    int refused = -1;
    for (int a = 1; a < 256 && refused < 0; ++a) {
        for (int b = 1; b < 256; ++b) {
            // The two characters have no terminator, so the length is passed. Both loops start at
            // 1, which keeps zero bytes out of the words.
            const char word[2] = {char(a), char(b)};
            const int id = store.FindOrAddWord(word, 2);
            if (id < 0) {
                // Remembers how many words went in before the first refusal; a negative value also
                // keeps the outer loop going.
                refused = added;
                break;
            }
            ASSERT_EQ(id, added);
            ++added;
        }
    }
    EXPECT_EQ(refused, int(CTokenStore::kMaxWordUnits));
    EXPECT_EQ(store.GetCount(), CTokenStore::kMaxWordUnits);
    EXPECT_EQ(store.m_words.GetCount(), CTokenStore::kMaxWordUnits);
    EXPECT_EQ(store.FindOrAddWord("\x01\x01", 2), 0) << "known words are still found";
    // The store filled up at first byte 255 and second byte 229 (254 * 255 + 229 = 64,999), so FF
    // FF was never stored.
    EXPECT_EQ(store.FindOrAddWord("\xFF\xFF", 2), -1);

    CTokenisedString value;
    // "zz" is among the stored words but "topknot" cannot be added. One word without an id is
    // enough to keep the whole text raw.
    value.SetText("zz topknot", store);
    EXPECT_TRUE(value.IsRaw()) << "a text with a refused word is kept raw";
}

// Names of eight characters arriving in no order, many of them twice, until the store is
// full. An eight-character word takes 3 units (length byte, characters, 0, padding); a
// block of 1024 units holds 341 of them and one unit left empty, so 63 blocks hold 21,483
// words and the 487 units left to 64,999 hold 162 more: 21,645 words in all.
TEST(TokenStore, WordsInNoOrderPastTheStoresCapacity)
{
    constexpr int kNames = 30000;
    auto name = [](int k) {
        char text[16];
        std::snprintf(text, sizeof text, "A%07d", k);
        return std::string(text);
    };
    // Every name once, in the order k * 7919 mod 30000 (7919 is prime to 30000), and each
    // one before it again after every third.
    std::vector<int> arrivals;
    for (int i = 0; i < kNames; ++i) {
        arrivals.push_back(int((long long)(i) * 7919 % kNames));
        // The element before the newest is repeated: after 0, 7919 and 15838 comes 7919 again.
        if (i % 3 == 2)
            arrivals.push_back(arrivals[arrivals.size() - 2]);
    }
    CTokenStore store;
    // -2 has to differ from -1, which is the store's own answer for a refused word and is recorded
    // as such.
    std::vector<int> idOf(kNames, -2); // -2: not yet arrived
    int nextId = 0;
    for (const int k : arrivals) {
        const int id = store.FindOrAddWord(name(k).c_str());
        if (idOf[std::size_t(k)] == -2) {
            // Once the store is full, each further new name must be refused, not just the first
            // one.
            const int expected = nextId < 21645 ? nextId : -1;
            ASSERT_EQ(id, expected) << name(k);
            idOf[std::size_t(k)] = id;
            if (id >= 0)
                ++nextId;
        } else {
            // A refused name that arrives again must still give -1, and a stored one its old id.
            ASSERT_EQ(id, idOf[std::size_t(k)]) << name(k) << " again";
        }
    }
    ASSERT_EQ(store.GetCount(), 21645u);
    for (int k = 0; k < kNames; k += 7)
        ASSERT_EQ(store.FindOrAddWord(name(k).c_str()), idOf[std::size_t(k)]) << name(k);
    const std::vector<std::string> order = SortedWords(store);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end()) << "no word twice";

    // Loaded from its saved form, the store finds each word by the id it had.
    CTokenStore loaded;
    // A word put in before loading shows that loading replaces the contents and does not add to
    // them.
    loaded.FindOrAddWord("stale");
    LoadStore(loaded, SaveStore(store));
    for (int k = 0; k < kNames; k += 5)
        ASSERT_EQ(loaded.FindOrAddWord(name(k).c_str()), idOf[std::size_t(k)]) << name(k);
    EXPECT_EQ(loaded.FindOrAddWord("stale"), -1) << "the store is full, and the word not in it";

    // Emptied, it gives the ids from 0 again.
    store.Reset();
    // The order of arrival now decides anew: name 7919, whose id was 1 before, gets 0.
    EXPECT_EQ(store.FindOrAddWord(name(7919).c_str()), 0);
    EXPECT_EQ(store.FindOrAddWord(name(0).c_str()), 1);
    EXPECT_EQ(store.FindOrAddWord(name(7919).c_str()), 0);
    EXPECT_EQ(store.GetCount(), 2u);
}

// Words in any order of arrival: the sorted ids, asked for and as saved, follow the words'
// byte order (capitals first, a word before the longer ones it begins).
TEST(TokenStore, WordsInAnyOrderGiveSortedIdsInTheWordsOrder)
{
    const struct {
        const char* name;
        std::vector<const char*> arrivals;
        // Position is the place in word order and value is the arrival number. In the shuffled
        // case Apple arrived fourth and sorts first, so the list begins with 3.
        std::vector<WORD> sorted;
    } cases[] = {
        {"one word", {"x"}, {0}},
        {"shuffled", {"pear", "apple", "fig", "Apple", "app", "zebra", "applesauce", "banana"}, {3, 4, 1, 6, 7, 2, 0, 5}},
        {"in order, then before, among and after them", {"b1", "b3", "b5", "b2", "b0", "b6", "b4"}, {4, 0, 3, 1, 6, 2, 5}},
        {"descending", {"d", "c", "b", "a"}, {3, 2, 1, 0}},
        {"words that begin others", {"abc", "ab", "a", "abd", "b"}, {2, 1, 0, 3, 4}},
        {"the same first eight characters", {"championX", "champions", "champion", "champion1"}, {2, 3, 0, 1}},
        {"repeats keep their id", {"m", "k", "m", "n", "k", "l"}, {1, 3, 0, 2}},
    };
    for (const auto& c : cases) {
        CTokenStore store;
        for (const char* w : c.arrivals)
            store.FindOrAddWord(w);
        // Asking for the ids before the save covers one path; the store after this loop is saved
        // without being asked.
        EXPECT_EQ(SortedIdsOf(store), c.sorted) << c.name;
        CTokenStore loaded;
        LoadStore(loaded, SaveStore(store));
        EXPECT_EQ(SortedIdsOf(loaded), c.sorted) << c.name << ", saved";
    }

    // Saved without being asked first, the ids are put in order all the same.
    CTokenStore store;
    for (const char* w : {"pear", "apple", "fig", "Apple"})
        store.FindOrAddWord(w);
    CTokenStore loaded;
    LoadStore(loaded, SaveStore(store));
    EXPECT_EQ(SortedIdsOf(loaded), (std::vector<WORD>{3, 1, 2, 0}));
}

// Two-byte words take one unit each: 64,999 of the 255 * 255 words of the bytes 1 to 255
// fill the store. They come in the order k * 7919 mod 65025 (7919 is prime to 65025), word
// k being the bytes 1 + k / 255 and 1 + k % 255, so that the word order is that of k and
// the sorted ids are the ids of the stored words by ascending k.
TEST(TokenStore, AStoreFilledInNoOrderKeepsItsSortedIdsAndRefusesNewWords)
{
    constexpr int kWords = 255 * 255;
    // Word 0 is 01 01 and word 65024 is FF FF. A greater k gives a greater pair of bytes.
    auto word = [](int k) { return std::string{char(1 + k / 255), char(1 + k % 255)}; };
    CTokenStore store;
    std::vector<int> idOf(kWords, -1);
    int refusedK = -1;
    for (int i = 0; i < kWords; ++i) {
        const int k = int((long long)(i) * 7919 % kWords);
        const int id = store.FindOrAddWord(word(k).c_str(), 2);
        // Arrival number and id agree up to 64,998; the last 65,025 - 64,999 = 26 arrivals are
        // refused.
        ASSERT_EQ(id, i < int(CTokenStore::kMaxWordUnits) ? i : -1) << "arrival " << i;
        idOf[std::size_t(k)] = id;
        if (id < 0)
            refusedK = k;
    }
    ASSERT_EQ(store.GetCount(), CTokenStore::kMaxWordUnits);
    std::vector<WORD> expected;
    // idOf is indexed by k, which is the word order, so leaving out the refused words gives the
    // sorted ids without any sorting.
    for (const int id : idOf) {
        if (id >= 0)
            expected.push_back(WORD(id));
    }
    ASSERT_EQ(expected.size(), std::size_t(CTokenStore::kMaxWordUnits));

    EXPECT_EQ(store.FindOrAddWord(word(refusedK).c_str(), 2), -1) << "a refused word stays refused";
    EXPECT_EQ(store.FindOrAddWord(word(0).c_str(), 2), idOf[0]) << "a stored word is still found";
    EXPECT_EQ(SortedIdsOf(store), expected);

    CTokenStore loaded;
    LoadStore(loaded, SaveStore(store));
    EXPECT_EQ(SortedIdsOf(loaded), expected);
    // The refusal must hold after a load too: the store read back is as full as the one saved.
    EXPECT_EQ(loaded.FindOrAddWord(word(refusedK).c_str(), 2), -1);
    EXPECT_EQ(loaded.FindOrAddWord(word(kWords - 1).c_str(), 2), idOf[kWords - 1]);
}

// The first byte holds the number of words in its low five bits and the form in the top three:
// 0x00 is 8-bit ids, 0x80 is 12-bit, 0x40 is 16-bit. Adding 0x20 to the 8- or 16-bit form puts a
// separator byte between the ids, while 0xA0 marks raw text.
TEST(TokenisedString, PackedFormsByteForByte)
{
    CTokenStore store;
    EXPECT_EQ(Pack("", store), (std::vector<BYTE>{0x00}));
    EXPECT_EQ(Pack(nullptr, store), (std::vector<BYTE>{0x00}));
    EXPECT_EQ(Pack(" \t\r\n ", store), (std::vector<BYTE>{0x00}));
    // The three blank texts added no words, so red is 0 and fox is 1. Single spaces are implied
    // and not stored.
    EXPECT_EQ(Pack("red fox", store), (std::vector<BYTE>{0x02, 0, 1}));
    // A gap other than one space turns the separator form on: id 0, three spaces, id 1.
    EXPECT_EQ(Pack("red   fox", store), (std::vector<BYTE>{0x22, 0, 3, 1}));
    EXPECT_EQ(Pack("  fox red \n", store), (std::vector<BYTE>{0x02, 1, 0})) << "ends trimmed";
    EXPECT_EQ(Pack("a b c d e f g", store), (std::vector<BYTE>{0x07, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Pack("red", store), (std::vector<BYTE>{0x01, 0}));

    CTokenStore numbered;
    // The highest id is 300, more than 8 bits hold and well within 12.
    FillNumberedWords(numbered, 301);
    // 12 bits: (300 * 16) | (5 >> 8) little-endian, then the low byte of 5.
    EXPECT_EQ(Pack("w300 w5", numbered), (std::vector<BYTE>{0x82, 0xC0, 0x12, 0x05}));
    // An odd last id takes two whole bytes: 7 * 16 = 0x70, then 0x00.
    EXPECT_EQ(Pack("w300 w5 w7", numbered), (std::vector<BYTE>{0x83, 0xC0, 0x12, 0x05, 0x70, 0x00}));
    EXPECT_EQ(Pack("w5 w300", numbered), (std::vector<BYTE>{0x82, 0x51, 0x00, 0x2C})) << "high nibble of 300 below 5 * 16";
    // The 12-bit form has no variant with separators, so a double space moves the ids to 16 bits:
    // 2C 01, two spaces, 05 00.
    EXPECT_EQ(Pack("w300  w5", numbered), (std::vector<BYTE>{0x62, 0x2C, 0x01, 0x02, 0x05, 0x00}));
    // The width follows the ids in the text and not the size of the store: 5 and 6 still take one
    // byte each.
    EXPECT_EQ(Pack("w5  w6", numbered), (std::vector<BYTE>{0x22, 5, 2, 6}));

    CTokenStore large;
    // Id 4096 is the first that needs more than 12 bits, whose highest value is 4095.
    FillNumberedWords(large, 4097);
    EXPECT_EQ(Pack("w4096 w1", large), (std::vector<BYTE>{0x42, 0x00, 0x10, 0x01, 0x00}));
    EXPECT_EQ(Pack("w4096   w1", large), (std::vector<BYTE>{0x62, 0x00, 0x10, 0x03, 0x01, 0x00}));
}

TEST(TokenisedString, TextsThatDoNotSuitTheTokenFormsAreKeptRaw)
{
    std::string words32;
    for (int i = 0; i < 32; ++i)
        words32 += (i ? " x" : "x") + std::to_string(i);
    // Cutting at the last space removes "x31". 31 words are the most that the five count bits can
    // express, and a 32nd makes the text raw.
    std::string words31 = words32.substr(0, words32.rfind(' '));
    const std::string long256(256, 'q');
    // Each case sits at a limit: the word count, the 255 characters of a word, and the bytes
    // allowed. A tab inside the text, 0x7F and 0xE9 each force the raw form, while '~' and braces
    // do not.
    const struct {
        std::string text;
        bool raw;
    } cases[] = {
        {words31, false},     {words32, true},          {"tab\there", true}, {"caf\xE9 noir", true},
        {long256, true},      {long256.substr(1), false}, {"a~b {c}", false}, {"bell\x7F", true},
    };
    for (const auto& c : cases) {
        CTokenStore store;
        CTokenisedString value;
        value.SetText(c.text.c_str(), store);
        EXPECT_EQ(value.IsRaw(), c.raw) << c.text;
        CString back;
        EXPECT_TRUE(value.GetText(back, store));
        // Whichever form is chosen, the text has to come back unchanged, both directly and through
        // its packed bytes.
        EXPECT_EQ(std::string(back.GetString()), c.text);
        EXPECT_EQ(std::string(Unpack(Packed(value), store).GetString()), c.text);
    }

    CTokenStore store;
    // Raw bytes are 0xA0, the length 3 as two bytes with the low one first, and the text itself.
    EXPECT_EQ(Pack("  a\tb  ", store), (std::vector<BYTE>{0xA0, 3, 0, 'a', '\t', 'b'})) << "raw is trimmed too";
}

TEST(TokenisedString, ARawTextTooLongForItsLengthFieldIsRefusedNotCut)
{
    CTokenStore store;
    CTokenisedString value;
    // The byte E9 forces the raw form at once, whatever the store could hold.
    const std::string longest(CTokenisedString::kMaxRawLength, '\xE9');
    value.SetText(longest.c_str(), store);
    ASSERT_TRUE(value.IsRaw());
    // One form byte and two length bytes come before the text; 32766 is 0x7FFE, stored as FE 7F.
    EXPECT_EQ(value.GetPackedSize(), 3u + 32766u);
    const std::vector<BYTE> bytes = Packed(value);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(bytes[2], 0x7F);

    const std::string tooLong(40000, 'x');
    try {
        // The value still holds the longest text at this point, so the refusal also has to release
        // that block.
        value.SetText(tooLong.c_str(), store);
        FAIL() << "a 40,000-character text must be refused";
    } catch (CTextTooLongException& e) {
        EXPECT_EQ(e.m_nLength, 40000);
        const CString message = e.GetMessageText();
        EXPECT_NE(message.Find("40000"), -1) << (const char*)message;
        EXPECT_NE(message.Find("32766"), -1) << (const char*)message;
    }
    EXPECT_EQ(value.m_nFlags, 0) << "the value is left empty";
    EXPECT_EQ(value.m_pBlock, nullptr);
}

TEST(TokenisedString, LongTokenDataGoesToTheHeapAndRoundTrips)
{
    CTokenStore store;
    FillNumberedWords(store, 5000);
    // The four spaces after w1 force separators, and id 4999 would need 16 bits by itself.
    const char* text = "w4999 w1    w300 w2 w3 w4 w5 w6 w7 w8";
    CTokenisedString value;
    value.SetText(text, store);
    int count = 0, width = 0;
    BOOL separators = FALSE;
    value.DecodeFlags(&count, &width, &separators);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(width, 16);
    EXPECT_TRUE(separators);
    EXPECT_NE(value.m_pBlock, nullptr);
    // One form byte, ten ids of two bytes and nine separators, one for each gap, make 30.
    EXPECT_EQ(value.GetPackedSize(), 1u + 20u + 9u);
    EXPECT_EQ(std::string(Unpack(Packed(value), store).GetString()), text);
}

TEST(TokenisedString, MissingIdsGiveFalseAndAnEmptyText)
{
    CTokenStore store;
    const std::vector<BYTE> bytes = {0x02, 0, 9};
    store.FindOrAddWord("only");
    CTokenisedString value;
    // Loading checks only that the bytes are there. Ids are looked up when the text is asked for,
    // so the missing id 9 shows up in GetText.
    ASSERT_EQ(value.LoadFromBuffer(bytes.data(), 3, 0, 3), 3u);
    CString text = "old";
    // The known word "only" must not be left behind as half a text.
    EXPECT_FALSE(value.GetText(text, store));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(TokenisedString, TheFormsThatAreNeverWrittenReadAsSeparatedBytes)
{
    CTokenStore store;
    store.FindOrAddWord("a");
    store.FindOrAddWord("b");
    for (BYTE form : {BYTE(0xC0), BYTE(0xE0)}) {
        // Two words: id 1, four spaces, id 0. A reader has to accept the forms 0xC0 and 0xE0
        // although SetText does not produce them.
        const std::vector<BYTE> bytes = {BYTE(form | 2), 1, 4, 0};
        EXPECT_EQ(std::string(Unpack(bytes, store).GetString()), "b    a");
    }
}

TEST(TokenisedString, ValuesThatRunPastTheAvailableBytesLoadEmpty)
{
    const struct {
        std::vector<BYTE> bytes;
        DWORD available;
        // The result is the number of bytes used, and 0 means refused. There is no clash with an
        // empty text, which takes one byte.
        DWORD expected;
    } cases[] = {
        {{}, 0, 0},
        {{0x00}, 1, 1},
        {{0x02, 1}, 2, 0},                       // two 8-bit ids need 2 bytes
        {{0x02, 1, 2}, 3, 3},
        {{0x02, 1, 2}, 2, 0},                    // the caller allows fewer than the buffer holds
        {{0x82, 1, 2}, 3, 0},                    // 12 bits: 3 bytes of data
        {{0xA0, 5}, 2, 0},                       // no room for the length
        {{0xA0, 2, 0, 'o', 'k'}, 5, 5},
        {{0xA0, 3, 0, 'o', 'k'}, 5, 0},          // the text runs past the end
        {{0xA0, 0xFF, 0x7F, 'x'}, 4, 0},         // 32,767
        {{0xA0, 0xFF, 0xFF, 'x'}, 4, 0},
    };
    for (const auto& c : cases) {
        CTokenisedString value;
        // An empty vector may give a null data pointer, so another valid address is passed with
        // the size 0.
        const BYTE* base = c.bytes.empty() ? reinterpret_cast<const BYTE*>("") : c.bytes.data();
        // Measuring and loading must agree, so a caller can skip over a value without building it.
        EXPECT_EQ(value.MeasureInBuffer(base, DWORD(c.bytes.size()), 0, c.available), c.expected);
        EXPECT_EQ(value.LoadFromBuffer(base, DWORD(c.bytes.size()), 0, c.available), c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(value.m_nFlags, 0);
            EXPECT_EQ(value.m_pBlock, nullptr);
        }
    }

    // The buffer's own size bounds the read even when the caller allows more.
    const BYTE raw[] = {0xEE, 0xA0, 4, 0, 'a', 'b', 'c', 'd'};
    CTokenisedString value;
    // The value starts at offset 1 and needs 1 + 2 + 4 = 7 bytes. A buffer of 7 leaves only 6 from
    // there, a buffer of 8 just enough, and offset 8 leaves none.
    EXPECT_EQ(value.LoadFromBuffer(raw, 7, 1, 100), 0u);
    EXPECT_EQ(value.LoadFromBuffer(raw, 8, 1, 100), 7u);
    EXPECT_EQ(value.LoadFromBuffer(raw, 8, 8, 100), 0u);
    EXPECT_EQ(value.MeasureInBuffer(raw, 8, 1, 7), 7u);
    // The load at offset 8 had emptied the value, and the successful measurement since then did
    // not fill it.
    EXPECT_EQ(value.m_nFlags, 0) << "measuring keeps nothing";
}

TEST(TokenStoreSerialize, SavedFormRoundTrips)
{
    // "Dam" comes twice, so seven words give six ids.
    CTokenStore store;
    for (const char* w : {"Sire", "Dam", "champion", "of", "the", "year", "Dam"})
        store.FindOrAddWord(w);
    const std::vector<BYTE> bytes = SaveStore(store);
    ASSERT_GE(bytes.size(), 8u);
    // All three header fields are 16 bits with the low byte first: 0xFD02, version 1 and count 6.
    // The first array follows with 0xFD01.
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 8),
              (std::vector<BYTE>{0x02, 0xFD, 0x01, 0x00, 0x06, 0x00, 0x01, 0xFD}))
        << "marker, version, count, then the first array's marker";

    CTokenStore loaded;
    loaded.FindOrAddWord("stale");
    LoadStore(loaded, bytes);
    ASSERT_EQ(loaded.GetCount(), 6u);
    for (int id = 0; id < 6; ++id)
        EXPECT_EQ(WordOf(loaded, id), WordOf(store, id));
    // Finding "year" shows that the loaded store can search; "new" then continues the numbering
    // after the loaded ids.
    EXPECT_EQ(loaded.FindOrAddWord("year"), 5);
    EXPECT_EQ(loaded.FindOrAddWord("new"), 6);

    CTokenStore empty, emptyLoaded;
    // An empty store has to make the trip as well, and must accept words afterwards.
    LoadStore(emptyLoaded, SaveStore(empty));
    EXPECT_EQ(emptyLoaded.GetCount(), 0u);
    EXPECT_EQ(emptyLoaded.FindOrAddWord("first"), 0);
}

// A store saved, given more words and saved again, and one loaded and given more words,
// save every word in its place; the bytes saved depend only on the words and their order of
// arrival, not on the saves or loads between.
TEST(TokenStoreSerialize, WordsAddedBetweenSavesAndAfterALoadTakeTheirPlaces)
{
    CTokenStore store;
    for (const char* w : {"m", "c", "x"})
        store.FindOrAddWord(w);
    const std::vector<BYTE> first = SaveStore(store);
    for (const char* w : {"a", "n", "d", "z"})
        store.FindOrAddWord(w);
    const std::vector<BYTE> second = SaveStore(store);
    EXPECT_EQ(SaveStore(store), second) << "saving again with nothing added";

    CTokenStore once;
    for (const char* w : {"m", "c", "x", "a", "n", "d", "z"})
        once.FindOrAddWord(w);
    // The earlier save must leave no trace in the second: ids and their order come from the
    // arrivals alone.
    EXPECT_EQ(SaveStore(once), second) << "the same words without a save between";

    CTokenStore firstLoaded, secondLoaded;
    LoadStore(firstLoaded, first);
    LoadStore(secondLoaded, second);
    EXPECT_EQ(SortedIdsOf(firstLoaded), (std::vector<WORD>{1, 0, 2}));                 // c m x
    EXPECT_EQ(SortedIdsOf(secondLoaded), (std::vector<WORD>{3, 1, 5, 0, 4, 2, 6}));    // a c d m n x z

    // Loaded, then given words before, among and after its own.
    for (const char* w : {"b", "y", "a", "e", "c"})
        firstLoaded.FindOrAddWord(w);
    // "c" was loaded with id 1 and is only found again, so the five words add four to the three.
    ASSERT_EQ(firstLoaded.GetCount(), 7u);
    EXPECT_EQ(SortedIdsOf(firstLoaded), (std::vector<WORD>{5, 3, 1, 6, 0, 2, 4})); // a b c e m x y
    CTokenStore direct;
    // This is the same order of first arrival, so each word has the same id in both stores and the
    // saved bytes can be compared whole.
    for (const char* w : {"m", "c", "x", "b", "y", "a", "e"})
        direct.FindOrAddWord(w);
    const std::vector<BYTE> afterLoad = SaveStore(firstLoaded);
    EXPECT_EQ(afterLoad, SaveStore(direct)) << "the same words added without a load";
    CTokenStore reloaded;
    LoadStore(reloaded, afterLoad);
    EXPECT_EQ(SortedIdsOf(reloaded), (std::vector<WORD>{5, 3, 1, 6, 0, 2, 4}));
    for (int id = 0; id < 7; ++id)
        EXPECT_EQ(WordOf(reloaded, id), WordOf(direct, id));

    // A scrambled save of a store with waiting ids reads back in order with its keys.
    CTokenStore waiting;
    for (const char* w : {"pups", "litter", "of", "nine"})
        waiting.FindOrAddWord(w);
    CTokenStore unscrambled;
    // The flag and both keys have to be repeated for the load, since they are arguments of the
    // caller.
    LoadStore(unscrambled, SaveStore(waiting, TRUE, 0x1234567u, 0x89ABCDEu), TRUE, 0x1234567u, 0x89ABCDEu);
    EXPECT_EQ(SortedIdsOf(unscrambled), (std::vector<WORD>{1, 3, 2, 0})); // litter nine of pups
}

TEST(TokenStoreSerialize, AScrambledStoreReadsBackOnlyWithTheSameKeys)
{
    CTokenStore store;
    for (const char* w : {"litter", "of", "nine", "pups"})
        store.FindOrAddWord(w);
    const std::vector<BYTE> plain = SaveStore(store);
    const std::vector<BYTE> scrambled = SaveStore(store, TRUE, 0x1234567u, 0x89ABCDEu);
    EXPECT_NE(plain, scrambled);
    // Scrambling may touch only what is written out; the store in memory has to stay readable
    // after the save.
    EXPECT_EQ(WordOf(store, 0), "litter") << "saving leaves the store as it was";
    EXPECT_EQ(SaveStore(store), plain);

    CTokenStore loaded;
    LoadStore(loaded, scrambled, TRUE, 0x1234567u, 0x89ABCDEu);
    ASSERT_EQ(loaded.GetCount(), 4u);
    EXPECT_EQ(WordOf(loaded, 3), "pups");

    // Wrong keys may raise the database error or give other words, and both count as not reading
    // back. After an error the store must be empty.
    auto readsBack = [&](BOOL flag, DWORD a, DWORD b) {
        CTokenStore other;
        try {
            LoadStore(other, scrambled, flag, a, b);
        } catch (CDatabaseException&) {
            EXPECT_EQ(other.GetCount(), 0u);
            return false;
        }
        return other.GetCount() == 4 && WordOf(other, 3) == "pups" && WordOf(other, 0) == "litter";
    };
    EXPECT_FALSE(readsBack(FALSE, 0, 0));
    // The second key differs only in its last digit.
    EXPECT_FALSE(readsBack(TRUE, 0x1234567u, 0x89ABCDFu));
}

TEST(TokenStoreSerialize, DamagedFormsRaiseTheTokenStoreErrors)
{
    CTokenStore store;
    store.FindOrAddWord("word");
    const std::vector<BYTE> good = SaveStore(store);

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        BOOL scrambled;
        int code, subcode;
    };
    std::vector<Case> cases;
    // Works on a copy, so that each case has just one fault. Offset 0 is the marker, 2 the version
    // and 4 the count, each a 16-bit word.
    auto patched = [&](std::size_t at, WORD value) {
        std::vector<BYTE> b = good;
        PutWordLe(b, at, value);
        return b;
    };
    // 0xFD01 is the marker of an array, not that of the store.
    cases.push_back({"marker", patched(0, 0xFD01), FALSE, 8067, 1});
    cases.push_back({"newer version", patched(2, 2), FALSE, 8111, 2});
    cases.push_back({"version 0 scrambled", patched(2, 0), TRUE, 8111, 8});
    cases.push_back({"count", patched(4, 65001), FALSE, 8003, 3});

    CTokenStore narrowWords;
    // Word storage is made of 4-byte units, so items of 2 bytes must be turned down.
    narrowWords.m_words.SetSize(2, 0, 4096, TRUE);
    cases.push_back({"word item size", SaveStore(narrowWords), FALSE, 8024, 4});

    CTokenStore tooMany;
    tooMany.m_offsets.SetSize(2, 65001, 4096, TRUE);
    // Both id arrays get the same length; otherwise the check for differing lengths could be what
    // this case meets.
    tooMany.m_sortedIds.SetSize(2, 65001, 4096, TRUE);
    std::vector<BYTE> tooManyBytes = SaveStore(tooMany);
    PutWordLe(tooManyBytes, 4, 0); // the stored count is only checked against the limit
    cases.push_back({"ids in offsets", tooManyBytes, FALSE, 8024, 5});

    CTokenStore uneven;
    uneven.FindOrAddWord("a");
    // Adds a second sorted id while there is only one offset.
    uneven.m_sortedIds.AddElement(TRUE);
    cases.push_back({"lengths differ", SaveStore(uneven), FALSE, 8024, 6});

    CTokenStore badOffset;
    badOffset.FindOrAddWord("abc");
    // "abc" takes two units, so 0 and 1 are the only units there; 9 points past them.
    badOffset.m_offsets.ElementAt(0)[0] = 9;
    cases.push_back({"offset outside the words", SaveStore(badOffset), FALSE, 8024, 7});

    CTokenStore badId;
    badId.FindOrAddWord("abc");
    // With one word stored, 0 is the only valid id.
    badId.m_sortedIds.ElementAt(0)[0] = 1;
    cases.push_back({"sorted id outside the count", SaveStore(badId), FALSE, 8024, 7});

    CTokenStore badLength;
    badLength.FindOrAddWord("abc");
    // The length byte now claims 200 characters, though the record has 8 bytes.
    badLength.m_words.ElementAt(0)[0] = 200;
    cases.push_back({"record runs past its block", SaveStore(badLength), FALSE, 8024, 7});

    for (const Case& c : cases) {
        CTokenStore target;
        // A word from before makes the check for an empty store below mean something.
        target.FindOrAddWord("before");
        try {
            LoadStore(target, c.bytes, c.scrambled, 1, 2);
            ADD_FAILURE() << c.name << ": no error";
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, c.code) << c.name;
            EXPECT_EQ(e.m_nSubCode, c.subcode) << c.name;
        }
        // For the array errors the old contents must be gone, and the store must work again with
        // ids from 0. The other codes are not checked for this.
        if (c.code == 8024) {
            EXPECT_EQ(target.GetCount(), 0u) << c.name << ": a failed load leaves the store empty";
            EXPECT_EQ(target.FindOrAddWord("after"), 0) << c.name;
        }
    }

    // Version 0 without scrambling is still read.
    CTokenStore old;
    // The same patched bytes are refused above when scrambling is asked for.
    LoadStore(old, patched(2, 0));
    EXPECT_EQ(WordOf(old, 0), "word");
}

TEST(TokenStoreSerialize, TheArraysUnderTheirChecksumsAreCheckedToo)
{
    CTokenStore store;
    store.FindOrAddWord("word");
    std::vector<BYTE> bytes = SaveStore(store);
    // Flipping one bit leaves the number of bytes unchanged, so no length check can notice it.
    bytes[bytes.size() - 6] ^= 0x01; // a byte of the word storage
    CTokenStore target;
    EXPECT_THROW(LoadStore(target, bytes), CDatabaseException);
    EXPECT_EQ(target.GetCount(), 0u);
}
