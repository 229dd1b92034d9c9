#include "core/process/services.h"
#include "platform/menus/menu.h"
#include "tests/ui/term_hook.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/ui_services.h"

#include <gtest/gtest.h>

namespace {

TEST(UiServices, CoreReadsThePreferencesAndMenuTextsGetTheirTerms)
{
    InstallUiServices();
    AmericanEnglish = 1;
    OutputDateFormat = "dd/mm/yyyy";
    EXPECT_TRUE(vl::services::AmericanEnglish());
    EXPECT_STREQ(vl::services::OutputDateFormat(), "dd/mm/yyyy");
    AmericanEnglish = 0;
    EXPECT_FALSE(vl::services::AmericanEnglish());

    VlTestTerms terms;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10, "&Edit ~Animal~");
    menu.AppendMenu(MF_STRING | MF_CHECKED, 11, "x");
    CCmdTarget target;
    target.MapUpdateCommandUI(11, [](CCmdUI* ui) { ui->SetText("&Delete ~Animal~"); });
    for (UINT i = 0; i < 2; ++i) {
        CCmdUI ui;
        ui.m_pMenu = &menu;
        ui.m_nIndex = i;
        ui.m_nID = 10 + i;
        ui.DoUpdate(&target, FALSE);
    }
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Edit Cat");
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Delete Cat");
    EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED); // the state survives the new text
    g_pfnCmdUITextFilter = nullptr;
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
