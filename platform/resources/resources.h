// The program's resources: binary resource forms compiled from resources/*.vrc at build
// time (tools/rescomp) and embedded as a table. There is one module; its handle is what
// AfxGetResourceHandle and AfxGetInstanceHandle return.
#pragma once

#include "platform/base/types.h"

#include <cstddef>

// Resource types, as their ordinals.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// Language ids: the scripts default to US English (0x0409); a search with LANG_NEUTRAL
// takes the first resource of any language, any other language only its own.
constexpr WORD LANG_NEUTRAL = 0x00;

// One resource of a table. The type and the name are each either an ordinal (the text
// pointer null) or a text compared without regard to ASCII case.
struct VlResourceEntry {
    const char* typeName;
    WORD typeId;
    const char* name;
    WORD nameId;
    WORD language;
    const BYTE* data; // 4-byte aligned
    std::size_t size;
};

// The program's own table, generated from resources/vellory.vrc.
extern const VlResourceEntry g_vlResourceTable[];
extern const std::size_t g_vlResourceCount;

// Adds a table that is searched before the program's own (latest first); tests use this
// for their own fixtures. The table must outlive its registration.
void VlRegisterResourceTable(const VlResourceEntry* table, std::size_t count);
void VlUnregisterResourceTable(const VlResourceEntry* table);

// Names and types are MAKEINTRESOURCE ids, "#123" texts, or names (any ASCII case).
// A null module means the program's module; any other handle than that one finds nothing.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceEx(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The data is part of the program image and read-only: never write through LockResource's
// pointer. There is nothing to free; FreeResource returns FALSE.
BOOL FreeResource(HGLOBAL data);

// Copies the string-table text `id` (Windows-1252) into `buffer`: at most `bufferMax - 1`
// characters and a terminating zero. Returns the number of characters copied; 0 when the
// id has no text (the buffer then holds an empty text) or the buffer has no room.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

// Every string-table text the program loads (LoadString, CString::LoadString and what is
// built on them) passes through this filter; the terminology layer installs one that
// expands its placeholders. The filter gets the text (length characters) in a buffer of
// bufferSize characters and returns the new length, cut to bufferSize - 1 characters and
// terminated. Returns the filter it replaces; null removes it.
typedef int (*VlLoadedStringFilter)(char* buffer, int length, int bufferSize);
VlLoadedStringFilter VlSetLoadedStringFilter(VlLoadedStringFilter filter);

HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();
// The module that holds the resource: always the one module.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
