#include "forms/types/analysis_form_types.h"

#include "forms/ui/configure/configure_form_dlg.h"

CAnalysisDocumentFormType::CAnalysisDocumentFormType(const char* name, int iconNumber)
{
    m_strTypeName = name ? name : "";
    m_nCategory = iconNumber;
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    AddSingleTextForm("Fixed", "", "Default", -1, "Default-Portrait");
    m_strWizardTitle = NamedWizardTitle(m_strTypeName);
    m_nConfigureDialogId = IDD_CONFIGURE_ANALYSIS_FORM;
}

CAnalysisTextFormType::CAnalysisTextFormType(const char* name, int iconNumber, const char* fixedTitle)
    : CTextFormType(iconNumber, fixedTitle)
{
    m_strTypeName = name ? name : "";
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    m_strWizardTitle = NamedWizardTitle(m_strTypeName);
}
