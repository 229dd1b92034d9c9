// Owner-drawn menu items show the icons of their commands from a toolbar bitmap in the
// system colours: masked where the bitmap shows the button face, embossed when greyed.
#include "core/desktop/shared_drawing.h"
#include "platform/windows/app.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/imagelist.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/commands/menu_ex.h"
#include "ui/commands/menu_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kToolbar = 5101;
constexpr int kRowBytes = 16; // 32 pixels of 4 bits

// Two 16 x 15 icons on light grey (the button face once mapped), each with a red square
// from (5, 4) to (10, 9) and a black line along row 12.
std::vector<BYTE> ToolbarBitmap()
{
    std::vector<BYTE> out(40 + 64 + kRowBytes * 15);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = 32;
    h.biHeight = -15; // top row first
    h.biPlanes = 1;
    h.biBitCount = 4;
    std::memcpy(out.data(), &h, 40);
    const DWORD table[16] = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xFF0000};
    std::memcpy(out.data() + 40, table, 64);
    BYTE* bits = out.data() + 104;
    auto set = [&](int x, int y, int index) {
        BYTE& b = bits[y * kRowBytes + x / 2];
        b = static_cast<BYTE>((x % 2) ? ((b & 0xF0) | index) : ((b & 0x0F) | (index << 4)));
    };
    for (int icon = 0; icon < 2; ++icon)
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x) {
                int index = 2;
                if (x >= 5 && x <= 10 && y >= 4 && y <= 9)
                    index = 4;
                else if (y == 12 && x >= 2 && x <= 13)
                    index = 0;
                set(icon * 16 + x, y, index);
            }
    return out;
}

const BYTE kToolbarCommands[] = {1, 0, 16, 0, 15, 0, 3, 0, 0xE9, 0x03, 0, 0, 0xEA, 0x03}; // 1001, sep, 1002

TEST(MenuIcons, ItemsShowTheirIconsMaskedAndGreyedIconsEmbossed)
{
    VlEnsureGuiEngine();
    RefreshSystemColors();
    InstallMenuIconLayer();
    static std::vector<BYTE> bitmap = ToolbarBitmap();
    alignas(4) static BYTE commands[sizeof(kToolbarCommands)];
    std::memcpy(commands, kToolbarCommands, sizeof(commands));
    const VlResourceEntry table[] = {{nullptr, 2, nullptr, kToolbar, 0x0409, bitmap.data(), bitmap.size()},
                                     {nullptr, 241, nullptr, kToolbar, 0x0409, commands, sizeof(commands)}};
    VlRegisterResourceTable(table, 2);
    RegisterMenuIconBitmap(kToolbar);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Owner", "", WS_POPUP, 0, 0, 60, 60, nullptr, nullptr));
    CPopupMenuEx menu;
    menu.AppendItem(0, 1001, "&Red square");
    menu.AppendItem(MF_GRAYED, 1002, "&Grey square");
    menu.AppendItem(0, 1003, "&No icon");
    const char* dir = std::getenv("VELLORY_TEST_TMP");
    const std::string path = std::string(dir ? dir : "/tmp") + "/menu_icons.png";
    ASSERT_TRUE(VlGrabMenuToPng(&menu, &owner, path.c_str()));
    VlUnregisterResourceTable(table);
    EXPECT_EQ(menu.m_items[0]->m_nIconIndex, 0);
    EXPECT_EQ(menu.m_items[1]->m_nIconIndex, 1);
    EXPECT_EQ(menu.m_items[2]->m_nIconIndex, -1);

    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * width + x)]; };
    const int rowH = vl_max(GetSystemMetrics(SM_CYMENU), kMenuIconHeight + 4);
    const int b = vl_max((rowH - 4 - kMenuIconHeight) / 2, 0);
    const int ix = 2 + 2;
    auto iy = [&](int row) { return 2 + row * rowH + b + 2; };

    // Enabled: the red square and the black line; the face colour is see-through.
    EXPECT_EQ(at(ix + 7, iy(0) + 6), RGB(255, 0, 0));
    EXPECT_EQ(at(ix + 7, iy(0) + 12), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(at(ix + 0, iy(0) + 0), GetSysColor(COLOR_MENU));
    // Greyed: no red; the shape in the shadow colour, its highlight copy one pixel down
    // and right, the button face around it.
    for (int y = 0; y < kMenuIconHeight; ++y)
        for (int x = 0; x < kMenuIconWidth; ++x)
            ASSERT_NE(at(ix + x, iy(1) + y), RGB(255, 0, 0)) << x << "," << y;
    EXPECT_EQ(at(ix + 7, iy(1) + 6), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(ix + 11, iy(1) + 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(ix + 0, iy(1) + 0), GetSysColor(COLOR_BTNFACE));
    // The item without an icon has none.
    for (int y = 0; y < kMenuIconHeight; ++y)
        for (int x = 0; x < kMenuIconWidth; ++x)
            ASSERT_EQ(at(ix + x, iy(2) + y), GetSysColor(COLOR_MENU)) << x << "," << y;
    owner.DestroyWindow();
}

TEST(MenuIcons, MissingBitmapGivesNoImageList)
{
    EXPECT_EQ(MakeMenuIconImageList(5199), nullptr);
    DrawMenuIcon(nullptr, 0, nullptr, 0, 0, false); // nothing to draw, nothing happens
}

} // namespace

#include "platform/menus/menubar.h"

namespace {

// The main menu of a frame: owner-drawn submenu items on the menu bar, labels centred,
// no icon column.
TEST(MenuIcons, OwnerDrawnMenuBarShowsItsLabels)
{
    VlEnsureGuiEngine();
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, "VlFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 240, 120, nullptr,
                               nullptr));
    CMenuEx bar;
    ASSERT_TRUE(bar.CreateMenu());
    bar.m_bMenuBar = TRUE;
    auto* file = new CPopupMenuEx;
    file->AppendItem(0, 101, "&Open");
    auto* help = new CPopupMenuEx;
    help->AppendItem(0, 201, "&About");
    ASSERT_TRUE(bar.AppendSubMenu(0, file, "&File"));
    ASSERT_TRUE(bar.AppendSubMenu(0, help, "&Help"));
    frame.SetMenu(&bar);
    CRect fileRect, helpRect;
    ASSERT_TRUE(GetMenuItemRect(frame.m_hWnd, bar.m_hMenu, 0, &fileRect));
    ASSERT_TRUE(GetMenuItemRect(frame.m_hWnd, bar.m_hMenu, 1, &helpRect));
    EXPECT_EQ(helpRect.left, fileRect.right);

    const char* dir = std::getenv("VELLORY_TEST_TMP");
    const std::string path = std::string(dir ? dir : "/tmp") + "/menubar_ex.png";
    ASSERT_TRUE(VlGrabWindowToPng(&frame, path.c_str()));
    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    CRect window;
    frame.GetWindowRect(&window);
    for (const CRect& r : {fileRect, helpRect}) {
        int ink = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ink += px[static_cast<size_t>((y - window.top) * width + (x - window.left))] ==
                       GetSysColor(COLOR_MENUTEXT);
        EXPECT_GT(ink, 10);
    }
    frame.SetMenu(nullptr);
    frame.DestroyWindow();
}

} // namespace
