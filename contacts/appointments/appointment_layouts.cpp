// The field lists of the appointment entries written by earlier versions of the program
// (layouts 0 and 1). Layout 1 added the user fields; layout 2 the history fields, the
// repeats, Done and the two flags that depend on it, and from it on the field table's own
// lists apply. What an older entry lacks decodes as not set.
#include "contacts/appointments/appointment_record.h"

#include <array>
#include <initializer_list>

namespace {

constexpr int kOldLayoutCount = 2;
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

const Ids kOldFlags = {277};
const Ids kUserFlags = {383, 384, 385, 386, 387};
const Ids kOldTexts = {270, 2, 3, 4, 5};
const Ids kUserTexts = {376, 377};
const Ids kOldDates = {268, 271, 273};
const Ids kUserDates = {378, 379, 380, 381, 382};
const Ids kTimes = {269, 272, 274};
const Ids kUserCurrencies = {388, 389, 390, 391, 392};
const Ids kLinks = {275, 276};
const Ids kUserCounts = {393, 394, 395, 396, 397};

// The lists are made on first use and kept for the life of the program.
const LayoutLists& FlagLists()
{
    static const LayoutLists lists = {MakeList({kOldFlags}), MakeList({kOldFlags, kUserFlags})};
    return lists;
}

const LayoutLists& TextLists()
{
    static const LayoutLists lists = {MakeList({kOldTexts}), MakeList({kOldTexts, kUserTexts})};
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = {MakeList({kOldDates}), MakeList({kOldDates, kUserDates})};
    return lists;
}

const LayoutLists& TimeLists()
{
    static const LayoutLists lists = {MakeList({kTimes}), MakeList({kTimes})};
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({kUserCurrencies})};
    return lists;
}

const LayoutLists& LinkLists()
{
    static const LayoutLists lists = {MakeList({kLinks}), MakeList({kLinks})};
    return lists;
}

const LayoutLists& IntegerLists()
{
    static const LayoutLists lists = {MakeList({}), MakeList({kUserCounts})};
    return lists;
}

CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CAppointmentRecord::GetLayoutFlagFields(BYTE layout) const { return Select(FlagLists(), layout); }
CFieldIdList CAppointmentRecord::GetLayoutTextFields(BYTE layout) const { return Select(TextLists(), layout); }
CFieldIdList CAppointmentRecord::GetLayoutDateFields(BYTE layout) const { return Select(DateLists(), layout); }
CFieldIdList CAppointmentRecord::GetLayoutTimeFields(BYTE layout) const { return Select(TimeLists(), layout); }
CFieldIdList CAppointmentRecord::GetLayoutCurrencyFields(BYTE layout) const
{
    return Select(CurrencyLists(), layout);
}
CFieldIdList CAppointmentRecord::GetLayoutLinkFields(BYTE layout) const { return Select(LinkLists(), layout); }
CFieldIdList CAppointmentRecord::GetLayoutIntFields(BYTE layout) const { return Select(IntegerLists(), layout); }
