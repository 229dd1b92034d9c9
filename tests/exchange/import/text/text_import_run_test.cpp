// The text file import as the user runs it: a layout chosen in "Import Records From Text
// File", a file of delimited or fixed-width lines, and every record in the database
// afterwards with its parents and breeder linked by name. Also what the dialog says about
// a missing layout, a layout that no longer fits and a file that cannot be opened.
#include "exchange/import/text/text_import_dlg.h"

#include "database/register_parts.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace importtest;

namespace {

CString Field(int target, int width, int column, int linkField = 0, const char* settings = "")
{
    CString text;
    text.Format("+;%d;%d;%d;%d;%s", target, linkField, width, column, settings);
    return text;
}

class TextImportRun : public ImportTest {
protected:
    void SetUp() override
    {
        InstallImportLayoutLists();
        ImportTest::SetUp();
        m_root = fs::path(std::getenv("VELLORY_TEST_TMP")) / "text-import-run" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    CImportLayoutList& Layouts()
    {
        return dynamic_cast<CImportLayoutList&>(
            CRegisterItemLists::Of(Animals()).GetList(CRegisterItemLists::ImportLayouts));
    }
    CString Write(const char* name, const std::string& bytes)
    {
        const fs::path path = m_root / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return CString(path.string().c_str());
    }
    // Opens the dialog on the layout and file and presses "&Import...".
    std::unique_ptr<CTextImportDlg> Run(const char* layout, const CString& file)
    {
        auto dialog = std::make_unique<CTextImportDlg>(m_doc.get(), IDD_IMPORT_TEXT, kRegAnimals, nullptr);
        dialog->m_options.m_strLayoutName = layout;
        dialog->m_options.m_strFileName = file;
        dialog->m_options.m_bFromClipboard = 0;
        dialog->m_bModeless = TRUE;
        dialog->m_bShowSummary = 0;
        dialog->m_bWarnAddAll = 0;
        EXPECT_TRUE(dialog->Create(IDD_IMPORT_TEXT, nullptr));
        dialog->RunImport();
        return dialog;
    }
    bool Shown(const char* text) const
    {
        for (const std::string& b : boxes)
            if (b.find(text) != std::string::npos)
                return true;
        return false;
    }
    fs::path m_root;
};

} // namespace

TEST_F(TextImportRun, ADelimitedFileBringsEveryAnimalWithItsLinks)
{
    CImportLayout layout;
    layout.m_nQuoteKind = CImportLayout::kQuoteDouble;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kColour, 1, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldFather, 1, 1, kAnimalFieldName, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldBreeder, 1, 1, kContactFieldSurname, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldPicture1, 1, 1, 0, "0,,"));
    Layouts().SetAt("Vivezud list", layout.GetSettingsString(), layout.m_nPicture);
    // A picture named by a path is kept as its text: the file need not exist, and nothing
    // is read from it.
    const CString file = Write("vivezuds.csv",
                               "Name,Tattoo,Father,Breeder,Picture\r\n"
                               "Zara,\"Z-1, left ear\",Bruno,M\xFCller,/nowhere/zara \xE9t\xE9.jpg\r\n"
                               "\r\n"
                               "\"Bruno \"\"the bold\"\"\",B-7,,,\r\n"
                               "\xC9mile,,Bruno,M\xFCller,../pictures/\xC9mile.png\r\n");
    auto dialog = Run("Vivezud list", file);
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    // Bruno is made by name for Zara and Emile, and the file's own Bruno "the bold" is a
    // fourth animal.
    EXPECT_EQ(Count(Animals()), 4);
    const LONG zara = Find(Animals(), kAnimalFieldName, "Zara");
    const LONG emile = Find(Animals(), kAnimalFieldName, "\xC9mile");
    ASSERT_NE(zara, N);
    ASSERT_NE(emile, N) << "a name that starts with an accented letter keeps it";
    EXPECT_EQ(Text(Animals(), zara, kColour), "Z-1, left ear");
    EXPECT_EQ(Text(Animals(), zara, kAnimalFieldPicture1), "/nowhere/zara \xE9t\xE9.jpg");
    EXPECT_EQ(Text(Animals(), emile, kAnimalFieldPicture1), "../pictures/\xC9mile.png");
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Bruno \"the bold\""), N);
    const LONG bruno = Find(Animals(), kAnimalFieldName, "Bruno");
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldFather), bruno);
    EXPECT_EQ(Link(Animals(), emile, kAnimalFieldFather), bruno);
    EXPECT_EQ(Count(Contacts()), 1);
    EXPECT_EQ(Link(Animals(), zara, kAnimalFieldBreeder), Find(Contacts(), kContactFieldSurname, "M\xFCller"));
    dialog->DestroyWindow();
}

TEST_F(TextImportRun, AFixedWidthFileIsCutAtItsColumns)
{
    CImportLayout layout;
    layout.m_nDelimited = 0;
    layout.m_nIgnoreHeader = 0;
    layout.m_importFields.Add(Field(kAnimalFieldName, 10, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kColour, 6, 11, 0, "0,,"));
    Layouts().SetAt("Columns", layout.GetSettingsString(), layout.m_nPicture);
    const CString file = Write("columns.txt", "Zara      Z-1\nBrock     B-22  \n");
    auto dialog = Run("Columns", file);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 2);
    EXPECT_EQ(Text(Animals(), Find(Animals(), kAnimalFieldName, "Brock"), kColour), "B-22");
    dialog->DestroyWindow();
}

TEST_F(TextImportRun, LayoutsAndFilesThatCannotBeUsedAreReported)
{
    // A layout whose field the record type no longer imports.
    CImportLayout stale;
    stale.m_importFields.Add(Field(999, 1, 1));
    Layouts().SetAt("Stale", stale.GetSettingsString(), stale.m_nPicture);
    Layouts().SetAt("Damaged", "b", 121);
    CImportLayout good;
    good.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    Layouts().SetAt("Good", good.GetSettingsString(), good.m_nPicture);
    const CString file = Write("one.csv", "Name\nZara\n");
    for (const char* name : {"Stale", "Damaged"}) {
        boxes.clear();
        auto dialog = Run(name, file);
        EXPECT_TRUE(Shown((std::string("Invalid import format '") + name + "'").c_str())) << name;
        EXPECT_EQ(Count(Animals()), 0);
        dialog->DestroyWindow();
    }
    // A file that is gone after the dialog was filled in.
    auto dialog = std::make_unique<CTextImportDlg>(m_doc.get(), IDD_IMPORT_TEXT, kRegAnimals, nullptr);
    dialog->m_options.m_strLayoutName = "Good";
    const CString error = dialog->OpenSource((m_root / "missing.csv").string().c_str());
    EXPECT_EQ(
        error.Find(CString("Failed to open file ") + (m_root / "missing.csv").string().c_str() + " for read access"), 0)
        << error.GetString();
    dialog->CloseSource(nullptr);
}

// A parent's column read as the linked animal's name takes the whole text as the name; read
// as its titled name, leading titles that the title database knows are split off, the
// parent is found by the name alone, and a parent made new has the titles in its title
// fields.
TEST_F(TextImportRun, ATitledNameInAParentsColumnFindsTheParentByItsName)
{
    RegisterTitleRecordType();
    const fs::path lookups = m_root / "lookups";
    fs::create_directories(lookups / "program");
    fs::create_directories(lookups / "user");
    SetLookupDatabaseFolders((lookups / "program").string().c_str(), (lookups / "user").string().c_str());
    OpenTitleDatabase();
    ASSERT_NE(g_titleDatabase, nullptr);

    const LONG zephyr = LONG(AddAnimal("Zephyr Ace"));
    CImportLayout byTitledName;
    byTitledName.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    byTitledName.m_importFields.Add(Field(kAnimalFieldFather, 1, 1, kTitledAnimalField, "0,,"));
    Layouts().SetAt("Pups by titled sire", byTitledName.GetSettingsString(), byTitledName.m_nPicture);
    CImportLayout byName;
    byName.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    byName.m_importFields.Add(Field(kAnimalFieldFather, 1, 1, kAnimalFieldName, "0,,"));
    Layouts().SetAt("Pups by sire's name", byName.GetSettingsString(), byName.m_nPicture);

    const CString titled = Write("titled.csv",
                                 "Name,Sire\r\n"
                                 "Amber Pup,Ch Zephyr Ace\r\n"
                                 "Birch Pup,Gr Ch Storm Cloud\r\n"
                                 "Cedar Pup,Zephyr Ace\r\n");
    auto dialog = Run("Pups by titled sire", titled);
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    dialog->DestroyWindow();
    // Zephyr Ace, the three pups and Storm Cloud, made new with his titles.
    EXPECT_EQ(Count(Animals()), 5);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Amber Pup"), kAnimalFieldFather), zephyr);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Cedar Pup"), kAnimalFieldFather), zephyr);
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Ch Zephyr Ace"), N);
    const LONG storm = Find(Animals(), kAnimalFieldName, "Storm Cloud");
    ASSERT_NE(storm, N);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Birch Pup"), kAnimalFieldFather), storm);
    EXPECT_EQ(Text(Animals(), storm, kAnimalFullTitleField), "Grand Champion");
    EXPECT_EQ(Text(Animals(), storm, kAnimalShortTitleField), "Gr Ch");

    // Read as a name, the same text names a new animal, titles and all.
    const CString plain = Write("plain.csv", "Name,Sire\r\nDaisy Pup,Ch Zephyr Ace\r\n");
    dialog = Run("Pups by sire's name", plain);
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    dialog->DestroyWindow();
    const LONG whole = Find(Animals(), kAnimalFieldName, "Ch Zephyr Ace");
    ASSERT_NE(whole, N);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Daisy Pup"), kAnimalFieldFather), whole);

    CloseTitleDatabase();
    SetLookupDatabaseFolders("", "");
}

TEST(TextImportOptions, SettingsStringsAndTheCommandsRegisters)
{
    CTextImportOptions options;
    options.m_strLayoutName = "Vivezud list";
    options.m_bAddNewTitles = 1;
    CTextImportOptions back;
    ASSERT_TRUE(back.FromString(options.ToString()));
    EXPECT_STREQ(back.m_strLayoutName, "Vivezud list");
    EXPECT_EQ(back.m_bAddNewTitles, 1);
    // Not three elements beginning with "b": everything reset.
    EXPECT_FALSE(back.FromString("a3,1,1,b x y"));
    EXPECT_STREQ(back.m_strLayoutName, "");
    EXPECT_EQ(TextImportRegisterForCommand(33279), 1) << "Import > Text File (CSV) > ~Animals~";
    EXPECT_EQ(TextImportRegisterForCommand(33281), 0);
    EXPECT_EQ(TextImportRegisterForCommand(1), -1);
}
