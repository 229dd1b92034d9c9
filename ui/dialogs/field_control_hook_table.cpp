/*
 * Routes dialog field exchanges through one shared table of function pointers, with plain
 * behaviour where a pointer is null. SetFieldControlHooks swaps the whole table, and the exchange
 * functions look their pointer up at each call, so a swap takes effect from the next exchange.
 * Without hooks, combo choices and colours are still exchanged, while the choosers, item combo and
 * word-list attachments do nothing.
 */
#include "ui/dialogs/field_control_hook_table.h"

#include "core/desktop/ddx_helpers.h"
#include "core/process/services.h"
#include "core/text/value_text.h"
#include "platform/controls/combobox.h"
#include "platform/base/cstring.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd.h"

namespace {

FieldControlHooks& Installed()
{
    // Built on the first call, so the table is ready even for code that runs during static
    // initialisation.
    static FieldControlHooks hooks;
    return hooks;
}

// The combo box takes the items once; later exchanges find it filled.
void FillChoices(CDataExchange* pDX, int id, const char* items)
{
    CWnd* combo = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!combo || !items || combo->SendMessage(CB_GETCOUNT) > 0)
        return;
    const CString list = items;
    int start = 0;
    // The <= lets the last item through, even an empty one: "a," gives "a" and "", and an empty
    // string gives one empty item.
    while (start <= list.GetLength()) {
        int comma = list.Find(',', start);
        if (comma < 0)
            comma = list.GetLength();
        const CString item = list.Mid(start, comma - start);
        combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
        start = comma + 1;
    }
}

// The box position is the value less first: with first 3, value 5 selects position 2, and position
// 2 saves as 5. Filling comes before DDX_CBIndex, since an empty box has no position to select.
// With nothing chosen the index is negative and value keeps what it had.
void PlainComboChoice(CDataExchange* pDX, int comboId, int& value, int first, int, const char* items)
{
    if (!pDX->m_bSaveAndValidate)
        FillChoices(pDX, comboId, items);
    int index = value - first;
    DDX_CBIndex(pDX, comboId, index);
    if (pDX->m_bSaveAndValidate && index >= 0)
        value = index + first;
}

} // namespace

FieldControlHooks SetFieldControlHooks(const FieldControlHooks& hooks)
{
    // Copied before the assignment, so the caller can later hand the old table back to restore it.
    const FieldControlHooks previous = Installed();
    Installed() = hooks;
    return previous;
}

const FieldControlHooks& GetFieldControlHooks() { return Installed(); }

void AttachFolderChooser(CDataExchange* pDX, int editId, const char* hint)
{
    if (Installed().attachFolderChooser)
        Installed().attachFolderChooser(pDX, editId, hint);
}

void AttachFileChooser(CDataExchange* pDX, int editId, const FileChooserInfo& info)
{
    if (Installed().attachFileChooser)
        Installed().attachFileChooser(pDX, editId, info);
}

void ExchangeColourChooser(CDataExchange* pDX, int editId, COLORREF& colour, const char* hint,
                           const char* noColourWord)
{
    if (Installed().exchangeColourChooser)
        Installed().exchangeColourChooser(pDX, editId, colour, hint, noColourWord);
    else
        ExchangeColourText(pDX, editId, colour, noColourWord);
}

void ExchangeComboChoice(CDataExchange* pDX, int comboId, int& value, int first, int last, const char* items)
{
    if (Installed().exchangeComboChoice)
        Installed().exchangeComboChoice(pDX, comboId, value, first, last, items);
    else
        PlainComboChoice(pDX, comboId, value, first, last, items);
}

void AttachItemCombo(CDataExchange* pDX, int comboId)
{
    if (Installed().attachItemCombo)
        Installed().attachItemCombo(pDX, comboId);
}

void AttachWordListEdit(CDataExchange* pDX, int editId)
{
    if (Installed().attachWordListEdit)
        Installed().attachWordListEdit(pDX, editId);
}

void EnableChooserField(CWnd* dialog, int editId, BOOL enable)
{
    if (Installed().enableChooserField) {
        Installed().enableChooserField(dialog, editId, enable);
        return;
    }
    // Without a hook only the edit itself is switched; a null dialog or a missing edit is passed
    // over.
    if (CWnd* edit = dialog ? dialog->GetDlgItem(editId) : nullptr)
        edit->EnableWindow(enable);
}

void ExchangeColourText(CDataExchange* pDX, int editId, COLORREF& colour, const char* noColourWord)
{
    const bool noColourAllowed = noColourWord && *noColourWord;
    if (!pDX->m_bSaveAndValidate) {
        // COLOUR_DEFAULT appears as the word only where the field allows it; otherwise it is
        // formatted as a number like other colours.
        CString text = colour == COLOUR_DEFAULT && noColourAllowed ? CString(noColourWord) : FormatColourHex(colour);
        DDX_Text(pDX, editId, text);
        return;
    }
    CString text;
    DDX_TrimmedText(pDX, editId, text, 0, 0x7fff);
    if (noColourAllowed && text.CompareNoCase(noColourWord) == 0) {
        colour = COLOUR_DEFAULT;
        return;
    }
    COLORREF parsed = 0;
    // Hex text that parses to COLOUR_DEFAULT is refused, so "no colour" can be entered only
    // through its word.
    if (ParseColourHex(text, &parsed) && parsed != COLOUR_DEFAULT) {
        colour = parsed;
        return;
    }
    // The edit is prepared and the message shown before Fail, because in MFC Fail leaves by an
    // exception. colour is untouched on this path.
    pDX->PrepareEditCtrl(editId);
    // The box formats before it expands the terms: a "%" in a term stays text.
    if (noColourAllowed)
        vl::services::ErrorBoxCaption(nullptr, nullptr,
                                      "Please enter a ~colour~ as #rrggbb (red, green and blue in hexadecimal) or "
                                      "as %s.",
                                      noColourWord);
    else
        vl::services::ErrorBoxCaption(nullptr, nullptr,
                                      "Please enter a ~colour~ as #rrggbb (red, green and blue in hexadecimal).");
    pDX->Fail();
}
