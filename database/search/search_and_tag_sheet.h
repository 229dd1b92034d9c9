// The "Search Parameters" wizard: which records a search finds (its criteria), in which
// order the results are listed and in which columns they are shown. The record list's
// Search command and the properties of a favourite search run it on copies of their
// settings; the pages edit copies and only OK hands them back to the sheet's members.
#pragma once

#include "database/indexes/column_editor.h"
#include "database/indexes/selection_criteria_editor.h"
#include "database/indexes/sort_order_editor.h"
#include "ui/windows/my_property_sheet.h"

class CRecordRegister;
class CSearchAndTagSheet;

// Template of the results' "Displayed Columns" page.
constexpr UINT kSearchColumnsPageTemplate = 601;

// The third page: the columns of the results, in the column chooser of the record lists.
class CSearchAndTagPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CSearchAndTagPage)
public:
    CSearchAndTagPage(UINT templateId, CSearchAndTagSheet* sheet);

    // The chooser takes the page's register, then it is filled once the controls are
    // bound; the available list keeps the focus.
    BOOL OnInitDialog() override;
    // Loading with no columns yet proposes the sort fields, then the searched fields (each
    // once, only those the record type shows in lists); saving refuses an empty choice.
    void DoDataExchange(CDataExchange* pDX) override;

    // The proposed columns for a search in that order and on those criteria.
    static void MakeDefaultColumns(CColumnDefList& columns, const CRecordRegister& reg, const CSortOrder& order,
                                   const CSelectionCriteria& criteria);

    CColumnEditor m_chooser;
    CRecordRegister* m_pRegister = nullptr;
    CSearchAndTagSheet* m_pSearchSheet;
};

class CSearchAndTagSheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CSearchAndTagSheet)
public:
    // "Search Parameters".
    static constexpr UINT kCaptionId = 2015;

    // A template id of 0 takes the search sheet's own page (criteria 603, sort order 602,
    // columns 601). The pages run as a wizard in that order.
    explicit CSearchAndTagSheet(UINT captionId = kCaptionId, UINT criteriaTemplate = 0, UINT sortOrderTemplate = 0,
                                UINT columnsTemplate = 0, CWnd* parent = nullptr);

    // The creator fills the criteria (with their matching mode), the sort order and the
    // columns and sets the register first. IDOK (the wizard finished) copies what the
    // pages hold back into them; any other result leaves them as they were.
    INT_PTR DoModal() override;

    CSortOrder m_sortOrder;
    CSortOrderPage m_sortOrderPage;
    CSelectionCriteria m_criteria;
    CSelectionCriteriaPage m_criteriaPage;
    CColumnDefList m_columns;
    CSearchAndTagPage m_columnsPage;
    CRecordRegister* m_pRegister = nullptr;
};
