// The text and flag conditions edited in the Field Match dialog on their own templates,
// driven headless as a user would: what the dialog shows and what OK stores.
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/wnd.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/roles/field_match_dialogs.h"
#include "tests/store/support/linked_types.h"

#include <gtest/gtest.h>

#include <string>

using namespace linked;
using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {
constexpr int kPatternEdit = 40162;
} // namespace

TEST(TextFlagEditors, TextConditionShowsItsPatternAndStoresTheTrimmedOneOnOk)
{
    CLinkedDocument doc;
    CTextMatch match(kName);
    match.m_nMode = kModeSpecific;
    match.m_strPattern = "Sm";
    match.m_nFlags = TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE;
    std::string shown;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shown = GetText(d, kPatternEdit).GetString();
        SetText(d, kPatternEdit, "  Jones ");
        Click(d, IDOK);
    });
    EXPECT_TRUE(match.Edit(&doc.Reg(kContacts), nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(shown, "Sm");
    EXPECT_STREQ(match.m_strPattern.GetString(), "Jones");
    EXPECT_EQ(match.m_nFlags, DWORD(TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
    EXPECT_EQ(match.m_nMode, kModeSpecific);
}

TEST(TextFlagEditors, CancelLeavesTheConditionsAlone)
{
    CLinkedDocument doc;
    CTextMatch text(kName);
    text.m_nMode = kModeSpecific;
    text.m_strPattern = "Sm";
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetText(d, kPatternEdit, "Other");
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(text.Edit(&doc.Reg(kContacts), nullptr));
    EXPECT_STREQ(text.m_strPattern.GetString(), "Sm");

    CFlagMatch flag(kShowDog);
    flag.m_nMode = kModeSpecific;
    flag.m_nValue = 1;
    VlDialogScript flagScript;
    flagScript.OnDialog([&](CDialog* d) {
        Click(d, IDC_MATCH_NONE);
        Click(d, IDOK);
    });
    EXPECT_TRUE(flag.Edit(&doc.Reg(kAnimals), nullptr));
    EXPECT_TRUE(flagScript.Errors().empty());
    EXPECT_EQ(flag.m_nMode, kModeNoValue);
}

// The box opens with the keyboard in "Match pattern" (its first field), so what the user
// types straight away is the condition and Enter stores it; with "Any value" chosen the
// field is off and the keyboard starts on the chosen mode.
TEST(TextFlagEditors, TheKeyboardStartsInTheMatchPatternAndTypingThenEnterStoresIt)
{
    CLinkedDocument doc;
    CTextMatch match(kName);
    match.m_nMode = kModeSpecific;
    int startedIn = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        startedIn = vl::testing::FocusId(d);
        for (const char* c = "Amber"; *c; ++c)
            vl::testing::PressKey(d, UINT(*c >= 'a' ? *c - 'a' + 'A' : *c), false, false, false,
                                  std::string(1, *c).c_str());
        vl::testing::PressKey(d, VK_RETURN);
    });
    EXPECT_TRUE(match.Edit(&doc.Reg(kContacts), nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(startedIn, kPatternEdit);
    EXPECT_STREQ(match.m_strPattern.GetString(), "Amber");

    CTextMatch any(kName);
    any.m_nMode = kModeAnyValue;
    VlDialogScript anyScript;
    anyScript.OnDialog([&](CDialog* d) {
        startedIn = vl::testing::FocusId(d);
        Click(d, IDCANCEL);
    });
    any.Edit(&doc.Reg(kContacts), nullptr);
    EXPECT_EQ(startedIn, IDC_MATCH_ANY);
}
