// Records made from rows of field texts as a user would type them (the sample data of
// each record type): term placeholders expanded, dates "dd/mm/yyyy", amounts "X.Y", flags
// as one letter, links as the name of the linked contact or animal, found or added. A row
// whose unique fields match an existing record updates that record instead.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMapStringToString;
class CRecord;
class CRecordRegister;

// Fields the loader knows by number.
constexpr int kFieldAnimalName = 15;
constexpr int kFieldContactTitle = 94;
constexpr int kFieldContactForename = 95;
constexpr int kFieldContactSurname = 96;
constexpr int kFieldContactAddress = 102;
// Not a field of any record type: a column of "title^forename^surname".
constexpr int kFieldContactFullName = 332;
// Text fields whose text names a record of a lookup database: the breed and the animal's
// title.
constexpr int kFieldBreedName = 64;
constexpr int kFieldAnimalTitle = 82;

// Sets in record, through its setters, the fields that a lookup database gives for the
// text of a looked-up field (the breed's linked fields for kFieldBreedName, the short title
// and its highlight style for kFieldAnimalTitle); nothing when the database has no record
// of that text. The lookup databases install it once at start-up; without it a row sets
// the field's text alone.
using LookedUpFieldFiller = void (*)(CRecord& record, int fieldId, const CString& text);
void SetLookedUpFieldFiller(LookedUpFieldFiller filler);

// The register positions of the record types that links may name.
constexpr int kContactsRegister = 0;
constexpr int kAnimalsRegister = 1;

// texts holds rows x columns texts, row after row; a field id of 0 skips its column and an
// empty text sets nothing. Runs in the caller's change transaction; stops at the first
// record that cannot be made or opened.
void AddRecordFromFieldTexts(CRecordRegister& reg, const CMapStringToString* terms, const DWORD* fieldIds, int columns,
                             const char* const* texts, int rows);
// "title^forename^surname"; any out argument may be null.
void SplitContactFullName(const char* text, CString* title, CString* forename, CString* surname);
// The contact of those three parts (an empty part matching an unset field), added when
// there is none; kNoRecord (0x100000) when there is no surname.
LONG FindOrAddContactByName(CRecordRegister& reg, const char* text);
// The animal of that name, added when there is none; 0x100000 for an empty name.
LONG FindOrAddAnimalByName(CRecordRegister& reg, const char* name);
