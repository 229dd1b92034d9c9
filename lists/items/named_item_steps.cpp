/*
 * Takes a named item from a typed name to a stored entry. A name is asked for and tested, an item
 * object is edited in its dialog, and its settings string and picture number go into two maps
 * under the same name. The checks for a known name look only in the settings map; for an unknown
 * one they ask the user and hand over to the kind's addNew callback. Adding and editing write both
 * maps together, and only after the dialog was accepted, so the maps keep matching names.
 */
#include "lists/items/named_item_steps.h"

#include "controls/item_boxes.h"
#include "core/desktop/shared_drawing.h"
#include "lists/items/item_fill.h"
#include "lists/items/named_item.h"
#include "platform/collections/coll_maps.h"
#include "platform/dialogs/ddx.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"
#include "values/text/char_case.h"

const char kNarrowNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.";
const char kWideNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,;&$*()@+#/'%";

namespace {

// A null text gives an empty string, so a message can be formatted for a kind without a name.
CString Lower(const char* text)
{
    CString lower = text ? text : "";
    lower.MakeLower();
    return lower;
}

// Ignores letter case, unlike the map lookups: with "Bold" fixed, an item named "BOLD" is refused
// as well.
BOOL ContainsNoCase(const CStringArray& names, const char* name)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (VlCompareNoCase(names[i], name) == 0)
            return TRUE;
    return FALSE;
}

// "The <kind> '<name>' is not known. Did you mean to add a <kind>?"
BOOL AskToAdd(const char* name, const char* kindName)
{
    const CString kind = Lower(kindName);
    return AskYesNo(nullptr, 0, "The %s '%s' is not known.\n\nDid you mean to add a %s?", kind.GetString(), name,
                    kind.GetString());
}

} // namespace

BOOL PromptNewItemName(CString& name, CWnd* parent, const char* kindName, const CMapStringToString& existing)
{
    const CString kind = kindName ? kindName : "";
    const CString lowerKind = Lower(kindName);
    CString proposal = name;
    // Each refusal goes round again with the refused text as the proposal, so the user amends it
    // instead of retyping. The caller's name is written only on acceptance.
    for (;;) {
        CInputTextDlg dialog(IDD_INPUT_TEXT_TWO, parent);
        dialog.SetDialogCaptionFmt("New %s", kind.GetString());
        dialog.m_strPrompt.Format("Enter a name for the new %s:", lowerKind.GetString());
        dialog.m_strInitial = proposal;
        dialog.m_strAllowedChars = kNarrowNameChars;
        dialog.m_bAllowEmpty = FALSE;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        CString settings;
        if (!existing.Lookup(dialog.m_strText, settings)) {
            name = dialog.m_strText;
            return TRUE;
        }
        ErrorBox(nullptr, 0, "There is already a %s with the name '%s'.\n\nPlease choose a different name.",
                 lowerKind.GetString(), dialog.m_strText.GetString());
        proposal = dialog.m_strText;
    }
}

BOOL AddNewItem(const char* name, CWnd* parent, const char* kindName, CNamedItem& item, CNamedStringMap& settings,
                CNamedPictureMap& pictures, ListDefaultSettingsProc, CObject* context, DWORD_PTR extra)
{
    // A new item starts from what Reset leaves; the default-settings provider is not asked here.
    item.Reset();
    CString caption = "New ";
    caption += kindName ? kindName : "";
    caption += " '";
    caption += name;
    caption += "'";
    if (!item.EditProperties(parent, caption, TRUE, context, extra))
        return FALSE;
    CString text;
    item.SaveToString(text);
    // SetAt replaces an entry of the same name, so a caller that must not overwrite has to check
    // the name first.
    settings.SetAt(name, text);
    pictures.SetAt(name, item.m_nPicture);
    return TRUE;
}

BOOL EditItemProperties(const CStringArray& fixedNames, const char* name, CWnd* parent, const char* kindName,
                        CNamedItem& item, CNamedStringMap& settings, CNamedPictureMap& pictures,
                        ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra)
{
    if (ContainsNoCase(fixedNames, name)) {
        ErrorBox(nullptr, 0, "Sorry, this %s is fixed and may not be edited.", Lower(kindName).GetString());
        return FALSE;
    }
    CString old;
    settings.Lookup(name, old);
    // The -1 stands when the map has no picture for the name.
    LONG oldPicture = -1;
    pictures.Lookup(name, oldPicture);
    CString start = old;
    // An empty string covers both a name that is not stored and one stored without settings. The
    // provider's text goes into start only, so old still tells what the map holds.
    if (start.IsEmpty() && provider)
        start = provider(name, context, extra);
    if (!item.LoadFromString(start)) {
        RefusalBeep();
        return FALSE;
    }
    // Set after loading, because a load may reset the picture, as CTitleHighlightStyle's does.
    item.m_nPicture = oldPicture;
    CString caption = "'";
    caption += name;
    caption += "' ";
    CString properties;
    item.GetPropertiesCaption(properties, kindName, extra);
    caption += properties;
    if (!item.EditProperties(parent, caption, FALSE, context, extra))
        return FALSE;
    CString text;
    item.SaveToString(text);
    // Compares with the stored string, not with the one the dialog started from. If old is "" and
    // the provider gave "Red", accepting it unchanged saves "Red", which differs from "", so the
    // default becomes a stored setting and the result is TRUE.
    if (text == old && item.m_nPicture == oldPicture)
        return FALSE;
    settings.SetAt(name, text);
    pictures.SetAt(name, item.m_nPicture);
    return TRUE;
}

BOOL ValidateItemNameDDX(const char* name, CDataExchange* pDX, int controlId, const char* kindName,
                         NamedItemAddNewProc addNew, CNamedStringMap& settings, CNamedPictureMap& pictures,
                         ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra)
{
    CString known;
    if (settings.Lookup(name, known))
        return FALSE;
    CWnd* dialog = pDX->m_pDlgWnd;
    // The order matters: the user is asked first, and the item's dialog opens only after a yes and
    // only if the kind has an addNew callback.
    if (!AskToAdd(name, kindName) || !addNew || !addNew(name, dialog, settings, pictures, provider, context, extra)) {
        // PrepareCtrl has to come first, since it notes the control that Fail returns the focus
        // to. Fail leaves by an exception, so the lines below run only when an item was added.
        pDX->PrepareCtrl(controlId);
        pDX->Fail();
    }
    // Only the two item controls are filled again; with another control, or no dialog, the result
    // is still TRUE.
    CWnd* control = dialog ? dialog->GetDlgItem(controlId) : nullptr;
    if (auto* combo = dynamic_cast<CItemComboBox*>(control))
        FillItemControl(CListOrCombo(nullptr, combo), settings, pictures, name);
    else if (auto* list = dynamic_cast<CItemListBox*>(control))
        FillItemControl(CListOrCombo(list, nullptr), settings, pictures, name);
    return TRUE;
}

BOOL ConfirmKnownItemName(const char* name, CWnd* parent, const char* kindName, NamedItemAddNewProc addNew,
                          CNamedStringMap& settings, CNamedPictureMap& pictures, ListDefaultSettingsProc provider,
                          CObject* context, DWORD_PTR extra)
{
    CString known;
    // FALSE for a known name and FALSE for a declined one look alike, so a caller that needs to
    // tell them apart must look the name up itself.
    if (settings.Lookup(name, known))
        return FALSE;
    if (!AskToAdd(name, kindName) || !addNew)
        return FALSE;
    return addNew(name, parent, settings, pictures, provider, context, extra);
}
