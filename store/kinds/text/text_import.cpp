/*
 * Reads, writes and describes the settings string of a text import, "mode,split character,lookup
 * table", and applies it to an imported text. ParseTextImportSettings gives the settings that
 * ConvertImportedText and DescribeTextImportSettings work from. The split character matters only
 * for multi-line fields and the lookup table only for single-line ones, and the description
 * follows the same division.
 */
#include "store/kinds/text/text_import.h"

#include "core/text/lines.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "platform/collections/containers.h"
#include "store/fields/import_lookup_tables.h"
#include "values/text/text_utilities.h"

#include <cstring>

TextImportSettings ParseTextImportSettings(const char* settings)
{
    TextImportSettings result;
    if (!settings)
        return result;
    // Read in place: an import asks for every value it converts, so no piece is copied
    // before it is known to be needed (the usual "0,," needs none).
    const char* firstComma = std::strchr(settings, ',');
    const char* modeEnd = firstComma ? firstComma : settings + std::strlen(settings);
    if (firstComma) {
        const char* rest = firstComma + 1;
        // Only the first two commas divide the string, so a lookup table name may hold commas but
        // a split character may not. "3,;,Breeds" gives mode 3, ";" and "Breeds"; "2,;" gives mode
        // 2, ";" and no table.
        const char* secondComma = std::strchr(rest, ',');
        if (!secondComma) {
            result.splitCharacter = rest;
        } else {
            if (secondComma > rest)
                result.splitCharacter = CString(rest, int(secondComma - rest));
            if (secondComma[1])
                result.lookupTable = secondComma + 1;
        }
    }
    int mode = 0;
    // A single digit from 0 to 5 is read without making a copy. Anything else goes through
    // TextToInt32, and a number out of range, such as 7, leaves the default mode in place.
    if (modeEnd - settings == 1 && *settings >= '0' && *settings <= '5')
        result.mode = *settings - '0';
    else if (TextToInt32(CString(settings, int(modeEnd - settings)), &mode) && mode >= 0 && mode <= 5)
        result.mode = mode;
    return result;
}

CString MakeTextImportSettings(int mode, const char* splitCharacter, const char* lookupTable)
{
    CString result;
    // Null pointers become empty strings because "%s" must not be given null: mode 0 with two
    // nulls gives "0,,".
    result.Format("%d,%s,%s", mode, splitCharacter ? splitCharacter : "", lookupTable ? lookupTable : "");
    return result;
}

CString DescribeTextImportSettings(const char* settings, bool multiLine)
{
    const TextImportSettings parsed = ParseTextImportSettings(settings);
    CString result = CaseConversionName(static_cast<unsigned>(parsed.mode));
    if (multiLine && !parsed.splitCharacter.IsEmpty())
        AppendWithComma(result, "multiline split at " + parsed.splitCharacter);
    if (!multiLine && !parsed.lookupTable.IsEmpty())
        AppendWithComma(result, "lookup via " + parsed.lookupTable);
    return result;
}

CString ConvertImportedText(const char* text, const TextImportSettings& settings, bool multiLine)
{
    // The case conversion comes first, so the split and the lookup below both see the converted
    // text, not the text as imported.
    CString converted = ChangeCase(text ? text : "", static_cast<unsigned>(settings.mode));
    if (multiLine) {
        // A text from a file written elsewhere may already carry CR LF: made LF first, its
        // line breaks would otherwise come out as CR CR LF.
        CString lf;
        CrLfToLf(lf, converted);
        if (!settings.splitCharacter.IsEmpty()) {
            // The split character becomes one more line break, so both kinds are split together:
            // "a\r\nb;c" with ";" goes through "a\nb\nc" and ends as "a\r\nb\r\nc".
            lf.Replace(settings.splitCharacter, "\n");
            CStringArray items;
            SplitStringAtChar(lf, items, '\n', SPLIT_TRIM, -1, '(', ')');
            TrimStringArray(&items);
            lf = JoinStrings(items, "\n");
        }
        LfToCrLf(converted, lf);
        return converted;
    }
    if (!settings.lookupTable.IsEmpty())
        if (const char* value = GetImportLookupTable(settings.lookupTable)->Lookup(converted))
            converted = value;
    return converted;
}
