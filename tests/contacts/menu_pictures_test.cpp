// Every picture code a menu item can be given shows a picture once the program has started
// with the contacts: the codes of the contact's Visit Web Site and Send Mail Message and of
// Configure Phone Field Formats among them, and the contact's commands in its own menus.
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "platform/testing/testing.h"
#include "tests/shell/app_fixture.h"
#include "ui/commands/menu_ex.h"
#include "values/drawing/menu_picture_codes.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class MenuPictures : public apptest::StartedApp {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        InstallRegisterPartsPersistence();
        SetRecordTypeRegistration(kRegContact, {RegisterContactKind, [] { return &GetContactFieldTable(); }, nullptr});
    }
};

// How many pixels of a menu row's picture column differ from the menu's own colour, which
// the column's top left corner shows.
int InkInPictureColumn(const std::vector<COLORREF>& px, int width, int top, int height)
{
    const COLORREF back = px[static_cast<size_t>(top * width + 1)];
    int ink = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < 22 && x < width; ++x)
            if (px[static_cast<size_t>(y * width + x)] != back)
                ++ink;
    return ink;
}

TEST_F(MenuPictures, EveryPictureCodeShowsAPicture)
{
    ASSERT_TRUE(Start());
    CPopupMenuEx menu;
    std::vector<UINT> codes;
    for (UINT code = 1; code < 256; ++code) {
        const UINT command = CommandIdForCode(code);
        if (command == 0)
            continue;
        menu.AppendItem(0, 45000 + code, ("Item " + std::to_string(code)).c_str(), -1, int(command));
        codes.push_back(code);
    }
    ASSERT_EQ(menu.m_items.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        menu.ResolveItemIcon(menu.m_items[i]);
        EXPECT_GE(menu.m_items[i]->m_nIconIndex, 0) << "code " << codes[i];
    }
}

// The contact's own commands and Configure > Advanced > Phone Field Formats... drawn as a
// menu: each row has a picture beside its text.
TEST_F(MenuPictures, TheContactsCommandsAndPhoneFormatsAreDrawnWithTheirPictures)
{
    ASSERT_TRUE(Start());
    CPopupMenuEx menu;
    const UINT commands[] = {kCmdContactVisitWebSite, kCmdContactSendMail, 33129, 33130, 35211, 33124};
    for (UINT command : commands) {
        CString text;
        ASSERT_TRUE(GetRegisteredMenuItemText(command, text)) << command;
        menu.AppendItem(0, command, text);
    }
    const char* grabs = std::getenv("VELLORY_GRAB_DIR");
    const char* dir = grabs ? grabs : std::getenv("VELLORY_TEST_TMP");
    const std::string path = std::string(dir ? dir : "/tmp") + "/contact_menu_pictures.png";
    ASSERT_TRUE(VlGrabMenuToPng(&menu, Frame(), path.c_str()));
    int width = 0, height = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), width, height, px));
    const int rows = int(std::size(commands));
    ASSERT_GE(height, rows * 16);
    const int rowHeight = height / rows;
    for (int i = 0; i < rows; ++i) {
        EXPECT_GE(menu.m_items[static_cast<size_t>(i)]->m_nIconIndex, 0) << commands[i];
        // A picture of 16 by 15 pixels leaves far more than a handful of pixels of ink.
        EXPECT_GT(InkInPictureColumn(px, width, i * rowHeight + 1, rowHeight - 2), 40) << commands[i];
    }
}

} // namespace
