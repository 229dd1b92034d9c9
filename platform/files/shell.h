// Opening documents and addresses in the desktop's programs. Everything goes through the
// desktop's opener with the target as one argument, never through a command line, and
// only what is safe to hand over is opened: local documents that exist and are not
// programs, and web (http, https) and mail (mailto) addresses.
#pragma once

#include "platform/base/types.h"

// Results above 32 mean success; below it the reason, in the shell's numbering.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// Only the verb "open" (or none) is known; parameters and folder must be empty, since a
// document is never started with arguments of the caller's choosing. The result is the
// reason code as a handle value.
HINSTANCE ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                       const char* directory, int showCommand);
inline HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                               const char* directory, int showCommand)
{
    return ShellExecute(owner, verb, file, parameters, directory, showCommand);
}

// What finally opens a checked address (UTF-8, "file://", "http(s)://" or "mailto:").
// The default passes it to the desktop's opener; tests put a recorder here. Returns
// whether a program took it.
typedef bool (*VlOpenUrlProc)(const char* url);
VlOpenUrlProc VlSetOpenUrlProc(VlOpenUrlProc proc);
