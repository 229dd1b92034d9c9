#include "platform/controls/controls.h"
#include "platform/controls/tabctrl.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/msgbox.h"
#include "platform/dialogs/propsheet.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kEditId = 1001;
constexpr int kCheckId = 1002;

// A page template: a caption, one edit and one check box.
std::vector<BYTE> PageTemplate(const char* caption, short cx = 160, short cy = 80)
{
    VlDialogTemplate t;
    t.style = WS_CHILD | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 7, edit.y = 7, edit.cx = 100, edit.cy = 14;
    edit.id = kEditId;
    edit.className = "Edit";
    t.items.push_back(edit);
    VlDialogItem check;
    check.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    check.x = 7, check.y = 28, check.cx = 100, check.cy = 10;
    check.id = kCheckId;
    check.className = "Button";
    check.text = "&Skip ahead";
    t.items.push_back(check);
    return VlBuildDialogTemplate(t);
}

// A page that writes down what happened to it, with a number that must lie in 0..99.
class CTracePage : public CPropertyPage {
public:
    CTracePage(UINT id, const char* caption, std::vector<std::string>* log) : m_name(caption), m_log(log)
    {
        ConstructIndirect(PageTemplate(caption), id);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kEditId, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 99);
        DDX_Check(pDX, kCheckId, m_nSkip);
    }
    BOOL OnSetActive() override
    {
        m_log->push_back("set:" + m_name);
        if (GetSheet()->IsWizard())
            GetSheet()->SetWizardButtons(m_wizButtons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        const BOOL ok = CPropertyPage::OnKillActive();
        m_log->push_back(std::string(ok ? "kill:" : "refuse:") + m_name);
        return ok;
    }
    BOOL OnApply() override
    {
        ++m_nApplied;
        m_log->push_back("apply:" + m_name);
        return m_bApplyOk && CPropertyPage::OnApply();
    }
    LRESULT OnWizardNext() override { return m_next ? m_next(this) : 0; }
    LRESULT OnWizardBack() override { return m_back ? m_back(this) : 0; }
    BOOL OnWizardFinish() override
    {
        m_log->push_back("finish:" + m_name);
        return UpdateData(TRUE);
    }
    BOOL OnQueryCancel() override { return m_bCancelOk; }

    std::string m_name;
    std::vector<std::string>* m_log;
    int m_nValue = 5;
    int m_nSkip = 0;
    int m_nApplied = 0;
    BOOL m_bApplyOk = TRUE;
    BOOL m_bCancelOk = TRUE;
    DWORD m_wizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    std::function<LRESULT(CTracePage*)> m_next;
    std::function<LRESULT(CTracePage*)> m_back;
};

class PropSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        VlSetMessageBoxHook(m_oldBox);
        VlSetModalDialogHook(nullptr);
    }
    static void Click(CPropertySheet& sheet, UINT id)
    {
        CWnd* b = sheet.GetDlgItem(static_cast<int>(id));
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b ? b->m_hWnd : 0));
        VlPumpPendingMessages();
    }
    static void SetValue(CPropertyPage* page, const char* text) { page->SetDlgItemText(kEditId, text); }

    std::vector<std::string> m_log;
    std::vector<std::string> m_boxes;
    VlMessageBoxHook m_oldBox;
};

TEST_F(PropSheetTest, WizardWalksThePathThePagesChooseAndFinishes)
{
    CTracePage p1(101, "One", &m_log), p2(102, "Two", &m_log), p3(103, "Three", &m_log), p4(104, "Four", &m_log);
    p1.m_wizButtons = PSWIZB_NEXT;
    p4.m_wizButtons = PSWIZB_BACK | PSWIZB_FINISH;
    // One skips to Three when its box is ticked; Three goes back to wherever it was entered from.
    UINT enteredThreeFrom = 0;
    p1.m_next = [&](CTracePage* page) -> LRESULT {
        if (!page->UpdateData(TRUE))
            return -1;
        if (page->m_nSkip) {
            enteredThreeFrom = 101;
            return 103;
        }
        return 0;
    };
    p2.m_next = [&](CTracePage*) -> LRESULT {
        enteredThreeFrom = 102;
        return 0;
    };
    p3.m_back = [&](CTracePage*) -> LRESULT { return enteredThreeFrom; };

    CPropertySheet sheet("Wizard");
    for (CTracePage* p : {&p1, &p2, &p3, &p4})
        sheet.AddPage(p);
    sheet.SetWizardMode();

    std::vector<std::string> steps;
    VlSetModalDialogHook([&](CDialog* dlg) {
        auto* s = dynamic_cast<CPropertySheet*>(dlg);
        ASSERT_NE(s, nullptr);
        VlPumpPendingMessages();
        // First page: Back is off, Next on, no Finish.
        EXPECT_FALSE(s->IsButtonEnabled(ID_WIZBACK));
        EXPECT_TRUE(s->IsButtonEnabled(ID_WIZNEXT));
        EXPECT_FALSE(s->IsButtonEnabled(ID_WIZFINISH));
        s->GetActivePage()->CheckDlgButton(kCheckId, 1);
        Click(*s, ID_WIZNEXT);
        steps.push_back(s->GetActivePage()->GetTabCaption().GetString());
        Click(*s, ID_WIZBACK); // Three goes back to One, where it came from
        steps.push_back(s->GetActivePage()->GetTabCaption().GetString());
        s->GetActivePage()->CheckDlgButton(kCheckId, 0);
        Click(*s, ID_WIZNEXT);
        steps.push_back(s->GetActivePage()->GetTabCaption().GetString());
        // A refused value keeps the wizard on its page.
        SetValue(s->GetActivePage(), "500");
        Click(*s, ID_WIZNEXT);
        steps.push_back(s->GetActivePage()->GetTabCaption().GetString());
        SetValue(s->GetActivePage(), "7");
        Click(*s, ID_WIZNEXT);
        steps.push_back(s->GetActivePage()->GetTabCaption().GetString());
        Click(*s, ID_WIZBACK); // Three was entered from Two this time
        steps.push_back(s->GetActivePage()->GetTabCaption().GetString());
        Click(*s, ID_WIZNEXT);
        Click(*s, ID_WIZNEXT);
        steps.push_back(s->GetActivePage()->GetTabCaption().GetString());
        // The last page shows Finish in place of Next.
        EXPECT_TRUE(s->IsButtonEnabled(ID_WIZFINISH));
        EXPECT_FALSE(s->IsButtonEnabled(ID_WIZNEXT));
        CString title;
        s->GetWindowText(title);
        EXPECT_STREQ(title, "Four");
        Click(*s, ID_WIZFINISH);
    });
    EXPECT_EQ(sheet.DoModal(), static_cast<INT_PTR>(ID_WIZFINISH));
    EXPECT_EQ(steps, (std::vector<std::string>{"Three", "One", "Two", "Two", "Three", "Two", "Four"}));
    EXPECT_EQ(p2.m_nValue, 7);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("between 0 and 99"), std::string::npos);
    EXPECT_EQ(m_log.back(), "finish:Four");
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

TEST_F(PropSheetTest, OkAppliesOnlyThePagesThatWereShownAndChanged)
{
    CTracePage a(201, "Alpha", &m_log), b(202, "Beta", &m_log), c(203, "Gamma", &m_log), d(204, "Delta", &m_log);
    CPropertySheet sheet("Settings");
    for (CTracePage* p : {&a, &b, &c, &d})
        sheet.AddPage(p);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    VlSetModalDialogHook([&](CDialog* dlg) {
        auto* s = static_cast<CPropertySheet*>(dlg);
        EXPECT_EQ(s->GetDlgItem(ID_APPLY_NOW), nullptr);
        EXPECT_NE(s->GetTabControl(), nullptr);
        EXPECT_STREQ(s->GetTabText(2), "Gamma");
        SetValue(&a, "42");
        a.SetModified();
        ASSERT_TRUE(s->SetActivePage(1)); // Beta shown, not changed
        ASSERT_TRUE(s->SetActivePage(3));
        SetValue(&d, "43");
        d.SetModified();
        // A refused apply keeps the sheet open on that page.
        d.m_bApplyOk = FALSE;
        ASSERT_TRUE(s->SetActivePage(0));
        Click(*s, IDOK);
        EXPECT_NE(s->GetSafeHwnd(), nullptr);
        EXPECT_EQ(s->GetActiveIndex(), 3);
        d.m_bApplyOk = TRUE;
        Click(*s, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(a.m_nApplied, 1); // applied once; the refusal by Delta came after it
    EXPECT_EQ(b.m_nApplied, 0);
    EXPECT_EQ(c.m_nApplied, 0);
    EXPECT_EQ(d.m_nApplied, 2);
    EXPECT_EQ(a.m_nValue, 42);
    EXPECT_EQ(d.m_nValue, 43);
    EXPECT_EQ(c.GetSafeHwnd(), nullptr);
}

TEST_F(PropSheetTest, AnInvalidValueKeepsItsPageAndTheSheetOpen)
{
    CTracePage a(301, "Alpha", &m_log), b(302, "Beta", &m_log);
    CPropertySheet sheet("Settings");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create(nullptr));
    sheet.SetActiveWindow();
    VlPumpPendingMessages();
    SetValue(&a, "-3");
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The focus is back on the refused control.
    EXPECT_EQ(CWnd::GetFocus(), a.GetDlgItem(kEditId));
    Click(sheet, IDOK);
    EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_boxes.size(), 2u);
    // Ctrl+Tab moves on once the value is good, and wraps round.
    SetValue(&a, "3");
    VlSendKey(a.GetDlgItem(kEditId), VK_TAB, "", false, true);
    VlPumpPendingMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    VlSendKey(b.GetDlgItem(kEditId), VK_TAB, "", false, true);
    VlPumpPendingMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // A page may refuse Cancel.
    a.m_bCancelOk = FALSE;
    Click(sheet, IDCANCEL);
    EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
    a.m_bCancelOk = TRUE;
    Click(sheet, IDCANCEL);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

// A sheet opens with the keyboard on its first page's first control, even when the
// window system, activating the new window, hands its focus to the tab strip first.
TEST_F(PropSheetTest, TheFirstActivationPutsTheKeyboardOnTheFirstControl)
{
    CTracePage a(301, "Alpha", &m_log), b(302, "Beta", &m_log);
    CPropertySheet sheet("Settings");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    // The tab strip takes the focus, the sheet is activated: where the keyboard ends up.
    auto focusAfterActivation = [&sheet]() -> CWnd* {
        CWnd* tabs = sheet.GetTabControl();
        if (!tabs)
            return nullptr;
        tabs->SetFocus();
        sheet.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        VlPumpPendingMessages();
        return CWnd::GetFocus();
    };
    ASSERT_TRUE(sheet.Create(nullptr));
    EXPECT_EQ(focusAfterActivation(), a.GetDlgItem(kEditId));
    // Later the user's own choice of the tab strip stands.
    EXPECT_EQ(focusAfterActivation(), sheet.GetTabControl());
    Click(sheet, IDCANCEL);
    // The same sheet shown again starts afresh.
    ASSERT_TRUE(sheet.Create(nullptr));
    EXPECT_EQ(focusAfterActivation(), a.GetDlgItem(kEditId));
    Click(sheet, IDCANCEL);
}

// A wizard has no tab strip to take the focus: activating the new window hands it to the
// first button that takes it, Next. The keyboard still starts in the page's first field, so
// that typing goes there rather than pressing Next by its access key.
TEST_F(PropSheetTest, AWizardOpensWithTheKeyboardInItsPagesFirstFieldNotOnNext)
{
    CTracePage a(311, "Alpha", &m_log), b(312, "Beta", &m_log);
    CPropertySheet sheet("Wizard");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create(nullptr));
    CWnd* next = sheet.GetDlgItem(ID_WIZNEXT);
    ASSERT_NE(next, nullptr);
    next->SetFocus();
    sheet.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetFocus(), a.GetDlgItem(kEditId));
    // Later the user's own choice of a button stands.
    next->SetFocus();
    sheet.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetFocus(), next);
    Click(sheet, IDCANCEL);
}

// A click on a tab leaves the keyboard on the tab strip: the arrows then choose the pages,
// never the page's first control (an arrow on a page's radio button would check another
// one). Tab goes on into the page shown; a page chosen from the page keeps the keyboard in
// the pages.
TEST_F(PropSheetTest, AClickOnATabLeavesTheArrowsToTheTabs)
{
    CTracePage a(501, "Alpha", &m_log), b(502, "Beta", &m_log), c(503, "Gamma", &m_log);
    CPropertySheet sheet("Settings");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    ASSERT_TRUE(sheet.Create(nullptr));
    sheet.SetActiveWindow();
    VlPumpPendingMessages();
    CWnd* tabs = sheet.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(CWnd::GetFocus(), a.GetDlgItem(kEditId));

    CRect second;
    ASSERT_TRUE(tabs->SendMessage(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
    VlSendEngineMouseClick(tabs, second.CenterPoint());
    VlPumpPendingMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(CWnd::GetFocus(), tabs);

    VlSendSystemKey(&sheet, VK_RIGHT);
    VlPumpPendingMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(CWnd::GetFocus(), tabs);
    VlSendSystemKey(&sheet, VK_LEFT);
    VlSendSystemKey(&sheet, VK_LEFT);
    VlPumpPendingMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(CWnd::GetFocus(), tabs);
    EXPECT_EQ(a.IsDlgButtonChecked(kCheckId), 0u) << "nothing on the page was touched";

    VlSendSystemKey(&sheet, VK_TAB);
    VlPumpPendingMessages();
    EXPECT_EQ(CWnd::GetFocus(), a.GetDlgItem(kEditId));
    // Ctrl+Tab from inside the page: the next page's first field takes the keyboard.
    VlSendSystemKey(&sheet, VK_TAB, "", false, true);
    VlPumpPendingMessages();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(CWnd::GetFocus(), b.GetDlgItem(kEditId));
    Click(sheet, IDCANCEL);
}

int g_stripBeeps = 0;

// What is typed while the tab strip holds the keyboard (after a click on a tab, or Ctrl+Tab
// in the program's sheets) is refused with a beep rather than dropped without a sign; the
// page shown and its fields stay as they were.
TEST_F(PropSheetTest, TypingOnTheTabStripBeeps)
{
    CTracePage a(511, "Alpha", &m_log), b(512, "Beta", &m_log);
    CPropertySheet sheet("Settings");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create(nullptr));
    sheet.SetActiveWindow();
    VlPumpPendingMessages();
    CWnd* tabs = sheet.GetTabControl();
    ASSERT_NE(tabs, nullptr);
    CRect second;
    ASSERT_TRUE(tabs->SendMessage(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
    VlSendEngineMouseClick(tabs, second.CenterPoint());
    VlPumpPendingMessages();
    ASSERT_EQ(CWnd::GetFocus(), tabs);
    CString before;
    b.GetDlgItemText(kEditId, before);
    g_stripBeeps = 0;
    const VlMessageBeepHook previous = VlSetMessageBeepHook([](UINT) { ++g_stripBeeps; });
    VlSendSystemKey(&sheet, 'Q', "q");
    VlSendSystemKey(&sheet, '4', "4");
    VlPumpPendingMessages();
    VlSetMessageBeepHook(previous);
    EXPECT_EQ(g_stripBeeps, 2);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(CWnd::GetFocus(), tabs);
    CString after;
    b.GetDlgItemText(kEditId, after);
    EXPECT_STREQ(after, before);
    Click(sheet, IDCANCEL);
}

TEST_F(PropSheetTest, ApplyButtonFollowsTheModifiedPages)
{
    CTracePage a(401, "Alpha", &m_log), b(402, "Beta", &m_log);
    CPropertySheet sheet("Settings");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create(nullptr));
    ASSERT_NE(sheet.GetDlgItem(ID_APPLY_NOW), nullptr);
    EXPECT_FALSE(sheet.IsButtonEnabled(ID_APPLY_NOW));
    a.SetModified();
    EXPECT_TRUE(sheet.IsButtonEnabled(ID_APPLY_NOW));
    Click(sheet, ID_APPLY_NOW);
    EXPECT_EQ(a.m_nApplied, 1);
    EXPECT_FALSE(a.IsModified());
    EXPECT_FALSE(sheet.IsButtonEnabled(ID_APPLY_NOW));
    EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
    a.CancelToClose();
    CString ok;
    sheet.GetDlgItem(IDOK)->GetWindowText(ok);
    EXPECT_STREQ(ok, "Close");
    EXPECT_FALSE(sheet.IsButtonEnabled(IDCANCEL));
    sheet.DestroyWindow();
}

TEST_F(PropSheetTest, ChildSheetLivesInsideADialog)
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;
    t.cx = 300;
    t.cy = 200;
    t.caption = "Host";
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(VlBuildDialogTemplate(t)));
    CTracePage a(501, "Alpha", &m_log), b(502, "Beta", &m_log);
    CPropertySheet sheet;
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    EXPECT_FALSE(sheet.Create(nullptr, WS_CHILD | WS_VISIBLE));
    ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(sheet.GetParent(), &host);
    EXPECT_TRUE(sheet.GetStyle() & WS_CHILD);
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_EQ(a.GetParent(), &sheet);
    CRect page = sheet.GetPageRect();
    CSize wanted;
    ASSERT_TRUE(a.GetTemplatePixelSize(wanted));
    EXPECT_EQ(page.Size(), wanted);
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_TRUE(b.IsWindowVisible());
    host.DestroyWindow();
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(a.GetSafeHwnd(), nullptr);
}

TEST_F(PropSheetTest, SheetWithoutPagesOrWithAMissingTemplateIsNotShown)
{
    CPropertySheet empty("Empty");
    EXPECT_EQ(empty.DoModal(), -1);
    CPropertyPage missing(60123);
    CPropertySheet sheet("Broken");
    sheet.AddPage(&missing);
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

} // namespace
