/*
 * Runs the copy, paste and drag logic of CDragDropSupport through a small holder that keeps its
 * text and selection in strings. The base class decides when data is offered, taken in or deleted,
 * and the holder's overrides do the work and record the calls. Drags are played by calling the
 * event methods directly with made-up points and keys, so no mouse is needed. Copy and paste go
 * through the real clipboard code, so a test that pastes copies or cuts first.
 */
#include "platform/windows/app.h"
#include "platform/transfer/clipboard.h"
#include "platform/testing/testing.h"
#include "ui/commands/drag_drop_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A control's data: one text in the program's own code page, offered as CF_TEXT.
class CTextHolder : public CDragDropSupport {
public:
    CString m_text;
    CString m_selection;
    int m_nDrags = 0;
    // One entry for each ShowDropFeedback call, in order; the drag tests compare the whole list.
    std::vector<DROPEFFECT> m_shown;
    int m_nHidden = 0;

    BOOL HasData() override { return !m_selection.IsEmpty(); }
    BOOL FillDataSource(COleDataSource* pSource) override
    {
        if (m_selection.IsEmpty())
            return FALSE;
        // The extra byte is the terminating zero. InsertData builds its string from a bare pointer
        // and relies on it.
        pSource->CacheBytes(CF_TEXT, m_selection.GetString(), static_cast<size_t>(m_selection.GetLength()) + 1);
        return TRUE;
    }
    BOOL CanAcceptData(COleDataObject* pData) override { return pData->IsDataAvailable(CF_TEXT); }
    BOOL InsertData(COleDataObject* pData) override
    {
        // Cut and a finished move arrive here without a data object.
        if (!pData) { // delete the selection
            // Find gives the first occurrence, so a test must select text that doesn't appear
            // earlier in m_text.
            const int at = m_text.Find(m_selection);
            if (at < 0 || m_selection.IsEmpty())
                return FALSE;
            m_text.Delete(at, m_selection.GetLength());
            m_selection.Empty();
            return TRUE;
        }
        std::vector<BYTE> bytes;
        // An empty block is refused because it would have no terminating zero to stop at.
        if (!pData->GetBytes(CF_TEXT, bytes) || bytes.empty())
            return FALSE;
        m_text += CString(reinterpret_cast<const char*>(bytes.data()));
        return TRUE;
    }
    BOOL BeginDrag(CWnd*) override
    {
        ++m_nDrags;
        // Disarmed here so that further mouse moves don't start a second drag.
        m_bDragArmed = FALSE;
        return TRUE;
    }
    void ShowDropFeedback(CWnd*, COleDataObject*, DWORD, CPoint, DROPEFFECT e) override { m_shown.push_back(e); }
    void HideDropFeedback(CWnd*, BOOL) override { ++m_nHidden; }
};

class DragDropSupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(m_wnd.CreateEx(0, "Edit", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr, nullptr));
    }
    void TearDown() override { m_wnd.DestroyWindow(); }
    CWnd m_wnd;
};

TEST_F(DragDropSupportTest, CopiedWindows1252TextPastesBackByteForByte)
{
    CTextHolder source;
    ASSERT_TRUE(source.Register(&m_wnd));
    // Every byte from 0x80 up, the letters Windows-1252 has beyond Latin-1 included.
    CString text = "Caf\xE9 \x80 \x8A\x9F\xA3 ";
    // The five skipped bytes have no character in Windows-1252, so they couldn't be expected to
    // survive the way through Unicode. The other 123 are added.
    for (int b = 0x80; b <= 0xFF; ++b)
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            text += static_cast<char>(b);
    source.m_text = source.m_selection = text;
    ASSERT_TRUE(source.CanCopy());
    ASSERT_TRUE(source.Copy());

    // A second window with its own holder makes sure the text travels over the clipboard and isn't
    // just read from the source.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "Edit", "", WS_POPUP, 0, 50, 100, 40, nullptr, nullptr));
    CTextHolder target;
    ASSERT_TRUE(target.Register(&other));
    ASSERT_TRUE(target.CanPaste());
    ASSERT_TRUE(target.Paste());
    ASSERT_EQ(target.m_text.GetLength(), text.GetLength());
    EXPECT_EQ(std::string(target.m_text.GetString()), std::string(text.GetString()));
    // The sixth byte is the space: the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(VlClipboardDesktopText().substr(0, 6), "Caf\xC3\xA9 "); // the desktop sees UTF-8
}

TEST_F(DragDropSupportTest, CutRemovesOnlyAfterACopyAndNothingToCopyFails)
{
    // This holder is never registered with a window, so copy, cut and paste have to work without
    // one.
    CTextHolder holder;
    holder.m_text = "one two";
    EXPECT_FALSE(holder.Copy()); // nothing selected
    EXPECT_FALSE(holder.Cut());
    EXPECT_EQ(holder.m_text, "one two");
    holder.m_selection = "two";
    ASSERT_TRUE(holder.Cut());
    EXPECT_EQ(holder.m_text, "one ");
    // Paste appends in this holder, so the text is whole again only because the cut word stood at
    // the end.
    ASSERT_TRUE(holder.Paste());
    EXPECT_EQ(holder.m_text, "one two");
}

TEST_F(DragDropSupportTest, DisabledControlCopiesOnlyAndTakesNothing)
{
    CTextHolder holder;
    m_wnd.EnableWindow(FALSE);
    ASSERT_TRUE(holder.Register(&m_wnd));
    EXPECT_TRUE(holder.Register(&m_wnd)); // again: at once
    holder.m_text = holder.m_selection = "x";
    // A move would have to delete from the disabled control, so only copying is offered.
    EXPECT_EQ(holder.GetSourceEffects(), DROPEFFECT_COPY);
    EXPECT_TRUE(holder.CanCopy());
    EXPECT_FALSE(holder.CanCut());
    EXPECT_FALSE(holder.CanClear());
    // Puts text on the clipboard, so that the refusals below come from the disabled window and not
    // from a lack of data.
    ASSERT_TRUE(holder.Copy());
    EXPECT_FALSE(holder.CanPaste());
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_EQ(holder.OnDragEnter(&m_wnd, &data, 0, CPoint(5, 5)), DROPEFFECT_NONE);
}

TEST_F(DragDropSupportTest, DragStartsAfterElevenPixels)
{
    CTextHolder holder;
    EXPECT_FALSE(holder.CheckDragStart(&m_wnd, MK_LBUTTON, 50, 50)); // not armed
    holder.m_bDragArmed = TRUE;
    // The distance is the horizontal plus the vertical move with signs ignored, so going left or
    // up counts too. Ten isn't enough, eleven is.
    holder.m_ptDragStart = CPoint(20, 20);
    EXPECT_FALSE(holder.CheckDragStart(&m_wnd, MK_LBUTTON, 26, 16)); // 6 + 4 = 10
    EXPECT_EQ(holder.m_nDrags, 0);
    EXPECT_TRUE(holder.CheckDragStart(&m_wnd, MK_LBUTTON, 14, 25)); // 6 + 5 = 11
    EXPECT_EQ(holder.m_nDrags, 1);
}

TEST_F(DragDropSupportTest, EffectsFollowTheKeysAndFeedbackOnlyMovesWithThePoint)
{
    CTextHolder holder;
    ASSERT_TRUE(holder.Register(&m_wnd));
    auto formats = std::make_shared<VlFormatData>();
    (*formats)[CF_TEXT] = {'h', 'i', 0};
    COleDataObject data;
    data.AttachData(formats);

    // No key means move, Ctrl means copy, and Ctrl with Shift is refused.
    EXPECT_EQ(holder.OnDragEnter(&m_wnd, &data, 0, CPoint(1, 1)), DROPEFFECT_MOVE);
    EXPECT_EQ(holder.m_shown, (std::vector<DROPEFFECT>{DROPEFFECT_MOVE}));
    // Same point, other keys: the answer changes, the feedback is left alone.
    EXPECT_EQ(holder.OnDragOver(&m_wnd, &data, MK_CONTROL, CPoint(1, 1)), DROPEFFECT_COPY);
    EXPECT_EQ(holder.m_shown.size(), 1u);
    EXPECT_EQ(holder.OnDragOver(&m_wnd, &data, MK_CONTROL, CPoint(2, 1)), DROPEFFECT_COPY);
    EXPECT_EQ(holder.OnDragOver(&m_wnd, &data, MK_CONTROL | MK_SHIFT, CPoint(3, 1)), DROPEFFECT_NONE);
    EXPECT_EQ(holder.m_shown, (std::vector<DROPEFFECT>{DROPEFFECT_MOVE, DROPEFFECT_COPY}));
    // One hide came before the feedback at (2, 1) replaced the old one, the other when (3, 1) was
    // refused and nothing new was shown.
    EXPECT_EQ(holder.m_nHidden, 2);
    holder.OnDragLeave(&m_wnd);
    EXPECT_EQ(holder.m_nHidden, 2); // nothing was shown any more

    EXPECT_EQ(holder.OnDragEnter(&m_wnd, &data, 0, CPoint(4, 4)), DROPEFFECT_MOVE);
    EXPECT_EQ(holder.OnDropEx(&m_wnd, &data, DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE, CPoint(4, 4)),
              DROPEFFECT_MOVE);
    EXPECT_EQ(holder.m_text, "hi");

    // An object with no formats fails CanAcceptData, so it is refused on entry and at a new point
    // alike.
    COleDataObject other;
    other.AttachData(std::make_shared<VlFormatData>());
    EXPECT_EQ(holder.OnDragEnter(&m_wnd, &other, 0, CPoint(5, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(holder.OnDragOver(&m_wnd, &other, 0, CPoint(6, 5)), DROPEFFECT_NONE);
}

TEST_F(DragDropSupportTest, MovedDataLeavesTheSource)
{
    CTextHolder holder;
    holder.m_text = "abc";
    holder.m_selection = "b";
    // Only a finished move deletes the selection; after a copy the source keeps its text.
    holder.OnDragFinished(DROPEFFECT_COPY);
    EXPECT_EQ(holder.m_text, "abc");
    holder.OnDragFinished(DROPEFFECT_MOVE);
    EXPECT_EQ(holder.m_text, "ac");
}

} // namespace
