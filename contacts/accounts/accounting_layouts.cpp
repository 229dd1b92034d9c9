// The field lists of the accounting entries written by earlier versions of the program
// (layouts 0 to 2). Layout 1 added the user link, layout 2 the user fields and with them
// the integer group; from layout 3 the field table's own lists apply.
#include "contacts/accounts/accounting_record.h"

#include <array>
#include <initializer_list>

namespace {

// The layout number is the array index, so every set of lists below needs exactly three entries in
// the order 0, 1, 2. An entry left out would still compile and give an empty list for the last
// layout.
constexpr int kOldLayoutCount = 3;
using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;
using Ids = std::initializer_list<int>;

// Joins the parts in the order given and keeps the order inside each part: {kOldFlags, kUserFlags}
// becomes 310, 312, 383 to 387. No parts at all give an empty list.
CFieldIdList MakeList(std::initializer_list<Ids> parts)
{
    CFieldIdList list;
    for (const auto& part : parts)
        for (int id : part)
            list.Add(id);
    list.BuildIndex();
    return list;
}

const Ids kOldFlags = {310, 312};
const Ids kUserFlags = {383, 384, 385, 386, 387};
// The order is not numeric: the description (303) stands before the invoice number (302). MakeList
// keeps it, so sorting these ids would change the list handed out.
const Ids kOldTexts = {301, 303, 302, 313, 314, 2, 3, 4, 5};
const Ids kUserTexts = {376, 377};
const Ids kOldDates = {298, 311, 315};
const Ids kUserDates = {378, 379, 380, 381, 382};
const Ids kOldCurrencies = {304, 305, 306, 307, 308, 309};
const Ids kUserCurrencies = {388, 389, 390, 391, 392};
const Ids kUserCounts = {393, 394, 395, 396, 397};

const LayoutLists& FlagLists()
{
    // Built on the first call and shared from then on; the user flags join in layout 2 only.
    static const LayoutLists lists = {MakeList({kOldFlags}), MakeList({kOldFlags}), MakeList({kOldFlags, kUserFlags})};
    return lists;
}

const LayoutLists& TextLists()
{
    static const LayoutLists lists = {MakeList({kOldTexts}), MakeList({kOldTexts}), MakeList({kOldTexts, kUserTexts})};
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = {MakeList({kOldDates}), MakeList({kOldDates}), MakeList({kOldDates, kUserDates})};
    return lists;
}

const LayoutLists& TimeLists()
{
    static const LayoutLists lists = {MakeList({{316}}), MakeList({{316}}), MakeList({{316}})};
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = {MakeList({kOldCurrencies}), MakeList({kOldCurrencies}),
                                      MakeList({kOldCurrencies, kUserCurrencies})};
    return lists;
}

const LayoutLists& LinkLists()
{
    // The user link (317) is missing from layout 0, whose entries link only the contact and the
    // animal.
    static const LayoutLists lists = {MakeList({{299, 300}}), MakeList({{299, 300, 317}}),
                                      MakeList({{299, 300, 317}})};
    return lists;
}

const LayoutLists& IntegerLists()
{
    // Entries up to layout 1 carry no flag byte and so no integer group at all.
    static const LayoutLists lists = {MakeList({}), MakeList({}), MakeList({kUserCounts})};
    return lists;
}

// Returns a copy, so a caller cannot alter the shared lists. The layout is unsigned, which makes
// the upper bound the only check needed: 2 picks the third list, 3 and above give an empty one.
CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CAccountingRecord::GetLayoutFlagFields(BYTE layout) const { return Select(FlagLists(), layout); }
CFieldIdList CAccountingRecord::GetLayoutTextFields(BYTE layout) const { return Select(TextLists(), layout); }
CFieldIdList CAccountingRecord::GetLayoutDateFields(BYTE layout) const { return Select(DateLists(), layout); }
CFieldIdList CAccountingRecord::GetLayoutTimeFields(BYTE layout) const { return Select(TimeLists(), layout); }
CFieldIdList CAccountingRecord::GetLayoutCurrencyFields(BYTE layout) const
{
    return Select(CurrencyLists(), layout);
}
CFieldIdList CAccountingRecord::GetLayoutLinkFields(BYTE layout) const { return Select(LinkLists(), layout); }
CFieldIdList CAccountingRecord::GetLayoutIntFields(BYTE layout) const { return Select(IntegerLists(), layout); }
