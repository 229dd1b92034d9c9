// The three files of the pedigree program "Marrowin 4" as the import reads them: a data
// file of 256-byte animal records behind a 1024-byte header (whose title table gives the
// titles of the animals' title letters), a contacts file of 512-byte records and a notes
// file of 100-byte records, each record 0 being the file's header. The program never writes
// these files; it only takes values out of their records, and every record is read whole
// into a fixed buffer first, so a short or damaged file never reads out of bounds.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "values/dates/date_value.h"

#include <vector>

constexpr int kMarrowinDataRecordSize = 256;
constexpr int kMarrowinDataHeaderSize = 1024;
// The header takes the first four blocks of the data file: animal record n is block n + 3.
constexpr int kMarrowinDataHeaderBlocks = 3;
constexpr int kMarrowinContactRecordSize = 512;
constexpr int kMarrowinNoteRecordSize = 100;
constexpr int kMarrowinTitleCount = 52;
constexpr int kMarrowinTitleWidth = 11;
constexpr int kMarrowinTitleTableOffset = 452;

// The extensions of the three files of a set (the chosen file's own extension is replaced).
constexpr const char* kMarrowinDataExtension = "mwd";
constexpr const char* kMarrowinContactsExtension = "mwc";
constexpr const char* kMarrowinNotesExtension = "mwn";

// The 32-bit little-endian word at p.
DWORD ReadMarrowinDword(const BYTE* p);
// A fixed-width text field: the bytes up to the first NUL or the end of the field, blanks
// trimmed at both ends, no character-set conversion.
CString ReadFixedText(const BYTE* source, int width);
// Day in bits 0-7, month in bits 8-15, year in bits 16-31; a day outside 1..31 or a month
// outside 1..12 counts as not given. No date (year 0) when the result is not a date the
// program accepts: a year before 1600, a day without a month, a day the month lacks.
DateValue DecodePackedDate(DWORD packed);
// The text of one character byte.
CString SingleCharacterText(char ch);
// A character byte counts only when it is neither NUL nor a blank.
inline bool IsMarrowinCharacterPresent(BYTE ch) { return ch != 0 && ch != ' '; }
// The title table entry a title letter selects: "A".."Z" 0..25, "a".."z" 26..51; -1 for
// any other byte.
int MarrowinTitleIndex(BYTE letter);
// The sex a code gives: 1 male ("M", "N"), 0 female ("F", "S"), -1 not given.
int MarrowinSexOfCode(BYTE code);

// The number of records of a file of `size` bytes that the import reads: data records 1 ..
// size / 256 - 4, contact records 1 .. size / 512 - 1, notes records 1 .. size / 100 - 1.
// The count returned is one more than the last number (0 for none), so record numbers are
// valid when 0 < n < count.
LONG MarrowinDataRecordCount(ULONGLONG size);
LONG MarrowinContactRecordCount(ULONGLONG size);
LONG MarrowinNoteRecordCount(ULONGLONG size);

// One animal record of the data file.
struct MarrowinAnimalRecord {
    BOOL skipped = FALSE;
    CString name, regNo, variety;
    CString userFields[3];
    BYTE titleLetter = 0, sexCode = 0, tagCharacter = 0, userLetter = 0;
    BYTE genes[4] = {0, 0, 0, 0};
    DWORD born = 0, died = 0, userDate = 0;
    DWORD father = 0, mother = 0, breeder = 0, owner = 0;
    DWORD firstNote = 0, lastNote = 0;
};
void ParseMarrowinAnimal(const BYTE record[kMarrowinDataRecordSize], MarrowinAnimalRecord& out);

// One contact record of the contacts file.
struct MarrowinContactRecord {
    BOOL skipped = FALSE;
    CString fullName, street1, street2, town, county, country, postcode;
    CString phone, mobile, fax;
    CString userFields[5];
    CString notes1, notes2;
};
void ParseMarrowinContact(const BYTE record[kMarrowinContactRecordSize], MarrowinContactRecord& out);

// One line of an animal's notes: valid unless it is record 0 or skipped.
struct CMarrowinNoteLine {
    BOOL valid = FALSE;
    CString text;
    DWORD animal = 0;
    DWORD next = 0;
    DWORD spare = 0;
};
void ParseMarrowinNote(const BYTE record[kMarrowinNoteRecordSize], LONG number, CMarrowinNoteLine& out);

// The 52 entries of the data file header's title table, in order.
void ReadMarrowinTitleTable(const BYTE header[kMarrowinDataHeaderSize], CStringArray& titles);

// The notes of animal record `animal`: the lines along the chain from `first` through the
// next numbers, joined with CR LF. The chain ends after the record numbered `last`, and
// before a record that is 0, beyond the lines, not valid, of another animal, or already
// taken: a chain that loops back on itself ends where it would repeat, so no file can make
// the walk run on or the text grow past one copy of each line.
CString JoinMarrowinNotes(const std::vector<CMarrowinNoteLine>& lines, DWORD animal, DWORD first, DWORD last);
