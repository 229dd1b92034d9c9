#include "tests/pictures/picture_fixtures.h"

#include "platform/files/file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace fixtures {

TempFolder::TempFolder()
{
    std::random_device rd;
    m_folder = (std::filesystem::temp_directory_path() / ("vl-pictures-" + std::to_string(rd()))).string();
    std::filesystem::create_directories(m_folder);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

CString TempFolder::Path(const char* name) const { return CString((m_folder + "/" + name).c_str()); }

void FillTrueColour(CImageFile& image, int width, int height, RGBQUAD (*colour)(int x, int y))
{
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE* row = image.GetRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            RGBQUAD c = colour(x, y);
            row[x * 3] = c.rgbBlue;
            row[x * 3 + 1] = c.rgbGreen;
            row[x * 3 + 2] = c.rgbRed;
        }
    }
}

std::vector<BYTE> SaveToBytes(CImageFile& image, int format)
{
    CImageStream stream(CImageStream::Memory);
    if (!image.SaveToStream(stream, format))
        return {};
    return std::vector<BYTE>(stream.GetData(), stream.GetData() + stream.GetSize());
}

bool WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::vector<BYTE> ReadBytes(const CString& path)
{
    std::vector<BYTE> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return bytes;
    BYTE buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

namespace {
void Put16(std::vector<BYTE>& v, int value)
{
    v.push_back(static_cast<BYTE>(value));
    v.push_back(static_cast<BYTE>(value >> 8));
}
void Put32(std::vector<BYTE>& v, DWORD value)
{
    Put16(v, static_cast<int>(value & 0xFFFF));
    Put16(v, static_cast<int>(value >> 16));
}
} // namespace

std::vector<BYTE> MakePlaceableWmf(int left, int top, int right, int bottom, int unitsPerInch,
                                   const std::vector<WmfRecord>& records)
{
    std::vector<BYTE> body;
    for (const WmfRecord& r : records) {
        Put32(body, static_cast<DWORD>(3 + r.params.size()));
        Put16(body, r.function);
        for (int p : r.params)
            Put16(body, p);
    }
    Put32(body, 3);
    Put16(body, 0);
    std::vector<BYTE> v;
    Put32(v, 0x9AC6CDD7);
    Put16(v, 0);
    Put16(v, left);
    Put16(v, top);
    Put16(v, right);
    Put16(v, bottom);
    Put16(v, unitsPerInch);
    Put32(v, 0);
    Put16(v, 0);
    Put16(v, 1);
    Put16(v, 9);
    Put16(v, 0x300);
    Put32(v, static_cast<DWORD>((18 + body.size()) / 2));
    Put16(v, 4);
    Put32(v, 16);
    Put16(v, 0);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

std::vector<BYTE> MakeEmf(int frameLeft, int frameTop, int frameRight, int frameBottom,
                          const std::vector<EmfRecord>& records)
{
    std::vector<BYTE> body;
    for (const EmfRecord& r : records) {
        Put32(body, r.type);
        Put32(body, static_cast<DWORD>(8 + r.params.size() * 4));
        for (DWORD p : r.params)
            Put32(body, p);
    }
    // EOF: no palette.
    Put32(body, 14);
    Put32(body, 20);
    Put32(body, 0);
    Put32(body, 16);
    Put32(body, 20);
    std::vector<BYTE> v;
    const DWORD headerSize = 108;
    Put32(v, 1);
    Put32(v, headerSize);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 99);
    Put32(v, 99);
    Put32(v, static_cast<DWORD>(frameLeft));
    Put32(v, static_cast<DWORD>(frameTop));
    Put32(v, static_cast<DWORD>(frameRight));
    Put32(v, static_cast<DWORD>(frameBottom));
    Put32(v, 0x464D4520);
    Put32(v, 0x10000);
    Put32(v, static_cast<DWORD>(headerSize + body.size()));
    Put32(v, static_cast<DWORD>(records.size() + 2));
    Put16(v, 8);
    Put16(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 100);
    Put32(v, 100);
    Put32(v, 100);
    Put32(v, 100);
    while (v.size() < headerSize)
        v.push_back(0);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

} // namespace fixtures
