// Output fields as layouts keep them: the settings string read; one that reads is written
// again, and that text must read back to an equal field and the same text. Its template
// and reference text are made as the export and the report printing make them.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"
#include "pedigree_reports/output_fields/adorned_output_field.h"

#include <string>

namespace {

void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, const CString& text)
{
    seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CAdornedOutputField field;
    AddSeed(seeds, "empty", field.GetSettingsString());
    field.m_strFieldName = "DateOfBirth";
    field.m_options.Add("o1");
    field.m_options.Add("o2");
    field.m_strLabel = "Born";
    AddSeed(seeds, "reference", field.GetSettingsString());
    CAdornedOutputField custom;
    custom.m_strOutputString = "Born <DateOfBirth>[:e:, by :<Father>]";
    custom.m_strLabel = "Notes";
    AddSeed(seeds, "custom", custom.GetSettingsString());
    CStringArray older;
    older.Add("a");
    older.Add("Sex");
    older.Add(EncodeStringList(CStringArray()));
    AddSeed(seeds, "older", EncodeStringList(older));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CAdornedOutputField field;
    if (field.SetFromSettingsString(text.c_str())) {
        const CString written = field.GetSettingsString();
        CAdornedOutputField again;
        if (!again.SetFromSettingsString(written) || !again.IsEqual(&field) || again.GetSettingsString() != written)
            FuzzFault("an output field written again does not read back to itself");
        if (field.m_options.GetSize() > CAdornedOutputField::kMaxOptions)
            FuzzFault("an output field took more options than it allows");
    }
    (void)field.GetOutputTemplate();
    (void)field.GetFieldReferenceText();
    return 0;
}
