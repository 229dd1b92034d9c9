// The field exchange of every field kind, driven through a dialog's controls: what the
// label step writes, what a load shows, what a save stores (or refuses), and how the
// entry's bookkeeping decides the changed flag, the stamps and the restore on cancel.
#include "records/entry/record_field_exchange.h"

#include "controls/item_boxes.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "records/entry/lookup_value_source.h"
#include "store/kinds/currency/currency_field_value.h"
#include "tests/records/entry/entry_test_type.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/my_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace entrytype;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {

// Each test opens one dialog that holds a control for every field kind and hands it a function
// that does the exchange under test. UpdateData(FALSE) runs that function to fill the controls
// from the record, and UpdateData(TRUE) runs it to store what the controls hold. The tests set the
// record or the controls, run one pass and read the other side back, so a record changed after the
// dialog is open needs a fresh load before its controls are checked. Message boxes are caught in
// g_boxes instead of being shown, which is how refusals are checked.
enum : int {
    kColourLabel = 100,
    kColourEdit,
    kNameLabel,
    kNameEdit,
    kLittersLabel,
    kLittersEdit,
    kLittersSpin,
    kVaccinatedBox,
    kSpayedBox,
    kSexLabel,
    kSexFemale,
    kSexMale,
    kSexUnknown,
    kPairLabel,
    kPair0,
    kPair1,
    kPair2,
    kPair3,
    kPair4,
    kShortLabel,
    kShortNo,
    kShortYes,
    kShortEnd,
    kBornLabel,
    kBornEdit,
    kWeanedLabel,
    kWeanedEdit,
    kTimeLabel,
    kTimeEdit,
    kPriceLabel,
    kPriceEdit,
    kComboLabel,
    kCombo,
};

struct Message {
    std::string text;
    std::string caption;
};
// Shared by all tests, because the message box hook is a plain function without state of its own.
// SetUp empties it, and tests that check one particular refusal empty it again just before the
// save.
std::vector<Message> g_boxes;

// Stands in for the message box so that a refused save returns at once instead of waiting for a
// person. Null texts are kept as empty strings, since a std::string cannot be built from a null
// pointer.
int CaptureBox(const char* text, const char* caption, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back({text ? text : "", caption ? caption : ""});
    return IDYES;
}

// Builds one visible child control with a fixed height of 10. Edits pass x = 90 to sit to the
// right of their label on the same row.
VlDialogItem Item(int id, int classOrdinal, DWORD style, const char* text, short y, short x = 5, short cx = 80)
{
    VlDialogItem item;
    item.id = DWORD(id);
    item.classOrdinal = classOrdinal;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.text = text;
    item.x = x, item.y = y, item.cx = cx, item.cy = 10;
    return item;
}

// Lays the controls out from top to bottom. The order of the items is also the order in which the
// controls are created, so each label comes directly before the control it names and the buttons
// of a group stay together.
std::vector<BYTE> KindsTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 300, t.cy = 300;
    constexpr int kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kComboBox = 0x85;
    short y = 2;
    // Moves down one row and returns the new position: the first row is at 14 and the 24th, the
    // combo box, at 290. An item that passes plain y shares the row of the label before it, which
    // works because a braced list is evaluated from left to right.
    auto row = [&y]() { return y += 12; };
    // WS_GROUP on the first button starts a radio group, and the next control with WS_GROUP ends
    // it. The "end" text is there to close the two-button group, so that it has no third member.
    t.items = {
        Item(kColourLabel, kStatic, 0, "&1:", row()),
        Item(kColourEdit, kEdit, WS_BORDER | WS_TABSTOP, "", y, 90),
        Item(kNameLabel, kStatic, 0, "Nm", row()),
        Item(kNameEdit, kEdit, WS_BORDER | WS_TABSTOP, "", y, 90),
        Item(kLittersLabel, kStatic, 0, "Count:", row()),
        Item(kLittersEdit, kEdit, WS_BORDER | WS_TABSTOP, "", y, 90),
        Item(kLittersSpin, -1, 0x36, "", y, 175, 10),
        Item(kVaccinatedBox, kButton, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, "1", row()),
        Item(kSpayedBox, kButton, BS_AUTO3STATE | WS_TABSTOP, "2", row()),
        Item(kSexLabel, kStatic, WS_GROUP, "Sex:", row()),
        Item(kSexFemale, kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "a", row()),
        Item(kSexMale, kButton, BS_AUTORADIOBUTTON, "b", row()),
        Item(kSexUnknown, kButton, BS_AUTORADIOBUTTON, "c", row()),
        Item(kPairLabel, kStatic, WS_GROUP, "Pair:", row()),
        Item(kPair0, kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "0", row()),
        Item(kPair1, kButton, BS_AUTORADIOBUTTON, "1", row()),
        Item(kPair2, kButton, BS_AUTORADIOBUTTON, "2", row()),
        Item(kPair3, kButton, BS_AUTORADIOBUTTON, "3", row()),
        Item(kPair4, kButton, BS_AUTORADIOBUTTON, "4", row()),
        Item(kShortLabel, kStatic, WS_GROUP, "Short:", row()),
        Item(kShortNo, kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "n", row()),
        Item(kShortYes, kButton, BS_AUTORADIOBUTTON, "y", row()),
        Item(kShortEnd, kStatic, WS_GROUP, "end", row()),
        Item(kBornLabel, kStatic, 0, "Born:", row()),
        Item(kBornEdit, kEdit, WS_BORDER | WS_TABSTOP | WS_GROUP, "", y, 90),
        Item(kWeanedLabel, kStatic, 0, "Weaned:", row()),
        Item(kWeanedEdit, kEdit, WS_BORDER | WS_TABSTOP, "", y, 90),
        Item(kTimeLabel, kStatic, 0, "Time:", row()),
        Item(kTimeEdit, kEdit, WS_BORDER | WS_TABSTOP, "", y, 90),
        Item(kPriceLabel, kStatic, 0, "Price:", row()),
        Item(kPriceEdit, kEdit, WS_BORDER | WS_TABSTOP, "", y, 90),
        Item(kComboLabel, kStatic, 0, "Colour:", row()),
        Item(kCombo, kComboBox, WS_TABSTOP | WS_VSCROLL | 0x2 /* drop-down with an edit */, "", y, 90),
    };
    // Index 6 is the spin control, which has no class ordinal and needs its class by name. An item
    // inserted before it shifts the index, and this line must follow.
    t.items[6].className = "msctls_updown32";
    // The height of a drop-down combo box includes its open list, so the common height of 10 would
    // leave no room for the entries. This relies on the combo box being the last item.
    t.items.back().cy = 80;
    return VlBuildDialogTemplate(t);
}

// A dialog whose data exchange is the test's.
class CKindsDlg : public CMyDialog, public CRecordFieldExchange {
public:
    explicit CKindsDlg(CRecord* record) : CRecordFieldExchange(record) { }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        // Empty when a test opens the dialog with nullptr; the controls then keep the template's
        // texts until the test calls a label step itself.
        if (m_exchange)
            m_exchange(pDX);
    }
    // Set by Open before the window exists and run for loads and saves alike; pDX tells the
    // exchange which direction it is going.
    std::function<void(CDataExchange*)> m_exchange;
};

class FieldExchangeTest : public ::testing::Test {
protected:
    // Everything replaced here is global or outlives the test, so the old hook and the old
    // preference are remembered for TearDown. The preference is forced to 1 so that the results do
    // not depend on what it was before.
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        g_boxes.clear();
        m_previousCoalesce = CoalesceMultipleSpaces;
        CoalesceMultipleSpaces = 1;
        // Opened before the record is added, so that the record is created inside the change that
        // TearDown closes with CommitChanges.
        m_doc.BeginChanges(0);
        CString error;
        m_record = m_doc.m_register.AddRecord(nullptr, nullptr, 0, &error);
        // A failure here skips the test body but still runs TearDown, which is why TearDown checks
        // both the dialog and the record for null.
        ASSERT_NE(m_record, nullptr) << error.GetString();
        m_dlg = std::make_unique<CKindsDlg>(m_record);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: first the window, then the dialog object that
        // was given the record, then the record, and last the change that encloses it.
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        if (m_record)
            m_doc.m_register.FinishNewRecord(m_record, FALSE);
        m_doc.CommitChanges(FALSE, nullptr);
        SetPromptMessageBoxProc(m_previousBox);
        CoalesceMultipleSpaces = m_previousCoalesce;
    }

    // Creates the dialog with the exchange; its creation loads the controls.
    void Open(std::function<void(CDataExchange*)> exchange)
    {
        // Must be stored before the window is created, because creation already runs the first
        // load through it. Values a test wants in that first load have to be in the record before
        // Open is called.
        m_dlg->m_exchange = std::move(exchange);
        ASSERT_TRUE(m_dlg->CreateIndirect(KindsTemplate()));
    }
    // Returns FALSE when a field's exchange refuses its text. Fields exchanged before the refused
    // one have been written by then.
    BOOL Save() { return m_dlg->UpdateData(TRUE); }
    int Check(int id) { return int(m_dlg->GetDlgItem(id)->SendMessage(BM_GETCHECK, 0, 0)); }
    // Sets the state of this one button and does not clear the others of its group, so tests that
    // move a radio choice set every button.
    void SetCheck(int id, int state) { m_dlg->GetDlgItem(id)->SendMessage(BM_SETCHECK, WPARAM(state), 0); }
    bool IsSet(int id) { return !m_record->IsFieldNotSet(id); }
    // Means something only for a field that is set, so callers ask IsSet first and use 2 for a
    // field that is not.
    LONG Flag(int id) { return LONG(m_record->PeekField(id)->GetValueWord()); }

    CEntryTestDoc m_doc;
    CRecord* m_record = nullptr;
    std::unique_ptr<CKindsDlg> m_dlg;
    PromptMessageBoxProc m_previousBox = nullptr;
    int m_previousCoalesce = 1;
};

// --- Labels.

TEST_F(FieldExchangeTest, LabelStepsNameTheControlsAfterTheirFields)
{
    Open(nullptr);
    CKindsDlg& d = *m_dlg;
    d.LabelTextField(&d, kColourEdit, kColour, nullptr, nullptr);
    d.LabelTextField(&d, kNameEdit, kName, nullptr, nullptr);
    d.LabelCheckField(&d, kVaccinatedBox, kVaccinated);
    // Only the first button is passed. The step finds the rest of the group and the label before
    // it by itself, as the expected texts below show.
    d.LabelRadioField(&d, kSexFemale, kSex);
    // A yes/no field on a group of two buttons: the third text, for not set, has no button to go
    // to and must not land on the control after the group.
    d.LabelRadioField(&d, kShortNo, kVaccinated);
    // The five texts are built from the names of both fields. "Imported only" comes before
    // "Registered only" because a button's index is twice the first flag plus the second.
    d.LabelFlagPairField(&d, kPair0, kRegistered, kImported);
    // A field the type does not have leaves the label alone.
    d.LabelTextField(&d, kPriceEdit, 999, nullptr, nullptr);

    const std::vector<std::pair<int, std::string>> expected = {
        {kColourLabel, "Colour:"}, // "&1:" keeps its colon, loses its accelerator
        {kNameLabel, "Name"},      // no colon before, none after
        {kVaccinatedBox, "Vaccinated"},
        {kSexLabel, "Sex:"},
        {kSexFemale, "&Female"},
        {kSexMale, "&Male"},
        {kSexUnknown, "&Unknown"},
        {kShortNo, "&No"},
        {kShortYes, "&Yes"},
        {kShortEnd, "end"}, // not a radio button: no third text
        {kPairLabel, "Registered:"},
        {kPair0, "Neither"},
        {kPair1, "Imported only"},
        {kPair2, "Registered only"},
        {kPair3, "Both"},
        {kPair4, "Not known"},
        {kPriceLabel, "Price:"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(GetText(&d, id).GetString(), text) << "control " << id;
}

TEST_F(FieldExchangeTest, IntegerLabelLimitsTheSpinToSixteenBits)
{
    Open(nullptr);
    struct Case {
        LONG minimum, maximum;
        int low, high;
    };
    // The user counts' limits give -16383..16383; small ranges pass unchanged; a range
    // wider than 16 bits keeps its minimum and is cut to 32766 steps.
    const Case cases[] = {
        {-999999999, 999999999, -16383, 16383},
        {0, 20, 0, 20},
        {0, 100000, 0, 32766},
        {-100000, 0, -16383, 0},
    };
    for (const Case& c : cases) {
        m_dlg->LabelIntField(m_dlg.get(), kLittersEdit, kLitters, c.minimum, c.maximum);
        // The reply packs the maximum in the low word and the minimum in the high word. The casts
        // to short bring the sign back: -16383 travels as 49153.
        const LRESULT range = m_dlg->GetDlgItem(kLittersSpin)->SendMessage(UDM_GETRANGE, 0, 0);
        EXPECT_EQ(short(HIWORD(range)), c.low) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(short(LOWORD(range)), c.high) << c.minimum << ".." << c.maximum;
    }
    EXPECT_EQ(GetText(m_dlg.get(), kLittersLabel), "Litters:");
}

// --- Texts.

TEST_F(FieldExchangeTest, TextsAgainstTheirDefault)
{
    // One round trip: the record's state before the load, the text the load must show, the text
    // the user leaves, and the record's state after the save.
    struct Case {
        const char* stored; // null: not set
        const char* shown;
        const char* typed;
        const char* result; // null: not set
    };
    const Case cases[] = {
        {nullptr, "Black", "Black", nullptr},    // the default typed stays not set
        {"Brown", "Brown", "Black", nullptr},    // a set field typed as the default becomes not set
        {nullptr, "Black", "  Red  ", "Red"},    // trimmed
        {nullptr, "Black", "a  b   c", "a b c"}, // runs of spaces collapse
        {nullptr, "Black", "a\t\tb", "a\t\tb"},  // tabs stay
        {"Brown", "Brown", "", nullptr},         // emptied
    };
    // "Black" is shown while the field is not set, and typing it stores nothing, so a default on
    // screen does not turn into data.
    Open([this](CDataExchange* pDX) { m_dlg->ExchangeTextField(pDX, kColourEdit, kColour, nullptr, "Black"); });
    for (const Case& c : cases) {
        if (c.stored)
            m_record->SetText(kColour, c.stored);
        else
            m_record->ClearField(kColour);
        // The record was changed behind the open dialog, so the controls are reloaded before they
        // are compared.
        m_dlg->UpdateData(FALSE);
        EXPECT_EQ(GetText(m_dlg.get(), kColourEdit), c.shown);
        SetText(m_dlg.get(), kColourEdit, c.typed);
        ASSERT_TRUE(Save());
        if (c.result)
            EXPECT_EQ(m_record->GetTextOr(kColour, "(not set)"), c.result) << c.typed;
        else
            EXPECT_FALSE(IsSet(kColour)) << c.typed;
    }
}

TEST_F(FieldExchangeTest, SpacesKeptWhenThePreferenceIsOff)
{
    // Replaces the 1 from SetUp; TearDown puts back the value from before the test.
    CoalesceMultipleSpaces = 0;
    Open([this](CDataExchange* pDX) { m_dlg->ExchangeTextField(pDX, kNameEdit, kName, nullptr, nullptr); });
    SetText(m_dlg.get(), kNameEdit, "a  b");
    ASSERT_TRUE(Save());
    EXPECT_EQ(m_record->GetTextOr(kName, ""), "a  b");
}

TEST_F(FieldExchangeTest, ComboFromALookupDatabaseShowsUsedAndKeptValues)
{
    // Stands in for a lookup database: it offers two values and remembers which field was asked
    // for and whether merging was requested.
    struct CLookup : CLookupValueSource {
        void GetUsedValues(int fieldId, CStringArray& out, BOOL merge) override
        {
            out.RemoveAll();
            asked = fieldId;
            merged = merge;
            out.Add("Blue");
            out.Add("Red");
        }
        int asked = 0;
        BOOL merged = FALSE;
    } lookup;
    CItemComboBox combo;
    // Set before Open, because the load during creation has to find it in order to select it.
    m_record->SetText(kColour, "Red");
    Open([&](CDataExchange* pDX) { m_dlg->ExchangeComboField(pDX, kCombo, kColour, combo, &lookup, "Black"); });
    EXPECT_EQ(lookup.asked, kColour);
    EXPECT_TRUE(lookup.merged);
    // "Red" is both stored in the record and offered by the lookup, yet it is listed once: two
    // entries, not three.
    ASSERT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetSelectedText(), "Red");
    combo.SetCurSel(0);
    ASSERT_TRUE(Save());
    EXPECT_EQ(m_record->GetTextOr(kColour, ""), "Blue");
}

// --- Whole numbers.

TEST_F(FieldExchangeTest, IntegersAreCheckedAndClamped)
{
    struct Case {
        const char* typed;
        const char* message; // null: accepted
        LONG stored;         // kIntNotSet: not set
    };
    // Blanks around the number are dropped, and both limits, 0 and 20, are themselves accepted.
    // 99999999999 does not fit a 32-bit LONG, yet it is reported as too large and not as something
    // other than a number.
    const Case cases[] = {
        {"", nullptr, kIntNotSet},
        {" 12 ", nullptr, 12},
        {"0", nullptr, 0},
        {"20", nullptr, 20},
        {"12a", "A number is expected here", 7},
        // Only the whole text is the number: nothing after a blank, no second point.
        {"9 6", "A number is expected here", 7},
        {"1.5", "A number is expected here", 7},
        {"-", "A number is expected here", 7},
        {"99999999999", "The maximum value you may enter for the Litters field is 20", 7},
        {"21", "The maximum value you may enter for the Litters field is 20", 7},
        {"-1", "The minimum value you may enter for the Litters field is 0", 7},
    };
    Open([this](CDataExchange* pDX) { m_dlg->ExchangeIntField(pDX, kLittersEdit, kLitters, 0, 20); });
    for (const Case& c : cases) {
        // 7 is not the result of any accepted case, so finding it after the save proves that a
        // refusal left the field untouched, and finding anything else proves that an accepted text
        // was stored.
        m_record->SetInt(kLitters, 7);
        g_boxes.clear();
        SetText(m_dlg.get(), kLittersEdit, c.typed);
        EXPECT_EQ(Save(), c.message == nullptr) << c.typed;
        if (c.message) {
            ASSERT_EQ(g_boxes.size(), 1u) << c.typed;
            // The message box ends the sentence itself.
            EXPECT_EQ(g_boxes[0].text.rfind(c.message, 0), 0u) << g_boxes[0].text;
            EXPECT_EQ(g_boxes[0].caption, "Litters");
        } else {
            EXPECT_TRUE(g_boxes.empty()) << c.typed;
        }
        EXPECT_EQ(m_record->GetIntOr(kLitters, kIntNotSet), c.stored) << c.typed;
    }
    // A stored value outside the limits shows at the nearer limit.
    m_record->SetInt(kLitters, 99);
    m_dlg->UpdateData(FALSE);
    EXPECT_EQ(GetText(m_dlg.get(), kLittersEdit), "20");
    m_record->SetInt(kLitters, -5);
    m_dlg->UpdateData(FALSE);
    EXPECT_EQ(GetText(m_dlg.get(), kLittersEdit), "0");
}

// --- Yes/no fields.

// Stored state of a flag: 0 no, 1 yes, 2 not set.
struct FlagCase {
    int stored;
    // Also picks the field and its box: true uses kSpayed with the three-state box, false uses
    // kVaccinated with the two-state box, which shows a field that is not set as unchecked.
    bool triState;
    int shown;    // the box's state after the load
    int clicked;  // the state the user leaves (-1: untouched)
    int result;   // the field afterwards (2: not set)
    bool changed; // the entry counts as changed
};

TEST_F(FieldExchangeTest, CheckBoxesChangeOnlyWhatTheUserChanged)
{
    const FlagCase cases[] = {
        // An unchanged box never changes the record, whatever it showed.
        {2, false, 0, -1, 2, false},
        {0, false, 0, -1, 0, false},
        {1, false, 1, -1, 1, false},
        {2, true, 2, -1, 2, false},
        // What the user does is stored.
        {2, false, 0, 1, 1, true},
        {1, false, 1, 0, 0, true},
        {0, false, 0, 1, 1, true},
        {2, true, 2, 0, 0, true},
        {1, true, 1, 2, 2, true},
        // Checked and cleared again: as it was.
        {2, false, 0, 0, 2, false},
    };
    for (const FlagCase& c : cases) {
        // Both boxes are exchanged in every pass, but a case touches only one. The other still
        // holds its value from earlier cases and must not make the entry count as changed.
        const int id = c.triState ? kSpayed : kVaccinated;
        const int box = c.triState ? kSpayedBox : kVaccinatedBox;
        if (c.stored == 2)
            m_record->ClearField(id);
        else
            m_record->SetFlagField(id, c.stored);
        // The window is created once, in the first case, after the record has its state; later
        // cases reuse it and reload.
        if (!m_dlg->GetSafeHwnd())
            Open([this](CDataExchange* pDX) {
                m_dlg->ExchangeCheckField(pDX, kVaccinatedBox, kVaccinated);
                m_dlg->ExchangeCheckField(pDX, kSpayedBox, kSpayed);
            });
        // Starts the bookkeeping afresh for each case, after the case's own changes to the record,
        // so that only what the save does can count as a change.
        m_dlg->BeginEdit();
        m_dlg->UpdateData(FALSE);
        EXPECT_EQ(Check(box), c.shown) << "stored " << c.stored << " tri " << c.triState;
        if (c.clicked >= 0)
            SetCheck(box, c.clicked);
        ASSERT_TRUE(Save());
        EXPECT_EQ(IsSet(id) ? Flag(id) : 2, c.result) << "stored " << c.stored << " clicked " << c.clicked;
        // The changed flag is read after EndEdit, which closes the edit that BeginEdit opened for
        // this case.
        m_dlg->EndEdit(IDOK);
        EXPECT_EQ(bool(m_dlg->m_bChanged), c.changed) << "stored " << c.stored << " clicked " << c.clicked;
    }
}

TEST_F(FieldExchangeTest, RadioGroupsOfAFlag)
{
    struct Case {
        int stored;
        int shownButton; // index checked after the load, -1 none
        int clicked;     // -1 untouched
        int result;
    };
    // Columns are stored, shown, clicked and result. The button index equals the flag value, with
    // the third button for not set: {1, 1, 2, 2} starts at yes, has the third button chosen, and
    // ends with the field cleared.
    const Case three[] = {
        {2, 2, -1, 2}, {0, 0, -1, 0}, {1, 1, -1, 1}, {2, 2, 0, 0}, {0, 0, 1, 1}, {1, 1, 2, 2},
    };
    const int buttons[] = {kSexFemale, kSexMale, kSexUnknown};
    Open([this](CDataExchange* pDX) {
        m_dlg->ExchangeRadioField(pDX, kSexFemale, kSex);
        m_dlg->ExchangeRadioField(pDX, kShortNo, kVaccinated);
    });
    for (const Case& c : three) {
        if (c.stored == 2)
            m_record->ClearField(kSex);
        else
            m_record->SetFlagField(kSex, c.stored);
        m_dlg->UpdateData(FALSE);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Check(buttons[i]), i == c.shownButton ? 1 : 0) << "stored " << c.stored;
        if (c.clicked >= 0)
            for (int i = 0; i < 3; ++i)
                SetCheck(buttons[i], i == c.clicked ? 1 : 0);
        ASSERT_TRUE(Save());
        EXPECT_EQ(IsSet(kSex) ? Flag(kSex) : 2, c.result) << "stored " << c.stored << " clicked " << c.clicked;
    }
}

TEST_F(FieldExchangeTest, RadioGroupWithoutTheNotSetButtonLeavesTheFieldAlone)
{
    Open([this](CDataExchange* pDX) { m_dlg->ExchangeRadioField(pDX, kShortNo, kVaccinated); });
    // Cleared before BeginEdit, so that the clearing itself is not part of the edit whose changed
    // flag is checked below.
    m_record->ClearField(kVaccinated);
    m_dlg->BeginEdit();
    m_dlg->UpdateData(FALSE);
    // With no button for not set, the load leaves both unchecked. The save then finds no choice
    // and must not take that for "no".
    EXPECT_EQ(Check(kShortNo), 0);
    EXPECT_EQ(Check(kShortYes), 0);
    ASSERT_TRUE(Save());
    EXPECT_FALSE(IsSet(kVaccinated));
    m_dlg->EndEdit(IDOK);
    EXPECT_FALSE(m_dlg->m_bChanged);
    // Choosing a button still stores it.
    SetCheck(kShortNo, 1);
    ASSERT_TRUE(Save());
    ASSERT_TRUE(IsSet(kVaccinated));
    EXPECT_EQ(Flag(kVaccinated), 0);
}

TEST_F(FieldExchangeTest, TwoFlagsAsOneRadioGroup)
{
    struct Case {
        // For two set flags the button is 2 * first + second, so 1 and 0 give button 2; if either
        // is not set it is button 4. In {2, 1, 4, -1, 2, 1} the second flag is yes behind the "Not
        // known" button and must survive an untouched save, while choosing button 4 in {0, 0, 0,
        // 4, 2, 2} clears both.
        int first, second; // 2: not set
        int shownButton;
        int clicked;
        int first2, second2;
    };
    const Case cases[] = {
        {0, 0, 0, -1, 0, 0}, {0, 1, 1, -1, 0, 1}, {1, 0, 2, -1, 1, 0},
        {1, 1, 3, -1, 1, 1}, {2, 1, 4, -1, 2, 1}, // either not set shows the fifth button; left alone, nothing changes
        {1, 0, 2, 3, 1, 1},  {0, 0, 0, 4, 2, 2},  {2, 2, 4, 1, 0, 1},
    };
    const int buttons[] = {kPair0, kPair1, kPair2, kPair3, kPair4};
    Open([this](CDataExchange* pDX) { m_dlg->ExchangeFlagPairField(pDX, kPair0, kRegistered, kImported); });
    for (const Case& c : cases) {
        // Writes one flag in the table's notation, where 2 clears the field.
        auto store = [this](int id, int v) {
            if (v == 2)
                m_record->ClearField(id);
            else
                m_record->SetFlagField(id, v);
        };
        store(kRegistered, c.first);
        store(kImported, c.second);
        m_dlg->UpdateData(FALSE);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Check(buttons[i]), i == c.shownButton ? 1 : 0) << c.first << "/" << c.second;
        if (c.clicked >= 0)
            for (int i = 0; i < 5; ++i)
                SetCheck(buttons[i], i == c.clicked ? 1 : 0);
        ASSERT_TRUE(Save());
        EXPECT_EQ(IsSet(kRegistered) ? Flag(kRegistered) : 2, c.first2) << c.first << "/" << c.second;
        EXPECT_EQ(IsSet(kImported) ? Flag(kImported) : 2, c.second2) << c.first << "/" << c.second;
    }
}

// --- Dates, times and amounts.

TEST_F(FieldExchangeTest, PartialDatesOnlyWhereTheFieldAllowsThem)
{
    // The same exchange serves both edits; what differs is the field, since kBorn takes a date
    // with parts left out and kWeaned refuses one.
    Open([this](CDataExchange* pDX) {
        m_dlg->ExchangeDateField(pDX, kBornEdit, kBorn, nullptr);
        m_dlg->ExchangeDateField(pDX, kWeanedEdit, kWeaned, nullptr);
    });
    // A part not given is typed as "?" (or 0).
    SetText(m_dlg.get(), kBornEdit, "?/?/2001");
    SetText(m_dlg.get(), kWeanedEdit, "");
    ASSERT_TRUE(Save()) << (g_boxes.empty() ? std::string() : g_boxes[0].text);
    ASSERT_TRUE(IsSet(kBorn));
    // Parts that were not given are stored as 0, so a year alone has month 0 and day 0.
    EXPECT_EQ(m_record->GetDateOr(kBorn, DateValue()), DateValue(2001, 0, 0));
    EXPECT_FALSE(IsSet(kWeaned));

    g_boxes.clear();
    // The other edit still holds its partial date, which the save above accepted, so this refusal
    // can only come from kWeaned.
    SetText(m_dlg.get(), kWeanedEdit, "?/?/2001");
    EXPECT_FALSE(Save());
    EXPECT_FALSE(g_boxes.empty());
    EXPECT_FALSE(IsSet(kWeaned));

    // A stored whole date goes round unchanged; an emptied one becomes not set.
    m_record->SetDate(kWeaned, DateValue(2003, 4, 5));
    // Also replaces the refused text still standing in the edit, which would make the next save
    // fail again.
    m_dlg->UpdateData(FALSE);
    ASSERT_TRUE(Save());
    EXPECT_EQ(m_record->GetDateOr(kWeaned, DateValue()), DateValue(2003, 4, 5));
    SetText(m_dlg.get(), kWeanedEdit, "");
    ASSERT_TRUE(Save());
    EXPECT_FALSE(IsSet(kWeaned));
}

TEST_F(FieldExchangeTest, TimesAndAmountsGoRoundAndClear)
{
    Open([this](CDataExchange* pDX) {
        m_dlg->ExchangeTimeField(pDX, kTimeEdit, kTimeOfBirth);
        m_dlg->ExchangeCurrencyField(pDX, kPriceEdit, kPrice, nullptr);
    });
    CurrencyValue amount;
    amount.packed = 1250;
    amount.given = 1;
    m_record->SetTime(kTimeOfBirth, 1439);
    m_record->SetCurrency(kPrice, amount);
    m_dlg->UpdateData(FALSE);
    // The exact format is left open here; only the round trip through the text has to give back
    // the same values.
    EXPECT_FALSE(GetText(m_dlg.get(), kTimeEdit).IsEmpty());
    EXPECT_FALSE(GetText(m_dlg.get(), kPriceEdit).IsEmpty());
    ASSERT_TRUE(Save());
    // The fallback -1 differs from the expected value, so a field lost on the way cannot pass for
    // one that was kept.
    EXPECT_EQ(m_record->GetTimeOr(kTimeOfBirth, -1), 1439);
    EXPECT_EQ(m_record->GetCurrencyOr(kPrice, CurrencyValue()).packed, 1250u);
    SetText(m_dlg.get(), kTimeEdit, "");
    SetText(m_dlg.get(), kPriceEdit, "");
    ASSERT_TRUE(Save());
    EXPECT_FALSE(IsSet(kTimeOfBirth));
    EXPECT_FALSE(IsSet(kPrice));
}

// --- The entry's bookkeeping.

TEST_F(FieldExchangeTest, CancelRestoresEveryFieldEvenAfterAFailedPass)
{
    m_record->SetText(kName, "Rex");
    m_record->SetInt(kLitters, 3);
    Open([this](CDataExchange* pDX) {
        // The order matters: the name has to be exchanged before the number, so that the failing
        // pass leaves a changed field behind for the cancel to undo.
        m_dlg->ExchangeTextField(pDX, kNameEdit, kName, nullptr, nullptr);
        m_dlg->ExchangeIntField(pDX, kLittersEdit, kLitters, 0, 20);
    });
    // Called while the record still holds "Rex" and 3, the values that EndEdit(IDCANCEL) has to
    // bring back.
    m_dlg->BeginEdit();
    SetText(m_dlg.get(), kNameEdit, "Max");
    SetText(m_dlg.get(), kLittersEdit, "x");
    EXPECT_FALSE(Save());
    // The name was written before the number failed.
    EXPECT_EQ(m_record->GetTextOr(kName, ""), "Max");
    m_dlg->EndEdit(IDCANCEL);
    EXPECT_EQ(m_record->GetTextOr(kName, ""), "Rex");
    EXPECT_EQ(m_record->GetIntOr(kLitters, kIntNotSet), 3);
}

TEST_F(FieldExchangeTest, HintsComeOncePerWindowFromTheFieldHelp)
{
    Open([this](CDataExchange* pDX) { m_dlg->ExchangeTimeField(pDX, kTimeEdit, kTimeOfBirth); });
    // The hint is already there after Open, because the load during creation registers it.
    const CString first = m_dlg->m_hints.GetHintById(m_dlg.get(), kTimeEdit);
    EXPECT_NE(first.Find("Times are either entered using the 24 hour clock"), -1);
    // Two more passes over the same control must neither replace the hint nor append to it, so the
    // text has to stay equal to the first one.
    m_dlg->UpdateData(FALSE);
    m_dlg->UpdateData(FALSE);
    EXPECT_EQ(m_dlg->m_hints.GetHintById(m_dlg.get(), kTimeEdit), first);
    EXPECT_TRUE(m_dlg->m_hintedFields.Contains(kTimeOfBirth));
}

} // namespace
