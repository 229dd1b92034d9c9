// The nine text areas laid out and drawn: rows and the widths the areas are offered, the
// room a limited height leaves, and a text box drawn on a memory bitmap with a record's
// values where the box puts them.
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/model/global_merge_fields.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "tests/forms/boxes/box_records.h"
#include "tests/forms/forms_fixture.h"
#include "values/markup/markup.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A white memory bitmap of 96 dots per inch to measure and draw on.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~Canvas() { m_dc.DeleteDC(); }
    bool Inked(int x, int y) const
    {
        const COLORREF c = m_dc.GetPixel(x, y);
        return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
    }
    // The bounding rectangle of the dark pixels; empty when there are none.
    CRect InkBounds() const
    {
        CRect r(m_width, m_height, 0, 0);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (Inked(x, y)) {
                    r.left = std::min(r.left, LONG(x));
                    r.top = std::min(r.top, LONG(y));
                    r.right = std::max(r.right, LONG(x + 1));
                    r.bottom = std::max(r.bottom, LONG(y + 1));
                }
        return r.right > r.left ? r : CRect(0, 0, 0, 0);
    }
    CDC m_dc;

private:
    CBitmap m_bitmap;
    int m_width, m_height;
};

// The text a person reads from a layout: its runs, line by line.
std::string Read(const CMarkupLayout* layout)
{
    std::string out;
    if (!layout)
        return out;
    for (int i = 0; i < layout->GetLineCount(); ++i) {
        if (i)
            out += '\n';
        for (int r = 0; r < layout->GetLine(i)->GetRunCount(); ++r)
            out += layout->GetLine(i)->GetRun(r)->m_text.GetString();
    }
    return out;
}

class TextAreaLayoutTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        m_styles.SetAt("Default", "Arial,10,Normal");
        m_styles.SetAt("Big", "Arial,20,Bold");
    }

    // The slots of a definition expanded without a register and laid out.
    CSize LayOut(CBoxTextSlots& slots, const CBoxTextAreas& areas, int width, int height, BOOL fixed = FALSE)
    {
        slots.ExpandTexts(areas, nullptr, 0x100000, nullptr, nullptr);
        return slots.LayOutAreas(&m_styles, areas, &m_canvas.m_dc, width, height, -1, -1, 0, fixed);
    }
    static CSize SizeOf(const CMarkupLayout* layout)
    {
        return layout ? CSize(layout->m_width, layout->m_height) : CSize(0, 0);
    }

    CMapStringToString m_styles;
    Canvas m_canvas{400, 300};
};

// Twenty short words: wraps into several lines in any narrow area.
const char kWords[] = "ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab";

TEST_F(TextAreaLayoutTest, RowsWithoutTextAddNoHeight)
{
    CBoxTextAreas areas;
    areas.m_strTexts[6] = "North-West";
    areas.m_strTexts[0] = "Centre";
    CBoxTextSlots slots;
    const CSize size = LayOut(slots, areas, 300, -1);
    ASSERT_NE(slots.GetLayout(6), nullptr);
    ASSERT_NE(slots.GetLayout(0), nullptr);
    for (int area : {1, 2, 3, 4, 5, 7, 8})
        EXPECT_EQ(slots.GetLayout(area), nullptr) << area;
    const CSize nw = SizeOf(slots.GetLayout(6)), centre = SizeOf(slots.GetLayout(0));
    EXPECT_GT(nw.cy, 0);
    // Two rows; the empty bottom row adds nothing.
    EXPECT_EQ(size.cy, nw.cy + centre.cy);
    EXPECT_EQ(size.cx, std::max(nw.cx, centre.cx));
    EXPECT_EQ(Read(slots.GetLayout(6)), "North-West");
}

TEST_F(TextAreaLayoutTest, SidesShareWhatTheMiddleLeaves)
{
    CBoxTextAreas areas;
    areas.m_strTexts[0] = "Middle text";
    areas.m_strTexts[4] = kWords;
    areas.m_strTexts[3] = kWords;
    CBoxTextSlots slots;
    LayOut(slots, areas, 300, -1);
    const int middle = SizeOf(slots.GetLayout(0)).cx;
    ASSERT_GT(middle, 0);
    const int offered = (300 - middle) / 2;
    for (int area : {3, 4}) {
        const CSize side = SizeOf(slots.GetLayout(area));
        EXPECT_LE(side.cx, offered) << area;
        EXPECT_GT(side.cx, offered / 2) << area; // wrapped to the room, not to a word
        EXPECT_GT(side.cy, SizeOf(slots.GetLayout(0)).cy) << area;
    }

    // With no middle text the left side takes the whole width, the right what is left.
    areas.m_strTexts[0].Empty();
    areas.m_strTexts[4] = "ab ab ab ab ab";
    LayOut(slots, areas, 300, -1);
    const int west = SizeOf(slots.GetLayout(4)).cx;
    const int east = SizeOf(slots.GetLayout(3)).cx;
    EXPECT_EQ(slots.GetLayout(0), nullptr);
    EXPECT_GT(west, offered / 2);
    EXPECT_LE(east, 300 - west);
    EXPECT_GT(east, (300 - west) / 2);
    EXPECT_GT(SizeOf(slots.GetLayout(3)).cy, SizeOf(slots.GetLayout(4)).cy); // East wrapped, West did not
}

TEST_F(TextAreaLayoutTest, ALimitedHeightLeavesLaterRowsOut)
{
    CBoxTextAreas areas;
    areas.m_strTexts[1] = "Top";
    areas.m_strTexts[0] = "Middle";
    areas.m_strTexts[2] = "Bottom";
    CBoxTextSlots slots;

    // No room at all: nothing is laid out.
    CSize size = LayOut(slots, areas, 300, 0);
    for (int area = 0; area < 9; ++area)
        EXPECT_EQ(slots.GetLayout(area), nullptr) << area;
    EXPECT_EQ(size, CSize(0, 0));

    // Room for exactly the top row: the other rows get no layouts although they have texts.
    LayOut(slots, areas, 300, -1);
    const int top = SizeOf(slots.GetLayout(1)).cy;
    ASSERT_GT(top, 0);
    size = LayOut(slots, areas, 300, top);
    EXPECT_NE(slots.GetLayout(1), nullptr);
    EXPECT_EQ(slots.GetLayout(0), nullptr);
    EXPECT_EQ(slots.GetLayout(2), nullptr);
    EXPECT_EQ(size.cy, top);

    // Fixed height: every row is offered the whole height, and the height is the result.
    size = LayOut(slots, areas, 300, top, TRUE);
    EXPECT_NE(slots.GetLayout(0), nullptr);
    EXPECT_NE(slots.GetLayout(2), nullptr);
    EXPECT_EQ(size.cy, top);
    size = LayOut(slots, areas, 300, 250, TRUE);
    EXPECT_EQ(size.cy, 250);
    // Without it, the smaller of the texts' height and the room.
    size = LayOut(slots, areas, 300, 250);
    EXPECT_LT(size.cy, 250);
    EXPECT_EQ(size.cy, 3 * top);
}

TEST_F(TextAreaLayoutTest, EmptyTextsHaveNoLayout)
{
    CBoxTextAreas areas;
    CBoxTextSlots slots;
    EXPECT_EQ(LayOut(slots, areas, 300, -1), CSize(0, 0));
    for (int area = 0; area < 9; ++area)
        EXPECT_EQ(slots.GetLayout(area), nullptr);
}

// A text box on a form, prepared for a record of a register and drawn as a page shows it.
class TextBoxDrawingTest : public TextAreaLayoutTest {
protected:
    void SetUp() override
    {
        TextAreaLayoutTest::SetUp();
        m_dogs = std::make_unique<CBoxDogs>();
    }
    void TearDown() override
    {
        m_dogs.reset();
        TextAreaLayoutTest::TearDown();
    }
    LONG AddDog(const char* name) { return m_dogs->AddDog(name); }
    // The box at the top left, 200 x 120 on a 400 x 300 page.
    CTextBox* AddBox(CDocumentForm& form, const char* text, int position)
    {
        auto* box = new CTextBox("Text");
        box->m_props.m_horizontal.Set(FromStartMargin, StandardBoxPosition(101), 0);
        box->m_props.m_vertical.Set(FromStartMargin, StandardBoxPosition(101), 0);
        box->m_props.m_width = StandardBoxPosition(50);
        box->m_props.m_height = StandardBoxPosition(40);
        box->m_text.m_strText = text;
        box->m_text.m_nPosition = position;
        form.AddBox(box);
        return box;
    }
    // Prepared for the record, laid out and drawn where the layout put each box.
    void Print(CDocumentForm& form, LONG record)
    {
        form.BindRecord(&m_dogs->m_reg, DWORD(record));
        ASSERT_TRUE(form.LayOutPages(&m_dogs->m_reg, &m_canvas.m_dc, 400, 300, 0));
        for (int i = 0; i < form.GetBoxCount(); ++i) {
            CFormBox* box = form.GetBox(i);
            box->m_destRect = box->m_layout.rect;
            box->DrawContent(&m_canvas.m_dc, 0, 0, box->m_layout.rect, CRect(0, 0, 400, 300), 9, BoxDrawExtras{});
        }
    }
    CRecordRegister& Register() { return m_dogs->m_reg; }

    std::unique_ptr<CBoxDogs> m_dogs;
};

TEST_F(TextBoxDrawingTest, TheRecordsValueIsDrawnInsideTheBox)
{
    const LONG dog = AddDog("WWWW MMMM");
    const LONG nameless = AddDog("");
    CDocumentForm form;
    CTextBox* box = AddBox(form, "<Name>", 0);
    Print(form, dog);
    ASSERT_EQ(box->m_layout.rect, CRect(0, 0, 200, 120)); // the page has no border margins
    EXPECT_EQ(Read(box->GetSlots().GetLayout(0)), "WWWW MMMM");
    const CRect ink = m_canvas.InkBounds();
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_TRUE(CRect(0, 0, 200, 120).PtInRect(ink.TopLeft()));
    EXPECT_LE(ink.right, 200);
    EXPECT_LE(ink.bottom, 120);
    // Centred: as far from the left edge as from the right, give or take a dot of the glyphs.
    EXPECT_NEAR(ink.left, 200 - ink.right, 3);
    EXPECT_NEAR(ink.top, 120 - ink.bottom, 6);

    // The same box for a dog without a name draws nothing at all.
    m_canvas.m_dc.FillSolidRect(0, 0, 400, 300, RGB(255, 255, 255));
    Print(form, nameless);
    EXPECT_TRUE(m_canvas.InkBounds().IsRectEmpty());
}

TEST_F(TextBoxDrawingTest, TheAreaDecidesTheCorner)
{
    const LONG dog = AddDog("Rex");
    struct Case {
        int position;
        bool left, top; // the corner the ink keeps to
    };
    const Case cases[] = {{6, true, true}, {5, false, true}, {8, true, false}, {7, false, false}};
    for (const Case& c : cases) {
        m_canvas.m_dc.FillSolidRect(0, 0, 400, 300, RGB(255, 255, 255));
        CDocumentForm form;
        AddBox(form, "<Name>", c.position);
        Print(form, dog);
        const CRect ink = m_canvas.InkBounds();
        ASSERT_FALSE(ink.IsRectEmpty()) << c.position;
        EXPECT_EQ(ink.left < 50, c.left) << c.position;
        EXPECT_EQ(ink.right > 150, !c.left) << c.position;
        EXPECT_EQ(ink.top < 40, c.top) << c.position;
        EXPECT_EQ(ink.bottom > 80, !c.top) << c.position;
    }
}

TEST_F(TextBoxDrawingTest, ARecordThatIsNotThereKeepsTheReferences)
{
    CDocumentForm form;
    CTextBox* box = AddBox(form, "Name: \\<Name>", 6);
    box->PrepareContent(&Register(), 12345);
    CSize size;
    box->MeasureContent(size, &Register(), &form, &m_canvas.m_dc, CSize(200, -1), -1, -1);
    EXPECT_EQ(box->GetSlots().GetText(6), CString("Name: \\<Name>"));
    // Without a register the texts are taken as they are.
    box->PrepareContent(nullptr, 0);
    EXPECT_EQ(box->GetSlots().GetText(6), CString("Name: \\<Name>"));
    // "No record" is expanded: the field is empty, the escaped bracket is a bracket.
    box->PrepareContent(&Register(), 0x100000);
    EXPECT_EQ(box->GetSlots().GetText(6), CString("Name: <Name>"));
}

TEST_F(TextBoxDrawingTest, MarkupCharactersInValuesPrintAsThemselves)
{
    // A currency sign and a dog's name holding characters the markup texts read: the
    // global field escapes its value, and the box's own text protects the name's commas
    // and underscores with the text functions m and u.
    TestPreferences::strings["CurrencySymbol"] = "{b+}_[x]";
    const LONG dog = AddDog("Smith, Jones_Sons");
    CDocumentForm form;
    CTextBox* box = AddBox(form, "<$CurrencySymbol>\r\n[m[u<Name>]]", 6);
    Print(form, dog);
    EXPECT_EQ(Read(box->GetSlots().GetLayout(6)), "{b+}_[x]\nSmith, Jones_Sons");
}

TEST_F(TextBoxDrawingTest, TidyAndSidewaysReachTheRenderer)
{
    const LONG dog = AddDog("Rex");
    CDocumentForm form;
    CTextBox* box = AddBox(form, "\r\n\r\n<Name>\r\n\r\n", 6);
    Print(form, dog);
    ASSERT_NE(box->GetSlots().GetLayout(6), nullptr);
    const int untidyLines = box->GetSlots().GetLayout(6)->GetLineCount();
    box->m_text.m_nTidyBlankLines = 1;
    Print(form, dog);
    EXPECT_EQ(box->GetSlots().GetLayout(6)->GetLineCount(), 1);
    EXPECT_GT(untidyLines, 1);

    box->m_text.m_nSideways = 1;
    box->m_text.m_strText = "<Name> the sideways vivezud";
    Print(form, dog);
    const CMarkupLayout* layout = box->GetSlots().GetLayout(6);
    ASSERT_NE(layout, nullptr);
    EXPECT_NE(layout->m_rotated, 0);
}

TEST_F(TextBoxDrawingTest, AClonedBoxDrawsWithoutMeasuringAgain)
{
    const LONG dog = AddDog("WWWW");
    CDocumentForm form;
    CTextBox* box = AddBox(form, "<Name>", 0);
    Print(form, dog);
    const CRect ink = m_canvas.InkBounds();
    ASSERT_FALSE(ink.IsRectEmpty());
    std::unique_ptr<CConfigItemBase> copy(box->Clone());
    auto* clone = static_cast<CTextBox*>(copy.get());
    ASSERT_NE(clone->GetSlots().GetLayout(0), nullptr);
    box->ResetLayout(); // the original's layouts are gone, the copy keeps its own
    EXPECT_EQ(box->GetSlots().GetLayout(0), nullptr);
    Canvas other(400, 300);
    clone->DrawContent(&other.m_dc, 0, 0, clone->m_layout.rect, CRect(0, 0, 400, 300), 9, BoxDrawExtras{});
    EXPECT_EQ(other.InkBounds(), ink);
}

} // namespace
