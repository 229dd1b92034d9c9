#include "shell/command_line.h"

#include "core/desktop/machine_checks.h"
#include "core/desktop/shared_drawing.h"
#include "core/text/value_text.h"

namespace {
constexpr int kWinverPrefixLength = 7; // "winver="
}

BOOL CMainCommandLineInfo::IsSwitch(const char* word) const
{
    if (!word)
        return FALSE;
    const CString w = word;
    if (w.CompareNoCase("install") == 0 || w.CompareNoCase("resetprinters") == 0 ||
        w.CompareNoCase("disablecheck") == 0)
        return TRUE;
    if (w.GetLength() >= kWinverPrefixLength && w.Left(kWinverPrefixLength).CompareNoCase("winver=") == 0)
        return TRUE;
    return CCommandLineInfo::IsSwitch(word);
}

void CMainCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (!pszParam)
        return;
    const CString param = pszParam;
    if (bFlag && param.CompareNoCase("install") == 0) {
        m_bInstall = TRUE;
        return;
    }
    if (bFlag && param.CompareNoCase("resetprinters") == 0) {
        m_bResetPrinters = TRUE;
        return;
    }
    m_bDisableCheck = FALSE;
    // The program serves no automation and no shell conversation: the switches that would
    // start one, or take its registration away, mean nothing and are not file names.
    if (bFlag &&
        (param.CompareNoCase("Embedding") == 0 || param.CompareNoCase("Automation") == 0 ||
         param.CompareNoCase("dde") == 0 || param.CompareNoCase("Unregister") == 0 ||
         param.CompareNoCase("Unregserver") == 0))
        return;
    if (bFlag && param.CompareNoCase("disablecheck") == 0) {
        m_bDisableCheck = TRUE;
        return;
    }
    if (bFlag && param.GetLength() >= kWinverPrefixLength &&
        param.Left(kWinverPrefixLength).CompareNoCase("winver=") == 0) {
        int level = 0;
        if (TextToInt32(param.Mid(kWinverPrefixLength), &level) && level >= 1 && level <= 7) {
            g_nWindowsLevel = level;
            OnWindowsLevelChanged(); // the system colour table depends on the level
        }
        return; // never a file name, whether it read or not
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

CMainCommandLineInfo& MainCommandLine()
{
    static CMainCommandLineInfo info;
    return info;
}
