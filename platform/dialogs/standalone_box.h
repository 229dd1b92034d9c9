// A message box shown by a process that exists only to show it: the process that had
// something to say could not show the box itself (it failed and has ended). Needs no
// application object of the program.
#pragma once

#include "platform/base/types.h"

// Shows the box (the platform's message box, so a test's hook answers it, and a headless
// run writes the text to the error stream) with the GUI engine started for the process
// when it is not yet; the answer's id.
int VlShowStandaloneMessageBox(int argc, char** argv, const char* text, const char* caption, UINT type);
