/*
 * Tests a toolbar from its resource to the screen: loading, layout, clicks, idle updates, tool
 * tips, customisation, saved states and docking in a frame. A toolbar resource and its bitmap are
 * built in memory and registered, and the bar loads them by id. The owner window records what the
 * bar sends and answers its questions from a table of definitions that has the same order as the
 * resource. Tests act through simulated input or the bar's own calls, then check the button list,
 * the owner's records, or pixels. The resource must stay registered for as long as a test may load
 * it.
 */
#include "platform/windows/app.h"
#include "platform/drawing/dib.h"
#include "platform/docview/docview.h"
#include "platform/drawing/imagelist.h"
#include "platform/files/registry.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing.h"
#include "platform/controls/toolbar.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The toolbar and its bitmap are registered under this one number and told apart by their type.
constexpr UINT IDR_TEST_BAR = 4711;
constexpr UINT ID_NEW = 100, ID_OPEN = 101, ID_SAVE = 102, ID_BACK = 103, ID_BOLD = 104, ID_LEFT = 105,
               ID_RIGHT = 106, ID_BACK_MENU = 107;

// A toolbar resource and its bitmap, built here: 16 x 15 pictures, each a coloured square
// on the button-face grey that the toolbar makes transparent.
struct Fixture {
    // Whole 32-bit units keep the resource data aligned. The table points into both vectors, so
    // they must not be resized once it is registered.
    std::vector<std::uint32_t> toolbar;
    std::vector<std::uint32_t> bitmap;
    VlResourceEntry table[2];

    Fixture()
    {
        // 0 stands for a separator. The order matches kDefs, so an index means the same button in
        // the resource and in the owner's table.
        const std::vector<WORD> ids = {ID_NEW, ID_OPEN, 0, ID_SAVE, 0, ID_BACK, ID_BOLD, ID_LEFT, ID_RIGHT};
        // The header gives the version, the picture's width and height, and the number of items,
        // here 9 with the separators counted.
        std::vector<WORD> words = {1, 16, 15, static_cast<WORD>(ids.size())};
        words.insert(words.end(), ids.begin(), ids.end());
        // Rounds up to whole units: 4 + 9 words are 26 bytes, which need 7 units or 28 bytes.
        toolbar.resize((words.size() * 2 + 3) / 4);
        std::memcpy(toolbar.data(), words.data(), words.size() * 2);

        // One picture for each button that is not a separator: nine items less two.
        const int images = 7, w = 16 * images, h = 15;
        const int row = VlDibRowBytes(w, 24);
        std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(row * h));
        // At 24 bits there is no colour table, so the pixels start right after the header. A
        // positive height stores the bottom row first; the square has three grey rows above and
        // below it, so it looks the same either way up.
        BITMAPINFOHEADER hdr{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::memcpy(dib.data(), &hdr, sizeof(hdr));
        const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(200, 200, 0),
                                    RGB(0, 0, 0), RGB(160, 0, 160), RGB(0, 160, 160)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int img = x / 16, lx = x % 16;
                const bool inside = lx >= 3 && lx < 13 && y >= 3 && y < 12;
                const COLORREF c = inside ? colours[img] : RGB(192, 192, 192);
                BYTE* p = dib.data() + sizeof(hdr) + static_cast<size_t>(y * row + x * 3);
                // A 24-bit DIB stores blue first, then green, then red.
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
            }
        bitmap.resize((dib.size() + 3) / 4);
        std::memcpy(bitmap.data(), dib.data(), dib.size());

        // The sizes are the true byte counts, 26 for the toolbar, and not those of the rounded-up
        // vectors.
        table[0] = VlResourceEntry{nullptr, 241, nullptr, static_cast<WORD>(IDR_TEST_BAR), 0x0409,
                                   reinterpret_cast<const BYTE*>(toolbar.data()), words.size() * 2};
        table[1] = VlResourceEntry{nullptr, 2, nullptr, static_cast<WORD>(IDR_TEST_BAR), 0x0409,
                                   reinterpret_cast<const BYTE*>(bitmap.data()), dib.size()};
        VlRegisterResourceTable(table, 2);
    }
    // The destructor body runs before the members go, so the table is withdrawn while the data it
    // points to still exists.
    ~Fixture() { VlUnregisterResourceTable(table); }
};

// Every button the toolbar may show, as a toolbar's owner keeps them, and the names the
// customisation dialog shows.
struct Def {
    // 0 for a separator, which therefore cannot be looked up by id. Build skips these entries.
    int id;
    BYTE style;
    const char* name;
};
// The index into this table is what the bar passes in TBN_GETBUTTONINFO, so the order matters.
// Style 0 is a plain push button.
const Def kDefs[] = {{ID_NEW, 0, "New"},       {ID_OPEN, 0, "Open"},       {0, TBSTYLE_SEP, ""},
                     {ID_SAVE, 0, "Save"},     {0, TBSTYLE_SEP, ""},       {ID_BACK, TBSTYLE_DROPDOWN, "Go Back"},
                     {ID_BOLD, TBSTYLE_CHECK, "Bold"}, {ID_LEFT, TBSTYLE_CHECKGROUP, "Left"},
                     {ID_RIGHT, TBSTYLE_CHECKGROUP, "Right"}};

// Stands in for the window that owns a toolbar: it keeps the commands and notifications that come
// from the bar and passes everything else to CWnd.
class CBarOwner : public CWnd {
public:
    std::vector<UINT> commands;
    std::vector<UINT> notes;
    std::vector<int> dropDowns;
    CToolBar* bar = nullptr;
    // While true, the owner refuses each request to insert or delete a button.
    bool floating = false;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (bar && reinterpret_cast<HWND>(lParam) == bar->GetSafeHwnd()) {
            // Commands from the bar end here, so handlers set with MapCommand do not run for its
            // clicks. In the idle update test, their being mapped is what counts.
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (!bar || hdr->hwndFrom != bar->GetSafeHwnd())
            return CWnd::OnNotify(wParam, lParam, pResult);
        // Meaningful for toolbar codes alone. TTN_NEEDTEXT has a different struct behind the same
        // pointer and makes its own cast.
        auto* nm = reinterpret_cast<NMTOOLBAR*>(lParam);
        if (hdr->code != TTN_NEEDTEXT)
            notes.push_back(hdr->code);
        switch (hdr->code) {
        case TTN_NEEDTEXT: {
            auto* ttt = reinterpret_cast<TOOLTIPTEXT*>(lParam);
            std::snprintf(ttt->szText, sizeof(ttt->szText), "Tip %u", static_cast<unsigned>(hdr->idFrom));
            return TRUE;
        }
        case TBN_GETBUTTONINFO:
            // FALSE tells the bar that the owner has no button at this index, which ends the list.
            if (nm->iItem < 0 || nm->iItem >= static_cast<int>(std::size(kDefs))) {
                *pResult = FALSE;
                return TRUE;
            }
            nm->tbButton = Button(nm->iItem);
            std::snprintf(nm->pszText, static_cast<size_t>(nm->cchText), "%s", kDefs[nm->iItem].name);
            *pResult = TRUE;
            return TRUE;
        // A nonzero answer allows the change, so the result is the opposite of floating.
        case TBN_QUERYINSERT:
        case TBN_QUERYDELETE: *pResult = !floating; return TRUE;
        case TBN_RESET: {
            // Empties the bar from the front, then appends the definitions in order, so whatever
            // the bar held before does not matter.
            while (bar->GetButtonCount())
                bar->DeleteButton(0);
            for (int i = 0; i < static_cast<int>(std::size(kDefs)); ++i) {
                TBBUTTON b = Button(i);
                bar->InsertButton(bar->GetButtonCount(), &b);
            }
            return TRUE;
        }
        // TBDDRET_DEFAULT says the owner has dealt with the drop-down, so the bar sends no command
        // for the click.
        case TBN_DROPDOWN: dropDowns.push_back(nm->iItem); *pResult = TBDDRET_DEFAULT; return TRUE;
        default: return TRUE;
        }
    }

    // Builds the button for entry i of kDefs. Its picture number is the count of non-separators
    // before it: Save is entry 3, with New, Open and a separator ahead, so it gets picture 2. i
    // must lie inside the table.
    static TBBUTTON Button(int i)
    {
        TBBUTTON b{};
        int image = 0;
        for (int k = 0; k < i; ++k)
            if (!(kDefs[k].style & TBSTYLE_SEP))
                ++image;
        b.iBitmap = (kDefs[i].style & TBSTYLE_SEP) ? 0 : image;
        b.idCommand = kDefs[i].id;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = kDefs[i].style;
        b.dwData = kDefs[i].id == ID_BACK ? ID_BACK_MENU : 0;
        b.iString = -1;
        return b;
    }
};

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlRegistryReload();
        ASSERT_TRUE(owner.CreateEx(0, "VelloryTest", "Bar owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 120, nullptr,
                                   nullptr));
        Build();
    }
    void TearDown() override
    {
        // A hook may hold a pointer to this test object, so it must not outlive the test.
        VlSetToolbarCustomizeHook(nullptr);
        // Null when SetUp failed before it reached Build.
        if (bar)
            bar->DestroyWindow();
        owner.DestroyWindow();
    }
    // Makes a new bar as a program would at startup. SetUp calls it once, and the restart test
    // calls it again after destroying the first bar.
    void Build()
    {
        bar = std::make_unique<CToolBar>();
        ASSERT_TRUE(bar->CreateEx(&owner, TBSTYLE_FLAT));
        // From here on the owner recognises the bar's commands and notifications; until then it
        // passes them on.
        owner.bar = bar.get();
        bar->SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
        ASSERT_TRUE(bar->LoadToolBar(IDR_TEST_BAR));
        // The styles the owner's definitions give.
        for (const Def& d : kDefs)
            if (d.id && d.style)
                bar->SetButtonStyle(bar->CommandToIndex(d.id), MAKELONG(d.style, TBSTATE_ENABLED));
        // The resource carries no data for a button, so Back's is set here and can be checked
        // after a restore.
        TBBUTTONINFO info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_LPARAM;
        info.lParam = ID_BACK_MENU;
        // The qualified name picks the base class's version, which looks the button up by command
        // id unless the mask holds TBIF_BYINDEX.
        bar->CToolBarCtrl::SetButtonInfo(ID_BACK, &info);
    }
    // The command ids from left to right, with 0 for a separator, so one comparison checks both
    // the set and the order.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetButtonCount(); ++i)
            ids.push_back(static_cast<int>(bar->GetItemID(i)));
        return ids;
    }
    CPoint Centre(UINT id)
    {
        CRect r;
        bar->GetItemRect(bar->CommandToIndex(id), &r);
        return r.CenterPoint();
    }

    // Declared first and so destroyed last: the resource stays registered until the bar and the
    // owner are gone.
    Fixture fixture;
    CBarOwner owner;
    std::unique_ptr<CToolBar> bar;
};

TEST_F(ToolbarTest, TheResourceGivesButtonsSeparatorsAndPictures)
{
    EXPECT_EQ(Ids(), (std::vector<int>{ID_NEW, ID_OPEN, 0, ID_SAVE, 0, ID_BACK, ID_BOLD, ID_LEFT, ID_RIGHT}));
    TBBUTTON b{};
    ASSERT_TRUE(bar->GetButton(bar->CommandToIndex(ID_SAVE), &b));
    EXPECT_EQ(b.iBitmap, 2); // pictures count only the buttons
    EXPECT_EQ(bar->CommandToIndex(999), -1);
    EXPECT_EQ(bar->GetImageList()->GetImageCount(), 7);
    // Seven more each way than the 16 by 15 picture.
    EXPECT_EQ(bar->GetButtonSize(), CSize(23, 22));

    CRect r0, r1, sep, back;
    bar->GetItemRect(0, &r0);
    bar->GetItemRect(1, &r1);
    bar->GetItemRect(2, &sep);
    bar->GetItemRect(bar->CommandToIndex(ID_BACK), &back);
    EXPECT_EQ(r0.right, r1.left);
    EXPECT_EQ(r0.Width(), 23);
    EXPECT_LT(sep.Width(), r0.Width());
    EXPECT_GT(back.Width(), r0.Width()); // room for the drop-down arrow
    CPoint pt = sep.CenterPoint();
    // A separator answers -1 minus its index, so the one at index 2 gives -3.
    EXPECT_EQ(bar->HitTest(&pt), -1 - 2); // a separator answers as such
    CRect client;
    bar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 26);

    // A missing resource fails and changes nothing.
    EXPECT_FALSE(bar->LoadToolBar(4712));
    EXPECT_EQ(bar->GetButtonCount(), 9);
}

TEST_F(ToolbarTest, ClicksSendCommandsCheckButtonsToggleAndGroupsExclude)
{
    VlSendMouseClick(bar.get(), Centre(ID_OPEN));
    EXPECT_EQ(owner.commands, (std::vector<UINT>{ID_OPEN}));

    bar->EnableButton(ID_SAVE, FALSE);
    VlSendMouseClick(bar.get(), Centre(ID_SAVE));
    EXPECT_EQ(owner.commands.size(), 1u); // disabled: nothing
    EXPECT_FALSE(bar->IsButtonEnabled(ID_SAVE));

    VlSendMouseClick(bar.get(), Centre(ID_BOLD));
    EXPECT_TRUE(bar->IsButtonChecked(ID_BOLD));
    VlSendMouseClick(bar.get(), Centre(ID_BOLD));
    EXPECT_FALSE(bar->IsButtonChecked(ID_BOLD));

    VlSendMouseClick(bar.get(), Centre(ID_LEFT));
    EXPECT_TRUE(bar->IsButtonChecked(ID_LEFT));
    VlSendMouseClick(bar.get(), Centre(ID_RIGHT));
    EXPECT_TRUE(bar->IsButtonChecked(ID_RIGHT));
    EXPECT_FALSE(bar->IsButtonChecked(ID_LEFT));
    VlSendMouseClick(bar.get(), Centre(ID_RIGHT)); // a group button stays down
    EXPECT_TRUE(bar->IsButtonChecked(ID_RIGHT));
    // Save is absent because it was disabled. The second click on Right is present although it
    // changed no state: a group button still sends its command.
    EXPECT_EQ(owner.commands, (std::vector<UINT>{ID_OPEN, ID_BOLD, ID_BOLD, ID_LEFT, ID_RIGHT, ID_RIGHT}));

    // Hidden buttons take no room and no clicks.
    CRect before;
    bar->GetItemRect(bar->CommandToIndex(ID_BOLD), &before);
    bar->HideButton(ID_SAVE);
    CRect after;
    bar->GetItemRect(bar->CommandToIndex(ID_BOLD), &after);
    // Save lies before Bold, so hiding it moves Bold left by one button width.
    EXPECT_EQ(after.left, before.left - 23);
    EXPECT_TRUE(bar->IsButtonHidden(ID_SAVE));
}

TEST_F(ToolbarTest, TheDropDownArrowAsksTheOwnerInsteadOfCommanding)
{
    CRect r;
    bar->GetItemRect(bar->CommandToIndex(ID_BACK), &r);
    // Four pixels in from the right edge lies on the arrow, which is 14 wide. The click at left +
    // 6 further down lands on the button proper.
    VlSendMouseClick(bar.get(), CPoint(r.right - 4, r.CenterPoint().y));
    EXPECT_EQ(owner.dropDowns, (std::vector<int>{ID_BACK}));
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_FALSE(bar->IsButtonPressed(ID_BACK)); // up again once the owner is done
    VlSendMouseClick(bar.get(), CPoint(r.left + 6, r.CenterPoint().y));
    EXPECT_EQ(owner.commands, (std::vector<UINT>{ID_BACK}));

    // Without separate arrows the whole button drops down.
    bar->SetExtendedStyle(0);
    // Asked again, since the button need not keep its width once the separate arrow is gone.
    bar->GetItemRect(bar->CommandToIndex(ID_BACK), &r);
    VlSendMouseClick(bar.get(), r.CenterPoint());
    EXPECT_EQ(owner.dropDowns.size(), 2u);
    EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(ToolbarTest, IdleUpdatesSetTheButtonStatesFromTheHandlers)
{
    // An empty handler is enough: the update looks at whether a command has a handler, not at what
    // it does.
    owner.MapCommand(ID_NEW, [] {});
    owner.MapCommand(ID_OPEN, [] {});
    owner.MapUpdateCommandUI(ID_OPEN, [](CCmdUI* ui) { ui->Enable(FALSE); });
    owner.MapUpdateCommandUI(ID_BOLD, [](CCmdUI* ui) { ui->SetCheck(1); });
    owner.MapUpdateCommandUI(ID_LEFT, [](CCmdUI* ui) { ui->SetRadio(TRUE); });
    owner.MapUpdateCommandUI(ID_RIGHT, [](CCmdUI* ui) { ui->SetCheck(2); });
    // What the idle loop sends to the main window's children.
    owner.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    EXPECT_TRUE(bar->IsButtonEnabled(ID_NEW));   // a handler would take it
    EXPECT_FALSE(bar->IsButtonEnabled(ID_OPEN)); // its update says no
    EXPECT_FALSE(bar->IsButtonEnabled(ID_SAVE)); // nobody handles it
    EXPECT_TRUE(bar->IsButtonChecked(ID_BOLD));
    EXPECT_TRUE(bar->IsButtonChecked(ID_LEFT));
    EXPECT_TRUE(bar->IsButtonIndeterminate(ID_RIGHT));

    // Without disabling unhandled commands, only the handlers count.
    bar->EnableButton(ID_SAVE, TRUE);
    // The pass before had disabled Save, hence the call above that enables it. With FALSE the bar
    // must leave a button without a handler as it is.
    owner.SendMessageToDescendants(WM_IDLEUPDATECMDUI, FALSE, 0, TRUE);
    EXPECT_TRUE(bar->IsButtonEnabled(ID_SAVE));
}

TEST_F(ToolbarTest, TooltipsAskTheOwnerForTheButtonUnderTheMouse)
{
    VlSendMouseMove(bar.get(), Centre(ID_SAVE));
    CToolTipCtrl* tips = bar->GetToolTips();
    ASSERT_NE(tips, nullptr);
    CString text;
    tips->GetText(text, bar.get());
    EXPECT_STREQ(text, "Tip 102");
    VlSendMouseMove(bar.get(), Centre(ID_NEW));
    // The same string is filled again, so a new answer shows that the text is fetched for each
    // button rather than kept from the first.
    tips->GetText(text, bar.get());
    EXPECT_STREQ(text, "Tip 100");
}

TEST_F(ToolbarTest, CustomisedButtonsSurviveARestart)
{
    // Customize runs this function, which makes the changes a user would make in the dialog.
    VlSetToolbarCustomizeHook([](VlToolbarCustomizer& c) {
        // Save and the separator before it go; Bold moves to the front; Save returns at the end.
        ASSERT_EQ(c.Current().size(), 9u);
        EXPECT_EQ(c.Current()[0].text, CString("New"));
        // Save at 3 goes before the separator at 2, so the first removal does not shift the
        // second. That leaves New, Open, separator, Back, Bold, Left, Right, with Bold at index 4;
        // four moves up bring it to the front.
        EXPECT_TRUE(c.Remove(3));
        EXPECT_TRUE(c.Remove(2));
        ASSERT_EQ(c.Available().size(), 2u); // a separator, and Save
        // The separator stays on offer at index 0 however many are in use, so removed buttons come
        // after it.
        EXPECT_EQ(c.Available()[1].text, CString("Save"));
        for (int i = 4; i > 0; --i)
            EXPECT_TRUE(c.MoveUp(i));
        EXPECT_FALSE(c.MoveUp(0));
        EXPECT_TRUE(c.Add(1, static_cast<int>(c.Current().size())));
        EXPECT_TRUE(c.Add(0, 1)); // a separator after Bold
        EXPECT_FALSE(c.Add(5, 0));  // no such available button
    });
    bar->Customize();
    const std::vector<int> customised = {ID_BOLD, 0, ID_NEW, ID_OPEN, 0, ID_BACK, ID_LEFT, ID_RIGHT, ID_SAVE};
    EXPECT_EQ(Ids(), customised);
    ASSERT_FALSE(owner.notes.empty());
    EXPECT_EQ(owner.notes.front(), TBN_BEGINADJUST);
    EXPECT_EQ(owner.notes.back(), TBN_ENDADJUST);
    // Two removals, four moves and two additions. The refused MoveUp and Add send no change.
    EXPECT_EQ(std::count(owner.notes.begin(), owner.notes.end(), TBN_TOOLBARCHANGE), 8);

    // Saved while the bar's window still exists, since the state is read from its buttons.
    bar->SaveState(HKEY_CURRENT_USER, "Software\\Vellory\\FrameState_4.65", "Toolbar");
    bar->DestroyWindow();
    bar.reset();
    VlRegistryReload(); // the program starts again

    Build();
    EXPECT_EQ(Ids()[0], ID_NEW); // as the resource has it, until restored
    bar->RestoreState(HKEY_CURRENT_USER, "Software\\Vellory\\FrameState_4.65", "Toolbar");
    EXPECT_EQ(Ids(), customised);
    TBBUTTON b{};
    bar->GetButton(bar->CommandToIndex(ID_BACK), &b);
    // A button comes back with its style and data, not just its id.
    EXPECT_EQ(b.fsStyle, TBSTYLE_DROPDOWN);
    EXPECT_EQ(b.dwData, ID_BACK_MENU);
    bar->GetButton(bar->CommandToIndex(ID_SAVE), &b);
    EXPECT_EQ(b.iBitmap, 2); // its own picture still
}

TEST_F(ToolbarTest, AMissingOrDamagedStateLeavesTheButtonsAlone)
{
    const std::vector<int> loaded = Ids();
    bar->RestoreState(HKEY_CURRENT_USER, "Software\\Vellory\\Nothing", "Toolbar");
    EXPECT_EQ(Ids(), loaded);

    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Vellory\\Damaged", &key), ERROR_SUCCESS);
    const struct {
        const char* name;
        // Each value breaks one rule of the stored form. Magic and Version hold a count of 0, so
        // accepting either would empty the bar and show up in Ids. Count claims 0x7FFFFFFF buttons
        // with no bytes behind them, and Cut promises one button but has 3 of its 14 bytes.
        std::vector<BYTE> bytes;
    } cases[] = {
        {"Short", {'V', 'L', 'T'}},
        {"Magic", {'X', 'L', 'T', 'B', 1, 0, 0, 0, 0, 0, 0, 0}},
        {"Version", {'V', 'L', 'T', 'B', 2, 0, 0, 0, 0, 0, 0, 0}},
        {"Count", {'V', 'L', 'T', 'B', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"Cut", {'V', 'L', 'T', 'B', 1, 0, 0, 0, 1, 0, 0, 0, 100, 0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RegSetValueEx(key, c.name, 0, REG_BINARY, c.bytes.data(), static_cast<DWORD>(c.bytes.size())),
                  ERROR_SUCCESS);
        // The same bar goes through every case, so a state wrongly taken would also upset the
        // cases after it.
        bar->RestoreState(HKEY_CURRENT_USER, "Software\\Vellory\\Damaged", c.name);
        EXPECT_EQ(Ids(), loaded) << c.name;
    }
    const char text[] = "not binary";
    // The value exists but is text, so its type alone must be enough to refuse it.
    RegSetValueEx(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    bar->RestoreState(HKEY_CURRENT_USER, "Software\\Vellory\\Damaged", "Text");
    EXPECT_EQ(Ids(), loaded);
    RegCloseKey(key);
}

// A stored state in the form the bar saves: "VLTB", version 1, the count, then per button
// its command id, image, state, style and data, little-endian.
struct StoredButton {
    DWORD id;
    // For a separator this field holds its width in pixels instead of a picture.
    DWORD image;
    BYTE state;
    BYTE style;
};
// Builds the bytes of a stored state: a 12-byte header, then 14 bytes a button. The count is
// passed apart from the list, so the caller must keep the two in step.
std::vector<BYTE> StoredState(const std::vector<StoredButton>& buttons, DWORD count)
{
    std::vector<BYTE> out = {'V', 'L', 'T', 'B', 1, 0, 0, 0};
    auto put32 = [&out](DWORD v) {
        // Lowest byte first: 0x10000 goes out as 0, 0, 1, 0.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<BYTE>(v >> (8 * i)));
    };
    put32(count);
    for (const StoredButton& b : buttons) {
        put32(b.id);
        put32(b.image);
        out.push_back(b.state);
        out.push_back(b.style);
        put32(0);
    }
    return out;
}

// Every stored field is range-checked: two separators 0x7FFFFFF0 wide once overflowed the
// bar's layout.
TEST_F(ToolbarTest, AStoredStateWithValuesOutOfRangeLeavesTheButtonsAlone)
{
    const std::vector<int> loaded = Ids();
    const StoredButton newButton{ID_NEW, 0, TBSTATE_ENABLED, 0};
    const StoredButton wide{0, 0x7FFFFFF0u, 0, TBSTYLE_SEP};
    const struct {
        const char* name;
        // Several limits are tried one step beyond: 1025 for a separator's width, 0x10000 for a
        // command or an image. The valid first button in the separator cases shows that one bad
        // entry must reject the whole state, not just itself.
        std::vector<StoredButton> buttons;
    } cases[] = {
        {"WideSeparators", {newButton, wide, wide, newButton}},
        {"SeparatorBeyondTheLimit", {newButton, {0, 1025, 0, TBSTYLE_SEP}}},
        {"NegativeSeparator", {newButton, {0, 0xFFFFFFFFu, 0, TBSTYLE_SEP}}},
        {"NegativeCommand", {{0xFFFFFFFFu, 0, TBSTATE_ENABLED, 0}}},
        {"CommandBeyondAWord", {{0x10000, 0, TBSTATE_ENABLED, 0}}},
        {"ImageBeyondTheLimit", {{ID_NEW, 0x10000, TBSTATE_ENABLED, 0}}},
        {"ImageFarBelowZero", {{ID_NEW, 0x80000000u, TBSTATE_ENABLED, 0}}},
        {"UnknownState", {{ID_NEW, 0, 0x80, 0}}},
        {"UnknownStyle", {{ID_NEW, 0, TBSTATE_ENABLED, 0x40}}},
    };
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Vellory\\OutOfRange", &key), ERROR_SUCCESS);
    for (const auto& c : cases) {
        // Here the count agrees with the list, so a refusal can come only from the values
        // themselves.
        const std::vector<BYTE> bytes = StoredState(c.buttons, static_cast<DWORD>(c.buttons.size()));
        ASSERT_EQ(RegSetValueEx(key, c.name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        bar->RestoreState(HKEY_CURRENT_USER, "Software\\Vellory\\OutOfRange", c.name);
        EXPECT_EQ(Ids(), loaded) << c.name;
    }
    // More buttons than any bar holds, each of them sound.
    const std::vector<StoredButton> many(1025, newButton);
    // 12 + 1025 * 14 makes 14,362 bytes, as long as the header promises, so the count is the one
    // thing to object to.
    const std::vector<BYTE> bytes = StoredState(many, 1025);
    ASSERT_EQ(RegSetValueEx(key, "Many", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    bar->RestoreState(HKEY_CURRENT_USER, "Software\\Vellory\\OutOfRange", "Many");
    EXPECT_EQ(Ids(), loaded);

    // The widest separator allowed is taken as stored, with "no image" on a button.
    const std::vector<BYTE> sound =
        StoredState({{ID_NEW, 0xFFFFFFFEu, TBSTATE_ENABLED, 0}, {0, 1024, 0, TBSTYLE_SEP}, newButton}, 3);
    // 0xFFFFFFFE is -2 as a signed number, so a negative image is not wrong in itself; 0x80000000
    // above is refused.
    ASSERT_EQ(RegSetValueEx(key, "Sound", 0, REG_BINARY, sound.data(), static_cast<DWORD>(sound.size())),
              ERROR_SUCCESS);
    bar->RestoreState(HKEY_CURRENT_USER, "Software\\Vellory\\OutOfRange", "Sound");
    // The stored list replaces the nine loaded buttons, and the same command may appear twice in
    // it.
    EXPECT_EQ(Ids(), (std::vector<int>{ID_NEW, 0, ID_NEW}));
    CRect sep;
    bar->GetItemRect(1, &sep);
    EXPECT_EQ(sep.Width(), 1024);
    RegCloseKey(key);
}

// Separators made wide through the bar's own calls are drawn at most 1024 wide, and the
// buttons after them keep sound places.
TEST_F(ToolbarTest, HugeSeparatorWidthsDoNotOverflowTheLayout)
{
    // Indexes 2 and 4 are the separators. Both have id 0, so they must be addressed by index,
    // which TBIF_BYINDEX asks for.
    for (int index : {2, 4}) {
        TBBUTTONINFO info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_BYINDEX | TBIF_IMAGE;
        // For a separator the image field is its width. Two of this size add up to more than a
        // 32-bit int can hold.
        info.iImage = 0x7FFFFFF0;
        ASSERT_TRUE(bar->CToolBarCtrl::SetButtonInfo(static_cast<UINT>(index), &info));
    }
    CRect first, sep, last;
    bar->GetItemRect(0, &first);
    bar->GetItemRect(2, &sep);
    bar->GetItemRect(bar->GetButtonCount() - 1, &last);
    EXPECT_EQ(sep.Width(), 1024);
    // New, Open, 1024, Save, 1024, then Back (with its arrow), Bold and Left before Right.
    EXPECT_EQ(last.left, first.left + 23 + 23 + 1024 + 23 + 1024 + (23 + 14) + 23 + 23);
    EXPECT_EQ(last.Width(), 23);
}

TEST_F(ToolbarTest, AFloatingBarRefusesInsertAndDeleteAndResetRestoresTheOwnersSet)
{
    VlSetToolbarCustomizeHook([this](VlToolbarCustomizer& c) {
        owner.floating = true;
        // CanDelete and Remove depend on the owner's answer to TBN_QUERYDELETE, and Add on its
        // answer to TBN_QUERYINSERT. All are refused while floating is set.
        EXPECT_FALSE(c.CanDelete(0));
        EXPECT_FALSE(c.Remove(0));
        EXPECT_FALSE(c.Add(0, 0));
        owner.floating = false;
        // Index 0 twice takes New and then Open, because the list closes up after the first
        // removal.
        EXPECT_TRUE(c.Remove(0));
        EXPECT_TRUE(c.Remove(0));
        // The owner rebuilds the bar from kDefs on TBN_RESET, and the customiser's lists must then
        // follow the bar's new contents.
        c.Reset();
        EXPECT_EQ(c.Current().size(), std::size(kDefs));
        EXPECT_EQ(c.Available().size(), 1u); // only the separator
    });
    bar->Customize();
    EXPECT_EQ(Ids(), (std::vector<int>{ID_NEW, ID_OPEN, 0, ID_SAVE, 0, ID_BACK, ID_BOLD, ID_LEFT, ID_RIGHT}));
    EXPECT_NE(std::find(owner.notes.begin(), owner.notes.end(), TBN_RESET), owner.notes.end());
}

TEST_F(ToolbarTest, GrabbedToPngShowsThePictures)
{
    // One checked and one disabled button, so that the grab also runs the drawing of those states.
    bar->CheckButton(ID_BOLD);
    bar->EnableButton(ID_OPEN, FALSE);
    const std::string path = ::testing::TempDir() + "toolbar.png";
    ASSERT_TRUE(VlGrabWindowToPng(bar.get(), path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    CRect r;
    bar->GetItemRect(0, &r);
    // The first picture's red square sits in the middle of the first button; the grey
    // around it is not drawn (it shows the face).
    const CPoint c = r.CenterPoint();
    EXPECT_EQ(px[static_cast<size_t>(c.y * w + c.x)], RGB(200, 0, 0));
    // A 16 by 15 picture centred in a 23 by 22 button starts 3 pixels in from the left and the
    // top. This point is therefore in the picture's grey margin, and would be RGB(192, 192, 192)
    // if that grey were drawn.
    EXPECT_NE(px[static_cast<size_t>((r.top + 3) * w + r.left + 4)], RGB(192, 192, 192));
}

// The toolbar in the frame's slot along its top: the frame's width, its own height, the
// frame's command routing for its clicks and its idle updates.
TEST(ToolbarInFrameTest, DockedBarTakesTheFrameWidthAndItsCommandsRoute)
{
    // Declared before the frame and the bar, so the resource is withdrawn after both have gone.
    Fixture fixture;
    VlEnsureGuiEngine();
    CFrameWnd frame;
    // The frame lives on the stack, so it must not delete itself when its window is destroyed.
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create(nullptr, "Vellory", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300)));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT));
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_BAR));
    frame.DockControlBar(&bar);
    frame.RecalcLayout();

    CRect client, barRect;
    frame.GetClientRect(&client);
    bar.GetWindowRect(&barRect);
    // Puts the bar's rectangle in the frame's client coordinates, which the comparisons and the
    // pixel lookups below rely on.
    frame.ScreenToClient(&barRect);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(barRect.Height(), 26);
    EXPECT_GE(frame.GetViewArea().top, barRect.bottom);

    int opened = 0;
    frame.MapCommand(ID_OPEN, [&opened] { ++opened; });
    frame.MapCommand(ID_NEW, [] {});
    frame.MapUpdateCommandUI(ID_NEW, [](CCmdUI* ui) { ui->Enable(FALSE); });
    // What the idle loop sends the main window and its children.
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    // New has a command handler too, so this shows that the update handler has the last word.
    EXPECT_FALSE(bar.IsButtonEnabled(ID_NEW));
    EXPECT_TRUE(bar.IsButtonEnabled(ID_OPEN));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_SAVE)); // no handler anywhere on the route

    CRect r;
    bar.GetItemRect(bar.CommandToIndex(ID_OPEN), &r);
    VlSendMouseClick(&bar, r.CenterPoint());
    EXPECT_EQ(opened, 1);

    // On screen the bar's pictures stand at the frame's top: inside the Open button some
    // pixels are not the button face, and the bar's empty end is all face.
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlGrabWindowPixels(&frame, w, h, px));
    CRect open;
    bar.GetItemRect(bar.CommandToIndex(ID_OPEN), &open);
    // GetItemRect answers in the bar's coordinates; adding the bar's corner gives the place in the
    // frame's picture.
    open.OffsetRect(barRect.TopLeft());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int drawn = 0;
    for (int y = open.top; y < open.bottom; ++y)
        for (int x = open.left; x < open.right; ++x)
            drawn += px[static_cast<size_t>(y * w + x)] != face;
    EXPECT_GT(drawn, 10);
    // Right is one past the last column, so this is inside the bar. Seven buttons, an arrow and
    // two narrow separators end far to the left of it.
    const CPoint end(barRect.right - 4, barRect.CenterPoint().y);
    EXPECT_EQ(px[static_cast<size_t>(end.y * w + end.x)], face);
    // Destroyed while the bar object still exists, because the bar's window goes with the frame's.
    frame.DestroyWindow();
}

} // namespace
