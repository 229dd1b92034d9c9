/*
 * Keeps four lists of month and weekday names in one static table and hands out references to
 * them. A list is built from its term when first asked for, while the start-up call rebuilds all
 * four even if they are filled, before it sets up the date format and currency lists.
 */
#include "values/text/word_lists.h"

#include "core/text/string_helpers.h"
#include "values/dates/date_format.h"
#include "values/numbers/currency_pattern.h"
#include "values/terms_service.h"

namespace {

struct NameList {
    const char* term;
    const char* defaultText;
    int count;
    CStringArray names;
    bool filled = false;
};

NameList g_lists[4] = {
    {"~Months~", "January,February,March,April,May,June,July,August,September,October,November,December", 12, {}},
    {"~MonthsAbbrev~", "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec", 12, {}},
    {"~Weekdays~", "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", 7, {}},
    {"~WeekdaysAbbrev~", "Sun,Mon,Tue,Wed,Thu,Fri,Sat", 7, {}},
};

void Fill(NameList& list)
{
    list.names.RemoveAll();
    SplitStringAtChar(ExpandedTerms(list.term), list.names, ',', SPLIT_KEEP_EMPTY, -1, 0, 0);
    // A list of the wrong length is discarded whole, never padded or cut: eleven month names give
    // the twelve English ones.
    if (list.names.GetSize() != list.count) {
        list.names.RemoveAll();
        SplitStringAtChar(list.defaultText, list.names, ',', SPLIT_KEEP_EMPTY, -1, 0, 0);
    }
    list.filled = true;
}

const CStringArray& Names(int index)
{
    if (!g_lists[index].filled)
        Fill(g_lists[index]);
    return g_lists[index].names;
}

} // namespace

void InitValueWordLists()
{
    for (NameList& list : g_lists)
        Fill(list);
    InitDateFormatLists();
    InitCurrencyPatternLists();
}

// The index follows the table order, full names before abbreviated ones, so reordering the table
// breaks both getters.
const CStringArray& GetMonthNames(BOOL abbreviated) { return Names(abbreviated ? 1 : 0); }

const CStringArray& GetWeekdayNames(BOOL abbreviated) { return Names(abbreviated ? 3 : 2); }
