/*
 * Fills, copies, compares and stores the style of a circular chart on top of the pedigree style it
 * derives from. Default sizes come from a table with a row for each generation count, so the count
 * has to be set before SetDefaultSizes runs. GetSettingsString writes form "e" only, while
 * SetFromSettingsString also reads the older forms. Reading starts from the defaults and then
 * fills the pedigree style, the centre and the lines in that order, so a failure part way leaves
 * the earlier parts changed.
 */
#include "pedigree_reports/circular/circular_pedigree_style.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "pedigree_reports/options/subject_codes.h"

namespace {

// Centre first, then rings 1 to n; each row sums to 100.
constexpr int kShareTable[6][9] = {
    {47, 25, 16, 12, 0, 0, 0, 0, 0},   {38, 18, 16, 16, 12, 0, 0, 0, 0}, {36, 16, 15, 13, 11, 9, 0, 0, 0},
    {35, 14, 13, 12, 10, 9, 7, 0, 0},  {32, 13, 12, 11, 10, 9, 7, 6, 0}, {28, 12, 11, 11, 10, 9, 7, 6, 6},
};

// The counts include the version tag itself: form "c" is the tag, the pedigree string and four
// masks, which makes 6.
constexpr int kElementsOld = 3; // "a", "b", "d"
constexpr int kElementsC = 6;
constexpr int kElementsE = 5;

// A minus sign on zero does not count as negative, so "-0" passes as a line thickness.
bool IsNegative(const DecimalValue& value)
{
    return value.negative && (value.whole || value.fraction);
}

} // namespace

// The row is the count less 3 and the column is the ring: 5 generations and ring 2 give row 2,
// column 2, which is 15. The bounds are tested first because both numbers index the table
// directly.
int DefaultCircularShare(int generationCount, int ring)
{
    if (generationCount < CCircularPedigreeStyle::kMinChartGenerations ||
        generationCount > CCircularPedigreeStyle::kMaxChartGenerations || ring < 0 || ring > generationCount)
        return 0;
    return kShareTable[generationCount - CCircularPedigreeStyle::kMinChartGenerations][ring];
}

CCircularPedigreeStyle::CCircularPedigreeStyle()
{
    m_centreDetails.Clear();
    m_centreDetails.m_position = 8;
    SetDefaults();
}

// The base class copy constructor has already copied the layout and pedigree style, so only the
// chart's own members are left; assignment has to go through CopyAllFrom instead.
CCircularPedigreeStyle::CCircularPedigreeStyle(const CCircularPedigreeStyle& other) : CPedigreeStyle(other)
{
    CopyCircularFrom(other);
}

void CCircularPedigreeStyle::SetDefaults()
{
    // The count comes first because SetDefaultSizes picks its table row by it.
    m_nGenerationCount = 3;
    SetDefaultSizes();
    m_centreDetails.Clear();
    m_lineThickness = DecimalValue(8);
    m_lineThickness.FromDouble(0.005);
    m_lineColour = COLOUR_DEFAULT;
}

void CCircularPedigreeStyle::SetDefaultSizes()
{
    // The bounded count keeps the table row and the m_shares index in range even when
    // m_nGenerationCount is not. Ring k is stored at k - 1, as the centre has m_mainShare to
    // itself.
    const int n = GetChartGenerationCount();
    m_mainShare.FromDouble(DefaultCircularShare(n, 0));
    for (int k = 1; k <= n; ++k)
        m_shares[static_cast<std::size_t>(k - 1)].FromDouble(DefaultCircularShare(n, k));
}

void CCircularPedigreeStyle::CopyCircularFrom(const CCircularPedigreeStyle& other)
{
    if (&other == this)
        return;
    m_centreDetails = other.m_centreDetails;
    m_lineThickness = other.m_lineThickness;
    m_lineColour = other.m_lineColour;
}

void CCircularPedigreeStyle::CopyAllFrom(const CCircularPedigreeStyle& other)
{
    CopyFrom(other);
    CopyStyleFrom(other);
    CopyCircularFrom(other);
}

bool CCircularPedigreeStyle::IsEqual(const CCircularPedigreeStyle& other) const
{
    return CPedigreeStyle::IsEqual(other) && m_centreDetails == other.m_centreDetails &&
        m_lineThickness.Compare(other.m_lineThickness) == 0 && m_lineColour == other.m_lineColour;
}

void CCircularPedigreeStyle::ApplyDefaultDetails(int variant)
{
    CPedigreeLayout::ApplyDefaultDetails(variant);
    SetDefaultSubjectStyle(FORM_SUBJECT_ANIMAL_PEDIGREE, variant, m_centreDetails);
}

// Bounds the result only: a stored 12 gives 8 and a stored 0 gives 3, while m_nGenerationCount
// keeps its value.
int CCircularPedigreeStyle::GetChartGenerationCount() const
{
    if (m_nGenerationCount < kMinChartGenerations)
        return kMinChartGenerations;
    return m_nGenerationCount > kMaxChartGenerations ? kMaxChartGenerations : m_nGenerationCount;
}

CString CCircularPedigreeStyle::GetSettingsString() const
{
    CStringArray list;
    // The order of these elements is the format: SetFromSettingsString reads them back by index. A
    // change to the order or number needs a new tag, so that strings already stored can still be
    // read.
    list.Add("e");
    list.Add(CPedigreeStyle::GetSettingsString());
    list.Add(m_centreDetails.ToText());
    list.Add(FormatMeasurement(m_lineThickness));
    list.Add(FormatColourHex(m_lineColour));
    return EncodeStringList(list);
}

BOOL CCircularPedigreeStyle::SetFromSettingsString(const char* text)
{
    // Older forms carry no lines, so the defaults set here are what they end up with.
    SetDefaults();
    CStringArray list;
    if (!text || !DecodeStringList(text, list, kElementsC + 1) || list.GetSize() == 0)
        return FALSE;
    const CString version = list[0];
    const int size = static_cast<int>(list.GetSize());
    // Tag and size must agree, because the reads below index the list without further tests; a "c"
    // with five elements would have no list[5].
    const bool known = ((version == "a" || version == "b" || version == "d") && size == kElementsOld) ||
        (version == "c" && size == kElementsC) || (version == "e" && size == kElementsE);
    if (!known)
        return FALSE;
    if (!CPedigreeStyle::SetFromSettingsString(list[1]))
        return FALSE;
    // The chart has rings for 3 to 8 generations only; a stored count beyond them is
    // refused rather than drawn with missing sizes and text styles (or 2^32 sectors).
    if (m_nGenerationCount < kMinChartGenerations || m_nGenerationCount > kMaxChartGenerations)
        return FALSE;
    BOOL read = FALSE;
    if (version == "a")
        read = m_centreDetails.FromNumberText(list[2]);
    else if (version == "b")
        read = m_centreDetails.FromHexText(list[2]);
    else if (version == "c")
        read = m_centreDetails.FromHexParts(list[2], list[3], list[4], list[5]);
    else
        read = m_centreDetails.FromText(list[2]);
    if (!read)
        return FALSE;
    // Both values are read into locals and reach the members only when each is valid, so bad lines
    // leave the default ones in place, though the pedigree style and the centre have been replaced
    // by then.
    if (version == "e") {
        DecimalValue thickness(8);
        COLORREF colour = COLOUR_DEFAULT;
        if (!ParseMeasurement(list[3], thickness) || !ParseColourHex(list[4], &colour))
            return FALSE;
        if (IsNegative(thickness))
            return FALSE;
        thickness.SetDecimals(8);
        m_lineThickness = thickness;
        m_lineColour = colour;
    }
    return TRUE;
}
