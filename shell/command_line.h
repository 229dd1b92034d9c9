// The program's command line: an optional database file name and the document
// framework's own switches, plus four switches of the program's: "install",
// "resetprinters", "disablecheck" and "winver=<level>", each written with "/"
// or "-" and compared without regard to case.
#pragma once

#include "platform/docview/docview.h"

class CMainCommandLineInfo : public CCommandLineInfo {
public:
    CMainCommandLineInfo() = default;

    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;
    // The document framework's words and the four of the program's ("winver=" with any
    // value after it).
    BOOL IsSwitch(const char* word) const override;

    BOOL m_bInstall = FALSE;       // the one-off set-up run
    BOOL m_bResetPrinters = FALSE; // the open puts the printer configurations back
    // No background index checks while idle. Any later parameter other than
    // "install" and "resetprinters" clears it again, so only a trailing
    // "disablecheck" counts.
    BOOL m_bDisableCheck = FALSE;
};

// The command line the program was started with, parsed once at start-up.
CMainCommandLineInfo& MainCommandLine();
