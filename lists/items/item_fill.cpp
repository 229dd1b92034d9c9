/*
 * Rebuilds a list or combo box from the settings and picture maps while keeping a sensible
 * selection.
 */
#include "lists/items/item_fill.h"

#include "platform/windows/wnd.h"

int FindExactEntry(CListOrCombo control, const char* text)
{
    for (int i = 0; i < control.GetCount(); ++i)
        if (control.GetText(i) == text)
            return i;
    return -1;
}

void FillItemControl(CListOrCombo control, const CNamedStringMap& settings, const CNamedPictureMap& pictures,
                     const char* select)
{
    if (!control.GetControl() || !control.GetControl()->GetSafeHwnd())
        return;
    // The old selection is kept as text, not as an index, because the refill can move an entry to
    // another row.
    const int was = control.GetCurSel();
    const CString previous = was >= 0 ? control.GetText(was) : CString();
    control.ResetContent();
    CString name, value;
    for (POSITION pos = settings.GetStartPosition(); pos;) {
        settings.GetNextAssoc(pos, name, value);
        // A name without an entry in the picture map is added with -1.
        LONG picture = -1;
        pictures.Lookup(name, picture);
        control.AddItem(name, int(picture));
    }
    if (control.IsListBox())
        UpdateListHorizontalExtent(control);
    int at = select && *select ? FindExactEntry(control, select) : -1;
    // The old entry is tried only when the wanted one was not found; if both are gone, nothing is
    // selected here.
    if (at < 0 && !previous.IsEmpty())
        at = FindExactEntry(control, previous);
    if (at >= 0)
        control.SetCurSel(at);
}
