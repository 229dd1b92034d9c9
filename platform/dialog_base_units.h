// The dialog base units of the system font: the average width of the letters and the
// height of a line, from which dialog units become pixels (x * width / 4, y * height / 8).
#pragma once

#include "platform/types.h"

// Width in the low word, height in the high word; each at least 1.
LONG GetDialogBaseUnits();
