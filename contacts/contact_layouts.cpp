// The field lists of the contact entries written by earlier versions of the program
// (layouts 0 to 8). Layout 1 added the lists of what the contact manages, breeds and
// judges, 2 the show organising body, 3 the three internal marks, 4 the enquiry and trading
// marks, 5 the clubs the contact belongs to and the enquiry dates, 6 the formats and the
// user fields, 8 the alternate phone and e-mail and the cattery number. Layout 9 adds the
// history fields; from it on the field table's own lists apply.
#include "contacts/contact_record.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kOldLayoutCount = 9;
using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;
using Ids = std::initializer_list<int>;

// Each layout's list: the parts that layout and those before it added.
LayoutLists Build(const std::array<Ids, kOldLayoutCount>& added)
{
    LayoutLists lists;
    std::vector<Ids> parts;
    for (int layout = 0; layout < kOldLayoutCount; ++layout) {
        parts.push_back(added[std::size_t(layout)]);
        CFieldIdList list;
        for (const Ids& part : parts)
            for (int id : part)
                list.Add(id);
        list.BuildIndex();
        lists[std::size_t(layout)] = std::move(list);
    }
    return lists;
}

const Ids kNone = {};

const LayoutLists& FlagLists()
{
    static const LayoutLists lists = Build({{
        {105, 106, 108, 109, 110, 111, 112, 113, 115, 114, 116}, // 0
        kNone,                                                  // 1
        {121},                                                  // 2
        {122, 123, 124},                                        // 3
        {125, 363, 364, 365, 366, 367},                         // 4
        kNone,                                                  // 5
        {383, 384, 385, 386, 387},                              // 6
        kNone,                                                  // 7
        kNone,                                                  // 8
    }});
    return lists;
}

const LayoutLists& TextLists()
{
    static const LayoutLists lists = Build({{
        {96, 95, 94, 97, 98, 2, 3, 4, 101, 102, 104, 5, 99, 100, 103}, // 0
        {117, 118, 119, 120},                                         // 1
        kNone,                                                        // 2
        kNone,                                                        // 3
        kNone,                                                        // 4
        {370},                                                        // 5
        {371, 372, 373, 374, 376, 377},                               // 6
        kNone,                                                        // 7
        {422, 423, 424},                                              // 8
    }});
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = Build({{
        kNone, kNone, kNone, kNone, kNone,
        {368, 369},                // 5
        {378, 379, 380, 381, 382}, // 6
        kNone, kNone,
    }});
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = Build({{
        kNone, kNone, kNone, kNone, kNone, kNone,
        {388, 389, 390, 391, 392}, // 6
        kNone, kNone,
    }});
    return lists;
}

// Entries up to layout 5 carry no flag byte and so no integer group at all.
const LayoutLists& IntegerLists()
{
    static const LayoutLists lists = Build({{
        kNone, kNone, kNone, kNone, kNone, kNone,
        {393, 394, 395, 396, 397}, // 6
        kNone, kNone,
    }});
    return lists;
}

CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CContactRecord::GetLayoutFlagFields(BYTE layout) const { return Select(FlagLists(), layout); }
CFieldIdList CContactRecord::GetLayoutTextFields(BYTE layout) const { return Select(TextLists(), layout); }
CFieldIdList CContactRecord::GetLayoutDateFields(BYTE layout) const { return Select(DateLists(), layout); }
CFieldIdList CContactRecord::GetLayoutTimeFields(BYTE) const { return {}; }
CFieldIdList CContactRecord::GetLayoutCurrencyFields(BYTE layout) const { return Select(CurrencyLists(), layout); }
CFieldIdList CContactRecord::GetLayoutLinkFields(BYTE) const { return {}; }
CFieldIdList CContactRecord::GetLayoutIntFields(BYTE layout) const { return Select(IntegerLists(), layout); }
