// The nine record types of a main database, by register number: their keys, the functions
// that describe each type to its field table at start-up, and the field tables the
// document's registers are built on. The table of registrations is filled once, before
// start-up, by the program's composition root (each record type lives in a folder above
// this one); it is the one place a record type is added.
#pragma once

#include "platform/base/types.h"

class CFieldTable;
class CMainDatabaseDoc;
class CNamedStringMap;

constexpr int kRegisterCount = 9;
enum RegisterNumber {
    kRegContact = 0,
    kRegAnimal = 1,
    kRegMating = 2,
    kRegJabRec = 3,
    kRegTrialMating = 4,
    kRegVetRec = 5,
    kRegAppt = 6,
    kRegAcct = 7,
    kRegShowing = 8,
};

// The contacts' index of those marked as the database owner's own contact (the owner's
// details in letterheads and invoices, the user's side of accounting records).
constexpr char kOwnerContactsIndex[] = "d-c-aha";

// The key of a register's record type ("Contact", "Animal", ...); null outside 0 to 8.
const char* RecordTypeKey(int nRegister);

struct RecordTypeRegistration {
    // Describes the type's fields to its field table; called once by RegisterRecordTypes.
    void (*registerKind)() = nullptr;
    // The type's field table.
    CFieldTable* (*fieldTable)() = nullptr;
    // Adds the type's sample records to a new database, its templates expanded against the
    // placeholder map; null when the type has none.
    void (*addSampleRecords)(CMainDatabaseDoc& doc, CNamedStringMap& placeholders) = nullptr;
};

// Fills one register's entry. FALSE for a number outside 0 to 8 or an entry already filled.
BOOL SetRecordTypeRegistration(int nRegister, const RecordTypeRegistration& registration);
// Empties the table (tests).
void ResetRecordTypeRegistrations();

// Start-up: the registrations in their fixed order Contact, Animal, Mating, VetRec, JabRec,
// TrialMating, Appt, Acct, Showing. A type not yet in the table is skipped. Runs once;
// later calls do nothing.
void RegisterRecordTypes();
// The order in which RegisterRecordTypes calls the registrations, by register number.
const int* RecordTypeRegistrationOrder();

// TRUE when some record type in the table brings sample records: only then is a new
// database's "sample data" a choice that makes a difference.
BOOL AnyRecordTypeHasSampleRecords();
// The sample records of a register's record type, when it has any.
void AddRecordTypeSampleRecords(int nRegister, CMainDatabaseDoc& doc, CNamedStringMap& placeholders);

// The field table of a register's record type (a number outside 0 to 8 gives the animal
// table); null while that type is not in the table.
CFieldTable* GetRecordTypeFieldTable(int nRegister);
