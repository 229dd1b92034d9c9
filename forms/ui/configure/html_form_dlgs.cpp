/*
 * Sets up the HTML form dialog: its chooser gets the form name and style, and the caption is set
 * only when a type is given.
 */
#include "forms/ui/configure/html_form_dlgs.h"

CConfigureHtmlFormDlg::CConfigureHtmlFormDlg(CRecordRegister* owner, CFormType* type, const char* formName,
                                             int styleValue, UINT dialogId, CWnd* parent, BOOL creatingNew)
    : CFormChooserHost(dialogId, parent, creatingNew), m_chooser(owner, type, formName, styleValue, creatingNew)
{
    if (type)
        SetDialogCaption(type->GetWizardTitle(creatingNew));
}
