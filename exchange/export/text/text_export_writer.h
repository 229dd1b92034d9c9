// The lines the text export writes for one record type through an export layout: a heading
// line (field layouts with headings) and one line per record, either the export string
// expanded for the record or the layout's output fields as delimited columns.
//
// A column is enclosed in the quotation character when the layout has one; a quotation
// character inside a value is then doubled. Without one, a value that holds the delimiter,
// a double quote or a line break is enclosed in double quotes (with its double quotes
// doubled), so that every column still reads back as one. Every line break, inside a value
// or at the end of a line, is written as CR LF.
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
};
