// The "Edit Field" dialog of one time of day (template 647).
#pragma once

#include "platform/base/types.h"

class CWnd;

// Shows the time's text (empty when not set). On OK the value takes the typed time, set
// exactly when it lies in 0..1439 (an empty text is no time), and the answer is TRUE; a text
// that does not read keeps the dialog open with the reader's message; Cancel changes
// nothing and answers FALSE.
BOOL EditTimeValue(CWnd* parent, int& notSet, int& minutes);
