/*
 * Runs a modal input dialog in a loop until the typed text is not yet a key of the given map. The
 * map is only read: the accepted name goes back through the parameter, and adding the item is left
 * to the caller.
 */
#include "database/named_item_prompt.h"

#include "platform/collections/coll_maps.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"

const char kNarrowNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.";

BOOL PromptNewItemName(CString& name, CWnd* parent, const char* kindName, const CMapStringToString& existing)
{
    const CString kind = kindName ? kindName : "";
    CString lowerKind = kind;
    lowerKind.MakeLower();
    // Retries work on this copy, so a refused name never reaches the caller's string.
    CString proposal = name;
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
        // The refused text becomes the next proposal, so the user can alter it instead of typing
        // it again.
        proposal = dialog.m_strText;
    }
}
