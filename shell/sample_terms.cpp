#include "shell/sample_terms.h"

#include "core/containers/bit_array.h"
#include "core/text/value_text.h"
#include "values/dates/date_value.h"

namespace {

void SetIfMissing(CNamedStringMap& map, const CString& key, const CString& value)
{
    CString existing;
    if (!map.Lookup(key, existing))
        map.SetAt(key, value);
}

CString DateText(const DateValue& d)
{
    return IntToTextPadded(d.day, 2) + "/" + IntToTextPadded(d.month, 2) + "/" + IntToTextPadded(d.year, 4);
}

// The sample animals' names, by animal number 1 to 30.
const char* const kAnimalNames[30] = {
    "Apricot Fancy", "Bramble Lad",   "Copper Beech",  "Dusty Miller",  "Elderflower Jack", "Fenland Rover",
    "Gorse Bright",  "Hazel Dawn",    "Ivy Leaguer",   "Juniper Belle", "Kestrel Gold",     "Lavender Mist",
    "Moorland Sky",  "Nutmeg Prince", "Oakwood Duke",  "Primrose Lady", "Quince Blossom",   "Rosehip Ruby",
    "Sorrel Storm",  "Thistle Down",  "Umber Grace",   "Valerian Star", "Willow Wren",      "Yarrow Sunset",
    "Zephyr Ace",    "Amber Knight",  "Bluebell Song", "Cinder King",   "Daisy Chain",      "Ember Queen",
};

struct Pair {
    const char* key;
    const char* value;
};

// The words the sample records share beside the contacts' own values (the sample data's
// contact sets).
const Pair kOtherTerms[] = {
    {"DomesticBreeder3Prefix", "Carolands"},
    {"myprefix", "Hartfield"},
    {"blankprefix", ""},
    {"pricemultiplier", ""},
    {"faults1", "Slightly long in the body"},
    {"faults2", "Ears set a little low"},
    {"faults3", "Coat colour uneven on the flanks"},
    {"faults4", "Tail kink"},
    {"faults5", "Nervous when handled"},
    // The diseases a vivezud is vaccinated against in the samples.
    {"whatfor1", "Vivezud influenza"},
    {"whatfor2", "Vivezud enteritis"},
    {"whatfor3", "Coat mite fever"},
    {"animal11picture", ""},
};

// The litters behind the sample dates: each pair gives a slot whose date, moved by
// 200 days plus the pair's position, becomes the date of the second slot.
const int kDateChain[30][2] = {
    {11, 6}, {6, 5},   {5, 15},  {15, 22}, {15, 13}, {5, 23}, {23, 25}, {23, 18}, {6, 30},  {30, 9},
    {9, 4},  {9, 27},  {30, 12}, {12, 14}, {12, 27}, {11, 1}, {1, 2},   {2, 28},  {28, 7},  {28, 10},
    {2, 23}, {23, 25}, {23, 18}, {1, 30},  {30, 9},  {9, 4},  {9, 27},  {30, 12}, {12, 14}, {12, 27},
};

} // namespace

void GetSampleBirthDates(CString (&slots)[31])
{
    DateValue dates[31];
    dates[11] = DateValue(1981, 11, 19);
    for (int i = 0; i < 30; ++i) {
        const int from = kDateChain[i][0], to = kDateChain[i][1];
        if (!dates[from].IsGiven())
            continue;
        DateValue moved = dates[from];
        moved.AddDays(200 + i);
        dates[to] = moved;
    }
    for (int d = 0; d <= 30; ++d)
        slots[d] = dates[d].IsGiven() ? DateText(dates[d]) : CString();
}

void AddSampleTerms(CNamedStringMap& map)
{
    CString dates[31];
    GetSampleBirthDates(dates);
    for (int k = 1; k <= 30; ++k) {
        const CString prefix = "animal" + IntToText(k);
        SetIfMissing(map, prefix + "name", kAnimalNames[k - 1]);
        // The breeds and the titles are those the breed and title databases give for the
        // sample data; without them the animals have none.
        SetIfMissing(map, prefix + "breed", "");
        SetIfMissing(map, prefix + "title", "");
        SetIfMissing(map, prefix + "tattoo", "");
        SetIfMissing(map, prefix + "regbody", "");
        SetIfMissing(map, prefix + "dob", dates[k]);
        SetIfMissing(map, prefix + "regno", dates[k].IsEmpty() ? CString() : "XY " + IntToTextPadded(k, 6));
    }
    for (const Pair& p : kOtherTerms)
        SetIfMissing(map, p.key, p.value);
}
