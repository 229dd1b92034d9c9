// The settings strings of standard report layouts, checked against strings worked out by
// hand from the compact list form: "a", the item count, the item lengths ("k:L" for k
// items of length L in a row), then the items one after another.
#include "core/text/compact_list.h"
#include "store/fields/report_layout_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100)) << text.GetString();
    std::vector<std::string> items;
    for (int i = 0; i < list.GetSize(); ++i)
        items.emplace_back(list[i].GetString());
    return items;
}

// The output field "b", "Fee", no options ("a0,"), no label, no output text; then the
// width and the balance flag.
constexpr char kFeeColumn[] = "a4,1,20,6,1,aa5,1,2:3,2:0,bFeea0,0.5 inf";

TEST(ReportLayoutSettings, AColumnIsItsFieldItsWidthAndNoBalance)
{
    EXPECT_EQ(MakeReportColumnSettings("Fee", 0.5), CString(kFeeColumn));
}

TEST(ReportLayoutSettings, AOneColumnLayoutByHand)
{
    const StandardReportColumn fee[] = {{"Fee", 0.5}};
    const std::string expected = std::string("a11,1,16,46,3,3:1,2:6,1,4,bDefault-Portraita1,40,") + kFeeColumn +
        "a0,tft0.1 in0.1 int1 in";
    EXPECT_EQ(std::string(MakeStandardReportLayout(fee, 1, nullptr, nullptr).GetString()), expected);
}

TEST(ReportLayoutSettings, AGroupFieldIsAGroupEntryAndNotAColumn)
{
    const StandardReportColumn columns[] = {{"StartDate", 0.75}, {"Fee", 0.5}, {"Notes", 3.75}};
    const struct {
        const char* group;
        const char* paper;
        std::vector<std::string> columnNames;
        std::vector<std::string> groupNames;
        const char* expectedPaper;
    } cases[] = {
        {"Fee", "Default-Landscape", {"StartDate", "Notes"}, {"Fee"}, "Default-Landscape"},
        // A group field that is no column of the table is still the group.
        {"FatherShortTitledName", "", {"StartDate", "Fee", "Notes"}, {"FatherShortTitledName"}, "Default-Portrait"},
        {"", nullptr, {"StartDate", "Fee", "Notes"}, {}, "Default-Portrait"},
        {nullptr, "Plain", {"StartDate", "Fee", "Notes"}, {}, "Plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group ? c.group : "(none)");
        const std::vector<std::string> layout = Items(MakeStandardReportLayout(columns, 3, c.group, c.paper));
        ASSERT_EQ(layout.size(), 11u);
        EXPECT_EQ(layout[1], c.expectedPaper);
        std::vector<std::string> names;
        for (const std::string& column : Items(layout[2].c_str()))
            names.push_back(Items(Items(column.c_str())[1].c_str())[1]);
        EXPECT_EQ(names, c.columnNames);
        std::vector<std::string> groups;
        for (const std::string& group : Items(layout[3].c_str())) {
            groups.push_back(Items(Items(group.c_str())[1].c_str())[1]);
            EXPECT_EQ(Items(group.c_str())[2], "1 in");
        }
        EXPECT_EQ(groups, c.groupNames);
    }
}

} // namespace
