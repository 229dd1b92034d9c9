// The prompt for the name of a new named item (a layout, a style, a favourite search...):
// asks until the user gives a name that the list does not hold yet, or cancels.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMapStringToString;
class CWnd;

// The characters a new item's name may hold.
extern const char kNarrowNameChars[];

// Shows "New <kind>" with the proposal in name, refusing an empty name, a character outside
// the narrow set and a name that is a key of existing (exact comparison: names that differ
// only in letter case are different names). TRUE with the typed name on OK; FALSE, name
// unchanged, on Cancel.
BOOL PromptNewItemName(CString& name, CWnd* parent, const char* kindName, const CMapStringToString& existing);
