// Text styles: the font description read, written, described and resolved; the fonts made
// from a style; which styles are legible; the 197 built-in styles and how they are added to
// a database's list; the protected names in the organiser; the Text Style dialog; and names
// with a comma.
#include "controls/field_control_hook_install.h"
#include "controls/font_combo.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/styles/named_text_style.h"
#include "forms/styles/text_style_list.h"
#include "lists/items/item_chooser.h"
#include "lists/items/list_editor_dlg.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/controls/template_items.h"
#include "tests/ui/messages/box_driver.h"
#include "values/markup/colour_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {

// The colour words, the default items and the steps of the text style kind are set through free
// functions and outlast a test. SetUp puts known ones in place and TearDown undoes them, so that
// tests do not depend on their order.
class TextStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The colour names of the colour table.
        m_oldColours = vl::colours::SetColourWordHooks({});
        InstallFieldControlHooks();
        // Taken before InstallTextStyles runs, so that the value kept for TearDown is the one from
        // before this fixture.
        m_oldDefaults = SetDocItemDefaults(DocItemListKind::TextStyles, nullptr);
        InstallTextStyles();
    }
    void TearDown() override
    {
        SetDocItemDefaults(DocItemListKind::TextStyles, m_oldDefaults);
        // The steps are not saved in SetUp; they go back to an empty set.
        SetDocItemKindSteps(DocItemListKind::TextStyles, DocItemKindSteps());
        vl::colours::SetColourWordHooks(m_oldColours);
    }
    vl::colours::ColourWordHooks m_oldColours;
    DocItemDefaultsProc m_oldDefaults = nullptr;
};

std::string Str(const CString& text)
{
    return text.GetString();
}

TEST_F(TextStyleTest, SpecificationsReadWriteDescribeAndResolve)
{
    // One row follows a text through reading, writing, describing and resolving. When a text
    // cannot be read, the written and described columns are unused, but resolving still has a
    // result.
    struct Case {
        const char* text;
        bool reads;
        const char* written;    // after a read
        const char* described;  // after a read
        const char* resolvedTo; // what resolution leaves
    };
    // Effects are written in a fixed order whatever order they were read in, so "FixedWidth Bold"
    // becomes "Bold FixedWidth", and no effect at all is written as Normal. Unknown words are
    // dropped, and of two colours the last one counts. A colour with a name is written by that
    // name, as #FF0000 becomes Red, while #010203 has none and stays as it is. The description
    // leaves FixedWidth out.
    const Case cases[] = {
        {"Times New Roman,10", true, "Times New Roman,10,Normal", "Times New Roman, 10 pt",
         "Times New Roman,10,Normal"},
        {"Courier New,6,FixedWidth Bold", true, "Courier New,6,Bold FixedWidth", "Courier New, 6 pt, Bold",
         "Courier New,6,Bold FixedWidth"},
        {"Times New Roman,24,Bold White", true, "Times New Roman,24,Bold White", "Times New Roman, 24 pt, Bold, White",
         "Times New Roman,24,Bold White"},
        {"Times New Roman,14,Bold SmallCaps", true, "Times New Roman,14,Bold SmallCaps",
         "Times New Roman, 14 pt, Bold, Small Caps", "Times New Roman,14,Bold SmallCaps"},
        {"Arial,8,Italic", true, "Arial,8,Italic", "Arial, 8 pt, Italic", "Arial,8,Italic"},
        {"Courier New,10", true, "Courier New,10,Normal", "Courier New, 10 pt", "Courier New,10,Normal"},
        {"Arial,8", true, "Arial,8,Normal", "Arial, 8 pt", "Arial,8,Normal"},
        {"Times New Roman,12,b i u", true, "Times New Roman,12,Bold Italic Underline",
         "Times New Roman, 12 pt, Bold, Italic, Underline", "Times New Roman,12,Bold Italic Underline"},
        // Commas do not separate effects: one unknown word.
        {"Arial,8,Bold,Italic", true, "Arial,8,Normal", "Arial, 8 pt", "Arial,8,Normal"},
        {"Arial,8,#FF0000", true, "Arial,8,Red", "Arial, 8 pt, Red", "Arial,8,Red"},
        {"Arial,8,Default", true, "Arial,8,Normal", "Arial, 8 pt", "Arial,8,Normal"},
        {"Arial,8,NORMAL", true, "Arial,8,Normal", "Arial, 8 pt", "Arial,8,Normal"},
        {"Arial,8,Red Blue", true, "Arial,8,Blue", "Arial, 8 pt, Blue", "Arial,8,Blue"},
        {"Arial,8,Bold Sparkly", true, "Arial,8,Bold", "Arial, 8 pt, Bold", "Arial,8,Bold"},
        {"Arial,9,bigger   allcaps", true, "Arial,9,AllCaps Bigger", "Arial, 9 pt, All Caps, 1 Pt Bigger",
         "Arial,9,AllCaps Bigger"},
        {"Arial,9,#010203", true, "Arial,9,#010203", "Arial, 9 pt, Custom Colour", "Arial,9,#010203"},
        // A colour name of two words (a term in the colour table) reads back to its colour.
        {"Arial,9,#c0c0c0", true, "Arial,9,(Light grey)", "Arial, 9 pt, Light grey", "Arial,9,(Light grey)"},
        {"Arial,9,Italic (Light grey)", true, "Arial,9,Italic (Light grey)", "Arial, 9 pt, Italic, Light grey",
         "Arial,9,Italic (Light grey)"},
        {"Arial, 12 ,Underline", true, "Arial,12,Underline", "Arial, 12 pt, Underline", "Arial,12,Underline"},
        {",10", false, "", "", "Times New Roman,10,Normal"},
        {"Arial,ten", false, "", "", "Times New Roman,10,Normal"},
        {"Arial,1O", false, "", "", "Times New Roman,10,Normal"},
    };
    // An empty set of named styles, so that a text can be resolved just as a font description.
    CMapStringToString none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CNamedTextStyle style;
        EXPECT_EQ(bool(style.SetFromSettingsString(c.text)), c.reads);
        if (c.reads) {
            EXPECT_EQ(Str(style.GetSettingsString()), c.written);
            EXPECT_EQ(Str(style.Describe()), c.described);
            CString settings;
            // The saved form is read into a second style and compared as a whole, which would also
            // show a loss that the written text does not.
            style.SaveToString(settings);
            CNamedTextStyle again;
            ASSERT_TRUE(again.LoadFromString(settings));
            EXPECT_TRUE(again.IsEqual(&style));
        }
        CTextStyleValue resolved;
        EXPECT_EQ(bool(ResolveTextStyle(resolved, &none, c.text)), c.reads);
        // A text that cannot be read still leaves a usable style, Times New Roman at 10 points.
        // "Arial,1O" ends in a letter O, so its size is not a number and it gets that default.
        EXPECT_EQ(Str(resolved.GetSettingsString()), c.resolvedTo);
    }
    CTextStyleValue red;
    ASSERT_TRUE(red.SetFromSettingsString("Arial,8,#FF0000"));
    // A COLORREF holds blue in its high byte and red in its low one, so #FF0000 becomes
    // 0x000000FF.
    EXPECT_EQ(red.m_colour, COLORREF(0x000000FF));
}

TEST_F(TextStyleTest, NamesResolveExactlyThroughTheDatabasesList)
{
    CTextStyleList list;
    AddBuiltInTextStyles(list, nullptr);
    CTextStyleValue style;
    // The list's settings map a name to its font description. "Text Form" is looked up there, and
    // the description found is then read into the style.
    EXPECT_TRUE(ResolveTextStyle(style, &list.m_settings, "Text Form"));
    EXPECT_EQ(Str(style.GetSettingsString()), "Courier New,10,FixedWidth");
    // Names are compared as they stand: no case folding, no trimming.
    for (const char* text : {"text form", "Text Form ", "Unknown"}) {
        EXPECT_FALSE(ResolveTextStyle(style, &list.m_settings, text)) << text;
        // The style still held Courier New from the name before. A failed lookup replaces it with
        // the default and does not leave the old value standing.
        EXPECT_EQ(Str(style.GetSettingsString()), "Times New Roman,10,Normal");
    }
    // A name with a comma is read as a font description and never found by name.
    list.SetAt("Odd,Name", "Arial,30", kTextStyleIndex);
    // The comma makes this a font description with the face "Odd" and the size "Name". That is not
    // a number, so the result is a failure although the list holds the name.
    EXPECT_FALSE(ResolveTextStyle(style, &list.m_settings, "Odd,Name"));
}

TEST_F(TextStyleTest, FontHeightsFollowThePointSizeAndTheResolution)
{
    struct Case {
        const char* spec;
        int dpi;
        LONG height;
    };
    // The height is points times dpi over 72, rounded and negative: 10 points at 600 dpi are 83.3,
    // so -83, and at 96 dpi 13.3, so -13. The result is kept between 4 and 32767 units: 2 points
    // at 96 dpi would be about 3 and become 4, as do zero and negative sizes.
    const Case cases[] = {
        {"Arial,10", 600, -83},
        {"Arial,10", 96, -13},
        {"Arial,2", 96, -4},
        {"Arial,1", 96, -4},
        {"Arial,0", 96, -4},
        {"Arial,-12", 96, -4},
        {"Arial,72", 72, -72},
        {"Arial,2000000000", 600, -32767},
        // Damaged sizes past what a font can have on either side come to the nearest height
        // it can have: the largest negative whole number and a size that wraps to
        // -1,908,874,352 (16 thousand million units at 600 dpi) give the smallest.
        {"Arial,-2147483648", 96, -4},
        {"Arial,-777777777777777777777777777777777777777777777777777777777776", 600, -4},
        {"Arial,2147483647", 96, -32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        CTextStyleValue style;
        ASSERT_TRUE(style.SetFromSettingsString(c.spec));
        // A device context with a resolution set by the test, so the heights do not depend on the
        // screen of the machine.
        CPresetResolutionDC dc;
        ASSERT_TRUE(dc.Create(c.dpi, c.dpi));
        LOGFONT lf{};
        CFont font;
        TEXTMETRIC metrics{};
        CreateTextStyleFont(style, &dc, &lf, font, metrics, 1.0);
        // A negative lfHeight asks for the height of the characters themselves; a positive one
        // would be the height of the whole cell, with its internal leading.
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
    }
    CTextStyleValue bold;
    ASSERT_TRUE(bold.SetFromSettingsString("Courier New,12,Bold Italic Underline SmallCaps"));
    CPresetResolutionDC dc;
    ASSERT_TRUE(dc.Create(96, 96));
    LOGFONT lf{};
    CFont font;
    TEXTMETRIC metrics{};
    CreateTextStyleFont(bold, &dc, &lf, font, metrics, 1.0);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    // 12 points at 96 dpi are exactly 16 units. The weight 700 checked above is the standard value
    // for bold.
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_GT(metrics.tmHeight, 0);
}

TEST_F(TextStyleTest, OnlyLargeEnoughDarkEnoughStylesAreLegible)
{
    struct Case {
        const char* spec;
        bool legible;
    };
    // The cases stand on both sides of two limits. In size, 6 points fail and 7 pass. In colour,
    // #808080 fails, while #ffff7f and #7fffff pass because one of their parts lies just below 80.
    // A dark colour does not make up for a small size, as 5 points in black show.
    const Case cases[] = {
        {"Arial,6", false},        {"Arial,7", true},         {"Arial,7,White", false}, {"Arial,7,#808080", false},
        {"Arial,7,#ffff7f", true}, {"Arial,7,#7fffff", true}, {"Arial,24,Black", true}, {"Arial,5,Black", false},
    };
    for (const Case& c : cases) {
        CNamedTextStyle style;
        ASSERT_TRUE(style.SetFromSettingsString(c.spec)) << c.spec;
        EXPECT_EQ(bool(style.IsLegible()), c.legible) << c.spec;
    }
}

TEST_F(TextStyleTest, AStyleItemIsIndex52AndTimesTenWhenNew)
{
    CNamedTextStyle style;
    EXPECT_EQ(style.m_nPicture, kTextStyleIndex);
    EXPECT_EQ(Str(style.GetSettingsString()), "Times New Roman,10,Normal");
    ASSERT_TRUE(style.SetFromSettingsString("Arial,9,Bold Red"));
    // Clone returns a new item that the caller owns.
    std::unique_ptr<CConfigItemBase> copy(style.Clone());
    EXPECT_TRUE(style.IsEqual(copy.get()));
    CNamedTextStyle other;
    // The faces differ in the case of one letter and nothing else, so the inequality can come from
    // nothing but the face.
    other.SetFromSettingsString("arial,9,Bold Red");
    EXPECT_FALSE(style.IsEqual(&other)); // faces compare with case
    // Reset brings back the state of a new style, picture number included.
    style.Reset();
    EXPECT_EQ(Str(style.GetSettingsString()), "Times New Roman,10,Normal");
    EXPECT_EQ(style.m_nPicture, kTextStyleIndex);
}

// ---- The built-in styles ----------------------------------------------------------------

TEST_F(TextStyleTest, TheBuiltInStylesInTheirOrder)
{
    CStringArray names, specs;
    // The two arrays run in parallel: the description of names[i] is specs[i].
    GetBuiltInTextStyles(names, specs);
    ASSERT_EQ(names.GetSize(), 197);
    // The first six, then 105 pedigree, 34 circular and 52 other styles.
    const std::vector<std::string> first = {
        "Default", "Print Header", "Print Footer", "Report Column Headers", "Report Text", "Report Group Header"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Str(names[i]), first[size_t(i)]);
    // The checks stand at the edges of the groups: 6 to 110 are the 105 pedigree styles, 111 to
    // 144 the 34 circular ones and 145 to 196 the 52 others. An entry added or lost in one group
    // would shift the edges after it.
    EXPECT_EQ(Str(names[6]), "3G - Gen. Titles");
    EXPECT_EQ(Str(names[110]), "8G - GGGGGGG-P Details");
    EXPECT_EQ(Str(names[111]), "Circular - 3G Parents");
    EXPECT_EQ(Str(names[144]), "Circular - Middle");
    EXPECT_EQ(Str(names[145]), "Pedigree - Name");
    EXPECT_EQ(Str(names[196]), "Ancestor Entry - GGG-P");
    std::set<std::string> unique;
    for (int i = 0; i < names.GetSize(); ++i) {
        // The names go into a set to find duplicates: two equal names would leave it with fewer
        // than 197 entries.
        unique.insert(Str(names[i]));
        // A comma ends the name in the built-in text, and a name with a comma would be taken for a
        // font description, so no built-in name may have one.
        EXPECT_LT(names[i].Find(','), 0) << names[i].GetString();
        CTextStyleValue style;
        EXPECT_TRUE(style.SetFromSettingsString(specs[i])) << names[i].GetString();
    }
    EXPECT_EQ(unique.size(), 197u);

    // The three-generation block: three levels (parents, grandparents, great-grandparents),
    // written as the built-in text stores them.
    const CString& text = GetBuiltInTextStylesText();
    // Entries are separated by semicolons, and in an entry the first comma ends the name. The
    // expected piece runs on into the first entry of the next block, which shows that nothing
    // follows the third level.
    const char* block3 =
        "3G - Gen. Titles,Arial,8,Italic;"
        "3G - Parents Label,Arial,7,Italic;3G - Parents Name,Times New Roman,18;"
        "3G - Parents Details,Times New Roman,8;"
        "3G - G-Parents Label,Arial,7,Italic;3G - G-Parents Name,Times New Roman,15;"
        "3G - G-Parents Details,Times New Roman,8;"
        "3G - GG-P Label,Arial,7,Italic;3G - GG-P Name,Times New Roman,13;3G - GG-P Details,Times New Roman,7;"
        "4G - Gen. Titles,Arial,8,Italic;";
    EXPECT_GE(text.Find(block3), 0);
    EXPECT_EQ(text.Left(83), "Default,Times New Roman,10;Print Header,Times New Roman,12,Bold;Print Footer,Times ");
    for (const char* entry : {"8G - GGGGGGG-P Label,Arial,3,Italic;8G - GGGGGGG-P Name,Times New Roman,4;",
                              "Circular - 8G GGGGGGG-P,Times New Roman,3;Circular - Middle,Times New Roman,11;",
                              "6G - GG-P Name,Times New Roman,9;6G - GG-P Details,Times New Roman,6;",
                              ";Text Form,Courier New,10,FixedWidth;HTML Form,Courier New,10,FixedWidth;",
                              ";Merge - Fixed Width - Tiny,Courier New,6,FixedWidth Bold;",
                              ";Stud Card - Title - White,Times New Roman,24,Bold White;"})
        EXPECT_GE(text.Find(entry), 0) << entry;
    // The text ends with the last entry itself, with no semicolon after it.
    EXPECT_EQ(text.Right(30), "Ancestor Entry - GGG-P,Arial,9");
}

TEST_F(TextStyleTest, BuiltInsAreAddedWithoutTouchingWhatTheListHolds)
{
    CTextStyleList list;
    // "Default" is a built-in name with changed settings, while "My Heading" is not a built-in
    // name. Filling must leave both as they are.
    list.SetAt("Default", "Arial,11,Normal", kTextStyleIndex);
    list.SetAt("My Heading", "Arial,20,Bold", kTextStyleIndex);
    // The database's own step: every list of the document gets its built-in items.
    list.FillDefaults(nullptr);
    // 197 built-in styles and "My Heading". The "Default" set above is one of the 197 and is not
    // added a second time.
    EXPECT_EQ(list.GetCount(), 198);
    CString settings;
    ASSERT_TRUE(list.Lookup("Default", settings));
    EXPECT_EQ(Str(settings), "Arial,11,Normal");
    ASSERT_TRUE(list.Lookup("Picture Label", settings));
    EXPECT_EQ(Str(settings), "Times New Roman,7"); // as written in the built-in text
    EXPECT_EQ(list.GetPicture("Picture Label"), kTextStyleIndex);
    ASSERT_TRUE(list.Lookup("My Heading", settings));
    EXPECT_EQ(Str(settings), "Arial,20,Bold");
    // Adding them again changes nothing.
    list.SetAt("Print Footer", "Arial,7,Italic", kTextStyleIndex);
    list.FillDefaults(nullptr);
    // The second filling finds all the names present, so the count stays the same and the changed
    // "Print Footer" is kept.
    EXPECT_EQ(list.GetCount(), 198);
    ASSERT_TRUE(list.Lookup("Print Footer", settings));
    EXPECT_EQ(Str(settings), "Arial,7,Italic");
}

TEST_F(TextStyleTest, ANewDatabaseHoldsTheBuiltInsAndKeepsAChangeThroughSaving)
{
    CDatabaseDoc doc;
    doc.AddBuiltInContents();
    EXPECT_EQ(doc.GetTextStyles().GetCount(), 197);
    // One built-in style is changed and one removed, since the two fare differently when the list
    // is filled again after loading.
    doc.GetTextStyles().SetAt("Default", "Courier New,12,Bold", kTextStyleIndex);
    doc.GetTextStyles().RemoveItem("Picture Label");

    CMemFile file;
    {
        // The block ends the storing archive, which writes out its buffer, before the file is
        // rewound for reading.
        CArchive out(&file, CArchive::store);
        doc.GetTextStyles().Serialize(out);
    }
    file.SeekToBegin();
    CTextStyleList reopened;
    {
        CArchive in(&file, CArchive::load);
        reopened.Serialize(in);
    }
    reopened.FillDefaults(nullptr);
    // The list was saved with 196 styles. Filling goes by name, so the removed "Picture Label"
    // returns with its built-in settings, while "Default" is present and keeps its change.
    EXPECT_EQ(reopened.GetCount(), 197);
    CString settings;
    ASSERT_TRUE(reopened.Lookup("Default", settings));
    EXPECT_EQ(Str(settings), "Courier New,12,Bold");
    ASSERT_TRUE(reopened.Lookup("Picture Label", settings));
    EXPECT_EQ(Str(settings), "Times New Roman,7");
}

// ---- The organiser ----------------------------------------------------------------------

TEST_F(TextStyleTest, TheOrganiserMarksEveryBuiltInAndProtectsItsName)
{
    CDatabaseDoc doc;
    doc.AddBuiltInContents();
    CTextStyleList& list = doc.GetTextStyles();
    list.SetAt("My Heading", "Arial,20,Bold", kTextStyleIndex);
    CStringArray fixed, readOnly;
    list.GetFixedItemNames(fixed);
    list.GetReadOnlyItemNames(readOnly);
    // Built-in styles are reported as read-only names and not as fixed items. That is what lets
    // the organiser update them while refusing to rename or delete them.
    EXPECT_EQ(fixed.GetSize(), 0);
    ASSERT_EQ(readOnly.GetSize(), 197);
    EXPECT_EQ(Str(readOnly[4]), "Report Text");

    // What the organiser shows for one selected entry. The buttons stand in the order New,
    // Duplicate, Update, Rename, Delete.
    struct Seen {
        std::vector<BOOL> buttons;
        std::string description;
    };
    std::vector<Seen> seen;
    int starred = 0, entries = 0;
    std::string caption, newButton;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* organiser = dynamic_cast<CListEditorDlg*>(d);
        ASSERT_NE(organiser, nullptr);
        entries = organiser->m_list.GetCount();
        for (int i = 0; i < entries; ++i)
            if (organiser->m_list.GetText(i).Right(1) == "*")
                ++starred;
        for (const char* entry : {"Report Text*", "My Heading"}) {
            // The star belongs to the text shown in the list, so a built-in entry has to be looked
            // up with it.
            organiser->m_list.SetCurSel(organiser->m_list.FindStringExact(-1, entry));
            // Setting the selection from code sends no LBN_SELCHANGE, so the message is sent by
            // hand. Without it the buttons and the description would still be those of the earlier
            // selection.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_SELCHANGE),
                           LPARAM(organiser->m_list.GetSafeHwnd()));
            Seen s;
            for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE,
                           IDC_LIST_EDITOR_RENAME, IDC_LIST_EDITOR_DELETE})
                s.buttons.push_back(d->GetDlgItem(id)->IsWindowEnabled());
            s.description = Str(GetText(d, IDC_LIST_EDITOR_DESCRIPTION));
            seen.push_back(s);
        }
        CString text;
        d->GetWindowText(text);
        caption = Str(text);
        newButton = Str(GetText(d, IDC_LIST_EDITOR_NEW));
        Click(d, IDCANCEL);
    });
    // The organiser is left with Cancel, and RunEditor then returns FALSE.
    EXPECT_FALSE(list.RunEditor(&doc, nullptr, "Report Text"));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(entries, 198);
    // All but "My Heading" have a star, which gives 197 of 198 entries.
    EXPECT_EQ(starred, 197);
    EXPECT_EQ(caption, "Configure Text Styles");
    EXPECT_EQ(newButton, "&New Style...");
    ASSERT_EQ(seen.size(), 2u);
    // A built-in style may be updated, never renamed or deleted.
    EXPECT_EQ(seen[0].buttons, (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE, FALSE}));
    EXPECT_EQ(seen[0].description, "Times New Roman, 10 pt");
    EXPECT_EQ(seen[1].buttons, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE, TRUE}));
    EXPECT_EQ(seen[1].description, "Arial, 20 pt, Bold");
}

// ---- The Text Style dialog ----------------------------------------------------------------

CString SelectedFace(CDialog* d)
{
    auto* combo = dynamic_cast<CFontComboBox*>(d->GetDlgItem(IDC_TEXT_STYLE_FACE));
    // The question mark shows up in a failed comparison when the control is missing or is not a
    // font combo, instead of a null pointer being used.
    return combo ? combo->GetSelectedFace() : CString("?");
}

TEST_F(TextStyleTest, TheDialogEditsFaceSizeAndEffectsAndCancelKeepsTheStyle)
{
    // The same edits are made twice and just the closing button differs, so any difference in the
    // style at the end is due to that button.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        CNamedTextStyle style;
        ASSERT_TRUE(style.SetFromSettingsString("Times New Roman,10"));
        std::string face, size, caption;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            // The starting values are read before the edits, because the later checks are about
            // what the dialog showed when it opened.
            face = Str(SelectedFace(d));
            size = Str(GetText(d, IDC_TEXT_STYLE_SIZE));
            CString text;
            d->GetWindowText(text);
            caption = Str(text);
            auto* combo = dynamic_cast<CFontComboBox*>(d->GetDlgItem(IDC_TEXT_STYLE_FACE));
            ASSERT_NE(combo, nullptr);
            combo->SelectFace("Courier New");
            SetText(d, IDC_TEXT_STYLE_SIZE, "12");
            Click(d, IDC_TEXT_STYLE_BOLD);
            Click(d, button);
        });
        EXPECT_EQ(bool(style.EditProperties(nullptr, "'Default' Text Style Properties", FALSE, nullptr, 0)),
                  button == IDOK);
        EXPECT_TRUE(script.Errors().empty());
        // The face the style names is shown though the machine draws it with another family.
        EXPECT_EQ(face, "Times New Roman");
        EXPECT_EQ(size, "10");
        EXPECT_EQ(caption, "'Default' Text Style Properties");
        // The edits reach the style on OK alone. After Cancel it still has its first settings, in
        // which the missing effects are written as Normal.
        EXPECT_EQ(Str(style.GetSettingsString()), button == IDOK ? "Courier New,12,Bold" : "Times New Roman,10,Normal");
    }
}

TEST_F(TextStyleTest, TheSmallestBuiltInSizesAreAcceptedAndOthersRefused)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The outermost ancestors of an eight-generation pedigree are 3 points.
    const Case cases[] = {{"3", true}, {"72", true}, {"2", false}, {"73", false}, {"", false}, {"x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CNamedTextStyle style;
        ASSERT_TRUE(style.SetFromSettingsString("Arial,3,Italic"));
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            SetText(d, IDC_TEXT_STYLE_SIZE, c.typed);
            Click(d, IDOK);
            // A refused size keeps the dialog open.
            if (!c.accepted)
                Click(d, IDCANCEL);
        });
        // An answer is queued just for the sizes to be refused, so a message box for an accepted
        // size would have none waiting.
        if (!c.accepted)
            script.AnswerMessageBox(IDOK, "Please enter");
        const BOOL changed = style.EditProperties(nullptr, "Text Style", FALSE, nullptr, 0);
        EXPECT_EQ(bool(changed), c.accepted);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        // An accepted size is stored as the number typed. After a refusal the dialog was left with
        // Cancel, so the old description must be complete.
        if (c.accepted)
            EXPECT_EQ(style.m_style.m_size, atoi(c.typed));
        else
            EXPECT_EQ(Str(style.GetSettingsString()), "Arial,3,Italic");
    }
    CNamedTextStyle style;
    ASSERT_TRUE(style.SetFromSettingsString("Arial,3,Italic"));
    std::vector<std::string> seen;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetText(d, IDC_TEXT_STYLE_SIZE, "73");
        Click(d, IDOK);
        Click(d, IDCANCEL);
    });
    script.AnswerMessageBox(IDOK);
    style.EditProperties(nullptr, "Text Style", FALSE, nullptr, 0);
    // The script lists what was shown in order: the dialog at 0 and the refusal at 1. The refusal
    // has to name both limits of the range.
    ASSERT_EQ(script.Seen().size(), 2u);
    EXPECT_NE(script.Seen()[1].find("3"), std::string::npos);
    EXPECT_NE(script.Seen()[1].find("72"), std::string::npos);
}

TEST_F(TextStyleTest, AFixedWidthStyleOffersOnlyFixedPitchFaces)
{
    for (const bool fixed : {true, false}) {
        CNamedTextStyle style;
        ASSERT_TRUE(style.SetFromSettingsString(fixed ? "Courier New,10,FixedWidth" : "Arial,10"));
        // All the faces offered are gathered, so the checks can ask for those that must be missing
        // as well as those that must be there.
        std::set<std::string> faces;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            auto* combo = dynamic_cast<CFontComboBox*>(d->GetDlgItem(IDC_TEXT_STYLE_FACE));
            ASSERT_NE(combo, nullptr);
            for (int i = 0; i < combo->GetCount(); ++i)
                faces.insert(Str(combo->GetLBText(i)));
            Click(d, IDOK);
        });
        EXPECT_TRUE(style.EditProperties(nullptr, "Text Style", FALSE, nullptr, 0));
        EXPECT_EQ(faces.count("Courier New"), 1u);
        EXPECT_EQ(faces.count("Liberation Mono"), 1u);
        // Liberation Sans and Arial are proportional, so they are offered for the ordinary style
        // and left out for the fixed-width one. Courier New and Liberation Mono are offered for
        // both.
        EXPECT_EQ(faces.count("Liberation Sans"), fixed ? 0u : 1u);
        EXPECT_EQ(faces.count("Arial"), fixed ? 0u : 1u);
        // OK without a change keeps the face and the fixed-width flag.
        EXPECT_EQ(Str(style.GetSettingsString()), fixed ? "Courier New,10,FixedWidth" : "Arial,10,Normal");
    }
}

TEST_F(TextStyleTest, AFaceTheMachineLacksIsKept)
{
    CNamedTextStyle style;
    // The face is a name not found on the machine. The dialog must show it all the same and write
    // it back on OK, or opening and closing the dialog would change the style.
    ASSERT_TRUE(style.SetFromSettingsString("Garamond Premier,11,Italic"));
    std::string shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = Str(SelectedFace(d));
        Click(d, IDOK);
    });
    EXPECT_TRUE(style.EditProperties(nullptr, "Text Style", FALSE, nullptr, 0));
    EXPECT_EQ(shown, "Garamond Premier");
    EXPECT_EQ(Str(style.GetSettingsString()), "Garamond Premier,11,Italic");
}

// ---- Names with a comma -------------------------------------------------------------------

TEST_F(TextStyleTest, ANameWithACommaIsNeverAdded)
{
    CDatabaseDoc doc;
    doc.AddBuiltInContents();
    CTextStyleList& list = doc.GetTextStyles();
    // Gathers the message boxes shown from here on. It covers both calls below, so its count at
    // the end tells whether the second call showed one.
    CBoxDriver boxes;
    // The name is refused before anything is added: one message appears, the lookup fails and the
    // count stays at the 197 built-in styles.
    EXPECT_FALSE(list.AddNew("Heading,Large", nullptr, &doc, 0));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].text.find("'Heading,Large' cannot be the name of a text style"), std::string::npos);
    CString settings;
    EXPECT_FALSE(list.Lookup("Heading,Large", settings));
    EXPECT_EQ(list.GetCount(), 197);
    // Offering a font description written in place adds nothing and asks nothing.
    EXPECT_FALSE(list.ConfirmKnownName("Arial,12,Bold", nullptr, &doc, 0));
    // Still the one box from the refused name above.
    EXPECT_EQ(boxes.seen.size(), 1u);
}

// A dialog naming a style in a drop-down combo, as the box pages do.
class StyleChoiceDlg : public CDialog {
public:
    // The list and the document are held by reference and must outlive the dialog.
    StyleChoiceDlg(CTextStyleList& list, CDatabaseDoc& doc) : m_list(list), m_doc(doc) { }
    // The same call serves both directions of the exchange: UpdateData(FALSE) shows the value in
    // the combo, and UpdateData(TRUE) checks the text typed and stores it. 300 is the combo and
    // 301 the button beside it, and the template in the test has to use these numbers.
    void DoDataExchange(CDataExchange* pDX) override { m_list.AttachChooser(pDX, 300, 301, m_chooser, m_value, &m_doc, 0, 0); }
    CTextStyleList& m_list;
    CDatabaseDoc& m_doc;
    CItemChooser m_chooser;
    CString m_value = "Report Text";
};

TEST_F(TextStyleTest, AChooserTakesANameOrASpecificationWrittenInPlace)
{
    CDatabaseDoc doc;
    doc.AddBuiltInContents();
    StyleChoiceDlg dlg(doc.GetTextStyles(), doc);
    // The dialog is described in memory. 0x85 and 0x80 are the standard window class codes for a
    // combo box and a button in a dialog template.
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 240, t.cy = 60;
    t.items = {vl::testing::Item("", 300, 0x85, CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL, 5, 5, 150, 100),
               vl::testing::Item("...", 301, 0x80, BS_PUSHBUTTON, 160, 5, 20, 14)};
    // Created without a modal loop, so the test can call UpdateData itself as often as it needs.
    // It therefore also has to destroy the window at the end.
    ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.m_chooser.m_combo.GetCount(), 197);
    struct Case {
        const char* typed;
        bool accepted;
        const char* message; // part of the one message shown; null: none
    };
    // Two texts pass without a message, a font description and a known name. Of the two refused,
    // "Arial,big" has a comma and is judged as a description, while "Unknown Heading" has none and
    // is looked up as a name.
    const Case cases[] = {
        {"Arial,12,Bold", true, nullptr},
        {"Letter", true, nullptr},
        {"Arial,big", false, "'Arial,big' is not a text style"},
        {"Unknown Heading", false, "is not known"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The selection is cleared first, so that the text typed is what the exchange reads and
        // not an entry left selected.
        dlg.m_chooser.m_combo.SetCurSel(-1);
        dlg.m_chooser.m_combo.SetWindowText(c.typed);
        // Made anew for each case, so that the count of boxes starts at zero.
        CBoxDriver boxes;
        EXPECT_EQ(bool(dlg.UpdateData(TRUE)), c.accepted);
        if (c.accepted) {
            // A font description is stored just as it was typed, without the rewriting that a
            // style's own settings string goes through.
            EXPECT_EQ(std::string(dlg.m_value), c.typed);
        }
        if (c.message) {
            ASSERT_EQ(boxes.seen.size(), 1u);
            EXPECT_NE(boxes.seen[0].text.find(c.message), std::string::npos) << boxes.seen[0].text;
        } else {
            EXPECT_TRUE(boxes.seen.empty());
        }
    }
    // Nothing was added: not the font description, nor the unknown name the user declined.
    EXPECT_EQ(doc.GetTextStyles().GetCount(), 197);
    // The window is destroyed while the list and the document it refers to still exist.
    dlg.DestroyWindow();
}

} // namespace
