/*
 * Keeps one handler pointer for the whole program; a null text becomes empty only for the
 * information box, the handler gets it unchanged.
 */
#include "ui/messages/text_display_hook.h"

#include "ui/messages/message_functions.h"

namespace {
TextDisplayHandler g_handler = nullptr;
} // namespace

void SetTextDisplayHandler(TextDisplayHandler handler)
{
    g_handler = handler;
}

void ShowTextDisplay(CWnd* parent, const char* caption, const char* text)
{
    if (g_handler) {
        g_handler(parent, caption, text);
        return;
    }
    InfoBoxCaption(nullptr, caption, "%s", text ? text : "");
}
