/*
 * Loads one index of a register into editable copies, checks the names typed for it, and carries
 * out the chosen path on the register. SetIndex has to come first, because Apply finds the index
 * again through the register and internal name stored there. The name checks leave accepted text
 * in m_strNewName, which Apply uses when it creates or renames. Apply tests the wizard choice
 * first and turns to the configuration choice only when neither deletion nor creation was chosen.
 */
#include "database/indexes/index_configuration.h"

#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/messages/message_functions.h"

#include <memory>

namespace {

// A null name counts as empty. The length is taken after trimming, so 50 characters between blanks
// pass and 51 fail; out holds the trimmed text even when the check fails.
BOOL TrimmedName(const char* name, CString& out, CString& error)
{
    out = name ? name : "";
    out.Trim();
    if (out.IsEmpty() || out.GetLength() > CIndexConfiguration::kMaxNameLength) {
        error.Format("Please enter between %d and %d characters.", 1, CIndexConfiguration::kMaxNameLength);
        return FALSE;
    }
    return TRUE;
}

void UpdateViews(CRecordRegister& reg)
{
    if (reg.m_pDocument)
        reg.m_pDocument->UpdateViewsQuietly();
}

} // namespace

BOOL CIndexConfiguration::SetIndex(CRecordRegister* reg, const char* internalName)
{
    // The register is stored before the lookup, so after a failed call it is the new one while the
    // names and settings are still the earlier ones.
    m_pRegister = reg;
    CRecordIndex* index = reg ? reg->GetIndex(internalName) : nullptr;
    if (!index)
        return FALSE;
    m_strInternalName = index->m_strName;
    m_strDisplayName = index->m_strDescription;
    // An index lacking either name cannot be deleted, nor can "subset" in any mix of case.
    // CanRename applies the "subset" test alone.
    m_bDeletable = !index->m_strDescription.IsEmpty() && !index->m_strName.IsEmpty() &&
        index->m_strName.CompareNoCase("subset") != 0;
    m_bStandard = index->m_bStandard;
    // If the index holds another class of sort order or criteria, the cast gives null and the
    // member keeps its previous value.
    if (const auto* order = dynamic_cast<const CSortOrder*>(&index->GetSortOrder()))
        m_sortOrder = *order;
    if (const auto* criteria = dynamic_cast<const CSelectionCriteria*>(&index->GetCriteria()))
        m_criteria = *criteria;
    m_columns = index->m_columns;
    m_bNameEntered = 0;
    return TRUE;
}

std::vector<UINT> CIndexConfiguration::GetPath() const
{
    // Deleting and creating settle the path alone; otherwise the configuration choice decides, and
    // an unknown one gets the columns path. CIndexSheet's constructor sets up the same page orders
    // as branches, so the two must change together.
    switch (m_nWizardChoice) {
    case DeleteIndex:
        return {kIndexPageDelete};
    case CreateIndex:
        return {kIndexPageNew, kIndexPageCriteria, kIndexPageSortOrder, kIndexPageColumns};
    default:
        break;
    }
    switch (m_nConfigChoice) {
    case ChangeOrderAndCriteria:
        return {kIndexPageConfiguration, kIndexPageCriteria, kIndexPageSortOrder};
    case RenameIndex:
        return {kIndexPageConfiguration, kIndexPageRename};
    default:
        return {kIndexPageConfiguration, kIndexPageColumns};
    }
}

BOOL CIndexConfiguration::AcceptNewName(const char* name, CString& error)
{
    CString trimmed;
    if (!TrimmedName(name, trimmed, error))
        return FALSE;
    if (m_pRegister && m_pRegister->FindIndexByDescription(trimmed, nullptr)) {
        error = "There is already an index with this name.\n\nPlease choose a different name.";
        return FALSE;
    }
    // Reached only after both checks, so a refused name leaves the earlier one in place. The flag
    // makes GetShownName switch to the new name.
    m_strNewName = trimmed;
    m_bNameEntered = 1;
    return TRUE;
}

BOOL CIndexConfiguration::AcceptRename(const char* name, CString& error)
{
    CString trimmed;
    if (!TrimmedName(name, trimmed, error))
        return FALSE;
    // m_bNameEntered is not set here, so accepting a rename does not change the name the pages
    // show.
    m_strNewName = trimmed;
    return TRUE;
}

void CIndexConfiguration::StartNewIndex()
{
    m_sortOrder.RemoveAll();
    m_criteria.RemoveAll();
    // RemoveAll leaves the mode as it was, so it has to be set separately.
    m_criteria.m_nMode = CSelectionCriteria::kRelaxed;
    m_columns.RemoveAll();
}

BOOL CIndexConfiguration::Apply()
{
    if (!m_pRegister)
        return FALSE;
    CRecordRegister& reg = *m_pRegister;
    if (m_nWizardChoice == DeleteIndex) {
        const BOOL removed = reg.RemoveIndex(m_strInternalName, TRUE);
        if (!removed) {
            // Nothing was deleted: the list keeps showing the index it showed.
            ErrorBox(nullptr, 0, "Failed to delete index");
            return FALSE;
        }
        // The list falls back to the index of all records.
        reg.SaveActiveIndexName("");
        reg.m_bIndexesModified = 1;
        reg.m_bIndexListChanged = 1;
        UpdateViews(reg);
        return TRUE;
    }
    if (m_nWizardChoice == CreateIndex) {
        const CString name = reg.MakeUniqueIndexName();
        auto index = std::make_unique<CRecordIndex>(name, m_strNewName, &reg, m_sortOrder, m_criteria, FALSE, FALSE,
                                                    kUserIndexImage, &m_columns);
        index->m_bDeletable = 1;
        // Taken before the move, which leaves the unique_ptr empty; the rebuild below still needs
        // the object.
        CRecordIndex* added = index.get();
        reg.AddIndex(std::move(index), CRecordRegister::kIndexNoBuild);
        reg.SaveActiveIndexName(name);
        reg.m_bIndexesModified = 1;
        reg.m_bIndexListChanged = 1;
        added->Rebuild(nullptr, nullptr);
        UpdateViews(reg);
        return TRUE;
    }
    // Adjusting needs a choice from the configuration page. Without this test the default,
    // AdjustColumns, would be carried out unasked.
    if (!m_bConfigChosen)
        return FALSE;
    CRecordIndex* index = reg.GetIndex(m_strInternalName);
    if (!index)
        return FALSE;
    if (m_nConfigChoice == ChangeOrderAndCriteria) {
        if (m_bStandard &&
            !AskYesNoDefaultNo(nullptr, 0,
                               "Index '%s' is a standard index that was provided when the database was created. In "
                               "normal use, you would not want to modify the sort order or selection criteria of "
                               "this index.\n\nAre you sure you want to proceed with these changes?",
                               m_strDisplayName.GetString()))
            return FALSE;
        index->Redefine(m_sortOrder, m_criteria, nullptr);
        if (reg.m_pDocument)
            reg.m_pDocument->SetModifiedFlag(TRUE);
        UpdateViews(reg);
        return TRUE;
    }
    if (m_nConfigChoice == RenameIndex) {
        if (m_bStandard &&
            !AskYesNoDefaultNo(nullptr, 0,
                               "Index '%s' is a standard index that was provided when the database was created. In "
                               "normal use, you would not want to rename this index.\n\nAre you sure you want to "
                               "rename it?",
                               m_strDisplayName.GetString()))
            return FALSE;
        const BOOL renamed = reg.SetIndexDescription(m_strInternalName, m_strNewName);
        if (!renamed)
            ErrorBox(nullptr, 0, "Failed to rename index");
        reg.m_bIndexesModified = 1;
        reg.m_bIndexListChanged = 1;
        UpdateViews(reg);
        return renamed;
    }
    if (m_nConfigChoice == AdjustColumns) {
        // Columns are replaced without the question that standard indexes get for the other two
        // adjustments.
        index->m_columns = m_columns;
        if (reg.m_pDocument)
            reg.m_pDocument->SetModifiedFlag(TRUE);
        UpdateViews(reg);
        return TRUE;
    }
    return FALSE;
}
