// What a text static needs to show its whole text: measured by the rules its painting uses
// (the same font, the same line breaks), so a window that sizes itself to a static's text
// never cuts off a line the static would draw.
#pragma once

#include "platform/base/types.h"

// The height in pixels the static's current text takes when laid out in width pixels; 0 for
// an empty text or a window that is not a static.
int VlStaticTextHeight(HWND hWnd, int width);
