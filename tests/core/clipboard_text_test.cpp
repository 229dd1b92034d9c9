// Texts through the clipboard: the plain route and the data objects, byte for byte in the
// program's code page, with the refusals the user is told about.
#include "core/desktop/clipboard_text.h"
#include "platform/windows/app.h"
#include "platform/dialogs/msgbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture that swaps the program's message box for a recorder. Each box text lands in boxes, in
// order, and is answered with IDOK, so a test can check a refusal without a user at the screen.
class ClipboardText : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // The hook captures this, so TearDown has to put the old one back before the fixture is
        // destroyed.
        m_oldHook = VlSetMessageBoxHook([this](const char* text, const char*, UINT) {
            boxes.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        while (GetOpenClipboardWindow() || CloseClipboard()) {
        }
        // Leave nothing behind: the clipboard gives back the blocks it holds.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        VlSetMessageBoxHook(m_oldHook);
    }
    std::vector<std::string> boxes;
    VlMessageBoxHook m_oldHook;
};

TEST_F(ClipboardText, PlainTextRoundTripsInTheProgramsCodePage)
{
    // The literal is split after \xDF because a hex escape swallows each hex digit that follows,
    // and the "e" of "e: 12" is one.
    const char* text = "Gr\xF6\xDF" "e: 12\x80\r\nZeile 2";
    SetClipboardText(nullptr, text);
    // The desktop side holds UTF-8 with bare line feeds: F6 becomes C3 B6, 80 (the euro sign)
    // becomes E2 82 AC, and CR LF becomes LF. Reading back must restore the CR too.
    EXPECT_EQ(VlClipboardDesktopText(), "Gr\xC3\xB6\xC3\x9F" "e: 12\xE2\x82\xAC\nZeile 2");
    CString read;
    ASSERT_TRUE(GetClipboardTextOle(read));
    EXPECT_EQ(read, text);
    EXPECT_TRUE(boxes.empty());

    // A null text leaves the clipboard as it was.
    SetClipboardText(nullptr, nullptr);
    ASSERT_TRUE(GetClipboardTextOle(read));
    EXPECT_EQ(read, text);
}

TEST_F(ClipboardText, TextFromAnotherProgramIsReadThroughADataObject)
{
    VlSetClipboardDesktopText("caf\xC3\xA9 au lait");
    CString read = "stale";
    ASSERT_TRUE(GetClipboardTextOle(read));
    EXPECT_EQ(read, "caf\xE9 au lait");

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    // A format the clipboard lacks returns FALSE and also clears the string, which still held the
    // text read above.
    EXPECT_FALSE(GetDataObjectText(&data, read, static_cast<CLIPFORMAT>(RegisterClipboardFormat("VelloryNothing"))));
    EXPECT_EQ(read, "");
}

TEST_F(ClipboardText, DataSourcesOfferTheirTexts)
{
    const UINT own = RegisterClipboardFormat("VelloryTestText");
    COleDataSource* source = new COleDataSource;
    EXPECT_FALSE(CacheDataSourceText(source, "", CF_TEXT));
    EXPECT_FALSE(CacheDataSourceText(source, nullptr, CF_TEXT));
    EXPECT_FALSE(source->HasFormat(CF_TEXT));
    ASSERT_TRUE(CacheDataSourceText(source, "Litter 7", CF_TEXT));
    ASSERT_TRUE(CacheDataSourceText(source, "own form", static_cast<CLIPFORMAT>(own)));
    ASSERT_TRUE(SetDataSourceClipboard(source)); // the clipboard owns the source now

    CString read;
    ASSERT_TRUE(GetClipboardTextOle(read));
    EXPECT_EQ(read, "Litter 7");
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    ASSERT_TRUE(GetDataObjectText(&data, read, static_cast<CLIPFORMAT>(own)));
    EXPECT_EQ(read, "own form");
}

TEST_F(ClipboardText, RefusalsAreToldAndTheBlockIsGivenBack)
{
    // The address of a local serves as a window handle that differs from the null owner used
    // below. While that owner holds the clipboard, SetClipboardText can't open it.
    int other = 0;
    ASSERT_TRUE(OpenClipboard(reinterpret_cast<HWND>(&other)));
    SetClipboardText(nullptr, "blocked");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Unable to open Clipboard. ");
    ASSERT_TRUE(CloseClipboard());

    const char text[] = "never registered";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    ASSERT_NE(block, nullptr);
    // Here the clipboard opens but the unregistered format is refused, hence the second, different
    // message. A null block, tried last, adds no box.
    CopyTextToClipboard(nullptr, block, 0xFFFE);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Unable to copy to clipboard. ");
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr); // closed again
    CopyTextToClipboard(nullptr, nullptr, CF_TEXT);
    EXPECT_EQ(boxes.size(), 2u);
}

} // namespace
