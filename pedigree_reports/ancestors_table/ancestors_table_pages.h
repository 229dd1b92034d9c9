// The "&Ancestors" page of an Ancestors table box's property sheet: the pedigree style
// controls (generations, each row's width and details, the sex and title colours) and the
// table's own: the grid, the sideways columns and the lines. Each generation's row can
// switch to custom text ("Advanced"), which starts as the generation's default text and is
// then edited in the Custom Text dialog through the row's Change button.
#pragma once

#include "controls/item_boxes.h"
#include "forms/ui/box_property_sheet.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/ancestors_table/pedigree_wizard_style.h"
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

// The pedigree wizard's "Details" page: the same controls without Advanced, with the
// heading details above the rows and its own Reset commands.
constexpr UINT IDD_ANCESTORS_DETAILS_PAGE = 863;
enum : int {
    IDC_ANCESTORS_HEADING_DETAILS = 41576,
    IDC_ANCESTORS_DETAILS_RESET_STYLES = 41577,
    IDC_ANCESTORS_DETAILS_RESET_WIDTHS = 41578,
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
    void ResetWidths(CAncestorsTableStyle& style);

    CColourButton m_lineColourButton;
    // The grid kinds, each with its picture.
    CItemComboBox m_gridList;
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

// The wizard page's controls: the table's, and the heading details chosen from the subject
// options of the form type's form subject code.
class CAncestorsDetailsControls : public CAncestorsStyleControls {
public:
    explicit CAncestorsDetailsControls(int formSubjectCode);

    void DoDataExchange(CDataExchange* pDX, CPedigreeWizardStyle& style);
    // The count from the edit, then every generation's details and the heading those of
    // the variant, shown at once.
    void ResetStyles(CPedigreeWizardStyle& style, int variant);
    // The rows beyond the count hold the details a raised count will give them.
    void ShowLaterRows(const CAncestorsTableStyle& style);

    CDisplayStyleButton m_headingButton;
    int m_nFormSubjectCode;
};

// The "Details" page of the pedigree wizard, on a copy of the form type's wizard style; the
// form type reads the style back once the wizard closed with OK.
class CAncestorsDetailsPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CAncestorsDetailsPage)
public:
    // The style starts as the given one with the variant's details applied, so that a
    // wizard that is never shown still makes a form with the variant's heading details.
    CAncestorsDetailsPage(const CPedigreeWizardStyle& style, int formSubjectCode, int variant);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The Layout page chose another overall style: it becomes the current variant and the
    // details are reset to it.
    void SetDetailVariant(int variant);
    // The Layout page chose another layout: its grid and generations, with their default
    // widths and the current variant's details, replace the page's.
    void ApplyLayoutCode(const char* code);
    void ResetStyles();
    void ResetWidths();

    CAncestorsDetailsControls m_controls;
    CPedigreeWizardStyle m_style;
    int m_nVariant;
};
