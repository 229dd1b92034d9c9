#include "values/ddx_values.h"

#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "core/text/string_helpers.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd.h"
#include "values/dates/date_format.h"
#include "values/dates/date_value.h"
#include "values/numbers/currency_pattern.h"

namespace {

// The message is a finished text (it may quote what the user typed): never a format.
[[noreturn]] void Refuse(CDataExchange* pDX, const CString& message)
{
    vl::services::ErrorBox(nullptr, 0, "%s", message.GetString());
    pDX->Fail();
}

CString ControlText(HWND control)
{
    CString text;
    if (CWnd* w = CWnd::FromHandle(control))
        w->GetWindowText(text);
    return text;
}

void ShowText(HWND control, const CString& text)
{
    CWnd* w = CWnd::FromHandle(control);
    // Setting the text it already has would report an edit nobody made.
    if (w && ControlText(control) != text)
        w->SetWindowText(text);
}

// Reads the edit's text when saving, lets `exchange` check and normalise it, and shows
// the result; a message refuses the value.
template <typename Exchange> void ExchangeEditText(CDataExchange* pDX, int nIDC, Exchange exchange)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    CString text;
    if (pDX->m_bSaveAndValidate)
        text = ControlText(control);
    const CString before = text;
    const CString message = exchange(text);
    if (!message.IsEmpty())
        Refuse(pDX, message);
    if (!pDX->m_bSaveAndValidate || text != before)
        ShowText(control, text);
}

void FillComboOnce(HWND combo, const CStringArray& items)
{
    CWnd* w = CWnd::FromHandle(combo);
    if (!w || w->SendMessage(CB_GETCOUNT, 0, 0) > 0)
        return;
    for (int i = 0; i < items.GetSize(); ++i)
        w->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].GetString()));
}

// The chosen entry of `values` by the list's selection, or the list's selection by the
// entry (exact match; an unknown value selects the first).
void ExchangeListedChoice(CDataExchange* pDX, int nIDC, CString& value, const CStringArray& values)
{
    int index = 0;
    if (!pDX->m_bSaveAndValidate) {
        index = FindString(values, value, TRUE);
        if (index < 0)
            index = 0;
    }
    DDX_CBIndex(pDX, nIDC, index);
    if (pDX->m_bSaveAndValidate && index >= 0 && index < values.GetSize())
        value = values[index];
}

} // namespace

void DDX_Percentage(CDataExchange* pDX, int nIDC, DecimalValue& value, int flags)
{
    ExchangeEditText(pDX, nIDC, [&](CString& text) {
        return ExchangePercentageText(pDX->m_bSaveAndValidate, text, value, flags);
    });
}

void DDX_Measurement(CDataExchange* pDX, int nIDC, DecimalValue& value, int flags)
{
    ExchangeEditText(pDX, nIDC, [&](CString& text) {
        return ExchangeMeasurementText(pDX->m_bSaveAndValidate, text, value, flags);
    });
}

int DDV_PercentageRange(CDataExchange* pDX, const DecimalValue& value, const DecimalValue& minimum,
                        const DecimalValue& maximum)
{
    CString message;
    const int result = CheckPercentageRange(pDX->m_bSaveAndValidate, value, minimum, maximum, message);
    if (!message.IsEmpty())
        Refuse(pDX, message);
    return result;
}

int DDV_MeasurementRange(CDataExchange* pDX, const DecimalValue& value, const DecimalValue& minimum,
                         const DecimalValue& maximum)
{
    CString message;
    const int result = CheckMeasurementRange(pDX->m_bSaveAndValidate, value, minimum, maximum, message);
    if (!message.IsEmpty())
        Refuse(pDX, message);
    return result;
}

void DDX_IntRange(CDataExchange* pDX, int nIDC, int& value, int minimum, int maximum, int flags)
{
    CString text;
    if (!pDX->m_bSaveAndValidate)
        ExchangeIntRangeText(FALSE, text, value, minimum, maximum, flags);
    DDX_TrimmedText(pDX, nIDC, text, 0, 0x7fff);
    if (!pDX->m_bSaveAndValidate)
        return;
    const CString message = ExchangeIntRangeText(TRUE, text, value, minimum, maximum, flags);
    if (!message.IsEmpty())
        Refuse(pDX, message);
}

void DDX_TimeOfDay(CDataExchange* pDX, int nIDC, TimeOfDay& value, int flags)
{
    ExchangeEditText(pDX, nIDC, [&](CString& text) {
        return ExchangeTimeOfDayText(pDX->m_bSaveAndValidate, text, value, flags);
    });
}

void DDX_Currency(CDataExchange* pDX, int nIDC, CurrencyValue& value, int flags)
{
    ExchangeEditText(pDX, nIDC, [&](CString& text) {
        return ExchangeCurrencyText(pDX->m_bSaveAndValidate, text, value, flags);
    });
}

void DDX_CurrencyPatternCombo(CDataExchange* pDX, int nIDC, CString& pattern, const CStringArray& patterns)
{
    HWND combo = pDX->PrepareCtrl(nIDC);
    CWnd* w = CWnd::FromHandle(combo);
    if (w && w->SendMessage(CB_GETCOUNT, 0, 0) == 0) {
        CStringArray items;
        BuildCurrencyPatternChoices(patterns, items);
        FillComboOnce(combo, items);
    }
    ExchangeListedChoice(pDX, nIDC, pattern, patterns);
}

void DDX_DateFormatCombo(CDataExchange* pDX, int nIDC, CString& format, const CStringArray& formats,
                         const CStringArray& labels)
{
    HWND combo = pDX->PrepareCtrl(nIDC);
    CWnd* w = CWnd::FromHandle(combo);
    if (w && w->SendMessage(CB_GETCOUNT, 0, 0) == 0) {
        DateValue today;
        today.SetToday();
        CStringArray items;
        BuildDateFormatChoices(formats, labels, today, items);
        FillComboOnce(combo, items);
    }
    ExchangeListedChoice(pDX, nIDC, format, formats);
}
