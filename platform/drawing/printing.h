// Printers and print jobs. Printers are the system's print queues plus the built-in
// printer "PDF", which writes each job to a PDF file and is always present, so printing
// works on any machine. Printer settings travel as a versioned block of our own (DEVMODE),
// stored by the program as opaque bytes: VlSaveDevMode/VlLoadDevMode round-trip them
// byte for byte.
#pragma once

#include "platform/drawing/dc.h"

#include <string>
#include <vector>

constexpr const char* VL_PDF_PRINTER_NAME = "PDF";

struct DOCINFO {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput; // for the PDF printer: the file to write
    LPCSTR lpszDatatype;
    DWORD fwType;
};
typedef DOCINFO* LPDOCINFO;
constexpr int SP_ERROR = -1, SP_APPABORT = -2, SP_USERABORT = -3, SP_OUTOFDISK = -4, SP_OUTOFMEMORY = -5;

// dmFields bits: which members hold a choice.
constexpr DWORD DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8,
                DM_COPIES = 0x100, DM_DEFAULTSOURCE = 0x200, DM_PRINTQUALITY = 0x400, DM_COLOR = 0x800,
                DM_DUPLEX = 0x1000, DM_YRESOLUTION = 0x2000, DM_COLLATE = 0x8000;
constexpr short DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_EXECUTIVE = 7, DMPAPER_A3 = 8, DMPAPER_A4 = 9,
                DMPAPER_A5 = 11, DMPAPER_B5 = 13, DMPAPER_ENV_10 = 20, DMPAPER_ENV_DL = 27, DMPAPER_ENV_C5 = 28,
                DMPAPER_USER = 256;
constexpr short DMBIN_ONLYONE = 1, DMBIN_UPPER = 1, DMBIN_LOWER = 2, DMBIN_MIDDLE = 3, DMBIN_MANUAL = 4,
                DMBIN_ENVELOPE = 5, DMBIN_ENVMANUAL = 6, DMBIN_AUTO = 7, DMBIN_TRACTOR = 8, DMBIN_LARGECAPACITY = 11,
                DMBIN_USER = 256;
constexpr short DMCOLOR_MONOCHROME = 1, DMCOLOR_COLOR = 2;
constexpr short DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3;
constexpr short DMRES_DRAFT = -1, DMRES_LOW = -2, DMRES_MEDIUM = -3, DMRES_HIGH = -4;

constexpr int VL_DEVNAME_SIZE = 128;

// The printer settings block. Sizes in tenths of a millimetre; dmPrintQuality is the
// horizontal resolution in dots per inch (or a DMRES_ value), dmYResolution the vertical.
struct DEVMODE {
    char dmDeviceName[VL_DEVNAME_SIZE];
    WORD dmSpecVersion; // VL_DEVMODE_VERSION
    WORD dmSize;        // bytes in the stored form
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmYResolution;
    short dmColor;
    short dmDuplex;
    short dmCollate;
};
typedef DEVMODE* LPDEVMODE;

constexpr WORD VL_DEVMODE_VERSION = 1;
// Stored form: "VLDM", version (16 bits), size (16 bits), fields (32 bits), the eleven
// 16-bit settings, the device name (16-bit length + bytes); little-endian throughout.
std::vector<BYTE> VlSaveDevMode(const DEVMODE& dm);
// FALSE (dm untouched) for a block that is not one of ours, has a version this build does
// not know, a wrong size, or values out of range.
BOOL VlLoadDevMode(const BYTE* data, std::size_t size, DEVMODE& dm);
// The default settings of a printer (A4 or Letter by locale, portrait, one copy, 600 dpi,
// automatic source).
DEVMODE VlDefaultDevMode(LPCSTR printerName);
// Paper size of a DMPAPER_ code in tenths of a millimetre; FALSE for unknown codes.
BOOL VlPaperSize(short paper, short* width, short* length);

struct VlPrinterInfo {
    CString name;
    CString location;
    CString description;
    BOOL isDefault = FALSE;
    BOOL isPdf = FALSE;
    // The driver and port the system profile names the printer with: "CUPS" and "CUPS" for
    // a system printer, "PDF" and "FILE:" for the PDF printer.
    CString driver;
    CString port;
};

// The system's printers followed by the built-in "PDF" printer.
std::vector<VlPrinterInfo> VlEnumPrinters();
// The default printer's name: the system default, or "PDF" when the system has none.
CString VlGetDefaultPrinterName();
BOOL VlPrinterExists(LPCSTR name);

// The system's printer settings as last seen: the printers' names and the default printer.
// A change reaches the window given to VlWatchPrinterSettings as WM_SETTINGCHANGE with the
// section name "windows" as its lParam, as a change of the default printer does.
// Starts watching the print system's configuration folders for the window (the main
// window; once, at start-up) and takes the settings as they are now.
void VlWatchPrinterSettings(HWND target);
// Compares the printers with those last seen and, when they differ, keeps the new ones and
// sends the message; TRUE when it was sent. Called by the watch after a change in the
// folders settles.
BOOL VlCheckPrinterSettings();

// The print's abort procedure: asked at the start and end of every page of a printer
// context whether the print goes on; FALSE makes that page operation fail with
// SP_APPABORT. A null procedure removes it. SP_ERROR for a context that is not a printer's.
typedef BOOL (*ABORTPROC)(HDC dc, int code);
int SetAbortProc(HDC dc, ABORTPROC proc);

// The file the PDF printer's context wrote its last document to: the name given to StartDoc
// or CreateDC, or, without one, a file of the document's name that did not exist yet in the
// user's documents (or home) folder, chosen anew for every document. Empty for any other
// printer and before a document has been started.
CString VlGetPrintOutputFile(HDC dc);

// What a printer offers, as the driver answers DeviceCapabilities: DC_PAPERS (WORD paper
// codes), DC_PAPERNAMES (64-character names), DC_BINS (WORD bin numbers) and DC_BINNAMES
// (24-character names). With a null output the count; -1 for an unknown printer or question.
// The PDF printer offers the papers of the settings block and one automatic bin; a system
// printer its own papers (those without a code of ours numbered from DMPAPER_USER) and the
// automatic bin (the print system chooses the tray).
constexpr WORD DC_PAPERS = 2, DC_BINS = 6, DC_BINNAMES = 12, DC_PAPERNAMES = 16;
int DeviceCapabilities(LPCSTR device, LPCSTR port, WORD capability, LPSTR output, const DEVMODE* dm);
