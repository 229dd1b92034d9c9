// The Configure Form step as a page of a wizard: the form types whose new forms are made
// in a wizard (cage cards, cover sheets, circular pedigrees, pedigrees, the text and HTML
// pedigrees) show a sheet with a "Layout" page that holds the chooser, and pages of their
// own after it. The sheet stands for the Configure Form dialog: the form type reads the
// choice, the style and the page settings from its chooser page, also after it closed.
#pragma once

#include "forms/ui/configure/configure_form_dlg.h"
#include "ui/windows/my_property_sheet.h"

class CConfigureFormPage : public CMyPropertyPage {
public:
    CConfigureFormPage(UINT dialogId, BOOL creatingNew);
    // The chooser the page holds; none in the base.
    virtual CFormChooser* GetChooser() { return nullptr; }
    BOOL m_bCreatingNew;
};

class CConfigureFormSheet : public CMyPropertySheet, public CFormConfigureDialog {
public:
    // The caption is the type's wizard title for a form or a template.
    CConfigureFormSheet(CRecordRegister* owner, CFormType* type, CWnd* parent, BOOL creatingNew);

    // Adds the page that holds the chooser, and remembers it; the sheet owns no page.
    void AddChooserPage(CConfigureFormPage* page);
    CConfigureFormPage* GetChooserPage() const { return m_pChooserPage; }

    // CFormConfigureDialog: the chooser page's choice, or the type's default without one.
    INT_PTR DoModal() override { return CMyPropertySheet::DoModal(); }
    CFormChoice GetChoice() const override;
    const CFormPageSettings* GetPageSettings() const override;

    CRecordRegister* m_pRegister;
    CFormType* m_pType;
    CConfigureFormPage* m_pChooserPage = nullptr;
    BOOL m_bCreatingNew;
};

// The "Layout" page of a document form type's wizard (templates 420, 836 and 862): layout,
// style and printer/paper, with the Sample.
class CConfigureDocumentFormPage : public CFormChooserHost<CConfigureFormPage> {
public:
    CConfigureDocumentFormPage(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue,
                               UINT dialogId, BOOL creatingNew);

    CFormChooser* GetChooser() override { return &m_chooser; }

    CDocumentFormChooser m_chooser;
};

class CConfigureDocumentFormSheet : public CConfigureFormSheet {
public:
    CConfigureDocumentFormSheet(CRecordRegister* owner, CFormType* type, CWnd* parent, BOOL creatingNew);
};

// The style chosen: while the style box exists its selection, afterwards the value
// exchanged when the dialog or sheet was confirmed. The wizards read it when their sheet
// has closed.
int GetFormStyleChoice(const CFormChooser& chooser);

// The chooser of a Configure Form dialog, or of a Configure Form sheet's chooser page; null
// for anything else. The form types look for their own kind of chooser in it.
CFormChooser* FindFormChooser(CFormConfigureDialog* dialog);
