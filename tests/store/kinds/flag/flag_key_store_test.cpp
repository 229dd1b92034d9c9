/*
 * Checks that the bits are made with the first stored key, that an index outside the five entries
 * is ignored, and that a no, or an entry without a key, orders before a yes.
 */
#include "store/kinds/flag/flag_key_store.h"

#include <gtest/gtest.h>

TEST(FlagKeyStore, BitsOrderNoBeforeYes)
{
    CFlagKeyStore store(5);
    EXPECT_FALSE(store.HasBits()) << "the bit set is made with the first key";
    store.StoreKey(0, 1);
    EXPECT_TRUE(store.HasBits());
    store.StoreKey(1, 0);
    store.StoreKey(2, 7); // any nonzero word is yes
    store.StoreKey(9, 1); // outside: ignored
    const struct {
        int a, b, expected;
    } cases[] = {{0, 1, 1}, {1, 0, -1}, {0, 2, 0}, {1, 3, 0}, {2, 4, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(store.CompareKeys(c.a, c.b), c.expected) << c.a << " / " << c.b;
}
