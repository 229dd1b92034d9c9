// The Marrowin 4 import's readers of the data, contacts and notes files. An input is the
// three files of a set: byte 0 sets the contacts and notes options, then the data file and
// the contacts file, each behind a four-byte length, then the notes file. The reader
// prescans the set and delivers every record of both passes to a database; it must never
// read out of bounds, loop or fail with anything but its error texts, and no notes text may
// be longer than the notes file could give. Seeded with sets the tests' writer makes.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "exchange/import/marrowin/import_marrowin_dlg.h"
#include "tests/exchange/import/marrowin/marrowin_writer.h"

#include <cstdio>
#include <string>

namespace {

void PutLength(FuzzBytes& bytes, std::size_t length)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(BYTE((length >> (8 * i)) & 0xFF));
}

FuzzBytes Input(BYTE options, const std::string& data, const std::string& contacts, const std::string& notes)
{
    FuzzBytes bytes{options};
    PutLength(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    PutLength(bytes, contacts.size());
    bytes.insert(bytes.end(), contacts.begin(), contacts.end());
    bytes.insert(bytes.end(), notes.begin(), notes.end());
    return bytes;
}

std::string Part(FuzzInput& in)
{
    DWORD length = 0;
    for (int i = 0; i < 4; ++i)
        length |= DWORD(in.Byte()) << (8 * i);
    std::string part;
    for (DWORD i = 0; i < length && !in.Empty(); ++i)
        part += char(in.Byte());
    return part;
}

void Write(const std::string& path, const std::string& bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    using namespace marrowintest;
    const SampleSet set = MakeSampleSet();
    const std::string data = DataFile(set.titles, set.animals);
    const std::string contacts = ContactsFile(set.contacts);
    const std::string notes = NotesFile(set.notes);
    seeds.push_back({"sample-set", Input(3, data, contacts, notes)});
    seeds.push_back({"sample-no-contacts", Input(2, data, contacts, notes)});
    seeds.push_back({"data-only", Input(0, data, "", "")});
    // A notes ring and numbers past every file.
    SampleSet hostile = set;
    hostile.notes[1].next = 1;
    hostile.animals[2].lastNote = 0;
    hostile.animals[0].father = 0xFFFFFFFF;
    hostile.animals[1].breeder = 40;
    seeds.push_back({"hostile-numbers",
                     Input(3, DataFile(hostile.titles, hostile.animals), ContactsFile(hostile.contacts),
                           NotesFile(hostile.notes))});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    static std::unique_ptr<CMainDatabaseDoc> doc = MakeEmptyDatabase();
    FuzzInput in(data, size);
    const BYTE options = in.Byte();
    const std::string dataFile = Part(in);
    const std::string contactsFile = Part(in);
    const std::string notesFile = in.Rest();
    const std::string base = FuzzTempFolder() + "/set";
    Write(base + ".mwd", dataFile);
    Write(base + ".mwc", contactsFile);
    Write(base + ".mwn", notesFile);

    CImportMarrowinDlg reader(doc.get());
    reader.m_options.m_bImportContacts = options & 1;
    reader.m_options.m_bImportNotes = (options >> 1) & 1;
    reader.OpenSource((base + ".mwd").c_str());
    const std::size_t noteLines = notesFile.size() / 100;
    if (reader.m_noteLines.size() > noteLines)
        FuzzFault("more notes lines than the notes file holds");
    const std::size_t animals = dataFile.size() / 256;
    if (std::size_t(reader.m_animalNames.GetSize()) > animals)
        FuzzFault("more animal names than the data file holds");
    for (int pass = 0; reader.BeginPass(pass); ++pass) {
        int failed = 0;
        std::size_t delivered = 0;
        while (reader.ReadNextRecord(&failed)) {
            if (++delivered > animals + contactsFile.size() / 512)
                FuzzFault("a pass delivered more records than its file holds");
        }
        if (failed)
            FuzzFault("the reader reported a failure, which it never does");
    }
    reader.CloseSource(nullptr);
    // A notes chain takes each line at most once.
    for (std::size_t n = 1; n < reader.m_noteLines.size(); ++n) {
        const CString notes = JoinMarrowinNotes(reader.m_noteLines, reader.m_noteLines[n].animal, DWORD(n), 0);
        if (std::size_t(notes.GetLength()) > reader.m_noteLines.size() * 81)
            FuzzFault("a notes text longer than every line once");
    }
    return 0;
}
