// The colour chooser: palette names and colour texts, the custom colours' stored form, the
// edit in front of the button showing the colour, the exchange of the colour, and the
// palette popup driven by mouse and keys.
#include "controls/colour_chooser.h"

#include "core/desktop/shared_drawing.h"
#include "core/text/compact_list.h"
#include "platform/windows/app.h"
#include "platform/dialogs/commondlg.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/settings_exchange.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The word forms of start-up, British or American.
void RegisterGreyTerms(bool american)
{
    // Colour names are made with the word forms registered here, so the same palette entry reads
    // "Blue-grey" or "Blue-gray" depending on the last call. Parsing follows the same forms.
    RegisterTerm("Grey", american ? "Gray" : "Grey", 1);
    RegisterTerm("colour", american ? "color" : "colour", 1);
}

// These tests change program-wide state: the language flag, the default text colour and the
// registered word forms. The fixture sets a British start and puts things back afterwards, so the
// order of the tests does not matter.
class ColourNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedAmerican = AmericanEnglish;
        savedDefault = DefaultPrintTextColour;
        RegisterGreyTerms(false);
    }
    void TearDown() override
    {
        AmericanEnglish = savedAmerican;
        DefaultPrintTextColour = savedDefault;
        // The word forms are not saved like the two variables; the British ones are simply
        // registered again.
        RegisterGreyTerms(false);
    }
    int savedAmerican = 0;
    COLORREF savedDefault = 0;
};

TEST_F(ColourNamesTest, NamesComeFromTheFirstPaletteEntryOfAValue)
{
    // "name" is what the user is shown and "text" is the form that can be parsed back. They differ
    // outside the palette: RGB(1, 2, 3) is shown as "Custom Colour" but written "#010203", red
    // first, and NoColour has an empty text.
    struct Case {
        COLORREF colour;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {RGB(128, 0, 128), "Dark magenta", "Dark magenta"}, // also "Violet" further on
        {RGB(123, 123, 192), "Blue-grey", "Blue-grey"},     {RGB(127, 127, 127), "Grey - 50", "Grey - 50"},
        {RGB(152, 251, 152), "Pale green ", "Pale green "}, {RGB(255, 255, 255), "White", "White"},
        {RGB(1, 2, 3), "Custom Colour", "#010203"},         {NoColour, "Custom Colour", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GetColourName(c.colour), c.name) << c.name;
        EXPECT_STREQ(GetColourText(c.colour), c.text) << c.name;
    }
    // The flag and the terms are switched together, as both belong to the language in use.
    AmericanEnglish = 1;
    RegisterGreyTerms(true);
    EXPECT_STREQ(GetColourName(RGB(1, 2, 3)), "Custom Color");
    EXPECT_STREQ(GetColourName(RGB(192, 192, 192)), "Light gray");
}

TEST_F(ColourNamesTest, TextsParseByNameInAnyCaseOrAsHex)
{
    struct Case {
        const char* text;
        BOOL ok;
        COLORREF colour;
    };
    // Case does not matter, but the rest of the name does: "Pale green " needs its trailing space
    // and "Blue-grey" its hyphen. "violet" reads although its value is named "Dark magenta". In
    // hex, 7b is 123 and c0 is 192, and five digits are refused.
    const Case cases[] = {
        {"Blue-grey", TRUE, RGB(123, 123, 192)},
        {"bLUE-GREY", TRUE, RGB(123, 123, 192)},
        {"Blue-~grey~", TRUE, RGB(123, 123, 192)},
        {"violet", TRUE, RGB(128, 0, 128)},
        {"#7b7bc0", TRUE, RGB(123, 123, 192)},
        {"Pale green ", TRUE, RGB(152, 251, 152)},
        {"Pale green", FALSE, 0},
        {"", FALSE, 0},
        {"#7b7bc", FALSE, 0},
        {"Blue grey", FALSE, 0},
    };
    for (const Case& c : cases) {
        // The starting value is none of the table's colours, so a refused text can be seen to
        // leave the caller's variable as it was.
        COLORREF colour = RGB(9, 9, 9);
        EXPECT_EQ(ParseColourText(c.text, &colour), c.ok) << c.text;
        EXPECT_EQ(colour, c.ok ? c.colour : RGB(9, 9, 9)) << c.text;
    }
    // The displayed name in the other word forms reads too.
    RegisterGreyTerms(true);
    COLORREF colour = 0;
    // Whatever name is displayed under the current word forms must read back, here "Blue-gray".
    ASSERT_TRUE(ParseColourText(GetColourName(RGB(123, 123, 192)), &colour));
    EXPECT_EQ(colour, RGB(123, 123, 192));
    EXPECT_TRUE(ParseColourText("BLUE-GRAY", &colour));
    // With the American forms registered, the British spelling is no longer a known name.
    EXPECT_FALSE(ParseColourText("Blue-grey", &colour));
}

TEST_F(ColourNamesTest, EveryPaletteTextReadsBackAsItsFirstEntry)
{
    // Guards the table itself: an entry whose text did not parse, or parsed to another entry's
    // colour, would fail here with its index.
    for (int i = 0; i < ColourPaletteSize; ++i) {
        COLORREF colour = NoColour;
        ASSERT_TRUE(ParseColourText(GetColourText(ColourPalette[i].colour), &colour)) << i;
        EXPECT_EQ(colour, ColourPalette[i].colour) << i;
        // The lookup returns the first entry with a value. Entry 34 repeats the colour of entry 1
        // and so finds 1; the others find themselves. Adding another repeated colour to the
        // palette means changing this line.
        EXPECT_EQ(FindPaletteColour(colour), i == 34 ? 1 : i);
    }
}

TEST_F(ColourNamesTest, LighteningStopsAtWhiteAndDropsTheHighByte)
{
    // The second argument is a percentage added to each channel: 100 becomes 110, 200 becomes 220,
    // and 0 stays 0.
    EXPECT_EQ(LightenColour(RGB(100, 200, 0), 10), RGB(110, 220, 0));
    // 200 * 1.5 = 300 is held at 255, and 7 * 1.5 = 10.5 is cut to 10.
    EXPECT_EQ(LightenColour(RGB(100, 200, 7), 50), RGB(150, 255, 10));
    // Half as much again: 171 gives 256.5, held at 255, 170 gives exactly 255, and 1 gives 1.5,
    // cut to 1.
    EXPECT_EQ(LightenColourHalf(RGB(171, 170, 1)), RGB(255, 255, 1));
    // Even at 0 per cent the top byte goes. In a COLORREF it carries a marker such as the 0x02 of
    // PALETTERGB, not part of the colour.
    EXPECT_EQ(LightenColour(0x02123456, 0), 0x00123456u);
}

TEST_F(ColourNamesTest, DefaultTextColourPrefersThePreference)
{
    // A set preference wins, with or without a device to draw on.
    DefaultPrintTextColour = RGB(10, 20, 30);
    EXPECT_EQ(GetDefaultTextColour(nullptr), RGB(10, 20, 30));
    DefaultPrintTextColour = NoColour;
    // With neither a preference nor a device the answer is black.
    EXPECT_EQ(GetDefaultTextColour(nullptr), 0u);
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    // A DC compatible with the screen normally reports a raster display, which takes the system's
    // window text colour. Any other technology gets black, so the test accepts either according to
    // what the device says.
    if (screen.GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY)
        EXPECT_EQ(GetDefaultTextColour(&screen), GetSysColor(COLOR_WINDOWTEXT));
    else
        EXPECT_EQ(GetDefaultTextColour(&screen), 0u);
}

// ---- Custom colours ---------------------------------------------------------------------

TEST(CustomColoursText, RoundTripsThe16Colours)
{
    COLORREF colours[16];
    // The three channels run differently (up by 1, down by 1, up by 16), so swapped channels or
    // shifted positions would show. The largest, 15 * 16 = 240, still fits a byte.
    for (int i = 0; i < 16; ++i)
        colours[i] = RGB(i, 255 - i, i * 16);
    CString text;
    CustomColoursToText(colours, text);
    COLORREF back[16];
    ASSERT_TRUE(CustomColoursFromText(back, text));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back[i], colours[i]) << i;

    // Unused custom colours are white, the value the refusal tests below look for too.
    ResetCustomColours(back);
    for (COLORREF c : back)
        EXPECT_EQ(c, 0xFFFFFFu);
}

TEST(CustomColoursText, RefusesAnythingButALetterAAnd16Colours)
{
    COLORREF colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = RGB(i + 1, 0, 0);
    CString good;
    CustomColoursToText(colours, good);

    // Build the list forms the reader must refuse from the writer's own encoding.
    auto encode = [](const std::vector<const char*>& items) {
        // The list goes through the program's own encoder, so a refusal comes from the items in it
        // and not from a badly formed list.
        CStringArray list;
        for (const char* item : items)
            list.Add(item);
        return EncodeStringList(list);
    };
    std::vector<const char*> sixteen(16, "#102030");
    std::vector<const char*> items;

    // The accepted form is the letter "a" followed by sixteen colours, seventeen items in all.
    // Each list below breaks one part of that: the letter, one colour too few, one too many.
    items = {"b"};
    items.insert(items.end(), sixteen.begin(), sixteen.end());
    const CString wrongLetter = encode(items);
    items = {"a"};
    items.insert(items.end(), sixteen.begin(), sixteen.end() - 1);
    const CString fifteen = encode(items);
    items = {"a"};
    items.insert(items.end(), sixteen.begin(), sixteen.end());
    items.push_back("#102030");
    const CString seventeen = encode(items);

    for (const CString& bad : {wrongLetter, fifteen, seventeen, CString(""), CString("not a list")}) {
        // The array is filled with black first. Finding white afterwards shows that the reader
        // resets the colours even when it refuses the text.
        COLORREF read[16];
        for (COLORREF& c : read)
            c = 0;
        EXPECT_FALSE(CustomColoursFromText(read, bad)) << bad.GetString();
        for (COLORREF c : read)
            EXPECT_EQ(c, 0xFFFFFFu) << bad.GetString();
    }

    // A bad colour in the middle keeps those read before it; the rest stay white.
    items = {"a"};
    items.insert(items.end(), sixteen.begin(), sixteen.end());
    // Item 0 is the letter, so item 6 is the sixth colour and belongs at index 5 of the result.
    // Indexes 0 to 4 keep the colour read before it and 5 to 15 stay white.
    items[6] = "#12345"; // the sixth colour
    COLORREF read[16] = {};
    EXPECT_FALSE(CustomColoursFromText(read, encode(items)));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(read[i], i < 5 ? RGB(0x10, 0x20, 0x30) : 0xFFFFFFu) << i;
}

// ---- The button and its edit ------------------------------------------------------------

enum {
    IDC_LABEL = 100,
    IDC_COLOUR = 101,
    IDC_COLOUR_BUTTON = 102,
    // This second pair is not attached to a colour button in any test. It is there for the
    // exchange test, to show that an ordinary edit is left alone.
    IDC_PLAIN = 103,
    IDC_PLAIN_BUTTON = 104,
};

// Builds one control of an in-memory dialog template, adding the styles that make it a visible
// child. Ordinals 0x80, 0x81 and 0x82 are the standard button, edit and static classes.
VlDialogItem Item(int id, int ordinal, DWORD style, short x, short y, short cx, short cy)
{
    VlDialogItem i;
    i.id = static_cast<DWORD>(id);
    i.classOrdinal = ordinal;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x, i.y = y, i.cx = cx, i.cy = cy;
    return i;
}

// Checks the button together with its edit on a live dialog, without opening the palette. Tests
// call Attach themselves, so that they can choose the default text or look at the state before
// attaching.
class ColourButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
        RegisterGreyTerms(false);
        savedAmerican = AmericanEnglish;
        // The flag is set to match the British terms registered above; the expected names below
        // rely on both.
        AmericanEnglish = 0;
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 200, t.cy = 80;
        t.items = {Item(IDC_LABEL, 0x82, 0, 5, 5, 40, 8),
                   Item(IDC_COLOUR, 0x81, ES_READONLY | WS_BORDER | WS_TABSTOP, 50, 5, 90, 12),
                   Item(IDC_COLOUR_BUTTON, 0x80, BS_OWNERDRAW | WS_TABSTOP, 142, 5, 14, 12),
                   Item(IDC_PLAIN, 0x81, ES_READONLY | WS_BORDER | WS_TABSTOP, 50, 30, 90, 12),
                   Item(IDC_PLAIN_BUTTON, 0x80, BS_OWNERDRAW | WS_TABSTOP, 142, 30, 14, 12)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        // The dialog now looks up hints in this manager, so the hints the exchange sets can be
        // read back.
        SetWindowHintSource(&dlg, &hints);
    }
    void TearDown() override
    {
        // The link is cut before the window goes. The manager is a member declared after the
        // dialog and is destroyed before it, so the dialog must not keep pointing at it.
        SetWindowHintSource(&dlg, nullptr);
        dlg.DestroyWindow();
        AmericanEnglish = savedAmerican;
    }
    // A null default text means that the button offers no name for "no colour".
    void Attach(const char* defaultText = "Transparent")
    {
        CDataExchange dx(&dlg, FALSE);
        DDX_ColourButton(&dx, IDC_COLOUR, button, "The colour of the frame.", defaultText);
        // The exchange is given the edit's id alone. This confirms that it took the button that
        // follows the edit in the template.
        ASSERT_EQ(button.GetSafeHwnd(), dlg.GetDlgItem(IDC_COLOUR_BUTTON)->GetSafeHwnd());
    }
    CString EditText()
    {
        CString text;
        dlg.GetDlgItemText(IDC_COLOUR, text);
        return text;
    }
    CDialog dlg;
    // Takes the dialog's address, so it has to be declared after the dialog.
    CHintManager hints{&dlg};
    CColourButton button;
    int savedAmerican = 0;
};

TEST_F(ColourButtonTest, AttachingTakesTheEditWithHintsAndTheSharedCustomColours)
{
    Attach();
    EXPECT_EQ(button.GetEdit().GetSafeHwnd(), dlg.GetDlgItem(IDC_COLOUR)->GetSafeHwnd());
    // The pointers are compared, not the contents: the button works on the program-wide array, so
    // a custom colour added through it is seen elsewhere too.
    EXPECT_EQ(button.GetCustomColours(), CustomColours);
    EXPECT_STREQ(button.GetDefaultText(), "Transparent");
    EXPECT_STREQ(hints.GetHint(&button.GetEdit()),
                 "The colour of the frame.\r\n\r\nClick the button on the right to change the colour.");
    EXPECT_STREQ(hints.GetHint(&button), "Click this button to select a colour.");

    // A second exchange attaches nothing again.
    CDataExchange dx(&dlg, FALSE);
    // A dialog's exchange runs again each time data is loaded or saved. The new arguments are
    // ignored, so the first default text stays.
    DDX_ColourButton(&dx, IDC_COLOUR, button, "Other", nullptr);
    EXPECT_STREQ(button.GetDefaultText(), "Transparent");
}

TEST_F(ColourButtonTest, TheEditShowsTheColourWithItsName)
{
    Attach();
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    // The name depends on the system's colours, so it is looked up. It is kept in a variable
    // because the table below holds a plain pointer to its characters.
    const CString windowTextName = GetColourName(windowText);
    struct Case {
        COLORREF colour;
        const char* text;
        COLORREF background;
        COLORREF foreground;
    };
    // The text is normally in the window text colour. When the chosen colour is that very colour
    // the text would vanish, so it changes to the window colour. NoColour shows the default text
    // on a plain window background.
    const Case cases[] = {
        {RGB(123, 123, 192), "Blue-grey", RGB(123, 123, 192), windowText},
        {RGB(1, 2, 3), "Custom Colour", RGB(1, 2, 3), windowText},
        {windowText, windowTextName, windowText, window},
        {NoColour, "Transparent", window, windowText},
    };
    for (const Case& c : cases) {
        button.SetColour(c.colour);
        EXPECT_EQ(button.GetColour(), c.colour);
        EXPECT_STREQ(EditText(), c.text);
        EXPECT_EQ(button.GetEdit().m_crBackground, c.background);
        EXPECT_EQ(button.GetEdit().m_crText, c.foreground);
    }
}

TEST_F(ColourButtonTest, NoColourWithoutADefaultTextIsAnEmptyEdit)
{
    Attach(nullptr);
    // A real colour comes first, so the empty edit afterwards is the result of choosing no colour
    // and not just the starting state.
    button.SetColour(RGB(255, 0, 0));
    EXPECT_STREQ(EditText(), "Red");
    button.SetColour(NoColour);
    EXPECT_STREQ(EditText(), "");
    EXPECT_EQ(button.GetEdit().m_crBackground, GetSysColor(COLOR_WINDOW));
}

TEST_F(ColourButtonTest, TheEditAsksTheDialogForTheColourItShows)
{
    Attach();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap target;
    // Pixels are read back from this bitmap, so it needs full colour instead of the monochrome one
    // a memory DC starts with.
    ASSERT_TRUE(target.CreateBitmap(8, 8, 1, 32, nullptr));
    dc.SelectObject(&target);
    // What the edit paints with: the answer its dialog gives to its colour request, which
    // the dialog hands back to the edit.
    COLORREF textColour = 0, backColour = 0;
    auto paint = [&]() {
        // The marker colours make it visible if the dialog's answer leaves the text or background
        // colour unset.
        dc.SetTextColor(RGB(1, 1, 1));
        dc.SetBkColor(RGB(2, 2, 2));
        // An edit asks its parent for colours with this message, passing its DC and its window.
        // The answer is the brush to fill the background with, and the two text colours are set in
        // the DC.
        const LRESULT brush = dlg.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                              reinterpret_cast<LPARAM>(button.GetEdit().GetSafeHwnd()));
        textColour = dc.GetTextColor();
        backColour = dc.GetBkColor();
        // The bitmap gets a third marker colour before the brush is used. With no brush returned,
        // the centre pixel would stay RGB(3, 3, 3) and the comparison would fail.
        dc.FillSolidRect(0, 0, 8, 8, RGB(3, 3, 3));
        if (brush) {
            CRect all(0, 0, 8, 8);
            dc.FillRect(&all, CBrush::FromHandle(reinterpret_cast<HBRUSH>(brush)));
        }
        return dc.GetPixel(4, 4);
    };
    button.SetColour(RGB(64, 224, 208));
    EXPECT_EQ(paint(), RGB(64, 224, 208));
    EXPECT_EQ(textColour, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(backColour, RGB(64, 224, 208));

    button.SetColour(RGB(139, 0, 0));
    EXPECT_EQ(paint(), RGB(139, 0, 0));

    // Going back to no colour after two others shows that an earlier brush is not kept.
    button.SetColour(NoColour);
    EXPECT_EQ(paint(), GetSysColor(COLOR_WINDOW));
}

TEST_F(ColourButtonTest, ExchangeReadsAndWritesTheButtonsColour)
{
    COLORREF colour = RGB(255, 215, 0);
    {
        // Before the button is attached the value is left alone both ways.
        CDataExchange save(&dlg, TRUE);
        // The edit exists but has no colour button yet, so saving finds nothing to read and the
        // variable stays gold.
        DDX_Colour(&save, IDC_COLOUR, colour);
        EXPECT_EQ(colour, RGB(255, 215, 0));
    }
    Attach();
    {
        CDataExchange load(&dlg, FALSE);
        // Loading goes the other way: the variable is put into the button, which also updates the
        // edit.
        DDX_Colour(&load, IDC_COLOUR, colour);
    }
    EXPECT_EQ(button.GetColour(), RGB(255, 215, 0));
    EXPECT_STREQ(EditText(), "Gold");

    // NoColour is a value like any other to the exchange: saving must overwrite the gold in the
    // variable with it.
    button.SetColour(NoColour);
    {
        CDataExchange save(&dlg, TRUE);
        DDX_Colour(&save, IDC_COLOUR, colour);
    }
    EXPECT_EQ(colour, NoColour);

    // An edit without a colour button attached is not touched.
    COLORREF plain = RGB(1, 1, 1);
    // The text is a colour that would parse. The variable still does not change, so the exchange
    // takes the colour from an attached button and not from what an edit says.
    dlg.SetDlgItemText(IDC_PLAIN, "#ffffff");
    CDataExchange save(&dlg, TRUE);
    DDX_Colour(&save, IDC_PLAIN, plain);
    EXPECT_EQ(plain, RGB(1, 1, 1));
}

} // namespace

// ---- The palette popup
// ------------------------------------------------------------------

namespace {

// Counts the results its popups send it.
class CCountingColourButton : public CColourButton {
public:
    // The count is taken first and the message is then passed on. Without the call to the base,
    // the button would not do its own part, such as taking the chosen colour.
    void PopupAccepted(WPARAM wParam, LPARAM lParam) override
    {
        ++accepted;
        CColourButton::PopupAccepted(wParam, lParam);
    }
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override
    {
        ++cancelled;
        CColourButton::PopupCancelled(wParam, lParam);
    }
    int accepted = 0;
    int cancelled = 0;
};

// Replaces the common dialogs by a function for the length of a scope. Setting a hook returns the
// one before it, which the destructor puts back, also when a failed assertion leaves the test
// early.
class HookScope {
public:
    explicit HookScope(VlCommonDialogHook hook) : m_old(VlSetCommonDialogHook(std::move(hook))) {}
    ~HookScope() { VlSetCommonDialogHook(std::move(m_old)); }

private:
    VlCommonDialogHook m_old;
};

// Drives the real palette from the button's click to the result it sends back. The counting button
// shows whether a popup reported once, and as what.
class ColourPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        RefreshSystemColors();
        RegisterGreyTerms(false);
        savedAmerican = AmericanEnglish;
        AmericanEnglish = 0;
        // The custom colours are shared by the whole program, so they are saved and all set to
        // white. A test that finds another colour in a slot knows it was put there during the
        // test.
        std::memcpy(savedCustom, CustomColours, sizeof savedCustom);
        ResetCustomColours(CustomColours);
        // With the flag cleared here, a set flag at the end of a test comes from the test's own
        // actions.
        SetSettingsChanged(FALSE);
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 200, t.cy = 60;
        t.items = {Item(IDC_LABEL, 0x82, 0, 5, 5, 40, 8),
                   Item(IDC_COLOUR, 0x81, ES_READONLY | WS_BORDER | WS_TABSTOP, 50, 5, 90, 12),
                   Item(IDC_COLOUR_BUTTON, 0x80, BS_OWNERDRAW | WS_TABSTOP, 142, 5, 14, 12)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
    }
    void TearDown() override
    {
        // A closing popup sends its result to the button, so pending messages are delivered before
        // the dialog is destroyed.
        VlPumpPendingMessages();
        dlg.DestroyWindow();
        VlPumpPendingMessages();
        AmericanEnglish = savedAmerican;
        std::memcpy(CustomColours, savedCustom, sizeof savedCustom);
        SetSettingsChanged(FALSE);
    }
    void Attach(const char* defaultText)
    {
        CDataExchange dx(&dlg, FALSE);
        DDX_ColourButton(&dx, IDC_COLOUR, button, nullptr, defaultText);
        ASSERT_TRUE(button.GetSafeHwnd());
    }
    // Clicks the button and returns the palette it opened.
    CColourPopup* Open()
    {
        // The palette takes the keyboard focus when it opens and is found that way. The result is
        // null if it did not open, so callers assert on it.
        button.SendMessage(BM_CLICK);
        VlPumpPendingMessages();
        return dynamic_cast<CColourPopup*>(CWnd::GetFocus());
    }
    CString EditText()
    {
        CString text;
        dlg.GetDlgItemText(IDC_COLOUR, text);
        return text;
    }
    // Waits for the popup to go and its result to arrive.
    void Settle() { VlPumpPendingMessages(); }

    CDialog dlg;
    CCountingColourButton button;
    int savedAmerican = 0;
    COLORREF savedCustom[16] = {};
};

TEST_F(ColourPopupTest, ClickingACellPicksItsColourOnce)
{
    Attach("Transparent");
    // This colour is in no palette cell, which the check on the current box below depends on.
    button.SetColour(RGB(1, 2, 3));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // While it is open the button, its edit and label are off.
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_COLOUR)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_LABEL)->IsWindowEnabled());
    // A colour outside the palette marks the Other Colours box as current.
    EXPECT_EQ(popup->GetCurrentIndex(), CColourPopup::kCustomBox);
    EXPECT_STREQ(popup->GetCustomText(), "Other Colours...");

    // The rectangle is read before the click, because the palette closes once a cell is picked.
    const CRect cell = popup->GetItemRect(24); // Turquoise
    VlSendMouseClick(popup, cell.CenterPoint());
    Settle();
    // One accept and no cancel: closing after a choice must not send a second result.
    EXPECT_EQ(button.accepted, 1);
    EXPECT_EQ(button.cancelled, 0);
    EXPECT_EQ(button.GetColour(), RGB(64, 224, 208));
    EXPECT_STREQ(EditText(), "Turquoise");
    EXPECT_TRUE(button.IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_COLOUR)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_LABEL)->IsWindowEnabled());
    EXPECT_EQ(dynamic_cast<CColourPopup*>(CWnd::GetFocus()), nullptr);
}

TEST_F(ColourPopupTest, KeysMoveOverTheCellsAndEnterPicks)
{
    Attach(nullptr);
    button.SetColour(RGB(0, 0, 0));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCurrentIndex(), 12); // Black
    VlSendKey(popup, VK_RIGHT);              // from nothing to the first cell
    // The hot cell is the one the keys or the mouse are on; the current one marks the button's
    // colour. The keys start from nothing hot, not from Black.
    EXPECT_EQ(popup->GetHotIndex(), 0);
    // A row has 11 cells, so Down adds 11 and Left takes 1 away: 0, 11, 22, 21.
    VlSendKey(popup, VK_DOWN);
    VlSendKey(popup, VK_DOWN);
    VlSendKey(popup, VK_LEFT);
    EXPECT_EQ(popup->GetHotIndex(), 21);
    EXPECT_EQ(popup->GetChosenColour(), RGB(255, 215, 0));
    VlSendKey(popup, VK_RETURN);
    Settle();
    EXPECT_EQ(button.accepted, 1);
    EXPECT_EQ(button.cancelled, 0);
    EXPECT_EQ(button.GetColour(), RGB(255, 215, 0));
    EXPECT_STREQ(EditText(), "Gold");
}

TEST_F(ColourPopupTest, EscapeCancelsOnceAndKeepsTheColour)
{
    Attach(nullptr);
    button.SetColour(RGB(255, 0, 0));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A move comes first, so that Escape is tried after the keys have been used and still leaves
    // red in place.
    VlSendKey(popup, VK_LEFT);
    VlSendKey(popup, VK_ESCAPE);
    Settle();
    EXPECT_EQ(button.accepted, 0);
    EXPECT_EQ(button.cancelled, 1);
    EXPECT_EQ(button.GetColour(), RGB(255, 0, 0));
    EXPECT_TRUE(button.IsWindowEnabled());
}

TEST_F(ColourPopupTest, EnterWithNothingHotGivesBackTheFirstColour)
{
    Attach(nullptr);
    button.SetColour(RGB(9, 8, 7));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Without a move the chosen colour is still the one the palette opened with. Enter reports it
    // as accepted, not cancelled, even though it is in no cell.
    VlSendKey(popup, VK_RETURN);
    Settle();
    EXPECT_EQ(button.accepted, 1);
    EXPECT_EQ(button.GetColour(), RGB(9, 8, 7));
}

TEST_F(ColourPopupTest, TheNoColourBoxIsThereOnlyWhenOffered)
{
    Attach("Transparent");
    button.SetColour(NoColour);
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // NoColour is marked on its own box, as black is on its cell in the test above.
    EXPECT_EQ(popup->GetCurrentIndex(), CColourPopup::kDefaultBox);
    const CRect box = popup->GetItemRect(CColourPopup::kDefaultBox);
    // A box that is not offered has an empty rectangle, so the comparisons below need this to hold
    // first.
    ASSERT_FALSE(box.IsRectEmpty());
    // It sits above the cells, which sit above the Other Colours box.
    EXPECT_LT(box.bottom, popup->GetItemRect(0).top);
    EXPECT_GT(popup->GetItemRect(CColourPopup::kCustomBox).top, popup->GetItemRect(43).bottom);
    VlSendKey(popup, VK_DOWN); // nothing -> no cell below -> Other Colours
    VlSendKey(popup, VK_DOWN); // Other Colours -> the no-colour box
    EXPECT_EQ(popup->GetHotIndex(), CColourPopup::kDefaultBox);
    VlSendKey(popup, VK_RIGHT);
    EXPECT_EQ(popup->GetHotIndex(), 0);
    // The keys have left cell 0 hot. The click goes by its own position and picks no colour
    // instead.
    VlSendMouseClick(popup, box.CenterPoint());
    Settle();
    EXPECT_EQ(button.accepted, 1);
    EXPECT_EQ(button.GetColour(), NoColour);
    EXPECT_STREQ(EditText(), "Transparent");
}

TEST_F(ColourPopupTest, WithoutABoxTheKeysWrapAroundTheCells)
{
    // A popup without custom colours and without a no-colour choice has cells
    // only.
    Attach(nullptr);
    auto* popup = new CColourPopup;
    // The popup is created directly, with the button as the receiver of its result. The two null
    // arguments leave out the no-colour box and the box for other colours, a combination the
    // button is not used to open here.
    ASSERT_TRUE(popup->Create(&button, NoColour, nullptr, nullptr));
    EXPECT_TRUE(popup->GetItemRect(CColourPopup::kDefaultBox).IsRectEmpty());
    EXPECT_TRUE(popup->GetItemRect(CColourPopup::kCustomBox).IsRectEmpty());
    EXPECT_EQ(popup->GetCurrentIndex(), CColourPopup::kNothing);
    struct Step {
        UINT key;
        int hot;
    };
    // Each step starts where the one before ended. There are 44 cells in rows of 11: Up from 43
    // gives 32, Down from 31 gives 42. With no boxes to go to, leaving the top or bottom row leads
    // to the last or first cell, not to the same column.
    const Step steps[] = {
        {VK_UP, 43},  // from nothing up to the last cell
        {VK_DOWN, 0}, // from row 3 down to the first cell
        {VK_UP, 43},  // from row 0 up to the last cell
        {VK_UP, 32},  // one row up
        {VK_RIGHT, 33}, {VK_LEFT, 32},  {VK_LEFT, 31},
        {VK_DOWN, 42},  {VK_RIGHT, 43}, {VK_RIGHT, 0}, // past the last cell to the first
        {VK_LEFT, 43},                                 // before the first cell to the last
    };
    for (const Step& step : steps) {
        VlSendKey(popup, step.key);
        EXPECT_EQ(popup->GetHotIndex(), step.hot) << step.key;
    }
    VlSendKey(popup, VK_ESCAPE);
    Settle();
    // The result reaches the button although its click did not open this popup.
    EXPECT_EQ(button.cancelled, 1);
}

TEST_F(ColourPopupTest, OtherColoursAddsToTheCustomColours)
{
    Attach(nullptr);
    button.SetColour(RGB(255, 0, 0));
    // Declared before the hook, which holds a reference to it, so it is still alive when the hook
    // is taken out again.
    int asked = 0;
    HookScope hook([&](VlCommonDialogRequest& r) {
        ++asked;
        EXPECT_EQ(r.kind, VlCommonDialogKind::Colour);
        // The dialog is offered the button's present colour to start from.
        EXPECT_EQ(r.colour, RGB(255, 0, 0));
        EXPECT_EQ(r.flags & (CC_FULLOPEN | CC_ANYCOLOR), CC_FULLOPEN | CC_ANYCOLOR);
        // Stands for the user defining a custom colour in the third slot and choosing it. The
        // returned id is how the dialog appears to have been closed.
        r.customColours[2] = RGB(10, 20, 30);
        r.colour = RGB(10, 20, 30);
        return IDOK;
    });
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    VlSendMouseClick(popup, popup->GetItemRect(CColourPopup::kCustomBox).CenterPoint());
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(button.accepted, 1);
    EXPECT_EQ(button.cancelled, 0);
    EXPECT_EQ(button.GetColour(), RGB(10, 20, 30));
    EXPECT_STREQ(EditText(), "Custom Colour");
    // The changed slot has reached the shared array, and the settings count as changed because of
    // it.
    EXPECT_EQ(CustomColours[2], RGB(10, 20, 30));
    EXPECT_TRUE(AreSettingsChanged());
}

TEST_F(ColourPopupTest, CancellingOtherColoursKeepsNewCustomColoursAndCancels)
{
    Attach(nullptr);
    button.SetColour(RGB(255, 0, 0));
    // The hook changes a custom slot and then cancels. The two are treated apart: the new slot is
    // kept, while the colour RGB(2, 2, 2) is dropped and the button stays red.
    HookScope hook([](VlCommonDialogRequest& r) {
        r.customColours[0] = RGB(1, 1, 1);
        r.colour = RGB(2, 2, 2);
        return IDCANCEL;
    });
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    VlSendKey(popup, VK_UP); // nothing -> Other Colours (no no-colour box)
    // Enter acts on whatever is hot, so the test goes on only if that is the box that opens the
    // dialog.
    ASSERT_EQ(popup->GetHotIndex(), CColourPopup::kCustomBox);
    VlSendKey(popup, VK_RETURN);
    Settle();
    EXPECT_EQ(button.accepted, 0);
    EXPECT_EQ(button.cancelled, 1);
    EXPECT_EQ(button.GetColour(), RGB(255, 0, 0));
    EXPECT_EQ(CustomColours[0], RGB(1, 1, 1));
    EXPECT_TRUE(AreSettingsChanged());
}

TEST_F(ColourPopupTest, UnchangedCustomColoursLeaveTheSettingsAlone)
{
    Attach(nullptr);
    // Here a colour is chosen without touching a custom slot. The button takes it, but the shared
    // array is the same as before, so the settings are not marked as changed.
    HookScope hook([](VlCommonDialogRequest& r) {
        r.colour = RGB(5, 5, 5);
        return IDOK;
    });
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    VlSendMouseClick(popup, popup->GetItemRect(CColourPopup::kCustomBox).CenterPoint());
    Settle();
    EXPECT_EQ(button.GetColour(), RGB(5, 5, 5));
    EXPECT_FALSE(AreSettingsChanged());
}

TEST_F(ColourPopupTest, CellsShowTheirColours)
{
    Attach(nullptr);
    button.SetColour(RGB(0, 0, 255));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::string path = ::testing::TempDir() + "colour_popup.png";
    // The window is checked as it really appears: it is saved as a picture and the pixels are read
    // back from that.
    ASSERT_TRUE(VlGrabWindowToPng(popup, path.c_str()));
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, pixels));
    // The pixels are in memory by now, so the temporary file can go before the checks that may end
    // the test.
    std::remove(path.c_str());
    // The grab includes the border when the window has one: find the offset of
    // the client.
    CRect window, client;
    popup->GetWindowRect(&window);
    popup->GetClientRect(&client);
    // The client rectangle starts at 0, 0 of its own. In screen coordinates it can be compared
    // with the window's rectangle.
    popup->ClientToScreen(&client);
    // If the picture is wider than the client area it includes the border, and the cells are
    // shifted by its left edge. With a border of 2 pixels dx is 2; for a picture of the client
    // alone it is 0. The height is treated the same way.
    const int dx = width > client.Width() ? client.left - window.left : 0;
    const int dy = height > client.Height() ? client.top - window.top : 0;
    // The sample takes in the first and the last cell and two between them.
    for (int i : {0, 9, 24, 43}) {
        const CPoint c = popup->GetItemRect(i).CenterPoint();
        // The pixels are stored row by row. In a picture 100 wide with both offsets 1, the point
        // (30, 20) is at 21 * 100 + 31 = 2131.
        const size_t at = static_cast<size_t>(c.y + dy) * width + (c.x + dx);
        // Keeps a wrong offset from reading past the end of the picture.
        ASSERT_LT(at, pixels.size());
        EXPECT_EQ(pixels[at], ColourPalette[i].colour) << i;
    }
    VlSendKey(popup, VK_ESCAPE);
}

} // namespace
