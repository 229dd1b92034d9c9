// The last word of a crashed run: the report appended to the error log and shown to the
// user, then the end of the process. The application registers ReportFatalError as the
// crash callback when it is constructed, so the whole run is covered. The report is
// written by the failed process with calls that are safe in a signal handler, and shown
// by a fresh process (the program started again with kFatalReportSwitch), so a crash on
// any thread or inside the memory allocator always ends, with exit code 3.
#pragma once

#include "core/desktop/crash_report.h"
#include "platform/base/cstring.h"
#include "platform/base/time.h"
#include "platform/base/types.h"

#include <cstddef>

// The exit code of a run that ended in a fatal error.
constexpr int kFatalErrorExitCode = 3;

// A fixed buffer that takes whole pieces only: a piece that does not fit into the room
// left is left out, and later pieces are still tried.
class CReportBuffer {
public:
    CReportBuffer(char* buffer, std::size_t capacity);
    // TRUE when the piece was taken; a null piece is skipped.
    BOOL Append(const char* piece);
    const char* GetText() const { return m_buffer; }
    std::size_t GetLength() const { return m_used; }

private:
    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_used = 0;
};

// Where the log goes and what its records name. The folder ends in "/" or not; the base
// name is the program file's name without extension. An empty log path writes no log.
// From here on a fault ends the process with kFatalErrorExitCode, however it ends.
void SetFatalErrorProgram(const char* programFolder, const char* programBaseName, const char* errorLogPath);

// The fresh process that shows the report: the program with its arguments (null-ended,
// the program's path in the system's form, at most eight), the report then added as the
// last one. None (null) shows no report. The application names itself with the switch.
void SetFatalReportViewer(const char* const* arguments);
void SetProgramAsFatalReportViewer();
constexpr const char* kFatalReportSwitch = "--fatal-report";
// The command line of that fresh process: the program, the switch and the report.
bool IsFatalReportCommandLine(int argc, char** argv);
// Shows the report of the command line in a plain system box titled "Fatal Application
// Error"; the exit code of the process (0, or 1 for another command line).
int ShowFatalReportFromCommandLine(int argc, char** argv);
CString GetFatalErrorLogPath();

// The error log beside the program (its full path with ".err"), or in the user's own data
// folder when the program's folder cannot be written (an installed program usually
// lives in a folder its users may not change).
CString ChooseErrorLogPath(const char* programPath);
CString ChooseErrorLogPath(const char* programPath, const char* fallbackFolder, bool programFolderWritable);

// The program's build date and time as "Jan 01 00:00:00 2024".
const char* GetProgramBuildDateText();

// The report text: the description, the registers and every stack line with all details,
// each piece only when it fits whole. Points into one static buffer of 32,767 characters.
const char* BuildFatalErrorReport(EXCEPTION_POINTERS* pointers);

// One record of the log for a report made at the given local time: an empty line, "At "
// and the time in 24 characters, the program's folder and name with version and build
// date, then the report.
CString FormatErrorLogRecord(const SYSTEMTIME& time, const char* programFolder, const char* programBaseName,
                             const char* report);

// The crash callback: writes the record to the log (falling back to the user's data
// folder when the log cannot be opened where it should be), starts the viewer that shows
// the report in a plain system box titled "Fatal Application Error", and ends the process
// with exit code 3 (a failure, never success) without running any shutdown code and
// without waiting for the box. Does not return.
[[noreturn]] LONG ReportFatalError(EXCEPTION_POINTERS* pointers);
