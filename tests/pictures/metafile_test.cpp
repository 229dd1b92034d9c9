// Metafiles written here, played by our own player: sizes, fitting, recolouring and the
// refusal of damaged records.
#include "pictures/picture_object.h"
#include "tests/pictures/picture_fixtures.h"

#include <gtest/gtest.h>

namespace {
using fixtures::WmfRecord;

// A white bitmap to play into, so that pixels the picture leaves alone can be recognised. The
// destructor selects the old bitmap back first, because members are destroyed in reverse order and
// the bitmap would otherwise go while still selected into dc.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }
};

// A 2 x 1 inch metafile (1000 units per inch) filled with one brush colour.
std::vector<BYTE> FilledWmf(COLORREF colour, std::vector<WmfRecord> extra = {})
{
    // Parameters stand last argument first, so the height 1000 comes before the width 2000. A
    // colour is split into 16-bit words: RGB(0, 100, 200) is 0x00C86400 and is stored as 0x6400
    // and 0xC8. The brush and the pen are numbered 0 and 1 in the order they are created, and the
    // {0} and {1} records select them by those numbers.
    std::vector<WmfRecord> records = {
        {0x020B, {0, 0}},
        {0x020C, {1000, 2000}},
        {0x02FC, {0, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16), 0}},
        {0x012D, {0}},
        {0x02FA, {5, 0, 0, 0, 0}}, // null pen
        {0x012D, {1}},
        {0x041B, {1000, 2000, 0, 0}},
    };
    // Extra records go after the rectangle, so they come too late to change how it is painted in
    // sequence.
    records.insert(records.end(), extra.begin(), extra.end());
    return fixtures::MakePlaceableWmf(0, 0, 2000, 1000, 1000, records);
}
} // namespace

TEST(Metafiles, PlaceableMetafileSizeAndCentredPlayback)
{
    std::vector<BYTE> wmf = FilledWmf(RGB(0, 0, 0));
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadFromMemory(wmf.data(), wmf.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
    // The size is inches times resolution: 2000 / 1000 * 300 = 600 wide and 1000 / 1000 * 300 =
    // 300 high.
    EXPECT_EQ(picture.GetSize(300.0, 300.0), CSize(600, 300));
    EXPECT_EQ(picture.GetDescription(), "vector graphics");
    Canvas canvas(100, 100);
    CRect box(0, 0, 100, 100);
    ASSERT_TRUE(picture.Draw(&canvas.dc, &box, &box, CPoint(0, 0)));
    // 100 x 50 centred: 25 pixels above and below.
    EXPECT_EQ(canvas.dc.GetPixel(50, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(50, 50), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(50, 90), RGB(255, 255, 255));
}

// The header gives 0 units per inch. Taken as 1, the 2 x 1 box measures 2 by 1 inches; taken as it
// stands, it would mean a division by zero.
TEST(Metafiles, UnitsPerInchBelowTwoAreOne)
{
    std::vector<BYTE> wmf = fixtures::MakePlaceableWmf(0, 0, 2, 1, 0, {});
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadFromMemory(wmf.data(), wmf.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
    EXPECT_DOUBLE_EQ(picture.GetWidthInches(), 2.0);
    EXPECT_DOUBLE_EQ(picture.GetHeightInches(), 1.0);
}

// Fading moves each channel towards 255 by the given share and drops the fraction: at 0.5, 0
// becomes 127, 100 becomes 177 and 200 becomes 227. The bitmap record follows the rectangle and
// still keeps it black, so whether a file may be altered is settled for the file as a whole.
TEST(Metafiles, RecolourOnlyBlackAndWhiteFadeAny)
{
    struct Case {
        const char* what;
        COLORREF fill;
        std::vector<WmfRecord> extra;
        COLORREF recolour;
        double fade;
        BOOL recolourable;
        COLORREF expected;
    } cases[] = {
        {"black recoloured", RGB(0, 0, 0), {}, RGB(255, 0, 0), 0.0, TRUE, RGB(255, 0, 0)},
        {"black kept without recolour", RGB(0, 0, 0), {}, kNoRecolour, 0.0, TRUE, RGB(0, 0, 0)},
        {"grey is not recoloured", RGB(128, 128, 128), {}, RGB(255, 0, 0), 0.0, FALSE, RGB(128, 128, 128)},
        {"grey is faded", RGB(0, 100, 200), {}, kNoRecolour, 0.5, FALSE, RGB(127, 177, 227)},
        {"a bitmap record stops both", RGB(0, 0, 0), {{0x0B41, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, RGB(255, 0, 0),
         0.5, FALSE, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> wmf = FilledWmf(c.fill, c.extra);
        CPictureObject picture;
        ASSERT_TRUE(picture.LoadFromMemory(wmf.data(), wmf.size(), 96, 96, 1.0, c.recolour, c.fade, 0)) << c.what;
        // This tells whether the picture could be recoloured, not whether it is: the black one
        // answers TRUE even with kNoRecolour.
        EXPECT_EQ(picture.UsesRecolour(), c.recolourable) << c.what;
        Canvas canvas(100, 50);
        CRect box(0, 0, 100, 50);
        picture.Draw(&canvas.dc, &box, &box, CPoint(0, 0));
        EXPECT_EQ(canvas.dc.GetPixel(50, 25), c.expected) << c.what;
    }
}

TEST(Metafiles, EnhancedMetafileFrameAndPlayback)
{
    // Frame 0,0 - 25400,12700 hundredths of a millimetre: 10 by 5 inches.
    std::vector<BYTE> big = fixtures::MakeEmf(0, 0, 25400, 12700, {});
    // The same object is loaded twice in this test; the second load has to replace the first
    // picture completely.
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadFromMemory(big.data(), big.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
    EXPECT_DOUBLE_EQ(picture.GetWidthInches(), 10.0);
    EXPECT_DOUBLE_EQ(picture.GetHeightInches(), 5.0);
    EXPECT_FALSE(picture.UsesFade());

    // A 100 x 100 mm frame on a device of one pixel per millimetre: a blue square over the
    // right half.
    std::vector<BYTE> emf = fixtures::MakeEmf(0, 0, 10000, 10000,
                                              {{39, {1, 0, RGB(0, 0, 255), 0}},
                                               {37, {1}},
                                               {37, {0x80000008}}, // NULL_PEN
                                               {43, {50, 0, 100, 100}}});
    ASSERT_TRUE(picture.LoadFromMemory(emf.data(), emf.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
    Canvas canvas(200, 200);
    CRect box(0, 0, 200, 200);
    ASSERT_TRUE(picture.Draw(&canvas.dc, &box, &box, CPoint(0, 0)));
    // The 100 mm frame fills 200 pixels, two per millimetre, so the rectangle from 50 to 100
    // covers x from 100 to 200. 150 lies inside it and 50 outside.
    EXPECT_EQ(canvas.dc.GetPixel(150, 100), RGB(0, 0, 255));
    EXPECT_EQ(canvas.dc.GetPixel(50, 100), RGB(255, 255, 255));
}

// An enhanced metafile under a .jpg name must reach the metafile reader. Choosing by extension
// would hand it to the JPEG decoder, which could not read it.
TEST(Metafiles, SignatureDecidesNotTheName)
{
    fixtures::TempFolder folder;
    std::vector<BYTE> emf = fixtures::MakeEmf(0, 0, 2540, 2540, {});
    ASSERT_TRUE(fixtures::WriteBytes(folder.Path("x.jpg"), emf));
    CPictureObject picture;
    ASSERT_TRUE(picture.Load(folder.Path("x.jpg"), 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0));
    EXPECT_TRUE(picture.EnhancedMetafile().IsLoaded());
    EXPECT_FALSE(picture.IsRaster());
}

// Each case damages one place in a copy of a file that is otherwise whole. The enhanced file cut
// to 90 bytes ends inside its own 108-byte header.
TEST(Metafiles, DamagedMetafilesAreRefused)
{
    std::vector<BYTE> wmf = FilledWmf(RGB(0, 0, 0));
    std::vector<BYTE> emf = fixtures::MakeEmf(0, 0, 2540, 2540, {{43, {0, 0, 10, 10}}});
    auto cut = [](std::vector<BYTE> v, std::size_t n) {
        v.resize(n);
        return v;
    };
    // The first record follows a 22-byte placeable header and an 18-byte metafile header, and
    // opens with its size in words, lowest byte first. A size of 0 would keep a reader on the same
    // record for ever.
    std::vector<BYTE> zeroRecord = wmf;
    zeroRecord[22 + 18] = 0; // first record's size 0 words
    std::vector<BYTE> longRecord = wmf;
    // The third byte of the size turns 5 words into 0x7F0005, or 8,323,077.
    longRecord[22 + 18 + 2] = 0x7F; // a record reaching past the data
    std::vector<BYTE> badBox = wmf;
    badBox[10] = 0;
    badBox[11] = 0; // right = 0 = left
    std::vector<BYTE> emfLongRecord = emf;
    // Here the records start at 108, with a 4-byte type before the size. The rectangle's 24 bytes
    // (8 and four 4-byte values) become 240.
    emfLongRecord[108 + 4] = 0xF0;
    std::vector<BYTE> emfClaimsMore = emf;
    // Byte 49 is the second byte of the file length kept in the header, which now claims at least
    // 0x7F00 = 32,512 bytes.
    emfClaimsMore[49] = 0x7F;
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {{"wmf cut", cut(wmf, wmf.size() - 8)},   {"wmf zero-size record", zeroRecord},
                 {"wmf record past the end", longRecord}, {"wmf empty box", badBox},
                 {"emf cut", cut(emf, 90)},               {"emf record past the end", emfLongRecord},
                 {"emf claiming more bytes", emfClaimsMore}};
    for (const auto& c : cases) {
        CPictureObject picture;
        EXPECT_FALSE(picture.LoadFromMemory(c.bytes.data(), c.bytes.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0))
            << c.what;
    }
}

// The picture is loaded without a path or data from the caller. The sizes belong to that one
// picture, so replacing it means changing them here too.
TEST(Metafiles, ProgressPictureLoads)
{
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadProgressPicture());
    EXPECT_NEAR(picture.GetWidthInches(), 11.139, 1e-9);
    EXPECT_NEAR(picture.GetHeightInches(), 3.613, 1e-9);
}
