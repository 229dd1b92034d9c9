// The text file import as the user runs it: a layout chosen in "Import Records From Text
// File", a file of delimited or fixed-width lines, and every record in the database
// afterwards with its parents and breeder linked by name. Also what the dialog says about
// a missing layout, a layout that no longer fits and a file that cannot be opened.
#include "exchange/import/text/text_import_dlg.h"

#include "database/document/register_parts.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/routines/import_text_encoding.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/title_record.h"
#include "platform/transfer/clipboard.h"
#include "tests/exchange/import/import_fixture.h"
#include "values/dates/date_value.h"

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

    // A file whose first record runs on past what one record may hold (a quotation mark
    // never closed): refused, naming the file and what is wrong, and nothing imported.
    boxes.clear();
    std::string endless = "Name\nZara\n\"";
    endless.append((16u << 20) + 16, 'x');
    const CString huge = Write("endless.csv", endless);
    auto refused = Run("Good", huge);
    EXPECT_NE(refused->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 0);
    EXPECT_TRUE(Shown((std::string("Record 2 of the file ") + huge.GetString() +
                       " is too long to import: it runs on for more than 16 MB")
                          .c_str()))
        << (boxes.empty() ? "no box" : boxes[0]);
    EXPECT_TRUE(Shown("a quotation mark in it may never be closed")) << (boxes.empty() ? "no box" : boxes[0]);
    refused->DestroyWindow();
}

// Names that the code page writes alike ("Άννα Ζάχου" and "Αννα Ζαχου" both "???? ?????",
// "Søren Erdős" and "Søren Erdos"), or that fold to one text ("Łucja Żółć" and "Lucja Zolc"),
// are animals of their own; a parent given by one of them is the animal whose name the file
// spells exactly so, whether the child comes after its parents or before them. Two lines of
// one name exactly ("Rex Vos") are two animals too, and a child of that name gets the first,
// which the report says, with the other.
TEST_F(TextImportRun, AParentGivenByANameIsTheAnimalOfThatExactName)
{
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldFather, 1, 1, kAnimalFieldName, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldMother, 1, 1, kAnimalFieldName, "0,,"));
    Layouts().SetAt("Names and parents", layout.GetSettingsString(), layout.m_nPicture);
    auto dialog =
        Run("Names and parents", CString(fs::absolute("data/text/parents_by_exact_name.csv").string().c_str()));
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(Count(Animals()), 14);
    auto find = [&](const char* name) {
        const LONG n = Find(Animals(), kAnimalFieldName, name);
        EXPECT_NE(n, N) << name;
        return n;
    };
    const LONG anna = find("???? ?????"), anna2 = find("???? ????? (record 3)");
    const LONG soren = find("S\xF8ren Erdos"), soren2 = find("S\xF8ren Erdos (record 5)");
    const LONG lucja = find("Lucja Z\xF3lc"), lucja2 = find("Lucja Zolc (record 7)");
    const LONG rex = find("Rex Vos");
    find("Rex Vos (record 13)");
    struct Expected {
        const char* pup;
        LONG father, mother;
    } const expected[] = {{"Pup Zero", soren2, anna2}, {"Pup One", soren2, anna2}, {"Pup Two", soren, anna},
                          {"Pup Three", N, lucja2},    {"Pup Four", N, lucja},     {"Pup Five", rex, N}};
    for (const Expected& e : expected) {
        const LONG pup = find(e.pup);
        EXPECT_EQ(Link(Animals(), pup, kAnimalFieldFather), e.father) << e.pup;
        EXPECT_EQ(Link(Animals(), pup, kAnimalFieldMother), e.mother) << e.pup;
    }
    const std::string report = dialog->m_strRunReport.GetString();
    const std::string sire = Animals().GetFieldName(kAnimalFieldFather).GetString();
    for (const std::string& line :
         {std::string("Links given by a name that more than one record has, and the record each was made to: 1\r\n"),
          "    The " + sire +
              " of 'Pup Five' was linked to 'Rex Vos' by a name that record 13 of the source has too (or has once "
              "letters are compared without accents or case: its name was 'Rex Vos', and it was given the name 'Rex "
              "Vos (record 13)')\r\n",
          std::string("    record 7 'Lucja Zolc' is 'Lucja Zolc (record 7)'\r\n")})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    dialog->DestroyWindow();
}

// The database holds "\xC9mile" and "Emile", which fold to one name: a parent given as
// "Emile" is the one of that exact name, and one given as "EMILE", which neither has exactly,
// is the first of them, which the report says, naming the other.
TEST_F(TextImportRun, AParentsExactNameIsPreferredAmongTheNamesThatFoldToIt)
{
    const LONG accented = LONG(AddAnimal("\xC9mile"));
    const LONG plain = LONG(AddAnimal("Emile"));
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldFather, 1, 1, kAnimalFieldName, "0,,"));
    Layouts().SetAt("Names and sires", layout.GetSettingsString(), layout.m_nPicture);
    const CString file = Write("pups.csv", "Name,Sire\r\nPip,Emile\r\nPop,EMILE\r\n");
    auto dialog = Run("Names and sires", file);
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(Count(Animals()), 4);
    EXPECT_EQ(Link(Animals(), Find(Animals(), kAnimalFieldName, "Pip"), kAnimalFieldFather), plain);
    const LONG popSire = Link(Animals(), Find(Animals(), kAnimalFieldName, "Pop"), kAnimalFieldFather);
    EXPECT_TRUE(popSire == plain || popSire == accented) << popSire;
    const std::string taken = popSire == plain ? "Emile" : "\xC9mile";
    const std::string other = popSire == plain ? "\xC9mile" : "Emile";
    const std::string report = dialog->m_strRunReport.GetString();
    const std::string sire = Animals().GetFieldName(kAnimalFieldFather).GetString();
    EXPECT_NE(report.find("Links given by a name that more than one record has, and the record each was made to: 1\r\n"
                          "    The " +
                          sire +
                          " of 'Pop' names 'EMILE', which 2 vivezuds fit once their letters are compared "
                          "without accents or case (the others: '" +
                          other + "'): it was linked to '" + taken + "'\r\n"),
              std::string::npos)
        << report;
    dialog->DestroyWindow();
}

// A line whose name folds to the name of a line before it (the accents aside) is an animal
// of its own, and the report quotes the name it had in the file, not the earlier one's.
TEST_F(TextImportRun, AReportedRenameQuotesTheRecordsOwnName)
{
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    Layouts().SetAt("Names", layout.GetSettingsString(), layout.m_nPicture);
    const CString file = Write("names.csv", "Name\r\nLucja Z\xF3lc\r\nLucja Zolc\r\n");
    auto dialog = Run("Names", file);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Lucja Zolc (record 2)"), N);
    const std::string report = dialog->m_strRunReport.GetString();
    EXPECT_NE(report.find("    record 2 'Lucja Zolc' is 'Lucja Zolc (record 2)'\r\n"), std::string::npos) << report;
    dialog->DestroyWindow();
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

namespace {

// The text of the box that tells of values with letters the database cannot hold; empty
// when none was shown.
std::string LettersBox(const std::vector<std::string>& boxes)
{
    for (const std::string& b : boxes)
        if (b.find("letters that the database's character set does not have") != std::string::npos)
            return b;
    return std::string();
}

} // namespace

// A UTF-8 file, as today's spreadsheets write it, with or without a byte order mark, is read
// as UTF-8: "Émile Müller" arrives as it is, a letter the code page lacks as its base
// letter, and the end of the run says which values had such letters. A Windows-1252 file is
// told apart and read as it stands.
TEST_F(TextImportRun, AUtf8FileIsReadAsUtf8)
{
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kColour, 1, 1, 0, "0,,"));
    const std::string utf8 =
        "Name,Tattoo\r\n\xC3\x89mile M\xC3\xBCller,Z-1\r\nAnton\xC3\xADn Dvo\xC5\x99\xC3\xA1k,Z-2\r\n";
    struct Case {
        const char* file;
        std::string bytes;
        bool told;
    };
    for (const Case& c :
         {Case{"bom.csv", "\xEF\xBB\xBF" + utf8, true}, Case{"plain.csv", utf8, true},
          Case{"windows.csv", "Name,Tattoo\r\n\xC9mile M\xFCller,Z-1\r\nAnton\xEDn Dvor\xE1k,Z-2\r\n", false}}) {
        m_doc = std::make_unique<CImportTestDoc>();
        Layouts().SetAt("Names", layout.GetSettingsString(), layout.m_nPicture);
        boxes.clear();
        auto dialog = Run("Names", Write(c.file, c.bytes));
        EXPECT_EQ(dialog->m_nLastRunResult, 1) << c.file;
        EXPECT_EQ(Count(Animals()), 2) << c.file;
        const LONG emile = Find(Animals(), kAnimalFieldName, "\xC9mile M\xFCller");
        ASSERT_NE(emile, N) << c.file;
        EXPECT_EQ(Text(Animals(), emile, kColour), "Z-1");
        EXPECT_NE(Find(Animals(), kAnimalFieldName, "Anton\xEDn Dvor\xE1k"), N) << c.file;
        const std::string told = LettersBox(boxes);
        if (c.told) {
            EXPECT_NE(told.find("1 imported value had letters that the database's character set does not have"),
                      std::string::npos)
                << c.file << ": " << told;
        }
        EXPECT_EQ(told.find("Record 2, Name: \"Anton\xEDn Dvor\xE1k\"") != std::string::npos, c.told) << c.file << told;
        dialog->DestroyWindow();
    }
}

// The layout may name the character set outright; a UTF-16 file (a spreadsheet's "Unicode
// text") is told by its byte order mark; fixed-width columns count characters, not bytes.
TEST_F(TextImportRun, TheLayoutNamesTheCharacterSetOrTheTextTellsIt)
{
    struct Case {
        const char* name;
        int encoding;
        bool fixed;
        std::string bytes;
        std::vector<std::string> names;
    };
    const std::string utf8 = "Name\r\n\xC3\x89mile\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char ch : std::string("Name\tTattoo\r\n"))
        utf16 += std::string{ch, '\0'};
    utf16 += std::string("\xC9\0", 2) + std::string("m\0i\0l\0e\0\t\0Z\0\r\0\n\0", 16) + std::string("\x59\x01", 2) +
        std::string("\x0D\x01", 2) + std::string("\r\0\n\0", 4);
    const Case cases[] = {
        // The user's choice stands, even against the text.
        {"windows", ImportTextWindows1252, false, utf8, {"\xC3\x89mile"}},
        {"latin", ImportTextLatin1, false, "Name\r\nA\x80 \xC9mile\r\n", {"A? \xC9mile"}},
        {"utf8", ImportTextUtf8, false, utf8, {"\xC9mile"}},
        {"utf16", ImportTextAutomatic, false, utf16, {"\xC9mile", "Z"}},
        // Columns 1-6 and 7-9 of a line in which the first name has two letters of two bytes.
        {"fixed",
         ImportTextAutomatic,
         true,
         "\xC3\x89mi\xC5\x99"
         "e Z-1\r\n",
         {"\xC9mire", "Z-1"}},
    };
    for (const Case& c : cases) {
        m_doc = std::make_unique<CImportTestDoc>();
        CImportLayout layout;
        layout.m_nEncoding = c.encoding;
        if (c.fixed) {
            layout.m_nDelimited = 0;
            layout.m_nIgnoreHeader = 0;
            layout.m_importFields.Add(Field(kAnimalFieldName, 6, 1, 0, "0,,"));
            layout.m_importFields.Add(Field(kColour, 3, 7, 0, "0,,"));
        } else {
            layout.m_nDelimiterKind =
                c.encoding == ImportTextAutomatic ? CImportLayout::kDelimiterTab : CImportLayout::kDelimiterComma;
            layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
            layout.m_importFields.Add(Field(kColour, 1, 1, 0, "0,,"));
        }
        Layouts().SetAt("Chosen", layout.GetSettingsString(), layout.m_nPicture);
        auto dialog = Run("Chosen", Write("chosen.txt", c.bytes));
        EXPECT_EQ(dialog->m_nLastRunResult, 1) << c.name;
        const LONG n = Find(Animals(), kAnimalFieldName, c.names[0].c_str());
        EXPECT_NE(n, N) << c.name;
        if (c.names.size() > 1) {
            EXPECT_EQ(Text(Animals(), n, kColour), c.names[1]) << c.name;
        }
        if (std::string(c.name) == "utf16") {
            EXPECT_NE(Find(Animals(), kAnimalFieldName, "rc"), N) << "two letters of the second line, folded";
        }
        dialog->DestroyWindow();
    }
}

// Text from another program on the clipboard is Unicode: it is read as it is, each letter
// the code page lacks as its base letter.
TEST_F(TextImportRun, TheClipboardsUnicodeTextIsFolded)
{
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    Layouts().SetAt("Names", layout.GetSettingsString(), layout.m_nPicture);
    VlSetClipboardDesktopText("Name\n\xC5\x81ucja \xC5\xBB\xC3\xB3\xC5\x82kiewska\nZo\xC3\xAB\n");
    auto dialog = std::make_unique<CTextImportDlg>(m_doc.get(), IDD_IMPORT_TEXT, kRegAnimals, nullptr);
    dialog->m_options.m_strLayoutName = "Names";
    dialog->m_options.m_bFromClipboard = 1;
    dialog->m_bModeless = TRUE;
    dialog->m_bShowSummary = 0;
    ASSERT_TRUE(dialog->Create(IDD_IMPORT_TEXT, nullptr));
    dialog->RunImport();
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Lucja Z\xF3lkiewska"), N);
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Zo\xEB"), N);
    EXPECT_NE(LettersBox(boxes).find("Record 1, Name: \"Lucja Z\xF3lkiewska\""), std::string::npos)
        << LettersBox(boxes);
    dialog->DestroyWindow();
}

// Each line of a text file is an animal of its own. "Άννα Ζάχου" and her daughter "Λένα
// Ζάχου" become the same text once their Greek letters are written in the code page, and a
// line repeats "Rex Vos": the later of each pair is a second animal under a name of its own,
// the daughter with her dam. A name the database already has is matched, as before. The
// report at the end lists the names made, the matches and the letters written otherwise;
// imported again, the file adds nothing.
TEST_F(TextImportRun, LinesWhoseNamesFoldToOneTextStayApart)
{
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldFather, 1, 1, kAnimalFieldName, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldMother, 1, 1, kAnimalFieldName, "0,,"));
    Layouts().SetAt("Names and parents", layout.GetSettingsString(), layout.m_nPicture);
    const LONG otto = LONG(AddAnimal("Otto Ek"));
    const CString file = CString(fs::absolute("data/text/folded_names.csv").string().c_str());

    auto dialog = Run("Names and parents", file);
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    for (const std::string& b : boxes)
        EXPECT_EQ(b.find("left empty"), std::string::npos) << b;
    // Ten lines, one of them Otto, who was there already.
    EXPECT_EQ(Count(Animals()), 10);
    const LONG anna = Find(Animals(), kAnimalFieldName, "???? ?????");
    const LONG lena = Find(Animals(), kAnimalFieldName, "???? ????? (record 3)");
    ASSERT_NE(anna, N);
    ASSERT_NE(lena, N);
    EXPECT_EQ(Link(Animals(), lena, kAnimalFieldMother), anna);
    EXPECT_EQ(Link(Animals(), lena, kAnimalFieldFather), Find(Animals(), kAnimalFieldName, "Bruno Castell"));
    EXPECT_EQ(Link(Animals(), anna, kAnimalFieldMother), N);
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Rex Vos"), N);
    EXPECT_NE(Find(Animals(), kAnimalFieldName, "Rex Vos (record 10)"), N);
    EXPECT_EQ(Find(Animals(), kAnimalFieldName, "Otto Ek"), otto);
    EXPECT_EQ(Link(Animals(), otto, kAnimalFieldMother), Find(Animals(), kAnimalFieldName, "Ida Holm"));

    const std::string report = dialog->m_strRunReport.GetString();
    for (const char* line :
         {"Records given a name of their own, because a record before them in the file has their name (or one "
          "that is the same once its letters are written in the database's character set): 2\r\n",
          "    record 3 '?\?\?\? ?\?\?\?\?' is '?\?\?\? ?\?\?\?\? (record 3)'\r\n",
          "    record 10 'Rex Vos' is 'Rex Vos (record 10)'\r\n",
          "Records merged into records of the same name already in the database: 1\r\n    record 7: into 'Otto Ek'\r\n",
          "Record 2, Name: \"???? ?????\"", "Record 3, Name: \"???? ?????\""})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    dialog->DestroyWindow();

    boxes.clear();
    auto again = Run("Names and parents", file);
    EXPECT_EQ(Count(Animals()), 10) << "each line finds the animal it made";
    EXPECT_TRUE(Shown("Every import record matched a record that is already in the database"))
        << (boxes.empty() ? "" : boxes[0]);
    again->DestroyWindow();
}

// Each date field reads its dates through the format its own settings name, line after line
// as the fields take turns, and a later run through the format of the layout it is given.
TEST_F(TextImportRun, EachDateIsReadThroughItsOwnFieldsFormat)
{
    CImportLayout layout;
    layout.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    layout.m_importFields.Add(Field(kAnimalFieldDateOfBirth, 1, 1, 0, "A:dd/mm/yyyy"));
    layout.m_importFields.Add(Field(kAnimalFieldDateOfDeath, 1, 1, 0, "A:mm/dd/yy"));
    Layouts().SetAt("Born and died", layout.GetSettingsString(), layout.m_nPicture);
    const CString file = Write("dates.csv",
                               "Name,Born,Died\r\n"
                               "Ada,03/04/2001,04/05/10\r\n"
                               "Bea,1/2/05,12/31/09\r\n"
                               "Cy,25/12/1999,2/29/04\r\n"
                               "Dot,7/11/1985,\r\n");
    auto dialog = Run("Born and died", file);
    EXPECT_EQ(dialog->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_TRUE(dialog->m_strRunReport.IsEmpty()) << dialog->m_strRunReport.GetString();
    struct Expected {
        const char* name;
        DateValue born;
        DateValue died;
    };
    const Expected expected[] = {
        {"Ada", DateValue(2001, 4, 3), DateValue(2010, 4, 5)},
        {"Bea", DateValue(2005, 2, 1), DateValue(2009, 12, 31)},
        {"Cy", DateValue(1999, 12, 25), DateValue(2004, 2, 29)},
        {"Dot", DateValue(1985, 11, 7), DateValue()},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const LONG n = Find(Animals(), kAnimalFieldName, e.name);
        ASSERT_NE(n, N);
        CRecord* record = Animals().GetRecord(n);
        EXPECT_EQ(record->GetDateFieldValue(kAnimalFieldDateOfBirth), e.born);
        EXPECT_EQ(record->GetDateFieldValue(kAnimalFieldDateOfDeath), e.died);
    }
    dialog->DestroyWindow();

    // The same field, another layout: its dates are read the other way round.
    CImportLayout yearFirst;
    yearFirst.m_importFields.Add(Field(kAnimalFieldName, 1, 1, 0, "0,,"));
    yearFirst.m_importFields.Add(Field(kAnimalFieldDateOfBirth, 1, 1, 0, "A:yyyy-mm-dd"));
    Layouts().SetAt("Year first", yearFirst.GetSettingsString(), yearFirst.m_nPicture);
    boxes.clear();
    auto again = Run("Year first", Write("year_first.csv", "Name,Born\r\nEve,2003-07-08\r\n"));
    EXPECT_EQ(again->m_nLastRunResult, 1) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_TRUE(again->m_strRunReport.IsEmpty()) << again->m_strRunReport.GetString();
    const LONG eve = Find(Animals(), kAnimalFieldName, "Eve");
    ASSERT_NE(eve, N);
    EXPECT_EQ(Animals().GetRecord(eve)->GetDateFieldValue(kAnimalFieldDateOfBirth), DateValue(2003, 7, 8));
    again->DestroyWindow();
}
