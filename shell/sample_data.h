// The pieces of a new database's sample data that do not depend on a record type: the map of
// placeholders the record types' sample templates are expanded against, and the note shown
// when sample breeds or animal titles were added for them.
#pragma once

#include "core/containers/bit_array.h"
#include "platform/collections/containers.h"

struct SampleValue {
    const char* key;
    const char* value;
};

// Buckets of the placeholder map.
constexpr int kSampleMapBuckets = 1009;

// Puts the pairs into the map in order: a value's "!"-delimited term names are expanded
// first; a key already in the map takes the new value.
void AddSampleValues(CNamedStringMap& map, const SampleValue* pairs, int count);
// "Y1" to "Y4": the given year minus 1 to 4, as four digits, so sample dates look recent.
void AddSampleYears(CNamedStringMap& map, int currentYear);
// The note about the breeds and titles added for the sample data (terms expanded); empty
// when none were added.
CString SampleEntriesNote(const CStringArray& addedNames);

// The made-up contacts of the sample data come in three sets, by the country of the
// regional settings: the United Kingdom (44) with British layouts; the other countries
// with value-added tax, where the same British contacts have the country in their
// addresses and their numbers the country code; and every other country, with American
// contacts. The United Kingdom is asked first, so 44 always gives the first set.
enum class SampleContactSet { UnitedKingdom, EuropeanVat, Other };
SampleContactSet SampleContactSetForLocale();
// Puts the set's 122 contact values into the map, in order: "DomesticCountry"; for the two
// foreign breeders the name, address, address format, country, phone, phone format, e-mail
// address and web site; for each of the fifteen others the same without the country. Names
// are "title^forenames^surname", addresses their lines joined by ", " (a comma inside a line
// written "\,"), the formats names of the database's address and phone formats.
void AddSampleContactValues(CNamedStringMap& map, SampleContactSet set);
