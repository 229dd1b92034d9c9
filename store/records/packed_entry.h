// The byte form of a record's field values inside its cluster: a record-type byte, the
// layout version, an optional flag byte and seven groups (flag, text, date, time,
// currency, link, integer). The record object packs and unpacks itself through
// CRecord::PackEntry, CRecord::UnpackEntry and CRecord::UnpackField; the text codec of
// text values is here as well.
#pragma once

#include "core/text/byte_buffer.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstddef>
#include <utility>
#include <vector>

class CRecordRegister;
class CTokenStore;
class CTextFieldValue;
class CFieldValue;
class CRecord;

// Appends bytes to a growing buffer.
void AppendBytes(CGrowBuffer& out, const void* bytes, DWORD count);
void AppendByte(CGrowBuffer& out, BYTE b);

// The text codec. With a word store the tokenised form is used, else the plain form.
// Unpacking returns the bytes used (0 when they are short or invalid) and sets the value
// and its not-set flag; skipping returns the bytes a packed text takes (0 when invalid).
void PackText(const CTextFieldValue& value, CTokenStore* store, CGrowBuffer& out);
// The longest text (blanks at either end not counted) that the tokenised form keeps; a
// longer one is never cut short: packing it raises CTextTooLongException.
constexpr DWORD kMaxTokenisedTextLength = 32766;
// The length the tokenised form would keep of a text: without its blanks at either end.
DWORD TokenisedTextLength(const CString& text);
DWORD UnpackText(CTextFieldValue& value, const CTokenStore* store, const BYTE* data, DWORD available);
DWORD SkipPackedText(const CTokenStore* store, const BYTE* data, DWORD available);

// Where the groups of one packed entry begin, learnt while its fields are read one by one:
// reading several fields of a record then walks its entry once, not once for each field.
// It holds for the bytes it was learnt from; for other bytes it starts afresh.
struct CPackedEntryCursor {
    const BYTE* data = nullptr;
    DWORD length = 0;
    // The groups whose start is known, and their starts counted from the entry's first byte.
    int known = 0;
    DWORD groupStart[8] = {};
};

// One field decoded from a record type's field bytes, as CRecord::UnpackField decodes it,
// with the cursor (when given) kept for the next field read from the same bytes. With into
// (a value of the field's kind that the caller keeps for many reads) the field is decoded
// into it and into is returned, so that a pass over many records makes no value for each;
// otherwise the result is a new value.
CFieldValue* UnpackFieldAt(const CRecord& prototype, const CRecordRegister* reg, const BYTE* data, DWORD length, int id,
                           CPackedEntryCursor* cursor, CFieldValue* into = nullptr);

// Several fields of many records' entries read in one walk of each entry, for a pass that
// wants the same fields of every record (the rebuild of a register's lists): each field is
// decoded into a value the reader keeps, as UnpackFieldAt decodes it, and the fields after
// the last one wanted are not walked at all. Only entries of the current layout are read
// this way; for an entry of an older layout, or one that does not decode, Read answers
// false and the caller reads its fields one by one.
class CPackedFieldReader {
public:
    // ids: the fields wanted, each at most once. A field that the current layout does not
    // keep in its entry (a counted field, a field of no group) is never read: Value answers
    // null for it.
    CPackedFieldReader(const CRecord& prototype, const CRecordRegister* reg, const std::vector<int>& ids);
    ~CPackedFieldReader();
    CPackedFieldReader(const CPackedFieldReader&) = delete;
    CPackedFieldReader& operator=(const CPackedFieldReader&) = delete;

    // Whether the field of ids[i] is kept in the entry, and so read by Read.
    bool Reads(std::size_t i) const { return i < m_values.size() && m_values[i] != nullptr; }
    // Decodes every wanted field of the entry; false when it is of an older layout or
    // does not decode (the values are then left as they are).
    bool Read(const BYTE* data, DWORD length);
    // The value of ids[i] after a Read that answered true; null for a field not read.
    const CFieldValue* Value(std::size_t i) const { return i < m_values.size() ? m_values[i] : nullptr; }

private:
    struct Wanted {
        int position; // in the group's field list
        std::size_t value;
    };
    const CRecord& m_prototype;
    const CRecordRegister* m_pRegister;
    std::vector<CFieldValue*> m_values;
    // Per group, the wanted fields in the order of the group's list.
    std::vector<Wanted> m_wanted[8];
    int m_nLastGroup = -1;
};

// The set link fields of a record's field bytes in the current layout, each as its field id
// and record number, in the order of the type's link group; emptied first. False when the
// entry is of an older layout or does not read.
bool ReadPackedLinks(const CRecord& prototype, const CRecordRegister* reg, const BYTE* data, DWORD length,
                     std::vector<std::pair<int, DWORD>>& links);

// The 6-bit character table of the plain form: the code of a character, or -1.
int SixBitCode(char c);
char SixBitChar(int code);

// The layout a register packs its changed entries in, while set: an older layout than its
// kind's current one, as earlier versions wrote them. The program itself never sets one; the
// writers of the readers' checks and fuzz seeds do, to make the files of those versions.
// A layout of -1 (or the current one) puts the register back to the current layout.
void SetRegisterWriteLayout(const CRecordRegister* reg, int layout);
