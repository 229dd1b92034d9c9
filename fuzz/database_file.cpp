// The main database file: its header, then the body with the document's item lists, every
// register (records, indexes, searches, item lists) and the body's tail. Read as the
// program reads a database file, through an archive with the running checksum, and again
// with the stored sums fixed up where they disagree. A file that reads is then made ready
// as an opened database is: its built-in contents and standard indexes.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "platform/files/archive.h"
#include "shell/file_header.h"

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto empty = MakeEmptyDatabase();
    seeds.push_back({"empty.hdf", FuzzSave([&](CArchive& ar) { empty->SerializeFile(ar); })});
    auto sample = MakeSampleDatabase();
    seeds.push_back({"sample.hdf", FuzzSave([&](CArchive& ar) { sample->SerializeFile(ar); })});
    sample->m_bHasStoredTerms = TRUE;
    sample->m_dwBodyFlags = CDatabaseDoc::kBodyFlagNoLists;
    seeds.push_back({"terms-no-lists.hdf", FuzzSave([&](CArchive& ar) { sample->SerializeFile(ar); })});
    auto reader = MakeEmptyDatabase();
    for (const FuzzSeed& seed : seeds)
        FuzzSeedMustRead(seed, [&](CArchive& ar) { reader->SerializeFile(ar); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // One document reads every input, as the program's one document opens file after file
    // (a new document costs more than most reads).
    static auto doc = MakeEmptyDatabase();
    const FuzzRead read = FuzzLoadFixingSums(data, size, [&](CArchive& ar) { doc->SerializeFile(ar); });
    if (read == FuzzRead::Read)
        FuzzGuard("making the read database ready", [&] {
            doc->AddBuiltInContents();
            doc->CreateStandardIndexes();
        });
    return 0;
}
