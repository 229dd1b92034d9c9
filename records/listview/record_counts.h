// The status text of a record list: how many records the active index lists out of how
// many the register holds, how many of them are tagged, and the caption of the search whose
// results are shown. With 12 of 40 records listed, 3 of the 5 tagged among them and the
// caption "User search": " 12/40 animals (3/5 tagged): User search".
#pragma once

#include "platform/base/cstring.h"

class CRecordIndex;

// Empty without an index.
CString FormatRecordCounts(CRecordIndex* index);
