// What a text engine asks of a context besides plain text output: advances per
// character, outlines of text as paths, rotated text, a measuring context of a
// chosen resolution that keeps an object for exactly its own life, and picture
// files read with size limits.
#include "platform/drawing/dc.h"
#include "platform/drawing/picture_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateBitmap(W, H, 1, 32, nullptr));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, W, H, kWhite);
        LOGFONT lf{};
        lf.lfHeight = -20;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Arial");
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        old = dc.SelectObject(&font);
    }
    void TearDown() override
    {
        dc.SelectObject(old);
        dc.DeleteDC();
    }
    CRect Ink() const
    {
        CRect r(W, H, -1, -1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (dc.GetPixel(x, y) != kWhite) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    static constexpr int W = 200, H = 200;
    CDC dc;
    CBitmap bitmap;
    CFont font;
    CFont* old = nullptr;
};

TEST_F(TextMeasure, CharacterPlacementGivesEachCharactersAdvance)
{
    const char* text = "Wavy lines";
    int n = static_cast<int>(std::strlen(text));
    std::vector<int> dx(static_cast<std::size_t>(n), -1);
    GCP_RESULTS r{};
    r.lStructSize = sizeof(r);
    r.lpDx = dx.data();
    r.nGlyphs = static_cast<UINT>(n);
    DWORD extent = dc.GetCharacterPlacement(text, n, 0, &r, 0);
    ASSERT_NE(extent, 0u);
    EXPECT_EQ(r.nGlyphs, static_cast<UINT>(n));
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        int w = 0;
        ASSERT_TRUE(dc.GetCharWidth(static_cast<BYTE>(text[i]), static_cast<BYTE>(text[i]), &w));
        EXPECT_EQ(dx[static_cast<std::size_t>(i)], w) << i;
        sum += w;
    }
    EXPECT_EQ(static_cast<int>(extent & 0xFFFF), sum);
    // Too small a width array is refused rather than overrun.
    r.nGlyphs = 3;
    EXPECT_EQ(dc.GetCharacterPlacement(text, n, 0, &r, 0), 0u);
}

TEST_F(TextMeasure, AbcWidthsAddUpToTheAdvance)
{
    std::vector<ABC> abc(95);
    std::vector<int> widths(95);
    ASSERT_TRUE(dc.GetCharABCWidths(32, 126, abc.data()));
    ASSERT_TRUE(dc.GetCharWidth(32, 126, widths.data()));
    for (int i = 0; i < 95; ++i)
        EXPECT_EQ(abc[i].abcA + static_cast<int>(abc[i].abcB) + abc[i].abcC, widths[i]) << char(32 + i);
}

TEST_F(TextMeasure, TextCapturedAsPathLiesWhereTheTextWouldBe)
{
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1); // no path yet
    ASSERT_TRUE(dc.BeginPath());
    dc.TextOut(20, 30, "Ox", 2);
    ASSERT_TRUE(dc.EndPath());
    int n = dc.GetPath(nullptr, nullptr, 0);
    ASSERT_GT(n, 4);
    std::vector<POINT> pts(static_cast<std::size_t>(n));
    std::vector<BYTE> types(static_cast<std::size_t>(n));
    EXPECT_EQ(dc.GetPath(pts.data(), types.data(), n - 1), -1);
    ASSERT_EQ(dc.GetPath(pts.data(), types.data(), n), n);
    EXPECT_EQ(types[0], PT_MOVETO);
    CSize ext = dc.GetTextExtent("Ox", 2);
    for (const POINT& p : pts) {
        EXPECT_GE(p.x, 19);
        EXPECT_LE(p.x, 21 + ext.cx);
        EXPECT_GE(p.y, 29);
        EXPECT_LE(p.y, 31 + ext.cy);
    }
    // Nothing was drawn while capturing; filling the path inks the letters.
    EXPECT_EQ(Ink().right, -1);
    CBrush black(kBlack);
    dc.SelectObject(&black);
    ASSERT_TRUE(dc.FillPath());
    CRect ink = Ink();
    EXPECT_GE(ink.left, 19);
    EXPECT_LE(ink.right, 21 + ext.cx);
}

TEST_F(TextMeasure, EscapementTurnsTextUpwards)
{
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfEscapement = lf.lfOrientation = 900;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont up;
    ASSERT_TRUE(up.CreateFontIndirect(&lf));
    dc.SelectObject(&up);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(50, 180, "Rotated", 7);
    dc.SelectObject(&font);
    CRect ink = Ink();
    CSize ext = dc.GetTextExtent("Rotated", 7);
    // Reads bottom to top: as tall as the text is long, with its top edge to the
    // left.
    EXPECT_NEAR(ink.Height(), ext.cx, 3);
    EXPECT_LT(ink.Width(), ext.cy + 1);
    EXPECT_LE(ink.bottom, 181);
    EXPECT_GE(ink.left, 49);
}

class Owned : public CObject {
public:
    explicit Owned(int* deaths) : m_deaths(deaths) {}
    ~Owned() override { ++*m_deaths; }
    int* m_deaths;
};

TEST(PresetResolution, ReportsItsResolutionAndOwnsItsFontCache)
{
    int deaths = 0;
    {
        CPresetResolutionDC dc;
        EXPECT_FALSE(dc.Create(0, 75));
        ASSERT_TRUE(dc.Create(75, 150));
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 75);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 150);
        EXPECT_EQ(dc.GetResolutionX(), 75);
        dc.SetFontCache(new Owned(&deaths));
        dc.SetFontCache(new Owned(&deaths)); // replacing deletes the first
        EXPECT_EQ(deaths, 1);
        // It measures like any context.
        CFont f;
        ASSERT_TRUE(f.CreatePointFont(100, "Times New Roman", &dc));
        dc.SelectObject(&f);
        EXPECT_GT(dc.GetTextExtent("Measure", 7).cx, 0);
        dc.SelectStockObject(SYSTEM_FONT);
    }
    EXPECT_EQ(deaths, 2);
}

// A 24-bit BMP file of the given size whose stored pixels (when any) are all
// one colour.
std::string Bmp(int width, int height, bool withPixels, COLORREF colour)
{
    int row = ((width * 24 + 31) / 32) * 4;
    std::string s(54, '\0');
    auto put32 = [&](int at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            s[static_cast<std::size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    s[0] = 'B';
    s[1] = 'M';
    put32(2, static_cast<unsigned>(54 + static_cast<long long>(row) * height)); // wraps for huge headers, as a file would
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<unsigned>(width));
    put32(22, static_cast<unsigned>(height));
    s[26] = 1;
    s[28] = 24;
    if (withPixels)
        for (int y = 0; y < height; ++y) {
            std::string r(static_cast<std::size_t>(row), '\0');
            for (int x = 0; x < width; ++x) {
                r[static_cast<std::size_t>(3 * x)] = static_cast<char>(GetBValue(colour));
                r[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(GetGValue(colour));
                r[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(GetRValue(colour));
            }
            s += r;
        }
    return s;
}

std::string WriteTemp(const char* name, const std::string& bytes)
{
    std::string path = std::string(::testing::TempDir()) + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

TEST(PictureFile, ReadsAPictureAndRefusesBadOnes)
{
    std::string good = WriteTemp("vl_pic_good.bmp", Bmp(3, 2, true, RGB(10, 200, 30)));
    HBITMAP h = VlLoadPictureFile(good.c_str());
    ASSERT_NE(h, nullptr);
    CBitmap* bmp = CBitmap::FromHandle(h);
    BITMAP info{};
    bmp->GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(bmp);
    EXPECT_EQ(dc.GetPixel(2, 1), RGB(10, 200, 30));
    dc.DeleteDC();
    DeleteObject(h);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"vl_pic_truncated.bmp", Bmp(40, 40, true, 0).substr(0, 30), "picture header damaged"},
        // The decoder itself will not give a size this large: refused before any
        // pixel.
        {"vl_pic_huge.bmp", Bmp(30000, 30000, false, 0), "picture header damaged"},
        {"vl_pic_wide.bmp", Bmp(20000, 1, false, 0), "picture too large"},
        {"vl_pic_text.bmp", "this is no picture", "not a picture that can be read"},
    };
    for (const Case& c : cases) {
        CString why;
        std::string path = WriteTemp(c.name, c.bytes);
        EXPECT_EQ(VlLoadPictureFile(path.c_str(), &why), nullptr) << c.name;
        EXPECT_STREQ(why, c.reason) << c.name;
    }
    CString why;
    EXPECT_EQ(VlLoadPictureFile((std::string(::testing::TempDir()) + "vl_no_such.bmp").c_str(), &why), nullptr);
    EXPECT_STREQ(why, "file not found");
    EXPECT_EQ(VlLoadPictureFile(nullptr, &why), nullptr);
}

} // namespace

namespace {
// Text is drawn and measured in the font selected now, at the mapping's scale now: after
// another font, after the same font again, after a font deleted and another made in its
// place, and after the mapping doubles the size.
TEST_F(TextMeasure, TextFollowsTheSelectedFontAndTheMappingsScale)
{
    const CSize twenty = dc.GetTextExtent("Vivezud");
    ASSERT_GT(twenty.cx, 20);
    LOGFONT lf{};
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = -40;
    CFont large;
    ASSERT_TRUE(large.CreateFontIndirect(&lf));
    dc.SelectObject(&large);
    const CSize forty = dc.GetTextExtent("Vivezud");
    EXPECT_NEAR(forty.cx, 2 * twenty.cx, 3);
    EXPECT_NEAR(forty.cy, 2 * twenty.cy, 3);
    dc.SelectObject(&font);
    EXPECT_EQ(dc.GetTextExtent("Vivezud"), twenty);
    // A font made where a deleted one was.
    large.DeleteObject();
    lf.lfHeight = -10;
    CFont small;
    ASSERT_TRUE(small.CreateFontIndirect(&lf));
    dc.SelectObject(&small);
    EXPECT_NEAR(dc.GetTextExtent("Vivezud").cx, twenty.cx / 2, 2);
    dc.SelectObject(&font);

    dc.TextOut(5, 5, "Hy");
    const CRect plain = Ink();
    dc.FillSolidRect(0, 0, W, H, kWhite);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    dc.TextOut(5, 5, "Hy");
    dc.SetMapMode(MM_TEXT);
    const CRect doubled = Ink();
    ASSERT_FALSE(plain.IsRectEmpty());
    EXPECT_NEAR(doubled.Height(), 2 * plain.Height(), 3);
    EXPECT_NEAR(doubled.Width(), 2 * plain.Width(), 3);
}

TEST_F(TextMeasure, WrappedTextFitsTheWidthItWasMeasuredAt)
{
    const char* text = "** error: unable to display no_such_picture.bmp";
    // Widths above the longest word, which would widen the block.
    for (int width : {190, 230, 300, 380}) {
        CRect measured(0, 0, width, 0);
        dc.DrawText(text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        // Measured again at its own width the block keeps its lines.
        CRect again(0, 0, measured.Width(), 0);
        dc.DrawText(text, -1, &again, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        EXPECT_EQ(again.Height(), measured.Height()) << width;
        EXPECT_EQ(again.Width(), measured.Width()) << width;
    }
}
} // namespace

namespace {
TEST_F(TextMeasure, WidthArraysPlaceEachCharacter)
{
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 10, "lll", 3);
    CRect natural = Ink();
    dc.FillSolidRect(0, 0, W, H, kWhite);
    const int widths[3] = {40, 40, 40};
    ASSERT_TRUE(dc.ExtTextOut(10, 10, 0, nullptr, "lll", 3, widths));
    CRect spread = Ink();
    // The last "l" starts 80 units after the first.
    EXPECT_NEAR(spread.Width(), natural.Width() + 80 - 2 * dc.GetTextExtent("l", 1).cx, 2);
    EXPECT_EQ(spread.left, natural.left);
}
} // namespace

namespace {
// A bitmap of a printer's resolution with a report line's font (10 point at 600 dpi is 83
// pixels high) and a screen font, as a report's text is drawn on it.
class PrinterResolutionText : public ::testing::Test {
protected:
    static constexpr int W = 1200, H = 140;
    static constexpr const char* kLine = "Meadowbank Sorrel 1234";
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateBitmap(W, H, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, W, H, kWhite);
    }
    void TearDown() override
    {
        dc.SelectObject(old);
        dc.DeleteDC();
    }
    void UseFont(int height)
    {
        LOGFONT lf{};
        lf.lfHeight = height;
        std::strcpy(lf.lfFaceName, "Arial");
        font = std::make_unique<CFont>();
        ASSERT_TRUE(font->CreateFontIndirect(&lf));
        dc.SelectObject(font.get());
    }
    // The inked box and the number of pixels more than half inked (edges drawn with or
    // without smoothing then count alike).
    CRect Ink(int& pixels) const
    {
        CRect r(W, H, -1, -1);
        pixels = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (const COLORREF c = dc.GetPixel(x, y); c != kWhite) {
                    pixels += GetRValue(c) < 128;
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    std::unique_ptr<CFont> font;
};

// The large line lands where its outline fills: the same box within a pixel or two, about
// the same ink, in the text colour.
TEST_F(PrinterResolutionText, LandsWhereItsOutlineFills)
{
    UseFont(-83);
    dc.SetTextColor(RGB(0, 0, 160));
    ASSERT_TRUE(dc.BeginPath());
    dc.TextOut(20, 20, kLine, int(std::strlen(kLine)));
    ASSERT_TRUE(dc.EndPath());
    CBrush blue(RGB(0, 0, 160));
    dc.SelectObject(&blue);
    ASSERT_TRUE(dc.FillPath());
    int outlinePixels = 0;
    const CRect outline = Ink(outlinePixels);
    ASSERT_GT(outline.Width(), 600);
    ASSERT_GT(outline.Height(), 50);

    dc.FillSolidRect(0, 0, W, H, kWhite);
    dc.TextOut(20, 20, kLine, int(std::strlen(kLine)));
    int textPixels = 0;
    const CRect text = Ink(textPixels);
    EXPECT_NEAR(text.left, outline.left, 2);
    EXPECT_NEAR(text.top, outline.top, 2);
    EXPECT_NEAR(text.right, outline.right, 2);
    EXPECT_NEAR(text.bottom, outline.bottom, 2);
    EXPECT_NEAR(double(textPixels), double(outlinePixels), 0.1 * outlinePixels);
    // The stem of the "M" is solid text colour.
    bool solid = false;
    for (int x = text.left; x < text.left + 20 && !solid; ++x)
        solid = dc.GetPixel(x, (text.top + text.bottom) / 2) == RGB(0, 0, 160);
    EXPECT_TRUE(solid);
}
} // namespace
