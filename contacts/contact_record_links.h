// The contact record as the records that link to it see it: the counts of those records,
// the listings of its animals, the list of its roles, the related lists that find the
// records linking to it, and its commands (mail, web site, new linked records, show and
// tag related records) with the menus that offer them. The contact kind creates its
// records of this class, so every contact answers these.
#pragma once

#include "contacts/contact_record.h"
#include "records/common/record_commands.h"

#include <vector>

class CSelectionCriteria;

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

class CContactRecordWithLinks : public CContactRecord, public CRelatedRecordsSource {
    DECLARE_DYNCREATE(CContactRecordWithLinks)
public:
    // "Attributes", the animal listings ("OwnedBy", "BredBy" ... with a sort word), the
    // eight counts ("OwnedCount" ...), then the contact's own names ("FullName").
    BOOL GetComputedField(const char* name, const CStringArray& options, int flag, CString& out) override;
    // The medium names of the set role and trading marks, joined with ", ".
    CString GetContactAttributes();
    // The records whose link field points to this very contact (never to another contact
    // of a similar name); FALSE for a contact not stored yet.
    BOOL AddLinkMatch(CSelectionCriteria* criteria, int linkFieldId) const override;
    BOOL GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index, CString* title) const override;
    // The records of the related list, read from the contact's back-references where their
    // link type is known (so they agree with the counts), else found through the list's index.
    BOOL GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index, CString& caption) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void AppendTypeCommands(CMenu& menu, CContextCommandTable* table) override;
    void AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table) override;
    void AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table) override;
    void AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
    void AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable* table) override;
};

// Fills the criteria (emptied first) with the link condition of the related list and finds
// its index in the other register; the caption (emptied first) when asked for. TRUE only
// when the contact is stored and the index exists; the caption is set whenever the
// condition could be made.
BOOL GetContactRelatedLists(const CContactRecord& contact, int list, CSelectionCriteria& criteria,
                            CRecordIndex*& index, CString* caption);

// The command object of a contact command id (own, show or tag); null for any other id.
CCommandObject* MakeContactCommand(CContactRecord* contact, UINT id);
// The menu text of a contact command, terms expanded.
CString ContactCommandText(UINT id);

// Makes the contact kind create its records as CContactRecordWithLinks; once, at start-up,
// after the kind is registered.
void UseContactRecordWithLinks();
