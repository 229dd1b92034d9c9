/*
 * Turns raw record buffers of the three files into structs, and chains an animal's note lines into
 * one text. The count functions turn a file size into the bound for record numbers; each record's
 * bytes then go through its Parse function, which picks fields out at fixed offsets with
 * ReadFixedText and ReadMarrowinDword. Title letters, sex codes and packed dates stay raw in the
 * structs until the caller passes them to MarrowinTitleIndex, MarrowinSexOfCode or
 * DecodePackedDate. JoinMarrowinNotes needs the note lines already parsed into a vector indexed by
 * record number. Nothing here opens a file or keeps state between calls.
 */
#include "exchange/import/marrowin/marrowin_files.h"

#include <cstring>
#include <unordered_set>

namespace {

// Offsets of the animal record.
constexpr int kAnimalName = 0, kAnimalNameWidth = 41;
// The text fields lie back to back, each offset being the previous offset plus its width: 41 + 19
// = 60, 60 + 19 = 79, up to 109 + 19 = 128, where the single bytes start. Changing one width alone
// would break that.
constexpr int kAnimalRegNo = 41, kAnimalRegNoWidth = 19;
constexpr int kAnimalVariety = 60, kAnimalVarietyWidth = 19;
constexpr int kAnimalUser1 = 79, kAnimalUser1Width = 11;
constexpr int kAnimalUser2 = 90, kAnimalUser3 = 109, kAnimalUser23Width = 19;
constexpr int kAnimalTitleLetter = 128, kAnimalSex = 129, kAnimalTag = 130, kAnimalUserLetter = 131;
constexpr int kAnimalGenes = 132;
constexpr int kAnimalBorn = 136, kAnimalDied = 140, kAnimalUserDate = 144;
constexpr int kAnimalFather = 148, kAnimalMother = 156, kAnimalBreeder = 178, kAnimalOwner = 186;
constexpr int kAnimalFirstNote = 198, kAnimalLastNote = 202;
constexpr int kAnimalSkip1 = 233, kAnimalSkip2 = 243;

// Offsets and widths of the contact record's text fields, in the order of the record.
struct TextSpan {
    int offset;
    int width;
};
constexpr TextSpan kContactName{0, 43}, kContactStreet1{43, 43}, kContactStreet2{86, 43}, kContactTown{129, 19},
    kContactCounty{148, 13}, kContactCountry{161, 19}, kContactPostcode{180, 13}, kContactPhone{198, 15},
    kContactMobile{213, 15}, kContactFax{228, 15};
// The user fields are not contiguous: the third ends at 290, where the two notes fields begin, and
// the fourth resumes at 426 behind them.
constexpr TextSpan kContactUser[5] = {{243, 19}, {262, 13}, {275, 15}, {426, 18}, {444, 15}};
constexpr TextSpan kContactNotes1{290, 68}, kContactNotes2{358, 68};
constexpr int kContactSkip1 = 496, kContactSkip2 = 497;

// The notes record: only the first 79 bytes of its 80-byte text are taken.
constexpr int kNoteTextWidth = 79;
constexpr int kNoteSpare = 80, kNoteNext = 84, kNoteAnimal = 92, kNoteSkip1 = 96, kNoteSkip2 = 97;

// An explicit list rather than isspace, so the locale has no part in it and bytes above 0x7F,
// negative where char is signed, are plainly not blank.
bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

CString Text(const BYTE* record, TextSpan span) { return ReadFixedText(record + span.offset, span.width); }

} // namespace

DWORD ReadMarrowinDword(const BYTE* p)
{
    // Built byte by byte because fields such as the breeder at offset 178 are not 4-byte aligned.
    // Each byte is widened to DWORD before its shift, so a top byte of 0x80 or more does not shift
    // into an int's sign bit.
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

CString ReadFixedText(const BYTE* source, int width)
{
    if (!source || width <= 0)
        return CString();
    // The search stops at the field's width, since a full field has no NUL and the next field
    // follows at once. Bytes behind a NUL are ignored: " Rex", two blanks and a NUL give end 6,
    // then start 1 and end 4, hence "Rex".
    const void* nul = std::memchr(source, 0, std::size_t(width));
    int end = nul ? int(static_cast<const BYTE*>(nul) - source) : width;
    int start = 0;
    const char* text = reinterpret_cast<const char*>(source);
    while (start < end && IsBlank(text[start]))
        ++start;
    // The bound is start, not 0, so an all-blank field ends with both equal and gives an empty
    // string.
    while (end > start && IsBlank(text[end - 1]))
        --end;
    return CString(text + start, end - start);
}

DateValue DecodePackedDate(DWORD packed)
{
    int day = int(packed & 0xFF);
    int month = int((packed >> 8) & 0xFF);
    const int year = int(packed >> 16);
    // A bad day is cleared rather than refused, so the month and year can survive: 0x07D0052D
    // holds day 45, month 5, year 2000, and Set is asked for month 5 of 2000 with day 0.
    if (day < 1 || day > 31)
        day = 0;
    if (month < 1 || month > 12)
        month = 0;
    DateValue date;
    if (year == 0 || !date.Set(year, month, day, TRUE))
        return DateValue();
    return date;
}

CString SingleCharacterText(char ch) { return CString(&ch, 1); }

int MarrowinTitleIndex(BYTE letter)
{
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    if (letter >= 'a' && letter <= 'z')
        return 26 + (letter - 'a');
    return -1;
}

int MarrowinSexOfCode(BYTE code)
{
    // The match is case-sensitive; a lower-case "m" or "f" counts as not given.
    switch (code) {
    case 'M':
    case 'N':
        return 1;
    case 'F':
    case 'S':
        return 0;
    default:
        return -1;
    }
}

namespace {

LONG CountOf(ULONGLONG size, int recordSize, int headerRecords)
{
    // The division drops an incomplete record at the end. A data file of 2560 bytes has 10 blocks,
    // less 3 gives a count of 7, so records 1 to 6 can be read. The test below comes before the
    // unsigned subtraction, which would otherwise wrap for a very short file.
    const ULONGLONG records = size / ULONGLONG(recordSize);
    if (records <= ULONGLONG(headerRecords))
        return 0;
    // Record numbers are 32-bit words in the files; a larger file holds nothing they can name.
    const ULONGLONG count = records - ULONGLONG(headerRecords);
    return count > 0x7FFFFFFFull ? 0x7FFFFFFF : LONG(count);
}

} // namespace

// The data file's last record is size / 256 - 4 (four header blocks), so its count (one
// past the last number) is size / 256 - 3.
LONG MarrowinDataRecordCount(ULONGLONG size) { return CountOf(size, kMarrowinDataRecordSize, 3); }
// No blocks are deducted here or for notes, because the header is record 0 itself and is part of
// the count; a file holding just the header gives 1, which leaves no valid number.
LONG MarrowinContactRecordCount(ULONGLONG size) { return CountOf(size, kMarrowinContactRecordSize, 0); }
LONG MarrowinNoteRecordCount(ULONGLONG size) { return CountOf(size, kMarrowinNoteRecordSize, 0); }

void ParseMarrowinAnimal(const BYTE record[kMarrowinDataRecordSize], MarrowinAnimalRecord& out)
{
    // Either byte being non-zero marks the record as skipped. The other fields are filled all the
    // same, so callers must test the flag before using them.
    out.skipped = record[kAnimalSkip1] != 0 || record[kAnimalSkip2] != 0;
    out.name = ReadFixedText(record + kAnimalName, kAnimalNameWidth);
    out.regNo = ReadFixedText(record + kAnimalRegNo, kAnimalRegNoWidth);
    out.variety = ReadFixedText(record + kAnimalVariety, kAnimalVarietyWidth);
    out.userFields[0] = ReadFixedText(record + kAnimalUser1, kAnimalUser1Width);
    out.userFields[1] = ReadFixedText(record + kAnimalUser2, kAnimalUser23Width);
    out.userFields[2] = ReadFixedText(record + kAnimalUser3, kAnimalUser23Width);
    out.titleLetter = record[kAnimalTitleLetter];
    out.sexCode = record[kAnimalSex];
    out.tagCharacter = record[kAnimalTag];
    out.userLetter = record[kAnimalUserLetter];
    // Four separate byte codes, copied without a terminator; they are not a string.
    std::memcpy(out.genes, record + kAnimalGenes, 4);
    out.born = ReadMarrowinDword(record + kAnimalBorn);
    out.died = ReadMarrowinDword(record + kAnimalDied);
    out.userDate = ReadMarrowinDword(record + kAnimalUserDate);
    out.father = ReadMarrowinDword(record + kAnimalFather);
    out.mother = ReadMarrowinDword(record + kAnimalMother);
    out.breeder = ReadMarrowinDword(record + kAnimalBreeder);
    out.owner = ReadMarrowinDword(record + kAnimalOwner);
    out.firstNote = ReadMarrowinDword(record + kAnimalFirstNote);
    out.lastNote = ReadMarrowinDword(record + kAnimalLastNote);
}

void ParseMarrowinContact(const BYTE record[kMarrowinContactRecordSize], MarrowinContactRecord& out)
{
    out.skipped = record[kContactSkip1] != 0 || record[kContactSkip2] != 0;
    out.fullName = Text(record, kContactName);
    out.street1 = Text(record, kContactStreet1);
    out.street2 = Text(record, kContactStreet2);
    out.town = Text(record, kContactTown);
    out.county = Text(record, kContactCounty);
    out.country = Text(record, kContactCountry);
    out.postcode = Text(record, kContactPostcode);
    out.phone = Text(record, kContactPhone);
    out.mobile = Text(record, kContactMobile);
    out.fax = Text(record, kContactFax);
    for (int i = 0; i < 5; ++i)
        out.userFields[i] = Text(record, kContactUser[i]);
    out.notes1 = Text(record, kContactNotes1);
    out.notes2 = Text(record, kContactNotes2);
}

void ParseMarrowinNote(const BYTE record[kMarrowinNoteRecordSize], LONG number, CMarrowinNoteLine& out)
{
    // The record's number comes from the caller, as it is not read from the buffer. Text and links
    // are filled even for an invalid line; JoinMarrowinNotes checks the flag.
    out.valid = number != 0 && record[kNoteSkip1] == 0 && record[kNoteSkip2] == 0;
    out.text = ReadFixedText(record, kNoteTextWidth);
    out.spare = ReadMarrowinDword(record + kNoteSpare);
    out.next = ReadMarrowinDword(record + kNoteNext);
    out.animal = ReadMarrowinDword(record + kNoteAnimal);
}

void ReadMarrowinTitleTable(const BYTE header[kMarrowinDataHeaderSize], CStringArray& titles)
{
    titles.RemoveAll();
    // Empty entries are added too, which keeps positions in step with MarrowinTitleIndex: "b"
    // gives 27, read at 452 + 11 * 27 = 749. The 52 entries of 11 bytes end exactly at the
    // header's 1024.
    for (int k = 0; k < kMarrowinTitleCount; ++k)
        titles.Add(ReadFixedText(header + kMarrowinTitleTableOffset + kMarrowinTitleWidth * k, kMarrowinTitleWidth));
}

CString JoinMarrowinNotes(const std::vector<CMarrowinNoteLine>& lines, DWORD animal, DWORD first, DWORD last)
{
    // Every line of a chain belongs to this animal, so the walks of all animals together
    // touch each line once; the set of lines taken stops a chain that loops.
    CString joined;
    std::unordered_set<DWORD> taken;
    // The range test must precede lines[n], since the numbers come straight from the file.
    for (DWORD n = first; n != 0 && n < lines.size() && taken.size() < lines.size();) {
        const CMarrowinNoteLine& line = lines[n];
        if (!line.valid || line.animal != animal || !taken.insert(n).second)
            break;
        // The current line is already in the set, so a size above 1 means a line came before it.
        // Going by the set and not by the joined text keeps empty lines as blank lines.
        if (taken.size() > 1)
            joined += "\r\n";
        joined += line.text;
        // Tested after the text is added, so the last line is included. If the chain never reaches
        // that number, the loop's other conditions end it.
        if (n == last)
            break;
        n = line.next;
    }
    return joined;
}
