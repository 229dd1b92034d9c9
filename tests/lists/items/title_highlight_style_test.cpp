// Title highlight styles: their settings strings, the five built-in styles, the fixed and
// read-only names in the organiser and the item steps, the style dialog, and the markup,
// HTML and colour a style gives to printing and list drawing.
#include "controls/field_control_hook_install.h"
#include "core/desktop/shared_drawing.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_steps.h"
#include "lists/items/title_highlight_style.h"
#include "platform/controls/control_messages.h"
#include "platform/docview/docview.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/ui/messages/box_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vl::testing::Click;

namespace {

class TitleHighlightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
        // The colour names and the colour chooser of the style dialog.
        InstallFieldControlHooks();
    }
};

std::vector<std::string> Sorted(const CNamedItemList& list)
{
    std::vector<std::string> out;
    CString name, value;
    for (POSITION pos = list.m_settings.GetStartPosition(); pos;) {
        list.m_settings.GetNextAssoc(pos, name, value);
        out.push_back(std::string(name.GetString()) + "=" + value.GetString());
    }
    // The map hands its entries out in no useful order, so they are sorted to compare with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

int Checked(CDialog* d, int id)
{
    return int(d->GetDlgItem(id)->SendMessage(BM_GETCHECK));
}

} // namespace

TEST_F(TitleHighlightTest, SettingsStringsReadAndWriteAsTheirWords)
{
    struct Case {
        const char* text;
        DWORD flags;
        COLORREF colour;
        const char* written;
    };
    // Reading ignores case, takes short forms such as b and i, and passes over a word it does not
    // know: "sparkly bold" loads as bold, with success. Writing gives the full words, effects
    // first and colour last, and "Normal" when there is nothing to name.
    const Case cases[] = {
        {"", 0, COLOUR_DEFAULT, "Normal"},
        {"NORMAL", 0, COLOUR_DEFAULT, "Normal"},
        {"b i #123456", TEXTFX_BOLD | TEXTFX_ITALIC, RGB(0x12, 0x34, 0x56), "Bold Italic #123456"},
        {"sparkly bold", TEXTFX_BOLD, COLOUR_DEFAULT, "Bold"},
        {"Red", 0, RGB(255, 0, 0), "Red"},
        {"uline scaps caps bigger fixedwidth",
         TEXTFX_UNDERLINE | TEXTFX_SMALLCAPS | TEXTFX_ALLCAPS | TEXTFX_BIGGER | TEXTFX_FIXEDWIDTH, COLOUR_DEFAULT,
         "Underline SmallCaps AllCaps Bigger FixedWidth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTitleHighlightStyle style;
        EXPECT_TRUE(style.LoadFromString(c.text));
        EXPECT_EQ(style.m_effects.flags, c.flags);
        EXPECT_EQ(style.m_effects.colour, c.colour);
        EXPECT_EQ(style.m_nPicture, 55);
        CString written;
        style.SaveToString(written);
        EXPECT_EQ(written, c.written);
    }
}

TEST_F(TitleHighlightTest, DescriptionsNameTheEffectsAndTheColour)
{
    CTitleHighlightStyle style;
    style.LoadFromString("Bold SmallCaps Bigger Indigo");
    CString text;
    style.GetDescription(text);
    EXPECT_EQ(text, "Bold, Small Caps, 1 Pt Bigger, Indigo");
    // Normal is a word of the settings string, not an effect, so the description has nothing to
    // list.
    style.LoadFromString("Normal");
    style.GetDescription(text);
    EXPECT_EQ(text, "");
}

TEST_F(TitleHighlightTest, TheDefaultsFillOnlyWhatIsMissing)
{
    CTitleHighlightStyleList list;
    list.FillDefaults(nullptr);
    EXPECT_EQ(Sorted(list),
              (std::vector<std::string>{"Blue=Blue", "Bold=Bold", "Default=Red", "Indigo=Indigo", "None=Normal"}));
    for (const char* name : {"Blue", "Bold", "Default", "Indigo", "None"})
        EXPECT_EQ(list.GetPicture(name), 55) << name;

    CTitleHighlightStyleList own;
    // The user's own style under a default name must win: Blue keeps its italic and the other four
    // are added, which makes 5.
    own.SetAt("Blue", "Italic Blue", 55);
    own.FillDefaults(nullptr);
    CString settings;
    EXPECT_TRUE(own.Lookup("Blue", settings));
    EXPECT_EQ(settings, "Italic Blue");
    EXPECT_EQ(own.GetCount(), 5);
}

TEST_F(TitleHighlightTest, AStyleGivesMarkupHtmlAndAColour)
{
    CTitleHighlightStyleList list;
    list.FillDefaults(nullptr);
    list.SetAt("Champion", "Bold Blue", 55);
    list.SetAt("Small", "i #0a0b0c", 55);
    const CNamedStringMap& map = list.m_settings;
    // Red comes out as lower-case hex in a colour mark, and for Champion the bold mark stands
    // before the colour. A style without effects and a name not in the map both give empty markup,
    // so a caller cannot tell them apart by it.
    EXPECT_EQ(GetTitleHighlightMarkup(map, "Default"), "{r#ff0000}");
    EXPECT_EQ(GetTitleHighlightMarkup(map, "Champion"), "{b+}{r#0000ff}");
    EXPECT_EQ(GetTitleHighlightMarkup(map, "None"), "");
    EXPECT_EQ(GetTitleHighlightMarkup(map, "Unknown"), "");
    EXPECT_EQ(GetTitleHighlightMarkup(map, ""), "");
    // Names are looked up exactly.
    EXPECT_EQ(GetTitleHighlightMarkup(map, "default"), "");

    EXPECT_EQ(GetTitleHighlightHtmlColour(map, "Default"), "FF0000");
    // Bold has no colour of its own and gives black, while an unknown name gives an empty text.
    EXPECT_EQ(GetTitleHighlightHtmlColour(map, "Bold"), "000000");
    EXPECT_EQ(GetTitleHighlightHtmlColour(map, "Unknown"), "");

    EXPECT_EQ(GetTitleHighlightHtmlTags(map, "Champion", TRUE), "<font color=\"#0000FF\"><b>");
    // The last argument picks opening or closing tags; the closing ones come in reverse order,
    // bold before font, so the two calls nest around a title.
    EXPECT_EQ(GetTitleHighlightHtmlTags(map, "Champion", FALSE), "</b></font>");
    EXPECT_EQ(GetTitleHighlightHtmlTags(map, "Small", TRUE), "<font color=\"#0A0B0C\"><i>");
    EXPECT_EQ(GetTitleHighlightHtmlTags(map, "Unknown", TRUE), "");

    EXPECT_EQ(GetTitleHighlightColour(map, "Champion"), RGB(0, 0, 255));
    EXPECT_EQ(GetTitleHighlightColour(map, "Bold"), COLOUR_DEFAULT);
    EXPECT_EQ(GetTitleHighlightColour(map, "Unknown"), COLOUR_DEFAULT);
}

TEST_F(TitleHighlightTest, TheDialogShowsTheEffectsAndCancelLeavesTheStyle)
{
    // Both passes make the same clicks, so a differing result can come just from the button that
    // ends the dialog.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        CTitleHighlightStyle style;
        style.LoadFromString("Bold AllCaps");
        std::vector<int> shown;
        std::string caption;
        VlDialogScript script;
        // The handler is queued now and runs when EditProperties opens its dialog, so the script
        // must be set up before that call.
        script.OnDialog([&](CDialog* d) {
            for (int id : {IDC_HIGHLIGHT_BOLD, IDC_HIGHLIGHT_ITALIC, IDC_HIGHLIGHT_UNDERLINE, IDC_HIGHLIGHT_SMALLCAPS,
                           IDC_HIGHLIGHT_ALLCAPS, IDC_HIGHLIGHT_BIGGER})
                shown.push_back(Checked(d, id));
            CString text;
            d->GetWindowText(text);
            caption = text.GetString();
            // Each click flips a box: underline goes on and bold goes off, so OK turns Bold
            // AllCaps into Underline AllCaps. Cancel must leave the old style although the boxes
            // had changed.
            Click(d, IDC_HIGHLIGHT_UNDERLINE);
            Click(d, IDC_HIGHLIGHT_BOLD);
            Click(d, button);
        });
        EXPECT_EQ(style.EditProperties(nullptr, "'Grand' Highlight Style Properties", FALSE, nullptr, 0),
                  button == IDOK);
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_EQ(shown, (std::vector<int>{1, 0, 0, 0, 1, 0}));
        EXPECT_EQ(caption, "'Grand' Highlight Style Properties");
        CString written;
        style.SaveToString(written);
        EXPECT_EQ(written, button == IDOK ? "Underline AllCaps" : "Bold AllCaps");
        EXPECT_EQ(style.m_nPicture, 55);
    }
}

TEST_F(TitleHighlightTest, FixedStylesCannotBeEditedAndDefaultCannotBeDeletedOrRenamed)
{
    CTitleHighlightStyleList list;
    list.FillDefaults(nullptr);
    CStringArray fixed;
    list.GetFixedItemNames(fixed);
    {
        // The driver lives just within this block, so it is gone before the organiser opens its
        // own dialog.
        CBoxDriver driver;
        CTitleHighlightStyle item;
        // The fixed names compare without regard to case.
        EXPECT_FALSE(EditItemProperties(fixed, "bold", nullptr, "Highlight Style", item, list.m_settings,
                                        list.m_pictures, nullptr, nullptr, 0));
        ASSERT_EQ(driver.seen.size(), 1u);
        EXPECT_EQ(driver.seen[0].text, "Sorry, this highlight style is fixed and may not be edited.");
    }

    // Declared before the organiser, so the document is destroyed after the dialog that was given
    // its address.
    CDocument doc;
    std::unique_ptr<CListEditorDlg> organiser(list.CreateEditorDialog(nullptr, &doc));
    ASSERT_NE(organiser, nullptr);
    // DoModal is called directly below, so the test itself hands over the name lists and copies of
    // both maps.
    list.GetFixedItemNames(organiser->m_fixedNames);
    list.GetReadOnlyItemNames(organiser->m_readOnlyNames);
    CopySettingsMap(organiser->m_settings, list.m_settings);
    CopyPictureMap(organiser->m_pictures, list.m_pictures);
    organiser->m_strInitialSelection = "Default";
    struct Seen {
        std::vector<BOOL> buttons;
        // Starts as TRUE so that the check for FALSE cannot pass on a value that was not read.
        BOOL descriptionShown = TRUE;
    };
    std::vector<Seen> seen;
    std::string newCaption;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // Default is read-only and Bold is fixed. The organiser shows both with a star after the
        // name, so the search text needs it too.
        for (const char* entry : {"Default*", "Bold*"}) {
            const int at = organiser->m_list.FindStringExact(-1, entry);
            organiser->m_list.SetCurSel(at);
            // SetCurSel sends the parent no notice when code calls it. The test therefore sends
            // the message a click would cause, or the buttons would still show the state for the
            // earlier selection.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_LIST, LBN_SELCHANGE),
                           LPARAM(organiser->m_list.GetSafeHwnd()));
            Seen s;
            for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE,
                           IDC_LIST_EDITOR_RENAME, IDC_LIST_EDITOR_DELETE})
                s.buttons.push_back(d->GetDlgItem(id)->IsWindowEnabled());
            s.descriptionShown = d->GetDlgItem(IDC_LIST_EDITOR_DESCRIPTION)->IsWindowVisible();
            seen.push_back(s);
        }
        CString text;
        d->GetDlgItem(IDC_LIST_EDITOR_NEW)->GetWindowText(text);
        newCaption = text.GetString();
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(organiser->DoModal(), IDCANCEL);
    ASSERT_EQ(seen.size(), 2u);
    // In the order New, Duplicate, Update, Rename, Delete: Default may be changed but must keep
    // its name and stay in the list.
    EXPECT_EQ(seen[0].buttons, (std::vector<BOOL>{TRUE, TRUE, TRUE, FALSE, FALSE}));
    // A new style describes itself with nothing, so the organiser shows no descriptions.
    EXPECT_FALSE(seen[0].descriptionShown);
    // A fixed style also loses Update, but can still serve as the source of a duplicate.
    EXPECT_EQ(seen[1].buttons, (std::vector<BOOL>{TRUE, TRUE, FALSE, FALSE, FALSE}));
    EXPECT_EQ(newCaption, "&New Style...");
}
