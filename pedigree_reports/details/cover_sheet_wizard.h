// The wizard of the pedigree cover sheet and the cage card: a "Layout" page (the built-in form, the overall style,
// which is the detail variant, and the printer/paper) and a "Details" page that chooses the
// details the sheet prints. The Details page starts from the defaults of the variant the
// Layout page shows, and goes back to them whenever another overall style is picked or
// Reset is pressed.
#pragma once

#include "controls/details_style_selector.h"
#include "forms/ui/configure/configure_form_sheet.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"

#include <memory>

enum : int {
    IDC_COVER_DETAILS_LABEL = 40242,
    IDC_COVER_DETAILS_DESCRIPTION = 41366,
    IDC_COVER_DETAILS_RESET = 41367,
    // The Change button follows the description.
    IDC_COVER_DETAILS_CHANGE = 41369,
};

class CCoverSheetWizardSheet;

// The details chooser of the Details page: the summary of the chosen details and the
// Change button over the subject options of the form subject code, each detail placeable.
class CWizardDetailsChooser : public CDetailsStyleSelector {
public:
    CWizardDetailsChooser(int formSubjectCode, const char* hint);

    void DoDataExchange(CDataExchange* pDX, CWizardDetailsStyle& details);
    // The variant's default details into the holder, and the chooser shows them.
    void ResetToDefaults(CWizardDetailsStyle& details, int variant);
    void ShowStyle(const CWizardDetailsStyle& details) { UpdateSummary(details.m_style); }

    int m_nFormSubjectCode;
};

class CCoverSheetWizardDetailsPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CCoverSheetWizardDetailsPage)
public:
    // The details start as the variant's defaults, so that a wizard that is never shown
    // still gives the form the variant's details.
    CCoverSheetWizardDetailsPage(const CDetailsWizardFormType& type, int variant);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Another overall style: its defaults replace the details, whatever was chosen.
    void SetDetailVariant(int variant);
    void ResetToDefaults();

    CWizardDetailsChooser m_chooser;
    CWizardDetailsStyle m_style;
    int m_nDetailVariant;
    UINT m_nResetCommand;
};

class CCoverSheetWizardLayoutPage : public CConfigureDocumentFormPage {
public:
    CCoverSheetWizardLayoutPage(CRecordRegister* owner, CDetailsWizardFormType* type, const char* formName, int variant,
                                BOOL creatingNew, CCoverSheetWizardSheet* sheet);

    // A new overall style picked by the user resets the Details page to it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CCoverSheetWizardSheet* m_pSheet;
};

class CCoverSheetWizardSheet : public CConfigureDocumentFormSheet {
public:
    CCoverSheetWizardSheet(CRecordRegister* owner, CDetailsWizardFormType* type, CWnd* parent, BOOL creatingNew);
    ~CCoverSheetWizardSheet() override;

    // The sheet keeps its pages.
    void AddLayoutPage(std::unique_ptr<CCoverSheetWizardLayoutPage> page);
    void AddDetailsPage(const CDetailsWizardFormType* type, int variant);
    // The detail variant the Layout page shows; the default variant without a style.
    int GetLayoutDetailVariant() const;
    void OnDetailVariantChanged(int variant);

    CCoverSheetWizardLayoutPage* GetLayoutPage() const { return m_pLayoutPage.get(); }
    CCoverSheetWizardDetailsPage* GetDetailsPage() const { return m_pDetailsPage.get(); }

private:
    std::unique_ptr<CCoverSheetWizardLayoutPage> m_pLayoutPage;
    std::unique_ptr<CCoverSheetWizardDetailsPage> m_pDetailsPage;
};
