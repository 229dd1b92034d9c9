// The mating register's edit handler: after a mating between an animal of the user and one
// of somebody else is entered, or its fee and costs change, it offers the stud fee as an
// accounting record (income when the user's male served, an expense when the user's female
// was taken to another breeder's male), and it marks on the owners' contacts who used whose
// studs. Offers are made only after interactive changes, never after bulk ones.
#pragma once

#include "store/registers/record_edit_handler.h"

#include <vector>

// The contact fields the handler reads and marks (the contact kind lives above matings).
constexpr int kStudFeeContactIsUser = 122;
constexpr int kStudFeeContactUsedYourStuds = 363;
constexpr int kStudFeeContactUsedTheirStuds = 364;

class CStudFeeHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CStudFeeHandler)
public:
    explicit CStudFeeHandler(CRecordRegister* reg) : CRecordEditHandler(reg) {}

    // Before the commit: forgets the matings dealt with, and notes the matings added and
    // changed with whether each changed mating's charge differs from its saved one.
    void OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;
    // Each round after the commit: notes that round's matings, then offers for every noted
    // mating that calls for it.
    void OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;

    // The fee and costs of a mating (either not set counts as nothing), in that variant.
    CurrencyValue GetCharge(LONG n, int variant) const;
    // Whether a contact stands for the user: its "user's own entry" mark is set.
    BOOL IsUserContact(DWORD contact) const;

private:
    void Collect(const CIdList& added, const CIdList& changed);
    void OfferFor(LONG n, bool isNew, bool chargeChanged);
    void MarkContact(DWORD contact, int flagField);

    std::vector<LONG> m_newMatings;
    std::vector<LONG> m_changedMatings;
    std::vector<bool> m_chargeChanged;
    std::vector<LONG> m_dealtWith;
};
