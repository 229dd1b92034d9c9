// Three record types that link to each other, as the breeders' registers do:
// contacts (position 0), animals (position 1) with a father, a mother and an
// owner, and visits (position 2) that belong to an animal (deleted with it) and
// name a vet.
#pragma once

#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <string>

namespace linked {

enum : int {
    kName = 20,
    kNotes = 21,
    kSire = 60,
    kDam = 61,
    kOwner = 62,
    kVisitAnimal = 60,
    kVisitVet = 61,
    kShowDog = 383, // user yes/no fields
    kNeutered = 384,
    kImported = 385,
    kClients = 80, // contacts: animals owned and visits made
};

// The command ids of the links' popups.
constexpr UINT kCmdSireMenu = 34001;
constexpr UINT kCmdOwnerMenu = 34003;

enum : int {
    kLinkSire = 1,
    kLinkDam = 2,
    kLinkOwner = 3,
    kLinkVisitAnimal = 4, // cascade
    kLinkVisitVet = 5,
};

enum : int { kContacts = 0, kAnimals = 1, kVisits = 2, kRegisterCount = 3 };

const CFieldTable& ContactTable();
const CFieldTable& AnimalTable();
const CFieldTable& VisitTable();

class CContactRecord : public CRecord {
    DECLARE_DYNCREATE(CContactRecord)
public:
    CContactRecord() { m_pFieldTable = &ContactTable(); }
    void GetBackReferenceLinkTypes(int id, std::vector<int>& types) const override
    {
        types.clear();
        if (id == kClients)
            types = {kLinkOwner, kLinkVisitVet};
    }
};

class CAnimalRecord : public CRecord {
    DECLARE_DYNCREATE(CAnimalRecord)
public:
    CAnimalRecord() { m_pFieldTable = &AnimalTable(); }
};

class CVisitRecord : public CRecord {
    DECLARE_DYNCREATE(CVisitRecord)
public:
    CVisitRecord() { m_pFieldTable = &VisitTable(); }
    // The entry window confirms at once, as a user who types a name and presses OK.
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }
    static int s_nEntries;
};

// A document with the three registers attached at their positions.
class CLinkedDocument : public CRegisterSet {
public:
    CLinkedDocument();
    ~CLinkedDocument() override;
    CRecordRegister& Reg(int i) { return m_regs[i]; }
    // A record added outside any transaction with its name and the links given
    // (-1: none), with the back-references of its links added as a commit would.
    LONG AddAnimal(const std::string& name, LONG sire = -1, LONG dam = -1, LONG owner = -1);
    LONG AddContact(const std::string& name);
    LONG AddVisit(const std::string& name, LONG animal, LONG vet = -1);
    LONG AddLinked(int reg, const std::string& name, int f1, LONG t1, int f2 = 0, LONG t2 = -1, int f3 = 0,
                   LONG t3 = -1);

    std::vector<std::string> m_forgotten;
    std::vector<std::string> m_goneTo;
    int m_nQuietUpdates = 0;

protected:
    void GoToRecord(int reg, const char*, LONG n) override
    {
        m_goneTo.push_back(std::to_string(reg) + ":" + std::to_string(n));
    }
    BOOL CanGoToRecords() const override { return TRUE; }
    void UpdateViewsQuietly() override { ++m_nQuietUpdates; }
    void ForgetNavigationPoints(int reg, LONG n) override
    {
        m_forgotten.push_back(std::to_string(reg) + ":" + std::to_string(n));
    }

private:
    CRecordRegister m_regs[kRegisterCount];
};

} // namespace linked
