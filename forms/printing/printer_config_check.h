// The check a database runs on its printer/paper configurations when it is opened: a
// configuration whose printer can no longer be set up (the database came from another
// computer, or the printer was removed) is put back on the system default printer.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// FALSE when the settings text does not read (the configuration is then left as it is).
// Otherwise *valid tells whether the configuration's printer device can be set up; while
// the system names no default printer every configuration counts as valid, since there is
// nothing to fall back on. An invalid one gets in *repaired the settings text of the same
// configuration reset to the default printer, keeping its orientation, its label sheet
// type and whether its orientation may change.
BOOL CheckPrinterConfigSettings(const char* settings, BOOL* valid, CString* repaired);

// Installs the check in the database layer; once, at start-up.
void InstallPrinterConfigCheck();
