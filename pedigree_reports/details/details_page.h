// The "Details" page of a details box's property sheet: on a working copy of the box's
// text settings, either the details chosen from the subject options of the box's form
// subject code, or (with "Use custom style") the nine texts typed in the Custom Text
// dialog, and Reset back to the code's default details. The box takes the copy back when
// the sheet closes with OK.
#pragma once

#include "controls/display_style_chooser.h"
#include "forms/ui/box_property_sheet.h"
#include "pedigree_reports/details/details_box.h"

constexpr UINT IDD_DETAILS_BOX_PAGE = 457;
enum : int {
    IDC_DETAILS_CHANGE = 39171,
    IDC_DETAILS_USE_CUSTOM = 39172,
    IDC_DETAILS_RESET = 39173,
    IDC_DETAILS_DESCRIPTION = 39174,
};

class CCoverSheetDetailsPage;

// The Change button: the options chooser, or the Custom Text dialog while custom text is on.
class CDetailsCustomTextButton : public CDisplayStyleButton {
public:
    CCoverSheetDetailsPage* m_pPage = nullptr;

protected:
    BOOL OnClicked() override;
};

class CCoverSheetDetailsPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CCoverSheetDetailsPage)
public:
    explicit CCoverSheetDetailsPage(CObject* context);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The Change button's picture and the "Custom" description follow the custom flag.
    void UpdateCustomState();
    void OnUseCustomStyle();
    // Custom text off and the code's default details under the variant.
    void ResetToDefaults(int variant);
    // The Custom Text dialog on the working copy's custom texts; nine empty texts are
    // refused and the dialog opens again.
    void EditCustomText();

    CCoverSheetTextSettings m_textSettings;
    const CStyleOptionList* m_pOptionList = nullptr;
    CDetailsCustomTextButton m_changeButton;
    BOOL m_bUpdating = FALSE;
};
