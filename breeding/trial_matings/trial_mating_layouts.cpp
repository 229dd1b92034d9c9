// The field lists of the trial mating entries written by earlier versions of the program
// (layouts 0 and 1). Layout 0 held the first three user texts, the notes and the parents;
// layout 1 added the other user fields; layout 2 the history fields, and from it on the
// field table's own lists apply. Only the layout's low byte counts.
#include "breeding/trial_matings/trial_mating_record.h"

#include <array>
#include <initializer_list>

namespace {

constexpr int kOldLayoutCount = 2;
using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;

CFieldIdList MakeList(std::initializer_list<int> ids)
{
    CFieldIdList list;
    for (int id : ids)
        list.Add(id);
    list.BuildIndex();
    return list;
}

// Each kind's lists are made on first use and kept until the process ends.
const LayoutLists& FlagLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({383, 384, 385, 386, 387})};
    return lists;
}

const LayoutLists& TextLists()
{
    static const LayoutLists lists = {MakeList({2, 3, 4, 5}), MakeList({2, 3, 4, 5, 376, 377})};
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({378, 379, 380, 381, 382})};
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({388, 389, 390, 391, 392})};
    return lists;
}

const LayoutLists& LinkLists()
{
    static const LayoutLists lists = {MakeList({287, 288}), MakeList({287, 288})};
    return lists;
}

const LayoutLists& IntegerLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({393, 394, 395, 396, 397})};
    return lists;
}

CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CTrialMatingRecord::GetLayoutFlagFields(BYTE layout) const
{
    return Select(FlagLists(), layout);
}
CFieldIdList CTrialMatingRecord::GetLayoutTextFields(BYTE layout) const
{
    return Select(TextLists(), layout);
}
CFieldIdList CTrialMatingRecord::GetLayoutDateFields(BYTE layout) const
{
    return Select(DateLists(), layout);
}
CFieldIdList CTrialMatingRecord::GetLayoutTimeFields(BYTE) const
{
    return {};
}
CFieldIdList CTrialMatingRecord::GetLayoutCurrencyFields(BYTE layout) const
{
    return Select(CurrencyLists(), layout);
}
CFieldIdList CTrialMatingRecord::GetLayoutLinkFields(BYTE layout) const
{
    return Select(LinkLists(), layout);
}
CFieldIdList CTrialMatingRecord::GetLayoutIntFields(BYTE layout) const
{
    return Select(IntegerLists(), layout);
}
