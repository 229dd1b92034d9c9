/*
 * Checks how a menu picture code leads to a command id and how a group of codes is reduced to one.
 * CommandIdForCode answers 0 for a code without a picture, and PictureCodeForGroup answers 0 when
 * the codes have no common picture.
 */
#include "values/drawing/menu_picture_codes.h"

#include "platform/collections/coll_arrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CUIntArray Codes(const std::vector<UINT>& values)
{
    CUIntArray a;
    for (UINT v : values)
        a.Add(v);
    return a;
}

} // namespace

TEST(MenuPictureCodes, CommandOfCode)
{
    struct Case {
        UINT code;
        UINT command;
    };
    const Case cases[] = {
        {9, 33180},  {17, 33182}, {53, 33163}, {81, 35191}, {122, 35263},
        // Codes with no picture.
        {10, 0},     {0, 0},      {200, 0},    {49, 0},     {123, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandIdForCode(c.code), c.command) << "code " << c.code;
}

TEST(MenuPictureCodes, SharedPictures)
{
    EXPECT_EQ(CommandIdForCode(8), 33135u);
    EXPECT_EQ(CommandIdForCode(46), 33135u);
    EXPECT_EQ(CommandIdForCode(22), CommandIdForCode(47));
    EXPECT_EQ(CommandIdForCode(27), CommandIdForCode(48));
    // Equality alone would also hold if both codes gave 0; the literal rules that out for 27 and
    // 48.
    EXPECT_EQ(CommandIdForCode(48), 35228u);
}

TEST(MenuPictureCodes, GroupCode)
{
    struct Case {
        std::vector<UINT> codes;
        UINT group;
    };
    // Equal codes give that code, and codes of one family give the family's code, repeats
    // included. One outsider is enough for 0, as 53 is beside 104 and 40.
    const Case cases[] = {
        {{}, 0},
        {{9, 9, 9}, 9},
        {{53}, 53},
        {{100, 81}, 81},
        // The genetics family's code even when no member carries it.
        {{100, 101}, 81},
        {{102, 100, 101, 100}, 81},
        {{104, 40}, 41},
        {{40, 41, 42, 104, 105}, 41},
        // Mixed families or codes outside them.
        {{81, 41}, 0},
        {{9, 17}, 0},
        {{100, 9}, 0},
        {{104, 40, 53}, 0},
    };
    for (const Case& c : cases) {
        const CUIntArray codes = Codes(c.codes);
        EXPECT_EQ(PictureCodeForGroup(codes), c.group) << "first of " << c.codes.size();
    }
}

TEST(MenuPictureCodes, GroupLeavesArrayAsItWas)
{
    // Unsorted and with a repeat, so that sorting or removing duplicates in place would show.
    const std::vector<UINT> values = {104, 40, 104, 105};
    CUIntArray codes = Codes(values);
    EXPECT_EQ(PictureCodeForGroup(codes), 41u);
    ASSERT_EQ(codes.GetSize(), 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(codes[INT_PTR(i)], values[i]);
}
