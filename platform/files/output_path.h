// Whether a path may take a file the program writes: either nothing is there yet, or a
// regular file (or a link to one) that is then replaced. A folder, a pipe, a socket or a
// device of that name is refused, so writing never blocks on a pipe or lands in a device.
//
// And the one check every reader of a file the user names goes through: only a regular file
// (or a link to one) is read. Opening a pipe for reading waits until somebody writes to it,
// and a device such as /dev/zero never ends, so anything else is refused at once.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstdio>

BOOL VlIsWritableFilePath(const char* path);

// Whether a path names a regular file (or a link to one) that can be read without waiting:
// a folder, a pipe, a socket or a device is refused without ever waiting on it.
BOOL VlIsRegularFileToRead(const char* path);

// What a path names when it is there but is no regular file; VlNotSpecial otherwise (a
// regular file, a link to one, or nothing at all). For the message that tells why a file
// was refused.
enum VlSpecialFileKind { VlNotSpecial = 0, VlSpecialFolder, VlSpecialPipe, VlSpecialDevice, VlSpecialSocket };
VlSpecialFileKind VlGetSpecialFileKind(const char* path);
// The kind in the words of a message ("a folder", "a pipe", "a device", "a socket"); null
// for VlNotSpecial.
const char* VlSpecialFileKindWords(VlSpecialFileKind kind);
// Why a path that is there cannot be read, when it is no regular file: "Only an ordinary
// file can be read, and this is a pipe." (a folder, a device, a socket likewise); empty for
// a regular file, a link to one or nothing at all. Every message about such a refusal ends
// with it, whichever reader or open refused.
CString VlNotOrdinaryFileReason(const char* path);

// Opens a path for reading when it names a regular file (or a link to one). Anything else
// is refused without being opened; the open itself never waits (it is made non-blocking, so
// a pipe put under the name meanwhile opens at once) and the open descriptor's own status
// decides, so nothing can put another thing under the name between the check and the read. The descriptor (blocking
// again, closed on exec), or -1 with errno set: the open's own error, EISDIR for a folder, ENODEV for a pipe, a socket
// or a device.
int VlOpenRegularFileToRead(const char* path);
// The same as a C stream for reading (text and binary are one on this system); null with
// errno set when the path is refused or cannot be opened.
FILE* VlOpenRegularStreamToRead(const char* path);
