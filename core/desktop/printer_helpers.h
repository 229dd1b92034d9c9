// The default printer, printer names for display, a printer's settings block (the
// platform's own versioned printer settings, kept as opaque bytes in a global block), the
// text form of such a block for settings strings, and the time text printed on pages.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstddef>

class CWnd;

// From the system profile's "device" of "windows" (name,driver,port).
bool GetDefaultPrinter(CString* driver, CString* name, CString* port);
// Name before the first comma, driver before the second, port the rest.
bool SplitPrinterDeviceString(const char* device, CString* driver, CString* name, CString* port);
// "<name> on <port>", with " (default)" when the default printer stood in; "'printer not set'".
CString GetPrinterDisplayName(CString* out, const char* name, const char* port);
// A new block holding the printer's current settings, or null for an unknown printer.
HGLOBAL GetPrinterDevMode(const char* printerName);
// The printer's settings dialog over a copy of the block; when the user confirms, the
// edited settings go into the block (which keeps its size). FALSE, the block untouched, when
// the dialog is cancelled, the printer is unknown or the block is not a settings block.
bool EditPrinterDevMode(CWnd* parent, const char* printerName, HGLOBAL block);

HGLOBAL GlobalAllocCopy(const void* bytes, std::size_t count);
HGLOBAL DuplicateGlobalHandle(HGLOBAL block);
void FreeGlobalHandle(HGLOBAL* block);
bool SameGlobalContents(HGLOBAL a, HGLOBAL b);
// "<size><separator><two lower-case hex digits per byte>"; "" for none or an empty block.
CString GlobalBlockToText(CString* out, HGLOBAL block, char separator);
// Null for any damaged text: never a partly filled block.
HGLOBAL TextToGlobalBlock(const char* text, UINT flags, char separator);

// Flags: 0x01 weekday, 0x02 month, 0x04 day, 0x10 year, 0x08 hours and minutes.
CString FormatCurrentTime(CString* out, int flags);
// The same for a given local time (the fixed form's fields), for printing a known moment.
CString FormatPrintTime(int flags, int weekday, int month, int day, int hours, int minutes, int seconds, int year);
