// A record type of the entry tests: one field of every kind the entry pages exchange, the
// fields every record type shares (notes, the user's own fields, the stamps, the source
// and the history), a required and unique name, and a document that holds one register of
// it with its unique-fields index.
#pragma once

#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "records/entry/record_entry_windows.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <functional>

namespace entrytype {

enum : int {
    kNotes = 5,
    kName = 15,       // required and unique
    kColour = 16,     // text with the default "Black"
    kSex = 17,        // flag as three radio buttons
    kSpayed = 18,     // three-state flag
    kVaccinated = 19, // flag as a check box
    kRegistered = 20, // first of a pair shown as one radio group
    kImported = 21,   // second of the pair
    kSire = 27,       // link to the same type
    kBorn = 30,       // date, partial dates allowed
    kWeaned = 31,     // date, whole dates only
    kTimeOfBirth = 40,
    kPrice = 50,
    kLitters = 60, // whole number
    kUser1 = 2,
    kUser2 = 3,
    kSource = 440,
};

// The plain table, and the strict one in which the notes, the first two user texts and the
// source are required too (for the message that names the tabs).
const CFieldTable& Table();
const CFieldTable& StrictTable();

// The entry window of a test record: the three shared pages in a sheet, unless a test
// builds its own window.
class CEntryTestRecord : public CRecord, public CFlagPairTexts {
    DECLARE_DYNCREATE(CEntryTestRecord)
public:
    CEntryTestRecord() { m_pFieldTable = &Table(); }
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }
    void CreateStandardIndexes(CRecordRegister* reg) override;
    BOOL GetFlagPairTexts(int first, int second, CString texts[5]) const override;
};

class CStrictTestRecord : public CEntryTestRecord {
    DECLARE_DYNCREATE(CStrictTestRecord)
public:
    CStrictTestRecord() { m_pFieldTable = &StrictTable(); }
};

class CEntryTestDoc : public CDatabaseDoc {
public:
    explicit CEntryTestDoc(bool strict = false)
    {
        // The database's register parts make the indexes.
        InstallRegisterPartsPersistence();
        AttachRegister(m_register, strict ? StrictTable() : Table());
        CreateStandardIndexes();
    }
    ~CEntryTestDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Entry Test File"; }

    // A new stored record with the name (and the other texts given).
    LONG AddStored(const char* name);

    CRecordRegister m_register;
};

} // namespace entrytype
