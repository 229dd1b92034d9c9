/*
 * Exercises a spin control through its messages, mouse clicks and arrow keys, with a parent window
 * that logs what it is asked and told. The fixture creates the parent and an edit first, and each
 * test then makes the spin with the styles it needs. A step travels from the click or key to the
 * parent as UDN_DELTAPOS, and if allowed it changes the position, updates the buddy's text where
 * that style is set, and comes back to the parent as scroll messages. The tests check the results
 * through the position, the edit's text and the parent's two logs.
 */
#include "platform/windows/app.h"
#include "platform/testing/testing.h"
#include "platform/controls/updown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Scroll {
    UINT code;
    int pos;
};

// Records the spin's notifications; refuses steps while `refuse` is set.
class CParentWnd : public CWnd {
public:
    std::vector<NMUPDOWN> asked;
    std::vector<Scroll> scrolls;
    bool refuse = false;
    int changeDelta = 0;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
        if (nm->hdr.code != UDN_DELTAPOS)
            return FALSE;
        // Copied before iDelta is overwritten, so asked holds the step the control proposed, not
        // the one the parent put in its place.
        asked.push_back(*nm);
        if (changeDelta)
            nm->iDelta = changeDelta;
        *pResult = refuse ? 1 : 0;
        return TRUE;
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar*) override { scrolls.push_back({code, static_cast<int>(pos)}); }
};

class UpDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Spin", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        // The edit must exist before the spin, because UDS_AUTOBUDDY takes the window that comes
        // before it in the parent.
        ASSERT_TRUE(edit.Create("VelloryEdit", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 20));
    }
    void TearDown() override
    {
        // Children go before the parent. The last test has already destroyed spin and edit, so
        // these calls must cope with a control that has no window.
        spin.DestroyWindow();
        edit.DestroyWindow();
        parent.DestroyWindow();
    }
    void Make(DWORD style)
    {
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 16, 20), &parent, 21));
    }
    void ClickUp() { VlSendMouseClick(&spin, CPoint(8, 2)); }
    void ClickDown()
    {
        CRect r;
        spin.GetClientRect(&r);
        VlSendMouseClick(&spin, CPoint(8, r.Height() - 2));
    }
    CString EditText()
    {
        CString s;
        edit.GetWindowText(s);
        return s;
    }
    CParentWnd parent;
    CWnd edit;
    CSpinButtonCtrl spin;
};

TEST_F(UpDownTest, AutoBuddyAlignsRightAndShowsThePosition)
{
    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS);
    EXPECT_EQ(spin.GetBuddy(), &edit);
    CRect e, s;
    edit.GetWindowRect(&e);
    spin.GetWindowRect(&s);
    parent.ScreenToClient(&e);
    parent.ScreenToClient(&s);
    // The 16 pixel wide spin is carved out of the edit's right end: 10 to 110 becomes 10 to 94,
    // and the spin takes 94 to 110 at the edit's height.
    EXPECT_EQ(e, CRect(10, 10, 94, 30));
    EXPECT_EQ(s, CRect(94, 10, 110, 30));
    EXPECT_STREQ(EditText(), "0");
    spin.SetRange(0, 2000);
    spin.SetPos(1234);
    EXPECT_STREQ(EditText(), "1,234");
    // Typed text is read back; text that is no number is reported.
    edit.SetWindowText("77");
    EXPECT_EQ(spin.GetPos(), 77);
    edit.SetWindowText("seven");
    // GetPos packs two results: a nonzero high word reports the unreadable text, while the low
    // word keeps the last good position, 77.
    EXPECT_NE(HIWORD(static_cast<DWORD>(spin.GetPos())), 0);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(spin.GetPos())), 77);
    BOOL error = FALSE;
    spin.GetPos32(&error);
    EXPECT_TRUE(error);
}

TEST_F(UpDownTest, PositionsClampToTheSixteenBitRange)
{
    Make(0);
    int lo = 0, hi = 0;
    spin.GetRange(lo, hi);
    EXPECT_EQ(lo, 100); // the default runs downwards until a range is set
    EXPECT_EQ(hi, 0);
    spin.SetRange(-32768, 32767);
    spin.GetRange(lo, hi);
    // UD_MINVAL is -32767, so the requested -32768 is pulled in by one.
    EXPECT_EQ(lo, UD_MINVAL);
    EXPECT_EQ(hi, UD_MAXVAL);
    // SetPos returns the previous position, here 0, not the new one.
    EXPECT_EQ(spin.SetPos(40000 - 65536), 0); // -25536 is in range
    // The low word is unsigned, so the cast to short is needed to get the negative value back.
    EXPECT_EQ(static_cast<short>(LOWORD(static_cast<DWORD>(spin.GetPos()))), -25536);
    spin.SetRange(-5, 5);
    // Narrowing the range moves the current position too: -25536 becomes -5.
    EXPECT_EQ(static_cast<short>(LOWORD(static_cast<DWORD>(spin.GetPos()))), -5);
    spin.SetPos(9);
    EXPECT_EQ(spin.GetPos(), 5);
    spin.SetRange32(-100000, 100000);
    // Returns the old position 5, while 150000 is cut to the upper limit 100000.
    EXPECT_EQ(spin.SetPos32(150000), 5);
    EXPECT_EQ(spin.GetPos32(), 100000);
}

TEST_F(UpDownTest, ArrowsAskTheParentThenTellItAndStopAtTheEnds)
{
    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS);
    spin.SetRange(0, 2);
    spin.SetPos(1);
    ClickUp();
    EXPECT_EQ(spin.GetPos(), 2);
    EXPECT_STREQ(EditText(), "2");
    ASSERT_EQ(parent.asked.size(), 1u);
    EXPECT_EQ(parent.asked[0].iPos, 1);
    EXPECT_EQ(parent.asked[0].iDelta, 1);
    EXPECT_EQ(parent.asked[0].hdr.idFrom, 21u);
    // One click yields two scroll messages: the new position, then the end of scrolling.
    ASSERT_EQ(parent.scrolls.size(), 2u);
    EXPECT_EQ(parent.scrolls[0].code, SB_THUMBPOSITION);
    EXPECT_EQ(parent.scrolls[0].pos, 2);
    EXPECT_EQ(parent.scrolls[1].code, SB_ENDSCROLL);
    ClickUp(); // at the top: nothing to ask
    EXPECT_EQ(spin.GetPos(), 2);
    EXPECT_EQ(parent.asked.size(), 1u);
    parent.refuse = true;
    ClickDown();
    EXPECT_EQ(spin.GetPos(), 2);
    // The refused step was still asked about, so the log grows while the position stays at 2.
    EXPECT_EQ(parent.asked.size(), 2u);
    EXPECT_EQ(parent.asked[1].iDelta, -1);
    parent.refuse = false;
    ClickDown();
    EXPECT_EQ(spin.GetPos(), 1);
}

TEST_F(UpDownTest, WrapAndReversedRange)
{
    Make(UDS_WRAP);
    spin.SetRange(10, 0); // up arrow lowers
    spin.SetPos(0);
    ClickUp();
    // With the range 10 to 0, up moves towards 0. Already there, it wraps round to 10, and down
    // wraps back.
    EXPECT_EQ(spin.GetPos(), 10); // wrapped from the low end
    ClickDown();
    EXPECT_EQ(spin.GetPos(), 0);
    // The parent may change the step.
    spin.SetRange(0, 100);
    spin.SetPos(50);
    parent.changeDelta = 7;
    ClickUp();
    // The parent replaced the step of 1 with 7, so 50 becomes 57.
    EXPECT_EQ(spin.GetPos(), 57);
}

TEST_F(UpDownTest, BuddyArrowKeysStep)
{
    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS);
    spin.SetRange(0, 10);
    spin.SetPos(3);
    // The keys go to the edit, not the spin; UDS_ARROWKEYS makes them step the position, 3 to 4
    // and then down to 2.
    VlSendKey(&edit, VK_UP);
    EXPECT_EQ(spin.GetPos(), 4);
    VlSendKey(&edit, VK_DOWN);
    VlSendKey(&edit, VK_DOWN);
    EXPECT_EQ(spin.GetPos(), 2);
    EXPECT_STREQ(EditText(), "2");
}

TEST_F(UpDownTest, HexBaseShowsAndReadsHex)
{
    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT);
    spin.SetRange(0, 1000);
    // SetBase returns the base it replaces, 10. An unsupported base such as 7 gives 0.
    EXPECT_EQ(spin.SetBase(16), 10);
    spin.SetPos(255);
    EXPECT_STREQ(EditText(), "0x00FF");
    edit.SetWindowText("0x10");
    EXPECT_EQ(spin.GetPos(), 16);
    EXPECT_EQ(spin.SetBase(7), 0);
}

} // namespace

namespace {

// The edit that arrow keys step may go before its arrows: the arrows forget it and
// neither a later destruction nor a buddy change touches it.
TEST_F(UpDownTest, TheBuddyMayBeDestroyedFirst)
{
    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS);
    // Makes sure the edit really is the buddy; otherwise destroying it first would test nothing.
    ASSERT_EQ(reinterpret_cast<HWND>(spin.SendMessage(UDM_GETBUDDY)), edit.GetSafeHwnd());
    edit.DestroyWindow();
    spin.SendMessage(UDM_SETBUDDY, 0);
    spin.DestroyWindow();
    EXPECT_EQ(spin.GetSafeHwnd(), nullptr);
}

} // namespace
