// Menus built at run time show each command as the main menu would: enabled or greyed,
// checked or not, with the text the command's update handler gives. CQueryCmdUI is a
// command-UI object tied to no menu item that only records what the handler says.
#pragma once

#include "platform/base/cstring.h"
#include "platform/windows/wnd.h"

class CMenuEx;

class CQueryCmdUI : public CCmdUI {
public:
    // Asks the target's command routing at once (without disabling commands that have no
    // update handler; such a command reads as disabled, unchecked, without text).
    CQueryCmdUI(UINT commandId, CCmdTarget* target);

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int state = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCSTR text) override;

    CString m_strText;
    BOOL m_bEnabled = FALSE;
    int m_nCheck = 0;
    BOOL m_bRadio = FALSE;
};

// Appends the command with its state; the handler's text wins over `text`. FALSE (nothing
// appended) when neither gives a text.
BOOL AppendCommandMenuItem(CMenuEx* menu, UINT commandId, int iconSource, int iconCommand, CCmdTarget* target,
                           const char* text);
BOOL AppendCommandMenuItemFmt(CMenuEx* menu, UINT commandId, int iconSource, int iconCommand, CCmdTarget* target,
                              const char* format, ...) VL_PRINTF_FORMAT(6, 7);
// Refreshes texts and enabled states of an existing menu tree (check marks stay as they are).
void UpdateMenuFromCommandUI(CMenuEx* menu, CCmdTarget* target);
