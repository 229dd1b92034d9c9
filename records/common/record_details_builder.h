// The Record Details text of a record: a column of labelled lines, one per field that has a
// value, in sections separated by blank lines. Every line is kept twice, once in the markup
// of document forms (bold label, a tab to the value column, the value) and once for text
// forms (labels right-aligned in a column as wide as the longest label, continuation lines
// indented under the value). Lines whose value is empty vanish when the text is printed,
// through the markup's conditional text function, so a record type lists every field it
// has and the printed sheet shows only those that are filled.
//
// Labels are term-placeholder texts ("~DateOfBirth~"); fields are internal field names
// ("DateOfBirth"); a prefix names a linked record's fields ("Father").
#pragma once

#include "platform/base/cstring.h"

#include <initializer_list>
#include <vector>

class CRecordDetailsBuilder {
public:
    static constexpr int kDocumentForm = 0;
    static constexpr int kTextForm = 1;

    void Clear();
    void Copy(const CRecordDetailsBuilder& other) { *this = other; }
    // A blank line after the lines added so far.
    void StartSection();
    // One line; the pattern ("%" for the value when null) shapes the value in the document text.
    void AddLine(const char* label, const char* textMarkup, const char* documentMarkup,
                 const char* pattern = nullptr);
    void AddField(const char* label, const char* field, const char* pattern = nullptr);
    // One line per field, in order.
    struct FieldLine {
        const char* label;
        const char* field;
    };
    void AddFields(std::initializer_list<FieldLine> lines);
    // A new section, then a multi-value field printed one value per line.
    void AddJoinedField(const char* label, const char* field);
    // A new section, then a long text printed under its label.
    void AddMultilineField(const char* label, const char* field);
    // A value printed in the highlight style of "<prefix>TitleHighlightStyle".
    void AddHighlightedField(const char* label, const char* suffix, const char* prefix);
    // A linked animal's short titled name in its title highlight style.
    void AddTitleField(const char* label, const char* prefix);
    // A linked contact's name, address, phone, fax, e-mail and web site.
    void AddContactBlock(const char* label, const char* prefix);
    // The section of the 21 user-defined fields, each labelled with the user's name for it.
    void AddUserFields();
    void AddNotes();
    // Source, creation and last update, history.
    void AddAdminFields();
    // The other's lines after these, its sections kept where they were among its lines.
    void Append(const CRecordDetailsBuilder& other);
    // The longest label as stored (placeholders not expanded); 0 for none.
    int LongestLabelLength() const;
    // kDocumentForm or kTextForm; any other kind gives an empty text.
    CString GetText(int kind) const;

    int GetLineCount() const { return int(m_labels.size()); }
    const CString& GetDocumentText() const { return m_strDocumentText; }
    const std::vector<int>& GetSectionPositions() const { return m_sectionPositions; }

private:
    CString TextFormText() const;

    CString m_strDocumentText;
    std::vector<CString> m_labels;
    std::vector<CString> m_textMarkups;
    // For each section break, the index of the last line before it (-1: before any line).
    std::vector<int> m_sectionPositions;
};
