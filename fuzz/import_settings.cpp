// The settings strings of the imports, as the per-database settings keep them between runs:
// the options every import shares (the first byte 'o') and those of the import of another
// database ('d'). A string that reads is written again and must read to the same options; a
// string that does not read leaves the defaults.
#include "fuzz/fuzz_support.h"

#include "exchange/import/import_options.h"

#include <string>

namespace {

template <typename Options> void Read(const std::string& text)
{
    Options options;
    const BOOL read = options.FromString(text.c_str());
    const CString written = options.ToString();
    if (!read && written != Options().ToString())
        FuzzFault("import options that did not read are not the defaults");
    Options again;
    if (!again.FromString(written.GetString()) || again.ToString() != written)
        FuzzFault("import options written again do not read to the same options");
}

FuzzBytes Tagged(char kind, const CString& text)
{
    const std::string tagged = std::string(1, kind) + text.GetString();
    return FuzzBytes(tagged.begin(), tagged.end());
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CImportOptions plain;
    seeds.push_back({"options-default", Tagged('o', plain.ToString())});
    CImportOptions changed;
    changed.m_strFileName = "C:\\Data\\vivezuds;2024.csv";
    changed.m_bFromClipboard = 1;
    changed.m_bAddNewTitles = 0;
    changed.m_strLookupTableFile = "colours.txt";
    changed.m_strDefaultRegistry = "KC";
    changed.m_bTagUpdated = changed.m_bTagInserted = changed.m_bPromptAmbiguities = changed.m_bRemoveAccents = 1;
    seeds.push_back({"options-changed", Tagged('o', changed.ToString())});
    CImportDatabaseOptions database;
    database.m_nRecordTypes = 0x1FF;
    database.m_bTaggedOnly = 1;
    database.CImportOptions::Copy(changed);
    seeds.push_back({"database-options", Tagged('d', database.ToString())});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 'd')
        Read<CImportDatabaseOptions>(text);
    else
        Read<CImportOptions>(text);
    return 0;
}
