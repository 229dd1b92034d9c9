// The byte form of a record's field values inside its cluster: a record-type byte, the
// layout version, an optional flag byte and seven groups (flag, text, date, time,
// currency, link, integer). The record object packs and unpacks itself through
// CRecord::PackEntry, CRecord::UnpackEntry and CRecord::UnpackField; the text codec of
// text values is here as well.
#pragma once

#include "core/text/byte_buffer.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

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
