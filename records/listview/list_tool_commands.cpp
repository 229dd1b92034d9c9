/*
 * Builds and runs the list view's commands for indexes, bulk edits and database repair. The
 * factory turns a command id into a command object, often with an action that tells apart the
 * commands sharing a class. Execute reads the register, index and selected record from the view
 * when it runs, not when the object is built. Changes to the active index's criteria or sort order
 * are made on a dialog's copy and reach the index only after OK.
 */
#include "records/listview/list_tool_commands.h"

#include "database/repair/database_repair.h"
#include "database/indexes/index_sheet.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/selection_criteria_editor.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/sort_order_editor.h"
#include "platform/windows/app.h"
#include "records/common/bulk_edit_dialogs.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "records/listview/search_tag_commands.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"

namespace {

enum Action { kWizard, kCriteria, kSortOrder, kFindReplace, kChangeCase, kTransfer, kRepair };

// The standard index's question before its criteria or order change; true to go on.
BOOL ConfirmStandardIndexChange(const CRecordIndex& index, const char* what)
{
    if (!index.m_bStandard)
        return TRUE;
    // The two "%s" take the index's description and the words in what, so "sort order" ends the
    // question with "change its sort order?".
    return AskYesNoDefaultNo(nullptr, 0,
                             "Index '%s' is a standard index that was provided when the database was created. In "
                             "normal use, you would not want to modify this index.\n\nAre you sure you want to change "
                             "its %s?",
                             index.m_strDescription.GetString(), what);
}

// The active index takes new criteria or a new order and is rebuilt, while the document
// holds its repaints; the views are brought up to date quietly.
template <typename Change>
void ChangeActiveIndex(CRecordRegister& reg, Change change)
{
    CRegisterSet* doc = reg.m_pDocument;
    {
        // The inner block sets how long this object lives: the change, the modified flag and the
        // view update all happen before its destructor runs.
        CDeferRedraw redraw(doc);
        change();
        // A register without a document still has its index changed; there is then nothing to mark
        // or update.
        if (doc) {
            doc->SetModifiedFlag(TRUE);
            doc->UpdateViewsQuietly();
        }
    }
}

class CListIndexCommand : public CListViewCommand {
public:
    CListIndexCommand(CRecordListView* view, UINT id, Action action) : CListViewCommand(view, id), m_action(action) {}
    void Execute() override
    {
        CRecordRegister* reg = m_pView->m_pRegister;
        CRecordIndex* index = m_pView->GetActiveIndex();
        if (!reg || !index)
            return;
        // This class acts on the sort order alone; any other action ends here without effect.
        if (m_action == kSortOrder) {
            if (!ConfirmStandardIndexChange(*index, "sort order"))
                return;
            CSortOrderDlg dialog(kSortOrderDlgTemplate, AfxGetMainWnd());
            dialog.m_editor.SetRegister(reg);
            // The editor gets a copy, so Cancel leaves the index untouched. If the index's order
            // is of another class, the dialog starts with the editor's own initial order, and OK
            // puts that in the index's place.
            if (const auto* order = dynamic_cast<const CSortOrder*>(&index->GetSortOrder()))
                dialog.m_editor.m_sortOrder = *order;
            if (dialog.DoModal() != IDOK)
                return;
            // Capturing by reference works because ChangeActiveIndex calls the lambda before it
            // returns, while the dialog and its edited order still exist.
            ChangeActiveIndex(*reg, [&] { index->ChangeSortOrder(dialog.m_editor.m_sortOrder, nullptr); });
        }
    }
    Action m_action;
};

// Serves two commands: kCriteria edits the active index's criteria and returns, and any other
// action goes on to the wizard.
class COutsideSubsetIndexCommand : public CListOutsideSubsetCommand {
public:
    COutsideSubsetIndexCommand(CRecordListView* view, UINT id, Action action)
        : CListOutsideSubsetCommand(view, id), m_action(action)
    {
    }
    void Execute() override
    {
        CRecordRegister* reg = m_pView->m_pRegister;
        CRecordIndex* index = m_pView->GetActiveIndex();
        if (!reg || !index)
            return;
        if (m_action == kCriteria) {
            if (!ConfirmStandardIndexChange(*index, "selection criteria"))
                return;
            CSelectionCriteriaDlg dialog(kCriteriaDlgTemplate, AfxGetMainWnd());
            dialog.m_editor.SetRegister(reg);
            // As with the sort order, the dialog edits a copy, and criteria of another class are
            // not carried over into it.
            if (const auto* criteria = dynamic_cast<const CSelectionCriteria*>(&index->GetCriteria()))
                dialog.m_editor.m_criteria = *criteria;
            if (dialog.DoModal() != IDOK)
                return;
            ChangeActiveIndex(*reg, [&] { index->ChangeCriteria(dialog.m_editor.m_criteria, nullptr); });
            return;
        }
        // The index wizard over the index chosen in the list's box.
        CIndexSheet sheet(CIndexSheet::kCaptionId, AfxGetMainWnd());
        // The sheet is given the name chosen in the box, not the active index, which is only
        // tested for null above. If SetIndex fails, no window opens.
        if (!sheet.SetIndex(reg, m_pView->GetChosenIndexName()))
            return;
        // The starting page is set before DoModal, which does not return until the sheet is
        // closed.
        sheet.StartAtWizardPage();
        if (sheet.DoModal() == IDOK)
            sheet.Apply();
    }
    Action m_action;
};

// The bulk edits need the list's current record, where their scope starts.
class CBulkEditCommand : public CListRowCommand {
public:
    CBulkEditCommand(CRecordListView* view, UINT id, Action action) : CListRowCommand(view, id), m_action(action) {}
    void Execute() override
    {
        CRecordIndex* index = m_pView->GetActiveIndex();
        const LONG current = m_pView->GetSelectedRecord();
        // The last branch takes every action but the two tested; the factory sends only kTransfer
        // there.
        if (m_action == kFindReplace)
            FindReplaceInList(AfxGetMainWnd(), index, current);
        else if (m_action == kChangeCase)
            ChangeCaseInList(AfxGetMainWnd(), index, current);
        else
            TransferFieldInList(AfxGetMainWnd(), index, current);
    }
    Action m_action;
};

// Repair is allowed whenever the command itself is.
class CRepairDatabaseCommand : public CCommandObject {
public:
    CRepairDatabaseCommand(CRecordListView* view, UINT id) : CCommandObject(view, id), m_pView(view) {}
    void Execute() override
    {
        // A missing view, register or document gives null, and the command then does nothing.
        CRegisterSet* doc = m_pView && m_pView->m_pRegister ? m_pView->m_pRegister->m_pDocument : nullptr;
        // The document is tested before it is dereferenced, and it is marked as modified only when
        // the repair returns true.
        if (doc && RunDatabaseRepair(*doc, FALSE, AfxGetMainWnd()))
            doc->SetModifiedFlag(TRUE);
    }
    CRecordListView* m_pView;
};

} // namespace

// The caller owns the returned object. For example, ID_INDEX_SELECTION_CRITERIA gives a
// COutsideSubsetIndexCommand with kCriteria, so its Execute opens the criteria dialog;
// ID_INDEX_WIZARD gives the same class with kWizard and reaches the sheet.
std::unique_ptr<CCommandObject> MakeListToolCommand(CRecordListView* view, UINT id)
{
    switch (id) {
    case ID_INDEX_WIZARD:
        return std::make_unique<COutsideSubsetIndexCommand>(view, id, kWizard);
    case ID_INDEX_SELECTION_CRITERIA:
        return std::make_unique<COutsideSubsetIndexCommand>(view, id, kCriteria);
    case ID_INDEX_SORT_ORDER:
        return std::make_unique<CListIndexCommand>(view, id, kSortOrder);
    case ID_RECORD_FIND_REPLACE:
        return std::make_unique<CBulkEditCommand>(view, id, kFindReplace);
    case ID_RECORD_CHANGE_CASE:
        return std::make_unique<CBulkEditCommand>(view, id, kChangeCase);
    case ID_RECORD_TRANSFER_FIELD:
        return std::make_unique<CBulkEditCommand>(view, id, kTransfer);
    case ID_TOOLS_REPAIR_DATABASE:
        return std::make_unique<CRepairDatabaseCommand>(view, id);
    default:
        // Ids not listed above are left to the search and tag commands, whose result is returned
        // as it is.
        return MakeSearchTagCommand(view, id);
    }
}

// The cases here are the same seven ids as in MakeListToolCommand, and the default goes to the
// matching search and tag test. A new command must be added to both switches, or the two will
// disagree about its id.
BOOL IsListToolCommand(UINT id)
{
    switch (id) {
    case ID_INDEX_WIZARD:
    case ID_INDEX_SELECTION_CRITERIA:
    case ID_INDEX_SORT_ORDER:
    case ID_RECORD_FIND_REPLACE:
    case ID_RECORD_CHANGE_CASE:
    case ID_RECORD_TRANSFER_FIELD:
    case ID_TOOLS_REPAIR_DATABASE:
        return TRUE;
    default:
        return IsSearchTagCommand(id);
    }
}
