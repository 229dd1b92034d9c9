// The "&Ancestors" page of an Ancestors table box's property sheet: the pedigree style
// controls (generations, each row's width and details, the sex and title colours) and the
// table's own: the grid, the sideways columns and the lines. Each generation's row can
// switch to custom text ("Advanced"), which starts as the generation's default text and is
// then edited in the Custom Text dialog through the row's Change button.
#pragma once

#include "forms/ui/box_property_sheet.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/styles/pedigree_style_controls.h"

constexpr UINT IDD_ANCESTORS_PAGE = 861;
enum : int {
    IDC_ANCESTORS_GRID = 41561,
    IDC_ANCESTORS_LINE_COLOUR = 41562,
    IDC_ANCESTORS_THICKNESS = 41563,
    IDC_ANCESTORS_SIDEWAYS = 41564,
    IDC_ANCESTORS_SPACING = 41565,
    IDC_ANCESTORS_RESET_STYLES = 41566,
    IDC_ANCESTORS_RESET_WIDTHS = 41567,
    IDC_ANCESTORS_ADVANCED_FIRST = 41568, // + generation
};

class CAncestorsPage;

// A row's Change button: the details chooser, or the Custom Text dialog while the row's
// generation has custom text.
class CCustomTextStyleButton : public CDisplayStyleButton {
public:
    CAncestorsPage* m_pPage = nullptr;
    int m_nGeneration = -1;

protected:
    BOOL OnClicked() override;
};

// The controls both Ancestors table pages share.
class CAncestorsStyleControls : public CPedigreeStyleControls {
public:
    CAncestorsStyleControls();

    void DoDataExchange(CDataExchange* pDX, CAncestorsTableStyle& style);
    // The count in the edit, or the style's own when the edit holds no valid count.
    int CountOrDefault(int fallback) const;
    void ResetWidths(CAncestorsTableStyle& style);

    CColourButton m_lineColourButton;
};

class CAncestorsPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CAncestorsPage)
public:
    explicit CAncestorsPage(CObject* context);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The Advanced box of a generation was clicked.
    void OnAdvanced(int generation);
    // The row's picture, "Custom" and the Advanced box follow the generation's mask bit.
    void UpdateGenerationButton(int generation);
    // No custom text, and every generation's details those of the default variant.
    void ResetStyles();
    void ResetWidths();
    // The Custom Text dialog on the generation's custom texts; nine empty texts are
    // refused and the dialog opens again.
    void EditCustomText(int generation);

    CAncestorsTableStyle m_style;
    DWORD m_customTextMask = 0;
    CBoxTextAreas m_customText[CAncestorsTableBox::kMaxGenerations];
    CAncestorsStyleControls m_controls;
    CCustomTextStyleButton m_customButtons[CAncestorsTableBox::kMaxGenerations];
    BOOL m_bUpdatingButtons = FALSE;
};
