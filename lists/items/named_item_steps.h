// The generic steps every named-item kind goes through: asking for the name of a new item,
// creating an item through its properties dialog, editing a named item, and offering to
// add a name that the list does not know (in a dialog's data exchange or directly). Each
// takes the kind's name as stored and an item of the kind to work with; they change the
// maps they are given directly.
#pragma once

#include "lists/items/named_item_list.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CDataExchange;
class CMapStringToString;
class CNamedItem;
class CObject;
class CWnd;

// The characters a new item's name may hold.
extern const char kNarrowNameChars[];
// The larger set some kinds allow (registering bodies, for example).
extern const char kWideNameChars[];

// Shows "New <kind>" with the proposal in name, refusing an empty name, a character outside
// the narrow set and a name that is a key of existing (exact comparison: names that differ
// only in letter case are different names). TRUE with the typed name on OK; FALSE, name
// unchanged, on Cancel.
BOOL PromptNewItemName(CString& name, CWnd* parent, const char* kindName, const CMapStringToString& existing);

// Creates the item of that name through its properties dialog ("New <kind> '<name>'") and
// stores its settings and picture; FALSE (nothing stored) when the dialog is cancelled.
// Whether the name exists is not checked.
BOOL AddNewItem(const char* name, CWnd* parent, const char* kindName, CNamedItem& item, CNamedStringMap& settings,
                CNamedPictureMap& pictures, ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra);

// Edits the named item in its properties dialog ("'<name>' <kind> Properties"). A fixed
// name is refused with a message, settings that do not load with a beep. TRUE only when
// the settings string or the picture changed (both are then stored).
BOOL EditItemProperties(const CStringArray& fixedNames, const char* name, CWnd* parent, const char* kindName,
                        CNamedItem& item, CNamedStringMap& settings, CNamedPictureMap& pictures,
                        ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra);

// The data exchange check of a typed name: a known name passes (FALSE: nothing added);
// for an unknown one the user is asked whether to add it. Declining, or cancelling the new
// item, fails the exchange with the focus on the control. TRUE when an item was added; the
// dialog's list or combo box of that id is then filled again.
BOOL ValidateItemNameDDX(const char* name, CDataExchange* pDX, int controlId, const char* kindName,
                         NamedItemAddNewProc addNew, CNamedStringMap& settings, CNamedPictureMap& pictures,
                         ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra);

// As ValidateItemNameDDX without a data exchange: TRUE only when an item was added.
BOOL ConfirmKnownItemName(const char* name, CWnd* parent, const char* kindName, NamedItemAddNewProc addNew,
                          CNamedStringMap& settings, CNamedPictureMap& pictures, ListDefaultSettingsProc provider,
                          CObject* context, DWORD_PTR extra);
