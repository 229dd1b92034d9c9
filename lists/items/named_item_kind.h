// The usual step callbacks of a named-item kind: each makes a temporary item of the kind
// and hands it to the generic step with the kind's name. A kind fills its list's callback
// table with NamedItemKindSteps<Item, Kind, Description>::Table(), where Kind and
// Description give the kind's singular name and its list description.
#pragma once

#include "lists/items/item_chooser.h"
#include "lists/items/named_item_list.h"
#include "lists/items/named_item_steps.h"

template <class Item, const CString& (*Kind)(), const CString& (*Description)(),
          ListDefaultSettingsProc ChooserProvider = nullptr>
struct NamedItemKindSteps {
    static BOOL PromptNewName(CString& name, CWnd* parent, CNamedStringMap& settings, CNamedPictureMap&,
                              ListDefaultSettingsProc, DWORD_PTR)
    {
        return PromptNewItemName(name, parent, Kind(), settings);
    }
    static BOOL AddNew(const char* name, CWnd* parent, CNamedStringMap& settings, CNamedPictureMap& pictures,
                       ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra)
    {
        Item item;
        return AddNewItem(name, parent, Kind(), item, settings, pictures, provider, context, extra);
    }
    static BOOL EditItem(const CStringArray& fixedNames, const char* name, CWnd* parent, CNamedStringMap& settings,
                         CNamedPictureMap& pictures, ListDefaultSettingsProc provider, CObject* context,
                         DWORD_PTR extra)
    {
        Item item;
        return EditItemProperties(fixedNames, name, parent, Kind(), item, settings, pictures, provider, context, extra);
    }
    static BOOL ValidateNameDDX(const char* name, CDataExchange* pDX, int controlId, CNamedStringMap& settings,
                                CNamedPictureMap& pictures, ListDefaultSettingsProc provider, CObject* context,
                                DWORD_PTR extra)
    {
        return ValidateItemNameDDX(name, pDX, controlId, Kind(), &AddNew, settings, pictures, provider, context, extra);
    }
    static BOOL ConfirmKnownName(const char* name, CWnd* parent, CNamedStringMap& settings, CNamedPictureMap& pictures,
                                 ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra)
    {
        return ConfirmKnownItemName(name, parent, Kind(), &AddNew, settings, pictures, provider, context, extra);
    }
    static void AttachChooser(const CStringArray& fixedNames, CDataExchange* pDX, int controlId, int buttonId,
                              CItemChooser& chooser, CString& value, CNamedStringMap& settings,
                              CNamedPictureMap& pictures, CObject* context, DWORD_PTR extra, DWORD flags)
    {
        chooser.Attach(RUNTIME_CLASS(Item), fixedNames, pDX, controlId, buttonId, value, Kind(), Description(), &AddNew,
                       &EditItem, settings, pictures, ChooserProvider, context, extra, flags);
    }
    static NamedItemCallbacks Table()
    {
        NamedItemCallbacks table;
        table.promptNewName = &PromptNewName;
        table.addNew = &AddNew;
        table.editItem = &EditItem;
        table.validateNameDDX = &ValidateNameDDX;
        table.confirmKnownName = &ConfirmKnownName;
        table.attachChooser = &AttachChooser;
        return table;
    }
};
