// The device context of a printer device: a printer's page, or the bitmap a file printer
// draws its pages into. It carries the resolution the page is laid out at (its logical
// resolution, 75 x 75 until the device opens), which layout and text code take in place of
// what the context itself answers.
#pragma once

#include "platform/drawing/logical_resolution_dc.h"

class CPrinterDeviceDC : public CLogicalResolutionDC {
    DECLARE_DYNAMIC(CPrinterDeviceDC)
public:
    CPrinterDeviceDC() = default;
    ~CPrinterDeviceDC() override = default;
};
