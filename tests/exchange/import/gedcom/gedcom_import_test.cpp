// Import GEDCOM as the user runs it: a file of the fixtures imported into the animals, each
// with its father and mother linked; the individuals it passes over listed in the report
// with their reason, and nothing of them in the database; fields mapped to GEDCOM tags
// (NAME among them); the options' settings string.
#include "exchange/import/gedcom/gedcom_import_dlg.h"

#include "core/files/text_files.h"
#include "platform/windows/msgloop.h"
#include "store/indexes/record_index.h"
#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace importtest;

namespace {

std::string S(const CString& text)
{
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

CString Field(const char* tag, int target)
{
    CString text;
    text.Format("+%s;%d;0;1;1;", tag, target);
    return text;
}

class GedcomImport : public ImportTest {
protected:
    // Opens the dialog on the file and presses "&Import...".
    std::unique_ptr<CImportGedcomDlg> Run(const char* file, const CStringArray* fields = nullptr)
    {
        auto dialog = std::make_unique<CImportGedcomDlg>(m_doc.get(), nullptr);
        const fs::path given(file);
        dialog->m_options.m_strFileName =
            (given.is_absolute() ? given : fs::current_path() / "data" / "gedcom" / file).string().c_str();
        if (fields)
            dialog->m_options.m_importFields.Copy(*fields);
        dialog->m_bModeless = TRUE;
        dialog->m_bShowSummary = 0;
        EXPECT_TRUE(dialog->Create(IDD_IMPORT_GEDCOM, nullptr));
        m_pRunning = dialog.get();
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        m_pRunning = nullptr;
        return dialog;
    }
    std::string Name(LONG n) { return n == N ? "-" : Text(Animals(), n, kAnimalFieldName); }
    // The animal of that name as "name|father|mother".
    std::string Family(const char* name)
    {
        const LONG n = Find(Animals(), kAnimalFieldName, name);
        if (n == N)
            return "(none)";
        return Name(n) + "|" + Name(Link(Animals(), n, kAnimalFieldFather)) + "|" +
            Name(Link(Animals(), n, kAnimalFieldMother));
    }
    // Writes the text as a GEDCOM file and imports it.
    std::unique_ptr<CImportGedcomDlg> RunText(const std::string& text, const CStringArray* fields = nullptr)
    {
        const fs::path path = fs::path(std::getenv("VELLORY_TEST_TMP")) / "gedcom-import.ged";
        std::ofstream(path, std::ios::binary) << text;
        return Run(path.string().c_str(), fields);
    }
    bool Has(const std::string& report, const std::string& line) { return report.find(line) != std::string::npos; }
    // The dialog whose run is under way.
    CImportGedcomDlg* m_pRunning = nullptr;
    std::set<std::string> AllNames()
    {
        std::set<std::string> names;
        for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = Animals().m_allocated.FindNext(n + 1))
            names.insert(Name(n));
        return names;
    }
};

// Four generations: every one of the fifteen animals with its father and mother.
TEST_F(GedcomImport, EveryIndividualComesWithItsFatherAndMother)
{
    auto dialog = Run("16_four_generations.ged");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 15);
    EXPECT_EQ(Family("Sable Rose"), "Sable Rose|Tansy Rose|Umbra Rose");
    EXPECT_EQ(Family("Tansy Rose"), "Tansy Rose|Vesper Rose|Wren Rose");
    EXPECT_EQ(Family("Umbra Rose"), "Umbra Rose|Xanthe Rose|Yew Rose");
    EXPECT_EQ(Family("Vesper Rose"), "Vesper Rose|Zephyr Rose|Alder Rose");
    EXPECT_EQ(Family("Yew Rose"), "Yew Rose|Fern Rose|Gorse Rose");
    EXPECT_EQ(Family("Gorse Rose"), "Gorse Rose|-|-");
    const LONG sable = Find(Animals(), kAnimalFieldName, "Sable Rose");
    const LONG umbra = Find(Animals(), kAnimalFieldName, "Umbra Rose");
    // The sex flag's word: 1 male, 0 female.
    EXPECT_EQ(Link(Animals(), sable, kAnimalFieldSex), 1);
    EXPECT_EQ(Link(Animals(), umbra, kAnimalFieldSex), 0);
    // The report names each of them, and counts what it did not use.
    const std::string report = S(dialog->m_strReport);
    EXPECT_NE(report.find("Individuals imported: 15"), std::string::npos) << report;
    EXPECT_NE(report.find("    Sable Rose (Tansy Rose x Umbra Rose)\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Individuals skipped: 0"), std::string::npos) << report;
    EXPECT_NE(report.find("    BIRT: 15\r\n    BIRT|DATE: 15\r\n    BIRT|PLAC: 15\r\n    DEAT: 8\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("    MARR: 7\r\n    MARR|DATE: 7\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("    FAM: 7\r\n    HEAD: 1\r\n    INDI: 15\r\n    SUBM: 1\r\n"), std::string::npos) << report;
}

// Run as the menu command makes it (its summary as the dialog sets it), the import tells
// how many records it processed in its report, and shows no box of its own for it.
TEST_F(GedcomImport, TheCountOfRecordsProcessedIsInTheReportNotInABox)
{
    auto dialog = std::make_unique<CImportGedcomDlg>(m_doc.get(), nullptr);
    dialog->m_options.m_strFileName =
        (fs::current_path() / "data" / "gedcom" / "16_four_generations.ged").string().c_str();
    dialog->m_bModeless = TRUE;
    ASSERT_TRUE(dialog->Create(IDD_IMPORT_GEDCOM, nullptr));
    m_pRunning = dialog.get();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    m_pRunning = nullptr;
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "(UTF-8)\r\n\r\n15 import records processed\r\n\r\nIndividuals in the file: 15\r\n"))
        << report;
}

// Individuals without a name, or whose lines jump a level, are listed with their reason;
// the import goes on past them, and the database holds exactly the animals the report
// names as imported (nobody is made up as a parent).
TEST_F(GedcomImport, SkippedIndividualsAreReportedAndLeaveNothingBehind)
{
    struct Case {
        const char* file;
        std::set<std::string> names;
        std::vector<std::string> families;
        std::vector<std::string> reportLines;
    };
    const Case cases[] = {
        {"12_missing_name.ged",
         {"Pippin Brook", "Quill Brook"},
         {"Pippin Brook|-|-", "Quill Brook|-|Pippin Brook"},
         {"Individuals imported: 2", "    Quill Brook (- x Pippin Brook)\r\n", "Individuals skipped: 2",
          "    @I1@ (line 20): NAME tag not found\r\n", "    @I3@ (line 27): NAME tag not found\r\n"}},
        {"13_level_jump.ged",
         {"Sorrel Glen", "Umber Glen"},
         {"Umber Glen|-|Sorrel Glen"},
         {"Individuals skipped: 2", "    @I1@ (line 20): a level 2 line followed a level 0 line (line 21)\r\n",
          "    @I3@ (line 26): a level 3 line followed a level 1 line (line 30)\r\n"}},
    };
    for (const Case& c : cases) {
        m_doc = std::make_unique<CImportTestDoc>();
        auto dialog = Run(c.file);
        EXPECT_EQ(dialog->m_nLastRunResult, 1) << c.file;
        EXPECT_EQ(AllNames(), c.names) << c.file;
        for (const std::string& family : c.families)
            EXPECT_EQ(Family(family.substr(0, family.find('|')).c_str()), family) << c.file;
        const std::string report = S(dialog->m_strReport);
        for (const std::string& line : c.reportLines)
            EXPECT_NE(report.find(line), std::string::npos) << c.file << ": " << line << "\n" << report;
    }
}

// Fields mapped to tags take the values of their lines; a field mapped to NAME takes the
// name line as it stands and the individual still has its name.
TEST_F(GedcomImport, FieldsMappedToTagsTakeTheirLines)
{
    CStringArray fields;
    fields.Add(Field("NAME", kAnimalFieldTattoo));
    fields.Add(Field("_colour", kAnimalFieldRegNo));
    auto dialog = Run("09_user_tags.ged", &fields);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 3);
    const LONG drift = Find(Animals(), kAnimalFieldName, "Drift Moor");
    ASSERT_NE(drift, N);
    EXPECT_EQ(Text(Animals(), drift, kAnimalFieldTattoo), "Drift /Moor/");
    // Tags compare without regard to case.
    EXPECT_EQ(Text(Animals(), drift, kAnimalFieldRegNo), "Blue roan");
    EXPECT_EQ(Family("Fable Moor"), "Fable Moor|Drift Moor|Eddy Moor");
    const std::string report = S(dialog->m_strReport);
    // What no field took is counted by its path; the mapped ones are not.
    EXPECT_NE(report.find("Tags of individuals not imported:\r\n    _COLOUR|_SHADE: 1\r\n    _MARNM: 1\r\n"
                          "    _UID: 1\r\n"),
              std::string::npos)
        << report;
}

TEST_F(GedcomImport, AFileThatCannotBeOpenedIsReported)
{
    auto dialog = Run("no-such-file.ged");
    EXPECT_NE(dialog->m_nLastRunResult, 1);
    bool shown = false;
    for (const std::string& box : boxes)
        shown = shown || box.find("no-such-file.ged") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(Count(Animals()), 0);
    EXPECT_TRUE(dialog->m_strReport.IsEmpty());
}

// The four-generation family in which a grandfather and his son are both Martin Smith, two
// brothers Hjalmar Smith and a great-grandfather and his great-grandson Ingeman Smith: 43
// individuals give 43 animals, each with its own father and mother, and the report names
// the three given names of their own. The automatic run ends by itself.
TEST_F(GedcomImport, IndividualsWhoShareANameAreAnimalsOfTheirOwn)
{
    auto dialog = Run("21_repeated_names.ged");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 43);
    EXPECT_EQ(Family("Ingeman Smith"), "Ingeman Smith|-|-");
    EXPECT_EQ(Family("Martin Smith"), "Martin Smith|Ingeman Smith|Anna Berg");
    EXPECT_EQ(Family("Martin Smith (1901)"), "Martin Smith (1901)|Martin Smith|Karin Lund");
    EXPECT_EQ(Family("Hjalmar Smith"), "Hjalmar Smith|Martin Smith|Karin Lund");
    EXPECT_EQ(Family("Hjalmar Smith (1906)"), "Hjalmar Smith (1906)|Martin Smith|Karin Lund");
    EXPECT_EQ(Family("Ingeman Smith (1929)"), "Ingeman Smith (1929)|Martin Smith (1901)|Brita Lund");
    EXPECT_EQ(Family("Karl Smith"), "Karl Smith|Martin Smith (1901)|Brita Lund");
    EXPECT_EQ(Family("Nora Smith"), "Nora Smith|Hjalmar Smith (1906)|Rut Ek");
    EXPECT_EQ(Family("Per Smith"), "Per Smith|Karl Smith|Gun Ahl");
    // 30 of the 43 are children of a family of the file, and every one has both parents.
    int withFather = 0, withMother = 0;
    for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = Animals().m_allocated.FindNext(n + 1)) {
        withFather += Link(Animals(), n, kAnimalFieldFather) != N ? 1 : 0;
        withMother += Link(Animals(), n, kAnimalFieldMother) != N ? 1 : 0;
    }
    EXPECT_EQ(withFather, 30);
    EXPECT_EQ(withMother, 30);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals in the file: 43\r\n")) << report;
    EXPECT_TRUE(Has(report, "Individuals imported: 43 ")) << report;
    EXPECT_TRUE(Has(report, "Individuals skipped: 0\r\n")) << report;
    EXPECT_FALSE(Has(report, "merged")) << report;
    EXPECT_TRUE(Has(report,
                    "their name (their children have them as parent by that name): 3\r\n"
                    "    @I16@ (line 104) \"Martin Smith\" is \"Martin Smith (1901)\" (@I7@ has the name)\r\n"
                    "    @I18@ (line 119) \"Hjalmar Smith\" is \"Hjalmar Smith (1906)\" (@I17@ has the name)\r\n"))
        << report;
}

// Imported again into the same database, each individual merges into the animal it became:
// no new animal, the same 43, and the counts still add up to the individuals of the file.
TEST_F(GedcomImport, ImportedAgainEachIndividualFindsItsOwnAnimal)
{
    Run("21_repeated_names.ged");
    ASSERT_EQ(Count(Animals()), 43);
    auto again = Run("21_repeated_names.ged");
    EXPECT_EQ(Count(Animals()), 43);
    EXPECT_EQ(Family("Ingeman Smith (1929)"), "Ingeman Smith (1929)|Martin Smith (1901)|Brita Lund");
    const std::string report = S(again->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals imported: 0 ")) << report;
    EXPECT_TRUE(Has(report, "Individuals merged into animals of the same name already in the database: 43\r\n"))
        << report;
    EXPECT_TRUE(Has(report, "Individuals skipped: 0\r\n")) << report;
}

// Czech, Polish and Greek names: the same stored names from UTF-8, UTF-16 and ANSEL (which
// has no Greek), two Greek names alike once folded are two animals, and the report counts
// the values whose letters the database cannot hold.
TEST_F(GedcomImport, LettersOutsideTheCodePageAreFoldedAndReported)
{
    struct Case {
        const char* file;
        int animals;
        const char* reportLine;
    };
    for (const Case& c :
         {Case{"22_letters_utf8.ged", 6,
               "Values with letters the database's character set does not have: 6 (6 letters written as their base "
               "letter, 33 as \"?\")\r\n    @I1@ (line 7) NAME: Anton\xEDn Dvor\xE1k\r\n"},
          Case{"23_letters_utf16.ged", 6,
               "Values with letters the database's character set does not have: 6 (6 letters written as their base "
               "letter, 33 as \"?\")\r\n"},
          Case{"24_letters_ansel.ged", 3,
               "Values with letters the database's character set does not have: 3 (6 letters written as their base "
               "letter, 0 as \"?\")\r\n    @I1@ (line 7) NAME: Anton\xEDn Dvor\xE1k\r\n"
               "    @I2@ (line 10) NAME: Lucja Z\xF3lkiewska\r\n    @I3@ (line 13) NAME: Bedrich Dvor\xE1k\r\n"}}) {
        m_doc = std::make_unique<CImportTestDoc>();
        auto dialog = Run(c.file);
        EXPECT_EQ(dialog->m_nLastRunResult, 1) << c.file;
        EXPECT_EQ(Count(Animals()), c.animals) << c.file;
        EXPECT_EQ(Family("Bedrich Dvor\xE1k"), "Bedrich Dvor\xE1k|Anton\xEDn Dvor\xE1k|Lucja Z\xF3lkiewska") << c.file;
        if (c.animals == 6) {
            EXPECT_EQ(Family("????? ????? (1990)"), "????? ????? (1990)|??????? ??????|????? ?????") << c.file;
            EXPECT_NE(Find(Animals(), kAnimalFieldName, "????? ?????"), N) << c.file;
        }
        const std::string report = S(dialog->m_strReport);
        EXPECT_TRUE(Has(report, c.reportLine)) << c.file << "\n" << report;
        EXPECT_TRUE(Has(report, "Individuals imported: " + std::to_string(c.animals) + " ")) << report;
        // The report says it: no box besides.
        EXPECT_TRUE(boxes.empty()) << boxes[0];
    }
}

// A file whose header declares the IBM PC's set ("1 CHAR IBMPC") is read as code page 437:
// the bytes 0x82, 0x94, 0x81 and 0xE1 are é, ö, ü and ß there (in Windows-1252 they would be
// a low quote, a closing quote, nothing and á). The report names the set; a set the import
// does not know is named too, with how it was read.
TEST_F(GedcomImport, AnIbmPcFileIsReadAsCodePage437AndAnUnknownSetIsNamed)
{
    auto dialog = Run("30_ibmpc.ged");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Family("J\xFCrgen Stra\xDF"
                     "e"),
              "J\xFCrgen Stra\xDF"
              "e|Jean Fr\xE9mont|Greta B\xF6hm");
    std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "30_ibmpc.ged (IBMPC, code page 437)\r\n")) << report;
    EXPECT_FALSE(Has(report, "Values with letters the database's character set does not have")) << report;
    EXPECT_TRUE(boxes.empty()) << boxes[0];

    dialog = Run("31_unknown_character_set.ged");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report,
                    "31_unknown_character_set.ged (the header names the character set \"MACINTOSH\", which "
                    "this import does not know: read as ANSI)\r\n"))
        << report;
}

// A child that only its own FAMC line places in a family gets that family's parents; the
// report says where each child's parents came from when the file is not plain about it.
TEST_F(GedcomImport, AChildPlacedOnlyByItsFamcLineHasItsParents)
{
    auto dialog = Run("25_famc_only.ged");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Family("Cress Wold"), "Cress Wold|Alder Wold|Briar Wold");
    EXPECT_EQ(Family("Dune Wold"), "Dune Wold|Elm Wold|Briar Wold");
    EXPECT_EQ(Family("Fen Wold"), "Fen Wold|-|-");
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report,
                    "Parents and FAMC lines: 3\r\n    @I3@ (line 18): the family @F1@ does not list it as "
                    "a child; its parents are taken from its FAMC line\r\n"))
        << report;
}

// The first NAME is the animal's name; the others are listed.
TEST_F(GedcomImport, AnIndividualIsImportedUnderItsFirstName)
{
    auto dialog = RunText("0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Ed /Tester/\n1 NAME Eddie /Tester/\n1 SEX M\n"
                          "0 TRLR\n");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(AllNames(), (std::set<std::string>{"Ed Tester"}));
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report,
                    "Further names, not imported (an individual's first NAME is its name): 1\r\n"
                    "    @I1@ (line 3) Ed Tester: also Eddie Tester\r\n"))
        << report;
}

// A date mapped to the date of birth with the field's default settings reads in GEDCOM's
// own form; an approximate one keeps its year; one that does not read is left empty and
// listed.
TEST_F(GedcomImport, DatesAreReadInTheirGedcomForm)
{
    CStringArray fields;
    CString birth;
    birth.Format("+BIRT|DATE;%d;0;1;1;", kAnimalFieldDateOfBirth);
    fields.Add(birth);
    auto dialog = RunText("0 HEAD\n1 CHAR ASCII\n"
                          "0 @I1@ INDI\n1 NAME Ash\n1 BIRT\n2 DATE 12 MAR 1998\n"
                          "0 @I2@ INDI\n1 NAME Birch\n1 BIRT\n2 DATE ABT 1990\n"
                          "0 @I3@ INDI\n1 NAME Cedar\n1 BIRT\n2 DATE spring 1998\n0 TRLR\n",
                          &fields);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    auto born = [&](const char* name) {
        CRecord* r = Animals().GetRecord(Find(Animals(), kAnimalFieldName, name));
        return r && !r->IsFieldNotSet(kAnimalFieldDateOfBirth) ? r->GetDateOr(kAnimalFieldDateOfBirth, DateValue())
                                                               : DateValue();
    };
    EXPECT_EQ(born("Ash"), DateValue(1998, 3, 12));
    EXPECT_EQ(born("Birch"), DateValue(1990, 0, 0));
    EXPECT_EQ(born("Cedar"), DateValue());
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report,
                    "Dates that could not be read, left empty: 1\r\n    @I3@ (line 11) BIRT|DATE: spring "
                    "1998\r\n"))
        << report;
    EXPECT_TRUE(boxes.empty()) << boxes[0];
}

// An individual the engine cannot place (here its father would be its own descendant, as
// the database already holds them) is passed over and listed with its identifier; the
// automatic run goes on by itself and the counts add up.
TEST_F(GedcomImport, AnAutomaticRunPassesOverWhatItCannotPlace)
{
    const DWORD birch = AddAnimal("Birch");
    AddAnimal("Ash", [birch](CRecord& r) { r.SetLink(kAnimalFieldFather, birch); });
    // A run that stopped to ask would wait for the user: the user closes the box and
    // cancels the run, which then keeps nothing.
    auto cancelRun = [this] {
        VlCallWhenNoModalLoop([this] {
            if (m_pRunning && m_pRunning->m_pImporting)
                m_pRunning->m_pImporting->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
    };
    const VlMessageBoxHook oldBox = VlSetMessageBoxHook([this, cancelRun](const char* text, const char*, UINT) {
        boxes.emplace_back(text ? text : "");
        cancelRun();
        return IDOK;
    });
    const VlModalDialogHook oldDialog = VlSetModalDialogHook([this, cancelRun](CDialog* d) {
        // The report at the end is no question.
        if (auto* box = dynamic_cast<CMyMessageBoxDlg*>(d)) {
            boxes.emplace_back(box->m_strText.GetString());
            cancelRun();
        }
        d->EndDialog(IDOK);
    });
    auto dialog = RunText("0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Ash\n1 SEX M\n0 @I2@ INDI\n1 NAME Birch\n"
                          "1 SEX M\n0 @I3@ INDI\n1 NAME Cedar\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(Count(Animals()), 3);
    EXPECT_EQ(Family("Birch"), "Birch|-|-");
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals in the file: 3\r\n")) << report;
    EXPECT_TRUE(Has(report, "Individuals imported: 1 ")) << report;
    EXPECT_TRUE(Has(report,
                    "merged into animals of the same name already in the database: 1\r\n    @I1@ (line 3) "
                    "Ash: into 'Ash'\r\n"))
        << report;
    EXPECT_TRUE(Has(report, "Individuals skipped: 1\r\n    @I2@ (line 6): Unable to import record: ")) << report;
    VlSetModalDialogHook(oldDialog);
    VlSetMessageBoxHook(oldBox);
}

// An individual whose family as a child is its family as a parent names itself as its own
// mother. She is imported with her father, the link to herself is left empty, and the
// report says so, in the words a link that would close a longer circle is told; the
// automatic run shows no box. The report lists her with the parents she has: her father,
// not herself.
TEST_F(GedcomImport, AnIndividualThatIsItsOwnParentIsReported)
{
    const fs::path file = fs::path(std::getenv("VELLORY_TEST_TMP")) / "own-parent.ged";
    std::ofstream(file, std::ios::binary) << "0 HEAD\n1 CHAR ASCII\n"
                                             "0 @I1@ INDI\n1 NAME Zara /Rose/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F1@\n"
                                             "0 @I2@ INDI\n1 NAME Bruno /Rose/\n1 SEX M\n1 FAMS @F1@\n"
                                             "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I1@\n0 TRLR\n";
    auto dialog = Run(file.string().c_str());
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 2);
    EXPECT_EQ(Family("Zara Rose"), "Zara Rose|Bruno Rose|-");
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    const std::string report = S(dialog->m_strReport);
    EXPECT_NE(report.find("    Zara Rose (Bruno Rose x -)\r\n"), std::string::npos) << report;
    const std::size_t links = report.find("Links left empty: 1\r\n    The ");
    ASSERT_NE(links, std::string::npos) << report;
    const std::string line = report.substr(links, report.find("\r\n", links + 25) - links);
    EXPECT_NE(line.find("of 'Zara Rose' was left empty: "), std::string::npos) << line;
    EXPECT_NE(line.find("cannot be its own"), std::string::npos) << line;
}

// An individual listed before both its parents has them linked at the end of the pass. Where
// one of them would be its own descendant (the file also gives the individual as that
// parent's parent), that link alone is left empty and reported, whichever of the two it is;
// the other parent is linked.
TEST_F(GedcomImport, AChildListedBeforeItsParentsKeepsTheParentThatIsNoDescendant)
{
    struct Case {
        // The family that makes the ring: the father's or the mother's own family names the
        // child as that parent's father or mother.
        const char* ring;
        const char* family;
        const char* listed;
        const char* left;
    };
    const Case cases[] = {
        {"0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n", "Cedar Wold|-|Birch Wold", "    Cedar Wold (- x Birch Wold)\r\n",
         "The Sire of 'Cedar Wold' was left empty: The vivezud 'Cedar Wold' cannot be saved: its Sire 'Ash Wold' "
         "descends from it, and no vivezud can be its own ancestor."},
        {"0 @F2@ FAM\n1 WIFE @I1@\n1 CHIL @I3@\n", "Cedar Wold|Ash Wold|-", "    Cedar Wold (Ash Wold x -)\r\n",
         "The Dam of 'Cedar Wold' was left empty: The vivezud 'Cedar Wold' cannot be saved: its Dam 'Birch Wold' "
         "descends from it, and no vivezud can be its own ancestor."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // Each case in a database of its own.
        m_doc = std::make_unique<CImportTestDoc>();
        auto dialog = RunText(std::string("0 HEAD\n1 CHAR ASCII\n"
                                          "0 @I1@ INDI\n1 NAME Cedar /Wold/\n1 FAMC @F1@\n"
                                          "0 @I2@ INDI\n1 NAME Ash /Wold/\n1 SEX M\n1 FAMS @F1@\n"
                                          "0 @I3@ INDI\n1 NAME Birch /Wold/\n1 SEX F\n1 FAMS @F1@\n"
                                          "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n") +
                              c.ring + "0 TRLR\n");
        EXPECT_EQ(dialog->m_nLastRunResult, 1);
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        EXPECT_EQ(Count(Animals()), 3);
        EXPECT_EQ(Family("Cedar Wold"), c.family);
        const std::string report = S(dialog->m_strReport);
        EXPECT_TRUE(Has(report, "Individuals imported: 3 ")) << report;
        EXPECT_TRUE(Has(report, c.listed)) << report;
        const std::size_t links = report.find("Links left empty: 1\r\n    ");
        ASSERT_NE(links, std::string::npos) << report;
        const std::size_t from = links + std::strlen("Links left empty: 1\r\n    ");
        const std::string line = report.substr(from, report.find("\r\n", from) - from);
        EXPECT_EQ(line, c.left);
    }
}

// Three sires each listed before his own sire, in a ring: Oak's sire is Elm, Elm's is Yew and
// Yew's is Oak. Only Yew's sire is known when he is read; Oak's and Elm's are linked at the
// end of the pass, one after the other. Oak takes Elm (Elm has no sire yet); Elm, whom
// nobody linked to before that pass, is now Oak's sire, and Yew descends from him through
// Oak: Yew is refused as Elm's sire, with the words a longer ring gets. A young animal given
// its parents at the end of the pass (Birch) has them linked.
TEST_F(GedcomImport, AParentLinkedAtTheEndOfThePassIsStillRefusedAsItsOwnAncestor)
{
    auto dialog = RunText("0 HEAD\n1 CHAR ASCII\n"
                          "0 @I4@ INDI\n1 NAME Birch /Ring/\n1 SEX F\n1 FAMC @F4@\n"
                          "0 @I1@ INDI\n1 NAME Oak /Ring/\n1 SEX M\n1 FAMC @F1@\n"
                          "0 @I2@ INDI\n1 NAME Elm /Ring/\n1 SEX M\n1 FAMC @F2@\n"
                          "0 @I3@ INDI\n1 NAME Yew /Ring/\n1 SEX M\n1 FAMC @F3@\n"
                          "0 @I5@ INDI\n1 NAME Ash /Ring/\n1 SEX F\n"
                          "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
                          "0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I2@\n"
                          "0 @F3@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n"
                          "0 @F4@ FAM\n1 HUSB @I1@\n1 WIFE @I5@\n1 CHIL @I4@\n0 TRLR\n");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(Count(Animals()), 5);
    EXPECT_EQ(Family("Oak Ring"), "Oak Ring|Elm Ring|-");
    EXPECT_EQ(Family("Elm Ring"), "Elm Ring|-|-");
    EXPECT_EQ(Family("Yew Ring"), "Yew Ring|Oak Ring|-");
    EXPECT_EQ(Family("Birch Ring"), "Birch Ring|Oak Ring|Ash Ring");
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals imported: 5 ")) << report;
    const std::size_t links = report.find("Links left empty: 1\r\n    ");
    ASSERT_NE(links, std::string::npos) << report;
    const std::size_t from = links + std::strlen("Links left empty: 1\r\n    ");
    EXPECT_EQ(report.substr(from, report.find("\r\n", from) - from),
              "The Sire of 'Elm Ring' was left empty: The vivezud 'Elm Ring' cannot be saved: its Sire 'Yew Ring' "
              "descends from it, and no vivezud can be its own ancestor.");
}

// Children listed before their parents, with so many individuals between that their
// records are put back in their packed form during the pass (every added record is, at each
// trim), are given their parents at its end all the same. Cub's dam, listed before him, is
// linked at once; his sire Rook, listed after the others, is Cub's own son, so that link
// alone is refused and Cub keeps his name and his dam. Bud takes both her parents, and after
// the commit the lists by sire and by dam show each animal under its parent.
TEST_F(GedcomImport, ChildrenPutAwayDuringThePassGetTheirParentsOrKeepWhatTheyHad)
{
    Animals().m_nHighWater = 0;
    Animals().m_nLowWater = 0;
    std::string text = "0 HEAD\n1 CHAR ASCII\n"
                       "0 @I1@ INDI\n1 NAME Mira /Glen/\n1 SEX F\n"
                       "0 @I2@ INDI\n1 NAME Cub /Glen/\n1 SEX M\n1 FAMC @F1@\n"
                       "0 @I3@ INDI\n1 NAME Bud /Glen/\n1 SEX F\n1 FAMC @F2@\n";
    for (int i = 1; i <= 150; ++i)
        text += "0 @X" + std::to_string(i) + "@ INDI\n1 NAME Filler " + std::to_string(i) + "\n1 SEX F\n";
    text += "0 @I4@ INDI\n1 NAME Rook /Glen/\n1 SEX M\n1 FAMC @F3@\n"
            "0 @I5@ INDI\n1 NAME Wren /Glen/\n1 SEX F\n"
            "0 @F1@ FAM\n1 HUSB @I4@\n1 WIFE @I1@\n1 CHIL @I2@\n"
            "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I3@\n"
            "0 @F3@ FAM\n1 HUSB @I2@\n1 CHIL @I4@\n0 TRLR\n";
    auto dialog = RunText(text);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(Count(Animals()), 155);
    EXPECT_EQ(Family("Cub Glen"), "Cub Glen|-|Mira Glen");
    EXPECT_EQ(Family("Bud Glen"), "Bud Glen|Rook Glen|Wren Glen");
    EXPECT_EQ(Family("Rook Glen"), "Rook Glen|Cub Glen|-");
    EXPECT_EQ(Family("Filler 75"), "Filler 75|-|-");
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals imported: 155 ")) << report.substr(0, 400);
    const std::size_t links = report.find("Links left empty: 1\r\n    ");
    ASSERT_NE(links, std::string::npos) << report;
    const std::size_t from = links + std::strlen("Links left empty: 1\r\n    ");
    EXPECT_EQ(report.substr(from, report.find("\r\n", from) - from),
              "The Sire of 'Cub Glen' was left empty: The vivezud 'Cub Glen' cannot be saved: its Sire 'Rook Glen' "
              "descends from it, and no vivezud can be its own ancestor.");
    // The lists, in their order, of the animals with a sire and with a dam: by the parent's
    // name, then their own.
    auto listed = [&](const char* list, int parent) {
        std::vector<std::string> names;
        CRecordIndex* index = Animals().GetIndex(list);
        if (!index)
            return names;
        for (LONG p = 0; p < index->GetCount(); ++p)
            if (Link(Animals(), LONG(index->GetAt(p)), parent) != N)
                names.push_back(Name(LONG(index->GetAt(p))));
        return names;
    };
    EXPECT_EQ(listed("father", kAnimalFieldFather), (std::vector<std::string>{"Rook Glen", "Bud Glen"}));
    EXPECT_EQ(listed("mother", kAnimalFieldMother), (std::vector<std::string>{"Cub Glen", "Bud Glen"}));
}

// Into a database that already holds an animal, the records of the pass are not all known
// to the import: a child listed before its parents finds them, imported later in the pass,
// by a search at the end of it, and no second father or mother is made.
TEST_F(GedcomImport, AChildListedBeforeItsParentsFindsThemInADatabaseThatHeldAnimals)
{
    AddAnimal("Oak Wold");
    auto dialog = RunText("0 HEAD\n1 CHAR ASCII\n"
                          "0 @I1@ INDI\n1 NAME Cedar /Wold/\n1 FAMC @F1@\n"
                          "0 @I2@ INDI\n1 NAME Ash /Wold/\n1 SEX M\n1 FAMS @F1@\n"
                          "0 @I3@ INDI\n1 NAME Birch /Wold/\n1 SEX F\n1 FAMS @F1@\n"
                          "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n0 TRLR\n");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(AllNames(), (std::set<std::string>{"Oak Wold", "Cedar Wold", "Ash Wold", "Birch Wold"}));
    EXPECT_EQ(Count(Animals()), 4);
    EXPECT_EQ(Family("Cedar Wold"), "Cedar Wold|Ash Wold|Birch Wold");
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals imported: 3 ")) << report;
}

// The same with a name of 40,000 letters, cut to what the field holds: the report quotes as
// much of it as anybody reads, and still says what was left empty and why.
TEST_F(GedcomImport, AVeryLongNameIsQuotedShortInTheReport)
{
    const std::string name(40000, 'z');
    auto dialog = RunText("0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME " + name +
                          "\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I1@\n0 TRLR\n");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0].substr(0, 300);
    const std::string report = S(dialog->m_strReport);
    const std::size_t left = report.find("' was left empty: ");
    ASSERT_NE(left, std::string::npos) << report.substr(0, 2000);
    const std::size_t start = report.rfind("\r\n", left) + 2;
    const std::string line = report.substr(start, report.find("\r\n", left) - start);
    EXPECT_EQ(line.rfind("    The ", 0), 0u) << line.substr(0, 300);
    EXPECT_LT(line.size(), 1000u) << line.substr(0, 300);
    EXPECT_NE(line.find(std::string(200, 'z') + "...' was left empty: "), std::string::npos) << line;
    EXPECT_NE(line.find("cannot be its own"), std::string::npos) << line;
    EXPECT_LT(report.size(), 8000u);
}

// A file written by another program gives an individual FAMC lines for the families it
// heads. Such a line is no family it comes from: it is ignored and the report says so, so
// that nobody becomes their own father; a further FAMC line naming a family it does come
// from gives its parents. No box stops the automatic run.
TEST_F(GedcomImport, AFamcLineNamingAFamilyTheIndividualHeadsIsIgnoredAndReported)
{
    auto dialog = Run("26_famc_own_family.ged");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(AllNames(), (std::set<std::string>{"Andrew May", "Bella May", "Cyrus May"}));
    EXPECT_EQ(Family("Andrew May"), "Andrew May|-|-");
    EXPECT_EQ(Family("Bella May"), "Bella May|Cyrus May|-");
    EXPECT_EQ(Family("Cyrus May"), "Cyrus May|-|-");
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "    Andrew May\r\n")) << report;
    EXPECT_FALSE(Has(report, "Andrew May (")) << report;
    EXPECT_TRUE(Has(report, "    Bella May (Cyrus May x -)\r\n")) << report;
    EXPECT_TRUE(Has(report,
                    "Parents and FAMC lines: 4\r\n"
                    "    @I1@ (line 10): its FAMC line names the family @F1@, in which it is itself a parent; the "
                    "line is ignored\r\n"
                    "    @I1@ (line 10): none of its FAMC lines names a family it comes from; it is imported without "
                    "parents\r\n"
                    "    @I2@ (line 15): its FAMC line names the family @F2@, in which it is itself a parent; the "
                    "line is ignored\r\n"
                    "    @I2@ (line 16): the family @F3@ does not list it as a child; its parents are taken from its "
                    "FAMC line\r\n"))
        << report;
    EXPECT_FALSE(Has(report, "Links left empty")) << report;
}

// Two or three animals that the file's families make each other's ancestors in a ring: no
// circle is stored, and the one link left out is named in the report with its reason; the
// automatic run shows no box, and every other link of the ring stands.
TEST_F(GedcomImport, ARingOfAncestorsLeavesOneLinkEmptyAndReportsIt)
{
    struct Case {
        const char* file;
        std::vector<std::string> families;
    };
    const Case cases[] = {
        {"27_ring_of_two.ged", {"Ash Ring", "Birch Ring"}},
        {"28_ring_of_three.ged", {"Ash Ring", "Birch Ring", "Cedar Ring"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_doc = std::make_unique<CImportTestDoc>();
        boxes.clear();
        auto dialog = Run(c.file);
        EXPECT_EQ(dialog->m_nLastRunResult, 1);
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        EXPECT_EQ(Count(Animals()), LONG(c.families.size()));
        // The links held: one fewer than the file gives, one per animal.
        int held = 0;
        std::string left;
        for (const std::string& name : c.families) {
            const LONG n = Find(Animals(), kAnimalFieldName, name.c_str());
            const bool has = Link(Animals(), n, kAnimalFieldFather) != N || Link(Animals(), n, kAnimalFieldMother) != N;
            held += has ? 1 : 0;
            if (!has)
                left = name;
        }
        EXPECT_EQ(held, int(c.families.size()) - 1);
        const std::string report = S(dialog->m_strReport);
        const std::size_t links = report.find("Links left empty: 1\r\n    The ");
        ASSERT_NE(links, std::string::npos) << report;
        const std::string line = report.substr(links, report.find("\r\n", links + 25) - links);
        EXPECT_NE(line.find("of '" + left + "' was left empty: "), std::string::npos) << line;
        EXPECT_NE(line.find("its own"), std::string::npos) << line;
        // The animal is listed among those imported without the parent it was refused (the
        // file gives it no other).
        EXPECT_TRUE(Has(report, "\r\n    " + left + "\r\n")) << report;
        EXPECT_FALSE(Has(report, "\r\n    " + left + " (")) << report;
    }
}

// Dates other programs write that read as their standard form: a calendar escape after the
// qualifier or before each date of a range, and the qualifiers with a full stop. A date
// that is no date at all is still listed as left empty.
TEST_F(GedcomImport, QualifiedDatesOfOtherProgramsAreRead)
{
    CStringArray fields;
    CString birth;
    birth.Format("+BIRT|DATE;%d;0;1;1;", kAnimalFieldDateOfBirth);
    fields.Add(birth);
    auto dialog = Run("29_qualified_dates.ged", &fields);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    const std::pair<const char*, int> born[] = {
        {"Alder Orchard", 1770}, {"Beech Orchard", 1690},   {"Cherry Orchard", 1850}, {"Damson Orchard", 1900},
        {"Elder Orchard", 1800}, {"Filbert Orchard", 1820}, {"Gean Orchard", 1830}};
    for (const auto& [name, year] : born) {
        CRecord* r = Animals().GetRecord(Find(Animals(), kAnimalFieldName, name));
        ASSERT_TRUE(r) << name;
        EXPECT_EQ(r->GetDateOr(kAnimalFieldDateOfBirth, DateValue()), DateValue(year, 0, 0)) << name;
    }
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report,
                    "Dates that could not be read, left empty: 1\r\n    @I8@ (line 32) BIRT|DATE: in the "
                    "spring\r\n"))
        << report;
}

TEST(GedcomImportOptions, SettingsStringRoundTripAndDamage)
{
    CGedcomImportOptions options;
    options.m_importFields.Add("+BIRT|DATE;30;0;1;1;A:dd/mm/yyyy");
    options.m_importFields.Add("+NOTE;5;0;1;1;");
    options.m_bNamesIncludeTitles = 1;
    options.m_bTagInserted = 1;
    const CString text = options.ToString();
    CGedcomImportOptions read;
    ASSERT_TRUE(read.FromString(text));
    ASSERT_EQ(read.m_importFields.GetSize(), 2);
    EXPECT_EQ(S(read.m_importFields[0]), "+BIRT|DATE;30;0;1;1;A:dd/mm/yyyy");
    EXPECT_EQ(read.m_bNamesIncludeTitles, 1);
    EXPECT_EQ(read.m_bTagInserted, 1);
    EXPECT_EQ(S(read.ToString()), S(text));

    // Anything but four items beginning with "a" gives the defaults.
    for (const char* damaged : {"", "garbage", "a1,a", "a2,1,1,ab"}) {
        CGedcomImportOptions bad;
        bad.m_bNamesIncludeTitles = 1;
        bad.m_importFields.Add("x");
        EXPECT_FALSE(bad.FromString(damaged)) << damaged;
        EXPECT_EQ(bad.m_bNamesIncludeTitles, 0) << damaged;
        EXPECT_EQ(bad.m_importFields.GetSize(), 0) << damaged;
    }
}

} // namespace

namespace {

// An import of 1005 individuals: all of them are animals and counted, the report lists the
// first thousand by name (with their parents) and tells how many more there are.
TEST_F(GedcomImport, TheReportListsTheFirstThousandImportedAndCountsTheRest)
{
    std::string text = "0 HEAD\n1 CHAR ASCII\n";
    for (int i = 1; i <= 1005; ++i)
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Vivezud " + std::to_string(i) + "\n1 SEX " +
            (i % 2 ? "M" : "F") + "\n";
    // The first individual is the child of the last two.
    text += "0 @F1@ FAM\n1 HUSB @I1005@\n1 WIFE @I1004@\n1 CHIL @I1@\n0 TRLR\n";
    auto dialog = RunText(text);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 1005);
    EXPECT_EQ(Family("Vivezud 1"), "Vivezud 1|Vivezud 1005|Vivezud 1004");
    const std::string report = S(dialog->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals imported: 1005 ")) << report.substr(0, 400);
    EXPECT_TRUE(Has(report, "\r\n    Vivezud 1 (Vivezud 1005 x Vivezud 1004)\r\n    Vivezud 2\r\n"));
    EXPECT_TRUE(Has(report, "\r\n    Vivezud 1000\r\n    ... and 5 more\r\n"));
    EXPECT_FALSE(Has(report, "Vivezud 1001\r\n"));
    EXPECT_TRUE(Has(report, "Individuals skipped: 0"));
}

// The same 1005 individuals, each with a second NAME, imported and then imported again: the
// further names, and on the second import the individuals merged, are counted whole and the
// first thousand of each listed, as the imported ones are. Individual i begins on line
// 4i - 1 (two lines of header, then four lines each).
TEST_F(GedcomImport, TheReportListsTheFirstThousandMergedAndFurtherNamesAndCountsTheRest)
{
    std::string text = "0 HEAD\n1 CHAR ASCII\n";
    for (int i = 1; i <= 1005; ++i)
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Vivezud " + std::to_string(i) + "\n1 NAME Other " +
            std::to_string(i) + "\n1 SEX " + (i % 2 ? "M" : "F") + "\n";
    text += "0 TRLR\n";
    auto first = RunText(text);
    EXPECT_EQ(first->m_nLastRunResult, 1);
    std::string report = S(first->m_strReport);
    EXPECT_TRUE(Has(report,
                    "Further names, not imported (an individual's first NAME is its name): 1005\r\n"
                    "    @I1@ (line 3) Vivezud 1: also Other 1\r\n"))
        << report.substr(0, 400);
    EXPECT_TRUE(Has(report, "    @I1000@ (line 3999) Vivezud 1000: also Other 1000\r\n    ... and 5 more\r\n"));
    EXPECT_FALSE(Has(report, "Other 1001"));

    auto again = RunText(text);
    EXPECT_EQ(Count(Animals()), 1005);
    report = S(again->m_strReport);
    EXPECT_TRUE(Has(report, "Individuals imported: 0 ")) << report.substr(0, 400);
    EXPECT_TRUE(Has(report,
                    "Individuals merged into animals of the same name already in the database: 1005\r\n"
                    "    @I1@ (line 3) Vivezud 1: into 'Vivezud 1'\r\n"));
    EXPECT_TRUE(Has(report, "    @I1000@ (line 3999) Vivezud 1000: into 'Vivezud 1000'\r\n    ... and 5 more\r\n"));
    EXPECT_FALSE(Has(report, "(line 4003) Vivezud 1001: into"));
    EXPECT_TRUE(Has(report, "Individuals skipped: 0\r\n"));
}

} // namespace

namespace {

// The file cut short after the first reading: the import stops with a message and keeps
// nothing, rather than importing part of the file as if it were all of it.
class CCutAfterFirstPassDlg : public CImportGedcomDlg {
public:
    using CImportGedcomDlg::CImportGedcomDlg;
    CString OpenSource(const char* fileName) override
    {
        const CString error = CImportGedcomDlg::OpenSource(fileName);
        fs::resize_file(fileName, fs::file_size(fileName) / 2);
        return error;
    }
};

TEST_F(GedcomImport, AFileCutShortDuringTheImportImportsNothing)
{
    const fs::path path = fs::path(std::getenv("VELLORY_TEST_TMP")) / "gedcom-cut.ged";
    fs::copy_file(fs::current_path() / "data" / "gedcom" / "16_four_generations.ged", path,
                  fs::copy_options::overwrite_existing);
    auto dialog = std::make_unique<CCutAfterFirstPassDlg>(m_doc.get(), nullptr);
    dialog->m_options.m_strFileName = path.string().c_str();
    dialog->m_bModeless = TRUE;
    dialog->m_bShowSummary = 0;
    ASSERT_TRUE(dialog->Create(IDD_IMPORT_GEDCOM, nullptr));
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_NE(dialog->m_nLastRunResult, 1);
    EXPECT_EQ(Count(Animals()), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(),
              "The GEDCOM file " + path.string() +
                  " could not be read to its end, or it changed while it was being imported.");
    EXPECT_TRUE(dialog->m_strReport.IsEmpty());
    dialog->DestroyWindow();
}

} // namespace

// A file that lists every child before its parents, as many files do: each parent is linked
// once the pass has ended. Ash and Birch both name Dusk and Elm; Dusk and his own father
// share a name (the father, later in the file, is given one of his own), and each child
// keeps the one its family names; Cedar's mother @I9@ is in no record of the file, so her
// link stays empty, the report shows it so, and nobody is made up for her.
TEST_F(GedcomImport, ChildrenListedBeforeTheirParentsGetEachTheirOwn)
{
    auto dialog = RunText("0 HEAD\n1 CHAR UTF-8\n"
                          "0 @I1@ INDI\n1 NAME Ash /Vale/\n1 SEX M\n1 FAMC @F1@\n"
                          "0 @I2@ INDI\n1 NAME Birch /Vale/\n1 SEX F\n1 FAMC @F1@\n"
                          "0 @I3@ INDI\n1 NAME Cedar /Vale/\n1 SEX F\n1 FAMC @F2@\n"
                          "0 @I4@ INDI\n1 NAME Dusk /Vale/\n1 SEX M\n1 BIRT\n2 DATE 2015\n1 FAMC @F3@\n"
                          "1 FAMS @F1@\n1 FAMS @F2@\n"
                          "0 @I5@ INDI\n1 NAME Elm /Vale/\n1 SEX F\n1 FAMS @F1@\n"
                          "0 @I6@ INDI\n1 NAME Dusk /Vale/\n1 SEX M\n1 BIRT\n2 DATE 2009\n1 FAMS @F3@\n"
                          "0 @I8@ INDI\n1 NAME Fir /Vale/\n1 SEX F\n1 FAMS @F3@\n"
                          "0 @F1@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I1@\n1 CHIL @I2@\n"
                          "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I9@\n1 CHIL @I3@\n"
                          "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I8@\n1 CHIL @I4@\n0 TRLR\n");
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    const std::string report = S(dialog->m_strReport);
    EXPECT_EQ(AllNames(),
              (std::set<std::string>{"Ash Vale", "Birch Vale", "Cedar Vale", "Dusk Vale", "Dusk Vale (2009)",
                                     "Elm Vale", "Fir Vale"}))
        << report;
    EXPECT_EQ(Family("Ash Vale"), "Ash Vale|Dusk Vale|Elm Vale");
    EXPECT_EQ(Family("Birch Vale"), "Birch Vale|Dusk Vale|Elm Vale");
    EXPECT_EQ(Family("Cedar Vale"), "Cedar Vale|Dusk Vale|-");
    EXPECT_EQ(Family("Dusk Vale"), "Dusk Vale|Dusk Vale (2009)|Fir Vale");
    EXPECT_EQ(Family("Dusk Vale (2009)"), "Dusk Vale (2009)|-|-");
    EXPECT_EQ(Family("Elm Vale"), "Elm Vale|-|-");
    EXPECT_EQ(Family("Fir Vale"), "Fir Vale|-|-");
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_TRUE(Has(report, "Individuals imported: 7 ")) << report;
    EXPECT_TRUE(Has(report, "    Cedar Vale (Dusk Vale x -)\r\n")) << report;
    EXPECT_TRUE(Has(report, "    Dusk Vale (Dusk Vale (2009) x Fir Vale)\r\n")) << report;
    EXPECT_TRUE(Has(report, "Individuals skipped: 0\r\n")) << report;
    // What the reader counted stays for the report after it let go of the file, before the
    // parents were linked: the file's set, its individuals, the rename (line 27 of the file)
    // and the records by kind.
    EXPECT_TRUE(Has(report, "(UTF-8)\r\n\r\n7 import records processed\r\n\r\nIndividuals in the file: 7\r\n"))
        << report;
    EXPECT_TRUE(Has(report, "    @I6@ (line 27) \"Dusk Vale\" is \"Dusk Vale (2009)\" (@I4@ has the name)\r\n"))
        << report;
    EXPECT_TRUE(Has(report, "    FAM: 3\r\n    HEAD: 1\r\n    INDI: 7\r\n")) << report;
    EXPECT_TRUE(Has(report, "    BIRT|DATE: 2\r\n")) << report;
}

// A file listing three thousand children before their parents, whose parents have long
// names: the links left until the end of the pass take more than a megabyte, so they wait
// in a temporary file (the program's folder of temporary files is made as at start), and
// every child still gets its own father and mother, every parent none.
TEST_F(GedcomImport, ChildrenBeforeManyParentsOfLongNamesGetEachTheirOwn)
{
    if (TempFilesFolder().IsEmpty()) {
        GetTempFilesFolder();
        std::atexit(FreeTempFileTable);
    }
    constexpr int kPairs = 1000;
    constexpr int kChildrenEach = 3;
    const std::string longPart(180, 'a');
    auto sire = [&](int i) { return "Sire " + std::to_string(i) + " " + longPart; };
    auto dam = [&](int i) { return "Dam " + std::to_string(i) + " " + longPart; };
    auto child = [&](int i, int k) { return "Pup " + std::to_string(i) + "-" + std::to_string(k); };
    std::string text = "0 HEAD\n1 CHAR UTF-8\n";
    for (int i = 0; i < kPairs; ++i)
        for (int k = 0; k < kChildrenEach; ++k)
            text += "0 @C" + std::to_string(i * kChildrenEach + k) + "@ INDI\n1 NAME " + child(i, k) +
                "\n1 SEX F\n1 FAMC @F" + std::to_string(i) + "@\n";
    for (int i = 0; i < kPairs; ++i)
        text += "0 @S" + std::to_string(i) + "@ INDI\n1 NAME " + sire(i) + "\n1 SEX M\n0 @D" + std::to_string(i) +
            "@ INDI\n1 NAME " + dam(i) + "\n1 SEX F\n";
    for (int i = 0; i < kPairs; ++i) {
        const std::string n = std::to_string(i);
        text += "0 @F" + n + "@ FAM\n1 HUSB @S" + n + "@\n1 WIFE @D" + n + "@\n";
        for (int k = 0; k < kChildrenEach; ++k)
            text += "1 CHIL @C" + std::to_string(i * kChildrenEach + k) + "@\n";
    }
    text += "0 TRLR\n";
    auto dialog = RunText(text);
    EXPECT_EQ(dialog->m_nLastRunResult, 1);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    std::map<std::string, std::string> families;
    for (LONG n = Animals().m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = Animals().m_allocated.FindNext(n + 1))
        families[Name(n)] =
            Name(Link(Animals(), n, kAnimalFieldFather)) + "|" + Name(Link(Animals(), n, kAnimalFieldMother));
    EXPECT_EQ(families.size(), std::size_t(kPairs * (kChildrenEach + 2)));
    for (int i = 0; i < kPairs; ++i) {
        for (int k = 0; k < kChildrenEach; ++k)
            ASSERT_EQ(families[child(i, k)], sire(i) + "|" + dam(i)) << child(i, k);
        ASSERT_EQ(families[sire(i)], "-|-");
        ASSERT_EQ(families[dam(i)], "-|-");
    }
    EXPECT_TRUE(Has(S(dialog->m_strReport), "Individuals imported: 5000 ")) << S(dialog->m_strReport).substr(0, 300);
}
