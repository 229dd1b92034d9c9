// The display style chooser: the column layout of an options page worked out by hand, the
// exclusive groups, the settings that follow the checks, and the sheet and its button
// driven headless as a user would.
#include "controls/display_style_chooser.h"

#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/controls/template_items.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vl::testing;

// ---------------------------------------------------------------- layout

// Edges of 2, check boxes of 13 with a gap of 3, labels 13 high: a row every 16 pixels.
CStyleOptionMetrics HandMetrics()
{
    // The numbers are small and even so that expected rectangles can be added up by hand: a label
    // starts at 2 + 13 + 4 = 19, and the next row's top is 13 + 3 = 16 below the last.
    CStyleOptionMetrics m;
    m.edgeX = 2;
    m.edgeY = 2;
    m.check = CSize(13, 13);
    m.checkGap = 3;
    return m;
}

// Builds layout input from pairs of label width and whether the option starts a group. Labels get
// the check box's height of 13, so box and label of a row share top and bottom in the expected
// rectangles.
std::vector<CStyleOptionCell> Cells(std::initializer_list<std::pair<int, bool>> cells)
{
    std::vector<CStyleOptionCell> out;
    for (const auto& [width, group] : cells) {
        CStyleOptionCell cell;
        cell.text = CSize(width, 13);
        cell.startsGroup = group ? TRUE : FALSE;
        out.push_back(cell);
    }
    return out;
}

TEST(StyleOptionLayout, ColumnsGroupsAndBreaksAsWorkedOutByHand)
{
    // The page size is the far corner of the outermost labels plus the edge of 2. In the first
    // case the labels end at 69 and 47, which gives 71 by 49.
    struct Case {
        const char* what;
        std::vector<CStyleOptionCell> cells;
        int columnHeight;
        std::vector<CRect> checks, labels;
        CSize page;
    };
    // Columns stand 6 apart, and a label column is as wide as its own widest label. In the
    // overflow case the first column ends at 69, the second starts at 75, and its label is 40 wide
    // rather than 50. The group drop matters in the third case: at 34 + 6 the row would end at 53
    // > 50, whereas without the 6 it would end at 47 and fit.
    const Case cases[] = {
        // One column; every label as wide as the widest (50): right edges at 19 + 50.
        {"one column",
         Cells({{30, false}, {50, false}, {40, false}}),
         100,
         {CRect(2, 2, 15, 15), CRect(2, 18, 15, 31), CRect(2, 34, 15, 47)},
         {CRect(19, 2, 69, 15), CRect(19, 18, 69, 31), CRect(19, 34, 69, 47)},
         CSize(71, 49)},
        // The third row would end at 47 > 40: a second column at 2 + 13 + 50 + 10 = 75.
        {"overflow",
         Cells({{30, false}, {50, false}, {40, false}}),
         40,
         {CRect(2, 2, 15, 15), CRect(2, 18, 15, 31), CRect(75, 2, 88, 15)},
         {CRect(19, 2, 69, 15), CRect(19, 18, 69, 31), CRect(92, 2, 132, 15)},
         CSize(134, 33)},
        // A group moves down by 6 and no longer fits: it starts the next column at its top.
        {"group opens a column",
         Cells({{30, false}, {20, false}, {40, true}, {10, false}}),
         50,
         {CRect(2, 2, 15, 15), CRect(2, 18, 15, 31), CRect(55, 2, 68, 15), CRect(55, 18, 68, 31)},
         {CRect(19, 2, 49, 15), CRect(19, 18, 49, 31), CRect(72, 2, 112, 15), CRect(72, 18, 112, 31)},
         CSize(114, 33)},
        // The last option does not fit: its whole group (from b) goes to the next column.
        {"group kept together",
         Cells({{30, false}, {20, true}, {40, false}, {10, false}}),
         60,
         {CRect(2, 2, 15, 15), CRect(55, 2, 68, 15), CRect(55, 18, 68, 31), CRect(55, 34, 68, 47)},
         {CRect(19, 2, 49, 15), CRect(72, 2, 112, 15), CRect(72, 18, 112, 31), CRect(72, 34, 112, 47)},
         CSize(114, 49)},
        // A column too short for one row still takes one option.
        {"too short",
         Cells({{30, false}, {20, false}}),
         5,
         {CRect(2, 2, 15, 15), CRect(55, 2, 68, 15)},
         {CRect(19, 2, 49, 15), CRect(72, 2, 92, 15)},
         CSize(94, 17)},
    };
    for (const Case& c : cases) {
        // The layout writes the rectangles into the cells it is given, so it works on a copy of
        // the constant table row.
        std::vector<CStyleOptionCell> cells = c.cells;
        const CSize page = LayoutStyleOptionCells(cells, 13, HandMetrics(), c.columnHeight);
        EXPECT_EQ(page, c.page) << c.what;
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // rectangles by the cell's number.
        ASSERT_EQ(cells.size(), c.checks.size()) << c.what;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].check, c.checks[i]) << c.what << " option " << i;
            EXPECT_EQ(cells[i].label, c.labels[i]) << c.what << " option " << i;
        }
    }
}

// Option k of a column has its top at 2 + 16k, so a column of height C holds the options
// with 2 + 16k + 13 <= C. One column of 100-wide labels is 2 + 13 + 4 + 100 + 2 = 121 wide,
// two are 244 wide.
TEST(StyleOptionLayout, TheColumnHeightFollowsTheWorkArea)
{
    // The page width tells how many columns were made, 121 for one and 244 for two, and the height
    // tells how many rows the fullest column holds.
    struct Case {
        const char* what;
        int options;
        CSize workArea;
        CSize page;
    };
    // The cases walk through the heights tried in turn: the normal share of the work area, then
    // half of it, then its height less 40. A taller column is tried when the page is wider than
    // the work area less 20. In the last case 500 holds 31 of the 50 options and still needs 244 >
    // 180, while 960 holds 60, so one column is enough.
    const Case cases[] = {
        // 45 % of 1599 is 719: 45 options, the other 5 in a second column.
        {"below 1600 pixels", 50, CSize(3000, 1599), CSize(244, 2 + 16 * 44 + 13 + 2)},
        // 55 % of 1600 is 880: 55 options fit, so 50 stand in one column.
        {"from 1600 pixels", 50, CSize(3000, 1600), CSize(121, 2 + 16 * 49 + 13 + 2)},
        // 450 holds 28 options: two columns, and the work area is wide enough for them.
        {"wide enough", 30, CSize(2000, 1000), CSize(244, 2 + 16 * 27 + 13 + 2)},
        // Two columns are wider than 200 - 20; at 50 % (500) 31 options fit in one.
        {"half the height", 30, CSize(200, 1000), CSize(121, 2 + 16 * 29 + 13 + 2)},
        // At 50 % still two columns; at 1000 - 40 one.
        {"nearly all the height", 50, CSize(200, 1000), CSize(121, 2 + 16 * 49 + 13 + 2)},
    };
    for (const Case& c : cases) {
        // Just the text size is filled in. No cell starts a group, so no row is moved down by 6
        // and the formula 2 + 16k holds for the whole column.
        std::vector<CStyleOptionCell> cells(static_cast<std::size_t>(c.options));
        for (auto& cell : cells)
            cell.text = CSize(100, 13);
        EXPECT_EQ(LayoutStyleOptionCellsForWorkArea(cells, 13, HandMetrics(), c.workArea), c.page) << c.what;
    }
}

// ---------------------------------------------------------------- exclusive groups

ULONGLONG Bit(int n) { return 1ULL << n; }

TEST(StyleOptionChoice, TickingOneOptionOfAnExclusiveGroupClearsTheOthers)
{
    // 0 plain; 1-3 one group; 4 plain; 5-6 another group; 7 plain.
    CStyleOptionList list;
    // A group is marked at its two ends alone. Option 2 has no flag and belongs to the first group
    // because it lies between options 1 and 3.
    const DWORD flags[8] = {0, STYLE_OPTION_EXCLUSIVE_FIRST, 0, STYLE_OPTION_EXCLUSIVE_LAST, 0,
                            STYLE_OPTION_EXCLUSIVE_FIRST, STYLE_OPTION_EXCLUSIVE_LAST, 0};
    for (int i = 0; i < 8; ++i)
        list.AddOption("Option", "", "", Bit(i), 0, 0, 0, flags[i]);
    // The range from first to last includes both ends, and the checks are counted from first: a
    // page of options 2 to 7 has six entries, and entry 0 stands for option 2.
    struct Case {
        const char* what;
        int first, last, clicked;
        std::vector<int> before, after;
    };
    // The checks before are those just after the click, with the clicked box already changed. That
    // is why clicking option 3 starts with both 1 and 3 ticked and ends with 3 alone. In the
    // unticked case option 2 is off, so nothing is cleared, even though 1 and 3 are both on.
    const Case cases[] = {
        {"the last of a group", 0, 7, 3, {0, 1, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0, 0}},
        {"the first of a group", 0, 7, 1, {1, 1, 1, 1, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 1, 0, 0}},
        {"after a group's end", 0, 7, 4, {0, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0}},
        {"an unticked option", 0, 7, 2, {0, 1, 0, 1, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0}},
        {"the second group", 0, 7, 6, {0, 1, 0, 0, 0, 1, 1, 1}, {0, 1, 0, 0, 0, 0, 1, 1}},
        {"before any group", 0, 7, 0, {1, 1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0}},
        // A page that starts inside a group sees no start: nothing is a group there.
        {"a page from option 2", 2, 7, 3, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
        // A page that ends inside a group leaves the options after it alone.
        {"a page up to option 2", 0, 2, 2, {0, 1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The choice is applied to the vector in place, so the table's row is copied first.
        std::vector<int> checks = c.before;
        ApplyExclusiveOptionChoice(list, c.first, c.last, c.clicked, checks);
        EXPECT_EQ(checks, c.after) << c.what;
    }
}

// ---------------------------------------------------------------- settings and masks

CString SettingText(int bit, const char* text, int position, int custom = 0, int showEmpty = 0)
{
    // Gives a setting in the text form a style stores. Expected values are made by the same
    // conversion as the stored ones, so the tests compare settings without spelling out the
    // format.
    DisplayStyleOptionSetting s;
    s.m_option = bit;
    s.m_text = text;
    s.m_position = position;
    s.m_switch1 = custom;
    s.m_switch2 = showEmpty;
    return s.ToText();
}

// Name (field), Sex (no field), Colour (field) on the first page; Breeder (field) on the
// second.
class StyleSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Six field texts are passed per option. Those not listed here are null, since the rest of
        // a partly initialised array is zeroed.
        const char* name[6] = {"Name"};
        const char* colour[6] = {"Colour"};
        const char* breeder[6] = {"Breeder"};
        list.AddOption("Name", "Details", "", Bit(0), 0, 0, 0, 0, name);
        // Sex is added without field texts on purpose: it can be ticked like the others but must
        // not gain a setting.
        list.AddOption("Sex", "", "", Bit(1), 0, 0, 0, 0);
        list.AddOption("Colour", "", "", Bit(2), 0, 0, 0, 0, colour);
        list.AddOption("Breeder", "Contacts", "", Bit(3), 0, 0, 0, STYLE_OPTION_LISTED, breeder);
        // New settings take this position. It differs from the 2 of the kept setting in the
        // appending test, so the two sources can't be confused.
        style.m_position = 5;
    }
    CStringArray Texts(std::initializer_list<CString> texts)
    {
        CStringArray a;
        for (const CString& t : texts)
            a.Add(t);
        return a;
    }
    void ExpectSettings(const CStringArray& expected)
    {
        // Compares the stored settings in order, as their sequence is part of the result. The size
        // is asserted first so the loop can't read past a shorter list; a failure here leaves this
        // helper, not the calling test.
        ASSERT_EQ(style.m_fields.GetSize(), expected.GetSize());
        for (int i = 0; i < expected.GetSize(); ++i)
            EXPECT_STREQ(style.m_fields[i], expected[i]) << i;
    }
    CStyleOptionList list;
    DisplayStyle style;
};

// Three fates are checked in one pass. Colour is on the page and unticked, so its setting goes,
// custom text included; the unreadable one goes as well; Name is ticked and stays as it was.
TEST_F(StyleSettings, AnUntickedDetailLeavesAndAnUnreadableSettingIsDropped)
{
    const CString colour = SettingText(2, "Coat", 3, 1);
    const CString breeder = SettingText(3, "", 8);
    const CString name = SettingText(0, "", 5);
    style.m_fields.Append(Texts({colour, "damaged", breeder, name}));
    // The range covers options 0 to 2, so Breeder, option 3, is on another page. Its setting must
    // survive, because these checks say nothing about it.
    UpdateStyleOptionSettings(style, list, 0, 2, {1, 0, 0});
    ExpectSettings(Texts({breeder, name}));
}

// Settings already present keep their place and content, so Breeder stays first with its own text
// and position 2. The new ones follow in list order, Name before Colour.
TEST_F(StyleSettings, ANewlyTickedDetailIsAppendedAtTheStylesPosition)
{
    const CString breeder = SettingText(3, "Bred by", 2);
    style.m_fields.Append(Texts({breeder}));
    UpdateStyleOptionSettings(style, list, 0, 2, {1, 1, 1});
    // Sex has no field text, so it carries no setting.
    ExpectSettings(Texts({breeder, SettingText(0, "", 5), SettingText(2, "", 5)}));
    // A second pass changes nothing.
    UpdateStyleOptionSettings(style, list, 0, 2, {1, 1, 1});
    // Still three settings, not five: a ticked detail that already has a setting must not be given
    // another.
    ExpectSettings(Texts({breeder, SettingText(0, "", 5), SettingText(2, "", 5)}));
}

// Options are applied in list order, a tick setting the option's bits and a missing tick clearing
// them. With A ticked and "A and B" not, A sets bit 0 and the later option clears bits 0 and 1
// again, leaving bit 5. The other way round, A clears bit 0 and the later option sets it back.
TEST(StyleMasks, ThePagesChecksSetAndClearTheirMasksALaterOptionWinning)
{
    CStyleOptionList list;
    list.AddOption("A", "", "", Bit(0), 0, 0, 0, 0);
    list.AddOption("A and B", "", "", Bit(0) | Bit(1), 0, 0, 0, 0);
    // This option's bit is in the last of the four mask words, which shows that the words after
    // the first are handled too.
    list.AddOption("Far", "", "", 0, 0, 0, Bit(7), 0);
    struct Case {
        std::vector<int> checks;
        std::array<ULONGLONG, 4> masks;
    } cases[] = {
        {{1, 0, 0}, {Bit(5), 0, 0, 0}},
        {{0, 1, 0}, {Bit(0) | Bit(1) | Bit(5), 0, 0, 0}},
        {{1, 1, 1}, {Bit(0) | Bit(1) | Bit(5), 0, 0, Bit(7)}},
    };
    for (const Case& c : cases) {
        DisplayStyle style;
        // Bit 1 is set beforehand so that clearing is seen as well as setting; bit 5 must come
        // through unchanged in the three cases.
        style.m_masks = {Bit(5) | Bit(1), 0, 0, 0}; // bit 5 belongs to no option of the page
        ApplyOptionChecksToStyle(style, list, 0, 2, c.checks);
        EXPECT_EQ(style.m_masks, c.masks) << c.checks[0] << c.checks[1] << c.checks[2];
    }
}

// In a button's caption a single ampersand marks the next letter as the access key, so ampersands
// are doubled to be shown. A label that already holds two therefore ends up with four.
TEST(StyleOptionLabels, AmpersandsShowLiterallyAndTheExpanderIsAsked)
{
    // Replaces the <Sire> mark with Father and leaves the rest of the label alone, letter case
    // included.
    class Upper : public CStyleLabelExpander {
    public:
        CString ExpandLabel(const CString& label) const override
        {
            // Replace changes the string itself and returns a count, so a copy is edited and
            // returned.
            CString out = label;
            out.Replace("<Sire>", "Father");
            return out;
        }
    };
    // Without an expander the <Sire> mark stays as written, while ampersands are doubled just the
    // same.
    CStyleOptionList list;
    list.AddOption("Name & Titles", "", "", 1, 0, 0, 0, 0);
    list.AddOption("<Sire> && Dam", "", "", 2, 0, 0, 0, 0);
    Upper upper;
    EXPECT_STREQ(StyleOptionBoxLabel(list, 0, nullptr), "Name && Titles");
    EXPECT_STREQ(StyleOptionBoxLabel(list, 1, &upper), "Father &&&& Dam");
    EXPECT_STREQ(StyleOptionBoxLabel(list, 1, nullptr), "<Sire> &&&& Dam");
}

// ---------------------------------------------------------------- the sheet, driven

// A picture of the sheet for a person to look at, when VELLORY_GRAB_DIR names a folder.
void GrabToLookAt(CWnd* window, const char* name)
{
    // With the variable unset nothing is written, so an ordinary run leaves no pictures behind.
    // The grab's outcome is not part of the test.
    if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
        VlGrabWindowToPng(window, (std::string(out) + "/" + name).c_str());
}

// Details: Name, Sex, then the group of the breeder's alternatives; Extras: Picture (not
// offered for output kind 1) and "Labels & Lines".
class StyleSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The spelling switch is global, so its value is kept and put back in TearDown. The
        // alignment test expects "Centre" with it at 0.
        savedAmerican = AmericanEnglish;
        AmericanEnglish = 0;
        const char* name[6] = {"Name"};
        const char* sex[6] = {"Sex"};
        const char* breeder[6] = {"Breeder"};
        const char* picture[6] = {"Picture"};
        const char* lines[6] = {"Lines"};
        list.AddOption("Name", "Details", "", Bit(0), 0, 0, 0, 0, name, "The animal's name");
        list.AddOption("Sex", "", "", Bit(1), 0, 0, 0, 0, sex);
        // The two breeder options share a field text and exclude each other, yet have separate
        // bits, so swapping one for the other also swaps the setting.
        list.AddOption("Breeder", "", "Contacts", Bit(2), 0, 0, 0, STYLE_OPTION_GROUP | STYLE_OPTION_EXCLUSIVE_FIRST,
                       breeder);
        list.AddOption("Breeder & Phone", "", "", Bit(3), 0, 0, 0, STYLE_OPTION_EXCLUSIVE_LAST, breeder);
        // Picture's bit is in the second mask word, so it doesn't clash with Name, which uses the
        // same bit of the first.
        list.AddOption("Picture", "Extras", "", 0, Bit(0), 0, 0, STYLE_OPTION_LISTED | STYLE_OPTION_NOT_KIND1,
                       picture);
        list.AddOption("Labels & Lines", "", "", Bit(31), 0, 0, 0, 0, lines);
        style.m_position = 5;
        style.SetOption(0);
        // Option 2 is ticked but has no stored setting, unlike Name. A style may arrive with the
        // two out of step.
        style.SetOption(2);
        style.m_fields.Add(SettingText(0, "Call name", 3, 1));
        style.m_fields.Add(SettingText(200, "gone", 3)); // an option the list no longer has
    }
    void TearDown() override { AmericanEnglish = savedAmerican; }

    static BOOL Checked(CWnd* page, int id) { return page->SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED; }
    // The id must exist on the page given, as the window found is used directly.
    static BOOL Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
    // Setting a selection by message doesn't make a list or combo box notify its parent. The
    // notification is therefore sent by hand, with the code in the high word and the control's
    // handle, or the page would not learn of the new selection.
    static void Select(CWnd* page, int id, int index, bool combo)
    {
        page->SendDlgItemMessage(id, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index));
        page->SendMessage(WM_COMMAND,
                          MAKEWPARAM(id, combo ? static_cast<UINT>(CBN_SELCHANGE) : static_cast<UINT>(LBN_SELCHANGE)),
                          reinterpret_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
    }
    static std::vector<CString> Items(CWnd* page, int id)
    {
        std::vector<CString> items;
        // If the id isn't such a list box the result is empty, and the caller's comparison fails
        // instead of the test crashing.
        auto* box = dynamic_cast<CItemListBox*>(page->GetDlgItem(id));
        for (int i = 0; box && i < box->GetCount(); ++i)
            items.push_back(box->GetText(i));
        return items;
    }

    CStyleOptionList list;
    DisplayStyle style;
    int savedAmerican = 0;
};

TEST_F(StyleSheetTest, ChecksTheAdvancedPageAndOKMakeTheEditedStyle)
{
    // The 1 after the list is the output kind, which rules out Picture. The 0 before the style
    // leaves the alignment unavailable on the advanced page.
    CDisplayStyleSheet sheet(nullptr, CPoint(10, 10), CPoint(10, 0), &list, 1, nullptr, 0, style);
    // Options with an empty page name join the page opened before them, so six options make two
    // pages. The advanced page is not counted here and has index 2.
    ASSERT_EQ(sheet.GetOptionsPageCount(), 2);
    VlDialogScript script;
    CString tab0, tab1;
    // These start as the opposite of what is expected below, so a script that didn't run can't
    // pass as a success.
    BOOL name = FALSE, breeder = FALSE, phone = TRUE, pictureEnabled = TRUE, breederAfter = TRUE, phoneAfter = FALSE;
    CString labelsText;
    std::vector<CString> details, moved;
    CString edit;
    BOOL custom = FALSE, editEnabled = FALSE, upEnabled = TRUE, downEnabled = FALSE, alignEnabled = TRUE;
    // The handler has to be in place before DoModal, which returns only once the sheet is closed.
    // Values are noted inside and checked afterwards.
    script.OnDialog([&](CDialog* d) {
        auto* s = static_cast<CPropertySheet*>(d);
        tab0 = s->GetTabText(0);
        tab1 = s->GetTabText(1);
        CWnd* details0 = s->GetActivePage();
        // The option boxes are numbered from 100 anew on each page: 102 is Breeder here, and 100
        // on the next page is Picture.
        name = Checked(details0, 100);
        breeder = Checked(details0, 102);
        phone = Checked(details0, 103);
        Click(details0, 103); // Breeder & Phone in place of Breeder
        breederAfter = Checked(details0, 102);
        phoneAfter = Checked(details0, 103);
        Click(details0, 101); // Sex
        GrabToLookAt(d, "display_style_options.png");
        s->SetActivePage(1);
        CWnd* extras = s->GetActivePage();
        pictureEnabled = Enabled(extras, 100);
        labelsText = GetText(extras, 101);
        s->SetActivePage(2);
        CWnd* advanced = s->GetActivePage();
        // The list already reflects the ticks made on the first page, before OK: Sex and Breeder &
        // Phone are in it, and Breeder is not.
        details = Items(advanced, IDC_STYLE_DETAILS);
        custom = Checked(advanced, IDC_STYLE_CUSTOM_LABEL);
        edit = GetText(advanced, IDC_STYLE_LABEL_EDIT);
        editEnabled = Enabled(advanced, IDC_STYLE_LABEL_EDIT);
        // Name, the first detail, is selected when the page opens, so it can move down but not up.
        upEnabled = Enabled(advanced, IDC_STYLE_MOVE_UP);
        downEnabled = Enabled(advanced, IDC_STYLE_MOVE_DOWN);
        alignEnabled = Enabled(advanced, IDC_STYLE_ALIGN_COMBO);
        // Breeder & Phone up above Sex, shown with its label when empty.
        Select(advanced, IDC_STYLE_DETAILS, 2, false);
        Click(advanced, IDC_STYLE_MOVE_UP);
        // The selection moves with the detail, so this tick belongs to Breeder & Phone, now
        // second, and not to Sex, which took its old place.
        Click(advanced, IDC_STYLE_SHOW_EMPTY);
        moved = Items(advanced, IDC_STYLE_DETAILS);
        GrabToLookAt(d, "display_style_advanced.png");
        Click(d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Problems met while the script ran are reported as failures of this test.
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;

    EXPECT_STREQ(tab0, "Details");
    EXPECT_STREQ(tab1, "Extras");
    EXPECT_TRUE(name);
    EXPECT_TRUE(breeder);
    EXPECT_FALSE(phone);
    EXPECT_FALSE(breederAfter);
    EXPECT_TRUE(phoneAfter);
    EXPECT_FALSE(pictureEnabled); // not offered for output kind 1
    EXPECT_STREQ(labelsText, "Labels && Lines");
    // The list shows the plain ampersand, unlike the check box caption above, where it is doubled.
    EXPECT_EQ(details, (std::vector<CString>{"Name", "Sex", "Breeder & Phone"}));
    EXPECT_TRUE(custom);
    EXPECT_STREQ(edit, "Call name");
    EXPECT_TRUE(editEnabled);
    EXPECT_FALSE(upEnabled);
    EXPECT_TRUE(downEnabled);
    EXPECT_FALSE(alignEnabled);
    EXPECT_EQ(moved, (std::vector<CString>{"Name", "Breeder & Phone", "Sex"}));

    const DisplayStyle& result = sheet.m_style;
    EXPECT_EQ(result.m_masks, (std::array<ULONGLONG, 4>{Bit(0) | Bit(1) | Bit(3), 0, 0, 0}));
    // The settings follow the order of the advanced page after the move. The one for option 200 is
    // gone, and the two new ones have the style's position 5.
    ASSERT_EQ(result.m_fields.GetSize(), 3);
    EXPECT_STREQ(result.m_fields[0], SettingText(0, "Call name", 3, 1));
    EXPECT_STREQ(result.m_fields[1], SettingText(3, "", 5, 0, 1));
    EXPECT_STREQ(result.m_fields[2], SettingText(1, "", 5));
}

TEST_F(StyleSheetTest, TheAlignmentIsOfferedWhenTheOwnerAsksAndSetsThePosition)
{
    CDisplayStyleSheet sheet(nullptr, CPoint(10, 10), CPoint(10, 0), &list, 0, nullptr, 1, style);
    VlDialogScript script;
    int items = 0;
    CString first, shown;
    BOOL alignEnabled = FALSE;
    script.OnDialog([&](CDialog* d) {
        auto* s = static_cast<CPropertySheet*>(d);
        s->SetActivePage(2);
        CWnd* advanced = s->GetActivePage();
        alignEnabled = Enabled(advanced, IDC_STYLE_ALIGN_COMBO);
        auto* combo = dynamic_cast<CItemComboBox*>(advanced->GetDlgItem(IDC_STYLE_ALIGN_COMBO));
        // A failed cast leaves the count at 0, so the expectation of nine items reports it.
        if (combo) {
            items = combo->GetCount();
            first = combo->GetLBText(0);
            shown = combo->GetLBText(combo->GetCurSel());
        }
        // The choice goes into the selected setting, Name's, whose position changes from 3 to 7.
        // The label typed next loses its outer spaces.
        Select(advanced, IDC_STYLE_ALIGN_COMBO, 7, true); // South-East
        SetText(advanced, IDC_STYLE_LABEL_EDIT, "  Known as  ");
        Click(d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(alignEnabled);
    EXPECT_EQ(items, 9);
    EXPECT_STREQ(first, "Centre");
    EXPECT_STREQ(shown, "East"); // the setting's position 3
    // Name's setting is the one edited here. Others may follow it, since Breeder is ticked too.
    ASSERT_GE(sheet.m_style.m_fields.GetSize(), 1);
    EXPECT_STREQ(sheet.m_style.m_fields[0], SettingText(0, "Known as", 7, 1));
}

TEST_F(StyleSheetTest, ThePagesTakeTheMeasuredSizeAndTheSheetOpensUnderTheButton)
{
    CDisplayStyleSheet sheet(nullptr, CPoint(100, 200), CPoint(100, 180), &list, 0, nullptr, 0, style);
    // A fixed work area, set before the sheet opens, keeps the result independent of the screen
    // the test runs on.
    sheet.m_workArea = CRect(0, 0, 1200, 900);
    VlDialogScript script;
    CRect window;
    script.OnDialog([&](CDialog* d) {
        d->GetWindowRect(&window);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(window.TopLeft(), CPoint(100, 200));
    // Cancel leaves the copy's masks as they came.
    EXPECT_EQ(sheet.m_style.m_masks, style.m_masks);
    const CSize details = sheet.GetOptionsPage(0)->m_sizePage;
    const CSize extras = sheet.GetOptionsPage(1)->m_sizePage;
    // Width and height are compared separately, because the widest page need not be the tallest.
    EXPECT_EQ(sheet.m_sizePages.cx >= std::max(details.cx, extras.cx), true);
    EXPECT_EQ(sheet.m_sizePages.cy >= std::max(details.cy, extras.cy), true);
}

// ---------------------------------------------------------------- the button

constexpr int IDC_DESCRIPTION = 1001, IDC_CHANGE = 1002;

class StyleButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        list.AddOption("Name", "Details", "", Bit(0), 0, 0, 0, 0);
        list.AddOption("Sex", "", "", Bit(1), 0, 0, 0, 0);
        list.AddOption("Colour", "", "", Bit(2), 0, 0, 0, 0);
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 200, t.cy = 60;
        t.items = {Item("", IDC_DESCRIPTION, 0x81, ES_READONLY | WS_BORDER | WS_TABSTOP, 5, 5, 120, 12),
                   Item("Change", IDC_CHANGE, 0x80, BS_OWNERDRAW | WS_TABSTOP, 130, 5, 50, 14)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        // The hint manager is attached before the exchange below, which is the step that sets up
        // the two controls.
        SetWindowHintSource(&dlg, &hints);
        CDataExchange dx(&dlg, FALSE);
        // Only the description's id is passed. The Change button is found from it and bound to the
        // member, as the first test asserts.
        DDX_DisplayStyleButton(&dx, IDC_DESCRIPTION, button, nullptr, &list, 0, nullptr);
    }
    void TearDown() override
    {
        // The hint manager is detached while the window still exists, undoing SetUp in reverse
        // order.
        SetWindowHintSource(&dlg, nullptr);
        dlg.DestroyWindow();
    }
    CDialog dlg;
    // Takes the dialog's address, so it is declared after the dialog and destroyed before it.
    CHintManager hints{&dlg};
    CDisplayStyleButton button;
    CStyleOptionList list;
};

TEST_F(StyleButtonTest, TheDescriptionNamesTheChosenOptionsAndTheHintsExplain)
{
    ASSERT_EQ(button.GetSafeHwnd(), dlg.GetDlgItem(IDC_CHANGE)->GetSafeHwnd());
    // No style has been given to the button yet, so this is the position it starts with.
    EXPECT_EQ(button.GetStyle().m_position, 8);
    EXPECT_STREQ(hints.GetHint(dlg.GetDlgItem(IDC_DESCRIPTION)),
                 "In this box you will see a description of the selected style.\r\n\r\nTo change the style, click "
                 "the 'Change' button.");
    EXPECT_STREQ(hints.GetHint(&button), "Click this button to change the selected style.");

    DisplayStyle none;
    DisplayStyle two;
    // The bits are set in reverse to show that the description follows the order of the list, not
    // of the calls.
    two.SetOption(2);
    two.SetOption(0);
    struct {
        const DisplayStyle* style;
        const char* shown;
    } cases[] = {{&two, "Name, Colour"}, {&none, ""}};
    // The empty style comes second, so the text of the first must be wiped and not merely left
    // unwritten. Saving goes into a fresh style, so equality proves that the button held the whole
    // value.
    for (const auto& c : cases) {
        DisplayStyle value = *c.style;
        CDataExchange load(&dlg, FALSE);
        DDX_DisplayStyle(&load, IDC_DESCRIPTION, value);
        EXPECT_STREQ(GetText(&dlg, IDC_DESCRIPTION), c.shown);
        DisplayStyle back;
        CDataExchange save(&dlg, TRUE);
        DDX_DisplayStyle(&save, IDC_DESCRIPTION, back);
        EXPECT_TRUE(back == *c.style);
    }
}

// The order of the cases matters, as both use the same button. If Cancel let the tick on Sex
// through, the second run's click would untick it and OK would show "Name" instead of "Name, Sex".
TEST_F(StyleButtonTest, OKGivesTheButtonTheEditedStyleAndCancelKeepsIt)
{
    DisplayStyle start;
    start.SetOption(0);
    button.SetStyle(start);
    struct {
        int answer;
        const char* shown;
    } cases[] = {{IDCANCEL, "Name"}, {IDOK, "Name, Sex"}};
    for (const auto& c : cases) {
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            Click(static_cast<CPropertySheet*>(d)->GetActivePage(), 101);
            Click(d, c.answer);
        });
        // The click returns after the sheet has been closed by the script, so the description can
        // be read at once. Done then confirms that the sheet really opened.
        Click(&dlg, IDC_CHANGE);
        EXPECT_TRUE(script.Done());
        EXPECT_STREQ(GetText(&dlg, IDC_DESCRIPTION), c.shown);
    }
}

} // namespace
