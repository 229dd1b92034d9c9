// The standard animal titles compiled into the program: the show and working titles that
// the registries award, with the highlight style in which a titled animal's name prints.
//
// Where the rows come from:
// - Champion, Show Champion, Dual Champion, Field Trial, Obedience, Working Trials and
//   Agility Champion, Junior Warrant: the titles of the British kennel club's regulations
//   for championship shows, field trials, obedience, working trials and agility, with the
//   abbreviations it prints in its breed records;
// - International Champion: the international canine federation's title of international
//   beauty champion, as its member clubs abbreviate it;
// - Grand Champion and Imperial Grand Champion: the British cat fancy's governing
//   council's titles above Champion, in its own abbreviations (the rabbit and cavy
//   standards use Grand Champion as well).
//
// The highlight styles are those every database starts with: "Default" (red) for the
// championships, "Blue" and "Indigo" for the grand titles, "Bold" for the working titles
// and no highlight for the junior award. Champion and Grand Champion are the sample
// titles (special lists 1 and 2).
#include "lookups/lookupdb/standard_records.h"

#include <string_view>

namespace {

constexpr const char* kOption = "Show and Working Titles";

constexpr StandardTitleRow kTitleRows[] = {
    {"Show and Working Titles*1", "Champion", "Ch", "Default"},
    {"Show and Working Titles*2", "Grand Champion", "Gr Ch", "Blue"},
    {kOption, "Imperial Grand Champion", "Imp Gr Ch", "Indigo"},
    {kOption, "International Champion", "Int Ch", "Default"},
    {kOption, "Show Champion", "Sh Ch", "Default"},
    {kOption, "Dual Champion", "Dual Ch", "Default"},
    {kOption, "Field Trial Champion", "FT Ch", "Bold"},
    {kOption, "Obedience Champion", "Ob Ch", "Bold"},
    {kOption, "Working Trials Champion", "WT Ch", "Bold"},
    {kOption, "Agility Champion", "Ag Ch", "Bold"},
    {kOption, "Junior Warrant", "JW", "~None~"},
};

constexpr std::size_t kTitleRowCount = sizeof(kTitleRows) / sizeof(kTitleRows[0]);

constexpr bool TitleRowsWhole()
{
    for (const StandardTitleRow& r : kTitleRows)
        if (!r.option || !r.fullTitle || !r.shortTitle || !r.style || !*r.option || !*r.fullTitle || !*r.shortTitle ||
            !*r.style)
            return false;
    return true;
}

constexpr bool TitleNamesUnique()
{
    for (std::size_t i = 0; i < kTitleRowCount; ++i)
        for (std::size_t j = i + 1; j < kTitleRowCount; ++j)
            if (std::string_view(kTitleRows[i].fullTitle) == std::string_view(kTitleRows[j].fullTitle) &&
                std::string_view(kTitleRows[i].shortTitle) == std::string_view(kTitleRows[j].shortTitle))
                return false;
    return true;
}

static_assert(kTitleRowCount == 11, "the standard title table holds eleven rows");
static_assert(TitleRowsWhole(), "every standard title has an option, both titles and a highlight style");
static_assert(TitleNamesUnique(), "no two standard titles share both titles");

} // namespace

const StandardTitleRow* GetStandardTitleRows()
{
    return kTitleRows;
}

std::size_t GetStandardTitleRowCount()
{
    return kTitleRowCount;
}
