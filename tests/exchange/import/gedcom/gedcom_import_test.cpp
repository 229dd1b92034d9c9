// Import GEDCOM as the user runs it: a file of the fixtures imported into the animals, each
// with its father and mother linked; the individuals it passes over listed in the report
// with their reason, and nothing of them in the database; fields mapped to GEDCOM tags
// (NAME among them); the options' settings string.
#include "exchange/import/gedcom/gedcom_import_dlg.h"

#include "tests/exchange/import/import_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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
        dialog->m_options.m_strFileName = (fs::current_path() / "data" / "gedcom" / file).string().c_str();
        if (fields)
            dialog->m_options.m_importFields.Copy(*fields);
        dialog->m_bModeless = TRUE;
        dialog->m_bShowSummary = 0;
        EXPECT_TRUE(dialog->Create(IDD_IMPORT_GEDCOM, nullptr));
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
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

// An individual whose family as a child is its family as a parent names itself as its own
// mother. She is imported with her father, the link to herself is left empty, and the user
// is told so, as a link that would close a longer circle is told; the report lists her as
// the file gives her.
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
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("of 'Zara Rose' was left empty: "), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("cannot be its own"), std::string::npos) << boxes[0];
    const std::string report = S(dialog->m_strReport);
    EXPECT_NE(report.find("    Zara Rose (Bruno Rose x Zara Rose)\r\n"), std::string::npos) << report;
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
