// The printing tests' fixture: inches, the built-in PDF printer as the system default, a
// private folder for output files, and configurations of the PDF printer on A4 at 600 dpi.
#pragma once

#include "core/desktop/printer_helpers.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "platform/drawing/printing.h"
#include "platform/files/process.h"
#include "platform/files/profile.h"
#include "tests/forms/forms_fixture.h"
#include "tests/forms/printing/pdf_text.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// An 8 x 8 picture of one colour, as a 24-bit BMP file.
inline void WriteBmp(const std::string& path, COLORREF colour)
{
    std::vector<BYTE> b;
    auto put = [&b](DWORD v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(BYTE(v >> (8 * i)));
    };
    put('B' | ('M' << 8), 2);
    put(54 + 8 * 24, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(8, 4);
    put(8, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(8 * 24, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int i = 0; i < 64; ++i) {
        b.push_back(GetBValue(colour));
        b.push_back(GetGValue(colour));
        b.push_back(GetRValue(colour));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

class PrintingTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        WriteProfileString("windows", "device", "PDF,PDF,FILE:");
        PurgePrinterDeviceCache();
    }
    void TearDown() override
    {
        PurgePrinterDeviceCache();
        WriteProfileString("windows", "device", nullptr);
        FormsTest::TearDown();
    }
    static std::string TempPath(const std::string& name)
    {
        return std::string(std::getenv("VELLORY_TEST_TMP")) + "/" + name;
    }
    // The PDF printer, A4 at 600 dots per inch, named with its own settings block.
    static CPrinterPaperConfig PdfA4(BOOL landscape = FALSE)
    {
        CPrinterPaperConfig config;
        config.m_strDriverName = "PDF";
        config.m_strPrinterName = "PDF";
        config.m_strPortName = "FILE:";
        DEVMODE dm = VlDefaultDevMode("PDF");
        dm.dmPaperSize = DMPAPER_A4;
        VlPaperSize(DMPAPER_A4, &dm.dmPaperWidth, &dm.dmPaperLength);
        dm.dmPrintQuality = dm.dmYResolution = 600;
        const std::vector<BYTE> bytes = VlSaveDevMode(dm);
        config.m_hDeviceData = GlobalAllocCopy(bytes.data(), bytes.size());
        config.m_bLandscape = landscape;
        return config;
    }
};

