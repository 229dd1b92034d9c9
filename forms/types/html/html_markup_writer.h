// The writer of HTML layouts in the program's markup: tags are written with their '<'
// escaped as "\<" (a bare '<' would open a field reference), and the rows that depend on a
// record's values are wrapped in the 'e' and 's' text functions, so that a template
// expanded for one record yields the final HTML. The row writers build each row in a
// writer of their own, so a row is always balanced, and append it whole.
#pragma once

#include "core/text/text_buffer.h"
#include "platform/collections/containers.h"

class CHtmlMarkupWriter {
public:
    CHtmlMarkupWriter() = default;
    CHtmlMarkupWriter(const CHtmlMarkupWriter&) = delete;
    CHtmlMarkupWriter& operator=(const CHtmlMarkupWriter&) = delete;

    // Empties the tag stack and the text.
    void Reset();
    // Writes the opening tag and remembers the name as the innermost open tag.
    void OpenTag(const char* name, const char* attributes, BOOL lineEnd);
    // Closes the innermost open tag; with none open nothing is written.
    void CloseTag(BOOL lineEnd);
    // '\<', '/' for a closing tag, the name, a blank and the attributes when given, '>',
    // CR LF when asked.
    void WriteTag(const char* name, const char* attributes, BOOL opening, BOOL lineEnd);

    // A one-cell row; an empty value is a non-breaking space.
    void WriteValueRow(const char* prefix, const char* suffix, const char* value);
    // The value's row, and the alternative's too when the two keys' values differ.
    void WriteAlternativeValueRow(const char* prefix, const char* suffix, const char* value, const char* firstKey,
                                  const char* alternative, const char* secondKey);
    // A label cell of the width given in per cent and a value cell of the rest; nothing for
    // an empty value. Without `always` the row shows only for a record whose value is not
    // empty.
    void WriteLabelledValueRow(const char* labelPrefix, const char* labelSuffix, const char* valuePrefix,
                               const char* valueSuffix, int labelWidth, const char* label, const char* value,
                               BOOL always);
    // The first label's row, or, when the keys' values differ, that row and the second
    // label's row with the alternative; when they are the same, one row with the same label.
    void WriteLabelledAlternativeRow(const char* labelPrefix, const char* labelSuffix, const char* valuePrefix,
                                     const char* valueSuffix, int labelWidth, const char* firstLabel,
                                     const char* value, const char* firstKey, const char* secondLabel,
                                     const char* alternative, const char* secondKey, const char* sameLabel,
                                     BOOL always);
    // A line of its own ("\<br>"), the label followed by ":&nbsp;" when one is given;
    // nothing for an empty value.
    void WriteLineItem(const char* prefix, const char* suffix, const char* label, const char* value, BOOL always);

    CString GetText() const { return CString(m_text.GetText()); }
    void Append(const char* text) { m_text.Append(text); }

    CStringArray m_tags;
    CLargeTextBuffer m_text;
};
