/*
 * Shows one vet record for entry and editing: a general page with the animal, vet, date, summary
 * and fee, and further pages for notes, user fields and administration. CreateEntryWindow builds
 * the sheet, which dates a new record today before its pages open. The general page ties its
 * controls to fields when it opens, and the data exchange then moves values between them and the
 * record. It asks before saving an empty summary and fills in the usual vet of a chosen animal. A
 * record number of 0x100000 or more counts as nothing chosen.
 */
#include "health/vet_visits/vet_visit_sheet.h"

#include "health/health_common.h"
#include "platform/dialogs/ddx.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CVetVisitPage, CRecordPage)
IMPLEMENT_DYNAMIC(CVetVisitSheet, CRecordSheet)

namespace {

constexpr DWORD kSelectorOptions = kSelectorDetails | kSelectorCanAdd;

// Both hints hold terms between ~ signs, so OnInitDialog expands them before they reach the
// selectors.
const char kAnimalHint[] = "Click here to select the ~animal~ to which this record relates.";
const char kVetHint[] =
    "Click here to select the vet.\r\n\r\nTIP: If you are likely to enter many vet records for the same ~animal~, "
    "you can get ~AppName~ to automatically select the vet in new vet+vaccination records by specifying a 'usual "
    "vet' in the ~animal~ record. This field is found on the Health tab of the ~Animal~ Details window.";

} // namespace

// Lists the fields this page edits. A further field needs its id here, and its own mark, label and
// exchange lines below.
CVetVisitPage::CVetVisitPage(CRecord* record) : CRecordPage(record, IDD_VET_VISIT_PAGE, 0u)
{
    for (int id : {kVetFieldAnimal, kVetFieldVet, kVetFieldVisitDate, kVetFieldSummary, kVetFieldFee})
        m_fieldsOwned.AddIds(id, 0);
}

BOOL CVetVisitPage::OnInitDialog()
{
    // Cleared at each opening, so that a Yes given earlier does not silence the question about the
    // summary.
    m_bEmptySummaryAccepted = FALSE;
    m_animal.m_strHintText = ExpandedTerms(kAnimalHint);
    MarkLinkField(this, IDC_ANIMAL, kVetFieldAnimal, &m_animal, kSelectorOptions, 0, 0, nullptr, "d-uniq", nullptr);
    m_vet.m_strHintText = ExpandedTerms(kVetHint);
    MarkLinkField(this, IDC_VET, kVetFieldVet, &m_vet, kSelectorOptions, kHealthVetRole, 0, nullptr, "d-uniq",
                  "d-c-vets");
    MarkDateField(this, IDC_DATE, kVetFieldVisitDate, &m_dateButton);
    MarkTextField(this, IDC_SUMMARY, kVetFieldSummary, &m_summary, nullptr);
    MarkCurrencyField(this, IDC_FEE, kVetFieldFee, &m_feeButton);
    // The marks come before this call and the labels after it, because MFC's dialog start-up runs
    // the data exchange, which works with the selectors and buttons tied above.
    const BOOL result = CRecordPage::OnInitDialog();
    LabelLinkField(this, IDC_ANIMAL, kVetFieldAnimal, &m_animal);
    LabelLinkField(this, IDC_VET, kVetFieldVet, &m_vet);
    LabelDateField(this, IDC_DATE, kVetFieldVisitDate, &m_dateButton);
    LabelTextField(this, IDC_SUMMARY, kVetFieldSummary, &m_summary, nullptr);
    LabelCurrencyField(this, IDC_FEE, kVetFieldFee, &m_feeButton);
    // A follow-up of a vaccination keeps the animal and vet it was opened with.
    const DWORD flags = GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
    // The selectors keep their state through every later update of the page's controls.
    m_animal.m_bEnabled = !(flags & kHealthLockAnimal);
    m_vet.m_bEnabled = !(flags & kHealthLockVet);
    // The lines above only set members; these calls bring the controls into line. With both lock
    // bits in the flags neither selector is enabled, and with flags of 0 both are.
    m_animal.UpdateControls();
    m_vet.UpdateControls();
    return result;
}

void CVetVisitPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    ExchangeLinkField(pDX, IDC_ANIMAL, kVetFieldAnimal, &m_animal);
    ExchangeLinkField(pDX, IDC_VET, kVetFieldVet, &m_vet);
    ExchangeDateField(pDX, IDC_DATE, kVetFieldVisitDate, &m_dateButton);
    ExchangeTextField(pDX, IDC_SUMMARY, kVetFieldSummary, &m_summary, nullptr);
    ExchangeCurrencyField(pDX, IDC_FEE, kVetFieldFee, &m_feeButton);
    // The exchange also runs to fill the controls from the record, when there is nothing to ask
    // about.
    if (!pDX->m_bSaveAndValidate)
        return;
    // The exchange above has already put the typed text into the record. A summary never set and
    // one set to an empty text both count as empty.
    const bool empty = m_pRecord->IsFieldNotSet(kVetFieldSummary) || m_pRecord->GetTextOr(kVetFieldSummary, "").IsEmpty();
    // OK reads the page more than once: an answer of Yes holds for the rest of this save.
    if (!empty || m_bEmptySummaryAccepted)
        return;
    if (!AskYesNoDefaultNo(nullptr, 0, "%s",
                           "You have not entered a summary.\n\nDid you mean to leave the summary field empty?")) {
        // The control must be named before Fail, which puts the focus back on it and leaves by an
        // exception. The line that notes the answer is therefore reached only after a Yes.
        pDX->PrepareEditCtrl(IDC_SUMMARY);
        pDX->Fail();
    }
    m_bEmptySummaryAccepted = TRUE;
}

LRESULT CVetVisitPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Choosing an animal while no vet is chosen fills in the animal's usual vet.
    if (message == WM_RECORD_SELECTOR_CHANGED && int(wParam) == IDC_ANIMAL && DWORD(lParam) < 0x100000 &&
        m_vet.m_nRecord >= 0x100000) {
        // A record that is in no register yet leads to no document, and so to no animal register
        // to look in.
        CRegisterSet* doc = m_pRecord && m_pRecord->m_pRegister ? m_pRecord->m_pRegister->m_pDocument : nullptr;
        CRecordRegister* animals = doc ? GetRegisterOfType(doc, kRegAnimal) : nullptr;
        const DWORD usualVet = HealthLinkOf(animals, LONG(lParam), kHealthAnimalUsualVet);
        // An animal without a usual vet leaves the vet selector empty. A vet already chosen is not
        // replaced, as the condition above asks for an empty selector.
        if (usualVet < 0x100000)
            m_vet.SetRecord(usualVet);
    }
    // The base class gets the message in every case, after the vet has been filled in.
    return CRecordPage::WindowProc(message, wParam, lParam);
}

// ---- The sheet --------------------------------------------------------------------------

CVetVisitSheet::CVetVisitSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent), m_generalPage(record), m_notesPage(record),
      m_userFieldsPage(record), m_adminPage(record)
{
    // OnInitDialog reads the flags from the sheet when it finds one and from the page otherwise,
    // so both are given the same value.
    m_generalPage.m_nEntryFlags = entryFlags;
    // The pages are members of the sheet, share its one record and are added in the order they are
    // to appear.
    AddRecordPage(&m_generalPage);
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CVetVisitSheet::~CVetVisitSheet() = default;

BOOL CVetVisitSheet::OnInitDialog()
{
    // Done before the base call, so that the pages find the date in the record when they open. A
    // date the new record was given beforehand, and that of an existing record, stay as they are.
    if (m_bNewRecord && m_pRecord && m_pRecord->IsFieldNotSet(kVetFieldVisitDate)) {
        DateValue today;
        today.SetToday();
        m_pRecord->SetDate(kVetFieldVisitDate, today);
    }
    return CRecordSheet::OnInitDialog();
}

// The options become the sheet's entry flags, which is how a caller's kHealthLockAnimal or
// kHealthLockVet reaches the selectors.
CWnd* CVetVisitRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    return new CVetVisitSheet(this, isNew, options, title, parent);
}
