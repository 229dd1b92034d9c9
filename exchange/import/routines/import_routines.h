// Small routines the import readers share: which fields an import may fill, the country
// names of the United States and the United Kingdom, an imported contact's address put
// together with the name of the address Format it suits, the telephone Format a number
// matches, and the two file steps of the readers of fixed-record files.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstdio>

class CDatabaseDoc;
class CFieldIdList;
class CFieldTable;

// The fields of the record type an import may set: those that are neither computed name
// fields nor associated counts (table order), then the computed name fields and the
// required fields not yet listed; hidden fields and the created, updated and history
// fields are left out.
void GetImportableFieldIds(CFieldIdList& ids, const CFieldTable& table);
// Whether the record type has the field, stored or import-only (a computed name field).
bool IsImportableField(const CFieldTable& table, int id);

// "United States" for the ways of writing it ("U.S.A.", "usa", "United States of
// America"), "United Kingdom" for "UK", "GB", "Great Britain", "England", "Scotland",
// "Wales" and "Britain" (letters and digits compared, case ignored); any other text as it is.
CString NormaliseCountryName(const char* country);
// Whether the text is one of the names of the United States, case ignored.
bool IsUnitedStatesName(const char* country);

// The parts of an imported address and what they become.
struct ImportedAddressParts {
    CString street1, street2, street3, city, state, zip, country;
    // Nonzero: always laid out as an international address.
    int international = 0;
    CString homeCountry;
};
// Joins the parts into lines separated by CR LF (an empty part drops out with its line):
// an address in the home country as in the United States (state after the city, zip
// below) or as elsewhere (zip after the state), any other with the country as its last
// line. country receives the country (the home country when the address has parts but no
// country); formatName receives the address Format's name when the line count chooses one
// and is otherwise left as it was. Without any address part nothing but the country is set.
void BuildImportedAddress(const ImportedAddressParts& parts, CString& address, CString& country, CString& formatName);

// The first of the telephone Formats, in their fixed order, that the database holds and
// the number fits; empty when none does or the number is empty.
void DetectPhoneFormat(CDatabaseDoc& doc, const char* number, CString& formatName);
// The telephone Format names in the order they are tried.
extern const char* const kPhoneFormatOrder[8];

// The file beside path with the other extension (the path's own extension replaced),
// opened for reading as bytes when it is a regular file: siblingPath and size receive its
// path and size. Null when the path has no extension or there is no such file.
FILE* OpenSiblingFile(const char* path, const char* extension, CString& siblingPath, ULONGLONG& size);
// Reads record `index` of `recordSize` bytes into the buffer; empty on success, else the
// file error text of a failed read naming the file.
CString ReadFixedRecord(FILE* file, const char* fileName, LONG index, void* buffer, int recordSize);
