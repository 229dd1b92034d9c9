// What the Print Report dialog remembers per record type: the settings string read; one
// that reads is written again and must read back the same. One that does not read leaves
// the defaults.
#include "fuzz/fuzz_support.h"

#include "reports/printing/report_print_settings.h"

#include <string>

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CReportPrintSettings settings;
    const CString plain = settings.GetSettingsString();
    seeds.push_back({"defaults", FuzzBytes(plain.GetString(), plain.GetString() + plain.GetLength())});
    settings.m_strLayoutName = "Name, grouped by sex";
    settings.m_strTitle = "Vivezuds, spring";
    settings.m_nDateTime = 0;
    settings.m_nPageNumbers = 2;
    const CString chosen = settings.GetSettingsString();
    seeds.push_back({"chosen", FuzzBytes(chosen.GetString(), chosen.GetString() + chosen.GetLength())});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CReportPrintSettings settings;
    if (settings.SetFromSettingsString(text.c_str())) {
        const CString written = settings.GetSettingsString();
        CReportPrintSettings again;
        if (!again.SetFromSettingsString(written) || again.GetSettingsString() != written)
            FuzzFault("report print settings written again do not read back to themselves");
    } else if (!settings.m_strLayoutName.IsEmpty() || !settings.m_strTitle.IsEmpty() ||
               settings.m_nPageNumbers != 1 || settings.m_nDateTime != 1) {
        FuzzFault("report print settings that do not read left something behind");
    }
    return 0;
}
