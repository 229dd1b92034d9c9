// The record list's commands that keep its last search (or last tag search) as a favourite
// of the register.
#pragma once

#include "platform/base/types.h"

class CColumnDefList;
class CRecordRegister;
class CSelectionCriteria;
class CSortOrder;
class CWnd;

// "Add Last Search To Favourites..." (tag FALSE) and "Add Last Tag Search To
// Favourites..." (tag TRUE), given the last search the list keeps: asks for the name
// ("New Favourite Search" proposed; names already in the list refused), then appends a
// favourite with copies of the criteria, order and columns (a tag search keeps the
// criteria only) and marks the document modified. FALSE when the list is full (nothing
// asked) or the user cancelled.
BOOL AddLastSearchToFavourites(CRecordRegister& reg, BOOL tag, const CSelectionCriteria& criteria,
                               const CSortOrder* order, const CColumnDefList* columns, CWnd* parent);
