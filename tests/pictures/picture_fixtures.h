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

} // namespace fixtures
