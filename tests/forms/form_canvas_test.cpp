// The form canvas: the scale each zoom gives (worked by hand from the screen and printer
// resolutions, the paper and the window), the layout check's lines, and a real canvas over
// a form laid out on the PDF printer: where its boxes land, what a click hits, the
// selection walked with Tab, what the parent is told, and when a new record redraws.
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "forms/model/document_form.h"
#include "forms/ui/form_canvas.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/forms/printing/printing_fixture.h"
#include "tests/store/support/test_record_type.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- The scale -------------------------------------------------------------------------

// US Letter at 600 dots per inch: 8.5 x 11 in, 5100 x 6600 dots.
CanvasDeviceMetrics Letter(int margin)
{
    CanvasDeviceMetrics d;
    d.resolutionX = d.resolutionY = 600;
    d.margins = CRect(margin, margin, margin, margin);
    d.layoutWidth = 5100 - 2 * margin;
    d.layoutHeight = 6600 - 2 * margin;
    return d;
}

TEST(CanvasScale, AHundredPercentOnA96DpiScreenWithA600DpiPrinterIsScale016)
{
    // 96 / 600 = 0.16 on both axes: a 1-inch margin (600 dots) is 96 pixels, the 6.5 in
    // between (3900 dots) 624.
    const CanvasScreenMetrics m =
        ComputeCanvasMetrics(Letter(600), 1, 8, CSize(96, 96), CSize(2000, 2000), CSize(17, 17), FALSE);
    ASSERT_TRUE(m.valid);
    EXPECT_DOUBLE_EQ(m.scaleX, 0.16);
    EXPECT_DOUBLE_EQ(m.scaleY, 0.16);
    EXPECT_EQ(m.margins, CRect(96, 96, 96, 96));
    EXPECT_EQ(m.layoutWidth, 624);
    EXPECT_EQ(m.pageWidth, 816);
    EXPECT_EQ(m.pageHeight, 1056);
    // A quarter inch of screen around each page.
    EXPECT_EQ(m.gapX, 24);
    EXPECT_EQ(m.cellWidth, 864);
    EXPECT_EQ(m.cellHeight, 1104);
}

struct ZoomCase {
    const char* what;
    int zoom;
    int pages;
    CSize client;
    BOOL sample;
    bool valid;
    int pageWidth, pageHeight;
    bool hBar, vBar;
};

TEST(CanvasScale, EachZoomFitsAsWorkedByHand)
{
    // Letter without margins, a window of 800 x 600 with 17-pixel bars, 24-pixel gaps.
    const ZoomCase cases[] = {
        // Page Width: 752 / 5100 gives a page 1021 high with its gaps, taller than the
        // window: a vertical bar, and the width fitted again to 735.
        {"Page Width", kZoomPageWidth, 1, CSize(800, 600), FALSE, true, 735, 951, false, true},
        // Page Height: 552 / 6600; the page 427 wide needs no bar.
        {"Page Height", kZoomPageHeight, 1, CSize(800, 600), FALSE, true, 427, 552, false, false},
        // Whole Page: the smaller of 752 / 5100 and 552 / 6600.
        {"Whole Page, one page", kZoomWholePage, 1, CSize(800, 600), FALSE, true, 427, 552, false, false},
        // Three of those pages are 1800 high: a vertical bar only.
        {"Whole Page, three pages", kZoomWholePage, 3, CSize(800, 600), FALSE, true, 427, 552, false, true},
        // All Pages: 456 (600 less three pages' gaps) over 19800 dots.
        {"All Pages, three pages", kZoomAllPages, 3, CSize(800, 600), FALSE, true, 117, 152, false, false},
        // A sample has no gaps: the page fills the window's height.
        {"All Pages, sample", kZoomAllPages, 1, CSize(800, 600), TRUE, true, 464, 600, false, false},
        // 1000%: 16 dots a pixel... 1.6 pixels a dot: far larger than the window.
        {"1000%", 0, 1, CSize(800, 600), FALSE, true, 8160, 10560, true, true},
        // Too narrow for two gaps and a bar (48 + 17 = 65): nothing is shown.
        {"too narrow", kZoomPageWidth, 1, CSize(65, 600), FALSE, false, 0, 0, false, false},
        {"too low", kZoomWholePage, 1, CSize(800, 65), FALSE, false, 0, 0, false, false},
    };
    for (const ZoomCase& c : cases) {
        const CanvasScreenMetrics m =
            ComputeCanvasMetrics(Letter(0), c.pages, c.zoom, CSize(96, 96), c.client, CSize(17, 17), c.sample);
        EXPECT_EQ(bool(m.valid), c.valid) << c.what;
        if (!c.valid)
            continue;
        EXPECT_EQ(m.pageWidth, c.pageWidth) << c.what;
        EXPECT_EQ(m.pageHeight, c.pageHeight) << c.what;
        EXPECT_EQ(bool(m.horizontalBar), c.hBar) << c.what;
        EXPECT_EQ(bool(m.verticalBar), c.vBar) << c.what;
    }
}

TEST(CanvasScale, EmptySizesGiveNoScaleAndNeverDivideByZero)
{
    CanvasDeviceMetrics none;
    for (int zoom = 0; zoom < kZoomCount; ++zoom)
        EXPECT_FALSE(ComputeCanvasMetrics(none, 1, zoom, CSize(96, 96), CSize(800, 600), CSize(17, 17), FALSE).valid)
            << zoom;
    // A printer without a resolution, a screen without one.
    CanvasDeviceMetrics noResolution = Letter(300);
    noResolution.resolutionX = 0;
    EXPECT_FALSE(
        ComputeCanvasMetrics(noResolution, 1, 8, CSize(96, 96), CSize(800, 600), CSize(17, 17), FALSE).valid);
    EXPECT_FALSE(ComputeCanvasMetrics(Letter(300), 1, 8, CSize(0, 0), CSize(800, 600), CSize(17, 17), FALSE).valid);
}

TEST(CanvasScale, TheZoomLabelsAndFactors)
{
    EXPECT_STREQ(kZoomLabels, "1000%,500%,400%,300%,250%,200%,150%,125%,100%,90%,75%,65%,50%,35%,25%,10%,"
                              "Page Width,Page Height,Whole Page,All Pages");
    const double factors[] = {10, 5, 4, 3, 2.5, 2, 1.5, 1.25, 1, 0.9, 0.75, 0.65, 0.5, 0.35, 0.25, 0.1};
    for (int i = 0; i < kZoomFixedCount; ++i)
        EXPECT_DOUBLE_EQ(ZoomFactor(i), factors[i]) << i;
    EXPECT_EQ(ZoomFactor(kZoomPageWidth), 0.0);
}

// ---- The layout check ------------------------------------------------------------------

class CPlainBox : public CFormBox {
public:
    CPlainBox(const char* name, CRect rect, BOOL spanning = FALSE)
    {
        m_props.m_strName = name;
        m_props.m_nAllowPageSpanning = spanning;
        m_layout.rect = rect;
    }
    char GetTypeLetter() const override { return 's'; }
};

struct CheckCase {
    const char* what;
    std::vector<CRect> rects;
    std::vector<BOOL> spanning;
    const char* text;
};

TEST(CanvasLayoutCheck, EachProblemIsOneLineNamingItsBoxes)
{
    // A layout area of 1000 x 800.
    const CheckCase cases[] = {
        {"exactly as wide as the area", {CRect(0, 0, 1000, 100)}, {}, ""},
        {"one pixel wider", {CRect(0, 0, 1001, 100)}, {}, "- 1 box overlaps the right page margin (A)"},
        {"left of the area", {CRect(-1, 0, 100, 100)}, {}, "- 1 box overlaps the left page margin (A)"},
        {"ending exactly at the page end", {CRect(0, 700, 100, 800)}, {}, ""},
        {"one row onto the next page", {CRect(0, 700, 100, 801)}, {}, "- 1 box overlaps the bottom page margin (A)"},
        {"spanning allowed", {CRect(0, 700, 100, 900)}, {TRUE}, ""},
        {"wholly on the second page", {CRect(0, 800, 100, 1600)}, {}, ""},
        {"an empty box beyond the margins, inside another", {CRect(1200, 50, 1200, 900), CRect(0, 0, 100, 100),
                                                             CRect(50, 50, 50, 50)}, {}, ""},
        {"touching edges do not overlap", {CRect(0, 0, 100, 100), CRect(100, 0, 200, 100)}, {}, ""},
        {"A over B over C",
         {CRect(0, 0, 100, 100), CRect(50, 50, 150, 150), CRect(140, 140, 200, 200)},
         {},
         "- 3 boxes overlap with each other (A, B, C)"},
        {"two of three overlap, one sticks out right",
         {CRect(0, 0, 100, 100), CRect(50, 50, 150, 150), CRect(900, 0, 1100, 50)},
         {},
         "- 1 box overlaps the right page margin (C)\n- 2 boxes overlap with each other (A, B)"},
        {"every line in order",
         {CRect(-5, 0, 10, 10), CRect(990, 0, 1010, 10), CRect(0, 790, 10, 810), CRect(500, 500, 600, 600),
          CRect(550, 550, 650, 650)},
         {},
         "- 1 box overlaps the left page margin (A)\n- 1 box overlaps the right page margin (B)\n"
         "- 1 box overlaps the bottom page margin (C)\n- 2 boxes overlap with each other (D, E)"},
    };
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (const CheckCase& c : cases) {
        CDocumentForm form;
        for (size_t i = 0; i < c.rects.size(); ++i)
            form.AddBox(new CPlainBox(names[i], c.rects[i], i < c.spanning.size() ? c.spanning[i] : FALSE));
        EXPECT_STREQ(DescribeLayoutProblems(form, 1000, 800), c.text) << c.what;
    }
    // The example of a form with Logo and Text overlapping and Details out to the right.
    CDocumentForm form;
    form.AddBox(new CPlainBox("Logo", CRect(0, 0, 300, 200)));
    form.AddBox(new CPlainBox("Text", CRect(250, 100, 600, 400)));
    form.AddBox(new CPlainBox("Details", CRect(700, 500, 1200, 600)));
    EXPECT_STREQ(DescribeLayoutProblems(form, 1000, 800),
                 "- 1 box overlaps the right page margin (Details)\n- 2 boxes overlap with each other (Logo, Text)");
    // An empty area reports nothing.
    EXPECT_STREQ(DescribeLayoutProblems(form, 0, 800), "");
}

// ---- A real canvas ---------------------------------------------------------------------

// A parent that records what the canvas tells it and answers with a set result.
class CNoticeParent : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_FORMCANVAS_NOTIFY) {
            const auto* n = reinterpret_cast<const CFormCanvasNotification*>(lParam);
            notices.push_back({n->code, std::string(n->boxName.GetString()), n->x, n->y});
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    struct Notice {
        int code;
        std::string box;
        int x, y;
    };
    std::vector<Notice> notices;
    LRESULT answer = 1;
};

// Boxes placed by rules on A4 at 600 dpi: left, top, width and height in inches from the
// printable page's top left.
struct BoxAt {
    const char* name;
    const char* left;
    const char* top;
    const char* width;
    const char* height;
};

class FormCanvasTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        VlEnsureGuiEngine();
        reg.Attach(&doc, &testtype::Table(), doc.AddRegister(&reg));
        doc.GetPrinterPaperConfigs().SetAt("PDF A4", PdfA4().GetSettingsString(), 53);
        for (const char* name : {"Amber", "Bramble"}) {
            CRecord* r = reg.AddNewRecord();
            r->SetTextField(testtype::kTextName, name);
            records.push_back(DWORD(r->m_nRecordNumber));
        }
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "Canvas", WS_POPUP | WS_VISIBLE, 0, 0, 640, 900, nullptr, nullptr));
    }
    void TearDown() override
    {
        canvas.reset();
        parent.DestroyWindow();
        reg.Reset();
        PrintingTest::TearDown();
    }
    CString Form(const std::vector<BoxAt>& boxes)
    {
        CDocumentForm form;
        form.m_pageSettings.m_strPrinterConfig = "PDF A4";
        for (const BoxAt& b : boxes) {
            auto* box = new CTestNoteBox;
            box->m_props.m_strName = b.name;
            EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString(CString("p0:aa") + b.left));
            EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString(CString("p0:aa") + b.top));
            EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString(CString("aa") + b.width));
            EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString(CString("aa") + b.height));
            form.AddBox(box);
        }
        return form.GetSettingsString();
    }
    // A display canvas of the first record filling the parent, drawn once.
    void Show(const CString& definition, int zoom)
    {
        canvas = std::make_unique<CFormCanvas>(TRUE);
        canvas->SetZoomIndex(zoom);
        canvas->SetFormDefinition(definition, FALSE);
        ASSERT_TRUE(canvas->Create("docform", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 900), &parent, 39248));
        canvas->SetRecord(&reg, records[0]);
        VlRenderWindow(canvas.get());
        ASSERT_TRUE(canvas->HasLayout());
        ASSERT_TRUE(canvas->IsViewValid());
    }
    CPoint CentreOf(int box) const
    {
        const CRect r = canvas->GetBoxScreenRect(box);
        return r.CenterPoint();
    }

    testtype::ScopedTestServices services;
    CDatabaseDoc doc;
    CRecordRegister reg;
    std::vector<DWORD> records;
    CNoticeParent parent;
    std::unique_ptr<CFormCanvas> canvas;
};

TEST_F(FormCanvasTest, AtAHundredPercentAnInchOfPaperIsAnInchOfScreen)
{
    Show(Form({{"Name", "1 in", "1 in", "2 in", "1 in"}}), 8);
    const CanvasScreenMetrics& m = canvas->GetScreenMetrics();
    const CanvasDeviceMetrics& d = canvas->GetDeviceMetrics();
    EXPECT_EQ(d.resolutionX, 600);
    // The configuration's half-inch print margins: 300 dots, screen dpi / 2 pixels.
    CClientDC dc(canvas.get());
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    EXPECT_EQ(d.margins.left, 300);
    EXPECT_EQ(m.margins.left, (dpi + 1) / 2);
    EXPECT_NEAR(canvas->ScreenPixelsPerInchX(), dpi, 1.0);
    // The box: 1 in in from the printable page, 2 in wide.
    const CRect box = canvas->GetBoxScreenRect(0);
    const CRect page = canvas->GetPageRect();
    EXPECT_NEAR(box.left - page.left, 1.5 * dpi, 2);
    EXPECT_NEAR(box.Width(), 2 * dpi, 2);
}

TEST_F(FormCanvasTest, AClickHitsTheFirstBoxInBoxOrderWhereBoxesOverlap)
{
    // "Back" is drawn first and "Front" over it; a click on the overlap finds "Back".
    Show(Form({{"Back", "1 in", "1 in", "3 in", "2 in"}, {"Front", "2 in", "2 in", "3 in", "2 in"}}), kZoomPageWidth);
    const CRect back = canvas->GetBoxScreenRect(0);
    const CRect front = canvas->GetBoxScreenRect(1);
    CRect both;
    ASSERT_TRUE(both.IntersectRect(&back, &front));
    const CPoint scroll = canvas->GetScrollPosition();
    struct HitCase {
        const char* what;
        CPoint at;
        const char* box;
    } hits[] = {
        {"the overlap", both.CenterPoint(), "Back"},
        {"only the front box", CPoint(front.right - 2, front.bottom - 2), "Front"},
        {"only the back box", CPoint(back.left + 2, back.top + 2), "Back"},
        {"paper beside them", CPoint(back.left - 5, back.top - 5), nullptr},
        {"the grey gap", CPoint(2, 2), nullptr},
    };
    for (const HitCase& h : hits) {
        CString link, item;
        CFormBox* hit = canvas->HitTest(h.at.x + scroll.x, h.at.y + scroll.y, 0, link, item, nullptr);
        if (!h.box)
            EXPECT_EQ(hit, nullptr) << h.what;
        else {
            ASSERT_NE(hit, nullptr) << h.what;
            EXPECT_STREQ(hit->m_props.m_strName, h.box) << h.what;
        }
    }
}

TEST_F(FormCanvasTest, ClicksSelectOnlyOnceASelectionExistsAndTheParentHearsOfEachEvent)
{
    Show(Form({{"Name", "1 in", "1 in", "2 in", "1 in"}, {"Notes", "1 in", "3 in", "2 in", "1 in"}}),
         kZoomPageWidth);
    parent.answer = 1;
    // Outside design mode there is no selection, and a click makes none.
    VlSendMouseButton(canvas.get(), CentreOf(1), true);
    VlSendMouseButton(canvas.get(), CentreOf(1), false);
    EXPECT_STREQ(canvas->GetSelectedName(), "");
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[0].code, kCanvasLButtonDown);
    EXPECT_EQ(parent.notices[0].box, "Notes");
    EXPECT_EQ(parent.notices[1].code, kCanvasLButtonUp);
    EXPECT_EQ(parent.notices[1].x, CentreOf(1).x);

    // The owner selects the first box; a click then selects the box clicked.
    EXPECT_TRUE(canvas->SelectBox("Name"));
    EXPECT_FALSE(canvas->SelectBox("Name"));
    VlSendMouseButton(canvas.get(), CentreOf(1), true);
    VlSendMouseButton(canvas.get(), CentreOf(1), false);
    EXPECT_STREQ(canvas->GetSelectedName(), "Notes");
    // A click on empty paper keeps the selection.
    const CRect page = canvas->GetPageRect();
    VlSendMouseButton(canvas.get(), CPoint(page.right - 3, page.bottom - 3), true);
    VlSendMouseButton(canvas.get(), CPoint(page.right - 3, page.bottom - 3), false);
    EXPECT_STREQ(canvas->GetSelectedName(), "Notes");
    EXPECT_EQ(parent.notices.back().box, "");
}

TEST_F(FormCanvasTest, TabWalksTheBoxesAroundAndEnterAndDeleteGoToTheParent)
{
    Show(Form({{"A", "1 in", "1 in", "1 in", "1 in"}, {"B", "3 in", "1 in", "1 in", "1 in"},
               {"C", "5 in", "1 in", "1 in", "1 in"}}),
         kZoomPageWidth);
    // Without a selection Tab selects nothing and Enter is not the canvas's.
    canvas->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_STREQ(canvas->GetSelectedName(), "");
    MSG enter{canvas->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_FALSE(canvas->PreTranslateMessage(&enter));
    EXPECT_TRUE(parent.notices.empty());

    canvas->SelectBox("B");
    std::vector<std::string> walk;
    for (int i = 0; i < 3; ++i) {
        canvas->SendMessage(WM_KEYDOWN, VK_TAB, 0);
        walk.emplace_back(canvas->GetSelectedName().GetString());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"C", "A", "B"}));

    // Enter and Delete with a selection: consumed and reported for the box's centre.
    EXPECT_TRUE(canvas->PreTranslateMessage(&enter));
    MSG del{canvas->GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_TRUE(canvas->PreTranslateMessage(&del));
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(parent.notices[0].code, kCanvasDoubleClick);
    EXPECT_EQ(parent.notices[0].box, "B");
    EXPECT_EQ(parent.notices[1].code, kCanvasDelete);
    const CRect b = canvas->GetBoxScreenRect(1);
    EXPECT_EQ(parent.notices[1].x, b.left + (b.right - b.left) / 2);
    EXPECT_EQ(parent.notices[1].y, b.top + (b.bottom - b.top) / 2);

    // A selected name the form lacks: Tab does nothing, Enter is consumed unreported.
    canvas->SelectBox("Gone");
    canvas->SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_STREQ(canvas->GetSelectedName(), "Gone");
    EXPECT_TRUE(canvas->PreTranslateMessage(&enter));
    EXPECT_EQ(parent.notices.size(), 2u);
}

TEST_F(FormCanvasTest, SetRecordRedrawsForANewRecordOrAChangedDatabaseOnly)
{
    Show(Form({{"Name", "1 in", "1 in", "2 in", "1 in"}}), kZoomWholePage);
    // The same record of an unchanged database keeps the layout.
    canvas->SetRecord(&reg, records[0]);
    EXPECT_TRUE(canvas->HasLayout());
    // Another record is laid out anew.
    canvas->SetRecord(&reg, records[1]);
    EXPECT_FALSE(canvas->HasLayout());
    VlRenderWindow(canvas.get());
    EXPECT_TRUE(canvas->HasLayout());
    // The same record after the database changed.
    doc.SetModifiedFlag(TRUE);
    canvas->SetRecord(&reg, records[1]);
    EXPECT_FALSE(canvas->HasLayout());
    VlRenderWindow(canvas.get());
    EXPECT_TRUE(canvas->HasLayout());
    // No record: nothing to scroll, nothing laid out.
    canvas->SetRecord(&reg, kFormCanvasNoRecord);
    EXPECT_EQ(canvas->GetTotalSize(), CSize(1, 1));
    VlRenderWindow(canvas.get());
    EXPECT_FALSE(canvas->HasLayout());
    EXPECT_EQ(canvas->CheckLayout(), CString());
}

// While the records change (an import or a sale asking its questions, say) the canvas must
// not lay its form out, yet a repaint then (a question box over it, the record told again)
// must not blank it: it keeps showing the page it showed, and lays out again afterwards.
TEST_F(FormCanvasTest, WhileRepaintingIsDeferredTheCanvasKeepsShowingItsPage)
{
    Show(Form({{"Name", "1 in", "1 in", "2 in", "1 in"}}), kZoomPageWidth);
    VlPumpPendingMessages();
    int w = 0, h = 0;
    std::vector<COLORREF> before, during, after;
    ASSERT_TRUE(VlGrabShownPixels(canvas.get(), w, h, before));
    // The page shows as white paper somewhere in the middle of the window.
    const COLORREF white = RGB(255, 255, 255);
    ASSERT_EQ(before[size_t(h / 3) * size_t(w) + size_t(w / 2)], white);
    {
        CDeferRedraw deferral(&doc);
        doc.SetModifiedFlag(TRUE);
        canvas->SetRecord(&reg, records[0]);
        EXPECT_FALSE(canvas->HasLayout());
        ASSERT_TRUE(VlGrabShownPixels(canvas.get(), w, h, during));
        EXPECT_TRUE(during == before) << "a repaint while deferred blanked the page";
        EXPECT_FALSE(canvas->HasLayout()) << "laid out while the records change";
    }
    // Told the record once the changes are done, it lays the form out and shows the page.
    canvas->SetRecord(&reg, records[0]);
    ASSERT_TRUE(VlGrabShownPixels(canvas.get(), w, h, after));
    EXPECT_TRUE(canvas->HasLayout());
    EXPECT_EQ(after[size_t(h / 3) * size_t(w) + size_t(w / 2)], white);
}

// The watermark's shift is a stored measurement: four thousand million inches either way is
// far more screen pixels than a position can hold. The tiles go off the page that way, and
// the page shows white paper where, unshifted, the red tiles cover it.
TEST_F(FormCanvasTest, AWatermarkShiftedPastAnyScreenLeavesThePageWhite)
{
    const std::string folder = TempPath("canvas-watermark");
    std::filesystem::create_directories(folder);
    const std::string red = folder + "/red.bmp";
    WriteBmp(red, RGB(255, 0, 0));
    struct Case {
        const char* shift;
        COLORREF paper;
    } const cases[] = {
        {"0in", RGB(255, 0, 0)}, {"4000000000in", RGB(255, 255, 255)}, {"-4000000000in", RGB(255, 255, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        CDocumentForm form;
        ASSERT_TRUE(form.SetFromSettingsString(Form({{"Name", "1 in", "1 in", "1 in", "1 in"}})));
        form.m_pageSettings.m_nWatermarkIsFile = 1;
        form.m_pageSettings.m_strWatermarkFile = red.c_str();
        form.m_pageSettings.m_nTiling = 2;
        form.m_pageSettings.m_nStretch = 0;
        form.m_pageSettings.m_nScreenUsesPrintSettings = 1;
        form.m_pageSettings.m_nPrintColours = 3;
        ASSERT_TRUE(ParseMeasurement(c.shift, form.m_pageSettings.m_shiftX));
        ASSERT_TRUE(ParseMeasurement(c.shift, form.m_pageSettings.m_shiftY));
        Show(form.GetSettingsString(), kZoomPageWidth);
        int w = 0, h = 0;
        std::vector<COLORREF> pixels;
        ASSERT_TRUE(VlGrabShownPixels(canvas.get(), w, h, pixels));
        // Below the box, in the middle of the page.
        const CRect page = canvas->GetPageRect();
        const CPoint at(page.CenterPoint().x, page.top + page.Height() * 2 / 3);
        ASSERT_TRUE(at.x > 0 && at.x < w && at.y > 0 && at.y < h);
        EXPECT_EQ(pixels[size_t(at.y) * size_t(w) + size_t(at.x)], c.paper);
    }
}

// A design change sets the new definition and checks its layout before the canvas paints
// again: the pages must still be drawn afterwards, at the zoom the user chose.
TEST_F(FormCanvasTest, AFormCheckedAfterAChangeIsStillDrawn)
{
    Show(Form({{"Name", "1 in", "1 in", "2 in", "1 in"}}), kZoomPageWidth);
    const CSize before = canvas->GetTotalSize();
    canvas->SetFormDefinition(Form({{"Name", "2 in", "2 in", "2 in", "1 in"}}), TRUE);
    EXPECT_STREQ(canvas->CheckLayout(), "");
    EXPECT_TRUE(canvas->HasLayout());
    EXPECT_TRUE(canvas->IsViewValid());
    EXPECT_EQ(canvas->GetTotalSize(), before);
}

TEST_F(FormCanvasTest, TheCheckOfARealLayoutNamesTheBoxOverTheRightMargin)
{
    // A4's printable width is 8.27 - 1 = 7.27 in: a box 2 in wide at 6 in sticks out.
    Show(Form({{"Name", "6 in", "1 in", "2 in", "1 in"}, {"Notes", "1 in", "3 in", "2 in", "1 in"}}),
         kZoomPageWidth);
    EXPECT_STREQ(canvas->CheckLayout(), "- 1 box overlaps the right page margin (Name)");
    Show(Form({{"Name", "5 in", "1 in", "2 in", "1 in"}, {"Notes", "1 in", "3 in", "2 in", "1 in"}}),
         kZoomPageWidth);
    EXPECT_STREQ(canvas->CheckLayout(), "");
}

// A definition that does not read whole (here its second box is of no kind) shows an empty
// page: no layout, and none of the boxes read before the fault.
TEST_F(FormCanvasTest, ADefinitionThatDoesNotReadShowsAnEmptyPage)
{
    CStringArray parts;
    ASSERT_TRUE(DecodeStringList(
        Form({{"Name", "1 in", "1 in", "2 in", "1 in"}, {"Other", "1 in", "3 in", "2 in", "1 in"}}), parts, 100));
    parts[parts.GetSize() - 1].SetAt(0, '#');
    canvas = std::make_unique<CFormCanvas>(TRUE);
    canvas->SetFormDefinition(EncodeStringList(parts), FALSE);
    ASSERT_TRUE(canvas->Create("docform", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 900), &parent, 39248));
    canvas->SetRecord(&reg, records[0]);
    VlRenderWindow(canvas.get());
    EXPECT_FALSE(canvas->HasLayout());
    EXPECT_EQ(canvas->GetForm().GetBoxCount(), 0);
}

} // namespace
