// GEDCOM dates in their standard form, read without a date format: what a date field keeps
// of each (day, month, year; an approximate date its year alone) and what is not read.
#include "exchange/import/gedcom/gedcom_dates.h"

#include <gtest/gtest.h>

namespace {

TEST(GedcomDates, TheStandardFormReadsAsFarAsADateFieldHoldsIt)
{
    struct Case {
        const char* text;
        int year, month, day;
    };
    const Case cases[] = {
        {"12 MAR 1998", 1998, 3, 12},
        {"MAR 1998", 1998, 3, 0},
        {"1998", 1998, 0, 0},
        {"  3 jan 2001 ", 2001, 1, 3},
        {"@#DGREGORIAN@ 29 FEB 2000", 2000, 2, 29},
        {"INT 5 JUL 1920 (from the parish book)", 1920, 7, 5},
        // Approximate: the year alone.
        {"ABT 1998", 1998, 0, 0},
        {"CAL 12 MAR 1998", 1998, 0, 0},
        {"EST MAR 1850", 1850, 0, 0},
        {"BEF 1 JAN 1900", 1900, 0, 0},
        {"AFT 1900", 1900, 0, 0},
        {"BET 1998 AND 2000", 1998, 0, 0},
        {"FROM 1 MAY 1950 TO 1960", 1950, 0, 0},
        {"FROM 1950", 1950, 0, 0},
        {"TO 1960", 1960, 0, 0},
        {"@#DJULIAN@ 11 FEB 1731", 1731, 0, 0},
        // A dual year is the year of the new style.
        {"21 FEB 1748/49", 1749, 0, 0},
        {"1799/00", 1800, 0, 0},
        // A calendar escape after the qualifier, and before each date of a range.
        {"ABT @#DGREGORIAN@ 1770", 1770, 0, 0},
        {"BEF @#DJULIAN@ 3 MAR 1701", 1701, 0, 0},
        {"BET @#DJULIAN@ 1690 AND @#DJULIAN@ 1695", 1690, 0, 0},
        {"FROM @#DGREGORIAN@ 1 MAY 1950 TO @#DGREGORIAN@ 1960", 1950, 0, 0},
        {"@#DGREGORIAN@ ABT 1770", 1770, 0, 0},
        // The qualifiers with a full stop.
        {"ABT. 1850", 1850, 0, 0},
        {"BEF. 1900", 1900, 0, 0},
        {"AFT. 1800", 1800, 0, 0},
        {"EST. 1820", 1820, 0, 0},
        {"CAL. 1830", 1830, 0, 0},
        {"abt. 12 MAR 1850", 1850, 0, 0},
    };
    for (const Case& c : cases) {
        DateValue date;
        ASSERT_TRUE(ReadGedcomDate(c.text, date)) << c.text;
        EXPECT_EQ(date, DateValue(c.year, c.month, c.day)) << c.text;
    }
}

TEST(GedcomDates, WhatIsNotOfTheStandardFormIsNotRead)
{
    for (const char* text : {"",
                             "(spring, the year of the flood)",
                             "@#DHEBREW@ 1 TSH 5760",
                             "@#DFRENCH R@ 1 VEND 3",
                             "12/03/1998",
                             "31 FEB 1998",
                             "32 MAR 1998",
                             "MAR",
                             "12 MAR",
                             "1998 B.C.",
                             "1500",
                             "ABT",
                             "BET 1998",
                             "BET 1998 AND",
                             "BET 1998 AND later",
                             "12 MRZ 1998",
                             "123 MAR 1998",
                             "12 MAR 1998 extra",
                             "10000",
                             "ABT @#DHEBREW@ 5760",
                             "BET @#DJULIAN@ 1690 AND @#DHEBREW@ 5760",
                             "ABT @#DJULIAN@",
                             "ABT.",
                             "ABT..1850",
                             "1850."}) {
        DateValue date(2020, 1, 1);
        EXPECT_FALSE(ReadGedcomDate(text, date)) << text;
        EXPECT_EQ(date, DateValue(2020, 1, 1)) << text;
    }
}

} // namespace
