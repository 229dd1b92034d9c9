// The dates of a GEDCOM file in their one standard form, read without a date format of the
// user's: "12 MAR 1998", "MAR 1998", "1998"; approximate ("ABT 1998", "CAL", "EST"), before
// or after ("BEF", "AFT"), ranges and periods ("BET 1998 AND 2000", "FROM 1998 TO 2000"),
// interpreted ("INT 12 MAR 1998 (text)"), with a calendar escape ("@#DGREGORIAN@",
// "@#DJULIAN@") and dual years ("1748/49").
#pragma once

#include "values/dates/date_value.h"

// The date a GEDCOM date gives as far as a date field can hold it: a date of the Gregorian
// calendar with its day and month where given; an approximate one (a qualifier, a range or
// a period, a Julian date, a dual year) as its year alone, the first date's of a range.
// FALSE for a date phrase alone, another calendar, a year before 1600 or after 9999, or
// anything else that is not of the standard form.
bool ReadGedcomDate(const char* text, DateValue& date);
