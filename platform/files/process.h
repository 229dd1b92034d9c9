// Starting another program: by argument vector, never through a shell, so no text of the
// caller's (a file name with blanks, quotes or ";") is ever read as a command. The program
// gets /dev/null for its input and output and runs in a process group of its own, which
// is killed whole when it outlives its time.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

enum class VlProgramOutcome {
    Finished,   // ended by itself; the exit code is set
    TimedOut,   // killed after the time allowed
    NotStarted, // the program could not be started (the reason is in the error text)
    Signalled,  // ended by a signal it did not get from us
};

// Runs program (a path, or a bare name looked up on PATH) with the arguments in args
// (argument 0 is the program's own name), in folder when it is not empty, and waits at most
// timeoutMilliseconds for it. exitCode and error may be null.
VlProgramOutcome VlRunProgram(const char* program, const CStringArray& args, const char* folder,
                              int timeoutMilliseconds, int* exitCode, CString* error);

// The full path of a program found on PATH (or the path itself when it names an
// executable file); empty when there is none.
CString VlFindProgram(const char* name);

// A folder of the user's own cache ($XDG_CACHE_HOME or ~/.cache, then "vellory" and name),
// made when missing with access for the user alone (0700); one that exists with more is
// shut to 0700 first. Empty when it cannot be made, is not a folder of this user's (a
// link, another user's) or cannot be shut.
CString VlPrivateCacheFolder(const char* name);
// A regular file (not a link) of this user's that nobody else can write to.
bool VlIsPrivateFile(const char* path);
