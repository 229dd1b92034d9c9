#include "shell/fatal_error.h"

#include "core/files/paths.h"
#include "platform/base/system.h"
#include "platform/dialogs/msgbox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The report and the record live in static storage: a crash may come from an exhausted
// heap, and nothing here should need to allocate.
char g_reportText[32767];
char g_recordText[32767 + 1024];
char g_programFolder[1024];
char g_programBaseName[256];
char g_logPath[1024];
char g_fallbackLogPath[1024];

void CopyText(char* target, std::size_t size, const char* text)
{
    std::snprintf(target, size, "%s", text ? text : "");
}

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The record into the static buffer; its length.
std::size_t FormatRecord(char* out, std::size_t size, const SYSTEMTIME& st, const char* folder, const char* baseName,
                         const char* report)
{
    std::size_t folderLength = std::strlen(folder ? folder : "");
    const char* separator = folderLength > 0 && folder[folderLength - 1] != '/' ? "/" : "";
    int n = std::snprintf(out, size, "\nAt %s %s %2d %02d:%02d:%02d %04d\n%s%s%s v4.65a Built On: %s:\n%s",
                          kDays[st.wDayOfWeek % 7], kMonths[(st.wMonth + 11) % 12], st.wDay, st.wHour, st.wMinute,
                          st.wSecond, st.wYear, folder ? folder : "", separator, baseName ? baseName : "",
                          GetProgramBuildDateText(), report ? report : "");
    if (n < 0)
        return 0;
    return static_cast<std::size_t>(n) < size ? static_cast<std::size_t>(n) : size - 1;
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
    // Worked out now, while the process is sound, in case the log cannot be opened then.
    CString fallback;
    CString userFolder = VlGetUserDataFolder();
    if (!userFolder.IsEmpty() && programBaseName && *programBaseName)
        fallback = JoinPath(userFolder, CString(programBaseName) + ".err");
    CopyText(g_fallbackLogPath, sizeof(g_fallbackLogPath), fallback);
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
    // The record is written before the box is shown: the box needs the window system of a
    // process that has just failed, and a second failure there must not lose the record.
    if (g_logPath[0]) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        std::size_t n =
            FormatRecord(g_recordText, sizeof(g_recordText), now, g_programFolder, g_programBaseName, report);
        if (!VlAppendBytesToFile(g_logPath, g_recordText, static_cast<DWORD>(n)) && g_fallbackLogPath[0] &&
            std::strcmp(g_fallbackLogPath, g_logPath) != 0)
            VlAppendBytesToFile(g_fallbackLogPath, g_recordText, static_cast<DWORD>(n));
    }
    MessageBox(nullptr, report, "Fatal Application Error", MB_ICONERROR);
    // A crashed run never reports success to whoever started it.
    ::_exit(kFatalErrorExitCode);
}
