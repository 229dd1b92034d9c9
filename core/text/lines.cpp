/*
 * Cuts texts into arrays of lines, joins them again, converts their breaks and wraps them to a
 * width. The three splitters differ in what counts as a break and in whether empty lines at the
 * end survive, and callers depend on that choice: LinesToList uses SplitTextLines, WrapTextLines
 * uses SplitLinesCrLf. Output arguments are emptied or replaced, not added to.
 */
#include "core/text/lines.h"

#include "core/text/string_helpers.h"
#include "core/text/text_buffer.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// Bytes from 0x80 are never white here, so 0xA0 stays part of a word.
inline bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
} // namespace

int ReadTextLines(CStringArray& lines, const char* text)
{
    lines.RemoveAll();
    if (!text || !*text)
        return 0;
    const char* start = text;
    const char* p = text;
    for (;;) {
        if (*p == 0) {
            lines.Add(CString(start, static_cast<int>(p - start)));
            break;
        }
        if (*p == '\r' || *p == '\n') {
            lines.Add(CString(start, static_cast<int>(p - start)));
            // A CR LF pair is taken as one break: a CR LF b LF gives "a", "b" and an empty last
            // line.
            if (*p == '\r' && p[1] == '\n')
                ++p;
            start = ++p;
            continue;
        }
        ++p;
    }
    return lines.GetSize();
}

void SplitTextLines(const char* text, CStringArray& lines)
{
    lines.RemoveAll();
    if (!text)
        text = "";
    // One CR LF anywhere decides for the whole text: a lone LF then stays inside its line, so a CR
    // LF b LF c gives two lines.
    const bool crlf = std::strstr(text, "\r\n") != nullptr;
    const char* breakText = crlf ? "\r\n" : "\n";
    const std::size_t breakLength = crlf ? 2 : 1;
    const char* start = text;
    for (;;) {
        const char* at = std::strstr(start, breakText);
        if (!at) {
            if (*start)
                lines.Add(CString(start));
            break;
        }
        lines.Add(CString(start, static_cast<int>(at - start)));
        start = at + breakLength;
    }
    while (lines.GetSize() > 0 && lines[lines.GetSize() - 1].IsEmpty())
        lines.RemoveAt(lines.GetSize() - 1);
}

void SplitLinesCrLf(CStringArray& lines, const char* text)
{
    lines.RemoveAll();
    if (!text || !*text)
        return;
    const char* start = text;
    for (;;) {
        const char* at = std::strstr(start, "\r\n");
        if (!at) {
            lines.Add(CString(start));
            break;
        }
        lines.Add(CString(start, static_cast<int>(at - start)));
        start = at + 2;
    }
}

CString JoinLines(const CStringArray& lines) { return JoinStrings(lines, "\n"); }

void JoinLinesCrLf(CString& result, const CStringArray& lines) { result = JoinStrings(lines, "\r\n"); }

void LfToCrLf(CString& result, const char* text)
{
    if (!text || !*text) {
        result.Empty();
        return;
    }
    // The text may be the result's own contents: work from a copy.
    const std::string source(text);
    std::string out;
    out.reserve(source.size() + static_cast<std::size_t>(CountChar(source.c_str(), '\n')));
    // Expects bare LF breaks: a CR is put before each LF, also where one already stands.
    for (char c : source) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    result = CString(std::string_view(out));
}

void CrLfToLf(CString& result, const char* text)
{
    if (!text || !*text) {
        result.Empty();
        return;
    }
    const std::string source(text);
    std::string out;
    out.reserve(source.size());
    for (char c : source) {
        // The CR has already been copied out, so the LF overwrites it. A CR with no LF after it
        // stays.
        if (c == '\n' && !out.empty() && out.back() == '\r')
            out.back() = '\n';
        else
            out += c;
    }
    result = CString(std::string_view(out));
}

void AssignCrLfToLf(CLargeTextBuffer& buffer, const char* text)
{
    CString converted;
    CrLfToLf(converted, text);
    buffer.Assign(converted);
}

void LinesToList(CString& result, const char* text, const char* separator)
{
    if (!separator)
        separator = ", ";
    const char c = separator[0];
    CStringArray lines;
    SplitTextLines(text, lines);
    // Trimming comes first so that a separator followed by blanks is at the line's end, and again
    // after a cut because blanks may stand before it: "Rex ," becomes "Rex " and then "Rex".
    TrimStringArray(&lines);
    bool cut = false;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString& line = lines[i];
        if (c && !line.IsEmpty() && line[line.GetLength() - 1] == c) {
            line = line.Left(line.GetLength() - 1);
            cut = true;
        }
    }
    if (cut)
        TrimStringArray(&lines);
    result = JoinStrings(lines, separator);
}

namespace {
std::string TrimmedRight(std::string s)
{
    while (!s.empty() && IsWhite(s.back()))
        s.pop_back();
    return s;
}
} // namespace

void WrapTextLines(CStringArray& lines, const char* text, int width)
{
    SplitLinesCrLf(lines, text);
    if (width <= 0)
        return;
    for (int index = 0; index < lines.GetSize(); ++index) {
        const CString line = lines[index];
        if (line.GetLength() <= width)
            continue;
        // Alternate runs of white space and of other characters.
        std::vector<std::string> runs;
        const char* p = line.GetString();
        while (*p) {
            const bool white = IsWhite(*p);
            const char* start = p;
            while (*p && IsWhite(*p) == white)
                ++p;
            runs.emplace_back(start, p);
        }
        // After this merge even runs are words and odd runs are white space, which the loop below
        // relies on. A line of white space alone becomes empty.
        if (!runs.empty() && IsWhite(runs[0][0])) {
            if (runs.size() == 1) {
                lines[index] = CString();
                continue;
            }
            runs[0] += runs[1]; // leading white space stays with the first word
            runs.erase(runs.begin() + 1);
        }
        std::vector<std::string> output;
        std::string current;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const bool whiteRun = r % 2 == 1;
            // White space is added without a width check, since it is trimmed if a break follows.
            // With width 5, "  ab cd" brings current to "  ab ", and 5 + 2 > 5 gives the lines "
            // ab" and "cd". A word longer than the width is not cut.
            if (current.empty() || whiteRun) {
                current += runs[r];
            } else if (current.size() + runs[r].size() > static_cast<std::size_t>(width)) {
                output.push_back(TrimmedRight(current));
                current = runs[r];
            } else {
                current += runs[r];
            }
        }
        current = TrimmedRight(current);
        if (!current.empty())
            output.push_back(current);
        if (output.empty()) {
            lines[index] = CString();
            continue;
        }
        lines[index] = CString(std::string_view(output[0]));
        for (std::size_t k = 1; k < output.size(); ++k)
            lines.InsertAt(index + static_cast<int>(k), CString(std::string_view(output[k])));
        // Skips the pieces just inserted: with three pieces index moves by 2 and the loop goes on
        // to the next original line.
        index += static_cast<int>(output.size()) - 1;
    }
}
