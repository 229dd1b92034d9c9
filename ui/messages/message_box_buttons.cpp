/*
 * Turns message-box style bits and the extended set into a row of button ids, a default button and
 * an Escape answer. GetMessageBoxButtons builds the row in the shared g_row, and
 * GetMessageBoxDefaultId combines it with the index from GetMessageBoxDefaultIndex. ButtonCaption
 * depends on LoadMessageBoxCaptions having run first.
 */
#include "ui/messages/message_box_buttons.h"

#include "core/text/string_helpers.h"
#include "platform/dialogs/msgbox.h"

namespace {
MessageBoxRow g_row;

// Plain OK also answers Escape with IDOK. In the tables below, an escape id of 0 marks rows
// without Cancel, where Escape has no answer.
const MessageBoxRow kDefaultRow = {IDOK, {IDOK}};
const MessageBoxRow kExtendedRows[6] = {
    {IDCANCEL, {IDOK, IDOKTOALL, IDCANCEL}},
    {0, {IDABORT, IDABORTALL, IDRETRY, IDRETRYALL, IDIGNORE, IDIGNOREALL}},
    {IDCANCEL, {IDYES, IDYESTOALL, IDNO, IDNOTOALL, IDCANCEL}},
    {0, {IDYES, IDYESTOALL, IDNO, IDNOTOALL}},
    {IDCANCEL, {IDRETRY, IDRETRYALL, IDCANCEL}},
    {0, {IDYES, IDYESTOALL, IDNO}},
};
const MessageBoxRow kStyleRows[5] = {
    {IDCANCEL, {IDOK, IDCANCEL}},
    {0, {IDABORT, IDRETRY, IDIGNORE}},
    {IDCANCEL, {IDYES, IDNO, IDCANCEL}},
    {0, {IDYES, IDNO}},
    {IDCANCEL, {IDRETRY, IDCANCEL}},
};

// Index of each id in the caption literal.
const int kCaptionIds[] = {IDCANCEL, IDOK,    IDOKTOALL, IDYES,   IDYESTOALL,  IDNO,       IDNOTOALL,
                           IDRETRY,  IDRETRYALL, IDABORT, IDABORTALL, IDIGNORE, IDIGNOREALL, IDPRINTINFO};

CStringArray& Captions()
{
    static CStringArray captions;
    return captions;
}
} // namespace

// Starts from the OK row, then lets the extended set replace it, and a nonzero button type in the
// style replaces that again. Style 32 with extended 0x104 has type 0, so extended row 4 stands:
// Yes, Yes to all, No, No to all.
const MessageBoxRow* GetMessageBoxButtons(UINT style, UINT extended)
{
    g_row = kDefaultRow;
    UINT set = extended & 0xF;
    if (set >= 1 && set <= 6)
        g_row = kExtendedRows[set - 1];
    UINT buttons = style & 0xF;
    if (buttons >= 1 && buttons <= 5)
        g_row = kStyleRows[buttons - 1];
    if (extended & MBX_PRINTINFO) {
        // Print Info takes the first empty slot, so it comes after the row's own buttons: OK
        // becomes OK, Print Info.
        for (int& id : g_row.buttons) {
            if (id == 0) {
                id = IDPRINTINFO;
                break;
            }
        }
    }
    return &g_row;
}

int GetMessageBoxDefaultIndex(UINT style, UINT extended)
{
    // The warning mark says nothing about buttons; left in, it would make the style's
    // default-button bits be ignored.
    extended &= ~MBX_WARNING;
    // Once other extended bits are set, they alone decide the default. 0x204 gives index 2, which
    // is No in row 4; 0x1000 by itself gives index 0.
    if (extended != 0) {
        UINT index = extended & 0xF00;
        return index >= 0x100 && index <= 0x500 ? static_cast<int>(index >> 8) : 0;
    }
    switch (style & 0xF00) {
    case MB_DEFBUTTON2:
        return 1;
    case MB_DEFBUTTON3:
        return 2;
    case MB_DEFBUTTON4:
        return 3;
    default:
        return 0;
    }
}

int CountMessageBoxButtons(const MessageBoxRow& row)
{
    int n = 0;
    for (int id : row.buttons)
        if (id != 0)
            ++n;
    return n;
}

int GetMessageBoxDefaultId(UINT style, UINT extended)
{
    const MessageBoxRow row = *GetMessageBoxButtons(style, extended);
    int index = GetMessageBoxDefaultIndex(style, extended);
    // An index past the row names no button; the first one serves.
    if (index < 0 || index >= CountMessageBoxButtons(row))
        index = 0;
    return row.buttons[index];
}

void LoadMessageBoxCaptions()
{
    // The captions are split once and kept for the life of the process; later calls return here.
    if (Captions().GetSize() > 0)
        return;
    // The order must match kCaptionIds entry for entry, because ButtonCaption uses the position of
    // an id there as the index here.
    SplitStringAtChar("Cancel,OK,OK to all,&Yes,&Yes to all,&No,&No to all,&Retry,&Retry all,&Abort,&Abort all,"
                      "&Ignore,&Ignore all,Print Info",
                      Captions(), ',', 0, -1, '\0', '\0');
}

CString ButtonCaption(int buttonId)
{
    for (int i = 0; i < static_cast<int>(sizeof(kCaptionIds) / sizeof(kCaptionIds[0])); ++i) {
        if (kCaptionIds[i] == buttonId)
            return i < Captions().GetSize() ? Captions()[i] : CString("???");
    }
    return "???";
}
