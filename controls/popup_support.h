// Small pieces that live beside the popups: the fonts of the column list windows, the
// holder that answers a tooltip's request for its text, and point sizes in device pixels.
#pragma once

#include "platform/base/cstring.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

struct TOOLTIPTEXT;

// Made once, from the default GUI font at the preference "ListFontPtSize" (14 when unset):
// the normal font and the bold one (weight 700), measured on the screen.
void CreateListFonts();
CFont& GetListFont();
CFont& GetListBoldFont();
const TEXTMETRIC& GetListFontMetrics();
int GetListBoldFontHeight();

// Keeps the text a tooltip shows until the next request.
class CTipText {
public:
    // FALSE for an empty text (the tooltip then shows nothing).
    BOOL SupplyTipText(const char* text, TOOLTIPTEXT* request);

private:
    CString m_strText;
};

// size x the device's vertical pixels per inch / 72; without a device the size itself.
int PointsToPixels(int size, CDC* dc);
