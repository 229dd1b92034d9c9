#include "core/text/person_names.h"

#include "core/process/globals.h"
#include "core/text/string_helpers.h"
#include "platform/base/codepage.h"

#include <cstring>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A letter of the code page, accented ones included: a surname may begin with "\xC5" or
// "\xD6" as well as with "A" or "O". The letters are those that have a case, and the sharp s.
bool IsNameLetter(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return IsAsciiLetter(c) || b == 0xDF || vl::Cp1252ToUpper(b) != b || vl::Cp1252ToLower(b) != b;
}

// The words in lower case that go with the surname that follows them ("de la Tour", "van der
// Berg"), longest first so that "de la" is taken whole before "la".
constexpr const char* kSurnameParticles[] = {"de la", "van der", "van den", "de", "van", "von", "du",
                                             "da",    "di",      "le",      "la", "ter", "ten"};

// Where the surname starts once the particles before it are taken with it: the space before
// the first particle word, or split itself when none stands there.
int TakeParticles(const CString& name, int split)
{
    const CString leading = name.Left(split);
    for (const char* particle : kSurnameParticles) {
        const int length = int(std::strlen(particle));
        const int start = split - length;
        // A whole word (or words) standing right before the surname, after a space: a name
        // that is nothing but the particle and the surname keeps it as its surname too.
        if (start < 0 || leading.Mid(start) != particle)
            continue;
        if (start == 0)
            return -1;
        if (leading[start - 1] == ' ')
            return start - 1;
    }
    return split;
}

bool IsWordSeparator(char c)
{
    const CString& separators = g_strWordSeparators;
    const char* set = separators.IsEmpty() ? " ;.:\n\r\t-/?&'`" : separators.GetString();
    return c != '\0' && std::strchr(set, c) != nullptr;
}

void CollapseSpaceRuns(CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != ' ' || i == 0 || text[i - 1] != ' ')
            result += text[i];
    text = result;
}

} // namespace

CString TitleCaseText(const char* text)
{
    CString result;
    if (!text)
        return result;
    bool capitalise = true;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        result += static_cast<char>(capitalise ? vl::Cp1252ToUpper(c) : vl::Cp1252ToLower(c));
        if ((c == '\'' || c == '`') && p > text && !IsWordSeparator(p[-1]))
            capitalise = false;
        else
            capitalise = IsWordSeparator(*p);
    }
    return result;
}

CString KeepLetters(const char* text)
{
    CString result;
    for (const char* p = text ? text : ""; *p; ++p)
        if (IsAsciiLetter(*p))
            result += *p;
    return result;
}

void ToggleTrailingChar(CString* text, char ch)
{
    if (!text)
        return;
    const int length = text->GetLength();
    if (length > 0 && (*text)[length - 1] == ch)
        *text = text->Left(length - 1);
    else
        *text += ch;
}

bool MatchPersonTitle(CString& word)
{
    if (word.IsEmpty())
        return false;
    int found = FindString(g_saTitles, word, FALSE);
    if (found < 0) {
        CString toggled = word;
        ToggleTrailingChar(&toggled, '.');
        found = FindString(g_saTitles, toggled, FALSE);
    }
    if (found < 0)
        return false;
    word = g_saTitles[found];
    return true;
}

bool SplitPersonName(const char* fullName, CString* surname, CString* title, CString* forenames)
{
    for (CString* out : {surname, title, forenames})
        if (out)
            out->Empty();
    if (!fullName || !*fullName)
        return false;
    CString name = fullName;
    CollapseSpaceRuns(name);
    name.Trim();

    int split = -1;
    for (int i = name.GetLength() - 2; i >= 0; --i) {
        if (name[i] == ' ' && IsNameLetter(name[i + 1])) {
            split = i;
            break;
        }
    }
    if (split > 0)
        split = TakeParticles(name, split);
    CString last = split < 0 ? name : name.Mid(split + 1);
    CString leading = split < 0 ? CString() : name.Left(split);
    last.Trim();
    if (last.IsEmpty())
        return false;
    leading.Trim();

    CString foundTitle, foundForenames;
    CString whole = leading;
    if (MatchPersonTitle(whole)) {
        foundTitle = whole;
    } else {
        bool matched = false;
        for (int i = leading.GetLength() - 1; i >= 0 && !matched; --i) {
            if (leading[i] != ' ')
                continue;
            CString candidate = leading.Left(i);
            if (MatchPersonTitle(candidate)) {
                foundTitle = candidate;
                foundForenames = leading.Mid(i + 1);
                foundForenames.Trim();
                matched = true;
            }
        }
        if (!matched)
            foundForenames = leading;
    }
    if (surname)
        *surname = last;
    if (title)
        *title = foundTitle;
    if (forenames)
        *forenames = foundForenames;
    return true;
}
