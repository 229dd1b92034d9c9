/*
 * Checks the frame styles of the forms model: the 60 standard styles, their text form and the
 * insets they give. The expected standard table is written out here as compact strings, which the
 * first test splits and compares element by element with what the model returns. The tests of the
 * text form mostly decode a style's string into a list, alter one or more elements, encode it
 * again and read it back. List positions are plain numbers throughout, so a change in the element
 * order of the stored form has to be carried through those tests.
 */
#include "core/text/compact_list.h"
#include "forms/model/frame_style.h"
#include "tests/forms/forms_fixture.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

// A number of the table as written ("0.02"), whatever the C library's locale.
double NumberOf(const std::string& text)
{
    // from_chars leaves the value untouched when the text does not start with a number, so such
    // text gives 0. It takes no leading blank or plus sign.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

DecimalValue In(double inches)
{
    // Lengths carry 8 decimals, the same precision ExpectInches demands of the values the model
    // hands back.
    DecimalValue v(8);
    v.FromDouble(inches);
    return v;
}

CStringArray Decode(const CString& text)
{
    CStringArray list;
    // A failed decode is reported but does not stop the test, so the caller still gets whatever
    // the list holds.
    EXPECT_TRUE(DecodeStringList(text, list, 1000));
    return list;
}

CString Encode(const CStringArray& list)
{
    return EncodeStringList(list);
}

// A version "d" kind "2" list of a style, ready to be altered element by element.
CStringArray ListOf(const CFrameStyle& style)
{
    CStringArray list = Decode(style.GetSettingsString());
    EXPECT_EQ(list.GetSize(), 129);
    return list;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    // Without this an empty text would give one empty part, and an empty "lines" or "corners"
    // column would be parsed as an entry.
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        // For the last part end is npos, so the count is huge and substr cuts it at the end of the
        // text. A trailing separator yields an empty last part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// One row of the standard table as the table of families gives it: the framed sides
// (letters T, R, B, L), both pads, the lines from the outermost ("width[,#colour][,name]
// [,W for whole tiles][,NS for no stretch]", separated by ";") and the corners that differ
// from the defaults ("index:name,size,gapX,gapY,padX,padY").
struct StandardRow {
    // Index handed to the model's functions. The position in kRows is not used, so a misplaced
    // entry would still be compared with the right style.
    int row;
    const char* name;
    const char* sides;
    // Pads in inches; padH is compared with m_padH and padV with m_padV.
    double padH, padV;
    const char* lines;
    // Corners are numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right. One that is not
    // listed is expected to be "Solid" with zero lengths.
    const char* corners;
};

const char* kSingle = "0.005,#000000";
// The widths add up to 0.02 + 0.05 + 0.02 = 0.09, the size of the hollow corners in row 7. The
// five lines of kTriple likewise add up to 0.1, the hollow corner size of row 9.
const char* kDouble = "0.02;0.05,#ffffff;0.02";
const char* kTriple = "0.02;0.02,#ffffff;0.02;0.02,#ffffff;0.02";
const char* kRibbon = "0.01;0.3,Std-Ribbon,W;0.01";
const char* kSwirl = "0.03,#ffffff,W,NS;0.3,Std-Swirl,W;0.01";
const char* kMitred1 = "0.02,#c0c0c0;0.03,#7f7f7f;0.01,#c0c0c0";
const char* kMitred2 = "0.04,#c0c0c0;0.06,#7f7f7f;0.02,#c0c0c0";
const char* kCut = "0.13,#ffffff;0.01";
const char* kStops = "0.0525,#ffffff;0.018";
const char* kVivezud = "0.4,Std-Vivezud,W";
// Zero lengths are the defaults as well; what this changes is the name, "Rectangle" in place of
// "Solid", and names take part in the comparison of styles.
const char* kRect0 = "0:Rectangle,0,0,0,0,0;1:Rectangle,0,0,0,0,0;2:Rectangle,0,0,0,0,0;3:Rectangle,0,0,0,0,0";

// Expected values kept apart from the model's own table, so a change to a standard style must be
// made here too. Rows that share a constant such as kRibbon all change with it.
const StandardRow kRows[] = {
    {0, "No Frame Or Separator", "", 0, 0, "", ""},
    {1, "Frame - Single Line", "TRBL", 0.02, 0.02, kSingle, ""},
    {2, "Separator Above - Single Line", "T", 0.02, 0.02, kSingle, ""},
    {3, "Separator Below - Single Line", "B", 0.02, 0.02, kSingle, ""},
    {4, "Separator To The Left - Single Line", "L", 0.02, 0.02, kSingle, ""},
    {5, "Separator To The Right - Single Line", "R", 0.02, 0.02, kSingle, ""},
    {6, "Frame - Double Line", "TRBL", 0.04, 0.04, kDouble, kRect0},
    {7, "Frame - Double Line With Hollow Corners", "TRBL", 0.04, 0.04, kDouble,
     "0:Rectangle,0.09,0.05,0.05,0,0;1:Rectangle,0.09,0.05,0.05,0,0;2:Rectangle,0.09,0.05,0.05,0,0;"
     "3:Rectangle,0.09,0.05,0.05,0,0"},
    {8, "Frame - Triple Line", "TRBL", 0.03, 0.03, kTriple, kRect0},
    {9, "Frame - Triple Line With Hollow Corners", "TRBL", 0.03, 0.03, kTriple,
     "0:Rectangle,0.1,0.05,0.05,0,0;1:Rectangle,0.1,0.05,0.05,0,0;2:Rectangle,0.1,0.05,0.05,0,0;"
     "3:Rectangle,0.1,0.05,0.05,0,0"},
    {10, "Frame - Triple Line With Fancy Corners", "TRBL", 0, 0, kTriple,
     "0:Std-Corner-Fancy,0.4,0.1,0.1,0.3,0.3;1:Std-Corner-Fancy,0.4,0.1,0.1,0.3,0.3;"
     "2:Std-Corner-Fancy,0.4,0.1,0.1,0.3,0.3;3:Std-Corner-Fancy,0.4,0.1,0.1,0.3,0.3"},
    {11, "Frame - Single Line With Curly Corners", "TRBL", 0, 0, "0.06,#ffffff;0.01",
     "0:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5;1:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5;"
     "2:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5;3:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5"},
    {12, "Frame - Double Line With Curly Corners", "TRBL", 0, 0, "0.06,#ffffff;0.01;0.02,#ffffff;0.01",
     "0:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5;1:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5;"
     "2:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5;3:Std-Corner-Curly,0.7,0.1,0.1,0.5,0.5"},
    {13, "Frame - Single Line With Floral Corners", "TRBL", 0, 0, "0.06,#ffffff;0.01",
     "0:Std-Corner-Floral,0.7,0.1,0.1,0.45,0.45;1:Std-Corner-Floral,0.7,0.1,0.1,0.45,0.45;"
     "2:Std-Corner-Floral,0.7,0.1,0.1,0.45,0.45;3:Std-Corner-Floral,0.7,0.1,0.1,0.45,0.45"},
    {14, "Frame - Double Line With Leaves", "TRBL", 0, 0, "0.035,#ffffff;0.0035;0.02,#ffffff;0.0035",
     "0:Std-Corner-Leaves,0.9,0.1,0.1,0.4,0.4;1:Std-Corner-Leaves,0.9,0.1,0.1,0.4,0.4;"
     "2:Std-Corner-Leaves,0.9,0.1,0.1,0.4,0.4;3:Std-Corner-Leaves,0.9,0.1,0.1,0.4,0.4"},
    {15, "Frame - Ribbons Top And Bottom", "TB", 0, 0.1, kRibbon, ""},
    {16, "Frame - Ribbons Left And Right", "LR", 0.1, 0, kRibbon, ""},
    {17, "Frame - Swirl Top And Bottom", "TB", 0, 0.1, kSwirl, ""},
    {18, "Frame - Swirl Left And Right", "LR", 0.1, 0, kSwirl, ""},
    {19, "Frame - Tiny Paws Walking", "TRBL", 0.08, 0.08, "0.15,Std-TinyPawsWalking,W", ""},
    {20, "Frame - Red Paws Walking Top + Bottom", "TB", 0.1, 0.1, "0.02,#ffffff;0.02;0.4,Std-RedPaw;0.02;0.02,#ffffff",
     ""},
    {21, "Frame - Mitred Style 1", "TRBL", 0.03, 0.03, kMitred1, ""},
    {22, "Frame - Mitred Style 2", "TRBL", 0.04, 0.04, kMitred2, ""},
    {23, "Separator Above - Ribbons", "T", 0, 0.1, kRibbon, ""},
    {24, "Separator Below - Ribbons", "B", 0, 0.1, kRibbon, ""},
    {25, "Separator To The Left - Ribbons", "L", 0.1, 0, kRibbon, ""},
    {26, "Separator To The Right - Ribbons", "R", 0.1, 0, kRibbon, ""},
    {27, "Separator Above - Swirl", "T", 0, 0.1, kSwirl, ""},
    {28, "Separator Below - Swirl", "B", 0, 0.1, kSwirl, ""},
    {29, "Separator To The Left - Swirl", "L", 0.1, 0, kSwirl, ""},
    {30, "Separator To The Right - Swirl", "R", 0.1, 0, kSwirl, ""},
    {31, "Separator Above - Mitred Style 1", "T", 0, 0.03, kMitred1, ""},
    {32, "Separator Below - Mitred Style 1", "B", 0, 0.03, kMitred1, ""},
    {33, "Separator To The Left - Mitred Style 1", "L", 0.03, 0, kMitred1, ""},
    {34, "Separator To The Right - Mitred Style 1", "R", 0.03, 0, kMitred1, ""},
    {35, "Separator Above - Mitred Style 2", "T", 0, 0.04, kMitred2, ""},
    {36, "Separator Below - Mitred Style 2", "B", 0, 0.04, kMitred2, ""},
    {37, "Separator To The Left - Mitred Style 2", "L", 0.04, 0, kMitred2, ""},
    {38, "Separator To The Right - Mitred Style 2", "R", 0.04, 0, kMitred2, ""},
    {39, "Separator Above - Cut Line, Scissors Left", "T", 0, 0, kCut, "0:Std-ScissorsPointingRight,0.4,0,0,0,0.3"},
    {40, "Separator Above - Cut Line, Scissors Right", "T", 0, 0, kCut, "1:Std-ScissorsPointingLeft,0.4,0,0,0,0.3"},
    {41, "Separator Below - Cut Line, Scissors Left", "B", 0, 0, kCut, "2:Std-ScissorsPointingRight,0.4,0,0,0,0.3"},
    {42, "Separator Below - Cut Line, Scissors Right", "B", 0, 0, kCut, "3:Std-ScissorsPointingLeft,0.4,0,0,0,0.3"},
    {43, "Separator To The Left - Cut Line, Scissors Top", "L", 0, 0, kCut, "0:Std-ScissorsPointingDown,0.4,0,0,0.3,0"},
    {44, "Separator To The Left - Cut Line, Scissors Bottom", "L", 0, 0, kCut,
     "2:Std-ScissorsPointingUp,0.4,0,0,0.3,0"},
    {45, "Separator To The Right - Cut Line, Scissors Top", "R", 0, 0, kCut,
     "1:Std-ScissorsPointingDown,0.4,0,0,0.3,0"},
    {46, "Separator To The Right - Cut Line, Scissors Bottom", "R", 0, 0, kCut,
     "3:Std-ScissorsPointingUp,0.4,0,0,0.3,0"},
    {47, "Separator Above - Triple Line With Hollow Corners", "T", 0, 0.05, kTriple,
     "0:Rectangle,0.1,0.05,0.05,0,0;1:Rectangle,0.1,0.05,0.05,0,0;2:Rectangle,0,0,0,0,0;3:Rectangle,0,0,0,0,0"},
    {48, "Separator Below - Triple Line With Hollow Corners", "B", 0, 0.05, kTriple,
     "0:Rectangle,0,0,0,0,0;1:Rectangle,0,0,0,0,0;2:Rectangle,0.1,0.05,0.05,0,0;3:Rectangle,0.1,0.05,0.05,0,0"},
    {49, "Separator To The Left - Triple Line With Hollow Corners", "L", 0.05, 0, kTriple,
     "0:Rectangle,0.1,0.05,0.05,0,0;1:Rectangle,0,0,0,0,0;2:Rectangle,0.1,0.05,0.05,0,0;3:Rectangle,0,0,0,0,0"},
    {50, "Separator To The Right - Triple Line With Hollow Corners", "R", 0.05, 0, kTriple,
     "0:Rectangle,0,0,0,0,0;1:Rectangle,0.1,0.05,0.05,0,0;2:Rectangle,0,0,0,0,0;3:Rectangle,0.1,0.05,0.05,0,0"},
    {51, "Separator Above - Single Line With Decorative Stops", "T", 0, 0, kStops,
     "0:Std-LineStop1Left,1,0.05,0,0,0.18;1:Std-LineStop1Right,1,0.05,0,0,0.18"},
    {52, "Separator Below - Single Line With Decorative Stops", "B", 0, 0, kStops,
     "2:Std-LineStop1Left,1,0.05,0,0,0.18;3:Std-LineStop1Right,1,0.05,0,0,0.18"},
    {53, "Separator To The Left - Single Line With Decorative Stops", "L", 0, 0, kStops,
     "0:Std-LineStop1Top,1,0,0.05,0.18,0;2:Std-LineStop1Bottom,1,0,0.05,0.18,0"},
    {54, "Separator To The Right - Single Line With Decorative Stops", "R", 0, 0, kStops,
     "1:Std-LineStop1Top,1,0,0.05,0.18,0;3:Std-LineStop1Bottom,1,0,0.05,0.18,0"},
    {55, "Frame - Vivezud", "TRBL", 0.1, 0.1, kVivezud,
     "0:Solid,0,0.4,0.4,0,0;1:Solid,0,0.4,0.4,0,0;2:Solid,0,0.4,0.4,0,0;3:Solid,0,0.4,0.4,0,0"},
    {56, "Separator Above - Vivezud", "T", 0.1, 0, kVivezud, ""},
    {57, "Separator Below - Vivezud", "B", 0.1, 0, kVivezud, ""},
    {58, "Separator To The Left - Vivezud", "L", 0, 0.1, kVivezud, ""},
    {59, "Separator To The Right - Vivezud", "R", 0, 0.1, kVivezud, ""},
};

COLORREF ColourOf(const std::string& hex)
{
    // Skips the leading "#" and reads the rest as RRGGBB. A COLORREF keeps red in its lowest byte,
    // so the parts have to be reordered: "#0000ff" gives 0x0000FF here and 0xFF0000 after RGB.
    unsigned long rgb = std::strtoul(hex.c_str() + 1, nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void ExpectInches(const DecimalValue& value, double inches, const std::string& what)
{
    // The tolerance allows for the binary form of decimal fractions; it is finer than the last of
    // the 8 decimals.
    EXPECT_NEAR(value.ToDouble(), inches, 1e-9) << what;
    EXPECT_EQ(value.decimals, 8u) << what;
}

} // namespace

// Goes through the rows of kRows and compares names, sides, pads, lines and corners, including the
// slots a row leaves at their defaults. Each row then makes a round trip through its settings
// string.
TEST_F(FormsTest, StandardFrameStylesHoldTheTableOfFamilies)
{
    // Fatal on purpose: the loop asks for rows up to 59, so with another count the comparisons
    // below would have no firm ground.
    ASSERT_EQ(GetStandardFrameStyleCount(), 60);
    for (const StandardRow& row : kRows) {
        // Adds the row's name to each failure message inside the loop, which otherwise would only
        // tell the line or corner number.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetStandardFrameStyleName(row.row), row.name);
        const CFrameStyle& s = GetStandardFrameStyle(row.row);
        const std::string sides = row.sides;
        // The flags are integers where any nonzero value means framed, hence the comparison with 0
        // before matching them to a bool.
        EXPECT_EQ(s.m_bTop != 0, sides.find('T') != std::string::npos);
        EXPECT_EQ(s.m_bRight != 0, sides.find('R') != std::string::npos);
        EXPECT_EQ(s.m_bBottom != 0, sides.find('B') != std::string::npos);
        EXPECT_EQ(s.m_bLeft != 0, sides.find('L') != std::string::npos);
        ExpectInches(s.m_padH, row.padH, "horizontal pad");
        ExpectInches(s.m_padV, row.padV, "vertical pad");

        const auto lines = Split(row.lines, ';');
        // Runs over all slots and not just the lines listed, so a stray line left in an unused
        // slot is caught too.
        for (int i = 0; i < CFrameStyle::kLines; ++i) {
            const CFrameStyle::Line& line = s.m_lines[i];
            const std::string what = "line " + std::to_string(i);
            double width = 0;
            // Marks the default colour. It lies outside the 24 bits RGB can produce, so it stays
            // distinct from black, which is 0.
            COLORREF colour = 0xFF000000;
            std::string name = "Solid";
            // 2 is the default tiling, written "t" in the settings string; 1 stands for whole
            // tiles, written "w".
            int tiling = 2;
            bool stretch = true;
            if (i < int(lines.size())) {
                // The first part is always the width and the others may come in any order.
                // "0.3,Std-Ribbon,W" gives width 0.3, that name and tiling 1, while colour and
                // stretch keep their defaults.
                auto parts = Split(lines[std::size_t(i)], ',');
                width = NumberOf(parts[0]);
                for (std::size_t k = 1; k < parts.size(); ++k) {
                    if (parts[k][0] == '#')
                        colour = ColourOf(parts[k]);
                    else if (parts[k] == "W")
                        tiling = 1;
                    else if (parts[k] == "NS")
                        stretch = false;
                    else
                        name = parts[k];
                }
            }
            ExpectInches(line.width, width, what);
            EXPECT_EQ(line.colour, colour) << what;
            EXPECT_EQ(std::string(line.styleName), name) << what;
            EXPECT_EQ(line.tiling, tiling) << what;
            EXPECT_EQ(line.stretch != 0, stretch) << what;
            // The table has no column for the remaining properties, so every standard line is held
            // to the same values: full size, 72 dpi, no fade, transparent.
            EXPECT_EQ(line.magnification.FormatPercent(), "100%") << what;
            EXPECT_EQ(line.dpi, 72) << what;
            EXPECT_EQ(line.fade.FormatPercent(), "0%") << what;
            EXPECT_TRUE(line.transparent) << what;
        }

        // Indexed by corner number, so entries may be listed in any order and an empty string
        // means the corner is not listed. For "2:Rectangle,0,0,0,0,0" the digit picks slot 2 and
        // substr(2) drops the "2:".
        std::string cornerSpecs[4];
        for (const auto& spec : Split(row.corners, ';'))
            cornerSpecs[spec[0] - '0'] = spec.substr(2);
        for (int i = 0; i < CFrameStyle::kCorners; ++i) {
            const CFrameStyle::Corner& c = s.m_corners[i];
            const std::string what = "corner " + std::to_string(i);
            std::string name = "Solid";
            // Size, gap X, gap Y, pad X and pad Y in the order of the entry. The name is part 0,
            // so number k is found in part k + 1.
            double v[5] = {0, 0, 0, 0, 0};
            if (!cornerSpecs[i].empty()) {
                auto parts = Split(cornerSpecs[i], ',');
                name = parts[0];
                for (int k = 0; k < 5; ++k)
                    v[k] = NumberOf(parts[std::size_t(k + 1)]);
            }
            EXPECT_EQ(std::string(c.styleName), name) << what;
            ExpectInches(c.size, v[0], what + " size");
            ExpectInches(c.gapX, v[1], what + " gap X");
            ExpectInches(c.gapY, v[2], what + " gap Y");
            ExpectInches(c.padX, v[3], what + " pad X");
            ExpectInches(c.padY, v[4], what + " pad Y");
            EXPECT_EQ(c.colour, 0xFF000000u) << what;
            EXPECT_EQ(c.magnification.FormatPercent(), "100%") << what;
            EXPECT_EQ(c.fade.FormatPercent(), "0%") << what;
            EXPECT_TRUE(c.transparent) << what;
        }

        // Every row survives its own string.
        CFrameStyle back;
        // Rows 0 and 1 pass through the short form with the row number, the others through the
        // full list, so this loop covers both ways of writing.
        ASSERT_TRUE(back.SetFromSettingsString(s.GetSettingsString()));
        EXPECT_TRUE(back.IsEqual(s));
    }
}

TEST_F(FormsTest, StandardFrameStylesAreFoundByNameWithoutRegardToCase)
{
    const CFrameStyle* found = FindStandardFrameStyle("frame - double line");
    ASSERT_NE(found, nullptr);
    // Compares addresses: the lookup has to return the very object of the table and not an equal
    // copy.
    EXPECT_EQ(found, &GetStandardFrameStyle(6));
    EXPECT_EQ(FindStandardFrameStyle("Frame - Quadruple Line"), nullptr);

    // Starts at a value that is no valid index, so a match that forgot to set it would show.
    int index = -1;
    EXPECT_TRUE(FindFrameShape("ellipse", &index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(FindFrameShape("HOLLOW ELLIPSE", &index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(FindFrameShape("Std-Ribbon", &index));
    // The same name the model gives to lines and corners that ask for no other shape.
    EXPECT_STREQ(GetDefaultFrameShapeName(), "Solid");
}

TEST_F(FormsTest, CornerIndexFollowsThePositionCodes)
{
    const int expected[9] = {0, 0, 0, 0, 0, 1, 0, 3, 2}; // c n s e w ne nw se sw
    for (int position = 0; position < 9; ++position)
        EXPECT_EQ(CornerIndexFromPosition(position), expected[position]) << position;
    // A position outside the nine codes falls back to corner 0 and must not index past a table.
    EXPECT_EQ(CornerIndexFromPosition(-1), 0);
}

// The short form stores a row number instead of the style's contents, so strings already saved
// depend on what rows 0 and 1 hold and on their order.
TEST_F(FormsTest, StylesEqualToTheFirstTwoRowsAreWrittenAsTheirRowNumber)
{
    CFrameStyle none;
    EXPECT_EQ(none.GetSettingsString(), "a2,2:1,d0");
    CFrameStyle back;
    // Fills the target with a visible frame first, to prove that reading the short form clears
    // what was there before.
    back.SetPlainFrame(In(1), In(1), 0);
    ASSERT_TRUE(back.SetFromSettingsString("a2,2:1,d0"));
    EXPECT_TRUE(back.IsEqual(none));

    CFrameStyle single;
    single.SetPlainFrame(In(0.005), In(0.02), 0x000000);
    EXPECT_EQ(single.GetSettingsString(), "a2,2:1,d1");
    ASSERT_TRUE(back.SetFromSettingsString("a2,2:1,d1"));
    EXPECT_TRUE(back.IsEqual(GetStandardFrameStyle(1)));

    // The same line in the default colour is not row 1: written in full.
    CFrameStyle defaultColour;
    // Same width and pads as row 1, but 0xFF000000 is not equal to black 0, although both may look
    // alike. Only the colour keeps this style from the short form.
    defaultColour.SetPlainFrame(In(0.005), In(0.02), 0xFF000000);
    CStringArray list = Decode(defaultColour.GetSettingsString());
    ASSERT_EQ(list.GetSize(), 129);
    EXPECT_EQ(list[1], "2");
    EXPECT_EQ(list[2], "t");
    EXPECT_EQ(list[6], "0.02 in");
    EXPECT_EQ(list[8], "0.005 in");
    EXPECT_EQ(list[9], "t");
    EXPECT_EQ(list[10], "Default");
    EXPECT_EQ(list[11], "Solid");
    EXPECT_EQ(list[13], "100%");
    EXPECT_EQ(list[14], "72");
    EXPECT_EQ(list[15], "0%");
    // Eight leading elements plus nine lines of nine: 8 + 81 = 89, where the corners begin.
    EXPECT_EQ(list[89], "Solid"); // corner 0
    EXPECT_EQ(list[90], "0 in");
    ASSERT_TRUE(back.SetFromSettingsString(defaultColour.GetSettingsString()));
    EXPECT_TRUE(back.IsEqual(defaultColour));
}

TEST_F(FormsTest, PlainFrameOfNoWidthStillSetsThePads)
{
    for (double width : {0.0, -0.1}) {
        CFrameStyle s;
        s.SetPlainFrame(In(width), In(0.25), 0);
        EXPECT_FALSE(s.m_bTop || s.m_bRight || s.m_bBottom || s.m_bLeft) << width;
        EXPECT_EQ(s.m_lines[0].width.Compare(DecimalValue(8)), 0) << width;
        ExpectInches(s.m_padH, 0.25, "pad");
        ExpectInches(s.m_padV, 0.25, "pad");
    }
}

// The unit is part of the stored text, so a string can be read under another unit setting than the
// one it was written in.
TEST_F(FormsTest, FrameLengthsAreWrittenInTheCurrentUnitAndReadInAny)
{
    CFrameStyle s;
    // The default colour matters here. In black this would be row 1, written as a short list
    // without elements 6 and 8.
    s.SetPlainFrame(In(0.005), In(0.02), 0xFF000000);
    UseUnits(1);
    CString text = s.GetSettingsString();
    CStringArray list = Decode(text);
    // 0.005 in x 25.4 = 0.127 mm, and for the pad 0.02 in x 25.4 = 0.508 mm.
    EXPECT_EQ(list[8], "0.127 mm");
    EXPECT_EQ(list[6], "0.508 mm");
    UseUnits(2); // read in centimetres: the stored unit wins
    CFrameStyle back;
    ASSERT_TRUE(back.SetFromSettingsString(text));
    ExpectInches(back.m_lines[0].width, 0.005, "width");
    EXPECT_TRUE(back.IsEqual(s));

    // A length without a unit is read in the current unit.
    list[8] = "0.254";
    // Unit setting 2 is still in force, so the bare 0.254 counts as centimetres: 0.254 / 2.54 =
    // 0.1 in. The other lengths in the list keep their "mm".
    ASSERT_TRUE(back.SetFromSettingsString(Encode(list)));
    ExpectInches(back.m_lines[0].width, 0.1, "width in centimetres");
}

TEST_F(FormsTest, OlderFrameStyleVersionsReadWithTheDefaultsOfWhatTheyLack)
{
    // Build a version "a" list by hand: sides, pads, nine lines of five, four corners of seven.
    CStringArray a;
    a.Add("a");
    // Top and bottom are the first and third flags. There is no kind element in this version, so
    // everything sits one place earlier than in version "d".
    for (const char* side : {"t", "f", "t", "f"})
        a.Add(side);
    a.Add("0.1 in");
    a.Add("0.2 in");
    for (int i = 0; i < 9; ++i) {
        a.Add(i == 0 ? "0.05 in" : "0 in");
        a.Add("w");
        a.Add(i == 0 ? "#FF0000" : "Default");
        a.Add(i == 0 ? "Std-Ribbon" : "Solid");
        a.Add("n");
    }
    for (int i = 0; i < 4; ++i)
        for (const char* e : {"Rectangle", "0.3 in", "default", "0 in", "0 in", "0 in", "0.1 in"})
            a.Add(e);
    // 1 version + 4 sides + 2 pads + 9 x 5 for the lines + 4 x 7 for the corners = 80.
    ASSERT_EQ(a.GetSize(), 80);
    CFrameStyle s;
    ASSERT_TRUE(s.SetFromSettingsString(Encode(a)));
    EXPECT_TRUE(s.m_bTop && s.m_bBottom && !s.m_bLeft && !s.m_bRight);
    ExpectInches(s.m_lines[0].width, 0.05, "width");
    EXPECT_EQ(s.m_lines[0].tiling, 1);
    EXPECT_EQ(s.m_lines[0].colour, RGB(255, 0, 0));
    EXPECT_EQ(std::string(s.m_lines[0].styleName), "Std-Ribbon");
    EXPECT_FALSE(s.m_lines[0].stretch);
    // Magnification, dpi, fade and transparency are not in a version "a" list, so they have to
    // come from the defaults.
    EXPECT_EQ(s.m_lines[0].magnification.FormatPercent(), "100%");
    EXPECT_EQ(s.m_lines[0].dpi, 72);
    EXPECT_EQ(s.m_lines[0].fade.FormatPercent(), "0%");
    EXPECT_TRUE(s.m_lines[0].transparent);
    EXPECT_EQ(std::string(s.m_corners[3].styleName), "Rectangle");
    // This is the very last element of the list. A reader that takes too many or too few elements
    // for some line or corner would miss it.
    ExpectInches(s.m_corners[3].padY, 0.1, "corner pad Y");
    EXPECT_TRUE(s.m_corners[3].transparent);

    // Versions are exact in their counts.
    a.Add("x");
    // One element too many is refused as a whole, not ignored.
    EXPECT_FALSE(s.SetFromSettingsString(Encode(a)));
    // Row 10 is used because it is written in full; row 0 or 1 would give a short list.
    CStringArray c = ListOf(GetStandardFrameStyle(10));
    c.RemoveAt(1); // drop the kind: 128 elements, as version "c" holds
    c[0] = "c";
    EXPECT_TRUE(s.SetFromSettingsString(Encode(c)));
    c.Add("t");
    EXPECT_FALSE(s.SetFromSettingsString(Encode(c)));
    // A default style gives the short list. Changing its kind to "2" claims a full style without
    // supplying the elements.
    CStringArray d = Decode(CFrameStyle().GetSettingsString());
    d[1] = "2";
    EXPECT_FALSE(s.SetFromSettingsString(Encode(d))) << "kind 2 needs all 129 elements";
    d[1] = "3";
    EXPECT_FALSE(s.SetFromSettingsString(Encode(d)));
    EXPECT_FALSE(s.SetFromSettingsString("a1,1,e"));
    EXPECT_FALSE(s.SetFromSettingsString("not a list"));
}

// Alters one element at a time in an otherwise valid list, so a refusal can be put down to that
// element alone.
TEST_F(FormsTest, FrameStyleElementsReadAsTheirFormsAllow)
{
    CFrameStyle base;
    base.SetPlainFrame(In(0.01), In(0.02), 0xFF000000);
    struct Case {
        int element;
        const char* text;
        bool reads;
    } cases[] = {
        {2, "y", true},           {2, "T", true},        {2, "2", true},        {2, "tt", false},
        {2, "", false},           {10, "#FFFFFF", true}, {10, "default", true}, {10, "FFFFFF", false},
        {10, "#ffffff00", false}, {9, "W", true},        {9, "x", false},       {14, " 96 ", true},
        {14, "96x", false},       {13, "50%", true},     {13, "abc", true},     {13, "-%", false},
        {8, "1 inch", true},
    };
    for (const Case& c : cases) {
        // A fresh list and a fresh style for each case, so no alteration or value read carries
        // over to the next.
        CStringArray list = ListOf(base);
        list[c.element] = c.text;
        CFrameStyle s;
        EXPECT_EQ(s.SetFromSettingsString(Encode(list)) != 0, c.reads) << c.element << " '" << c.text << "'";
    }
    CStringArray list = ListOf(base);
    list[10] = "#FFFFFF";
    list[14] = " 96 ";
    list[13] = "abc"; // no number: 0%
    CFrameStyle s;
    ASSERT_TRUE(s.SetFromSettingsString(Encode(list)));
    // White is the same in either byte order, so this shows that the text is read as a colour; the
    // order of red and blue is checked with "#FF0000" in the version "a" test.
    EXPECT_EQ(s.m_lines[0].colour, 0xFFFFFFu);
    EXPECT_EQ(s.m_lines[0].dpi, 96);
    EXPECT_EQ(s.m_lines[0].magnification.FormatPercent(), "0%");
    list[2] = "2";
    ASSERT_TRUE(s.SetFromSettingsString(Encode(list)));
    EXPECT_TRUE(s.m_bTop);
}

// Elements are read in order straight into the style, and a failure does not undo them. After a
// false result the style is a mix of new and old values, so a caller who needs the old style must
// read into a separate one.
TEST_F(FormsTest, FrameStyleStopsAtTheFirstElementThatDoesNotRead)
{
    CFrameStyle base;
    base.SetPlainFrame(In(0.01), In(0.02), RGB(0, 0, 255));
    CStringArray list = ListOf(base);
    list[9] = "t";
    // A colour is either "Default" or "#" with six hex digits, so a colour word stops the reading
    // at element 10, after sides, pads, width and tiling.
    list[10] = "blue"; // line 0 colour
    CFrameStyle s;
    EXPECT_FALSE(s.SetFromSettingsString(Encode(list)));
    EXPECT_TRUE(s.m_bTop && s.m_bRight && s.m_bBottom && s.m_bLeft) << "read before the failure";
    ExpectInches(s.m_padH, 0.02, "pad");
    ExpectInches(s.m_lines[0].width, 0.01, "width");
    EXPECT_EQ(s.m_lines[0].tiling, 2);
    EXPECT_EQ(s.m_lines[0].colour, 0xFF000000u) << "not read: the default";
}

TEST_F(FormsTest, FrameStyleComparisonTakesFlagsAsBooleansAndNamesExactly)
{
    CFrameStyle a, b;
    a.m_bTop = 1;
    // Both flags mean framed. Comparing the raw integers 1 and 2 would wrongly call the styles
    // different.
    b.m_bTop = 2;
    EXPECT_TRUE(a.IsEqual(b));
    b.m_lines[3].styleName = "solid";
    EXPECT_FALSE(a.IsEqual(b));
    CFrameStyle c;
    c = a;
    EXPECT_TRUE(c.IsEqual(a));
    // Assigning a style to itself must leave its lines, corners and names intact.
    c = c;
    EXPECT_TRUE(c.IsEqual(a));
    c.m_corners[2].fade.FromDouble(5);
    EXPECT_FALSE(c.IsEqual(a));
}

// For a framed side the inset is the larger of two sums in inches: the line widths plus the
// style's pad, or the corners' pad on that side. The result is scaled to units and rounded, with
// halves going up.
TEST_F(FormsTest, FrameInsetsAddTheLinesAndPadsOfFramedSides)
{
    // Single line at 300 units per inch: (0.005 + 0.02) x 300 = 7.5, rounded to 8.
    CRect single = GetStandardFrameStyle(1).GetInsets(300, 300);
    // The four values are left, top, right and bottom. The first argument of GetInsets scales left
    // and right, the second top and bottom, as the Vivezud case shows: 0.5 x 100 = 50 and 0.5 x
    // 200 = 100.
    EXPECT_EQ(single, CRect(8, 8, 8, 8));
    // Separator above: only the top side has room.
    EXPECT_EQ(GetStandardFrameStyle(2).GetInsets(100, 100), CRect(0, 3, 0, 0)); // 0.025 x 100 = 2.5 -> 3
    // Vivezud: a 0.4 in line and a 0.1 in pad, 0.5 in at 100 units per inch.
    EXPECT_EQ(GetStandardFrameStyle(55).GetInsets(100, 200), CRect(50, 100, 50, 100));
    // Fancy corners: the corners' 0.3 in pads beat the five 0.02 in lines.
    EXPECT_EQ(GetStandardFrameStyle(10).GetInsets(100, 100), CRect(30, 30, 30, 30));
    // Scissors above at the left: the corner's pad Y of 0.3 in beats 0.14 in of lines; the
    // left side is not framed but its corner 0 asks for no pad X.
    EXPECT_EQ(GetStandardFrameStyle(39).GetInsets(100, 100), CRect(0, 30, 0, 0));
}
