// The form lists of a record register: per kind the forms list (list flag 1), which the
// Form menus, the form views and printing read, and the templates list (list flag 0),
// which the organiser edits. The database layer keeps them with the register's other item
// lists and makes them through the factory that start-up installs (InstallFormServices).
#pragma once

#include "forms/types/form_base.h"

#include <memory>

class CDocumentFormList : public CFormList {
public:
    // listFlag 1: the forms list; 0: the templates list.
    explicit CDocumentFormList(int listFlag);
    CFormBase* CreateForm() const override;
    // The record type's list editor under "~Organise~ Forms" (forms) or "Document Form
    // Templates" (templates).
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// A record type's text forms (list flag 1) or text form templates (0). Its organiser lists
// them under "~Organise~ Forms" or "Text Form Templates"; new items are made from one of
// the record type's text form types, and Update opens a form's properties.
class CTextFormList : public CFormList {
public:
    explicit CTextFormList(int listFlag);
    CFormBase* CreateForm() const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// A record type's HTML forms (list flag 1) or HTML form templates (0). Its organiser lists
// them under "~Organise~ Forms" or "HTML Form Templates".
class CHtmlFormList : public CFormList {
public:
    explicit CHtmlFormList(int listFlag);
    CFormBase* CreateForm() const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// The factory of the registers' form lists: document, text and HTML forms.
std::unique_ptr<CRecordTypeItemList> MakeRegisterFormList(int kind, int listFlag, CRecordTypeItemList* templates);

// The register's form list of a kind: the forms list or the templates list; null when the
// register keeps no form list of that kind.
CFormList* GetRegisterFormList(CRecordRegister& reg, int kind, BOOL formsList);

// The forms engine's start-up: the "$" fields of the database documents, the factory of
// the registers' form lists, the message prompts of its reminders and the box kinds.
// Called once.
void InstallFormServices();
