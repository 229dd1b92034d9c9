// Frames drawn on a memory bitmap and looked at where a person would look: the lines along
// each edge, where they meet, the room a white line keeps, corner pieces and the gaps beside
// them, whole and cut tiles, and the pictures the style folders give to lines.
#include "forms/model/frame_style.h"

#include "controls/colour_chooser.h"
#include "pictures/image_file.h"
#include "pictures/picture_cache.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/forms/forms_fixture.h"
#include "values/terms/term_tables.h"

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

DecimalValue In(double inches)
{
    DecimalValue v(8);
    v.FromDouble(inches);
    return v;
}

class FrameDrawingTest : public FormsTest {
protected:
    static constexpr int W = 320, H = 220;

    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(target.CreateBitmap(W, H, 1, 32, nullptr));
        old = dc.SelectObject(&target);
        Clear();
        defaultColour = GetDefaultTextColour(&dc);
    }
    void TearDown() override
    {
        dc.SelectObject(old);
        FormsTest::TearDown();
    }
    void Clear() { dc.FillSolidRect(0, 0, W, H, kGrey); }
    // Draws the style into the frame rectangle at the same units per inch in x and y.
    void DrawAt(const CFrameStyle& style, const CRect& frame, int units)
    {
        style.Draw(&dc, frame, CRect(0, 0, W, H), CPoint(0, 0), style.GetInsets(units, units), units, units);
    }
    COLORREF At(int x, int y) const { return const_cast<CDC&>(dc).GetPixel(x, y); }

    struct Probe {
        int x, y;
        COLORREF colour;
        const char* what;
    };
    void Expect(std::initializer_list<Probe> probes)
    {
        for (const Probe& p : probes)
            EXPECT_EQ(At(p.x, p.y), p.colour) << p.what << " at (" << p.x << "," << p.y << ")";
    }

    CDC dc;
    CBitmap target;
    CBitmap* old = nullptr;
    COLORREF defaultColour = 0;
};

} // namespace

// "Frame - Single Line" at 300 units per inch: the line is 0.005 x 300 = 1.5, two units, on
// all four sides; inside it the page stays as it was.
TEST_F(FrameDrawingTest, SingleLineFrameIsTwoUnitsThickAt300UnitsPerInch)
{
    const CFrameStyle& single = *FindStandardFrameStyle("Frame - Single Line");
    EXPECT_EQ(single.GetInsets(300, 300), CRect(8, 8, 8, 8));
    DrawAt(single, CRect(0, 0, 300, 200), 300);
    Expect({
        {150, 0, 0, "top line"},       {150, 1, 0, "top line"},       {150, 2, kGrey, "below the top line"},
        {0, 100, 0, "left line"},      {1, 100, 0, "left line"},      {2, 100, kGrey, "right of the left line"},
        {299, 100, 0, "right line"},   {298, 100, 0, "right line"},   {297, 100, kGrey, "left of the right line"},
        {150, 199, 0, "bottom line"},  {150, 198, 0, "bottom line"},  {150, 197, kGrey, "above the bottom line"},
        {0, 0, 0, "top-left corner"},  {299, 199, 0, "bottom-right"}, {150, 100, kGrey, "the content"},
        {300, 100, kGrey, "outside"},
    });
}

// A line of 0.001 in at 96 units per inch (0.096 units) is still drawn one unit thick.
TEST_F(FrameDrawingTest, AThinLineIsDrawnOneUnitThick)
{
    CFrameStyle style;
    style.SetPlainFrame(In(0.001), In(0), kRed);
    DrawAt(style, CRect(10, 10, 110, 60), 96);
    Expect({{50, 10, kRed, "top"}, {50, 11, kGrey, "below the top"}, {10, 30, kRed, "left"},
            {11, 30, kGrey, "right of the left"}, {109, 30, kRed, "right"}, {50, 59, kRed, "bottom"}});
}

// "Separator Above - Single Line": only the top, across the whole width of the frame.
TEST_F(FrameDrawingTest, SeparatorAboveRunsTheFullWidthOfTheFrame)
{
    const CFrameStyle& separator = *FindStandardFrameStyle("Separator Above - Single Line");
    EXPECT_EQ(separator.GetInsets(96, 96), CRect(0, 2, 0, 0)); // 0.025 x 96 = 2.4
    DrawAt(separator, CRect(0, 0, 200, 100), 96);
    Expect({{0, 0, 0, "left end"}, {199, 0, 0, "right end"}, {100, 1, kGrey, "below the line"},
            {0, 50, kGrey, "no left line"}, {199, 50, kGrey, "no right line"}, {100, 99, kGrey, "no bottom line"}});
}

// "Frame - Double Line" at 100 units per inch: lines of 2, 5 (white) and 2 units. The white
// line keeps its room but is not painted while its transparent flag is on; the inner line
// meets its neighbours at the ends, so the lines form nested rectangles.
TEST_F(FrameDrawingTest, DoubleLineKeepsTheRoomOfItsWhiteLine)
{
    CFrameStyle style = *FindStandardFrameStyle("Frame - Double Line");
    EXPECT_EQ(style.GetInsets(100, 100), CRect(13, 13, 13, 13)); // 0.09 of lines + 0.04 pad
    const COLORREF ink = defaultColour;
    DrawAt(style, CRect(0, 0, 200, 150), 100);
    Expect({
        {100, 0, ink, "outer top line"},
        {100, 1, ink, "outer top line"},
        {100, 4, kGrey, "the white line is not painted"},
        {100, 7, ink, "inner top line"},
        {100, 8, ink, "inner top line"},
        {100, 9, kGrey, "inside the frame"},
        {1, 75, ink, "outer left line"},
        {4, 75, kGrey, "white left line"},
        {8, 75, ink, "inner left line"},
        {3, 3, kGrey, "between the corners of the two rectangles"},
        {7, 7, ink, "inner rectangle's corner"},
        {6, 7, kGrey, "left of the inner corner"},
        {192, 141, ink, "inner rectangle's bottom-right corner"},
    });

    Clear();
    style.m_lines[1].transparent = FALSE;
    DrawAt(style, CRect(0, 0, 200, 150), 100);
    Expect({{100, 4, kWhite, "opaque white top line"}, {4, 75, kWhite, "opaque white left line"},
            {100, 7, ink, "inner line"}});
}

// Corners of size 0 with gaps of 0.4 in: no corner piece, and every line stops 0.4 in short
// of each corner.
TEST_F(FrameDrawingTest, CornerGapsStopTheLinesShortOfTheCorners)
{
    CFrameStyle style;
    style.SetPlainFrame(In(0.1), In(0.1), kRed);
    for (CFrameStyle::Corner& c : style.m_corners)
        c.gapX = c.gapY = In(0.4);
    DrawAt(style, CRect(0, 0, 300, 200), 100);
    Expect({
        {39, 5, kGrey, "top line before the gap ends"},
        {40, 5, kRed, "top line starts"},
        {259, 5, kRed, "top line ends"},
        {260, 5, kGrey, "top line's right gap"},
        {5, 39, kGrey, "left line's top gap"},
        {5, 40, kRed, "left line starts"},
        {5, 159, kRed, "left line ends"},
        {5, 160, kGrey, "left line's bottom gap"},
        {5, 5, kGrey, "no corner piece"},
        {150, 195, kRed, "bottom line"},
    });
    // The standard style with such corners keeps the room of its lines and pad.
    EXPECT_EQ(InchesOf(FindStandardFrameStyle("Frame - Vivezud")->GetSideInset(4)), 0.5);
}

// "Frame - Triple Line With Hollow Corners" at 100: a hollow square of 10 units with bars of
// 0.02 in (2 units) in each corner; the lines begin after the corner and its 5-unit gap.
TEST_F(FrameDrawingTest, HollowCornersSitInTheCornersWithTheirGaps)
{
    const CFrameStyle& style = *FindStandardFrameStyle("Frame - Triple Line With Hollow Corners");
    const COLORREF ink = defaultColour;
    DrawAt(style, CRect(0, 0, 200, 150), 100);
    Expect({
        {0, 0, ink, "corner's outer edge"},
        {9, 9, ink, "corner's inner edge"},
        {5, 5, kGrey, "inside the hollow corner"},
        {1, 5, ink, "corner's left bar"},
        {12, 0, kGrey, "gap after the corner"},
        {15, 0, ink, "top line after the gap"},
        {184, 0, ink, "top line before the right gap"},
        {187, 0, kGrey, "gap before the right corner"},
        {195, 5, kGrey, "inside the top-right corner"},
        {199, 0, ink, "top-right corner"},
        {0, 12, kGrey, "gap below the corner"},
        {0, 15, ink, "left line below the gap"},
        {0, 149, ink, "bottom-left corner"},
        {5, 145, kGrey, "inside the bottom-left corner"},
    });
}

// A corner piece is drawn by the top edge even when the top side carries no frame, and its
// pad still sets the top inset.
TEST_F(FrameDrawingTest, ACornerIsDrawnOnAnUnframedSide)
{
    CFrameStyle style;
    style.m_bLeft = TRUE;
    style.m_lines[0].width = In(0.03);
    style.m_lines[0].colour = kBlue;
    style.m_corners[0].styleName = "Rectangle";
    style.m_corners[0].size = In(0.1);
    style.m_corners[0].colour = kRed;
    style.m_corners[0].padY = In(0.2);
    EXPECT_EQ(style.GetInsets(100, 100), CRect(3, 20, 0, 0));
    DrawAt(style, CRect(0, 0, 200, 150), 100);
    Expect({{0, 0, kRed, "corner"},
            {9, 9, kRed, "corner"},
            {5, 5, kGrey, "hollow"},
            {50, 0, kGrey, "no top line"},
            {1, 10, kBlue, "the left line starts below the corner"},
            {1, 9, kRed, "the corner's bar, not the line"},
            {199, 0, kGrey, "no top-right corner"}});
}

// Shape tiles along a top edge 5.3 tiles long: "Tiled (Whole)" draws five whole tiles
// centred on the line (from 1 to 51 of 0..53); "Tiled" starts at the left end and cuts the
// last tile.
TEST_F(FrameDrawingTest, WholeTilesAreCentredAndPlainTilesStartAtTheLeft)
{
    CFrameStyle style;
    style.m_bTop = TRUE;
    style.m_lines[0].width = In(0.1);
    style.m_lines[0].styleName = "Ellipse";
    style.m_lines[0].colour = kRed;
    const CRect frame(0, 0, 53, 30);

    style.m_lines[0].tiling = 1;
    DrawAt(style, frame, 100);
    Expect({{0, 5, kGrey, "before the first whole tile"},
            {6, 5, kRed, "first tile's centre"},
            {26, 5, kRed, "middle tile's centre"},
            {46, 5, kRed, "last tile's centre"},
            {52, 5, kGrey, "after the last whole tile"},
            {11, 0, kGrey, "between two tiles, at the top"}});

    Clear();
    style.m_lines[0].tiling = 2;
    DrawAt(style, frame, 100);
    Expect({{5, 5, kRed, "first tile at the left end"},
            {10, 0, kGrey, "between the first two tiles"},
            {52, 5, kRed, "the cut last tile"},
            {53, 5, kGrey, "nothing past the frame"}});
}

// Pictures of the style folders: a name's top-edge file serves the top edge and its plain
// file the other edges; the lookups are case-blind, a bitmap comes before a JPEG of the same
// name, and the names offered drop suffixes, duplicates and the shape names.
class FramePicturesTest : public FrameDrawingTest {
protected:
    void SetUp() override
    {
        FrameDrawingTest::SetUp();
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("vl-frames-" + std::to_string(rd()));
        std::filesystem::create_directories(folder / "BorderStyles");
        std::filesystem::create_directories(folder / "CornerStyles");
        savedProgramFolder = GetProgramFolder();
        SetProgramFolder(folder.string().c_str());
        ClearPictureCache();
    }
    void TearDown() override
    {
        ClearPictureCache();
        SetProgramFolder(savedProgramFolder);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        FrameDrawingTest::TearDown();
    }
    // A 10 x 10 picture of one colour at 100 dots per inch.
    void WritePicture(const char* sub, const char* name, COLORREF colour, int format = CImageFile::BMP)
    {
        CImageFile image;
        ASSERT_NE(image.Create(10, 10, 24), nullptr);
        image.SetResolution(100, 100);
        for (int y = 0; y < 10; ++y) {
            BYTE* row = image.GetRow(y);
            for (int x = 0; x < 10; ++x) {
                row[x * 3] = GetBValue(colour);
                row[x * 3 + 1] = GetGValue(colour);
                row[x * 3 + 2] = GetRValue(colour);
            }
        }
        ASSERT_TRUE(image.Save((folder / sub / name).string().c_str(), format));
    }
    void Touch(const char* sub, const char* name) { WritePicture(sub, name, kWhite); }
    CString PathIn(const char* sub, const char* name) const
    {
        return CString((folder / sub / name).string().c_str());
    }

    std::filesystem::path folder;
    CString savedProgramFolder;
};

TEST_F(FramePicturesTest, PictureFilesAreFoundByNameAndPosition)
{
    Touch("BorderStyles", "Ribbon_n.bmp");
    Touch("BorderStyles", "Ribbon.bmp");
    WritePicture("BorderStyles", "Leaf_n.jpg", kWhite, CImageFile::JPEG);
    Touch("BorderStyles", "Leaf_n.bmp");
    Touch("BorderStyles", "swirl_S.BMP");
    Touch("BorderStyles", "Solid.bmp");
    Touch("BorderStyles", "notes.txt");
    Touch("CornerStyles", "Scissors_nw.bmp");
    struct Case {
        const char* name;
        int position;
        CString expected;
    } cases[] = {
        {"Ribbon", 1, PathIn("BorderStyles", "Ribbon_n.bmp")}, // the top edge has a file of its own
        {"Ribbon", 2, PathIn("BorderStyles", "Ribbon.bmp")},   // the others take the plain one
        {"ribbon", 4, PathIn("BorderStyles", "Ribbon.bmp")},   // names are compared without case
        {"Leaf", 1, PathIn("BorderStyles", "Leaf_n.bmp")},     // bitmaps before JPEG
        {"Leaf", 2, ""},                                   // nothing for the other edges
        {"Swirl", 2, PathIn("BorderStyles", "swirl_S.BMP")},
        {"notes", 1, ""}, // not a picture file
        {"Missing", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FindBorderStylePicture(c.name, c.position), c.expected) << c.name << " " << c.position;
    EXPECT_STREQ(FindCornerStylePicture("Scissors", 6), PathIn("CornerStyles", "Scissors_nw.bmp"));
    EXPECT_STREQ(FindCornerStylePicture("Scissors", 5), "");

    CStringArray names;
    ListBorderStylePictures(names);
    const char* expected[] = {"Ellipse", "Hollow Ellipse", "Leaf", "Rectangle", "Ribbon", "Solid", "swirl"};
    ASSERT_EQ(names.GetSize(), INT_PTR(std::size(expected)));
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        EXPECT_STREQ(names[i], expected[i]) << i;
    ListCornerStylePictures(names);
    ASSERT_EQ(names.GetSize(), 5);
    EXPECT_STREQ(names[3], "Scissors");
}

// A picture line: the top edge is tiled with the red top-edge picture, the left edge with
// the blue plain picture, drawn last over the corner square where the two meet; nothing
// keeps a reference on the cache afterwards.
TEST_F(FramePicturesTest, PictureLinesAreTiledAlongTheirEdges)
{
    WritePicture("BorderStyles", "Dots_n.bmp", kRed);
    WritePicture("BorderStyles", "Dots.bmp", kBlue);
    CFrameStyle style;
    style.m_bTop = style.m_bLeft = TRUE;
    style.m_lines[0].width = In(0.1);
    style.m_lines[0].styleName = "Dots";
    style.m_lines[0].dpi = 100;
    style.m_lines[0].transparent = FALSE;
    DrawAt(style, CRect(0, 0, 200, 150), 100);
    Expect({{5, 5, kBlue, "the left edge covers the corner square"},
            {15, 5, kRed, "top edge's second tile"},
            {195, 5, kRed, "top edge's last tile"},
            {5, 50, kBlue, "left edge"},
            {5, 149, kBlue, "left edge's end"},
            {50, 50, kGrey, "inside"},
            {195, 50, kGrey, "no right edge"}});
    for (int slot = 0; slot < PictureCacheSlotCount(); ++slot)
        EXPECT_EQ(PictureCacheReferences(slot), 0) << slot;

    // A name no folder knows draws nothing, but the line keeps its room.
    Clear();
    style.m_lines[0].styleName = "Nowhere";
    DrawAt(style, CRect(0, 0, 200, 150), 100);
    EXPECT_EQ(At(5, 5), kGrey);
    EXPECT_EQ(style.GetInsets(100, 100), CRect(10, 10, 0, 0));
}

// The sixty standard styles with the pictures the program ships: every picture a style
// names is there for every edge and corner that draws it, and the style draws ink along
// each line of each framed side, none in its white lines, a piece in each corner that
// has one, and nothing in the middle.
class ShippedFramePicturesTest : public FrameDrawingTest {
protected:
    static constexpr int kUnits = 100;
    static constexpr int kWidth = 560, kHeight = 460;
    void SetUp() override
    {
        FrameDrawingTest::SetUp();
        ASSERT_TRUE(page.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(sheet.CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
        oldSheet = page.SelectObject(&sheet);
        savedProgramFolder = GetProgramFolder();
        const std::filesystem::path frames =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources" / "frames";
        SetProgramFolder(frames.string().c_str());
        ClearPictureCache();
    }
    void TearDown() override
    {
        ClearPictureCache();
        SetProgramFolder(savedProgramFolder);
        page.SelectObject(oldSheet);
        FrameDrawingTest::TearDown();
    }
    // Takes the drawn sheet's pixels (blue, green, red, unused).
    void ReadSheet()
    {
        pixels.assign(std::size_t(kWidth) * kHeight * 4, 0);
        ASSERT_EQ(sheet.GetBitmapBits(DWORD(pixels.size()), pixels.data()), pixels.size());
    }
    // Pixels of r that are not the grey background.
    int Ink(const CRect& r) const
    {
        int n = 0;
        for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, kHeight); ++y)
            for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, kWidth); ++x) {
                const BYTE* p = &pixels[(std::size_t(y) * kWidth + x) * 4];
                n += p[0] != GetBValue(kGrey) || p[1] != GetGValue(kGrey) || p[2] != GetRValue(kGrey);
            }
        return n;
    }
    std::vector<BYTE> pixels;

    CDC page;
    CBitmap sheet;
    CBitmap* oldSheet = nullptr;
    CString savedProgramFolder;
};

TEST_F(ShippedFramePicturesTest, EveryStandardStyleDrawsWhatItsRowSays)
{
    ASSERT_TRUE(std::filesystem::is_directory(std::string(GetBorderStyleFolder())));
    const CRect frame(10, 10, kWidth - 10, kHeight - 10);
    auto units = [](const DecimalValue& inches) { return int(inches.ToDouble() * kUnits + 0.5); };
    for (int row = 0; row < GetStandardFrameStyleCount(); ++row) {
        const CFrameStyle& style = GetStandardFrameStyle(row);
        SCOPED_TRACE(GetStandardFrameStyleName(row).GetString());
        const BOOL sides[4] = {style.m_bTop, style.m_bBottom, style.m_bRight, style.m_bLeft};
        for (const CFrameStyle::Line& line : style.m_lines) {
            if (line.width.ToDouble() <= 0 || FindFrameShape(line.styleName, nullptr))
                continue;
            for (int position = 1; position <= 4; ++position)
                if (sides[position - 1]) {
                    EXPECT_FALSE(FindBorderStylePicture(line.styleName, position).IsEmpty())
                        << line.styleName.GetString() << " at " << position;
                }
        }
        static const int kCornerPositions[4] = {6, 5, 8, 7};
        for (int c = 0; c < 4; ++c) {
            const CFrameStyle::Corner& corner = style.m_corners[c];
            if (corner.size.ToDouble() > 0 && !FindFrameShape(corner.styleName, nullptr)) {
                EXPECT_FALSE(FindCornerStylePicture(corner.styleName, kCornerPositions[c]).IsEmpty())
                    << corner.styleName.GetString();
            }
        }

        page.FillSolidRect(0, 0, kWidth, kHeight, kGrey);
        const CRect insets = style.GetInsets(kUnits, kUnits);
        style.Draw(&page, frame, CRect(0, 0, kWidth, kHeight), CPoint(0, 0), insets, kUnits, kUnits);
        ReadSheet();
        // Along the middle third of each framed side, line by line from the outside in.
        for (int side = 0; side < 4; ++side) {
            if (!sides[side])
                continue;
            int depth = 0;
            for (const CFrameStyle::Line& line : style.m_lines) {
                const int thick = std::max(1, units(line.width));
                if (line.width.ToDouble() <= 0)
                    continue;
                CRect strip;
                const int l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
                const int w3 = frame.Width() / 3, h3 = frame.Height() / 3;
                switch (side) {
                case 0:
                    strip = CRect(l + w3, t + depth, r - w3, t + depth + thick);
                    break;
                case 1:
                    strip = CRect(l + w3, b - depth - thick, r - w3, b - depth);
                    break;
                case 2:
                    strip = CRect(r - depth - thick, t + h3, r - depth, b - h3);
                    break;
                default:
                    strip = CRect(l + depth, t + h3, l + depth + thick, b - h3);
                    break;
                }
                if (line.colour == kWhite && FindFrameShape(line.styleName, nullptr)) {
                    EXPECT_EQ(Ink(strip), 0) << "white line " << depth << " on side " << side;
                } else {
                    EXPECT_GT(Ink(strip), strip.Width() * strip.Height() / 20)
                        << line.styleName.GetString() << " at depth " << depth << " on side " << side;
                }
                depth += thick;
            }
        }
        for (int c = 0; c < 4; ++c) {
            const int size = units(style.m_corners[c].size);
            if (size <= 0)
                continue;
            const int x = (c == 1 || c == 3) ? frame.right - size : frame.left;
            const int y = c >= 2 ? frame.bottom - size : frame.top;
            EXPECT_GT(Ink(CRect(x, y, x + size, y + size)), size * size / 50) << "corner " << c;
        }
        const CPoint middle = frame.CenterPoint();
        EXPECT_EQ(Ink(CRect(middle.x - 60, middle.y - 50, middle.x + 60, middle.y + 50)), 0);
    }
}
