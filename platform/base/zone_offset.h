// The local time zone's offset from UTC as last seen by the time functions, kept where a
// fault handler can read it without a lock: working the offset out there (localtime) may
// read the zone files and allocate, which a handler must never do.
#pragma once

// Records the offset (seconds east of UTC) of a local time just worked out.
void VlNoteZoneOffset(long seconds);
// The offset last recorded; FALSE in known when none was yet.
long VlLastZoneOffset(bool* known);
