// The item selection dialogs run headless from their templates: preselection, what OK
// hands back, Select All and Cancel All, the single choice, and the measurement pair's
// checks.
#include "controls/item_select_dlg.h"

#include "core/desktop/shared_drawing.h"
#include "platform/windows/app.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// Tests here set a dialog's public members, give a VlDialogScript a callback and then call
// DoModal, so the callback works on the live window while DoModal is still running. Checks on
// controls belong inside the callback, because the controls exist only while the dialog is open;
// checks on results follow DoModal. The callback also has to close the dialog, by a button or a
// double-click, or DoModal would not return. Local variables captured by reference carry what the
// callback saw out to the checks behind it. SetUp starts the GUI engine and refreshes the system
// colours before a test creates a window.
struct ItemSelectDlgTest : ::testing::Test {
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
    }
};

void SetItems(CStringArray& out, std::initializer_list<const char*> texts)
{
    // Emptying first makes this a replacement, so entries from an earlier call do not linger.
    out.RemoveAll();
    for (const char* t : texts)
        out.Add(t);
}

// Copies into standard strings so that EXPECT_EQ can compare a whole list at once and print both
// sides when they differ.
std::vector<std::string> Texts(const CStringArray& a)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.push_back((const char*)a[i]);
    return out;
}

std::vector<int> Ints(const CArray<int, int>& a)
{
    std::vector<int> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

// The result holds rows of the list box as displayed, not positions in m_saItems; in a sorted list
// the two differ.
std::vector<int> SelectedIndexes(CItemListBox& list)
{
    CArray<int, int> indexes;
    CListOrCombo(&list, nullptr).GetSelectedIndices(indexes);
    return Ints(indexes);
}

// Lays the list out sorted: Abyssinian, Angora, Bengal, Burmese.
const std::initializer_list<const char*> kBreeds = {"Bengal (3)", "Abyssinian (10)", "Angora (2)", "Burmese (1)"};

// Matching ignores case and needs the entry to begin with the given text. "abys" finds "Abyssinian
// (10)", item 1 of kBreeds, and "BURMESE (1)" finds item 3, so OK returns the full texts with
// indexes 1 and 3. A text longer than the entry, such as "Bengal (3) and more", finds nothing.
TEST_F(ItemSelectDlgTest, PreselectsTheFirstEntryBeginningWithEachText)
{
    struct Case {
        std::vector<const char*> preselect;
        std::vector<std::string> texts;
        std::vector<int> indexes;
    } cases[] = {
        {{"abys", "BURMESE (1)"}, {"Abyssinian (10)", "Burmese (1)"}, {1, 3}},
        {{"a"}, {"Abyssinian (10)"}, {1}},          // the first in list order, not in the caller's
        {{"Bengal (3) and more", "zzz"}, {}, {}},   // no entry matches: nothing, silently
        {{}, {}, {}},
    };
    // The same cases run with and without item records, since the mode must not change what is
    // selected or returned.
    for (BOOL plain : {FALSE, TRUE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(plain ? "plain" : "records");
            CItemSelectDlg dlg(IDD_SELECT_OPTIONS, nullptr);
            SetItems(dlg.m_saItems, kBreeds);
            // Values pair with m_saItems by position: 30 belongs to "Bengal (3)", 31 to
            // "Abyssinian (10)".
            for (int v : {30, 31, 32, 33})
                dlg.m_aItemValues.Add(v);
            // m_saSelectedTexts is both input and output. The short texts put in here are replaced
            // on OK by the full texts of the selected entries.
            for (const char* t : c.preselect)
                dlg.m_saSelectedTexts.Add(t);
            dlg.m_bPlain = plain;
            dlg.m_strPrompt = "Choose the options to import:";
            dlg.SetDialogCaptionFmt("Select Options - %s Database", "Breed");
            VlDialogScript script;
            script.OnDialog([&](CDialog* d) {
                auto* self = static_cast<CItemSelectDlg*>(d);
                EXPECT_EQ(GetText(d, IDC_MULTI_SELECT_PROMPT), CString("Choose the options to import:"));
                EXPECT_EQ(FocusId(d), IDC_MULTI_SELECT_LIST);
                EXPECT_EQ(self->m_list.KeepsItemRecords(), !plain);
                // Row 0 shows the second text of kBreeds, which proves that the list is sorted and
                // that rows cannot serve as indexes into m_saItems.
                EXPECT_STREQ(self->m_list.GetText(0), "Abyssinian (10)");
                Click(d, IDOK);
            });
            ASSERT_EQ(dlg.DoModal(), IDOK);
            EXPECT_EQ(Texts(dlg.m_saSelectedTexts), c.texts);
            EXPECT_EQ(Ints(dlg.m_aSelectedIndexes), c.indexes);
            EXPECT_TRUE(script.Errors().empty());
        }
    }
}

// Sorting moves the rows, so the item data of a row holds its position in m_saItems. Row 0,
// "Abyssinian (10)", carries 1, and with records its image is 30 + 1 = 31.
TEST_F(ItemSelectDlgTest, EntriesCarryTheirPositionAndValue)
{
    for (BOOL plain : {FALSE, TRUE}) {
        CItemSelectDlg dlg(IDD_SELECT_GENES, nullptr);
        SetItems(dlg.m_saItems, kBreeds);
        for (int v : {30, 31, 32, 33})
            dlg.m_aItemValues.Add(v);
        dlg.m_bPlain = plain;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CItemListBox& list = static_cast<CItemSelectDlg*>(d)->m_list;
            ASSERT_EQ(list.GetCount(), 4);
            for (int i = 0; i < 4; ++i) {
                const int position = static_cast<int>(list.GetItemData(i));
                // These bounds protect the m_saItems[position] access below from a wrong item data
                // value.
                ASSERT_GE(position, 0);
                ASSERT_LT(position, 4);
                EXPECT_EQ(list.GetText(i), dlg.m_saItems[position]);
                // A plain list reports -1 because it keeps no record that could hold the value.
                EXPECT_EQ(list.GetItemImage(i), plain ? -1 : 30 + position);
            }
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

// No item values are added here, so the dialog also has to work with m_aItemValues empty. Since
// equal texts come back with the same index, a caller cannot tell from the result which of them
// was chosen.
TEST_F(ItemSelectDlgTest, SelectAllAndDuplicateTexts)
{
    CItemSelectDlg dlg(IDD_SELECT_OPTIONS, nullptr);
    SetItems(dlg.m_saItems, {"Red", "Blue", "Red", ""});
    // This text matches no item: nothing may start out selected, and it must be gone from the
    // result after OK.
    dlg.m_saSelectedTexts.Add("stale");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* self = static_cast<CItemSelectDlg*>(d);
        EXPECT_TRUE(SelectedIndexes(self->m_list).empty());
        Click(d, IDC_SELECT_ALL);
        // Row 0 is the empty entry. It is selected like the others, so four rows are selected but
        // only three texts come back.
        EXPECT_EQ(SelectedIndexes(self->m_list), (std::vector<int>{0, 1, 2, 3}));
        Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Sorted: "", Blue, Red, Red. The empty entry is left out; both Reds name the first.
    EXPECT_EQ(Texts(dlg.m_saSelectedTexts), (std::vector<std::string>{"Blue", "Red", "Red"}));
    // Blue is item 1. The Reds are items 0 and 2, yet both are reported as 0.
    EXPECT_EQ(Ints(dlg.m_aSelectedIndexes), (std::vector<int>{1, 0, 0}));
}

// IDC_CANCEL_ALL comes back from DoModal as it is, so a caller can tell this button from an
// ordinary IDCANCEL.
TEST_F(ItemSelectDlgTest, CancelAllEndsTheImportChoiceWithItsOwnResult)
{
    CConfigDataSelectDlg dlg(nullptr);
    SetItems(dlg.m_saItems, {"Colours", "Breeds"});
    dlg.m_saSelectedTexts.Add("Colours");
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CString caption;
        d->GetWindowText(caption);
        EXPECT_STREQ(caption, "Select Import Configuration Data");
        Click(d, IDC_CANCEL_ALL);
    });
    EXPECT_EQ(dlg.DoModal(), IDC_CANCEL_ALL);
    // Nothing was read back.
    EXPECT_EQ(Texts(dlg.m_saSelectedTexts), std::vector<std::string>{"Colours"});
    EXPECT_TRUE(script.Errors().empty());
}

// This list keeps the order in which the items were given. Sorted, row 1 would be "Independent";
// the expected choice is "Vivezud Fanciers", the second text added.
TEST_F(ItemSelectDlgTest, SingleChoiceStartsOnTheFirstEntryAndDoubleClickIsOk)
{
    CSingleItemSelectDlg dlg(IDD_SELECT_ONE_ITEM, nullptr);
    SetItems(dlg.m_saItems, {"Breed Council", "Vivezud Fanciers", "Independent"});
    dlg.m_strPrompt = "Which source do you want to use?";
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* self = static_cast<CSingleItemSelectDlg*>(d);
        EXPECT_EQ(self->m_list.GetCurSel(), 0);
        EXPECT_EQ(FocusId(d), IDC_SINGLE_SELECT_LIST);
        EXPECT_EQ(GetText(d, IDC_SINGLE_SELECT_PROMPT), CString("Which source do you want to use?"));
        // GetItemRect answers in the list's own client coordinates, which is why the click goes to
        // the list and not to the dialog.
        CRect item;
        self->m_list.GetItemRect(1, &item);
        // No click on OK follows. The double-click has to move the choice from row 0 to row 1 and
        // end the dialog with IDOK by itself.
        VlSendMouseClick(&self->m_list, item.CenterPoint(), false, true);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_strChoice, "Vivezud Fanciers");
    EXPECT_TRUE(script.Errors().empty());
}

// With no items there is no current selection, so GetCurSel gives -1. OK still closes the dialog
// and must store an empty text instead of keeping the earlier choice.
TEST_F(ItemSelectDlgTest, EmptySingleChoiceGivesAnEmptyText)
{
    for (UINT id : {IDD_POSSIBLE_GENOTYPES, IDD_SELECT_SOURCE_1, IDD_SELECT_SOURCE_2, IDD_SELECT_SOURCE_3}) {
        CSingleItemSelectDlg dlg(id, nullptr);
        dlg.m_strChoice = "before";
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            EXPECT_EQ(static_cast<CSingleItemSelectDlg*>(d)->m_list.GetCurSel(), -1);
            Click(d, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_STREQ(dlg.m_strChoice, "");
    }
}

// The values passed in these tests, such as -2.5 and -0.125, are exact in binary, so going through
// a double adds no rounding to the comparisons.
DecimalValue Inches(double v)
{
    DecimalValue d;
    d.FromDouble(v);
    return d;
}

// The two limits given to the constructor belong to the allowed range: 10 and -10 are accepted as
// typed.
TEST_F(ItemSelectDlgTest, MeasurementPairTakesValuesWithinTheRange)
{
    struct Case {
        const char* x;
        const char* y;
        double wantX, wantY;
    } cases[] = {
        {"0", "-2.5", 0, -2.5},
        {"10", "-10", 10, -10}, // the bounds themselves
        {"-0.125", "3", -0.125, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CMeasurementPairDlg dlg(IDD_MEASUREMENT_PAIR, nullptr, Inches(-10), Inches(10));
        dlg.m_strMessage = "Enter the amount to move all the fields by:";
        dlg.SetDialogCaptionFmt("Move All Fields");
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            EXPECT_EQ(GetText(d, IDC_MEASUREMENT_MESSAGE), CString("Enter the amount to move all the fields by:"));
            // The labels were not set, so these are the defaults. The dialog adds the colon
            // itself, as the "Across" label of the next test shows.
            EXPECT_EQ(GetText(d, IDC_MEASUREMENT_X_LABEL), CString("X:"));
            EXPECT_EQ(GetText(d, IDC_MEASUREMENT_Y_LABEL), CString("Y:"));
            TypeInto(d, IDC_MEASUREMENT_X, c.x);
            TypeInto(d, IDC_MEASUREMENT_Y, c.y);
            Click(d, IDOK);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // Compare gives 0 for equal values; the text form is printed only when the check fails.
        EXPECT_EQ(dlg.m_x.Compare(Inches(c.wantX)), 0) << dlg.m_x.ToText().GetString();
        EXPECT_EQ(dlg.m_y.Compare(Inches(c.wantY)), 0) << dlg.m_y.ToText().GetString();
        EXPECT_TRUE(script.Errors().empty());
    }
}

// In each case one field is good and the other is bad, so the test shows that both are checked and
// that the focus goes to the offending one, not simply to the first.
TEST_F(ItemSelectDlgTest, MeasurementPairRefusesAndKeepsTheFocusOnTheField)
{
    struct Case {
        const char* x;
        const char* y;
        int field;
        const char* message;
    } cases[] = {
        {"10.5", "0", IDC_MEASUREMENT_X, "between"},
        {"1", "-11", IDC_MEASUREMENT_Y, "between"},
        {"--", "0", IDC_MEASUREMENT_X, "Invalid measurement"},
        {"2", "..", IDC_MEASUREMENT_Y, "Invalid measurement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CMeasurementPairDlg dlg(IDD_MEASUREMENT_PAIR, nullptr, Inches(-10), Inches(10));
        dlg.m_strXLabel = "Across";
        bool stayedOpen = false;
        int focus = 0;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            EXPECT_EQ(GetText(d, IDC_MEASUREMENT_X_LABEL), CString("Across:"));
            TypeInto(d, IDC_MEASUREMENT_X, c.x);
            TypeInto(d, IDC_MEASUREMENT_Y, c.y);
            Click(d, IDOK);
            // Taken before the cancel below, which closes the window and would make the answer
            // meaningless.
            stayedOpen = d->GetSafeHwnd() != nullptr && d->IsWindowVisible();
            // Lets a focus change that is still waiting in the message queue arrive before the
            // focus is read.
            VlPumpPendingMessages();
            focus = FocusId(d);
            Click(d, IDCANCEL);
        });
        // The answer has to be registered before DoModal, because the message box appears while
        // the callback is still inside its click on OK.
        script.AnswerMessageBox(IDOK, c.message);
        // Cancel must work although a field still holds a refused text such as "--".
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(focus, c.field);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Done());
    }
}

// The templates as a user sees them: every control inside its dialog, none overlapping.
TEST_F(ItemSelectDlgTest, TemplatesKeepTheirControlsInside)
{
    for (UINT id : {IDD_SELECT_IMPORT_CONFIG, IDD_SELECT_SOURCE_1, IDD_SELECT_SOURCE_2, IDD_SELECT_SOURCE_3,
                    IDD_POSSIBLE_GENOTYPES, IDD_SELECT_ONE_ITEM, IDD_SELECT_OPTIONS, IDD_MEASUREMENT_PAIR,
                    IDD_SELECT_GENES}) {
        SCOPED_TRACE(id);
        // The plain base dialog is enough here, since only the layout of the template is examined.
        CMyDialog dlg(id, nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CRect client;
            d->GetClientRect(&client);
            std::vector<CRect> rects;
            // A child is compared with those visited before it, so each pair is checked once.
            for (CWnd* child = d->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
                CRect r;
                child->GetWindowRect(&r);
                // GetWindowRect answers in screen coordinates; they must be converted before they
                // can be compared with the client area, which starts at 0, 0.
                d->ScreenToClient(&r);
                EXPECT_GE(r.left, client.left);
                EXPECT_GE(r.top, client.top);
                EXPECT_LE(r.right, client.right);
                EXPECT_LE(r.bottom, client.bottom);
                for (const CRect& other : rects) {
                    CRect overlap;
                    // Controls that merely touch pass, because right and bottom edges are
                    // exclusive: one ending at 50 and one starting at 50 share no area.
                    EXPECT_FALSE(overlap.IntersectRect(&r, &other)) << child->GetDlgCtrlID();
                }
                rects.push_back(r);
            }
            // Pictures are written only when the environment variable is set; an ordinary run
            // leaves no files behind.
            if (const char* dir = std::getenv("VELLORY_GRAB_DIR")) {
                const std::string path = std::string(dir) + "/dialog_" + std::to_string(id) + ".png";
                Grab(d, path.c_str());
            }
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
}

} // namespace
