#include "values/formats/element_definitions.h"

#include "core/text/lines.h"
#include "core/text/string_helpers.h"
#include "values/text/char_case.h"

#include <algorithm>
#include <charconv>

namespace {

bool IsWhite(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsNameStart(char ch)
{
    return ch == '_' || VlIsLetter(ch);
}

bool IsNameChar(char ch)
{
    return ch == '_' || VlIsLetter(ch) || IsDigit(ch);
}

// The first count characters of a and b are equal; both hold at least count.
bool SameFront(const char* a, const char* b, int count)
{
    return std::equal(a, a + count, b);
}

bool IsAllWhite(const CString& text)
{
    const std::string_view view = text.View();
    return std::all_of(view.begin(), view.end(), IsWhite);
}

// Case-insensitive over the whole code page, so accented names compare as
// people expect.
bool EqualNoCase(const char* a, const char* b, int count)
{
    for (int i = 0; i < count; ++i) {
        if (VlToUpper(a[i]) != VlToUpper(b[i]))
            return false;
    }
    return true;
}

enum class CountResult { Ok, Missing, Invalid };

// Reads the decimal digits at pos (moving pos past them) into value.
CountResult ReadCount(const CString& text, int& pos, int& value)
{
    const int start = pos;
    while (pos < text.GetLength() && IsDigit(text[pos]))
        ++pos;
    if (pos == start)
        return CountResult::Missing;
    const char* first = text.GetString() + start;
    const char* last = text.GetString() + pos;
    int number = 0;
    auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last)
        return CountResult::Invalid;
    value = number;
    return CountResult::Ok;
}

// The message with the name in place of its one "%s"; nothing else in either is a
// conversion.
CString Formatted(const char* message, const char* name)
{
    CString result = message;
    const int at = result.Find("%s");
    if (at >= 0)
        result = result.Left(at) + (name ? name : "") + result.Mid(at + 2);
    return result;
}

} // namespace

BOOL IsElementChar(int characterClass, char ch)
{
    switch (characterClass) {
    case ELEMENT_DIGITS:
        return IsDigit(ch);
    case ELEMENT_LETTERS:
        return VlIsLetter(ch);
    case ELEMENT_LETTERS_OR_DIGITS:
        return VlIsLetter(ch) || IsDigit(ch);
    case ELEMENT_ANY:
        return TRUE;
    default:
        return FALSE;
    }
}

void CElementItem::Reset()
{
    m_strLiteral.Empty();
    m_nClass = ELEMENT_ANY;
    m_strName.Empty();
    m_strParameter.Empty();
    m_nMinimum = 0;
    m_nMaximum = 0;
    m_nLine = 0;
    m_strValue.Empty();
}

CString CElementItem::ParseFrom(CString& text)
{
    if (text.IsEmpty())
        return "element definition missing";
    Reset();
    const int length = text.GetLength();
    int pos = 0;
    if (IsNameStart(text[0])) {
        ++pos;
        while (pos < length && IsNameChar(text[pos]))
            ++pos;
        const CString name = text.Left(pos);
        if (pos == length)
            return Formatted("there is a missing separator after the element name '%s'", name);
        const char separator = text[pos];
        if (IsWhite(separator) || VlIsLetter(separator) || IsDigit(separator))
            return Formatted("there is an invalid separator after the element name '%s'", name);
        ++pos;
        if (pos == length)
            return Formatted("no character code is given for element '%s'", name);
        const char code = text[pos];
        switch (code) {
        case '#':
            m_nClass = ELEMENT_DIGITS;
            break;
        case 'A':
            m_nClass = ELEMENT_LETTERS;
            break;
        case '?':
            m_nClass = ELEMENT_LETTERS_OR_DIGITS;
            break;
        case '*':
            m_nClass = ELEMENT_ANY;
            break;
        default: {
            CString message;
            message.Format("invalid character code '%c' given in element '%s'", code, name.GetString());
            m_nClass = ELEMENT_ANY;
            return message;
        }
        }
        ++pos;
        if (pos < length && text[pos] == separator) {
            ++pos;
            switch (ReadCount(text, pos, m_nMinimum)) {
            case CountResult::Missing:
                return Formatted("min. character count is missing for element '%s'", name);
            case CountResult::Invalid:
                return Formatted("min. character count is invalid for element '%s'", name);
            case CountResult::Ok:
                break;
            }
            if (pos < length && text[pos] == separator) {
                ++pos;
                switch (ReadCount(text, pos, m_nMaximum)) {
                case CountResult::Missing:
                    return Formatted("max. character count is missing for element '%s'", name);
                case CountResult::Invalid:
                    return Formatted("max. character count is invalid for element '%s'", name);
                case CountResult::Ok:
                    break;
                }
                if (m_nMinimum > 0 && m_nMaximum > 0 && m_nMaximum < m_nMinimum)
                    return Formatted("max. character count is less than the min. "
                                     "character count for element '%s'",
                                     name);
                // A parameter needs the separator, its quote and at least one more
                // character; anything shorter is left for a literal.
                if (length - pos >= 3 && text[pos] == separator) {
                    const char quote = text[pos + 1];
                    const int close = text.Find(quote, pos + 2);
                    if (close < 0)
                        return Formatted("unterminated parameter was seen for element '%s'", name);
                    m_strParameter = text.Mid(pos + 2, close - (pos + 2));
                    pos = close + 1;
                }
            }
        }
        m_strName = name;
    } else {
        while (pos < length && !IsNameStart(text[pos])) {
            if (text[pos] == '\\') {
                ++pos;
                if (pos == length)
                    break;
            }
            m_strLiteral += text[pos];
            ++pos;
        }
    }
    text = text.Mid(pos);
    return CString();
}

BOOL CElementItem::MatchFront(CString& text, const CElementItem* next)
{
    if (!IsElement()) {
        const int count = std::min(m_strLiteral.GetLength(), text.GetLength());
        if (count == 0)
            return TRUE;
        // At the end of a line a literal also matches a leading part of itself, so
        // a text that stops short of a trailing separator still fits.
        if (SameFront(text, m_strLiteral, count)) {
            text = text.Mid(count);
            return TRUE;
        }
        if (IsAllWhite(m_strLiteral))
            return FALSE;
        if (IsWhite(m_strLiteral[m_strLiteral.GetLength() - 1])) {
            CString trimmed = m_strLiteral;
            trimmed.TrimRight();
            const int shorter = std::min(trimmed.GetLength(), text.GetLength());
            if (SameFront(text, trimmed, shorter)) {
                text = text.Mid(shorter);
                return TRUE;
            }
        }
        return FALSE;
    }

    m_strValue.Empty();
    const int length = text.GetLength();
    const char* chars = text.GetString();
    int pos = 0;
    for (; pos < length; ++pos) {
        const char ch = chars[pos];
        if (next) {
            if (!next->IsElement()) {
                const int count = std::min(next->m_strLiteral.GetLength(), length - pos);
                if (m_strValue.GetLength() >= m_nMinimum && SameFront(chars + pos, next->m_strLiteral, count))
                    break;
            } else if (IsElementChar(next->m_nClass, ch)) {
                break;
            }
        }
        if (!IsWhite(ch) && !IsElementChar(m_nClass, ch))
            break;
        if (!m_strValue.IsEmpty() || !IsWhite(ch))
            m_strValue += ch;
    }
    // White space was let through the walk; what follows the first character
    // outside the class goes back to the text for the next item.
    for (int i = 0; i < m_strValue.GetLength(); ++i) {
        if (!IsElementChar(m_nClass, m_strValue[i])) {
            pos -= m_strValue.GetLength() - i;
            m_strValue = m_strValue.Left(i);
            break;
        }
    }
    text = text.Mid(pos);
    m_strValue.TrimRight();
    return CheckLength().IsEmpty();
}

CString CElementItem::CheckLength() const
{
    if (!IsElement())
        return CString();
    const int length = m_strValue.GetLength();
    CString message;
    if (m_nMinimum > 0 && length < m_nMinimum) {
        if (length > 0)
            message.Format("the element '%s' is too short (it is %d characters long, "
                           "the minimum required is %d)",
                           m_strName.GetString(), length, m_nMinimum);
        else
            message.Format("the element '%s' is missing", m_strName.GetString());
    } else if (m_nMaximum > 0 && length > m_nMaximum) {
        message.Format("the element '%s' is too long (it is %d characters long, "
                       "the maximum allowed is %d)",
                       m_strName.GetString(), length, m_nMaximum);
    }
    return message;
}

CString CElementDefinition::Parse(const char* definition)
{
    m_items.clear();
    CStringArray lines;
    SplitTextLines(definition ? definition : "", lines);
    TrimStringArray(&lines);
    for (int n = 0; n < lines.GetSize(); ++n) {
        CString line = lines[n];
        while (!line.IsEmpty()) {
            auto item = std::make_unique<CElementItem>();
            CString error = item->ParseFrom(line);
            if (!error.IsEmpty()) {
                m_items.clear();
                return error;
            }
            item->m_nLine = n;
            m_items.push_back(std::move(item));
        }
    }

    // "Ignore" stands for parts of a text that are recognised and thrown away, so
    // it may occur any number of times; every other name picks exactly one
    // element.
    std::vector<CString> names;
    for (const auto& item : m_items) {
        if (item->IsElement())
            names.push_back(item->m_strName);
    }
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (names[i] == names[i - 1] && names[i] != "Ignore")
            return Formatted("duplicate element seen (%s)", names[i]);
    }
    return CString();
}

CString CElementDefinition::Match(const char* text, BOOL stripQuotes)
{
    for (auto& item : m_items)
        item->m_strValue.Empty();
    CString plain;
    CrLfToLf(plain, text ? text : "");
    CStringArray lines;
    SplitTextLines(plain, lines);

    if (stripQuotes && lines.GetSize() > 0) {
        // The depth of quoting that every line shares: the fewest ">" marks before
        // a line's first other character that is not white space.
        int depth = -1;
        for (int t = 0; t < lines.GetSize() && depth != 0; ++t) {
            int marks = 0;
            for (char ch : lines[t].View()) {
                if (ch == '>')
                    ++marks;
                else if (!IsWhite(ch))
                    break;
            }
            if (depth < 0 || marks < depth)
                depth = marks;
        }
        if (depth > 0) {
            for (int t = 0; t < lines.GetSize(); ++t) {
                CString line = lines[t];
                int pos = 0;
                for (int seen = 0; seen < depth; ++pos) {
                    if (line[pos] == '>')
                        ++seen;
                }
                line = line.Mid(pos);
                line.Trim();
                lines[t] = line;
            }
        }
    }

    CString problem;
    const int count = GetCount();
    int skipped = 0;
    int lastUsed = -1;
    for (int t = 0; t < lines.GetSize(); ++t) {
        const int d = t - skipped;
        const int first = lastUsed + 1;
        int end = first;
        while (end < count && m_items[static_cast<std::size_t>(end)]->m_nLine == d)
            ++end;
        if (end == first)
            continue; // nothing of the definition is left for this line
        lastUsed = end - 1;
        CString rest = lines[t];
        for (int i = first; i < end; ++i) {
            CElementItem& item = *m_items[static_cast<std::size_t>(i)];
            const CElementItem* next = i + 1 < end ? m_items[static_cast<std::size_t>(i + 1)].get() : nullptr;
            if (item.MatchFront(rest, next))
                continue;
            if (problem.IsEmpty()) {
                if (stripQuotes && d == 0) {
                    // Lines before the pasted text proper (greetings, headers) are passed
                    // over until one fits the first definition line.
                    ++skipped;
                    lastUsed = -1;
                } else {
                    CString message;
                    if (!item.IsElement()) {
                        message.Format("'%s' was expected but not seen", item.m_strLiteral.GetString());
                        if (i != 0)
                            message += " (this could be caused by an earlier inconsistency "
                                       "in the data)";
                    } else {
                        message.Format("unable to match element '%s' against the supplied data",
                                       item.m_strName.GetString());
                    }
                    if (lines.GetSize() >= 2) {
                        CString prefix;
                        prefix.Format("in line %d, ", t + 1);
                        message = prefix + message;
                    }
                    problem = message;
                }
            }
            break;
        }
    }

    if (problem.IsEmpty()) {
        for (const auto& item : m_items) {
            problem = item->CheckLength();
            if (!problem.IsEmpty())
                break;
        }
    }
    return problem;
}

int CElementDefinition::FindElement(const char* name, int start, BOOL prefix, BOOL negate) const
{
    const int nameLength = name ? static_cast<int>(std::char_traits<char>::length(name)) : 0;
    if (nameLength == 0)
        return negate ? start : -1;
    for (int i = std::max(start, 0); i < GetCount(); ++i) {
        const CString& itemName = m_items[static_cast<std::size_t>(i)]->m_strName;
        bool matches;
        if (prefix)
            matches = itemName.GetLength() >= nameLength && EqualNoCase(itemName, name, nameLength);
        else
            matches = itemName.GetLength() == nameLength && EqualNoCase(itemName, name, nameLength);
        if (matches != static_cast<bool>(negate))
            return i;
    }
    return -1;
}

CString CElementDefinition::GetValue(int index) const
{
    if (index < 0 || index >= GetCount())
        return CString();
    return m_items[static_cast<std::size_t>(index)]->m_strValue;
}

BOOL ParseElementReference(const char* text, CString& name, BOOL& prefix, BOOL& negate)
{
    prefix = FALSE;
    negate = FALSE;
    name = text ? text : "";
    name.Trim();
    if (!name.IsEmpty() && name[0] == '!') {
        negate = TRUE;
        name = name.Mid(1);
        name.Trim();
    }
    if (!name.IsEmpty() && name[name.GetLength() - 1] == '*') {
        prefix = TRUE;
        name = name.Left(name.GetLength() - 1);
        name.Trim();
    }
    return !name.IsEmpty();
}
