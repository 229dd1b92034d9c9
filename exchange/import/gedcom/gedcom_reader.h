// Reading a GEDCOM file, the line-oriented genealogy exchange format, as far as the
// animal import needs it: the individuals ("INDI") with their name and sex, the families
// ("FAM") that give each child its father ("HUSB") and mother ("WIFE"), continuation lines
// ("CONT", "CONC") joined into the line they continue, and the trailer ("TRLR").
//
// The file is read as a stream, in blocks of whole lines, each converted to the program's
// code page from the character set the file declares (UTF-8, with or without a byte order
// mark, UTF-16 with one, ANSEL, the IBM PC's code page 437, or a single-byte set taken as
// it stands): a file of a
// million individuals is never held whole, only what linking them needs. A letter the
// code page lacks is written as its base letter where it has one, else as "?", the same
// way whatever the set (see platform/base/letter_folding.h); each line knows whether it
// holds such a letter. Lines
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
// What the first pass keeps is, for each individual, its name and its parents' names,
// written in file order to a temporary file (see gedcom_spool.h); identifiers, families
// and the names themselves are let go at its end. The individuals are then
// read back from the file in file order, each with every line of its record and the tag
// path of that line (the tags of the nested lines joined by "|"). Should the file change
// between the passes, an individual that is not the one the first pass found at its place
// is passed over with that reason rather than given another's name or parents, and a
// reading that ends before the last individual says so (EndedEarly).
#pragma once

#include "exchange/import/gedcom/gedcom_spool.h"
#include "platform/base/cstring.h"
#include "platform/base/letter_folding.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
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
    // The bytes read at a time: a block is converted and split into lines, and the line it
    // cuts at its end waits for the next. Kept small: the bytes read, their converted text
    // and the line cut are held through both passes beside the first pass's tables and
    // the second's records, and each block's text is made anew in the heap among them.
    // Blocks of a megabyte held about 3 MB more at the end of the second pass and left the
    // heap about 7 MB larger at the end of the first (a million individuals).
    static constexpr std::size_t kBlockBytes = 1 << 16;

    CGedcomReader();
    ~CGedcomReader();
    CGedcomReader(const CGedcomReader&) = delete;
    CGedcomReader& operator=(const CGedcomReader&) = delete;

    // Opens the file and makes the first pass; an empty text on success, else the message
    // to show (the file error text when it cannot be read). The file stays open for the
    // individuals to be read until Release.
    CString Open(const char* path);
    // The same over bytes already in memory (the tests and the fuzz target); the reader
    // keeps its own copy.
    void OpenBytes(std::string_view bytes);

    // The next individual in file order, skipped ones included (with their reason); false
    // at the end of the input.
    bool NextIndividual(GedcomIndividual& individual);
    // Whether the last reading of the individuals ended before it had read all of them that
    // the first pass found: the file could not be read any more, or it was cut short
    // between the passes.
    bool EndedEarly() const { return m_bEndedEarly; }
    // Back to the first individual.
    void Rewind();
    // Closes the file and lets go of what the first pass kept for the individuals, once
    // the import has read them all: what the report tells of the file (the character set,
    // the counts of records, tags, letters and bad lines, the renames and parent notes)
    // stays. No individual is read after it.
    void Release();

    // The next logical line; false at the end of the input (the end of the file, or a line
    // whose first token is "TRLR").
    bool NextLine(GedcomLine& line);

    // The character set the text was converted from: "UTF-8", "UTF-16", "ANSEL", "IBMPC,
    // code page 437" or "ANSI"; for a set the header names that the reader does not know,
    // that name and that it was read as ANSI.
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

    // The individuals given names of their own, in file order.
    const std::vector<GedcomRename>& GetRenames() const { return m_renames; }
    // What the letters the code page lacks became, over the whole file.
    long GetFoldedLetterCount() const { return m_nFolded; }
    long GetReplacedLetterCount() const { return m_nReplaced; }
    // Children whose parents come from their FAMC line, or whose FAMC line names another
    // family than the one listing them: each a line of the report.
    const std::vector<CString>& GetParentNotes() const { return m_parentNotes; }

private:
    // ---- the bytes: a file read in blocks, or a copy of bytes given
    void CloseSource();
    // Back to the first byte after the byte order mark.
    void RestartSource();
    // Up to size bytes of the source; 0 at its end.
    std::size_t ReadSource(char* out, std::size_t size);
    // Tells the character set from the start of the source (and, for a file that does not
    // declare one, from all of it).
    void DetectCharacterSet();
    // The next block of whole lines converted to the code page into m_text; false at the
    // end of the source.
    bool Refill();

    FILE* m_file = nullptr;
    std::string m_bytes;
    bool m_bFromBytes = false;
    // Bytes of the source read so far, and how many the current pass may read (the first
    // pass reads up to the limit and one past it, the second what the first read).
    long long m_nSourceRead = 0;
    long long m_nSourceCap = 0;
    long long m_nFirstPassBytes = 0;
    // Bytes of a byte order mark at the start.
    std::size_t m_nMarkBytes = 0;
    bool m_bSourceEnded = false;
    bool m_bReadFailed = false;
    // The set the bytes are converted from ("UTF-16LE", "UTF-16BE" beside the names shown).
    std::string m_strSet;
    // Bytes read and not yet converted: the start of a line that the block cut.
    std::string m_raw;
    // Where the last line end of m_raw lies, and how far m_raw has been searched for one.
    std::size_t m_nRawLineEnd = 0;
    std::size_t m_nRawSearched = 0;
    // The converted block and the place of the next physical line in it.
    std::string m_text;
    std::size_t m_nPos = 0;
    // The last line ended with a CR at the end of a block: an LF that begins the next block
    // belongs to it.
    bool m_bCrAtBlockEnd = false;
    // The first pass counts the letters the code page lacks; the second does not again.
    bool m_bCountLetters = false;
    // The places in m_text of the letters written other than as they were, in order.
    std::vector<std::size_t> m_changedAt;
    std::size_t m_nChangedIndex = 0;
    long m_nFolded = 0;
    long m_nReplaced = 0;

    // ---- the lines
    // A physical line as it stands in the converted block: its tag and value are valid until
    // the next line is read (which may convert the next block in place of this one).
    struct PhysicalLine {
        int level = 0;
        std::string_view tag, value;
        long lineNumber = 0;
        bool lettersChanged = false;
    };
    bool ReadPhysicalLine(PhysicalLine& line);
    // The first pass: what LearnFile learns, kept for the second.
    void FirstPass();
    void LearnFile();

    std::vector<GedcomRename> m_renames;
    std::vector<CString> m_parentNotes;
    long m_nPhysicalLine = 0;
    bool m_bEnded = false;
    bool m_bHaveAhead = false;
    PhysicalLine m_ahead;

    CString m_strCharacterSet;

    // ---- what the first pass keeps for each individual, in file order, until the second
    // pass delivers it: a check of its identifier and line (the second pass makes sure it
    // reads the individual the first pass knew at that place), then the reason it is
    // skipped, or the name it is imported under and its father's and mother's names. They
    // wait in a temporary file, not in memory, while the individuals are imported.
    CGedcomSpool m_kept;
    std::size_t m_nNextIndividual = 0;
    bool m_bEndedEarly = false;
    // The tags of the levels above the line being read, kept from one individual to the
    // next rather than made anew for each.
    std::vector<CString> m_levelTags;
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
