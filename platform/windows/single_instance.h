// One running program per user. The first start listens on a local socket in the user's
// runtime folder (a folder only that user can enter); a later start finds it there, hands
// over the one file name it was given and ends. Nothing but that file name ever passes over
// the socket: no commands, no scripting. A message that is not exactly one well-formed file
// name is dropped without an answer.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <functional>

// Where the socket of the instance named name lives: the user's runtime folder
// ($XDG_RUNTIME_DIR, or a private folder of the user's own under the temporary folder when
// there is none), then name. Empty when no such private folder can be made.
CString VlInstanceSocketPath(const char* name);

// The longest file name a message may carry, in bytes.
constexpr int kVlInstanceMaxFileName = 4096;

// The first start: listens for later ones. onHandOver hears each file name handed over
// (empty when the later start named none) on the UI thread, from the message loop, and
// only while no modal dialog or message box runs (one that arrives meanwhile waits until the
// last has closed). FALSE
// when another instance already listens, or no socket can be made. Listening lasts until
// VlStopListeningForInstances or the end of the process.
BOOL VlListenForInstances(const char* name, std::function<void(const CString& fileName)> onHandOver);
void VlStopListeningForInstances();

// A later start: hands fileName (may be empty) to the running instance. TRUE when one was
// listening and took the message; FALSE when none runs.
BOOL VlHandToRunningInstance(const char* name, const char* fileName, int timeoutMilliseconds = 2000);

// The message the socket carries, as bytes: "VLOPEN1", the length of the name as four
// little-endian bytes, the name in the file system's encoding. Decoding answers FALSE for
// anything else (wrong tag, too long, bytes missing or left over, a zero byte in the name).
std::string VlEncodeInstanceMessage(const char* fileName);
BOOL VlDecodeInstanceMessage(const std::string& bytes, CString& fileName);
