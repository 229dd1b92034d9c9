/*
 * Turns a command id into a short-lived object that can say whether the command is available and
 * can run it on the list view. One table drives both the test for an id and the making of its
 * object: the row's action picks the class, and its flags travel on to the view's add and update
 * calls. Ids outside the table go to the list tool commands. The work itself stays in the view;
 * the classes here add only the enabling tests and the choice of call.
 */
#include "records/listview/record_list_commands.h"

#include "records/listview/list_tool_commands.h"
#include "records/listview/record_changes.h"
#include "records/listview/record_list_view.h"
#include "records/listview/search_results.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

#include <cstring>

CListViewCommand::CListViewCommand(CRecordListView* view, UINT id) : CCommandObject(view, id), m_pView(view) {}

BOOL CListViewCommand::IsEnabled()
{
    // The order matters: the view pointer is tested before the calls through it. Derived tests run
    // this one first and may then use the view and its active index without a null test.
    return CCommandObject::IsEnabled() && m_pView && m_pView->HasListWindow() && m_pView->GetActiveIndex() != nullptr;
}

BOOL CListRowCommand::IsEnabled()
{
    return CListViewCommand::IsEnabled() && m_pView->GetCurrentRow() >= 0;
}

BOOL CListRowOutsideSubsetCommand::IsEnabled()
{
    // The comparison is case-sensitive, so the index name must match kSubsetIndexName exactly.
    return CListRowCommand::IsEnabled() && std::strcmp(m_pView->GetActiveIndex()->m_strName, kSubsetIndexName) != 0;
}

BOOL CListOutsideSubsetCommand::IsEnabled()
{
    return CListViewCommand::IsEnabled() && std::strcmp(m_pView->GetActiveIndex()->m_strName, kSubsetIndexName) != 0;
}

namespace {

enum Action { kAdd, kDuplicate, kUpdate, kDelete, kDeleteMany, kColumns };

struct CommandSpec {
    UINT id;
    Action action;
    DWORD flags;
};

// Ids sharing an action differ only in flags: ID_RECORD_QUICK_UPDATE finds kUpdate with
// ENTRY_QUICK and ends as UpdateRecord(ENTRY_QUICK). The delete and column rows carry 0 because
// their calls take no flags.
const CommandSpec kCommands[] = {
    {ID_RECORD_ADD, kAdd, 0},
    {ID_RECORD_DUPLICATE, kDuplicate, 0},
    {ID_RECORD_UPDATE, kUpdate, 0},
    {ID_RECORD_QUICK_ADD, kAdd, ENTRY_QUICK},
    {ID_RECORD_QUICK_DUPLICATE, kDuplicate, ENTRY_QUICK},
    {ID_RECORD_QUICK_UPDATE, kUpdate, ENTRY_QUICK},
    {ID_RECORD_ADVANCED_ADD, kAdd, ENTRY_ADVANCED},
    {ID_RECORD_ADVANCED_DUPLICATE, kDuplicate, ENTRY_ADVANCED},
    {ID_RECORD_ADVANCED_UPDATE, kUpdate, ENTRY_ADVANCED},
    {ID_RECORD_UPDATE_NOTES, kUpdate, ENTRY_NOTES},
    {ID_RECORD_UPDATE_USER_FIELDS, kUpdate, ENTRY_USER_FIELDS},
    {ID_RECORD_DELETE, kDelete, 0},
    {ID_RECORD_DELETE_MANY, kDeleteMany, 0},
    {ID_INDEX_DISPLAYED_COLUMNS, kColumns, 0},
};

const CommandSpec* FindSpec(UINT id)
{
    for (const CommandSpec& spec : kCommands)
        if (spec.id == id)
            return &spec;
    return nullptr;
}

// Whether the list's record type has a window to add or change a record in: without one
// Add, Duplicate and Update are greyed instead of doing nothing.
BOOL HasEntryWindow(const CRecordListView* view)
{
    return view->m_pRegister && view->m_pRegister->HasEntryWindow();
}

// Adding needs only the list; every other record command needs a current row.
class CAddRecordCommand : public CListViewCommand {
public:
    CAddRecordCommand(CRecordListView* view, UINT id, DWORD flags) : CListViewCommand(view, id), m_dwFlags(flags) {}
    BOOL IsEnabled() override { return CListViewCommand::IsEnabled() && HasEntryWindow(m_pView); }
    void Execute() override { m_pView->AddRecord(nullptr, m_dwFlags); }
    DWORD m_dwFlags;
};

// The columns of the active index: the list and an index are enough.
class CDisplayedColumnsCommand : public CListViewCommand {
public:
    using CListViewCommand::CListViewCommand;
    void Execute() override { m_pView->EditDisplayedColumns(); }
};

class CRowRecordCommand : public CListRowCommand {
public:
    CRowRecordCommand(CRecordListView* view, UINT id, Action action, DWORD flags)
        : CListRowCommand(view, id), m_action(action), m_dwFlags(flags)
    {
    }
    BOOL IsEnabled() override
    {
        // Deleting opens no entry window, so it stays available for record types that have none.
        const BOOL needsEntry = m_action == kDuplicate || m_action == kUpdate;
        return CListRowCommand::IsEnabled() && (!needsEntry || HasEntryWindow(m_pView));
    }
    void Execute() override
    {
        switch (m_action) {
        case kDuplicate: {
            CRecordRegister* reg = m_pView->m_pRegister;
            const LONG n = m_pView->GetSelectedRecord();
            // A current row does not guarantee a record: GetSelectedRecord gives kNoRecord when
            // the row lies past the index's end or its record is not allocated.
            CRecord* record = reg && n != CRecordListView::kNoRecord ? reg->GetRecord(n) : nullptr;
            // AddRecord with null is the plain Add, so without this test a failed lookup would
            // start a new empty record instead of doing nothing.
            if (record)
                m_pView->AddRecord(record, m_dwFlags);
            break;
        }
        case kUpdate:
            m_pView->UpdateRecord(m_dwFlags);
            break;
        case kDelete:
            m_pView->DeleteRecord();
            break;
        case kDeleteMany:
            m_pView->DeleteRecords();
            break;
        // The factory gives these two actions their own classes, so they do not arrive here.
        case kAdd:
        case kColumns:
            break;
        }
    }
    Action m_action;
    DWORD m_dwFlags;
};

} // namespace

std::unique_ptr<CCommandObject> MakeRecordListCommand(CRecordListView* view, UINT id)
{
    const CommandSpec* spec = FindSpec(id);
    if (!spec)
        return MakeListToolCommand(view, id);
    if (spec->action == kAdd)
        return std::make_unique<CAddRecordCommand>(view, id, spec->flags);
    if (spec->action == kColumns)
        return std::make_unique<CDisplayedColumnsCommand>(view, id);
    return std::make_unique<CRowRecordCommand>(view, id, spec->action, spec->flags);
}

BOOL IsRecordListCommand(UINT id)
{
    // Must accept the same ids as MakeRecordListCommand, since the view's OnCmdMsg uses the made
    // object straight after this test.
    return FindSpec(id) != nullptr || IsListToolCommand(id);
}
