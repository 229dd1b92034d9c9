// The animals a contact sold, bought, owns or bred, as a fixed-width table: the listing
// that the "<OwnedBy,Name>" kind of field reference prints in a contact's forms, and the
// form text that such a form starts with for each of its twenty styles (relation and sort
// order).
//
// The animals are those whose link points to the contact's record (its back-references),
// never those of another contact whose name only starts the same.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"

#include <vector>

class CRecordRegister;
class CStringArray;

enum ContactAnimalsRelation {
    kContactAnimalsSoldTo = 0,
    kContactAnimalsBoughtFrom = 1,
    kContactAnimalsOwnedBy = 2,
    kContactAnimalsBredBy = 3,
};

enum ContactAnimalsSortKey {
    kContactAnimalsByName = 0,
    kContactAnimalsByDateOfBirth = 1,
    kContactAnimalsByFather = 2,
    kContactAnimalsByMother = 3,
    kContactAnimalsByType = 4,
};

constexpr int kContactAnimalsRelationCount = 4;
constexpr int kContactAnimalsSortKeyCount = 5;
constexpr int kContactAnimalsStyleCount = kContactAnimalsRelationCount * kContactAnimalsSortKeyCount;

// What one listing lists: the relation, the order and the link type of the animals'
// back-references to the contact (owner 4, breeder 5, bought from 6, sold to 7).
struct ContactAnimalsListSpec {
    int relation = kContactAnimalsBredBy;
    int sortKey = kContactAnimalsByName;
    int linkType = 5;

    // A reference name that is one of the four relation words (any case) sets the relation;
    // the first option, when it is one of the five sort words, the order (else by name).
    // FALSE for any other name: it is no listing.
    BOOL Parse(const char* name, const CStringArray& options);
    // The relation and order of a form style (relation + 4 x sort key); a style outside
    // 0..19 stands for the Bred By listing by name.
    void SetStyle(int style);
};

// The link type of a relation's back-references.
int ContactAnimalsLinkType(int relation);
// "Sold To - By Name" ... with term placeholders, for style registration.
CString ContactAnimalsStyleCaption(int style);

// One animal of the listing, read from the animal register.
struct ContactAnimalRow {
    DWORD record = 0;
    CString name;             // the Name field, for ordering
    DateValue dateOfBirth;    // not given when missing
    CString sexLetter;
    CString shortTitledName;
    CString fatherName;       // the father's Name field, for ordering
    CString fatherTitledName; // the father's short titled name
    CString motherName;
    CString motherTitledName;
    CString type;
};

// The rows for the animals, in the order given.
std::vector<ContactAnimalRow> ReadContactAnimalRows(CRecordRegister* animals, const std::vector<DWORD>& records);
// Orders the rows by the sort key. By date of birth the youngest come first; a missing
// year, month or day comes after every known one of the same range, and equal dates go by
// name; the order is total, so equal rows keep their order.
void SortContactAnimalRows(std::vector<ContactAnimalRow>& rows, int sortKey);
// The count line ("1 ~animal~ found", terms expanded) and the table of the rows in their
// order: a header row and one row per animal, each cell made safe for markup and padded
// with blanks to the widest cell of its column plus two; lines end with "\n".
CString FormatContactAnimalsTable(const std::vector<ContactAnimalRow>& rows, int sortKey);

// The whole listing for the contact record of the register (kNoRecord: an empty text).
CString BuildContactAnimalsListing(const ContactAnimalsListSpec& spec, CRecordRegister* contacts, DWORD contact);

// The text a form of the style starts with: a title naming the relation, the contact (by
// the given name reference, "<FullName>") and the order, then the listing's reference in
// the "Document Table" text style. Terms expanded.
CString BuildContactAnimalsFormText(int style, const char* nameReference);
