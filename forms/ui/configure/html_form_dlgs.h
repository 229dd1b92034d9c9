// The Configure Form dialog of an HTML form type: the style only, since an HTML form's
// template comes from its type (the HTML pedigree wizard derives from it and asks more).
#pragma once

#include "forms/types/html/html_form_type.h"
#include "forms/ui/configure/configure_form_dlg.h"

constexpr UINT IDD_CONFIGURE_HTML_FORM = CHtmlFormType::kConfigureDialogId;

// The chooser of an HTML form type: the built-in form and the style, nothing more.
class CHtmlFormChooser : public CFormChooser {
public:
    using CFormChooser::CFormChooser;
};

class CConfigureHtmlFormDlg : public CFormChooserHost<CConfigureFormDlg>, public CFormConfigureDialog {
public:
    // The caption is the type's wizard title: "HTML Wizard" for a form, "HTML Template
    // Wizard" for a template.
    CConfigureHtmlFormDlg(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue,
                          UINT dialogId, CWnd* parent, BOOL creatingNew);

    CFormChooser* GetChooser() override { return &m_chooser; }

    // CFormConfigureDialog
    INT_PTR DoModal() override { return CConfigureFormDlg::DoModal(); }
    CFormChoice GetChoice() const override { return m_chooser.GetChoice(); }

    CHtmlFormChooser m_chooser;
};
