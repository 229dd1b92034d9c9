#include "records/listview/record_list_view.h"
#include "shell/main_frame.h"
#include "ui/windows/record_pages_wnd.h"

#include "controls/control_ddx.h"
#include "core/desktop/shared_drawing.h"
#include "core/storage/database_exception.h"
#include "database/document/database_doc.h"
#include "platform/dialogs/ddx.h"
#include "platform/menus/menu.h"
#include "platform/windows/msgloop.h"
#include "records/common/displayed_columns_dlg.h"
#include "records/common/record_scope.h"
#include "records/common/select_record_dlg.h"
#include "records/listview/further_list_commands.h"
#include "records/listview/quick_search.h"
#include "records/listview/record_changes.h"
#include "records/listview/record_counts.h"
#include "records/listview/record_list_commands.h"
#include "records/listview/search_results.h"
#include "shell/work_with_bar.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNCREATE(CRecordListView, CViewSelectorFormView)

namespace {

// Untag All Records: its update, when the Tag menu opens, rebuilds the menu's own part.

// A name that no index has: the index box without a choice.
const char kNoIndexName[] = "\xFF";
// Heights of the two rows above the list, and the width of their labels when the Work With
// box gives no column to line up with.
constexpr int kRowHeight = 24;
constexpr int kDefaultLabelWidth = 48;

BOOL IsRecordNumber(LONG n)
{
    return n >= 0 && n < CRecordListView::kNoRecord;
}

CDatabaseDoc* DocumentOf(CRecordRegister* reg)
{
    return reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
}

} // namespace

CRecordListView::CRecordListView()
    : CViewSelectorFormView(IDD),
      m_pLastSearchCriteria(std::make_unique<CSelectionCriteria>()),
      m_pLastSearchOrder(std::make_unique<CSortOrder>()),
      m_pLastTagSearchCriteria(std::make_unique<CSelectionCriteria>())
{
    m_bWantStatusBar = 1;
    // The form a companion pane designs shows this list's current record.
    m_list.m_bDesignGuard = TRUE;
}

CRecordListView::~CRecordListView() = default;

// ---- What the document asks --------------------------------------------------------------

CRecordIndex* CRecordListView::GetActiveIndex()
{
    return m_pRegister ? m_pRegister->GetIndex(m_strActiveIndex) : nullptr;
}

CString CRecordListView::GetChosenIndexName()
{
    if (!m_selector.GetSafeHwnd())
        return kNoIndexName;
    const int selected = m_selector.GetCurSel();
    if (selected < 0 || selected >= int(m_boxIndexNames.size()))
        return kNoIndexName;
    return m_boxIndexNames[std::size_t(selected)];
}

LONG CRecordListView::GetSelectedRecord()
{
    if (!HasListWindow() || !m_pRegister)
        return kNoRecord;
    const int row = m_list.GetCurrent();
    CRecordIndex* index = GetActiveIndex();
    if (row < 0 || !index || row >= index->GetCount())
        return kNoRecord;
    const LONG n = LONG(index->GetAt(row));
    return IsRecordNumber(n) && m_pRegister->IsAllocated(n) ? n : kNoRecord;
}

void CRecordListView::SelectInBoxQuietly(CRecordIndex* index)
{
    const BOOL guard = m_bIndexBoxGuard;
    m_bIndexBoxGuard = TRUE;
    for (std::size_t i = 0; index && m_selector.GetSafeHwnd() && i < m_boxIndexNames.size(); ++i)
        if (m_boxIndexNames[i].CompareNoCase(index->m_strName) == 0)
            m_selector.SetCurSel(int(i));
    m_bIndexBoxGuard = guard;
}

void CRecordListView::SelectIndexQuietly(const char* indexName)
{
    if (!m_pRegister)
        return;
    CRecordIndex* index = m_pRegister->GetIndex(indexName);
    if (!index)
        return;
    SelectInBoxQuietly(index);
    SetActiveIndex(index->m_strName);
}

void CRecordListView::DropRowSelection()
{
    m_list.m_nPosition = -1;
    m_list.m_nSelectedRecord = kNoRecord;
}

void CRecordListView::OnSetFocus(CWnd* pOldWnd)
{
    CWnd* kept = m_hWndFocus ? CWnd::FromHandle(m_hWndFocus) : nullptr;
    if ((!kept || !IsChild(kept) || !kept->IsWindowVisible()) && HasListWindow()) {
        m_hWndFocus = nullptr;
        FocusList();
        return;
    }
    CViewSelectorFormView::OnSetFocus(pOldWnd);
}

void CRecordListView::FocusList()
{
    if (HasListWindow())
        m_list.SetFocus();
}

void CRecordListView::MarkIndexListChanged()
{
    if (m_pRegister)
        m_pRegister->m_bIndexListChanged = TRUE;
}

void CRecordListView::UpdateCounts()
{
    m_strCounts = FormatRecordCounts(GetActiveIndex());
    if (m_wndStatusBar.GetSafeHwnd())
        SetMessageText(m_strCounts);
}

// ---- The list ----------------------------------------------------------------------------

void CRecordListView::SetActiveIndex(const char* name)
{
    m_strActiveIndex = name ? name : "";
    m_list.m_bRememberPosition = TRUE;
    // The columns are laid out again only when the index or its columns changed: a refill
    // of the same index keeps the list's position.
    CRecordIndex* index = GetActiveIndex();
    if (index != m_list.m_pIndex || !index || !m_shownColumns.IsEqual(index->m_columns)) {
        m_list.SetIndex(index, "regview");
        m_shownColumns = index ? index->m_columns : CColumnDefList();
    }
    UpdateCounts();
}

void CRecordListView::Refresh()
{
    if (HasListWindow()) {
        m_list.ResetSelection();
        m_list.Refresh(m_nQuickSearchMove > 0);
    }
    UpdateCounts();
    ShowInRightPane();
    if (CDatabaseDoc* doc = DocumentOf(m_pRegister))
        doc->m_navigation.NotePoint();
}

void CRecordListView::ShowInRightPane()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    auto* pane = frame ? dynamic_cast<CTabContainerWnd*>(frame->GetRightPane()) : nullptr;
    if (!pane || !m_pRegister)
        return;
    const int index = static_cast<int>(m_pRegister->m_nIndex) + 1;
    if (index < pane->GetPageCount())
        if (auto* pages = dynamic_cast<CRecordPagesWnd*>(pane->GetPageWnd(index)))
            pages->SetRecord(m_pRegister, GetActiveIndex(), static_cast<DWORD>(GetSelectedRecord()));
}

void CRecordListView::FocusQuickSearch()
{
    if (!m_quickSearch.GetSafeHwnd())
        return;
    m_quickSearch.SetWindowText("");
    m_quickSearch.SetFocus();
}

void CRecordListView::ClearQuickSearch()
{
    m_strQuickSearch.Empty();
    m_bQuickSearchDamageTold = FALSE;
    if (!m_quickSearch.GetSafeHwnd())
        return;
    ++m_nQuickSearchSuppress;
    m_quickSearch.SetWindowText("");
    --m_nQuickSearchSuppress;
}

void CRecordListView::OnQuickSearchChanged()
{
    if (m_nQuickSearchSuppress > 0 || !m_quickSearch.GetSafeHwnd())
        return;
    CString text;
    m_quickSearch.GetWindowText(text);
    if (text == m_strQuickSearch)
        return;
    // Typing on or taking letters back goes on with the same search; an emptied box or a
    // text put in place of the old one starts a new one.
    const CString& old = m_strQuickSearch;
    const BOOL sameSearch = !text.IsEmpty() && !old.IsEmpty() &&
        (text.Left(old.GetLength()) == old || old.Left(text.GetLength()) == text);
    if (!sameSearch)
        m_bQuickSearchDamageTold = FALSE;
    m_strQuickSearch = text;
    PostMessage(WM_QUICKSEARCH, 0, 0);
}

void CRecordListView::RunQuickSearch()
{
    CRecordIndex* index = GetActiveIndex();
    if (m_strQuickSearch.IsEmpty() || !index || index->GetCount() < 2 || index->GetSortOrder().GetKeyCount() < 1)
        return;
    try {
        QuickSearchDamage damage;
        const LONG position = m_quickSearchKeys.Find(*index, m_strQuickSearch, &damage);
        if (position < 0) {
            RefusalBeep();
        } else {
            index->SavePosition(LONG(index->GetAt(position)));
            ++m_nQuickSearchMove;
            try {
                OnUpdate(nullptr, 1, nullptr);
            } catch (...) {
                --m_nQuickSearchMove;
                throw;
            }
            --m_nQuickSearchMove;
        }
        // A damaged record among those the search compared: the search went on around it.
        if (damage.met)
            ThrowDatabaseException(damage.code, damage.subcode);
    } catch (CDatabaseException& e) {
        // The damage met by the search typed in the box, or by showing what it found, is told
        // once for the search (the dispatch reports it); the keys typed after it meet the same
        // damage quietly. Other damage is told as it comes.
        const std::pair<int, int> fault(e.m_nCode, e.m_nSubCode);
        if (m_bQuickSearchDamageTold && fault == m_quickSearchDamage)
            return;
        m_bQuickSearchDamageTold = TRUE;
        m_quickSearchDamage = fault;
        throw;
    }
}

// ---- Updates -----------------------------------------------------------------------------

void CRecordListView::FirstTimeStep()
{
    if (!m_bFirstUpdatePending)
        return;
    m_bFirstUpdatePending = 0;
    UpdateData(FALSE);
    MarkIndexListChanged();
    if (HasListWindow())
        return;
    m_list.CreateListWnd(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, IDC_LIST);
    m_list.SetWindowText("list");
    m_hints.SetHint(&m_selector, "Click here to order the records differently. To ~customise~ the record ordering, "
                                 "use the options on the Index menu.");
    m_hints.SetHint(&m_quickSearch, "Use this box to quickly search for records by name. Just start typing the name "
                                    "into this box and ~AppName~ immediately moves to the first record starting with "
                                    "that name.");
    m_hints.ApplyTipsEnabled();
    // The list is laid out with the rest at the next size, or now when the view has one.
    CRect client;
    GetClientRect(&client);
    if (client.Width() > 0 && client.Height() > 0)
        OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void CRecordListView::OnInitialUpdate()
{
    FirstTimeStep();
    OnUpdate(nullptr, 0, nullptr);
}

void CRecordListView::FillIndexBox()
{
    m_pRegister->m_bIndexListChanged = FALSE;
    const BOOL guard = m_bIndexBoxGuard;
    m_bIndexBoxGuard = TRUE;
    m_list.SetIndex(nullptr, "");
    m_shownColumns.RemoveAll();
    m_selector.ResetContent();
    m_boxIndexNames.clear();
    for (const auto& index : m_pRegister->m_indexes) {
        if (index->m_bSelector || index->m_strDescription.IsEmpty())
            continue;
        m_selector.AddItem(index->m_strDescription, index->m_nImageIndex);
        m_boxIndexNames.push_back(index->m_strName);
    }
    CString name = m_pRegister->GetActiveIndexName();
    CRecordIndex* active = m_pRegister->GetIndex(name);
    if (!active) {
        active = m_pRegister->GetIndex("");
        if (!active) {
            // Nothing to show yet: the next update tries again.
            m_pRegister->m_bIndexListChanged = TRUE;
            m_bIndexBoxGuard = guard;
            return;
        }
        m_pRegister->SaveActiveIndexName("");
    }
    SelectInBoxQuietly(active);
    m_bIndexBoxGuard = guard;
    ClearQuickSearch();
}

void CRecordListView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    FirstTimeStep();
    // Any change of the document may change a key's text; the search's own move does not.
    if (!m_nQuickSearchMove)
        m_quickSearchKeys.Forget();
    if (!m_pRegister) {
        CViewSelectorFormView::OnUpdate(pSender, lHint, pHint);
        return;
    }
    if (HasListWindow() && m_pRegister->m_bIndexListChanged)
        FillIndexBox();
    SetActiveIndex(m_pRegister->GetActiveIndexName());
    Refresh();
    CViewSelectorFormView::OnUpdate(pSender, lHint, pHint);
}

void CRecordListView::OnIndexBoxChanged()
{
    if (m_bIndexBoxGuard || !m_pRegister)
        return;
    // The form being designed shows a record of this list: the index stays until the design
    // is finished, and the box shows it again.
    if (g_designMode) {
        ShowFinishDesignNotice();
        SelectInBoxQuietly(GetActiveIndex());
        return;
    }
    m_pRegister->SaveActiveIndexName(GetChosenIndexName());
    OnUpdate(nullptr, 1, nullptr);
    ClearQuickSearch();
}

void CRecordListView::DoDataExchange(CDataExchange* pDX)
{
    CViewSelectorFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUICK_SEARCH, m_quickSearch);
}

// ---- Layout ------------------------------------------------------------------------------

int CRecordListView::GetSelectorLeft(int left, int right)
{
    const int column = WorkWithComboLeft > 0 ? std::min(WorkWithComboLeft, (right - left) / 2) : kDefaultLabelWidth;
    return left + column;
}

BOOL CRecordListView::LayoutControls(int left, int top, int right, int bottom)
{
    CWnd* findLabel = m_quickSearch.GetSafeHwnd() ? m_quickSearch.GetWindow(GW_HWNDPREV) : nullptr;
    if (!HasListWindow() || !m_quickSearch.GetSafeHwnd())
        return FALSE;
    // The View row: the index box and its label.
    int findTop = 0;
    if (!LayoutTopBar(left, top, right, findTop))
        return FALSE;
    const int boxLeft = GetSelectorLeft(left, right);
    findTop = std::max(findTop, top + kRowHeight);
    if (findLabel && findLabel != &m_selector && findLabel->GetDlgCtrlID() != int(IDC_INDEX_BOX))
        findLabel->MoveWindow(left, findTop + 3, boxLeft - 1 - left, kRowHeight - 6);
    m_quickSearch.MoveWindow(boxLeft, findTop, std::max(right - boxLeft - 2, 20), kRowHeight - 2);
    const int listTop = findTop + kRowHeight + 1;
    m_list.MoveWindow(left, listTop, right - left, std::max(bottom - listTop, 0));
    return TRUE;
}

void CRecordListView::OnDraw(CDC*) {}

// ---- Messages ----------------------------------------------------------------------------

BOOL CRecordListView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (lParam && id == IDC_INDEX_BOX && code == CBN_SELCHANGE) {
        OnIndexBoxChanged();
        return TRUE;
    }
    if (lParam && id == IDC_QUICK_SEARCH && code == EN_CHANGE) {
        OnQuickSearchChanged();
        return TRUE;
    }
    return CViewSelectorFormView::OnCommand(wParam, lParam);
}

BOOL CRecordListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_LIST) {
        switch (header->code) {
        case LWN_ITEMACTIVATE:
            PostMessage(WM_COMMAND, ID_RECORD_UPDATE, 0);
            return TRUE;
        case LWN_SELCHANGED:
            Refresh();
            return TRUE;
        case LWN_RECORDCELLRCLICK: {
            const auto* click = reinterpret_cast<const NMRECORDCELLRCLICK*>(lParam);
            ShowContextMenu(click->nRow, click->x, click->y, click->nRecord);
            return TRUE;
        }
        default:
            break;
        }
    }
    return CViewSelectorFormView::OnNotify(wParam, lParam, pResult);
}

LRESULT CRecordListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUICKSEARCH) {
        RunQuickSearch();
        return 0;
    }
    return CViewSelectorFormView::WindowProc(message, wParam, lParam);
}

BOOL CRecordListView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // 1. The entries records put in this view's menus.
    if (m_commandMap.Dispatch(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The record commands of the view itself.
    if (IsRecordListCommand(nID)) {
        std::unique_ptr<CCommandObject> command = MakeRecordListCommand(this, nID);
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            // The Record menu's own part is rebuilt each time the menu opens.
            if (nID == ID_RECORD_ADD && ui->m_pMenu && !ui->m_pSubMenu)
                RebuildRecordMenu(ui->m_pMenu);
            ::UpdateCommandUI(*command, ui);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            RunCommand(*command);
            return TRUE;
        }
    }
    // The commands over the record type: its organisers, the export and the reports.
    if (IsFurtherListCommand(nID)) {
        std::unique_ptr<CCommandObject> command = MakeFurtherListCommand(this, nID);
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            // The Tools menu's own part is rebuilt each time the menu opens.
            if (nID == ID_TOOLS_PRINT_REPORT && ui->m_pMenu && !ui->m_pSubMenu)
                RebuildToolsMenu(this, ui->m_pMenu);
            ::UpdateCommandUI(*command, ui);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            RunCommand(*command);
            return TRUE;
        }
    }
    if (m_pRegister) {
        // 2. The selected record, unless its register is in a transaction or repaints wait.
        const LONG n = GetSelectedRecord();
        if (IsRecordNumber(n) && !m_pRegister->m_bInChanges &&
            !(m_pRegister->m_pDocument && m_pRegister->m_pDocument->IsRedrawDeferred()) &&
            m_pRegister->RouteRecordCommand(n, nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        // 3. The record type.
        if (!m_pRegister->m_bInChanges && m_pRegister->RouteTypeCommand(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    // 4. The view's own handlers and the usual route.
    return CViewSelectorFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Menus -------------------------------------------------------------------------------

namespace {

// The position after the nth separator of the menu; -1 when it has fewer.
int AfterSeparator(const CMenu& menu, int nth)
{
    int separators = 0;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetMenuItemID(i) == 0 && ++separators == nth)
            return i + 1;
    return -1;
}

// Where the menu's dynamic part ends: at its last item when that opens the "Advanced"
// submenu, which stays, else at the menu's end.
int AdvancedPosition(const CMenu& menu, int cut)
{
    const int last = menu.GetMenuItemCount() - 1;
    return last >= cut && menu.GetMenuItemID(last) == UINT(-1) ? last : menu.GetMenuItemCount();
}

// Everything from the position up to the end goes.
void DeleteItemsFrom(CMenu& menu, int from, int end)
{
    for (; end > from; --end)
        DeleteMenuItemAt(menu, from);
}

// The submenu's items from its nth separator on go (n = 1: from the first separator).
void TrimFromSeparator(CMenu* submenu, int nth)
{
    if (!submenu)
        return;
    const int cut = AfterSeparator(*submenu, nth);
    if (cut > 0)
        DeleteItemsFrom(*submenu, cut - 1, submenu->GetMenuItemCount());
}

// The entries put in before "Advanced" (at the position) are set apart from it by a separator.
void SeparateFromAdvanced(CMenu& menu, int advanced)
{
    if (advanced < menu.GetMenuItemCount() && advanced > 0 && menu.GetMenuItemID(advanced - 1) != 0)
        InsertMenuItemAt(menu, advanced, MF_SEPARATOR, 0, nullptr);
}

// The "More Data Entry Options" submenu: the one before the position that holds Update
// Notes; null when the menu has none.
CMenu* DataEntrySubmenu(CMenu& menu, int before)
{
    for (int i = 0; i < before && i < menu.GetMenuItemCount(); ++i) {
        CMenu* sub = menu.GetSubMenu(i);
        if (!sub)
            continue;
        for (int j = 0; j < sub->GetMenuItemCount(); ++j)
            if (sub->GetMenuItemID(j) == ID_RECORD_UPDATE_NOTES)
                return sub;
    }
    return nullptr;
}

} // namespace

void CRecordListView::RebuildRecordMenu(CMenu* menu)
{
    if (!menu)
        return;
    // Everything after the second separator goes, except the "Advanced" submenu at the end,
    // which stays where it is with its own items; the record's entries go in before it.
    // The menus stay whole objects (never detached from their handles), so the program's
    // owner-drawn menus keep measuring and drawing every item.
    const int cut = AfterSeparator(*menu, 2);
    if (cut < 0)
        return;
    const int advanced = AdvancedPosition(*menu, cut);
    if (advanced < menu->GetMenuItemCount())
        TrimFromSeparator(menu->GetSubMenu(advanced), 2);
    DeleteItemsFrom(*menu, cut, advanced);
    // The data-entry submenu among the fixed items keeps its own items up to its first
    // separator; the record type's entry items follow them.
    CMenu* dataEntry = DataEntrySubmenu(*menu, cut);
    TrimFromSeparator(dataEntry, 1);
    m_commandMap.Reset(m_pRegister ? m_pRegister->m_pDocument : nullptr);
    CMenu entries, dataEntries;
    entries.CreatePopupMenu();
    dataEntries.CreatePopupMenu();
    if (m_pRegister) {
        const LONG n = GetSelectedRecord();
        CRecord* record = IsRecordNumber(n) ? m_pRegister->GetRecord(n) : nullptr;
        CRecord* source = record ? record : m_pRegister->m_pPrototype;
        if (source) {
            source->AppendDataEntryMenuCommands(dataEntries);
            source->AppendRecordMenuSubmenus(entries, record ? 1 : 0, 0, &m_commandMap);
        }
    }
    if (dataEntry)
        InsertMenuItemsFrom(*dataEntry, dataEntry->GetMenuItemCount(), dataEntries);
    const int put = InsertMenuItemsFrom(*menu, cut, entries);
    SeparateFromAdvanced(*menu, cut + put);
}

void CRecordListView::RebuildTagMenu(CMenu* menu)
{
    if (!menu)
        return;
    const int cut = AfterSeparator(*menu, 3);
    if (cut < 0)
        return;
    const int advancedAt = AdvancedPosition(*menu, cut);
    CMenu* advanced = advancedAt < menu->GetMenuItemCount() ? menu->GetSubMenu(advancedAt) : nullptr;
    TrimFromSeparator(advanced, 1);
    DeleteItemsFrom(*menu, cut, advancedAt);
    m_commandMap.Reset(m_pRegister ? m_pRegister->m_pDocument : nullptr);
    CMenu entries, advancedEntries;
    entries.CreatePopupMenu();
    advancedEntries.CreatePopupMenu();
    if (m_pRegister) {
        const LONG n = GetSelectedRecord();
        CRecord* record = IsRecordNumber(n) ? m_pRegister->GetRecord(n) : nullptr;
        CRecord* source = record ? record : m_pRegister->m_pPrototype;
        if (source)
            source->AppendTagMenuCommands(entries, advancedEntries, &m_commandMap);
    }
    const int put = InsertMenuItemsFrom(*menu, cut, entries);
    if (advanced) {
        InsertMenuItemsFrom(*advanced, advanced->GetMenuItemCount(), advancedEntries);
        SeparateFromAdvanced(*menu, cut + put);
    }
}

void CRecordListView::BuildContextMenu(CMenu& menu, LONG record)
{
    m_commandMap.Reset(m_pRegister ? m_pRegister->m_pDocument : nullptr);
    if (!m_pRegister)
        return;
    CRecord* target = IsRecordNumber(record) && m_pRegister->IsAllocated(record) ? m_pRegister->GetRecord(record)
                                                                                 : nullptr;
    m_pRegister->BuildRecordMenu(target, menu, &m_commandMap);
}

namespace {

// Greys the record's items of the menu and its submenus whose commands are not available
// now, as the main window does for its own menus: the chosen command goes to the main
// window, so it is asked. The list's own commands are asked directly, for their state only
// (their menu updates rebuild the main window's Record and Tag menus). One update pass for
// the whole menu: its Search and Tag submenus name the same related lists.
void UpdateContextMenuItems(CMenu& menu, CCmdTarget* target, CRecordListView& view)
{
    CCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndexMax = UINT(menu.GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        if (CMenu* sub = menu.GetSubMenu(int(state.m_nIndex))) {
            UpdateContextMenuItems(*sub, target, view);
            continue;
        }
        state.m_nID = menu.GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == UINT(-1))
            continue;
        if (IsRecordListCommand(state.m_nID)) {
            if (std::unique_ptr<CCommandObject> command = MakeRecordListCommand(&view, state.m_nID)) {
                state.Enable(command->IsEnabled());
                if (command->m_nUIMode == 2)
                    state.SetCheck(command->GetCheck());
            }
            continue;
        }
        if (target)
            state.DoUpdate(target, FALSE);
    }
}

} // namespace

void CRecordListView::UpdateContextMenu(CMenu& menu)
{
    CCommandUpdatePass pass;
    UpdateContextMenuItems(menu, AfxGetMainWnd(), *this);
}

void CRecordListView::ShowContextMenu(int row, int x, int y, LONG record)
{
    CPoint at(x, y);
    if (x < 0 || y < 0) {
        CRect rect;
        if (!m_list.GetItemRect(rect, row, FALSE))
            m_list.GetClientRect(&rect);
        at = rect.CenterPoint();
    }
    m_list.ClientToScreen(&at);
    CMenu menu;
    menu.CreatePopupMenu();
    BuildContextMenu(menu, record);
    UpdateContextMenu(menu);
    const UINT chosen =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, this);
    if (chosen && AfxGetMainWnd())
        AfxGetMainWnd()->SendMessage(WM_COMMAND, chosen, 0);
    m_commandMap.Reset(m_pRegister ? m_pRegister->m_pDocument : nullptr);
}

// ---- Record commands ---------------------------------------------------------------------

void CRecordListView::AddRecord(const CRecord* copyFrom, DWORD entryFlags)
{
    if (!m_pRegister)
        return;
    CDeferRedraw* guard = nullptr;
    const LONG n = AddRecordFromList(*m_pRegister, GetActiveIndex(), copyFrom, entryFlags, AfxGetMainWnd(), &guard);
    if (IsRecordNumber(n))
        Refresh();
    delete guard;
    if (HasListWindow())
        m_list.Redraw(FALSE);
}

void CRecordListView::UpdateRecord(DWORD entryFlags)
{
    const LONG n = GetSelectedRecord();
    if (!m_pRegister || !IsRecordNumber(n))
        return;
    CDeferRedraw* guard = nullptr;
    if (UpdateRecordFromList(*m_pRegister, GetActiveIndex(), n, entryFlags, AfxGetMainWnd(), &guard))
        Refresh();
    delete guard;
    if (HasListWindow())
        m_list.Redraw(FALSE);
}

void CRecordListView::ShowChangedRecord(LONG n, const char* message)
{
    CRecordIndex* index = GetActiveIndex();
    if (!index)
        return;
    if (ShowChangedRecordInIndex(index, n, message))
        m_list.m_nPosition = index->FindRecordPosition(n, VariantCurrent);
    Refresh();
    if (HasListWindow())
        m_list.Redraw(FALSE);
}

void CRecordListView::EditDisplayedColumns()
{
    CRecordIndex* index = GetActiveIndex();
    if (!m_pRegister || !index)
        return;
    CDisplayedColumnsDlg dialog(AfxGetMainWnd());
    dialog.m_pRegister = m_pRegister;
    dialog.m_chooser.m_columns = index->m_columns;
    if (dialog.DoModal() != IDOK || dialog.m_chooser.m_columns.IsEqual(index->m_columns))
        return;
    index->m_columns = dialog.m_chooser.m_columns;
    if (m_pRegister->m_pDocument)
        m_pRegister->m_pDocument->SetModifiedFlag(TRUE);
    SetActiveIndex(m_strActiveIndex);
    Refresh();
}

void CRecordListView::DeleteRecord()
{
    const LONG n = GetSelectedRecord();
    if (!m_pRegister || !IsRecordNumber(n))
        return;
    CDeferRedraw* guard = nullptr;
    CReplacementRecordChooser chooser;
    const BOOL removed = m_pRegister->RemoveRecordWithLinks(AfxGetMainWnd(), &guard, n, &chooser);
    if (removed) {
        // The list keeps its position: the record now at that row becomes current.
        if (CRecordIndex* index = GetActiveIndex())
            index->SavePosition(kNoRecord);
        Refresh();
        if (HasListWindow())
            m_list.Redraw(FALSE);
    }
    delete guard;
}

void CRecordListView::DeleteRecords()
{
    const LONG n = GetSelectedRecord();
    CRecordIndex* index = GetActiveIndex();
    if (!m_pRegister || !IsRecordNumber(n) || !index)
        return;
    CRecordScopeDlg dialog(IDD_DELETE_RECORDS, AfxGetMainWnd(), index, n, CRecordScope::kCurrent);
    if (dialog.DoModal() != IDOK)
        return;
    CRecordNumberArray scope;
    for (LONG r = dialog.m_scope.First(); r != CRecordScope::kNoRecord; r = dialog.m_scope.Next())
        scope.Add(DWORD(r));
    if (scope.GetCount() == 0)
        return;
    CDeferRedraw* guard = nullptr;
    CReplacementRecordChooser chooser;
    const BOOL deleted = m_pRegister->DeleteRecords(AfxGetMainWnd(), &guard, scope, &chooser);
    if (deleted) {
        if (!m_pRegister->IsAllocated(n))
            index->SavePosition(kNoRecord);
        Refresh();
        if (HasListWindow())
            m_list.Redraw(FALSE);
    }
    delete guard;
}

void CRecordListView::ShowSearchResults(const CSelectionCriteria& criteria, const CSortOrder& order,
                                        const CColumnDefList& columns, const char* caption, BOOL remember)
{
    if (!m_pRegister)
        return;
    CRecordIndex* subset = PutSearchIntoSubset(*m_pRegister, criteria, order, columns);
    if (!subset)
        return;
    if (subset->GetCount() == 0) {
        RefusalBeep();
    } else {
        InfoBox("SearchResult", 0, "%d matching record(s) found", int(subset->GetCount()));
        subset->m_strSearchTitle = caption ? caption : "";
        subset->SavePosition(kNoRecord);
        m_list.m_nPosition = -1;
        if (GetActiveIndex() != subset) {
            m_pRegister->SaveActiveIndexName(kSubsetIndexName);
            OnUpdate(nullptr, 1, nullptr);
            SelectInBoxQuietly(subset);
        }
        if (remember) {
            *m_pLastSearchCriteria = criteria;
            *m_pLastSearchOrder = order;
            m_lastSearchColumns = columns;
            m_bLastSearchStored = TRUE;
            *m_pLastTagSearchCriteria = criteria;
            m_bLastTagSearchStored = TRUE;
        }
    }
    OnUpdate(nullptr, 1, nullptr);
}
