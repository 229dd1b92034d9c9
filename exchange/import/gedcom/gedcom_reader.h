// Reading a GEDCOM file, the line-oriented genealogy exchange format, as far as the
// animal import needs it: the individuals ("INDI") with their name and sex, the families
// ("FAM") that give each child its father ("HUSB") and mother ("WIFE"), continuation lines
// ("CONT", "CONC") joined into the line they continue, and the trailer ("TRLR").
//
// The whole file is read at once and converted to the program's code page from the
// character set it declares (UTF-8, with or without a byte order mark, UTF-16 with one,
// ANSEL, or a single-byte set taken as it stands). A letter the code page lacks is written
// as its base letter where it has one, else as "?", the same way whatever the set (see
// platform/base/letter_folding.h); each line knows whether it holds such a letter. Lines
// end with CR LF, LF or CR, and a line of any length is read whole. A line that is not a
// GEDCOM line (no level, nothing after the level) is passed over and counted, however many
// there are.
//
// A first pass over the file learns every individual's name and parents and checks each
// individual: one whose lines jump more than one level, or that has no NAME, is not
// imported; the reader lists it with its reason, and nobody is given it as a parent.
// An individual's name is its first NAME (a later NAME is kept as another name). Every
// individual becomes an animal of its own, and animals are known by their names alone: an
// individual whose name another individual before it in the file already has (compared as
// the database compares names, without regard to case or accents) is given a name of its
// own, the name with its year of birth or, failing that, its identifier in parentheses, and
// its children are given that name as their parent's. A child takes its father and mother
// from the family that lists it as a child; a child that no family lists takes them from
// the family its FAMC line names.
// The individuals are then read back in file order, each with every line of its record
// and the tag path of that line (the tags of the nested lines joined by "|").
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/letter_folding.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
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
    // Some letter of the line or its continuations was not in the code page (it was
    // written as a near letter or "?").
    bool lettersChanged = false;
    // On a level-0 line: the record's tag as its own line gives it (a note's text may
    // follow it at once on a continuation line).
    CString recordTag;
};

// One line of an individual's record as the import reads it.
struct GedcomRecordLine {
    int level = 0;
    CString tag;
    // The tags of levels 1 to this line's level, joined by "|" (BIRT|DATE).
    CString path;
    CString value;
    bool lettersChanged = false;
};

// An individual as the reader delivers it.
struct GedcomIndividual {
    CString id;
    long lineNumber = 0;
    // The name the animal is given: the first NAME value without its "/" marks, trimmed,
    // made unique in the file (see above); empty when the record has no NAME.
    CString name;
    // The first NAME as the file gives it (without "/" marks), when the name differs.
    CString fileName;
    // Whether a letter of that NAME line was not in the code page.
    bool nameLettersChanged = false;
    // The names of the record's later NAME lines.
    std::vector<CString> otherNames;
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

// An individual given a name other than the file's, because an individual before it has
// that name.
struct GedcomRename {
    CString id;
    long lineNumber = 0;
    CString fileName;
    CString name;
    // The identifier of the individual that has the name.
    CString holder;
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
    // The individuals given names of their own, in file order.
    const std::vector<GedcomRename>& GetRenames() const { return m_renames; }
    // What the letters the code page lacks became, over the whole file.
    long GetFoldedLetterCount() const { return m_nFolded; }
    long GetReplacedLetterCount() const { return m_nReplaced; }
    // Children whose parents come from their FAMC line, or whose FAMC line names another
    // family than the one listing them: each a line of the report.
    const std::vector<CString>& GetParentNotes() const { return m_parentNotes; }

private:
    struct Individual {
        CString id;
        long lineNumber = 0;
        CString name;
        CString fileName;
        CString birthDate;
        std::vector<std::string> famc;
        CString skipReason;
    };
    struct Family {
        std::string husband;
        std::string wife;
    };
    void NameIndividuals();
    void FamcParents(const std::map<std::string, Family>& families, const std::map<std::string, std::string>& listedIn);

    void Load(std::string_view bytes);
    bool ReadPhysicalLine(GedcomLine& line);
    void FirstPass();

    std::string m_text;
    // The places in m_text of the letters written other than as they were, in order.
    std::vector<std::size_t> m_changedAt;
    std::size_t m_nChangedIndex = 0;
    long m_nFolded = 0;
    long m_nReplaced = 0;
    std::vector<GedcomRename> m_renames;
    std::vector<CString> m_parentNotes;
    std::size_t m_nPos = 0;
    long m_nPhysicalLine = 0;
    bool m_bEnded = false;
    bool m_bHaveAhead = false;
    GedcomLine m_ahead;

    CString m_strCharacterSet;
    std::map<std::string, std::string> m_fathers;
    std::map<std::string, std::string> m_mothers;
    std::map<std::string, std::string> m_names;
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
// "UTF-16BE", "ANSEL", anything else: as it stands), with what it changed (see
// vl::Utf8ToCp1252Folded). Zero bytes (zero characters) are left out.
std::string ConvertGedcomText(std::string_view bytes, const char* characterSet, vl::LetterFolding* counts = nullptr,
                              std::vector<std::size_t>* changedAt = nullptr);
