// The circular pedigree form type's wizard: a "Layout" page whose layouts are the type's
// wizard layouts (a built-in form with a number of generations) with the overall style and
// the paper, and the "Details" page of the chart and the heading. Choosing a layout puts
// its generations, with their default sizes, into the Details page; choosing an overall
// style resets the Details page's details to that detail variant.
#pragma once

#include "forms/ui/configure/configure_form_sheet.h"
#include "pedigree_reports/circular/circular_pedigree_form_type.h"
#include "pedigree_reports/circular/circular_pedigree_pages.h"

#include <memory>

constexpr UINT IDD_CIRCULAR_DETAILS_PAGE = 829;
enum : int {
    IDC_CIRCULAR_HEADING_LABEL = 40243,
    IDC_CIRCULAR_HEADING_DETAILS = 41313,
    IDC_CIRCULAR_DETAILS_RESET_SIZES = 41314,
    IDC_CIRCULAR_DETAILS_RESET_STYLES = 41315,
};

class CCircularPedigreeWizardSheet;

class CCircularPedigreeLayoutChooser : public CDocumentFormChooser {
public:
    // A form name that is not a wizard layout chooses the first layout made from that form,
    // else the first layout.
    CCircularPedigreeLayoutChooser(CRecordRegister* owner, CCircularPedigreeFormType* type, const char* formName,
                                   int styleValue, BOOL creatingNew);

    void ListLayoutNames(CStringArray& names) const override;
    CString LayoutFormName(const CString& layout) const override;
    void OnLayoutChanged() override;
    BOOL HandleCommand(WPARAM wParam) override;

    // The generations of the layout chosen; 0 for a built-in form that is no wizard layout.
    int GetLayoutGenerations() const;

    CCircularPedigreeFormType* m_pCircularType;
    CCircularPedigreeWizardSheet* m_pSheet = nullptr;
};

class CCircularPedigreeLayoutPage : public CFormChooserHost<CConfigureFormPage> {
public:
    CCircularPedigreeLayoutPage(CRecordRegister* owner, CCircularPedigreeFormType* type, const char* formName,
                                int variant, BOOL creatingNew);
    CFormChooser* GetChooser() override { return &m_chooser; }

    CCircularPedigreeLayoutChooser m_chooser;
};

// The Details page's controls: the chart's, and the heading details chosen from the
// subject options of the form type's form subject code.
class CCircularWizardControls : public CCircularPedigreeStyleControls {
public:
    explicit CCircularWizardControls(int formSubjectCode);

    void ExchangeWizardStyle(CDataExchange* pDX, CCircularPedigreeWizardStyle& style);
    // The count from the edit, then every ring's, the centre's and the heading's details
    // those of the variant, shown at once.
    void ResetWizardStyles(CCircularPedigreeWizardStyle& style, int variant);

    CDisplayStyleButton m_headingButton;
    int m_nFormSubjectCode;
};

class CCircularPedigreeDetailsPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CCircularPedigreeDetailsPage)
public:
    // The style starts as the form type's with the variant's details applied, so that a
    // wizard that is never shown still makes a form with the variant's details.
    CCircularPedigreeDetailsPage(const CCircularPedigreeWizardStyle& style, int formSubjectCode, int variant);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The Layout page chose another overall style: it becomes the current variant and the
    // details are reset to it; sizes and colours stay.
    void SetDetailVariant(int variant);
    // The Layout page chose another layout: its generations with their default sizes and
    // the current variant's details.
    void ApplyLayoutGenerations(int generations);

    CCircularWizardControls m_controls;
    CCircularPedigreeWizardStyle m_style;
    int m_nVariant;
};

class CCircularPedigreeWizardSheet : public CConfigureDocumentFormSheet {
public:
    CCircularPedigreeWizardSheet(CRecordRegister* owner, CCircularPedigreeFormType* type, const char* formName,
                                 int variant, CWnd* parent, BOOL creatingNew);
    ~CCircularPedigreeWizardSheet() override;

    // From the Layout page: a new overall style, a new layout.
    void OnOverallStyleChanged(int variant);
    void OnLayoutChanged();

    CCircularPedigreeLayoutPage& GetLayoutPage() { return *m_pLayoutPage; }
    CCircularPedigreeDetailsPage& GetDetailsPage() { return *m_pDetailsPage; }

private:
    std::unique_ptr<CCircularPedigreeLayoutPage> m_pLayoutPage;
    std::unique_ptr<CCircularPedigreeDetailsPage> m_pDetailsPage;
};
