/*
 * Tidies toolbar separators, derives button names from menu texts, and keeps splitter positions in
 * the application profile. A SplitterPositionKey needs Set before SaveIfChanged, which compares
 * against the position Set left in nPosition.
 */
#include "ui/custom_toolbar.h"

#include "platform/winapp.h"
#include "ui/menu_ex.h"

#include <algorithm>
#include <cstring>

// Command 0 marks a separator. One goes when it comes first or another follows it, and i stays put
// after a deletion because the next button slides into its place. Commands 0, 5, 0, 0, 6 become 5,
// 0, 6, and 3 is returned.
int RemoveExtraSeparatorsFrom(int nCount, const std::function<UINT(int)>& commandAt,
                              const std::function<void(int)>& deleteAt)
{
    int i = 0;
    while (i < nCount - 1) {
        const bool separator = commandAt(i) == 0;
        if (!separator || (i != 0 && commandAt(i + 1) != 0)) {
            ++i;
        } else {
            deleteAt(i);
            --nCount;
        }
    }
    return nCount;
}

void GetToolButtonName(UINT nCommand, LPSTR lpszBuffer, int cchBuffer)
{
    if (!lpszBuffer || cchBuffer <= 0)
        return;
    CString text;
    if (!GetRegisteredMenuItemText(nCommand, text))
        text.Empty();
    const int tab = text.Find('\t');
    if (tab >= 0)
        text = text.Left(tab);
    text.Remove('&');
    const int n = std::min(text.GetLength(), cchBuffer - 1);
    std::memcpy(lpszBuffer, text.GetString(), static_cast<size_t>(n));
    lpszBuffer[n] = '\0';
}

int SplitterPositionKey::Set(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    strSection = lpszSection ? lpszSection : "";
    strEntry = lpszEntry ? lpszEntry : "";
    nDefaultPosition = nDefault > 0 ? nDefault : 20;
    // -1 stands for "nothing stored"; a stored zero or negative width also gives way to the
    // default.
    int stored = -1;
    if (CWinApp* app = AfxGetApp(); app && !strSection.IsEmpty() && !strEntry.IsEmpty())
        stored = static_cast<int>(app->GetProfileInt(strSection, strEntry, -1));
    nPosition = stored > 0 ? stored : nDefaultPosition;
    return nPosition;
}

BOOL SplitterPositionKey::SaveIfChanged(int nWidth)
{
    if (strSection.IsEmpty() || strEntry.IsEmpty() || nWidth == nPosition)
        return FALSE;
    nPosition = nWidth;
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileInt(strSection, strEntry, nWidth);
}
