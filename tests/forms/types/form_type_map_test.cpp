#include "forms/types/form_type.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> WalkOrder(const CFormTypeMap<int>& map)
{
    std::vector<std::string> names;
    map.ForEach([&](const CString& name, const int&) { names.push_back(name.StdString()); });
    return names;
}

} // namespace

// Buckets by h = h * 33 + c, modulo 17: "" is in bucket 0, "A" (65) and "R" (82) in bucket
// 14, "B" (66) in bucket 15. The walk goes through the buckets in order, newest first.
TEST(FormTypeMapTest, TheWalkFollowsTheBucketsNewestFirst)
{
    CFormTypeMap<int> map;
    EXPECT_TRUE(map.IsEmpty());
    map.Set("A", 1);
    map.Set("B", 2);
    map.Set("R", 3);
    map.Set("", 4);
    EXPECT_EQ(WalkOrder(map), (std::vector<std::string>{"", "R", "A", "B"}));

    // Setting a name again replaces its value in its place.
    map.Set("A", 10);
    EXPECT_EQ(WalkOrder(map), (std::vector<std::string>{"", "R", "A", "B"}));
    ASSERT_NE(map.Find("A"), nullptr);
    EXPECT_EQ(*map.Find("A"), 10);
    EXPECT_EQ(*map.Find("R"), 3);
    EXPECT_EQ(*map.Find(""), 4);
    EXPECT_EQ(map.Find("a"), nullptr);
    EXPECT_EQ(map.Find("AR"), nullptr);

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.Find("A"), nullptr);
    map.Set("R", 5);
    EXPECT_EQ(WalkOrder(map), (std::vector<std::string>{"R"}));
}

// A copy finds its names by itself, also once the original is gone; a copy assigned over
// forgets what it held.
TEST(FormTypeMapTest, CopiesFindTheirOwnNames)
{
    auto original = std::make_unique<CFormTypeMap<int>>();
    for (int i = 0; i < 1000; ++i)
        original->Set(CString(std::to_string(i).c_str()), i);
    CFormTypeMap<int> copy(*original);
    CFormTypeMap<int> assigned;
    assigned.Set("gone", 1);
    assigned = *original;
    original.reset();
    for (int i = 0; i < 1000; i += 37) {
        const CString name(std::to_string(i).c_str());
        ASSERT_NE(copy.Find(name), nullptr) << i;
        EXPECT_EQ(*copy.Find(name), i);
        ASSERT_NE(assigned.Find(name), nullptr) << i;
        EXPECT_EQ(*assigned.Find(name), i);
    }
    EXPECT_EQ(assigned.Find("gone"), nullptr);
    copy.Set("7", 70);
    EXPECT_EQ(*copy.Find("7"), 70);
    EXPECT_EQ(*assigned.Find("7"), 7);
}
