// The bases of the properties windows of forms and form templates: the record-type item
// dialog, page and sheet with one flag more, which tells a form from a template and gives
// the caption "Form Properties" or "Template Properties".
#pragma once

#include "lists/items/item_properties_dlg.h"

// "Form Properties" for a form, "Template Properties" for a template.
const char* FormItemPropertiesCaption(BOOL isForm);

class CFormItemPropertiesDlg : public CRecordTypeItemDlg {
    DECLARE_DYNAMIC(CFormItemPropertiesDlg)
public:
    CFormItemPropertiesDlg(CObject* owner, UINT templateId, CObject* item, BOOL isForm, CWnd* parent = nullptr);

    CObject* m_pItem;
    BOOL m_bIsForm;
};

class CFormItemPropertiesPage : public CRecordTypeItemPage {
    DECLARE_DYNAMIC(CFormItemPropertiesPage)
public:
    CFormItemPropertiesPage(CObject* owner, UINT templateId, BOOL isForm);
    // The sheet that holds the page; null before it is added to one.
    CMyPropertySheet* GetOwnerSheet() { return ::GetOwnerSheet(this); }

    BOOL m_bIsForm;
};

class CFormItemPropertiesSheet : public CRecordTypeItemSheet {
    DECLARE_DYNAMIC(CFormItemPropertiesSheet)
public:
    CFormItemPropertiesSheet(CObject* owner, const char* caption, CWnd* parent, BOOL isForm, UINT startPage = 0);
    // The base's initialisation, then the caption by the flag.
    BOOL OnInitDialog() override;

    BOOL m_bIsForm;
};
