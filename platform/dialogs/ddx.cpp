/*
 * Moves values between a dialog's controls and the program's variables, in the direction
 * m_bSaveAndValidate gives: TRUE reads the controls, FALSE fills them. An exchange function finds
 * its control through PrepareCtrl or PrepareEditCtrl, which note it in the CDataExchange as the
 * last control. The checks take no control number and work on that note, so a check has to follow
 * directly after the exchange of its own control. A refused value shows a message, then Fail moves
 * the focus to the noted control and throws, so later exchanges do not run and their variables
 * keep their old values.
 */
#include "platform/dialogs/ddx.h"

#include "platform/base/number_text.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/wnd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(nullptr), m_bEditLastControl(FALSE)
{
}

// Does not return when the dialog or the control is missing, so callers use the handle without
// testing it.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* ctl = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!ctl) {
        // A program fault, not the user's: say which control, and end the exchange.
        std::fprintf(stderr, "Vellory: the dialog has no control %d for its data exchange\n", nIDC);
        m_hWndLastControl = nullptr;
        AfxThrowUserException();
    }
    m_hWndLastControl = ctl->GetSafeHwnd();
    // Cleared for every control, so that a check box or list after an edit is not taken for an
    // edit; PrepareEditCtrl sets it again afterwards.
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    // Has to come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return h;
}

// Ends the exchange by throwing and never returns. The focus moves first, so the user lands on the
// control at fault.
void CDataExchange::Fail()
{
    if (!m_bSaveAndValidate)
        std::fprintf(stderr, "Vellory: a dialog refused a value while filling its controls\n");
    if (CWnd* ctl = CWnd::FromHandle(m_hWndLastControl)) {
        if (auto* dlg = dynamic_cast<CDialog*>(m_pDlgWnd))
            dlg->GotoDlgCtrl(ctl);
        else
            ctl->SetFocus();
        // Selecting from 0 to -1 marks the whole text, so the next key typed replaces the refused
        // entry.
        if (m_bEditLastControl)
            ctl->SendMessage(EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

void Refuse(CDataExchange* pDX, const char* text)
{
    // The message comes before Fail, because nothing after the throw would run. Callers rely on
    // that too: the code after a Refuse sees only accepted values.
    AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK);
    pDX->Fail();
}

CString ControlText(HWND h)
{
    CString s;
    if (CWnd* w = CWnd::FromHandle(h))
        w->GetWindowText(s);
    return s;
}

void SetControlText(HWND h, const CString& text)
{
    CWnd* w = CWnd::FromHandle(h);
    if (!w)
        return;
    // Setting the same text again would report a change nobody made.
    if (ControlText(h) != text)
        w->SetWindowText(text);
}

// Whole numbers: optional blanks, an optional sign, digits, optional blanks.
bool ParseWhole(const CString& raw, bool allowSign, long long lo, long long hi, long long& out)
{
    CString text = raw;
    text.Trim();
    const char* p = text.GetString();
    bool negative = false;
    if (*p == '+' || *p == '-') {
        // Without allowSign a plus still passes, but a minus is refused even for "-0".
        if (!allowSign && *p == '-')
            return false;
        negative = *p == '-';
        ++p;
    }
    // Catches an empty or blank text and a sign standing alone.
    if (!*p)
        return false;
    long long v = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        // The bound leaves room for one more digit: the largest v let through is
        // 922337203685477579, and ten times that plus 9 still fits a long long.
        if (v > (std::numeric_limits<long long>::max() - 9) / 10)
            return false; // past any range: stop before the sum can overflow
        v = v * 10 + (*p - '0');
    }
    if (negative)
        v = -v;
    if (v < lo || v > hi)
        return false;
    // Written only on success; a refused text leaves out as it was.
    out = v;
    return true;
}

// The text a number is shown as, in the conversion of its type.
CString NumberText(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}
CString NumberText(unsigned v)
{
    CString s;
    s.Format("%u", v);
    return s;
}
CString NumberText(long v)
{
    CString s;
    s.Format("%ld", v);
    return s;
}
CString NumberText(short v)
{
    CString s;
    s.Format("%hd", v);
    return s;
}
CString NumberText(double v)
{
    CString s;
    // Gives at most six significant digits, so a limit of 0.1234567 reads 0.123457 in a range
    // message.
    s.Format("%g", v);
    return s;
}

// The limits of T are the accepted range: for a short, 32767 is taken and 32768 refused. The
// variable changes only once the text has passed.
template <typename T> void ExchangeWhole(CDataExchange* pDX, int nIDC, T& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        constexpr bool isSigned = std::numeric_limits<T>::is_signed;
        long long v = 0;
        if (!ParseWhole(ControlText(h), isSigned, static_cast<long long>(std::numeric_limits<T>::min()),
                        static_cast<long long>(std::numeric_limits<T>::max()), v))
            Refuse(pDX, isSigned ? vl::ddx::kEnterInteger : vl::ddx::kEnterPositiveInteger);
        value = static_cast<T>(v);
    } else {
        SetControlText(h, NumberText(value));
    }
}

bool ParseReal(const CString& raw, double& out)
{
    CString text = raw;
    text.Trim();
    if (text.IsEmpty())
        return false;
    const char* p = text.GetString();
    const std::size_t length = static_cast<std::size_t>(text.GetLength());
    double v = 0;
    bool outOfRange = false;
    const std::size_t used = vl::ReadDouble(std::string_view(p, length), &v, &outOfRange);
    // The number has to use up the whole trimmed text, so "12abc" is refused instead of being read
    // as 12.
    if (used == 0 || used != length || outOfRange || !std::isfinite(v))
        return false;
    // Hexadecimal, infinity and not-a-number forms are not numbers a user types.
    for (const char* q = p; q < p + used; ++q)
        if ((*q >= 'a' && *q <= 'z' && *q != 'e') || (*q >= 'A' && *q <= 'Z' && *q != 'E'))
            return false;
    out = v;
    return true;
}

// The digits are significant digits, not decimals, and %g drops trailing zeros: 2.50 is shown as
// 2.5.
CString FormatReal(double v, int digits)
{
    CString s;
    s.Format("%.*g", digits, v);
    return s;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(h);
    else
        SetControlText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeWhole(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeWhole(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeWhole(pDX, nIDC, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeWhole(pDX, nIDC, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // The limits match the range of a BYTE, so the cast below loses nothing: 255 is accepted,
        // 256 refused.
        if (!ParseWhole(ControlText(h), false, 0, 255, v))
            Refuse(pDX, vl::ddx::kEnterPositiveInteger);
        value = static_cast<BYTE>(v);
    } else {
        CString s;
        s.Format("%u", static_cast<unsigned>(value));
        SetControlText(h, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseReal(ControlText(h), v))
            Refuse(pDX, vl::ddx::kEnterNumber);
        value = v;
    } else {
        SetControlText(h, FormatReal(value, 15));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        // The size is tested before the cast: 1e39 is a finite double but lies beyond the largest
        // float, about 3.4e38.
        if (!ParseReal(ControlText(h), v) || std::fabs(v) > std::numeric_limits<float>::max())
            Refuse(pDX, vl::ddx::kEnterNumber);
        value = static_cast<float>(v);
    } else {
        // Six digits hide the noise of widening a float: 0.1f is 0.100000001490116 as a double,
        // yet is shown as 0.1.
        SetControlText(h, FormatReal(value, 6));
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(h, BM_GETCHECK));
    } else {
        // The states are 0 clear, 1 checked and 2 indeterminate. Another value is corrected in the
        // caller's variable as well, not just on screen.
        if (value < 0 || value > 2) {
            std::fprintf(stderr, "Vellory: check box %d given the state %d; shown as clear\n", nIDC, value);
            value = 0;
        }
        ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value));
    }
}

// nIDC names the first button of the group; value is the position among its radio buttons, from 0,
// or -1 for none. When filling, an index past the last button leaves them all clear.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    CWnd* first = CWnd::FromHandle(h);
    if (!pDX->m_bSaveAndValidate && value < -1)
        value = -1;
    // Reset before the walk, so that a group with nothing checked yields -1.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (CWnd* c = first; c; c = c->GetWindow(GW_HWNDNEXT)) {
        // The next control with WS_GROUP starts another group. The first one is exempt, since it
        // normally carries that style itself.
        if (c != first && (c->GetStyle() & WS_GROUP))
            break;
        // Other controls between the buttons are passed over without using up an index: radio,
        // label, radio gives 0 and 1.
        if (!(c->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            // The test for a negative value keeps the first checked button should several be
            // checked.
            if (c->SendMessage(BM_GETCHECK) == BST_CHECKED && value < 0)
                value = index;
        } else {
            c->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

namespace {

// Combo and list boxes offer the same operations under different message numbers; these tables let
// one function serve both.
struct ListMessages {
    UINT getCurSel, setCurSel, getTextLen, getText, findString, findExact, selectString;
};
constexpr ListMessages kCombo{CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT,
                              CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING};
constexpr ListMessages kList{LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXTLEN, LB_GETTEXT,
                             LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING};

// An index of -1 stands for no selection in both directions.
void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index, const ListMessages& m)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(h, m.getCurSel));
    else
        ::SendMessage(h, m.setCurSel, static_cast<WPARAM>(index));
}

CString ItemText(HWND h, const ListMessages& m, int index)
{
    const LRESULT len = ::SendMessage(h, m.getTextLen, static_cast<WPARAM>(index));
    // A negative length is the control's error answer, as for an index it does not have.
    if (len < 0)
        return CString();
    // One character more than the length, for the closing NUL that the control writes.
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    const LRESULT got = ::SendMessage(h, m.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    return CString(buf.data(), got < 0 ? 0 : static_cast<int>(std::min<LRESULT>(got, len)));
}

void ExchangeString(CDataExchange* pDX, int nIDC, CString& value, const ListMessages& m, bool exact, bool combo)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    CWnd* w = CWnd::FromHandle(h);
    // Simple and drop-down combos have an edit part; a drop-down list can only show one of its
    // items.
    const bool hasEdit = combo && w && (w->GetStyle() & CBS_TYPEMASK) != CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        // The edit's text counts here, since the user may have typed something no item has.
        if (hasEdit) {
            w->GetWindowText(value);
            return;
        }
        const int sel = static_cast<int>(::SendMessage(h, m.getCurSel));
        value = sel >= 0 ? ItemText(h, m, sel) : CString();
        return;
    }
    // Filling: select the matching item; an edit takes a text no item has.
    const int found = static_cast<int>(
        ::SendMessage(h, exact ? m.findExact : m.findString, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(value.GetString())));
    // The search covers the whole list. The inexact form takes an item that merely begins with the
    // value, so "Ari" can select "Arial". Without a match, a control that has no edit loses its
    // selection.
    if (found >= 0)
        ::SendMessage(h, m.setCurSel, static_cast<WPARAM>(found));
    else if (!combo || !hasEdit)
        ::SendMessage(h, m.setCurSel, static_cast<WPARAM>(-1));
    // After an exact match the edit still gets the value itself, because the search ignores case
    // and the item may be spelt differently. After a prefix match the item's full text stays.
    if (hasEdit && (found < 0 || exact))
        SetControlText(h, value);
}

} // namespace

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeIndex(pDX, nIDC, index, kCombo); }
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) { ExchangeIndex(pDX, nIDC, index, kList); }
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeString(pDX, nIDC, value, kCombo, false, true); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    ExchangeString(pDX, nIDC, value, kCombo, true, true);
}
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeString(pDX, nIDC, value, kList, false, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    ExchangeString(pDX, nIDC, value, kList, true, false);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs again for each fill and save, but an object is attached only once; later
    // runs stop here.
    if (rControl.GetSafeHwnd())
        return;
    pDX->PrepareCtrl(nIDC);
    if (!VlAttachDlgItem(pDX->m_pDlgWnd, nIDC, rControl)) {
        std::fprintf(stderr, "Vellory: control %d of the dialog already has an object of its own\n", nIDC);
        AfxThrowUserException();
    }
}

// ---------------------------------------------------------------- checks

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // The limit goes to the last prepared control, and only when that is an edit.
    if (!pDX->m_bSaveAndValidate) {
        // Filling: the edit refuses longer input from now on.
        if (CWnd* w = CWnd::FromHandle(pDX->m_hWndLastControl))
            if (pDX->m_bEditLastControl)
                w->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
        return;
    }
    // Needed besides the edit's own limit, which holds back typing but not text set by the
    // program. With nChars 10, ten characters pass and eleven are refused.
    if (value.GetLength() > nChars) {
        CString text;
        text.Format(vl::ddx::kMaxCharsFormat, nChars);
        Refuse(pDX, text);
    }
}

namespace {

// Both limits belong to the range. Filling is not checked, so a variable outside it is still
// shown.
template <typename T> void CheckRange(CDataExchange* pDX, T value, T lo, T hi)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    if (value >= lo && value <= hi)
        return;
    // The limits become text first, so that one message format serves every number type.
    const CString a = NumberText(lo), b = NumberText(hi);
    CString text;
    text.Format(vl::ddx::kRangeFormat, a.GetString(), b.GetString());
    Refuse(pDX, text);
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, static_cast<unsigned>(value), static_cast<unsigned>(minVal), static_cast<unsigned>(maxVal));
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    // Widened to int, which holds every short, so the comparison and the limits shown do not
    // change.
    CheckRange<int>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckRange<unsigned>(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    // A float converts to double exactly, so a value equal to a limit still passes.
    CheckRange<double>(pDX, value, minVal, maxVal);
}
