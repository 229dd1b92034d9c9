// The field lists of the animal entries written by earlier versions of the program
// (layouts 0 to 12). Each layout only ever added fields to the one before it, so every
// group's lists are built once, on first use, as a chain of copies with their additions,
// and then only selected by layout.
#include "animals/animal_record.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace {

constexpr int kOldLayoutCount = 13; // layouts 0 to 12

using LayoutLists = std::array<CFieldIdList, kOldLayoutCount>;

// One step of a group's history: from this layout on, the list is the previous layout's
// list with the ids appended.
struct LayoutStep {
    int from;
    std::initializer_list<int> added;
};

// Builds the thirteen lists of a group: first the lists given whole (the layouts whose
// new fields went inside the list rather than at its end), then from its steps; a layout
// without a step of its own repeats the layout before it.
LayoutLists BuildLayoutLists(std::initializer_list<LayoutStep> steps, std::vector<CFieldIdList> leading = {})
{
    LayoutLists lists;
    CFieldIdList current;
    auto step = steps.begin();
    for (int layout = 0; layout < kOldLayoutCount; ++layout) {
        if (std::size_t(layout) < leading.size()) {
            current = leading[std::size_t(layout)];
        } else if (step != steps.end() && step->from == layout) {
            for (int id : step->added)
                current.Add(id);
            ++step;
        }
        lists[std::size_t(layout)] = current;
        lists[std::size_t(layout)].BuildIndex();
    }
    return lists;
}

// Inserts id into list before the first occurrence of before.
CFieldIdList InsertedBefore(const CFieldIdList& list, int id, int before)
{
    CFieldIdList out;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list[i] == before)
            out.Add(id);
        out.Add(list[i]);
    }
    return out;
}

const LayoutLists& FlagLists()
{
    static const LayoutLists lists = BuildLayoutLists({
        {0, {17}},
        {5, {92}},
        {6, {383, 384, 385, 386, 387}},
        {7, {420}},
        {8, {421}},
        {9, {425, 426}},
    });
    return lists;
}

const LayoutLists& TextLists()
{
    static const LayoutLists lists = [] {
        const CFieldIdList layout0{15, 2,  3,  4,  40, 64, 65, 82, 83, 84, 66, 70, 72, 74, 46, 5,  16, 19, 20, 41,
                                   47, 48, 49, 50, 61, 32, 33, 36, 63, 43, 44, 71, 73, 75, 79, 67, 68, 62, 21};
        const CFieldIdList layout1 = InsertedBefore(layout0, 85, 63);
        const CFieldIdList layout2 = InsertedBefore(layout1, 86, 67);
        return BuildLayoutLists(
            {
                {3, {87}},
                {4, {89, 90, 91}},
                {6, {376, 377}},
                {7, {93, 416, 417, 418, 419}},
                {9, {427, 428, 429, 430}},
                {10, {435}},
                {11, {440, 463, 462}},
                {12, {464}},
            },
            {layout0, layout1, layout2});
    }();
    return lists;
}

const LayoutLists& DateLists()
{
    static const LayoutLists lists = BuildLayoutLists({
        {0, {30, 31, 52, 54, 42, 45}},
        {6, {378, 379, 380, 381, 382}},
        {11, {436, 438}},
    });
    return lists;
}

const LayoutLists& TimeLists()
{
    static const LayoutLists lists = BuildLayoutLists({{11, {437, 439}}});
    return lists;
}

const LayoutLists& CurrencyLists()
{
    static const LayoutLists lists = BuildLayoutLists({
        {0, {22, 23}},
        {6, {388, 389, 390, 391, 392}},
    });
    return lists;
}

const LayoutLists& LinkLists()
{
    static const LayoutLists lists = BuildLayoutLists({
        {0, {27, 28, 25, 24, 26, 51, 53}},
        {11, {458, 459, 460, 461}},
    });
    return lists;
}

const LayoutLists& IntegerLists()
{
    // Entries before layout 6 carry no flag byte and so no integer group at all.
    static const LayoutLists lists = BuildLayoutLists({{6, {393, 394, 395, 396, 397}}});
    return lists;
}

// The list of a layout; a layout past the old ones (the store asks only for older ones)
// has none.
CFieldIdList Select(const LayoutLists& lists, BYTE layout)
{
    if (layout >= kOldLayoutCount)
        return {};
    return lists[layout];
}

} // namespace

CFieldIdList CAnimalRecord::GetLayoutFlagFields(BYTE layout) const { return Select(FlagLists(), layout); }
CFieldIdList CAnimalRecord::GetLayoutTextFields(BYTE layout) const { return Select(TextLists(), layout); }
CFieldIdList CAnimalRecord::GetLayoutDateFields(BYTE layout) const { return Select(DateLists(), layout); }
CFieldIdList CAnimalRecord::GetLayoutTimeFields(BYTE layout) const { return Select(TimeLists(), layout); }
CFieldIdList CAnimalRecord::GetLayoutCurrencyFields(BYTE layout) const { return Select(CurrencyLists(), layout); }
CFieldIdList CAnimalRecord::GetLayoutLinkFields(BYTE layout) const { return Select(LinkLists(), layout); }
CFieldIdList CAnimalRecord::GetLayoutIntFields(BYTE layout) const { return Select(IntegerLists(), layout); }
