// The lookup data document and its ".dat" file: the header's fields and versions, the
// failures a damaged file gives, the value lists and used values, the default record, the
// first-run set-up, and where the file is read and written (the user's copy, seeded from
// the program's folder, replaced by rename, never saved over a file that did not load).
#include "lookups/lookupdb/lookup_data_doc.h"

#include "database/document/register_parts.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tests a lookup document against a small breed table: what it writes byte by byte, what it
// accepts on loading, how it finds its file and how it keeps value lists. Every test has its own
// pair of folders, one for the program and one for the user, and MakeDoc builds new documents over
// them, so a second document acts like a later run of the program. SaveSample writes a known file
// through the document, and Header builds the same header by hand for comparison or for making
// altered files. Message boxes are caught in g_boxes, so an empty list there means that nothing
// was reported or asked.
constexpr int kFullName = 64; // a name field
constexpr int kGroup = 66;    // a value-list field
constexpr int kCoat = 70;     // a value-list field
constexpr int kUserDefined = 258;

// Records are created through the runtime class that the field table names, so the class needs a
// constructor without arguments, and that constructor has to attach the table itself.
class CLookupTestRecord : public CRecord {
    DECLARE_DYNCREATE(CLookupTestRecord)
public:
    CLookupTestRecord();
};
IMPLEMENT_DYNCREATE(CLookupTestRecord, CRecord)

const CFieldTable& LookupTable()
{
    // Built on the first call and never freed, so records and documents may point to it for as
    // long as the program runs.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_strTypeKey = "Breed";
        // The table names the record class and the record's constructor asks for the table. This
        // works because RUNTIME_CLASS just refers to the class and creates no record while the
        // table is still being built.
        t->m_pRecordClass = RUNTIME_CLASS(CLookupTestRecord);
        t->m_byRecordType = 0xC1;
        t->m_byCurrentLayout = 1;
        t->m_byFlagByteLimit = 1;
        t->m_nReferenceField = kFullName;
        t->m_strSingular = "breed";
        t->m_strPlural = "breeds";
        t->AddTextField(kFullName, 0xE, "Full Breed\nFull Breed\nBreed\nFullBreed\n20");
        t->AddTextField(kGroup, 0xE, "Breed Group\nBreed Group\nGroup\nBreedGroup\n10");
        t->AddTextField(kCoat, 0xE, "Coat\nCoat\nCoat\nCoat\n10");
        // Static because the flag field is given the array's address, so the words must last as
        // long as the table. Their order gives the values: No is 0, Yes is 1 and ? is 2.
        static CStringArray words;
        words.Add("No");
        words.Add("Yes");
        words.Add("?");
        t->AddFlagField(kUserDefined, 0x20001, "User Defined\nUser Defined\nUser\nUserDefined\n4", &words, nullptr, -1,
                        -1, -1);
        t->SetRecordNameTemplate("<FullBreed>");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

CLookupTestRecord::CLookupTestRecord()
{
    m_pFieldTable = &LookupTable();
}

// Lists the fields the document treats specially, closed by a row of zeros. The name field and the
// two value-list fields are told apart by their flags; a field that is not here, such as
// kUserDefined, keeps no list.
const LookupFieldEntry kTable[] = {
    {kFullName, kLookupNameField | kLookupOwnWindow, 41166},
    {kGroup, kLookupValueList | kLookupOwnWindow, 41167},
    {kCoat, kLookupValueList, 41168},
    {0, 0, 0},
};

struct Box {
    std::string text;
    std::string caption;
};
// Filled by both message box hooks in the order the boxes appear. SetUp empties it, and tests that
// go through several cases empty it between them.
std::vector<Box> g_boxes;
int g_answer = IDYES;

// Stands in for the prompts and answers with g_answer at once, so no test waits for a user. A null
// text is kept as an empty one, since a std::string cannot be made from a null pointer.
int CaptureBox(const char* text, const char* caption, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back({text ? text : "", caption ? caption : ""});
    return g_answer;
}

// A standard set of three records.
class CTestRecordSet : public CStandardRecordSet {
public:
    // Returning FALSE plays a user who declines the options, which makes the set-up stop before
    // any record is added.
    BOOL ChooseOptions(CLookupDataDoc*) override { return m_bChoose; }
    LONG CountRows(CLookupDataDoc*) override { return 3; }
    LONG GetTotalRows() const override { return 3; }
    // Adds each record in three steps: create it, fill in its texts, then finish it, so that the
    // register receives it complete. The names in the loop must stay as many as CountRows and
    // GetTotalRows report, since progress is stepped once for each.
    BOOL AddRecords(CLookupDataDoc* doc) override
    {
        for (const char* name : {"Aster", "Briar", "Clover"}) {
            CRecord* record = doc->m_register.AddRecord(nullptr, nullptr, 0, nullptr);
            if (!record)
                return FALSE;
            record->SetText(kFullName, name);
            record->SetText(kGroup, "Standard");
            doc->m_register.FinishNewRecord(record, TRUE);
            ++doc->m_nDone;
            doc->StepProgress();
        }
        return TRUE;
    }
    BOOL m_bChoose = TRUE;
};

class LookupDataDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        InstallRegisterPartsPersistence();
        // The environment variable must be set, because a path cannot be made from the null
        // pointer that getenv otherwise returns. The test's name is part of the folder, which
        // keeps tests running side by side apart.
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "lookupdb" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would otherwise be found as the user's copy and change what
        // the document loads.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        m_previousBox = SetPromptMessageBoxProc(CaptureBox);
        // Plain message boxes pass through a hook of their own and are answered with OK. They go
        // to the same list, so a load error and a question are both seen there.
        m_previousHook = VlSetMessageBoxHook([](const char* text, const char* caption, UINT) {
            g_boxes.push_back({text ? text : "", caption ? caption : ""});
            return IDOK;
        });
        g_boxes.clear();
        g_answer = IDYES;
    }
    void TearDown() override
    {
        // The hooks belong to the whole program, so the previous ones are put back for whatever
        // runs next.
        SetPromptMessageBoxProc(m_previousBox);
        VlSetMessageBoxHook(m_previousHook);
        // One test takes away the right to write to the program folder. It is given back here so
        // that the next run can delete the folder.
        fs::permissions(m_root / "program", fs::perms::owner_all, fs::perm_options::add);
    }

    std::unique_ptr<CLookupDataDoc> MakeDoc()
    {
        // Nothing is loaded yet: the test decides whether to start a new document, open a path or
        // run the full set-up.
        return std::make_unique<CLookupDataDoc>(LookupTable(), "breeds.dat", kTable, kGroup,
                                                (m_root / "program").string().c_str(),
                                                (m_root / "user").string().c_str());
    }
    std::string UserFile() const { return (m_root / "user" / "breeds.dat").string(); }
    std::string ProgramFile() const { return (m_root / "program" / "breeds.dat").string(); }

    static std::vector<BYTE> Read(const std::string& path)
    {
        // A file that is missing or cannot be opened gives an empty vector, so a comparison with
        // known bytes fails instead of stopping the test.
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& path, const std::vector<BYTE>& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A document with two records, kept lists and a set name, saved to the user's file.
    std::vector<BYTE> SaveSample()
    {
        auto doc = MakeDoc();
        doc->OnNewDocument();
        // Records are added between BeginChanges and CommitChanges. The default record is set
        // after that, when record 1 exists.
        doc->BeginChanges(0);
        for (const char* name : {"Aster", "Briar"}) {
            CRecord* record = doc->m_register.AddRecord(nullptr, nullptr, 0, nullptr);
            record->SetText(kFullName, name);
            record->SetText(kGroup, "Hound");
            doc->m_register.FinishNewRecord(record, TRUE);
        }
        doc->CommitChanges(TRUE, nullptr);
        doc->SetDefaultRecord(1);
        CStringArray coats;
        coats.Add("Smooth");
        coats.Add("Rough");
        // SetValueList keeps the order given, so "Smooth" stays before "Rough" and Header can
        // expect them that way. The group field is given no list and is written with a count of
        // zero.
        doc->SetValueList(kCoat, coats);
        doc->m_strSetName = "Standard";
        EXPECT_TRUE(doc->OnSaveDocument(UserFile().c_str()));
        return Read(UserFile());
    }

    // The header of the sample as written: everything before the body.
    static std::vector<BYTE> Header(WORD version, DWORD defaultRecord, bool lists, bool setName)
    {
        std::vector<BYTE> b;
        // Numbers are stored low byte first: the marker 0xFD14 becomes 14 FD.
        auto u16 = [&b](WORD v) {
            b.push_back(BYTE(v));
            b.push_back(BYTE(v >> 8));
        };
        // Two 16-bit halves, the low one first, so 0x100000 becomes 00 00 10 00.
        auto u32 = [&](DWORD v) {
            u16(WORD(v));
            u16(WORD(v >> 16));
        };
        // One length byte, then the characters without a closing zero. The single byte limits this
        // helper to texts of up to 255 characters.
        auto str = [&b](const std::string& s) {
            b.push_back(BYTE(s.size()));
            b.insert(b.end(), s.begin(), s.end());
        };
        u16(0xFD14);
        u16(version);
        str("vivezud");
        // Each later version adds its field after the ones before it, so an older header is the
        // same bytes cut off earlier. The default record, when present, starts at offset 12: two
        // bytes of marker, two of version and eight of text come before it.
        if (version >= 3)
            u32(defaultRecord);
        if (version >= 4) {
            // The number of fields comes first; then for each field its id in four bytes, the
            // number of its values in two, and the values themselves.
            u32(lists ? 2 : 0);
            if (lists) {
                u32(kGroup);
                u16(0);
                u32(kCoat);
                u16(2);
                str("Smooth");
                str("Rough");
            }
        }
        if (version >= 5)
            str(setName ? "Standard" : "");
        return b;
    }

    fs::path m_root;
    PromptMessageBoxProc m_previousBox = nullptr;
    VlMessageBoxHook m_previousHook;
};

TEST_F(LookupDataDocTest, TheHeaderIsWrittenFieldByField)
{
    const std::vector<BYTE> bytes = SaveSample();
    // This header is 54 bytes: 12 up to the default record, 4 for that, 4 for the number of lists,
    // 6 for the empty group list, 19 for the coats and 9 for the set name.
    const std::vector<BYTE> header = Header(5, 1, true, true);
    // The records follow the header, so the file must be longer. The check also keeps the range
    // taken in the next step inside the vector.
    ASSERT_GT(bytes.size(), header.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(header.size())), header);

    auto doc = MakeDoc();
    ASSERT_TRUE(doc->OnOpenDocument(UserFile().c_str()));
    EXPECT_EQ(doc->GetDefaultRecord(), 1u);
    EXPECT_EQ(doc->m_strSetName, "Standard");
    const CStringArray coats = doc->GetValueList(kCoat);
    ASSERT_EQ(coats.GetSize(), 2);
    EXPECT_EQ(coats[0], "Smooth");
    EXPECT_EQ(coats[1], "Rough");
    EXPECT_EQ(doc->m_register.m_allocated.GetCount(), 2u);
}

TEST_F(LookupDataDocTest, EmptyListsAreStillWritten)
{
    auto doc = MakeDoc();
    doc->OnNewDocument();
    ASSERT_TRUE(doc->OnSaveDocument(UserFile().c_str()));
    // Without a default record the file holds 0x100000 in its place.
    const std::vector<BYTE> header = Header(5, 0x100000, false, false);
    std::vector<BYTE> expected = header;
    // Two value-list fields, each with an empty list.
    expected.resize(header.size() - 1 - 4);
    for (BYTE byte : {2, 0, 0, 0, kGroup, 0, 0, 0, 0, 0, kCoat, 0, 0, 0, 0, 0, 0})
        expected.push_back(byte);
    const std::vector<BYTE> bytes = Read(UserFile());
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(expected.size())), expected);
}

TEST_F(LookupDataDocTest, OlderVersionsLackTheLaterFields)
{
    const std::vector<BYTE> sample = SaveSample();
    // The records as the current version writes them. They are put behind the older headers
    // unchanged, so this test relies on the header's version not altering how the body is read.
    const std::vector<BYTE> body(sample.begin() + std::ptrdiff_t(Header(5, 1, true, true).size()), sample.end());
    struct Case {
        WORD version;
        DWORD defaultRecord;
        int coats;
        const char* setName;
    };
    // Each row gives what the document must hold after loading. What a version lacks has to come
    // out as its default: version 2 has no default record field, so 0x100000 is expected although
    // 1 was passed to Header.
    const Case cases[] = {{2, 0x100000, 0, ""}, {3, 1, 0, ""}, {4, 1, 2, ""}, {5, 1, 2, "Standard"}};
    for (const Case& c : cases) {
        std::vector<BYTE> file = Header(c.version, 1, true, true);
        file.insert(file.end(), body.begin(), body.end());
        Write(UserFile(), file);
        auto doc = MakeDoc();
        ASSERT_TRUE(doc->OnOpenDocument(UserFile().c_str())) << c.version;
        EXPECT_EQ(doc->GetDefaultRecord(), c.defaultRecord) << c.version;
        EXPECT_EQ(doc->GetValueList(kCoat).GetSize(), c.coats) << c.version;
        EXPECT_EQ(doc->m_strSetName, c.setName) << c.version;
        // An older file is read without any message to the user.
        EXPECT_TRUE(g_boxes.empty()) << c.version;
    }
}

TEST_F(LookupDataDocTest, AListOfAFieldWithoutOneIsSkipped)
{
    const std::vector<BYTE> sample = SaveSample();
    std::vector<BYTE> file = Header(5, 1, true, true);
    // Cut out while `file` still has the header's original length; after the insertion below, its
    // size would point into the records.
    const std::vector<BYTE> body(sample.begin() + std::ptrdiff_t(file.size()), sample.end());
    // The group's list is stored under field 65, which keeps no list.
    const std::size_t groupId = 2 + 2 + 8 + 4 + 4;
    ASSERT_EQ(file[groupId], kGroup);
    file[groupId] = 65;
    // The low byte of the number of values, which follows the four bytes of the id. It must agree
    // with the one text inserted after it.
    file[groupId + 4] = 1; // one value
    // Offset 26 is just behind the count, where the values begin. The loader has to read past this
    // text even though it drops it; otherwise the coat list and the set name after it would be
    // read from the wrong place.
    file.insert(file.begin() + std::ptrdiff_t(groupId + 6), {4, 'L', 'o', 's', 't'});
    file.insert(file.end(), body.begin(), body.end());
    Write(UserFile(), file);
    auto doc = MakeDoc();
    ASSERT_TRUE(doc->OnOpenDocument(UserFile().c_str()));
    EXPECT_EQ(doc->GetValueList(kGroup).GetSize(), 0);
    EXPECT_EQ(doc->GetValueList(kCoat).GetSize(), 2);
    EXPECT_EQ(doc->m_strSetName, "Standard");
}

TEST_F(LookupDataDocTest, DamagedHeadersAreRefusedAndNeverSavedOver)
{
    const std::vector<BYTE> sample = SaveSample();
    struct Case {
        const char* what;
        std::size_t offset;
        std::vector<BYTE> bytes;
        const char* message;
    };
    // Each case overwrites a few bytes without changing the file's length. Version 6 is one above
    // the newest written here. Offset 5 is the first letter of the species text, since offset 4
    // holds its length.
    const Case cases[] = {
        {"marker", 0, {0x13, 0xFD}, "Corrupt file (lookup data document expected)"},
        {"version", 2, {6, 0}, "Corrupt file (unsupported lookup data document format)"},
        {"species", 5, {'x'}, "Corrupt file (unsupported lookup data document format)"},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> file = sample;
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + std::ptrdiff_t(c.offset));
        Write(UserFile(), file);
        // The cases share one test, so a message from the case before would otherwise be taken for
        // this one's.
        g_boxes.clear();
        auto doc = MakeDoc();
        // The same call the program makes at start, which reports the failure to the user and
        // remembers it in the document.
        doc->InitialiseLookupDataFile();
        EXPECT_TRUE(doc->IsLoadFailed()) << c.what;
        ASSERT_FALSE(g_boxes.empty()) << c.what;
        // The wanted words are searched for within the text, so the box may say more around them.
        EXPECT_NE(g_boxes[0].text.find(c.message), std::string::npos) << c.what << ": " << g_boxes[0].text;
        EXPECT_EQ(doc->m_register.m_allocated.GetCount(), 0u) << c.what;
        EXPECT_EQ(doc->GetValueList(kCoat).GetSize(), 0) << c.what;
        EXPECT_EQ(doc->GetDefaultRecord(), CLookupDataDoc::kNoRecord) << c.what;
        // The damaged file stays as it was: nothing saves the empty document over it.
        EXPECT_FALSE(doc->OnSaveDocument(UserFile().c_str())) << c.what;
        EXPECT_EQ(Read(UserFile()), file) << c.what;
    }
}

TEST_F(LookupDataDocTest, ASaveReplacesTheFileByRename)
{
    SaveSample();
    // A second name for the old file keeps the old bytes only when the save made a new file.
    const std::string kept = (m_root / "kept.dat").string();
    // Both names now lead to the same file on disk. A save that wrote into it would change `kept`
    // too; a rename puts a new file under the user's name and leaves the old one to `kept`.
    ASSERT_EQ(::link(UserFile().c_str(), kept.c_str()), 0);
    const std::vector<BYTE> before = Read(kept);
    auto doc = MakeDoc();
    ASSERT_TRUE(doc->OnOpenDocument(UserFile().c_str()));
    doc->m_strSetName = "Changed";
    ASSERT_TRUE(doc->OnSaveDocument(UserFile().c_str()));
    EXPECT_EQ(Read(kept), before);
    EXPECT_NE(Read(UserFile()), before);
    // No temporary file is left beside it.
    int files = 0;
    // `kept` lies one folder higher and is not counted, so a second file here could only be a
    // leftover of the save.
    for (const auto& entry : fs::directory_iterator(m_root / "user"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(LookupDataDocTest, TheUsersCopyIsSeededFromTheProgramFolderWhichIsNeverWritten)
{
    const std::vector<BYTE> sample = SaveSample();
    // Moving the sample leaves the user's folder empty, which is the state on a first start with a
    // data file supplied.
    fs::rename(UserFile(), ProgramFile());
    // With no right to write to the folder, no file can be created or renamed in it, so loading
    // must manage without that.
    fs::permissions(m_root / "program", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    auto doc = MakeDoc();
    doc->InitialiseLookupDataFile();
    EXPECT_FALSE(doc->IsLoadFailed());
    EXPECT_TRUE(g_boxes.empty());
    // The copy is byte for byte the program's file and is not written anew by the document.
    EXPECT_EQ(Read(UserFile()), sample);
    EXPECT_EQ(doc->m_register.m_allocated.GetCount(), 2u);
    // After seeding, the document works on the user's copy, so later saves by its own path go
    // there.
    EXPECT_EQ(doc->GetFilePath(), CString(UserFile().c_str()));

    doc->m_strSetName = "Mine";
    ASSERT_TRUE(doc->OnSaveDocument(doc->GetFilePath()));
    EXPECT_EQ(Read(ProgramFile()), sample);
    EXPECT_NE(Read(UserFile()), sample);
    // Saving to the program's copy is refused even when asked for by name.
    EXPECT_FALSE(doc->OnSaveDocument(ProgramFile().c_str()));
    EXPECT_EQ(Read(ProgramFile()), sample);

    // Without a folder of the user's own the program's copy is read and never written.
    CLookupDataDoc shared(LookupTable(), "breeds.dat", kTable, kGroup, (m_root / "program").string().c_str(), "");
    shared.InitialiseLookupDataFile();
    // The two records come from the program's file, which this document has as its path although
    // it may not save there.
    EXPECT_EQ(shared.m_register.m_allocated.GetCount(), 2u);
    shared.m_strSetName = "Shared";
    EXPECT_FALSE(shared.OnSaveDocument(shared.GetFilePath()));
    EXPECT_EQ(Read(ProgramFile()), sample);

    // Once the user has a copy, the program's is no longer read.
    auto again = MakeDoc();
    again->InitialiseLookupDataFile();
    // Just the user's copy holds "Mine"; the program's file still says "Standard", so the name
    // shows which of the two was read.
    EXPECT_EQ(again->m_strSetName, "Mine");
}

TEST_F(LookupDataDocTest, FirstRunSetUpFromTheStandardSet)
{
    // Declared before the document, which is given its address, so that it is destroyed after it.
    CTestRecordSet set;
    auto doc = MakeDoc();
    doc->AddStandardRecordSet("Standard", &set);
    doc->InitialiseLookupDataFile();
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(doc->m_register.m_allocated.GetCount(), 3u);
    EXPECT_EQ(doc->m_strSetName, "Standard");
    // The set-up has already saved what it added, so nothing is left to save on closing.
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(fs::exists(UserFile()));
    EXPECT_FALSE(fs::exists(ProgramFile()));
    auto reopened = MakeDoc();
    // A second document reads the file afresh, which shows that the records and the set name
    // reached the disk and not just the first document.
    ASSERT_TRUE(reopened->OnOpenDocument(UserFile().c_str()));
    EXPECT_EQ(reopened->m_register.m_allocated.GetCount(), 3u);
    EXPECT_EQ(reopened->m_strSetName, "Standard");
}

TEST_F(LookupDataDocTest, ACancelledSetUpLeavesAnEmptyUnsavedDatabase)
{
    // No set to choose: the user is asked, says Yes, and nothing is written.
    auto doc = MakeDoc();
    g_answer = IDYES;
    doc->InitialiseLookupDataFile();
    ASSERT_EQ(g_boxes.size(), 1u);
    // rfind with position 0 matches at the start of the text alone, so the box may go on after the
    // question.
    EXPECT_EQ(g_boxes[0].text.rfind("Are you sure you want to cancel the breeds setup?", 0), 0u) << g_boxes[0].text;
    EXPECT_FALSE(fs::exists(UserFile()));
    EXPECT_EQ(doc->m_register.m_allocated.GetCount(), 0u);

    // Options declined, then the question answered Yes: no records, no file.
    g_boxes.clear();
    CTestRecordSet set;
    // The set is there this time, but its options are declined. That must lead to the same
    // question, and g_answer is still Yes.
    set.m_bChoose = FALSE;
    auto second = MakeDoc();
    second->AddStandardRecordSet("Standard", &set);
    second->InitialiseLookupDataFile();
    EXPECT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(second->m_register.m_allocated.GetCount(), 0u);
    EXPECT_FALSE(fs::exists(UserFile()));
}

TEST_F(LookupDataDocTest, ValueListsAndUsedValues)
{
    auto doc = MakeDoc();
    doc->OnNewDocument();
    CStringArray texts;
    for (const char* t : {"rough", "Smooth", "Rough", "Smooth"})
        texts.Add(t);
    // Four texts go in and three are kept: the second "Smooth" is dropped, while "rough" and
    // "Rough" count as different. The list is sorted by character code, which puts capitals before
    // small letters.
    doc->AddToValueList(kCoat, texts);
    const CStringArray kept = doc->GetValueList(kCoat);
    ASSERT_EQ(kept.GetSize(), 3);
    EXPECT_EQ(kept[0], "Rough");
    EXPECT_EQ(kept[1], "Smooth");
    EXPECT_EQ(kept[2], "rough");
    // A field that keeps no list has none, and adding to it does nothing.
    doc->AddToValueList(kFullName, texts);
    EXPECT_EQ(doc->GetValueList(kFullName).GetSize(), 0);

    doc->AddUsedValue(kCoat, "wire");
    doc->AddUsedValue(kCoat, "Wire");
    // An empty value is not noted, so the count below stays at two.
    doc->AddUsedValue(kCoat, "");
    CStringArray used;
    doc->GetUsedValues(kCoat, used, FALSE);
    ASSERT_EQ(used.GetSize(), 2); // both spellings, next to each other
    // Compared without regard to case because the test leaves open which of the two spellings
    // comes first.
    EXPECT_EQ(used[0].CompareNoCase("wire"), 0);
    EXPECT_EQ(used[1].CompareNoCase("wire"), 0);
    // TRUE adds the kept list to the used values. The array still holds the two from before, yet
    // three are expected and not five, so the call must replace its contents.
    doc->GetUsedValues(kCoat, used, TRUE);
    // Rough, Smooth, Wire: the kept "rough" and the used "Wire" twins appear once each.
    ASSERT_EQ(used.GetSize(), 3);
    EXPECT_EQ(used[0].CompareNoCase("rough"), 0);
    EXPECT_EQ(used[1], "Smooth");
    EXPECT_EQ(used[2].CompareNoCase("wire"), 0);
}

TEST_F(LookupDataDocTest, UsedValuesAndUserRecordsFromTheRecords)
{
    SaveSample();
    auto doc = MakeDoc();
    ASSERT_TRUE(doc->OnOpenDocument(UserFile().c_str()));
    // Goes through the loaded records. Both have "Hound" as their group, so the value appears
    // once.
    doc->CollectUsedValues();
    CStringArray used;
    doc->GetUsedValues(kGroup, used, FALSE);
    ASSERT_EQ(used.GetSize(), 1);
    EXPECT_EQ(used[0], "Hound");

    doc->BeginChanges(0);
    CRecord* record = doc->m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    record->SetText(kFullName, "Cedar");
    record->SetText(kGroup, "Terrier");
    // Called after the texts are set, because it takes the used values from them. It also marks
    // the record as the user's own, which is the value 1, Yes.
    doc->NoteUserRecord(record);
    EXPECT_EQ(record->GetField(kUserDefined)->GetValueWord(), 1u);
    doc->m_register.FinishNewRecord(record, TRUE);
    doc->CommitChanges(TRUE, nullptr);
    // The values are not collected again here, so "Terrier" can only have come from
    // NoteUserRecord.
    doc->GetUsedValues(kGroup, used, FALSE);
    EXPECT_EQ(used.GetSize(), 2);
    // While standard records are added, records are not marked as the user's.
    doc->m_bAddingStandardRecords = TRUE;
    doc->BeginChanges(0);
    CRecord* standard = doc->m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    standard->SetText(kFullName, "Dune");
    doc->NoteUserRecord(standard);
    // The field starts as no, as the lookup types register it, and stays so.
    EXPECT_EQ(standard->GetField(kUserDefined)->GetValueWord(), 0u);
    doc->m_register.FinishNewRecord(standard, FALSE);
    doc->CommitChanges(FALSE, nullptr);
}

TEST_F(LookupDataDocTest, ADeletedDefaultRecordIsNoDefault)
{
    SaveSample();
    auto doc = MakeDoc();
    ASSERT_TRUE(doc->OnOpenDocument(UserFile().c_str()));
    EXPECT_EQ(doc->GetDefaultRecord(), 1u);
    ASSERT_TRUE(doc->m_register.DeleteRecordByNumber(1, 0x100000));
    // The default is checked against the register when it is asked for, so the number of a deleted
    // record is not handed out.
    EXPECT_EQ(doc->GetDefaultRecord(), CLookupDataDoc::kNoRecord);
    // A number for which there is no record gives no default either.
    doc->SetDefaultRecord(0x200000);
    EXPECT_EQ(doc->GetDefaultRecord(), CLookupDataDoc::kNoRecord);
}

TEST_F(LookupDataDocTest, NamesAndTheFileTypeName)
{
    auto doc = MakeDoc();
    // Titles begin with a capital although the table's plural is written "breeds", and the file
    // type name is built on the same word.
    EXPECT_EQ(doc->m_strTitlePlural, "Breeds");
    EXPECT_EQ(doc->GetFileTypeName(), "Breeds File");
    const CFieldIdList& names = doc->GetNameFieldIds();
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(names.GetAt(0), kFullName);
    // The group and coat fields, picked out by their flag in kTable; the name field and the
    // closing row of zeros are not among them.
    EXPECT_EQ(doc->m_valueListFields.GetCount(), 2);
}

} // namespace
