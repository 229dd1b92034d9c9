/*
 * Holds the three ways a merge field's value can be shown, with their defaults, comparison,
 * storage as text, editing page and drawing. Settings are stored as an encoded list that starts
 * with a layout letter and the base class's own settings; reading resets the object first and then
 * fills it item by item. Drawing prepares the text, converts lengths from inches to device units
 * and passes both to shared painters. A new member has to be added to Reset, CopyFrom, IsEqual and
 * both settings methods, or it will be lost or ignored in one of them.
 */
#include "merge/renditions/renditions.h"

#include "core/text/compact_list.h"
#include "core/text/lines.h"
#include "core/text/value_text.h"
#include "merge/renditions/flag_graphic.h"
#include "merge/renditions/rendition_pages.h"
#include "ui/windows/layout_utils.h"
#include "values/text/text_utilities.h"

IMPLEMENT_DYNAMIC(CBoolRendition, CMergeRendition)
IMPLEMENT_DYNAMIC(CTextRendition, CMergeRendition)
IMPLEMENT_DYNAMIC(CMultiTextRendition, CMergeRendition)

namespace {

// Accepts only the codes of existing marks, so "5" is taken and "6" is refused. The output changes
// only on success, which leaves the default from Reset in place after a failure.
BOOL ReadGraphicCode(const CString& text, int& code)
{
    int value = 0;
    if (!TextToInt32(text, &value) || value < 0 || value >= kFlagGraphicCount)
        return FALSE;
    code = value;
    return TRUE;
}

BOOL ReadFlags(const CString& text, DWORD& flags)
{
    // Read into a UINT first because DWORD is a different type, and a pointer to one does not
    // convert to a pointer to the other. Bits are not checked against the known flags, so unknown
    // ones are kept and written out again.
    UINT value = 0;
    if (!TextToUInt32Checked(text, &value))
        return FALSE;
    flags = value;
    return TRUE;
}

BOOL ReadCase(const CString& text, int& code)
{
    int value = 0;
    if (!ParseCaseModeLetter(text, value))
        return FALSE;
    code = value;
    return TRUE;
}

// Code 0 and codes outside the list return the text unchanged, so ChangeCase is called only with a
// listed conversion.
CString ConvertCase(const CString& text, int code)
{
    return code > 0 && code < kMergeCaseCount ? ChangeCase(text, static_cast<unsigned>(code)) : text;
}

BOOL SameLength(const DecimalValue& a, const DecimalValue& b)
{
    return a.Compare(b) == 0;
}

// A length in inches in device units at the paint's scale (a real number for the painters).
double InchesToDeviceX(const CMergeTextPaint& paint, const DecimalValue& inches)
{
    // The double comes first, so the whole product is worked out in floating point and no fraction
    // is cut off. For example, 0.25 inch at 600 units per inch and a scale of 1/2 gives 75. A zero
    // denominator gives 0 instead of a division by zero.
    return paint.scaleDenX ? inches.ToDouble() * paint.unitsPerInchX * paint.scaleNumX / paint.scaleDenX : 0;
}

// Uses the vertical resolution and scale, which may differ from the horizontal ones.
double InchesToDeviceY(const CMergeTextPaint& paint, const DecimalValue& inches)
{
    return paint.scaleDenY ? inches.ToDouble() * paint.unitsPerInchY * paint.scaleNumY / paint.scaleDenY : 0;
}

} // namespace

const char* MergeCaseName(int code)
{
    // The order is that of the case codes, since the code is the index here and in the case list
    // of the pages.
    static const char* const names[kMergeCaseCount] = {"Unchanged",     "UPPER CASE", "lower case",
                                                       "Sentence case", "Title case", "tOGGLE cASE"};
    return code >= 0 && code < kMergeCaseCount ? names[code] : "";
}

DecimalValue MergeLength(double inches)
{
    DecimalValue value(kMergeLengthDecimals);
    value.FromDouble(inches);
    return value;
}

BOOL ReadMergeLength(const char* text, DecimalValue& length)
{
    // Parsed into a fresh value, so the caller's length is untouched when the text does not read.
    DecimalValue value(kMergeLengthDecimals);
    if (!ParseMeasurement(text, value))
        return FALSE;
    length = value;
    return TRUE;
}

// The result is rebuilt through MergeLength, so it is set up with the same number of decimals as a
// default length.
DecimalValue ScaleMergeLength(const DecimalValue& length, double factor)
{
    return MergeLength(length.ToDouble() * factor);
}

// ---------------------------------------------------------------- CBoolRendition

void CBoolRendition::Reset()
{
    ResetRendition();
    // By default only a true flag leaves a mark; false and not given draw nothing.
    m_nTrueGraphic = kFlagGraphicTick;
    m_nFalseGraphic = kFlagGraphicNothing;
    m_nNotGivenGraphic = kFlagGraphicNothing;
}

void CBoolRendition::CopyFrom(const CBoolRendition& other)
{
    CopyRendition(other);
    m_nTrueGraphic = other.m_nTrueGraphic;
    m_nFalseGraphic = other.m_nFalseGraphic;
    m_nNotGivenGraphic = other.m_nNotGivenGraphic;
}

BOOL CBoolRendition::IsEqual(const CBoolRendition& other) const
{
    return IsEqualRendition(other) && m_nTrueGraphic == other.m_nTrueGraphic &&
        m_nFalseGraphic == other.m_nFalseGraphic && m_nNotGivenGraphic == other.m_nNotGivenGraphic;
}

CString CBoolRendition::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    // The base settings are a string of their own, nested here as a single item of the list. The
    // order of the items must match the indexes used in SetFromSettingsString.
    list.Add(CMergeRendition::GetSettingsString());
    list.Add(IntToText(m_nTrueGraphic));
    list.Add(IntToText(m_nFalseGraphic));
    list.Add(IntToText(m_nNotGivenGraphic));
    return EncodeStringList(list);
}

BOOL CBoolRendition::SetFromSettingsString(const char* text)
{
    // Resetting first means that a refused text leaves defaults, not the previous settings. If a
    // later item fails, the items before it have already been taken, so callers must look at the
    // result.
    Reset();
    CStringArray list;
    // The letter is only meaningful within one class: "a" with five items is a flag rendition
    // here, while the text classes use "a" with six and eight items.
    if (!DecodeStringList(text, list, 6) || list.GetSize() != 5 || list[0] != "a")
        return FALSE;
    return CMergeRendition::SetFromSettingsString(list[1]) && ReadGraphicCode(list[2], m_nTrueGraphic) &&
        ReadGraphicCode(list[3], m_nFalseGraphic) && ReadGraphicCode(list[4], m_nNotGivenGraphic);
}

// The new page keeps a pointer to this rendition and edits it in place, so the rendition must
// outlive the page.
CPropertyPage* CBoolRendition::CreatePage(CWnd*)
{
    return new CBoolRenditionPage(this);
}

// Only exactly 1 is true and only exactly 0 is false; any other number, such as -1 or 2, takes the
// mark for a value not given.
int CBoolRendition::GraphicFor(int flagValue) const
{
    if (flagValue == 1)
        return m_nTrueGraphic;
    if (flagValue == 0)
        return m_nFalseGraphic;
    return m_nNotGivenGraphic;
}

void CBoolRendition::Draw(int flagValue, CDC* dc, const RECT& rect, COLORREF colour, int mode) const
{
    // Only the bit of value 2 matters: modes 2 and 3 draw, modes 0 and 1 do not.
    if (!(mode & 2))
        return;
    DrawFlagGraphic(dc, GraphicFor(flagValue), rect, colour);
}

// ---------------------------------------------------------------- CTextRendition

void CTextRendition::Reset()
{
    ResetRendition();
    // The cell lengths get usable values even though cells are off by default, so switching to
    // cells starts from a sensible row.
    m_CellSize = MergeLength(0.25);
    m_CellGap = MergeLength(0.1);
    m_strNotGiven.Empty();
    m_nFlags = 0;
    m_nCase = 0;
}

void CTextRendition::CopyFrom(const CTextRendition& other)
{
    CopyRendition(other);
    m_CellSize = other.m_CellSize;
    m_CellGap = other.m_CellGap;
    m_strNotGiven = other.m_strNotGiven;
    m_nFlags = other.m_nFlags;
    m_nCase = other.m_nCase;
}

BOOL CTextRendition::IsEqual(const CTextRendition& other) const
{
    // The cell lengths count even when cells are off, so two renditions that would draw alike can
    // still compare as different.
    return IsEqualRendition(other) && SameLength(m_CellSize, other.m_CellSize) &&
        SameLength(m_CellGap, other.m_CellGap) && m_strNotGiven == other.m_strNotGiven && m_nFlags == other.m_nFlags &&
        m_nCase == other.m_nCase;
}

CString CTextRendition::GetSettingsString() const
{
    CStringArray list;
    list.Add("b");
    list.Add(CMergeRendition::GetSettingsString());
    list.Add(FormatMeasurement(m_CellSize));
    list.Add(FormatMeasurement(m_CellGap));
    list.Add(m_strNotGiven);
    list.Add(UIntToText(m_nFlags));
    list.Add(GetCaseModeLetter(m_nCase));
    return EncodeStringList(list);
}

BOOL CTextRendition::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 8))
        return FALSE;
    // Letter and count must agree. Layout "a" has six items and no case letter; layout "b" has
    // seven, the last being the case. A list of six items marked "b" is refused.
    const bool a = list.GetSize() == 6 && list[0] == "a";
    const bool b = list.GetSize() == 7 && list[0] == "b";
    if (!a && !b)
        return FALSE;
    if (!CMergeRendition::SetFromSettingsString(list[1]) || !ReadMergeLength(list[2], m_CellSize) ||
        !ReadMergeLength(list[3], m_CellGap))
        return FALSE;
    m_strNotGiven = list[4];
    if (!ReadFlags(list[5], m_nFlags))
        return FALSE;
    // For layout "a" the test stops before list[6], which does not exist there, and the case stays
    // at the 0 set by Reset.
    return a || ReadCase(list[6], m_nCase);
}

CPropertyPage* CTextRendition::CreatePage(CWnd*)
{
    return new CTextRenditionPage(this);
}

CString CTextRendition::PrepareText(const char* value) const
{
    // Null and empty values both take the text for a value not given, and the case conversion
    // applies to that text as well. A value of one space counts as given.
    const CString text = value && *value ? CString(value) : m_strNotGiven;
    return ConvertCase(text, m_nCase);
}

void CTextRendition::Draw(const char* text, const CMergeTextPaint& paint) const
{
    const CString prepared = PrepareText(text);
    if (!(m_nFlags & kTextRenditionCells)) {
        DrawTextBlock(prepared, paint, 0, 0, 0);
        return;
    }
    // One row of cells as high as the field.
    DrawTextCells(prepared, paint, InchesToDeviceX(paint, m_CellSize), paint.rect.Height(),
                  InchesToDeviceX(paint, m_CellGap), 0, 0, "");
}

void CTextRendition::Scale(double sx, double)
{
    m_CellSize = ScaleMergeLength(m_CellSize, sx);
    m_CellGap = ScaleMergeLength(m_CellGap, sx);
}

// ---------------------------------------------------------------- CMultiTextRendition

void CMultiTextRendition::Reset()
{
    ResetRendition();
    m_CellWidth = MergeLength(0.25);
    m_CellGapX = MergeLength(0.1);
    m_CellHeight = MergeLength(0.25);
    m_CellGapY = MergeLength(0.2);
    m_strNotGiven.Empty();
    m_nFlags = 0;
    m_strJoinText = ", ";
    m_nCase = 0;
}

void CMultiTextRendition::CopyFrom(const CMultiTextRendition& other)
{
    CopyRendition(other);
    m_CellWidth = other.m_CellWidth;
    m_CellGapX = other.m_CellGapX;
    m_CellHeight = other.m_CellHeight;
    m_CellGapY = other.m_CellGapY;
    m_strNotGiven = other.m_strNotGiven;
    m_nFlags = other.m_nFlags;
    m_strJoinText = other.m_strJoinText;
    m_nCase = other.m_nCase;
}

BOOL CMultiTextRendition::IsEqual(const CMultiTextRendition& other) const
{
    return IsEqualRendition(other) && SameLength(m_CellWidth, other.m_CellWidth) &&
        SameLength(m_CellGapX, other.m_CellGapX) && SameLength(m_CellHeight, other.m_CellHeight) &&
        SameLength(m_CellGapY, other.m_CellGapY) && m_strNotGiven == other.m_strNotGiven &&
        m_nFlags == other.m_nFlags && m_strJoinText == other.m_strJoinText && m_nCase == other.m_nCase;
}

CString CMultiTextRendition::GetSettingsString() const
{
    CStringArray list;
    // Layout "c" is the one written, with ten items; their positions are the indexes that
    // SetFromSettingsString reads.
    list.Add("c");
    list.Add(CMergeRendition::GetSettingsString());
    list.Add(FormatMeasurement(m_CellWidth));
    list.Add(FormatMeasurement(m_CellGapX));
    list.Add(FormatMeasurement(m_CellHeight));
    list.Add(FormatMeasurement(m_CellGapY));
    list.Add(m_strNotGiven);
    list.Add(UIntToText(m_nFlags));
    list.Add(m_strJoinText);
    list.Add(GetCaseModeLetter(m_nCase));
    return EncodeStringList(list);
}

BOOL CMultiTextRendition::SetFromSettingsString(const char* text)
{
    Reset();
    CStringArray list;
    if (!DecodeStringList(text, list, 11))
        return FALSE;
    const int count = static_cast<int>(list.GetSize());
    // Each layout extends the one before it: "a" ends with the flags, "b" adds the join text and
    // "c" adds the case letter.
    const bool a = count == 8 && list[0] == "a";
    const bool b = count == 9 && list[0] == "b";
    const bool c = count == 10 && list[0] == "c";
    if (!a && !b && !c)
        return FALSE;
    if (!CMergeRendition::SetFromSettingsString(list[1]) || !ReadMergeLength(list[2], m_CellWidth) ||
        !ReadMergeLength(list[3], m_CellGapX) || !ReadMergeLength(list[4], m_CellHeight) ||
        !ReadMergeLength(list[5], m_CellGapY))
        return FALSE;
    m_strNotGiven = list[6];
    if (!ReadFlags(list[7], m_nFlags))
        return FALSE;
    // Returning here keeps the join text and case that Reset set, a comma with a space and 0.
    if (a)
        return TRUE;
    m_strJoinText = list[8];
    return b || ReadCase(list[9], m_nCase);
}

CPropertyPage* CMultiTextRendition::CreatePage(CWnd*)
{
    return new CMultiTextRenditionPage(this);
}

// In cells mode the lines are left apart even when joining is on, because Draw hands that job and
// the join text to DrawTextCells. The case is converted before joining, so the join text keeps its
// own: the lines "one" and "two" in upper case, joined with " and ", give "ONE and TWO".
CString CMultiTextRendition::PrepareText(const char* value) const
{
    CString text = ConvertCase(value && *value ? CString(value) : m_strNotGiven, m_nCase);
    if ((m_nFlags & kMultiTextCells) || !(m_nFlags & kMultiTextJoinLines))
        return text;
    CStringArray lines;
    SplitTextLines(text, lines);
    CString joined;
    for (int i = 0; i < lines.GetSize(); ++i) {
        // The join text goes only between lines, so a single line comes out unchanged.
        if (i > 0)
            joined += m_strJoinText;
        joined += lines[i];
    }
    return joined;
}

void CMultiTextRendition::Draw(const char* text, const CMergeTextPaint& paint) const
{
    const CString prepared = PrepareText(text);
    const double height = InchesToDeviceY(paint, m_CellHeight);
    const double gapY = InchesToDeviceY(paint, m_CellGapY);
    if (m_nFlags & kMultiTextCells) {
        // Several rows, words wrapped to the rows when asked, lines joined first when asked.
        int mode = 4;
        // The options add up: 4 for plain cells, 5 with word wrap, 6 with joined lines and 7 with
        // both.
        if (m_nFlags & kMultiTextWordWrap)
            mode |= 1;
        if (m_nFlags & kMultiTextJoinLines)
            mode |= 2;
        DrawTextCells(prepared, paint, InchesToDeviceX(paint, m_CellWidth), height, InchesToDeviceX(paint, m_CellGapX),
                      gapY, mode, m_strJoinText);
        return;
    }
    // Lined: each line on its own row, rows a line high starting a line plus a gap apart.
    DrawTextBlock(prepared, paint, height, gapY, (m_nFlags & kMultiTextLined) ? 1 : 0);
}

// Widths follow the horizontal factor and heights the vertical one, so stretching a field in one
// direction leaves the other direction's cells and gaps alone.
void CMultiTextRendition::Scale(double sx, double sy)
{
    m_CellWidth = ScaleMergeLength(m_CellWidth, sx);
    m_CellGapX = ScaleMergeLength(m_CellGapX, sx);
    m_CellHeight = ScaleMergeLength(m_CellHeight, sy);
    m_CellGapY = ScaleMergeLength(m_CellGapY, sy);
}
