// Text buffers for assembling a text piece by piece before it becomes a CString. Short
// texts stay in the inline store, so the usual stack-local buffer never touches the heap;
// a text moves to a heap block only when it outgrows the store, and back when it shrinks.
#pragma once

#include "platform/base/cstring.h"

// The shared mechanics of the two buffer sizes. Limit is the inline capacity; RegrowMinimum
// is the least capacity an existing heap block grows to (0: no minimum).
template <int Limit, int RegrowMinimum> class VlTextBufferCore {
public:
    VlTextBufferCore() : m_nLength(0), m_nCapacity(Limit), m_pHeap(nullptr) { m_szInline[0] = 0; }
    ~VlTextBufferCore() { FreeHeap(); }
    VlTextBufferCore(const VlTextBufferCore&) = delete;
    VlTextBufferCore& operator=(const VlTextBufferCore&) = delete;

    // Sets the length and gives the writable text; characters between the old and the new
    // length are left for the caller to write.
    char* SetLength(int n);
    char* GetText() { return m_nLength > Limit ? m_pHeap : m_szInline; }
    const char* GetText() const { return m_nLength > Limit ? m_pHeap : m_szInline; }

    int m_nLength;        // characters stored, without the terminator
    int m_nCapacity;      // characters the current storage holds, without the terminator
    char m_szInline[Limit + 1];
    char* m_pHeap;        // capacity + 1 bytes, or null while the text is inline

protected:
    void AssignChars(const char* text, int length);
    void AppendChars(const char* text, int length);
    void FreeHeap();
    bool PointsIntoStorage(const char* text) const;
};

class CTextBuffer : public VlTextBufferCore<100, 0> {
public:
    CTextBuffer() = default;
    CTextBuffer& Assign(const char* text);
    CTextBuffer& AssignString(const CString& text);
    CTextBuffer& AppendText(const char* text);
};

class CLargeTextBuffer : public VlTextBufferCore<2000, 10000> {
public:
    CLargeTextBuffer() = default;
    // count copies of ch; the NUL character gives an empty buffer whatever the count.
    CLargeTextBuffer(char ch, int count);
    CLargeTextBuffer& Assign(const char* text);
    CLargeTextBuffer& Append(const char* text);
};

extern template class VlTextBufferCore<100, 0>;
extern template class VlTextBufferCore<2000, 10000>;
