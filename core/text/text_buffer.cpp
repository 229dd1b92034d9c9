/*
 * Holds a text in an inline array up to Limit characters and in one heap block beyond that.
 * SetLength is where the text changes place, and AssignChars and AppendChars go through it before
 * they copy. Between calls m_pHeap is set exactly while m_nLength is above Limit, so the length
 * alone tells where the text lies. A null text counts as zero characters.
 */
#include "core/text/text_buffer.h"

#include "core/text/memory.h"
#include "platform/base/exceptions.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <string>

namespace {
// The capacity for n characters on the heap; a size that no int can hold is out of memory
// rather than a wrapped-around small block.
int DoubledCapacity(int n, int minimum)
{
    // Doubled in 64 bits: 1,500,000,000 becomes 3,000,000,000, which the INT_MAX test catches.
    // INT_MAX itself is refused too, so m_nCapacity + 1 still fits an int.
    long long capacity = 2LL * n;
    if (capacity < minimum)
        capacity = minimum;
    if (capacity >= INT_MAX)
        AfxThrowMemoryException();
    return static_cast<int>(capacity);
}
} // namespace

template <int Limit, int RegrowMinimum> char* VlTextBufferCore<Limit, RegrowMinimum>::SetLength(int n)
{
    if (n < 0)
        n = 0;
    if (n <= Limit) {
        // m_nLength still has the old length here and so tells where the text is. The characters
        // must be copied out before the block is freed.
        if (m_nLength > Limit) {
            std::memcpy(m_szInline, m_pHeap, static_cast<std::size_t>(n));
            FreeHeap();
        }
        m_nLength = n;
        m_szInline[n] = 0;
        return m_szInline;
    }
    if (m_nLength <= Limit) {
        // The first move to the heap takes exactly twice the new length.
        int capacity = DoubledCapacity(n, 0);
        // The members change only after this call has returned, so an exception from it leaves the
        // inline text intact.
        char* block = static_cast<char*>(AllocOrThrow(static_cast<std::size_t>(capacity) + 1));
        std::memcpy(block, m_szInline, static_cast<std::size_t>(m_nLength));
        m_pHeap = block;
        m_nCapacity = capacity;
    } else if (n > m_nCapacity) {
        // With a Limit of 2000 and a minimum of 10000, length 2001 first gets 4002; growing to
        // 4003 doubles to 8006, which is raised to 10000.
        int capacity = DoubledCapacity(n, RegrowMinimum);
        m_pHeap = static_cast<char*>(ReallocOrThrow(m_pHeap, static_cast<std::size_t>(capacity) + 1));
        m_nCapacity = capacity;
    }
    m_nLength = n;
    m_pHeap[n] = 0;
    return m_pHeap;
}

template <int Limit, int RegrowMinimum> void VlTextBufferCore<Limit, RegrowMinimum>::FreeHeap()
{
    if (m_pHeap) {
        std::free(m_pHeap);
        m_pHeap = nullptr;
    }
    m_nCapacity = Limit;
}

template <int Limit, int RegrowMinimum>
bool VlTextBufferCore<Limit, RegrowMinimum>::PointsIntoStorage(const char* text) const
{
    auto inside = [text](const char* start, int size) {
        // std::less orders pointers into unrelated blocks, which a plain < does not guarantee.
        return start && std::less_equal<const char*>()(start, text) && std::less<const char*>()(text, start + size);
    };
    return inside(m_szInline, Limit + 1) || (m_pHeap && inside(m_pHeap, m_nCapacity + 1));
}

template <int Limit, int RegrowMinimum>
void VlTextBufferCore<Limit, RegrowMinimum>::AssignChars(const char* text, int length)
{
    // Resizing could free the very characters being read, so they are copied out first. The copy
    // lies outside the storage, so the call recurses only once.
    if (text && length > 0 && PointsIntoStorage(text)) {
        std::string copy(text, static_cast<std::size_t>(length));
        AssignChars(copy.data(), length);
        return;
    }
    // Back to the empty inline state first, so a long text gets a block of exactly twice
    // its length rather than a regrown one.
    SetLength(0);
    FreeHeap();
    if (!text || length <= 0)
        return;
    char* p = SetLength(length);
    std::memcpy(p, text, static_cast<std::size_t>(length));
}

template <int Limit, int RegrowMinimum>
void VlTextBufferCore<Limit, RegrowMinimum>::AppendChars(const char* text, int length)
{
    if (!text || length <= 0)
        return;
    if (PointsIntoStorage(text)) {
        std::string copy(text, static_cast<std::size_t>(length));
        AppendChars(copy.data(), length);
        return;
    }
    // Tested by subtraction because the sum itself could overflow.
    if (m_nLength > INT_MAX - length)
        AfxThrowMemoryException();
    int old = m_nLength;
    char* p = SetLength(old + length);
    std::memcpy(p + old, text, static_cast<std::size_t>(length));
}

// The member bodies are visible only here, so another pair of sizes needs its own line here and an
// extern one in the header.
template class VlTextBufferCore<100, 0>;
template class VlTextBufferCore<2000, 10000>;

namespace {
int TextLength(const char* text)
{
    if (!text)
        return 0;
    std::size_t n = std::strlen(text);
    if (n >= static_cast<std::size_t>(INT_MAX))
        AfxThrowMemoryException();
    return static_cast<int>(n);
}
} // namespace

CTextBuffer& CTextBuffer::Assign(const char* text)
{
    AssignChars(text, TextLength(text));
    return *this;
}

CTextBuffer& CTextBuffer::AssignString(const CString& text)
{
    // The length comes from the string, not from strlen, so a NUL inside it does not cut the copy
    // short.
    AssignChars(text.GetString(), text.GetLength());
    return *this;
}

CTextBuffer& CTextBuffer::AppendText(const char* text)
{
    AppendChars(text, TextLength(text));
    return *this;
}

CLargeTextBuffer::CLargeTextBuffer(char ch, int count)
{
    if (ch == 0 || count <= 0)
        return;
    char* p = SetLength(count);
    std::memset(p, static_cast<unsigned char>(ch), static_cast<std::size_t>(count));
}

CLargeTextBuffer& CLargeTextBuffer::Assign(const char* text)
{
    AssignChars(text, TextLength(text));
    return *this;
}

CLargeTextBuffer& CLargeTextBuffer::Append(const char* text)
{
    AppendChars(text, TextLength(text));
    return *this;
}
