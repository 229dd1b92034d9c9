// The lines the text export writes for one record type through an export layout: a heading
// line (field layouts with headings) and one line per record, either the export string
// expanded for the record or the layout's output fields as delimited columns.
//
// A column is enclosed in the quotation character when the layout has one; a quotation
// character inside a value is then doubled. Without one, a value that holds the delimiter,
// a double quote or a line break is enclosed in double quotes (with its double quotes
// doubled), so that every column still reads back as one. An export string's text is its
// own, but each value it names (a field reference, or a text function outside any other)
// that holds a delimiter of the string, the quotation character (a double quote when the
// layout has none) or a line break is enclosed in the same way. The delimiters of a string
// are those its own text uses of the layout's delimiter, the comma, the semicolon, the tab
// and the bar ("<Name>,<RegNo>": the comma); the layout's delimiter when it uses none.
// Every line break, inside a value or at the end of a line, is written as CR LF.
#pragma once

#include "exchange/export/layouts/export_layout.h"
#include "pedigree_reports/output_fields/adorned_output_field.h"
#include "platform/base/cstring.h"

#include <memory>
#include <string>
#include <vector>

class CRecordRegister;

// The column text of one value.
CString QuoteExportValue(const CString& value, char delimiter, char quote);
// The text of one value of an export string: as it is, unless it holds one of the
// delimiters, the quotation character (a double quote for none) or a line break.
CString QuoteExportStringValue(const CString& value, const CString& delimiters, char quote);

// An export string cut into its own text and the values it names: each piece is either
// text between values, or one value (a field reference, or a bracketed text function
// outside any other, with what it holds). Expanded one by one, the pieces give what the
// whole string gives.
struct ExportStringPiece {
    CString text;
    bool value = false;
};
std::vector<ExportStringPiece> SplitExportString(const char* exportString);
// Appends the line and its line end to the output, every LF (or CR LF) of the line as CR LF.
void AppendExportLine(std::string& out, const CString& line);

class CTextExportWriter {
public:
    CTextExportWriter(CRecordRegister& reg, const CExportLayout& layout);

    // The heading line; FALSE when the layout writes none.
    BOOL GetHeadingLine(CString& line) const;
    // The line of record n.
    CString GetRecordLine(LONG n) const;

private:
    CString FinishLine(CString line) const;

    CRecordRegister& m_reg;
    const CExportLayout& m_layout;
    char m_delimiter;
    char m_quote;
    std::vector<std::unique_ptr<CAdornedOutputField>> m_fields;
    // The export string's pieces, its own text expanded once (it names no record), and the
    // delimiters it uses.
    std::vector<ExportStringPiece> m_stringPieces;
    CString m_stringDelimiters;
};
