// The control exchange helpers: binding with the GUI font (once), the owner-drawn rebuild of
// an item combo box that keeps records, and the combo and list text exchanges.
#include "controls/control_ddx.h"

#include "controls/item_boxes.h"
#include "core/desktop/shared_drawing.h"
#include "platform/windows/app.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Sel and SetSel take an id from IDC_LIST upwards for a list box and a lower one for a combo box,
// so new controls have to be numbered to match.
enum {
    IDC_LIST_DROP = 201, // plain drop-down lists
    IDC_EDIT_DROP,       // plain drop-down box with an edit
    IDC_ITEM_DROP,       // item combo box keeping records, drop-down list
    IDC_ITEM_EDIT,       // item combo box keeping records, with an edit
    IDC_ITEM_PLAIN,      // item combo box without records
    IDC_EMPTY_DROP,      // plain, no items
    IDC_LIST = 301,
    IDC_ITEM_LIST,
    IDC_EMPTY_LIST,
    IDC_STATIC_BEFORE = 401,
};

// Adds WS_TABSTOP to whatever style is passed; a control that must not be a tab stop needs its
// style set again afterwards.
VlDialogItem Item(int id, int ordinal, DWORD style, short y, short cy = 12)
{
    VlDialogItem i;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = ordinal;
    i.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    i.x = 5, i.y = y, i.cx = 90, i.cy = cy;
    return i;
}

// Counts the fonts it is given.
class CFontCountingCombo : public CItemComboBox {
public:
    // Counts the message and still passes it on, since the control only takes the font when the
    // base class handles it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFONT)
            ++fonts;
        return CItemComboBox::WindowProc(message, wParam, lParam);
    }
    int fonts = 0;
};

// Holds one box for each way of binding next to unbound plain controls with the same texts, so the
// two kinds can be compared row by row.
class ControlDdxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 200, t.cy = 260;
        VlDialogItem before = Item(IDC_STATIC_BEFORE, 0x82, 0, 2, 8);
        // Replaces the style to drop the WS_TABSTOP that Item adds.
        before.style = WS_CHILD | WS_VISIBLE;
        // The static stands directly before IDC_ITEM_DROP and IDC_ITEM_EDIT directly after it; the
        // rebuild test looks for these neighbours. IDC_ITEM_DROP starts with CBS_OWNERDRAWFIXED
        // and without WS_VSCROLL, so that the styles changed by the rebuild can be seen.
        t.items = {Item(IDC_LIST_DROP, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL, 10, 80),
                   Item(IDC_EDIT_DROP, 0x85, CBS_DROPDOWN | WS_VSCROLL, 25, 80),
                   before,
                   Item(IDC_ITEM_DROP, 0x85, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 40, 80),
                   Item(IDC_ITEM_EDIT, 0x85, CBS_DROPDOWN, 55, 80),
                   Item(IDC_ITEM_PLAIN, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL, 70, 80),
                   Item(IDC_EMPTY_DROP, 0x85, CBS_DROPDOWNLIST | WS_VSCROLL, 85, 80),
                   Item(IDC_LIST, 0x83, LBS_NOTIFY | WS_VSCROLL, 100, 40),
                   Item(IDC_ITEM_LIST, 0x83, LBS_NOTIFY | WS_VSCROLL, 145, 40),
                   Item(IDC_EMPTY_LIST, 0x83, LBS_NOTIFY | WS_VSCROLL, 190, 40)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));

        // The flags have to be set before the binding, which acts on them. itemPlain is left at
        // its default and keeps the template's window.
        itemDrop.m_bKeepRecords = TRUE;
        itemEdit.m_bKeepRecords = TRUE;
        itemList.m_bKeepRecords = TRUE;
        CDataExchange dx(&dlg, FALSE);
        DDX_ControlDlgFont(&dx, IDC_ITEM_DROP, itemDrop);
        DDX_ControlDlgFont(&dx, IDC_ITEM_EDIT, itemEdit);
        DDX_ControlDlgFont(&dx, IDC_ITEM_PLAIN, itemPlain);
        DDX_ControlFont(&dx, IDC_ITEM_LIST, itemList);
        // Filled after the binding, so the items go into the windows the tests work with and not
        // into one that the rebuild replaces.
        for (int id : {IDC_LIST_DROP, IDC_EDIT_DROP})
            for (const char* t : kItems)
                dlg.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        for (const char* t : kItems)
            dlg.SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        // The list type is spelled out because the pointers are of different classes; each
        // converts to the shared base CItemRecords. AddItem has to work on itemPlain as well,
        // which keeps no records.
        for (CItemRecords* box : std::initializer_list<CItemRecords*>{&itemDrop, &itemEdit, &itemPlain, &itemList})
            for (const char* t : kItems)
                ASSERT_GE(box->AddItem(t, 0), 0);
    }
    void TearDown() override { dlg.DestroyWindow(); }

    int Sel(int id)
    {
        const bool list = id >= IDC_LIST;
        return static_cast<int>(dlg.SendDlgItemMessage(id, list ? LB_GETCURSEL : CB_GETCURSEL));
    }
    void SetSel(int id, int index)
    {
        const bool list = id >= IDC_LIST;
        dlg.SendDlgItemMessage(id, list ? LB_SETCURSEL : CB_SETCURSEL, WPARAM(index));
    }
    // For a combo box with an edit this is the text in the edit, which need not be that of an
    // item.
    CString WindowText(int id)
    {
        CString text;
        dlg.GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    // Already in alphabetical order, so the indexes would hold in a sorted box too. The first two
    // share "Bl", which lets the prefix cases tell a first match from a later one: "Bl" finds
    // index 0, "Blu" finds 1.
    static constexpr const char* kItems[] = {"Black", "Blue Cream", "Chocolate"};
    CDialog dlg;
    CItemComboBox itemDrop, itemEdit, itemPlain;
    CItemListBox itemList;
};

TEST_F(ControlDdxTest, LoadingATextPrefersTheExactItemAndFallsBack)
{
    struct Case {
        int id;
        const char* text;
        // Counts only where no item matches. In a drop-down list with three items, 0 and 2 are
        // valid and both select item 0, while -1 and 3 leave the selection as it was.
        int fallback;
        // Mostly set apart from the expected result, so that a selection left alone can be told
        // from one that was made.
        int selBefore;
        // In boxes with an edit an unmatched text does not move the selection: for " Mauve " it
        // stays at 1 although the edit now shows "Mauve".
        int selAfter;
        // Loading writes the trimmed text back to the caller's string, matched or not, and keeps
        // its case: "CHOCOLATE" stays so although the item found is "Chocolate".
        const char* trimmed;
        // A matched text appears in the item's own spelling, so "blue cream" is shown as "Blue
        // Cream".
        const char* shown; // the edit's text, or null
    } cases[] = {
        {IDC_LIST_DROP, "  blue cream  ", -1, -1, 1, "blue cream", nullptr},
        {IDC_LIST_DROP, "Mauve", 0, 2, 0, "Mauve", nullptr},
        {IDC_LIST_DROP, "Mauve", 2, 2, 0, "Mauve", nullptr}, // a valid fallback means the first
        {IDC_LIST_DROP, "Mauve", -1, 2, 2, "Mauve", nullptr},
        {IDC_LIST_DROP, "Mauve", 3, 2, 2, "Mauve", nullptr}, // out of range: left alone
        {IDC_EMPTY_DROP, "Mauve", 0, -1, -1, "Mauve", nullptr},
        {IDC_EDIT_DROP, " Mauve ", 0, 1, 1, "Mauve", "Mauve"},
        {IDC_LIST_DROP, "Bl", -1, 2, 0, "Bl", nullptr}, // the first beginning with it stays
        {IDC_EDIT_DROP, "chocolate", -1, -1, 2, "chocolate", "Chocolate"},
        {IDC_ITEM_DROP, "CHOCOLATE", -1, -1, 2, "CHOCOLATE", nullptr},
        {IDC_ITEM_DROP, " Mauve", 0, 2, 0, "Mauve", nullptr},
        {IDC_ITEM_DROP, "Mauve", -1, 2, 2, "Mauve", nullptr},
        {IDC_ITEM_DROP, "Choc", -1, -1, -1, "Choc", nullptr}, // exact only
        {IDC_ITEM_EDIT, "Mauve ", 0, -1, -1, "Mauve", "Mauve"},
        {IDC_ITEM_EDIT, "blue cream", 0, -1, 1, "blue cream", "Blue Cream"},
        {IDC_ITEM_PLAIN, " chocolate ", 0, 0, 2, "chocolate", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " '" << c.text << "' " << c.fallback);
        // The cases share one dialog, so without this the selection left by the case before would
        // decide the result.
        SetSel(c.id, c.selBefore);
        CString text = c.text;
        CDataExchange dx(&dlg, FALSE);
        DDX_ComboText(&dx, c.id, text, c.fallback);
        EXPECT_STREQ(text, c.trimmed);
        EXPECT_EQ(Sel(c.id), c.selAfter);
        if (c.shown) {
            EXPECT_STREQ(WindowText(c.id), c.shown);
        }
    }
}

TEST_F(ControlDdxTest, SavingAComboTextTrimsIt)
{
    struct Case {
        int id;
        int sel;
        // Typed after the selection is set, because selecting an item, or none, replaces the text
        // of the edit.
        const char* edit;
        const char* want;
    } cases[] = {
        {IDC_ITEM_DROP, -1, nullptr, ""},
        {IDC_ITEM_DROP, 1, nullptr, "Blue Cream"},
        {IDC_ITEM_EDIT, 2, nullptr, "Chocolate"},
        {IDC_LIST_DROP, 0, nullptr, "Black"},
        {IDC_EDIT_DROP, -1, "  typed  ", "typed"},
        {IDC_ITEM_PLAIN, 2, nullptr, "Chocolate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetSel(c.id, c.sel);
        if (c.edit)
            dlg.GetDlgItem(c.id)->SetWindowText(c.edit);
        // Differs from each expected result, so a string left untouched fails.
        CString text = "previous";
        CDataExchange dx(&dlg, TRUE);
        // The fallback 0 plays no part in saving: the row with nothing selected does not give
        // "Black".
        DDX_ComboText(&dx, c.id, text, 0);
        EXPECT_STREQ(text, c.want);
    }
}

TEST_F(ControlDdxTest, ListTextBothWays)
{
    struct Case {
        int id;
        const char* text;
        // A valid fallback overrules a prefix match: "Blue" with 1 selects item 0, although the
        // prefix alone would lead to item 1.
        int fallback;
        int selBefore;
        int selAfter;
    } cases[] = {
        {IDC_LIST, " black ", -1, -1, 0},
        {IDC_LIST, "Mauve", 0, 2, 0},
        {IDC_LIST, "Mauve", -1, 2, 2},
        {IDC_LIST, "Blue", 1, -1, 0}, // no exact item: the first, not the prefix match
        {IDC_LIST, "Blu", -1, -1, 1},  // without a fallback the prefix match stays
        {IDC_ITEM_LIST, "blue cream", -1, -1, 1},
        {IDC_ITEM_LIST, "Mauve", 0, 2, 0},
        {IDC_ITEM_LIST, "Mauve", -1, 2, 2},
        {IDC_EMPTY_LIST, "Mauve", 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " '" << c.text << "' " << c.fallback);
        SetSel(c.id, c.selBefore);
        CString text = c.text;
        CDataExchange dx(&dlg, FALSE);
        DDX_ListText(&dx, c.id, text, c.fallback);
        // Trim changes the string in place, so the expected text is worked out here and needs no
        // column in the table.
        CString trimmed = c.text;
        EXPECT_STREQ(text, trimmed.Trim());
        EXPECT_EQ(Sel(c.id), c.selAfter);
    }
    for (int id : {IDC_LIST, IDC_ITEM_LIST}) {
        CString text = "previous";
        CDataExchange save(&dlg, TRUE);
        // With nothing selected the fallback must not supply a text, as "Black" would be for item
        // 0.
        SetSel(id, -1);
        DDX_ListText(&save, id, text, 0);
        EXPECT_STREQ(text, "");
        SetSel(id, 2);
        DDX_ListText(&save, id, text, 0);
        EXPECT_STREQ(text, "Chocolate");
    }
}

TEST_F(ControlDdxTest, ARecordComboIsRebuiltOwnerDrawnInItsPlace)
{
    // The variable style replaces the fixed one from the template; a box with both would not be a
    // proper owner-drawn box, so the next line checks that the old bit is gone.
    EXPECT_TRUE(itemDrop.GetStyle() & CBS_OWNERDRAWVARIABLE);
    EXPECT_FALSE(itemDrop.GetStyle() & CBS_OWNERDRAWFIXED);
    // Not in the template's style for this box, so the rebuild adds it.
    EXPECT_TRUE(itemDrop.GetStyle() & WS_VSCROLL);
    EXPECT_EQ(itemDrop.GetDlgCtrlID(), IDC_ITEM_DROP);
    // The id has to lead to the new window, or the dialog's calls by id would miss the bound
    // object.
    EXPECT_EQ(dlg.GetDlgItem(IDC_ITEM_DROP)->GetSafeHwnd(), itemDrop.GetSafeHwnd());
    EXPECT_EQ(GetItemComboBox(dlg.GetDlgItem(IDC_ITEM_DROP)), &itemDrop);
    EXPECT_EQ(itemDrop.GetFont(), GetDefaultGuiFont(&dlg));
    // The tab order of the template holds.
    EXPECT_EQ(dlg.GetDlgItem(IDC_STATIC_BEFORE)->GetWindow(GW_HWNDNEXT)->GetSafeHwnd(), itemDrop.GetSafeHwnd());
    // A new window does not land between its old neighbours by itself; the rebuild has to put it
    // back, or Tab would visit the controls in another order.
    EXPECT_EQ(itemDrop.GetWindow(GW_HWNDNEXT)->GetSafeHwnd(), itemEdit.GetSafeHwnd());

    // The drop-down: the visible items, at most the work area.
    CRect dropped;
    itemDrop.GetDroppedControlRect(&dropped);
    // Fifteen rows, though the box holds three items: the height follows the number of visible
    // items and not the count.
    EXPECT_EQ(dropped.Height(), GetItemBoxItemHeight(&dlg) * 15);

    CRect workArea;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    CItemComboBox tall;
    // Both members are set before the binding, which sizes the drop-down from them.
    tall.m_bKeepRecords = TRUE;
    tall.m_nVisibleItems = 1000;
    CDataExchange dx(&dlg, FALSE);
    DDX_ControlDlgFont(&dx, IDC_EMPTY_DROP, tall);
    tall.GetDroppedControlRect(&dropped);
    // With rows of 16 pixels, say, 1000 rows would need 16000, far above a work area of 1040, so
    // the work area would be the limit.
    EXPECT_EQ(dropped.Height(), std::min(GetItemBoxItemHeight(&dlg) * 1000, static_cast<int>(workArea.Height())));
    // The object is local, while the dialog lives on until TearDown, so its window is destroyed
    // first.
    tall.DestroyWindow();
}

TEST_F(ControlDdxTest, AComboWithoutRecordsKeepsTheTemplatesWindow)
{
    // The template's window, answered for by the bound object.
    EXPECT_EQ(CWnd::FromHandle(itemPlain.GetSafeHwnd()), &itemPlain);
    EXPECT_EQ(dlg.GetDlgItem(IDC_ITEM_PLAIN), &itemPlain);
    // Neither owner-draw style is there: without records the box keeps drawing in the system's
    // way.
    EXPECT_FALSE(itemPlain.GetStyle() & (CBS_OWNERDRAWVARIABLE | CBS_OWNERDRAWFIXED));
    EXPECT_EQ(itemPlain.GetFont(), GetDefaultGuiFont(&dlg));
    EXPECT_EQ(GetItemComboBox(dlg.GetDlgItem(IDC_ITEM_PLAIN)), &itemPlain);
    EXPECT_EQ(GetItemListBox(dlg.GetDlgItem(IDC_ITEM_LIST)), &itemList);
    // A control not bound to a box of the asked kind gives null, be it a plain list box or, on the
    // next line, a record list asked for as a combo box.
    EXPECT_EQ(GetItemListBox(dlg.GetDlgItem(IDC_LIST)), nullptr);
    EXPECT_EQ(GetItemComboBox(dlg.GetDlgItem(IDC_ITEM_LIST)), nullptr);
}

TEST_F(ControlDdxTest, BindingTwiceChangesNothing)
{
    CFontCountingCombo counted;
    CDataExchange dx(&dlg, FALSE);
    // Three bindings of one object, two loading and one saving, must set the font once. Dialog
    // exchanges run repeatedly, so the binding has to notice that it was done.
    DDX_ControlFont(&dx, IDC_LIST_DROP, counted);
    DDX_ControlFont(&dx, IDC_LIST_DROP, counted);
    CDataExchange save(&dlg, TRUE);
    DDX_ControlFont(&save, IDC_LIST_DROP, counted);
    EXPECT_EQ(counted.fonts, 1);

    // A second rebuild would show as a new window handle, and the selection and the three items
    // could be lost with the old window.
    const HWND before = itemDrop.GetSafeHwnd();
    itemDrop.SetCurSel(1);
    DDX_ControlDlgFont(&dx, IDC_ITEM_DROP, itemDrop);
    EXPECT_EQ(itemDrop.GetSafeHwnd(), before);
    EXPECT_EQ(itemDrop.GetCurSel(), 1);
    EXPECT_EQ(itemDrop.GetCount(), 3);
}

} // namespace
