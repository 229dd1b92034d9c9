// The HTML row writers, byte for byte: the tags with their escaped '<', the rows with
// their non-breaking spaces and widths, and the 'e' and 's' text functions that make a
// row depend on a record's values.
#include "forms/types/html/html_markup_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Text(const CHtmlMarkupWriter& writer)
{
    return writer.m_text.GetText();
}
} // namespace

TEST(HtmlMarkupWriter, TagsAreWrittenWithAnEscapedOpeningBracket)
{
    CHtmlMarkupWriter w;
    // The third argument chooses an opening or a closing tag and the fourth adds the line end.
    w.WriteTag("td", "width=\"30%\"", TRUE, FALSE);
    EXPECT_EQ(Text(w), "\\<td width=\"30%\">");
    w.Reset();
    w.WriteTag("tr", "", FALSE, TRUE);
    EXPECT_EQ(Text(w), "\\</tr>\r\n");
    w.Reset();
    w.OpenTag("table", "border=\"1\"", TRUE);
    w.OpenTag("tr", nullptr, FALSE);
    w.CloseTag(FALSE);
    // CloseTag takes the name from the stack that OpenTag fills, last opened first: 'tr' went with
    // the call before, so this one closes 'table'.
    w.CloseTag(TRUE);
    w.CloseTag(TRUE); // nothing open any more: nothing written
    EXPECT_EQ(Text(w), "\\<table border=\"1\">\r\n\\<tr>\\</tr>\\</table>\r\n");
    EXPECT_EQ(w.m_tags.GetSize(), 0);
}

TEST(HtmlMarkupWriter, ValueRows)
{
    CHtmlMarkupWriter w;
    // An empty value still makes a row, its cell filled with a non-breaking space; the labelled
    // rows below write nothing for one.
    w.WriteValueRow("", "", "");
    EXPECT_EQ(Text(w), "\\<tr>\\<td width=\"100%\">&nbsp;\\</td>\\</tr>");
    w.Reset();
    w.WriteValueRow("<b>", "</b>", "Sable");
    EXPECT_EQ(Text(w), "\\<tr>\\<td width=\"100%\"><b>Sable</b>\\</td>\\</tr>");
    w.Reset();
    // Without an alternative no 's' function.
    w.WriteAlternativeValueRow("", "", "Ash", "K1", "", "K2");
    EXPECT_EQ(Text(w), "\\<tr>\\<td width=\"100%\">Ash\\</td>\\</tr>");
    w.Reset();
    // With both values present the function carries the two keys, then the first row alone, then
    // both rows together. The keys are passed apart from the texts, so even fixed texts such as
    // 'Ash' can depend on a field.
    w.WriteAlternativeValueRow("", "", "Ash", "<Owner>", "Birch", "<Breeder>");
    const std::string a = "\\<tr>\\<td width=\"100%\">Ash\\</td>\\</tr>";
    const std::string b = "\\<tr>\\<td width=\"100%\">Birch\\</td>\\</tr>";
    EXPECT_EQ(Text(w), "[s[m<Owner>],[m<Breeder>],[m" + a + "],[m" + a + b + "]]");
}

TEST(HtmlMarkupWriter, LabelledRows)
{
    CHtmlMarkupWriter w;
    w.WriteLabelledValueRow("", "", "", "", 30, "Sire", "", TRUE);
    w.WriteLabelledValueRow("", "", "", "", 30, "Sire", "", FALSE);
    EXPECT_EQ(Text(w), "");
    // The second cell takes what the label leaves of the full width: 100 - 30 = 70 here, 100 - 25
    // = 75 in the next case.
    w.WriteLabelledValueRow("", "", "", "", 30, "Sire", "X", TRUE);
    EXPECT_EQ(Text(w), "\\<tr>\\<td width=\"30%\">Sire\\</td>\\<td width=\"70%\">X\\</td>\\</tr>\r\n");
    w.Reset();
    // With FALSE the row goes into the 'e' function: it is split at the value's place and the
    // value follows as a part of its own. The line end stays outside the brackets.
    w.WriteLabelledValueRow("<i>", "</i>", "<b>", "</b>", 25, "", "<Sire>", FALSE);
    EXPECT_EQ(Text(w), "[,!e,[m\\<tr>\\<td width=\"25%\"><i>&nbsp;</i>\\</td>\\<td width=\"75%\"><b>]![m</b>"
                       "\\</td>\\</tr>],[m<Sire>]]\r\n");
    w.Reset();
    w.WriteLabelledAlternativeRow("", "", "", "", 40, "Owner", "<Owner>", "<Owner>", "Breeder", "<Breeder>",
                                  "<Breeder>", "Owner/Breeder", TRUE);
    const std::string a = "\\<tr>\\<td width=\"40%\">Owner\\</td>\\<td width=\"60%\"><Owner>\\</td>\\</tr>\r\n";
    const std::string b = "\\<tr>\\<td width=\"40%\">Breeder\\</td>\\<td width=\"60%\"><Breeder>\\</td>\\</tr>\r\n";
    // The joined label goes with the first value, and this row fills the third part; the fourth
    // keeps both separately labelled rows.
    const std::string c =
        "\\<tr>\\<td width=\"40%\">Owner/Breeder\\</td>\\<td width=\"60%\"><Owner>\\</td>\\</tr>\r\n";
    EXPECT_EQ(Text(w), "[s[m<Owner>],[m<Breeder>],[m" + c + "],[m" + a + b + "]]");
    w.Reset();
    w.WriteLabelledAlternativeRow("", "", "", "", 40, "Owner", "Ash", "K", "Breeder", "", "L", "Both", TRUE);
    EXPECT_EQ(Text(w), "\\<tr>\\<td width=\"40%\">Owner\\</td>\\<td width=\"60%\">Ash\\</td>\\</tr>\r\n");
}

TEST(HtmlMarkupWriter, LineItems)
{
    CHtmlMarkupWriter w;
    w.WriteLineItem("<i>", "</i>", "", "Ash", TRUE);
    EXPECT_EQ(Text(w), "\\<br><i>Ash</i>");
    w.Reset();
    w.WriteLineItem("", "", "Colour", "Sable", TRUE);
    EXPECT_EQ(Text(w), "\\<br>Colour:&nbsp;Sable");
    w.Reset();
    w.WriteLineItem("<b>", "</b>", "Colour", "<Colour>", FALSE);
    EXPECT_EQ(Text(w), "[e,\\<br><b>[mColour:&nbsp;]%</b>,[m<Colour>]]");
    w.Reset();
    w.WriteLineItem("", "", "Colour", "", FALSE);
    EXPECT_EQ(Text(w), "");
}

TEST(HtmlMarkupWriter, RowsLeaveTheCallersOpenTagsAlone)
{
    CHtmlMarkupWriter w;
    w.OpenTag("table", nullptr, TRUE);
    w.WriteValueRow("", "", "A");
    w.WriteLabelledValueRow("", "", "", "", 50, "L", "V", TRUE);
    // The rows must close exactly the tags they opened, or the CloseTag below would find the wrong
    // tag or none.
    ASSERT_EQ(w.m_tags.GetSize(), 1);
    w.CloseTag(TRUE);
    // 11 characters: the backslash, 8 for the closing tag and 2 for the line end.
    EXPECT_EQ(Text(w).substr(Text(w).size() - 11), "\\</table>\r\n");
}
