// One vocabulary for list boxes and combo boxes: CListOrCombo runs the same operation on
// either; helpers fill them from arrays or maps, measure tab-separated columns into tab
// stops and a horizontal extent, keep an item visible and select items by their data.
// CSelectionButtonLinks enables the buttons that act on a list's selection and runs list
// item actions over the selected items.
//
// The program's item controls (list and combo boxes that may keep an item record {attached
// value, text, data} per item) live with the field controls above this layer; they take
// part here through CItemRecords.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <vector>

class CDC;
class CFont;
class CWnd;
class CSelectionButtonLinks;

// What an item control offers beyond the platform's list and combo messages.
class CItemRecords {
public:
    virtual ~CItemRecords() = default;
    // TRUE while the control keeps a record per item.
    virtual BOOL KeepsItemRecords() const = 0;
    virtual int AddItem(const char* text, int value) = 0;
    virtual int InsertItem(int index, const char* text, int value) = 0;
    // -1 when records are not kept.
    virtual int GetItemValue(int index) const = 0;
    virtual DWORD_PTR GetItemRecordData(int index) const = 0;
    virtual int SetItemRecordData(int index, DWORD_PTR data) = 0;
    virtual CString GetItemRecordText(int index) const = 0;
    virtual void ResetItems() = 0;
    virtual CSelectionButtonLinks* GetSelectionButtonLinks() = 0;
};

class CListOrCombo {
public:
    // Exactly one is set; every operation acts on the list box when it is.
    CListOrCombo(CWnd* listBox, CWnd* comboBox) : m_pList(listBox), m_pCombo(comboBox) {}

    CWnd* GetControl() const { return m_pList ? m_pList : m_pCombo; }
    BOOL IsListBox() const { return m_pList != nullptr; }

    BOOL IsMultipleSelection() const;
    BOOL IsOwnerDrawn() const;
    BOOL HasStrings() const;
    BOOL KeepsItemRecords() const;
    int GetExtentMargin() const;

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int GetItemHeight(int index) const;
    void GetClientRect(RECT* rect) const;
    CFont* GetFont() const;
    void SetRedraw(BOOL redraw);
    void Invalidate();
    void SetHorizontalExtent(int width);

    DWORD_PTR GetSelectedItemData(DWORD_PTR defaultValue) const;
    void* GetSelectedItemDataPtr(void* defaultValue) const;
    CString GetText(int index) const;
    int GetTextLen(int index) const;
    int GetItemValue(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    int DeleteItem(int index);
    void ResetContent();
    int AddItem(const char* text, int value);
    int InsertItem(int index, const char* text, int value);

    void SelectListItem(int index);
    void DeselectListItem(int index);
    int GetSelectedCount() const;
    int GetSelectedIndices(CArray<int, int>& indices) const;
    // firstSelected: the first selected index is 0; lastSelected: the last selected index
    // is the last item.
    void GetSelectionEnds(BOOL& firstSelected, BOOL& lastSelected) const;
    // -1 on failure (the item may already be gone).
    int MoveItem(int index, int delta, BOOL select);

private:
    LRESULT Send(UINT listMessage, UINT comboMessage, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CItemRecords* Records() const;

    CWnd* m_pList;
    CWnd* m_pCombo;
};

int AddItemWithData(CListOrCombo control, const char* text, int value, DWORD_PTR data);
int AddItemWithDataPtr(CListOrCombo control, const char* text, int value, void* data);
int InsertItemWithData(CListOrCombo control, int index, const char* text, int value, DWORD_PTR data);
int InsertItemWithDataPtr(CListOrCombo control, int index, const char* text, int value, void* data);
int FindItemByData(CListOrCombo control, int start, DWORD_PTR data);
int SelectItemByData(CListOrCombo control, int start, DWORD_PTR data);
void EnsureListItemVisible(CListOrCombo control, int index);
// Items from the strings (data: the data words', else the data pointers' element, else the
// index) or, without strings, from the text map's keys (no data). FALSE when adding fails;
// the control is then empty.
BOOL FillListOrCombo(CListOrCombo control, const CStringArray* strings, const CArray<int, int>* values,
                     const CMapStringToPtr* textMap, const CMapStringToPtr* valueMap, const CPtrArray* dataPointers,
                     const CArray<DWORD_PTR, DWORD_PTR>* dataWords, CFont* font);
BOOL FillListOrComboFromObArray(CListOrCombo control, const CStringArray* strings, const CArray<int, int>* values,
                                const CMapStringToPtr* textMap, const CMapStringToPtr* valueMap,
                                const CObArray* dataObjects, CFont* font);
// Tab stops from the widest part of each tab-separated column, and the horizontal extent.
void UpdateListHorizontalExtent(CListOrCombo control);
// The average character width of a font on a device context (the 52 letters / 52, at least 1).
int GetAverageCharWidth(CDC* dc);

// Action flags of a list item action.
enum {
    LIA_DELETE = 1,
    LIA_DELETE_SELECT_NEXT = 2,
    LIA_DESELECT = 4,
    LIA_MOVE_UP = 8,
    LIA_MOVE_DOWN = 16,
};

class CListItemAction {
public:
    virtual ~CListItemAction() = default;
    // text null when the control has no strings; value -1 without item records.
    virtual int Run(int index, const char* text, int value, DWORD_PTR data) = 0;
};

// Reordering one place up or down: the list moves each selected item and keeps it selected.
class CMoveItemUpAction : public CListItemAction {
public:
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

class CMoveItemDownAction : public CListItemAction {
public:
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

// Fits a list box's tab stops to its tab-separated columns and sets its horizontal extent.
void AutoSizeListTabStops(CWnd* listBox);

// Link flags: 1 enabled with exactly one selected, 2 with more than one, 4 disabled when
// the first item is selected, 8 when the last is; 0 enabled once the minimum count is there.
class CSelectionButtonLinks {
public:
    struct Link {
        int minCount;
        int flags;
        HWND button;
    };

    CSelectionButtonLinks(CWnd* listBox = nullptr, CWnd* comboBox = nullptr)
        : m_pList(listBox), m_pCombo(comboBox)
    {
    }

    void LinkButton(HWND button, int flags, int minCount);
    void AddLink(HWND button, int flags, int minCount);
    void UpdateLinkedButtons();
    void Apply(int count, int selected, BOOL firstSelected, BOOL lastSelected);
    void RunItemAction(CListItemAction* action);
    // TRUE (handled) when a double-click action ran.
    BOOL OnDoubleClick();
    // Always FALSE, so the owner still sees the selection change.
    BOOL OnSelChange();

    CListOrCombo GetControl() const { return CListOrCombo(m_pList, m_pCombo); }

    std::vector<Link> m_links;
    CListItemAction* m_pDoubleClickAction = nullptr;
    CWnd* m_pList;
    CWnd* m_pCombo;
};
