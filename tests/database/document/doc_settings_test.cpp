// The document settings: the registry key named after the database file, the values and
// their registry forms, the per-register accessors and the damaged values that loading
// passes over.
#include "core/storage/registry_key.h"
#include "core/text/compact_list.h"
#include "database/document/doc_settings.h"

#include <gtest/gtest.h>

namespace {

// Packs the items into the text form of a stored list, so that tests can plant lists no save would
// write, such as one with an odd number of items.
CString Encode(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// Holds the settings key open beside the object under test, to plant raw values before a load and
// to read them after a save.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Serves only to derive the key name; no file is created there.
        m_path = "/home/breeder/Kennel/Stud Book.vdb";
        m_keyName = CDocSettings::GetSettingsKeyName(m_path);
        ASSERT_TRUE(m_key.Open(m_keyName, FALSE, KEY_READ | KEY_WRITE));
    }
    void TearDown() override
    {
        // The key is closed before it is deleted. Its name is relative to the program's registry
        // root, so the root is put in front; without the deletion one test's values would be
        // loaded by the next.
        m_key.Close();
        const CString root = GetRegistryRootPath();
        RegDeleteKey(GetRegistryRootKey(), (root + m_keyName).GetString());
    }

    CString m_path;
    CString m_keyName;
    CRegistryKey m_key;
};

} // namespace

TEST(DocSettingsKey, IsTheLowerCaseFileNameAsOneComponent)
{
    struct Case {
        const char* path;
        const char* key;
    };
    // Only the last path component counts, after either kind of slash. A leading dot, a control
    // character and the percent sign itself become % and two hex digits, so "50%.vdb" gives
    // "50%25.vdb" and cannot be mistaken for an escape. A path ending in a slash has no file name
    // and gives no key.
    const Case cases[] = {
        {"/home/a/Stud.VDB", "\\DocSettings\\stud.vdb"},
        {"C:\\Data\\Stud.vdb", "\\DocSettings\\stud.vdb"},
        {"/other/folder/stud.vdb", "\\DocSettings\\stud.vdb"},
        {"stud.vdb", "\\DocSettings\\stud.vdb"},
        // Accented capitals of the code page fold too: the same name in either case is the
        // same key ("\xC9levage" is "Élevage", "\xE9levage" "élevage").
        {"/a/\xC9levage.vdb", "\\DocSettings\\\xE9levage.vdb"},
        {"/a/\xE9levage.vdb", "\\DocSettings\\\xE9levage.vdb"},
        {"/a/\x8Ajo\xD6t.VDB", "\\DocSettings\\\x9Ajo\xF6t.vdb"},
        // Nothing that could name another key reaches the registry path.
        {"/a/..", "\\DocSettings\\%2E."},
        {"/a/.hidden.vdb", "\\DocSettings\\%2Ehidden.vdb"},
        {"/a/50%.vdb", "\\DocSettings\\50%25.vdb"},
        {"/a/b\tc", "\\DocSettings\\b%09c"},
        {"/a/folder/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CDocSettings::GetSettingsKeyName(c.path), c.key);
    }
    EXPECT_EQ(CDocSettings::GetSettingsKeyName(nullptr), "");
}

TEST(DocSettingsAccessors, GrowAndAnswerTheirDefaults)
{
    CDocSettings s;
    EXPECT_EQ(s.GetIndexName(3), "");
    s.SetIndexName(2, "byname");
    // Writing entry 2 lengthens the list to three, with empty names in the gap.
    ASSERT_EQ(s.m_indexNames.GetSize(), 3);
    EXPECT_EQ(s.m_indexNames[0], "");
    EXPECT_EQ(s.GetIndexName(2), "byname");
    // A null name is stored as an empty one.
    s.SetIndexName(0, nullptr);
    EXPECT_EQ(s.GetIndexName(0), "");

    s.SetZoom(3, 7);
    ASSERT_EQ(s.m_zooms.GetSize(), 4);
    // Zoom has two defaults: entries filled in while growing read 18, while one beyond the end of
    // the list reads 20.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.GetZoom(i), 18);
    EXPECT_EQ(s.GetZoom(3), 7);
    EXPECT_EQ(s.GetZoom(7), 20);

    EXPECT_EQ(s.GetDataView(1), 0);
    s.SetDataView(1, 2);
    EXPECT_EQ(s.GetDataView(1), 2);
    s.m_dataViews[1] = 9; // as a damaged value would load
    // The range is tested on reading, so a bad value already in the list still answers 0.
    EXPECT_EQ(s.GetDataView(1), 0);

    s.SetFormName(1, 2, "Certificate");
    s.SetFormSavedAs(0, 1, "cert.txt");
    EXPECT_EQ(s.GetFormName(1, 2), "Certificate");
    EXPECT_EQ(s.GetFormName(1, 1), "");
    EXPECT_EQ(s.GetFormSavedAs(0, 1), "cert.txt");
    // There are three forms per register, 0 to 2; asking for another gives an empty name.
    EXPECT_EQ(s.GetFormName(1, 3), "");
    s.SetExportData(0, "e");
    s.SetReportData(0, "r");
    s.SetTextFormPrintData(0, "t");
    s.SetImportTextData(0, "i");
    // Joining the four letters shows that each kind of data has a list of its own: a shared one
    // would repeat a letter.
    EXPECT_EQ(s.GetExportData(0) + s.GetReportData(0) + s.GetTextFormPrintData(0) + s.GetImportTextData(0), "erti");

    // Asking for a list creates it and those before it, so the call for entry 2 leaves three
    // lists.
    CRecentList* list = s.GetDocFormPrintList(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(s.m_docFormPrintLists.size(), 3u);
    EXPECT_EQ(list->m_nMode, 0);
    EXPECT_EQ(list->m_nMaximum, 9);
    EXPECT_EQ(list->GetCount(), 0);

    EXPECT_EQ(s.GetIndexPosition(0, "never"), 0x100000u);
    s.SetIndexPosition(0, "byname", 12);
    EXPECT_EQ(s.GetIndexPosition(0, "byname"), 12u);
    EXPECT_EQ(s.GetIndexPosition(0, "ByName"), 0x100000u);
    EXPECT_EQ(s.GetIndexPosition(1, "byname"), 0x100000u);
    // A null index name is filed under the empty name.
    s.SetIndexPosition(0, nullptr, 5);
    EXPECT_EQ(s.GetIndexPosition(0, ""), 5u);
    // A position above 0x100000 reads back as none stored.
    s.SetIndexPosition(0, "huge", 0x7FFFFFFF);
    EXPECT_EQ(s.GetIndexPosition(0, "huge"), 0x100000u);

    s.Reset();
    EXPECT_EQ(s.GetIndexName(2), "");
    // Back to 20 and not 18, because the list is now empty and entry 3 lies beyond its end.
    EXPECT_EQ(s.GetZoom(3), 20);
    EXPECT_EQ(s.GetIndexPosition(0, "byname"), 0x100000u);
    EXPECT_TRUE(s.m_docFormPrintLists.empty());
}

TEST_F(SettingsTest, SavedSettingsLoadBackThroughTheRegistry)
{
    CDocSettings saved;
    saved.SetIndexName(1, "byname");
    saved.SetDataView(0, 2);
    saved.SetFormName(1, 0, "Pedigree");
    saved.SetFormSavedAs(1, 2, "out.htm");
    saved.SetExportData(1, "x");
    saved.SetZoom(0, 11);
    saved.SetIndexPosition(1, "byname", 42);
    // Position 0 under an empty name is a real entry and must come back as 0, not as the 0x100000
    // of a missing one.
    saved.SetIndexPosition(0, "", 0);
    CRecentList recent;
    recent.Add("Stud Card");
    saved.SetDocFormPrintList(0, recent);
    // Only entry 1 is set, so an empty list 0 has to be stored in front of it; loading would
    // otherwise stop before reaching entry 1.
    saved.SetTextFormPrintList(1, recent);
    saved.m_dwInconsistencyChecks = 0x15;
    // FALSE saves, TRUE loads.
    saved.LoadSave(m_path, FALSE);

    DWORD schema = 0;
    EXPECT_TRUE(m_key.QueryDword("Schema", schema));
    EXPECT_EQ(schema, 1u);
    CString text;
    EXPECT_TRUE(m_key.QueryString("DataViews", text));
    // The number of entries comes first, then the entries: one view, with the value 2.
    EXPECT_EQ(text, "1,2");

    // Another path to a file of the same name, in other letter case, finds them.
    CDocSettings loaded;
    // Loading must replace what the object holds, so this name has to be gone afterwards.
    loaded.SetIndexName(5, "stale");
    loaded.LoadSave("/elsewhere/STUD BOOK.VDB", TRUE);
    EXPECT_EQ(loaded.GetIndexName(1), "byname");
    EXPECT_EQ(loaded.GetIndexName(5), "");
    EXPECT_EQ(loaded.GetDataView(0), 2);
    EXPECT_EQ(loaded.GetFormName(1, 0), "Pedigree");
    EXPECT_EQ(loaded.GetFormSavedAs(1, 2), "out.htm");
    EXPECT_EQ(loaded.GetExportData(1), "x");
    EXPECT_EQ(loaded.GetZoom(0), 11);
    EXPECT_EQ(loaded.GetIndexPosition(1, "byname"), 42u);
    EXPECT_EQ(loaded.GetIndexPosition(0, ""), 0u);
    ASSERT_EQ(loaded.m_docFormPrintLists.size(), 1u);
    EXPECT_EQ(loaded.m_docFormPrintLists[0].GetCount(), 1);
    EXPECT_EQ(loaded.m_docFormPrintLists[0].GetAt(0), "Stud Card");
    ASSERT_EQ(loaded.m_textFormPrintLists.size(), 2u);
    EXPECT_EQ(loaded.m_textFormPrintLists[0].GetCount(), 0);
    EXPECT_EQ(loaded.m_textFormPrintLists[1].GetAt(0), "Stud Card");
    EXPECT_EQ(loaded.m_dwInconsistencyChecks, 0x15u);
}

TEST_F(SettingsTest, ZoomsSavedBeforeTheSchemaAreTranslated)
{
    // Four zooms follow the leading count. No "Schema" value exists yet, so they go through the
    // old table: 13 becomes 20, 11 becomes 18, 42 lies outside the table and becomes 18, and 0
    // stays 0.
    m_key.SetString("Zooms", "4,13,11,42,0");
    CDocSettings s;
    s.LoadSave(m_path, TRUE);
    ASSERT_EQ(s.m_zooms.GetSize(), 4);
    EXPECT_EQ(s.GetZoom(0), 20);
    EXPECT_EQ(s.GetZoom(1), 18);
    EXPECT_EQ(s.GetZoom(2), 18);
    EXPECT_EQ(s.GetZoom(3), 0);
    // With the schema the values stand as stored.
    m_key.SetDword("Schema", 1);
    s.LoadSave(m_path, TRUE);
    // The same stored 13 now stays 13.
    EXPECT_EQ(s.GetZoom(0), 13);
}

TEST_F(SettingsTest, IndexPositionsThatDoNotReadAreNotRestored)
{
    struct Case {
        CString stored;
        std::vector<std::pair<const char*, DWORD>> expected;
    };
    // An odd number of items discards the whole list, whereas an unreadable or negative number
    // costs only its own pair. The upper bound is inclusive: 1048576, which is 0x100000, is kept
    // and 1048577 is not.
    const Case cases[] = {
        {Encode({"0_a", "5", "0_b"}), {}},
        {Encode({"0_a", "5", "0_b", "x"}), {{"0_a", 5}}},
        {Encode({"0_a", "-3", "0_b", "1048575"}), {{"0_b", 0xFFFFF}}},
        {Encode({"0_a", "1048577", "0_b", "1048576"}), {{"0_b", 0x100000}}},
        {"not a list", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.GetString());
        m_key.SetString("IndexPositions", c.stored);
        CDocSettings s;
        // Must disappear even when the stored text is no list at all.
        s.SetIndexPosition(0, "old", 1);
        s.LoadSave(m_path, TRUE);
        // The count catches extra entries that the lookups below would not notice.
        EXPECT_EQ(s.m_indexPositions.GetCount(), int(c.expected.size()));
        for (const auto& [key, record] : c.expected) {
            DWORD value = 0;
            EXPECT_TRUE(s.m_indexPositions.Lookup(key, value)) << key;
            EXPECT_EQ(value, record);
        }
    }
}

// Twelve lists of 21 bytes, each announcing 4,194,304 repeated items, once took thirteen
// seconds and three quarters of a gigabyte to load and stayed in memory: each per-register
// list now reads no more entries than a document has registers (nine), and the index
// positions no more than the pairs they keep.
TEST_F(SettingsTest, ListsAnnouncingMillionsOfItemsLoadOnlyWhatTheRegistersUse)
{
    const char* const perRegister[] = {"Indexes",       "Form_0",     "Form_1",     "Form_2",
                                       "FormSavedAs_0", "FormSavedAs_1", "FormSavedAs_2", "ExportData",
                                       "ReportData",    "TextFormPrintData", "ImportTextData"};
    for (const char* name : perRegister)
        m_key.SetString(name, "r4194304,1,4194304:6,byname");
    m_key.SetString("IndexPositions", "r4194304,1,4194304:0,");
    CDocSettings s;
    s.LoadSave(m_path, TRUE);
    for (const CStringArray* list :
         {&s.m_indexNames, &s.m_formNames[0], &s.m_formNames[1], &s.m_formNames[2], &s.m_savedAsNames[0],
          &s.m_savedAsNames[1], &s.m_savedAsNames[2], &s.m_exportData, &s.m_reportData, &s.m_textFormPrintData,
          &s.m_importTextData}) {
        // Entry 8 is the last of the nine, so the list was filled up to the bound and not just
        // sized.
        ASSERT_EQ(list->GetSize(), 9);
        EXPECT_EQ((*list)[8], "byname");
    }
    EXPECT_EQ(s.GetIndexName(8), "byname");
    EXPECT_EQ(s.m_indexPositions.GetCount(), 0);
}

TEST_F(SettingsTest, RecentListsStopAtTheFirstGap)
{
    CRecentList list;
    list.Add("A");
    CString text;
    list.ToText(text);
    // Lists 0 and 2 are stored without a list 1, so the load ends after the first and never
    // reaches the third.
    m_key.SetString("MRUDocFormPrint_0", text);
    m_key.SetString("MRUDocFormPrint_2", text);
    // Unreadable text ends the load just as a missing value does, so the good list 1 behind it is
    // not read.
    m_key.SetString("MRUTextFormPrint_0", "garbage");
    m_key.SetString("MRUTextFormPrint_1", text);
    CDocSettings s;
    s.LoadSave(m_path, TRUE);
    EXPECT_EQ(s.m_docFormPrintLists.size(), 1u);
    EXPECT_TRUE(s.m_textFormPrintLists.empty());
}

TEST_F(SettingsTest, IndexPositionsAreWrittenInTheMapsOrder)
{
    CDocSettings s;
    // Thirty different names spread over three registers, enough for the order of the map to
    // differ from that of insertion.
    for (int i = 0; i < 30; ++i)
        s.SetIndexPosition(i % 3, ("index" + std::to_string(i)).c_str(), DWORD(i));
    s.LoadSave(m_path, FALSE);
    CString first;
    ASSERT_TRUE(m_key.QueryString("IndexPositions", first));
    s.LoadSave(m_path, FALSE);
    CString second;
    ASSERT_TRUE(m_key.QueryString("IndexPositions", second));
    // Saving twice without a change must write the same text.
    EXPECT_EQ(first, second);
    CStringArray pairs;
    // The limit of 100 leaves room for the 60 items expected, a key and a value for each of the 30
    // entries.
    ASSERT_TRUE(DecodeStringList(first, pairs, 100));
    ASSERT_EQ(pairs.GetSize(), 60);
    // Bucket order of the platform's map, newest first within a bucket.
    int at = 0;
    CString key;
    DWORD value = 0;
    // Keys stand at the even places of the list, so the index moves on by two for each entry
    // walked.
    for (POSITION pos = s.m_indexPositions.GetStartPosition(); pos; at += 2) {
        s.m_indexPositions.GetNextAssoc(pos, key, value);
        EXPECT_EQ(pairs[at], key);
    }
}

TEST(DocSettingsZoom, OldTableTranslation)
{
    // The place in this table is the old zoom number and the entry its new one; numbers outside 0
    // to 13 all become 18.
    const int expected[] = {0, 1, 5, 6, 8, 10, 12, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(TranslateOldZoom(i), expected[i]) << i;
    EXPECT_EQ(TranslateOldZoom(14), 18);
    EXPECT_EQ(TranslateOldZoom(-1), 18);
    EXPECT_EQ(TranslateOldZoom(42), 18);
}
