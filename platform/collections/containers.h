// The class library's arrays, lists and maps, as the program's code uses them.
// POSITION (the handle that walks lists and maps) is declared in coll_base.h.
#pragma once

#include "platform/collections/coll_arrays.h"
#include "platform/collections/coll_base.h"
#include "platform/collections/coll_lists.h"
#include "platform/collections/coll_maps.h"
