// A change of the system's settings reaches the running program's main window, which hands
// it on, after its own handling, to the handler installed for it.
#include "app_fixture.h"

#include "platform/drawing/printing.h"
#include "platform/windows/messages.h"
#include "shell/main_frame.h"

#include <string>
#include <vector>

namespace {

class MainFrameSettingsTest : public apptest::StartedApp { };

std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

TEST_F(MainFrameSettingsTest, ASettingsChangeReachesTheInstalledHandler)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(Frame(), nullptr);
    Heard().clear();
    const SystemSettingsChangedHandler old =
        SetSystemSettingsChangedHandler([](const char* section) { Heard().emplace_back(section ? section : "-"); });
    static const char kSection[] = "windows";
    Frame()->SendMessage(WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(kSection));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"windows"}));
    // The printer watch started with the window: with the printers as they were, nothing is
    // sent again.
    EXPECT_FALSE(VlCheckPrinterSettings());
    EXPECT_EQ(Heard().size(), 1u);
    SetSystemSettingsChangedHandler(old);
}

} // namespace
