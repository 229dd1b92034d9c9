// The currency amount chooser: an edit followed by a button that opens the calculator with
// the edit's amount and writes the result back in the data-entry currency format; and the
// small dialog that asks for one amount with that pair.
#pragma once

#include "controls/browse_button.h"
#include "ui/windows/my_dialog.h"
#include "values/numbers/currency_value.h"

class CHintManager;

class CCalculatorButton : public CBrowseButton {
    DECLARE_DYNAMIC(CCalculatorButton)
public:
    CCalculatorButton();
    ~CCalculatorButton() override;

    // Takes over the button window; the window before it is the amount's edit.
    BOOL Attach(CHintManager* hints, LPCSTR hint, HWND button);
    void Detach(CHintManager* hints);

    void PopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND GetBuddy() const { return m_hWndBuddy; }
    const CString& GetEditHint() const { return m_strEditHint; }

protected:
    BOOL OnClicked() override;

private:
    HWND m_hWndBuddy;
    CString m_strEditHint;
};

// Attaches the button to the window after the edit nIDC, once. The amount itself goes
// through DDX_Currency on the same edit.
void DDX_CalculatorButton(CDataExchange* pDX, int nIDC, CCalculatorButton& button, LPCSTR hint);

class CAmountDlg : public CMyDialog {
public:
    explicit CAmountDlg(CWnd* parent = nullptr);

    CurrencyValue m_amount;
    int m_nLoadFlags;
    int m_nSaveFlags;
    CCalculatorButton m_button;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
