// Picture files the tests write themselves: images through the program's own writers, and
// metafiles and damaged files byte by byte.
#pragma once

#include "pictures/image_file.h"
#include "platform/base/cstring.h"

#include <string>
#include <vector>

namespace fixtures {

// A private folder for one test, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    CString Path(const char* name) const;

private:
    std::string m_folder;
};

// A 24-bit image whose pixel (x, y) (y from the top) is colour(x, y).
void FillTrueColour(CImageFile& image, int width, int height, RGBQUAD (*colour)(int x, int y));
std::vector<BYTE> SaveToBytes(CImageFile& image, int format);
bool WriteBytes(const CString& path, const std::vector<BYTE>& bytes);
std::vector<BYTE> ReadBytes(const CString& path);

// A placeable Windows metafile: bounding box and units per inch, then the records given as
// (function, parameter words) in order; the end record is added.
struct WmfRecord {
    WORD function;
    std::vector<int> params;
};
std::vector<BYTE> MakePlaceableWmf(int left, int top, int right, int bottom, int unitsPerInch,
                                   const std::vector<WmfRecord>& records);
// An enhanced metafile with the frame in hundredths of a millimetre, a 100 x 100 pixel
// reference device of 100 x 100 mm, and the given records (type, 32-bit parameters).
struct EmfRecord {
    DWORD type;
    std::vector<DWORD> params;
};
std::vector<BYTE> MakeEmf(int frameLeft, int frameTop, int frameRight, int frameBottom,
                          const std::vector<EmfRecord>& records);

// A progressive JPEG written by libjpeg's own scan script (about ten scans); 1 component
// is grey, 3 colour, 4 inverted CMYK as Adobe writes it. The pixels make a pattern.
std::vector<BYTE> MakeJpeg(int width, int height, int components, bool progressive);
// A progressive grey JPEG whose every pixel is the same: its scans pass over the whole
// picture in a few bytes each, so a large picture takes a small file.
std::vector<BYTE> MakeFlatJpeg(int width, int height);
// The JPEG with its last scan given again until it has `times` more scans: each repeat is
// a refinement libjpeg reads (with a warning) over the whole picture.
std::vector<BYTE> RepeatLastScan(const std::vector<BYTE>& jpeg, int times);

// A PNG written by libpng: colour type and bit depth as the format names them (0 grey,
// 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha), interlaced or not.
std::vector<BYTE> MakePng(int width, int height, int colourType, int bitDepth, bool interlaced);

// A bitmap file laid out byte by byte: the info header of headerSize bytes (40, or 108 and
// 124 with the colour masks inside), bits per pixel, compression (0 plain, 3 bit fields,
// with the masks of 5-5-5 or 8-8-8), the colour table of tableEntries entries (0: none written), a
// top-down picture when topDown; biClrUsed as given. The pixels are a pattern.
struct BmpLayout {
    int width = 4, height = 3, bits = 24;
    DWORD headerSize = 40;
    DWORD compression = 0;
    DWORD coloursUsed = 0;
    int tableEntries = 0;
    bool topDown = false;
    WORD planes = 1;
};
std::vector<BYTE> MakeBmp(const BmpLayout& layout);

} // namespace fixtures
