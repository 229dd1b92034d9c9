// The program's registry root, the small key wrapper through which settings objects read
// and write several values under a sub-key of their own, and window placements kept in
// such a key.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/object.h"
#include "platform/files/registry.h"
#include "platform/base/types.h"

class CWnd;

// The root is fixed once at start-up, before any setting is read.
void SetRegistryRoot(const char* path, HKEY rootKey);
// The same string object on every call, for the whole run.
const CString& GetRegistryRootPath();
HKEY GetRegistryRootKey();

class CRegistryKey {
public:
    CRegistryKey() = default;
    ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // The key is basePath + subKey, or the registry root path + subKey without a base
    // path (sub-keys under the root begin with "\"). Open-only fails for a missing key;
    // otherwise a missing key is created. After a failure no key is open.
    BOOL Open(const char* subKey, BOOL openOnly, REGSAM access, REGSAM extraAccess = 0,
              const char* basePath = nullptr, HKEY rootKey = nullptr);
    // The system's error code; 0 also when no key was open.
    LONG Close();

    // A REG_SZ value with a size above zero: its text up to the first zero byte or the end
    // of the data. Anything else: FALSE, the output unchanged.
    BOOL QueryString(const char* name, CString& value) const;
    // Only a REG_DWORD value of four bytes is read; any other type leaves the output alone
    // and gives FALSE, so the caller keeps its default.
    BOOL QueryDword(const char* name, DWORD& value) const;
    // Null counts as empty; stored with its terminating zero.
    BOOL SetString(const char* name, const char* value);
    BOOL SetDword(const char* name, DWORD value);
    BOOL DeleteValue(const char* name);

    HKEY m_hKey = nullptr;
};

// Objects that load (save FALSE) and save (save TRUE) themselves through an open key.
class CRegistryPersistent : public CObject {
    DECLARE_DYNAMIC(CRegistryPersistent)
public:
    // TRUE when every write succeeded.
    virtual BOOL Exchange(BOOL save, CRegistryKey& key) = 0;
};

// Saving: a failed write makes *result FALSE (when given). Reading: the default, then the
// stored value when there is a valid one.
void ExchangeRegDword(BOOL* result, BOOL save, CRegistryKey& key, const char* name, int& value, int defaultValue);
void ExchangeRegDwordInRange(BOOL* result, BOOL save, CRegistryKey& key, const char* name, int& value, int minimum,
                             int maximum, int defaultValue);
void ExchangeRegString(BOOL* result, BOOL save, CRegistryKey& key, const char* name, CString& value,
                       const char* defaultValue);

// Modes 0 and 2: the whole placement; mode 1: the top-left corner only.
class CWindowPlacement : public CObject {
    DECLARE_DYNAMIC(CWindowPlacement)
public:
    CWindowPlacement();

    RECT m_rectDefault;
    int m_nDefaultShowCmd;
    RECT m_rect;
    BOOL m_bIconized;
    BOOL m_bMaximized;
};

BOOL CaptureWindowPlacement(CWindowPlacement& placement, CWnd* window, int mode);
// Always TRUE; a value that cannot be read keeps the defaults described with the names.
BOOL SerializeWindowPlacement(CWindowPlacement& placement, BOOL save, CRegistryKey& key, int mode);
// The show command used, or -1 in mode 1.
int ApplyWindowPlacement(const CWindowPlacement& placement, CWnd* window, int mode);
