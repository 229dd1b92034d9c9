// Lookup table files, the text files an import translates field texts through: any bytes
// read as a table give entries with a key, no line longer than a table line may be, and
// a lookup of every key finds an entry.
#include "fuzz/fuzz_support.h"

#include "core/files/text_files.h"
#include "store/fields/import_lookup_tables.h"

#include <fstream>

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    auto add = [&](const char* name, const std::string& text) {
        seeds.push_back({name, FuzzBytes(text.begin(), text.end())});
    };
    add("colours", "; colour codes\nBLK,Black\nCHOC,Chocolate\n;SEP=\nGOLD=Golden\nCINN=Cinnamon\n");
    add("separators", "NONE,\r\n;SEPARATOR\nA,B,C\n;SEP|\nTan|T,an\n  \n=novalue\n;SEP\n");
    add("long line", std::string(2043, 'k') + ",fits\n" + std::string(2044, 'm') + ",over\nZ,z");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string path = FuzzTempFolder() + "/table.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CLookupTable table;
    if (!LoadTextTable(table, path.c_str(), ','))
        FuzzFault("a regular file of any bytes did not read as a lookup table");
    for (int i = 0; i < table.m_entries.GetSize(); ++i) {
        const CTextTableEntry* entry = table.m_entries.GetAt(i);
        if (entry->m_strKey.IsEmpty())
            FuzzFault("a lookup table entry has an empty key");
        if (entry->m_strKey.GetLength() + entry->m_strValue.GetLength() > 2048)
            FuzzFault("a lookup table entry came from a line longer than a table line may be");
        if (!table.Lookup(entry->m_strKey))
            FuzzFault("a lookup table's own key is not found");
    }
    return 0;
}
