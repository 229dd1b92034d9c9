// The web database export byte for byte: the record lines and their index, the breedings
// file and its index, the keyword index, line ends by server platform, the sibling names,
// and the runs that fail or are cancelled (every file the run made is deleted). Expected
// files are worked out by hand from the rules of the format.
#include "animals/animal_record.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "exchange/export/webdb/web_database_export_dlg.h"
#include "exchange/export/webdb/web_database_lines.h"
#include "exchange/export/webdb/web_database_settings.h"
#include "exchange/export/webdb/web_database_writer.h"
#include "core/text/compact_list.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "records/common/record_scope.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Add takes this number as "no parent" and then leaves the link unset.
constexpr LONG N = 0x100000;

// Binary mode keeps CR bytes as they are, which the line end and offset checks depend on. A file
// that cannot be opened reads as an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Drops a CR only where an LF follows it directly: "a\r\nb\rc" becomes "a\nb\rc", so a stray CR in
// the data would still show up in a comparison.
std::string Unix(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// Templates that give plain fields, so that a line can be worked out by hand: the name,
// the registration number and the sex; no URL.
CWebDatabaseExportSettings PlainSettings(const fs::path& file)
{
    // What is not set below keeps its default: breedings and keywords on, LF line ends, and
    // "<Name>" as the name template. Tests change single options on the returned copy.
    CWebDatabaseExportSettings s;
    s.fileName = file.string().c_str();
    s.dobTemplate = "";
    s.titleTemplate = "";
    s.regNoTemplate = "<RegNo>";
    s.breedTemplate = "";
    s.awardsTemplate = "";
    s.emailTemplate = "";
    s.webTemplate = "";
    s.urlMode = 0;
    return s;
}

// Gives a test a new document and an empty folder, and catches the messages the export shows. Add
// stores records and notes their numbers in m_all, ExportAll runs the writer over that list, and
// Read(File(ext)) fetches what was written. The document is made after the kinds are registered
// and the hooks set, and it goes before the hooks are put back.
class WebDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registrations belong to the process and not to one document, so the static
        // initializer makes them once, for the first test that gets here.
        static const bool registered = [] {
            InstallDefaultVocabulary();
            InstallRegisterPartsPersistence();
            RegisterContactKindWithForms();
            RegisterAnimalKind();
            SetRecordTypeRegistration(kRegContact, {nullptr, [] { return &GetContactFieldTable(); }, nullptr});
            SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
            return true;
        }();
        (void)registered;
        VlEnsureGuiEngine();
        // VELLORY_TEST_TMP must be set, because a path cannot be built from a null pointer. The
        // test's name in the path keeps the tests out of each other's files.
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "webdb" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left, since several tests compare the complete list of files.
        fs::remove_all(m_root);
        // The "." in the folder's name is deliberate: a search for the extension that looked at
        // the full path and not just the file name would cut at "my.site".
        fs::create_directories(m_root / "my.site");
        // No message may wait for a user here. The low four bits of the type hold the button set,
        // without the icon and default button flags; yes/no questions are answered No, the rest
        // OK.
        m_oldBox = VlSetMessageBoxHook([this](const char* text, const char*, UINT type) {
            boxes.emplace_back(text ? text : "");
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        // The program's own message box is a dialog and does not come through the hook above, so
        // its text is added to the same list here. Other modal dialogs are closed with OK.
        m_oldDialog = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(dialog)) {
                boxes.emplace_back(box->m_strText.GetString());
                dialog->EndDialog(IDOK);
                return;
            }
            dialog->EndDialog(IDOK);
        });
        m_doc = std::make_unique<CMainDatabaseDoc>();
        m_doc->CreateStandardIndexes();
    }
    void TearDown() override
    {
        // The document goes first, while the hooks still catch a message that closing it might
        // show. The hooks are then restored in the reverse of the order in which they were set.
        m_doc.reset();
        VlSetModalDialogHook(m_oldDialog);
        VlSetMessageBoxHook(m_oldBox);
    }

    CRecordRegister& Animals() { return m_doc->GetMainRegister(kRegAnimal); }
    // sex: 1 male, 0 female, -1 not set.
    LONG Add(const char* name, int sex, LONG father = N, LONG mother = N, DateValue born = DateValue(),
             const char* regNo = nullptr)
    {
        // The record is added and filled between BeginChanges and CommitChanges, so each call is
        // one complete change and a later call can link to the record it returned.
        m_doc->BeginChanges(0);
        CRecord* r = Animals().AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetTextField(kAnimalFieldName, name);
        if (sex >= 0)
            r->SetFlagField(kAnimalFieldSex, sex);
        // The link is set only for a real parent; N must not reach SetLink as if it were a record
        // number.
        if (father != N)
            r->SetLink(kAnimalFieldFather, DWORD(father));
        if (mother != N)
            r->SetLink(kAnimalFieldMother, DWORD(mother));
        if (born.IsGiven())
            r->SetDate(kAnimalFieldDateOfBirth, born);
        if (regNo)
            r->SetTextField(kAnimalFieldRegNo, regNo);
        // The number is read before the record is handed to ApplyRecordChange; r is not used after
        // that call.
        const LONG n = r->m_nRecordNumber;
        Animals().ApplyRecordChange(r);
        m_doc->CommitChanges(TRUE, nullptr);
        // The order of the calls to Add is the export order: the first animal with a sex gets
        // number 0 in the files.
        m_all.Add(DWORD(n));
        return n;
    }
    // The default cancelAt of -1 lets the run go to its end; another value is the position in the
    // writer's progress at which it is cancelled.
    BOOL Export(const CWebDatabaseExportSettings& settings, const CRecordNumberArray& records, int cancelAt = -1)
    {
        CRecordScope scope(&Animals(), &records);
        CWebDatabaseWriter writer(Animals(), settings);
        writer.m_nCancelAtPosition = cancelAt;
        const BOOL ok = writer.Run(scope, nullptr);
        m_skipped = writer.m_nSkippedForSex;
        return ok;
    }
    BOOL ExportAll(const CWebDatabaseExportSettings& settings, int cancelAt = -1)
    {
        return Export(settings, m_all, cancelAt);
    }
    fs::path File(const char* ext) const { return m_root / "my.site" / (std::string("herd.") + ext); }
    // What the export says at its end: how many animals went to which five files.
    std::string Said(const char* count) const
    {
        std::string said = std::string(count) + " exported to the web database files:\n";
        // The order of the extensions matters, because the message is compared as one string.
        for (const char* ext : {"dbw", "ixw", "brw", "bxw", "kxw"})
            said += "\n'" + File(ext).string() + "'";
        return said + ".";
    }
    // Paths are relative to the test's folder and sorted, because a directory iterator promises no
    // order. Directories are left out, so a folder named like an export file does not count as
    // one.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(m_root))
            if (e.is_regular_file())
                names.push_back(fs::relative(e.path(), m_root).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The family of the breedings: Ash and Birch with Cedar and Dawn born together, Elm of
    // Ash alone, Fern of both without a date of birth.
    void AddFamily()
    {
        // Added in this order, the six get the export numbers the expected files use: Ash 0, Birch
        // 1, Cedar 2, Dawn 3, Elm 4, Fern 5.
        const LONG ash = Add("Ash", 1);
        const LONG birch = Add("Birch", 0);
        Add("Cedar", 1, ash, birch, DateValue(2021, 6, 1));
        Add("Dawn", 0, ash, birch, DateValue(2021, 6, 1), "VZ 7");
        Add("Elm", 0, ash, N, DateValue(2022, 1, 1));
        Add("Fern", 0, ash, birch);
    }

    fs::path m_root;
    std::unique_ptr<CMainDatabaseDoc> m_doc;
    CRecordNumberArray m_all;
    LONG m_skipped = 0;
    std::vector<std::string> boxes;
    VlMessageBoxHook m_oldBox;
    VlModalDialogHook m_oldDialog;
};

TEST_F(WebDatabase, TheFamilyByHand)
{
    AddFamily();
    ASSERT_TRUE(ExportAll(PlainSettings(File("dbw"))));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Said("6 vivezuds were"));
    // Counted from 1, field 4 is the father's export number and field 5 the mother's, with -1 for
    // none; field 8 is the registration number and field 10 the sex. Dawn's line therefore has 0
    // and 1 for Ash and Birch.
    EXPECT_EQ(Read(File("dbw")),
              "0|Ash||-1|-1|||||M|||\n"
              "1|Birch||-1|-1|||||F|||\n"
              "2|Cedar||0|1|||||M|||\n"
              "3|Dawn||0|1|||VZ 7||F|||\n"
              "4|Elm||0|-1|||||F|||\n"
              "5|Fern||0|1|||||F|||\n");
    // A line is the key and the byte offset of its record. Ash's line is 21 characters and an LF,
    // so Birch starts at 22; Birch's takes 24 bytes, so Cedar starts at 46.
    EXPECT_EQ(Read(File("ixw")), "0|0\n1|22\n2|46\n3|68\n4|93\n5|114\n");
    // Cedar and Dawn are one breeding; Elm has no mother and Fern no date of birth. Filed
    // in one batch, the two littermates meet in the quick sort's order: two equal entries
    // are exchanged (the first is the greatest and goes to the end), so Dawn comes first.
    EXPECT_EQ(Read(File("brw")), "0|111\n1|111\n111|0|1|3,2\n");
    // The file has two kinds of line: a parent's number with its breedings, and a breeding's
    // number with father, mother and young. The two parent lines take 6 bytes each, which puts
    // breeding 111 at 12.
    EXPECT_EQ(Read(File("bxw")), "0|0\n1|6\n111|12\n");
    // Keywords are in lower case and sorted, each followed by the export numbers of the animals
    // whose names hold it.
    EXPECT_EQ(Read(File("kxw")), "ash|0\nbirch|1\ncedar|2\ndawn|3\nelm|4\nfern|5\n");
    // Five files beside the chosen name, nothing elsewhere.
    EXPECT_EQ(Files(), (std::vector<std::string>{"my.site/herd.brw", "my.site/herd.bxw", "my.site/herd.dbw",
                                                 "my.site/herd.ixw", "my.site/herd.kxw"}));
}

TEST_F(WebDatabase, BreedingsWithMissingParents)
{
    AddFamily();
    CWebDatabaseExportSettings s = PlainSettings(File("dbw"));
    // This brings in Elm's breeding, with -1 for the mother. Fern (5) still appears in no
    // breeding, because the date of birth is missing.
    s.includeMissingParents = 1;
    ASSERT_TRUE(ExportAll(s));
    // Both parents merge first (111), then the father-only breeding (112); a breeding
    // without a mother sorts after every mother.
    EXPECT_EQ(Read(File("brw")), "0|111,112\n1|111\n111|0|1|3,2\n112|0|-1|4\n");
    // Ash's line now names two breedings and is 10 bytes long, so Birch's starts at 10, breeding
    // 111 at 16 and, 12 bytes on, 112 at 28.
    EXPECT_EQ(Read(File("bxw")), "0|0\n1|10\n111|16\n112|28\n");
}

TEST_F(WebDatabase, WindowsLineEndsChangeOnlyLineEndsAndOffsets)
{
    AddFamily();
    CWebDatabaseExportSettings s = PlainSettings(File("dbw"));
    ASSERT_TRUE(ExportAll(s));
    // These are read before the second run, which writes to the same file names.
    const std::string unixFiles[3] = {Read(File("dbw")), Read(File("brw")), Read(File("kxw"))};
    s.serverPlatform = 0;
    ASSERT_TRUE(ExportAll(s));
    const std::string windowsFiles[3] = {Read(File("dbw")), Read(File("brw")), Read(File("kxw"))};
    for (int i = 0; i < 3; ++i) {
        // The first check shows that the platform made a difference at all; the second, that the
        // difference is no more than the CRs. The index files are compared in full below, as their
        // offsets change too.
        EXPECT_NE(windowsFiles[i], unixFiles[i]);
        EXPECT_EQ(Unix(windowsFiles[i]), unixFiles[i]);
    }
    // Each offset grows by the line's length plus two.
    EXPECT_EQ(Read(File("ixw")), "0|0\r\n1|23\r\n2|48\r\n3|71\r\n4|97\r\n5|119\r\n");
    // An offset moves by one byte for each line before it: 6 becomes 7 and 12 becomes 14.
    EXPECT_EQ(Read(File("bxw")), "0|0\r\n1|7\r\n111|14\r\n");
}

TEST_F(WebDatabase, EveryIndexOffsetIsALineStart)
{
    // 7919 and 40 have no common factor, so the names carry each number from 0 to 39 once, but not
    // in the order of the records. Brackets and single-byte accented letters are mixed in, and i %
    // 2 gives every animal a sex, so none is skipped.
    for (int i = 0; i < 40; ++i)
        Add(("Animal " + std::to_string(i * 7919 % 40) + (i % 3 ? " (x y)" : " \xE9t\xE9")).c_str(), i % 2);
    for (int platform : {0, 1}) {
        CWebDatabaseExportSettings s = PlainSettings(File("dbw"));
        s.serverPlatform = platform;
        ASSERT_TRUE(ExportAll(s));
        const std::string records = Read(File("dbw"));
        std::istringstream index(Read(File("ixw")));
        std::string line;
        int lines = 0;
        const std::string end = platform ? "\n" : "\r\n";
        while (std::getline(index, line)) {
            // getline takes away the LF only; with Windows line ends the CR is still there.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const auto bar = line.find('|');
            const std::size_t offset = std::stoul(line.substr(bar + 1));
            // Stops the test here, because compare throws for a start beyond the end of the
            // string.
            ASSERT_LT(offset, records.size());
            // Offset 0 is tested first: it has no line end before it, and the unsigned subtraction
            // would wrap around.
            EXPECT_TRUE(offset == 0 || records.compare(offset - end.size(), end.size(), end) == 0) << line;
            // The line there begins with the key.
            EXPECT_EQ(records.compare(offset, bar + 1, line.substr(0, bar + 1)), 0) << line;
            ++lines;
        }
        // Without the count, an empty index would pass, as the loop would check nothing.
        EXPECT_EQ(lines, 40);
    }
}

TEST_F(WebDatabase, TwentyFiveAnimalsThreeWithoutSex)
{
    // The three without a sex are Wren E, Wren J and Wren U.
    for (int i = 0; i < 25; ++i)
        Add(("Wren " + std::string(1, char('A' + i))).c_str(), i == 4 || i == 9 || i == 20 ? -1 : i % 2);
    ASSERT_TRUE(ExportAll(PlainSettings(File("dbw"))));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Said("22 vivezuds were") + "\n\n3 record(s) ignored because the sex was not set.");
    const std::string records = Read(File("dbw"));
    EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 22);
    // Wren Y is the 25th animal, index 24. The three skipped before it take no number, so it gets
    // 21 and the numbers have no gaps. It must be the start of a line, but not of the first one.
    EXPECT_EQ(records.rfind("21|Wren Y|", 0) == std::string::npos, true);
    EXPECT_NE(records.find("\n21|Wren Y|"), std::string::npos);
    EXPECT_EQ(records.find("Wren E"), std::string::npos);
}

TEST_F(WebDatabase, AnEmptyScopeWritesEmptyFiles)
{
    Add("Nameless sex", -1);
    // The only animal has no sex and is skipped. A run with nothing to write still counts as a
    // success.
    ASSERT_TRUE(ExportAll(PlainSettings(File("dbw"))));
    for (const char* ext : {"dbw", "ixw", "brw", "bxw", "kxw"})
        EXPECT_EQ(Read(File(ext)), "") << ext;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Said("No vivezuds were") + "\n\n1 record(s) ignored because the sex was not set.");
    boxes.clear();
    // With no record in the scope none is skipped either, and the sentence about the sex is left
    // out of the message.
    ASSERT_TRUE(Export(PlainSettings(File("dbw")), CRecordNumberArray()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Said("No vivezuds were"));
    EXPECT_EQ(Read(File("dbw")), "");
}

TEST_F(WebDatabase, FieldsAreCleanedAndLinesFiltered)
{
    // The bar would split the name into two fields, so it is taken out. In the next name the tab
    // and the \xA9 are dropped without a replacement, which leaves the two spaces around the \xA9
    // side by side.
    Add("Rose|Hip", 0);
    Add("Tab\there \xA9 Caf\xE9", 1);
    CWebDatabaseExportSettings s = PlainSettings(File("dbw"));
    // Field 3 gets no clean-up: its "|" shifts the later fields, so "y" stands where the
    // father's ID goes (no number: "-1") and the father's "-1" where the mother's goes.
    s.dobTemplate = "x|y";
    s.exportBreedings = s.exportKeywords = 0;
    ASSERT_TRUE(ExportAll(s));
    EXPECT_EQ(Read(File("dbw")), "0|RoseHip|x|-1|-1|-1|||||F|||\n"
                                 "1|Tabhere  Caf\xE9|x|-1|-1|-1|||||M|||\n");
    // Only the records file and its index without breedings and keywords.
    EXPECT_EQ(Files(), (std::vector<std::string>{"my.site/herd.dbw", "my.site/herd.ixw"}));
    // The accent option for the records file is off until here, which is why the line above still
    // has \xE9.
    s.removeAccentsMain = 1;
    ASSERT_TRUE(ExportAll(s));
    EXPECT_NE(Read(File("dbw")).find("|Tabhere  Cafe|"), std::string::npos);
}

TEST_F(WebDatabase, CustomStrings)
{
    Add("Ash", 1);
    Add("Birch", 0);
    CWebDatabaseExportSettings s = PlainSettings(File("dbw"));
    s.useCustomString = 1;
    // The custom string replaces the whole line. "Ash" has no bar and so no key: the index lines
    // begin with an empty key, and the second offset is 4, for "Ash" and its LF.
    s.customString = "<Name>";
    ASSERT_TRUE(ExportAll(s));
    EXPECT_EQ(Read(File("dbw")), "Ash\nBirch\n");
    EXPECT_EQ(Read(File("ixw")), "|0\n|4\n");

    // A first field that is no record ID stops the run at the first record.
    s.customString = "<Name>|<RecordID>";
    // The line now has a bar, so the text before it, "Ash", is taken as the record ID and refused.
    EXPECT_FALSE(ExportAll(s));
    ASSERT_FALSE(boxes.empty());
    // The message of the first run is still in the list, so the last one is looked at.
    EXPECT_EQ(boxes.back().rfind("Invalid record ID 'Ash' seen - probably you have an invalid custom string set", 0),
              0u)
        << boxes.back();
    // The failed run used the same names as the successful one before it, so the files of that run
    // are gone as well.
    EXPECT_TRUE(Files().empty());
}

TEST_F(WebDatabase, CancelAndFailuresLeaveNoFile)
{
    AddFamily();
    // Six animals: breedings 1-6, keywords 7-12, numbers 13-18, records 19-24.
    EXPECT_FALSE(ExportAll(PlainSettings(File("dbw")), 21));
    EXPECT_TRUE(Files().empty());
    // A cancelled run says nothing, unlike a failed one.
    EXPECT_TRUE(boxes.empty());

    // A records index that cannot be opened once the records file was made.
    fs::create_directories(File("ixw"));
    // A directory now stands under the index's name, so it cannot be opened for writing.
    EXPECT_FALSE(ExportAll(PlainSettings(File("dbw"))));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Failed to open file " + File("ixw").string()), std::string::npos) << boxes[0];
    EXPECT_FALSE(fs::exists(File("dbw")));
    // The run deletes the files it made; the directory was there before it and stays.
    EXPECT_TRUE(fs::is_directory(File("ixw")));
}

TEST_F(WebDatabase, AnUnwritableFileFailsTheRunAtItsFirstLine)
{
    // /dev/full can be opened, but writes to it fail as on a full disk. Systems without the device
    // skip the test.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Add("Ash", 1);
    // The records file is a link to a device that refuses every write.
    fs::create_symlink("/dev/full", File("dbw"));
    EXPECT_FALSE(ExportAll(PlainSettings(File("dbw"))));
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].find("Failed to "), std::string::npos) << boxes[0];
    EXPECT_FALSE(fs::exists(File("ixw")));
    EXPECT_FALSE(fs::exists(File("kxw")));
}

TEST(WebDatabaseLines, KeywordsAndCharacters)
{
    // The names are split at spaces and put in lower case. A bracketed group is one keyword, up to
    // the bracket that closes the outermost one. With accents removed, punctuation goes too, and a
    // word of which nothing is left, such as "&", gives no keyword.
    struct Case {
        const char* name;
        BOOL removeAccents;
        std::vector<std::string> words;
    } cases[] = {
        {"The (Golden Girl) of Ash", 1, {"the", "(golden girl)", "of", "ash"}},
        {"  Rose|Hip   x ", 1, {"rosehip", "x"}},
        {"Caf\xE9 Noir", 1, {"cafe", "noir"}},
        {"Caf\xE9 Noir", 0, {"caf\xE9", "noir"}},
        {"A (b (c d) e) F", 1, {"a", "(b (c d) e)", "f"}},
        {"Tom & Jerry!", 1, {"tom", "jerry"}},
        {"Tom & Jerry!", 0, {"tom", "&", "jerry!"}},
        {"", 1, {}},
    };
    for (const Case& c : cases) {
        CStringArray words;
        GetWebKeywords(c.name, c.removeAccents, words);
        std::vector<std::string> got;
        for (int i = 0; i < words.GetSize(); ++i)
            got.emplace_back(words[i].GetString());
        EXPECT_EQ(got, c.words) << c.name;
    }
    // The characters on the left are dropped and not replaced, while accented letters and the "|"
    // between fields stay. "\xA3" and "5" are separate literals because the 5 would otherwise be
    // read as part of the hex number.
    struct Filter {
        const char* in;
        const char* out;
    } filters[] = {
        {"a\tb\r\nc", "abc"},
        {"\xA9 1999 \xA3" "5", " 1999 5"},
        {"!&<>\\^`", ""},
        {"_-'@$%*()+=[]{}#~;:.,/?\"| ", "_-'@$%*()+=[]{}#~;:.,/?\"| "},
        {"\xE9\xC6\xDF", "\xE9\xC6\xDF"},
    };
    for (const Filter& f : filters)
        EXPECT_STREQ(FilterWebLine(f.in), f.out) << f.in;
    // Some letters become two, so the result can be longer than the input: \xC6 gives "Ae" and
    // \xDF gives "ss".
    EXPECT_STREQ(RemoveWebAccents("\xC6on \xD0\xDE \xDF \xE6 \xF0\xFE \xE9"), "Aeon ThTh ss ae thth e");
}

TEST(WebDatabaseLines, NumberingTheFields)
{
    // Records 7 and 12 are exported, as sequence numbers 1 and 0.
    WebRecordNumbering numbering;
    // The lookup compares the text exactly, so " 7 " is numbered only if its blanks are removed
    // first, and "012" is not found although record 12 is exported.
    numbering.sequenceOfText = [](const CString& t) -> LONG { return t == "7" ? 1 : t == "12" ? 0 : -1; };
    numbering.isExported = [](LONG n) { return n == 7 || n == 12; };
    // A record ID that is not found refuses the line, as with 8. A parent that is not exported (9)
    // or is no number (x) becomes -1, and an empty parent stays empty. "012" names an exported
    // record in a form the lookup does not know, and is refused.
    struct Case {
        const char* line;
        const char* result; // null: refused
        const char* key;
    } cases[] = {
        {"7|Ash|d|12|-1|u|t", "1|Ash|d|0|-1|u|t", "1"},
        {" 7 |Ash|d| 12 | 9 |u", "1|Ash|d|0|-1|u", "1"}, // 9 is not exported: -1
        {"7|Ash|d||x|u", "1|Ash|d||-1|u", "1"},
        {"7|Ash|d|12", "7|Ash|d|12", "1"}, // fewer than five bars: only the key
        {"no bars", "no bars", ""},
        {"8|Ash|d|12|7|u", nullptr, ""},
        {"7|Ash|d|012|7|u", nullptr, "1"},
    };
    for (const Case& c : cases) {
        CString line = c.line, key, error;
        const BOOL ok = NumberWebRecordLine(line, key, numbering, error);
        EXPECT_EQ(ok, c.result != nullptr) << c.line;
        if (ok) {
            EXPECT_STREQ(line, c.result) << c.line;
        }
    }
    CString line = "7|Ash|d|012|7|u", key, error;
    NumberWebRecordLine(line, key, numbering, error);
    EXPECT_STREQ(error, "Invalid sire ID '012' seen - probably you have an invalid custom string set");
    // The father is valid here, so that the mother's "07" is what the message is about.
    line = "7|Ash|d|12|07|u";
    NumberWebRecordLine(line, key, numbering, error);
    EXPECT_STREQ(error, "Invalid dam ID '07' seen - probably you have an invalid custom string set");
}

TEST_F(WebDatabase, CafeAndCafeAccentedAreOneKeyword)
{
    Add("Caf\xE9 Noir", 1);
    Add("Cafe Rouge", 0);
    CWebDatabaseExportSettings s = PlainSettings(File("dbw"));
    ASSERT_TRUE(ExportAll(s));
    // Export order: "Cafe Noir" (0), "Cafe Rouge" (1). The pending keywords cafe(0),
    // noir(0), cafe(1), rouge(1) are sorted by the short-range selection sort, which leaves
    // cafe(1) before cafe(0).
    EXPECT_EQ(Read(File("kxw")), "cafe|1,0\nnoir|0\nrouge|1\n");
    // GetWebKeywords keeps the accent when this option is off, but the expected file is the same:
    // both names are still filed under "cafe".
    s.removeAccentsKeywords = 0;
    ASSERT_TRUE(ExportAll(s));
    EXPECT_EQ(Read(File("kxw")), "cafe|1,0\nnoir|0\nrouge|1\n");
}

TEST(WebDatabaseSettings, StringsAndNames)
{
    CWebDatabaseExportSettings defaults;
    EXPECT_EQ(defaults.exportBreedings, 1);
    EXPECT_EQ(defaults.exportKeywords, 1);
    EXPECT_EQ(defaults.serverPlatform, 1);
    EXPECT_EQ(defaults.urlMode, 1);
    EXPECT_EQ(defaults.pictureNumber, 1);
    EXPECT_STREQ(defaults.nameTemplate, "<Name>");

    CWebDatabaseExportSettings changed;
    changed.fileName = "/srv/web/herd.dbw";
    changed.serverPlatform = 0;
    changed.pictureNumber = 3;
    changed.extraTemplate = "<Colour>";
    changed.removeAccentsMain = 1;
    changed.removeAccentsKeywords = 0;
    // Saved, the settings are a list of 24 items whose first, "d", marks the form.
    const CString text = changed.Save();
    CStringArray items;
    ASSERT_TRUE(DecodeStringList(text, items, 30));
    ASSERT_EQ(items.GetSize(), 24);
    EXPECT_STREQ(items[0], "d");
    EXPECT_STREQ(items[4], "f");
    EXPECT_STREQ(items[9], "3");
    EXPECT_STREQ(items[16], "<Colour>");
    CWebDatabaseExportSettings back;
    ASSERT_TRUE(back.Load(text));
    // Saving again and comparing the text covers everything that Save writes, without naming the
    // fields one by one.
    EXPECT_STREQ(back.Save(), text);

    // The "c" form: the accent options take their defaults, everything else is kept.
    CStringArray older;
    older.Copy(items);
    // The "c" form is two items shorter; those at the end are cut off, and the mark is changed to
    // match.
    older.SetSize(22);
    older[0] = "c";
    CWebDatabaseExportSettings fromC;
    ASSERT_TRUE(fromC.Load(EncodeStringList(older)));
    EXPECT_EQ(fromC.removeAccentsMain, 0);
    EXPECT_EQ(fromC.removeAccentsKeywords, 1);
    EXPECT_EQ(fromC.pictureNumber, 3);
    EXPECT_STREQ(fromC.fileName, "/srv/web/herd.dbw");

    // Each entry damages one item of a valid list. Item 9 is the picture number, which must be
    // from 1 to 4, so 0, 5 and "one" are refused.
    struct Bad {
        int item;
        const char* text;
    } bad[] = {{9, "5"}, {9, "0"}, {8, "3"}, {8, "-1"}, {2, "x"}, {23, "yes"}, {9, "one"}};
    for (const Bad& b : bad) {
        CStringArray damaged;
        damaged.Copy(items);
        damaged[b.item] = b.text;
        CWebDatabaseExportSettings read;
        EXPECT_FALSE(read.Load(EncodeStringList(damaged))) << b.item << b.text;
        // A refused string leaves nothing half read: the settings still save as the defaults do.
        EXPECT_STREQ(read.Save(), defaults.Save()) << b.item << b.text;
    }
    // The count must fit the mark: a "c" list with 23 items is refused, where 22 were accepted.
    older.SetSize(23);
    EXPECT_FALSE(CWebDatabaseExportSettings().Load(EncodeStringList(older)));

    // Only the last extension of the file name changes: "herd.v2.dbw" keeps its ".v2", and a "."
    // in a folder is left alone, with "/" and with "\\" as the separator.
    struct Names {
        const char* records;
        const char* index;
    } names[] = {
        {"/web/herd.dbw", "/web/herd.ixw"},
        {"/home/me/my.site/herd.dbw", "/home/me/my.site/herd.ixw"},
        {"/home/me/my.site/herd.v2.dbw", "/home/me/my.site/herd.v2.ixw"},
        {"C:\\my.site\\herd.dbw", "C:\\my.site\\herd.ixw"},
    };
    for (const Names& n : names) {
        const WebDatabaseFileNames files = GetWebDatabaseFileNames(n.records);
        EXPECT_STREQ(files.recordsIndex, n.index) << n.records;
        EXPECT_STREQ(files.records, n.records);
    }
    EXPECT_STREQ(GetWebDatabaseFileNames("/a.b/herd.dbw").keywords, "/a.b/herd.kxw");
    // The "." in "my.site" does not count as an extension, so ".dbw" is added. An extension that
    // is already there is kept, even a different one.
    EXPECT_STREQ(AddWebDatabaseExtension("/home/me/my.site/herd"), "/home/me/my.site/herd.dbw");
    EXPECT_STREQ(AddWebDatabaseExtension("/home/me/herd.txt"), "/home/me/herd.txt");
}

TEST_F(WebDatabase, TheDialogOpensWithTheStoredOrDefaultOptions)
{
    Add("Ash", 1);
    ASSERT_FALSE(Animals().m_indexes.empty());
    // The register owns the index; the pointer is good only as long as the document lives.
    CRecordIndex* index = Animals().m_indexes.front().get();
    struct Case {
        const char* stored;
        int picture;
        int accentsKeywords;
    } cases[] = {{"", 1, 1}, {"rubbish", 1, 1}};
    for (const Case& c : cases) {
        // Set before the dialog is created. An empty string and one that cannot be read both lead
        // to the default options.
        m_doc->GetMainSettings()->m_strWebDatabaseExportOptions = c.stored;
        CWebDatabaseExportDlg dialog(nullptr, index, 0, CRecordScope::kAllInIndex);
        dialog.m_bModeless = TRUE;
        ASSERT_TRUE(dialog.Create(IDD_WEB_DATABASE_EXPORT, nullptr));
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_WEBDB_BREEDINGS), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_WEBDB_KEYWORDS), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_WEBDB_UNIX), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_WEBDB_PICTURE_URL), BST_CHECKED);
        CString text;
        dialog.GetDlgItemText(IDC_WEBDB_NAME, text);
        EXPECT_STREQ(text, "<Name>");
        dialog.GetDlgItemText(IDC_WEBDB_PICTURE_NUMBER, text);
        EXPECT_STREQ(text, "1");
        // The custom string turns the URL and template controls off, not the others.
        dialog.CheckDlgButton(IDC_WEBDB_USE_CUSTOM, BST_CHECKED);
        // Checking a button from code sends no click, so the notification that makes the dialog
        // update its controls is sent by hand.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WEBDB_USE_CUSTOM, BN_CLICKED), 0);
        for (int id : {IDC_WEBDB_NAME, IDC_WEBDB_EXTRA, IDC_WEBDB_PICTURE_URL, IDC_WEBDB_PICTURE_NUMBER})
            EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
        for (int id : {IDC_WEBDB_CUSTOM, IDC_WEBDB_ACCENTS_MAIN, IDC_WEBDB_ACCENTS_KEYWORDS, IDC_WEBDB_BREEDINGS,
                       IDC_WEBDB_KEYWORDS, IDC_WEBDB_MISSING_PARENTS})
            EXPECT_TRUE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
        dialog.DestroyWindow();
    }
}

TEST_F(WebDatabase, TheDialogChecksItsFieldsAndStoresItsOptions)
{
    Add("Ash", 1);
    ASSERT_FALSE(Animals().m_indexes.empty());
    CRecordIndex* index = Animals().m_indexes.front().get();
    CWebDatabaseExportDlg dialog(nullptr, index, 0, CRecordScope::kAllInIndex);
    dialog.m_bModeless = TRUE;
    ASSERT_TRUE(dialog.Create(IDD_WEB_DATABASE_EXPORT, nullptr));
    // An empty name template is refused even with the custom string.
    dialog.SetDlgItemText(IDC_WEBDB_FILE, (m_root / "my.site" / "herd").string().c_str());
    dialog.CheckDlgButton(IDC_WEBDB_USE_CUSTOM, BST_CHECKED);
    dialog.SetDlgItemText(IDC_WEBDB_NAME, "  ");
    // UpdateData(TRUE) checks the controls and moves them into m_settings; it returns FALSE when a
    // value is refused. Two blanks count as an empty template.
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Please enter between 1 and 32767 characters.");
    // The name is made valid again, so that only the picture number can be refused next.
    dialog.CheckDlgButton(IDC_WEBDB_USE_CUSTOM, BST_UNCHECKED);
    dialog.SetDlgItemText(IDC_WEBDB_NAME, "<Name>");
    // A picture number outside 1 to 4.
    dialog.SetDlgItemText(IDC_WEBDB_PICTURE_NUMBER, "5");
    boxes.clear();
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    ASSERT_FALSE(boxes.empty());
    dialog.SetDlgItemText(IDC_WEBDB_PICTURE_NUMBER, "2");
    // A name without an extension in a folder with a "." gets ".dbw".
    boxes.clear();
    ASSERT_TRUE(dialog.UpdateData(TRUE)) << (boxes.empty() ? "" : boxes.back());
    EXPECT_STREQ(dialog.m_settings.fileName, File("dbw").string().c_str());
    // OnOK runs the export with the checked settings and stores them in the document's main
    // settings, from which they are read back below.
    dialog.OnOK();
    EXPECT_EQ(dialog.m_nLastRunResult, 1);
    EXPECT_TRUE(fs::exists(File("kxw")));
    CWebDatabaseExportSettings stored;
    ASSERT_TRUE(stored.Load(m_doc->GetMainSettings()->m_strWebDatabaseExportOptions));
    EXPECT_EQ(stored.pictureNumber, 2);
    EXPECT_STREQ(stored.fileName, File("dbw").string().c_str());
}

} // namespace
