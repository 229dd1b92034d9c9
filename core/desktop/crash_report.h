// The crash report: when a fault escapes every handler, the registered callback receives
// the fault and composes its report from the formatting functions here (the description,
// the registers, one line per stack frame), writes it to the error log and lets the
// process end. Also the high-resolution stopwatch.
#pragma once

#include "platform/files/crash.h"
#include "platform/base/types.h"

#include <cstddef>

struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    const void* ExceptionAddress;
    int SignalNumber;
};
typedef VlCrashContext CONTEXT;
struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    CONTEXT* ContextRecord;
};

constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;

typedef LONG (*CrashCallback)(EXCEPTION_POINTERS* pointers);

// Registers the callback (installing the fault handler on the first registration); null
// takes the handler away again. Returns TRUE.
BOOL SetCrashCallback(CrashCallback callback);
// 0 without a callback, else the callback's result.
LONG TopLevelExceptionFilter(EXCEPTION_POINTERS* pointers);

// These share one report text of 1,024 characters: copy each result before the next call.
// "<program> caused a <fault name> at <address>"; null for unreadable pointers.
const char* DescribeException(EXCEPTION_POINTERS* pointers);
// The processor's registers, four to a line.
const char* FormatRegisters(EXCEPTION_POINTERS* pointers);
// Option bits: 2 the module name, 4 the symbol with its displacement (bit 1, the frame's
// parameters, has nothing to show: parameters travel in registers here). Null when the
// stack is exhausted.
const char* FirstStackFrame(int options, EXCEPTION_POINTERS* pointers);
const char* NextStackFrame(int options, EXCEPTION_POINTERS* pointers);
const char* ExceptionCodeName(DWORD code);
// The file name without folder of the module at the base address (null: the program),
// cut to the buffer; the number of characters written, 0 on failure.
DWORD GetModuleBaseNameCompat(HANDLE process, const void* module, char* buffer, DWORD size);

// The report as the error log records it: an empty line, "At " and the local time, then
// the description, the registers and every stack line with all details. Appended to
// the log at the path; FALSE when the log cannot be written.
BOOL AppendCrashReport(const char* logPath, EXCEPTION_POINTERS* pointers);

// Text put together in a fixed buffer by hand, for the fault handler: nothing here
// allocates, locks or reads the locale, as printf may. A piece that does not fit is cut at
// the room left; the buffer always ends with its terminator.
class CCrashText {
public:
    CCrashText(char* buffer, std::size_t capacity, std::size_t used = 0);
    void Append(const char* text);
    // Upper-case digits, at least `digits` of them (zeros in front).
    void AppendHex(unsigned long long value, int digits);
    // At least `width` characters, filled in front.
    void AppendDecimal(long long value, int width, char fill = '0');
    // "Tue Mar  5 07:04:09 2024": weekday, month, day right-aligned in two, time, year.
    void AppendTimeStamp(const SYSTEMTIME& time);
    const char* GetText() const { return m_buffer; }
    std::size_t GetLength() const { return m_used; }

private:
    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_used;
};

struct HighResolutionTimer {
    HighResolutionTimer();
    void Restart();
    // Whole milliseconds since the start, rounded half up.
    LONGLONG Elapsed();
    // The rounding of Elapsed, for a span of counts at a frequency.
    static LONGLONG SpanToMilliseconds(LONGLONG span, LONGLONG frequency);

    LONGLONG m_start = 0;
    LONGLONG m_now = 0;
    LONGLONG m_frequency = 0;
    LONGLONG m_overhead = 0;
};
