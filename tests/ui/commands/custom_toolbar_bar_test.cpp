/*
 * Runs a customisable toolbar in a real frame window, from a toolbar resource built in memory.
 * Each test opens the frame and bar, changes the buttons through a hook that is handed the
 * customiser, and reads back the command ids in their order. Closing the bar saves its layout, so
 * closing, reloading the registry store and opening again stands for a restart. Each test gets its
 * own configuration folder, which keeps a saved layout from reaching the next one.
 */
#include "platform/windows/app.h"
#include "platform/drawing/dib.h"
#include "platform/docview/docview.h"
#include "platform/files/registry.h"
#include "platform/resources/resources.h"
#include "platform/testing/testing.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "ui/commands/custom_toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT IDR_BAR = 4811;
constexpr UINT ID_NEW = 9201, ID_OPEN = 9202, ID_SAVE = 9203, ID_BACK = 9204, ID_PRINT = 9205, ID_BACK_MENU = 9206;
const char* const kSubKey = "Software\\Quenmar\\Vellory\\FrameState_4.65";

// The toolbar resource with every button and its five pictures.
struct BarResource {
    // Vectors of 32-bit values keep the resource data aligned for the structures read from it. The
    // registered table points into them, so they must not be resized or moved while it is
    // registered.
    std::vector<std::uint32_t> toolbar, bitmap;
    VlResourceEntry table[2];
    BarResource()
    {
        const std::vector<WORD> ids = {ID_NEW, ID_OPEN, 0, ID_SAVE, ID_PRINT, 0, ID_BACK};
        // The header holds a version, the picture width and height, and the number of entries.
        // That number is 7, as the zeros for separators count too.
        std::vector<WORD> words = {1, 16, 15, static_cast<WORD>(ids.size())};
        words.insert(words.end(), ids.begin(), ids.end());
        // Rounds up to whole 32-bit units: 11 words are 22 bytes, which need 6 units. The table
        // still gives the exact 22 bytes.
        toolbar.resize((words.size() * 2 + 3) / 4);
        std::memcpy(toolbar.data(), words.data(), words.size() * 2);
        const int images = 5, w = 16 * images, h = 15, row = VlDibRowBytes(w, 24);
        std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(row * h));
        BITMAPINFOHEADER hdr{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        std::memcpy(dib.data(), &hdr, sizeof(hdr));
        const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(160, 0, 160), RGB(0, 160, 160)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Each 16-pixel cell has a coloured block 10 wide and 9 high, with grey around it.
                // At x = 20 the cell is 20 / 16 = 1 and the column in it is 4, so rows 3 to 11 are
                // green. The margin is 3 rows above and below, so the order in which rows are
                // stored doesn't matter.
                const bool inside = x % 16 >= 3 && x % 16 < 13 && y >= 3 && y < 12;
                const COLORREF c = inside ? colours[x / 16] : RGB(192, 192, 192);
                BYTE* p = dib.data() + sizeof(hdr) + static_cast<size_t>(y * row + x * 3);
                // A 24-bit bitmap stores blue first, then green, then red.
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
            }
        bitmap.resize((dib.size() + 3) / 4);
        std::memcpy(bitmap.data(), dib.data(), dib.size());
        table[0] = VlResourceEntry{nullptr, 241, nullptr, static_cast<WORD>(IDR_BAR), 0x0409,
                                   reinterpret_cast<const BYTE*>(toolbar.data()), words.size() * 2};
        // The bitmap is registered under the same id as the toolbar, since LoadToolBar is given
        // only that one id.
        table[1] = VlResourceEntry{nullptr, 2, nullptr, static_cast<WORD>(IDR_BAR), 0x0409,
                                   reinterpret_cast<const BYTE*>(bitmap.data()), dib.size()};
        VlRegisterResourceTable(table, 2);
    }
    // Runs before the vectors are destroyed, so the table is withdrawn while its pointers are
    // still valid.
    ~BarResource() { VlUnregisterResourceTable(table); }
};

const TOOLBUTTONDEF kDefs[] = {{ID_NEW, 0, 0},    {ID_OPEN, 0, 0},  {0, kToolButtonSeparator, 0},
                               {ID_SAVE, 0, 0},   {ID_PRINT, 0, 0}, {0, kToolButtonSeparator, 0},
                               {ID_BACK, kToolButtonDropDown, ID_BACK_MENU}};
// The closing 0 ends the list and isn't stored: the bar reports two hidden ids although three
// entries are passed.
const UINT kHidden[] = {ID_SAVE, ID_PRINT, 0};

class CustomToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        std::string config = std::string(tmp ? tmp : "/tmp") + "/ui-custom-bar-" + std::to_string(++counter);
        // The folder has to be set before the reload below, so that the store is read from this
        // test's folder and not the previous one's.
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlEnsureGuiEngine();
        VlRegistryReload();
    }
    void TearDown() override
    {
        VlSetToolbarCustomizeHook(nullptr);
        // Closing saves the bar's layout, so it comes before the reload, while this test's folder
        // is still the one in use.
        Close();
        VlRegistryReload();
    }

    // What the main frame does at start.
    void Open(bool firstRun)
    {
        m_frame = std::make_unique<CFrameWnd>();
        // The unique_ptr owns the frame. If the frame also deleted itself when its window is
        // destroyed, it would be freed twice.
        m_frame->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_frame->Create(nullptr, "Vellory", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 200)));
        m_bar = std::make_unique<CCustomToolBar>();
        ASSERT_TRUE(m_bar->CreateEx(m_frame.get(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CCS_ADJUSTABLE));
        m_bar->SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
        ASSERT_TRUE(m_bar->LoadToolBar(IDR_BAR));
        m_bar->SetButtonDefinitions(kDefs, static_cast<int>(std::size(kDefs)));
        m_bar->SetHiddenButtons(kHidden, static_cast<int>(std::size(kHidden)));
        // The key must be known before RestoreState can look for a saved layout, and the buttons
        // must be loaded and described before one can be applied to them.
        m_bar->SetStateKey(kSubKey, "Toolbar");
        m_bar->RestoreState();
        m_frame->DockControlBar(m_bar.get());
        // Done only on a first run. After a restart the user's layout must win: here it would
        // otherwise lose Print, which is on the hidden list but was added by hand.
        if (firstRun)
            m_bar->RemoveHiddenButtons();
        m_frame->RecalcLayout();
    }
    void Close()
    {
        // The bar goes before the frame that contains it. The null checks let a test close early,
        // as TearDown then calls this again and finds nothing to do.
        if (m_bar)
            m_bar->DestroyWindow();
        m_bar.reset();
        if (m_frame)
            m_frame->DestroyWindow();
        m_frame.reset();
    }
    std::vector<int> Ids() const
    {
        // Separators come out as 0, so the list shows where the groups divide as well as the order
        // of the buttons.
        std::vector<int> ids;
        for (int i = 0; i < m_bar->GetButtonCount(); ++i) {
            TBBUTTON b{};
            m_bar->GetButton(i, &b);
            ids.push_back(b.idCommand);
        }
        return ids;
    }

    // Declared first, so it is built before the bar loads from it and destroyed after the bar and
    // frame are gone.
    BarResource m_resource;
    std::unique_ptr<CFrameWnd> m_frame;
    std::unique_ptr<CCustomToolBar> m_bar;
};

TEST_F(CustomToolBarTest, ButtonListFollowsTheDefinitions)
{
    Open(true);
    const std::vector<TBBUTTON>& list = m_bar->GetButtonList();
    ASSERT_EQ(list.size(), std::size(kDefs));
    // Pictures are numbered over real buttons only: Save is the fourth entry but has picture 2.
    // Separators carry 0.
    const int images[] = {0, 1, 0, 2, 3, 0, 4};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].iBitmap, images[i]) << i;
        EXPECT_EQ(list[i].fsState, TBSTATE_ENABLED);
        EXPECT_EQ(list[i].iString, -1);
    }
    EXPECT_EQ(list[6].dwData, ID_BACK_MENU);
    EXPECT_EQ(list[0].dwData, 0u);
    EXPECT_EQ(m_bar->GetHiddenButtons(), (std::vector<UINT>{ID_SAVE, ID_PRINT}));
    // The drop-down is switched on for the button already on the toolbar.
    TBBUTTON b{};
    // Looked up by command because positions differ from the table: with the hidden buttons gone,
    // Back is at 3 and not at 6.
    m_bar->GetButton(m_bar->CommandToIndex(ID_BACK), &b);
    EXPECT_TRUE(b.fsStyle & TBSTYLE_DROPDOWN);
    EXPECT_EQ(b.dwData, ID_BACK_MENU);
}

TEST_F(CustomToolBarTest, FirstRunLeavesHiddenOffAndCustomisedSetSurvivesARestart)
{
    Open(true);
    // Save and Print gone, and the separator that then followed another one.
    EXPECT_EQ(Ids(), (std::vector<int>{ID_NEW, ID_OPEN, 0, ID_BACK}));

    VlSetToolbarCustomizeHook([](VlToolbarCustomizer& c) {
        // A failed ASSERT inside the hook leaves only the hook; the test itself goes on after
        // Customize.
        ASSERT_EQ(c.Available().size(), 3u); // a separator, Save and Print
        EXPECT_TRUE(c.Remove(0));            // New goes
        EXPECT_TRUE(c.Add(3, 0));            // Print (available: separator, New, Save, Print)
        EXPECT_TRUE(c.CanInsertAt(0));
    });
    m_bar->Customize();
    // Print was inserted at 0, the place New had just left, so the rest keep their order.
    const std::vector<int> customised = {ID_PRINT, ID_OPEN, 0, ID_BACK};
    EXPECT_EQ(Ids(), customised);
    Close(); // saves

    VlRegistryReload(); // the program starts again
    Open(false);
    EXPECT_EQ(Ids(), customised);
    TBBUTTON b{};
    m_bar->GetButton(m_bar->CommandToIndex(ID_PRINT), &b);
    // The picture number must still be the one from the table. Numbering the restored buttons from
    // the left would give Print 0.
    EXPECT_EQ(b.iBitmap, 3);

    // On screen the first button shows the Print picture: not the face, and not what the
    // Open button beside it shows.
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlGrabWindowPixels(m_bar.get(), w, h, px));
    auto picture = [&](int id) {
        CRect r;
        m_bar->GetItemRect(m_bar->CommandToIndex(id), &r);
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(px[static_cast<size_t>(y * w + x)]);
        return out;
    };
    const std::vector<COLORREF> print = picture(ID_PRINT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The coloured block alone has 90 pixels, so 10 is a loose floor that an empty button face
    // can't reach.
    EXPECT_GT(std::count_if(print.begin(), print.end(), [face](COLORREF c) { return c != face; }), 10);
    EXPECT_NE(print, picture(ID_OPEN));
}

TEST_F(CustomToolBarTest, ResetGivesAllButTheHiddenAndFloatingRefusesChanges)
{
    Open(true);
    VlSetToolbarCustomizeHook([](VlToolbarCustomizer& c) {
        EXPECT_TRUE(c.Remove(0));
        // The list closes up after each removal, so index 0 is New the first time and Open the
        // second.
        EXPECT_TRUE(c.Remove(0));
        c.Reset();
    });
    m_bar->Customize();
    EXPECT_EQ(Ids(), (std::vector<int>{ID_NEW, ID_OPEN, 0, ID_BACK}));

    // Inserting at 0 is accepted while the bar is docked, as the test above shows, so the refusal
    // comes from floating.
    m_bar->SetFloating(TRUE);
    VlSetToolbarCustomizeHook([](VlToolbarCustomizer& c) {
        EXPECT_FALSE(c.CanInsertAt(0));
        EXPECT_FALSE(c.CanDelete(0));
    });
    m_bar->Customize();
}

TEST_F(CustomToolBarTest, NamesOfButtonsInTheDialogComeFromTheTable)
{
    Open(true);
    NMTOOLBAR nm{};
    // Left unset on purpose: the later comparison with "" then holds only if the handler writes
    // the end of the string itself.
    char text[16];
    nm.hdr.hwndFrom = m_bar->GetSafeHwnd();
    nm.hdr.code = TBN_GETBUTTONINFO;
    nm.pszText = text;
    nm.cchText = sizeof text;
    // The index counts through the whole button table, hidden ones and separators included, so 6
    // is Back wherever the bar shows it.
    nm.iItem = 6;
    LRESULT r = 0;
    EXPECT_TRUE(m_bar->OnChildNotify(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm), &r));
    EXPECT_EQ(r, TRUE);
    EXPECT_EQ(nm.tbButton.idCommand, static_cast<int>(ID_BACK));
    EXPECT_STREQ(text, ""); // no registered menu text
    // One past the last of the 7 entries. The message still counts as handled, but its result is
    // FALSE, which tells the sender that there are no more buttons.
    nm.iItem = 7;
    EXPECT_TRUE(m_bar->OnChildNotify(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm), &r));
    EXPECT_EQ(r, FALSE);
}

} // namespace
