/*
 * Puts blocks on the clipboard and reads them back through the plain clipboard calls, through data
 * objects and as the desktop's text. PutText and GetText open and close the clipboard themselves,
 * so the tests call them while it is closed; the tests of raw formats open it by hand. BlockOf and
 * BytesOf turn bytes into global blocks and back. A block passes to the clipboard when
 * SetClipboardData succeeds and stays the caller's when it fails.
 */
#include "platform/windows/app.h"
#include "platform/transfer/clipboard.h"
#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { VlEnsureGuiEngine(); }
    void TearDown() override
    {
        while (GetOpenClipboardWindow() || CloseClipboard()) {
        }
    }
};

// The caller owns the returned block until the clipboard or a data source takes it. A movable
// block has no fixed address, so it is locked for the copy and unlocked before it is handed on.
HGLOBAL BlockOf(const void* data, std::size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(h), data, size);
    GlobalUnlock(h);
    return h;
}

// Copies the whole block, zeros included, so binary formats can be compared in full. The handle
// stays with its owner, and one that can't be locked gives an empty string. The exact comparisons
// rely on GlobalSize reporting the size that was asked for.
std::string BytesOf(HANDLE h)
{
    const std::size_t n = GlobalSize(h);
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s(p ? p : "", p ? n : 0);
    GlobalUnlock(h);
    return s;
}

// What the program's own text helper does: open, empty, hand over a zero-ended block, close.
bool PutText(const std::string& text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    // The extra byte takes in the string's own ending zero, which CF_TEXT needs because readers
    // find the end of the text by it.
    const bool ok = SetClipboardData(CF_TEXT, BlockOf(text.c_str(), text.size() + 1)) != nullptr;
    CloseClipboard();
    return ok;
}

std::string GetText()
{
    if (!OpenClipboard(nullptr))
        return "<not open>";
    HANDLE h = GetClipboardData(CF_TEXT);
    std::string s = h ? BytesOf(h) : "<none>";
    CloseClipboard();
    const std::size_t zero = s.find('\0');
    return zero == std::string::npos ? s + "<no zero>" : s.substr(0, zero);
}

TEST_F(ClipboardTest, EveryWindows1252ByteFromSpaceUpReadsBackExactly)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
    // loop. Zero is left out of the run since it would end the text early.
    for (int b = 0x20; b <= 0xFF; ++b)
        all += static_cast<char>(b);
    // The five bytes the code page leaves undefined are part of the run.
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        ASSERT_NE(all.find(static_cast<char>(undefined)), std::string::npos);
    ASSERT_TRUE(PutText(all));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetText(), all);

    // The same through a data object, as the drag-and-drop and paste code reads it.
    COleDataObject obj;
    ASSERT_TRUE(obj.AttachClipboard());
    // This block is the caller's own copy, so the test frees it; a handle from GetClipboardData
    // must not be freed.
    HGLOBAL h = obj.GetGlobalData(CF_TEXT);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(h))), all);
    GlobalUnlock(h);
    GlobalFree(h);
}

TEST_F(ClipboardTest, LineEndsSurviveAndTheDesktopSeesUtf8Text)
{
    const std::string text = "Caf\xE9 \x80 5\r\nzweite Zeile\nlone\r end";
    ASSERT_TRUE(PutText(text));
    EXPECT_EQ(GetText(), text);
    // Only the pair "\r\n" becomes "\n" for the desktop. The single "\n" and the single "\r" pass
    // unchanged, and the bytes 0xE9 and 0x80 become U+00E9 and U+20AC.
    EXPECT_EQ(VlClipboardDesktopText(), "Caf\u00e9 \u20ac 5\nzweite Zeile\nlone\r end");
}

TEST_F(ClipboardTest, TextFromAnotherProgramArrivesInTheProgramsCodePage)
{
    VlSetClipboardDesktopText("\u00c4rger \u2013 two\nlines \u4e2d");
    // Line ends become "\r\n"; a character the code page lacks becomes "?".
    EXPECT_EQ(GetText(), "\xC4rger \x96 two\r\nlines ?");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

// Text from another program: the code page's text has each letter it lacks as its base
// letter; the Unicode text beside it keeps every character, for readers that tell what
// was folded.
TEST_F(ClipboardTest, TextFromAnotherProgramAlsoComesAsUnicode)
{
    VlSetClipboardDesktopText("Dvo\u0159\u00e1k\n\u0141\u00f3d\u017a \u03a3");
    // The d is written as \x64 because a plain d after \xF3 would be read as another hex digit.
    // The sigma has no base letter in the code page, so it becomes "?".
    EXPECT_EQ(GetText(), "Dvor\xE1k\r\nL\xF3\x64z ?");
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const std::string bytes = BytesOf(GetClipboardData(CF_UNICODETEXT));
    ASSERT_TRUE(CloseClipboard());
    // Two bytes make one UTF-16 unit. Copying them into a u16string avoids reading a char buffer
    // through a wider pointer, and the ending zero unit stays in, as the expected value below has
    // it too.
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    EXPECT_EQ(units, std::u16string(u"Dvo\u0159\u00e1k\r\n\u0141\u00f3d\u017a \u03a3") + u'\0');
    // The program's own text has no Unicode form: it is in the code page already.
    ASSERT_TRUE(PutText("Caf\xE9"));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST_F(ClipboardTest, OwnFormatsRoundTripAsRawBytes)
{
    const UINT fmt = RegisterClipboardFormat("Vellory Records");
    // Registered formats take numbers from 0xC000 up, clear of the predefined ones such as
    // CF_TEXT.
    EXPECT_GE(fmt, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("VELLORY records"), fmt);
    const UINT other = RegisterClipboardFormat("Vellory Form/Box #2");
    EXPECT_NE(other, fmt);
    char name[64];
    EXPECT_EQ(GetClipboardFormatName(fmt, name, sizeof(name)), 15);
    EXPECT_STREQ(name, "Vellory Records");
    // The size counts the ending zero but the result does not: 8 bytes hold the 7 letters of
    // "Vellory" and the zero.
    EXPECT_EQ(GetClipboardFormatName(fmt, name, 8), 7);
    EXPECT_STREQ(name, "Vellory");

    std::string raw;
    for (int i = 0; i < 256; ++i)
        raw += static_cast<char>(i); // zeros and every byte
    // The length is given because the constructor without it would stop at the first zero and make
    // an empty string.
    const std::string second = std::string("\0\0\xFF", 3);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(fmt, BlockOf(raw.data(), raw.size())), nullptr);
    ASSERT_NE(SetClipboardData(other, BlockOf(second.data(), second.size())), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(fmt));
    EXPECT_TRUE(IsClipboardFormatAvailable(other));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BytesOf(GetClipboardData(fmt)), raw);
    EXPECT_EQ(BytesOf(GetClipboardData(other)), second);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    // Passing 0 starts the enumeration and a result of 0 ends it; in between, formats come in the
    // order they were set.
    EXPECT_EQ(EnumClipboardFormats(0), fmt);
    EXPECT_EQ(EnumClipboardFormats(fmt), other);
    EXPECT_EQ(EnumClipboardFormats(other), 0u);
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, TheClipboardMustBeOpenAndAnUnknownFormatIsRefused)
{
    // One block serves all the refused calls below, since a failed SetClipboardData does not take
    // it. That is why it is freed here at the end.
    HGLOBAL h = BlockOf("a", 2);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr); // not open: the block stays ours
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(0xFFFE, h), nullptr); // never registered
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    GlobalFree(h);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
}

TEST_F(ClipboardTest, EmptyingRemovesWhatWasThere)
{
    ASSERT_TRUE(PutText("something"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(ClipboardTest, DataSourceOnTheClipboardOffersEveryFormatItHolds)
{
    const UINT fmt = RegisterClipboardFormat("Vellory Test Layout");
    auto* src = new COleDataSource;
    const char text[] = "Na\xEFve \x85";
    HGLOBAL h = BlockOf(text, sizeof(text));
    src->CacheGlobalData(CF_TEXT, h); // the source owns the block now
    // The length is passed because the data has a zero in the middle.
    src->CacheBytes(static_cast<CLIPFORMAT>(fmt), "\x01\x00\x02", 3);
    ASSERT_TRUE(src->SetClipboard()); // and the clipboard the source

    COleDataObject obj;
    ASSERT_TRUE(obj.AttachClipboard());
    EXPECT_TRUE(obj.IsDataAvailable(CF_TEXT));
    EXPECT_TRUE(obj.IsDataAvailable(static_cast<CLIPFORMAT>(fmt)));
    EXPECT_FALSE(obj.IsDataAvailable(CF_DIB));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(obj.GetBytes(static_cast<CLIPFORMAT>(fmt), bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 2}));
    EXPECT_EQ(GetText(), text);
    std::vector<CLIPFORMAT> formats;
    CLIPFORMAT f;
    // Starts the enumeration over; GetNextFormat then fills f until no format is left.
    obj.BeginEnumFormats();
    while (obj.GetNextFormat(&f))
        formats.push_back(f);
    EXPECT_EQ(formats.size(), 2u);

    // A later copy replaces it (and the clipboard lets the old source go).
    ASSERT_TRUE(PutText("next"));
    COleDataObject again;
    ASSERT_TRUE(again.AttachClipboard());
    EXPECT_FALSE(again.IsDataAvailable(static_cast<CLIPFORMAT>(fmt)));
    EXPECT_EQ(GetText(), "next");
}

} // namespace
