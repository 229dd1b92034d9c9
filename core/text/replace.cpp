/*
 * Replaces text in strings and tidies strings in place. ReplaceAll sends one-character searches to
 * ReplaceCharWithText and handles longer ones itself, overwriting a copy when both texts have
 * equal length and otherwise measuring the result before writing it. ReplaceAllCopy and
 * ReplaceCharInBuffer lead into these two. ReplaceUntilAbsent differs in that it rescans its own
 * output.
 */
#include "core/text/replace.h"

#include "core/text/text_buffer.h"

#include <climits>
#include <cstring>
#include <new>

namespace {
// A length of 0 or more is used as given; a negative one asks for strlen, capped at what an int
// can hold.
int SourceLength(const char* source, int length)
{
    if (length >= 0)
        return length;
    std::size_t n = std::strlen(source);
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

} // namespace

CString ReplaceAll(const char* source, const char* search, const char* replacement, int sourceLength)
{
    std::size_t s = std::strlen(search);
    if (s < 2) {
        if (s == 0)
            return CString(source, SourceLength(source, sourceLength));
        return ReplaceCharWithText(source, search[0], replacement, sourceLength);
    }
    const int n = SourceLength(source, sourceLength);
    const std::size_t r = std::strlen(replacement);

    if (s == r) {
        // Same length: the copy of the source is the result, overwritten match by match.
        CString result(source, n);
        char* out = result.GetBuffer(n);
        int i = 0;
        // The sum is taken in size_t because i plus a long search text could overflow an int.
        // Matching reads the source, not the copy, so inserted text never forms a new match.
        while (static_cast<std::size_t>(i) + s <= static_cast<std::size_t>(n)) {
            if (std::memcmp(source + i, search, s) == 0) {
                std::memcpy(out + i, replacement, r);
                i += static_cast<int>(s);
            } else {
                ++i;
            }
        }
        result.ReleaseBuffer(n);
        return result;
    }

    // First pass: the exact length of the result, so it is allocated once.
    long long total = 0;
    int i = 0;
    while (static_cast<std::size_t>(i) + s <= static_cast<std::size_t>(n)) {
        if (std::memcmp(source + i, search, s) == 0) {
            total += static_cast<long long>(r);
            i += static_cast<int>(s);
        } else {
            ++total;
            ++i;
        }
    }
    // Fewer than s bytes are left here and stay unchanged. For "aXXbXXc" with "XX" replaced by
    // "-", the loop counts 4 and this tail adds 1, giving 5.
    total += n - i;
    if (total > INT_MAX - 1)
        throw std::bad_alloc();

    CString result;
    char* out = result.GetBufferSetLength(static_cast<int>(total));
    i = 0;
    // Must take the same decisions as the counting pass, since the buffer holds exactly total
    // bytes.
    while (static_cast<std::size_t>(i) + s <= static_cast<std::size_t>(n)) {
        if (std::memcmp(source + i, search, s) == 0) {
            std::memcpy(out, replacement, r);
            out += r;
            i += static_cast<int>(s);
        } else {
            *out++ = source[i++];
        }
    }
    std::memcpy(out, source + i, static_cast<std::size_t>(n - i));
    result.ReleaseBuffer(static_cast<int>(total));
    return result;
}

CString ReplaceCharWithText(const char* source, char ch, const char* replacement, int sourceLength)
{
    const int n = SourceLength(source, sourceLength);
    std::size_t r = std::strlen(replacement);
    if (r == 1) {
        CString result(source, n);
        result.Replace(ch, replacement[0]);
        return result;
    }
    CLargeTextBuffer buffer;
    int start = 0;
    // Runs one step past the last byte so that the final run is copied too; i == n is tested
    // first, which keeps source[n] from being read.
    for (int i = 0; i <= n; ++i) {
        if (i == n || source[i] == ch) {
            // Copy the run of other bytes, then the replacement in place of the character.
            if (i > start) {
                int old = buffer.m_nLength;
                char* p = buffer.SetLength(old + (i - start));
                std::memcpy(p + old, source + start, static_cast<std::size_t>(i - start));
            }
            if (i < n && r > 0) {
                int old = buffer.m_nLength;
                char* p = buffer.SetLength(old + static_cast<int>(r));
                std::memcpy(p + old, replacement, r);
            }
            start = i + 1;
        }
    }
    return CString(buffer.GetText(), buffer.m_nLength);
}

int ReplaceUntilAbsent(CString* text, const char* search, const char* replacement)
{
    if (!text || !search || !*search)
        return 0;
    if (!replacement)
        replacement = "";
    // Every search starts again at the beginning, so a replacement that holds the search
    // text (an equal one included) would be found again for ever: leave such a call alone.
    if (std::strstr(replacement, search))
        return 0;
    const int s = static_cast<int>(std::strlen(search));
    int count = 0;
    // Joining the parts can create a new match, which is found as well: replacing "ab" by "b"
    // turns "aab" into "ab" and then "b", a count of 2, where ReplaceAll would stop at "ab".
    for (;;) {
        int at = text->Find(search);
        if (at < 0)
            return count;
        *text = text->Left(at) + replacement + text->Mid(at + s);
        ++count;
    }
}

int ReplaceUntilAbsent(CString& text, const char* search, const char* replacement)
{
    return ReplaceUntilAbsent(&text, search, replacement);
}

void CollapseBlankLines(CString* text)
{
    if (!text)
        return;
    text->Trim('\n');
    if (text->IsEmpty())
        return;
    const int n = text->GetLength();
    char* p = text->GetBuffer(n);
    int write = 0;
    for (int read = 0; read < n; ++read) {
        // A third newline in a row is dropped, so at most one blank line stays between two lines
        // of text. The test looks at bytes already written, and write never passes read, so one
        // buffer is enough.
        if (p[read] == '\n' && write >= 2 && p[write - 1] == '\n' && p[write - 2] == '\n')
            continue;
        p[write++] = p[read];
    }
    text->ReleaseBuffer(write);
}

void CollapseBlankLines(CString& text) { CollapseBlankLines(&text); }

void ToggleCase(CString* text)
{
    if (!text || text->IsEmpty())
        return;
    const int n = text->GetLength();
    char* p = text->GetBuffer(n);
    // Only ASCII letters change; their two cases lie 32 apart.
    for (int i = 0; i < n; ++i) {
        if (p[i] >= 'A' && p[i] <= 'Z')
            p[i] = static_cast<char>(p[i] + 32);
        else if (p[i] >= 'a' && p[i] <= 'z')
            p[i] = static_cast<char>(p[i] - 32);
    }
    text->ReleaseBuffer(n);
}

void ToggleCase(CString& text) { ToggleCase(&text); }

void MakeSentence(CString* text)
{
    if (!text)
        return;
    text->Trim(" \t\n\v\f\r");
    if (text->IsEmpty())
        return;
    char first = text->GetAt(0);
    if (first >= 'a' && first <= 'z')
        text->SetAt(0, static_cast<char>(first - 32));
    // The text is not empty here, so a last character exists. A second call trims the added space
    // and then finds the full stop: "hi" gives "Hi. ", and that gives "Hi.".
    char last = text->GetAt(text->GetLength() - 1);
    if (last != '.' && last != '?' && last != '!')
        *text += ". ";
}

void MakeSentence(CString& text) { MakeSentence(&text); }

CString ReplaceAllCopy(const CString& text, const char* search, const char* replacement)
{
    // A null search becomes "" and gives a plain copy; a null replacement deletes the matches.
    return ReplaceAll(text.GetString(), search ? search : "", replacement ? replacement : "", text.GetLength());
}

CString ReplaceCharInBuffer(const CLargeTextBuffer& buffer, char ch, char replacement)
{
    // A replacement of 0 makes this an empty text, so ch is then removed instead of exchanged.
    const char with[2] = {replacement, 0};
    return ReplaceCharWithText(buffer.GetText(), ch, with, buffer.m_nLength);
}

CString MakeFieldPlaceholder(const char* name)
{
    return "<" + CString(name ? name : "") + ">";
}
