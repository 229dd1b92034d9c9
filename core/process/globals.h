// Program-wide objects that live from process start to process end: shared texts, the
// characters that separate words, and the storage that the start-up fills (word lists,
// the screen's colour depth, generation names).
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"

extern CString g_strDefault;   // "Default"
// The characters after which a new word begins.
extern CString g_strWordSeparators;

// Filled at start-up by the shared word lists.
extern CStringArray g_saTitles;
extern CStringArray g_saCountries;
extern int g_nScreenColorBits; // at most 24

// One text per generation of ancestors: its 24 words joined by ",".
extern CStringArray g_saGenerationNames;
