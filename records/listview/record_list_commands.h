// The commands of a record list: one small command object per command id, built on the
// stack by the command handler and by the update handler alike, so that a menu item is
// enabled exactly when its command would run. Four levels decide the enabling that the
// commands share:
//   list view     the command is allowed at all, the list window exists and there is an
//                 active index;
//   list row      and the list has a current row;
//   row outside   and the active index is not the search results ("subset");
//   outside       the list view's test and the active index is not the search results.
#pragma once

#include "ui/commands/command_object.h"

#include <memory>

class CRecordListView;

enum : UINT {
    ID_INDEX_DISPLAYED_COLUMNS = 33189,
    ID_RECORD_DUPLICATE = 33210,
    ID_RECORD_ADD = 33211,
    ID_RECORD_DELETE = 33215,
    ID_RECORD_DELETE_MANY = 33216,
    ID_RECORD_UPDATE = 33229,
    ID_RECORD_UPDATE_NOTES = 34462,
    ID_RECORD_UPDATE_USER_FIELDS = 34463,
    ID_RECORD_QUICK_DUPLICATE = 34464,
    ID_RECORD_QUICK_ADD = 34465,
    ID_RECORD_QUICK_UPDATE = 34466,
    ID_RECORD_ADVANCED_DUPLICATE = 34467,
    ID_RECORD_ADVANCED_ADD = 34468,
    ID_RECORD_ADVANCED_UPDATE = 34469,
};

class CListViewCommand : public CCommandObject {
public:
    CListViewCommand(CRecordListView* view, UINT id);
    BOOL IsEnabled() override;
    CRecordListView* m_pView;
};

class CListRowCommand : public CListViewCommand {
public:
    using CListViewCommand::CListViewCommand;
    BOOL IsEnabled() override;
};

class CListRowOutsideSubsetCommand : public CListRowCommand {
public:
    using CListRowCommand::CListRowCommand;
    BOOL IsEnabled() override;
};

class CListOutsideSubsetCommand : public CListViewCommand {
public:
    using CListViewCommand::CListViewCommand;
    BOOL IsEnabled() override;
};

// The command object of one of the record commands above, or null for another id.
std::unique_ptr<CCommandObject> MakeRecordListCommand(CRecordListView* view, UINT id);
// Whether the id is one of the record list's record commands.
BOOL IsRecordListCommand(UINT id);
