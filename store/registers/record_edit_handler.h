// The register's observer of record changes. The register and the document tell
// it when a change transaction begins, is committed or rolled back, and when a
// record is added, stored or removed; record types derive from it to keep
// derived data in step and to offer follow-up records after a change. The plain
// handler keeps no data; its saved form is the frame and the sum of an empty
// checksum block. Record types that keep data of their own derive from it and
// save their own framed form.
#pragma once

#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "values/numbers/currency_value.h"

#include <vector>

class CArchive;
class CIdList;

// The kind of a change transaction, given to BeginChanges and handed to the edit handlers
// as the stamp of OnBeginChanges, OnCommitChanges and OnPropagateChanges. Changes the user
// makes one at a time are interactive; imports, sample data and wizards make bulk changes,
// after which the handlers make no follow-up offers (they ask only at kind 0).
constexpr DWORD kChangeInteractive = 0;
constexpr DWORD kChangeBulk = 1;
class CProgressWnd;
class CRecordRegister;
// The consistency checks a handler offers the document's choice: one flag bit and one
// label each, in the order offered, and the flags of the checks that cannot run now
// (shown greyed). Flags are shared by the handlers of all registers.
struct RecordCheckList {
    std::vector<DWORD> flags;
    CStringArray labels;
    DWORD unavailable = 0;
    void Add(DWORD flag, const char* label)
    {
        flags.push_back(flag);
        labels.Add(label);
    }
};

class CRecordEditHandler : public CObject {
    DECLARE_DYNAMIC(CRecordEditHandler)
public:
    explicit CRecordEditHandler(CRecordRegister* reg = nullptr) : m_pRegister(reg) {}

    void Serialize(CArchive& ar) override;
    // Registers saved before handlers kept a record build the handler's data
    // after loading.
    virtual void BuildIfNeeded(CArchive& /*ar*/) {}

    // --- The transaction. Overrides of the three that move m_bInChanges call the
    // base.
    virtual void OnBeginChanges(DWORD /*stamp*/) { m_bInChanges = 1; }
    virtual void OnRollbackChanges(const CIdList& /*added*/, const CIdList& /*changed*/) { m_bInChanges = 0; }
    // Before the commit's phases: the changed records' transaction-start values
    // are still there to compare with.
    virtual void OnCommitChanges(DWORD /*stamp*/, const CIdList& /*added*/, const CIdList& /*changed*/) {}
    // One round of follow-up changes; the lists hold what changed since the last
    // round.
    virtual void OnPropagateChanges(DWORD /*stamp*/, const CIdList& /*added*/, const CIdList& /*changed*/) {}
    virtual void OnEndChanges(DWORD /*stamp*/) { m_bInChanges = 0; }

    // --- Single records.
    virtual void OnRecordAdded(LONG /*n*/) {}
    virtual void OnRecordStored(LONG /*n*/) {}
    virtual void OnBeforeRecordRemoved(LONG /*n*/) {}
    virtual void OnRecordRemoved(LONG /*n*/) {}
    virtual void OnAllRecordsRemoved() {}

    // --- Repair and consistency checks.
    virtual void Rebuild() {}
    // Adds the handler's checks to the document's choice.
    virtual void ListChecks(RecordCheckList& /*checks*/) {}
    // Runs the chosen checks (the flags of the selection), adding problem lines; moves
    // the progress on by the number of the register's records. False when the user
    // cancelled: it stops the document's loop over the registers.
    virtual BOOL RunCheck(CProgressWnd* progress, DWORD selected, CStringArray& problems);

    // --- Questions of the follow-up offers. Record n's flag field remembers
    // whether the follow-up entry was made before; any answer but Yes counts as
    // No.
    BOOL OfferAccountingRecord(BOOL isNew, LONG n, int fieldId, BOOL amountChanged, const CurrencyValue& amount,
                               const char* text);
    BOOL OfferDiaryEntry(BOOL isNew, LONG n, int fieldId, const char* thing, const char* entry);
    BOOL OfferFollowUpRecord(BOOL isNew, LONG n, int fieldId, const char* thing, const char* entry);

    CRecordRegister* m_pRegister;
    BOOL m_bInChanges = 0;

private:
    BOOL WasFollowUpMade(LONG n, int fieldId) const;
};
