// How a text field takes an imported text: its import settings (a case conversion, a
// split character for multi-line fields, a lookup table for single-line fields), reading
// and writing them, their one-line description, and the conversion of one text.
#pragma once

#include "platform/base/cstring.h"

// The settings an import layout starts a text field with.
constexpr const char* kDefaultTextImportSettings = "0,,";

struct TextImportSettings {
    int mode = 0;           // 0 unchanged, 1 UPPER, 2 lower, 3 Sentence, 4 Title, 5 tOGGLE
    CString splitCharacter; // multi-line fields: what separates the lines; empty for none
    CString lookupTable;    // single-line fields: the lookup table file; empty for none
};

// "mode,split,table": without a comma the whole text is the mode; the table is everything
// after the second comma, commas included. A mode that is not a whole number from 0 to 5
// counts as 0; settings are never refused. Null settings give the defaults.
TextImportSettings ParseTextImportSettings(const char* settings);
CString MakeTextImportSettings(int mode, const char* splitCharacter, const char* lookupTable);
// For the import layout's list: the case conversion, then "multiline split at x" for a
// multi-line field or "lookup via file" for a single-line one, joined with ", ".
CString DescribeTextImportSettings(const char* settings, bool multiLine);
// The imported text as the field keeps it: its case converted; a multi-line field's CR LF
// made LF first, split at the split character into trimmed lines (empty ones dropped, no
// split inside parentheses) and every line break made CR LF; a single-line field's text
// replaced by its lookup table's value when the table has its key.
CString ConvertImportedText(const char* text, const TextImportSettings& settings, bool multiLine);
