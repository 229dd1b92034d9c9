// Reading a GEDCOM file, the line-oriented genealogy exchange format, as far as the
// animal import needs it: the individuals ("INDI") with their name and sex, the families
// ("FAM") that give each child its father ("HUSB") and mother ("WIFE"), continuation lines
// ("CONT", "CONC") joined into the line they continue, and the trailer ("TRLR").
//
// The whole file is read at once and converted to the program's code page from the
// character set it declares (UTF-8, with or without a byte order mark, UTF-16 with one,
// ANSEL, or a single-byte set taken as it stands). Lines end with CR LF, LF or CR, and a
// line of any length is read whole. A line that is not a GEDCOM line (no level, nothing
// after the level) is passed over and counted, however many there are.
//
// A first pass over the file learns every individual's name and parents and checks each
// individual: one whose lines jump more than one level, or that has no NAME, is not
// imported; the reader lists it with its reason, and nobody is given it as a parent.
// The individuals are then read back in file order, each with every line of its record
// and the tag path of that line (the tags of the nested lines joined by "|").
#pragma once

#include "platform/base/cstring.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One logical line: a physical line with its continuations joined to its value.
struct GedcomLine {
    int level = 0;
    // The first token after the level: a record's cross-reference identifier on a level-0
    // line that has one, else the tag.
    CString tag;
    // The rest of the line; on a level-0 line with an identifier, the record's tag.
    CString value;
    // The physical line it began on, from 1.
    long lineNumber = 0;
};

// One line of an individual's record as the import reads it.
struct GedcomRecordLine {
    int level = 0;
    CString tag;
    // The tags of levels 1 to this line's level, joined by "|" (BIRT|DATE).
    CString path;
    CString value;
};

// An individual as the reader delivers it.
struct GedcomIndividual {
    CString id;
    long lineNumber = 0;
    // The NAME value without its "/" marks, trimmed; empty when the record has no NAME.
    CString name;
    // 'M', 'F' or 0 (no SEX line, or another value).
    char sex = 0;
    // The names of the father and mother that the families give; empty when none.
    CString fatherName;
    CString motherName;
    // Every line of the record below its level-0 line, in order.
    std::vector<GedcomRecordLine> lines;
    // Why the individual is not imported; empty when it is.
    CString skipReason;
};

class CGedcomReader {
public:
    // A file larger than this is refused before anything of it is read.
    static constexpr long long kMaxFileBytes = 512LL << 20;
    // Levels have one or two digits.
    static constexpr int kMaxLevel = 99;

    // Reads the file and makes the first pass; an empty text on success, else the message
    // to show (the file error text when it cannot be read).
    CString Open(const char* path);
    // The same over bytes already in memory (the tests and the fuzz target).
    void OpenBytes(std::string_view bytes);

    // The next individual in file order, skipped ones included (with their reason); false
    // at the end of the input.
    bool NextIndividual(GedcomIndividual& individual);
    // Back to the first individual.
    void Rewind();
    // Lets go of the text and the individuals once the reading is done: what the report
    // tells of the file (the character set, the counts of records, tags and bad lines)
    // stays. No individual is read after it.
    void Release();

    // The next logical line; false at the end of the input (the end of the file, or a line
    // whose first token is "TRLR").
    bool NextLine(GedcomLine& line);

    // The character set the text was converted from: "UTF-8", "UTF-16", "ANSEL" or
    // "ANSI".
    const CString& GetCharacterSet() const { return m_strCharacterSet; }
    // The records of the file by kind (the record tag: "HEAD", "INDI", "NOTE", "_PLAC"...).
    const std::map<std::string, int>& GetRecordCounts() const { return m_recordCounts; }
    // The lines of family records the import does not use, by tag path (MARR, MARR|DATE).
    const std::map<std::string, int>& GetUnusedFamilyTags() const { return m_unusedFamilyTags; }
    // Physical lines that are not GEDCOM lines (blank ones included).
    long GetBadLineCount() const { return m_nBadLines; }
    // Families, and individuals (skipped ones included), of the first pass.
    int GetFamilyCount() const { return m_nFamilies; }
    int GetIndividualCount() const { return m_nIndividuals; }

    // The name of an individual's identifier from the first pass; empty when the file has
    // no individual of that identifier with a name, or it is skipped.
    CString NameOf(const char* id) const;

private:
    struct Individual {
        CString id;
        long lineNumber = 0;
        CString name;
        CString skipReason;
    };

    void Load(std::string_view bytes);
    bool ReadPhysicalLine(GedcomLine& line);
    void FirstPass();

    std::string m_text;
    std::size_t m_nPos = 0;
    long m_nPhysicalLine = 0;
    bool m_bEnded = false;
    bool m_bHaveAhead = false;
    GedcomLine m_ahead;

    CString m_strCharacterSet;
    // By identifier, the individual of m_individuals whose name it stands for: the name
    // is held once, in the individual.
    std::unordered_map<std::string, std::size_t> m_named;
    // For each individual of m_individuals, the individuals whose names its family gives as
    // its father and mother (kNoParent: none), worked out at the end of the first pass.
    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
    struct Parents {
        std::uint32_t father = kNoParent;
        std::uint32_t mother = kNoParent;
    };
    std::vector<Parents> m_parents;
    // The tags of the levels above the line being read, kept from one individual to the
    // next rather than made anew for each.
    std::vector<CString> m_levelTags;
    // The individuals of the first pass in file order.
    std::vector<Individual> m_individuals;
    std::size_t m_nNextIndividual = 0;
    std::map<std::string, int> m_recordCounts;
    std::map<std::string, int> m_unusedFamilyTags;
    long m_nBadLines = 0;
    int m_nFamilies = 0;
    int m_nIndividuals = 0;
    bool m_bPendingIndividual = false;
    GedcomLine m_pendingLine;
};

// The name a NAME value gives: every "/" removed, then trimmed ("Fred /Smith/" gives
// "Fred Smith").
CString GedcomName(const char* value);
// The GEDCOM text converted to Windows-1252 from the given set ("UTF-8", "UTF-16LE",
// "UTF-16BE", "ANSEL", anything else: as it stands).
std::string ConvertGedcomText(std::string_view bytes, const char* characterSet);
