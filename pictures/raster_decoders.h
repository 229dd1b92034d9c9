// Decoding raster picture files into DIB sections: JPEG through libjpeg, PNG through
// libpng, and Windows bitmap files read here. Sizes come from the file's header and are
// checked against fixed limits and against the amount of data before anything is
// allocated; a damaged or truncated file is refused (null), never read out of bounds.
// libjpeg and libpng report their errors through their own error managers, which return
// here by a jump across their C frames only.
#pragma once

#include "platform/base/types.h"
#include "platform/drawing/gdi.h"

#include <cstddef>

struct jpeg_decompress_struct;

// Largest side and number of pixels of a picture that is decoded.
constexpr int kPictureMaxSide = 32767;
constexpr long long kPictureMaxPixels = 64LL * 1024 * 1024;
// Most scans a progressive JPEG may have, and most blocks of 8 x 8 its scans may cover
// together: the usual ones have about ten scans, each a pass over one or all components
// (a picture of the largest size about 16 million blocks), and each block of a scan costs
// time whatever the file's size. A scan may pass over a whole component in a few bytes, so
// a small file may cover no more blocks than a base and a number per byte of the file:
// a photograph takes more than a byte per block of each scan, while a file of a few kilobytes
// that claims thousands of scans over a large picture, or a picture larger than its scans
// could cover at all, is refused within a fraction of a second.
constexpr int kJpegMaxScans = 100;
constexpr unsigned long long kJpegMaxScanBlocks = 1ULL << 24;
constexpr unsigned long long kJpegBaseScanBlocks = 1ULL << 19;
constexpr unsigned long long kJpegScanBlocksPerByte = 32;
// Largest picture file read at all: a bitmap file of the largest picture with the deepest
// pixels, with room to spare. A larger file is refused before a byte of it is read.
constexpr unsigned long long kPictureMaxFileBytes = 4ULL * kPictureMaxPixels + (16ULL << 20);

// What a decoded picture is: its section, the section's pixels, and the picture's full
// size (a JPEG decoded at a reduced scale is smaller than its full size).
struct DecodedRaster {
    HBITMAP bitmap = nullptr;
    BYTE* pixels = nullptr;
    int fullWidth = 0, fullHeight = 0;
};

// JPEG. minWidth and minHeight (0 for the full size) let the decoder use libjpeg's DCT
// scaling: the picture comes out at the smallest scale of 1/1, 1/2, 1/4 or 1/8 that is
// still at least that large.
DecodedRaster DecodeJpeg(const BYTE* data, std::size_t size, int minWidth = 0, int minHeight = 0);
HBITMAP LoadJpegFromFile(const char* path, BYTE** pixels);
HBITMAP LoadJpegFromMemory(const BYTE* data, std::size_t size, BYTE** pixels);
// Installs the memory source on a decompressor.
void SetJpegMemorySource(jpeg_decompress_struct* cinfo, const void* data, std::size_t size);

// PNG: palette pictures keep their palette (1, 4 or 8 bits), grey ones get the grey ramp,
// colour ones become 24 bits; transparent parts are laid on white.
DecodedRaster DecodePng(const BYTE* data, std::size_t size);

// A Windows bitmap file image ("BM", file header, info header, colour table, pixels).
DecodedRaster DecodeBmp(const BYTE* data, std::size_t size);

// True when the data starts like a file of that kind.
bool LooksLikeJpeg(const BYTE* data, std::size_t size);
bool LooksLikePng(const BYTE* data, std::size_t size);
