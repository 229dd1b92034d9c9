// The Index menu's commands of a record list (the index wizard, the selection criteria and
// the sort order of the active index), the three bulk edits of the Record menu's
// "Advanced" submenu and the Repair Database command. Like the record commands, each is a
// small command object made for the one command id, so that a menu item is enabled exactly
// when its command would run.
#pragma once

#include "ui/commands/command_object.h"

#include <memory>

class CRecordListView;

enum : UINT {
    ID_INDEX_WIZARD = 33192,
    ID_INDEX_SELECTION_CRITERIA = 33190,
    ID_INDEX_SORT_ORDER = 33191,
    ID_RECORD_FIND_REPLACE = 33223,
    ID_RECORD_CHANGE_CASE = 33214,
    ID_RECORD_TRANSFER_FIELD = 33228,
    ID_TOOLS_REPAIR_DATABASE = 33283,
};

// The command object of one of the ids above, or null for another id.
std::unique_ptr<CCommandObject> MakeListToolCommand(CRecordListView* view, UINT id);
BOOL IsListToolCommand(UINT id);
