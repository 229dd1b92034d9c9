/*
 * Turns command ids into objects that search and tag the records of a list view.
 * MakeSearchTagCommand picks the class: row commands work on the active index and current row,
 * favourite commands on the register's stored searches, and one command opens the search sheet.
 * IsEnabled decides whether a command is offered and Execute does the work. Tag changes are
 * reported through TagsChanged and moves go through MoveTo. Flags on the view carry state from one
 * command to the next: whether the last find succeeded, which kind it was, and whether a last
 * search can still be stored as a favourite.
 */
#include "records/listview/search_tag_commands.h"

#include "ui/commands/menu_ex.h"

#include "core/desktop/shared_drawing.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/selection_criteria_editor.h"
#include "database/search/favourite_commands.h"
#include "database/search/favourite_organiser.h"
#include "database/search/find_dlg.h"
#include "database/search/power_find.h"
#include "database/search/record_search.h"
#include "database/search/search_and_tag_sheet.h"
#include "platform/menus/menu.h"
#include "platform/windows/app.h"
#include "platform/windows/cursor.h"
#include "records/common/record_scope.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/record_list_view.h"
#include "records/listview/search_results.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"
#include "ui/windows/record_pages_wnd.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// More records than this ask before a search or a tag search runs through them.
constexpr LONG kLengthySearch = 2000;
// Loops over more positions than this show the wait cursor.
constexpr LONG kWaitCursorRange = 200;

// A null view gives a null register, so callers need a single test for both cases.
CRecordRegister* RegisterOf(CRecordListView* view)
{
    return view ? view->m_pRegister : nullptr;
}

void MarkModified(CRecordRegister& reg)
{
    if (reg.m_pDocument)
        reg.m_pDocument->SetModifiedFlag(TRUE);
}

// After a change of tags: the document changed, the counts and a repaint.
void TagsChanged(CRecordListView& view)
{
    if (CRecordRegister* reg = RegisterOf(&view))
        MarkModified(*reg);
    view.UpdateCounts();
    // Only the redraw needs a window; the document mark and the counts are brought up to date
    // without one.
    if (view.HasListWindow())
        view.m_list.Redraw(FALSE);
}

// The record at the position becomes the list's current record.
void MoveTo(CRecordListView& view, CRecordIndex& index, LONG position)
{
    // Lets the Go commands pass their lookup result straight in. With 10 records, a miss of -1 and
    // a position of 10 are both ignored and the current row stays.
    if (position < 0 || position >= index.GetCount())
        return;
    // The index is given the record number and the list its row. Both are set before Refresh, so
    // that it works from the new place.
    index.SavePosition(LONG(index.GetAt(position)));
    view.m_list.m_nPosition = position;
    view.Refresh();
}

// The end of Find, Power Find and Find Next: the position found, or a miss.
void FoundAt(CRecordListView& view, CRecordIndex& index, LONG position)
{
    // This flag is what enables Find Next in CRowCommand::IsEnabled. A miss clears it and leaves
    // the current row alone, so Find Next is off until the flag is set again.
    if (position >= 0) {
        view.m_bFindSucceeded = TRUE;
        MoveTo(view, index, position);
        return;
    }
    view.m_bFindSucceeded = FALSE;
}

// The lengthy-search question; a question the user switched off lets the work go on.
BOOL AllowLengthySearch(LONG positions)
{
    // Exactly 2000 positions go ahead without a question, 2001 may ask. The count is tested first,
    // so the prompt is not looked up for short searches.
    if (positions <= kLengthySearch || !LookupMessagePrompt("WarnOnLengthySearch", nullptr))
        return TRUE;
    return WarnYesNoDefaultNo("WarnOnLengthySearch", 0,
                              "This operation will involve searching through anything up to %d records, and may "
                              "therefore take a long time. Exactly how long depends on the speed of your "
                              "computer.\n\nMost likely this is because the index you are searching is not sorted "
                              "using the same fields(s) as you are searching by.\n\nClick Yes if you wish to proceed.",
                              int(positions));
}

// Shared by the row and the favourite commands. Each class handles its own values in Execute and
// lets the others fall to a default that does nothing.
enum Action {
    kFind,
    kPowerFind,
    kFindNext,
    kOrganise,
    kAddLast,
    kRunFavourite,
    kTagRecord,
    kTagAll,
    kUntagAll,
    kFlipAll,
    kTagIndex,
    kUntagIndex,
    kFlipIndex,
    kGoFirst,
    kGoPrevious,
    kGoNext,
    kGoLast,
    kSearchAndTag,
};

// The commands that need the list and its current row.
class CRowCommand : public CListRowCommand {
public:
    CRowCommand(CRecordListView* view, UINT id, Action action) : CListRowCommand(view, id), m_action(action)
    {
        if (action == kTagRecord)
            m_nUIMode = 2;
    }
    BOOL IsEnabled() override;
    int GetCheck() override;
    void Execute() override;
    // Only Untag All triggers the rebuild, so the other tag commands in the same menu do not
    // repeat it. An update without a menu, such as one for a toolbar button, skips it.
    void UpdateCommandUI(CCmdUI* ui) override
    {
        // The Tag menu's own part is rebuilt each time the menu opens.
        if (m_action == kUntagAll && ui->m_pMenu && !ui->m_pSubMenu)
            m_pView->RebuildTagMenu(ui->m_pMenu);
        CListRowCommand::UpdateCommandUI(ui);
    }
    Action m_action;
};

BOOL CRowCommand::IsEnabled()
{
    // Must come first: the cases below use the index without a null test and depend on the base
    // class having refused a view that cannot supply one.
    if (!CListRowCommand::IsEnabled())
        return FALSE;
    CRecordIndex* index = m_pView->GetActiveIndex();
    const LONG row = m_pView->GetCurrentRow();
    switch (m_action) {
    case kFindNext:
        return m_pView->m_bFindSucceeded;
    // The Go cases make the same lookup as Execute, so an enabled command has somewhere to go.
    // With rows 3 and 7 tagged and row 3 current, Next looks from 4 and finds 7, while Previous
    // looks back from 2 and finds nothing.
    case kGoFirst:
        return index->NextTaggedPosition(0) >= 0;
    case kGoLast:
        return index->PrevTaggedPosition(index->GetCount() - 1) >= 0;
    case kGoPrevious:
        return row > 0 && index->PrevTaggedPosition(row - 1) >= 0;
    case kGoNext:
        return index->NextTaggedPosition(row + 1) >= 0;
    case kSearchAndTag:
        // Off while the list is showing the subset index itself; the name is compared without
        // regard to case.
        return index->m_strName.CompareNoCase(kSubsetIndexName) != 0;
    default:
        return TRUE;
    }
}

int CRowCommand::GetCheck()
{
    CRecordRegister* reg = RegisterOf(m_pView);
    const LONG n = m_pView->GetSelectedRecord();
    // The action is not consulted: the answer is the tag of the selected record. kNoRecord is
    // ruled out before IsSet, so it is not used as a record number.
    return reg && n != CRecordListView::kNoRecord && reg->m_tagged.IsSet(n) ? 1 : 0;
}

void CRowCommand::Execute()
{
    CRecordRegister* reg = RegisterOf(m_pView);
    CRecordIndex* index = m_pView->GetActiveIndex();
    if (!reg || !index)
        return;
    CRecordListView& view = *m_pView;
    const LONG row = view.GetCurrentRow();
    switch (m_action) {
    case kFind: {
        const FindResult result = RunFindCommand(*reg, *index, view.GetSelectedRecord(), AfxGetMainWnd());
        // Cancelling leaves both find flags as they were, so Find Next still continues the earlier
        // find.
        if (result.outcome == FindResult::Cancelled)
            return;
        view.m_bFindWasSimple = TRUE;
        // Any outcome other than Found becomes -1, which FoundAt treats as a miss.
        FoundAt(view, *index, result.outcome == FindResult::Found ? result.position : -1);
        return;
    }
    case kPowerFind: {
        const LONG position = RunPowerFind(*reg, *index, view.GetSelectedRecord(), AfxGetMainWnd());
        if (position == kPowerFindCancelled)
            return;
        // Tells Find Next to use the stored Power Find criteria instead of building them from the
        // simple find.
        view.m_bFindWasSimple = FALSE;
        FoundAt(view, *index, position);
        return;
    }
    case kFindNext: {
        CRegisterSearches& searches = CRegisterSearches::Of(*reg);
        // The criteria are made afresh from whichever kind of find ran last, since one Find Next
        // command serves both.
        const CSelectionCriteria criteria =
            view.m_bFindWasSimple ? searches.MakeFindCriteria() : searches.m_lastSearchCriteria;
        const LONG position = FindNextInIndex(*index, criteria, view.GetSelectedRecord(), FALSE);
        // The beep belongs to Find Next alone here. FoundAt then clears the flag, which also
        // disables the command after the last match.
        if (position == CRecordIndex::kNotFound)
            RefusalBeep();
        FoundAt(view, *index, position);
        return;
    }
    case kTagRecord: {
        const LONG n = view.GetSelectedRecord();
        if (n == CRecordListView::kNoRecord)
            return;
        reg->SetTagged(n, !reg->m_tagged.IsSet(n));
        TagsChanged(view);
        return;
    }
    case kTagAll:
        // Equal counts mean that every allocated record is already tagged. Returning here keeps
        // the document from being marked modified for nothing.
        if (reg->m_tagged.GetCount() == reg->m_allocated.GetCount())
            return;
        reg->TagAll(TRUE);
        TagsChanged(view);
        return;
    case kUntagAll:
        if (reg->m_tagged.GetCount() == 0)
            return;
        reg->TagAll(FALSE);
        TagsChanged(view);
        return;
    case kFlipAll: {
        CWaitCursor wait;
        reg->InvertTags();
        // With no allocated records there was no tag to invert, so the document is not marked.
        if (reg->m_allocated.GetCount() > 0)
            TagsChanged(view);
        return;
    }
    case kTagIndex:
    case kUntagIndex: {
        const BOOL tag = m_action == kTagIndex;
        // Counts within the active index, not the register, because tags on records outside it
        // must not affect the decision.
        const LONG tagged = CRecordScope::CountTaggedInIndex(*index);
        // Nothing to do when all are already in the wanted state. An empty index gives 0 == 0 and
        // returns for both commands.
        if (tag ? tagged == index->GetCount() : tagged == 0)
            return;
        // Held by pointer so that the cursor can be shown conditionally and still last until the
        // case ends.
        std::unique_ptr<CWaitCursor> wait;
        if (!tag && tagged >= kWaitCursorRange)
            wait = std::make_unique<CWaitCursor>();
        // ReverseTags flips whatever it is given, so only records in the wrong state may be
        // listed. Of 10 records with 4 tagged, tagging lists the other 6 and untagging lists the
        // 4.
        std::vector<LONG> differing;
        for (LONG p = 0; p < index->GetCount(); ++p) {
            const LONG n = LONG(index->GetAt(p));
            // Both sides are reduced to true or false first, because a BOOL that is set need not
            // equal 1.
            if ((reg->m_tagged.IsSet(n) != 0) != (tag != 0))
                differing.push_back(n);
        }
        reg->ReverseTags(differing);
        TagsChanged(view);
        return;
    }
    case kFlipIndex: {
        if (index->GetCount() == 0)
            return;
        CWaitCursor wait;
        // Here every record is listed whatever its state, as each tag is to change. Positions are
        // translated because ReverseTags works on record numbers.
        std::vector<LONG> every;
        every.reserve(std::size_t(index->GetCount()));
        for (LONG p = 0; p < index->GetCount(); ++p)
            every.push_back(LONG(index->GetAt(p)));
        reg->ReverseTags(every);
        TagsChanged(view);
        return;
    }
    case kGoFirst:
        MoveTo(view, *index, index->NextTaggedPosition(0));
        return;
    case kGoLast:
        MoveTo(view, *index, index->PrevTaggedPosition(index->GetCount() - 1));
        return;
    case kGoPrevious:
        MoveTo(view, *index, index->PrevTaggedPosition(row - 1));
        return;
    case kGoNext:
        MoveTo(view, *index, index->NextTaggedPosition(row + 1));
        return;
    case kSearchAndTag: {
        CSelectionCriteriaDlg dialog(IDD_SEARCH_AND_TAG, AfxGetMainWnd());
        dialog.m_editor.SetRegister(reg);
        // The dialog opens with the criteria of the last search in the subset index. If there is
        // no such index, or its criteria are of another class, the editor keeps its own starting
        // criteria.
        if (CRecordIndex* subset = reg->GetIndex(kSubsetIndexName))
            if (const auto* criteria = dynamic_cast<const CSelectionCriteria*>(&subset->GetCriteria()))
                dialog.m_editor.m_criteria = *criteria;
        // The criteria are remembered, so that Add Last can store this tag search as a favourite.
        if (dialog.DoModal() == IDOK)
            TagMatchingInList(view, dialog.m_editor.m_criteria, TRUE);
        return;
    }
    default:
        return;
    }
}

// The favourite commands: they need no list row.
class CFavouriteCommand : public CCommandObject {
public:
    CFavouriteCommand(CRecordListView* view, UINT id, Action action, BOOL tag)
        : CCommandObject(view, id), m_pView(view), m_action(action), m_bTag(tag)
    {
    }
    BOOL IsEnabled() override
    {
        if (!CCommandObject::IsEnabled())
            return FALSE;
        CRecordRegister* reg = RegisterOf(m_pView);
        if (m_action == kAddLast) {
            // Each kind of search has its own stored flag. The size test turns the command off at
            // 30 favourites, so a 31st cannot be added from here.
            const BOOL stored = m_bTag ? m_pView->m_bLastTagSearchStored : m_pView->m_bLastSearchStored;
            return stored && reg && int(CRegisterSearches::Of(*reg).Favourites(m_bTag).size()) < kMaxListedFavourites;
        }
        // The favourites' own ids are not in the design-mode set: they wait for the design
        // to finish by themselves.
        if (m_action == kRunFavourite && g_designMode)
            return FALSE;
        return reg != nullptr;
    }
    void UpdateCommandUI(CCmdUI* ui) override
    {
        // The submenu is filled each time it opens; the update goes on after the items added.
        if (m_action == kAddLast && ui->m_pMenu && !ui->m_pSubMenu) {
            // Filling the menu moves the item being updated, so its index shifts by the items
            // gained. From 2 items to 6, an item at index 0 moves to 4. When the menu reopens with
            // the same favourites the count stays 6 and the index is unchanged.
            const int before = ui->m_pMenu->GetMenuItemCount();
            FillFavouritesSubmenu(*m_pView, *ui->m_pMenu, m_bTag);
            const int after = ui->m_pMenu->GetMenuItemCount();
            ui->m_nIndex = UINT(int(ui->m_nIndex) + after - before);
            ui->m_nIndexMax = UINT(after);
        }
        CCommandObject::UpdateCommandUI(ui);
    }
    void Execute() override;
    CRecordListView* m_pView;
    Action m_action;
    // TRUE for tag searches, FALSE for record searches. It selects the favourites list, the stored
    // flag and the range of menu ids together.
    BOOL m_bTag;
};

void CFavouriteCommand::Execute()
{
    CRecordRegister* reg = RegisterOf(m_pView);
    if (!reg)
        return;
    CRecordListView& view = *m_pView;
    CRegisterSearches& searches = CRegisterSearches::Of(*reg);
    switch (m_action) {
    case kOrganise:
        OrganiseFavourites(*reg, m_bTag, AfxGetMainWnd());
        return;
    case kAddLast:
        // A tag search passes null for the sort order and columns, having only criteria to keep.
        // The stored flag is cleared only when the call reports success, so after a failure the
        // search can be offered again.
        if (m_bTag) {
            if (AddLastSearchToFavourites(*reg, TRUE, *view.m_pLastTagSearchCriteria, nullptr, nullptr,
                                          AfxGetMainWnd()))
                view.m_bLastTagSearchStored = FALSE;
        } else if (AddLastSearchToFavourites(*reg, FALSE, *view.m_pLastSearchCriteria, view.m_pLastSearchOrder.get(),
                                             &view.m_lastSearchColumns, AfxGetMainWnd())) {
            view.m_bLastSearchStored = FALSE;
        }
        return;
    case kRunFavourite: {
        const UINT first = m_bTag ? ID_TAG_FAVOURITE_FIRST : ID_FAVOURITE_FIRST;
        // The id encodes the place in the list: 34433 less 34430 is favourite 3, counted from 0.
        const std::size_t i = std::size_t(m_nID - first);
        std::vector<CFavouriteSearch>& favourites = searches.Favourites(m_bTag);
        // An id can be in range while the list holds fewer favourites, so the number is checked
        // before use.
        if (i >= favourites.size())
            return;
        // A copy: running the search may change the list it came from.
        const CFavouriteSearch favourite = favourites[i];
        // A tag favourite runs with remember off, which leaves the last tag search as it was and
        // does not offer the favourite for adding again.
        if (m_bTag)
            TagMatchingInList(view, favourite.m_criteria, FALSE);
        else
            view.ShowSearchResults(favourite.m_criteria, favourite.m_sortOrder, favourite.m_columns,
                                   favourite.m_strName, FALSE);
        return;
    }
    default:
        return;
    }
}

// Search: the search sheet over the register, starting from the last search (what the
// search results index holds); the records found become the list.
class CSearchCommand : public CCommandObject {
public:
    CSearchCommand(CRecordListView* view, UINT id) : CCommandObject(view, id), m_pView(view) {}
    // Needs at least one allocated record, and the subset index, since that is where the results
    // go.
    BOOL IsEnabled() override
    {
        CRecordRegister* reg = RegisterOf(m_pView);
        return CCommandObject::IsEnabled() && reg && reg->m_allocated.GetCount() > 0 &&
            reg->GetIndex(kSubsetIndexName) != nullptr;
    }
    void Execute() override
    {
        CRecordRegister* reg = RegisterOf(m_pView);
        CRecordIndex* subset = reg ? reg->GetIndex(kSubsetIndexName) : nullptr;
        if (!subset)
            return;
        CSearchAndTagSheet sheet(CSearchAndTagSheet::kCaptionId, 0, 0, 0, AfxGetMainWnd());
        sheet.m_pRegister = reg;
        // Criteria and sort order are copied only when they have the expected class; otherwise the
        // sheet keeps its defaults for that part. The columns need no such test.
        if (const auto* criteria = dynamic_cast<const CSelectionCriteria*>(&subset->GetCriteria()))
            sheet.m_criteria = *criteria;
        if (const auto* order = dynamic_cast<const CSortOrder*>(&subset->GetSortOrder()))
            sheet.m_sortOrder = *order;
        sheet.m_columns = subset->m_columns;
        if (sheet.DoModal() != IDOK)
            return;
        m_pView->ShowSearchResults(sheet.m_criteria, sheet.m_sortOrder, sheet.m_columns, "User search", TRUE);
    }
    CRecordListView* m_pView;
};

struct Entry {
    UINT id;
    Action action;
};

// Both MakeSearchTagCommand and IsSearchTagCommand read this table, so a row command needs only an
// entry here. The ids of the other two classes are written out in each function and must be kept
// in step.
const Entry kRowEntries[] = {
    {ID_RECORD_FIND, kFind},          {ID_RECORD_POWER_FIND, kPowerFind},     {ID_RECORD_FIND_NEXT, kFindNext},
    {ID_TAG_RECORD, kTagRecord},      {ID_TAG_ALL, kTagAll},                  {ID_UNTAG_ALL, kUntagAll},
    {ID_TAG_FLIP_ALL, kFlipAll},      {ID_TAG_ALL_IN_INDEX, kTagIndex},       {ID_UNTAG_ALL_IN_INDEX, kUntagIndex},
    {ID_TAG_FLIP_IN_INDEX, kFlipIndex}, {ID_TAG_GO_FIRST, kGoFirst},          {ID_TAG_GO_PREVIOUS, kGoPrevious},
    {ID_TAG_GO_NEXT, kGoNext},        {ID_TAG_GO_LAST, kGoLast},              {ID_TAG_SEARCH, kSearchAndTag},
};

} // namespace

std::unique_ptr<CCommandObject> MakeSearchTagCommand(CRecordListView* view, UINT id)
{
    for (const Entry& entry : kRowEntries)
        if (entry.id == id)
            return std::make_unique<CRowCommand>(view, id, entry.action);
    switch (id) {
    case ID_RECORD_SEARCH:
        return std::make_unique<CSearchCommand>(view, id);
    case ID_FAVOURITES_ORGANISE:
        return std::make_unique<CFavouriteCommand>(view, id, kOrganise, FALSE);
    case ID_FAVOURITES_ADD_LAST:
        return std::make_unique<CFavouriteCommand>(view, id, kAddLast, FALSE);
    case ID_TAG_FAVOURITES_ORGANISE:
        return std::make_unique<CFavouriteCommand>(view, id, kOrganise, TRUE);
    case ID_TAG_FAVOURITES_ADD_LAST:
        return std::make_unique<CFavouriteCommand>(view, id, kAddLast, TRUE);
    default:
        break;
    }
    // Each range has 30 ids, matching kMaxListedFavourites. The object keeps the id, from which
    // Execute works out the favourite.
    if (id >= ID_FAVOURITE_FIRST && id <= ID_FAVOURITE_LAST)
        return std::make_unique<CFavouriteCommand>(view, id, kRunFavourite, FALSE);
    if (id >= ID_TAG_FAVOURITE_FIRST && id <= ID_TAG_FAVOURITE_LAST)
        return std::make_unique<CFavouriteCommand>(view, id, kRunFavourite, TRUE);
    return nullptr;
}

BOOL IsSearchTagCommand(UINT id)
{
    for (const Entry& entry : kRowEntries)
        if (entry.id == id)
            return TRUE;
    return id == ID_RECORD_SEARCH || id == ID_FAVOURITES_ORGANISE || id == ID_FAVOURITES_ADD_LAST || id == ID_TAG_FAVOURITES_ORGANISE ||
        id == ID_TAG_FAVOURITES_ADD_LAST || (id >= ID_FAVOURITE_FIRST && id <= ID_FAVOURITE_LAST) ||
        (id >= ID_TAG_FAVOURITE_FIRST && id <= ID_TAG_FAVOURITE_LAST);
}

LONG ReverseTagsOfMatches(CRecordRegister& reg, CRecordIndex* active, const CSelectionCriteria& criteria)
{
    // The narrowest range of an index of every record, unless the active index is smaller.
    LONG positions = 0;
    CRecordIndex* chosen = reg.FindNarrowestIndex(FALSE, criteria, &positions, VariantCurrent);
    // With 300 positions in the narrowest range and 50 in the active index, the active index is
    // used. On a tie the narrowest index stays, because the comparison is strict.
    if (!chosen || (active && active->GetCount() < positions)) {
        chosen = active;
        positions = active ? active->GetCount() : 0;
    }
    if (!chosen)
        return 0;
    // Asked before any tag is touched, so declining leaves the register unchanged. The -1 tells
    // this apart from a search that changed nothing.
    if (!AllowLengthySearch(positions))
        return -1;
    // Starts as the whole index and is narrowed in place. The result only decides the wait cursor:
    // 0 to 200 is 201 positions and shows it, 0 to 199 does not.
    LONG first = 0, last = chosen->GetCount() - 1;
    std::unique_ptr<CWaitCursor> wait;
    if (chosen->NarrowRange(criteria, first, last, VariantCurrent) && last - first >= kWaitCursorRange)
        wait = std::make_unique<CWaitCursor>();
    // The criteria are wrapped in a temporary favourite because that is the form
    // RunFavouriteTagSearch takes.
    CFavouriteSearch search;
    search.m_criteria = criteria;
    return RunFavouriteTagSearch(reg, *chosen, search);
}

LONG TagMatchingInList(CRecordListView& view, const CSelectionCriteria& criteria, BOOL remember)
{
    CRecordRegister* reg = RegisterOf(&view);
    if (!reg)
        return 0;
    const LONG changed = ReverseTagsOfMatches(*reg, view.GetActiveIndex(), criteria);
    // Covers both no change and a declined search: no repaint, no document mark, and the last tag
    // search is not replaced.
    if (changed <= 0)
        return changed;
    TagsChanged(view);
    if (remember) {
        *view.m_pLastTagSearchCriteria = criteria;
        view.m_bLastTagSearchStored = TRUE;
    }
    return changed;
}

void FillFavouritesSubmenu(CRecordListView& view, CMenu& menu, BOOL tag)
{
    // Clears what an earlier opening added by deleting from the top until the two fixed items at
    // the bottom remain. This precedes the early returns, so old favourites also go when there are
    // none to list.
    while (menu.GetMenuItemCount() > 2)
        DeleteMenuItemAt(menu, 0);
    CRecordRegister* reg = RegisterOf(&view);
    if (!reg)
        return;
    const std::vector<CFavouriteSearch>& favourites = CRegisterSearches::Of(*reg).Favourites(tag);
    if (favourites.empty())
        return;
    // Inserted first and then pushed down by the favourites. Three of them take rows 0 to 2, the
    // separator 3 and the fixed items 4 and 5.
    InsertMenuItemAt(menu, 0, MF_SEPARATOR, 0, nullptr);
    const UINT first = tag ? ID_TAG_FAVOURITE_FIRST : ID_FAVOURITE_FIRST;
    // The cap keeps the ids in range: 34400 + 29 is 34429, while a 31st favourite would take
    // 34430, the first tag favourite's id.
    const int count = std::min(int(favourites.size()), kMaxListedFavourites);
    // Each favourite shows the picture of the command it repeats.
    const int picture = tag ? int(ID_TAG_SEARCH) : int(ID_RECORD_SEARCH);
    for (int i = 0; i < count; ++i) {
        InsertMenuItemAt(menu, i, MF_STRING, first + UINT(i), favourites[std::size_t(i)].m_strName.GetString());
        // The cast is valid only for a CMenuEx, hence the test; another menu shows the names
        // without pictures.
        if (IsMenuEx(&menu))
            static_cast<CMenuEx&>(menu).SetItemIconCommand(first + UINT(i), MF_BYCOMMAND, picture);
    }
}
