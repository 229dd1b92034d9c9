// The base of the scrolling windows that draw one form for one record: the form canvas of
// document forms and the windows of the text and HTML form views. It keeps which record of
// which register is shown and which form (by name, or by its definition text), and decides
// when the drawing must be redone: a new record or register, a change to the database
// since the last layout, a forced refresh, a new form, a new size. Laying the form out and
// drawing it are the derived windows' own.
#pragma once

#include "lists/listwnd/scroll_wnd.h"
#include "platform/base/cstring.h"

class CRecordRegister;

constexpr DWORD kFormPreviewNoRecord = 0x100000;

class CFormPreviewWnd : public CScrollWnd {
    DECLARE_DYNAMIC(CFormPreviewWnd)
public:
    // mode: 1 for the windows of the form views (forms of the record type), 0 for canvases
    // over its form templates; the derived windows read it.
    explicit CFormPreviewWnd(int mode);
    ~CFormPreviewWnd() override;

    // The window class the form windows are made with: double clicks, redrawn on every
    // size, the arrow cursor, the window colour behind.
    static const char* GetWindowClassName();

    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;

    // Shows the record: the drawing is redone when the register or record differs, when a
    // refresh was asked for, or when the register's database changed since the last layout.
    void SetRecord(CRecordRegister* reg, DWORD record);
    // The form by its name (looked up when laid out); redraw at once when asked.
    void SetFormName(const char* name, BOOL redraw);
    // The form by its definition text (the form designer's working copy).
    void SetFormDefinition(const char* text, BOOL redraw);
    // Forgets the layout and repaints; FALSE (only the values kept) before the window exists.
    BOOL Refresh();
    // Forgets the laid-out content: the next drawing lays the form out again.
    virtual void InvalidateLayout() = 0;

    const CString& GetFormName() const { return m_strFormName; }
    const CString& GetFormDefinition() const { return m_strFormDefinition; }
    BOOL IsByName() const { return m_bByName; }
    CRecordRegister* GetRegister() const { return m_pRegister; }
    DWORD GetRecord() const { return m_nRecord; }

    CString m_strFormName;
    CString m_strFormDefinition;
    BOOL m_bByName = FALSE;
    CRecordRegister* m_pRegister = nullptr;
    DWORD m_nRecord = kFormPreviewNoRecord;
    // The database's change count at the last layout; -1 when there is none.
    long long m_nChangeStamp = -1;
    BOOL m_bInSize = FALSE;
    // While set, a new size keeps the layout (scroll bars that come and go while the scale
    // is worked out).
    BOOL m_bSuspendSizeRefresh = FALSE;
    // Makes the next SetRecord redraw.
    BOOL m_bForceRefresh = FALSE;
    // Set when SetFormName was given a name other than the one before.
    BOOL m_bNameChanged = FALSE;
    const int m_nModeValue;
};

// The change count of the register's database (-1 without one).
long long FormPreviewChangeCount(const CRecordRegister* reg);
