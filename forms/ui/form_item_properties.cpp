/*
 * Carries a form-or-template flag through the dialog, page and sheet; the dialog takes its caption
 * from it during construction, the sheet only once its window exists.
 */
#include "forms/ui/form_item_properties.h"

IMPLEMENT_DYNAMIC(CFormItemPropertiesDlg, CRecordTypeItemDlg)
IMPLEMENT_DYNAMIC(CFormItemPropertiesPage, CRecordTypeItemPage)
IMPLEMENT_DYNAMIC(CFormItemPropertiesSheet, CRecordTypeItemSheet)

const char* FormItemPropertiesCaption(BOOL isForm) { return isForm ? "Form Properties" : "Template Properties"; }

CFormItemPropertiesDlg::CFormItemPropertiesDlg(CObject* owner, UINT templateId, CObject* item, BOOL isForm,
                                               CWnd* parent)
    : CRecordTypeItemDlg(owner, templateId, parent), m_pItem(item), m_bIsForm(isForm)
{
    // The caption is passed as an argument to "%s", so it is never read as a format string itself.
    SetDialogCaptionFmt("%s", FormItemPropertiesCaption(isForm));
}

CFormItemPropertiesPage::CFormItemPropertiesPage(CObject* owner, UINT templateId, BOOL isForm)
    : CRecordTypeItemPage(owner, templateId), m_bIsForm(isForm)
{
}

CFormItemPropertiesSheet::CFormItemPropertiesSheet(CObject* owner, const char* caption, CWnd* parent, BOOL isForm,
                                                   UINT startPage)
    : CRecordTypeItemSheet(owner, caption, parent, startPage), m_bIsForm(isForm)
{
}

BOOL CFormItemPropertiesSheet::OnInitDialog()
{
    const BOOL result = CRecordTypeItemSheet::OnInitDialog();
    // Runs after the base initialisation so that this text replaces whatever caption the
    // constructor handed to the base; the base's result is returned unchanged.
    SetWindowText(FormItemPropertiesCaption(m_bIsForm));
    return result;
}
