/*
 * Constructs the two base form types for analyses, one document form and one text form, by passing
 * their settings to the shared bases.
 */
#include "forms/types/analysis_form_types.h"

#include "forms/ui/configure/configure_form_dlg.h"

CAnalysisDocumentFormType::CAnalysisDocumentFormType(const char* name, int iconNumber)
{
    SetUpGeneratedTextType(name, iconNumber);
    m_nConfigureDialogId = IDD_CONFIGURE_ANALYSIS_FORM;
}

CAnalysisTextFormType::CAnalysisTextFormType(const char* name, int iconNumber, const char* fixedTitle)
    : CTextFormType(iconNumber, fixedTitle)
{
    NameAfter(name);
}
