/*
 * Carries the editing context from whoever opens an item's properties down to the dialog, page or
 * sheet. The base classes keep it as a plain CObject, and the document and record-type levels add
 * a pointer cast to the type they expect. None of them owns the object, so it must outlive the
 * dialog.
 */
#include "lists/items/item_properties_dlg.h"

#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

IMPLEMENT_DYNAMIC(CItemPropertiesDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CItemPropertiesPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CItemPropertiesSheet, CMyPropertySheet)
IMPLEMENT_DYNAMIC(CDocItemDlg, CItemPropertiesDlg)
IMPLEMENT_DYNAMIC(CStandardItemDlg, CDocItemDlg)
IMPLEMENT_DYNAMIC(CRecordTypeItemDlg, CItemPropertiesDlg)
IMPLEMENT_DYNAMIC(CRecordTypeItemPage, CItemPropertiesPage)
IMPLEMENT_DYNAMIC(CRecordTypeItemSheet, CItemPropertiesSheet)

CItemPropertiesDlg::CItemPropertiesDlg(CObject* context, UINT templateId, CWnd* parent)
    : CMyDialog(templateId, parent), m_pContext(context)
{
}

CItemPropertiesPage::CItemPropertiesPage(CObject* context, UINT templateId)
    : CMyPropertyPage(templateId), m_pContext(context)
{
}

CItemPropertiesSheet::CItemPropertiesSheet(CObject* context, const char* caption, CWnd* parent, UINT firstPage)
    : CMyPropertySheet(caption, parent, firstPage), m_pContext(context)
{
}

// The cast is checked at run time: a context of another type leaves m_pDocument null while
// m_pContext still holds it.
CDocItemDlg::CDocItemDlg(CObject* document, UINT templateId, CWnd* parent)
    : CItemPropertiesDlg(document, templateId, parent), m_pDocument(dynamic_cast<CRegisterSet*>(document))
{
}

CStandardItemDlg::CStandardItemDlg(CObject* document, UINT templateId, CWnd* parent)
    : CDocItemDlg(document, templateId, parent)
{
}

// m_pRegister is null when the context is not a register, so code that uses it has to allow for
// that.
CRecordTypeItemDlg::CRecordTypeItemDlg(CObject* reg, UINT templateId, CWnd* parent)
    : CItemPropertiesDlg(reg, templateId, parent), m_pRegister(dynamic_cast<CRecordRegister*>(reg))
{
}

CRecordTypeItemPage::CRecordTypeItemPage(CObject* reg, UINT templateId)
    : CItemPropertiesPage(reg, templateId), m_pRegister(dynamic_cast<CRecordRegister*>(reg))
{
}

CRecordTypeItemSheet::CRecordTypeItemSheet(CObject* reg, const char* caption, CWnd* parent, UINT firstPage)
    : CItemPropertiesSheet(reg, caption, parent, firstPage), m_pRegister(dynamic_cast<CRecordRegister*>(reg))
{
}

// A null page is accepted and gives null, the same answer as for a page not yet in a sheet.
CMyPropertySheet* GetOwnerSheet(CMyPropertyPage* page)
{
    return page ? page->m_pSheet : nullptr;
}
