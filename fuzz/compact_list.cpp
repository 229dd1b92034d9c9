// Compact lists, the texts in which settings and form definitions keep their lists, and
// their integer lists. A list that reads is encoded again and must decode to the same items.
// Inputs that begin with 'N' build a list nested in itself as deep as their next bytes say.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"

namespace {

void Read(const std::string& text, int maxItems)
{
    CStringArray list;
    if (DecodeStringList(text.c_str(), list, maxItems)) {
        if (list.GetSize() > maxItems)
            FuzzFault("a compact list made more items than asked for");
        CStringArray again;
        if (!DecodeStringList(EncodeStringList(list).GetString(), again, maxItems) || again.GetSize() != list.GetSize())
            FuzzFault("a compact list encoded again does not decode to its items");
        for (int i = 0; i < list.GetSize(); ++i)
            if (again[i] != list[i])
                FuzzFault("a compact list encoded again decodes to other items");
        // Items that are lists themselves are read as the settings read them.
        for (int i = 0; i < list.GetSize() && i < 4; ++i) {
            CStringArray inner;
            DecodeStringList(list[i].GetString(), inner, maxItems);
        }
    }
    CUIntArray numbers;
    if (DecodeIntList(text.c_str(), numbers, maxItems)) {
        if (numbers.GetSize() > maxItems)
            FuzzFault("an integer list made more values than asked for");
        CUIntArray again;
        if (!DecodeIntList(EncodeIntList(numbers).GetString(), again, maxItems) || again.GetSize() != numbers.GetSize())
            FuzzFault("an integer list encoded again does not decode to its values");
    }
}

// A list whose one item is the list one level down, `depth` times.
std::string Nested(DWORD depth, const std::string& leaf)
{
    CStringArray list;
    CString text = leaf.c_str();
    for (DWORD i = 0; i < depth && text.GetLength() < (1 << 24); ++i) {
        list.RemoveAll();
        list.Add(text);
        text = EncodeStringList(list);
    }
    return text.GetString();
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto add = [&](const char* name, std::initializer_list<const char*> items) {
        CStringArray list;
        for (const char* item : items)
            list.Add(item);
        const CString text = EncodeStringList(list);
        seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
    };
    add("lengths", {"ab", "cd", "e"});
    add("runs", {"Red", "Red", "Red", "Red", "Blue", "Blue"});
    add("separators", {"a,b", "c:d", "", "1,2:3"});
    CUIntArray numbers;
    for (UINT n : {5u, 0u, 12u, 4294967295u})
        numbers.Add(n);
    const CString ints = EncodeIntList(numbers);
    seeds.push_back({"integers", FuzzBytes(ints.GetString(), ints.GetString() + ints.GetLength())});
    seeds.push_back({"deep", {'N', 0, 0, 0x01, 0x00, 'x'}});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size > 0 && data[0] == 'N') {
        FuzzInput in(data + 1, size - 1);
        // Each level adds a few bytes, so a deep list is long: depths up to a few thousand.
        const DWORD depth = in.Number(0xFFFF) % 5000;
        Read(Nested(depth, in.Rest()), 1000);
        return 0;
    }
    const int maxItems = size > 0 ? 1 + data[0] % 64 * 16 : 1;
    Read(std::string(reinterpret_cast<const char*>(data), size), maxItems);
    return 0;
}
