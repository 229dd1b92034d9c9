// The settings strings of imports: an import field's string read against the animal or
// the contact record type, a text field's import settings, and the options of every import
// and of the import of another database. A string that reads, written again, reads to the
// same string.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "exchange/import/fields/import_field.h"
#include "exchange/import/import_options.h"
#include "shell/record_types.h"
#include "store/kinds/text/text_import.h"

#include <memory>

namespace {

CMainDatabaseDoc& Database()
{
    static std::unique_ptr<CMainDatabaseDoc> doc = MakeEmptyDatabase();
    return *doc;
}

void ReadImportField(const std::string& text, int reg)
{
    CRecordRegister& target = Database().GetMainRegister(reg);
    CImportField field;
    if (!field.FromString(text.c_str(), &target))
        return;
    // An associated count reads as a field of the type but has no value to decode into.
    field.MakeConverter(&target);
    const CString written = field.ToString();
    CImportField again;
    if (!again.FromString(written, &target) || again.ToString() != written || !again.IsEqual(&field))
        FuzzFault("an import field written again does not read to the same field");
    field.Describe(3, &target, FALSE);
    field.IsPositionValid();
}

void ReadTextSettings(const std::string& text)
{
    const TextImportSettings parsed = ParseTextImportSettings(text.c_str());
    if (parsed.mode < 0 || parsed.mode > 5)
        FuzzFault("a text field's import settings gave a case mode outside 0 to 5");
    const CString written = MakeTextImportSettings(parsed.mode, parsed.splitCharacter, parsed.lookupTable);
    const TextImportSettings again = ParseTextImportSettings(written);
    // A split part holding a comma cannot come back whole; every other reading does.
    if (parsed.splitCharacter.Find(',') < 0 &&
        (again.mode != parsed.mode || again.splitCharacter != parsed.splitCharacter ||
         again.lookupTable != parsed.lookupTable))
        FuzzFault("a text field's import settings written again read differently");
    DescribeTextImportSettings(text.c_str(), true);
    DescribeTextImportSettings(text.c_str(), false);
}

template <typename Options> void ReadOptions(const std::string& text)
{
    Options options;
    const BOOL read = options.FromString(text.c_str());
    const CString written = options.ToString();
    if (!read) {
        // A string that does not read leaves the defaults.
        if (written != Options().ToString())
            FuzzFault("import options that did not read are not the defaults");
        return;
    }
    Options again;
    if (!again.FromString(written) || again.ToString() != written)
        FuzzFault("import options written again do not read to the same options");
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    CImportField field;
    field.m_nTarget = 15;
    field.m_nWidth = 30;
    field.m_nColumn = 1;
    field.m_strSettings = MakeTextImportSettings(1, nullptr, "codes,a.txt");
    FuzzAddTextSeed(seeds, "animal name", 0, field.ToString());
    field.m_nTarget = 25;
    field.m_nLinkField = 96;
    field.m_strTag = "SURN";
    FuzzAddTextSeed(seeds, "breeder surname", 0, field.ToString());
    field.Reset();
    field.m_nTarget = 332;
    FuzzAddTextSeed(seeds, "contact name", 1, field.ToString());
    field.Reset();
    field.m_nTarget = 1;
    FuzzAddTextSeed(seeds, "ignored", 0, field.ToString());
    FuzzAddTextSeed(seeds, "multi-line text", 2, MakeTextImportSettings(3, ";", nullptr));
    CImportOptions options;
    options.m_strFileName = "/home/breeder/old,data.txt";
    options.m_bTagInserted = 1;
    options.m_strLookupTableFile = "colours.txt";
    FuzzAddTextSeed(seeds, "options", 3, options.ToString());
    CImportDatabaseOptions database;
    database.m_nRecordTypes = 0x1FF;
    database.m_bTaggedOnly = 1;
    FuzzAddTextSeed(seeds, "database options", 4, database.ToString());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        ReadImportField(text, kRegAnimal);
        break;
    case 1:
        ReadImportField(text, kRegContact);
        break;
    case 2:
        ReadTextSettings(text);
        break;
    case 3:
        ReadOptions<CImportOptions>(text);
        break;
    default:
        ReadOptions<CImportDatabaseOptions>(text);
        break;
    }
    return 0;
}
