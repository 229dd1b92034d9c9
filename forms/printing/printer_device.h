// Printer devices: one printer/paper configuration opened on its printer, with what layout
// and printing need to know of the paper (resolution, the sheet and its print area in
// device units, their sizes in inches, the unprintable margins, the paper names, and one
// rectangle per label; plain paper is one label covering the print area). The same class
// is a file printer that draws each page into a bitmap and writes it as a PNG, JPEG or BMP
// file. Devices are shared through a process-wide cache with use counts; devices nobody
// holds are dropped when the system's printer settings change.
#pragma once

#include "forms/printing/printer_device_dc.h"
#include "platform/base/cstring.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/printing.h"
#include "values/numbers/decimal_value.h"

#include <vector>

class CDatabaseDoc;
class CPrinterPaperConfig;

// Margin mode bit 0: the whole paper is the print area; the print margins are ignored.
constexpr UINT kMarginModeWholePaper = 1;

// File type codes of the file printers.
constexpr int kFileTypeJpeg = 6, kFileTypePng = 7, kFileTypeBitmap = 9;

// The pixel geometry of a file printer's page, from the page size in inches, the size
// choice (0..4 fit within 640 x 480 .. 1600 x 1200, 5..9 render at 75 .. 1200 dots per
// inch, any other 75 dots per inch), the border in pixels and the frame flag. Empty error
// on success; "margins too large" when a fit leaves no pixel for the page.
struct FilePrinterGeometry {
    int contentWidth = 0, contentHeight = 0; // the print area in pixels
    int resolution = 0;
    int frame = 0;
    int border = 0;
    CString error;
    int BitmapWidth() const { return contentWidth + 2 * border + 3 * frame; }
    int BitmapHeight() const { return contentHeight + 2 * border + 3 * frame; }
};
FilePrinterGeometry ComputeFilePrinterGeometry(double pageWidth, double pageHeight, int sizeChoice, int border,
                                               BOOL frame);

class CPrinterDevice : public CObject {
public:
    CPrinterDevice();
    ~CPrinterDevice() override;
    CPrinterDevice(const CPrinterDevice&) = delete;
    CPrinterDevice& operator=(const CPrinterDevice&) = delete;

    // Sets the device up as the configuration's printer; returns (and leaves in error) the
    // reason it failed, empty on success. Without a document a label configuration prints
    // on plain paper.
    CString SetUpPrinter(CString& error, CDatabaseDoc* doc, const CPrinterPaperConfig& config, UINT marginMode);
    // Sets the device up as a file printer of the reference printer's page size.
    CString Open(CString& error, CPrinterDevice& reference, const char* outputPath, int fileType, int sizeChoice,
                 int border, BOOL frame, COLORREF paperColour);

    void SetAbortProc(ABORTPROC proc);
    BOOL StartDoc(const DOCINFO* info);
    BOOL StartPage();
    // A file printer whose page file cannot be written fails the page, with the reason in
    // m_strLastError.
    BOOL EndPage();
    void EndDoc();
    void AbortDoc();

    // File printers: the text added to the base name of the following page files (none or
    // empty: none); the page counter starts again at 1.
    void SetFileNameSuffix(const char* suffix);
    // The output path with the suffix and, for n above 0, "_<n>" added to its base name.
    CString MakePageFileName(int n) const;
    int GetLabelCount() const { return static_cast<int>(m_labelPrintAreas.size()); }
    BOOL IsFilePrinter() const { return m_nFilePrinter != 0; }

    int m_nFilePrinter = 0;
    CString m_strDriverName;
    CString m_strDeviceName;
    CString m_strPort;
    HGLOBAL m_hDeviceDataInUse = nullptr; // borrowed
    CPrinterDeviceDC m_dc;
    CString m_strPaperSource;
    CString m_strPaperSize;
    CString m_strPaperDescription;
    int m_nResolutionX = 0;
    int m_nResolutionY = 0;
    int m_nColourDepth = 0;
    CRect m_rectPaper;
    DecimalValue m_paperWidth{8};
    DecimalValue m_paperHeight{8};
    CRect m_rectPrintArea;
    DecimalValue m_printAreaWidth{8};
    DecimalValue m_printAreaHeight{8};
    DecimalValue m_marginLeft{8}, m_marginTop{8}, m_marginRight{8}, m_marginBottom{8};
    CRect m_rectMeasuredPaper;
    DecimalValue m_measuredLeft{8}, m_measuredTop{8}, m_measuredRight{8}, m_measuredBottom{8};
    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<CRect> m_labelPrintAreas;
    std::vector<CRect> m_labelRects;
    DWORD m_dwOutputFlags = 0; // bit 0: no colour
    // The PDF printer's output file for the next print, or the page files' path of a file
    // printer.
    CString m_strOutputPath;
    int m_nFileType = 0;
    int m_nFrameWidth = 0;
    COLORREF m_paperColour = RGB(255, 255, 255);
    CString m_strFileNameSuffix;
    int m_nPageCounter = 0;
    CString m_strLastPageFile;
    CBitmap m_pageBitmap;
    CBitmap* m_pDisplacedBitmap = nullptr;
    HGLOBAL m_hOwnedDeviceData = nullptr;
    // Why the last page operation failed; empty when it did not.
    CString m_strLastError;

private:
    void Clear();
};

// The shared device of a configuration and margin mode; the caller holds one use until it
// releases it. Null, with the reason in error, when the device cannot be set up. A label
// configuration's device is shared only where its label sheet is the same: the sheet as the
// database holds it, or plain paper without a database.
CPrinterDevice* AcquirePrinterDevice(CDatabaseDoc* doc, const CPrinterPaperConfig& config, UINT marginMode,
                                     CString& error);
void ReleasePrinterDevice(CPrinterDevice* device);
// Drops every cached device that nobody holds, and the paper names looked up so far.
void PurgePrinterDeviceCache();
// The cache as it stands: its devices front first, and a device's use count (-1 when the
// cache does not hold it).
int GetPrinterDeviceCacheCount();
CPrinterDevice* GetCachedPrinterDevice(int index);
int GetPrinterDeviceUseCount(const CPrinterDevice* device);
// Purges the cache whenever the main window hears that the system's settings changed (a
// printer added, removed or made the default); once, at start-up.
void InstallPrinterDeviceCachePurge();
