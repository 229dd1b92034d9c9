// The two roads of every message box through the application: the class library's boxes
// (AfxMessageBox, by text or string id) and the program's own boxes with a prompt key.
// Both give the box an owner and a help context the same way, close the windows that must
// not stay open under a message box, and give a box without icon the exclamation icon.
#pragma once

#include "platform/base/types.h"

// The style with the exclamation icon added when it names no icon and its buttons are OK,
// OK/Cancel, Yes/No/Cancel or Yes/No; other button rows keep no icon.
UINT AddDefaultMessageBoxIcon(UINT style);

// The help context a message's help id gives (0x30000 + id).
constexpr DWORD MessageHelpContext(UINT helpId)
{
    return 0x30000u + helpId;
}

// The application's DoMessageBox: the plain system box, captioned with the application's
// name, owned by the top-level window of the active window.
int AppDoMessageBox(const char* text, UINT style, UINT helpId);

// The application's ShowPromptMessageBox: the program's own box with its prompt key, or
// the remembered answer when the user has switched the prompt off. An empty caption is
// the application's name.
int AppShowPromptMessageBox(const char* text, const char* caption, UINT style, UINT helpId, UINT extended, UINT iconId,
                            const char* key);

// The help context in force: the one a box set while it is shown, else the application's.
DWORD GetCurrentHelpContext();
