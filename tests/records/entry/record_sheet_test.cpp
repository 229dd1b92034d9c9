// A record type's own entry sheet and page, built on CRecordSheet and CRecordPage: they are
// record sheets and pages to whoever asks, and every behaviour of the entry bases (the tab
// caption, the exchange of field values, the required-field refusal) reaches the user
// through them.
#include "records/entry/record_sheet.h"

#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/entry/record_shared_pages.h"
#include "tests/records/entry/entry_test_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace entrytype;

namespace {

// Texts of the boxes shown since SetUp, oldest first.
std::vector<std::string> g_boxes;

// Answers each prompt with IDOK at once, so the refusal of an empty field can be read without a
// box waiting for a click.
int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

// A type's page: the name in the edit of the notes template, under its own tab text.
class CNamePage : public CRecordPage {
    // Together with IMPLEMENT_DYNAMIC this gives the class its own runtime record, on which
    // IsKindOf and the class name check below depend.
    DECLARE_DYNAMIC(CNamePage)
public:
    CNamePage(CRecord* record, const CString& caption) : CRecordPage(record, IDD_RECORD_NOTES_PAGE, caption) { }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CRecordPage::DoDataExchange(pDX);
        // Joins the edit control to the kName field in both directions. The page needs no template
        // of its own, as it borrows the notes page's edit by its id.
        ExchangeTextField(pDX, CRecordNotesPage::IDC_NOTES, kName, nullptr, nullptr);
    }
};
// The second argument must be the direct base: IsKindOf climbs this chain, and a wrong link would
// hide the classes above it.
IMPLEMENT_DYNAMIC(CNamePage, CRecordPage)

class CTesterSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CTesterSheet)
public:
    // The base is built first and sets m_pRecord, which the initialisers of the two page members
    // then read. The pages are added in the body, when they already exist; this order also sets
    // the order of the tabs.
    CTesterSheet(CRecord* record, BOOL isNew) : CRecordSheet(record, isNew, 0, "New Tester", nullptr)
    {
        AddRecordPage(&m_general);
        AddRecordPage(&m_second);
    }
    CNamePage m_general{m_pRecord, CString("&General")};
    // A page of the plain class with caption id 0.
    CRecordPage m_second{m_pRecord, IDD_RECORD_NOTES_PAGE, 0u};
};
IMPLEMENT_DYNAMIC(CTesterSheet, CRecordSheet)

class RecordSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        g_boxes.clear();
    }
    void TearDown() override { SetPromptMessageBoxProc(m_previousBox); }
    PromptMessageBoxProc m_previousBox = nullptr;
};

TEST_F(RecordSheetTest, ATypesPageAndSheetAreRecordPagesAndSheets)
{
    CEntryTestDoc doc;
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    {
        // The inner scope destroys the sheet and its pages before the record they point to is
        // finished below.
        CTesterSheet sheet(record, TRUE);
        EXPECT_TRUE(sheet.IsKindOf(RUNTIME_CLASS(CRecordSheet)));
        EXPECT_TRUE(sheet.IsKindOf(RUNTIME_CLASS(CRecordSheetBase)));
        EXPECT_FALSE(sheet.IsKindOf(RUNTIME_CLASS(CRecordPageBase)));
        EXPECT_EQ(std::string(sheet.GetRuntimeClass()->m_lpszClassName), "CTesterSheet");
        EXPECT_TRUE(sheet.m_general.IsKindOf(RUNTIME_CLASS(CRecordPage)));
        EXPECT_TRUE(sheet.m_general.IsKindOf(RUNTIME_CLASS(CRecordPageBase)));
        // The page learns its sheet through AddRecordPage, before any window exists.
        EXPECT_EQ(sheet.m_general.GetRecordSheet(), &sheet);
        // The shared pages are record pages of the base only.
        CRecordNotesPage notes(record);
        EXPECT_TRUE(notes.IsKindOf(RUNTIME_CLASS(CRecordPageBase)));
        EXPECT_FALSE(notes.IsKindOf(RUNTIME_CLASS(CRecordPage)));
    }
    doc.m_register.FinishNewRecord(record, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

TEST_F(RecordSheetTest, TheSheetShowsItsTabsAndKeepsWhatTheUserTyped)
{
    CEntryTestDoc doc;
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    CTesterSheet sheet(record, TRUE);
    std::string firstTab, secondTab;
    VlDialogScript script;
    // The handler runs inside RunEntry, while the sheet is open, and so may use the test's locals
    // by reference.
    script.OnDialog([&](CDialog*) {
        firstTab = sheet.m_general.GetTabCaption().GetString();
        secondTab = sheet.m_second.GetTabCaption().GetString();
        EXPECT_EQ(sheet.m_general.GetRecordSheet(), &sheet);
        // The name goes into the control, not into the record, so it can reach the record only
        // through the page's data exchange on OK.
        sheet.m_general.SetDlgItemText(CRecordNotesPage::IDC_NOTES, "Bella");
        sheet.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // RunEntry returns 1 after an accepted OK and 0 after a cancel, as the next test shows.
    EXPECT_EQ(sheet.RunEntry(), 1);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(firstTab, "&General") << "the caption given";
    EXPECT_EQ(secondTab, "&Notes") << "caption id 0: the template's caption";
    EXPECT_EQ(std::string(record->GetTextOr(kName, "").GetString()), "Bella");
    EXPECT_TRUE(sheet.IsEntryChanged());
    EXPECT_TRUE(g_boxes.empty());
    doc.m_register.FinishNewRecord(record, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

TEST_F(RecordSheetTest, OKWithTheRequiredNameEmptyKeepsTheSheetOpen)
{
    CEntryTestDoc doc;
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    CTesterSheet sheet(record, TRUE);
    bool stayedOpen = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        sheet.SendMessage(WM_COMMAND, IDOK, 0);
        // Read straight after the refused OK: the window must still exist and still be visible.
        stayedOpen = sheet.GetSafeHwnd() && sheet.IsWindowVisible();
        // The refused OK leaves the modal loop running, so the handler has to end it for RunEntry
        // to return.
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.RunEntry(), 0);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "The Name field must be specified.");
    doc.m_register.FinishNewRecord(record, FALSE);
    doc.CommitChanges(FALSE, nullptr);
}

} // namespace
