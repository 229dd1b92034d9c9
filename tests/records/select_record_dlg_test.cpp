// The dialogs that ask for one record: the record selection dialog (its caption and label
// from the thing chosen, the refusal of OK without a record, a choice made through its
// selector's list) and the record picker (its prompt, the preselected record, the records
// left out, and closing at once when nothing can be offered).
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/common/select_record_dlg.h"
#include "records/entry/record_selector_field.h"
#include "store/indexes/record_index.h"
#include "store/records/record_number_array.h"
#include "tests/records/entry/entry_test_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace entrytype;
using vl::testing::Click;
using vl::testing::GetText;

namespace {

// Texts of the message boxes raised, in order. It lives at file level because CaptureBox is passed
// as a plain function and cannot carry state of its own; SetUp empties it, so a test sees just its
// own boxes.
std::vector<std::string> g_boxes;

// Takes the place of the prompt message box: it notes the text, a null one as an empty string, and
// answers OK at once, so no second modal window holds up a scripted dialog.
int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

std::string Caption(CWnd* window)
{
    CString text;
    window->GetWindowText(text);
    return text.GetString();
}

class SelectRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The procedure replaced here is kept for TearDown to put back, since the setting outlives
        // the fixture.
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        g_boxes.clear();
        // Stored in an order that differs from the order by name (Bella, Max, Rex), so a test that
        // expects the first name cannot pass by getting the first record stored.
        m_rex = m_doc.AddStored("Rex");
        m_max = m_doc.AddStored("Max");
        m_bella = m_doc.AddStored("Bella");
        m_index = m_doc.m_register.FindIndex("d-uniq");
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // m_index without checking it again.
        ASSERT_NE(m_index, nullptr);
        m_index->m_strDescription = "testers";
    }
    void TearDown() override { SetPromptMessageBoxProc(m_previousBox); }

    CEntryTestDoc m_doc;
    LONG m_rex = -1;
    LONG m_max = -1;
    LONG m_bella = -1;
    CRecordIndex* m_index = nullptr;
    PromptMessageBoxProc m_previousBox = nullptr;
};

// ---- The record selection dialog -------------------------------------------------------------

TEST_F(SelectRecordTest, NamesWhatIsChosenAndRefusesOkWithoutARecord)
{
    CSelectRecordDlg dialog(kSelectRecordTemplate, nullptr, &m_doc.m_register, "father of the litter", 3, 1, 2,
                            "Click here to select", "d-uniq", nullptr);
    VlDialogScript script;
    std::string caption, label, shown;
    // The script has to be registered before DoModal, which does not return until the dialog has
    // closed. What it reads from the windows is copied into locals, because those windows are gone
    // when the checks below run.
    script.OnDialog([&](CDialog* d) {
        caption = Caption(d);
        CWnd* display = d->GetDlgItem(IDC_SELECT_RECORD_SELECTOR);
        ASSERT_NE(display, nullptr);
        // The label is found as the window just before the selector in the sibling order, so this
        // relies on the template placing the two next to each other.
        label = Caption(display->GetWindow(GW_HWNDPREV));
        shown = Caption(display);
        // Refused: the dialog stays, and the user drops the list with a letter and takes the
        // record found.
        Click(d, IDOK);
        auto* select = static_cast<CSelectRecordDlg*>(d);
        select->m_pSelector->m_display.SetFocus();
        select->m_pSelector->m_display.SendMessage(WM_CHAR, 'r', 0);
        // Lets messages still in the queue be handled before the focus is read; the drop list is
        // expected to hold it by then.
        VlPumpPendingMessages();
        // The cast also checks that typing the letter opened the list and moved the focus there.
        // Of the three names, Rex alone begins with the letter typed.
        auto* list = dynamic_cast<CRecordDropList*>(CWnd::GetFocus());
        ASSERT_NE(list, nullptr);
        VlSendKey(list, VK_RETURN);
        VlPumpPendingMessages();
        Click(d, IDOK);
    });
    // The first click on OK leaves one text in g_boxes and the dialog open; the second, made with
    // Rex chosen, ends it. Both the single box and the IDOK are checked, so neither a silent
    // refusal nor a repeated one passes.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The condition in the message keeps it from indexing an empty list when there are no errors.
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    // The caption capitalises each word of the phrase, while the label and the refusal use it as
    // it was given.
    EXPECT_EQ(caption, "Select Father Of The Litter");
    EXPECT_EQ(label, "Please select the father of the litter:");
    EXPECT_EQ(shown, "Click here to select");
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"You must specify the father of the litter."}));
    EXPECT_EQ(dialog.m_nSelectedRecord, DWORD(m_rex));
}

TEST_F(SelectRecordTest, StartsFromThePresetRecordAndCancelKeepsIt)
{
    struct Case {
        int button;
        INT_PTR result;
    };
    // A new dialog is built for each button, so the result of the first round cannot carry over
    // into the second.
    for (const Case& c : {Case{IDOK, IDOK}, Case{IDCANCEL, IDCANCEL}}) {
        CSelectRecordDlg dialog(kSelectRecordTemplate, nullptr, &m_doc.m_register, "owner", 0, 0, 0, nullptr, "d-uniq",
                                nullptr);
        // Set before DoModal, because the selector is expected to show Max as soon as the dialog
        // is up. With a record preset, OK is accepted without a box.
        dialog.m_nSelectedRecord = DWORD(m_max);
        VlDialogScript script;
        std::string shown;
        script.OnDialog([&](CDialog* d) {
            shown = Caption(d->GetDlgItem(IDC_SELECT_RECORD_SELECTOR));
            Click(d, c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(shown, "Max");
        EXPECT_EQ(dialog.m_nSelectedRecord, DWORD(m_max));
    }
    EXPECT_TRUE(g_boxes.empty());
}

// ---- The record picker -----------------------------------------------------------------------

TEST_F(SelectRecordTest, PickerShowsItsPromptAndReturnsTheRecordChosen)
{
    // Declared outside the loop because each picker is given its address and must not outlive it.
    CRecordNumberArray excluded;
    excluded.Add(DWORD(m_max));
    struct Case {
        DWORD preset;
        bool down; // the user moves one row down before OK
        DWORD chosen;
    };
    // By name: Bella, Max (left out), Rex.
    const Case cases[] = {
        {DWORD(m_rex), false, DWORD(m_rex)},
        {0x100000, false, DWORD(m_bella)},
        {DWORD(m_max), false, DWORD(m_bella)}, // a record left out is not preselected
        {DWORD(m_bella), true, DWORD(m_rex)},  // the row left out is passed over
    };
    // With Max left out the rows are Bella and Rex. A preset that is not among them falls back to
    // the first row, Bella; from Bella one step down lands on Rex.
    for (const Case& c : cases) {
        CRecordPickerDlg picker(kRecordPickerTemplate, nullptr);
        picker.m_pIndex = m_index;
        picker.m_pExcluded = &excluded;
        picker.m_nSelectedRecord = c.preset;
        // The second argument fills the placeholder, giving the sentence compared after the dialog
        // closes.
        picker.SetPrompt("Which %s should the link point to now?", "tester");
        VlDialogScript script;
        std::string prompt, caption;
        script.OnDialog([&](CDialog* d) {
            caption = Caption(d);
            prompt = GetText(d, IDC_PICK_RECORD_PROMPT).GetString();
            if (c.down)
                VlSendKey(&static_cast<CRecordPickerDlg*>(d)->m_list, VK_DOWN);
            Click(d, IDOK);
        });
        EXPECT_EQ(picker.DoModal(), IDOK);
        EXPECT_EQ(caption, "Select Record");
        EXPECT_EQ(prompt, "Which tester should the link point to now?");
        EXPECT_EQ(picker.m_nSelectedRecord, c.chosen) << c.preset;
    }
}

// SetPrompt is not called here, so the text read back has to come from the dialog template itself.
TEST_F(SelectRecordTest, PickerKeepsTheTemplatesPromptWhenGivenNone)
{
    CRecordPickerDlg picker(kRecordPickerWideTemplate, nullptr);
    picker.m_pIndex = m_index;
    VlDialogScript script;
    std::string prompt;
    script.OnDialog([&](CDialog* d) {
        prompt = GetText(d, IDC_PICK_RECORD_PROMPT).GetString();
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    EXPECT_EQ(prompt, "Please select from the list below.");
}

TEST_F(SelectRecordTest, PickerWithNothingToOfferClosesAtOnceAsCancelled)
{
    CRecordNumberArray every;
    for (LONG n : {m_rex, m_max, m_bella})
        every.Add(DWORD(n));
    CRecordPickerDlg picker(kRecordPickerTemplate, nullptr);
    picker.m_pIndex = m_index;
    picker.m_pExcluded = &every;
    // The preset is itself left out, so it must not keep the picker open or count as a choice.
    picker.m_nSelectedRecord = DWORD(m_rex);
    VlDialogScript script;
    bool clicked = false;
    // Should the dialog appear after all, this would set the flag and end it with IDOK, so both
    // checks below would fail.
    script.OnDialog([&](CDialog* d) {
        clicked = true;
        Click(d, IDOK);
    });
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    EXPECT_FALSE(clicked) << "the user never sees it";
}

} // namespace
