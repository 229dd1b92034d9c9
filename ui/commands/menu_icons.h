// Puts the image lists under the owner-drawn menus: icon sources are made from toolbar
// bitmaps in the system colours, icons are drawn masked, greyed icons embossed. Also
// lets core's menu look-ups read owner-drawn menus.
#pragma once

#include "platform/base/types.h"

class CDC;

void InstallMenuIconLayer();

// The image list of an icon source: 16 x 15 images of the bitmap, the button face
// transparent; null when the bitmap is missing.
HIMAGELIST MakeMenuIconImageList(UINT nBitmapId);
// Image `index` at (x, y): masked, or embossed in the highlight and shadow colours.
void DrawMenuIcon(HIMAGELIST images, int index, CDC* pDC, int x, int y, bool disabled);
