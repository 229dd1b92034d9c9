// The contact record type: one person or organisation the breeder deals with, with the
// name parts, the postal address and numbers with their formats, e-mail and web site, the
// cattery names the contact uses, the roles (breeder, judge, vet ...), enquiry and trading
// marks with their dates, what the contact manages, breeds, judges or belongs to, the
// shared user and history fields and the counts of the records that link to it. The kind's
// field table is filled once at start-up.
#pragma once

#include "records/common/record_commands.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"

#include <vector>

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

// Bits of the role mask a new contact is created with (InitNewRecord's flags): each sets
// its role or mark to yes. Bit 0x4 and the bits above 0x40000 set nothing.
struct ContactRoleBit {
    DWORD bit;
    int field;
};
inline constexpr ContactRoleBit kContactRoleBits[] = {
    {0x1, kContactFieldIsBreeder},       {0x2, kContactFieldIsJudge},
    {0x8, kContactFieldIsShowSecretary}, {0x10, kContactFieldIsShowOrganisingBody},
    {0x1000, kContactFieldIsStudOwner},  {0x20, kContactFieldIsVet},
    {0x40, kContactFieldIsClubSecretary}, {0x80, kContactFieldIsSupplier},
    {0x100, kContactFieldIsMedia},       {0x400, kContactFieldIsEmployee},
    {0x800, kContactFieldIsPetShop},     {0x200, kContactFieldIsOther},
    {0x2000, kContactFieldStudEnquiry},  {0x4000, kContactFieldUsedYourStuds},
    {0x8000, kContactFieldUsedTheirStuds}, {0x10000, kContactFieldSaleEnquiry},
    {0x20000, kContactFieldBoughtFromYou}, {0x40000, kContactFieldBoughtFromThem},
};

// Creation flags of a contact's entry sheet: the name fields are fixed by the caller; the
// sheet styles (the simplified sheet among them).
constexpr DWORD kContactLockNames = 0x1;
constexpr DWORD kContactSheetStyleMask = 0x7000000;
constexpr DWORD kContactSimplifiedSheet = 0x2000000;

// The contact commands of menu 102, whose item texts the owner-drawn menus show.
constexpr UINT kContactMenuBitmap = 102;

// The contact's related lists, by number; the related-records commands use the same numbers.
enum ContactRelatedList {
    kContactListOwned = 0,          // animals whose owner is the contact
    kContactListBred = 1,           // animals it bred
    kContactListPurchasedFrom = 2,  // animals bought from it
    kContactListSoldTo = 3,         // animals sold to it
    kContactListJudged = 4,         // show records where it is the class judge
    kContactListVetRecords = 5,     // vet records where it is the vet
    kContactListVaccinations = 6,   // vaccination records where it is the vet
    kContactListAppointments = 7,   // appointments and tasks concerning it
    kContactListAccounting = 8,     // accounting records concerning it
};
constexpr int kContactRelatedListCount = 9;

// Contact command ids.
constexpr UINT kCmdContactVisitWebSite = 33135;
constexpr UINT kCmdContactSendMail = 33132;
constexpr UINT kCmdContactAddAppointment = 33129;
constexpr UINT kCmdContactAddAccounting = 35203;
constexpr UINT kCmdContactAddAnimalBred = 35204;
constexpr UINT kCmdContactAddAnimalOwned = 33128;

class CSelectionCriteria;
class CSortKeyArray;

// The contact kind; empty until RegisterContactKind has filled it.
CFieldTable& GetContactFieldTable();
// Fills the contact kind once, at start-up, before the animal kind; later calls change
// nothing.
void RegisterContactKind();
// The sample contacts the sample animals name as breeders, owners, vets, sellers and
// buyers, their texts expanded against the sample terms.
void AddSampleContacts(CMainDatabaseDoc& doc, CNamedStringMap& terms);

// Criteria that find the contact of those name parts: title, forenames and surname each
// the exact text ignoring case, or empty where the text is null or empty.
void MakeContactNameCriteria(CSelectionCriteria& criteria, const char* title, const char* forenames,
                             const char* surname);
// Keys ordering by the contact a link field points to: its surname, forenames, title.
void AddContactLinkSortKeys(CSortKeyArray& keys, int linkFieldId);
// Keys ordering contacts by surname, forenames and title.
void AddContactSortKeys(CSortKeyArray& keys);

class CContactRecord : public CRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CContactRecord)
public:
    CContactRecord();
    // "FullName" (the title, forenames and surname joined by blanks; the word for an
    // unknown value when there is no surname), "Attributes", the animal listings
    // ("OwnedBy", "BredBy" ... with a sort word) and the eight counts ("OwnedCount" ...).
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    CString GetContactFullName() const;

    // ---- The XML exchange format (contact_zede.cpp): the table "Contacts".
    void GetZedeFieldMap(std::vector<ZedeFieldEntry>& map, BOOL withUserFields) const override;
    BOOL WriteZedeFieldDefinitions(CZedeWriter& writer) const override;
    BOOL WriteZedeFieldValues(CZedeWriter& writer) override;
    BOOL ReadZedeFieldValues(CZedeImportContext& context, CZedeRecordValues& values,
                             const std::vector<ZedeReadElement>& elements) const override;
    // The medium names of the set role and trading marks, joined with ", ".
    CString GetContactAttributes();

    // The records whose link field points to this very contact (never to another contact
    // of a similar name); FALSE for a contact not stored yet.
    BOOL AddLinkMatch(CSelectionCriteria* criteria, int linkFieldId) const override;
    BOOL GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index, CString* title) const override;
    // The records of the related list, read from the contact's back-references where their
    // link type is known (so they agree with the counts), else found through the list's index.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index, CString& caption) override;

    // The contact's commands (mail, web site, new linked records, show and tag related
    // records) and the menus that offer them (contact_commands.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void AppendTypeCommands(CMenu& menu, CContextCommandTable* table) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    // While the simplified sheet is the usual one, advanced entry opens the full sheet.
    void AppendDataEntryMenuCommands(CMenu& menu) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;

    // The contact entry sheet (entry/contact_sheet.cpp): the simplified form when the
    // caller chose no form and the preference asks for it, else the advanced form.
    CWnd* CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int) override;
    BOOL HasEntryWindow() const override { return TRUE; }

    // A new contact: the preset values, then the roles of the mask, then the preferred
    // country when one is set.
    void InitNewRecord(const COwningPtrArray& values, DWORD flags) override;
    void GetInitialisedFieldIds(DWORD flags, CFieldIdList& ids) const override;
    // The format field of the phone, alternate phone, fax, mobile and address.
    int GetMaskFieldId(int id) const override;
    // Five indented lines: title, forenames, surname, cattery, phone.
    CString GetSummaryTemplate() const override;
    // The internal e-mail and web-site marks follow the two fields on every change.
    void OnAdded(DWORD stamp) override;
    void OnStored(DWORD stamp) override;
    void RecomputeDerivedFields() override;
    void KeepDerivedFlags();
    // The back-reference link types each count field counts.
    void GetBackReferenceLinkTypes(int id, std::vector<int>& linkTypes) const override;

    // The field lists of each group in the entries of layouts 0 to 8 (contact_layouts.cpp);
    // layout 9 and later have none.
    CFieldIdList GetLayoutFlagFields(BYTE layout) const override;
    CFieldIdList GetLayoutTextFields(BYTE layout) const override;
    CFieldIdList GetLayoutDateFields(BYTE layout) const override;
    CFieldIdList GetLayoutTimeFields(BYTE layout) const override;
    CFieldIdList GetLayoutCurrencyFields(BYTE layout) const override;
    CFieldIdList GetLayoutLinkFields(BYTE layout) const override;
    CFieldIdList GetLayoutIntFields(BYTE layout) const override;
    // The contact register's handler keeps the index of cattery names.
    CRecordEditHandler* CreateEditHandler(CRecordRegister* reg) const override;
    // The contact register's standard indexes, the chooser lists of the breeder and vet
    // selectors among them.
    void CreateStandardIndexes(CRecordRegister* reg) override;
    // The Record Details sections and the letters (forms/contact_report_forms.cpp).
    CString GetDetailsFormText(int kind, int formSet, int) const override;
    CString GetDocumentSample(int formKind, int formSet, const char* data) const override;
};

// Fills the criteria (emptied first) with the link condition of the related list and finds
// its index in the other register; the caption (emptied first) when asked for. TRUE only
// when the contact is stored and the index exists; the caption is set whenever the
// condition could be made.
BOOL GetContactRelatedLists(const CContactRecord& contact, int list, CSelectionCriteria& criteria,
                            CRecordIndex*& index, CString* caption);

// The command object of a contact command id (own, show or tag); null for any other id.
CCommandObject* MakeContactCommand(CContactRecord* contact, UINT id);
// The shell's recent e-mail addresses and web sites pick contacts and mail or visit them
// through the contacts; installed once at start-up.
void InstallRecentContactServices();
// The menu text of a contact command, terms expanded.
CString ContactCommandText(UINT id);
