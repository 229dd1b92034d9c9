// Filling the list or combo box of a chooser or a data exchange from a named-item list:
// one entry per name, with the item's picture number as the entry's value.
#pragma once

#include "lists/items/named_item_list.h"
#include "ui/dialogs/list_helpers.h"

// Refills the box. The entry whose text equals select exactly is selected; with select
// empty (or not found) the entry selected before keeps its selection when it is still
// there. A list box then fits its tab stops and horizontal extent.
void FillItemControl(CListOrCombo control, const CNamedStringMap& settings, const CNamedPictureMap& pictures,
                     const char* select);
// The index of the entry whose text equals the text exactly, -1 when none does.
int FindExactEntry(CListOrCombo control, const char* text);
