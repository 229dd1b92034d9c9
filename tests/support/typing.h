// Typing as a person at the keyboard does, for the tests of what lands where: each character
// a key press on whatever holds the keyboard in the window, "\t" a Tab.
#pragma once

#include "platform/testing/testing_dialogs.h"
#include "platform/windows/messages.h"

#include <string>

namespace vl::testing {

inline void TypeKeys(CWnd* window, const std::string& keys)
{
    for (const char c : keys) {
        if (c == '\t') {
            PressKey(window, VK_TAB);
            continue;
        }
        const bool upper = c >= 'A' && c <= 'Z';
        UINT vk = 0;
        if (upper || (c >= '0' && c <= '9'))
            vk = UINT(c);
        else if (c >= 'a' && c <= 'z')
            vk = UINT(c - 'a' + 'A');
        else if (c == ' ')
            vk = VK_SPACE;
        const char text[2] = {c, 0};
        PressKey(window, vk, upper, false, false, text);
    }
}

} // namespace vl::testing
