// The last-chance handler for faults no code can recover from (invalid memory access, bus
// error, arithmetic fault, illegal instruction, abort). It runs on a stack of its own, so
// a stack overflow is reported too, collects what the report needs (the fault, the
// registers, the return addresses of the stack) and hands it to one handler, then lets
// the process end the way the signal ends it.
#pragma once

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
// the signals did before.
void VlSetCrashHandler(VlCrashHandlerProc handler);

// The module (file name without folder) and the symbol (demangled when it can be) around
// a code address, and the distance from the symbol's start. FALSE when no module holds
// the address; an empty symbol when the module exports none there.
BOOL VlDescribeCodeAddress(const void* address, char* module, DWORD moduleSize, char* symbol, DWORD symbolSize,
                           LONGLONG* displacement, const void** moduleBase);
// The system's wording of a signal ("Aborted"...).
const char* VlSignalDescription(int signalNumber);
// Appends the bytes to the file (created when missing, mode 0600), without buffering, so
// it can run in the crash handler. FALSE when the file cannot be opened or written.
BOOL VlAppendBytesToFile(const char* path, const char* bytes, DWORD count);
