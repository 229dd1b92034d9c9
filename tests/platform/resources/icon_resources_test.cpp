// Icons from resources: the picture of the asked size is chosen from the group (or the
// nearest larger one scaled), transparent pixels stay transparent, and a missing or
// damaged resource gives no icon.
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/resources/icon_resources.h"
#include "platform/drawing/imagelist.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds icon resources byte by byte in memory, registers them as a resource table and loads them
// back through LoadImage and LoadIcon. Picture makes the image data and GroupEntry the directory
// entries that refer to it by id; the fixture joins them into one sound group and two faulty ones.
// The two sizes have different colours, so a pixel read by Drawn tells which picture was chosen,
// and the green behind it shows where the icon is transparent.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr WORD kGroup = 7301;
constexpr WORD kBroken = 7302;
constexpr WORD kNoPicture = 7303;

void Put16(std::vector<BYTE>& b, unsigned v)
{
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
// Low word first, so with Put16 the bytes come out little-endian: 40 becomes 28 00 00 00 in hex.
void Put32(std::vector<BYTE>& b, unsigned long v)
{
    Put16(b, static_cast<unsigned>(v & 0xFFFF));
    Put16(b, static_cast<unsigned>(v >> 16));
}

// A 32-bit icon picture of one colour whose top-left pixel is transparent.
std::vector<BYTE> Picture(int size, COLORREF colour)
{
    std::vector<BYTE> b;
    Put32(b, 40);
    Put32(b, static_cast<unsigned long>(size));
    // An icon's header counts its colour rows and mask rows together, so a 16-pixel picture states
    // a height of 32.
    Put32(b, static_cast<unsigned long>(2 * size));
    Put16(b, 1);
    Put16(b, 32);
    // Six zero fields fill the header up to the 40 bytes it declares: 4 + 4 + 4 + 2 + 2 + 24.
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    for (int y = size - 1; y >= 0; --y) // bottom-up
        for (int x = 0; x < size; ++x) {
            // The clear pixel keeps its colour bytes and differs in alpha alone, so it would show
            // up red or blue if transparency were ignored.
            const bool clear = x == 0 && y == 0;
            b.push_back(GetBValue(colour));
            b.push_back(GetGValue(colour));
            b.push_back(GetRValue(colour));
            b.push_back(clear ? 0 : 255);
        }
    // The mask has one bit per pixel with rows padded to 4 bytes; sizes 16 and 32 both give 4. The
    // 0x80 below is the leftmost pixel of the top row, the same one that has alpha 0.
    const int maskRow = (size + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y)
        for (int k = 0; k < maskRow; ++k)
            b.push_back(y == 0 && k == 0 ? 0x80 : 0);
    return b;
}

void GroupEntry(std::vector<BYTE>& g, int size, const std::vector<BYTE>& picture, WORD id)
{
    // A side is stored in one byte, so size must stay below 256. The 14-byte entry ends in the id
    // of the picture's own resource.
    g.push_back(static_cast<BYTE>(size));
    g.push_back(static_cast<BYTE>(size));
    g.push_back(0);
    g.push_back(0);
    Put16(g, 1);
    Put16(g, 32);
    Put32(g, static_cast<unsigned long>(picture.size()));
    Put16(g, id);
}

class IconResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        small = Picture(16, kRed);
        large = Picture(32, kBlue);
        Put16(group, 0);
        Put16(group, 1);
        Put16(group, 2);
        GroupEntry(group, 32, large, 9302);
        GroupEntry(group, 16, small, 9301);
        // Says two pictures but holds one entry.
        Put16(broken, 0);
        Put16(broken, 1);
        Put16(broken, 2);
        // The data stops after 6 + 14 = 20 bytes, where two entries would need 34.
        GroupEntry(broken, 16, small, 9301);
        Put16(orphan, 0);
        Put16(orphan, 1);
        Put16(orphan, 1);
        // No row of the table has id 9399, so this group is well formed but leads nowhere.
        GroupEntry(orphan, 16, small, 9399);
        // The rows point into the vectors, which must therefore be complete here and stay
        // unchanged until TearDown. Type 3 is an icon picture and type 14 an icon group.
        table = {{nullptr, 3, nullptr, 9301, 0x0409, small.data(), small.size()},
                 {nullptr, 3, nullptr, 9302, 0x0409, large.data(), large.size()},
                 {nullptr, 14, nullptr, kGroup, 0x0409, group.data(), group.size()},
                 {nullptr, 14, nullptr, kBroken, 0x0409, broken.data(), broken.size()},
                 {nullptr, 14, nullptr, kNoPicture, 0x0409, orphan.data(), orphan.size()}};
        VlRegisterResourceTable(table.data(), table.size());
    }
    void TearDown() override { VlUnregisterResourceTable(table.data()); }

    // The icon drawn on green: the colour of pixel (x, y).
    static COLORREF Drawn(HICON icon, int x, int y)
    {
        CDC dc;
        CBitmap target;
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(target.CreateBitmap(40, 40, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&target);
        dc.FillSolidRect(0, 0, 40, 40, kGreen);
        // With zero sizes and no DI_DEFAULTSIZE the icon is drawn at its own size, which the 40 x
        // 40 target must be able to hold.
        EXPECT_TRUE(DrawIconEx(dc.GetSafeHdc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
        const COLORREF c = dc.GetPixel(x, y);
        // The bitmap is destroyed before the DC, being declared after it, so it has to be
        // deselected first.
        dc.SelectObject(old);
        return c;
    }
    static HICON Load(WORD id, int cx, int cy)
    {
        return static_cast<HICON>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, cx, cy, 0));
    }

    std::vector<BYTE> small, large, group, broken, orphan;
    std::vector<VlResourceEntry> table;
};

TEST_F(IconResources, ThePictureOfTheAskedSizeIsChosenAndKeepsItsTransparency)
{
    struct Case {
        int size;
        COLORREF colour;
    } cases[] = {{16, kRed}, {32, kBlue}, {24, kBlue} /* the larger one, scaled down */};
    for (const Case& c : cases) {
        HICON icon = Load(kGroup, c.size, c.size);
        ASSERT_NE(icon, nullptr) << c.size;
        const SIZE size = VlGetIconSize(icon);
        EXPECT_EQ(size.cx, c.size);
        EXPECT_EQ(size.cy, c.size);
        EXPECT_EQ(Drawn(icon, c.size / 2, c.size / 2), c.colour) << c.size;
        EXPECT_EQ(Drawn(icon, c.size - 1, c.size - 1), c.colour) << c.size;
        if (c.size != 24) { // scaling blurs the edge of the clear pixel
            EXPECT_EQ(Drawn(icon, 0, 0), kGreen) << c.size;
        }
        EXPECT_TRUE(DestroyIcon(icon));
    }
    // The standard size is 32 x 32.
    HICON standard = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kGroup));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(VlGetIconSize(standard).cx, 32);
    EXPECT_EQ(Drawn(standard, 5, 5), kBlue);
    DestroyIcon(standard);
}

TEST_F(IconResources, MissingOrDamagedIconsGiveNothing)
{
    EXPECT_EQ(Load(7399, 16, 16), nullptr);           // no such group
    EXPECT_EQ(Load(kBroken, 16, 16), nullptr);        // group shorter than its count
    EXPECT_EQ(Load(kNoPicture, 16, 16), nullptr);     // the picture it names is missing
    // The id exists, but as an icon group, so asking for a bitmap must not find it.
    EXPECT_EQ(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(kGroup), IMAGE_BITMAP, 16, 16, 0), nullptr);
}

} // namespace
