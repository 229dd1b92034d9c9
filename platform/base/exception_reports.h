// How the platform's dispatch reports what it catches (VlReportCaughtException): one message
// per fault the user asked about. A fault whose message is showing is not shown again
// (painting and idle updates run under the box and meet it again); a fault met again is not
// reported again until the user has pressed a key or clicked since its box closed (the idle
// updates and the program's own posted work after the box meet it again); and one met again
// while the user goes on in the window where it came up (typing on in a field whose search
// meets a damaged record) waits until the user turns to another window. Any other fault is
// reported at once.
#pragma once

#include "platform/base/types.h"

// The input dispatch tells the reports of every key press and mouse click and the window it
// went to.
void VlNoteUserInputForReports(HWND window) noexcept;
