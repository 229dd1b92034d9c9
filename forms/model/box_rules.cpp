/*
 * Turns the amounts and edge rules of a box into device units and into short texts, and reads
 * those texts back. Reading clears the target first and stores values only after the whole text
 * has parsed, so a failed read leaves the cleared state. Resolving multiplies the decimal's digits
 * by a page or box size in 128-bit integers and clamps the result. An amount relative to another
 * box reads that box's layout result, so the matching CanResolve method must have said yes before
 * the resolved number means anything.
 */
#include "forms/model/box_rules.h"

#include "core/text/value_text.h"
#include "forms/model/form_box.h"
#include "forms/model/layout_context.h"

#include <climits>
#include <vector>

const char kBoxWidthModeList[] =
    "Fixed amount,Percentage of printable page width,Percentage of the width of another box";
const char kBoxHeightModeList[] =
    "Fixed amount,Percentage of printable page height,Percentage of the height of another box";
const char kBoxHorizontalCodeList[] =
    "From the left margin of the printable page,From the right margin of the printable page,"
    "To the left of another box,Align to the right of another box's left side,"
    "Align to the left of another box's right side,To the right of another box";
const char kBoxVerticalCodeList[] =
    "From the top margin of the printable page,From the bottom margin of the printable page,"
    "Above another box,Align below another box's top side,Align above another box's bottom side,"
    "Below another box";

namespace {

// The position of a letter is its BoxEdgeCode: writing indexes this string and reading searches
// it. Reordering the letters would change the meaning of stored texts.
const char kEdgeLetters[] = "pPlLuU";

// The value in units of its last decimal, with its sign.
long long Scaled(const DecimalValue& v)
{
    // With whole 12, fraction 50 and 2 decimals the unit is 100 and the result 1250. The loop
    // stops at 18 because 10 to the 18th is the largest power of ten a long long holds.
    long long unit = 1;
    for (DWORD i = 0; i < v.decimals && i < 18; ++i)
        unit *= 10;
    long long magnitude = static_cast<long long>(v.whole) * unit + v.fraction;
    return v.negative ? -magnitude : magnitude;
}

long long Unit(const DecimalValue& v)
{
    // This has to match the unit in Scaled, since Scaled divided by Unit is the value.
    long long unit = 1;
    for (DWORD i = 0; i < v.decimals && i < 18; ++i)
        unit *= 10;
    return unit;
}

bool IsZero(const DecimalValue& v)
{
    // The sign is left out, so a negative zero counts as zero too.
    return v.whole == 0 && v.fraction == 0;
}

// No form is anywhere near this many device units; keeping amounts within it lets the
// placement add a few of them without overflow, whatever a stored text says.
constexpr int kMostUnits = 1 << 28;

// The bound is 268,435,456 either way; the test comes before the cast because the 128-bit value
// may not fit an int.
int ClampToInt(__int128 value)
{
    if (value > kMostUnits)
        return kMostUnits;
    if (value < -kMostUnits)
        return -kMostUnits;
    return static_cast<int>(value);
}

// percentage × whole ÷ 100, truncated towards zero.
int PercentOf(const DecimalValue& percentage, int whole)
{
    // 12.5 with one decimal of a width of 800: 125 × 800 = 100,000, divided by 10 × 100, gives
    // 100.
    __int128 product = static_cast<__int128>(Scaled(percentage)) * whole;
    return ClampToInt(product / (static_cast<__int128>(Unit(percentage)) * 100));
}

// length × units per inch + 0.5, truncated towards zero.
int LengthToUnits(const DecimalValue& length, int unitsPerInch)
{
    // Adding half a unit rounds a positive length to the nearest device unit: 0.25 with two
    // decimals at 203 units per inch is 5075 + 50 = 5125, and divided by 100 that is 51.
    const __int128 unit = Unit(length);
    __int128 product = static_cast<__int128>(Scaled(length)) * unitsPerInch + unit / 2;
    return ClampToInt(product / unit);
}

// A non-zero amount that comes out at zero or below becomes 1, so a very thin box or gap does not
// vanish on a coarse device. Only a true zero gives 0.
int AtLeastOneUnit(int result, bool amountIsZero)
{
    if (result > 0)
        return result;
    return amountIsZero ? 0 : 1;
}

} // namespace

CBoxPosition::CBoxPosition(int mode, const DecimalValue& amount, int boxId)
{
    // Clearing first leaves the amount the mode does not use at zero; only the one it uses is
    // filled below.
    Clear();
    m_nMode = mode;
    m_nBoxId = boxId;
    DecimalValue& target = mode == FixedAmount ? m_length : m_percentage;
    target.FromDouble(amount.ToDouble());
}

void CBoxPosition::Clear()
{
    // With a percentage of zero a cleared amount resolves to 0 units, so it serves as "no spacing"
    // in a cleared edge rule.
    m_nMode = PercentOfPage;
    m_percentage = DecimalValue(5);
    m_length = DecimalValue(8);
    m_nBoxId = 0;
}

// Compares only what the mode uses: two equal lengths match whatever their percentages and box
// ids, and the box id counts for PercentOfBox alone.
BOOL CBoxPosition::IsEqual(const CBoxPosition& o) const
{
    if (m_nMode != o.m_nMode)
        return FALSE;
    if (m_nMode == FixedAmount)
        return m_length.Compare(o.m_length) == 0;
    if (m_percentage.Compare(o.m_percentage) != 0)
        return FALSE;
    return m_nMode != PercentOfBox || m_nBoxId == o.m_nBoxId;
}

CString CBoxPosition::GetSettingsString() const
{
    CString text;
    switch (m_nMode) {
    case FixedAmount: {
        const CString amount = FormatMeasurement(m_length);
        text.Preallocate(2 + amount.GetLength());
        text += "aa";
        text += amount;
        return text;
    }
    case PercentOfBox: {
        const CString box = IntToText(m_nBoxId);
        const CString percent = m_percentage.ToText();
        // The four extra characters are the two letters, the comma and the percent sign.
        text.Preallocate(4 + box.GetLength() + percent.GetLength());
        text += "ab";
        text += box;
        text += ',';
        text += percent;
        text += '%';
        return text;
    }
    // Any mode other than the two above is written as a percentage of the page.
    default: {
        const CString percent = m_percentage.ToText();
        text.Preallocate(3 + percent.GetLength());
        text += "ap";
        text += percent;
        text += '%';
        return text;
    }
    }
}

BOOL CBoxPosition::SetFromSettingsString(const char* text)
{
    Clear();
    if (!text || text[0] != 'a')
        return FALSE;
    // Reading the second character is fine for a text of just "a": it is the terminator and falls
    // to the default case.
    switch (text[1]) {
    case 'a': {
        DecimalValue length(8);
        if (!ParseMeasurement(text + 2, length))
            return FALSE;
        m_nMode = FixedAmount;
        m_length = length;
        return TRUE;
    }
    case 'b': {
        const char* p = text + 2;
        long long id = 0;
        const char* digits = p;
        while (*p >= '0' && *p <= '9') {
            id = id * 10 + (*p - '0');
            // Testing after each digit keeps the sum far below the long long limit, however many
            // digits follow.
            if (id > INT_MAX)
                return FALSE;
            ++p;
        }
        // At least one digit, an id above zero and the comma are required: "ab7,50%" passes with
        // id 7, "ab0,50%" does not.
        if (p == digits || id <= 0 || *p != ',')
            return FALSE;
        DecimalValue percentage(5);
        if (!percentage.Parse(p + 1))
            return FALSE;
        m_nMode = PercentOfBox;
        m_nBoxId = static_cast<int>(id);
        m_percentage = percentage;
        return TRUE;
    }
    case 'p': {
        DecimalValue percentage(5);
        if (!percentage.Parse(text + 2))
            return FALSE;
        m_nMode = PercentOfPage;
        m_percentage = percentage;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

int CBoxPosition::ResolveHorizontal(const CFormLayoutContext& form) const
{
    switch (m_nMode) {
    case FixedAmount:
        return AtLeastOneUnit(LengthToUnits(m_length, form.m_nUnitsX), IsZero(m_length));
    case PercentOfBox: {
        const CFormBox* box = form.FindLayoutBox(m_nBoxId);
        // A missing box counts as width 0, which a non-zero percentage turns into 1 unit.
        return AtLeastOneUnit(PercentOf(m_percentage, box ? box->m_layout.width : 0), IsZero(m_percentage));
    }
    default:
        return AtLeastOneUnit(PercentOf(m_percentage, form.m_nPrintableWidth), IsZero(m_percentage));
    }
}

int CBoxPosition::ResolveVertical(const CFormLayoutContext& form) const
{
    switch (m_nMode) {
    case FixedAmount:
        return AtLeastOneUnit(LengthToUnits(m_length, form.m_nUnitsY), IsZero(m_length));
    case PercentOfBox: {
        const CFormBox* box = form.FindLayoutBox(m_nBoxId);
        return AtLeastOneUnit(PercentOf(m_percentage, box ? box->m_layout.height : 0), IsZero(m_percentage));
    }
    default:
        return AtLeastOneUnit(PercentOf(m_percentage, form.m_nPrintableHeight), IsZero(m_percentage));
    }
}

// Lengths and page percentages need no other box. A percentage of a box waits until that box's
// width is known, and never resolves when the form has no such box.
BOOL CBoxPosition::CanResolveHorizontal(const CFormLayoutContext& form) const
{
    if (m_nMode != PercentOfBox)
        return TRUE;
    const CFormBox* box = form.FindLayoutBox(m_nBoxId);
    return box && (box->m_layout.state & LayoutWidthKnown);
}

BOOL CBoxPosition::CanResolveVertical(const CFormLayoutContext& form) const
{
    if (m_nMode != PercentOfBox)
        return TRUE;
    const CFormBox* box = form.FindLayoutBox(m_nBoxId);
    return box && (box->m_layout.state & LayoutHeightKnown);
}

CBoxEdgeRule::CBoxEdgeRule(int code, const CBoxPosition& spacing, int referenceBox)
{
    Set(code, spacing, referenceBox);
}

void CBoxEdgeRule::Clear()
{
    m_nCode = FromStartMargin;
    m_spacing.Clear();
    m_nReferenceBox = 0;
}

void CBoxEdgeRule::Set(int code, const CBoxPosition& spacing, int referenceBox)
{
    m_nCode = code;
    m_spacing = spacing;
    m_nReferenceBox = referenceBox;
}

BOOL CBoxEdgeRule::IsEqual(const CBoxEdgeRule& o) const
{
    return m_nCode == o.m_nCode && m_spacing.IsEqual(o.m_spacing) && m_nReferenceBox == o.m_nReferenceBox;
}

CString CBoxEdgeRule::GetSettingsString() const
{
    // A code outside 0 to 5 is written as "p", the start margin.
    const char letter = m_nCode >= 0 && m_nCode <= 5 ? kEdgeLetters[m_nCode] : 'p';
    const CString box = IntToText(m_nReferenceBox);
    const CString spacing = m_spacing.GetSettingsString();
    CString text;
    text.Preallocate(2 + box.GetLength() + spacing.GetLength());
    text += letter;
    text += box;
    text += ':';
    text += spacing;
    return text;
}

BOOL CBoxEdgeRule::SetFromSettingsString(const char* text)
{
    Clear();
    if (!text || !text[0])
        return FALSE;
    // "U1:ap1%" is read as code 5, reference box 1 and a spacing of one percent of the page.
    int code = -1;
    for (int i = 0; i < 6; ++i)
        if (text[0] == kEdgeLetters[i])
            code = i;
    if (code < 0)
        return FALSE;
    const char* colon = text + 1;
    while (*colon && *colon != ':')
        ++colon;
    if (!*colon)
        return FALSE;
    CString idText(text + 1, static_cast<int>(colon - text - 1));
    int id = 0;
    // Margin rules normally carry id 0; the codes from BeforeBox on need a real box, so 0 is
    // refused there.
    if (!TextToInt32(idText, &id) || id < 0 || (code >= BeforeBox && id == 0))
        return FALSE;
    // The spacing is read into a local, so a bad one leaves this rule cleared.
    CBoxPosition spacing;
    if (!spacing.SetFromSettingsString(colon + 1))
        return FALSE;
    Set(code, spacing, id);
    return TRUE;
}

const CBoxPosition& StandardBoxPosition(int index)
{
    // Built on the first call and shared afterwards. Callers pick entries by number, so an entry
    // put in anywhere but at the end shifts the meaning of later numbers.
    static const std::vector<CBoxPosition> table = [] {
        std::vector<CBoxPosition> rules;
        for (int percent = 0; percent <= 100; ++percent) {
            DecimalValue amount(5);
            amount.FromDouble(percent);
            rules.emplace_back(PercentOfPage, amount);
        }
        for (double inches : {0.0, 0.02, 0.1, 0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
            DecimalValue amount(8);
            amount.FromDouble(inches);
            rules.emplace_back(FixedAmount, amount);
        }
        return rules;
    }();
    // Any index outside the table yields the zero length.
    if (index < 0 || index >= static_cast<int>(table.size()))
        index = 101;
    return table[static_cast<std::size_t>(index)];
}
