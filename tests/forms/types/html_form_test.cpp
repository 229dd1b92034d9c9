// HTML forms: their definition text read and written, the texts that do not read, and the
// HTML a template gives: field values escaped, the template's own text as written, the
// text functions and markup worked out, lines wrapped at 80 columns between words.
#include "core/text/compact_list.h"
#include "forms/types/html/html_form.h"
#include "forms/types/html/html_markup_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
CString List(std::initializer_list<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

std::vector<std::string> Lines(const char* templ, const std::function<CString(const char*)>& lookup = nullptr)
{
    CStringArray lines;
    FinishHtmlLines(SubstituteHtmlFieldValues(templ, lookup), lines);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        out.emplace_back(lines[i].GetString());
    return out;
}
} // namespace

TEST(HtmlForm, DefinitionRoundTripKeepsTheTextAndLeavesTheCategory)
{
    CHtmlForm form;
    EXPECT_EQ(form.GetCategory(), -1);
    CHtmlForm read;
    read.SetCategory(7);
    read.m_strText = "old";
    ASSERT_TRUE(read.SetFromSettingsString(form.GetSettingsString()));
    EXPECT_EQ(read.m_strText, "");
    EXPECT_EQ(read.GetCategory(), 7);

    form.m_strText = "\\<table>\r\n[e,\\<br>%,[m<Name>]], with a comma\r\n\\</table>";
    const CString text = form.GetSettingsString();
    EXPECT_EQ(text, List({"a", List({"a"}), List({"a"}), form.m_strText}));
    ASSERT_TRUE(read.SetFromSettingsString(text));
    EXPECT_EQ(read.m_strText, form.m_strText);
    read.SetCategory(-1);
    EXPECT_TRUE(read.IsEqual(&form));
    std::unique_ptr<CConfigItemBase> copy(form.Clone());
    EXPECT_TRUE(form.IsEqual(copy.get()));
    EXPECT_EQ(form.GetFormKind(), 2);
    EXPECT_TRUE(form.EditFormProperties(nullptr, "", nullptr, TRUE, 0));
    EXPECT_EQ(form.m_strText, read.m_strText);
}

TEST(HtmlForm, DefinitionsThatDoNotRead)
{
    const CString a = List({"a"});
    const CString cases[] = {
        List({"a", a, a}),
        List({"a", a, a, "x", "y"}),
        List({"b", a, a, "x"}),
        List({"a", List({"a", "b"}), a, "x"}),
        List({"a", a, List({"b"}), "x"}),
        List({"a", a, List({"a", "a"}), "x"}),
        "",
    };
    for (const CString& text : cases) {
        CHtmlForm form;
        form.m_strText = "kept?";
        EXPECT_FALSE(form.SetFromSettingsString(text)) << text.GetString();
        EXPECT_EQ(form.m_strText, "") << text.GetString();
    }
}

TEST(HtmlForm, TemplatesGiveTheirLines)
{
    EXPECT_EQ(Lines("X_Y"), std::vector<std::string>{"X Y"});
    EXPECT_EQ(Lines("[uX_Y]"), std::vector<std::string>{"X_Y"});
    EXPECT_EQ(Lines("{b+}Sire{b-}"), std::vector<std::string>{"Sire"});
    EXPECT_EQ(Lines("\\<td>A\\</td>"), std::vector<std::string>{"<td>A</td>"});
    // 100 characters with blanks: lines of at most 80; one word of 100 stays whole.
    std::string words;
    for (int i = 0; i < 20; ++i)
        words += i ? " abcd" : "abcd";
    words.pop_back();
    ASSERT_EQ(words.size(), 98u);
    const std::vector<std::string> wrapped = Lines(words.c_str());
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].size(), 79u); // 16 words
    EXPECT_EQ(wrapped[1], "abcd abcd abcd abc");
    const std::string word(100, 'w');
    EXPECT_EQ(Lines(word.c_str()), std::vector<std::string>{word});
}

TEST(HtmlForm, FieldValuesAreEscapedAndTheTemplateIsNot)
{
    const auto lookup = [](const char* reference) -> CString {
        if (std::string(reference) == "<Name>")
            return "<b>&\"Ash\"";
        return "";
    };
    EXPECT_EQ(Lines("\\<b>Name:\\</b> <Name> &amp; more", lookup),
              std::vector<std::string>{"<b>Name:</b> &lt;b&gt;&amp;&quot;Ash&quot; &amp; more"});
    // A row the writers made: present with a value, gone without one.
    CHtmlMarkupWriter writer;
    writer.WriteLabelledValueRow("", "", "", "", 30, "Sire", "<Name>", FALSE);
    // 86 characters: wrapped at the blank; the row's CR LF ends the text with an empty line.
    EXPECT_EQ(Lines(writer.GetText(), lookup),
              (std::vector<std::string>{"<tr><td width=\"30%\">Sire</td><td",
                                        "width=\"70%\">&lt;b&gt;&amp;&quot;Ash&quot;</td></tr>", ""}));
    CHtmlMarkupWriter absent;
    absent.WriteLabelledValueRow("", "", "", "", 30, "Dam", "<Dam>", FALSE);
    EXPECT_EQ(Lines(absent.GetText(), lookup), (std::vector<std::string>{"", ""}));
}

// The HTML renditions of a field come escaped (or filtered to plain tags) by the field
// itself and go into the page as they are; every other value is escaped here, once.
TEST(HtmlForm, HtmlRenditionsAreNotEscapedTwice)
{
    const auto lookup = [](const char* reference) -> CString {
        const std::string r(reference);
        if (r == "<TitleHighlightStyle,htmleffectson>")
            return "<b>";
        if (r == "<TitleHighlightStyle,HTMLEffectsOff>")
            return "</b>";
        if (r == "<PictureFileName1,htmlimagefilename>")
            return "a%20&amp;b.jpg";
        return "Bo <b>&";
    };
    EXPECT_EQ(Lines("<TitleHighlightStyle,htmleffectson><Name><TitleHighlightStyle,HTMLEffectsOff>", lookup),
              std::vector<std::string>{"<b>Bo &lt;b&gt;&amp;</b>"});
    EXPECT_EQ(Lines("\\<img src=\"<PictureFileName1,htmlimagefilename>\">", lookup),
              std::vector<std::string>{"<img src=\"a%20&amp;b.jpg\">"});
    // A rendition named after the first option only: a later "htmlcolour" changes nothing.
    EXPECT_EQ(Lines("<Name,upper,htmlcolour>", lookup), std::vector<std::string>{"Bo &lt;b&gt;&amp;"});
}
