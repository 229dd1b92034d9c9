// Printer devices: what a configuration opens, the shared cache, and the geometry of file
// printers' pages.
#include "core/text/compact_list.h"
#include "database/document/database_doc.h"
#include "platform/base/global_memory.h"
#include "shell/main_frame.h"
#include "tests/forms/printing/printing_fixture.h"

namespace {

class PrinterDeviceTest : public PrintingTest { };

// The label sheet "Avery L7160": 3 across, 7 down, as the database keeps it.
const char* const kL7160 = "Avery L7160";
CString L7160Settings()
{
    CStringArray list;
    for (const char* e :
         {"a", "A4 Address Labels", "1.59cm", "0.72cm", "3.81cm", "6.6cm", "3.81cm", "6.35cm", "3", "7"})
        list.Add(e);
    return EncodeStringList(list);
}

TEST_F(PrinterDeviceTest, FilePrinterGeometryFollowsTheSizeChoice)
{
    struct Case {
        const char* what;
        double width, height;
        int choice, border;
        BOOL frame;
        int w, h, resolution, bitmapWidth, bitmapHeight;
        const char* error;
    } const cases[] = {
        // 8.27 x 11.69 in within 800 x 600: A = 11, pw 4962, ph 7014, s = 589 / 7014.
        {"fit, height limits", 8.27, 11.69, 1, 4, TRUE, 416, 589, 50, 427, 600, ""},
        // Landscape within 800 x 600: s = 800 / 7014, h = 4962 x 800 / 7014.
        {"fit, width limits", 11.69, 8.27, 1, 0, FALSE, 800, 565, 68, 800, 565, ""},
        {"75 dpi", 8.27, 11.69, 5, 0, FALSE, 620, 877, 75, 620, 877, ""},
        {"300 dpi", 8.27, 11.69, 7, 2, TRUE, 2481, 3507, 300, 2488, 3514, ""},
        {"unknown choice renders at 75", 8.27, 11.69, 12, 0, FALSE, 620, 877, 75, 620, 877, ""},
        {"border too wide", 8.27, 11.69, 0, 300, TRUE, 0, 0, 0, 3, 3, "margins too large"},
        // Within 640 x 480 a 237-pixel border leaves 163 x 3: s = 3 / 7014, 2 x 3 pixels of
        // page at 1200 x 3 / 7014 / 2 = 0.26, held to one dot per inch.
        {"a few pixels left", 8.27, 11.69, 0, 237, TRUE, 2, 3, 1, 479, 480, ""},
        // With 238 one pixel row is left, and no whole pixel across: nothing to draw on.
        {"no whole pixel left", 8.27, 11.69, 0, 238, TRUE, 0, 0, 0, 3, 3, "margins too large"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const FilePrinterGeometry g = ComputeFilePrinterGeometry(k.width, k.height, k.choice, k.border, k.frame);
        EXPECT_STREQ(g.error, k.error);
        if (*k.error)
            continue;
        EXPECT_EQ(g.contentWidth, k.w);
        EXPECT_EQ(g.contentHeight, k.h);
        EXPECT_EQ(g.resolution, k.resolution);
        EXPECT_EQ(g.BitmapWidth(), k.bitmapWidth);
        EXPECT_EQ(g.BitmapHeight(), k.bitmapHeight);
    }
}

TEST_F(PrinterDeviceTest, PdfPrinterOpensWithItsPaperAndPrintArea)
{
    CPrinterDevice device;
    CString error;
    ASSERT_STREQ(device.SetUpPrinter(error, nullptr, PdfA4(), 0), "");
    EXPECT_STREQ(device.m_strDeviceName, "PDF");
    EXPECT_EQ(device.m_nResolutionX, 600);
    EXPECT_EQ(device.m_nResolutionY, 600);
    EXPECT_EQ(device.m_dc.GetLogicalResolutionX(), 600);
    EXPECT_EQ(device.m_nColourDepth, 24);
    EXPECT_STREQ(device.m_strPaperSource, "Automatically Select");
    EXPECT_STREQ(device.m_strPaperSize, "A4, portrait");
    EXPECT_STREQ(device.m_strPaperDescription, "Plain paper");
    // No unprintable area: the paper is (0, 0, HORZRES, VERTRES), about 8.27 x 11.69 in.
    const int horz = device.m_dc.GetDeviceCaps(HORZRES), vert = device.m_dc.GetDeviceCaps(VERTRES);
    EXPECT_NEAR(horz, 4960, 3);
    EXPECT_NEAR(vert, 7016, 2);
    EXPECT_EQ(device.m_rectPaper, CRect(0, 0, horz, vert));
    EXPECT_EQ(device.m_rectMeasuredPaper, device.m_rectPaper);
    EXPECT_EQ(device.m_rectPrintArea, CRect(300, 300, horz - 300, vert - 300));
    EXPECT_NEAR(InchesOf(device.m_paperWidth), 210 / 25.4, 0.006);
    EXPECT_NEAR(InchesOf(device.m_printAreaHeight), 297 / 25.4 - 1, 0.006);
    EXPECT_EQ(InchesOf(device.m_marginLeft), 0);
    ASSERT_EQ(device.GetLabelCount(), 1);
    EXPECT_EQ(device.m_labelPrintAreas[0], device.m_rectPrintArea);
    EXPECT_EQ(device.m_labelRects[0], device.m_rectPaper);
    EXPECT_EQ(device.m_dwOutputFlags, 0u);
}

TEST_F(PrinterDeviceTest, LandscapeGoesIntoTheConfigurationsOwnSettingsBlock)
{
    CPrinterPaperConfig config = PdfA4(TRUE);
    config.m_bColourPrinting = FALSE;
    CPrinterDevice device;
    CString error;
    ASSERT_STREQ(device.SetUpPrinter(error, nullptr, config, 0), "");
    EXPECT_STREQ(device.m_strPaperSize, "A4, landscape");
    EXPECT_GT(device.m_rectPaper.Width(), device.m_rectPaper.Height());
    EXPECT_EQ(device.m_dwOutputFlags, 1u);
    DEVMODE dm{};
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(config.m_hDeviceData));
    ASSERT_TRUE(VlLoadDevMode(bytes, GlobalSize(config.m_hDeviceData), dm));
    GlobalUnlock(config.m_hDeviceData);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(dm.dmFields & DM_ORIENTATION);
}

TEST_F(PrinterDeviceTest, DefaultPrinterIsTheOneTheSystemNamesAtTheTime)
{
    CPrinterPaperConfig standard; // names no printer
    CString error;
    CPrinterDevice* device = AcquirePrinterDevice(nullptr, standard, 0, error);
    ASSERT_NE(device, nullptr) << error.GetString();
    EXPECT_STREQ(device->m_strDeviceName, "PDF");
    EXPECT_STREQ(device->m_strPort, "FILE:");
    ReleasePrinterDevice(device);
    PurgePrinterDeviceCache();

    WriteProfileString("windows", "device", "");
    EXPECT_EQ(AcquirePrinterDevice(nullptr, standard, 0, error), nullptr);
    EXPECT_STREQ(error, "system default printer not set");
    EXPECT_EQ(GetPrinterDeviceCacheCount(), 0);

    WriteProfileString("windows", "device", "No Such Printer,cups,ipp://nowhere");
    EXPECT_EQ(AcquirePrinterDevice(nullptr, standard, 0, error), nullptr);
    EXPECT_STREQ(error, "unable to create default printer data settings: 'The printer name is invalid.'");
    EXPECT_EQ(GetPrinterDeviceCacheCount(), 0);
}

TEST_F(PrinterDeviceTest, CacheSharesDevicesCountsUsesAndPurgesOnlyUnheldOnes)
{
    const CPrinterPaperConfig a = PdfA4(), b = PdfA4(TRUE);
    CString error;
    CPrinterDevice* first = AcquirePrinterDevice(nullptr, a, 0, error);
    ASSERT_NE(first, nullptr) << error.GetString();
    EXPECT_EQ(AcquirePrinterDevice(nullptr, a, 0, error), first);
    EXPECT_EQ(GetPrinterDeviceUseCount(first), 2);

    CPrinterDevice* other = AcquirePrinterDevice(nullptr, b, 0, error);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(GetCachedPrinterDevice(0), other);
    EXPECT_EQ(AcquirePrinterDevice(nullptr, a, 0, error), first);
    EXPECT_EQ(GetCachedPrinterDevice(0), first);
    EXPECT_EQ(GetCachedPrinterDevice(1), other);
    EXPECT_EQ(GetPrinterDeviceUseCount(first), 3);

    CPrinterDevice* whole = AcquirePrinterDevice(nullptr, a, kMarginModeWholePaper, error);
    ASSERT_NE(whole, nullptr);
    EXPECT_NE(whole, first);
    EXPECT_EQ(whole->m_rectPrintArea, whole->m_rectPaper);
    EXPECT_EQ(whole->m_labelPrintAreas[0], whole->m_rectPaper);
    EXPECT_EQ(GetPrinterDeviceCacheCount(), 3);

    for (int i = 0; i < 3; ++i)
        ReleasePrinterDevice(first);
    ReleasePrinterDevice(first); // one too many: the count stays at 0
    EXPECT_EQ(GetPrinterDeviceUseCount(first), 0);
    ReleasePrinterDevice(nullptr);
    PurgePrinterDeviceCache();
    EXPECT_EQ(GetPrinterDeviceCacheCount(), 2);
    EXPECT_EQ(GetPrinterDeviceUseCount(first), -1);
    EXPECT_EQ(GetPrinterDeviceUseCount(other), 1);
    ReleasePrinterDevice(other);
    ReleasePrinterDevice(whole);
    PurgePrinterDeviceCache();
    EXPECT_EQ(GetPrinterDeviceCacheCount(), 0);
}

TEST_F(PrinterDeviceTest, LabelSheetGivesOneRectanglePerLabelRowByRow)
{
    CDatabaseDoc doc;
    doc.GetLabelSheetTypes().SetAt(kL7160, L7160Settings(), 54);
    CPrinterPaperConfig config = PdfA4();
    config.m_strLabelSheetName = kL7160;
    CPrinterDevice device;
    CString error;
    ASSERT_STREQ(device.SetUpPrinter(error, &doc, config, 0), "");
    EXPECT_STREQ(device.m_strPaperDescription,
                 "Labels: Avery L7160, A4 Address Labels, 3 column(s), 7 row(s), 2.5 in x 1.5 in");
    EXPECT_EQ(device.m_nColumns, 3);
    EXPECT_EQ(device.m_nRows, 7);
    ASSERT_EQ(device.GetLabelCount(), 21);
    // Label 4 is row 1, column 1: x = 0.72 cm + 6.6 cm, y = 1.59 cm + 3.81 cm; the label is
    // 6.35 x 3.81 cm and its print area 0.5 in in from each side (600 dpi).
    EXPECT_EQ(device.m_labelRects[4], CRect(1729, 1276, 3229, 2176));
    EXPECT_EQ(device.m_labelPrintAreas[4], CRect(2029, 1576, 2929, 1876));
    EXPECT_EQ(device.m_labelRects[0].left, 170); // 0.72 cm
    EXPECT_EQ(device.m_labelRects[20].top, 376 + 6 * 900);

    // Without a document the same configuration prints on plain paper.
    CPrinterDevice plain;
    ASSERT_STREQ(plain.SetUpPrinter(error, nullptr, config, 0), "");
    EXPECT_EQ(plain.GetLabelCount(), 1);
    EXPECT_STREQ(plain.m_strPaperDescription, "Plain paper");

    config.m_strLabelSheetName = "Avery Nope";
    CPrinterDevice unknown;
    EXPECT_STREQ(unknown.SetUpPrinter(error, &doc, config, 0), "invalid/unknown label sheet type 'Avery Nope'");
    EXPECT_EQ(unknown.m_dc.GetSafeHdc(), nullptr);
}

// A damaged configuration or label sheet may hold any measurement a settings string reads:
// four thousand million inches is 2.4e12 dots at 600 dpi, far past what a device position
// can be. The paper, its print area and the labels still come out as rectangles facing the
// right way round, reaching past the paper's printable part on the side of the gap.
TEST_F(PrinterDeviceTest, MeasurementsPastAnyPaperAreHeldOnBothSides)
{
    CPrinterPaperConfig config = PdfA4();
    config.m_bCalibrated = TRUE;
    ASSERT_TRUE(ParseMeasurement("4000000000in", config.m_calibratedRightGap));
    ASSERT_TRUE(ParseMeasurement("4000000000in", config.m_calibratedTopGap));
    ASSERT_TRUE(ParseMeasurement("-4000000000in", config.m_rightMargin));
    CDatabaseDoc doc;
    CStringArray sheet;
    for (const char* e : {"a", "Damaged", "1cm", "1cm", "3cm", "6cm", "3cm", "4000000000in", "2", "2"})
        sheet.Add(e);
    doc.GetLabelSheetTypes().SetAt("Damaged", EncodeStringList(sheet), 54);
    config.m_strLabelSheetName = "Damaged";
    CPrinterDevice device;
    CString error;
    ASSERT_STREQ(device.SetUpPrinter(error, &doc, config, 0), "");
    const int horz = device.m_dc.GetDeviceCaps(HORZRES);
    // 4,000,000,000 in past the printable width on the right and above the top: the paper
    // reaches more than a million dots further, on the side of the gap.
    EXPECT_GT(device.m_rectPaper.right, horz + 1000000);
    EXPECT_LT(device.m_rectPaper.top, -1000000);
    EXPECT_EQ(device.m_rectPaper.left, 0);
    EXPECT_GT(device.m_rectPrintArea.right, device.m_rectPrintArea.left);
    ASSERT_EQ(device.GetLabelCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(device.m_labelRects[std::size_t(i)].right, device.m_labelRects[std::size_t(i)].left);
        EXPECT_GT(device.m_labelRects[std::size_t(i)].bottom, device.m_labelRects[std::size_t(i)].top);
    }
}

// A sheet of labels brings its own paper: A4 stock on a printer set for Letter still prints
// on A4, so the last row of labels falls on the sheet (on Letter, 11 in high, the seventh
// row of an A4 sheet reaching 28.26 cm = 11.13 in would run off the page). A sheet of
// Letter stock gets Letter; plain paper keeps the printer's own.
TEST_F(PrinterDeviceTest, ALabelSheetBringsItsOwnPaper)
{
    CDatabaseDoc doc;
    doc.GetLabelSheetTypes().SetAt(kL7160, L7160Settings(), 54);
    // Avery 5160 on Letter: 3 x 10 labels of 2.625 x 1 in, 0.5 in from the top.
    CStringArray letter;
    for (const char* e :
         {"a", "Letter Address Labels", "0.5in", "0.1875in", "1in", "2.75in", "1in", "2.625in", "3", "10"})
        letter.Add(e);
    doc.GetLabelSheetTypes().SetAt("Avery 5160", EncodeStringList(letter), 54);
    CPrinterPaperConfig onLetter = PdfA4();
    DEVMODE dm = VlDefaultDevMode("PDF");
    dm.dmPaperSize = DMPAPER_LETTER;
    VlPaperSize(DMPAPER_LETTER, &dm.dmPaperWidth, &dm.dmPaperLength);
    dm.dmPrintQuality = dm.dmYResolution = 600;
    const std::vector<BYTE> bytes = VlSaveDevMode(dm);
    FreeGlobalHandle(&onLetter.m_hDeviceData);
    onLetter.m_hDeviceData = GlobalAllocCopy(bytes.data(), bytes.size());
    struct Case {
        const char* sheet;
        const char* paper;    // how the paper's name begins
        double width, height; // inches
    } const cases[] = {
        {kL7160, "A4", 210 / 25.4, 297 / 25.4},
        {"Avery 5160", "Letter", 8.5, 11.0},
        {"", "Letter", 8.5, 11.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        CPrinterPaperConfig config = onLetter;
        config.m_strLabelSheetName = c.sheet;
        CPrinterDevice device;
        CString error;
        ASSERT_STREQ(device.SetUpPrinter(error, &doc, config, 0), "");
        EXPECT_EQ(std::string(device.m_strPaperSize).rfind(c.paper, 0), 0u) << device.m_strPaperSize.GetString();
        EXPECT_NEAR(InchesOf(device.m_paperWidth), c.width, 0.006);
        EXPECT_NEAR(InchesOf(device.m_paperHeight), c.height, 0.006);
        // Every label lies on the paper.
        for (const CRect& label : device.m_labelRects) {
            EXPECT_GE(label.left, device.m_rectPaper.left);
            EXPECT_LE(label.right, device.m_rectPaper.right);
            EXPECT_LE(label.bottom, device.m_rectPaper.bottom);
        }
    }
}

// A database that opens checks its configurations without looking up label sheets; the
// device that check leaves in the cache must not be the one a label form prints on later.
// Each database's sheet of the name decides: the same sheet shares the device, another
// sheet of the same name gets a device of its own.
TEST_F(PrinterDeviceTest, CachedDeviceFollowsTheLabelSheetOfTheDatabase)
{
    CPrinterPaperConfig config = PdfA4();
    config.m_strLabelSheetName = kL7160;
    CString error;
    CPrinterDevice* checked = AcquirePrinterDevice(nullptr, config, 0, error);
    ASSERT_NE(checked, nullptr) << error.GetString();
    EXPECT_EQ(checked->GetLabelCount(), 1);
    ReleasePrinterDevice(checked);

    CDatabaseDoc doc;
    doc.GetLabelSheetTypes().SetAt(kL7160, L7160Settings(), 54);
    CPrinterDevice* labels = AcquirePrinterDevice(&doc, config, 0, error);
    ASSERT_NE(labels, nullptr) << error.GetString();
    EXPECT_NE(labels, checked);
    EXPECT_EQ(labels->GetLabelCount(), 21);
    EXPECT_STREQ(labels->m_strPaperDescription,
                 "Labels: Avery L7160, A4 Address Labels, 3 column(s), 7 row(s), 2.5 in x 1.5 in");

    CDatabaseDoc other;
    CStringArray twoByFour;
    for (const char* e : {"a", "Changed", "1cm", "1cm", "5cm", "8cm", "4cm", "7cm", "2", "4"})
        twoByFour.Add(e);
    other.GetLabelSheetTypes().SetAt(kL7160, EncodeStringList(twoByFour), 54);
    CPrinterDevice* changed = AcquirePrinterDevice(&other, config, 0, error);
    ASSERT_NE(changed, nullptr) << error.GetString();
    EXPECT_NE(changed, labels);
    EXPECT_EQ(changed->GetLabelCount(), 8);

    CPrinterDevice* again = AcquirePrinterDevice(&doc, config, 0, error);
    EXPECT_EQ(again, labels);
    EXPECT_EQ(GetPrinterDeviceUseCount(labels), 2);
    for (CPrinterDevice* device : {labels, changed, again})
        ReleasePrinterDevice(device);
}

// A new database names "Default-Labels" among its configurations; the sheet that
// configuration names is there too, so a label form prints on labels from the start.
TEST_F(PrinterDeviceTest, NewDatabaseHoldsTheSheetItsLabelConfigurationNames)
{
    InstallPrinterPaperConfigs();
    CDatabaseDoc doc;
    doc.AddBuiltInContents();
    CPrinterPaperConfig config;
    ASSERT_TRUE(config.LoadNamedPrinterPaperConfig(doc.GetPrinterPaperConfigs().m_settings, "Default-Labels"));
    EXPECT_STREQ(config.m_strLabelSheetName, kL7160);
    config.m_strDriverName = "PDF";
    config.m_strPrinterName = "PDF";
    config.m_strPortName = "FILE:";
    CPrinterDevice device;
    CString error;
    ASSERT_STREQ(device.SetUpPrinter(error, &doc, config, 0), "");
    EXPECT_EQ(device.GetLabelCount(), 21);
    EXPECT_STREQ(device.m_strPaperDescription,
                 "Labels: Avery L7160, A4 Address Labels, 3 column(s), 7 row(s), 2.5 in x 1.5 in");

    // A sheet the user changed stays; one that no longer reads is put back.
    doc.GetLabelSheetTypes().SetAt(kL7160, "damaged", 54);
    doc.AddBuiltInContents();
    CString stored;
    ASSERT_TRUE(doc.GetLabelSheetTypes().Lookup(kL7160, stored));
    EXPECT_NE(stored, "damaged");
    CStringArray mine;
    for (const char* e : {"a", "Mine", "1 in", "1 in", "2 in", "3 in", "2 in", "3 in", "2", "3"})
        mine.Add(e);
    doc.GetLabelSheetTypes().SetAt(kL7160, EncodeStringList(mine), 54);
    doc.AddBuiltInContents();
    ASSERT_TRUE(doc.GetLabelSheetTypes().Lookup(kL7160, stored));
    EXPECT_EQ(stored, EncodeStringList(mine));
}

TEST_F(PrinterDeviceTest, FilePrinterTakesTheReferencePageAndRefusesUnknownTypes)
{
    CPrinterDevice reference;
    CString error;
    ASSERT_STREQ(reference.SetUpPrinter(error, nullptr, PdfA4(), 0), "");
    CPrinterDevice file;
    EXPECT_STREQ(file.Open(error, reference, TempPath("x.gif").c_str(), 5, 1, 0, FALSE, RGB(255, 255, 255)),
                 "unsupported bitmap file extension");
    EXPECT_EQ(file.m_dc.GetSafeHdc(), nullptr);

    ASSERT_STREQ(file.Open(error, reference, TempPath("form.png").c_str(), kFileTypePng, 1, 4, TRUE, COLORREF(-1)), "");
    const double width = double(reference.m_dc.GetDeviceCaps(PHYSICALWIDTH)) / 600;
    const double height = double(reference.m_dc.GetDeviceCaps(PHYSICALHEIGHT)) / 600;
    const FilePrinterGeometry g = ComputeFilePrinterGeometry(width, height, 1, 4, TRUE);
    EXPECT_STREQ(file.m_strDeviceName, "PNG printer");
    EXPECT_STREQ(file.m_strPaperSize, "A4, portrait");
    EXPECT_EQ(file.m_nResolutionX, g.resolution);
    EXPECT_EQ(file.m_dc.GetLogicalResolutionY(), g.resolution);
    EXPECT_EQ(file.m_rectPaper, CRect(1, 1, 1 + 8 + g.contentWidth, 1 + 8 + g.contentHeight));
    EXPECT_EQ(file.m_rectPrintArea, CRect(5, 5, 5 + g.contentWidth, 5 + g.contentHeight));
    EXPECT_EQ(file.GetLabelCount(), 1);
    BITMAP bm{};
    ASSERT_TRUE(file.m_pageBitmap.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, g.BitmapWidth());
    EXPECT_EQ(bm.bmHeight, g.BitmapHeight());
}

TEST_F(PrinterDeviceTest, PageFileNamesCarryTheSuffixAndNumber)
{
    CPrinterDevice reference;
    CString error;
    ASSERT_STREQ(reference.SetUpPrinter(error, nullptr, PdfA4(), 0), "");
    CPrinterDevice file;
    ASSERT_STREQ(file.Open(error, reference, "/out/form.png", kFileTypePng, 0, 0, FALSE, RGB(255, 255, 255)), "");
    EXPECT_STREQ(file.MakePageFileName(0), "/out/form.png");
    EXPECT_STREQ(file.MakePageFileName(3), "/out/form_3.png");
    file.SetFileNameSuffix("_2");
    EXPECT_STREQ(file.MakePageFileName(1), "/out/form_2_1.png");
    file.SetFileNameSuffix(nullptr);
    EXPECT_STREQ(file.MakePageFileName(0), "/out/form.png");
}

TEST_F(PrinterDeviceTest, ASettingsChangeDropsTheDevicesNobodyHolds)
{
    InstallPrinterDeviceCachePurge();
    CString error;
    CPrinterDevice* held = AcquirePrinterDevice(nullptr, PdfA4(), 0, error);
    ASSERT_NE(held, nullptr) << error.GetString();
    CPrinterDevice* released = AcquirePrinterDevice(nullptr, PdfA4(TRUE), 0, error);
    ASSERT_NE(released, nullptr) << error.GetString();
    ReleasePrinterDevice(released);
    ASSERT_EQ(GetPrinterDeviceCacheCount(), 2);
    // What the main window does when the system tells it of a change.
    OnSystemSettingsChanged("windows");
    EXPECT_EQ(GetPrinterDeviceCacheCount(), 1);
    EXPECT_EQ(GetCachedPrinterDevice(0), held);
    EXPECT_EQ(GetPrinterDeviceUseCount(held), 1);
    ReleasePrinterDevice(held);
    SetSystemSettingsChangedHandler(nullptr);
}

} // namespace
