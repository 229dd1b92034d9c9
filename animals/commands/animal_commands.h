// The commands of one animal: add a record of another type preset to point at it, record
// its purchase or sale, set, open or go to its father, mother, breeder and owner, and list
// or tag its relatives and the records about it. The record list routes each command to the
// selected animal, or to the register's prototype when none is selected, where every
// command that needs a real animal is unavailable.
#pragma once

#include "records/common/record_commands.h"

#include <memory>
#include <vector>

class CAnimalRecord;
class CCommandObject;

// Add Associated Record.
constexpr UINT kCmdAddAnimalMating = 35007;
constexpr UINT kCmdAddAnimalTrialMating = 35009;
constexpr UINT kCmdAddAnimalVaccination = 35006;
constexpr UINT kCmdAddAnimalVetRecord = 35010;
constexpr UINT kCmdAddAnimalAppointment = 33000;
constexpr UINT kCmdAddAnimalAccounting = 35005;
constexpr UINT kCmdAddAnimalShowRecord = 35008;
// Purchase and sale.
constexpr UINT kCmdRecordAnimalPurchase = 35004;
constexpr UINT kCmdRecordAnimalSale = 35022;

// A record of another type made for the animal: its register, the link field the animal
// goes into, and the entry flags that lock that field in the new record's entry window.
class CAddAnimalAssociatedCommand : public CRecordCommand {
public:
    CAddAnimalAssociatedCommand(CAnimalRecord* animal, UINT id);
    // A real animal (not the prototype) of known sex for a mating or trial mating, and a
    // record type that is in the database.
    BOOL IsEnabled() override;
    void Execute() override;

    // Where the new record goes and how: resolved for the animal's sex.
    int m_nRegister = -1;
    int m_nLinkField = 0;
    DWORD m_nEntryFlags = 0;
    int m_nVetField = 0; // the vaccination and vet records take the animal's usual vet too
    BOOL m_bNeedsSex = FALSE;
};

class CRecordAnimalTradeCommand : public CRecordCommand {
public:
    CRecordAnimalTradeCommand(CAnimalRecord* animal, UINT id);
    // A real animal with an owner.
    BOOL IsEnabled() override;
    void Execute() override;
};

// The command object of an animal command id, null for an id the animal does not answer
// (the genetic analyses only once the genetics has installed their runner).
std::unique_ptr<CCommandObject> MakeAnimalCommand(CAnimalRecord* animal, UINT id);
// Every id MakeAnimalCommand answers, in menu order.
const std::vector<UINT>& GetAnimalCommandIds();
