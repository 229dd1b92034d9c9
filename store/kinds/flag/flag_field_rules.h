// The rules of the flag kind that need no field table or record: the words of a flag
// field, its import settings ("words for 0:words for 1:words for no value") and how they
// read an imported text, and the Find + Replace rule of a flag.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CStringArray;

// Entry i of a word list without its '&' (the letter a radio button underlines); empty
// when the list is missing or shorter.
CString FlagWordAt(const CStringArray* words, int i);
CString RemoveAmpersands(const CString& text);

// Cuts import settings into their three parts: before the first ':', up to the next ':',
// and the rest. A text without ':' gives three empty parts.
void ParseFlagImportSettings(const CString& settings, CString parts[3]);
// The settings the import words give: entry 0, ':', entry 1, and ':' and entry 2 when the
// list has a third entry that is not empty.
CString DefaultFlagImportSettings(const CStringArray* importWords);
// "No='No,N', Yes='Yes,Y'" (with a third display word, ", Don't Know='...'"); the import
// words stand in for empty parts.
CString DescribeFlagImportSettings(const CString& settings, const CStringArray* displayWords,
                                   const CStringArray* importWords);

// What an imported text means under the settings. The words of each part are separated by
// commas or blanks and compared ignoring case (and accents).
enum FlagImportResult {
    FLAG_IMPORT_UNRECOGNISED = -1,
    FLAG_IMPORT_NO = 0,
    FLAG_IMPORT_YES = 1,
    FLAG_IMPORT_NO_VALUE = 2, // the third part matched, or the text is empty
};
// A null text or settings reads as an empty one.
FlagImportResult ReadFlagImportText(const char* text, const char* settings);

// A Find + Replace rule of the flag kind.
struct FlagReplaceRule {
    int mode = 2;       // 0 the value equals the condition, 1 any set value, 2 no value
    BOOL clear = FALSE; // the value is made not set
    DWORD condition = 0;
    DWORD replacement = 0;
};

// What a rule wants of the value's not-set flag after applying it.
enum FlagStateChange { FLAG_STATE_UNCHANGED = -1, FLAG_STATE_SET = 0, FLAG_STATE_NOT_SET = 1 };

// Applies the rule to a value given its not-set flag and value word. TRUE when the word
// changed; *state tells what the not-set flag must become.
BOOL ApplyFlagReplaceRule(const FlagReplaceRule& rule, BOOL notSet, DWORD& value, int* state);
