#include "core/desktop/crash_report.h"

#include "core/process/services.h"
#include "platform/base/system.h"
#include "platform/base/time.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <cstdint>

namespace {

CrashCallback g_callback = nullptr;
char g_report[1024];
int g_nextFrame = 0;

// Appends to the report text, cut to the room left.
VL_PRINTF_FORMAT(2, 3) void Put(int& used, const char* format, ...)
{
    if (used >= static_cast<int>(sizeof(g_report)) - 1)
        return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(g_report + used, sizeof(g_report) - static_cast<std::size_t>(used), format, args);
    va_end(args);
    if (n > 0)
        used = std::min(used + n, static_cast<int>(sizeof(g_report)) - 1);
}

bool Readable(const EXCEPTION_POINTERS* p) { return p && p->ExceptionRecord && p->ContextRecord; }

void OnCrash(const VlCrashContext& context)
{
    EXCEPTION_RECORD record{context.exceptionCode, context.faultAddress, context.signalNumber};
    CONTEXT copy = context;
    EXCEPTION_POINTERS pointers{&record, &copy};
    TopLevelExceptionFilter(&pointers);
}

} // namespace

BOOL SetCrashCallback(CrashCallback callback)
{
    g_callback = callback;
    VlSetCrashHandler(callback ? &OnCrash : nullptr);
    return TRUE;
}

LONG TopLevelExceptionFilter(EXCEPTION_POINTERS* pointers)
{
    CrashCallback callback = g_callback;
    if (!callback)
        return EXCEPTION_CONTINUE_SEARCH;
    return callback(pointers);
}

const char* ExceptionCodeName(DWORD code)
{
    switch (code) {
    case 0x80000001: return "EXCEPTION_GUARD_PAGE";
    case 0x80000002: return "EXCEPTION_DATATYPE_MISALIGNMENT";
    case 0x80000003: return "EXCEPTION_BREAKPOINT";
    case 0x80000004: return "EXCEPTION_SINGLE_STEP";
    case 0xC0000005: return "EXCEPTION_ACCESS_VIOLATION";
    case 0xC0000006: return "EXCEPTION_IN_PAGE_ERROR";
    case 0xC0000008: return "EXCEPTION_INVALID_HANDLE";
    case 0xC000001D: return "EXCEPTION_ILLEGAL_INSTRUCTION";
    case 0xC0000025: return "EXCEPTION_NONCONTINUABLE_EXCEPTION";
    case 0xC0000026: return "EXCEPTION_INVALID_DISPOSITION";
    case 0xC000008C: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case 0xC000008D: return "EXCEPTION_FLT_DENORMAL_OPERAND";
    case 0xC000008E: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case 0xC000008F: return "EXCEPTION_FLT_INEXACT_RESULT";
    case 0xC0000090: return "EXCEPTION_FLT_INVALID_OPERATION";
    case 0xC0000091: return "EXCEPTION_FLT_OVERFLOW";
    case 0xC0000092: return "EXCEPTION_FLT_STACK_CHECK";
    case 0xC0000093: return "EXCEPTION_FLT_UNDERFLOW";
    case 0xC0000094: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case 0xC0000095: return "EXCEPTION_INT_OVERFLOW";
    case 0xC0000096: return "EXCEPTION_PRIV_INSTRUCTION";
    case 0xC00000FD: return "EXCEPTION_STACK_OVERFLOW";
    default: return nullptr;
    }
}

DWORD GetModuleBaseNameCompat(HANDLE, const void* module, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    if (!module) {
        char path[MAX_PATH];
        DWORD n = GetModuleFileName(nullptr, path, sizeof(path));
        if (n == 0 || n >= sizeof(path))
            return 0;
        const char* name = std::strrchr(path, '/');
        name = name ? name + 1 : path;
        std::size_t length = std::min<std::size_t>(std::strlen(name), size - 1);
        std::memcpy(buffer, name, length);
        buffer[length] = 0;
        return static_cast<DWORD>(length);
    }
    char name[256];
    if (!VlDescribeCodeAddress(module, name, sizeof(name), nullptr, 0, nullptr, nullptr))
        return 0;
    std::size_t length = std::min<std::size_t>(std::strlen(name), size - 1);
    std::memcpy(buffer, name, length);
    buffer[length] = 0;
    return static_cast<DWORD>(length);
}

const char* DescribeException(EXCEPTION_POINTERS* pointers)
{
    if (!Readable(pointers))
        return nullptr;
    int used = 0;
    g_report[0] = 0;
    used = static_cast<int>(GetModuleBaseNameCompat(nullptr, nullptr, g_report, sizeof(g_report)));
    Put(used, " caused a ");
    const DWORD code = pointers->ExceptionRecord->ExceptionCode;
    if (const char* name = ExceptionCodeName(code))
        Put(used, "%s", name);
    else
        Put(used, "%s", VlSignalDescription(pointers->ExceptionRecord->SignalNumber));
    Put(used, " at %0*llX", static_cast<int>(sizeof(void*) * 2),
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointers->ExceptionRecord->ExceptionAddress)));
    return g_report;
}

const char* FormatRegisters(EXCEPTION_POINTERS* pointers)
{
    if (!Readable(pointers))
        return nullptr;
    const CONTEXT& context = *pointers->ContextRecord;
    int used = 0;
    g_report[0] = 0;
    for (int i = 0; i < context.registerCount; ++i) {
        if (i > 0)
            Put(used, i % 4 == 0 ? "\n" : "  ");
        Put(used, "%s=%016llX", context.registerNames[i], static_cast<unsigned long long>(context.registers[i]));
    }
    return g_report;
}

const char* FirstStackFrame(int options, EXCEPTION_POINTERS* pointers)
{
    g_nextFrame = 0;
    return NextStackFrame(options, pointers);
}

const char* NextStackFrame(int options, EXCEPTION_POINTERS* pointers)
{
    if (!Readable(pointers))
        return nullptr;
    const CONTEXT& context = *pointers->ContextRecord;
    if (g_nextFrame < 0 || g_nextFrame >= context.frameCount)
        return nullptr;
    const void* pc = context.frames[g_nextFrame++];
    if (!pc)
        return nullptr;
    int used = 0;
    g_report[0] = 0;
    Put(used, "%0*llX", static_cast<int>(sizeof(void*) * 2),
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pc)));
    char module[256];
    char symbol[512];
    LONGLONG displacement = 0;
    const bool known = VlDescribeCodeAddress(pc, module, sizeof(module), symbol, sizeof(symbol), &displacement,
                                             nullptr) != FALSE;
    if (options & 2)
        Put(used, " %s", known ? module : "<UNKNOWN>");
    if ((options & 4) && known && symbol[0]) {
        if (displacement != 0)
            Put(used, ", %s()+%lld byte(s)", symbol, static_cast<long long>(displacement));
        else
            Put(used, ", %s", symbol);
    }
    return g_report;
}

BOOL AppendCrashReport(const char* logPath, EXCEPTION_POINTERS* pointers)
{
    static char record[32767];
    std::size_t used = 0;
    auto add = [&](const char* text) {
        if (!text)
            return;
        const std::size_t n = std::strlen(text);
        if (used + n < sizeof(record)) {
            std::memcpy(record + used, text, n);
            used += n;
        }
    };
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SYSTEMTIME st{};
    GetLocalTime(&st);
    char stamp[64];
    std::snprintf(stamp, sizeof(stamp), "%s %s %2d %02d:%02d:%02d %04d", kDays[st.wDayOfWeek % 7],
                  kMonths[(st.wMonth + 11) % 12], st.wDay, st.wHour, st.wMinute, st.wSecond, st.wYear);
    add("\nAt ");
    add(stamp);
    add("\n");
    add(DescribeException(pointers));
    add("\n");
    add(FormatRegisters(pointers));
    add("\n");
    for (const char* line = FirstStackFrame(15, pointers); line; line = NextStackFrame(15, pointers)) {
        add(line);
        add("\n");
    }
    return VlAppendBytesToFile(logPath, record, static_cast<DWORD>(used));
}

// ---- HighResolutionTimer ---------------------------------------------------------------

HighResolutionTimer::HighResolutionTimer()
{
    LARGE_INTEGER frequency{};
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
        vl::services::FatalErrorBox(nullptr, 0, "QueryPerformanceFrequency: not supported");
    m_frequency = frequency.QuadPart;
    Sleep(0);
    LARGE_INTEGER a{}, b{};
    QueryPerformanceCounter(&a);
    QueryPerformanceCounter(&b);
    m_start = a.QuadPart;
    m_now = b.QuadPart;
    m_overhead = m_now - m_start;
}

void HighResolutionTimer::Restart()
{
    Sleep(0);
    LARGE_INTEGER a{};
    QueryPerformanceCounter(&a);
    m_start = a.QuadPart;
}

LONGLONG HighResolutionTimer::SpanToMilliseconds(LONGLONG span, LONGLONG frequency)
{
    if (frequency <= 0)
        return 0;
    const LONGLONG microseconds = static_cast<LONGLONG>(static_cast<double>(span) * 1000000.0 /
                                                        static_cast<double>(frequency));
    return (500 + microseconds) / 1000;
}

LONGLONG HighResolutionTimer::Elapsed()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    m_now = now.QuadPart;
    return SpanToMilliseconds(m_now - m_start - m_overhead, m_frequency);
}
