// Radio groups, combo boxes and spin controls exchanged against integers, and the check of
// a percentage split.
#include "controls/combo_functions.h"

#include "controls/control_ddx.h"
#include "controls/item_boxes.h"
#include "platform/windows/app.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/messages.h"
#include "platform/testing/testing.h"
#include "platform/controls/updown.h"
#include "values/numbers/decimal_value.h"

#include <gtest/gtest.h>

namespace {

// The static IDC_RADIO_NOTE takes 102, between the first two radio buttons, so an index in the
// group cannot be had by subtracting ids: IDC_RADIO3 is 104, three above the first, yet its index
// is 2.
enum {
    IDC_RADIO1 = 101,
    IDC_RADIO_NOTE,
    IDC_RADIO2,
    IDC_RADIO3,
    IDC_AFTER_GROUP,
    IDC_COMBO = 201,
    IDC_ITEM_COMBO,
    IDC_VALUE_COMBO,
    IDC_EDIT = 301,
    IDC_SPIN,
    IDC_LONELY_EDIT,
};

// The ordinal names one of the system's predefined window classes. The up-down control has a class
// name instead, which is why SetUp fills that item by hand.
VlDialogItem Item(int id, int ordinal, DWORD style, short y, short cy = 12)
{
    VlDialogItem i;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = ordinal;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = 5, i.y = y, i.cx = 90, i.cy = cy;
    return i;
}

// Each test gets a new dialog, so selections, fills and spin ranges do not carry over from one
// test to the next.
class ComboFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 200, t.cy = 240;
        VlDialogItem spin;
        spin.id = IDC_SPIN;
        spin.className = UPDOWN_CLASS;
        // UDS_AUTOBUDDY makes the up-down take the window before it in z-order as its buddy, so
        // its place in the item list decides which edit it serves.
        spin.style = WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
        spin.x = 100, spin.y = 150, spin.cx = 10, spin.cy = 12;
        // The order of this list matters. WS_GROUP on IDC_RADIO1 and on IDC_AFTER_GROUP marks
        // where the radio group begins and where the next one starts, and the spin has to come
        // straight after IDC_EDIT to be paired with it.
        t.items = {Item(IDC_RADIO1, 0x80, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5),
                   Item(IDC_RADIO_NOTE, 0x82, 0, 18, 8),
                   Item(IDC_RADIO2, 0x80, BS_AUTORADIOBUTTON, 28),
                   Item(IDC_RADIO3, 0x80, BS_AUTORADIOBUTTON, 41),
                   Item(IDC_AFTER_GROUP, 0x80, BS_AUTORADIOBUTTON | WS_GROUP, 54),
                   Item(IDC_COMBO, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL, 70, 80),
                   Item(IDC_ITEM_COMBO, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL, 90, 80),
                   Item(IDC_VALUE_COMBO, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL, 110, 80),
                   Item(IDC_EDIT, 0x81, WS_BORDER | WS_TABSTOP, 150),
                   spin,
                   Item(IDC_LONELY_EDIT, 0x81, WS_BORDER, 170)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        // Set before the binding below, which decides from this flag whether the box is rebuilt as
        // an owner-drawn one.
        itemCombo.m_bKeepRecords = TRUE;
        CDataExchange dx(&dlg, FALSE);
        DDX_ControlFont(&dx, IDC_ITEM_COMBO, itemCombo);
    }
    // The window goes while itemCombo, still bound to one of its controls, is alive; left to the
    // destructors, itemCombo would go first, being declared after dlg.
    void TearDown() override { dlg.DestroyWindow(); }

    int Checked(int id) { return static_cast<int>(dlg.SendDlgItemMessage(id, BM_GETCHECK)); }
    // Gives -1 (CB_ERR) when nothing is selected.
    int Sel(int id) { return static_cast<int>(dlg.SendDlgItemMessage(id, CB_GETCURSEL)); }
    int Count(int id) { return static_cast<int>(dlg.SendDlgItemMessage(id, CB_GETCOUNT)); }
    // The cast is unchecked, so the id has to be that of a combo box.
    CString ItemText(int id, int index)
    {
        CComboBox* box = static_cast<CComboBox*>(dlg.GetDlgItem(id));
        CString text;
        box->GetLBText(index, text);
        return text;
    }
    // The value is a local copy that the exchange may overwrite, and the copy is returned: after a
    // save it is what was read from the controls. The exchange is a plain function pointer, so
    // only lambdas without captures fit here.
    int Exchange(bool save, int value, void (*run)(CDataExchange*, int&))
    {
        CDataExchange dx(&dlg, save ? TRUE : FALSE);
        run(&dx, value);
        return value;
    }

    CDialog dlg;
    CItemComboBox itemCombo;
};

TEST_F(ComboFunctionsTest, RadioIndexRangeClampsOnLoadingAndCountsOnlyRadioButtons)
{
    auto radio = [](CDataExchange* dx, int& v) { DDX_RadioIndexRange(1, 3, dx, IDC_RADIO1, v); };
    struct Case {
        int value;
        // The button expected after loading. With a range of 1 to 3, value 2 has index 2 - 1 = 1,
        // which is IDC_RADIO2; 0 is raised to 1 and 7 is cut to 3.
        int checkedId;
    } cases[] = {{0, IDC_RADIO1}, {1, IDC_RADIO1}, {2, IDC_RADIO2}, {3, IDC_RADIO3}, {7, IDC_RADIO3}};
    for (const Case& c : cases) {
        Exchange(false, c.value, radio);
        for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
            EXPECT_EQ(Checked(id), id == c.checkedId ? 1 : 0) << c.value;
        // Saving starts from -99, a value no button stands for, so the result must come from the
        // buttons. For 7 it is min(max(7, 1), 3) = 3.
        EXPECT_EQ(Exchange(true, -99, radio), std::min(std::max(c.value, 1), 3));
    }
    // The last case left IDC_RADIO3 checked. It is the fourth control of the group but the third
    // button, hence 2.
    EXPECT_EQ(GetCheckedRadioIndex(dlg.GetDlgItem(IDC_RADIO1)), 2); // the static is not counted
    for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
        dlg.SendDlgItemMessage(id, BM_SETCHECK, 0);
    EXPECT_EQ(GetCheckedRadioIndex(dlg.GetDlgItem(IDC_RADIO1)), -1);
    // The index -1 plus the minimum 1 gives 0, and the 5 passed in is overwritten. A caller has to
    // expect this value outside the range.
    EXPECT_EQ(Exchange(true, 5, radio), 0); // none checked: one below the minimum
}

TEST_F(ComboFunctionsTest, SetCheckedRadioIndexStaysInsideTheGroup)
{
    // Checked first, so that a walk running past the end of the group would show by clearing it.
    dlg.SendDlgItemMessage(IDC_AFTER_GROUP, BM_SETCHECK, 1);
    SetCheckedRadioIndex(dlg.GetDlgItem(IDC_RADIO1), 1);
    EXPECT_EQ(Checked(IDC_RADIO1), 0);
    EXPECT_EQ(Checked(IDC_RADIO2), 1);
    EXPECT_EQ(Checked(IDC_RADIO3), 0);
    EXPECT_EQ(Checked(IDC_AFTER_GROUP), 1);
    EXPECT_EQ(GetCheckedRadioIndex(dlg.GetDlgItem(IDC_RADIO1)), 1);
    SetCheckedRadioIndex(dlg.GetDlgItem(IDC_RADIO1), 5); // out of range clears the group
    EXPECT_EQ(GetCheckedRadioIndex(dlg.GetDlgItem(IDC_RADIO1)), -1);
}

TEST_F(ComboFunctionsTest, ComboChoiceFillsOnceAndExchangesTheValueOfTheChosenItem)
{
    // The same expectations hold for a plain combo box and for one that keeps records.
    for (int id : {IDC_COMBO, IDC_ITEM_COMBO}) {
        // This lambda captures the id, so it cannot be passed to Exchange and makes its own
        // exchange object.
        auto exchange = [id](bool save, int value, CDialog& d) {
            CDataExchange dx(&d, save ? TRUE : FALSE);
            DDX_ComboChoice(10, 12, &dx, id, value, "Black, Tortie (Blue, Cream) ,Chocolate");
            return value;
        };
        exchange(false, 11, dlg);
        ASSERT_EQ(Count(id), 3) << id; // the comma in parentheses does not split
        // The blanks around an entry are dropped, while the comma and blank inside the parentheses
        // are kept.
        EXPECT_STREQ(ItemText(id, 1), "Tortie (Blue, Cream)");
        // The index is the value less the minimum: 11 - 10 = 1.
        EXPECT_EQ(Sel(id), 1);
        EXPECT_EQ(exchange(true, 0, dlg), 11);
        // Out of range values are clamped; a second load does not fill again.
        exchange(false, 99, dlg);
        EXPECT_EQ(Count(id), 3);
        EXPECT_EQ(Sel(id), 2);
        EXPECT_EQ(exchange(true, 0, dlg), 12);
        exchange(false, -4, dlg);
        EXPECT_EQ(Sel(id), 0);
        EXPECT_EQ(exchange(true, 0, dlg), 10);
        // Nothing selected gives the minimum.
        dlg.SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(-1));
        // Unlike the radio group, which gives one below the minimum, the combo box gives the
        // minimum itself.
        EXPECT_EQ(exchange(true, 77, dlg), 10);
    }
}

TEST_F(ComboFunctionsTest, ComboChoiceKeepsNoMoreItemsThanValuesAndTakesImages)
{
    int value = 0;
    {
        CDataExchange dx(&dlg, FALSE);
        // The range 0 to 1 has room for two items, so "Three" and its image 9 are dropped. Images
        // go with texts by position.
        DDX_ComboChoice(0, 1, &dx, IDC_ITEM_COMBO, value, "One,Two,Three", "5, 7, 9");
    }
    ASSERT_EQ(Count(IDC_ITEM_COMBO), 2);
    EXPECT_EQ(itemCombo.GetItemImage(0), 5);
    EXPECT_EQ(itemCombo.GetItemImage(1), 7);
    // An empty range reads as -1.
    CDataExchange save(&dlg, TRUE);
    DDX_ComboChoice(3, 2, &save, IDC_ITEM_COMBO, value, "One");
    EXPECT_EQ(value, -1);
}

TEST_F(ComboFunctionsTest, ComboValueSelectsByItemValue)
{
    // The values run parallel to the texts and are out of order, one of them negative, so an index
    // taken for a value would show at once.
    CArray<int, int> values;
    for (int v : {40, -2, 7})
        values.Add(v);
    CStringArray texts;
    for (const char* t : {"Forty", "Minus two", "Seven"})
        texts.Add(t);
    auto exchange = [&](bool save, int value) {
        CDataExchange dx(&dlg, save ? TRUE : FALSE);
        DDX_ComboValue(&dx, IDC_VALUE_COMBO, value, values, texts);
        return value;
    };
    exchange(false, -2);
    ASSERT_EQ(Count(IDC_VALUE_COMBO), 3);
    EXPECT_EQ(Sel(IDC_VALUE_COMBO), 1);
    EXPECT_EQ(exchange(true, 0), -2);
    exchange(false, 8); // no item has it: the selection stays
    EXPECT_EQ(Sel(IDC_VALUE_COMBO), 1);
    exchange(false, 7);
    EXPECT_EQ(exchange(true, 0), 7);
    dlg.SendDlgItemMessage(IDC_VALUE_COMBO, CB_SETCURSEL, static_cast<WPARAM>(-1));
    // With nothing selected the first item's value is read, 40, and not the smallest, which is -2.
    EXPECT_EQ(exchange(true, 0), 40);
}

TEST_F(ComboFunctionsTest, SpinRangeGoesToTheUpDownAfterTheEdit)
{
    auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_SPIN));
    {
        CDataExchange dx(&dlg, FALSE);
        // The range is set through the edit's id; the up-down is found from there.
        SetSpinRange(&dx, IDC_EDIT, 1, 99);
        SetSpinRange(&dx, 9999, 1, 99); // no such control: nothing happens
    }
    int lower = 0, upper = 0;
    spin->GetRange(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 99);
    // One below the upper bound, so the first key press can still move and the second meets the
    // limit.
    spin->SetPos(98);
    // The arrow keys work because of UDS_ARROWKEYS. Each press is sent straight to the up-down,
    // without going through its edit.
    dlg.GetDlgItem(IDC_SPIN)->SendMessage(WM_KEYDOWN, VK_UP, 1);
    dlg.GetDlgItem(IDC_SPIN)->SendMessage(WM_KEYUP, VK_UP, 0xC0000001);
    EXPECT_EQ(spin->GetPos(), 99);
    dlg.GetDlgItem(IDC_SPIN)->SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(spin->GetPos(), 99); // the upper end holds
    // The bounds are cut to 16 bits, as the control keeps them.
    SetSpinRangeById(&dlg, IDC_EDIT, -70000, 70000);
    spin->GetRange(lower, upper);
    // Worked out, -70000 keeps the low 16 bits 61072, which read as a signed short is -4464; 70000
    // becomes 4464 in the same way. Bounds outside the range of a short therefore wrap and are not
    // clamped.
    EXPECT_EQ(lower, static_cast<short>(-70000 & 0xFFFF));
    EXPECT_EQ(upper, static_cast<short>(70000 & 0xFFFF));
}

// The outcome of Parse is not looked at, so the texts used with this have to be readable numbers.
DecimalValue Percent(const char* text)
{
    DecimalValue v(5);
    v.Parse(text);
    return v;
}

TEST(CheckPercentageSplit, AcceptsExactHundredsAndExplainsRefusals)
{
    const DecimalValue thirds[] = {Percent("33.33333"), Percent("33.33333")};
    const DecimalValue last = Percent("33.33334");
    // The count covers the array only; the share passed by pointer is added to it: 33.33333 +
    // 33.33333 + 33.33334 = 100 exactly. No rounding margin is needed.
    EXPECT_STREQ(CheckPercentageSplit(2, thirds, &last, "litter", "shares"), "");
    const DecimalValue whole[] = {Percent("100")};
    // A null pointer means there is no further share.
    EXPECT_STREQ(CheckPercentageSplit(1, whole, nullptr, "litter", "shares"), "");

    // Both amounts are acceptable alone, but 50 + 49 = 99, so only the total is refused. The two
    // words passed in are worked into the message.
    const DecimalValue short99[] = {Percent("50"), Percent("49")};
    EXPECT_STREQ(CheckPercentageSplit(2, short99, nullptr, "litter", "shares"),
                 "The shares given here must add up to 100.\n(each litter is expressed as a percentage of the "
                 "total litter available)");
    // The total is exactly 100, so the refusal comes from the zero share alone.
    const DecimalValue zero[] = {Percent("0"), Percent("100")};
    EXPECT_STREQ(CheckPercentageSplit(2, zero, nullptr, "litter", "shares"),
                 "All shares should be positive amounts between 1 and 100");
    const DecimalValue over[] = {Percent("100.00001")};
    const DecimalValue negative = Percent("-1");
    // The total is wrong here too, yet the message is the one about single amounts: these are
    // checked before the sum.
    EXPECT_STREQ(CheckPercentageSplit(1, over, nullptr, "litter", "shares"),
                 "All shares should be positive amounts between 1 and 100");
    // The share passed by pointer is held to the same limits as those in the array.
    EXPECT_STREQ(CheckPercentageSplit(1, whole, &negative, "litter", "shares"),
                 "All shares should be positive amounts between 1 and 100");
}

} // namespace
