// The progress window of every long operation: a small popup with an optional icon, one or
// two lines of text in the large bold font, an optional progress bar and an optional
// Cancel button. While it is up its owner is disabled; the operation calls SetPos or
// PumpMessages between steps and reads m_bCancelled to stop early.
#pragma once

#include "platform/base/cstring.h"
#include "platform/drawing/gdi.h"
#include "platform/base/geometry.h"
#include "ui/windows/my_wnd.h"

#include <memory>

class CWaitCursor;

// Options of Begin and Create.
constexpr UINT PWO_TITLE = 0x01;
constexpr UINT PWO_CANCEL = 0x02;
constexpr UINT PWO_BAR = 0x04;
constexpr UINT PWO_ICON = 0x08;
constexpr UINT PWO_SMOOTH = 0x10;
constexpr UINT PWO_SUBTEXT = 0x40;
constexpr UINT PWO_OK_BUTTON = 0x80;
constexpr UINT PWO_TOPMOST = 0x100;

constexpr int IDC_PROGRESS_BUTTON = 10;
constexpr int IDC_PROGRESS_BAR = 12;
constexpr int IDC_PROGRESS_ICON = 13;
constexpr UINT IDI_PROGRESS = 1505;
constexpr UINT IDI_MAINFRAME_ICON = 103;

class CProgressWnd : public CMyWnd {
    DECLARE_DYNAMIC(CProgressWnd)
public:
    CProgressWnd();
    ~CProgressWnd() override;

    BOOL Create(CWnd* parent, UINT iconId, const char* title, const char* text, UINT options);
    BOOL Begin(CWnd* parent, UINT iconId, const char* title, const char* text, UINT options);
    void SetRange(int pos, int max);
    int SetPos(int pos);
    void SetTextFmt(const char* format, ...) VL_PRINTF_FORMAT(2, 3);
    void SetSubTextFmt(const char* format, ...) VL_PRINTF_FORMAT(2, 3);
    void SetSubTextFmt(UINT formatId, ...);
    void PumpMessages();
    void OnCancel();
    void End();
    BOOL DestroyWindow() override;

    void Layout();
    void Show(BOOL show);

    void OnPaint() override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    CStaticIcon m_icon;
    BOOL m_bCancelled = FALSE;
    BOOL m_bActive = FALSE;
    int m_nPos = 0;
    int m_nMax = 100;
    BOOL m_bParentWasEnabled = FALSE;
    CWnd* m_pParent = nullptr;
    CString m_strTitle;
    CString m_strText;
    CString m_strSubText;
    UINT m_nIconId = 0;
    UINT m_nOptions = 0;
    CWnd m_iconCtrl;
    CWnd m_bar;
    CWnd m_button;
    CString m_strButtonText = " Cancel ";
    CFont m_buttonFont;
    int m_nWidth = -1;
    std::unique_ptr<CWaitCursor> m_pWaitCursor;
    CRect m_rcText;
    CRect m_rcSubText;

private:
    void RepaintNow(const CRect& rect);
    CFont* TextFont();
    CFont m_ownLargeFont;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CMyWnd::Create;
};
