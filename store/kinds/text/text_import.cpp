#include "store/kinds/text/text_import.h"

#include "core/text/lines.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "platform/collections/containers.h"
#include "store/fields/import_lookup_tables.h"
#include "values/text/text_utilities.h"

TextImportSettings ParseTextImportSettings(const char* settings)
{
    TextImportSettings result;
    if (!settings)
        return result;
    const CString text = settings;
    const int firstComma = text.Find(',');
    CString modePart = firstComma < 0 ? text : text.Left(firstComma);
    if (firstComma >= 0) {
        const CString rest = text.Mid(firstComma + 1);
        const int secondComma = rest.Find(',');
        if (secondComma < 0) {
            result.splitCharacter = rest;
        } else {
            result.splitCharacter = rest.Left(secondComma);
            result.lookupTable = rest.Mid(secondComma + 1);
        }
    }
    int mode = 0;
    if (TextToInt32(modePart, &mode) && mode >= 0 && mode <= 5)
        result.mode = mode;
    return result;
}

CString MakeTextImportSettings(int mode, const char* splitCharacter, const char* lookupTable)
{
    CString result;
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
    CString converted = ChangeCase(text ? text : "", static_cast<unsigned>(settings.mode));
    if (multiLine) {
        // A text from a file written elsewhere may already carry CR LF: made LF first, its
        // line breaks would otherwise come out as CR CR LF.
        CString lf;
        CrLfToLf(lf, converted);
        if (!settings.splitCharacter.IsEmpty()) {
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
