// The decoding of an imported field's text into values, as every reader of the text, GEDCOM
// and text pedigree imports has it done for each text it cuts from its source: dates,
// numbers, amounts, yes/no words, texts with their case, split and lookup settings, whole
// names split into titles and name (an animal's) or title, forenames and surname (a
// person's), and the values that name a linked record (a father by his name, a breeder by
// her surname). Byte 0 picks the record type, byte 1 the field of those the record type
// imports (the two whole-name fields among them), byte 2 for a link field the field of the
// linked record its text names; byte 3 says whether the settings are the field's own
// defaults or the text up to the first zero byte; the rest is the text. The decoding's
// promises: it ends, the values it makes are as many as it says, each of a field of the
// record type it decodes for, each with a text of its own that can be shown.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "exchange/import/fields/import_field.h"
#include "exchange/import/fields/import_values.h"
#include "exchange/import/routines/import_routines.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The database whose record types the fields are taken from, made once.
CMainDatabaseDoc& Database()
{
    static std::unique_ptr<CMainDatabaseDoc> doc = MakeSampleDatabase();
    return *doc;
}

// The fields of a record type a layout may import: its importable fields and the two
// import-only whole-name fields.
std::vector<int> ImportTargets(CRecordRegister& reg)
{
    std::vector<int> targets;
    CFieldIdList ids;
    if (reg.m_pFieldTable)
        GetImportableFieldIds(ids, *reg.m_pFieldTable);
    for (int i = 0; i < ids.GetCount(); ++i)
        targets.push_back(ids[i]);
    targets.push_back(kTitledAnimalField);
    targets.push_back(kFullContactNameField);
    return targets;
}

struct Choice {
    CRecordRegister* reg = nullptr; // the record type of the import
    int target = 0;
    int linkSubField = 0;
};

Choice Choose(BYTE type, BYTE field, BYTE sub)
{
    Choice c;
    CMainDatabaseDoc& doc = Database();
    const int count = doc.GetRegisterCount();
    if (count <= 0)
        return c;
    c.reg = doc.GetRegister(type % count);
    if (!c.reg || !c.reg->m_pFieldTable)
        return Choice();
    const std::vector<int> targets = ImportTargets(*c.reg);
    c.target = targets[field % targets.size()];
    if (CRecordRegister* linked = GetImportLinkedRegister(c.reg, c.target)) {
        const std::vector<int> subs = ImportTargets(*linked);
        c.linkSubField = subs[sub % subs.size()];
    }
    return c;
}

// Decodes the text with the settings (the converter's defaults when null); faults when a
// promise breaks.
void Decode(const Choice& c, const char* settings, const std::string& text)
{
    std::unique_ptr<CFieldValue> converter(CreateImportConverter(c.reg, c.target, c.linkSubField));
    if (!converter)
        return;
    CRecordRegister* decoding = c.linkSubField ? GetImportLinkedRegister(c.reg, c.target) : c.reg;
    const CString own = settings ? CString(settings) : converter->GetDefaultImportSettings(decoding);
    CFieldObjectArray values;
    int made = 0;
    FuzzGuard("the decoding of an imported text",
              [&] { made = converter->Import(decoding, text.c_str(), own, values); });
    if (made > 0 && made != values.GetSize())
        FuzzFault("an imported text's decoding made another number of values than it said");
    for (int i = 0; i < values.GetSize(); ++i) {
        CFieldValue* value = values.GetValue(i);
        if (!value)
            FuzzFault("an imported text's decoding gave an empty value");
        // The ignore entry's value stands for no field.
        if (c.target != kIgnoreFieldId && !decoding->m_pFieldTable->HasField(value->m_nFieldId))
            FuzzFault("an imported text's decoding made a value of a field its record type does not have");
        if (value->IsSet())
            (void)value->GetText(decoding);
    }
    values.DeleteAll();
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    CMainDatabaseDoc& doc = Database();
    // Every field of the animals and the contacts with a text of the kind it takes, decoded
    // with its own settings.
    const char* const texts[] = {"01/02/2020",
                                 "42",
                                 "12.50",
                                 "Yes",
                                 "Ch. Vivezud Gale of Rose",
                                 "Mrs Jane M\xFCller-Ashworth",
                                 "Bruno;brown;(white;grey)"};
    for (const int type : {1, 0}) {
        CRecordRegister* reg = doc.GetRegister(type);
        if (!reg)
            continue;
        const std::vector<int> targets = ImportTargets(*reg);
        for (std::size_t f = 0; f < targets.size(); ++f) {
            const std::string text = texts[f % std::size(texts)];
            FuzzBytes bytes{BYTE(type), BYTE(f), 0, 0};
            bytes.insert(bytes.end(), text.begin(), text.end());
            seeds.push_back({"field-" + std::to_string(type) + "-" + std::to_string(targets[f]), bytes});
        }
    }
    // Settings of their own: a date read day first with its separator, a text split into
    // lines at ";" and made Title Case.
    auto withSettings = [&](const char* name, BYTE field, const std::string& settings, const std::string& text) {
        FuzzBytes bytes{1, field, 0, 1};
        bytes.insert(bytes.end(), settings.begin(), settings.end());
        bytes.push_back(0);
        bytes.insert(bytes.end(), text.begin(), text.end());
        seeds.push_back({name, bytes});
    };
    withSettings("text-split", 0, "4,;,", "brown;white;(grey;red)");
    withSettings("text-upper", 1, "1,,", "ch. gale");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    if (size < 4)
        return 0;
    const Choice c = Choose(data[0], data[1], data[2]);
    if (!c.reg)
        return 0;
    std::string rest(reinterpret_cast<const char*>(data + 4), size - 4);
    if (data[3] & 1) {
        const std::size_t zero = rest.find('\0');
        if (zero == std::string::npos)
            return 0;
        const std::string settings = rest.substr(0, zero);
        Decode(c, settings.c_str(), rest.substr(zero + 1));
    } else {
        // A text is a C string to the decoding: it ends at a zero byte.
        Decode(c, nullptr, rest.substr(0, rest.find('\0')));
    }
    return 0;
}
