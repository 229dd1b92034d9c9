// Picture codes: the small numbers that items put into menus at run time (forms, option
// items, recent searches) carry to say which picture is drawn beside them. A picture is a
// toolbar button's, found by its command id.
#pragma once

#include "platform/base/types.h"

class CUIntArray;

// The command whose toolbar picture stands for the code; 0 when the code has none (the
// caller then shows no picture).
UINT CommandIdForCode(UINT code);
// One code for the items grouped under a submenu: their shared code, the family's code
// when every item belongs to one of two families of pictures, else 0. The array is left
// as it was.
UINT PictureCodeForGroup(const CUIntArray& codes);
