#include "forms/model/layout_resolution.h"

#include "platform/drawing/logical_resolution_dc.h"

void GetLayoutResolution(CDC* dc, int* resolutionX, int* resolutionY)
{
    // A printer device's pages are laid out at its logical resolution, whatever the
    // device underneath reports.
    if (auto* logical = dynamic_cast<CLogicalResolutionDC*>(dc)) {
        *resolutionX = logical->GetLogicalResolutionX();
        *resolutionY = logical->GetLogicalResolutionY();
        return;
    }
    *resolutionX = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 0;
    *resolutionY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 0;
}
