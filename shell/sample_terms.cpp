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

// A few of the sample animals carry titles; the others none.
struct Title {
    int animal;
    const char* title;
};
const Title kTitles[] = {{2, "Ch"}, {5, "Gr Ch"}, {15, "Ch"}, {23, "Ch"}, {28, "Sup Ch"}};

// The breed of each sample animal, as the number of one of the six sample breeds.
const int kAnimalBreeds[30] = {2, 1, 1, 1, 1, 4, 4, 1, 1, 3, 1, 2, 2, 3, 5,
                               5, 4, 2, 2, 2, 3, 5, 4, 4, 4, 4, 2, 2, 2, 2};

const char* const kBreeds[6] = {"Albino Satin Northern Marl",    "Argente Northern Marl",
                                "Black Longhaired Korvane",      "Smoke Pearl Shorthaired Korvane",
                                "Champagne Shorthaired Korvane", "Beige Longhaired Korvane"};

struct Pair {
    const char* key;
    const char* value;
};

// The sample contacts' full names are "title^forenames^surname".
const Pair kOtherTerms[] = {
    {"DomesticCountry", "United Kingdom"},
    {"DomesticBreeder1Name", "Mrs^Ann^Hartley"},
    {"DomesticBreeder2Name", "Mr^Peter^Lomax"},
    {"DomesticBreeder3Name", "Ms^Carol^Ibbotson"},
    {"DomesticBreeder3Prefix", "Carolands"},
    {"ForeignBreeder1Name", "Mme^Sylvie^Marchand"},
    {"ForeignBreeder1Country", "France"},
    {"ForeignBreeder2Name", "Herr^Jonas^Vogel"},
    {"ForeignBreeder2Country", "Germany"},
    {"Vet1Name", "^^Brookside Veterinary Practice"},
    {"Vet2Name", "^^Hillview Animal Clinic"},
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

// The sample contacts' addresses, numbers, e-mail addresses and web sites, by the key
// their terms are named after; the formats are left empty (the address is laid out as
// typed). The names not given here are in kOtherTerms.
struct ContactTerms {
    const char* key;
    const char* name;
    const char* address;
    const char* phone;
    const char* email;
    const char* website;
};
const ContactTerms kContactTerms[] = {
    {"DomesticBreeder1", nullptr, "Hartfield House\r\nMill Lane\r\nLowbridge LB4 2QT", "01632 960112",
     "ann@hartfield.example", "www.hartfield.example"},
    {"DomesticBreeder2", nullptr, "7 Church Street\r\nAshby Green AG2 7LP", "01632 960245", "", ""},
    {"DomesticBreeder3", nullptr, "Carolands Farm\r\nUpper Wickham UW9 3RS", "01632 960378",
     "carol@carolands.example", "www.carolands.example"},
    {"DomesticBreeder4", "Mr^Robert^Fenwick", "2 Orchard Close\r\nBramley BR1 5HD", "01632 960401",
     "r.fenwick@mail.example", ""},
    {"DomesticBreeder5", "Mrs^Helen^Ashworth", "31 Station Road\r\nKelby KB3 8TN", "01632 960534", "", ""},
    {"ForeignBreeder1", nullptr, "14 rue des Lilas\r\n69003 Lyon", "+33 4 78 00 00 14", "", ""},
    {"ForeignBreeder2", nullptr, "Lindenweg 9\r\n80331 Munchen", "+49 89 0000 0009", "", ""},
    {"Vet1", nullptr, "Brookside\r\nHigh Street\r\nLowbridge LB4 1AA", "01632 960667",
     "reception@brookside.example", "www.brookside.example"},
    {"Vet2", nullptr, "Hillview Road\r\nAshby Green AG2 1HV", "01632 960790", "", ""},
    {"StudOwner1", "Mr^David^Thornton", "Thornton Lodge\r\nWestmoor WM6 4JJ", "01632 960823", "", ""},
    {"Judge1", "Mrs^Margaret^Quayle", "5 The Green\r\nKelby KB3 2EE", "01632 960956", "", ""},
    {"Club1", "^^~Animal~shire ~Animal~ Club", "c/o 12 Park Avenue\r\nLowbridge LB4 6PA", "", "", ""},
    {"Club2", "^^Northern ~Animal~ Society", "c/o 3 Moor Lane\r\nWestmoor WM6 2ML", "", "", ""},
    {"Club3", "^^National ~Animal~ Association", "PO Box 100\r\nCapital City CC1 1AA", "", "", ""},
    {"ShowManager1", "Mr^Alan^Brierley", "9 Mill Row\r\nAshby Green AG2 9MR", "01632 960189", "", ""},
    {"ShowManager2", "Ms^Julia^Pennington", "Rose Cottage\r\nUpper Wickham UW9 1RC", "01632 960212", "", ""},
    {"Supplier1", "^^Meadow Feeds Ltd", "Unit 4, Riverside Estate\r\nLowbridge LB4 9RE", "01632 960345",
     "sales@meadowfeeds.example", "www.meadowfeeds.example"},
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
    for (int b = 0; b < 6; ++b)
        SetIfMissing(map, "breed" + IntToText(b + 1), kBreeds[b]);
    CString dates[31];
    GetSampleBirthDates(dates);
    for (int k = 1; k <= 30; ++k) {
        const CString prefix = "animal" + IntToText(k);
        SetIfMissing(map, prefix + "name", kAnimalNames[k - 1]);
        CString breed;
        map.Lookup("breed" + IntToText(kAnimalBreeds[k - 1]), breed);
        SetIfMissing(map, prefix + "breed", breed);
        SetIfMissing(map, prefix + "tattoo", "");
        SetIfMissing(map, prefix + "regbody", "");
        SetIfMissing(map, prefix + "dob", dates[k]);
        SetIfMissing(map, prefix + "regno", dates[k].IsEmpty() ? CString() : "XY " + IntToTextPadded(k, 6));
        CString title;
        for (const Title& t : kTitles)
            if (t.animal == k)
                title = t.title;
        SetIfMissing(map, prefix + "title", title);
    }
    for (const Pair& p : kOtherTerms)
        SetIfMissing(map, p.key, p.value);
    for (const ContactTerms& c : kContactTerms) {
        const CString key = c.key;
        if (c.name)
            SetIfMissing(map, key + "Name", c.name);
        SetIfMissing(map, key + "Address", c.address);
        SetIfMissing(map, key + "AddrMask", "");
        SetIfMissing(map, key + "Phone", c.phone);
        SetIfMissing(map, key + "PhoneMask", "");
        SetIfMissing(map, key + "Email", c.email);
        SetIfMissing(map, key + "WebSite", c.website);
    }
}
