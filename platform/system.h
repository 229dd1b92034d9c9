// Process and machine facts the program asks for (its own path, environment, user and
// machine names) and the per-thread last-error code that the file calls report through.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

// Error codes left by the calls that report through GetLastError.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INVALID_FUNCTION = 1;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_CURRENT_DIRECTORY = 16;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_LOCK_VIOLATION = 33;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_BROKEN_PIPE = 109;
constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BUSY = 170;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_GEN_FAILURE = 31;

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
