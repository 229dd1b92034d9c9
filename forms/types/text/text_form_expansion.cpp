/*
 * Turns a text form's templates into plain text for one record and carries the resulting lines to
 * the clipboard or a file. Both expanding functions pass title and body separately through the
 * same template step, then replace the caller's line array with the wrapped body. The view path
 * tidies the body's line breaks before wrapping; the other wraps the body as expanded.
 */
#include "forms/types/text/text_form_expansion.h"

#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/process/services.h"
#include "core/text/lines.h"
#include "forms/types/text/text_form.h"
#include "store/registers/record_register.h"
#include "values/markup/markup.h"
#include "values/text/text_functions.h"

#include <cstdio>
#include <string>

// A null template counts as empty. Without a register the field step is skipped, but text
// functions and markup are still processed.
CString ExpandTextFormTemplate(CRecordRegister* reg, LONG n, const char* templ)
{
    CString expanded = templ ? templ : "";
    // Values go in protected and come out as typed: a "[", "{" or "_" of a name is no text
    // function, markup code or blank of the template's.
    if (reg)
        reg->ExpandRecordTemplate(expanded, n, templ ? templ : "", nullptr, nullptr, kExpandForMarkup);
    return MarkupToPlainText(EvaluateTextFunctions(expanded));
}

void ExpandTextForm(const CTextForm& form, CRecordRegister* reg, LONG n, CString& title, CStringArray& lines)
{
    title = ExpandTextFormTemplate(reg, n, form.m_settings.m_strTitle);
    const CString text = ExpandTextFormTemplate(reg, n, form.m_strText);
    lines.RemoveAll();
    WrapTextLines(lines, text, form.m_settings.m_nMaxLineLength);
}

CString JoinTextFormLines(const CStringArray& lines)
{
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i) {
        text += lines[i];
        text += "\r\n";
    }
    return text;
}

CString JoinLinesForClipboard(const CStringArray& lines)
{
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

CString TidyTextFormText(const char* text)
{
    std::string lf;
    for (const char* p = text ? text : ""; *p; ++p) {
        // Only the CR of a CR LF pair goes; a lone CR stays as a character of the text.
        if (p[0] == '\r' && p[1] == '\n')
            continue;
        lf += *p;
    }
    const std::size_t first = lf.find_first_not_of('\n');
    // Text made of line breaks alone, or of nothing, ends here as an empty string.
    if (first == std::string::npos)
        return CString();
    const std::size_t last = lf.find_last_not_of('\n');
    lf = lf.substr(first, last - first + 1);
    // For example "\n\nA\n\n\nB\n" is by now "A\n\n\nB"; the third break is skipped and the result
    // is "A\r\n\r\nB".
    std::string tidy;
    int breaks = 0;
    for (char c : lf) {
        if (c == '\n') {
            // A run of three or more breaks keeps two: one empty line between the texts.
            if (++breaks <= 2)
                tidy += "\r\n";
            continue;
        }
        breaks = 0;
        tidy += c;
    }
    return CString(tidy.c_str(), static_cast<int>(tidy.size()));
}

void ExpandTextFormForView(const CTextForm& form, CRecordRegister* reg, LONG n, CString& title, CStringArray& lines)
{
    title = ExpandTextFormTemplate(reg, n, form.m_settings.m_strTitle);
    const CString text = TidyTextFormText(ExpandTextFormTemplate(reg, n, form.m_strText));
    lines.RemoveAll();
    if (!text.IsEmpty())
        WrapTextLines(lines, text, form.m_settings.m_nMaxLineLength);
}

bool WriteFormTextLines(const CStringArray& lines, const char* path, int kind, CString* error)
{
    if (error)
        error->Empty();
    auto report = [&](int code) {
        const CString message = FileErrorText(code, path, kind);
        if (error)
            *error = message;
        else
            vl::services::ErrorBox(nullptr, 0, "%s", message.GetString());
        return false;
    };
    // Binary mode keeps the C library from translating line ends, so the CR LF written below
    // reaches the file unchanged.
    FILE* stream = OpenPathFile(path, "wb");
    if (!stream)
        return report(2);
    bool written = true;
    for (int i = 0; i < lines.GetSize() && written; ++i) {
        const CString& line = lines[i];
        // An empty line writes zero bytes, which equals its length and so counts as success.
        written = std::fwrite(line.GetString(), 1, std::size_t(line.GetLength()), stream) == std::size_t(line.GetLength()) &&
                  std::fwrite("\r\n", 1, 2, stream) == 2;
    }
    if (!written || std::ferror(stream)) {
        std::fclose(stream);
        return report(6);
    }
    // Closing flushes buffered output, so a write error such as a full disk may show only here.
    if (std::fclose(stream) != 0)
        return report(4);
    return true;
}
