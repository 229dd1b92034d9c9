/*
 * Builds dialog templates in memory and checks how CTemplateControls parses, measures, moves and
 * creates their items. Plain writes the header and then calls back for the items, each of which is
 * written by Item, and the finished bytes go to CreateFromBytes. The fixture's host window
 * supplies the pixel scale and is the parent of the created controls. One test reads a template
 * from the program's resources instead.
 */
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/template_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Writes templates byte by byte, as the resource compiler lays them out.
struct Bytes {
    std::vector<BYTE> b;
    void Word(unsigned w)
    {
        // The low byte goes first: 0x80C8 is stored as C8 80.
        b.push_back(static_cast<BYTE>(w & 0xFF));
        b.push_back(static_cast<BYTE>((w >> 8) & 0xFF));
    }
    void Dword(unsigned long d)
    {
        Word(d & 0xFFFF);
        Word((d >> 16) & 0xFFFF);
    }
    void Text(const std::u16string& s)
    {
        for (char16_t c : s)
            Word(c);
        Word(0);
    }
    // The word 0xFFFF announces that a number follows in place of a text.
    void Ordinal(unsigned o)
    {
        Word(0xFFFF);
        Word(o);
    }
    void Align()
    {
        // Counts from the start of the template. At a size of 30, for example, two zero bytes are
        // added to reach 32.
        while (b.size() % 4)
            b.push_back(0);
    }
};

// A plain template with the given items written by the callback.
std::vector<BYTE> Plain(int count, const std::function<void(Bytes&)>& items, unsigned first = 0x80C8)
{
    Bytes t;
    // Only a first of 1 changes anything: the low word of the style becomes 1, which is how an
    // extended template also begins. The style asks for no font, so no point size or typeface
    // follows the title.
    t.Dword(0x80C80000UL | (first == 1 ? 1 : 0));
    t.Dword(0);
    // The count is written as given, so the callback has to write exactly that many items for a
    // well-formed template.
    t.Word(count);
    t.Word(0);
    t.Word(0);
    t.Word(200);
    t.Word(100);
    t.Word(0);       // no menu
    t.Word(0);       // default class
    t.Text(u"Panel"); // title
    items(t);
    return t.b;
}

void Item(Bytes& t, short x, short y, short cx, short cy, unsigned id, const std::function<void(Bytes&)>& cls,
          const std::u16string& title, unsigned extra = 0)
{
    // Each item has to start on a four-byte boundary, and the texts of the previous item can end
    // anywhere.
    t.Align();
    t.Dword(0x50010000UL);
    t.Dword(0);
    t.Word(static_cast<WORD>(x));
    t.Word(static_cast<WORD>(y));
    t.Word(static_cast<WORD>(cx));
    t.Word(static_cast<WORD>(cy));
    t.Word(id);
    cls(t);
    t.Text(title);
    // A size word other than 0 counts its own two bytes. With extra at 5, three data bytes follow,
    // and with 1 none do, although the word cannot even cover itself.
    t.Word(extra);
    for (unsigned i = 2; i < extra; ++i)
        t.b.push_back(0xAB);
}

struct TemplateControlsTest : ::testing::Test {
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlEnsureStandardControls();
        ASSERT_TRUE(host.CreateEx(0, "VelloryTest", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr));
    }
    void TearDown() override { host.DestroyWindow(); }
    CWnd host;
};
} // namespace

TEST_F(TemplateControlsTest, ReadsItemsWithClassesTextsAndPixelRectangles)
{
    auto data = Plain(4, [](Bytes& t) {
        Item(t, 10, 10, 40, 12, 101, [](Bytes& b) { b.Ordinal(0x81); }, u"");
        Item(t, 10, 30, 40, 12, 102, [](Bytes& b) { b.Text(u"Edit"); }, u"");
        // U+00E9 fits in one byte and stays E9, while U+0141 is cut to 41, the letter A.
        Item(t, 60, 10, 50, 14, 103, [](Bytes& b) { b.Ordinal(0x80); }, u"Caf\u00e9 \u0141");
        Item(t, 60, 30, 50, 14, 104, [](Bytes& b) { b.Ordinal(0x99); }, u"odd", 5);
    });
    CTemplateControls controls;
    ASSERT_TRUE(controls.CreateFromBytes(&host, data.data(), data.size()));
    ASSERT_EQ(controls.GetItemCount(), 4);
    EXPECT_STREQ(controls.m_strTitle, "Panel");
    // An ordinal is turned into its class name and this edit control gains a client edge. The next
    // item names its class in text, which is kept as written and gets no edge.
    EXPECT_STREQ(controls.GetItem(0)->m_strClass, "EDIT");
    EXPECT_TRUE(controls.GetItem(0)->m_exStyle & WS_EX_CLIENTEDGE);
    EXPECT_STREQ(controls.GetItem(1)->m_strClass, "Edit");
    EXPECT_FALSE(controls.GetItem(1)->m_exStyle & WS_EX_CLIENTEDGE);
    // Characters above U+00FF keep their low byte.
    EXPECT_EQ(std::string((const char*)controls.GetItem(2)->m_strTitle), std::string("Caf\xE9 \x41"));
    EXPECT_TRUE(controls.GetItem(3)->m_strClass.IsEmpty());
    EXPECT_EQ(controls.GetItem(3)->m_creationData.size(), 3u);
    CSize base = VlMeasureDialogBaseUnits(nullptr);
    // Each edge is scaled by itself, the right one from 60 + 50 = 110. With base units of 8 by 16
    // the rectangle would be 120, 20, 220, 48.
    EXPECT_EQ(controls.GetItem(2)->m_rect, CRect(60 * base.cx / 4, 10 * base.cy / 8, 110 * base.cx / 4, 24 * base.cy / 8));

    CCreatedWindowList windows;
    // One item that cannot be created makes the result FALSE, but the other three are still
    // created and listed.
    EXPECT_FALSE(controls.CreateControls(host.GetSafeHwnd(), &windows, nullptr, nullptr)); // the unknown class
    ASSERT_EQ(windows.GetCount(), 3);
    EXPECT_NE(host.GetDlgItem(101), nullptr);
    EXPECT_NE(host.GetDlgItem(103), nullptr);
    EXPECT_EQ(host.GetDlgItem(104), nullptr);

    CRect before = windows.GetBoundingRect();
    windows.OffsetAll(5, 7);
    CRect after = windows.GetBoundingRect();
    EXPECT_EQ(after.left, before.left + 5);
    EXPECT_EQ(after.top, before.top + 7);
    // Windows destroyed elsewhere are skipped.
    host.GetDlgItem(101)->DestroyWindow();
    windows.EnableAll(FALSE);
    EXPECT_FALSE(host.GetDlgItem(103)->IsWindowEnabled());
    windows.DestroyAll();
    EXPECT_EQ(host.GetDlgItem(103), nullptr);
    EXPECT_EQ(windows.GetCount(), 0);
}

TEST_F(TemplateControlsTest, MalformedTemplatesFailWithoutReadingPastTheEnd)
{
    auto data = Plain(2, [](Bytes& t) {
        Item(t, 0, 0, 10, 10, 1, [](Bytes& b) { b.Ordinal(0x80); }, u"a");
        // The second item claims less than the two bytes of the size word itself, so reading stops
        // there and only the first item is kept.
        Item(t, 0, 0, 10, 10, 2, [](Bytes& b) { b.Ordinal(0x80); }, u"b", 1); // size word 1
    });
    CTemplateControls controls;
    EXPECT_FALSE(controls.CreateFromBytes(&host, data.data(), data.size()));
    EXPECT_EQ(controls.GetItemCount(), 1); // what was read stays
    // Cuts the data at every third length, starting from nothing, so the end falls inside the
    // header, the texts and the items.
    for (std::size_t cut = 0; cut < data.size(); cut += 3)
        EXPECT_FALSE(controls.CreateFromBytes(&host, data.data(), cut)) << cut;

    // A first word of 1 without 0xFFFF after it is the plain form.
    auto plain = Plain(0, [](Bytes&) {}, 1);
    ASSERT_TRUE(controls.CreateFromBytes(nullptr, plain.data(), plain.size()));
    EXPECT_FALSE(controls.m_bExtended);
}

TEST_F(TemplateControlsTest, RemovingMovingAndCentring)
{
    auto data = Plain(2, [](Bytes& t) {
        Item(t, 0, 0, 40, 20, 1, [](Bytes& b) { b.Ordinal(0x80); }, u"OK");
        Item(t, 20, 40, 40, 20, 7, [](Bytes& b) { b.Ordinal(0x82); }, u"Label");
    });
    CTemplateControls controls;
    // Without a host the items are still read, but their rectangles stay empty. The second call
    // reads the same bytes again with a host.
    ASSERT_TRUE(controls.CreateFromBytes(nullptr, data.data(), data.size()));
    EXPECT_TRUE(controls.GetItem(0)->m_rect.IsRectEmpty()); // no host: no pixels
    ASSERT_TRUE(controls.CreateFromBytes(&host, data.data(), data.size()));
    // Only the low 16 bits of the id count, so 0x10007 finds the item with id 7.
    EXPECT_EQ(controls.FindItem(0x10007), 1);
    CRect bounds = controls.GetBoundingRect();
    controls.MoveTo(100, 50);
    EXPECT_EQ(controls.GetBoundingRect().TopLeft(), CPoint(100, 50));
    // The space is 20 pixels narrower than the controls, so half of the difference, 10 pixels,
    // sticks out on the left.
    controls.CentreHorizontally(0, bounds.Width() - 20); // narrower: moves left of 0
    EXPECT_EQ(controls.GetBoundingRect().left, (-20) / 2);
    EXPECT_TRUE(controls.RemoveItem(1));
    // After the first removal index 1 no longer exists, so the same call now fails and changes
    // nothing.
    EXPECT_FALSE(controls.RemoveItem(1));
    EXPECT_EQ(controls.GetItemCount(), 1);
}

TEST_F(TemplateControlsTest, ReadsTheProgramsOwnTemplateResource)
{
    CTemplateControls controls;
    ASSERT_TRUE(controls.Create(&host, MAKEINTRESOURCE(571), AfxGetResourceHandle(), RT_DIALOG));
    EXPECT_EQ(controls.GetItemCount(), 6);
    // Unlike the templates built above, this one carries a font, so its point size and typeface
    // are read too.
    EXPECT_EQ(controls.m_nPointSize, 8);
    EXPECT_STREQ(controls.m_strTypeface, "MS Sans Serif");
    EXPECT_GE(controls.FindItem(39921), 0);
    EXPECT_FALSE(controls.Create(&host, MAKEINTRESOURCE(1), AfxGetResourceHandle(), RT_DIALOG));
}
