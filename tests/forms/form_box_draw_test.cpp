// A laid-out box drawn into a destination rectangle: its background only where the clip
// lets it, moved by the offset, nothing for a box of no size or outside the clip, and the
// hatched placeholder in the designer's design view instead of the content.
#include "forms/model/form_box.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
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

class FormBoxDrawTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(200, 100, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        const CRect all(0, 0, 200, 100);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        // Laid out 1 inch by 0.6 inch at 100 units per inch.
        box.m_props.m_strName = "Sire";
        box.m_props.m_background = RGB(255, 0, 0);
        box.m_layout.state = LayoutComplete;
        box.m_layout.rect = CRect(0, 0, 100, 60);
        box.m_layout.width = 100;
        box.m_layout.height = 60;
        box.m_layout.unitsX = box.m_layout.unitsY = 100;
        TestNoteDrawLog().clear();
    }
    void TearDown() override
    {
        dc.SelectObject(old);
        FormsTest::TearDown();
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CTestNoteBox box;
};

// Drawn at half size into (10,10)-(60,40): the background fills what the clip lets through,
// the content hears of the visible part, and the units per inch follow the scale.
TEST_F(FormBoxDrawTest, BackgroundAndContentStayInsideTheClipAndMoveByTheOffset)
{
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    struct Case {
        const char* what;
        int offsetX;
        CRect clip;
        std::vector<Probe> probes;
        const char* visible; // null: the content is not drawn
    } const cases[] = {
        {"whole", 0, CRect(0, 0, 200, 100), {{30, 25, red}, {5, 5, white}, {65, 25, white}}, "(10,10,60,40)"},
        {"clipped at x 30", 0, CRect(0, 0, 30, 100), {{20, 25, red}, {40, 25, white}}, "(10,10,30,40)"},
        {"moved 100 to the right", 100, CRect(0, 0, 200, 100), {{130, 25, red}, {30, 25, white}}, "(10,10,60,40)"},
        {"clip beside the box", 0, CRect(70, 0, 200, 100), {{30, 25, white}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CRect all(0, 0, 200, 100);
        dc.FillSolidRect(&all, white);
        TestNoteDrawLog().clear();
        box.Draw(&dc, c.offsetX, 0, CRect(10, 10, 60, 40), c.clip, kBoxDrawOutput | 1, BoxDrawExtras());
        for (const Probe& p : c.probes)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
        if (c.visible) {
            ASSERT_EQ(TestNoteDrawLog().size(), 1u);
            EXPECT_EQ(RectText(TestNoteDrawLog()[0].visible), c.visible);
            EXPECT_EQ(RectText(TestNoteDrawLog()[0].content), "(10,10,60,40)");
            EXPECT_DOUBLE_EQ(box.m_drawUnitsX, 50.0);
            EXPECT_DOUBLE_EQ(box.m_drawUnitsY, 50.0);
        } else {
            EXPECT_TRUE(TestNoteDrawLog().empty());
        }
        EXPECT_EQ(box.m_drawBackground, 0xFF000000u); // set back after the drawing
    }
}

TEST_F(FormBoxDrawTest, BoxOfNoSizeDrawsNothingNotEvenItsBackground)
{
    box.m_layout.width = 0;
    box.Draw(&dc, 0, 0, CRect(10, 10, 60, 40), CRect(0, 0, 200, 100), kBoxDrawOutput | 1, BoxDrawExtras());
    EXPECT_EQ(dc.GetPixel(30, 25), RGB(255, 255, 255));
    EXPECT_TRUE(TestNoteDrawLog().empty());
}

// The design view (flags 6) shows the outlined, hatched placeholder and no content; the
// display view (5) and the print (9) draw the box itself.
TEST_F(FormBoxDrawTest, DesignViewShowsThePlaceholder)
{
    box.Draw(&dc, 0, 0, CRect(10, 10, 110, 70), CRect(0, 0, 200, 100), 6, BoxDrawExtras());
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(127, 127, 127)); // the outline
    EXPECT_NE(dc.GetPixel(15, 40), RGB(255, 0, 0));     // no background
    EXPECT_TRUE(TestNoteDrawLog().empty());
    box.Draw(&dc, 0, 0, CRect(10, 10, 110, 70), CRect(0, 0, 200, 100), 5, BoxDrawExtras());
    EXPECT_EQ(dc.GetPixel(15, 40), RGB(255, 0, 0));
    EXPECT_EQ(TestNoteDrawLog().size(), 1u);
}

} // namespace
