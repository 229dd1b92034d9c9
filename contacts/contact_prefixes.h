// The index from the contacts' cattery names (their Prefixes field, comma-separated) to the
// contacts, kept by the contact register's edit handler. It is built on first use and built
// again after any contact is added, stored or removed, a change is committed or rolled
// back, or the register is loaded or rebuilt, so a lookup always sees the names as they
// stand. The animal entry windows reach it through the hooks InstallContactPrefixHooks
// gives them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "store/registers/record_edit_handler.h"

#include <map>
#include <string>

class CContactEditHandler : public CRecordEditHandler {
    DECLARE_DYNAMIC(CContactEditHandler)
public:
    explicit CContactEditHandler(CRecordRegister* reg = nullptr) : CRecordEditHandler(reg) { }

    // The saved form is the plain handler's; the index is never saved.
    void Serialize(CArchive& ar) override;
    void OnRollbackChanges(const CIdList& added, const CIdList& changed) override;
    void OnCommitChanges(DWORD stamp, const CIdList& added, const CIdList& changed) override;
    void OnRecordAdded(LONG n) override;
    void OnRecordStored(LONG n) override;
    void OnRecordRemoved(LONG n) override;
    void OnAllRecordsRemoved() override;
    void Rebuild() override;

    // The contact with the cattery name (without regard to case), 0x100000 for none.
    DWORD FindContactByPrefix(const char* text);
    // The most blanks inside one cattery name.
    int GetMaxPrefixBlanks();
    void Invalidate() { m_bBuilt = FALSE; }

private:
    void EnsureBuilt();
    static std::string Key(const char* text);

    BOOL m_bBuilt = FALSE;
    // The register's record count when the index was built: records added outside the
    // change cycle (sample data) make it stale too.
    LONG m_nBuiltCount = -1;
    std::map<std::string, DWORD> m_contacts;
    int m_nMaxBlanks = 0;
};

// Gives the animal entry windows the contacts' cattery-name lookups; once, at start-up.
void InstallContactPrefixHooks();
