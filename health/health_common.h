// What the vaccination and vet visit record types share: the two are twins (an animal, a
// vet and a date, with their own details), so their list views, related lists, menus and
// follow-up offers are made here from a short description of each type. Also the offer
// to make a vet the animal's usual vet, which both edit handlers make after a commit.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "records/common/record_menus.h"
#include "shell/record_kind.h"
#include "store/records/record_number_array.h"

#include <vector>

class CContextCommandTable;
class CMenu;
class CRecord;
class CRecordIndex;
class CRecordRegister;
class CRegisterSet;

// The animal's field that names its usual vet (a link to a contact).
constexpr int kHealthAnimalUsualVet = 26;
// The entry windows' creation flags of the health types: the caller fixed the animal, the vet.
constexpr DWORD kHealthLockAnimal = 0x1;
constexpr DWORD kHealthLockVet = 0x2;
// The role a contact added through a vet selector takes.
constexpr DWORD kHealthVetRole = 32;

// The names a health record takes over from its animal and from its vet.
extern const LinkedFieldNames kHealthLinkedNames[2];

// One of the two types as its shared parts need it.
struct HealthTypeDesc {
    int registerNumber;
    int animalField;
    int vetField;
    int dateField;
    int animalLinkType; // the back-reference link types of the two links
    int vetLinkType;
    const char* byAnimalIndex; // the hidden index the "same animal" list is shown in
    const char* byVetIndex;
    const char* relatedNoun; // the related list's caption: "<noun> concerning <name>"
    UINT searchSameAnimal, searchSameVet, tagSameAnimal, tagSameVet;
};

// The record's related list: 0 the records of the same animal, 1 of the same vet. FALSE
// when the link is not set, the linked record has no name or the index is missing.
BOOL GetHealthRelatedRecords(const HealthTypeDesc& type, CRecord& record, int relation, CRecordNumberArray& related,
                             CRecordIndex*& index, CString& caption);
// The Linked Records entries: the animal with its breeders and owners (one each with the
// simplified animal sheet), then the vet.
std::vector<LinkedRecordsEntry> HealthLinkedRecords(const HealthTypeDesc& type, BOOL simplified);
// The menus: the context menu's search, tag and Linked Records entries; the Record menu's;
// the Tag menu's.
void AppendHealthAssociatedMenus(const HealthTypeDesc& type, CRecord& record, CMenu& menu,
                                 CContextCommandTable* table);
void AppendHealthRecordMenuSubmenus(const HealthTypeDesc& type, CRecord& record, CMenu& menu,
                                    CContextCommandTable* table);
void AppendHealthTagMenuCommands(const HealthTypeDesc& type, CMenu& menu);

// The register's standard list views, each made only when the register has none of that
// key: by animal (the default), the search results, by date, the two hidden lists of the
// related lists, by creation and by update; the details columns follow the animal and
// date columns. The search results keep their description whatever the file says.
void CreateHealthIndexes(const HealthTypeDesc& type, CRecordRegister& reg, const std::vector<int>& detailColumns,
                         const char* dateViewKey, BOOL dateViewBeforeSubset);

// The link a record holds in that field, 0x100000 when it is not set or not a record.
DWORD HealthLinkOf(CRecordRegister* reg, LONG n, int field);
// Whether the record's field is set (of any kind).
BOOL HealthFieldIsSet(CRecordRegister* reg, LONG n, int field);

// When the animal has no usual vet, asks whether the vet should become it, and on Yes
// stores the animal with it. TRUE when the animal was changed.
BOOL OfferUsualVet(CRegisterSet& doc, DWORD animal, DWORD vet);
