// Process and machine facts the program asks for (its own path, environment, user and
// machine names) and the per-thread last-error code that the file calls report through.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include "platform/base/errors.h"

// The calling thread's last error code.
DWORD GetLastError();
void SetLastError(DWORD error);

// The error code that stands for a POSIX errno value (ERROR_GEN_FAILURE when none fits).
DWORD VlErrnoToLastError(int errnoValue);

// The executable's full path (Windows-1252, "/" separators). Returns the length copied
// without the terminator; when the buffer is too small the path is cut, terminated, the
// buffer size is returned and the last error is ERROR_INSUFFICIENT_BUFFER. The module
// handle is ignored: the program is one module.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size);

// The folder that holds the executable, ending in "/".
CString VlGetProgramFolder();

// The user's own folder for the program's data files ($XDG_DATA_HOME/vellory, else
// ~/.local/share/vellory), ending in "/"; created (mode 0700) when missing. Empty when
// there is no home folder or the folder cannot be made.
CString VlGetUserDataFolder();

// Whether this process may create files in the folder (it exists and is writable).
bool VlIsFolderWritable(const char* folder);

// Win32 return semantics: the length copied (without terminator) when the buffer holds
// the value, else the size needed including the terminator; 0 when the variable is not
// set (last error ERROR_ENVVAR_NOT_FOUND). Values are converted from UTF-8.
DWORD GetEnvironmentVariable(const char* name, char* buffer, DWORD size);

DWORD GetCurrentProcessId();

// *size holds the buffer size on entry. On success it receives the length copied without
// the terminator (computer name) or with it (user name); when the buffer is too small the
// call fails with ERROR_BUFFER_OVERFLOW / ERROR_INSUFFICIENT_BUFFER and *size receives
// the size needed including the terminator.
BOOL GetComputerName(char* buffer, DWORD* size);
BOOL GetUserName(char* buffer, DWORD* size);

// A 128-bit identifier in its usual layout: one 32-bit word, two 16-bit words and eight
// bytes, in memory order.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

// A new random identifier (version 4, variant 1) made from the kernel's random bytes
// (getrandom). FALSE, the identifier left as it was, when the kernel gives none.
BOOL VlCreateGuid(GUID* guid);
