/*
 * Follows the matings of an interactive commit and offers an accounting record for the stud fee.
 * OnCommitChanges and OnPropagateChanges both feed Collect, which fills the pending lists;
 * OnPropagateChanges then empties them and runs OfferFor on the entries. OfferFor finds the owners
 * of both parents, marks their contacts and, where there is a charge and an animal of the user,
 * asks the user and stores the result. The list of matings dealt with spans the rounds of one
 * commit: OnCommitChanges clears it, OfferFor adds to it, and OnPropagateChanges skips changed
 * matings found in it.
 */
#include "breeding/stud_fee_handler.h"

#include "animals/animal_record.h"
#include "breeding/mating_record.h"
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

IMPLEMENT_DYNAMIC(CStudFeeHandler, CRecordEditHandler)

namespace {

// Means no link. Usable record numbers lie below it, so a test for >= kNone also refuses larger
// values before they are cast to LONG.
constexpr DWORD kNone = 0x100000;
// The accounting entry's creation flags: the animal, the other party and the kind are fixed.
constexpr DWORD kStudFeeEntryFlags = 0xb;

bool IsZero(const CurrencyValue& amount)
{
    // The top bit is masked off, so 0x80000000 counts as zero just as 0 does; an amount that was
    // not given does too.
    return !amount.IsGiven() || (amount.packed & 0x7FFFFFFFu) == 0;
}

// Reads a link as a record number and folds the failures into kNone: no register, a negative or
// unallocated record, an unset field, or a stored value of 0x100000 or more. Callers then need one
// test.
DWORD LinkOf(CRecordRegister* reg, LONG n, int field)
{
    if (!reg || n < 0 || !reg->IsAllocated(n))
        return kNone;
    CFieldRef ref;
    const CFieldValue* value = reg->GetRecordField(ref, n, field, VariantCurrent);
    if (!value || !value->IsSet())
        return kNone;
    const DWORD link = value->GetValueWord();
    return link < kNone ? link : kNone;
}

} // namespace

CurrencyValue CStudFeeHandler::GetCharge(LONG n, int variant) const
{
    // Starting from a given zero means that a mating with neither field set, or one that is not
    // allocated, yields 0 and not an amount that was not given. With a fee of 300 and no costs the
    // total is 300.
    CurrencyValue total = CurrencyValue::GivenZero();
    if (!m_pRegister || n < 0 || !m_pRegister->IsAllocated(n))
        return total;
    for (int field : {kMatingFieldFee, kMatingFieldCosts}) {
        CFieldRef ref;
        const CFieldValue* value = m_pRegister->GetRecordField(ref, n, field, variant);
        if (value && value->IsSet() && value->GetKind() == FieldKindCurrency)
            total = AddCurrencyAmounts(total, static_cast<const CCurrencyFieldValue*>(value)->m_amount);
    }
    return total;
}

BOOL CStudFeeHandler::IsUserContact(DWORD contact) const
{
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    CRecordRegister* contacts = doc ? GetRegisterOfType(doc, kRegContact) : nullptr;
    if (!contacts || contact >= kNone || !contacts->IsAllocated(LONG(contact)))
        return FALSE;
    CFieldRef ref;
    const CFieldValue* value = contacts->GetRecordField(ref, LONG(contact), kStudFeeContactIsUser, VariantCurrent);
    return value && value->IsSet() && value->GetValueWord() != 0;
}

void CStudFeeHandler::Collect(const CIdList& added, const CIdList& changed)
{
    for (LONG i = 0; i < added.GetCount(); ++i)
        m_newMatings.push_back(LONG(added.GetAt(i)));
    for (LONG i = 0; i < changed.GetCount(); ++i) {
        const LONG n = LONG(changed.GetAt(i));
        m_changedMatings.push_back(n);
        // Pushed in step with m_changedMatings, so index i means the same mating in both. Only the
        // sum counts: going from a fee of 300 and costs of 50 to 250 and 100 leaves 350 and gives
        // false.
        m_chargeChanged.push_back(GetCharge(n, VariantSecond).Compare(GetCharge(n, VariantCurrent)) != 0);
    }
}

void CStudFeeHandler::OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnCommitChanges(kind, added, changed);
    if (kind != kChangeInteractive)
        return;
    m_dealtWith.clear();
    Collect(added, changed);
}

void CStudFeeHandler::OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed)
{
    CRecordEditHandler::OnPropagateChanges(kind, added, changed);
    // A round that is not interactive drops what was noted before it, so those matings cannot
    // surface in a later interactive round.
    if (kind != kChangeInteractive) {
        m_newMatings.clear();
        m_changedMatings.clear();
        m_chargeChanged.clear();
        return;
    }
    Collect(added, changed);
    // Taken out first: an offer's own changes arrive in the next round.
    const std::vector<LONG> newMatings = std::move(m_newMatings);
    const std::vector<LONG> changedMatings = std::move(m_changedMatings);
    const std::vector<bool> chargeChanged = std::move(m_chargeChanged);
    // A moved-from vector is valid but its content is unspecified; clearing makes the members
    // surely empty for the next Collect.
    m_newMatings.clear();
    m_changedMatings.clear();
    m_chargeChanged.clear();
    for (LONG n : newMatings)
        OfferFor(n, true, false);
    for (std::size_t i = 0; i < changedMatings.size(); ++i) {
        const LONG n = changedMatings[i];
        if (std::find(m_dealtWith.begin(), m_dealtWith.end(), n) != m_dealtWith.end())
            continue;
        OfferFor(n, false, chargeChanged[i]);
    }
}

void CStudFeeHandler::MarkContact(DWORD contact, int flagField)
{
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    CRecordRegister* contacts = doc ? GetRegisterOfType(doc, kRegContact) : nullptr;
    if (!contacts || contact >= kNone || !contacts->IsAllocated(LONG(contact)))
        return;
    CFieldRef ref;
    const CFieldValue* value = contacts->GetRecordField(ref, LONG(contact), flagField, VariantCurrent);
    // Already marked: nothing to store, so the commit's rounds come to an end.
    if (value && value->IsSet() && value->GetValueWord() != 0)
        return;
    CRecord* clone = contacts->BeginRecordChange(LONG(contact));
    if (!clone)
        return;
    clone->SetFlagField(flagField, 1);
    clone->StampLastUpdated();
    contacts->EndRecordChange(clone, TRUE);
}

void CStudFeeHandler::OfferFor(LONG n, bool isNew, bool chargeChanged)
{
    CRecordRegister* matings = m_pRegister;
    CRegisterSet* doc = matings ? matings->m_pDocument : nullptr;
    CRecordRegister* animals = doc ? GetRegisterOfType(doc, kRegAnimal) : nullptr;
    if (!matings || !animals || n < 0 || !matings->IsAllocated(n))
        return;
    // Both parents and both owners must be known; without them it cannot be told whose animals
    // met.
    const DWORD father = LinkOf(matings, n, kMatingFieldFather);
    const DWORD mother = LinkOf(matings, n, kMatingFieldMother);
    if (father >= kNone || mother >= kNone)
        return;
    const DWORD fatherOwner = LinkOf(animals, LONG(father), kAnimalFieldOwner);
    const DWORD motherOwner = LinkOf(animals, LONG(mother), kAnimalFieldOwner);
    if (fatherOwner >= kNone || motherOwner >= kNone)
        return;
    CString fatherName, motherName;
    animals->GetRecordName(fatherName, LONG(father));
    animals->GetRecordName(motherName, LONG(mother));
    const CRecord* mating = matings->GetRecord(n);
    const CString tag = mating ? mating->GetTextOr(kMatingFieldTag, "") : CString();
    const bool fatherIsUser = IsUserContact(fatherOwner) != FALSE;
    const bool motherIsUser = IsUserContact(motherOwner) != FALSE;
    // Marking comes before the charge is looked at, so a mating without a fee still records whose
    // studs were used.
    if (fatherIsUser)
        MarkContact(motherOwner, kStudFeeContactUsedYourStuds);
    if (motherIsUser)
        MarkContact(fatherOwner, kStudFeeContactUsedTheirStuds);

    const CurrencyValue charge = GetCharge(n, VariantCurrent);
    if (IsZero(charge) || (!fatherIsUser && !motherIsUser))
        return;
    // Both parents the user's: treated as income.
    const bool income = fatherIsUser;
    const char* kindText = income ? "stud fee income" : "stud fee expense";
    if (!OfferAccountingRecord(isNew ? TRUE : FALSE, n, kMatingFieldStudFeeDealtWith, chargeChanged ? TRUE : FALSE,
                               charge, kindText))
        return;
    const BOOL paid = AskYesNo(nullptr, 0, "%s",
                               income ? "Have you been paid for this mating?" : "Have you paid for this mating?");

    // The contact is the other party, and user is the user's own side. If only the mother is the
    // user's, the entry is an expense: contact is the father's owner, animal is the mother, and
    // the description names the father.
    AccountingOffer offer;
    offer.income = income;
    offer.contact = income ? motherOwner : fatherOwner;
    offer.user = income ? fatherOwner : motherOwner;
    offer.animal = income ? father : mother;
    offer.category = income ? "Stud Fee Income" : "Stud Fee Expense";
    offer.description = "Mating with " + (income ? motherName : fatherName);
    if (!tag.IsEmpty())
        offer.description += "; " + tag;
    offer.net = charge;
    offer.net.given = 1;
    offer.date.SetToday();
    if (paid)
        offer.datePaid = offer.date;
    offer.entryFlags = kStudFeeEntryFlags;
    if (!MakeOfferedAccountingRecord(*doc, offer, AfxGetMainWnd()))
        return;
    // Accepted: the mating remembers it, and is not offered again in this commit's rounds.
    m_dealtWith.push_back(n);
    // The list entry precedes this change, so it is already in place if storing the flag starts
    // another round. A null clone skips the flag, but the list still holds for this commit.
    if (CRecord* clone = matings->BeginRecordChange(n)) {
        clone->SetFlagField(kMatingFieldStudFeeDealtWith, 1);
        matings->EndRecordChange(clone, TRUE);
    }
}
