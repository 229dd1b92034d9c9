/*
 * Turns label sheets into text and back, and works out where their labels fall on paper. A sheet
 * is read from the built-in text or from a stored settings string; both give the six measurements
 * in the order Lengths holds, then the two counts that ReadCount checks. AddBuiltInLabelSheetTypes
 * converts the first form into the second while filling a list, and ResolveLabelSheetType reads
 * the second back by name. ComputeLabelLayout and LabelSheetPaperSize then calculate from a sheet
 * already read. A new measurement needs a place in Lengths, GetSettingsString, CopyFrom and
 * IsEqual alike.
 */
#include "forms/printing/labels/label_sheet_type.h"

#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "lists/items/named_item_list.h"
#include "platform/collections/coll_maps.h"
#include "platform/drawing/printing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

IMPLEMENT_DYNCREATE(CLabelSheetType, CNamedItem)

namespace {

// The sheet's measurements in the order of the settings string and of the built-in text.
std::array<DecimalValue*, 6> Lengths(CLabelSheetType& sheet)
{
    // The pointers lead into the sheet passed in and are good only while it lives. Changing this
    // order would make settings strings already stored read back into the wrong fields.
    return {&sheet.m_topMargin,       &sheet.m_leftMargin,  &sheet.m_verticalPitch,
            &sheet.m_horizontalPitch, &sheet.m_labelHeight, &sheet.m_labelWidth};
}

BOOL ReadCount(const char* text, int& count)
{
    // The range is tested after the conversion, so on FALSE count may hold the refused number: "0"
    // and "101" fail, "1" and "100" pass.
    return TextToInt32(text, &count) && count >= kMinLabelsPerLine && count <= kMaxLabelsPerLine;
}

void SetLength(DecimalValue& value, double inches)
{
    value = DecimalValue(8);
    value.FromDouble(inches);
}

// Avery sheets for A4 paper: name, description, top and left margin, vertical and
// horizontal pitch, label height and width in centimetres, labels across and down.
const char kBuiltInSheets[] =
    "Avery L7159,A4 Address Labels,1.37cm,0.63cm,3.39cm,6.67cm,3.39cm,6.4cm,3,8;"
    "Avery L7160,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
    "Avery L7161,A4 Address Labels,0.95cm,0.72cm,4.66cm,6.6cm,4.66cm,6.35cm,3,6;"
    "Avery L7162,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
    "Avery L7163,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
    "Avery L7164,A4 Address Labels,0.53cm,0.72cm,7.2cm,6.6cm,7.2cm,6.35cm,3,4;"
    "Avery L7165,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
    "Avery L7166,A4 Parcel Labels,0.95cm,0.47cm,9.31cm,10.16cm,9.31cm,9.9cm,2,3;"
    "Avery L7167,A4 Shipping Labels,0.47cm,0.52cm,28.9cm,19.96cm,28.9cm,19.96cm,1,1;"
    "Avery L7168,A4 Shipping Labels,0.57cm,0.47cm,14.35cm,19.96cm,14.35cm,19.96cm,1,2;"
    "Avery L7173,A4 Shipping Labels,0.67cm,0.47cm,5.7cm,10.16cm,5.7cm,9.9cm,2,5;"
    "Avery L7263,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
    "Avery L7551,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
    "Avery L7560,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
    "Avery L7562,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
    "Avery L7563,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
    "Avery L7565,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
    "Avery L7651,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
    "Avery L7680,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
    "Avery L7690,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13;"
    "Avery J8159,A4 Address Labels,1.37cm,0.63cm,3.39cm,6.67cm,3.39cm,6.4cm,3,8;"
    "Avery J8160,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
    "Avery J8161,A4 Address Labels,0.95cm,0.72cm,4.66cm,6.6cm,4.66cm,6.35cm,3,6;"
    "Avery J8162,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
    "Avery J8163,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
    "Avery J8164,A4 Address Labels,0.53cm,0.72cm,7.2cm,6.6cm,7.2cm,6.35cm,3,4;"
    "Avery J8165,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
    "Avery J8166,A4 Parcel Labels,0.95cm,0.47cm,9.31cm,10.16cm,9.31cm,9.9cm,2,3;"
    "Avery J8167,A4 Shipping Labels,0.47cm,0.52cm,28.9cm,19.96cm,28.9cm,19.96cm,1,1;"
    "Avery J8168,A4 Shipping Labels,0.57cm,0.47cm,14.35cm,19.96cm,14.35cm,19.96cm,1,2;"
    "Avery J8360,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
    "Avery J8362,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
    "Avery J8363,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
    "Avery J8365,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
    "Avery J8367,A4 Shipping Labels,0.47cm,0.52cm,28.9cm,19.96cm,28.9cm,19.96cm,1,1;"
    "Avery J8368,A4 Shipping Labels,0.57cm,0.47cm,14.35cm,19.96cm,14.35cm,19.96cm,1,2;"
    "Avery J8560,A4 Address Labels,1.59cm,0.72cm,3.81cm,6.6cm,3.81cm,6.35cm,3,7;"
    "Avery J8562,A4 Address Labels,1.37cm,0.47cm,3.39cm,10.16cm,3.39cm,9.9cm,2,8;"
    "Avery J8563,A4 Address Labels,1.59cm,0.47cm,3.81cm,10.16cm,3.81cm,9.9cm,2,7;"
    "Avery J8565,A4 Parcel Labels,1.38cm,0.47cm,6.77cm,10.16cm,6.77cm,9.9cm,2,4;"
    "Avery J8651,A4 Address Labels,1.16cm,0.47cm,2.12cm,4.06cm,2.12cm,3.81cm,5,13";

// Each entry of the built-in text as its name and the rest after the first comma.
void SplitBuiltIns(CStringArray& names, CStringArray& rests)
{
    // Each entry adds one element to both arrays, so names[i] and rests[i] belong together if the
    // arrays start out empty; nothing is cleared here.
    CStringArray entries;
    SplitStringAtChar(kBuiltInSheets, entries, ';', SPLIT_TRIM);
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CString& entry = entries[i];
        const int comma = entry.Find(',');
        names.Add(comma < 0 ? entry : entry.Left(comma));
        rests.Add(comma < 0 ? CString() : entry.Mid(comma + 1));
    }
}

// A built-in entry's values after its name; FALSE when they do not make a valid sheet.
BOOL ReadBuiltInEntry(const char* rest, CLabelSheetType& sheet)
{
    sheet.Reset();
    CStringArray items;
    SplitStringAtChar(rest, items, ',', SPLIT_TRIM);
    // The description, six measurements and two counts. The test also keeps the fixed indexes
    // below inside the array.
    if (items.GetSize() != 9)
        return FALSE;
    sheet.m_strDescription = items[0];
    const auto lengths = Lengths(sheet);
    // For L7160, items[1] "1.59cm" becomes the top margin and items[6] "6.35cm" the label width,
    // leaving "3" across and "7" down. A failure midway leaves the earlier values in the sheet, so
    // the caller must not use it.
    for (int i = 0; i < 6; ++i)
        if (!ParseMeasurement(items[1 + i], *lengths[i]))
            return FALSE;
    return ReadCount(items[7], sheet.m_nAcross) && ReadCount(items[8], sheet.m_nDown);
}

} // namespace

CConfigItemBase* CLabelSheetType::Clone() const
{
    auto* copy = new CLabelSheetType(*this);
    // The copy constructor goes through CopyFrom, which leaves the index out, and IsEqual compares
    // the index. The caller owns the copy.
    copy->m_nPicture = kLabelSheetTypeIndex;
    return copy;
}

BOOL CLabelSheetType::IsEqual(const CConfigItemBase* other) const
{
    // Null and items of another class both give a null cast, and so are unequal.
    const auto* sheet = dynamic_cast<const CLabelSheetType*>(other);
    if (!sheet)
        return FALSE;
    return m_nPicture == sheet->m_nPicture && m_nAcross == sheet->m_nAcross && m_nDown == sheet->m_nDown &&
           m_strDescription == sheet->m_strDescription && m_topMargin.Compare(sheet->m_topMargin) == 0 &&
           m_leftMargin.Compare(sheet->m_leftMargin) == 0 && m_verticalPitch.Compare(sheet->m_verticalPitch) == 0 &&
           m_horizontalPitch.Compare(sheet->m_horizontalPitch) == 0 &&
           m_labelHeight.Compare(sheet->m_labelHeight) == 0 && m_labelWidth.Compare(sheet->m_labelWidth) == 0;
}

void CLabelSheetType::Reset()
{
    m_strDescription.Empty();
    for (DecimalValue* length : Lengths(*this))
        *length = DecimalValue(8);
    // Zero is outside the valid counts, so the settings string of a sheet that was only reset does
    // not read back.
    m_nAcross = 0;
    m_nDown = 0;
    m_nPicture = kLabelSheetTypeIndex;
}

// This sheet keeps its own index; code that wants the other's, such as EditProperties, assigns
// m_nPicture itself.
void CLabelSheetType::CopyFrom(const CLabelSheetType& other)
{
    m_strDescription = other.m_strDescription;
    m_topMargin = other.m_topMargin;
    m_leftMargin = other.m_leftMargin;
    m_verticalPitch = other.m_verticalPitch;
    m_horizontalPitch = other.m_horizontalPitch;
    m_labelHeight = other.m_labelHeight;
    m_labelWidth = other.m_labelWidth;
    m_nAcross = other.m_nAcross;
    m_nDown = other.m_nDown;
}

BOOL CLabelSheetType::SetFromSettingsString(const char* text)
{
    // Resetting before the null test means that a failed read leaves nothing of the former sheet,
    // though values read before the failure stay.
    Reset();
    CStringArray list;
    // The size is tested before list[0] is touched. The measurements stand at 2 to 7 and the
    // counts at 8 and 9.
    if (!text || !DecodeStringList(text, list, 11) || list.GetSize() != 10 || list[0] != "a")
        return FALSE;
    m_strDescription = list[1];
    const auto lengths = Lengths(*this);
    for (int i = 0; i < 6; ++i)
        if (!ParseMeasurement(list[2 + i], *lengths[i]))
            return FALSE;
    return ReadCount(list[8], m_nAcross) && ReadCount(list[9], m_nDown);
}

CString CLabelSheetType::GetSettingsString() const
{
    CStringArray list;
    list.Add("a");
    list.Add(m_strDescription);
    // Lengths needs a sheet it may change, so this const method repeats its order by hand. The two
    // must match, or values would trade places when read back.
    for (const DecimalValue* length :
         {&m_topMargin, &m_leftMargin, &m_verticalPitch, &m_horizontalPitch, &m_labelHeight, &m_labelWidth})
        list.Add(FormatMeasurement(*length));
    list.Add(IntToText(m_nAcross));
    list.Add(IntToText(m_nDown));
    return EncodeStringList(list);
}

CString CLabelSheetType::Describe() const
{
    CString text;
    text.Format("%s, %d column(s), %d row(s), %s x %s", m_strDescription.GetString(), m_nAcross, m_nDown,
                FormatMeasurement(m_labelWidth).GetString(), FormatMeasurement(m_labelHeight).GetString());
    return text;
}

BOOL ResolveLabelSheetType(CLabelSheetType& sheet, const CMapStringToString& sheets, const char* name)
{
    CString text;
    // An unknown name leaves the sheet untouched, whereas a stored text that does not read leaves
    // it reset or partly filled.
    if (!name || !sheets.Lookup(name, text))
        return FALSE;
    return sheet.SetFromSettingsString(text);
}

LabelSheetLayout ComputeLabelLayout(const CLabelSheetType& sheet, double pageWidth, double pageHeight, BOOL turned)
{
    double left = sheet.m_leftMargin.ToDouble(), top = sheet.m_topMargin.ToDouble();
    double horizontal = sheet.m_horizontalPitch.ToDouble(), vertical = sheet.m_verticalPitch.ToDouble();
    double width = sheet.m_labelWidth.ToDouble(), height = sheet.m_labelHeight.ToDouble();
    int across = sheet.m_nAcross, down = sheet.m_nDown;
    // The four pairs change places together: 3 across and 7 down become 7 across and 3 down, with
    // their pitches, margins and sizes. The page's sides are not swapped, so the caller passes
    // them as they are after turning.
    if (turned) {
        std::swap(left, top);
        std::swap(horizontal, vertical);
        std::swap(width, height);
        std::swap(across, down);
    }
    LabelSheetLayout layout;
    SetLength(layout.left, left);
    SetLength(layout.top, top);
    // What remains of the page beyond the last label. L7160 on A4, in centimetres: 21 - 0.72 - 2 *
    // 6.6 - 6.35 = 0.73. There is one pitch fewer than labels, so the counts must be at least 1,
    // as they are in a sheet that was read successfully.
    SetLength(layout.right, pageWidth - left - (across - 1) * horizontal - width);
    SetLength(layout.bottom, pageHeight - top - (down - 1) * vertical - height);
    SetLength(layout.horizontalPitch, horizontal);
    SetLength(layout.verticalPitch, vertical);
    SetLength(layout.width, width);
    SetLength(layout.height, height);
    layout.across = across;
    layout.down = down;
    return layout;
}

// L7160 reaches 0.72 + 2 * 6.6 + 6.35 = 20.27cm across and 1.59 + 6 * 3.81 + 3.81 = 28.26cm down.
// Letter is 27.94cm long and cannot hold that, so the result is A4.
short LabelSheetPaperSize(const CLabelSheetType& sheet)
{
    const double left = sheet.m_leftMargin.ToDouble(), top = sheet.m_topMargin.ToDouble();
    // The labels reach this far from the sheet's top left corner.
    const double reachX =
        left + (sheet.m_nAcross - 1) * sheet.m_horizontalPitch.ToDouble() + sheet.m_labelWidth.ToDouble();
    const double reachY = top + (sheet.m_nDown - 1) * sheet.m_verticalPitch.ToDouble() + sheet.m_labelHeight.ToDouble();
    // Sheets are printed with the labels' block in the middle: a sheet is as wide as its
    // labels with its left margin on either side.
    const double sheetWidth = reachX + left, sheetHeight = reachY + top;
    // A little slack: the stock's own measures are rounded to tenths of a millimetre.
    constexpr double kSlack = 0.02;
    short best = 0;
    double bestDistance = 0;
    for (short paper : {DMPAPER_A4, DMPAPER_LETTER}) {
        short width = 0, length = 0;
        if (!VlPaperSize(paper, &width, &length))
            continue;
        const double w = width / 254.0, h = length / 254.0; // tenths of a millimetre
        // Only the labels have to fit, not the estimated sheet: L7160's estimated length of
        // 29.85cm exceeds A4's 29.7cm, yet its labels end at 28.26cm.
        if (reachX > w + kSlack || reachY > h + kSlack)
            continue;
        const double distance = std::fabs(w - sheetWidth) + std::fabs(h - sheetHeight);
        // Neither paper code is 0, so 0 can mean that none has fitted yet. The strict comparison
        // lets A4, tried first, win a tie.
        if (!best || distance < bestDistance) {
            best = paper;
            bestDistance = distance;
        }
    }
    return best;
}

const char* GetBuiltInLabelSheetsText()
{
    return kBuiltInSheets;
}

void GetBuiltInLabelSheetNames(CStringArray& names)
{
    CStringArray rests;
    // SplitBuiltIns only appends, so names the caller already had would otherwise stay in front.
    names.RemoveAll();
    SplitBuiltIns(names, rests);
}

void AddBuiltInLabelSheetTypes(CNamedItemList& list, CDatabaseDoc*)
{
    CStringArray names, rests;
    SplitBuiltIns(names, rests);
    for (int i = 0; i < names.GetSize(); ++i) {
        CString stored;
        CLabelSheetType check;
        // A stored sheet that still reads is kept whatever its values. A built-in sheet deleted
        // from the list comes back the next time this runs.
        if (list.Lookup(names[i], stored) && check.SetFromSettingsString(stored))
            continue;
        CLabelSheetType sheet;
        // An entry has nine values and no leading marker, so it cannot be stored as it stands; it
        // passes through a sheet and comes out as a settings string. An entry that does not read
        // adds nothing.
        if (ReadBuiltInEntry(rests[i], sheet))
            list.SetAt(names[i], sheet.GetSettingsString(), kLabelSheetTypeIndex);
    }
}

double LargestPageLength()
{
    double longest = 0;
    for (short paper : {DMPAPER_LETTER, DMPAPER_LEGAL, DMPAPER_EXECUTIVE, DMPAPER_A3, DMPAPER_A4, DMPAPER_A5,
                        DMPAPER_B5}) {
        short width = 0, length = 0;
        // The longer side counts whichever way round the paper is given: A3's 4200 give about
        // 16.54 inches. Papers without a known size are passed over.
        if (VlPaperSize(paper, &width, &length))
            longest = std::max(longest, std::max(width, length) / 254.0); // tenths of a millimetre
    }
    return longest;
}
