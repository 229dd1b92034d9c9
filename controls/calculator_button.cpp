/*
 * Fills a currency edit from the calculator popup. Attach ties the object to the button window and
 * remembers the window before it as the edit; DDX_CalculatorButton calls it during a dialog's data
 * exchange. A click parses the edit's text, disables the pair and opens the popup, whose answer
 * arrives at WindowProc and ends in PopupAccepted or PopupCancelled; both enable the pair again.
 * Reading and writing the edit go by the same pair of data-entry patterns.
 */
#include "controls/calculator_button.h"

#include "controls/calculator_popup.h"
#include "controls/item_boxes.h"
#include "core/text/string_helpers.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/app.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "values/ddx_values.h"
#include "values/locale/locale_settings.h"
#include "values/locale/value_preferences.h"
#include "values/numbers/currency_pattern.h"

#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CCalculatorButton, CBrowseButton)

namespace {

constexpr UINT kButtonStrip = 1351;
constexpr int kCalculatorImage = 25 * 256;

// Asked for at each use instead of being kept in the button, so a click and its answer each go by
// the patterns then in force.
void DataEntryPatterns(CString& positive, CString& negative)
{
    positive = GetValuePreferenceString("PositiveDataEntryCurrencyFormat", GetLocalePositiveCurrencyPattern());
    negative = GetValuePreferenceString("NegativeDataEntryCurrencyFormat", GetLocaleNegativeCurrencyPattern());
}

} // namespace

CCalculatorButton::CCalculatorButton() : m_hWndBuddy(nullptr) {}

CCalculatorButton::~CCalculatorButton() = default;

BOOL CCalculatorButton::Attach(CHintManager* hints, LPCSTR hint, HWND button)
{
    // Attaching comes last in the test, so a second call or a null button returns FALSE before
    // anything is touched.
    if (GetSafeHwnd() || !button || !VlAttachWindow(button, *this))
        return FALSE;
    CWnd* before = GetWindow(GW_HWNDPREV);
    // Kept as a handle, so that PopupAccepted and WindowProc can ask IsWindow before they use the
    // edit.
    m_hWndBuddy = before ? before->GetSafeHwnd() : nullptr;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont(this)), TRUE);
    SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, kCalculatorImage, kCalculatorImage);
    // As beside a date: Tab goes from the amount straight on to the next field, so what is
    // typed after Tab never lands on the button; the keyboard opens the calculator from the
    // amount itself (F4, Alt+Down).
    ModifyStyle(WS_TABSTOP, 0);
    if (m_hWndBuddy)
        VlSetEditDropButton(m_hWndBuddy, button);

    CString positive, negative;
    DataEntryPatterns(positive, negative);
    CurrencyValue example = CurrencyValue::GivenZero();
    example.FromDouble(10.25);
    CString sentence;
    sentence.Format("You can either type an amount directly into this box, or you can click the button at the right "
                    "which will display a calculator.\r\n\r\nIf you type in the amount directly, the format for "
                    "currency entry is %s - e.g. %s. You can change this by selecting Preferences... from the "
                    "Configure menu, and clicking the Currency tab.",
                    ExpandCurrencyPattern(positive).GetString(), example.Format(positive, negative).GetString());
    // The finished text is kept because Detach passes the same string when it removes the hints.
    m_strEditHint = hint ? hint : "";
    if (!m_strEditHint.IsEmpty())
        m_strEditHint += "\r\n\r\n";
    m_strEditHint += sentence;
    AttachHints(hints, TRUE, m_strEditHint, "Click this button to display a calculator.");
    return TRUE;
}

void CCalculatorButton::Detach(CHintManager* hints)
{
    if (!GetSafeHwnd())
        return;
    AttachHints(hints, FALSE, m_strEditHint, "Click this button to display a calculator.");
    VlDetachWindow(*this);
    m_hWndBuddy = nullptr;
}

BOOL CCalculatorButton::OnClicked()
{
    CString text;
    if (m_hWndBuddy)
        CWnd::FromHandle(m_hWndBuddy)->GetWindowText(text);
    text.Trim();
    CString positive, negative;
    DataEntryPatterns(positive, negative);
    CurrencyValue amount;
    // Blank or unreadable text is no error here: the amount is reset and the calculator opens at
    // 0.
    if (!amount.Parse(text, positive, negative))
        amount = CurrencyValue();
    // The pair stays disabled while the popup is open, so a second click cannot open another; a
    // failed Create has to undo this itself, since no answer will come.
    EnableWithBuddy(FALSE);
    auto* popup = new CCalculatorPopup;
    if (!popup->Create(this, amount.IsGiven() ? amount.ToDouble() : 0.0)) {
        delete popup;
        EnableWithBuddy(TRUE);
    }
    return TRUE;
}

void CCalculatorButton::PopupAccepted(WPARAM wParam, LPARAM lParam)
{
    // The double travels as two 32-bit halves, the high one in wParam. For 10.25
    // (0x4024800000000000) wParam is 0x40248000 and lParam 0. The cast to DWORD keeps a negative
    // lParam from spreading its sign into the high half.
    const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<DWORD>(wParam)) << 32) |
                               static_cast<DWORD>(lParam);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    CurrencyValue amount = CurrencyValue::GivenZero();
    amount.FromDouble(value);
    CString positive, negative;
    DataEntryPatterns(positive, negative);
    if (m_hWndBuddy && ::IsWindow(m_hWndBuddy))
        CWnd::FromHandle(m_hWndBuddy)->SetWindowText(amount.Format(positive, negative));
    EnableWithBuddy(TRUE);
}

void CCalculatorButton::PopupCancelled(WPARAM, LPARAM)
{
    EnableWithBuddy(TRUE);
}

LRESULT CCalculatorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base goes first: its handling enables the edit again, and a disabled window cannot take
    // the focus set below.
    const LRESULT result = CBrowseButton::WindowProc(message, wParam, lParam);
    // The button is no stop of Tab: when the calculator closes, the keyboard goes back to
    // the amount, where typing and Tab carry on.
    if ((message == WM_POPUP_ACCEPTED || message == WM_POPUP_CANCELLED) && m_hWndBuddy && ::IsWindow(m_hWndBuddy))
        if (CWnd* amount = CWnd::FromHandle(m_hWndBuddy);
            amount->IsWindowEnabled() && (amount->GetStyle() & WS_VISIBLE))
            amount->SetFocus();
    return result;
}

void DDX_CalculatorButton(CDataExchange* pDX, int nIDC, CCalculatorButton& button, LPCSTR hint)
{
    // The exchange runs on loading and on saving; once the button has its window, later runs stop
    // here.
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    CWnd* next = edit ? edit->GetWindow(GW_HWNDNEXT) : nullptr;
    if (next && next->GetSafeHwnd())
        button.Attach(GetWindowHintSource(pDX->m_pDlgWnd), hint, next->GetSafeHwnd());
}

CAmountDlg::CAmountDlg(CWnd* parent) : CMyDialog(448, parent), m_nLoadFlags(0), m_nSaveFlags(0) {}

void CAmountDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_CalculatorButton(pDX, 39157, m_button, nullptr);
    // Loading and saving each have their own flags, chosen by the direction of the exchange.
    DDX_Currency(pDX, 39157, m_amount, pDX->m_bSaveAndValidate ? m_nSaveFlags : m_nLoadFlags);
}
