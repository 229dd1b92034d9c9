// Report layouts as a record type's list keeps them: the settings string read; one that
// reads is written again and must read back to an equal layout and the same text. Each of
// its columns and group entries is read as the report printing reads it; those that read
// must write back to themselves too. Seeded with the standard layouts of every record type
// and the writers' own layouts.
#include "fuzz/fuzz_support.h"

#include "core/text/compact_list.h"
#include "reports/layouts/report_layout.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"

#include <string>

namespace {

void AddSeed(std::vector<FuzzSeed>& seeds, const std::string& name, const CString& text)
{
    seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
}

void CheckEntries(const CStringArray& entries)
{
    for (int i = 0; i < entries.GetSize(); ++i) {
        CReportLayoutOutputField field;
        if (!field.SetFromSettingsString(entries[i]))
            continue;
        CReportLayoutOutputField again;
        if (!again.SetFromSettingsString(field.GetSettingsString()) || !again.IsEqual(&field))
            FuzzFault("a report column written again does not read back to itself");
    }
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    CReportLayout layout;
    AddSeed(seeds, "new", layout.GetSettingsString());
    const StandardReportColumn columns[] = {{"Name", 2.0}, {"Sex", 0.5}, {"DateOfBirth", 1.0}};
    layout.SetStandardColumns(columns, 3, "Sex");
    CReportLayoutOutputField custom;
    custom.m_strOutputString = "Born <DateOfBirth>";
    custom.m_strLabel = "Born";
    layout.m_columns.Add(custom.GetSettingsString());
    AddSeed(seeds, "grouped", layout.GetSettingsString());
    CStringArray older;
    for (const char* item : {"a", "Default-Portrait", "", "n", "t", "0.1 in", "0.1 in", "f", "1 in"})
        older.Add(item);
    older[2] = EncodeStringList(layout.m_columns);
    AddSeed(seeds, "older", EncodeStringList(older));
    for (int r = 0; r < kRegisterCount; ++r) {
        const CFieldTable* table = GetRecordTypeFieldTable(r);
        if (!table)
            continue;
        POSITION position = table->GetReportLayouts().settings.GetStartPosition();
        int n = 0;
        while (position) {
            CString name, settings;
            table->GetReportLayouts().settings.GetNextAssoc(position, name, settings);
            AddSeed(seeds, "standard-" + std::to_string(r) + "-" + std::to_string(n++), settings);
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CReportLayout layout;
    const BOOL read = layout.SetFromSettingsString(text.c_str());
    if (layout.m_columns.GetSize() > CReportLayout::kMaxColumns || layout.m_groups.GetSize() > CReportLayout::kMaxColumns)
        FuzzFault("a report layout took more columns than it allows");
    CheckEntries(layout.m_columns);
    CheckEntries(layout.m_groups);
    if (read) {
        const CString written = layout.GetSettingsString();
        CReportLayout again;
        if (!again.SetFromSettingsString(written) || !again.IsEqual(&layout) || again.GetSettingsString() != written)
            FuzzFault("a report layout written again does not read back to itself");
    }
    return 0;
}
