/*
 * Cleans, filters and splits the texts of the web database, and swaps record numbers for sequence
 * numbers in a finished record line. The functions share no state: each works on its arguments
 * alone, and field cleaning and keyword splitting build on the same trimming. The writer numbers a
 * record line first, then removes its accents if that is wanted, and filters and trims it last.
 */
#include "exchange/export/webdb/web_database_lines.h"

#include "core/text/folding.h"
#include "core/text/value_text.h"

#include <cstring>

namespace {

bool IsWebBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

bool IsKeptCharacter(char ch)
{
    // The folded form only decides; the caller keeps the character itself, so an accented letter
    // stays accented unless RemoveWebAccents ran before.
    if (IsAsciiLetter(FoldChar(ch)))
        return true;
    if (ch >= '0' && ch <= '9')
        return true;
    // strchr also finds the zero that ends its list, so without the test for 0 a zero byte inside
    // the text would be kept.
    return ch != 0 && std::strchr(" |_-'@$%*()+=[]{}#~;:.,/?\"", ch) != nullptr;
}

} // namespace

void TrimWebBlanks(CString& text)
{
    const char* p = text.GetString();
    int start = 0;
    int end = text.GetLength();
    while (start < end && IsWebBlank(p[start]))
        ++start;
    while (end > start && IsWebBlank(p[end - 1]))
        --end;
    if (start > 0 || end < text.GetLength())
        text = text.Mid(start, end - start);
}

CString CleanWebField(const CString& text)
{
    CString clean = text;
    clean.Remove('|');
    TrimWebBlanks(clean);
    return clean;
}

CString FilterWebLine(const CString& text)
{
    std::string kept;
    kept.reserve(std::size_t(text.GetLength()));
    const char* p = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i)
        if (IsKeptCharacter(p[i]))
            kept += p[i];
    return CString(kept.data(), int(kept.size()));
}

CString RemoveWebAccents(const CString& text)
{
    CString plain = text;
    FoldString(plain);
    return plain;
}

void GetWebKeywords(const CString& name, BOOL removeAccents, CStringArray& words)
{
    words.RemoveAll();
    const CString text = removeAccents ? FilterWebLine(RemoveWebAccents(name)) : name;
    auto addPiece = [&](std::string& piece) {
        CString word(piece.data(), int(piece.size()));
        piece.clear();
        word = CleanWebField(word);
        if (word.IsEmpty())
            return;
        char* p = word.GetBuffer(word.GetLength());
        for (int i = 0; i < word.GetLength(); ++i)
            if (p[i] >= 'A' && p[i] <= 'Z')
                p[i] = char(p[i] - 'A' + 'a');
        word.ReleaseBuffer(word.GetLength());
        words.Add(word);
    };
    std::string piece;
    int depth = 0;
    const char* p = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = p[i];
        // Depth counts open parentheses. A ")" with none open leaves it at 0, and a "(" that is
        // never closed keeps the rest of the name in one word.
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        // "Anna (of the Hill) Bell" gives "anna", "(of the hill)" and "bell". Two spaces in a row
        // give an empty piece, which addPiece drops.
        if (c == ' ' && depth == 0) {
            addPiece(piece);
            continue;
        }
        piece += c;
    }
    addPiece(piece);
}

BOOL NumberWebRecordLine(CString& line, CString& indexKey, const WebRecordNumbering& numbering, CString& error)
{
    indexKey.Empty();
    const char* text = line.GetString();
    const int length = line.GetLength();
    int bars[5];
    int found = 0;
    for (int i = 0; i < length && found < 5; ++i)
        if (text[i] == '|')
            bars[found++] = i;
    // A line without a bar has no ID to number: it passes unchanged and its index key stays empty.
    if (found == 0)
        return TRUE;
    CString id = line.Left(bars[0]);
    TrimWebBlanks(id);
    const LONG sequence = numbering.sequenceOfText ? numbering.sequenceOfText(id) : -1;
    if (sequence < 0) {
        error.Format("Invalid record ID '%s' seen - probably you have an invalid custom string set", id.GetString());
        return FALSE;
    }
    indexKey = IntToText(int(sequence));
    if (found < 5)
        return TRUE;
    CString parents[2] = {line.Mid(bars[2] + 1, bars[3] - bars[2] - 1), line.Mid(bars[3] + 1, bars[4] - bars[3] - 1)};
    const char* const kinds[2] = {"sire", "dam"};
    for (int k = 0; k < 2; ++k) {
        CString& field = parents[k];
        TrimWebBlanks(field);
        if (field.IsEmpty() || field == "-1")
            continue;
        int number = 0;
        // A parent that is not exported is normal and becomes "-1". Only the number of an exported
        // record goes on to the exact text test, so "007" for exported record 7 fails the line.
        if (!TextToInt32(field, &number) || !numbering.isExported || !numbering.isExported(LONG(number))) {
            field = "-1";
            continue;
        }
        const LONG parent = numbering.sequenceOfText ? numbering.sequenceOfText(field) : -1;
        if (parent < 0) {
            error.Format("Invalid %s ID '%s' seen - probably you have an invalid custom string set", kinds[k],
                         field.GetString());
            return FALSE;
        }
        field = IntToText(int(parent));
    }
    // With 12 numbered 0, 7 numbered 3 and 8 not exported, "12|Rex|2001|7|8|x" becomes
    // "0|Rex|2001|3|-1|x". The first Mid takes the name, the date and the third bar with them.
    line = indexKey + "|" + line.Mid(bars[0] + 1, bars[2] - bars[0]) + parents[0] + "|" + parents[1] +
        line.Mid(bars[4]);
    return TRUE;
}
