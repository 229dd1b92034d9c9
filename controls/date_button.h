// Dates typed into an edit followed by a calendar button: the button opens a month calendar
// in a popup and writes the chosen day back in the data-entry date format. Also the date
// exchange for such an edit and the small dialog that asks for one date.
#pragma once

#include "controls/browse_button.h"
#include "controls/popup_wnd.h"
#include "platform/drawing/gdi.h"
#include "ui/windows/my_dialog.h"
#include "values/dates/date_value.h"

class CHintManager;

// The data-entry date format, or the regional one while the preferences are not loaded.
CString GetDataEntryDateFormat();

class CDateBrowseButton : public CBrowseButton {
    DECLARE_DYNAMIC(CDateBrowseButton)
public:
    CDateBrowseButton();
    ~CDateBrowseButton() override;

    // Takes over the button window; the window before it is the date's edit.
    BOOL Attach(CHintManager* hints, LPCSTR hint, HWND button);

    void PopupAccepted(WPARAM wParam, LPARAM lParam) override;
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND GetBuddy() const { return m_hWndBuddy; }
    const CString& GetDateFormat() const { return m_strFormat; }
    const CString& GetEditHint() const { return m_strEditHint; }

protected:
    BOOL OnClicked() override;

private:
    HWND m_hWndBuddy;
    CString m_strFormat;
    CString m_strEditHint;
};

// The month calendar: a title with the month and year, "<<" ">>" for the year and "<" ">"
// for the month, the weekday row (Sunday first) and the days; the selected day is
// highlighted, today's is bold. The result reaches the button as (year, month * 100 + day).
class CCalendarPopup : public CPopupWnd {
public:
    enum { PrevYear = 100, PrevMonth = 101, NextYear = 102, NextMonth = 103 };
    static constexpr int kRows = 9;
    static constexpr int kColumns = 7;
    static constexpr int kMargin = 4;

    CCalendarPopup();
    ~CCalendarPopup() override;

    // A missing month or day opens on January or on the first of the month.
    BOOL Create(CBrowseButton* owner, const DateValue& date);

    void Accept() override;
    void Cancel() override;

    int GetYear() const { return m_nYear; }
    int GetMonth() const { return m_nMonth; }
    int GetDay() const { return m_nDay; }
    // The cell of a day of the shown month in client coordinates; empty before painting.
    CRect GetDayRect(int day) const;
    CRect GetTitleRect() const { return m_rectTitle; }
    // Where the day cells start: the cell size and the grid's top-left corner.
    void GetGrid(CSize& cell, CPoint& origin) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnPaint() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    void ComputeGrid();
    void SetMonth(int year, int month);
    void MoveDay(int delta);
    int DayAt(CPoint point) const;

    CBrowseButton* m_pButton;
    int m_nYear;
    int m_nMonth;
    int m_nDay;
    CPopupButton m_buttons[4];
    CRect m_rectTitle;
    CRect m_dayRects[31];
    CSize m_cell;
    CPoint m_origin;
    int m_nLineStyle;
    CFont m_fontBold;
};

// Attaches the button to the window after the date edit nIDC, once.
void DDX_DateButton(CDataExchange* pDX, int nIDC, CDateBrowseButton& button, LPCSTR hint);

// Flags: 1 partial dates (a year alone, a year and a month); 2 a date is required; 4 no
// messages and no failure.
void DDX_Date(CDataExchange* pDX, int nIDC, DateValue& date, int flags);

class CDateDlg : public CMyDialog {
public:
    CDateDlg(CWnd* parent = nullptr, BOOL allowPartial = FALSE);

    DateValue m_date;
    int m_nLoadFlags;
    int m_nSaveFlags;
    CDateBrowseButton m_button;
    CString m_prompt;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
