// The database's maintenance commands over all its registers: the check and repair (asked
// for by the user, or run by the program before it goes on with a suspect file) and the
// clearing of every record's History field.
#pragma once

#include "platform/base/types.h"

class CRegisterSet;
class CWnd;

// The check and repair. Manual: confirmed first (and again above 1000 records), then the
// log or "No errors found. Indexes rebuilt." is shown. Automatic: above 1000 records the
// user is asked whether to run the checks now; a refusal changes nothing, sets *declined
// and tells the user the database is not opened, so that the caller refuses the open
// rather than the program closing. The result is true when the repair ran.
BOOL RunDatabaseRepair(CRegisterSet& doc, BOOL automatic, CWnd* parent, BOOL* declined = nullptr);

// Clears the History field of every record after a confirmation; true when it ran.
BOOL RunClearHistoryFields(CRegisterSet& doc, CWnd* parent);

// Databases with more records than this ask before a long check.
constexpr LONG kRepairQuestionThreshold = 1000;
