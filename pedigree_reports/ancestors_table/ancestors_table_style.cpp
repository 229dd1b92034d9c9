/*
 * Keeps the grid, sideways columns and line settings of a printed table on top of the pedigree
 * style, with their defaults, copying, comparison and settings text. GetSettingsString writes a
 * list headed by a version letter and SetFromSettingsString reads it back by position, so the two
 * must change together. The pedigree style's own settings text travels inside that list as one
 * element. Reading starts by restoring the defaults, which supply whatever versions "a" and "b" do
 * not carry.
 */
#include "pedigree_reports/ancestors_table/ancestors_table_style.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"

namespace {

// Row n - 3 holds the shares for n generations, and its used entries add up to 100. Four
// generations take the second row, 21 + 22 + 25 + 32; the zeros after them only fill the row.
constexpr int kShareTable[6][8] = {
    {20, 30, 50, 0, 0, 0, 0, 0},    {21, 22, 25, 32, 0, 0, 0, 0},    {15, 15, 20, 25, 25, 0, 0, 0},
    {13, 15, 17, 17, 18, 20, 0, 0}, {12, 13, 14, 15, 15, 15, 16, 0}, {10, 11, 12, 13, 13, 13, 14, 14},
};

// Element counts of versions "a", "b" and "c", the version letter included: letter, pedigree style
// and grid make 3, the sideways count makes 4, and thickness, spacing and colour make 7.
constexpr int kStyleElementsA = 3;
constexpr int kStyleElementsB = 4;
constexpr int kStyleElementsC = 7;

// A minus sign counts only on a value other than zero, so a negative zero passes as zero.
bool IsNegative(const DecimalValue& value)
{
    return value.negative && (value.whole || value.fraction);
}

} // namespace

int DefaultAncestorsTableShare(int generationCount, int generation)
{
    if (generationCount < CAncestorsTableStyle::kMinTableGenerations ||
        generationCount > CAncestorsTableStyle::kMaxTableGenerations || generation < 0 || generation >= generationCount)
        return 0;
    // The check above keeps both indexes inside the table: a count of 5 with generation 2 reads
    // row 2, column 2, which is 20.
    return kShareTable[generationCount - CAncestorsTableStyle::kMinTableGenerations][generation];
}

const char* AncestorsGridLetter(int gridKind)
{
    switch (gridKind) {
    case kGridBoxes:
        return "b";
    case kGridVariableTable:
        return "v";
    case kGridBracketed:
        return "k";
    // Covers kGridTable and also a kind outside the enum, so the letter written is one that
    // ParseAncestorsGridLetter accepts.
    default:
        return "f";
    }
}

int ParseAncestorsGridLetter(const char* text)
{
    const CString letter = text ? text : "";
    if (letter == "f")
        return kGridTable;
    if (letter == "v")
        return kGridVariableTable;
    if (letter == "b")
        return kGridBoxes;
    if (letter == "k")
        return kGridBracketed;
    return -1;
}

CAncestorsTableStyle::CAncestorsTableStyle()
{
    SetDefaults();
}

CAncestorsTableStyle::CAncestorsTableStyle(const CAncestorsTableStyle& other) : CPedigreeStyle(other)
{
    CopyTableFrom(other);
}

void CAncestorsTableStyle::SetDefaults()
{
    m_nGenerationCount = 3;
    m_gridKind = kGridTable;
    m_nSidewaysColumns = 0;
    m_lineThickness = DecimalValue(8);
    m_lineThickness.FromDouble(0.005);
    m_lineColour = COLOUR_DEFAULT;
    m_spacing = DecimalValue(8);
    m_spacing.FromDouble(0.0025);
    // Has to follow the generation count, which selects the row of shares: with three generations
    // in use they become 20, 30 and 50.
    SetDefaultWidths();
}

void CAncestorsTableStyle::SetDefaultWidths()
{
    const int count = GetUsedGenerationCount();
    for (int g = 0; g < count; ++g) {
        DecimalValue& share = m_shares[static_cast<std::size_t>(g)];
        share.FromDouble(DefaultAncestorsTableShare(count, g));
    }
}

// Leaves the generation count and the width shares alone; CopyAllFrom and the copy constructor
// bring the pedigree style over through the base class.
void CAncestorsTableStyle::CopyTableFrom(const CAncestorsTableStyle& other)
{
    if (&other == this)
        return;
    m_gridKind = other.m_gridKind;
    m_nSidewaysColumns = other.m_nSidewaysColumns;
    m_lineThickness = other.m_lineThickness;
    m_lineColour = other.m_lineColour;
    m_spacing = other.m_spacing;
}

void CAncestorsTableStyle::CopyAllFrom(const CAncestorsTableStyle& other)
{
    CopyFrom(other);
    CopyStyleFrom(other);
    CopyTableFrom(other);
}

bool CAncestorsTableStyle::IsEqual(const CAncestorsTableStyle& other) const
{
    return CPedigreeStyle::IsEqual(other) && m_gridKind == other.m_gridKind &&
        m_nSidewaysColumns == other.m_nSidewaysColumns && m_lineThickness.Compare(other.m_lineThickness) == 0 &&
        m_lineColour == other.m_lineColour && m_spacing.Compare(other.m_spacing) == 0;
}

// Limits the answer without changing m_nGenerationCount: a stored 2 is reported as 3, a stored 12
// as 8.
int CAncestorsTableStyle::GetTableGenerationCount() const
{
    if (m_nGenerationCount < kMinTableGenerations)
        return kMinTableGenerations;
    return m_nGenerationCount > kMaxTableGenerations ? kMaxTableGenerations : m_nGenerationCount;
}

CString CAncestorsTableStyle::GetSettingsString() const
{
    CStringArray list;
    list.Add("c");
    list.Add(CPedigreeStyle::GetSettingsString());
    list.Add(AncestorsGridLetter(m_gridKind));
    list.Add(IntToText(m_nSidewaysColumns));
    list.Add(FormatMeasurement(m_lineThickness));
    list.Add(FormatMeasurement(m_spacing));
    list.Add(FormatColourHex(m_lineColour));
    return EncodeStringList(list);
}

BOOL CAncestorsTableStyle::SetFromSettingsString(const char* text)
{
    // A FALSE return does not undo what was read before the failure: a version "c" list with an
    // unreadable colour leaves the pedigree style, grid and sideways count from the text, and the
    // line values at their defaults.
    SetDefaults();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, kStyleElementsC + 1) || list.GetSize() == 0)
        return FALSE;
    const CString version = list[0];
    const int size = static_cast<int>(list.GetSize());
    const bool known = (version == "a" && size == kStyleElementsA) || (version == "b" && size == kStyleElementsB) ||
        (version == "c" && size == kStyleElementsC);
    // The exact size for each version is what makes the fixed indexes below valid, up to list[6]
    // for "c".
    if (!known)
        return FALSE;
    if (!CPedigreeStyle::SetFromSettingsString(list[1]))
        return FALSE;
    if (m_nGenerationCount < kMinTableGenerations || m_nGenerationCount > kMaxTableGenerations)
        return FALSE;
    const int grid = ParseAncestorsGridLetter(list[2]);
    if (grid < 0)
        return FALSE;
    m_gridKind = grid;
    if (version != "a") {
        int sideways = 0;
        if (!TextToInt(list[3], &sideways))
            return FALSE;
        // Kept as stored, so that the form's text reads back as it was written: the page
        // holds the count to the generations when the user edits it, and the drawing turns
        // only the columns that exist. No writer stores fewer than none, so a damaged
        // negative count reads as none.
        m_nSidewaysColumns = sideways < 0 ? 0 : sideways;
    }
    if (version == "c") {
        // Parsed into locals first, so that the three line values are taken together or not at
        // all.
        DecimalValue thickness(8);
        DecimalValue spacing(8);
        COLORREF colour = COLOUR_DEFAULT;
        if (!ParseMeasurement(list[4], thickness) || !ParseMeasurement(list[5], spacing) ||
            !ParseColourHex(list[6], &colour))
            return FALSE;
        if (IsNegative(thickness) || IsNegative(spacing))
            return FALSE;
        m_lineThickness = thickness;
        m_spacing = spacing;
        m_lineColour = colour;
    }
    return TRUE;
}
