/*
 * Checks a store of numbered key texts through the changes of its layout: the first allocation,
 * the switch from one-byte to four-byte lengths, the growth of the buffer and the widening of
 * offsets from 16 to 32 bits. Each test fills a store of its own and compares exact byte counts as
 * well as the texts read back, so a changed layout shows even when the texts survive. The counts
 * include each key's length prefix and closing zero and the unused first byte.
 */
#include "store/kinds/text/text_field_rules.h"
#include "store/kinds/text/text_key_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies as many characters as GetKey reports instead of stopping at the closing zero, so a wrong
// length fails the comparison too.
std::string KeyOf(const CTextKeyStore& store, int n)
{
    int length = 0;
    const char* text = store.GetKey(n, &length);
    return std::string(text, std::size_t(length));
}

int CompareEntries(const CTextKeyStore& store, int a, int b)
{
    int la = 0, lb = 0;
    const char* ta = store.GetKey(a, &la);
    const char* tb = store.GetKey(b, &lb);
    return CompareKeyTexts(ta, la, tb, lb, 0);
}

} // namespace

TEST(TextKeyStore, ShortKeysTakeALengthByteTheTextAndAZero)
{
    CTextKeyStore store(4);
    EXPECT_EQ(store.GetCapacity(), 0u) << "nothing is allocated before the first key";
    ASSERT_TRUE(store.StoreKey(0, "Smith", -1));
    // Entry 1 is skipped on purpose and read below. A length of -1 lets the store measure the text
    // itself.
    ASSERT_TRUE(store.StoreKey(2, "", -1));
    // 1 (offset 0 is never used) + "Smith" (1 + 5 + 1) + "" (1 + 0 + 1).
    EXPECT_EQ(store.GetUsedSize(), 10u);
    EXPECT_EQ(store.GetCapacity(), 1024u);
    EXPECT_TRUE(store.IsShortLengthMode());
    EXPECT_FALSE(store.HasWideOffsets());
    EXPECT_EQ(KeyOf(store, 0), "Smith");
    EXPECT_EQ(KeyOf(store, 2), "");
    EXPECT_EQ(KeyOf(store, 1), "") << "an entry without a key reads as empty";
    // Four entries are numbered 0 to 3. The refused texts must take no space, which the capacity
    // of 10 after Finish confirms.
    EXPECT_FALSE(store.StoreKey(4, "outside", -1));
    EXPECT_FALSE(store.StoreKey(-1, "outside", -1));
    store.Finish();
    EXPECT_EQ(store.GetCapacity(), 10u);
    EXPECT_EQ(KeyOf(store, 0), "Smith");
}

TEST(TextKeyStore, ALongKeyConvertsTheStoredKeysToLongLengths)
{
    // The positions matter below: 2 is the start of the long key, 4 and 5 differ only in accent
    // and case, and 8 is empty.
    const std::vector<std::string> shortKeys = {"Juniper",
                                                "ash",
                                                "Birch",
                                                "cedar",
                                                "\xC9"
                                                "lan",
                                                "elan",
                                                "Maple",
                                                "oak",
                                                "",
                                                "Yew"};
    CTextKeyStore store(11);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(store.StoreKey(i, shortKeys[std::size_t(i)].c_str(), -1));
    const DWORD before = store.GetUsedSize();
    std::vector<int> orderBefore;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            orderBefore.push_back(CompareEntries(store, a, b));

    // 5 + 295 = 300 characters, more than a length byte can count, so storing this key forces the
    // conversion.
    const std::string longKey = "Birch" + std::string(295, 'x');
    ASSERT_TRUE(store.StoreKey(10, longKey.c_str(), -1));
    EXPECT_FALSE(store.IsShortLengthMode());
    // Ten keys gained three bytes each; the long key is 4 + 300 + 1 bytes.
    EXPECT_EQ(store.GetUsedSize(), before + 30 + 305);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(KeyOf(store, i), shortKeys[std::size_t(i)]) << i;
    EXPECT_EQ(KeyOf(store, 10), longKey);
    std::vector<int> orderAfter;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            orderAfter.push_back(CompareEntries(store, a, b));
    EXPECT_EQ(orderAfter, orderBefore);
    EXPECT_LT(CompareEntries(store, 2, 10), 0) << "Birch before Birchxxx...";
    EXPECT_EQ(CompareEntries(store, 4, 5), 0) << "accents and case are ignored";
    EXPECT_GT(CompareEntries(store, 8, 9), 0) << "the empty text sorts last";

    // Entry 9 already holds "Yew", so this also covers replacing a key after the conversion.
    ASSERT_TRUE(store.StoreKey(9, "again", -1)) << "short keys keep the long form from now on";
    EXPECT_EQ(KeyOf(store, 9), "again");
}

TEST(TextKeyStore, AFirstKeyOfManyCharactersNeedsNoConversion)
{
    CTextKeyStore store(2);
    // 256 is one more than a byte can count. The store is still empty, so it starts with long
    // lengths and has nothing to rewrite.
    const std::string longKey(256, 'a');
    ASSERT_TRUE(store.StoreKey(1, longKey.c_str(), -1));
    EXPECT_FALSE(store.IsShortLengthMode());
    EXPECT_EQ(store.GetUsedSize(), 1u + 4 + 256 + 1);
    ASSERT_TRUE(store.StoreKey(0, "b", -1));
    EXPECT_EQ(KeyOf(store, 0), "b");
    EXPECT_EQ(KeyOf(store, 1), longKey);
}

TEST(TextKeyStore, BuffersGrowBySixteenKilobytesThenDoubleAndOffsetsWidenPast64K)
{
    const std::string key(200, 'k'); // 202 bytes a key
    CTextKeyStore store(1000);
    ASSERT_TRUE(store.StoreKey(0, key.c_str(), -1));
    EXPECT_EQ(store.GetCapacity(), 1024u);
    // Five keys end at 1 + 5 x 202 = 1011 and still fit in 1024; the sixth causes the growth.
    for (int i = 1; i < 6; ++i)
        ASSERT_TRUE(store.StoreKey(i, key.c_str(), -1));
    // 1 + 6 x 202 = 1213 bytes no longer fit in 1024: 16384 more.
    EXPECT_EQ(store.GetCapacity(), 1024u + 16384u);
    int n = 6;
    // Stops at 86 keys, 17373 bytes of 17408, so that the next key must enlarge the buffer.
    while (store.GetUsedSize() + 202 <= store.GetCapacity())
        ASSERT_TRUE(store.StoreKey(n++, key.c_str(), -1));
    ASSERT_TRUE(store.StoreKey(n++, key.c_str(), -1));
    EXPECT_EQ(store.GetCapacity(), 2u * (1024u + 16384u)) << "a capacity above 16 KB doubles";
    EXPECT_FALSE(store.HasWideOffsets());
    // Stops at 324 keys, 65449 bytes, where another 202 would pass 65535.
    while (store.GetUsedSize() + 202 <= 0xFFFF)
        ASSERT_TRUE(store.StoreKey(n++, key.c_str(), -1));
    EXPECT_FALSE(store.HasWideOffsets());
    const DWORD offsetOfNext = store.GetUsedSize();
    // 16 characters take 18 bytes and end at 65467, still within 16 bits. The next key would end
    // at 65669.
    ASSERT_TRUE(store.StoreKey(n, "last key, beyond", -1));
    EXPECT_FALSE(store.HasWideOffsets()) << "a key that ends within 0xFFFF keeps 16-bit offsets";
    ASSERT_TRUE(store.StoreKey(n + 1, key.c_str(), -1));
    EXPECT_TRUE(store.HasWideOffsets()) << "a key that ends past 0xFFFF needs 32-bit offsets";
    EXPECT_GT(store.GetUsedSize(), 0xFFFFu);
    EXPECT_LE(offsetOfNext + 18, 0xFFFFu);
    EXPECT_EQ(KeyOf(store, 0), key);
    // This key was stored while offsets had 16 bits, so reading it now shows that the widening
    // carried the old offsets over.
    EXPECT_EQ(KeyOf(store, n - 1), key);
    EXPECT_EQ(KeyOf(store, n), "last key, beyond");
    EXPECT_EQ(KeyOf(store, n + 1), key);
}
