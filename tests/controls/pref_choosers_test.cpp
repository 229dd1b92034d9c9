// The Preferences sheet with the field controls behind its exchange hooks: browse buttons
// after the folder and file edits, the word-list edit of the logo text, item combo boxes.
#include "tests/ui/preferences/pref_sheet_fixture.h"
#include "controls/colour_chooser.h"
#include "controls/field_control_hook_install.h"
#include "core/process/shared_objects.h"
#include "controls/item_boxes.h"
#include "controls/large_text_dlg.h"
#include "platform/dialogs/commondlg.h"
#include "platform/controls/control_messages.h"
#include "ui/dialogs/field_control_hook_table.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace {

// Runs the Preferences sheet with the real chooser hooks installed, while the common dialogs are
// answered by a hook: the tests set answer and read requests. Hooks, dialogs and custom colours
// are global, so TearDown puts them back for the next test.
class PrefChoosersTest : public PrefSheetTest {
protected:
    void SetUp() override
    {
        PrefSheetTest::SetUp();
        // Saved before InstallFieldControlHooks replaces them.
        m_oldHooks = GetFieldControlHooks();
        InstallFieldControlHooks();
        m_oldDialogs = VlSetCommonDialogHook([this](VlCommonDialogRequest& r) {
            // The request is copied before the answer is written into it, so requests holds what
            // the chooser proposed when it opened and not what was chosen.
            requests.push_back(r);
            if (answer.IsEmpty())
                return IDCANCEL;
            (r.kind == VlCommonDialogKind::Folder ? r.folder : r.fileName) = answer;
            return IDOK;
        });
        static int counter = 0;
        // VELLORY_TEST_TMP must be set, since its value goes straight into a std::string. The
        // counter gives each test of the process a folder of its own.
        m_folder = std::string(std::getenv("VELLORY_TEST_TMP")) + "/pref-choosers-" + std::to_string(++counter);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        VlSetCommonDialogHook(m_oldDialogs);
        SetFieldControlHooks(m_oldHooks);
        ResetCustomColours(CustomColours);
        std::error_code ec;
        // With an error code the call does not throw if the folder cannot be removed.
        std::filesystem::remove_all(m_folder, ec);
        PrefSheetTest::TearDown();
    }

    // The window after the edit, where its chooser button belongs.
    static CWnd* After(CWnd* page, int editId)
    {
        // The next sibling in window order. A chooser button placed anywhere else is not found, so
        // the tests also check its position in the tab order.
        CWnd* edit = page->GetDlgItem(editId);
        return edit ? edit->GetWindow(GW_HWNDNEXT) : nullptr;
    }
    static bool IsSelfDrawnButton(CWnd* w)
    {
        // The button type is a value under BS_TYPEMASK and not a single bit, so it is masked and
        // compared as a whole.
        return w && (w->GetStyle() & BS_TYPEMASK) == BS_OWNERDRAW;
    }
    static std::string HintOf(CWnd* page, CWnd* w)
    {
        // Gives an empty string when the page has no hint source or there is no window, so a
        // comparison fails instead of crashing.
        CHintManager* hints = GetWindowHintSource(page);
        return hints && w ? (const char*)hints->GetHintHwnd(w->GetSafeHwnd()) : "";
    }
    static void Press(CWnd* button)
    {
        button->SendMessage(BM_CLICK);
        VlPumpPendingMessages();
    }
    // The palette of the colour button after the edit; it has the focus while it is open.
    static CColourPopup* OpenPalette(CWnd* page, int editId)
    {
        // The palette is found through the focus; if something else has it, the cast gives null
        // and the callers skip their choice.
        Press(After(page, editId));
        return dynamic_cast<CColourPopup*>(CWnd::GetFocus());
    }
    // A click on a cell or box of the palette, which closes it.
    static void Choose(CColourPopup* popup, int index)
    {
        // The index is a palette cell or one of the constants kDefaultBox and kCustomBox. The
        // click closes the popup, so callers must read what they need from it beforehand.
        const CPoint centre = popup->GetItemRect(index).CenterPoint();
        VlSendMouseMove(popup, centre);
        VlSendMouseClick(popup, centre);
        VlPumpPendingMessages();
    }
    std::string MakeFile(const char* name)
    {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path) << "x";
        return path;
    }

    CString answer; // what the common dialogs choose; empty: they are cancelled
    std::vector<VlCommonDialogRequest> requests;
    std::string m_folder;
    FieldControlHooks m_oldHooks;
    VlCommonDialogHook m_oldDialogs;
};

TEST_F(PrefChoosersTest, FolderButtonAfterThePictureFolderPutsTheChosenFolderIntoThePreference)
{
    // Copied before the sheet runs, because OK overwrites the preference.
    const CString before = DefaultPictureFolder;
    answer = m_folder.c_str();
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    bool selfDrawn = false, enabled = false;
    std::string buttonHint, editHint, shown;
    // The callback runs inside DoModal. It leaves its findings in outer variables because the
    // page's controls no longer exist when DoModal returns.
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_miscPage;
        // A page's window is made when the page is first activated, so this has to come before its
        // controls are looked up.
        sheet.SetActivePage(&page);
        CWnd* button = After(&page, 40247);
        ASSERT_NE(button, nullptr);
        selfDrawn = IsSelfDrawnButton(button);
        enabled = button->IsWindowEnabled();
        buttonHint = HintOf(&page, button);
        editHint = HintOf(&page, page.GetDlgItem(40247));
        Press(button);
        shown = Text(&page, 40247);
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(selfDrawn);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(buttonHint, "Click this button to browse for a folder.");
    EXPECT_NE(editHint.find("This is the folder (directory) in which"), std::string::npos);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, VlCommonDialogKind::Folder);
    EXPECT_EQ(requests[0].folder, before); // the browser opens at the current folder
    EXPECT_EQ(shown, m_folder);
    // The edit has the folder as soon as it is chosen; the preference follows when the sheet is
    // closed with OK.
    EXPECT_EQ(DefaultPictureFolder, CString(m_folder.c_str()));
    EXPECT_TRUE(AreSettingsChanged());
}

TEST_F(PrefChoosersTest, LogoFileButtonFollowsUsePictureAndItsChoiceIsSaved)
{
    const std::string logo = MakeFile("logo.bmp");
    answer = logo.c_str();
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    // Both start with the opposite of the expected value, so a callback that did not run is
    // noticed.
    bool enabledAtStart = true, enabledAfterCheck = false;
    std::string buttonHint, editHint, shown;
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_logoPage;
        sheet.SetActivePage(&page);
        CWnd* button = After(&page, IDC_PREF_LOGO_PATH);
        ASSERT_TRUE(IsSelfDrawnButton(button));
        enabledAtStart = button->IsWindowEnabled();
        // Checking the box must enable the chooser button along with the edit's use, without the
        // page being opened again.
        vl::testing::Click(&page, IDC_PREF_LOGO_IS_PATH);
        enabledAfterCheck = button->IsWindowEnabled();
        buttonHint = HintOf(&page, button);
        editHint = HintOf(&page, page.GetDlgItem(IDC_PREF_LOGO_PATH));
        Press(button);
        shown = Text(&page, IDC_PREF_LOGO_PATH);
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_FALSE(enabledAtStart); // "Use picture:" is clear by default
    EXPECT_TRUE(enabledAfterCheck);
    EXPECT_EQ(buttonHint, "Click this button to browse for a file.");
    // rfind with start 0 can only match at the beginning, so this asks whether the hint starts
    // with the text.
    EXPECT_EQ(editHint.rfind("This is the picture that will be used as the default logo", 0), 0u);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, VlCommonDialogKind::Open);
    EXPECT_EQ(requests[0].title, CString("Default Logo Picture"));
    ASSERT_FALSE(requests[0].filters.empty());
    EXPECT_NE(std::string((const char*)requests[0].filters[0].second).find("*.bmp"), std::string::npos);
    // All the bits of 0x1804 must have reached the dialog; further bits are allowed. The value is
    // 4096 + 2048 + 4 = 6148, the number the page passes to its chooser.
    EXPECT_EQ(requests[0].flags & 0x1804u, 0x1804u);
    EXPECT_EQ(shown, logo);
    EXPECT_EQ(DefaultLogoIsPath, 1);
    EXPECT_EQ(DefaultLogoPath, CString(logo.c_str()));
}

TEST_F(PrefChoosersTest, UtilityFileButtonStartsAtTheUtilityAndItsChoiceIsSaved)
{
    const std::string program = MakeFile("rastorel");
    answer = program.c_str();
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    std::string buttonHint, shown;
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_pdfPage;
        sheet.SetActivePage(&page);
        CWnd* button = After(&page, 39982);
        ASSERT_TRUE(IsSelfDrawnButton(button));
        buttonHint = HintOf(&page, button);
        vl::testing::SetText(&page, 39982, ""); // an empty edit proposes the usual place
        Press(button);
        shown = Text(&page, 39982);
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(buttonHint, "Click this button to browse for a file.");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, CString("Rastorel Path"));
    // The proposal from the recorded request, made because the edit was empty; the chosen file
    // appears only in the edit and the preference.
    EXPECT_NE(std::string((const char*)requests[0].fileName).find("winrastorel"), std::string::npos)
        << (const char*)requests[0].fileName;
    EXPECT_EQ(shown, program);
    EXPECT_EQ(WinRastorelPath, CString(program.c_str()));
}

TEST_F(PrefChoosersTest, CancelLeavesThePreferencesAsTheyWere)
{
    const CString folder = DefaultPictureFolder, logo = DefaultLogoPath;
    answer = m_folder.c_str();
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    std::string shown;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        Press(After(&sheet.m_miscPage, 40247));
        shown = Text(&sheet.m_miscPage, 40247);
        sheet.SetActivePage(&sheet.m_inbreedingPage);
        CWnd* combo = sheet.m_inbreedingPage.GetDlgItem(41771);
        // A second page is changed too, so Cancel has to drop both the folder and the combo box
        // selection.
        combo->SendMessage(CB_SETCURSEL, 3);
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    // Read after the callback is set up but before it runs, so this is still the old value.
    const int optimisation = InbreedingOptimization;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, m_folder); // the choice reached the edit, and went with the sheet
    EXPECT_EQ(DefaultPictureFolder, folder);
    EXPECT_EQ(DefaultLogoPath, logo);
    EXPECT_EQ(InbreedingOptimization, optimisation);
    EXPECT_FALSE(AreSettingsChanged());
}

TEST_F(PrefChoosersTest, OkWithoutEditsOnEveryPageChangesNothing)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        // Activating a page creates it and loads its controls, so OK then writes back every page.
        // A control that does not return exactly what it was given would mark the settings as
        // changed.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            sheet.SetActivePage(i);
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_FALSE(AreSettingsChanged());
    EXPECT_TRUE(requests.empty());
}

TEST_F(PrefChoosersTest, OptimisationComboExchangesTheValuesOneToFour)
{
    // The list position is the value minus one. Each round picks position 4 - value, which stands
    // for 5 - value: with 1 shown at position 0, position 3 is chosen and 4 is saved. No value
    // from 1 to 4 maps to itself, so each round has to change the preference.
    for (int value = 1; value <= 4; ++value) {
        InbreedingOptimization = value;
        CPrefSettingsSheet sheet(nullptr);
        VlDialogScript script;
        int count = 0, shown = -1;
        bool itemCombo = false;
        std::string first;
        script.OnDialog([&](CDialog*) {
            sheet.SetActivePage(&sheet.m_inbreedingPage);
            CWnd* combo = sheet.m_inbreedingPage.GetDlgItem(41771);
            itemCombo = GetItemComboBox(combo) != nullptr;
            count = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
            shown = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
            CString text;
            const int length = static_cast<int>(combo->SendMessage(CB_GETLBTEXTLEN, 0));
            // One more than the length leaves room for the closing zero; ReleaseBuffer must follow
            // before the string is read.
            combo->SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
            text.ReleaseBuffer();
            first = (const char*)text;
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(4 - value)); // the value 5 - value
            sheet.SendMessage(WM_COMMAND, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK) << value;
        EXPECT_TRUE(script.Errors().empty()) << value;
        EXPECT_TRUE(itemCombo) << value;
        EXPECT_EQ(count, 4) << value;
        EXPECT_EQ(shown, value - 1) << value;
        EXPECT_EQ(first, "Strict with Minimal Common Ancestor Inbreeding") << value;
        EXPECT_EQ(InbreedingOptimization, 5 - value) << value;
    }
}

TEST_F(PrefChoosersTest, MeasurementUnitsComboExchangesZeroToThree)
{
    MeasurementUnits = 2;
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    int shown = -1;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_uiPage);
        CWnd* combo = sheet.m_uiPage.GetDlgItem(39979);
        shown = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
        // Here position and value are equal, without the shift by one of the optimisation box.
        combo->SendMessage(CB_SETCURSEL, 3);
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(MeasurementUnits, 3);
}

TEST_F(PrefChoosersTest, LogoTextOpensInTheLargeEditorOnADoubleClick)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    std::string editorText;
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_logoPage;
        sheet.SetActivePage(&page);
        vl::testing::Click(&page, IDC_PREF_LOGO_IS_TEXT);
        vl::testing::SetText(&page, IDC_PREF_LOGO_TEXT, "Old line");
        // The last argument makes it a double click. It opens the editor, which the second
        // callback below fills in and closes before the sheet gets its OK.
        VlSendMouseClick(page.GetDlgItem(IDC_PREF_LOGO_TEXT), CPoint(5, 5), false, true);
        VlPumpPendingMessages();
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    // The callbacks are used in the order in which the dialogs open: the first belongs to the
    // sheet, this one to the text editor above it.
    script.OnDialog([&](CDialog* d) {
        editorText = (const char*)vl::testing::GetText(d, IDC_TEXT_EDIT);
        vl::testing::SetText(d, IDC_TEXT_EDIT, "Bred with care\r\nsince 1990");
        vl::testing::Click(d, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(editorText, "Old line");
    EXPECT_EQ(DefaultLogoIsText, 1);
    // The line break typed in the large editor must survive the way back through the logo edit
    // into the preference.
    EXPECT_EQ(DefaultLogoText, CString("Bred with care\r\nsince 1990"));
}

TEST_F(PrefChoosersTest, ColourButtonsFollowTheirEditsAndTheirChoicesAreSaved)
{
    const int colourEdits[] = {39971, 39988, 39981, 40435, 40436, 40437, 40438};
    // Set before the sheet opens so that the edit has a known colour to show; it must appear by
    // its name, "Blue".
    EntBgSelected = RGB(0, 0, 255);
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    std::vector<int> missing, writable;
    // taggedDefault starts as "?" because the expected text is empty; otherwise a palette that did
    // not open would look like a pass.
    std::string taggedDefault = "?", normalDefault, tagged, selectedShown, normalAfter, hint;
    bool taggedHasNoBox = false, normalHasBox = false, customBox = false;
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_uiPage;
        sheet.SetActivePage(&page);
        for (int id : colourEdits) {
            if (!IsSelfDrawnButton(After(&page, id)))
                missing.push_back(id);
            // The colour edits only show a name. Typing is blocked, so the button is the one way
            // to change the colour.
            if (!(page.GetDlgItem(id)->GetStyle() & ES_READONLY))
                writable.push_back(id);
        }
        hint = HintOf(&page, page.GetDlgItem(40436));
        selectedShown = Text(&page, 40438);

        // Tagged: no "no colour" box; a palette cell is taken.
        if (CColourPopup* popup = OpenPalette(&page, 39988)) {
            taggedDefault = (const char*)popup->GetDefaultText();
            // An empty rectangle means that the palette was opened without this box.
            taggedHasNoBox = popup->GetItemRect(CColourPopup::kDefaultBox).IsRectEmpty();
            customBox = !popup->GetItemRect(CColourPopup::kCustomBox).IsRectEmpty();
            Choose(popup, 23); // "Bright green"
        }
        tagged = Text(&page, 39988);
        // Normal text: the "no colour" box leaves the colour unset.
        if (CColourPopup* popup = OpenPalette(&page, 40435)) {
            normalDefault = (const char*)popup->GetDefaultText();
            normalHasBox = !popup->GetItemRect(CColourPopup::kDefaultBox).IsRectEmpty();
            Choose(popup, CColourPopup::kDefaultBox);
        }
        normalAfter = Text(&page, 40435);
        // Background: a palette cell.
        if (CColourPopup* popup = OpenPalette(&page, 40436))
            Choose(popup, 9); // "Blue"
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // The message is built only when the check fails, and then the list has at least one entry, so
    // reading element 0 is in order. The same holds for writable.
    EXPECT_TRUE(missing.empty()) << missing.size() << " colour edits without a button, first " << missing[0];
    EXPECT_TRUE(writable.empty()) << "colour edit " << writable[0] << " takes typing";
    EXPECT_EQ(hint.rfind("This is the normal background ", 0), 0u) << hint;
    // The chooser adds a paragraph about its button to the hint that the page supplied for the
    // edit.
    EXPECT_NE(hint.find("\r\n\r\nClick the button on the right to change the "), std::string::npos) << hint;
    EXPECT_EQ(selectedShown, "Blue");
    EXPECT_EQ(taggedDefault, "");
    EXPECT_TRUE(taggedHasNoBox);
    EXPECT_TRUE(customBox); // the custom colours are offered
    EXPECT_EQ(tagged, "Bright green");
    EXPECT_EQ(normalDefault, "Default");
    EXPECT_TRUE(normalHasBox);
    EXPECT_EQ(normalAfter, "Default");
    EXPECT_EQ(TaggedEntColour, RGB(0, 255, 0));
    // Choosing the box stores COLOUR_DEFAULT, a marker for "not set", and not the colour currently
    // used for the text.
    EXPECT_EQ(EntColour, COLOUR_DEFAULT);
    EXPECT_EQ(EntBg, RGB(0, 0, 255));
    EXPECT_EQ(EntBgSelected, RGB(0, 0, 255));
}

TEST_F(PrefChoosersTest, OtherColoursKeepsTheCustomColoursInTheirPreference)
{
    // Replaces the fixture's hook, which only handles folders and files. This one changes both the
    // chosen colour and the first custom colour, and cancels requests of other kinds.
    VlSetCommonDialogHook([this](VlCommonDialogRequest& r) { // the fixture puts its own back
        requests.push_back(r);
        if (r.kind != VlCommonDialogKind::Colour)
            return IDCANCEL;
        r.colour = RGB(1, 2, 3);
        r.customColours[0] = RGB(1, 2, 3);
        return IDOK;
    });
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_uiPage);
        if (CColourPopup* popup = OpenPalette(&sheet.m_uiPage, 40438))
            Choose(popup, CColourPopup::kCustomBox);
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, VlCommonDialogKind::Colour);
    EXPECT_EQ(EntBgSelected, RGB(1, 2, 3));
    ExchangeAllSettings(FALSE);
    EXPECT_EQ(CustomColours[0], RGB(1, 2, 3));
    // The stored text is checked as well as the variable; #010203 is RGB(1, 2, 3) with red first,
    // two hexadecimal digits for each part.
    EXPECT_NE(std::string((const char*)Raw("Preferences", "Colours")).find("#010203"), std::string::npos)
        << (const char*)Raw("Preferences", "Colours");
}

// What the pages ask of the choosers, recorded on the way to the real hooks.
struct ChooserCall {
    std::string hint, title, defaultFile, initialFolder, noColourWord;
    // Str turns null into an empty string, so these flags keep a hint or word that was not given
    // apart from an empty one.
    bool hasHint = false, hasNoColourWord = false;
    int fileType = 0;
    DWORD flags = 0;
};
// Keyed by the ID of the edit. The recording lambdas capture nothing, so the map and the real
// hooks are reached as globals. Looking up an ID that no page asked for yields an empty entry,
// which then fails the comparisons.
std::map<int, ChooserCall> g_calls;
FieldControlHooks g_real;

std::string Str(const char* text) { return text ? text : ""; }

TEST_F(PrefChoosersTest, PagesAskForTheirChoosersWithTheirHintsTitlesFoldersAndTypes)
{
    g_real = GetFieldControlHooks();
    g_calls.clear();
    // A copy of the real hooks in which three are replaced. Each replacement notes its arguments
    // and calls the real one, so the pages get their usual controls; the fixture's TearDown
    // removes the recording.
    FieldControlHooks recording = g_real;
    recording.attachFolderChooser = [](CDataExchange* pDX, int id, const char* hint) {
        g_calls[id].hint = Str(hint);
        g_calls[id].hasHint = hint != nullptr;
        g_real.attachFolderChooser(pDX, id, hint);
    };
    recording.attachFileChooser = [](CDataExchange* pDX, int id, const FileChooserInfo& info) {
        ChooserCall& call = g_calls[id];
        call.hint = Str(info.hint);
        call.hasHint = info.hint != nullptr;
        call.title = Str(info.title);
        call.defaultFile = Str(info.defaultFile);
        call.initialFolder = Str(info.initialFolder);
        call.fileType = info.fileType;
        call.flags = info.flags;
        g_real.attachFileChooser(pDX, id, info);
    };
    recording.exchangeColourChooser = [](CDataExchange* pDX, int id, COLORREF& colour, const char* hint,
                                         const char* word) {
        g_calls[id].hint = Str(hint);
        g_calls[id].noColourWord = Str(word);
        g_calls[id].hasNoColourWord = word != nullptr;
        g_real.exchangeColourChooser(pDX, id, colour, hint, word);
    };
    SetFieldControlHooks(recording);
    // Set before the sheet opens because the logo's file chooser is expected to start in the
    // picture folder.
    DefaultPictureFolder = m_folder.c_str();
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        // The hooks are called from a page's data exchange, so each page has to be opened once to
        // be recorded.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            sheet.SetActivePage(i);
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();

    const ChooserCall& folder = g_calls[40247];
    EXPECT_EQ(folder.hint, "This is the folder (directory) in which ~AppName~ will search for pictures when a full "
                           "filename is not given.");
    const ChooserCall& logo = g_calls[IDC_PREF_LOGO_PATH];
    EXPECT_EQ(logo.hint, "This is the picture that will be used as the default logo in documents such as pedigrees.");
    EXPECT_EQ(logo.title, "Default Logo Picture");
    EXPECT_EQ(logo.initialFolder, m_folder);
    EXPECT_EQ(logo.defaultFile, "");
    EXPECT_EQ(logo.fileType, 21);
    EXPECT_EQ(logo.flags, 6148u);
    const ChooserCall& utility = g_calls[39982];
    // The page passes no hint for this edit.
    EXPECT_FALSE(utility.hasHint);
    EXPECT_EQ(utility.title, "Rastorel Path");
    EXPECT_EQ(utility.initialFolder, std::string((const char*)GetPdfUtilityFolder()));
    // The proposed file is built from the utility folder, so both expectations follow whatever
    // GetPdfUtilityFolder returns.
    EXPECT_EQ(utility.defaultFile, std::string((const char*)GetPdfUtilityFolder()) + "\\bin\\winrastorel.exe");
    EXPECT_EQ(utility.fileType, 14);
    EXPECT_EQ(utility.flags, 6148u);

    const std::string printed = "This is the default ~colour~ that is to be used for text and lines etc. in printed "
                                "documents such as pedigrees. Normally this would be black.";
    // The hints are compared as the pages pass them, with ~colour~ still in place. The same holds
    // for ~AppName~ above.
    const struct {
        int id;
        std::string hint;
    } colours[] = {
        {39971, printed},
        {39988, "This is the ~colour~ with which tagged records are displayed in the record list. By default this is "
                "cyan."},
        {39981, printed},
        {40435, "This is the normal text ~colour~ of the record list. Normally this would be black."},
        {40436, "This is the normal background ~colour~ for the record list."},
        {40437, "This is the alternate background ~colour~ for the record list."},
        {40438, "This is the background ~colour~ for selected records in the record list."},
    };
    for (const auto& c : colours) {
        EXPECT_EQ(g_calls[c.id].hint, c.hint) << c.id;
        // Only the tagged colour has no "no colour".
        EXPECT_EQ(g_calls[c.id].hasNoColourWord, c.id != 39988) << c.id;
        // A null word means that the palette offers no "no colour" box; where there is one, its
        // word is "Default".
        if (c.id != 39988) {
            EXPECT_EQ(g_calls[c.id].noColourWord, "Default") << c.id;
        }
    }
}

// Does nothing; it fills the one message hook this test sets, so that start-up has something to
// call.
void RegisterNoPrompt(const char*, const char*, UINT, CWnd*) {}

TEST_F(PrefChoosersTest, GrabsThePagesWithTheirChoosers)
{
    // The buttons draw their images from the strip that start-up loads.
    vl::services::MessageHooks messageHooks{};
    messageHooks.registerMessagePrompt = &RegisterNoPrompt;
    const vl::services::MessageHooks previous = vl::services::SetMessageHooks(messageHooks);
    setenv("TEMP", std::getenv("VELLORY_TEST_TMP"), 1); // start-up makes its temporary folder there
    ASSERT_EQ(InitSharedWordLists(), 1);
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    // Per page, the pixels of the chooser buttons' pictures and faces that a person sees:
    // the yellow of the folder pictures, the orange and blue faces of the colour choosers.
    struct Seen {
        // Counts of pixels in the grabbed window, not of buttons.
        int yellow = 0, orange = 0, blue = 0;
    };
    std::vector<Seen> seen;
    std::vector<bool> grabbed;
    script.OnDialog([&](CDialog*) {
        // This order fixes the indexes used below: seen[0] is the miscellaneous page, then logo,
        // user interface and PDF.
        CPropertyPage* pages[] = {&sheet.m_miscPage, &sheet.m_logoPage, &sheet.m_uiPage, &sheet.m_pdfPage};
        int n = 0;
        for (CPropertyPage* page : pages) {
            sheet.SetActivePage(page);
            // Lets the newly shown page paint before it is grabbed.
            VlPumpPendingMessages();
            ++n;
            int w = 0, h = 0;
            std::vector<COLORREF> px;
            grabbed.push_back(VlGrabWindowPixels(&sheet, w, h, px) != FALSE);
            Seen s;
            for (COLORREF c : px) {
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                // Each condition adds 0 or 1. The ranges do not overlap: yellow needs green above
                // 200 and orange needs it below 180, so RGB(255, 128, 0) counts as orange only.
                s.yellow += r > 200 && g > 200 && b < 100;
                s.orange += r > 200 && g > 80 && g < 180 && b < 80;
                s.blue += b > 200 && r < 60 && g < 60;
            }
            seen.push_back(s);
            // When VELLORY_KEEP_GRABS names a folder, each page is also written there as a
            // numbered picture for a person to look at.
            if (const char* keep = std::getenv("VELLORY_KEEP_GRABS"))
                VlGrabWindowToPng(&sheet, (std::string(keep) + "/pref-choosers-" + std::to_string(n) + ".png").c_str());
        }
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    // Released only after the sheet has closed, since its buttons draw from the shared image
    // strip.
    ReleaseSharedObjects();
    vl::services::SetMessageHooks(previous);
    unsetenv("TEMP");
    // Four successful grabs also mean four entries in seen, so the indexes below exist.
    ASSERT_EQ(grabbed, std::vector<bool>(4, true));
    EXPECT_GT(seen[0].yellow, 20) << "the pictures folder's chooser shows its folder";
    // The counterpart to the other checks: without a folder picture there must be no yellow at
    // all, so yellow elsewhere comes from the choosers and not from the sheet itself.
    EXPECT_EQ(seen[1].yellow, 0) << "the logo page has no folder chooser";
    EXPECT_GT(seen[2].orange, 200) << "the tagged records' colour shows on its chooser";
    EXPECT_GT(seen[2].blue, 200) << "the appointments' colour shows on its chooser";
    EXPECT_GT(seen[3].yellow, 20) << "the utility's location chooser shows its folder";
}

} // namespace
