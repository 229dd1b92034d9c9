// The entries of the trees and menus in which a record type's forms are offered (the
// Display button's menu, Organise Forms' preview of it, the form choosers): one entry per
// form, and in each group of forms an entry that explains how to add new forms of the
// group's type ("How To Add New Letters..."), behind a separator. CFormsMenu is the Display
// menu of a register: the forms of all three kinds, grouped by " - ", the current one
// checked.
#pragma once

#include "controls/grouped_items.h"

#include <vector>

class CNamedPictureMap;
class CNamedStringMap;
class CRecordFormType;
class CRecordRegister;
class CRecordTypeForms;

// The words a form type has for one of its forms and for several ("Letter", "Letters");
// FALSE when it has none. The forms engine, which knows its types, supplies it.
typedef BOOL (*FormTypeNounsProc)(const CRecordFormType* type, CString& singular, CString& plural);

// Command ids of the forms menus (the Display menu and Organise Forms' preview).
constexpr UINT ID_FORMS_MENU_FIRST = 45000;
constexpr UINT ID_FORMS_MENU_LAST = 49999;
// The picture of the "How To Add New ..." entries.
constexpr UINT ID_HOW_TO_ADD_PICTURE = 33271;

// One form: its name, the data its set was given with it (what it belongs to) and an extra
// value, which is also its picture code.
class CFormOptionItem : public CLeafTreeItem {
    DECLARE_DYNAMIC(CFormOptionItem)
public:
    CFormOptionItem(const char* name, const void* data, LONG extra, int commandId);
    // The form's whole name, whatever folder the grouping put the entry in.
    CString GetName() const override { return m_strFormName; }
    int GetId() const override { return m_nCommandId; }

    const void* m_pData;
    CString m_strFormName;
    LONG m_nExtra;
};

// How to add new forms of a type: a separator, then "How To Add New <plural>...".
class CNewFormOptionItem : public CLeafTreeItem {
    DECLARE_DYNAMIC(CNewFormOptionItem)
public:
    CNewFormOptionItem(const char* singular, const char* plural, const char* help, int commandId);
    int GetId() const override { return m_nCommandId; }
    // Two items written (the separator and the entry); -1 when the command named as the
    // position is not in the menu.
    int InsertIntoMenu(CMenuEx& menu, int position, UINT flags) override;

    CString m_strSingular;
    CString m_strPlural;
    CString m_strHelp;
};

class CFormOptionSet : public CGroupedItemList {
public:
    // At most `capacity` entries are taken; the ones beyond are left out.
    explicit CFormOptionSet(int firstCommandId, int capacity = ID_FORMS_MENU_LAST - ID_FORMS_MENU_FIRST + 1);

    // Empties the set.
    void Clear();
    // A form entry at the top level with the next command id; FALSE when the set is full.
    BOOL AddFormItem(const char* name, const void* data, LONG extra);
    // One form entry per name of the map, in the map's order, with the extra value the
    // second map holds for the name (-1 without one).
    void AddFormItems(const void* data, const CNamedStringMap& names, const CNamedPictureMap* extras);
    // Checks the form entries of that data and name (exactly), unchecks every other entry.
    void CheckFormItem(const void* data, const char* name);
    // Groups the entries (once) and gives every group whose type the record type knows its
    // "How To Add New ..." entry: a type whose singular noun is not empty, else one of the
    // record type's form categories. Nothing when the set was grouped already.
    void AddNewFormItems(const CRecordTypeForms* forms, FormTypeNounsProc nouns);
    // What a command stands for: a form (name and data; caption and help emptied) or a
    // new-form entry (name emptied; caption "New <plural>" and the help text). FALSE for an
    // id of neither.
    BOOL GetItemInfo(int commandId, CString& name, const void*& data, CString& newCaption, CString& help) const;

    int GetCapacity() const { return m_nCapacity; }

protected:
    int m_nCapacity;
    std::vector<const void*> m_data;
};

// The help text of a type's "How To Add New ..." entry: the type's note, then the general
// advice about the example forms, with the plural in lower case, terms expanded.
CString NewFormHelpText(const char* plural, const char* note);

// The Display menu of a register: the forms of the three kinds (document, text, HTML).
class CFormsMenu : public CFormOptionSet {
public:
    CFormsMenu();

    void AddForm(const char* name, int kind, LONG icon);
    // Every form of the register's three forms lists, as the lists hold them now.
    void AddRegisterForms(CRecordRegister& reg);
    // Empties the menu and fills it again from the register's forms lists, organised.
    void Rebuild(CRecordRegister& reg, const CRecordTypeForms* forms, FormTypeNounsProc nouns);
    // Groups the forms and adds the entries about adding new forms.
    void Organise(const CRecordTypeForms* forms, FormTypeNounsProc nouns) { AddNewFormItems(forms, nouns); }
    void MarkCurrentForm(int kind, const char* name);
    // A form (name and kind, caption and text emptied) or an explanation (caption and text;
    // name emptied, kind -1); FALSE for any other command.
    BOOL ResolveCommand(int commandId, CString& name, int& kind, CString& caption, CString& text) const;
    int GetItemCount() const { return GetCount(); }
    // Appends the entries to the popup; the number of entries written at the top.
    int AddToPopup(CMenuEx& menu) { return InsertIntoMenu(menu, 0); }
    // Puts the entries before the command; the number written, -1 without that command.
    int InsertBefore(CMenuEx& menu, UINT commandId);

    static const void* KindData(int kind);
    static int KindOfData(const void* data);
};
