// The small icons of files and folders as the desktop shows them, kept in one image list
// that every tree and list of files shares (the shell's system image list). Icons come from
// the desktop's icon theme by the file's type; where the theme has none, a plain folder or
// page is drawn, so every existing path has an icon.
#pragma once

#include "platform/base/types.h"

struct SHFILEINFO {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    char szDisplayName[MAX_PATH];
    char szTypeName[80];
};

constexpr UINT SHGFI_LARGEICON = 0x0000;
constexpr UINT SHGFI_SMALLICON = 0x0001;
constexpr UINT SHGFI_OPENICON = 0x0002;
constexpr UINT SHGFI_SYSICONINDEX = 0x4000;

// Only the icon index is answered: with SHGFI_SYSICONINDEX the result is the handle of the
// shared small-icon list (the platform's: never destroy it) and iIcon the path's picture in
// it, the opened look of a folder with SHGFI_OPENICON. 0 when the path does not exist or
// the flag is missing. Large icons are answered from the same 16 x 16 list.
DWORD_PTR SHGetFileInfo(LPCSTR path, DWORD attributes, SHFILEINFO* info, UINT size, UINT flags);
