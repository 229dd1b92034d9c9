// What the database document needs of the list that shows one register's records: the
// record lists live in a layer above the document, so the document reaches them through
// this interface. The main frame shows one such list per register, each a page of one
// page container (the register-view container).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordIndex;
class CRecordRegister;
class CView;

class CRecordListHost {
public:
    virtual ~CRecordListHost() = default;

    // The register the list shows; null before it was given one. Its maker gives it right
    // after making the list, before the list's first update.
    virtual CRecordRegister* GetListRegister() const = 0;
    virtual void SetListRegister(CRecordRegister* reg) = 0;
    // The list's own view window.
    virtual CView* GetListViewWindow() = 0;
    // The active index, null when there is none.
    virtual CRecordIndex* GetActiveIndex() = 0;
    // The internal name of the index chosen in the list's index box.
    virtual CString GetChosenIndexName() = 0;
    // The record of the current row, 0x100000 when none.
    virtual LONG GetSelectedRecord() = 0;
    // The index box shows the named index, without the list reacting to it as to a choice.
    virtual void SelectIndexQuietly(const char* indexName) = 0;
    // The list forgets its current row (it starts at its first row when refreshed).
    virtual void DropRowSelection() = 0;
    // The rows again from the active index, the counts and the companion page.
    virtual void RefreshRows() = 0;
    virtual void UpdateCounts() = 0;
    // The keyboard focus to the list itself.
    virtual void FocusList() = 0;
    // The list's quick search emptied and given the keyboard focus.
    virtual void FocusQuickSearch() = 0;
    // The index choice is refilled at the list's next update.
    virtual void MarkIndexListChanged() = 0;
};
