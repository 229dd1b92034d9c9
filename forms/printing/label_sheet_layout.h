// What printing needs of a label sheet type: its geometry read from the settings string the
// database keeps under the sheet's name (a compact list of 10 texts: "a", description, top
// margin, left margin, vertical pitch, horizontal pitch, label height, label width as
// measurements, then the labels across and down, each 1..100), its one-line description,
// and where its labels fall on a sheet of a given size.
#pragma once

#include "platform/base/cstring.h"
#include "values/numbers/decimal_value.h"

class CDatabaseDoc;
class CMapStringToString;
class CNamedItemList;

// The item index every label sheet type carries.
constexpr LONG kLabelSheetTypeIndex = 54;

struct LabelSheetGeometry {
    CString m_strDescription;
    DecimalValue m_topMargin{8};
    DecimalValue m_leftMargin{8};
    DecimalValue m_verticalPitch{8};
    DecimalValue m_horizontalPitch{8};
    DecimalValue m_labelHeight{8};
    DecimalValue m_labelWidth{8};
    int m_nAcross = 0;
    int m_nDown = 0;

    BOOL SetFromSettingsString(const char* text);
    // The measurements in the user's current unit, with the unit's suffix.
    CString GetSettingsString() const;
};

// The sheet stored under the name (exact, case-sensitive); FALSE when it is absent or does
// not read.
BOOL LoadNamedLabelSheetType(LabelSheetGeometry& sheet, const CMapStringToString& sheets, const char* name);
// "<description>, <n> column(s), <m> row(s), <width> x <height>".
CString DescribeLabelSheet(const LabelSheetGeometry& sheet);

// Where the labels of a sheet fall, in inches from the paper's top left corner.
struct LabelSheetPlacement {
    double left = 0, top = 0, right = 0, bottom = 0; // space left around the labels
    double horizontalPitch = 0, verticalPitch = 0;
    double width = 0, height = 0;
    int columns = 0, rows = 0;
};
// In landscape the sheet's across and down values trade places before the layout is made.
LabelSheetPlacement ComputeLabelSheetLayout(const LabelSheetGeometry& sheet, double paperWidth, double paperHeight,
                                            BOOL landscape);

// The label sheets a new database holds from the start: those the built-in printer/paper
// configurations name ("Avery L7160" of "Default-Labels"), so that a built-in label form
// finds its sheet. A stored sheet of such a name that reads stays as the user left it; a
// missing one, or one that no longer reads, is stored afresh.
void AddBuiltInLabelSheetTypes(CNamedItemList& list, CDatabaseDoc* owner);
