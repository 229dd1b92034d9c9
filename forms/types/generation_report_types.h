// Report kinds with a generation count: reports that are not laid out by the user but
// written as a whole from the record and a number of generations (the ancestors and
// descendants reports). Each kind is a form type whose single built-in form "Fixed" takes
// the generated text: a document form with one text box "Text", or a text form. Its
// Configure Form dialog adds the number of generations to the usual choices; once the user
// confirmed it, the kind writes the report for the number chosen there (the kind's own
// count stays as it was) and puts it into the form.
#pragma once

#include "forms/types/document_form_type.h"
#include "forms/types/text/text_form.h"

class CGenerationCountOption {
public:
    virtual ~CGenerationCountOption() = default;
    int m_nGenerations = 4;
};

class CGenerationReportFormType : public CDocumentFormType {
public:
    // "Fixed": one text box "Text" in the style "Default", printed on "Default-Portrait".
    CGenerationReportFormType(const char* name, int typeCode);

    // From a CGenerationReportConfigureDlg only: the chosen form with its page settings
    // and reminders, then (unless flags bit 0 asks for the category only) the report for
    // the dialog's number of generations in the box "Text".
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;

    // The report for the record of the context: term placeholders and markup allowed.
    virtual void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                                 const CGenerationCountOption& option, const char* data) = 0;

    CGenerationCountOption m_option;
};

class CGenerationReportTextFormType : public CTextFormType {
public:
    // fixedTitle: the printed title of the built-in form "Fixed".
    CGenerationReportTextFormType(const char* name, int typeCode, const char* fixedTitle);

    // From a CGenerationReportConfigureTextDlg only: the chosen form with what was typed in
    // the dialog, then (unless flags bit 0) the report, terms expanded, as its text, never
    // wrapped (line length 0).
    void LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form, CFormConfigureDialog* dialog,
                                  const char* data) override;

    virtual void BuildReportText(CString& text, CRecordRegister* context, CFormBase* form, int formSet,
                                 const CGenerationCountOption& option, const char* data) = 0;

    CGenerationCountOption m_option;
};
