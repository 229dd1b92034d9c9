// CString: a single-byte Windows-1252 text with reference-counted, copy-on-write storage.
// Case mapping touches only the ASCII letters; Format follows printf in the "C" locale
// (numbers always with "."), and the compiler checks each call's arguments against its format.
#pragma once

#include "platform/base/types.h"

#include <atomic>
#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const char* text);
    CString(const unsigned char* text);
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    explicit CString(std::string_view text);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(const unsigned char* text);
    CString& operator=(char ch);

    // Length and access.
    int GetLength() const;
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }
    operator const char*() const { return m_data; }
    const char* GetString() const { return m_data; }
    std::string_view View() const { return std::string_view(m_data, static_cast<std::size_t>(GetLength())); }
    std::string StdString() const { return std::string(View()); }

    // Concatenation.
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    CString& Append(const char* text, int length);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Comparison: Compare is byte-wise (unsigned), CompareNoCase folds ASCII letters only.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    int Collate(const char* text) const { return Compare(text); }
    int CollateNoCase(const char* text) const { return CompareNoCase(text); }

    // Extraction; out-of-range arguments are clamped.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // Changes in place.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);
    CString& Trim() { TrimRight(); return TrimLeft(); }
    CString& Trim(char target) { TrimRight(target); return TrimLeft(target); }
    CString& Trim(const char* targets) { TrimRight(targets); return TrimLeft(targets); }

    // Searching: -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Formatting.
    void Format(const char* format, ...) VL_PRINTF_FORMAT(2, 3);
    void FormatV(const char* format, va_list args) VL_PRINTF_FORMAT(2, 0);
    void AppendFormat(const char* format, ...) VL_PRINTF_FORMAT(2, 3);
    // The format is the string-table text of formatId (expanded after formatting).
    void Format(UINT formatId, ...);

    // The string table.
    BOOL LoadString(UINT id);

    // Direct buffer access: GetBuffer makes the storage private and at least minLength
    // long; ReleaseBuffer(-1) takes the length up to the first zero byte.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    char* LockBuffer() { return GetBuffer(0); }
    void UnlockBuffer() {}
    void FreeExtra();
    int GetAllocLength() const;
    void Preallocate(int length);

    // UTF-8 at the platform's boundary.
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

private:
    // The counted storage block that precedes the characters of every text but the empty one.
    struct BlockHeader {
        std::atomic<long> refs;
        int length;
        int capacity;
    };
    struct Block;
    static char s_emptyText[1];
    Block* GetBlock() const;
    void Release();
    void MakeUnique(int capacity);
    void AssignCopy(const char* text, int length);
    char* m_data; // points at the characters inside the shared block, or at the empty text
};

// Length and character reads are made per character in loops all over the program: inline.
inline int CString::GetLength() const
{
    return m_data == s_emptyText ? 0 : (reinterpret_cast<const BlockHeader*>(m_data) - 1)->length;
}

inline char CString::GetAt(int index) const
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(GetLength()) ? m_data[index] : 0;
}

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

// Formats printf-style into a std::string.
std::string VlFormatV(const char* format, va_list args) VL_PRINTF_FORMAT(1, 0);

// Low-level string-table lookup; implemented by the resource layer. Returns false when
// the id has no text.
bool VlLookupStringResource(UINT id, std::string& out);
// The same without the loaded-string filter (see platform/resources/resources.h), and the filter alone.
bool VlLookupRawStringResource(UINT id, std::string& out);
void VlFilterLoadedString(std::string& text);

