// Label sheet types: the geometry of a sheet of self-adhesive labels (margins to the first
// label, the pitch from one label to the next across and down, the size of a label and how
// many there are across and down). Each database keeps its sheets as settings strings under
// their names, the 41 built-in sheets among them; a printer/paper configuration for labels
// names one, and printing places each label from the sheet's layout on the page.
//
// Settings string: a compact list of 10 texts: "a", the description, the top margin, left
// margin, vertical pitch, horizontal pitch, label height and label width as measurements
// with their unit, then the labels across and down, each 1..100.
#pragma once

#include "lists/items/named_item.h"
#include "platform/base/cstring.h"
#include "values/numbers/decimal_value.h"

class CDatabaseDoc;
class CMapStringToString;
class CNamedItemList;

// The item index every label sheet type carries.
constexpr LONG kLabelSheetTypeIndex = 54;
// Labels across and down a valid sheet.
constexpr int kMinLabelsPerLine = 1;
constexpr int kMaxLabelsPerLine = 100;

class CLabelSheetType : public CNamedItem {
    DECLARE_DYNCREATE(CLabelSheetType)
public:
    CLabelSheetType() { Reset(); }
    CLabelSheetType(const CLabelSheetType& other) : CNamedItem() { CopyFrom(other); }
    CLabelSheetType& operator=(const CLabelSheetType& other)
    {
        CopyFrom(other);
        return *this;
    }

    CConfigItemBase* Clone() const override;
    // Index, counts, description (case counts) and the six measurements all equal.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // No description, every measurement 0, both counts 0, index 54.
    void Reset() override;
    void SaveToString(CString& text) override { text = GetSettingsString(); }
    BOOL LoadFromString(const char* text) override { return SetFromSettingsString(text); }
    void GetDescription(CString& text) override { text = Describe(); }
    // The "Label Sheet Type" dialog on a copy; OK copies it back.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    // The measurements in the user's current units, each with its unit's suffix, so the
    // text reads back the same whatever units are chosen then.
    CString GetSettingsString() const;
    // Resets, then reads; FALSE for a text that is not a list of exactly 10 texts starting
    // with "a", a measurement that does not read or a count outside 1..100.
    BOOL SetFromSettingsString(const char* text);
    // "<description>, <n> column(s), <m> row(s), <width> x <height>" in the current units.
    CString Describe() const;
    // Description, measurements and counts (not the index).
    void CopyFrom(const CLabelSheetType& other);

    CString m_strDescription;
    DecimalValue m_topMargin{8};
    DecimalValue m_leftMargin{8};
    DecimalValue m_verticalPitch{8};
    DecimalValue m_horizontalPitch{8};
    DecimalValue m_labelHeight{8};
    DecimalValue m_labelWidth{8};
    int m_nAcross = 0;
    int m_nDown = 0;
};

// The sheet stored under the name (exact, case-sensitive); FALSE when it is absent or does
// not read. There is no fallback: the caller reports the failure.
BOOL ResolveLabelSheetType(CLabelSheetType& sheet, const CMapStringToString& sheets, const char* name);

// Where the labels of a sheet fall on a page, in inches (8 decimals) from the paper's top
// left corner: the space around the labels, the pitches, a label's size and the counts.
struct LabelSheetLayout {
    DecimalValue left{8}, top{8}, right{8}, bottom{8};
    DecimalValue horizontalPitch{8}, verticalPitch{8};
    DecimalValue width{8}, height{8};
    int across = -1, down = -1;
};
// In landscape (turned) the sheet's across and down values trade places before the layout
// is made. A sheet larger than the page gives negative margins.
LabelSheetLayout ComputeLabelLayout(const CLabelSheetType& sheet, double pageWidth, double pageHeight, BOOL turned);

// The paper a sheet of labels comes on, as a paper size code: A4 or Letter, whichever
// holds every label and comes nearest the sheet's size (its left and top margins taken
// again at the right and the bottom); 0 when neither holds them. A label configuration
// prints on this paper whatever its printer's own paper is.
short LabelSheetPaperSize(const CLabelSheetType& sheet);

// The built-in sheets as one text: entries separated by ";", each "name,description,top,
// left,vertical pitch,horizontal pitch,height,width,across,down" in centimetres.
const char* GetBuiltInLabelSheetsText();
// The names of the built-in sheets, in order.
void GetBuiltInLabelSheetNames(CStringArray& names);
// Adds every built-in sheet the list lacks, and a fresh copy of any whose stored text no
// longer reads; a built-in sheet the user changed keeps the change.
void AddBuiltInLabelSheetTypes(CNamedItemList& list, CDatabaseDoc* owner);

// The longest side, in inches, of the largest paper printing knows: no label or pitch can
// be longer.
double LargestPageLength();
