// A register's indexes as the register's saved form holds them (the count, then each
// index: record numbers, sort order, criteria, names, columns, tag bits, row data), read
// into the animal register of a database that holds four animals, then checked and
// searched as the program does with an opened index; read again with the sums fixed up.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "platform/files/archive.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto sample = MakeSampleDatabase();
    CRecordRegister& reg = sample->GetMainRegister(kRegAnimal);
    seeds.push_back({"young-stock", FuzzSave([&](CArchive& ar) { GetRegisterPartsPersistence()->SerializeIndexes(ar, reg); })});
    sample->CreateStandardIndexes();
    seeds.push_back({"with-standard", FuzzSave([&](CArchive& ar) { GetRegisterPartsPersistence()->SerializeIndexes(ar, reg); })});
    for (const FuzzSeed& seed : seeds) {
        reg.DeleteAllIndexes();
        FuzzSeedMustRead(seed, [&](CArchive& ar) { GetRegisterPartsPersistence()->SerializeIndexes(ar, reg); });
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    // The same register reads every input; its earlier indexes go first.
    static auto doc = MakeSampleDatabase();
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    reg.DeleteAllIndexes();
    const FuzzRead read =
        FuzzLoadFixingSums(data, size, [&](CArchive& ar) { GetRegisterPartsPersistence()->SerializeIndexes(ar, reg); });
    if (read == FuzzRead::Read)
        FuzzGuard("using the read indexes", [&] {
            for (const auto& index : reg.m_indexes) {
                BOOL rebuild = FALSE;
                index->RestartCheck();
                for (int step = 0; step < 100 && index->CheckDuplicates(&rebuild); ++step) {
                }
                for (LONG p = 0; p < index->GetCount() && p < 1000; ++p)
                    index->IsTagBitSet(p);
            }
        });
    return 0;
}
