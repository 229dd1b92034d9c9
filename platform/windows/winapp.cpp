#include "platform/windows/winapp.h"

#include "platform/base/path_escape.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_app = nullptr;

const char* Copy(const char* text)
{
    std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void Replace(const char*& member, const char* text)
{
    delete[] member;
    member = text ? Copy(text) : nullptr;
}

// The program's file name without folder or extension.
std::string ProgramName()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "Vellory";
    std::string name = vl::PathFromSystem(std::string_view(path, static_cast<std::size_t>(length)));
    name = name.substr(name.rfind('/') + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name.empty() ? std::string("Vellory") : name;
}
} // namespace

CWinApp::CWinApp(const char* appName)
{
    std::string name = appName && *appName ? std::string(appName) : ProgramName();
    Replace(m_pszAppName, name.c_str());
    Replace(m_pszProfileName, m_pszAppName);
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
    Replace(m_pszAppName, nullptr);
    Replace(m_pszRegistryKey, nullptr);
    Replace(m_pszProfileName, nullptr);
}

void CWinApp::SetRegistryKey(const char* registryKey, const char* profileName)
{
    Replace(m_pszRegistryKey, registryKey);
    Replace(m_pszProfileName, profileName && *profileName ? profileName : m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT registryKeyId)
{
    CString key;
    key.LoadString(registryKeyId);
    SetRegistryKey(key.GetString());
}

CString CWinApp::ProfilePath() const
{
    CString path = "Software\\";
    if (m_pszRegistryKey && *m_pszRegistryKey) {
        path += m_pszRegistryKey;
        path += '\\';
    }
    path += m_pszProfileName ? m_pszProfileName : "";
    return path;
}

HKEY CWinApp::GetAppRegistryKey()
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, ProfilePath(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                       nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

HKEY CWinApp::GetSectionKey(const char* section)
{
    if (!section)
        return nullptr;
    HKEY appKey = GetAppRegistryKey();
    if (!appKey)
        return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyEx(appKey, section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
        key = nullptr;
    RegCloseKey(appKey);
    return key;
}

HKEY CWinApp::OpenSection(const char* section) const
{
    if (!section)
        return nullptr;
    CString path = ProfilePath() + "\\" + section;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    UINT result = static_cast<UINT>(defaultValue);
    HKEY key = entry ? OpenSection(section) : nullptr;
    if (!key)
        return result;
    DWORD type = 0, value = 0, size = sizeof value;
    if (RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof value)
        result = value;
    RegCloseKey(key);
    return result;
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    CString result = defaultValue ? defaultValue : "";
    HKEY key = entry ? OpenSection(section) : nullptr;
    if (!key)
        return result;
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        std::vector<BYTE> data(size);
        if (RegQueryValueEx(key, entry, nullptr, &type, data.data(), &size) == ERROR_SUCCESS && type == REG_SZ) {
            // Up to the first zero: values stored with or without their terminating zero read the same.
            std::size_t length = 0;
            while (length < size && data[length])
                ++length;
            result = CString(reinterpret_cast<const char*>(data.data()), static_cast<int>(length));
        }
    }
    RegCloseKey(key);
    return result;
}

BOOL CWinApp::GetProfileBinary(const char* section, const char* entry, BYTE** data, UINT* bytes)
{
    if (!data || !bytes)
        return FALSE;
    *data = nullptr;
    *bytes = 0;
    HKEY key = entry ? OpenSection(section) : nullptr;
    if (!key)
        return FALSE;
    BOOL ok = FALSE;
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
        BYTE* block = new BYTE[size];
        if (RegQueryValueEx(key, entry, nullptr, &type, block, &size) == ERROR_SUCCESS && type == REG_BINARY) {
            *data = block;
            *bytes = size;
            ok = TRUE;
        } else {
            delete[] block;
        }
    }
    RegCloseKey(key);
    return ok;
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    if (!entry)
        return FALSE;
    HKEY key = GetSectionKey(section);
    if (!key)
        return FALSE;
    DWORD number = static_cast<DWORD>(value);
    LONG rc = RegSetValueEx(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    if (!section)
        return FALSE;
    if (!entry) {
        // The section goes with everything in it; one that is not there is gone already.
        HKEY appKey = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, ProfilePath(), 0, KEY_READ | KEY_WRITE, &appKey) != ERROR_SUCCESS)
            return TRUE;
        LONG rc = RegDeleteTree(appKey, section);
        RegCloseKey(appKey);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    if (!value) {
        HKEY key = nullptr;
        CString path = ProfilePath() + "\\" + section;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
            return TRUE;
        LONG rc = RegDeleteValue(key, entry);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    HKEY key = GetSectionKey(section);
    if (!key)
        return FALSE;
    LONG rc = RegSetValueEx(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileBinary(const char* section, const char* entry, const BYTE* data, UINT bytes)
{
    if (!entry || (!data && bytes))
        return FALSE;
    HKEY key = GetSectionKey(section);
    if (!key)
        return FALSE;
    LONG rc = RegSetValueEx(key, entry, 0, REG_BINARY, data, bytes);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

CWinApp* AfxGetApp() { return g_app; }

const char* AfxGetAppName() { return g_app ? g_app->m_pszAppName : nullptr; }
