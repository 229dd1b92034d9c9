// The dialogs of text forms: a form's properties (its printed title, its text and the
// length at which lines are wrapped) and the Configure Form dialog of a text form type,
// with its chooser and its page form for wizards. What is typed in the Configure Form
// dialog (title, line length) replaces the built-in form's settings when the form is made.
#pragma once

#include "controls/word_list_edit.h"
#include "forms/types/text/text_form.h"
#include "forms/ui/configure/configure_form_sheet.h"
#include "forms/ui/form_item_properties.h"

constexpr UINT IDD_TEXT_FORM_PROPERTIES = 636;
constexpr UINT IDD_CONFIGURE_TEXT_FORM = 638;
constexpr UINT IDD_CONFIGURE_TEXT_FORM_PAGE = 639;
// The larger editor a double-click on the text opens.
constexpr UINT IDD_TEXT_FORM_EDIT_TEXT = 568;
// The organiser of a record type's text forms or templates.
constexpr UINT kTextFormListEditorTemplate = 441;

constexpr int IDC_TEXT_FORM_LINE_LENGTH = 40175;
constexpr int IDC_TEXT_FORM_TITLE = 40176;
constexpr int IDC_TEXT_FORM_PAGE_LINE_LENGTH = 40183;
constexpr int IDC_TEXT_FORM_PAGE_TITLE = 40184;
constexpr int IDC_TEXT_FORM_TEXT = 40186;

// The longest printed title a form keeps.
constexpr int kTextFormTitleMaxLength = 32767;

class CTextFormPropertiesDlg : public CFormItemPropertiesDlg {
public:
    // forForm: the dialog is "Form Properties", else "Template Properties".
    CTextFormPropertiesDlg(CObject* reg, CWnd* parent, BOOL forForm);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The working copy: category, settings and text.
    CTextForm m_form;
    CWordListEdit m_textEdit;
};

// The chooser of a text form type: the built-in form and style of CFormChooser, and the
// settings the chosen built-in form starts with (title, line length, file type), which the
// dialog lets the user change.
class CTextFormChooser : public CFormChooser {
public:
    CTextFormChooser(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue, BOOL creatingNew);

    // The base's controls, then the title and, where the template has it, the line length.
    void DoDataExchange(CDataExchange* pDX) override;

    CTextFormSettings m_settings;
};

class CConfigureTextFormDlg : public CFormChooserHost<CConfigureFormDlg>, public CFormConfigureDialog {
public:
    CConfigureTextFormDlg(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue, UINT dialogId,
                          CWnd* parent, BOOL creatingNew);

    CFormChooser* GetChooser() override { return &m_chooser; }

    // CFormConfigureDialog
    INT_PTR DoModal() override { return CConfigureFormDlg::DoModal(); }
    CFormChoice GetChoice() const override { return m_chooser.GetChoice(); }

    CTextFormChooser m_chooser;
};

// The "Layout" page of a text form type's wizard (template 639).
class CConfigureTextFormPage : public CFormChooserHost<CConfigureFormPage> {
public:
    CConfigureTextFormPage(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue, UINT dialogId,
                           BOOL creatingNew);

    CFormChooser* GetChooser() override { return &m_chooser; }

    CTextFormChooser m_chooser;
};
