#include "forms/model/layout_resolution.h"

#include "platform/drawing/dc.h"

void GetLayoutResolution(CDC* dc, int* resolutionX, int* resolutionY)
{
    *resolutionX = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 0;
    *resolutionY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 0;
}
