#include "platform/files/crash.h"

#include "platform/base/zone_offset.h"
#include "platform/files/file.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

VlCrashHandlerProc g_handler = nullptr;
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
// The thread reporting a fault (0: none): a lock-free atomic, so threads faulting at once
// agree on which one reports without taking a lock.
std::atomic<long> g_reportingThread{0};
std::atomic<int> g_exitCode{-1};
// How long a second faulting thread waits for the first report to end the process.
constexpr int kWaitForReportSeconds = 10;
VlCrashContext g_context;
// Room for the handler to run when the fault was a stack overflow.
char* g_altStack = nullptr;

DWORD ExceptionCodeOf(int sig, int code)
{
    switch (sig) {
    case SIGSEGV:
        return 0xC0000005; // access violation
    case SIGBUS:
        return code == BUS_ADRALN ? 0x80000002 : 0xC0000006; // misalignment, in-page error
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTINV: return 0xC0000090;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
        }
    case SIGILL:
        return (code == ILL_PRVOPC || code == ILL_PRVREG) ? 0xC0000096 : 0xC000001D;
    default:
        // An abort has no number of its own in that numbering: it is told by its
        // signal's description.
        return 0xE0000000u | static_cast<DWORD>(sig);
    }
}

void FillRegisters(VlCrashContext& context, const void* uc)
{
    context.registerCount = 0;
#if defined(__x86_64__)
    const ucontext_t* u = static_cast<const ucontext_t*>(uc);
    struct Reg {
        const char* name;
        int index;
    } const regs[] = {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI},
                      {"RDI", REG_RDI}, {"RBP", REG_RBP}, {"RSP", REG_RSP}, {"R8", REG_R8},   {"R9", REG_R9},
                      {"R10", REG_R10}, {"R11", REG_R11}, {"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14},
                      {"R15", REG_R15}, {"RIP", REG_RIP}, {"FLG", REG_EFL}};
    for (const Reg& r : regs) {
        context.registerNames[context.registerCount] = r.name;
        context.registers[context.registerCount++] = static_cast<ULONGLONG>(u->uc_mcontext.gregs[r.index]);
    }
    context.programCounter = reinterpret_cast<const void*>(u->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    const ucontext_t* u = static_cast<const ucontext_t*>(uc);
    static const char* const names[] = {"X0", "X1", "X2", "X3", "X4", "X5", "X6", "X7", "X8", "X9", "X10",
                                        "X11", "X12", "X13", "X14", "X15", "X16", "X17", "X18", "X19", "X20",
                                        "X21", "X22", "X23", "X24", "X25", "X26", "X27", "X28", "FP", "LR"};
    for (int i = 0; i < 31; ++i) {
        context.registerNames[context.registerCount] = names[i];
        context.registers[context.registerCount++] = u->uc_mcontext.regs[i];
    }
    context.registerNames[context.registerCount] = "SP";
    context.registers[context.registerCount++] = u->uc_mcontext.sp;
    context.programCounter = reinterpret_cast<const void*>(u->uc_mcontext.pc);
#else
    (void)uc;
#endif
}

void Restore()
{
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

long CurrentThreadId()
{
    return static_cast<long>(::syscall(SYS_gettid));
}

// The process ends as the signal would have ended it: the default action, with the
// signal no longer blocked by this handler.
[[noreturn]] void EndBySignal(int sig)
{
    ::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

void OnFatalSignal(int sig, siginfo_t* info, void* uc)
{
    const long self = CurrentThreadId();
    long none = 0;
    if (!g_reportingThread.compare_exchange_strong(none, self)) {
        // A fault while reporting ends the process at once; a fault on another thread
        // waits for the report under way, which ends the process itself.
        if (none != self)
            for (int i = 0; i < kWaitForReportSeconds * 10; ++i) {
                const timespec tenth = {0, 100000000};
                ::nanosleep(&tenth, nullptr);
            }
        VlEndCrashedProcess(sig);
    }
    VlCrashContext& context = g_context;
    std::memset(&context, 0, sizeof(context));
    context.signalNumber = sig;
    context.exceptionCode = ExceptionCodeOf(sig, info ? info->si_code : 0);
    FillRegisters(context, uc);
    context.faultAddress = context.programCounter;

    // The walk starts in this handler; the frames up to the faulting instruction are
    // dropped so the report begins where the fault happened.
    void* frames[VL_CRASH_MAX_FRAMES + 8];
    int count = ::backtrace(frames, VL_CRASH_MAX_FRAMES + 8);
    int first = 0;
    if (context.programCounter) {
        for (int i = 0; i < count; ++i) {
            const char* f = static_cast<const char*>(frames[i]);
            const char* pc = static_cast<const char*>(context.programCounter);
            if (f == pc || f == pc + 1) {
                first = i;
                break;
            }
        }
    }
    if (first == 0 && context.programCounter) {
        context.frames[context.frameCount++] = const_cast<void*>(context.programCounter);
        first = count > 2 ? 2 : count; // this handler and the signal return trampoline
    }
    for (int i = first; i < count && context.frameCount < VL_CRASH_MAX_FRAMES; ++i)
        context.frames[context.frameCount++] = frames[i];

    if (VlCrashHandlerProc handler = g_handler)
        handler(context);

    EndBySignal(sig);
}

} // namespace

void VlSetCrashExitCode(int exitCode)
{
    g_exitCode.store(exitCode);
}

void VlEndCrashedProcess(int signalNumber)
{
    const int code = g_exitCode.load();
    if (code >= 0)
        ::_exit(code);
    EndBySignal(signalNumber);
}

void VlSetCrashHandler(VlCrashHandlerProc handler)
{
    g_handler = handler;
    if (!handler) {
        if (g_installed)
            Restore();
        return;
    }
    if (g_installed)
        return;
    // backtrace loads its unwinder on first use, and the time functions read the zone on
    // theirs; doing both now keeps loading and allocation out of the handler.
    void* warm[2];
    ::backtrace(warm, 2);
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (!g_altStack) {
        const std::size_t size = 64 * 1024;
        g_altStack = static_cast<char*>(std::malloc(size));
        if (g_altStack) {
            stack_t ss{};
            ss.ss_sp = g_altStack;
            ss.ss_size = size;
            ::sigaltstack(&ss, nullptr);
        }
    }
    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    g_installed = true;
}

BOOL VlDescribeCodeAddress(const void* address, char* module, DWORD moduleSize, char* symbol, DWORD symbolSize,
                           LONGLONG* displacement, const void** moduleBase)
{
    if (module && moduleSize)
        module[0] = 0;
    if (symbol && symbolSize)
        symbol[0] = 0;
    if (displacement)
        *displacement = 0;
    Dl_info info{};
    if (!address || !::dladdr(address, &info) || !info.dli_fname)
        return FALSE;
    if (moduleBase)
        *moduleBase = info.dli_fbase;
    auto copy = [](char* target, DWORD size, const char* text) {
        const std::size_t length = std::min<std::size_t>(std::strlen(text), size - 1);
        std::memcpy(target, text, length);
        target[length] = 0;
    };
    if (module && moduleSize) {
        const char* name = std::strrchr(info.dli_fname, '/');
        copy(module, moduleSize, name ? name + 1 : info.dli_fname);
    }
    if (info.dli_sname && symbol && symbolSize) {
        copy(symbol, symbolSize, info.dli_sname);
        if (displacement)
            *displacement = static_cast<const char*>(address) - static_cast<const char*>(info.dli_saddr);
    }
    return TRUE;
}

const char* VlSignalDescription(int signalNumber)
{
    // The fixed English wording, read from a table: strsignal may translate and allocate.
    const char* text = ::sigdescr_np(signalNumber);
    return text ? text : "";
}

BOOL VlAppendBytesToFile(const char* path, const char* bytes, DWORD count)
{
    if (!path || !*path)
        return FALSE;
    return VlAppendBytesToNativeFile(VlToNativePath(path).c_str(), bytes, count);
}

BOOL VlAppendBytesToNativeFile(const char* nativePath, const char* bytes, DWORD count)
{
    if (!nativePath || !*nativePath)
        return FALSE;
    int fd;
    do {
        fd = ::open(nativePath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FALSE;
    DWORD done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<DWORD>(n);
    }
    ::close(fd);
    return done == count;
}

void VlCrashLocalTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    struct timespec now { };
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long seconds = static_cast<long long>(now.tv_sec) + VlLastZoneOffset(nullptr);
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const long long secondOfDay = seconds - days * 86400;
    // The civil date of a day count since 1970-01-01 (the proleptic Gregorian calendar in
    // eras of 400 years), with plain arithmetic only.
    const int weekday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    time->wYear = static_cast<WORD>(year);
    time->wMonth = static_cast<WORD>(month);
    time->wDay = static_cast<WORD>(day);
    time->wDayOfWeek = static_cast<WORD>(weekday);
    time->wHour = static_cast<WORD>(secondOfDay / 3600);
    time->wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    time->wSecond = static_cast<WORD>(secondOfDay % 60);
    time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

BOOL VlStartProgramFromCrash(char* const argv[])
{
    if (!argv || !argv[0] || !argv[0][0])
        return FALSE;
    // posix_spawn starts the program through a child that shares no locks with this process
    // and runs no fork handlers; the handler's own signal stays blocked here, so the new
    // program gets an empty mask and default actions explicitly.
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0)
        return FALSE;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, argv[0], nullptr, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    return failed == 0;
}
