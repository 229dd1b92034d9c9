// The "Edit Field" dialog of one whole number (template 550), over the integer field's own
// range.
#pragma once

#include "platform/base/types.h"

class CWnd;

// Starts with the number when the value is set, else with an empty edit. On OK a number
// becomes the value and the value is set; an emptied edit makes it not set; the answer is
// TRUE. Cancel changes nothing and answers FALSE.
BOOL EditIntValue(CWnd* parent, int& notSet, int& number);
