// The registry: keys holding typed values, kept in a store of our own under the user's
// configuration folder ($XDG_CONFIG_HOME/vellory, else ~/.config/vellory), one text file
// per root key. Every change is written through at once, atomically (a temporary file in
// the same folder, flushed to disk, then renamed over the old file), so a crash at any
// moment leaves either the old or the new store readable.
//
// Key names are compared without regard to ASCII case and enumerate in name order
// (case-insensitive), so every run sees the same order. Paths use "\" between names;
// empty names (leading, trailing or doubled "\") are skipped.
#pragma once

#include "platform/base/types.h"

#include <string>

typedef DWORD REGSAM;
typedef HKEY* PHKEY;

#include "platform/base/errors.h"

// The predefined root keys. They are always open; closing one does nothing.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Value types. Any type number is stored and returned as given; these are the named ones.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Access rights. Reading is always allowed; setting or deleting values needs
// KEY_SET_VALUE and creating sub-keys through a handle needs KEY_CREATE_SUB_KEY.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creation options and dispositions. Volatile keys are kept like any other.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Security attributes are not kept (the store is private to the user); the parameter
// takes any pointer. The last-write time parameters likewise take any pointer and are
// left untouched: the store keeps no times.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options, REGSAM samDesired,
                    const void* securityAttributes, PHKEY result, LPDWORD disposition);
LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM samDesired, PHKEY result);
LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);

// Sizes are in bytes and count exactly what was stored: a REG_SZ value written with its
// terminating zero (the usual form) reports a size that includes it. With no data buffer
// only type and size are answered; a buffer too small gives ERROR_MORE_DATA with the
// size needed.
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG RegDeleteValue(HKEY key, LPCSTR valueName);

// Fails with ERROR_ACCESS_DENIED while the key has sub-keys.
LONG RegDeleteKey(HKEY key, LPCSTR subKey);
// Deletes the key and everything under it.
LONG RegDeleteTree(HKEY key, LPCSTR subKey);

// Name buffers: *nameLength is the buffer size in characters including the terminating
// zero; on success it becomes the name's length without it.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR className,
                  LPDWORD classLength, void* lastWriteTime);
LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize);
LONG RegQueryInfoKey(HKEY key, LPSTR className, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                     LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                     LPDWORD maxValueLength, LPDWORD securityDescriptorSize, void* lastWriteTime);
// Every change is already on disk when the call that made it returns; this only checks
// the handle.
LONG RegFlushKey(HKEY key);

// The single-byte names.
inline LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className, DWORD options,
                            REGSAM samDesired, const void* securityAttributes, PHKEY result, LPDWORD disposition)
{
    return RegCreateKeyEx(key, subKey, reserved, className, options, samDesired, securityAttributes, result,
                          disposition);
}
inline LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return RegCreateKey(key, subKey, result); }
inline LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM samDesired, PHKEY result)
{
    return RegOpenKeyEx(key, subKey, options, samDesired, result);
}
inline LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result) { return RegOpenKey(key, subKey, result); }
inline LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                             LPDWORD dataSize)
{
    return RegQueryValueEx(key, valueName, reserved, type, data, dataSize);
}
inline LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                           DWORD dataSize)
{
    return RegSetValueEx(key, valueName, reserved, type, data, dataSize);
}
inline LONG RegDeleteValueA(HKEY key, LPCSTR valueName) { return RegDeleteValue(key, valueName); }
inline LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) { return RegDeleteKey(key, subKey); }
inline LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPSTR className,
                          LPDWORD classLength, void* lastWriteTime)
{
    return RegEnumKeyEx(key, index, name, nameLength, reserved, className, classLength, lastWriteTime);
}
inline LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                          LPBYTE data, LPDWORD dataSize)
{
    return RegEnumValue(key, index, name, nameLength, reserved, type, data, dataSize);
}

// Our own store controls.

// The folder holding the store files, as it is now worked out from the environment.
std::string VlRegistryStoreFolder();

// Forgets everything held in memory and invalidates every open handle, so the next call
// reads the store again from the files (in the folder the environment names then). The
// program's start and a test's "restart" both come down to this.
void VlRegistryReload();

// Many changes in a row (all settings at exit) are written to the files once, when the
// outermost batch ends, rather than once per change. Inside a batch a change is kept in
// memory and reported as done; VlRegistryEndBatch tells whether the files were written.
void VlRegistryBeginBatch();
bool VlRegistryEndBatch();
class VlRegistryBatch {
public:
    VlRegistryBatch() { VlRegistryBeginBatch(); }
    ~VlRegistryBatch() { VlRegistryEndBatch(); }
    VlRegistryBatch(const VlRegistryBatch&) = delete;
    VlRegistryBatch& operator=(const VlRegistryBatch&) = delete;
};

// Where a save stops, to prove the store survives a crash: `BeforeRename` leaves the
// complete temporary file in place and the old store untouched, as a kill between
// writing and renaming would, and makes the change report ERROR_WRITE_FAULT.
enum class VlRegistryFailPoint { None, BeforeRename };
void VlRegistrySetFailPoint(VlRegistryFailPoint point);
