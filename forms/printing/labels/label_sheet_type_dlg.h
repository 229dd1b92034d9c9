// The "Label Sheet Type" properties dialog, and the label sheet types of every database: the
// built-in sheets a new or opened database gains, the item steps and the organiser of
// Configure > Advanced > Label Sheet Types.
#pragma once

#include "forms/printing/labels/label_sheet_type.h"
#include "lists/items/item_properties_dlg.h"

constexpr UINT IDD_LABEL_SHEET_TYPE = 553;
constexpr int IDC_LABEL_DOWN = 39804;
constexpr int IDC_LABEL_DESCRIPTION = 39805;
constexpr int IDC_LABEL_HEIGHT = 39806;
constexpr int IDC_LABEL_HORIZONTAL_PITCH = 39807;
constexpr int IDC_LABEL_LEFT_MARGIN = 39808;
constexpr int IDC_LABEL_ACROSS = 39809;
constexpr int IDC_LABEL_TOP_MARGIN = 39810;
constexpr int IDC_LABEL_VERTICAL_PITCH = 39811;
constexpr int IDC_LABEL_WIDTH = 39812;

// The smallest label or pitch the dialog accepts, in inches; the largest is the longest
// side of the largest page.
constexpr double kSmallestLabelLength = 0.1;

class CLabelSheetTypeDlg : public CDocItemDlg {
    DECLARE_DYNAMIC(CLabelSheetTypeDlg)
public:
    CLabelSheetTypeDlg(const CLabelSheetType& sheet, CObject* document, CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    CLabelSheetType m_sheet;
};

// The first character of a description that may not be used in it (letters, digits, "_"
// and blanks may), or 0 when there is none.
char FindRefusedDescriptionChar(const char* description);

// The kind's texts.
const CString& LabelSheetKindName();
const CString& LabelSheetKindDescription();

// Gives every database its built-in sheets and the kind's steps and organiser; start-up
// calls it once, through the printer/paper configurations' installation.
void InstallLabelSheetTypes();
