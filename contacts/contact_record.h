// The contact record type: one person or organisation the breeder deals with, with the
// name parts, the postal address and numbers with their formats, e-mail and web site, the
// cattery names the contact uses, the roles (breeder, judge, vet ...), enquiry and trading
// marks with their dates, what the contact manages, breeds, judges or belongs to, the
// shared user and history fields and the counts of the records that link to it. The kind's
// field table is filled once at start-up.
#pragma once

#include "store/fields/field_table.h"
#include "store/records/record.h"

class CMainDatabaseDoc;
class CNamedStringMap;

// Field ids of the contact type.
constexpr int kContactFieldTitle = 94;
constexpr int kContactFieldForenames = 95;
constexpr int kContactFieldSurname = 96;
constexpr int kContactFieldPrefixes = 97;
constexpr int kContactFieldPhone = 98;
constexpr int kContactFieldFax = 99;
constexpr int kContactFieldMobile = 100;
constexpr int kContactFieldEmail = 101;
constexpr int kContactFieldAddress = 102;
constexpr int kContactFieldCountry = 103;
constexpr int kContactFieldWebsite = 104;
// The roles.
constexpr int kContactFieldIsBreeder = 105;
constexpr int kContactFieldIsJudge = 106;
constexpr int kContactFieldIsShowSecretary = 108;
constexpr int kContactFieldIsStudOwner = 109;
constexpr int kContactFieldIsVet = 110;
constexpr int kContactFieldIsClubSecretary = 111;
constexpr int kContactFieldIsSupplier = 112;
constexpr int kContactFieldIsMedia = 113;
constexpr int kContactFieldIsEmployee = 114;
constexpr int kContactFieldIsPetShop = 115;
constexpr int kContactFieldIsOther = 116;
constexpr int kContactFieldIsShowOrganisingBody = 121;
// The free-text lists of what the contact manages, breeds, judges or belongs to.
constexpr int kContactFieldShowSecretaryOf = 117;
constexpr int kContactFieldBreederOf = 118;
constexpr int kContactFieldClubSecretaryOf = 119;
constexpr int kContactFieldJudgeOf = 120;
constexpr int kContactFieldMemberOf = 370;
// Internal marks the program keeps itself: the user's own contact, and whether the
// contact has an e-mail address and a web site (kept current on every change).
constexpr int kContactFieldIsUserContact = 122;
constexpr int kContactFieldHasEmail = 123;
constexpr int kContactFieldHasWebsite = 124;
// Enquiries and trading.
constexpr int kContactFieldStudEnquiry = 125;
constexpr int kContactFieldUsedYourStuds = 363;
constexpr int kContactFieldUsedTheirStuds = 364;
constexpr int kContactFieldSaleEnquiry = 365;
constexpr int kContactFieldBoughtFromYou = 366;
constexpr int kContactFieldBoughtFromThem = 367;
constexpr int kContactFieldStudEnquiryDate = 368;
constexpr int kContactFieldSaleEnquiryDate = 369;
// The names of the formats the address and numbers are laid out in.
constexpr int kContactFieldAddressFormat = 371;
constexpr int kContactFieldPhoneFormat = 372;
constexpr int kContactFieldFaxFormat = 373;
constexpr int kContactFieldMobileFormat = 374;
constexpr int kContactFieldPhoneAlt = 422;
constexpr int kContactFieldEmailAlt = 423;
constexpr int kContactFieldPrefixNumber = 424;
constexpr int kContactFieldFullName = 332;
// The counts of the records that link to the contact.
constexpr int kContactFieldOwnedCount = 406;
constexpr int kContactFieldBredCount = 407;
constexpr int kContactFieldPurchasedFromCount = 408;
constexpr int kContactFieldSoldToCount = 409;
constexpr int kContactFieldVetRecordCount = 410;
constexpr int kContactFieldVaccinationRecordCount = 411;
constexpr int kContactFieldAccountingRecordCount = 412;
constexpr int kContactFieldAppointmentRecordCount = 413;

constexpr BYTE kContactRecordTypeByte = 0x82;
constexpr BYTE kContactCurrentLayout = 9;
// Entries of a later layout than this carry the flag byte and the integer group.
constexpr BYTE kContactFlagByteLimit = 5;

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
