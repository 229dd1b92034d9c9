/*
 * Builds the entry window in which the two parents of a trial mating are chosen. CreateEntryWindow
 * makes a sheet on the record; the sheet passes the entry flags to its first page and lines up the
 * shared pages behind it. That page ties each selector to its link field, and the data exchange
 * then carries the choices between selectors and record. The entry flags decide at the end of
 * initialisation which selectors stay open to the user.
 */
#include "breeding/trial_matings/trial_mating_sheet.h"

#include "breeding/trial_matings/trial_mating_record.h"
#include "platform/dialogs/ddx.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CTrialMatingPage, CRecordPage)
IMPLEMENT_DYNAMIC(CTrialMatingSheet, CRecordSheet)

namespace {

// The parent selectors: details and adding offered; a parent added from here gets the sex
// of its place; the entry flags of that new animal; the male and female chooser lists.
constexpr DWORD kParentSelectorOptions = 3;
constexpr DWORD kNewFather = 1;
constexpr DWORD kNewMother = 2;
constexpr DWORD kFatherEntryFlags = 6;
constexpr DWORD kMotherEntryFlags = 10;

} // namespace

CTrialMatingPage::CTrialMatingPage(CRecord* record) : CRecordPage(record, IDD_TRIAL_MATING_PAGE, 0u)
{
    m_fieldsOwned.AddIds(kTrialMatingFieldFather, 0);
    m_fieldsOwned.AddIds(kTrialMatingFieldMother, 0);
}

BOOL CTrialMatingPage::OnInitDialog()
{
    // Both selectors get their hint and binding before the base call, because a dialog's base
    // initialisation is where the first data exchange normally runs, and that exchange uses the
    // selectors. The labels follow once the base call is done.
    m_father.m_strHintText = ExpandedTerms("Click here to select the ~father~.");
    MarkLinkField(this, IDC_FATHER, kTrialMatingFieldFather, &m_father, kParentSelectorOptions, kNewFather,
                  kFatherEntryFlags, nullptr, "d-a-male-byname", nullptr);
    m_mother.m_strHintText = ExpandedTerms("Click here to select the ~mother~.");
    MarkLinkField(this, IDC_MOTHER, kTrialMatingFieldMother, &m_mother, kParentSelectorOptions, kNewMother,
                  kMotherEntryFlags, nullptr, "d-a-female-byname", nullptr);
    const BOOL result = CRecordPage::OnInitDialog();
    LabelLinkField(this, IDC_FATHER, kTrialMatingFieldFather, &m_father);
    LabelLinkField(this, IDC_MOTHER, kTrialMatingFieldMother, &m_mother);
    // A caller that already fixed a parent locks its selector.
    const DWORD flags = GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
    // Each lock is its own bit: flags of 1 disable only the father, 3 disable both. The sheet's
    // flags win over the page's own copy.
    if (CWnd* father = GetDlgItem(IDC_FATHER))
        father->EnableWindow(!(flags & kTrialMatingLockFather));
    if (CWnd* mother = GetDlgItem(IDC_MOTHER))
        mother->EnableWindow(!(flags & kTrialMatingLockMother));
    return result;
}

void CTrialMatingPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    ExchangeLinkField(pDX, IDC_FATHER, kTrialMatingFieldFather, &m_father);
    ExchangeLinkField(pDX, IDC_MOTHER, kTrialMatingFieldMother, &m_mother);
}

CTrialMatingSheet::CTrialMatingSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                     CWnd* parent)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent), m_trialMatingPage(record), m_notesPage(record),
      m_userFieldsPage(record), m_adminPage(record)
{
    // The page's copy serves when GetRecordSheet gives it no sheet.
    m_trialMatingPage.m_nEntryFlags = entryFlags;
    AddRecordPage(&m_trialMatingPage);
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CTrialMatingSheet::~CTrialMatingSheet() = default;

CWnd* CTrialMatingRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    // Nothing here keeps the new sheet; the caller receives the only pointer.
    return new CTrialMatingSheet(this, isNew, options, title, parent);
}
