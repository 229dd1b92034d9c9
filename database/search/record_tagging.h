// Tagging the records of an index that meet selection criteria, as the record types'
// "tag related records" commands do, and the message prompts of going to and tagging
// records that start-up registers.
#pragma once

#include "platform/base/types.h"

class CIndexCriteria;
class CRecordIndex;
class CRecordRegister;

// Tags every record of the index that meets the criteria, after the register's offer to
// untag what is tagged already (Cancel there tags nothing). True when some record was
// tagged; the count goes to *tagged and the user is told it ("3 animals tagged.").
// Finding none is false without a message.
BOOL TagMatchingRecords(CRecordRegister& reg, CRecordIndex& index, const CIndexCriteria& criteria,
                        LONG* tagged = nullptr);

// Ranges above this many records show the wait cursor while they are tagged.
constexpr LONG kTagWaitCursorRange = 200;

// The prompts the user can switch off: the question before going to a record outside the
// active index, and the summary of a tag search. Start-up registers them once.
void RegisterNavigationPrompts();
