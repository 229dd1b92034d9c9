// The field lists of the mating entries written by earlier versions of the program
// (layouts 0 to 3). Layout 1 added the stud-fee flag, layout 2 the user fields, layout 3
// the counts of surviving males and females; from layout 4 the field table's own lists
// apply.
#include "breeding/mating_record.h"

#include <array>
#include <initializer_list>

namespace {

// Layout numbers index the arrays directly, so this is both the number of lists in each array and
// the first layout that has none.
constexpr int kOldLayoutCount = 4;
using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;

// Takes groups of ids so that the shared groups below can be combined with single ids. The groups
// are joined in the order given, and the index is built once the last id is in.
CFieldIdList MakeList(std::initializer_list<std::initializer_list<int>> parts)
{
    CFieldIdList list;
    for (const auto& part : parts)
        for (int id : part)
            list.Add(id);
    list.BuildIndex();
    return list;
}

// The position of an argument is its layout number, so the order of the four must not change.
LayoutLists Lists(CFieldIdList l0, CFieldIdList l1, CFieldIdList l2, CFieldIdList l3)
{
    return {std::move(l0), std::move(l1), std::move(l2), std::move(l3)};
}

const std::initializer_list<int> kUserFlags = {383, 384, 385, 386, 387};
// The order is not ascending (143, 140, 144), and MakeList keeps it as written. Sorting these ids
// would change the sequence in which the list presents the fields.
const std::initializer_list<int> kOldTexts = {2, 3, 4, 5, 132, 135, 136, 137, 139, 142, 143, 140, 144};
const std::initializer_list<int> kUserTexts = {376, 377};
const std::initializer_list<int> kOldDates = {126, 127, 128};
const std::initializer_list<int> kUserDates = {378, 379, 380, 381, 382};
const std::initializer_list<int> kOldCurrencies = {133, 134};
const std::initializer_list<int> kUserCurrencies = {388, 389, 390, 391, 392};
const std::initializer_list<int> kUserCounts = {393, 394, 395, 396, 397};

// The lists are built on the first call and kept for the rest of the run, so the returned
// reference stays valid. Layout 0 has no flags, layout 1 has one, and layouts 2 and 3 have six.
const LayoutLists& FlagLists()
{
    static const LayoutLists lists =
        Lists(MakeList({}), MakeList({{145}}), MakeList({{145}, kUserFlags}), MakeList({{145}, kUserFlags}));
    return lists;
}

// Layouts 0 and 1 have 13 texts; the two user texts follow them in layouts 2 and 3, making 15.
const LayoutLists& TextLists()
{
    static const LayoutLists lists = Lists(MakeList({kOldTexts}), MakeList({kOldTexts}),
                                           MakeList({kOldTexts, kUserTexts}), MakeList({kOldTexts, kUserTexts}));
    return lists;
}

// The dates grow from 3 to 8 with layout 2, the user dates again coming after the old ones.
const LayoutLists& DateLists()
{
    static const LayoutLists lists = Lists(MakeList({kOldDates}), MakeList({kOldDates}),
                                           MakeList({kOldDates, kUserDates}), MakeList({kOldDates, kUserDates}));
    return lists;
}

// Two amounts in layouts 0 and 1, seven from layout 2 on.
const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists =
        Lists(MakeList({kOldCurrencies}), MakeList({kOldCurrencies}), MakeList({kOldCurrencies, kUserCurrencies}),
              MakeList({kOldCurrencies, kUserCurrencies}));
    return lists;
}

// The two links are the same in all four layouts; they are still listed four times so that Select
// can treat every group alike.
const LayoutLists& LinkLists()
{
    static const LayoutLists lists =
        Lists(MakeList({{130, 131}}), MakeList({{130, 131}}), MakeList({{130, 131}}), MakeList({{130, 131}}));
    return lists;
}

// Layout 2 has the five user counts, and layout 3 adds 147 and 148 behind them, making seven.
const LayoutLists& IntegerLists()
{
    // Entries up to layout 1 carry no flag byte and so no integer group at all.
    static const LayoutLists lists =
        Lists(MakeList({}), MakeList({}), MakeList({kUserCounts}), MakeList({kUserCounts, {147, 148}}));
    return lists;
}

// A layout of 4 or more gets an empty list instead of a read past the array. BYTE has no negative
// values, so one limit is enough. The caller gets a copy and cannot alter the shared lists.
CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CMatingRecord::GetLayoutFlagFields(BYTE layout) const { return Select(FlagLists(), layout); }
CFieldIdList CMatingRecord::GetLayoutTextFields(BYTE layout) const { return Select(TextLists(), layout); }
CFieldIdList CMatingRecord::GetLayoutDateFields(BYTE layout) const { return Select(DateLists(), layout); }
// None of these layouts lists a time field, so the answer is empty whatever the layout.
CFieldIdList CMatingRecord::GetLayoutTimeFields(BYTE) const { return {}; }
CFieldIdList CMatingRecord::GetLayoutCurrencyFields(BYTE layout) const { return Select(CurrencyLists(), layout); }
CFieldIdList CMatingRecord::GetLayoutLinkFields(BYTE layout) const { return Select(LinkLists(), layout); }
CFieldIdList CMatingRecord::GetLayoutIntFields(BYTE layout) const { return Select(IntegerLists(), layout); }
