// File operations where following a symbolic link or reusing an existing name would let
// another user of the machine redirect the program: private temporary folders, files
// created only when new, and the test whether a folder entry is a link.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// TRUE when the entry itself (not what it points to) is a symbolic link.
BOOL VlIsSymbolicLink(const char* path);
// A new folder "<parent>/<prefix>XXXXXX" with a unique ending, readable only by the user
// (mode 0700); its path, or an empty text when it cannot be made.
CString VlMakePrivateFolder(const char* parent, const char* prefix);
// Creates an empty file that must not exist yet, not following a link in its place
// (mode 0600). FALSE when the name is taken or the file cannot be made.
BOOL VlCreateNewFile(const char* path);
