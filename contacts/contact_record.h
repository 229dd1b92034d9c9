// The contact record type, as far as the animals' links to breeders, owners, vets,
// sellers and buyers need it: the type's settings, the name fields, the country, the
// breeder and vet marks and the full name, with the sample breeders and vets of a new
// sample database.
#pragma once

#include "store/fields/field_table.h"
#include "store/records/record.h"

class CMainDatabaseDoc;
class CNamedStringMap;

constexpr int kContactFieldTitle = 94;
constexpr int kContactFieldForenames = 95;
constexpr int kContactFieldSurname = 96;
constexpr int kContactFieldPrefixes = 97;
constexpr int kContactFieldCountry = 103;
constexpr int kContactFieldIsBreeder = 105;
constexpr int kContactFieldIsVet = 110;
constexpr int kContactFieldBoughtFromYou = 366;
constexpr int kContactFieldBoughtFromThem = 367;
constexpr int kContactFieldFullName = 332;

constexpr BYTE kContactRecordTypeByte = 0x82;
constexpr BYTE kContactCurrentLayout = 9;

// The contact kind; empty until RegisterContactKind has filled it.
CFieldTable& GetContactFieldTable();
// Fills the contact kind once, at start-up, before the animal kind; later calls change
// nothing.
void RegisterContactKind();
// The sample contacts the sample animals name as breeders, owners, vets, sellers and
// buyers, their texts expanded against the sample terms.
void AddSampleContacts(CMainDatabaseDoc& doc, CNamedStringMap& terms);

class CContactRecord : public CRecord {
    DECLARE_DYNCREATE(CContactRecord)
public:
    CContactRecord();
    // "FullName": the title, forenames and surname joined by blanks; the word for an
    // unknown value when there is no surname.
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    CString GetContactFullName() const;
    // The contact register's handler keeps the index of cattery names.
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;
    // The contact register's standard indexes, the chooser lists of the breeder and vet
    // selectors among them.
    void CreateStandardIndexes(CRecordRegister* reg) override;
};
