// Compact lists, the texts in which settings and form definitions keep their lists, and
// their integer lists. A list that reads is encoded again and must decode to the same items.
// The same text is read as an entry of the recent e-mail addresses and web sites, which the
// database's settings keep as compact lists: one that reads must encode to an entry with
// the same parts, and its menu text is made.
// Inputs that begin with 'N' build a list nested in itself as deep as their next bytes say.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"
#include "shell/recent_contacts.h"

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
    RecentContactEntry entry;
    if (DecodeRecentContactEntry(text.c_str(), entry)) {
        RecentContactEntry again;
        if (!DecodeRecentContactEntry(
                EncodeRecentContactEntry(entry.title, entry.forenames, entry.surname, entry.address), again) ||
            again.title != entry.title || again.forenames != entry.forenames || again.surname != entry.surname ||
            again.address != entry.address)
            FuzzFault("a recent contact entry encoded again decodes to other parts");
        RecentContactMenuText(entry);
    } else if (!entry.title.IsEmpty() || !entry.forenames.IsEmpty() || !entry.surname.IsEmpty() ||
               !entry.address.IsEmpty()) {
        FuzzFault("a recent contact entry that does not read left parts behind");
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

// A list whose one item is the list one level down, `depth` times: a list of one item of
// length n is "a1,<n>," and the item. The levels are joined in one pass.
std::string Nested(DWORD depth, const std::string& leaf)
{
    std::vector<std::string> prefixes;
    std::size_t length = leaf.size();
    for (DWORD i = 0; i < depth; ++i) {
        prefixes.push_back("a1," + std::to_string(length) + ",");
        length += prefixes.back().size();
    }
    std::string text;
    text.reserve(length);
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        text += *it;
    return text + leaf;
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
    CStringArray one;
    one.Add("ab,c");
    if (EncodeStringList(one) != Nested(1, "ab,c").c_str())
        FuzzFault("the nested lists are not built in the encoder's form");
    seeds.push_back({"deep", {'N', 9, 'x'}});
    const CString recent = EncodeRecentContactEntry("Mrs", "Ann", "Smith & Jones", "ann@example.org");
    seeds.push_back({"recent-entry", FuzzBytes(recent.GetString(), recent.GetString() + recent.GetLength())});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size > 0 && data[0] == 'N') {
        FuzzInput in(data + 1, size - 1);
        const DWORD depth = FuzzDepth(in);
        Read(Nested(depth, in.Rest()), 1000);
        return 0;
    }
    const int maxItems = size > 0 ? 1 + data[0] % 64 * 16 : 1;
    Read(std::string(reinterpret_cast<const char*>(data), size), maxItems);
    return 0;
}
