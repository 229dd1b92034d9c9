// Writes the files of a Marrowin 4 set from the byte layouts the import reads, for the
// tests and as the fuzz target's seeds: a data file (a 1024-byte header with the title
// table, then 256-byte animal records), a contacts file and a notes file (record 0 of each
// a header). Texts are cut to their field's width; a text that fills the field has no NUL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace marrowintest {

struct Animal {
    std::string name, regNo, variety, user1, user2, user3;
    char title = 0, sex = 0, tag = 0, userLetter = 0;
    char genes[4] = {0, 0, 0, 0};
    uint32_t born = 0, died = 0, userDate = 0;
    uint32_t father = 0, mother = 0, breeder = 0, owner = 0;
    uint32_t firstNote = 0, lastNote = 0;
    bool skip = false;
};

struct Contact {
    std::string name, street1, street2, town, county, country, postcode, phone, mobile, fax;
    std::string user[5];
    std::string notes1, notes2;
    bool skip = false;
};

struct Note {
    std::string text;
    uint32_t next = 0, animal = 0;
    bool skip = false;
};

// Day in bits 0-7, month in bits 8-15, year in bits 16-31.
constexpr uint32_t PackDate(uint32_t year, uint32_t month, uint32_t day) { return (year << 16) | (month << 8) | day; }

// titles: up to 52 entries of the header's title table.
std::string DataFile(const std::vector<std::string>& titles, const std::vector<Animal>& animals);
std::string ContactsFile(const std::vector<Contact>& contacts);
std::string NotesFile(const std::vector<Note>& notes);

// The sample herd: five animals (a sire and a dam, their two young with a two-line note,
// and an animal of another breeder without a sex), two contacts, the dam born in a month
// without a day, sex codes "N" and "S", gene characters, titles "A" and "c".
struct SampleSet {
    std::vector<std::string> titles;
    std::vector<Animal> animals;
    std::vector<Contact> contacts;
    std::vector<Note> notes;
};
SampleSet MakeSampleSet();
// Writes base + ".mwd", ".mwc" and ".mwn".
void WriteSampleSet(const SampleSet& set, const std::string& base);
void WriteBytes(const std::string& path, const std::string& bytes);

} // namespace marrowintest
