// The item combo box and item list box: plain and record modes, the records' own search,
// keyboard choice, text selection with fallbacks, drawing, and the selection services.
#include "controls/item_boxes.h"

#include "core/desktop/shared_drawing.h"
#include "platform/windows/app.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/imagelist.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/windows/layout_utils.h"
#include "ui/dialogs/list_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent that records the notifications it is offered after its children had theirs.
class RecordingParent : public CWnd {
public:
    // Notes only real notifications. A code of 0 is a plain menu or button command and a negative
    // code is a request to update the command's interface, so both are left out, and a non-null
    // pHandlerInfo means the caller is just looking for a handler. The call goes on to CWnd so
    // that routing ends as it would without the recording.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode > 0 && !pHandlerInfo)
            codes.push_back(static_cast<UINT>(nCode));
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> codes;
};

// Each test gets a fresh parent and two boxes without windows; MakeList and MakeCombo create the
// ones it needs. Notifications reach parent.codes, so a test clears that vector just before the
// step it wants to observe.
class ItemBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Boxes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        // The children go before the parent that owns their windows. Many tests create just one of
        // the two boxes, so this also runs on a box that has no window.
        list.DestroyWindow();
        combo.DestroyWindow();
        parent.DestroyWindow();
    }
    // The mode is set before Create because the window is made to suit it: a record combo, for
    // one, gains an owner-draw style that was not asked for. LBS_NOTIFY is needed for the list to
    // report to its parent. The id 100 is repeated in the double-click test.
    void MakeList(DWORD style, BOOL records)
    {
        list.m_bKeepRecords = records;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | style, CRect(10, 10, 210, 150),
                                &parent, 100));
    }
    // May be called again in one test once DestroyWindow has run on the combo. The id 101 is
    // repeated in the test that sends CBN_SELCHANGE by hand.
    void MakeCombo(DWORD style, BOOL records)
    {
        combo.m_bKeepRecords = records;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, CRect(220, 10, 380, 200), &parent, 101));
    }
    // Image numbers follow the order of the arguments: {"Red", "Blue"} gives Red image 0 and Blue
    // image 1. In a sorted box the returned row can differ from that number, so the result is only
    // checked for not being an error.
    void AddAll(CItemRecords& box, std::initializer_list<const char*> texts)
    {
        int image = 0;
        for (const char* t : texts)
            ASSERT_GE(box.AddItem(t, image++), 0);
    }
    std::vector<std::string> ListTexts()
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back((const char*)list.GetText(i));
        return out;
    }

    // Declared before the boxes, so it is destructed after them.
    RecordingParent parent;
    CItemListBox list;
    CItemComboBox combo;
};

TEST_F(ItemBoxesTest, PlainBoxesUseTheWindowsItemsAndKeepNoImages)
{
    MakeList(0, FALSE);
    ASSERT_EQ(list.AddItem("Tabby", 7), 0);
    ASSERT_EQ(list.AddItem(nullptr, 3), 1);
    EXPECT_EQ(list.SetItemData(0, 42), 1); // the window's answer
    EXPECT_EQ(list.GetItemData(0), 42u);
    // The qualified call skips the box's own override and asks the window. Both give 42 here,
    // which shows that a plain box stores the data in the window item itself.
    EXPECT_EQ(list.CListBox::GetItemData(0), 42u);
    // The 7 passed to AddItem is dropped in plain mode.
    EXPECT_EQ(list.GetItemImage(0), -1);
    EXPECT_EQ(list.GetImageWidth(), 0);
    EXPECT_STREQ(list.GetText(1), "");
    EXPECT_EQ(list.m_records.GetSize(), 0);
    EXPECT_EQ(CListOrCombo(&list, nullptr).GetExtentMargin(), 0);
}

TEST_F(ItemBoxesTest, RecordBoxesKeepImageTextAndDataInTheirRecords)
{
    MakeList(0, TRUE);
    ASSERT_EQ(list.AddItem("Tabby", 7), 0);
    ASSERT_EQ(list.AddItem(nullptr, -1), 1);
    // Rows and records now differ. Siamese is the third record (position 2) but sits in row 0,
    // Tabby is record 0 in row 1, and the empty text is record 1 in row 2.
    ASSERT_EQ(list.InsertItem(0, "Siamese", 2), 0);
    // The window's item data is the record's position; records are never reordered.
    EXPECT_EQ(list.CListBox::GetItemData(0), 2u);
    EXPECT_EQ(list.CListBox::GetItemData(1), 0u);
    EXPECT_EQ(list.GetItemData(1), 0u);
    // The caller's data goes into the record. Written to the window item it would replace the
    // record's position and cut the row off from its text and image, so the window's value must
    // still be 0 afterwards.
    EXPECT_EQ(list.SetItemData(1, 0xABCDEF01), 1);
    EXPECT_EQ(list.GetItemData(1), 0xABCDEF01u);
    EXPECT_EQ(list.CListBox::GetItemData(1), 0u);
    EXPECT_EQ(list.GetItemImage(1), 7);
    EXPECT_EQ(list.GetItemImage(0), 2);
    EXPECT_STREQ(list.GetText(2), "");
    // The length leaves out the terminating zero, so a buffer for GetText needs one byte more.
    EXPECT_EQ(list.GetTextLen(0), 7);
    char buffer[16] = {};
    EXPECT_EQ(list.GetText(0, buffer), 7);
    EXPECT_STREQ(buffer, "Siamese");
    // The room for images belongs to the box as a whole: it is 20 although one of the items has
    // image -1.
    EXPECT_EQ(list.GetImageWidth(), 20);
    EXPECT_EQ(CListOrCombo(&list, nullptr).GetExtentMargin(), 20);

    // An item whose data names no record has none.
    ASSERT_GE(list.CListBox::SetItemData(2, 999), 0);
    // Records 0 to 2 exist, so position 999 is out of range. The answer is -1 as an unsigned
    // value, and the other calls on this row fail as well instead of reading past the records.
    EXPECT_EQ(list.GetItemData(2), static_cast<DWORD_PTR>(-1));
    EXPECT_EQ(list.SetItemData(2, 5), -1);
    EXPECT_EQ(list.GetTextLen(2), -1);
    EXPECT_EQ(list.GetText(2, buffer), -1);
    EXPECT_EQ(list.GetItemImage(2), -1);
    // A row that does not exist gives the same answer as a row without a record.
    EXPECT_EQ(list.GetItemData(17), static_cast<DWORD_PTR>(-1));

    // Rows and records have to be emptied together, since new rows refer to records by position.
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.m_records.GetSize(), 0);
}

TEST_F(ItemBoxesTest, AFailedAddLeavesNoRecordBehind)
{
    MakeList(0, TRUE);
    ASSERT_EQ(list.AddItem("one", 0), 0);
    // With one row in the window, row 5 is past the end and the insertion fails. The record count
    // must stay at 1, or records and rows would no longer match in number.
    EXPECT_EQ(list.InsertItem(5, "far past the end", 1), -1);
    EXPECT_EQ(list.m_records.GetSize(), 1);
    EXPECT_EQ(list.GetCount(), 1);
    // The next record still lands where the window item points.
    ASSERT_EQ(list.AddItem("two", 2), 1);
    EXPECT_STREQ(list.GetText(1), "two");
    EXPECT_EQ(list.GetItemImage(1), 2);
}

TEST_F(ItemBoxesTest, OwnSearchWrapsFromTheItemAfterStart)
{
    MakeList(0, TRUE);
    AddAll(list, {"Abyssinian", "Bengal", "Angora", "Chartreux", "Asian"});
    // From 2: 3, 4, 0, 1, 2.
    EXPECT_EQ(list.FindString(2, "a"), 4);
    // The search is by prefix and ignores case. After row 4 it wraps to row 0, where Abyssinian
    // matches at once.
    EXPECT_EQ(list.FindString(4, "a"), 0);
    EXPECT_EQ(list.FindString(0, "A"), 2);
    EXPECT_EQ(list.FindString(2, "ang"), 2); // start itself comes last
    // A start of -1 makes row 0 the first one looked at.
    EXPECT_EQ(list.FindString(-1, "asi"), 4);
    EXPECT_EQ(list.FindString(-1, "Angoras"), -1); // longer than the text
    EXPECT_EQ(list.FindStringExact(-1, "bengal"), 1);
    EXPECT_EQ(list.FindStringExact(-1, "Beng"), -1);
    // An empty or null text matches nothing, although an empty prefix would fit every item.
    EXPECT_EQ(list.FindString(-1, ""), -1);
    EXPECT_EQ(list.FindString(-1, nullptr), -1);
    // Finds the same row as FindString(2, "a") and also makes it the current one.
    EXPECT_EQ(list.SelectString(2, "a"), 4);
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_STREQ(list.GetSelectedText(), "Asian");

    // An item without a record ends the search, even with a match behind it.
    ASSERT_GE(list.CListBox::SetItemData(3, 999), 0);
    // From row 2 the first row looked at is 3, which has lost its record, so the search gives up
    // before reaching Asian in row 4. The next search starts at the top and finds Bengal in row 1
    // before it gets that far.
    EXPECT_EQ(list.FindString(2, "a"), -1);
    EXPECT_EQ(list.FindString(-1, "b"), 1);
}

TEST_F(ItemBoxesTest, CharToItemLooksOnlyBelowTheCurrentItem)
{
    MakeList(0, TRUE);
    AddAll(list, {"Burmese", "Abyssinian", "bengal", "Cornish"});
    // The answers follow the Windows rules for WM_CHARTOITEM: a row number to select, -2 for a key
    // that is fully dealt with, and -1 to leave the key to the list's own handling.
    EXPECT_EQ(list.CharToItem('b', -1), 0);
    EXPECT_EQ(list.CharToItem('B', 0), 2);
    EXPECT_EQ(list.CharToItem('b', 2), -2); // no wrap to the top
    EXPECT_EQ(list.CharToItem('z', -1), -2);
    // The arrow keys are left to the list itself.
    EXPECT_EQ(list.VKeyToItem(VK_DOWN, 0), -1);

    // Typing selects through the same path and tells the parent.
    list.SetCurSel(0);
    parent.codes.clear();
    list.SendMessage(WM_CHAR, 'b');
    EXPECT_EQ(list.GetCurSel(), 2);
    // Comparing the whole vector also shows that the parent is told just once.
    EXPECT_EQ(parent.codes, std::vector<UINT>{LBN_SELCHANGE});
    // Row 2 is the last one starting with b and the search does not wrap, so the selection stays
    // where it is.
    list.SendMessage(WM_CHAR, 'b');
    EXPECT_EQ(list.GetCurSel(), 2);

    // A plain box leaves typing to the window.
    CItemListBox plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 50, 50), &parent, 102));
    plain.AddItem("Burmese", 0);
    // The answer is -1 and not -2, because -2 would stop the window from handling the key.
    EXPECT_EQ(plain.CharToItem('b', -1), -1);
    plain.DestroyWindow();
}

// A drop-down list of records (drawn by the box) selects by the letter typed, as any list
// does: the next title that begins with it, round to the top, whether the list is open or
// not; the parent hears of each change.
TEST_F(ItemBoxesTest, ALetterTypedInADropDownListOfRecordsSelectsTheNextItemStartingWithIt)
{
    MakeCombo(CBS_DROPDOWNLIST, TRUE);
    AddAll(combo, {"Captain", "Dr", "Dr.", "Lady", "Mr"});
    combo.SetFocus();
    ASSERT_EQ(combo.GetCurSel(), -1);
    parent.codes.clear();
    // From no selection, the first d finds Dr in row 1 and the second finds "Dr." in row 2. The
    // third passes Lady and Mr, wraps past Captain and comes back to Dr. The x changes nothing,
    // then m goes to row 4 and c wraps to row 0.
    const struct {
        UINT vk;
        const char* typed;
        const char* selected;
    } keys[] = {{'D', "d", "Dr"}, {'D', "d", "Dr."}, {'D', "D", "Dr"},
                {'X', "x", "Dr"}, {'M', "m", "Mr"},  {'C', "c", "Captain"}};
    for (const auto& k : keys) {
        VlSendKey(&combo, k.vk, k.typed);
        EXPECT_STREQ(combo.GetSelectedText(), k.selected) << k.typed;
    }
    // Six keys, five changes: the constructor makes a vector of five equal codes, so an extra or
    // missing notification fails the check.
    EXPECT_EQ(parent.codes, std::vector<UINT>(5, CBN_SELCHANGE)) << "x matched nothing";
    // Open: the letter moves the list's selection and Enter keeps it.
    VlSendKey(&combo, VK_F4);
    ASSERT_TRUE(combo.GetDroppedState());
    VlSendKey(&combo, 'L', "l");
    VlSendKey(&combo, VK_RETURN);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_STREQ(combo.GetSelectedText(), "Lady");
}

TEST_F(ItemBoxesTest, SortedOwnerDrawnRecordsFollowTheirTexts)
{
    // The sort order has to come from the texts in the records, while the window items hold record
    // positions.
    MakeList(LBS_SORT | LBS_OWNERDRAWFIXED, TRUE);
    AddAll(list, {"pear", "Apple", "fig", "banana"});
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Apple", "banana", "fig", "pear"}));
    // Apple was added second and so has image 1. Finding that image in row 0 shows that it moved
    // with its text.
    EXPECT_EQ(list.GetItemImage(0), 1);
    EXPECT_EQ(list.GetItemHeight(0), GetItemBoxItemHeight(&list));
    EXPECT_GE(list.GetItemHeight(0), 15);
    EXPECT_TRUE(list.IsOwnerDrawn());
}

TEST_F(ItemBoxesTest, ComboSelectTextFallsBackByStyle)
{
    // Both modes must give the same results, so one body runs for each; the trace names the mode
    // that failed.
    for (BOOL records : {FALSE, TRUE}) {
        SCOPED_TRACE(records ? "records" : "plain");
        MakeCombo(CBS_DROPDOWNLIST, records);
        AddAll(combo, {"Red", "Blue", "Green"});
        combo.SelectText("blue", 0);
        EXPECT_EQ(combo.GetCurSel(), 1);
        // A fallback of -1 leaves the selection alone when the text is not found.
        combo.SelectText("Mauve", -1);
        EXPECT_EQ(combo.GetCurSel(), 1);
        combo.SelectText("Mauve", 2); // a valid fallback always picks the first item
        EXPECT_EQ(combo.GetCurSel(), 0);
        combo.SetCurSel(2);
        // The rows are 0 to 2, so 3 is not a valid fallback and Green stays selected.
        combo.SelectText(nullptr, 3);
        EXPECT_EQ(combo.GetCurSel(), 2);
        EXPECT_STREQ(combo.GetSelectedText(), "Green");
        // The same member is created again below with another style, which requires its old window
        // to be gone.
        combo.DestroyWindow();

        // This style has an edit field. A text that matches no item is put there, and the fallback
        // of 0 is not used.
        MakeCombo(CBS_DROPDOWN, records);
        AddAll(combo, {"Red", "Blue"});
        combo.SelectText("Mauve", 0);
        CString text;
        combo.GetWindowText(text);
        EXPECT_STREQ(text, "Mauve");
        // The match ignores case and the edit then shows the item's own spelling, "Red" rather
        // than "RED".
        combo.SelectText("RED", 0);
        EXPECT_EQ(combo.GetCurSel(), 0);
        combo.GetWindowText(text);
        EXPECT_STREQ(text, "Red");
        combo.DestroyWindow();
    }
}

TEST_F(ItemBoxesTest, RecordComboIsOwnerDrawnWithTheGuiFont)
{
    MakeCombo(CBS_DROPDOWNLIST, TRUE);
    // The style was not passed to MakeCombo; the box adds it in record mode.
    EXPECT_TRUE(combo.GetStyle() & CBS_OWNERDRAWVARIABLE);
    EXPECT_EQ(combo.GetFont(), GetDefaultGuiFont(&parent));
    AddAll(combo, {"Chocolate", "Lilac"});
    EXPECT_EQ(combo.GetItemHeight(0), GetItemBoxItemHeight(&combo));
    EXPECT_STREQ(combo.GetLBText(1), "Lilac");
    EXPECT_EQ(combo.GetLBTextLen(1), 5);
    EXPECT_EQ(combo.GetItemImage(1), 1);
    EXPECT_EQ(combo.SelectString(-1, "li"), 1);
    EXPECT_STREQ(combo.GetSelectedText(), "Lilac");
    combo.ResetContent();
    EXPECT_EQ(combo.m_records.GetSize(), 0);
    EXPECT_STREQ(combo.GetSelectedText(), "");
}

TEST_F(ItemBoxesTest, DropDownOfAnEmptyEditSelectsTheDefaultText)
{
    MakeCombo(CBS_DROPDOWN, TRUE);
    AddAll(combo, {"Black", "Chocolate", "Cinnamon", "Cream"});
    // A prefix is enough: "ci" passes over Chocolate and stops at Cinnamon in row 2.
    combo.m_strDefaultText = "ci";
    parent.codes.clear();
    combo.ShowDropDown(TRUE);
    // Posted messages are delivered before the selection is read.
    VlPumpPendingMessages();
    EXPECT_EQ(combo.GetCurSel(), 2);
    CString text;
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "Cinnamon");
    // The parent never hears of the drop-down.
    for (UINT code : parent.codes)
        EXPECT_NE(code, CBN_DROPDOWN);
    combo.ShowDropDown(FALSE);

    // With text in the edit nothing is chosen for the user.
    combo.SetWindowText("Cr");
    // Clearing the selection of a combo box also clears its edit field, so the text is written
    // once more afterwards. Without that the edit would be empty and this would repeat the first
    // case.
    combo.SetCurSel(-1);
    combo.SetWindowText("Cr");
    combo.ShowDropDown(TRUE);
    VlPumpPendingMessages();
    // "Cr" would fit Cream in row 3, yet the selection stays empty.
    EXPECT_EQ(combo.GetCurSel(), -1);
    combo.ShowDropDown(FALSE);
}

// Keeps what each run was given, with the text copied into a std::string so that the checks do not
// depend on the caller's pointer. A null text is kept as an empty one.
class CountingAction : public CListItemAction {
public:
    int Run(int index, const char* text, int value, DWORD_PTR) override
    {
        runs.push_back({index, text ? text : "", value});
        return 0;
    }
    struct RunInfo {
        int index;
        std::string text;
        int value;
    };
    std::vector<RunInfo> runs;
};

TEST_F(ItemBoxesTest, DoubleClickRunsTheActionInsteadOfTellingTheParent)
{
    MakeList(0, TRUE);
    AddAll(list, {"Sire", "Dam"});
    list.SetCurSel(0);
    parent.codes.clear();
    // The point lies in row 0, which is already selected, so the double-click is the one
    // notification expected.
    list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 2));
    EXPECT_EQ(parent.codes, std::vector<UINT>{LBN_DBLCLK});

    CountingAction action;
    list.m_links.m_pDoubleClickAction = &action;
    parent.codes.clear();
    list.SetCurSel(1);
    // Sends the parent what the list itself would send: the list's id and the code in one
    // parameter, the list's window handle in the other. The parent offers it to the list first,
    // which runs the action and keeps the message from going further.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(100, LBN_DBLCLK), reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    ASSERT_EQ(action.runs.size(), 1u);
    EXPECT_EQ(action.runs[0].index, 1);
    EXPECT_EQ(action.runs[0].text, "Dam");
    EXPECT_EQ(action.runs[0].value, 1);
    EXPECT_TRUE(parent.codes.empty());
    // The action is a local that ends with this test, while the list lives on until TearDown. The
    // link must not outlast it.
    list.m_links.m_pDoubleClickAction = nullptr;
}

TEST_F(ItemBoxesTest, SelectionChangesUpdateTheLinkedButtonsAndReachTheParent)
{
    MakeCombo(CBS_DROPDOWNLIST, TRUE);
    AddAll(combo, {"One", "Two"});
    CWnd button;
    ASSERT_TRUE(button.CreateEx(0, "VelloryTest", "b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent.GetSafeHwnd(),
                                nullptr));
    combo.m_links.LinkButton(button.GetSafeHwnd(), 1, 0);
    // Linking brings the button up to date at once: nothing is selected, so it is disabled.
    EXPECT_FALSE(button.IsWindowEnabled());
    combo.SetCurSel(1); // the program's own change is not a notification
    EXPECT_FALSE(button.IsWindowEnabled());
    parent.codes.clear();
    // SetCurSel sends no notification, so the test sends it by hand. The box enables the button
    // and, unlike a double-click with an action, still lets the message through to the parent.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(101, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    EXPECT_TRUE(button.IsWindowEnabled());
    EXPECT_EQ(parent.codes, std::vector<UINT>{CBN_SELCHANGE});
    button.DestroyWindow();
}

// Reports its destruction through a flag owned by the test, since the object cannot be asked once
// it is gone. The flag has to outlive the box.
class TrackedListBox : public CItemListBox {
public:
    explicit TrackedListBox(bool* deleted) : m_deleted(deleted) {}
    ~TrackedListBox() override { *m_deleted = true; }
    bool* m_deleted;
};

TEST_F(ItemBoxesTest, RunTimeBoxesDeleteThemselvesWhenAsked)
{
    bool deleted = false;
    // On the heap and without a matching delete: with m_bDeleteOnDestroy set, the box frees itself
    // when its window is destroyed. After DestroyWindow the pointer must not be used, so the check
    // reads just the flag.
    auto* box = new TrackedListBox(&deleted);
    box->m_bDeleteOnDestroy = TRUE;
    ASSERT_TRUE(box->Create(WS_CHILD, CRect(0, 0, 40, 40), &parent, 103));
    EXPECT_EQ(GetItemListBox(box), box);
    EXPECT_EQ(GetItemComboBox(box), nullptr);
    box->DestroyWindow();
    EXPECT_TRUE(deleted);

    deleted = false;
    {
        // A box on the stack must leave m_bDeleteOnDestroy unset, because its scope destructs it.
        // Destroying the window therefore leaves the flag false, and the end of the block sets it.
        TrackedListBox kept(&deleted);
        ASSERT_TRUE(kept.Create(WS_CHILD, CRect(0, 0, 40, 40), &parent, 103));
        kept.DestroyWindow();
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

// Drawing into a memory bitmap with a test strip: image 3 is a solid red block.
class ItemDrawingTest : public ItemBoxesTest {
protected:
    // Runs the base set-up first, as the boxes need the engine and the parent. It then builds two
    // strips of four 16 by 15 images that differ in the colour of image 3, red for normal and blue
    // for disabled, so a drawn pixel tells which strip was used.
    void SetUp() override
    {
        ItemBoxesTest::SetUp();
        for (CImageList* l : {&normal, &disabled}) {
            ASSERT_TRUE(l->Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, 4));
            CDC strip;
            CBitmap bits;
            strip.CreateCompatibleDC(nullptr);
            bits.CreateBitmap(4 * 16, 15, 1, 32, nullptr);
            CBitmap* old = strip.SelectObject(&bits);
            // Magenta is the mask colour given to Add below, so images 0 to 2 come out fully
            // transparent. Image 3 starts at x = 48 and fills the last 16 pixels.
            strip.FillSolidRect(0, 0, 64, 15, RGB(255, 0, 255));
            strip.FillSolidRect(3 * 16, 0, 16, 15, l == &normal ? RGB(255, 0, 0) : RGB(0, 0, 255));
            // The bitmap has to be out of the device context before the image list can take it.
            strip.SelectObject(old);
            // Add returns the index of the first new image; 0 means the strip holds images 0 to 3.
            ASSERT_EQ(l->Add(&bits, RGB(255, 0, 255)), 0);
        }
        SetFaceImageLists(&normal, &disabled);
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(target.CreateBitmap(kW, kH, 1, 32, nullptr));
        dc.SelectObject(&target);
    }
    void TearDown() override
    {
        // The shared image lists point at members of this fixture, so they are taken back before
        // those members are destructed.
        SetFaceImageLists(nullptr, nullptr);
        ItemBoxesTest::TearDown();
    }
    // Calls DrawItem directly with a hand-made request, so the result can be read from the bitmap
    // without a paint message. A box that is not a CItemListBox is cast to CItemComboBox
    // unchecked, so pass no other kind of window.
    void Draw(CWnd& box, int index, UINT state)
    {
        // An unusual background colour, so that pixels the box failed to paint do not pass for one
        // of the system colours.
        dc.FillSolidRect(0, 0, kW, kH, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = box.GetSafeHwnd();
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = RECT{0, 0, kW, kH};
        dis.itemData = index < 0 ? 0 : static_cast<ULONG_PTR>(box.SendMessage(LB_GETITEMDATA, WPARAM(index)));
        if (auto* l = dynamic_cast<CItemListBox*>(&box))
            l->DrawItem(&dis);
        else
            static_cast<CItemComboBox&>(box).DrawItem(&dis);
    }
    // The first column (from the image's end) that holds something other than the background.
    int TextStart(COLORREF back)
    {
        // Starts at 20, to the right of the image room, so that an image is not taken for text.
        // The result is -1 when nothing was drawn there.
        for (int x = 20; x < kW; ++x)
            for (int y = 0; y < kH; ++y)
                if (dc.GetPixel(x, y) != back)
                    return x;
        return -1;
    }
    // Looks for an exact colour in columns from up to, but not including, to. Pixels blended by
    // font smoothing do not count.
    bool HasColour(COLORREF c, int from = 0, int to = kW)
    {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < kH; ++y)
                if (dc.GetPixel(x, y) == c)
                    return true;
        return false;
    }
    static constexpr int kW = 120, kH = 18;
    CImageList normal, disabled;
    CDC dc;
    CBitmap target;
};

TEST_F(ItemDrawingTest, ImageRoomIsKeptSoTextsLineUp)
{
    MakeList(LBS_OWNERDRAWFIXED, TRUE);
    list.AddItem("Tabby", 3);
    list.AddItem("Tabby", -1);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    Draw(list, 0, 0);
    // The top right corner lies clear of this short text, so it shows the background colour.
    EXPECT_EQ(dc.GetPixel(kW - 1, 0), window);
    // One point inside the red block and one just left of it pin down where the image begins.
    EXPECT_EQ(dc.GetPixel(ITEM_IMAGE_MARGIN + 2, 5), RGB(255, 0, 0));
    EXPECT_NE(dc.GetPixel(ITEM_IMAGE_MARGIN - 1, 5), RGB(255, 0, 0));
    const int withImage = TextStart(window);
    Draw(list, 1, 0);
    EXPECT_FALSE(HasColour(RGB(255, 0, 0)));
    // Both rows have the same text, so equal starting columns mean that the row without an image
    // keeps the room free.
    EXPECT_EQ(TextStart(window), withImage);
    EXPECT_GT(withImage, ITEM_IMAGE_MARGIN + ITEM_IMAGE_WIDTH);
    EXPECT_TRUE(HasColour(GetSysColor(COLOR_WINDOWTEXT), withImage));
}

TEST_F(ItemDrawingTest, SelectedAndDisabledColours)
{
    MakeList(LBS_OWNERDRAWFIXED, TRUE);
    list.AddItem("Seal Point", -1);
    Draw(list, 0, ODS_SELECTED);
    EXPECT_EQ(dc.GetPixel(kW - 1, 0), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_TRUE(HasColour(GetSysColor(COLOR_HIGHLIGHTTEXT), 20));

    list.EnableWindow(FALSE);
    // The state passed is 0, without ODS_DISABLED, so the box has to learn from its own window
    // that it is disabled.
    Draw(list, 0, 0);
    EXPECT_EQ(dc.GetPixel(kW - 1, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(HasColour(GetSysColor(COLOR_GRAYTEXT), 20));
    EXPECT_FALSE(HasColour(GetSysColor(COLOR_WINDOWTEXT), 20));

    // The colour request of the disabled box answers grey on the button face.
    CDC paint;
    paint.CreateCompatibleDC(nullptr);
    // The parent hands the request back to the list named in the last parameter. The answer has
    // two parts: the returned brush for the background, and the text colour set in the device
    // context.
    const LRESULT brush = parent.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(paint.GetSafeHdc()),
                                             reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), static_cast<HBRUSH>(*GetSystemColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(paint.GetTextColor(), GetSysColor(COLOR_GRAYTEXT));
    list.EnableWindow(TRUE);
    EXPECT_NE(parent.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(paint.GetSafeHdc()),
                                 reinterpret_cast<LPARAM>(list.GetSafeHwnd())),
              brush);
}

TEST_F(ItemDrawingTest, DisabledComboShowsTheGreyedImage)
{
    MakeCombo(CBS_DROPDOWNLIST, TRUE);
    combo.AddItem("Blue Cream", 3);
    combo.EnableWindow(FALSE);
    Draw(combo, 0, 0);
    // Unlike the list box, a disabled combo keeps the window colour behind its text; the image is
    // what changes.
    EXPECT_EQ(dc.GetPixel(kW - 1, 0), GetSysColor(COLOR_WINDOW));
    EXPECT_FALSE(HasColour(RGB(255, 0, 0)));
    // Blue comes from image 3 of the disabled strip and is looked for in the image room, columns 0
    // to 19.
    EXPECT_TRUE(HasColour(RGB(0, 0, 255), 0, 20));
}

} // namespace
