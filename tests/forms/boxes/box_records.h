// A register of dogs with a name and notes, for the box tests: the records a form is
// prepared for, in a database whose text styles and "$" fields the boxes use.
#pragma once

#include "database/document/database_doc.h"
#include "database/document/global_fields.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

enum : int { kBoxDogName = 5, kBoxDogNotes = 6 };

const CFieldTable& BoxDogTable();

class CNoRegisterParts : public CRegisterPartsPersistence {
public:
    void SerializeIndexes(CArchive&, CRecordRegister&) override { }
    void SerializeLastSearch(CArchive&, CRecordRegister&) override { }
    void SerializeSavedSearches(CArchive&, CRecordRegister&) override { }
    void SerializeItemLists(CArchive&, CRecordRegister&, WORD) override { }
    void ResetParts(CRecordRegister&) override { }
};

// The database and its register; the "$" fields answer as the program's start-up makes
// them. Everything set up is put back when it goes.
class CBoxDogs {
public:
    CBoxDogs();
    ~CBoxDogs();
    LONG AddDog(const char* name);

    CNoRegisterParts m_parts;
    CRegisterPartsPersistence* m_previousParts = nullptr;
    GlobalMergeFieldProc m_previousFields = nullptr;
    CDatabaseDoc m_doc;
    CRecordRegister m_reg;
};
