// The vaccination register's edit handler: after the user has stored vaccinations (never
// after imports, sample data or wizards), for each added or changed vaccination that names
// an animal, a vet and a date, it offers to make the vet the animal's usual vet, then a vet
// record for the vaccination with the animal and vet fixed. The vet record's own offers
// (its fee, a follow-up appointment) come from the vet record's handler in the next round
// of the same commit.
#include "health/health_common.h"
#include "health/vaccinations/vaccination_record.h"
#include "health/vet_visits/vet_visit_record.h"

#include "platform/windows/msgloop.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVaccinationEditHandler, CRecordEditHandler)

namespace {

constexpr DWORD kNone = 0x100000;

std::vector<LONG> ListOf(const CIdList& ids)
{
    std::vector<LONG> list;
    for (LONG i = 0; i < ids.GetCount(); ++i)
        list.push_back(LONG(ids.GetAt(i)));
    return list;
}

} // namespace

void CVaccinationEditHandler::OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnCommitChanges(kind, added, changed);
    m_handled.clear();
    m_added.clear();
    m_changed.clear();
    if (kind != kChangeInteractive)
        return;
    m_added = ListOf(added);
    m_changed = ListOf(changed);
}

void CVaccinationEditHandler::OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnPropagateChanges(kind, added, changed);
    if (kind != kChangeInteractive) {
        m_added.clear();
        m_changed.clear();
        return;
    }
    // Taken out first: what the offers store arrives in the next round.
    std::vector<LONG> addedNow = std::move(m_added);
    std::vector<LONG> changedNow = std::move(m_changed);
    m_added.clear();
    m_changed.clear();
    for (LONG n : ListOf(added))
        addedNow.push_back(n);
    for (LONG n : ListOf(changed))
        changedNow.push_back(n);
    const auto handled = [this](LONG n) { return std::find(m_handled.begin(), m_handled.end(), n) != m_handled.end(); };
    for (LONG n : addedNow)
        if (!handled(n))
            OfferFor(n, TRUE);
    for (LONG n : changedNow)
        if (!handled(n))
            OfferFor(n, FALSE);
}

void CVaccinationEditHandler::OfferFor(LONG n, BOOL isNew)
{
    CRecordRegister* jabs = m_pRegister;
    CRegisterSet* doc = jabs ? jabs->m_pDocument : nullptr;
    if (!doc || n < 0 || DWORD(n) >= kNone || !jabs->IsAllocated(n))
        return;
    const DWORD animal = HealthLinkOf(jabs, n, kJabFieldAnimal);
    const DWORD vet = HealthLinkOf(jabs, n, kJabFieldVet);
    if (animal >= kNone || vet >= kNone || !HealthFieldIsSet(jabs, n, kJabFieldDate))
        return;
    const CRecord* record = jabs->GetRecord(n);
    if (!record)
        return;
    const DateValue date = record->GetDateOr(kJabFieldDate, {});
    CString summary;
    if (const auto* jab = dynamic_cast<const CVaccinationRecord*>(record))
        summary = jab->GetSummary();

    OfferUsualVet(*doc, animal, vet);

    if (!OfferFollowUpRecord(isNew, n, kJabFieldHasAddedVetRecord, "vaccination", "a vet record"))
        return;
    CRecordRegister* vets = GetRegisterOfType(doc, kRegVetRec);
    if (!vets)
        return;
    CString error;
    CRecord* visit = vets->AddRecord(nullptr, nullptr, 0, &error);
    if (!visit) {
        ErrorBox(nullptr, 0, "Unable to add new %s: %s",
                 vets->m_pFieldTable ? vets->m_pFieldTable->m_strSingular.GetString() : "", error.GetString());
        return;
    }
    visit->SetLink(kVetFieldAnimal, animal);
    visit->SetLink(kVetFieldVet, vet);
    visit->SetDate(kVetFieldVisitDate, date);
    CString visitSummary = ExpandedTerms("~Vaccination~");
    if (!summary.IsEmpty()) {
        visitSummary += ExpandedTerms(" ~for~ ");
        visitSummary += summary;
    }
    visit->SetTextFieldString(kVetFieldSummary, visitSummary);
    CDeferRedraw* deferral = nullptr;
    int accepted = 0;
    try {
        accepted = vets->NewRecordDialog(visit, kHealthLockAnimal | kHealthLockVet, AfxGetMainWnd(), &deferral,
                                         nullptr);
    } catch (...) {
        delete deferral;
        throw;
    }
    delete deferral;
    if (!accepted)
        return;
    // Stored: the vaccination remembers it, and is not offered again in this commit.
    m_handled.push_back(n);
    if (CRecord* clone = jabs->BeginRecordChange(n)) {
        clone->SetFlagField(kJabFieldHasAddedVetRecord, 1);
        jabs->EndRecordChange(clone, TRUE);
    }
}
