/*
 * Drives drags with queued input and checks what the targets hear and which effect the source gets
 * back. DragDropTest makes the windows, CRecordingTarget logs the calls made to a registered
 * window, and CDropFilesWnd unpacks dropped file lists. Input has to be queued before DoDragDrop,
 * which takes it in order and returns only once the drag has ended by release or Escape. Drops
 * from the desktop skip the queue and go through calls of their own.
 */
#include "platform/windows/app.h"
#include "platform/transfer/dragdrop.h"
#include "platform/files/file.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A target that takes text and records what it was told.
class CRecordingTarget : public COleDropTarget {
public:
    // Callback names in the order they came; tests clear it between drags, as one target may serve
    // several.
    std::vector<std::string> calls;
    DWORD lastKeys = 0;
    // Set by enter, over and drop, in the coordinates of the window the target is registered on.
    CPoint lastPoint;
    std::string dropped;
    DROPEFFECT answer = DROPEFFECT_MOVE; // what to offer without Ctrl

    // Shared by enter and over, so both give the same answer for the same keys. The answer is only
    // a wish: the source's allowed effects may still turn it into no drop.
    DROPEFFECT Effect(COleDataObject* obj, DWORD keys)
    {
        if (!obj->IsDataAvailable(CF_TEXT))
            return DROPEFFECT_NONE;
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : answer;
    }
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* obj, DWORD keys, CPoint pt) override
    {
        calls.push_back("enter");
        lastKeys = keys;
        lastPoint = pt;
        return Effect(obj, keys);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* obj, DWORD keys, CPoint pt) override
    {
        calls.push_back("over");
        lastKeys = keys;
        lastPoint = pt;
        return Effect(obj, keys);
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
    // Reads the data during the call and keeps a copy, ending zero included. It leaves lastKeys
    // alone, as a drop brings no key state, so that field still holds the keys of the last enter
    // or over.
    BOOL OnDrop(CWnd*, COleDataObject* obj, DROPEFFECT, CPoint pt) override
    {
        calls.push_back("drop");
        lastPoint = pt;
        std::vector<BYTE> bytes;
        obj->GetBytes(CF_TEXT, bytes);
        dropped.assign(bytes.begin(), bytes.end());
        return TRUE;
    }
};

// Collects the names and the drop point from WM_DROPFILES and passes other messages to CWnd. Names
// are appended, so a second drop would add to the list.
class CDropFilesWnd : public CWnd {
public:
    std::vector<std::string> files;
    CPoint where;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DROPFILES) {
            HDROP drop = reinterpret_cast<HDROP>(wParam);
            // The index 0xFFFFFFFF asks for the number of files and not for a name.
            const UINT n = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
            for (UINT i = 0; i < n; ++i) {
                // Without a buffer the call returns the name's length without its zero. The string
                // is made that long, and the size passed next is one more so that the zero fits in
                // the string's own end position.
                std::string name(DragQueryFile(drop, i, nullptr, 0), '\0');
                DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
                files.push_back(name);
            }
            POINT pt;
            DragQueryPoint(drop, &pt);
            where = pt;
            // Frees the drop's memory, so it has to follow the last query on the handle.
            DragFinish(drop);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Lays out a source window at (0,0), 200 by 150, and a destination at (400,0), 300 by 200, with a
// gap between them so that no point belongs to both. The child sits in the destination at (50,40).
// Popup windows without a border have their client origin at their window origin, which keeps the
// expected points simple.
class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(source.CreateEx(0, "VelloryTest", "Source", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                                    nullptr));
        ASSERT_TRUE(dest.CreateEx(0, "VelloryTest", "Destination", WS_POPUP | WS_VISIBLE, 400, 0, 300, 200,
                                  nullptr, nullptr));
        ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(50, 40, 250, 160), &dest, 7));
        // Lets the windows finish showing before a drag has to find them by position.
        VlPumpPendingMessages();
    }
    void TearDown() override
    {
        // The child goes before its parent, whose destruction would otherwise take it along.
        child.DestroyWindow();
        dest.DestroyWindow();
        source.DestroyWindow();
    }
    CWnd source, dest, child;
};

TEST_F(DragDropTest, DragToAnotherWindowDeliversTheDataWithTheChosenEffect)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&dest));
    EXPECT_FALSE(target.Register(&dest)); // one target per window

    // Without Ctrl the target answers with its default, a move; with Ctrl it answers copy. The
    // source allows both, so the answer comes back unchanged.
    struct Case {
        DWORD keys;
        DROPEFFECT expected;
    } cases[] = {{MK_LBUTTON, DROPEFFECT_MOVE}, {MK_LBUTTON | MK_CONTROL, DROPEFFECT_COPY}};
    for (const Case& c : cases) {
        target.calls.clear();
        static const char text[] = "Rex \xE9t\xE9";
        COleDataSource data;
        data.CacheBytes(CF_TEXT, text, sizeof(text));
        // Over the child window, which has no target: its parent's target answers, in the
        // parent's coordinates.
        VlQueueDragInput(&source, CPoint(100, 100), VlDragInput::Move, c.keys);
        // The first move over the child is the enter and the second the over. The move over the
        // source window logs nothing, as no target is registered there.
        VlQueueDragInput(&child, CPoint(10, 10), VlDragInput::Move, c.keys);
        VlQueueDragInput(&child, CPoint(20, 15), VlDragInput::Move, c.keys);
        VlQueueDragInput(&child, CPoint(20, 15), VlDragInput::Release, c.keys);
        EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), c.expected);
        EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "drop"}));
        // The size is given so that the ending zero is compared too: 7 characters and the zero
        // make 8 bytes.
        EXPECT_EQ(target.dropped, std::string(text, sizeof(text)));
        // The release at (20,15) in the child, which sits at (50,40) in its parent, gives (20+50,
        // 15+40) = (70,55).
        EXPECT_EQ(target.lastPoint, CPoint(70, 55));
        EXPECT_EQ(target.lastKeys & MK_CONTROL, c.keys & MK_CONTROL);
    }
}

TEST_F(DragDropTest, EscapeCancelsAndTheTargetHearsTheLeave)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&dest));
    COleDataSource data;
    data.CacheBytes(CF_TEXT, "x", 2);
    VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Move);
    VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Escape);
    EXPECT_EQ(data.DoDragDrop(), DROPEFFECT_NONE);
    // The target had been entered, so the cancel reaches it as a leave and no drop follows.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(DragDropTest, EffectsTheSourceDoesNotAllowAndRefusedDataDropNothing)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&dest));
    {
        // The target wants to move; the source only allows copying.
        COleDataSource data;
        data.CacheBytes(CF_TEXT, "x", 2);
        VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Move);
        VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Release);
        // Move and copy share no bit, so no effect is left. The release then ends in a leave, and
        // the source is told that nothing happened.
        EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
        EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "leave"}));
    }
    {
        // Data without text: the target refuses.
        target.calls.clear();
        COleDataSource data;
        // The only format here is a registered one, so Effect finds no CF_TEXT and answers none.
        data.CacheBytes(static_cast<CLIPFORMAT>(RegisterClipboardFormat("Vellory Other")), "y", 1);
        VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Move);
        VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Release);
        EXPECT_EQ(data.DoDragDrop(), DROPEFFECT_NONE);
        EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "leave"}));
    }
    {
        // Link is an effect of its own.
        target.calls.clear();
        target.answer = DROPEFFECT_LINK;
        COleDataSource data;
        data.CacheBytes(CF_TEXT, "z", 2);
        VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Move);
        VlQueueDragInput(&dest, CPoint(10, 10), VlDragInput::Release);
        // The answer is link and the source allows it, so link comes back even though copy is
        // allowed as well.
        EXPECT_EQ(data.DoDragDrop(DROPEFFECT_LINK | DROPEFFECT_COPY), DROPEFFECT_LINK);
    }
}

TEST_F(DragDropTest, LeavingOneTargetForAnotherAndReleasingInsideTheStartArea)
{
    CRecordingTarget first, second;
    ASSERT_TRUE(first.Register(&source));
    ASSERT_TRUE(second.Register(&dest));
    COleDataSource data;
    data.CacheBytes(CF_TEXT, "x", 2);
    // The drag starts only once the pointer leaves this rectangle. The point (190,100) is within
    // 200 by 150, so the release ends it before the source's own target hears anything.
    CRect start(0, 0, 200, 150); // the source window on the screen
    VlQueueDragInput(&source, CPoint(190, 100), VlDragInput::Move); // still inside: not started
    VlQueueDragInput(&source, CPoint(100, 100), VlDragInput::Release);
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_MOVE, &start), DROPEFFECT_NONE);
    EXPECT_TRUE(first.calls.empty());

    // The point (5,5) in the destination is (405,5) on the screen, outside the start area, so the
    // drag begins here. Coming back into the area afterwards does not undo that.
    VlQueueDragInput(&dest, CPoint(5, 5), VlDragInput::Move);
    VlQueueDragInput(&source, CPoint(100, 100), VlDragInput::Move);
    VlQueueDragInput(&source, CPoint(100, 100), VlDragInput::Release);
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_MOVE, &start), DROPEFFECT_MOVE);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"enter", "leave"}));
    // There is no over, because the pointer entered at the same point where it was released.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"enter", "drop"}));

    // A revoked window takes no more drops.
    second.Revoke();
    second.calls.clear();
    VlQueueDragInput(&dest, CPoint(5, 5), VlDragInput::Move);
    VlQueueDragInput(&dest, CPoint(5, 5), VlDragInput::Release);
    // No start rectangle is passed this time, so the empty call list comes from the revoked target
    // and not from a drag that never began.
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_TRUE(second.calls.empty());
}

TEST_F(DragDropTest, DataFromTheDesktopReachesTheTarget)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&dest));
    VlFormatData text{{CF_TEXT, std::vector<BYTE>{'h', 'i', 0}}};
    // No keys are passed, so the target answers move, which is among the offered effects.
    EXPECT_EQ(VlDropDataFromDesktop(&dest, text, CPoint(30, 20), DROPEFFECT_COPY | DROPEFFECT_MOVE),
              DROPEFFECT_MOVE);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "drop"}));
    EXPECT_EQ(target.dropped, std::string("hi\0", 3));
    EXPECT_EQ(target.lastPoint, CPoint(30, 20));
    // Only copying offered, and no Ctrl: the target's move is not allowed.
    target.calls.clear();
    EXPECT_EQ(VlDropDataFromDesktop(&dest, text, CPoint(30, 20), DROPEFFECT_COPY), DROPEFFECT_NONE);
    // With Ctrl the target answers copy, the one effect offered, so the same drop now succeeds.
    EXPECT_EQ(VlDropDataFromDesktop(&dest, text, CPoint(30, 20), DROPEFFECT_COPY, MK_CONTROL), DROPEFFECT_COPY);
}

TEST_F(DragDropTest, FilesDroppedOnAWindowArriveAsDropFiles)
{
    CDropFilesWnd w;
    ASSERT_TRUE(w.CreateEx(0, "VelloryTest", "Files", WS_POPUP | WS_VISIBLE, 0, 300, 200, 100, nullptr, nullptr));
    const std::vector<CString> paths{"/tmp/a b.vdb", "/tmp/Caf\xE9.txt"};
    EXPECT_FALSE(VlDropFilesFromDesktop(&w, paths, CPoint(12, 34))); // not accepting yet
    // Acceptance is set for each window: the same drop fails before this call and again once it is
    // switched off below.
    DragAcceptFiles(w.GetSafeHwnd(), TRUE);
    EXPECT_TRUE(VlDropFilesFromDesktop(&w, paths, CPoint(12, 34)));
    // The window gets its names through WM_DROPFILES, so pending messages are run before the list
    // is read.
    VlPumpPendingMessages();
    ASSERT_EQ(w.files.size(), 2u);
    EXPECT_EQ(w.files[0], "/tmp/a b.vdb");
    EXPECT_EQ(w.files[1], "/tmp/Caf\xE9.txt");
    EXPECT_EQ(w.where, CPoint(12, 34));
    DragAcceptFiles(w.GetSafeHwnd(), FALSE);
    EXPECT_FALSE(VlDropFilesFromDesktop(&w, paths, CPoint(12, 34)));
    w.DestroyWindow();
}

// Dropped files whose names the code page lacks arrive escaped, as a listing names them, so
// the program can open what was dropped; a name that is not UTF-8 keeps its bytes.
TEST_F(DragDropTest, DroppedFilesWithForeignNamesArriveAsTheirEscapedPaths)
{
    CDropFilesWnd w;
    ASSERT_TRUE(w.CreateEx(0, "VelloryTest", "Files", WS_POPUP | WS_VISIBLE, 0, 300, 200, 100, nullptr, nullptr));
    DragAcceptFiles(w.GetSafeHwnd(), TRUE);
    // Four cases: Cyrillic letters, a CJK character with one beyond U+FFFF, a byte that is not
    // valid UTF-8, and a letter the code page has beside a percent sign.
    const std::vector<std::string> onDisk{"/tmp/\xD0\x96\xD1\x83\xD0\xBA.jpg", "/tmp/\xE7\x8A\xAC \xF0\x9F\x90\x95.vdb",
                                          "/tmp/raw\xFF.txt", "/tmp/Caf\xC3\xA9 100%.txt"};
    std::vector<CString> paths;
    for (const std::string& p : onDisk)
        paths.push_back(VlFromNativePath(p));
    EXPECT_TRUE(VlDropFilesFromDesktop(&w, paths, CPoint(5, 6)));
    VlPumpPendingMessages();
    ASSERT_EQ(w.files.size(), onDisk.size());
    // Turning each received name back must give the exact bytes on disk, or the program would fail
    // to open the file.
    for (std::size_t i = 0; i < onDisk.size(); ++i)
        EXPECT_EQ(VlToNativePath(w.files[i]), onDisk[i]);
    // The run of foreign letters stands between two 0x81 bytes as hex code points joined by "-":
    // D0 96 is U+0416, D1 83 is U+0443 and D0 BA is U+043A. The literal is split because the
    // digits would otherwise be read as part of \x81.
    EXPECT_EQ(w.files[0], "/tmp/\x81" "416-443-43A\x81.jpg");
    // The bytes C3 A9 become the single byte E9, and the percent sign needs no escape.
    EXPECT_EQ(w.files[3], "/tmp/Caf\xE9 100%.txt");
    DragAcceptFiles(w.GetSafeHwnd(), FALSE);
    w.DestroyWindow();
}

TEST_F(DragDropTest, DropHandlesAreReadWithinTheirBounds)
{
    // A block too small to be a drop, and a short buffer.
    HGLOBAL tiny = GlobalAlloc(GHND, 4);
    // Four bytes can't hold the header of a drop block, so the count is 0 and the header's fields
    // are not used.
    EXPECT_EQ(DragQueryFile(static_cast<HDROP>(tiny), 0xFFFFFFFFu, nullptr, 0), 0u);
    EXPECT_FALSE(DragQueryPoint(static_cast<HDROP>(tiny), nullptr));
    // Frees the block, so no GlobalFree follows.
    DragFinish(static_cast<HDROP>(tiny));
    EXPECT_EQ(DragQueryFile(nullptr, 0xFFFFFFFFu, nullptr, 0), 0u);
}

} // namespace
