// Controls taken from a dialog template into another window: the template is read into one
// record per control with its rectangle in the host's pixels; the caller drops, moves and
// centres them and then creates them as children of the host. The windows so made can be
// kept in a CCreatedWindowList that enables, moves and destroys them together.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/dialogs/dialog.h"
#include "platform/base/geometry.h"

#include <vector>

class CTemplateControlItem : public CConfigItemBase {
public:
    CTemplateControlItem() = default;
    CTemplateControlItem(const CTemplateControlItem& other);
    CTemplateControlItem& operator=(const CTemplateControlItem& other);
    CConfigItemBase* Clone() const override { return new CTemplateControlItem(*this); }
    void Reset();

    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    short m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
    WORD m_id = 0;
    DLGITEMTEMPLATEEX m_extended = {};
    CString m_strClass;
    int m_nClassOrdinal = -1;
    CString m_strTitle;
    int m_nTitleOrdinal = -1;
    std::vector<BYTE> m_creationData;
    CRect m_rect;
};

class CTemplateControls : public CObject {
public:
    CTemplateControls() { Reset(); }

    void Reset();
    // Reads the template resource; creates no window. FALSE when it is missing or malformed
    // (the items read before the fault stay).
    BOOL Create(CWnd* host, LPCSTR templateName, HINSTANCE instance, LPCSTR resourceType);
    // The same from template bytes in memory.
    BOOL CreateFromBytes(CWnd* host, const void* data, std::size_t size);
    int FindItem(int controlId) const;
    BOOL RemoveItem(int controlId);
    CRect GetBoundingRect() const;
    void MoveTo(int x, int y);
    void CentreIn(const CRect& rect);
    void CentreHorizontally(int left, int right);
    void CentreVertically(int top, int bottom);
    BOOL CreateControls(HWND host, class CCreatedWindowList* windows, HWND insertAfter, HINSTANCE instance);
    HWND CreateControl(int index, HWND host, CFont* font, HWND insertAfter, HINSTANCE instance, int controlId,
                       DWORD extraStyle, DWORD extraExStyle);
    CTemplateControlItem* GetItem(int index) const
    {
        return static_cast<CTemplateControlItem*>(m_items.GetAt(index));
    }
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }

    DLGTEMPLATE m_header;
    DLGTEMPLATEEX m_extendedHeader;
    CString m_strMenu;
    int m_nMenuOrdinal;
    CString m_strClass;
    int m_nClassOrdinal;
    CString m_strTitle;
    int m_nPointSize;
    int m_nWeight;
    int m_nItalicCharset;
    CString m_strTypeface;
    COwningPtrArray m_items;
    BOOL m_bExtended;
    CWnd* m_pHost;
    DWORD m_baseUnits;

private:
    CRect ToPixels(const CRect& units);
};

class CCreatedWindowList : public CObject {
public:
    ~CCreatedWindowList() override;
    void Add(HWND hWnd) { m_handles.push_back(hWnd); }
    void RemoveAll() { m_handles.clear(); }
    void DestroyAll();
    void EnableAll(BOOL enable);
    CRect GetBoundingRect() const;
    void OffsetAll(int dx, int dy);
    int Find(HWND hWnd) const;
    int GetCount() const { return static_cast<int>(m_handles.size()); }

    std::vector<HWND> m_handles;
    BOOL m_bDestroyWithList = FALSE;
};
