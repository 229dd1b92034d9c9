/*
 * Defines the shared objects; only the two texts start with content.
 */
#include "core/process/globals.h"

CString g_strDefault("Default");
CString g_strWordSeparators(" ;.:\n\r\t-/?&'`");

CStringArray g_saTitles;
CStringArray g_saCountries;
int g_nScreenColorBits = 0;

CStringArray g_saGenerationNames;
