#include "ui/windows/destroy_lists.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct DestroyList {
    const char* warning;
    std::vector<CWnd*> windows;

    void Add(CWnd* w) { windows.push_back(w); }
    void Remove(CWnd* w)
    {
        auto it = std::find(windows.begin(), windows.end(), w);
        if (it == windows.end()) {
#ifndef NDEBUG
            std::fputs(warning, stderr);
#endif
            return;
        }
        windows.erase(it);
    }
    CWnd* Filter(CWnd* parent) const
    {
        return std::find(windows.begin(), windows.end(), parent) != windows.end() ? nullptr : parent;
    }
    void DestroyAll()
    {
        // A destroyed popup may unregister itself and so change the list: walk a copy,
        // and ask each entry whether it is still in the list and still has a window.
        const std::vector<CWnd*> snapshot = windows;
        for (CWnd* w : snapshot) {
            if (!w || std::find(windows.begin(), windows.end(), w) == windows.end())
                continue;
            if (w->GetSafeHwnd() && IsWindow(w->GetSafeHwnd()))
                w->DestroyWindow();
        }
    }
};

DestroyList g_dialog{"Warning: CMyDialog::RemoveWndToDestroyOnDialog() called for window not in list\n", {}};
DestroyList g_sheet{"Warning: CMyPropertySheet::RemoveWndToDestroyOnPropertySheet() called for window not in list\n", {}};
DestroyList g_myWnd{"Warning: CMyWnd::RemoveWndToDestroyOnMyWnd() called for window not in list\n", {}};
DestroyList g_msgBox{"Warning: CMyMessageBoxDlg::RemoveWndToDestroyOnMessageBox() called for window not in list\n", {}};

} // namespace

void AddWndToDestroyOnDialog(CWnd* pWnd) { g_dialog.Add(pWnd); }
void RemoveWndToDestroyOnDialog(CWnd* pWnd) { g_dialog.Remove(pWnd); }
CWnd* FilterDialogParent(CWnd* pParent) { return g_dialog.Filter(pParent); }
void DestroyWndsToDestroyOnDialog() { g_dialog.DestroyAll(); }

void AddWndToDestroyOnPropertySheet(CWnd* pWnd) { g_sheet.Add(pWnd); }
void RemoveWndToDestroyOnPropertySheet(CWnd* pWnd) { g_sheet.Remove(pWnd); }
CWnd* FilterSheetParent(CWnd* pParent) { return g_sheet.Filter(pParent); }
void DestroyWndsToDestroyOnPropertySheet() { g_sheet.DestroyAll(); }

void AddWndToDestroyOnMyWnd(CWnd* pWnd) { g_myWnd.Add(pWnd); }
void RemoveWndToDestroyOnMyWnd(CWnd* pWnd) { g_myWnd.Remove(pWnd); }
CWnd* FilterMyWndParent(CWnd* pParent) { return g_myWnd.Filter(pParent); }
void DestroyWndsToDestroyOnMyWnd() { g_myWnd.DestroyAll(); }

void AddWndToDestroyOnMessageBox(CWnd* pWnd) { g_msgBox.Add(pWnd); }
void RemoveWndToDestroyOnMessageBox(CWnd* pWnd) { g_msgBox.Remove(pWnd); }
CWnd* FilterMessageBoxParent(CWnd* pParent) { return g_msgBox.Filter(pParent); }
void DestroyWndsToDestroyOnMessageBox() { g_msgBox.DestroyAll(); }

void CDestroyOnModalLink::Register()
{
    if (m_bRegistered)
        return;
    m_bRegistered = TRUE;
    AddWndToDestroyOnMessageBox(m_pWnd);
    AddWndToDestroyOnDialog(m_pWnd);
    AddWndToDestroyOnPropertySheet(m_pWnd);
    AddWndToDestroyOnMyWnd(m_pWnd);
}

void CDestroyOnModalLink::Unregister()
{
    if (!m_bRegistered)
        return;
    m_bRegistered = FALSE;
    RemoveWndToDestroyOnMessageBox(m_pWnd);
    RemoveWndToDestroyOnDialog(m_pWnd);
    RemoveWndToDestroyOnPropertySheet(m_pWnd);
    RemoveWndToDestroyOnMyWnd(m_pWnd);
}
