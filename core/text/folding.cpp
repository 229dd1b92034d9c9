/*
 * Compares, searches and folds single-byte texts through 256-entry maps, so that accented letters
 * count as their base letter. Public functions that read the maps first call EnsureTables; the
 * helpers in the unnamed namespace do not, so they must be reached through such a function. The
 * FoldedCompare and FoldedFind functions only choose the accent map or the accent-and-case map and
 * hand it to a shared routine. MatchText and CompareText choose it from flag bits, after replacing
 * null texts and measuring negative lengths.
 */
#include "core/text/folding.h"

#include "core/text/text_buffer.h"
#include "platform/base/codepage.h"

#include <climits>
#include <cstdarg>
#include <cstring>

namespace {
// Each group: the base letter, the characters that fold to it, 0. A further 0 ends the list.
const DWORD kAccentGroups[] = {
    'a', 0xAA, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0,
    'e', 0xE8, 0xE9, 0xEA, 0xEB, 0,
    'i', 0xEC, 0xED, 0xEE, 0xEF, 0,
    'o', 0x9C, 0xBA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF8, 0,
    'u', 0xB5, 0xF9, 0xFA, 0xFB, 0xFC, 0,
    'c', 0xA2, 0xE7, 0,
    'n', 0xF1, 0,
    'y', 0xFD, 0xFF, 0,
    's', 0x9A, 0xDF, 0,
    't', 0xF0, 0xFE, 0,
    'x', 0xD7, 0,
    'z', 0x9E, 0,
    'f', 0x83, 0,
    'A', 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0,
    'E', 0xC8, 0xC9, 0xCA, 0xCB, 0,
    'I', 0xCC, 0xCD, 0xCE, 0xCF, 0,
    'O', 0x8C, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0,
    'U', 0xD9, 0xDA, 0xDB, 0xDC, 0,
    'T', 0xD0, 0xDE, 0,
    'N', 0xD1, 0,
    'Y', 0x9F, 0xA5, 0xDD, 0,
    'S', 0x8A, 0,
    'Z', 0x8E, 0,
    0,
};

// Windows-1252 letters that ISO-8859-15 holds at other codes, and their Unicode points.
struct IsoPair {
    BYTE windows;
    BYTE iso;
    WORD unicode;
};
// Each row feeds three tables: 0x80 becomes 0xA4 in ISO-8859-15, 0xA4 becomes 0x80 on the way
// back, and ISO 0xA4 gives code point 0x20AC.
const IsoPair kIsoPairs[] = {
    {0x80, 0xA4, 0x20AC}, {0x8A, 0xA6, 0x0160}, {0x8C, 0xBC, 0x0152}, {0x8E, 0xB4, 0x017D},
    {0x9A, 0xA8, 0x0161}, {0x9C, 0xBD, 0x0153}, {0x9E, 0xB8, 0x017E}, {0x9F, 0xBE, 0x0178},
};

const BYTE kReplacementChar = 0xA1;

BYTE g_accentMap[256];
BYTE g_accentCaseMap[256];
const char* g_expansion[256];
BYTE g_toIso[256];
BYTE g_fromIso[256];
WORD g_isoToUnicode[256];
int g_nTablesBuilt = 0;

// Must run before a map is read: until the tables are built every entry is 0, so all characters
// would compare equal.
inline void EnsureTables()
{
    if (!g_nTablesBuilt)
        BuildFoldingTables();
}

// Goes through BYTE because plain char may be signed: 0xE9 would otherwise index the maps at -23.
inline BYTE U(char c) { return static_cast<BYTE>(c); }

// Both texts must be non-null and zero-terminated. One end test is enough: only 0 folds to 0, so
// when the folded bytes are equal both texts end together.
int FoldedCompareWith(const BYTE* map, const char* a, const char* b)
{
    for (;;) {
        BYTE fa = map[U(*a)];
        BYTE fb = map[U(*b)];
        if (fa != fb)
            return fa < fb ? -1 : 1;
        if (*b == 0)
            return 0;
        ++a;
        ++b;
    }
}

// Passes at most n - 1 equal pairs, then returns the difference of the pair it stands on, so the
// n-th pair is still compared. With n = 3, "abc" and "abd" stop at 'c' and 'd' and give -1; "ab"
// and "abc" stop at the terminator of the first and give -99 through the accent map.
int FoldedCompareNWith(const BYTE* map, const char* a, const char* b, int n)
{
    if (n <= 0)
        return 0;
    int passed = 0;
    while (passed < n - 1 && *a != 0 && map[U(*a)] == map[U(*b)]) {
        ++a;
        ++b;
        ++passed;
    }
    return static_cast<int>(map[U(*a)]) - static_cast<int>(map[U(*b)]);
}

int Measure(const char* text)
{
    std::size_t n = std::strlen(text);
    return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

// n < 0: the plain form without a count.
int FoldedCompareEndsWith(const BYTE* map, const char* a, const char* b, int n, int la, int lb)
{
    bool counted = n >= 0;
    if (counted && n == 0)
        return 0;
    if (!a)
        a = "";
    if (!b)
        b = "";
    if (*a == 0)
        return *b == 0 ? 0 : -1;
    if (*b == 0)
        return 1;
    if (la < 0)
        la = Measure(a);
    if (lb < 0)
        lb = Measure(b);
    // The texts end at their lengths; a count only shortens how far back they are read.
    const char* endA = a + la;
    const char* endB = b + lb;
    if (counted) {
        la = vl_min(la, n);
        lb = vl_min(lb, n);
    }
    // Only the part both texts have is compared; if it is equal, the longer text is the greater.
    // "nna" against "anna" agrees on three characters and gives -1.
    int common = vl_min(la, lb);
    for (int k = 1; k <= common; ++k) {
        // Compared as signed bytes: folded values from 0x80 order before ASCII here.
        signed char fa = static_cast<signed char>(map[U(endA[-k])]);
        signed char fb = static_cast<signed char>(map[U(endB[-k])]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (la > lb)
        return 1;
    if (lb > la)
        return -1;
    return 0;
}

const char* FoldedFindWith(const BYTE* map, const char* text, const char* pattern)
{
    // The empty pattern is answered before the loop, which would find nothing in an empty text.
    if (*pattern == 0)
        return text;
    for (const char* start = text; *start; ++start) {
        const char* t = start;
        const char* p = pattern;
        while (*t && *p && map[U(*t)] == map[U(*p)]) {
            ++t;
            ++p;
        }
        if (*p == 0)
            return start;
    }
    return nullptr;
}

int CountExpansions(const char* text, int length)
{
    int count = 0;
    for (int i = 0; i < length; ++i)
        if (g_expansion[U(text[i])])
            ++count;
    return count;
}

// Folds n characters with e expansions among them, writing from the end so no second
// buffer is needed; the storage must hold n + e characters and a terminator.
void FoldExpanding(char* text, int n, int e)
{
    text[n + e] = 0;
    int write = n + e - 1;
    // Writing never overtakes reading: write stays ahead of read by the number of expansions still
    // to come. For 0xC6 followed by 'b', with n = 2 and e = 1, 'b' moves to index 2, then 'e' and
    // 'A' fill 1 and 0.
    for (int read = n - 1; read >= 0; --read) {
        BYTE c = U(text[read]);
        if (const char* pair = g_expansion[c]) {
            text[write--] = pair[1];
            text[write--] = pair[0];
        } else {
            text[write--] = static_cast<char>(g_accentMap[c]);
        }
    }
}

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
} // namespace

void BuildFoldingTables()
{
    for (int i = 0; i < 256; ++i)
        g_accentMap[i] = static_cast<BYTE>(i);
    // The list is read with base as the state: 0 means that the next entry starts a group or, if
    // it is 0 too, ends the list. So 'n', 0xF1, 0 sets base to 'n', maps 0xF1 to it and closes the
    // group.
    DWORD base = 0;
    for (const DWORD* p = kAccentGroups;; ++p) {
        if (base == 0) {
            if (*p == 0)
                break;
            base = *p;
        } else if (*p == 0) {
            base = 0;
        } else {
            g_accentMap[*p & 0xFF] = static_cast<BYTE>(base);
        }
    }

    // Built from the finished accent map, so both foldings apply: 0xE9 becomes 'e' there and 'E'
    // here. Letters become capitals, so '_' (0x5F) orders after A-Z when case is ignored.
    for (int i = 0; i < 256; ++i) {
        BYTE v = g_accentMap[i];
        g_accentCaseMap[i] = (v >= 0x61 && v <= 0x7A) ? static_cast<BYTE>(v - 0x20) : v;
    }

    for (auto& entry : g_expansion)
        entry = nullptr;
    g_expansion[0xC6] = "Ae";
    g_expansion[0xD0] = "Th";
    g_expansion[0xDE] = "Th";
    g_expansion[0xDF] = "ss";
    g_expansion[0xE6] = "ae";
    g_expansion[0xF0] = "th";
    g_expansion[0xFE] = "th";

    // The identity goes in first and the pairs then overwrite their few entries, so the order of
    // the two loops matters. As code points, 0x80-0x9F give the replacement.
    for (int i = 0; i < 256; ++i) {
        g_toIso[i] = static_cast<BYTE>(i);
        g_fromIso[i] = static_cast<BYTE>(i);
        g_isoToUnicode[i] = static_cast<WORD>(i >= 0x80 && i <= 0x9F ? kReplacementChar : i);
    }
    for (const IsoPair& pair : kIsoPairs) {
        g_toIso[pair.windows] = pair.iso;
        g_fromIso[pair.iso] = pair.windows;
        g_isoToUnicode[pair.iso] = pair.unicode;
    }
    g_nTablesBuilt = 1;
}

int FoldedCompare(const char* a, const char* b)
{
    EnsureTables();
    return FoldedCompareWith(g_accentMap, a, b);
}

int FoldedCompareNoCase(const char* a, const char* b)
{
    EnsureTables();
    return FoldedCompareWith(g_accentCaseMap, a, b);
}

int FoldedCompareN(const char* a, const char* b, int n)
{
    EnsureTables();
    return FoldedCompareNWith(g_accentMap, a, b, n);
}

int FoldedCompareNNoCase(const char* a, const char* b, int n)
{
    EnsureTables();
    return FoldedCompareNWith(g_accentCaseMap, a, b, n);
}

int FoldedCompareEnds(const char* a, const char* b, int lengthA, int lengthB)
{
    EnsureTables();
    return FoldedCompareEndsWith(g_accentMap, a, b, -1, lengthA, lengthB);
}

int FoldedCompareEndsNoCase(const char* a, const char* b, int lengthA, int lengthB)
{
    EnsureTables();
    return FoldedCompareEndsWith(g_accentCaseMap, a, b, -1, lengthA, lengthB);
}

int FoldedCompareEndsN(const char* a, const char* b, int n, int lengthA, int lengthB)
{
    EnsureTables();
    // A negative count has to be answered here, because the shared routine would take it as no
    // count and compare the whole texts.
    if (n <= 0)
        return 0;
    return FoldedCompareEndsWith(g_accentMap, a, b, n, lengthA, lengthB);
}

int FoldedCompareEndsNNoCase(const char* a, const char* b, int n, int lengthA, int lengthB)
{
    EnsureTables();
    if (n <= 0)
        return 0;
    return FoldedCompareEndsWith(g_accentCaseMap, a, b, n, lengthA, lengthB);
}

const char* FoldedFind(const char* text, const char* pattern)
{
    EnsureTables();
    return FoldedFindWith(g_accentMap, text, pattern);
}

const char* FoldedFindNoCase(const char* text, const char* pattern)
{
    EnsureTables();
    return FoldedFindWith(g_accentCaseMap, text, pattern);
}

const char* FindNoCase(const char* text, const char* pattern)
{
    if (!text)
        return nullptr;
    if (!pattern || !*pattern)
        return text;
    // Compared in place, folding A-Z as the C locale does: the same answer as searching
    // lower-cased copies, without copying.
    for (const char* start = text; *start; ++start) {
        const char* t = start;
        const char* p = pattern;
        while (*t && *p && AsciiLower(*t) == AsciiLower(*p)) {
            ++t;
            ++p;
        }
        if (*p == 0)
            return start;
    }
    return nullptr;
}

int IsLowerCaseChar(int ch)
{
    if (ch < 0x80)
        return ch >= 'a' && ch <= 'z';
    if (ch > 0xFF)
        ch = 0xFF;
    return ch == 0x9A || ch == 0x9C || ch >= 0xE0;
}

char FoldChar(char ch)
{
    EnsureTables();
    return static_cast<char>(g_accentMap[U(ch)]);
}

BYTE FoldCharNoCase(char ch)
{
    EnsureTables();
    return g_accentCaseMap[U(ch)];
}

const BYTE* GetNoCaseFoldingTable()
{
    EnsureTables();
    return g_accentCaseMap;
}

void FoldText(char* text, BOOL expand)
{
    EnsureTables();
    if (!text)
        return;
    // Without expansion each character stays one byte, so 0xC6 becomes 'A' and the length holds;
    // with it the same character becomes "Ae" and the text grows by one.
    if (!expand) {
        for (char* p = text; *p; ++p)
            *p = static_cast<char>(g_accentMap[U(*p)]);
        return;
    }
    int n = Measure(text);
    FoldExpanding(text, n, CountExpansions(text, n));
}

void FoldLargeTextBuffer(CLargeTextBuffer& buffer)
{
    EnsureTables();
    int n = buffer.m_nLength;
    int e = CountExpansions(buffer.GetText(), n);
    // Grow first: a failed allocation leaves the text as it was.
    char* text = buffer.SetLength(n + e);
    FoldExpanding(text, n, e);
}

void FoldString(CString& text)
{
    EnsureTables();
    int n = text.GetLength();
    int e = CountExpansions(text.GetString(), n);
    char* p = text.GetBufferSetLength(n + e);
    FoldExpanding(p, n, e);
    text.ReleaseBuffer(n + e);
}

void Windows1252ToIso885915(char* text)
{
    EnsureTables();
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(g_toIso[U(*p)]);
}

void Iso885915ToWindows1252(char* text)
{
    EnsureTables();
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(g_fromIso[U(*p)]);
}

WORD Iso885915ToUnicode(unsigned int byte)
{
    EnsureTables();
    return g_isoToUnicode[byte & 0xFF];
}

BYTE UnicodeToWindows1252(WORD code)
{
    // Every character the code page has keeps its byte, the typographic quotes, dashes,
    // ellipsis and trade mark of 0x80-0x9F included; only the rest become the replacement.
    return vl::UnicodeToCp1252(code, kReplacementChar);
}

int MatchText(const char* text, const char* pattern, int mode, int textLength, int patternLength)
{
    EnsureTables();
    if (!text)
        text = "";
    if (!pattern)
        pattern = "";
    if (textLength < 0)
        textLength = Measure(text);
    if (patternLength < 0)
        patternLength = Measure(pattern);
    // An empty pattern matches only an empty text, in all four modes, unlike FoldedFind, where it
    // matches at the start.
    if (patternLength <= 0)
        return textLength <= 0 ? 1 : 0;
    // The maps fold one byte to one byte, so a shorter text cannot match; the test also keeps
    // MATCH_END from starting before the text. With lengths 5 and 3 that mode compares from offset
    // 2.
    if (textLength < patternLength)
        return 0;
    const BYTE* map = (mode & MATCH_NOCASE) ? g_accentCaseMap : g_accentMap;
    switch (mode & 3) {
    case MATCH_WHOLE:
        return FoldedCompareWith(map, text, pattern) == 0;
    case MATCH_START:
        return FoldedCompareNWith(map, text, pattern, patternLength) == 0;
    case MATCH_END:
        return FoldedCompareNWith(map, text + textLength - patternLength, pattern, patternLength) == 0;
    default:
        return FoldedFindWith(map, text, pattern) != nullptr;
    }
}

int CompareText(const char* a, const char* b, int flags, int lengthA, int lengthB)
{
    EnsureTables();
    if (!a)
        a = "";
    if (!b)
        b = "";
    if (lengthA < 0)
        lengthA = Measure(a);
    if (lengthB < 0)
        lengthB = Measure(b);
    // A length flag limits the comparison to the first n characters (the last n with
    // COMPARE_FROM_END), n being the length of the text it names, or the shorter length with both
    // flags. "Ann" against "Anna" gives 0 with COMPARE_FIRST_LENGTH; an empty first text then
    // equals any other.
    if (flags & COMPARE_FIRST_LENGTH) {
        int n = (flags & COMPARE_SECOND_LENGTH) ? vl_min(lengthA, lengthB) : lengthA;
        return CompareTextN(a, b, n, flags, lengthA, lengthB);
    }
    if (flags & COMPARE_SECOND_LENGTH)
        return CompareTextN(a, b, lengthB, flags, lengthA, lengthB);
    if (lengthA == 0 && lengthB == 0)
        return 0;
    if (lengthA == 0)
        return (flags & COMPARE_EMPTY_LAST) ? 1 : -1;
    if (lengthB == 0)
        return (flags & COMPARE_EMPTY_LAST) ? -1 : 1;
    const BYTE* map = (flags & COMPARE_NOCASE) ? g_accentCaseMap : g_accentMap;
    if (flags & COMPARE_FROM_END)
        return FoldedCompareEndsWith(map, a, b, -1, lengthA, lengthB);
    return FoldedCompareWith(map, a, b);
}

int CompareTextN(const char* a, const char* b, int n, int flags, int lengthA, int lengthB)
{
    EnsureTables();
    if (!a)
        a = "";
    if (!b)
        b = "";
    if (lengthA < 0)
        lengthA = Measure(a);
    if (lengthB < 0)
        lengthB = Measure(b);
    // The limited lengths only decide the empty cases; a count of 0 or less makes both texts empty
    // and so equal. The comparison from the end gets the full lengths, to find where the texts
    // end.
    int m1 = vl_min(lengthA, n);
    int m2 = vl_min(lengthB, n);
    if (m1 <= 0 && m2 <= 0)
        return 0;
    if (m1 <= 0)
        return (flags & COMPARE_EMPTY_LAST) ? 1 : -1;
    if (m2 <= 0)
        return (flags & COMPARE_EMPTY_LAST) ? -1 : 1;
    const BYTE* map = (flags & COMPARE_NOCASE) ? g_accentCaseMap : g_accentMap;
    if (flags & COMPARE_FROM_END)
        return FoldedCompareEndsWith(map, a, b, n, lengthA, lengthB);
    // This result is a plain byte difference, while the comparison from the end gives -1, 0 or 1,
    // so callers can rely only on the sign.
    return FoldedCompareNWith(map, a, b, n);
}

void ThrowTextError(const char* format, ...)
{
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    // The CString is thrown by value, so a handler has to catch CString; catch clauses for other
    // exception types do not see it.
    throw text;
}
