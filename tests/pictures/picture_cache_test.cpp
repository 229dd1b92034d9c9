// The picture memory cache: sharing, the parameters that make two entries differ, the
// limit, and idle entries moving to the front.
#include "pictures/picture_cache.h"
#include "tests/pictures/picture_fixtures.h"

#include <gtest/gtest.h>

namespace {
// The slots, the counts and the limit are shared by the whole process, so each test starts from an
// emptied cache. Without that, slot numbers such as 0 and 2, and the slot count of 0, would depend
// on the tests that ran before.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearPictureCache();
        // Some tests lower the limit to the bytes in use; setting it here again keeps that from
        // reaching the next test.
        SetPictureCacheLimitBytes(64LL * 1048576);
        CImageFile image;
        fixtures::FillTrueColour(image, 20, 10, [](int, int) { return RGBQUAD{10, 20, 30, 0}; });
        ASSERT_TRUE(image.Save(m_folder.Path("a.jpg"), CImageFile::JPEG));
        ASSERT_TRUE(image.Save(m_folder.Path("b.png"), CImageFile::PNG));
        ASSERT_TRUE(image.Save(m_folder.Path("c.bmp"), CImageFile::BMP));
        // An enhanced metafile with no drawing records, its frame 2540 hundredths of a millimetre,
        // one inch, each way.
        std::vector<BYTE> emf = fixtures::MakeEmf(0, 0, 2540, 2540, {});
        ASSERT_TRUE(fixtures::WriteBytes(m_folder.Path("d.emf"), emf));
    }
    void TearDown() override { ClearPictureCache(); }
    // Fixes the arguments these tests don't vary, so that a call shows just what may separate two
    // entries. It returns the handle's own result and leaves the release to the caller.
    BOOL Acquire(PictureCache& h, const char* name, double scale = 1.0, double fade = 0.0, int bits = 0,
                 COLORREF recolour = kNoRecolour, int resolution = 96)
    {
        return h.Acquire(m_folder.Path(name), resolution, resolution, scale, bits, 1, -1, recolour, fade, 0);
    }
    fixtures::TempFolder m_folder;
};
} // namespace

TEST_F(PictureCacheTest, SameFileAndParametersShareOneSlot)
{
    PictureCache a, b;
    ASSERT_TRUE(Acquire(a, "a.jpg"));
    ASSERT_TRUE(Acquire(b, "a.jpg"));
    EXPECT_EQ(a.GetIndex(), b.GetIndex());
    EXPECT_EQ(PictureCacheReferences(a.GetIndex()), 2);
    // Read while the picture is loaded, so any later rise would mean the file was read again.
    const int loads = PictureCacheLoadCount();
    b.Release();
    EXPECT_NE(a.Get(), nullptr);
    a.Release();
    // Below the limit the idle picture stays: acquiring it again loads nothing.
    PictureCache c;
    ASSERT_TRUE(Acquire(c, "a.jpg"));
    EXPECT_EQ(PictureCacheLoadCount(), loads);
    c.Release();
}

TEST_F(PictureCacheTest, ParametersThatSeparateEntries)
{
    // The first acquisition of a row uses the file's defaults of 0 bits and no recolouring; the
    // fields ending in 2 describe the second one.
    struct Case {
        const char* what;
        const char* name;
        double scale1, scale2, fade1, fade2;
        int bits2;
        COLORREF recolour2;
        bool shared;
    } cases[] = {
        {"scale within 0.0005", "a.jpg", 1.0, 1.0004, 0, 0, 0, kNoRecolour, true},
        {"scale beyond 0.0005", "a.jpg", 1.0, 1.001, 0, 0, 0, kNoRecolour, false},
        {"fade within 0.005", "a.jpg", 1.0, 1.0, 0.0, 0.003, 0, kNoRecolour, true},
        {"fade beyond 0.005", "a.jpg", 1.0, 1.0, 0.0, 0.01, 0, kNoRecolour, false},
        {"raster bits differ", "b.png", 1.0, 1.0, 0, 0, 8, kNoRecolour, false},
        {"full colour ignores recolour", "c.bmp", 1.0, 1.0, 0, 0, 0, RGB(255, 0, 0), true},
        {"enhanced metafile ignores bits and recolour", "d.emf", 1.0, 1.0, 0, 0, 8, RGB(255, 0, 0), true},
    };
    for (const Case& c : cases) {
        PictureCache a, b;
        ASSERT_TRUE(Acquire(a, c.name, c.scale1, c.fade1)) << c.what;
        ASSERT_TRUE(Acquire(b, c.name, c.scale2, c.fade2, c.bits2, c.recolour2)) << c.what;
        // Both handles are still held here, so equal indices mean one shared slot and not a slot
        // reused after a release.
        EXPECT_EQ(a.GetIndex() == b.GetIndex(), c.shared) << c.what;
        a.Release();
        b.Release();
    }
}

TEST_F(PictureCacheTest, NamesCompareAfterNormalisingOnly)
{
    PictureCache a, b, c;
    ASSERT_TRUE(Acquire(a, "a.jpg"));
    CString doubled = m_folder.Path("a.jpg");
    // Every slash becomes a backslash, so the name differs as text from the first one but must
    // normalise to the same file.
    doubled.Replace("/", "\\");
    ASSERT_TRUE(b.Acquire(doubled, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0));
    EXPECT_EQ(a.GetIndex(), b.GetIndex());
    // Letter case is not folded: on a file system that tells case apart, the upper-case name must
    // fail and not be served from the entry for a.jpg.
    EXPECT_FALSE(c.Acquire(m_folder.Path("A.JPG"), 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0)); // no such file
    a.Release();
    b.Release();
}

TEST_F(PictureCacheTest, EmptyNamesAndUnreadableFilesAddNoSlot)
{
    PictureCache h;
    EXPECT_FALSE(h.Acquire("", 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0));
    EXPECT_FALSE(h.Acquire(nullptr, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0));
    // The file exists but three bytes make no JPEG, so this is a failure to decode and not a
    // failure to open.
    ASSERT_TRUE(fixtures::WriteBytes(m_folder.Path("junk.jpg"), {1, 2, 3}));
    EXPECT_FALSE(Acquire(h, "junk.jpg"));
    EXPECT_EQ(PictureCacheSlotCount(), 0);
    EXPECT_EQ(h.GetIndex(), -1);
}

TEST_F(PictureCacheTest, AtTheLimitTheLastReleaseFreesAtOnce)
{
    PictureCache a;
    ASSERT_TRUE(Acquire(a, "c.bmp"));
    // With a single picture in the cache the total is that picture's size. Using it as the limit
    // tests the boundary itself: a total equal to the limit already counts as reached, so the last
    // release frees the picture and does not keep it idle.
    const long long size = PictureCacheTotalMemory();
    ASSERT_GT(size, 0);
    SetPictureCacheLimitBytes(size); // at the limit
    // The slot number is noted before the release, so that the slot can still be examined
    // afterwards.
    const int slot = a.GetIndex();
    a.Release();
    EXPECT_EQ(PictureCacheSlotPicture(slot), nullptr);
    EXPECT_EQ(PictureCacheTotalMemory(), 0);
}

TEST_F(PictureCacheTest, AnIdleEntryFoundAgainMovesToTheFront)
{
    PictureCache a, b, c;
    ASSERT_TRUE(Acquire(a, "a.jpg"));
    ASSERT_TRUE(Acquire(b, "b.png"));
    ASSERT_TRUE(Acquire(c, "c.bmp"));
    // Slots are filled in the order of acquisition: a.jpg in 0, b.png in 1, c.bmp in 2.
    EXPECT_EQ(c.GetIndex(), 2);
    a.Release();
    c.Release();
    // Slot 0 (a.jpg) is idle and does not match: c.bmp found again trades places with it.
    PictureCache again;
    ASSERT_TRUE(Acquire(again, "c.bmp"));
    EXPECT_EQ(again.GetIndex(), 0);
    EXPECT_EQ(PictureCacheReferences(0), 1);
    // The trade is between slots 0 and 2 only. The b.png in slot 1 is still held, and its holder
    // knows it by index, so it must not move.
    EXPECT_EQ(b.GetIndex(), 1);
    EXPECT_NE(b.Get(), nullptr);
    again.Release();
    b.Release();
}

TEST_F(PictureCacheTest, CopiesCountTheirReference)
{
    PictureCache a;
    ASSERT_TRUE(Acquire(a, "a.jpg"));
    PictureCache b;
    b = a;
    EXPECT_EQ(PictureCacheReferences(a.GetIndex()), 2);
    // Self-assignment must neither add a reference nor lose one: the count stays at 2.
    b = b;
    EXPECT_EQ(PictureCacheReferences(a.GetIndex()), 2);
    ReleaseCachedPicture(b);
    ReleaseCachedPicture(a);
    // The only picture of this test sits in slot 0, and the two releases bring its count from 2 to
    // 0.
    EXPECT_EQ(PictureCacheReferences(0), 0);
}

TEST_F(PictureCacheTest, ASlotGivenBackTooOftenKeepsItsNextHoldersPicture)
{
    PictureCache a;
    ASSERT_TRUE(Acquire(a, "c.bmp"));
    const int slot = a.GetIndex();
    a.Release();
    // One release too many, through the slot service.
    PictureCache::ReleaseSlot(slot);
    // The count stops at 0. At -1, the next holder would only bring it back to 0, and its picture
    // would look idle and could be freed under it.
    EXPECT_EQ(PictureCacheReferences(slot), 0);
    // The next holder's reference must count: at the limit, nothing it holds is freed when
    // somebody else lets go of another picture.
    PictureCache held;
    ASSERT_TRUE(Acquire(held, "c.bmp"));
    EXPECT_EQ(held.GetIndex(), slot);
    EXPECT_EQ(PictureCacheReferences(slot), 1);
    // The limit equals what c.bmp alone takes, so loading a.jpg goes past it and the release below
    // happens with the cache full.
    SetPictureCacheLimitBytes(PictureCacheTotalMemory());
    PictureCache other;
    ASSERT_TRUE(Acquire(other, "a.jpg"));
    other.Release();
    // The slot is asked as well as the handle, so the check does not rest on the handle's own view
    // of its picture.
    EXPECT_NE(PictureCacheSlotPicture(held.GetIndex()), nullptr);
    EXPECT_NE(held.Get(), nullptr);
    held.Release();
}

TEST_F(PictureCacheTest, AThumbnailOfALargeJpegIsDecodedSmallAndKeptApart)
{
    CImageFile large;
    fixtures::FillTrueColour(large, 800, 600, [](int x, int y) { return RGBQUAD{BYTE(x), BYTE(y), 90, 0}; });
    ASSERT_TRUE(large.Save(m_folder.Path("large.jpg"), CImageFile::JPEG));
    const CString path = m_folder.Path("large.jpg");
    // A cell of 60 x 50: 800 x 600 at 1/8 is 100 x 75, the smallest scale still as large.
    PictureCache thumb;
    ASSERT_TRUE(thumb.Acquire(path, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0, SIZE{60, 50}));
    // At 1/8 the 800 pixels of width become 100, which shows that the file was decoded small and
    // not shrunk after a full decode.
    EXPECT_EQ(thumb.Get()->Raster().GetPixelWidth(), 100);
    EXPECT_EQ(thumb.Get()->GetSize(96, 96), CSize(800, 600)); // the whole picture's size all the same
    // A smaller cell is served by it; a larger one, and a form that prints it, are not.
    PictureCache smaller, larger, whole;
    ASSERT_TRUE(smaller.Acquire(path, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0, SIZE{30, 25}));
    EXPECT_EQ(smaller.GetIndex(), thumb.GetIndex());
    ASSERT_TRUE(larger.Acquire(path, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0, SIZE{200, 150}));
    EXPECT_NE(larger.GetIndex(), thumb.GetIndex());
    // At 1/4 the picture is 200 x 150, exactly the cell: a scale that just equals the cell is
    // large enough.
    EXPECT_EQ(larger.Get()->Raster().GetPixelWidth(), 200);
    ASSERT_TRUE(whole.Acquire(path, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0));
    // No cell is given here, so the small decodes already in the cache must not be used: a print
    // from 100 or 200 pixels would be coarse.
    EXPECT_EQ(whole.Get()->Raster().GetPixelWidth(), 800);
    // The whole picture, once loaded, serves a thumbnail too.
    thumb.Release();
    smaller.Release();
    larger.Release();
    ClearPictureCache();
    ASSERT_TRUE(whole.Acquire(path, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0));
    PictureCache served;
    ASSERT_TRUE(served.Acquire(path, 96, 96, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0, SIZE{60, 50}));
    // Nothing has asked for a small decode since the cache was cleared, so the shared index shows
    // that the full picture served the cell.
    EXPECT_EQ(served.GetIndex(), whole.GetIndex());
    served.Release();
    whole.Release();
}
