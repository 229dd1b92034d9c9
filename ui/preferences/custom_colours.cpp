/*
 * Converts an array of 16 colours to one encoded string list and back. Writer and reader have to
 * agree on the marker item and on the order of the colours.
 */
#include "ui/preferences/custom_colours.h"

#include "core/text/compact_list.h"
#include "core/text/value_text.h"

COLORREF CustomColours[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                              0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

void CustomColoursToText(const COLORREF* colours, CString& text)
{
    CStringArray list;
    list.Add("a");
    for (int i = 0; i < 16; ++i)
        list.Add(FormatColourHex(colours[i]));
    text = EncodeStringList(list);
}

BOOL CustomColoursFromText(COLORREF* colours, const char* text)
{
    ResetCustomColours(colours);
    CStringArray list;
    // Exactly "a" and sixteen colours: one more is read so that a longer text shows.
    if (!DecodeStringList(text ? text : "", list, 18) || list.GetSize() != 17 || list[0] != "a")
        return FALSE;
    // Item 0 is the marker, so colour i comes from item i + 1: colour 0 from item 1, colour 15
    // from item 16, the last of the 17.
    for (int i = 0; i < 16; ++i) {
        COLORREF colour = 0;
        if (!ParseColourHex(list[i + 1], &colour))
            return FALSE;
        colours[i] = colour;
    }
    return TRUE;
}

void ResetCustomColours(COLORREF* colours)
{
    for (int i = 0; i < 16; ++i)
        colours[i] = 0xFFFFFF;
}
