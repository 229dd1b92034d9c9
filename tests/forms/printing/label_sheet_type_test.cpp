// Label sheet types: the settings string and its units, the 41 built-in sheets every
// database holds, the layout of each on an A4 page, the "Label Sheet Type" dialog and the
// organiser. Expected figures are worked by hand from the sheets' own centimetres.
#include "core/text/compact_list.h"
#include "controls/field_control_hook_install.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/printing/labels/label_sheet_type.h"
#include "forms/printing/labels/label_sheet_type_dlg.h"
#include "lists/items/list_editor_dlg.h"
#include "platform/collections/coll_maps.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/forms/forms_fixture.h"
#include "tests/ui/messages/box_driver.h"

#include <cmath>
#include <string>
#include <vector>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {

// These codes are what UseUnits takes; they decide the unit in which lengths are written and in
// which a bare number is read.
constexpr int kInches = 0, kMillimetres = 1, kCentimetres = 2, kPoints = 3;

// Gives the comparisons a std::string, which compares by content and prints readably when a check
// fails.
std::string Str(const CString& text)
{
    return text.GetString();
}

// Layouts and stored lengths are in inches while the expected figures are in centimetres, so each
// figure passes through here: 21 cm becomes about 8.2677 in.
double Cm(double centimetres)
{
    return centimetres / 2.54;
}

// Encodes the items as they stand, without checking them, so a test can also build lists that a
// sheet must refuse.
CString Settings(std::vector<const char*> items)
{
    CStringArray list;
    for (const char* item : items)
        list.Add(item);
    return EncodeStringList(list);
}

// Installs the label sheet types afresh for each test and undoes it afterwards, because the
// defaults procedure and the kind steps are registered by list kind outside the fixture and would
// otherwise carry over into later tests.
class LabelSheetTypeTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        VlEnsureGuiEngine();
        InstallFieldControlHooks();
        // The previous procedure has to be taken before InstallLabelSheetTypes runs, since
        // TearDown puts back whatever was saved here.
        m_oldDefaults = SetDocItemDefaults(DocItemListKind::LabelSheetTypes, nullptr);
        InstallLabelSheetTypes();
    }
    void TearDown() override
    {
        // Undone before the base class tears down, the reverse of the order in SetUp. The kind
        // steps are set to an empty value, not to a saved one.
        SetDocItemDefaults(DocItemListKind::LabelSheetTypes, m_oldDefaults);
        SetDocItemKindSteps(DocItemListKind::LabelSheetTypes, DocItemKindSteps());
        FormsTest::TearDown();
    }
    // Gets a built-in sheet the way a database does: fills an empty list with the built-ins, then
    // resolves the name to its settings string and reads that. An unknown name is reported as a
    // failure and a default sheet is returned, as ASSERT cannot be used in a function with a
    // result.
    static CLabelSheetType BuiltIn(const char* name)
    {
        CLabelSheetTypeList list;
        AddBuiltInLabelSheetTypes(list, nullptr);
        CLabelSheetType sheet;
        EXPECT_TRUE(ResolveLabelSheetType(sheet, list.m_settings, name)) << name;
        return sheet;
    }
    // Held from SetUp to TearDown only to be restored.
    DocItemDefaultsProc m_oldDefaults = nullptr;
};

TEST_F(LabelSheetTypeTest, ASettingsStringHasTenElementsWithTheirUnits)
{
    UseUnits(kCentimetres);
    CLabelSheetType sheet = BuiltIn("Avery L7159");
    // 1.37 cm is 0.53937008 inches to 8 places.
    EXPECT_EQ(Str(sheet.m_topMargin.ToText()), "0.53937008");
    // The same picture number that the lists below store with their sheets.
    EXPECT_EQ(sheet.m_nPicture, 54);
    // Each length is kept in inches to 8 places and written back in centimetres to 8 places:
    // 0.63 cm is 0.24803150 in, which is 0.630000010 cm, so the string says 0.63000001 cm;
    // 1.37 cm is 0.53937008 in, 1.370000003 cm, written 1.37 cm.
    EXPECT_EQ(Str(sheet.GetSettingsString()),
              Str(Settings({"a", "A4 Address Labels", "1.37 cm", "0.63000001 cm", "3.39 cm", "6.67 cm", "3.39 cm",
                            "6.4 cm", "3", "8"})));
    // The description gives the label's width before its height, whereas the settings string has
    // the 6.4 cm width after the height. Both follow the current units, so the same sheet reads
    // differently once inches are chosen below.
    EXPECT_EQ(Str(sheet.Describe()), "A4 Address Labels, 3 column(s), 8 row(s), 6.4 cm x 3.39 cm");
    EXPECT_EQ(Str(BuiltIn("Avery L7651").Describe()), "A4 Address Labels, 5 column(s), 13 row(s), 3.81 cm x 2.12 cm");
    UseUnits(kInches);
    EXPECT_EQ(Str(sheet.Describe()), "A4 Address Labels, 3 column(s), 8 row(s), 2.51968504 in x 1.33464567 in");
}

TEST_F(LabelSheetTypeTest, DamagedSettingsStringsAreRefused)
{
    // The order is format letter, description, six lengths, labels across, labels down. Each case
    // spoils one thing in this list, by position or by length.
    const char* good[] = {"a", "Mine", "1 in", "1 in", "1 in", "1 in", "1 in", "1 in", "3", "8"};
    struct Case {
        const char* what;
        int at;          // the element replaced, or -1
        const char* with;
        int count;       // elements kept from the good list
        const char* extra;
    };
    const Case cases[] = {
        {"nine elements", -1, nullptr, 9, nullptr},
        {"eleven elements", -1, nullptr, 10, "x"},
        {"another format letter", 0, "b", 10, nullptr},
        {"no labels down", 9, "0", 10, nullptr},
        {"101 labels down", 9, "101", 10, nullptr},
        {"no labels across", 8, "0", 10, nullptr},
        {"101 labels across", 8, "101", 10, nullptr},
        {"an across that is no number", 8, "three", 10, nullptr},
        {"a measurement too large to hold", 4, "99999999999 in", 10, nullptr},
    };
    CLabelSheetType sheet;
    // The unspoiled list must be accepted first; otherwise the refusals below could have some
    // other cause than the one change in each case.
    ASSERT_TRUE(sheet.SetFromSettingsString(Settings(std::vector<const char*>(good, good + 10))));
    for (const Case& c : cases) {
        // Copies the first count elements, so 9 drops the labels down. The replacement and the
        // extra element are applied to the copy, leaving the good list intact for the next case.
        std::vector<const char*> items(good, good + c.count);
        if (c.at >= 0)
            items[std::size_t(c.at)] = c.with;
        if (c.extra)
            items.push_back(c.extra);
        EXPECT_FALSE(sheet.SetFromSettingsString(Settings(items))) << c.what;
    }
    EXPECT_FALSE(sheet.SetFromSettingsString("not a list at all"));
    // The limits themselves are valid.
    std::vector<const char*> limits(good, good + 10);
    // One across and 100 down sit on the two ends of the range, next to the refused 0 and 101.
    limits[8] = "1";
    limits[9] = "100";
    EXPECT_TRUE(sheet.SetFromSettingsString(Settings(limits)));
    EXPECT_EQ(sheet.m_nDown, 100);
}

TEST_F(LabelSheetTypeTest, ALengthWithoutItsUnitReadsInTheCurrentUnits)
{
    // A unit in the text wins over the current one: "2.54 cm" is 1 in even under inches. Without a
    // unit the current one applies, so 2.54 is 1 in under centimetres but 0.1 in under
    // millimetres, and 36 points make 0.5 in.
    const struct {
        int units;
        const char* text;
        const char* inches;
    } cases[] = {
        {kCentimetres, "2.54", "1"},      {kMillimetres, "2.54", "0.1"}, {kInches, "2.54", "2.54"},
        {kPoints, "36", "0.5"},           {kInches, "2.54 cm", "1"},     {kPoints, "25.4 mm", "1"},
        {kMillimetres, "0.5 furlong", "0.5"}, // any other unit counts as inches
    };
    for (const auto& c : cases) {
        // Must come before the read, because a bare number takes its meaning from the units in
        // force while the string is parsed.
        UseUnits(c.units);
        CLabelSheetType sheet;
        ASSERT_TRUE(sheet.SetFromSettingsString(
            Settings({"a", "x", c.text, "0 in", "1 in", "1 in", "1 in", "1 in", "1", "1"})))
            << c.text;
        // Compared as decimals with 8 places, so the check is exact and needs no tolerance.
        DecimalValue expected(8);
        ASSERT_TRUE(expected.Parse(c.inches));
        EXPECT_EQ(sheet.m_topMargin.Compare(expected), 0) << c.text << " in units " << c.units;
    }
}

TEST_F(LabelSheetTypeTest, EveryBuiltInSheetSavedInOneUnitReadsBackEqualInAnother)
{
    CStringArray names;
    GetBuiltInLabelSheetNames(names);
    ASSERT_EQ(names.GetSize(), 41);
    for (int i = 0; i < names.GetSize(); ++i) {
        const CLabelSheetType sheet = BuiltIn(names[i]);
        // Each sheet goes through all 16 pairs of units. The round trip can be exact because the
        // rounding of the text is finer than the stored inches: 0.24803150 in is written
        // 0.63000001 cm, and that divided by 2.54 rounds to 0.24803150 in again.
        for (int written : {kInches, kMillimetres, kCentimetres, kPoints}) {
            UseUnits(written);
            const CString text = sheet.GetSettingsString();
            for (int read : {kInches, kMillimetres, kCentimetres, kPoints}) {
                UseUnits(read);
                CLabelSheetType back;
                ASSERT_TRUE(back.SetFromSettingsString(text)) << Str(text);
                EXPECT_TRUE(back.IsEqual(&sheet)) << Str(names[i]) << " written in " << written << " read in " << read;
                // Both strings are written now, under the units used for reading. The earlier text
                // could not be compared here, as it is in the units used for writing.
                EXPECT_EQ(Str(back.GetSettingsString()), Str(sheet.GetSettingsString())) << Str(names[i]);
            }
        }
    }
}

TEST_F(LabelSheetTypeTest, ANewDatabaseHoldsTheBuiltInSheetsAndRepairsDamagedOnes)
{
    // The list starts with three kinds of entry: a built-in name with unreadable settings, a
    // built-in name with valid but changed settings, and a user's own name with unreadable
    // settings. Only the first is replaced when the built-ins are added.
    CLabelSheetTypeList list;
    list.SetAt("Avery L7160", "damaged", 54);
    UseUnits(kMillimetres);
    CLabelSheetType changed = BuiltIn("Avery L7159");
    // The built-in sheet has 8 labels down, so 7 shows whether the user's change survived.
    changed.m_nDown = 7;
    list.SetAt("Avery L7159", changed.GetSettingsString(), 54);
    list.SetAt("My Sheet", "damaged too", 54);
    AddBuiltInLabelSheetTypes(list, nullptr);
    // The 41 built-ins, two of which were already present under their names, plus the user's own
    // sheet.
    EXPECT_EQ(list.GetCount(), 42);
    CLabelSheetType sheet;
    ASSERT_TRUE(ResolveLabelSheetType(sheet, list.m_settings, "Avery L7160"));
    // Three across and seven down are the built-in figures for this sheet, so the damaged text was
    // replaced by the built-in one.
    EXPECT_EQ(sheet.m_nAcross, 3);
    EXPECT_EQ(sheet.m_nDown, 7);
    ASSERT_TRUE(ResolveLabelSheetType(sheet, list.m_settings, "Avery L7159"));
    EXPECT_EQ(sheet.m_nDown, 7) << "a built-in sheet the user changed keeps the change";
    EXPECT_FALSE(ResolveLabelSheetType(sheet, list.m_settings, "My Sheet")) << "a user's sheet is left as it is";
    EXPECT_FALSE(ResolveLabelSheetType(sheet, list.m_settings, "avery l7160")) << "names compare with their case";
    EXPECT_FALSE(ResolveLabelSheetType(sheet, list.m_settings, "Avery L9999"));
    // GetNextAssoc moves the position on and sets it to null after the last entry, which ends the
    // loop. Added, repaired, changed and user's entries must all carry the same picture.
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        CString name, text;
        list.m_settings.GetNextAssoc(pos, name, text);
        EXPECT_EQ(list.GetPicture(name), 54) << Str(name);
    }
}

// Each built-in sheet with its counts and the space left right and below on A4 (21 cm by
// 29.7 cm), worked by hand: right = 21 - left - (across - 1) x horizontal pitch - width.
struct A4Case {
    // The space below follows the same pattern with the vertical figures: for the first sheet 29.7
    // - 1.37 - 7 x 3.39 - 3.39 = 1.21 cm.
    const char* name;
    int across, down;
    double rightCm, bottomCm;
};
// The rows stand in the order in which the built-in names are listed, since the test pairs them by
// index. A new built-in sheet needs its row at the same place.
const A4Case kA4[] = {
    {"Avery L7159", 3, 8, 0.63, 1.21},  {"Avery L7160", 3, 7, 0.73, 1.44},  {"Avery L7161", 3, 6, 0.73, 0.79},
    {"Avery L7162", 2, 8, 0.47, 1.21},  {"Avery L7163", 2, 7, 0.47, 1.44},  {"Avery L7164", 3, 4, 0.73, 0.37},
    {"Avery L7165", 2, 4, 0.47, 1.24},  {"Avery L7166", 2, 3, 0.47, 0.82},  {"Avery L7167", 1, 1, 0.52, 0.33},
    {"Avery L7168", 1, 2, 0.57, 0.43},  {"Avery L7173", 2, 5, 0.47, 0.53},  {"Avery L7263", 2, 7, 0.47, 1.44},
    {"Avery L7551", 5, 13, 0.48, 0.98}, {"Avery L7560", 3, 7, 0.73, 1.44},  {"Avery L7562", 2, 8, 0.47, 1.21},
    {"Avery L7563", 2, 7, 0.47, 1.44},  {"Avery L7565", 2, 4, 0.47, 1.24},  {"Avery L7651", 5, 13, 0.48, 0.98},
    {"Avery L7680", 5, 13, 0.48, 0.98}, {"Avery L7690", 5, 13, 0.48, 0.98}, {"Avery J8159", 3, 8, 0.63, 1.21},
    {"Avery J8160", 3, 7, 0.73, 1.44},  {"Avery J8161", 3, 6, 0.73, 0.79},  {"Avery J8162", 2, 8, 0.47, 1.21},
    {"Avery J8163", 2, 7, 0.47, 1.44},  {"Avery J8164", 3, 4, 0.73, 0.37},  {"Avery J8165", 2, 4, 0.47, 1.24},
    {"Avery J8166", 2, 3, 0.47, 0.82},  {"Avery J8167", 1, 1, 0.52, 0.33},  {"Avery J8168", 1, 2, 0.57, 0.43},
    {"Avery J8360", 3, 7, 0.73, 1.44},  {"Avery J8362", 2, 8, 0.47, 1.21},  {"Avery J8363", 2, 7, 0.47, 1.44},
    {"Avery J8365", 2, 4, 0.47, 1.24},  {"Avery J8367", 1, 1, 0.52, 0.33},  {"Avery J8368", 1, 2, 0.57, 0.43},
    {"Avery J8560", 3, 7, 0.73, 1.44},  {"Avery J8562", 2, 8, 0.47, 1.21},  {"Avery J8563", 2, 7, 0.47, 1.44},
    {"Avery J8565", 2, 4, 0.47, 1.24},  {"Avery J8651", 5, 13, 0.48, 0.98},
};

TEST_F(LabelSheetTypeTest, EveryBuiltInSheetOnAnA4Page)
{
    CStringArray names;
    GetBuiltInLabelSheetNames(names);
    // Guards the indexing of the table below: a differing count stops the test before any row is
    // read.
    ASSERT_EQ(names.GetSize(), int(std::size(kA4)));
    for (int i = 0; i < names.GetSize(); ++i) {
        const A4Case& c = kA4[i];
        EXPECT_EQ(Str(names[i]), c.name) << "the built-in order";
        // The page size goes in as inches, and FALSE leaves the sheet unturned.
        const LabelSheetLayout layout = ComputeLabelLayout(BuiltIn(c.name), Cm(21), Cm(29.7), FALSE);
        EXPECT_EQ(layout.across, c.across) << c.name;
        EXPECT_EQ(layout.down, c.down) << c.name;
        // A tolerance is needed because the layout works with lengths already rounded to 8 places
        // of an inch, and the pitch's rounding error is multiplied by the number of gaps, for
        // example seven times for eight labels down.
        EXPECT_NEAR(layout.right.ToDouble(), Cm(c.rightCm), 2e-8) << c.name;
        EXPECT_NEAR(layout.bottom.ToDouble(), Cm(c.bottomCm), 2e-8) << c.name;
        EXPECT_EQ(layout.right.decimals, 8u);
    }
}

TEST_F(LabelSheetTypeTest, TurnedSheetsTradeAcrossForDown)
{
    // Turning swaps each vertical figure with its horizontal partner: the sheet's top margin of
    // 1.37 cm becomes the left one, and its 3.39 cm height becomes the width. The page is passed
    // already turned; the flag turns only the sheet.
    const CLabelSheetType sheet = BuiltIn("Avery L7159");
    // On A4 lying on its side: 29.7 cm across, 21 cm down.
    const LabelSheetLayout turned = ComputeLabelLayout(sheet, Cm(29.7), Cm(21), TRUE);
    // The entries refer to the layout's own members, so the layout must outlive this table. The
    // last two come to 1.21 and 0.63 cm, the space below and to the right of the unturned sheet.
    const struct {
        const DecimalValue& value;
        double cm;
    } lengths[] = {{turned.left, 1.37},           {turned.top, 0.63},         {turned.horizontalPitch, 3.39},
                   {turned.verticalPitch, 6.67},  {turned.width, 3.39},       {turned.height, 6.4},
                   {turned.right, 29.7 - 1.37 - 7 * 3.39 - 3.39}, {turned.bottom, 21 - 0.63 - 2 * 6.67 - 6.4}};
    for (const auto& l : lengths)
        EXPECT_NEAR(l.value.ToDouble(), Cm(l.cm), 2e-8) << l.cm;
    EXPECT_EQ(turned.across, 8);
    EXPECT_EQ(turned.down, 3);
    // A sheet larger than its page leaves negative space; nothing is checked.
    const LabelSheetLayout small = ComputeLabelLayout(sheet, Cm(10), Cm(10), FALSE);
    // 10 - 0.63 - 2 x 6.67 - 6.4 = -10.37 cm, so callers must be ready for a negative space.
    EXPECT_NEAR(small.right.ToDouble(), Cm(10 - 0.63 - 2 * 6.67 - 6.4), 2e-8);
    // A layout that has not been computed is marked by -1 across, a value no valid sheet can give.
    EXPECT_EQ(LabelSheetLayout().across, -1);
}

// ---- The dialog -------------------------------------------------------------------------

TEST_F(LabelSheetTypeTest, TheDialogShowsTheSheetAndTakesTheWholePageShippingLabel)
{
    UseUnits(kCentimetres);
    CLabelSheetType sheet = BuiltIn("Avery L7167");
    std::vector<std::string> shown;
    VlDialogScript script;
    // The script has to be in place before EditProperties, which does not return until the dialog
    // closes. The handler reads the fields before changing any, then closes the dialog itself.
    script.OnDialog([&](CDialog* d) {
        for (int id : {IDC_LABEL_DESCRIPTION, IDC_LABEL_TOP_MARGIN, IDC_LABEL_VERTICAL_PITCH, IDC_LABEL_HEIGHT,
                       IDC_LABEL_ACROSS, IDC_LABEL_DOWN})
            shown.push_back(Str(GetText(d, id)));
        SetText(d, IDC_LABEL_DESCRIPTION, "  A4 Shipping Label  ");
        // Typed without a unit, so it is taken as centimetres, the units chosen above: 19.9 / 2.54
        // = 7.83464567 in.
        SetText(d, IDC_LABEL_WIDTH, "19.9");
        Click(d, IDOK);
    });
    ASSERT_TRUE(sheet.EditProperties(nullptr, "Label Sheet Type", FALSE, nullptr, 0));
    EXPECT_TRUE(script.Errors().empty());
    // 28.9 cm is 11.37795276 in to 8 places, shown as 28.90000001 cm.
    EXPECT_EQ(shown, (std::vector<std::string>{"A4 Shipping Labels", "0.47 cm", "28.90000001 cm", "28.90000001 cm",
                                               "1", "1"}));
    // The spaces around the typed description are trimmed before it is stored.
    EXPECT_EQ(Str(sheet.m_strDescription), "A4 Shipping Label");
    EXPECT_EQ(Str(sheet.m_labelWidth.ToText()), "7.83464567"); // 19.9 cm
    // The field was not touched, yet its text is read again on OK: 28.90000001 cm gives back
    // 11.37795276 in, so showing the rounded figure does not make the stored length drift.
    EXPECT_EQ(Str(sheet.m_verticalPitch.ToText()), "11.37795276") << "a whole-page label is kept";
}

TEST_F(LabelSheetTypeTest, TheDialogRefusesWhatNoSheetCanHold)
{
    UseUnits(kCentimetres);
    struct Case {
        int id;
        const char* typed;
        const char* message;
        bool errorBox; // the program's own error box, else the plain message box
    };
    // One field is spoiled per case and the rest stay valid. The lower limit of 0.254 cm is 0.1
    // in, so a height of 0.2 falls short, and a pitch of 45 exceeds the upper limit of 42 cm. A
    // description of blanks counts as empty once trimmed.
    const Case cases[] = {
        {IDC_LABEL_DESCRIPTION, "Sheet (3x8)", "You may not use the '(' character in the description", true},
        {IDC_LABEL_DESCRIPTION, "   ", "Please enter between 1 and 32767 characters.", true},
        {IDC_LABEL_TOP_MARGIN, "1.2.3", "Invalid measurement", false},
        {IDC_LABEL_HEIGHT, "0.2", "between 0.254 cm and", false},
        {IDC_LABEL_VERTICAL_PITCH, "45", "between 0.254 cm and 42 cm", false}, // A3's long side
        {IDC_LABEL_ACROSS, "0", "Please enter a number between 1 and 100.", false},
        {IDC_LABEL_DOWN, "101", "Please enter a number between 1 and 100.", false},
    };
    for (const Case& c : cases) {
        CLabelSheetType sheet = BuiltIn("Avery L7159");
        const CString before = sheet.GetSettingsString();
        int focus = 0;
        VlDialogScript script;
        // The refused OK leaves the dialog open, so the focus can be read before Cancel closes it.
        script.OnDialog([&](CDialog* d) {
            SetText(d, c.id, c.typed);
            Click(d, IDOK);
            focus = vl::testing::FocusId(d);
            Click(d, IDCANCEL);
        });
        // The two kinds of box are caught by different means: the script answers the plain message
        // box, while the box driver records the program's own one. The expected answer must be
        // queued before the dialog runs.
        if (!c.errorBox)
            script.AnswerMessageBox(IDOK, c.message);
        CBoxDriver boxes;
        EXPECT_FALSE(sheet.EditProperties(nullptr, "Label Sheet Type", FALSE, nullptr, 0)) << c.typed;
        EXPECT_TRUE(script.Errors().empty()) << c.typed << ": " << (script.Errors().empty() ? "" : script.Errors()[0]);
        if (c.errorBox) {
            ASSERT_EQ(boxes.seen.size(), 1u) << c.typed;
            EXPECT_NE(boxes.seen[0].text.find(c.message), std::string::npos) << boxes.seen[0].text;
        }
        // (After the program's own box the test display gives the focus to no window, so
        // only the plain message box's return of the focus is seen here.)
        if (!c.errorBox) {
            EXPECT_EQ(focus, c.id) << c.typed;
        }
        // Compares whole settings strings, so a change to any written field would show, not just
        // to the one typed in.
        EXPECT_EQ(Str(sheet.GetSettingsString()), Str(before)) << "Cancel keeps the sheet";
    }
}

// The star belongs to the displayed entry, not to the stored name: the sheet is fetched as "Avery
// L7159" but has to be looked up in the list box as "Avery L7159*".
TEST_F(LabelSheetTypeTest, TheOrganiserStarsTheBuiltInSheets)
{
    CDatabaseDoc doc;
    doc.AddBuiltInContents();
    CLabelSheetTypeList& list = doc.GetLabelSheetTypes();
    ASSERT_EQ(list.GetCount(), 41);
    // Adds a 42nd entry that is not built in, a copy of a built-in sheet under its own name, to
    // show that the name and not the content decides the star.
    list.SetAt("My Sheet", BuiltIn("Avery L7159").GetSettingsString(), 54);
    int entries = 0, starred = 0;
    std::vector<BOOL> builtInButtons, ownButtons;
    std::string caption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* organiser = dynamic_cast<CListEditorDlg*>(d);
        ASSERT_NE(organiser, nullptr);
        entries = organiser->m_list.GetCount();
        for (int i = 0; i < entries; ++i)
            if (organiser->m_list.GetText(i).Right(1) == "*")
                ++starred;
        for (auto [entry, buttons] : {std::pair{"Avery L7159*", &builtInButtons}, std::pair{"My Sheet", &ownButtons}}) {
            organiser->m_list.SetCurSel(organiser->m_list.FindStringExact(-1, entry));
            // SetCurSel does not notify the parent window, so the selection change is sent by
            // hand; without it the buttons would not follow the new selection.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_SELCHANGE),
                           LPARAM(organiser->m_list.GetSafeHwnd()));
            // The order of these ids is the order of the expected button states below: update,
            // rename, delete.
            for (int id : {IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME, IDC_LIST_EDITOR_DELETE})
                buttons->push_back(d->GetDlgItem(id)->IsWindowEnabled());
        }
        CString text;
        d->GetWindowText(text);
        caption = Str(text);
        Click(d, IDCANCEL);
    });
    list.RunEditor(&doc, nullptr, nullptr);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Configure Label Sheet Types");
    EXPECT_EQ(entries, 42);
    EXPECT_EQ(starred, 41);
    EXPECT_EQ(builtInButtons, (std::vector<BOOL>{TRUE, FALSE, FALSE})) << "update, never rename or delete";
    EXPECT_EQ(ownButtons, (std::vector<BOOL>{TRUE, TRUE, TRUE}));
}

} // namespace
