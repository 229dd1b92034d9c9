// Printing a document form for records: the pages each record gets, boxes clipped to the
// pages they reach, the names of page files, the questions asked per record and the two
// ways a print is cancelled, the printer check, the dialog as the user sees it, and the
// date of printing. Output is read back: PDF text with pdftotext, page files by name.
#include "controls/prompts/prompt_dialogs.h"
#include "controls/recent_list.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "database/document/register_parts.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/model/global_merge_fields.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/types/form_lists.h"
#include "pictures/raster_decoders.h"
#include "platform/files/process.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/winapp.h"
#include "store/records/record_number_array.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_box_dlg.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <iterator>
#include <string>
#include <vector>

using namespace vl::testing;

// The default logo's preferences (ui/preferences/preferences.h, whose other names clash with
// the printing fixture's).
extern int DefaultLogoIsPath;
extern int DefaultLogoIsText;

namespace {

// A note box that asks one question before each record is printed, and tells the test
// when it is asked.
class CAskingNoteBox : public CTestNoteBox {
public:
    char GetTypeLetter() const override { return 'c'; }
    BOOL HasPrompts() const override { return TRUE; }
    BOOL AddPrompts(CDC*, CRecordRegister*, DWORD record, CPromptList* list, int flags, const char*) override
    {
        if (OnAsk() && list)
            OnAsk()(record);
        if (list && (flags & 1))
            list->AddTextPrompt("Remark:", "", PROMPT_OPTIONAL, "", "", 20, 0, 0);
        return TRUE;
    }
    static std::function<void(DWORD)>& OnAsk()
    {
        static std::function<void(DWORD)> hook;
        return hook;
    }
};

struct BoxRow {
    const char* text;
    const char* horizontal;
    const char* vertical;
    const char* width;
    const char* height;
    bool spans;
    bool asks = false;
};

// The definition text of a form on the configuration with the boxes of the rows.
CString MakeForm(const std::vector<BoxRow>& rows, const char* config = "PDF A4")
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = config;
    for (const BoxRow& row : rows) {
        CTestNoteBox* box = row.asks ? new CAskingNoteBox : new CTestNoteBox;
        box->m_props.m_strName.Format("Box %d", form.GetBoxCount() + 1);
        EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString(row.horizontal)) << row.horizontal;
        EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString(row.vertical)) << row.vertical;
        EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString(row.width)) << row.width;
        EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString(row.height)) << row.height;
        box->m_props.m_nAllowPageSpanning = row.spans;
        box->m_strText = row.text;
        form.AddBox(box);
    }
    return form.GetSettingsString();
}

// Three boxes each a whole page high, one under the other: a form of three pages.
std::vector<BoxRow> ThreePages()
{
    return {{"First sheet", "p0:aa0 in", "p0:aa0 in", "ap100%", "ap100%", false},
            {"Second sheet", "p0:aa0 in", "U1:aa0 in", "ap100%", "ap100%", false},
            {"Third sheet", "p0:aa0 in", "U2:aa0 in", "ap100%", "ap100%", false}};
}

// A database as the program opens one: with its settings.
class CSettingsDoc : public CDatabaseDoc {
public:
    CSettingsDoc() { m_pSettings = std::make_unique<CDocSettings>(); }
};

// Answers the program's next message box with OK and keeps its text.
void AnswerBox(VlDialogScript& script, std::vector<std::string>& texts)
{
    script.OnDialog([&texts](CDialog* dlg) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(dlg);
        ASSERT_NE(box, nullptr);
        texts.push_back(box->m_strText.GetString());
        box->EndDialog(IDOK);
    });
}

// A sheet of 3 x 7 labels of 2.5 x 1.5 inches.
CString LabelSheet3x7()
{
    CStringArray list;
    for (const char* e :
         {"a", "A4 Address Labels", "1.59cm", "0.72cm", "3.81cm", "6.6cm", "3.81cm", "6.35cm", "3", "7"})
        list.Add(e);
    return EncodeStringList(list);
}

std::string RectText(const CRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
        std::to_string(r.bottom) + ")";
}

class PrintFormTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        m_previousFactory = SetFormListFactory(MakeRegisterFormList);
        RegisterFormBoxKind('c', []() -> CFormBox* { return new CAskingNoteBox; });
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        reg.m_nHighWater = 200000;
        doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
        for (const char* name : {"Amber", "Bramble", "Cinder"})
            records.push_back(AddNamed(name));
        TestNoteDrawLog().clear();
        CAskingNoteBox::OnAsk() = nullptr;
        folder = TempPath("print-form");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        CAskingNoteBox::OnAsk() = nullptr;
        reg.Reset();
        SetFormListFactory(m_previousFactory);
        std::filesystem::remove_all(folder);
        PrintingTest::TearDown();
    }
    LONG AddNamed(const char* name)
    {
        CRecord* r = reg.AddNewRecord();
        r->SetTextField(testtype::kTextName, name);
        return r->m_nRecordNumber;
    }
    // The dialog over the first n records, its printer checked, printing to the PDF file.
    std::unique_ptr<CPrintFormDlg> MakeDialog(const CString& text, int n, const std::string& pdf)
    {
        scopeRecords.RemoveAll();
        for (int i = 0; i < n; ++i)
            scopeRecords.Add(DWORD(records[i]));
        auto dlg = std::make_unique<CPrintFormDlg>(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Kennel Card", text, nullptr,
                                                   records[0], CRecordScope::kCurrent);
        dlg->m_scope = CRecordScope(&reg, &scopeRecords);
        EXPECT_TRUE(dlg->CheckPrinter());
        if (dlg->m_pPrinter)
            dlg->m_pPrinter->m_strOutputPath = pdf.c_str();
        return dlg;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }

    testtype::ScopedTestServices services;
    FormListFactory m_previousFactory = nullptr;
    CSettingsDoc doc;
    CRecordRegister reg;
    std::vector<LONG> records;
    CRecordNumberArray scopeRecords;
    std::string folder;
};

// One print to PDF and the text pdftotext finds on each of its pages.
struct PagesCase {
    const char* what;
    std::vector<BoxRow> boxes;
    int records;
    std::vector<std::string> pages; // the text each PDF page holds; empty: a blank page
};

// Pages per record: each record starts on a page of its own, a three-page form gives three
// pages a record in order, a form without boxes one empty page a record.
class PrintFormPagesTest : public PrintFormTest {
protected:
    void Check(const PagesCase& c, const std::string& name)
    {
        SCOPED_TRACE(c.what);
        const std::string pdf = folder + "/" + name + ".pdf";
        auto dlg = MakeDialog(MakeForm(c.boxes), c.records, pdf);
        ASSERT_NE(dlg->m_pPrinter, nullptr);
        ASSERT_TRUE(dlg->PrintForm());
        EXPECT_EQ(dlg->m_nRecordsPrinted, c.records);
        EXPECT_EQ(dlg->m_nPagesOutput, int(c.pages.size()));
        const std::vector<std::string> pages = PdfPages(pdf);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (c.pages[i].empty())
                EXPECT_EQ(pages[i].find_first_not_of(" \n"), std::string::npos) << i << ": " << pages[i];
            else
                EXPECT_NE(pages[i].find(c.pages[i]), std::string::npos) << i << ": " << pages[i];
            // A page holds its own sheet's text alone.
            for (const char* other : {"First sheet", "Second sheet", "Third sheet"})
                if (c.pages[i] != other) {
                    EXPECT_EQ(pages[i].find(other), std::string::npos) << i << ": " << pages[i];
                }
        }
    }
};

TEST_F(PrintFormPagesTest, ThreePageFormPrintsItsPagesInOrderForEachRecord)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    Check({"three pages, two records",
           ThreePages(),
           2,
           {"First sheet", "Second sheet", "Third sheet", "First sheet", "Second sheet", "Third sheet"}},
          "three");
}

TEST_F(PrintFormPagesTest, OnePageFormAndFormWithoutBoxesGiveOnePageARecord)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const PagesCase cases[] = {
        {"one small box, three records",
         {{"Litter note", "p0:aa1 in", "p0:aa1 in", "aa3 in", "aa1 in", false}},
         3,
         {"Litter note", "Litter note", "Litter note"}},
        {"no boxes, two records: an empty page each", {}, 2, {"", ""}},
    };
    Check(cases[0], "one");
    Check(cases[1], "none");
}

// A box reaching from the first page into the second is drawn on both, each time clipped
// to that page; a box on one page is drawn once. Rectangles are relative to the body's top
// left at 600 units per inch, with H the body's height.
TEST_F(PrintFormTest, BoxSpanningPagesIsDrawnOnEachClippedToIt)
{
    const std::string pdf = folder + "/span.pdf";
    // The spanning box starts 1 inch down, is 2 inches wide at 1 inch in and a whole page
    // high: it ends 1 inch down the second page. The small box sits under it.
    auto dlg = MakeDialog(MakeForm({{"Spanning", "p0:aa1 in", "p0:aa1 in", "aa2 in", "ap100%", true},
                                    {"Below", "p0:aa0 in", "U1:aa0.5 in", "aa1 in", "aa1 in", false}}),
                          1, pdf);
    ASSERT_TRUE(dlg->PrintForm());
    EXPECT_EQ(dlg->m_nPagesOutput, 2);
    const CRect body = dlg->m_rectBody;
    const int H = body.Height();
    auto rel = [&](const CRect& r) {
        CRect out = r;
        out.OffsetRect(-body.left, -body.top);
        return RectText(out);
    };
    const std::vector<TestNoteDrawing>& log = TestNoteDrawLog();
    ASSERT_EQ(log.size(), 3u);
    // Page 1: the top of the box, from 1 inch down to the page's bottom.
    EXPECT_STREQ(log[0].text, "Spanning");
    EXPECT_EQ(rel(log[0].content), RectText(CRect(600, 600, 1800, 600 + H)));
    EXPECT_EQ(rel(log[0].visible), RectText(CRect(600, 600, 1800, H)));
    // Page 2: the same box moved up a page, only its last inch showing.
    EXPECT_STREQ(log[1].text, "Spanning");
    EXPECT_EQ(rel(log[1].content), RectText(CRect(600, 600 - H, 1800, 600)));
    EXPECT_EQ(rel(log[1].visible), RectText(CRect(600, 0, 1800, 600)));
    // The box under it: half an inch below the box's end, on the second page alone.
    EXPECT_STREQ(log[2].text, "Below");
    EXPECT_EQ(rel(log[2].content), RectText(CRect(0, 900, 600, 1500)));
    EXPECT_EQ(rel(log[2].visible), RectText(CRect(0, 900, 600, 1500)));
}

// Page files: one record gives the plain name; several records give each record's pages
// the suffix _1, _2, ... and a record of several pages numbers them after it.
TEST_F(PrintFormTest, PageFilesOfSeveralRecordsCarryTheRecordsNumber)
{
    struct Case {
        const char* what;
        std::vector<BoxRow> boxes;
        int records;
        std::vector<std::string> files;
    } const cases[] = {
        {"one record", {{"Card", "p0:aa1 in", "p0:aa1 in", "aa2 in", "aa1 in", false}}, 1, {"form.png"}},
        {"three records",
         {{"Card", "p0:aa1 in", "p0:aa1 in", "aa2 in", "aa1 in", false}},
         3,
         {"form_1.png", "form_2.png", "form_3.png"}},
        {"two records of three pages",
         ThreePages(),
         2,
         {"form_1_1.png", "form_1_2.png", "form_1_3.png", "form_2_1.png", "form_2_2.png", "form_2_3.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto dlg = MakeDialog(MakeForm(c.boxes), c.records, folder + "/unused.pdf");
        dlg->m_bToFile = TRUE;
        dlg->m_strOutputFileName = (folder + "/form.png").c_str();
        dlg->m_nSizeChoice = 0; // within 640 x 480
        ASSERT_TRUE(dlg->PrintForm());
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.files);
    }
}

// Cancel in the questions asked for the second record stops the print: nothing more is
// drawn and the document is abandoned.
TEST_F(PrintFormTest, CancellingTheQuestionsOfARecordStopsThePrint)
{
    const std::string pdf = folder + "/asked.pdf";
    auto dlg = MakeDialog(MakeForm({{"Asked", "p0:aa1 in", "p0:aa1 in", "aa2 in", "aa1 in", false, true}}), 3, pdf);
    std::vector<DWORD> asked;
    CAskingNoteBox::OnAsk() = [&](DWORD record) { asked.push_back(record); };
    VlDialogScript script;
    script.OnDialog([](CDialog* d) { Click(d, IDOK); });
    script.OnDialog([](CDialog* d) { Click(d, IDCANCEL); });
    EXPECT_FALSE(dlg->PrintForm());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(asked, (std::vector<DWORD>{DWORD(records[0]), DWORD(records[1])}));
    EXPECT_EQ(dlg->m_nRecordsPrinted, 1);
    EXPECT_EQ(TestNoteDrawLog().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Cancel in the Printing window ends the loop before the next record, and the job then
// abandons the document. On a sheet of labels each record takes a label of the same page,
// so nothing but the loop's own look at the window stops the third record.
TEST_F(PrintFormTest, CancelInThePrintingWindowEndsTheRecordLoop)
{
    doc.GetLabelSheetTypes().SetAt("Avery L7160", LabelSheet3x7(), 54);
    CPrinterPaperConfig labels = PdfA4();
    labels.m_strLabelSheetName = "Avery L7160";
    doc.GetPrinterPaperConfigs().SetAt("PDF Labels", labels.GetSettingsString(), 53);
    const std::string pdf = folder + "/cancelled.pdf";
    auto dlg = MakeDialog(
        MakeForm({{"Asked", "p0:aa0 in", "p0:aa0 in", "ap50%", "ap50%", false, true}}, "PDF Labels"), 3,
        pdf);
    std::vector<DWORD> asked;
    CAskingNoteBox::OnAsk() = [&](DWORD record) {
        asked.push_back(record);
        if (record == DWORD(records[1]) && GetCurrentPrintingWindow())
            Click(GetCurrentPrintingWindow(), IDCANCEL);
    };
    VlDialogScript script;
    script.OnDialog([](CDialog* d) { Click(d, IDOK); }); // starting label: the first
    script.OnDialog([](CDialog* d) { Click(d, IDOK); });
    script.OnDialog([](CDialog* d) { Click(d, IDOK); });
    EXPECT_FALSE(dlg->PrintForm());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    // The second record was under way and is finished; the third is never begun.
    EXPECT_EQ(asked, (std::vector<DWORD>{DWORD(records[0]), DWORD(records[1])}));
    EXPECT_EQ(dlg->m_nRecordsPrinted, 2);
    EXPECT_EQ(TestNoteDrawLog().size(), 2u);
    EXPECT_EQ(dlg->m_nLabelsOutput, 2);
    EXPECT_EQ(dlg->m_nPagesOutput, 1);
    EXPECT_TRUE(dlg->m_bAborted);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

COLORREF PixelAt(HBITMAP bitmap, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectGdiObject(bitmap);
    return dc.GetPixel(x, y);
}

// The watermark is tiled over the body beneath the boxes; a watermark name that is a pipe
// or a folder is passed over without anything opening it, and the page prints without it.
TEST_F(PrintFormTest, WatermarkIsDrawnBeneathTheBoxesAndSpecialFilesArePassedOver)
{
    const std::string red = folder + "/red.bmp", fifo = folder + "/pipe.png";
    WriteBmp(red, RGB(255, 0, 0));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string watermark;
        COLORREF body; // beside the box
    } const cases[] = {
        {"a picture", red, RGB(255, 0, 0)},
        {"a pipe", fifo, RGB(255, 255, 255)},
        {"a folder", folder, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDocumentForm form;
        form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        form.m_pageSettings.m_nWatermarkIsFile = 1;
        form.m_pageSettings.m_strWatermarkFile = c.watermark.c_str();
        form.m_pageSettings.m_nTiling = 2;
        form.m_pageSettings.m_nStretch = 0;
        form.m_pageSettings.m_nPrintColours = 3;
        auto* box = new CTestNoteBox;
        box->m_props.m_strName = "Card";
        ASSERT_TRUE(box->m_props.m_horizontal.SetFromSettingsString("p0:aa1 in"));
        ASSERT_TRUE(box->m_props.m_vertical.SetFromSettingsString("p0:aa1 in"));
        ASSERT_TRUE(box->m_props.m_width.SetFromSettingsString("aa2 in"));
        ASSERT_TRUE(box->m_props.m_height.SetFromSettingsString("aa1 in"));
        box->m_props.m_background = RGB(0, 0, 255);
        form.AddBox(box);
        TestNoteDrawLog().clear();
        const std::string page = folder + "/page.png";
        std::filesystem::remove(page);
        auto dlg = MakeDialog(form.GetSettingsString(), 1, folder + "/unused.pdf");
        dlg->m_bToFile = TRUE;
        dlg->m_strOutputFileName = page.c_str();
        dlg->m_nSizeChoice = 0;
        // Watch the pipe for a reader while the page prints: the print must never open it.
        std::atomic<bool> done{false}, opened{false};
        std::thread watcher([&] {
            while (!done.load()) {
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        const BOOL printed = dlg->PrintForm();
        done = true;
        watcher.join();
        EXPECT_TRUE(printed);
        EXPECT_FALSE(opened.load());
        std::ifstream in(page, std::ios::binary);
        const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DecodedRaster raster = DecodePng(bytes.data(), bytes.size());
        ASSERT_NE(raster.bitmap, nullptr);
        ASSERT_EQ(TestNoteDrawLog().size(), 1u);
        const CRect card = TestNoteDrawLog()[0].content;
        const CRect body = dlg->m_rectBody;
        EXPECT_EQ(PixelAt(raster.bitmap, card.CenterPoint().x, card.CenterPoint().y), RGB(0, 0, 255));
        EXPECT_EQ(PixelAt(raster.bitmap, body.left + 2, body.bottom - 3), c.body);
        EXPECT_EQ(PixelAt(raster.bitmap, body.right - 3, body.top + 2), c.body);
        DeleteObject(raster.bitmap);
    }
}

// A watermark's shift is a stored measurement and may be anything a settings string reads.
// At 75 dpi 57,266,230.61333333 in is 4,294,967,296 dots (2^32): every tile goes far off
// the page that way, never wrapped round to no shift at all. Unshifted, the tiles cover the
// body to its corners.
TEST_F(PrintFormTest, AWatermarkShiftedFarOffThePageStaysOffIt)
{
    const std::string red = folder + "/red.bmp";
    WriteBmp(red, RGB(255, 0, 0));
    struct Case {
        const char* shift;
        COLORREF body;
    } const cases[] = {{"0in", RGB(255, 0, 0)},
                       {"57266230.61333333in", RGB(255, 255, 255)},
                       {"-57266230.61333333in", RGB(255, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        CDocumentForm form;
        form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        form.m_pageSettings.m_nWatermarkIsFile = 1;
        form.m_pageSettings.m_strWatermarkFile = red.c_str();
        form.m_pageSettings.m_nTiling = 2;
        form.m_pageSettings.m_nStretch = 0;
        form.m_pageSettings.m_nPrintColours = 3;
        ASSERT_TRUE(ParseMeasurement(c.shift, form.m_pageSettings.m_shiftX));
        ASSERT_TRUE(ParseMeasurement(c.shift, form.m_pageSettings.m_shiftY));
        // The page of a form is as long as its boxes reach: one small box in the top left.
        auto* box = new CTestNoteBox;
        box->m_props.m_strName = "Card";
        ASSERT_TRUE(box->m_props.m_horizontal.SetFromSettingsString("p0:aa1 in"));
        ASSERT_TRUE(box->m_props.m_vertical.SetFromSettingsString("p0:aa1 in"));
        ASSERT_TRUE(box->m_props.m_width.SetFromSettingsString("aa1 in"));
        ASSERT_TRUE(box->m_props.m_height.SetFromSettingsString("aa1 in"));
        form.AddBox(box);
        const std::string page = folder + "/shifted.png";
        std::filesystem::remove(page);
        auto dlg = MakeDialog(form.GetSettingsString(), 1, folder + "/unused.pdf");
        dlg->m_bToFile = TRUE;
        dlg->m_strOutputFileName = page.c_str();
        dlg->m_nSizeChoice = 5; // 75 dpi
        ASSERT_TRUE(dlg->PrintForm());
        std::ifstream in(page, std::ios::binary);
        const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DecodedRaster raster = DecodePng(bytes.data(), bytes.size());
        ASSERT_NE(raster.bitmap, nullptr);
        const CRect body = dlg->m_rectBody;
        EXPECT_EQ(PixelAt(raster.bitmap, body.left + 2, body.bottom - 3), c.body);
        EXPECT_EQ(PixelAt(raster.bitmap, body.right - 3, body.top + 2), c.body);
        EXPECT_EQ(PixelAt(raster.bitmap, body.CenterPoint().x, body.CenterPoint().y), c.body);
        DeleteObject(raster.bitmap);
    }
}

// A print of one record is named after its form's kind and the record, so that its PDF file
// says whose it is ("Pedigree - Amber.pdf"); a print of several records keeps the program's
// and the form's names.
TEST_F(PrintFormTest, APrintOfOneRecordIsNamedAfterTheRecord)
{
    const CString text = MakeForm({{"Card", "p0:aa1 in", "p0:aa1 in", "aa2 in", "aa1 in", false}});
    const std::string app = AfxGetAppName() && *AfxGetAppName() ? std::string(AfxGetAppName()) + " - " : "";
    struct Case {
        const char* form;
        int records;
        std::string name;
    } const cases[] = {
        {"Pedigree - 3 Generations Grid, Details", 1, "Pedigree - Amber"},
        {"Kennel Card", 1, "Kennel Card - Amber"},
        {"Pedigree - 3 Generations Grid, Details", 3, app + "Pedigree - 3 Generations Grid, Details"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto dlg = MakeDialog(text, c.records, folder + "/unused.pdf");
        dlg->m_strFormName = c.form;
        EXPECT_EQ(std::string(dlg->MakeDocumentName()), c.name);
    }
}

// The guides a form shows on screen are left off paper: a default logo the preferences do
// not set printed "*** Logo not set - select Preferences ... ***" in its box, and a record
// without a picture "*** Picture Not Given ... ***". The same form shown for the same
// record still guides the user.
TEST_F(PrintFormTest, ScreenPlaceholdersAreLeftOffPaper)
{
    if (VlFindProgram("pdftotext").IsEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    RegisterLogoBoxKind();
    RegisterPictureBoxKind();
    const int savedText = DefaultLogoIsText, savedPath = DefaultLogoIsPath;
    DefaultLogoIsText = DefaultLogoIsPath = 0;
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "PDF A4";
    auto* logo = new CLogoBox;
    auto* picture = new CPictureBox;
    picture->m_source.m_strLabel = "Picture of <Name>";
    auto* note = new CTestNoteBox;
    note->m_strText = "Certificate";
    int n = 0;
    for (CFormBox* box : std::initializer_list<CFormBox*>{logo, picture, note}) {
        ASSERT_TRUE(box->m_props.m_horizontal.SetFromSettingsString("p0:aa1 in"));
        const CString vertical = n == 0 ? CString("p0:aa1 in") : "U" + IntToText(n) + ":aa0.5 in";
        ASSERT_TRUE(box->m_props.m_vertical.SetFromSettingsString(vertical));
        ASSERT_TRUE(box->m_props.m_width.SetFromSettingsString("aa5 in"));
        ASSERT_TRUE(box->m_props.m_height.SetFromSettingsString("aa1.5 in"));
        n = form.AddBox(box);
    }
    const std::string pdf = folder + "/placeholders.pdf";
    auto dlg = MakeDialog(form.GetSettingsString(), 1, pdf);
    ASSERT_TRUE(dlg->PrintForm());
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Certificate"), std::string::npos) << text;
    EXPECT_NE(text.find("Picture of Amber"), std::string::npos) << text;
    EXPECT_EQ(text.find("Logo not set"), std::string::npos) << text;
    EXPECT_EQ(text.find("Not Given"), std::string::npos) << text;

    // On screen the form keeps its guides.
    CDocumentForm shown;
    ASSERT_TRUE(shown.SetFromSettingsString(form.GetSettingsString()));
    shown.BindRecord(&reg, DWORD(records[0]));
    std::string screen;
    for (int i = 0; i < shown.GetBoxCount(); ++i)
        if (auto* box = dynamic_cast<CTextAreaBox*>(shown.GetBox(i)))
            for (int area = 0; area < kTextAreaCount; ++area)
                screen += std::string(box->GetSlots().GetText(area)) + "\n";
    EXPECT_NE(screen.find(kLogoNotSetText), std::string::npos) << screen;
    EXPECT_NE(screen.find("Picture Not Given"), std::string::npos) << screen;
    DefaultLogoIsText = savedText;
    DefaultLogoIsPath = savedPath;
}

// What the dialog says about the form and its printer before anything is printed.
TEST_F(PrintFormTest, PrinterCheckReportsTheFormsFaults)
{
    struct Case {
        const char* what;
        CString text;
        BOOL data;    // CheckFormData
        BOOL printer; // CheckPrinter, which reads the form again first
        const char* box;
        int boxes;
    } const cases[] = {
        {"a sound form", MakeForm({}), TRUE, TRUE, nullptr, 0},
        {"no definition: no word", "", FALSE, TRUE, nullptr, 0},
        {"a text that does not read: the printer is not looked at", "b,garbage", FALSE, TRUE,
         "Invalid form data for 'Kennel Card'", 2},
        {"a configuration the database lacks", MakeForm({}, "Nowhere"), TRUE, FALSE,
         "Form 'Kennel Card' uses invalid printer 'Nowhere'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Kennel Card", c.text, nullptr, records[0],
                          CRecordScope::kCurrent);
        VlDialogScript script;
        std::vector<std::string> texts;
        for (int i = 0; i < c.boxes; ++i)
            AnswerBox(script, texts);
        EXPECT_EQ(dlg.CheckFormData(), c.data);
        EXPECT_EQ(dlg.CheckPrinter(), c.printer);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(int(texts.size()), c.boxes);
        for (const std::string& text : texts)
            EXPECT_EQ(text.rfind(c.box, 0), 0u) << text; // the box ends the sentence itself
        EXPECT_EQ(dlg.m_pPrinter != nullptr, c.data && c.printer);
    }
}

// The form chooser's dialog and the named form's dialog as the user sees them: the printer
// texts, the copies, and a print of two copies that remembers a form of the user's own.
TEST_F(PrintFormTest, DialogShowsThePrinterAndPrintsTheCopiesAsked)
{
    CFormList* forms = GetRegisterFormList(reg, 0, TRUE);
    ASSERT_NE(forms, nullptr);
    const CString text = MakeForm({{"Kennel card", "p0:aa1 in", "p0:aa1 in", "aa3 in", "aa1 in", false}});
    forms->SetAt("Kennel Card", text, 0);
    EXPECT_STREQ(LookUpDocumentFormText(&reg, "Kennel Card"), text);
    EXPECT_TRUE(IsSavedDocumentForm(&reg, "Kennel Card"));
    EXPECT_FALSE(IsSavedDocumentForm(&reg, "Unknown"));

    const std::string pdf = folder + "/copies.pdf";
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Kennel Card", "", nullptr, records[0],
                      CRecordScope::kCurrent);
    EXPECT_STREQ(dlg.m_strFormText, text); // looked up by name
    std::map<int, CString> shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        for (int id : {IDC_OUTPUT_TITLE, IDC_PRINT_PRINTER, IDC_PRINT_PAPER_SIZE, IDC_OUTPUT_COPIES})
            shown[id] = GetText(d, id);
        auto* print = static_cast<CPrintFormDlg*>(d);
        ASSERT_NE(print->m_pPrinter, nullptr);
        print->m_pPrinter->m_strOutputPath = pdf.c_str();
        SetText(d, IDC_OUTPUT_COPIES, "2");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(shown[IDC_OUTPUT_TITLE], "Kennel Card");
    EXPECT_STREQ(shown[IDC_PRINT_PRINTER], "PDF on FILE:");
    EXPECT_FALSE(shown[IDC_PRINT_PAPER_SIZE].IsEmpty());
    EXPECT_STREQ(shown[IDC_OUTPUT_COPIES], "1");
    EXPECT_EQ(dlg.m_nCopies, 2);
    EXPECT_EQ(dlg.m_nPagesOutput, 2); // one record, two copies
    EXPECT_TRUE(std::filesystem::exists(pdf));
    CRecentList* recent = doc.GetSettings()->GetDocFormPrintList(int(reg.m_nIndex));
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->GetCount(), 1);
    EXPECT_STREQ(recent->GetAt(0), "Kennel Card");
}

// The dialog with a choice of form lists the register's forms; choosing another form looks
// its definition up and shows its printer, and a form whose printer is missing ends the
// dialog with 3.
TEST_F(PrintFormTest, ChoosingAnotherFormLooksItUpAndChecksItsPrinter)
{
    CFormList* forms = GetRegisterFormList(reg, 0, TRUE);
    ASSERT_NE(forms, nullptr);
    const CString card = MakeForm({{"Card", "p0:aa1 in", "p0:aa1 in", "aa2 in", "aa1 in", false}});
    const CString litter = MakeForm({{"Litter", "p0:aa1 in", "p0:aa2 in", "aa2 in", "aa1 in", false}});
    forms->SetAt("Kennel Card", card, 0);
    forms->SetAt("Litter Card", litter, 0);
    forms->SetAt("Old Card", MakeForm({}, "Nowhere"), 0);
    auto choose = [](CDialog* d, const char* name) {
        CWnd* combo = d->GetDlgItem(IDC_PRINT_FORM_CHOICE);
        const int index = int(combo->SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name)));
        ASSERT_GE(index, 0) << name;
        combo->SendMessage(CB_SETCURSEL, WPARAM(index));
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_FORM_CHOICE, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
    };
    {
        CPrintFormDlg dlg(IDD_PRINT_CHOSEN_FORM, &reg, nullptr, "Kennel Card", "", nullptr, records[0],
                          CRecordScope::kCurrent);
        CString printer;
        int entries = 0;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            entries = int(d->GetDlgItem(IDC_PRINT_FORM_CHOICE)->SendMessage(CB_GETCOUNT));
            choose(d, "Litter Card");
            printer = GetText(d, IDC_PRINT_PRINTER);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(entries, 3);
        EXPECT_STREQ(dlg.m_strFormName, "Litter Card");
        EXPECT_STREQ(dlg.m_strFormText, litter);
        EXPECT_STREQ(printer, "PDF on FILE:");
    }
    CPrintFormDlg dlg(IDD_PRINT_CHOSEN_FORM, &reg, nullptr, "Kennel Card", "", nullptr, records[0],
                      CRecordScope::kCurrent);
    std::vector<std::string> texts;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) { choose(d, "Old Card"); });
    AnswerBox(script, texts);
    EXPECT_EQ(dlg.DoModal(), kPrintFormPrinterFailed);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Form 'Old Card' uses invalid printer 'Nowhere'", 0), 0u) << texts[0];
}

// The print dialog that chooses its form (the list's Form > Print, an invoice offered after a
// sale) asks which records as the form view's does: a sheet of labels for every contact
// is one choice away, where only the selected record could be printed.
TEST_F(PrintFormTest, TheDialogThatChoosesItsFormAsksWhichRecords)
{
    CFormList* forms = GetRegisterFormList(reg, 0, TRUE);
    ASSERT_NE(forms, nullptr);
    forms->SetAt("Kennel Card", MakeForm({{"Card", "p0:aa1 in", "p0:aa1 in", "aa2 in", "aa1 in", false}}), 0);
    CPrintFormDlg dlg(IDD_PRINT_CHOSEN_FORM, &reg, nullptr, "Kennel Card", "", nullptr, records[1],
                      CRecordScope::kCurrent);
    std::vector<std::string> choices;
    LONG chosenCount = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* combo = d->GetDlgItem(CRecordScopeDlg::IDC_SCOPE);
        if (!combo) {
            ADD_FAILURE() << "the dialog does not ask which records";
            Click(d, IDCANCEL);
            return;
        }
        const int count = int(combo->SendMessage(CB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            combo->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
            choices.emplace_back(text);
        }
        combo->SendMessage(CB_SETCURSEL, WPARAM(count - 1));
        d->UpdateData(TRUE);
        chosenCount = dlg.m_scope.GetCount();
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_GE(choices.size(), 2u);
    EXPECT_NE(choices.front().find("(Bramble)"), std::string::npos) << choices.front();
    EXPECT_EQ(choices.back().rfind("All ", 0), 0u) << choices.back();
    EXPECT_NE(choices.back().find("(3)"), std::string::npos) << choices.back();
    EXPECT_EQ(chosenCount, 3);
}

// A form whose printer configuration is missing ends the dialog at once with 3.
TEST_F(PrintFormTest, DialogOfAFormWithoutItsPrinterEndsWithThree)
{
    CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Kennel Card", MakeForm({}, "Nowhere"), nullptr,
                      records[0], CRecordScope::kCurrent);
    VlDialogScript script;
    std::vector<std::string> texts;
    AnswerBox(script, texts);
    EXPECT_EQ(dlg.DoModal(), kPrintFormPrinterFailed);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Form 'Kennel Card' uses invalid printer 'Nowhere'", 0), 0u) << texts[0];
}

// The date of printing: today's while a dialog exists, whatever an earlier dialog was
// given; "***" once none does.
TEST_F(PrintFormTest, DateOfPrintingLivesWithTheDialog)
{
    DateValue today;
    today.SetToday();
    {
        CPrintFormDlg first(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Kennel Card", MakeForm({}), nullptr, records[0],
                            CRecordScope::kCurrent);
        EXPECT_TRUE(GetPrintingDate() == today);
        EXPECT_TRUE(first.m_printDate == today);
        DateValue other;
        other.year = 2019, other.month = 3, other.day = 14;
        SetPrintingDate(other); // as a confirmed date of printing does
        CStringArray none;
        EXPECT_STRNE(EvaluateGlobalMergeField("PrintDate", none, 1), "***");
    }
    CStringArray none;
    EXPECT_STREQ(EvaluateGlobalMergeField("PrintDate", none, 1), "***");
    CPrintFormDlg second(IDD_PRINT_NAMED_FORM, &reg, nullptr, "Kennel Card", MakeForm({}), nullptr, records[0],
                         CRecordScope::kCurrent);
    EXPECT_TRUE(second.m_printDate == today);
}

} // namespace
