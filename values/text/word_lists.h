// The month and weekday names that dates are read and written with, taken from the
// terminology ("~Months~", "~MonthsAbbrev~", "~Weekdays~", "~WeekdaysAbbrev~"); a term
// whose list has the wrong number of names gives way to the English default.
#pragma once

#include "platform/collections/containers.h"

// Fills the name lists from the terms, then the date format and currency pattern lists.
// Start-up calls it once the terms are registered.
void InitValueWordLists();

// Each list is filled on first use when start-up has not done it.
const CStringArray& GetMonthNames(BOOL abbreviated);
const CStringArray& GetWeekdayNames(BOOL abbreviated);
