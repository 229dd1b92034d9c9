// The ancestor reports: their field references, layout codes and built-in form texts, the
// linechaser listing, the animal's report fields written through the installed writer,
// and the form sets the animal kind offers.
#include "animals/animal_report_fields.h"
#include "pedigree/ancestor_collection.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/ancestry_form_types.h"
#include "pedigree_reports/ancestry_reports/ancestry_install.h"
#include "pedigree_reports/ancestry_reports/animal_report_details.h"
#include "store/fields/field_table.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"
#include "values/text/text_functions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace pedigree_printing;

namespace {

CStringArray Args(std::initializer_list<const char*> items)
{
    CStringArray out;
    for (const char* item : items)
        out.Add(item);
    return out;
}

std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> out;
    std::istringstream in(text.GetString());
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

TEST(AncestorReportSpec, FieldReferencesAsTheyAreParsed)
{
    const struct {
        const char* name;
        std::initializer_list<const char*> args;
        BOOL taken;
        int kind, sort, generations;
        const char* extra;
    } cases[] = {
        {"AllAncestors", {}, TRUE, 0, 0, 2, ""},
        {"commonancestors", {"BLOOD", "8"}, TRUE, 1, 3, 8, ""},
        {"AncestorAnalysis", {"Distance", "32", "<RegNo>", "ignored"}, TRUE, 2, 1, 32, "<RegNo>"},
        {"LinechaserInfo", {"SexLink", "4"}, TRUE, 3, 5, 4, ""},
        {"AllAncestors", {"Occurrences", "40"}, TRUE, 0, 4, 2, ""},
        {"AllAncestors", {"Hom", "eight"}, TRUE, 0, 2, 2, ""},
        {"AllAncestors", {"Nonsense", "1"}, TRUE, 0, 0, 2, ""},
        {"AllAncestors", {"Name", " 8"}, TRUE, 0, 0, 2, ""},
        {"Descendants", {"Name", "8"}, FALSE, 0, 0, 2, ""},
    };
    for (const auto& c : cases) {
        CAncestorReport report;
        EXPECT_EQ(report.ParseFieldSpec(c.name, Args(c.args)), c.taken) << c.name;
        EXPECT_EQ(report.m_nKind, c.kind) << c.name;
        EXPECT_EQ(report.m_nSortKey, c.sort) << c.name;
        EXPECT_EQ(report.m_nGenerations, c.generations) << c.name;
        EXPECT_EQ(report.m_strExtra, c.extra) << c.name;
    }
}

TEST(AncestorReportSpec, LayoutCodes)
{
    int kind = -1, sort = -1;
    EXPECT_EQ(MakeAncestorLayoutCode(3, 5), 23);
    EXPECT_TRUE(SplitAncestorLayoutCode(23, kind, sort));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(sort, 5);
    EXPECT_FALSE(SplitAncestorLayoutCode(24, kind, sort));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(sort, 0);
    EXPECT_FALSE(SplitAncestorLayoutCode(-1, kind, sort));
    EXPECT_EQ(kind, 0);
}

class AncestorReports : public PedigreePrintTest {
protected:
    void SetUp() override
    {
        PedigreePrintTest::SetUp();
        // Ash x Bee have Sid and Dot; Kit is the child of Sid x Dot.
        ash = Add("Ash", kSexMale);
        bee = Add("Bee", kSexFemale);
        sid = Add("Sid", kSexMale, ash, bee);
        dot = Add("Dot", kSexFemale, ash, bee);
        kit = Add("Kit", kSexFemale, sid, dot);
    }
    DWORD ash = N, bee = N, sid = N, dot = N, kit = N;
};

TEST_F(AncestorReports, BuiltInFormTexts)
{
    // An analysis sorted by blood; its generation text overrides the dialog's count.
    CString text = BuildAncestorsFormText("<FullTitledName>", 0, MakeAncestorLayoutCode(2, 3), 4, "6");
    EXPECT_EQ(text.Find("<FullTitledName> - Ancestors Analysis, 6 generations, sorted by "), 0) << text;
    EXPECT_NE(text.Find("\r\n\r\n{fDocument Table}<AncestorAnalysis,Blood,6>"), -1) << text;
    EXPECT_NE(text.Find("<InbreedingCoefficient>"), -1) << text;
    // The linechaser has no sorted-by part but keeps its sort word; 1 and 33 are no counts.
    for (const char* generationText : {"1", "33", ""}) {
        text = BuildAncestorsFormText("<FullTitledName>", 1, 3, 8, generationText);
        EXPECT_EQ(text.Find("<FullTitledName> - Linechaser Info, 8 generations\r\n"), 0) << text;
        EXPECT_NE(text.Find("<LinechaserInfo,Name,8>"), -1) << text;
        EXPECT_EQ(text.Find("sorted"), -1) << text;
    }
    // An invalid code builds the all-ancestors form by name.
    text = BuildAncestorsFormText("<FullTitledName>", 0, 24, 2, nullptr);
    EXPECT_NE(text.Find("<AllAncestors,Name,2>"), -1) << text;
}

TEST_F(AncestorReports, LinechaserOfAnAnimalAndOfAPair)
{
    CAnimalReportDetails details(&m_reg);
    CAncestorReport report;
    report.ParseFieldSpec("LinechaserInfo", Args({"Name", "2"}));
    CString text = WriteAnimalAncestorReport(report, &m_reg, kit, 0, 2, details);
    UnprotectText(text);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 9u) << text;
    EXPECT_EQ(lines[0].substr(0, 3), " F[") << "the subject's own sex letter and details";
    const std::vector<std::string> starts = {"--G1------", " M-Sid",    " F-Dot",    "--G2------",
                                             " M-Ash",     " F-Bee",    " M-Ash",    " F-Bee"};
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(lines[i + 1].substr(0, starts[i].size()), starts[i]) << i;

    // For a pair the first generation is the father and the mother themselves.
    text = WriteAncestorReport(report, &m_reg, sid, dot, details);
    const std::vector<std::string> pair = Lines(text);
    ASSERT_EQ(pair.size(), 8u) << text;
    EXPECT_EQ(pair[0], "--G1------");
    EXPECT_EQ(pair[1].substr(0, 6), " M-Sid");
    EXPECT_EQ(pair[2].substr(0, 6), " F-Dot");
    EXPECT_EQ(pair[4].substr(0, 6), " M-Ash");
}

TEST_F(AncestorReports, TheLinechaserStopsWithANoteOfWhatItLeftOut)
{
    CAnimalReportDetails details(&m_reg);
    CAncestorReport report;
    report.ParseFieldSpec("LinechaserInfo", Args({"Name", "14"}));
    const CString text = WriteAncestorReport(report, &m_reg, N, bee, details);
    // 14 generations hold 2^15 - 2 = 32766 positions; 16382 are listed.
    const std::vector<std::string> lines = Lines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "... 16384 more ancestor positions are not listed (at most 16382 are).");
    // The headers of generations 1 to 13: 2 + 4 + ... + 8192 = 16382 positions.
    EXPECT_EQ(lines.size(), 16382u + 14u + 1u);
}

TEST_F(AncestorReports, TheAnimalsReportFieldsAreWritten)
{
    InstallAncestryReports();
    AnimalReportSubject subject;
    subject.reg = &m_reg;
    subject.record = kit;
    subject.sexCode = 0;
    CString out;
    ASSERT_TRUE(WriteAnimalReportField("AncestorAnalysis", Args({"Name", "2"}), 0, subject, out));
    EXPECT_NE(out.Find("6 ancestors found, 4 unique, 2 common, theoretical maximum 6\r\n"), -1) << out;
    EXPECT_NE(out.Find("2 generations were full, most distant ancestor found at 2 generations\r\n"), -1) << out;
    ASSERT_TRUE(WriteAnimalReportField("CommonAncestors", Args({"Name", "2"}), 0, subject, out));
    EXPECT_EQ(out.Find("{k+}Ash{k-}, 2 occurrences, closest as Grandparent\r\n"), 0) << out;
    // A form's reference to the field reaches the same writer.
    CString expanded;
    m_reg.ExpandRecordTemplate(expanded, LONG(kit), "<CommonAncestors,Name,2>", "", "", kExpandForMarkup);
    EXPECT_EQ(expanded.Find("{k+}Ash{k-}, 2 occurrences"), 0) << expanded;
    // A name of no ancestor report is left to the other writers.
    EXPECT_FALSE(WriteAnimalReportField("NotAReport", Args({}), 0, subject, out));
}

TEST_F(AncestorReports, TheFormsTakeTheirTextFromTheAnimalKind)
{
    InstallAncestryReports();
    CGenerationCountOption option;
    option.m_nGenerations = 4;
    CString text;
    // A document form of the analysis by name: the animal titles it with its full name.
    CAncestorsFormType document;
    document.BuildReportText(text, &m_reg, nullptr, MakeAncestorLayoutCode(2, 0), option, "");
    EXPECT_EQ(text.Find("<FullTitledName> - Ancestors Analysis, 4 generations, sorted by name\r\n"), 0) << text;
    EXPECT_NE(text.Find("\r\n\r\n{fDocument Table}<AncestorAnalysis,Name,4>"), -1) << text;
    // A text form of the linechaser whose own generation text says 8.
    CAncestorsTextFormType textType("<FullTitledName>");
    textType.BuildReportText(text, &m_reg, nullptr, 3, option, "8");
    EXPECT_EQ(text.Find("<FullTitledName> - Linechaser Info, 8 generations\r\n"), 0) << text;
    EXPECT_NE(text.Find("<LinechaserInfo,Name,8>"), -1) << text;
    // The record itself answers the same.
    ASSERT_NE(m_reg.m_pPrototype, nullptr);
    EXPECT_EQ(m_reg.m_pPrototype->GetAncestorsFormText(1, 3, 4, 8), text);
    // A generation text that is no plain number leaves the dialog's generations.
    for (const char* generationText : {"eight", "8x", "-8"}) {
        document.BuildReportText(text, &m_reg, nullptr, 0, option, generationText);
        EXPECT_NE(text.Find("<AllAncestors,Name,4>"), -1) << generationText << ": " << text;
    }
    // Without an owner there is no subject to title the form with.
    document.BuildReportText(text, nullptr, nullptr, 0, option, "");
    EXPECT_TRUE(text.IsEmpty()) << text;
    // Until the reports are installed an animal has no ancestors form text.
    const AnimalFormTextHooks installed = SetAnimalFormTextHooks(AnimalFormTextHooks{nullptr, nullptr});
    EXPECT_TRUE(m_reg.m_pPrototype->GetAncestorsFormText(0, 0, 2, 0).IsEmpty());
    EXPECT_TRUE(m_reg.m_pPrototype->GetDescendantsFormText(0, 0, 2, 0).IsEmpty());
    SetAnimalFormTextHooks(installed);
}

TEST(AncestorFormSets, TheKindOffersEveryKindAndSortWithSixteenForms)
{
    CFieldTable table;
    RegisterAncestorReports(table, "<FullTitledName>");
    ASSERT_EQ(table.GetFormTypeCount(0), 1);
    ASSERT_EQ(table.GetFormTypeCount(1), 1);
    CDWordArray codes;
    CStringArray names;
    table.GetFormSetsOfType(table.GetFormType(0, 0), codes, names);
    // Three kinds by six sorts, and the linechaser once.
    ASSERT_EQ(codes.GetSize(), 19);
    EXPECT_EQ(names[0], "All Ancestors - By Name");
    EXPECT_EQ(codes[2], 16u) << "by occurrences: 0 + 4 x 4";
    EXPECT_EQ(names[18], "Linechaser Info");
    EXPECT_EQ(codes[18], 3u);
    EXPECT_EQ(table.GetStandardFormCount(0), 19 * 16);
    CString type, form, first, second, label;
    int category = -1, availability = -1;
    ASSERT_TRUE(table.FindStandardForm(0, "Ancestors - Ancestors Analysis - By Name - 4 G", &type, &form, &category,
                                       &first, &availability, &second, &label));
    EXPECT_EQ(first, "Default-Landscape");
    EXPECT_EQ(second, "4");
    EXPECT_EQ(category, 2);
    // The short caption begins with the type's menu caption.
    EXPECT_EQ(label, "Ancestors - Document Forms - 4 G Analysis, By Name");
    // The linechaser's captions are the text forms' only.
    ASSERT_TRUE(table.FindStandardForm(0, "Ancestors - Linechaser Info - 8 G", &type, &form, &category, &first,
                                       &availability, &second, &label));
    EXPECT_TRUE(label.IsEmpty()) << label;
}

} // namespace
