// The field lists of the vaccination entries written by earlier versions of the program
// (layouts 0 to 3). Layout 1 added vaccine rows 2 to 4, layout 2 the flag that remembers
// the vet record, layout 3 the user fields; layout 4, the present one, the history fields
// and rows 5 to 8, and from it on the field table's own lists apply. What an older entry
// lacks decodes as not set.
#include "health/vaccinations/vaccination_record.h"

#include <array>
#include <initializer_list>

namespace {

// A layout number indexes the tables below directly, so each table is written in layout order. A
// std::array takes fewer initialisers than its size and leaves the remaining lists empty without
// an error, so every table has to spell out all four.
constexpr int kOldLayoutCount = 4;
using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;
using Ids = std::initializer_list<int>;

// Flattens the groups into one list, keeping the order of the groups and of the ids in each:
// {kFollowUpFlag, kUserFlags} gives 342, 383, 384, 385, 386, 387. With no groups the list is
// empty.
CFieldIdList MakeList(std::initializer_list<Ids> parts)
{
    CFieldIdList list;
    for (const auto& part : parts)
        for (int id : part)
            list.Add(id);
    list.BuildIndex();
    return list;
}

// Row 1 comes as brand (233), batch numbers (234), type (232), not in numeric order, and four more
// ids follow.
const Ids kRow1Texts = {233, 234, 232, 2, 3, 4, 5};
// The same brand, batch, type order for the rows with base ids 235, 238 and 241.
const Ids kRows2To4 = {236, 237, 235, 239, 240, 238, 242, 243, 241};
const Ids kUserTexts = {376, 377};
const Ids kFollowUpFlag = {342};
const Ids kUserFlags = {383, 384, 385, 386, 387};
const Ids kDate = {231};
const Ids kUserDates = {378, 379, 380, 381, 382};
const Ids kUserCurrencies = {388, 389, 390, 391, 392};
const Ids kLinks = {229, 230};
const Ids kUserCounts = {393, 394, 395, 396, 397};

const LayoutLists& FlagLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({}), MakeList({kFollowUpFlag}),
                                      MakeList({kFollowUpFlag, kUserFlags})};
    return lists;
}

const LayoutLists& TextLists()
{
    // Layout 0 gets 7 ids, layouts 1 and 2 get 16 (7 + 9) and layout 3 gets 18. The table is built
    // on the first call and kept.
    static const LayoutLists lists = {MakeList({kRow1Texts}), MakeList({kRow1Texts, kRows2To4}),
                                      MakeList({kRow1Texts, kRows2To4}),
                                      MakeList({kRow1Texts, kRows2To4, kUserTexts})};
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = {MakeList({kDate}), MakeList({kDate}), MakeList({kDate}),
                                      MakeList({kDate, kUserDates})};
    return lists;
}

const LayoutLists& TimeLists()
{
    // The four empty lists let the time getter go through Select like the others.
    static const LayoutLists lists = {MakeList({}), MakeList({}), MakeList({}), MakeList({})};
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({}), MakeList({}), MakeList({kUserCurrencies})};
    return lists;
}

const LayoutLists& LinkLists()
{
    static const LayoutLists lists = {MakeList({kLinks}), MakeList({kLinks}), MakeList({kLinks}),
                                      MakeList({kLinks})};
    return lists;
}

const LayoutLists& IntegerLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({}), MakeList({}), MakeList({kUserCounts})};
    return lists;
}

// The layout is unsigned, so only the upper bound needs a check: 3 picks the last list, while 4
// and above give an empty one instead of reading past the array.
CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CVaccinationRecord::GetLayoutFlagFields(BYTE layout) const { return Select(FlagLists(), layout); }
CFieldIdList CVaccinationRecord::GetLayoutTextFields(BYTE layout) const { return Select(TextLists(), layout); }
CFieldIdList CVaccinationRecord::GetLayoutDateFields(BYTE layout) const { return Select(DateLists(), layout); }
CFieldIdList CVaccinationRecord::GetLayoutTimeFields(BYTE layout) const { return Select(TimeLists(), layout); }
CFieldIdList CVaccinationRecord::GetLayoutCurrencyFields(BYTE layout) const
{
    return Select(CurrencyLists(), layout);
}
CFieldIdList CVaccinationRecord::GetLayoutLinkFields(BYTE layout) const { return Select(LinkLists(), layout); }
CFieldIdList CVaccinationRecord::GetLayoutIntFields(BYTE layout) const { return Select(IntegerLists(), layout); }
