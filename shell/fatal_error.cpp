#include "shell/fatal_error.h"

#include "core/files/paths.h"
#include "platform/base/system.h"
#include "platform/dialogs/msgbox.h"
#include "platform/dialogs/standalone_box.h"
#include "platform/files/file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The report and the record live in static storage, with every path already in the
// system's form: the crash may have come from inside the memory allocator or on any
// thread, so the report allocates nothing, takes no lock and puts its text together by
// hand (CCrashText) instead of through printf.
char g_reportText[32767];
char g_recordText[32767 + 1024];
char g_programFolder[1024];
char g_programBaseName[256];
char g_logPath[1024];
char g_nativeLogPath[1024];
char g_nativeFallbackLogPath[1024];

// The program that shows the report after the crashed process has ended: its arguments
// (the last one the report) in static storage.
constexpr int kViewerArguments = 8;
char g_viewerText[kViewerArguments][1024];
char* g_viewerArgv[kViewerArguments + 2];
int g_viewerCount = 0;

void CopyText(char* target, std::size_t size, const char* text)
{
    CCrashText(target, size).Append(text ? text : "");
}

// The record into the buffer; its length.
std::size_t FormatRecord(char* out, std::size_t size, const SYSTEMTIME& st, const char* folder, const char* baseName,
                         const char* report)
{
    CCrashText record(out, size);
    record.Append("\nAt ");
    record.AppendTimeStamp(st);
    record.Append("\n");
    const std::size_t folderLength = std::strlen(folder ? folder : "");
    record.Append(folder);
    record.Append(folderLength > 0 && folder[folderLength - 1] != '/' ? "/" : "");
    record.Append(baseName);
    record.Append(" v4.65a Built On: ");
    record.Append(GetProgramBuildDateText());
    record.Append(":\n");
    record.Append(report);
    return record.GetLength();
}

} // namespace

CReportBuffer::CReportBuffer(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity)
{
    if (m_buffer && m_capacity > 0)
        m_buffer[0] = 0;
}

BOOL CReportBuffer::Append(const char* piece)
{
    if (!piece || !m_buffer || m_capacity == 0)
        return FALSE;
    const std::size_t length = std::strlen(piece);
    // One place stays for the terminator.
    if (length > m_capacity - 1 - m_used)
        return FALSE;
    std::memcpy(m_buffer + m_used, piece, length);
    m_used += length;
    m_buffer[m_used] = 0;
    return TRUE;
}

void SetFatalErrorProgram(const char* programFolder, const char* programBaseName, const char* errorLogPath)
{
    CopyText(g_programFolder, sizeof(g_programFolder), programFolder);
    CopyText(g_programBaseName, sizeof(g_programBaseName), programBaseName);
    CopyText(g_logPath, sizeof(g_logPath), errorLogPath);
    // Worked out now, while the process is sound: the paths in the system's form, the
    // fallback in case the log cannot be opened then, and the build date's text.
    CString fallback;
    CString userFolder = VlGetUserDataFolder();
    if (!userFolder.IsEmpty() && programBaseName && *programBaseName)
        fallback = JoinPath(userFolder, CString(programBaseName) + ".err");
    const std::string nativeLog = errorLogPath && *errorLogPath ? VlToNativePath(errorLogPath) : std::string();
    const std::string nativeFallback = fallback.IsEmpty() ? std::string() : VlToNativePath(fallback.GetString());
    CopyText(g_nativeLogPath, sizeof(g_nativeLogPath), nativeLog.c_str());
    CopyText(g_nativeFallbackLogPath, sizeof(g_nativeFallbackLogPath),
             nativeFallback == nativeLog ? "" : nativeFallback.c_str());
    GetProgramBuildDateText();
    // However the process ends after a fault, it ends with the code of a fatal error.
    VlSetCrashExitCode(kFatalErrorExitCode);
}

void SetFatalReportViewer(const char* const* arguments)
{
    g_viewerCount = 0;
    for (; arguments && arguments[g_viewerCount] && g_viewerCount < kViewerArguments; ++g_viewerCount) {
        CopyText(g_viewerText[g_viewerCount], sizeof(g_viewerText[0]), arguments[g_viewerCount]);
        g_viewerArgv[g_viewerCount] = g_viewerText[g_viewerCount];
    }
    g_viewerArgv[g_viewerCount] = g_reportText;
    g_viewerArgv[g_viewerCount + 1] = nullptr;
}

void SetProgramAsFatalReportViewer()
{
    char programPath[4096] = {};
    const DWORD n = GetModuleFileName(nullptr, programPath, sizeof(programPath));
    const std::string native = n > 0 && n < sizeof(programPath) ? VlToNativePath(programPath) : std::string();
    const char* const arguments[] = {native.c_str(), kFatalReportSwitch, nullptr};
    SetFatalReportViewer(native.empty() ? nullptr : arguments);
}

bool IsFatalReportCommandLine(int argc, char** argv)
{
    return argc == 3 && argv && argv[1] && std::strcmp(argv[1], kFatalReportSwitch) == 0;
}

int ShowFatalReportFromCommandLine(int argc, char** argv)
{
    if (!IsFatalReportCommandLine(argc, argv))
        return 1;
    VlShowStandaloneMessageBox(argc, argv, argv[2], "Fatal Application Error", MB_ICONERROR);
    return 0;
}

CString GetFatalErrorLogPath()
{
    return CString(g_logPath);
}

CString ChooseErrorLogPath(const char* programPath, const char* fallbackFolder, bool programFolderWritable)
{
    if (!programPath || !*programPath)
        return CString();
    CString folder;
    CString name;
    SplitPathParts(programPath, &folder, &name);
    CString base = name;
    int dot = base.ReverseFind('.');
    if (dot > 0)
        base = base.Left(dot);
    if (programFolderWritable)
        return JoinPath(folder, base + ".err");
    if (!fallbackFolder || !*fallbackFolder)
        return CString();
    return JoinPath(fallbackFolder, base + ".err");
}

CString ChooseErrorLogPath(const char* programPath)
{
    CString folder = PathFolderPart(programPath ? programPath : "");
    const bool writable = VlIsFolderWritable(folder);
    return ChooseErrorLogPath(programPath, writable ? "" : VlGetUserDataFolder().GetString(), writable);
}

const char* GetProgramBuildDateText()
{
    // __DATE__ is "Mmm dd yyyy" with a blank before a one-digit day.
    static char text[32];
    if (!text[0]) {
        const char* date = __DATE__;
        char day[3] = {date[4] == ' ' ? '0' : date[4], date[5], 0};
        std::snprintf(text, sizeof(text), "%.3s %s %s %.4s", date, day, __TIME__, date + 7);
    }
    return text;
}

const char* BuildFatalErrorReport(EXCEPTION_POINTERS* pointers)
{
    CReportBuffer report(g_reportText, sizeof(g_reportText));
    report.Append(DescribeException(pointers));
    report.Append("\n");
    report.Append(FormatRegisters(pointers));
    report.Append("\n");
    for (const char* line = FirstStackFrame(15, pointers); line; line = NextStackFrame(15, pointers)) {
        // The line and its end go together, or neither does.
        if (std::strlen(line) + 1 <= sizeof(g_reportText) - 1 - report.GetLength()) {
            report.Append(line);
            report.Append("\n");
        }
    }
    return report.GetText();
}

CString FormatErrorLogRecord(const SYSTEMTIME& time, const char* programFolder, const char* programBaseName,
                             const char* report)
{
    std::size_t n = FormatRecord(g_recordText, sizeof(g_recordText), time, programFolder, programBaseName, report);
    return CString(g_recordText, static_cast<int>(n));
}

LONG ReportFatalError(EXCEPTION_POINTERS* pointers)
{
    const char* report = BuildFatalErrorReport(pointers);
    // The record comes first, written straight to the file: whatever happens after, the
    // log holds the report.
    if (g_nativeLogPath[0]) {
        SYSTEMTIME now{};
        VlCrashLocalTime(&now);
        std::size_t n =
            FormatRecord(g_recordText, sizeof(g_recordText), now, g_programFolder, g_programBaseName, report);
        if (!VlAppendBytesToNativeFile(g_nativeLogPath, g_recordText, static_cast<DWORD>(n)) &&
            g_nativeFallbackLogPath[0])
            VlAppendBytesToNativeFile(g_nativeFallbackLogPath, g_recordText, static_cast<DWORD>(n));
    }
    // The box is shown by a fresh process: this one may have failed on any thread, inside
    // the window system or the allocator, where a box could never open or close.
    if (g_viewerCount > 0)
        VlStartProgramFromCrash(g_viewerArgv);
    // A crashed run never reports success to whoever started it.
    ::_exit(kFatalErrorExitCode);
}
