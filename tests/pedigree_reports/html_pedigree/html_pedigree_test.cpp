// HTML pedigrees: the style's defaults and shares, the page the writer makes of it (colours,
// widths, row spans, font sizes, escaping), its options, the layouts the form type registers,
// and a page written for a record.
#include "forms/types/html/html_form.h"
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"
#include "pedigree_reports/html_pedigree/html_pedigree_style.h"
#include "pedigree_reports/html_pedigree/html_pedigree_wizard.h"
#include "pedigree_reports/html_pedigree/html_pedigree_writer.h"
#include "pedigree_reports/options/subject_codes.h"
#include "tests/pedigree_reports/display_style_builders.h"
#include "tests/pedigree_reports/pedigree_print_fixture.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pedtest::S;
using namespace pedigree_printing;

namespace {

// Matches do not overlap, since the search resumes after the end of the last hit. The part must
// not be empty, or the search would step by zero and never end.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Gives the whole part of the first shares as plain ints, so that a failed comparison prints
// numbers. The count is not checked here and must stay within the style's share list.
std::vector<int> Shares(const CHtmlPedigreeStyle& style, int count)
{
    std::vector<int> shares;
    for (int g = 0; g < count; ++g)
        shares.push_back(int(style.m_shares[std::size_t(g)].whole));
    return shares;
}

// The ancestors table: everything after the third "table" opening.
std::string AncestorsTable(const std::string& page)
{
    // The writer's text is still markup, in which a literal angle bracket is written with a
    // backslash before it. The result starts at the table opening itself. When the opening is
    // missing the result is empty, so the counts made from it come out as 0 and the checks fail
    // without an exception.
    const std::size_t at = page.find("\\<table border=\"2\" width=\"100%\" bgcolor=\"#FFFFFF\">");
    return at == std::string::npos ? std::string() : page.substr(at);
}

} // namespace

TEST(HtmlPedigreeStyle, NewStyleHasTheHtmlDefaults)
{
    const CHtmlPedigreeStyle style;
    EXPECT_EQ(style.m_nGenerationCount, 3);
    // The three shares add up to 100, the full width of the table: 20 + 30 + 50.
    EXPECT_EQ(Shares(style, 3), (std::vector<int>{20, 30, 50}));
    // The same colours reach the page as hex text: RGB(255, 215, 0) is written as #FFD700, RGB(0,
    // 0, 139) as #00008B and RGB(255, 255, 224) as #FFFFE0.
    EXPECT_EQ(style.m_generationLabelBackground, RGB(255, 215, 0));
    EXPECT_EQ(style.m_generationLabelTextColour, RGB(0, 0, 139));
    EXPECT_EQ(style.m_ancestorBackground, RGB(255, 255, 224));
    EXPECT_EQ(style.m_mainBackground, RGB(255, 255, 224));
    EXPECT_EQ(style.m_bShowPicture, 0);
}

TEST(HtmlPedigreeStyle, DefaultSharesByGenerationCount)
{
    CHtmlPedigreeStyle style;
    // The 77 marks the fifth entry, which lies beyond the four generations set next. It must come
    // through unchanged, as only the entries in use are given defaults: 21 + 22 + 25 + 32 = 100.
    style.m_shares[4].whole = 77;
    style.m_nGenerationCount = 4;
    style.SetDefaultShares();
    EXPECT_EQ(Shares(style, 5), (std::vector<int>{21, 22, 25, 32, 77}));
    // There are no default shares for 0 or 7 generations, and the call then leaves the whole list
    // as it was. The values expected are still those of the count of four set before.
    for (int count : {0, 7}) {
        style.m_nGenerationCount = count;
        style.SetDefaultShares();
        EXPECT_EQ(Shares(style, 5), (std::vector<int>{21, 22, 25, 32, 77})) << count;
    }
    style.m_nGenerationCount = 6;
    style.SetDefaultShares();
    // The longest list also fills the table: 13 + 15 + 17 + 17 + 18 + 20 = 100. The 77 in the
    // fifth entry is now overwritten by 18.
    EXPECT_EQ(Shares(style, 6), (std::vector<int>{13, 15, 17, 17, 18, 20}));
}

TEST(HtmlPedigreeStyle, HtmlDefaultsKeepTheSexColours)
{
    CHtmlPedigreeStyle style;
    style.m_bGenderCoded = 1;
    style.m_maleBackground = RGB(1, 2, 3);
    // The style has been changed before the call, so the checks below tell a value that is kept
    // from one that is put back to its default.
    style.SetHtmlDefaults();
    EXPECT_EQ(style.m_bGenderCoded, 1);
    EXPECT_EQ(style.m_maleBackground, RGB(1, 2, 3));
    // The copy must carry the fields over and compare equal, the title's font face included.
    const CHtmlPedigreeStyle copy(style);
    EXPECT_TRUE(copy.IsEqual(style));
    EXPECT_EQ(S(copy.m_strTitleFontFace), "Verdana");
}

TEST(HtmlPedigreeWriter, DefaultStyleGivesTheWorkedValues)
{
    // The page is read before any record is put into it, so the title's terms still stand between
    // tildes.
    const std::string page = S(BuildHtmlPedigreeText(CHtmlPedigreeStyle(), FORM_SUBJECT_ANIMAL_PEDIGREE));
    EXPECT_NE(page.find("\\<td bgcolor=\"#C0C0C0\">\\<font color=\"#00008B\" face=\"Verdana\" size=\"5\">\\<b>"
                        "~Pedigree~ ~Of~ "),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("\\<td bgcolor=\"#FFFFE0\">"), std::string::npos);
    EXPECT_NE(page.find("\\<font color=\"#00008B\" face=\"Verdana\" size=\"4\">"), std::string::npos);
    const std::string table = AncestorsTable(page);
    for (const char* width : {"20%", "30%", "50%"})
        EXPECT_NE(table.find(std::string("\\<td width=\"") + width + "\" align=\"center\" bgcolor=\"#FFD700\">"),
                  std::string::npos)
            << width;
    // Three generations need 2 x 2 x 2 = 8 rows. Each of the 2 parents spans 8 / 2 = 4 of them and
    // each of the 4 grandparents spans 2. A great-grandparent fills one row, so its cell closes
    // right after the colour, with no rowspan.
    EXPECT_EQ(Count(table, "width=\"20%\" bgcolor=\"#FFFFE0\" rowspan=\"4\""), 2);
    EXPECT_EQ(Count(table, "width=\"30%\" bgcolor=\"#FFFFE0\" rowspan=\"2\""), 4);
    EXPECT_EQ(Count(table, "width=\"50%\" bgcolor=\"#FFFFE0\">"), 8);
    // The label row and eight rows of ancestors.
    EXPECT_EQ(Count(table, "\\<tr>"), 9);
    // The font shrinks by one with each generation, from 5 for the parents to 3 for the
    // great-grandparents. The closing "> in the search text ties the match to the end of the font
    // tag.
    EXPECT_EQ(Count(table, "size=\"5\">"), 2);
    EXPECT_EQ(Count(table, "size=\"4\">"), 4);
    EXPECT_EQ(Count(table, "size=\"3\">"), 8 + 3); // the great-grandparents and the labels
}

TEST(HtmlPedigreeWriter, SixGenerationsReduceTheFontToOne)
{
    CHtmlPedigreeStyle style;
    style.m_nGenerationCount = 6;
    // Setting the count is a plain assignment and leaves the shares as they were for three
    // generations, so they have to be renewed after it.
    style.SetDefaultShares();
    // Without the label row, the rows and the font sizes counted below belong to the ancestors
    // alone.
    style.m_bGenerationLabels = 0;
    const std::string table = AncestorsTable(S(BuildHtmlPedigreeText(style, FORM_SUBJECT_ANIMAL_PEDIGREE)));
    // Six generations give 2^6 = 64 rows, and each of the two parents spans half of them, 32.
    EXPECT_EQ(Count(table, "\\<tr>"), 64);
    EXPECT_EQ(Count(table, "rowspan=\"32\""), 2);
    // The cells per font size run from 5 down to 1. The fifth generation has 32 cells at size 1.
    // The sixth would fall to 0 but stays at 1, so its 64 cells are counted with them, 96 in all.
    const int cells[] = {2, 4, 8, 16, 32 + 64};
    for (int size = 5; size >= 1; --size)
        EXPECT_EQ(Count(table, "size=\"" + std::to_string(size) + "\">"), cells[5 - size]) << size;
}

TEST(HtmlPedigreeWriter, GenderCodedCellsAndNoColourOmitsTheBackground)
{
    CHtmlPedigreeStyle style;
    style.m_nGenerationCount = 1;
    style.SetDefaultShares();
    style.m_bGenderCoded = 1;
    // This value stands for no colour. Its lower three bytes are zero, so a writer that took it
    // for a colour would print #000000, which the last check of the test rules out for the whole
    // page.
    style.m_titleBackground = 0xFF000000;
    const std::string page = S(BuildHtmlPedigreeText(style, FORM_SUBJECT_ANIMAL_PEDIGREE));
    const std::string table = AncestorsTable(page);
    // One generation has two cells, one in the male and one in the female colour, and its single
    // column takes the full 100%.
    EXPECT_NE(table.find("width=\"100%\" bgcolor=\"#7D9EC0\">"), std::string::npos) << table;
    EXPECT_NE(table.find("width=\"100%\" bgcolor=\"#FFC0CB\">"), std::string::npos);
    // Each of the two cells fills one row, and a span of one is not written.
    EXPECT_EQ(Count(table, "rowspan"), 0);
    // No colour: the title cell has no background at all, not black.
    EXPECT_NE(page.find("\\<tr>\r\n\\<td>\\<font"), std::string::npos) << page;
    EXPECT_EQ(page.find("000000"), std::string::npos);
}

TEST(HtmlPedigreeWriter, FontWrapperOpensBoldThenItalic)
{
    CHtmlPedigreeStyle style;
    // The default title is bold already, so turning on italic alone gives both tags. They must
    // close in the reverse order, italic before bold and bold before the font.
    style.m_bTitleItalic = 1;
    const std::string page = S(BuildHtmlPedigreeText(style, FORM_SUBJECT_ANIMAL_PEDIGREE));
    EXPECT_NE(page.find("size=\"5\">\\<b>\\<i>~Pedigree~"), std::string::npos);
    EXPECT_NE(page.find("\\</i>\\</b>\\</font>\\</td>"), std::string::npos);
}

TEST(HtmlPedigreeWriter, StyleTextsAreEscaped)
{
    CHtmlPedigreeStyle style;
    // The face goes into a quoted attribute, so a bare quote would end it early. Square brackets
    // are escaped as well because they belong to the markup's own syntax, and the text is still to
    // be expanded.
    style.m_strTitleFontFace = "Ver\"dana<b>[x]";
    style.m_bUseUrlPrefix = 1;
    style.m_strUrlPrefix = "http://x/?a=1&b=\"2\"";
    // The prefix is written as part of a picture's address, so the picture is switched on to bring
    // it into the page.
    style.m_bShowPicture = 1;
    const std::string page = S(BuildHtmlPedigreeText(style, FORM_SUBJECT_ANIMAL_PEDIGREE));
    EXPECT_NE(page.find("face=\"Ver&quot;dana&lt;b&gt;&#91;x&#93;\""), std::string::npos) << page;
    // Finding the escaped form is not enough, as the raw text could still stand in another place.
    // This check and the one on the prefix below rule that out.
    EXPECT_EQ(page.find("dana<b>"), std::string::npos);
    EXPECT_NE(page.find("http://x/?a=1&amp;b=&quot;2&quot;"), std::string::npos);
    EXPECT_EQ(page.find("b=\"2\""), std::string::npos);
}

TEST(HtmlPedigreeWriter, OptionsAdjustACopy)
{
    CHtmlPedigreeStyle style;
    // The call changes the style it is handed. The letter "g" turns on the sex colours and, having
    // no digit with it, leaves the count at three.
    ApplyHtmlPedigreeOptions(style, "g", DETAIL_VARIETY, FORM_SUBJECT_ANIMAL_PEDIGREE);
    EXPECT_EQ(style.m_bGenderCoded, 1);
    EXPECT_EQ(style.m_nGenerationCount, 3);
    // A digit outside the possible counts and an unknown letter are both passed over without
    // changing the count. Each option string gets a fresh style, so one cannot hide the effect of
    // another.
    for (const char* options : {"9", "0", "x"}) {
        CHtmlPedigreeStyle same;
        ApplyHtmlPedigreeOptions(same, options, DETAIL_VARIETY, FORM_SUBJECT_ANIMAL_PEDIGREE);
        EXPECT_EQ(same.m_nGenerationCount, 3) << options;
    }
    // A new count takes that count's shares: no column is written 0% wide.
    CHtmlPedigreeStyle pictures;
    // Three options in one string: "a" asks for the ancestors' pictures, "p" for the animal's own
    // and "4" for the count. Together they also turn the ancestor and main backgrounds white.
    ApplyHtmlPedigreeOptions(pictures, "ap4", DETAIL_VARIETY, FORM_SUBJECT_ANIMAL_PEDIGREE);
    EXPECT_EQ(pictures.m_nGenerationCount, 4);
    EXPECT_EQ(Shares(pictures, 4), (std::vector<int>{21, 22, 25, 32}));
    EXPECT_EQ(pictures.m_ancestorBackground, RGB(255, 255, 255));
    EXPECT_EQ(pictures.m_mainBackground, RGB(255, 255, 255));
    EXPECT_EQ(pictures.m_bShowPicture, 1);
    // Option 226 chooses the first picture field of an ancestor. It has to be set in each
    // generation shown, the fourth included, which the default style did not show.
    for (int g = 0; g < 4; ++g)
        EXPECT_TRUE(pictures.m_details[std::size_t(g)].HasOption(226)) << g;
    // The same count keeps the style's own shares.
    CHtmlPedigreeStyle own;
    // With 10 and 60 at the ends the shares still add up to 100. The option "3" equals the count
    // the style has already, so the defaults 20, 30, 50 must not come back.
    own.m_shares[0].whole = 10;
    own.m_shares[2].whole = 60;
    ApplyHtmlPedigreeOptions(own, "3", DETAIL_VARIETY, FORM_SUBJECT_ANIMAL_PEDIGREE);
    EXPECT_EQ(Shares(own, 3), (std::vector<int>{10, 30, 60}));
}

TEST(HtmlPedigreeLayouts, AnimalAndLitterLayouts)
{
    CRecordTypeForms forms;
    ASSERT_TRUE(RegisterHtmlPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE));
    const CString prefix = "HTML Pedigree - " + GetDetailVariantName(DETAIL_VARIETY) + " - ";
    std::vector<std::string> variety;
    for (int i = 0; i < forms.GetStandardFormCount(2); ++i) {
        CString caption, options;
        forms.GetStandardForm(2, i, &caption, nullptr, nullptr, nullptr, nullptr, nullptr, &options, nullptr);
        // Layouts are registered for other detail variants too. The prefix keeps those of one
        // variant, and the rest of the caption is paired with its option string, so a layout with
        // the wrong options shows up at once.
        if (caption.Left(prefix.GetLength()) == prefix)
            variety.push_back(S(caption.Mid(prefix.GetLength())) + ":" + S(options));
    }
    // The captions are made with the program's terms, so the expected words are expanded in the
    // same way and not written out here.
    const std::string animal = S(ExpandedTerms("~Animal~"));
    const std::string coloured = S(ExpandedTerms("~Coloured~"));
    // The order is part of the check: the list must match entry for entry, as registered.
    EXPECT_EQ(variety, (std::vector<std::string>{
                           "Basic Layout - 3 G:3", animal + "'s Picture - 3 G:p3", "Ancestors Pictures - 3 G:a3",
                           animal + "'s and Ancestors Pictures - 3 G:ap3",
                           "Gender-" + coloured + " Ancestors - 3 G:g3", "Basic Layout - 4 G:4",
                           "Gender-" + coloured + " Ancestors - 4 G:g4"}));
    CString options;
    // The full breed variant is found under its bare name, without a layout part in the caption,
    // and its option string is empty, so it prints the style as it stands.
    EXPECT_TRUE(forms.FindStandardForm(2, "HTML Pedigree - " + GetDetailVariantName(DETAIL_FULL_BREED), nullptr,
                                       nullptr, nullptr, nullptr, nullptr, &options, nullptr));
    EXPECT_EQ(S(options), "");

    CRecordTypeForms litter;
    ASSERT_TRUE(RegisterHtmlPedigreeFormType(litter, FORM_SUBJECT_LITTER_PEDIGREE));
    for (int i = 0; i < litter.GetStandardFormCount(2); ++i) {
        CString caption;
        litter.GetStandardForm(2, i, &caption, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // A litter has no picture of its own, so neither the layout for the animal's picture nor
        // the combined one may appear. "Picture - " does not match "Ancestors Pictures - ", which
        // remains allowed.
        EXPECT_EQ(S(caption).find("Picture - "), std::string::npos) << S(caption);
        EXPECT_EQ(S(caption).find("'s and"), std::string::npos) << S(caption);
    }
}

class HtmlPedigreeFormTest : public PedigreePrintTest { };

TEST_F(HtmlPedigreeFormTest, GenderColouredFourGenerationsForARecord)
{
    // The father's name holds a tag and quotes, to show that names from records are escaped as
    // well as the style's texts. The second argument is the sex, 1 for male and 2 for female.
    const DWORD f = Add("Bo <b>\"X\"", 1);
    const DWORD m = Add("Fenna", 2);
    const DWORD s = Add("Gale", 2, f, m);
    CRecordTypeForms forms;
    CHtmlPedigreeFormType* type = RegisterHtmlPedigreeFormType(forms, FORM_SUBJECT_ANIMAL_PEDIGREE);
    ASSERT_TRUE(type);
    // The wizard is created but never shown. It only supplies the style it starts with, and the
    // option string "g4" given to MakeFormText is applied on top of that.
    std::unique_ptr<CFormConfigureDialog> wizard(type->CreateConfigureDialog(&m_reg, "", DETAIL_VARIETY, nullptr, 1));
    ASSERT_TRUE(dynamic_cast<CHtmlPedigreeWizardDlg*>(wizard.get()));
    CString text;
    LONG category = -1;
    type->MakeFormText(0, &m_reg, wizard.get(), text, category, "g4");
    CHtmlForm form;
    // What MakeFormText returns is the settings string of a form, so it has to be parsed before
    // there is a page to expand.
    ASSERT_TRUE(form.SetFromSettingsString(text));
    EXPECT_EQ(category, 104);
    CStringArray lines;
    ExpandHtmlForm(form, &m_reg, LONG(s), lines);
    std::string page;
    for (int i = 0; i < lines.GetSize(); ++i)
        page += S(lines[i]) + "\n";
    // Expansion removes the backslashes, so the opening is searched here in plain HTML and
    // AncestorsTable would not find it.
    const std::size_t table = page.find("<table border=\"2\" width=\"100%\" bgcolor=\"#FFFFFF\">");
    ASSERT_NE(table, std::string::npos) << page;
    const std::string ancestors = page.substr(table);
    EXPECT_EQ(Count(ancestors, "<tr>"), 17); // the labels and sixteen rows
    // Four generations have 2 + 4 + 8 + 16 = 30 ancestors, half of them male and half female,
    // hence 15 cells in each colour. Only the two parents are on record; the cells of unknown
    // ancestors are coloured by their place in the table.
    EXPECT_EQ(Count(ancestors, "bgcolor=\"#7D9EC0\""), 15);
    EXPECT_EQ(Count(ancestors, "bgcolor=\"#FFC0CB\""), 15);
    EXPECT_NE(page.find("Bo &lt;b&gt;&quot;X&quot;"), std::string::npos) << page;
    EXPECT_EQ(page.find("Bo <b>"), std::string::npos);
    EXPECT_NE(page.find("Gale"), std::string::npos);
}

TEST(HtmlPedigreeWriter, GenerationLabelsAreCapitalisedPlurals)
{
    const std::string table = AncestorsTable(S(BuildHtmlPedigreeText(CHtmlPedigreeStyle(), FORM_SUBJECT_ANIMAL_PEDIGREE)));
    // Size 3 is the label size. It is part of the search so that the words are found in a label
    // cell and nowhere else.
    EXPECT_NE(table.find("size=\"3\">Parents\\</font>"), std::string::npos) << table;
    EXPECT_NE(table.find("size=\"3\">Grandparents\\</font>"), std::string::npos);
    EXPECT_NE(table.find("size=\"3\">Great Grandparents\\</font>"), std::string::npos);
}

// A picture kept at a path on this computer is published by its file name alone, escaped
// once (the blank as "%20", so the page's line wrapping cannot cut the address); with the
// URL prefix, after the prefix. The folders never reach the page.
TEST_F(HtmlPedigreeFormTest, PicturesArePublishedByFileNameNeverByTheirLocalPath)
{
    // The record is built by hand because it needs a picture path. Its fields are set between
    // opening the change and applying it, and the commit comes last. Each change takes a new
    // stamp.
    m_doc.BeginChanges(++m_stamp);
    CRecord* gale = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
    ASSERT_TRUE(gale);
    gale->SetTextField(kAnimalFieldName, "Gale");
    gale->SetFlagField(kAnimalFieldSex, 2);
    // The path has folders to drop, a blank, angle brackets and a quote, so one name tries each of
    // the rules for the address.
    gale->SetTextField(CHtmlPedigreeStyle::kPictureFieldIds[0], "/home/breeder/Pictures/Gale <1>\".jpg");
    const DWORD s = DWORD(gale->m_nRecordNumber);
    m_reg.ApplyRecordChange(gale);
    m_doc.CommitChanges(TRUE, nullptr);

    struct Case {
        int useUrl;
        const char* prefix;
        const char* source;
    };
    // The name Gale <1>".jpg becomes Gale%20&lt;1&gt;&quot;.jpg in both cases. Escaped a second
    // time, "&lt;" would read "&amp;lt;" and the search would fail.
    const Case cases[] = {
        {0, "", "src=\"Gale%20&lt;1&gt;&quot;.jpg\""},
        {1, "http://example.org/vivezud/", "src=\"http://example.org/vivezud/Gale%20&lt;1&gt;&quot;.jpg\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useUrl);
        CHtmlPedigreeStyle style;
        style.m_bShowPicture = 1;
        style.m_bUseUrlPrefix = c.useUrl;
        style.m_strUrlPrefix = c.prefix;
        CHtmlForm form;
        // The style goes straight to the writer, without wizard or settings string, so the address
        // depends on nothing but these few fields and the record.
        form.m_strText = BuildHtmlPedigreeText(style, FORM_SUBJECT_ANIMAL_PEDIGREE);
        CStringArray lines;
        ExpandHtmlForm(form, &m_reg, LONG(s), lines);
        std::string page;
        for (int i = 0; i < lines.GetSize(); ++i)
            page += S(lines[i]) + "\n";
        EXPECT_NE(page.find(c.source), std::string::npos) << page;
        EXPECT_EQ(page.find("/home/breeder"), std::string::npos) << page;
        // The raw name must be missing as well, so the picture's name may not appear unescaped
        // anywhere on the page.
        EXPECT_EQ(page.find("Gale <1>"), std::string::npos);
    }
}
