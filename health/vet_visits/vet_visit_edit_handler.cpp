// The vet record register's edit handler: after the user has stored vet records (never
// after imports, sample data or wizards), for each added or changed record that names an
// animal, a vet and a date it offers, each on its own, to make the vet the animal's usual
// vet, to add an accounting record for the fee (a new record with a fee, or a changed
// fee), and to add a follow-up appointment. A flag in the vet record remembers each
// follow-up record, and is set only when that record is stored.
#include "health/health_common.h"
#include "health/vet_visits/vet_visit_record.h"

#include "contacts/appointments/appointment_record.h"
#include "platform/windows/msgloop.h"
#include "shell/record_types.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/accounting_offer.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVetVisitEditHandler, CRecordEditHandler)

namespace {

constexpr DWORD kNone = 0x100000;
// The accounting entry's creation flags: what the offer filled in stays as it is.
constexpr DWORD kFeeEntryFlags = 0xb;

// The fee of a visit in that variant; not given when it is not set.
CurrencyValue FeeOf(CRecordRegister* reg, LONG n, int variant)
{
    CFieldRef ref;
    const CFieldValue* value = reg ? reg->GetRecordField(ref, n, kVetFieldFee, variant) : nullptr;
    if (!value || !value->IsSet() || value->GetKind() != FieldKindCurrency)
        return CurrencyValue();
    return static_cast<const CCurrencyFieldValue*>(value)->m_amount;
}

bool SameFee(const CurrencyValue& a, const CurrencyValue& b)
{
    if (!a.IsGiven() || !b.IsGiven())
        return a.IsGiven() == b.IsGiven();
    return a.Compare(b) == 0;
}

} // namespace

void CVetVisitEditHandler::Collect(const CIdList& added, const CIdList& changed)
{
    for (LONG i = 0; i < added.GetCount(); ++i)
        m_added.push_back(LONG(added.GetAt(i)));
    for (LONG i = 0; i < changed.GetCount(); ++i) {
        const LONG n = LONG(changed.GetAt(i));
        m_changed.push_back(n);
        m_feeChanged.push_back(!SameFee(FeeOf(m_pRegister, n, VariantSecond), FeeOf(m_pRegister, n, VariantCurrent)));
    }
}

void CVetVisitEditHandler::OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnCommitChanges(kind, added, changed);
    m_handled.clear();
    m_added.clear();
    m_changed.clear();
    m_feeChanged.clear();
    if (kind != kChangeInteractive)
        return;
    // The fees before the change are still there to compare with.
    Collect(added, changed);
}

void CVetVisitEditHandler::OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnPropagateChanges(kind, added, changed);
    if (kind != kChangeInteractive) {
        m_added.clear();
        m_changed.clear();
        m_feeChanged.clear();
        return;
    }
    Collect(added, changed);
    // Taken out first: what the offers store arrives in the next round.
    const std::vector<LONG> addedNow = std::move(m_added);
    const std::vector<LONG> changedNow = std::move(m_changed);
    const std::vector<bool> feeChanged = std::move(m_feeChanged);
    m_added.clear();
    m_changed.clear();
    m_feeChanged.clear();
    const auto handled = [this](LONG n) { return std::find(m_handled.begin(), m_handled.end(), n) != m_handled.end(); };
    for (LONG n : addedNow)
        if (!handled(n))
            OfferFor(n, TRUE, FALSE);
    for (std::size_t i = 0; i < changedNow.size(); ++i)
        if (!handled(changedNow[i]))
            OfferFor(changedNow[i], FALSE, feeChanged[i] ? TRUE : FALSE);
}

void CVetVisitEditHandler::MarkFollowUpAdded(LONG n, int flagField)
{
    if (std::find(m_handled.begin(), m_handled.end(), n) == m_handled.end())
        m_handled.push_back(n);
    if (CRecord* clone = m_pRegister->BeginRecordChange(n)) {
        clone->SetFlagField(flagField, 1);
        m_pRegister->EndRecordChange(clone, TRUE);
    }
}

void CVetVisitEditHandler::OfferFor(LONG n, BOOL isNew, BOOL feeChanged)
{
    CRecordRegister* visits = m_pRegister;
    CRegisterSet* doc = visits ? visits->m_pDocument : nullptr;
    if (!doc || n < 0 || DWORD(n) >= kNone || !visits->IsAllocated(n))
        return;
    const DWORD animal = HealthLinkOf(visits, n, kVetFieldAnimal);
    const DWORD vet = HealthLinkOf(visits, n, kVetFieldVet);
    if (animal >= kNone || vet >= kNone || !HealthFieldIsSet(visits, n, kVetFieldVisitDate))
        return;
    OfferUsualVet(*doc, animal, vet);
    // Independent: No to the fee still offers the appointment.
    OfferAccounting(n, isNew, feeChanged, animal, vet);
    OfferAppointment(n, isNew, animal, vet);
}

BOOL CVetVisitEditHandler::OfferAccounting(LONG n, BOOL isNew, BOOL feeChanged, DWORD animal, DWORD vet)
{
    CRecordRegister* visits = m_pRegister;
    const CurrencyValue fee = FeeOf(visits, n, VariantCurrent);
    if (!OfferAccountingRecord(isNew, n, kVetFieldHasAddedAccountingRecord, feeChanged, fee, "vet fee"))
        return FALSE;
    const BOOL paid = AskYesNo(nullptr, 0, "%s", "Have you paid this vet fee?");
    const CRecord* visit = visits->GetRecord(n);
    if (!visit)
        return FALSE;
    AccountingOffer offer;
    offer.income = false;
    offer.contact = vet;
    offer.animal = animal;
    offer.category = "Vet Fee";
    offer.description = visit->GetTextOr(kVetFieldSummary, "");
    offer.net = fee;
    offer.date = visit->GetDateOr(kVetFieldVisitDate, {});
    if (paid)
        offer.datePaid.SetToday();
    offer.entryFlags = kFeeEntryFlags;
    if (!MakeOfferedAccountingRecord(*visits->m_pDocument, offer, AfxGetMainWnd()))
        return FALSE;
    MarkFollowUpAdded(n, kVetFieldHasAddedAccountingRecord);
    return TRUE;
}

BOOL CVetVisitEditHandler::OfferAppointment(LONG n, BOOL isNew, DWORD animal, DWORD vet)
{
    CRecordRegister* visits = m_pRegister;
    if (!OfferDiaryEntry(isNew, n, kVetFieldHasAddedAppointmentRecord, "vet record", "a follow up appointment"))
        return FALSE;
    CRecordRegister* appointments = GetRegisterOfType(visits->m_pDocument, kRegAppt);
    const CRecord* visit = visits->GetRecord(n);
    if (!appointments || !visit)
        return FALSE;
    const CString description = VetFollowUpDescription(visit->GetTextOr(kVetFieldSummary, ""));
    CString error;
    CRecord* appointment = appointments->AddRecord(nullptr, nullptr, 0, &error);
    if (!appointment) {
        ErrorBox(nullptr, 0, "Unable to add new %s: %s",
                 appointments->m_pFieldTable ? appointments->m_pFieldTable->m_strSingular.GetString() : "",
                 error.GetString());
        return FALSE;
    }
    appointment->SetLink(kApptFieldAnimal, animal);
    appointment->SetLink(kApptFieldContact, vet);
    appointment->SetTextFieldString(kApptFieldDescription, description);
    CDeferRedraw* deferral = nullptr;
    int accepted = 0;
    try {
        accepted = appointments->NewRecordDialog(appointment, kApptLockAnimal | kApptLockContact, AfxGetMainWnd(),
                                                 &deferral, nullptr);
    } catch (...) {
        delete deferral;
        throw;
    }
    delete deferral;
    if (!accepted)
        return FALSE;
    MarkFollowUpAdded(n, kVetFieldHasAddedAppointmentRecord);
    return TRUE;
}
