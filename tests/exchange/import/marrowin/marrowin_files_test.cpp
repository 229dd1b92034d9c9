// The Marrowin 4 file layouts byte for byte: which records a file of a given size holds,
// the text, packed date, character and title-letter rules, the records as the tests'
// writer lays them out, and the notes chains, hostile ones included.
#include "exchange/import/marrowin/marrowin_files.h"
#include "tests/exchange/import/marrowin/marrowin_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marrowintest;

namespace {

const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

TEST(MarrowinFiles, FileSizesGiveTheRecordsRead)
{
    // The count is one past the last record number read.
    struct Case {
        LONG (*count)(ULONGLONG);
        ULONGLONG size;
        LONG expected;
    } cases[] = {
        {MarrowinDataRecordCount, 1280, 2},    // five blocks: one animal, at bytes 1024-1279
        {MarrowinDataRecordCount, 1024, 1},    // the header alone: none
        {MarrowinDataRecordCount, 1279, 1},    // a part of a record is no record
        {MarrowinDataRecordCount, 767, 0},     // shorter than three blocks
        {MarrowinDataRecordCount, 0, 0},
        {MarrowinDataRecordCount, 1024 + 5 * 256, 6},
        {MarrowinContactRecordCount, 512, 1},  // only its header
        {MarrowinContactRecordCount, 1024, 2}, // one contact
        {MarrowinContactRecordCount, 511, 0},
        {MarrowinNoteRecordCount, 300, 3},     // two notes
        {MarrowinNoteRecordCount, 99, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count(c.size), c.expected) << c.size;
}

TEST(MarrowinFiles, PackedDates)
{
    struct Case {
        uint32_t packed;
        int year, month, day; // year 0: no date
    } cases[] = {
        {PackDate(2005, 12, 31), 2005, 12, 31},
        {PackDate(2005, 12, 0), 2005, 12, 0},  // December 2005 without a day
        {PackDate(2005, 0, 0), 2005, 0, 0},    // the year alone
        {PackDate(2005, 0, 31), 0, 0, 0},      // a day without a month
        {PackDate(1500, 6, 1), 0, 0, 0},       // before 1600
        {PackDate(1600, 1, 1), 1600, 1, 1},
        {PackDate(0, 6, 1), 0, 0, 0},
        {PackDate(2005, 2, 30), 0, 0, 0},      // no such day
        {PackDate(2020, 2, 29), 2020, 2, 29},
        {PackDate(2005, 2, 32), 2005, 2, 0},   // a day beyond 31 counts as no day
        {PackDate(2005, 13, 0), 2005, 0, 0},   // a month beyond 12 counts as no month
        {PackDate(2005, 13, 4), 0, 0, 0},      // ... and then the day has no month
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DateValue d = DecodePackedDate(c.packed);
        EXPECT_EQ(d.year, c.year) << std::hex << c.packed;
        EXPECT_EQ(d.month, c.month) << std::hex << c.packed;
        EXPECT_EQ(d.day, c.day) << std::hex << c.packed;
    }
}

TEST(MarrowinFiles, TextFieldsCharactersAndTitleLetters)
{
    const std::string fortyOne(41, 'x');
    EXPECT_EQ(std::string(ReadFixedText(Bytes(fortyOne), 41).GetString()), fortyOne);
    const std::string padded("  Zara \0garbage here", 20);
    EXPECT_STREQ(ReadFixedText(Bytes(padded), 20), "Zara");
    EXPECT_STREQ(ReadFixedText(Bytes(std::string(11, '\0')), 11), "");
    EXPECT_STREQ(ReadFixedText(Bytes(std::string("   \t  ")), 6), "");
    // Bytes are taken as they are: no character-set conversion.
    EXPECT_STREQ(ReadFixedText(Bytes(std::string("Caf\xE9")), 4), "Caf\xE9");

    struct Letter {
        BYTE letter;
        int index;
    } letters[] = {{'A', 0}, {'Z', 25}, {'a', 26}, {'c', 28}, {'z', 51}, {'1', -1}, {' ', -1}, {0, -1}, {0xC9, -1}};
    for (const Letter& l : letters)
        EXPECT_EQ(MarrowinTitleIndex(l.letter), l.index) << int(l.letter);

    struct Sex {
        BYTE code;
        int sex;
    } sexes[] = {{'M', 1}, {'N', 1}, {'F', 0}, {'S', 0}, {' ', -1}, {0, -1}, {'m', -1}, {'U', -1}};
    for (const Sex& s : sexes)
        EXPECT_EQ(MarrowinSexOfCode(s.code), s.sex) << s.code;

    EXPECT_FALSE(IsMarrowinCharacterPresent(0));
    EXPECT_FALSE(IsMarrowinCharacterPresent(' '));
    EXPECT_TRUE(IsMarrowinCharacterPresent('b'));
    EXPECT_STREQ(SingleCharacterText('b'), "b");
}

TEST(MarrowinFiles, RecordsAsLaidOut)
{
    SampleSet set = MakeSampleSet();
    const std::string data = DataFile(set.titles, set.animals);
    ASSERT_EQ(data.size(), 1024u + 5 * 256);
    CStringArray titles;
    ReadMarrowinTitleTable(Bytes(data), titles);
    ASSERT_EQ(titles.GetSize(), 52);
    EXPECT_STREQ(titles[0], "Xq Ch");
    EXPECT_STREQ(titles[28], "Vz Ch");
    EXPECT_STREQ(titles[1], "");

    MarrowinAnimalRecord zara;
    ParseMarrowinAnimal(Bytes(data) + 1024 + 2 * 256, zara);
    EXPECT_FALSE(zara.skipped);
    EXPECT_STREQ(zara.name, "Ashworth Zara");
    EXPECT_EQ(zara.titleLetter, 'c');
    EXPECT_EQ(zara.sexCode, 'N');
    EXPECT_EQ(zara.father, 1u);
    EXPECT_EQ(zara.mother, 2u);
    EXPECT_EQ(zara.breeder, 1u);
    EXPECT_EQ(zara.owner, 2u);
    EXPECT_EQ(zara.firstNote, 1u);
    EXPECT_EQ(zara.lastNote, 2u);
    EXPECT_EQ(zara.born, 0x07E50601u); // 1 June 2021
    EXPECT_EQ(zara.genes[0], 'D');

    // Either skip flag passes a record over.
    for (int offset : {233, 243}) {
        std::string record = data.substr(1024, 256);
        record[std::size_t(offset)] = 7;
        MarrowinAnimalRecord skipped;
        ParseMarrowinAnimal(Bytes(record), skipped);
        EXPECT_TRUE(skipped.skipped) << offset;
    }

    const std::string contacts = ContactsFile(set.contacts);
    ASSERT_EQ(contacts.size(), 3u * 512);
    MarrowinContactRecord jane;
    ParseMarrowinContact(Bytes(contacts) + 512, jane);
    EXPECT_STREQ(jane.fullName, "Mrs Jane Ashworth");
    EXPECT_STREQ(jane.town, "Harrogate");
    EXPECT_STREQ(jane.postcode, "HG1 2AB");
    EXPECT_STREQ(jane.phone, "01423 555123");
    EXPECT_STREQ(jane.userFields[0], "Member 44");
    EXPECT_STREQ(jane.notes2, "Prefers letters");

    // The text of a notes record is its first 79 bytes.
    Note full{std::string(80, 'n'), 0, 1, false};
    const std::string notes = NotesFile({full});
    CMarrowinNoteLine line;
    ParseMarrowinNote(Bytes(notes) + 100, 1, line);
    EXPECT_TRUE(line.valid);
    EXPECT_EQ(line.text.GetLength(), 79);
    ParseMarrowinNote(Bytes(notes), 0, line);
    EXPECT_FALSE(line.valid); // record 0 is the header
}

// Lines 1.. of a notes file as the reader keeps them; index 0 is the header.
std::vector<CMarrowinNoteLine> Lines(std::initializer_list<Note> notes)
{
    std::vector<CMarrowinNoteLine> lines(1);
    LONG n = 1;
    for (const Note& note : notes) {
        CMarrowinNoteLine line;
        line.valid = !note.skip;
        line.text = note.text.c_str();
        line.next = note.next;
        line.animal = note.animal;
        lines.push_back(line);
        ++n;
    }
    return lines;
}

TEST(MarrowinFiles, NotesChains)
{
    struct Case {
        const char* what;
        std::vector<CMarrowinNoteLine> lines;
        DWORD animal, first, last;
        const char* expected;
    } cases[] = {
        {"two lines", Lines({{"one", 2, 3}, {"two", 0, 3}}), 3, 1, 2, "one\r\ntwo"},
        {"the last number ends it", Lines({{"one", 2, 3}, {"two", 3, 3}, {"three", 0, 3}}), 3, 1, 2, "one\r\ntwo"},
        {"the second line is another animal's", Lines({{"one", 2, 3}, {"two", 0, 4}}), 3, 1, 2, "one"},
        {"a skipped line", Lines({{"one", 2, 3}, {"two", 0, 3, true}}), 3, 1, 2, "one"},
        {"a next number past the file", Lines({{"one", 9, 3}}), 3, 1, 9, "one"},
        {"no first line", Lines({{"one", 0, 3}}), 3, 0, 1, ""},
        {"the first number past the file", Lines({{"one", 0, 3}}), 3, 5, 5, ""},
        {"the header is never a line", Lines({{"one", 0, 3}}), 0, 0, 0, ""},
        {"a loop of two without the last", Lines({{"one", 2, 3}, {"two", 1, 3}}), 3, 1, 7, "one\r\ntwo"},
        {"a line that names itself", Lines({{"one", 1, 3}}), 3, 1, 0, "one"},
        {"an empty first line keeps its place", Lines({{"", 2, 3}, {"two", 0, 3}}), 3, 1, 2, "\r\ntwo"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(JoinMarrowinNotes(c.lines, c.animal, c.first, c.last), c.expected) << c.what;
}

TEST(MarrowinFiles, ALongLoopEndsWithOneCopyOfEachLine)
{
    // 1000 lines of one animal chained in a ring that never reaches the last number.
    std::vector<CMarrowinNoteLine> lines(1001);
    for (DWORD n = 1; n <= 1000; ++n) {
        lines[n].valid = TRUE;
        lines[n].text = "x";
        lines[n].animal = 1;
        lines[n].next = n == 1000 ? 1 : n + 1;
    }
    const CString notes = JoinMarrowinNotes(lines, 1, 1, 0);
    EXPECT_EQ(notes.GetLength(), 1000 + 2 * 999);
}

} // namespace
