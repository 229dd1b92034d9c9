// Picture files made to hurt the readers: header counts that wrap size checks, JPEGs of
// endless scans, files far larger than any picture, metafiles that save the drawing state
// without end or place their frame across the whole number range. Each is refused (or
// drawn within bounds), as any damaged picture is; how quickly, the huge-input benchmark
// measures.
#include "pictures/dib_bitmap.h"
#include "pictures/metafile_picture.h"
#include "pictures/picture_object.h"
#include "pictures/raster_decoders.h"
#include "platform/drawing/dc.h"
#include "tests/pictures/picture_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

namespace {

// A white memory bitmap of the given size with a context drawing into it.
struct WhiteCanvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    explicit WhiteCanvas(int side)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(side, side, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, side, side, RGB(255, 255, 255));
    }
    ~WhiteCanvas() { dc.SelectObject(old); }
};

bool Decodes(const std::vector<BYTE>& bytes)
{
    CPictureObject picture;
    return picture.LoadFromMemory(bytes.data(), bytes.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0) != FALSE;
}

} // namespace

TEST(HostilePictures, BitmapColourCountsNearTheTopOfTheRangeAreRefused)
{
    // 126 bytes: an 8-bit picture of 2 x 2 whose header claims 0xFFFFFFF6 .. 0xFFFFFFFF
    // colours; read as a signed count the table's size turned negative and wrapped.
    for (DWORD used = 0xFFFFFFF6u; used != 0; ++used) {
        fixtures::BmpLayout layout;
        layout.width = 2, layout.height = 2, layout.bits = 8, layout.coloursUsed = used;
        layout.tableEntries = 16;
        std::vector<BYTE> bmp = fixtures::MakeBmp(layout);
        bmp.resize(126, 0);
        SCOPED_TRACE(used);
        EXPECT_EQ(DecodeBmp(bmp.data(), bmp.size()).bitmap, nullptr);
        EXPECT_FALSE(Decodes(bmp));
    }
    // A deep picture's table is only a hint, but a count past the data is still refused.
    fixtures::BmpLayout deep;
    deep.coloursUsed = 0xFFFFFFFFu;
    EXPECT_EQ(DecodeBmp(fixtures::MakeBmp(deep).data(), fixtures::MakeBmp(deep).size()).bitmap, nullptr);
}

TEST(HostilePictures, BitmapDepthIsBitCountTimesPlanesWithoutOverflow)
{
    const struct {
        WORD planes, bits;
        bool reads;
    } cases[] = {
        {1, 24, true},
        {0xFFFF, 0xFFFF, false}, // the product passes the int range
        {0x8000, 0x8000, false},
        {0, 24, false},
    };
    for (const auto& c : cases) {
        // A 24-bit picture whose header then names the planes and bits of the case.
        std::vector<BYTE> bmp = fixtures::MakeBmp(fixtures::BmpLayout{});
        bmp[26] = BYTE(c.planes), bmp[27] = BYTE(c.planes >> 8);
        bmp[28] = BYTE(c.bits), bmp[29] = BYTE(c.bits >> 8);
        SCOPED_TRACE(c.planes);
        EXPECT_EQ(Decodes(bmp), c.reads);
    }
}

TEST(HostilePictures, LongerBitmapHeadersKeepTheirMasksInside)
{
    // A 32-bit picture with a 124-byte header and bit fields: the masks are bytes 40..51 of
    // the header and the pixels follow it at once. Pixel (0, 0) of the bottom row is blue
    // 0, green 29, red 58 by the pattern's bytes.
    for (DWORD headerSize : {40u, 108u, 124u}) {
        fixtures::BmpLayout layout;
        layout.bits = 32;
        layout.compression = BI_BITFIELDS;
        layout.headerSize = headerSize;
        std::vector<BYTE> bmp = fixtures::MakeBmp(layout);
        CDibBitmap raster;
        SCOPED_TRACE(headerSize);
        ASSERT_TRUE(raster.LoadFromMemory(bmp.data(), bmp.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
        EXPECT_EQ(raster.GetPixelWidth(), 4);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&raster);
        EXPECT_EQ(dc.GetPixel(0, 2), RGB(58, 29, 0));
        dc.SelectObject(old);
    }
}

TEST(HostilePictures, ProgressiveJpegWithEndlessScansIsRefusedQuickly)
{
    const std::vector<BYTE> plain = fixtures::MakeJpeg(64, 48, 3, true);
    ASSERT_TRUE(Decodes(plain)); // about ten scans: a picture like any other
    const std::vector<BYTE> endless = fixtures::RepeatLastScan(plain, kJpegMaxScans + 50);
    EXPECT_EQ(DecodeJpeg(endless.data(), endless.size()).bitmap, nullptr);
    EXPECT_FALSE(Decodes(endless));
    // Just within the limit it still reads: the repeats are refinements libjpeg takes.
    EXPECT_TRUE(Decodes(fixtures::RepeatLastScan(plain, kJpegMaxScans - 20)));
}

// A small file whose scans pass over a large picture again and again (each in a few bytes)
// is refused for the work its scans would take: the blocks its scans may cover are bounded
// by its size. The same picture with its usual six scans, and a picture of the same size
// whose file holds real detail, still read.
TEST(HostilePictures, AProgressiveJpegWhoseScansOutweighItsSizeIsRefusedQuickly)
{
    const std::vector<BYTE> flat = fixtures::MakeFlatJpeg(1024, 1024);
    ASSERT_LT(flat.size(), 8000u);
    EXPECT_TRUE(Decodes(flat));
    // 60 more passes over the 16,384 blocks: about a million blocks from a file of a few
    // kilobytes.
    const std::vector<BYTE> endless = fixtures::RepeatLastScan(flat, 60);
    EXPECT_EQ(DecodeJpeg(endless.data(), endless.size()).bitmap, nullptr);
    EXPECT_TRUE(Decodes(fixtures::MakeJpeg(1024, 1024, 1, true)));
}

// A file that claims a picture far larger than its data could cover (here a small picture
// relabelled 8000 x 8000) is refused before anything of the picture is made, for the work
// its scans would take, rather than after every scan has made up millions of blocks of
// nothing and every one of the 64 million pixels has been made from them.
TEST(HostilePictures, AJpegClaimingMoreBlocksThanItsSizeAllowsIsRefusedBeforeAnything)
{
    // The smallest such picture past the check of the size against the data (more than
    // 16 KB): a file of about 20 KB, as small as the hostile ones found.
    std::vector<BYTE> jpeg;
    for (int side = 128; jpeg.size() <= 16384 && side <= 512; side += 16)
        jpeg = fixtures::MakeJpeg(side, side, 3, true);
    ASSERT_GT(jpeg.size(), 16384u);
    std::size_t frame = 0;
    for (std::size_t i = 0; i + 9 < jpeg.size() && !frame; ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC2)
            frame = i;
    ASSERT_NE(frame, 0u);
    // The frame header: length (2), precision (1), height (2), width (2).
    for (const std::size_t at : {frame + 5, frame + 7}) {
        jpeg[at] = 8000 >> 8;
        jpeg[at + 1] = 8000 & 0xFF;
    }
    EXPECT_EQ(DecodeJpeg(jpeg.data(), jpeg.size()).bitmap, nullptr);
}

TEST(HostilePictures, FilesLargerThanAnyPictureAreRefusedBeforeReading)
{
    fixtures::TempFolder folder;
    // A sound picture at the start of each file, then nothing (a hole in the file) up to a
    // length past the limit: before the limit the whole length was read into memory.
    const std::vector<BYTE> jpeg = fixtures::MakeJpeg(16, 16, 3, false);
    const std::vector<BYTE> wmf = fixtures::MakePlaceableWmf(0, 0, 100, 100, 100, {});
    const std::vector<BYTE> emf = fixtures::MakeEmf(0, 0, 2540, 2540, {});
    struct File {
        const char* name;
        const std::vector<BYTE>& bytes;
    } const files[] = {{"big.jpg", jpeg}, {"big.wmf", wmf}, {"big.emf", emf}, {"big.qgf", jpeg}};
    for (const File& f : files) {
        const CString path = folder.Path(f.name);
        ASSERT_TRUE(fixtures::WriteBytes(path, f.bytes));
        CPictureObject small;
        if (std::string(f.name) != "big.qgf") {
            EXPECT_TRUE(small.Load(path, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0)) << f.name;
        }
        std::filesystem::resize_file(path.GetString(), kPictureMaxFileBytes + 1);
        SCOPED_TRACE(f.name);
        CPictureObject picture;
        EXPECT_FALSE(picture.Load(path, 96, 96, 1.0, 0, 1, 0, kNoRecolour, 0.0, 0));
        CDibBitmap raster;
        EXPECT_FALSE(raster.LoadPicture(path, 96, 96, 1.0, 0, 1, 0, kNoRecolour, 0.0, 0));
        CMetafilePicture metafile;
        EXPECT_FALSE(metafile.Load(path, 1.0, kNoRecolour, 0.0));
        CEnhMetafilePicture enhanced;
        EXPECT_FALSE(enhanced.Load(path, 1.0));
        EXPECT_EQ(LoadJpegFromFile(path, nullptr), nullptr);
    }
}

TEST(HostilePictures, SavedDrawingStatesHaveALimit)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SetTextColor(RGB(1, 2, 3));
    int saved = 0;
    for (int i = 0; i < kMaxSavedDcStates + 100; ++i)
        if (dc.SaveDC())
            ++saved;
    EXPECT_EQ(saved, kMaxSavedDcStates);
    dc.SetTextColor(RGB(9, 9, 9));
    ASSERT_TRUE(dc.RestoreDC(1));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_NE(dc.SaveDC(), 0); // room again once restored
}

TEST(HostilePictures, MetafilesSavingTheStateWithoutEndStillDrawAndLeaveTheContextAsItWas)
{
    // Records: more saves than a context keeps, then as many restores, then a black
    // rectangle over the whole frame.
    std::vector<fixtures::EmfRecord> emfRecords;
    std::vector<fixtures::WmfRecord> wmfRecords;
    for (int i = 0; i < kMaxSavedDcStates + 200; ++i) {
        emfRecords.push_back({33, {}});
        wmfRecords.push_back({0x001E, {}});
    }
    for (int i = 0; i < kMaxSavedDcStates + 200; ++i) {
        emfRecords.push_back({34, {DWORD(-1)}});
        wmfRecords.push_back({0x0127, {-1}});
    }
    emfRecords.push_back({37, {0x80000004u}}); // the black stock brush
    emfRecords.push_back({43, {0, 0, 99, 99}});
    wmfRecords.push_back({0x02FC, {0, 0, 0, 0}}); // a black brush
    wmfRecords.push_back({0x012D, {0}});
    wmfRecords.push_back({0x041B, {100, 100, 0, 0}});
    const std::vector<BYTE> files[] = {fixtures::MakeEmf(0, 0, 10000, 10000, emfRecords),
                                       fixtures::MakePlaceableWmf(0, 0, 100, 100, 100, wmfRecords)};
    for (const std::vector<BYTE>& bytes : files) {
        CPictureObject picture;
        ASSERT_TRUE(picture.LoadFromMemory(bytes.data(), bytes.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
        WhiteCanvas canvas(20);
        CDC& dc = canvas.dc;
        const int depth = dc.SaveDC();
        dc.RestoreDC(depth);
        CRect box(0, 0, 20, 20);
        EXPECT_TRUE(picture.Draw(&dc, &box, &box, CPoint(0, 0)));
        EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0));
        EXPECT_EQ(dc.SaveDC(), depth); // nothing of the picture's saves is left behind
    }
}

TEST(HostilePictures, FramesAndRectanglesAcrossTheWholeNumberRange)
{
    // An enhanced metafile whose frame runs from -2,000,000,000 to 2,000,000,000 hundredths
    // of a millimetre: 4,000,000,000 / 2540 inches wide, not a wrapped negative width.
    const std::vector<BYTE> emf = fixtures::MakeEmf(-2000000000, 0, 2000000000, 2540, {});
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadFromMemory(emf.data(), emf.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
    EXPECT_DOUBLE_EQ(picture.GetWidthInches(), 4000000000.0 / 2540);
    EXPECT_DOUBLE_EQ(picture.GetHeightInches(), 1.0);
    EXPECT_EQ(picture.GetSize(3000.0, 3000.0).cx, INT_MAX); // more pixels than an int holds
    // Rectangles whose corners lie far apart cover the whole device instead of wrapping to
    // nothing.
    WhiteCanvas canvas(10);
    CDC& dc = canvas.dc;
    const CRect huge(-2000000000, -2000000000, 2000000000, 2000000000);
    dc.FillSolidRect(&huge, RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 255));
    CBrush red;
    red.CreateSolidBrush(RGB(255, 0, 0));
    dc.FillRect(&huge, &red);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    dc.FillSolidRect(INT_MAX - 5, 0, INT_MAX, 10, RGB(0, 255, 0)); // starts right of the device
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
}
