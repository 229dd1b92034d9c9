// A register's searches as its saved form holds them: the last Power Find's criteria with
// the last Find's condition, then the two lists of favourite searches (each with its name,
// criteria, sort order and columns), read into the animal register of a database that holds
// four animals, and again with the sums fixed up.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "database/search/record_search.h"
#include "platform/files/archive.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"

namespace {

void SaveSearches(CArchive& ar, CRecordRegister& reg)
{
    GetRegisterPartsPersistence()->SerializeLastSearch(ar, reg);
    GetRegisterPartsPersistence()->SerializeSavedSearches(ar, reg);
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto sample = MakeSampleDatabase();
    seeds.push_back({"sample", FuzzSave([&](CArchive& ar) { SaveSearches(ar, sample->GetMainRegister(kRegAnimal)); })});
    auto empty = MakeEmptyDatabase();
    seeds.push_back({"empty", FuzzSave([&](CArchive& ar) { SaveSearches(ar, empty->GetMainRegister(kRegAnimal)); })});
    for (const FuzzSeed& seed : seeds) {
        CRegisterSearches::Of(sample->GetMainRegister(kRegAnimal)).Reset();
        FuzzSeedMustRead(seed, [&](CArchive& ar) { SaveSearches(ar, sample->GetMainRegister(kRegAnimal)); });
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // The same register reads every input; its earlier searches go first.
    static auto doc = MakeSampleDatabase();
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    CRegisterSearches::Of(reg).Reset();
    FuzzLoadFixingSums(data, size, [&](CArchive& ar) { SaveSearches(ar, reg); });
    return 0;
}
