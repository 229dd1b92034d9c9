#include "core/files/paths.h"
#include "core/process/services.h"
#include "platform/base/time.h"
#include "platform/dialogs/propsheet.h"
#include "platform/menus/menu.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/ui_services.h"
#include "values/terms/terminology_hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UiServices, CoreReadsThePreferences)
{
    InstallUiServices();
    AmericanEnglish = 1;
    OutputDateFormat = "dd/mm/yyyy";
    EXPECT_TRUE(vl::services::AmericanEnglish());
    EXPECT_STREQ(vl::services::OutputDateFormat(), "dd/mm/yyyy");
    AmericanEnglish = 0;
    EXPECT_FALSE(vl::services::AmericanEnglish());
}

TEST(UiServices, FileTimesFollowTheUsersDateAndClock)
{
    InstallUiServices();
    const CString savedFormat = OutputDateFormat;
    // 14 March 2024, 13:05 local time, as the restore's question shows a backup's date.
    SYSTEMTIME local{};
    local.wYear = 2024, local.wMonth = 3, local.wDay = 14, local.wHour = 13, local.wMinute = 5;
    FILETIME localTime{}, time{};
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &time));
    // The time in the clock the user chose: the twelve-hour one unless set otherwise.
    OutputDateFormat = "mm/dd/yyyy";
    EXPECT_EQ(std::string(FormatFileTime(time).GetString()), "03/14/2024, 1:05pm");
    OutputDateFormat = "d mmm yyyy";
    EXPECT_EQ(std::string(FormatFileTime(time).GetString()), "14 Mar 2024, 1:05pm");
    OutputDateFormat = savedFormat;
}

// The text filters of the window layer have one owner, the terminology hooks: the ui
// services never set them, so the filter in force does not depend on which start-up call
// ran last.
TEST(UiServices, TheTextFiltersBelongToTheTerminologyHooksWhateverTheOrderOfStartUp)
{
    for (const bool termsFirst : {true, false}) {
        SCOPED_TRACE(termsFirst ? "terms first" : "ui services first");
        RemoveTerminologyHooks();
        if (termsFirst) {
            InstallTerminologyHooks();
            InstallUiServices();
        } else {
            InstallUiServices();
            InstallTerminologyHooks();
        }
        EXPECT_EQ(g_pfnCmdUITextFilter, &ExpandMenuItemText);
        EXPECT_EQ(g_pfnPageCaptionFilter, &ExpandPageCaption);
        ASSERT_NE(g_pfnDialogTextFilter, nullptr);

        // A menu item rewritten by its update keeps its state and loses its placeholders.
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING | MF_CHECKED, 11, "x");
        CCmdTarget target;
        target.MapUpdateCommandUI(11, [](CCmdUI* ui) { ui->SetText("&Delete ~Litter~"); });
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nIndex = 0;
        ui.m_nID = 11;
        ui.DoUpdate(&target, FALSE);
        CString text;
        menu.GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text.Find('~'), -1) << text.GetString();
        EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    }
    RemoveTerminologyHooks();
    EXPECT_EQ(g_pfnCmdUITextFilter, nullptr);
    EXPECT_EQ(g_pfnDialogTextFilter, nullptr);
    EXPECT_EQ(g_pfnPageCaptionFilter, nullptr);
}

TEST(UiServices, UpdateWithoutHandlerDisablesWhenAsked)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 20, "a");
    menu.AppendMenu(MF_STRING, 21, "b");
    CCmdTarget target;
    target.MapCommand(21, [] {});
    for (UINT i = 0; i < 2; ++i) {
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nIndex = i;
        ui.m_nID = 20 + i;
        ui.DoUpdate(&target, TRUE);
    }
    EXPECT_EQ(menu.GetMenuState(20, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED); // no handler at all
    EXPECT_EQ(menu.GetMenuState(21, MF_BYCOMMAND) & MF_GRAYED, 0u);       // a command handler exists
}

} // namespace
