/*
 * Fills generated reports into document and text forms. In both classes LoadFormFromConfigureDlg
 * first loads the chosen built-in form, then has the type's BuildReportText write the report from
 * the dialog's option and puts the result into the form. A dialog of another class or a null form
 * makes it return with nothing done.
 */
#include "forms/types/generation_report_types.h"

#include "forms/model/document_form.h"
#include "forms/ui/configure/generation_report_dlgs.h"
#include "values/terms_service.h"

// ---- CGenerationReportFormType --------------------------------------------------------

CGenerationReportFormType::CGenerationReportFormType(const char* name, int typeCode)
{
    SetUpGeneratedTextType(name, typeCode);
}

void CGenerationReportFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                         CFormConfigureDialog* dialog, const char* data)
{
    auto* configure = dynamic_cast<CGenerationReportConfigureDlg*>(dialog);
    if (!configure || !form)
        return;
    const CFormChoice choice = configure->GetChoice();
    LoadFormWithNotices(flags, owner, form, choice, configure->m_chooser.m_pageSettings, data);
    if (flags & 1)
        return;
    CString text;
    // The form is already loaded at this point, so BuildReportText can read it.
    BuildReportText(text, owner, form, choice.m_nIndex, configure->m_option, data);
    // The report goes in after the load so that the built-in definition does not replace it; a
    // form that is not a document form keeps what was loaded.
    if (auto* document = dynamic_cast<CDocumentForm*>(form))
        document->SetTextBoxText(text);
}

// ---- CGenerationReportTextFormType ----------------------------------------------------

CGenerationReportTextFormType::CGenerationReportTextFormType(const char* name, int typeCode, const char* fixedTitle)
    : CTextFormType(typeCode, fixedTitle)
{
    NameAfter(name);
}

void CGenerationReportTextFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                             CFormConfigureDialog* dialog, const char* data)
{
    auto* configure = dynamic_cast<CGenerationReportConfigureTextDlg*>(dialog);
    if (!configure || !form)
        return;
    LoadBuiltInTextForm(flags, owner, form, configure->m_chooser, data);
    if (flags & 1)
        return;
    auto* textForm = dynamic_cast<CTextForm*>(form);
    if (!textForm)
        return;
    // The report lays itself out: it is never wrapped, whatever was typed.
    textForm->m_settings.m_nMaxLineLength = 0;
    CString report;
    BuildReportText(report, owner, form, configure->GetChoice().m_nIndex, configure->m_option, data);
    // Terms are expanded here, whereas the document version hands its text over with the
    // placeholders still in it.
    textForm->m_strText = ExpandedTerms(report);
}
