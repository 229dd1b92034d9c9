// The index wizard: a branching sheet through which the user adjusts the active index of a
// register (its columns, its sort order and criteria, or its name), deletes it, or creates
// a new index. The pages edit copies; only Finish changes the register (CIndexSheet::Apply,
// which carries out the chosen path through CIndexConfiguration).
#pragma once

#include "database/indexes/column_editor.h"
#include "database/indexes/index_configuration.h"
#include "database/indexes/selection_criteria_editor.h"
#include "database/indexes/sort_order_editor.h"
#include "ui/windows/my_property_sheet.h"

class CIndexSheet;
class CRecordRegister;

// Control ids of the wizard's pages.
enum : int {
    IDC_INDEX_NAME = 39795,
    IDC_NEW_INDEX_NAME = 39796,
    IDC_RENAMED_INDEX_NAME = 39797,
    IDC_INDEX_CHOICE_2 = 40026,
    IDC_INDEX_CHOICE_3 = 40027,
};

// The two choice pages; both show the index's name.
class CIndexPageBase : public CWizardBranchPage {
public:
    CIndexPageBase(UINT templateId, CIndexSheet* sheet);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Exchanges the choice; a name typed on the New Index page counts only until the user
    // is back on one of these pages.
    void DoDataExchange(CDataExchange* pDX) override;

    CIndexSheet* m_pIndexSheet;
};

// The first page: adjust, delete or create.
class CIndexWizardPage : public CIndexPageBase {
public:
    explicit CIndexWizardPage(CIndexSheet* sheet) : CIndexPageBase(kIndexPageWizard, sheet) { }
    BOOL OnInitDialog() override;
    void OnBranchChosen(int choice) override;
};

// What to adjust in the active index: columns, sort order and criteria, or the name.
class CIndexConfigPage : public CIndexPageBase {
public:
    explicit CIndexConfigPage(CIndexSheet* sheet) : CIndexPageBase(kIndexPageConfiguration, sheet) { }
    BOOL OnInitDialog() override;
};

// The other pages of the sheet's own: they show the index's name.
class CIndexPage : public CMyPropertyPage {
public:
    CIndexPage(UINT templateId, CIndexSheet* sheet);
    BOOL OnSetActive() override;

    CIndexSheet* m_pIndexSheet;
};

class CNewIndexPage : public CIndexPage {
public:
    explicit CNewIndexPage(CIndexSheet* sheet) : CIndexPage(kIndexPageNew, sheet) { }
    // Leaving the page: 1 to 50 characters and no index of that display name.
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strName;
};

class CDeleteIndexPage : public CIndexPage {
public:
    explicit CDeleteIndexPage(CIndexSheet* sheet) : CIndexPage(kIndexPageDelete, sheet) { }
};

class CRenameIndexPage : public CIndexPage {
public:
    explicit CRenameIndexPage(CIndexSheet* sheet) : CIndexPage(kIndexPageRename, sheet) { }
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strName;
};

class CDisplayedColumnsPage : public CIndexPage {
public:
    explicit CDisplayedColumnsPage(CIndexSheet* sheet) : CIndexPage(kIndexPageColumns, sheet) { }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CColumnEditor m_editor;
};

// The sort order of the index; at least one field.
class CIndexSortOrderPage : public CSortOrderPage {
public:
    explicit CIndexSortOrderPage(CIndexSheet* sheet);
    BOOL OnSetActive() override;

    CIndexSheet* m_pIndexSheet;
};

// The criteria of the index; an index may have none (it lists every record).
class CIndexCriteriaPage : public CSelectionCriteriaPage {
public:
    explicit CIndexCriteriaPage(CIndexSheet* sheet);
    BOOL OnSetActive() override;

    CIndexSheet* m_pIndexSheet;
};

class CIndexSheet : public CMyPropertySheet {
public:
    // The caption string of the sheet.
    static constexpr UINT kCaptionId = 2009;

    explicit CIndexSheet(UINT captionId = kCaptionId, CWnd* parent = nullptr);

    // Loads the pages from the register's index of that internal name (ignoring case);
    // FALSE when the register has no such index.
    BOOL SetIndex(CRecordRegister* reg, const char* internalName);
    // The path starts at the first page.
    void StartAtWizardPage();
    // Runs the wizard; IDOK when the user finished it.
    INT_PTR DoModal() override;
    // Carries out what the user finished with; FALSE when nothing changed (or the wizard
    // was not finished).
    BOOL Apply();

    // The name the pages show: the new name once the New Index page accepted it.
    CString GetShownName() const { return m_config.GetShownName(); }
    // Fills the editing pages for the path chosen on the first page: the active index's
    // settings for an adjustment, empty ones for a new index. Pages already shown for the
    // other path are rebuilt when next shown.
    void PrepareEditingPages(BOOL newIndex);

    CIndexConfiguration m_config;
    CIndexConfigPage m_configPage;
    CIndexWizardPage m_wizardPage;
    CIndexSortOrderPage m_sortOrderPage;
    CIndexCriteriaPage m_criteriaPage;
    CDisplayedColumnsPage m_columnsPage;
    CDeleteIndexPage m_deletePage;
    CRenameIndexPage m_renamePage;
    CNewIndexPage m_newPage;

private:
    BOOL m_bFinished = FALSE;
    // TRUE while the editing pages hold the empty settings of a new index.
    BOOL m_bPagesForNewIndex = FALSE;
    // The index's own settings, to go back to when the user leaves the new index's path.
    CSortOrder m_indexSortOrder;
    CSelectionCriteria m_indexCriteria;
    CColumnDefList m_indexColumns;
};

// The record list's Index Wizard command: runs the sheet on the register's index of that
// internal name and applies what the user finished with. FALSE when nothing changed.
BOOL RunIndexWizard(CRecordRegister* reg, const char* internalName, CWnd* parent = nullptr);
