// The last-chance handler for faults no code can recover from (invalid memory access, bus
// error, arithmetic fault, illegal instruction, abort). It runs on a stack of its own, so
// a stack overflow is reported too, collects what the report needs (the fault, the
// registers, the return addresses of the stack) and hands it to one handler, then lets
// the process end the way the signal ends it (or with the exit code set for faults).
//
// A fault can come from anywhere, the memory allocator or another thread included, so
// whatever runs in the handler may take no lock and allocate nothing: the functions here
// marked for the handler keep to calls that are safe in a signal handler, and every text
// they need is prepared beforehand.
#pragma once

#include "platform/base/time.h"
#include "platform/base/types.h"

constexpr int VL_CRASH_MAX_FRAMES = 64;
constexpr int VL_CRASH_MAX_REGISTERS = 32;

struct VlCrashContext {
    int signalNumber;
    DWORD exceptionCode;     // the fault in the exception numbering (0xC0000005 access violation...)
    const void* faultAddress; // the address of the faulting instruction, or of the access
    const void* programCounter;
    int registerCount;
    const char* registerNames[VL_CRASH_MAX_REGISTERS];
    ULONGLONG registers[VL_CRASH_MAX_REGISTERS];
    int frameCount;
    void* frames[VL_CRASH_MAX_FRAMES]; // innermost first, starting at the faulting code
};

typedef void (*VlCrashHandlerProc)(const VlCrashContext& context);
// A handler replaces the previous one; null takes the handling away and puts back what
// the signals did before. The handler runs on the faulting thread; a fault on a second
// thread meanwhile waits for the first report to end the process, and a fault inside the
// handler itself ends the process at once.
void VlSetCrashHandler(VlCrashHandlerProc handler);
// How the handler ends the process when it was not ended by the handler (a second fault
// while reporting, a fault on a second thread that waited too long): with this exit code,
// or, at -1 (the default), by the signal itself.
void VlSetCrashExitCode(int exitCode);
// Ends the process at once with the code set above (or by the signal). For the handler.
[[noreturn]] void VlEndCrashedProcess(int signalNumber);

// The module (file name without folder) and the symbol (as the module exports it, not
// demangled: demangling allocates) around a code address, and the distance from the
// symbol's start. FALSE when no module holds the address; an empty symbol when the module
// exports none there. For the handler.
BOOL VlDescribeCodeAddress(const void* address, char* module, DWORD moduleSize, char* symbol, DWORD symbolSize,
                           LONGLONG* displacement, const void** moduleBase);
// The system's wording of a signal ("Aborted"...). For the handler.
const char* VlSignalDescription(int signalNumber);
// Appends the bytes to the file (created when missing, mode 0600, never through a link).
// FALSE when the file cannot be opened or written. The path is converted to the system's
// form first, which allocates: in the handler use VlAppendBytesToNativeFile with a path
// converted beforehand (VlToNativePath).
BOOL VlAppendBytesToFile(const char* path, const char* bytes, DWORD count);
BOOL VlAppendBytesToNativeFile(const char* nativePath, const char* bytes, DWORD count);
// The local time now, from the clock and the zone offset the time functions last saw
// (UTC before they saw any). For the handler.
void VlCrashLocalTime(SYSTEMTIME* time);
// Starts a program of its own session, with default signal handling and nothing blocked,
// and does not wait for it: argv[0] is the program's path in the system's form, the list
// ends with null. FALSE when it could not be started. For the handler.
BOOL VlStartProgramFromCrash(char* const argv[]);
