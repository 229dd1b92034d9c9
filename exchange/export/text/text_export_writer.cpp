#include "exchange/export/text/text_export_writer.h"

#include "core/text/folding.h"
#include "core/text/lines.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"

CString QuoteExportValue(const CString& value, char delimiter, char quote)
{
    char enclosing = quote;
    if (!enclosing) {
        const bool needs = value.Find(delimiter) >= 0 || value.Find('"') >= 0 || value.Find('\n') >= 0 ||
            value.Find('\r') >= 0;
        if (!needs)
            return value;
        enclosing = '"';
    }
    CString quoted;
    quoted.Preallocate(value.GetLength() + 2);
    quoted += enclosing;
    for (int i = 0; i < value.GetLength(); ++i) {
        if (value[i] == enclosing)
            quoted += enclosing;
        quoted += value[i];
    }
    quoted += enclosing;
    return quoted;
}

void AppendExportLine(std::string& out, const CString& line)
{
    const char* text = line.GetString();
    const int length = line.GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < length && text[i + 1] == '\n')
            continue;
        if (c == '\n') {
            out += "\r\n";
            continue;
        }
        out += c;
    }
    out += "\r\n";
}

CTextExportWriter::CTextExportWriter(CRecordRegister& reg, const CExportLayout& layout)
    : m_reg(reg), m_layout(layout), m_delimiter(layout.GetDelimiterChar()), m_quote(layout.GetQuoteChar())
{
    const CStringArray& columns = layout.m_settings.outputFields;
    for (int i = 0; i < columns.GetSize(); ++i) {
        auto field = std::make_unique<CAdornedOutputField>();
        field->Reset();
        // A column that does not read stays a reset field: an empty column.
        if (!field->SetFromSettingsString(columns[i]))
            field->Reset();
        m_fields.push_back(std::move(field));
    }
}

CString CTextExportWriter::FinishLine(CString line) const
{
    if (m_layout.m_settings.removeDiacritics)
        FoldString(line);
    return line;
}

BOOL CTextExportWriter::GetHeadingLine(CString& line) const
{
    line.Empty();
    if (m_layout.m_settings.useExportString || !m_layout.m_settings.includeHeadings)
        return FALSE;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            line += m_delimiter;
        line += QuoteExportValue(m_fields[i]->GetHeading(m_reg), m_delimiter, m_quote);
    }
    line = FinishLine(line);
    return TRUE;
}

CString CTextExportWriter::GetRecordLine(LONG n) const
{
    CString line;
    if (m_layout.m_settings.useExportString) {
        // The layout's text functions are its own; the values are written as typed.
        CrLfToLf(line, ExpandTemplateToPlainText(m_reg, n, m_layout.m_settings.exportString, "", "", 0));
        return FinishLine(line);
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        CString value;
        CrLfToLf(value, ExpandTemplateToPlainText(m_reg, n, m_fields[i]->GetOutputTemplate(), "", "", 1));
        if (i > 0)
            line += m_delimiter;
        line += QuoteExportValue(value, m_delimiter, m_quote);
    }
    return FinishLine(line);
}
