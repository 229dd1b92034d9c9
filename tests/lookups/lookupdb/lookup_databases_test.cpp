// The breed and animal-title databases as the user meets them: the standard titles a new
// title file starts with, the open instances and their files, changes made on a fresh copy
// (saved only when they succeed, never over a file that did not load), the manager dialog's
// commands, the select button's fill rules and the sample values.
#include "lookups/lookupdb/breed_genetics.h"
#include "lookups/lookupdb/breed_pages.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/lookup_manager_dlg.h"
#include "lookups/lookupdb/lookup_records.h"
#include "lookups/lookupdb/lookup_select_button.h"
#include "lookups/lookupdb/sample_terms.h"
#include "lookups/lookupdb/standard_records.h"
#include "lookups/lookupdb/title_entry_dlg.h"
#include "lookups/lookupdb/title_record.h"

#include "database/document/register_parts.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "shell/lookup_services.h"
#include "store/changes/records_from_texts.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vl::testing::Click;
using vl::testing::SetText;

namespace {

// Prompts land here instead of on screen: CaptureBox appends one text and one key per call, so
// equal indexes in the two vectors belong to the same prompt. They are globals because the box
// procedure is a plain function with no user pointer. SetUp empties them before a test begins.
std::vector<std::string> g_boxes;
std::vector<std::string> g_keys;
// The button that CaptureBox reports as pressed. With IDYES a confirmation goes through without a
// person at the screen; a test that needs another answer sets it after SetUp, which puts IDYES
// back for the next one.
int g_answer = IDYES;

int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char* key)
{
    // A null text or key is stored as an empty string, since building a std::string from a null
    // pointer is undefined.
    g_boxes.push_back(text ? text : "");
    g_keys.push_back(key ? key : "");
    return g_answer;
}

std::string ReadBytes(const fs::path& path)
{
    // Binary mode keeps Windows from turning CR LF into LF, so two results can be compared byte
    // for byte. A file that cannot be opened gives an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

LONG RecordCount(CLookupDataDoc& doc)
{
    // Counts the bits set in the register's allocation map, so the figure is of records in use;
    // deleting one of 11 titles gives 10.
    return doc.m_register.m_allocated.CountBits();
}

CRecord* FindTitle(CLookupDataDoc& doc, const char* full)
{
    // The lookup ignores letter case: "imperial grand champion" finds its title, and "Agility
    // Champion" is still found after its text has become "AGILITY CHAMPION". A test that cares
    // about case must compare the record's own text. No match is turned from kNoRecord into a null
    // pointer, which callers check before use.
    const DWORD n = FindLookupRecord(doc, kTitleFull, full);
    return n == CLookupDataDoc::kNoRecord ? nullptr : doc.m_register.GetRecord(LONG(n));
}

bool UserDefined(CRecord* record)
{
    // A missing record, a missing field, an unset flag and a zero flag all come out as false. A
    // caller expecting false therefore has to assert first that the record exists, or a failed
    // search would pass as a standard record.
    const CFieldValue* flag = record ? record->PeekField(kLookupUserDefinedField) : nullptr;
    return flag && flag->IsSet() && flag->GetValueWord() != 0;
}

// Gives each test its own program and user folder, an empty prompt log and closed databases. The
// open databases, the folders and the message box procedure are process-wide state, so whatever
// SetUp installs TearDown has to undo, or one test would see the files and answers of another.
class LookupDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine, the register persistence and the two record types are set up before a test
        // opens, reads or writes a database file.
        VlEnsureGuiEngine();
        InstallRegisterPartsPersistence();
        RegisterBreedRecordType();
        RegisterTitleRecordType();
        // The folder is named after the test alone, without its fixture, so test names should
        // differ across the fixtures here if tests run side by side. VELLORY_TEST_TMP has to be
        // set in the environment.
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "lookupdbs" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run are removed first. Otherwise a test that expects a new
        // title file, or no file at all, would start from the previous run's result.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        SetLookupDatabaseFolders(Program().c_str(), User().c_str());
        g_boxes.clear();
        g_keys.clear();
        g_answer = IDYES;
        // The previous procedure is kept so that TearDown can put it back; from here on a prompt
        // returns at once instead of waiting for a click.
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
    }
    void TearDown() override
    {
        // The databases are closed while the folders still point at this test's directory and
        // prompts are still captured; the folders and the box procedure are reset after that.
        CloseBreedDatabase();
        CloseTitleDatabase();
        SetLookupDatabaseFolders("", "");
        SetPromptMessageBoxProc(m_previousBox);
    }
    std::string Program() const { return (m_root / "program").string(); }
    std::string User() const { return (m_root / "user").string(); }
    fs::path UserFile(const CString& name) const { return m_root / "user" / name.GetString(); }

    // A breed file in the user's folder holding the breeds given as (full, short, group).
    void WriteBreedFile(std::initializer_list<std::vector<const char*>> breeds)
    {
        // Builds the file through a document of its own, so g_breedDatabase is not touched and a
        // test must still open the database itself. Calling it again starts from a new document
        // and replaces the earlier file, as the backup test does with Dutch and then Rex.
        CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
        doc.OnNewDocument();
        CBreedRecord type;
        // The indexes are created before the first record is added, so the register already has
        // them when the breeds come in.
        type.CreateStandardIndexes(&doc.m_register);
        doc.BeginChanges(0);
        for (const auto& b : breeds) {
            CRecord* r = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
            // An ASSERT leaves just this function, not the test that called it. The failure is
            // recorded, but the caller carries on with whatever file is there.
            ASSERT_NE(r, nullptr);
            r->SetText(kBreedFullName, b[0]);
            r->SetText(kBreedShortName, b[1]);
            r->SetText(kBreedGroup, b[2]);
            // A new record is filled first and finished afterwards, inside the BeginChanges and
            // CommitChanges pair. The other tests that add a record for good keep the same order.
            doc.m_register.FinishNewRecord(r, TRUE);
        }
        doc.CommitChanges(TRUE, nullptr);
        ASSERT_TRUE(doc.OnSaveDocument(doc.GetFilePath()));
    }

    fs::path m_root;
    PromptMessageBoxProc m_previousBox = nullptr;
};

// --- The title database and its standard titles.

TEST_F(LookupDatabasesTest, ANewTitleFileStartsWithTheStandardTitlesWithoutAsking)
{
    OpenTitleDatabase();
    ASSERT_NE(g_titleDatabase, nullptr);
    // The text after the check is evaluated only when the check fails, so g_boxes[0] is not read
    // while the vector is empty. On failure it shows which prompt appeared.
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
    // Eleven is the number of standard titles. Other tests build on it: 12 after one title is
    // added, 10 after one is deleted.
    EXPECT_EQ(RecordCount(*g_titleDatabase), 11);
    struct Expected {
        const char* full;
        const char* shortTitle;
        const char* style;
    };
    // Four of the eleven titles stand for the different styles: Default, Blue, Bold and None. The
    // user-defined flag must be off for them, since that flag is what separates the user's own
    // titles from the standard ones.
    for (const Expected& e :
         {Expected{"Champion", "Ch", "Default"}, Expected{"Grand Champion", "Gr Ch", "Blue"},
          Expected{"Field Trial Champion", "FT Ch", "Bold"}, Expected{"Junior Warrant", "JW", "None"}}) {
        CRecord* title = FindTitle(*g_titleDatabase, e.full);
        ASSERT_NE(title, nullptr) << e.full;
        EXPECT_EQ(title->GetTextOr(kTitleShort, ""), CString(e.shortTitle)) << e.full;
        EXPECT_EQ(title->GetTextOr(kTitleHighlightStyle, ""), CString(e.style)) << e.full;
        EXPECT_FALSE(UserDefined(title)) << e.full;
    }
    // Written to the user's folder, nothing to the program's.
    EXPECT_TRUE(fs::exists(UserFile(TitleDatabaseFileName())));
    EXPECT_TRUE(fs::is_empty(m_root / "program"));
}

TEST_F(LookupDatabasesTest, OpeningTwiceOpensOnceAndAReopenReadsTheFileAgain)
{
    OpenTitleDatabase();
    CTitleDatabaseDoc* first = g_titleDatabase;
    OpenTitleDatabase();
    // The second open must keep the same instance; a new one would leave other holders of the
    // pointer with a closed document.
    EXPECT_EQ(g_titleDatabase, first);
    // The bytes are taken before the close, so the comparison at the end covers both the closing
    // and the reopening.
    const std::string bytes = ReadBytes(UserFile(TitleDatabaseFileName()));
    CloseTitleDatabase();
    EXPECT_EQ(g_titleDatabase, nullptr);
    OpenTitleDatabase();
    ASSERT_NE(g_titleDatabase, nullptr);
    EXPECT_EQ(RecordCount(*g_titleDatabase), 11);
    // The small letters are deliberate: the search has to find the title regardless of case after
    // it has been read back from the file.
    ASSERT_NE(FindTitle(*g_titleDatabase, "imperial grand champion"), nullptr);
    // Reading the file did not write it.
    EXPECT_EQ(ReadBytes(UserFile(TitleDatabaseFileName())), bytes);
}

TEST_F(LookupDatabasesTest, AddingATitleReplacesTheOpenDatabaseAndSurvivesARestart)
{
    OpenTitleDatabase();
    CTitleDatabaseDoc* before = g_titleDatabase;
    // The pairs give further fields beyond the full and short title; the count passed to
    // AddTitleRecord must match the array's length, here 1.
    const TitleFieldPair style[] = {{kTitleHighlightStyle, "Default"}};
    ASSERT_TRUE(AddTitleRecord("Reserve Champion", "Res Ch", 1, style));
    // The addition is made on a fresh copy that then takes the place of the open database. A
    // pointer held from before the call may be compared, as here, but no longer followed;
    // g_titleDatabase has to be read again.
    EXPECT_NE(g_titleDatabase, before);
    EXPECT_EQ(RecordCount(*g_titleDatabase), 12);
    // Closing and opening again forces a read from disk, which shows that the title was saved and
    // not merely held in memory.
    CloseTitleDatabase();
    OpenTitleDatabase();
    CRecord* added = FindTitle(*g_titleDatabase, "Reserve Champion");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetTextOr(kTitleShort, ""), CString("Res Ch"));
    EXPECT_EQ(added->GetTextOr(kTitleHighlightStyle, ""), CString("Default"));
}

TEST_F(LookupDatabasesTest, ATitleMadeWithoutAStyleHoldsNone)
{
    OpenTitleDatabase();
    ASSERT_TRUE(AddTitleRecord("Reserve Champion", "Res Ch", 0, nullptr));
    CRecord* added = FindTitle(*g_titleDatabase, "Reserve Champion");
    ASSERT_NE(added, nullptr);
    // With no style pair the field ends up as "None". The manager's entry dialog differs: a title
    // made there starts with "Default".
    EXPECT_EQ(added->GetTextOr(kTitleHighlightStyle, ""), CString("None"));
}

// --- Damaged files and cancelled changes.

TEST_F(LookupDatabasesTest, ADamagedBreedFileIsRefusedAndNeverWrittenOver)
{
    const std::string damaged = "\x14\xFD\x09\x00not a breed file at all";
    {
        std::ofstream out(UserFile(BreedDatabaseFileName()), std::ios::binary);
        out << damaged;
    }
    OpenBreedDatabase();
    // A file that fails to load still gives an open instance, but one marked as failed and holding
    // no records. Code that tests just for null would take it for an empty database, so
    // IsLoadFailed is the check that matters.
    ASSERT_NE(g_breedDatabase, nullptr);
    EXPECT_TRUE(g_breedDatabase->IsLoadFailed());
    EXPECT_EQ(RecordCount(*g_breedDatabase), 0);

    // The failed state must stop the addition before anything is saved. Saving the empty instance
    // plus Dutch would replace the user's file, which is why the bytes are compared at the end.
    EXPECT_FALSE(AddBreedRecord("Dutch", "Dutch", 0, nullptr));
    ASSERT_EQ(g_boxes.size(), 1u);
    // rfind with start position 0 can match at index 0 alone, so this tests how the text begins
    // and leaves the rest of the message free.
    EXPECT_EQ(g_boxes[0].rfind("Failed to update breed database.", 0), 0u) << g_boxes[0];
    EXPECT_EQ(ReadBytes(UserFile(BreedDatabaseFileName())), damaged);
}

TEST_F(LookupDatabasesTest, ConfigureCancelLeavesTheFileAndTheOpenDatabaseAsTheyWere)
{
    OpenTitleDatabase();
    CTitleDatabaseDoc* open = g_titleDatabase;
    const std::string bytes = ReadBytes(UserFile(TitleDatabaseFileName()));
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        // SendMessage returns after the command has been handled. The confirmation has thus been
        // answered with IDYES and the titles are gone from the dialog's copy before Cancel is
        // clicked.
        d->SendMessage(WM_COMMAND, ID_LOOKUP_DELETE_ALL, 0);
        Click(d, IDCANCEL);
    });
    ConfigureTitles(nullptr, nullptr);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Are you sure you want to delete all animal animaltitles?");
    // The same pointer means the edited copy was dropped and never took the place of the open
    // database; the record count and the file's bytes confirm it.
    EXPECT_EQ(g_titleDatabase, open);
    EXPECT_EQ(RecordCount(*g_titleDatabase), 11);
    EXPECT_EQ(ReadBytes(UserFile(TitleDatabaseFileName())), bytes);
}

TEST_F(LookupDatabasesTest, DeleteAllThenOkEmptiesTheDatabaseAndItsFile)
{
    OpenTitleDatabase();
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, ID_LOOKUP_DELETE_ALL, 0);
        Click(d, IDOK);
    });
    ConfigureTitles(nullptr, nullptr);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(RecordCount(*g_titleDatabase), 0);
    CloseTitleDatabase();
    OpenTitleDatabase();
    // An emptied file stays empty. The standard titles are supplied when there is no title file
    // yet, not when an existing one holds no records, so a user who deletes them does not get them
    // back at the next start.
    EXPECT_EQ(RecordCount(*g_titleDatabase), 0);
}

TEST_F(LookupDatabasesTest, TheUsersCopyIsSeededFromTheProgramFolderWhichIsNeverWritten)
{
    // The program's copy: a title file with the standard titles, made elsewhere.
    fs::create_directories(m_root / "staging");
    // A third folder plays the user's folder for a moment, so that a complete title file is made
    // without leaving one in the real user folder. The copy from the program folder happens only
    // if the user has no file yet.
    SetLookupDatabaseFolders(Program().c_str(), (m_root / "staging").string().c_str());
    OpenTitleDatabase();
    CloseTitleDatabase();
    const fs::path programFile = m_root / "program" / TitleDatabaseFileName().GetString();
    fs::copy_file(m_root / "staging" / TitleDatabaseFileName().GetString(), programFile);
    const std::string programBytes = ReadBytes(programFile);

    SetLookupDatabaseFolders(Program().c_str(), User().c_str());
    OpenTitleDatabase();
    // Equal bytes show that the user's file is a copy of the program's file, not a newly generated
    // one with the same titles.
    EXPECT_EQ(ReadBytes(UserFile(TitleDatabaseFileName())), programBytes);
    ASSERT_TRUE(AddTitleRecord("Reserve Champion", "Res Ch", 0, nullptr));
    EXPECT_EQ(RecordCount(*g_titleDatabase), 12);
    // After the addition the user's database has 12 titles while the program's file keeps its
    // bytes; changes go to the user's copy alone.
    EXPECT_EQ(ReadBytes(programFile), programBytes);
}

// --- The manager dialog.

class ManagerTest : public LookupDatabasesTest {
protected:
    // Returns a title document separate from g_titleDatabase and already holding the 11 standard
    // titles. The dialogs receive raw pointers to it and to its register, so the unique_ptr has to
    // outlive the dialog; the tests get this by declaring the document first.
    std::unique_ptr<CTitleDatabaseDoc> TitleDoc()
    {
        auto doc = std::make_unique<CTitleDatabaseDoc>(Program().c_str(), User().c_str());
        doc->InitialiseLookupDataFile();
        return doc;
    }
};

TEST_F(ManagerTest, OnAnEmptyDatabaseOnlyTheCommandsThatNeedNoRecordAreAvailable)
{
    // An empty list still writes a valid breed file, so the document loads normally and has no
    // records. That is a different state from a file that failed to load.
    WriteBreedFile({});
    CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
    doc.InitialiseLookupDataFile();
    ASSERT_EQ(RecordCount(doc), 0);
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_BREEDS, nullptr);
    dlg.m_pDoc = &doc;
    dlg.m_pRegister = &doc.m_register;
    dlg.m_bHasValueLists = TRUE;
    dlg.m_bHasDefaultRecord = TRUE;
    std::map<UINT, bool> enabled;
    VlDialogScript script;
    // The states are read while the dialog is open and checked after DoModal returns.
    script.OnDialog([&](CDialog* d) {
        for (UINT id : {IDC_LOOKUP_UPDATE, IDC_LOOKUP_DELETE, ID_LOOKUP_DELETE_ALL, IDC_LOOKUP_FIND,
                        ID_LOOKUP_DUPLICATE, ID_LOOKUP_FIND_REPLACE, ID_LOOKUP_CHANGE_CASE, ID_LOOKUP_TRANSFER_FIELD,
                        ID_LOOKUP_IMPORT_LAYOUTS, ID_LOOKUP_SELECTOR_LIST, ID_LOOKUP_SET_DEFAULT,
                        ID_LOOKUP_SET_NO_DEFAULT, ID_LOOKUP_NEW, ID_LOOKUP_IMPORT_TEXT, ID_LOOKUP_ADD_STANDARD,
                        IDC_LOOKUP_ADD_BUTTON, IDC_LOOKUP_ADVANCED_BUTTON, IDC_LOOKUP_FIELD_LISTS_BUTTON})
            enabled[id] = dlg.IsCommandEnabled(id) != FALSE;
        Click(d, IDCANCEL);
    });
    dlg.DoModal();
    for (UINT id : {IDC_LOOKUP_UPDATE, IDC_LOOKUP_DELETE, ID_LOOKUP_DELETE_ALL, IDC_LOOKUP_FIND, ID_LOOKUP_DUPLICATE,
                    ID_LOOKUP_FIND_REPLACE, ID_LOOKUP_CHANGE_CASE, ID_LOOKUP_TRANSFER_FIELD, ID_LOOKUP_IMPORT_LAYOUTS,
                    ID_LOOKUP_SELECTOR_LIST, ID_LOOKUP_SET_DEFAULT, ID_LOOKUP_SET_NO_DEFAULT})
        EXPECT_FALSE(enabled[id]) << id;
    // Reading a missing key from the map yields false. If the script had not run, this second loop
    // would fail, so the first loop's expectations of false cannot pass unnoticed on an empty map.
    for (UINT id : {ID_LOOKUP_NEW, ID_LOOKUP_IMPORT_TEXT, ID_LOOKUP_ADD_STANDARD, IDC_LOOKUP_ADD_BUTTON,
                    IDC_LOOKUP_ADVANCED_BUTTON, IDC_LOOKUP_FIELD_LISTS_BUTTON})
        EXPECT_TRUE(enabled[id]) << id;
}

TEST_F(ManagerTest, ATitleAddedInTheManagerHasTheDefaultStyleAndIsTheUsers)
{
    auto doc = TitleDoc();
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_TITLES, nullptr);
    dlg.m_pDoc = doc.get();
    dlg.m_pRegister = &doc->m_register;
    VlDialogScript script;
    // Handlers serve dialogs in the order in which these open. The first gets the manager; its
    // ID_LOOKUP_NEW command opens the entry dialog, which the second handler fills and closes
    // before SendMessage returns. The first then clicks OK in the manager.
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, ID_LOOKUP_NEW, 0);
        Click(d, IDOK);
    });
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        SetText(d, IDC_TITLE_FULL, "Reserve Champion");
        SetText(d, IDC_TITLE_SHORT, "Res Ch");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_EQ(caption, "New Animal Animaltitle");
    CRecord* added = FindTitle(*doc, "Reserve Champion");
    ASSERT_NE(added, nullptr);
    // The style was not entered in the dialog, so "Default" comes from the new record's starting
    // values.
    EXPECT_EQ(added->GetTextOr(kTitleHighlightStyle, ""), CString("Default"));
    EXPECT_TRUE(UserDefined(added));
    EXPECT_TRUE(doc->IsModified());
    // A COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is blue. A user's own title is drawn in
    // blue, while a standard title keeps the colour passed in, here black.
    EXPECT_EQ(LookupRecordTextColour(*doc, added->m_nRecordNumber, 0x000000), COLORREF(0xFF0000));
    CRecord* standard = FindTitle(*doc, "Champion");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(LookupRecordTextColour(*doc, standard->m_nRecordNumber, 0x000000), COLORREF(0x000000));
    doc->SetDefaultRecord(DWORD(added->m_nRecordNumber));
    // 0x0000FF is red. The record is now both user-defined and the default, and the default's
    // colour wins over the blue seen before.
    EXPECT_EQ(LookupRecordTextColour(*doc, added->m_nRecordNumber, 0x000000), COLORREF(0x0000FF));
}

TEST_F(ManagerTest, ADuplicatesCaptionIsTitleCasedWithTheSourceRecordsTitle)
{
    auto doc = TitleDoc();
    // A title written in small letters, first in the list of full titles.
    LookupFieldRequest requests[2];
    InitLookupFieldRequest(requests[0], kTitleFull, nullptr);
    InitLookupFieldRequest(requests[1], kTitleShort, nullptr);
    // In the sorted list "agility best of breed" comes ahead of "Agility Champion", because b
    // sorts before c. The manager opens on the first entry, so Duplicate works on this title
    // without a selection step.
    requests[0].ownText = "agility best of breed";
    requests[1].ownText = "ABB";
    ASSERT_TRUE(AddLookupRecord(*doc, 2, requests));
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_TITLES, nullptr);
    dlg.m_pDoc = doc.get();
    dlg.m_pRegister = &doc->m_register;
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, ID_LOOKUP_DUPLICATE, 0);
        Click(d, IDCANCEL);
    });
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        Click(d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    // Title case starts a word after a blank, not after "(": "(based On ...".
    EXPECT_EQ(caption, "New Animal Animaltitle (based On Agility Best Of Breed)");
    // The 11 standard titles plus the one added above. The cancelled duplicate must leave no
    // half-made record behind.
    EXPECT_EQ(RecordCount(*doc), 12);
}

TEST_F(ManagerTest, TheStyleBoxOfATitleExplainsHighlightStylesAndHowToChooseOne)
{
    auto doc = TitleDoc();
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_TITLES, nullptr);
    dlg.m_pDoc = doc.get();
    dlg.m_pRegister = &doc->m_register;
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, IDC_LOOKUP_UPDATE, 0);
        Click(d, IDCANCEL);
    });
    std::string hint;
    script.OnDialog([&](CDialog* d) {
        // The hints belong to the program's own dialog class, hence the cast. If another kind of
        // dialog came up, the hint would stay empty and the checks below would fail.
        if (auto* entry = dynamic_cast<CMyDialog*>(d))
            hint = entry->m_hints.GetHintById(d, IDC_TITLE_STYLE).GetString();
        Click(d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_EQ(hint.rfind("A ", 0), 0u) << hint;
    EXPECT_NE(hint.find("highlight style determines how the text of a titled"), std::string::npos) << hint;
    const std::string ending = "\r\n\r\nTo change the selection, click the arrow at the right hand side.";
    // Checked first because the subtraction below is unsigned: with a hint shorter than the ending
    // it would wrap to a huge position and substr would throw.
    ASSERT_GE(hint.size(), ending.size());
    EXPECT_EQ(hint.substr(hint.size() - ending.size()), ending);
}

TEST_F(ManagerTest, DeleteAsksUnderTheDatabasesOwnPromptKey)
{
    auto doc = TitleDoc();
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_TITLES, nullptr);
    dlg.m_pDoc = doc.get();
    dlg.m_pRegister = &doc->m_register;
    // The key is set on the dialog by whoever opens it and must reach the message box unchanged,
    // so that one prompt can be told from another.
    dlg.m_strDeletePromptKey = "PromptConfirmDeleteTitle";
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, IDC_LOOKUP_DELETE, 0);
        Click(d, IDOK);
    });
    dlg.DoModal();
    ASSERT_EQ(g_boxes.size(), 1u);
    // The list opens on the full titles, the first of which is Agility Champion.
    EXPECT_EQ(g_boxes[0], "Are you sure you want to remove the animal animaltitle 'Agility Champion' permanently?");
    EXPECT_EQ(g_keys[0], "PromptConfirmDeleteTitle");
    // One of 11 is gone in the document. OK closes the manager with the document marked as
    // modified.
    EXPECT_EQ(RecordCount(*doc), 10);
    EXPECT_EQ(FindTitle(*doc, "Agility Champion"), nullptr);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ManagerTest, ImportSaysItIsNotAvailableYetAndChangesNothing)
{
    auto doc = TitleDoc();
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_TITLES, nullptr);
    dlg.m_pDoc = doc.get();
    dlg.m_pRegister = &doc->m_register;
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, ID_LOOKUP_IMPORT_TEXT, 0);
        Click(d, IDOK);
    });
    dlg.DoModal();
    // This is the result with no import runner installed. It depends on other tests taking their
    // runner out again.
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Import Text File is not available yet in this version of the program."});
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(RecordCount(*doc), 11);
}

// With the imports installed, Import Text File... hands them the manager's own database
// and window; what the import added is in the database afterwards.
TEST_F(ManagerTest, ImportTextFileRunsTheInstalledImportOnTheManagersDatabase)
{
    // The lambda below captures nothing, so its results go into statics, which it can use without
    // a capture. They are reset by hand because statics keep their values when the test is
    // repeated in one process.
    static CLookupDataDoc* importedInto = nullptr;
    static CWnd* importParent = nullptr;
    static int runs = 0;
    importedInto = nullptr;
    importParent = nullptr;
    runs = 0;
    SetLookupTextImportRunner([](CLookupDataDoc& doc, CWnd* parent) {
        ++runs;
        importedInto = &doc;
        importParent = parent;
        // The import does its own BeginChanges and CommitChanges on the document it is handed; the
        // manager has not opened a change around the call.
        doc.BeginChanges(0);
        CRecord* r = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetText(kTitleFull, "Grand Vivezud Champion");
        r->SetText(kTitleShort, "GVCh");
        doc.m_register.FinishNewRecord(r, TRUE);
        doc.CommitChanges(TRUE, nullptr);
    });
    auto doc = TitleDoc();
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_TITLES, nullptr);
    dlg.m_pDoc = doc.get();
    dlg.m_pRegister = &doc->m_register;
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, ID_LOOKUP_IMPORT_TEXT, 0);
        Click(d, IDOK);
    });
    dlg.DoModal();
    // The runner is process-wide and TearDown does not reset it. Left installed, it would make the
    // test that expects the "not available yet" box depend on the order of the tests.
    SetLookupTextImportRunner(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(importedInto, doc.get());
    // The import's windows are to be owned by the manager, so the parent must be this very dialog
    // and not its parent, which is null here.
    EXPECT_EQ(importParent, &dlg);
    EXPECT_TRUE(g_boxes.empty()) << g_boxes[0];
    EXPECT_EQ(RecordCount(*doc), 12);
    EXPECT_NE(FindTitle(*doc, "Grand Vivezud Champion"), nullptr);
}

TEST_F(ManagerTest, TheThreeBulkEditsOpenTheirDialogsAndChangeTheDatabase)
{
    auto doc = TitleDoc();
    CLookupDataManagerDlg dlg(nullptr, IDD_CONFIGURE_TITLES, nullptr);
    dlg.m_pDoc = doc.get();
    dlg.m_pRegister = &doc->m_register;
    std::vector<std::string> captions;
    const auto caption = [&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        captions.push_back(text.GetString());
    };
    VlDialogScript script;
    // The three commands run one after the other from a single handler. Each SendMessage returns
    // when its dialog has closed, so the following three handlers meet the dialogs in the order
    // the captions are checked in.
    script.OnDialog([](CDialog* d) {
        d->SendMessage(WM_COMMAND, ID_LOOKUP_FIND_REPLACE, 0);
        d->SendMessage(WM_COMMAND, ID_LOOKUP_TRANSFER_FIELD, 0);
        d->SendMessage(WM_COMMAND, ID_LOOKUP_CHANGE_CASE, 0);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        caption(d);
        Click(d, IDCANCEL);
    });
    script.OnDialog([&](CDialog* d) {
        caption(d);
        Click(d, IDCANCEL);
    });
    // Change Case on the current title (the first of the list, Agility Champion): UPPERCASE.
    script.OnDialog([&](CDialog* d) {
        caption(d);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_EQ(captions, (std::vector<std::string>{"Find + Replace", "Transfer Field", "Change Case"}));
    // Exactly one box: the two cancelled dialogs report nothing, and Change Case touched one
    // record.
    EXPECT_EQ(g_boxes, std::vector<std::string>{"1 record was changed."});
    CRecord* changed = FindTitle(*doc, "Agility Champion");
    ASSERT_NE(changed, nullptr);
    // Unlike the search, this comparison takes letter case into account, so it is the check that
    // proves the text was changed.
    EXPECT_EQ(changed->GetTextOr(kTitleFull, ""), CString("AGILITY CHAMPION"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(RecordCount(*doc), 11);
}

// --- The select button.

TEST_F(LookupDatabasesTest, LinkingTheSameControlTwiceKeepsOnlyTheSecondLinkAtTheEnd)
{
    CLookupSelectButton button;
    // Control 41166 is linked first to the full name and later to the short name. The second link
    // removes the first and goes to the end, giving 41170 at index 0 and 41166 at index 1. Two
    // links to one control would otherwise compete for its text.
    button.AddLinkedField(kBreedFullName, nullptr, 41166, TRUE, TRUE);
    button.AddLinkedField(kBreedGroup, nullptr, 41170, TRUE, TRUE);
    button.AddLinkedField(kBreedShortName, nullptr, 41166, TRUE, TRUE);
    ASSERT_EQ(button.GetLinkCount(), 2);
    EXPECT_EQ(button.GetLinkedControl(0), 41170);
    EXPECT_EQ(button.GetLinkedField(1), kBreedShortName);
    EXPECT_EQ(button.GetLinkedControl(1), 41166);
}

TEST_F(LookupDatabasesTest, ALargeListFontWidensTheSelectorListAndASmallOneNeverShrinksIt)
{
    // 160 is 140 * 16 / 14, and size 14 leaves the width as it is. Scaling for size 8 would give
    // 80, but the width does not drop below the one asked for.
    EXPECT_EQ(CLookupSelectButton::DropWidth(140, 16), 160);
    EXPECT_EQ(CLookupSelectButton::DropWidth(140, 14), 140);
    EXPECT_EQ(CLookupSelectButton::DropWidth(140, 8), 140);
}

TEST_F(LookupDatabasesTest, ChoosingABreedFillsTheRecordByTheLinksRules)
{
    WriteBreedFile({{"Dutch", "Dutch", "Normal"}, {"Rex", "Rex", ""}});
    OpenBreedDatabase();
    CBreedDatabaseDoc& breeds = *g_breedDatabase;
    // The search returns an unsigned number while the button works with LONG, so kNoRecord is cast
    // the same way below; otherwise the comparison would mix signed and unsigned values.
    const LONG dutch = LONG(FindLookupRecord(breeds, kBreedFullName, "Dutch"));
    const LONG rex = LONG(FindLookupRecord(breeds, kBreedFullName, "Rex"));
    ASSERT_NE(dutch, LONG(CLookupDataDoc::kNoRecord));
    ASSERT_NE(rex, LONG(CLookupDataDoc::kNoRecord));

    // The edited record: another breed record standing in for an animal (the same field ids).
    breeds.BeginChanges(0);
    CRecord* edited = breeds.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(edited, nullptr);
    // The group is filled beforehand and the full name is left out, so one choice shows both
    // cases: a field to fill and a field to leave alone.
    edited->SetText(kBreedGroup, "Fancy");
    LONG remembered = CLookupDataDoc::kNoRecord;

    // Copy empty and overwrite off: only fields the record lacks, only with texts.
    CLookupSelectButton gentle;
    gentle.SetDocument(&breeds);
    // The button writes the chosen record's number through this pointer, so the variable has to
    // live as long as the button may be used.
    gentle.m_pSelectedRecord = &remembered;
    gentle.AddLinkedField(kBreedFullName, edited, 41166, FALSE, FALSE);
    gentle.AddLinkedField(kBreedGroup, edited, 41170, FALSE, FALSE);
    gentle.OnRecordChosen(dutch);
    EXPECT_EQ(edited->GetTextOr(kBreedFullName, ""), CString("Dutch"));
    // Dutch has the group "Normal", yet "Fancy" stays, because overwriting is off and the field
    // already had a text.
    EXPECT_EQ(edited->GetTextOr(kBreedGroup, ""), CString("Fancy"));
    EXPECT_EQ(remembered, dutch);

    // Both on: the chosen record's empty group clears the record's.
    CLookupSelectButton firm;
    firm.SetDocument(&breeds);
    firm.AddLinkedField(kBreedFullName, edited, 41166, TRUE, TRUE);
    firm.AddLinkedField(kBreedGroup, edited, 41170, TRUE, TRUE);
    firm.OnRecordChosen(rex);
    EXPECT_EQ(edited->GetTextOr(kBreedFullName, ""), CString("Rex"));
    // The field is unset, not set to an empty text. Rex has no group, and with both flags on that
    // emptiness is carried over.
    EXPECT_TRUE(edited->IsFieldNotSet(kBreedGroup));
    EXPECT_FALSE(firm.m_bDropDownOpen);

    // No record chosen: nothing copied.
    firm.OnRecordChosen(CLookupDataDoc::kNoRecord);
    EXPECT_EQ(edited->GetTextOr(kBreedFullName, ""), CString("Rex"));
    breeds.m_register.CancelNewRecord(edited);
    breeds.CommitChanges(FALSE, nullptr);
}

TEST_F(LookupDatabasesTest, TheChosenTextReachesEachKindOfControlAsTheUserWouldSeeIt)
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.caption = "Breed";
    t.cx = 200, t.cy = 120;
    auto item = [](int id, WORD cls, DWORD style, short y) {
        VlDialogItem i;
        i.id = id;
        // 0x81 and 0x85 are the dialog template numbers for an edit control and a combo box. A
        // combo box's height includes its dropped list, hence 60 units instead of 14.
        i.classOrdinal = cls;
        i.style = WS_CHILD | WS_VISIBLE | style;
        i.x = 5, i.y = y, i.cx = 150, i.cy = cls == 0x85 ? 60 : 14;
        return i;
    };
    t.items = {item(101, 0x81, 0, 5), item(102, 0x81, ES_MULTILINE, 25), item(103, 0x85, CBS_DROPDOWN, 45),
               item(104, 0x85, CBS_DROPDOWNLIST, 65)};
    CDialog dlg;
    dlg.InitModalIndirect(VlBuildDialogTemplate(t));
    std::map<int, std::string> shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        d->GetDlgItem(103)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Normal"));
        d->GetDlgItem(104)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Normal"));
        d->GetDlgItem(104)->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Fancy"));
        d->GetDlgItem(104)->SendMessage(CB_SETCURSEL, 0, 0);
        // The trailing blanks show what happens to text already in a multi-line box: they are
        // trimmed, and the new text follows on a line of its own, giving "Agouti", CR LF, "Lop".
        SetText(d, 102, "Agouti   ");
        for (int id : {101, 102, 103, 104})
            ShowLookupText(d->GetDlgItem(id), "Lop");
        for (int id : {101, 102, 103, 104}) {
            CString text;
            d->GetDlgItem(id)->GetWindowText(text);
            shown[id] = text.GetString();
        }
        d->EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(shown[101], "Lop");
    EXPECT_EQ(shown[102], "Agouti\r\nLop");
    EXPECT_EQ(shown[103], "Lop") << "a drop-down takes a text it lacks as typed text";
    // A list without an edit part can show nothing but its own entries. "Lop" is not among them,
    // so "Normal" at index 0 stays selected.
    EXPECT_EQ(shown[104], "Normal") << "a drop-down list keeps its selection";
}

// --- Records made from texts (the sample data).

const CFieldTable& SampleAnimalTable();

class CSampleAnimal : public CRecord {
    DECLARE_DYNCREATE(CSampleAnimal)
public:
    // The table is assigned in the constructor, so records made through the dynamic-creation
    // macros have their field layout from the start.
    CSampleAnimal() { m_pFieldTable = &SampleAnimalTable(); }
};
IMPLEMENT_DYNCREATE(CSampleAnimal, CRecord)

// The name, the breed with two of its linked fields, and the title with its short form and
// highlight style.
const CFieldTable& SampleAnimalTable()
{
    // Built on first use and kept until the process ends; later calls return the same table, so
    // records and registers can hold its address. Complete() is called after the last field has
    // been added.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CSampleAnimal);
        t->m_strTypeKey = "Animal";
        t->m_strSingular = "vivezud";
        t->m_strPlural = "vivezuds";
        t->m_byRecordType = 0xE7;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        // The linked breed and title fields have to be in the table, since a record needs them to
        // take the values copied from the databases.
        for (int id : {15, int(kBreedFullName), int(kBreedShortName), int(kBreedGroup), int(kTitleFull),
                       int(kTitleShort), int(kTitleHighlightStyle)})
            t->AddField(id, FieldKindText);
        t->Complete();
        return t;
    }();
    return *table;
}

TEST_F(LookupDatabasesTest, ARowThatNamesABreedAndATitleTakesTheirFieldsFromTheDatabases)
{
    InstallLookupDatabaseServices();
    WriteBreedFile({{"Dutch Blue", "Dutch", "Normal"}});
    OpenBreedDatabase();
    OpenTitleDatabase();
    ASSERT_NE(g_breedDatabase, nullptr);
    ASSERT_NE(g_titleDatabase, nullptr);
    CRegisterSet doc;
    CRecordRegister reg;
    // AddRegister is evaluated as an argument, so the set knows the register before Attach
    // receives the number. The set is declared first and is therefore destroyed after the
    // register.
    reg.Attach(&doc, &SampleAnimalTable(), doc.AddRegister(&reg));
    const DWORD fields[] = {15, kBreedFullName, kTitleFull};
    // The breed and the title as the sample terms give them, in another letter case.
    const char* const rows[] = {"Bluebell", "dutch blue", "champion", "Unknown", "Satin", "Duke"};
    doc.BeginChanges(0);
    AddRecordFromFieldTexts(reg, nullptr, fields, 3, rows, 2);
    doc.CommitChanges(TRUE, nullptr);
    ASSERT_EQ(reg.m_allocated.GetCount(), 2);

    auto Text = [](const CRecord& record, int id) { return std::string(record.GetTextOr(id, "-").GetString()); };
    const CRecord* known = reg.GetRecord(0);
    // The match ignores case, but the matched field keeps the row's spelling. Just the linked
    // fields, such as the short name "Dutch", are taken from the database's record.
    EXPECT_EQ(Text(*known, kBreedFullName), "dutch blue") << "the text as the row gives it";
    EXPECT_EQ(Text(*known, kBreedShortName), "Dutch");
    EXPECT_EQ(Text(*known, kBreedGroup), "Normal");
    EXPECT_EQ(Text(*known, kTitleShort), "Ch");
    EXPECT_EQ(Text(*known, kTitleHighlightStyle), "Default");

    // A breed and a title the databases lack bring nothing.
    const CRecord* unknown = reg.GetRecord(1);
    EXPECT_EQ(Text(*unknown, kBreedFullName), "Satin");
    // A name without a match leaves the linked fields unset instead of storing empty texts, and
    // the name itself is still kept.
    EXPECT_TRUE(unknown->IsFieldNotSet(kBreedShortName));
    EXPECT_TRUE(unknown->IsFieldNotSet(kBreedGroup));
    EXPECT_EQ(Text(*unknown, kTitleFull), "Duke");
    EXPECT_TRUE(unknown->IsFieldNotSet(kTitleShort));
    reg.Reset();
}

// --- Sample values.

TEST_F(LookupDatabasesTest, TheSampleBreedsAreAddedWhenMissingAndTheTermsFollowThem)
{
    WriteBreedFile({{"Dutch", "Dutch", "Normal"}});
    OpenBreedDatabase();
    CStringArray messages;
    const SampleTermTable terms = GetSampleBreedTerms(*g_breedDatabase, messages);
    // The table is a list of name and value pairs; the map makes it searchable. Indexing it with a
    // term that is not there gives an empty text, the same as a term with an empty value.
    std::map<std::string, std::string> value(terms.begin(), terms.end());
    EXPECT_EQ(value["breed1"], "Albino Satin Syrian");
    EXPECT_EQ(value["breed6"], "Beige Longhaired Syrian");
    // One message for each breed that had to be added: six here, because the file held nothing but
    // Dutch.
    ASSERT_EQ(messages.GetSize(), 6);
    EXPECT_EQ(messages[0], CString("Breed: 'Albino Satin Syrian'"));
    // Animal 11 is born on 19/11/1981; animal 6 200 days later, animal 5 201 days after that.
    EXPECT_EQ(value["animal11dob"], "19/11/1981");
    // 11 days remain in November, then 31, 31, 28, 31, 30 and 31 bring it to 193 on 31 May; 7 more
    // make 200 on 7 June.
    EXPECT_EQ(value["animal6dob"], "07/06/1982");
    // From 7 June, 23 days reach the end of the month, and July to November bring it to 176; 25
    // more make 201 on 25 December.
    EXPECT_EQ(value["animal5dob"], "25/12/1982");
    EXPECT_EQ(value["animal11regno"], "XY 000011");
    EXPECT_EQ(value["animal3dob"], "");
    EXPECT_EQ(value["animal3regno"], "");
    // The value names another term between tildes instead of giving the breed's own text, so it
    // has to be resolved against breed2 in a further step.
    EXPECT_EQ(value["animal1breed"], "~breed2~");
    EXPECT_EQ(value["animal1tattoo"], "");
    // The added breeds were saved with the database.
    CloseBreedDatabase();
    OpenBreedDatabase();
    // Dutch and the six added breeds, read back from disk. With all of them present the second
    // call has nothing to add and gives no messages.
    EXPECT_EQ(RecordCount(*g_breedDatabase), 7);
    messages.RemoveAll();
    GetSampleBreedTerms(*g_breedDatabase, messages);
    EXPECT_EQ(messages.GetSize(), 0) << "nothing is added twice";
}

TEST_F(LookupDatabasesTest, TenSampleValuesLeaveTheTenthEmpty)
{
    OpenTitleDatabase();
    CStringArray values;
    CStringArray messages;
    // Ten values are asked for and the array must have that size even though the last one is
    // empty, so callers can index it by position. The titles needed are among the standard ones,
    // so no message is produced.
    g_titleDatabase->GetSpecialValues(values, 10, kTitleFull, messages);
    ASSERT_EQ(values.GetSize(), 10);
    EXPECT_EQ(values[0], CString("Champion"));
    EXPECT_EQ(values[1], CString("Grand Champion"));
    EXPECT_TRUE(values[9].IsEmpty());
    EXPECT_EQ(messages.GetSize(), 0);
}

TEST_F(LookupDatabasesTest, TheSampleTitleTermsGiveFourAnimalsTheirTitles)
{
    OpenTitleDatabase();
    CStringArray messages;
    const SampleTermTable terms = GetSampleTitleTerms(*g_titleDatabase, messages);
    ASSERT_EQ(terms.size(), 30u);
    int empty = 0;
    for (const auto& term : terms)
        empty += term.second.empty() ? 1 : 0;
    // 30 terms less the four titled animals leaves 26 empty ones. They are still listed, so a text
    // that uses them gets a blank instead of an unknown term.
    EXPECT_EQ(empty, 26);
    std::map<std::string, std::string> value(terms.begin(), terms.end());
    EXPECT_EQ(value["animal5title"], "Champion");
    EXPECT_EQ(value["animal11title"], "Champion");
    EXPECT_EQ(value["animal8title"], "Grand Champion");
    EXPECT_EQ(value["animal13title"], "Grand Champion");
}

// --- The breed entry sheet.

TEST_F(LookupDatabasesTest, TheBreedPageWritesTheNamesAndAGestationPeriodFromZeroTo1000Days)
{
    WriteBreedFile({{"Dutch", "Dutch", "Normal"}});
    CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
    doc.InitialiseLookupDataFile();
    doc.BeginChanges(0);
    // The sheet edits a record that is still new. The test reads the result from it and then
    // cancels it, so the breed is not added to the document.
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(record, nullptr);
    std::string gestationShown;
    bool stayedOpen = false;
    int result = 0;
    {
        // The inner block ends the sheet's life before the record is cancelled; the sheet works on
        // that record and must not outlive it.
        CBreedRecordSheet sheet(record, TRUE, 0, "New Breed", nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* page = &sheet.m_breedPage;
            CString text;
            page->GetDlgItem(41169)->GetWindowText(text);
            gestationShown = text.GetString();
            SetText(page, 41166, "Netherland Dwarf");
            SetText(page, 41173, "Neth Dwarf");
            SetText(page, 41170, "Normal");
            // 1200 lies above the limit of 1000, so the first OK has to leave the sheet open and
            // store nothing final; 31 then passes and the second OK closes it.
            SetText(page, 41169, "1200");
            d->SendMessage(WM_COMMAND, IDOK, 0);
            stayedOpen = d->IsWindowVisible() != FALSE;
            SetText(page, 41169, "31");
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        result = sheet.RunEntry();
    }
    EXPECT_EQ(gestationShown, "16") << "a new breed starts with a gestation period of 16 days";
    EXPECT_TRUE(stayedOpen) << "1200 days is refused";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record->GetTextOr(kBreedFullName, ""), CString("Netherland Dwarf"));
    EXPECT_EQ(record->GetTextOr(kBreedShortName, ""), CString("Neth Dwarf"));
    EXPECT_EQ(record->GetTextOr(kBreedGroup, ""), CString("Normal"));
    EXPECT_EQ(record->GetTextOr(kBreedGestation, ""), CString("31"));
    doc.m_register.CancelNewRecord(record);
    doc.CommitChanges(FALSE, nullptr);
}


// The page's value-list boxes offer the values the database's breeds hold; emptied and
// refilled through the table, and the page's controls show and store a record's texts.
TEST_F(LookupDatabasesTest, TheBreedPagesLookupControlsFollowTheTable)
{
    WriteBreedFile({{"Dutch", "Dutch", "Normal"}, {"Holland Lop", "Holland Lop", "Compact"}});
    CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
    doc.InitialiseLookupDataFile();
    // Gathers the values in use before the sheet is created, so that the boxes have something to
    // offer when the page is first shown.
    doc.CollectUsedValues();
    CRecord* dutch = doc.m_register.GetRecord(LONG(FindLookupRecord(doc, kBreedFullName, "Dutch")));
    ASSERT_NE(dutch, nullptr);
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(record, nullptr);
    auto items = [](CWnd* page, int id) {
        std::vector<std::string> texts;
        // If the control is missing or of another class, the cast gives null, the loop does not
        // run and the list comes back empty.
        auto* combo = dynamic_cast<CItemComboBox*>(page->GetDlgItem(id));
        for (int i = 0; combo && i < combo->GetCount(); ++i)
            texts.emplace_back(combo->GetLBText(i).GetString());
        return texts;
    };
    std::vector<std::string> offered, reset, refilled;
    std::string fullShown, shortShown, groupShown;
    CString fullStored, shortStored;
    {
        CBreedRecordSheet sheet(record, TRUE, 0, "New Breed", nullptr);
        // This holds a pointer to the page's own array of boxes and does not own it, so it is
        // declared after the sheet and goes away before it.
        LookupPageControls controls;
        controls.combos = sheet.m_breedPage.m_combos;
        controls.count = CBreedRecordPage::kComboCount;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* page = &sheet.m_breedPage;
            offered = items(page, 41170);
            ResetLookupCombos(doc, kLookupOwnWindow, controls);
            reset = items(page, 41170);
            FillLookupCombos(doc, kLookupOwnWindow, sheet.m_breedPage, controls);
            refilled = items(page, 41170);
            ShowLookupFields(doc, kLookupOwnWindow, page, *dutch);
            fullShown = vl::testing::GetText(page, 41166).GetString();
            shortShown = vl::testing::GetText(page, 41173).GetString();
            groupShown = vl::testing::GetText(page, 41170).GetString();
            SetText(page, 41166, "Dwarf Lop");
            SetText(page, 41173, "D. Lop");
            StoreLookupFields(doc, kLookupOwnWindow, page, *record);
            // The texts are read back before OK is sent. They can therefore only come from
            // StoreLookupFields, not from the sheet's own saving.
            fullStored = record->GetTextOr(kBreedFullName, "");
            shortStored = record->GetTextOr(kBreedShortName, "");
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(sheet.RunEntry(), 1);
    }
    // The file has Normal first and Compact second, so this order shows that the offered values
    // are sorted.
    EXPECT_EQ(offered, (std::vector<std::string>{"Compact", "Normal"}));
    EXPECT_TRUE(reset.empty());
    EXPECT_EQ(refilled, offered);
    EXPECT_EQ(fullShown, "Dutch");
    EXPECT_EQ(shortShown, "Dutch");
    EXPECT_EQ(groupShown, "Normal");
    EXPECT_EQ(fullStored, CString("Dwarf Lop"));
    EXPECT_EQ(shortStored, CString("D. Lop"));
    doc.m_register.CancelNewRecord(record);
    doc.CommitChanges(FALSE, nullptr);
}

// Requests write their texts into a record and show them in the controls of their rows.
TEST_F(LookupDatabasesTest, AppliedRequestsFillTheRecordAndTheirRowsControls)
{
    WriteBreedFile({{"Dutch", "Dutch", "Normal"}});
    CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
    doc.InitialiseLookupDataFile();
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(record, nullptr);
    CFieldIdList handled;
    std::vector<LookupFieldRequest> requests;
    // Every row but the short name and the group: the full name is the first request.
    handled.Add(kBreedShortName);
    handled.Add(kBreedGroup);
    // Fields in the handled list are passed over, so a field already dealt with is not requested
    // twice. With two handled and 14 left, the table covers 16 fields.
    ASSERT_EQ(CollectMissingLookupFields(doc, requests, handled), 14);
    ASSERT_EQ(requests[0].fieldId, kBreedFullName);
    requests[0].ownText = "Mini Rex";
    std::string shown;
    {
        CBreedRecordSheet sheet(record, TRUE, 0, "New Breed", nullptr);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            // The count is 1, so the other 13 requests are not applied. The text goes into the
            // record and, because a page is given, also into the control of that field.
            ApplyLookupFieldRequests(1, requests.data(), record, &sheet.m_breedPage);
            shown = vl::testing::GetText(&sheet.m_breedPage, 41166).GetString();
            SetText(&sheet.m_breedPage, 41173, "Mini Rex");
            d->SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(sheet.RunEntry(), 1);
    }
    EXPECT_EQ(shown, "Mini Rex");
    EXPECT_EQ(record->GetTextOr(kBreedFullName, ""), CString("Mini Rex"));
    // Without a dialog only the record changes; a request of no row shows nowhere.
    LookupFieldRequest plain;
    // A request made by hand is initialised before its text is set. With a null window the record
    // alone changes.
    InitLookupFieldRequest(plain, kBreedShortName, nullptr);
    plain.ownText = "Rex";
    ApplyLookupFieldRequests(1, &plain, record, nullptr);
    EXPECT_EQ(record->GetTextOr(kBreedShortName, ""), CString("Rex"));
    doc.m_register.CancelNewRecord(record);
    doc.CommitChanges(FALSE, nullptr);
}

} // namespace

// --- Backup and restore through the shell's services.

class LookupBackupTest : public LookupDatabasesTest {
protected:
    void SetUp() override
    {
        LookupDatabasesTest::SetUp();
        // Kept by value, since installing the lookup services replaces the set that the getter
        // refers to. TearDown puts this copy back before the base class closes the databases.
        m_savedServices = GetLookupDatabaseServices();
        InstallLookupDatabaseServices();
    }
    void TearDown() override
    {
        SetLookupDatabaseServices(m_savedServices);
        LookupDatabasesTest::TearDown();
    }
    LookupDatabaseServices m_savedServices;
};

TEST_F(LookupBackupTest, TheRestoredFileIsReadAgainInPlaceOfTheOpenDatabase)
{
    const LookupDatabaseServices& services = GetLookupDatabaseServices();
    ASSERT_NE(services.databaseFilePath, nullptr);
    // The file is the user's own copy, for the open database and before one is open.
    EXPECT_EQ(services.databaseFilePath(kLookupBreeds), CString(UserFile(BreedDatabaseFileName()).string().c_str()));
    EXPECT_EQ(services.databaseFilePath(kLookupTitles), CString(UserFile(TitleDatabaseFileName()).string().c_str()));

    WriteBreedFile({{"Dutch", "Dutch", "Fancy"}});
    const fs::path backup = m_root / "dazadeziduziv.bak";
    fs::copy_file(UserFile(BreedDatabaseFileName()), backup);
    // The live file now holds Rex alone and the backup Dutch alone, so a single search later tells
    // which of the two was read.
    WriteBreedFile({{"Rex", "Rex", "Fur"}});
    OpenBreedDatabase();
    ASSERT_NE(g_breedDatabase, nullptr);
    EXPECT_EQ(services.databaseFilePath(kLookupBreeds), g_breedDatabase->GetFilePath());
    ASSERT_NE(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Rex"), CLookupDataDoc::kNoRecord);

    // The backup reads as a breed database; the restore copies it and reopens.
    EXPECT_TRUE(services.readsAsDatabase(kLookupBreeds, backup.string().c_str()));
    fs::copy_file(backup, UserFile(BreedDatabaseFileName()), fs::copy_options::overwrite_existing);
    // The file was replaced underneath an open database, which still holds Rex in memory.
    // Reopening drops that instance without saving it; a save at this point would undo the
    // restore, which the byte comparison below would show.
    services.reopenDatabase(kLookupBreeds);
    ASSERT_NE(g_breedDatabase, nullptr);
    EXPECT_NE(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Dutch"), CLookupDataDoc::kNoRecord);
    EXPECT_EQ(FindLookupRecord(*g_breedDatabase, kBreedFullName, "Rex"), CLookupDataDoc::kNoRecord);
    EXPECT_EQ(ReadBytes(UserFile(BreedDatabaseFileName())), ReadBytes(backup));
}

TEST_F(LookupBackupTest, ADamagedBackupDoesNotReadAndIsLeftAsItWas)
{
    const LookupDatabaseServices& services = GetLookupDatabaseServices();
    const fs::path backup = m_root / "dovizaruvevor.bak";
    const std::string damaged = "\x14\xFD\x05\x00cut short";
    {
        std::ofstream out(backup, std::ios::binary);
        out << damaged;
    }
    // Any box shown while the file is being read is answered with OK, and reading must still
    // report failure.
    g_answer = IDOK;
    EXPECT_FALSE(services.readsAsDatabase(kLookupTitles, backup.string().c_str()));
    EXPECT_FALSE(services.readsAsDatabase(kLookupBreeds, backup.string().c_str()));
    EXPECT_EQ(ReadBytes(backup), damaged);
    // Reading it opened nothing and wrote no file of the user's.
    EXPECT_EQ(g_titleDatabase, nullptr);
    EXPECT_FALSE(fs::exists(UserFile(TitleDatabaseFileName())));

    // A title file that did load is not a breed file.
    OpenTitleDatabase();
    ASSERT_NE(g_titleDatabase, nullptr);
    const std::string titles = UserFile(TitleDatabaseFileName()).string();
    EXPECT_TRUE(services.readsAsDatabase(kLookupTitles, titles.c_str()));
}

// --- The breed's Genotype page.

namespace {

struct SelectCall {
    // -1 marks a call that was not filled in, so it cannot be taken for one of the sex modes the
    // tests compare with.
    int sexMode = -1;
    std::string caption;
    std::string current;
};
std::vector<SelectCall> g_selectCalls;
std::string g_unavailable;

CString FakeUnavailable()
{
    // An empty text means that the genetics can be used; any other text is the reason why not, and
    // the page greys its selection buttons.
    return g_unavailable.c_str();
}

// The genetics' choice: "Bb" into the colour genotype and nothing else.
BOOL FakeSelect(CRecord& breed, int sexMode, const CString& caption, const CString& current, CWnd*)
{
    g_selectCalls.push_back({sexMode, caption.GetString(), current.GetString()});
    breed.SetText(kBreedCoatColourGenotype, "Bb");
    return TRUE;
}

// Installs the fake genetics for one test and puts back what was there.
struct FakeBreedGenetics {
    // Clears the log and the unavailable text first, so each instance starts with usable genetics
    // and no calls. A test that wants them unavailable must set the text after this and before it
    // builds the sheet.
    FakeBreedGenetics()
    {
        g_selectCalls.clear();
        g_unavailable.clear();
        BreedGeneticsHooks hooks;
        hooks.unavailableText = &FakeUnavailable;
        hooks.selectGenotype = &FakeSelect;
        m_before = SetBreedGeneticsHooks(hooks);
    }
    // Restoring in the destructor also covers a test that leaves early through an ASSERT.
    ~FakeBreedGenetics() { SetBreedGeneticsHooks(m_before); }
    BreedGeneticsHooks m_before;
};

std::string Text(CWnd* page, int id)
{
    return vl::testing::GetText(page, id).GetString();
}

bool Enabled(CWnd* page, int id)
{
    return page->GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// OK, and a failure with the boxes shown when the sheet refuses it.
void CloseWithOk(CDialog* d)
{
    d->SendMessage(WM_COMMAND, IDOK, 0);
    // A modal loop that is still running after OK means the sheet refused it. The captured prompts
    // are reported and the dialog is ended by force, since otherwise the test would wait in the
    // loop for good.
    if (d->ContinueModal()) {
        ADD_FAILURE() << "OK was refused";
        for (const std::string& box : g_boxes)
            ADD_FAILURE() << box;
        d->EndDialog(IDCANCEL);
    }
}

} // namespace

TEST(BreedGenotypeKinds, SixKindsWithTheirCommonMaleAndFemaleFields)
{
    ASSERT_EQ(GetGenotypeKindCount(), 6);
    // Per row: the common, male and female field, then the first and second control. The order of
    // the kinds counts too, since callers address them by index.
    const int expected[6][5] = {{464, 466, 467, 41277, 41278}, {73, 474, 475, 41279, 41280},
                                {71, 472, 473, 41281, 41282},  {75, 476, 477, 41286, 41287},
                                {67, 468, 469, 41292, 41293},  {435, 470, 471, 41284, 41285}};
    for (int i = 0; i < 6; ++i) {
        const BreedGenotypeKind& k = GetGenotypeKind(i);
        EXPECT_EQ((std::vector<int>{k.commonField, k.maleField, k.femaleField, k.firstControl, k.secondControl}),
                  std::vector<int>(std::begin(expected[i]), std::end(expected[i])))
            << "kind " << i;
    }
}

// Common genotypes show in the first column; turning to sex-specific genotypes starts both
// columns from them, turning back empties and greys the second; OK stores the male and
// female fields and the flag.
TEST_F(LookupDatabasesTest, TheGenotypePageSwitchesBetweenCommonAndSexSpecificGenotypes)
{
    FakeBreedGenetics genetics;
    WriteBreedFile({{"Dutch", "Dutch", "Normal"}});
    CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
    doc.InitialiseLookupDataFile();
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(record, nullptr);
    // Both names are filled in beforehand, as this test works on the Genotype page and does not
    // type them before OK.
    record->SetText(kBreedFullName, "Dutch Marked");
    record->SetText(kBreedShortName, "Dutch M");
    record->SetText(kBreedCoatColourGenotype, "Bb");
    record->SetText(kBreedOtherGenotype, "Ww");
    std::string commonGroup, firstShown, secondBefore, maleGroup, femaleGroup, secondCopied, secondAfterBack;
    // The starting values are the opposite of what is expected, so a handler that did not run
    // makes the checks fail.
    bool secondEnabledCommon = true, secondEnabledSex = false, selectSecondCommon = true, selectSecondSex = false;
    {
        CBreedRecordSheet sheet(record, TRUE, 0, "New Breed", nullptr, 1);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* page = &sheet.m_genotypePage;
            commonGroup = Text(page, 41290);
            firstShown = Text(page, 41279);
            secondBefore = Text(page, 41280);
            secondEnabledCommon = Enabled(page, 41280);
            selectSecondCommon = Enabled(page, 41295);
            Click(page, 41289);
            maleGroup = Text(page, 41290);
            femaleGroup = Text(page, 41291);
            secondCopied = Text(page, 41280);
            secondEnabledSex = Enabled(page, 41280);
            selectSecondSex = Enabled(page, 41295);
            Click(page, 41288);
            secondAfterBack = Text(page, 41280);
            Click(page, 41289);
            // Turning to sex-specific genotypes again has just copied "Bb" into both columns.
            // Changing the second alone to "bb" makes the stored male and female texts differ.
            SetText(page, 41280, "bb");
            CloseWithOk(d);
        });
        EXPECT_EQ(sheet.RunEntry(), 1);
    }
    EXPECT_EQ(commonGroup, "Common Genotypes:");
    EXPECT_EQ(firstShown, "Bb");
    EXPECT_EQ(secondBefore, "");
    EXPECT_FALSE(secondEnabledCommon);
    EXPECT_FALSE(selectSecondCommon);
    EXPECT_EQ(maleGroup, "Male Genotypes:");
    EXPECT_EQ(femaleGroup, "Female Genotypes:");
    EXPECT_EQ(secondCopied, "Bb") << "the female column starts from the common genotype";
    EXPECT_TRUE(secondEnabledSex);
    EXPECT_TRUE(selectSecondSex);
    EXPECT_EQ(secondAfterBack, "") << "back to common genotypes empties the female column";
    EXPECT_EQ(record->GetIntOr(kBreedSexSpecific, 0), 1);
    EXPECT_STREQ(record->GetTextOr(474, ""), "Bb");
    EXPECT_STREQ(record->GetTextOr(475, ""), "bb");
    // This genotype was not edited after the switch, so its common text "Ww" ends up unchanged in
    // both the male and the female field.
    EXPECT_STREQ(record->GetTextOr(468, ""), "Ww");
    EXPECT_STREQ(record->GetTextOr(469, ""), "Ww");
    EXPECT_STREQ(record->GetTextOr(kBreedCoatColourGenotype, ""), "Bb") << "the common fields are kept";
    doc.m_register.CancelNewRecord(record);
    doc.CommitChanges(FALSE, nullptr);
}

// Each Select Genotype button asks for its column's sex with its caption and the column's
// texts; the choice lands in the common fields and, for a sex's column, in that sex's.
TEST_F(LookupDatabasesTest, SelectGenotypeAsksForTheColumnsSexAndFillsItsFields)
{
    struct Case {
        bool sexSpecific;
        int button;
        int sexMode;
        const char* caption;
        const char* current;
        int filledField; // where "Bb" ends up besides the common field
    };
    const Case cases[] = {
        {false, 41294, kBreedGenotypeEitherSex, "Select Genotype", "Aa Ww", 0},
        {true, 41294, kBreedGenotypeMale, "Select Male Genotype", "Aa Ww", 474},
        {true, 41295, kBreedGenotypeFemale, "Select Female Genotype", "aa", 475},
    };
    for (const Case& c : cases) {
        // Made anew in each round, which empties the call log; that is why exactly one call is
        // expected per case.
        FakeBreedGenetics genetics;
        CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
        doc.OnNewDocument();
        doc.BeginChanges(0);
        CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
        ASSERT_NE(record, nullptr);
        record->SetText(kBreedFullName, "Dutch");
        record->SetText(kBreedShortName, "Dutch");
        std::string shownAfter;
        {
            CBreedRecordSheet sheet(record, TRUE, 0, "New Breed", nullptr, 1);
            VlDialogScript script;
            script.OnDialog([&](CDialog* d) {
                CWnd* page = &sheet.m_genotypePage;
                if (c.sexSpecific)
                    Click(page, 41289);
                // The texts are entered after the switch, because switching copies the first
                // column into the second and would overwrite what was typed there.
                SetText(page, 41277, "Aa");
                SetText(page, 41292, "Ww");
                if (c.sexSpecific) {
                    SetText(page, 41278, "aa");
                    SetText(page, 41293, "");
                }
                Click(page, c.button);
                // The choice fills the coat colour genotype, so it is looked for in that kind's
                // control: 41280 in the second column, 41279 in the first.
                shownAfter = Text(page, c.button == 41295 ? 41280 : 41279);
                CloseWithOk(d);
            });
            EXPECT_EQ(sheet.RunEntry(), 1);
        }
        ASSERT_EQ(g_selectCalls.size(), 1u) << c.caption;
        EXPECT_EQ(g_selectCalls[0].sexMode, c.sexMode) << c.caption;
        EXPECT_EQ(g_selectCalls[0].caption, c.caption);
        EXPECT_EQ(g_selectCalls[0].current, c.current) << c.caption;
        EXPECT_EQ(shownAfter, "Bb") << c.caption;
        if (c.filledField) {
            EXPECT_STREQ(record->GetTextOr(c.filledField, ""), "Bb") << c.caption;
        }
        doc.m_register.CancelNewRecord(record);
        doc.CommitChanges(FALSE, nullptr);
    }
}

// Without a usable configuration the selection stays greyed; Configure Genetics stays open.
TEST_F(LookupDatabasesTest, SelectGenotypeIsGreyedWhileGeneticsAreUnavailable)
{
    FakeBreedGenetics genetics;
    g_unavailable = "No genetics configuration has been set up.";
    CBreedDatabaseDoc doc(Program().c_str(), User().c_str());
    doc.OnNewDocument();
    doc.BeginChanges(0);
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(record, nullptr);
    bool first = true, second = true, configure = false;
    {
        CBreedRecordSheet sheet(record, TRUE, 0, "New Breed", nullptr, 1);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            CWnd* page = &sheet.m_genotypePage;
            // With common genotypes the second button is grey anyway. Turning to sex-specific
            // genotypes first makes sure that the missing genetics are what disables it.
            Click(page, 41289);
            first = Enabled(page, 41294);
            second = Enabled(page, 41295);
            configure = Enabled(page, 41283);
            // A click on the greyed button must have no effect; the empty call log below shows
            // that the selection was not started.
            Click(page, 41294);
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        sheet.RunEntry();
    }
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(configure);
    EXPECT_TRUE(g_selectCalls.empty());
    doc.m_register.CancelNewRecord(record);
    doc.CommitChanges(FALSE, nullptr);
}
