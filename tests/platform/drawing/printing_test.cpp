// Printing to the built-in PDF printer and the printer settings block.
#include "platform/drawing/printing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Prints to PDF files and inspects them, and checks the saved form of the printer settings. A
// print runs through CreateDC, StartDoc, StartPage, EndPage and EndDoc, or ends early with
// AbortDoc; the tests follow this order and also step out of it to see the error. TempFile builds
// the output paths and needs VELLORY_TEST_TMP to be set, since a null pointer cannot become a
// std::string.
std::string TempFile(const char* name) { return std::string(std::getenv("VELLORY_TEST_TMP")) + "/" + name; }

// Searches the raw bytes for the page marker and skips "/Type /Pages", the node that groups pages:
// two page objects and one such node give 2. It relies on that exact spacing and on page objects
// being stored uncompressed. A file that cannot be opened counts as 0.
int CountPdfPages(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    const std::string key = "/Type /Page";
    for (std::size_t pos = data.find(key); pos != std::string::npos; pos = data.find(key, pos + 1))
        if (pos + key.size() < data.size() && data[pos + key.size()] != 's')
            ++pages;
    return pages;
}

TEST(Printing, PdfPrinterIsAlwaysListed)
{
    auto printers = VlEnumPrinters();
    ASSERT_FALSE(printers.empty());
    // Only the last entry is fixed, so other printers may be listed before it.
    EXPECT_EQ(printers.back().name, "PDF");
    EXPECT_TRUE(printers.back().isPdf);
    EXPECT_TRUE(VlPrinterExists("PDF"));
    EXPECT_FALSE(VlPrinterExists("No Such Printer"));
    EXPECT_FALSE(VlGetDefaultPrinterName().IsEmpty());
}

TEST(Printing, TwoPagesGiveATwoPagePdf)
{
    std::string file = TempFile("two.pdf");
    DEVMODE dm = VlDefaultDevMode("PDF");
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmPrintQuality = dm.dmYResolution = 300;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", nullptr, &dm));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 2480, 2); // 210 mm at 300 dpi
    EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 210, 1);
    // CreateDC was given no output, so the file comes from here. The structure only points into
    // file, which must outlive the print.
    DOCINFO di{sizeof(DOCINFO), "Test", file.c_str(), nullptr, 0};
    ASSERT_GT(dc.StartDoc(&di), 0);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.TextOut(100, 100, "Page");
        dc.Rectangle(50, 50, 500, 500);
        ASSERT_GT(dc.EndPage(), 0);
    }
    EXPECT_EQ(dc.EndPage(), SP_ERROR); // no page open
    // The refused EndPage above does not spoil the document; it can still be finished. The pages
    // are counted after this, once the file is complete.
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(CountPdfPages(file), 2);
}

TEST(Printing, LandscapeSwapsTheAxesAndAbortLeavesNoFile)
{
    std::string file = TempFile("aborted.pdf");
    DEVMODE dm = VlDefaultDevMode("PDF");
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    CDC dc;
    // Here the output file is named with the context, and StartDoc receives only the title.
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", file.c_str(), &dm));
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    ASSERT_GT(dc.StartDoc("Aborted"), 0);
    dc.StartPage();
    dc.TextOut(0, 0, "x");
    EXPECT_GT(dc.AbortDoc(), 0);
    // The file must not even open, so a partly written one would fail too.
    EXPECT_FALSE(std::ifstream(file).good());
    EXPECT_EQ(dc.StartPage(), SP_ERROR);
}

TEST(Printing, UnknownPrinterGivesNoContext)
{
    CDC dc;
    EXPECT_FALSE(dc.CreateDC(nullptr, "No Such Printer", nullptr, nullptr));
    EXPECT_EQ(dc.m_hDC, nullptr);
}

TEST(PrinterSettings, BlockRoundTripsByteForByte)
{
    // The name need not belong to an installed printer; the block simply stores it.
    DEVMODE dm = VlDefaultDevMode("Office Laser");
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    dm.dmPaperSize = DMPAPER_LETTER;
    dm.dmCopies = 3;
    dm.dmDefaultSource = DMBIN_MANUAL;
    dm.dmPrintQuality = 1200;
    std::vector<BYTE> bytes = VlSaveDevMode(dm);
    DEVMODE back{};
    ASSERT_TRUE(VlLoadDevMode(bytes.data(), bytes.size(), back));
    EXPECT_STREQ(back.dmDeviceName, "Office Laser");
    EXPECT_EQ(back.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(back.dmCopies, 3);
    EXPECT_EQ(back.dmDefaultSource, DMBIN_MANUAL);
    EXPECT_EQ(back.dmPrintQuality, 1200);
    EXPECT_EQ(back.dmSize, bytes.size());
    // Saving the loaded settings again must give identical bytes, which also covers the stored
    // fields not compared one by one above.
    EXPECT_EQ(VlSaveDevMode(back), bytes);
}

TEST(PrinterSettings, DamagedBlocksAreRefused)
{
    std::vector<BYTE> good = VlSaveDevMode(VlDefaultDevMode("PDF"));
    DEVMODE dm{};
    // A marker in the output: a refused block must leave the caller's device name as it was.
    std::strcpy(dm.dmDeviceName, "kept");
    auto refuse = [&](std::vector<BYTE> bytes) {
        EXPECT_FALSE(VlLoadDevMode(bytes.data(), bytes.size(), dm));
        EXPECT_STREQ(dm.dmDeviceName, "kept");
    };
    refuse({});
    refuse(std::vector<BYTE>(good.begin(), good.end() - 1)); // cut short
    auto bad = good;
    bad[0] = 'X';
    refuse(bad); // not ours
    // Starts again from the good block, so each case carries a single fault and cannot be refused
    // because of an earlier one.
    bad = good;
    bad[4] = 2;
    refuse(bad); // unknown version
    bad = good;
    // Portrait is 1 and landscape is 2, so 7 is neither.
    bad[12] = 7;
    refuse(bad); // orientation out of range
    bad = good;
    bad.push_back(0);
    refuse(bad); // trailing bytes
    bad = good;
    bad[good.size() - 4] = 200; // name length beyond the block
    refuse(bad);
}

} // namespace

namespace {

// The abort callback receives no pointer of the caller's own, so its count and its answer live in
// globals. A test must set both before installing it.
int g_abortCalls = 0;
BOOL g_abortAnswer = TRUE;
BOOL CountingAbort(HDC, int)
{
    ++g_abortCalls;
    return g_abortAnswer;
}

} // namespace

TEST(Printing, AbortProcedureIsAskedAtEachPageAndCanStopIt)
{
    std::string file = TempFile("abortproc.pdf");
    DEVMODE dm = VlDefaultDevMode("PDF");
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", file.c_str(), &dm));
    g_abortCalls = 0;
    g_abortAnswer = TRUE;
    EXPECT_GT(SetAbortProc(dc.GetSafeHdc(), &CountingAbort), 0);
    ASSERT_GT(dc.StartDoc("Abort"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    ASSERT_GT(dc.EndPage(), 0);
    // One complete page has asked twice by now; the refused StartPage below adds the third call.
    EXPECT_EQ(g_abortCalls, 2);
    g_abortAnswer = FALSE;
    // A FALSE answer has its own result, distinct from SP_ERROR. The document remains open, so
    // AbortDoc still has work to do and succeeds.
    EXPECT_EQ(dc.StartPage(), SP_APPABORT);
    EXPECT_EQ(g_abortCalls, 3);
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_FALSE(std::ifstream(file).good());

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    // A memory context does not print, so it takes no abort procedure.
    EXPECT_EQ(SetAbortProc(memory.GetSafeHdc(), &CountingAbort), SP_ERROR);
}

TEST(Printing, PdfPrinterOffersItsPapersAndOneBin)
{
    // A null buffer asks only for the number of entries, which then sizes the buffers for the real
    // calls.
    const int papers = DeviceCapabilities("PDF", "FILE:", DC_PAPERS, nullptr, nullptr);
    ASSERT_GT(papers, 0);
    EXPECT_EQ(DeviceCapabilities("PDF", "FILE:", DC_PAPERNAMES, nullptr, nullptr), papers);
    // Each paper takes a two-byte code in one array and a 64-byte name slot in the other.
    std::vector<char> codes(papers * 2), names(papers * 64);
    ASSERT_EQ(DeviceCapabilities("PDF", "FILE:", DC_PAPERS, codes.data(), nullptr), papers);
    ASSERT_EQ(DeviceCapabilities("PDF", "FILE:", DC_PAPERNAMES, names.data(), nullptr), papers);
    int a4 = -1;
    for (int i = 0; i < papers; ++i) {
        WORD code = 0;
        // Copied byte by byte because a char buffer need not be aligned for a WORD.
        std::memcpy(&code, codes.data() + 2 * i, 2);
        if (code == DMPAPER_A4)
            a4 = i;
    }
    ASSERT_GE(a4, 0);
    // Both lists are in the same order, so the index found among the codes also finds the name.
    EXPECT_STREQ(names.data() + 64 * a4, "A4");
    ASSERT_EQ(DeviceCapabilities("PDF", "FILE:", DC_BINS, nullptr, nullptr), 1);
    char bin[24] = {};
    ASSERT_EQ(DeviceCapabilities("PDF", "FILE:", DC_BINNAMES, bin, nullptr), 1);
    EXPECT_STREQ(bin, "Automatically Select");
    EXPECT_EQ(DeviceCapabilities("No Such Printer", "", DC_PAPERS, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilities("PDF", "FILE:", 999, nullptr, nullptr), -1);
}

TEST(Printing, PdfIsWrittenOnlyToAFile)
{
    const std::string folder = TempFile("a-folder.pdf");
    // Fails if the folder already exists, so the test needs a temporary directory without
    // leftovers from an earlier run.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    DEVMODE dm = VlDefaultDevMode("PDF");
    CDC dc;
    // Creating the context accepts the path; the kind of target is judged only at StartDoc.
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", folder.c_str(), &dm));
    EXPECT_EQ(dc.StartDoc("Folder"), SP_ERROR);
    const std::string pipe = TempFile("a-pipe.pdf");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    CDC piped;
    ASSERT_TRUE(piped.CreateDC(nullptr, "PDF", pipe.c_str(), &dm));
    EXPECT_EQ(piped.StartDoc("Pipe"), SP_ERROR); // never blocks waiting for a reader
}

// A print to the PDF printer that names no file goes to the user's documents folder, or,
// when the user has none, to the home folder, named after the document.
TEST(Printing, APdfWithoutAFileNameGoesToTheHomeFolderWhenThereIsNoDocumentsFolder)
{
    const std::string home = TempFile("home-without-documents");
    ::mkdir(home.c_str(), 0700);
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate the text getenv returned; oldHome is used later only to
    // tell whether HOME was set.
    const std::string saved = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    DEVMODE dm = VlDefaultDevMode("PDF");
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(nullptr, "PDF", nullptr, &dm));
    DOCINFO di{sizeof(DOCINFO), "Stud Card", nullptr, nullptr, 0};
    // Kept and asserted only after HOME is put back, because a failing ASSERT leaves the test at
    // once.
    const int job = dc.StartDoc(&di);
    if (job > 0) {
        dc.StartPage();
        dc.TextOut(100, 100, "Page");
        dc.EndPage();
        dc.EndDoc();
    }
    if (oldHome)
        ::setenv("HOME", saved.c_str(), 1);
    else
        ::unsetenv("HOME");
    ASSERT_GT(job, 0);
    EXPECT_EQ(CountPdfPages(home + "/Stud Card.pdf"), 1);
}

TEST(PrinterSettings, PaperSizesInTenthsOfAMillimetre)
{
    // Letter is 8.5 x 11 inches (215.9 x 279.4 mm), not 11.5 inches long; A4 is 210 x 297 mm.
    struct {
        // Legal is 14 inches long: 14 x 25.4 = 355.6 mm, or 3556.
        short code;
        short width, length;
    } const papers[] = {{DMPAPER_LETTER, 2159, 2794}, {DMPAPER_LEGAL, 2159, 3556}, {DMPAPER_A4, 2100, 2970}};
    for (const auto& paper : papers) {
        // Reset for each paper: Letter and Legal share a width, so a value left over from one
        // could pass for the other.
        short width = 0, length = 0;
        ASSERT_TRUE(VlPaperSize(paper.code, &width, &length)) << paper.code;
        EXPECT_EQ(width, paper.width) << paper.code;
        EXPECT_EQ(length, paper.length) << paper.code;
    }
}
