// What the exports say when they have written their records: how many records of which type
// went to which file or files, or to the clipboard.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordRegister;

// "no vivezuds", "1 vivezud", "12 vivezuds": a number of records in the type's own words.
CString RecordCountText(const CRecordRegister& reg, LONG count);
// "12 vivezuds were exported to the file '...'." (or copied to the clipboard when the file
// name is null), shown in an information box.
void TellTextExported(const CRecordRegister& reg, LONG count, const char* fileName);
// The first letter in capitals: a count that begins a sentence.
CString SentenceStart(const CString& text);
