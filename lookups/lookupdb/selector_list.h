// The selector list of a lookup database: the register's default index (the one with the
// empty key), which drops down from the lookup select buttons. The user decides which
// records it shows, in which order and with which columns.
#pragma once

#include "database/indexes/column_editor.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/selection_criteria_editor.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/sort_order_editor.h"
#include "store/indexes/column_def.h"
#include "ui/windows/my_property_sheet.h"

class CLookupDataDoc;

// What the selector list is made of.
struct SelectorListDefinition {
    CSelectionCriteria criteria;
    CSortOrder sortOrder;
    CColumnDefList columns;
};

// The selector list's current definition; FALSE when the register has no selector list.
BOOL GetSelectorListDefinition(CLookupDataDoc& doc, SelectorListDefinition& out);
// Whether two definitions differ: the conditions element by element, the matching (only
// whether it is restrictive or relaxed), the sort keys and the columns.
BOOL SelectorListChanged(const SelectorListDefinition& before, const SelectorListDefinition& after);
// Applies an edited definition. Nothing happens when nothing changed; otherwise the
// document is marked modified and the index is redefined, rebuilt and given the columns.
// Loaded records beyond the register's limit are dropped afterwards either way. TRUE when
// the selector list changed.
BOOL ApplySelectorListDefinition(CLookupDataDoc& doc, const SelectorListDefinition& edited);

// The wizard in which the user configures the selector list: selection criteria, sort
// order, displayed fields, in that order.

constexpr UINT IDD_BREED_SELECTOR_FIELDS = 822;
constexpr UINT IDD_BREED_SELECTOR_SORT = 823;
constexpr UINT IDD_BREED_SELECTOR_CRITERIA = 826;
constexpr UINT IDD_TITLE_SELECTOR_FIELDS = 878;
constexpr UINT IDD_TITLE_SELECTOR_SORT = 879;
constexpr UINT IDD_TITLE_SELECTOR_CRITERIA = 881;

class CSelectorFieldsPage : public CMyPropertyPage {
public:
    CSelectorFieldsPage(UINT templateId, const CString& caption) : CMyPropertyPage(templateId, caption) { }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CColumnEditor m_editor;
};

class CSelectorListSheet : public CMyPropertySheet {
public:
    CSelectorListSheet(const char* caption, UINT criteriaTemplate, const char* criteriaCaption, UINT sortTemplate,
                       const char* sortCaption, UINT fieldsTemplate, const char* fieldsCaption, CWnd* parent);
    // Loads the pages from the selector list, runs the wizard and applies a changed result.
    INT_PTR DoModal() override;

    CLookupDataDoc* m_pDoc = nullptr;
    CSelectionCriteriaPage m_criteriaPage;
    CSortOrderPage m_sortPage;
    CSelectorFieldsPage m_fieldsPage;
};

// The breed database's sheet, texts expanded.
CSelectorListSheet* CreateBreedSelectorListSheet(CWnd* parent);
// The animal-title database's sheet, texts expanded.
CSelectorListSheet* CreateTitleSelectorListSheet(CWnd* parent);
