/*
 * Dates and times are moved and compared in whole minutes, with midnight crossings carried into
 * the date. IsInPast rests on CompareDateAndTime, and the dialog exchanges one time with its edit
 * field.
 */
#include "controls/time_dlg.h"

#include "platform/dialogs/ddx.h"
#include "values/ddx_values.h"

namespace {

constexpr int kMinutesPerDay = 1440;

} // namespace

void AddMinutes(DateValue& date, TimeOfDay& time, int minutes)
{
    // A zero offset also leaves a time that is not given as it is.
    if (minutes == 0)
        return;
    const int start = time.IsGiven() ? time.minutes : 0;
    // Whole days first, so that a huge offset cannot overflow the sum.
    int days = minutes / kMinutesPerDay;
    // The remainder takes the sign of minutes, so the sum lies between -1439 and 2878 and one
    // correction is enough. 23:50 plus 20 gives 1450, which becomes 00:10 a day later; 00:10 minus
    // 30 gives -20, which becomes 23:40 a day earlier.
    int total = start + minutes % kMinutesPerDay;
    if (total < 0) {
        total += kMinutesPerDay;
        --days;
    } else if (total >= kMinutesPerDay) {
        total -= kMinutesPerDay;
        ++days;
    }
    if (days != 0)
        date.AddDays(days);
    time.Set(total / 60, total % 60);
}

int CompareDateAndTime(const DateValue& date, const TimeOfDay& time, const DateValue& otherDate,
                       const TimeOfDay& otherTime)
{
    auto sign = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (int c = sign(date.year, otherDate.year))
        return c;
    if (date.month != 0 && otherDate.month != 0) {
        if (int c = sign(date.month, otherDate.month))
            return c;
        if (date.day != 0 && otherDate.day != 0) {
            if (int c = sign(date.day, otherDate.day))
                return c;
        }
    }
    return sign(time.minutes, otherTime.minutes);
}

bool IsInPast(const DateValue& date, const TimeOfDay& time)
{
    DateValue today;
    today.SetToday();
    TimeOfDay now;
    now.SetNow();
    return CompareDateAndTime(date, time, today, now) <= 0;
}

CTimeDlg::CTimeDlg(CWnd* parent) : CMyDialog(647, parent) {}

BOOL CTimeDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    if (!m_prompt.IsEmpty())
        SetDlgItemText(40224, m_prompt);
    return result;
}

void CTimeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_TimeOfDay(pDX, 40223, m_time, 0);
}
