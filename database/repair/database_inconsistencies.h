// The "Detect Database Inconsistencies" command: every register's edit handler offers its
// checks, the user ticks some (the choice is remembered with the database), and the
// handlers run them register by register behind one progress window; the problem lines
// are shown in the problem list, or the user is told none were found.
#pragma once

#include "platform/base/types.h"

class CDatabaseDoc;
class CProgressWnd;
class CRegisterSet;
class CStringArray;
struct RecordCheckList;
class CWnd;

// Asks every register's handler for its checks, in register order.
void ListDatabaseChecks(CRegisterSet& doc, RecordCheckList& checks);
// Runs the selected checks over every register in order; FALSE when a handler stopped the
// run (the user cancelled), the lines found so far kept.
BOOL RunDatabaseChecks(CRegisterSet& doc, DWORD selected, CProgressWnd* progress, CStringArray& problems);
// The whole command, with its choice, question, progress window and result.
void DetectDatabaseInconsistencies(CDatabaseDoc& doc, CWnd* parent);
