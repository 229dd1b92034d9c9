// Decoding a text pedigree: the lines of a pedigree pasted from a web page or an e-mail (or
// read from a file) matched against a decoding format, so that the subject's and every
// ancestor's values come out by element name.
//
// An element named by an ancestor path, "_" and a field part ("S_Name", "DS_RegNo",
// "_TitledName" for the subject) carries one value of one animal. The path is a text of
// "S" and "D": the empty path is the subject, "S" its sire, "D" its dam, each further
// letter one generation back ("SD" is the dam of the sire). Other names carry nothing for
// the import; "Ignore" marks text that is read and dropped.
//
// Automatic decoding tries two layouts for a number of generations: the importable text
// pedigree that the program's own text pedigree writes (a sideways tree, one line per
// animal), and a listing of the generations one under the other. The one that fills most
// elements wins; on a tie, the importable layout.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <map>
#include <string>

// The number of automatic decoding formats for that many generations (always 2), and one
// of them. The formats are built once per generation count and kept for the process.
int GetAutomaticPedigreeFormats(int generations);
CString GetAutomaticPedigreeFormat(int index);
// The listing layout of that many generations (the second automatic format).
CString BuildListingPedigreeFormat(int generations);
// The importable text pedigree's layout of that many generations (the first).
CString BuildImportablePedigreeFormat(int generations);

// The ignore words a fresh set of options holds.
void GetDefaultIgnoreWords(CStringArray& words);
// Whether a name stands for no animal: it is one of the words, or begins with one of them
// followed by something other than a letter or digit ("Unknown", "NOT KNOWN", "no info on
// file"); case does not count. "Ignorevale" and "Missy" are names.
BOOL IsIgnoredName(const char* value, const CStringArray& words);

// The field of the animal record type that an element's field part fills, with the field
// of the linked record type for a field reached through a link (else 0): "Name" 15,
// "TitledName" 331, the importable names of the pedigree outputs ("DateOfBirth",
// "RegNo", "BreederFullName"...), "Ignore" field 0. FALSE for a name nobody knows.
BOOL LookupImportableOutputField(const char* fieldPart, int& fieldId, int& linkFieldId);

// What a decoding found.
struct TextPedigreeDecoding {
    // Values by element name; a name whose value an ignore word emptied stays, empty.
    std::map<std::string, std::string> values;
    // The parameter of each element of the chosen format that has one, by element name.
    std::map<std::string, std::string> parameters;
    // The ancestor paths of the animals to import, sorted ("" for the subject first).
    CStringArray paths;
    // The most generations for which a value survived (0: only the subject).
    int depth = 0;
    // Which automatic format was chosen (-1: a specific format).
    int chosenFormat = -1;
};

struct TextPedigreeDecodeRules {
    BOOL automatic = TRUE;
    int generations = 4;
    // The definition of the specific format when not automatic.
    CString definition;
    CStringArray ignoreWords;
};

// Cleans the lines (trimmed, leading empty ones dropped), matches them and collects the
// animals, dropping those whose names are ignore words together with their own values.
// An empty text when the decoding may go on, else the message to show. An element whose
// field part is not known is reported here.
CString DecodeTextPedigree(const CStringArray& lines, const TextPedigreeDecodeRules& rules,
                           TextPedigreeDecoding& decoding);
