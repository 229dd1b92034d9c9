// The calendar button and popup, the date exchange and the date dialog.
#include "controls/date_button.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/controls/template_items.h"
#include "tests/ui/messages/box_driver.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vl::testing;

constexpr int IDC_LABEL = 300;
constexpr int IDC_DATE = 301;
constexpr int IDC_BUTTON = 302;

// The tests look only at the edit's text, the enabled state of the controls and the popup that has
// the focus; the popup itself is reached through Open.
class DateButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The format is a global that other tests share, so it is kept here and put back in
        // TearDown.
        savedFormat = DataEntryDateFormat;
        DataEntryDateFormat = "dd/mm/yyyy";
        VlDialogTemplate t;
        // Visible, because the tests move the keyboard focus and find the popup by it.
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 200, t.cy = 60;
        t.items = {Item("Born:", IDC_LABEL, 0x82, 0, 5, 5, 40, 8),
                   Item("", IDC_DATE, 0x81, WS_BORDER | WS_TABSTOP, 50, 5, 90, 12),
                   Item("", IDC_BUTTON, 0x80, BS_OWNERDRAW | WS_TABSTOP, 142, 5, 14, 12)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        CDataExchange dx(&dlg, FALSE);
        // Only the edit's id is passed. IDC_BUTTON, the next control both by number and by order,
        // is never named, and the assertion below shows that the button was still bound.
        DDX_DateButton(&dx, IDC_DATE, button, "The date of birth.");
        ASSERT_TRUE(button.GetSafeHwnd());
    }
    void TearDown() override
    {
        // Messages still waiting are handled while the dialog exists, and those caused by its
        // destruction before the format is put back.
        VlPumpPendingMessages();
        dlg.DestroyWindow();
        VlPumpPendingMessages();
        DataEntryDateFormat = savedFormat;
    }
    // Gives the popup found through the focus, or null when none has opened. The caller does not
    // own it and must not use it once it has closed.
    CCalendarPopup* Open(const char* text)
    {
        dlg.SetDlgItemText(IDC_DATE, text);
        // The click is sent straight to the button, so the button does not need the focus first.
        button.SendMessage(BM_CLICK);
        VlPumpPendingMessages();
        return dynamic_cast<CCalendarPopup*>(CWnd::GetFocus());
    }
    CString Text()
    {
        CString text;
        dlg.GetDlgItemText(IDC_DATE, text);
        return text;
    }

    CDialog dlg;
    CDateBrowseButton button;
    CString savedFormat;
};

TEST_F(DateButtonTest, OpensOnTheEditsDateOrOnToday)
{
    DateValue today;
    today.SetToday();
    struct Case {
        const char* text;
        int year, month, day;
    };
    const Case cases[] = {
        {"", today.year, today.month, today.day},
        {"17/05/2021", 2021, 5, 17},
        {"0/0/2021", 2021, 1, 1}, // a year alone opens on 1 January
        {"?/5/2021", 2021, 5, 1}, // a year and a month on the first of the month
    };
    for (const Case& c : cases) {
        CCalendarPopup* popup = Open(c.text);
        ASSERT_NE(popup, nullptr) << c.text;
        EXPECT_EQ(popup->GetYear(), c.year) << c.text;
        EXPECT_EQ(popup->GetMonth(), c.month) << c.text;
        EXPECT_EQ(popup->GetDay(), c.day) << c.text;
        // Both controls are disabled while the calendar is open, which keeps a second one from
        // being opened and the date from being typed over.
        EXPECT_FALSE(button.IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_DATE)->IsWindowEnabled());
        VlSendKey(popup, VK_ESCAPE);
        // Closing is finished by pending messages, so the controls are looked at only after these
        // are handled.
        VlPumpPendingMessages();
        EXPECT_TRUE(button.IsWindowEnabled());
        EXPECT_STREQ(Text(), c.text); // cancelled: the edit keeps its text
    }
}

// The button is no stop of Tab (what is typed after Tab from the date would be lost on it):
// the keyboard opens the calendar from the date itself, with F4, Alt+Down or Alt+Up as a
// drop-down list opens, and a click on the button still does.
TEST_F(DateButtonTest, TheKeyboardOpensTheCalendarFromTheDate)
{
    // The template gives the button WS_TABSTOP, so its absence here is the work of the binding.
    EXPECT_FALSE(button.GetStyle() & WS_TABSTOP);
    CWnd* date = dlg.GetDlgItem(IDC_DATE);
    struct Case {
        const char* name;
        UINT vk;
        bool alt;
    };
    const Case cases[] = {{"F4", VK_F4, false}, {"Alt+Down", VK_DOWN, true}, {"Alt+Up", VK_UP, true}};
    for (const Case& c : cases) {
        dlg.SetDlgItemText(IDC_DATE, "17/05/2021");
        date->SetFocus();
        VlSendSystemKey(date, c.vk, "", false, false, c.alt);
        CCalendarPopup* popup = nullptr;
        // The popup need not be there after one round, so up to 50 are tried; the loop ends as
        // soon as the popup has the focus, and the assertion below fails if it never comes.
        for (int i = 0; i < 50 && !popup; ++i) {
            VlPumpPendingMessages(20);
            popup = dynamic_cast<CCalendarPopup*>(CWnd::GetFocus());
        }
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(popup->GetDay(), 17) << c.name;
        // One day to the right of the 17th and Enter, so the edit must read the 18th. A changed
        // day also shows that the text was written and not just left there.
        VlSendSystemKey(popup, VK_RIGHT);
        VlSendSystemKey(popup, VK_RETURN);
        // The button is enabled again when the calendar closes, which makes it the sign to wait
        // for.
        for (int i = 0; i < 50 && !button.IsWindowEnabled(); ++i)
            VlPumpPendingMessages(20);
        EXPECT_STREQ(Text(), "18/05/2021") << c.name;
        EXPECT_EQ(CWnd::GetFocus(), date) << c.name << ": the keyboard is back in the date";
    }
    // The arrow alone stays the edit's own, and Tab goes past the button.
    dlg.SetDlgItemText(IDC_DATE, "17/05/2021");
    date->SetFocus();
    VlSendSystemKey(date, VK_DOWN);
    VlPumpPendingMessages(20);
    EXPECT_EQ(CWnd::GetFocus(), date);
    // The button follows the edit in the template, so Tab would reach it if it were still a stop.
    EXPECT_NE(dlg.GetNextDlgTabItem(date), &button);
    // A click still opens it.
    ASSERT_NE(Open("17/05/2021"), nullptr);
    VlSendKey(CWnd::GetFocus(), VK_ESCAPE);
    VlPumpPendingMessages(20);
}

TEST_F(DateButtonTest, AnUnreadableDateAsksFirst)
{
    CBoxDriver boxes;
    // The answer is queued before the click, because the question comes up while Open is still
    // running.
    boxes.actions.push_back({IDNO});
    // Answering No opens nothing: the text stays, and the button is enabled for another try.
    EXPECT_EQ(Open("the spring"), nullptr);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].text.find("The date 'the spring' is not in the"), std::string::npos);
    // No is the default, so pressing Enter without reading does not open the calendar over the
    // typed text.
    EXPECT_EQ(boxes.seen[0].defaultId, IDNO);
    EXPECT_STREQ(Text(), "the spring");
    EXPECT_TRUE(button.IsWindowEnabled());

    DateValue today;
    today.SetToday();
    boxes.actions.push_back({IDYES});
    CCalendarPopup* popup = Open("the spring");
    ASSERT_NE(popup, nullptr);
    // After Yes the unreadable text is set aside and the calendar starts from today.
    EXPECT_EQ(popup->GetMonth(), today.month);
    VlSendKey(popup, VK_ESCAPE);
}

TEST_F(DateButtonTest, KeysMoveAcrossMonthsAndYears)
{
    struct Case {
        const char* start;
        UINT key;
        // Worked by hand: a week before 3 March 2023 is 3 - 7 = -4, and 28 - 4 gives 24 February.
        // A week after 28 February is 35 - 28 = 7 March. Page Up from January also lowers the
        // year.
        int year, month, day;
    };
    const Case cases[] = {
        {"31/01/2023", VK_NEXT, 2023, 2, 28}, // the day is cut to the new month
        {"31/01/2024", VK_NEXT, 2024, 2, 29}, // ... a leap February
        {"03/03/2023", VK_UP, 2023, 2, 24},   // a week back into February
        {"28/02/2023", VK_DOWN, 2023, 3, 7},  {"01/03/2023", VK_LEFT, 2023, 2, 28},
        {"31/12/2023", VK_RIGHT, 2024, 1, 1}, {"15/01/2023", VK_PRIOR, 2022, 12, 15},
    };
    for (const Case& c : cases) {
        CCalendarPopup* popup = Open(c.start);
        ASSERT_NE(popup, nullptr);
        VlSendKey(popup, c.key);
        EXPECT_EQ(popup->GetYear(), c.year) << c.start << " " << c.key;
        EXPECT_EQ(popup->GetMonth(), c.month) << c.start << " " << c.key;
        EXPECT_EQ(popup->GetDay(), c.day) << c.start << " " << c.key;
        // The button stays disabled while a calendar is open, so each case has to close its own
        // before the next can open.
        VlSendKey(popup, VK_ESCAPE);
        VlPumpPendingMessages();
    }
}

TEST_F(DateButtonTest, TheNavigationButtonsStepYearsAndMonths)
{
    CCalendarPopup* popup = Open("29/02/2024");
    ASSERT_NE(popup, nullptr);
    // The steps are sent as the commands of the buttons, so the test needs no button positions.
    popup->SendMessage(WM_COMMAND, CCalendarPopup::NextYear);
    EXPECT_EQ(popup->GetYear(), 2025);
    // 2025 has no 29 February, so the day is cut to 28, as it is when a key changes the month.
    EXPECT_EQ(popup->GetDay(), 28);
    popup->SendMessage(WM_COMMAND, CCalendarPopup::PrevMonth);
    EXPECT_EQ(popup->GetMonth(), 1);
    // From January 2025 this goes to January 2024, and the next step to February 2024, where the
    // test began.
    popup->SendMessage(WM_COMMAND, CCalendarPopup::PrevYear);
    popup->SendMessage(WM_COMMAND, CCalendarPopup::NextMonth);
    EXPECT_EQ(popup->GetYear(), 2024);
    EXPECT_EQ(popup->GetMonth(), 2);
    VlSendKey(popup, VK_ESCAPE);
}

TEST_F(DateButtonTest, DaysSitUnderTheirWeekdays)
{
    // October 2023 starts on a Sunday: no empty cell before the 1st.
    CCalendarPopup* popup = Open("10/10/2023");
    ASSERT_NE(popup, nullptr);
    CSize cell;
    CPoint origin;
    popup->GetGrid(cell, origin);
    EXPECT_EQ(popup->GetDayRect(1).left, origin.x);
    // The first week lies three cell heights below the grid's origin, and each further week one
    // cell height lower.
    EXPECT_EQ(popup->GetDayRect(1).top, origin.y + 3 * cell.cy);
    EXPECT_EQ(popup->GetDayRect(8).left, origin.x); // the next Sunday starts the next row
    EXPECT_EQ(popup->GetDayRect(8).top, origin.y + 4 * cell.cy);
    // A day the month does not have gets an empty rectangle, so no click can hit it. October ends
    // at 31; November, below, at 30.
    EXPECT_TRUE(popup->GetDayRect(32).IsRectEmpty());
    // November 2023 starts on a Wednesday.
    popup->SendMessage(WM_COMMAND, CCalendarPopup::NextMonth);
    // Columns count from Sunday as 0, so Wednesday is column 3.
    EXPECT_EQ(popup->GetDayRect(1).left, origin.x + 3 * cell.cx);
    EXPECT_TRUE(popup->GetDayRect(31).IsRectEmpty());
    VlSendKey(popup, VK_ESCAPE);
}

TEST_F(DateButtonTest, AClickAcceptsTheDayWhereTheButtonWentDown)
{
    CCalendarPopup* popup = Open("10/10/2023");
    ASSERT_NE(popup, nullptr);
    // Two different days are used for pressing and releasing, to show which one counts.
    const CPoint down = popup->GetDayRect(12).CenterPoint();
    const CPoint up = popup->GetDayRect(20).CenterPoint();
    popup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    // Pressing already selects the day, but the calendar stays open until the button is released.
    EXPECT_EQ(popup->GetDay(), 12);
    // Released over the 20th, and still the 12th is taken.
    popup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    VlPumpPendingMessages();
    EXPECT_STREQ(Text(), "12/10/2023");
    EXPECT_TRUE(button.IsWindowEnabled());
}

TEST_F(DateButtonTest, EnterAndSpaceAcceptTheSelectedDay)
{
    // Read day first, as the format says: 1 February, so the right arrow leads to the 2nd.
    CCalendarPopup* popup = Open("1/2/2023");
    ASSERT_NE(popup, nullptr);
    VlSendKey(popup, VK_RIGHT);
    VlSendKey(popup, VK_RETURN);
    VlPumpPendingMessages();
    EXPECT_STREQ(Text(), "02/02/2023");
    popup = Open("1/2/2023");
    ASSERT_NE(popup, nullptr);
    VlSendKey(popup, VK_SPACE);
    VlPumpPendingMessages();
    // The day was not changed, yet the text is: accepting rewrites it with two digits for day and
    // month.
    EXPECT_STREQ(Text(), "01/02/2023");
}

TEST_F(DateButtonTest, TheHintNamesTheFormat)
{
    // A result of 0 means that the hint begins with the text given at the binding; the general
    // advice follows after a blank line.
    EXPECT_EQ(button.GetEditHint().Find("The date of birth.\r\n\r\nYou can either type the date directly"), 0);
    // The format is the one set in SetUp, so the hint follows the preference and holds no fixed
    // text for it.
    EXPECT_GE(button.GetEditHint().Find("the input format is dd/mm/yyyy - e.g. "), 0);
}

struct ExchangeCase {
    const char* text;
    // Bits that can be combined. The rows show that 1 lets a year alone pass, that 2 can refuse
    // with "A date is required here", and that adding 4 lets the same text pass without a box.
    int flags;
    bool passes;
    DateValue want;
    const char* shownAfter; // null: the text is left as typed
    // Null means that no box may appear; otherwise exactly one must, and it has to contain this
    // text.
    const char* message;
};

TEST_F(DateButtonTest, ExchangeFlagsAsATable)
{
    const ExchangeCase cases[] = {
        {"5/3/2005", 0, true, {2005, 3, 5}, nullptr, nullptr},
        {"", 0, true, {}, "", nullptr},
        {"", 2, false, {}, nullptr, "A date is required here"},
        {"", 2 | 4, true, {}, "", nullptr},
        {"0/0/2005", 0, false, {}, nullptr, ""},
        {"0/0/2005", 1, true, {2005, 0, 0}, nullptr, nullptr},
        {"31/2/2005", 4, true, {1999, 1, 1}, nullptr, nullptr}, // no messages, value untouched
    };
    for (const ExchangeCase& c : cases) {
        dlg.SetDlgItemText(IDC_DATE, c.text);
        // A date that no typed text gives, so it can be seen whether the exchange wrote to the
        // variable: the row with 31 February expects it back unchanged.
        DateValue date(1999, 1, 1);
        // Made anew for each case, so the boxes seen are those of this case alone.
        CBoxDriver boxes;
        bool passed = true;
        try {
            CDataExchange dx(&dlg, TRUE);
            DDX_Date(&dx, IDC_DATE, date, c.flags);
        } catch (CUserException&) {
            passed = false;
        }
        EXPECT_EQ(passed, c.passes) << c.text << " " << c.flags;
        ASSERT_EQ(boxes.seen.size(), c.message ? 1u : 0u) << c.text << " " << c.flags;
        if (c.message) {
            EXPECT_NE(boxes.seen[0].text.find(c.message), std::string::npos) << boxes.seen[0].text;
        }
        // After a refusal the variable is not compared; the table makes no promise about it.
        if (c.passes) {
            EXPECT_EQ(date, c.want) << c.text << " " << c.flags;
        }
        EXPECT_STREQ(Text(), c.shownAfter ? c.shownAfter : c.text) << c.text << " " << c.flags;
    }
}

TEST(DateDlg, ShowsTheDateInTheFullFormatAndReadsItBack)
{
    // This test has no fixture, so it starts the engine and keeps the format itself.
    VlEnsureGuiEngine();
    const CString saved = DataEntryDateFormat;
    DataEntryDateFormat = "dd/mm/yyyy";
    CDateDlg dlg;
    dlg.m_date = DateValue(2020, 7, 4);
    dlg.m_prompt = "When was the litter born?";
    CString shown, prompt;
    VlDialogScript script;
    // DoModal returns only when the dialog has closed, so what is done inside it is set up
    // beforehand; the references to shown and prompt stay valid, as both outlive the call.
    script.OnDialog([&](CDialog* d) {
        // Read before the text is replaced below, so this is what the dialog showed at its start.
        shown = GetText(d, 39167);
        prompt = GetText(d, 39168);
        // Day first again, so 9 August and not 8 September; the result is checked after the dialog
        // has closed.
        SetText(d, 39167, "9/8/2021");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(shown, "04/07/2020");
    EXPECT_STREQ(prompt, "When was the litter born?");
    EXPECT_EQ(dlg.m_date, DateValue(2021, 8, 9));
    // Shows that the dialog bound its calendar button to an edit during its own exchange.
    EXPECT_TRUE(dlg.m_button.GetBuddy() != nullptr);
    DataEntryDateFormat = saved;
}

} // namespace
