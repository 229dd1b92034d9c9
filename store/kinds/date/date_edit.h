// The "Edit Field" dialog of one date (template 452): a date typed or chosen on the
// calendar, partial (a year, or a year and month) only where the field accepts partial dates.
#pragma once

#include "platform/base/types.h"
#include "values/dates/date_value.h"

class CWnd;

// Starts with the date when the value is set, else with an empty entry. On OK a date with a
// year becomes the value and the value is set, an empty entry makes it not set, and the
// answer is TRUE; Cancel changes nothing and answers FALSE.
BOOL EditDateValue(CWnd* parent, BOOL allowPartial, int& notSet, DateValue& date);
