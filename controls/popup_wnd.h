// The small windows the choosers open beside their button (calendar, colour palette,
// calculator): a bordered popup in the tooltip colours that closes as soon as the user
// clicks or tabs elsewhere, presses Escape or Enter, or picks a value, and then tells the
// button that opened it, by one posted message, whether a value was chosen.
//
// A popup lives on the heap and deletes itself when its window is destroyed; its creator
// never deletes it (except when CreatePopupWindow failed, see there).
#pragma once

#include "controls/browse_button.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/wnd.h"

#include <vector>

// The closing half of a popup: the windows the focus may move to without closing it, the
// one result message to the owner, and the two ways to close.
class CPopupCloser {
public:
    explicit CPopupCloser(int backgroundColourIndex);
    virtual ~CPopupCloser();
    CPopupCloser(const CPopupCloser&) = delete;
    CPopupCloser& operator=(const CPopupCloser&) = delete;

    // Both destroy the popup window. A popup overrides them to tell its owner first
    // (NotifyAccepted / NotifyCancelled) and then calls these.
    virtual void Accept();
    virtual void Cancel();

    // A window inside or beside the popup (its push buttons) that may take the focus
    // without closing it; destroyed with the popup.
    void AddCompanion(HWND hWnd);
    BOOL IsCompanion(HWND hWnd) const;

    // At most one of the two ever reaches the owner: the first call posts
    // WM_POPUP_ACCEPTED (wParam, lParam) or WM_POPUP_CANCELLED (0, 0) when the owner's window
    // still exists, later calls do nothing.
    void NotifyAccepted(CWnd* owner, WPARAM wParam, LPARAM lParam);
    void NotifyCancelled(CWnd* owner);

    BOOL HasNotified() const { return m_bNotified; }
    CWnd* GetPopupOwner() const { return m_pOwner; }
    // A popup that opens a dialog of its own turns this off meanwhile.
    void SetCloseOnFocusLoss(BOOL close) { m_bCloseOnFocusLoss = close; }
    BOOL GetCloseOnFocusLoss() const { return m_bCloseOnFocusLoss; }
    LPCSTR GetPopupClassName() const { return m_strClassName.GetString(); }

protected:
    HWND m_hWndOwn;
    std::vector<HWND> m_companions;
    CString m_strClassName;
    CBrush m_brBackground;
    BOOL m_bCloseOnFocusLoss;
    BOOL m_bNotified;
    CWnd* m_pOwner;
};

class CPopupWnd : public CWnd, public CPopupCloser {
    DECLARE_DYNAMIC(CPopupWnd)
public:
    CPopupWnd();
    ~CPopupWnd() override;

    void Accept() override;
    void Cancel() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The creation every popup shares: records the owner, creates the window (style
    // WS_POPUP | WS_VISIBLE | WS_BORDER, the popup's class, no title, owned by the owner)
    // at the rectangle in screen coordinates, and gives it the focus so that its keys and
    // the focus-loss rule work. Create the push buttons afterwards and AddCompanion each.
    // FALSE when the window could not be made: the object was not deleted then.
    BOOL CreatePopupWindow(CWnd* owner, const CRect& rect, DWORD exStyle = 0);

    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnNcDestroy() override;
    void PostNcDestroy() override;
    // The focus went to `newFocus` (may be null).
    virtual void OnFocusLeaving(HWND newFocus);

private:
    BOOL m_bCreated;
};

// The push button inside a popup: a plain push button face. It tells its popup where the
// focus goes when it loses it (so the popup can close when it leaves), and gives the focus
// back to the popup after a click. Popups create it with WS_CHILD | WS_VISIBLE | BS_OWNERDRAW.
class CPopupButton : public CBrowseButton {
public:
    CPopupButton();
    ~CPopupButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Returns the focus to the popup; the click still reaches the popup as BN_CLICKED.
    BOOL OnClicked() override;
};

// The help note: a control's hint text in a popup above an "OK" button, opened by context
// help at the mouse point. It has no result for its owner.
class CHintNoteWnd : public CPopupWnd {
public:
    CHintNoteWnd();
    ~CHintNoteWnd() override;

    // Lays the note out so that the centre of its OK button lies on the point, kept inside
    // the work area. FALSE when the window cannot be made (the object is then not deleted).
    BOOL Create(CPoint point, CWnd* owner, LPCSTR text);

    const CRect& GetTextRect() const { return m_rectText; }
    const CRect& GetButtonRect() const { return m_rectButton; }
    const CString& GetText() const { return m_strText; }
    // 30 % of the screen width, but at least 390 pixels.
    static int TextWidthForScreen(int screenWidth);

protected:
    void OnPaint() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CRect m_rectText;
    CRect m_rectButton;
    CString m_strText;
    CPopupButton m_btnOk;
    int m_cxEdge;
    int m_cyEdge;

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CPopupWnd::Create;
};

// Makes context help show hints in a help note.
void InstallHintNotePopup();

// A plain window object for controls a dialog only enables and disables.
class CSubclassedCtrl : public CWnd {
    DECLARE_DYNCREATE(CSubclassedCtrl)
public:
    CSubclassedCtrl() = default;
    ~CSubclassedCtrl() override = default;
};

// Where a popup of the size opens, in screen coordinates: its top-left corner at the
// anchor (the button's GetPopupAnchor), moved left and then right to stay within the work
// area's sides, put above the button (its bottom at flipY, the button's
// GetPopupFlipAnchor().y) when it would pass the work area's bottom, and finally kept
// inside the work area.
CRect PlacePopupRect(int anchorX, int anchorY, int flipY, int width, int height);
// The same within the given work area.
CRect PlacePopupRectIn(const CRect& workArea, int anchorX, int anchorY, int flipY, int width, int height);
// For a popup opened by the button.
CRect PlacePopupRect(const CBrowseButton& button, int width, int height);
