// Metafiles: recorded drawings that are played into a device context. Two kinds are read:
// Windows metafiles (16-bit records) and enhanced metafiles (32-bit records with a header
// that gives the picture's frame). The player is our own and covers the records pictures
// are drawn with: the mapping, pens, brushes, fonts and palettes, lines, rectangles,
// ellipses, polygons, pixels and text. Records it does not draw (bitmaps, regions,
// escapes) are stepped over. Every record is checked against the data before it is read,
// so a damaged metafile is refused when it is made and never read out of bounds.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/drawing/gdi.h"

VL_DECLARE_HANDLE(HMETAFILE);
VL_DECLARE_HANDLE(HENHMETAFILE);

struct RECTL {
    LONG left, top, right, bottom;
};
struct SIZEL {
    LONG cx, cy;
};

// The header of an enhanced metafile as stored (the first 88 bytes of the file).
struct ENHMETAHEADER {
    DWORD iType;       // 1
    DWORD nSize;       // bytes of the header record
    RECTL rclBounds;   // in device units of the reference device
    RECTL rclFrame;    // in hundredths of a millimetre
    DWORD dSignature;  // ENHMETA_SIGNATURE
    DWORD nVersion;
    DWORD nBytes;      // the whole metafile
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;      // reference device in pixels
    SIZEL szlMillimeters; // and in millimetres
};
static_assert(sizeof(ENHMETAHEADER) == 88, "stored layout");
constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;

// A Windows metafile from its bytes (the 18-byte header and the records, without a
// placeable header). Null when the header is not one, a record runs outside the data or
// the records end without the end record.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
BOOL DeleteMetaFile(HMETAFILE metafile);
// Size of the data; copies up to size bytes when buffer is given.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer);
// Plays the records with the context's mapping (window records of the metafile change the
// context's window origin and extent). The context's objects and state are restored after.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);

// An enhanced metafile from its bytes. Null unless the header is whole, carries the
// signature and fits in the data, and every record lies inside nBytes.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// The palette stored with the end record; the number of entries (all when entries null).
UINT GetEnhMetaFilePaletteEntries(HENHMETAFILE metafile, UINT count, PALETTEENTRY* entries);
// Plays the picture stretched so that its frame fills rect (logical units of dc).
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
