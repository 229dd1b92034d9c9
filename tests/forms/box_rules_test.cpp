#include "forms/model/box_rules.h"
#include "forms/model/document_form.h"
#include "tests/forms/forms_fixture.h"

#include <string>

namespace {

// A letter-sized page at 100 units per inch: 850 x 1100 with half-inch margins, so the
// printable page is 750 x 1000 and starts at (50, 50).
void SetLetterPage(CDocumentForm& form)
{
    form.m_nUnitsX = form.m_nUnitsY = 100;
    form.m_nPageHeight = 1100;
    form.m_nMarginLeft = form.m_nMarginTop = form.m_nMarginRight = form.m_nMarginBottom = 50;
    form.m_nPrintableWidth = 750;
    form.m_nPrintableHeight = 1000;
}

CBoxPosition Amount(const char* text)
{
    CBoxPosition p;
    EXPECT_TRUE(p.SetFromSettingsString(text)) << text;
    return p;
}

CTestNoteBox* AddNote(CDocumentForm& form, const char* name, const char* horizontal, const char* vertical,
                      const char* width, const char* height)
{
    auto* box = new CTestNoteBox;
    box->m_props.m_strName = name;
    EXPECT_TRUE(box->m_props.m_horizontal.SetFromSettingsString(horizontal)) << horizontal;
    EXPECT_TRUE(box->m_props.m_vertical.SetFromSettingsString(vertical)) << vertical;
    box->m_props.m_width = Amount(width);
    box->m_props.m_height = Amount(height);
    form.AddBox(box);
    return box;
}

int LayOut(CDocumentForm& form, int flags = 0)
{
    return RunBoxLayoutPasses(form.m_boxes, nullptr, form, nullptr, flags);
}

std::string RectText(const CRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
        std::to_string(r.bottom) + ")";
}

} // namespace

TEST_F(FormsTest, AmountsResolveToDeviceUnits)
{
    CDocumentForm form;
    SetLetterPage(form);
    form.m_nPrintableWidth = 40; // a narrow page for the smallest percentages
    form.m_nUnitsX = 600;
    struct Case {
        const char* amount;
        int units;
    } cases[] = {
        {"ap0%", 0},        // nothing is nothing
        {"ap0.00001%", 1},  // a non-zero amount is at least one unit
        {"ap50%", 20},      // 50 % of 40
        {"ap12.5%", 5},     // 12.5 % of 40 = 5
        {"ap33%", 13},      // 13.2 truncated
        {"aa1 in", 600},    // an inch at 600 units per inch
        {"aa0.0008 in", 1}, // 0.48 + 0.5 truncates to 0, but the amount is not zero
        {"aa0.001 in", 1},  // 0.6 + 0.5 = 1.1
        {"aa-1 in", 1},     // negative amounts resolve to one unit
        {"aa0 in", 0},      {"aa2.54cm", 600}, {"aa25.4 MM", 600},
        {"aa72pt", 600},    {"aa1 inch", 600}, // any other suffix is inches
    };
    for (const Case& c : cases)
        EXPECT_EQ(Amount(c.amount).ResolveHorizontal(form), c.units) << c.amount;
    UseUnits(1);
    EXPECT_EQ(Amount("aa25.4").ResolveHorizontal(form), 600) << "no suffix: the current unit";
}

TEST_F(FormsTest, AmountTextsReadAndWriteAsTheFormsGive)
{
    EXPECT_EQ(Amount("aa0 in").GetSettingsString(), "aa0 in");
    EXPECT_EQ(Amount("ap100%").GetSettingsString(), "ap100%");
    EXPECT_EQ(Amount("ab1,100%").GetSettingsString(), "ab1,100%");
    EXPECT_EQ(Amount("ap12.50%").GetSettingsString(), "ap12.5%");
    const CBoxPosition box = Amount("ab12,50%");
    EXPECT_EQ(box.m_nMode, PercentOfBox);
    EXPECT_EQ(box.m_nBoxId, 12);
    UseUnits(1);
    EXPECT_EQ(Amount("aa1 in").GetSettingsString(), "aa25.4 mm");

    CBoxPosition p;
    for (const char* bad : {"", "b", "ax1", "ab0,50%", "ab,50%", "ab3;50%", "ab3", "ap-%", "aa- in"})
        EXPECT_FALSE(p.SetFromSettingsString(bad)) << bad;
    EXPECT_FALSE(p.SetFromSettingsString(nullptr));
    EXPECT_EQ(p.m_nMode, PercentOfPage) << "a refused text leaves the default";

    // Only what the mode uses is compared.
    CBoxPosition a = Amount("aa1 in"), b = Amount("aa1 in");
    b.m_percentage.FromDouble(7);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(Amount("ab1,50%").IsEqual(Amount("ab2,50%")));
    EXPECT_TRUE(Amount("ap50%").IsEqual(Amount("ap50.000%")));
}

TEST_F(FormsTest, EdgeRuleTextsNeedTheirReferenceBox)
{
    CBoxEdgeRule rule;
    for (const char* good : {"p0:aa0 in", "P1:ap0%", "L1:aa0 in", "U1:ap1%", "p1:aa0 in", "u 7 :ab7,100%"})
        EXPECT_TRUE(rule.SetFromSettingsString(good)) << good;
    for (const char* bad :
         {"l0:aa0 in", "L0:aa0 in", "u0:ap0%", "U0:ap0%", "x1:aa0 in", "p0aa0 in", "p-1:aa0 in", "p0:zz", ""})
        EXPECT_FALSE(rule.SetFromSettingsString(bad)) << bad;

    ASSERT_TRUE(rule.SetFromSettingsString("U3:ap1%"));
    EXPECT_EQ(rule.m_nCode, AfterBox);
    EXPECT_EQ(rule.m_nReferenceBox, 3);
    EXPECT_EQ(rule.GetSettingsString(), "U3:ap1%");
    ASSERT_TRUE(rule.SetFromSettingsString("P1:ap0%"));
    EXPECT_EQ(rule.m_nCode, FromEndMargin);
    EXPECT_EQ(rule.GetSettingsString(), "P1:ap0%") << "the unused reference is kept";
}

TEST_F(FormsTest, BoxesArePlacedByTheirRules)
{
    CDocumentForm form;
    SetLetterPage(form);
    struct Row {
        const char* horizontal;
        const char* vertical;
        const char* width;
        const char* height;
        const char* rect; // worked out by hand on the 850 x 1100 page with 50-unit margins
    } rows[] = {
        // 1: at the top-left margin, 20 % of 750 wide, an inch high.
        {"p0:aa0 in", "p0:aa0 in", "ap20%", "aa1 in", "(50,50,200,150)"},
        // 2: against the right and bottom margins: 50 + 750 - 150 and 50 + 1000 - 100.
        {"P0:aa0 in", "P0:aa0 in", "ap20%", "aa1 in", "(650,950,800,1050)"},
        // 3: 0.1 in right of box 1 (50 + 150 + 10), its top aligned with box 1's, half
        //    box 1's width and twice its height.
        {"U1:aa0.1 in", "L1:aa0 in", "ab1,50%", "ab1,200%", "(210,50,285,250)"},
        // 4: left of box 3 (210 - 60), below box 1 with 1 % of 1000 between.
        {"l3:aa0 in", "U1:ap1%", "aa0.6 in", "aa0.4 in", "(150,160,210,200)"},
        // 5: its right 5 units inside box 3's right (210 + 75 - 30 - 5), its bottom on
        //    box 3's bottom (50 + 200 - 50).
        {"u3:aa0.05 in", "u3:aa0 in", "aa0.3 in", "ap5%", "(250,200,280,250)"},
        // 6: above box 4 (160 - 20 - 10), with the right margin 1 in away.
        {"P0:aa1 in", "l4:ap1%", "aa1 in", "aa0.2 in", "(600,130,700,150)"},
    };
    for (const Row& row : rows)
        AddNote(form, "Box", row.horizontal, row.vertical, row.width, row.height);
    ASSERT_EQ(LayOut(form), -1);
    for (int i = 0; i < form.GetBoxCount(); ++i)
        EXPECT_EQ(RectText(form.GetBox(i)->m_layout.rect), rows[i].rect) << "box " << i + 1;
}

TEST_F(FormsTest, BoxesThatWouldCrossAPageBoundaryMoveBelowTheNextTopMargin)
{
    struct Row {
        const char* what;
        const char* vertical;
        const char* height;
        bool spans;
        int top, bottom; // worked out by hand: pages of 1100, top margin 50
    } rows[] = {
        // 50 + 1040 = 1090, 30 high: crosses 1100, lands at 1100 + 50.
        {"crossing", "p0:aa10.4 in", "aa0.3 in", false, 1150, 1180},
        {"spanning", "p0:aa10.4 in", "aa0.3 in", true, 1090, 1120},
        // Ends in the bottom margin but on its own page: stays.
        {"bottom margin", "p0:aa9.5 in", "aa0.6 in", false, 1000, 1060},
        // Ends exactly on the boundary: 1090 + 10 - 1 is still page 0.
        {"touching", "p0:aa10.4 in", "aa0.1 in", false, 1090, 1100},
        // Taller than a page, not at a page's start: moves to the next one, 1100 + 50.
        {"taller than a page", "p0:aa10.4 in", "aa12 in", false, 1150, 2350},
        // Already at the next page's top margin and too tall for it: stays.
        {"starts a page", "p0:aa11 in", "aa10.6 in", false, 1150, 2210},
        // Moved from the second page to the third.
        {"second page", "p0:aa21.3 in", "aa0.5 in", false, 2250, 2300},
    };
    for (const Row& row : rows) {
        CDocumentForm form;
        SetLetterPage(form);
        CTestNoteBox* box = AddNote(form, row.what, "p0:aa0 in", row.vertical, "ap10%", row.height);
        box->m_props.m_nAllowPageSpanning = row.spans;
        ASSERT_EQ(LayOut(form), -1) << row.what;
        EXPECT_EQ(box->m_layout.rect.top, row.top) << row.what;
        EXPECT_EQ(box->m_layout.rect.bottom, row.bottom) << row.what;
    }
}

TEST_F(FormsTest, PlacementDoesNotDependOnHowManyPassesItTakes)
{
    // The same crossing box twice: once complete in its first pass, once waiting a second
    // pass for its left edge on a box later in the form. Both must land alike.
    for (const char* height : {"aa12 in", "aa0.3 in", "aa10.55 in"}) {
        CDocumentForm direct;
        SetLetterPage(direct);
        AddNote(direct, "Alone", "p0:aa1 in", "p0:aa10.4 in", "ap10%", height);
        ASSERT_EQ(LayOut(direct), -1);

        CDocumentForm waiting;
        SetLetterPage(waiting);
        AddNote(waiting, "Waits", "U2:aa0 in", "p0:aa10.4 in", "ap10%", height);
        AddNote(waiting, "Anchor", "p0:aa0.5 in", "p0:aa0 in", "aa0.5 in", "aa0.5 in");
        ASSERT_EQ(LayOut(waiting), -1);
        EXPECT_EQ(waiting.GetBox(0)->m_layout.rect.left, 150) << height;
        EXPECT_EQ(waiting.GetBox(0)->m_layout.rect.top, direct.GetBox(0)->m_layout.rect.top) << height;
        EXPECT_EQ(waiting.GetBox(0)->m_layout.rect.bottom, direct.GetBox(0)->m_layout.rect.bottom) << height;
    }
}

TEST_F(FormsTest, ABoxAlignedWithAMovedBoxFollowsItToTheNextPage)
{
    // The stretching box's height is known one pass after its top; the box aligned with
    // its top must wait until that top is final.
    CDocumentForm form;
    SetLetterPage(form);
    CTestNoteBox* moving = AddNote(form, "Moving", "p0:aa0 in", "p0:aa10.4 in", "ap50%", "aa0.1 in");
    moving->m_props.m_nStretchHeight = 1;
    moving->m_nContentHeight = 30;
    CTestNoteBox* aligned = AddNote(form, "Aligned", "U1:aa0 in", "L1:aa0 in", "ap10%", "aa0.1 in");
    ASSERT_EQ(LayOut(form), -1);
    EXPECT_EQ(RectText(moving->m_layout.rect), "(50,1150,425,1180)");
    EXPECT_EQ(RectText(aligned->m_layout.rect), "(425,1150,500,1160)");
}

TEST_F(FormsTest, StretchingBoxesGrowToTheirContentAndFrame)
{
    struct Row {
        const char* what;
        int content;
        bool frame;
        int height;
        int limitWidth;
    } rows[] = {
        {"taller content", 300, false, 300, 375},
        {"shorter content", 40, false, 100, 375},
        // A plain frame of 0.05 in lines and 0.05 in pads: 10 units on every side.
        {"framed", 300, true, 320, 355},
    };
    for (const Row& row : rows) {
        CDocumentForm form;
        SetLetterPage(form);
        CTestNoteBox* box = AddNote(form, row.what, "p0:aa0 in", "p0:aa0 in", "ap50%", "aa1 in");
        box->m_props.m_nStretchHeight = 1;
        box->m_nContentHeight = row.content;
        if (row.frame) {
            DecimalValue w(8);
            w.FromDouble(0.05);
            box->m_props.m_frame.SetPlainFrame(w, w, 0);
        }
        ASSERT_EQ(LayOut(form), -1);
        EXPECT_EQ(box->m_layout.height, row.height) << row.what;
        EXPECT_EQ(box->m_nLastLimitWidth, row.limitWidth) << row.what;
    }
    // The designer's view measures nothing: the rule height stays.
    CDocumentForm form;
    SetLetterPage(form);
    CTestNoteBox* box = AddNote(form, "Design", "p0:aa0 in", "p0:aa0 in", "ap50%", "aa1 in");
    box->m_props.m_nStretchHeight = 1;
    box->m_nContentHeight = 300;
    ASSERT_EQ(LayOut(form, kLayoutNoMeasure), -1);
    EXPECT_EQ(box->m_layout.height, 100);
    EXPECT_EQ(box->m_nMeasured, 0);
}

TEST_F(FormsTest, CircularRulesAreReportedWithTheFirstBoxInFormOrder)
{
    CDocumentForm form;
    SetLetterPage(form);
    AddNote(form, "Alpha", "p0:aa0 in", "p0:aa0 in", "aa1 in", "aa1 in");
    AddNote(form, "Beta", "U3:aa0 in", "p0:aa0 in", "aa1 in", "aa1 in");
    AddNote(form, "Gamma", "U2:aa0 in", "p0:aa0 in", "aa1 in", "aa1 in");
    CString message;
    EXPECT_FALSE(CheckBoxLayoutDependencies(form.m_boxes, form, &message));
    EXPECT_EQ(message,
              "There are circular dependencies on the position or size of 'Beta' which mean they cannot "
              "be determined as it is.");
    EXPECT_EQ(LayOut(form), 1);

    // A stretching box whose top depends on its own height never completes either.
    CDocumentForm self;
    SetLetterPage(self);
    CTestNoteBox* box = AddNote(self, "Self", "p0:aa0 in", "P0:aa0 in", "aa1 in", "aa1 in");
    box->m_props.m_nStretchHeight = 1;
    EXPECT_FALSE(CheckBoxLayoutDependencies(self.m_boxes, self, &message));
    EXPECT_NE(message.Find("'Self'"), -1);

    ASSERT_TRUE(form.GetBox(1)->m_props.m_horizontal.SetFromSettingsString("U1:aa0 in"));
    EXPECT_TRUE(CheckBoxLayoutDependencies(form.m_boxes, form, &message));
}

TEST_F(FormsTest, StandardBoxPositionsAreReadyMadeAmounts)
{
    EXPECT_EQ(StandardBoxPosition(0).GetSettingsString(), "ap0%");
    EXPECT_EQ(StandardBoxPosition(37).GetSettingsString(), "ap37%");
    EXPECT_EQ(StandardBoxPosition(100).GetSettingsString(), "ap100%");
    const char* fixed[] = {"aa0 in", "aa0.02 in", "aa0.1 in", "aa0.25 in", "aa0.5 in", "aa1 in",
                           "aa2 in", "aa3 in",    "aa4 in",   "aa5 in",    "aa6 in"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(StandardBoxPosition(101 + i).GetSettingsString(), fixed[i]) << 101 + i;
}

TEST_F(FormsTest, AbsurdAmountsFromAStoredTextLayOutWithoutOverflow)
{
    // Four thousand million percent of the page, stacked: the sums stay in range.
    CDocumentForm form;
    SetLetterPage(form);
    AddNote(form, "Huge", "P0:ap4000000000%", "P0:ap4000000000%", "ap4000000000%", "ap4000000000%");
    AddNote(form, "After", "U1:ap4000000000%", "U1:ap4000000000%", "ab1,4000000000%", "ab1,4000000000%");
    CTestNoteBox* stretching = AddNote(form, "Tall", "u2:aa0 in", "U2:aa0 in", "ab2,100%", "aa1 in");
    stretching->m_props.m_nStretchHeight = 1;
    stretching->m_nContentHeight = 2000000000;
    ASSERT_EQ(LayOut(form), -1);
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        const CRect& r = form.GetBox(i)->m_layout.rect;
        EXPECT_GT(r.right, r.left) << i;
        EXPECT_GT(r.bottom, r.top) << i;
    }
}
