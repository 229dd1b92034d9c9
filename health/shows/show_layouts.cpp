// The field lists of the show entries written by earlier versions of the program (layouts
// 0 to 9). Layout 1 added the location and the show manager, 2 the organising body, 3 the
// three follow-up flags, 4 the sex, the veteran and reserve flags, the class type and the
// best-in-show judge, 5 best opposite sex and best in show child, 6 the status and kind of
// the show, 8 the user fields, 9 the points and their shadow; layout 10 adds the history
// fields, and from it on the field table's own lists apply. What an older entry lacks
// decodes as not set.
#include "health/shows/show_record.h"

#include <array>
#include <initializer_list>

namespace {

constexpr int kOldLayoutCount = 10;
using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;
using Ids = std::initializer_list<int>;

CFieldIdList MakeList(std::initializer_list<Ids> parts)
{
    CFieldIdList list;
    for (const auto& part : parts)
        for (int id : part)
            list.Add(id);
    list.BuildIndex();
    return list;
}

const Ids kFlags0 = {166, 167, 168, 169, 170, 171, 172, 173, 176};
const Ids kFlags3 = {203, 204, 205};
const Ids kFlags4 = {211, 222, 226, 224};
const Ids kFlags5 = {190, 228};
const Ids kUserFlags = {383, 384, 385, 386, 387};
const Ids kTexts0 = {155, 157, 160, 161, 2, 3, 4, 158, 165, 159, 163, 164, 193, 5};
const Ids kTexts9 = {155, 157, 160, 161, 2,   3,   4,   158, 165, 159, 163,
                     164, 193, 199, 5,   200, 212, 352, 353, 376, 377, 359};
const Ids kDates0 = {156, 195, 198};
const Ids kUserDates = {378, 379, 380, 381, 382};
const Ids kCurrencies0 = {194, 196};
const Ids kUserCurrencies = {388, 389, 390, 391, 392};
const Ids kUserCounts = {393, 394, 395, 396, 397};

// The lists are made on first use and kept for the life of the program.
const LayoutLists& FlagLists()
{
    static const LayoutLists lists = {
        MakeList({kFlags0}),
        MakeList({kFlags0}),
        MakeList({kFlags0}),
        MakeList({kFlags0, kFlags3}),
        MakeList({kFlags0, kFlags3, kFlags4}),
        MakeList({kFlags0, kFlags3, kFlags4, kFlags5}),
        MakeList({kFlags0, kFlags3, kFlags4, kFlags5}),
        MakeList({kFlags0, kFlags3, kFlags4, kFlags5}),
        MakeList({kFlags0, kFlags3, kFlags4, kFlags5, kUserFlags}),
        MakeList({kFlags0, kFlags3, kFlags4, kFlags5, kUserFlags}),
    };
    return lists;
}

const LayoutLists& TextLists()
{
    static const LayoutLists lists = {
        MakeList({kTexts0}),
        MakeList({kTexts0, {200}}),
        MakeList({kTexts0, {200}}),
        MakeList({kTexts0, {200}}),
        MakeList({kTexts0, {200, 212}}),
        MakeList({kTexts0, {200, 212}}),
        MakeList({kTexts0, {200, 212, 352, 353}}),
        MakeList({kTexts0, {200, 212, 352, 353}}),
        MakeList({kTexts0, {200, 212, 352, 353, 376, 377}}),
        MakeList({kTexts9}),
    };
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = {
        MakeList({kDates0}),
        MakeList({kDates0}),
        MakeList({kDates0}),
        MakeList({kDates0}),
        MakeList({kDates0}),
        MakeList({kDates0}),
        MakeList({kDates0}),
        MakeList({kDates0}),
        MakeList({kDates0, kUserDates}),
        MakeList({kDates0, kUserDates}),
    };
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = {
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0}),
        MakeList({kCurrencies0, kUserCurrencies}),
        MakeList({kCurrencies0, kUserCurrencies}),
    };
    return lists;
}

const LayoutLists& LinkLists()
{
    static const LayoutLists lists = {
        MakeList({{154, 162}}),
        MakeList({{154, 162, 201}}),
        MakeList({{154, 162, 201, 202}}),
        MakeList({{154, 162, 201, 202}}),
        MakeList({{154, 162, 201, 202, 208}}),
        MakeList({{154, 162, 201, 202, 208}}),
        MakeList({{154, 162, 201, 202, 208}}),
        MakeList({{154, 162, 201, 202, 208}}),
        MakeList({{154, 162, 201, 202, 208}}),
        MakeList({{154, 162, 201, 202, 208}}),
    };
    return lists;
}

const LayoutLists& IntegerLists()
{
    static const LayoutLists lists = {
        MakeList({}),
        MakeList({}),
        MakeList({}),
        MakeList({}),
        MakeList({}),
        MakeList({}),
        MakeList({}),
        MakeList({}),
        MakeList({kUserCounts}),
        MakeList({kUserCounts}),
    };
    return lists;
}

CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CShowRecord::GetLayoutFlagFields(BYTE layout) const
{
    return Select(FlagLists(), layout);
}
CFieldIdList CShowRecord::GetLayoutTextFields(BYTE layout) const
{
    return Select(TextLists(), layout);
}
CFieldIdList CShowRecord::GetLayoutDateFields(BYTE layout) const
{
    return Select(DateLists(), layout);
}
// No layout before the current one has time fields.
CFieldIdList CShowRecord::GetLayoutTimeFields(BYTE) const
{
    return {};
}
CFieldIdList CShowRecord::GetLayoutCurrencyFields(BYTE layout) const
{
    return Select(CurrencyLists(), layout);
}
CFieldIdList CShowRecord::GetLayoutLinkFields(BYTE layout) const
{
    return Select(LinkLists(), layout);
}
CFieldIdList CShowRecord::GetLayoutIntFields(BYTE layout) const
{
    return Select(IntegerLists(), layout);
}
