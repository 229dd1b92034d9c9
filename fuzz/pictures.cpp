// Picture files: JPEG, PNG, BMP, icons and metafiles, read from bytes as every reader of
// picture files reads them. Damage must be refused (FALSE or the program's own exception);
// nothing may crash, read outside the data or allocate what a header merely claims.
#include "fuzz/fuzz_support.h"

#include "pictures/image_file.h"
#include "pictures/picture_object.h"

namespace {

// A small picture of the given depth with a pattern in it, written in the given format.
void AddWritten(std::vector<FuzzSeed>& seeds, const char* name, int width, int height, int bits, int format)
{
    CImageFile image;
    BYTE* pixels = image.Create(width, height, bits);
    if (!pixels)
        FuzzFault("a picture for a seed could not be made");
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < rowBytes; ++x)
            pixels[y * rowBytes + x] = BYTE((x * 7 + y * 13) & 0xFF);
    CImageStream stream(CImageStream::Memory);
    if (!image.SaveToStream(stream, format) || !stream.GetData())
        FuzzFault("a picture writer failed on a sound picture");
    FuzzBytes bytes(stream.GetData(), stream.GetData() + stream.GetSize());
    // Icons are written for other programs; the program reads back the rest.
    if (format != CImageFile::ICO && !DecodePictureFromMemory(bytes.data(), bytes.size()))
        FuzzFault("a picture the program wrote does not read back");
    seeds.push_back({name, std::move(bytes)});
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    AddWritten(seeds, "bmp-1", 9, 5, 1, CImageFile::BMP);
    AddWritten(seeds, "bmp-8", 7, 3, 8, CImageFile::BMP);
    AddWritten(seeds, "bmp-24", 6, 4, 24, CImageFile::BMP);
    AddWritten(seeds, "png-8", 5, 5, 8, CImageFile::PNG);
    AddWritten(seeds, "png-24", 8, 3, 24, CImageFile::PNG);
    AddWritten(seeds, "jpeg-24", 16, 16, 24, CImageFile::JPEG);
    AddWritten(seeds, "ico-4", 16, 16, 4, CImageFile::ICO);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    FuzzGuard("reading a picture", [&] { DecodePictureFromMemory(data, size); });
    return 0;
}
