// While a filter is installed, every message on its way to a window (input from the desktop
// and posted messages alike) is offered to the innermost filter first; TRUE consumes it. A
// mouse tracking loop uses it to see the mouse wherever the message was bound.
#pragma once

#include "platform/windows/messages.h"

#include <functional>

void VlPushMessageFilter(std::function<BOOL(MSG*)> filter);
void VlPopMessageFilter();
