// The record list view: the records of one record type, listed in the order and selection
// of the register's active index. Above the list the index box chooses the index and the
// quick-search box jumps to the first record whose name begins with what is typed; below,
// the status bar counts the records listed, tagged and found. The view carries the record
// commands (add, duplicate, update, delete) and routes every command first to the entries
// that records put in its menus, then to the selected record and to the record type.
#pragma once

#include "controls/item_boxes.h"
#include "controls/view_selector_form_view.h"
#include "controls/word_list_edit.h"
#include "database/document/record_list_host.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/controls/controls.h"
#include "records/common/record_command_map.h"
#include "records/listview/quick_search.h"
#include "records/listview/record_list_wnd.h"
#include "store/indexes/column_def.h"
#include "ui/windows/form_views.h"

#include <memory>
#include <utility>
#include <vector>

class CMenu;
class CRecord;

class CRecordListView : public CViewSelectorFormView, public CRecordListHost {
    DECLARE_DYNCREATE(CRecordListView)
public:
    enum : UINT {
        IDD = 596,
        IDC_INDEX_LABEL = IDC_VIEW_LABEL,
        IDC_INDEX_BOX = IDC_VIEW_SELECTOR,
        IDC_QUICK_SEARCH = 40042,
        IDC_LIST = 40043,
    };
    static constexpr LONG kNoRecord = 0x100000;
    // Posted by a change of the quick-search text: the search runs after the keystroke.
    static constexpr UINT WM_QUICKSEARCH = WM_USER + 26;

    CRecordListView();
    ~CRecordListView() override;

    // --- What the database document and the frame ask of a list.
    CRecordRegister* GetListRegister() const override { return m_pRegister; }
    void SetListRegister(CRecordRegister* reg) override { m_pRegister = reg; }
    CView* GetListViewWindow() override { return this; }
    CRecordIndex* GetActiveIndex() override;
    CString GetChosenIndexName() override;
    LONG GetSelectedRecord() override;
    void SelectIndexQuietly(const char* indexName) override;
    void DropRowSelection() override;
    void RefreshRows() override { Refresh(); }
    void UpdateCounts() override;
    void FocusList() override;
    void MarkIndexListChanged() override;
    // Tells the right-hand pane's page of the list's record type (register + 1: the blank
    // page comes first) of the current record.
    void ShowInRightPane();

    // --- The list.
    BOOL HasListWindow() const { return m_list.GetSafeHwnd() != nullptr; }
    // The list's current row, -1 for none.
    int GetCurrentRow() const { return HasListWindow() ? m_list.GetCurrent() : -1; }
    void SetActiveIndex(const char* name);
    // The rows again from the active index (the remembered record, else the position),
    // the counts, and a navigation point.
    void Refresh();
    void FocusQuickSearch() override;
    void ClearQuickSearch();
    // Runs the quick search for the text last typed.
    void RunQuickSearch();

    // --- Record commands.
    void AddRecord(const CRecord* copyFrom, DWORD entryFlags);
    void UpdateRecord(DWORD entryFlags);
    void DeleteRecord();
    void DeleteRecords();
    void ShowChangedRecord(LONG n, const char* message);
    // The "Displayed Columns" dialog for the active index; its columns change on OK.
    void EditDisplayedColumns();
    // Shows the records that match in the register's search results index.
    void ShowSearchResults(const CSelectionCriteria& criteria, const CSortOrder& order, const CColumnDefList& columns,
                           const char* caption, BOOL remember);

    // --- Menus. The Record menu's part after its second separator is rebuilt from the
    // selected record (or the record type) each time the menu opens; the context menu of
    // the list is built from the record under the mouse. Both take their record entries'
    // ids from the command map.
    void RebuildRecordMenu(CMenu* menu);
    // The same for the Tag menu: its part after the third separator, with the entries
    // before its "Advanced" submenu and in that submenu after its first separator.
    void RebuildTagMenu(CMenu* menu);
    void BuildContextMenu(CMenu& menu, LONG record);
    // The items' states as the menu opens: the records' commands asked through the main
    // window, the list's own commands (Tag Record with its check mark) asked directly.
    void UpdateContextMenu(CMenu& menu);
    void ShowContextMenu(int row, int x, int y, LONG record);

    // --- Overrides.
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL LayoutControls(int left, int top, int right, int bottom) override;
    // The View list lines up with the Work With list of the left pane when that gives a column.
    int GetSelectorLeft(int left, int right) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDraw(CDC* pDC) override;
    // The keyboard goes to the control the user tabbed to last, else to the list.
    void OnSetFocus(CWnd* pOldWnd) override;

    CRecordRegister* m_pRegister = nullptr;
    CRecordListWnd m_list;
    CString m_strActiveIndex;
    BOOL m_bIndexBoxGuard = 0;
    BOOL m_bFindSucceeded = 0;
    BOOL m_bFindWasSimple = 0;
    BOOL m_bLastSearchStored = 0;
    std::unique_ptr<CSelectionCriteria> m_pLastSearchCriteria;
    std::unique_ptr<CSortOrder> m_pLastSearchOrder;
    CColumnDefList m_lastSearchColumns;
    BOOL m_bLastTagSearchStored = 0;
    std::unique_ptr<CSelectionCriteria> m_pLastTagSearchCriteria;
    CRecordCommandMap m_commandMap;
    // The internal names of the indexes the box offers, in its order.
    std::vector<CString> m_boxIndexNames;
    CStatic m_findLabel;
    CWordListEdit m_quickSearch;
    CString m_strQuickSearch;
    int m_nQuickSearchSuppress = 0;
    int m_nQuickSearchMove = 0;
    // The folded keys of the active index, read at the first search after a change.
    CQuickSearchKeys m_quickSearchKeys;
    // Whether the search typed since the box was last empty has told of a damaged record:
    // the keys typed after it meet the damage again without another message.
    BOOL m_bQuickSearchDamageTold = 0;
    std::pair<int, int> m_quickSearchDamage{0, 0}; // the database error told: code, subcode
    BOOL m_bFirstUpdatePending = 1;
    // The columns the list was laid out with.
    CColumnDefList m_shownColumns;
    // The status text last set, for those who read it.
    CString m_strCounts;


private:
    void FirstTimeStep();
    void FillIndexBox();
    void OnIndexBoxChanged();
    void OnQuickSearchChanged();
    void SelectInBoxQuietly(CRecordIndex* index);
};
