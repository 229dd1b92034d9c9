// The keyed index of the web export's keywords: values filed under keys that ignore case
// and accents, new keys pending until a batch of more than 10000 is merged, equal keys of
// a batch joined in the order the program's quicksort leaves them.
#include "pedigree_reports/keywords/keyed_value_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<DWORD> Values(const CKeyedValueList& list) { return list.m_values; }

TEST(KeyedValueLists, EqualKeysOfOneBatchJoinUnderTheKeyTheSortPutsFirst)
{
    CKeyedValueIndex index;
    index.Add("Heron", 1);
    index.Add("HERON", 2);
    EXPECT_EQ(index.pending.size(), 2u);
    EXPECT_TRUE(index.sorted.empty());
    index.Flush();
    ASSERT_EQ(index.sorted.size(), 1u);
    // Two equal keys: the selection sort of short ranges keeps the first as the greatest
    // (a later one wins only when strictly greater) and swaps it to the end.
    EXPECT_STREQ(index.sorted[0]->m_strKey, "HERON");
    EXPECT_EQ(Values(*index.sorted[0]), (std::vector<DWORD>{2, 1}));
    EXPECT_TRUE(index.pending.empty());

    // Once merged, the same key in any case or accent appends and makes nothing new.
    index.Add("heron", 3);
    index.Add("H\xE9ron", 4);
    EXPECT_TRUE(index.pending.empty());
    EXPECT_EQ(index.all.size(), 1u);
    EXPECT_EQ(Values(*index.sorted[0]), (std::vector<DWORD>{2, 1, 3, 4}));
}

TEST(KeyedValueLists, TheTenThousandAndFirstNewKeyMergesTheBatch)
{
    CKeyedValueIndex index;
    for (DWORD i = 0; i < 10000; ++i)
        index.Add(("k" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(index.pending.size(), 10000u);
    EXPECT_TRUE(index.all.empty());
    EXPECT_TRUE(index.sorted.empty());
    index.Add("k10000", 10000);
    EXPECT_TRUE(index.pending.empty());
    EXPECT_EQ(index.all.size(), 10001u);
    ASSERT_EQ(index.sorted.size(), 10001u);
    // Key order by text: "k0" < "k1" < "k10" < "k100" ...
    EXPECT_STREQ(index.sorted[0]->m_strKey, "k0");
    EXPECT_STREQ(index.sorted[1]->m_strKey, "k1");
    EXPECT_STREQ(index.sorted[2]->m_strKey, "k10");
    EXPECT_STREQ(index.sorted[10000]->m_strKey, "k9999");
    // A key already merged only appends.
    index.Add("K5", 99);
    EXPECT_TRUE(index.pending.empty());
    CKeyedValueList probe;
    probe.m_strKey = "k5";
    const int at = FindKeyedValueList(index.sorted, probe);
    ASSERT_GE(at, 0);
    EXPECT_EQ(Values(*index.sorted[std::size_t(at)]), (std::vector<DWORD>{5, 99}));
}

TEST(KeyedValueLists, FlushingAndEmptyKeys)
{
    CKeyedValueIndex index;
    index.Flush();
    EXPECT_TRUE(index.all.empty());
    index.Add("", 1);
    index.Add(nullptr, 2);
    index.Add("b", 3);
    index.Add("A", 4);
    index.Add("b", 5);
    index.Flush();
    index.Flush(); // twice is harmless
    ASSERT_EQ(index.sorted.size(), 3u);
    EXPECT_STREQ(index.sorted[0]->m_strKey, "A");
    EXPECT_STREQ(index.sorted[1]->m_strKey, "b");
    // The empty key sorts after every other.
    EXPECT_STREQ(index.sorted[2]->m_strKey, "");
    EXPECT_EQ(index.sorted[1]->m_values.size(), 2u);
    EXPECT_EQ(index.sorted[2]->m_values.size(), 2u);
    // Each key once; all lists hold the same lists, in merge order.
    ASSERT_EQ(index.all.size(), 3u);
    for (const auto& list : index.all)
        EXPECT_EQ(std::count(index.sorted.begin(), index.sorted.end(), list.get()), 1);
    CKeyedValueList probe;
    probe.m_strKey = "a";
    EXPECT_EQ(FindKeyedValueList(index.sorted, probe), 0);
    probe.m_strKey = "c";
    EXPECT_EQ(FindKeyedValueList(index.sorted, probe), -1);
}

TEST(KeyedValueLists, BatchesMergeIntoTheKeysBeforeThem)
{
    // Keys of a second batch fall between those of the first; the merged index is in order.
    CKeyedValueIndex index;
    for (DWORD i = 0; i < 10001; ++i)
        index.Add(("m" + std::to_string(i * 2)).c_str(), i);
    for (DWORD i = 0; i < 10001; ++i)
        index.Add(("m" + std::to_string(i * 2 + 1)).c_str(), i);
    index.Flush();
    ASSERT_EQ(index.sorted.size(), 20002u);
    for (std::size_t i = 1; i < index.sorted.size(); ++i)
        ASSERT_LT(CompareKeyedValueKeys(index.sorted[i - 1]->m_strKey, index.sorted[i]->m_strKey), 0) << i;
}

} // namespace
