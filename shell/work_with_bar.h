// The Work With bar: the left pane of the main frame. A caption " Work With:" and a
// drop-down list of the database's record types; below, the page of the chosen type.
// Choosing another type switches the page, remembers the choice for the database and lets
// the frame give the left pane the width last used for that type.
#pragma once

#include "ui/windows/combo_tab_container.h"

class CDocument;
class CRecordRegister;

// The left edge of the Work With list in the bar's client coordinates, published each time
// a bar makes its pages; the record lists line their own selector up with it when it is
// above 0.
extern int WorkWithComboLeft;

// The class of the page that shows one record type's records: the record list, a view of
// the database that answers CRecordListHost. The application sets it once at start-up,
// before the main frame is made; without it each page only names its type.
void SetRecordListPageClass(const CRuntimeClass* pageClass);
const CRuntimeClass* GetRecordListPageClass();

// The page of one record type in the bar while the program has no record list class: it
// names the type.
class CRecordTypePage : public CWnd {
    DECLARE_DYNCREATE(CRecordTypePage)
public:
    void OnPaint() override;
    int m_nRegister = -1;
    CString m_strName;

protected:
    // The tab container makes the page from its class and keeps only its window: the page
    // goes with its window, as views do.
    void PostNcDestroy() override { delete this; }
};

class CWorkWithBar : public CComboTabContainerWnd {
    DECLARE_DYNCREATE(CWorkWithBar)
public:
    CWorkWithBar();

    BOOL CreateControls() override;
    // One page and one entry per register of the document, in register order.
    void AddInitialPages(void* pContext) override;
    // Not while a form is being designed.
    BOOL CanChangePage(int nOldIndex, int nNewIndex) override;
    void OnPageChanged(int nOldIndex, int nNewIndex) override;
    void OnDestroy() override;

    // The database whose record types the bar shows: the document of the creation context.
    CDocument* m_pDocument = nullptr;
};

// The name the bar shows for a register: the register's title (its record type's plural
// name with every word capitalised), else the built-in name of the type.
CString RegisterDisplayName(int nRegister, CDocument* pDocument = nullptr);

// The register's icon value: the number of its list picture in the shared button images
// times 256 (bits 8 to 15 pick the picture); negative when the record type has none.
int RegisterIconValue(const CRecordRegister& reg);
