/*
 * Makes HTML forms and the dialog that configures them, and registers the single built-in form
 * from the definition text of a default-made CHtmlForm. Loading goes from the dialog to its
 * chooser and on to LoadBuiltInForm with the chosen entry. A dialog without an HTML chooser, or a
 * null form, ends that path with nothing loaded.
 */
#include "forms/types/html/html_form_type.h"

#include "forms/types/html/html_form.h"
#include "forms/ui/configure/configure_form_sheet.h"
#include "forms/ui/configure/html_form_dlgs.h"

CHtmlFormType::CHtmlFormType(int category)
{
    m_strWizardTitle = "HTML %sWizard";
    m_nCategory = category;
    const CHtmlForm fixed;
    AddBuiltInForm("Fixed", fixed.GetSettingsString(), -1, 1, 1);
}

CFormBase* CHtmlFormType::CreateForm() const
{
    return new CHtmlForm;
}

int CHtmlFormType::GetFormKind() const
{
    return CHtmlForm::kFormKind;
}

CFormConfigureDialog* CHtmlFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                           CWnd* parent, BOOL forForm)
{
    return new CConfigureHtmlFormDlg(reg, this, formName, formSet, m_nConfigureDialogId, parent, forForm);
}

const CHtmlFormChooser* CHtmlFormType::FindHtmlChooser(CFormConfigureDialog* dialog)
{
    // A chooser of another class fails the cast and gives null, just as a missing one does, so
    // callers need a single test.
    return dynamic_cast<const CHtmlFormChooser*>(FindFormChooser(dialog));
}

void CHtmlFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                             CFormConfigureDialog* dialog, const char* data)
{
    if (const CHtmlFormChooser* chooser = FindHtmlChooser(dialog))
        LoadBuiltInHtmlForm(flags, owner, form, *chooser, data);
}

void CHtmlFormType::LoadBuiltInHtmlForm(int flags, CRecordRegister* owner, CFormBase* form,
                                        const CHtmlFormChooser& chooser, const char* data)
{
    if (form)
        LoadBuiltInForm(flags, owner, form, chooser.GetChoice(), data);
}
