/*
 * Checks three toolbar helpers without showing a toolbar: removing surplus separators from a
 * button list, deriving button names from registered menu texts, and keeping a splitter width
 * between runs. The separator cases run on a plain vector through callbacks. The name test builds
 * a menu template in memory, registers it as a resource and reads the names back by command id.
 * The splitter tests share a fixture that points the registry at a new directory for each test, so
 * a width stored by one isn't read by the next.
 */
#include "platform/files/registry.h"
#include "platform/resources/resources.h"
#include "platform/windows/winapp.h"
#include "ui/commands/custom_toolbar.h"
#include "ui/commands/menu_ex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// ---- separators --------------------------------------------------------------------

std::vector<UINT> Clean(std::vector<UINT> buttons)
{
    // Both callbacks work on the same shrinking vector. The bounds-checked at() throws if an index
    // from before a removal is still used, so a wrong count fails the test instead of reading past
    // the end.
    const int n = RemoveExtraSeparatorsFrom(
        static_cast<int>(buttons.size()), [&](int i) { return buttons.at(static_cast<size_t>(i)); },
        [&](int i) { buttons.erase(buttons.begin() + i); });
    // The returned number must be the count of buttons left, not the count removed.
    EXPECT_EQ(static_cast<size_t>(n), buttons.size());
    return buttons;
}

// A 0 stands for a separator. In the first case the leading 0 goes, the pair between A and B
// becomes one, and the last 0 stays. A list of one 0 keeps it: that separator is the trailing one
// as well as the leading one.
TEST(ToolbarSeparators, LeadingAndDoubledGoTrailingStays)
{
    const UINT A = 101, B = 102;
    struct Case {
        std::vector<UINT> in, out;
    } cases[] = {
        {{0, A, 0, 0, B, 0}, {A, 0, B, 0}},
        {{0, 0, 0, A}, {A}},
        {{A, 0, 0, 0}, {A, 0}},
        {{0}, {0}},
        {{}, {}},
        {{A, B}, {A, B}},
        {{A, 0, B, 0, 0, 0, B}, {A, 0, B, 0, B}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clean(c.in), c.out);
}

// ---- names in the customise dialog ---------------------------------------------------

// A menu template: one popup holding the given items.
std::vector<BYTE> MenuTemplate(const std::vector<std::pair<WORD, std::string>>& items)
{
    // Four header bytes, then the popup entry: flags 0x10 (popup) and 0x80 (last on its level), no
    // id word, and the text "F" in 16-bit characters with its terminator.
    std::vector<BYTE> t = {0, 0, 0, 0, 0x10 | 0x80, 0, 'F', 0, 0, 0};
    for (size_t i = 0; i < items.size(); ++i) {
        // The last item carries the end flag 0x80 that closes the popup, so the list must hold at
        // least one item.
        const WORD flags = i + 1 == items.size() ? 0x80 : 0;
        t.push_back(static_cast<BYTE>(flags));
        t.push_back(0);
        // The id goes low byte first: 9101 is 0x238D, written as 0x8D, 0x23.
        t.push_back(static_cast<BYTE>(items[i].first & 0xFF));
        t.push_back(static_cast<BYTE>(items[i].first >> 8));
        for (unsigned char ch : items[i].second) {
            t.push_back(ch);
            t.push_back(0);
        }
        t.push_back(0);
        t.push_back(0);
    }
    return t;
}

TEST(ToolbarButtonNames, RegisteredTextWithoutMnemonicOrAccelerator)
{
    static const std::vector<BYTE> menu = MenuTemplate({{9101, "&Open...\tCtrl+O"}, {9102, "Save &As"}});
    const VlResourceEntry table[] = {{nullptr, 4, nullptr, 9100, 0x0409, menu.data(), menu.size()}};
    VlRegisterResourceTable(table, 1);
    RegisterMenuItemTexts(9100);
    // The names below are asked for once the table is gone, so they must come from what
    // RegisterMenuItemTexts kept.
    VlUnregisterResourceTable(table);

    char buf[32];
    GetToolButtonName(9101, buf, sizeof buf);
    EXPECT_STREQ(buf, "Open...");
    GetToolButtonName(9102, buf, sizeof buf);
    EXPECT_STREQ(buf, "Save As");
    GetToolButtonName(9199, buf, sizeof buf); // no registered text
    EXPECT_STREQ(buf, "");

    // With a length of 4, "Save As" is cut to three characters plus the terminator. The fifth byte
    // is a marker that must stay 'x'.
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    GetToolButtonName(9102, small, 4);
    EXPECT_STREQ(small, "Sav");
    EXPECT_EQ(small[4], 'x'); // nothing past the given length
}

// ---- splitter position -----------------------------------------------------------------

class SplitterPositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        std::string config = std::string(tmp ? tmp : "/tmp") + "/ui-splitter-" + std::to_string(++counter);
        // The new directory must be in place before the reload, and the reload before the first
        // read, or values held from an earlier test could answer here.
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlRegistryReload();
        m_app.SetRegistryKey("Quenmar", "Vellory");
    }
    void TearDown() override { VlRegistryReload(); }
    CWinApp m_app{"Vellory"};
};

TEST_F(SplitterPositionTest, DefaultsWhenNothingPositiveIsStored)
{
    SplitterPositionKey key;
    // A default of 0 is replaced by 20. The call with 230 below then returns 230, which shows that
    // Set itself stored nothing.
    EXPECT_EQ(key.Set("Preferences", "ThumbnailViewerSplitterPosition", 0), 20);
    EXPECT_EQ(key.nDefaultPosition, 20);
    EXPECT_EQ(key.Set("Preferences", "ThumbnailViewerSplitterPosition", 230), 230);

    // A stored zero or negative width counts as no width at all, so the default is used.
    m_app.WriteProfileInt("Preferences", "ThumbnailViewerSplitterPosition", 0);
    EXPECT_EQ(key.Set("Preferences", "ThumbnailViewerSplitterPosition", 230), 230);
    m_app.WriteProfileInt("Preferences", "ThumbnailViewerSplitterPosition", -5);
    EXPECT_EQ(key.Set("Preferences", "ThumbnailViewerSplitterPosition", 230), 230);
}

TEST_F(SplitterPositionTest, NewWidthSurvivesARestartUnchangedWidthWritesNothing)
{
    SplitterPositionKey key;
    key.Set("Preferences", "ThumbnailViewerSplitterPosition", 200);
    EXPECT_FALSE(key.SaveIfChanged(200));
    // Getting the fallback of -1 back proves that no entry was written. The cast is needed because
    // the value is returned unsigned.
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "ThumbnailViewerSplitterPosition", -1), static_cast<UINT>(-1));
    EXPECT_TRUE(key.SaveIfChanged(317));
    // A successful save makes 317 the width to compare with, so saving it again writes nothing.
    EXPECT_FALSE(key.SaveIfChanged(317));

    // The reload plays the part of a restart, and a fresh key object is used, so 317 can only come
    // from the stored entry and not from the default of 200.
    VlRegistryReload();
    SplitterPositionKey again;
    EXPECT_EQ(again.Set("Preferences", "ThumbnailViewerSplitterPosition", 200), 317);
}

TEST_F(SplitterPositionTest, WithoutAKeyNothingIsStored)
{
    SplitterPositionKey key;
    // Without a section or an entry name the default is still returned, but a changed width (120
    // against 90) isn't saved.
    EXPECT_EQ(key.Set(nullptr, "Entry", 90), 90);
    EXPECT_FALSE(key.SaveIfChanged(120));
    EXPECT_EQ(key.Set("Section", nullptr, 90), 90);
    EXPECT_FALSE(key.SaveIfChanged(120));
}

} // namespace
