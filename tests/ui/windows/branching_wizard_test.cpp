/*
 * Drives a modal wizard sheet from a script callback that runs inside DoModal, pressing buttons by
 * command message and noting which page shows. The fixture builds one sheet with a main path and
 * two branches; its tests choose a branch, step back out of it or enter a value that is refused.
 * Page sequence, recorded choices and the DoModal result are checked after the sheet has closed,
 * so the callbacks copy what they see into locals first. The last test runs a one-page sheet that
 * has no path.
 */
#include "platform/controls/controls.h"
#include "platform/dialogs/ddx.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/windows/my_property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kValueId = 1001;

// A wizard page: a caption, a number that must lie in 0..99, and for branch pages a radio
// group of two choices starting at the branch page's first choice control.
std::vector<BYTE> PageTemplate(const char* caption, bool branch)
{
    VlDialogTemplate t;
    t.style = WS_CHILD | DS_SETFONT;
    t.cx = 180;
    t.cy = 70;
    t.caption = caption;
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 7, edit.y = 7, edit.cx = 60, edit.cy = 14;
    edit.id = kValueId;
    edit.className = "Edit";
    t.items.push_back(edit);
    if (branch) {
        for (int i = 0; i < 2; ++i) {
            VlDialogItem radio;
            // Only the first button opens a group and takes the tab stop, so the two exclude each
            // other and the edit stays outside. Their tops are 28 and 42, and the second ends at
            // 52, inside the page's height of 70.
            radio.style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
            radio.x = 7, radio.y = static_cast<short>(28 + 14 * i), radio.cx = 120, radio.cy = 10;
            radio.id = static_cast<DWORD>(IDC_WIZARD_CHOICE + i);
            radio.className = "Button";
            radio.text = i == 0 ? "&Quick" : "&Thorough";
            t.items.push_back(radio);
        }
    }
    return VlBuildDialogTemplate(t);
}

class CValuePage : public CMyPropertyPage {
public:
    CValuePage(UINT id, const char* name) : CMyPropertyPage(id), m_name(name)
    {
        ConstructIndirect(PageTemplate(name, false), id);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kValueId, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 99);
        // The same exchange also fills the controls, with the flag false, so only saves are
        // counted.
        if (pDX->m_bSaveAndValidate)
            ++m_nValidations;
    }
    std::string m_name;
    int m_nValue = 1;
    int m_nValidations = 0;
};

class CChoicePage : public CWizardBranchPage {
public:
    CChoicePage(UINT id, const char* name) : CWizardBranchPage(id), m_name(name)
    {
        ConstructIndirect(PageTemplate(name, true), id);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kValueId, m_nValue);
        // The override replaces the base exchange, so the call has to be passed on or the branch
        // page's own part would be skipped. Unlike CValuePage, this page puts no range on its
        // number.
        CWizardBranchPage::DoDataExchange(pDX);
    }
    void OnBranchChosen(int choice) override { m_chosen.push_back(choice); }
    std::string m_name;
    int m_nValue = 1;
    std::vector<int> m_chosen;
};

// P1, B (branches: 0 -> Q1 Q2, 1 -> R1), P5.
class BranchingWizardTest : public ::testing::Test {
protected:
    BranchingWizardTest()
        : m_sheet("Set up"), m_p1(601, "P1"), m_b(602, "B"), m_p5(603, "P5"), m_q1(604, "Q1"), m_q2(605, "Q2"),
          m_r1(606, "R1")
    {
        // The pages of both branches join the sheet too, though the path pushed below names only
        // P1, B and P5. In this order P5 comes right after B, so a sheet that merely stepped to
        // the next index would show P5 instead of Q1.
        for (CMyPropertyPage* p : std::initializer_list<CMyPropertyPage*>{&m_p1, &m_b, &m_p5, &m_q1, &m_q2, &m_r1})
            m_sheet.AddPage(p);
        CWizardPageList quick;
        quick.Add(&m_q1);
        quick.Add(&m_q2);
        m_b.SetBranch(0, quick);
        CWizardPageList thorough;
        thorough.Add(&m_r1);
        m_b.SetBranch(1, thorough);
        PushWizardPages(&m_sheet, &m_p1, &m_b, &m_p5, static_cast<CMyPropertyPage*>(nullptr));
    }

    // The name of the page showing, after the posted button update arrived.
    std::string Showing()
    {
        VlPumpPendingMessages();
        // With no active page of this type the result is an empty string, which matches none of
        // the expected names.
        auto* page = dynamic_cast<CMyPropertyPage*>(m_sheet.GetActivePage());
        return page ? page->GetTabCaption().GetString() : "";
    }
    void Press(UINT id)
    {
        // Pending updates are handled before the click, so that it meets a settled page, and again
        // after it. The command goes to the sheet without a look at the button's state, which is
        // why tests ask Offers separately.
        VlPumpPendingMessages();
        m_sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        VlPumpPendingMessages();
    }
    // Does not pump messages itself, so call it after Showing or Press.
    bool Offers(UINT id) { return m_sheet.IsButtonEnabled(id) != FALSE; }

    CMyPropertySheet m_sheet;
    CValuePage m_p1;
    CChoicePage m_b;
    CValuePage m_p5, m_q1, m_q2, m_r1;
};

TEST_F(BranchingWizardTest, WalksTheChosenBranchForwardAndBackAndFinishesWithOk)
{
    std::vector<std::string> path;
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        path.push_back(Showing());
        EXPECT_FALSE(Offers(ID_WIZBACK)); // first page of the whole path
        EXPECT_TRUE(Offers(ID_WIZNEXT));
        Press(ID_WIZNEXT);
        path.push_back(Showing()); // B
        Press(ID_WIZNEXT);         // choice 0: Quick
        path.push_back(Showing()); // Q1
        Press(ID_WIZBACK);         // leaves the branch
        path.push_back(Showing()); // B again
        Press(ID_WIZNEXT);
        path.push_back(Showing()); // Q1
        Press(ID_WIZNEXT);
        path.push_back(Showing()); // Q2: Next still offered, P5 is left below
        EXPECT_TRUE(Offers(ID_WIZNEXT));
        Press(ID_WIZNEXT);
        path.push_back(Showing()); // P5: the last page
        EXPECT_TRUE(Offers(ID_WIZFINISH));
        EXPECT_TRUE(Offers(ID_WIZBACK));
        Press(ID_WIZBACK);
        path.push_back(Showing()); // B: the used-up branch is gone
        // These three steps pass Q1 and Q2 unrecorded and end on P5, so the branch can be entered
        // afresh after it was used up.
        Press(ID_WIZNEXT);
        Press(ID_WIZNEXT);
        Press(ID_WIZNEXT);
        path.push_back(Showing());
        Press(ID_WIZFINISH);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(path, (std::vector<std::string>{"P1", "B", "Q1", "B", "Q1", "Q2", "P5", "B", "P5"}));
    // Next was pressed on B three times with the first button selected; the Back presses add no
    // entry.
    EXPECT_EQ(m_b.m_chosen, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_sheet.m_pBranchPage, &m_b);
}

TEST_F(BranchingWizardTest, TheOtherChoiceTakesItsOwnPages)
{
    std::vector<std::string> path;
    bool choiceAttached = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        Press(ID_WIZNEXT);
        // The first choice's button is the branch page's own control object.
        CWnd* first = m_b.GetSafeHwnd() ? m_b.GetDlgItem(IDC_WIZARD_CHOICE) : nullptr;
        // Compared while the page windows exist; after DoModal there would be no handles left to
        // compare.
        choiceAttached = first && m_b.m_choiceButton.GetSafeHwnd() == first->GetSafeHwnd();
        vl::testing::Click(m_b.GetSafeHwnd() ? &m_b : nullptr, IDC_WIZARD_CHOICE + 1);
        // Choice 1 holds R1 alone, so this press shows R1 and the next one P5.
        Press(ID_WIZNEXT);
        path.push_back(Showing());
        Press(ID_WIZNEXT);
        path.push_back(Showing());
        Press(ID_WIZFINISH);
    });
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(path, (std::vector<std::string>{"R1", "P5"}));
    EXPECT_EQ(m_sheet.m_nBranchChoice, 1);
    EXPECT_TRUE(choiceAttached);
}

TEST_F(BranchingWizardTest, ARefusedValueKeepsThePageAndValidatesOncePerStep)
{
    VlDialogScript script;
    std::string after;
    // Stays -1 if the callback never reaches the count, which then cannot pass for a real one.
    int validations = -1;
    script.OnDialog([&](CDialog*) {
        vl::testing::SetText(&m_p1, kValueId, "250");
        Press(ID_WIZNEXT);
        after = Showing();
        vl::testing::SetText(&m_p1, kValueId, "5");
        // Leaves the refused attempt out, so the 1 expected below covers the accepted step alone;
        // validating again while leaving the page would make it 2.
        m_p1.m_nValidations = 0;
        Press(ID_WIZNEXT);
        validations = m_p1.m_nValidations;
        m_sheet.EndDialog(IDCANCEL);
    });
    // Has to be in place before DoModal, because the box opens during the Next press that follows
    // the 250.
    script.AnswerMessageBox(IDOK, "between 0 and 99"); // the range refusal
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(after, "P1");
    EXPECT_EQ(validations, 1);
    // The 5 was stored on leaving P1, and cancelling the sheet does not undo it.
    EXPECT_EQ(m_p1.m_nValue, 5);
}

TEST(BranchingWizardNoPath, FinishIsReportedAsOkUnlessAskedOtherwise)
{
    for (BOOL asOk : {TRUE, FALSE}) {
        CMyPropertySheet sheet("Plain");
        CValuePage a(611, "A");
        a.m_bCanGoNext = FALSE; // a single page: Finish
        sheet.AddPage(&a);
        sheet.SetWizardMode();
        sheet.m_bFinishAsOK = asOk;
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            VlPumpPendingMessages();
            // Fails only if Back is disabled while the page says it can go back; an enabled Back
            // passes either way.
            EXPECT_FALSE(sheet.IsButtonEnabled(ID_WIZBACK) == FALSE && a.CanGoBack());
            EXPECT_EQ(a.OnWizardNext(), 0); // no path: template order
            sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
        });
        // With the flag off, the caller gets the Finish button's own id instead of IDOK.
        EXPECT_EQ(sheet.DoModal(), asOk ? IDOK : static_cast<INT_PTR>(ID_WIZFINISH));
    }
}

} // namespace
