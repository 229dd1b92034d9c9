// The bases of the properties dialogs of named items: a single dialog, a page of a
// property sheet, and the sheet itself, each keeping the context its item was edited in
// (the database document for document lists, the register for a record type's lists).
// Each list level adds a base that keeps the same pointer with its own type.
//
// A kind's EditProperties constructs its dialog with the context and the parent, copies the
// item (picture included) into the dialog's item member, sets the caption it was given,
// runs the dialog and, only on OK, copies the member back.
#pragma once

#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

class CRecordRegister;
class CRegisterSet;

class CItemPropertiesDlg : public CMyDialog {
    DECLARE_DYNAMIC(CItemPropertiesDlg)
public:
    CItemPropertiesDlg(CObject* context, UINT templateId, CWnd* parent);
    CObject* m_pContext;
};

class CItemPropertiesPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CItemPropertiesPage)
public:
    CItemPropertiesPage(CObject* context, UINT templateId);
    CObject* m_pContext;
};

class CItemPropertiesSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CItemPropertiesSheet)
public:
    CItemPropertiesSheet(CObject* context, const char* caption, CWnd* parent, UINT firstPage = 0);
    CObject* m_pContext;
};

// The sheet that added the page (none before it was added). Pages of item sheets reach the
// context and the item being edited through it.
CMyPropertySheet* GetOwnerSheet(CMyPropertyPage* page);

// The items of document lists: the context is the database document.
class CDocItemDlg : public CItemPropertiesDlg {
    DECLARE_DYNAMIC(CDocItemDlg)
public:
    CDocItemDlg(CObject* document, UINT templateId, CWnd* parent);
    // The document as the store sees it (null when the context is not a database).
    CRegisterSet* m_pDocument;
};

class CStandardItemDlg : public CDocItemDlg {
    DECLARE_DYNAMIC(CStandardItemDlg)
public:
    CStandardItemDlg(CObject* document, UINT templateId, CWnd* parent);
};

// The items of a record type's lists: the context is the register.
class CRecordTypeItemDlg : public CItemPropertiesDlg {
    DECLARE_DYNAMIC(CRecordTypeItemDlg)
public:
    CRecordTypeItemDlg(CObject* reg, UINT templateId, CWnd* parent);
    CRecordRegister* m_pRegister;
};

class CRecordTypeItemPage : public CItemPropertiesPage {
    DECLARE_DYNAMIC(CRecordTypeItemPage)
public:
    CRecordTypeItemPage(CObject* reg, UINT templateId);
    CRecordRegister* m_pRegister;
};

class CRecordTypeItemSheet : public CItemPropertiesSheet {
    DECLARE_DYNAMIC(CRecordTypeItemSheet)
public:
    CRecordTypeItemSheet(CObject* reg, const char* caption, CWnd* parent, UINT firstPage = 0);
    CRecordRegister* m_pRegister;
};
