// The data exchange routines: every routine in both directions, and the values each refuses.
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/support/comma_locale.h"

#include <cstring>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int IDC_EDIT = 100;
constexpr int IDC_CHECK = 101;
constexpr int IDC_R1 = 102;
constexpr int IDC_R2 = 103;
constexpr int IDC_R3 = 104;
constexpr int IDC_LIST = 105;

// A list box of the test's own, answering the list messages the exchange sends, so the
// exchange is checked against the protocol rather than against one implementation.
class FixtureList : public CWnd {
public:
    std::vector<CString> items;
    // -1 means no selection, the same value as LB_ERR.
    int sel = -1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // Answer says whether it handled the message. The rest goes to CWnd, which the window
        // needs for creation, painting and destruction.
        return Answer(message, wParam, lParam, result) ? result : CWnd::WindowProc(message, wParam, lParam);
    }
    bool Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
    {
        // The cast goes through a signed type so that an index of -1, sent as a huge unsigned
        // WPARAM, is -1 again here.
        const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
        switch (message) {
        case LB_ADDSTRING: items.emplace_back(reinterpret_cast<LPCSTR>(lParam)); result = static_cast<LRESULT>(items.size()) - 1; return true;
        case LB_GETCURSEL: result = sel; return true;
        // An index outside the list clears the selection: with three items, 3 and -1 both give -1.
        case LB_SETCURSEL: sel = index >= 0 && index < static_cast<int>(items.size()) ? index : -1; result = sel; return true;
        case LB_GETTEXTLEN: result = index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].GetLength() : LB_ERR; return true;
        case LB_GETTEXT:
            if (index < 0 || index >= static_cast<int>(items.size())) {
                result = LB_ERR;
                return true;
            }
            // The message carries no buffer size, so the sender must first ask for LB_GETTEXTLEN
            // and leave room for the terminator.
            std::strcpy(reinterpret_cast<char*>(lParam), items[static_cast<size_t>(index)].GetString());
            result = items[static_cast<size_t>(index)].GetLength();
            return true;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT: {
            // Both searches start at the first item, ignore case and stop at the first hit. For
            // "ches" the prefix search finds "Chestnut" at 2, while the exact search gives LB_ERR.
            const CString want = reinterpret_cast<LPCSTR>(lParam);
            result = LB_ERR;
            for (size_t i = 0; i < items.size(); ++i) {
                const CString& s = items[i];
                const bool hit = message == LB_FINDSTRINGEXACT ? s.CompareNoCase(want) == 0
                                                               : s.Left(want.GetLength()).CompareNoCase(want) == 0;
                if (hit) {
                    result = static_cast<LRESULT>(i);
                    break;
                }
            }
            return true;
        }
        default: return false;
        }
    }
};

// Describes one control of the dialog template. The ordinal is the predefined window class, 0x80
// for a button and 0x81 for an edit; the left edge and the size are the same for all, so callers
// choose only the row.
VlDialogItem Item(int id, int ordinal, DWORD style, short y)
{
    VlDialogItem i;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = ordinal;
    i.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    i.x = 5, i.y = y, i.cx = 80, i.cy = 12;
    return i;
}

// A dialog whose exchange is a function that can be replaced, so each check can run its own DDX
// and DDV calls on the same window. Until one is set, an exchange does nothing.
class CExchangeDlg : public CDialog {
public:
    std::function<void(CDataExchange*)> exchange;
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
};

// Gives each test a real dialog with an edit, a three-state check box, three radio buttons and the
// list above, and collects the texts of message boxes in m_told instead of showing them.
class DdxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_list.items = {"Bay", "Black", "Chestnut"};
        g_list.sel = -1;
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 100, t.cy = 100;
        // Only the first radio button has WS_GROUP, which makes the three buttons one group. The
        // check box has three states so that the value 2 can be held.
        t.items = {Item(IDC_EDIT, 0x81, ES_AUTOHSCROLL, 5), Item(IDC_CHECK, 0x80, BS_AUTO3STATE, 20),
                   Item(IDC_R1, 0x80, BS_AUTORADIOBUTTON | WS_GROUP, 35), Item(IDC_R2, 0x80, BS_AUTORADIOBUTTON, 45),
                   Item(IDC_R3, 0x80, BS_AUTORADIOBUTTON, 55)};
        ASSERT_TRUE(m_dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        // The list is no predefined class, so it is created after the dialog and not from the
        // template. Its WS_GROUP ends the radio group before it.
        ASSERT_TRUE(g_list.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_GROUP, CRect(5, 100, 85, 140), &m_dlg,
                                  IDC_LIST));
        // Without this hook a refused value would open a message box and the test would wait for a
        // user.
        m_old = VlSetMessageBoxHook([this](const char* text, const char*, UINT) {
            m_told.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
        VlSetMessageBoxHook(std::move(m_old));
        m_dlg.DestroyWindow();
    }
    // Runs one exchange; true when it was accepted.
    bool Run(BOOL save, std::function<void(CDataExchange*)> f)
    {
        // UpdateData calls DoDataExchange, which calls f. With save TRUE the controls are read
        // into the variables, with FALSE the variables are written to the controls.
        m_dlg.exchange = std::move(f);
        return m_dlg.UpdateData(save) != FALSE;
    }
    CExchangeDlg m_dlg;
    FixtureList g_list;
    std::vector<std::string> m_told;
    VlMessageBoxHook m_old;
};

TEST_F(DdxTest, NumbersRoundTripAndBadTextsAreRefusedWithTheirMessage)
{
    // The message is null for a text that is accepted.
    struct Case {
        const char* text;
        bool accepted;
        const char* message;
    };
    // int
    const Case ints[] = {{"42", true, nullptr},       {" -7 ", true, nullptr},
                         {"2147483647", true, nullptr}, {"2147483648", false, vl::ddx::kEnterInteger},
                         {"12a", false, vl::ddx::kEnterInteger}, {"", false, vl::ddx::kEnterInteger},
                         {"1.5", false, vl::ddx::kEnterInteger}};
    // 2147483647 is the largest int. One more must be refused with the usual message, not wrapped
    // to a negative number. Spaces around a number are allowed.
    for (const Case& c : ints) {
        m_told.clear();
        vl::testing::SetText(&m_dlg, IDC_EDIT, c.text);
        // None of the texts means -99, so finding it afterwards proves that nothing was stored.
        int v = -99;
        EXPECT_EQ(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, v); }), c.accepted) << c.text;
        if (c.accepted) {
            // atoi skips the leading space and stops at the trailing one, so " -7 " gives -7 here
            // as well.
            EXPECT_EQ(v, std::atoi(c.text));
            EXPECT_TRUE(m_told.empty());
        } else {
            ASSERT_EQ(m_told.size(), 1u) << c.text;
            EXPECT_EQ(m_told[0], c.message);
            EXPECT_EQ(v, -99) << "a refused value leaves the member alone";
            // Focus must return to the edit, but this is only asked of a visible dialog.
            EXPECT_EQ(vl::testing::FocusId(&m_dlg) == IDC_EDIT || !m_dlg.IsWindowVisible(), true);
        }
    }
    // UINT refuses a sign, BYTE its range; long, short and the reals load and save.
    vl::testing::SetText(&m_dlg, IDC_EDIT, "-1");
    UINT u = 5;
    // A conversion that let the sign through would store 4294967295.
    EXPECT_FALSE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, u); }));
    EXPECT_EQ(m_told.back(), vl::ddx::kEnterPositiveInteger);
    // Above the largest int, so an exchange that went through a signed int would show a negative
    // number.
    u = 4000000000u;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, u); }));
    EXPECT_STREQ(vl::testing::GetText(&m_dlg, IDC_EDIT), "4000000000");
    u = 0;
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, u); }));
    EXPECT_EQ(u, 4000000000u);
    // One more than a BYTE holds; cutting it down would quietly give 0.
    vl::testing::SetText(&m_dlg, IDC_EDIT, "256");
    BYTE b = 0;
    EXPECT_FALSE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, b); }));
    short sh = -300;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, sh); }));
    // Cleared between writing and reading, so the value checked can only have come from the
    // control. The other types below do the same.
    sh = 0;
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, sh); }));
    EXPECT_EQ(sh, -300);
    long l = -123456789L;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, l); }));
    l = 0;
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, l); }));
    EXPECT_EQ(l, -123456789L);
    double d = 2.5e-3;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, d); }));
    // The small value is shown in plain decimals, not with an exponent.
    EXPECT_STREQ(vl::testing::GetText(&m_dlg, IDC_EDIT), "0.0025");
    d = 0;
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, d); }));
    EXPECT_DOUBLE_EQ(d, 2.5e-3);
    float f = 1.25f;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, f); }));
    f = 0;
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, f); }));
    EXPECT_FLOAT_EQ(f, 1.25f);
    // The C library's own parser would take "nan", "inf" and "0x10" as numbers, turn "1e999" into
    // infinity and read "1,5" as 1 up to the comma. The exchange has to refuse all five.
    for (const char* bad : {"nan", "inf", "0x10", "1e999", "1,5"}) {
        vl::testing::SetText(&m_dlg, IDC_EDIT, bad);
        EXPECT_FALSE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, d); })) << bad;
        EXPECT_EQ(m_told.back(), vl::ddx::kEnterNumber);
    }
}

// A German desktop: what a user types and what the dialog shows still use ".", the
// program's own decimal point, not the one the GUI engine handed to the C library.
TEST_F(DdxTest, RealNumbersIgnoreACommaDecimalLocale)
{
    CommaDecimalLocale german;
    // Not every system has such a locale installed, and without one the test would prove nothing.
    if (!german.Active())
        GTEST_SKIP() << "no comma-decimal locale to be had: " << german.Description();
    double d = 2.5e-3;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, d); }));
    // Formatting with the C library under this locale would give "0,0025".
    EXPECT_STREQ(vl::testing::GetText(&m_dlg, IDC_EDIT), "0.0025");
    vl::testing::SetText(&m_dlg, IDC_EDIT, "1.5");
    d = 0;
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Text(dx, IDC_EDIT, d); }));
    EXPECT_EQ(d, 1.5);
    vl::testing::SetText(&m_dlg, IDC_EDIT, "0.5");
    EXPECT_FALSE(Run(TRUE, [&](CDataExchange* dx) {
        DDX_Text(dx, IDC_EDIT, d);
        DDV_MinMaxDouble(dx, d, 1.0, 2.5);
    }));
    // The limits in the message must keep the point as well: 2.5, not 2,5.
    EXPECT_EQ(m_told.back(), "Please enter a number between 1 and 2.5.");
}

TEST_F(DdxTest, RangesAndLengthsNameTheirLimits)
{
    vl::testing::SetText(&m_dlg, IDC_EDIT, "0.5");
    double d = 0;
    // DDX_Text must come first, since it stores the 0.5 that DDV_MinMaxDouble then compares with
    // the limits.
    EXPECT_FALSE(Run(TRUE, [&](CDataExchange* dx) {
        DDX_Text(dx, IDC_EDIT, d);
        DDV_MinMaxDouble(dx, d, 1.0, 2.5);
    }));
    // A whole limit is written without decimals, as 1 and not 1.0.
    EXPECT_EQ(m_told.back(), "Please enter a number between 1 and 2.5.");
    UINT u = 0;
    vl::testing::SetText(&m_dlg, IDC_EDIT, "7");
    EXPECT_FALSE(Run(TRUE, [&](CDataExchange* dx) {
        DDX_Text(dx, IDC_EDIT, u);
        DDV_MinMaxUInt(dx, u, 10, 20);
    }));
    EXPECT_EQ(m_told.back(), "Please enter a number between 10 and 20.");
    // Loading never checks; DDV_MaxChars then limits the edit.
    CString s = "abcdef";
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) {
        DDX_Text(dx, IDC_EDIT, s);
        DDV_MaxChars(dx, s, 3);
    }));
    // The limit is set on the edit although the six characters already in it stay. That is why the
    // save below still finds too long a text and refuses it.
    EXPECT_EQ(m_dlg.SendDlgItemMessage(IDC_EDIT, EM_GETLIMITTEXT), 3);
    EXPECT_FALSE(Run(TRUE, [&](CDataExchange* dx) {
        DDX_Text(dx, IDC_EDIT, s);
        DDV_MaxChars(dx, s, 3);
    }));
    EXPECT_EQ(m_told.back(), "Please enter no more than 3 characters.");
    long l = 5;
    vl::testing::SetText(&m_dlg, IDC_EDIT, "5");
    // Limits are inclusive: 5 passes as the upper limit of -5 to 5 and of 0 to 5, and as both
    // limits of 5 to 5.
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) {
        DDX_Text(dx, IDC_EDIT, l);
        DDV_MinMaxLong(dx, l, -5, 5);
        DDV_MinMaxInt(dx, static_cast<int>(l), 5, 5);
        DDV_MinMaxDWord(dx, static_cast<DWORD>(l), 0, 5);
    }));
}

TEST_F(DdxTest, CheckBoxesRadioGroupsAndListsRoundTrip)
{
    for (int state : {0, 1, 2}) {
        int v = state;
        EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Check(dx, IDC_CHECK, v); }));
        v = -1;
        EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Check(dx, IDC_CHECK, v); }));
        EXPECT_EQ(v, state);
    }
    // The value is the position in the group, counted from 0, and not a control id. -1 means that
    // no button is checked, and 2 is IDC_R3.
    for (int index : {-1, 0, 2}) {
        int v = index;
        EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Radio(dx, IDC_R1, v); }));
        EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_R3), index == 2 ? BST_CHECKED : BST_UNCHECKED);
        // 7 is no position in a group of three, so it cannot pass for a result.
        v = 7;
        EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_Radio(dx, IDC_R1, v); }));
        EXPECT_EQ(v, index);
    }
    int idx = 1;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_LBIndex(dx, IDC_LIST, idx); }));
    EXPECT_EQ(g_list.sel, 1);
    CString text;
    // Reads the text of the item selected just above, index 1.
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_LBString(dx, IDC_LIST, text); }));
    EXPECT_STREQ(text, "Black");
    text = "ches";
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_LBString(dx, IDC_LIST, text); }));
    EXPECT_EQ(g_list.sel, 2) << "a prefix finds the item";
    // The failed search does not keep the old selection: it goes from 2 to none.
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_LBStringExact(dx, IDC_LIST, text); }));
    EXPECT_EQ(g_list.sel, -1) << "the exact form wants the whole text";
    idx = 5;
    // Nothing is selected after the exact search. Saving is still accepted and replaces the 5 with
    // -1.
    EXPECT_TRUE(Run(TRUE, [&](CDataExchange* dx) { DDX_LBIndex(dx, IDC_LIST, idx); }));
    EXPECT_EQ(idx, -1);
}

TEST_F(DdxTest, DdxControlTiesAnObjectToTheControlOnce)
{
    CEdit edit;
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Control(dx, IDC_EDIT, edit); }));
    ASSERT_NE(edit.GetSafeHwnd(), nullptr);
    edit.SetWindowText("tied");
    EXPECT_STREQ(vl::testing::GetText(&m_dlg, IDC_EDIT), "tied");
    // Exchanges run many times in a dialog's life, so tying the same object again must be accepted
    // and change nothing.
    EXPECT_TRUE(Run(FALSE, [&](CDataExchange* dx) { DDX_Control(dx, IDC_EDIT, edit); }));
    CEdit other;
    // The control already belongs to edit, and a window can have only one object, so a second one
    // is refused.
    EXPECT_FALSE(Run(FALSE, [&](CDataExchange* dx) { DDX_Control(dx, IDC_EDIT, other); }));
    m_dlg.DestroyWindow();
    EXPECT_EQ(edit.GetSafeHwnd(), nullptr) << "the object forgets the window with it";
}

} // namespace
