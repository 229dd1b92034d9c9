// Printer/paper configurations as the database keeps them: the settings string with its
// driver settings block. A string that reads is written again: that text must read, give
// an equal configuration and write the same text once more. The block's own text is read
// by itself as well: a block that reads is no larger than the cap and writes the same text.
#include "fuzz/fuzz_support.h"

#include "core/desktop/printer_helpers.h"
#include "forms/printing/printer_paper_config.h"
#include "platform/base/global_memory.h"
#include "platform/drawing/printing.h"

#include <string>

namespace {

void Read(const std::string& text)
{
    CPrinterPaperConfig config;
    if (config.SetFromSettingsString(text.c_str())) {
        const CString written = config.GetSettingsString();
        CPrinterPaperConfig again;
        if (!again.SetFromSettingsString(written) || !again.IsEqual(&config) || again.GetSettingsString() != written)
            FuzzFault("a configuration written again does not read back equal");
    }
    HGLOBAL block = DeviceDataFromText(text.c_str());
    if (block) {
        if (GlobalSize(block) > kMaxDeviceDataBytes)
            FuzzFault("a settings block larger than the cap was made");
        CString lower = text.c_str();
        lower.MakeLower();
        if (GlobalBlockToText(nullptr, block, ':') != lower)
            FuzzFault("a settings block does not write back as it was read");
        FreeGlobalHandle(&block);
    }
}

void AddSeed(std::vector<FuzzSeed>& seeds, const char* name, const CString& text)
{
    seeds.push_back({name, FuzzBytes(text.GetString(), text.GetString() + text.GetLength())});
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CPrinterPaperConfig standard;
    AddSeed(seeds, "default-printer", standard.GetSettingsString());
    CPrinterPaperConfig named;
    named.m_strDriverName = "CUPS";
    named.m_strPrinterName = "Kennel Laser";
    named.m_strPortName = "ipp://host/q";
    const std::vector<BYTE> bytes = VlSaveDevMode(VlDefaultDevMode("Kennel Laser"));
    named.m_hDeviceData = GlobalAllocCopy(bytes.data(), bytes.size());
    named.m_bLandscape = TRUE;
    named.m_strLabelSheetName = "Avery L7160";
    named.m_bCalibrated = TRUE;
    named.m_calibratedLeftGap.FromDouble(0.125);
    AddSeed(seeds, "named-printer", named.GetSettingsString());
    AddSeed(seeds, "block", GlobalBlockToText(nullptr, named.m_hDeviceData, ':'));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    Read(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
