// A context that carries the resolution text and layout are measured at, apart from what
// the device answers: a printer's page is laid out at the printer's dots per inch, a page
// drawn into a bitmap at the resolution chosen for the picture file. Text engines test a
// context for this class and take these two numbers instead of asking the device.
#pragma once

#include "platform/drawing/dc.h"

class CLogicalResolutionDC : public CDC {
    DECLARE_DYNAMIC(CLogicalResolutionDC)
public:
    int GetLogicalResolutionX() const { return m_nLogicalResolutionX; }
    int GetLogicalResolutionY() const { return m_nLogicalResolutionY; }
    void SetLogicalResolution(int x, int y)
    {
        m_nLogicalResolutionX = x;
        m_nLogicalResolutionY = y;
    }

    int m_nLogicalResolutionX = 75;
    int m_nLogicalResolutionY = 75;
};
