// Export Form: the form a view shows, and nothing else, written into a new database file
// of the program's own format, for another breeder to import into a database of theirs.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordRegister;

// Writes a new database file at path whose register typeIndex holds, in its forms list of
// the kind, the one form under its name with its definition and icon; no records, every
// other form list empty. Saved as every database is: into a private new file beside the
// target, which takes the target's place only when whole, so a failure (reported by the
// save) leaves no file behind. TRUE when written.
BOOL WriteFormExportFile(const char* path, int typeIndex, int kind, const char* name, const char* definition,
                         LONG icon);

// The command: asks whether to go on, then for the file, then writes the record type's
// form of that kind and name (a built-in form that was never changed with its built-in
// definition). No message reports success.
void ExportDisplayedForm(CRecordRegister& reg, int kind, const char* name);
