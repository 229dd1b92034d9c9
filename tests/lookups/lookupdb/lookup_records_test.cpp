// The breed record type, the lookups by name and the standard breed table: the table's
// options and rows, adding options to a breed database, and adding an option again.
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_records.h"
#include "lookups/lookupdb/selector_list.h"
#include "lookups/lookupdb/standard_records.h"

#include "database/document/register_parts.h"
#include "platform/dialogs/msgbox.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/propsheet.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_modes.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using vl::testing::Click;

namespace {

// Whatever is asked, the answer is yes, so a prompt raised while a test runs never waits for a
// person. SetUp installs it for each test of the fixture.
int AnswerYes(const char*, const char*, UINT, UINT, UINT, UINT, const char*)
{
    return IDYES;
}

// The texts of the prompts caught by RecordAndAnswerYes, in the order they came. The box procedure
// has no argument for passing a context, hence a global. It outlives a single test, so a test that
// reads it clears it first.
std::vector<std::string> g_said;
int RecordAndAnswerYes(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    // A null text is kept as an empty string, because a std::string must not be constructed from a
    // null pointer.
    g_said.push_back(text ? text : "");
    return IDYES;
}

// Gives each test its own folders, a new breed document with its standard indexes and an unused
// set of standard breeds. The document lives in memory; a file appears on disk only when a test
// saves or initialises one.
class BreedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When the tests share one process, these three run again before each test, so they have
        // to tolerate being repeated.
        VlEnsureGuiEngine();
        InstallRegisterPartsPersistence();
        RegisterBreedRecordType();
        // VELLORY_TEST_TMP has to be set before the tests run: getenv gives null for a missing
        // variable, and a path cannot be built from null. The test's name in the path keeps the
        // files of different tests apart.
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "lookuprec" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left, as TearDown leaves the folders in place. An old
        // breeds.dat would spoil the test that needs the file to be missing.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        m_previousBox = SetPromptMessageBoxProc(AnswerYes);
        m_doc = NewBreedDoc();
        m_doc->OnNewDocument();
        // The standard indexes are created only if the new document has no unique-fields index
        // yet, so they are not defined twice.
        if (!m_doc->m_register.GetIndex(kUniqueFieldsIndex)) {
            CBreedRecord type;
            type.CreateStandardIndexes(&m_doc->m_register);
        }
    }
    void TearDown() override
    {
        // The document goes first, while the test's message box is still installed, so a prompt
        // during its destruction would still be answered.
        m_doc.reset();
        SetPromptMessageBoxProc(m_previousBox);
    }

    // A breed database of the test's own folders, its file not read yet.
    std::unique_ptr<CLookupDataDoc> NewBreedDoc()
    {
        // The c_str() pointers refer to temporary strings that last until the constructor has
        // returned, and no longer.
        return std::make_unique<CLookupDataDoc>(GetBreedFieldTable(), "breeds.dat", kBreedLookupTable, kBreedGroup,
                                                (m_root / "program").string().c_str(),
                                                (m_root / "user").string().c_str());
    }

    // Adds the options as the manager's command does.
    BOOL AddOptions(std::initializer_list<const char*> names)
    {
        CStringArray chosen;
        for (const char* name : names)
            chosen.Add(name);
        m_set.SetChosenOptions(chosen);
        // The flag is up from before BeginChanges until after CommitChanges, so the commit is
        // covered too. Records stored this way are expected to be standard ones; the tests that
        // store a record with the flag down expect it to be user-defined.
        m_doc->m_bAddingStandardRecords = TRUE;
        m_doc->BeginChanges(0);
        const BOOL added = m_set.AddRecords(m_doc.get());
        // The result of AddRecords goes to the commit, so the changes are closed whether the rows
        // were added or not.
        m_doc->CommitChanges(added, nullptr);
        m_doc->m_bAddingStandardRecords = FALSE;
        return added;
    }
    // Counts the record numbers in use, not the highest one, so gaps in the numbering make no
    // difference.
    LONG RecordCount() { return m_doc->m_register.m_allocated.CountBits(); }
    // Turns the number found for a full name into the register's record, or null when there is
    // none. Letter case does not matter: "peruvian" finds Peruvian. The record stays the
    // register's, so callers do not delete it.
    CRecord* Find(const char* fullName)
    {
        const DWORD n = FindLookupRecord(*m_doc, kBreedFullName, fullName);
        return n == CLookupDataDoc::kNoRecord ? nullptr : m_doc->m_register.GetRecord(LONG(n));
    }
    // A flag that is absent, not set or zero all count as a standard record. The record itself
    // must not be null.
    static bool UserDefined(CRecord* record)
    {
        const CFieldValue* flag = record->PeekField(kBreedUserDefined);
        return flag && flag->IsSet() && flag->GetValueWord() != 0;
    }
    // Gives -1 for an unknown name. The comparison respects letter case, unlike the ordering of
    // the options, so names have to be spelt as in the table.
    int OptionIndex(const char* name) const
    {
        for (int o = 0; o < m_set.GetOptions().GetSize(); ++o)
            if (m_set.GetOptions()[o] == name)
                return o;
        return -1;
    }

    fs::path m_root;
    PromptMessageBoxProc m_previousBox = nullptr;
    std::unique_ptr<CLookupDataDoc> m_doc;
    CStandardBreedSet m_set;
};

TEST_F(BreedDatabaseTest, NewBreedStartsWithGestationSixteenAndNothingElse)
{
    m_doc->BeginChanges(0);
    CRecord* record = m_doc->m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetTextOr(kBreedGestation, ""), CString("16"));
    for (int id : {kBreedFullName, kBreedShortName, kBreedGroup, kBreedVariety, kBreedSpecies, kBreedCoatColour})
        EXPECT_TRUE(record->IsFieldNotSet(id)) << id;
    // The record was never stored, so it is withdrawn before the changes are closed, and FALSE is
    // passed as for an add that failed.
    m_doc->m_register.CancelNewRecord(record);
    m_doc->CommitChanges(FALSE, nullptr);
}

TEST_F(BreedDatabaseTest, IndexesOfTheNameFieldsExistAndASecondDefinitionAddsNone)
{
    CRecordRegister& reg = m_doc->m_register;
    // ASSERT is used where the pointer is followed later in the test, since going on with null
    // would crash; EXPECT is enough where only the presence matters.
    ASSERT_NE(reg.GetIndex(""), nullptr);
    EXPECT_EQ(reg.GetIndex("")->m_strDescription, CString("Breeds Index"));
    EXPECT_NE(reg.GetIndex("d-uniq"), nullptr);
    ASSERT_NE(reg.GetIndex("d-a_str_breeddb_full"), nullptr);
    ASSERT_NE(reg.GetIndex("d-a_str_breeddb_short"), nullptr);
    // A per-field index shows its own field first, then the breed's default columns.
    const CColumnDefList& columns = reg.GetIndex("d-a_str_breeddb_short")->m_columns;
    // Keeps GetAt(0) to GetAt(6) below within range. Further columns after the seventh are
    // allowed.
    ASSERT_GE(columns.GetSize(), 7);
    const int expected[] = {kBreedShortName, kBreedFullName,   kBreedGroup,    kBreedVariety,
                            kBreedFurType,   kBreedCoatColour, kBreedEyeColour};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(columns.GetAt(i).m_nFieldId, expected[i]) << i;
    CColumnDefList selector;
    MakeColumnDefList(selector, {kBreedFullName, kBreedVariety});
    CBreedRecord type;
    // The full-name index exists already, so defining it again reports FALSE, even though a list
    // of two columns is passed.
    EXPECT_FALSE(UpdateLookupIndexes(type, reg, kBreedFullName, 0, 0, selector));
}

TEST_F(BreedDatabaseTest, TheTableListsEverySpeciesAsAnOptionWithItsRows)
{
    m_set.BuildOptions();
    const CStringArray& options = m_set.GetOptions();
    for (const char* species : {"Dogs", "Cats", "Horses and Ponies", "Rabbits", "Cavies", "Rats", "Mice", "Hamsters",
                                "Gerbils", "Goats", "Sheep", "Cattle", "Pigs", "Chickens", "Budgerigars", "Canaries"})
        EXPECT_GE(OptionIndex(species), 0) << species;
    // Sorted ignoring case, each once.
    for (int o = 1; o < options.GetSize(); ++o)
        EXPECT_LT(options[o - 1].CompareNoCase(options[o]), 0) << options[o].GetString();
    // Each row should belong to one option. A row counted under none would leave the sum below the
    // total, and one counted under two would push it above.
    LONG total = 0;
    for (int o = 0; o < options.GetSize(); ++o)
        total += m_set.GetOptionRowCount(o);
    EXPECT_EQ(total, m_set.GetTotalRows());
    EXPECT_GT(m_set.GetTotalRows(), 400);
    // The cavy breeds of the cavy breeders' standard: thirteen.
    EXPECT_EQ(m_set.GetOptionRowCount(OptionIndex("Cavies")), 13);
    // The option column's special marks are not part of the option.
    EXPECT_EQ(OptionIndex("Hamsters*1"), -1);
}

TEST_F(BreedDatabaseTest, SixSampleBreedsAreMarkedInTheSpecialLists)
{
    m_set.BuildOptions();
    for (int n = 1; n <= 6; ++n) {
        // The list holds row numbers of the table. A row number leads to an option number through
        // GetRowOption, and that indexes the option names.
        const std::vector<std::size_t> rows = m_set.GetSpecialListRows(n);
        ASSERT_EQ(rows.size(), 1u) << n;
        EXPECT_EQ(m_set.GetOptions()[m_set.GetRowOption(rows[0])], CString("Hamsters"));
    }
    // Taking the first element is allowed here because the ASSERT in the loop has already left the
    // test if a list was not exactly one row long.
    EXPECT_EQ(m_set.GetCellText(m_set.GetSpecialListRows(1)[0], 1), CString("Albino Satin Syrian"));
    // Numbers on both sides of 1 to 6 have to give an empty list.
    for (int n : {0, 7, 9, 10})
        EXPECT_TRUE(m_set.GetSpecialListRows(n).empty()) << n;
}

TEST_F(BreedDatabaseTest, AddingAnOptionStoresItsRowsAsStandardRecords)
{
    ASSERT_TRUE(AddOptions({"Cavies", "Goats"}));
    // Thirteen cavies and eighteen goats make 31 records; a row lost or stored twice changes the
    // count.
    EXPECT_EQ(RecordCount(), 13 + 18);
    // The name is in lower case on purpose, to show that the search ignores case.
    CRecord* peruvian = Find("peruvian");
    ASSERT_NE(peruvian, nullptr);
    EXPECT_EQ(peruvian->GetTextOr(kBreedShortName, ""), CString("Peruvian"));
    EXPECT_EQ(peruvian->GetTextOr(kBreedGroup, ""), CString("Longhaired"));
    // A new record starts with a gestation of 16, so 68 shows that the value from the table
    // replaced the default.
    EXPECT_EQ(peruvian->GetTextOr(kBreedGestation, ""), CString("68"));
    EXPECT_EQ(peruvian->GetTextOr(kBreedSpecies, ""), CString("Cavy"));
    // GetTextOr with an empty default could not tell a field that is not set from one holding an
    // empty text, so the state is checked directly.
    EXPECT_TRUE(peruvian->IsFieldNotSet(kBreedVariety));
    EXPECT_FALSE(UserDefined(peruvian));
    CRecord* saanen = Find("Saanen");
    ASSERT_NE(saanen, nullptr);
    EXPECT_EQ(saanen->GetTextOr(kBreedGestation, ""), CString("150"));
    // A breed of an option that was not chosen must not come in with the others.
    EXPECT_EQ(Find("Labrador Retriever"), nullptr);
}

TEST_F(BreedDatabaseTest, AddingAnOptionAgainMakesNoSecondRecordAndKeepsTheUsersChange)
{
    ASSERT_TRUE(AddOptions({"Cavies"}));
    // The record number is kept, not a pointer, because the record is changed twice below and is
    // fetched afresh after each step.
    const DWORD peruvian = FindLookupRecord(*m_doc, kBreedFullName, "Peruvian");
    ASSERT_NE(peruvian, CLookupDataDoc::kNoRecord);
    // The user changes one breed's group.
    m_doc->BeginChanges(0);
    // The edit runs from BeginRecordChange through StoreRecord, between BeginChanges and
    // CommitChanges. The adding flag is down here, and the stored record is expected to become
    // user-defined.
    CRecord* edit = m_doc->m_register.BeginRecordChange(LONG(peruvian));
    ASSERT_NE(edit, nullptr);
    edit->SetText(kBreedGroup, "Show Longhairs");
    m_doc->m_register.StoreRecord(edit);
    m_doc->CommitChanges(TRUE, nullptr);
    EXPECT_TRUE(UserDefined(m_doc->m_register.GetRecord(LONG(peruvian))));

    ASSERT_TRUE(AddOptions({"Cavies"}));
    EXPECT_EQ(RecordCount(), 13);
    // Of the 13 rows only the user's Peruvian counts as skipped. The other 12 are not counted, yet
    // the total of 13 shows they made no second records.
    EXPECT_EQ(m_set.GetSkippedCount(), 1);
    CRecord* record = m_doc->m_register.GetRecord(LONG(peruvian));
    EXPECT_EQ(record->GetTextOr(kBreedGroup, ""), CString("Show Longhairs"));
    EXPECT_TRUE(UserDefined(record));
    EXPECT_EQ(Find("Coronet")->GetTextOr(kBreedGroup, ""), CString("Longhaired"));
}

TEST_F(BreedDatabaseTest, LookupByNameTakesTheStoredLetterCaseAndFillsTheRequests)
{
    ASSERT_TRUE(AddOptions({"Rabbits"}));
    LookupFieldRequest requests[3];
    InitLookupFieldRequest(requests[0], kBreedGroup, nullptr);
    InitLookupFieldRequest(requests[1], kBreedVariety, nullptr);
    InitLookupFieldRequest(requests[2], kBreedUserDefined, nullptr);
    // The 7 is put in beforehand so that the 0 expected afterwards must have been written by the
    // lookup.
    requests[2].ownNumber = 7;
    // The name is both input and output: the search ignores case, and a hit replaces the text with
    // the stored spelling.
    CString name = "HOLLAND LOP";
    ASSERT_TRUE(LookupRecordFields(*m_doc, kBreedFullName, name, 3, requests));
    EXPECT_EQ(name, CString("Holland Lop"));
    EXPECT_EQ(requests[0].ownText, CString("Compact"));
    EXPECT_EQ(requests[1].ownText, CString(""));
    EXPECT_EQ(requests[2].ownNumber, 0);

    // A marker text: neither the unknown name nor the empty one may touch the request, so it has
    // to survive both failed lookups.
    requests[0].ownText = "unchanged";
    CString unknown = "Jackalope";
    EXPECT_FALSE(LookupRecordFields(*m_doc, kBreedFullName, unknown, 1, requests));
    CString empty;
    EXPECT_FALSE(LookupRecordFields(*m_doc, kBreedFullName, empty, 1, requests));
    EXPECT_EQ(requests[0].ownText, CString("unchanged"));
}

TEST_F(BreedDatabaseTest, TheFieldTableNamesTheRemainingFieldsAndTheNameFields)
{
    // Fields listed here count as dealt with; the call makes one request for each remaining field
    // and returns how many there are.
    CFieldIdList handled;
    handled.Add(kBreedFullName);
    handled.Add(kBreedShortName);
    std::vector<LookupFieldRequest> requests;
    ASSERT_EQ(CollectMissingLookupFields(*m_doc, requests, handled), 14);
    // The order is checked as well as the set of fields, so rearranging the field table can break
    // this test.
    const int expected[] = {68, 93, 66, 86, 70, 72, 74, 79, 464, 67, 435, 71, 73, 75};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(requests[std::size_t(i)].fieldId, expected[i]) << i;
        // Each request points at its own text. Copying one, as a growing vector does, would leave
        // the pointer aimed at the old place unless it is set again.
        EXPECT_EQ(requests[std::size_t(i)].text, &requests[std::size_t(i)].ownText);
    }
    EXPECT_TRUE(IsLookupNameField(*m_doc, kBreedFullName));
    EXPECT_TRUE(IsLookupNameField(*m_doc, kBreedShortName));
    EXPECT_FALSE(IsLookupNameField(*m_doc, kBreedCoatPattern));
    EXPECT_FALSE(IsLookupNameField(*m_doc, 999));
}

TEST_F(BreedDatabaseTest, AddAndUpdateByRequestsMarkTheRecordAsTheUsers)
{
    LookupFieldRequest requests[2];
    InitLookupFieldRequest(requests[0], kBreedFullName, nullptr);
    InitLookupFieldRequest(requests[1], kBreedShortName, nullptr);
    requests[0].ownText = "Lionhead Dwarf";
    requests[1].ownText = "Lionhead Dwarf";
    // No BeginChanges or CommitChanges surrounds this call or the update below, unlike the direct
    // work on the register in the other tests.
    ASSERT_TRUE(AddLookupRecord(*m_doc, 2, requests));
    CRecord* added = Find("Lionhead Dwarf");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(UserDefined(added));

    LookupFieldRequest update[1];
    InitLookupFieldRequest(update[0], kBreedGroup, nullptr);
    update[0].ownText = "Compact";
    EXPECT_TRUE(UpdateLookupRecord(*m_doc, kBreedFullName, "lionhead dwarf", 1, update));
    // The record is looked up again instead of reading through the earlier pointer, which need not
    // be current after an update.
    EXPECT_EQ(Find("Lionhead Dwarf")->GetTextOr(kBreedGroup, ""), CString("Compact"));
    EXPECT_FALSE(UpdateLookupRecord(*m_doc, kBreedFullName, "Jackalope", 1, update));
}

// Matches the whole group text in either letter case: for "Rex", "rex" fits and "Mini Rex" does
// not. The object is allocated here, and both callers hand it straight to AddCondition without
// deleting it.
CTextMatch* GroupIs(const char* group)
{
    auto* match = new CTextMatch(kBreedGroup);
    match->m_nMode = kModeSpecific;
    match->m_strPattern = group;
    match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    return match;
}

TEST_F(BreedDatabaseTest, AnUnchangedSelectorListIsNotSavedAndAChangeIsSavedAndReadBack)
{
    ASSERT_TRUE(AddOptions({"Cavies"}));
    // Adding the options may have marked the document as modified; clearing the flag makes the
    // later checks show only what applying the definition does.
    m_doc->SetModifiedFlag(FALSE);
    SelectorListDefinition definition;
    ASSERT_TRUE(GetSelectorListDefinition(*m_doc, definition));
    EXPECT_EQ(m_doc->m_register.GetIndex("")->GetCount(), 13);

    // Finishing without a change leaves the document unchanged.
    EXPECT_FALSE(ApplySelectorListDefinition(*m_doc, definition));
    EXPECT_FALSE(m_doc->IsModified());

    // Only the longhaired cavies, by short name, showing the short name and the group.
    SelectorListDefinition edited = definition;
    edited.criteria.AddCondition(GroupIs("Longhaired"));
    edited.criteria.m_nMode = CSelectionCriteria::kRestrictive;
    // The old sort keys go first. A short-name key added behind them would only order the records
    // that tie on the earlier keys.
    edited.sortOrder.RemoveAll();
    ASSERT_TRUE(edited.sortOrder.AddFieldKey(m_doc->m_register, kBreedShortName, TRUE));
    MakeColumnDefList(edited.columns, {kBreedShortName, kBreedGroup});
    EXPECT_TRUE(ApplySelectorListDefinition(*m_doc, edited));
    EXPECT_TRUE(m_doc->IsModified());
    CRecordIndex* selector = m_doc->m_register.GetIndex("");
    // Coronet, Peruvian, Peruvian Satin, Silkie, Silkie Satin and Texel.
    ASSERT_EQ(selector->GetCount(), 6);
    // The index holds record numbers, so GetAt(0) has to be passed through the register. Coronet
    // comes first among the six by short name.
    EXPECT_EQ(m_doc->m_register.GetRecord(LONG(selector->GetAt(0)))->GetTextOr(kBreedShortName, ""),
              CString("Coronet"));

    const std::string path = (m_root / "user" / "breeds.dat").string();
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    // A second document on the same folders shares no memory with the first, so the definition
    // read from it must come from the saved file.
    auto reopened =
        std::make_unique<CLookupDataDoc>(GetBreedFieldTable(), "breeds.dat", kBreedLookupTable, kBreedGroup,
                                         (m_root / "program").string().c_str(), (m_root / "user").string().c_str());
    ASSERT_TRUE(reopened->OnOpenDocument(path.c_str()));
    SelectorListDefinition loaded;
    ASSERT_TRUE(GetSelectorListDefinition(*reopened, loaded));
    EXPECT_FALSE(SelectorListChanged(edited, loaded));
    EXPECT_EQ(reopened->m_register.GetIndex("")->GetCount(), 6);
    EXPECT_EQ(loaded.columns.GetSize(), 2);
}

TEST_F(BreedDatabaseTest, SwitchingOnlyBetweenRestrictiveAndRelaxedMatchingIsAChange)
{
    SelectorListDefinition a;
    a.criteria.AddCondition(GroupIs("Rex"));
    a.criteria.m_nMode = CSelectionCriteria::kRestrictive;
    SelectorListDefinition b = a;
    EXPECT_FALSE(SelectorListChanged(a, b));
    b.criteria.m_nMode = CSelectionCriteria::kRelaxed;
    EXPECT_TRUE(SelectorListChanged(a, b));
    // Two non-zero match words are the same matching.
    a.criteria.m_nMode = 2;
    EXPECT_FALSE(SelectorListChanged(a, b));
    // Reordering the columns alone is a change.
    MakeColumnDefList(a.columns, {kBreedFullName, kBreedGroup});
    MakeColumnDefList(b.columns, {kBreedGroup, kBreedFullName});
    EXPECT_TRUE(SelectorListChanged(a, b));
}

// Runs the breed selector list wizard on the document; steps drive it while it is open.
INT_PTR RunSelectorSheet(CLookupDataDoc& doc, const std::function<void(CSelectorListSheet&)>& steps)
{
    std::unique_ptr<CSelectorListSheet> sheet(CreateBreedSelectorListSheet(nullptr));
    sheet->m_pDoc = &doc;
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        VlPumpPendingMessages();
        steps(*sheet);
        // If the steps left the sheet open it is cancelled, so DoModal returns instead of waiting.
        // The command is posted, not sent, so this callback can finish first.
        if (sheet->GetSafeHwnd())
            sheet->PostMessage(WM_COMMAND, IDCANCEL);
    });
    const INT_PTR result = sheet->DoModal();
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    return result;
}

// Spells the enabled buttons as letters in the fixed order B, N, F: Back and Next alone give "BN",
// and none gives an empty string. Pending messages are handled first so that the button states are
// up to date.
std::string Offered(CSelectorListSheet& sheet)
{
    VlPumpPendingMessages();
    std::string s;
    if (sheet.IsButtonEnabled(ID_WIZBACK))
        s += "B";
    if (sheet.IsButtonEnabled(ID_WIZNEXT))
        s += "N";
    if (sheet.IsButtonEnabled(ID_WIZFINISH))
        s += "F";
    return s;
}

// Sends the command to the sheet itself, not through the button, so a disabled button would not
// hold it back; Offered is what checks the states. Pumping on both sides lets posted page changes
// finish.
void Press(CSelectorListSheet& sheet, UINT id)
{
    VlPumpPendingMessages();
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    VlPumpPendingMessages();
}

TEST_F(BreedDatabaseTest, TheSelectorWizardFinishedUnchangedLeavesTheDocumentUnchanged)
{
    ASSERT_TRUE(AddOptions({"Cavies"}));
    m_doc->SetModifiedFlag(FALSE);
    std::vector<std::string> offered;
    const INT_PTR result = RunSelectorSheet(*m_doc, [&](CSelectorListSheet& sheet) {
        offered.push_back(Offered(sheet));
        Press(sheet, ID_WIZNEXT);
        offered.push_back(Offered(sheet));
        Press(sheet, ID_WIZNEXT);
        offered.push_back(Offered(sheet));
        Press(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(result, IDOK);
    // The three states are gathered in the callback and judged here, because an ASSERT inside the
    // callback would leave only the callback, not the test.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].find('B'), std::string::npos);
    EXPECT_NE(offered[1].find('B'), std::string::npos);
    EXPECT_EQ(offered[2].find('N'), std::string::npos);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->m_register.GetIndex("")->GetCount(), 13);
}

TEST_F(BreedDatabaseTest, AMissingFileIsFilledFromTheOptionsTheUserPicks)
{
    // SetUp has already made m_doc a new document, so a second one is used, with no breeds.dat in
    // either of its folders.
    auto doc = NewBreedDoc();
    CStandardBreedSet set;
    doc->AddStandardRecordSet("Standard", &set);
    VlDialogScript script;
    std::string caption;
    std::vector<std::string> items;
    // Registered before InitialiseLookupDataFile, which shows the dialog and so runs this
    // callback. The caption and items are captured by reference and checked after the call.
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        // The instructions show whole: wrapped at their width they fit their height.
        CWnd* instructions = d->GetDlgItem(39906);
        ASSERT_NE(instructions, nullptr);
        CString shown;
        instructions->GetWindowText(shown);
        EXPECT_NE(shown.Find("once you have completed the installation process."), -1);
        CRect box;
        instructions->GetClientRect(&box);
        CClientDC dc(instructions);
        // Text is measured in the font selected into the device context, so the control's own font
        // has to go in or the height would be that of another font.
        CFont* oldFont = dc.SelectObject(instructions->GetFont());
        CRect needed(0, 0, box.Width(), 0);
        // DT_CALCRECT draws nothing; it keeps the given width and extends the rectangle downwards
        // to the height of the wrapped text. DT_NOPREFIX measures an ampersand as an ordinary
        // character.
        dc.DrawText(shown, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        dc.SelectObject(oldFont);
        EXPECT_LE(needed.Height(), box.Height()) << "the instructions are cut off";
        auto* list = static_cast<CListBox*>(d->GetDlgItem(39905));
        ASSERT_NE(list, nullptr);
        // Each line is the option's name with its row count in brackets, so these choices also
        // depend on the counts 13 and 18. Both stay selected because the list allows several
        // choices.
        for (int i = 0; i < list->GetCount(); ++i) {
            list->GetText(i, text);
            items.push_back(text.GetString());
            if (text == "Cavies (13)" || text == "Goats (18)")
                list->SetSel(i, TRUE);
        }
        Click(d, IDOK);
    });
    doc->InitialiseLookupDataFile();
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_EQ(caption, "Select Options - Breed Database");
    EXPECT_EQ(int(items.size()), set.GetOptions().GetSize());
    EXPECT_NE(std::find(items.begin(), items.end(), "Cavies (13)"), items.end());
    EXPECT_EQ(doc->m_register.m_allocated.CountBits(), 13 + 18);
    EXPECT_EQ(doc->m_strSetName, CString("Standard"));
    // The test itself never saves, so the file has to be written by the initialisation.
    EXPECT_TRUE(fs::exists(m_root / "user" / "breeds.dat"));
    EXPECT_NE(FindLookupRecord(*doc, kBreedFullName, "Boer"), CLookupDataDoc::kNoRecord);
}

// OK with no option ticked says so and shows the options again: the user's second choice
// fills the database.
TEST_F(BreedDatabaseTest, OkWithNothingChosenSaysSoAndAsksAgain)
{
    auto doc = NewBreedDoc();
    CStandardBreedSet set;
    doc->AddStandardRecordSet("Standard", &set);
    VlDialogScript script;
    g_said.clear();
    // Replaces the box installed by SetUp for this test only; TearDown restores the one that was
    // there before either.
    SetPromptMessageBoxProc(RecordAndAnswerYes);
    // The callbacks are used in order, one for each dialog: this one presses OK with nothing
    // ticked, the next expects the options again.
    script.OnDialog([&](CDialog* d) { Click(d, IDOK); });
    script.OnDialog([&](CDialog* d) {
        auto* list = static_cast<CListBox*>(d->GetDlgItem(39905));
        ASSERT_NE(list, nullptr) << "the options were not shown again";
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            if (text == "Cavies (13)")
                list->SetSel(i, TRUE);
        }
        Click(d, IDOK);
    });
    doc->InitialiseLookupDataFile();
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    // Done fails if the second callback was never used, which the error list alone might not show.
    EXPECT_TRUE(script.Done()) << "the options were not shown again after the message";
    ASSERT_EQ(g_said.size(), 1u) << "OK with nothing chosen said nothing";
    EXPECT_NE(g_said[0].find("at least one"), std::string::npos) << g_said[0];
    EXPECT_EQ(doc->m_register.m_allocated.CountBits(), 13);
}

} // namespace
