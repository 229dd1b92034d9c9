/*
 * Builds HTML as template text: tags collect in m_text while m_tags holds the names still to be
 * closed, innermost last. The row methods fill local writers and append the finished string, so
 * the caller's tag stack stays as it was. Where a row hangs on a record's values, the code does
 * not decide itself but writes a text function that settles it when the template is expanded.
 */
#include "forms/types/html/html_markup_writer.h"

#include <string>

namespace {
// Building a std::string from a null pointer is undefined, so null becomes the empty string before
// any joining.
std::string Str(const char* text)
{
    return text ? text : "";
}

bool Empty(const char* text)
{
    return !text || !*text;
}

std::string Percent(int value)
{
    return std::to_string(value);
}
} // namespace

void CHtmlMarkupWriter::Reset()
{
    m_tags.RemoveAll();
    m_text.Assign("");
}

// Leaves m_tags alone: a tag opened by a direct call here is not closed by a later CloseTag.
void CHtmlMarkupWriter::WriteTag(const char* name, const char* attributes, BOOL opening, BOOL lineEnd)
{
    CTextBuffer tag;
    tag.Assign("\\<");
    if (!opening)
        tag.AppendText("/");
    if (!Empty(name))
        tag.AppendText(name);
    if (!Empty(attributes)) {
        tag.AppendText(" ");
        tag.AppendText(attributes);
    }
    tag.AppendText(">");
    if (lineEnd)
        tag.AppendText("\r\n");
    m_text.Append(tag.GetText());
}

void CHtmlMarkupWriter::OpenTag(const char* name, const char* attributes, BOOL lineEnd)
{
    WriteTag(name, attributes, TRUE, lineEnd);
    m_tags.Add(name ? name : "");
}

void CHtmlMarkupWriter::CloseTag(BOOL lineEnd)
{
    const INT_PTR count = m_tags.GetSize();
    if (count == 0)
        return;
    // Copied out before RemoveAt, which destroys the array's element.
    const CString name = m_tags[count - 1];
    m_tags.RemoveAt(count - 1);
    WriteTag(name, nullptr, FALSE, lineEnd);
}

void CHtmlMarkupWriter::WriteValueRow(const char* prefix, const char* suffix, const char* value)
{
    CHtmlMarkupWriter row;
    row.OpenTag("tr", nullptr, FALSE);
    row.OpenTag("td", "width=\"100%\"", FALSE);
    row.Append(prefix ? prefix : "");
    row.Append(Empty(value) ? "&nbsp;" : value);
    row.Append(suffix ? suffix : "");
    row.CloseTag(FALSE);
    row.CloseTag(FALSE);
    Append(row.m_text.GetText());
}

void CHtmlMarkupWriter::WriteAlternativeValueRow(const char* prefix, const char* suffix, const char* value,
                                                 const char* firstKey, const char* alternative,
                                                 const char* secondKey)
{
    if (Empty(alternative)) {
        WriteValueRow(prefix, suffix, value);
        return;
    }
    CHtmlMarkupWriter first, second;
    first.WriteValueRow(prefix, suffix, value);
    second.WriteValueRow(prefix, suffix, alternative);
    const std::string a = first.m_text.GetText(), b = second.m_text.GetText();
    // The 's' function gets the two keys, the text for equal keys and the text for differing keys.
    // Keys K1 and K2 with rows A and B give "[s[mK1],[mK2],[mA],[mAB]]".
    Append(("[s[m" + Str(firstKey) + "],[m" + Str(secondKey) + "],[m" + a + "],[m" + a + b + "]]").c_str());
}

void CHtmlMarkupWriter::WriteLabelledValueRow(const char* labelPrefix, const char* labelSuffix,
                                              const char* valuePrefix, const char* valueSuffix, int labelWidth,
                                              const char* label, const char* value, BOOL always)
{
    if (Empty(value))
        return;
    // The two widths add up to 100: 30 gives cells of 30% and 70%, so labelWidth has to lie
    // between 0 and 100.
    const std::string labelCell = "width=\"" + Percent(labelWidth) + "%\"";
    const std::string valueCell = "width=\"" + Percent(100 - labelWidth) + "%\"";
    CHtmlMarkupWriter row;
    // The function's text is the row cut in two around the value's place. That place is marked '!'
    // here and not '%' as in WriteLineItem, since the width attributes hold '%' signs of their
    // own.
    if (!always)
        row.Append("[,!e,[m");
    row.OpenTag("tr", nullptr, FALSE);
    row.OpenTag("td", labelCell.c_str(), FALSE);
    row.Append((Str(labelPrefix) + (Empty(label) ? std::string("&nbsp;") : Str(label)) + Str(labelSuffix)).c_str());
    row.CloseTag(FALSE);
    row.OpenTag("td", valueCell.c_str(), FALSE);
    row.Append(valuePrefix ? valuePrefix : "");
    // Without `always` the value stands as the placeholder '!' of the 'e' function, which
    // puts the record's value there when it is not empty.
    row.Append(always ? value : "]!");
    // The "]" before the placeholder ended the first "[m" group, so the rest of the row needs a
    // new one.
    if (!always)
        row.Append("[m");
    row.Append(valueSuffix ? valueSuffix : "");
    row.CloseTag(FALSE);
    row.CloseTag(FALSE);
    if (!always)
        row.Append(("],[m" + Str(value) + "]]").c_str());
    // Stands after the closing "]]", so the line end is written whether or not the record's value
    // is empty.
    row.Append("\r\n");
    Append(row.m_text.GetText());
}

void CHtmlMarkupWriter::WriteLabelledAlternativeRow(const char* labelPrefix, const char* labelSuffix,
                                                    const char* valuePrefix, const char* valueSuffix, int labelWidth,
                                                    const char* firstLabel, const char* value, const char* firstKey,
                                                    const char* secondLabel, const char* alternative,
                                                    const char* secondKey, const char* sameLabel, BOOL always)
{
    if (Empty(alternative)) {
        WriteLabelledValueRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, labelWidth, firstLabel, value,
                              always);
        return;
    }
    CHtmlMarkupWriter first, second, same;
    first.WriteLabelledValueRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, labelWidth, firstLabel, value,
                                always);
    second.WriteLabelledValueRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, labelWidth, secondLabel,
                                 alternative, always);
    same.WriteLabelledValueRow(labelPrefix, labelSuffix, valuePrefix, valueSuffix, labelWidth, sameLabel, value,
                               always);
    const std::string a = first.m_text.GetText(), b = second.m_text.GetText(), c = same.m_text.GetText();
    // Unlike in WriteAlternativeValueRow, equal keys show a row of their own, labelled sameLabel.
    // If value is empty but alternative is not, a and c are both empty: differing keys then show
    // just the second row, and equal keys show nothing.
    Append(("[s[m" + Str(firstKey) + "],[m" + Str(secondKey) + "],[m" + c + "],[m" + a + b + "]]").c_str());
}

void CHtmlMarkupWriter::WriteLineItem(const char* prefix, const char* suffix, const char* label, const char* value,
                                      BOOL always)
{
    if (Empty(value))
        return;
    const std::string labelPart = Empty(label) ? std::string() : Str(label) + ":&nbsp;";
    // In the 'e' form '%' marks the value's place: label "Born" and value "V" give
    // "[mBorn:&nbsp;]%" and, as the last argument, "[mV]".
    if (always)
        Append(("\\<br>" + Str(prefix) + labelPart + Str(value) + Str(suffix)).c_str());
    else
        Append(("[e,\\<br>" + Str(prefix) + "[m" + labelPart + "]%" + Str(suffix) + ",[m" + Str(value) + "]]").c_str());
}
