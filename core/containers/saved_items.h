// Reading the saved form of a paged array straight into storage of the caller's: for
// large tables that are used as one flat array once loaded (an animal register's parent
// table), so that opening a file makes no blocks to copy from.
#pragma once

#include "platform/base/types.h"

#include <functional>

class CArchive;

// Reads the saved form of an array of itemSize-byte items with the checks the paged
// array's own load makes, into the storage room(count) gives for the count the form
// holds (room is called once, before any item is read): the count read. Damage raises
// the database exception as the paged array's load raises it; the storage may then hold
// part of the items.
DWORD LoadSavedPagedItems(CArchive& ar, DWORD itemSize, const std::function<BYTE*(DWORD count)>& room);
