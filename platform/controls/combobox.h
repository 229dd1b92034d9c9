// Combo boxes: the "COMBOBOX" window class and CComboBox. A selection field (an edit for
// CBS_SIMPLE and CBS_DROPDOWN, a drawn field for CBS_DROPDOWNLIST) over a list that is
// always shown (simple) or drops down below the box. The list is a list box of the
// "LISTBOX" class, so sorting, finding and owner-drawing behave as in list boxes; owner-
// drawn items reach the combo box's parent as ODT_COMBOBOX items of the combo box, and the
// selection field of an owner-drawn box is drawn as item state ODS_COMBOBOXEDIT.
//
// Like other combo boxes, the height given at creation (or to MoveWindow) is the height of
// the box with its list dropped; the window itself keeps the height of the selection field.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/windows/wnd.h"

constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

void VlRegisterComboBoxClass();

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox();
    ~CComboBox() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    DWORD GetEditSel() const;
    BOOL LimitText(int nMaxChars);
    BOOL SetEditSel(int nStartChar, int nEndChar);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetLBText(int nIndex, LPSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    // nIndex -1: the selection field.
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    int SetExtendedUI(BOOL bExtended = TRUE);
    BOOL GetExtendedUI() const;
    void GetDroppedControlRect(LPRECT lprect) const;
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL bShowIt = TRUE);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    UINT GetHorizontalExtent() const;
    void SetHorizontalExtent(UINT nExtent);
    int SetDroppedWidth(UINT nWidth);
    int GetDroppedWidth() const;

    int AddString(LPCSTR lpszString);
    int DeleteString(UINT nIndex);
    int InsertString(int nIndex, LPCSTR lpszString);
    void ResetContent();
    int FindString(int nStartAfter, LPCSTR lpszString) const;
    int SelectString(int nStartAfter, LPCSTR lpszString);

    void Clear();
    void Copy();
    void Cut();
    void Paste();

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    BOOL m_bOwnerItemHandled = FALSE;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};
