// The class library's arrays, lists and maps, as the program's code uses them.
// POSITION (the handle that walks lists and maps) is declared in coll_base.h.
#pragma once

#include "platform/coll_arrays.h"
#include "platform/coll_base.h"
#include "platform/coll_lists.h"
#include "platform/coll_maps.h"
