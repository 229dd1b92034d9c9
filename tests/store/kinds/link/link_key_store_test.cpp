/*
 * Checks that keys compare by record number, that an entry without a key comes after one with a
 * key, and that an index outside the store is ignored and reads as kNoRecord.
 */
#include "store/kinds/link/link_key_store.h"

#include <gtest/gtest.h>

TEST(LinkKeys, RecordNumberStoreOrdersByLinkedRecord)
{
    CLinkRecordKeyStore store(4);
    store.StoreKey(0, 17);
    store.StoreKey(1, 3);
    store.StoreKey(3, 17);
    store.StoreKey(4, 1); // outside: ignored
    EXPECT_EQ(store.GetKey(2), kNoRecord) << "an entry without a key holds no record";
    EXPECT_EQ(store.GetKey(4), kNoRecord);
    EXPECT_EQ(store.CompareKeys(0, 1), 1);
    EXPECT_EQ(store.CompareKeys(1, 0), -1);
    EXPECT_EQ(store.CompareKeys(0, 3), 0);
    EXPECT_EQ(store.CompareKeys(1, 2), -1);
}
