// The sideways tree of a text pedigree: its lines, indentation and connectors, the
// decoding format that follows the same lines, and the text of a decoded pedigree.
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_style.h"
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"
#include "tests/pedigree_reports/display_style_builders.h"
#include "tests/pedigree_reports/text_lines.h"
#include "values/formats/element_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pedtest::S;


namespace {

// A style without any details: each line holds only the name.
CTextPedigreeStyle BareStyle(int generations, bool compact)
{
    CTextPedigreeStyle style;
    style.m_nGenerationCount = generations;
    for (auto& details : style.m_details)
        details.Clear();
    // This sets the style's own flag only. The drawing functions take TREE_LINE_COMPACT
    // separately, so a test that wants a compact tree passes both.
    style.m_bCompact = compact ? 1 : 0;
    return style;
}

// The whole tree as the writer draws it: the father's side, the subject, the mother's side.
CString WholeTree(const CTextPedigreeStyle& style, DWORD flags)
{
    CString out;
    // Each call appends to the same text, so the order of the calls is the order of the lines. The
    // 1 draws the father's side and the 0 in the last call the mother's.
    DrawTextPedigreeTree(style, FORM_SUBJECT_ANIMAL_PEDIGREE, flags, 1, 0, out);
    // The subject belongs to neither side: it has the generation -1, an indentation of one blank
    // and a bar of its own leading down to the mother's side.
    AppendAncestorLine(style, flags, " ", "   |", "", "<ShortTitledName>", -1, out);
    DrawTextPedigreeTree(style, FORM_SUBJECT_ANIMAL_PEDIGREE, flags, 0, 0, out);
    return out;
}

// The part of a line before "+-- ", and the ancestor path its name reference holds.
std::string Before(const std::string& line)
{
    // A line without a connector is returned whole, trailing blanks included, so a pure bar line
    // is compared in full.
    const std::size_t at = line.find("+-- ");
    return at == std::string::npos ? line : line.substr(0, at);
}

bool Names(const std::string& line, const std::string& path)
{
    // The opening bracket is part of the search, so "Mother" does not match a line that names
    // "FatherMother". An empty path matches the subject only.
    return line.find("<" + path + "ShortTitledName>") != std::string::npos;
}

} // namespace

TEST(TextPedigreeTree, TwoGenerationsSpacedHasThirteenLinesWithTheirTrailingBlanks)
{
    // Two generations give 1 + 2 + 4 = 7 ancestor lines, and one bar line between each two
    // neighbours adds 6, which makes 13.
    const auto lines = pedtest::CrLfLines(WholeTree(BareStyle(2, false), 0));
    ASSERT_EQ(lines.size(), 13u) << S(WholeTree(BareStyle(2, false), 0));
    // 3 and 10 are the indentations of the first and second generation. The 6 fills the gap
    // between their bars: 3 blanks, the bar and 6 more make 10.
    const std::string ten(10, ' '), three(3, ' '), six(6, ' ');
    EXPECT_EQ(Before(lines[0]), ten);
    EXPECT_TRUE(Names(lines[0], "FatherFather"));
    EXPECT_EQ(lines[1], ten + "|" + six);
    EXPECT_EQ(Before(lines[2]), three);
    EXPECT_TRUE(Names(lines[2], "Father"));
    EXPECT_EQ(lines[3], three + "|" + six + "|");
    EXPECT_EQ(Before(lines[4]), three + "|" + six);
    EXPECT_TRUE(Names(lines[4], "FatherMother"));
    // Below the father's mother the inner bar has ended and only the one down to the subject goes
    // on. The inner bar's column is filled with blanks: 6 + 1 + 6 = 13.
    EXPECT_EQ(lines[5], three + "|" + std::string(13, ' '));
    EXPECT_EQ(Before(lines[6]), " ");
    EXPECT_TRUE(Names(lines[6], ""));
    EXPECT_EQ(lines[7], three + "|");
    EXPECT_EQ(Before(lines[8]), three + "|" + six);
    EXPECT_TRUE(Names(lines[8], "MotherFather"));
    EXPECT_EQ(lines[9], three + "|" + six + "|" + six);
    EXPECT_EQ(Before(lines[10]), three);
    EXPECT_TRUE(Names(lines[10], "Mother"));
    // On the mother's outer side the bar line ends with the bar, unlike the inner one two lines
    // up, which carries 6 more blanks.
    EXPECT_EQ(lines[11], ten + "|");
    EXPECT_EQ(Before(lines[12]), ten);
    EXPECT_TRUE(Names(lines[12], "MotherMother"));
}

TEST(TextPedigreeTree, CompactKeepsOnlyTheAncestorLines)
{
    const auto spaced = pedtest::CrLfLines(WholeTree(BareStyle(2, false), 0));
    const auto compact = pedtest::CrLfLines(WholeTree(BareStyle(2, true), TREE_LINE_COMPACT));
    ASSERT_EQ(compact.size(), 7u);
    for (std::size_t i = 0; i < compact.size(); ++i)
        EXPECT_EQ(Before(compact[i]), Before(spaced[2 * i])) << "line " << 2 * i + 1;
}

TEST(TextPedigreeTree, IndentGrowsBySevenPerGeneration)
{
    for (int depth = 0; depth < 6; ++depth) {
        EXPECT_EQ(TextTreeIndent(0, depth).GetLength(), 3 + 7 * depth);
        // The path must not affect the width, only the depth may. At depth 5, for example, both
        // paths give 3 + 35 = 38 blanks.
        EXPECT_EQ(TextTreeIndent(0x15, depth).GetLength(), 3 + 7 * depth);
    }
    // The path is read as bits, a set bit meaning the mother, with the highest bit as the first
    // step from the subject. At depth 1 there are two steps: 0x1 is 01, father then mother, and
    // 0x2 is 10, mother then father.
    EXPECT_EQ(S(TextTreeFieldPath(0x1, 1)), "FatherMother");
    EXPECT_EQ(S(TextTreeFieldPath(0x2, 1, "S", "D")), "DS");
}

TEST(TextPedigreeTree, OneGenerationHasFatherSubjectMother)
{
    const auto lines = pedtest::CrLfLines(WholeTree(BareStyle(1, false), 0));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Before(lines[0]), "   ");
    EXPECT_TRUE(Names(lines[0], "Father"));
    // The father is of the last generation: his connector carries only the side's bar.
    EXPECT_EQ(lines[1], "   |      ");
    EXPECT_TRUE(Names(lines[2], ""));
    EXPECT_EQ(lines[3], "   |");
    EXPECT_TRUE(Names(lines[4], "Mother"));
}

TEST(TextPedigreeTree, NoGenerationsGivesOnlyTheMiddleLine)
{
    const CString text = WholeTree(BareStyle(0, false), 0);
    // With no father's side before it, the text opens with the line break that the middle line
    // writes ahead of itself. The bar below the subject is drawn even though no mother follows.
    EXPECT_EQ(S(text), "\r\n +-- <ShortTitledName>\r\n   |");
}

TEST(TextPedigreeTree, FieldReferencesGetThePathUnlessMarkedForTheWholeRecord)
{
    EXPECT_EQ(S(PrefixFieldReferences("FatherMother", "<ShortTitledName>")), "<FatherMotherShortTitledName>");
    // The "^" marks a field of the whole record. It is removed and no path is put in, while the
    // plain reference beside it gets the path as usual.
    EXPECT_EQ(S(PrefixFieldReferences("FatherMother", "[e,<^ShowMissingAncestorsAs>,<Name>]")),
              "[e,<ShowMissingAncestorsAs>,<FatherMotherName>]");
    EXPECT_EQ(S(PrefixFieldReferences("", "<^Name>")), "<Name>");
    // The path goes in right after a "<", with no need for a closing bracket, and the blank that
    // followed the "<" is kept.
    EXPECT_EQ(S(PrefixFieldReferences("Mother", "a < b")), "a <Mother b");
}

TEST(TextPedigreeTree, DecodingFormatFollowsTheImportableLines)
{
    CTextPedigreeStyle style = BareStyle(2, true);
    style.m_bImportable = 1;
    const auto format = pedtest::CrLfLines(BuildDecodingFormat(style));
    // Tree and format are built from the same style, so their indentations and bars can be
    // compared line by line.
    const auto tree = pedtest::CrLfLines(WholeTree(style, TREE_LINE_COMPACT));
    ASSERT_EQ(format.size(), 7u);
    ASSERT_EQ(tree.size(), 7u);
    for (std::size_t i = 0; i < format.size(); ++i)
        EXPECT_EQ(Before(format[i]), Before(tree[i]));
    EXPECT_EQ(format[0], "          +-- SS_TitledName-*-1-0");
    EXPECT_EQ(format[2], "   |      +-- SD_TitledName-*-1-0");
    // Only the first 22 characters are compared, the length of the subject's name element with its
    // indentation, so whatever follows on that line is left open.
    EXPECT_EQ(format[3].substr(0, 22), " +-- _TitledName-*-1-0");
    EXPECT_EQ(format[6], "          +-- DD_TitledName-*-1-0");
    CElementDefinition definition;
    EXPECT_EQ(S(definition.Parse(BuildDecodingFormat(style))), "");
}

TEST(TextPedigreeTree, DecodedPedigreeListsNameThenSortedValues)
{
    CTextPedigreeStyle style = BareStyle(1, true);
    CMapStringToString values;
    // Keys are the path letters, an underscore and the element's name. The variety is set before
    // the date of birth so that the sorted output differs from the order of entry.
    values.SetAt("S_TitledName", "Ch. Arrow");
    values.SetAt("S_Variety", "Blue");
    values.SetAt("S_DateOfBirth", "1.2.2020");
    values.SetAt("_TitledName", "Bramble");
    values.SetAt("_Sex", "F");
    values.SetAt("D_Colour", ""); // empty values do not count
    const auto lines = pedtest::CrLfLines(BuildDecodedPedigreeText(style, values));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "   +-- Ch. Arrow, DateOfBirth:1.2.2020, Variety:Blue");
    EXPECT_EQ(lines[1], " +-- Bramble, Sex:F");
    // The mother has no name, and her only value is empty. Her line is still drawn, so the tree
    // keeps its shape, and it ends with the connector's blank.
    EXPECT_EQ(lines[2], "   +-- ");
}
