/*
 * Joins, splits, searches and cleans strings and string arrays. Text is built up by
 * AppendWithSeparator, which skips empty parts, or by JoinStrings, which keeps them; SplitString
 * goes the other way and appends its pieces to the caller's array. The array clean-ups work in
 * place by moving survivors to the front and cutting the size once at the end. Many of the
 * functions take a null pointer as an empty text or as nothing to do.
 */
#include "core/text/string_helpers.h"

#include "core/text/folding.h"
#include "core/text/replace.h"
#include "platform/base/exceptions.h"
#include "platform/windows/wnd.h"

#include <cstring>
#include <string>

namespace {
const char kWhiteSpace[] = " \t\n\v\f\r";

inline bool IsEmptyText(const char* text) { return !text || !*text; }
} // namespace

// The separator goes in only between two non-empty texts, so a chain of calls leaves no leading,
// trailing or doubled one. A null separator joins the texts directly.
void AppendWithSeparator(CString& s, const char* text, const char* separator)
{
    if (IsEmptyText(text))
        return;
    if (!s.IsEmpty() && separator)
        s += separator;
    s += text;
}

void AppendWithSpace(CString& s, const char* text) { AppendWithSeparator(s, text, " "); }

void AppendWithComma(CString& s, const char* text) { AppendWithSeparator(s, text, ", "); }

CString JoinWithSpaces(const char* a, const char* b, const char* c)
{
    CString result;
    for (const char* text : {a, b, c})
        AppendWithSeparator(result, text, " ");
    return result;
}

// Joins the items first to last, both included; a negative last means the final item. Empty items
// keep their separators, so {"a", "", "b"} with "," gives "a,,b". first and last are not checked
// against the array's size.
CString JoinStrings(const CStringArray& array, const char* separator, int first, int last)
{
    if (last < 0)
        last = array.GetSize() - 1;
    // An empty array ends here when last is negative: last becomes -1, below a first of 0.
    if (last < first)
        return CString();
    if (last == first)
        return array[first];
    const long long separatorLength = separator ? static_cast<long long>(std::strlen(separator)) : 0;
    // The length is summed in 64 bits before anything is allocated, so too long a result raises
    // the memory exception instead of overflowing an int. For {"a", "", "b"} and "," it is 2 + 2 =
    // 4.
    long long total = separatorLength * (last - first);
    for (int i = first; i <= last; ++i)
        total += array[i].GetLength();
    if (total > 0x7FFFFFFE)
        AfxThrowMemoryException();
    CString result;
    char* out = result.GetBufferSetLength(static_cast<int>(total));
    for (int i = first; i <= last; ++i) {
        if (i > first && separatorLength > 0) {
            std::memcpy(out, separator, static_cast<std::size_t>(separatorLength));
            out += separatorLength;
        }
        const CString& item = array[i];
        std::memcpy(out, item.GetString(), static_cast<std::size_t>(item.GetLength()));
        out += item.GetLength();
    }
    result.ReleaseBuffer(static_cast<int>(total));
    return result;
}

int TotalLength(const CStringArray& array)
{
    int total = 0;
    for (int i = 0; i < array.GetSize(); ++i)
        total += array[i].GetLength();
    return total;
}

// Index of the first character outside the set, or -1 when there is none: "  ab" with " " gives 2.
// With an empty set the first character already qualifies.
int FindFirstCharNotInSet(const char* text, const char* set)
{
    if (IsEmptyText(text))
        return -1;
    if (IsEmptyText(set))
        return 0;
    std::size_t at = std::strspn(text, set);
    return text[at] ? static_cast<int>(at) : -1;
}

int CountChar(const char* text, char ch)
{
    int count = 0;
    for (const char* p = text; p && *p; ++p)
        if (*p == ch)
            ++count;
    return count;
}

void RemoveCharsInSet(CString& s, const char* set)
{
    if (IsEmptyText(set) || s.IsEmpty())
        return;
    // A table indexed by byte makes one pass enough however long the set is. The casts to unsigned
    // char keep bytes above 127 from becoming negative indices.
    bool inSet[256] = {};
    for (const char* p = set; *p; ++p)
        inSet[static_cast<unsigned char>(*p)] = true;
    const int n = s.GetLength();
    char* p = s.GetBuffer(n);
    int write = 0;
    for (int read = 0; read < n; ++read)
        if (!inSet[static_cast<unsigned char>(p[read])])
            p[write++] = p[read];
    s.ReleaseBuffer(write);
}

void RemoveChar(CString& s, char ch) { s.Remove(ch); }

CString ReplaceAllWithChar(const char* source, const char* search, char ch, int sourceLength)
{
    const char replacement[2] = {ch, 0};
    return ReplaceAll(source, search, replacement, sourceLength);
}

// Hundredths are cut off, not rounded: 12345 gives "12.34s".
CString FormatSeconds(DWORD milliseconds)
{
    CString text;
    text.Format("%u.%02us", static_cast<unsigned>(milliseconds / 1000), static_cast<unsigned>((milliseconds / 10) % 100));
    return text;
}

// Returns the number of pieces added; what the array already held stays. Separators inside open
// and close do not split, and the brackets remain in the piece: with "," and a quote as both
// brackets, a,"b,c",d gives three pieces. An open or close of 0 matches nothing, as the scan stops
// at the terminator first.
int SplitString(const char* text, CStringArray& array, const char* separators, int flags, int maximum, char open,
                char close)
{
    if (IsEmptyText(text))
        return 0;
    bool isSeparator[256] = {};
    bool hasSpace = false;
    for (const char* p = separators; p && *p; ++p) {
        isSeparator[static_cast<unsigned char>(*p)] = true;
        hasSpace = hasSpace || *p == ' ';
    }
    const bool keepEmpty = (flags & SPLIT_KEEP_EMPTY) != 0;
    // Trimming is switched off when the space itself is a separator.
    const bool trim = (flags & SPLIT_TRIM) != 0 && !hasSpace;

    CString whole;
    if (trim) {
        // Trimming the whole text first matters when a separator is itself white space: "a\n"
        // split at "\n" then gives no empty last piece, even with SPLIT_KEEP_EMPTY. p points into
        // this copy, so it must outlive the loop.
        whole = text;
        whole.Trim(kWhiteSpace);
    }
    const char* p = trim ? whole.GetString() : text;

    int depth = 0;
    int separatorCount = 0;
    int appended = 0;
    bool last = false;
    while (!last) {
        // The item is the run of characters from its start up to the separator (or to the
        // end of the text), taken at once when it ends.
        const char* start = p;
        const char* end = nullptr;
        for (;;) {
            char c = *p;
            if (c == 0) {
                end = p;
                last = true;
                break;
            }
            ++p;
            if (isSeparator[static_cast<unsigned char>(c)] && depth <= 0) {
                ++separatorCount;
                end = p - 1;
                // The piece that reaches the limit takes the rest of the text, separators
                // included: "a,b,c,d" with maximum 2 gives "a" and "b,c,d". Separators are
                // counted, not pieces, so a dropped empty piece uses up part of the limit. 0 means
                // no limit.
                if (maximum > 0 && separatorCount == maximum) {
                    end = p + std::strlen(p);
                    last = true;
                }
                break;
            }
            // Tested in this order so one character can serve as both brackets (a quote
            // toggles the depth between 0 and 1).
            if (depth > 0) {
                if (c == close)
                    --depth;
                else if (c == open)
                    ++depth;
            } else {
                if (c == open)
                    ++depth;
                else if (c == close)
                    --depth;
            }
        }
        CString piece(start, static_cast<int>(end - start));
        if (trim)
            piece.Trim(kWhiteSpace);
        if (keepEmpty || !piece.IsEmpty()) {
            array.Add(piece);
            ++appended;
        }
    }
    return appended;
}

int SplitStringAtChar(const char* text, CStringArray& array, char separator, int flags, int maximum, char open,
                      char close)
{
    // A separator of 0 makes an empty set, so the text stays in one piece.
    const char separators[2] = {separator, 0};
    return SplitString(text, array, separators, flags, maximum, open, close);
}

int FindString(const CStringArray& array, const char* text, BOOL exact)
{
    if (!text)
        return -1;
    for (int i = 0; i < array.GetSize(); ++i) {
        int order = exact ? array[i].Compare(text) : array[i].CompareNoCase(text);
        if (order == 0)
            return i;
    }
    return -1;
}

void TrimStringArray(CStringArray* array)
{
    if (!array)
        return;
    for (int i = 0; i < array->GetSize(); ++i)
        (*array)[i].Trim(kWhiteSpace);
}

void TrimRightStringArray(CStringArray* array)
{
    if (!array)
        return;
    for (int i = 0; i < array->GetSize(); ++i)
        (*array)[i].TrimRight(kWhiteSpace);
}

// Returns the pointer it was given, null included, so calls can be chained. Strings of white space
// alone are not empty and stay unless TrimStringArray runs first.
CStringArray* RemoveEmptyStrings(CStringArray* array)
{
    if (!array)
        return array;
    int kept = 0;
    for (int i = 0; i < array->GetSize(); ++i) {
        if ((*array)[i].IsEmpty())
            continue;
        if (kept != i)
            (*array)[kept] = (*array)[i];
        ++kept;
    }
    array->SetSize(kept);
    return array;
}

namespace {
// Keeps the first of all equal strings and the order of the rest, so the array need not be sorted.
// Ignoring case, {"Ab", "x", "AB"} becomes {"Ab", "x"}. Each string is compared with the kept
// ones, which is slow for long arrays.
template <typename Equal> void RemoveLaterEqual(CStringArray* array, Equal equal)
{
    if (!array)
        return;
    int kept = 0;
    for (int i = 0; i < array->GetSize(); ++i) {
        bool seen = false;
        for (int k = 0; k < kept && !seen; ++k)
            seen = equal((*array)[k], (*array)[i]);
        if (seen)
            continue;
        if (kept != i)
            (*array)[kept] = (*array)[i];
        ++kept;
    }
    array->SetSize(kept);
}
} // namespace

void RemoveDuplicateStrings(CStringArray* array, BOOL exact)
{
    RemoveLaterEqual(array, [exact](const CString& a, const CString& b) {
        return (exact ? a.Compare(b) : a.CompareNoCase(b)) == 0;
    });
}

void RemoveDuplicateStringsFolded(CStringArray* array, BOOL caseSensitive)
{
    RemoveLaterEqual(array, [caseSensitive](const CString& a, const CString& b) {
        return (caseSensitive ? FoldedCompare(a, b) : FoldedCompareNoCase(a, b)) == 0;
    });
}

// Equal means the same strings in the same order.
bool operator==(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool operator!=(const CStringArray& a, const CStringArray& b) { return !(a == b); }

// Gives the window's text without the white space around it, and an empty text for a null window.
CString GetWindowTextString(CWnd* window)
{
    CString result;
    if (window) {
        window->GetWindowText(result);
        result.Trim();
    }
    return result;
}
