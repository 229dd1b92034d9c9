// The common base of the form classes (document, text and HTML forms) and the named list
// that holds the forms of one kind for one record type.
//
// A form is a named item whose item code is its category code. Its definition text is a
// compact list whose first element is the kind's version letter and whose second is the
// item-level element written here: the one-item list "a".
#pragma once

#include "lists/items/doc_item_list.h"
#include "lists/items/named_item.h"
#include "store/fields/record_type_forms.h"

class CFormType;
class CRecordRegister;
class CRecordTypeForms;

class CFormBase : public CNamedItem {
public:
    CFormBase() { m_nPicture = -1; }

    // The category code lives in the item code.
    LONG GetCategory() const { return m_nPicture; }
    void SetCategory(LONG category) { m_nPicture = category; }

    // 0 document, 1 text, 2 HTML.
    virtual int GetFormKind() const = 0;
    // The form's properties: the page settings sheet, or one page of it alone (flags bits 12-14).
    virtual BOOL EditFormProperties(CWnd* parent, const char* caption, CObject* context, BOOL forForm, DWORD_PTR flags);
    void GetDescription(CString& text) override { text.Empty(); }

    // Reads a stored definition text. A text that does not read raises the database
    // exception (subcode: the reading step that refused it) and leaves the form reset.
    void LoadDefinitionText(const char* text);
    // The reading step at which the last LoadFromString failed; 0 after a success.
    virtual int GetReadFailure() const { return 0; }

    // The item-level element: "a1,1,a".
    static CString GetBaseSettingsString();
    // Accepts only a compact list holding the single item "a".
    static BOOL SetBaseFromSettingsString(const char* text);

    // A new form (isNew) is made from a form type the user picks; an existing one opens its
    // properties. The context is the record register whose forms these are; bit 0 of extra
    // is set for a form of a forms list and clear for a template.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;
    // Makes this form a copy of a built-in form of one of the register's form types of this
    // form's kind: the user picks the type ("Select Form Type"), then the layout and the
    // printer/paper configuration in the type's Configure Form dialog. FALSE, with the form
    // unchanged, when either is cancelled or nothing comes of the choice.
    virtual BOOL NewFromFormType(CWnd* parent, const char* caption, CObject* context, BOOL forForm, DWORD_PTR extra);
    // The second half of that: the layout and configuration chosen in the Configure Form
    // dialog of a type already picked (a type without one gives its default form).
    BOOL NewFromType(CFormType* type, CWnd* parent, CObject* context, BOOL forForm);
};

// Forms by name, as their definition texts, with their category codes in the item-code
// map. The forms list of a kind (list flag 1) is what the Form menus, the form views and
// printing read; the templates list (list flag 0) is what the organiser edits, and holds
// the built-in forms the user has not changed as placeholders with an empty text.
class CFormList : public CRecordTypeItemList, public CStandardFormList {
public:
    CFormList(UINT hashSize, int kind, int listFlag);
    ~CFormList() override;

    // Storing a templates list leaves its placeholders out; the list in memory is as it was.
    void Serialize(CArchive& ar) override;
    // Forms list: filled from the record type's Form-menu entries and templates when
    // empty. Templates list: placeholders for every available built-in entry and template
    // that the user has not replaced.
    void Refresh();
    // After a database is opened: a templates list takes its placeholders, so that the
    // commands that organise it know it holds templates. A forms list is left until it is
    // first used.
    void FillDefaults(CObject* context) override;
    void GetFixedItemNames(CStringArray& names) const override;
    void GetReadOnlyItemNames(CStringArray& names) const override;
    // all: every entry; otherwise only the placeholders.
    void ResetToDefaults(BOOL all);

    // The built-in form behind the Form-menu entry at a position (or of a name) of the
    // list's kind. Flag bit 0: only the category. FALSE when there is no such entry.
    BOOL GetBuiltInFormByIndex(int flags, int position, LONG& category, CString& text);
    BOOL GetBuiltInFormByName(int flags, const char* name, LONG& category, CString& text);

    // A new empty form of the list's kind, owned by the caller.
    virtual CFormBase* CreateForm() const = 0;
    // The form stored under the name, read from its definition text (a placeholder's text
    // comes from the built-in form behind it). Null for a name the list does not hold; a
    // text that does not read raises the database exception and leaves nothing behind.
    CFormBase* LoadForm(const char* name);

    // CStandardFormList: the field table starts filling an empty forms list by clearing it.
    void RefreshForms() override { RemoveAll(); }
    int GetFormKind() const override { return m_nKind; }
    BOOL HoldsFormName(const char* name) const override;
    void SetFormName(const char* name, const char* settings, int category) override;
    void GetStandardFormSettings(int flags, const char* label, CString& settings, int& category) override;

    int m_nKind;
    int m_nListFlag;
    // The record type's forms; the owner register's field table when not set.
    const CRecordTypeForms* m_pRecordForms = nullptr;
    // For a forms list: the templates list of the same kind.
    CFormList* m_pTemplates = nullptr;

private:
    const CRecordTypeForms* RecordForms() const;
    CRecordFormType* FindType(const char* typeName) const;
    void RemovePlaceholders();
};

// The damaged-list code of the database exception raised for a definition text that does
// not read; the subcode is the reading step that refused it.
constexpr int kFormDefinitionDamaged = 8014;
