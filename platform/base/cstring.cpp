/*
 * Implements a byte string whose copies share one reference-counted block until one of them is
 * changed. The object holds just a pointer to its characters; length, capacity and count sit in a
 * header right before them, and empty strings can point at one static zero byte with no block at
 * all. Changes either detach first through MakeUnique and edit in place, or build the new text
 * aside and swap it in through AssignCopy. Formatting and resource loading produce a std::string
 * and end in the same two paths. Callers that write through GetBuffer must call ReleaseBuffer
 * afterwards so that the stored length matches the text.
 */
#include "platform/base/cstring.h"

#include "platform/base/codepage.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <string>

namespace {

// A fixed list, so trimming doesn't depend on the C library's locale; the no-break space 0xA0
// doesn't count as space.
inline bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline int SafeLen(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }
} // namespace

// Shared by strings without a block, so it must never be written to; code that writes a character
// makes sure of a block first.
char CString::s_emptyText[1] = {0};

// Header and characters come from one malloc, with the text starting directly after the header.
// Capacity leaves out the terminator, for which one more byte is allocated, so writing a zero at
// index capacity is within the block.
struct CString::Block : CString::BlockHeader {
    char* Chars() { return reinterpret_cast<char*>(this + 1); }
    static Block* Allocate(int capacity)
    {
        if (capacity < 0)
            throw std::bad_alloc();
        void* mem = std::malloc(sizeof(Block) + static_cast<std::size_t>(capacity) + 1);
        if (!mem)
            throw std::bad_alloc();
        Block* b = new (mem) Block;
        // The new block already counts its creator, so whoever stores the pointer must not add a
        // reference.
        b->refs.store(1);
        b->length = 0;
        b->capacity = capacity;
        b->Chars()[0] = 0;
        return b;
    }
};

CString::Block* CString::GetBlock() const
{
    static_assert(sizeof(Block) == sizeof(BlockHeader), "the inline length reads the header before the characters");
    // The static empty text has no header in front of it; stepping back from it would read
    // unrelated memory. Callers must therefore expect null here.
    if (m_data == s_emptyText)
        return nullptr;
    return reinterpret_cast<Block*>(m_data) - 1;
}

void CString::Release()
{
    Block* b = GetBlock();
    // fetch_sub returns the count before the decrement, so 1 means this was the last owner.
    // Testing the count in a separate load could let two threads both free the block, or neither.
    if (b && b->refs.fetch_sub(1) == 1) {
        b->~Block();
        std::free(b);
    }
    m_data = s_emptyText;
}

// Gives this string a block of its own holding at least `capacity` characters,
// keeping the current text.
void CString::MakeUnique(int capacity)
{
    Block* b = GetBlock();
    int len = GetLength();
    if (capacity < len)
        capacity = len;
    // A block with a single owner and enough room is used as it is, so pointers into the text stay
    // valid in this case only; otherwise the text moves.
    if (b && b->refs.load() == 1 && b->capacity >= capacity)
        return;
    // An empty string asked for no room stays on the static text, so after MakeUnique(0) GetBlock
    // may still be null.
    if (capacity == 0 && !b)
        return;
    int newCap = capacity;
    // Growing by less than double is rounded up to double: a full block of 10 asked for 11 gets
    // 20, while one asked for 25 gets exactly 25.
    if (b && capacity > b->capacity && capacity < b->capacity * 2)
        newCap = b->capacity * 2; // amortise repeated appends
    Block* nb = Block::Allocate(newCap);
    std::memcpy(nb->Chars(), m_data, static_cast<std::size_t>(len));
    nb->Chars()[len] = 0;
    nb->length = len;
    // The old text is dropped only after it has been copied. Other owners of that block keep it
    // unchanged, and if the allocation throws, this string still has its old text.
    Release();
    m_data = nb->Chars();
}

// Copies exactly the given number of bytes, zero bytes included, into a block of that capacity.
// Null or a length of zero or less leaves the string empty without a block.
void CString::AssignCopy(const char* text, int length)
{
    if (length <= 0 || !text) {
        Empty();
        return;
    }
    // text may point into our own buffer
    Block* nb = Block::Allocate(length);
    std::memcpy(nb->Chars(), text, static_cast<std::size_t>(length));
    nb->Chars()[length] = 0;
    nb->length = length;
    Release();
    m_data = nb->Chars();
}

CString::CString() : m_data(s_emptyText) {}

// Copying takes a reference instead of the characters; the first change through either string
// separates them.
CString::CString(const CString& other) : m_data(s_emptyText)
{
    if (Block* b = other.GetBlock()) {
        b->refs.fetch_add(1);
        m_data = other.m_data;
    }
}

CString::CString(CString&& other) noexcept : m_data(other.m_data) { other.m_data = s_emptyText; }

CString::CString(const char* text) : m_data(s_emptyText) { AssignCopy(text, SafeLen(text)); }
CString::CString(const unsigned char* text) : CString(reinterpret_cast<const char*>(text)) {}

CString::CString(const char* text, int length) : m_data(s_emptyText)
{
    if (text && length > 0)
        AssignCopy(text, length);
}

CString::CString(char ch, int repeat) : m_data(s_emptyText)
{
    // A zero or negative repeat gives an empty string. A repeated zero byte still counts toward
    // the length.
    if (repeat > 0) {
        Block* nb = Block::Allocate(repeat);
        std::memset(nb->Chars(), ch, static_cast<std::size_t>(repeat));
        nb->Chars()[repeat] = 0;
        nb->length = repeat;
        m_data = nb->Chars();
    }
}

CString::CString(std::string_view text) : m_data(s_emptyText)
{
    AssignCopy(text.data(), static_cast<int>(text.size()));
}

CString::~CString() { Release(); }

CString& CString::operator=(const CString& other)
{
    // Equal pointers mean self-assignment, a block already shared, or two empty strings, and
    // nothing needs doing. Otherwise the new reference is taken before the old one is given up.
    if (m_data != other.m_data) {
        Block* b = other.GetBlock();
        if (b)
            b->refs.fetch_add(1);
        Release();
        m_data = b ? other.m_data : s_emptyText;
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        // Even if both strings share a block, the other's own reference keeps it alive through
        // this release, and that reference is then handed over.
        Release();
        m_data = other.m_data;
        other.m_data = s_emptyText;
    }
    return *this;
}

CString& CString::operator=(const char* text)
{
    AssignCopy(text, SafeLen(text));
    return *this;
}

CString& CString::operator=(const unsigned char* text) { return *this = reinterpret_cast<const char*>(text); }

CString& CString::operator=(char ch)
{
    char buf[1] = {ch};
    AssignCopy(buf, 1);
    return *this;
}

void CString::Empty() { Release(); }

void CString::SetAt(int index, char ch)
{
    // An index outside the text is ignored; the terminator's position counts as outside.
    if (index < 0 || index >= GetLength())
        return;
    MakeUnique(GetLength());
    m_data[index] = ch;
}

CString& CString::Append(const char* text, int length)
{
    if (!text || length <= 0)
        return *this;
    int len = GetLength();
    // Keeps the new length plus its terminator within an int. The subtraction is on the side that
    // can't overflow, whereas testing len + length could.
    if (length > 0x7FFFFFFF - len - 1)
        throw std::bad_alloc();
    // text may live inside our own block, which MakeUnique may free
    Block* own = GetBlock();
    // Covers appending a string to itself. The temporary copy lies outside the block, so the
    // nested call doesn't come back here.
    if (own && text >= m_data && text <= m_data + len) {
        std::string copy(text, static_cast<std::size_t>(length));
        return Append(copy.data(), length);
    }
    MakeUnique(len + length);
    std::memcpy(m_data + len, text, static_cast<std::size_t>(length));
    GetBlock()->length = len + length;
    m_data[len + length] = 0;
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    // An empty left side takes a reference to the other block instead of copying it.
    if (IsEmpty())
        return *this = other;
    return Append(other.m_data, other.GetLength());
}
CString& CString::operator+=(const char* text) { return Append(text, SafeLen(text)); }
CString& CString::operator+=(char ch) { return Append(&ch, 1); }

CString operator+(const CString& a, const CString& b)
{
    // The result starts by sharing a's block; += detaches it before writing, so the operand keeps
    // its text. The other overloads work the same way.
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b)
{
    CString r(a, 1);
    r += b;
    return r;
}

int CString::Compare(const char* text) const
{
    // The comparison is by unsigned byte value and stops at the first zero byte; null compares as
    // an empty text. The result is brought to -1, 0 or 1.
    int r = std::strcmp(m_data, text ? text : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* text) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_data);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;; ++a, ++b) {
        // Folding to lower case affects the order as well as equality: "_" (0x5F) sorts before
        // "A", which is compared as "a" (0x61). Accented letters aren't folded.
        unsigned char ca = static_cast<unsigned char>(AsciiLower(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(AsciiLower(static_cast<char>(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

// A start beyond the end makes the count negative, which the two-argument form turns into 0.
CString CString::Mid(int first) const { return Mid(first, GetLength() - (first < 0 ? 0 : first)); }

// Clamps instead of failing: Mid(2, 10) on "hello" cuts the count to 3 and gives "llo". A request
// for the whole text returns a copy that shares the block.
CString CString::Mid(int first, int count) const
{
    int len = GetLength();
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first > len)
        first = len;
    // Compared against the remaining length, since first + count could overflow when a caller
    // passes a huge count to mean "the rest".
    if (count > len - first)
        count = len - first;
    if (first == 0 && count == len)
        return *this;
    return CString(m_data + first, count);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    int len = GetLength();
    if (count < 0)
        count = 0;
    if (count > len)
        count = len;
    return Mid(len - count, count);
}

CString CString::SpanIncluding(const char* set) const
{
    // strspn gives the length of the leading run made up of characters from the set; if the first
    // character isn't in it, the result is empty.
    return Left(static_cast<int>(std::strspn(m_data, set ? set : "")));
}

CString CString::SpanExcluding(const char* set) const
{
    return Left(static_cast<int>(std::strcspn(m_data, set ? set : "")));
}

CString& CString::MakeUpper()
{
    // Detaching must come before the first write, or strings sharing the block would change too.
    MakeUnique(GetLength());
    for (int i = 0, n = GetLength(); i < n; ++i)
        m_data[i] = AsciiUpper(m_data[i]);
    return *this;
}

CString& CString::MakeLower()
{
    MakeUnique(GetLength());
    for (int i = 0, n = GetLength(); i < n; ++i)
        m_data[i] = AsciiLower(m_data[i]);
    return *this;
}

CString& CString::MakeReverse()
{
    MakeUnique(GetLength());
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        char t = m_data[i];
        m_data[i] = m_data[j];
        m_data[j] = t;
    }
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    int n = GetLength();
    for (int i = 0; i < n; ++i)
        if (m_data[i] == oldCh)
            ++count;
    // Counting first lets a text without a match keep sharing its block. Replacing a character by
    // itself still reports the matches but writes nothing.
    if (count == 0 || oldCh == newCh)
        return oldCh == newCh ? count : 0;
    MakeUnique(n);
    for (int i = 0; i < n; ++i)
        if (m_data[i] == oldCh)
            m_data[i] = newCh;
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    int oldLen = SafeLen(oldText);
    // An empty search text would match at every position without moving forward, so it counts as
    // no match.
    if (oldLen == 0 || IsEmpty())
        return 0;
    int newLen = SafeLen(newText);
    std::string out;
    int count = 0;
    const char* p = m_data;
    const char* end = m_data + GetLength();
    while (p < end) {
        const char* hit = static_cast<const char*>(std::strstr(p, oldText));
        if (!hit || hit >= end) {
            out.append(p, static_cast<std::size_t>(end - p));
            break;
        }
        out.append(p, static_cast<std::size_t>(hit - p));
        out.append(newText ? newText : "", static_cast<std::size_t>(newLen));
        // The search goes on behind the match in the old text, so matches don't overlap and
        // inserted text isn't searched again: "aaaa" with "aa" replaced by "b" gives "bb" and a
        // count of 2.
        p = hit + oldLen;
        ++count;
    }
    if (count)
        AssignCopy(out.data(), static_cast<int>(out.size()));
    return count;
}

int CString::Remove(char ch)
{
    int n = GetLength();
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (m_data[i] == ch)
            ++count;
    if (!count)
        return 0;
    MakeUnique(n);
    int j = 0;
    // Compacts in place: j never passes i, so no character is overwritten before it has been read.
    // "a-b-c" without "-" ends with j at 3, which becomes the length.
    for (int i = 0; i < n; ++i)
        if (m_data[i] != ch)
            m_data[j++] = m_data[i];
    m_data[j] = 0;
    GetBlock()->length = j;
    return count;
}

int CString::Insert(int index, char ch)
{
    char buf[2] = {ch, 0};
    // The other overload measures its text up to the first zero byte and would insert nothing for
    // this character.
    if (ch == 0) {
        // inserting a zero byte would cut the text; store it explicitly
        int len = GetLength();
        if (index < 0)
            index = 0;
        if (index > len)
            index = len;
        std::string s(View());
        s.insert(static_cast<std::size_t>(index), 1, '\0');
        AssignCopy(s.data(), static_cast<int>(s.size()));
        return GetLength();
    }
    return Insert(index, buf);
}

int CString::Insert(int index, const char* text)
{
    int len = GetLength();
    if (index < 0)
        index = 0;
    if (index > len)
        index = len;
    int tlen = SafeLen(text);
    if (tlen) {
        // The result is built in a separate string, so the inserted text may be part of this one.
        std::string s(View());
        s.insert(static_cast<std::size_t>(index), text, static_cast<std::size_t>(tlen));
        AssignCopy(s.data(), static_cast<int>(s.size()));
    }
    return GetLength();
}

int CString::Delete(int index, int count)
{
    int len = GetLength();
    if (index < 0)
        index = 0;
    if (count > 0 && index < len) {
        if (count > len - index)
            count = len - index;
        MakeUnique(len);
        // The extra byte moves the terminator along. Delete(1, 2) on "hello" moves three bytes,
        // "lo" and the zero, and leaves "hlo" with length 3.
        std::memmove(m_data + index, m_data + index + count, static_cast<std::size_t>(len - index - count + 1));
        GetBlock()->length = len - count;
    }
    return GetLength();
}

CString& CString::TrimLeft()
{
    int n = GetLength(), i = 0;
    while (i < n && IsSpace(static_cast<unsigned char>(m_data[i])))
        ++i;
    if (i)
        Delete(0, i);
    return *this;
}

CString& CString::TrimLeft(char target)
{
    int n = GetLength(), i = 0;
    while (i < n && m_data[i] == target)
        ++i;
    if (i)
        Delete(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* targets)
{
    if (!targets)
        return *this;
    int n = GetLength(), i = 0;
    // strchr also finds the set's own terminator, so a zero byte in the text would count as a
    // member; the second test stops the trimming there.
    while (i < n && std::strchr(targets, m_data[i]) && m_data[i])
        ++i;
    if (i)
        Delete(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    int n = GetLength(), i = n;
    while (i > 0 && IsSpace(static_cast<unsigned char>(m_data[i - 1])))
        --i;
    if (i < n)
        Delete(i, n - i);
    return *this;
}

CString& CString::TrimRight(char target)
{
    int n = GetLength(), i = n;
    while (i > 0 && m_data[i - 1] == target)
        --i;
    if (i < n)
        Delete(i, n - i);
    return *this;
}

CString& CString::TrimRight(const char* targets)
{
    if (!targets)
        return *this;
    int n = GetLength(), i = n;
    while (i > 0 && m_data[i - 1] && std::strchr(targets, m_data[i - 1]))
        --i;
    if (i < n)
        Delete(i, n - i);
    return *this;
}

int CString::Find(char ch, int start) const
{
    int n = GetLength();
    if (start < 0)
        start = 0;
    for (int i = start; i < n; ++i)
        if (m_data[i] == ch)
            return i;
    return -1;
}

int CString::Find(const char* text, int start) const
{
    int n = GetLength();
    if (start < 0)
        start = 0;
    // A start equal to the length is allowed and points at the terminator, so an empty search text
    // is found there; anything further would start outside the text.
    if (start > n || !text)
        return -1;
    const char* hit = std::strstr(m_data + start, text);
    return hit ? static_cast<int>(hit - m_data) : -1;
}

int CString::ReverseFind(char ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_data[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(const char* set) const
{
    if (!set || !*set)
        return -1;
    std::size_t i = std::strcspn(m_data, set);
    // Without a match strcspn returns the distance to the terminator, which equals the length in a
    // text without zero bytes and so becomes -1.
    return static_cast<int>(i) < GetLength() ? static_cast<int>(i) : -1;
}

namespace {
// Formats numbers as the "C" locale writes them ("2.5", never "2,5") for as long as it
// lives, on this thread only. The GUI engine adopts the user's numeric locale in the C
// library, and the program's texts (stored files, settings, reports) must not follow it.
class CNumericFormatScope {
public:
    CNumericFormatScope()
    {
        // Created once, on first use, and shared by later scopes. If that fails, m_previous stays
        // null and the destructor leaves the locale alone.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (c)
            m_previous = uselocale(c);
    }
    ~CNumericFormatScope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    CNumericFormatScope(const CNumericFormatScope&) = delete;
    CNumericFormatScope& operator=(const CNumericFormatScope&) = delete;

private:
    locale_t m_previous = static_cast<locale_t>(0);
};
} // namespace

// Formats into a stack buffer first and allocates only when the text doesn't fit. A null format or
// a formatting error gives an empty string.
std::string VlFormatV(const char* format, va_list args)
{
    if (!format)
        return std::string();
    CNumericFormatScope numbers;
    va_list copy;
    // vsnprintf uses up the list it is given, so each pass works on a copy and args is still
    // unread for the second.
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n leaves out the terminator, so 511 characters still fit; at 512 the text was cut and is
    // formatted again at full size.
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    va_copy(copy, args);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

void CString::FormatV(const char* format, va_list args)
{
    // The text is complete before this string is touched, so an argument may point at this
    // string's own characters.
    std::string s = VlFormatV(format, args);
    AssignCopy(s.data(), static_cast<int>(s.size()));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VlFormatV(format, args);
    va_end(args);
    Append(s.data(), static_cast<int>(s.size()));
}

void CString::Format(UINT formatId, ...)
{
    // The filter runs on the formatted text: an expanded placeholder may hold a "%" and
    // must never act as a format.
    std::string fmt;
    // The unfiltered text is needed here because it still serves as the format. An unknown id
    // empties the string, whereas LoadString leaves it as it was.
    if (!VlLookupRawStringResource(formatId, fmt)) {
        Empty();
        return;
    }
    va_list args;
    va_start(args, formatId);
    std::string formatted = VlFormatV(fmt.c_str(), args);
    va_end(args);
    VlFilterLoadedString(formatted);
    AssignCopy(formatted.data(), static_cast<int>(formatted.size()));
}

BOOL CString::LoadString(UINT id)
{
    std::string text;
    if (!VlLookupStringResource(id, text))
        return FALSE;
    AssignCopy(text.data(), static_cast<int>(text.size()));
    return TRUE;
}

// Returns characters that belong to this string alone, with room for the larger of minLength and
// the current text. Writing through the pointer doesn't update the stored length, and a later
// change of the string may move the block.
char* CString::GetBuffer(int minLength)
{
    if (minLength < 0)
        minLength = 0;
    Block* b = GetBlock();
    if (!b && minLength == 0) {
        // an empty text still needs a writable block of its own
        Block* nb = Block::Allocate(0);
        m_data = nb->Chars();
        return m_data;
    }
    MakeUnique(minLength);
    return m_data;
}

char* CString::GetBufferSetLength(int length)
{
    if (length < 0)
        length = 0;
    GetBuffer(length);
    // GetBuffer has made sure of a block even for length 0, so the header can be written.
    // Characters beyond the old text are not initialised here; the caller fills them.
    GetBlock()->length = length;
    m_data[length] = 0;
    return m_data;
}

void CString::ReleaseBuffer(int newLength)
{
    Block* b = GetBlock();
    if (!b)
        return;
    // A negative length means "up to the first zero byte". The search is bounded by the capacity,
    // so it ends inside the block even if the caller wrote no terminator.
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(m_data, static_cast<std::size_t>(b->capacity)));
    if (newLength > b->capacity)
        newLength = b->capacity;
    b->length = newLength;
    m_data[newLength] = 0;
    // Gives back the block that GetBuffer(0) made for an empty string, returning to the static
    // text.
    if (newLength == 0 && b->refs.load() == 1 && b->capacity == 0)
        Release();
}

void CString::FreeExtra()
{
    Block* b = GetBlock();
    // Shrinking means moving to a new block of exact size, so earlier pointers into the text
    // become invalid. An empty text ends up with no block.
    if (b && b->capacity > b->length) {
        std::string s(View());
        AssignCopy(s.data(), static_cast<int>(s.size()));
    }
}

int CString::GetAllocLength() const
{
    Block* b = GetBlock();
    return b ? b->capacity : 0;
}

void CString::Preallocate(int length) { MakeUnique(length); }

// The converted text is a temporary that lasts until the end of the expression, long enough for
// the constructor to copy it. Going through a view keeps its length, zero bytes included.
CString CString::FromUtf8(std::string_view utf8) { return CString(std::string_view(vl::Utf8ToCp1252(utf8))); }

std::string CString::ToUtf8() const { return vl::Cp1252ToUtf8(View()); }

bool operator==(const CString& a, const CString& b)
{
    // Compares the full lengths, so zero bytes and what follows them count. The overloads taking a
    // plain C string, and the ordering operators below, use Compare and stop at the first zero
    // byte.
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), static_cast<std::size_t>(a.GetLength())) == 0;
}
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
