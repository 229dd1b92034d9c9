// The record entry sheet with the shared pages: the creation and update stamps, the page
// the entry flags open, the required-field message that names the tabs, the unique-field
// refusal, the cancel question and the Admin page.
#include "records/entry/record_entry_windows.h"

#include "platform/controls/control_messages.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "records/entry/record_shared_pages.h"
#include "tests/records/entry/entry_test_type.h"
#include "ui/messages/message_functions.h"
#include "values/formats/field_formats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace entrytype;
using vl::testing::GetText;
using vl::testing::SetText;
using vl::testing::TypeInto;

namespace {

struct Box {
    std::string text;
    std::string caption;
};
// Shared by all tests of the process, so SetUp empties it; tests that loop over cases also clear
// it at the start of a round to count that round's boxes alone.
std::vector<Box> g_boxes;
// What each captured box returns to its caller. With IDYES the question whether to cancel is
// confirmed, so a cancelled window does close.
int g_answer = IDYES;

// Stands in for the real message box, so a prompt never waits for a user during a test. A null
// text or caption is recorded as empty, because a std::string must not be built from a null
// pointer.
int CaptureBox(const char* text, const char* caption, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back({text ? text : "", caption ? caption : ""});
    return g_answer;
}

class EntryWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The procedure in place before is kept and put back by TearDown, so the capture does not
        // outlast the test.
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        g_boxes.clear();
        g_answer = IDYES;
    }
    void TearDown() override { SetPromptMessageBoxProc(m_previousBox); }

    // Runs the record's entry sheet; the step acts on the open sheet and closes it.
    int RunSheet(CRecord* record, BOOL isNew, DWORD flags, const std::function<void(CRecordSheetBase&)>& step)
    {
        // The window is destroyed when this method returns. Whatever a test wants to know about
        // the sheet must be taken out before that, as the result and m_changed are.
        std::unique_ptr<CWnd> window(record->CreateEntryWindow(isNew, flags, "Tester Details", nullptr, 0));
        auto* sheet = dynamic_cast<CRecordSheetBase*>(window.get());
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return 0;
        VlDialogScript script;
        // The script has to be in place before RunEntry, which returns only once the sheet has
        // closed. The cast is to a reference, so a dialog of another type throws instead of giving
        // the step a null sheet.
        script.OnDialog([&](CDialog* d) { step(*dynamic_cast<CRecordSheetBase*>(d)); });
        const int result = sheet->RunEntry();
        EXPECT_TRUE(script.Errors().empty());
        // Kept in the fixture because the sheet is gone by the time the test can look.
        m_changed = sheet->IsEntryChanged();
        return result;
    }

    // SendMessage returns after the command has been handled, so a step can test with IsOpen on
    // its next line whether the sheet refused to close.
    static void PressOK(CRecordSheetBase& sheet) { sheet.SendMessage(WM_COMMAND, IDOK, 0); }
    static void PressCancel(CRecordSheetBase& sheet) { sheet.SendMessage(WM_COMMAND, IDCANCEL, 0); }
    // Both checks are needed: a dialog that has been ended is hidden at once but can keep its
    // handle until its modal loop is left.
    static bool IsOpen(CRecordSheetBase& sheet) { return sheet.GetSafeHwnd() && sheet.IsWindowVisible(); }

    PromptMessageBoxProc m_previousBox = nullptr;
    BOOL m_changed = FALSE;
};

// --- Stamps.

TEST_F(EntryWindowsTest, StampsFollowNewRecordsAndChanges)
{
    // The two stamp members are the Auto settings put in; created and updated are the results
    // expected after the edit.
    struct Case {
        const char* what;
        bool isNew;
        bool change;
        bool stampCreated, stampUpdated;
        bool created, updated; // the stamps set afterwards
    };
    // The creation stamp needs a new record with its Auto setting on, whether or not anything
    // changed. The update stamp needs an existing record, a change and its own Auto setting. A new
    // record that was changed thus gets the creation stamp alone.
    const Case cases[] = {
        {"new, unchanged", true, false, true, true, true, false},
        {"new, changed", true, true, true, true, true, false},
        {"new, Auto clear", true, true, false, true, false, false},
        {"existing, unchanged", false, false, true, true, false, false},
        {"existing, changed", false, true, true, true, false, true},
        {"existing, changed, Auto clear", false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        CEntryTestDoc doc;
        doc.BeginChanges(0);
        CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(record, nullptr);
        record->SetText(kName, "Rex");
        CRecordFieldExchange entry(record);
        // The exchange goes by this member and not by the record's state in the register, so a
        // record just added can also play the existing one.
        entry.m_bNewRecord = c.isNew;
        entry.m_bStampCreated = c.stampCreated;
        entry.m_bStampUpdated = c.stampUpdated;
        // The name is set before this point and the colour after it. Only what follows BeginEdit
        // counts as a change, which is why the unchanged cases expect m_bChanged to be false
        // although "Rex" was just written.
        entry.BeginEdit();
        if (c.change)
            record->SetText(kColour, "Red");
        entry.EndEdit(IDOK);
        EXPECT_EQ(bool(entry.m_bChanged), c.change) << c.what;
        // Fields 436 and 437 are the creation date and time, 438 and 439 those of the update. Date
        // and time of a stamp are expected to be set together or not at all.
        EXPECT_EQ(!record->IsFieldNotSet(436), c.created) << c.what;
        EXPECT_EQ(!record->IsFieldNotSet(437), c.created) << c.what;
        EXPECT_EQ(!record->IsFieldNotSet(438), c.updated) << c.what;
        EXPECT_EQ(!record->IsFieldNotSet(439), c.updated) << c.what;
        if (c.created) {
            DateValue today;
            today.SetToday();
            EXPECT_EQ(record->GetDateOr(436, DateValue()), today) << c.what;
        }
        // FALSE here and in the commit gives the record up, in contrast to AddStored, which passes
        // TRUE to both.
        doc.m_register.FinishNewRecord(record, FALSE);
        doc.CommitChanges(FALSE, nullptr);
    }
}

TEST_F(EntryWindowsTest, UnchangedCheckBoxesLeaveTheUpdateStampAlone)
{
    // An existing record with user flags never set: confirming its sheet after a look at
    // the User Fields page stores nothing and stamps nothing.
    CEntryTestDoc doc;
    const LONG n = doc.AddStored("Rex");
    ASSERT_GE(n, 0);
    // New records start with the user flags at no; an older record may hold none.
    doc.BeginChanges(0);
    // This first change only prepares the data: it empties the five user flags and stores the
    // record, so that the second change starts from flags that are not set.
    CRecord* older = doc.m_register.BeginRecordChange(n);
    for (int id = 383; id <= 387; ++id)
        older->ClearField(id);
    doc.m_register.EndRecordChange(older, TRUE);
    doc.CommitChanges(TRUE, nullptr);
    doc.BeginChanges(0);
    CRecord* clone = doc.m_register.BeginRecordChange(n);
    const int result = RunSheet(clone, FALSE, ENTRY_USER_FIELDS, [](CRecordSheetBase& sheet) {
        // Page 1 has to be the one opened, since the test is about what its check boxes write back
        // on OK.
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        PressOK(sheet);
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(m_changed);
    // A check box that is off looks the same for no and for not set. Writing no into these fields
    // would count as a change and bring on an update stamp, so they must still be not set.
    for (int id = 383; id <= 387; ++id)
        EXPECT_TRUE(clone->IsFieldNotSet(id)) << id;
    EXPECT_TRUE(clone->IsFieldNotSet(438));
    doc.m_register.EndRecordChange(clone, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

// --- The first page.

TEST_F(EntryWindowsTest, EntryFlagsChooseTheFirstPage)
{
    struct Case {
        DWORD flags;
        int page;
    };
    // With neither flag the sheet opens on page 0. With both flags Notes wins over User Fields, so
    // the combined case expects 0 and not 1.
    const Case cases[] = {{0, 0}, {ENTRY_NOTES, 0}, {ENTRY_USER_FIELDS, 1}, {ENTRY_NOTES | ENTRY_USER_FIELDS, 0}};
    for (const Case& c : cases) {
        CEntryTestDoc doc;
        doc.BeginChanges(0);
        CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        // The Admin page first, so that the Notes flag has something to change.
        std::unique_ptr<CWnd> window(record->CreateEntryWindow(TRUE, c.flags, "New Tester", nullptr, 0));
        auto* sheet = dynamic_cast<CRecordSheetBase*>(window.get());
        ASSERT_NE(sheet, nullptr);
        // No page has this index, so a script that never ran fails the comparison below instead of
        // passing for page 0.
        int active = -1;
        VlDialogScript script;
        script.OnDialog([&](CDialog*) {
            // Read before the optional pictures are taken, because that loop moves through the
            // pages and would change the answer.
            active = sheet->GetActiveIndex();
            // For a look at the pages: VELLORY_GRAB_DIR=<folder> writes one picture per page.
            if (const char* dir = std::getenv("VELLORY_GRAB_DIR"); dir && c.flags == 0)
                for (int i = 0; i < sheet->GetPageCount(); ++i) {
                    sheet->SetActivePage(i);
                    vl::testing::Grab(sheet, (std::string(dir) + "/entry_page_" + std::to_string(i) + ".png").c_str());
                }
            // Ends the dialog directly instead of sending the cancel command, so the test does not
            // pass through the cancel question.
            sheet->EndDialog(IDCANCEL);
        });
        sheet->RunEntry();
        EXPECT_EQ(active, c.page) << std::hex << c.flags;
        // The flags have to reach the sheet and also every one of its pages, each of which keeps
        // its own copy.
        EXPECT_EQ(sheet->m_nEntryFlags, c.flags);
        for (int i = 0; i < sheet->GetPageCount(); ++i)
            EXPECT_EQ(static_cast<CRecordPageBase*>(sheet->GetPage(i))->m_nEntryFlags, c.flags);
        // The sheet and its pages were built on this record, so they are destroyed before the
        // record is given back to the register.
        window.reset();
        doc.m_register.FinishNewRecord(record, FALSE);
        doc.CommitChanges(FALSE, nullptr);
    }
}

// --- Required and unique fields.

TEST_F(EntryWindowsTest, RequiredFieldsNameTheTabsTheyAreOn)
{
    struct Case {
        DWORD flags; // chooses the page in view
        const char* message;
    };
    // Both cases miss the same five fields and differ only in the page in view. The note leaves
    // out fields on that page, so Notes is absent from the first note and the user fields from the
    // second. Name is on none of the three pages and gets no place in either note. The fields are
    // listed in the order BuildTable adds them.
    const Case cases[] = {
        {ENTRY_NOTES,
         "The Name, Notes, User Field 1, User Field 2 and Source fields must be specified.\n\nNOTE: The User Field 1 "
         "and User Field 2 fields are located on the User Fields tab. The Source field is located on the Admin "
         "tab."},
        {ENTRY_USER_FIELDS,
         "The Name, Notes, User Field 1, User Field 2 and Source fields must be specified.\n\nNOTE: The Notes field "
         "is located on the Notes tab. The Source field is located on the Admin tab."},
    };
    for (const Case& c : cases) {
        // The strict table makes five fields required; the plain one would complain about the name
        // alone.
        CEntryTestDoc doc(true);
        doc.BeginChanges(0);
        CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        g_boxes.clear();
        bool stayedOpen = false;
        const int result = RunSheet(record, TRUE, c.flags, [&](CRecordSheetBase& sheet) {
            PressOK(sheet);
            stayedOpen = IsOpen(sheet);
            // After the refused OK the sheet is still running, so the step has to end it or
            // RunEntry would not return. Ending with IDCANCEL gives the result 0 checked below.
            sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_EQ(g_boxes[0].text, c.message);
        EXPECT_EQ(g_boxes[0].caption, "Tester Details");
        doc.m_register.FinishNewRecord(record, FALSE);
        doc.CommitChanges(FALSE, nullptr);
    }
}

TEST_F(EntryWindowsTest, OneMissingFieldOnAnotherTab)
{
    CEntryTestDoc doc(true);
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    // Fills four of the five required fields, leaving Source, which is on the Admin page and not
    // in view. That brings out the singular wording, "field must be" and "field is".
    for (int id : {kName, kNotes, kUser1, kUser2})
        record->SetText(id, "x");
    CString message;
    RunSheet(record, TRUE, ENTRY_NOTES, [&](CRecordSheetBase& sheet) {
        // Asks for the text directly, without pressing OK, so no box is involved.
        message = sheet.BuildValidationMessage();
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(message, "The Source field must be specified.\n\nNOTE: The Source field is located on the Admin tab.");
    doc.m_register.FinishNewRecord(record, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

TEST_F(EntryWindowsTest, AClashOfUniqueFieldsKeepsTheSheetOpen)
{
    CEntryTestDoc doc;
    // The first "Rex" is stored and committed before the second record is begun, so the
    // unique-fields index already holds the name when OK is pressed.
    ASSERT_GE(doc.AddStored("Rex"), 0);
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    record->SetText(kName, "Rex");
    bool stayedOpen = false;
    RunSheet(record, TRUE, 0, [&](CRecordSheetBase& sheet) {
        PressOK(sheet);
        stayedOpen = IsOpen(sheet);
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(g_boxes.size(), 1u);
    // The table supplies parts of this text: "tester" is its singular name, and 'Rex' is the other
    // record's name made from the template "<Name>".
    EXPECT_EQ(g_boxes[0].text,
              "The Name field must be unique. There is another tester ('Rex') that matches this "
              "field.");
    doc.m_register.FinishNewRecord(record, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

// --- Through the record store.

TEST_F(EntryWindowsTest, ANewRecordThroughItsSheetGetsItsCreationStamp)
{
    CEntryTestDoc doc;
    CRecordRegister& reg = doc.m_register;
    VlDialogScript script;
    // The register creates and runs the sheet itself here, so the script is the only place where
    // the test can reach it. A failed ASSERT in this lambda leaves the lambda only, not the test.
    script.OnDialog([](CDialog* d) {
        auto* sheet = dynamic_cast<CRecordSheetBase*>(d);
        ASSERT_NE(sheet, nullptr);
        // The name is written to the record because none of the three pages has a control for it;
        // without it the required field would make OK fail.
        sheet->m_pRecord->SetText(kName, "Bella");
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Starts below the valid numbers, so a call that never fills it in is caught by the ASSERT_GE.
    LONG n = -1;
    EXPECT_TRUE(reg.NewRecordBasedOn(nullptr, nullptr, 0, 0, nullptr, nullptr, &n));
    ASSERT_GE(n, 0);
    // Fetched from the register again, so the checks see what was stored and not what the sheet
    // held.
    CRecord* stored = reg.GetRecord(n);
    EXPECT_EQ(stored->GetTextOr(kName, ""), "Bella");
    EXPECT_FALSE(stored->IsFieldNotSet(436));
    // A record's first entry leaves the update stamp empty.
    EXPECT_TRUE(stored->IsFieldNotSet(438));
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(EntryWindowsTest, CancelAsksOnlyWhenSomethingChanged)
{
    CEntryTestDoc doc;
    const LONG n = doc.AddStored("Rex");
    // Both rounds edit the same stored record, so the second relies on the first having left it as
    // it was.
    for (bool change : {false, true}) {
        g_boxes.clear();
        g_answer = IDYES;
        VlDialogScript script;
        script.OnDialog([change](CDialog* d) {
            if (change)
                TypeInto(static_cast<CRecordSheetBase*>(d)->GetActivePage(), CRecordNotesPage::IDC_NOTES, "a note");
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        // A cancelled edit returns FALSE, whether or not the question was asked.
        EXPECT_FALSE(doc.m_register.EditRecord(n, ENTRY_NOTES, nullptr, nullptr, nullptr));
        EXPECT_EQ(g_boxes.size(), change ? 1u : 0u) << change;
        if (change) {
            EXPECT_EQ(g_boxes[0].text,
                      "You are about to lose possibly extensive changes.\n\nAre you sure you want to "
                      "cancel?");
        }
        // In the second round the typed note must be lost with the cancel; the stored record keeps
        // no notes in either round.
        EXPECT_TRUE(doc.m_register.GetRecord(n)->IsFieldNotSet(kNotes));
    }
}

TEST_F(EntryWindowsTest, AdminPageAutoBoxesAndTheHistory)
{
    CEntryTestDoc doc;
    const LONG n = doc.AddStored("Rex");
    {
        doc.BeginChanges(0);
        CRecord* clone = doc.m_register.BeginRecordChange(n);
        clone->SetText(kFieldHistory, "made");
        // A date long past, so that an update stamp set by the edit below could not be mistaken
        // for it.
        clone->SetDate(438, DateValue(2001, 2, 3));
        doc.m_register.EndRecordChange(clone, TRUE);
        doc.CommitChanges(TRUE, nullptr);
    }
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        auto* sheet = static_cast<CRecordSheetBase*>(d);
        // Page 2 is Admin. It has to be the active page for the visibility checks below, since
        // controls on a hidden page report themselves as not visible whatever their own state.
        ASSERT_TRUE(sheet->SetActivePage(2));
        CPropertyPage* admin = sheet->GetActivePage();
        // Auto shows the stored values, greyed; the history is shown.
        EXPECT_FALSE(admin->GetDlgItem(CRecordAdminPage::IDC_DATE_UPDATED)->IsWindowEnabled());
        // Checks the control that follows the date in the window order too, so that clearing or
        // setting Auto is known to concern more than the one edit.
        EXPECT_FALSE(admin->GetDlgItem(CRecordAdminPage::IDC_DATE_UPDATED)->GetWindow(GW_HWNDNEXT)->IsWindowEnabled());
        EXPECT_FALSE(GetText(admin, CRecordAdminPage::IDC_DATE_UPDATED).IsEmpty());
        EXPECT_EQ(GetText(admin, CRecordAdminPage::IDC_HISTORY), "made");
        // The type has no counted links: every count and its label is hidden.
        for (int i = 0; i < 10; ++i)
            EXPECT_FALSE(admin->GetDlgItem(CRecordAdminPage::IDC_FIRST_COUNT + i)->IsWindowVisible());
        // Auto cleared: the user's own date stays, no stamp replaces it.
        admin->GetDlgItem(CRecordAdminPage::IDC_AUTO_UPDATED)->SendMessage(BM_SETCHECK, 0, 0);
        admin->SendMessage(WM_COMMAND, MAKEWPARAM(CRecordAdminPage::IDC_AUTO_UPDATED, BN_CLICKED), 0);
        EXPECT_TRUE(admin->GetDlgItem(CRecordAdminPage::IDC_DATE_UPDATED)->IsWindowEnabled());
        SetText(admin, CRecordAdminPage::IDC_DATE_UPDATED, "");
        // Typed over the history to show that it does not get through: the stored record is
        // expected to hold "made" still, while the source set on the next line is stored.
        SetText(admin, CRecordAdminPage::IDC_HISTORY, "rewritten");
        SetText(admin, CRecordAdminPage::IDC_SOURCE, "Show");
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(doc.m_register.EditRecord(n, 0, nullptr, nullptr, nullptr));
    CRecord* stored = doc.m_register.GetRecord(n);
    EXPECT_EQ(stored->GetTextOr(kSource, ""), "Show");
    EXPECT_EQ(stored->GetTextOr(kFieldHistory, ""), "made");
    // The update date the user emptied stays empty: no stamp with Auto clear.
    EXPECT_TRUE(stored->IsFieldNotSet(438));
    EXPECT_TRUE(g_boxes.empty());
}

} // namespace

namespace {

// A plain entry dialog with the notes in an edit, built from a template in memory.
class CNotesEntryDlg : public CRecordEntryDlg {
public:
    static constexpr int kNotesEdit = 100;
    // The template has no control for the name, only the notes edit. A test must set the required
    // name on the record itself.
    explicit CNotesEntryDlg(CRecord* record) : CRecordEntryDlg(record, TRUE, 0, 0, nullptr)
    {
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        t.caption = "Quick Tester";
        t.cx = 200, t.cy = 60;
        VlDialogItem edit;
        edit.id = kNotesEdit;
        edit.classOrdinal = 0x81;
        edit.style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
        edit.x = 5, edit.y = 5, edit.cx = 150, edit.cy = 12;
        t.items = {edit};
        InitModalIndirect(VlBuildDialogTemplate(t));
    }
    BOOL OnInitDialog() override
    {
        // Marked before the base class initialises the dialog, because in MFC that step runs the
        // first data exchange and loads the controls.
        MarkTextField(this, kNotesEdit, kNotes, nullptr, nullptr);
        return CRecordEntryDlg::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Called for both directions, loading the edit from the record and saving it back; pDX
        // tells which one is under way.
        CRecordEntryDlg::DoDataExchange(pDX);
        ExchangeTextField(pDX, kNotesEdit, kNotes, nullptr, nullptr);
    }
};

TEST_F(EntryWindowsTest, ThePlainEntryDialogChecksOnOkAndAsksOnCancelOnlyAfterChanges)
{
    CEntryTestDoc doc;
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    {
        // OK without the required name: refused, the dialog stays; then with it, closed.
        CNotesEntryDlg dlg(record);
        bool stayedOpen = false;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            // This text is in the edit when the first OK is refused and is not entered again.
            // Finding "quiet" in the record afterwards shows that the refusal did not lose it.
            SetText(d, CNotesEntryDlg::kNotesEdit, "quiet");
            d->SendMessage(WM_COMMAND, IDOK, 0);
            stayedOpen = d->IsWindowVisible() != FALSE;
            static_cast<CNotesEntryDlg*>(d)->m_pRecord->SetText(kName, "Rex");
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dlg.RunEntry(), 1);
        EXPECT_TRUE(stayedOpen);
        // One box for two presses of OK: the first was refused for the missing name, the second
        // went through without a message.
        ASSERT_EQ(g_boxes.size(), 1u);
        // A dialog without tabs gets the bare sentence, with no note about where the field is. The
        // caption is the dialog's own, from its template.
        EXPECT_EQ(g_boxes[0].text, "The Name field must be specified.");
        EXPECT_EQ(g_boxes[0].caption, "Quick Tester");
        EXPECT_EQ(record->GetTextOr(kNotes, ""), "quiet");
        EXPECT_TRUE(dlg.IsEntryChanged());
        EXPECT_FALSE(record->IsFieldNotSet(436)); // a new record's creation stamp
    }
    // Continues with the record from the block above, whose notes are now "quiet". Both rounds
    // cancel, so that value must survive each of them.
    for (bool change : {false, true}) {
        g_boxes.clear();
        g_answer = IDYES;
        CNotesEntryDlg dlg(record);
        // Set before RunEntry, so the dialog treats the record as an existing one from here on.
        dlg.m_bNewRecord = FALSE;
        VlDialogScript script;
        script.OnDialog([change](CDialog* d) {
            if (change)
                TypeInto(d, CNotesEntryDlg::kNotesEdit, "loud");
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dlg.RunEntry(), 0);
        EXPECT_EQ(g_boxes.size(), change ? 1u : 0u) << change;
        // In the second round "loud" was typed and then given up; the record must still have the
        // earlier text.
        EXPECT_EQ(record->GetTextOr(kNotes, ""), "quiet") << change;
    }
    doc.m_register.FinishNewRecord(record, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

} // namespace

namespace {

TEST_F(EntryWindowsTest, FieldFormatsCheckTheirFieldsOnlyWhenChosenAndKnown)
{
    // The telephone format "Area Num" of the built-in list, under the name "Phone".
    CFieldFormat phone;
    // If no item has this name, phone keeps its empty definition and the ASSERT below stops the
    // test before the cases could pass for the wrong reason.
    for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(FIELD_FORMAT_PHONE, 44, nullptr))
        if (item.name == "Area Num")
            phone = item.format;
    ASSERT_FALSE(phone.m_strDefinition.IsEmpty());
    // The example is not used for the matching; it is the sample of valid data that the message at
    // the end quotes.
    phone.SetExample("01987 654321");
    CMapStringToString formats;
    formats.SetAt("Phone", phone.ToString());
    formats.SetAt("Broken", "not a format");

    CEntryTestDoc doc;
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    // The page is never opened. The check reads both fields from the record, so it needs no
    // window.
    CRecordNotesPage page(record);
    struct Case {
        const char* value;  // the checked field (User Field 1); null: not set
        const char* format; // the format field (Colour); null: not set
        bool accepted;
    };
    // A value is refused only if it is set, the chosen name is in the list and that format loads.
    // The first four cases each break one of these conditions and are accepted; the last two meet
    // them all and differ only in whether the value matches.
    const Case cases[] = {
        {"654321", nullptr, true},   // no format chosen
        {"654321", "Unknown", true}, // a name the list does not hold
        {"654321", "Broken", true},  // settings that do not load
        {nullptr, "Phone", true},    // nothing to check
        {"01987 654321", "Phone", true}, {"654321", "Phone", false},
    };
    for (const Case& c : cases) {
        g_boxes.clear();
        // Null is written as an empty text, which stands for a field that is not set.
        record->SetText(kUser1, c.value ? c.value : "");
        if (c.format)
            record->SetText(kColour, c.format);
        else
            record->ClearField(kColour);
        EXPECT_EQ(bool(page.CheckFieldFormat(kUser1, kColour, formats)), c.accepted)
            << (c.value ? c.value : "-") << " / " << (c.format ? c.format : "-");
        EXPECT_EQ(g_boxes.size(), c.accepted ? 0u : 1u);
    }
    // The boxes are cleared at the start of each round, so what is left belongs to the last case.
    // It must stay the refused one if cases are added or reordered.
    ASSERT_EQ(g_boxes.size(), 1u);
    const std::string& text = g_boxes[0].text;
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message and leaves the list of remedies after "either:" open.
    EXPECT_EQ(text.rfind("What you've entered for the User Field 1 field doesn't match the chosen format, 'Phone': "
                         "unable to match element 'Num' against the supplied data.\n\nAn example of valid data for "
                         "this format would be:\n  01987 654321\n\nTo fix this problem, either:\n",
                         0),
              0u)
        << text;
    doc.m_register.FinishNewRecord(record, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

} // namespace
