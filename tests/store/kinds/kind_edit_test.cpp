// The "Edit Field" dialogs of one date, amount, time and number: each opens from its
// template with the value, and gives back what was typed.
#include "store/kinds/currency/currency_edit.h"
#include "store/kinds/date/date_edit.h"
#include "store/kinds/integer/int_conditions.h"
#include "store/kinds/integer/int_edit.h"
#include "store/kinds/time/time_edit.h"
#include "tests/store/support/kind_preferences.h"

#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vl::testing;

// Each edit runs modally, so a test cannot act on the dialog after calling it. Drive therefore
// queues a script first, and the script's callback works on the open dialog from inside the call.
class KindEdit : public ::testing::Test {
protected:
    // The preferences are installed for each test and not once for all, since the Time test
    // changes one of them.
    void SetUp() override
    {
        VlEnsureGuiEngine();
        KindPreferences::Install();
    }
    void TearDown() override { KindPreferences::Remove(); }

    // Runs an edit: checks the caption and the shown text of the edit, puts the typed text
    // into it and presses OK, or Cancel when typed is null.
    template <typename Run> void Drive(Run run, int editId, const char* shown, const char* typed, BOOL expected)
    {
        // Both texts are copied out by the callback, as the dialog has closed by the time they are
        // compared.
        CString caption, text;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            d->GetWindowText(caption);
            text = GetText(d, editId);
            // Null is not the same as an empty text: null presses Cancel and must change nothing,
            // while "" is typed and accepted as no value.
            if (!typed) {
                Click(d, IDCANCEL);
                return;
            }
            SetText(d, editId, typed);
            Click(d, IDOK);
            // A refused OK leaves the modal loop running. Without the Cancel that follows, run()
            // would not return and the test would hang instead of failing.
            if (d->ContinueModal()) {
                ADD_FAILURE() << "refused: " << typed;
                Click(d, IDCANCEL);
            }
        });
        // The dialog opens and closes within run(), so caption and text are filled only after this
        // line.
        EXPECT_EQ(run(), expected) << (typed ? typed : "(cancel)");
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_EQ(caption, "Edit Field");
        EXPECT_EQ(text, shown);
    }
};

TEST_F(KindEdit, Date)
{
    // The struct holds year, month, day but the text puts the day first: {2004, 5, 12} shows as
    // 12/05/2004. An unknown part is typed as ? and stored as 0, so ?/06/2003 becomes {2003, 6,
    // 0}. Clearing the text sets notSet to 1 and leaves the old date in place.
    struct Case {
        BOOL partial;
        int notSet;
        DateValue date;
        const char* shown;
        const char* typed;
        BOOL result;
        int notSetAfter;
        DateValue after;
    } cases[] = {
        {FALSE, 0, {2004, 5, 12}, "12/05/2004", "01/06/2004", TRUE, 0, {2004, 6, 1}},
        {FALSE, 1, {}, "", "01/06/2004", TRUE, 0, {2004, 6, 1}},
        {FALSE, 0, {2004, 5, 12}, "12/05/2004", "", TRUE, 1, {2004, 5, 12}},
        {TRUE, 0, {2004, 5, 12}, "12/05/2004", "?/?/2003", TRUE, 0, {2003, 0, 0}},
        {TRUE, 1, {}, "", "?/06/2003", TRUE, 0, {2003, 6, 0}},
        {FALSE, 0, {2004, 5, 12}, "12/05/2004", nullptr, FALSE, 0, {2004, 5, 12}},
    };
    for (const Case& c : cases) {
        // The edit writes through references, so each case works on copies and can still be
        // compared with its table row.
        int notSet = c.notSet;
        DateValue date = c.date;
        Drive([&] { return EditDateValue(nullptr, c.partial, notSet, date); }, 39167, c.shown, c.typed, c.result);
        EXPECT_EQ(notSet, c.notSetAfter);
        EXPECT_EQ(date, c.after);
    }
}

// The same kind of text that the partial cases above accept must be refused here by a message box,
// with the dialog still open behind it.
TEST_F(KindEdit, DateYearAloneNeedsTheFieldToAcceptPartialDates)
{
    // Starts as not set, so the last check shows that the refused date did not turn it into a
    // value.
    int notSet = 1;
    DateValue date;
    CString message;
    VlDialogScript script;
    bool stayedOpen = false;
    // The handlers nest: the message box opens while the first handler is still inside its click
    // on OK, and the second handler has to close the box before that click returns.
    script
        .OnDialog([&](CDialog* d) {
            SetText(d, 39167, "?/?/2003");
            Click(d, IDOK);
            // Read before Cancel, which closes the dialog whatever OK did.
            stayedOpen = IsWindow(d->GetSafeHwnd()) && d->IsWindowVisible();
            Click(d, IDCANCEL);
        })
        .OnDialog([&](CDialog* box) {
            // The program's own message box: its texts, then OK.
            for (CWnd* child = box->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
                CString text;
                child->GetWindowText(text);
                // The texts of all children are joined, so the search below finds the message
                // wherever it stands among them.
                message += text + "|";
            }
            box->EndDialog(IDOK);
        });
    EXPECT_FALSE(EditDateValue(nullptr, FALSE, notSet, date));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_GE(message.Find("The month must be given"), 0) << message;
    EXPECT_EQ(notSet, 1);
}

// Packs an amount with the units in the low 24 bits, the hundredths from bit 24 and the sign in
// bit 31. Cents(3, 25, true) gives 3 | 0x19000000 | 0x80000000 = 0x99000003. Units must stay below
// 0x1000000 and hundredths below 100, or they spill into the neighbouring part.
CurrencyValue Cents(DWORD units, DWORD hundredths, bool negative = false)
{
    CurrencyValue value;
    value.packed = units | (hundredths << 24) | (negative ? 0x80000000u : 0u);
    value.given = 1;
    return value;
}

TEST_F(KindEdit, Amount)
{
    // A text without decimals means whole units, so "7" gives Cents(7, 0). After clearing, the
    // amount still holds 12.50 and only notSet tells that there is no value.
    struct Case {
        int notSet;
        CurrencyValue amount;
        const char* shown;
        const char* typed;
        BOOL result;
        int notSetAfter;
        CurrencyValue after;
    } cases[] = {
        {0, Cents(12, 50), "12.50", "-3.25", TRUE, 0, Cents(3, 25, true)},
        {1, CurrencyValue(), "", "7", TRUE, 0, Cents(7, 0)},
        {0, Cents(12, 50), "12.50", "", TRUE, 1, Cents(12, 50)},
        {0, Cents(12, 50), "12.50", nullptr, FALSE, 0, Cents(12, 50)},
    };
    for (const Case& c : cases) {
        int notSet = c.notSet;
        CurrencyValue amount = c.amount;
        Drive([&] { return EditCurrencyValue(nullptr, notSet, amount); }, 39157, c.shown, c.typed, c.result);
        EXPECT_EQ(notSet, c.notSetAfter);
        EXPECT_EQ(amount.Compare(c.after), 0) << (c.typed ? c.typed : "(cancel)");
    }
}

TEST_F(KindEdit, Time)
{
    // Times are minutes since midnight: 7:30pm is 19 * 60 + 30 = 1170, and 12:05am is 5, not 725.
    // Unlike the date, amount and number edits, clearing the text also resets the value, to -1.
    struct Case {
        int notSet, minutes;
        const char* shown;
        const char* typed;
        BOOL result;
        int notSetAfter, after;
    } cases[] = {
        {0, 19 * 60 + 30, "7:30pm", "8:15am", TRUE, 0, 8 * 60 + 15},
        {1, -1, "", "12:05am", TRUE, 0, 5},
        {0, 600, "10:00am", "", TRUE, 1, -1},
        {0, 600, "10:00am", nullptr, FALSE, 0, 600},
    };
    for (const Case& c : cases) {
        int notSet = c.notSet, minutes = c.minutes;
        Drive([&] { return EditTimeValue(nullptr, notSet, minutes); }, 40223, c.shown, c.typed, c.result);
        EXPECT_EQ(notSet, c.notSetAfter);
        EXPECT_EQ(minutes, c.after);
    }
    // Switched on after the loop, whose cases are written with am and pm. Now 5 shows as 00:05,
    // and 23:59 gives 23 * 60 + 59 = 1439, the last minute of the day.
    KindPreferences::SetInt("Use24HourClock", 1);
    int notSet = 0, minutes = 5;
    Drive([&] { return EditTimeValue(nullptr, notSet, minutes); }, 40223, "00:05", "23:59", TRUE);
    EXPECT_EQ(minutes, 1439);
}

TEST_F(KindEdit, Number)
{
    // -999999999 is the lowest number the import takes as a number, so the first case types a
    // value right at the limit. Clearing keeps the old 5, as with dates and amounts.
    struct Case {
        int notSet, number;
        const char* shown;
        const char* typed;
        BOOL result;
        int notSetAfter, after;
    } cases[] = {
        {0, 5, "5", "-999999999", TRUE, 0, -999999999},
        {1, 0, "", "1001", TRUE, 0, 1001},
        {0, 5, "5", "", TRUE, 1, 5},
        {0, 5, "5", nullptr, FALSE, 0, 5},
    };
    for (const Case& c : cases) {
        int notSet = c.notSet, number = c.number;
        Drive([&] { return EditIntValue(nullptr, notSet, number); }, 39803, c.shown, c.typed, c.result);
        EXPECT_EQ(notSet, c.notSetAfter);
        EXPECT_EQ(number, c.after);
    }
}

} // namespace
