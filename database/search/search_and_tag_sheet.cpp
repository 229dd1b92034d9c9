/*
 * Runs the search wizard on copies and hands the results back on OK. DoModal copies the sheet's
 * register, criteria, sort order and columns into the pages, lays out the wizard path and takes
 * the edited values back after IDOK. The columns page also reads the other two pages' editors
 * through its sheet pointer, to propose columns when it has none.
 */
#include "database/search/search_and_tag_sheet.h"

#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "store/roles/field_match.h"

IMPLEMENT_DYNAMIC(CSearchAndTagPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CSearchAndTagSheet, CMyPropertySheet)

// ---- The columns page ----------------------------------------------------------------------

CSearchAndTagPage::CSearchAndTagPage(UINT templateId, CSearchAndTagSheet* sheet)
    : CMyPropertyPage(templateId), m_pSearchSheet(sheet)
{
}

BOOL CSearchAndTagPage::OnInitDialog()
{
    // The base OnInitDialog loads the controls through DoDataExchange, as in MFC, so the chooser
    // is given its register and parent first.
    m_chooser.m_pRegister = m_pRegister;
    m_chooser.m_pParent = m_pSheet;
    CMyPropertyPage::OnInitDialog();
    m_chooser.Fill(this);
    return FALSE;
}

void CSearchAndTagPage::MakeDefaultColumns(CColumnDefList& columns, const CRecordRegister& reg, const CSortOrder& order,
                                           const CSelectionCriteria& criteria)
{
    const CFieldTable* table = reg.m_pFieldTable;
    if (!table)
        return;
    // A field is added once, and only when m_columnFields lists it: sorting by field 7 and
    // searching on 7 and 12 gives columns 7 and 12, if both are listed. Columns already present
    // stay in front.
    const auto offer = [&](int fieldId) {
        if (fieldId > 0 && columns.FindField(fieldId) < 0 && table->m_columnFields.IndexOf(fieldId) >= 0)
            columns.Add(CColumnDef(fieldId));
    };
    for (int k = 0; k < order.GetKeyCount(); ++k)
        offer(order.GetKeyField(k));
    for (int c = 0; c < criteria.GetConditionCount(); ++c)
        if (const CFieldMatch* match = criteria.GetCondition(c))
            offer(match->m_nFieldId);
}

void CSearchAndTagPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // The results show what they were sorted by and what was searched for, unless the
    // search already has columns of its own.
    if (!pDX->m_bSaveAndValidate && m_chooser.m_columns.GetSize() == 0 && m_pRegister && m_pSearchSheet)
        MakeDefaultColumns(m_chooser.m_columns, *m_pRegister, m_pSearchSheet->m_sortOrderPage.m_editor.m_sortOrder,
                           m_pSearchSheet->m_criteriaPage.m_editor.m_criteria);
    // The chooser's exchange follows the proposal so that the proposed columns are loaded with it.
    // They then count as the search's own: while any remain, later changes on the other pages do
    // not replace them.
    m_chooser.DoDataExchange(pDX);
}

// ---- The sheet -----------------------------------------------------------------------------

CSearchAndTagSheet::CSearchAndTagSheet(UINT captionId, UINT criteriaTemplate, UINT sortOrderTemplate,
                                       UINT columnsTemplate, CWnd* parent)
    : CMyPropertySheet(captionId, parent),
      m_sortOrderPage(sortOrderTemplate ? sortOrderTemplate : kSearchSortOrderPageTemplate),
      m_criteriaPage(criteriaTemplate ? criteriaTemplate : kSearchCriteriaPageTemplate),
      m_columnsPage(columnsTemplate ? columnsTemplate : kSearchColumnsPageTemplate, this)
{
    // These calls set the page order; the members are declared in another order, with the sort
    // order page first.
    AddPage(&m_criteriaPage);
    AddPage(&m_sortOrderPage);
    AddPage(&m_columnsPage);
    SetWizardMode();
}

INT_PTR CSearchAndTagSheet::DoModal()
{
    m_criteriaPage.m_editor.SetRegister(m_pRegister);
    m_sortOrderPage.m_editor.SetRegister(m_pRegister);
    m_columnsPage.m_pRegister = m_pRegister;
    // These copies overwrite whatever the pages kept from an earlier run, cancelled edits
    // included.
    m_criteriaPage.m_editor.m_criteria = m_criteria;
    m_sortOrderPage.m_editor.m_sortOrder = m_sortOrder;
    m_columnsPage.m_chooser.m_columns = m_columns;
    // One path through the three pages: Back and Next between them, Finish on the last.
    m_path.clear();
    PushWizardPages(this, &m_criteriaPage, &m_sortOrderPage, &m_columnsPage, static_cast<CMyPropertyPage*>(nullptr));
    const INT_PTR result = CMyPropertySheet::DoModal();
    if (result == IDOK) {
        m_criteria = m_criteriaPage.m_editor.m_criteria;
        m_sortOrder = m_sortOrderPage.m_editor.m_sortOrder;
        m_columns = m_columnsPage.m_chooser.m_columns;
    }
    return result;
}
