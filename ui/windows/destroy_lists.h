// Windows-to-destroy lists: popups (hint balloons, the splash window, modeless tool
// windows) that must vanish whenever a modal dialog, sheet or message box opens or a
// window of the program's own window base is built.
#pragma once

#include "platform/windows/wnd.h"

void AddWndToDestroyOnDialog(CWnd* pWnd);
void RemoveWndToDestroyOnDialog(CWnd* pWnd);
CWnd* FilterDialogParent(CWnd* pParent);
void DestroyWndsToDestroyOnDialog();

void AddWndToDestroyOnPropertySheet(CWnd* pWnd);
void RemoveWndToDestroyOnPropertySheet(CWnd* pWnd);
CWnd* FilterSheetParent(CWnd* pParent);
void DestroyWndsToDestroyOnPropertySheet();

void AddWndToDestroyOnMyWnd(CWnd* pWnd);
void RemoveWndToDestroyOnMyWnd(CWnd* pWnd);
CWnd* FilterMyWndParent(CWnd* pParent);
void DestroyWndsToDestroyOnMyWnd();

void AddWndToDestroyOnMessageBox(CWnd* pWnd);
void RemoveWndToDestroyOnMessageBox(CWnd* pWnd);
CWnd* FilterMessageBoxParent(CWnd* pParent);
void DestroyWndsToDestroyOnMessageBox();

// A popup's membership in all four lists at once. It lives here, with the lists, so
// the window bases below the field controls can hold one too.
class CDestroyOnModalLink {
public:
    explicit CDestroyOnModalLink(CWnd* pWnd = nullptr) : m_pWnd(pWnd), m_bRegistered(FALSE) {}
    ~CDestroyOnModalLink() { Unregister(); }
    CDestroyOnModalLink(const CDestroyOnModalLink&) = delete;
    CDestroyOnModalLink& operator=(const CDestroyOnModalLink&) = delete;

    void Register();
    void Unregister();

    CWnd* m_pWnd;
    BOOL m_bRegistered;
};
