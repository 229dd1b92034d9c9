// How the platform's dispatch reports what it catches (VlReportCaughtException): a fault is
// told once for each thing that meets it, so that the same damage met over and over does not
// bury the user in boxes, while nothing the user asks for is ever kept quiet. A fault is the
// exception's class and message; what met it is its source, which the dispatch names before
// it reports:
// - a fault whose message is up is never shown again until it is closed (painting and idle
//   updates run under the box and meet it again);
// - the program's upkeep (painting, idle updates, idle steps, the update of a menu as it
//   opens) tells a fault once, and keeps quiet about a fault told from anywhere until the user
//   has pressed a key or clicked since its box closed: it meets again what the user has just
//   been told;
// - a timer tells a fault once (a timer that fails every time it fires raises one box), and
//   another timer failing the same way tells it too;
// - anything else (a command, a key press or click, a message the program posted) tells a
//   fault unless that same source told it and the user has not pressed a key or clicked since
//   its box closed, or has only gone on typing or clicking in the window where it came up:
//   a different command is never kept quiet.
// Faults are remembered, newest first, up to a bound; one forgotten is told again.
#pragma once

#include "platform/base/types.h"

// What the dispatch was running when it caught the fault it is about to report.
enum class VlFaultSourceKind {
    Other,   // a message to a window (keys, clicks, posted messages), pre-translation, deferred work
    Upkeep,  // painting, idle updates and idle steps, menus brought up to date as they open
    Timer,   // a timer: its window and id
    Command, // a command: its id, and the window of the control that sent it (or none)
};

// Names the source of the next VlReportCaughtException; the report takes it and forgets it
// (a report without one counts as Other of no window).
void VlNoteFaultSource(VlFaultSourceKind kind, HWND window = nullptr, UINT_PTR id = 0) noexcept;

// The input dispatch tells the reports of every key press and mouse click and the window it
// went to (none for input the toolkit handles itself, menus and message boxes among it).
void VlNoteUserInputForReports(HWND window) noexcept;

// Forgets every fault told (for tests that start over).
void VlForgetToldFaults() noexcept;
