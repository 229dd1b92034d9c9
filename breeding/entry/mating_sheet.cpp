/*
 * Puts one mating record on screen and writes the user's entries back into it; the record is the
 * state that the sheet and its pages share. CreateEntryWindow makes the sheet, which gives the
 * record to its pages and the entry flags to the first. Defaults go into the record before the
 * base classes initialise, so that the first exchange can show them. On saving, values are moved
 * into the record first and checked there, and a failed check ends the exchange.
 */
#include "breeding/entry/mating_sheet.h"

#include "breeding/mating_record.h"
#include "core/text/value_text.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CMatingPage, CRecordPage)
IMPLEMENT_DYNAMIC(CMatingSheet, CRecordSheet)

const char* const kMatingEndBeforeStartText = "The end date cannot be earlier than the start date!";
const char* const kMatingBirthBeforeEndText = "The ~dateofbirth~ cannot be earlier than the end date!";
const char* const kMatingBirthBeforeStartText = "The ~dateofbirth~ cannot be earlier than the start date!";
const char* const kMatingReadyInRangeText = "Please enter a whole number between 0 and 1000.";

namespace {

// The parent selectors: details and adding offered; a parent added from here gets the
// sex of its place and the sheet icon of a male or a female ancestor; the male and female
// chooser lists.
constexpr DWORD kParentSelectorOptions = 3;
constexpr DWORD kFatherEntryFlags = 6;
constexpr DWORD kMotherEntryFlags = 10;
constexpr DWORD kNewFather = 1;
constexpr DWORD kNewMother = 2;

// Serves both the spin control's range and the check in ExchangeReadyIn; kMatingReadyInRangeText
// spells out the same 1000 and has to change with it.
constexpr LONG kMaxReadyInDays = 1000;
constexpr LONG kMaxSurvivors = 100;

const int kShownFields[] = {126, 127, 128, 130, 131, 133, 134, 135, 132, 136, 137, 139, 140, 142, 143, 144, 147, 148};

// True only when the field is set and its date counts as given. On false the output may be
// untouched or hold no date, so callers look at the result before using it.
bool IsSetDate(CRecord& record, int field, DateValue& date)
{
    if (record.IsFieldNotSet(field))
        return false;
    date = record.GetDateOr(field, DateValue());
    return date.IsGiven();
}

// Callers prepare the control first, because Fail returns the focus to the one prepared last. Fail
// throws, as in MFC, so the message has to come before it and nothing after a call to Refuse runs.
// The "%s" keeps a percent sign in an expanded term from being read as a format.
void Refuse(CDataExchange* pDX, const char* text)
{
    WarningBox(nullptr, 0, "%s", ExpandedTerms(text).GetString());
    pDX->Fail();
}

} // namespace

CMatingPage::CMatingPage(CRecord* record) : CRecordPage(record, IDD_MATING_PAGE, 0u)
{
    for (int id : kShownFields)
        m_fieldsOwned.AddIds(id, 0);
}

// One list of controls serves two passes: OnInitDialog calls it with false before the base
// initialisation and with true after it. Each helper picks the Mark or the Label function, so
// control, field and attached button stay the same in both passes.
void CMatingPage::MarkOrLabel(bool label)
{
    auto text = [&](int control, int field, CWordListEdit* edit) {
        if (label)
            LabelTextField(this, control, field, edit, nullptr);
        else
            MarkTextField(this, control, field, edit, nullptr);
    };
    auto date = [&](int control, int field, CDateBrowseButton* button) {
        if (label)
            LabelDateField(this, control, field, button);
        else
            MarkDateField(this, control, field, button);
    };
    auto money = [&](int control, int field, CCalculatorButton* button) {
        if (label)
            LabelCurrencyField(this, control, field, button);
        else
            MarkCurrencyField(this, control, field, button);
    };
    auto count = [&](int control, int field) {
        if (label)
            LabelIntField(this, control, field, 0, kMaxSurvivors);
        else
            MarkIntField(this, control, field, 0, kMaxSurvivors);
    };
    date(IDC_START_DATE, kMatingFieldStartDate, &m_startDateButton);
    date(IDC_END_DATE, kMatingFieldEndDate, &m_endDateButton);
    date(IDC_DATE_OF_BIRTH, kMatingFieldDateOfBirth, &m_dateOfBirthButton);
    // The parents are written out instead of going through a helper, since marking them takes a
    // hint, options, sex, icon flags and a chooser list that labelling does not.
    if (label) {
        LabelLinkField(this, IDC_FATHER, kMatingFieldFather, &m_father);
        LabelLinkField(this, IDC_MOTHER, kMatingFieldMother, &m_mother);
    } else {
        m_father.m_strHintText = ExpandedTerms("Click here to select the ~father~.");
        MarkLinkField(this, IDC_FATHER, kMatingFieldFather, &m_father, kParentSelectorOptions, kNewFather,
                      kFatherEntryFlags, nullptr, "d-a-male-byname", nullptr);
        m_mother.m_strHintText = ExpandedTerms("Click here to select the ~mother~.");
        MarkLinkField(this, IDC_MOTHER, kMatingFieldMother, &m_mother, kParentSelectorOptions, kNewMother,
                      kMotherEntryFlags, nullptr, "d-a-female-byname", nullptr);
    }
    money(IDC_FEE, kMatingFieldFee, &m_feeButton);
    money(IDC_COSTS, kMatingFieldCosts, &m_costsButton);
    text(IDC_REASON_FOR_COSTS, kMatingFieldReasonForCosts, nullptr);
    text(IDC_TAG, kMatingFieldTag, nullptr);
    text(IDC_LITTER_REG_NO, kMatingFieldLitterRegNo, nullptr);
    text(IDC_NUMBER_LIVE, kMatingFieldNumberLive, nullptr);
    text(IDC_NUMBER_DIED, kMatingFieldNumberDiedInNesting, nullptr);
    text(IDC_DIET, kMatingFieldDiet, &m_dietEdit);
    text(IDC_AVG_BIRTH_WEIGHT, kMatingFieldAvgBirthWeight, nullptr);
    text(IDC_BIRTH_WEIGHT_RANGE, kMatingFieldBirthWeightRange, nullptr);
    text(IDC_READY_IN, kMatingFieldReadyIn, nullptr);
    count(IDC_SURVIVING_MALES, kMatingFieldSurvivingMales);
    count(IDC_SURVIVING_FEMALES, kMatingFieldSurvivingFemales);
}

BOOL CMatingPage::OnInitDialog()
{
    // An empty "Ready after" starts at the preferred number of days, for an existing
    // mating as for a new one.
    if (m_pRecord && m_pRecord->IsFieldNotSet(kMatingFieldReadyIn))
        m_pRecord->SetText(kMatingFieldReadyIn, IntToText(DefaultDaysReadyWhen));
    MarkOrLabel(false);
    const BOOL result = CRecordPage::OnInitDialog();
    MarkOrLabel(true);
    // A caller that already fixed a parent locks its selector.
    const DWORD flags = GetRecordSheet() ? GetRecordSheet()->m_nEntryFlags : m_nEntryFlags;
    // The flags only enable or disable the selectors; DoDataExchange handles both parents either
    // way.
    if (CWnd* father = GetDlgItem(IDC_FATHER))
        father->EnableWindow(!(flags & kMatingLockFather));
    if (CWnd* mother = GetDlgItem(IDC_MOTHER))
        mother->EnableWindow(!(flags & kMatingLockMother));
    return result;
}

// Compares the dates in the record and not the controls, so it depends on the three date exchanges
// having run just before. A comparison is skipped when either of its dates is missing.
void CMatingPage::CheckDateOrder(CDataExchange* pDX)
{
    DateValue start, end, born;
    const bool hasStart = IsSetDate(*m_pRecord, kMatingFieldStartDate, start);
    const bool hasEnd = IsSetDate(*m_pRecord, kMatingFieldEndDate, end);
    const bool hasBirth = IsSetDate(*m_pRecord, kMatingFieldDateOfBirth, born);
    // Equal dates are accepted: mating on one day, or a litter born on the last day.
    if (hasStart && hasEnd && start.Compare(end) > 0) {
        pDX->PrepareEditCtrl(IDC_END_DATE);
        Refuse(pDX, kMatingEndBeforeStartText);
    }
    if (hasEnd && hasBirth && end.Compare(born) > 0) {
        pDX->PrepareEditCtrl(IDC_DATE_OF_BIRTH);
        Refuse(pDX, kMatingBirthBeforeEndText);
    }
    // With three full dates the two checks above already cover this one, so it matters when the
    // end date is empty: start 10 May, no end and birth 1 May is refused here.
    if (hasStart && hasBirth && start.Compare(born) > 0) {
        pDX->PrepareEditCtrl(IDC_DATE_OF_BIRTH);
        Refuse(pDX, kMatingBirthBeforeStartText);
    }
}

// Runs after the text exchange of the same field, whose result it reads back from the record.
void CMatingPage::ExchangeReadyIn(CDataExchange* pDX)
{
    // The spin control is found as the next window in Z-order after the edit, so the dialog
    // template has to keep the two adjacent in that order.
    if (CWnd* edit = GetDlgItem(IDC_READY_IN))
        if (CWnd* spin = edit->GetWindow(GW_HWNDNEXT))
            spin->SendMessage(UDM_SETRANGE32, 0, kMaxReadyInDays);
    if (!pDX->m_bSaveAndValidate)
        return;
    // An empty text is left empty: the ready-by date then counts the preferred days.
    const CString text = m_pRecord->GetTextOr(kMatingFieldReadyIn, "");
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return;
    // The starting -1 lies outside the range. A typed " 14 " is checked as 14 and passes, 1001 is
    // refused. Trimming serves the check alone: the record keeps its text as exchanged.
    long long days = -1;
    if (!ReadTypedWholeNumber(trimmed, &days) || days < 0 || days > kMaxReadyInDays) {
        pDX->PrepareEditCtrl(IDC_READY_IN);
        Refuse(pDX, kMatingReadyInRangeText);
    }
}

void CMatingPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPage::DoDataExchange(pDX);
    ExchangeDateField(pDX, IDC_START_DATE, kMatingFieldStartDate, &m_startDateButton);
    ExchangeDateField(pDX, IDC_END_DATE, kMatingFieldEndDate, &m_endDateButton);
    ExchangeDateField(pDX, IDC_DATE_OF_BIRTH, kMatingFieldDateOfBirth, &m_dateOfBirthButton);
    // Checked before the remaining fields are moved, so dates out of order stop the save here and
    // the fields below are not exchanged on that pass.
    if (pDX->m_bSaveAndValidate)
        CheckDateOrder(pDX);
    ExchangeLinkField(pDX, IDC_FATHER, kMatingFieldFather, &m_father);
    ExchangeLinkField(pDX, IDC_MOTHER, kMatingFieldMother, &m_mother);
    ExchangeCurrencyField(pDX, IDC_FEE, kMatingFieldFee, &m_feeButton);
    ExchangeCurrencyField(pDX, IDC_COSTS, kMatingFieldCosts, &m_costsButton);
    ExchangeTextField(pDX, IDC_REASON_FOR_COSTS, kMatingFieldReasonForCosts, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_TAG, kMatingFieldTag, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_LITTER_REG_NO, kMatingFieldLitterRegNo, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_NUMBER_LIVE, kMatingFieldNumberLive, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_NUMBER_DIED, kMatingFieldNumberDiedInNesting, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_DIET, kMatingFieldDiet, &m_dietEdit, nullptr);
    ExchangeTextField(pDX, IDC_AVG_BIRTH_WEIGHT, kMatingFieldAvgBirthWeight, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_BIRTH_WEIGHT_RANGE, kMatingFieldBirthWeightRange, nullptr, nullptr);
    ExchangeTextField(pDX, IDC_READY_IN, kMatingFieldReadyIn, nullptr, nullptr);
    ExchangeReadyIn(pDX);
    ExchangeIntField(pDX, IDC_SURVIVING_MALES, kMatingFieldSurvivingMales, 0, kMaxSurvivors);
    ExchangeIntField(pDX, IDC_SURVIVING_FEMALES, kMatingFieldSurvivingFemales, 0, kMaxSurvivors);
}

CMatingSheet::CMatingSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent), m_matingPage(record), m_notesPage(record),
      m_userFieldsPage(record), m_adminPage(record)
{
    m_matingPage.m_nEntryFlags = entryFlags;
    AddRecordPage(&m_matingPage);
    AddRecordPage(&m_notesPage);
    AddRecordPage(&m_userFieldsPage);
    AddRecordPage(&m_adminPage);
}

CMatingSheet::~CMatingSheet() = default;

BOOL CMatingSheet::OnInitDialog()
{
    // A new mating starts today.
    if (m_bNewRecord && m_pRecord) {
        // A date supplied with the new record is kept; today is filled in only for a field that is
        // unset or holds no given date.
        DateValue start = m_pRecord->GetDateOr(kMatingFieldStartDate, DateValue());
        if (m_pRecord->IsFieldNotSet(kMatingFieldStartDate) || !start.IsGiven()) {
            DateValue today;
            today.SetToday();
            m_pRecord->SetDate(kMatingFieldStartDate, today);
        }
    }
    return CRecordSheet::OnInitDialog();
}

// The options become the sheet's entry flags, where the parent lock bits are read. The sheet is
// allocated here and passed to the caller; this function neither shows nor deletes it.
CWnd* CMatingRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    return new CMatingSheet(this, isNew, options, title, parent);
}
