#include "core/desktop/crash_report.h"

#include "core/process/services.h"
#include "platform/base/system.h"
#include "platform/base/time.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <cstdint>

namespace {

CrashCallback g_callback = nullptr;
char g_report[1024];
int g_nextFrame = 0;
// The program's file name, found when the callback is registered: finding it asks the
// system for the executable's path, which allocates.
char g_programName[256];

// Appends to the report text, cut to the room left. Text is put together by hand here, not
// by printf: the formatting functions run in the fault handler, where nothing may
// allocate or lock.
void Put(int& used, const char* text)
{
    CCrashText out(g_report, sizeof(g_report), static_cast<std::size_t>(used));
    out.Append(text);
    used = static_cast<int>(out.GetLength());
}
void PutHex(int& used, unsigned long long value, int digits)
{
    CCrashText out(g_report, sizeof(g_report), static_cast<std::size_t>(used));
    out.AppendHex(value, digits);
    used = static_cast<int>(out.GetLength());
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
    if (callback && !g_programName[0])
        GetModuleBaseNameCompat(nullptr, nullptr, g_programName, sizeof(g_programName));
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
    if (g_programName[0])
        Put(used, g_programName);
    else
        used = static_cast<int>(GetModuleBaseNameCompat(nullptr, nullptr, g_report, sizeof(g_report)));
    Put(used, " caused a ");
    const DWORD code = pointers->ExceptionRecord->ExceptionCode;
    if (const char* name = ExceptionCodeName(code))
        Put(used, name);
    else
        Put(used, VlSignalDescription(pointers->ExceptionRecord->SignalNumber));
    Put(used, " at ");
    PutHex(used, reinterpret_cast<std::uintptr_t>(pointers->ExceptionRecord->ExceptionAddress), sizeof(void*) * 2);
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
        Put(used, context.registerNames[i]);
        Put(used, "=");
        PutHex(used, context.registers[i], 16);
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
    PutHex(used, reinterpret_cast<std::uintptr_t>(pc), sizeof(void*) * 2);
    char module[256];
    char symbol[512];
    LONGLONG displacement = 0;
    const bool known = VlDescribeCodeAddress(pc, module, sizeof(module), symbol, sizeof(symbol), &displacement,
                                             nullptr) != FALSE;
    if (options & 2) {
        Put(used, " ");
        Put(used, known ? module : "<UNKNOWN>");
    }
    if ((options & 4) && known && symbol[0]) {
        Put(used, ", ");
        Put(used, symbol);
        if (displacement != 0) {
            CCrashText out(g_report, sizeof(g_report), static_cast<std::size_t>(used));
            out.Append("()+");
            out.AppendDecimal(displacement, 0);
            out.Append(" byte(s)");
            used = static_cast<int>(out.GetLength());
        }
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
    SYSTEMTIME st{};
    VlCrashLocalTime(&st);
    char stamp[64];
    CCrashText(stamp, sizeof(stamp)).AppendTimeStamp(st);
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

// ---- CCrashText --------------------------------------------------------------------------

CCrashText::CCrashText(char* buffer, std::size_t capacity, std::size_t used)
    : m_buffer(buffer), m_capacity(capacity), m_used(capacity == 0 ? 0 : std::min(used, capacity - 1))
{
    if (m_buffer && m_capacity > 0)
        m_buffer[m_used] = 0;
}

void CCrashText::Append(const char* text)
{
    if (!text || !m_buffer || m_capacity == 0)
        return;
    while (*text && m_used + 1 < m_capacity)
        m_buffer[m_used++] = *text++;
    m_buffer[m_used] = 0;
}

void CCrashText::AppendHex(unsigned long long value, int digits)
{
    char text[17];
    int n = 0;
    do {
        text[n++] = "0123456789ABCDEF"[value & 15];
        value >>= 4;
    } while (value && n < 16);
    while (n < digits && n < 16)
        text[n++] = '0';
    char forward[17];
    for (int i = 0; i < n; ++i)
        forward[i] = text[n - 1 - i];
    forward[n] = 0;
    Append(forward);
}

void CCrashText::AppendDecimal(long long value, int width, char fill)
{
    char text[24];
    int n = 0;
    const bool negative = value < 0;
    // In unsigned arithmetic, so that the smallest value has its digits too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        text[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        text[n++] = '-';
    while (n < width && n < 23)
        text[n++] = fill;
    char forward[24];
    for (int i = 0; i < n; ++i)
        forward[i] = text[n - 1 - i];
    forward[n] = 0;
    Append(forward);
}

void CCrashText::AppendTimeStamp(const SYSTEMTIME& t)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Append(kDays[t.wDayOfWeek % 7]);
    Append(" ");
    Append(kMonths[(t.wMonth + 11) % 12]);
    Append(" ");
    AppendDecimal(t.wDay, 2, ' ');
    Append(" ");
    AppendDecimal(t.wHour, 2);
    Append(":");
    AppendDecimal(t.wMinute, 2);
    Append(":");
    AppendDecimal(t.wSecond, 2);
    Append(" ");
    AppendDecimal(t.wYear, 4);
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
