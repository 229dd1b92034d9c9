// Report layouts and their columns: the stored forms, both versions, their refusals, the
// measurements in any unit, and the layouts the record types build from standard columns.
#include "reports/layouts/report_layout.h"

#include "core/text/compact_list.h"
#include "tests/values/value_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Encodes the items as one stored list. An item may itself be an encoded list, which is how fields
// sit inside columns and columns inside layouts.
CString List(std::vector<CString> items)
{
    CStringArray list;
    for (const CString& item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// The stored form of a plain field without a label. It has five elements; the second is the field
// name and the fourth the label.
CString Field(const char* name)
{
    return List({"b", name, List({}), "", ""});
}

// The stored form of a column: the version letter, the nested field, the width with its unit, and
// t or f for the balance.
CString Column(const char* name, const char* width, const char* balance = "f")
{
    return List({"a", Field(name), width, balance});
}

// Turns the text into a standard string, so that a failed comparison prints it readably.
std::string Str(const CString& text)
{
    return text.GetString();
}

class ReportLayoutTest : public ::testing::Test {
protected:
    // Measurements are written in the unit the preferences name, so the expected texts ending in
    // "in" hold only with these installed.
    void SetUp() override { TestPreferences::Install(); } // inches
    void TearDown() override { TestPreferences::Remove(); }
};

TEST_F(ReportLayoutTest, AColumnIsFourElementsAndReadsBack)
{
    CReportLayoutOutputField column;
    column.m_strFieldName = "DateOfBirth";
    column.m_strLabel = "Born";
    column.m_width.FromDouble(1.25);
    EXPECT_EQ(Str(column.GetSettingsString()),
              Str(List({"a", List({"b", "DateOfBirth", List({}), "Born", ""}), "1.25 in", "f"})));
    CReportLayoutOutputField read;
    ASSERT_TRUE(read.SetFromSettingsString(column.GetSettingsString()));
    EXPECT_TRUE(read.IsEqual(&column));
    // Clone hands over a new object, which the caller has to delete.
    std::unique_ptr<CConfigItemBase> clone(column.Clone());
    EXPECT_TRUE(column.IsEqual(clone.get()));
    // A change of the width alone must be enough to make two columns unequal.
    read.m_width.FromDouble(1.5);
    EXPECT_FALSE(read.IsEqual(&column));
}

TEST_F(ReportLayoutTest, ANewColumnIsOneInchWithoutBalance)
{
    CReportLayoutOutputField column;
    EXPECT_EQ(Str(column.GetSettingsString()), Str(List({"a", Field(""), "1 in", "f"})));
}

// After two good forms come the refusals: an element too few, one too many, a foreign version
// letter, a field that does not decode, and a balance that is neither t nor f.
TEST_F(ReportLayoutTest, ColumnsReadOnlyTheirOwnForm)
{
    struct Case {
        CString text;
        bool reads;
    } cases[] = {
        {Column("Sex", "0.5 in"), true},
        {Column("Sex", "0.5 in", "t"), true},
        {List({"a", Field("Sex"), "0.5 in"}), false},
        {List({"a", Field("Sex"), "0.5 in", "f", "x"}), false},
        {List({"b", Field("Sex"), "0.5 in", "f"}), false},
        {List({"a", "not a field", "0.5 in", "f"}), false},
        {Column("Sex", "0.5 in", "yes"), false},
        {"", false},
    };
    for (const Case& c : cases) {
        CReportLayoutOutputField column;
        // Comparing with FALSE turns the BOOL into a real bool, so that it can be matched against
        // the expected value.
        EXPECT_EQ(column.SetFromSettingsString(c.text) != FALSE, c.reads) << Str(c.text);
    }
}

TEST_F(ReportLayoutTest, WidthsReadInTheirOwnUnitWhateverTheUnitsAreNow)
{
    TestPreferences::ints["MeasurementUnits"] = 2; // centimetres
    CReportLayoutOutputField column;
    // Widths are held in inches whatever unit they were written in: 25.4 mm and 72 pt are both 1
    // inch.
    ASSERT_TRUE(column.SetFromSettingsString(Column("Sex", "25.4 mm")));
    EXPECT_DOUBLE_EQ(column.m_width.ToDouble(), 1.0);
    ASSERT_TRUE(column.SetFromSettingsString(Column("Sex", "72 pt")));
    EXPECT_DOUBLE_EQ(column.m_width.ToDouble(), 1.0);
    ASSERT_TRUE(column.SetFromSettingsString(Column("Sex", "2 in")));
    EXPECT_DOUBLE_EQ(column.m_width.ToDouble(), 2.0);
    // No unit: the units of the moment, centimetres.
    ASSERT_TRUE(column.SetFromSettingsString(Column("Sex", "5.08")));
    // 5.08 divided by 2.54 is 2 inches. Writing goes the other way, so the text below carries cm
    // although the width before it was read from inches.
    EXPECT_DOUBLE_EQ(column.m_width.ToDouble(), 2.0);
    // Written again in centimetres.
    EXPECT_EQ(Str(column.GetSettingsString()), Str(Column("Sex", "5.08 cm")));
}

TEST_F(ReportLayoutTest, ANewLayoutWritesTheElevenDefaults)
{
    CReportLayout layout;
    EXPECT_EQ(layout.m_nPicture, 50);
    // The order of the eleven: version letter, printer configuration, columns, groups, headings,
    // new page for each group, grid lines, column gap, row gap, balance column and balance width.
    EXPECT_EQ(Str(layout.GetSettingsString()), Str(List({"b", "Default-Portrait", List({}), List({}), "t", "f", "t",
                                                         "0.1 in", "0.1 in", "t", "1 in"})));
}

TEST_F(ReportLayoutTest, VersionBRoundTripsEveryValue)
{
    // Each value after the version letter differs from its default, so one that was skipped while
    // reading would show up in the checks.
    const CString text = List({"b", "Landscape A4", List({Column("Name", "2 in"), Column("Sex", "0.5 in")}),
                               List({Column("Breed", "1 in")}), "f", "t", "f", "0.25 in", "0.05 in", "f", "1.5 in"});
    CReportLayout layout;
    ASSERT_TRUE(layout.SetFromSettingsString(text));
    EXPECT_EQ(Str(layout.m_strPrinterConfig), "Landscape A4");
    ASSERT_EQ(layout.m_columns.GetSize(), 2);
    // The columns stay encoded inside the layout, so an entry can be compared directly with its
    // stored form.
    EXPECT_EQ(Str(layout.m_columns[1]), Str(Column("Sex", "0.5 in")));
    ASSERT_EQ(layout.m_groups.GetSize(), 1);
    EXPECT_EQ(layout.m_nHeadings, 0);
    EXPECT_EQ(layout.m_nNewPagePerGroup, 1);
    EXPECT_EQ(layout.m_nGridLines, 0);
    EXPECT_DOUBLE_EQ(layout.m_columnGap.ToDouble(), 0.25);
    EXPECT_DOUBLE_EQ(layout.m_rowGap.ToDouble(), 0.05);
    EXPECT_EQ(layout.m_nBalanceColumn, 0);
    EXPECT_DOUBLE_EQ(layout.m_balanceWidth.ToDouble(), 1.5);
    EXPECT_EQ(Str(layout.GetSettingsString()), Str(text));

    // The clone comes back as a pointer to the base type, hence the casts below to reach the
    // layout's own members.
    std::unique_ptr<CConfigItemBase> clone(layout.Clone());
    EXPECT_TRUE(layout.IsEqual(clone.get()));
    static_cast<CReportLayout*>(clone.get())->m_nGridLines = 2; // another truth value than 0
    EXPECT_FALSE(layout.IsEqual(clone.get()));
    static_cast<CReportLayout*>(clone.get())->m_nGridLines = 0;
    static_cast<CReportLayout*>(clone.get())->m_nHeadings = 0;
    EXPECT_TRUE(layout.IsEqual(clone.get()));
}

TEST_F(ReportLayoutTest, TheOlderVersionHasNoGroupsAndHeadingsOffOnlyForN)
{
    const CString columns = List({Column("Name", "2 in")});
    struct Case {
        const char* headings;
        int expected;
    } cases[] = {{"n", 0}, {"y", 1}, {"", 1}, {"no", 1}, {"N", 1}};
    // Headings go off for the exact letter n alone; N and no leave them on, which is more lenient
    // than the t or f of the newer form.
    for (const Case& c : cases) {
        CReportLayout layout;
        // Set beforehand, so that the 0 expected after loading shows that the older form, which
        // has no such element, resets it.
        layout.m_nNewPagePerGroup = 1;
        // The older form has nine elements: it lacks the groups and the new page setting, and its
        // headings letter directly follows the columns.
        ASSERT_TRUE(layout.SetFromSettingsString(
            List({"a", "Default-Portrait", columns, c.headings, "t", "0.1 in", "0.1 in", "f", "1 in"})))
            << c.headings;
        EXPECT_EQ(layout.m_nHeadings, c.expected) << c.headings;
        EXPECT_EQ(layout.m_groups.GetSize(), 0);
        EXPECT_EQ(layout.m_nNewPagePerGroup, 0);
        EXPECT_EQ(layout.m_columns.GetSize(), 1);
        EXPECT_EQ(layout.m_nBalanceColumn, 0);
    }
}

TEST_F(ReportLayoutTest, OnlyNineOlderOrElevenNewerElementsRead)
{
    const CString cols = List({});
    const CString eleven[] = {"b", "P", cols, cols, "t", "f", "t", "0.1 in", "0.1 in", "t", "1 in"};
    std::vector<CString> items(std::begin(eleven), std::end(eleven));
    CReportLayout layout;
    EXPECT_TRUE(layout.SetFromSettingsString(List(items)));
    // Leaves off the last element, the balance width.
    std::vector<CString> ten(items.begin(), items.end() - 1);
    EXPECT_FALSE(layout.SetFromSettingsString(List(ten)));
    std::vector<CString> twelve = items;
    twelve.push_back("t");
    EXPECT_FALSE(layout.SetFromSettingsString(List(twelve)));
    // The number of elements goes with the version letter: eleven are right for b but refused
    // under a.
    std::vector<CString> olderEleven = items;
    olderEleven[0] = "a";
    EXPECT_FALSE(layout.SetFromSettingsString(List(olderEleven)));
    // Eight elements, one short of the nine of the older form.
    EXPECT_FALSE(layout.SetFromSettingsString(List({"a", "P", cols, "t", "t", "0.1 in", "0.1 in", "t"})));
    EXPECT_FALSE(layout.SetFromSettingsString("rubbish"));
}

TEST_F(ReportLayoutTest, AFailedLoadKeepsDefaultsAndWhatWasReadBefore)
{
    const CString columns = List({Column("Name", "2 in")});
    CReportLayout layout;
    // Changed from its default of 1, so that the 1 expected after the failed load shows that
    // defaults are set before reading starts.
    layout.m_nGridLines = 0;
    // The grid lines letter is damaged: the columns read before it stay.
    EXPECT_FALSE(layout.SetFromSettingsString(
        List({"b", "Mine", columns, List({}), "f", "f", "x", "0.5 in", "0.1 in", "t", "1 in"})));
    EXPECT_EQ(Str(layout.m_strPrinterConfig), "Mine");
    EXPECT_EQ(layout.m_columns.GetSize(), 1);
    EXPECT_EQ(layout.m_nHeadings, 0);
    // Reading stops at the damaged letter. Headings, read before it, are 0 as stored; the grid
    // lines are at their default, and the column gap after them is still 0.1 instead of the 0.5 in
    // the text.
    EXPECT_EQ(layout.m_nGridLines, 1);
    EXPECT_DOUBLE_EQ(layout.m_columnGap.ToDouble(), 0.1);
    // Columns that do not decode fail the whole.
    EXPECT_FALSE(layout.SetFromSettingsString(
        List({"b", "Mine", "not a list", List({}), "t", "f", "t", "0.1 in", "0.1 in", "t", "1 in"})));
    // The column left by the first attempt is gone too, because each load starts again from the
    // defaults.
    EXPECT_EQ(layout.m_columns.GetSize(), 0);
}

TEST_F(ReportLayoutTest, StandardColumnsMakeTheGroupFieldAGroupEntryOnly)
{
    const StandardReportColumn table[] = {{"Name", 2.0}, {"Sex", 0.5}, {"DateOfBirth", 1.0}};
    CReportLayout layout;
    // Set to something else to show that SetStandardColumns also puts the printer configuration
    // back to its default.
    layout.m_strPrinterConfig = "Other";
    layout.SetStandardColumns(table, 3, "Sex");
    EXPECT_EQ(Str(layout.m_strPrinterConfig), "Default-Portrait");
    ASSERT_EQ(layout.m_columns.GetSize(), 2);
    EXPECT_EQ(Str(layout.m_columns[0]), Str(Column("Name", "2 in")));
    EXPECT_EQ(Str(layout.m_columns[1]), Str(Column("DateOfBirth", "1 in")));
    ASSERT_EQ(layout.m_groups.GetSize(), 1);
    // The group entry takes the 1 inch of a new column and not the 0.5 given in the table, since a
    // group entry's width is not laid out as a column.
    EXPECT_EQ(Str(layout.m_groups[0]), Str(Column("Sex", "1 in")));

    // The same layout is filled a second time: the earlier columns and group must be replaced, not
    // added to, and Sex returns as a column with its 0.5 inch from the table.
    layout.SetStandardColumns(table, 3, "");
    EXPECT_EQ(layout.m_columns.GetSize(), 3);
    EXPECT_EQ(layout.m_groups.GetSize(), 0);
    EXPECT_EQ(Str(layout.m_columns[1]), Str(Column("Sex", "0.5 in")));
}

} // namespace
