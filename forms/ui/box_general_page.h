// The General page of a box's property sheet: the two size rules and the two placement
// rules, the background colour, page spanning, stretching and renaming. Each rule is a
// group of controls of its own (CBoxSizeControls, CBoxPlacementControls) that shows only
// the controls its current choice needs. The page refuses to be left while a rule cannot
// be read or the rules of the form depend on each other in a circle.
#pragma once

#include "controls/colour_chooser.h"
#include "controls/item_boxes.h"
#include "forms/model/form_box.h"
#include "forms/ui/box_property_sheet.h"
#include "ui/dialogs/input_text_dlg.h"

constexpr UINT IDD_BOX_GENERAL = 416;
constexpr UINT IDD_BOX_RENAME = 496;

enum BoxGeneralPageControl {
    IDC_BOX_PAGE_SPANNING = 39072,
    IDC_BOX_BACKGROUND = 39073,
    IDC_BOX_HEIGHT_AMOUNT = 39074,
    IDC_BOX_HEIGHT_BOX = 39075,
    IDC_BOX_HEIGHT_MODE = 39076,
    IDC_BOX_HEIGHT_PERCENT = 39077,
    IDC_BOX_WIDTH_AMOUNT = 39078,
    IDC_BOX_WIDTH_BOX = 39079,
    IDC_BOX_WIDTH_MODE = 39080,
    IDC_BOX_WIDTH_PERCENT = 39081,
    IDC_BOX_HORZ_AMOUNT = 39082,
    IDC_BOX_HORZ_BOX = 39083,
    IDC_BOX_HORZ_MODE = 39084,
    IDC_BOX_HORZ_PERCENT = 39085,
    IDC_BOX_HORZ_REFERENCE = 39086,
    IDC_BOX_HORZ_CODE = 39087,
    IDC_BOX_VERT_AMOUNT = 39088,
    IDC_BOX_VERT_BOX = 39089,
    IDC_BOX_VERT_MODE = 39090,
    IDC_BOX_VERT_PERCENT = 39091,
    IDC_BOX_VERT_REFERENCE = 39092,
    IDC_BOX_VERT_CODE = 39093,
    IDC_BOX_RENAME = 39094,
    IDC_BOX_STRETCH = 39095,
};

class CBoxSizeControls;
class CBoxPlacementControls;

// The mode list of an amount: tells its group when the user picks another mode.
class CBoxRuleModeCombo : public CItemComboBox {
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CBoxSizeControls* m_pGroup = nullptr;
};

// The code list of a placement rule: tells its group when the user picks another code.
class CBoxEdgeCodeCombo : public CItemComboBox {
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CBoxPlacementControls* m_pGroup = nullptr;
};

// The controls of one amount: the mode list, the amount edit (mode 0), the percentage
// edit (modes 1 and 2) and the box list (mode 2), each after its label.
class CBoxSizeControls {
public:
    CBoxSizeControls(bool across, int modeId, int amountId, int percentId, int boxId);
    CBoxSizeControls(const CBoxSizeControls&) = delete;
    CBoxSizeControls& operator=(const CBoxSizeControls&) = delete;

    // The names and ids the box list offers (the sheet's, which a rename changes).
    void SetBoxes(const CStringArray* names, const CArray<int, int>* ids);
    void Exchange(CDataExchange* pDX);
    // Shows and enables the controls the selected mode needs, hides and disables the others.
    void UpdateControls();
    // Fills the box list again from the names, keeping the selected box.
    void RefillBoxList();
    int GetSelectedMode() const;

    CBoxPosition m_position;
    CBoxRuleModeCombo m_modeList;
    bool m_bAcross;
    int m_nModeId, m_nAmountId, m_nPercentId, m_nBoxId;
    const CStringArray* m_pNames = nullptr;
    const CArray<int, int>* m_pIds = nullptr;
    bool m_bReady = false;
    CWnd* m_pPage = nullptr;
};

// The controls of one placement rule: the code list, the reference box list (codes 2 to 5)
// and the spacing amount.
class CBoxPlacementControls {
public:
    CBoxPlacementControls(bool across, int codeId, int referenceId, int modeId, int amountId, int percentId, int boxId);
    CBoxPlacementControls(const CBoxPlacementControls&) = delete;
    CBoxPlacementControls& operator=(const CBoxPlacementControls&) = delete;

    void SetBoxes(const CStringArray* names, const CArray<int, int>* ids);
    void Exchange(CDataExchange* pDX);
    void UpdateControls();
    void RefillBoxList();
    int GetSelectedCode() const;

    CBoxEdgeRule m_rule;
    CBoxEdgeCodeCombo m_codeList;
    CBoxSizeControls m_spacing;
    bool m_bAcross;
    int m_nCodeId, m_nReferenceId;
    const CStringArray* m_pNames = nullptr;
    const CArray<int, int>* m_pIds = nullptr;
    bool m_bReady = false;
    CWnd* m_pPage = nullptr;
};

class CBoxGeneralPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CBoxGeneralPage)
public:
    // names and ids: the sheet's (kept by pointer: a rename changes them there).
    CBoxGeneralPage(CObject* context, CStringArray* names, CArray<int, int>* ids);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The "Rename..." button: asks for the new name and gives it to the copy.
    void OnRename();

    CBoxCommonProperties m_props;
    CString m_strNameAtOpening;
    CBoxSizeControls m_width;
    CBoxSizeControls m_height;
    CBoxPlacementControls m_horizontal;
    CBoxPlacementControls m_vertical;
    CColourButton m_background;
    bool m_bInitialising = false;
    CStringArray* m_pNames;
    CArray<int, int>* m_pIds;
};

// Asks for a box's new name: not empty, and no other box's name (letter case ignored);
// changing only the letter case of the name is allowed.
class CBoxRenameDlg : public CInputTextDlg {
    DECLARE_DYNAMIC(CBoxRenameDlg)
public:
    CBoxRenameDlg(CWnd* parent, const CString& current, const CStringArray& names);
    CString ValidateText(const CString& text) override;

    CString m_strCurrent;
    CStringArray m_names;
};
