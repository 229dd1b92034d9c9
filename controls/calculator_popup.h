// The calculator a currency amount's button opens: a display line over 21 keys in a
// borderless popup under the edit, worked with the mouse or the keyboard. Its arithmetic is
// CCalculatorEngine; this is the window around it. It returns the value held by the
// calculator to its button as the two 32-bit halves of a double (high half in wParam).
#pragma once

#include "controls/calculator_engine.h"
#include "controls/popup_wnd.h"
#include "platform/drawing/gdi.h"

#include <memory>
#include <vector>

class CDC;

class CCalculatorKey {
public:
    enum { Pressed = 1, NewRow = 2 };

    virtual ~CCalculatorKey() = default;
    virtual void Draw(CDC& dc);

    HFONT m_hFont = nullptr;
    COLORREF m_textColour = 0;
    CString m_strLabel;
    // Typed characters that press the key, lower case.
    CString m_strKeys;
    UINT m_nVirtualKey = 0;
    int m_nUnits = 1;
    CRect m_rect;
    int m_nFlags = 0;
    int m_nCommand = 0;
};

class CCalculatorPopup : public CPopupWnd {
public:
    static constexpr int kOkCommand = 100;

    CCalculatorPopup();
    ~CCalculatorPopup() override;

    // Opens under the button (or above it where there is no room). FALSE when the window
    // cannot be made; the caller then deletes the object.
    BOOL Create(CBrowseButton* owner, double value);

    void SetValue(double value);
    void Accept() override;
    void Cancel() override;

    const CCalculatorEngine& GetEngine() const { return m_engine; }
    const std::vector<std::unique_ptr<CCalculatorKey>>& GetKeys() const { return m_keys; }
    const CRect& GetDisplayRect() const { return m_rectDisplay; }
    // The key with the label, or null.
    CCalculatorKey* FindKey(const char* label) const;
    // Runs a key's command as its click does.
    void RunCommand(int command);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    void CreateKeys(CWnd* owner);
    void CreateDisplayFont(CWnd* owner);
    CSize Layout();
    void PressKey(CCalculatorKey& key);
    void DrawDisplay(CDC& dc);
    int KeyAt(CPoint point) const;
    void InvalidateKey(int index);
    void ReleaseHeldKey(bool run);

    CCalculatorEngine m_engine;
    CBrowseButton* m_pButton;
    CFont m_fontKeys;
    CFont m_fontDisplay;
    CRect m_rectDisplay;
    CSize m_unit;
    int m_nHeld;
    BOOL m_bCaptured;
    std::vector<std::unique_ptr<CCalculatorKey>> m_keys;
};
