// What the index wizard edits and how its choices are carried out: adjusting the active
// index (its sort order and criteria, or its name), deleting it, or creating a new index.
// The wizard's pages edit these values; Apply changes the register only at the end.
#pragma once

#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/indexes/column_def.h"

#include <vector>

class CRecordRegister;

// The wizard's page templates, in the order the sheet holds them.
enum IndexWizardPage : UINT {
    kIndexPageConfiguration = 542,
    kIndexPageColumns = 543,
    kIndexPageSortOrder = 544,
    kIndexPageDelete = 545,
    kIndexPageCriteria = 546,
    kIndexPageNew = 547,
    kIndexPageRename = 548,
    kIndexPageWizard = 549,
};

class CIndexConfiguration {
public:
    // The first page's choices and the configuration page's.
    enum WizardChoice { AdjustIndex = 0, DeleteIndex = 1, CreateIndex = 2 };
    enum ConfigChoice { AdjustColumns = 0, ChangeOrderAndCriteria = 1, RenameIndex = 2 };

    // Loads the register's index of that internal name; false when there is none.
    BOOL SetIndex(CRecordRegister* reg, const char* internalName);

    // The pages of the chosen path after the first page, in order; the last one ends the
    // wizard with Finish.
    std::vector<UINT> GetPath() const;
    BOOL CanDelete() const { return m_bDeletable; }
    BOOL CanRename() const { return m_strInternalName.CompareNoCase("subset") != 0; }
    // The name the pages show: the new one once entered, else the active index's.
    CString GetShownName() const { return m_bNameEntered ? m_strNewName : m_strDisplayName; }

    // Leaving the New Index page: the name trimmed, 1 to 50 characters, and no index with
    // that display name; the error text otherwise.
    BOOL AcceptNewName(const char* name, CString& error);
    // Leaving the Rename Index page: 1 to 50 characters after trimming.
    BOOL AcceptRename(const char* name, CString& error);
    // The New Index page starts from empty settings: no keys, relaxed empty criteria, no
    // columns.
    void StartNewIndex();

    // Carries out the chosen path; false when nothing changed (a refused question, a
    // failed deletion or rename, or a path that changes nothing). Failures are reported.
    BOOL Apply();

    static constexpr int kMaxNameLength = 50;
    static constexpr int kUserIndexImage = 36;

    CRecordRegister* m_pRegister = nullptr;
    CString m_strInternalName;
    CString m_strDisplayName;
    CString m_strNewName;
    BOOL m_bNameEntered = 0;
    BOOL m_bDeletable = 0;
    BOOL m_bStandard = 0;
    int m_nWizardChoice = AdjustIndex;
    int m_nConfigChoice = AdjustColumns;
    // Set when the user went on past the first page's adjust choice.
    BOOL m_bConfigChosen = 0;
    CSortOrder m_sortOrder;
    CSelectionCriteria m_criteria;
    CColumnDefList m_columns;
};
