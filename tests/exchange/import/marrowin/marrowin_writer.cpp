/*
 * Builds the three files of a set as byte strings in memory, so a caller can use the bytes
 * directly or have them written to disk. Each builder starts from a header of NULs and appends one
 * fixed-size, NUL-filled record per entry, and the two helpers at the top place text and numbers
 * at byte offsets. Records refer to each other by number, counted from 1 in the order of the
 * vectors, with 0 for no link. The sample set depends on that order.
 */
#include "tests/exchange/import/marrowin/marrowin_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace marrowintest {

namespace {

// Copies without a terminator; the block must already be NUL-filled, as that is what ends and pads
// a shorter text. The caller keeps offset + width inside the block.
void PutText(std::string& block, std::size_t offset, std::size_t width, const std::string& text)
{
    std::memcpy(&block[offset], text.data(), std::min(width, text.size()));
}

// Stores the low byte first whatever the byte order of the host: PackDate(2019, 3, 14) is
// 0x07E3030E and becomes 0E 03 E3 07.
void PutWord(std::string& block, std::size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string DataFile(const std::vector<std::string>& titles, const std::vector<Animal>& animals)
{
    std::string header(1024, '\0');
    // The table ends exactly at the header's end, 452 + 11 * 52 = 1024, so a 53rd title would be
    // written past it; further titles are dropped.
    for (std::size_t k = 0; k < titles.size() && k < 52; ++k)
        PutText(header, 452 + 11 * k, 11, titles[k]);
    std::string file = header;
    for (const Animal& a : animals) {
        std::string r(256, '\0');
        PutText(r, 0, 41, a.name);
        PutText(r, 41, 19, a.regNo);
        PutText(r, 60, 19, a.variety);
        PutText(r, 79, 11, a.user1);
        PutText(r, 90, 19, a.user2);
        PutText(r, 109, 19, a.user3);
        r[128] = a.title;
        r[129] = a.sex;
        r[130] = a.tag;
        r[131] = a.userLetter;
        // Copied as four raw bytes, since a blank or a NUL among them is a value to keep and not
        // the end of a text.
        std::memcpy(&r[132], a.genes, 4);
        PutWord(r, 136, a.born);
        PutWord(r, 140, a.died);
        PutWord(r, 144, a.userDate);
        PutWord(r, 148, a.father);
        PutWord(r, 156, a.mother);
        PutWord(r, 178, a.breeder);
        PutWord(r, 186, a.owner);
        PutWord(r, 198, a.firstNote);
        PutWord(r, 202, a.lastNote);
        if (a.skip)
            r[233] = 1;
        file += r;
    }
    return file;
}

std::string ContactsFile(const std::vector<Contact>& contacts)
{
    // This header takes the place of record 0, so contact 1 begins at byte 512.
    std::string file(512, '\0');
    for (const Contact& c : contacts) {
        std::string r(512, '\0');
        PutText(r, 0, 43, c.name);
        PutText(r, 43, 43, c.street1);
        PutText(r, 86, 43, c.street2);
        PutText(r, 129, 19, c.town);
        PutText(r, 148, 13, c.county);
        PutText(r, 161, 19, c.country);
        PutText(r, 180, 13, c.postcode);
        PutText(r, 198, 15, c.phone);
        PutText(r, 213, 15, c.mobile);
        PutText(r, 228, 15, c.fax);
        // Offset and width of each user field. They are not contiguous: the first three end at
        // 290, where the two notes begin, and the last two follow the notes at 426.
        const std::size_t user[5][2] = {{243, 19}, {262, 13}, {275, 15}, {426, 18}, {444, 15}};
        for (int i = 0; i < 5; ++i)
            PutText(r, user[i][0], user[i][1], c.user[i]);
        PutText(r, 290, 68, c.notes1);
        PutText(r, 358, 68, c.notes2);
        if (c.skip)
            r[497] = 1;
        file += r;
    }
    return file;
}

std::string NotesFile(const std::vector<Note>& notes)
{
    std::string file(100, '\0');
    for (const Note& n : notes) {
        std::string r(100, '\0');
        PutText(r, 0, 80, n.text);
        PutWord(r, 84, n.next);
        PutWord(r, 92, n.animal);
        if (n.skip)
            r[96] = 1;
        file += r;
    }
    return file;
}

SampleSet MakeSampleSet()
{
    SampleSet set;
    set.titles.assign(52, std::string());
    set.titles[0] = "Xq Ch";      // "A"
    // Capitals take entries 0 to 25 and small letters follow, so "c" is 26 + 2 = 28.
    set.titles[28] = " Vz Ch ";   // "c", blanks around it
    Contact jane;
    jane.name = "Mrs Jane Ashworth";
    jane.street1 = "12 Mill Lane";
    jane.town = "Harrogate";
    jane.county = "N Yorks";
    jane.postcode = "HG1 2AB";
    jane.phone = "01423 555123";
    jane.user[0] = "Member 44";
    jane.notes1 = "Breeding since 1990";
    jane.notes2 = "Prefers letters";
    Contact tom;
    tom.name = "Mr Tom Bell";
    tom.street1 = "3 Quay Street";
    tom.town = "Whitby";
    // Jane becomes contact 1 and Tom contact 2, the numbers used by breeder and owner below.
    set.contacts = {jane, tom};

    Animal tamar;
    tamar.name = "Ashworth Tamar";
    tamar.regNo = "VZ 1001";
    tamar.variety = "Black Smoke";
    tamar.title = 'A';
    tamar.sex = 'M';
    tamar.born = PackDate(2019, 3, 14);
    tamar.breeder = 1;
    tamar.owner = 1;
    tamar.genes[0] = 'A';
    tamar.genes[1] = ' ';
    tamar.genes[2] = 'b';
    tamar.genes[3] = '\0';
    Animal bryony;
    bryony.name = "Ashworth Bryony";
    bryony.sex = 'F';
    bryony.born = PackDate(2019, 5, 0); // May 2019, no day
    bryony.breeder = 1;
    bryony.owner = 2;
    Animal zara;
    zara.name = "Ashworth Zara";
    zara.title = 'c';
    zara.sex = 'N';
    zara.born = PackDate(2021, 6, 1);
    zara.father = 1;
    zara.mother = 2;
    zara.breeder = 1;
    zara.owner = 2;
    zara.firstNote = 1;
    zara.lastNote = 2;
    zara.genes[0] = 'D';
    zara.genes[1] = 'd';
    Animal wren;
    wren.name = "Ashworth Wren";
    wren.sex = 'S';
    wren.born = PackDate(2021, 6, 1);
    wren.father = 1;
    wren.mother = 2;
    wren.breeder = 1;
    Animal orion;
    orion.name = "Bell Orion";
    orion.sex = ' ';
    orion.breeder = 2;
    orion.died = PackDate(2024, 1, 31);
    // Tamar is 1, Bryony 2 and Zara 3; reordering breaks the father, mother and note links.
    set.animals = {tamar, bryony, zara, wren, orion};

    // Note 1 leads to note 2, whose next of 0 ends the chain; both name animal 3, Zara, whose
    // firstNote and lastNote are 1 and 2.
    set.notes = {{"Lively and bold.", 2, 3, false}, {"Best in show, Ripon 2022.", 0, 3, false}};
    return set;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps a 0x0A byte within a number from being expanded on Windows, which would
    // shift every later offset.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void WriteSampleSet(const SampleSet& set, const std::string& base)
{
    WriteBytes(base + ".mwd", DataFile(set.titles, set.animals));
    WriteBytes(base + ".mwc", ContactsFile(set.contacts));
    WriteBytes(base + ".mwn", NotesFile(set.notes));
}

} // namespace marrowintest
