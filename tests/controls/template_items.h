// One visible child control of an in-memory dialog template, for the controls' tests.
#pragma once

#include "platform/dialogs/dialog.h"

namespace vl::testing {

inline VlDialogItem Item(const char* text, int id, int classOrdinal, DWORD style, short x, short y, short cx,
                         short cy)
{
    VlDialogItem i;
    i.text = text;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = classOrdinal;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x, i.y = y, i.cx = cx, i.cy = cy;
    return i;
}

} // namespace vl::testing
