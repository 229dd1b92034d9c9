// The one genetics configuration the program works with at a time, and the few texts that
// go with it: the explanation every genetics feature shows while there is none, and the
// sex letters that predicted offspring carry. The loader (genetics/config) fills it; every
// other genetics part only reads it.
#pragma once

#include "platform/base/cstring.h"

class CGeneticsConfiguration;

// None while no configuration is loaded.
CGeneticsConfiguration* GetCurrentGeneticsConfiguration();
// Takes the configuration over, deleting the one before (null leaves none).
void SetCurrentGeneticsConfiguration(CGeneticsConfiguration* configuration);
void DeleteCurrentGeneticsConfiguration();

// Whether the last load attempt failed; an unforced load does not try again after that.
bool IsGeneticsLoadFailed();
void SetGeneticsLoadFailed(bool failed);

// Empty while a configuration is current; otherwise the explanation shown in place of
// every genetics result.
CString GetCurrentGeneticsUnavailableText();
extern const char kGeneticsUnavailableText[];

// " (F)" and " (M)" from the terms "~FemaleLetter~" and "~MaleLetter~"; rebuilt at each load.
void RebuildGeneticsSexSuffixes();
const CString& GetGeneticsSexSuffix(int sex);
// The text with the suffix of the sex appended (sex 2: nothing).
CString AppendGeneticsSexSuffix(const CString& text, int sex);
