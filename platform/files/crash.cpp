#include "platform/files/crash.h"

#include "platform/files/file.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

VlCrashHandlerProc g_handler = nullptr;
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
volatile sig_atomic_t g_inHandler = 0;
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
    if (g_inHandler) {
        // A fault while reporting: end at once.
        EndBySignal(sig);
    }
    g_inHandler = 1;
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
    // backtrace loads its unwinder on first use; doing that now keeps memory allocation
    // out of the handler.
    void* warm[2];
    ::backtrace(warm, 2);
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
    if (module && moduleSize) {
        const char* name = std::strrchr(info.dli_fname, '/');
        name = name ? name + 1 : info.dli_fname;
        std::strncpy(module, name, moduleSize - 1);
        module[moduleSize - 1] = 0;
    }
    if (info.dli_sname && symbol && symbolSize) {
        int status = -1;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        const char* name = status == 0 && demangled ? demangled : info.dli_sname;
        std::strncpy(symbol, name, symbolSize - 1);
        symbol[symbolSize - 1] = 0;
        std::free(demangled);
        if (displacement)
            *displacement = static_cast<const char*>(address) - static_cast<const char*>(info.dli_saddr);
    }
    return TRUE;
}

const char* VlSignalDescription(int signalNumber)
{
    const char* text = ::strsignal(signalNumber);
    return text ? text : "";
}

BOOL VlAppendBytesToFile(const char* path, const char* bytes, DWORD count)
{
    if (!path || !*path)
        return FALSE;
    std::string native = VlToNativePath(path);
    int fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return FALSE;
    DWORD done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n <= 0)
            break;
        done += static_cast<DWORD>(n);
    }
    ::close(fd);
    return done == count;
}
