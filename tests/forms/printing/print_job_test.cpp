// The print job on the PDF printer and on file printers: pages, labels, copies, the
// Printing window with its Cancel, and the output read back.
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "forms/printing/print_job.h"
#include "pictures/raster_decoders.h"
#include "platform/controls/progress.h"
#include "platform/files/process.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/forms/printing/printing_fixture.h"
#include "ui/messages/message_box_dlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

using namespace vl::testing;

namespace {

class PrintJobTest : public PrintingTest {
protected:
    // A private folder for HOME to point at.
    static std::string MakeHome(const char* name)
    {
        const std::string home = TempPath(name);
        ::mkdir(home.c_str(), 0700);
        return home;
    }
    // The PDF printer with no file named: each print chooses its own file.
    static CPrinterDevice* UnnamedPdfPrinter()
    {
        CString error;
        CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
        EXPECT_NE(device, nullptr) << error.GetString();
        if (device)
            device->m_strOutputPath.Empty();
        return device;
    }
};

bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The page body of the tests: a number of pages, each with a text, and a hook that runs
// at each page (after its header and footer) to look at the job or press Cancel.
class TestJob : public CPrintJob {
public:
    int pages = 1;
    std::vector<CString> texts;
    std::function<void(TestJob&, int)> atPage;
    std::vector<int> pageNumbers;
    std::vector<CRect> bodies;
    int pagesDrawn = 0;
    // Whether the body itself looks at the Cancel of the printing window; without, only the
    // spooler's abort procedure stops the print.
    bool watchCancel = true;

    BOOL PrintPages() override
    {
        for (int i = 0; i < pages; ++i) {
            if (watchCancel && m_pPrintingWindow && m_pPrintingWindow->IsCancelled())
                return FALSE;
            if (i > 0)
                NewPage();
            const int top = GetPrintTop();
            if (m_bAborted)
                return FALSE;
            pageNumbers.push_back(m_nPageNumber);
            bodies.push_back(m_rectBody);
            CString status;
            status.Format("Page %d", i + 1);
            SetStatusText(status);
            const CString text = i < int(texts.size()) ? texts[i] : CString("Page");
            m_pDevice->m_dc.TextOut(m_rectBody.left, top, text);
            m_pDevice->m_dc.FillSolidRect(CRect(m_rectBody.left, top + 100, m_rectBody.left + 60, top + 160),
                                          RGB(0, 0, 255));
            ++pagesDrawn;
            if (atPage)
                atPage(*this, i);
        }
        return TRUE;
    }
};

// HOME points at a private folder for a test, and is put back however the test ends.
struct HomeFolder {
    const char* old = std::getenv("HOME");
    std::string saved = old ? old : "";
    explicit HomeFolder(const std::string& home) { ::setenv("HOME", home.c_str(), 1); }
    ~HomeFolder()
    {
        if (old)
            ::setenv("HOME", saved.c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;
};

// Answers the next message box of the program with OK, keeping its text.
void AnswerBox(VlDialogScript& script, std::string& text)
{
    script.OnDialog([&text](CDialog* dlg) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(dlg);
        ASSERT_NE(box, nullptr);
        text = box->m_strText.GetString();
        box->EndDialog(IDOK);
    });
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectGdiObject(bitmap);
    return dc.GetPixel(x, y);
}

TEST_F(PrintJobTest, PdfPrintIsReadBackWithItsText)
{
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const std::string pdf = TempPath("litter.pdf");
    device->m_strOutputPath = pdf.c_str();
    TestJob job;
    job.pages = 2;
    job.texts = {"Sable Dancer of Kestrel Hill", "Second page"};
    ASSERT_TRUE(
        job.Run(nullptr, nullptr, device, 1, "Litter", "Kennel Records", "", "", "Confidential", kPrintPageNumbers, 0));
    ReleasePrinterDevice(device);
    EXPECT_EQ(job.m_nPagesOutput, 2);
    EXPECT_EQ(job.pageNumbers, (std::vector<int>{1, 2}));
    ASSERT_TRUE(FileExists(pdf));
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Sable Dancer of Kestrel Hill", "Second page", "Kennel Records", "Confidential"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_EQ(text.find("Litter"), std::string::npos); // the document name is not printed
}

// A PDF the user gave no file name goes where the PDF printer chose, named after the
// document; the user is told that place once the print has ended. A named file is the
// user's own choice and gets no such word.
TEST_F(PrintJobTest, PdfWithoutAFileNameTellsTheUserWhereItWasWritten)
{
    const std::string home = MakeHome("home-for-pdf");
    HomeFolder homeFolder(home);
    CPrinterDevice* device = UnnamedPdfPrinter();
    ASSERT_NE(device, nullptr);
    std::string told;
    BOOL printed = FALSE;
    {
        VlDialogScript script;
        AnswerBox(script, told);
        TestJob job;
        printed = job.Run(nullptr, nullptr, device, 1, "Stud Card", "", "", "", "", 0, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
    }
    // With a file named, the print ends without a box: a script with no step would see one.
    const std::string named = TempPath("named-stud-card.pdf");
    device->m_strOutputPath = named.c_str();
    BOOL printedNamed = FALSE;
    {
        VlDialogScript none;
        TestJob job;
        printedNamed = job.Run(nullptr, nullptr, device, 1, "Stud Card", "", "", "", "", 0, 0);
        EXPECT_TRUE(none.Seen().empty());
    }
    ReleasePrinterDevice(device);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(printedNamed);
    const std::string file = home + "/Stud Card.pdf";
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(told, "The PDF file was written to '" + file + "'.");
    EXPECT_TRUE(FileExists(named));
}

// The cached PDF printer serves one print after another: each print without a file name
// writes a file of its own, a print of a name already written goes beside the earlier file,
// and a print cancelled half way removes only the file it began.
TEST_F(PrintJobTest, EachUnnamedPdfPrintWritesItsOwnFileAndCancelRemovesOnlyItsOwn)
{
    const std::string home = MakeHome("home-for-three-pdfs");
    HomeFolder homeFolder(home);
    CPrinterDevice* device = UnnamedPdfPrinter();
    ASSERT_NE(device, nullptr);
    auto print = [&](const char* name, const char* text, bool cancel, std::string& told) {
        VlDialogScript script;
        if (!cancel)
            AnswerBox(script, told);
        TestJob job;
        job.pages = 2;
        job.texts = {text, text};
        job.watchCancel = false;
        if (cancel)
            job.atPage = [](TestJob& j, int page) {
                if (page == 0)
                    Click(j.m_pPrintingWindow, IDCANCEL);
            };
        const BOOL printed = job.Run(nullptr, nullptr, device, 1, name, "", "", "", "", 0, 0);
        EXPECT_TRUE(script.Done());
        return printed;
    };
    std::string toldAnalysis, toldLetter, toldCancelled, toldAgain;
    EXPECT_TRUE(print("Inbreeding Analysis", "Coefficient of Sable Dancer", false, toldAnalysis));
    EXPECT_TRUE(print("Letter", "Dear Ann Smith", false, toldLetter));
    EXPECT_FALSE(print("Inbreeding Analysis", "Cancelled half way", true, toldCancelled));
    const std::string analysis = home + "/Inbreeding Analysis.pdf", letter = home + "/Letter.pdf";
    const std::string second = home + "/Inbreeding Analysis (2).pdf";
    EXPECT_EQ(toldAnalysis, "The PDF file was written to '" + analysis + "'.");
    EXPECT_EQ(toldLetter, "The PDF file was written to '" + letter + "'.");
    EXPECT_TRUE(toldCancelled.empty());
    EXPECT_TRUE(FileExists(analysis));
    EXPECT_TRUE(FileExists(letter));
    EXPECT_FALSE(FileExists(second)); // the cancelled print's own file is gone
    // The same analysis printed again goes beside the first.
    EXPECT_TRUE(print("Inbreeding Analysis", "Printed again", false, toldAgain));
    EXPECT_EQ(toldAgain, "The PDF file was written to '" + second + "'.");
    ReleasePrinterDevice(device);
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string first = PdfText(analysis), second2 = PdfText(letter), again = PdfText(second);
    EXPECT_NE(first.find("Coefficient of Sable Dancer"), std::string::npos) << first;
    EXPECT_EQ(first.find("Dear Ann Smith"), std::string::npos) << first;
    EXPECT_NE(second2.find("Dear Ann Smith"), std::string::npos) << second2;
    EXPECT_EQ(second2.find("Coefficient"), std::string::npos) << second2;
    EXPECT_NE(again.find("Printed again"), std::string::npos) << again;
}

// A PDF named after a record takes the record's name as it stands: a "/" of the name makes
// no folder, a letter the code page lacks is that letter in the file's name, and a name too
// long for a file name is cut to fit (with room for " (2)") rather than failing the print.
TEST_F(PrintJobTest, PdfFileNamesKeepTheRecordsNameWhateverItHolds)
{
    const std::string home = MakeHome("home-for-named-pdfs");
    HomeFolder homeFolder(home);
    CPrinterDevice* device = UnnamedPdfPrinter();
    ASSERT_NE(device, nullptr);
    // "Жук" as the program carries a name the code page lacks.
    const std::string beetle = std::string("\x81") + "416-443-43A" + "\x81";
    const std::string longName(300, 'x');
    struct Case {
        std::string job;
        std::string file; // UTF-8
    } const cases[] = {
        {"Pedigree - Ember of Hollybrook", "Pedigree - Ember of Hollybrook.pdf"},
        {"Pedigree - Tam/Tom", "Pedigree - Tam_Tom.pdf"},
        {"Pedigree - Caf\xe9 " + beetle, "Pedigree - Caf\xc3\xa9 \xd0\x96\xd1\x83\xd0\xba.pdf"},
        {"Pedigree - " + longName, "Pedigree - " + longName.substr(0, 255 - 11 - 11) + ".pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string told;
        VlDialogScript script;
        AnswerBox(script, told);
        TestJob job;
        EXPECT_TRUE(job.Run(nullptr, nullptr, device, 1, c.job.c_str(), "", "", "", "", 0, 0));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(FileExists(home + "/" + c.file)) << told;
    }
    ReleasePrinterDevice(device);
}

TEST_F(PrintJobTest, CancelInThePrintingWindowAbortsAndLeavesNoFile)
{
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    const std::string pdf = TempPath("cancelled.pdf");
    device->m_strOutputPath = pdf.c_str();
    TestJob job;
    job.pages = 5;
    job.watchCancel = false;
    bool windowSeen = false;
    job.atPage = [&](TestJob& j, int page) {
        if (page != 1)
            return;
        ASSERT_NE(j.m_pPrintingWindow, nullptr);
        EXPECT_EQ(GetCurrentPrintingWindow(), j.m_pPrintingWindow);
        EXPECT_STREQ(GetText(j.m_pPrintingWindow, IDC_PRINTING_DOCUMENT), "Pedigrees");
        EXPECT_STREQ(GetText(j.m_pPrintingWindow, IDC_PRINTING_PRINTER), "PDF on FILE:");
        EXPECT_STREQ(GetText(j.m_pPrintingWindow, IDC_PRINTING_COUNTS), "2 page(s) output");
        windowSeen = true;
        Click(j.m_pPrintingWindow, IDCANCEL);
        EXPECT_TRUE(j.m_pPrintingWindow->IsCancelled());
        EXPECT_TRUE(j.m_pPrintingWindow->GetSafeHwnd() != nullptr); // Cancel leaves it open
    };
    EXPECT_FALSE(job.Run(nullptr, nullptr, device, 1, "Pedigrees", nullptr, nullptr, nullptr, nullptr, 0, 0));
    ReleasePrinterDevice(device);
    EXPECT_TRUE(windowSeen);
    EXPECT_TRUE(job.m_bAborted);
    EXPECT_EQ(job.pagesDrawn, 2);
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_EQ(GetCurrentPrintingWindow(), nullptr);
    EXPECT_EQ(job.m_pDevice, nullptr);
}

TEST_F(PrintJobTest, AbortProcedureStopsTheSpoolerOnceCancelled)
{
    EXPECT_FALSE(PrintAbortProc(nullptr, 0)); // no printing window
    CPrintingDlg window;
    ASSERT_TRUE(window.Open(nullptr, FALSE, "Doc", "PDF on FILE:", FALSE));
    EXPECT_TRUE(PrintAbortProc(nullptr, 0));
    Click(&window, IDCANCEL);
    EXPECT_FALSE(PrintAbortProc(nullptr, 0));
    window.Close();
    EXPECT_FALSE(PrintAbortProc(nullptr, 0));
}

TEST_F(PrintJobTest, CopiesRestartPageNumbersAndCountInTheStatus)
{
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr);
    device->m_strOutputPath = TempPath("copies.pdf").c_str();
    TestJob job;
    job.pages = 2;
    std::vector<std::string> statuses;
    job.atPage = [&](TestJob& j, int) {
        statuses.emplace_back(GetText(j.m_pPrintingWindow, IDC_PRINTING_STATUS).GetString());
    };
    ASSERT_TRUE(
        job.Run(nullptr, nullptr, device, 2, "Copies", nullptr, nullptr, nullptr, nullptr, kPrintPageNumbers, 0));
    ReleasePrinterDevice(device);
    EXPECT_EQ(job.pageNumbers, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(job.m_nPagesOutput, 4);
    EXPECT_EQ(
        statuses,
        (std::vector<std::string>{"Page 1, Copy 1/2", "Page 2, Copy 1/2", "Page 1, Copy 2/2", "Page 2, Copy 2/2"}));
}

TEST_F(PrintJobTest, ProgressBarRunsToItemsTimesCopiesAndGrowsPastIt)
{
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr);
    device->m_strOutputPath = TempPath("progress.pdf").c_str();
    TestJob job;
    job.pages = 1;
    std::vector<std::pair<int, int>> ranges;
    job.atPage = [&](TestJob& j, int) {
        auto* bar = static_cast<CProgressCtrl*>(j.m_pPrintingWindow->GetDlgItem(IDC_PRINTING_PROGRESS));
        ASSERT_NE(bar, nullptr);
        int low = 0, high = 0;
        bar->GetRange(low, high);
        ranges.emplace_back(high, bar->GetPos());
        if (j.m_nCopy == 1)
            for (int i = 0; i < 9; ++i)
                j.SetStatusText("more");
        bar->GetRange(low, high);
        ranges.emplace_back(high, bar->GetPos());
    };
    ASSERT_TRUE(job.Run(nullptr, nullptr, device, 2, "Progress", nullptr, nullptr, nullptr, nullptr, 0, 5));
    ReleasePrinterDevice(device);
    // Items 5, 2 copies: out of 10; the eleventh report moves the end to 11.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{10, 1}, {10, 1}, {10, 2}, {11, 11}}));
}

TEST_F(PrintJobTest, HeaderAndFooterBandsComeOutOfTheBody)
{
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr);
    device->m_strOutputPath = TempPath("bands.pdf").c_str();
    const CRect area = device->m_labelPrintAreas[0];
    TestJob plain;
    ASSERT_TRUE(plain.Run(nullptr, nullptr, device, 1, "Plain", "", "", "", "", 0, 0));
    EXPECT_EQ(plain.bodies.at(0), area);

    TestJob banded;
    ASSERT_TRUE(banded.Run(nullptr, nullptr, device, 1, "Banded", nullptr, "Centre", nullptr, nullptr, kPrintDate, 0));
    const TEXTMETRIC& h = banded.m_headerMetrics;
    const TEXTMETRIC& f = banded.m_footerMetrics;
    EXPECT_GT(h.tmHeight, f.tmHeight); // 12 points bold over 8 points
    EXPECT_EQ(banded.bodies.at(0).top, area.top + h.tmHeight + h.tmExternalLeading + 600 / 8);
    EXPECT_EQ(banded.bodies.at(0).bottom, area.bottom - f.tmHeight - f.tmExternalLeading - 600 / 12);
    EXPECT_FALSE(banded.m_strDate.IsEmpty());
    ReleasePrinterDevice(device);
}

TEST_F(PrintJobTest, EnsureSpaceNeverBreaksAtTheTopOfTheBody)
{
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr);
    device->m_strOutputPath = TempPath("space.pdf").c_str();
    struct TallJob : CPrintJob {
        int pagesAfterTall = 0, pagesAfterSecond = 0, pagesAfterThird = 0;
        BOOL PrintPages() override
        {
            const int body = m_rectBody.Height();
            EnsureSpace(body + 500); // taller than the body: stays on the first page
            GetPrintTop();
            pagesAfterTall = m_nPagesOutput;
            m_nPosition += 200;
            EnsureSpace(body); // no longer fits below what is there
            pagesAfterSecond = m_nPagesOutput;
            EnsureSpace(100);
            pagesAfterThird = m_nPagesOutput;
            return TRUE;
        }
    } job;
    ASSERT_TRUE(job.Run(nullptr, nullptr, device, 1, "Space", nullptr, nullptr, nullptr, nullptr, 0, 0));
    ReleasePrinterDevice(device);
    EXPECT_EQ(job.pagesAfterTall, 1);
    EXPECT_EQ(job.pagesAfterSecond, 2);
    EXPECT_EQ(job.pagesAfterThird, 2);
}

CString LabelSheet3x7()
{
    CStringArray list;
    for (const char* e :
         {"a", "A4 Address Labels", "1.59cm", "0.72cm", "3.81cm", "6.6cm", "3.81cm", "6.35cm", "3", "7"})
        list.Add(e);
    return EncodeStringList(list);
}

TEST_F(PrintJobTest, LabelSheetStartsAtTheChosenLabelAndWrapsToANewSheet)
{
    CDatabaseDoc doc;
    doc.GetLabelSheetTypes().SetAt("Avery L7160", LabelSheet3x7(), 54);
    CPrinterPaperConfig config = PdfA4();
    config.m_strLabelSheetName = "Avery L7160";
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(&doc, config, 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    ASSERT_EQ(device->GetLabelCount(), 21);
    device->m_strOutputPath = TempPath("labels.pdf").c_str();

    {
        VlDialogScript script;
        std::string text;
        AnswerBox(script, text);
        TestJob refused;
        EXPECT_FALSE(refused.Run(nullptr, nullptr, device, 1, "Labels", nullptr, nullptr, nullptr, nullptr, 0, 0));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_NE(text.find("Printer 'PDF on FILE:' is configured for use with label printing."), std::string::npos)
            << text;
        EXPECT_EQ(refused.pagesDrawn, 0);
    }

    TestJob job;
    job.pages = 17; // labels 5..20 of the first sheet, then label 0 of the next
    VlDialogScript script;
    script.OnDialog([](CDialog* dlg) {
        EXPECT_STREQ(GetText(dlg, IDC_STARTING_ROW_LABEL), "Starting &row (1..7):");
        EXPECT_STREQ(GetText(dlg, IDC_STARTING_COLUMN_LABEL), "Starting &column (1..3):");
        EXPECT_STREQ(GetText(dlg, IDC_STARTING_ROW), "1");
        SetText(dlg, IDC_STARTING_ROW, "2");
        SetText(dlg, IDC_STARTING_COLUMN, "3");
        Click(dlg, IDOK);
    });
    ASSERT_TRUE(
        job.Run(nullptr, nullptr, device, 1, "Labels", nullptr, nullptr, nullptr, nullptr, kPrintAllowLabels, 0));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(job.bodies.size(), 17u);
    EXPECT_EQ(job.bodies[0], device->m_labelPrintAreas[5]);
    EXPECT_EQ(job.bodies[15], device->m_labelPrintAreas[20]);
    EXPECT_EQ(job.bodies[16], device->m_labelPrintAreas[0]);
    EXPECT_EQ(job.m_nPagesOutput, 2);
    EXPECT_EQ(job.m_nLabelsOutput, 17);
    ReleasePrinterDevice(device);
}

TEST_F(PrintJobTest, StartingLabelOutsideTheSheetIsRefused)
{
    VlDialogScript script;
    bool refused = false;
    script.OnDialog([&](CDialog* dlg) {
        SetText(dlg, IDC_STARTING_ROW, "8");
        refused = !dlg->UpdateData(TRUE);
        SetText(dlg, IDC_STARTING_ROW, "7");
        Click(dlg, IDOK);
    });
    script.AnswerMessageBox(IDOK);
    CStartingLabelDlg dlg(nullptr, 7, 3);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(refused);
    EXPECT_EQ(dlg.m_nRow, 6);
    EXPECT_EQ(dlg.m_nColumn, 0);
}

TEST_F(PrintJobTest, FilePrinterPagesAreWrittenAndReadBack)
{
    CString error;
    CPrinterDevice* reference = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(reference, nullptr);
    struct Case {
        int type;
        const char* name;
        DecodedRaster (*decode)(const BYTE*, std::size_t);
        bool exact; // JPEG colours are close, not equal, and its one-pixel frame lines blur
    } const cases[] = {
        {kFileTypePng, "card.png", &DecodePng, true},
        {kFileTypeBitmap, "card.bmp", &DecodeBmp, true},
        {kFileTypeJpeg, "card.jpg", [](const BYTE* d, std::size_t n) { return DecodeJpeg(d, n); }, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CPrinterDevice file;
        const std::string path = TempPath(k.name);
        ASSERT_STREQ(file.Open(error, *reference, path.c_str(), k.type, 1, 4, TRUE, RGB(255, 255, 200)), "");
        TestJob job;
        ASSERT_TRUE(job.Run(nullptr, nullptr, &file, 3, "Card", nullptr, nullptr, nullptr, nullptr, 0, 0));
        EXPECT_EQ(job.m_nCopies, 1); // a file printer prints one copy
        ASSERT_TRUE(FileExists(path));
        const std::vector<BYTE> bytes = ReadBytes(path);
        DecodedRaster raster = k.decode(bytes.data(), bytes.size());
        ASSERT_NE(raster.bitmap, nullptr);
        BITMAP bm{};
        GetObject(raster.bitmap, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, file.m_rectPaper.right + 2);
        EXPECT_EQ(bm.bmHeight, file.m_rectPaper.bottom + 2);
        const int R = file.m_rectPaper.right, B = file.m_rectPaper.bottom;
        const CRect body = job.bodies.at(0);
        struct Probe {
            int x, y;
            COLORREF colour;
            bool frame;
        } const probes[] = {{0, 0, RGB(0, 0, 0), true},
                            {R, B / 2, RGB(0, 0, 0), true},
                            {R + 1, B / 2, RGB(127, 127, 127), true},
                            {R + 1, 0, RGB(255, 255, 255), true},
                            {R / 2, B + 1, RGB(127, 127, 127), true},
                            {R / 2, B / 2 + 60, RGB(255, 255, 200), false},
                            {body.left + 30, body.top + 130, RGB(0, 0, 255), false}};
        for (const Probe& p : probes) {
            if (p.frame && !k.exact)
                continue;
            const COLORREF c = PixelOf(raster.bitmap, p.x, p.y);
            const int tolerance = k.exact ? 0 : 40;
            EXPECT_NEAR(GetRValue(c), GetRValue(p.colour), tolerance) << p.x << "," << p.y;
            EXPECT_NEAR(GetGValue(c), GetGValue(p.colour), tolerance) << p.x << "," << p.y;
            EXPECT_NEAR(GetBValue(c), GetBValue(p.colour), tolerance) << p.x << "," << p.y;
        }
        DeleteObject(raster.bitmap);
    }
    ReleasePrinterDevice(reference);
}

TEST_F(PrintJobTest, SeveralPagesAreNumberedFromTheFirst)
{
    CString error;
    CPrinterDevice* reference = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(reference, nullptr);
    mkdir(TempPath("pages").c_str(), 0700);
    CPrinterDevice file;
    ASSERT_STREQ(
        file.Open(error, *reference, TempPath("pages/form.png").c_str(), kFileTypePng, 0, 0, FALSE, COLORREF(-1)), "");
    TestJob three;
    three.pages = 3;
    ASSERT_TRUE(three.Run(nullptr, nullptr, &file, 1, "Form", nullptr, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(FileExists(TempPath("pages/form.png")));
    for (const char* name : {"pages/form_1.png", "pages/form_2.png", "pages/form_3.png"})
        EXPECT_TRUE(FileExists(TempPath(name))) << name;
    // A paper colour of -1 is white paper.
    const std::vector<BYTE> bytes = ReadBytes(TempPath("pages/form_1.png"));
    DecodedRaster raster = DecodePng(bytes.data(), bytes.size());
    ASSERT_NE(raster.bitmap, nullptr);
    EXPECT_EQ(PixelOf(raster.bitmap, 1, 1), RGB(255, 255, 255));
    DeleteObject(raster.bitmap);

    file.SetFileNameSuffix("_2");
    TestJob two;
    two.pages = 2;
    ASSERT_TRUE(two.Run(nullptr, nullptr, &file, 1, "Form", nullptr, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(FileExists(TempPath("pages/form_2_1.png")));
    EXPECT_TRUE(FileExists(TempPath("pages/form_2_2.png")));
    EXPECT_FALSE(FileExists(TempPath("pages/form_2.png.png")));
    ReleasePrinterDevice(reference);
}

// A page of a PDF as pdftoppm draws it, as a portable pixmap ("P6", 8-bit RGB), read back:
// the width, height and pixels; empty when it cannot be drawn or read.
struct PdfPagePixels {
    int width = 0, height = 0;
    std::vector<BYTE> rgb;
};
PdfPagePixels DrawPdfPage(const std::string& pdf, int page, int dpi)
{
    const std::string prefix = pdf + "-page" + std::to_string(page);
    CStringArray args;
    for (const std::string& a :
         {std::string("pdftoppm"), std::string("-r"), std::to_string(dpi), std::string("-f"), std::to_string(page),
          std::string("-l"), std::to_string(page), std::string("-singlefile"), pdf, prefix})
        args.Add(a.c_str());
    int code = -1;
    PdfPagePixels out;
    if (VlRunProgram("pdftoppm", args, nullptr, 20000, &code, nullptr) != VlProgramOutcome::Finished || code != 0)
        return out;
    const std::vector<BYTE> bytes = ReadBytes(prefix + ".ppm");
    // "P6", the width, the height and the largest value, each after white space.
    std::size_t at = 0;
    std::vector<int> numbers;
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6')
        return out;
    at = 2;
    while (numbers.size() < 3 && at < bytes.size()) {
        while (at < bytes.size() && std::isspace(bytes[at]))
            ++at;
        int value = 0;
        while (at < bytes.size() && std::isdigit(bytes[at]))
            value = value * 10 + (bytes[at++] - '0');
        numbers.push_back(value);
    }
    ++at; // the one white space character before the pixels
    if (numbers.size() != 3 || numbers[2] != 255 ||
        bytes.size() < at + std::size_t(numbers[0]) * std::size_t(numbers[1]) * 3)
        return out;
    out.width = numbers[0];
    out.height = numbers[1];
    out.rgb.assign(bytes.begin() + std::ptrdiff_t(at), bytes.end());
    return out;
}

// The footer's date, text and page number are ink on the paper: a page's body left a filled
// rectangle's colour as the device's background colour (as a pedigree's lines do), and the
// next page's footer, or that of the next print on the same cached device (a report after
// a pedigree), printed as a solid bar of it over its texts. Each page is printed to PDF and
// its footer band read back pixel by pixel.
TEST_F(PrintJobTest, FooterTextsPaintNoBackgroundOfTheirOwn)
{
    if (VlFindProgram("pdftoppm").IsEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    // The second print's first page follows the first print's last.
    TestJob job;
    job.pages = 2;
    for (const char* name : {"footer-first.pdf", "footer-second.pdf"}) {
        device->m_strOutputPath = TempPath(name).c_str();
        ASSERT_TRUE(job.Run(nullptr, nullptr, device, 1, "Accounts", nullptr, "Accounts", nullptr, "Printed by Hartley",
                            kPrintPageNumbers | kPrintDate, 0));
    }
    const CRect body = job.bodies.at(0);
    const CRect area = device->m_labelPrintAreas[0];
    ReleasePrinterDevice(device);
    constexpr int kDpi = 50; // the device draws at 600
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const PdfPagePixels pixels = DrawPdfPage(TempPath("footer-second.pdf"), page, kDpi);
        ASSERT_GT(pixels.width, 0);
        int blue = 0, ink = 0;
        for (int y = body.bottom * kDpi / 600 + 1; y < area.bottom * kDpi / 600 && y < pixels.height; ++y)
            for (int x = area.left * kDpi / 600; x < area.right * kDpi / 600 && x < pixels.width; ++x) {
                const BYTE* p = &pixels.rgb[(std::size_t(y) * std::size_t(pixels.width) + std::size_t(x)) * 3];
                const int r = p[0], g = p[1], b = p[2];
                if (b > 200 && r < 80 && g < 80)
                    ++blue;
                else if (r < 128 && g < 128 && b < 128)
                    ++ink;
            }
        EXPECT_EQ(blue, 0);
        EXPECT_GT(ink, 0); // the date, the footer's text and the page number are there
    }
}

TEST_F(PrintJobTest, PageFileThatCannotBeWrittenIsReportedAndEndsTheJob)
{
    CString error;
    CPrinterDevice* reference = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(reference, nullptr);
    struct Case {
        const char* what;
        std::string path;
    } const cases[] = {{"missing folder", TempPath("no/such/folder/form.png")},
                       {"a folder of that name", TempPath("taken.png")}};
    mkdir(TempPath("taken.png").c_str(), 0700);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CPrinterDevice file;
        ASSERT_STREQ(file.Open(error, *reference, k.path.c_str(), kFileTypePng, 0, 0, FALSE, COLORREF(-1)), "");
        VlDialogScript script;
        std::string text;
        AnswerBox(script, text);
        TestJob job;
        job.pages = 3;
        EXPECT_FALSE(job.Run(nullptr, nullptr, &file, 1, "Form", nullptr, nullptr, nullptr, nullptr, 0, 0));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_TRUE(job.m_bAborted);
        EXPECT_EQ(job.pagesDrawn, 1); // the first page's file failed: nothing more is drawn
        EXPECT_NE(text.find("nable to write the page file '" + k.path + "'"), std::string::npos) << text;
    }
    ReleasePrinterDevice(reference);
}

} // namespace
