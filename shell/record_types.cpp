#include "shell/record_types.h"

namespace {

const char* const kKeys[kRegisterCount] = {"Contact", "Animal", "Mating", "JabRec", "TrialMating",
                                           "VetRec",  "Appt",   "Acct",   "Showing"};

const int kOrder[kRegisterCount] = {kRegContact,     kRegAnimal, kRegMating, kRegVetRec, kRegJabRec,
                                    kRegTrialMating, kRegAppt,   kRegAcct,   kRegShowing};

RecordTypeRegistration g_table[kRegisterCount];
bool g_registered = false;

} // namespace

const char* RecordTypeKey(int nRegister)
{
    return nRegister >= 0 && nRegister < kRegisterCount ? kKeys[nRegister] : nullptr;
}

BOOL SetRecordTypeRegistration(int nRegister, const RecordTypeRegistration& registration)
{
    if (nRegister < 0 || nRegister >= kRegisterCount || g_table[nRegister].registerKind ||
        g_table[nRegister].fieldTable || g_table[nRegister].addSampleRecords)
        return FALSE;
    g_table[nRegister] = registration;
    return TRUE;
}

void ResetRecordTypeRegistrations()
{
    for (RecordTypeRegistration& r : g_table)
        r = RecordTypeRegistration();
    g_registered = false;
}

const int* RecordTypeRegistrationOrder()
{
    return kOrder;
}

void RegisterRecordTypes()
{
    if (g_registered)
        return;
    g_registered = true;
    for (int n : kOrder)
        if (g_table[n].registerKind)
            g_table[n].registerKind();
}

CFieldTable* GetRecordTypeFieldTable(int nRegister)
{
    if (nRegister < 0 || nRegister >= kRegisterCount)
        nRegister = kRegAnimal;
    return g_table[nRegister].fieldTable ? g_table[nRegister].fieldTable() : nullptr;
}

BOOL AnyRecordTypeHasSampleRecords()
{
    for (const RecordTypeRegistration& r : g_table)
        if (r.addSampleRecords)
            return TRUE;
    return FALSE;
}

void AddRecordTypeSampleRecords(int nRegister, CMainDatabaseDoc& doc, CNamedStringMap& placeholders)
{
    if (nRegister >= 0 && nRegister < kRegisterCount && g_table[nRegister].addSampleRecords)
        g_table[nRegister].addSampleRecords(doc, placeholders);
}
