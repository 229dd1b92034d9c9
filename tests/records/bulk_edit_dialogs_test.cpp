// Find + Replace, Change Case and Transfer Field as the user runs them from a list: the
// dialog opened over the list with its current record, the records and the field chosen,
// OK; then what the records hold and what the user was told.
#include "core/files/text_files.h"
#include "database/document/database_doc.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "records/common/bulk_edit_dialogs.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "platform/windows/msgloop.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/text/text_editor_controls.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/kind_preferences.h"
#include "tests/store/support/unique_index.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

enum : int {
    kShown = 10,
    kSold = 11,
    kNeutered = 12,
    kName = 20,
    kCode = 21,
    kColour = 22,
    kNotes = 23,
    kBorn = 30,
    kHistory = 463,
};

const CFieldTable& KennelTable();

class CKennelVivezud : public CRecord {
    DECLARE_DYNCREATE(CKennelVivezud)
public:
    CKennelVivezud() { m_pFieldTable = &KennelTable(); }
};
IMPLEMENT_DYNCREATE(CKennelVivezud, CRecord)

const CStringArray& YesNo()
{
    static CStringArray* words = [] {
        auto* w = new CStringArray;
        w->Add("No");
        w->Add("Yes");
        w->Add("Not known");
        return w;
    }();
    return *words;
}

// Vivezuds: the name required and unique, the code unique but optional (two unique fields
// together make the key), the notes closed to case changes, one date, three flags (Sold
// required) and the History field.
const CFieldTable& KennelTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CKennelVivezud);
        t->m_strTypeKey = "KennelVivezud";
        t->m_strSingular = "vivezud";
        t->m_strPlural = "vivezuds";
        t->m_byRecordType = 0xC7;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 4;
        t->AddFlagField(kShown, 0x6, "Shown\nShown\nShown\nShown\n4", &YesNo(), nullptr, -1, -1, -1);
        t->AddFlagField(kSold, 0x6 | kFieldFlagRequired, "Sold\nSold\nSold\nSold\n4", &YesNo(), nullptr, -1, -1, -1);
        t->AddFlagField(kNeutered, 0x6, "Neutered\nNeutered\nNeut\nNeutered\n4", &YesNo(), nullptr, -1, -1, -1);
        t->AddTextField(kName, 0x6 | kFieldFlagRequired | kFieldFlagUnique, "Name\nName\nName\nName\n20");
        t->AddTextField(kCode, 0x6 | kFieldFlagUnique, "Code\nCode\nCode\nCode\n8");
        t->AddTextField(kColour, 0x6, "Colour\nColour\nColour\nColour\n10");
        t->AddTextField(kNotes, 0x6 | kFieldFlagNoCaseChange, "Notes\nNotes\nNotes\nNotes\n20");
        t->AddDateField(kBorn, 0x6, "Born\nBorn\nBorn\nBorn\n10");
        t->AddTextField(kHistory, 0xC10000, "History\nHistory\nHistory\nHistory\n0");
        t->SetRecordNameTemplate("<Name>");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

class CKennelDoc : public CDatabaseDoc {
public:
    CKennelDoc() { AttachRegister(m_reg, KennelTable()); }
    ~CKennelDoc() override { ClosePagingFile(); }
    CRecordRegister m_reg;
};

std::vector<std::string> g_boxes;
std::deque<int> g_answers;

int Answer(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    if (g_answers.empty())
        return IDOK;
    const int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

struct Vivezud {
    const char* name;
    const char* code;
    const char* colour;
};

// The texts of a combo box's items, in the order it shows them.
std::vector<std::string> ComboItems(CWnd* dialog, int id)
{
    std::vector<std::string> items;
    CWnd* combo = dialog->GetDlgItem(id);
    if (!combo)
        return items;
    const int count = int(combo->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        combo->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        items.push_back(text);
    }
    return items;
}

std::string ComboSelection(CWnd* dialog, int id)
{
    CWnd* combo = dialog->GetDlgItem(id);
    const int at = combo ? int(combo->SendMessage(CB_GETCURSEL)) : -1;
    if (at < 0)
        return "";
    char text[256] = {};
    combo->SendMessage(CB_GETLBTEXT, WPARAM(at), LPARAM(text));
    return text;
}

// Chooses the item of that text as the user would, with the selection-change notice.
void ChooseItem(CWnd* dialog, int id, const char* text)
{
    CWnd* combo = dialog->GetDlgItem(id);
    ASSERT_NE(combo, nullptr);
    const int at = int(combo->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text)));
    ASSERT_GE(at, 0) << text;
    combo->SendMessage(CB_SETCURSEL, WPARAM(at));
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
}

// The radio button count buttons after the first of its group.
void ClickRadio(CWnd* dialog, int first, int index)
{
    CWnd* radio = dialog->GetDlgItem(first);
    for (int i = 0; i < index && radio; ++i)
        radio = radio->GetNextWindow(GW_HWNDNEXT);
    ASSERT_NE(radio, nullptr);
    radio->SendMessage(BM_CLICK);
}

BOOL IsRadioEnabled(CWnd* dialog, int first, int index)
{
    CWnd* radio = dialog->GetDlgItem(first);
    for (int i = 0; i < index && radio; ++i)
        radio = radio->GetNextWindow(GW_HWNDNEXT);
    return radio && radio->IsWindowEnabled();
}

class BulkEditDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        KindPreferences::Install();
        const std::filesystem::path base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "bulkdlg";
        std::filesystem::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previousProc = SetPromptMessageBoxProc(Answer);
        g_boxes.clear();
        g_answers.clear();
        m_doc = std::make_unique<CKennelDoc>();
        Reg().m_nHighWater = 100000;
    }
    void TearDown() override
    {
        m_doc.reset();
        SetPromptMessageBoxProc(m_previousProc);
        FreeTempFileTable();
        unsetenv("TEMP");
        KindPreferences::Remove();
    }

    CRecordRegister& Reg() { return m_doc->m_reg; }

    // The vivezuds in the order given, the unique index and the list of every vivezud by name.
    void Make(const std::vector<Vivezud>& vivezuds)
    {
        for (const Vivezud& d : vivezuds) {
            CRecord* r = Reg().AddNewRecord();
            r->SetTextField(kName, d.name);
            if (d.code)
                r->SetTextField(kCode, d.code);
            if (d.colour)
                r->SetTextField(kColour, d.colour);
            m_numbers.push_back(r->m_nRecordNumber);
        }
        testindex::AddUniqueIndex(Reg(), kName);
        Reg().AddIndex(std::make_unique<CRecordIndex>("", "All by Name", &Reg(),
                                                      testcriteria::OrderOf({testcriteria::TextKey(kName)}),
                                                      testcriteria::Every(), FALSE, FALSE, -1),
                       CRecordRegister::kIndexNoModify);
    }
    CRecordIndex* List() { return Reg().GetIndex(""); }
    std::string Text(int i, int field)
    {
        CRecord* r = Reg().GetRecord(m_numbers[std::size_t(i)]);
        return r->IsFieldNotSet(field) ? "-" : r->GetFieldText(field).GetString();
    }
    std::vector<std::string> Column(int field)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < m_numbers.size(); ++i)
            out.push_back(Text(int(i), field));
        return out;
    }
    // The flag's value in each record: "1", "0", or "-" when not set.
    std::vector<std::string> Flags(int field)
    {
        std::vector<std::string> out;
        for (LONG n : m_numbers) {
            const auto* flag = dynamic_cast<const CFlagFieldValue*>(Reg().GetRecord(n)->PeekField(field));
            out.push_back(!flag || !flag->IsSet() ? "-" : std::to_string(flag->m_nFlag));
        }
        return out;
    }
    // Runs a command with the script's dialog step; the dialog's caption is kept.
    template <typename Command>
    int RunWith(Command command, LONG current, const std::function<void(CDialog*)>& step)
    {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CString caption;
            d->GetWindowText(caption);
            m_caption = caption.GetString();
            step(d);
            if (d->ContinueModal())
                Click(d, IDCANCEL);
        });
        const int result = command(nullptr, List(), current);
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        return result;
    }

    std::unique_ptr<CKennelDoc> m_doc;
    std::vector<LONG> m_numbers;
    std::string m_caption;
    PromptMessageBoxProc m_previousProc = nullptr;
};

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Chooses "All vivezuds currently listed" in the records combo.
void ChooseAllListed(CDialog* d)
{
    CWnd* combo = d->GetDlgItem(CRecordScopeDlg::IDC_SCOPE);
    ASSERT_NE(combo, nullptr);
    const int count = int(combo->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        combo->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
        if (std::string(text).rfind("All vivezuds currently listed", 0) == 0) {
            combo->SendMessage(CB_SETCURSEL, WPARAM(i));
            return;
        }
    }
    ADD_FAILURE() << "no choice of every listed vivezud";
}

// Find + Replace of "o" by "e" anywhere in the names of every listed vivezud.
void ReplaceOWithE(CDialog* d)
{
    ChooseAllListed(d);
    ChooseItem(d, IDC_REPLACE_FIELD, "Name");
    Click(d, IDC_REPLACE_SPECIFIC);
    TypeInto(d, IDC_TEXT_REPLACE_MATCH_TEXT, "o");
    Click(d, IDC_TEXT_REPLACE_ANYWHERE);
    Click(d, IDC_REPLACE_WITH_VALUE);
    Click(d, IDC_TEXT_REPLACE_PART);
    // The editor enables the replacement's box once its notice has arrived.
    Pump();
    TypeInto(d, IDC_TEXT_REPLACE_PART_TEXT, "e");
    Click(d, IDOK);
}

// Rox becomes Rex: another Rex exists, but with a code, and this one has none, so the two
// differ in their unique fields and the change is kept. Tod would become Ted, whom another
// vivezud with the same code already is: refused with its question, and the run goes on.
TEST_F(BulkEditDialogsTest, FindReplaceOverAUniqueFieldRefusesOnlyTheRecordThatWouldEqualAnother)
{
    Make({{"Rex", "K1", "red"}, {"Rox", nullptr, "tan"}, {"Tod", "K2", "red"}, {"Ted", "K2", "tan"},
          {"Bob", nullptr, "red"}});
    g_answers = {IDYES};
    const int changed = RunWith(FindReplaceInList, m_numbers[1], ReplaceOWithE);
    EXPECT_EQ(m_caption, "Find + Replace");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"Rex", "Rex", "Tod", "Ted", "Beb"}));
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0],
              "Unable to change record 'Tod' because this Find+Replace operation would result in the record being no "
              "longer unique.\n\nClick Yes if you want to continue this Find+Replace operation, in which case this "
              "record won't be changed.\n\nClick No to cancel the whole Find+Replace operation.");
    EXPECT_EQ(g_boxes[1], "2 records were changed.");
    EXPECT_FALSE(m_doc->m_bInChanges);
}

// No to the question ends the run, and the names changed before it are as they were.
TEST_F(BulkEditDialogsTest, FindReplaceCancelledPartWayLeavesEveryRecordAsItWas)
{
    Make({{"Bob", nullptr, "red"}, {"Rox", nullptr, "tan"}, {"Tod", "K2", "red"}, {"Ted", "K2", "tan"},
          {"Flo", nullptr, "red"}});
    g_answers = {IDNO};
    EXPECT_EQ(RunWith(FindReplaceInList, m_numbers[0], ReplaceOWithE), -1);
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"Bob", "Rox", "Tod", "Ted", "Flo"}));
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[1], "Find+Replace operation cancelled.");
    // The list still finds every vivezud under its old name.
    EXPECT_GE(List()->FindRecordPosition(m_numbers[0], VariantCurrent), 0);
    EXPECT_EQ(List()->GetCount(), 5);

    // Cancel in the dialog changes nothing and tells nothing.
    g_boxes.clear();
    EXPECT_EQ(RunWith(FindReplaceInList, m_numbers[0], [](CDialog* d) { Click(d, IDCANCEL); }), -2);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"Bob", "Rox", "Tod", "Ted", "Flo"}));
}

// The records combo starts on the list's current record: OK changes that record alone.
TEST_F(BulkEditDialogsTest, ChangeCaseStartsOnTheCurrentRecordAndIsRememberedForTheNextRun)
{
    Make({{"rex", nullptr, "red merle"}, {"max", nullptr, "tan"}});
    std::vector<std::string> fields;
    std::string firstChoice;
    BOOL upperChecked = FALSE;
    const int changed = RunWith(ChangeCaseInList, m_numbers[1], [&](CDialog* d) {
        fields = ComboItems(d, IDC_CHANGE_CASE_FIELD);
        firstChoice = ComboSelection(d, CRecordScopeDlg::IDC_SCOPE);
        upperChecked = d->IsDlgButtonChecked(IDC_CHANGE_CASE_MODE);
        ChooseItem(d, IDC_CHANGE_CASE_FIELD, "Name");
        ClickRadio(d, IDC_CHANGE_CASE_MODE, 3);
        Click(d, IDOK);
    });
    EXPECT_EQ(m_caption, "Change Case");
    // Text fields open to case changes, sorted by name; Notes and History are closed to them.
    EXPECT_EQ(fields, (std::vector<std::string>{"Code", "Colour", "Name"}));
    EXPECT_EQ(firstChoice.rfind("The currently selected vivezud, only", 0), 0u) << firstChoice;
    EXPECT_TRUE(upperChecked);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Column(kName), (std::vector<std::string>{"rex", "Max"}));
    EXPECT_EQ(Reg().m_nChangeCaseField, kName);
    EXPECT_EQ(Reg().m_nChangeCaseMode, int(CChangeCaseDlg::kTitle));

    // The next run starts from the field and the case of this one.
    std::string field;
    BOOL titleChecked = FALSE;
    g_boxes.clear();
    RunWith(ChangeCaseInList, m_numbers[0], [&](CDialog* d) {
        field = ComboSelection(d, IDC_CHANGE_CASE_FIELD);
        CWnd* radio = d->GetDlgItem(IDC_CHANGE_CASE_MODE);
        for (int i = 0; i < 3 && radio; ++i)
            radio = radio->GetNextWindow(GW_HWNDNEXT);
        titleChecked = radio && radio->SendMessage(BM_GETCHECK) == BST_CHECKED;
        ChooseItem(d, IDC_CHANGE_CASE_FIELD, "Colour");
        ClickRadio(d, IDC_CHANGE_CASE_MODE, 0);
        Click(d, IDOK);
    });
    EXPECT_EQ(field, "Name");
    EXPECT_TRUE(titleChecked);
    EXPECT_EQ(Column(kColour), (std::vector<std::string>{"RED MERLE", "tan"}));
}

// A stored case outside 1..5 shows as the nearest of them.
TEST_F(BulkEditDialogsTest, AStoredCaseOfZeroShowsAsUppercase)
{
    Make({{"rex", nullptr, nullptr}});
    CChangeCaseDlg dialog(nullptr, List(), m_numbers[0], CRecordScope::kDefault);
    dialog.m_nCase = 0;
    BOOL upper = FALSE;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        upper = d->IsDlgButtonChecked(IDC_CHANGE_CASE_MODE);
        Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(upper);
    EXPECT_EQ(dialog.m_nCase, int(CChangeCaseDlg::kUpper));
}

// Transfer Field's sources: the kinds with more than one field, never the History field;
// the one date field is not offered. A text source offers the other text fields.
TEST_F(BulkEditDialogsTest, TransferFieldOffersSourcesAndDestinationsOfOneKind)
{
    Make({{"Rex", nullptr, "red"}});
    std::vector<std::string> sources, textDestinations, flagDestinations, keptFlag;
    std::string source, destination, flagDestination, keptDestination;
    RunWith(TransferFieldInList, m_numbers[0], [&](CDialog* d) {
        sources = ComboItems(d, IDC_TRANSFER_SOURCE);
        ChooseItem(d, IDC_TRANSFER_SOURCE, "Colour");
        textDestinations = ComboItems(d, IDC_TRANSFER_DESTINATION);
        ChooseItem(d, IDC_TRANSFER_DESTINATION, "Notes");
        // From a text to a flag: the other flags, the first of them chosen.
        ChooseItem(d, IDC_TRANSFER_SOURCE, "Shown");
        flagDestinations = ComboItems(d, IDC_TRANSFER_DESTINATION);
        flagDestination = ComboSelection(d, IDC_TRANSFER_DESTINATION);
        // A flag destination stays chosen when the source becomes another flag.
        ChooseItem(d, IDC_TRANSFER_DESTINATION, "Sold");
        ChooseItem(d, IDC_TRANSFER_SOURCE, "Neutered");
        keptFlag = ComboItems(d, IDC_TRANSFER_DESTINATION);
        keptDestination = ComboSelection(d, IDC_TRANSFER_DESTINATION);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(m_caption, "Transfer Field");
    EXPECT_EQ(sources, (std::vector<std::string>{"Code", "Colour", "Name", "Neutered", "Notes", "Shown", "Sold"}));
    EXPECT_EQ(textDestinations, (std::vector<std::string>{"Code", "History", "Name", "Notes"}));
    EXPECT_EQ(flagDestinations, (std::vector<std::string>{"Neutered", "Sold"}));
    EXPECT_EQ(flagDestination, "Sold") << "the first other flag in the record type's order, not the combo's";
    EXPECT_EQ(keptFlag, (std::vector<std::string>{"Shown", "Sold"}));
    EXPECT_EQ(keptDestination, "Sold");
}

// A non-null source can only be copied: the two mode buttons are off and the run copies.
TEST_F(BulkEditDialogsTest, ANonNullSourceIsCopiedWhateverWasChosen)
{
    Make({{"Rex", nullptr, "red"}, {"Max", nullptr, nullptr}});
    Reg().GetRecord(m_numbers[0])->SetFlagField(kSold, 1);
    Reg().GetRecord(m_numbers[1])->SetFlagField(kSold, 0);
    BOOL transferEnabled = TRUE, copyEnabled = TRUE;
    const int changed = RunWith(TransferFieldInList, m_numbers[0], [&](CDialog* d) {
        ChooseAllListed(d);
        ChooseItem(d, IDC_TRANSFER_SOURCE, "Sold");
        ChooseItem(d, IDC_TRANSFER_DESTINATION, "Shown");
        transferEnabled = IsRadioEnabled(d, IDC_TRANSFER_MODE, 0);
        copyEnabled = IsRadioEnabled(d, IDC_TRANSFER_MODE, 1);
        Click(d, IDOK);
    });
    EXPECT_FALSE(transferEnabled);
    EXPECT_FALSE(copyEnabled);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Flags(kShown), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Flags(kSold), (std::vector<std::string>{"1", "0"})) << "the source stays";
}

// Moving the colour into the notes, only where the notes are empty: the colour goes.
TEST_F(BulkEditDialogsTest, TransferMovesTheValueAndClearsTheSource)
{
    Make({{"Rex", nullptr, "red"}, {"Max", nullptr, "tan"}, {"Ben", nullptr, nullptr}});
    Reg().GetRecord(m_numbers[1])->SetTextField(kNotes, "kept");
    const int changed = RunWith(TransferFieldInList, m_numbers[0], [&](CDialog* d) {
        ChooseAllListed(d);
        ChooseItem(d, IDC_TRANSFER_SOURCE, "Colour");
        ChooseItem(d, IDC_TRANSFER_DESTINATION, "Notes");
        ClickRadio(d, IDC_TRANSFER_MODE, 0);
        ClickRadio(d, IDC_TRANSFER_CONDITION, 0);
        Click(d, IDOK);
    });
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Column(kNotes), (std::vector<std::string>{"red", "kept", "-"}));
    EXPECT_EQ(Column(kColour), (std::vector<std::string>{"-", "tan", "-"}));
    EXPECT_EQ(g_boxes, std::vector<std::string>{"1 record was changed."});
}

} // namespace
