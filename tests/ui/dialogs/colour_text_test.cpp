// The plain colour exchange refuses a text that is no colour with a message whose terms
// are expanded after it is formatted: a term holding conversions shows as it is.
#include "core/process/services.h"
#include "platform/base/exceptions.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/app.h"
#include "ui/dialogs/field_control_hook_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kEditId = 301;

// The message hook is a plain function pointer that carries no context, so what it sees has to
// land in a global. SetUp empties it, which lets each test count from zero.
std::vector<std::string> g_shown;
// Installed as showAppMessage, this records the message where a box would otherwise open and wait
// for a user. Null becomes an empty string, since a std::string cannot be built from a null
// pointer.
int RecordShown(const char* text, const char*, UINT, UINT, int, int, const char*)
{
    g_shown.push_back(text ? text : "");
    return 1;
}

const char* PercentTerms(const char* text, CString& result, const CMapStringToString*, const CMapStringToString*,
                         char open, char close, va_list args)
{
    auto lookup = [](void*, const char* name, CString& value) {
        if (std::strcmp(name, "colour") != 0)
            return false;
        // The value is full of conversions on purpose. If the expanded message went through a
        // formatter once more, %s, %n and %d would take arguments that nobody passed.
        value = "shade 100%s %n %d";
        return true;
    };
    return vl::services::ExpandPlaceholders(text, result, lookup, nullptr, open, close, args);
}

class ColourTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 120, t.cy = 40;
        VlDialogItem edit;
        edit.id = kEditId;
        // 0x81 is the predefined ordinal of the edit class in a dialog template.
        edit.classOrdinal = 0x81;
        edit.style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
        edit.x = 5, edit.y = 5, edit.cx = 100, edit.cy = 12;
        t.items = {edit};
        ASSERT_TRUE(m_dlg.CreateIndirect(VlBuildDialogTemplate(t)));
        vl::services::MessageHooks hooks{};
        hooks.showAppMessage = &RecordShown;
        // Both setters hand back what was installed before, and TearDown puts it back so later
        // tests do not run with these hooks.
        m_hooks = vl::services::SetMessageHooks(hooks);
        m_terms = vl::services::SetExpandTermsHook(&PercentTerms);
        g_shown.clear();
    }
    void TearDown() override
    {
        vl::services::SetExpandTermsHook(m_terms);
        vl::services::SetMessageHooks(m_hooks);
        m_dlg.DestroyWindow();
    }
    // Saves the typed text; true when the exchange refused it.
    bool Refused(const char* typed, const char* noColourWord, COLORREF& colour)
    {
        m_dlg.SetDlgItemText(kEditId, typed);
        CDataExchange dx(&m_dlg, TRUE);
        try {
            ExchangeColourText(&dx, kEditId, colour, noColourWord);
        } catch (const CUserException&) {
            // A refusal leaves the exchange as a CUserException. Any other exception escapes and
            // fails the test.
            return true;
        }
        return false;
    }

    CDialog m_dlg;
    vl::services::MessageHooks m_hooks{};
    vl::services::ExpandTermsHook m_terms = nullptr;
};

TEST_F(ColourTextTest, ARefusedTextNamesTheTermAsItIs)
{
    // The starting colour differs from the typed one, so the comparison below proves that the
    // exchange wrote it.
    COLORREF colour = RGB(1, 2, 3);
    EXPECT_FALSE(Refused("#102030", "None", colour));
    EXPECT_EQ(colour, RGB(0x10, 0x20, 0x30));
    EXPECT_TRUE(g_shown.empty());

    EXPECT_TRUE(Refused("teal", "None", colour));
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0], "Please enter a shade 100%s %n %d as #rrggbb (red, green and blue in hexadecimal) or as "
                          "None.");

    // With a null word the sentence ends after the bracket, without the "or as" part.
    EXPECT_TRUE(Refused("teal", nullptr, colour));
    ASSERT_EQ(g_shown.size(), 2u);
    EXPECT_EQ(g_shown[1], "Please enter a shade 100%s %n %d as #rrggbb (red, green and blue in hexadecimal).");
    EXPECT_EQ(colour, RGB(0x10, 0x20, 0x30));
}

} // namespace
