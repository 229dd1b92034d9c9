/*
 * Wires the wizard's pages into branches, keeps their editors filled for the chosen path, and
 * hands the result to CIndexConfiguration. RunIndexWizard shows the required order: SetIndex,
 * StartAtWizardPage, DoModal, then Apply. The criteria, sort order and columns pages serve both
 * the adjust and the create path, so PrepareEditingPages swaps their contents when the user moves
 * between the two. The pages reach the shared configuration through their sheet pointer, for the
 * name they show and the names they check.
 */
#include "database/indexes/index_sheet.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/ddx.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

namespace {

// Does nothing when the page has no window yet, has no sheet, or its template lacks the name
// control, so callers need not test for these.
void ShowIndexName(CWnd* page, const CIndexSheet* sheet)
{
    if (page->GetSafeHwnd() && sheet && page->GetDlgItem(IDC_INDEX_NAME))
        page->SetDlgItemText(IDC_INDEX_NAME, sheet->GetShownName());
}

void EnableChoice(CWnd* page, int id, BOOL enable)
{
    if (CWnd* button = page->GetDlgItem(id))
        button->EnableWindow(enable);
}

} // namespace

// ---- The choice pages ----------------------------------------------------------------

CIndexPageBase::CIndexPageBase(UINT templateId, CIndexSheet* sheet)
    : CWizardBranchPage(templateId), m_pIndexSheet(sheet)
{
}

BOOL CIndexPageBase::OnInitDialog()
{
    const BOOL result = CWizardBranchPage::OnInitDialog();
    ShowIndexName(this, m_pIndexSheet);
    // A choice without pages to follow is not offered.
    const int choices[] = {IDC_WIZARD_CHOICE, IDC_INDEX_CHOICE_2, IDC_INDEX_CHOICE_3};
    // The position in choices is the branch number: IDC_INDEX_CHOICE_2 stands at 1, which is
    // DeleteIndex on the first page and ChangeOrderAndCriteria on the configuration page. A new
    // enum value or control must keep this match.
    for (int i = 0; i < 3; ++i)
        if (size_t(i) >= m_branches.size() || m_branches[size_t(i)].m_pages.empty())
            EnableChoice(this, choices[i], FALSE);
    return result;
}

BOOL CIndexPageBase::OnSetActive()
{
    // Written on each activation, because the name to show can change between two visits to the
    // page.
    ShowIndexName(this, m_pIndexSheet);
    return CWizardBranchPage::OnSetActive();
}

void CIndexPageBase::DoDataExchange(CDataExchange* pDX)
{
    CWizardBranchPage::DoDataExchange(pDX);
    // Cleared whether the exchange loads or saves, so GetShownName returns to the active index's
    // name. The New Index page sets it again when its name is accepted.
    if (m_pIndexSheet)
        m_pIndexSheet->m_config.m_bNameEntered = 0;
}

BOOL CIndexWizardPage::OnInitDialog()
{
    const BOOL result = CIndexPageBase::OnInitDialog();
    // The index of all records and the search results cannot be deleted.
    if (m_pIndexSheet && !m_pIndexSheet->m_config.CanDelete())
        EnableChoice(this, IDC_INDEX_CHOICE_2, FALSE);
    return result;
}

void CIndexWizardPage::OnBranchChosen(int choice)
{
    // Deleting counts as "not new", just like adjusting, so moving between those two keeps what
    // the editing pages hold.
    if (m_pIndexSheet)
        m_pIndexSheet->PrepareEditingPages(choice == CIndexConfiguration::CreateIndex);
}

BOOL CIndexConfigPage::OnInitDialog()
{
    const BOOL result = CIndexPageBase::OnInitDialog();
    // The search results keep their own name.
    if (m_pIndexSheet && !m_pIndexSheet->m_config.CanRename())
        EnableChoice(this, IDC_INDEX_CHOICE_3, FALSE);
    return result;
}

// ---- The other pages -----------------------------------------------------------------

CIndexPage::CIndexPage(UINT templateId, CIndexSheet* sheet) : CMyPropertyPage(templateId), m_pIndexSheet(sheet)
{
}

BOOL CIndexPage::OnSetActive()
{
    ShowIndexName(this, m_pIndexSheet);
    return CMyPropertyPage::OnSetActive();
}

void CNewIndexPage::DoDataExchange(CDataExchange* pDX)
{
    CIndexPage::DoDataExchange(pDX);
    // This checks the length when saving; AcceptNewName then trims and measures again and adds the
    // test for a duplicate, which needs the register.
    DDX_TrimmedText(pDX, IDC_NEW_INDEX_NAME, m_strName, 1, CIndexConfiguration::kMaxNameLength);
    if (!pDX->m_bSaveAndValidate || !m_pIndexSheet)
        return;
    CString error;
    if (!m_pIndexSheet->m_config.AcceptNewName(m_strName, error)) {
        ErrorBox(nullptr, 0, "%s", error.GetString());
        // The control is named before Fail so that the focus can go back to the field that was
        // refused.
        pDX->PrepareEditCtrl(IDC_NEW_INDEX_NAME);
        pDX->Fail();
    }
}

void CRenameIndexPage::DoDataExchange(CDataExchange* pDX)
{
    CIndexPage::DoDataExchange(pDX);
    DDX_TrimmedText(pDX, IDC_RENAMED_INDEX_NAME, m_strName, 1, CIndexConfiguration::kMaxNameLength);
    if (!pDX->m_bSaveAndValidate || !m_pIndexSheet)
        return;
    CString error;
    // Unlike the New Index page, this check covers the length alone and leaves the shown name
    // unchanged.
    if (!m_pIndexSheet->m_config.AcceptRename(m_strName, error)) {
        ErrorBox(nullptr, 0, "%s", error.GetString());
        pDX->PrepareEditCtrl(IDC_RENAMED_INDEX_NAME);
        pDX->Fail();
    }
}

BOOL CDisplayedColumnsPage::OnInitDialog()
{
    // The editor gets its register and parent before the base call, because in MFC that call runs
    // the first data exchange, which reaches the editor.
    if (m_pIndexSheet)
        m_editor.m_pRegister = m_pIndexSheet->m_config.m_pRegister;
    m_editor.m_pParent = m_pSheet;
    const BOOL result = CIndexPage::OnInitDialog();
    ShowIndexName(this, m_pIndexSheet);
    m_editor.Fill(this);
    (void)result;
    return FALSE; // the available list has the focus
}

void CDisplayedColumnsPage::DoDataExchange(CDataExchange* pDX)
{
    CIndexPage::DoDataExchange(pDX);
    m_editor.DoDataExchange(pDX);
}

CIndexSortOrderPage::CIndexSortOrderPage(CIndexSheet* sheet) : CSortOrderPage(kIndexPageSortOrder), m_pIndexSheet(sheet)
{
}

BOOL CIndexSortOrderPage::OnSetActive()
{
    ShowIndexName(this, m_pIndexSheet);
    return CSortOrderPage::OnSetActive();
}

CIndexCriteriaPage::CIndexCriteriaPage(CIndexSheet* sheet)
    : CSelectionCriteriaPage(kIndexPageCriteria), m_pIndexSheet(sheet)
{
    // With no conditions the editor then asks for confirmation instead of refusing, though
    // restrictive matching without conditions is still refused.
    m_editor.m_bAllowEmpty = TRUE;
}

BOOL CIndexCriteriaPage::OnSetActive()
{
    ShowIndexName(this, m_pIndexSheet);
    return CSelectionCriteriaPage::OnSetActive();
}

// ---- The sheet -----------------------------------------------------------------------

CIndexSheet::CIndexSheet(UINT captionId, CWnd* parent)
    : CMyPropertySheet(captionId, parent), m_configPage(this), m_wizardPage(this), m_sortOrderPage(this),
      m_criteriaPage(this), m_columnsPage(this), m_deletePage(this), m_renamePage(this), m_newPage(this)
{
    AddPage(&m_configPage);
    AddPage(&m_wizardPage);
    AddPage(&m_sortOrderPage);
    AddPage(&m_criteriaPage);
    AddPage(&m_columnsPage);
    AddPage(&m_deletePage);
    AddPage(&m_renamePage);
    AddPage(&m_newPage);

    // One list object is reused: each assignment replaces its pages before the next SetBranch. The
    // page pointers refer to members of this sheet.
    CWizardPageList list;
    list.m_pages = {&m_configPage};
    m_wizardPage.SetBranch(CIndexConfiguration::AdjustIndex, list);
    list.m_pages = {&m_deletePage};
    m_wizardPage.SetBranch(CIndexConfiguration::DeleteIndex, list);
    list.m_pages = {&m_newPage, &m_criteriaPage, &m_sortOrderPage, &m_columnsPage};
    m_wizardPage.SetBranch(CIndexConfiguration::CreateIndex, list);
    list.m_pages = {&m_columnsPage};
    // The configuration page is itself the adjust branch of the first page, so branches nest:
    // adjusting columns runs through the first page, the configuration page and the columns page.
    m_configPage.SetBranch(CIndexConfiguration::AdjustColumns, list);
    list.m_pages = {&m_criteriaPage, &m_sortOrderPage};
    m_configPage.SetBranch(CIndexConfiguration::ChangeOrderAndCriteria, list);
    list.m_pages = {&m_renamePage};
    m_configPage.SetBranch(CIndexConfiguration::RenameIndex, list);
}

BOOL CIndexSheet::SetIndex(CRecordRegister* reg, const char* internalName)
{
    if (!m_config.SetIndex(reg, internalName))
        return FALSE;
    // These copies stay untouched while the pages edit, so PrepareEditingPages can restore the
    // index's settings after a detour to the new index's path.
    m_indexSortOrder = m_config.m_sortOrder;
    m_indexCriteria = m_config.m_criteria;
    m_indexColumns = m_config.m_columns;
    // The editors need the register before PrepareEditingPages refills them, since the criteria
    // list takes its field names from it.
    m_sortOrderPage.m_editor.SetRegister(reg);
    m_criteriaPage.m_editor.SetRegister(reg);
    m_bPagesForNewIndex = TRUE; // so that the index's own settings are loaded below
    PrepareEditingPages(FALSE);
    return TRUE;
}

void CIndexSheet::PrepareEditingPages(BOOL newIndex)
{
    // Going back and choosing the same kind of path again keeps the user's edits. Switching
    // discards them: adjust, then create, then adjust again shows the index's stored settings, not
    // the earlier edits.
    if (newIndex == m_bPagesForNewIndex)
        return;
    m_bPagesForNewIndex = newIndex;
    if (newIndex) {
        m_config.StartNewIndex();
    } else {
        m_config.m_sortOrder = m_indexSortOrder;
        m_config.m_criteria = m_indexCriteria;
        m_config.m_columns = m_indexColumns;
    }
    // Pages already shown for the other path show these settings from now on.
    m_sortOrderPage.m_editor.m_sortOrder = m_config.m_sortOrder;
    m_sortOrderPage.m_editor.Refill();
    m_criteriaPage.m_editor.m_criteria = m_config.m_criteria;
    m_criteriaPage.m_editor.Refill();
    m_columnsPage.m_editor.m_columns = m_config.m_columns;
    if (m_columnsPage.GetSafeHwnd())
        m_columnsPage.DestroyWindow(); // built again when next shown
}

void CIndexSheet::StartAtWizardPage()
{
    m_path.clear();
    PushWizardPages(this, &m_wizardPage, static_cast<CMyPropertyPage*>(nullptr));
}

INT_PTR CIndexSheet::DoModal()
{
    // Reset before the run, so that a cancelled second run cannot leave Apply enabled by an
    // earlier finished one.
    m_bFinished = FALSE;
    const INT_PTR result = CMyPropertySheet::DoModal();
    m_bFinished = result == IDOK;
    return result;
}

BOOL CIndexSheet::Apply()
{
    if (!m_bFinished)
        return FALSE;
    // The page that made the last choice tells what m_nBranchChoice means: 1 is
    // ChangeOrderAndCriteria from the configuration page but DeleteIndex from the first page.
    if (m_pBranchPage == &m_configPage) {
        m_config.m_nWizardChoice = CIndexConfiguration::AdjustIndex;
        m_config.m_bConfigChosen = TRUE;
        m_config.m_nConfigChoice = m_nBranchChoice;
    } else if (m_pBranchPage == &m_wizardPage) {
        m_config.m_nWizardChoice = m_nBranchChoice;
        m_config.m_bConfigChosen = FALSE;
    } else {
        return FALSE;
    }
    // The edits live in the page editors until now. They are copied for every path, though
    // deleting and renaming do not use them.
    m_config.m_sortOrder = m_sortOrderPage.m_editor.m_sortOrder;
    m_config.m_criteria = m_criteriaPage.m_editor.m_criteria;
    m_config.m_columns = m_columnsPage.m_editor.m_columns;
    return m_config.Apply();
}

BOOL RunIndexWizard(CRecordRegister* reg, const char* internalName, CWnd* parent)
{
    CIndexSheet sheet(CIndexSheet::kCaptionId, parent);
    if (!sheet.SetIndex(reg, internalName))
        return FALSE;
    sheet.StartAtWizardPage();
    if (sheet.DoModal() != IDOK)
        return FALSE;
    return sheet.Apply();
}
