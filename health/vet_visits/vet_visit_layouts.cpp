// The field lists of the vet record entries written by earlier versions of the program
// (layouts 0 to 2). Layout 1 added the two follow-up flags, layout 2 the user fields;
// layout 3, the present one, the history fields, and from it on the field table's own
// lists apply. What an older entry lacks decodes as not set.
#include "health/vet_visits/vet_visit_record.h"

#include <array>
#include <initializer_list>

namespace {

// The layout number is the index into each array, so the three lists in every function below stand
// for layouts 0, 1 and 2 in that order.
constexpr int kOldLayoutCount = 3;
using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;
using Ids = std::initializer_list<int>;

// Joins the groups in the order given, without sorting, and builds the index once the last id is
// in. No groups give an empty list.
CFieldIdList MakeList(std::initializer_list<Ids> parts)
{
    CFieldIdList list;
    for (const auto& part : parts)
        for (int id : part)
            list.Add(id);
    list.BuildIndex();
    return list;
}

// The groups describe entries that are already written. An id changed, moved or dropped here would
// alter how those entries are read, even if the field table itself has moved on.
const Ids kTexts = {247, 2, 3, 4, 5};
const Ids kUserTexts = {376, 377};
const Ids kFollowUpFlags = {249, 250};
const Ids kUserFlags = {383, 384, 385, 386, 387};
const Ids kDate = {246};
const Ids kUserDates = {378, 379, 380, 381, 382};
const Ids kFee = {248};
const Ids kUserCurrencies = {388, 389, 390, 391, 392};
const Ids kLinks = {244, 245};
const Ids kUserCounts = {393, 394, 395, 396, 397};

// Layout 0 has no flags, layout 1 has 249 and 250, and layout 2 has seven, the user flags
// following those two.
const LayoutLists& FlagLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({kFollowUpFlags}),
                                      MakeList({kFollowUpFlags, kUserFlags})};
    return lists;
}

const LayoutLists& TextLists()
{
    static const LayoutLists lists = {MakeList({kTexts}), MakeList({kTexts}), MakeList({kTexts, kUserTexts})};
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = {MakeList({kDate}), MakeList({kDate}), MakeList({kDate, kUserDates})};
    return lists;
}

// None of these layouts holds a time field, so all three lists are empty.
const LayoutLists& TimeLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({}), MakeList({})};
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = {MakeList({kFee}), MakeList({kFee}), MakeList({kFee, kUserCurrencies})};
    return lists;
}

const LayoutLists& LinkLists()
{
    static const LayoutLists lists = {MakeList({kLinks}), MakeList({kLinks}), MakeList({kLinks})};
    return lists;
}

// Whole numbers first appear in layout 2, with the five user counts.
const LayoutLists& IntegerLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({}), MakeList({kUserCounts})};
    return lists;
}

// The check keeps the index inside the array: layout 2 is the last one served, and 3 or more gives
// an empty list. The result is a copy, so the shared lists stay as built.
CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

// Each of these seven answers for one type of field, so together they describe a whole entry of
// the given layout.
CFieldIdList CVetVisitRecord::GetLayoutFlagFields(BYTE layout) const { return Select(FlagLists(), layout); }
CFieldIdList CVetVisitRecord::GetLayoutTextFields(BYTE layout) const { return Select(TextLists(), layout); }
CFieldIdList CVetVisitRecord::GetLayoutDateFields(BYTE layout) const { return Select(DateLists(), layout); }
CFieldIdList CVetVisitRecord::GetLayoutTimeFields(BYTE layout) const { return Select(TimeLists(), layout); }
CFieldIdList CVetVisitRecord::GetLayoutCurrencyFields(BYTE layout) const { return Select(CurrencyLists(), layout); }
CFieldIdList CVetVisitRecord::GetLayoutLinkFields(BYTE layout) const { return Select(LinkLists(), layout); }
CFieldIdList CVetVisitRecord::GetLayoutIntFields(BYTE layout) const { return Select(IntegerLists(), layout); }
