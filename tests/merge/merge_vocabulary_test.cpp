// The words of the source kinds and renditions, the renditions each kind is offered in, and
// which of a field's eighteen sources serves each kind shown as each rendition.
#include "merge/merge_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MergeVocabulary, KindAndRenditionWords)
{
    const char* const kinds[] = {"Ask-Flag",       "Ask-Text",    "Ask-Date",   "Ask-Currency",           "Ask-Count",
                                 "Custom-Text",    "Field-Flag",  "Field-Text", "Field-Text (Multiline)", "Field-Date",
                                 "Field-Currency", "Field-Count", "Custom-Flag"};
    for (int kind = 0; kind < 13; ++kind)
        EXPECT_EQ(std::string(kinds[kind]), SourceKindName(kind));
    for (int other : {-1, 13, 1000})
        EXPECT_EQ(std::string("?"), SourceKindName(other));
    EXPECT_EQ(std::string("Flag Graphic"), RenditionName(0));
    EXPECT_EQ(std::string("Text"), RenditionName(1));
    EXPECT_EQ(std::string("Text (Multiline)"), RenditionName(2));
    EXPECT_EQ(std::string("?"), RenditionName(3));
    EXPECT_EQ(std::string("?"), RenditionName(-1));
}

TEST(MergeVocabulary, EveryPairOfTheTableHasItsSourceAndOthersTheFirst)
{
    struct Pair {
        int kind, rendition, index;
    } const pairs[] = {
        {0, 0, 0}, {6, 0, 1},  {7, 0, 2},  {1, 1, 3},  {7, 1, 4},  {6, 1, 5},   {5, 1, 6},   {1, 2, 7},  {8, 2, 8},
        {8, 1, 9}, {5, 2, 10}, {2, 1, 11}, {9, 1, 12}, {3, 1, 13}, {10, 1, 14}, {11, 1, 15}, {4, 1, 16}, {12, 0, 17},
    };
    std::vector<bool> seen(18, false);
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.index, GetDataSourceIndex(p.kind, p.rendition)) << p.kind << "/" << p.rendition;
        seen[std::size_t(p.index)] = true;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    // Pairs outside the table, and numbers outside the ranges, fall back to source 0.
    for (const Pair& p : {Pair{0, 1, 0}, Pair{2, 2, 0}, Pair{12, 1, 0}, Pair{13, 0, 0}, Pair{1, 3, 0}, Pair{-1, 1, 0}})
        EXPECT_EQ(0, GetDataSourceIndex(p.kind, p.rendition)) << p.kind << "/" << p.rendition;
}

TEST(MergeVocabulary, AllowedRenditionsInTheOrderOffered)
{
    const std::vector<std::vector<int>> expected = {{0},    {1, 2}, {1}, {1}, {1}, {1, 2}, {0, 1},
                                                    {1, 0}, {2, 1}, {1}, {1}, {1}, {0}};
    for (int kind = 0; kind < 13; ++kind) {
        int renditions[2] = {-1, -1};
        const int count = GetAllowedRenditions(kind, renditions);
        EXPECT_EQ(expected[std::size_t(kind)], std::vector<int>(renditions, renditions + count)) << kind;
        // The first offered rendition with the kind picks a source of that kind.
        if (kind != 0) {
            EXPECT_NE(0, GetDataSourceIndex(kind, renditions[0])) << kind;
        }
    }
    int renditions[2] = {7, 7};
    EXPECT_EQ(0, GetAllowedRenditions(13, renditions));
    EXPECT_EQ(7, renditions[0]);
}

} // namespace
