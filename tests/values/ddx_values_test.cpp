// The value types' dialog exchange on real dialogs: what each control shows after loading,
// what saving stores, and the refusals with their messages, which keep the dialog open.
#include "tests/values/value_fixture.h"
#include "core/text/string_helpers.h"
#include "platform/controls/combobox.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "values/dates/date_format.h"
#include "values/dates/date_value.h"
#include "values/ddx_values.h"
#include "values/numbers/currency_pattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;

constexpr int IDC_EDIT = 1001;
constexpr int IDC_COMBO = 1002;

// The ordinals are the system's predefined dialog classes: 0x80 button, 0x81 edit, 0x85 combo box.
// The left edge and the width are fixed, so a caller places an item by `y` and `cy` alone.
VlDialogItem Item(const char* text, int id, int classOrdinal, DWORD style, short y, short cy = 12)
{
    VlDialogItem i;
    i.text = text;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = classOrdinal;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = 5, i.y = y, i.cx = 200, i.cy = cy;
    return i;
}

std::vector<BYTE> ValuesTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 220, t.cy = 120;
    t.caption = "Values";
    // The combo's height of 80 covers its dropped-down list as well as the closed field.
    t.items = {
        Item("", IDC_EDIT, 0x81, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 5),
        Item("", IDC_COMBO, 0x85, WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, 25, 80),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 100, 14),
        Item("Cancel", IDCANCEL, 0x80, BS_PUSHBUTTON | WS_TABSTOP, 100, 14),
    };
    return VlBuildDialogTemplate(t);
}

// A dialog whose exchange is whatever function a test puts in `exchange`. The member may still be
// empty when the dialog is created and loads its controls, and calling an empty std::function
// throws, hence the check.
class CValuesDlg : public CDialog {
public:
    CValuesDlg() { InitModalIndirect(ValuesTemplate()); }
    std::function<void(CDataExchange*)> exchange;
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
};

// Reads one list entry as the user sees it. The length is asked for first to size the buffer;
// CB_ERR is negative, so an index outside the list gives an empty string. The extra character is
// for the terminating zero, which CB_GETLBTEXTLEN leaves out.
CString ComboItem(CWnd* combo, int index)
{
    const int length = static_cast<int>(combo->SendMessage(CB_GETLBTEXTLEN, index));
    if (length < 0)
        return CString();
    CString text;
    combo->SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
    text.ReleaseBuffer(length);
    return text;
}

// The five default decimals show in the results: 33.333333 comes out as 33.33333 in the percentage
// test.
DecimalValue Decimal(double v, int decimals = 5)
{
    DecimalValue d(decimals);
    d.FromDouble(v);
    return d;
}

CurrencyValue Amount(double v)
{
    CurrencyValue c = CurrencyValue::GivenZero();
    c.FromDouble(v);
    return c;
}

// Keeps one modeless dialog alive for a test, so that its controls and focus can be inspected
// after each exchange. Message boxes are answered by a hook and their texts collected in `boxes`,
// which a test clears itself where it needs to tell one exchange's messages from the last one's.
class DdxValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestPreferences::Install();
        VlRegisterComboBoxClass();
        InitDecimalWholeNumbers();
        InitCurrencyPatternLists();
        InitDateFormatLists();
        ASSERT_TRUE(dlg.CreateIndirect(ValuesTemplate()));
        // The focus moves only inside a shown, active window.
        dlg.ShowWindow(SW_SHOW);
        dlg.SetActiveWindow();
        VlPumpPendingMessages();
        // Answering IDOK here keeps a refusal from waiting for a user. The icon check applies to
        // every box a test raises, so a message with another icon fails the test even if its text
        // is right.
        m_oldHook = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text);
            EXPECT_EQ(type & MB_ICONMASK, MB_ICONEXCLAMATION) << text;
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook captures `this`, so the previous one goes back before the fixture is destroyed.
        VlSetMessageBoxHook(m_oldHook);
        dlg.DestroyWindow();
        TestPreferences::Remove();
    }
    // Installs `f` as the dialog's exchange and runs it: TRUE moves control to value, FALSE value
    // to control. The result is FALSE when the exchange was refused. `f` stays installed
    // afterwards, and the tests' lambdas hold their locals by reference, so no further exchange
    // may run once the test body has ended.
    BOOL Run(BOOL save, std::function<void(CDataExchange*)> f)
    {
        dlg.exchange = std::move(f);
        return dlg.UpdateData(save);
    }
    // Saves `typed` from the edit; FALSE (and the message in boxes) when refused.
    BOOL SaveTyped(const char* typed, std::function<void(CDataExchange*)> f)
    {
        SetText(&dlg, IDC_EDIT, typed);
        return Run(TRUE, std::move(f));
    }
    CString Shown() { return GetText(&dlg, IDC_EDIT); }
    // Looks for `message` as part of the latest box, so a test may name just the telling words,
    // and checks that the focus went to the edit. The ASSERT leaves only this helper; the calling
    // test carries on.
    void ExpectRefused(const char* message)
    {
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find(message), std::string::npos) << boxes.back();
        EXPECT_EQ(FocusId(&dlg), IDC_EDIT);
    }

    CValuesDlg dlg;
    std::vector<std::string> boxes;
    VlMessageBoxHook m_oldHook;
};

TEST_F(DdxValues, PercentagesShowTheirNormalForm)
{
    DecimalValue value = Decimal(33.333333);
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_Percentage(pDX, IDC_EDIT, value, 1); }));
    EXPECT_EQ(Shown(), "33.33333%");

    // Saving also rewrites the edit: no load runs between SaveTyped and Shown, yet " 12.50 % " has
    // become "12.5%".
    for (const char* typed : {"12.5", "12.5%", " 12.50 % "}) {
        EXPECT_TRUE(SaveTyped(typed, [&](CDataExchange* pDX) { DDX_Percentage(pDX, IDC_EDIT, value, 1); }));
        EXPECT_EQ(value.Compare(Decimal(12.5)), 0) << typed;
        EXPECT_EQ(Shown(), "12.5%") << typed;
    }
    // A text that is not a percentage as a whole: refused with flag 1, ignored without it.
    for (const char* typed : {"--", "12.50abc", "1.2.3%"}) {
        // Emptied for each text, so that an earlier refusal's box cannot stand in for a missing
        // one.
        boxes.clear();
        EXPECT_FALSE(SaveTyped(typed, [&](CDataExchange* pDX) { DDX_Percentage(pDX, IDC_EDIT, value, 1); }));
        ExpectRefused("Invalid percentage");
        EXPECT_EQ(Shown(), typed);
    }
    boxes.clear();
    // With flag 0 the bad text is dropped: the save succeeds, and the edit goes back to the 12.5
    // that the refusals above left in `value`.
    EXPECT_TRUE(SaveTyped("--", [&](CDataExchange* pDX) { DDX_Percentage(pDX, IDC_EDIT, value, 0); }));
    EXPECT_EQ(Shown(), "12.5%");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DdxValues, MeasurementsInThePreferredUnits)
{
    // With this setting lengths show in centimetres, while the value itself stays in inches: 1.5 *
    // 2.54 = 3.81.
    TestPreferences::ints["MeasurementUnits"] = 2;
    DecimalValue inches = Decimal(1.5);
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_Measurement(pDX, IDC_EDIT, inches, 0); }));
    EXPECT_EQ(Shown(), "3.81 cm");
    // A unit typed with the number wins over the preferred one: 72 points are one inch, which is
    // then shown as 2.54 cm.
    EXPECT_TRUE(SaveTyped("72 pt", [&](CDataExchange* pDX) { DDX_Measurement(pDX, IDC_EDIT, inches, 1); }));
    EXPECT_EQ(inches.Compare(Decimal(1)), 0);
    EXPECT_EQ(Shown(), "2.54 cm");

    // Flag 4 refuses zero, whereas flag 8 below is tried with a number under zero. Flag 1 refuses
    // text that is no measurement.
    EXPECT_FALSE(SaveTyped("0", [&](CDataExchange* pDX) { DDX_Measurement(pDX, IDC_EDIT, inches, 4); }));
    ExpectRefused("A positive measurement is expected here.");
    EXPECT_FALSE(SaveTyped("-1", [&](CDataExchange* pDX) { DDX_Measurement(pDX, IDC_EDIT, inches, 8); }));
    ExpectRefused("A non-negative measurement is expected here.");
    EXPECT_FALSE(SaveTyped("--", [&](CDataExchange* pDX) { DDX_Measurement(pDX, IDC_EDIT, inches, 1); }));
    ExpectRefused("Invalid measurement");
    EXPECT_EQ(inches.Compare(Decimal(1)), 0); // every refusal left the value alone
}

TEST_F(DdxValues, RangeChecksTellTheLimitsOnlyWhenSaving)
{
    const DecimalValue& low = DecimalWholeNumber(0);
    const DecimalValue& high = DecimalWholeNumber(100);
    DecimalValue value = Decimal(150);
    int result = 0;
    // While loading, the check just reports how the value compares, without a box: 150 gives 1
    // although it is over the upper limit.
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { result = DDV_PercentageRange(pDX, value, low, high); }));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(boxes.empty());

    // The order matters: DDX_Percentage first stores the typed 150 in `value`, and the range check
    // then judges that new value.
    EXPECT_FALSE(SaveTyped("150", [&](CDataExchange* pDX) {
        DDX_Percentage(pDX, IDC_EDIT, value, 1);
        DDV_PercentageRange(pDX, value, low, high);
    }));
    ExpectRefused("A percentage between 0% and 100% is expected.");
    EXPECT_TRUE(SaveTyped("50", [&](CDataExchange* pDX) {
        DDX_Percentage(pDX, IDC_EDIT, value, 1);
        result = DDV_PercentageRange(pDX, value, low, high);
    }));
    EXPECT_EQ(result, 1); // above the minimum

    // The limits in the message follow the preferred unit too: the upper limit of 1 inch reads
    // 25.4 mm.
    TestPreferences::ints["MeasurementUnits"] = 1;
    DecimalValue inches = Decimal(-1);
    EXPECT_FALSE(Run(TRUE, [&](CDataExchange* pDX) {
        // The range check gets no control id. With no DDX call before it, this names the edit as
        // the control that takes the focus on a refusal.
        pDX->PrepareEditCtrl(IDC_EDIT);
        DDV_MeasurementRange(pDX, inches, DecimalWholeNumber(0), DecimalWholeNumber(1));
    }));
    ExpectRefused("A measurement between 0 mm and 25.4 mm is expected.");
}

TEST_F(DdxValues, WholeNumbersBetweenLimits)
{
    int value = 15;
    // Loading pulls a value outside the limits to the nearest one and changes the variable as
    // well, so 15 becomes 10 in both places.
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_IntRange(pDX, IDC_EDIT, value, 1, 10, 0); }));
    EXPECT_EQ(Shown(), "10");
    EXPECT_EQ(value, 10);
    // The "no value" marker is exempt from that: it shows as an empty edit instead of a limit.
    value = kNoIntValue;
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_IntRange(pDX, IDC_EDIT, value, 1, 10, 0); }));
    EXPECT_EQ(Shown(), "");

    // Flag 1 lets a number outside the limits through, as with 99; flag 2 refuses an empty edit,
    // which otherwise stores kNoIntValue. `stored` is compared just for accepted rows, so its 0 in
    // the refused ones means nothing.
    struct Case {
        const char* typed;
        int flags;
        bool accepted;
        int stored;
        const char* message;
    } cases[] = {
        {" 7 ", 0, true, 7, nullptr},
        {"11", 0, false, 0, "The maximum value you may enter here is 10"},
        {"0", 0, false, 0, "The minimum value you may enter here is 1"},
        {"abc", 0, false, 0, "A number is expected here"},
        {"", 0, true, kNoIntValue, nullptr},
        {"", 2, false, 0, "A number is expected here"},
        {"99", 1, true, 99, nullptr},
    };
    for (const Case& c : cases) {
        // None of the rows stores 5, so an accepted row must really have written its result.
        value = 5;
        boxes.clear();
        EXPECT_EQ(SaveTyped(c.typed, [&](CDataExchange* pDX) { DDX_IntRange(pDX, IDC_EDIT, value, 1, 10, c.flags); }) !=
                      FALSE,
                  c.accepted)
            << c.typed;
        if (c.accepted) {
            EXPECT_EQ(value, c.stored) << c.typed;
            EXPECT_TRUE(boxes.empty()) << c.typed;
        } else {
            ExpectRefused(c.message);
        }
    }
}

TEST_F(DdxValues, TimesOfDay)
{
    TimeOfDay time;
    // Times are minutes since midnight: 19 * 60 + 30 = 1170, shown as 7:30pm.
    time.minutes = 19 * 60 + 30;
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_TimeOfDay(pDX, IDC_EDIT, time, 0); }));
    EXPECT_EQ(Shown(), "7:30pm");

    // Without am or pm, 8:15 is taken as morning, 495 minutes.
    EXPECT_TRUE(SaveTyped(" 8:15 ", [&](CDataExchange* pDX) { DDX_TimeOfDay(pDX, IDC_EDIT, time, 1); }));
    EXPECT_EQ(time.minutes, 8 * 60 + 15);
    EXPECT_EQ(Shown(), " 8:15 "); // a good time is not rewritten while saving

    // The box holds both the reason and the expected format, and the time keeps the 495 minutes
    // saved before.
    EXPECT_FALSE(SaveTyped("7:60", [&](CDataExchange* pDX) { DDX_TimeOfDay(pDX, IDC_EDIT, time, 0); }));
    ExpectRefused("Invalid Minute");
    EXPECT_NE(boxes.back().find("Expected format is 'HH:MMam/pm', e.g. '7:30pm'."), std::string::npos);
    EXPECT_EQ(time.minutes, 8 * 60 + 15);

    EXPECT_FALSE(SaveTyped("  ", [&](CDataExchange* pDX) { DDX_TimeOfDay(pDX, IDC_EDIT, time, 1); }));
    ExpectRefused("A time is required here");
    // Blank text without flag 1 clears the time, and here the edit is rewritten: the two spaces
    // are gone.
    EXPECT_TRUE(SaveTyped("  ", [&](CDataExchange* pDX) { DDX_TimeOfDay(pDX, IDC_EDIT, time, 0); }));
    EXPECT_FALSE(time.IsGiven());
    EXPECT_EQ(Shown(), "");
    // Flag 2 lets text that is no time pass without a refusal.
    EXPECT_TRUE(SaveTyped("nonsense", [&](CDataExchange* pDX) { DDX_TimeOfDay(pDX, IDC_EDIT, time, 2); }));
}

TEST_F(DdxValues, AmountsThroughTheDataEntryPatterns)
{
    CurrencyValue amount = Amount(1234.5);
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 0); }));
    // 0xA3 is the pound sign in the ANSI code page. The literal is split because a hex escape
    // takes in every hex digit that follows, so the "1" would become part of it.
    EXPECT_EQ(Shown(), "\xA3" "1,234.50");

    EXPECT_TRUE(SaveTyped("\xA3 1 234", [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 0); }));
    EXPECT_EQ(amount.Compare(Amount(1234)), 0);

    EXPECT_FALSE(SaveTyped("abc", [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 0); }));
    ExpectRefused("Invalid amount. The format for currency entry is currently \xA3X.Y (or (\xA3X.Y) for negative "
                  "amounts). E.g. \xA3" "10.25");
    // Zero counts as positive here: flag 4 refuses "0" with the message for positive amounts.
    EXPECT_FALSE(SaveTyped("0", [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 4); }));
    ExpectRefused("A positive amount is not allowed here");
    // Parentheses mark a negative amount, so "(3)" is -3 and flag 8 refuses it.
    EXPECT_FALSE(SaveTyped("(3)", [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 8); }));
    ExpectRefused("A negative amount is not allowed here");
    EXPECT_FALSE(SaveTyped("", [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 1); }));
    ExpectRefused("A currency value is required here");

    EXPECT_TRUE(SaveTyped(" ", [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 0); }));
    EXPECT_FALSE(amount.IsGiven());
    EXPECT_EQ(Shown(), "");
}

TEST_F(DdxValues, CurrencyPatternListIsFilledOnceAndChoosesByPosition)
{
    const CStringArray& patterns = PositiveCurrencyPatterns();
    CString pattern = "S X.Y";
    // Each entry shows the pattern with S replaced by the currency sign, followed by an example
    // amount. "S X.Y" is the third pattern, hence selection 2.
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_CurrencyPatternCombo(pDX, IDC_COMBO, pattern, patterns); }));
    CWnd* combo = dlg.GetDlgItem(IDC_COMBO);
    ASSERT_EQ(combo->SendMessage(CB_GETCOUNT), patterns.GetSize());
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 2);
    EXPECT_EQ(ComboItem(combo, 2), "\xA3 X.Y, e.g. \xA3 1,234,567.89");

    // Loading again does not fill twice; an unknown pattern selects the first entry.
    pattern = "not a pattern";
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_CurrencyPatternCombo(pDX, IDC_COMBO, pattern, patterns); }));
    EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), patterns.GetSize());
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 0);

    // The save goes by position and stores the pattern itself, not the text shown: entry 12 gives
    // "X.YS#blue".
    combo->SendMessage(CB_SETCURSEL, 12);
    ASSERT_TRUE(Run(TRUE, [&](CDataExchange* pDX) { DDX_CurrencyPatternCombo(pDX, IDC_COMBO, pattern, patterns); }));
    EXPECT_EQ(pattern, "X.YS#blue");
}

TEST_F(DdxValues, DateFormatListShowsLabelsWithTodayAsExample)
{
    const CStringArray& formats = OutputDateFormats();
    const CStringArray& labels = OutputDateFormatLabels();
    // The position is looked up, and checked before use, because it indexes the formats, the
    // labels and the combo's entries alike.
    const int index = FindString(formats, "(dd(/mm/yyyy", TRUE);
    ASSERT_GE(index, 0);
    CString format = "(dd(/mm/yyyy";
    ASSERT_TRUE(Run(FALSE, [&](CDataExchange* pDX) { DDX_DateFormatCombo(pDX, IDC_COMBO, format, formats, labels); }));
    CWnd* combo = dlg.GetDlgItem(IDC_COMBO);
    ASSERT_EQ(combo->SendMessage(CB_GETCOUNT), formats.GetSize());
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), index);
    DateValue today;
    today.SetToday();
    EXPECT_EQ(ComboItem(combo, index), labels[index] + ", e.g. " + today.Format("(dd(/mm/yyyy"));
    const int days = FindString(formats, "days", TRUE);
    ASSERT_GE(days, 0);
    // Today has no age in days to show, so this format's example is a question mark.
    EXPECT_EQ(ComboItem(combo, days), "age in days, e.g. ?");

    combo->SendMessage(CB_SETCURSEL, days);
    ASSERT_TRUE(Run(TRUE, [&](CDataExchange* pDX) { DDX_DateFormatCombo(pDX, IDC_COMBO, format, formats, labels); }));
    EXPECT_EQ(format, "days");
}

// Runs the real modal loop, where Return presses the default OK button and so saves. It stands
// outside the fixture and installs and removes the preferences itself.
TEST(DdxValuesModal, ARefusedAmountKeepsTheDialogOpenWithItsMessage)
{
    TestPreferences::Install();
    CValuesDlg dlg;
    CurrencyValue amount = Amount(5);
    // Set before DoModal, because the opening dialog already loads the edit through it; the script
    // sees 5.00 at once.
    dlg.exchange = [&](CDataExchange* pDX) { DDX_Currency(pDX, IDC_EDIT, amount, 8); };
    VlDialogScript script;
    bool stayedOpen = false;
    int focus = 0;
    script
        .OnDialog([&](CDialog* d) {
            EXPECT_EQ(GetText(d, IDC_EDIT), "\xA3" "5.00");
            TypeInto(d, IDC_EDIT, "(12)");
            PressKey(d, VK_RETURN);
            // Both facts must be read here, between the two Returns: the second one is accepted
            // and closes the dialog.
            stayedOpen = IsWindow(d->GetSafeHwnd()) && d->IsWindowVisible();
            focus = FocusId(d);
            TypeInto(d, IDC_EDIT, "12.5");
            PressKey(d, VK_RETURN);
        })
        .AnswerMessageBox(IDOK, "A negative amount is not allowed here");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focus, IDC_EDIT);
    EXPECT_EQ(amount.Compare(Amount(12.5)), 0);
    // The streamed text is evaluated only if the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
    TestPreferences::Remove();
}

} // namespace
