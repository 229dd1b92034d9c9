// The GEDCOM reader: any bytes, as a file the user picks. Whatever the bytes hold, every
// individual of the first pass is delivered once (skipped ones with their reason), an
// imported one has a name that no other imported one has (as the database compares names),
// a parent given is the name of an individual that is imported, no level is past 99, a date
// line reads as a date the date field accepts or not at all, and reading again from the
// start gives the same individuals. Also the options' settings string, which read must
// write back the same. Seeded with the hand-written files of tests/data/gedcom.
#include "fuzz/fuzz_support.h"

#include "core/text/folding.h"
#include "exchange/import/gedcom/gedcom_dates.h"
#include "exchange/import/gedcom/gedcom_import_dlg.h"
#include "exchange/import/gedcom/gedcom_reader.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Read {
    std::string id, name, father, mother, reason;
    bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(CGedcomReader& reader, std::set<std::string>& names)
{
    std::vector<Read> out;
    GedcomIndividual person;
    std::set<std::string> keys;
    while (reader.NextIndividual(person)) {
        if (person.skipReason.IsEmpty()) {
            if (person.name.IsEmpty())
                FuzzFault("an individual without a name is imported");
            names.insert(person.name.GetString());
            std::string key;
            for (int i = 0; i < person.name.GetLength(); ++i)
                key += char(FoldCharNoCase(person.name[i]));
            if (!keys.insert(key).second)
                FuzzFault("two imported individuals have names the database takes for one");
        }
        for (const GedcomRecordLine& line : person.lines) {
            if (line.level < 1 || line.level > CGedcomReader::kMaxLevel)
                FuzzFault("a GEDCOM line has a level outside 1..99");
            DateValue date;
            if (line.tag == "DATE" && ReadGedcomDate(line.value, date) &&
                !DateValue::Validate(date.year, date.month, date.day, TRUE))
                FuzzFault("a GEDCOM date read as a date the date field refuses");
        }
        out.push_back({person.id.GetString(), person.name.GetString(), person.fatherName.GetString(),
                       person.motherName.GetString(), person.skipReason.GetString()});
    }
    return out;
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    const std::filesystem::path folder(VELLORY_GEDCOM_TEST_DATA);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        seeds.push_back({entry.path().filename().string(), FuzzBytes(text.begin(), text.end())});
    }
    CGedcomImportOptions options;
    options.m_importFields.Add("+BIRT|DATE;30;0;1;1;A:dd/mm/yyyy");
    options.m_bNamesIncludeTitles = 1;
    const CString text = options.ToString();
    FuzzBytes bytes{'O', 'P', 'T', ':'};
    bytes.insert(bytes.end(), text.GetString(), text.GetString() + text.GetLength());
    seeds.push_back({"options", bytes});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.rfind("OPT:", 0) == 0) {
        CGedcomImportOptions options;
        if (options.FromString(bytes.substr(4).c_str())) {
            const CString written = options.ToString();
            CGedcomImportOptions again;
            if (!again.FromString(written) || again.ToString() != written)
                FuzzFault("GEDCOM import options read back differently");
        }
        return 0;
    }
    CGedcomReader reader;
    reader.OpenBytes(bytes);
    std::set<std::string> names;
    const std::vector<Read> first = ReadAll(reader, names);
    if (int(first.size()) != reader.GetIndividualCount())
        FuzzFault("the GEDCOM reader delivered another number of individuals than it found");
    reader.Rewind();
    std::set<std::string> again;
    if (ReadAll(reader, again) != first)
        FuzzFault("the GEDCOM reader read differently the second time");
    // A parent is always an individual of the file that is imported.
    for (const Read& person : first)
        for (const std::string* parent : {&person.father, &person.mother})
            if (!parent->empty() && !names.count(*parent))
                FuzzFault("a parent was given who is not imported");
    return 0;
}
