// Laying out a document form's pages on a device: margins from the page border, boxes kept
// together, split or moved to the next page, extents and page counts, what each box is given
// to measure its content with, the layouts that cannot be made, and the page border drawn
// around a page of another size.
#include "forms/model/document_form.h"
#include "forms/printing/printer_device_dc.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/forms/forms_fixture.h"

#include <string>
#include <vector>

namespace {

std::string RectText(const CRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
        std::to_string(r.bottom) + ")";
}

DecimalValue In(double inches)
{
    DecimalValue v(8);
    v.FromDouble(inches);
    return v;
}

struct BoxRow {
    const char* horizontal;
    const char* vertical;
    const char* width;
    const char* height;
    bool spans;
};

CTestNoteBox* AddNote(CDocumentForm& form, const BoxRow& row)
{
    auto* box = new CTestNoteBox;
    box->m_props.m_strName.Format("Box %d", form.GetBoxCount() + 1);
    EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString(row.horizontal)) << row.horizontal;
    EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString(row.vertical)) << row.vertical;
    EXPECT_TRUE(box->m_props.m_width.SetFromSettingsString(row.width)) << row.width;
    EXPECT_TRUE(box->m_props.m_height.SetFromSettingsString(row.height)) << row.height;
    box->m_props.m_nAllowPageSpanning = row.spans;
    form.AddBox(box);
    return box;
}

class FormLayoutTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        ASSERT_TRUE(dc.Create(100, 100));
    }
    CPresetResolutionDC dc;
};

} // namespace

// Letter pages of 850 x 1100 at 100 units per inch. Every expected rectangle is worked out
// by hand from the rules; "Frame - Single Line" as page border gives margins of
// (0.005 + 0.02) x 100 = 2.5, rounded to 3.
TEST_F(FormLayoutTest, PagesAreLaidOutAsTheRulesAndPageBreaksSay)
{
    struct Case {
        const char* what;
        const char* border; // standard page border, or null for none
        std::vector<BoxRow> boxes;
        std::vector<const char*> rects;
        int extentRight, extentBottom, pages;
    } cases[] = {
        {"kept together: the second box would cross 1100, so it moves to the next page",
         nullptr,
         {{"p0:aa0 in", "p0:aa0 in", "aa8.5 in", "aa8 in", false}, {"p0:aa0 in", "U1:aa0 in", "aa8.5 in", "aa4 in", false}},
         {"(0,0,850,800)", "(0,1100,850,1500)"},
         850,
         1500,
         2},
        {"split: a box that may span pages stays where its rules put it",
         nullptr,
         {{"p0:aa0 in", "p0:aa0 in", "aa8.5 in", "aa8 in", false}, {"p0:aa0 in", "U1:aa0 in", "aa8.5 in", "aa4 in", true}},
         {"(0,0,850,800)", "(0,800,850,1200)"},
         850,
         1200,
         2},
        {"moved below the next page's top margin, inside the border's margins",
         "Frame - Single Line",
         {{"p0:aa0 in", "p0:aa0 in", "aa8 in", "aa8 in", false}, {"p0:aa0 in", "U1:aa0 in", "ap100%", "aa4 in", false}},
         {"(3,3,803,803)", "(3,1103,847,1503)"},
         847,
         1503,
         2},
        {"a box ending exactly on the second page's bottom gives two pages",
         nullptr,
         {{"p0:aa0 in", "p0:aa0 in", "aa1 in", "aa22 in", false}},
         {"(0,0,100,2200)"},
         100,
         2200,
         2},
        {"one unit more gives three",
         nullptr,
         {{"p0:aa0 in", "p0:aa0 in", "aa1 in", "aa22.01 in", false}},
         {"(0,0,100,2201)"},
         100,
         2201,
         3},
        {"a box placed after a box later in the form waits a pass",
         nullptr,
         {{"p0:aa0 in", "U2:aa0.5 in", "aa2 in", "aa1 in", false}, {"p0:aa1 in", "p0:aa1 in", "aa2 in", "aa2 in", false}},
         {"(0,350,200,450)", "(100,100,300,300)"},
         300,
         450,
         1},
        {"the same boxes in the other order land alike",
         nullptr,
         {{"p0:aa1 in", "p0:aa1 in", "aa2 in", "aa2 in", false}, {"p0:aa0 in", "U1:aa0.5 in", "aa2 in", "aa1 in", false}},
         {"(100,100,300,300)", "(0,350,200,450)"},
         300,
         450,
         1},
    };
    for (const Case& c : cases) {
        CDocumentForm form;
        if (c.border)
            form.m_pageSettings.m_border = *FindStandardFrameStyle(c.border);
        for (const BoxRow& row : c.boxes)
            AddNote(form, row);
        ASSERT_TRUE(form.LayOutPages(nullptr, &dc, 850, 1100, 0)) << c.what;
        EXPECT_TRUE(form.m_bLayoutValid) << c.what;
        for (int i = 0; i < form.GetBoxCount(); ++i)
            EXPECT_EQ(RectText(form.GetBox(i)->m_layout.rect), c.rects[static_cast<std::size_t>(i)])
                << c.what << ", box " << i + 1;
        EXPECT_EQ(form.m_nExtentRight, c.extentRight) << c.what;
        EXPECT_EQ(form.m_nExtentBottom, c.extentBottom) << c.what;
        EXPECT_EQ(form.m_nPageCount, c.pages) << c.what;
    }
}

TEST_F(FormLayoutTest, AFormWithoutBoxesHasNoPages)
{
    CDocumentForm form;
    ASSERT_TRUE(form.LayOutPages(nullptr, &dc, 850, 1100, 0));
    EXPECT_TRUE(form.m_bLayoutValid);
    EXPECT_EQ(form.m_nPageCount, 0);
    EXPECT_EQ(form.m_nExtentRight, 0);
    EXPECT_EQ(form.m_nExtentBottom, 0);
    EXPECT_EQ(form.m_nPrintableWidth, 850);
    EXPECT_EQ(form.m_nPrintableHeight, 1100);
}

// What a box measures its content with: the inside of its frame, the room from its top to
// the printable bottom of its page, and the room of a full page. Pages of 1000 with a
// bottom margin of 50 (a pad of 0.5 in under a framed bottom side).
TEST_F(FormLayoutTest, BoxesMeasureTheirContentWithTheRoomLeftOnTheirPage)
{
    struct Case {
        const char* what;
        const char* frame; // the box's standard frame style
        const char* vertical;
        int limitWidth, limitHeight, spaceLeft, largest;
    } cases[] = {
        // 100 units below the top of the second page: 1000 - 100 - 50.
        {"no frame, second page", "No Frame Or Separator", "p0:aa11 in", 200, 100, 850, 950},
        // The single line's insets of 3 come off both sides and both ends.
        {"framed, second page", "Frame - Single Line", "p0:aa11 in", 194, 94, 844, 944},
        {"no frame, first page", "No Frame Or Separator", "p0:aa2 in", 200, 100, 750, 950},
    };
    for (const Case& c : cases) {
        CDocumentForm form;
        form.m_pageSettings.m_border.m_bBottom = TRUE;
        form.m_pageSettings.m_border.m_padV = In(0.5);
        CTestNoteBox* box = AddNote(form, {"p0:aa0 in", c.vertical, "aa2 in", "aa1 in", false});
        box->m_props.m_frame = *FindStandardFrameStyle(c.frame);
        ASSERT_TRUE(form.LayOutPages(nullptr, &dc, 850, 1000, 0)) << c.what;
        EXPECT_EQ(form.m_nMarginBottom, 50);
        EXPECT_EQ(form.m_nMarginTop, 0);
        EXPECT_EQ(box->m_nMeasured, 1) << c.what;
        EXPECT_EQ(box->m_nLastLimitWidth, c.limitWidth) << c.what;
        EXPECT_EQ(box->m_nLastLimitHeight, c.limitHeight) << c.what;
        EXPECT_EQ(box->m_nLastSpaceLeft, c.spaceLeft) << c.what;
        EXPECT_EQ(box->m_nLastLargestHeight, c.largest) << c.what;
    }
}

TEST_F(FormLayoutTest, LayoutsThatCannotBeMadeLeaveTheLayoutInvalid)
{
    {
        // Each box below the other: neither can be placed, and the message names the first.
        CDocumentForm form;
        AddNote(form, {"p0:aa0 in", "U2:aa0 in", "aa1 in", "aa1 in", false});
        AddNote(form, {"p0:aa0 in", "U1:aa0 in", "aa1 in", "aa1 in", false});
        EXPECT_FALSE(form.LayOutPages(nullptr, &dc, 850, 1100, 0));
        EXPECT_FALSE(form.m_bLayoutValid);
        EXPECT_STREQ(form.DescribeCircularDependency(),
                     "There are circular dependencies on the position or size of 'Box 1' which mean they cannot be "
                     "determined as it is.");
    }
    {
        // A border whose top pad (12 in) is taller than the page: nothing is placed.
        CDocumentForm form;
        form.m_pageSettings.m_border.m_bTop = TRUE;
        form.m_pageSettings.m_border.m_padV = In(12);
        CTestNoteBox* box = AddNote(form, {"p0:aa0 in", "p0:aa0 in", "aa1 in", "aa1 in", false});
        EXPECT_FALSE(form.LayOutPages(nullptr, &dc, 850, 1100, 0));
        EXPECT_FALSE(form.m_bLayoutValid);
        EXPECT_EQ(box->m_layout.state, 0u);
        EXPECT_TRUE(form.DescribeCircularDependency().IsEmpty());
    }
    {
        // No device, no resolution.
        CDocumentForm form;
        AddNote(form, {"p0:aa0 in", "p0:aa0 in", "aa1 in", "aa1 in", false});
        EXPECT_FALSE(form.LayOutPages(nullptr, nullptr, 850, 1100, 0));
        EXPECT_FALSE(form.m_bLayoutValid);
    }
}

// The resolution is the device's own logical resolution, whatever the page size says.
TEST_F(FormLayoutTest, TheLayoutTakesTheDevicesResolution)
{
    CPresetResolutionDC coarse;
    ASSERT_TRUE(coarse.Create(75, 150));
    CDocumentForm form;
    form.m_pageSettings.m_border = *FindStandardFrameStyle("Frame - Single Line");
    CTestNoteBox* box = AddNote(form, {"p0:aa1 in", "p0:aa1 in", "aa1 in", "aa1 in", false});
    ASSERT_TRUE(form.LayOutPages(nullptr, &coarse, 600, 1500, 0));
    EXPECT_EQ(form.m_nUnitsX, 75);
    EXPECT_EQ(form.m_nUnitsY, 150);
    // Margins 0.025 x 75 = 1.875 -> 2 and 0.025 x 150 = 3.75 -> 4.
    EXPECT_EQ(form.m_nMarginLeft, 2);
    EXPECT_EQ(form.m_nMarginTop, 4);
    EXPECT_EQ(form.m_nPrintableWidth, 596);
    EXPECT_EQ(form.m_nPrintableHeight, 1492);
    EXPECT_EQ(RectText(box->m_layout.rect), "(77,154,152,304)");
    form.ResetLayout();
    EXPECT_FALSE(form.m_bLayoutValid);
    EXPECT_EQ(form.m_nUnitsX, 0);
    EXPECT_EQ(form.m_nPageCount, 0);
}

// A printer's pages are laid out at its logical resolution, not at what the device
// underneath answers (a memory context reports the screen's).
TEST_F(FormLayoutTest, APrinterDeviceLaysOutAtItsLogicalResolution)
{
    CPrinterDeviceDC printer;
    ASSERT_TRUE(printer.CreateCompatibleDC(nullptr));
    ASSERT_NE(printer.GetDeviceCaps(LOGPIXELSX), 75);
    printer.SetLogicalResolution(75, 75);
    CDocumentForm form;
    AddNote(form, {"p0:aa1 in", "p0:aa1 in", "aa1 in", "aa1 in", false});
    ASSERT_TRUE(form.LayOutPages(nullptr, &printer, 600, 800, 0));
    EXPECT_EQ(form.m_nUnitsX, 75);
    EXPECT_EQ(form.m_nUnitsY, 75);
}

// The page border of a page laid out at 800 x 1000 (100 units per inch) drawn at half size:
// margins of 3 become 1.5, rounded to 2, and the line of 0.005 in at 50 units per inch is
// one unit thick.
TEST_F(FormLayoutTest, ThePageBorderIsScaledToItsTarget)
{
    CDocumentForm form;
    form.m_pageSettings.m_border = *FindStandardFrameStyle("Frame - Single Line");
    form.m_pageSettings.m_border.m_lines[0].colour = RGB(255, 0, 0);
    ASSERT_TRUE(form.LayOutPages(nullptr, &dc, 800, 1000, 0));

    CDC memory;
    CBitmap bitmap;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateBitmap(440, 540, 1, 32, nullptr));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 440, 540, RGB(255, 255, 255));
    form.DrawPageBorder(&memory, CPoint(0, 0), CRect(10, 10, 410, 510), CRect(0, 0, 440, 540));
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    EXPECT_EQ(memory.GetPixel(10, 10), red);
    EXPECT_EQ(memory.GetPixel(200, 10), red);
    EXPECT_EQ(memory.GetPixel(200, 11), white);
    EXPECT_EQ(memory.GetPixel(409, 300), red);
    EXPECT_EQ(memory.GetPixel(408, 300), white);
    EXPECT_EQ(memory.GetPixel(200, 509), red);
    EXPECT_EQ(memory.GetPixel(9, 9), white);
    EXPECT_EQ(memory.GetPixel(200, 250), white);

    // Drawn with an origin: everything moves up and left by it.
    memory.FillSolidRect(0, 0, 440, 540, white);
    form.DrawPageBorder(&memory, CPoint(10, 10), CRect(10, 10, 410, 510), CRect(0, 0, 440, 540));
    EXPECT_EQ(memory.GetPixel(0, 0), red);
    EXPECT_EQ(memory.GetPixel(399, 200), red);
    EXPECT_EQ(memory.GetPixel(400, 200), white);
    memory.SelectObject(old);
}
