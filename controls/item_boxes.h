// The program's combo box and list box. Used plainly they are the platform's boxes with
// selection services added: buttons that follow the selection, a double-click action and
// (combo box) a default text for the drop-down. A box told to keep item records gives each
// item a record of its own {image, text, data}: the window's item data is then the record's
// position, searches run over the records, and an owner-drawn box draws the image from the
// button image strip followed by the text. Either way the boxes answer one set of
// operations, so the list helpers and the dialogs treat them alike (CItemRecords).
#pragma once

#include "platform/controls/combobox.h"
#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/controls/listbox.h"
#include "ui/dialogs/list_helpers.h"

#include <memory>
#include <vector>

class CFont;

class CItemRecord {
public:
    int m_nImage = -1; // index in the button image strip; -1: none
    CString m_strText;
    // Wide enough for the pointers callers keep as item data.
    DWORD_PTR m_dwData = 0;
};

// Records are appended and never reordered; deleting the array deletes them.
class CItemRecordArray {
public:
    int GetSize() const { return static_cast<int>(m_records.size()); }
    CItemRecord* GetAt(DWORD_PTR position) const
    {
        return position < m_records.size() ? m_records[static_cast<std::size_t>(position)].get() : nullptr;
    }
    int Add(std::unique_ptr<CItemRecord> record);
    void RemoveLast();
    void RemoveAll() { m_records.clear(); }

private:
    std::vector<std::unique_ptr<CItemRecord>> m_records;
};

// Images of the item boxes: 16 wide plus a margin of 4 before the text.
constexpr int ITEM_IMAGE_WIDTH = 16;
constexpr int ITEM_IMAGE_MARGIN = 4;

// The font of the window's dialog, which a box inside a dialog shares with the controls
// around it; outside a dialog the default GUI font that start-up made, else the window's own
// font, else the platform's dialog font.
CFont* GetDefaultGuiFont(CWnd* window);
// Item height of the boxes with records: the default GUI font's text height, at least the
// height of the strip's images (15).
int GetItemBoxItemHeight(CWnd* window);

class CItemComboBox : public CComboBox, public CItemRecords {
    DECLARE_DYNAMIC(CItemComboBox)
public:
    CItemComboBox();
    ~CItemComboBox() override;

    // Records add CBS_OWNERDRAWVARIABLE; the window gets the default GUI font.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int AddItem(const char* text, int image) override;
    int InsertItem(int index, const char* text, int image) override;
    void ResetContent();
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR value);
    int GetLBText(int index, LPSTR buffer) const;
    void GetLBText(int index, CString& text) const;
    CString GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    int GetItemImage(int index) const;
    int FindStringExact(int start, const char* text) const;
    int FindString(int start, const char* text) const;
    int SelectString(int start, const char* text);
    CString GetSelectedText() const;
    int GetImageWidth() const;
    // The item equal to the text (case ignored); otherwise a drop-down list selects its first
    // item when 0 <= fallback < count, and a box with an edit shows the text there.
    void SelectText(const char* text, int fallback);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // Orders two items by their records' texts (case ignored); 0 when either has none.
    virtual int CompareItem(DWORD_PTR itemData1, DWORD_PTR itemData2);
    void PostNcDestroy() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CItemRecords
    BOOL KeepsItemRecords() const override { return m_bKeepRecords; }
    int GetItemValue(int index) const override { return GetItemImage(index); }
    DWORD_PTR GetItemRecordData(int index) const override { return GetItemData(index); }
    int SetItemRecordData(int index, DWORD_PTR data) override { return SetItemData(index, data); }
    CString GetItemRecordText(int index) const override { return GetLBText(index); }
    void ResetItems() override { ResetContent(); }
    CSelectionButtonLinks* GetSelectionButtonLinks() override { return &m_links; }

    CSelectionButtonLinks m_links;
    CItemRecordArray m_records;
    int m_bKeepRecords = 0;
    CString m_strDefaultText;
    int m_nVisibleItems = 15;
    int m_bDeleteOnDestroy = 0;

private:
    CItemRecord* RecordAt(int index) const;
    // The edit of an owner-drawn box without strings does not follow the selection by itself.
    void SyncEditToSelection();
};

class CItemListBox : public CListBox, public CItemRecords {
    DECLARE_DYNAMIC(CItemListBox)
public:
    CItemListBox();
    ~CItemListBox() override;

    int AddItem(const char* text, int image) override;
    int InsertItem(int index, const char* text, int image) override;
    void ResetContent();
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR value);
    int GetText(int index, LPSTR buffer) const;
    void GetText(int index, CString& text) const;
    CString GetText(int index) const;
    int GetTextLen(int index) const;
    int GetItemImage(int index) const;
    int FindStringExact(int start, const char* text) const;
    int FindString(int start, const char* text) const;
    int SelectString(int start, const char* text);
    CString GetSelectedText() const;
    int GetImageWidth() const;
    BOOL SetTabStops(int count, const int* positions);
    BOOL IsOwnerDrawn() const;
    // Refills the box: every text in order with the image of the same position (-1 without
    // one) and its position as data; the texts are measured with the font for the
    // horizontal extent. 0 when an item cannot be added (the box is then empty), else 1.
    int FillListControl(const CStringArray& texts, const CArray<int, int>* images, CFont* font);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    virtual int CompareItem(DWORD_PTR itemData1, DWORD_PTR itemData2);
    // Keyboard of boxes with records: -1 default handling, -2 nothing, else the item to select.
    virtual int VKeyToItem(UINT key, int current);
    virtual int CharToItem(UINT ch, int current);
    void PostNcDestroy() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CItemRecords
    BOOL KeepsItemRecords() const override { return m_bKeepRecords; }
    int GetItemValue(int index) const override { return GetItemImage(index); }
    DWORD_PTR GetItemRecordData(int index) const override { return GetItemData(index); }
    int SetItemRecordData(int index, DWORD_PTR data) override { return SetItemData(index, data); }
    CString GetItemRecordText(int index) const override { return GetText(index); }
    void ResetItems() override { ResetContent(); }
    CSelectionButtonLinks* GetSelectionButtonLinks() override { return &m_links; }

    CSelectionButtonLinks m_links;
    CItemRecordArray m_records;
    int m_bKeepRecords = 0;
    int m_bDeleteOnDestroy = 0;

private:
    CItemRecord* RecordAt(int index) const;
    // An item chosen by a key, selected as a click would and reported to the parent.
    void SelectByKey(int index);
};

// The item box object behind a window (a dialog's control bound to one, or one created at
// run time); null when the window is not one of them.
CItemComboBox* GetItemComboBox(CWnd* window);
CItemListBox* GetItemListBox(CWnd* window);
