// The pedigree style controls in a dialog: the generation count enabling rows as it is
// typed, the shares that must add up to 100, the last row standing for the generations
// beyond it, and the colour controls.
#include "controls/display_style_chooser.h"
#include "pedigree_reports/styles/pedigree_style_controls.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/updown.h"
#include "platform/dialogs/ddx.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;

// Fills in one child item. The caller's style is added to WS_CHILD and WS_VISIBLE, so a caller
// passes only what is particular to the control. The class goes in as an ordinal; a control known
// only by its class name needs className and classOrdinal set afterwards, as StyleTemplate does
// for the up-down control.
VlDialogItem Item(const char* text, int id, int classOrdinal, DWORD style, short x, short y, short cx, short cy)
{
    VlDialogItem i;
    i.text = text;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = classOrdinal;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x, i.y = y, i.cx = cx, i.cy = cy;
    return i;
}

// The ordinals by which a Windows dialog template names its predefined window classes.
constexpr int kEdit = 0x81, kButton = 0x80, kStatic = 0x82;

// Lays out a dialog with the control ids that the style controls look for. All eight rows are
// there whatever maximum the test asks for; without withShares the row share fields are left out,
// and withRadio decides whether gender coding is a check box or one of two radio buttons.
std::vector<BYTE> StyleTemplate(bool withShares, bool withRadio)
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 400, t.cy = 260;
    t.caption = "Style";
    t.items.push_back(Item("", IDC_GENERATION_COUNT, kEdit, WS_TABSTOP, 60, 5, 24, 12));
    // An up-down control has no predefined ordinal, so the 0 given here is replaced by the class
    // name and an ordinal of -1.
    VlDialogItem spin = Item("", -1, 0, 0, 84, 5, 10, 12);
    spin.className = UPDOWN_CLASS;
    spin.classOrdinal = -1;
    t.items.push_back(spin);
    for (int row = 0; row < 8; ++row) {
        // Rows lie 15 units apart from 22 on, so row 7 stands at 127, above the radio buttons at
        // 150.
        const short y = static_cast<short>(22 + 15 * row);
        t.items.push_back(Item("Row", PedigreeRowLabelId(row), kStatic, 0, 5, y, 60, 8));
        if (withShares)
            t.items.push_back(Item("", PedigreeRowShareId(row), kEdit, WS_TABSTOP, 70, y, 30, 12));
        t.items.push_back(Item("", PedigreeRowDetailsId(row), kEdit, ES_READONLY, 105, y, 150, 12));
        t.items.push_back(Item("Change", PedigreeRowChangeId(row), kButton, BS_OWNERDRAW, 260, y, 40, 14));
    }
    t.items.push_back(Item("", IDC_PEDIGREE_MAIN_SHARE, kEdit, WS_TABSTOP, 310, 5, 30, 12));
    if (withRadio)
        t.items.push_back(
            Item("Single", IDC_PEDIGREE_SINGLE_COLOUR, kButton, BS_AUTORADIOBUTTON | WS_GROUP, 5, 150, 60, 10));
    // As a radio button it must directly follow "Single", whose WS_GROUP opens the group they
    // share.
    t.items.push_back(Item("Gender-coded", IDC_PEDIGREE_GENDER_CODED, kButton,
                           withRadio ? BS_AUTORADIOBUTTON : BS_AUTOCHECKBOX, 5, 162, 60, 10));
    const int colours[] = {IDC_PEDIGREE_MALE_COLOUR, IDC_PEDIGREE_FEMALE_COLOUR, IDC_PEDIGREE_ANCESTOR_COLOUR,
                           IDC_PEDIGREE_LABEL_BACKGROUND, IDC_PEDIGREE_LABEL_TEXT};
    for (int i = 0; i < 5; ++i) {
        const short y = static_cast<short>(175 + 14 * i);
        // WS_GROUP on the first colour field ends the radio group before it; the other fields stay
        // in the group it opens.
        t.items.push_back(Item("", colours[i], kEdit, WS_TABSTOP | (i == 0 ? WS_GROUP : 0), 5, y, 40, 12));
        t.items.push_back(Item("...", -1, kButton, BS_OWNERDRAW, 46, y, 14, 12));
    }
    t.items.push_back(Item("Titles", IDC_PEDIGREE_LABELS, kButton, BS_AUTOCHECKBOX, 100, 175, 60, 10));
    t.items.push_back(Item("OK", IDOK, kButton, BS_DEFPUSHBUTTON, 300, 240, 40, 14));
    return VlBuildDialogTemplate(t);
}

// A dialog reduced to the style controls and the style they edit. A test fills m_style, calls
// Create, which loads it into the controls, changes controls, and calls UpdateData(TRUE) to check
// them and store the result in m_style.
class CStyleDlg : public CDialog {
public:
    CStyleDlg(int flags, int minimum, int maximum, bool withShares = true, bool withRadio = false)
        : m_controls(flags, minimum, maximum, "width", "widths", 0, nullptr),
          m_template(StyleTemplate(withShares, withRadio))
    {
    }
    bool Create()
    {
        // The controls are attached before the window exists because creating it already runs
        // DoDataExchange, which goes through them. The busy flag is cleared only after creation,
        // so change notifications sent while the fields are first filled arrive before that.
        m_controls.Attach(this);
        const bool made = CreateIndirect(m_template) != FALSE;
        m_controls.m_bBusy = FALSE;
        return made;
    }
    // Serves both directions: loading at creation, and checking and storing on UpdateData(TRUE),
    // which returns FALSE when a check fails.
    void DoDataExchange(CDataExchange* pDX) override { m_controls.ExchangeStyle(pDX, m_style); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Only the edit's change notification is passed on. This is how typed text reaches the
        // rows without an UpdateData call.
        if (LOWORD(wParam) == IDC_GENERATION_COUNT && HIWORD(wParam) == EN_CHANGE) {
            m_controls.OnEditChange();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    // Judges a row by its details field alone; a share field has to be looked at separately.
    bool RowEnabled(int row) { return GetDlgItem(PedigreeRowDetailsId(row))->IsWindowEnabled() != FALSE; }

    CPedigreeStyleControls m_controls;
    // Set the members a test depends on before Create, since that is when they are loaded into the
    // controls.
    CPedigreeStyle m_style;
    std::vector<BYTE> m_template;
};

class PedigreeStyleControls : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
};

} // namespace

TEST_F(PedigreeStyleControls, TypingACountEnablesItsRowsAtOnce)
{
    CStyleDlg dlg(PEDIGREE_LABEL_COLOURS, 3, 8);
    // Five generations use rows 0 to 4, so row 5 is the first one disabled.
    dlg.m_style.m_nGenerationCount = 5;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.RowEnabled(4));
    EXPECT_FALSE(dlg.RowEnabled(5));
    TypeInto(&dlg, IDC_GENERATION_COUNT, "3");
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(dlg.RowEnabled(row), row < 3) << row;
    // The share field goes with its row: row 3 is the first beyond the count of 3.
    EXPECT_FALSE(dlg.GetDlgItem(PedigreeRowShareId(3))->IsWindowEnabled());
    // A count outside the range, or no number, changes nothing.
    TypeInto(&dlg, IDC_GENERATION_COUNT, "0");
    // Rows 2 and 3 are the two sides of the last valid count, 3, so this pair shows that it still
    // holds.
    EXPECT_TRUE(dlg.RowEnabled(2));
    EXPECT_FALSE(dlg.RowEnabled(3));
    TypeInto(&dlg, IDC_GENERATION_COUNT, "x");
    EXPECT_TRUE(dlg.RowEnabled(2));
    // The field still contains "x", so reading the count reports failure.
    int count = 0;
    EXPECT_FALSE(dlg.m_controls.ReadCount(count));
    dlg.DestroyWindow();
}

TEST_F(PedigreeStyleControls, SharesMustAddUpToAHundred)
{
    CStyleDlg dlg(PEDIGREE_LABEL_COLOURS, 3, 8);
    dlg.m_style.m_nGenerationCount = 3;
    ASSERT_TRUE(dlg.Create());
    for (int row = 0; row < 3; ++row)
        SetText(&dlg, PedigreeRowShareId(row), "33");
    {
        VlDialogScript script;
        // Three shares of 33 make 99, which is refused. The script answers the message box that
        // would otherwise wait for a user, and Done confirms that the box did appear.
        script.AnswerMessageBox(IDOK,
                                "The widths given here must add up to 100.\n(each width is expressed as a "
                                "percentage of the total width available)");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
    }
    // 33.33333 + 33.33333 + 33.33334 is exactly 100, so all five decimals must count in the sum.
    // The percent sign may be typed or left out.
    SetText(&dlg, PedigreeRowShareId(0), "33.33333");
    SetText(&dlg, PedigreeRowShareId(1), "33.33333%");
    SetText(&dlg, PedigreeRowShareId(2), "33.33334");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.m_style.m_shares[2].FormatPercent(), "33.33334%");
    {
        // A share of 0 also spoils the sum, but the message expected is the one about the range of
        // a single share, so that check comes first.
        SetText(&dlg, PedigreeRowShareId(2), "0");
        VlDialogScript script;
        script.AnswerMessageBox(IDOK, "percentage between 1% and 100% is expected");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_TRUE(script.Errors().empty());
    }
    dlg.DestroyWindow();
}

TEST_F(PedigreeStyleControls, TheMainShareCountsInTheSum)
{
    CStyleDlg dlg(PEDIGREE_MAIN_SHARE | PEDIGREE_GENDER_COLOURS, 3, 8);
    dlg.m_style.m_nGenerationCount = 3;
    ASSERT_TRUE(dlg.Create());
    // 40 for the main share and three rows of 20 make 100; the rows alone would give 60 and be
    // refused.
    SetText(&dlg, IDC_PEDIGREE_MAIN_SHARE, "40");
    for (int row = 0; row < 3; ++row)
        SetText(&dlg, PedigreeRowShareId(row), "20");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.m_style.m_mainShare.FormatPercent(), "40%");
    dlg.DestroyWindow();
}

TEST_F(PedigreeStyleControls, LastRowStandsForTheGenerationsBeyond)
{
    // As the text wizard: up to 16 generations, no shares.
    CStyleDlg dlg(PEDIGREE_NO_SHARES, 1, 16, false);
    dlg.m_style.m_nGenerationCount = 4;
    dlg.m_style.m_shares[10].FromDouble(25); // whatever the shares hold, no check
    ASSERT_TRUE(dlg.Create());
    // The maximum of 16 does not add rows: there are eight, and row 7 also serves the generations
    // after it.
    EXPECT_EQ(dlg.m_controls.m_nRows, 8);
    // Row 0 is the parents and row 1 the grandparents, so a later row has one "great" fewer than
    // its index: six for row 7. "And beyond" is added because the maximum of 16 exceeds the eight
    // rows.
    EXPECT_STREQ(dlg.m_controls.RowHelpText(7),
                 "These are the details that are displayed for the great great great great great great "
                 "grandparents and beyond.");
    EXPECT_STREQ(dlg.m_controls.RowHelpText(0), "These are the details that are displayed for the parents.");

    DisplayStyle last;
    last.SetOption(5);
    // Puts the details into the last row directly, without going through a chooser.
    dlg.m_controls.ShowDetails(7, last);
    SetText(&dlg, IDC_GENERATION_COUNT, "12");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_style.m_nGenerationCount, 12);
    // With a count of 12, generations 8 to 11 have no row of their own. They take the details of
    // row 7, and their shares are set to 0, which also clears the 25 put into share 10 above.
    for (int g = 8; g < 12; ++g) {
        EXPECT_EQ(dlg.m_style.m_details[static_cast<std::size_t>(g)], last) << g;
        EXPECT_STREQ(dlg.m_style.m_shares[static_cast<std::size_t>(g)].FormatPercent(), "0%") << g;
    }
    dlg.DestroyWindow();

    // Six rows for six generations: nothing lies beyond the last.
    CStyleDlg six(0x7000, 1, 6);
    // This dialog is never created: the help text needs only what the constructor was given. Row 5
    // has four "greats" by the same count as above.
    EXPECT_STREQ(six.m_controls.RowHelpText(5),
                 "These are the details that are displayed for the great great great great grandparents.");
}

TEST_F(PedigreeStyleControls, CountOutsideTheRangeIsRefused)
{
    CStyleDlg dlg(PEDIGREE_LABEL_COLOURS, 3, 8);
    ASSERT_TRUE(dlg.Create());
    // 9 is the first count above the maximum of 8.
    SetText(&dlg, IDC_GENERATION_COUNT, "9");
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "number between 3 and 8.");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_TRUE(script.Errors().empty());
    dlg.DestroyWindow();
}

TEST_F(PedigreeStyleControls, ColoursFollowTheirCheckBoxes)
{
    CStyleDlg dlg(PEDIGREE_GENDER_COLOURS | PEDIGREE_LABEL_COLOURS, 3, 8);
    dlg.m_style.m_nGenerationCount = 3;
    dlg.m_style.SetDefaults();
    // The shares make 100 so that the UpdateData(TRUE) at the end is not refused because of them.
    dlg.m_style.m_shares[0].FromDouble(20);
    dlg.m_style.m_shares[1].FromDouble(30);
    dlg.m_style.m_shares[2].FromDouble(50);
    dlg.m_style.m_bGenerationLabels = 0;
    ASSERT_TRUE(dlg.Create());
    // The default male colour, written #7d9ec0 in a settings string: 7d is 125, 9e is 158 and c0
    // is 192.
    EXPECT_EQ(dlg.m_controls.m_maleColour.GetColour(), RGB(125, 158, 192));
    // Not gender-coded: only the single colour applies; titles off: no title colours.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PEDIGREE_MALE_COLOUR)->IsWindowEnabled());
    // The single colour and the pair for the two sexes are enabled in turn, never together.
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PEDIGREE_ANCESTOR_COLOUR)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PEDIGREE_LABEL_TEXT)->IsWindowEnabled());

    // BM_SETCHECK changes the mark without sending a click notification, so the test has to call
    // the update method itself. The same holds for the titles box below.
    dlg.GetDlgItem(IDC_PEDIGREE_GENDER_CODED)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    dlg.m_controls.UpdateGenderControls();
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PEDIGREE_FEMALE_COLOUR)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_PEDIGREE_ANCESTOR_COLOUR)->IsWindowEnabled());
    dlg.GetDlgItem(IDC_PEDIGREE_LABELS)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    dlg.m_controls.UpdateLabelControls();
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PEDIGREE_LABEL_BACKGROUND)->IsWindowEnabled());

    // The colour is set after the check box has enabled its control, and must come back through
    // the exchange together with both flags.
    dlg.m_controls.m_femaleColour.SetColour(RGB(1, 2, 3));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_style.m_bGenderCoded, 1);
    EXPECT_EQ(dlg.m_style.m_bGenerationLabels, 1);
    EXPECT_EQ(dlg.m_style.m_femaleBackground, RGB(1, 2, 3));
    dlg.DestroyWindow();
}

TEST_F(PedigreeStyleControls, RadioGroupWhenTheDialogHasOne)
{
    // The last argument puts the two radio buttons into the template in place of the check box.
    CStyleDlg dlg(PEDIGREE_GENDER_COLOURS, 3, 8, true, true);
    dlg.m_style.m_nGenerationCount = 3;
    dlg.m_style.m_shares[0].FromDouble(20);
    dlg.m_style.m_shares[1].FromDouble(30);
    dlg.m_style.m_shares[2].FromDouble(50);
    dlg.m_style.m_bGenderCoded = 1;
    ASSERT_TRUE(dlg.Create());
    // Loading has to set both buttons: the one that applies is checked and the other one is not.
    EXPECT_EQ(dlg.GetDlgItem(IDC_PEDIGREE_GENDER_CODED)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(dlg.GetDlgItem(IDC_PEDIGREE_SINGLE_COLOUR)->SendMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // BM_SETCHECK does not clear the other buttons of a group as a user's click would, so one is
    // cleared and the other set by hand.
    dlg.GetDlgItem(IDC_PEDIGREE_GENDER_CODED)->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    dlg.GetDlgItem(IDC_PEDIGREE_SINGLE_COLOUR)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_style.m_bGenderCoded, 0);
    dlg.DestroyWindow();
}
