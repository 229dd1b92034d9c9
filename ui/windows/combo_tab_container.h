// A page container chosen from a drop-down list instead of tabs: a caption at the left of a
// header row, a drop-down list (control id 101) with one entry per page in the order of
// adding, and the pages below. Choosing an entry selects its page; a page that refuses to be
// left puts the list back on the current page. The Work With bar and the page windows of
// the displayed form stand on it.
//
// The caption takes at least the width of " View:", so containers with different captions
// line their lists up with each other and with the View row of the record lists.
//
// Each entry shows its page's picture before the title: a page's value holds the picture's
// number in the shared button images in bits 8 to 15; a negative value shows none (the
// picture's room is kept, so the titles line up).
#pragma once

#include "platform/controls/combobox.h"
#include "platform/controls/controls.h"
#include "ui/windows/tab_container.h"

#include <vector>

constexpr UINT IDC_PAGE_COMBO = 101;

// The picture number a page's value selects: bits 8 to 15; -1 for a negative value.
int PageValueImage(int value);

// The list of pages: a drawn drop-down list whose entries carry a picture each.
class CPageListComboBox : public CComboBox {
    DECLARE_DYNAMIC(CPageListComboBox)
public:
    // Appends the entry; image -1 for none. The entry's position, or a negative value.
    int AddEntry(const char* text, int image);
    // The entry's picture number; -1 for none or no such entry.
    int GetEntryImage(int index) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

private:
    std::vector<int> m_images;
};

class CComboTabContainerWnd : public CTabContainerWnd {
    DECLARE_DYNCREATE(CComboTabContainerWnd)
public:
    CComboTabContainerWnd();
    ~CComboTabContainerWnd() override;

    // Adds the page and, when that succeeds, its entry with the picture the page's value
    // selects; the first entry is selected as the first page is.
    CTabPage* AddComboPage(int nData, LPCSTR lpszTitle, const CRuntimeClass* pWndClass, void* pContext);
    // Shows the entry without acting on the list's notification.
    void ShowComboEntry(int nIndex);
    // The list's place in the parent's coordinates; empty while the list does not exist.
    CRect GetListRect() const;

    void GetPageRect(LPRECT lpRect) override;
    // The caption and the list; FALSE when either cannot be made.
    BOOL CreateControls() override;
    void RepositionPages() override;
    // The new page's entry is shown in the list.
    void OnPageChanged(int nOldIndex, int nNewIndex) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int GetHeaderHeight() const { return m_nHeaderHeight; }

    CString m_strCaption;
    CStatic m_caption;
    CPageListComboBox m_combo;
    int m_nHeaderHeight = 0;
    // Set while the container changes the list's selection itself.
    BOOL m_bSettingSelection = FALSE;
};
