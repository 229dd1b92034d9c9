// The item chooser in a dialog's data exchange: a combo or list box bound to a document
// list, filled and selected on opening, the empty choice, a typed name the list does not
// know (added, declined, or accepted as it stands), and the properties button beside it.
#include "core/desktop/shared_drawing.h"
#include "lists/items/doc_item_list.h"
#include "lists/items/item_chooser.h"
#include "lists/items/named_item.h"
#include "lists/items/named_item_kind.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/docview/docview.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/ui/messages/box_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The template gives its controls these ids and DoDataExchange passes the same ones to
// AttachChooser, so the two places must agree.
constexpr int kBox = 100;
constexpr int kButton = 101;

// Counts the calls of EditProperties, cancelled ones included, because the count goes up before
// the answer is looked at.
int g_edits = 0;
// What the properties dialog of the next run answers, and the text it sets.
BOOL g_runAnswer = TRUE;
const char* g_runText = "edited";

// A kennel run: its settings string is one word; its "properties dialog" sets the word.
class CKennelRun : public CNamedItem {
    DECLARE_DYNCREATE(CKennelRun)
public:
    void Reset() override { m_strWord = "plain"; }
    void SaveToString(CString& text) override { text = m_strWord; }
    // Resetting first means that a null or empty text leaves the word at "plain" and not at an
    // earlier value. "east" gives the word "east" and TRUE.
    BOOL LoadFromString(const char* text) override
    {
        Reset();
        if (!text || !*text)
            return FALSE;
        m_strWord = text;
        return TRUE;
    }
    void GetDescription(CString& text) override { text.Empty(); }
    // A cancelled run returns before word and picture are touched. Picture 9 is set for a new item
    // alone, so a test can tell an added entry from an edited one, which keeps its picture.
    BOOL EditProperties(CWnd*, const char*, BOOL isNew, CObject*, DWORD_PTR) override
    {
        ++g_edits;
        if (!g_runAnswer)
            return FALSE;
        m_strWord = g_runText;
        if (isNew)
            m_nPicture = 9;
        return TRUE;
    }
    CString m_strWord;
};
IMPLEMENT_DYNCREATE(CKennelRun, CNamedItem)

const CString& RunKind()
{
    // Static, because the function returns a reference to it. The function itself is passed by
    // address as a template argument of NamedItemKindSteps below.
    static const CString kind = "Kennel Run";
    return kind;
}

const CString& RunDescription()
{
    static const CString text = "The runs of the kennel.";
    return text;
}

class CKennelRunList : public CDocItemList {
public:
    // Starts with two entries whose pictures differ, so a count of 2 in the tests means that
    // nothing was added. The settings are the names in small letters, which lets a test set "west"
    // to mean unchanged properties.
    CKennelRunList()
    {
        m_strKindName = RunKind();
        m_strPluralName = "Kennel Runs";
        m_strListDescription = RunDescription();
        // This table ties the list to CKennelRun. Through it the chooser reaches EditProperties
        // above when an item is edited or added.
        m_callbacks = NamedItemKindSteps<CKennelRun, &RunKind, &RunDescription>::Table();
        SetAt("East", "east", 1);
        SetAt("West", "west", 2);
    }
};

// Builds the dialog in memory with the box and its button. comboStyle counts for a combo box only;
// a list box gets its own fixed styles.
std::vector<BYTE> ChooserTemplate(bool combo, DWORD comboStyle)
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 200, t.cy = 100;
    t.pointSize = 8;
    t.typeface = "MS Sans Serif";
    VlDialogItem box;
    box.className = combo ? "ComboBox" : "ListBox";
    box.id = kBox;
    // Both kinds of box sort their entries, so "East" comes before "West" and is the first entry
    // that a fallback selects.
    box.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP |
        (combo ? comboStyle | CBS_SORT | CBS_HASSTRINGS : DWORD(LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS));
    // The height of a combo box includes its dropped-down list, so it needs more than the closed
    // box shows.
    box.x = 7, box.y = 7, box.cx = 120, box.cy = combo ? 80 : 60;
    t.items.push_back(box);
    VlDialogItem button;
    button.className = "Button";
    button.id = kButton;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    button.x = 130, button.y = 7, button.cx = 14, button.cy = 12;
    t.items.push_back(button);
    return VlBuildDialogTemplate(t);
}

class CChooserDialog : public CDialog {
public:
    // The list is held by reference and the context by pointer, so both must outlive the dialog.
    // In the tests they are members of the fixture.
    CChooserDialog(CKennelRunList& list, CObject* context, DWORD flags)
        : m_list(list), m_pContext(context), m_dwFlags(flags)
    {
    }
    // The same call serves both directions: UpdateData(FALSE) fills the box from m_strValue, and
    // UpdateData(TRUE) checks the choice and reads it back. It therefore runs more than once on
    // the same m_chooser.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        m_list.AttachChooser(pDX, kBox, kButton, m_chooser, m_strValue, m_pContext, 0, m_dwFlags);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message carries the id of the button in wParam. It is noted here and still passed on
        // to the base class.
        if (message == WM_ITEM_LIST_BUTTON_DONE)
            m_done.push_back(int(wParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }

    CKennelRunList& m_list;
    CObject* m_pContext;
    DWORD m_dwFlags;
    CDocItemChooser m_chooser;
    CString m_strValue;
    std::vector<int> m_done;
};

class ItemChooserTest : public ::testing::Test {
protected:
    // The globals outlast a test, so they are put back here; the list and the document are new for
    // each test because the fixture is.
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
        g_edits = 0;
        g_runAnswer = TRUE;
        g_runText = "edited";
        m_doc.SetModifiedFlag(FALSE);
    }
    // The dialog made and filled from the value.
    std::unique_ptr<CChooserDialog> Open(const char* value, DWORD flags, bool combo = true,
                                         DWORD comboStyle = CBS_DROPDOWN)
    {
        auto dialog = std::make_unique<CChooserDialog>(m_list, &m_doc, flags);
        // The value must be in place before the exchange runs, since the box is filled and
        // selected from it.
        dialog->m_strValue = value;
        EXPECT_TRUE(dialog->CreateIndirect(ChooserTemplate(combo, comboStyle)));
        EXPECT_TRUE(dialog->UpdateData(FALSE));
        return dialog;
    }
    // The user types a name into the combo's edit part.
    static void Type(CChooserDialog& dialog, const char* text)
    {
        // Dropping the selection first leaves the box with typed text and no chosen entry, as
        // after real typing.
        dialog.m_chooser.m_combo.SetCurSel(-1);
        dialog.m_chooser.m_combo.SetWindowText(text);
    }

    CKennelRunList m_list;
    CDocument m_doc;
};

} // namespace

TEST_F(ItemChooserTest, AControlWhoseClassNamesACombinationBoxIsAComboOtherwiseAList)
{
    auto combo = Open("West", 0);
    EXPECT_TRUE(combo->m_chooser.IsCombo());
    EXPECT_EQ(combo->m_chooser.GetSelectedName(), "West");
    EXPECT_EQ(combo->m_chooser.m_combo.GetCount(), 2);
    EXPECT_EQ(combo->m_chooser.m_combo.GetItemImage(combo->m_chooser.m_combo.FindStringExact(-1, "West")), 2);
    auto list = Open("West", 0, false);
    EXPECT_FALSE(list->m_chooser.IsCombo());
    EXPECT_EQ(list->m_chooser.GetSelectedName(), "West");
    combo->DestroyWindow();
    list->DestroyWindow();
}

// "North" is not in the list. Without the flag a combo falls back to "East"; with it the combo
// stays empty. A list box selects "East" either way.
TEST_F(ItemChooserTest, AValueNoLongerInTheListSelectsTheFirstEntryUnlessEmptyIsAllowed)
{
    struct Case {
        const char* what;
        DWORD flags;
        bool combo;
        const char* selected;
    };
    const Case cases[] = {
        {"combo", 0, true, "East"},
        {"combo allowing empty", ITEMCHOOSER_ALLOW_EMPTY, true, ""},
        {"list", 0, false, "East"},
        {"list allowing empty", ITEMCHOOSER_ALLOW_EMPTY, false, "East"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A drop-down list has no edit part, so it cannot show "North" as loose text, and the name
        // read back is an entry or empty.
        auto dialog = Open("North", c.flags, c.combo, CBS_DROPDOWNLIST);
        EXPECT_EQ(dialog->m_chooser.GetSelectedName(), c.selected);
        dialog->DestroyWindow();
    }
}

TEST_F(ItemChooserTest, AnEmptyChoiceIsRefusedByNameUnlessAllowed)
{
    for (const DWORD flags : {DWORD(0), DWORD(ITEMCHOOSER_ALLOW_EMPTY)}) {
        SCOPED_TRACE(flags);
        auto dialog = Open("", flags);
        // Two blanks count as no choice: they are refused without the flag and read back as an
        // empty value with it.
        Type(*dialog, "  ");
        CBoxDriver driver;
        const BOOL read = dialog->UpdateData(TRUE);
        if (flags) {
            EXPECT_TRUE(read);
            EXPECT_TRUE(driver.seen.empty());
            EXPECT_EQ(dialog->m_strValue, "");
        } else {
            EXPECT_FALSE(read);
            // The count is asserted first because seen[0] needs an element. Searching backwards
            // from position 0 can match at the start alone, so this compares the beginning of the
            // message and leaves the rest open.
            ASSERT_EQ(driver.seen.size(), 1u);
            // The message box makes a sentence of the text.
            EXPECT_EQ(driver.seen[0].text.rfind("You need to enter or select a kennel run here", 0), 0u);
        }
        dialog->DestroyWindow();
    }
}

TEST_F(ItemChooserTest, ANameAddedByTheValidationIsInTheListAndMarksTheDocumentModified)
{
    auto dialog = Open("East", 0);
    // The blanks around the name are trimmed before it is looked up: the question, the value and
    // the new entry all say "North".
    Type(*dialog, " North ");
    CBoxDriver driver;
    // Yes to the question leads on to the properties of the new item, which give it the word
    // "edited" and picture 9.
    driver.answer = IDYES;
    EXPECT_TRUE(dialog->UpdateData(TRUE));
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].text, "The kennel run 'North' is not known.\n\nDid you mean to add a kennel run?");
    EXPECT_EQ(dialog->m_strValue, "North");
    CString settings;
    EXPECT_TRUE(m_list.Lookup("North", settings));
    EXPECT_EQ(settings, "edited");
    EXPECT_EQ(m_list.GetPicture("North"), 9);
    // The box shows the new entry, selected.
    EXPECT_EQ(dialog->m_chooser.m_combo.GetCount(), 3);
    EXPECT_EQ(dialog->m_chooser.GetSelectedName(), "North");
    EXPECT_TRUE(m_doc.IsModified());
    dialog->DestroyWindow();
}

TEST_F(ItemChooserTest, AnUnknownNameDeclinedOrItsPropertiesCancelledFailsTheExchange)
{
    for (const bool decline : {true, false}) {
        SCOPED_TRACE(decline ? "declined" : "properties cancelled");
        auto dialog = Open("East", 0);
        Type(*dialog, "North");
        // When the question is declined the properties are not reached, so their answer does not
        // matter. In the other pass the question gets Yes and the properties then fail, which is
        // why g_edits is 0 in one pass and 1 in the other.
        g_runAnswer = decline ? TRUE : FALSE;
        CBoxDriver driver;
        driver.answer = decline ? IDNO : IDYES;
        EXPECT_FALSE(dialog->UpdateData(TRUE));
        EXPECT_EQ(m_list.GetCount(), 2);
        EXPECT_EQ(g_edits, decline ? 0 : 1);
        EXPECT_FALSE(m_doc.IsModified());
        dialog->DestroyWindow();
        // SetUp runs once for the test and not for each pass, so the counter is cleared by hand.
        g_edits = 0;
    }
}

TEST_F(ItemChooserTest, KnownNamesPassAndUnknownOnesAreAcceptedWhenTheFlagsSaySo)
{
    auto dialog = Open("East", ITEMCHOOSER_ACCEPT_UNKNOWN);
    CBoxDriver driver;
    EXPECT_TRUE(dialog->UpdateData(TRUE));
    EXPECT_EQ(dialog->m_strValue, "East");
    Type(*dialog, "North");
    EXPECT_TRUE(dialog->UpdateData(TRUE));
    EXPECT_EQ(dialog->m_strValue, "North");
    // An accepted unknown name reaches the value without a question, and it is not added: the list
    // still has two entries and the document stays unmodified.
    EXPECT_TRUE(driver.seen.empty());
    EXPECT_EQ(m_list.GetCount(), 2);
    EXPECT_FALSE(m_doc.IsModified());
    dialog->DestroyWindow();
}

TEST_F(ItemChooserTest, TheButtonEditsTheChosenItemOrAddsTheTypedOne)
{
    auto dialog = Open("West", 0);
    CItemListButton& button = dialog->m_chooser.m_button;
    ASSERT_NE(button.GetSafeHwnd(), nullptr);

    // Properties left as they were: nothing changed, nothing posted.
    g_runText = "west";
    dialog->m_chooser.m_button.SendMessage(BM_CLICK);
    // The done message is posted and not sent, so the queue must be emptied before m_done can be
    // judged, also when nothing is expected in it.
    VlPumpPendingMessages();
    EXPECT_EQ(g_edits, 1);
    EXPECT_TRUE(dialog->m_done.empty());
    EXPECT_FALSE(m_doc.IsModified());

    // Changed properties are stored.
    g_runText = "shaded";
    button.SendMessage(BM_CLICK);
    VlPumpPendingMessages();
    CString settings;
    EXPECT_TRUE(m_list.Lookup("West", settings));
    EXPECT_EQ(settings, "shaded");
    // m_done gathers over the whole test: nothing from the first click, one id from this one, and
    // a second after the name is added below.
    EXPECT_EQ(dialog->m_done, (std::vector<int>{kButton}));
    EXPECT_TRUE(m_doc.IsModified());

    // A typed name: the offer to add it.
    m_doc.SetModifiedFlag(FALSE);
    // With no entry selected the button works on the typed text, so the click asks to add "North"
    // where it edited "West" before.
    Type(*dialog, "North");
    {
        CBoxDriver driver;
        driver.answer = IDYES;
        button.SendMessage(BM_CLICK);
        VlPumpPendingMessages();
        ASSERT_EQ(driver.seen.size(), 1u);
    }
    EXPECT_TRUE(m_list.Lookup("North", settings));
    EXPECT_EQ(dialog->m_done, (std::vector<int>{kButton, kButton}));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(dialog->m_chooser.GetSelectedName(), "North");
    dialog->DestroyWindow();
}

TEST_F(ItemChooserTest, TheButtonWithNothingChosenDoesNothing)
{
    // An empty value with the flag leaves the drop-down list without a selection, so there is
    // neither an item to edit nor a name to add.
    auto dialog = Open("", ITEMCHOOSER_ALLOW_EMPTY, true, CBS_DROPDOWNLIST);
    EXPECT_EQ(dialog->m_chooser.GetSelectedName(), "");
    EXPECT_FALSE(dialog->m_chooser.EditOrAddSelected());
    EXPECT_EQ(g_edits, 0);
    // Before any attach there are no maps: no action either.
    CItemChooser unattached;
    EXPECT_FALSE(unattached.EditOrAddSelected());
    dialog->DestroyWindow();
}
