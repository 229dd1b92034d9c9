// Beeps reach the hook a test sets, with their type, instead of the speaker; clearing the
// hook gives them back to the speaker.
#include "platform/windows/messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> g_heard;

void Listen(UINT type)
{
    g_heard.push_back(type);
}

TEST(MessageBeep, AHookHearsEachBeepWithItsType)
{
    g_heard.clear();
    const VlMessageBeepHook previous = VlSetMessageBeepHook(Listen);
    EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_EQ(VlSetMessageBeepHook(previous), &Listen);
    EXPECT_EQ(g_heard, (std::vector<UINT>{0xFFFFFFFF, 0x30}));

    // Without the hook the beep goes to the speaker and the list hears nothing more.
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(g_heard.size(), 2u);
}

} // namespace
