// Picture files read into bitmaps: the formats the GUI engine decodes (BMP,
// PNG, JPEG, GIF and the like). Sizes are checked from the file's header before
// any pixel is decoded, so a damaged or hostile file cannot make the program
// allocate without bound.
#pragma once

#include "platform/drawing/gdi.h"

// Largest picture accepted: each side, and the number of pixels.
constexpr int kVlPictureMaxSide = 16384;
constexpr long long kVlPictureMaxPixels = 64LL * 1024 * 1024;

// A 32-bit bitmap of the picture (the caller deletes it with DeleteObject), or
// null with a reason in error (when given): a missing file, a format that
// cannot be read, a size over the limits, or pixels that do not decode.
HBITMAP VlLoadPictureFile(const char* path, CString* error = nullptr);
