/*
 * Supplies the MFC run-time class information that CPrinterDeviceDC objects answer with.
 */
#include "forms/printing/printer_device_dc.h"

IMPLEMENT_DYNAMIC(CPrinterDeviceDC, CLogicalResolutionDC)
