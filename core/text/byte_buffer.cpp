#include "core/text/byte_buffer.h"

#include "core/text/memory.h"
#include "platform/base/exceptions.h"

#include <cstdlib>
#include <cstring>

CGrowBuffer::CGrowBuffer(const CGrowBuffer& source)
    : m_pData(nullptr), m_nLength(source.m_nLength), m_nCapacity(source.m_nLength)
{
    if (source.m_pData)
        m_pData = static_cast<BYTE*>(AllocCopyOrThrow(source.m_pData, source.m_nLength, -1));
}

CGrowBuffer::~CGrowBuffer() { std::free(m_pData); }

void CGrowBuffer::Reserve(DWORD n)
{
    unsigned long long step = m_nCapacity < 65536 ? m_nCapacity : 65536;
    if (n > step)
        step = static_cast<unsigned long long>(m_nLength) + n - m_nCapacity;
    if (step < 128)
        step = 128;
    unsigned long long capacity = m_nCapacity + step;
    if (capacity > 0xFFFFFFFFull)
        AfxThrowMemoryException(); // the length is a 32-bit count
    m_pData = static_cast<BYTE*>(ReallocOrThrow(m_pData, static_cast<std::size_t>(capacity)));
    m_nCapacity = static_cast<DWORD>(capacity);
}

int CGrowBuffer::ReplaceWord(DWORD oldWord, DWORD newWord)
{
    DWORD words = m_nLength / 4;
    for (DWORD i = 0; i < words; ++i) {
        DWORD value;
        std::memcpy(&value, m_pData + i * 4, 4);
        if (value == oldWord) {
            std::memcpy(m_pData + i * 4, &newWord, 4);
            return 1;
        }
    }
    return 0;
}

void CGrowBuffer::CopyRangeTo(CGrowBuffer& destination, DWORD offset, DWORD count) const
{
    if (static_cast<unsigned long long>(offset) + count > m_nLength)
        AfxThrowInvalidArgException(); // a range outside the buffer would read past its block
    std::free(destination.m_pData);
    destination.m_pData = nullptr;
    destination.m_nLength = 0;
    destination.m_nCapacity = 0;
    if (count == 0)
        return;
    destination.Reserve(count);
    std::memcpy(destination.m_pData, m_pData + offset, count);
    destination.m_nLength = count;
}

void CGrowBuffer::TakeFrom(CGrowBuffer& other)
{
    if (&other == this)
        return;
    std::free(m_pData);
    m_pData = other.m_pData;
    m_nLength = other.m_nLength;
    m_nCapacity = other.m_nCapacity;
    other.m_pData = nullptr;
    other.m_nLength = 0;
    other.m_nCapacity = 0;
}

CInlineBuffer::CInlineBuffer()
    : m_pData(m_inline), m_pCursor(m_inline), m_nBitCount(0), m_nUsed(0), m_nCapacity(InlineSize), m_nBitPos(0),
      m_byPending(0)
{
}

CInlineBuffer::~CInlineBuffer() { Reset(); }

void CInlineBuffer::Reset()
{
    if (m_nCapacity > InlineSize)
        std::free(m_pData);
    m_nCapacity = InlineSize;
    m_nBitPos = 0;
    m_pData = m_inline;
    m_pCursor = m_inline;
    m_nUsed = 0;
    m_nBitCount = 0;
    m_byPending = 0;
}

void CInlineBuffer::Grow()
{
    BYTE* block = static_cast<BYTE*>(
        AllocCopyOrThrow(m_pData, static_cast<std::size_t>(m_nCapacity) + GrowStep, m_nUsed));
    if (m_nCapacity > InlineSize)
        std::free(m_pData);
    m_pData = block;
    m_pCursor = m_pData + m_nUsed;
    m_nCapacity += GrowStep;
}
