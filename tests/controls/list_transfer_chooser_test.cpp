// The list transfer chooser in a dialog: Add, Remove and double-clicks move items between
// the lists with their data, Up and Down follow the selection and reorder, a refused move
// keeps the item, the dialog's own actions replace the default ones only before linking,
// and a dialog without the second chosen list gets no links for it.
#include "controls/list_transfer_chooser.h"

#include "platform/windows/app.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/testing/testing.h"
#include "ui/windows/my_dialog.h"

#include "tests/controls/template_items.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the chooser inside a modeless dialog built from a template in memory, by clicking its
// buttons and by sending the notifications a list box would send. The dialog class first binds the
// controls, then runs an optional hook, and only then links buttons to lists; tests use that hook
// to put in their own actions in time. The fixture holds one dialog at a time and opens it with or
// without the second chosen list. Items get running data values, so comparing texts and data after
// a move shows whether both travelled together.
constexpr int IDC_AVAILABLE = 2001, IDC_ADD = 2002, IDC_REMOVE = 2003, IDC_UP = 2004, IDC_DOWN = 2005,
              IDC_CHOSEN = 2006, IDC_CHOSEN2 = 2007, IDC_ADD2 = 2008, IDC_REMOVE2 = 2009, IDC_UP2 = 2010,
              IDC_DOWN2 = 2011;

using vl::testing::Item;

// The extra style goes to all the lists, so one call can make them multiple-selection or
// owner-drawn. The five controls of the second chosen list are added only on request.
std::vector<BYTE> ChooserTemplate(bool second, DWORD listStyle)
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 260, t.cy = 200;
    t.caption = "Choose";
    // LBS_NOTIFY is what makes a list box report selection changes and double-clicks to its
    // dialog.
    const DWORD list = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | listStyle;
    const DWORD button = WS_TABSTOP | BS_OWNERDRAW;
    t.items = {
        Item("", IDC_AVAILABLE, 0x83, list, 5, 5, 90, 150),
        Item("Add", IDC_ADD, 0x80, button, 100, 5, 40, 14),
        Item("Remove", IDC_REMOVE, 0x80, button, 100, 22, 40, 14),
        Item("Up", IDC_UP, 0x80, button, 100, 39, 40, 14),
        Item("Down", IDC_DOWN, 0x80, button, 100, 56, 40, 14),
        Item("", IDC_CHOSEN, 0x83, list, 145, 5, 90, 70),
    };
    if (second) {
        t.items.push_back(Item("", IDC_CHOSEN2, 0x83, list, 145, 80, 90, 70));
        t.items.push_back(Item("Add", IDC_ADD2, 0x80, button, 100, 80, 40, 14));
        t.items.push_back(Item("Remove", IDC_REMOVE2, 0x80, button, 100, 97, 40, 14));
        t.items.push_back(Item("Up", IDC_UP2, 0x80, button, 100, 114, 40, 14));
        t.items.push_back(Item("Down", IDC_DOWN2, 0x80, button, 100, 131, 40, 14));
    }
    t.items.push_back(Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 145, 170, 50, 14));
    t.items.push_back(Item("Cancel", IDCANCEL, 0x80, BS_PUSHBUTTON | WS_TABSTOP, 200, 170, 50, 14));
    return VlBuildDialogTemplate(t);
}

// Host for the chooser. Its flag must agree with the template, because with the flag set it binds
// and links the ids of the second list, which exist only in the larger template.
class CChooserDlg : public CMyDialog {
public:
    explicit CChooserDlg(bool second) : m_bSecond(second) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        // The shorter call leaves the chooser's members for the second list without windows.
        if (m_bSecond)
            m_chooser.BindControls(pDX, IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN, IDC_CHOSEN2,
                                   IDC_ADD2, IDC_REMOVE2, IDC_UP2, IDC_DOWN2);
        else
            m_chooser.BindControls(pDX, IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN);
    }
    BOOL OnInitDialog() override
    {
        // The base class comes first: its data exchange attaches the controls that the hook and
        // LinkButtons work with.
        CMyDialog::OnInitDialog();
        // Last chance to replace an action, because LinkButtons settles which ones the buttons and
        // double-clicks use.
        if (m_beforeLink)
            m_beforeLink(*this);
        if (m_bSecond)
            return m_chooser.LinkButtons(this, IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN,
                                         IDC_CHOSEN2, IDC_ADD2, IDC_REMOVE2, IDC_UP2, IDC_DOWN2);
        return m_chooser.LinkButtons(this, IDC_AVAILABLE, IDC_CHOSEN, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN);
    }
    bool m_bSecond;
    std::function<void(CChooserDlg&)> m_beforeLink;
    CDualListChooser m_chooser;
};

// Remembers what it was given and moves nothing.
struct RecordingAction : CListItemAction {
    int Run(int, const char* text, int, DWORD_PTR) override
    {
        // A std::string must not be built from a null pointer, so a missing text is recorded as
        // empty.
        seen.push_back(text ? text : "");
        return 0;
    }
    std::vector<std::string> seen;
};

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
    // The window is destroyed while the dialog object is still whole, before the unique_ptr
    // deletes it. The checks cover a test whose dialog was not created.
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
    }
    // May be called more than once in a test; the new dialog then replaces the previous one.
    void Open(bool second, DWORD listStyle = 0, std::function<void(CChooserDlg&)> beforeLink = nullptr)
    {
        dlg = std::make_unique<CChooserDlg>(second);
        // Has to be in place before CreateIndirect, since OnInitDialog runs during creation.
        dlg->m_beforeLink = std::move(beforeLink);
        ASSERT_TRUE(dlg->CreateIndirect(ChooserTemplate(second, listStyle)));
        dlg->ShowWindow(SW_SHOW);
        VlPumpPendingMessages();
    }
    CDualListChooser& C() { return dlg->m_chooser; }
    // Appends without clearing, numbering the data from firstData: three texts with the default
    // get 100, 101 and 102. A negative result from AddItemWithData means that the item was not
    // added.
    static void Fill(CItemListBox& list, std::initializer_list<const char*> texts, DWORD_PTR firstData = 100)
    {
        DWORD_PTR data = firstData;
        for (const char* t : texts)
            ASSERT_GE(AddItemWithData(CListOrCombo(&list, nullptr), t, -1, data++), 0);
    }
    static std::vector<std::string> Texts(CItemListBox& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetText(i).GetString());
        return out;
    }
    static std::vector<DWORD_PTR> Data(CItemListBox& list)
    {
        std::vector<DWORD_PTR> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetItemData(i));
        return out;
    }
    // The user picks an item: the list reports the change to the dialog.
    void Select(CItemListBox& list, int index)
    {
        // Setting the selection from code sends no LBN_SELCHANGE, so it is sent by hand; otherwise
        // the buttons would not follow the new selection.
        list.SetCurSel(index);
        Notify(list, LBN_SELCHANGE);
    }
    void Notify(CItemListBox& list, UINT code)
    {
        // Built like a real list box notification: control id in the low word, code in the high
        // word, window handle in lParam. SendMessage returns only after the dialog has handled it,
        // so results can be checked at once.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), code),
                         reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    }
    static BOOL Enabled(CWnd& w) { return w.IsWindowEnabled(); }

    std::unique_ptr<CChooserDlg> dlg;
};

// Beta, with data 101, leaves row 1 and Gamma moves up into that row and becomes selected. Remove
// then puts Beta at the end of the available list, not back between Alpha and Gamma.
TEST_F(ChooserTest, AddMovesTheSelectedItemAndSelectsOnBothSides)
{
    Open(false);
    Fill(C().m_lstAvailable, {"Alpha", "Beta", "Gamma"});
    // Nothing is selected yet, so there is nothing to add.
    EXPECT_FALSE(Enabled(C().m_btnAdd));
    Select(C().m_lstAvailable, 1);
    ASSERT_TRUE(Enabled(C().m_btnAdd));

    C().m_btnAdd.Click();
    EXPECT_EQ(Texts(C().m_lstChosen), std::vector<std::string>{"Beta"});
    EXPECT_EQ(Data(C().m_lstChosen), std::vector<DWORD_PTR>{101});
    EXPECT_EQ(C().m_lstChosen.GetCurSel(), 0);
    EXPECT_EQ(Texts(C().m_lstAvailable), (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(C().m_lstAvailable.GetCurSel(), 1);
    // Remove follows the new selection of the chosen list at once.
    EXPECT_TRUE(Enabled(C().m_btnRemove));

    C().m_btnRemove.Click();
    EXPECT_EQ(C().m_lstChosen.GetCount(), 0);
    EXPECT_EQ(Texts(C().m_lstAvailable), (std::vector<std::string>{"Alpha", "Gamma", "Beta"}));
    EXPECT_EQ(C().m_lstAvailable.GetCurSel(), 2);
    EXPECT_FALSE(Enabled(C().m_btnRemove));
}

TEST_F(ChooserTest, DoubleClicksMoveAcrossAndBack)
{
    Open(true);
    Fill(C().m_lstAvailable, {"Alpha", "Beta"});
    // Starting at 200 keeps these items apart from those of the available list, which begin at
    // 100.
    Fill(C().m_lstChosen2, {"Xi", "Omega"}, 200);
    Select(C().m_lstChosen2, 0);
    Notify(C().m_lstChosen2, LBN_DBLCLK);
    EXPECT_EQ(Texts(C().m_lstChosen2), std::vector<std::string>{"Omega"});
    EXPECT_EQ(Texts(C().m_lstAvailable), (std::vector<std::string>{"Alpha", "Beta", "Xi"}));
    EXPECT_EQ(C().m_lstAvailable.GetItemData(2), DWORD_PTR(200));

    // The available list's double-click goes to the first chosen list, not the second.
    Select(C().m_lstAvailable, 0);
    Notify(C().m_lstAvailable, LBN_DBLCLK);
    EXPECT_EQ(Texts(C().m_lstChosen), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(Texts(C().m_lstChosen2), std::vector<std::string>{"Omega"});

    // Add 2 fills the second list.
    Select(C().m_lstAvailable, 0);
    // Alpha has gone, so row 0 is now Beta, and that is what arrives after Omega.
    C().m_btnAdd2.Click();
    EXPECT_EQ(Texts(C().m_lstChosen2), (std::vector<std::string>{"Omega", "Beta"}));
}

// Up needs an item above the selection and Down one below it. A single item therefore enables
// neither, and of three items only the middle one enables both.
TEST_F(ChooserTest, UpAndDownFollowTheSelectionAndReorder)
{
    Open(false);
    Fill(C().m_lstChosen, {"P"});
    Select(C().m_lstChosen, 0);
    EXPECT_FALSE(Enabled(C().m_btnUp));
    EXPECT_FALSE(Enabled(C().m_btnDown));

    // Continues the numbering, so P, Q and R carry 100, 101 and 102.
    Fill(C().m_lstChosen, {"Q", "R"}, 101);
    struct Case {
        int selected;
        BOOL up, down;
    };
    for (const Case& c : {Case{0, FALSE, TRUE}, Case{1, TRUE, TRUE}, Case{2, TRUE, FALSE}}) {
        SCOPED_TRACE(c.selected);
        Select(C().m_lstChosen, c.selected);
        EXPECT_EQ(Enabled(C().m_btnUp), c.up);
        EXPECT_EQ(Enabled(C().m_btnDown), c.down);
    }

    Select(C().m_lstChosen, 1);
    // Q trades places with R and the selection goes with it from row 1 to row 2. That is the last
    // row, so Down turns off.
    C().m_btnDown.Click();
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"P", "R", "Q"}));
    EXPECT_EQ(Data(C().m_lstChosen), (std::vector<DWORD_PTR>{100, 102, 101}));
    EXPECT_EQ(C().m_lstChosen.GetCurSel(), 2);
    EXPECT_FALSE(Enabled(C().m_btnDown));

    // Two clicks without selecting again work because the selection stays on the moved item: P R Q
    // becomes P Q R, then Q P R.
    C().m_btnUp.Click();
    C().m_btnUp.Click();
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"Q", "P", "R"}));
    EXPECT_EQ(Data(C().m_lstChosen), (std::vector<DWORD_PTR>{101, 100, 102}));
    EXPECT_EQ(C().m_lstChosen.GetCurSel(), 0);
    EXPECT_FALSE(Enabled(C().m_btnUp));
}

// The selected rows move as a block. B and C go down one row as D steps over them, giving A D B C
// E; two moves up bring them to the top, and there Up turns off.
TEST_F(ChooserTest, SeveralSelectedItemsMoveTogether)
{
    Open(false, LBS_EXTENDEDSEL);
    Fill(C().m_lstChosen, {"A", "B", "C", "D", "E"});
    // A multiple-selection list is set row by row with SetSel. That sends no notification either,
    // so one follows after both rows are set.
    C().m_lstChosen.SetSel(1, TRUE);
    C().m_lstChosen.SetSel(2, TRUE);
    Notify(C().m_lstChosen, LBN_SELCHANGE);
    ASSERT_TRUE(Enabled(C().m_btnDown));
    C().m_btnDown.Click();
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"A", "D", "B", "C", "E"}));
    EXPECT_EQ(C().m_lstChosen.GetSelCount(), 2);
    // GetSel returns -1 for a bad index, which would count as true; comparing with 0 excludes it.
    EXPECT_TRUE(C().m_lstChosen.GetSel(2) > 0 && C().m_lstChosen.GetSel(3) > 0);
    C().m_btnUp.Click();
    C().m_btnUp.Click();
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"B", "C", "A", "D", "E"}));
    EXPECT_FALSE(Enabled(C().m_btnUp));

    // Both selected items go across; the source selects what took their place.
    Fill(C().m_lstAvailable, {"x", "y", "z"});
    C().m_lstAvailable.SetSel(0, TRUE);
    C().m_lstAvailable.SetSel(1, TRUE);
    Notify(C().m_lstAvailable, LBN_SELCHANGE);
    C().m_btnAdd.Click();
    EXPECT_EQ(Texts(C().m_lstAvailable), std::vector<std::string>{"z"});
    // The items keep their order and are appended after the existing ones.
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"B", "C", "A", "D", "E", "x", "y"}));
}

TEST_F(ChooserTest, ItemRecordsTravelWithTheirImagesAndData)
{
    // Boxes that keep records: the reorder and the transfer carry image and data along.
    dlg = std::make_unique<CChooserDlg>(false);
    // Set before the window is created, which is why this test builds its dialog itself instead of
    // calling Open.
    dlg->m_chooser.m_lstAvailable.m_bKeepRecords = 1;
    dlg->m_chooser.m_lstChosen.m_bKeepRecords = 1;
    // LBS_HASSTRINGS lets an owner-drawn list box store the texts itself, so they can still be
    // read back.
    ASSERT_TRUE(dlg->CreateIndirect(ChooserTemplate(false, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)));
    CListOrCombo available(&C().m_lstAvailable, nullptr);
    ASSERT_EQ(AddItemWithData(available, "Sire", 7, 500), 0);
    ASSERT_EQ(AddItemWithData(available, "Dam", 13, 501), 1);
    Select(C().m_lstAvailable, 1);
    C().m_btnAdd.Click();
    // With Dam gone, Sire is still in row 0. Adding it second gives the order Dam, Sire, which the
    // move up then reverses.
    Select(C().m_lstAvailable, 0);
    C().m_btnAdd.Click();
    ASSERT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"Dam", "Sire"}));
    Select(C().m_lstChosen, 1);
    C().m_btnUp.Click();
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"Sire", "Dam"}));
    EXPECT_EQ(Data(C().m_lstChosen), (std::vector<DWORD_PTR>{500, 501}));
    // The images follow their items through both the transfer and the reorder: 7 stays with Sire,
    // 13 with Dam.
    EXPECT_EQ(C().m_lstChosen.GetItemImage(0), 7);
    EXPECT_EQ(C().m_lstChosen.GetItemImage(1), 13);
    EXPECT_EQ(C().m_lstChosen.GetCurSel(), 0);
}

TEST_F(ChooserTest, RefusedMoveKeepsTheItem)
{
    // A target without a window refuses every item.
    CItemListBox nowhere;
    // The list object was not given a window, so adding to it fails.
    CListTransferAction intoNowhere(&nowhere);
    Open(false, 0, [&](CChooserDlg& d) { d.m_chooser.m_pToChosen = &intoNowhere; });
    Fill(C().m_lstAvailable, {"Alpha", "Beta"});
    Select(C().m_lstAvailable, 1);
    C().m_btnAdd.Click();
    // An item may leave its source only after the target has taken it. Here Beta stays, and stays
    // selected.
    EXPECT_EQ(Texts(C().m_lstAvailable), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(C().m_lstAvailable.GetCurSel(), 1);
    EXPECT_EQ(C().m_lstChosen.GetCount(), 0);
}

// Calls the action directly, without a button. The copy is added as a second Alpha and selected,
// and the original stays.
TEST_F(ChooserTest, CopyKeepsTheItemInItsSource)
{
    Open(false);
    Fill(C().m_lstChosen, {"Alpha"});
    CListTransferAction copy(&C().m_lstChosen);
    // The result is not the new row, which is 1. RecordingAction also returns 0, and there too the
    // item stays in its source.
    EXPECT_EQ(copy.CopyItem(0, "Alpha", -1, 100), 0);
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"Alpha", "Alpha"}));
    EXPECT_EQ(C().m_lstChosen.GetCurSel(), 1);
    EXPECT_EQ(copy.MoveItem(0, "Beta", -1, 101), 2);
}

// Add and the double-click share one action, and it is fixed when the buttons are linked. The
// first half sets it in the hook, the second half after Open, when linking is already done.
TEST_F(ChooserTest, OwnActionCountsOnlyWhenSetBeforeLinking)
{
    RecordingAction before;
    Open(false, 0, [&](CChooserDlg& d) { d.m_chooser.m_pToChosen = &before; });
    Fill(C().m_lstAvailable, {"Alpha", "Beta"});
    Select(C().m_lstAvailable, 0);
    C().m_btnAdd.Click();
    Notify(C().m_lstAvailable, LBN_DBLCLK);
    // Alpha appears twice because the action moved nothing, so the double-click meets the same
    // selected item.
    EXPECT_EQ(before.seen, (std::vector<std::string>{"Alpha", "Alpha"}));
    EXPECT_EQ(C().m_lstChosen.GetCount(), 0);

    RecordingAction after;
    Open(false);
    C().m_pToChosen = &after;
    Fill(C().m_lstAvailable, {"Alpha", "Beta"});
    Select(C().m_lstAvailable, 0);
    C().m_btnAdd.Click();
    Notify(C().m_lstAvailable, LBN_DBLCLK);
    EXPECT_TRUE(after.seen.empty());
    // The default action ran both times. After Alpha moved, Beta took over row 0 and the
    // selection, so the double-click sent Beta without a new Select.
    EXPECT_EQ(Texts(C().m_lstChosen), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(ChooserTest, WithoutTheSecondListNothingIsLinkedForIt)
{
    Open(false);
    EXPECT_EQ(C().m_btnAdd2.GetSafeHwnd(), nullptr);
    EXPECT_EQ(C().m_lstChosen2.GetSafeHwnd(), nullptr);
    // The available list carries the Add link only; the first chosen list Remove, Up, Down.
    ASSERT_EQ(C().m_lstAvailable.m_links.m_links.size(), 1u);
    EXPECT_EQ(C().m_lstAvailable.m_links.m_links[0].button, C().m_btnAdd.GetSafeHwnd());
    EXPECT_EQ(C().m_lstChosen.m_links.m_links.size(), 3u);
    EXPECT_TRUE(C().m_lstChosen2.m_links.m_links.empty());

    Open(true);
    // Add and Add 2 both take from the available list, so with the second chosen list it carries
    // two links.
    EXPECT_EQ(C().m_lstAvailable.m_links.m_links.size(), 2u);
    EXPECT_EQ(C().m_lstChosen2.m_links.m_links.size(), 3u);
}

// Up and Down have the bits of 3 in common with the other links and one more each: 3 + 4 = 7 for
// Up, 3 + 8 = 11 for Down. Their minimum count is 2, since reordering needs a second item; moving
// an item across needs just one.
TEST_F(ChooserTest, LinkFlagsAndMinimumCounts)
{
    Open(true);
    struct Expected {
        CBrowseButton* button;
        CItemListBox* list;
        int flags, minCount;
    };
    const Expected expected[] = {
        {&C().m_btnAdd, &C().m_lstAvailable, 3, 1},  {&C().m_btnAdd2, &C().m_lstAvailable, 3, 1},
        {&C().m_btnRemove, &C().m_lstChosen, 3, 1},  {&C().m_btnUp, &C().m_lstChosen, 7, 2},
        {&C().m_btnDown, &C().m_lstChosen, 11, 2},   {&C().m_btnRemove2, &C().m_lstChosen2, 3, 1},
        {&C().m_btnUp2, &C().m_lstChosen2, 7, 2},    {&C().m_btnDown2, &C().m_lstChosen2, 11, 2},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.button->GetDlgCtrlID());
        // The connection is kept on both sides: the button knows its list, and the list stores the
        // button's window handle with the flags and the count.
        EXPECT_EQ(e.button->GetLinkedList(), e.list);
        // Without this flag a missing link would go unnoticed, because the loop would then compare
        // nothing.
        bool found = false;
        for (const auto& link : e.list->m_links.m_links)
            if (link.button == e.button->GetSafeHwnd()) {
                found = true;
                EXPECT_EQ(link.flags, e.flags);
                EXPECT_EQ(link.minCount, e.minCount);
            }
        EXPECT_TRUE(found);
    }
}

} // namespace
