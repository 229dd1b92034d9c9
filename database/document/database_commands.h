// Commands the database answers for itself, whichever record list is shown: its
// properties, the words offered as autocompletions, and the keyboard's way into the
// quick search of the shown list.
#pragma once

#include "platform/base/types.h"

class CDatabaseDoc;
class CWnd;

// The autocompletion terms in the string list editor; on OK with any change the database
// takes the edited list and is marked modified. TRUE when it changed.
BOOL EditAutocompletionTerms(CDatabaseDoc& doc, CWnd* parent);

// The Database Properties window.
void ShowDatabaseProperties(CDatabaseDoc& doc, CWnd* parent);

// The shown list's quick search emptied and given the keyboard focus; FALSE when no list
// is shown.
BOOL FocusShownQuickSearch(CDatabaseDoc& doc);
