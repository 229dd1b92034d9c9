#include "shell/sample_data.h"

#include "core/text/value_text.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

void AddSampleValues(CNamedStringMap& map, const SampleValue* pairs, int count)
{
    for (int i = 0; i < count; ++i) {
        CString value;
        ExpandTerms(pairs[i].value ? pairs[i].value : "", value, nullptr, nullptr, '!', '!', nullptr);
        map.SetAt(pairs[i].key, value);
    }
}

void AddSampleYears(CNamedStringMap& map, int currentYear)
{
    for (int back = 1; back <= 4; ++back)
        map.SetAt(CString("Y") + IntToText(back), IntToTextPadded(currentYear - back, 4));
}

CString SampleEntriesNote(const CStringArray& addedNames)
{
    const int n = static_cast<int>(addedNames.GetSize());
    if (n == 0)
        return CString();
    CString text = "NOTE: ~AppName~ just added the following ";
    text += n == 1 ? "~breed~/~animaltitle~" : "~breeds~/~animaltitles~";
    text += " to the standard ~breed~/~animaltitle~ lists - purely for the purpose of the sample data:\n\n";
    for (int i = 0; i < n; ++i)
        text += addedNames[i] + "\n";
    text += "\nOnce you're finished with the sample data you can remove ";
    text += n == 1 ? "this entry" : "these entries";
    text += " if you like - use the Configure menu.";
    CString expanded;
    ExpandTerms(text, expanded);
    return expanded;
}

namespace {

// One sample contact: the key its values are named after and the values. The country is
// given for the two foreign breeders only (the others live in the "DomesticCountry").
struct SampleContact {
    const char* key;
    const char* name;
    const char* address;
    const char* addressFormat;
    const char* country;
    const char* phone;
    const char* phoneFormat;
    const char* email;
    const char* webSite;
};

constexpr int kForeignCount = 2;
constexpr int kHomeCount = 15;

// The foreign breeders of the British sets, in Australia and the United States.
const SampleContact kAbroadFromBritain[kForeignCount] = {
    {"ForeignBreeder1", "Mme^Sylvie^Marchand", "14 Jacaranda Avenue, Toowong, QLD\\, 4066, Australia",
     "International-4line", "Australia", "+61 7-33700114", "Country Area-Num", "", ""},
    {"ForeignBreeder2", "Herr^Jonas^Vogel", "1200 Maple Drive, Springfield, IL\\, 62704, United States",
     "International-4line", "United States", "+1 217-555-0109", "Country Area-Exchg-Num", "", ""},
};

const SampleContact kBritishContacts[kHomeCount] = {
    {"DomesticBreeder1", "Mrs^Ann^Hartley", "Hartfield House, Mill Lane, Lowbridge, Anyshire\\, LB4 2QT", "UK-4line",
     nullptr, "01632 960112", "Area Num", "ann@hartfield.example", "www.hartfield.example"},
    {"DomesticBreeder2", "Mr^Peter^Lomax", "7 Church Street, Ashby Green, Anyshire\\, AG2 7LP", "UK-3line", nullptr,
     "01632 960245", "Area Num", "", ""},
    {"DomesticBreeder3", "Ms^Carol^Ibbotson", "Carolands Farm, Upper Wickham, Anyshire\\, UW9 3RS", "UK-3line", nullptr,
     "01632 960378", "Area Num", "carol@carolands.example", "www.carolands.example"},
    {"DomesticBreeder4", "Mr^Robert^Fenwick", "2 Orchard Close, Bramley, Anyshire\\, BR1 5HD", "UK-3line", nullptr,
     "01632 960401", "Area Num", "r.fenwick@mail.example", ""},
    {"DomesticBreeder5", "Mrs^Helen^Ashworth", "31 Station Road, Kelby, Anyshire\\, KB3 8TN", "UK-3line", nullptr,
     "01632 960534", "Area Num", "", ""},
    {"Vet1", "^^Brookside Veterinary Practice", "Brookside, High Street, Lowbridge, Anyshire\\, LB4 1AA", "UK-4line",
     nullptr, "01632 960667", "Area Num", "reception@brookside.example", "www.brookside.example"},
    {"Vet2", "^^Hillview Animal Clinic", "Hillview Road, Ashby Green, Anyshire\\, AG2 1HV", "UK-3line", nullptr,
     "01632 960790", "Area Num", "", ""},
    {"StudOwner1", "Mr^David^Thornton", "Thornton Lodge, Westmoor, Anyshire\\, WM6 4JJ", "UK-3line", nullptr,
     "01632 960823", "Area Num", "", ""},
    {"Judge1", "Mrs^Margaret^Quayle", "5 The Green, Kelby, Anyshire\\, KB3 2EE", "UK-3line", nullptr, "01632 960956",
     "Area Num", "", ""},
    {"Club1", "^^~Animal~shire ~Animal~ Club", "c/o 12 Park Avenue, Lowbridge, Anyshire\\, LB4 6PA", "UK-3line",
     nullptr, "", "", "", ""},
    {"Club2", "^^Northern ~Animal~ Society", "c/o 3 Moor Lane, Westmoor, Anyshire\\, WM6 2ML", "UK-3line", nullptr, "",
     "", "", ""},
    {"Club3", "^^National ~Animal~ Association", "PO Box 100, Capital City, Anyshire\\, CC1 1AA", "UK-3line", nullptr,
     "", "", "", ""},
    {"ShowManager1", "Mr^Alan^Brierley", "9 Mill Row, Ashby Green, Anyshire\\, AG2 9MR", "UK-3line", nullptr,
     "01632 960189", "Area Num", "", ""},
    {"ShowManager2", "Ms^Julia^Pennington", "Rose Cottage, Upper Wickham, Anyshire\\, UW9 1RC", "UK-3line", nullptr,
     "01632 960212", "Area Num", "", ""},
    {"Supplier1", "^^Meadow Feeds Ltd", "Unit 4\\, Riverside Estate, Lowbridge, Anyshire\\, LB4 9RE", "UK-3line",
     nullptr, "01632 960345", "Area Num", "sales@meadowfeeds.example", "www.meadowfeeds.example"},
};

// The same British contacts as the other countries with value-added tax see them: the
// country closes each address, and the numbers carry the country code.
const SampleContact kEuropeanContacts[kHomeCount] = {
    {"DomesticBreeder1", "Mrs^Ann^Hartley",
     "Hartfield House, Mill Lane, Lowbridge, Anyshire\\, LB4 2QT, United Kingdom", "International-5line", nullptr,
     "+44 1632-960112", "Country Area-Num", "ann@hartfield.example", "www.hartfield.example"},
    {"DomesticBreeder2", "Mr^Peter^Lomax", "7 Church Street, Ashby Green, Anyshire\\, AG2 7LP, United Kingdom",
     "International-4line", nullptr, "+44 1632-960245", "Country Area-Num", "", ""},
    {"DomesticBreeder3", "Ms^Carol^Ibbotson", "Carolands Farm, Upper Wickham, Anyshire\\, UW9 3RS, United Kingdom",
     "International-4line", nullptr, "+44 1632-960378", "Country Area-Num", "carol@carolands.example",
     "www.carolands.example"},
    {"DomesticBreeder4", "Mr^Robert^Fenwick", "2 Orchard Close, Bramley, Anyshire\\, BR1 5HD, United Kingdom",
     "International-4line", nullptr, "+44 1632-960401", "Country Area-Num", "r.fenwick@mail.example", ""},
    {"DomesticBreeder5", "Mrs^Helen^Ashworth", "31 Station Road, Kelby, Anyshire\\, KB3 8TN, United Kingdom",
     "International-4line", nullptr, "+44 1632-960534", "Country Area-Num", "", ""},
    {"Vet1", "^^Brookside Veterinary Practice",
     "Brookside, High Street, Lowbridge, Anyshire\\, LB4 1AA, United Kingdom", "International-5line", nullptr,
     "+44 1632-960667", "Country Area-Num", "reception@brookside.example", "www.brookside.example"},
    {"Vet2", "^^Hillview Animal Clinic", "Hillview Road, Ashby Green, Anyshire\\, AG2 1HV, United Kingdom",
     "International-4line", nullptr, "+44 1632-960790", "Country Area-Num", "", ""},
    {"StudOwner1", "Mr^David^Thornton", "Thornton Lodge, Westmoor, Anyshire\\, WM6 4JJ, United Kingdom",
     "International-4line", nullptr, "+44 1632-960823", "Country Area-Num", "", ""},
    {"Judge1", "Mrs^Margaret^Quayle", "5 The Green, Kelby, Anyshire\\, KB3 2EE, United Kingdom", "International-4line",
     nullptr, "+44 1632-960956", "Country Area-Num", "", ""},
    {"Club1", "^^~Animal~shire ~Animal~ Club", "c/o 12 Park Avenue, Lowbridge, Anyshire\\, LB4 6PA, United Kingdom",
     "International-4line", nullptr, "", "", "", ""},
    {"Club2", "^^Northern ~Animal~ Society", "c/o 3 Moor Lane, Westmoor, Anyshire\\, WM6 2ML, United Kingdom",
     "International-4line", nullptr, "", "", "", ""},
    {"Club3", "^^National ~Animal~ Association", "PO Box 100, Capital City, Anyshire\\, CC1 1AA, United Kingdom",
     "International-4line", nullptr, "", "", "", ""},
    {"ShowManager1", "Mr^Alan^Brierley", "9 Mill Row, Ashby Green, Anyshire\\, AG2 9MR, United Kingdom",
     "International-4line", nullptr, "+44 1632-960189", "Country Area-Num", "", ""},
    {"ShowManager2", "Ms^Julia^Pennington", "Rose Cottage, Upper Wickham, Anyshire\\, UW9 1RC, United Kingdom",
     "International-4line", nullptr, "+44 1632-960212", "Country Area-Num", "", ""},
    {"Supplier1", "^^Meadow Feeds Ltd", "Unit 4\\, Riverside Estate, Lowbridge, Anyshire\\, LB4 9RE, United Kingdom",
     "International-4line", nullptr, "+44 1632-960345", "Country Area-Num", "sales@meadowfeeds.example",
     "www.meadowfeeds.example"},
};

// Everywhere else: the contacts at home are American; the breeders abroad live in Australia
// and the United Kingdom.
const SampleContact kAbroadFromAmerica[kForeignCount] = {
    {"ForeignBreeder1", "Mme^Sylvie^Marchand", "14 Jacaranda Avenue, Toowong, QLD\\, 4066, Australia",
     "International-4line", "Australia", "+61 7-33700114", "Country Area-Num", "", ""},
    {"ForeignBreeder2", "Herr^Jonas^Vogel", "Linden House, 9 Linden Way, Anytown, Anyshire\\, AB1 2CD, United Kingdom",
     "International-5line", "United Kingdom", "+44 1632-960099", "Country Area-Num", "", ""},
};

const SampleContact kAmericanContacts[kHomeCount] = {
    {"DomesticBreeder1", "Mrs^Ann^Hartley", "Hartfield House, 120 Mill Lane, Lowbridge\\, OH, 43001", "USA-4line",
     nullptr, "614-555-0112", "Area-Exchg-Num", "ann@hartfield.example", "www.hartfield.example"},
    {"DomesticBreeder2", "Mr^Peter^Lomax", "7 Church Street, Ashby Green\\, OH, 43002", "USA-3line", nullptr,
     "614-555-0245", "Area-Exchg-Num", "", ""},
    {"DomesticBreeder3", "Ms^Carol^Ibbotson", "Carolands Farm, 400 County Road, Upper Wickham\\, OH, 43003",
     "USA-4line", nullptr, "614-555-0378", "Area-Exchg-Num", "carol@carolands.example", "www.carolands.example"},
    {"DomesticBreeder4", "Mr^Robert^Fenwick", "2 Orchard Close, Bramley\\, OH 43004", "USA-2line", nullptr,
     "614-555-0401", "Area-Exchg-Num", "r.fenwick@mail.example", ""},
    {"DomesticBreeder5", "Mrs^Helen^Ashworth", "31 Station Road, Kelby\\, OH, 43005", "USA-3line", nullptr,
     "614-555-0534", "Area-Exchg-Num", "", ""},
    {"Vet1", "^^Brookside Veterinary Practice", "Brookside Plaza, 50 High Street, Lowbridge\\, OH, 43001", "USA-4line",
     nullptr, "614-555-0667", "Area-Exchg-Num", "reception@brookside.example", "www.brookside.example"},
    {"Vet2", "^^Hillview Animal Clinic", "88 Hillview Road, Ashby Green\\, OH, 43002", "USA-3line", nullptr,
     "614-555-0790", "Area-Exchg-Num", "", ""},
    {"StudOwner1", "Mr^David^Thornton", "Thornton Lodge, Westmoor\\, OH 43006", "USA-2line", nullptr, "614-555-0823",
     "Area-Exchg-Num", "", ""},
    {"Judge1", "Mrs^Margaret^Quayle", "5 The Green, Kelby\\, OH, 43005", "USA-3line", nullptr, "614-555-0956",
     "Area-Exchg-Num", "", ""},
    {"Club1", "^^~Animal~shire ~Animal~ Club", "c/o 12 Park Avenue, Lowbridge\\, OH, 43001", "USA-3line", nullptr, "",
     "", "", ""},
    {"Club2", "^^Northern ~Animal~ Society", "c/o 3 Moor Lane, Westmoor\\, OH, 43006", "USA-3line", nullptr, "", "", "",
     ""},
    {"Club3", "^^National ~Animal~ Association", "PO Box 100, Capital City\\, DC, 20001", "USA-3line", nullptr, "", "",
     "", ""},
    {"ShowManager1", "Mr^Alan^Brierley", "9 Mill Row, Ashby Green\\, OH, 43002", "USA-3line", nullptr, "614-555-0189",
     "Area-Exchg-Num", "", ""},
    {"ShowManager2", "Ms^Julia^Pennington", "Rose Cottage, 12 Farm Lane, Upper Wickham\\, OH, 43003", "USA-4line",
     nullptr, "614-555-0212", "Area-Exchg-Num", "", ""},
    {"Supplier1", "^^Meadow Feeds Inc", "Unit 4, Riverside Industrial Park, Lowbridge\\, OH, 43001", "USA-4line",
     nullptr, "614-555-0345", "Area-Exchg-Num", "sales@meadowfeeds.example", "www.meadowfeeds.example"},
};

} // namespace

SampleContactSet SampleContactSetForLocale()
{
    if (IsUnitedKingdomCountry())
        return SampleContactSet::UnitedKingdom;
    return IsVatLocale() ? SampleContactSet::EuropeanVat : SampleContactSet::Other;
}

void AddSampleContactValues(CNamedStringMap& map, SampleContactSet set)
{
    const SampleValue country[] = {
        {"DomesticCountry", set == SampleContactSet::Other ? "United States" : "United Kingdom"}};
    AddSampleValues(map, country, 1);
    const SampleContact* abroad = set == SampleContactSet::Other ? kAbroadFromAmerica : kAbroadFromBritain;
    const SampleContact* home = set == SampleContactSet::UnitedKingdom ? kBritishContacts
        : set == SampleContactSet::EuropeanVat                         ? kEuropeanContacts
                                                                       : kAmericanContacts;
    for (int i = 0; i < kForeignCount + kHomeCount; ++i) {
        const SampleContact& c = i < kForeignCount ? abroad[i] : home[i - kForeignCount];
        const CString key = c.key;
        const CString keys[] = {key + "Name",  key + "Address",   key + "AddrMask", key + "Country",
                                key + "Phone", key + "PhoneMask", key + "Email",    key + "WebSite"};
        const SampleValue values[] = {{keys[0], c.name},    {keys[1], c.address}, {keys[2], c.addressFormat},
                                      {keys[3], c.country}, {keys[4], c.phone},   {keys[5], c.phoneFormat},
                                      {keys[6], c.email},   {keys[7], c.webSite}};
        for (const SampleValue& value : values)
            if (value.value) // the breeders abroad alone have a country of their own
                AddSampleValues(map, &value, 1);
    }
}
