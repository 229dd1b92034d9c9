// A saved sort order (as indexes and favourite searches hold them): the marker, the version
// and the key array with each key's element record. Inputs that begin with 'N' build a
// link key nested as deep as their next bytes say (the writer writes it), change it as
// their remaining bytes say and read it with its sums fixed up.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "platform/files/archive.h"
#include "shell/record_types.h"

#include <map>

namespace {

FuzzBytes NestedOrderBytes(DWORD depth)
{
    static std::map<DWORD, FuzzBytes> made; // the writer is slow at depth; depths repeat
    auto it = made.find(depth);
    if (it != made.end())
        return it->second;
    FuzzBytes bytes;
    FuzzOnBigStack([&] {
        CSortOrder order = NestedLinkOrder(int(depth));
        bytes = FuzzSave([&](CArchive& ar) { order.Serialize(ar); });
    });
    if (made.size() > 128)
        made.clear();
    return made[depth] = bytes;
}

void Read(const BYTE* data, std::size_t size)
{
    CSortOrder order;
    FuzzLoadFixingSums(data, size, [&](CArchive& ar) { order.Serialize(ar); });
    // Whatever loaded is checked as an index's order is when its register opens.
    FuzzGuard("using the read sort order", [&] {
        for (int k = 0; k < order.GetKeyCount(); ++k) {
            order.GetKeyField(k);
            order.IsKeyAscending(k);
        }
        CSortOrder copy(order);
        if (!copy.IsEqual(order))
            FuzzFault("a sort order differs from its copy");
    });
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto doc = MakeEmptyDatabase();
    CSortOrder order = SampleSortOrder(doc->GetMainRegister(kRegAnimal));
    seeds.push_back({"four-keys", FuzzSave([&](CArchive& ar) { order.Serialize(ar); })});
    CSortOrder none;
    seeds.push_back({"no-keys", FuzzSave([&](CArchive& ar) { none.Serialize(ar); })});
    CSortOrder nested = NestedLinkOrder(3);
    seeds.push_back({"nested-3", FuzzSave([&](CArchive& ar) { nested.Serialize(ar); })});
    for (const FuzzSeed& seed : seeds) {
        CSortOrder read;
        FuzzSeedMustRead(seed, [&](CArchive& ar) { read.Serialize(ar); });
    }
    seeds.push_back({"deep", {'N', 9}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size > 0 && data[0] == 'N') {
        FuzzInput in(data + 1, size - 1);
        FuzzBytes bytes = NestedOrderBytes(FuzzDepth(in));
        FuzzApplyChanges(in, bytes);
        Read(bytes.data(), bytes.size());
        return 0;
    }
    Read(data, size);
    return 0;
}
