// Picture files: JPEG, PNG, BMP, icons and metafiles, read from bytes as every reader of
// picture files reads them. Damage must be refused (FALSE or the program's own exception);
// nothing may crash, read outside the data or allocate what a header merely claims.
#include "fuzz/fuzz_support.h"

#include "pictures/image_file.h"
#include "pictures/picture_object.h"
#include "tests/pictures/picture_fixtures.h"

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

// A picture of a kind the program reads but does not write, which must read.
void AddMade(std::vector<FuzzSeed>& seeds, const char* name, FuzzBytes bytes)
{
    if (!DecodePictureFromMemory(bytes.data(), bytes.size()))
        FuzzFault("a picture made for a seed does not read");
    seeds.push_back({name, std::move(bytes)});
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    AddWritten(seeds, "bmp-1", 9, 5, 1, CImageFile::BMP);
    AddWritten(seeds, "bmp-4", 5, 3, 4, CImageFile::BMP);
    AddWritten(seeds, "bmp-8", 7, 3, 8, CImageFile::BMP);
    AddWritten(seeds, "bmp-24", 6, 4, 24, CImageFile::BMP);
    AddWritten(seeds, "png-1", 9, 2, 1, CImageFile::PNG);
    AddWritten(seeds, "png-8", 5, 5, 8, CImageFile::PNG);
    AddWritten(seeds, "png-24", 8, 3, 24, CImageFile::PNG);
    AddWritten(seeds, "jpeg-24", 16, 16, 24, CImageFile::JPEG);
    AddWritten(seeds, "ico-4", 16, 16, 4, CImageFile::ICO);

    // Every JPEG kind libjpeg reads here: grey, colour and inverted CMYK, baseline and
    // progressive, and one of many scans.
    AddMade(seeds, "jpeg-grey", fixtures::MakeJpeg(12, 9, 1, false));
    AddMade(seeds, "jpeg-grey-progressive", fixtures::MakeJpeg(12, 9, 1, true));
    AddMade(seeds, "jpeg-colour-progressive", fixtures::MakeJpeg(17, 11, 3, true));
    AddMade(seeds, "jpeg-cmyk", fixtures::MakeJpeg(8, 8, 4, false));
    AddMade(seeds, "jpeg-cmyk-progressive", fixtures::MakeJpeg(8, 8, 4, true));
    AddMade(seeds, "jpeg-many-scans", fixtures::RepeatLastScan(fixtures::MakeJpeg(8, 8, 3, true), 40));

    // Every PNG colour type and depth, plain and interlaced.
    const struct {
        const char* name;
        int colourType, depth;
    } pngs[] = {{"png-grey-1", 0, 1},    {"png-grey-2", 0, 2},       {"png-grey-4", 0, 4},
                {"png-grey-8", 0, 8},    {"png-grey-16", 0, 16},     {"png-rgb-16", 2, 16},
                {"png-palette-1", 3, 1}, {"png-palette-2", 3, 2},    {"png-palette-4", 3, 4},
                {"png-palette-8", 3, 8}, {"png-grey-alpha-8", 4, 8}, {"png-grey-alpha-16", 4, 16},
                {"png-rgba-8", 6, 8},    {"png-rgba-16", 6, 16}};
    for (const auto& p : pngs)
        AddMade(seeds, p.name, fixtures::MakePng(7, 5, p.colourType, p.depth, false));
    AddMade(seeds, "png-rgb-interlaced", fixtures::MakePng(9, 9, 2, 8, true));
    AddMade(seeds, "png-palette-interlaced", fixtures::MakePng(9, 9, 3, 4, true));

    // Bitmap files with the headers and layouts the reader takes: the longer headers with
    // their masks inside, bit fields, a top-down picture, a colour count below the depth's.
    const struct {
        const char* name;
        fixtures::BmpLayout layout;
    } bmps[] = {
        {"bmp-16", {5, 3, 16, 40, 0, 0, 0, false, 1}},
        {"bmp-16-bitfields", {5, 3, 16, 40, 3, 0, 0, false, 1}},
        {"bmp-32", {4, 3, 32, 40, 0, 0, 0, false, 1}},
        {"bmp-32-bitfields-v4", {4, 3, 32, 108, 3, 0, 0, false, 1}},
        {"bmp-32-bitfields-v5", {4, 3, 32, 124, 3, 0, 0, false, 1}},
        {"bmp-24-v5", {4, 3, 24, 124, 0, 0, 0, false, 1}},
        {"bmp-24-top-down", {4, 3, 24, 40, 0, 0, 0, true, 1}},
        {"bmp-8-sixteen-colours", {6, 2, 8, 40, 0, 16, 16, false, 1}},
        {"bmp-4-full-table", {6, 2, 4, 40, 0, 0, 16, false, 1}},
        {"bmp-1-v4", {9, 2, 1, 108, 0, 2, 2, false, 1}},
    };
    for (const auto& b : bmps)
        AddMade(seeds, b.name, fixtures::MakeBmp(b.layout));

    // Metafiles: a placeable Windows metafile and an enhanced one that draw, with objects,
    // a palette, saved states and text.
    const std::vector<fixtures::WmfRecord> wmf = {
        {0x0201, {0xFF, 0}},              // background colour
        {0x02FA, {0, 2, 0, 0x00FF, 0}},   // a pen
        {0x02FC, {0, 0x8000, 0x0040, 0}}, // a brush
        {0x012D, {0}},
        {0x012D, {1}},
        {0x001E, {}},                         // save
        {0x041B, {80, 90, 10, 10}},           // rectangle
        {0x0418, {60, 60, 20, 20}},           // ellipse
        {0x0324, {3, 0, 0, 50, 0, 25, 40}},   // polygon
        {0x0127, {-1}},                       // restore
        {0x0521, {2, 'h' | 'i' << 8, 30, 30}} // text
    };
    AddMade(seeds, "wmf", fixtures::MakePlaceableWmf(0, 0, 100, 100, 100, wmf));
    const std::vector<fixtures::EmfRecord> emf = {
        {17, {8}},                 // map mode
        {9, {100, 100}},           // window extent
        {11, {200, 200}},          // viewport extent
        {33, {}},                  // save
        {39, {1, 0, 0x00FF00, 0}}, // a brush
        {37, {1}},
        {43, {0, 0, 50, 50}},                          // rectangle
        {42, {10, 10, 40, 40}},                        // ellipse
        {86, {0, 0, 0, 0, 2, 0x00050005, 0x00200020}}, // short polygon
        {34, {DWORD(-1)}},                             // restore
        {40, {1}},
    };
    AddMade(seeds, "emf", fixtures::MakeEmf(0, 0, 2540, 2540, emf));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    FuzzGuard("reading a picture", [&] { DecodePictureFromMemory(data, size); });
    return 0;
}
