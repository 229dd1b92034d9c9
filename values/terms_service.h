// The term dictionary and the expansion of term placeholders ("~Animal~", "~AppName~")
// in the program's texts. RegisterTerm fills the dictionary; InstallTermsService makes
// core's texts expand through it too.
#pragma once

#include "platform/cstring.h"

class CMapStringToString;

// Adds or replaces a term; a value may hold several lines, which ",n" selects.
void RegisterTerm(const char* name, const char* value);
// The term's value, or false when it is not registered.
bool LookupTerm(const char* name, CString& value);
// Forgets every term (start-up and tests).
void ClearTerms();

// Every delimited name is replaced by its value from terms (null: the dictionary), then
// fallback; ",n" after a name picks line n (from 0); "@" takes the next argument (a text)
// as the name; a name found nowhere is written bare. Null text: result emptied, null.
const char* ExpandTerms(const char* text, CString& result, const CMapStringToString* terms = nullptr,
                        const CMapStringToString* fallback = nullptr, char open = '~', char close = '~', ...);

void InstallTermsService();
