/*
 * Turns a text into the forms that lists, output, XML and HTML need, and carries out a Find +
 * Replace rule on one value. No function keeps state between calls; each works from its arguments.
 * For XML, line breaks are settled before the escaping, and for HTML, a path or address is fully
 * built before EscapeHtmlText sees it, because each step would spoil the other in the opposite
 * order. KeepSimpleHtmlTags alone lets markup through, and only stretches that SimpleTagLength has
 * measured as whole tags. ApplyTextReplaceRule tests the condition, builds the new text and then
 * reports the text change and the not-set change separately.
 */
#include "store/kinds/text/text_field_rules.h"

#include "core/files/paths.h"
#include "core/text/folding.h"
#include "core/text/lines.h"
#include "platform/collections/containers.h"
#include "store/roles/compare_operators.h"

#include <cstring>
#include <string>

BOOL TextMatchesPattern(const CString& text, const CString& pattern, DWORD flags)
{
    // The mask passes on just the position and case bits, so another bit carried in flags cannot
    // reach MatchText and mean something there.
    return MatchText(text.GetString(), pattern.GetString(), int(flags & (TEXT_MATCH_POSITION | TEXT_MATCH_IGNORE_CASE)),
                     text.GetLength(), pattern.GetLength())
        ? TRUE
        : FALSE;
}

int CompareKeyTexts(const char* a, int lengthA, const char* b, int lengthB, DWORD keyFlags)
{
    // A key may choose only the prefix and from-end comparisons. Ignoring case and placing empty
    // texts last are added here whatever keyFlags says, so those two rules hold for each caller.
    const int flags = int(keyFlags & (TEXT_KEY_PREFIX | TEXT_KEY_FROM_END)) | COMPARE_NOCASE | COMPARE_EMPTY_LAST;
    const int result = CompareText(a, b, flags, lengthA, lengthB);
    // The result is reduced to its sign, so callers get exactly -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

CString DescribeTextPattern(const CString& pattern, DWORD flags)
{
    static const char* const positions[] = {", exact match", ", left match", ", right match", ", match anywhere"};
    CString text = "'";
    text += pattern;
    text += "'";
    // The mask keeps the index within 0 to 3, the four entries, which must stay in the order of
    // the TEXT_MATCH_ values. Flags of 5 give 5 & 3 = 1, ", left match", and the remaining bit 4
    // adds ", ignore case".
    text += positions[flags & TEXT_MATCH_POSITION];
    if (flags & TEXT_MATCH_IGNORE_CASE)
        text += ", ignore case";
    return text;
}

CString TextForDisplay(const CString& text)
{
    if (text.Find('\n') < 0)
        return text;
    CStringArray lines;
    ReadTextLines(lines, text.GetString());
    CString joined;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty())
            continue;
        // The separator is written only once something has been joined, so dropped lines leave no
        // stray commas: the lines "a", "" and "b" give "a, b".
        if (!joined.IsEmpty())
            joined += ", ";
        joined += lines[i];
    }
    return joined;
}

CString TextForOutput(const CString& text)
{
    // Only the pair CR LF cuts the text; a lone LF does not. "Max\r\nBlack" gives end = 3 and
    // "Max...", and a text that begins with the pair gives just "...".
    const int end = text.Find("\r\n");
    if (end < 0)
        return text;
    return text.Left(end) + "...";
}

CString EscapeXmlText(const CString& text)
{
    CString out;
    // The loop reads the input and never out, so the "&" of a reference already written is not
    // escaped again: "a<b&c" becomes "a&#060;b&#038;c".
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (text[i]) {
        case '<':
            out += "&#060;";
            break;
        case '>':
            out += "&#062;";
            break;
        case '&':
            out += "&#038;";
            break;
        // A line break is one LF, written as the reference a reader turns back into a
        // break (a raw one would read as a blank); a CR of a CR LF pair goes.
        case '\n':
            out += "&#013;";
            break;
        case '\r':
            break;
        default:
            out += text[i];
        }
    }
    return out;
}

CString TextForXml(const CString& text)
{
    // Line breaks become LF before the escaping because EscapeXmlText drops every CR: a lone CR
    // handed straight to it would vanish and run two lines together. "a\r\nb\rc" becomes "a\nb\nc"
    // here and keeps both its breaks.
    CString lines;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            // The length is tested first because the CR may be the last character. Skipping the LF
            // makes the pair count as one break instead of two.
            if (i + 1 < text.GetLength() && text[i + 1] == '\n')
                ++i;
            lines += '\n';
        } else {
            lines += c;
        }
    }
    return EscapeXmlText(lines);
}

CString EscapeHtmlText(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (text[i]) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += text[i];
        }
    }
    return out;
}

namespace {

bool IsAsciiAlpha(char c)
{
    // Plain ranges are used, so the locale has no influence, and a byte above 127, negative where
    // char is signed, is simply not a letter.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlnum(char c)
{
    return IsAsciiAlpha(c) || (c >= '0' && c <= '9');
}

bool IsOneOf(const CString& name, const char* const* names)
{
    // The list must end with nullptr, the only thing that stops this loop. Case is ignored, so
    // "FONT" is found as "font".
    for (; *names; ++names)
        if (name.CompareNoCase(*names) == 0)
            return true;
    return false;
}

// The elements and attributes that text effects are made of.
const char* const kEffectElements[] = {"b",    "i",   "u",   "s",   "strike", "em", "strong", "font",
                                       "span", "sup", "sub", "big", "small",  "tt", nullptr};
// A tag with an attribute outside this list, such as "href" or "onclick", is rejected as a whole.
// Adding a name here widens what KeepSimpleHtmlTags copies out unescaped.
const char* const kEffectAttributes[] = {"color", "face", "size", "style", "class", nullptr};

// The length of the simple tag at text[i] ("<b>", "</font>", "<font color=\"red\">"), or 0.
int SimpleTagLength(const CString& text, int i)
{
    // The caller must have seen "<" at text[i]; it is not tested here. For <font color="red"> at i
    // = 0 the name ends at p = 5, the attribute name spans 6 to 10, the quotes stand at 12 and 16,
    // and ">" at 17 gives the length 18.
    const int n = text.GetLength();
    int p = i + 1;
    if (p < n && text[p] == '/')
        ++p;
    if (p >= n || !IsAsciiAlpha(text[p]))
        return 0;
    const int nameStart = p;
    while (p < n && IsAsciiAlnum(text[p]))
        ++p;
    // The whole run of letters and digits has to be a listed name, so "<body>" is not taken for
    // "<b>".
    if (!IsOneOf(text.Mid(nameStart, p - nameStart), kEffectElements))
        return 0;
    for (;;) {
        while (p < n && text[p] == ' ')
            ++p;
        if (p >= n)
            return 0;
        if (text[p] == '>')
            return p + 1 - i;
        // After the blanks only ">" or another attribute may follow. "<b/>", or a tag broken by a
        // tab or a line break, therefore gives 0.
        if (!IsAsciiAlpha(text[p]))
            return 0;
        const int attributeStart = p;
        while (p < n && (IsAsciiAlnum(text[p]) || text[p] == '-'))
            ++p;
        if (!IsOneOf(text.Mid(attributeStart, p - attributeStart), kEffectAttributes))
            return 0;
        // An attribute needs a value, with "=" and the double quote directly after its name;
        // color=red without quotes is rejected. Testing p + 1 against n first keeps both reads
        // inside the text.
        if (p + 1 >= n || text[p] != '=' || text[p + 1] != '"')
            return 0;
        p += 2;
        while (p < n && text[p] != '"') {
            // The value is later copied out unescaped with its tag, so a character that
            // EscapeHtmlText would have to change rejects the whole tag.
            if (text[p] == '<' || text[p] == '>' || text[p] == '&' || text[p] == '\'')
                return 0;
            ++p;
        }
        if (p >= n)
            return 0;
        ++p;
    }
}

} // namespace

CString KeepSimpleHtmlTags(const CString& tags)
{
    CString out;
    int i = 0;
    while (i < tags.GetLength()) {
        // A "<" that starts no simple tag is escaped alone and the scan goes on with the next
        // character, so a later tag still gets its own test: "<x><b>" becomes "&lt;x&gt;<b>". Each
        // turn moves i by at least 1, so the loop ends.
        const int length = tags[i] == '<' ? SimpleTagLength(tags, i) : 0;
        if (length > 0) {
            out += tags.Mid(i, length);
            i += length;
        } else {
            out += EscapeHtmlText(tags.Mid(i, 1));
            ++i;
        }
    }
    return out;
}

CString FileNamePart(const CString& path)
{
    // "/" counts only in a path without a backslash: "a\b/c" gives "b/c". A path that ends in its
    // separator gives an empty name.
    int cut = path.ReverseFind('\\');
    if (cut < 0)
        cut = path.ReverseFind('/');
    return cut < 0 ? path : path.Mid(cut + 1);
}

CString HtmlImagePath(const CString& path, const CString& searchFolders)
{
    CString resolved = ResolvePathInSearchList(path.GetString(), searchFolders.GetString());
    resolved.Replace('\\', '/');
    return EscapeHtmlText(resolved);
}

CString HtmlImageFileName(const CString& path)
{
    const CString name = FileNamePart(path);
    std::string address;
    // Each character is encoded once in a single pass, so the "%" of a "%20" just written does not
    // turn into "%25".
    for (int i = 0; i < name.GetLength(); ++i) {
        switch (const char c = name[i]) {
        case '%':
            address += "%25";
            break;
        case ' ':
            address += "%20";
            break;
        case '#':
            address += "%23";
            break;
        case '?':
            address += "%3F";
            break;
        default:
            address += c;
            break;
        }
    }
    // The escaping has to come last. Done first, it would turn "'" into "&#39;", whose "#" would
    // then be encoded as "%23". "a b&c.jpg" becomes "a%20b&c.jpg" and then "a%20b&amp;c.jpg".
    return EscapeHtmlText(address.c_str());
}

BOOL FindElementReference(const CStringArray& options, CString& reference)
{
    BOOL found = FALSE;
    for (int i = 0; i < options.GetSize(); ++i) {
        const CString& option = options[i];
        if (option.GetLength() < 5)
            continue;
        int prefix = 0;
        if (option.Left(5).CompareNoCase("mask=") == 0)
            prefix = 5;
        else if (option.GetLength() >= 8 && option.Left(8).CompareNoCase("element=") == 0)
            prefix = 8;
        if (prefix) {
            // The loop goes on after a hit, so a later option replaces an earlier one even when it
            // is empty: "mask=a" followed by "mask=" ends with an empty reference and FALSE.
            reference = option.Mid(prefix);
            found = TRUE;
        }
    }
    return found && !reference.IsEmpty();
}

BOOL HasNoSeparatorOption(const CStringArray& options)
{
    for (int i = 0; i < options.GetSize(); ++i)
        if (options[i] == "nosep")
            return TRUE;
    return FALSE;
}

namespace {

// The first place at or after from where the match text occurs, ignoring accents (and
// case on request); -1 when it does not.
int FindFolded(const CString& text, int from, const CString& match, BOOL ignoreCase)
{
    // from must lie between 0 and the text's length. The index returned counts from the start of
    // the whole text, not from from.
    const char* start = text.GetString() + from;
    const char* found = ignoreCase ? FoldedFindNoCase(start, match.GetString()) : FoldedFind(start, match.GetString());
    return found ? int(found - text.GetString()) : -1;
}

CString ReplaceAnywhere(const CString& text, const TextReplaceRule& rule)
{
    const int n = text.GetLength();
    const int m = rule.matchText.GetLength();
    const BOOL ignoreCase = (rule.matchFlags & TEXT_MATCH_IGNORE_CASE) != 0;
    CString result;
    int p = 0;
    // The search runs over the original text, so inserted replacements are never searched again.
    // With "aXbX", match text "x" ignoring case, replacement "--" and all occurrences, q = 1 gives
    // "a--" and p = 2, then q = 3 gives "a--b--" and p = 4, the end.
    for (;;) {
        const int q = FindFolded(text, p, rule.matchText, ignoreCase);
        if (q < 0)
            break;
        result += text.Mid(p, q - p);
        result += rule.replacementText;
        p = q + m;
        // An empty match text is found everywhere: it is replaced once, so that no rule
        // can loop without end.
        if (!rule.allOccurrences || m == 0 || p >= n)
            break;
    }
    // What follows the last replacement is copied unchanged; without any match p is still 0 and
    // this is the whole text.
    if (p < n)
        result += text.Mid(p);
    return result;
}

} // namespace

BOOL ApplyTextReplaceRule(const TextReplaceRule& rule, BOOL notSet, CString& text, int* state)
{
    *state = TEXT_STATE_UNCHANGED;
    if (!ReplaceConditionTakes(rule.mode, notSet,
                               [&] { return TextMatchesPattern(text, rule.matchText, rule.matchFlags); }))
        return FALSE;
    // Clearing is reported through *state alone: text stays as it is and the answer is FALSE, so a
    // caller has to read *state even when no text changed.
    if (rule.clear) {
        *state = TEXT_STATE_NOT_SET;
        return FALSE;
    }
    // A value that is not set counts as empty, whatever text still holds.
    const CString old = notSet ? CString() : text;
    CString result;
    if (!rule.replacePart) {
        result = rule.overwriteText;
    } else {
        const int n = old.GetLength();
        const int m = rule.matchText.GetLength();
        // Left and right cut by length, without searching again. For "Smithson" with match text
        // "Smith" and replacement "Jones", n = 8 and m = 5 keep the last 3 characters and give
        // "Jonesson". When n is not greater than m nothing is kept.
        switch (rule.matchFlags & TEXT_MATCH_POSITION) {
        case TEXT_MATCH_EXACT:
            result = rule.replacementText;
            break;
        case TEXT_MATCH_LEFT:
            result = rule.replacementText + (n > m ? old.Right(n - m) : CString());
            break;
        case TEXT_MATCH_RIGHT:
            result = (n > m ? old.Left(n - m) : CString()) + rule.replacementText;
            break;
        default:
            result = ReplaceAnywhere(old, rule);
            break;
        }
    }
    // Nothing changes when a set text keeps its bytes, or when a value without a text
    // would be given an empty one (it stays not set).
    if (!notSet && result == old)
        return FALSE;
    if (notSet && result.IsEmpty())
        return FALSE;
    // A set text that becomes empty also makes the value not set: the answer is TRUE with
    // TEXT_STATE_NOT_SET.
    text = result;
    *state = result.IsEmpty() ? TEXT_STATE_NOT_SET : TEXT_STATE_SET;
    return TRUE;
}
