/*
 * Adds a calendar button to a date field and exchanges the field's text with a DateValue. A click
 * parses the field, disables field and button and opens a popup calendar on that date; the popup
 * reports back by message, and the button then writes the chosen date and enables the pair again.
 * Inside the popup, the shown year, month and day are the shared state from which the grid, the
 * painting and the result are derived. The button and the date exchange take their format from the
 * same function, so that text written by one can be read by the other.
 */
#include "controls/date_button.h"

#include "controls/item_boxes.h"

#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/hint_manager.h"
#include "values/locale/locale_settings.h"
#include "values/text/word_lists.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDateBrowseButton, CBrowseButton)

namespace {

constexpr UINT kButtonStrip = 1351;
// Both width and height of the popup; ComputeGrid divides what the window really gets into cells.
constexpr int kPopupSize = 250;

} // namespace

// Falls back to the default format while the preference is empty. DDX_Date asks at each exchange,
// whereas a button keeps the format it got when it was attached.
CString GetDataEntryDateFormat()
{
    return DataEntryDateFormat.IsEmpty() ? GetDefaultDateFormat(FALSE) : DataEntryDateFormat;
}

// ---------------------------------------------------------------- the button

CDateBrowseButton::CDateBrowseButton() : m_hWndBuddy(nullptr)
{
}

CDateBrowseButton::~CDateBrowseButton() = default;

BOOL CDateBrowseButton::Attach(CHintManager* hints, LPCSTR hint, HWND button)
{
    // A button that already has a window, a null handle or a failed attachment is refused before
    // anything else changes.
    if (GetSafeHwnd() || !button || !VlAttachWindow(button, *this))
        return FALSE;
    // The date field is the window directly before the button. Without one the button still
    // attaches, but its calendar starts at today and has nowhere to write the result.
    CWnd* before = GetWindow(GW_HWNDPREV);
    m_hWndBuddy = before ? before->GetSafeHwnd() : nullptr;
    // Tab goes from the date straight on to the next field that takes typing: what is typed
    // after Tab must never land on the button. The keyboard opens the calendar from the
    // date itself (F4, Alt+Down), a click or the button's key from the button.
    ModifyStyle(WS_TABSTOP, 0);
    if (m_hWndBuddy)
        VlSetEditDropButton(m_hWndBuddy, button);
    // Kept for later: clicking parses the field with this format and accepting writes with it, so
    // the two always agree.
    m_strFormat = GetDataEntryDateFormat();
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont(this)), TRUE);
    SetBitmap(kButtonStrip, RGB(255, 0, 255), 16, 15, BROWSE_IMAGE_CALENDAR, BROWSE_IMAGE_CALENDAR);

    // Today serves as the example in the hint, so the user sees the format applied to a real date.
    DateValue today;
    today.SetToday();
    CString sentence;
    sentence.Format("You can either type the date directly into this box, or you can click the button at the right "
                    "which will display a calendar from which to choose a date.\r\n\r\nIf you type in the date "
                    "directly, the input format is %s - e.g. %s. You can change this by selecting Preferences... "
                    "from the Configure menu, and clicking the Date tab.",
                    m_strFormat.GetString(), today.Format(m_strFormat).GetString());
    m_strEditHint = hint ? hint : "";
    // The blank line separates the caller's hint from the general sentence and is left out when
    // there is no hint.
    if (!m_strEditHint.IsEmpty())
        m_strEditHint += "\r\n\r\n";
    m_strEditHint += sentence;
    AttachHints(hints, TRUE, m_strEditHint, "Click this button to select a date from an on-screen calendar.");
    return TRUE;
}

BOOL CDateBrowseButton::OnClicked()
{
    CString text;
    if (m_hWndBuddy)
        CWnd::FromHandle(m_hWndBuddy)->GetWindowText(text);
    DateValue date;
    if (text.IsEmpty()) {
        date.SetToday();
    } else if (!date.Parse(text, m_strFormat, TRUE)) {
        // Answering no leaves text and windows untouched. Answering yes opens the calendar at
        // today, and the unreadable text stays in the field until a day is accepted.
        if (!AskYesNoDefaultNo(nullptr, 0,
                               "The date '%s' is not in the ~recognised~ date format.\n\nDo you want to change the "
                               "date anyway?",
                               text.GetString()))
            return TRUE;
        date.SetToday();
    }
    // The pair stays disabled while the calendar is open, so the text cannot change meanwhile.
    // PopupAccepted and PopupCancelled undo this; if the popup cannot be created neither will run,
    // so it is undone below.
    EnableWithBuddy(FALSE);
    auto* popup = new CCalendarPopup;
    if (!popup->Create(this, date)) {
        delete popup;
        EnableWithBuddy(TRUE);
    }
    return TRUE;
}

void CDateBrowseButton::PopupAccepted(WPARAM wParam, LPARAM lParam)
{
    DateValue date;
    // wParam is the year and lParam holds month * 100 + day: 1225 is split into month 12 and day
    // 25. A refused date leaves the text alone. The field is tested again because it may have been
    // destroyed while the calendar was open.
    if (date.Set(static_cast<int>(wParam), static_cast<int>(lParam / 100), static_cast<int>(lParam % 100), FALSE) &&
        m_hWndBuddy && ::IsWindow(m_hWndBuddy))
        CWnd::FromHandle(m_hWndBuddy)->SetWindowText(date.Format(m_strFormat));
    // Outside the condition, so the pair is enabled again even when no date was written.
    EnableWithBuddy(TRUE);
}

void CDateBrowseButton::PopupCancelled(WPARAM, LPARAM)
{
    // The field keeps its text; only the disabling done in OnClicked is undone.
    EnableWithBuddy(TRUE);
}

LRESULT CDateBrowseButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class goes first so that the date is enabled again by the time its state is tested
    // below; a disabled window could not take the keyboard.
    const LRESULT result = CBrowseButton::WindowProc(message, wParam, lParam);
    // The button is no stop of Tab: when the calendar closes, the keyboard goes back to the
    // date, where typing and Tab carry on.
    if ((message == WM_POPUP_ACCEPTED || message == WM_POPUP_CANCELLED) && m_hWndBuddy && ::IsWindow(m_hWndBuddy))
        if (CWnd* date = CWnd::FromHandle(m_hWndBuddy); date->IsWindowEnabled() && (date->GetStyle() & WS_VISIBLE))
            date->SetFocus();
    return result;
}

// ---------------------------------------------------------------- the calendar

CCalendarPopup::CCalendarPopup()
    : m_pButton(nullptr), m_nYear(0), m_nMonth(1), m_nDay(1), m_cell(0, 0), m_origin(0, 0), m_nLineStyle(1)
{
    m_rectTitle.SetRectEmpty();
    // Empty rectangles make DayAt find no day until ComputeGrid has run.
    for (CRect& r : m_dayRects)
        r.SetRectEmpty();
}

CCalendarPopup::~CCalendarPopup() = default;

BOOL CCalendarPopup::Create(CBrowseButton* owner, const DateValue& date)
{
    m_pButton = owner;
    m_nYear = date.year;
    // A date may lack its month or day, marked by 0; the calendar needs both and starts from 1.
    m_nMonth = date.month == 0 ? 1 : date.month;
    m_nDay = date.day == 0 ? 1 : date.day;
    // A day beyond the month is pulled back to its last day. The inner maximum keeps the day at 1
    // or more, because m_nDay - 1 indexes the day rectangles.
    m_nDay = std::min(m_nDay, std::max(1, DaysInMonth(m_nYear, m_nMonth)));

    LOGFONT lf = {};
    ::GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    // Made before the window exists, since painting uses it for the title and for today's number.
    m_fontBold.CreateFontIndirect(&lf);

    const CRect rect = PlacePopupRect(*owner, kPopupSize, kPopupSize);
    if (!CreatePopupWindow(owner, rect))
        return FALSE;
    // The order matters: OnPaint places the buttons by their index here, 0 and 1 for the years, 2
    // and 3 for the months.
    static const struct {
        const char* text;
        int id;
    } kButtons[] = {{"<<", PrevYear}, {">>", NextYear}, {"<", PrevMonth}, {">", NextMonth}};
    for (int i = 0; i < 4; ++i) {
        // Created without size; OnPaint moves each button into its corner cell.
        m_buttons[i].Create(kButtons[i].text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                            kButtons[i].id);
        m_buttons[i].SetFont(GetDefaultGuiFont(this));
        AddCompanion(m_buttons[i].GetSafeHwnd());
    }
    // The day rectangles must exist before the window can be clicked or painted.
    ComputeGrid();
    UpdateWindow();
    return TRUE;
}

void CCalendarPopup::GetGrid(CSize& cell, CPoint& origin) const
{
    cell = m_cell;
    origin = m_origin;
}

void CCalendarPopup::ComputeGrid()
{
    CRect client;
    GetClientRect(&client);
    m_cell.cx = (client.Width() - 2 * kMargin) / kColumns;
    m_cell.cy = (client.Height() - 2 * kMargin) / kRows;
    // The divisions above drop a remainder; half of what the cells leave over goes to each side,
    // which centres the grid.
    m_origin.x = (client.Width() - kColumns * m_cell.cx) / 2;
    m_origin.y = (client.Height() - kRows * m_cell.cy) / 2;
    auto cellRect = [&](int row, int column) {
        return CRect(m_origin.x + column * m_cell.cx, m_origin.y + row * m_cell.cy,
                     m_origin.x + (column + 1) * m_cell.cx, m_origin.y + (row + 1) * m_cell.cy);
    };
    // The title spans the two top rows between the corner buttons, with a gap of 5 on either side.
    m_rectTitle.SetRect(cellRect(0, 0).right + 5, cellRect(0, 0).top, cellRect(0, kColumns - 1).left - 5,
                        cellRect(1, 0).bottom);
    // The day cells: the first day in the column of its weekday, Sunday first.
    const int days = DaysInMonth(m_nYear, m_nMonth);
    // DayOfWeek counts from 1 for Sunday, so this is the number of blank cells before day 1: a
    // month starting on a Wednesday has 3.
    const int first = DayOfWeek(m_nYear, m_nMonth, 1) - 1;
    // Runs to 31 in every month so that rectangles left from a longer month are emptied and can no
    // longer be hit.
    for (int d = 1; d <= 31; ++d) {
        if (d > days) {
            m_dayRects[d - 1].SetRectEmpty();
            continue;
        }
        const int slot = first + d - 1;
        // Rows 0 and 1 hold the title and row 2 the weekday names. A 31-day month starting on a
        // Saturday reaches slot 36, which is row 8 with seven columns, so the grid needs nine
        // rows.
        m_dayRects[d - 1] = cellRect(3 + slot / kColumns, slot % kColumns);
    }
}

// A day from 1 to 31 that the shown month lacks also gives an empty rectangle.
CRect CCalendarPopup::GetDayRect(int day) const
{
    if (day < 1 || day > 31)
        return CRect(0, 0, 0, 0);
    return m_dayRects[day - 1];
}

// Returns 0 for a point outside the day cells, including the blank cells before day 1 and after
// the last day.
int CCalendarPopup::DayAt(CPoint point) const
{
    for (int d = 1; d <= 31; ++d) {
        if (!m_dayRects[d - 1].IsRectEmpty() && m_dayRects[d - 1].PtInRect(point))
            return d;
    }
    return 0;
}

void CCalendarPopup::SetMonth(int year, int month)
{
    // Callers may pass a month outside 1..12: month 0 of 2024 becomes December 2023, and month 13
    // becomes January of the next year.
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    m_nYear = year;
    m_nMonth = month;
    // Going from 31 January to February selects its last day. The former day is not remembered, so
    // going on to March keeps 28 or 29.
    m_nDay = std::min(m_nDay, DaysInMonth(m_nYear, m_nMonth));
    ComputeGrid();
    // All cells may have moved, so the whole window is repainted, unlike in MoveDay within one
    // month.
    Invalidate();
}

void CCalendarPopup::MoveDay(int delta)
{
    const int days = DaysInMonth(m_nYear, m_nMonth);
    int day = m_nDay + delta;
    if (day < 1) {
        int year = m_nYear, month = m_nMonth - 1;
        if (month < 1) {
            month = 12;
            --year;
        }
        // The day is zero or negative here and counts back from the end of the previous month: 3
        // March minus 7 is -4, and with 28 days that gives 24 February.
        day += DaysInMonth(year, month);
        // Set before SetMonth, which limits the day to the new month and repaints with it.
        m_nDay = day;
        SetMonth(year, month);
        return;
    }
    // 28 January plus 7 is 35, which becomes 4 February. Only one month boundary is handled, which
    // is enough for the steps of 1 and 7 used by the keys.
    if (day > days) {
        m_nDay = day - days;
        SetMonth(m_nYear, m_nMonth + 1);
        return;
    }
    // The old cell is marked before m_nDay changes and the new one after it. Nothing needs
    // erasing, because OnPaint fills each day cell.
    InvalidateRect(&m_dayRects[m_nDay - 1], FALSE);
    m_nDay = day;
    InvalidateRect(&m_dayRects[m_nDay - 1], FALSE);
}

// The buttons pass the neighbouring month or year as it comes; SetMonth handles the turn of the
// year.
BOOL CCalendarPopup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case PrevYear:
        SetMonth(m_nYear - 1, m_nMonth);
        return TRUE;
    case NextYear:
        SetMonth(m_nYear + 1, m_nMonth);
        return TRUE;
    case PrevMonth:
        SetMonth(m_nYear, m_nMonth - 1);
        return TRUE;
    case NextMonth:
        SetMonth(m_nYear, m_nMonth + 1);
        return TRUE;
    default:
        return CPopupWnd::OnCommand(wParam, lParam);
    }
}

void CCalendarPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_PRIOR:
        SetMonth(m_nYear, m_nMonth - 1);
        break;
    case VK_NEXT:
        SetMonth(m_nYear, m_nMonth + 1);
        break;
    case VK_LEFT:
        MoveDay(-1);
        break;
    case VK_RIGHT:
        MoveDay(1);
        break;
    case VK_UP:
        // One row up is the same weekday a week earlier.
        MoveDay(-7);
        break;
    case VK_DOWN:
        MoveDay(7);
        break;
    case VK_SPACE:
        Accept();
        // Returns at once after accepting, whereas the movement keys go on to the base class.
        return;
    default:
        break;
    }
    CPopupWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CCalendarPopup::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int day = DayAt(point);
    // Pressing only moves the selection; accepting waits for the release in OnLButtonUp.
    if (day != 0 && day != m_nDay) {
        InvalidateRect(&m_dayRects[m_nDay - 1], FALSE);
        m_nDay = day;
        InvalidateRect(&m_dayRects[m_nDay - 1], FALSE);
    }
    CPopupWnd::OnLButtonDown(nFlags, point);
}

void CCalendarPopup::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A release outside the day cells accepts nothing and is left to the base class.
    if (DayAt(point) != 0) {
        Accept();
        return;
    }
    CPopupWnd::OnLButtonUp(nFlags, point);
}

void CCalendarPopup::Accept()
{
    // Packs month and day into one number, 25 December as 1225, which PopupAccepted takes apart.
    // The button is told before the base class finishes the popup, while the selected date is
    // still at hand.
    NotifyAccepted(m_pButton, static_cast<WPARAM>(m_nYear), static_cast<LPARAM>(m_nMonth * 100 + m_nDay));
    CPopupWnd::Accept();
}

void CCalendarPopup::Cancel()
{
    // Without this message the button and its date field would stay disabled.
    NotifyCancelled(m_pButton);
    CPopupWnd::Cancel();
}

LRESULT CCalendarPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Asks for all keys, so that dialog keyboard handling does not take the arrows for moving
    // between controls.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    return CPopupWnd::WindowProc(message, wParam, lParam);
}

void CCalendarPopup::OnPaint()
{
    CPaintDC dc(this);
    // Recomputed at each painting, so cells and buttons follow the actual client size.
    ComputeGrid();
    const COLORREF background = GetSysColor(COLOR_INFOBK);
    const COLORREF text = GetSysColor(COLOR_INFOTEXT);
    auto cellRect = [&](int row, int column) {
        return CRect(m_origin.x + column * m_cell.cx, m_origin.y + row * m_cell.cy,
                     m_origin.x + (column + 1) * m_cell.cx, m_origin.y + (row + 1) * m_cell.cy);
    };
    // The navigation buttons in the corners of the two title rows.
    m_buttons[2].MoveWindow(cellRect(0, 0), TRUE);
    // The months' buttons are in the upper row and the years' in the lower, by the indexes of the
    // table in Create.
    m_buttons[3].MoveWindow(cellRect(0, kColumns - 1), TRUE);
    m_buttons[0].MoveWindow(cellRect(1, 0), TRUE);
    m_buttons[1].MoveWindow(cellRect(1, kColumns - 1), TRUE);

    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(text);
    // Only this first selection returns the original font, so its result is the one put back at
    // the end.
    const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), m_fontBold.GetSafeHandle());
    const CStringArray& months = GetMonthNames(FALSE);
    CString title;
    // If the list of names is too short for the month, the title shows just the year.
    title.Format("%s %d", months.GetSize() >= m_nMonth ? months[m_nMonth - 1].GetString() : "", m_nYear);
    CRect titleRect = m_rectTitle;
    dc.DrawText(title, -1, &titleRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    ::SelectObject(dc.GetSafeHdc(), GetStockObject(DEFAULT_GUI_FONT));
    const CStringArray& weekdays = GetWeekdayNames(TRUE);
    for (int c = 0; c < kColumns; ++c) {
        CRect cell = cellRect(2, c);
        CRect inner = cell;
        // The fill stays one pixel inside the cell, which leaves room for a frame.
        inner.DeflateRect(1, 1);
        dc.FillSolidRect(&inner, background);
        if (m_nLineStyle == 0) {
            CBrush frame(text);
            dc.FrameRect(&cell, &frame);
        }
        // The columns run from Sunday, so the list of names must start there too. A missing name
        // leaves its cell blank.
        const CString name = c < weekdays.GetSize() ? weekdays[c].Left(2) : CString();
        dc.DrawText(name, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // Style 1, set by the constructor, draws a single line under the weekday names; style 0 frames
    // each cell instead.
    if (m_nLineStyle == 1) {
        const int y = cellRect(2, 0).bottom;
        dc.MoveTo(cellRect(2, 0).left, y);
        dc.LineTo(cellRect(2, kColumns - 1).right, y);
    }

    DateValue today;
    today.SetToday();
    const int days = DaysInMonth(m_nYear, m_nMonth);
    for (int d = 1; d <= days; ++d) {
        CRect cell = m_dayRects[d - 1];
        CRect inner = cell;
        inner.DeflateRect(1, 1);
        const bool selected = d == m_nDay;
        dc.FillSolidRect(&inner, selected ? GetSysColor(COLOR_HIGHLIGHT) : background);
        dc.SetTextColor(selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        // Year and month are compared as well, so the same day number in other months is not bold.
        // Bold marks today and the highlight colours mark the selection, so one cell can show
        // both.
        const bool isToday = today.year == m_nYear && today.month == m_nMonth && today.day == d;
        ::SelectObject(dc.GetSafeHdc(),
                       isToday ? m_fontBold.GetSafeHandle() : static_cast<HGDIOBJ>(GetStockObject(DEFAULT_GUI_FONT)));
        CString number;
        number.Format("%d", d);
        dc.DrawText(number, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (m_nLineStyle == 0) {
            CBrush frame(text);
            dc.FrameRect(&cell, &frame);
        }
    }
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
}

// ---------------------------------------------------------------- exchanges and dialog

void DDX_DateButton(CDataExchange* pDX, int nIDC, CDateBrowseButton& button, LPCSTR hint)
{
    // Runs on every load and save of the dialog; once the button has its window there is nothing
    // left to do.
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    // The button must directly follow the edit in window order, as Attach looks back the same way
    // to find the edit.
    CWnd* next = edit ? edit->GetWindow(GW_HWNDNEXT) : nullptr;
    if (next && next->GetSafeHwnd())
        button.Attach(GetWindowHintSource(pDX->m_pDlgWnd), hint, next->GetSafeHwnd());
}

// Of the flags, 1 is handed to Parse, 2 makes a date required, and 4 suppresses messages and
// failure. They matter only when saving.
void DDX_Date(CDataExchange* pDX, int nIDC, DateValue& date, int flags)
{
    HWND hEdit = pDX->PrepareEditCtrl(nIDC);
    CWnd* edit = CWnd::FromHandle(hEdit);
    if (!edit)
        return;
    const CString format = GetDataEntryDateFormat();
    if (pDX->m_bSaveAndValidate) {
        CString text;
        edit->GetWindowText(text);
        text.Trim();
        if (text.IsEmpty()) {
            date.Clear();
        } else {
            DateValue parsed;
            CString error;
            if (!parsed.Parse(text, format, (flags & 1) != 0, &error)) {
                // With flag 4, unreadable text ends the exchange quietly and the caller's date
                // keeps its former value.
                if (flags & 4)
                    return;
                ErrorBox(nullptr, 0, "%s", error.GetString());
                pDX->Fail();
            }
            date = parsed;
        }
        // Reached with an empty field or a parsed result that counts as not given; flag 4
        // overrides the requirement.
        if (!date.IsGiven() && (flags & 2) && !(flags & 4)) {
            ErrorBox(nullptr, 0, "A date is required here");
            pDX->Fail();
        }
        // A given date leaves the user's text as typed. Without one, the code runs on and empties
        // the field, which also removes stray blanks.
        if (date.IsGiven())
            return;
    }
    edit->SetWindowText(date.IsGiven() ? date.Format(format) : CString());
}

// A partial date is permitted through flag 1 when saving; loading passes no flags.
CDateDlg::CDateDlg(CWnd* parent, BOOL allowPartial)
    : CMyDialog(452, parent), m_nLoadFlags(0), m_nSaveFlags(allowPartial ? 1 : 0)
{
}

BOOL CDateDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    // The prompt control keeps its own text unless a prompt was set before the dialog opened.
    if (!m_prompt.IsEmpty())
        SetDlgItemText(39168, m_prompt);
    return result;
}

void CDateDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Uses the date field's id, since the button is found as the window after it. The null hint
    // leaves just the general sentence on typing and format.
    DDX_DateButton(pDX, 39167, m_button, nullptr);
    DDX_Date(pDX, 39167, m_date, pDX->m_bSaveAndValidate ? m_nSaveFlags : m_nLoadFlags);
}
