/*
 * Returns changed copies of texts and paths, except for comment stripping, which edits the
 * caller's arrays in place. The text and path helpers accept a null pointer and treat it as empty
 * text. Paragraph reflow makes several replacement passes over one working string and relies on
 * their order, while path resolution compares and joins on a copy with forward slashes.
 */
#include "values/text/text_utilities.h"

#include "platform/files/file.h"
#include "values/terms/term_tables.h"
#include "values/text/char_case.h"

#include <cstring>
#include <string>

namespace {

CString ToggleCaseText(const char* text)
{
    CString result(text);
    for (int i = 0; i < result.GetLength(); ++i) {
        char ch = result[i];
        result.SetAt(i, VlIsUpper(ch) ? VlToLower(ch) : VlToUpper(ch));
    }
    return result;
}

// Replaces every non-overlapping occurrence, scanning from the start, in one pass.
std::string ReplaceEvery(const std::string& text, const std::string& search, const std::string& replacement)
{
    std::string result;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(search, from);
        if (at == std::string::npos)
            break;
        result.append(text, from, at - from);
        result += replacement;
        from = at + search.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::string NormalisePath(const char* path)
{
    std::string result(path ? path : "");
    for (char& ch : result) {
        if (ch == '\\')
            ch = '/';
    }
    return result;
}

} // namespace

CString ChangeCase(const char* text, unsigned mode)
{
    if (!text)
        text = "";
    switch (mode) {
    case 0: return text;
    case 1: return VlUpperText(text);
    case 2: return VlLowerText(text);
    case 3: {
        // Only the very first character is raised, so "HELLO. BYE" becomes "Hello. bye", and a
        // text that opens with a quote or space stays all lower case.
        CString result = VlLowerText(text);
        if (!result.IsEmpty() && VlIsLower(result[0]))
            result.SetAt(0, VlToUpper(result[0]));
        return result;
    }
    case 4: return TitleCaseText(text);
    case 5: return ToggleCaseText(text);
    default: return CString();
    }
}

CString CaseConversionName(unsigned mode)
{
    switch (mode) {
    case 1: return "make UPPER CASE";
    case 2: return "make lower case";
    case 3: return "make Sentence case.";
    case 4: return "make Title Case";
    case 5: return "tOGGLE cASE";
    default: return CString();
    }
}

// A single line break becomes a space, and a run of two, three or four becomes one, two or three
// breaks. Longer runs are split from the front: five give three breaks and a space.
CString ReflowParagraphs(const char* text)
{
    if (!text || !*text)
        return CString();
    std::string work = ReplaceEvery(text, "\r\n", "\n");
    // The breaks are counted into control characters that no text holds, so words in the
    // text that look like markers come through unchanged.
    const std::string four("\x1C"), three("\x1D"), two("\x1E");
    std::string shielded;
    for (char ch : work) {
        // A control character already in the text is written as 0x1F plus the character raised by
        // 0x20, so 0x1E becomes 0x1F 0x3E. The last loop reverses this, and no marker can be
        // confused with it.
        if (ch == '\x1C' || ch == '\x1D' || ch == '\x1E' || ch == '\x1F') {
            shielded += '\x1F';
            shielded += static_cast<char>(ch + 0x20);
        } else {
            shielded += ch;
        }
    }
    // The longest run must go first; replacing pairs first would turn four breaks into two pair
    // markers and give two breaks instead of three.
    work = ReplaceEvery(shielded, "\n\n\n\n", four);
    work = ReplaceEvery(work, "\n\n\n", three);
    work = ReplaceEvery(work, "\n\n", two);
    for (char& ch : work) {
        if (ch == '\n')
            ch = ' ';
    }
    std::string result;
    for (std::size_t i = 0; i < work.size(); ++i) {
        char ch = work[i];
        if (ch == '\x1E')
            result += "\r\n";
        else if (ch == '\x1D')
            result += "\r\n\r\n";
        else if (ch == '\x1C')
            result += "\r\n\r\n\r\n";
        else if (ch == '\x1F' && i + 1 < work.size())
            result += static_cast<char>(work[++i] - 0x20);
        else
            result += ch;
    }
    return CString(std::string_view(result));
}

// With a parallel array, a line that starts with the comment character is removed together with
// its entry; without one it stays as an empty line, so line positions hold. For ';', the lines
// "a;x", ";y", "b" with entries 1, 2, 3 become "a", "b" with 1, 3.
void StripFromCharacter(CStringArray& lines, char comment, CUIntArray* parallel)
{
    // The kept lines (and their parallel entries) close up in one pass: taking each dropped
    // line out on its own would move every later line each time.
    const int count = lines.GetSize();
    const int paired = parallel ? vl_min(count, parallel->GetSize()) : 0;
    int out = 0, outParallel = 0;
    for (int i = 0; i < count; ++i) {
        CString line = lines[i];
        const int at = line.Find(comment);
        if (at == 0 && parallel)
            continue;
        if (at > 0)
            line = line.Left(at);
        else if (at == 0)
            line.Empty();
        // The write position never passes the read position, so compacting in place overwrites no
        // line still to be read.
        lines[out++] = line;
        if (i < paired)
            (*parallel)[outParallel++] = (*parallel)[i];
    }
    lines.SetSize(out);
    if (!parallel)
        return;
    // Entries beyond the lines have no line to follow and stay.
    for (int i = count; i < parallel->GetSize(); ++i)
        (*parallel)[outParallel++] = (*parallel)[i];
    parallel->SetSize(outParallel);
}

CString SurroundText(char before, const char* text, char after)
{
    CString result;
    if (before)
        result += before;
    if (text)
        result += text;
    if (after)
        result += after;
    return result;
}

CString ResolveProgramPath(const char* path)
{
    std::string normal = NormalisePath(path);
    // A leading slash of either kind, or a colon as second character, marks a path as not
    // relative. Such a path, like an empty one, is returned with its own separators.
    bool relative = !normal.empty() && normal[0] != '/' && !(normal.size() > 1 && normal[1] == ':');
    if (!relative)
        return path ? path : "";
    std::string folder = NormalisePath(GetProgramFolder());
    // Trailing slashes go so that the join adds exactly one: "/opt/app/" and "docs\a.txt" give
    // "/opt/app/docs/a.txt", and a bare "/" becomes empty and still yields a rooted path.
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    std::size_t start = normal.find_first_not_of('/');
    return CString(std::string_view(folder + "/" + normal.substr(start == std::string::npos ? 0 : start)));
}

CString GetShortPath(const char* path)
{
    CFileStatus status;
    if (!path || !*path || !CFile::GetStatus(path, status))
        return CString();
    return path;
}
