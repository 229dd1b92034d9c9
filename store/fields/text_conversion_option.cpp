/*
 * Parses a text conversion option and applies it to a text in place. Parse fills the two settings
 * that Apply acts on, and Apply leaves the joining of lines to JoinTextLines, which also works on
 * its own.
 */
#include "store/fields/text_conversion_option.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "values/text/text_utilities.h"

#include <cstring>

CString JoinTextLines(const char* text, const char* separator)
{
    const char* joint = separator && *separator ? separator : ", ";
    const CString whole(text ? text : "");
    // One CR LF decides for the whole text: a lone LF then stays inside its line.
    const bool crlf = whole.Find("\r\n") >= 0;
    CStringArray lines;
    int start = 0;
    for (;;) {
        const int at = crlf ? whole.Find("\r\n", start) : whole.Find('\n', start);
        if (at < 0) {
            lines.Add(whole.Mid(start));
            break;
        }
        lines.Add(whole.Mid(start, at - start));
        start = at + (crlf ? 2 : 1);
    }
    // Only empty lines at the end go; "Oak,\r\n\r\nElm\r\n" becomes "Oak, , Elm", the middle line
    // keeping its place.
    while (lines.GetSize() > 0 && lines[lines.GetSize() - 1].IsEmpty())
        lines.RemoveAt(lines.GetSize() - 1);
    CString out;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        if (!line.IsEmpty() && line[line.GetLength() - 1] == joint[0]) {
            line = line.Left(line.GetLength() - 1);
            line.Trim();
        }
        if (i > 0)
            out += joint;
        out += line;
    }
    return out;
}

BOOL CTextConversionOption::Parse(const char* text)
{
    // Cleared first and set again only once both items are accepted, so after a failed Parse,
    // Apply changes nothing.
    m_nCaseMode = 0;
    m_nJoinLines = 0;
    CStringArray items;
    SplitString(text ? text : "", items, ";", 0, -1, '(', ')');
    if (items.GetSize() == 0)
        return TRUE;
    int mode = 0;
    // The sign is tested separately because "-0" has the value 0, which is within the range.
    if (!TextToInt32(items[0], &mode) || items[0].Find('-') >= 0 || mode < 0 || mode > 5)
        return FALSE;
    int join = 0;
    if (items.GetSize() > 1 && !TextToTriState(items[1], &join))
        return FALSE;
    m_nCaseMode = mode;
    m_nJoinLines = join;
    return TRUE;
}

void CTextConversionOption::Apply(CString& text) const
{
    if (m_nCaseMode == 0 && m_nJoinLines == 0)
        return;
    if (m_nCaseMode != 0)
        text = ChangeCase(text, unsigned(m_nCaseMode));
    if (m_nJoinLines != 0)
        text = JoinTextLines(text, ", ");
}
