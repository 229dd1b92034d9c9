// The database document's navigation: finding the list that shows a register, bringing it
// to the front, going to a record in a chosen index, showing and tagging related records,
// and the Go Back / Go Forward history of the places the user visited.
#include "core/desktop/shared_drawing.h"
#include "database/document/database_doc.h"
#include "database/document/record_list_host.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/docview/docview.h"
#include "platform/menus/menu.h"
#include "platform/windows/cursor.h"
#include "platform/windows/msgloop.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/tab_container.h"
#include "store/registers/register_types.h"

namespace {

// A window and every window inside it paint again.
void InvalidateWithChildren(CWnd* wnd)
{
    // FALSE leaves the background unerased. The loop below goes through the direct children, and
    // the recursion takes in theirs.
    wnd->Invalidate(FALSE);
    for (CWnd* child = wnd->GetTopWindow(); child; child = child->GetNextWindow())
        InvalidateWithChildren(child);
}

constexpr const char* kSubset = "subset";
constexpr UINT kFirstHistoryCommand = 56000;

BOOL IsRecordNumber(LONG n)
{
    // The sign is tested before the cast, which would turn -1 into 4294967295. The marker
    // kNoRecord itself does not count as a record number.
    return n >= 0 && DWORD(n) < CRecord::kNoRecord;
}

CTabContainerWnd* ContainerOf(CRecordListHost* host)
{
    // Null when there is no host, no view window, or the view's direct parent is not a tab
    // container; callers take that as "no list to work with".
    CView* view = host ? host->GetListViewWindow() : nullptr;
    return view ? dynamic_cast<CTabContainerWnd*>(view->GetParent()) : nullptr;
}

} // namespace

// ---- The history's host ------------------------------------------------------------------

BOOL CDatabaseDoc::CNavigationDocHost::GetShownPlace(CRecordHistoryElement& place)
{
    const int reg = m_pDoc->GetActiveRegisterIndex();
    CRecordListHost* view = reg >= 0 ? m_pDoc->FindListView(m_pDoc->CRegisterSet::GetRegister(reg)) : nullptr;
    if (!view)
        return FALSE;
    // A place is the register's index, the name of the index chosen in its list and the selected
    // record.
    place = CRecordHistoryElement(reg, view->GetChosenIndexName(), view->GetSelectedRecord());
    return TRUE;
}

BOOL CDatabaseDoc::CNavigationDocHost::IsRecordInUse(int reg, LONG n)
{
    CRecordRegister* r = m_pDoc->CRegisterSet::GetRegister(reg);
    return r && IsRecordNumber(n) && r->IsAllocated(n);
}

int CDatabaseDoc::CNavigationDocHost::GetRegisterCount()
{
    return m_pDoc->CRegisterSet::GetRegisterCount();
}

BOOL CDatabaseDoc::CNavigationDocHost::GoToRecord(int reg, const char* indexName, LONG n)
{
    CRecordRegister* r = m_pDoc->CRegisterSet::GetRegister(reg);
    return r && m_pDoc->GoToRecordInList(*r, indexName, n);
}

void CDatabaseDoc::CNavigationDocHost::RefusalBeep()
{
    ::RefusalBeep();
}

int CDatabaseDoc::CNavigationDocHost::ChooseFromList(const std::vector<CString>& texts)
{
    if (texts.empty() || !AfxGetMainWnd())
        return -1;
    CMenu menu;
    menu.CreatePopupMenu();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        CString text = texts[i];
        // A single & in a menu text would underline the next letter; doubled, it shows as itself.
        text.Replace("&", "&&");
        menu.AppendMenu(MF_STRING, kFirstHistoryCommand + UINT(i), text);
    }
    CPoint at;
    GetCursorPos(&at);
    // With TPM_RETURNCMD the call returns the chosen id rather than sending a command, and 0 when
    // the menu is dismissed. The range test turns that 0 into -1 before the unsigned subtraction;
    // the third entry returns 56002 and gives 2.
    const UINT chosen =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, AfxGetMainWnd());
    if (chosen < kFirstHistoryCommand || chosen >= kFirstHistoryCommand + UINT(texts.size()))
        return -1;
    return int(chosen - kFirstHistoryCommand);
}

CString CDatabaseDoc::CNavigationDocHost::GetPointText(const CRecordHistoryElement& point)
{
    CRecordRegister* r = m_pDoc->CRegisterSet::GetRegister(point.m_nRegister);
    if (!r)
        return CString();
    CString text;
    // A record still in use is shown by its name. Otherwise the text describes the index, and it
    // stays empty when the index cannot be found either.
    if (IsRecordNumber(point.m_nRecord) && r->IsAllocated(point.m_nRecord)) {
        r->GetRecordName(text, point.m_nRecord);
        return text;
    }
    CRecordIndex* index = r->FindIndex(point.m_strIndexName);
    if (index)
        text.Format("'%s' index - empty", index->m_strDescription.GetString());
    return text;
}

// ---- Views -------------------------------------------------------------------------------

CRecordListHost* CDatabaseDoc::FindListView(CRecordRegister* reg)
{
    if (!reg)
        return nullptr;
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* view = GetNextView(pos);
        auto* host = dynamic_cast<CRecordListHost*>(view);
        if (host && host->GetListRegister() == reg)
            return host;
    }
    return nullptr;
}

int CDatabaseDoc::GetActiveRegisterIndex()
{
    // The list of register 0 serves only as the way to the tab container; the answer comes from
    // the page shown there. With no list for register 0, or a shown page that is not a record
    // list, the result is -1.
    CRecordListHost* first = FindListView(CRegisterSet::GetRegister(0));
    CTabContainerWnd* container = ContainerOf(first);
    if (!container)
        return -1;
    auto* shown = dynamic_cast<CRecordListHost*>(container->GetActivePageWnd());
    if (!shown || !shown->GetListRegister())
        return -1;
    return int(shown->GetListRegister()->m_nIndex);
}

// Common start of the steps that act on a register's list. On TRUE, view is set, sits in a tab
// container and has a valid page, which is what EndListStep needs; on FALSE, view may be set all
// the same and page is not to be used.
BOOL CDatabaseDoc::BeginListStep(CRecordRegister& reg, CRecordListHost*& view, int& page)
{
    view = FindListView(&reg);
    CTabContainerWnd* container = ContainerOf(view);
    if (!container)
        return FALSE;
    page = container->FindPage(view->GetListViewWindow());
    return page >= 0;
}

void CDatabaseDoc::EndListStep(CRecordListHost* view, int page)
{
    CTabContainerWnd* container = ContainerOf(view);
    if (container && container->GetCurrentPage() != page) {
        // Navigation is held quiet for the page switch alone; the guard ends with this block,
        // before the rows are refreshed and the list takes the focus.
        CSuppressNavigation quiet(m_navigation);
        container->SelectPage(page);
    }
    view->RefreshRows();
    view->FocusList();
}

BOOL CDatabaseDoc::ShowRegisterView(int reg)
{
    // By record type: a database without some types holds its registers in fewer places.
    CRecordRegister* r = GetRegisterOfType(this, reg);
    CRecordListHost* view = nullptr;
    int page = -1;
    if (!r || !BeginListStep(*r, view, page))
        return FALSE;
    CTabContainerWnd* container = ContainerOf(view);
    // When the page is already in front, nothing is refreshed and the focus stays where it is.
    if (container->GetCurrentPage() == page)
        return TRUE;
    EndListStep(view, page);
    return TRUE;
}

// Shows record n in the named index, or in the active one when indexName is null. A null name and
// "" differ: "" asks for the index with the empty name, which is also the fallback below. An n
// that is no record number brings up the list with no row selected.
BOOL CDatabaseDoc::GoToRecordInList(CRecordRegister& reg, const char* indexName, LONG n)
{
    CRecordListHost* view = nullptr;
    int page = -1;
    if (!BeginListStep(reg, view, page))
        return FALSE;
    CRecordIndex* active = view->GetActiveIndex();
    if (!active)
        return FALSE;
    const BOOL named = indexName != nullptr;
    CRecordIndex* target = named ? reg.FindIndex(indexName) : active;
    const BOOL record = IsRecordNumber(n);
    // A record that the target lacks, or a target that does not exist, leads to the index named
    // "". Without a record there is no such fallback, so an unknown index name ends in FALSE just
    // below.
    if (record && (!target || target->FindRecordPosition(n, VariantCurrent) < 0))
        target = reg.FindIndex("");
    if (!target)
        return FALSE;
    if (target != active) {
        if (!named) {
            if (!record)
                return FALSE;
            // The question comes only when the caller named no index and the record is missing
            // from the active one. Leaving the subset index needs no consent, and neither does a
            // switch to an index the caller named.
            if (active->m_strName != kSubset) {
                const CString singular = reg.m_pFieldTable ? reg.m_pFieldTable->m_strSingular : CString("record");
                CString name;
                reg.GetRecordName(name, n);
                if (!AskYesNo("PromptGotoNonActiveIndex", 0,
                              "The %s '%s' is not included in the active %s index, '%s'.\n\nIf you proceed to this "
                              "record, ~AppName~ will automatically display the '%s' index.\n\nDo you want to "
                              "continue?",
                              singular.GetString(), name.GetString(), singular.GetString(),
                              active->m_strDescription.GetString(), target->m_strDescription.GetString()))
                    return FALSE;
            }
        }
        // Both are told of the change: the register keeps the name of its active index, and the
        // view shows that index.
        reg.SaveActiveIndexName(target->m_strName);
        view->SelectIndexQuietly(target->m_strName);
    }
    // Set before EndListStep refreshes the rows, so the refresh already finds the new position.
    target->SavePosition(record ? n : LONG(CRecord::kNoRecord));
    if (!record)
        view->DropRowSelection();
    EndListStep(view, page);
    return TRUE;
}

void CDatabaseDoc::GoToRecord(int reg, const char* indexName, LONG n)
{
    // Here reg is the register's position in the set, whereas ShowRegisterView takes a record
    // type. An unknown register is ignored.
    if (CRecordRegister* r = CRegisterSet::GetRegister(reg))
        GoToRecordInList(*r, indexName, n);
}

BOOL CDatabaseDoc::ShowRelatedRecords(CRecordRegister& reg, const CSelectionCriteria& criteria,
                                      const CSortOrder& order, const CColumnDefList& columns,
                                      CRecordIndex* /*source*/, const char* title)
{
    CRecordListHost* view = nullptr;
    int page = -1;
    if (!BeginListStep(reg, view, page))
        return FALSE;
    // Related records are shown through the register's one index named "subset", redefined for
    // each new question rather than created anew.
    CRecordIndex* subset = reg.GetIndex(kSubset);
    if (!subset || !view->GetActiveIndex())
        return FALSE;
    if (view->GetActiveIndex() != subset) {
        reg.SaveActiveIndexName(kSubset);
        view->SelectIndexQuietly(kSubset);
    }
    const auto* heldCriteria = dynamic_cast<const CSelectionCriteria*>(&subset->GetCriteria());
    const auto* heldOrder = dynamic_cast<const CSortOrder*>(&subset->GetSortOrder());
    // An unchanged definition is left alone, so asking for the same records again neither marks
    // the document modified nor loses history points. A held criteria or order of another class
    // counts as different.
    if (!heldCriteria || !heldOrder || !heldCriteria->IsEqual(criteria) || !heldOrder->IsEqual(order)) {
        subset->Redefine(order, criteria, nullptr);
        SetModifiedFlag(TRUE);
        // Earlier history points into the subset refer to its previous contents, so they go
        // together with the old definition.
        m_navigation.ForgetSubsetPoints(int(reg.m_nIndex));
    }
    // Columns are compared apart from the definition: new columns alone mark the document modified
    // but keep the history points.
    if (!subset->m_columns.IsEqual(columns)) {
        subset->m_columns = columns;
        SetModifiedFlag(TRUE);
    }
    // Replaced on every call, even when the definition and columns match; a null title becomes
    // empty.
    subset->m_strSearchTitle = title ? title : "";
    subset->SavePosition(LONG(CRecord::kNoRecord));
    view->DropRowSelection();
    EndListStep(view, page);
    return TRUE;
}

BOOL CDatabaseDoc::TagRelatedRecords(CRecordRegister& reg, const CSelectionCriteria& criteria, CRecordIndex* index)
{
    CRecordListHost* view = nullptr;
    int page = -1;
    if (!BeginListStep(reg, view, page) || !view->GetActiveIndex() || !index)
        return FALSE;
    LONG first = 0, last = index->GetCount() - 1;
    // An empty index gives last = -1 and stops here. NarrowRange then shrinks first and last to
    // the stretch worth scanning.
    if (last < first || !index->NarrowRange(criteria, first, last, VariantCurrent) || last < first)
        return FALSE;
    std::unique_ptr<CWaitCursor> wait;
    // The wait cursor appears from 201 positions on: with 200, last - first is 199.
    if (last - first > 199)
        wait = std::make_unique<CWaitCursor>();
    LONG tagged = 0;
    for (LONG p = first; p <= last; ++p) {
        const LONG n = LONG(index->GetAt(p));
        CRecord* record = reg.GetRecord(n);
        // The narrowed range may still hold records that do not match, so each one is tested
        // against the full criteria.
        if (record && criteria.Matches(*record, VariantCurrent)) {
            // Asked at the first match, so there is no question when nothing matches, and a
            // refusal leaves before any record is tagged.
            if (tagged == 0 && !reg.OfferUntagAll())
                return FALSE;
            reg.SetTagged(n, TRUE);
            ++tagged;
        }
        // Counts positions scanned, not records tagged, to limit how many loaded records pile up.
        // With first = 40 the first trim follows position 139.
        if ((p - first + 1) % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    reg.TrimLoadedRecords(FALSE);
    if (tagged == 0)
        return FALSE;
    SetModifiedFlag(TRUE);
    CTabContainerWnd* container = ContainerOf(view);
    // Tagging never switches pages: the rows are refreshed only when this list is the one in
    // front.
    if (container && container->GetCurrentPage() == page) {
        view->RefreshRows();
    }
    const CString noun = reg.m_pFieldTable ? (tagged == 1 ? reg.m_pFieldTable->m_strSingular
                                                           : reg.m_pFieldTable->m_strPlural)
                                           : CString("records");
    InfoBox("PromptTagsAdded", 0, "%d %s tagged.", int(tagged), noun.GetString());
    return TRUE;
}

void CDatabaseDoc::UpdateViewsQuietly()
{
    {
        // The inner block ends the suppression before NotePoint runs; with the guard still alive,
        // the point noted afterwards would fall under it as well.
        CSuppressNavigation quiet(m_navigation);
        UpdateAllViews(nullptr);
    }
    m_navigation.NotePoint();
}

void CDatabaseDoc::OnRedrawResumed()
{
    const int reg = GetActiveRegisterIndex();
    CRecordListHost* view = reg >= 0 ? FindListView(CRegisterSet::GetRegister(reg)) : nullptr;
    // A view whose window does not exist yet is skipped, as it has nothing to repaint.
    if (view && view->GetListViewWindow() && view->GetListViewWindow()->GetSafeHwnd())
        view->GetListViewWindow()->Invalidate(TRUE);
    // The panes beside the list (a record's form) kept what they showed while held: they
    // paint, and lay out what changed, now.
    POSITION pos = GetFirstViewPosition();
    while (pos)
        if (CView* other = GetNextView(pos); other && other->GetSafeHwnd())
            InvalidateWithChildren(other);
}

void CDatabaseDoc::MapNavigationCommands()
{
    // The handlers capture this, so they must not run after the document is gone. Each direction's
    // plain command and its list command share one enabling test, so they are available or greyed
    // together.
    MapCommand(kCmdGoBack, [this] { m_navigation.GoBack(); });
    MapCommand(kCmdGoBackList, [this] { m_navigation.GoBackFromList(); });
    MapCommand(kCmdGoForward, [this] { m_navigation.GoForward(); });
    MapCommand(kCmdGoForwardList, [this] { m_navigation.GoForwardFromList(); });
    MapUpdateCommandUI(kCmdGoBack, [this](CCmdUI* ui) { ui->Enable(m_navigation.CanGoBack()); });
    MapUpdateCommandUI(kCmdGoBackList, [this](CCmdUI* ui) { ui->Enable(m_navigation.CanGoBack()); });
    MapUpdateCommandUI(kCmdGoForward, [this](CCmdUI* ui) { ui->Enable(m_navigation.CanGoForward()); });
    MapUpdateCommandUI(kCmdGoForwardList, [this](CCmdUI* ui) { ui->Enable(m_navigation.CanGoForward()); });
}
