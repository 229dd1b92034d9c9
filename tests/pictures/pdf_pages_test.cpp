// PDF pages rendered by pdftoppm and kept in the private disk cache; the program runner.
#include "pictures/pdf_pages.h"
#include "pictures/picture_object.h"
#include "platform/drawing/printing.h"
#include "platform/files/process.h"
#include "tests/pictures/picture_fixtures.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {
// One page of 72 x 72 points: the left half red, the right half white.
std::vector<BYTE> MakePdf()
{
    const std::string content = "1 0 0 rg 0 0 36 72 re f\n";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        char line[32];
        std::snprintf(line, sizeof(line), "%010zu 00000 n \n", o);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return std::vector<BYTE>(pdf.begin(), pdf.end());
}

COLORREF PixelOf(CPictureObject& picture, int x, int y, int w, int h)
{
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    CRect box(0, 0, w, h);
    picture.Draw(&dc, &box, &box, CPoint(0, 0));
    COLORREF c = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return c;
}
} // namespace

class PdfPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (FindPdfRenderer().IsEmpty())
            GTEST_SKIP() << "pdftoppm is not installed (scripts/install-deps installs poppler-utils)";
        SetPictureDiskCacheFolder(m_cache.Path(""));
        PdfCaching = 1;
        ASSERT_TRUE(fixtures::WriteBytes(m_folder.Path("report.pdf"), MakePdf()));
    }
    void TearDown() override { SetPictureDiskCacheFolder(nullptr); }
    fixtures::TempFolder m_folder, m_cache;
};

TEST_F(PdfPagesTest, APageIsRenderedCachedAndReadFromTheCache)
{
    const CString pdf = m_folder.Path("report.pdf");
    CPictureObject picture;
    ASSERT_TRUE(picture.Load(pdf, 60, 60, 1.0, 24, 1, 0, kNoRecolour, 0.0, 0));
    EXPECT_EQ(picture.GetDescription(), "PDF File");
    EXPECT_EQ(PixelOf(picture, 10, 30, 60, 60), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(picture, 50, 30, 60, 60), RGB(255, 255, 255));

    CString sig, bmp, line;
    ASSERT_TRUE(PictureDiskCacheKey(sig, bmp, line, pdf, 60, 60, 24, 1, 0, kNoRecolour, 0.0, 0));
    EXPECT_TRUE(bmp.Find(m_cache.Path("_vl_cache_")) == 0);
    EXPECT_EQ(bmp.Right(15), "_60_60_25_1.bmp");
    std::vector<BYTE> cached = fixtures::ReadBytes(bmp);
    ASSERT_FALSE(cached.empty());

    // The second load comes from the cache: with no renderer it still succeeds.
    const CString saved = WinRastorelPath;
    const CString path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    WinRastorelPath = "";
    CPictureObject again;
    EXPECT_TRUE(again.Load(pdf, 60, 60, 1.0, 24, 1, 0, RGB(0, 0, 255), 0.5, 0));
    // Faded once, as a freshly rendered page would be.
    EXPECT_EQ(PixelOf(again, 10, 30, 60, 60), RGB(255, 127, 127));

    // A cached bitmap this program did not write is not trusted.
    cached[cached.size() - 1] ^= 0xFF;
    ASSERT_TRUE(fixtures::WriteBytes(bmp, cached));
    CPictureObject tampered;
    EXPECT_FALSE(tampered.Load(pdf, 60, 60, 1.0, 24, 1, 0, kNoRecolour, 0.0, 0));
    setenv("PATH", path, 1);
    WinRastorelPath = saved;
}

TEST_F(PdfPagesTest, MessagesOfFailedConversions)
{
    CPdfPageBitmap holder;
    EXPECT_EQ(PdfPageToBitmap(holder, "", 10, 10, 24, 1, 0, kNoRecolour, 0, 0), "PDF filename missing");
    EXPECT_EQ(PdfPageToBitmap(holder, m_folder.Path("page.txt"), 10, 10, 24, 1, 0, kNoRecolour, 0, 0),
              "PDF extension expected");
    CString missing = PdfPageToBitmap(holder, m_folder.Path("a.pdf"), 10, 10, 24, 1, 0, kNoRecolour, 0, 0);
    EXPECT_EQ(missing.Find("Cannot access PDF file"), 0) << missing.GetString();
    // A page that does not exist: the renderer writes nothing.
    CString noPage = PdfPageToBitmap(holder, m_folder.Path("report.pdf"), 10, 10, 24, 1, 5, kNoRecolour, 0, 0);
    EXPECT_EQ(noPage.Find("PDF page conversion failed - "), 0) << noPage.GetString();
    EXPECT_EQ(holder.Get(), nullptr);
}

// A form's stored resolution and magnification may be anything a settings string reads: at
// 600 dpi a magnification of 4,294,967,295 % asks for 2.6e10 pixels, and a resolution of
// -2,147,483,647 for as many below none; either is refused as out of range, as 16,385 pixels
// are, and nothing is drawn. A page of a size it takes still comes.
TEST_F(PdfPagesTest, APageSizeBeyondWhatTheRendererTakesEitherWayIsRefused)
{
    const CString pdf = m_folder.Path("report.pdf");
    struct Case {
        const char* what;
        int resolution;
        double scale;
        bool loads;
    } const cases[] = {
        {"the largest magnification", 600, 42949672.95, false},
        {"the most negative resolution", -2147483647, 1.0, false},
        {"a negative resolution, magnified", -2147483647, 42949672.95, false},
        {"one pixel past the largest", 16385, 1.0, false},
        {"sixty pixels", 60, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPictureObject picture;
        EXPECT_EQ(bool(picture.Load(pdf, c.resolution, c.resolution, c.scale, 24, 1, 0, kNoRecolour, 0.0, 0)), c.loads);
    }
}

TEST(PdfPageLists, PageSpecToPageIndex)
{
    const struct {
        int n;
        const char* list;
        int page;
    } cases[] = {{3, "", 3},      {0, "1-3,7", 0}, {2, "1-3,7", 2}, {3, "1-3,7", 6}, {4, "1-3,7", -1},
                 {2, "5-", 6},    {0, "3-1", -1},  {0, "x-4", -1},  {1, "(2),(4-5)", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(PageSpecToPageIndex(c.n, c.list), c.page) << c.n << " " << c.list;
}

TEST(ProgramRunner, ArgumentsAreNeverReadByAShell)
{
    fixtures::TempFolder folder;
    CStringArray args;
    args.Add("touch");
    args.Add(folder.Path("a b; touch c"));
    int code = -1;
    ASSERT_EQ(VlRunProgram("touch", args, nullptr, 20000, &code, nullptr), VlProgramOutcome::Finished);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fixtures::ReadBytes(folder.Path("a b; touch c")).size() > 0); // exists, empty
    EXPECT_TRUE(std::fopen(folder.Path("a b; touch c"), "rb") != nullptr);
    EXPECT_TRUE(std::fopen(folder.Path("c"), "rb") == nullptr);
}

TEST(ProgramRunner, AProgramOverItsTimeIsKilled)
{
    CStringArray args;
    args.Add("sleep");
    args.Add("90");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(VlRunProgram("sleep", args, nullptr, 150, nullptr, nullptr), VlProgramOutcome::TimedOut);
    // Killed, not waited for: far sooner than the program's own minute and a half.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(VlRunProgram("no-such-program-of-vellory", args, nullptr, 150, nullptr, nullptr),
              VlProgramOutcome::NotStarted);
}

// A two-colour picture is drawn as ink on a transparent ground. On a printed page the
// page's own colour must show through where the picture is white (it printed black).
TEST_F(PdfPagesTest, ATwoColourPicturePrintsItsInkAndLetsThePageShowThrough)
{
    CImageFile image;
    image.Create(8, 8, 1);
    image.SetPaletteEntry(0, RGBQUAD{0, 0, 0, 0});
    image.SetPaletteEntry(1, RGBQUAD{255, 255, 255, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.SetPixelIndex(x, y, x < 4 ? 0 : 1);
    const std::vector<BYTE> bw = fixtures::SaveToBytes(image, CImageFile::BMP);
    CPictureObject mark;
    ASSERT_TRUE(mark.LoadFromMemory(bw.data(), bw.size(), 96, 96, 1.0, RGB(255, 0, 0), 0.0, 1));

    const CString pdf = m_folder.Path("printed.pdf");
    DEVMODE dm = VlDefaultDevMode("PDF");
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmPrintQuality = dm.dmYResolution = 300;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", nullptr, &dm));
    DOCINFO di{sizeof(DOCINFO), "Mark", pdf, nullptr, 0};
    ASSERT_GT(dc.StartDoc(&di), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.FillSolidRect(0, 0, 600, 600, RGB(0, 128, 0));
    CRect box(100, 100, 500, 500);
    ASSERT_TRUE(mark.Draw(&dc, &box, &box, CPoint(0, 0)));
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);

    // The page rendered at 165 x 234 pixels, A4 at 20 dots per inch: a fifteenth of the
    // printer's 300.
    const CSize size(165, 234);
    CPictureObject page;
    ASSERT_TRUE(page.Load(pdf, size.cx, size.cy, 1.0, 24, 1, 0, kNoRecolour, 0.0, 0));
    auto near = [](COLORREF c, COLORREF want) {
        return std::abs(GetRValue(c) - GetRValue(want)) < 40 && std::abs(GetGValue(c) - GetGValue(want)) < 40 &&
               std::abs(GetBValue(c) - GetBValue(want)) < 40;
    };
    const COLORREF ink = PixelOf(page, 200 / 15, 300 / 15, size.cx, size.cy);
    const COLORREF ground = PixelOf(page, 400 / 15, 300 / 15, size.cx, size.cy);
    const COLORREF outside = PixelOf(page, 550 / 15, 300 / 15, size.cx, size.cy);
    EXPECT_TRUE(near(ink, RGB(255, 0, 0))) << std::hex << ink;
    EXPECT_TRUE(near(ground, RGB(0, 128, 0))) << std::hex << ground;
    EXPECT_TRUE(near(outside, RGB(0, 128, 0))) << std::hex << outside;
}
