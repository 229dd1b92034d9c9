// The packed string store: text field values whose words recur across many records are
// kept as lists of word ids into a per-field dictionary (the "token store"), so that a
// recurring word costs one or two bytes per occurrence instead of its characters.
#pragma once

#include "core/containers/paged_array.h"
#include "platform/base/cstring.h"
#include "platform/base/exceptions.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <vector>

class CArchive;

// The dictionary: every distinct word (1 to 255 characters, case matters) has a 16-bit id,
// given in the order the words were first added. Words are never removed or renumbered.
class CTokenStore : public CObject {
    DECLARE_DYNAMIC(CTokenStore)
public:
    static constexpr DWORD kMaxIds = 65000;
    static constexpr DWORD kMaxWordUnits = 64999;
    static constexpr WORD kMarker = 0xFD02;
    static constexpr WORD kVersion = 1;

    CTokenStore();
    CTokenStore(const CTokenStore&) = delete;
    CTokenStore& operator=(const CTokenStore&) = delete;

    // The word's id, adding the word when it is new; -1 for an empty word, one of 256 or
    // more characters, or a full store. length -1: up to the terminating zero.
    int FindOrAddWord(const char* word, int length = -1);
    // The word's characters (not terminated) and length, or null for an unknown id.
    const char* GetWord(int id, int* length) const;
    void Reset();
    // Stores or loads the store; the key pair scrambles the stored arrays when scrambled
    // is set. Damaged input raises the database exception and leaves the store empty.
    void Serialize(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB);
    using CObject::Serialize;

    DWORD GetCount() const { return m_offsets.GetCount(); }
    // Every id in the order of their words, the ids of words added since it was last in
    // order put in their places first.
    const CPagedArray& SortedIds();

    // Offsets of the word records in 4-byte units, indexed by id.
    CPagedArray m_offsets;
    // Every id. The ids of the last m_nUnsorted words added wait at its end in the order
    // they came; the ids before them are in the order of their words. Read it through
    // SortedIds().
    CPagedArray m_sortedIds;
    // The word records: length byte, characters, 0, padding to a whole unit.
    CPagedArray m_words;

private:
    WORD IdAt(const CPagedArray& array, DWORD i) const;
    int CompareWithStored(WORD id, const BYTE* word, int length) const;
    void CheckLoaded() const;
    // The id of a stored word by its hash; -1 when it is not stored.
    int FindHashed(const BYTE* word, int length, DWORD hash);
    void AddHashed(WORD id, DWORD hash);
    // Sorts the waiting ids by their words and merges them with the ids before them.
    void PutIdsInOrder();

    // Beside the sorted ids, the ids by a hash of their words (the hash's top 16 bits and
    // id + 1 in each place, 0 for an empty place): a stored word is found without a
    // search. It is made on first use, and made again whenever it holds other than the
    // store's count of words; it is never stored.
    std::vector<DWORD> m_hash;
    DWORD m_nHashed = 0;
    // Ids at the end of m_sortedIds not yet in the order of their words.
    DWORD m_nUnsorted = 0;
};

// A text refused by the packed string store because no stored form can hold it whole.
class CTextTooLongException : public CException {
    DECLARE_DYNAMIC(CTextTooLongException)
public:
    explicit CTextTooLongException(int length = 0) : m_nLength(length) {}
    BOOL GetErrorMessage(char* buf, UINT max, UINT* helpId = nullptr) const override;

    int m_nLength;
};

// One packed text: either the ids of its words with the blanks between them, or the text
// itself (the raw form). It owns its heap block.
struct CTokenisedString {
    enum : BYTE {
        FORM_8 = 0x00,
        FORM_8_SEPARATED = 0x20,
        FORM_16 = 0x40,
        FORM_16_SEPARATED = 0x60,
        FORM_12 = 0x80,
        FORM_RAW = 0xA0,
        FORM_MASK = 0xE0,
        COUNT_MASK = 0x1F,
    };
    static constexpr int kMaxRawLength = 32766;
    static constexpr int kMaxWords = 31;
    static constexpr int kInlineBytes = 7;

    BYTE m_nFlags = 0;
    BYTE m_abInline[kInlineBytes] = {};
    WORD m_nRawLength = 0;
    BYTE* m_pBlock = nullptr;

    CTokenisedString() = default;
    CTokenisedString(const CTokenisedString&) = delete;
    CTokenisedString& operator=(const CTokenisedString&) = delete;
    ~CTokenisedString() { Free(); }

    void Free();

    // Packs a text (null is empty), adding its words to the store. Leading and trailing
    // white space go. A text that does not suit the token forms is kept raw; a raw text of
    // more than kMaxRawLength characters raises CTextTooLongException and leaves the
    // value empty.
    void SetText(const char* text, CTokenStore& store);
    // False, with an empty output, when the value names an id the store lacks.
    bool GetText(CString& output, const CTokenStore& store) const;

    // Reads a packed value at offset of a buffer of size bytes, of which available may be
    // used: the number of bytes used, or 0 (and an empty value) when it does not fit.
    DWORD LoadFromBuffer(const BYTE* buffer, DWORD size, DWORD offset, DWORD available);
    // The same number, keeping nothing.
    DWORD MeasureInBuffer(const BYTE* buffer, DWORD size, DWORD offset, DWORD available);

    // The word count, the id width in bits (0 for the raw form) and whether separator
    // bytes follow the ids.
    void DecodeFlags(int* count, int* width, BOOL* separators) const;
    bool IsRaw() const { return (m_nFlags & FORM_MASK) == FORM_RAW; }
    // Bytes of token data the flags call for (0 for the raw form).
    static DWORD TokenDataSize(BYTE flags);

    // The packed form: its size, and the bytes written to dest (GetPackedSize bytes).
    DWORD GetPackedSize() const;
    void WritePacked(BYTE* dest) const;

    // The token data or the raw text.
    const BYTE* Data() const;
};
