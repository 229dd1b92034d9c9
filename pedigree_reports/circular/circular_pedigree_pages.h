// The pages that edit a circular pedigree: the "&Ancestors" page of the box's property
// sheet, with the number of generations, each ring's size and details, the centre's, the
// sex colours and the lines, where each ring (the centre included) can switch to a custom
// text of its own ("Advanced") that its Change button then edits in the "Custom Text"
// dialog; and the controls the circular pedigree wizard's Details page shares with it.
#pragma once

#include "controls/word_list_edit.h"
#include "forms/ui/box_property_sheet.h"
#include "lists/items/item_chooser.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/styles/pedigree_style_controls.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_CIRCULAR_PEDIGREE_PAGE = 828;
constexpr UINT IDD_CIRCULAR_CUSTOM_TEXT = 827;
enum : int {
    IDC_CIRCULAR_CENTRE_DETAILS = 41296,
    IDC_CIRCULAR_LINE_COLOUR = 41297,
    IDC_CIRCULAR_LINE_THICKNESS = 41298,
    IDC_CIRCULAR_TEXT_STYLE_BUTTON = 41299,
    IDC_CIRCULAR_TEXT_STYLE = 41300,
    IDC_CIRCULAR_TEXT = 41301,
    IDC_CIRCULAR_RESET_SIZES = 41302,
    IDC_CIRCULAR_RESET_STYLES = 41303,
    IDC_CIRCULAR_ADVANCED_FIRST = 41304, // + ring - 1, for rings 1 to 8
    IDC_CIRCULAR_CENTRE_ADVANCED = 41312,
};

// The controls of a circular chart's style: the pedigree style's (sizes with the centre's
// share, sex colours, no generation titles), the centre's details and the lines.
class CCircularPedigreeStyleControls : public CPedigreeStyleControls {
public:
    CCircularPedigreeStyleControls();

    void ExchangeCircularStyle(CDataExchange* pDX, CCircularPedigreeStyle& style);
    void ShowAllCircularDetails(const CCircularPedigreeStyle& style);
    // The count in the edit (or the style's own), then its default sizes, shown at once.
    void ResetSizes(CCircularPedigreeStyle& style);
    // The count in the edit (or the style's own), then the variant's details of every ring
    // and of the centre, shown at once.
    void ResetStyles(CCircularPedigreeStyle& style, int variant);

    CDisplayStyleButton m_centreOwnButton;
    // The centre's Change button: the own one unless a page hands in one of its own.
    CDisplayStyleButton* m_pCentreButton = &m_centreOwnButton;
    CColourButton m_lineColourButton;
};

class CCircularPedigreeDesignPage;

// A ring's Change button: the details chooser, or the Custom Text dialog while the ring
// has custom text.
class CRingCustomTextButton : public CDisplayStyleButton {
public:
    CCircularPedigreeDesignPage* m_pPage = nullptr;
    int m_nRing = -1;

protected:
    BOOL OnClicked() override;
};

// The design page's controls: the circular ones and each ring's "Advanced" box.
class CCircularDesignControls : public CCircularPedigreeStyleControls {
public:
    CRingCustomTextButton m_ringButtons[CCircularPedigreeBox::kRingCount];
    CCircularPedigreeDesignPage* m_pPage = nullptr;
};

class CCircularPedigreeDesignPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CCircularPedigreeDesignPage)
public:
    explicit CCircularPedigreeDesignPage(CObject* context);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The Advanced box of a ring was clicked: custom text starts as the ring's generated
    // text for what its Change button holds now, and is kept (unused) when switched off.
    void OnAdvanced(int ring);
    // The ring's button picture, its "Custom" display and its Advanced box follow its
    // mask bit.
    void UpdateRingButton(int ring);
    // No custom text, and every ring's and the centre's details those of the default
    // variant.
    void ResetStylesAndCustomText();
    void ResetSizes();
    // The Custom Text dialog on the ring's text and text style; an empty text or style is
    // refused and the dialog opens again on the stored ones.
    void EditCustomText(int ring);
    // The display control that shows ring k's details.
    static int RingDetailsId(int ring);

    CCircularPedigreeStyle m_style;
    DWORD m_customTextMask = 0;
    CString m_customTexts[CCircularPedigreeBox::kRingCount];
    CString m_customTextStyles[CCircularPedigreeBox::kRingCount];
    CCircularDesignControls m_controls;
    BOOL m_bUpdatingButtons = FALSE;
};

// One ring's custom text: a markup text and the text style it is laid out in.
class CCircularPedigreeCustomTextDlg : public CMyDialog {
    DECLARE_DYNAMIC(CCircularPedigreeCustomTextDlg)
public:
    // database: the document whose text styles the chooser offers.
    CCircularPedigreeCustomTextDlg(CObject* database, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;

    CObject* m_pDatabase;
    CString m_strText;
    CString m_strTextStyle;
    CWordListEdit m_edit;
    CDocItemChooser m_styleChooser;
};
