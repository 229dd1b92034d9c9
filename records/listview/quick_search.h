// The quick search of a record list: the first record, in the order of the list's index,
// whose value of the index's first sort field begins with the typed text, case and accents
// ignored. The index is sorted by that field, so the search bisects: it reads the key field
// of about log2(N) records, never the whole list.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <vector>

class CRecordIndex;

// The position of the first record of the index whose key text begins with typed; -1 when
// none does, when typed is empty, when the index holds fewer than two records or when its
// order has no key. A record whose key is empty never matches.
LONG QuickSearchPosition(CRecordIndex& index, const char* typed);

// The text of the index's first sort field in record n, as that key shows it.
CString GetQuickSearchKeyText(CRecordIndex& index, LONG n);

// The same search over folded copies of the key texts, kept for an index while its numbers
// stay as they are: a probe compares bytes instead of fetching a field and making its text.
// A key is read and folded the first time a search probes its position, so the first
// search after a change costs no more than a plain one and the positions every search
// passes through (the middle, the quarters...) are read once. A list view keeps one for
// its active index and forgets it when the document changes, since a key's text may change
// without moving its record.
// A damaged record met by a search: the database error its key raised.
struct QuickSearchDamage {
    BOOL met = FALSE;
    int code = 0;
    int subcode = 0;
};

class CQuickSearchKeys {
public:
    // The position QuickSearchPosition gives. A record whose key cannot be read (the file
    // holds it damaged) never matches: the search bisects on through the readable keys
    // around it, and notes in damage (when given) that it met one.
    LONG Find(CRecordIndex& index, const char* typed, QuickSearchDamage* damage = nullptr);
    // The next Find starts again with no key read.
    void Forget();
    // Whether what is kept belongs to the index as it is now.
    BOOL Holds(const CRecordIndex& index) const;
    // How many keys have been read since the index was taken on.
    LONG GetReadCount() const { return m_nRead; }

private:
    void TakeOn(CRecordIndex& index);
    static constexpr DWORD kUnread = 0xFFFFFFFF;
    static constexpr DWORD kDamaged = 0xFFFFFFFE;
    struct Slot {
        DWORD start = kUnread;
        DWORD length = 0;
    };

    const CRecordIndex* m_pIndex = nullptr;
    const void* m_pOrder = nullptr;
    ULONGLONG m_nStamp = 0;
    int m_nField = 0;
    BOOL m_bAscending = TRUE;
    LONG m_nRead = 0;
    // The error of the first damaged key read since the index was taken on.
    QuickSearchDamage m_damage;
    // Per position, where its folded key lies in m_text.
    std::vector<Slot> m_slots;
    std::vector<BYTE> m_text;
};
