// Dialogs built from templates: the template forms, modal runs driven by a script, the
// keyboard (tab order, groups, default button, Enter, Escape, mnemonics) and a data exchange
// that refuses a value and keeps the dialog open.
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/msgloop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int IDC_NAME = 1001;
constexpr int IDC_AGE = 1002;
constexpr int IDC_REGISTERED = 1003;
// The two radio ids are neighbours because CheckRadioButton and GetCheckedRadioButton take the
// group as a range from first to last id. Tests that need one more control take 1006 upwards
// locally.
constexpr int IDC_MALE = 1004;
constexpr int IDC_FEMALE = 1005;

// Builds one control entry. A negative id becomes 0xFFFFFFFF, the "no id" value used for labels.
// WS_CHILD and WS_VISIBLE are added here, so callers pass just what is special to the control.
// Class ordinals are the predefined ones (0x80 button, 0x81 edit, 0x82 static, 0x85 combo box);
// with -1 the caller sets className itself. Position and size are in dialog units, not pixels.
VlDialogItem Item(const char* text, int id, int classOrdinal, DWORD style, short x, short y, short cx, short cy)
{
    VlDialogItem i;
    i.text = text;
    i.id = id < 0 ? 0xFFFFFFFFu : static_cast<DWORD>(id);
    i.classOrdinal = classOrdinal;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x, i.y = y, i.cx = cx, i.cy = cy;
    return i;
}

// The order of the items is part of the contract. It gives the tab order, puts each label right
// before the edit its access key leads to, and lets WS_GROUP on "Male" open the radio group that
// WS_GROUP on "OK" closes. Tests also address entries by index: 3 is the age edit, 5 and 6 the
// radio buttons, 7 OK and 8 Cancel, so a new item in the middle shifts what they check.
VlDialogTemplate AnimalTemplate(bool extended = false)
{
    VlDialogTemplate t;
    t.extended = extended;
    // DS_SETFONT is left out although a font is given: building the template adds it, which the
    // round-trip test expects.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 200, t.cy = 100;
    t.caption = "Animal";
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    t.items = {
        Item("&Name:", -1, 0x82, 0, 7, 9, 40, 8),
        Item("", IDC_NAME, 0x81, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 50, 7, 100, 12),
        Item("&Age:", -1, 0x82, 0, 7, 25, 40, 8),
        Item("", IDC_AGE, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 23, 40, 12),
        Item("&Registered", IDC_REGISTERED, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 7, 41, 80, 10),
        Item("&Male", IDC_MALE, 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 7, 55, 50, 10),
        Item("&Female", IDC_FEMALE, 0x80, BS_AUTORADIOBUTTON, 60, 55, 50, 10),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 90, 80, 50, 14),
        Item("Cancel", IDCANCEL, 0x80, BS_PUSHBUTTON | WS_TABSTOP, 145, 80, 50, 14),
    };
    return t;
}

// The dialog the modal and keyboard tests share. Its members start with values that pass both
// validations, so OK succeeds unless a test types something else, and an unchanged "Bella" after a
// run shows that nothing was saved.
class CAnimalDlg : public CDialog {
public:
    // The template given here serves DoModal. Tests that want a modeless window pass a template to
    // CreateIndirect themselves.
    CAnimalDlg() { InitModalIndirect(VlBuildDialogTemplate(AnimalTemplate())); }
    CString m_name = "Bella";
    int m_age = 3;
    int m_registered = 1;
    // Zero-based index into the radio group that starts at IDC_MALE, not an id: 0 is Male, 1 is
    // Female.
    int m_sex = 1;
    // Runs in both directions: members to controls when the dialog opens, controls to members on
    // OK. Each validation directly follows the exchange of its own control, which is how a refusal
    // puts the focus on the right field. Name comes before age, so with both wrong the name is
    // reported first.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 10);
        DDX_Text(pDX, IDC_AGE, m_age);
        DDV_MinMaxInt(pDX, m_age, 1, 99);
        DDX_Check(pDX, IDC_REGISTERED, m_registered);
        DDX_Radio(pDX, IDC_MALE, m_sex);
    }
};

using namespace vl::testing;

// Writes the template in the classic and the extended form and parses it again, checking fields
// from the header, the font block and items near the start, middle and end of the list.
TEST(DialogTemplate, BothFormsReadBackWhatWasWritten)
{
    for (bool extended : {false, true}) {
        VlDialogTemplate t = AnimalTemplate(extended);
        // Just the extended form has room for a help id, so the classic pass stores 0 and expects
        // 0 back.
        t.items[3].helpId = extended ? 77 : 0;
        // Three bytes is an odd length, so the item after this one needs padding before it starts.
        // The later checks on items 4, 5 and 8 would fail if the writer and the reader disagreed
        // about that padding.
        t.items[3].creationData = {1, 2, 3};
        const std::vector<BYTE> bytes = VlBuildDialogTemplate(t);
        VlDialogTemplate back;
        CString error;
        ASSERT_TRUE(VlParseDialogTemplate(bytes.data(), bytes.size(), back, &error)) << error.GetString();
        EXPECT_EQ(back.extended, extended);
        EXPECT_EQ(back.style, t.style | DS_SETFONT);
        EXPECT_STREQ(back.caption, "Animal");
        EXPECT_EQ(back.pointSize, 8);
        EXPECT_STREQ(back.typeface, "MS Sans Serif");
        // Fatal, because the checks below index into back.items up to 8.
        ASSERT_EQ(back.items.size(), t.items.size());
        EXPECT_STREQ(back.items[0].className, "STATIC");
        EXPECT_STREQ(back.items[1].className, "EDIT");
        EXPECT_STREQ(back.items[4].className, "BUTTON");
        EXPECT_EQ(back.items[0].id, 0xFFFFFFFFu) << "-1 means no id in both forms";
        EXPECT_EQ(back.items[3].id, static_cast<DWORD>(IDC_AGE));
        EXPECT_EQ(back.items[3].helpId, extended ? 77u : 0u);
        EXPECT_EQ(back.items[3].creationData, (std::vector<BYTE>{1, 2, 3}));
        EXPECT_EQ(back.items[8].x, 145);
        EXPECT_STREQ(back.items[5].text, "&Male");
    }
}

// Every cut must be refused with a message. The lengths stop at different places: nothing at all,
// inside the first field, one byte short of the 18-byte classic header, further on in the
// variable-length part, and one byte before the end. At length 0 the vector is empty and data()
// may be null.
TEST(DialogTemplate, DamagedTemplatesAreRefusedWithoutReadingPastTheEnd)
{
    const std::vector<BYTE> bytes = VlBuildDialogTemplate(AnimalTemplate());
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{17}, std::size_t{40}, bytes.size() - 1}) {
        // A copy of exactly the cut length, so a read past it would be caught by the sanitizers.
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        VlDialogTemplate t;
        CString error;
        EXPECT_FALSE(VlParseDialogTemplate(part.data(), part.size(), t, &error)) << cut;
        EXPECT_FALSE(error.IsEmpty());
    }
    // A classic control whose creation-data size word is 1 cannot be.
    VlDialogTemplate t = AnimalTemplate();
    // With a single item left, the last two bytes of the template are that item's creation-data
    // size.
    t.items.resize(1);
    std::vector<BYTE> one = VlBuildDialogTemplate(t);
    // The low byte comes first, so this turns the size word from 0 into 1. In the classic form the
    // size counts its own two bytes, which makes 1 impossible.
    one[one.size() - 2] = 1;
    VlDialogTemplate back;
    EXPECT_FALSE(VlParseDialogTemplate(one.data(), one.size(), back));
}

// A horizontal dialog unit is a quarter of the font's base width and a vertical one an eighth of
// its base height. The test compares MapDialogRect, the client area and a placed control with that
// rule, and needs a real window because the base units come from the dialog's font.
TEST(DialogTemplate, DialogUnitsFollowTheFontsBaseUnits)
{
    CAnimalDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(AnimalTemplate())));
    const CSize base = dlg.GetBaseUnits();
    EXPECT_GT(base.cx, 3);
    EXPECT_GT(base.cy, 8);
    // 4 by 8 units is exactly one base unit each way, so the mapped corners are one and two base
    // units with no rounding involved.
    CRect r(4, 8, 8, 16);
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r, CRect(base.cx, base.cy, 2 * base.cx, 2 * base.cy));
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), MulDiv(200, base.cx, 4));
    EXPECT_EQ(client.Height(), MulDiv(100, base.cy, 8));
    CRect okRect;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&okRect);
    dlg.ScreenToClient(&okRect);
    EXPECT_EQ(okRect.left, MulDiv(90, base.cx, 4));
    // OK starts at 90 and is 50 wide, so its right edge is 140. Rounding makes the difference
    // visible: with a base width of 7 the edges are 158 and 245, a width of 87, while mapping the
    // width alone gives MulDiv(50, 7, 4) = 88.
    EXPECT_EQ(okRect.right, MulDiv(140, base.cx, 4)); // edges map, not sizes
    // The low word is the id of the default button, and the high word DC_HASDEFID says that there
    // is one.
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    dlg.DestroyWindow();
}

TEST(DialogTemplate, AControlOfAClassNobodyRegisteredFailsTheDialogClearly)
{
    VlDialogTemplate t = AnimalTemplate();
    // Ordinal -1 makes the class name set on the next line count instead of a predefined class.
    VlDialogItem custom = Item("", 1010, -1, 0, 1, 1, 10, 10);
    custom.className = "NoSuchClass32";
    t.items.push_back(custom);
    CDialog dlg;
    EXPECT_FALSE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
    // One control that cannot be created fails the whole dialog, and no window handle is left on
    // the object.
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// DoModal blocks, so the user's part is queued in the script first and runs from inside the modal
// loop. "abc" fails the integer exchange, the scripted message box answer lets Click return, and
// the lambda records the state at that moment. Then 42 passes and Return closes the dialog with
// IDOK.
TEST(DialogModal, ARefusedValueKeepsTheDialogOpenWithTheFocusOnItsControl)
{
    CAnimalDlg dlg;
    VlDialogScript script;
    bool stayedOpen = false;
    int focusAfterRefusal = 0;
    script.OnDialog([&](CDialog* d) {
              TypeInto(d, IDC_AGE, "abc");
              Click(d, IDOK);
              // Recorded here rather than after DoModal, when the window is gone in any case.
              stayedOpen = IsWindow(d->GetSafeHwnd()) && d->IsWindowVisible();
              focusAfterRefusal = FocusId(d);
              TypeInto(d, IDC_AGE, "42");
              PressKey(d, VK_RETURN);
          })
        .AnswerMessageBox(IDOK, vl::ddx::kEnterInteger);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(focusAfterRefusal, IDC_AGE);
    EXPECT_EQ(dlg.m_age, 42);
    EXPECT_STREQ(dlg.m_name, "Bella");
    // The streamed text is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_TRUE(script.Done());
}

// The first Return passes the name (5 characters) and stops at age 120, above 99. The second has a
// valid age of 12 but a name of 20 characters, and the exchange stops there before it reaches the
// age. The two message box answers are queued in that order.
TEST(DialogModal, RangeAndLengthChecksTellTheLimits)
{
    CAnimalDlg dlg;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
              TypeInto(d, IDC_AGE, "120");
              PressKey(d, VK_RETURN);
              EXPECT_EQ(FocusId(d), IDC_AGE);
              TypeInto(d, IDC_AGE, "12");
              SetText(d, IDC_NAME, "A much too long name");
              PressKey(d, VK_RETURN);
              EXPECT_EQ(FocusId(d), IDC_NAME);
              // IDABORT is neither OK's nor Cancel's result, so the value DoModal returns proves
              // that this call ended the dialog.
              d->EndDialog(IDABORT);
          })
        .AnswerMessageBox(IDOK, "Please enter a number between 1 and 99.")
        .AnswerMessageBox(IDOK, "Please enter no more than 10 characters.");
    EXPECT_EQ(dlg.DoModal(), IDABORT);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
}

// The typed name stays in the control: cancelling does not save the controls into the members, so
// m_name is still "Bella".
TEST(DialogModal, EscapeCancelsAndLeavesTheMembersAlone)
{
    CAnimalDlg dlg;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        TypeInto(d, IDC_NAME, "Max");
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_STREQ(dlg.m_name, "Bella");
    EXPECT_TRUE(script.Errors().empty());
}

// Escape in an open drop-down list closes the list only; the next Escape cancels the dialog.
TEST(DialogModal, EscapeInAnOpenDropDownListClosesOnlyTheList)
{
    VlDialogTemplate t = AnimalTemplate();
    constexpr int IDC_BREED = 1006;
    // For a combo box the height of 60 units includes the open list, not just the closed field.
    t.items.push_back(Item("", IDC_BREED, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 120, 41, 70, 60));
    CDialog dlg;
    dlg.InitModalIndirect(VlBuildDialogTemplate(t));
    // Each flag starts with the value the test must not end with, so a script step that never ran
    // fails the checks.
    bool droppedBefore = false, droppedAfter = true, openAfter = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* combo = d->GetDlgItem(IDC_BREED);
        for (const char* breed : {"Long-haired", "Short-haired"})
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(breed));
        combo->SendMessage(CB_SETCURSEL, 1);
        // The focus has to be on the combo box before Escape is pressed, since the key goes to the
        // focused control and the open list is what should take it first.
        combo->SetFocus();
        combo->SendMessage(CB_SHOWDROPDOWN, TRUE);
        droppedBefore = combo->SendMessage(CB_GETDROPPEDSTATE) != 0;
        PressKey(d, VK_ESCAPE);
        droppedAfter = combo->SendMessage(CB_GETDROPPEDSTATE) != 0;
        openAfter = d->IsWindowVisible() != FALSE;
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(droppedBefore);
    EXPECT_FALSE(droppedAfter);
    EXPECT_TRUE(openAfter) << "Escape in the list closed the dialog";
}

// A multi-line edit takes Return and Escape from its dialog; Escape in it still cancels the
// dialog, as it does from any other control (and Return stays a new line in the text).
TEST(DialogModal, EscapeInAMultiLineEditCancelsTheDialog)
{
    VlDialogTemplate t = AnimalTemplate();
    constexpr int IDC_NOTES = 1007;
    t.items.push_back(Item("", IDC_NOTES, 0x81, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP, 7, 60, 180, 40));
    CDialog dlg;
    dlg.InitModalIndirect(VlBuildDialogTemplate(t));
    bool openAfterReturn = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* notes = d->GetDlgItem(IDC_NOTES);
        notes->SetFocus();
        PressKey(d, VK_RETURN);
        // Had Return reached the default button, OK would have closed the dialog by now.
        openAfterReturn = d->IsWindowVisible() != FALSE;
        PressKey(d, VK_ESCAPE);
        // Messages left over from the key are handled first, so ContinueModal is asked about the
        // final state.
        VlPumpPendingMessages();
        if (d->ContinueModal()) {
            ADD_FAILURE() << "Escape in the notes left the dialog open";
            // Ends the loop by hand after the failure. Without it DoModal would keep waiting for
            // input that the script no longer supplies, and the test would hang instead of
            // failing.
            d->EndDialog(IDABORT);
        }
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterReturn);
}

// One script serves two dialogs: each DoModal takes the next OnDialog step. In the first, Return
// presses OK and "Max" is saved. In the second, the default has moved to Cancel, so the same key
// discards "Rex".
TEST(DialogModal, EnterPressesTheDefaultButtonAndDmSetDefIdMovesIt)
{
    CAnimalDlg first;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
              TypeInto(d, IDC_NAME, "Max");
              PressKey(d, VK_RETURN);
          })
        .OnDialog([&](CDialog* d) {
            d->SetDefID(IDCANCEL);
            EXPECT_EQ(LOWORD(d->GetDefID()), IDCANCEL);
            // Moving the default changes the look as well as the id: the new button gets the
            // default style and the old one goes back to a plain push button. BS_TYPEMASK cuts off
            // the other style bits before comparing.
            EXPECT_EQ(d->GetDlgItem(IDCANCEL)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
            EXPECT_EQ(d->GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
            TypeInto(d, IDC_NAME, "Rex");
            PressKey(d, VK_RETURN);
        });
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_STREQ(first.m_name, "Max");
    CAnimalDlg second;
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_STREQ(second.m_name, "Bella");
    EXPECT_TRUE(script.Errors().empty());
}

// The inner DoModal runs while the outer step is still executing, and takes the second step. A
// third dialog finds the script used up: it is answered with IDCANCEL, so nothing hangs, and an
// error is recorded.
TEST(DialogModal, NestedDialogsAndUnexpectedOnesAreAnsweredFromTheScript)
{
    CAnimalDlg outer;
    int innerResult = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
              CAnimalDlg inner;
              innerResult = static_cast<int>(inner.DoModal());
              // The outer window has to survive the inner loop; ending the inner dialog must not
              // end or destroy it.
              EXPECT_TRUE(IsWindow(d->GetSafeHwnd()));
              d->EndDialog(IDOK);
          })
        .OnDialog([&](CDialog* d) { Click(d, IDCANCEL); });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDCANCEL);
    CAnimalDlg unexpected;
    EXPECT_EQ(unexpected.DoModal(), IDCANCEL);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(script.Errors().size(), 1u);
    EXPECT_NE(script.Errors()[0].find("unexpected dialog"), std::string::npos);
}

// A message box opened inside a dialog belongs to the dialog whose loop runs innermost,
// whichever window the desktop has made active meanwhile.
TEST(DialogModal, TheInnermostModalWindowIsTheDialogWhoseLoopRunsInnermost)
{
    // Reduces the window to its handle, or null when no modal loop runs. Handles can still be
    // compared after the dialogs are destroyed, whereas a CWnd pointer could dangle.
    auto innermost = [] {
        CWnd* window = VlInnermostModalWindow();
        return window ? window->GetSafeHwnd() : nullptr;
    };
    EXPECT_EQ(innermost(), nullptr);
    CAnimalDlg outer;
    HWND seenInOuter = nullptr, seenInInner = nullptr, seenAfterInner = nullptr;
    HWND outerWindow = nullptr, innerWindow = nullptr;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
              outerWindow = d->GetSafeHwnd();
              seenInOuter = innermost();
              CAnimalDlg inner;
              inner.DoModal();
              seenAfterInner = innermost();
              d->EndDialog(IDOK);
          })
        .OnDialog([&](CDialog* d) {
            innerWindow = d->GetSafeHwnd();
            seenInInner = innermost();
            Click(d, IDCANCEL);
        });
    EXPECT_EQ(outer.DoModal(), IDOK);
    ASSERT_NE(outerWindow, nullptr);
    ASSERT_NE(innerWindow, nullptr);
    EXPECT_EQ(seenInOuter, outerWindow);
    EXPECT_EQ(seenInInner, innerWindow);
    // The previous dialog has to become the innermost one again when the nested loop ends, as the
    // outer dialog may still open message boxes.
    EXPECT_EQ(seenAfterInner, outerWindow);
    EXPECT_EQ(innermost(), nullptr);
}

TEST(DialogModal, TheOwnersFocusedControlHasTheFocusBackAfterTheDialog)
{
    // The owner: a modeless dialog with the focus on its second edit.
    CDialog owner;
    ASSERT_TRUE(owner.CreateIndirect(VlBuildDialogTemplate(AnimalTemplate()), nullptr));
    owner.ShowWindow(SW_SHOWNORMAL);
    owner.SetActiveWindow();
    owner.GetDlgItem(IDC_AGE)->SetFocus();
    VlPumpPendingMessages();
    // Makes sure the starting point is right; otherwise the same check after the dialog would say
    // nothing about the focus coming back.
    ASSERT_EQ(FocusId(&owner), IDC_AGE);
    CAnimalDlg dlg;
    // The owner is set before DoModal because the dialog is created with it. A modal dialog
    // disables its owner while it runs, hence the check afterwards that the owner is enabled
    // again.
    dlg.m_pParentWnd = &owner;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) { PressKey(d, VK_ESCAPE); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    VlPumpPendingMessages();
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(FocusId(&owner), IDC_AGE);
    owner.DestroyWindow();
}

// A click the engine delivers while the loop waits in GetMessage ends the dialog at once:
// ending the loop leaves a message for GetMessage to return, so it does not wait for the
// next input (a first-run dialog with no timers around stayed open after OK).
TEST(DialogModal, EndingTheLoopGivesGetMessageSomethingToReturn)
{
    CAnimalDlg dlg;
    VlDialogScript script;
    bool queued = false;
    script.OnDialog([&](CDialog* d) {
        MSG msg;
        // Empties the queue first, so that a message found after EndDialog was put there by ending
        // the loop.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        d->EndDialog(IDOK);
        // PM_NOREMOVE looks without taking: the message has to stay for the loop's own GetMessage.
        queued = PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(queued);
}

// Ending the dialog during its initialisation has to skip the modal loop, yet still return the
// given result and destroy the window. No script is needed, as nothing waits for input.
TEST(DialogModal, EndDialogInOnInitDialogEndsWithoutALoop)
{
    struct CQuickDlg : CAnimalDlg {
        BOOL OnInitDialog() override
        {
            // The base class runs first, so the dialog is fully initialised before it is ended.
            CAnimalDlg::OnInitDialog();
            EndDialog(3);
            return TRUE;
        }
    } dlg;
    EXPECT_EQ(dlg.DoModal(), 3);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// A modeless dialog on screen, for the keyboard tests.
class DialogKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opening the window also runs the data exchange, so the tests start with name "Bella",
        // age 3, Registered ticked and Female checked. A fatal failure here skips the test body.
        ASSERT_TRUE(m_dlg.CreateIndirect(VlBuildDialogTemplate(AnimalTemplate())));
        m_dlg.ShowWindow(SW_SHOW);
        VlPumpPendingMessages();
    }
    void TearDown() override { m_dlg.DestroyWindow(); }
    CAnimalDlg m_dlg;
};

TEST_F(DialogKeys, TabAndShiftTabFollowTheTabStopsAndRadioGroupsTakeOneStop)
{
    // DDX_Radio checked "Female": the group's stop moves to the checked button.
    EXPECT_EQ(FocusId(&m_dlg), IDC_NAME);
    // The list goes once around the dialog and back to the name edit, which proves the wrap at the
    // end. The labels have no tab stop and are passed over. Female is expected although the
    // template gives WS_TABSTOP to Male alone.
    const int forward[] = {IDC_AGE, IDC_REGISTERED, IDC_FEMALE, IDOK, IDCANCEL, IDC_NAME};
    for (int id : forward) {
        PressKey(&m_dlg, VK_TAB);
        EXPECT_EQ(FocusId(&m_dlg), id);
    }
    const int backward[] = {IDCANCEL, IDOK, IDC_FEMALE, IDC_REGISTERED};
    for (int id : backward) {
        // The third argument of PressKey holds Shift. The first step goes from the name edit
        // backwards to Cancel, so the wrap is checked in this direction too.
        PressKey(&m_dlg, VK_TAB, true);
        EXPECT_EQ(FocusId(&m_dlg), id);
    }
}

// The radio button the user chose, by its access key or the mouse, is where Tab enters its
// group, and Tab leaves the group at once: the button that had the check before is no
// stop of its own.
TEST_F(DialogKeys, ARadioButtonChosenByItsAccessKeyOrAClickIsItsGroupsOneStop)
{
    ASSERT_EQ(m_dlg.IsDlgButtonChecked(IDC_FEMALE), BST_CHECKED);
    // The focus is still in the name edit, where a plain "m" would be typed as text; the fifth
    // argument makes it an access key.
    PressKey(&m_dlg, 'M', false, false, true, "m");
    ASSERT_EQ(FocusId(&m_dlg), IDC_MALE);
    ASSERT_EQ(m_dlg.IsDlgButtonChecked(IDC_MALE), BST_CHECKED);
    PressKey(&m_dlg, VK_TAB);
    EXPECT_EQ(FocusId(&m_dlg), IDOK) << "Female is passed over";
    PressKey(&m_dlg, VK_TAB, true);
    EXPECT_EQ(FocusId(&m_dlg), IDC_MALE) << "back into the group at its checked button";
    PressKey(&m_dlg, VK_TAB, true);
    EXPECT_EQ(FocusId(&m_dlg), IDC_REGISTERED);
    Click(&m_dlg, IDC_FEMALE);
    ASSERT_EQ(m_dlg.IsDlgButtonChecked(IDC_FEMALE), BST_CHECKED);
    // Puts the focus just before the group, so that the next Tab has to choose which radio button
    // to enter by.
    m_dlg.GotoDlgCtrl(m_dlg.GetDlgItem(IDC_REGISTERED));
    for (int id : {IDC_FEMALE, IDOK}) {
        PressKey(&m_dlg, VK_TAB);
        EXPECT_EQ(FocusId(&m_dlg), id);
    }
}

// Shared by the whole file because CountBeep is a plain function with no object to count in. It
// keeps its value between tests, so the user resets it.
int g_beeps = 0;
void CountBeep(UINT)
{
    ++g_beeps;
}

// What is typed where it cannot go is not dropped without a sign: a letter that is no access
// key typed on a check box, a radio button or a push button beeps and changes nothing, as a
// letter typed in a number box does; Space still ticks the check box, a letter that is an
// access key still goes to its control, and a field takes what is typed.
TEST_F(DialogKeys, TypingWhereItCannotGoBeeps)
{
    g_beeps = 0;
    // The old hook is put back on the last line of the test. The checks in between are EXPECT,
    // which carry on after a failure; a failing ASSERT would return early and leave CountBeep
    // installed for later tests.
    const VlMessageBeepHook previous = VlSetMessageBeepHook(CountBeep);
    m_dlg.CheckDlgButton(IDC_REGISTERED, BST_UNCHECKED);
    for (const int id : {IDC_REGISTERED, IDC_FEMALE, IDOK}) {
        SCOPED_TRACE(id);
        m_dlg.GotoDlgCtrl(m_dlg.GetDlgItem(id));
        const int before = g_beeps;
        // Neither 1 nor Q is an access key in this template (those are N, A, R, M and F), so each
        // key press must beep once, two for each control.
        PressKey(&m_dlg, '1', false, false, false, "1");
        PressKey(&m_dlg, 'Q', false, false, false, "q");
        EXPECT_EQ(g_beeps, before + 2);
        EXPECT_EQ(FocusId(&m_dlg), id);
    }
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_REGISTERED), BST_UNCHECKED);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_FEMALE), BST_CHECKED);
    m_dlg.GotoDlgCtrl(m_dlg.GetDlgItem(IDC_REGISTERED));
    const int before = g_beeps;
    PressKey(&m_dlg, VK_SPACE, false, false, false, " ");
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_REGISTERED), BST_CHECKED);
    // On a check box a plain letter is enough for an access key, as the control takes no text. The
    // focus moves to the age edit, which is why the 7 below arrives there as text.
    PressKey(&m_dlg, 'A', false, false, false, "a");
    EXPECT_EQ(FocusId(&m_dlg), IDC_AGE) << "the access key of \"&Age:\"";
    PressKey(&m_dlg, '7', false, false, false, "7");
    EXPECT_EQ(GetText(&m_dlg, IDC_AGE), "7");
    // Space, a matching access key and text typed in a field must all stay silent.
    EXPECT_EQ(g_beeps, before);
    VlSetMessageBeepHook(previous);
}

// A group whose every button carries a tab stop in the template is one stop all the same;
// with none of them checked, its first button is the stop from either side.
TEST(DialogTabOrder, ARadioGroupIsOneStopWhicheverOfItsButtonsCarryTheStyle)
{
    VlDialogTemplate t = AnimalTemplate();
    constexpr int IDC_UNKNOWN = 1006;
    t.items[5].style |= WS_TABSTOP;
    t.items[6].style |= WS_TABSTOP;
    // Index 7 was OK, so Unknown lands between Female and OK and belongs to the same group: OK
    // still carries the WS_GROUP that closes it.
    t.items.insert(t.items.begin() + 7,
                   Item("&Unknown", IDC_UNKNOWN, 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP, 110, 55, 50, 10));
    // A plain CDialog exchanges no data, so unlike in CAnimalDlg no radio button is checked when
    // it opens.
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
    dlg.ShowWindow(SW_SHOW);
    VlPumpPendingMessages();
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_REGISTERED));
    for (int id : {IDC_MALE, IDOK}) {
        PressKey(&dlg, VK_TAB);
        EXPECT_EQ(FocusId(&dlg), id);
    }
    for (int id : {IDC_MALE, IDC_REGISTERED}) {
        PressKey(&dlg, VK_TAB, true);
        EXPECT_EQ(FocusId(&dlg), id);
    }
    dlg.DestroyWindow();
}

// A dialog that leaves the choice to the system opens with the keyboard in its first field,
// past the radio buttons, check boxes and buttons in front of it; a read-only edit is no
// field, and a dialog without a field opens on its first tab stop (the checked button of a
// leading radio group).
TEST(DialogStart, TheKeyboardStartsInTheFirstField)
{
    // Any is 1010 while its group starts at IDC_MALE, 1004. The ids between them are not in these
    // templates, so the range 1004 to 1010 covers just the two buttons.
    constexpr int IDC_ANY = 1010, IDC_NOTE = 1011, IDC_PATTERN = 1012, IDC_CASE = 1013;
    const VlDialogItem specific =
        Item("Specific", IDC_MALE, 0x80, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 7, 7, 60, 10);
    const VlDialogItem any = Item("Any", IDC_ANY, 0x80, BS_AUTORADIOBUTTON, 7, 19, 60, 10);
    const VlDialogItem note = Item("", IDC_NOTE, 0x81, ES_READONLY | WS_TABSTOP | WS_GROUP, 70, 7, 100, 12);
    const VlDialogItem pattern = Item("", IDC_PATTERN, 0x81, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 70, 25, 100, 12);
    const VlDialogItem ignoreCase = Item("Ignore case", IDC_CASE, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP, 70, 40, 80, 10);
    const VlDialogItem ok = Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 90, 80, 50, 14);
    // Case 0 passes the radio group and the read-only note and starts in the pattern edit. Case 1
    // finds the edit even behind a check box and a button. Case 2 has no editable field, so the
    // checked button Any is the start. Case 3 has neither field nor radio group and starts on OK,
    // its first tab stop.
    const struct {
        std::vector<VlDialogItem> items;
        bool checkAny;
        int started;
    } cases[] = {
        {{specific, any, note, pattern, ignoreCase, ok}, false, IDC_PATTERN},
        {{ignoreCase, ok, pattern}, false, IDC_PATTERN},
        {{specific, any, note, ignoreCase, ok}, true, IDC_ANY},
        {{ok, ignoreCase}, false, IDOK},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        VlDialogTemplate t = AnimalTemplate();
        // Replaces the controls but keeps the frame, size and font of the shared template.
        t.items = cases[i].items;
        class CStartDlg : public CDialog {
        public:
            bool checkAny = false;
            BOOL OnInitDialog() override
            {
                // Checked before the base class runs, so the state of the group is known when the
                // starting control is chosen. Templates without radio buttons have nothing for
                // this call to check.
                CheckRadioButton(IDC_MALE, 1010, checkAny ? 1010 : IDC_MALE);
                // Passing on the base class's result leaves the choice of the first control to the
                // system; setting the focus here would defeat the test.
                return CDialog::OnInitDialog();
            }
        } dlg;
        dlg.checkAny = cases[i].checkAny;
        dlg.InitModalIndirect(VlBuildDialogTemplate(t));
        int started = 0;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            // Read before any key is pressed, so it is the control the dialog opened with.
            started = FocusId(d);
            d->EndDialog(IDCANCEL);
        });
        dlg.DoModal();
        EXPECT_EQ(started, cases[i].started) << "case " << i;
    }
}

// A multi-line box that takes Return (an address, notes) keeps Return for its new lines but
// lets Tab move on, as every field of a dialog does; Shift+Tab comes back into it.
TEST(DialogTabOrder, TabLeavesAMultiLineBoxThatTakesReturn)
{
    constexpr int IDC_ADDRESS = 1020, IDC_PHONE = 1021;
    VlDialogTemplate t = AnimalTemplate();
    t.items = {
        Item("", IDC_ADDRESS, 0x81, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP | WS_GROUP, 7, 7, 120,
             40),
        Item("", IDC_PHONE, 0x81, ES_AUTOHSCROLL | WS_TABSTOP, 7, 52, 120, 12),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 140, 80, 50, 14),
    };
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
    dlg.ShowWindow(SW_SHOW);
    VlPumpPendingMessages();
    ASSERT_EQ(FocusId(&dlg), IDC_ADDRESS);
    PressKey(&dlg, 'A', false, false, false, "a");
    // The dialog has a default button, so a Return that left the edit would press OK. Instead it
    // adds a line break, stored as "\r\n".
    PressKey(&dlg, VK_RETURN, false, false, false, "\r");
    PressKey(&dlg, 'B', false, false, false, "b");
    EXPECT_EQ(FocusId(&dlg), IDC_ADDRESS) << "Return is a new line";
    EXPECT_STREQ(GetText(&dlg, IDC_ADDRESS), "a\r\nb");
    PressKey(&dlg, VK_TAB);
    EXPECT_EQ(FocusId(&dlg), IDC_PHONE);
    PressKey(&dlg, VK_TAB, true);
    EXPECT_EQ(FocusId(&dlg), IDC_ADDRESS);
    EXPECT_STREQ(GetText(&dlg, IDC_ADDRESS), "a\r\nb") << "no tab typed";
    dlg.DestroyWindow();
}

// Tabbing onto a button, a check box or a radio button shows that it has the focus.
TEST_F(DialogKeys, TabbingShowsTheFocusOnButtonsCheckBoxesAndRadioButtons)
{
    // Saves a control to a PNG and reads the pixels back. The file name holds the id, so controls
    // do not overwrite each other, while a later picture of the same control replaces the earlier
    // one. The checks are EXPECT because a fatal one cannot return from a lambda that yields a
    // value.
    const auto picture = [&](int id) {
        const std::string path = (std::filesystem::path(std::getenv("VELLORY_TEST_TMP") ? std::getenv("VELLORY_TEST_TMP")
                                                                                          : "/tmp") /
                                  ("focus" + std::to_string(id) + ".png"))
                                     .string();
        int w = 0, h = 0;
        std::vector<COLORREF> pixels;
        EXPECT_TRUE(VlGrabWindowToPng(m_dlg.GetDlgItem(id), path.c_str()));
        EXPECT_TRUE(VlReadPng(path.c_str(), w, h, pixels));
        return pixels;
    };
    // Each control as it looks without the focus.
    std::map<int, std::vector<COLORREF>> unfocused;
    // The focus is on the name edit at this point, so none of the four is drawn with it.
    for (int id : {IDC_REGISTERED, IDC_FEMALE, IDOK, IDCANCEL})
        unfocused[id] = picture(id);
    for (int id : {IDC_AGE, IDC_REGISTERED, IDC_FEMALE, IDOK, IDCANCEL}) {
        PressKey(&m_dlg, VK_TAB);
        ASSERT_EQ(FocusId(&m_dlg), id);
        // The control has to be repainted with its focus mark before the picture is taken.
        VlPumpPendingMessages();
        // The age edit is just a station on the way; no unfocused picture of it was taken to
        // compare with.
        if (id != IDC_AGE) {
            EXPECT_NE(picture(id), unfocused[id]) << id << " shows no focus";
        }
    }
}

TEST_F(DialogKeys, ArrowsMoveWithinARadioGroupAndCheckAsTheyGo)
{
    // From Female, Left goes back to Male and Down forward to Female. The last Down starts at the
    // end of the group and wraps round to Male.
    m_dlg.GotoDlgCtrl(m_dlg.GetDlgItem(IDC_FEMALE));
    PressKey(&m_dlg, VK_LEFT);
    EXPECT_EQ(FocusId(&m_dlg), IDC_MALE);
    EXPECT_EQ(m_dlg.GetCheckedRadioButton(IDC_MALE, IDC_FEMALE), IDC_MALE);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_FEMALE), BST_UNCHECKED);
    PressKey(&m_dlg, VK_DOWN);
    EXPECT_EQ(m_dlg.GetCheckedRadioButton(IDC_MALE, IDC_FEMALE), IDC_FEMALE);
    // The group ends at OK: arrows never leave it.
    PressKey(&m_dlg, VK_DOWN);
    EXPECT_EQ(FocusId(&m_dlg), IDC_MALE);
}

TEST_F(DialogKeys, MnemonicsFocusTheLabelledControlOrPressTheButton)
{
    // The access key belongs to the label, which cannot take the focus, so it goes to the control
    // after it in the template.
    PressKey(&m_dlg, 'A', false, false, true, "a");
    EXPECT_EQ(FocusId(&m_dlg), IDC_AGE);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_REGISTERED), BST_CHECKED);
    PressKey(&m_dlg, 'R', false, false, true, "r");
    // The check box starts ticked, because m_registered is 1, and its access key presses it once.
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_REGISTERED), BST_UNCHECKED);
    // In an edit a plain letter is text, not a mnemonic.
    m_dlg.GotoDlgCtrl(m_dlg.GetDlgItem(IDC_NAME));
    PressKey(&m_dlg, 'M', false, false, false, "m");
    EXPECT_EQ(FocusId(&m_dlg), IDC_NAME);
    // Just "m" and not "Bellam": moving to an edit with GotoDlgCtrl selects its text, so the first
    // letter replaces it.
    EXPECT_STREQ(GetText(&m_dlg, IDC_NAME), "m");
}

TEST_F(DialogKeys, ItemHelpersReadAndWriteControls)
{
    // The number travels as UINT in both directions. By default it is treated as signed, so -17 is
    // written with its minus sign and comes back after the cast.
    m_dlg.SetDlgItemInt(IDC_AGE, static_cast<UINT>(-17));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(m_dlg.GetDlgItemInt(IDC_AGE, &ok)), -17);
    EXPECT_TRUE(ok);
    m_dlg.SetDlgItemText(IDC_AGE, "12x");
    m_dlg.GetDlgItemInt(IDC_AGE, &ok);
    // The flag is what tells text that is not a number from a real 0.
    EXPECT_FALSE(ok);
    m_dlg.CheckRadioButton(IDC_MALE, IDC_FEMALE, IDC_MALE);
    EXPECT_EQ(m_dlg.GetCheckedRadioButton(IDC_MALE, IDC_FEMALE), IDC_MALE);
    m_dlg.CheckDlgButton(IDC_REGISTERED, BST_UNCHECKED);
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_REGISTERED), BST_UNCHECKED);
    char buf[8];
    // The size of 3 includes the terminating null, so two characters of "12x" are copied and 2 is
    // returned.
    EXPECT_EQ(m_dlg.GetDlgItemText(IDC_AGE, buf, 3), 2);
    EXPECT_STREQ(buf, "12");
}

// Screenshot of a dialog with every standard control.
TEST(DialogLook, EveryStandardControlLooksLikeADesktopDialog)
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 260, t.cy = 170;
    t.caption = "All Controls";
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    // One entry for each look worth seeing: group box, password, read-only and multi-line edits,
    // three-state box, etched line and frame, centred and right-aligned text. Cancel and Help give
    // no button style, which is zero and thus a plain push button.
    t.items = {
        Item("Details", -1, 0x80, BS_GROUPBOX, 7, 7, 246, 78),
        Item("&Name:", -1, 0x82, 0, 14, 21, 40, 8),
        Item("Bella of Greenfield", 101, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 60, 19, 120, 12),
        Item("&Password:", -1, 0x82, 0, 14, 37, 40, 8),
        Item("secret", 102, 0x81, WS_TABSTOP | ES_PASSWORD, 60, 35, 80, 12),
        Item("Read-only", 103, 0x81, WS_TABSTOP | ES_READONLY, 150, 35, 96, 12),
        Item("First line\r\nSecond line", 104, 0x81, WS_TABSTOP | ES_MULTILINE | WS_VSCROLL, 14, 52, 120, 28),
        Item("&Registered", 105, 0x80, BS_AUTOCHECKBOX | WS_TABSTOP, 145, 52, 70, 10),
        Item("&Pending", 106, 0x80, BS_AUTO3STATE | WS_TABSTOP, 145, 66, 70, 10),
        Item("&Male", 107, 0x80, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 92, 50, 10),
        Item("&Female", 108, 0x80, BS_AUTORADIOBUTTON, 70, 92, 50, 10),
        Item("", -1, 0x82, SS_ETCHEDHORZ, 7, 108, 246, 1),
        Item("Centred text", -1, 0x82, SS_CENTER, 7, 114, 120, 8),
        Item("Right text", -1, 0x82, SS_RIGHT, 133, 114, 120, 8),
        Item("", -1, 0x82, SS_ETCHEDFRAME, 7, 126, 60, 20),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 92, 148, 50, 14),
        Item("Cancel", IDCANCEL, 0x80, WS_TABSTOP, 147, 148, 50, 14),
        Item("&Help", 9, 0x80, WS_TABSTOP, 203, 148, 50, 14),
    };
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
    dlg.CheckDlgButton(105, BST_CHECKED);
    // The third state has to be set in code; a template can choose the kind of check box but not
    // its state.
    dlg.CheckDlgButton(106, BST_INDETERMINATE);
    dlg.CheckDlgButton(108, BST_CHECKED);
    dlg.ShowWindow(SW_SHOW);
    VlPumpPendingMessages();
    const auto path = std::filesystem::temp_directory_path() / "vellory_all_controls.png";
    ASSERT_TRUE(Grab(&dlg, path.string().c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlReadPng(path.string().c_str(), w, h, pixels));
    CRect client;
    dlg.GetClientRect(&client);
    // The picture covers the client area alone. The pixel lookup below relies on that, as it uses
    // client coordinates with w as the row length.
    EXPECT_EQ(w, client.Width());
    EXPECT_EQ(h, client.Height());
    // Text was drawn: the label area holds dark pixels on the dialog's face.
    CRect label;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&label);
    dlg.ScreenToClient(&label);
    int dark = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x) {
            const COLORREF c = pixels[static_cast<size_t>(y * w + x)];
            // Dark means all three channels below 80. The count just has to pass 10, so the check
            // does not depend on exact glyph shapes or smoothing.
            if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80)
                ++dark;
        }
    EXPECT_GT(dark, 10);
    dlg.DestroyWindow();
}

} // namespace

// An object bound to a template control walks the window list as the control does.
TEST_F(DialogKeys, ABoundObjectFindsItsNeighbours)
{
    // The neighbours are read through the dialog's own object first, as the reference. Siblings
    // follow the template order, so they are the "Age" label and the Registered check box.
    CWnd* age = m_dlg.GetDlgItem(IDC_AGE);
    ASSERT_NE(age, nullptr);
    CWnd* before = age->GetWindow(GW_HWNDPREV);
    CWnd* after = age->GetWindow(GW_HWNDNEXT);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);

    CEdit bound;
    // Binds a second object to the existing window; no new window is created, so both objects must
    // report the same handle.
    ASSERT_TRUE(VlAttachDlgItem(&m_dlg, IDC_AGE, bound));
    ASSERT_EQ(bound.GetSafeHwnd(), age->GetSafeHwnd());
    EXPECT_EQ(bound.GetWindow(GW_HWNDPREV), before);
    EXPECT_EQ(bound.GetWindow(GW_HWNDNEXT), after);
    // Compared by handle, because the way back to the age edit may lead to either of the two
    // objects that stand for it.
    EXPECT_EQ(after->GetWindow(GW_HWNDPREV)->GetSafeHwnd(), bound.GetSafeHwnd());
    // The window is destroyed while the bound object is still in scope.
    m_dlg.DestroyWindow();
}
