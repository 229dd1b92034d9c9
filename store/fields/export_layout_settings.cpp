/*
 * Turns export layouts into single strings by nesting compact lists: a column's options become one
 * element of the column's list, the columns become one element of the layout's list, and the
 * layout is encoded last. Elements are told apart by position alone, so an empty setting is still
 * written. The two Make functions start from a default ExportLayoutSettings, change only what
 * defines the layout, and pass it to SaveToString.
 */
#include "store/fields/export_layout_settings.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"

// There are five elements even when everything is empty, with the leading "b" marking the form.
// The order of the Add calls is the format itself: moving one changes the meaning of every stored
// string.
CString OutputFieldSettings::GetSettingsString() const
{
    CStringArray parts;
    parts.Add("b");
    parts.Add(fieldName);
    // The options are encoded as a list of their own first, so that two options or none still take
    // up exactly one element and the label stays fourth.
    parts.Add(EncodeStringList(options));
    parts.Add(label);
    parts.Add(outputString);
    return EncodeStringList(parts);
}

namespace {

// Works for the three named kinds; any other number gives an empty text, which keeps the element's
// place in the layout list.
const char* DelimiterLetter(int kind)
{
    switch (kind) {
    case ExportLayoutSettings::kDelimiterTab:
        return "t";
    case ExportLayoutSettings::kDelimiterComma:
        return "c";
    case ExportLayoutSettings::kDelimiterOther:
        return "o";
    default:
        return "";
    }
}

const char* QuoteLetter(int kind)
{
    static const char* const letters[] = {"n", "s", "d", "o"};
    // The range is tested before the array is read, and the bound 4 must follow the number of
    // letters. Kind 2 gives "d"; kinds -1 and 4 give an empty text.
    return kind >= 0 && kind < 4 ? letters[kind] : "";
}

} // namespace

// Writes every setting whether or not it is in force: the other delimiter is stored even for a
// comma layout, and the output fields even when the export string is in use. A default layout
// starts "d", ";", an empty quote and an empty field list, followed by the letters "c" and "n".
CString ExportLayoutSettings::SaveToString() const
{
    CStringArray parts;
    parts.Add("d");
    parts.Add(otherDelimiter);
    parts.Add(otherQuote);
    // Each element of outputFields is already an encoded column from GetSettingsString, so this
    // adds one more level and must not be given bare field names.
    parts.Add(EncodeStringList(outputFields));
    parts.Add(DelimiterLetter(delimiterKind));
    parts.Add(QuoteLetter(quoteKind));
    parts.Add(TriStateLetter(includeHeadings));
    parts.Add(TriStateLetter(useExportString));
    parts.Add(exportString);
    parts.Add(TriStateLetter(removeDiacritics));
    return EncodeStringList(parts);
}

// Produces exactly count columns, or none when count is zero or negative. The fieldNames array
// must hold at least count entries unless it is null.
CString MakeStandardExportLayout(const char* const* fieldNames, int count)
{
    ExportLayoutSettings layout;
    for (int i = 0; i < count; ++i) {
        OutputFieldSettings field;
        // A null array or a null entry leaves the name empty but still adds the column below, so
        // later columns keep their positions: {"a_str_name", null, "a_date_birth"} with a count of
        // 3 gives three columns, the middle one without a field.
        if (fieldNames && fieldNames[i])
            field.fieldName = fieldNames[i];
        layout.outputFields.Add(field.GetSettingsString());
    }
    return layout.SaveToString();
}

CString MakeExportLayoutFromString(const char* exportString)
{
    ExportLayoutSettings layout;
    // This switch makes the export string define the layout; the field list stays empty, and the
    // delimiter and quotation settings keep their defaults.
    layout.useExportString = 1;
    layout.exportString = exportString ? exportString : "";
    return layout.SaveToString();
}
