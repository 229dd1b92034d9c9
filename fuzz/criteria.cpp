// Saved selection criteria (as indexes, the last Power Find and favourites hold them): the
// marker, the version, the mode and the conditions with each condition's element record.
// Inputs that begin with 'N' build a link condition nested as deep as their next bytes say,
// change it as their remaining bytes say and read it with its sums fixed up.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "platform/files/archive.h"
#include "shell/record_types.h"

#include <map>

namespace {

FuzzBytes NestedCriteriaBytes(DWORD depth)
{
    static std::map<DWORD, FuzzBytes> made;
    auto it = made.find(depth);
    if (it != made.end())
        return it->second;
    FuzzBytes bytes;
    FuzzOnBigStack([&] {
        CSelectionCriteria criteria = NestedLinkCriteria(int(depth));
        bytes = FuzzSave([&](CArchive& ar) { criteria.Serialize(ar); });
    });
    if (made.size() > 128)
        made.clear();
    return made[depth] = bytes;
}

void Read(const BYTE* data, std::size_t size)
{
    CSelectionCriteria criteria;
    FuzzLoadFixingSums(data, size, [&](CArchive& ar) { criteria.Serialize(ar); });
    FuzzGuard("using the read criteria", [&] {
        CSelectionCriteria copy(criteria);
        if (!copy.IsEqual(criteria))
            FuzzFault("criteria differ from their copy");
    });
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto doc = MakeEmptyDatabase();
    for (int mode : {CSelectionCriteria::kRestrictive, CSelectionCriteria::kRelaxed}) {
        CSelectionCriteria criteria = SampleCriteria(doc->GetMainRegister(kRegAnimal), mode);
        seeds.push_back({"four-conditions-" + std::to_string(mode), FuzzSave([&](CArchive& ar) { criteria.Serialize(ar); })});
    }
    CSelectionCriteria none;
    seeds.push_back({"no-conditions", FuzzSave([&](CArchive& ar) { none.Serialize(ar); })});
    CSelectionCriteria nested = NestedLinkCriteria(3);
    seeds.push_back({"nested-3", FuzzSave([&](CArchive& ar) { nested.Serialize(ar); })});
    for (const FuzzSeed& seed : seeds) {
        CSelectionCriteria read;
        FuzzSeedMustRead(seed, [&](CArchive& ar) { read.Serialize(ar); });
    }
    seeds.push_back({"deep", {'N', 9}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size > 0 && data[0] == 'N') {
        FuzzInput in(data + 1, size - 1);
        FuzzBytes bytes = NestedCriteriaBytes(FuzzDepth(in));
        FuzzApplyChanges(in, bytes);
        Read(bytes.data(), bytes.size());
        return 0;
    }
    Read(data, size);
    return 0;
}
