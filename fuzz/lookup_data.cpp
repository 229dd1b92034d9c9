// The lookup data file (the breed database's ".dat"): the lookup header with its default
// record, the kept value lists and the standard set's name, then the database body with
// the one register of breed records. Read as the program opens the file, through an
// archive with the running checksum, and again with the stored sums fixed up where they
// disagree. What reads is then used as the breed lookups use it: the default record, the
// value lists and the values the records use.
#include "fuzz/fuzz_support.h"

#include "database/document/register_parts.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_data_doc.h"
#include "platform/files/archive.h"
#include "store/records/record.h"

#include <memory>
#include <string>

namespace {

std::unique_ptr<CLookupDataDoc> MakeBreedDatabase()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterBreedRecordType();
    }
    // The program's copy only: the fuzzer never writes a file.
    auto doc = std::make_unique<CLookupDataDoc>(GetBreedFieldTable(), "breeds.dat", kBreedLookupTable, kBreedGroup,
                                                FuzzTempFolder().c_str(), "");
    doc->OnNewDocument();
    if (!doc->m_register.GetIndex(kUniqueFieldsIndex)) {
        CBreedRecord type;
        type.CreateStandardIndexes(&doc->m_register);
    }
    return doc;
}

LONG AddBreed(CLookupDataDoc& doc, const char* fullName, const char* shortName, const char* group, const char* colour)
{
    CRecord* record = doc.m_register.AddRecord(nullptr, nullptr, 0, nullptr);
    if (!record)
        FuzzFault("the seed's breed could not be added");
    record->SetText(kBreedFullName, fullName);
    record->SetText(kBreedShortName, shortName);
    record->SetText(kBreedGroup, group);
    record->SetText(kBreedCoatColour, colour);
    const LONG number = record->m_nRecordNumber;
    doc.m_register.FinishNewRecord(record, TRUE);
    return number;
}

void Use(CLookupDataDoc& doc)
{
    FuzzGuard("using the read lookup data", [&] {
        const DWORD chosen = doc.GetDefaultRecord();
        if (chosen != CLookupDataDoc::kNoRecord && !doc.m_register.IsAllocated(LONG(chosen)))
            FuzzFault("the default record is not a record of the file");
        for (int i = 0; i < doc.m_valueListFields.GetCount(); ++i)
            doc.GetValueList(doc.m_valueListFields.GetAt(i));
        doc.CollectUsedValues();
        CStringArray used;
        doc.GetUsedValues(kBreedGroup, used, TRUE);
    });
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    auto empty = MakeBreedDatabase();
    seeds.push_back({"empty.dat", FuzzSave([&](CArchive& ar) { empty->SerializeFile(ar); })});

    auto breeds = MakeBreedDatabase();
    breeds->BeginChanges(0);
    AddBreed(*breeds, "Border Collie", "Collie", "Herding", "Black and White");
    const LONG whippet = AddBreed(*breeds, "Whippet", "Whippet", "Sighthounds", "Fawn");
    AddBreed(*breeds, "Dachshund (Smooth)", "Dachshund", "Dachshunds", "Red");
    breeds->CommitChanges(TRUE, nullptr);
    CStringArray groups;
    groups.Add("Herding");
    groups.Add("Sighthounds");
    groups.Add("Terriers");
    breeds->SetValueList(kBreedGroup, groups);
    CStringArray colours;
    colours.Add("Fawn");
    colours.Add("Brindle");
    breeds->SetValueList(kBreedCoatColour, colours);
    breeds->SetDefaultRecord(DWORD(whippet));
    breeds->m_strSetName = "Dogs";
    seeds.push_back({"three-breeds.dat", FuzzSave([&](CArchive& ar) { breeds->SerializeFile(ar); })});

    auto reader = MakeBreedDatabase();
    for (const FuzzSeed& seed : seeds)
        FuzzSeedMustRead(seed, [&](CArchive& ar) { reader->SerializeFile(ar); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // One document reads every input, as the program keeps one open breed database.
    static auto doc = MakeBreedDatabase();
    const FuzzRead read = FuzzLoadFixingSums(data, size, [&](CArchive& ar) { doc->SerializeFile(ar); });
    if (read == FuzzRead::Read)
        Use(*doc);
    return 0;
}
