// Completing an import record from the lookup databases: titles from the animal-title
// database (and the titles the import is adding, which wait for the import to be kept),
// registering bodies found inside registration numbers, breeds from the breed database
// and the colour lookup table, for the record itself and for the animals it links to.
#include "exchange/import/completion/lookup_completion.h"

#include "database/document/register_parts.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "store/fields/import_lookup_tables.h"
#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;
using namespace importtest;

namespace {

// An import record built in the test: (link, field) -> text.
struct RecordUnderTest {
    CFieldObjectArray values;
    std::vector<int> links;
    ImportRecordValues view{values, links};

    void Give(int link, int field, const char* text)
    {
        auto* value = new CTextFieldValue(field);
        if (text)
            value->SetTextValue(text);
        else
            value->m_bNotSet = 1;
        values.Add(value);
        links.push_back(link);
    }
    std::string Get(int link, int field) const
    {
        const int at = view.Find(link, field);
        return at < 0 ? "-" : view.GetText(link, field).GetString();
    }
};

class LookupCompletion : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        InstallRegisterPartsPersistence();
        RegisterBreedRecordType();
        RegisterTitleRecordType();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "lookup-completion" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        SetLookupDatabaseFolders((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
        WriteBreeds();
        OpenTitleDatabase();
        OpenBreedDatabase();
        ClearImportLookupTables();
        m_sources.titles = g_titleDatabase;
        m_sources.breeds = g_breedDatabase;
        m_sources.newTitles = &m_queue;
        m_bodies.Add("GCVF");
        m_bodies.Add("VZA");
        m_sources.registeringBodies = &m_bodies;
    }
    void TearDown() override
    {
        ClearImportLookupTables();
        CloseBreedDatabase();
        CloseTitleDatabase();
        SetLookupDatabaseFolders("", "");
        ImportTest::TearDown();
    }
    // Two breeds of vivezud: (full, short, group, coat colour).
    void WriteBreeds()
    {
        CBreedDatabaseDoc doc((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
        doc.OnNewDocument();
        CBreedRecord type;
        type.CreateStandardIndexes(&doc.m_register);
        doc.BeginChanges(0);
        const char* rows[][4] = {{"Sable Longcoat Vivezud", "Sable Longcoat", "Longcoats", "Sable"},
                                 {"Marbled Vivezud", "Marbled", "Shortcoats", "Marble"}};
        for (const auto& row : rows) {
            CRecord* r = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
            ASSERT_NE(r, nullptr);
            r->SetText(kBreedFullName, row[0]);
            r->SetText(kBreedShortName, row[1]);
            r->SetText(kBreedGroup, row[2]);
            r->SetText(kBreedCoatColour, row[3]);
            doc.m_register.FinishNewRecord(r, TRUE);
        }
        doc.CommitChanges(TRUE, nullptr);
        ASSERT_TRUE(doc.OnSaveDocument(doc.GetFilePath()));
    }
    CString WriteFile(const char* name, const std::string& text)
    {
        const fs::path path = m_root / name;
        std::ofstream(path, std::ios::binary) << text;
        return CString(path.string().c_str());
    }

    fs::path m_root;
    CImportTitleQueue m_queue;
    CStringArray m_bodies;
    ImportLookupSources m_sources;
    CImportOptions m_options;
};

} // namespace

TEST_F(LookupCompletion, AShortTitleTakesItsFullFormAndStyleFromTheDatabase)
{
    RecordUnderTest record;
    record.Give(0, kTitleShort, "gr ch");
    CompleteTitleFields(record.view, 0, m_options, m_sources, TRUE);
    // The standard title "Grand Champion" / "Gr Ch" is highlighted in "Blue".
    EXPECT_EQ(record.Get(0, kTitleShort), "Gr Ch") << "the database's spelling";
    EXPECT_EQ(record.Get(0, kTitleFull), "Grand Champion");
    EXPECT_EQ(record.Get(0, kTitleHighlightStyle), "Blue");
    EXPECT_TRUE(m_queue.Titles().empty());

    // A full title the database lacks, with no style: "Default", and nothing is added
    // while adding new titles is off.
    RecordUnderTest unknown;
    unknown.Give(0, kTitleFull, "Supreme Grand Premier");
    m_options.m_bAddNewTitles = 0;
    CompleteTitleFields(unknown.view, 0, m_options, m_sources, TRUE);
    EXPECT_EQ(unknown.Get(0, kTitleHighlightStyle), "Default");
    EXPECT_EQ(unknown.Get(0, kTitleShort), "-");
    EXPECT_TRUE(m_queue.Titles().empty());

    // No title at all: nothing is touched.
    RecordUnderTest none;
    none.Give(0, kAnimalFieldName, "Zara");
    CompleteTitleFields(none.view, 0, m_options, m_sources, TRUE);
    EXPECT_EQ(none.values.GetSize(), 1);
}

TEST_F(LookupCompletion, NewTitlesWaitForTheImportToBeKept)
{
    m_options.m_bAddNewTitles = 1;
    RecordUnderTest first;
    first.Give(0, kTitleShort, "Sup Gr Pr");
    CompleteTitleFields(first.view, 0, m_options, m_sources, TRUE);
    // The record keeps what it gave (a short title alone gets no style); the database is
    // offered both forms equal, in the style "Default".
    EXPECT_EQ(first.Get(0, kTitleFull), "-");
    EXPECT_EQ(first.Get(0, kTitleHighlightStyle), "-");
    ASSERT_EQ(m_queue.Titles().size(), 1u);
    EXPECT_STREQ(m_queue.Titles()[0].full, "Sup Gr Pr");
    EXPECT_STREQ(m_queue.Titles()[0].shortForm, "Sup Gr Pr");
    EXPECT_STREQ(m_queue.Titles()[0].style, "Default");
    EXPECT_EQ(FindLookupRecord(*g_titleDatabase, kTitleShort, "Sup Gr Pr"), CLookupDataDoc::kNoRecord)
        << "nothing reaches the database before the import is kept";

    // A later record of the same import finds the waiting title and adds it only once.
    RecordUnderTest second;
    second.Give(0, kTitleShort, "SUP GR PR");
    CompleteTitleFields(second.view, 0, m_options, m_sources, TRUE);
    EXPECT_EQ(second.Get(0, kTitleFull), "Sup Gr Pr");
    EXPECT_EQ(m_queue.Titles().size(), 1u);

    // Taken back: the database never sees it.
    CImportTitleQueue dropped = m_queue;
    dropped.Clear();
    EXPECT_TRUE(dropped.Commit());
    EXPECT_EQ(FindLookupRecord(*g_titleDatabase, kTitleShort, "Sup Gr Pr"), CLookupDataDoc::kNoRecord);

    // Kept: added, saved, and found again after the database is read anew.
    EXPECT_TRUE(m_queue.Commit());
    EXPECT_TRUE(m_queue.Titles().empty());
    CloseTitleDatabase();
    OpenTitleDatabase();
    const DWORD n = FindLookupRecord(*g_titleDatabase, kTitleShort, "Sup Gr Pr");
    ASSERT_NE(n, CLookupDataDoc::kNoRecord);
    CRecord* title = g_titleDatabase->m_register.GetRecord(LONG(n));
    EXPECT_STREQ(title->GetTextOr(kTitleFull, ""), "Sup Gr Pr");
    EXPECT_STREQ(title->GetTextOr(kTitleHighlightStyle, ""), "Default");
}

TEST_F(LookupCompletion, RegisteringBodiesAreFoundInTheNumber)
{
    struct Case {
        BOOL autoDetect;
        const char* defaultRegistry;
        const char* number;
        const char* body;
        const char* expectedNumber;
        const char* expectedBody;
    } cases[] = {
        // At the front: the body is filled and cut from the number, which is trimmed.
        {TRUE, "", "gcvf  0042817 ", nullptr, "0042817", "GCVF"},
        // Inside the number: the body is filled, the number stays.
        {TRUE, "", "NR-VZA-77", nullptr, "NR-VZA-77", "VZA"},
        // A body given already is left alone.
        {TRUE, "", "GCVF 12", "VZA", "GCVF 12", "VZA"},
        // Nothing found: the default registry.
        {TRUE, "ORV", "123", nullptr, "123", "ORV"},
        // Detection off: nothing is filled, the default registry included.
        {FALSE, "ORV", "GCVF 12", nullptr, "GCVF 12", "-"},
    };
    for (const Case& c : cases) {
        m_options.m_bAutoDetectRegistry = c.autoDetect;
        m_options.m_strDefaultRegistry = c.defaultRegistry;
        RecordUnderTest record;
        record.Give(0, kAnimalFieldRegNo, c.number);
        if (c.body)
            record.Give(0, kAnimalFieldRegBody, c.body);
        CompleteRegistrationFields(record.view, 0, m_options, m_sources);
        EXPECT_EQ(record.Get(0, kAnimalFieldRegNo), c.expectedNumber) << c.number;
        EXPECT_EQ(record.Get(0, kAnimalFieldRegBody), c.expectedBody) << c.number;
    }
    // The second pair is completed the same way.
    m_options.m_bAutoDetectRegistry = TRUE;
    m_options.m_strDefaultRegistry = "";
    RecordUnderTest second;
    second.Give(0, 43, "VZA 9");
    CompleteRegistrationFields(second.view, 0, m_options, m_sources);
    EXPECT_EQ(second.Get(0, 44), "VZA");
    EXPECT_EQ(second.Get(0, 43), "9");
}

TEST_F(LookupCompletion, BreedsComeFromTheBreedDatabase)
{
    // A breed name given: corrected to the stored spelling, the other breed fields filled,
    // and a field the record gives kept.
    RecordUnderTest named;
    named.Give(0, kBreedFullName, "sable longcoat vivezud");
    named.Give(0, kBreedGroup, "Show Longcoats");
    CompleteBreedFields(named.view, 0, m_options, m_sources);
    EXPECT_EQ(named.Get(0, kBreedFullName), "Sable Longcoat Vivezud");
    EXPECT_EQ(named.Get(0, kBreedShortName), "Sable Longcoat");
    EXPECT_EQ(named.Get(0, kBreedGroup), "Show Longcoats");
    EXPECT_EQ(named.Get(0, kBreedCoatColour), "Sable");

    // Only a colour, translated through the lookup table to a breed's short name: the
    // variety takes the colour, and the breed is completed from the short name.
    m_options.m_strLookupTableFile = WriteFile("colours.txt", "Golden Sable,Sable Longcoat\r\nMarble,Marbled\r\n");
    RecordUnderTest coloured;
    coloured.Give(0, kBreedCoatColour, "golden sable");
    CompleteBreedFields(coloured.view, 0, m_options, m_sources);
    EXPECT_EQ(coloured.Get(0, kBreedVariety), "golden sable");
    EXPECT_EQ(coloured.Get(0, kBreedShortName), "Sable Longcoat");
    EXPECT_EQ(coloured.Get(0, kBreedFullName), "Sable Longcoat Vivezud");
    EXPECT_EQ(coloured.Get(0, kBreedGroup), "Longcoats");
    EXPECT_EQ(coloured.Get(0, kBreedCoatColour), "golden sable") << "the given colour is kept";

    // A breed field given: the table is not consulted even though the colour is in it.
    RecordUnderTest given;
    given.Give(0, kBreedShortName, "Marbled");
    given.Give(0, kBreedCoatColour, "Golden Sable");
    CompleteBreedFields(given.view, 0, m_options, m_sources);
    EXPECT_EQ(given.Get(0, kBreedFullName), "Marbled Vivezud");
    EXPECT_EQ(given.Get(0, kBreedGroup), "Shortcoats");
}

TEST_F(LookupCompletion, TheEngineCompletesTheAnimalAndItsParents)
{
    // A father given by name, title and breed: his fields are completed under his link.
    StartPass(kRegAnimals, {{{0, kAnimalFieldName, "Zara"},
                             {0, kTitleShort, "Ch"},
                             {kAnimalFieldFather, kAnimalFieldName, "Brock"},
                             {kAnimalFieldFather, kTitleShort, "Gr Ch"},
                             {kAnimalFieldFather, kBreedShortName, "marbled"}}});
    ImportRecordValues record{m_engine->m_values, m_engine->m_linkIds};
    EXPECT_STREQ(record.GetText(0, kTitleFull), "Champion");
    EXPECT_STREQ(record.GetText(0, kTitleHighlightStyle), "Default");
    EXPECT_STREQ(record.GetText(kAnimalFieldFather, kTitleFull), "Grand Champion");
    EXPECT_STREQ(record.GetText(kAnimalFieldFather, kBreedShortName), "Marbled");
    EXPECT_STREQ(record.GetText(kAnimalFieldFather, kBreedFullName), "Marbled Vivezud");
    EXPECT_EQ(record.Find(0, kBreedFullName), -1) << "the father's breed is not the animal's";
    // The completed values are shown as if the reader had delivered them.
    CListBox* list = static_cast<CListBox*>(m_engine->GetDlgItem(IDC_IMPORTING_IMPORT_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), m_engine->m_values.GetSize());
    EndPass(FALSE);
}

// A running Add All shows a record only now and then, yet every record is completed before
// it is matched and written: each of three ~animals~ given by a short title is kept with the
// full form of its own title.
TEST_F(LookupCompletion, ARunningAddAllCompletesEveryRecordNotOnlyThoseItShows)
{
    StartPass(kRegAnimals,
              {{{0, kAnimalFieldName, "Zara"}, {0, kTitleShort, "Ch"}},
               {{0, kAnimalFieldName, "Wren"}, {0, kTitleShort, "Gr Ch"}},
               {{0, kAnimalFieldName, "Ivy"}, {0, kTitleShort, "Ch"}}},
              TRUE);
    m_engine->RunAddAll();
    EXPECT_TRUE(m_engine->m_bCompleted);
    EndPass();
    EXPECT_EQ(Text(Animals(), Find(Animals(), kAnimalFieldName, "Zara"), kTitleFull), "Champion");
    EXPECT_EQ(Text(Animals(), Find(Animals(), kAnimalFieldName, "Wren"), kTitleFull), "Grand Champion");
    EXPECT_EQ(Text(Animals(), Find(Animals(), kAnimalFieldName, "Ivy"), kTitleFull), "Champion");
}

// The engine finds the ~animal~ register by its record type: in a database whose registers
// stand in another order (the ~animals~ first) the animal's own fields are completed all the
// same (by position it took the contacts for the ~animals~ and completed nothing).
TEST_F(LookupCompletion, TheEngineFindsTheAnimalsWhereverTheirRegisterStands)
{
    m_doc = std::make_unique<CImportTestDoc>(true);
    ASSERT_EQ(m_doc->m_animals.m_nIndex, 0);
    StartPass(0, {{{0, kAnimalFieldName, "Zara"}, {0, kTitleShort, "Ch"}, {0, kBreedShortName, "marbled"}}});
    ASSERT_EQ(m_engine->m_pRegister, &m_doc->m_animals);
    ImportRecordValues record{m_engine->m_values, m_engine->m_linkIds};
    EXPECT_STREQ(record.GetText(0, kTitleFull), "Champion");
    EXPECT_STREQ(record.GetText(0, kTitleHighlightStyle), "Default");
    EXPECT_STREQ(record.GetText(0, kBreedFullName), "Marbled Vivezud");
    EndPass(FALSE);
}
