// Whether a path may take a file the program writes: either nothing is there yet, or a
// regular file (or a link to one) that is then replaced. A folder, a pipe, a socket or a
// device of that name is refused, so writing never blocks on a pipe or lands in a device.
#pragma once

#include "platform/base/types.h"

BOOL VlIsWritableFilePath(const char* path);

// Whether a path names a regular file (or a link to one) that can be read without waiting:
// a folder, a pipe, a socket or a device is refused before anything opens it, since
// opening a pipe for reading blocks until somebody writes to it.
BOOL VlIsRegularFileToRead(const char* path);
