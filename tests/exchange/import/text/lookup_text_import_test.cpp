// The text file import of a lookup database: "Import Records From Text File" (541) run on
// the breed database's own register, its layout kept with that register, every line a
// breed with its fields afterwards.
#include "exchange/import/text/text_import_dlg.h"

#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace importtest;

namespace {

// Builds the text of one layout field, its parts in the order target field, link field (0 here, as
// none of these fields links to a record), width, column and settings. Field(kBreedGroup, 1, 1)
// gives "+;", the number of kBreedGroup, then ";0;1;1;0,,".
CString Field(int target, int width, int column)
{
    CString text;
    text.Format("+;%d;0;%d;%d;0,,", target, width, column);
    return text;
}

class LookupTextImport : public ImportTest {
protected:
    void SetUp() override
    {
        InstallImportLayoutLists();
        ImportTest::SetUp();
        InstallRegisterPartsPersistence();
        RegisterBreedRecordType();
        // VELLORY_TEST_TMP must be set, because a path cannot be made from the null that getenv
        // returns otherwise. The test's own name ends the path, so the tests here do not share
        // files.
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "lookup-text-import" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // What an earlier run left must go first: mkfifo fails when its name is already taken.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "user");
        m_breeds = std::make_unique<CBreedDatabaseDoc>((m_root / "program").string().c_str(),
                                                       (m_root / "user").string().c_str());
        m_breeds->OnNewDocument();
        // This record is only a means to give the register its indexes and is never added to it.
        CBreedRecord type;
        type.CreateStandardIndexes(&m_breeds->m_register);
    }
    void TearDown() override
    {
        // The breed database goes before the base fixture is taken down, the reverse of the order
        // in SetUp.
        m_breeds.reset();
        ImportTest::TearDown();
    }
    CImportLayoutList& Layouts()
    {
        // The cast is to a reference, so a list of another type throws and fails the test instead
        // of giving a null to work with.
        return dynamic_cast<CImportLayoutList&>(
            CRegisterItemLists::Of(m_breeds->m_register).GetList(CRegisterItemLists::ImportLayouts));
    }
    CString Write(const char* name, const std::string& bytes)
    {
        const fs::path path = m_root / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned. Binary mode keeps the line ends just as the test
        // spells them.
        std::ofstream(path, std::ios::binary) << bytes;
        return CString(path.string().c_str());
    }
    // As the breed manager's "Import Text File..." opens it, with "&Import..." pressed.
    int Run(const char* layout, const CString& file)
    {
        CTextImportDlg dialog(m_breeds.get(), IDD_IMPORT_TEXT_LOOKUP, 0, nullptr);
        // The options are filled in before Create, since no UpdateData(FALSE) follows here to
        // carry later changes into the controls.
        dialog.m_options.m_strLayoutName = layout;
        dialog.m_options.m_strFileName = file;
        dialog.m_options.m_bFromClipboard = 0;
        dialog.m_bModeless = TRUE;
        dialog.m_bShowSummary = 0;
        dialog.m_bWarnAddAll = 0;
        EXPECT_TRUE(dialog.Create(IDD_IMPORT_TEXT_LOOKUP, nullptr));
        dialog.RunImport();
        const int result = dialog.m_nLastRunResult;
        dialog.DestroyWindow();
        return result;
    }
    std::unique_ptr<CBreedDatabaseDoc> m_breeds;
    fs::path m_root;
};

} // namespace

TEST_F(LookupTextImport, EveryLineBecomesABreedWithItsFields)
{
    CImportLayout layout;
    // Without double quotes as the quote kind, the comma in "Marbled Vivezud, Old Type" would
    // split the name and push the other values one column along.
    layout.m_nQuoteKind = CImportLayout::kQuoteDouble;
    // In a delimited file the order of these calls matches fields to columns; width and column
    // stay 1 for each of them.
    layout.m_importFields.Add(Field(kBreedFullName, 1, 1));
    layout.m_importFields.Add(Field(kBreedShortName, 1, 1));
    layout.m_importFields.Add(Field(kBreedGroup, 1, 1));
    // The list keeps the layout as its settings string under this name, and Run passes only the
    // name to the dialog.
    Layouts().SetAt("Breed list", layout.GetSettingsString(), layout.m_nPicture);
    const CString file = Write("breeds.csv",
                               "Breed,Short,Group\r\n"
                               "Sable Longcoat Vivezud,Sable Longcoat,Longcoats\r\n"
                               "\"Marbled Vivezud, Old Type\",Marbled,Shortcoats\r\n");
    EXPECT_EQ(Run("Breed list", file), 1) << (boxes.empty() ? "" : boxes[0]);
    CRecordRegister& reg = m_breeds->m_register;
    // The header is skipped by the layout's default, so three lines make two breeds.
    ASSERT_EQ(Count(reg), 2);
    const LONG sable = Find(reg, kBreedFullName, "Sable Longcoat Vivezud");
    const LONG marbled = Find(reg, kBreedFullName, "Marbled Vivezud, Old Type");
    // N is what Find gives when nothing matches, so the test stops here rather than read fields of
    // a record that is not there.
    ASSERT_NE(sable, N);
    ASSERT_NE(marbled, N);
    EXPECT_EQ(Text(reg, sable, kBreedShortName), "Sable Longcoat");
    EXPECT_EQ(Text(reg, sable, kBreedGroup), "Longcoats");
    EXPECT_EQ(Text(reg, marbled, kBreedShortName), "Marbled");
    EXPECT_EQ(Text(reg, marbled, kBreedGroup), "Shortcoats");
    // The choices are remembered with the breed database, as the other imports remember theirs.
    CTextImportOptions remembered;
    // The 0 is the same register number that Run gave the dialog.
    EXPECT_TRUE(remembered.FromString(m_breeds->GetSettings()->GetImportTextData(0)));
    EXPECT_STREQ(remembered.m_strLayoutName, "Breed list");
}

TEST_F(LookupTextImport, ADamagedLayoutIsReportedAndNothingAdded)
{
    // This goes straight into the list without passing through a CImportLayout, so the layout is
    // found by name but its settings cannot be read.
    Layouts().SetAt("Damaged", "b", 121);
    const CString file = Write("breeds.csv", "Breed\r\nMarbled Vivezud\r\n");
    Run("Damaged", file);
    EXPECT_EQ(Count(m_breeds->m_register), 0);
    bool said = false;
    // The message may stand in any of the boxes, so further boxes do not fail this test.
    for (const std::string& b : boxes)
        said |= b.find("Invalid import format 'Damaged'") != std::string::npos;
    EXPECT_TRUE(said) << (boxes.empty() ? "nothing said" : boxes[0]);
}

// A pipe nobody writes to, /dev/zero and a link to it, chosen in the breed database's "Import
// Text File...": refused at once with the message saying what it is, and no breed added.
TEST_F(LookupTextImport, APipeOrADeviceIsRefusedAtOnce)
{
    // The layout is a good one, so that a refusal can only be about the file.
    CImportLayout layout;
    layout.m_importFields.Add(Field(kBreedFullName, 1, 1));
    Layouts().SetAt("Breed list", layout.GetSettingsString(), layout.m_nPicture);
    const fs::path pipe = m_root / "breeds.csv";
    const fs::path link = m_root / "zero.csv";
    ASSERT_EQ(::mkfifo(pipe.string().c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", link);
    // The link is expected to be called "a device": the message describes what the link leads to,
    // not the link.
    const struct {
        std::string path;
        const char* what;
    } files[] = {{pipe.string(), "a pipe"}, {"/dev/zero", "a device"}, {link.string(), "a device"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        boxes.clear();
        // The time covers all of Run, the making of the dialog included, not the import alone.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_NE(Run("Breed list", file.path.c_str()), 1);
        // Reading either would not end: a generous bound tells that from an answer.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
        // Exactly one box is wanted, and stopping here keeps boxes[0] from being read when there
        // is none.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Only an ordinary file can be read, and this is " + std::string(file.what) + "."),
                  std::string::npos)
            << boxes[0];
        EXPECT_EQ(Count(m_breeds->m_register), 0);
    }
}

// The title database's "Import Text File...": a title given without a highlight style takes
// "Default", as a title made in the manager does, and a title the database holds is
// completed from it, so that it is found again and left as it was.
TEST_F(LookupTextImport, ATitleWithoutAStyleTakesTheDefaultStyle)
{
    RegisterTitleRecordType();
    CTitleDatabaseDoc titles((m_root / "program").string().c_str(), (m_root / "user").string().c_str());
    titles.OnNewDocument();
    CTitleRecord type;
    type.CreateStandardIndexes(&titles.m_register);
    CRecordRegister& reg = titles.m_register;
    // This title is in the database before the import. Its style "Bold" differs from "Default", so
    // the last check can tell a style that was kept from one that was filled in.
    CRecord* held = reg.AddRecord(nullptr, nullptr, 0, nullptr, FALSE);
    ASSERT_NE(held, nullptr);
    held->SetTextField(kTitleFull, "Vivezud Champion");
    held->SetTextField(kTitleShort, "VZ CH");
    held->SetTextField(kTitleHighlightStyle, "Bold");
    reg.ApplyRecordChange(held);

    CImportLayout layout;
    layout.m_importFields.Add(Field(kTitleFull, 1, 1));
    layout.m_importFields.Add(Field(kTitleShort, 1, 1));
    // Layouts() reaches only the breed register, so the list is taken from the title register
    // here; Run is likewise tied to the breeds, and the dialog is set up by hand below.
    auto& lists =
        dynamic_cast<CImportLayoutList&>(CRegisterItemLists::Of(reg).GetList(CRegisterItemLists::ImportLayouts));
    lists.SetAt("Titles", layout.GetSettingsString(), layout.m_nPicture);
    // The second title has an empty full name, so its short name "VZ CH" is all there is to match
    // it by.
    const CString file = Write("titles.csv", "Full,Short\r\nGrand Champion,Gr Ch\r\n,VZ CH\r\n");
    CTextImportDlg dialog(&titles, IDD_IMPORT_TEXT_LOOKUP, 0, nullptr);
    dialog.m_options.m_strLayoutName = "Titles";
    dialog.m_options.m_strFileName = file;
    dialog.m_options.m_bFromClipboard = 0;
    dialog.m_bModeless = TRUE;
    dialog.m_bShowSummary = 0;
    dialog.m_bWarnAddAll = 0;
    ASSERT_TRUE(dialog.Create(IDD_IMPORT_TEXT_LOOKUP, nullptr));
    dialog.RunImport();
    EXPECT_EQ(dialog.m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    dialog.DestroyWindow();

    // One title held and one added make 2; had the "VZ CH" line become a record of its own, there
    // would be 3.
    ASSERT_EQ(Count(reg), 2);
    const LONG grand = Find(reg, kTitleFull, "Grand Champion");
    ASSERT_NE(grand, N);
    EXPECT_EQ(Text(reg, grand, kTitleShort), "Gr Ch");
    EXPECT_EQ(Text(reg, grand, kTitleHighlightStyle), "Default");
    const LONG champion = Find(reg, kTitleShort, "VZ CH");
    ASSERT_NE(champion, N);
    // The empty column in the file has not wiped the full name already held.
    EXPECT_EQ(Text(reg, champion, kTitleFull), "Vivezud Champion");
    EXPECT_EQ(Text(reg, champion, kTitleHighlightStyle), "Bold");
}
