// One register's saved form (its records in clusters, record numbers, bit sets, the edit
// handler's table, then the parts above the store: indexes, searches, item lists), read
// into the animal register of an empty database, as the database body reads each register,
// and again with the stored sums fixed up.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "platform/files/archive.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto empty = MakeEmptyDatabase();
    seeds.push_back({"empty", FuzzSave([&](CArchive& ar) { empty->GetMainRegister(kRegAnimal).Serialize(ar); })});
    auto sample = MakeSampleDatabase();
    seeds.push_back({"animals", FuzzSave([&](CArchive& ar) { sample->GetMainRegister(kRegAnimal).Serialize(ar); })});
    for (const FuzzSeed& seed : seeds)
        FuzzSeedMustRead(seed, [&](CArchive& ar) { empty->GetMainRegister(kRegAnimal).Serialize(ar); });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // One register reads every input, as one database's register is read file after file.
    static auto doc = MakeEmptyDatabase();
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    FuzzLoadFixingSums(data, size, [&](CArchive& ar) { reg.Serialize(ar); });
    return 0;
}
