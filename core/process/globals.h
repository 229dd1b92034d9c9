// Program-wide objects that live from process start to process end: shared texts,
// character classes, the currency symbols behind preferences, and the storage that the
// start-up fills (word lists, screen figures, date and currency format lists).
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"

// Receives ExpandTerms results that callers keep only until the next such call.
extern CString g_strTermScratch;
extern CString g_strEmpty;
extern CString g_strEllipsis;  // "..."
extern CString g_strDefault;   // "Default"
extern CString g_strTransparent;
extern CString g_strCloseButton;
extern CString g_strSelect;
extern CString g_strCurrencySymbol;           // preference "CurrencySymbol"
extern CString g_strCurrencyGroupSymbol;      // preference "CurrencyGroupSymbol"
extern CString g_strCurrencyFractionalSymbol; // preference "CurrencyFractionalSymbol"
// The characters after which a new word begins.
extern CString g_strWordSeparators;
extern CString g_strLetters;
extern CString g_strIdentifierChars;

// Filled at start-up by the shared word lists.
extern CStringArray g_saTitles;
extern CStringArray g_saCountries;
extern int g_nScreenDpiX;
extern int g_nScreenDpiY;
extern int g_nScreenColorBits; // at most 24

// One text per generation of ancestors: its 24 words joined by ",".
extern CStringArray g_saGenerationNames;

// Four pairs of date-format lists (format, display text) and one pair of currency-format
// lists (positive, negative), filled by the value formatting at start-up.
extern CStringArray g_saDateFormats[4][2];
extern CStringArray g_saCurrencyFormats[2];
