/*
 * Reads, compares and replaces the definition of a lookup database's default index, and runs the
 * wizard that edits it. DoModal copies the current definition into the three page editors, and on
 * IDOK gathers the edited copies and passes them to ApplySelectorListDefinition. That function
 * reads the index again and touches it and the document only if something differs. Whether or not
 * the result is accepted, the register's loaded records are trimmed once the wizard has closed.
 */
#include "lookups/lookupdb/selector_list.h"

#include "lookups/lookupdb/lookup_data_doc.h"
#include "platform/dialogs/propsheet.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/roles/field_match.h"
#include "values/terms_service.h"

BOOL GetSelectorListDefinition(CLookupDataDoc& doc, SelectorListDefinition& out)
{
    CRecordIndex* index = doc.m_register.GetIndex("");
    if (!index)
        return FALSE;
    // The index gives its criteria and sort order as references that may be of another type.
    // Casting pointers yields null in that case, so a default object is used, where a reference
    // cast would throw.
    const auto* criteria = dynamic_cast<const CSelectionCriteria*>(&index->GetCriteria());
    const auto* order = dynamic_cast<const CSortOrder*>(&index->GetSortOrder());
    out.criteria = criteria ? *criteria : CSelectionCriteria();
    out.sortOrder = order ? *order : CSortOrder();
    out.columns = index->m_columns;
    return TRUE;
}

BOOL SelectorListChanged(const SelectorListDefinition& before, const SelectorListDefinition& after)
{
    const int count = before.criteria.GetConditionCount();
    if (count != after.criteria.GetConditionCount())
        return TRUE;
    // Conditions are compared by position, so the same conditions in another order count as a
    // change.
    for (int i = 0; i < count; ++i) {
        const CFieldMatch* a = before.criteria.GetCondition(i);
        const CFieldMatch* b = after.criteria.GetCondition(i);
        if (!a || !b || !a->IsEqual(b))
            return TRUE;
    }
    // Only zero against non-zero matters: modes 1 and 2 count as equal, 0 and 1 do not.
    if ((before.criteria.m_nMode != 0) != (after.criteria.m_nMode != 0))
        return TRUE;
    if (!before.sortOrder.IsEqual(after.sortOrder))
        return TRUE;
    return !before.columns.IsEqual(after.columns);
}

BOOL ApplySelectorListDefinition(CLookupDataDoc& doc, const SelectorListDefinition& edited)
{
    SelectorListDefinition current;
    if (!GetSelectorListDefinition(doc, current))
        return FALSE;
    BOOL changed = FALSE;
    if (SelectorListChanged(current, edited)) {
        // Not null here, because the same lookup has just succeeded in GetSelectorListDefinition.
        CRecordIndex* index = doc.m_register.GetIndex("");
        doc.SetModifiedFlag(TRUE);
        index->Redefine(edited.sortOrder, edited.criteria, nullptr);
        index->m_columns = edited.columns;
        changed = TRUE;
    }
    doc.m_register.TrimLoadedRecords(FALSE);
    return changed;
}

BOOL CSelectorFieldsPage::OnInitDialog()
{
    // The editor gets its parent before the base class initialises the page, and is filled only
    // after that, when the page's controls exist.
    m_editor.m_pParent = GetSheet();
    CMyPropertyPage::OnInitDialog();
    m_editor.Fill(this);
    // FALSE tells the dialog manager not to set the default focus itself.
    return FALSE;
}

void CSelectorFieldsPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_editor.DoDataExchange(pDX);
}

CSelectorListSheet::CSelectorListSheet(const char* caption, UINT criteriaTemplate, const char* criteriaCaption,
                                       UINT sortTemplate, const char* sortCaption, UINT fieldsTemplate,
                                       const char* fieldsCaption, CWnd* parent)
    : CMyPropertySheet(caption, parent), m_criteriaPage(criteriaTemplate, CString(criteriaCaption)),
      m_sortPage(sortTemplate, CString(sortCaption)), m_fieldsPage(fieldsTemplate, CString(fieldsCaption))
{
    m_criteriaPage.m_editor.m_bAllowEmpty = TRUE;
    AddPage(&m_criteriaPage);
    AddPage(&m_sortPage);
    AddPage(&m_fieldsPage);
    // Shown one after the other: no Back on the first page, Finish on the last.
    PushWizardPages(this, &m_criteriaPage, &m_sortPage, &m_fieldsPage, static_cast<CMyPropertyPage*>(nullptr));
}

INT_PTR CSelectorListSheet::DoModal()
{
    SelectorListDefinition definition;
    // m_pDoc must be set before the call; without it, or without a default index, the wizard never
    // opens and the caller sees a cancel.
    if (!m_pDoc || !GetSelectorListDefinition(*m_pDoc, definition))
        return IDCANCEL;
    CRecordRegister* reg = &m_pDoc->m_register;
    // The editors need the register as well as the definition, and both are in place before the
    // pages are shown.
    m_criteriaPage.m_editor.SetRegister(reg);
    m_sortPage.m_editor.SetRegister(reg);
    m_fieldsPage.m_editor.m_pRegister = reg;
    m_criteriaPage.m_editor.m_criteria = definition.criteria;
    m_sortPage.m_editor.m_sortOrder = definition.sortOrder;
    m_fieldsPage.m_editor.m_columns = definition.columns;
    const INT_PTR result = CMyPropertySheet::DoModal();
    // The pages edit their own copies, so any other result drops the edits simply by not reading
    // them back.
    if (result == IDOK) {
        SelectorListDefinition edited;
        edited.criteria = m_criteriaPage.m_editor.m_criteria;
        edited.sortOrder = m_sortPage.m_editor.m_sortOrder;
        edited.columns = m_fieldsPage.m_editor.m_columns;
        ApplySelectorListDefinition(*m_pDoc, edited);
    } else {
        m_pDoc->m_register.TrimLoadedRecords(FALSE);
    }
    return result;
}

CSelectorListSheet* CreateBreedSelectorListSheet(CWnd* parent)
{
    // The sheet comes from new and is not deleted here, so it passes to the caller, who also has
    // to set m_pDoc before DoModal.
    return new CSelectorListSheet(ExpandedTerms("Configure ~Breeds~"), IDD_BREED_SELECTOR_CRITERIA,
                                  ExpandedTerms("~Breed~ Selector List - Selection Criteria"), IDD_BREED_SELECTOR_SORT,
                                  ExpandedTerms("~Breed~ Selector List - Sort Order"), IDD_BREED_SELECTOR_FIELDS,
                                  ExpandedTerms("~Breed~ Selector List - Displayed Fields"), parent);
}

CSelectorListSheet* CreateTitleSelectorListSheet(CWnd* parent)
{
    return new CSelectorListSheet(ExpandedTerms("Configure ~AnimalTitles~"), IDD_TITLE_SELECTOR_CRITERIA,
                                  ExpandedTerms("~AnimalTitle~ Selector List - Selection Criteria"),
                                  IDD_TITLE_SELECTOR_SORT, ExpandedTerms("~AnimalTitle~ Selector List - Sort Order"),
                                  IDD_TITLE_SELECTOR_FIELDS,
                                  ExpandedTerms("~AnimalTitle~ Selector List - Displayed Fields"), parent);
}
