// The owner-drawn push button every chooser builds on. It stands right after its value
// control (its buddy) in the tab order, draws an image from the shared button strip or a
// small glyph, switches on and off together with its buddy, and receives the result of the
// popup it opens. Without a chooser of its own it can run a list item action over the
// selection of a linked list.
#pragma once

#include "platform/controls/controls.h"
#include "platform/base/geometry.h"
#include "ui/windows/layout_utils.h"
#include "ui/windows/my_dialog.h"

class CDataExchange;
class CHintManager;
class CListItemAction;

// Sent (posted) by a popup to the button that opened it: exactly one of the two.
constexpr UINT WM_POPUP_ACCEPTED = WM_USER + 14;
constexpr UINT WM_POPUP_CANCELLED = WM_USER + 15;

// Glyphs a face can show in place of its image and text.
enum {
    BROWSE_GLYPH_NONE = 0,
    BROWSE_GLYPH_DOWN_TRIANGLE = 1,
    BROWSE_GLYPH_RIGHT_TRIANGLE = 2,
    BROWSE_GLYPH_DOTS = 3,
    BROWSE_GLYPH_ASTERISK = 4,
    BROWSE_GLYPH_BARS = 5,
};

// Image codes of the shared strip (image index times 256) that the choosers use.
constexpr int BROWSE_IMAGE_CALENDAR = 1792;
constexpr int BROWSE_IMAGE_FOLDER = 3328;
constexpr int BROWSE_IMAGE_PICTURE = 30720;

class CBrowseButton : public CButton, public CDefaultButtonState {
    DECLARE_DYNCREATE(CBrowseButton)
public:
    CBrowseButton();
    ~CBrowseButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // A popup opened by this button closed with a value / without one. The base does
    // nothing; the window is re-enabled and focused after either.
    virtual void PopupAccepted(WPARAM wParam, LPARAM lParam);
    virtual void PopupCancelled(WPARAM wParam, LPARAM lParam);

    // Face settings; each repaints the button when it has a window. The transparent colour
    // is not kept: the image lists carry their own mask. Returns TRUE.
    BOOL SetBitmap(UINT resourceId, COLORREF transparent, int width, int height, int normalCode, int disabledCode);
    void SetImageAlignment(int alignment);
    void SetTextAlignment(int alignment);
    void SetImagePlacement(int placement);
    void SetImageMargins(int x, int y);
    // Returns the previous flag.
    BOOL SetDefaultFrame(BOOL isDefault) override;
    // 0 to 5; other values are refused (FALSE) and the style stays.
    BOOL SetGlyphStyle(int style);
    int GetGlyphStyle() const { return m_nGlyphStyle; }
    BOOL GetDefaultFrame() const { return m_bDefaultFrame; }

    // Where a popup opened by the button opens, in screen coordinates, and where it opens
    // when it has to go above the button instead.
    CPoint GetPopupAnchor() const;
    CPoint GetPopupFlipAnchor() const;

    // The button, and the edit before it (and that edit's label) when the buddy is an edit.
    void EnableWithBuddy(BOOL enable);
    // Appends (add) or removes the hints of the buddy and of the button.
    void AttachHints(CHintManager* hints, BOOL add, LPCSTR buddyHint, LPCSTR buttonHint);
    // A click then runs the action over the list's selected items. The list must be one of
    // the program's item controls (it keeps the selection links); the button is linked to
    // them when it has a window.
    void LinkButtonToList(CWnd* list, CListItemAction* action, int flags, int minCount);

    CListItemAction* GetListAction() const { return m_pListAction; }
    CWnd* GetLinkedList() const { return m_pLinkedList; }
    UINT GetLastDrawAction() const { return m_nLastDrawAction; }
    UINT GetLastDrawState() const { return m_nLastDrawState; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The reflected click. TRUE when handled (the parent then does not see it). Choosers
    // replace it with their own, which always handles the click.
    virtual BOOL OnClicked();
    void Repaint();

    CListItemAction* m_pListAction;
    CWnd* m_pLinkedList;
    int m_nGlyphStyle;
    BOOL m_bDefaultFrame;
    UINT m_nLastDrawAction;
    UINT m_nLastDrawState;
    CFaceLayout m_face;
};

// Links the button to the list's selection: see CBrowseButton::LinkButtonToList.
void LinkButtonToList(CBrowseButton& button, CWnd* list, CListItemAction* action, int flags, int minCount);
// Attaches the dialog's control to the button object (once).
void DDX_ControlButton(CDataExchange* pDX, int nIDC, CButton& button);
