// The pedigree form type's wizard: a "Layout" page whose layouts are the type's wizard
// layouts (each a built-in form with a grid and a number of generations) with the overall
// style and the paper, and the "Details" page of the table and the heading. Choosing a
// layout puts its grid and generations into the Details page; choosing a style resets the
// Details page to that detail variant.
#pragma once

#include "forms/ui/configure/configure_form_sheet.h"
#include "pedigree_reports/ancestors_table/ancestors_table_pages.h"
#include "pedigree_reports/ancestors_table/pedigree_form_type.h"

#include <memory>

class CPedigreeWizardSheet;

class CPedigreeLayoutChooser : public CDocumentFormChooser {
public:
    // A form name that is not a wizard layout chooses the first layout made from that form,
    // else the first layout.
    CPedigreeLayoutChooser(CRecordRegister* owner, CPedigreeFormType* type, const char* formName, int styleValue,
                           BOOL creatingNew);

    void ListLayoutNames(CStringArray& names) const override;
    CString LayoutFormName(const CString& layout) const override;
    void OnLayoutChanged() override;
    BOOL HandleCommand(WPARAM wParam) override;

    // The code of the layout chosen; empty for a built-in form that is no wizard layout.
    CString GetLayoutCode() const;

    CPedigreeFormType* m_pPedigreeType;
    CPedigreeWizardSheet* m_pSheet = nullptr;
};

class CPedigreeWizardLayoutPage : public CFormChooserHost<CConfigureFormPage> {
public:
    CPedigreeWizardLayoutPage(CRecordRegister* owner, CPedigreeFormType* type, const char* formName, int variant,
                              BOOL creatingNew);
    CFormChooser* GetChooser() override { return &m_chooser; }

    CPedigreeLayoutChooser m_chooser;
};

class CPedigreeWizardSheet : public CConfigureDocumentFormSheet {
public:
    CPedigreeWizardSheet(CRecordRegister* owner, CPedigreeFormType* type, const char* formName, int variant,
                         CWnd* parent, BOOL creatingNew);
    ~CPedigreeWizardSheet() override;

    // From the Layout page: a new overall style, a new layout.
    void OnDetailVariantChanged(int variant);
    void OnLayoutChanged();

    CPedigreeWizardLayoutPage& GetLayoutPage() { return *m_pLayoutPage; }
    CAncestorsDetailsPage& GetDetailsPage() { return *m_pDetailsPage; }

private:
    std::unique_ptr<CPedigreeWizardLayoutPage> m_pLayoutPage;
    std::unique_ptr<CAncestorsDetailsPage> m_pDetailsPage;
};
