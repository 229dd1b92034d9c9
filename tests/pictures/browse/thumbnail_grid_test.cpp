// The thumbnail grid: its arithmetic (cell size from the settings, rows and columns, the
// keys), and in a window the mouse (selecting, clearing, the size grip), the double click
// that chooses, what it draws, and that painting twice opens no file twice.
#include "pictures/browse/thumbnail_grid.h"

#include "core/files/paths.h"
#include "pictures/picture_cache.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/files/registry.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "tests/pictures/picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

RGBQUAD Stripes(int x, int)
{
    return x % 2 ? RGBQUAD{200, 40, 40, 0} : RGBQUAD{40, 160, 40, 0};
}

// n small bitmaps named p00.bmp, p01.bmp...; every fourth one a PNG, to see PNG listed.
void WritePictures(const fixtures::TempFolder& folder, int n)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 8, 6, Stripes);
    for (int i = 0; i < n; ++i) {
        char name[16];
        const bool png = i % 4 == 3;
        std::snprintf(name, sizeof name, "p%02d.%s", i, png ? "png" : "bmp");
        ASSERT_TRUE(fixtures::WriteBytes(folder.Path(name),
                                         fixtures::SaveToBytes(image, png ? CImageFile::PNG : CImageFile::BMP)));
    }
}

class CCommandRecorder : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(static_cast<int>(LOWORD(wParam)));
        controls.push_back(lParam);
        return TRUE;
    }
    std::vector<int> commands;
    std::vector<LPARAM> controls;
};

class ThumbnailGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        static int counter = 0;
        const std::string config =
            std::string(std::getenv("VELLORY_TEST_TMP")) + "/grid-settings-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlRegistryReload();
        m_app.SetRegistryKey("Quenmar", "Vellory");
        ASSERT_TRUE(m_parent.CreateEx(0, "VelloryTest", "Grid", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        ClearPictureCache();
        VlRegistryReload();
    }
    // A grid showing the folder whose client area is the given size (the scroll bar, when
    // the pictures need one, comes on top).
    CThumbnailGrid* MakeGrid(int width, int height, const CString& folder = CString())
    {
        auto* grid = new CThumbnailGrid;
        grid->m_bAutoDelete = TRUE;
        EXPECT_TRUE(grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &m_parent, 5));
        if (!folder.IsEmpty())
            grid->SetFolder(folder);
        CRect client, window;
        grid->GetClientRect(&client);
        grid->GetWindowRect(&window);
        grid->MoveWindow(0, 0, width + window.Width() - client.Width(), height + window.Height() - client.Height());
        return grid;
    }
    static CString FolderOf(const fixtures::TempFolder& folder) { return PathFolderPart(folder.Path("x")); }
    void Click(CWnd* grid, UINT message, int x, int y) { grid->SendMessage(message, MK_LBUTTON, MAKELPARAM(x, y)); }

    CWinApp m_app{"Vellory"};
    CCommandRecorder m_parent;
};

} // namespace

TEST(ThumbnailGridArithmetic, TheCellSizeComesFromTheSettingsWithinItsLimits)
{
    struct Case {
        int x, y;
        CSize expected;
    };
    const Case cases[] = {
        {10, 500, {30, 500}}, {-1, 500, {120, 120}}, {500, -1, {120, 120}}, {-1, -1, {120, 120}},
        {30, 31, {30, 31}},   {0, 29, {30, 30}},     {200, 150, {200, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CThumbnailGrid::CellSizeFromSettings(c.x, c.y), c.expected) << c.x << " x " << c.y;
}

TEST(ThumbnailGridArithmetic, RowsAndColumnsOfTheClientArea)
{
    struct Case {
        CSize client, cell;
        int count;
        int columns, fullRows, visibleRows, maxTopRow;
    };
    const Case cases[] = {
        // 25 pictures in 4 columns with 2 full rows: 7 rows, the last top row is 5.
        {{480, 240}, {120, 120}, 25, 4, 2, 2, 5},
        {{500, 300}, {120, 120}, 25, 4, 2, 3, 5},
        // Narrower than one cell: still one column; lower than one cell: one full row.
        {{100, 100}, {120, 120}, 3, 1, 1, 1, 2},
        {{700, 80}, {120, 120}, 3, 5, 1, 1, 0},
        {{480, 240}, {120, 120}, 0, 4, 2, 2, 0},
        {{480, 240}, {30, 500}, 40, 16, 1, 1, 2},
    };
    for (const Case& c : cases) {
        const CThumbnailGrid::Layout l = CThumbnailGrid::ComputeLayout(c.client, c.cell, c.count);
        EXPECT_EQ(l.columns, c.columns) << c.client.cx << " x " << c.client.cy;
        EXPECT_EQ(l.fullRows, c.fullRows) << c.client.cx << " x " << c.client.cy;
        EXPECT_EQ(l.visibleRows, c.visibleRows) << c.client.cx << " x " << c.client.cy;
        EXPECT_EQ(l.maxTopRow, c.maxTopRow) << c.client.cx << " x " << c.client.cy;
    }
}

TEST(ThumbnailGridArithmetic, KeysMoveTheSelectionByTheTable)
{
    // 25 pictures in 4 columns, 2 full rows.
    struct Case {
        UINT key;
        bool ctrl;
        int from, to;
    };
    const Case cases[] = {
        {VK_NEXT, false, 5, 13},   {VK_NEXT, false, 21, 21}, // 29, then 25, then 21: the column is kept
        {VK_NEXT, false, 17, 21},  {VK_PRIOR, false, 13, 5}, {VK_PRIOR, false, 5, 1}, {VK_PRIOR, false, 2, 2},
        {VK_END, false, 5, 7},     {VK_END, false, 24, 27},  {VK_END, true, 5, 24},   {VK_HOME, false, 6, 4},
        {VK_HOME, true, 6, 0},     {VK_LEFT, false, 0, -1},  {VK_UP, false, 2, 2},    {VK_UP, false, 6, 2},
        {VK_RIGHT, false, 24, 25}, {VK_DOWN, false, 21, 21}, {VK_DOWN, false, 20, 24}, {VK_TAB, false, 9, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CThumbnailGrid::KeyTarget(c.key, c.ctrl, c.from, 4, 2, 25), c.to) << c.key << " from " << c.from;
}

TEST_F(ThumbnailGridTest, KeysAndClicksSelectAndClicksOutsideTheCellsClear)
{
    fixtures::TempFolder folder;
    WritePictures(folder, 25);
    CThumbnailGrid* grid = MakeGrid(480, 240, FolderOf(folder));
    ASSERT_EQ(grid->GetCount(), 25);
    ASSERT_EQ(grid->GetColumns(), 4);
    ASSERT_EQ(grid->GetFullRows(), 2);
    EXPECT_EQ(grid->GetSelected(), -1);
    // Keys do nothing while nothing is selected.
    grid->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(grid->GetSelected(), -1);

    Click(grid, WM_LBUTTONDOWN, 130, 10);
    EXPECT_EQ(grid->GetSelected(), 1);
    grid->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(grid->GetSelected(), 9);
    EXPECT_EQ(grid->GetTopRow(), 1); // row 2 scrolled into the two full rows
    grid->SelectIndex(24);
    grid->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(grid->GetSelected(), 24); // the last cell stays
    EXPECT_EQ(grid->GetTopRow(), 5);
    grid->SelectIndex(21);
    grid->SendMessage(WM_KEYDOWN, VK_NEXT);
    EXPECT_EQ(grid->GetSelected(), 21);

    // Below the last picture (row 6 holds only 24): no cell.
    Click(grid, WM_LBUTTONDOWN, 130, 130);
    EXPECT_EQ(grid->GetSelected(), -1);
    grid->SelectIndex(0);
    EXPECT_EQ(grid->GetTopRow(), 0);
    // Right of the last column.
    CRect window;
    grid->GetWindowRect(&window);
    grid->MoveWindow(0, 0, window.Width() + 24, window.Height());
    CRect client;
    grid->GetClientRect(&client);
    ASSERT_GT(client.Width(), 4 * 120);
    Click(grid, WM_LBUTTONDOWN, 4 * 120 + 2, 10);
    EXPECT_EQ(grid->GetSelected(), -1);
    EXPECT_TRUE(grid->GetSelectedPath().IsEmpty());
}

TEST_F(ThumbnailGridTest, TheGripResizesEveryCellNeverBelowThirtyAndTheSizeIsKept)
{
    fixtures::TempFolder folder;
    WritePictures(folder, 3);
    CThumbnailGrid* grid = MakeGrid(480, 240, FolderOf(folder));
    ASSERT_EQ(grid->GetCellSize(), CSize(120, 120));
    EXPECT_EQ(grid->HitTestGrip(CPoint(60, 60)), -1);
    ASSERT_EQ(grid->HitTestGrip(CPoint(116, 116)), 0);

    Click(grid, WM_LBUTTONDOWN, 116, 116);
    ASSERT_TRUE(grid->IsResizing());
    // Dragged up and left beyond the cell: the frame stops at 10 x 10.
    grid->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-200, -200));
    EXPECT_EQ(grid->GetResizeFrame().Size(), CSize(10, 10));
    Click(grid, WM_LBUTTONUP, -200, -200);
    EXPECT_FALSE(grid->IsResizing());
    EXPECT_EQ(grid->GetCellSize(), CSize(30, 30));
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "ThumbnailCellSize_x", -1), 30u);
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "ThumbnailCellSize_y", -1), 30u);

    // Enlarged by dragging 50 right and 30 down from a 30 x 30 grip.
    Click(grid, WM_LBUTTONDOWN, 28, 28);
    ASSERT_TRUE(grid->IsResizing());
    grid->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(78, 58));
    Click(grid, WM_LBUTTONUP, 78, 58);
    EXPECT_EQ(grid->GetCellSize(), CSize(80, 60));

    // A new grid reads the kept size.
    CThumbnailGrid* second = MakeGrid(200, 200);
    EXPECT_EQ(second->GetCellSize(), CSize(80, 60));
}

TEST_F(ThumbnailGridTest, ADoubleClickOnAPictureAsksTheOwnerToChoose)
{
    fixtures::TempFolder folder;
    WritePictures(folder, 3);
    CThumbnailGrid* grid = MakeGrid(480, 240, FolderOf(folder));
    grid->SetCommandOwner(&m_parent);
    Click(grid, WM_LBUTTONDBLCLK, 300, 300); // no picture there
    VlPumpPendingMessages();
    EXPECT_TRUE(m_parent.commands.empty());
    Click(grid, WM_LBUTTONDOWN, 130, 10);
    Click(grid, WM_LBUTTONDBLCLK, 130, 10);
    VlPumpPendingMessages();
    ASSERT_EQ(m_parent.commands.size(), 1u);
    EXPECT_EQ(m_parent.commands[0], IDOK);
    EXPECT_EQ(m_parent.controls[0], 0);
    EXPECT_STREQ(grid->GetSelectedPath().GetString(), folder.Path("p01.bmp").GetString());
}

TEST_F(ThumbnailGridTest, TheSameFolderWrittenAnotherWayIsNotListedAgain)
{
    fixtures::TempFolder folder;
    WritePictures(folder, 4);
    CThumbnailGrid* grid = MakeGrid(480, 240);
    const CString path = PathFolderPart(folder.Path("x"));
    grid->SetFolder(path);
    ASSERT_EQ(grid->GetCount(), 4);
    EXPECT_STREQ(grid->GetNames()[3].GetString(), "p03.png");
    grid->SelectByName("P02.BMP");
    EXPECT_EQ(grid->GetSelected(), 2);

    WritePictures(folder, 6);
    CString other = path + "/";
    grid->SetFolder(other);
    other.Replace("/", "\\");
    grid->SetFolder(other);
    EXPECT_EQ(grid->GetCount(), 4);
    EXPECT_EQ(grid->GetSelected(), 2);
    // F5 reads it again and keeps the selected picture.
    grid->SetFolder(path, TRUE);
    EXPECT_EQ(grid->GetCount(), 6);
    EXPECT_EQ(grid->GetSelected(), 2);
    // Another letter case is another folder here: listed (and missing).
    CString upper = path;
    upper.MakeUpper();
    grid->SetFolder(upper);
    EXPECT_EQ(grid->GetCount(), 0);
    grid->SetFolder("");
    EXPECT_EQ(grid->GetCount(), 0);
    EXPECT_TRUE(grid->GetFolder().IsEmpty());
}

TEST_F(ThumbnailGridTest, PaintingAgainTakesThePicturesFromTheCache)
{
    fixtures::TempFolder folder;
    WritePictures(folder, 6);
    CThumbnailGrid* grid = MakeGrid(480, 240, FolderOf(folder));
    const int before = PictureCacheLoadCount();
    ASSERT_TRUE(VlRenderWindow(grid));
    EXPECT_EQ(PictureCacheLoadCount() - before, 6);
    ASSERT_TRUE(VlRenderWindow(grid));
    EXPECT_EQ(PictureCacheLoadCount() - before, 6);
    // The grid holds none of them: every one can go.
    for (int slot = 0; slot < PictureCacheSlotCount(); ++slot)
        EXPECT_EQ(PictureCacheReferences(slot), 0);
}

TEST_F(ThumbnailGridTest, ALargePhotographIsDecodedOnlyAsLargeAsItsCell)
{
    fixtures::TempFolder folder;
    CImageFile photo;
    fixtures::FillTrueColour(photo, 1600, 1200, [](int x, int y) { return RGBQUAD{BYTE(x), BYTE(y), 90, 0}; });
    ASSERT_TRUE(photo.Save(folder.Path("vivezud.jpg"), CImageFile::JPEG));
    CThumbnailGrid* grid = MakeGrid(480, 240, FolderOf(folder));
    ASSERT_EQ(grid->GetCellSize(), CSize(120, 120));
    ASSERT_TRUE(VlRenderWindow(grid));
    // libjpeg scales by eighths: 1/8 gives 200 x 150, the smallest still covering a 120-pixel
    // cell, where the whole photograph would be 1600 x 1200.
    int decoded = 0;
    for (int slot = 0; slot < PictureCacheSlotCount(); ++slot)
        if (const CPictureObject* picture = PictureCacheSlotPicture(slot)) {
            EXPECT_EQ(const_cast<CPictureObject*>(picture)->Raster().GetPixelWidth(), 200);
            ++decoded;
        }
    EXPECT_EQ(decoded, 1);
}

TEST(ThumbnailGridDrawing, TheSelectionFrameNeedsRoomAndShowsInALargeCell)
{
    VlEnsureGuiEngine();
    auto highlightPixels = [](int size) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(size, size, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        CThumbnailGrid::DrawCell(&dc, CRect(0, 0, size, size), "Tom.jpg", nullptr, FALSE, TRUE, TRUE);
        int count = 0;
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                count += dc.GetPixel(x, y) == highlight;
        dc.SelectObject(old);
        return count;
    };
    // In a 30 x 30 cell the caption leaves no room for the frame.
    EXPECT_EQ(highlightPixels(30), 0);
    EXPECT_GT(highlightPixels(120), 0);
}
