// Adding, duplicating and updating a record from a record list through the record type's
// entry window, and showing the result: the list moves to the record, or, when the active
// index does not take it, the user is told so (the prompt "AddOrUpdateRecordNotInIndex",
// which the user can switch off) and the list stays where it was.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "records/entry/entry_flags.h"

class CDeferRedraw;
class CRecord;
class CRecordIndex;
class CRecordRegister;
class CWnd;

constexpr const char* kPromptNotInIndex = "AddOrUpdateRecordNotInIndex";

// "This %s does not meet the inclusion criteria for the active index('%s')..." for a new
// record, "Following the changes you have made, this %s no longer meets..." for a changed
// one, with the record type's singular name and the index's display name.
CString FormatNotInIndexMessage(CRecordRegister& reg, CRecordIndex* index, BOOL added);

// Makes record n the index's remembered record when the index takes it (TRUE); otherwise
// shows the message under the not-in-index prompt and leaves the index's position alone.
BOOL ShowChangedRecordInIndex(CRecordIndex* index, LONG n, const char* message);

// Opens the "New ..." entry of a record (a copy of copyFrom when given) with the entry
// flags; when the user keeps it, shows it in the active index as above. The new record's
// number, or 0x100000 when none was added. *guard receives the register's redraw deferral,
// which the caller ends after repainting.
LONG AddRecordFromList(CRecordRegister& reg, CRecordIndex* active, const CRecord* copyFrom, DWORD entryFlags,
                       CWnd* parent, CDeferRedraw** guard);
// Opens record n's entry for change; when the change was stored, shows it as above. TRUE
// when the change was stored.
BOOL UpdateRecordFromList(CRecordRegister& reg, CRecordIndex* active, LONG n, DWORD entryFlags, CWnd* parent,
                          CDeferRedraw** guard);
