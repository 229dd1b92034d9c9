// The drop-down record list of the record selectors: one line of text per record of an
// index (its sort fields, then its columns), records that must not be chosen shown but not
// selectable, and a search as the user types the beginning of a name. Its popup form opens
// under the selector field and posts the chosen record (or none) to its owner once.
#pragma once

#include "controls/popup_wnd.h"
#include "lists/listwnd/list_wnd.h"
#include "store/records/record_number_array.h"

#include <functional>
#include <utility>

class CRecordIndex;
class CRecordRegister;

class CRecordDropList : public CListWnd {
    DECLARE_DYNAMIC(CRecordDropList)
public:
    static constexpr LONG kNoRecord = 0x100000;

    // The index and the records that cannot be chosen. The selected record is the one given
    // when the index lists it and it may be chosen, else the first that may; TRUE when one
    // is selected.
    BOOL SetIndex(CRecordIndex* index, LONG record, const CRecordNumberArray* excluded);
    // A row of the list font's height across the client width, then Refresh.
    void Layout();
    // The row count from the index, the selected record's row current and in view.
    void Refresh();
    // The typed text with ch added searched as the beginning of the first sort field; a
    // match becomes current and the text is kept; no match beeps and keeps the old text.
    BOOL TypeChar(char ch);
    // The line of a row: the index's sort fields that are not columns, then its columns,
    // the texts that are not empty joined with ", " (a title and the name joined by a blank).
    // With showsName, whether the line holds the animal's name; with keyAt, where the text of
    // the index's first sort field begins in the line (-1 when the line does not show it).
    CString GetLineText(int row, BOOL* showsName = nullptr, int* keyAt = nullptr);
    // The part of the current row's line marked as typed: its start and length, 0 when none.
    std::pair<int, int> GetTypedMark(int row);

    CRecordRegister* GetRegister() const;
    BOOL IsExcluded(LONG n) const;

    void DrawItem(CDC* pDC, const CRect& rect, int index, BOOL isCurrent) override;
    BOOL IsItemSelectable(int index) override;
    // With the design guard set, the selection stays while a form is being designed.
    BOOL CanChangeSelection(CString& message) override;
    void OnSelChanged() override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // In the popup a click chooses: the press makes its row current and the release on
    // that same row accepts it.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

    CRecordIndex* m_pIndex = nullptr;
    // The current row when the left button went down in the popup; -1 when none.
    int m_nPressedRow = -1;
    CRecordNumberArray m_excluded;
    // Records that cannot be chosen for a reason the creator asks about row by row (set
    // before SetIndex); greyed and passed over as the excluded ones are.
    std::function<BOOL(LONG)> m_refuses;
    LONG m_nSelectedRecord = kNoRecord;
    CString m_strTyped;
    BOOL m_bDesignGuard = 0;
    BOOL m_bFirstColumnOnly = 0;
};

// The popup form of the drop-down list: made on the heap by the selector, it deletes itself
// when its window goes. Choosing posts WM_POPUP_ACCEPTED (0, the record) to the owner,
// closing without a choice WM_POPUP_CANCELLED (0, 0); only the first of them.
class CRecordDropPopup : public CPopupWnd {
public:
    CRecordDropPopup();
    // Shows the list of the index at (left, top) under a field whose top is anchorTop, at
    // most maxHeight high and width wide, moved to stay on the screen's work area (above
    // the field when it would pass the bottom). FALSE when the window cannot be made.
    BOOL Create(CWnd* owner, int left, int top, int anchorTop, int width, int maxHeight, CRecordIndex* index,
                LONG record, const CRecordNumberArray* excluded, char firstChar, BOOL firstColumnOnly);

    void Accept() override;
    void Cancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;

    // Where a popup of that size goes: below the anchor, moved left and up to stay inside
    // the work area, above the anchor when it would pass the bottom.
    static CRect Place(const CRect& workArea, int left, int top, int anchorTop, int width, int height);

    CRecordDropList m_list;
};
