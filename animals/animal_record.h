// The animal record type: the record class and the animal kind, the field table
// that binds every animal record to its field definitions. Only the fields the
// pedigree engine reads are registered so far: the name, sex, inbreeding lock,
// date of birth and the two parent links.
#pragma once

#include "store/fields/field_table.h"
#include "store/records/record.h"

class CRecordEditHandler;
class CRecordRegister;

// Field ids of the animal type.
constexpr int kAnimalFieldName = 15;
constexpr int kAnimalFieldSex = 17;
constexpr int kAnimalFieldFather = 27;
constexpr int kAnimalFieldMother = 28;
constexpr int kAnimalFieldDateOfBirth = 30;
constexpr int kAnimalFieldInbreedingLock = 92;
// The fields the titled names are built from, registered with the rest of the type.
constexpr int kAnimalFieldShortTitle = 83;
constexpr int kAnimalFieldNameSuffix = 87;

// Link types carried by the back-references of a parent: its children link to
// it as father (1) or mother (2).
constexpr int kAnimalLinkFather = 1;
constexpr int kAnimalLinkMother = 2;

// The animal register's position in the document (contacts come first).
constexpr int kAnimalRegisterPosition = 1;

// Values of Sex: yes (1) is male, no (0) female.
constexpr LONG kSexFemale = 0;
constexpr LONG kSexMale = 1;

constexpr BYTE kAnimalRecordTypeByte = 0x81;
constexpr BYTE kAnimalCurrentLayout = 13;
constexpr BYTE kAnimalFlagByteLimit = 5;

// The animal kind; empty until RegisterAnimalKind has filled it.
CFieldTable& GetAnimalFieldTable();
// Fills the animal kind. Start-up calls it once, after the terms are registered;
// later calls change nothing.
void RegisterAnimalKind();

class CAnimalRecord : public CRecord {
    DECLARE_DYNCREATE(CAnimalRecord)
public:
    CAnimalRecord();

    // The register's edit handler: a linkage table of every animal's father,
    // mother and inbreeding lock.
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;
    // "ShortTitledName": the short title, name and suffix joined by blanks.
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    // The register's standard indexes that it does not hold yet (animal_list_views.cpp).
    void CreateStandardIndexes(CRecordRegister* reg) override;
};

// The short title, name and suffix of an animal joined by blanks (parts not set
// are left out).
void GetShortTitledName(CRecord& animal, CString& out);
