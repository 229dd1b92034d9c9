/*
 * Finds out whether a stored printer configuration still works by acquiring its device and
 * releasing it at once, and on failure builds the settings text of a reset one. An adapter object
 * makes the same function available to the database layer.
 */
#include "forms/printing/printer_config_check.h"

#include "core/desktop/printer_helpers.h"
#include "database/document/database_doc.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"

namespace {

class CPrinterDeviceConfigCheck : public CPrinterConfigCheck {
public:
    BOOL CheckConfig(const char* settings, BOOL* valid, CString* repaired) override
    {
        return CheckPrinterConfigSettings(settings, valid, repaired);
    }
};

} // namespace

BOOL CheckPrinterConfigSettings(const char* settings, BOOL* valid, CString* repaired)
{
    CPrinterPaperConfig config;
    if (!config.SetFromSettingsString(settings))
        return FALSE;
    // Set before the tests below, because both successful early returns rely on it.
    if (valid)
        *valid = TRUE;
    if (!GetDefaultPrinter(nullptr, nullptr, nullptr))
        return TRUE;
    CString error;
    // The printer alone is checked: without a document a label sheet type is not looked up.
    if (CPrinterDevice* device = AcquirePrinterDevice(nullptr, config, 0, error)) {
        ReleasePrinterDevice(device);
        return TRUE;
    }
    if (valid)
        *valid = FALSE;
    // Saved first, since Reset overwrites the whole configuration.
    const BOOL landscape = config.m_bLandscape;
    const CString labels = config.m_strLabelSheetName;
    const BOOL orientationChangeable = config.m_bOrientationChangeable;
    config.Reset();
    config.m_bLandscape = landscape;
    config.m_strLabelSheetName = labels;
    config.m_bOrientationChangeable = orientationChangeable;
    if (repaired)
        *repaired = config.GetSettingsString();
    return TRUE;
}

void InstallPrinterConfigCheck()
{
    // Static because only its address is handed over, so it has to outlive this call.
    static CPrinterDeviceConfigCheck check;
    SetPrinterConfigCheck(&check);
}
