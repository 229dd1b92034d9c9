#include "core/storage/registry_key.h"

#include "platform/base/errors.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"

#include <cstdio>
#include <vector>

namespace {

CString* g_pRootPath = nullptr;
HKEY g_rootKey = HKEY_LOCAL_MACHINE;

} // namespace

const CString& GetRegistryRootPath()
{
    if (!g_pRootPath)
        g_pRootPath = new CString("Software\\companyname\\appname\\");
    return *g_pRootPath;
}

void SetRegistryRoot(const char* path, HKEY rootKey)
{
    const_cast<CString&>(GetRegistryRootPath()) = path ? path : "";
    g_rootKey = rootKey;
}

HKEY GetRegistryRootKey() { return g_rootKey; }

// ---- CRegistryKey -------------------------------------------------------------------

CRegistryKey::~CRegistryKey() { Close(); }

BOOL CRegistryKey::Open(const char* subKey, BOOL openOnly, REGSAM access, REGSAM extraAccess, const char* basePath,
                        HKEY rootKey)
{
    HKEY root = rootKey ? rootKey : GetRegistryRootKey();
    CString path = basePath ? CString(basePath) : GetRegistryRootPath();
    path += subKey ? subKey : "";

    HKEY opened = nullptr;
    LONG rc;
    if (openOnly) {
        rc = RegOpenKeyExA(root, path, 0, access | extraAccess, &opened);
        if (rc == ERROR_ACCESS_DENIED)
            rc = RegOpenKeyExA(root, path, 0, access, &opened);
    } else {
        DWORD disposition = 0;
        rc = RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access | extraAccess, nullptr, &opened,
                             &disposition);
        if (rc == ERROR_ACCESS_DENIED)
            rc = RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &opened,
                                 &disposition);
    }
    if (m_hKey)
        RegCloseKey(m_hKey);
    m_hKey = rc == ERROR_SUCCESS ? opened : nullptr;
    return rc == ERROR_SUCCESS;
}

LONG CRegistryKey::Close()
{
    if (!m_hKey)
        return 0;
    LONG rc = RegCloseKey(m_hKey);
    if (rc == ERROR_SUCCESS)
        m_hKey = nullptr;
    return rc;
}

BOOL CRegistryKey::QueryString(const char* name, CString& value) const
{
    if (!m_hKey)
        return FALSE;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(m_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size == 0)
        return FALSE;
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(m_hKey, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS || type != REG_SZ)
        return FALSE;
    DWORD length = 0;
    while (length < size && data[length] != 0)
        ++length;
    value = CString(reinterpret_cast<const char*>(data.data()), static_cast<int>(length));
    return TRUE;
}

BOOL CRegistryKey::QueryDword(const char* name, DWORD& value) const
{
    if (!m_hKey)
        return FALSE;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(m_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_DWORD ||
        size != sizeof(DWORD))
        return FALSE;
    DWORD read = 0;
    if (RegQueryValueExA(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) != ERROR_SUCCESS)
        return FALSE;
    value = read;
    return TRUE;
}

BOOL CRegistryKey::SetString(const char* name, const char* value)
{
    if (!m_hKey)
        return FALSE;
    CString text = value ? value : "";
    return RegSetValueExA(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                          static_cast<DWORD>(text.GetLength() + 1)) == ERROR_SUCCESS;
}

BOOL CRegistryKey::SetDword(const char* name, DWORD value)
{
    if (!m_hKey)
        return FALSE;
    return RegSetValueExA(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
           ERROR_SUCCESS;
}

BOOL CRegistryKey::DeleteValue(const char* name)
{
    if (!m_hKey)
        return FALSE;
    return RegDeleteValueA(m_hKey, name) == ERROR_SUCCESS;
}

IMPLEMENT_DYNAMIC(CRegistryPersistent, CObject)

// ---- Exchange -----------------------------------------------------------------------

void ExchangeRegDword(BOOL* result, BOOL save, CRegistryKey& key, const char* name, int& value, int defaultValue)
{
    if (save) {
        if (!key.SetDword(name, static_cast<DWORD>(value)) && result)
            *result = FALSE;
        return;
    }
    value = defaultValue;
    DWORD stored = 0;
    if (key.QueryDword(name, stored))
        value = static_cast<int>(stored);
}

void ExchangeRegDwordInRange(BOOL* result, BOOL save, CRegistryKey& key, const char* name, int& value, int minimum,
                             int maximum, int defaultValue)
{
    if (save) {
        if (!key.SetDword(name, static_cast<DWORD>(value)) && result)
            *result = FALSE;
        return;
    }
    value = defaultValue;
    DWORD stored = 0;
    if (key.QueryDword(name, stored)) {
        int v = static_cast<int>(stored);
        value = (v < minimum || v > maximum) ? defaultValue : v;
    }
}

void ExchangeRegString(BOOL* result, BOOL save, CRegistryKey& key, const char* name, CString& value,
                       const char* defaultValue)
{
    if (save) {
        if (!key.SetString(name, value) && result)
            *result = FALSE;
        return;
    }
    CString stored;
    if (key.QueryString(name, stored))
        value = stored;
    else
        value = defaultValue ? defaultValue : "";
}

// ---- Window placement -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWindowPlacement, CObject)

CWindowPlacement::CWindowPlacement()
    : m_rectDefault{10, 10, 500, 400}, m_nDefaultShowCmd(SW_SHOWNORMAL), m_rect{0, 0, 0, 0}, m_bIconized(FALSE),
      m_bMaximized(FALSE)
{
}

BOOL CaptureWindowPlacement(CWindowPlacement& placement, CWnd* window, int mode)
{
    if (!window)
        return FALSE;
    if (mode == 1) {
        window->GetWindowRect(&placement.m_rect);
        return TRUE;
    }
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!window->GetWindowPlacement(&wp))
        return FALSE;
    placement.m_rect = wp.rcNormalPosition;
    switch (wp.showCmd) {
    case SW_SHOWNORMAL:
        placement.m_bIconized = FALSE;
        placement.m_bMaximized = FALSE;
        break;
    case SW_SHOWMAXIMIZED:
        placement.m_bMaximized = TRUE;
        placement.m_bIconized = FALSE;
        break;
    case SW_SHOWMINIMIZED:
        placement.m_bIconized = TRUE;
        placement.m_bMaximized = wp.flags != 0;
        break;
    default:
        break;
    }
    return TRUE;
}

BOOL SerializeWindowPlacement(CWindowPlacement& placement, BOOL save, CRegistryKey& key, int mode)
{
    RECT& r = placement.m_rect;
    if (save) {
        CString text;
        if (mode == 1) {
            text.Format("%d %d", static_cast<int>(r.left), static_cast<int>(r.top));
            key.SetString("TopLeft", text);
        } else {
            text.Format("%d %d %d %d", static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                        static_cast<int>(r.bottom));
            key.SetString("Rect", text);
            key.SetDword("Iconized", placement.m_bIconized ? 1 : 0);
            key.SetDword("Maximized", placement.m_bMaximized ? 1 : 0);
        }
        return TRUE;
    }
    CString text;
    if (mode == 1) {
        int left = 0, top = 0;
        if (key.QueryString("TopLeft", text) && std::sscanf(text, "%d %d", &left, &top) == 2)
            r = RECT{left, top, 0, 0};
        else
            r = RECT{-1, -1, 0, 0};
        return TRUE;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    if (key.QueryString("Rect", text) && std::sscanf(text, "%d %d %d %d", &left, &top, &right, &bottom) == 4)
        r = RECT{left, top, right, bottom};
    else
        r = placement.m_rectDefault;
    DWORD flag = 0;
    if (key.QueryDword("Iconized", flag))
        placement.m_bIconized = flag != 0;
    if (key.QueryDword("Maximized", flag))
        placement.m_bMaximized = flag != 0;
    return TRUE;
}

int ApplyWindowPlacement(const CWindowPlacement& placement, CWnd* window, int mode)
{
    if (mode == 1) {
        if (!window)
            return -1;
        if (placement.m_rect.left == -1 && placement.m_rect.top == -1)
            window->CenterWindow();
        else
            window->SetWindowPos(nullptr, placement.m_rect.left, placement.m_rect.top, 0, 0, 0x315);
        return -1;
    }
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (placement.m_bIconized) {
        wp.showCmd = SW_SHOWMINNOACTIVE;
        wp.flags = placement.m_bMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    } else if (placement.m_bMaximized) {
        wp.showCmd = SW_SHOWMAXIMIZED;
        wp.flags = WPF_RESTORETOMAXIMIZED;
    } else {
        wp.showCmd = static_cast<UINT>(placement.m_nDefaultShowCmd);
        wp.flags = 0;
    }
    // One border's width outside the screen, as maximized windows sit.
    wp.ptMinPosition = POINT{0, 0};
    wp.ptMaxPosition = POINT{-1, -1};
    wp.rcNormalPosition = placement.m_rect;
    if (window)
        window->SetWindowPlacement(&wp);
    return static_cast<int>(wp.showCmd);
}
