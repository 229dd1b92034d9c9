/*
 * Builds name and value pairs for the terms of the sample animals. GetSampleBreedTerms asks the
 * breed database for its sample names, falls back on built-in ones, works out birth dates along a
 * chain of day offsets and then writes five terms per animal; GetSampleTitleTerms writes one title
 * term per animal. Animals are numbered from 1, while the breed names and kAnimalBreeds are
 * indexed from 0.
 */
#include "lookups/lookupdb/sample_terms.h"

#include "lookups/lookupdb/lookup_data_doc.h"
#include "values/dates/date_value.h"

#include <cstdio>

namespace {

constexpr int kBreedField = 64;
constexpr int kTitleField = 82;

// Which date is worked out from which: date "to" is date "from" plus 200 + i days.
constexpr int kDatePairs[30][2] = {
    {11, 6}, {6, 5},   {5, 15},  {15, 22}, {15, 13}, {5, 23}, {23, 25}, {23, 18}, {6, 30},  {30, 9},
    {9, 4},  {9, 27},  {30, 12}, {12, 14}, {12, 27}, {11, 1}, {1, 2},   {2, 28},  {28, 7},  {28, 10},
    {2, 23}, {23, 25}, {23, 18}, {1, 30},  {30, 9},  {9, 4},  {9, 27},  {30, 12}, {12, 14}, {12, 27},
};

// The breed of each sample animal (1 to 6).
constexpr int kAnimalBreeds[30] = {2, 1, 1, 1, 1, 4, 4, 1, 1, 3, 1, 2, 2, 3, 5,
                                   5, 4, 2, 2, 2, 3, 5, 4, 4, 4, 4, 2, 2, 2, 2};

// Used one by one, wherever the database gives no name or an empty one at the same position.
constexpr const char* kDefaultBreeds[6] = {
    "Albino Satin Northern Marl",      "Argente Northern Marl",         "Black Longhaired Korvane",
    "Smoke Pearl Shorthaired Korvane", "Champagne Shorthaired Korvane", "Beige Longhaired Korvane",
};

// A term name or value with a number in it: prefix, the number, suffix.
std::string Numbered(const char* prefix, int n, const char* suffix)
{
    return std::string(prefix) + std::to_string(n) + suffix;
}

// The sample registration number of animal n: "XY" and six digits.
std::string RegistrationNumber(int n)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "XY %06d", n);
    return buffer;
}

} // namespace

SampleTermTable GetSampleBreedTerms(CLookupDataDoc& breeds, CStringArray& messages)
{
    CStringArray names;
    breeds.GetSpecialValues(names, 6, kBreedField, messages);

    // Dates of birth, each worked out from an earlier one.
    CString dates[31];
    // The start of the chain; index 0 stays unused. The first pair gives animal 6 this date plus
    // 200 days, 07/06/1982, and the second gives animal 5 another 201 days, 25/12/1982.
    dates[11] = "19/11/1981";
    // Order matters: a pair is skipped while its source date is empty, and a later pair replaces
    // an earlier result. Animal 23 is set from animal 5 first and finally from animal 2.
    for (int i = 0; i < 30; ++i) {
        const int from = kDatePairs[i][0];
        const int to = kDatePairs[i][1];
        if (dates[from].IsEmpty())
            continue;
        DateValue date;
        if (!date.Parse(dates[from], "dd/mm/yyyy", FALSE))
            continue;
        date.AddDays(200 + i);
        dates[to] = date.Format("dd/mm/yyyy");
    }

    SampleTermTable table;
    for (int b = 0; b < 6; ++b) {
        const bool named = b < names.GetSize() && !names[b].IsEmpty();
        table.emplace_back(Numbered("breed", b + 1, ""), named ? std::string(names[b].GetString()) : kDefaultBreeds[b]);
    }
    for (int k = 1; k <= 30; ++k) {
        // The value refers to another term of the table: animal 1 has breed 2 and so gets
        // "~breed2~".
        table.emplace_back(Numbered("animal", k, "breed"), Numbered("~breed", kAnimalBreeds[k - 1], "~"));
        table.emplace_back(Numbered("animal", k, "tattoo"), std::string());
        // Animals that no pair reaches, such as 3, have neither a registration number nor a birth
        // date.
        table.emplace_back(Numbered("animal", k, "regno"), dates[k].IsEmpty() ? std::string() : RegistrationNumber(k));
        table.emplace_back(Numbered("animal", k, "regbody"), std::string());
        table.emplace_back(Numbered("animal", k, "dob"), std::string(dates[k].GetString()));
    }
    return table;
}

SampleTermTable GetSampleTitleTerms(CLookupDataDoc& titles, CStringArray& messages)
{
    CStringArray names;
    titles.GetSpecialValues(names, 2, kTitleField, messages);
    const std::string first = names.GetSize() > 0 ? names[0].GetString() : "";
    const std::string second = names.GetSize() > 1 ? names[1].GetString() : "";
    SampleTermTable table;
    for (int k = 1; k <= 30; ++k) {
        std::string value;
        if (k == 5 || k == 11)
            value = first;
        else if (k == 8 || k == 13)
            value = second;
        table.emplace_back(Numbered("animal", k, "title"), value);
    }
    return table;
}
