// A page container chosen from a drop-down list: a caption at the left of a header row, a
// drop-down list (control id 101) with one entry per page, and the pages below. Choosing an
// entry selects its page; a refused change puts the list back on the current page.
#pragma once

#include "platform/controls/combobox.h"
#include "platform/controls/controls.h"
#include "ui/windows/tab_container.h"

constexpr UINT IDC_PAGE_COMBO = 101;

class CComboPageWnd : public CTabContainerWnd {
    DECLARE_DYNAMIC(CComboPageWnd)
public:
    CComboPageWnd();
    ~CComboPageWnd() override;

    // Adds the page and its entry; the first entry is selected as the first page is.
    CTabPage* AddComboPage(int nData, LPCSTR lpszTitle, const CRuntimeClass* pWndClass, void* pContext);
    // Shows the entry without any notification.
    void ShowComboEntry(int nIndex);

    void GetPageRect(LPRECT lpRect) override;
    BOOL CreateControls() override;
    void RepositionPages() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The header's height: the list's height and a margin above and below.
    int GetHeaderHeight() const;

    CString m_strCaption;
    CStatic m_caption;
    CComboBox m_combo;
    BOOL m_bSettingSelection = FALSE;
};
