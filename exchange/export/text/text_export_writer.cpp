/*
 * Turns an export layout and a record number into one finished line of text. The constructor does
 * the work that is the same for every record: it reads the output fields and, for an export
 * string, cuts the string into pieces, expands its own text and finds its delimiters.
 * GetRecordLine then expands only what depends on the record and encloses the values, while
 * AppendExportLine adds the line ends afterwards. The writer keeps references to the register and
 * the layout, so both must outlive it.
 */
#include "exchange/export/text/text_export_writer.h"

#include "core/text/folding.h"
#include "core/text/lines.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"

namespace {

// The record number that names no record.
constexpr LONG kNoRecordNumber = 0x100000;

// A lone CR counts as a line break here as well, although AppendExportLine passes it on unchanged.
bool NeedsEnclosing(const CString& value, char delimiter, char enclosing)
{
    return value.Find(delimiter) >= 0 || value.Find(enclosing) >= 0 || value.Find('\n') >= 0 || value.Find('\r') >= 0;
}

// For the value a"b and a double quote the result is "a""b". The preallocated length covers the
// two outer characters; doubled ones make the string grow.
CString Enclose(const CString& value, char enclosing)
{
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

} // namespace

// With a quotation character every value is enclosed, even an empty one. With none and a comma as
// delimiter, Rex stays Rex but Rex, Jr becomes "Rex, Jr".
CString QuoteExportValue(const CString& value, char delimiter, char quote)
{
    if (quote)
        return Enclose(value, quote);
    return NeedsEnclosing(value, delimiter, '"') ? Enclose(value, '"') : value;
}

// Here a quotation character only says what to enclose with, not that every value is enclosed.
// With the delimiter ; and the quotation character ' the value x;y becomes 'x;y', while a"b stays
// as it is.
CString QuoteExportStringValue(const CString& value, const CString& delimiters, char quote)
{
    const char enclosing = quote ? quote : '"';
    const bool needs = value.FindOneOf(delimiters) >= 0 || value.Find(enclosing) >= 0 || value.Find('\n') >= 0 ||
        value.Find('\r') >= 0;
    return needs ? Enclose(value, enclosing) : value;
}

// "<Name>,<RegNo>" gives the value <Name>, the text "," and the value <RegNo>. A function such as
// "[a<b>c]" stays one value, because the > closes the reference while the bracket is still open.
// Empty pieces are dropped, and null gives no pieces.
std::vector<ExportStringPiece> SplitExportString(const char* exportString)
{
    std::vector<ExportStringPiece> pieces;
    std::string piece;
    auto finish = [&](bool value) {
        if (!piece.empty())
            pieces.push_back({CString(std::string_view(piece)), value});
        piece.clear();
    };
    // Read as the template's references are read ("\\<" is a literal "<"; references nest)
    // and as the text functions are (brackets nest; inside a reference they are its own).
    int references = 0;
    int brackets = 0;
    char previous = 0;
    for (const char* p = exportString ? exportString : ""; *p; ++p) {
        const char c = *p;
        // The backslash is already in the piece and stays there, so the later expansion still sees
        // the escaped form.
        const bool escaped = c == '<' && previous == '\\';
        previous = escaped ? 0 : c;
        if (escaped) {
            piece += c;
            continue;
        }
        if (references == 0 && brackets == 0 && (c == '<' || c == '[')) {
            finish(false);
            piece += c;
            if (c == '<')
                references = 1;
            else
                brackets = 1;
            continue;
        }
        piece += c;
        if (c == '<') {
            ++references;
        } else if (c == '>' && references > 0) {
            --references;
        } else if (references == 0 && c == '[') {
            ++brackets;
        } else if (references == 0 && c == ']' && brackets > 0) {
            --brackets;
        } else {
            continue;
        }
        if (references == 0 && brackets == 0)
            finish(true);
    }
    // A reference or function left open is a value to the end.
    finish(references > 0 || brackets > 0);
    return pieces;
}

void AppendExportLine(std::string& out, const CString& line)
{
    const char* text = line.GetString();
    const int length = line.GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        // Only the CR of a CR LF pair is dropped, since the LF after it writes both characters.
        // Both "a\nb" and "a\r\nb" come out as "a\r\nb\r\n".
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
    // Each configured column gets a field, readable or not, so headings and values keep the same
    // number and order of columns.
    for (int i = 0; i < columns.GetSize(); ++i) {
        auto field = std::make_unique<CAdornedOutputField>();
        field->Reset();
        // A column that does not read stays a reset field: an empty column.
        if (!field->SetFromSettingsString(columns[i]))
            field->Reset();
        m_fields.push_back(std::move(field));
    }
    if (layout.m_settings.useExportString) {
        m_stringPieces = SplitExportString(layout.m_settings.exportString);
        // The layout's delimiter may also be one of the four fixed characters; the search in
        // m_stringDelimiters keeps it from being added twice. For "<Name>; <RegNo>" in a comma
        // layout only the semicolon is found, so the value "Red, white" is not enclosed.
        const char candidates[] = {m_delimiter, ',', ';', '\t', '|'};
        for (ExportStringPiece& piece : m_stringPieces) {
            if (piece.value)
                continue;
            piece.text = ExpandTemplateToPlainText(m_reg, kNoRecordNumber, piece.text, "", "", 0);
            for (const char c : candidates)
                if (piece.text.Find(c) >= 0 && m_stringDelimiters.Find(c) < 0)
                    m_stringDelimiters += c;
        }
        if (m_stringDelimiters.IsEmpty())
            m_stringDelimiters = CString(m_delimiter, 1);
    }
}

// Folding works on the assembled line, so it also reaches headings and the export string's own
// text.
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
        // The layout's text and text functions are its own; each value is written as typed,
        // enclosed where it would otherwise not read back as one.
        CString expanded;
        for (const ExportStringPiece& piece : m_stringPieces)
            expanded += piece.value ? QuoteExportStringValue(ExpandTemplateToPlainText(m_reg, n, piece.text, "", "", 0),
                                                             m_stringDelimiters, m_quote)
                                    : piece.text;
        // Line breaks are held as LF until AppendExportLine writes them as CR LF.
        CrLfToLf(line, expanded);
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
