/*
 * Checks how the settings of a report print are written and read back, and how groups are ordered
 * and headed. Good settings must give a five-element list and survive the way back; malformed
 * strings must be refused and leave the defaults behind. The group functions work on plain strings
 * and are called directly, so no database, dialog or printer is set up.
 */
#include "reports/printing/report_print_settings.h"

#include "core/text/compact_list.h"
#include "reports/printing/print_report_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CString List(std::vector<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

TEST(ReportPrintSettings, RoundTripAndTheFiveElements)
{
    CReportPrintSettings settings;
    settings.m_strLayoutName = "Name, grouped by sex";
    settings.m_strTitle = "Vivezuds 2026";
    // Page numbers stay at their default of 1, so the two flags differ and the list ends in t, f;
    // equal flags would hide a swap of the two.
    settings.m_nDateTime = 0;
    EXPECT_EQ(std::string(settings.GetSettingsString().GetString()),
              std::string(List({"a", "Name, grouped by sex", "Vivezuds 2026", "t", "f"}).GetString()));
    CReportPrintSettings read;
    ASSERT_TRUE(read.SetFromSettingsString(settings.GetSettingsString()));
    EXPECT_EQ(std::string(read.m_strLayoutName.GetString()), "Name, grouped by sex");
    EXPECT_EQ(std::string(read.m_strTitle.GetString()), "Vivezuds 2026");
    EXPECT_EQ(read.m_nPageNumbers, 1);
    EXPECT_EQ(read.m_nDateTime, 0);
}

TEST(ReportPrintSettings, BadSettingsGiveTheDefaults)
{
    // The lists are each wrong in one place: four elements, six, a first element other than a, or
    // a flag that is neither t nor f.
    const CString bad[] = {
        List({"a", "Layout", "Title", "t"}),
        List({"a", "Layout", "Title", "t", "f", "x"}),
        List({"b", "Layout", "Title", "t", "f"}),
        List({"a", "Layout", "Title", "yes", "f"}),
        List({"a", "Layout", "Title", "t", ""}),
        "garbage",
        "",
    };
    for (const CString& text : bad) {
        CReportPrintSettings settings;
        // Set away from the defaults, so that a read which fails but leaves the object untouched
        // is noticed.
        settings.m_strLayoutName = "before";
        settings.m_nPageNumbers = 0;
        EXPECT_FALSE(settings.SetFromSettingsString(text)) << text.GetString();
        EXPECT_TRUE(settings.m_strLayoutName.IsEmpty());
        EXPECT_TRUE(settings.m_strTitle.IsEmpty());
        EXPECT_EQ(settings.m_nPageNumbers, 1);
        EXPECT_EQ(settings.m_nDateTime, 1);
    }
}

TEST(ReportGroups, ValuesSortWithoutCaseOrAccentsAndTheEmptyOneLast)
{
    CStringArray keys;
    for (const char* key : {"Male", "", "female", "Female", "\xC9lan", "Dam"})
        keys.Add(key);
    OrderGroupKeys(keys);
    ASSERT_EQ(keys.GetSize(), 6);
    EXPECT_EQ(std::string(keys[0].GetString()), "Dam");
    EXPECT_EQ(std::string(keys[1].GetString()), "\xC9lan");
    // The two spellings of female are separate groups, next to each other.
    EXPECT_EQ(CString(keys[2]).MakeLower(), CString("female"));
    EXPECT_EQ(CString(keys[3]).MakeLower(), CString("female"));
    // Which spelling comes first is left open, as they are equal without case; both must still be
    // there.
    EXPECT_NE(keys[2], keys[3]);
    EXPECT_EQ(std::string(keys[4].GetString()), "Male");
    EXPECT_TRUE(keys[5].IsEmpty());
}

TEST(ReportGroups, HeadersNameTheValueOrSayUnspecified)
{
    EXPECT_EQ(std::string(MakeGroupHeader("", "Sex", "Male").GetString()), "Sex=Male");
    EXPECT_EQ(std::string(MakeGroupHeader("", "Sex", "").GetString()), "Sex unspecified");
    // The header of the outer group stays above the new one, on a line of its own.
    EXPECT_EQ(std::string(MakeGroupHeader("Breed=Plains", "Sex", "Female").GetString()),
              "Breed=Plains\r\nSex=Female");
    EXPECT_EQ(std::string(DescribeRecordCount(1).GetString()), "1 record");
    EXPECT_EQ(std::string(DescribeRecordCount(0).GetString()), "0 records");
    EXPECT_EQ(std::string(DescribeRecordCount(12).GetString()), "12 records");
}

} // namespace
