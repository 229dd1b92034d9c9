// The contact register's edit handler and what it does with the contacts' cattery names
// (their Prefixes field, comma-separated, a comma inside brackets not splitting).
//
// - The index from cattery name to contact, which the animal entry windows use while the
//   user types a name (through the hooks InstallContactPrefixHooks gives them). It is
//   built on first use and dropped after any contact is added, stored or removed, a
//   change is committed or rolled back, or the register is loaded or rebuilt, so a lookup
//   always sees the names as they stand.
// - After the user commits a contact with a cattery name it did not carry before, the
//   offer to make that contact the breeder of the animals whose names start with the name
//   ("Zarno Fred", "Zarno's Fred") and the owner of those whose names end with it ("Fred
//   of Zarno", "Fred von Zarno"), of the animals that have none. Bulk changes (imports,
//   sample data, wizards) ask nothing.
// - The consistency check that reports cattery names carried by more than one contact.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "store/registers/record_edit_handler.h"

#include <map>
#include <string>
#include <vector>

class CRecordIndex;

// The consistency check of duplicate cattery names.
constexpr DWORD kCheckDuplicateCatteryNames = 0x10;

class CContactEditHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CContactEditHandler)
public:
    explicit CContactEditHandler(CRecordRegister* reg = nullptr) : CRecordEditHandler(reg) { }

    // The saved form is the plain handler's; the index is never saved.
    void Serialize(CArchive& ar) override;
    void OnRollbackChanges(const CIdList& added, const CIdList& changed) override;
    // An interactive commit: the cattery names its contacts gained are noted.
    void OnCommitChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;
    // The breeder and owner offers of the names noted (SetBreedersAndOwnersByName).
    void OnPropagateChanges(DWORD kind, const CIdList& added, const CIdList& changed) override;
    void OnRecordAdded(LONG n) override;
    void OnRecordStored(LONG n) override;
    void OnRecordRemoved(LONG n) override;
    void OnAllRecordsRemoved() override;
    void Rebuild() override;
    void ListChecks(RecordCheckList& checks) override;
    // The duplicate cattery name check, when chosen: each contact that carries a name an
    // earlier contact (by record number) carries is reported against that first one.
    BOOL RunCheck(CProgressWnd* progress, DWORD selected, CStringArray& problems) override;

    // The contact with the cattery name (without regard to case), 0x100000 for none. Of two
    // contacts with the same name, the one with the higher record number.
    DWORD FindContactByPrefix(const char* text);
    // The most blanks inside one cattery name.
    int GetMaxPrefixBlanks();
    void Invalidate() { m_bBuilt = FALSE; }

    // Notes the cattery names new in the lists' contacts: of a changed contact the names
    // its field did not hold before the change set (compared without case), then every name
    // of an added contact, each with its contact.
    void CollectNewCatteryNames(const CIdList& added, const CIdList& changed);
    // The offers for the names noted (and those of the lists' contacts); asks nothing for
    // a bulk change. The animals' changes join the commit that is finishing.
    void SetBreedersAndOwnersByName(DWORD kind, const CIdList& added, const CIdList& changed);

    // The names waiting for their offers, with their contacts.
    const CStringArray& GetPendingNames() const { return m_pendingNames; }
    const std::vector<DWORD>& GetPendingContacts() const { return m_pendingContacts; }

    // The animals (in the index's order) whose names start with the cattery name followed
    // by a blank or "'s " (breeder) or end with " of " or " von " and the name (owner),
    // and whose breeder or owner is not set.
    static std::vector<LONG> FindAnimalsWithoutContact(CRecordRegister& animals, const CString& name, bool breeder);

private:
    void EnsureBuilt();
    void ClearPending();
    static std::string Key(const char* text);

    BOOL m_bBuilt = FALSE;
    // The register's record count when the index was built: records added outside the
    // change cycle (sample data) make it stale too.
    LONG m_nBuiltCount = -1;
    std::map<std::string, DWORD> m_contacts;
    int m_nMaxBlanks = 0;
    CStringArray m_pendingNames;
    std::vector<DWORD> m_pendingContacts;
};

// Gives the animal entry windows the contacts' cattery-name lookups; once, at start-up.
void InstallContactPrefixHooks();
