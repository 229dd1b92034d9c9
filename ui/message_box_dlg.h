// The program's own message box.
#pragma once

#include "platform/types.h"
#include "ui/message_box_buttons.h"

class CWnd;

// Runs the box modally and returns the id of the button that ended it. askAgain null: no
// check box; otherwise it carries the check box state in (1 unticked) and out (0 when the
// user ticked "don't ask again").
int RunMyMessageBox(CWnd* owner, const char* text, const char* caption, UINT style, UINT extended, int* askAgain);
