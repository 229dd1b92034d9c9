// The frame style editor driven headless in the Page Border dialog, as a user would: a
// standard style locks the controls until the style is customised, the line and corner
// controls follow the chosen line and corner, unreadable numbers, corners set together or
// separately, the enabling of the controls, the saved style, and the preview.
#include "forms/ui/frame_style_editor.h"

#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing_dialogs.h"
#include "pictures/picture_cache.h"
#include "tests/forms/dialog_probes.h"
#include "tests/forms/forms_fixture.h"
#include "ui/windows/my_dialog.h"
#include "values/terms/term_tables.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;
using namespace form_dialog_probes;

DecimalValue In(double inches)
{
    DecimalValue v(8);
    v.FromDouble(inches);
    return v;
}

// The window that holds the editor, as the Page Border dialog does.
class CBorderHostDlg : public CMyDialog {
public:
    explicit CBorderHostDlg(const CFrameStyle& style) : CMyDialog(665, nullptr), m_style(style) {}
    BOOL OnInitDialog() override
    {
        CMyDialog::OnInitDialog();
        CRect client;
        GetClientRect(&client);
        m_editor.SetPreviewArea(client);
        m_editor.Init();
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        m_editor.Exchange(pDX, m_style);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (m_editor.OnCommand(LOWORD(wParam), HIWORD(wParam)))
            return TRUE;
        return CMyDialog::OnCommand(wParam, lParam);
    }

    CFrameStyle m_style;
    CFrameStyleEditor m_editor;
};

class FrameStyleEditorTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
    }
    // Shows the dialog on the style, runs the step inside it and ends it with the button.
    CFrameStyle Run(const CFrameStyle& style, const std::function<void(CBorderHostDlg*)>& step, int button = IDOK)
    {
        CBorderHostDlg dlg(style);
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            step(&dlg);
            Click(d, button);
            if (d->GetSafeHwnd() && d->ContinueModal()) {
                ADD_FAILURE() << "the dialog stayed open";
                d->EndDialog(IDABORT);
            }
        });
        EXPECT_EQ(dlg.DoModal(), button);
        for (const std::string& e : script.Errors())
            ADD_FAILURE() << e;
        return dlg.m_style;
    }
};

} // namespace

TEST_F(FrameStyleEditorTest, AStandardStyleLocksTheControlsUntilItIsCustomised)
{
    const CFrameStyle& doubleLine = *FindStandardFrameStyle("Frame - Double Line");
    const CFrameStyle saved = Run(doubleLine, [](CBorderHostDlg* d) {
        EXPECT_EQ(d->m_editor.GetUpdateCounter(), 0);
        EXPECT_TRUE(Checked(d, IDC_USE_STANDARD));
        EXPECT_FALSE(Checked(d, IDC_USE_CUSTOMISED));
        EXPECT_STREQ(Selected(d, IDC_STANDARD_STYLES), "Frame - Double Line");
        EXPECT_STREQ(d->m_editor.GetStandardName(), "Frame - Double Line");
        EXPECT_TRUE(Enabled(d, IDC_STANDARD_STYLES));
        for (int id : {IDC_SIDE_TOP, IDC_LINE_SIZE, IDC_LINE_STYLE, IDC_LINE_FADE, IDC_FRAME_PAD_X, IDC_CORNER_SIZE,
                       IDC_CORNER_GAP_X, IDC_CORNERS_SEPARATELY})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, IDC_CORNER_POS)); // the corners of a standard style can be looked at

        Click(d, IDC_USE_CUSTOMISED);
        EXPECT_TRUE(d->m_editor.GetStandardName().IsEmpty());
        EXPECT_FALSE(Enabled(d, IDC_STANDARD_STYLES));
        // The controls start from the double line: line 1 of 0.02 in, the four sides framed.
        EXPECT_STREQ(GetText(d, IDC_LINE_NUMBER), "1");
        EXPECT_STREQ(GetText(d, IDC_LINE_SIZE), "0.02 in");
        EXPECT_TRUE(Checked(d, IDC_SIDE_TOP));
        EXPECT_STREQ(GetText(d, IDC_FRAME_PAD_X), "0.04 in");
        for (int id : {IDC_SIDE_TOP, IDC_LINE_SIZE, IDC_LINE_STYLE, IDC_LINE_FADE, IDC_FRAME_PAD_X, IDC_CORNER_SIZE})
            EXPECT_TRUE(Enabled(d, id)) << id;
        SetText(d, IDC_LINE_SIZE, "0.03");
    });
    CFrameStyle expected = doubleLine;
    expected.m_lines[0].width = In(0.03);
    EXPECT_TRUE(saved.IsEqual(expected));
}

TEST_F(FrameStyleEditorTest, ChoosingAnotherStandardStyleShowsItAndCancelKeepsTheWindowsStyle)
{
    const CFrameStyle& single = *FindStandardFrameStyle("Frame - Single Line");
    CFrameStyle saved = Run(single, [](CBorderHostDlg* d) {
        Choose(d, IDC_STANDARD_STYLES, "Frame - Triple Line");
        EXPECT_STREQ(d->m_editor.GetStandardName(), "Frame - Triple Line");
        EXPECT_TRUE(d->m_editor.GetStyle().IsEqual(*FindStandardFrameStyle("Frame - Triple Line")));
    });
    EXPECT_TRUE(saved.IsEqual(*FindStandardFrameStyle("Frame - Triple Line")));

    saved = Run(single, [](CBorderHostDlg* d) { Choose(d, IDC_STANDARD_STYLES, "Frame - Triple Line"); }, IDCANCEL);
    EXPECT_TRUE(saved.IsEqual(single));
}

TEST_F(FrameStyleEditorTest, ACustomisedStyleOpensOnLineOneAndTheTopLeftCorner)
{
    CFrameStyle style;
    style.SetPlainFrame(In(0.1), In(0.05), RGB(0, 0, 255));
    Run(style, [](CBorderHostDlg* d) {
        EXPECT_FALSE(Checked(d, IDC_USE_STANDARD));
        EXPECT_TRUE(Checked(d, IDC_USE_CUSTOMISED));
        EXPECT_FALSE(Enabled(d, IDC_STANDARD_STYLES));
        EXPECT_STREQ(GetText(d, IDC_LINE_NUMBER), "1");
        EXPECT_STREQ(GetText(d, IDC_LINE_SIZE), "0.1 in");
        EXPECT_STREQ(Selected(d, IDC_CORNER_POS), "North-West");
        EXPECT_EQ(d->m_editor.GetCurrentCorner(), 6);
        EXPECT_FALSE(Checked(d, IDC_CORNERS_SEPARATELY));
        EXPECT_FALSE(Enabled(d, IDC_CORNER_POS)); // the corners are set together
    });
}

// "Line #:" takes 1 to 9: 10 and 0 change nothing; 3 keeps what line 1 was given and shows
// line 3.
TEST_F(FrameStyleEditorTest, TheLineNumberChoosesTheLineTheControlsShow)
{
    CFrameStyle style = *FindStandardFrameStyle("Frame - Triple Line");
    style.m_lines[2].width = In(0.05); // customised
    const CFrameStyle saved = Run(style, [](CBorderHostDlg* d) {
        SetText(d, IDC_LINE_SIZE, "0.3");
        for (const char* ignored : {"10", "0", "x"}) {
            SetText(d, IDC_LINE_NUMBER, ignored);
            EXPECT_EQ(d->m_editor.GetCurrentLine(), 0) << ignored;
            EXPECT_STREQ(GetText(d, IDC_LINE_SIZE), "0.3") << ignored;
        }
        SetText(d, IDC_LINE_NUMBER, "3");
        EXPECT_EQ(d->m_editor.GetCurrentLine(), 2);
        EXPECT_STREQ(GetText(d, IDC_LINE_SIZE), "0.05 in");
        EXPECT_STREQ(GetText(d, IDC_LINE_FADE), "0%");
        SetText(d, IDC_LINE_NUMBER, "1");
        EXPECT_STREQ(GetText(d, IDC_LINE_SIZE), "0.3 in");
    });
    EXPECT_EQ(InchesOf(saved.m_lines[0].width), 0.3);
    EXPECT_EQ(InchesOf(saved.m_lines[2].width), 0.05);
}

// Numbers that do not read: a fade cleared is 0 %, a lone minus sign 100 %, letters 0 %; a
// DPI that is no integer 72; a length that does not read 0.
TEST_F(FrameStyleEditorTest, UnreadableNumbersTakeTheirFallbacks)
{
    CFrameStyle style;
    style.SetPlainFrame(In(0.1), In(0), RGB(0, 0, 0));
    style.m_lines[0].fade.FromDouble(40);
    struct Case {
        int control;
        const char* text;
        double expected;
    } cases[] = {
        {IDC_LINE_FADE, "", 0},      {IDC_LINE_FADE, "-", 100},    {IDC_LINE_FADE, "abc", 0},
        {IDC_LINE_FADE, "25%", 25},  {IDC_LINE_MAG, "-", 100},     {IDC_LINE_MAG, "150", 150},
        {IDC_LINE_DPI, "3.5", 72},   {IDC_LINE_DPI, "300", 300},   {IDC_LINE_SIZE, "-", 0},
        {IDC_LINE_SIZE, "", 0},      {IDC_LINE_SIZE, "2.54 cm", 1},
    };
    for (const Case& c : cases) {
        const CFrameStyle saved = Run(style, [&](CBorderHostDlg* d) { SetText(d, c.control, c.text); });
        const CFrameStyle::Line& line = saved.m_lines[0];
        const double value = c.control == IDC_LINE_FADE ? line.fade.ToDouble()
            : c.control == IDC_LINE_MAG                 ? line.magnification.ToDouble()
            : c.control == IDC_LINE_DPI                 ? line.dpi
                                                        : line.width.ToDouble();
        EXPECT_EQ(value, c.expected) << c.control << " \"" << c.text << "\"";
    }
}

// Corners set together change together; "Set separately" keeps them equal until one is
// changed through "Pos:".
TEST_F(FrameStyleEditorTest, CornersAreSetTogetherOrSeparately)
{
    CFrameStyle style;
    style.SetPlainFrame(In(0.02), In(0), RGB(0, 0, 0));
    CFrameStyle saved = Run(style, [](CBorderHostDlg* d) { SetText(d, IDC_CORNER_SIZE, "0.25"); });
    for (const CFrameStyle::Corner& c : saved.m_corners)
        EXPECT_EQ(InchesOf(c.size), 0.25);

    saved = Run(style, [](CBorderHostDlg* d) {
        Click(d, IDC_CORNERS_SEPARATELY);
        EXPECT_TRUE(Checked(d, IDC_CORNERS_SEPARATELY));
        EXPECT_TRUE(Enabled(d, IDC_CORNER_POS));
        Choose(d, IDC_CORNER_POS, "South-East");
        EXPECT_EQ(d->m_editor.GetCurrentCorner(), 7);
        SetText(d, IDC_CORNER_SIZE, "0.5");
        SetText(d, IDC_CORNER_GAP_X, "0.1");
    });
    EXPECT_EQ(InchesOf(saved.m_corners[3].size), 0.5);
    EXPECT_EQ(InchesOf(saved.m_corners[3].gapX), 0.1);
    for (int i : {0, 1, 2}) {
        EXPECT_EQ(InchesOf(saved.m_corners[i].size), 0.0) << i;
        EXPECT_EQ(InchesOf(saved.m_corners[i].gapX), 0.0) << i;
    }

    // A style whose corners differ opens with "Set separately" ticked.
    Run(saved, [](CBorderHostDlg* d) {
        EXPECT_TRUE(Checked(d, IDC_CORNERS_SEPARATELY));
        EXPECT_TRUE(Enabled(d, IDC_CORNER_POS));
    });
    // Unticking makes all four equal to the top-left corner.
    const CFrameStyle same = Run(saved, [](CBorderHostDlg* d) { Click(d, IDC_CORNERS_SEPARATELY); });
    for (const CFrameStyle::Corner& c : same.m_corners)
        EXPECT_EQ(InchesOf(c.size), 0.0);
}

// The enabling of the edge controls for a customised style of built-in shapes.
TEST_F(FrameStyleEditorTest, EdgeControlsAreEnabledByWhatTheLineIs)
{
    CFrameStyle style;
    style.m_bTop = TRUE;
    style.m_lines[0].width = In(0.05);
    style.m_lines[0].colour = RGB(0, 0, 0);
    Run(style, [](CBorderHostDlg* d) {
        struct Row {
            int id;
            bool enabled;
            const char* why;
        };
        auto expect = [d](std::initializer_list<Row> rows, const char* state) {
            for (const Row& r : rows)
                EXPECT_EQ(Enabled(d, r.id), r.enabled) << state << ": " << r.why;
        };
        expect({{IDC_SIDE_LEFT, true, "sides"},
                {IDC_LINE_SIZE, true, "some side is framed"},
                {IDC_LINE_STYLE, true, "the line has a width"},
                {IDC_LINE_TILING, true, "the line has a width"},
                {IDC_LINE_COLOUR, true, "a shape takes a colour"},
                {IDC_LINE_DPI, false, "a shape has no resolution"},
                {IDC_LINE_MAG, false, "a shape is not magnified"},
                {IDC_LINE_FADE, true, "a shape fades"},
                {IDC_LINE_TRANSPARENT, false, "only white is transparent"},
                {IDC_FRAME_PAD_X, false, "neither left nor right is framed"},
                {IDC_FRAME_PAD_Y, true, "the top is framed"}},
               "black solid top");
        SetText(d, IDC_LINE_NUMBER, "2");
        expect({{IDC_LINE_SIZE, true, "some side is framed"},
                {IDC_LINE_STYLE, false, "line 2 has no width"},
                {IDC_LINE_COLOUR, false, "line 2 has no width"}},
               "line 2");
        SetText(d, IDC_LINE_NUMBER, "1");
        Click(d, IDC_SIDE_TOP); // no side framed any more
        expect({{IDC_LINE_SIZE, false, "no side is framed"},
                {IDC_LINE_STYLE, false, "no side is framed"},
                {IDC_FRAME_PAD_Y, false, "top not framed"}},
               "no sides");
        Click(d, IDC_SIDE_LEFT);
        expect({{IDC_LINE_SIZE, true, "the left is framed"}, {IDC_FRAME_PAD_X, true, "the left is framed"}},
               "left side");
        d->SetDlgItemText(IDC_LINE_STYLE, "No Such Picture");
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LINE_STYLE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(d->GetDlgItem(IDC_LINE_STYLE)->GetSafeHwnd()));
        expect({{IDC_LINE_MAG, true, "a picture is magnified"},
                {IDC_LINE_DPI, false, "a picture that does not load is no bitmap"},
                {IDC_LINE_COLOUR, false, "a picture that does not load is not two-coloured"},
                {IDC_LINE_FADE, false, "a picture that does not load"}},
               "unknown picture");
    });
}

TEST(FrameStyleEditorPreview, ThePreviewLiesInTheBandAroundTheSample)
{
    struct Case {
        CRect client, sample, area;
        int band;
    } cases[] = {
        // Margins 20 left, 30 top, 100 right, 40 bottom: grown by 20 and 30, band 20.
        {CRect(0, 0, 300, 200), CRect(20, 30, 200, 160), CRect(0, 0, 220, 190), 20},
        // Margins 50 and 10: band 10.
        {CRect(0, 0, 300, 200), CRect(50, 10, 250, 190), CRect(0, 0, 300, 200), 10},
        // Touching the edge is not strictly inside: the whole client area, no band.
        {CRect(0, 0, 300, 200), CRect(0, 10, 100, 100), CRect(0, 0, 300, 200), -1},
        {CRect(0, 0, 300, 200), CRect(), CRect(0, 0, 300, 200), -1},
    };
    for (const Case& c : cases) {
        CFrameStyleEditor editor;
        editor.SetPreviewArea(c.client, c.sample);
        EXPECT_EQ(editor.GetPreviewArea(), c.area);
        EXPECT_EQ(editor.GetBandWidth(), c.band);
    }
}

// A 200 x 200 memory sheet the previews are painted on.
struct PreviewSheet {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    PreviewSheet()
    {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_TRUE(bitmap.CreateBitmap(200, 200, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
    }
    ~PreviewSheet() { dc.SelectObject(old); }
    PreviewSheet(const PreviewSheet&) = delete;
    PreviewSheet& operator=(const PreviewSheet&) = delete;
};

// The preview at 96 dpi of a blue line of 0.1 in with pads of 0.05 in: insets of 14 (0.15 x 96
// = 14.4). The sample box is a white page with the frame along its inside: on a page of
// 120 x 120 at full size, the line 10 units (9.6) thick and the dotted red outline of the
// content on row 14 - 1 inside it; the band round the page is left alone. On a page of
// 40 x 30 a third of the page (10) is less than the widest inset: scaled by 10 / (14 + 1),
// insets of 9 (9.3), 64 units per inch, a line of 6 (6.4).
TEST_F(FrameStyleEditorTest, ThePreviewDrawsTheFrameInsideTheSamplePage)
{
    CFrameStyle style;
    style.SetPlainFrame(In(0.1), In(0.05), RGB(0, 0, 255));
    Run(style, [](CBorderHostDlg* d) {
        CFrameStyleEditor& editor = d->m_editor;
        PreviewSheet sheet;
        CDC& memory = sheet.dc;
        ASSERT_EQ(memory.GetDeviceCaps(LOGPIXELSX), 96);
        const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), green = RGB(0, 255, 0);
        const COLORREF white = RGB(255, 255, 255);
        auto redOnRow = [&](int y) {
            for (int x = 90; x < 110; ++x)
                if (memory.GetPixel(x, y) == red)
                    return true;
            return false;
        };
        struct Case {
            CRect sample;
            int line, inset;
        } cases[] = {{CRect(40, 40, 160, 160), 10, 14}, {CRect(80, 85, 120, 115), 6, 9}};
        for (const Case& c : cases) {
            memory.FillSolidRect(0, 0, 200, 200, green);
            editor.SetPreviewArea(CRect(0, 0, 200, 200), c.sample);
            EXPECT_EQ(editor.GetSamplePage(), c.sample);
            editor.PaintPreview(&memory);
            const int top = c.sample.top;
            EXPECT_EQ(memory.GetPixel(100, top), blue) << "the line along the page's edge, page " << c.inset;
            EXPECT_EQ(memory.GetPixel(100, top + c.line - 1), blue) << c.inset;
            EXPECT_EQ(memory.GetPixel(100, top + c.line), white) << "the page inside the line, page " << c.inset;
            EXPECT_TRUE(redOnRow(top + c.inset - 1)) << "the content's outline, page " << c.inset;
            EXPECT_FALSE(redOnRow(top + c.inset + 1)) << c.inset;
            EXPECT_EQ(memory.GetPixel(100, top - 2), green) << "nothing outside the page, page " << c.inset;
            EXPECT_EQ(memory.GetPixel(c.sample.CenterPoint().x, c.sample.CenterPoint().y), white);
        }
    });
}

// A separator is drawn on the page it separates, along its edge: below the page's content
// for a separator below, nothing in the band outside the page.
TEST_F(FrameStyleEditorTest, APageBorderSeparatorLiesInsideTheSamplePage)
{
    Run(*FindStandardFrameStyle("Separator Below - Single Line"), [](CBorderHostDlg* d) {
        CFrameStyleEditor& editor = d->m_editor;
        PreviewSheet sheet;
        CDC& memory = sheet.dc;
        const COLORREF green = RGB(0, 255, 0), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
        memory.FillSolidRect(0, 0, 200, 200, green);
        editor.SetPreviewArea(CRect(0, 0, 200, 200), CRect(40, 40, 160, 160));
        editor.PaintPreview(&memory);
        // The line, 0.005 in (one unit) on the page's last row; the page above it is white.
        EXPECT_EQ(memory.GetPixel(100, 159), black);
        EXPECT_EQ(memory.GetPixel(100, 150), white);
        for (int y = 160; y < 200; ++y)
            EXPECT_EQ(memory.GetPixel(100, y), green) << "below the page at " << y;
    });
}

// Nothing of the preview falls outside the sample page, the dotted outline of the content
// neither: the band round the page is not repainted when another style is chosen, so a mark
// there would stay beside every later style. A separator leaves the content's outline on
// the page's edges where it has no line.
TEST_F(FrameStyleEditorTest, ThePreviewLeavesNoMarkOutsideTheSamplePage)
{
    for (const char* name : {"Separator Above - Single Line", "Separator Below - Single Line",
                             "Separator To The Left - Single Line With Decorative Stops", "Frame - Single Line"}) {
        SCOPED_TRACE(name);
        const CFrameStyle* style = FindStandardFrameStyle(name);
        ASSERT_NE(style, nullptr);
        Run(*style, [](CBorderHostDlg* d) {
            CFrameStyleEditor& editor = d->m_editor;
            PreviewSheet sheet;
            CDC& memory = sheet.dc;
            const COLORREF green = RGB(0, 255, 0);
            const CRect page(40, 40, 160, 160);
            memory.FillSolidRect(0, 0, 200, 200, green);
            editor.SetPreviewArea(CRect(0, 0, 200, 200), page);
            editor.PaintPreview(&memory);
            int outside = 0, red = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) {
                    const COLORREF c = memory.GetPixel(x, y);
                    if (!page.PtInRect(CPoint(x, y)))
                        outside += c != green ? 1 : 0;
                    else
                        red += c == RGB(255, 0, 0) ? 1 : 0;
                }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(red, 100) << "the content's outline shows on the page";
        });
    }
}

// The keyboard reaches the list of standard styles and steps through it: from the "Use
// standard frame style" button the arrow moves onto the list, and each further arrow shows
// the next style in the list and in the preview, down to the last of the sixty and back up.
// Every style but the empty one draws something on the sample page.
TEST_F(FrameStyleEditorTest, TheArrowKeysStepThroughEveryStandardStyleInTheList)
{
    // The frame pictures the program ships, as beside the program.
    const CString savedProgramFolder = GetProgramFolder();
    SetProgramFolder((std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources" /
                      "frames")
                         .string()
                         .c_str());
    ClearPictureCache();
    Run(*FindStandardFrameStyle("No Frame Or Separator"), [](CBorderHostDlg* d) {
        CFrameStyleEditor& editor = d->m_editor;
        d->GotoDlgCtrl(d->GetDlgItem(IDC_USE_STANDARD));
        ASSERT_EQ(FocusId(d), IDC_USE_STANDARD);
        PressKey(d, VK_DOWN);
        ASSERT_EQ(FocusId(d), IDC_STANDARD_STYLES) << "the arrow moves onto the list";
        EXPECT_TRUE(Checked(d, IDC_USE_STANDARD)) << "the standard style stays chosen";
        EXPECT_STREQ(Selected(d, IDC_STANDARD_STYLES), "No Frame Or Separator");

        const std::vector<std::string> items = Items(d, IDC_STANDARD_STYLES);
        ASSERT_EQ(items.size(), 60u);
        PressKey(d, VK_HOME);
        EXPECT_STREQ(Selected(d, IDC_STANDARD_STYLES), items.front().c_str());
        PreviewSheet sheet;
        CDC& memory = sheet.dc;
        const COLORREF green = RGB(0, 255, 0), white = RGB(255, 255, 255);
        const CRect page(40, 40, 160, 160);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                PressKey(d, VK_DOWN);
            const CString name = Selected(d, IDC_STANDARD_STYLES);
            seen.emplace_back(name.GetString());
            SCOPED_TRACE(seen.back());
            EXPECT_EQ(FocusId(d), IDC_STANDARD_STYLES);
            EXPECT_STREQ(editor.GetStandardName(), name);
            const CFrameStyle* standard = FindStandardFrameStyle(name);
            ASSERT_NE(standard, nullptr);
            EXPECT_TRUE(editor.GetStyle().IsEqual(*standard));
            // What the preview shows: anything but the white page (and the dotted outline
            // of the content) is the frame.
            memory.FillSolidRect(0, 0, 200, 200, green);
            editor.SetPreviewArea(CRect(0, 0, 200, 200), page);
            editor.PaintPreview(&memory);
            std::vector<BYTE> pixels(200 * 200 * 4);
            ASSERT_EQ(sheet.bitmap.GetBitmapBits(DWORD(pixels.size()), pixels.data()), pixels.size());
            int drawn = 0;
            for (int y = page.top; y < page.bottom; ++y)
                for (int x = page.left; x < page.right; ++x) {
                    const BYTE* p = &pixels[(std::size_t(y) * 200 + x) * 4]; // blue, green, red
                    const COLORREF c = RGB(p[2], p[1], p[0]);
                    drawn += c != white && c != RGB(255, 0, 0) ? 1 : 0;
                }
            if (name == "No Frame Or Separator")
                EXPECT_EQ(drawn, 0);
            else
                EXPECT_GT(drawn, 40) << "the frame shows in the preview";
        }
        EXPECT_EQ(seen, items) << "every style of the list, in its order";
        PressKey(d, VK_DOWN);
        EXPECT_STREQ(Selected(d, IDC_STANDARD_STYLES), items.back().c_str()) << "the last stays chosen";
        PressKey(d, VK_UP);
        EXPECT_STREQ(Selected(d, IDC_STANDARD_STYLES), items[items.size() - 2].c_str());
        EXPECT_STREQ(editor.GetStandardName(), items[items.size() - 2].c_str());
    });
    ClearPictureCache();
    SetProgramFolder(savedProgramFolder);
}
