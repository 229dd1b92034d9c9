// Makes a register's import layout list or export layout list (by its index among the
// register's item lists, CRegisterItemLists). The imports and exports sit above this layer
// and install their factories once at start-up; before that the list is a plain item list
// that keeps each layout's settings string as it stands.
#pragma once

#include "lists/items/doc_item_list.h"

#include <memory>

typedef std::unique_ptr<CRecordTypeItemList> (*LayoutListFactory)();
// Returns the factory it replaces; null removes it. Other list indexes are refused.
LayoutListFactory SetLayoutListFactory(int listIndex, LayoutListFactory factory);
